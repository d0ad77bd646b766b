/*
 * Holds the rules of Crook: dealing, turns, selection, move tests, moves, scoring and the texts
 * about them. Nearly everything sits in one record, live, whose card arrays are filled from the
 * front; several loops stop at the first EMPTY_CARD, so changes must leave no gaps. A move is
 * selected first, then tested, then carried out on that selection, and NextTurn passes play on.
 * The cards inside builds are kept apart from the record in m_aBuilds, which has to move in step
 * with the table slots.
 */
#include "Card/crook/crookstate.h"

#include <bitset>
#include <string>

#include "Card/cardtext.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"

namespace {

// The largest sum the table can hold: forty cards of ten.
constexpr int MAX_SUM = CROOK_DECK_SIZE * CROOK_HIGHEST_VALUE;
using Sums = std::bitset<MAX_SUM + 1>;

// As the arrays have no gaps, the count is also the index just past the last card, which
// TakeStockCard and ToggleTableCard rely on.
int CountFilled(const CardCode* cards, int count) {
  int n = 0;
  for (int i = 0; i < count; ++i) n += cards[i] != EMPTY_CARD;
  return n;
}

}  // namespace

CrookStateData::CrookStateData() {
  // A slot stands for one card until a build raises its count, and empty slots keep 1 so that a
  // card added later starts right.
  for (int32_t& count : slotCount) count = 1;
}

CrookState::CrookState(CrookHooks& hooks, Random& random) : m_rHooks(hooks), m_rRandom(random) {}

// Ace to ten count as their rank; other ranks count 0 and so add nothing to a sum.
int CrookState::GetCardValue(CardCode card) {
  const int rank = GetRank(card);
  return rank >= ACELOW && rank <= TEN ? rank : 0;
}

// Checks against the size of the seat array, not the number of players, and raises an assertion on
// failure. Tests that may meet a bad seat quietly compare the range themselves.
bool CrookState::IsSeat(int seat) const {
  if (seat >= 0 && seat < CROOK_NUM_PLAYERS) return true;
  Assert("newPlayer >= 0 && newPlayer < CROOK_NUM_PLAYERS", __FILE__, __LINE__);
  return false;
}

// --- Rounds and turns -------------------------------------------------------------

void CrookState::Init() {
  live.variation = m_rHooks.GetSettings().variation;
  live.gameState = live.previousGameState = CROOK_GS_DEAL;
  live.turnCount = 0;
  // One before seat 0, so the first NewRound makes seat 0 the dealer.
  live.dealer = -1;
  live.gameCount = 0;
  live.currentSeat = 0;
}

void CrookState::NewGame() {
  // The seats are counted before the deal moves on, so that a game with
  // fewer seats than the last never has its dealer at an empty seat.
  const int players = m_rHooks.NumPlayersInGame();
  if (players < 1 || players > CROOK_NUM_PLAYERS) Assert("numPlayers >= 1 && numPlayers <= 4", __FILE__, __LINE__);
  live.numPlayers = players < 1 ? 1 : players > CROOK_NUM_PLAYERS ? CROOK_NUM_PLAYERS : players;
  NewRound();
  // NewRound keeps the scores and adds 1 to the round number, so a new game resets both after
  // calling it.
  for (CrookSeatState& seat : live.seats) seat.score = 0;
  ++live.gameCount;
  live.roundNumber = 1;
  SetGameState(CROOK_GS_DEAL, true);
}

// Clears the cards, the selection and the builds, and passes the deal on. Scores are left alone,
// since a tournament adds them up over its rounds.
void CrookState::NewRound() {
  for (CrookSeatState& seat : live.seats) {
    ClearCards(seat.hand, CROOK_HAND_SIZE);
    ClearCards(seat.captured, CROOK_DECK_SIZE);
  }
  ClearCards(live.table, CROOK_DECK_SIZE);
  ClearCards(live.stock, CROOK_DECK_SIZE);
  for (int i = 0; i < CROOK_DECK_SIZE; ++i) {
    live.tableSelected[i] = 0;
    live.slotCount[i] = 1;
  }
  ForgetBuilds();
  live.dealer = GetNextSeat(live.dealer);
  ++live.roundNumber;
  live.turnCount = 0;
  live.reserved = 0;
  live.selectedHandCard = -1;
  live.cardsTakenThisTurn = 0;
  live.captureLocked = 0;
  SetGameState(CROOK_GS_DEAL, true);
}

