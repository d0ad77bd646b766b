// What rewards are worth, how they are awarded, the catalogue, and the
// high-score tables.
#include "shell/rewardaward.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/facecreator.h"
#include "shell/highscores.h"
#include "kivlib/platform/recordstream.h"
#include "shell/rewardcatalog.h"
#include "shell/rewards.h"
#include "shell/shellproducts.h"
#include "tests/shell/playertesting.h"

namespace {

using playertest::PlayerWorld;

// The result is the table's value for the rank, divided by 100 and by the divisor, then multiplied
// by amount / rank, with the fraction dropped. Rank 125 gives 4050 / 100 = 40.5, so 40; an amount
// of 94 out of 125 leaves 30.4, so 30. A positive rank pays at least 1, a rank of zero or less
// pays nothing.
TEST(RewardValue, RanksScaleAlongTheTable) {
  struct Case {
    int32_t rank, amount, divisor, value;
  };
  for (Case c : {Case{100, 100, 5, 5},        // 2700 / 100 / 5
                 Case{125, 125, 1, 40},       // halfway from 2700 to 5400
                 Case{125, 94, 1, 30},        // skill 75 %
                 Case{25, 25, 1, 7},          // below the first rank: from 0
                 Case{1000, 1000, 1, 12988},  // the last entry
                 Case{1020, 1020, 1, 12988},  // whatever the remainder
                 Case{5000, 5000, 1, 12988},  // past the table: its last entry
                 Case{50, 1, 100, 1},         // tiny, but never nothing
                 Case{100, 100, 0, 27},       // no divisor: one
                 Case{0, 100, 1, 0},          // no rank: nothing
                 Case{-50, 100, 1, 0}}) {
    EXPECT_EQ(ScaleRankedAmount(c.rank, c.amount, c.divisor), c.value) << c.rank << " " << c.amount << " " << c.divisor;
  }
}

class RewardTest : public PlayerWorld {};

TEST_F(RewardTest, MoneyIsGroupedByThousands) {
  Shell* shell = MakeStartedShell();
  struct Case {
    int32_t amount;
    bool dollar;
    const char* text;
  };
  // Without the dollar sign a space keeps its place, so the text stays equally long. A minus goes
  // after the sign and does not count as a digit when the commas are set.
  for (Case c : {Case{0, true, "$0.00"}, Case{999, false, " 999.00"}, Case{1000, true, "$1,000.00"},
                 Case{1234567, true, "$1,234,567.00"}, Case{-65, true, "$-65.00"}, Case{-1234, true, "$-1,234.00"}}) {
    char out[32];
    shell->FormatMoney(out, sizeof out, c.amount, c.dollar);
    EXPECT_STREQ(out, c.text);
  }
}

TEST_F(RewardTest, GameTriggersAreValuedByTheirGame) {
  Shell* shell = MakeStartedShell();
  game0->ranks = {100, 200, 500};  // triggers 1 to 3
  // Game 1's ids go on where game 0's three end, so that each id has one owner.
  game1->firstTrigger = 4;
  game1->ranks = {125};
  // A divisor of the game's own replaces the computed one: trigger 4 pays 4050 / 100 / 1, cut to
  // 40. Game 0 leaves its own at 0 and gets the computed one.
  game1->ownDivisor = 1;
  // Two triggers below rank 450: divisor 3; the rank-500 one: 6.
  EXPECT_EQ(shell->GetRewardDivisor(0, 1), 3);
  EXPECT_EQ(shell->GetRewardDivisor(0, 3), 6);
  EXPECT_EQ(shell->GetRewardValue(1, false), 2700 / 100 / 3);
  EXPECT_EQ(shell->GetRewardValue(4, false), 40);
  EXPECT_EQ(shell->GetTriggerRank(2), 200);
  // A catalogue item is no game's trigger and has no rank, which is told by -1 and not 0.
  EXPECT_EQ(shell->GetTriggerRank(10000), -1);
  EXPECT_EQ(shell->GetRewardValue(99, false), 0);  // nobody's trigger
  // The qualified name calls the base method past the override, so it sums the two games: 3 + 1.
  EXPECT_EQ(shell->Shell::GetNumGameRewardTriggers(), 4);  // the card games pin theirs at 287
  EXPECT_EQ(shell->GetChecklistIndex(3), 3);
  // Catalogue items follow the 287 pinned trigger places, so the first item is at 287 + 1, however
  // many triggers the games really have.
  EXPECT_EQ(shell->GetChecklistIndex(10000), 288);
  EXPECT_STREQ(shell->GetRewardName(4), "Clean Sweep");
  // Catalogue items cost their price and sell for half of it.
  EXPECT_EQ(shell->GetRewardValue(10000, true), -65);
  // Half of 65 is rounded down. The flag chooses the side: true is the purchase, as a negative
  // amount, false the sale.
  EXPECT_EQ(shell->GetRewardValue(10000, false), 32);
  // A sale may bring nothing at all; the minimum of 1 for ranked rewards does not apply to it.
  EXPECT_EQ(shell->GetRewardValue(10095, false), 0);
}

// Rank 450 is the first of the big triggers: a flat divisor of 6, and no
// longer counted among the game's small ones.
TEST_F(RewardTest, DivisorBoundaryAtRankFourHundredAndFifty) {
  Shell* shell = MakeStartedShell();
  // Only the 449 is counted as small, and the divisor is that count plus one: 2.
  game0->ranks = {449, 450, 451};
  struct Case {
    int32_t id, divisor;
  } cases[] = {{1, 2}, {2, 6}, {3, 6}};
  for (const Case& c : cases) EXPECT_EQ(shell->GetRewardDivisor(0, c.id), c.divisor) << c.id;
}

TEST_F(RewardTest, AwardsReachOnlyPeopleWhileRewardsAreOn) {
  Shell* shell = MakeStartedShell(true);
  game0->ranks = {100};
  SeatPerson(shell, 0, "Anna");
  // The account's folder and file names take their number from the profile's name, so the profile
  // is set before anything is earned.
  shell->GetUser()->SetProfilePath("user0.log");
  shell->GetPlayer(1)->CreateCharacter(13, nullptr, true, true, true);
  shell->GoToRoom(0, false);
  Frame();
  shell->GiveReward(0, 1);
  Rewards* rewards = shell->GetUser()->GetRewards();
  ASSERT_NE(rewards, nullptr);
  EXPECT_EQ(rewards->GetTriggerCount(1), 1);
  // One small trigger makes the divisor 2, and 13.5 is cut to 13.
  EXPECT_EQ(rewards->GetBalance(), 13);  // 2700 / 100 / 2
  // (The game's own string table is not loaded here: its name is its key.)
  EXPECT_NE(shelltest::DebugText().find("REWARD GIVEN: Game SID_T_GAME, Reward #1, Value = PB 13\n"),
            std::string::npos);
  shell->GiveReward(1, 1);  // a computer earns nothing
  Rewards* computers = shell->GetPlayer(1)->GetRewards();
  // A computer may have no account or an empty one; both count as having earned nothing.
  EXPECT_TRUE(!computers || computers->GetTriggerCount(1) == 0);

  static_cast<playertest::PlayerShell*>(shell)->rewards = false;
  shell->GiveReward(0, 1);
  // The count is still 1 from the first award, so the second one was dropped.
  EXPECT_EQ(rewards->GetTriggerCount(1), 1);
}

TEST_F(RewardTest, TheCatalogueAnswersByIdAndByView) {
  Shell* shell = MakeStartedShell();
  CatalogItem item;
  ASSERT_TRUE(shell->GetCatalogItem(10037, &item, 0));
  EXPECT_STREQ(item.m_szName, "SID_REWMER_CARDFRONT_NAME_HALLOWEEN");
  EXPECT_STREQ(item.m_szDescription, "SID_REWMER_CARDFRONT_DESC_HALLOWEEN");
  EXPECT_EQ(item.m_nPrice, 125);
  // With an id of 0 the item is looked up by its view instead.
  ASSERT_TRUE(shell->GetCatalogItem(0, &item, 2405570));  // a song's item
  EXPECT_EQ(item.m_nId, 10039);
  // The ids end at 10241, so this is the first one past the catalogue.
  EXPECT_FALSE(shell->GetCatalogItem(10242, &item, 0));
  EXPECT_FALSE(shell->GetCatalogItem(0, &item, 2300101));
  EXPECT_EQ(shell->GetCatalogItemSellValue(10000), 32);
  EXPECT_EQ(shell->GetCatalogItemPrice(10182), 10000);
  EXPECT_EQ(shell->GetCatalogItemSecondValue(10024), 3150644);
  // (The catalogue's texts are not in the test tables: a missing text is its key.)
  EXPECT_STREQ(shell->GetCatalogItemName(10231), "SID_REWMER_DECOR_CLEAR_DANCINGSANTA");
  EXPECT_STREQ(shell->GetCatalogItemDescription(10218), "SID_REWMER_BG_CLEAR_DESC_POLKADOTCANDY");
  // An unknown id gives null, unlike a known item whose text is missing, which gives the key.
  EXPECT_EQ(shell->GetCatalogItemName(10300), nullptr);

  struct Count {
    int category, kind, count;
  };
  // Kind 2 takes kinds 0 and 1 together, as 20 + 8 = 28 in category 1, and category 0 spans the
  // whole catalogue.
  for (Count c : {Count{1, 0, 20}, Count{1, 1, 8}, Count{1, 2, 28}, Count{2, 2, 23}, Count{3, 0, 4}, Count{4, 1, 12},
                  Count{5, 2, 35}, Count{6, 0, 24}, Count{6, 2, 24}, Count{0, 0, 218}, Count{0, 2, 242}}) {
    EXPECT_EQ(shell->CountCatalogItems(c.category, c.kind), c.count) << c.category << " " << c.kind;
  }
  int perCategory[6] = {};
  for (int32_t id = 10000; id <= 10241; ++id) ++perCategory[shell->GetCatalogCategory(id)];
  EXPECT_EQ(perCategory[0], 0);
  // Categories 1 to 5 already hold all 242 items, so the 24 counted under category 6 above are
  // also in one of these.
  EXPECT_EQ(perCategory[1] + perCategory[2] + perCategory[3] + perCategory[4] + perCategory[5], 242);
  EXPECT_EQ(shell->GetCatalogCategory(9999), 0);
  EXPECT_EQ(shell->GetCardBackItemKind(10021), 3);
  EXPECT_EQ(shell->GetCardBackItemKind(10038), 2);
  EXPECT_EQ(shell->GetCardBackItemKind(10227), 1);
  EXPECT_EQ(shell->GetCardBackItemKind(10050), 0);
  EXPECT_EQ(shell->GetNumRewardCategories(), 6);
  EXPECT_TRUE(shell->IsInCatalogGroup(10196, 1023702));
  EXPECT_FALSE(shell->IsInCatalogGroup(10196, 1023502));
  EXPECT_FALSE(shell->IsInCatalogGroup(10000, 1023702));
}

TEST_F(RewardTest, CostumePiecesAreOwnedOnceTheCostumeIsBought) {
  Shell* shell = MakeStartedShell(true);
  SeatPerson(shell, 0, "Anna");
  FMResourceManager catalogue;
  for (int feature = 0; feature < 12; ++feature) catalogue.AddPiece(feature, 1020000 + feature);
  int32_t pieces[12] = {};
  pieces[6] = 1026701;  // the crooner's hair
  Rewards* rewards = shell->GetUser()->GetRewards();
  // Without an account there is nothing to check against, and every piece passes.
  EXPECT_TRUE(AreFacePiecesOwnedBy(catalogue, nullptr, pieces));
  EXPECT_FALSE(AreFacePiecesOwnedBy(catalogue, rewards, pieces));
  rewards->SetBalance(1000);
  // This counts the costume as bought directly on the account, without going through Buy. The hair
  // piece is then owned through item 10183, not through an id of its own.
  rewards->CountTrigger(10183, true);
  EXPECT_TRUE(AreFacePiecesOwnedBy(catalogue, rewards, pieces));
  // The right eye (4) is not asked: it follows the left one.
  pieces[4] = 1026701;
  // With the hair cleared, slot 4 holds the only piece that is not zero.
  pieces[6] = 0;
  EXPECT_TRUE(AreFacePiecesOwnedBy(catalogue, shell->GetPlayer(1)->GetRewards(), pieces));
}

// ---------------------------------------------------------------------------
class HighScoresTest : public PlayerWorld {
 protected:
  // Reads a table from the file itself and not through the shell, so the tests see what was really
  // saved. The tables lie one after another, each HIGH_SCORE_TABLE_SIZE bytes long.
  std::vector<HighScoreEntry> ReadTable(int table) {
    std::string bytes = m_root.Read("user/data/hearts.hs");
    std::vector<HighScoreEntry> rows(HIGH_SCORE_ROWS);
    // If the file ends before this table does, the stream gets length 0, so the bytes are not
    // touched and the check below reports the failure.
    RecordStream in(
        reinterpret_cast<const uint8_t*>(bytes.data()) + table * HIGH_SCORE_TABLE_SIZE,
        bytes.size() >= static_cast<size_t>((table + 1) * HIGH_SCORE_TABLE_SIZE) ? HIGH_SCORE_TABLE_SIZE : 0);
    for (HighScoreEntry& row : rows) row.Sync(in);
    EXPECT_FALSE(in.Failed());
    return rows;
  }
};

TEST_F(HighScoresTest, TwoPeopleWithTheSameScoreTakeTheSameRowInTurn) {
  Shell* shell = MakeStartedShell();
  game0->highScoresFile = "hearts";
  // Table 1's default scores run from 2000 in row 0 down to 1100 in row 9, in steps of 100.
  game0->highScoreTable = 1;
  SeatPerson(shell, 0, "Anna");
  SeatPerson(shell, 1, "Ben");
  shell->GetPlayer(1)->GetSettings().m_nPortraitIndex = 7;
  shell->GoToRoom(0, false);
  Frame();

  HighScoreEntry rows[HIGH_SCORE_ROWS];
  ASSERT_TRUE(shell->ReadHighScores(rows, HIGH_SCORE_ROWS));  // writes the defaults first
  EXPECT_EQ(m_root.Read("user/data/hearts.hs").size(), 2u * HIGH_SCORE_TABLE_SIZE);
  EXPECT_EQ(rows[0].m_nScore, 2000);
  EXPECT_EQ(rows[9].m_nScore, 1100);
  const std::vector<HighScoreEntry> firstTable = ReadTable(0);
  EXPECT_EQ(firstTable[0].m_nScore, 1000);

  // 1750 belongs between 1800 in row 2 and 1700 in row 3. Anna takes row 3 first, then Ben takes
  // it and pushes her to row 4. Seat 2's 10 is below the last row's 1100 and gets no row.
  game0->seatScores = {1750, 1750, 10};
  shell->RecordHighScores();
  std::vector<HighScoreEntry> table = ReadTable(1);
  EXPECT_STREQ(table[3].m_szName, "Ben");  // the later seat goes above on a tie
  EXPECT_STREQ(table[4].m_szName, "Anna");
  EXPECT_EQ(table[4].m_nScore, 1750);
  EXPECT_EQ(table[3].m_nKind, HIGH_SCORE_PORTRAIT);
  PortraitKey portrait;
  shell->GetPortrait(portrait, 7);
  EXPECT_EQ(table[3].m_aPortrait[1], portrait.key);
  EXPECT_EQ(table[3].m_nCharacter, -1);
  EXPECT_EQ(table[5].m_nScore, 1700);  // the old row 3, moved down
  // The 1300 began in row 7 and moved down twice; 1200 and 1100 were dropped.
  EXPECT_EQ(table[9].m_nScore, 1300);  // the last two fell out
  // Anna was entered in row 3, so her remembered row must move along when Ben is put in above her.
  EXPECT_EQ(shell->m_aLastHighScoreRows[0], 4);
  EXPECT_EQ(shell->m_aLastHighScoreRows[1], 3);
  EXPECT_EQ(shell->m_aLastHighScoreRows[2], -1);
  EXPECT_EQ(ReadTable(0)[0].m_nScore, firstTable[0].m_nScore);  // the other table untouched
}

TEST_F(HighScoresTest, AShortFileIsWrittenAnew) {
  Shell* shell = MakeStartedShell();
  game0->highScoresFile = "hearts";
  game0->highScoreTable = 1;
  shell->GoToRoom(0, false);
  Frame();
  m_root.Write("user/data/hearts.hs", std::string(1600, 'x'));
  HighScoreEntry rows[HIGH_SCORE_ROWS];
  ASSERT_TRUE(shell->ReadHighScores(rows, HIGH_SCORE_ROWS));
  // The default top score shows that none of the filler bytes was taken for a row.
  EXPECT_EQ(rows[0].m_nScore, 2000);
  EXPECT_EQ(m_root.Read("user/data/hearts.hs").size(), 2u * HIGH_SCORE_TABLE_SIZE);
}

}  // namespace
