// The chooser's order and records, the variant groups, the menus' keys, the
// reward amounts and the rollover label's tables.
#include <gtest/gtest.h>

#include <set>

#include "Card/solitaire/room/room0sol.h"
#include "Card/solitaire/solgameinfo.h"
#include "host/host.h"

namespace {

using namespace sol;

// Since std::set::insert reports false for an id it already holds, no game can stand at two
// positions. Together with the count of 50 after the loop, this shows that no position is wasted.
// Positions start at 1; 0 and 51 lie just outside the range and must answer -1.
TEST(SolChooserOrder, TakesEveryVariantOnceWithTheArcadeGamesLast) {
  std::set<int> seen;
  for (int position = 1; position < SOL_CHOOSER_POSITIONS; ++position) {
    const int id = GetChooserGame(position);
    EXPECT_TRUE(seen.insert(id).second) << id;
    EXPECT_EQ(GetChooserPosition(id), position);
    // Comparing the two conditions checks both directions at once: positions 46 to 50 hold ids
    // from 45 up, and no earlier position does.
    EXPECT_EQ(position > 45, id >= 45) << position;
  }
  EXPECT_EQ(seen.size(), 50u);
  EXPECT_EQ(GetChooserGame(0), -1);
  EXPECT_EQ(GetChooserGame(51), -1);
  EXPECT_EQ(GetChooserGame(1), 35);  // Aces and Kings comes first by name
  EXPECT_EQ(GetChooserGame(27), 21);
}

TEST(SolChooserOrder, FavouriteBoxesStandInThreeColumnsAndTheArcadeRow) {
  // The cases are the corners of the layout. Positions 1 and 15 are 14 steps and 420 pixels apart,
  // 30 a row, and 16 and 31 return to y 89, so a column holds fifteen boxes.
  struct Case {
    int position, x, y;
  } cases[] = {{1, 8, 89}, {15, 8, 509}, {16, 170, 89}, {31, 313, 89}, {45, 313, 509}, {46, 492, 88}, {50, 646, 118}};
  for (const Case& c : cases) {
    const kivPoint at = Room0Sol::GetFavoritePosition(c.position);
    EXPECT_EQ(at.x, c.x) << c.position;
    EXPECT_EQ(at.y, c.y) << c.position;
  }
}

TEST(SolGameInfo, RecordsNameDecksDifficultyAndPicture) {
  SolitaireGameInfoEntry entry;
  ASSERT_TRUE(FindGameInfo(0, entry));
  EXPECT_EQ(entry.nameKey, "SID_SOLITAIRE_ACESUP");
  EXPECT_EQ(entry.akaKey, "SID_SOLAKA_ACESUP");
  EXPECT_EQ(entry.descriptionKey, "SID_SOLITAIRE_ACESUP_DESC");
  EXPECT_EQ(entry.decks, 1);
  EXPECT_EQ(entry.difficultyKey, "SID_SOLITAIRE_DIFFICULT_MEDIUM");
  EXPECT_EQ(entry.picture, 3101501);
  struct Case {
    int id, decks, picture;
    const char* difficulty;
  } cases[] = {{21, 1, 3101526, "SID_SOLITAIRE_DIFFICULT_MEDIUM"}, {35, 2, 3101500, "SID_SOLITAIRE_DIFFICULT_MEDIUM"},
               {46, 3, 3101548, "SID_SOLITAIRE_DIFFICULT_EASY"},   {47, 3, 3101546, "SID_SOLITAIRE_DIFFICULT_MEDIUM"},
               {30, 1, 3101537, "SID_SOLITAIRE_DIFFICULT_HARD"},   {49, 3, 3101549, "SID_SOLITAIRE_DIFFICULT_EASY"}};
  for (const Case& c : cases) {
    // The same entry is filled again for each case, so a failed lookup must end the test here;
    // otherwise the fields of the previous game would be compared.
    ASSERT_TRUE(FindGameInfo(c.id, entry));
    EXPECT_EQ(entry.decks, c.decks) << c.id;
    EXPECT_EQ(entry.picture, c.picture) << c.id;
    EXPECT_EQ(entry.difficultyKey, c.difficulty) << c.id;
  }
  // A fresh entry is needed, because the one above still holds game 49 and could not show that a
  // failed lookup leaves the id at -1.
  SolitaireGameInfoEntry untouched;
  EXPECT_FALSE(FindGameInfo(50, untouched));
  EXPECT_EQ(untouched.id, -1);
}

TEST(SolGameInfo, GroupsMenuKeysAndRewards) {
  int first = -1, last = -1;
  GetSolitaireIdRange(1, &first, &last);
  EXPECT_EQ(first, 35);
  EXPECT_EQ(last, 44);
  // The mark is set before the bad call, so an assert logged earlier cannot satisfy the search
  // below.
  const size_t mark = host::Headless().DebugText().size();
  // Group 7 must assert and still overwrite both values, which hold 35 and 44 from the call
  // before.
  GetSolitaireIdRange(7, &first, &last);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 34);
  EXPECT_NE(host::Headless().DebugText().find("Assert:", mark), std::string::npos);
  EXPECT_STREQ(VariantMenuKey(0), "SID_SOLITAIRE_MENU_ACESUP");
  EXPECT_STREQ(VariantMenuKey(14), "SID_SOLITAIRE_MENU_EUCHRE_SOL");
  EXPECT_STREQ(VariantMenuKey(39), "SID_SOLITAIRE_MENU_FORTYTHEIVES");
  EXPECT_STREQ(VariantMenuKey(49), "SID_SOLITAIRE_MENU_SUM11");
  EXPECT_EQ(GetVariantMenuCommand(21), 3101029);
  EXPECT_EQ(SolitaireRewardBase(15), 50);
  EXPECT_EQ(SolitaireRewardBase(21), 100);
  EXPECT_EQ(SolitaireRewardBase(49), 150);
  EXPECT_EQ(SolitaireRewardBase(50), 0);
}

TEST(SolRolloverTables, CountPilesLabelHeightsAndStockCounts) {
  EXPECT_TRUE(IsCountPileOf(21, 11));
  EXPECT_TRUE(IsCountPileOf(45, 1));
  EXPECT_FALSE(IsCountPileOf(21, 10));
  struct Case {
    int id, kind, y;
  } cases[] = {{30, 0, 101}, {1, 0, 103}, {1, 1, 102}, {28, 4, 103}, {21, 0, 102}, {17, 4, 105}, {21, 1, 85}, {8, 0, 85}};
  // With a pile at y 100 the results read as offsets: 105 is 5 below and 85 is 15 above. Kind
  // alone does not decide, as kind 4 gives 103 in game 28 and 105 in game 17.
  for (const Case& c : cases) EXPECT_EQ(PileLabelY(c.id, c.kind, 100), c.y) << c.id << " " << c.kind;
  int x = 100, y = 100;
  StockCountPosition(46, x, y);
  EXPECT_EQ(x, 97);
  EXPECT_EQ(y, 74);
  // The call changes x and y in place, so both go back to 100 before the next game is asked.
  x = y = 100;
  StockCountPosition(21, x, y);
  EXPECT_EQ(x, 92);
  EXPECT_EQ(y, 85);
}

}  // namespace