void CrookState::NextTurn() {
  // The first turn of a round is counted from the dealer: with three players and dealer 1, seat 2
  // starts. Later turns follow the current seat.
  const int previous = live.turnCount == 0 ? live.dealer : live.currentSeat;
  live.currentSeat = GetNextSeat(previous);
  ++live.turnCount;
  // Has to come before the deselection, because SelectHandCard does nothing while a capture is
  // locked.
  live.captureLocked = 0;
  SelectHandCard(-1);
  live.cardsTakenThisTurn = 0;
  m_rHooks.CueNextStep(0);
}

// Deals one card at a time round the table, beginning with the seat after the dealer.
void CrookState::Deal() {
  LogicalDeck deck;
  StartDeal(deck);
  int seat = live.dealer;
  for (int i = 0; i < CROOK_HAND_SIZE * live.numPlayers; ++i) {
    seat = GetNextSeat(seat);
    AddCard(live.seats[seat].hand, CROOK_HAND_SIZE, deck.DealCard());
  }
  FinishDeal(deck);
}

void CrookState::StartDeal(LogicalDeck& deck) {
  deck.Build(DECK_CROOK);
  deck.Shuffle(true, &m_rRandom);
}

// Expects the hands to be dealt already. The table takes the next cards and the whole remainder
// becomes the stock, so calling it earlier would leave the hands nothing.
void CrookState::FinishDeal(LogicalDeck& deck) {
  for (int i = 0; i < CROOK_TABLE_DEAL; ++i) AddCard(live.table, CROOK_DECK_SIZE, deck.DealCard());
  while (!deck.IsEmpty()) AddCard(live.stock, CROOK_DECK_SIZE, deck.DealCard());
  live.reserved = 0;
  SetGameState(CROOK_GS_PICK_A_CARD, true);
}

// Returns how many cards go to the hands and sets leftOver to those for the table. When full hands
// need more than the stock has, 8 cards among 3 players give 6 to the hands and 2 to the table.
int CrookState::CountRefillCards(int& leftOver) const {
  const int players = live.numPlayers < 1 ? 1 : live.numPlayers;
  const int stock = CountStockCards();
  leftOver = 0;
  if (stock >= CROOK_HAND_SIZE * players) return CROOK_HAND_SIZE * players;
  // The last cards, when they do not divide among the seats, go to the
  // table.
  leftOver = stock % players;
  // With fewer cards than players this is 0: the cards all go to the table, the hands stay empty,
  // and the next step finds the stock used up and ends the round.
  return stock - leftOver;
}

void CrookState::RefillHands() {
  int leftOver = 0;
  const int k = CountRefillCards(leftOver);
  int seat = live.dealer;
  for (int i = 0; i < k; ++i) {
    seat = GetNextSeat(seat);
    AddCard(live.seats[seat].hand, CROOK_HAND_SIZE, TakeStockCard());
  }
  // The hands are served first because both draws come off the same end of the stock.
  FinishRefill(leftOver);
}

void CrookState::FinishRefill(int leftOver) {
  for (int i = 0; i < leftOver; ++i) AddCard(live.table, CROOK_DECK_SIZE, TakeStockCard());
  live.reserved = 0;
  SetGameState(CROOK_GS_PICK_A_CARD, true);
}

// Sorting changes hand indexes, and selectedHandCard is an index, so it keeps naming the same card
// only if the hand was already sorted when the card was picked.
void CrookState::SortHands() {
  for (CrookSeatState& seat : live.seats) SortCardsByRank(seat.hand, CROOK_HAND_SIZE);
}

void CrookState::SetGameState(int state, bool remember) {
  if (remember) live.previousGameState = live.gameState;
  live.gameState = state;
}

