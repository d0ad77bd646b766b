// The stock-and-tableau search models without a table: Canfield, Bristol,
// Eagle Wing and Four Seasons on tables laid by hand (their deals, rule
// tests, move priorities with the coin set, end tests and the table's pile
// capacities), and attempts that repeat for a fixed seed and whose won logs
// replay to a win.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Card/solitaire/solstocksearch.h"
#include "kivlib/platform/random.h"
#include "tests/card/solitaire/solsearchtesting.h"
#include "tests/support/resourcetesting.h"

namespace {
namespace solstocksearch_test {

using namespace sol;

constexpr CardCode C(int rank, int suit) { return MakeCard(rank, suit); }

// The mark is the length of the debug text taken earlier, so asserts written before it do not
// count.
int AssertsSince(size_t mark) { return restest::CountOf(restest::DebugText().substr(mark), "Assert:"); }

// The coin's next flip comes up as asked.
void NextFlip(bool heads) {
  // The flips repeat after a restart. The loop counts the flips ahead of the wanted one: for
  // tails, tails, heads with heads wanted, draws ends at 2.
  SolCoinFlip::Restart();
  int draws = 0;
  while (SolCoinFlip::Heads() != heads) ++draws;
  // The loop has used up the wanted flip too, so the coin is restarted and just the flips ahead of
  // it are drawn again.
  SolCoinFlip::Restart();
  for (int i = 0; i < draws; ++i) SolCoinFlip::Heads();
}

// Every pile of the model emptied, then the named piles laid bottom first.
void Lay(StockSearchState& model, const std::vector<std::pair<int, std::vector<CardCode>>>& piles) {
  // Piles are numbered from 1. Clearing comes before laying, so a pile missing from the list ends
  // up empty. Only piles are written here: baseRank and the option flags keep what the deal or the
  // test gave them, so tests that depend on them set them separately.
  for (int p = 1; p <= model.PileCount(); ++p) model.Pile(p).Clear(true);
  for (const auto& [pile, cards] : piles)
    for (CardCode card : cards) model.Pile(pile).Push(card);
}

// A foundation of a suit built from `first` up to `last`, turning at the king.
std::vector<CardCode> Built(int suit, int first, int last) {
  std::vector<CardCode> cards;
  // The end is tested after the card is added, so first equal to last gives one card, and SEVEN to
  // SIX gives thirteen: seven to king, then ace to six. The last rank must lie between ACELOW and
  // KING, or the loop would not end.
  for (int rank = first;; rank = rank == KING ? ACELOW : rank + 1) {
    cards.push_back(C(rank, suit));
    if (rank == last) break;
  }
  return cards;
}

// ChooseMove reports a move without making it, so the same table can be asked again with the other
// side of the coin; a test that wants the cards moved calls ApplyMove. As a macro, a failure is
// reported at the line of the test that used it.
#define EXPECT_MOVE(model, from_, to_)                                  \
  do {                                                                  \
    SolSearchMove m_;                                                   \
    (model).ChooseMove(m_);                                             \
    EXPECT_EQ(m_.from, from_);                                          \
    EXPECT_EQ(m_.to, to_);                                              \
  } while (0)

// ---------------------------------------------------------------------------
TEST(CanfieldModel, TheDealAndItsRecord) {
  Random seed(3);
  for (int reserve : {10, 13}) {
    CanfieldSearchState model;
    model.Deal(reserve, false);
    for (const SolStack& hand : model.state.hands) EXPECT_EQ(hand.Size(), 1);
    EXPECT_EQ(model.state.foundations[0].Size(), 1);
    EXPECT_EQ(model.state.baseRank, GetRank(model.state.foundations[0].cards[0]));
    EXPECT_EQ(model.state.reserve.Size(), reserve);
    // Four hands and one foundation card leave 47, so a reserve of 10 leaves 37 in the stock and
    // one of 13 leaves 34.
    EXPECT_EQ(model.state.stock.Size(), 47 - reserve);
    model.RecordDeal();
    // The record runs hands, foundation card, reserve from its bottom, then stock from its top.
    // With a reserve of 13 the stock fills slots 18 to 51, so its bottom card comes last.
    const CardCode* deal = model.state.deal;
    EXPECT_EQ(deal[3], model.state.hands[3].cards[0]);
    EXPECT_EQ(deal[4], model.state.foundations[0].cards[0]);
    EXPECT_EQ(deal[5], model.state.reserve.cards[0]);
    EXPECT_EQ(deal[5 + reserve], model.state.stock.Top());
    EXPECT_EQ(deal[51], model.state.stock.cards[0]);
    // 52 different codes in 52 slots show that no card was recorded twice and none left out.
    EXPECT_EQ(std::set<CardCode>(deal, deal + 52).size(), 52u);
  }
}

TEST(CanfieldModel, OptionsGiveTheReserveAndTheBuilds) {
  // Being static, bits can be read by a lambda without a capture, which can still be passed as a
  // plain function.
  static int bits = 0;
  for (bits = 0; bits < 4; ++bits) {
    // Option n is bit n of the number. With bits at 2, option 0 is off and option 1 on, so the
    // reserve is 10 and topOrPileOnly is set.
    CanfieldSearchState model([](int option) { return (bits >> option & 1) != 0; });
    model.TryDeal();
    EXPECT_EQ(model.state.reserveSize, bits & 1 ? 13 : 10);
    EXPECT_EQ(model.state.topOrPileOnly != 0, (bits & 2) != 0);
  }
  host::Headless().ClearRecords();
}

TEST(CanfieldModel, TheReserveFillsAnEmptyHandBeforeAnything) {
  CanfieldSearchState model;
  model.Deal(13, false);
  // A foundation play waits while a hand is empty.
  Lay(model, {{CS_RESERVE, {C(9, CLUBS)}}, {CS_HAND1, {C(5, HEARTS)}}, {CS_HAND1 + 2, {C(2, SPADES)}},
              {CS_HAND1 + 3, {C(8, DIAMONDS)}}, {CS_FOUNDATION1, {C(ACELOW, SPADES)}}, {CS_STOCK, {C(4, HEARTS)}}});
  // The dealt base rank is whatever card came up, while the foundation laid here starts at the
  // ace.
  model.state.baseRank = ACELOW;
  // Heads would otherwise turn the stock and tails would play the 2S home; getting the same move
  // for both shows that filling the hand comes before the coin matters.
  for (bool heads : {true, false}) {
    NextFlip(heads);
    EXPECT_MOVE(model, CS_RESERVE, CS_HAND1 + 1);
  }
  model.ApplyMove({CS_RESERVE, CS_HAND1 + 1});
  EXPECT_EQ(model.state.hands[1].Top(), C(9, CLUBS));
  // The reserve card has filled the second hand, so the 2S that waited may go now. Tails keeps the
  // stock from being turned first.
  NextFlip(false);
  EXPECT_MOVE(model, CS_HAND1 + 2, CS_FOUNDATION1);
}

TEST(CanfieldModel, AFoundationStartedByASevenTurnsAtTheKing) {
  CanfieldSearchState model;
  model.Deal(13, false);
  Lay(model, {{CS_FOUNDATION1, Built(HEARTS, SEVEN, KING)}});
  // An empty foundation takes the base rank, so this must agree with the seven the laid foundation
  // starts from.
  model.state.baseRank = SEVEN;
  EXPECT_TRUE(model.CanMoveToFoundation(C(ACELOW, HEARTS), CS_FOUNDATION1));
  EXPECT_FALSE(model.CanMoveToFoundation(C(ACELOW, DIAMONDS), CS_FOUNDATION1));
  Lay(model, {{CS_FOUNDATION1, Built(HEARTS, SEVEN, SIX)}});
  // Seven to king is seven cards and ace to six is six more, a complete suit.
  EXPECT_EQ(model.state.foundations[0].Size(), 13);
  // Lay emptied the other three foundations, so they accept the base rank and refuse the other
  // twelve.
  for (int f = 1; f < 4; ++f)
    for (int rank = ACELOW; rank <= KING; ++rank)
      EXPECT_EQ(model.CanMoveToFoundation(C(rank, CLUBS), CS_FOUNDATION1 + f), rank == SEVEN) << rank;
}

TEST(CanfieldModel, HandsBuildDownInAlternateColoursAKingOnAnAce) {
  // The first card is the one being moved, the second the one it would lie on. The test is static
  // and knows nothing of the height of a hand.
  EXPECT_TRUE(CanfieldSearchState::CanStackOn(C(KING, SPADES), C(ACELOW, HEARTS)));
  EXPECT_FALSE(CanfieldSearchState::CanStackOn(C(KING, SPADES), C(ACELOW, CLUBS)));
  EXPECT_TRUE(CanfieldSearchState::CanStackOn(C(6, DIAMONDS), C(7, CLUBS)));
  EXPECT_FALSE(CanfieldSearchState::CanStackOn(C(6, DIAMONDS), C(7, HEARTS)));
  // EMPTY_CARD as the target stands for an empty hand, where neither rank nor colour has to fit.
  EXPECT_TRUE(CanfieldSearchState::CanStackOn(C(4, DIAMONDS), EMPTY_CARD));
}

TEST(CanfieldModel, FullBuildsMoveTheTopCardOrTheWholeHand) {
  CanfieldSearchState model;
  model.Deal(10, true);
  // 9S 8H 7C: the middle card would go on the 9C, only the top card or the
  // whole hand may move.
  Lay(model, {{CS_HAND1, {C(9, SPADES), C(8, HEARTS), C(7, CLUBS)}}, {CS_HAND1 + 1, {C(9, CLUBS)}},
              {CS_HAND1 + 2, {C(8, DIAMONDS)}}, {CS_HAND1 + 3, {C(10, HEARTS)}}});
  // The 8H fits the 9C but would split the hand. Neither the 7C nor the 9S fits there, so nothing
  // may move.
  EXPECT_EQ(model.MovableCard(CS_HAND1, CS_HAND1 + 1), EMPTY_CARD);
  EXPECT_EQ(model.MovableCard(CS_HAND1, CS_HAND1 + 2), C(7, CLUBS));
  // The answer is the lowest card of the part that moves, so the 9S means all three cards go onto
  // the 10H.
  EXPECT_EQ(model.MovableCard(CS_HAND1, CS_HAND1 + 3), C(9, SPADES));
  // With the option off a hand may be split, and the 8H carries the 7C with it.
  model.state.topOrPileOnly = 0;
  EXPECT_EQ(model.MovableCard(CS_HAND1, CS_HAND1 + 1), C(8, HEARTS));
  // The whole hand empties it: useful; the middle card only when the card
  // under it then goes home.
  EXPECT_TRUE(model.IsUsefulMove(CS_HAND1, CS_HAND1 + 3));
  EXPECT_FALSE(model.IsUsefulMove(CS_HAND1, CS_HAND1 + 1));
  model.ApplyMove({CS_HAND1, CS_HAND1 + 3});
  EXPECT_EQ(model.state.hands[0].Size(), 0);
  EXPECT_EQ(model.state.hands[3].Size(), 4);
}

TEST(CanfieldModel, AHandHoldsFifteenCardsAtMost) {
  CanfieldSearchState model;
  model.Deal(13, false);
  // A run of fifteen turning at the ace (2S AH KS QH ... 2H AS): the table
  // takes no sixteenth card, though a red king would go on the ace.
  std::vector<CardCode> run;
  // Thirteen ranks and two more make fifteen. The 2S at the start and the 2H near the end share a
  // rank but not a suit, so no card appears twice.
  for (int i = 0, rank = TWO; i < 15; ++i, rank = rank == ACELOW ? KING : rank - 1)
    run.push_back(C(rank, i % 2 ? HEARTS : SPADES));
  Lay(model, {{CS_HAND1, run}, {CS_HAND1 + 1, {C(KING, HEARTS), C(QUEEN, CLUBS)}}});
  ASSERT_EQ(model.state.hands[0].Top(), C(ACELOW, SPADES));
  // Rank and colour fit, so the refusal that follows can come only from the height of the hand.
  EXPECT_TRUE(CanfieldSearchState::CanStackOn(C(KING, DIAMONDS), C(ACELOW, SPADES)));
  EXPECT_FALSE(model.CanMoveToHand(C(KING, DIAMONDS), CS_HAND1));
  // The KH would fit on the ace but brings the QC along, and the hand is full already.
  EXPECT_EQ(model.MovableCard(CS_HAND1 + 1, CS_HAND1), EMPTY_CARD);
  // One place left (the 2H on top): one card fits, a run of two does not.
  model.state.hands[0].Pop();
  Lay(model, {{CS_HAND1, std::vector<CardCode>(run.begin(), run.end() - 1)}, {CS_HAND1 + 1, {C(ACELOW, CLUBS)}},
              {CS_HAND1 + 2, {C(ACELOW, SPADES), C(KING, DIAMONDS)}}});
  EXPECT_EQ(model.MovableCard(CS_HAND1 + 1, CS_HAND1), C(ACELOW, CLUBS));
  // The AS fits on the 2H, but with the KD on it the hand would grow from 14 to 16. The KD alone
  // does not fit on a two.
  EXPECT_EQ(model.MovableCard(CS_HAND1 + 2, CS_HAND1), EMPTY_CARD);
}

TEST(CanfieldModel, HeadsTurnsTheStockFirstTailsLast) {
  CanfieldSearchState model;
  model.Deal(10, false);
  Lay(model, {{CS_HAND1, {C(2, SPADES)}}, {CS_HAND1 + 1, {C(9, CLUBS)}}, {CS_HAND1 + 2, {C(9, HEARTS)}},
              {CS_HAND1 + 3, {C(8, DIAMONDS)}}, {CS_FOUNDATION1, {C(ACELOW, SPADES)}},
              {CS_STOCK, {C(4, HEARTS), C(5, CLUBS)}}});
  model.state.baseRank = ACELOW;
  // Both moves are open on this table, turning the stock and playing the 2S, so the coin alone
  // decides between them.
  NextFlip(true);
  EXPECT_MOVE(model, CS_STOCK, CS_FLIP);
  NextFlip(false);
  EXPECT_MOVE(model, CS_HAND1, CS_FOUNDATION1);
  // With the stock empty, heads turns the flip back at once.
  Lay(model, {{CS_HAND1, {C(2, SPADES)}}, {CS_FOUNDATION1, {C(ACELOW, SPADES)}}, {CS_FLIP, {C(4, HEARTS)}}});
  // The base rank is still the ace set above, since Lay does not touch it.
  NextFlip(true);
  EXPECT_MOVE(model, CS_FLIP, CS_STOCK);
  NextFlip(false);
  EXPECT_MOVE(model, CS_HAND1, CS_FOUNDATION1);
  // Nothing else: the flip goes back; with an empty flip too, lost.
  Lay(model, {{CS_HAND1, {C(9, SPADES)}}, {CS_HAND1 + 1, {C(9, CLUBS)}}, {CS_HAND1 + 2, {C(9, HEARTS)}},
              {CS_HAND1 + 3, {C(9, DIAMONDS)}}, {CS_FOUNDATION1, {C(ACELOW, SPADES)}}, {CS_FLIP, {C(4, HEARTS)}}});
  // The nines do not stack on one another, the 4H fits on none of them and the foundation waits
  // for the 2S. Turning the flip back is still a move, so the game goes on.
  EXPECT_FALSE(model.IsLost());
  NextFlip(false);
  EXPECT_MOVE(model, CS_FLIP, CS_STOCK);
  model.ApplyMove({CS_FLIP, CS_STOCK});
  EXPECT_EQ(model.state.stock.Top(), C(4, HEARTS));
  // The flip went back into the stock, so emptying the stock leaves neither pile with a card to
  // turn.
  model.state.stock.Clear(true);
  EXPECT_TRUE(model.IsLost());
}

TEST(CanfieldModel, TheStockTurnsThreeAndComesBackInItsOrder) {
  Random seed(9);
  CanfieldSearchState model;
  model.Deal(13, false);
  // The 34 cards are the 47 left after hands and foundation, less the reserve of 13. Slot 0 is the
  // bottom card.
  const std::vector<CardCode> first(model.state.stock.cards, model.state.stock.cards + 34);
  int turns = 0;
  while (model.state.stock.Size() > 0) {
    model.ApplyMove({CS_STOCK, CS_FLIP});
    ++turns;
  }
  // Eleven turns of three take 33 cards, and the twelfth takes the one that is left.
  EXPECT_EQ(turns, 12);
  // The bottom card of the stock is turned last and so lies on top of the flip.
  EXPECT_EQ(model.state.flip.Top(), first[0]);
  model.ApplyMove({CS_FLIP, CS_STOCK});
  // Turning back reverses the flip, which undoes the reversal made by turning. With no card played
  // in between, a second pass would show the same cards.
  EXPECT_EQ(std::vector<CardCode>(model.state.stock.cards, model.state.stock.cards + 34), first);
}

// ---------------------------------------------------------------------------
TEST(BristolModel, TheDealAndItsRecord) {
  Random seed(4);
  BristolSearchState model;
  model.Deal(false, false);
  for (const SolStack& hand : model.state.hands) EXPECT_EQ(hand.Size(), 3);
  // Eight columns of three take 24 of the 52 cards.
  EXPECT_EQ(model.state.stock.Size(), 28);
  model.RecordDeal();
  const CardCode* deal = model.state.deal;
  EXPECT_EQ(deal[0], model.state.hands[0].cards[0]);
  EXPECT_EQ(deal[7], model.state.hands[7].cards[0]);
  // The record goes across the columns row by row: card r of column c is at 8 * r + c, so the top
  // card of the last column is at 8 * 2 + 7 = 23. The stock follows from its top.
  EXPECT_EQ(deal[8], model.state.hands[0].cards[1]);
  EXPECT_EQ(deal[23], model.state.hands[7].cards[2]);
  EXPECT_EQ(deal[24], model.state.stock.Top());
  EXPECT_EQ(std::set<CardCode>(deal, deal + 52).size(), 52u);
}

TEST(BristolModel, AnEmptyColumnTakesAKingOnlyWhenKingsFill) {
  BristolSearchState model;
  model.Deal(false, false);
  Lay(model, {{BS_HAND1 + 1, {C(QUEEN, HEARTS), C(KING, CLUBS)}}, {BS_FLIP1, {C(KING, SPADES)}}});
  // The first column was left empty by Lay, and without the option it takes neither a king nor
  // another card.
  for (CardCode card : {C(KING, SPADES), C(5, HEARTS)}) EXPECT_FALSE(model.CanMoveToHand(card, BS_HAND1));
  EXPECT_FALSE(model.CanMoveToHand(C(KING, SPADES), BS_HAND1 + 1));
  model.state.kingsFill = 1;
  EXPECT_TRUE(model.CanMoveToHand(C(KING, SPADES), BS_HAND1));
  EXPECT_FALSE(model.CanMoveToHand(C(5, HEARTS), BS_HAND1));
  // Any suit down; the foundations from the ace, in suit only with the
  // option.
  EXPECT_TRUE(model.CanMoveToHand(C(QUEEN, CLUBS), BS_HAND1 + 1));
  Lay(model, {{BS_FOUNDATION1, {C(ACELOW, HEARTS)}}});
  EXPECT_TRUE(model.CanMoveToFoundation(C(2, CLUBS), BS_FOUNDATION1));
  // The flag is read when the rule is asked, so setting it here changes the answer for the same
  // table.
  model.state.inSuit = 1;
  EXPECT_FALSE(model.CanMoveToFoundation(C(2, CLUBS), BS_FOUNDATION1));
  // An empty foundation takes an ace of another suit even when building in suit.
  EXPECT_TRUE(model.CanMoveToFoundation(C(ACELOW, CLUBS), BS_FOUNDATION1 + 1));
}

TEST(BristolModel, TheLongestRunGoesHomeFirstTheHigherColumnAtEqualLength) {
  BristolSearchState model;
  model.Deal(false, false);
  Lay(model, {{BS_HAND1, {C(3, SPADES), C(2, HEARTS), C(ACELOW, CLUBS)}},
              {BS_HAND1 + 2, {C(9, SPADES), C(ACELOW, HEARTS)}},
              {BS_HAND1 + 5, {C(9, DIAMONDS), C(ACELOW, SPADES)}}});
  // The ace, two and three lie in the order a foundation needs, with the ace on top, so all three
  // could go to one pile when suits do not matter.
  EXPECT_EQ(model.RunLength(BS_HAND1), 3);
  NextFlip(false);
  EXPECT_MOVE(model, BS_HAND1, BS_FOUNDATION1);
  model.state.inSuit = 1;
  // In suit the run stops at the AC, because the 2H under it is a heart.
  EXPECT_EQ(model.RunLength(BS_HAND1), 1);
  NextFlip(false);
  // Now three columns have a run of one, and the rightmost of them is chosen.
  EXPECT_MOVE(model, BS_HAND1 + 5, BS_FOUNDATION1);
}

TEST(BristolModel, HeadsDealsTheStockEvenWithFoundationPlays) {
  BristolSearchState model;
  model.Deal(false, false);
  Lay(model, {{BS_HAND1, {C(9, SPADES), C(ACELOW, CLUBS)}}, {BS_STOCK, {C(5, HEARTS)}}});
  NextFlip(true);
  EXPECT_MOVE(model, BS_STOCK, BS_FLIP1);
  NextFlip(false);
  EXPECT_MOVE(model, BS_HAND1, BS_FOUNDATION1);
  // A flip with a card: no deal on heads either.
  Lay(model, {{BS_HAND1, {C(9, SPADES), C(ACELOW, CLUBS)}}, {BS_STOCK, {C(5, HEARTS)}}, {BS_FLIP1 + 2, {C(4, CLUBS)}}});
  NextFlip(true);
  EXPECT_MOVE(model, BS_HAND1, BS_FOUNDATION1);
}

TEST(BristolModel, TheLastStockCardGoesOnTheFirstFlip) {
  Random seed(6);
  BristolSearchState model;
  model.Deal(false, false);
  // One move deals to the three flips together, although it names only the first. Nine deals use
  // 27 of the 28 cards and the tenth has one left, which gives 10, 9 and 9.
  for (int deal = 0; deal < 10; ++deal) model.ApplyMove({BS_STOCK, BS_FLIP1});
  EXPECT_EQ(model.state.stock.Size(), 0);
  EXPECT_EQ(model.state.flips[0].Size(), 10);
  EXPECT_EQ(model.state.flips[1].Size(), 9);
  EXPECT_EQ(model.state.flips[2].Size(), 9);
}

TEST(BristolModel, ACardOnTheNextRankMovesOnlyToFreeOrJoinItsSuit) {
  BristolSearchState model;
  model.Deal(false, false);
  Lay(model, {{BS_HAND1, {C(5, CLUBS), C(4, HEARTS)}}, {BS_HAND1 + 1, {C(5, HEARTS)}}, {BS_HAND1 + 2, {C(7, CLUBS)}},
              {BS_HAND1 + 3, {C(6, HEARTS), C(3, SPADES)}}});
  // The 4H already lies on a five, so putting it on another five gains nothing.
  EXPECT_FALSE(model.IsUsefulMove(BS_HAND1, BS_HAND1 + 1));
  // The 3S does not fit on the 5H, and still the answer is true: usefulness looks at what the move
  // gains, not at whether the card may go there. Both have to be asked.
  EXPECT_TRUE(model.IsUsefulMove(BS_HAND1 + 3, BS_HAND1 + 1));  // 3S sat on a 6
  model.state.inSuit = 1;
  // When suits count, the 4H leaves a club for the heart it belongs with.
  EXPECT_TRUE(model.IsUsefulMove(BS_HAND1, BS_HAND1 + 1));
  model.state.inSuit = 0;
  Lay(model, {{BS_HAND1, {C(ACELOW, CLUBS), C(4, HEARTS)}}, {BS_HAND1 + 1, {C(5, HEARTS)}}});
  // The 4H lies on an ace, which could start a foundation once it is uncovered.
  EXPECT_TRUE(model.IsUsefulMove(BS_HAND1, BS_HAND1 + 1));
  // A column's only card never moves to another column.
  EXPECT_FALSE(model.IsUsefulMove(BS_HAND1 + 1, BS_HAND1));
}

TEST(BristolModel, AColumnHoldsFifteenCardsAtMost) {
  BristolSearchState model;
  model.Deal(false, false);
  std::vector<CardCode> column = {C(5, HEARTS), C(9, CLUBS), C(KING, SPADES)};
  // Queen down to two adds eleven cards to the three above, which makes fourteen. The 2C ends on
  // top, so an ace fits as the fifteenth.
  for (int rank = QUEEN; rank >= 2; --rank) column.push_back(C(rank, rank % 2 ? HEARTS : CLUBS));
  ASSERT_EQ(column.size(), 14u);
  Lay(model, {{BS_HAND1, column}});
  EXPECT_TRUE(model.CanMoveToHand(C(ACELOW, SPADES), BS_HAND1));
  model.state.hands[0].Push(C(ACELOW, DIAMONDS));
  EXPECT_EQ(model.state.hands[0].Size(), 15);
  EXPECT_FALSE(model.CanMoveToHand(C(ACELOW, SPADES), BS_HAND1));
}

// ---------------------------------------------------------------------------
TEST(EagleModel, SeventeenSetsTheTrunkAndTheStock) {
  Random seed(5);
  struct Case {
    bool option;
    int trunk;
    int stock;
  } cases[] = {{false, 14, 29}, {true, 17, 26}};
  // The whole record is checked for both trunk sizes, because the stock begins in it right after
  // the trunk.
  for (const Case& c : cases) {
    // Static so that the lambda can read it without a capture.
    static bool on = false;
    on = c.option;
    EagleSearchState model([](int option) { return option == 0 && on; });
    model.TryDeal();
    // A fresh deal with the option the attempt read.
    model.Deal(model.state.trunkOfSeventeen != 0);
    EXPECT_EQ(model.state.reserve.Size(), c.trunk);
    EXPECT_EQ(model.state.stock.Size(), c.stock);
    for (const SolStack& wing : model.state.hands) EXPECT_EQ(wing.Size(), 1);
    model.RecordDeal();
    EXPECT_EQ(model.state.deal[8], model.state.foundations[0].cards[0]);
    // Slots 0 to 7 hold the wings and slot 8 the foundation card, then the trunk from its bottom.
    // The stock begins at 23 or 26, depending on the trunk.
    EXPECT_EQ(model.state.deal[9], model.state.reserve.cards[0]);
    EXPECT_EQ(model.state.deal[9 + c.trunk], model.state.stock.Top());
  }
  host::Headless().ClearRecords();
}

TEST(EagleModel, TheTrunkFillsAnEmptyWingBeforeAnything) {
  EagleSearchState model;
  model.Deal(false);
  Lay(model, {{ES_RESERVE, {C(9, CLUBS)}}, {ES_HAND1, {C(2, SPADES)}}, {ES_FOUNDATION1, {C(ACELOW, SPADES)}},
              {ES_STOCK, {C(4, HEARTS)}}});
  model.state.baseRank = ACELOW;
  // Seven wings are empty and the first of them gets the card, whichever way the coin falls.
  for (bool heads : {true, false}) {
    NextFlip(heads);
    EXPECT_MOVE(model, ES_RESERVE, ES_HAND1 + 1);
  }
  // With no trunk left, heads turns the stock first, tails plays home.
  model.state.reserve.Clear(true);
  // No move was applied, so the seven wings are still empty; without a trunk card they no longer
  // hold up the choice.
  NextFlip(true);
  EXPECT_MOVE(model, ES_STOCK, ES_FLIP);
  NextFlip(false);
  EXPECT_MOVE(model, ES_HAND1, ES_FOUNDATION1);
}

TEST(EagleModel, WingsHoldThreeAndALoneCardStays) {
  EagleSearchState model;
  model.Deal(false);
  // Wings build down in suit, again with a king on an ace.
  EXPECT_TRUE(EagleSearchState::CanStackOn(C(KING, HEARTS), C(ACELOW, HEARTS)));
  EXPECT_FALSE(EagleSearchState::CanStackOn(C(KING, HEARTS), C(ACELOW, SPADES)));
  EXPECT_FALSE(EagleSearchState::CanStackOn(C(5, HEARTS), C(6, DIAMONDS)));
  // A one-card wing never moves onto an empty wing; onto a card it may.
  Lay(model, {{ES_HAND1, {C(5, HEARTS)}}, {ES_HAND1 + 2, {C(6, HEARTS)}}});
  // The two tests answer different questions: the card may lie on the empty wing, but moving it
  // there would just leave another wing empty.
  EXPECT_EQ(model.MovableCard(ES_HAND1, ES_HAND1 + 1), C(5, HEARTS));
  EXPECT_FALSE(model.IsUsefulMove(ES_HAND1, ES_HAND1 + 1));
  EXPECT_TRUE(model.IsUsefulMove(ES_HAND1, ES_HAND1 + 2));
  // Two onto two would make four: no move; onto one it makes three.
  Lay(model, {{ES_HAND1, {C(7, SPADES), C(6, SPADES)}}, {ES_HAND1 + 1, {C(9, SPADES), C(8, SPADES)}},
              {ES_HAND1 + 2, {C(8, SPADES)}}});
  // The 7S fits on the 8S but brings the 6S along, and the 6S alone does not fit.
  EXPECT_EQ(model.MovableCard(ES_HAND1, ES_HAND1 + 1), EMPTY_CARD);
  // A wing of three takes no card, though the rank and suit would fit.
  model.state.hands[1].Push(C(KING, CLUBS));
  EXPECT_FALSE(model.CanMoveToHand(C(QUEEN, CLUBS), ES_HAND1 + 1));
  // One card and the two that move make exactly the three a wing holds.
  EXPECT_EQ(model.MovableCard(ES_HAND1, ES_HAND1 + 2), C(7, SPADES));
  model.ApplyMove({ES_HAND1, ES_HAND1 + 2});
  EXPECT_EQ(model.state.hands[2].Size(), 3);
  EXPECT_EQ(model.state.hands[0].Size(), 0);
}

TEST(EagleModel, TheRedealRepeatsTheFirstPassLessThePlayedCards) {
  Random seed(12);
  EagleSearchState model;
  model.Deal(false);
  std::vector<CardCode> order;
  for (int slot = model.state.stock.Size() - 1; slot >= 0; --slot) order.push_back(model.state.stock.cards[slot]);
  for (size_t i = 0; i < order.size(); ++i) {
    model.ApplyMove({ES_STOCK, ES_FLIP});
    // Every fifth card turned is played away.
    if (i % 5 == 0) model.state.flip.Pop();
  }
  // Nothing to play: the stock is empty and the redeal still to come.
  Lay(model, {{ES_FLIP, {C(9, CLUBS), C(3, HEARTS)}}, {ES_FOUNDATION1, {C(QUEEN, DIAMONDS)}}});
  // The wings get the fives and sevens of the four suits. Nothing stacks without a six or an
  // eight, and neither flip card finds a place, so only the redeal is left.
  for (int i = 0; i < 8; ++i) model.state.hands[i].Push(C(i < 4 ? 5 : 7, i % 4 + 1));
  // The laid foundation starts at the queen, so an empty one waits for a queen and this one for
  // the KD.
  model.state.baseRank = QUEEN;
  EXPECT_FALSE(model.IsLost());
  NextFlip(false);
  EXPECT_MOVE(model, ES_FLIP, ES_STOCK);
  model.ApplyMove({ES_FLIP, ES_STOCK});
  // The bottom card of the flip becomes the top of the stock, so it is turned first again.
  EXPECT_EQ(model.state.stock.Top(), C(9, CLUBS));
  model.ApplyMove({ES_STOCK, ES_FLIP});
  model.ApplyMove({ES_STOCK, ES_FLIP});
  EXPECT_TRUE(model.IsLost()) << "one redeal only";

  // The whole first pass, less the played cards, comes again in its order.
  model.Deal(false);
  // The new deal also sets the count of redeals back, which is why one more is possible here and
  // numResets reads 1 after it.
  order.clear();
  // Going from the top slot down lists the cards in the order in which they will be turned.
  for (int slot = model.state.stock.Size() - 1; slot >= 0; --slot) order.push_back(model.state.stock.cards[slot]);
  std::vector<CardCode> kept;
  for (size_t i = 0; i < order.size(); ++i) {
    model.ApplyMove({ES_STOCK, ES_FLIP});
    // The card just turned is on top of the flip, so popping removes that card. Of 29 cards, those
    // at 0, 5, 10, 15, 20 and 25 go and 23 are kept.
    if (i % 5 == 0)
      model.state.flip.Pop();
    else
      kept.push_back(order[i]);
  }
  model.ApplyMove({ES_FLIP, ES_STOCK});
  EXPECT_EQ(model.state.numResets, 1);
  std::vector<CardCode> again;
  for (int slot = model.state.stock.Size() - 1; slot >= 0; --slot) again.push_back(model.state.stock.cards[slot]);
  EXPECT_EQ(again, kept);
}

// ---------------------------------------------------------------------------
TEST(FourSeasonsModel, TheDealAndItsRecord) {
  Random seed(13);
  FourSeasonsSearchState model;
  model.Deal();
  for (const SolStack& hand : model.state.hands) EXPECT_EQ(hand.Size(), 1);
  // Five hands and one foundation card leave 46.
  EXPECT_EQ(model.state.stock.Size(), 46);
  EXPECT_EQ(model.state.baseRank, GetRank(model.state.foundations[0].cards[0]));
  model.RecordDeal();
  EXPECT_EQ(model.state.deal[4], model.state.hands[4].cards[0]);
  EXPECT_EQ(model.state.deal[5], model.state.foundations[0].cards[0]);
  // The stock follows the five hands and the foundation card, from its top in slot 6 to its bottom
  // card in slot 51.
  EXPECT_EQ(model.state.deal[6], model.state.stock.Top());
  EXPECT_EQ(model.state.deal[51], model.state.stock.cards[0]);
}

TEST(FourSeasonsModel, AnySuitDownAKingOnAnAceAndFoundationsTurn) {
  EXPECT_TRUE(FourSeasonsSearchState::CanStackOn(C(KING, HEARTS), C(ACELOW, SPADES)));
  EXPECT_TRUE(FourSeasonsSearchState::CanStackOn(C(5, HEARTS), C(6, HEARTS)));
  EXPECT_FALSE(FourSeasonsSearchState::CanStackOn(C(5, HEARTS), C(7, CLUBS)));
  FourSeasonsSearchState model;
  model.Deal();
  Lay(model, {{FS_FOUNDATION1, Built(CLUBS, JACK, KING)}});
  model.state.baseRank = JACK;
  EXPECT_TRUE(model.CanMoveToFoundation(C(ACELOW, CLUBS), FS_FOUNDATION1));
  // An empty foundation waits for the base rank, so the jack may start it and the ace may not.
  EXPECT_TRUE(model.CanMoveToFoundation(C(JACK, HEARTS), FS_FOUNDATION1 + 1));
  EXPECT_FALSE(model.CanMoveToFoundation(C(ACELOW, HEARTS), FS_FOUNDATION1 + 1));
}

TEST(FourSeasonsModel, AHandsOnlyCardNeverMovesAndTheStockTurnsOnce) {
  FourSeasonsSearchState model;
  model.Deal();
  Lay(model, {{FS_HAND1, {C(5, HEARTS)}}, {FS_HAND1 + 1, {C(6, CLUBS)}}, {FS_HAND1 + 2, {C(8, CLUBS)}},
              {FS_HAND1 + 3, {C(10, DIAMONDS)}}, {FS_HAND1 + 4, {C(QUEEN, SPADES)}}, {FS_FOUNDATION1, {C(9, SPADES)}},
              {FS_FLIP, {C(3, DIAMONDS)}}});
  model.state.baseRank = NINE;
  // The 5H fits on the 6C, but it is alone in its hand and uncovers nothing, so the move does not
  // keep the game alive.
  EXPECT_EQ(model.MovableCard(FS_HAND1, FS_HAND1 + 1), C(5, HEARTS));
  EXPECT_FALSE(model.FreesFoundationCard(FS_HAND1, FS_HAND1 + 1));
  // Nothing moves and there is no redeal: lost.
  EXPECT_TRUE(model.IsLost());
  // A card freeing a foundation card under it moves.
  Lay(model, {{FS_HAND1, {C(9, HEARTS), C(5, HEARTS)}}, {FS_HAND1 + 1, {C(6, CLUBS)}}, {FS_HAND1 + 2, {C(8, CLUBS)}},
              {FS_HAND1 + 3, {C(10, DIAMONDS)}}, {FS_HAND1 + 4, {C(QUEEN, SPADES)}}, {FS_FOUNDATION1, {C(9, SPADES)}},
              {FS_FLIP, {C(3, DIAMONDS)}}});
  // The 9H under the 5H has the base rank and could start an empty foundation, so moving the 5H
  // onto the 6C gains something.
  EXPECT_TRUE(model.FreesFoundationCard(FS_HAND1, FS_HAND1 + 1));
  EXPECT_FALSE(model.IsLost());
  // Two pops take away both cards of the first hand and leave it empty.
  model.state.hands[0].Pop();
  model.state.hands[0].Pop();
  // An empty hand takes the flip's card.
  NextFlip(false);
  EXPECT_MOVE(model, FS_FLIP, FS_HAND1);
}

TEST(FourSeasonsModel, HeadsTurnsTheStockFirstAndAHandHoldsFifteen) {
  FourSeasonsSearchState model;
  model.Deal();
  Lay(model, {{FS_HAND1, {C(ACELOW, SPADES)}}, {FS_FOUNDATION1, {C(KING, SPADES)}}, {FS_STOCK, {C(4, HEARTS)}}});
  // With kings as the base, the AS follows the KS, so a foundation play is open for the coin to
  // put first or second.
  model.state.baseRank = KING;
  NextFlip(true);
  EXPECT_MOVE(model, FS_STOCK, FS_FLIP);
  NextFlip(false);
  EXPECT_MOVE(model, FS_HAND1, FS_FOUNDATION1);
  std::vector<CardCode> column;
  // Fifteen ranks down from three, turning at the ace, end on a two. The suits simply take turns,
  // since any suit may be built on.
  for (int i = 0, rank = 3; i < 15; ++i, rank = rank == ACELOW ? KING : rank - 1)
    column.push_back(C(rank, i % 4 + 1));
  Lay(model, {{FS_HAND1, column}});
  // An ace would fit on this two, so the refusal below comes from the height alone.
  ASSERT_EQ(GetRank(model.state.hands[0].Top()), 2);
  EXPECT_FALSE(model.CanMoveToHand(C(ACELOW, CLUBS), FS_HAND1));
}

// ---------------------------------------------------------------------------
// Every option set: a fixed seed repeats the attempts; each won attempt's
// log, played again on a table laid from its deal record, wins.
struct SeedRow {
  const char* name;
  // Bit n switches option n on, as SeedOption reads it.
  int bits;
  // Must be large enough for at least one win with the seed the test uses, or the test fails. A
  // change to the dealing or to the choice of moves can call for another number.
  int attempts;
  // Adds one entry per attempt to the string and returns whether any attempt was won.
  std::function<bool(int, std::string&)> run;
};

// The factory is copied into the returned function, so every run starts with a model of its own
// while the attempts within a run share it.
template <class Model>
std::function<bool(int, std::string&)> Runner(std::function<Model*()> make) {
  return [make](int attempts, std::string& trace) {
    std::unique_ptr<Model> model(make());
    int wins = 0;
    for (int attempt = 0; attempt < attempts; ++attempt) {
      const bool won = model->TryDeal();
      wins += won;
      // An entry reads won, moves played, first card dealt: "1:57:12 " would be a win after 57
      // moves on a deal that began with card code 12. A change in deal, play or result therefore
      // shows up when two traces are compared.
      trace += std::to_string(won) + ":" + std::to_string(model->GetMovesPlayed()) + ":" +
               std::to_string(model->GetDeal()[0]) + " ";
      if (!won) continue;
      // The replay needs a second model, because the first has its cards in their final places and
      // still holds the log being read.
      std::unique_ptr<Model> again(make());
      soltest::LayFromDeal(*again, *model);
      for (int i = 0; i < model->state.numMoves; ++i) again->ApplyMove(model->state.moves[i]);
      // An EXPECT is needed here, since ASSERT returns without a value and this lambda returns a
      // bool.
      EXPECT_TRUE(again->IsWon()) << "attempt " << attempt;
    }
    return wins > 0;
  };
}

// Held outside the test because SeedOption is a plain function with no other way to learn the row.
// It must be set before a model reads its options.
int seedBits = 0;
bool SeedOption(int option) { return (seedBits >> option & 1) != 0; }

class StockSearchSeed : public ::testing::TestWithParam<SeedRow> {};

TEST_P(StockSearchSeed, AFixedSeedRepeatsTheAttemptsAndAWinReplays) {
  const SeedRow& row = GetParam();
  seedBits = row.bits;
  auto run = [&row](bool& won) {
    // The random numbers and the coin both steer an attempt, so both go back to their start; with
    // either left running, the second trace would differ from the first.
    Random seed(21);
    SolCoinFlip::Restart();
    std::string trace;
    won = row.run(row.attempts, trace);
    return trace;
  };
  // Taken before both runs, so the counts below cover the two together.
  const size_t mark = restest::DebugText().size();
  bool won = false;
  const std::string first = run(won);
  // Replays are made for won attempts only, so without a win the log would not be tested at all.
  EXPECT_TRUE(won) << "no win in " << row.attempts << " attempts";
  EXPECT_EQ(run(won), first);
  EXPECT_EQ(AssertsSince(mark), 0);
  const std::string log = restest::DebugText().substr(mark);
  // An attempt ends in one of these three lines, and the replays add none. Two runs of 100
  // attempts must therefore give 200 lines in total.
  EXPECT_EQ(restest::CountOf(log, "Found a winning hand after ") + restest::CountOf(log, "Game lost after ") +
                restest::CountOf(log, "Gave up search after 200 moves.\n"),
            2 * row.attempts);
  host::Headless().ClearRecords();
}

std::vector<SeedRow> SeedRows() {
  auto canfield = Runner<CanfieldSearchState>([] { return new CanfieldSearchState(SeedOption); });
  auto bristol = Runner<BristolSearchState>([] { return new BristolSearchState(SeedOption); });
  auto eagle = Runner<EagleSearchState>([] { return new EagleSearchState(SeedOption); });
  // This model is made without an option reader, so its single row leaves the bits at 0.
  auto seasons = Runner<FourSeasonsSearchState>([] { return new FourSeasonsSearchState; });
  return {
      {"CanfieldTen", 0, 100, canfield},          {"CanfieldThirteen", 1, 100, canfield},
      {"CanfieldTenFullBuilds", 2, 100, canfield}, {"CanfieldThirteenFullBuilds", 3, 100, canfield},
      {"Bristol", 0, 100, bristol},               {"BristolKingsFill", 1, 100, bristol},
      {"BristolInSuit", 2, 300, bristol},         {"BristolKingsFillInSuit", 3, 100, bristol},
      {"EagleFourteen", 0, 60, eagle},            {"EagleSeventeen", 1, 60, eagle},
      {"FourSeasons", 0, 200, seasons},
  };
}

// The row's name becomes part of the test's name, so it must be unique in the table and made of
// characters that gtest accepts, such as letters and digits.
INSTANTIATE_TEST_SUITE_P(Sets, StockSearchSeed, ::testing::ValuesIn(SeedRows()),
                         [](const ::testing::TestParamInfo<SeedRow>& info) { return std::string(info.param.name); });

}  // namespace solstocksearch_test
}  // namespace
