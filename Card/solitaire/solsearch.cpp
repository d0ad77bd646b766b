/*
 * Deals shuffled solitaire games into plain card stacks and plays them out with simple rules and a
 * deterministic coin, looking for a deal this player wins. The base class drives the loop: PlayOut
 * asks the model whether the game is over, lets ChooseMove pick two pile numbers and hands them to
 * ApplyMove. Klondike supplies those steps and reaches its stacks through the numbered table
 * NamePiles fills at construction. An attempt must deal, record and play in that order, since play
 * takes the layout apart. The coin's state is shared by the whole program and runs on between
 * attempts.
 */
#include "Card/solitaire/solsearch.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"

namespace sol {

namespace {

constexpr const char* kSource = "solsearch";
// Keep these ascending: Top starts at the first empty one, so the lowest must come first for the
// shortest scan.
constexpr int kProbeSlots[] = {10, 20, 26, 52};
constexpr int kHands = 7;
constexpr int kFoundations = 4;
constexpr int kStockCards = 24;
constexpr int kLastHand = KS_HAND1 + kHands - 1;
constexpr int kLastFoundation = KS_FOUNDATION1 + kFoundations - 1;

// The coin's state: fixed at start, never seeded.
constexpr uint32_t kCoinStart = 0x9E3779B9u;
// The start must not be 0: the shifts in Heads would leave zero at zero and give tails forever,
// while a nonzero state never becomes zero.
uint32_t coinState = kCoinStart;

bool IsHand(int pile) { return pile >= KS_HAND1 && pile <= kLastHand; }
bool IsFoundation(int pile) { return pile >= KS_FOUNDATION1 && pile <= kLastFoundation; }

}  // namespace

// ---------------------------------------------------------------------------
void SolStack::Clear(bool up) {
  // The scans look for EMPTY_CARD, so the zero fill relies on that code being zero. The flags do
  // not tell whether a slot is occupied; an empty slot may be marked face up.
  std::memset(cards, 0, sizeof cards);
  std::memset(faceUp, up ? 1 : 0, sizeof faceUp);
}

int SolStack::Size() const {
  int n = 0;
  while (n < SLOTS && cards[n] != EMPTY_CARD) ++n;
  return n;
}

// Relies on a pile without gaps, where an empty probe slot proves that no card lies above it. With
// 15 cards slot 10 is taken and slot 20 empty, so the scan runs from 20 down to 14. With more than
// 52 cards no probe is empty and it starts at 103.
CardCode SolStack::Top(int* slotOut) const {
  int start = SLOTS - 1;
  for (int probe : kProbeSlots)
    if (cards[probe] == EMPTY_CARD) {
      start = probe;
      break;
    }
  for (int slot = start; slot >= 0; --slot)
    if (cards[slot] != EMPTY_CARD) {
      if (slotOut) *slotOut = slot;
      return cards[slot];
    }
  if (slotOut) *slotOut = -1;
  return EMPTY_CARD;
}

int SolStack::Find(CardCode card) const {
  for (int slot = 0; slot < SLOTS && cards[slot] != EMPTY_CARD; ++slot)
    if (cards[slot] == card) return slot;
  return -1;
}

void SolStack::Push(CardCode card) {
  const int slot = Size();
  if (slot >= SLOTS) {
    Assert("false", kSource, __LINE__);
    return;
  }
  cards[slot] = card;
  faceUp[slot] = 1;
}

CardCode SolStack::Pop() {
  int slot = -1;
  const CardCode card = Top(&slot);
  if (slot < 0) return EMPTY_CARD;
  cards[slot] = EMPTY_CARD;
  faceUp[slot] = 0;
  return card;
}

// Taking a card from the middle leaves a gap at which Size and Find stop, and the next Push fills
// that gap instead of landing on top.
CardCode SolStack::RemoveAt(int slot) {
  if (slot < 0 || slot >= SLOTS) {
    Assert("false", kSource, __LINE__);
    return EMPTY_CARD;
  }
  const CardCode card = cards[slot];
  cards[slot] = EMPTY_CARD;
  faceUp[slot] = 0;
  return card;
}

void SolStack::SplitFrom(CardCode card, CardCode* run) {
  if (!run) return;
  int from = -1;
  // Testing the card against EMPTY_CARD keeps a request for no card from matching the first free
  // slot.
  for (int slot = 0; slot < SLOTS && from < 0; ++slot)
    if (card != EMPTY_CARD && cards[slot] == card) from = slot;
  if (from < 0) {
    Assert("false", kSource, __LINE__);
    // An empty run lets a following AppendRun lay nothing.
    run[0] = EMPTY_CARD;
    return;
  }
  int n = 0;
  for (int slot = from; slot < SLOTS && cards[slot] != EMPTY_CARD; ++slot) {
    run[n++] = cards[slot];
    cards[slot] = EMPTY_CARD;
    faceUp[slot] = 0;
  }
  // A run of all 104 slots has no room for the end mark, so AppendRun also stops by count.
  if (n < SLOTS) run[n] = EMPTY_CARD;
}

void SolStack::AppendRun(const CardCode* run) {
  if (!run) return;
  int slot = Size();
  if (slot >= SLOTS && run[0] != EMPTY_CARD) {
    Assert("false", kSource, __LINE__);
    return;
  }
  for (int i = 0; i < SLOTS && run[i] != EMPTY_CARD && slot < SLOTS; ++i, ++slot) {
    cards[slot] = run[i];
    faceUp[slot] = 1;
  }
}

bool SolStack::MoveRunOnto(SolStack& to, CardCode card) {
  if (&to == this) {
    Assert("move->from != move->to", kSource, __LINE__);
    return false;
  }
  if (card == EMPTY_CARD) {
    Assert("false", kSource, __LINE__);
    return false;
  }
  // The run passes through a local buffer as large as a whole stack, so nothing is allocated and
  // any run fits.
  CardCode run[SLOTS];
  SplitFrom(card, run);
  to.AppendRun(run);
  return true;
}

// ---------------------------------------------------------------------------
bool SolCoinFlip::Heads() {
  // xorshift32: small, fast and a sequence apart from the program's
  // generator.
  coinState ^= coinState << 13;
  // Worked from a state of 1: the first step gives 0x2001, this one changes nothing, the last
  // gives 0x42021, which is odd and so heads.
  coinState ^= coinState >> 17;
  coinState ^= coinState << 5;
  return (coinState & 1u) != 0;
}

void SolCoinFlip::Restart() { coinState = kCoinStart; }

// ---------------------------------------------------------------------------
bool SolitaireSearchState::PlayOut() {
  int moves = 0;
  while (!IsOver() && moves < SEARCH_MOVES_PER_DEAL) {
    SolSearchMove move;
    ChooseMove(move);
    if (move.from == 0) {
      // The lost test covers every move the player makes; should they ever
      // part, the attempt ends rather than spinning.
      Assert("false", kSource, __LINE__);
      // A from of 0 is the chooser's way of saying it found no move.
      break;
    }
    ApplyMove(move);
    ++moves;
  }
  // Stored before the outcome is examined, so GetMovesPlayed is right for won, lost and abandoned
  // attempts alike.
  movesPlayed = moves;
  // IsWon has to be asked before IsLost: a finished Klondike has no stock, waste or legal move
  // left, so IsLost answers true for it as well.
  if (IsOver() && IsWon()) {
    DebugPrintf("Found a winning hand after %d moves\n", moves);
    return true;
  }
  if (IsLost())
    DebugPrintf("Game lost after %d moves.\n", moves);
  else
    DebugPrintf("Gave up search after %d moves.\n", moves);
  return false;
}

// ---------------------------------------------------------------------------
// ---------------------------------------------------------------------------
SolStack& PiledSearchState::Pile(int number) {
  return const_cast<SolStack&>(static_cast<const PiledSearchState*>(this)->Pile(number));
}

const SolStack& PiledSearchState::Pile(int number) const {
  if (number >= 1 && number <= pileCount && piles[number]) return *piles[number];
  Assert("false", kSource, __LINE__);
  // The fallback dereferences entry 1, so a model must have named pile 1 before it looks any pile
  // up.
  return *piles[1];
}

void PiledSearchState::SetPile(int number, SolStack& stack) {
  if (number < 1 || number > MAX_PILES) {
    Assert("false", kSource, __LINE__);
    return;
  }
  piles[number] = &stack;
  // Taking the maximum allows piles to be named out of order; a number left out stays null, which
  // Pile checks for.
  pileCount = std::max(pileCount, number);
}

void PiledSearchState::NamePiles(std::initializer_list<PileRun> runs) {
  int number = 1;
  for (const PileRun& run : runs)
    for (int i = 0; i < run.count; ++i) SetPile(number++, run.stacks[i]);
}

// The answer depends on the foundation's size alone; a stray card elsewhere raises the assertion
// but does not change the result.
bool PiledSearchState::DeckOnto(int foundation) const {
  if (Pile(foundation).Size() < SEARCH_DEAL_SIZE) return false;
  for (int p = 1; p <= pileCount; ++p)
    if (p != foundation && piles[p] && piles[p]->Size() != 0) Assert("Pile(p).Size() == 0", kSource, __LINE__);
  return true;
}

// ---------------------------------------------------------------------------
void KlondikeSearchState::ReadOptions(int& numToFlip, int& maxRedeals) const {
  auto option = [this](int bit) { return Option(bit); };
  numToFlip = 1;
  maxRedeals = 0;
  // The first option set wins, in the order 0, 3, 2. With none of them one card is turned at a
  // time and the waste is never turned back. A maxRedeals of -1 means no limit.
  if (option(0)) {
    numToFlip = 3;
    maxRedeals = -1;
  } else if (option(3)) {
    // Money Klondike turns the waste back twice at most, as the table does;
    // an unlimited model would "find" deals the player cannot win.
    numToFlip = 3;
    maxRedeals = 2;
  } else if (option(2)) {
    maxRedeals = 1;
  }
}

void KlondikeSearchState::DealFromOptions() {
  int numToFlip = 1;
  int maxRedeals = 0;
  ReadOptions(numToFlip, maxRedeals);
  Deal(numToFlip, maxRedeals);
}

void KlondikeSearchState::Deal(int numToFlip, int maxRedeals) {
  state.numToFlip = numToFlip;
  state.maxRedeals = maxRedeals;
  state.numRedeals = 0;
  // The stock's cards are later written straight into their slots, so they keep the face-up flags
  // set here. Clearing also removes what the previous attempt left behind.
  state.stock.Clear(true);
  state.waste.Clear(true);
  for (SolStack& hand : state.hands) hand.Clear(false);
  for (SolStack& foundation : state.foundations) foundation.Clear(true);

  LogicalDeck deck;
  deck.Build(DECK_ACES_LOW);
  deck.Shuffle(true);
  // Hand i gets i + 1 cards with only its top one face up, 28 in all; the stock takes the other
  // 24, which uses up the deck.
  for (int i = 0; i < kHands; ++i)
    for (int slot = 0; slot <= i; ++slot) {
      state.hands[i].cards[slot] = deck.DealCard();
      state.hands[i].faceUp[slot] = slot == i;
    }
  for (int slot = 0; slot < kStockCards; ++slot) state.stock.cards[slot] = deck.DealCard();
  if (!deck.IsEmpty()) Assert("deck->IsEmpty()", kSource, __LINE__);

  std::fill(std::begin(state.moves), std::end(state.moves), SolSearchMove{});
  state.numMoves = 0;
}

// Deal fills the hands column by column, but the record runs row by row: the bottom cards of the
// seven hands, then the second cards of hands[1] to hands[6], and so on, 7 + 6 + ... + 1 = 28
// codes. The stock follows from its top, slot 23, down to slot 0. This must run before the first
// move.
void KlondikeSearchState::RecordDeal() {
  int n = 0;
  for (int row = 0; row < kHands; ++row)
    for (int i = row; i < kHands; ++i)
      if (n < SEARCH_DEAL_SIZE) state.deal[n++] = state.hands[i].cards[row];
  for (int slot = kStockCards - 1; slot >= 0; --slot)
    if (state.stock.cards[slot] != EMPTY_CARD && n < SEARCH_DEAL_SIZE) state.deal[n++] = state.stock.cards[slot];
  if (n != SEARCH_DEAL_SIZE) Assert("n == 52", kSource, __LINE__);
}

// A king goes only onto an empty hand and an empty hand takes only a king. Otherwise the card must
// be one rank lower and of the other colour, as a red 7 on a black 8.
bool KlondikeSearchState::CanStackOn(CardCode card, CardCode onto) {
  if (card == EMPTY_CARD) return false;
  if (GetRank(card) == KING) return onto == EMPTY_CARD;
  return onto != EMPTY_CARD && GetRank(onto) == GetRank(card) + 1 && IsBlack(onto) != IsBlack(card);
}

bool KlondikeSearchState::CanMoveToHand(CardCode card, int pile) const {
  return CanStackOn(card, Pile(pile).Top());
}

bool KlondikeSearchState::CanMoveToFoundation(CardCode card, int pile) const {
  if (card == EMPTY_CARD) return false;
  const CardCode top = Pile(pile).Top();
  if (top == EMPTY_CARD) return GetRank(card) == ACELOW;
  return GetSuit(top) == GetSuit(card) && GetRank(card) == GetRank(top) + 1;
}

// Looks from the top card down through the face-up cards and gives the first that fits the target,
// so the run to move is derived from the two pile numbers alone. A face-down card ends the search.
CardCode KlondikeSearchState::MovableCard(int from, int to) const {
  const SolStack& source = Pile(from);
  int slot = -1;
  source.Top(&slot);
  if (slot < 0) return EMPTY_CARD;
  const CardCode onto = Pile(to).Top();
  for (; slot >= 0 && source.faceUp[slot]; --slot)
    if (CanStackOn(source.cards[slot], onto)) return source.cards[slot];
  return EMPTY_CARD;
}

// Keeps the player from shuttling runs between hands. A move counts if it empties a hand, unless
// that merely takes a king to another empty hand, if it uncovers a face-down card, or if the
// face-up card it uncovers can go to a foundation.
bool KlondikeSearchState::IsUsefulMove(int from, int to) const {
  const CardCode card = MovableCard(from, to);
  if (card == EMPTY_CARD) return false;
  const SolStack& source = Pile(from);
  const int slot = source.Find(card);
  if (slot == 0) return GetRank(card) != KING;
  if (slot < 0) return false;
  if (!source.faceUp[slot - 1]) return true;
  return FoundationFor(source.cards[slot - 1]) != 0;
}

void KlondikeSearchState::TurnUpTop(int pile) {
  SolStack& hand = Pile(pile);
  int slot = -1;
  hand.Top(&slot);
  if (slot >= 0) hand.faceUp[slot] = 1;
}

int KlondikeSearchState::FoundationFor(CardCode card) const {
  for (int f = KS_FOUNDATION1; f <= kLastFoundation; ++f)
    if (CanMoveToFoundation(card, f)) return f;
  return 0;
}

int KlondikeSearchState::HandFor(CardCode card) const {
  for (int h = KS_HAND1; h <= kLastHand; ++h)
    if (CanMoveToHand(card, h)) return h;
  return 0;
}

// Picks the first move found in a fixed order, varied by the coin. The coin is drawn only where a
// branch is reached, so reordering conditions shifts every later draw and changes how later deals
// are played.
void KlondikeSearchState::ChooseMove(SolSearchMove& move) {
  move = SolSearchMove{};
  const bool stockLeft = state.stock.cards[0] != EMPTY_CARD;
  if (stockLeft && state.waste.cards[0] == EMPTY_CARD && SolCoinFlip::Heads()) return Choose(move, KS_STOCK, KS_WASTE);
  // On heads the hands' top cards go to the foundations ahead of the waste card; on tails the
  // waste is tried first.
  if (SolCoinFlip::Heads())
    for (int p = kLastHand; p >= KS_HAND1; --p)
      if (const int f = FoundationFor(Pile(p).Top())) return Choose(move, p, f);
  if (const CardCode waste = state.waste.Top(); waste != EMPTY_CARD) {
    if (const int f = FoundationFor(waste)) return Choose(move, KS_WASTE, f);
    if (const int h = HandFor(waste)) return Choose(move, KS_WASTE, h);
  }
  for (int p = kLastHand; p >= KS_HAND1; --p) {
    if (const int f = FoundationFor(Pile(p).Top())) return Choose(move, p, f);
    // One draw per hand sets the direction in which target hands are tried, so equal choices do
    // not always favour the same side.
    const bool upward = SolCoinFlip::Heads();
    for (int k = 0; k < kHands; ++k) {
      const int q = upward ? KS_HAND1 + k : kLastHand - k;
      if (q != p && MovableCard(p, q) != EMPTY_CARD && IsUsefulMove(p, q)) return Choose(move, p, q);
    }
  }
  if (stockLeft) return Choose(move, KS_STOCK, KS_WASTE);
  if (state.maxRedeals == -1 || state.numRedeals < state.maxRedeals) Choose(move, KS_WASTE, KS_STOCK);
}

void KlondikeSearchState::ApplyMove(const SolSearchMove& move) {
  // IsLost uses the same bound, so a full log ends the game instead of leaving PlayOut with moves
  // that have no effect.
  if (state.numMoves >= SEARCH_MAX_MOVES) return;
  state.moves[state.numMoves++] = move;
  const int from = move.from;
  const int to = move.to;
  if (from == KS_STOCK) {
    if (to != KS_WASTE) {
      Assert("false", kSource, __LINE__);
      return;
    }
    // Cards go over one by one, so the last one turned lies on top; a stock shorter than numToFlip
    // gives what it has.
    for (int i = 0; i < state.numToFlip && state.stock.cards[0] != EMPTY_CARD; ++i)
      state.waste.Push(state.stock.Pop());
    return;
  }
  if (from == KS_WASTE) {
    if (to == KS_STOCK) {
      while (state.waste.cards[0] != EMPTY_CARD) state.stock.Push(state.waste.Pop());
      // Popping the waste card by card has restored the stock's former order. With maxRedeals at
      // 2, turning back is allowed at counts 0 and 1 and refused at 2.
      ++state.numRedeals;
    } else if ((IsHand(to) || IsFoundation(to)) && state.waste.cards[0] != EMPTY_CARD) {
      Pile(to).Push(state.waste.Pop());
    } else {
      Assert("false", kSource, __LINE__);
    }
    return;
  }
  if (!IsHand(from)) {
    Assert("false", kSource, __LINE__);
    return;
  }
  if (IsHand(to)) {
    // MovableCard finds the same run the chooser saw, because nothing has moved since. With equal
    // piles EMPTY_CARD stands in and MoveRunOnto refuses the move.
    Pile(from).MoveRunOnto(Pile(to), from == to ? EMPTY_CARD : MovableCard(from, to));
  } else if (IsFoundation(to) && Pile(from).cards[0] != EMPTY_CARD) {
    Pile(to).Push(Pile(from).Pop());
  } else {
    Assert("false", kSource, __LINE__);
    return;
  }
  TurnUpTop(from);
}

// Mirrors the moves ChooseMove can make, so the two must change together; otherwise PlayOut could
// meet a position that is not lost yet offers no move.
bool KlondikeSearchState::IsLost() {
  if (state.numMoves >= SEARCH_MAX_MOVES) return true;
  if (state.stock.cards[0] != EMPTY_CARD) return false;
  const CardCode waste = state.waste.Top();
  if (waste != EMPTY_CARD && (HandFor(waste) || FoundationFor(waste))) return false;
  for (int p = KS_HAND1; p <= kLastHand; ++p) {
    if (FoundationFor(Pile(p).Top())) return false;
    for (int q = KS_HAND1; q <= kLastHand; ++q)
      if (q != p && MovableCard(p, q) != EMPTY_CARD && IsUsefulMove(p, q)) return false;
  }
  // With the stock empty too, there is nothing to turn back, whatever redeals remain.
  if (waste == EMPTY_CARD) return true;
  return !(state.maxRedeals == -1 || state.numRedeals < state.maxRedeals);
}

bool KlondikeSearchState::IsWon() {
  for (const SolStack& foundation : state.foundations)
    if (foundation.Size() < 13) return false;
  if (state.stock.Size() != 0) Assert("state.stock.Size() == 0", kSource, __LINE__);
  if (state.waste.Size() != 0) Assert("state.waste.Size() == 0", kSource, __LINE__);
  for (int i = 0; i < kHands; ++i)
    if (state.hands[i].Size() != 0) Assert("state.hands[i].Size() == 0", kSource, __LINE__);
  return true;
}

}  // namespace sol