void CrookState::SetCurrentSeat(int seat) {
  if (IsSeat(seat)) live.currentSeat = seat;
}

int CrookState::GetNextSeat(int seat) const {
  const int players = live.numPlayers > 0 ? live.numPlayers : 1;
  // The remainder of a negative number can be negative in C++, so players is added and the
  // remainder taken again. Seat 3 of 4 gives 0, and so does the dealer's starting value of -1.
  return ((seat + 1) % players + players) % players;
}

bool CrookState::IsCurrentSeatHuman() { return m_rHooks.IsPlayerHuman(live.currentSeat); }

// Maps seats to the four places round the table: two players use places 0 and 2, three use 0, 1
// and 3, and four use their own numbers.
int CrookState::GetTablePosition(int seat) const {
  switch (seat) {
    case 0: return 0;
    case 1: return live.numPlayers == 2 ? 2 : 1;
    case 2: return live.numPlayers == 3 ? 3 : 2;
    default: return 3;
  }
}

// Draws from the end of the array, so no other card has to move and the last card put into the
// stock is the first to leave it.
CardCode CrookState::TakeStockCard() {
  const int n = CountStockCards();
  if (n == 0) {
    Assert("FALSE", __FILE__, __LINE__);
    return EMPTY_CARD;
  }
  const CardCode card = live.stock[n - 1];
  live.stock[n - 1] = EMPTY_CARD;
  return card;
}

// --- Counting -------------------------------------------------------------------------

int CrookState::CountHandCards(int seat) const {
  return IsSeat(seat) ? CountFilled(live.seats[seat].hand, CROOK_HAND_SIZE) : 0;
}
int CrookState::CountCapturedCards(int seat) const {
  return IsSeat(seat) ? CountFilled(live.seats[seat].captured, CROOK_DECK_SIZE) : 0;
}
int CrookState::CountTableCards() const { return CountFilled(live.table, CROOK_DECK_SIZE); }
int CrookState::CountStockCards() const { return CountFilled(live.stock, CROOK_DECK_SIZE); }

// --- Selection --------------------------------------------------------------------------

void CrookState::SelectHandCard(int index) {
  // Choosing the same card again keeps the table cards already picked, and a locked capture cannot
  // change its card.
  if (live.captureLocked || index == live.selectedHandCard) return;
  if (index != -1 && (index < 0 || index >= CountHandCards(live.currentSeat))) {
    Assert("index >= -1 && index < CountHandCards(currentSeat)", __FILE__, __LINE__);
    return;
  }
  // Table cards are picked for one particular hand card, so a new choice, or -1 for none, drops
  // them.
  for (uint8_t& flag : live.tableSelected) flag = 0;
  live.selectedHandCard = static_cast<int8_t>(index);
}

void CrookState::ToggleTableCard(int slot) {
  if (slot < 0 || slot >= CountTableCards()) {
    Assert("slot >= 0 && slot < CountTableCards()", __FILE__, __LINE__);
    return;
  }
  // Flips between 0 and 1.
  live.tableSelected[slot] ^= 1;
}

int CrookState::CountSelectedTableCards() const {
  int n = 0;
  for (int i = 0; i < CROOK_DECK_SIZE; ++i) n += live.tableSelected[i] != 0 && live.table[i] != EMPTY_CARD;
  return n;
}

// Counts n down over the selected cards in slot order, 0 being the first. The decrement stands
// last in the condition, so unselected slots do not use it up.
CardCode CrookState::GetSelectedTableCard(int n) const {
  for (int i = 0; i < CROOK_DECK_SIZE; ++i)
    if (live.tableSelected[i] && live.table[i] != EMPTY_CARD && n-- == 0) return live.table[i];
  return EMPTY_CARD;
}

CardCode CrookState::GetSelectedHandCard() const {
  const int index = live.selectedHandCard;
  // Also covers the index -1 for no selection, so callers need only test for EMPTY_CARD.
  if (index < 0 || index >= CROOK_HAND_SIZE || live.currentSeat < 0 || live.currentSeat >= CROOK_NUM_PLAYERS)
    return EMPTY_CARD;
  return live.seats[live.currentSeat].hand[index];
}

