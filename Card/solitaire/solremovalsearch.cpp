/*
 * Plays five solitaire games on simple card stacks, choosing moves by fixed preferences and, in
 * all but Clock, coin flips that vary the choice between runs. Deal fills the stacks and empties
 * the move log, and RecordDeal copies the starting layout, so it must run before the first move.
 * ChooseMove only proposes; ApplyMove logs the proposal and moves the cards. A finished win can
 * satisfy IsLost too, since nothing is left to play, so IsWon has to be asked first to tell them
 * apart.
 */
#include "Card/solitaire/solremovalsearch.h"

#include <algorithm>
#include <iterator>
#include <type_traits>

#include "kivlib/platform/services.h"

namespace sol {

namespace {

constexpr const char* kSource = "solsearch";

// A shuffled deck of 52, aces low, given card by card to `place`; every
// card must find its place.
template <class Place>
void DealShuffled(Place place) {
  LogicalDeck deck;
  deck.Build(DECK_ACES_LOW);
  deck.Shuffle(true);
  place(deck);
  if (!deck.IsEmpty()) Assert("deck->IsEmpty()", kSource, __LINE__);
}

// Works for both move types, as Pyramid's moves carry an index. The whole array is reset, not just
// the used part, so no entry of an earlier game remains.
template <class Record>
void ClearLog(Record& record) {
  using Move = std::remove_reference_t<decltype(record.moves[0])>;
  std::fill(std::begin(record.moves), std::end(record.moves), Move{});
  record.numMoves = 0;
}

// The recorded deal must hold every card.
void CheckCount(int n, const char* text) {
  if (n != SEARCH_DEAL_SIZE) Assert(text, kSource, __LINE__);
}

// Looks only at the bottom slot, so it suits stacks filled from slot 0 without holes. The pyramid
// and the reserve lose cards from the middle and are scanned instead.
bool Holds(const SolStack& stack) { return stack.cards[0] != EMPTY_CARD; }

// Sinks the top card of each half's pile onto the foundation pile; a
// second half without a pile is absent. A half from outside the piles
// `lowest` to `highest` asserts and moves nothing, one to another pile
// asserts.
void SinkPair(PiledSearchState& model, const SolSearchMove& first, const SolSearchMove& second, int lowest, int highest,
              int foundation) {
  for (const SolSearchMove* half : {&first, &second}) {
    if (half == &second && half->from == 0) break;
    if (half->from < lowest || half->from > highest) {
      Assert("false", kSource, __LINE__);
      continue;
    }
    // The card goes to `foundation` whatever the half names, so the foundation stays the only
    // target.
    if (half->to != foundation) Assert("half.to == foundation", kSource, __LINE__);
    SinkTop(model.Pile(half->from), model.Pile(foundation));
  }
}

}  // namespace

// An empty pile gives EMPTY_CARD, which is returned but not pushed, so the foundation holds only
// real cards.
CardCode SinkTop(SolStack& from, SolStack& foundation) {
  const CardCode card = from.Pop();
  if (card != EMPTY_CARD) foundation.Push(card);
  return card;
}

// ---------------------------------------------------------------------------
// Golf

namespace {
constexpr int kGolfHands = 7;
// The scans run over seven hands even in the six-column game. Its seventh hand stays empty, and
// the play tests reject an empty top.
constexpr int kGolfLastHand = GS_HAND1 + kGolfHands - 1;
bool IsGolfHand(int pile) { return pile >= GS_HAND1 && pile <= kGolfLastHand; }
}  // namespace

void GolfSearchState::DealFromOptions() {
  Deal(Option(0), Option(1));
}

// Seven hands of 5 use 35 cards and leave 17 for the stock; six hands of 6 use 36 and leave 16.
// The foundation starts empty, so the first card played can be any.
void GolfSearchState::Deal(bool sixColumns, bool noPlayOnKing) {
  state.sixColumns = sixColumns;
  state.noPlayOnKing = noPlayOnKing;
  state.stock.Clear(true);
  for (SolStack& hand : state.hands) hand.Clear(true);
  state.foundation.Clear(true);
  const int hands = sixColumns ? 6 : 7;
  const int depth = sixColumns ? 6 : 5;
  DealShuffled([&](LogicalDeck& deck) {
    for (int h = 0; h < hands; ++h)
      for (int slot = 0; slot < depth; ++slot) state.hands[h].cards[slot] = deck.DealCard();
    for (int slot = 0; !deck.IsEmpty(); ++slot) state.stock.cards[slot] = deck.DealCard();
  });
  ClearLog(state);
}

// Records the hands row by row, although Deal fills them hand by hand, and then the stock from its
// top down, the order in which it will be turned. The hand cells are read without a test for
// cards, so a move made earlier would spoil the record.
void GolfSearchState::RecordDeal() {
  const int hands = state.sixColumns ? 6 : 7;
  const int depth = state.sixColumns ? 6 : 5;
  int n = 0;
  for (int row = 0; row < depth; ++row)
    for (int h = 0; h < hands; ++h)
      if (n < SEARCH_DEAL_SIZE) state.deal[n++] = state.hands[h].cards[row];
  for (int slot = state.stock.Size() - 1; slot >= 0 && n < SEARCH_DEAL_SIZE; --slot) state.deal[n++] = state.stock.cards[slot];
  CheckCount(n, "n == 52");
}

// Suits do not matter and ranks do not wrap: a six takes a five or a seven, but ace and king do
// not meet. With noPlayOnKing a king still goes onto a queen, yet nothing follows it.
bool GolfSearchState::CanPlayOn(CardCode card, CardCode onto) const {
  if (card == EMPTY_CARD || onto == EMPTY_CARD) return false;
  if (state.noPlayOnKing && GetRank(onto) == KING) return false;
  const int gap = GetRank(card) - GetRank(onto);
  return gap == 1 || gap == -1;
}

bool GolfSearchState::CanMoveToFoundation(CardCode card) const {
  if (card == EMPTY_CARD) return false;
  const CardCode top = state.foundation.Top();
  return top == EMPTY_CARD || CanPlayOn(card, top);
}

// A play is good if another can follow it at once, from the card underneath or from the top of
// another hand. With an eight on the foundation, a seven lying on a six is good.
bool GolfSearchState::IsGoodPlay(int hand) const {
  const SolStack& pile = Pile(hand);
  int slot = -1;
  const CardCode card = pile.Top(&slot);
  if (!CanMoveToFoundation(card)) return false;
  if (slot > 0 && CanPlayOn(pile.cards[slot - 1], card)) return true;
  for (int other = GS_HAND1; other <= kGolfLastHand; ++other)
    if (other != hand && CanPlayOn(Pile(other).Top(), card)) return true;
  return false;
}

// Good plays come first, without a coin flip. Next come hands of at least two cards, which leave a
// card behind: on heads they are searched from the first hand up, otherwise from the last one
// down. Only then is a hand emptied, and the stock is turned when no hand can play. The move stays
// reset if nothing is possible.
void GolfSearchState::ChooseMove(SolSearchMove& move) {
  move = SolSearchMove{};
  auto plays = [this](int p, int least) { return Pile(p).Size() >= least && CanMoveToFoundation(Pile(p).Top()); };
  for (int p = kGolfLastHand; p >= GS_HAND1; --p)
    if (plays(p, 1) && IsGoodPlay(p)) return Choose(move, p, GS_FOUNDATION);
  if (SolCoinFlip::Heads())
    for (int p = GS_HAND1; p <= kGolfLastHand; ++p)
      if (plays(p, 2)) return Choose(move, p, GS_FOUNDATION);
  for (int p = kGolfLastHand; p >= GS_HAND1; --p)
    if (plays(p, 2)) return Choose(move, p, GS_FOUNDATION);
  for (int p = kGolfLastHand; p >= GS_HAND1; --p)
    if (plays(p, 1)) return Choose(move, p, GS_FOUNDATION);
  if (Holds(state.stock)) Choose(move, GS_STOCK, GS_FOUNDATION);
}

void GolfSearchState::ApplyMove(const SolSearchMove& move) {
  if (state.numMoves >= SEARCH_MAX_MOVES) return;
  // The move is logged before it is tested, so a rejected one still takes an entry. With a full
  // log nothing is logged or moved.
  state.moves[state.numMoves++] = move;
  if (move.to != GS_FOUNDATION || !(move.from == GS_STOCK || IsGolfHand(move.from))) {
    Assert("false", kSource, __LINE__);
    return;
  }
  if (move.from == GS_STOCK && !Holds(state.stock)) Assert("state.stock.Size() > 0", kSource, __LINE__);
  SinkTop(Pile(move.from), state.foundation);
}

bool GolfSearchState::IsLost() {
  // ApplyMove does nothing once the log is full, so the game has to end here or the search would
  // not get any further.
  if (state.numMoves >= SEARCH_MAX_MOVES) return true;
  for (int p = GS_HAND1; p <= kGolfLastHand; ++p)
    if (CanMoveToFoundation(Pile(p).Top())) return false;
  return !Holds(state.stock);
}

bool GolfSearchState::IsWon() { return DeckOnto(GS_FOUNDATION); }

// ---------------------------------------------------------------------------
// Pyramid

namespace {
constexpr int kPyramidRows = 7;
// Row r starts at position r(r + 1) / 2, so the loop steps on while the position reaches the next
// row's start. Position 4: 4 >= 1, 4 >= 3, but not 4 >= 6, which gives row 2.
int RowOf(int position) {
  int row = 0;
  while (row + 1 < kPyramidRows && position >= (row + 1) * (row + 2) / 2) ++row;
  return row;
}
// The pairing scan's places beyond the pyramid's.
constexpr int kWastePlace = PYRAMID_CARDS;
constexpr int kFlipPlace = PYRAMID_CARDS + 1;
// One number line covers all places a card can be taken from: with 28 pyramid cards, the waste is
// 28, the flip pile 29 and the reserves start at 30. Playable and HalfAt must divide it in the
// same way.
constexpr int kFirstReservePlace = PYRAMID_CARDS + 2;
}  // namespace

void PyramidSearchState::DealFromOptions() {
  Deal(Option(1), Option(2), Option(3));
}

// Without a reserve its cards are not dealt apart and end up in the stock, which takes whatever
// the pyramid leaves.
void PyramidSearchState::Deal(bool allToWin, bool noReserve, bool noWastePile) {
  state.allToWin = allToWin;
  state.noReserve = noReserve;
  state.noWastePile = noWastePile;
  for (SolStack* pile : {&state.stock, &state.pyramid, &state.foundation, &state.flip, &state.waste, &state.reserve})
    pile->Clear(true);
  DealShuffled([&](LogicalDeck& deck) {
    if (!noReserve)
      for (int j = 0; j < PYRAMID_RESERVES; ++j) state.reserve.cards[j] = deck.DealCard();
    for (int p = 0; p < PYRAMID_CARDS; ++p) state.pyramid.cards[p] = deck.DealCard();
    for (int slot = 0; !deck.IsEmpty(); ++slot) state.stock.cards[slot] = deck.DealCard();
  });
  ClearLog(state);
}

// The order is reserve, pyramid, then the stock from its top down. The count reaches 52 only while
// the stock is untouched.
void PyramidSearchState::RecordDeal() {
  int k = 0;
  for (int j = 0; j < Reserves(); ++j) state.deal[k++] = state.reserve.cards[j];
  for (int p = 0; p < PYRAMID_CARDS; ++p) state.deal[k++] = state.pyramid.cards[p];
  for (int slot = state.stock.Size() - 1; slot >= 0 && k < SEARCH_DEAL_SIZE; --slot) state.deal[k++] = state.stock.cards[slot];
  CheckCount(k, "k == 52");
}

// A card in row r is covered by positions + r + 1 and + r + 2. Position 4 in row 2 lies under 7
// and 8. The bottom row must return early, as those positions would lie beyond the pyramid.
// Whether the position itself holds a card is not tested.
bool PyramidSearchState::IsExposed(int position) const {
  const int row = RowOf(position);
  if (row == kPyramidRows - 1) return true;
  return state.pyramid.cards[position + row + 1] == EMPTY_CARD && state.pyramid.cards[position + row + 2] == EMPTY_CARD;
}

// The cards above lie at position - row - 1 and position - row: for position 7 in row 3 these are
// 3 and 4. A card at either end of its row has just one of them.
int PyramidSearchState::CountParents(int position) const {
  const int row = RowOf(position);
  if (row == 0) return 0;
  const int place = position - row * (row + 1) / 2;
  int numParents = 0;
  if (place > 0 && state.pyramid.cards[position - row - 1] != EMPTY_CARD) ++numParents;
  if (place < row && state.pyramid.cards[position - row] != EMPTY_CARD) ++numParents;
  // A parent becomes playable only once both cards over it are gone, so a card still lying below
  // the top row keeps all its parents. A count of 0 would mean a broken pyramid.
  if (numParents != 1 && numParents != 2) Assert("numParents == 1 || numParents == 2", kSource, __LINE__);
  return numParents;
}

// Removed cards leave holes, so all positions are looked at.
bool PyramidSearchState::PyramidHoldsCards() const {
  for (int p = 0; p < PYRAMID_CARDS; ++p)
    if (state.pyramid.cards[p] != EMPTY_CARD) return true;
  return false;
}

// Gives EMPTY_CARD for a covered card, an empty pile and a reserve place this game does not use,
// so callers can scan all places without special cases.
CardCode PyramidSearchState::Playable(int place) const {
  if (place < PYRAMID_CARDS) return IsExposed(place) ? state.pyramid.cards[place] : EMPTY_CARD;
  if (place == kWastePlace) return state.waste.Top();
  if (place == kFlipPlace) return state.flip.Top();
  const int j = place - kFirstReservePlace;
  return j < Reserves() ? state.reserve.cards[j] : EMPTY_CARD;
}

// The index counts only for the pyramid and the reserve, where a card is taken by position; the
// other piles give their top.
PyramidSearchMove PyramidSearchState::HalfAt(int place) const {
  if (place < PYRAMID_CARDS) return {PS_PYRAMID, PS_FOUNDATION, place};
  if (place == kWastePlace) return {PS_WASTE, PS_FOUNDATION, 0};
  if (place == kFlipPlace) return {PS_FLIP, PS_FOUNDATION, 0};
  return {PS_RESERVE, PS_FOUNDATION, place - kFirstReservePlace};
}

// The first card always comes from the pyramid, the second from any place. Since b starts at 0, a
// pyramid pair is met in both orders, so with twoParentsOnly it is enough that one of its cards
// has two parents. On failure both halves are left unchanged, which ChooseMove relies on.
bool PyramidSearchState::PairScan(bool twoParentsOnly, PyramidSearchMove& first, PyramidSearchMove& second) const {
  const int last = kFirstReservePlace + PYRAMID_RESERVES - 1;
  for (int a = 0; a < PYRAMID_CARDS; ++a) {
    const CardCode card = Playable(a);
    if (card == EMPTY_CARD || (twoParentsOnly && CountParents(a) != 2)) continue;
    for (int b = 0; b <= last; ++b)
      if (b != a && MakeThirteen(card, Playable(b))) {
        first = HalfAt(a);
        second = HalfAt(b);
        return true;
      }
  }
  return false;
}

// Tries pyramid kings and pairs first, then waste, flip, stock and finally the reserve by itself.
// If nothing fits, both halves stay reset.
void PyramidSearchState::ChooseMove(PyramidSearchMove& first, PyramidSearchMove& second) {
  first = second = PyramidSearchMove{};
  const bool stockLeft = Holds(state.stock);
  const PyramidSearchMove turn{PS_STOCK, PS_FLIP, 0};
  // An early turn of the stock is tossed for only while the waste is empty and in use, which
  // varies the start of a game.
  if (stockLeft && !Holds(state.waste) && !state.noWastePile && SolCoinFlip::Heads()) {
    first = turn;
    return;
  }
  if (PyramidHoldsCards()) {
    for (int p = 0; p < PYRAMID_CARDS; ++p)
      if (IsKingCard(Playable(p))) {
        first = HalfAt(p);
        return;
      }
    // On heads, pairs with an inner pyramid card are preferred, as removing one helps to uncover
    // two cards. The unrestricted scan follows if none is found.
    if (SolCoinFlip::Heads() && PairScan(true, first, second)) return;
    if (PairScan(false, first, second)) return;
  }
  const int n = Reserves();
  // Returns the reserve index, or -1 for none. `skip` keeps a reserve card from being its own
  // partner; -1 skips nothing.
  auto reservePartner = [&](CardCode card, int skip) {
    for (int j = 0; j < n; ++j)
      if (j != skip && MakeThirteen(card, state.reserve.cards[j])) return j;
    return -1;
  };
  const CardCode waste = state.waste.Top();
  const CardCode flip = state.flip.Top();
  if (waste != EMPTY_CARD) {
    first = HalfAt(kWastePlace);
    if (IsKingCard(waste)) return;
    if (MakeThirteen(waste, flip)) {
      second = HalfAt(kFlipPlace);
      return;
    }
    if (const int j = reservePartner(waste, -1); j >= 0) {
      second = HalfAt(kFirstReservePlace + j);
      return;
    }
    // `first` was set in advance, so it must be reset when no partner turns up; otherwise the
    // waste card would be played alone.
    first = PyramidSearchMove{};
  }
  if (flip != EMPTY_CARD) {
    first = HalfAt(kFlipPlace);
    if (IsKingCard(flip)) return;
    if (const int j = reservePartner(flip, -1); j >= 0) {
      second = HalfAt(kFirstReservePlace + j);
      return;
    }
    first = PyramidSearchMove{};
  }
  if (stockLeft) {
    first = turn;
    return;
  }
  // Reserve cards are paired with each other only when the stock is used up, which saves them as
  // partners for pyramid, waste and flip cards until then.
  for (int j = 0; j < n; ++j) {
    const CardCode card = state.reserve.cards[j];
    if (card == EMPTY_CARD) continue;
    first = HalfAt(kFirstReservePlace + j);
    if (IsKingCard(card)) return;
    if (const int k = reservePartner(card, j); k >= 0) {
      second = HalfAt(kFirstReservePlace + k);
      return;
    }
    first = PyramidSearchMove{};
  }
}

void PyramidSearchState::ApplyMove(const PyramidSearchMove& first, const PyramidSearchMove& second) {
  // If the halves cannot be logged, no card is moved.
  if (!LogHalves(state.moves, state.numMoves, first, second)) return;
  if (first.from == PS_STOCK) {
    if (first.to != PS_FLIP || second.from != 0 || !Holds(state.stock)) {
      Assert("false", kSource, __LINE__);
      return;
    }
    // The old flip card must go to the waste before the new one covers it. Without a waste pile it
    // stays, and the flip pile itself grows.
    if (Holds(state.flip) && !state.noWastePile) state.waste.Push(state.flip.Pop());
    state.flip.Push(state.stock.Pop());
    return;
  }
  auto carry = [this](const PyramidSearchMove& half, const char* text) {
    if (half.to != PS_FOUNDATION) Assert(text, kSource, __LINE__);
    switch (half.from) {
      case PS_PYRAMID:
      case PS_RESERVE: {
        SolStack& pile = half.from == PS_PYRAMID ? state.pyramid : state.reserve;
        // Taking the card by index keeps the others at their positions, on which the row
        // arithmetic of IsExposed depends.
        const CardCode card = pile.RemoveAt(half.index);
        if (card != EMPTY_CARD) state.foundation.Push(card);
        return card;
      }
      case PS_FLIP: return SinkTop(state.flip, state.foundation);
      case PS_WASTE: return SinkTop(state.waste, state.foundation);
      default: Assert("false", kSource, __LINE__); return EMPTY_CARD;
    }
  };
  const CardCode card1 = carry(first, "move1->to == PS_FOUNDATION");
  // Only a king may leave alone. The test needs the card's rank, so it comes after the card has
  // been carried.
  if (second.from != 0)
    carry(second, "move2->to == PS_FOUNDATION");
  else if (GetRank(card1) != KING)
    Assert("GetRank(card1) == KING || move1->from == PS_STOCK", kSource, __LINE__);
}

bool PyramidSearchState::IsLost() {
  if (state.numMoves >= PYRAMID_MAX_LOGGED) return true;
  // A stock card can still be turned, so the game goes on whatever the other piles show.
  if (Holds(state.stock)) return false;
  const int last = kFirstReservePlace + PYRAMID_RESERVES - 1;
  for (int place = 0; place <= last; ++place)
    if (IsKingCard(Playable(place))) return false;
  int i = 0;
  int j = 0;
  // Looks for a pair among all places, including two outside the pyramid, which ChooseMove can
  // also play.
  return !FindPair(ScanOrder{0, last}, ScanOrder{0, last}, [this](int place) { return Playable(place); },
                   MakeThirteen, i, j);
}

bool PyramidSearchState::IsWon() {
  // Normally an empty pyramid wins. With allToWin the flip, waste, stock and reserve must be empty
  // as well; all reserve places can be tested because Deal clears the unused ones.
  if (state.allToWin) {
    if (Holds(state.flip) || Holds(state.waste) || Holds(state.stock)) return false;
    for (int j = 0; j < PYRAMID_RESERVES; ++j)
      if (state.reserve.cards[j] != EMPTY_CARD) return false;
  }
  return !PyramidHoldsCards();
}

// ---------------------------------------------------------------------------
// Nestor

namespace {
constexpr int kNestorHands = 6;
constexpr int kNestorReserves = 10;
constexpr int kNestorLastHand = NS_HAND1 + kNestorHands - 1;
constexpr int kNestorLastReserve = NS_RESERVE1 + kNestorReserves - 1;
}  // namespace

void NestorSearchState::DealFromOptions() {
  Deal(Option(0));
}

// There is no stock, so the two layouts must use up the deck: 4 reserves + 6 x 8 = 52, or 10
// reserves + 6 x 7 = 52.
void NestorSearchState::Deal(bool fourReserves) {
  state.fourReserves = fourReserves;
  for (SolStack& hand : state.hands) hand.Clear(true);
  for (SolStack& reserve : state.reserves) reserve.Clear(true);
  state.foundation.Clear(true);
  const int reserves = fourReserves ? 4 : kNestorReserves;
  const int depth = fourReserves ? 8 : 7;
  DealShuffled([&](LogicalDeck& deck) {
    for (int r = 0; r < reserves; ++r) state.reserves[r].cards[0] = deck.DealCard();
    for (int h = 0; h < kNestorHands; ++h)
      for (int slot = 0; slot < depth; ++slot) state.hands[h].cards[slot] = deck.DealCard();
  });
  ClearLog(state);
}

// Hands are recorded row by row and the reserves last, although Deal fills the reserves first.
void NestorSearchState::RecordDeal() {
  const int reserves = state.fourReserves ? 4 : kNestorReserves;
  const int depth = state.fourReserves ? 8 : 7;
  int n = 0;
  for (int row = 0; row < depth; ++row)
    for (int h = 0; h < kNestorHands; ++h) state.deal[n++] = state.hands[h].cards[row];
  for (int r = 0; r < reserves && n < SEARCH_DEAL_SIZE; ++r) state.deal[n++] = state.reserves[r].cards[0];
  CheckCount(n, "n == 52");
}

// Tells whether taking the top card uncovers one whose rank matches the top of another hand or
// reserve. A hand with a single card uncovers nothing. The hand must not be empty, which
// ChooseMove ensures with Holds.
bool NestorSearchState::FreesPair(int hand) const {
  const SolStack& pile = Pile(hand);
  int slot = -1;
  pile.Top(&slot);
  if (slot < 0) {
    Assert("false", kSource, __LINE__);
    return false;
  }
  if (slot == 0) return false;
  const int under = GetRank(pile.cards[slot - 1]);
  for (int p = NS_HAND1; p <= kNestorLastReserve; ++p) {
    const CardCode top = TopOf(p);
    if (p != hand && top != EMPTY_CARD && GetRank(top) == under) return true;
  }
  return false;
}

namespace {
// The empty tests are needed because two empty piles would otherwise count as a pair.
bool SameRank(CardCode a, CardCode b) { return a != EMPTY_CARD && b != EMPTY_CARD && GetRank(a) == GetRank(b); }
}  // namespace

// Pairs within the hands come first, then hand with reserve, then two reserves, so reserve cards
// are kept while hand cards can go. Both moves stay reset if no pair exists.
void NestorSearchState::ChooseMove(SolSearchMove& first, SolSearchMove& second) {
  first = second = SolSearchMove{};
  auto top = [this](int pile) { return TopOf(pile); };
  int i = 0;
  int j = 0;
  bool found = FindPair({NS_HAND1, kNestorLastHand}, {NS_HAND1, kNestorLastHand}, top, SameRank, i, j);
  if (!found && SolCoinFlip::Heads()) {
    // Hides the hands whose top card frees no pair, by showing them as empty; reserves pass
    // unfiltered. This search runs from the last piles down and only on heads; if it fails, the
    // plain hand and reserve search follows.
    auto freeing = [this](int pile) {
      if (pile > kNestorLastHand) return TopOf(pile);
      return Holds(Pile(pile)) && FreesPair(pile) ? TopOf(pile) : EMPTY_CARD;
    };
    found = FindPair({kNestorLastHand, NS_HAND1}, {kNestorLastReserve, NS_RESERVE1}, freeing, SameRank, i, j);
  }
  if (!found) found = FindPair({NS_HAND1, kNestorLastHand}, {NS_RESERVE1, kNestorLastReserve}, top, SameRank, i, j);
  if (!found)
    found = FindPair({NS_RESERVE1, kNestorLastReserve}, {NS_RESERVE1, kNestorLastReserve}, top, SameRank, i, j);
  if (!found) return;
  Choose(first, i, NS_FOUNDATION);
  Choose(second, j, NS_FOUNDATION);
}

void NestorSearchState::ApplyMove(const SolSearchMove& first, const SolSearchMove& second) {
  if (LogHalves(state.moves, state.numMoves, first, second))
    SinkPair(*this, first, second, NS_HAND1, kNestorLastReserve, NS_FOUNDATION);
}

bool NestorSearchState::IsLost() {
  int i = 0;
  int j = 0;
  // With no stock to turn, a position without a pair is final.
  return !FindPair({NS_HAND1, kNestorLastReserve}, {NS_HAND1, kNestorLastReserve},
                   [this](int pile) { return TopOf(pile); }, SameRank, i, j);
}

bool NestorSearchState::IsWon() { return DeckOnto(NS_FOUNDATION); }

// ---------------------------------------------------------------------------
// Baroness

namespace {
constexpr int kBaronHands = 7;
constexpr int kBaronColumns = 5;
constexpr int kBaronLastHand = BARONS_HAND1 + kBaronHands - 1;
constexpr int kBaronStockCards = 47;
}  // namespace

void BaronSearchState::DealFromOptions() {
  Deal();
}

// Five column cards and 47 stock cards make 52. The last two hands start empty and are filled only
// at the end of the stock.
void BaronSearchState::Deal() {
  state.stock.Clear(true);
  for (SolStack& hand : state.hands) hand.Clear(true);
  state.foundation.Clear(true);
  DealShuffled([&](LogicalDeck& deck) {
    for (int h = 0; h < kBaronColumns; ++h) state.hands[h].cards[0] = deck.DealCard();
    for (int slot = 0; slot < kBaronStockCards; ++slot) state.stock.cards[slot] = deck.DealCard();
  });
  ClearLog(state);
}

// Only the five columns are read, as the two side hands hold nothing at the start; the stock
// follows from its top down.
void BaronSearchState::RecordDeal() {
  int n = 0;
  for (int h = 0; h < kBaronColumns; ++h) state.deal[n++] = state.hands[h].cards[0];
  for (int slot = state.stock.Size() - 1; slot >= 0 && n < SEARCH_DEAL_SIZE; --slot) state.deal[n++] = state.stock.cards[slot];
  CheckCount(n, "n == 52");
}

void BaronSearchState::ChooseMove(SolSearchMove& first, SolSearchMove& second) {
  first = second = SolSearchMove{};
  // A king leaves alone, so it is taken before any pair is searched for.
  for (int p = BARONS_HAND1; p <= kBaronLastHand; ++p)
    if (IsKingCard(TopOf(p))) return Choose(first, p, BARONS_FOUNDATION);
  auto top = [this](int pile) { return TopOf(pile); };
  int i = 0;
  int j = 0;
  // Both searches cover the same piles, and the coin only decides from which end. This matters
  // when several pairs are open.
  bool found = SolCoinFlip::Heads() &&
               FindPair({kBaronLastHand, BARONS_HAND1}, {kBaronLastHand, BARONS_HAND1}, top, MakeThirteen, i, j);
  if (!found) found = FindPair({BARONS_HAND1, kBaronLastHand}, {BARONS_HAND1, kBaronLastHand}, top, MakeThirteen, i, j);
  if (found) {
    Choose(first, i, BARONS_FOUNDATION);
    Choose(second, j, BARONS_FOUNDATION);
    return;
  }
  // BARONS_HAND1 stands for the whole turn here: ApplyMove deals a card to each column.
  if (Holds(state.stock)) Choose(first, BARONS_STOCK, BARONS_HAND1);
}

void BaronSearchState::ApplyMove(const SolSearchMove& first, const SolSearchMove& second) {
  if (!LogHalves(state.moves, state.numMoves, first, second)) return;
  if (first.from == BARONS_STOCK) {
    if (first.to != BARONS_HAND1) {
      Assert("false", kSource, __LINE__);
      return;
    }
    // Nine turns of five use 45 of the 47 cards. The ninth leaves two, so the test below then
    // empties the stock within the same move.
    for (int h = 0; h < kBaronColumns && Holds(state.stock); ++h) state.hands[h].Push(state.stock.Pop());
    // The stock's last two cards go straight to the side piles.
    if (state.stock.Size() == 2) {
      state.hands[5].Push(state.stock.Pop());
      state.hands[6].Push(state.stock.Pop());
    }
    return;
  }
  SinkPair(*this, first, second, BARONS_HAND1, kBaronLastHand, BARONS_FOUNDATION);
}

// The game goes on while there is a king, a pair or a stock card, the same three moves that
// ChooseMove offers.
bool BaronSearchState::IsLost() {
  for (int p = BARONS_HAND1; p <= kBaronLastHand; ++p)
    if (IsKingCard(TopOf(p))) return false;
  int i = 0;
  int j = 0;
  if (FindPair({BARONS_HAND1, kBaronLastHand}, {BARONS_HAND1, kBaronLastHand},
               [this](int pile) { return TopOf(pile); }, MakeThirteen, i, j))
    return false;
  return !Holds(state.stock);
}

bool BaronSearchState::IsWon() { return DeckOnto(BARONS_FOUNDATION); }

// ---------------------------------------------------------------------------
// Clock

namespace {
constexpr int kClockHands = 12;
constexpr int kClockLastHand = CLK_HAND1 + kClockHands - 1;
bool IsClockHand(int pile) { return pile >= CLK_HAND1 && pile <= kClockLastHand; }
}  // namespace

// An ace belongs to pile 3 and a queen to pile 14, so the sum must stay in step with the hand
// numbers from CLK_HAND1 on. Kings have no place on the clock.
int ClockSearchState::HomeOf(CardCode card) { return GetRank(card) == KING ? CLK_WASTE : GetRank(card) + 2; }

void ClockSearchState::DealFromOptions() {
  Deal();
}

void ClockSearchState::Deal() {
  state.waste.Clear(true);
  // Hands are cleared with false, the other piles with true: ChooseMove plays any hand card whose
  // faceUp flag is set, and only TurnUpTop should set it.
  for (SolStack& hand : state.hands) hand.Clear(false);
  state.flip.Clear(true);
  state.stock.Clear(true);
  DealShuffled([&](LogicalDeck& deck) {
    // Twelve hands of four take 48 cards and leave 4 for the stock.
    for (int round = 0; round < 4; ++round)
      for (int h = 0; h < kClockHands; ++h) state.hands[h].cards[round] = deck.DealCard();
    for (int slot = 0; slot < 4; ++slot) state.stock.cards[slot] = deck.DealCard();
  });
  ClearLog(state);
}

void ClockSearchState::RecordDeal() {
  int n = 0;
  for (int round = 0; round < 4; ++round)
    for (int h = 0; h < kClockHands; ++h) state.deal[n++] = state.hands[h].cards[round];
  for (int slot = state.stock.Size() - 1; slot >= 0 && n < SEARCH_DEAL_SIZE; --slot) state.deal[n++] = state.stock.cards[slot];
  CheckCount(n, "n == 52");
}

// An empty hand and a pile that is not a hand both count as not face up.
bool ClockSearchState::IsTopFaceUp(int pile) const {
  if (!IsClockHand(pile)) return false;
  const SolStack& hand = Pile(pile);
  int slot = -1;
  hand.Top(&slot);
  return slot >= 0 && hand.faceUp[slot];
}

// If the hand is empty nothing turns up, and ChooseMove falls back to the flip pile or the stock.
void ClockSearchState::TurnUpTop(int pile) {
  if (!IsClockHand(pile)) return;
  SolStack& hand = Pile(pile);
  int slot = -1;
  hand.Top(&slot);
  if (slot >= 0) hand.faceUp[slot] = 1;
}

// No coin is tossed, as the deal alone decides the game. A face-up hand card goes first, then the
// flip card, and a new stock card is turned only when neither is there.
void ClockSearchState::ChooseMove(SolSearchMove& move) {
  move = SolSearchMove{};
  for (int p = kClockLastHand; p >= CLK_HAND1; --p)
    if (IsTopFaceUp(p)) return Choose(move, p, HomeOf(Pile(p).Top()));
  if (Holds(state.flip)) return Choose(move, CLK_FLIP, HomeOf(state.flip.Top()));
  if (Holds(state.stock)) Choose(move, CLK_STOCK, CLK_FLIP);
}

void ClockSearchState::ApplyMove(const SolSearchMove& move) {
  if (state.numMoves >= SEARCH_MAX_MOVES) return;
  state.moves[state.numMoves++] = move;
  if (move.from == CLK_STOCK) {
    if (move.to != CLK_FLIP || !Holds(state.stock)) {
      Assert("false", kSource, __LINE__);
      return;
    }
    state.flip.Push(state.stock.Pop());
    return;
  }
  // The source must hold a card, since its rank and home are what the move is about.
  if (!(move.from == CLK_FLIP || IsClockHand(move.from)) || !(move.to == CLK_WASTE || IsClockHand(move.to)) ||
      !Holds(Pile(move.from))) {
    Assert("false", kSource, __LINE__);
    return;
  }
  // The card must be popped before the next one is turned: a card whose home is the hand it came
  // from would otherwise be turned up itself again.
  const CardCode card = Pile(move.from).Pop();
  if (move.to == CLK_WASTE) {
    state.waste.Push(card);
    return;
  }
  // The card lies at its clock place, out of play, and turns up the next.
  TurnUpTop(move.to);
}

bool ClockSearchState::IsLost() {
  if (state.numMoves >= SEARCH_MAX_MOVES) return true;
  // A stock or flip card can restart play. Without them, and with no hand card face up, the
  // face-down cards cannot be reached.
  if (Holds(state.stock) || Holds(state.flip)) return false;
  for (int p = CLK_HAND1; p <= kClockLastHand; ++p)
    if (IsTopFaceUp(p)) return false;
  return true;
}

// Cards placed on the clock are not stored anywhere, so a win is read from the empty piles and not
// from a full foundation. Only the four kings remain, in the waste.
bool ClockSearchState::IsWon() {
  if (Holds(state.stock) || Holds(state.flip)) return false;
  for (const SolStack& hand : state.hands)
    if (Holds(hand)) return false;
  if (state.waste.Size() != 4) Assert("state.waste.Size() == 4", kSource, __LINE__);
  return true;
}

}  // namespace sol
