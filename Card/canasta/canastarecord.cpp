// The Canasta record, field by field at its fixed offsets: it is also the
// game's part of a saved game, and a damaged saved game must be refused
// rather than trusted.
#include "Card/canasta/canastastate.h"
#include "kivlib/platform/recordstream.h"

namespace {

void SyncCards(RecordStream& stream, CardCode* cards, int count) {
  for (int i = 0; i < count; ++i) stream.Sync(cards[i]);
}

bool IsFlag(uint8_t value) { return value <= 1; }
bool IsSeat(int value) { return value >= 0 && value < CANASTA_SEATS; }
bool IsSeatOrNone(int value) { return value >= -1 && value < CANASTA_SEATS; }

// A card of the Canasta pack: two to ace in the four suits, or a joker of
// clubs or diamonds.
bool IsPackCard(CardCode card) {
  const int rank = GetRank(card);
  const int suit = GetSuit(card);
  if (rank == JOKER) return suit == CLUBS || suit == DIAMONDS;
  return rank >= TWO && rank <= ACEHIGH && suit >= CLUBS && suit <= SPADES;
}

// Real cards from the front, then nothing but empty slots; every card one
// of the pack.
bool IsPacked(const CardCode* cards, int count) {
  int i = 0;
  while (i < count && cards[i] != EMPTY_CARD) {
    if (!IsPackCard(cards[i])) return false;
    ++i;
  }
  for (; i < count; ++i)
    if (cards[i] != EMPTY_CARD) return false;
  return true;
}

// Counts each card of the array into seen[suit][rank].
void Tally(const CardCode* cards, int count, int (&seen)[5][16], int& total) {
  for (int i = 0; i < count && cards[i] != EMPTY_CARD; ++i) {
    ++seen[GetSuit(cards[i])][GetRank(cards[i])];
    ++total;
  }
}

// A meld row holds only what belongs there: black threes in row 2, red
// threes in row 3, naturals of the row's rank or wild cards in rows 4 to 14,
// nothing in rows 0 and 1.
bool IsRowSound(const CardCode* row, int index) {
  for (int i = 0; i < CANASTA_ROW_SLOTS && row[i] != EMPTY_CARD; ++i) {
    const CardCode card = row[i];
    if (index < CANASTA_BLACK_THREE_ROW) return false;
    if (index == CANASTA_BLACK_THREE_ROW && !CanastaState::IsBlackThree(card)) return false;
    if (index == CANASTA_RED_THREE_ROW && !CanastaState::IsRedThree(card)) return false;
    if (index > CANASTA_RED_THREE_ROW && !CanastaState::IsWildCard(card) && GetRank(card) != index) return false;
  }
  return true;
}

}  // namespace

void CanastaSeatRecord::Sync(RecordStream& s) {
  SyncCards(s, hand, CANASTA_MAX_CARDS);
  SyncCards(s, meldHistory, CANASTA_MAX_CARDS);
  SyncCards(s, discardHistory, CANASTA_MAX_CARDS);
  SyncCards(s, knownCards, CANASTA_MAX_CARDS);
  SyncCards(s, declinedCards, CANASTA_MAX_CARDS);
  s.Sync(hasDrawn);
  s.Sync(owesReplacement);
  s.Sync(tookTopDiscard);
  s.Sync(askingToGoOut);
  s.Sync(frozenNaturals);
  s.Sync(meldedEarlier);
  s.Skip(3);
  s.Sync(goOutAnswer);
}

