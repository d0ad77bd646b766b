/*
 * Holds the rules of the two-seat game over 26 piles, which are views into the arrays of one state
 * block. NewMatch and NewGame clear the piles, Deal fills them, MoveCard plays a card, RefillHand
 * draws, and ScoreGame books the result once IsGameOver holds. MoveCard does not test legality, so
 * IsLegalMove has to be asked first. The same piles can be pointed at another block, and trial
 * moves can be made and undone on them without sounds, remarks or rewards.
 */
#include "Card/spite/spitestate.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/services.h"

namespace {

struct PileLayout {
  int kind;
  int owner;
  int capacity;
};

// The fixed table of the 26 piles.
PileLayout LayoutOf(int index) {
  if (index == SPITE_PILE_STOCK) return {SPITE_STOCK, SPITE_OWNER_STOCK, SPITE_DECK_SIZE};
  // Tested before the centre because the waste has a higher index and would pass the centre's test
  // too.
  if (index == SPITE_PILE_WASTE) return {SPITE_WASTE, SPITE_OWNER_WASTE, SPITE_DECK_SIZE};
  if (index >= SPITE_PILE_CENTER) return {SPITE_CENTER, SPITE_OWNER_CENTER, SPITE_CENTER_CAPACITY};
  // Seat 1 owns piles 1 to 10 and seat 0 piles 11 to 20. Pile 17 is therefore seat 0, place 7, its
  // second holding pile. ArrayOf uses the same numbering, and the two must change together.
  const int seat = index <= 10 ? 1 : 0;
  const int place = index <= 10 ? index : index - 10;  // 1..10
  if (place <= 5) return {SPITE_HAND, seat, 1};
  if (place <= 9) return {SPITE_HOLD, seat, SPITE_HOLD_CAPACITY};
  return {SPITE_PAYOFF, seat, SPITE_PAYOFF_SIZE};
}

CardCode* ArrayOf(SpiteStateBlock& b, int index) {
  if (index == SPITE_PILE_STOCK) return b.stock;
  if (index == SPITE_PILE_WASTE) return b.waste;
  if (index >= SPITE_PILE_CENTER) return b.center[index - SPITE_PILE_CENTER];
  SpiteSeatState& seat = b.seats[index <= 10 ? 1 : 0];
  const int place = index <= 10 ? index : index - 10;
  if (place <= 5) return &seat.hand[place - 1];
  if (place <= 9) return seat.hold[place - 6];
  return seat.payoff;
}

}  // namespace

SpiteState::SpiteState(SpiteHooks& hooks, Random& random) : m_rHooks(hooks), m_rRandom(random) {
  for (int i = 0; i < SPITE_NUM_PILES; ++i) {
    const PileLayout layout = LayoutOf(i);
    m_aPiles[i].Set(layout.kind, layout.owner, ArrayOf(block, i), layout.capacity);
  }
}

SpitePile& SpiteState::GetPile(int index) {
  // A bad index yields a spare pile, so callers always get a valid reference.
  if (!SPITE_CHECK(index >= 0 && index < SPITE_NUM_PILES, "pile")) return m_oNoPile;
  return m_aPiles[index];
}

void SpiteState::PointPilesAt(SpiteStateBlock& target) {
  // Only the cards change over. Seat, dealer and scores are still read from the member block, and
  // the piles stay on the target until they are pointed back.
  for (int i = 0; i < SPITE_NUM_PILES; ++i) m_aPiles[i].Repoint(ArrayOf(target, i));
}

void SpiteState::DumpPiles() {
  for (const SpitePile& pile : m_aPiles) pile.Dump();
}

// ---------------------------------------------------------------------------
// Lifecycle.

void SpiteState::Init() {
  block.matchCount = 0;
  ChooseDealer();
  // Comes before the clearing, which must empty this object's own block and not one the piles were
  // left on.
  PointPilesAt(block);
  for (SpitePile& pile : m_aPiles) {
    pile.Clear();
    pile.SetExpanded(false);
    if (m_rHooks.DumpsPiles()) pile.Dump();
  }
  NewGame();
}

void SpiteState::ChooseDealer() { block.dealer = static_cast<int32_t>(m_rRandom.Range(2)); }

void SpiteState::NewMatch() {
  ++block.matchCount;
  // NewGame raises this to 1 for the first game.
  block.gameInMatch = 0;
  for (SpiteSeatState& seat : block.seats) {
    seat.matchScore = seat.gamesWon = 0;
    seat.clearedBonus = seat.payoffDifference = seat.gameTotal = seat.previousTotal = 0;
  }
  block.matchEndDone = 0;
  NewGame();
  m_rHooks.ClearRewardsBlocked();
}

