/*
 * Keeps the rules' bookkeeping in data, which these methods read or change in place. NewGame calls
 * NewHand, which calls NextTurn, so a fresh game already stands on its first turn while its hands
 * are empty and dealing is set. FindPartner relies on compact hands, and RemoveCards closes the
 * gaps it makes. CheckSeat and CheckSlot assert on a bad index, and their callers then return a
 * neutral value or change nothing.
 */
#include "Card/oldmaid/oldmaidstate.h"

#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"

// --- Lifecycle ---------------------------------------------------------------------

void OldMaidState::Reset() {
  // A count of zero makes the next NewGame choose the first dealer afresh. NewGame leaves the two
  // prompt flags alone, so they last across games until they are cleared here.
  data.gameCount = 0;
  data.pairPromptGiven = 0;
  data.drawPromptGiven = 0;
  for (OldMaidSeat& seat : data.seats) ClearCards(seat.cards, OLDMAID_HAND_SLOTS);
}

void OldMaidState::NewGame() {
  data.gameCount += 1;
  data.handCount = 0;
  m_rHooks.ClearRewardsBlocked();
  // The first game of a visit is dealt by seat 0 (NewHand moves the deal on).
  if (data.gameCount == 1) data.dealer = 3;
  data.gameUntouched = 1;
  NewHand();
}

void OldMaidState::NewHand() {
  for (OldMaidSeat& seat : data.seats) {
    ClearCards(seat.cards, OLDMAID_HAND_SLOTS);
    seat.heldTroll = 0;
  }
  data.handCount += 1;
  data.dealing = 1;
  data.turnCount = 0;
  // Dealer 3 becomes 0; NextTurn then makes seat 1 current and the turn count 1. The count must
  // already be zero here, or NextTurn would go on from the old current player.
  data.dealer = static_cast<int8_t>(NextSeat(data.dealer));
  NextTurn();
}

void OldMaidState::NextTurn() {
  data.currentPlayer = static_cast<int8_t>(NextSeat(data.turnCount == 0 ? data.dealer : data.currentPlayer));
  data.turnCount += 1;
  data.drawnThisTurn = 0;
  // Selections are slots of the current player's hand, so they mean nothing once the turn moves
  // on.
  ToggleSelection(-1);
  m_rHooks.StopSound(OLDMAID_SOUND_PAIR_PROMPT);
  m_rHooks.StopSound(OLDMAID_SOUND_DRAW_PROMPT);
}

// --- Queries -------------------------------------------------------------------------

int OldMaidState::GetLoser() const {
  if (!IsGameOver()) return -1;
  // Pairs come off the 41 cards two at a time, so the last card is the unpaired troll and its
  // holder has lost.
  for (int seat = 0; seat < OLDMAID_NUM_PLAYERS; ++seat)
    if (GetHandSize(seat) == 1) return seat;
  return -1;
}

int OldMaidState::GetTotalCards() const {
  int total = 0;
  for (int seat = 0; seat < OLDMAID_NUM_PLAYERS; ++seat) total += GetHandSize(seat);
  return total;
}

int OldMaidState::GetHandSize(int seat) const {
  if (!CheckSeat(seat)) return 0;
  int size = 0;
  for (CardCode card : data.seats[seat].cards)
    if (card != EMPTY_CARD) ++size;
  return size;
}

bool OldMaidState::CheckSeat(int seat) {
  if (IsSeat(seat)) return true;
  Assert("false", __FILE__, __LINE__);
  return false;
}

bool OldMaidState::CheckSlot(int seat, int slot) {
  if (IsSeat(seat) && IsSlot(slot)) return true;
  Assert("false", __FILE__, __LINE__);
  return false;
}

CardCode OldMaidState::GetCard(int seat, int slot) const {
  return CheckSlot(seat, slot) ? data.seats[seat].cards[slot] : EMPTY_CARD;
}

void OldMaidState::SetCard(int seat, int slot, CardCode card) {
  if (CheckSlot(seat, slot)) data.seats[seat].cards[slot] = card;
}

CardCode* OldMaidState::GetHand(int seat) {
  if (CheckSeat(seat)) return data.seats[seat].cards;
  ClearCards(m_aNoHand, OLDMAID_HAND_SLOTS);
  return m_aNoHand;
}

// With ranks 5, 7, 7, 5 in slots 0 to 3 this gives slots 0 and 3, not 1 and 2. The first slot is
// below the second, as RemoveCards needs.
bool OldMaidState::FindPair(int& first, int& second) const {
  if (!IsSeat(data.currentPlayer)) return false;
  const CardCode* cards = data.seats[data.currentPlayer].cards;
  for (int i = 0; i < OLDMAID_HAND_SLOTS; ++i) {
    if (cards[i] == EMPTY_CARD) continue;
    for (int j = i + 1; j < OLDMAID_HAND_SLOTS; ++j)
      if (cards[j] != EMPTY_CARD && GetRank(cards[j]) == GetRank(cards[i])) {
        first = i;
        second = j;
        return true;
      }
  }
  return false;
}

