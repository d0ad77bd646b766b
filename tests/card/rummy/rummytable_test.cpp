// The Rummy table's geometry: the steps of the discard pile and of both
// hands (a very long hand still shows every card), the melds area's spacing
// chosen by fit, its places, the ace shown low, the marker's row and its
// hit test, and the rewards' amounts by skill and scoring.
#include <set>

#include "Card/rummy/room/rummydisplay.h"
#include "Card/rummy/room/rummyroominterface.h"
#include "Card/rummy/rummygame.h"
#include "tests/card/rummy/rummytesting.h"

namespace {

using rummytest::Table;

TEST(RummyTableGeometry, ThePileAndTheHandsKeepToTheTable) {
  EXPECT_EQ(RummyDiscardSpacing(16), 20);
  EXPECT_EQ(RummyDiscardPosition(15, 16).x + RUMMY_CARD_WIDTH, 487);
  EXPECT_EQ(RummyDiscardSpacing(17), 19);
  EXPECT_EQ(RummyDiscardSpacing(60), 5);
  EXPECT_EQ(RummyComputerCardSpacing(13), 10);
  EXPECT_EQ(RummyHandCardPosition(1, 12, 13).x, 710);
  EXPECT_EQ(RummyComputerCardSpacing(2), 20);
  struct Case {
    int count, step, y;
  } cases[] = {{13, 20, 418}, {24, 20, 418}, {25, 15, 418}, {32, 15, 418}};
  for (const Case& c : cases) {
    EXPECT_EQ(RummyHandCardPosition(0, 0, c.count).x, 235) << c.count;
    EXPECT_EQ(RummyHandCardPosition(0, 1, c.count).x - 235, c.step) << c.count;
    EXPECT_EQ(RummyHandCardPosition(0, c.count - 1, c.count).y, c.y) << c.count;
  }
}

// Past 32 cards every card had the same point: now each keeps a strip of its
// own on the line at y 453, the last one on the table.
TEST(RummyTableGeometry, AVeryLongHandShowsEveryCard) {
  for (int count : {33, 40, 52}) {
    std::set<int> xs;
    for (int i = 0; i < count; ++i) {
      const kivPoint at = RummyHandCardPosition(0, i, count);
      EXPECT_EQ(at.y, 453);
      xs.insert(at.x);
    }
    EXPECT_EQ(static_cast<int>(xs.size()), count) << count;
    const int step = RummyHandCardPosition(0, 1, count).x - RummyHandCardPosition(0, 0, count).x;
    EXPECT_GE(step, 5) << "a strip wide enough to pick";
    EXPECT_LE(RummyHandCardPosition(0, count - 1, count).x + RUMMY_CARD_WIDTH, 800) << count;
  }
}

TEST_F(Table, ThreeRunsInARowWithTheMarkerTakeTheWidestSpacing) {
  Meld(0, "2H 3H 4H");
  Meld(1, "5C 6C 7C");
  Meld(2, "9D 10D JD");
  RummyMeldLayout layout;
  layout.Compute(state);
  EXPECT_EQ(layout.spacing[0], 0);
  EXPECT_EQ(layout.meldX[0], 20);
  EXPECT_EQ(layout.meldX[1], 177);
  EXPECT_EQ(layout.meldX[2], 334);
  for (int m = 0; m < 3; ++m) EXPECT_EQ(layout.meldWidth[m], 137);
  EXPECT_EQ(layout.places[0][1].x, 40);
  EXPECT_EQ(layout.meldY[0], 155);
  // Row 0 holds more cards: the next meld goes to row 1, which is empty.
  EXPECT_TRUE(layout.markerShown);
  EXPECT_EQ(layout.marker.x, 15);
  EXPECT_EQ(layout.marker.y, 285);
  layout = RummyMeldLayout();
  layout.ComputeRow(state, 0, true);
  EXPECT_EQ(layout.marker.x, 486);
  EXPECT_EQ(layout.marker.y, 150);
}

TEST_F(Table, ARowTakesTheFirstSpacingThatFits) {
  const char* runs[] = {"2H 3H 4H 5H 6H", "2C 3C 4C 5C 6C", "8D 9D 10D JD QD", "2S 3S 4S 5S 6S", "8H 9H 10H JH QH"};
  for (int m = 0; m < 5; ++m) Meld(m, runs[m]);
  RummyMeldLayout layout;
  layout.Compute(state);
  // The next meld goes to the empty row 1: row 0 shows no marker. Row 0
  // runs beside the computer's figure and is measured as laid out: each run
  // takes 77 + second + 4 x further and the gap, its last card ends a
  // further step short of that. Record 3 ends at 20 + 4 x (77 + 10 + 4 x 10
  // + 10) + 10 + 3 x 10 + 77 = 685, under the plaque; record 4 at 10 + 4 x
  // (77 + 10 + 4 x 10 + 5) + 10 + 3 x 10 + 77 = 655.
  const int plaqueLeft = RummyDisplay::GetSeatPosition(1).x - 8;
  EXPECT_EQ(layout.spacing[0], 4);
  EXPECT_EQ(layout.meldX[1], 10 + 127 + 5);
  EXPECT_LT(layout.places[4][4].x + RUMMY_CARD_WIDTH + 5, plaqueLeft);
  // Row 1, below the figure, takes the first record that fits the table:
  // 20 + 5 x (77 + 15 + 3 x 10 + 15) - 15 = 690.
  const CardCode* row[5] = {};
  for (int m = 0; m < 5; ++m) row[m] = state.block.melds[m];
  EXPECT_EQ(RummyMeldLayout::ChooseSpacing(row, 5, false), 2);
  // With the marker, four runs keep it clear of the plaque with record 3
  // (20 + 4 x 137 - 5 + 82 = 645; record 2 reaches 685).
  EXPECT_EQ(RummyMeldLayout::ChooseSpacingBesideFigure(row, 4, true), 3);
  EXPECT_LE(RummyMeldLayout::RowRight(row, 4, kRummyMeldSpacings[3], true) + 5, plaqueLeft);
  // Five runs and the marker fit no record beside the figure (the tightest
  // ends at 10 + 5 x 129 - 5 + 82 = 732): the last record is used.
  layout = RummyMeldLayout();
  layout.ComputeRow(state, 0, true);
  EXPECT_EQ(layout.spacing[0], RUMMY_NUM_MELD_SPACINGS - 1);
  EXPECT_EQ(layout.marker.x + RummyMeldLayout::MARKER_ROOM,
            RummyMeldLayout::RowRight(row, 5, kRummyMeldSpacings[RUMMY_NUM_MELD_SPACINGS - 1], true));
}

TEST_F(Table, AnAceStoredLastShowsFirstUnlessAKingPrecedesIt) {
  struct Case {
    const char* stored;
    const char* shown;
  } cases[] = {{"2S 3S 4S AS", "AS 2S 3S 4S"}, {"JS QS KS AS", "JS QS KS AS"}, {"AC AD AH AS", "AC AD AH AS"}};
  for (const Case& c : cases) {
    CardCode meld[RUMMY_MELD_SIZE];
    cardtest::Fill(meld, RUMMY_MELD_SIZE, c.stored);
    CardCode shown[RUMMY_MELD_SIZE] = {};
    const int n = RummyMeldLayout::DisplayOrder(meld, shown);
    EXPECT_EQ(Text(shown, n), c.shown) << c.stored;
  }
}

TEST_F(Table, TheMarkerIsInRowZeroOnEqualCountsAndHitWithinTwoPixels) {
  RummyMeldLayout layout;
  layout.Compute(state);
  EXPECT_EQ(layout.marker.x, 15);
  EXPECT_EQ(layout.marker.y, 155);
  Meld(0, "2H 3H 4H");
  state.block.meldPlace[1] = {1, 0};
  cardtest::Fill(state.block.melds[1], RUMMY_MELD_SIZE, "5C 5D 5H");
  layout.Compute(state);
  EXPECT_EQ(layout.marker.y, 150) << "after row 0's meld";
  const int w = 40, h = 50, x = layout.marker.x, y = layout.marker.y;
  EXPECT_TRUE(layout.IsOnMarker(x - 2, y + 10, w, h));
  EXPECT_FALSE(layout.IsOnMarker(x - 3, y + 10, w, h));
  EXPECT_TRUE(layout.IsOnMarker(x + w + 2, y + h + 2, w, h));
  EXPECT_FALSE(layout.IsOnMarker(x + 10, y + h + 3, w, h));
  EXPECT_EQ(layout.FindMeldAt(layout.meldX[1] + 5, 290, 100), 1);
  EXPECT_EQ(layout.FindMeldAt(5, 290, 100), -1);
}

TEST(RummyRewards, AmountsFollowTheSkillAndTheScoring) {
  RummySettings settings;
  settings.skillLevel = 3;
  settings.winnerAddsPoints = 1;
  EXPECT_EQ(GetRummyRewardValue(settings, RUMMY_REWARD_GAME_WON), 450);
  settings.skillLevel = 1;
  settings.winnerAddsPoints = 0;
  EXPECT_EQ(GetRummyRewardValue(settings, RUMMY_REWARD_GAME_WON), 150);
  // A damaged profile's skill is read as the nearest level.
  settings.skillLevel = 9;
  EXPECT_EQ(GetRummyRewardValue(settings, RUMMY_REWARD_GAME_WON), 600);
  settings.skillLevel = -4;
  EXPECT_EQ(GetRummyRewardValue(settings, RUMMY_REWARD_GAME_WON), 150);
  settings.skillLevel = 2;
  settings.winnerAddsPoints = 1;
  struct Case {
    int trigger, amount;
  } cases[] = {{166, 112}, {167, 187}, {168, 150}, {169, 225}, {170, 37}, {171, 0}};
  for (const Case& c : cases) EXPECT_EQ(GetRummyRewardValue(settings, c.trigger), c.amount) << c.trigger;
}

}  // namespace
