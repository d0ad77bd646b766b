/*
 * Plays one attempt at an open solitaire: it lays out a shuffled deck, picks moves by a fixed
 * order of preference, carries them out and tells when the attempt is won or lost. A rule table
 * picked by game number steers stacking, empty columns, the deal and the optional kinds of move.
 * ChooseMove and IsLost put the same tests to the current layout. A move holds just two pile
 * numbers, so ApplyMove works out again which cards go and needs the layout the move was chosen
 * on. Piles are numbered from 1 across cells, columns and foundations, which leaves 0 to mean
 * none.
 */
#include "Card/solitaire/sollookahead.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "kivlib/platform/services.h"

namespace sol {

namespace {

constexpr const char* kSource = "solsearch";
constexpr int kMaxDepth = 4;
// Larger than any depth Uncovers reports (1 to 4), so it stands for "no dig found" and loses every
// comparison with a real depth.
constexpr int kNoDepth = 10;
constexpr int kSuitCards = 13;

// Turns from ace to king: a base of 7 gives 6, a base of ace gives king.
int RankBelow(int rank) { return rank == ACELOW ? KING : rank - 1; }

}  // namespace

// ---------------------------------------------------------------------------
void LookaheadSearchState::DealFromOptions() {
  const bool option0 = Option(0);
  const bool option1 = Option(1);
  Deal(option0, option1);
}

void LookaheadSearchState::Deal(bool option0, bool option1) {
  // The options go into the record before the cards are dealt, because DealtReserves and DealBeak
  // read option 1 from there and EmptyRule later reads option 0.
  state.option0 = option0;
  state.option1 = option1;
  // Holds for the games that start at the ace; DealBeak replaces it with the rank of the first
  // card.
  state.baseRank = ACELOW;
  for (SolStack& pile : state.reserves) pile.Clear(true);
  for (SolStack& pile : state.hands) pile.Clear(true);
  for (SolStack& pile : state.foundations) pile.Clear(true);

  LogicalDeck deck;
  deck.Build(DECK_ACES_LOW);
  deck.Shuffle(true);
  DealCards(deck);
  // The layouts use up the whole deck; a card left over means the rule table's counts do not add
  // up.
  if (!deck.IsEmpty()) Assert("deck->IsEmpty()", kSource, __LINE__);

  std::fill(std::begin(state.moves), std::end(state.moves), SolSearchMove{});
  state.numMoves = 0;
}

// The hands row by row (card 0 of each, then card 1 ...), then the bottom
// card of each dealt cell or, in Penguin, of the first three foundations.
void LookaheadSearchState::RecordDeal() {
  int n = 0;
  // Columns may differ in length, so an empty place is passed over, and the first row without any
  // card ends the loop.
  for (int row = 0; row < SolStack::SLOTS; ++row) {
    bool any = false;
    for (int h = 0; h < rules.hands; ++h)
      if (const CardCode card = state.hands[h].cards[row]; card != EMPTY_CARD && n < SEARCH_DEAL_SIZE) {
        state.deal[n++] = card;
        any = true;
      }
    if (!any) break;
  }
  // Penguin's three started foundations and 7 x 7 column cards make 52; Sea Haven Towers has 5 x
  // 10 column cards and two cell cards.
  const SolStack* piles = rules.beakDeal ? state.foundations : state.reserves;
  const int count = rules.beakDeal ? LOOKAHEAD_FOUNDATIONS - 1 : DealtReserves();
  for (int i = 0; i < count; ++i)
    if (n < SEARCH_DEAL_SIZE) state.deal[n++] = piles[i].cards[0];
  if (n != SEARCH_DEAL_SIZE) Assert("n == 52", kSource, __LINE__);
}

// ---------------------------------------------------------------------------
bool LookaheadSearchState::CanStackOn(CardCode card, CardCode onto) const {
  if (card == EMPTY_CARD) return false;
  // An empty target counts as an empty column here; foundations have their own test in
  // CanMoveToFoundation.
  if (onto == EMPTY_CARD) {
    switch (EmptyRule()) {
      case EMPTY_COLUMN_KING: return GetRank(card) == KING;
      case EMPTY_COLUMN_BELOW_BASE: return GetRank(card) == RankBelow(state.baseRank);
      default: return true;
    }
  }
  if (rules.stacking == STACK_ALTERNATE_COLOUR)
    return GetRank(onto) == GetRank(card) + 1 && IsBlack(onto) != IsBlack(card);
  if (GetSuit(onto) != GetSuit(card)) return false;
  if (GetRank(onto) == GetRank(card) + 1) return true;
  // The extra case of the turning order: a king has no higher rank to lie on, so it goes on the
  // ace of its suit.
  return rules.stacking == STACK_SAME_SUIT_WRAP && GetRank(card) == KING && GetRank(onto) == ACELOW;
}

bool LookaheadSearchState::CanMoveToHand(CardCode card, int pile) const {
  const SolStack& hand = Pile(pile);
  // Checks room for one card only; MovableCard does its own count for a whole run.
  return hand.Size() < rules.capacity && CanStackOn(card, hand.Top());
}

bool LookaheadSearchState::CanMoveToFoundation(CardCode card, int pile) const {
  if (card == EMPTY_CARD) return false;
  const CardCode top = Pile(pile).Top();
  // An empty foundation takes any suit, as long as the rank is the base rank; that first card then
  // fixes the suit.
  if (top == EMPTY_CARD) return GetRank(card) == state.baseRank;
  if (GetSuit(top) != GetSuit(card)) return false;
  // With a base of 9 a foundation runs 9 to king, then ace to 8, so the step from king to ace must
  // be allowed.
  return GetRank(card) == GetRank(top) + 1 || (rules.runs && GetRank(card) == ACELOW && GetRank(top) == KING);
}

// Tests suit and descending order with the turn from ace to king, whatever the stacking rule; it
// is used for finding runs.
bool LookaheadSearchState::Follows(CardCode below, CardCode above) const {
  return GetSuit(below) == GetSuit(above) &&
         (GetRank(below) == GetRank(above) + 1 || (GetRank(below) == ACELOW && GetRank(above) == KING));
}

// Walks down from the top while the card beneath leads to the one above. With 9, 8, 7 of one suit
// in slots 3 to 5 and an unrelated card in slot 2, the result is 3.
int LookaheadSearchState::RunBase(const SolStack& hand, int top) const {
  int slot = top;
  while (slot > 0 && Follows(hand.cards[slot - 1], hand.cards[slot])) --slot;
  return slot;
}

CardCode LookaheadSearchState::MovableCard(int from, int to) const {
  const SolStack& source = Pile(from);
  const SolStack& target = Pile(to);
  const int size = source.Size();
  if (size == 0) return EMPTY_CARD;
  const int top = size - 1;
  const CardCode onto = target.Top();
  auto fits = [&](int slot) {
    // The lifted cards number size - slot: with a capacity of 18, a target of 16 cards has room
    // for a run of two but not of three.
    return target.Size() + size - slot <= rules.capacity && CanStackOn(source.cards[slot], onto);
  };
  // Penguin: down the same-suit cards under the top, the shallowest one in
  // sequence that fits the target would go with everything above it. The
  // table lifts a run only whole, though (in sequence up to the top and not
  // resting on a card it follows), so of those only the run's first card
  // can go; a card out of sequence ends every run below it.
  if (rules.runs)
    if (const int base = RunBase(source, top); base < top && fits(base)) return source.cards[base];
  // Reached when there is no run or the run does not fit; the top card is then tried alone.
  return fits(top) ? source.cards[top] : EMPTY_CARD;
}

int LookaheadSearchState::CountEmptyReserves() const {
  int n = 0;
  for (int r = 0; r < rules.reserves; ++r)
    if (state.reserves[r].cards[0] == EMPTY_CARD) ++n;
  return n;
}

bool LookaheadSearchState::FitsOtherHand(CardCode card, int exceptHand) const {
  for (int h = FirstHand(); h <= LastHand(); ++h)
    if (h != exceptHand && CanMoveToHand(card, h)) return true;
  return false;
}

// Tests each card alone against the layout as it stands, so two cards may count on the same
// column. EMPTY_CARD fills unused arguments and is not counted.
int LookaheadSearchState::CountFitting(int hand, CardCode b, CardCode c, CardCode d) const {
  int n = 0;
  for (CardCode card : {b, c, d})
    if (card != EMPTY_CARD && FitsOtherHand(card, hand)) ++n;
  return n;
}

bool LookaheadSearchState::FoundationTakes(CardCode card) const { return FoundationFor(card) != 0; }

// Returns a pile number, so 0 can serve as false. Where several empty foundations would take the
// card, the lowest number wins.
int LookaheadSearchState::FoundationFor(CardCode card) const {
  if (card == EMPTY_CARD) return 0;
  for (int f = FirstFoundation(); f <= LastFoundation(); ++f)
    if (CanMoveToFoundation(card, f)) return f;
  return 0;
}

// Looks at up to four cards under slot k for one a foundation takes now. The cards above it must
// first find places, in free cells or on other columns. On failure *depth is left untouched, and
// depth may be null.
bool LookaheadSearchState::Uncovers(int from, int k, int filled, int* depth) const {
  const SolStack& hand = Pile(from);
  auto useful = [depth](int d) {
    if (depth) *depth = d;
    return true;
  };
  // Near the bottom of a column these slots fall below 0, so GetCard must accept that; the checks
  // on k below return before such a result is used.
  const CardCode c1 = hand.GetCard(k - 1);
  const CardCode c2 = hand.GetCard(k - 2);
  const CardCode c3 = hand.GetCard(k - 3);
  const CardCode c4 = hand.GetCard(k - 4);
  // The cells left once the move itself has filled one.
  const int free = CountEmptyReserves() - filled;
  if (k < 1) return false;
  if (FoundationTakes(c1)) return useful(1);
  if (k < 2) return false;
  if (!(free > 0 || FitsOtherHand(c1, from))) return false;
  if (FoundationTakes(c2)) return useful(2);
  if (k < 3) return false;
  // Two cards lie above c3, so two places are needed. With one free cell, and c1 but not c2
  // fitting another column, the sum is 2 and c3 is still reachable.
  if (free + CountFitting(from, c1, c2, EMPTY_CARD) <= 1) return false;
  if (FoundationTakes(c3)) return useful(3);
  if (k < kMaxDepth) return false;
  // The same count for c4: three cards lie above it, so at least three places are needed.
  if (free + CountFitting(from, c1, c2, c3) <= 2) return false;
  if (FoundationTakes(c4)) return useful(4);
  return false;
}

bool LookaheadSearchState::FreesFoundationCard(int from, int to, int* depth) const {
  const CardCode card = MovableCard(from, to);
  const int k = card == EMPTY_CARD ? -1 : Pile(from).Find(card);
  // Callers must first make sure that MovableCard finds a card for this pair of columns.
  if (k < 0) {
    Assert("false", kSource, __LINE__);
    return false;
  }
  return Uncovers(from, k, 0, depth);
}

bool LookaheadSearchState::FreesFoundationCardViaReserve(int from, int reserve, int* depth) const {
  if (Pile(reserve).cards[0] != EMPTY_CARD) return false;
  const int k = Pile(from).Size() - 1;
  if (k < 0) {
    Assert("state.hands[f].Size()", kSource, __LINE__);
    return false;
  }
  // The lifted card itself takes a cell, so one fewer is left for digging.
  return Uncovers(from, k, 1, depth);
}

int LookaheadSearchState::FirstEmptyReserve() const {
  for (int r = 1; r <= rules.reserves; ++r)
    if (state.reserves[r - 1].cards[0] == EMPTY_CARD) return r;
  return 0;
}

// The lookahead of a column move looks only at the source: what lies under
// the lifted card. A source lifts one of at most two cards (the top, or
// Penguin's run), so each is looked at once per choice.
int LookaheadSearchState::DigMemo::Depth(const LookaheadSearchState& model, int from, CardCode card) {
  // The depth does not depend on the target column, so one answer serves every target. A memo
  // holds for one source and an unchanged layout; both callers make a new one per source.
  for (int i = 0; i < count; ++i)
    if (cards[i] == card) return depths[i];
  int depth = 0;
  if (!model.Uncovers(from, model.Pile(from).Find(card), 0, &depth)) depth = 0;
  if (count < 2) {
    cards[count] = card;
    depths[count++] = depth;
  }
  return depth;
}

// ---------------------------------------------------------------------------
void LookaheadSearchState::ChooseMove(SolSearchMove& move) {
  // Cleared first, so the caller gets an empty move if nothing below applies.
  move = SolSearchMove{};
  auto choose = [&move](int from, int to) {
    move.from = from;
    move.to = to;
  };
  // 1. A column's top card to a foundation.
  const bool upward = rules.flipFoundationOrder && SolCoinFlip::Heads();
  for (int i = 0; i < rules.hands; ++i) {
    // Without the coin flip, columns are tried from the last to the first.
    const int h = upward ? FirstHand() + i : LastHand() - i;
    if (const int f = FoundationFor(Pile(h).Top())) return choose(h, f);
  }
  // 2. A cell's card to a foundation.
  for (int r = 1; r <= rules.reserves; ++r)
    if (const int f = FoundationFor(Pile(r).Top())) return choose(r, f);
  // 3. The shallowest dig; a column move before a cell move at one depth.
  int handDepth = kNoDepth;
  SolSearchMove handMove;
  int reserveDepth = kNoDepth;
  SolSearchMove reserveMove;
  for (int from = LastHand(); from >= FirstHand(); --from) {
    DigMemo memo;
    for (int to = FirstHand(); to <= LastHand(); ++to) {
      const CardCode card = to != from ? MovableCard(from, to) : EMPTY_CARD;
      if (card == EMPTY_CARD) continue;
      // Depth 0 means the move uncovers nothing. The strict comparison keeps the first move found
      // at a depth, so ties go to the highest source column and, within it, the lowest target.
      if (const int depth = memo.Depth(*this, from, card); depth && depth < handDepth) {
        handDepth = depth;
        handMove = {from, to};
      }
    }
  }
  // Every empty cell is as good a place as another: the first one takes
  // the card.
  if (const int cell = FirstEmptyReserve())
    for (int from = LastHand(); from >= FirstHand(); --from) {
      if (Pile(from).cards[0] == EMPTY_CARD) continue;
      int depth = 0;
      if (Uncovers(from, Pile(from).Size() - 1, 1, &depth) && depth < reserveDepth) {
        reserveDepth = depth;
        reserveMove = {from, cell};
      }
    }
  // Equal depths favour the column move, which keeps the cell free: 2 against 2 moves to a column,
  // 2 against 1 fills the cell.
  if (handDepth < kNoDepth && handDepth <= reserveDepth) return choose(handMove.from, handMove.to);
  if (reserveDepth < kNoDepth) return choose(reserveMove.from, reserveMove.to);
  // 4. A cell's card back to the first column that takes it.
  for (int r = 1; r <= rules.reserves; ++r) {
    const CardCode card = Pile(r).Top();
    if (card == EMPTY_CARD) continue;
    for (int h = FirstHand(); h <= LastHand(); ++h)
      if (CanMoveToHand(card, h)) return choose(r, h);
  }
  // 5. Any column move of a column of more than one card.
  if (rules.plainColumnMoves)
    for (int from = LastHand(); from >= FirstHand(); --from) {
      // Flipped for each column reached, even one then skipped as too short; moving this line
      // below the size check would change the sequence of flips.
      const bool up = SolCoinFlip::Heads();
      if (Pile(from).Size() < 2) continue;
      for (int i = 0; i < rules.hands; ++i) {
        const int to = up ? FirstHand() + i : LastHand() - i;
        if (to != from && MovableCard(from, to) != EMPTY_CARD) return choose(from, to);
      }
    }
  // IsLost covers the same kinds of move, so a state it does not call lost has a choice above.
  Assert("false", kSource, __LINE__);
}

void LookaheadSearchState::ApplyMove(const SolSearchMove& move) {
  if (state.numMoves >= SEARCH_MAX_MOVES) return;
  state.moves[state.numMoves++] = move;
  const int from = move.from;
  const int to = move.to;
  if (!IsReserve(from) && !IsHand(from)) {
    Assert("false", kSource, __LINE__);
    return;
  }
  if (IsHand(from) && IsHand(to)) {
    // The move does not say how many cards go, so MovableCard is asked again; on an unchanged
    // layout it gives the same card as when the move was chosen.
    Pile(from).MoveRunOnto(Pile(to), from == to ? EMPTY_CARD : MovableCard(from, to));
    return;
  }
  const CardCode card = Pile(from).Top();
  // One card can go from a cell or column to a foundation or column, but into a cell only from a
  // column, and only if that cell is empty.
  const bool legal = (IsFoundation(to) && CanMoveToFoundation(card, to)) || (IsHand(to) && CanMoveToHand(card, to)) ||
                     (IsHand(from) && IsReserve(to) && Pile(to).cards[0] == EMPTY_CARD);
  if (card == EMPTY_CARD || !legal) {
    Assert("false", kSource, __LINE__);
    return;
  }
  Pile(to).Push(Pile(from).Pop());
}

bool LookaheadSearchState::IsLost() {
  // The limits also end attempts that would go round in circles, such as a card moving between a
  // cell and a column.
  if (state.numMoves >= SEARCH_MAX_MOVES || state.numMoves >= SEARCH_MOVES_PER_DEAL) return true;
  for (int r = 1; r <= rules.reserves; ++r) {
    const CardCode card = Pile(r).Top();
    if (card == EMPTY_CARD) continue;
    if (FoundationTakes(card)) return false;
    for (int h = FirstHand(); h <= LastHand(); ++h)
      if (CanMoveToHand(card, h)) return false;
  }
  for (int h = FirstHand(); h <= LastHand(); ++h)
    if (FoundationTakes(Pile(h).Top())) return false;
  if (FirstEmptyReserve())
    for (int h = FirstHand(); h <= LastHand(); ++h)
      if (Pile(h).cards[0] != EMPTY_CARD && Uncovers(h, Pile(h).Size() - 1, 1, nullptr)) return false;
  for (int from = FirstHand(); from <= LastHand(); ++from) {
    DigMemo memo;
    for (int to = FirstHand(); to <= LastHand(); ++to) {
      const CardCode card = to != from ? MovableCard(from, to) : EMPTY_CARD;
      if (card == EMPTY_CARD) continue;
      // Must match ChooseMove: where plain column moves are allowed, any move from a column of two
      // or more cards keeps the attempt alive; elsewhere it has to uncover a foundation card.
      if (rules.plainColumnMoves ? Pile(from).Size() > 1 : memo.Depth(*this, from, card) != 0) return false;
    }
  }
  return true;
}

bool LookaheadSearchState::IsWon() {
  // Four foundations of 13 hold the whole deck, so the checks after this loop only confirm that no
  // card exists twice.
  for (const SolStack& foundation : state.foundations)
    if (foundation.Size() < kSuitCards) return false;
  for (int i = 0; i < rules.hands; ++i)
    if (state.hands[i].Size() != 0) Assert("state.hands[i].Size() == 0", kSource, __LINE__);
  for (int i = 0; i < rules.reserves; ++i)
    if (state.reserves[i].Size() != 0) Assert("state.reserves[i].Size() == 0", kSource, __LINE__);
  return true;
}

// ---------------------------------------------------------------------------
const LookaheadRules& LookaheadRulesOf(int game) {
  // Fields not named in a table keep the defaults of LookaheadRules, such as a capacity of 18. The
  // tables are static, so the returned reference stays valid.
  static const LookaheadRules freeCell{.reserves = 4, .hands = 8, .flipFoundationOrder = true};
  static const LookaheadRules penguin{.reserves = 7,
                                      .hands = 7,
                                      .stacking = STACK_SAME_SUIT_WRAP,
                                      .emptyWithOption0 = EMPTY_COLUMN_BELOW_BASE,
                                      .runs = true,
                                      .plainColumnMoves = true,
                                      .beakDeal = true};
  static const LookaheadRules eightOff{.reserves = 8,
                                       .hands = 8,
                                       .capacity = 11,
                                       .stacking = STACK_SAME_SUIT,
                                       .emptyWithOption0 = EMPTY_COLUMN_KING,
                                       .dealtReserves = {0, 4}};
  // Both options have no effect here: the paired entries are equal, so kings only and two dealt
  // cells hold either way.
  static const LookaheadRules seahaven{.reserves = 4,
                                       .hands = 10,
                                       .stacking = STACK_SAME_SUIT,
                                       .empty = EMPTY_COLUMN_KING,
                                       .emptyWithOption0 = EMPTY_COLUMN_KING,
                                       .dealtReserves = {2, 2}};
  switch (game) {
    case 12: return eightOff;
    case 24: return penguin;
    case 28: return seahaven;
    default: break;
  }
  // Game 17 gets here by design; any other number is reported and then played by the FreeCell
  // table.
  if (game != 17) Assert("false", kSource, __LINE__);
  return freeCell;
}

void LookaheadSearchState::DealCards(LogicalDeck& deck) {
  if (rules.beakDeal) return DealBeak(deck);
  // The columns, one after the other, bottom card first; then the cells.
  const int reserves = DealtReserves();
  const int columnCards = SEARCH_DEAL_SIZE - reserves;
  for (int h = 0; h < rules.hands; ++h) {
    // The remainder goes to the first columns: 52 cards in 8 columns give four of 7 and four of 6,
    // while 48 give 6 each.
    const int size = columnCards / rules.hands + (h < columnCards % rules.hands ? 1 : 0);
    for (int i = 0; i < size; ++i) state.hands[h].Push(deck.DealCard());
  }
  for (int r = 0; r < reserves; ++r) state.reserves[r].Push(deck.DealCard());
}

// Lays out 1 + 2 + 49 cards: the first card sets the base rank, the next two of that rank join it
// on the foundations, and the rest fill seven columns of seven.
void LookaheadSearchState::DealBeak(LogicalDeck& deck) {
  const CardCode first = deck.DealCard();
  state.foundations[0].Push(first);
  state.baseRank = GetRank(first);
  const bool fourthFirst = state.option1 != 0;
  int beakDealt = 1;
  for (int h = 0; h < 7; ++h)
    for (int slot = 0; slot < 7; ++slot) {
      CardCode card = deck.DealCard();
      // The next two of the beak's rank start the next foundations.
      while (card != EMPTY_CARD && GetRank(card) == state.baseRank && beakDealt < 3) {
        // Replaces the drawn card until one belongs in the column, so no slot stays empty when two
        // of the rank come in a row.
        state.foundations[beakDealt++].Push(card);
        card = deck.DealCard();
      }
      // In slot 0 of the first column the card already lies where it should, so no swap is needed.
      // Later on that slot is filled, and its card moves to the current slot.
      if (card != EMPTY_CARD && GetRank(card) == state.baseRank && fourthFirst && (h != 0 || slot != 0)) {
        // The fourth lies under the first column: the card there takes its
        // place.
        std::swap(card, state.hands[0].cards[0]);
      }
      // The slot is written directly, not through Push, so the face-up mark has to be set by hand
      // as well.
      state.hands[h].cards[slot] = card;
      state.hands[h].faceUp[slot] = 1;
    }
}

}  // namespace sol
