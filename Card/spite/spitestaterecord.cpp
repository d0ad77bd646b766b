// The state block as a saved game stores it, and the check a restore holds
// it to.
#include "Card/spite/spitestate.h"
#include "kivlib/platform/recordstream.h"

namespace {

// Walks the array in slot order. Callers pass the slot count with the terminator, so each pile
// takes the same room in the record however few cards it holds.
void SyncCards(RecordStream& s, CardCode* cards, int count) {
  for (int i = 0; i < count; ++i) s.Sync(cards[i]);
}

bool IsCard(CardCode card) {
  return GetRank(card) >= ACELOW && GetRank(card) <= KING && GetSuit(card) >= CLUBS && GetSuit(card) <= SPADES;
}

// How often each card (by suit and rank) was seen, and how many cards.
struct CardTally {
  // Indexed directly by suit and rank, so a code must pass IsCard before it is counted here.
  int count[SPADES + 1][KING + 1] = {};
  int total = 0;
};

// The cards of a pile of `capacity` slots (`slots` with its terminators):
// packed from the front and every slot past them empty. Counts each card.
bool CountPile(const CardCode* cards, int capacity, int slots, CardTally& seen) {
  int n = 0;
  // Stopping at capacity leaves the terminator of a full pile to the loop below, which rejects it
  // if it holds a card.
  while (n < capacity && cards[n] != EMPTY_CARD) {
    if (!IsCard(cards[n])) return false;
    ++seen.count[GetSuit(cards[n])][GetRank(cards[n])];
    ++seen.total;
    ++n;
  }
  // This also catches gaps: with a card, an empty slot and another card, n stops at 1 and the card
  // in slot 2 fails the pile.
  for (int i = n; i < slots; ++i)
    if (cards[i] != EMPTY_CARD) return false;
  return true;
}

bool IsSeatOrNone(int32_t seat) { return seat >= -1 && seat <= 1; }
bool IsFlag(uint8_t flag) { return flag <= 1; }

}  // namespace

// The order of these calls is the layout of a seat in the saved game, so moving one makes older
// saves read wrongly.
void SpiteSeatState::Sync(RecordStream& s) {
  for (int32_t* field : {&matchScore, &gamesWon, &reserved, &payoffPlaysThisTurn}) s.Sync(*field);
  SyncCards(s, hand, SPITE_HAND_SLOTS);
  for (CardCode* pile : hold) SyncCards(s, pile, SPITE_HOLD_CAPACITY + 1);
  SyncCards(s, payoff, SPITE_PAYOFF_SIZE + 1);
  s.SyncBytes(reservedBytes, sizeof reservedBytes);
  for (int32_t* field : {&clearedBonus, &payoffDifference, &gameTotal, &previousTotal, &newMatchTotal})
    s.Sync(*field);
}

void SpiteStateBlock::Sync(RecordStream& s) {
  for (int32_t* field : {&matchCount, &gameInMatch, &gameStarts, &currentSeat, &dealer}) s.Sync(*field);
  for (uint8_t* flag : {&reservedStart, &reshuffled, &standingsShown, &gameScored, &matchEndDone, &reservedMove})
    s.Sync(*flag);
  // Five 4-byte fields and six flag bytes make 26 bytes. The two skipped bytes bring chatEvent to
  // offset 28, a multiple of four.
  s.Skip(2);
  for (int32_t* field : {&chatEvent, &chatSeat, &turnSeat}) s.Sync(*field);
  for (SpiteSeatState& seat : seats) seat.Sync(s);
  SyncCards(s, stock, SPITE_DECK_SIZE + 1);
  SyncCards(s, waste, SPITE_DECK_SIZE + 1);
  for (CardCode* pile : center) SyncCards(s, pile, SPITE_CENTER_CAPACITY + 1);
}

bool SpiteStateBlock::IsValid() const {
  if (matchCount < 0 || gameInMatch < 0 || gameStarts < 0 || gameStarts > 1) return false;
  if (currentSeat < 0 || currentSeat > 1 || dealer < 0 || dealer > 1) return false;
  if (!IsFlag(reshuffled) || !IsFlag(standingsShown) || !IsFlag(gameScored) || !IsFlag(matchEndDone)) return false;
  if (chatEvent < SPITE_CHAT_NONE || chatEvent > SPITE_CHAT_HAND_EMPTIED) return false;
  if (!IsSeatOrNone(chatSeat) || !IsSeatOrNone(turnSeat)) return false;
  CardTally seen;
  // One tally runs through all the piles of both seats and the table, because a card's two copies
  // may lie anywhere.
  for (const SpiteSeatState& seat : seats) {
    for (int32_t value : {seat.matchScore, seat.gamesWon, seat.payoffPlaysThisTurn, seat.clearedBonus,
                          seat.payoffDifference, seat.gameTotal, seat.previousTotal, seat.newMatchTotal})
      if (value < 0) return false;
    // Each hand slot is checked as a pile of one without a terminator, so empty slots may lie
    // between cards, which no other pile allows.
    for (const CardCode& slot : seat.hand)
      if (!CountPile(&slot, 1, 1, seen)) return false;
    for (const CardCode* pile : seat.hold)
      if (!CountPile(pile, SPITE_HOLD_CAPACITY, SPITE_HOLD_CAPACITY + 1, seen)) return false;
    if (!CountPile(seat.payoff, SPITE_PAYOFF_SIZE, SPITE_PAYOFF_SIZE + 1, seen)) return false;
  }
  if (!CountPile(stock, SPITE_DECK_SIZE, SPITE_DECK_SIZE + 1, seen)) return false;
  if (!CountPile(waste, SPITE_DECK_SIZE, SPITE_DECK_SIZE + 1, seen)) return false;
  for (const CardCode* pile : center)
    if (!CountPile(pile, SPITE_CENTER_CAPACITY, SPITE_CENTER_CAPACITY + 1, seen)) return false;
  if (seen.total == 0) return true;
  // Two packs: every one of the 52 cards twice.
  for (int suit = CLUBS; suit <= SPADES; ++suit)
    for (int rank = ACELOW; rank <= KING; ++rank)
      if (seen.count[suit][rank] != 2) return false;
  // With each of the 52 counts at two the total must be 104, so a lost card or a third copy has
  // already failed.
  return true;
}
