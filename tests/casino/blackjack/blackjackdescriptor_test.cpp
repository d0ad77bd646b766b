// Blackjack's descriptor: the blackjack block's defaults, the options taken
// into the user's block, the statistics reset and summed, and the casino
// menu's table choice.
#include "casino/blackjack/room/blackjackroominterface.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "casino/blackjack/blackjackstate.h"
#include "casino/casinoplayer.h"
#include "host/host.h"
#include "kivlib/kivtext.h"
#include "shell/room.h"
#include "shell/shelldialogs.h"
#include "shell/statisticsdialog.h"
#include "shell/gamesettings.h"
#include "tests/casino/casinotesting.h"

namespace {

using Block = std::vector<uint8_t>;

// The block is a view of the vector's own bytes: what the descriptor writes through it is what the
// tests then read from the vector.
GameSettingsBlock* AsBlock(Block& bytes) { return AsGameSettingsBlock(bytes.data()); }

BlackjackRules Read(Block& bytes) {
  BlackjackRules rules;
  // EXPECT rather than ASSERT, because a function that returns a value cannot use the fatal form.
  EXPECT_TRUE(ReadGameSettingsRecord(AsBlock(bytes), BlackjackRoomInterface::SETTINGS_SIZE, rules));
  return rules;
}

void Write(const BlackjackRules& rules, Block& bytes) {
  // A failure here leaves only this helper; the calling test runs on.
  ASSERT_TRUE(WriteGameSettingsRecord(rules, AsBlock(bytes), BlackjackRoomInterface::SETTINGS_SIZE));
}

// Each test gets a started casino and the descriptor of game 0, the index also used for the
// player's settings block.
class BlackjackDescriptorTest : public casinotest::CasinoWorld {
 protected:
  void SetUp() override {
    // The base world has to be set up before the casino is made and started in it.
    CasinoWorld::SetUp();
    shell = MakeCasino();
    Start(shell);
    descriptor = static_cast<BlackjackRoomInterface*>(shell->GetRoomInterface(0));
    ASSERT_NE(descriptor, nullptr);
  }
  // Maud signed in at seat 0.
  CasinoPlayer* SignIn() {
    CasinoPlayer* maud = shell->GetCasinoPlayer(0);
    maud->Init(0, PLAYER_PORTRAIT);
    std::snprintf(maud->GetSettings().m_szName, GameSettings::NAME_SIZE, "Maud");
    return maud;
  }