// --- Move tests ---------------------------------------------------------------------------

bool CrookState::IsCaptureValid() const {
  // The picked cards must add up to the hand card exactly, so each capture takes one set. For a 7,
  // picking 3 and 4 is valid, but 3, 4 and 7 make 14 and are refused; the second set is taken by
  // another capture.
  const CardCode card = GetSelectedHandCard();
  if (card == EMPTY_CARD || CountSelectedTableCards() == 0) return false;
  int sum = 0;
  for (int i = 0; i < CROOK_DECK_SIZE; ++i)
    if (live.tableSelected[i]) sum += GetCardValue(live.table[i]);
  return sum == GetCardValue(card);
}

// exceptIndex leaves one hand card out of the search, and -1 leaves out none. The seat must be in
// range, which both callers settle beforehand.
bool CrookState::HoldsRank(int seat, int rank, int exceptIndex) const {
  for (int i = 0; i < CROOK_HAND_SIZE; ++i)
    if (i != exceptIndex && live.seats[seat].hand[i] != EMPTY_CARD && GetRank(live.seats[seat].hand[i]) == rank)
      return true;
  return false;
}

// A build needs one table card and, still in the hand, a card equal to the new sum. Laying a 3 on
// a 5 needs an 8; laying a 6 on a 5 makes 11 and is refused.
bool CrookState::CanBuild() const {
  const CardCode card = GetSelectedHandCard();
  if (live.captureLocked || card == EMPTY_CARD || CountSelectedTableCards() != 1) return false;
  const int sum = GetCardValue(card) + GetCardValue(GetSelectedTableCard(0));
  return sum <= CROOK_HIGHEST_VALUE && HoldsRank(live.currentSeat, sum, live.selectedHandCard);
}

bool CrookState::CanCaptureAny() const {
  if (live.currentSeat < 0 || live.currentSeat >= CROOK_NUM_PLAYERS) return false;
  for (CardCode card : live.seats[live.currentSeat].hand)
    if (card != EMPTY_CARD && SubsetSumExists(GetCardValue(card))) return true;
  return false;
}

// Returns the first slot that works, or -1. No hand card needs leaving out: as long as the table
// card is worth at least 1, the sum is higher than the card laid and cannot match it.
int CrookState::FindBuildSlot(int seat, int value) const {
  if (seat < 0 || seat >= CROOK_NUM_PLAYERS) return -1;
  for (int c = 0; c < CROOK_DECK_SIZE && live.table[c] != EMPTY_CARD; ++c) {
    const int sum = value + GetCardValue(live.table[c]);
    if (sum <= CROOK_HIGHEST_VALUE && HoldsRank(seat, sum, -1)) return c;
  }
  return -1;
}

bool CrookState::CanBuildWith(int value) const {
  return !live.captureLocked && FindBuildSlot(live.currentSeat, value) != -1;
}

bool CrookState::CanBuildAny() const {
  if (live.currentSeat < 0 || live.currentSeat >= CROOK_NUM_PLAYERS) return false;
  for (CardCode card : live.seats[live.currentSeat].hand)
    if (card != EMPTY_CARD && CanBuildWith(GetCardValue(card))) return true;
  return false;
}

// Discarding is a last resort: it is refused while any card in the hand, not just the selected
// one, could capture or build.
bool CrookState::CanDiscard() const {
  return !live.captureLocked && GetSelectedHandCard() != EMPTY_CARD && !CanCaptureAny() && !CanBuildAny();
}

// The sums each first stretch of the table can make: reach[k] holds s when
// some of the first k cards add up to s. A whole table of twos answers an
// odd target at once instead of trying every one of its sets.
bool CrookState::SubsetSumExists(int target) const {
  // The range is checked first because bitset::test throws beyond its size, and a target of 0
  // would be met by taking no card at all.
  if (target < 1 || target > MAX_SUM) return false;
  Sums reach;
  reach.set(0);
  // The shifted copy is made from the old set before being merged, so each card is used at most
  // once. For 3 and 4 the set grows from {0} to {0, 3} to {0, 3, 4, 7}: 7 can be made, 5 cannot.
  for (int i = 0; i < CROOK_DECK_SIZE && live.table[i] != EMPTY_CARD; ++i) reach |= reach << GetCardValue(live.table[i]);
  return reach.test(static_cast<size_t>(target));
}

