// The grid games on the table: Cribbage Square turns up the starter after
// the last placement and Poker Square does not, one undo takes back a
// placement with the card turned after it, the score labels, a drag onto a
// cell, Slide's pushes and triples, and saved games read back.
#include <gtest/gtest.h>

#include "Card/solitaire/solrecord.h"
#include "kivlib/kivtext.h"
#include "tests/card/solitaire/solgridplay.h"

namespace {

using namespace soltest;

class GridTest : public GridPlayTest {};

TEST_F(GridTest, CribbageSquareTurnsTheStarterAfterTheLastPlacementAndPokerSquareDoesNot) {
  for (int id : {10, 25}) {
    ASSERT_NE(EnterOpen(id), nullptr);
    GridGame* game = Grid();
    ASSERT_NE(Next(), nullptr) << "play starts with a card turned up";
    EXPECT_EQ(solGame->GetScore(), 0);
    // The gameOver test ends the loop if the game finishes early, so that nothing is dragged on a
    // finished table; the checks after the loop then look at the final state.
    for (int placed = 0; placed < game->Cells() && !solGame->gameOver; ++placed) {
      Place(placed);
      ASSERT_EQ(Pile(placed)->Size(), 1) << "the drag fills the cell, game " << id << " cell " << placed;
    }
    m_oDriver.RunUntil([] { return !solGame->scoreDisplay->IsHidden(); }, 200);
    EXPECT_TRUE(solGame->gameOver);
    // A card is left on the next pile only in game 10, where it is the starter; in game 25 the
    // pile must be empty.
    EXPECT_EQ(Next() != nullptr, id == 10) << "game " << id;
    // An exact 1 relies on the counters of each game starting at zero. The won figure below is
    // compared with the score, not with a number of wins.
    EXPECT_EQ(GetSolitairePlayed(id), 1);
    EXPECT_EQ(GetSolitaireWon(id), solGame->score) << "one game: its score is the average";
    EXPECT_EQ(GameAsserts(), "") << Log();
  }
}

TEST_F(GridTest, OneUndoTakesBackAPlacementAndTheCardTurnedAfterIt) {
  for (int id : {10, 25}) {
    ASSERT_NE(EnterOpen(id), nullptr);
    Place();
    // The snapshot is taken between the two placements, so a single Ctrl+Z has to put the second
    // card back and also take away the one turned up after it.
    const std::string before = GridTable();
    SolCard* second = Next();
    Place();
    // Without this check a placement that did nothing would let the undo comparison pass.
    ASSERT_NE(GridTable(), before);
    CtrlZ();
    EXPECT_EQ(GridTable(), before) << "game " << id;
    EXPECT_EQ(Next(), second);
  }
}

TEST_F(GridTest, CribbageSquareLabelsShowTheLinesAsTheyFill) {
  auto* game = dynamic_cast<CribSquare*>(EnterOpen(10, {false, true}));
  ASSERT_NE(game, nullptr);
  for (int i = 0; i < CribSquare::LABELS; ++i) {
    EXPECT_FALSE(game->Label(i)->IsHidden()) << "label " << i;
    EXPECT_STREQ(game->Label(i)->GetText(), "");
  }
  LayOut({{0, {"7S"}}, {1, {"8H"}}, {CribSquare::NEXT, {"2C"}}}, 40);
  solGame->score = 0;
  // Cell 5 lies outside row 0, which is cells 0 to 3, so the 2C leaves the row at 7 and 8, a
  // fifteen for two points. Label 4 belongs to that row, although the same row is Line(0) when it
  // is counted.
  Place(5);  // a move, so that the labels count
  EXPECT_EQ(std::string(game->Label(4)->GetText()), GetString("SID_SOLITAIRE_FIFTEEN_TWO")) << "row 0: 7 and 8";
  EXPECT_EQ(game->GetScore(), 0) << "a part row adds nothing";
  game->SetScoreLabels(false);
  // The labels are refreshed after the setting changes, and only then is the label checked for
  // being hidden.
  game->ShowHandScores();
  EXPECT_TRUE(game->Label(4)->IsHidden());
}

TEST_F(GridTest, CribbageSquareScoresTheFullSquareWithTheStarter) {
  ASSERT_NE(EnterOpen(10), nullptr);
  // Rows 5 5 5 J / 5 .. ; only row 0 is worth counting by hand.
  LayOut({{0, {"5H"}}, {1, {"5C"}}, {2, {"5D"}}, {3, {"JS"}}, {CribSquare::NEXT, {"5S"}}}, 40);
  auto* game = dynamic_cast<CribSquare*>(solGame);
  game->gameOver = true;
  // With the starter 5S: four fifteens of jack and five make 8, four of three fives make 8, four
  // of a kind makes 12, and the jack of the starter's suit makes 1, together 29.
  EXPECT_EQ(CountCribLine(game->Line(0)).Total(), 29);
  game->gameOver = false;
  // Without the starter, three fifteens of jack and five and one of three fives make 8, and three
  // of a kind makes 6.
  EXPECT_EQ(CountCribLine(game->Line(0)).Total(), 8 + 6) << "while the game runs the starter does not count";
}

// --- Slide ---------------------------------------------------------------
class SlideTest : public GridPlayTest {
 protected:
  Slide* EnterSlide(bool allSlides = false) { return dynamic_cast<Slide*>(EnterOpen(30, {allSlides})); }
  static std::string Row(int row) {
    std::string out;
    for (int c = 0; c < Slide::COLUMNS; ++c) {
      const SolCard* card = Pile(Slide::COLUMNS * row + c)->GetTopCard();
      out += card ? Name(card) : std::string("--");
      out += c + 1 < Slide::COLUMNS ? " " : "";
    }
    return out;
  }
};

TEST_F(SlideTest, APushFillsTheNearestGapOnly) {
  ASSERT_NE(EnterSlide(), nullptr);
  LayOut({{0, {"AS"}}, {1, {"2S"}}, {3, {"4S"}}, {5, {"6S"}}, {Slide::NEXT, {"9H"}}}, 10);
  // The push moves cards only as far as the first gap. AS and 2S shift right into cell 2, while 4S
  // in cell 3 and 6S in cell 5 stay, and the gap in cell 4 remains.
  ClickSlide(0);
  EXPECT_EQ(Row(0), "9H AS 2S 4S -- 6S");
  EXPECT_NE(Next(), nullptr) << "a new next card is turned up";
  EXPECT_EQ(OnePlaceFault(), "");
}

TEST_F(SlideTest, AFullRowPushesItsFarCardOutToTheStockOrTheDiscards) {
  ASSERT_NE(EnterSlide(), nullptr);
  // 6S matches 6H in the row: back into the stock.
  LayOut({{0, {"AS", }}, {1, {"2S"}}, {2, {"3S"}}, {3, {"4S"}}, {4, {"6H"}}, {5, {"6S"}}, {Slide::NEXT, {"9H"}}}, 10);
  ClickSlide(0);
  EXPECT_EQ(Row(0), "9H AS 2S 3S 4S 6H");
  // A card that went back to the stock is no longer in play, which tells it apart from one laid on
  // the discards.
  EXPECT_FALSE(Card("6S")->inPlay);
  EXPECT_EQ(solGame->stock->GetCardCount(), 10) << "one drawn, one back";
  // From the right: AS matches nothing: onto the discard row.
  LayOut({{0, {"AS"}}, {1, {"2S"}}, {2, {"3S"}}, {3, {"4S"}}, {4, {"5S"}}, {5, {"6S"}}, {Slide::NEXT, {"9H"}}}, 10);
  // Slide 4 pushes row 0 from its right end: the 9H enters at cell 5, the others move one cell
  // left, and the AS falls out of cell 0.
  ClickSlide(4);
  EXPECT_EQ(Row(0), "2S 3S 4S 5S 6S 9H");
  EXPECT_EQ(Pile(Slide::DISCARDS)->GetTopCard(), Card("AS"));
  EXPECT_EQ(OnePlaceFault(), "");
}

TEST_F(SlideTest, APushedOutCardIsDrawnAtOnceFromAnEmptyStock) {
  ASSERT_NE(EnterSlide(), nullptr);
  LayOut({{0, {"AS"}}, {1, {"2S"}}, {2, {"3S"}}, {3, {"4S"}}, {4, {"5S"}}, {5, {"9S"}}, {Slide::NEXT, {"9H"}}}, 0, Slide::DISCARDS);
  // The 9S pushed out matches the 9H that has just come in, so it goes to the stock. As the stock
  // held 0 cards, the 9S must be back there before the next card is drawn, or there would be none
  // to turn up.
  ClickSlide(0);
  EXPECT_EQ(Pile(0)->GetTopCard(), Card("9H"));
  EXPECT_EQ(Next(), Card("9S")) << GridTable();
  EXPECT_FALSE(solGame->gameOver);
}

TEST_F(SlideTest, OnlyVerticalTriplesLeaveAndOfFourTheUpperThree) {
  ASSERT_NE(EnterSlide(), nullptr);
  LayOut({{0, {"7S"}}, {6, {"7H"}}, {18, {"7C"}}, {7, {"KS"}}, {8, {"KH"}}, {9, {"KD"}}, {Slide::NEXT, {"7D"}}}, 10);
  // Rows are six cells wide, so cells 0, 6, 12 and 18 form one column. The 7D fills the gap at 12
  // and makes four sevens in line; those in cells 0, 6 and 12 leave. The three kings in cells 7 to
  // 9 lie in a row and stay.
  Place(12);
  EXPECT_EQ(Pile(Slide::FIRST_SET)->Size(), 3);
  EXPECT_EQ(Pile(18)->GetTopCard(), Card("7C")) << "the fourth seven stays";
  EXPECT_EQ(Pile(8)->GetTopCard(), Card("KH")) << "side by side is no triple";
  EXPECT_EQ(solGame->GetScore(), 7);
  const std::string after = GridTable();
  CtrlZ();
  EXPECT_EQ(Pile(Slide::FIRST_SET)->Size(), 0) << "one undo takes the triple back with the placement";
  EXPECT_EQ(Next(), Card("7D"));
  EXPECT_EQ(OnePlaceFault(), "");
}

// --- Saved games -----------------------------------------------------------
class GridSave : public GridPlayTest, public ::testing::WithParamInterface<int> {};

TEST_P(GridSave, ASavedGameComesBackAsItWasAndADamagedOneIsRefused) {
  const int id = GetParam();
  ASSERT_NE(EnterOpen(id), nullptr);
  // Slide's grid is full at the deal: its moves are pushes.
  auto move = [this, id] {
    if (id == 30)
      ClickSlide(0);
    else
      Place();
  };
  move();
  move();
  const std::string record = Save();
  ASSERT_EQ(record.size(), static_cast<size_t>(SolRecordSize(id)));
  ASSERT_TRUE(IsSoundSolRecord(id, reinterpret_cast<const uint8_t*>(record.data()), record.size()));
  const std::string saved = GridTable();
  // A third move after saving gives the restore something to take back.
  move();
  solRoom->RestoreState(reinterpret_cast<const uint8_t*>(record.data()));
  Frame();
  Settle();
  EXPECT_EQ(GridTable(), saved);
  EXPECT_EQ(OnePlaceFault(), "");
  // The last SolSnapshot::SIZE bytes are left out of the comparison; the part before them must be
  // the same byte for byte when the restored game is saved again.
  const size_t own = record.size() - SolSnapshot::SIZE;
  EXPECT_EQ(Save().substr(0, own), record.substr(0, own));
  std::string damaged = record;
  damaged[0] = static_cast<char>(200);
  EXPECT_FALSE(IsSoundSolRecord(id, reinterpret_cast<const uint8_t*>(damaged.data()), damaged.size()));
  // The bytes are undamaged here, so the length alone, one short, must cause the refusal.
  EXPECT_FALSE(IsSoundSolRecord(id, reinterpret_cast<const uint8_t*>(record.data()), record.size() - 1));
  EXPECT_EQ(GameAsserts(), "") << Log();
}

INSTANTIATE_TEST_SUITE_P(Games, GridSave, ::testing::Values(10, 25, 30));

}  // namespace

