// The Skat hand record, field by field: the room keeps snapshots of it and
// saves it with a game, and a damaged saved game must be refused rather than
// trusted.
#include <cstring>

#include "Card/skat/skatstate.h"
#include "kivlib/platform/recordstream.h"

namespace {

bool IsSeat(int seat) { return seat >= 0 && seat < SKAT_NUM_PLAYERS; }
bool IsSeatOrNone(int seat) { return seat >= -1 && seat < SKAT_NUM_PLAYERS; }
bool IsFlag(int flag) { return flag == 0 || flag == 1; }

// The suit is bounded as well as the rank, because the code may come from a damaged save and
// CardSlot turns it straight into an array index.
bool IsSkatCard(CardCode card) {
  return GetSuit(card) >= CLUBS && GetSuit(card) <= SPADES && GetRank(card) >= SEVEN && GetRank(card) <= ACEHIGH;
}
bool IsSkatCardOrEmpty(CardCode card) { return card == EMPTY_CARD || IsSkatCard(card); }
// Numbers the cards from 0, eight to a suit: the lowest seven gets 0 and the seven of the next
// suit 8. Call it only for a card that passed IsSkatCard; an empty or foreign code would index
// outside the 32-entry tables in IsValid.
int CardSlot(CardCode card) { return (GetSuit(card) - CLUBS) * 8 + GetRank(card) - SEVEN; }

// The Kontra multiplier: 1, 2 or 4, doubled again by each Schieberamsch pass.
bool IsKontraMultiplier(int32_t m) {
  // The largest value accepted is 32, which is 4 doubled three times. Values between the powers of
  // two, such as 6, are refused.
  for (int v = 1; v <= 32; v *= 2)
    if (m == v) return true;
  return false;
}

}  // namespace

bool IsSkatBidValue(int value) {
  // Zero and the four fixed values are accepted first, since the multiplication test below would
  // turn them away.
  if (value == 0 || value == 23 || value == 35 || value == 46 || value == 59) return true;
  if (value < 18 || value > 264) return false;
  // Any other bid is a base value times a factor: 2 to 18 for bases 9 to 12, 2 to 11 for 24. So 48
  // passes as 12 times 4, while 250 fails, because 10 would need a factor of 25.
  for (int base : {9, 10, 11, 12, 24})
    if (value % base == 0 && value / base >= 2 && value / base <= (base == 24 ? 11 : 18)) return true;
  return false;
}

void SkatPlayerRecord::Sync(RecordStream& s) {
  for (CardCode& card : hand) s.Sync(card);
  for (CardCode& card : dealtHand) s.Sync(card);
  for (CardCode& card : played) s.Sync(card);
  s.Sync(score);
  s.Sync(bidContract);
  for (int8_t* flag : {&suspectedOutOfTrumps, &bidMultipliers, &passed, &saidBid, &keptSkat, &pickedUpSkat})
    s.Sync(*flag);
  // Six one-byte flags and these two bytes make eight. Dropping the skip would shift all that
  // follows in the record.
  s.Skip(2);
  s.Sync(kontraTrick);
}

// The order of these calls is the layout of the record, skips included. A field moved, added or
// removed here changes how existing saves are read.
void SkatHandState::Sync(RecordStream& s) {
  s.Sync(awaitingFirstBid);
  s.Sync(gameCount);
  s.Sync(handNumber);
  s.Sync(trickNumber);
  s.Sync(finishEarlyRequested);
  s.Skip(2);
  s.Sync(conceder);
  for (int8_t* seat : {&dealer, &declarer, &currentPlayer, &speaker}) s.Sync(*seat);
  s.Sync(lastEventSituation);
  s.Sync(lastEventSeat);
  s.Sync(lastEventRefresh);
  s.Sync(lastEventPause);
  s.Skip(2);
  s.Sync(contract);
  s.Sync(announcements);
  s.Sync(handGame);
  s.Skip(2);
  s.Sync(kontraMultiplier);
  s.Sync(skatLoweredMatadors);
  s.Skip(3);
  s.Sync(bid);
  for (auto& seat : voids)
    for (SkatVoid& v : seat) {
      s.Sync(v.isVoid);
      s.Skip(3);
      s.Sync(v.trick);
    }
  s.Sync(gameStage);
  s.Sync(ramschStage);
  for (CardCode* pair : {skat, originalSkat, receivedSkat})
    for (int i = 0; i < SKAT_SKAT_SIZE; ++i) s.Sync(pair[i]);
  for (CardCode& card : deck) s.Sync(card);
  for (int32_t& winner : trickWinner) s.Sync(winner);
  for (SkatPlayerRecord& player : players) player.Sync(s);
}