// The depth-first search over the slots from the last to the first: a
// single card of the target's value is taken first; otherwise a slot is
// left out while the earlier slots can still make the rest, and taken when
// they cannot. Knowing what each stretch can make, the search never turns
// back, and it picks the same set as the plain search that tries every
// branch.
bool CrookState::SelectSubsetSum(int target) {
  // Leaves the present selection untouched when the target cannot be made. For 7 on a table of 3,
  // 4, 2, the 2 is left out because 3 and 4 still reach 7, then the 4 and the 3 are taken.
  if (target < 1 || target > MAX_SUM) return false;
  const int n = CountTableCards();
  Sums reach[CROOK_DECK_SIZE + 1];
  reach[0].set(0);
  // One set is kept for every prefix, not just the last, because the walk back asks what the
  // remaining earlier slots can make.
  for (int k = 0; k < n; ++k) reach[k + 1] = reach[k] | reach[k] << GetCardValue(live.table[k]);
  if (!reach[n].test(static_cast<size_t>(target))) return false;
  for (uint8_t& flag : live.tableSelected) flag = 0;
  int partial = 0;
  for (int k = n; k > 0; --k) {
    const int v = GetCardValue(live.table[k - 1]);
    // Only reached with nothing taken yet: a card equal to the target is
    // found on the way down before any card is taken.
    if (partial == 0 && v == target) {
      live.tableSelected[k - 1] = 1;
      return true;
    }
    // On entry reach[k] always holds target - partial. If reach[k - 1] does not, this card is
    // needed and the rest can be made without it, so the difference never goes below 0.
    if (reach[k - 1].test(static_cast<size_t>(target - partial))) continue;
    live.tableSelected[k - 1] = 1;
    partial += v;
    if (partial == target) return true;
  }
  Assert("partial == target", __FILE__, __LINE__);
  return false;
}

// Only the suits matter, in either order, and a third selected card rules it out.
bool CrookState::IsRedTakeSelected() const {
  if (CountSelectedTableCards() != 2) return false;
  const int a = GetSuit(GetSelectedTableCard(0)), b = GetSuit(GetSelectedTableCard(1));
  return (a == DIAMONDS && b == HEARTS) || (a == HEARTS && b == DIAMONDS);
}

// Adds one flag without clearing others, so it should be called with no table card selected;
// CanBuild accepts exactly one.
bool CrookState::SelectBuildWith(int seat, int value) {
  const int slot = FindBuildSlot(seat, value);
  if (slot == -1) return false;
  live.tableSelected[slot] = 1;
  return true;
}

// --- Moves ------------------------------------------------------------------------------------

void CrookState::AddCaptured(int seat, CardCode card) {
  CrookSeatState& s = live.seats[seat];
  if (CountFilled(s.captured, CROOK_DECK_SIZE) >= CROOK_DECK_SIZE) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  AddCard(s.captured, CROOK_DECK_SIZE, card);
}

void CrookState::CaptureSelected(int seat) {
  if (!IsSeat(seat)) return;
  // Judged before the loop, which moves the slots and overwrites their selection flags.
  if (IsRedTakeSelected()) AddScore(seat, CROOK_RED_TAKE);
  // Closes the gaps while scanning: with three slots and the middle one taken, the third moves to
  // slot 1 and slot 2 is emptied below. kept never passes i, so no slot is overwritten before it
  // has been read.
  int kept = 0;
  for (int i = 0; i < CROOK_DECK_SIZE; ++i) {
    const CardCode card = live.table[i];
    if (card == EMPTY_CARD) continue;
    const int count = live.slotCount[i];
    if (live.tableSelected[i]) {
      AddCaptured(seat, card);
      // A slot scores one point for each card it stands for, so a build of three cards is worth 3.
      AddScore(seat, count);
      live.cardsTakenThisTurn += count;
      if (GetRank(card) == FIVE) AddScore(seat, CROOK_FIVE_BONUS);
      continue;
    }
    live.table[kept] = card;
    live.slotCount[kept] = count;
    live.tableSelected[kept] = 0;
    // The card list must follow its slot, or GetBuild would show the cards of another build.
    m_aBuilds[kept] = m_aBuilds[i];
    ++kept;
  }
  for (int i = kept; i < CROOK_DECK_SIZE; ++i) {
    live.table[i] = EMPTY_CARD;
    live.tableSelected[i] = 0;
    live.slotCount[i] = 1;
    m_aBuilds[i] = CrookBuild();
  }
}

