// The Spades game record, field by field: the room saves two of them with a
// game, and a damaged saved game must be refused rather than trusted.
#include <cstring>

#include "Card/spades/spadesstate.h"
#include "kivlib/platform/recordstream.h"

namespace {

bool IsSeat(int32_t seat) { return seat >= 0 && seat < SPADES_NUM_PLAYERS; }
bool IsFlag(uint8_t flag) { return flag <= 1; }

bool IsCardOrEmpty(CardCode card) {
  if (card == EMPTY_CARD) return true;
  return GetSuit(card) >= CLUBS && GetSuit(card) <= SPADES && GetRank(card) >= TWO && GetRank(card) <= ACEHIGH;
}

// Where each card of the deck was met, by place.
struct CardPlaces {
  int8_t handSeat[SPADES + 1][ACEHIGH + 1];
  int8_t tableSeat[SPADES + 1][ACEHIGH + 1];
  int8_t trick[SPADES + 1][ACEHIGH + 1];
  CardPlaces() {
    std::memset(handSeat, -1, sizeof handSeat);
    std::memset(tableSeat, -1, sizeof tableSeat);
    std::memset(trick, -1, sizeof trick);
  }
};

}  // namespace

void SpadesTrick::Sync(RecordStream& s) {
  s.Sync(leader);
  for (CardCode& card : cards) s.Sync(card);
}

void SpadesSeat::Sync(RecordStream& s) {
  s.Sync(bid);
  s.Sync(blind);
  s.Sync(cardPlayed);
  for (CardCode& card : hand) s.Sync(card);
  s.Sync(longSuit);
  s.Skip(1);
}

void SpadesStateData::Sync(RecordStream& s) {
  s.Sync(gamesStarted);
  s.Sync(handNumber);
  s.Sync(trickNumber);
  s.Sync(dealer);
  s.Sync(leader);
  for (int8_t& b : bags) s.Sync(b);
  s.Skip(3);
  for (int32_t& b : totalBags) s.Sync(b);
  for (uint8_t& p : bagPenalty) s.Sync(p);
  s.Skip(2);
  for (int32_t& v : score) s.Sync(v);
  for (uint8_t* flag : {&claimOffered, &handEndShown, &handScored, &gameEndDone, &trickChatDone, &trickSwept,
                        &bidPauseDone, &playPauseDone})
    s.Sync(*flag);
  s.Sync(currentPlayer);
  // The lines as they lie, so that a line without its end is seen and refused.
  for (SpadesScoreLines& team : scoreLines) s.SyncBytes(team, sizeof team);
  for (auto& team : scoreValues)
    for (int32_t& v : team) s.Sync(v);
  for (SpadesTrick& trick : tricks) trick.Sync(s);
  for (SpadesSeat& seat : seats) seat.Sync(s);
}

bool SpadesStateData::IsValid() const {
  if (trickNumber < 0 || trickNumber > SPADES_HAND_OVER) return false;
  if (!IsSeat(dealer) || !IsSeat(leader)) return false;
  if (currentPlayer < -1 || currentPlayer >= SPADES_NUM_PLAYERS) return false;
  // A game ends by 1,000 points and a hand moves a score by a few hundred:
  // a score of a hundred thousand or more is damage (and would overflow the
  // computer's sums).
  constexpr int32_t kScoreLimit = 100000;
  for (int team = 0; team < 2; ++team) {
    if (bags[team] < 0 || bags[team] > 9 || !IsFlag(bagPenalty[team])) return false;
    if (score[team] <= -kScoreLimit || score[team] >= kScoreLimit) return false;
    for (const char* line : scoreLines[team])
      if (!std::memchr(line, '\0', SPADES_SCORE_LINE_SIZE)) return false;
  }
  for (uint8_t flag : {claimOffered, handEndShown, handScored, gameEndDone, trickChatDone, trickSwept, bidPauseDone,
                       playPauseDone})
    if (!IsFlag(flag)) return false;

  // Each card lies once in the hands and on the table, and once in the
  // trick records. A card of the table may also lie in the record of the
  // trick in play (completed, not yet swept), by the same seat; after a claim
  // the hands keep the claimed cards, which the records hold too.
  CardPlaces places;
  for (int s = 0; s < SPADES_NUM_PLAYERS; ++s) {
    const SpadesSeat& seat = seats[s];
    if (seat.bid < -1 || seat.bid > SPADES_HAND_SIZE || !IsFlag(seat.blind) || !IsFlag(seat.longSuit)) return false;
    if (!IsCardOrEmpty(seat.cardPlayed)) return false;
    for (CardCode card : seat.hand) {
      if (!IsCardOrEmpty(card)) return false;
      if (card == EMPTY_CARD) continue;
      int8_t& at = places.handSeat[GetSuit(card)][GetRank(card)];
      if (at != -1) return false;
      at = static_cast<int8_t>(s);
    }
  }
  for (int s = 0; s < SPADES_NUM_PLAYERS; ++s) {
    const CardCode card = seats[s].cardPlayed;
    if (card == EMPTY_CARD) continue;
    if (places.handSeat[GetSuit(card)][GetRank(card)] != -1) return false;
    places.tableSeat[GetSuit(card)][GetRank(card)] = static_cast<int8_t>(s);
  }
  for (int t = 0; t < SPADES_NUM_TRICKS; ++t) {
    if (tricks[t].leader < -1 || tricks[t].leader >= SPADES_NUM_PLAYERS) return false;
    for (int s = 0; s < SPADES_NUM_PLAYERS; ++s) {
      const CardCode card = tricks[t].cards[s];
      if (!IsCardOrEmpty(card)) return false;
      if (card == EMPTY_CARD) continue;
      int8_t& at = places.trick[GetSuit(card)][GetRank(card)];
      if (at != -1) return false;
      at = static_cast<int8_t>(t);
      const int8_t onTable = places.tableSeat[GetSuit(card)][GetRank(card)];
      if (onTable != -1 && (onTable != s || t != trickNumber - 1)) return false;
      if (places.handSeat[GetSuit(card)][GetRank(card)] != -1 && trickNumber != SPADES_HAND_OVER) return false;
    }
  }
  return true;
}