void SpiteState::NewGame() {
  for (SpiteSeatState& seat : block.seats) seat.reserved = 0;
  ++block.gameInMatch;
  block.gameStarts = 0;
  StartGame();
  // Empty piles are what IsDealNeeded looks for, so this is what makes the next deal happen. Match
  // scores are kept.
  for (SpitePile& pile : m_aPiles) pile.Clear();
  block.reshuffled = block.standingsShown = block.gameScored = 0;
}

void SpiteState::StartGame() {
  block.reservedStart = 0;
  ++block.gameStarts;
  // The seat opposite the dealer; a dealer value that is no seat counts as 0, which gives seat 1.
  block.currentSeat = block.turnSeat = SpiteOtherSeat(IsSeat(block.dealer) ? block.dealer : 0);
  block.chatEvent = block.chatSeat = -1;
  for (SpiteSeatState& seat : block.seats) seat.payoffPlaysThisTurn = 0;
  block.reservedMove = 0;
}

void SpiteState::Deal() {
  if (!SPITE_CHECK(IsDealNeeded(), "IsDealNeeded()")) return;
  LogicalDeck deck;
  deck.Build(DECK_DOUBLE_LOW);
  deck.Shuffle(true, &m_rRandom);
  const int first = SpiteOtherSeat(IsSeat(block.dealer) ? block.dealer : 0);
  // Cards go out one at a time to alternate seats: with first at 1 the order is 1, 0, 1, 0, and
  // both payoff piles end up the same size.
  for (int i = 0; i < 2 * SPITE_PAYOFF_SIZE; ++i) GetPile(SpitePayoffPile((first + i) % 2)).Add(deck.DealCard());
  for (int i = 0; i < 2 * SPITE_HAND_SLOTS; ++i) AddToHand((first + i) % 2, deck.DealCard());
  while (!deck.IsEmpty()) GetPile(SPITE_PILE_STOCK).Add(deck.DealCard());
  if (m_rHooks.DumpsPiles()) DumpPiles();
  // Replaces the seat StartGame chose: seat 0 moves first after a deal, whoever the dealer is.
  block.currentSeat = 0;
}

// ---------------------------------------------------------------------------
// Hands.

int SpiteState::CountHandCards(int seat) {
  if (!SPITE_CHECK(IsSeat(seat), "seat")) return 0;
  int n = 0;
  for (int slot = 1; slot <= SPITE_HAND_SLOTS; ++slot) n += GetPile(SpiteHandPile(seat, slot)).Count();
  return n;
}

int SpiteState::FindEmptyHandSlot(int seat) {
  if (!SPITE_CHECK(IsSeat(seat), "seat")) return -1;
  // The result is a pile index, not a slot number, and the lowest empty slot is taken first.
  for (int slot = 1; slot <= SPITE_HAND_SLOTS; ++slot)
    if (GetPile(SpiteHandPile(seat, slot)).IsEmpty()) return SpiteHandPile(seat, slot);
  return -1;
}

bool SpiteState::AddToHand(int seat, CardCode card) {
  if (!SPITE_CHECK(IsSeat(seat), "seat")) return false;
  const int slot = FindEmptyHandSlot(seat);
  // With a full hand the card is not placed anywhere, so the caller still has to account for it.
  if (slot < 0) {
    DebugPrintf("Can't add card to this hand! It's full!");
    return false;
  }
  GetPile(slot).Add(card);
  return true;
}

void SpiteState::RefillHand(int seat) {
  if (!SPITE_CHECK(IsSeat(seat), "seat")) return;
  for (;;) {
    // Repeated before every draw, so the stock is tested on a tidied table each time. The loop
    // ends with a full hand or an empty stock.
    TidyCenter();
    if (GetHandSpace(seat) < 1 || GetPile(SPITE_PILE_STOCK).IsEmpty()) return;
    AddToHand(seat, DrawFromStock());
  }
}

// ---------------------------------------------------------------------------
// Moves.

bool SpiteState::IsLegalMove(int seat, int from, int to) {
  if (!IsSeat(seat) || from < 0 || from >= SPITE_NUM_PILES || to < 0 || to >= SPITE_NUM_PILES) return false;
  // With three stacks in play the fourth centre pile gives 4 > 3 and is refused.
  if (to >= SPITE_PILE_CENTER && to < SPITE_PILE_WASTE && to - SPITE_PILE_CENTER + 1 > GetCenterStacks()) return false;
  const SpitePile& target = m_aPiles[to];
  // IsLegalPileMove does not look for room on a holding pile, so that test has to be made here.
  if (target.GetKind() == SPITE_HOLD && target.IsFull()) return false;
  return IsLegalPileMove(seat, m_aPiles[from], target);
}

