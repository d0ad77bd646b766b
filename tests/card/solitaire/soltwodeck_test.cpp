// The two-deck games at the table, played as a player does: Forty Thieves,
// Red and Black, Colorado, Two-pack Spider and Mount Olympus, with the
// cards a rule needs laid where it needs them.
#include <gtest/gtest.h>

#include "Card/solitaire/room/alhambra.h"
#include "Card/solitaire/room/colorado.h"
#include "Card/solitaire/room/fortythieves.h"
#include "Card/solitaire/room/mtolympus.h"
#include "Card/solitaire/room/redblack.h"
#include "Card/solitaire/room/solstock.h"
#include "Card/solitaire/room/sultan.h"
#include "Card/solitaire/room/twopkspider.h"
#include "tests/card/solitaire/soltwodeckplay.h"

namespace {
namespace soltwodeck_test {

using namespace soltest;

// These ids go to EnterGame, and the save test also uses them to pick a game and its record size.
// That test names three further games by bare number: 35, 37 and 44.
constexpr int kAlhambra = 36;
constexpr int kColorado = 38;
constexpr int kFortyThieves = 39;
constexpr int kMtOlympus = 40;
constexpr int kRedBlack = 41;
constexpr int kSpider = 42;
constexpr int kSultan = 43;

using SolTwoDeck = SolTwoDeckTest;

// ---------------------------------------------------------------------------
TEST_F(SolTwoDeck, FortyThievesDealsFourFaceUpToEachColumnAndKeepsSixtyFourInTheStock) {
  ASSERT_NE(EnterGame(kFortyThieves), nullptr);
  for (int i = 0; i < FortyThieves::TABLEAU; ++i) {
    // ASSERT leaves the test at the first column of the wrong size, so the loop below does not ask
    // a short pile for a card it lacks.
    ASSERT_EQ(Pile(i)->Size(), 4) << i;
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(Pile(i)->GetCard(k)->IsFaceUp()) << i;
  }
  for (int i = FortyThieves::FLIP; i < FortyThieves::PILES; ++i) EXPECT_TRUE(Pile(i)->IsEmpty()) << i;
  EXPECT_EQ(StockCount(), 64);
  // The deck's size counts dealt cards too: 64 in the stock and four on each of ten columns make
  // 104. What is left to draw is StockCount, not this.
  EXPECT_EQ(solGame->deck->Size(), 104);
}

TEST_F(SolTwoDeck, FortyThievesColumnsHoldFifteenAndTheFlipPileTakesNothingFromPlay) {
  ASSERT_NE(EnterGame(kFortyThieves), nullptr);
  Clear(0, 9);
  // Fourteen cards are laid directly, so the king of hearts may lie on the two of spades. The jack
  // makes fifteen. The ten would follow the jack in rank and suit, which leaves the column's size
  // as the one ground for refusing it.
  PutAll(0, {"KS", "QS", "JS", "TS", "9S", "8S", "7S", "6S", "5S", "4S", "3S", "2S", "KH", "QH"});
  SolCard* jack = Spare("JH", {0});
  EXPECT_TRUE(Pile(0)->CanAccept(jack)) << "the fifteenth card";
  Put(0, jack);
  EXPECT_FALSE(Pile(0)->CanAccept(Spare("TH", {0}))) << "a sixteenth card, though it fits";
  // Two clicks are needed so that a card lies under the flip pile's top. The loop below offers
  // that covered card to each pile, the flip pile included, and none may take it.
  ClickStock();
  ClickStock();
  SolHand* flip = Pile(FortyThieves::FLIP);
  ASSERT_EQ(flip->Size(), 2);
  EXPECT_FALSE(flip->CanAccept(Pile(1)->GetTopCard())) << "a column card onto the flip pile";
  for (int i = 0; i < FortyThieves::PILES; ++i)
    EXPECT_FALSE(Pile(i)->CanAccept(flip->GetCard(0))) << "the card under the flip pile's top, to pile " << i;
}

TEST_F(SolTwoDeck, FortyThievesTwoAcesOfASuitEachStartAFoundation) {
  ASSERT_NE(EnterGame(kFortyThieves), nullptr);
  Put(FortyThieves::FIRST_FOUNDATION, Spare("AS"));
  // The second ace is laid on a column's top before it is offered, since a covered card is refused
  // even where its rank fits. The search must then skip the foundation that the first ace holds
  // and return the pile index of the next one.
  Put(0, Spare("AS"));
  SolCard* second = Pile(0)->GetTopCard();
  EXPECT_TRUE(Pile(FortyThieves::FIRST_FOUNDATION + 1)->CanAccept(second));
  EXPECT_EQ(solGame->FindFoundationFor(second), FortyThieves::FIRST_FOUNDATION + 1);
}

TEST_F(SolTwoDeck, FortyThievesEmptyColumnsStillTakeTheFlipPilesCard) {
  ASSERT_NE(EnterGame(kFortyThieves), nullptr);
  ClickStock();
  Put(FortyThieves::FLIP, Spare("5S", {FortyThieves::FLIP}));
  // Every column empty and the stock gone: the flip pile's five, which no
  // foundation takes, can still go onto any column.
  for (int i = 0; i < FortyThieves::TABLEAU; ++i)
    while (SolCard* card = Pile(i)->GetTopCard()) Discard(card);
  // With the count at zero there is nothing to draw, and the columns were emptied above, so a true
  // answer from HasMovesLeft has to come from the five on the flip pile.
  solGame->stock->SetCardCount(0);
  EXPECT_TRUE(solGame->HasMovesLeft());
}

// ---------------------------------------------------------------------------
TEST_F(SolTwoDeck, RedAndBlackDealsTheAcesFirstInSuitOrder) {
  ASSERT_NE(EnterGame(kRedBlack), nullptr);
  // Suits are numbered 0 spades, 1 clubs, 2 diamonds and 3 hearts, so the aces run clubs,
  // diamonds, hearts, spades, and then the same again for the second deck.
  const int suits[] = {1, 2, 3, 0, 1, 2, 3, 0};
  for (int f = 0; f < 8; ++f) {
    const SolHand* foundation = Pile(RedBlack::FIRST_FOUNDATION + f);
    ASSERT_EQ(foundation->Size(), 1);
    EXPECT_EQ(foundation->GetTopCard()->GetRank(), 1);
    EXPECT_EQ(foundation->GetTopCard()->GetSuit(), suits[f]) << f;
  }
  // The bound takes in the flip pile, which is dealt one card as well. Eight aces, eight columns,
  // one flip card and 87 in the stock make 104.
  for (int i = 0; i <= RedBlack::FLIP; ++i) EXPECT_EQ(Pile(i)->Size(), 1) << i;
  EXPECT_EQ(solGame->score, 8);
  EXPECT_EQ(StockCount(), 87);
}

TEST_F(SolTwoDeck, RedAndBlackRefillsAnEmptiedColumnFromTheStockAndOneUndoTakesItAllBack) {
  ASSERT_NE(EnterGame(kRedBlack), nullptr);
  // The flip pile is emptied first, so a card that later fills column 0 can have come only from
  // the stock. Column 0's own card then moves away, which leaves the two of diamonds alone there,
  // and its departure empties the column. The snapshot is taken after this setup, so it is the
  // state one undo must reach.
  Put(1, Pile(RedBlack::FLIP)->GetTopCard());
  Put(2, Pile(0)->GetTopCard());
  Put(0, Spare("2D", {0}));
  const std::string before = Table();
  const int stock = StockCount();
  DoubleClick(Pile(0)->GetTopCard());
  EXPECT_EQ(Pile(RedBlack::FIRST_FOUNDATION)->Size(), 2) << "the two of diamonds on the ace of clubs";
  EXPECT_EQ(Pile(0)->Size(), 1) << "the stock's next card fills the column";
  EXPECT_TRUE(Pile(RedBlack::FLIP)->IsEmpty());
  EXPECT_EQ(StockCount(), stock - 1);
  // A single undo must reverse both the move to the foundation and the refill that followed it,
  // with the stock's count back as well.
  CtrlZ();
  EXPECT_EQ(Table(), before);
  EXPECT_EQ(StockCount(), stock);
  // With the stock empty as well, the column stays empty.
  solGame->stock->SetCardCount(0);
  // The undo has put the two of diamonds back in column 0, so the same double click can be
  // repeated, now without a card to refill from.
  DoubleClick(Pile(0)->GetTopCard());
  EXPECT_TRUE(Pile(0)->IsEmpty());
  EXPECT_FALSE(Asserted());
}

TEST_F(SolTwoDeck, RedAndBlacksRedealUndoneGivesTheFlipPileBackInOrder) {
  ASSERT_NE(EnterGame(kRedBlack), nullptr);
  // The deal leaves one card on the flip pile, so four clicks bring it to five, the number the
  // redeal must later return to the stock.
  for (int i = 0; i < 4; ++i) ClickStock();
  solGame->stock->SetCardCount(0);
  // Refresh is called after the count is set by hand and before the reset button is looked at; the
  // button must be showing for the redeal below.
  solGame->stock->Refresh();
  auto* game = static_cast<RedBlack*>(solGame);
  ASSERT_FALSE(game->GetResetButton()->IsHidden());
  const std::vector<std::string> flip = Names(RedBlack::FLIP);
  ASSERT_EQ(flip.size(), 5u);
  ClickReset();
  EXPECT_TRUE(Pile(RedBlack::FLIP)->IsEmpty());
  EXPECT_TRUE(game->redealUsed);
  EXPECT_EQ(StockCount(), 5);
  // The undo has four things to restore: the flip pile in its old order, the unused redeal, the
  // visible button and a stock of zero. Comparing names catches a pile that comes back reversed,
  // which its size would not show.
  CtrlZ();
  EXPECT_EQ(Names(RedBlack::FLIP), flip);
  EXPECT_FALSE(game->redealUsed);
  EXPECT_FALSE(game->GetResetButton()->IsHidden());
  EXPECT_EQ(StockCount(), 0);
}

TEST_F(SolTwoDeck, RedAndBlacksUnusedRedealIsNoMoveWithoutAFlipPile) {
  ASSERT_NE(EnterGame(kRedBlack), nullptr);
  auto* game = static_cast<RedBlack*>(solGame);
  solGame->stock->SetCardCount(0);
  for (int i = 0; i <= RedBlack::FLIP; ++i)
    while (SolCard* card = Pile(i)->GetTopCard()) Discard(card);
  // A king alone in each column: nothing goes anywhere.
  for (const char* king : {"KS", "KC", "KD", "KH"})
    for (int copy = 0; copy < 2; ++copy) {
      // Each king goes to the first empty column, so the two copies of four kings fill all eight
      // columns with one card each. The search ends because the loop above emptied the columns.
      int column = 0;
      while (!Pile(column)->IsEmpty()) ++column;
      Put(column, Spare(king, {0, 1, 2, 3, 4, 5, 6, 7}));
    }
  // The redeal must still be unused here, or the test would prove nothing: the point is that an
  // available redeal does not count as a move when the flip pile has no cards to turn back.
  ASSERT_FALSE(game->redealUsed);
  EXPECT_FALSE(solGame->HasMovesLeft());
}

// ---------------------------------------------------------------------------
TEST_F(SolTwoDeck, ColoradoRefillsAnEmptiedPileFromTheStockAndOneUndoTakesBoth) {
  ASSERT_NE(EnterGame(kColorado), nullptr);
  for (int i = 0; i < Colorado::TABLEAU; ++i) ASSERT_EQ(Pile(i)->Size(), 1) << i;
  // Twenty piles of one card and 84 in the stock make 104, so the foundations start empty.
  EXPECT_EQ(StockCount(), 84);
  // Pile 0's card is moved away so that the ace lies there alone. When the ace goes to a
  // foundation the pile is empty, and that brings the refill.
  Put(1, Pile(0)->GetTopCard());
  Put(0, Spare("AS", {0}));
  EXPECT_FALSE(Pile(2)->CanAccept(Pile(0)->GetTopCard())) << "a pile's card goes only to a foundation";
  const std::string before = Table();
  const int stock = StockCount();
  DoubleClick(Pile(0)->GetTopCard());
  EXPECT_EQ(Pile(Colorado::FIRST_UP)->Size(), 1);
  EXPECT_EQ(Pile(0)->Size(), 1);
  EXPECT_EQ(StockCount(), stock - 1);
  CtrlZ();
  EXPECT_EQ(Table(), before);
  EXPECT_FALSE(Asserted());
}

TEST_F(SolTwoDeck, ColoradoGivesEachSuitOneFoundationOfAGroup) {
  ASSERT_NE(EnterGame(kColorado), nullptr);
  // The ace and the king are laid on foundations in the middle of their groups, not on the first
  // ones. The rule must therefore look through the whole group for the suit: the second ace of
  // spades is refused at each empty place before and after the first, while the ace of diamonds is
  // taken at all of them.
  Put(Colorado::FIRST_UP + 1, Spare("AS"));
  Put(Colorado::FIRST_DOWN + 2, Spare("KH"));
  // The cards offered lie on top of piles, where they can be played.
  Put(16, Spare("AS"));
  Put(17, Spare("AD"));
  Put(18, Spare("KH"));
  Put(19, Spare("KC"));
  for (int f = Colorado::FIRST_UP; f < Colorado::FIRST_DOWN; ++f) {
    if (!Pile(f)->IsEmpty()) continue;
    EXPECT_FALSE(Pile(f)->CanAccept(Pile(16)->GetTopCard())) << f;
    EXPECT_TRUE(Pile(f)->CanAccept(Pile(17)->GetTopCard())) << f;
  }
  // The downward group runs to the last pile, so PILES is its end. Foundations already begun are
  // skipped, because they refuse an ace or king by rank and would say nothing about the suit rule.
  for (int f = Colorado::FIRST_DOWN; f < Colorado::PILES; ++f) {
    if (!Pile(f)->IsEmpty()) continue;
    EXPECT_FALSE(Pile(f)->CanAccept(Pile(18)->GetTopCard())) << f;
    EXPECT_TRUE(Pile(f)->CanAccept(Pile(19)->GetTopCard())) << f;
  }
}

TEST_F(SolTwoDeck, ColoradosStockWaitsWhileTheFlipPileHoldsItsCard) {
  ASSERT_NE(EnterGame(kColorado), nullptr);
  ClickStock();
  ASSERT_EQ(Pile(Colorado::FLIP)->Size(), 1);
  EXPECT_EQ(StockCount(), 83);
  // The second click must change nothing: the flip pile stays at one card and the stock at 83
  // until that card is played.
  ClickStock();
  EXPECT_EQ(Pile(Colorado::FLIP)->Size(), 1);
  EXPECT_EQ(StockCount(), 83);
  DragOnto(Pile(Colorado::FLIP)->GetTopCard(), 5);
  EXPECT_EQ(Pile(5)->Size(), 2) << "any card from the flip pile on any pile";
}

// ---------------------------------------------------------------------------
TEST_F(SolTwoDeck, SpiderDealsSixAndFiveWithOnlyTheTopsFaceUp) {
  ASSERT_NE(EnterGame(kSpider), nullptr);
  for (int i = 0; i < TwoPkSpider::COLUMNS; ++i) {
    // Four columns of six and six of five are 54 cards, which leaves 50 in the stock, or five
    // clicks of ten cards.
    ASSERT_EQ(Pile(i)->Size(), i < 4 ? 6 : 5) << i;
    for (int k = 0; k < Pile(i)->Size(); ++k)
      EXPECT_EQ(Pile(i)->GetCard(k)->IsFaceUp(), k == Pile(i)->Size() - 1) << i << " " << k;
  }
  EXPECT_EQ(StockCount(), 50);
  EXPECT_EQ(solGame->GetScore(), 0);
}

TEST_F(SolTwoDeck, SpiderTakesOffOnlyARunAloneInItsColumnAndOneUndoBringsItBack) {
  ASSERT_NE(EnterGame(kSpider), nullptr);
  Clear(0, 9);
  // The run is one ace short of thirteen cards. It mixes suits, and the red ace will lie on a red
  // two, so a finished run is judged by rank and not by suit or colour.
  PutAll(0, {"KS", "QH", "JC", "TD", "9S", "8H", "7C", "6D", "5S", "4H", "3C", "2D"});
  Clear(1, 9);
  Put(1, Spare("AH", {0}));
  const std::string before = Table();
  // This one drag both completes the run and takes it off, for 13 points, one per card. The undo
  // below must therefore reverse the two together.
  DragOnto(Pile(1)->GetTopCard(), 0);
  EXPECT_TRUE(Pile(0)->IsEmpty()) << "the run leaves the table";
  EXPECT_EQ(solGame->score, 13);
  CtrlZ();
  EXPECT_EQ(Table(), before) << "one undo lays the run back and the ace where it was";
  EXPECT_EQ(solGame->score, 0);
  // The same run on another card stays.
  Clear(0, 8);
  // With the nine of clubs under the king, the ace still completes a run of thirteen, but the
  // column holds fourteen cards. The run is then not alone, so it stays and scores nothing.
  Put(0, Spare("9C", {0}));
  PutAll(0, {"KS", "QH", "JC", "TD", "9S", "8H", "7C", "6D", "5S", "4H", "3C", "2D"});
  DragOnto(Pile(1)->GetTopCard(), 0);
  EXPECT_EQ(Pile(0)->Size(), 14);
  EXPECT_EQ(solGame->score, 0);
  EXPECT_FALSE(Asserted());
}

TEST_F(SolTwoDeck, SpiderLiftsARunOnlyFromItsLowestCardAndScoresRunsOnceMoved) {
  ASSERT_NE(EnterGame(kSpider), nullptr);
  Clear(0, 9);
  PutAll(0, {"9S", "8H", "7S"});
  // Card 0 is the bottom of the run, the nine, and lifting from there takes all three cards.
  // Starting at the eight would split the run, so that is refused.
  EXPECT_TRUE(Pile(0)->IsMovableRun(Pile(0)->GetCard(0)));
  EXPECT_FALSE(Pile(0)->IsMovableRun(Pile(0)->GetCard(1)));
  EXPECT_EQ(solGame->GetScore(), 0) << "no score before the first move";
  // Laying the cards by hand did not count as a move, so GetScore was still zero with a run on the
  // table. The stock click is the first move, and from then on runs are scored.
  ClickStock();
  EXPECT_GT(solGame->GetScore(), 0);
}

TEST_F(SolTwoDeck, SpidersClickIsRefusedAtTwentyFiveAndSameDealStartsAtTheFirstColumn) {
  ASSERT_NE(EnterGame(kSpider), nullptr);
  // The index goes round columns 1 to 9 and takes a top card wherever more than one is left, so no
  // column is emptied. Column 0 needs 19 cards to grow from 6 to 25, and the others can spare 39,
  // so the loop ends.
  for (int i = 1; Pile(0)->Size() < TwoPkSpider::COLUMN_CAPACITY; i = i % 9 + 1)
    if (Pile(i)->Size() > 1) Put(0, Pile(i)->GetTopCard());
  // The first column now reaches over the stock: the stock is clicked as
  // its own click does.
  auto click = [] {
    SolStock* stock = solGame->stock;
    // An ASSERT inside a lambda leaves only the lambda. If the stock cannot draw, the test goes on
    // and the counts below fail as well.
    ASSERT_TRUE(stock->CanDraw());
    stock->drawing = true;
    stock->DrawCards();
  };
  // The first click finds its starting column, 0, full at 25: it deals nothing and only moves the
  // start on to column 1. The second deals ten cards, one to each column from column 1 round to
  // column 0, which reaches 26, and the start comes back to 1.
  click();
  EXPECT_EQ(StockCount(), 50) << "the click serves the full column first";
  EXPECT_EQ(TwoDeck()->Rotation(), 1);
  click();
  EXPECT_EQ(StockCount(), 40);
  EXPECT_EQ(Pile(0)->Size(), 26) << "a click's cards go on without a limit";
  EXPECT_EQ(TwoDeck()->Rotation(), 1);
  DealAgain(solGame->dealCodes);
  EXPECT_EQ(TwoDeck()->Rotation(), 0) << "the same deal serves the first column first";
  // Cards are drawn from the top of the deck downwards, so the first one from the top that is not
  // in play is the next to be dealt. It is found before the click, and must land on column 0 if
  // the rotation really began there.
  int next = -1;
  for (int i = solGame->deck->GetTop(); i >= 0 && next < 0; --i)
    if (!solGame->deck->GetCard(i)->inPlay) next = i;
  ClickStock();
  EXPECT_EQ(Pile(0)->GetTopCard(), solGame->deck->GetCard(next));
}

// ---------------------------------------------------------------------------
TEST_F(SolTwoDeck, MountOlympusDealsTheAcesAboveTheTwosOfTheirSuits) {
  ASSERT_NE(EnterGame(kMtOlympus), nullptr);
  // Both copies of a suit stand side by side here: clubs, hearts, spades, diamonds. Later tests
  // rely on this pairing when they take the other club ace or two from the foundation next to the
  // first.
  const int suits[] = {1, 1, 3, 3, 0, 0, 2, 2};
  for (int f = 0; f < 8; ++f) {
    const SolCard* ace = Pile(MtOlympus::FIRST_ODD + f)->GetTopCard();
    const SolCard* two = Pile(MtOlympus::FIRST_EVEN + f)->GetTopCard();
    ASSERT_TRUE(ace && two);
    EXPECT_EQ(ace->GetRank(), 1);
    EXPECT_EQ(two->GetRank(), 2);
    EXPECT_EQ(ace->GetSuit(), suits[f]) << f;
    EXPECT_EQ(two->GetSuit(), suits[f]) << f;
  }
  for (int i = 0; i < MtOlympus::TABLEAU; ++i) EXPECT_EQ(Pile(i)->Size(), 1);
  // Sixteen foundation cards score one each. With nine columns of one card and 79 in the stock
  // they make 104.
  EXPECT_EQ(solGame->score, 16);
  EXPECT_EQ(StockCount(), 79);
}

TEST_F(SolTwoDeck, MountOlympusFoundationsEndAtTheKingAndTheQueen) {
  ASSERT_NE(EnterGame(kMtOlympus), nullptr);
  // Foundations climb by two ranks. The odd one goes ace, 3, 5, 7, 9, jack, king, which is seven
  // cards; the even one goes 2, 4, 6, 8, ten, queen, which is six.
  PutAll(MtOlympus::FIRST_ODD, {"3C", "5C", "7C", "9C", "JC"});
  Put(0, Spare("KC"));
  EXPECT_TRUE(Pile(MtOlympus::FIRST_ODD)->CanAccept(Pile(0)->GetTopCard()));
  Put(MtOlympus::FIRST_ODD, Pile(0)->GetTopCard());
  EXPECT_EQ(Pile(MtOlympus::FIRST_ODD)->Size(), 7);
  // The other two of clubs, taken off its foundation, would follow the
  // king by rank.
  Put(0, Pile(MtOlympus::FIRST_EVEN + 1)->GetTopCard());
  EXPECT_FALSE(Pile(MtOlympus::FIRST_ODD)->CanAccept(Pile(0)->GetTopCard()));
  PutAll(MtOlympus::FIRST_EVEN, {"4C", "6C", "8C", "TC", "QC"});
  EXPECT_EQ(Pile(MtOlympus::FIRST_EVEN)->Size(), 6);
  // Two ranks above the queen is 14, which is the ace again if ranks wrap round at 13. The other
  // ace of clubs is offered to show that the foundation is closed and does not wrap.
  Put(0, Pile(MtOlympus::FIRST_ODD + 1)->GetTopCard());
  EXPECT_FALSE(Pile(MtOlympus::FIRST_EVEN)->CanAccept(Pile(0)->GetTopCard()));
  EXPECT_FALSE(Pile(1)->CanAccept(Pile(MtOlympus::FIRST_EVEN)->GetTopCard())) << "nothing comes back";
}

TEST_F(SolTwoDeck, MountOlympusRefillsAnEmptiedColumnAndOneUndoTakesBoth) {
  ASSERT_NE(EnterGame(kMtOlympus), nullptr);
  // The three of clubs must be alone in column 0, so that playing it on the ace of clubs empties
  // the column and calls for a card from the stock.
  Put(1, Pile(0)->GetTopCard());
  Put(0, Spare("3C", {0}));
  const std::string before = Table();
  const int stock = StockCount();
  DoubleClick(Pile(0)->GetTopCard());
  EXPECT_EQ(Pile(MtOlympus::FIRST_ODD)->Size(), 2);
  EXPECT_EQ(Pile(0)->Size(), 1);
  EXPECT_EQ(StockCount(), stock - 1);
  CtrlZ();
  EXPECT_EQ(Table(), before);
  EXPECT_FALSE(Asserted());
}

// ---------------------------------------------------------------------------
TEST_F(SolTwoDeck, SultanLaysTheKingsAndTheAceOfHeartsRoundTheCentre) {
  ASSERT_NE(EnterGame(kSultan), nullptr);
  // The two entries of -1 stand where the hearts are. Place 3 holds the ace of hearts and is
  // checked in its own branch, and place 4 holds a king, whose -1 is read as suit 3. The other
  // king of hearts lies in the centre.
  const int suits[] = {0, 2, 1, -1, -1, 0, 2, 1};
  EXPECT_EQ(Pile(Sultan::CENTRE)->GetTopCard()->GetRank(), 13);
  EXPECT_EQ(Pile(Sultan::CENTRE)->GetTopCard()->GetSuit(), 3);
  for (int f = 0; f < 8; ++f) {
    const SolCard* card = Pile(Sultan::FIRST_FOUNDATION + f)->GetTopCard();
    ASSERT_NE(card, nullptr);
    if (f == 3) {
      EXPECT_EQ(card->GetRank(), 1);
      EXPECT_EQ(card->GetSuit(), 3);
    } else {
      EXPECT_EQ(card->GetRank(), 13) << f;
      EXPECT_EQ(card->GetSuit(), suits[f] >= 0 ? suits[f] : 3) << f;
    }
  }
  for (int i = 0; i < Sultan::DIVAN; ++i) EXPECT_EQ(Pile(i)->Size(), 1);
  // Nine cards score one each: the centre king and the eight round it. Eight divan piles of one
  // card and 87 in the stock complete the 104.
  EXPECT_EQ(solGame->score, 9);
  EXPECT_EQ(StockCount(), 87);
}

TEST_F(SolTwoDeck, SultansKingsGoOnThroughTheAceAndTheAceEndsWithTheKing) {
  ASSERT_NE(EnterGame(kSultan), nullptr);
  const int spades = Sultan::FIRST_FOUNDATION;  // a king of spades
  Put(0, Spare("AS"));
  EXPECT_TRUE(Pile(spades)->CanAccept(Pile(0)->GetTopCard()));
  // The ace is really laid before the two is offered, so both steps past the king are tested: king
  // to ace, then ace to two.
  Put(spades, Pile(0)->GetTopCard());
  Put(0, Spare("2S"));
  EXPECT_TRUE(Pile(spades)->CanAccept(Pile(0)->GetTopCard()));
  const int hearts = Sultan::FIRST_FOUNDATION + 3;  // the ace of hearts
  // The ace and these eleven cards make twelve, and the king of hearts from the next foundation
  // makes thirteen. The ace offered after it is refused, although the step from king to ace is
  // allowed on the foundations that begin with a king.
  PutAll(hearts, {"2H", "3H", "4H", "5H", "6H", "7H", "8H", "9H", "TH", "JH", "QH"});
  Put(1, Pile(Sultan::FIRST_FOUNDATION + 4)->GetTopCard());
  EXPECT_TRUE(Pile(hearts)->CanAccept(Pile(1)->GetTopCard()));
  Put(hearts, Pile(1)->GetTopCard());
  EXPECT_EQ(Pile(hearts)->Size(), 13);
  Put(1, Spare("AH"));
  EXPECT_FALSE(Pile(hearts)->CanAccept(Pile(1)->GetTopCard())) << "the ace's foundation ends with the king";
}

TEST_F(SolTwoDeck, SultansEmptyDivanPileTakesOnlyTheFlipPilesCard) {
  ASSERT_NE(EnterGame(kSultan), nullptr);
  // Pile 1 is emptied without a refill. It must then refuse another divan pile's card and take the
  // one turned up from the stock.
  Discard(Pile(1)->GetTopCard());
  EXPECT_FALSE(Pile(1)->CanAccept(Pile(0)->GetTopCard()));
  ClickStock();
  ASSERT_EQ(Pile(Sultan::FLIP)->Size(), 1);
  EXPECT_TRUE(Pile(1)->CanAccept(Pile(Sultan::FLIP)->GetTopCard()));
}

TEST_F(SolTwoDeck, SultanRedealsTwiceAndAnUndoneRedealComesBackInOrder) {
  ASSERT_NE(EnterGame(kSultan), nullptr);
  auto* game = static_cast<Sultan*>(solGame);
  for (int i = 0; i < 3; ++i) ClickStock();
  solGame->stock->SetCardCount(0);
  solGame->stock->Refresh();
  ASSERT_FALSE(game->GetResetButton()->IsHidden());
  const std::vector<std::string> flip = Names(Sultan::FLIP);
  ClickReset();
  EXPECT_EQ(solGame->redeals, 1);
  EXPECT_EQ(StockCount(), 3);
  CtrlZ();
  EXPECT_EQ(Names(Sultan::FLIP), flip) << "the flip pile back in its order";
  EXPECT_EQ(solGame->redeals, 0);
  EXPECT_FALSE(game->GetResetButton()->IsHidden());
  ClickReset();
  ClickStock();
  solGame->stock->SetCardCount(0);
  solGame->stock->Refresh();
  ClickReset();
  EXPECT_EQ(solGame->redeals, 2);
  // A card is turned up again before the last check, so the flip pile is not empty. The button is
  // then hidden because both redeals are used, not for want of cards.
  ClickStock();
  solGame->stock->SetCardCount(0);
  solGame->stock->Refresh();
  EXPECT_TRUE(game->GetResetButton()->IsHidden()) << "no third redeal";
}

// ---------------------------------------------------------------------------
TEST_F(SolTwoDeck, AlhambraLaysAnAceAndAKingOfEachSuitAndFourCardsOnEachReserve) {
  ASSERT_NE(EnterGame(kAlhambra), nullptr);
  // The ace foundations run clubs, diamonds, spades, hearts, and the king foundations diamonds,
  // clubs, hearts, spades, so the two orders need separate tables.
  const int upSuits[] = {1, 2, 0, 3};
  const int downSuits[] = {2, 1, 3, 0};
  for (int f = 0; f < 4; ++f) {
    const SolCard* up = Pile(Alhambra::FIRST_UP + f)->GetTopCard();
    const SolCard* down = Pile(Alhambra::FIRST_DOWN + f)->GetTopCard();
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(up->GetRank(), 1) << f;
    EXPECT_EQ(up->GetSuit(), upSuits[f]) << f;
    EXPECT_EQ(down->GetRank(), 13) << f;
    EXPECT_EQ(down->GetSuit(), downSuits[f]) << f;
  }
  for (int r = 0; r < Alhambra::RESERVES; ++r) {
    ASSERT_EQ(Pile(r)->Size(), 4) << r;
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(Pile(r)->GetCard(k)->IsFaceUp());
  }
  EXPECT_EQ(solGame->score, 8);
  EXPECT_EQ(StockCount(), 64);
}

TEST_F(SolTwoDeck, AlhambrasWasteTakesAReserveCardOneRankApartInSuitAndNeverWhenEmpty) {
  ASSERT_NE(EnterGame(kAlhambra), nullptr);
  auto* game = static_cast<Alhambra*>(solGame);
  Put(0, Spare("5S", {Alhambra::WASTE}));
  EXPECT_FALSE(game->WasteTakes(Pile(0)->GetTopCard())) << "an empty waste takes no reserve card";
  Put(Alhambra::WASTE, Spare("AS", {0}));
  struct Case {
    const char* card;
    bool taken;
  };
  // On the ace of spades, the king and the two are both one rank away, since ranks wrap round. The
  // three and the queen are two away, and the two of hearts has the wrong suit. Each row adds its
  // card to reserve 1, so the reserve's first card is well covered by the check after the loop.
  for (const Case& row : {Case{"KS", true}, Case{"2S", true}, Case{"3S", false}, Case{"2H", false}, Case{"QS", false}}) {
    Put(1, Spare(row.card, {Alhambra::WASTE, 0}));
    EXPECT_EQ(game->WasteTakes(Pile(1)->GetTopCard()), row.taken) << row.card;
  }
  EXPECT_FALSE(game->WasteTakes(Pile(1)->GetCard(0))) << "only a reserve's top card plays";
  Put(Alhambra::WASTE, Spare("8D", {0, 1}));
  // Reserve 2 grows from four cards to five, so a size of four after the double click shows that
  // the nine left it.
  Put(2, Spare("9D", {Alhambra::WASTE, 0, 1}));
  ASSERT_TRUE(game->WasteTakes(Pile(2)->GetTopCard()));
  DoubleClick(Pile(2)->GetTopCard());
  EXPECT_EQ(Names(Alhambra::WASTE).back(), "9D");
  EXPECT_EQ(Pile(2)->Size(), 4);
}

TEST_F(SolTwoDeck, AlhambrasStockWaitsForTheFlipCardWhichADoubleClickLaysOnTheWaste) {
  ASSERT_NE(EnterGame(kAlhambra), nullptr);
  ClickStock();
  ASSERT_EQ(Pile(Alhambra::FLIP)->Size(), 1);
  ClickStock();
  EXPECT_EQ(Pile(Alhambra::FLIP)->Size(), 1);
  EXPECT_EQ(StockCount(), 63) << "no card while the flip pile holds one";
  Put(Alhambra::WASTE, Pile(Alhambra::FLIP)->GetTopCard());
  // Clubs have only their ace and king on the foundations, so the seven cannot go there, and the
  // double click has to choose the waste. The waste's top card does not matter for a card from the
  // flip pile.
  Put(Alhambra::FLIP, Spare("7C", {Alhambra::WASTE}));
  DoubleClick(Pile(Alhambra::FLIP)->GetTopCard());
  EXPECT_TRUE(Pile(Alhambra::FLIP)->IsEmpty());
  EXPECT_EQ(Names(Alhambra::WASTE).back(), "7C") << "any card goes from the flip pile onto the waste";
}

TEST_F(SolTwoDeck, AlhambraDealsTheWastesBottomCardFirstAfterARedealAndUndoGivesTheWasteBack) {
  ASSERT_NE(EnterGame(kAlhambra), nullptr);
  auto* game = static_cast<Alhambra*>(solGame);
  // The stock played out onto the waste.
  for (int i = solGame->deck->Size() - 1; i >= 0; --i)
    if (!solGame->deck->GetCard(i)->inPlay) Put(Alhambra::WASTE, solGame->deck->GetCard(i));
  const std::vector<std::string> waste = Names(Alhambra::WASTE);
  ASSERT_EQ(waste.size(), 64u);
  ASSERT_EQ(StockCount(), 0);
  solGame->stock->Refresh();
  ASSERT_FALSE(game->GetResetButton()->IsHidden());
  ClickReset();
  EXPECT_EQ(solGame->redeals, 1);
  EXPECT_EQ(StockCount(), 64);
  EXPECT_TRUE(Pile(Alhambra::WASTE)->IsEmpty());
  ClickStock();
  ASSERT_EQ(Names(Alhambra::FLIP), std::vector<std::string>{waste.front()})
      << "the first card put on the waste comes first";
  DoubleClick(Pile(Alhambra::FLIP)->GetTopCard());
  ClickStock();
  ASSERT_EQ(Names(Alhambra::FLIP), std::vector<std::string>{waste[1]});
  // Four undos match the four actions since the snapshot: the redeal, a stock click, the double
  // click onto the waste and a second stock click.
  CtrlZ();
  CtrlZ();
  CtrlZ();
  CtrlZ();
  EXPECT_EQ(Names(Alhambra::WASTE), waste) << "the waste back in its order";
  EXPECT_TRUE(Pile(Alhambra::FLIP)->IsEmpty());
  EXPECT_EQ(solGame->redeals, 0);
  EXPECT_FALSE(game->GetResetButton()->IsHidden());
  ClickReset();
  ClickStock();
  // The card goes on to the waste so that the next redeal has something to turn back. The same is
  // done once more after the second redeal, so the hidden button at the end is due to the limit of
  // two.
  DoubleClick(Pile(Alhambra::FLIP)->GetTopCard());
  solGame->stock->SetCardCount(0);
  solGame->stock->Refresh();
  ClickReset();
  EXPECT_EQ(solGame->redeals, 2);
  ClickStock();
  DoubleClick(Pile(Alhambra::FLIP)->GetTopCard());
  solGame->stock->SetCardCount(0);
  solGame->stock->Refresh();
  EXPECT_TRUE(game->GetResetButton()->IsHidden()) << "no third redeal";
  EXPECT_EQ(OnePlaceFault(), "");
}

TEST_F(SolTwoDeck, AlhambrasUnusedRedealIsNoMoveWithNothingToTurnBack) {
  ASSERT_NE(EnterGame(kAlhambra), nullptr);
  // The reserves are emptied because their cards could be moves themselves. What remains is an
  // unused redeal with nothing to turn over, which must not count until a card lies on the waste.
  for (int r = 0; r < Alhambra::RESERVES; ++r)
    while (SolCard* card = Pile(r)->GetTopCard()) Discard(card);
  solGame->stock->SetCardCount(0);
  solGame->stock->Refresh();
  ASSERT_EQ(solGame->redeals, 0);
  EXPECT_FALSE(solGame->HasMovesLeft()) << "neither the flip pile nor the waste holds a card";
  Put(Alhambra::WASTE, Spare("5C"));
  EXPECT_TRUE(solGame->HasMovesLeft()) << "the waste can be turned over";
}

// ---------------------------------------------------------------------------
// Save and restore: a table played on comes back as it was saved; Spider's
// record keeps a column of 30 cards.
struct SavedGame {
  int id;
  // The name becomes the last part of the test's name through SaveName. GoogleTest wants it unique
  // within one instantiation and made of letters, digits or underscores, hence no spaces.
  const char* name;
};

class SolTwoDeckSave : public SolTwoDeckTest, public ::testing::WithParamInterface<SavedGame> {};

TEST_P(SolTwoDeckSave, RestoresTheTableAsSaved) {
  const SavedGame row = GetParam();
  ASSERT_NE(EnterGame(row.id), nullptr);
  auto play = [this](int steps) {
    for (int i = 0; i < steps; ++i) {
      const std::vector<SolMove> moves = Moves();
      if (moves.empty()) return;
      // Stepping by seven varies the choice yet repeats it exactly in each run: at i = 2 with five
      // moves, 14 % 5 picks move 4. The check for an empty list above also keeps the remainder
      // from dividing by zero.
      Play(moves[static_cast<size_t>(i * 7) % moves.size()]);
    }
  };
  play(4);
  if (row.id == kSpider || row.id == kMtOlympus) {
    const int longest = row.id == kSpider ? 30 : 40;
    // Undealt cards are used first, and the loop below takes the rest from columns 1 to 8, leaving
    // one in each. That second loop matters when the four moves have used up the stock: four
    // Spider clicks would leave only ten cards there, too few to reach 30.
    for (int i = 0; i < solGame->deck->Size() && Pile(0)->Size() < longest; ++i)
      if (!solGame->deck->GetCard(i)->inPlay) Put(0, solGame->deck->GetCard(i));
    for (int i = 1; Pile(0)->Size() < longest; i = i % 8 + 1)
      if (Pile(i)->Size() > 1) Put(0, Pile(i)->GetTopCard());
  }
  const std::string table = Table();
  const std::string bytes = Save();
  ASSERT_EQ(static_cast<int>(bytes.size()), SolRecordSize(row.id));
  EXPECT_TRUE(IsSoundSolRecord(row.id, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  // More moves are made after saving, so that the table can differ from the record. Otherwise a
  // restore that did nothing would pass the comparison.
  play(3);
  solRoom->RestoreState(reinterpret_cast<const uint8_t*>(bytes.data()));
  Settle();
  EXPECT_EQ(Table(), table);
  EXPECT_EQ(OnePlaceFault(), "");
  EXPECT_FALSE(Asserted());
}

std::string SaveName(const ::testing::TestParamInfo<SavedGame>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Games, SolTwoDeckSave,
                         ::testing::Values(SavedGame{kFortyThieves, "FortyThieves"}, SavedGame{kRedBlack, "RedAndBlack"},
                                           SavedGame{kColorado, "Colorado"}, SavedGame{kSpider, "Spider"},
                                           SavedGame{kMtOlympus, "MountOlympus"}, SavedGame{kSultan, "Sultan"},
                                           SavedGame{kAlhambra, "Alhambra"},
                                           SavedGame{35, "AcesAndKings"},
                                           SavedGame{44, "Terrace"}),
                         SaveName);

// A second instantiation of the same suite needs a prefix of its own, so this one cannot be called
// Games.
INSTANTIATE_TEST_SUITE_P(Batsford, SolTwoDeckSave, ::testing::Values(SavedGame{37, "Batsford"}), SaveName);

}  // namespace soltwodeck_test
}  // namespace