void CanastaStateRecord::Sync(RecordStream& s) {
  s.Skip(16);  // reserved
  SyncCards(s, drawPile, CANASTA_MAX_CARDS);
  SyncCards(s, discardPile, CANASTA_MAX_CARDS);
  for (CanastaSeatRecord& seat : seats) seat.Sync(s);
  s.Sync(score[0]);
  s.Sync(score[1]);
  s.Sync(meldMinimum[0]);
  s.Sync(meldMinimum[1]);
  for (auto& team : melds)
    for (auto& row : team) SyncCards(s, row, CANASTA_ROW_SLOTS);
  s.Sync(hasMelded[0]);
  s.Sync(hasMelded[1]);
  s.Sync(currentPlayer);
  s.Sync(dealer);
  s.Sync(gameCounter);
  s.Sync(handCounter);
  s.Sync(upCardTurned);
  s.Sync(undoAvailable);
  s.Sync(endedForStock);
  s.Skip(1);
  s.Sync(frozenTakeRank);
  s.Sync(drawCount);
  s.Sync(actingSeat);
  s.Sync(goOutQuestion);
  s.Sync(humanHasDrawn);
  s.Sync(handScored);
  s.Sync(resultRecorded);
  s.Sync(stepPhase);
  s.Sync(standingsShown);
  s.Sync(twelveWildGiven);
  s.Sync(largeHandGiven);
  s.Skip(1);
  s.Sync(pendingEvent);
  s.Sync(pendingSeat);
}

bool CanastaStateRecord::IsValid() const {
  // Scores far beyond any game keep the sums of a hand from overflowing.
  constexpr int32_t kScoreLimit = 1000000;
  if (!IsSeat(currentPlayer) || !IsSeat(dealer) || !IsSeatOrNone(actingSeat) || !IsSeatOrNone(pendingSeat))
    return false;
  if (pendingEvent < CANASTA_EVENT_NONE || pendingEvent > CANASTA_EVENT_GAME_OVER) return false;
  if (gameCounter < 0 || handCounter < 0 || drawCount < 0 || drawCount > 100000) return false;
  if (goOutQuestion < 0 || goOutQuestion > 2) return false;
  if (frozenTakeRank != -1 && (frozenTakeRank < FOUR || frozenTakeRank > ACEHIGH)) return false;
  for (int team = 0; team < 2; ++team) {
    if (score[team] < -kScoreLimit || score[team] > kScoreLimit) return false;
    const int m = meldMinimum[team];
    if (m != 0 && m != 15 && m != 50 && m != 90 && m != 120) return false;
    if (!IsFlag(hasMelded[team])) return false;
  }
  for (uint8_t flag : {upCardTurned, undoAvailable, endedForStock, humanHasDrawn, handScored, resultRecorded, stepPhase,
                       standingsShown, twelveWildGiven, largeHandGiven})
    if (!IsFlag(flag)) return false;

  int seen[5][16] = {};
  int total = 0;
  if (!IsPacked(drawPile, CANASTA_MAX_CARDS) || !IsPacked(discardPile, CANASTA_MAX_CARDS)) return false;
  Tally(drawPile, CANASTA_MAX_CARDS, seen, total);
  Tally(discardPile, CANASTA_MAX_CARDS, seen, total);
  for (const CanastaSeatRecord& seat : seats) {
    for (const CardCode* cards : {seat.hand, seat.meldHistory, seat.discardHistory, seat.knownCards, seat.declinedCards})
      if (!IsPacked(cards, CANASTA_MAX_CARDS)) return false;
    for (uint8_t flag : {seat.hasDrawn, seat.owesReplacement, seat.tookTopDiscard, seat.askingToGoOut, seat.meldedEarlier})
      if (!IsFlag(flag)) return false;
    if (seat.frozenNaturals < 0 || seat.frozenNaturals > 8) return false;
    if (seat.goOutAnswer < -1 || seat.goOutAnswer > 1) return false;
    Tally(seat.hand, CANASTA_MAX_CARDS, seen, total);
  }
  for (int team = 0; team < 2; ++team)
    for (int row = 0; row < CANASTA_ROWS; ++row) {
      if (!IsPacked(melds[team][row], CANASTA_ROW_SLOTS) || !IsRowSound(melds[team][row], row)) return false;
      Tally(melds[team][row], CANASTA_ROW_SLOTS, seen, total);
    }
  if (total == 0) return true;  // before the deal
  if (total != CANASTA_MAX_CARDS) return false;
  // Two packs: each card twice, each of the two jokers twice.
  for (int suit = CLUBS; suit <= SPADES; ++suit)
    for (int rank = TWO; rank <= JOKER; ++rank) {
      const bool inPack = rank != JOKER || suit == CLUBS || suit == DIAMONDS;
      if (seen[suit][rank] != (inPack ? 2 : 0)) return false;
    }
  return true;
}