bool SpiteState::IsLegalPileMove(int seat, const SpitePile& from, const SpitePile& to) {
  // The card must come from the seat's own pile, and the target may be its own or a shared one.
  if (from.GetOwner() != seat || to.GetOwner() == SpiteOtherSeat(seat)) return false;
  const CardCode top = from.Top();
  if (top == EMPTY_CARD) return false;
  if (to.GetKind() == SPITE_HOLD) return from.GetKind() == SPITE_HAND;
  if (to.GetKind() != SPITE_CENTER) return false;
  const int rank = GetRank(top);
  if (rank == ACELOW) return to.IsEmpty();
  // A king fits any stack with room, even an empty one, and takes the next value: on a stack at 4
  // it stands for 5, and a 6 can follow.
  if (rank == KING) return to.Count() < SPITE_CENTER_CAPACITY;
  // Below a king the pile's value is its top card's rank.
  return rank == to.GetValue() + 1;
}

void SpiteState::MoveCard(int from, int to, bool& turnEnded, bool animate) {
  turnEnded = false;
  if (!SPITE_CHECK(from >= 0 && from < SPITE_NUM_PILES && to >= 0 && to < SPITE_NUM_PILES, "pile")) return;
  MovePileCard(m_aPiles[from], m_aPiles[to], turnEnded, animate);
}

void SpiteState::MovePileCard(SpitePile& from, SpitePile& to, bool& turnEnded, bool animate) {
  turnEnded = false;
  // The mover is the current seat, not the source pile's owner, and currentSeat is left unchanged
  // even when a discard ends the turn.
  const int mover = block.currentSeat;
  if (!SPITE_CHECK(IsSeat(mover), "seat")) return;
  const int other = SpiteOtherSeat(mover);
  const CardCode card = from.Pop();
  if (!SPITE_CHECK(card != EMPTY_CARD, "card")) return;
  to.Add(card);

  if (to.GetKind() == SPITE_CENTER) {
    if (GetRank(card) == KING) m_rHooks.PlaySound(SPITE_SOUND_KING);
    if (GetPile(SpitePayoffPile(other)).GetValue() == GetRank(card)) m_rHooks.PlaySound(SPITE_SOUND_OPPONENT_VALUE);
  }
  turnEnded = to.GetKind() == SPITE_HOLD;

  if (animate) {
    if (CountHandCards(mover) == 0) {
      block.chatEvent = SPITE_CHAT_HAND_EMPTIED;
      block.chatSeat = mover;
    }
    // The hand is counted again below for the hand-emptied reward, so a hook that drew cards at
    // once would hide it. SpiteGame's version does nothing and leaves the refill to the table.
    m_rHooks.StartRefill(mover, turnEnded);
  }

  if (from.GetKind() == SPITE_PAYOFF && to.GetKind() == SPITE_CENTER && !from.IsEmpty()) {
    const int next = GetRank(from.Top());
    // Covers the opponent's payoff and holding piles, not its hand. After a 5 that uncovers a 9,
    // the remark is made only if the opponent has such a play; after a 5 that uncovers a 3, having
    // none makes it a good play. This remark replaces a hand-emptied one set above.
    const int plays = CountCenterPlays(other);
    int event = SPITE_CHAT_NONE;
    if (next == KING || GetRank(card) < next)
      event = plays > 0 ? SPITE_CHAT_PAYOFF : SPITE_CHAT_NONE;
    else
      event = plays == 0 ? SPITE_CHAT_GOOD_PLAY : SPITE_CHAT_PAYOFF;
    if (event != SPITE_CHAT_NONE) {
      block.chatEvent = event;
      block.chatSeat = mover;
    }
  }

  if (!m_rHooks.IsPlayerAI(mover)) {
    // The numbers 0, 1 and 3 are the values of SpiteRewardCheck.
    if (from.GetKind() == SPITE_PAYOFF) m_rHooks.CheckReward(0, card);
    if (from.GetKind() == SPITE_HAND) {
      if (CountHandCards(mover) == 0) m_rHooks.CheckReward(1, card);
      if (turnEnded) m_rHooks.CheckReward(3, card);
    }
    // Reset only after the discard check, which reads this count.
    if (turnEnded) block.seats[mover].payoffPlaysThisTurn = 0;
  }
}