  CasinoShell* shell = nullptr;
  BlackjackRoomInterface* descriptor = nullptr;
};

TEST_F(BlackjackDescriptorTest, DefaultsAreTheStripWithFourDecks) {
  // The filler shows which bytes were written: any of the first 14 left untouched would still read
  // 0xEE and fail the comparison.
  Block bytes(BlackjackRoomInterface::SETTINGS_SIZE, 0xEE);
  descriptor->SetDefaultOptions(AsBlock(bytes));
  EXPECT_EQ(Block(bytes.begin(), bytes.begin() + 14), (Block{0, 2, 80, 1, 0, 0, 1, 1, 0, 4, 1, 1, 0, 1}));
  descriptor->SetDefaultOptions(nullptr);  // nothing to do, no harm
}

// The chosen block carries a total of its own, -999, next to the new options. The options must
// reach the signed-in player's block while the player's $120.50 survives.
TEST_F(BlackjackDescriptorTest, StoringOptionsKeepsTheUsersMoneyTotals) {
  CasinoPlayer* maud = SignIn();
  BlackjackRules mine;
  mine.statistics[0] = MakeMoney(120, 50);
  ASSERT_TRUE(WriteGameSettingsRecord(mine, maud->GetGameSettings(0), BlackjackRoomInterface::SETTINGS_SIZE));
  Block chosen(BlackjackRoomInterface::SETTINGS_SIZE, 0);
  BlackjackRules page;
  page.decks = 3;
  page.doubleRule = 1;
  page.statistics[0] = MakeMoney(-999, 0);
  Write(page, chosen);
  // No player is passed, so the descriptor itself finds the signed-in person's block.
  descriptor->StoreOptions(AsBlock(chosen));
  BlackjackRules stored;
  ASSERT_TRUE(ReadGameSettingsRecord(maud->GetGameSettings(0), BlackjackRoomInterface::SETTINGS_SIZE, stored));
  EXPECT_EQ(stored.decks, 3);
  EXPECT_EQ(stored.doubleRule, 1);
  EXPECT_TRUE(stored.statistics[0].Equals(120, 50));
  descriptor->StoreOptions(nullptr);
  // Neither call changes the caller's block.
  EXPECT_EQ(Read(chosen).decks, 3);
}

TEST_F(BlackjackDescriptorTest, ResetClearsTheTotalsAndKeepsTheOptions) {
  Block bytes(BlackjackRoomInterface::SETTINGS_SIZE, 0);
  BlackjackRules rules;
  rules.decks = 0;
  for (Money& m : rules.statistics) m = MakeMoney(7, 25);
  Write(rules, bytes);
  descriptor->ResetStatistics(AsBlock(bytes));
  EXPECT_EQ(Read(bytes).decks, 0);
  // The totals fill the 40 bytes from offset 16 to the end of the block, and all of them must be
  // zero after the reset.
  EXPECT_EQ(Block(bytes.begin() + 16, bytes.end()), Block(40, 0));
}

// Cents carry into dollars: $0.75 twice is $1.50, never "$0.150".
TEST_F(BlackjackDescriptorTest, MoneyTotalsCarryTheirCents) {
  CasinoPlayer* maud = SignIn();
  BlackjackRules rules;
  rules.statistics[0] = MakeMoney(10, 75);
  rules.statistics[1] = MakeMoney(5, 75);
  ASSERT_TRUE(WriteGameSettingsRecord(rules, maud->GetGameSettings(0), BlackjackRoomInterface::SETTINGS_SIZE));
  BlackjackRoomInterface::MoneyTotals totals;
  BlackjackRoomInterface::AddToMoneyTotals(*maud, totals);
  // Adding the same player twice shows that the sums accumulate. Each pass adds 10.75 and 5.75,
  // together 16.50, so the total reaches 33.00 with the game and tournament parts at 21.50 and
  // 11.50.
  BlackjackRoomInterface::AddToMoneyTotals(*maud, totals);
  EXPECT_TRUE(totals.total.Equals(33, 0));
  EXPECT_TRUE(totals.gamePlay.Equals(21, 50));
  EXPECT_TRUE(totals.tournament.Equals(11, 50));
}

// The statistics dialog's blackjack page: the stored totals of the shown
// profile, cents carried, in six lines; cleared, each line reads $0.00.
TEST_F(BlackjackDescriptorTest, TheStatisticsPageShowsTheSixTotals) {
  CasinoPlayer profile;
  profile.Init(0, PLAYER_PORTRAIT);
  std::snprintf(profile.GetSettings().m_szName, GameSettings::NAME_SIZE, "Maud");
  BlackjackRules rules;
  rules.statistics[0] = MakeMoney(10, 75);
  rules.statistics[1] = MakeMoney(4, 50);
  // A negative amount carries its sign in both dollars and cents, and is shown as -$3.25.
  rules.statistics[2] = MakeMoney(-3, -25);
  rules.statistics[4] = MakeMoney(1200, 5);
  ASSERT_TRUE(WriteGameSettingsRecord(rules, profile.GetGameSettings(0), BlackjackRoomInterface::SETTINGS_SIZE));
  // The profile goes through a file: it is saved under this path and then loaded into the shell's
  // user, whom the page reads.
  profile.SetProfilePath("user0.log");
  ASSERT_TRUE(profile.Save());
  // The page shows the signed-in person.
  ASSERT_TRUE(shell->GetUser()->Load("user0.log"));
  shell->GetUser()->SetSeat(0);
  GetCurrentRoom()->OpenStatisticsDialog();
  StatisticsDialog* dialog = g_poStatisticsDialog;
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(dialog->GetPlayer(), nullptr);
  dialog->SelectGame(0);
  // The values are every second text item, from 2 for row 0 to 12 for row 5. A missing item gives
  // "(none)", so the comparison fails without reading a null pointer.
  const auto value = [dialog](int row) {
    kivText* text = dialog->GetText(2 * row + 2);
    return std::string(text && text->GetText() ? text->GetText() : "(none)");
  };
  // The first line is the sum of the first two totals, 10.75 + 4.50 = 15.25. The other five lines
  // show the stored totals one by one, and the unset one reads $0.00.
  const char* expected[] = {"$15.25", "$10.75", "$4.50", "-$3.25", "$0.00", "$1,200.05"};
  for (int row = 0; row < 6; ++row) EXPECT_EQ(value(row), expected[row]) << row;
  // Only the displayed lines are cleared. The stored totals stay, which is why choosing
  // blackjack's item below brings the amounts back.
  descriptor->ClearStatisticsDisplay(dialog);
  for (int row = 0; row < 6; ++row) EXPECT_EQ(value(row), "$0.00") << row;
  // Another game's item leaves the page; blackjack's own shows it again.
  descriptor->OnStatisticsItem(3101000);
  EXPECT_EQ(value(0), "$0.00");
  descriptor->OnStatisticsItem(BlackjackRoomInterface::GAME_ID);
  for (int row = 0; row < 6; ++row) EXPECT_EQ(value(row), expected[row]) << row;
  GetCurrentRoom()->CloseStatisticsDialog();
}

TEST_F(BlackjackDescriptorTest, ATableChoiceSetsTheMinimumOrIsTakenBack) {
  // Nobody signed in: the table refuses, and the minimum stays.
  shell->GetState().tableMinimum = 5;
  // True means the command was blackjack's to handle, not that the table was taken: it is returned
  // for the refusal too.
  EXPECT_TRUE(descriptor->HandleMenuCommand(BlackjackRoomInterface::COMMAND_TABLE_25, BlackjackRoomInterface::GAME_ID));
  EXPECT_EQ(shell->GetState().tableMinimum, 5);
  // With a person the table is taken.
  SignIn();
  EXPECT_TRUE(descriptor->HandleMenuCommand(BlackjackRoomInterface::COMMAND_TABLE_25, BlackjackRoomInterface::GAME_ID));
  EXPECT_EQ(shell->GetState().tableMinimum, 25);
  EXPECT_EQ(shell->GetNextRoom(), 0);
  // Another game's menu is not ours.
  EXPECT_FALSE(descriptor->HandleMenuCommand(BlackjackRoomInterface::COMMAND_TABLE_5, 3101000));
}

}  // namespace
