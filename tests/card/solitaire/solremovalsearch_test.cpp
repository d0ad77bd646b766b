// The removal and single-foundation search models without a table: Golf's
// plays to its one foundation, Pyramid's, Nestor's and Baroness's pairs and
// kings, Clock's plain play-out; a fixed seed repeats the attempts of every
// option set, and every won log wins again on its recorded deal.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kivlib/platform/random.h"
#include "tests/card/solitaire/solremovalsearchtesting.h"
#include "tests/support/resourcetesting.h"

namespace {
namespace solremovalsearch_test {

using namespace soltest;

constexpr CardCode C(int rank, int suit) { return MakeCard(rank, suit); }

// The mark is the length of the debug text taken earlier, so reports from earlier tests are left
// out. The text must not be cleared in between, since substr throws when the mark lies past the
// end.
int AssertsSince(size_t mark) { return restest::CountOf(restest::DebugText().substr(mark), "Assert:"); }

// Replaces the stack's cards, pushing them in list order, so the last card listed ends on top and
// is the one in play.
void Lay(SolStack& stack, const std::vector<CardCode>& cards) {
  stack.Clear(true);
  for (CardCode card : cards) stack.Push(card);
}

// Every coin the choice might flip, over a run of flips: the moves chosen.
template <class Choose>
std::set<std::pair<int, int>> ChoicesOverFlips(Choose choose) {
  // The choice runs 24 times on the same position, so the callable must not play the move it
  // picks. Repeats fall together in the set: one entry means the coin made no difference, two
  // entries that both its sides were seen.
  std::set<std::pair<int, int>> seen;
  SolCoinFlip::Restart();
  for (int k = 0; k < 24; ++k) seen.insert(choose());
  return seen;
}

// ---------------------------------------------------------------------------
class GolfModel : public ::testing::Test {
 protected:
  // Deals first so the model takes on the options, then takes the cards away, leaving a bare table
  // for a test to lay. Calling it again with the defaults switches the options off.
  void Empty(bool six = false, bool noKings = false) {
    model.Deal(six, noKings);
    model.state.stock.Clear(true);
    for (SolStack& hand : model.state.hands) hand.Clear(true);
    model.state.foundation.Clear(true);
  }
  // Asks for a move without playing it, so the position stays as laid and the question can be
  // repeated.
  std::pair<int, int> Choice() {
    SolSearchMove move;
    model.ChooseMove(move);
    return {move.from, move.to};
  }
  GolfSearchState model;
};

TEST_F(GolfModel, OneRankUpOrDownWithoutWrap) {
  Empty();
  EXPECT_TRUE(model.CanPlayOn(C(2, CLUBS), C(ACELOW, HEARTS)));
  EXPECT_FALSE(model.CanPlayOn(C(KING, CLUBS), C(ACELOW, HEARTS)));
  EXPECT_TRUE(model.CanPlayOn(C(QUEEN, SPADES), C(KING, SPADES)));
  EXPECT_FALSE(model.CanPlayOn(C(ACELOW, SPADES), C(KING, SPADES)));
  EXPECT_FALSE(model.CanPlayOn(C(5, SPADES), C(5, HEARTS)));
  // The empty foundation takes any card.
  EXPECT_TRUE(model.CanMoveToFoundation(C(9, DIAMONDS)));
}

TEST_F(GolfModel, TheFirstPlayPrefersACardAnotherCanFollow) {
  Empty();
  // Hands are piles 2 to 8 here, so hands[3] is pile 5. The 9 on pile 8 has no neighbour among the
  // other top cards, while the 7 on pile 5 and the 6 on pile 2 could follow each other. The single
  // expected answer therefore also settles that the higher pile goes first.
  Lay(model.state.hands[6], {C(9, CLUBS)});
  Lay(model.state.hands[3], {C(4, CLUBS), C(7, HEARTS)});
  Lay(model.state.hands[0], {C(6, SPADES)});
  Lay(model.state.stock, {C(2, DIAMONDS)});
  // Any card goes onto the empty foundation; the 7 is followed by the 6.
  EXPECT_EQ(ChoicesOverFlips([this] { return Choice(); }), (std::set<std::pair<int, int>>{{5, GS_FOUNDATION}}));
}

TEST_F(GolfModel, WithNoKingsAKingBlocksUntilTheNextStockCard) {
  Empty(false, true);
  Lay(model.state.foundation, {C(KING, CLUBS)});
  Lay(model.state.hands[0], {C(QUEEN, HEARTS)});
  Lay(model.state.hands[1], {C(KING, HEARTS)});
  Lay(model.state.stock, {C(3, DIAMONDS)});
  // Two kings are not one rank apart, and the option shuts out the queen, so the one stock card is
  // what keeps this position from being lost.
  EXPECT_FALSE(model.IsGoodPlay(GS_HAND1 + 1));
  EXPECT_FALSE(model.IsLost());
  EXPECT_EQ(Choice(), std::make_pair(int{GS_STOCK}, int{GS_FOUNDATION}));
  model.ApplyMove({GS_STOCK, GS_FOUNDATION});
  EXPECT_TRUE(model.IsLost()) << "the 3 takes neither the queen nor the king, and the stock is out";
  // Without the option the queen plays onto the king.
  Empty();
  Lay(model.state.foundation, {C(KING, CLUBS)});
  Lay(model.state.hands[0], {C(QUEEN, HEARTS)});
  EXPECT_EQ(Choice(), std::make_pair(int{GS_HAND1}, int{GS_FOUNDATION}));
}

TEST_F(GolfModel, SixColumnsLeaveTheSeventhIdleAndAWinNeedsAllFiftyTwo) {
  Random seed(3);
  model.Deal(true, false);
  // Six columns of 6 make 36 cards, and the other 16 of the 52 are the stock.
  for (int h = 0; h < 6; ++h) EXPECT_EQ(model.state.hands[h].Size(), 6);
  EXPECT_EQ(model.state.hands[6].Size(), 0);
  EXPECT_EQ(model.state.stock.Size(), 16);
  model.RecordDeal();
  // The record runs row by row across the six columns: entry 0 is the first card of the first
  // column and entry 6, a row later, its second. After 36 column cards comes the stock from its
  // top, cards[15], downwards. The set of 52 shows that no card is recorded twice.
  EXPECT_EQ(model.state.deal[0], model.state.hands[0].cards[0]);
  EXPECT_EQ(model.state.deal[6], model.state.hands[0].cards[1]);
  EXPECT_EQ(model.state.deal[36], model.state.stock.cards[15]);
  EXPECT_EQ(std::set<CardCode>(model.state.deal, model.state.deal + 52).size(), 52u);
  for (int attempt = 0; attempt < 40; ++attempt) {
    model.Deal(true, false);
    while (!model.IsOver()) {
      SolSearchMove move;
      model.ChooseMove(move);
      ASSERT_NE(move.from, 8) << "the seventh hand is never chosen";
      model.ApplyMove(move);
    }
  }
  // The columns cleared but a stock card left: not won.
  Empty();
  // Pushes 51 cards straight onto the foundation, past the rank rule, since only the count matters
  // here. The 5 of spades left in the stock is the 52nd card, and the win comes only when it
  // moves.
  for (int r = 1; r <= 13; ++r)
    for (int s = 1; s <= 4; ++s)
      if (!(r == 5 && s == SPADES)) model.state.foundation.Push(C(r, s));
  Lay(model.state.stock, {C(5, SPADES)});
  EXPECT_FALSE(model.IsWon());
  model.ApplyMove({GS_STOCK, GS_FOUNDATION});
  EXPECT_TRUE(model.IsWon());
}

// ---------------------------------------------------------------------------
class PyramidModel : public ::testing::Test {
 protected:
  void Empty(bool allToWin = true, bool noReserve = false, bool noWastePile = false) {
    model.Deal(allToWin, noReserve, noWastePile);
    for (SolStack* pile : {&model.state.stock, &model.state.pyramid, &model.state.foundation, &model.state.flip,
                           &model.state.waste, &model.state.reserve})
      pile->Clear(true);
  }
  using Halves = std::pair<PyramidSearchMove, PyramidSearchMove>;
  // A move has two halves, one for each card of a pair. A king leaves alone, and then the second
  // half keeps its from at 0.
  Halves Choice() {
    Halves h;
    model.ChooseMove(h.first, h.second);
    return h;
  }
  // Leaves out the target, so the expectations name only the pile and the place within it.
  static std::pair<int, int> Key(const PyramidSearchMove& half) { return {half.from, half.index}; }
  PyramidSearchState model;
};

TEST_F(PyramidModel, TheApexAndTheRowEndsRestOnTheirCards) {
  Empty();
  // Writes the places directly, with ranks 1 to 12 and so no king. Cards repeat, places 0 and 12
  // for instance, which does no harm because the checks below turn on where cards lie.
  for (int p = 0; p < PYRAMID_CARDS; ++p) model.state.pyramid.cards[p] = C(p % 12 + 1, 1 + p % 4);
  // Places are numbered row by row from the apex, so row r starts at r(r+1)/2: row 5 is 15 to 20
  // and row 6 is 21 to 27. A parent is a card of the row above that this one lies on; 22 lies on
  // 15 and 16, while a row's end card has one parent.
  EXPECT_EQ(model.CountParents(0), 0);
  EXPECT_EQ(model.CountParents(1), 1);   // first of row 1: on the apex
  EXPECT_EQ(model.CountParents(2), 1);   // last of row 1
  EXPECT_EQ(model.CountParents(4), 2);   // middle of row 2: on 1 and 2
  EXPECT_EQ(model.CountParents(21), 1);  // first of the bottom row: on 15
  EXPECT_EQ(model.CountParents(27), 1);  // last: on 20
  EXPECT_EQ(model.CountParents(22), 2);
  EXPECT_TRUE(model.IsExposed(21));
  EXPECT_FALSE(model.IsExposed(15));
  // Place 15 lies under both 21 and 22, so taking one away is not enough to expose it.
  model.state.pyramid.RemoveAt(21);
  EXPECT_FALSE(model.IsExposed(15));
  model.state.pyramid.RemoveAt(22);
  EXPECT_TRUE(model.IsExposed(15));
}

TEST_F(PyramidModel, AnExposedKingGoesBeforeAnyPair) {
  Empty();
  // Pairs add up to 13. The bottom row offers ace and queen, 4 and 9, 5 and 8, beside a king that
  // goes alone. The tens would need a 3, the 2 in the stock a jack and the 6 on the waste a 7, and
  // none of these is on the table.
  for (int p = 0; p < 21; ++p) model.state.pyramid.cards[p] = C(10, 1 + p % 4);  // tens pair with threes only
  const CardCode bottom[] = {C(ACELOW, CLUBS), C(QUEEN, CLUBS), C(4, HEARTS), C(9, HEARTS),
                             C(5, SPADES),     C(8, SPADES),     C(KING, DIAMONDS)};
  for (int i = 0; i < 7; ++i) model.state.pyramid.cards[21 + i] = bottom[i];
  Lay(model.state.stock, {C(2, DIAMONDS)});
  model.state.waste.Push(C(6, CLUBS));  // no early turn
  std::set<std::pair<int, int>> firsts;
  SolCoinFlip::Restart();
  for (int k = 0; k < 24; ++k) {
    const Halves h = Choice();
    firsts.insert(Key(h.first));
    EXPECT_EQ(h.second.from, 0);
  }
  EXPECT_EQ(firsts, (std::set<std::pair<int, int>>{{PS_PYRAMID, 27}}));
  // Once the king is gone: the first pair in place order, or with the coin
  // the first whose card rests on two.
  model.ApplyMove({PS_PYRAMID, PS_FOUNDATION, 27}, {});
  std::set<std::pair<std::pair<int, int>, std::pair<int, int>>> pairs;
  SolCoinFlip::Restart();
  for (int k = 0; k < 24; ++k) {
    const Halves h = Choice();
    pairs.insert({Key(h.first), Key(h.second)});
  }
  // Both orders of the same ace and queen must turn up in 24 flips: place 21 comes first in place
  // order, but it rests on 15 alone, while 22 rests on 15 and 16.
  EXPECT_EQ(pairs, (std::set<std::pair<std::pair<int, int>, std::pair<int, int>>>{
                       {{PS_PYRAMID, 21}, {PS_PYRAMID, 22}}, {{PS_PYRAMID, 22}, {PS_PYRAMID, 21}}}));
}

TEST_F(PyramidModel, ReserveCardsPairWithEachOtherOnlyOnceTheStockIsOut) {
  Empty();
  model.state.pyramid.cards[0] = C(10, CLUBS);
  model.state.reserve.cards[0] = C(ACELOW, CLUBS);
  model.state.reserve.cards[3] = C(QUEEN, HEARTS);
  model.state.reserve.cards[5] = C(KING, HEARTS);
  Lay(model.state.stock, {C(5, DIAMONDS)});
  model.state.waste.Push(C(6, CLUBS));
  // The ace and queen would pair and the king could go by itself, yet all three lie in the
  // reserve, so the stock card is turned first.
  EXPECT_EQ(Key(Choice().first), std::make_pair(int{PS_STOCK}, 0));
  model.ApplyMove({PS_STOCK, PS_FLIP, 0}, {});
  EXPECT_EQ(model.state.flip.Top(), C(5, DIAMONDS));
  // The second turn needs another stock card. It pushes the 5 from the flip to the waste and
  // empties the stock, which opens the reserve to moves of its own.
  model.state.stock.Push(C(2, SPADES));
  model.ApplyMove({PS_STOCK, PS_FLIP, 0}, {});
  EXPECT_EQ(model.state.waste.Top(), C(5, DIAMONDS)) << "the flip card before went on to the waste";
  // The stock is out: the reserve's first card that has a partner or is a
  // king, in place order.
  const Halves h = Choice();
  // The king at place 5 could go too, but the ace at place 0 comes earlier in the scan.
  EXPECT_EQ(Key(h.first), std::make_pair(int{PS_RESERVE}, 0));
  EXPECT_EQ(Key(h.second), std::make_pair(int{PS_RESERVE}, 3));
  // A reserve card still pairs with the flip card while the stock lasts.
  Empty();
  model.state.pyramid.cards[0] = C(10, CLUBS);
  model.state.reserve.cards[2] = C(8, CLUBS);
  Lay(model.state.stock, {C(5, DIAMONDS)});
  model.state.waste.Push(C(6, CLUBS));
  model.state.flip.Push(C(5, HEARTS));
  const Halves g = Choice();
  EXPECT_EQ(Key(g.first), std::make_pair(int{PS_FLIP}, 0));
  EXPECT_EQ(Key(g.second), std::make_pair(int{PS_RESERVE}, 2));
}

TEST_F(PyramidModel, WithoutAWastePileTurningCoversTheFlipAndNeverTurnsEarly) {
  Empty(true, false, true);
  model.state.pyramid.cards[0] = C(ACELOW, CLUBS);
  model.state.reserve.cards[0] = C(QUEEN, CLUBS);
  Lay(model.state.stock, {C(4, DIAMONDS), C(5, DIAMONDS)});
  SolCoinFlip::Restart();
  // The ace at the apex and the queen in the reserve make a pair, and no flip of the coin may put
  // a stock turn before it.
  for (int k = 0; k < 24; ++k) EXPECT_EQ(Key(Choice().first), std::make_pair(int{PS_PYRAMID}, 0));
  model.ApplyMove({PS_STOCK, PS_FLIP, 0}, {});
  model.ApplyMove({PS_STOCK, PS_FLIP, 0}, {});
  // With this option the earlier flip card stays where it is and is covered. The 5, laid last, was
  // on top of the stock and turned first, so the 4 ends on top.
  EXPECT_EQ(model.state.flip.Size(), 2);
  EXPECT_EQ(model.state.flip.Top(), C(4, DIAMONDS));
  EXPECT_EQ(model.state.waste.Size(), 0);
}

TEST_F(PyramidModel, WithoutAllToWinTheEmptyPyramidWins) {
  Empty(false);
  Lay(model.state.stock, {C(4, DIAMONDS)});
  model.state.reserve.cards[1] = C(9, HEARTS);
  // The pyramid is empty, so the cards still in the stock and the reserve do not stand in the way
  // of the win. With all to win, the single reserve card below is enough to hold it back.
  EXPECT_TRUE(model.IsWon());
  Empty(true);
  model.state.reserve.cards[1] = C(9, HEARTS);
  EXPECT_FALSE(model.IsWon());
  model.state.reserve.RemoveAt(1);
  EXPECT_TRUE(model.IsWon());
}

TEST_F(PyramidModel, APairCountsTwoLogEntriesAndTheLostTestStopsAtFourHundred) {
  Empty();
  model.state.pyramid.cards[21] = C(ACELOW, CLUBS);
  model.state.pyramid.cards[22] = C(QUEEN, CLUBS);
  model.state.pyramid.cards[23] = C(KING, CLUBS);
  model.ApplyMove({PS_PYRAMID, PS_FOUNDATION, 23}, {});
  EXPECT_EQ(model.state.numMoves, 1);
  model.ApplyMove({PS_PYRAMID, PS_FOUNDATION, 21}, {PS_PYRAMID, PS_FOUNDATION, 22});
  EXPECT_EQ(model.state.numMoves, 3);
  EXPECT_EQ(model.state.foundation.Size(), 3);
  Lay(model.state.stock, {C(4, DIAMONDS)});
  EXPECT_FALSE(model.IsLost());
  // The 4 in the stock could still be turned, so it is the full log alone that makes this position
  // lost.
  model.state.numMoves = PYRAMID_MAX_LOGGED;
  EXPECT_TRUE(model.IsLost());
  // A lone card that is no king, and a wrong target, are reported.
  Empty();
  model.state.pyramid.cards[21] = C(ACELOW, CLUBS);
  const size_t mark = restest::DebugText().size();
  model.ApplyMove({PS_PYRAMID, PS_FOUNDATION, 21}, {});
  model.state.pyramid.cards[22] = C(ACELOW, HEARTS);
  model.ApplyMove({PS_PYRAMID, PS_WASTE, 22}, {});
  // The first call breaks one rule, a lone ace. The second breaks two, a lone ace and a target
  // that is not the foundation, which makes three reports.
  EXPECT_EQ(AssertsSince(mark), 3);
}

TEST(PyramidSearch, TheResultLineCountsAPairOnce) {
  Random seed(9);
  SolCoinFlip::Restart();
  PyramidSearchState model;
  for (int attempt = 0; attempt < 40; ++attempt) {
    const size_t mark = restest::DebugText().size();
    model.TryDeal();
    // Every removed card is one log entry, a turn one more; the pairs are
    // the removed cards but the kings, two by two.
    int kings = 0;
    const int removed = model.state.foundation.Size();
    for (int k = 0; k < removed; ++k) kings += GetRank(model.state.foundation.cards[k]) == KING;
    // For example, a king and one pair make 3 removed cards and 3 log entries; (3 - 1) / 2 is 1
    // pair, so 2 moves were played.
    const int pairs = (removed - kings) / 2;
    EXPECT_EQ(model.GetMovesPlayed(), model.state.numMoves - pairs);
    const std::string log = restest::DebugText().substr(mark);
    EXPECT_NE(log.find(" " + std::to_string(model.GetMovesPlayed()) + " moves"), std::string::npos) << log;
  }
}

// ---------------------------------------------------------------------------
class NestorModel : public ::testing::Test {
 protected:
  void Empty(bool four = false) {
    model.Deal(four);
    for (SolStack& hand : model.state.hands) hand.Clear(true);
    for (SolStack& reserve : model.state.reserves) reserve.Clear(true);
    model.state.foundation.Clear(true);
  }
  std::pair<int, int> Choice() {
    SolSearchMove first;
    SolSearchMove second;
    model.ChooseMove(first, second);
    return {first.from, second.from};
  }
  NestorSearchState model;
};

TEST_F(NestorModel, HandPairsGoBeforeReserves) {
  Empty();
  Lay(model.state.hands[1], {C(3, CLUBS), C(9, CLUBS)});
  Lay(model.state.hands[4], {C(9, HEARTS)});
  Lay(model.state.hands[0], {C(5, HEARTS), C(7, HEARTS)});
  Lay(model.state.reserves[2], {C(7, SPADES)});
  Lay(model.state.reserves[5], {C(3, SPADES)});
  // Nestor pairs equal ranks. Hands are piles 1 to 6 and reserves 7 to 16, so the two nines lie on
  // piles 2 and 5. The 7 on pile 1 also matches the reserve on pile 9, but a pair between hands
  // goes first.
  EXPECT_EQ(ChoicesOverFlips([this] { return Choice(); }), (std::set<std::pair<int, int>>{{2, 5}}));
  // Then, with the coin, the hand whose next card pairs at once, hands
  // from 6 down and reserves from 16 down; else hand and reserve in order.
  model.ApplyMove({2, NS_FOUNDATION}, {5, NS_FOUNDATION});
  EXPECT_EQ(model.state.numMoves, 2);
  Lay(model.state.reserves[8], {C(7, DIAMONDS)});
  Lay(model.state.hands[1], {C(7, CLUBS), C(3, CLUBS)});
  EXPECT_FALSE(model.FreesPair(1));
  EXPECT_TRUE(model.FreesPair(2)) << "the 7 under the 3 pairs with the 7 of hand 1";
  // Taking the 7 from pile 1 would bare a 5 with no partner, while taking the 3 from pile 2 bares
  // a 7 that matches pile 1 at once. The coin thus gives 2 with 12, or else the first hand with
  // its first matching reserve, 1 with 9; the 7 on pile 15 comes later.
  EXPECT_EQ(ChoicesOverFlips([this] { return Choice(); }), (std::set<std::pair<int, int>>{{1, 9}, {2, 12}}));
}

TEST_F(NestorModel, FourReservesLeavePilesElevenToSixteenEmpty) {
  Random seed(4);
  model.Deal(true);
  // Six hands of 8 make 48 cards and four reserves of one card make up the 52. The record goes row
  // by row over the hands, then from entry 48 over the reserves.
  for (int h = 0; h < 6; ++h) EXPECT_EQ(model.state.hands[h].Size(), 8);
  for (int r = 0; r < 10; ++r) EXPECT_EQ(model.state.reserves[r].Size(), r < 4 ? 1 : 0) << r;
  model.RecordDeal();
  EXPECT_EQ(model.state.deal[6], model.state.hands[0].cards[1]);
  EXPECT_EQ(model.state.deal[48], model.state.reserves[0].cards[0]);
  for (int attempt = 0; attempt < 40; ++attempt) {
    model.Deal(true);
    while (!model.IsOver()) {
      SolSearchMove first;
      SolSearchMove second;
      model.ChooseMove(first, second);
      // The hands are piles 1 to 6 and the four filled reserves 7 to 10, so 11 is the first pile
      // that must not be picked.
      ASSERT_LT(first.from, 11);
      ASSERT_LT(second.from, 11);
      model.ApplyMove(first, second);
    }
  }
}

// ---------------------------------------------------------------------------
class BaronessModel : public ::testing::Test {
 protected:
  void Empty() {
    model.Deal();
    model.state.stock.Clear(true);
    for (SolStack& hand : model.state.hands) hand.Clear(true);
    model.state.foundation.Clear(true);
  }
  std::pair<int, int> Choice() {
    SolSearchMove first;
    SolSearchMove second;
    model.ChooseMove(first, second);
    return {first.from, second.from};
  }
  BaronSearchState model;
};

TEST_F(BaronessModel, AKingGoesBeforePairsAndTheCoinPicksTheScanDirection) {
  Empty();
  // Hands start at pile 3 here, so hands[4] is pile 7. Its king covers the jack, and the jack can
  // pair with the 2 on pile 6 only once the king has gone. The ace and queen on piles 3 and 4 are
  // a pair from the start, yet the king still goes first.
  Lay(model.state.hands[0], {C(ACELOW, CLUBS)});
  Lay(model.state.hands[1], {C(QUEEN, CLUBS)});
  Lay(model.state.hands[3], {C(2, CLUBS)});
  Lay(model.state.hands[4], {C(JACK, CLUBS), C(KING, CLUBS)});
  Lay(model.state.stock, {C(5, HEARTS)});
  EXPECT_EQ(ChoicesOverFlips([this] { return Choice(); }), (std::set<std::pair<int, int>>{{7, 0}}));
  model.ApplyMove({7, BARONS_FOUNDATION}, {});
  EXPECT_EQ(model.state.numMoves, 1);
  // Heads scans from the highest column: the jack and the 2; tails from
  // the lowest: the ace and the queen.
  EXPECT_EQ(ChoicesOverFlips([this] { return Choice(); }), (std::set<std::pair<int, int>>{{7, 6}, {3, 4}}));
  model.ApplyMove({7, BARONS_FOUNDATION}, {6, BARONS_FOUNDATION});
  model.ApplyMove({3, BARONS_FOUNDATION}, {4, BARONS_FOUNDATION});
  // One entry for the king and two for each of the two pairs: 1 + 2 + 2 = 5.
  EXPECT_EQ(model.state.numMoves, 5);
  EXPECT_EQ(Choice(), std::make_pair(int{BARONS_STOCK}, 0));
}

TEST_F(BaronessModel, TheSidePilesFillOnTheNinthDealOnly) {
  Random seed(6);
  model.Deal();
  for (int deal = 1; deal <= 9; ++deal) {
    model.ApplyMove({BARONS_STOCK, BARONS_HAND1}, {});
    // Each column starts with one card and gains one a deal. Nine deals bring the five columns to
    // 50 cards, and the last two cards go to the side piles, hands[5] and hands[6], with the
    // ninth.
    for (int h = 0; h < 5; ++h) EXPECT_EQ(model.state.hands[h].Size(), deal + 1);
    EXPECT_EQ(model.state.hands[5].Size(), deal == 9 ? 1 : 0) << deal;
    EXPECT_EQ(model.state.hands[6].Size(), deal == 9 ? 1 : 0) << deal;
  }
  EXPECT_EQ(model.state.stock.Size(), 0);
  model.RecordDeal();
  EXPECT_EQ(model.state.deal[0], model.state.hands[0].cards[0]);
}

TEST(BaronessSearch, AnAttemptEndsWithinThirtySevenMovesNeverGivingUp) {
  Random seed(2);
  SolCoinFlip::Restart();
  BaronSearchState model;
  const size_t mark = restest::DebugText().size();
  for (int attempt = 0; attempt < 150; ++attempt) {
    model.TryDeal();
    // The limit is 9 deals, 4 kings and 24 pairs from the other 48 cards, 37 in all.
    EXPECT_LE(model.GetMovesPlayed(), 37);
  }
  EXPECT_EQ(restest::CountOf(restest::DebugText().substr(mark), "Gave up search"), 0);
}

// ---------------------------------------------------------------------------
TEST(ClockSearch, FirstMoveDrawsAnAttemptEndsWithinFiftySixMoves) {
  Random seed(8);
  ClockSearchState model;
  model.Deal();
  model.RecordDeal();
  // The record lists the centre pile from the last dealt card.
  EXPECT_EQ(model.state.deal[48], model.state.stock.cards[3]);
  EXPECT_EQ(model.state.deal[51], model.state.stock.cards[0]);
  // The twelve piles are recorded in rows of twelve, so entry 13 is the second card of the second
  // pile, and the centre pile starts at entry 48.
  EXPECT_EQ(model.state.deal[13], model.state.hands[1].cards[1]);
  for (int h = 0; h < 12; ++h) EXPECT_FALSE(model.IsTopFaceUp(CLK_HAND1 + h));
  SolSearchMove move;
  model.ChooseMove(move);
  EXPECT_EQ(move.from, CLK_STOCK);
  EXPECT_EQ(move.to, CLK_FLIP);
  const size_t mark = restest::DebugText().size();
  int wins = 0;
  for (int attempt = 0; attempt < 300; ++attempt) {
    wins += model.TryDeal();
    // At most 4 cards are drawn from the centre, and each of the 52 cards is then moved once: 4 +
    // 52 = 56.
    EXPECT_LE(model.GetMovesPlayed(), 56);
    EXPECT_EQ(model.state.moves[0].from, CLK_STOCK);
  }
  EXPECT_GT(wins, 0);
  EXPECT_EQ(restest::CountOf(restest::DebugText().substr(mark), "Gave up search"), 0);
}

TEST(ClockSearch, ACardOnItsOwnPileLeavesAndTurnsUpTheNext) {
  ClockSearchState model;
  model.Deal();
  for (SolStack& hand : model.state.hands) hand.Clear(false);
  model.state.stock.Clear(true);
  SolStack& fives = model.state.hands[4];
  // Piles start at 3 here, so hands[4], where the fives belong, is pile 7. Its top is another 5,
  // which must go from pile 7 to pile 7 once it is turned up.
  fives.cards[0] = C(7, CLUBS);
  fives.cards[1] = C(5, HEARTS);
  model.state.flip.Push(C(5, CLUBS));
  SolSearchMove move;
  model.ChooseMove(move);
  EXPECT_EQ(move.from, CLK_FLIP);
  EXPECT_EQ(move.to, 7);
  model.ApplyMove(move);
  EXPECT_TRUE(model.IsTopFaceUp(7));
  model.ChooseMove(move);
  EXPECT_EQ(move.from, 7);
  EXPECT_EQ(move.to, 7);
  model.ApplyMove(move);
  // Neither 5 stays in the stack: the one from the flip was not added to it and the one turned up
  // has left, so only the 7 remains.
  EXPECT_EQ(fives.Size(), 1);
  EXPECT_TRUE(model.IsTopFaceUp(7));
  // The fourth king out with a card left loses; out last, it wins.
  Lay(model.state.waste, {C(KING, CLUBS), C(KING, HEARTS), C(KING, SPADES)});
  for (SolStack& hand : model.state.hands) hand.Clear(false);
  model.state.hands[2].cards[0] = C(4, CLUBS);
  model.state.flip.Push(C(KING, DIAMONDS));
  model.ApplyMove({CLK_FLIP, CLK_WASTE});
  EXPECT_TRUE(model.IsLost());
  EXPECT_FALSE(model.IsWon());
  model.state.hands[2].Clear(false);
  EXPECT_TRUE(model.IsWon());
}

// ---------------------------------------------------------------------------
// Every option set: a fixed seed repeats its attempts, and every won log
// wins again on a model laid from its deal record.
class RemovalSearchSeed : public ::testing::TestWithParam<RemovalSearchSet> {};

TEST_P(RemovalSearchSeed, AFixedSeedRepeatsTheAttemptsAndAWinReplays) {
  const RemovalSearchSet& set = GetParam();
  constexpr int kAttempts = 120;
  auto run = [&set] {
    // The shuffles, the coin and the option bits are all set again before the models are made, so
    // the second run starts exactly where the first did. Missing any of them would let the first
    // run leak into the second.
    Random seed(5);
    SolCoinFlip::Restart();
    SearchBits() = set.bits;
    std::unique_ptr<SolitaireSearchState> model(set.make());
    std::unique_ptr<SolitaireSearchState> mirror(set.make());
    std::string trace;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
      const bool won = model->TryDeal();
      trace += std::to_string(won) + ":" + std::to_string(model->GetMovesPlayed()) + ":" +
               std::to_string(model->GetDeal()[0]) + " ";
      EXPECT_EQ(std::set<CardCode>(model->GetDeal(), model->GetDeal() + 52).size(), 52u);
      if (!won) continue;
      // The mirror is laid afresh from the recorded deal at each win, then takes the logged moves
      // and must be won by its own count. This catches a log or a deal record that does not match
      // what the model played.
      set.lay(*mirror, *model);
      ReplayLog(*mirror, *model, set.id);
      EXPECT_TRUE(MirrorWon(*mirror, set.id)) << "attempt " << attempt;
    }
    return trace;
  };
  const size_t mark = restest::DebugText().size();
  const std::string first = run();
  EXPECT_EQ(run(), first);
  EXPECT_EQ(AssertsSince(mark), 0);
  const std::string log = restest::DebugText().substr(mark);
  // Two runs of 120 attempts must leave 240 result lines, each either won or lost; an attempt that
  // gave up would leave the sum short.
  EXPECT_EQ(restest::CountOf(log, "Found a winning hand after ") + restest::CountOf(log, "Game lost after "),
            2 * kAttempts)
      << "no attempt gives up";
}

INSTANTIATE_TEST_SUITE_P(Sets, RemovalSearchSeed, ::testing::ValuesIn(RemovalSearchSets()), RemovalSearchSetName);

}  // namespace solremovalsearch_test
}  // namespace