bool SpiteState::HasLegalMove(int seat) {
  if (!IsSeat(seat)) return false;
  // A hand card and room on one holding pile already make a move, so a seat is stuck only with an
  // empty hand or full holding piles, and nothing to play to the centre.
  for (int from = 1; from < SPITE_PILE_CENTER; ++from) {
    if (m_aPiles[from].GetOwner() != seat || m_aPiles[from].IsEmpty()) continue;
    for (int to = 1; to < SPITE_PILE_WASTE; ++to)
      if (IsLegalMove(seat, from, to)) return true;
  }
  return false;
}

bool SpiteState::PassIfLocked() {
  const int seat = block.currentSeat;
  // An empty table or a finished game also leaves a seat without moves, but neither is a pass.
  if (!IsSeat(seat) || HasLegalMove(seat) || IsDealNeeded() || IsGameOver()) return false;
  block.currentSeat = SpiteOtherSeat(seat);
  return true;
}

int SpiteState::CountCenterPlays(int seat) {
  if (!SPITE_CHECK(IsSeat(seat), "seat")) return 0;
  int count = 0;
  for (int stack = 1; stack <= GetCenterStacks(); ++stack) {
    // Pairs of card and stack are counted, so one king on top of a pile counts once for every
    // stack with room.
    count += IsLegalMove(seat, SpitePayoffPile(seat), SpiteCenterPile(stack)) ? 1 : 0;
    for (int hold = 1; hold <= SPITE_HOLD_PILES; ++hold)
      count += IsLegalMove(seat, SpiteHoldPile(seat, hold), SpiteCenterPile(stack)) ? 1 : 0;
  }
  return count;
}

bool SpiteState::ApplyTrialMove(int from, int to, SpiteTrial& trial) {
  trial = SpiteTrial();
  if (!SPITE_CHECK(from >= 0 && from < SPITE_NUM_PILES && to >= 0 && to < SPITE_NUM_PILES, "pile")) return false;
  SpitePile& source = m_aPiles[from];
  SpitePile& target = m_aPiles[to];
  trial.from = from;
  trial.to = to;
  // Judged before the card is moved: a stack one short of full will be completed by it.
  trial.completed = target.GetKind() == SPITE_CENTER && target.GetValue() == SPITE_CENTER_CAPACITY - 1;
  trial.card = source.Pop();
  if (trial.completed) {
    // The stack would go to the waste: it is cleared, its cards kept for
    // the undo.
    CopyCards(trial.stack, target.GetCards(), SPITE_CENTER_CAPACITY);
    // The played card is kept only in the trial, and the waste is not touched.
    target.Clear();
  } else {
    target.Add(trial.card);
  }
  return trial.completed;
}

void SpiteState::UndoTrialMove(const SpiteTrial& trial) {
  // Trials must be undone in reverse order, since each undo expects the target as its own move
  // left it.
  if (trial.from < 0 || trial.to < 0) return;
  SpitePile& target = m_aPiles[trial.to];
  if (trial.completed)
    CopyCards(target.GetCards(), trial.stack, SPITE_CENTER_CAPACITY);
  else
    target.Pop();
  if (trial.card != EMPTY_CARD) m_aPiles[trial.from].Add(trial.card);
}

// ---------------------------------------------------------------------------
// The centre.

void SpiteState::CompleteStacks() {
  for (int stack = 1; stack <= GetCenterStacks(); ++stack) {
    SpitePile& pile = GetPile(SpiteCenterPile(stack));
    // The stack's value is tested, not its top card's rank, so a king can complete a stack.
    if (pile.GetValue() == SPITE_CENTER_CAPACITY) pile.MoveAllTo(GetPile(SPITE_PILE_WASTE));
  }
}

void SpiteState::ShuffleStock() {
  SpitePile& stock = GetPile(SPITE_PILE_STOCK);
  CardCode* cards = stock.GetCards();
  // Works down from the last card, swapping each with a random one at or below it: with three
  // cards, index 2 swaps with 0 to 2, then index 1 with 0 or 1. One card or none needs no swap.
  for (int i = stock.Count() - 1; i >= 1; --i)
    std::swap(cards[i], cards[m_rRandom.Range(static_cast<uint32_t>(i + 1))]);
}

void SpiteState::ReshuffleWaste() {
  SpitePile& waste = GetPile(SPITE_PILE_WASTE);
  SpitePile& stock = GetPile(SPITE_PILE_STOCK);
  // The waste returns only once the stock has run out, so cards still in the stock are never mixed
  // with it.
  if (waste.IsEmpty() || !stock.IsEmpty()) return;
  block.reshuffled = 1;
  const bool dump = m_rHooks.DumpsPiles();
  if (dump) {
    DebugPrintf("Reshuffling!\n");
    waste.Dump();
  }
  waste.MoveAllTo(stock);
  ShuffleStock();
  if (dump) stock.Dump();
  SPITE_CHECK(waste.IsEmpty(), "wastePile->IsEmpty()");
}