bool SkatHandState::IsValid() const {
  if (!IsFlag(awaitingFirstBid) || gameCount < 0 || handNumber < 0) return false;
  if (trickNumber < 0 || trickNumber > SKAT_HAND_SIZE + 1 || !IsFlag(finishEarlyRequested)) return false;
  // The conceder and the current player may be -1 for nobody. The declarer must be a real seat,
  // because scoring uses it as an index without a further check.
  if (!IsSeatOrNone(conceder) || !IsSeat(dealer) || !IsSeat(declarer) || !IsSeatOrNone(currentPlayer) ||
      !IsSeat(speaker))
    return false;
  if (lastEventSituation < SKAT_LE_NONE || lastEventSituation > SKAT_LE_GAME_OVER || !IsSeatOrNone(lastEventSeat) ||
      !IsFlag(lastEventRefresh) || !IsFlag(lastEventPause))
    return false;
  if (contract < SKATCT_NONE || contract > SKATCT_RAMSCH || !IsFlag(handGame)) return false;
  // Each announcement is compared by itself, so a value lying between the named ones is refused
  // too.
  if (announcements != SKATA_NONE && announcements != SKATA_SCHNEIDER && announcements != SKATA_SCHWARZ &&
      announcements != SKATA_OPEN && announcements != SKATA_NULL_OPEN)
    return false;
  if (!IsKontraMultiplier(kontraMultiplier) || !IsFlag(skatLoweredMatadors) || !IsSkatBidValue(bid)) return false;
  for (const auto& seat : voids)
    for (const SkatVoid& v : seat)
      if (!IsFlag(v.isVoid) || v.trick < 0 || v.trick > SKAT_HAND_SIZE + 1) return false;
  if (gameStage < SKAT_GS_DEAL_CARDS || gameStage > SKAT_GS_GAME_OVER) return false;
  if (ramschStage < RAMSCH_GS_NONE || ramschStage > RAMSCH_GS_SCORING) return false;
  for (int32_t winner : trickWinner)
    if (!IsSeatOrNone(winner)) return false;

  // The deck: each of the 32 cards once.
  bool inDeck[SKAT_NUM_CARDS] = {};
  for (CardCode card : deck) {
    // The card test must come first: it keeps CardSlot inside inDeck.
    if (!IsSkatCard(card) || inDeck[CardSlot(card)]) return false;
    inDeck[CardSlot(card)] = true;
  }
  // The cards dealt: once each over the hands, the skat and the tricks.
  int seen[SKAT_NUM_CARDS] = {};
  int count = 0;
  // Counts one card of the deal and fails on its second appearance. Empty places pass without
  // being counted, so the total at the end tells whether a card is missing.
  auto place = [&](CardCode card) {
    if (!IsSkatCardOrEmpty(card)) return false;
    if (card == EMPTY_CARD) return true;
    ++count;
    return ++seen[CardSlot(card)] == 1;
  };
  for (CardCode card : skat)
    if (!place(card)) return false;
  // These two pairs can repeat cards that lie in a hand or a trick, so they are checked for range
  // but not placed. The dealt hands below are treated the same way.
  for (const CardCode* pair : {originalSkat, receivedSkat})
    for (int i = 0; i < SKAT_SKAT_SIZE; ++i)
      if (!IsSkatCardOrEmpty(pair[i])) return false;
  for (const SkatPlayerRecord& p : players) {
    for (CardCode card : p.hand)
      if (!place(card)) return false;
    for (CardCode card : p.played)
      if (!place(card)) return false;
    for (CardCode card : p.dealtHand)
      if (!IsSkatCardOrEmpty(card)) return false;
    if (p.bidContract < SKATCT_NONE || p.bidContract > SKATCT_RAMSCH) return false;
    for (int8_t flag : {p.suspectedOutOfTrumps, p.passed, p.saidBid, p.keptSkat, p.pickedUpSkat})
      if (!IsFlag(flag)) return false;
    if (p.kontraTrick < 0 || p.kontraTrick > SKAT_HAND_SIZE) return false;
  }
  // Once the deal is done no card is lost.
  return gameStage == SKAT_GS_DEAL_CARDS || count == SKAT_NUM_CARDS;
}
