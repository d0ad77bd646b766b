/*
 * Plays out stock-and-foundation solitaire games for a search, one move at a time. A shared base
 * numbers the piles, deals, logs and carries out moves and recognises the end of a game, while the
 * variants add their stacking rules and their order of preference among moves. A game is dealt
 * onto cleared piles, then choosing and applying moves alternate until it is won or lost. Choosing
 * leaves the piles alone and only fills in a move; applying one changes the piles and the log.
 * Coin flips vary some choices, so the same deal can be played in different ways.
 */
#include "Card/solitaire/solstocksearch.h"

#include <algorithm>
#include <iterator>

#include "kivlib/platform/services.h"

namespace sol {

namespace {

constexpr const char* kSource = "solsearch";
constexpr int kSuitCards = 13;

}  // namespace

// ---------------------------------------------------------------------------
void StockSearchState::SetTable(std::initializer_list<SolStack*> leading, SolStack* handStacks,
                                SolStack* foundationStacks) {
  // Numbers start at 1 because pile 0 stands for no pile in the searches below. With the stock as
  // the one leading stack and eight hands, the stock is 1 and the hands are 2 to 9. The
  // foundations keep the first number they were given elsewhere, so it must lie clear of these.
  int number = 1;
  for (SolStack* stack : leading) SetPile(number++, *stack);
  firstHand = number;
  for (int i = 0; i < hands; ++i) SetPile(firstHand + i, handStacks[i]);
  for (int i = 0; i < 4; ++i) SetPile(firstFoundation + i, foundationStacks[i]);
}

// Must run before a deal, since dealing pushes onto whatever the piles hold. Numbers without a
// stack are passed over.
void StockSearchState::ClearRecord(SolSearchMove* moves, int32_t& numMoves) {
  for (int p = 1; p <= pileCount; ++p)
    if (piles[p]) piles[p]->Clear(true);
  std::fill(moves, moves + SEARCH_MAX_MOVES, SolSearchMove{});
  numMoves = 0;
}

void StockSearchState::Shuffled(LogicalDeck& deck) {
  deck.Build(DECK_ACES_LOW);
  deck.Shuffle(true);
}

void StockSearchState::CheckDealt(const LogicalDeck& deck) {
  if (!deck.IsEmpty()) Assert("deck->IsEmpty()", kSource, __LINE__);
}

void StockSearchState::CheckCount(int n) {
  if (n != SEARCH_DEAL_SIZE) Assert("n == 52", kSource, __LINE__);
}

// Deals one card to each hand, one to the first foundation, then the reserve, and puts the rest on
// the stock. With four hands and a reserve of 13 the stock loop starts at 18 and lays 34 cards. A
// reserve of 0 means the game has none. The result is the rank of the foundation card, which the
// variants keep as their base rank.
int StockSearchState::DealOneEach(int reserve, int reserveCards) {
  LogicalDeck deck;
  Shuffled(deck);
  for (int h = FirstHand(); h <= LastHand(); ++h) Pile(h).Push(deck.DealCard());
  SolStack& foundation = Pile(FirstFoundation());
  foundation.Push(deck.DealCard());
  for (int i = 0; reserve && i < reserveCards; ++i) Pile(reserve).Push(deck.DealCard());
  for (int i = hands + 1 + (reserve ? reserveCards : 0); i < SEARCH_DEAL_SIZE; ++i) Pile(1).Push(deck.DealCard());
  CheckDealt(deck);
  return GetRank(foundation.cards[0]);
}

// Reads the deal back from the piles, so it gives the deal only while no move has been made.
void StockSearchState::RecordOneEach(int reserve, CardCode* deal) const {
  int n = 0;
  for (int h = FirstHand(); h <= LastHand(); ++h) deal[n++] = Pile(h).cards[0];
  deal[n++] = Pile(FirstFoundation()).cards[0];
  for (int slot = 0; reserve && slot < Pile(reserve).Size() && n < SEARCH_DEAL_SIZE; ++slot)
    deal[n++] = Pile(reserve).cards[slot];
  RecordStock(deal, n);
}

// Writes the stock from its top down, which is the order its cards will be turned in and the
// reverse of the order they were pushed. The total must then be a full deck.
void StockSearchState::RecordStock(CardCode* deal, int n) const {
  const SolStack& stock = Pile(1);
  for (int slot = stock.Size() - 1; slot >= 0 && n < SEARCH_DEAL_SIZE; --slot) deal[n++] = stock.cards[slot];
  CheckCount(n);
}

// A full log refuses the move, and the callers then leave the piles alone, so the log and the
// table stay in step.
bool StockSearchState::LogMove(const SolSearchMove& move, SolSearchMove* moves, int32_t& numMoves) {
  if (numMoves >= SEARCH_MAX_MOVES) return false;
  moves[numMoves++] = move;
  return true;
}

// Gives the lowest-numbered foundation that takes the card. The 0 for none doubles as false in the
// callers' conditions.
int StockSearchState::FoundationFor(CardCode card) const {
  if (card == EMPTY_CARD) return 0;
  for (int f = FirstFoundation(); f <= LastFoundation(); ++f)
    if (CanMoveToFoundation(card, f)) return f;
  return 0;
}

int StockSearchState::HandFor(CardCode card) const {
  if (card == EMPTY_CARD) return 0;
  for (int h = FirstHand(); h <= LastHand(); ++h)
    if (CanMoveToHand(card, h)) return h;
  return 0;
}

// Tries the top card alone; EMPTY_CARD means that the move is not possible.
CardCode StockSearchState::MovableCard(int from, int to) const {
  const CardCode top = Pile(from).Top();
  return CanMoveToHand(top, to) ? top : EMPTY_CARD;
}

// The sources are piles outside the hands, such as the flip and the reserve. Their tops may go to
// a hand or a foundation, while a move between hands counts only if the variant finds it useful.
// Otherwise cards shuttled to and fro would keep a dead game alive.
bool StockSearchState::PlayLeft(std::initializer_list<int> sources) const {
  for (int pile : sources) {
    const CardCode top = Pile(pile).Top();
    if (HandFor(top) || FoundationFor(top)) return true;
  }
  for (int h = FirstHand(); h <= LastHand(); ++h)
    if (FoundationFor(Pile(h).Top())) return true;
  return HandMoveLeft();
}

bool StockSearchState::ChooseRefill(SolSearchMove& move, int reserve) const {
  // An empty pile shows as EMPTY_CARD in slot 0, the bottom place; the same test is used
  // throughout.
  if (Pile(reserve).cards[0] == EMPTY_CARD) return false;
  for (int h = FirstHand(); h <= LastHand(); ++h)
    if (Pile(h).cards[0] == EMPTY_CARD) {
      move = {reserve, h};
      return true;
    }
  return false;
}

// Foundations come before hands, and the reserve before the flip in both rounds. A reserve of 0
// yields EMPTY_CARD, for which both searches find nothing.
bool StockSearchState::ChooseCardPlay(SolSearchMove& move, int reserve, int flip) const {
  const CardCode reserveTop = reserve ? Pile(reserve).Top() : EMPTY_CARD;
  const CardCode flipTop = Pile(flip).Top();
  auto choose = [&move](int from, int to) {
    move = {from, to};
    return true;
  };
  if (const int f = FoundationFor(reserveTop)) return choose(reserve, f);
  if (const int f = FoundationFor(flipTop)) return choose(flip, f);
  for (int p = LastHand(); p >= FirstHand(); --p)
    if (const int f = FoundationFor(Pile(p).Top())) return choose(p, f);
  if (const int h = HandFor(reserveTop)) return choose(reserve, h);
  if (const int h = HandFor(flipTop)) return choose(flip, h);
  return false;
}

// The result is true for a redeal alone, so a caller can count redeals; every other move, carried
// out or not, gives false. The rules of play are not tested again for a top card going to a hand
// or foundation.
bool StockSearchState::CarryOut(const SolSearchMove& move, int reserve, int flip, int turn, bool redeals) {
  const int from = move.from;
  const int to = move.to;
  if (from == 1) {
    if (to == flip)
      Turn(Pile(1), Pile(flip), turn);
    else
      Assert("false", kSource, __LINE__);
  } else if (from == flip && to == 1 && redeals) {
    // Back in their first order: the stock's top is again the first card
    // turned.
    while (Pile(flip).cards[0] != EMPTY_CARD) Pile(1).Push(Pile(flip).Pop());
    return true;
  } else if (((reserve && from == reserve) || from == flip) && (IsHand(to) || IsFoundation(to))) {
    MoveTop(from, to);
  } else if (IsHand(from) && IsHand(to)) {
    MoveRun(from, to, from == to ? EMPTY_CARD : MovableCard(from, to));
  } else if (IsHand(from) && IsFoundation(to)) {
    MoveTop(from, to);
  } else {
    Assert("false", kSource, __LINE__);
  }
  return false;
}

bool StockSearchState::PlayTurning(const SolSearchMove& move, SolSearchMove* moves, int32_t& numMoves,
                                   const StockTurning& turning) {
  if (!LogMove(move, moves, numMoves)) return false;
  // Only a card coming from outside the hands is held to the capacity here.
  if (IsHand(move.to) && !IsHand(move.from) && Pile(move.to).Size() >= capacity) {
    Assert("Pile(move.to).Size() < HandCapacity()", kSource, __LINE__);
    return false;
  }
  return CarryOut(move, turning.reserve, turning.flip, turning.turn, turning.redeals);
}

// A game at the move limit counts as lost even if plays remain, which also ends games that could
// redeal for ever. Otherwise a stock with cards keeps the game going, then any play left, and last
// a redeal. With stock and plays gone, five cards on the flip and a redeal left, the game goes on;
// with an empty flip it is lost.
bool StockSearchState::TurningLost(int32_t numMoves, const StockTurning& turning, bool redealLeft) const {
  if (numMoves >= SEARCH_MAX_MOVES) return true;
  if (Pile(1).cards[0] != EMPTY_CARD) return false;
  if (turning.reserve ? PlayLeft({turning.flip, turning.reserve}) : PlayLeft({turning.flip})) return false;
  // A flip with cards goes back onto the stock while a redeal is left.
  return !turning.redeals || !redealLeft || Pile(turning.flip).cards[0] == EMPTY_CARD;
}

// Tells whether taking the card away uncovers one that a foundation accepts now. A card in slot 0
// has nothing beneath it and gives false.
bool StockSearchState::FreesUnder(int from, CardCode card) const {
  const SolStack& source = Pile(from);
  const int slot = source.Find(card);
  if (slot < 0) {
    Assert("false", kSource, __LINE__);
    return false;
  }
  return slot > 0 && FoundationFor(source.cards[slot - 1]) != 0;
}

// Suits build upwards from the first rank. With first 9 and wrap set, a suit runs 9 to king, then
// ace to 8; without wrap it stops at the king.
bool StockSearchState::FollowsOnFoundation(CardCode card, CardCode top, int first, bool wrap) {
  if (card == EMPTY_CARD) return false;
  if (top == EMPTY_CARD) return GetRank(card) == first;
  if (GetSuit(top) != GetSuit(card)) return false;
  return GetRank(card) == GetRank(top) + 1 || (wrap && GetRank(card) == ACELOW && GetRank(top) == KING);
}

// Each card is popped and pushed singly, so the turned cards end up in reverse order. A count of
// three with two cards left turns two.
void StockSearchState::Turn(SolStack& from, SolStack& to, int count) {
  for (int i = 0; i < count && from.cards[0] != EMPTY_CARD; ++i) to.Push(from.Pop());
}

bool StockSearchState::MoveTop(int from, int to) {
  SolStack& source = Pile(from);
  if (source.cards[0] == EMPTY_CARD) {
    Assert("false", kSource, __LINE__);
    return false;
  }
  Pile(to).Push(source.Pop());
  return true;
}

bool StockSearchState::MoveRun(int from, int to, CardCode card) { return Pile(from).MoveRunOnto(Pile(to), card); }

bool StockSearchState::FoundationsFull() const {
  for (int f = FirstFoundation(); f <= LastFoundation(); ++f)
    if (Pile(f).Size() < kSuitCards) return false;
  return true;
}

void StockSearchState::CheckEmpty(const SolStack& stack, const char* text) {
  if (stack.Size() != 0) Assert(text, kSource, __LINE__);
}

bool StockSearchState::HandMoveLeft() const {
  // MovableCard has to be asked before IsUsefulMove: some variants assert there when no card can
  // move.
  for (int p = FirstHand(); p <= LastHand(); ++p)
    for (int q = FirstHand(); q <= LastHand(); ++q)
      if (q != p && MovableCard(p, q) != EMPTY_CARD && IsUsefulMove(p, q)) return true;
  return false;
}

// Four foundations of 13 hold the whole deck, so the other piles must be empty. A card found there
// raises an assertion but does not change the answer.
bool StockSearchState::IsWon() {
  if (!FoundationsFull()) return false;
  for (int p = 1; p <= pileCount; ++p)
    if (piles[p] && !IsFoundation(p)) CheckEmpty(*piles[p], "Pile(p).Size() == 0");
  return true;
}

// Ranks go down and turn the corner: a queen goes on a king, and a king on an ace. An empty pile
// takes any card. Suit and colour are left to the variants.
bool StockSearchState::DownOneTurning(CardCode card, CardCode onto) {
  if (card == EMPTY_CARD) return false;
  if (onto == EMPTY_CARD) return true;
  return GetRank(onto) == GetRank(card) + 1 || (GetRank(card) == KING && GetRank(onto) == ACELOW);
}

// ---------------------------------------------------------------------------
void CanfieldSearchState::DealFromOptions() {
  Deal(Option(0) ? 13 : 10, Option(1));
}

void CanfieldSearchState::Deal(int reserveSize, bool topOrPileOnly) {
  state.reserveSize = reserveSize;
  state.topOrPileOnly = topOrPileOnly;
  ClearRecord(state.moves, state.numMoves);
  state.baseRank = DealOneEach(CS_RESERVE, reserveSize);
}

// DownOneTurning has already refused an empty card, so colours are compared between two real cards
// only: a red 6 goes on a black 7, not on a red one.
bool CanfieldSearchState::CanStackOn(CardCode card, CardCode onto) {
  return DownOneTurning(card, onto) && (onto == EMPTY_CARD || IsBlack(card) != IsBlack(onto));
}

bool CanfieldSearchState::IsUsefulMove(int from, int to) const {
  const CardCode card = MovableCard(from, to);
  if (card == EMPTY_CARD) return false;
  // Emptying a hand is useful (the reserve or another card fills it).
  if (Pile(from).Find(card) == 0) return true;
  return FreesUnder(from, card);
}

void CanfieldSearchState::ChooseMove(SolSearchMove& move) {
  move = SolSearchMove{};
  const bool stockLeft = state.stock.cards[0] != EMPTY_CARD;
  const bool flipLeft = state.flip.cards[0] != EMPTY_CARD;
  if (ChooseRefill(move, CS_RESERVE)) return;
  // The coin is tossed only when the first two tests hold. Reordering them would change how many
  // tosses a game uses. On heads the stock is turned, or the flip put back, ahead of plays that
  // may be waiting.
  if (stockLeft && !flipLeft && SolCoinFlip::Heads()) return Choose(move, CS_STOCK, CS_FLIP);
  if (!stockLeft && flipLeft && SolCoinFlip::Heads()) return Choose(move, CS_FLIP, CS_STOCK);
  if (ChooseCardPlay(move, CS_RESERVE, CS_FLIP)) return;
  for (int p = LastHand(); p >= FirstHand(); --p)
    for (int q = FirstHand(); q <= LastHand(); ++q)
      if (q != p && MovableCard(p, q) != EMPTY_CARD && IsUsefulMove(p, q)) return Choose(move, p, q);
  if (stockLeft) return Choose(move, CS_STOCK, CS_FLIP);
  // With neither stock nor flip there is nothing to turn, and the move stays blank.
  if (!flipLeft) {
    Assert("!state.stock.Size() && state.flip.Size()", kSource, __LINE__);
    return;
  }
  Choose(move, CS_FLIP, CS_STOCK);
}

// ---------------------------------------------------------------------------
BristolSearchState::BristolSearchState(SolSearchOptionReader reader)
    : SearchModel(reader, 8, BS_FOUNDATION1, HAND_CAPACITY) {
  SetTable({&state.stock}, state.hands, state.foundations);
  for (int i = 0; i < 3; ++i) SetPile(BS_FLIP1 + i, state.flips[i]);
}

// The arguments are not in option order: option 1 sets the suit rule and option 0 lets kings fill
// empty hands.
void BristolSearchState::DealFromOptions() {
  Deal(Option(1), Option(0));
}

void BristolSearchState::Deal(bool inSuit, bool kingsFill) {
  state.inSuit = inSuit;
  state.kingsFill = kingsFill;
  ClearRecord(state.moves, state.numMoves);
  LogicalDeck deck;
  Shuffled(deck);
  // Eight hands of three take 24 cards and the stock the other 28. Each hand gets its three cards
  // in a row, whereas RecordDeal writes them row by row across the hands.
  for (SolStack& hand : state.hands)
    for (int k = 0; k < 3; ++k) hand.Push(deck.DealCard());
  for (int i = 0; i < 28; ++i) state.stock.Push(deck.DealCard());
  CheckDealt(deck);
}

void BristolSearchState::RecordDeal() {
  int n = 0;
  for (int row = 0; row < 3; ++row)
    for (const SolStack& hand : state.hands) state.deal[n++] = hand.cards[row];
  RecordStock(state.deal, n);
}

// Building is by rank alone and does not turn the corner. An empty hand takes nothing but a king,
// and that only when kingsFill is set.
bool BristolSearchState::CanStackOn(CardCode card, CardCode onto) const {
  if (card == EMPTY_CARD) return false;
  if (GetRank(card) == KING) return state.kingsFill && onto == EMPTY_CARD;
  return onto != EMPTY_CARD && GetRank(onto) == GetRank(card) + 1;
}

bool BristolSearchState::CanMoveToHand(CardCode card, int pile) const {
  const SolStack& hand = Pile(pile);
  return hand.Size() < capacity && CanStackOn(card, hand.Top());
}

bool BristolSearchState::CanMoveToFoundation(CardCode card, int pile) const {
  if (card == EMPTY_CARD) return false;
  const CardCode top = Pile(pile).Top();
  if (top == EMPTY_CARD) return GetRank(card) == ACELOW;
  return GetRank(card) == GetRank(top) + 1 && (!state.inSuit || GetSuit(card) == GetSuit(top));
}

// Counts the cards from the top down that rise by one rank, and keep to one suit when inSuit is
// set. A hand of jack, 9, 8, 7 from the bottom gives 3 if the suits allow it.
int BristolSearchState::RunLength(int pile) const {
  const SolStack& hand = Pile(pile);
  int top = -1;
  hand.Top(&top);
  if (top < 0) {
    Assert("false", kSource, __LINE__);
    return 0;
  }
  int length = 1;
  for (int slot = top - 1; slot >= 0; --slot) {
    const CardCode below = hand.cards[slot];
    const CardCode above = hand.cards[slot + 1];
    if (GetRank(below) != GetRank(above) + 1 || (state.inSuit && GetSuit(below) != GetSuit(above))) break;
    ++length;
  }
  return length;
}

bool BristolSearchState::IsUsefulMove(int from, int to) const {
  const SolStack& source = Pile(from);
  int top = -1;
  const CardCode card = source.Top(&top);
  if (top < 0) {
    Assert("false", kSource, __LINE__);
    return false;
  }
  // A card alone in its hand stays put. Otherwise moving it helps if it frees a foundation card,
  // or if it does not yet lie on the next higher rank.
  if (top == 0) return false;
  const CardCode under = source.cards[top - 1];
  if (FoundationFor(under)) return true;
  if (GetRank(card) + 1 != GetRank(under)) return true;
  // Off a card one rank higher onto another: only to join its suit.
  return state.inSuit && GetSuit(Pile(to).Top()) == GetSuit(card);
}

void BristolSearchState::ChooseMove(SolSearchMove& move) {
  move = SolSearchMove{};
  const bool stockLeft = state.stock.cards[0] != EMPTY_CARD;
  const bool heads = SolCoinFlip::Heads();
  bool flipsEmpty = true;
  for (const SolStack& flip : state.flips) flipsEmpty = flipsEmpty && flip.cards[0] == EMPTY_CARD;
  if (heads && stockLeft && flipsEmpty) return Choose(move, BS_STOCK, BS_FLIP1);

  int longest = 0;
  // Among hands whose top can go to a foundation, the one with the longest run is played first, as
  // its next cards may follow. The second loop finds that hand again, and ties go to the highest
  // number.
  for (int p = LastHand(); p >= FirstHand(); --p)
    if (FoundationFor(Pile(p).Top())) longest = std::max(longest, RunLength(p));
  for (int p = LastHand(); longest > 0 && p >= FirstHand(); --p)
    if (const int f = FoundationFor(Pile(p).Top()); f && RunLength(p) == longest) return Choose(move, p, f);
  for (int i = 0; i < 3; ++i)
    if (const int f = FoundationFor(state.flips[i].Top())) return Choose(move, BS_FLIP1 + i, f);
  for (int i = LastHand(); i >= FirstHand(); --i) {
    const CardCode top = Pile(i).Top();
    if (top == EMPTY_CARD) continue;
    for (int j = FirstHand(); j <= LastHand(); ++j)
      if (j != i && CanMoveToHand(top, j) && IsUsefulMove(i, j)) return Choose(move, i, j);
  }
  for (int i = 0; i < 3; ++i)
    if (const int h = HandFor(state.flips[i].Top())) return Choose(move, BS_FLIP1 + i, h);
  if (stockLeft) Choose(move, BS_STOCK, BS_FLIP1);
}

void BristolSearchState::ApplyMove(const SolSearchMove& move) {
  if (!LogMove(move, state.moves, state.numMoves)) return;
  const int from = move.from;
  const int to = move.to;
  const bool fromFlip = from >= BS_FLIP1 && from < BS_FLIP1 + 3;
  if (from == BS_STOCK) {
    if (to != BS_FLIP1) {
      Assert("false", kSource, __LINE__);
      return;
    }
    // One card onto each flip pile while the stock lasts.
    for (SolStack& flip : state.flips) Turn(state.stock, flip, 1);
  } else if ((IsHand(from) || fromFlip) && IsHand(to)) {
    if (from == to)
      Assert("move->from != move->to", kSource, __LINE__);
    else
      MoveTop(from, to);
  } else if ((IsHand(from) || fromFlip) && IsFoundation(to)) {
    MoveTop(from, to);
  } else {
    Assert("false", kSource, __LINE__);
  }
}

// Whichever of the two move limits is lower ends the game. There is no redeal, so an empty stock
// without a play is final.
bool BristolSearchState::IsLost() {
  if (state.numMoves >= SEARCH_MAX_MOVES || state.numMoves >= MOVE_LIMIT) return true;
  return state.stock.cards[0] == EMPTY_CARD && !PlayLeft({BS_FLIP1, BS_FLIP1 + 1, BS_FLIP1 + 2});
}

// ---------------------------------------------------------------------------
void EagleSearchState::DealFromOptions() {
  Deal(Option(0));
}

void EagleSearchState::Deal(bool trunkOfSeventeen) {
  state.trunkOfSeventeen = trunkOfSeventeen;
  state.numResets = 0;
  ClearRecord(state.moves, state.numMoves);
  state.baseRank = DealOneEach(ES_RESERVE, trunkOfSeventeen ? 17 : 14);
}

// Builds down in suit and turns the corner, so the king of clubs goes on the ace of clubs.
bool EagleSearchState::CanStackOn(CardCode card, CardCode onto) {
  return DownOneTurning(card, onto) && (onto == EMPTY_CARD || GetSuit(card) == GetSuit(onto));
}

bool EagleSearchState::IsUsefulMove(int from, int to) const {
  const CardCode card = MovableCard(from, to);
  const int slot = Pile(from).Find(card);
  if (card == EMPTY_CARD || slot < 0) {
    Assert("false", kSource, __LINE__);
    return false;
  }
  // A whole wing moves only onto another card.
  if (slot == 0) return Pile(to).cards[0] != EMPTY_CARD;
  return FreesUnder(from, card);
}

void EagleSearchState::ChooseMove(SolSearchMove& move) {
  move = SolSearchMove{};
  if (ChooseRefill(move, ES_RESERVE)) return;
  const bool stockLeft = state.stock.cards[0] != EMPTY_CARD;
  // Heads stands first in the test, so this coin is tossed on every call that gets past the
  // refill.
  if (SolCoinFlip::Heads() && stockLeft && state.flip.cards[0] == EMPTY_CARD) return Choose(move, ES_STOCK, ES_FLIP);
  if (ChooseCardPlay(move, ES_RESERVE, ES_FLIP)) return;
  // Both directions search the same pairs of hands; the flag only decides which useful pair is met
  // first. The pass after a failed upward one therefore finds nothing new.
  auto pairs = [this, &move](bool sourcesUp) {
    for (int k = 0; k < hands; ++k) {
      const int p = sourcesUp ? FirstHand() + k : LastHand() - k;
      for (int l = 0; l < hands; ++l) {
        const int q = sourcesUp ? LastHand() - l : FirstHand() + l;
        if (q != p && MovableCard(p, q) != EMPTY_CARD && IsUsefulMove(p, q)) {
          Choose(move, p, q);
          return true;
        }
      }
    }
    return false;
  };
  if (SolCoinFlip::Heads() && pairs(true)) return;
  if (pairs(false)) return;
  if (stockLeft) return Choose(move, ES_STOCK, ES_FLIP);
  // The flip goes back just once in a game. After that the move stays blank when nothing else is
  // left.
  if (state.numResets == 0) Choose(move, ES_FLIP, ES_STOCK);
}

void EagleSearchState::Redealt() {
  if (++state.numResets != 1) Assert("state.numResets == 1", kSource, __LINE__);
}

// ---------------------------------------------------------------------------
void FourSeasonsSearchState::DealFromOptions() {
  Deal();
}

void FourSeasonsSearchState::Deal() {
  ClearRecord(state.moves, state.numMoves);
  // No reserve is dealt, so everything after the hands and the foundation card goes to the stock.
  state.baseRank = DealOneEach(0, 0);
}

bool FourSeasonsSearchState::CanStackOn(CardCode card, CardCode onto) { return DownOneTurning(card, onto); }

// Here a move between hands counts only if it uncovers a card for a foundation. Emptying a hand is
// not enough, unlike in CanfieldSearchState.
bool FourSeasonsSearchState::FreesFoundationCard(int from, int to) const {
  const CardCode card = MovableCard(from, to);
  if (card == EMPTY_CARD || Pile(from).Find(card) < 0) {
    Assert("false", kSource, __LINE__);
    return false;
  }
  return FreesUnder(from, card);
}

void FourSeasonsSearchState::ChooseMove(SolSearchMove& move) {
  move = SolSearchMove{};
  const bool stockLeft = state.stock.cards[0] != EMPTY_CARD;
  if (SolCoinFlip::Heads() && stockLeft && state.flip.cards[0] == EMPTY_CARD) {
    move = {FS_STOCK, FS_FLIP};
    return;
  }
  if (ChooseCardPlay(move, 0, FS_FLIP)) return;
  for (int p = LastHand(); p >= FirstHand(); --p) {
    // A fresh toss for each source hand sets the direction in which targets are tried, so equal
    // choices do not always fall to the same hand.
    const bool upward = SolCoinFlip::Heads();
    for (int k = 0; k < hands; ++k) {
      const int q = upward ? FirstHand() + k : LastHand() - k;
      if (q != p && MovableCard(p, q) != EMPTY_CARD && FreesFoundationCard(p, q)) {
        move = {p, q};
        return;
      }
    }
  }
  if (stockLeft) move = {FS_STOCK, FS_FLIP};
}

}  // namespace sol
