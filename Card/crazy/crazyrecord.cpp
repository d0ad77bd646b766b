// The state block's layout, and the check a restored block must pass.
#include "Card/crazy/crazystate.h"
#include "kivlib/platform/recordstream.h"

namespace {

void SyncCards(RecordStream& s, CardCode* cards, int count) {
  for (int i = 0; i < count; ++i) s.Sync(cards[i]);
}

// IsValid relies on this test before it indexes its table of seen cards by suit and rank.
bool IsRealCard(CardCode card) {
  int rank = GetRank(card);
  int suit = GetSuit(card);
  return rank >= ACELOW && rank <= KING && suit >= CLUBS && suit <= SPADES;
}

bool InRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

// Negative values are unanswered twos, two cards for each, up to four twos. Values from 1 to 99
// count cards still owed. The last range is the queen's penalty, which DrawCard counts down and
// ends at 100.
bool IsKnownPenalty(int32_t p) {
  return p == 0 || p == -2 || p == -4 || p == -6 || p == -8 || InRange(p, 1, 99) ||
         InRange(p, CRAZY_DRAW5_PENALTY - 4, CRAZY_DRAW5_PENALTY);
}

bool IsKnownEvent(int32_t e) { return InRange(e, -1, 8) || e == CRAZY_EVENT_HAND_BLOCKED || e == CRAZY_EVENT_HAND_WON; }

}  // namespace

// The order of the calls and the skipped bytes are the record's layout; moving one changes how
// saved games read back.
void CrazySeatRecord::Sync(RecordStream& s) {
  SyncCards(s, hand, 52);
  s.Sync(score);
  s.Sync(previousScore);
  s.Sync(playStreak);
  s.Sync(hasDrawn);
  s.Skip(3);
  s.Sync(mostCardsHeld);
  s.SyncBytes(namedSuit, sizeof namedSuit);
  s.SyncBytes(drewOnSuit, sizeof drewOnSuit);
  s.Skip(2);
  for (int32_t& reserve : suitReserve) s.Sync(reserve);
}

void CrazyStateBlock::Sync(RecordStream& s) {
  s.Sync(gamesStarted);
  s.Sync(handNumber);
  s.Sync(dealer);
  s.Sync(currentSeat);
  s.Sync(chosenSuit);
  s.Sync(penalty);
  s.Sync(direction);
  s.Sync(consecutivePasses);
  s.Sync(humanActed);
  s.Skip(1);
  s.Sync(reservedCard);
  SyncCards(s, drawPile, CRAZY_PILE_SIZE);
  s.Sync(drawPileTop);
  SyncCards(s, discardPile, CRAZY_PILE_SIZE);
  s.Sync(discardPileTop);
  s.Sync(gameEndHandled);
  s.Sync(reserved253);
  s.Sync(computerDelayArmed);
  s.Sync(handEndHandled);
  s.Sync(waitingSeat);
  s.Sync(event);
  s.Sync(eventSeat);
  s.Sync(failedDraws);
  s.Sync(consecutiveTwos);
  s.Sync(message);
  s.Sync(effect);
  s.Sync(lookAwayNeeded);
  s.Sync(lookAwayShown);
  s.Skip(1);
  for (CrazySeatRecord& seat : seats) seat.Sync(s);
}

// The ranges are checked first because the pile loops below trust both tops as array indexes.
bool CrazyState::IsValid() const {
  const CrazyStateBlock& b = block;
  if (!InRange(b.dealer, 0, 3) || !InRange(b.currentSeat, 0, 3)) return false;
  if (!InRange(b.waitingSeat, -1, 3) || !InRange(b.eventSeat, -1, 3)) return false;
  if (!InRange(b.chosenSuit, -1, SPADES) || !InRange(b.direction, 0, 1)) return false;
  if (!IsKnownPenalty(b.penalty) || !IsKnownEvent(b.event)) return false;
  if (!InRange(b.message, CRAZY_MSG_NONE, CRAZY_MSG_HAND_BLOCKED)) return false;
  if (!InRange(b.consecutivePasses, 0, 1000) || !InRange(b.failedDraws, 0, 52) || !InRange(b.consecutiveTwos, 0, 52))
    return false;
  if (!InRange(b.drawPileTop, -1, CRAZY_PILE_SIZE - 1) || !InRange(b.discardPileTop, -1, CRAZY_PILE_SIZE - 1))
    return false;

  // Every card below a pile's top and at the front of a hand is a real card,
  // and no card lies in two places. Slots above a top are not read.
  bool seen[5][14] = {};
  int cards = 0;
  auto take = [&](CardCode c) {
    if (!IsRealCard(c) || seen[GetSuit(c)][GetRank(c)]) return false;
    seen[GetSuit(c)][GetRank(c)] = true;
    ++cards;
    return true;
  };
  for (int i = 0; i <= b.drawPileTop; ++i)
    if (!take(b.drawPile[i])) return false;
  for (int i = 0; i <= b.discardPileTop; ++i)
    if (!take(b.discardPile[i])) return false;
  for (const CrazySeatRecord& seat : b.seats) {
    // ScoreHand copies score to previousScore and then only adds points, so the previous score
    // cannot be the larger.
    if (seat.score < 0 || seat.previousScore < 0 || seat.previousScore > seat.score) return false;
    int i = 0;
    for (; i < 52 && seat.hand[i] != EMPTY_CARD; ++i)
      if (!take(seat.hand[i])) return false;
    for (; i < 52; ++i)
      if (seat.hand[i] != EMPTY_CARD) return false;  // cards lie before the empty slots
  }
  // Before the deal no card may lie anywhere; afterwards the whole pack must be there. With two
  // players that is 14 cards in the hands, 1 upcard and 37 to draw, 52 in all.
  return IsDealPending() ? cards == 0 : cards == 52;
}