// Plays the hand card itself once no further set can be taken. It relies on cardsTakenThisTurn
// covering all sets of the turn, so it has to run before NextTurn.
void CrookState::FinishCapture(int seat) {
  if (!IsSeat(seat)) return;
  const CardCode card = GetSelectedHandCard();
  if (card == EMPTY_CARD) {
    Assert("selectedHandCard != -1", __FILE__, __LINE__);
    return;
  }
  // The hand card is worth 1 point. If the table is now empty, a take of up to 3 or of 8 and more
  // replaces that with its clearing score, while 4 to 7 cards still give 1.
  int points = 1;
  if (CountTableCards() == 0) {
    if (live.cardsTakenThisTurn < 4) points = CROOK_SMALL_CLEAR;
    else if (live.cardsTakenThisTurn > 7) points = CROOK_BIG_CLEAR;
  }
  AddCaptured(seat, card);
  AddScore(seat, points);
  if (GetRank(card) == FIVE) AddScore(seat, CROOK_FIVE_BONUS);
  RemoveCard(live.seats[seat].hand, CROOK_HAND_SIZE, card);
  live.captureLocked = 0;
  // The index would now point at a different card or at none.
  live.selectedHandCard = -1;
}

// Checks only that there is something to lay and somewhere to lay it. The limit on the sum and the
// matching card in the hand are CanBuild's tests, to be made before the call.
void CrookState::Build(int seat) {
  const CardCode card = GetSelectedHandCard();
  int slot = 0;
  while (slot < CROOK_DECK_SIZE && !(live.tableSelected[slot] && live.table[slot] != EMPTY_CARD)) ++slot;
  if (!IsSeat(seat) || card == EMPTY_CARD || slot == CROOK_DECK_SIZE) {
    Assert("CanBuild()", __FILE__, __LINE__);
    return;
  }
  const int sum = GetCardValue(card) + GetCardValue(live.table[slot]);
  // The build remembers its cards while each one laid into it is known.
  CrookBuild& build = m_aBuilds[slot];
  // A plain card becomes the first entry of its build. Laying a 3 on a 5 records 5 and 3 with both
  // counts at 2; an ace laid next makes both 3 and the slot a nine.
  if (build.count == 0 && live.slotCount[slot] == 1) build.cards[build.count++] = live.table[slot];
  // The counts differ when earlier cards are unknown, as after a restored game. The list is then
  // emptied for good, since a partial one would mislead.
  if (build.count == live.slotCount[slot] && build.count < CROOK_DECK_SIZE) {
    build.cards[build.count++] = card;
    build.builder = seat;
  } else {
    build = CrookBuild();
  }
  // Comes after the recording above, which needs the card's former rank.
  live.table[slot] = ChangeRank(live.table[slot], sum);
  live.tableSelected[slot] = 0;
  ++live.slotCount[slot];
  RemoveCard(live.seats[seat].hand, CROOK_HAND_SIZE, card);
  live.selectedHandCard = -1;
}

void CrookState::Discard(int seat) {
  const CardCode card = GetSelectedHandCard();
  // Refuses a full table, since AddCard needs a free slot there.
  if (!IsSeat(seat) || card == EMPTY_CARD || CountTableCards() >= CROOK_DECK_SIZE) {
    Assert("CanDiscard()", __FILE__, __LINE__);
    return;
  }
  AddCard(live.table, CROOK_DECK_SIZE, card);
  RemoveCard(live.seats[seat].hand, CROOK_HAND_SIZE, card);
  live.captureLocked = 0;
  live.selectedHandCard = -1;
}