namespace {

using namespace soltest;

// --- Bowling -------------------------------------------------------------------
class BowlingTest : public GridPlayTest {
 protected:
  Bowling* EnterBowling(bool holdTwo = false) { return dynamic_cast<Bowling*>(EnterOpen(5, {holdTwo})); }
};

TEST_F(BowlingTest, HoldTwoEndsABallAfterTwoCardsOnTheBallPile) {
  for (bool holdTwo : {false, true}) {
    Bowling* game = EnterBowling(holdTwo);
    ASSERT_NE(game, nullptr);
    // A five on pin 3: nothing of five or lower goes behind it, so these
    // low cards all go to the ball pile.
    LayOut({{3, {"5S"}}, {Bowling::TURNED, {"2H"}}}, 40);
    // The order is tried from both sides of the five: the lower 2H may go on pile 0 but not on
    // pile 6, and the higher 6H the other way round.
    EXPECT_FALSE(Pile(6)->CanAccept(Card("2H")));
    EXPECT_TRUE(Pile(0)->CanAccept(Card("2H")));
    EXPECT_FALSE(Pile(0)->CanAccept(Card("6H")));
    EXPECT_TRUE(Pile(6)->CanAccept(Card("6H")));
    // A four fits no pin: it goes to the ball pile, its second card.
    LayOut({{3, {"5S"}}, {0, {"AS"}}, {1, {"2S"}}, {2, {"3S"}}, {Bowling::FIRST_BALL, {"4S"}}, {Bowling::TURNED, {"4H"}}},
           40);
    OpenDoubleClick(Card("4H"));
    // Both runs put a second card on the ball pile, and only the option differs: with it the first
    // ball is done, without it the ball goes on.
    EXPECT_EQ(game->GetBowler(0)->score.frames[0].done[0], holdTwo) << "hold two " << holdTwo;
  }
}

TEST_F(BowlingTest, TheMarkerBlinksOnlyWithTwoBowlers) {
  for (int count : {1, 2}) {
    // The second player is set up before the table is entered, so that the game finds two bowlers.
    // The count of 1 has to run first, as nothing here removes that player again.
    if (count == 2) m_poShell->GetPlayer(1)->Init(1, PLAYER_PORTRAIT);
    Bowling* game = EnterBowling();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->BowlerCount(), count);
    ASSERT_NE(game->Marker(), nullptr);
    int flips = 0;
    bool shown = !game->Marker()->IsHidden();
    for (int frame = 0; frame < 60; ++frame) {
      host::Headless().AdvanceMilliseconds(20);
      Frame();
      // The negation applies before the comparison, so this sets the marker's present visibility
      // against the one last seen and counts each change once.
      if (!game->Marker()->IsHidden() != shown) {
        shown = !shown;
        ++flips;
      }
    }
    // 1.2 seconds: about four flips at 300 ms.
    if (count == 1)
      EXPECT_EQ(flips, 0);
    else
      EXPECT_GE(flips, 3);
  }
}

}  // namespace