int OldMaidState::FindPartner(int slot) const {
  if (!IsSeat(data.currentPlayer) || !CheckSlot(data.currentPlayer, slot)) return -1;
  const CardCode* cards = data.seats[data.currentPlayer].cards;
  if (cards[slot] == EMPTY_CARD) return -1;
  const int size = GetHandSize(data.currentPlayer);
  // Starts at 0, so the partner may lie below the slot; stopping at the hand size works because
  // the hand is compact.
  for (int j = 0; j < size; ++j)
    if (j != slot && cards[j] != EMPTY_CARD && GetRank(cards[j]) == GetRank(cards[slot])) return j;
  return -1;
}

int OldMaidState::FindTrollHolder() const {
  for (int seat = 0; seat < OLDMAID_NUM_PLAYERS; ++seat)
    for (CardCode card : data.seats[seat].cards)
      if (card != EMPTY_CARD && GetRank(card) == OLDMAID_TROLL_RANK) return seat;
  Assert("false", __FILE__, __LINE__);
  return -1;
}

int OldMaidState::GetSelected() const {
  if (data.firstSelection >= 0) return data.firstSelection;
  if (data.secondSelection >= 0) return data.secondSelection;
  return -1;
}

// The second modulo keeps negative seats in range: -3 gives -2, then 2.
int OldMaidState::NextSeat(int seat) { return ((seat + 1) % OLDMAID_NUM_PLAYERS + OLDMAID_NUM_PLAYERS) % OLDMAID_NUM_PLAYERS; }

int OldMaidState::GetSeatPosition(int seat) {
  if (IsSeat(seat)) return seat;
  Assert("false", __FILE__, __LINE__);
  return 0;
}

bool OldMaidState::HasHeldTroll(int seat) const { return CheckSeat(seat) && data.seats[seat].heldTroll != 0; }

int OldMaidState::RandomNumber(int limit) const {
  return limit < 1 ? 0 : static_cast<int>(m_rRandom.Range(static_cast<uint32_t>(limit)));
}

// --- Changes -------------------------------------------------------------------------

void OldMaidState::SetCurrentPlayer(int seat) {
  if (seat >= 0 && seat < OLDMAID_NUM_PLAYERS) data.currentPlayer = static_cast<int8_t>(seat);
  else Assert("newPlayer >= 0 && newPlayer < OLDMAID_NUM_PLAYERS", __FILE__, __LINE__);
}

void OldMaidState::SetDealer(int seat) {
  if (CheckSeat(seat)) data.dealer = static_cast<int8_t>(seat);
}

void OldMaidState::SetHeldTroll(int seat, bool on) {
  if (CheckSeat(seat)) data.seats[seat].heldTroll = on ? 1 : 0;
}

// A selected slot is cleared, another fills the first free field. With 2 selected, toggling 5 and
// then 2 leaves 5 in the second field and the first empty, so readers must look at both.
void OldMaidState::ToggleSelection(int slot) {
  if (slot < 0) {
    data.firstSelection = -1;
    data.secondSelection = -1;
  } else if (!IsSlot(slot)) {
    Assert("false", __FILE__, __LINE__);
  } else if (slot == data.firstSelection) {
    data.firstSelection = -1;
  } else if (slot == data.secondSelection) {
    data.secondSelection = -1;
  } else if (data.firstSelection < 0) {
    data.firstSelection = slot;
  } else if (data.secondSelection < 0) {
    data.secondSelection = slot;
  } else {
    Assert("false", __FILE__, __LINE__);
  }
}

void OldMaidState::RemoveCards(int seat, int first, int second) {
  if (!CheckSlot(seat, first)) return;
  if (second > 0 && !CheckSlot(seat, second)) return;
  CardCode* cards = data.seats[seat].cards;
  const int count = second > 0 ? 2 : 1;
  for (int slot : {first, second}) {
    if (slot == second && count == 1) break;
    const CardCode cardValue = cards[slot];
    ASSERT(cardValue != EMPTY_CARD);
    cards[slot] = EMPTY_CARD;
  }
  // Closing the gaps waits until both slots are empty: compacting right after emptying slot 2
  // would shift the card in slot 5 to 4.
  CompactHand(seat);
}

void OldMaidState::CompactHand(int seat) {
  if (!CheckSeat(seat)) return;
  CardCode* cards = data.seats[seat].cards;
  int to = 0;
  // Works in place: the write index never passes the read index, so no unread card is overwritten.
  for (int from = 0; from < OLDMAID_HAND_SLOTS; ++from)
    if (cards[from] != EMPTY_CARD) cards[to++] = cards[from];
  for (; to < OLDMAID_HAND_SLOTS; ++to) cards[to] = EMPTY_CARD;
}