// --- Builds -------------------------------------------------------------------------------------------

const CrookBuild* CrookState::GetBuild(int slot) const {
  // Slots of a single card are not builds. For a real build, null also means that its cards are
  // not fully known. The pointer refers to the slot, so it should not be kept across a capture,
  // which may move another build there.
  if (slot < 0 || slot >= CROOK_DECK_SIZE || live.table[slot] == EMPTY_CARD || live.slotCount[slot] < 2) return nullptr;
  const CrookBuild& build = m_aBuilds[slot];
  return build.count == live.slotCount[slot] ? &build : nullptr;
}

void CrookState::ForgetBuilds() {
  for (CrookBuild& build : m_aBuilds) build = CrookBuild();
}

// --- Scores and the end -----------------------------------------------------------------------------

void CrookState::AddScore(int seat, int points) {
  if (IsSeat(seat)) live.seats[seat].score += points;
}

// The strict comparison gives the bonus to the lowest seat among equals: with 14, 14 and 12 cards,
// seat 0 gets it. Nobody does when no card was captured.
void CrookState::AwardMostCardsBonus() {
  int best = -1, most = 0;
  for (int seat = 0; seat < live.numPlayers && seat < CROOK_NUM_PLAYERS; ++seat) {
    const int n = CountCapturedCards(seat);
    if (n > most) {
      most = n;
      best = seat;
    }
  }
  if (best != -1) AddScore(best, CROOK_MOST_CARDS_BONUS);
}

bool CrookState::AreHandsEmpty() const {
  for (const CrookSeatState& seat : live.seats)
    if (CountFilled(seat.hand, CROOK_HAND_SIZE) > 0) return false;
  return true;
}

bool CrookState::IsGameOver() const {
  // A round waiting for its deal also has empty hands and an empty stock, so that state has to be
  // excluded.
  if (!AreHandsEmpty() || CountStockCards() > 0 || live.gameState == CROOK_GS_DEAL) return false;
  // Quick play ends with its only round. Otherwise a score must exceed CROOK_TOURNAMENT_SCORE, and
  // one that merely equals it plays on.
  if (live.variation == CROOK_QUICK_PLAY) return true;
  for (int seat = 0; seat < live.numPlayers && seat < CROOK_NUM_PLAYERS; ++seat)
    if (live.seats[seat].score > CROOK_TOURNAMENT_SCORE) return true;
  return false;
}

// The first of several equal leaders is returned, so callers ask IsTie before naming a winner.
int CrookState::GetWinner() const {
  int winner = 0;
  for (int seat = 1; seat < live.numPlayers && seat < CROOK_NUM_PLAYERS; ++seat)
    if (live.seats[seat].score > live.seats[winner].score) winner = seat;
  return winner;
}

bool CrookState::IsTie() const {
  // Also true while the game is still going, so the answer means a real tie only once IsGameOver
  // holds.
  if (!IsGameOver()) return true;
  const int winner = GetWinner();
  // Seats before the winner need no look: GetWinner returns the first leader, so their scores are
  // lower.
  for (int seat = winner + 1; seat < live.numPlayers && seat < CROOK_NUM_PLAYERS; ++seat)
    if (live.seats[seat].score == live.seats[winner].score) return true;
  return false;
}

// With allowTie, a person at any of the tied leading seats is enough; without it a tie counts as
// no win.
bool CrookState::HumanWon(bool allowTie) {
  ASSERT(m_rHooks.IsUserHuman());
  if (!IsGameOver()) {
    Assert("IsGameOver()", __FILE__, __LINE__);
    return false;
  }
  const int winner = GetWinner();
  if (!IsTie()) return m_rHooks.IsPlayerHuman(winner);
  if (!allowTie) return false;
  for (int seat = 0; seat < live.numPlayers && seat < CROOK_NUM_PLAYERS; ++seat)
    if (live.seats[seat].score == live.seats[winner].score && m_rHooks.IsPlayerHuman(seat)) return true;
  return false;
}