// ---------------------------------------------------------------------------
// Ends and scores.

bool SpiteState::IsDealNeeded() {
  for (const SpitePile& pile : m_aPiles)
    if (!pile.IsEmpty()) return false;
  return true;
}

int SpiteState::GetGameWinner() {
  // The result -1 stands for a draw as well as for a game still going, and IsGameOver tells them
  // apart. With the stock empty, piles of 7 and 4 make seat 1 the winner, while 5 and 5 give -1.
  const int a = GetPile(SpitePayoffPile(0)).Count();
  const int b = GetPile(SpitePayoffPile(1)).Count();
  if (a == 0) return 0;
  if (b == 0) return 1;
  // An empty stock, or two seats that cannot move, decides by the payoff
  // piles left.
  if (GetPile(SPITE_PILE_STOCK).IsEmpty() || IsLocked()) return a < b ? 0 : a > b ? 1 : -1;
  return -1;
}

bool SpiteState::IsGameOver() {
  // Must come first: on a cleared table both payoff piles are empty, which would otherwise read as
  // a win for seat 0.
  if (IsDealNeeded()) return false;
  if (!GetPile(SPITE_PILE_STOCK).IsEmpty() || !GetPile(SPITE_PILE_WASTE).IsEmpty()) {
    // A seat that cannot move passes; when neither can the game is over.
    if (IsLocked()) return true;
    // An empty stock lets the payoff counts decide, so ReshuffleWaste has to run before this is
    // asked, or uneven piles would end a game that still has cards in the waste.
    return GetGameWinner() != -1;
  }
  if (GetPile(SpitePayoffPile(0)).IsEmpty() || GetPile(SpitePayoffPile(1)).IsEmpty()) return true;
  // With no cards left to draw, one stuck seat is enough to end the game.
  return !(HasLegalMove(0) && HasLegalMove(1));
}

int SpiteState::GetPayoffDifference() {
  return std::abs(GetPile(SpitePayoffPile(0)).Count() - GetPile(SpitePayoffPile(1)).Count());
}

void SpiteState::ComputeStandings() {
  for (SpiteSeatState& seat : block.seats)
    seat.clearedBonus = seat.payoffDifference = seat.gameTotal = seat.previousTotal = seat.newMatchTotal = 0;
  const int winner = GetGameWinner();
  if (winner != -1) {
    SpiteSeatState& w = block.seats[winner];
    // Clearing the payoff pile with 7 cards left opposite gives 5 + 7 = 12; winning by 4 cards to
    // 7 gives only the difference, 3. A match score of 10 would become 22 or 13.
    w.clearedBonus = GetPile(SpitePayoffPile(winner)).IsEmpty() ? 5 : 0;
    w.payoffDifference = GetPayoffDifference();
    w.gameTotal = w.clearedBonus + w.payoffDifference;
  }
  // A drawn game leaves the match scores as they were.
  for (SpiteSeatState& seat : block.seats) {
    seat.previousTotal = seat.matchScore;
    seat.newMatchTotal = seat.previousTotal + seat.gameTotal;
  }
}

void SpiteState::ScoreGame() {
  if (!IsGameOver()) return;
  ComputeStandings();
  const int winner = GetGameWinner();
  // Must run once per game, because a second call would add the win and the points again;
  // HandleGameOver guards it with gameScored.
  if (winner != -1) ++block.seats[winner].gamesWon;
  for (SpiteSeatState& seat : block.seats) seat.matchScore = seat.newMatchTotal;
}

bool SpiteState::IsMatchOver() {
  const SpiteSettings& settings = GetSettings();
  const SpiteSeatState* seats = block.seats;
  if (settings.IsMatchPlay())
    return seats[0].matchScore >= settings.GetTargetScore() || seats[1].matchScore >= settings.GetTargetScore();
  // Draws add to neither seat's wins, so a match of one game goes on to another after a draw.
  return seats[0].gamesWon + seats[1].gamesWon >= settings.GetGamesPerMatch();
}

int SpiteState::GetMatchWinner() {
  SPITE_CHECK(IsMatchOver(), "false");
  // Points decide in both modes, not games won, and equal scores go to seat 1.
  return block.seats[0].matchScore > block.seats[1].matchScore ? 0 : 1;
}