// --- Texts --------------------------------------------------------------------------------------------

std::string CrookState::GetRefusalText(Move move) const {
  const CardCode card = GetSelectedHandCard();
  // The texts' numbers fill their place-holders in order.
  const auto text = [this](const char* key, int first = 0, int second = 0) {
    // Named strings keep the characters alive while FillTextFields reads the pointers to them.
    const std::string a = std::to_string(first), b = std::to_string(second);
    return FillTextFields(m_rHooks.GetString(key), {a.c_str(), b.c_str()});
  };
  if (card == EMPTY_CARD) return text("SID_CROOK_REFUSED_PICK_CARD");
  // Shared by the match and build texts. By the time a build uses it exactly one table card is
  // selected, so it is that card's value.
  int sum = 0;
  for (int i = 0; i < CROOK_DECK_SIZE; ++i)
    if (live.tableSelected[i]) sum += GetCardValue(live.table[i]);
  switch (move) {
    case MOVE_MATCH:
      // An empty text means the move is allowed. The reasons below are tried in order, so the
      // player is told the first one that applies.
      if (IsCaptureValid()) return "";
      if (CountSelectedTableCards() == 0) return text("SID_CROOK_REFUSED_PICK_TABLE");
      return text("SID_CROOK_REFUSED_SUM_FORMAT", sum, GetCardValue(card));
    case MOVE_BUILD:
      if (CanBuild()) return "";
      if (live.captureLocked) return text("SID_CROOK_REFUSED_LOCKED");
      if (CountSelectedTableCards() != 1) return text("SID_CROOK_REFUSED_BUILD_ONE");
      // A 6 on a 5 is refused here as 11; a 3 on a 5 passes and is refused below for lack of an 8.
      if (sum + GetCardValue(card) > CROOK_HIGHEST_VALUE)
        return text("SID_CROOK_REFUSED_BUILD_HIGH_FORMAT", sum + GetCardValue(card));
      return text("SID_CROOK_REFUSED_BUILD_HOLD_FORMAT", sum + GetCardValue(card));
    case MOVE_DISCARD:
      if (CanDiscard()) return "";
      if (live.captureLocked) return text("SID_CROOK_REFUSED_LOCKED");
      return text("SID_CROOK_REFUSED_DISCARD");
  }
  return "";
}

// The returned pointer refers to m_oText, which GetPlaqueText fills too, so it must be used or
// copied before either is called again.
const char* CrookState::GetStatusText() {
  if (IsGameOver()) {
    if (IsTie())
      m_oText = m_rHooks.GetString("SID_CROOK_TIE");
    else
      m_oText = FillTextFields(m_rHooks.GetString("SID_CROOK_WINS_FORMAT"), {m_rHooks.GetPlayerName(GetWinner())});
  } else {
    // The temporary string lives until the end of this statement, long enough for its pointer to
    // be read.
    m_oText = FillTextFields(m_rHooks.GetString("SID_CROOK_ROUND_NUMBER_FORMAT"),
                             {std::to_string(live.roundNumber).c_str()});
  }
  return m_oText.c_str();
}

const char* CrookState::GetPlaqueText(int seat) {
  // Cleared first, so that a bad seat gives an empty text and not the one left by an earlier call.
  m_oText.clear();
  if (!IsSeat(seat)) return m_oText.c_str();
  if (live.variation == CROOK_QUICK_PLAY) {
    m_oText = FillTextFields(m_rHooks.GetString("SID_CROOK_SCORE_FORMAT"),
                             {std::to_string(live.seats[seat].score).c_str()});
  } else {
    // A tournament runs over many rounds: its running score stays in view
    // beside the cards captured this round (for the most-cards bonus).
    m_oText = FillTextFields(m_rHooks.GetString("SID_CROOK_TOURNAMENT_PLAQUE_FORMAT"),
                             {std::to_string(live.seats[seat].score).c_str(),
                              std::to_string(CountCapturedCards(seat)).c_str()});
  }
  return m_oText.c_str();
}
