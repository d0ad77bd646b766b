// The statistics dialog: the profiles by name, a game's page through its
// descriptor, the deferred clear (Cancel forgets it, OK writes it, a profile
// that no longer reads is left alone) and the game list's selection.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "host/host.h"
#include "kivlib/kivdroplist.h"
#include "roomtesting.h"

namespace {

using namespace roomtest;

// How the games print a count with its share of another: "3 (42.86%)", the
// bare count when the other is 0.
std::string CountWithShare(int count, int of) {
  char text[32];
  // The casts come before the division because 3 / 7 in integers would be 0. As floats, 3 of 7
  // gives 42.857, printed as 42.86. The test on the divisor keeps a game never played from
  // dividing by zero.
  if (of > 0)
    std::snprintf(text, sizeof text, "%d (%.2f%%)", count, static_cast<float>(count) / static_cast<float>(of) * 100.0f);
  else
    std::snprintf(text, sizeof text, "%d", count);
  return text;
}

// A game whose page shows games played and won from its block: played at
// byte 0, won at byte 4.
class StatsGame : public CommandGame {
 public:
  StatsGame(int number, int32_t id) : CommandGame(nullptr, "stats"), m_nNumber(number) {
    gameId = id;
    m_aItems[0] = {id, "SID_T_GAME", -1, 0};
    m_aItems[1] = {-1, "SID_GENERIC_EMPTY", -1, 0};
    // gamesItems points into this object's own array, so the table is valid only as long as the
    // game itself.
    gamesItems = m_aItems;
  }
  void ResetStatistics(GameSettingsBlock* block) override {
    // Eight bytes cover both counters, byte 0 and byte 4. A null block is skipped.
    if (block) std::memset(GameSettingsBlockBytes(block), 0, 8);
  }
  void FillStatistics(StatisticsDialog* dialog, int game) override {
    ++fills;
    // The dialog must refuse input while a page is being filled. The signed-in player's test
    // checks that it accepts input again once the page is up.
    EXPECT_FALSE(dialog->AcceptsInput());
    // The block comes from the profile the dialog shows, not from the shell's user, so the page
    // follows the player list.
    uint8_t* block = GameSettingsBlockBytes(dialog->GetPlayer()->GetGameSettings(game));
    dialog->AddNumberLine(0, "Played:", block[0]);
    dialog->AddLine(1, "Won:", CountWithShare(block[4], block[0]).c_str());
  }
  void ClearStatisticsDisplay(StatisticsDialog* dialog) override {
    dialog->SetText(2, "0");
    dialog->SetText(4, "0");
  }
  int32_t SelectInStatistics(int command) override {
    // A result of 0 means the command belongs to another game or no dialog is open; 1 means the
    // page was selected.
    if (command != gameId || !g_poStatisticsDialog) return 0;
    g_poStatisticsDialog->SelectGame(m_nNumber);
    return 1;
  }

  // Counts the pages drawn, so a test can tell that a game was never asked for one.
  int fills = 0;

 private:
  int m_nNumber;
  MenuItemRecord m_aItems[2];
};

class StatisticsDialogTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    for (int game = 0; game < 2; ++game) {
      // The index is also the game's number in the dialog, and the ids 3199000 and 3199001 are the
      // commands the game list sends. The shell gets its games before StartShell runs.
      m_aGames[game] = new StatsGame(game, 3199000 + game);
      m_poShell->games.push_back(m_aGames[game]);
    }
    StartShell();
  }

  // A profile with the statistics of both games.
  void WriteProfile(int number, const char* name, uint8_t played, uint8_t won) {
    Player player;
    player.Init(0, PLAYER_PORTRAIT);
    std::snprintf(player.GetSettings().m_szName, GameSettings::NAME_SIZE, "%s", name);
    for (int game = 0; game < 2; ++game) {
      uint8_t* block = GameSettingsBlockBytes(player.GetGameSettings(game));
      block[0] = played;
      block[4] = won;
    }
    player.SetProfilePath(File(number).c_str());
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(player.Save());
  }
  static std::string File(int number) { return "user" + std::to_string(number) + ".log"; }
  std::string Bytes(int number) {
    // Read as binary so that two snapshots compare byte for byte.
    std::ifstream in(m_user + "/" + File(number), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void SignIn(int number) {
    Player* user = m_poShell->GetUser();
    ASSERT_TRUE(user->Load(File(number).c_str()));
    user->SetSeat(0);
  }
  StatisticsDialog* Open() {
    CurrentRoom()->OpenStatisticsDialog();
    return g_poStatisticsDialog;
  }
  static std::string Text(StatisticsDialog* dialog, int id) {
    kivText* text = dialog->GetText(id);
    // The placeholder keeps a text that does not exist apart from one that is empty.
    return text ? text->GetText() : "(none)";
  }
  static void SelectGameAndBack(StatisticsDialog* dialog) {
    kivDropListButton* games = dialog->GetDropListButton(StatisticsDialog::ID_GAME_LIST);
    games->SelectItem(3199001, true);
    // Ending on the first game makes its page get drawn afresh, so a test sees what a refill shows
    // rather than what was left on screen.
    games->SelectItem(3199000, true);
  }
  static std::vector<std::string> Names(StatisticsDialog* dialog) {
    std::vector<std::string> names;
    for (int i = 0; i < dialog->GetPlayerList()->GetNumItems(); ++i)
      names.push_back(dialog->GetPlayerList()->GetItemText(i));
    return names;
  }

  StatsGame* m_aGames[2] = {};
};

TEST_F(StatisticsDialogTest, WithoutProfilesTheListIsEmptyAndNoPageIsDrawn) {
  StatisticsDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetPlayerList()->GetNumItems(), 0);
  EXPECT_EQ(dialog->GetPlayer(), nullptr);
  EXPECT_EQ(dialog->GetText(1), nullptr);
  EXPECT_EQ(m_aGames[0]->fills + m_aGames[1]->fills, 0);
  // The game list reaches no game while no profile is shown.
  dialog->DropListChanged(3199001, StatisticsDialog::ID_GAME_LIST);
  EXPECT_EQ(dialog->GetGameIndex(), 0);
  dialog->ButtonClicked(StatisticsDialog::ID_OK);
  EXPECT_EQ(g_poStatisticsDialog, nullptr);
}

TEST_F(StatisticsDialogTest, ProfilesAreListedByNameWhateverTheirNumbers) {
  WriteProfile(0, "Zed", 1, 0);
  WriteProfile(5, "amy", 1, 0);
  WriteProfile(7, "Bob", 1, 0);
  std::ofstream(m_user + "/user3.log") << "not a profile";
  StatisticsDialog* dialog = Open();
  // The order ignores case: by plain character codes "amy" would come after "Zed". The gaps in the
  // numbers do no harm, and the unreadable user3.log is left out.
  EXPECT_EQ(Names(dialog), (std::vector<std::string>{"amy", "Bob", "Zed"}));
  // Nobody signed in: nothing chosen, no page.
  EXPECT_EQ(dialog->GetPlayer(), nullptr);
}

TEST_F(StatisticsDialogTest, TheSignedInPlayersPageShowsTheGamesLines) {
  WriteProfile(0, "Ann", 7, 3);
  WriteProfile(1, "Bob", 0, 0);
  SignIn(0);
  StatisticsDialog* dialog = Open();
  ASSERT_NE(dialog->GetPlayer(), nullptr);
  EXPECT_STREQ(dialog->GetPlayer()->GetName(), "Ann");
  EXPECT_EQ(Text(dialog, 1), "Played:");
  EXPECT_EQ(Text(dialog, 2), "7");
  EXPECT_EQ(Text(dialog, 4), "3 (42.86%)");
  EXPECT_EQ(dialog->GetText(2)->GetY(), 100);
  EXPECT_EQ(dialog->GetText(4)->GetX(), 400);
  EXPECT_EQ(dialog->GetText(4)->GetY(), 120);
  EXPECT_TRUE(dialog->AcceptsInput());
  // No game played: the bare count.
  dialog->GetPlayerList()->Select(1, true);
  EXPECT_EQ(Text(dialog, 4), "0");
  // A missing value draws nothing.
  dialog->AddLine(5, "Label", nullptr);
  EXPECT_EQ(dialog->GetText(11), nullptr);
}

TEST_F(StatisticsDialogTest, TheGameListShowsAnotherGamesPage) {
  WriteProfile(0, "Ann", 7, 3);
  SignIn(0);
  StatisticsDialog* dialog = Open();
  EXPECT_EQ(dialog->GetGameIndex(), 0);
  // Opening fills only the page shown; the other game is asked when it is chosen.
  EXPECT_EQ(m_aGames[1]->fills, 0);
  dialog->GetDropListButton(StatisticsDialog::ID_GAME_LIST)->SelectItem(3199001, true);
  EXPECT_EQ(dialog->GetGameIndex(), 1);
  EXPECT_EQ(m_aGames[1]->fills, 1);
}

TEST_F(StatisticsDialogTest, ClearThenCancelLeavesEveryProfileAsItWas) {
  WriteProfile(0, "Ann", 7, 3);
  WriteProfile(1, "Bob", 5, 2);
  SignIn(0);
  const std::string ann = Bytes(0), bob = Bytes(1);
  StatisticsDialog* dialog = Open();
  // The answer has to be queued before the click, since the question is asked and answered inside
  // ButtonClicked.
  host::Headless().QueueMessageBoxAnswer(host::IDR_YES);
  dialog->ButtonClicked(StatisticsDialog::ID_CLEAR);
  EXPECT_EQ(Text(dialog, 2), "0");
  EXPECT_EQ(Text(dialog, 4), "0");
  // Another game and back: still blank until OK.
  SelectGameAndBack(dialog);
  EXPECT_EQ(Text(dialog, 2), "0");
  // A second profile is marked too, so Cancel has to forget marks on both.
  dialog->GetPlayerList()->Select(1, true);
  host::Headless().QueueMessageBoxAnswer(host::IDR_YES);
  dialog->ButtonClicked(StatisticsDialog::ID_CLEAR);
  dialog->ButtonClicked(StatisticsDialog::ID_CANCEL);
  EXPECT_EQ(g_poStatisticsDialog, nullptr);
  EXPECT_EQ(Bytes(0), ann);
  EXPECT_EQ(Bytes(1), bob);
  // The signed-in player's copy in memory must be untouched as well, not just the files.
  EXPECT_EQ(GameSettingsBlockBytes(m_poShell->GetUser()->GetGameSettings(0))[0], 7);
}

TEST_F(StatisticsDialogTest, NoToTheQuestionMarksNothing) {
  WriteProfile(0, "Ann", 7, 3);
  SignIn(0);
  StatisticsDialog* dialog = Open();
  host::Headless().QueueMessageBoxAnswer(host::IDR_NO);
  dialog->ButtonClicked(StatisticsDialog::ID_CLEAR);
  EXPECT_EQ(Text(dialog, 2), "7");
  EXPECT_FALSE(dialog->IsClearMarked(0));
}

TEST_F(StatisticsDialogTest, OkResetsTheSeatedPlayersCopyAndOtherProfilesFiles) {
  WriteProfile(0, "Ann", 7, 3);
  WriteProfile(1, "Bob", 5, 2);
  SignIn(0);
  // The game goes on with the seated copy, newer than the file.
  GameSettingsBlockBytes(m_poShell->GetUser()->GetGameSettings(1))[0] = 9;
  StatisticsDialog* dialog = Open();
  host::Headless().QueueMessageBoxAnswer(host::IDR_YES);
  dialog->ButtonClicked(StatisticsDialog::ID_CLEAR);
  dialog->GetPlayerList()->Select(1, true);
  host::Headless().QueueMessageBoxAnswer(host::IDR_YES);
  dialog->ButtonClicked(StatisticsDialog::ID_CLEAR);
  dialog->ButtonClicked(StatisticsDialog::ID_OK);

  Player* user = m_poShell->GetUser();
  EXPECT_EQ(GameSettingsBlockBytes(user->GetGameSettings(0))[0], 0);
  // The 9 was set only in memory, while the file held 7. Finding it here and in the reloaded file
  // below shows that OK saved the seated copy instead of rereading the old file.
  EXPECT_EQ(GameSettingsBlockBytes(user->GetGameSettings(1))[0], 9);
  Player ann, bob;
  ASSERT_TRUE(ann.Load("user0.log"));
  ASSERT_TRUE(bob.Load("user1.log"));
  EXPECT_EQ(GameSettingsBlockBytes(ann.GetGameSettings(0))[0], 0);
  EXPECT_EQ(GameSettingsBlockBytes(ann.GetGameSettings(1))[0], 9);
  EXPECT_EQ(GameSettingsBlockBytes(bob.GetGameSettings(0))[4], 0);
  // Only the game whose page was cleared is reset; Bob's other game keeps its 2 wins.
  EXPECT_EQ(GameSettingsBlockBytes(bob.GetGameSettings(1))[4], 2);
}

TEST_F(StatisticsDialogTest, AMarkedProfileThatNoLongerReadsIsLeftAloneAndTheListSaysSo) {
  WriteProfile(0, "Ann", 7, 3);
  WriteProfile(1, "Bob", 5, 2);
  SignIn(0);
  StatisticsDialog* dialog = Open();
  dialog->GetPlayerList()->Select(1, true);
  host::Headless().QueueMessageBoxAnswer(host::IDR_YES);
  dialog->ButtonClicked(StatisticsDialog::ID_CLEAR);
  // The file is damaged after the mark is set and before OK, so the failure comes at the moment of
  // writing.
  std::ofstream(m_user + "/user1.log", std::ios::trunc) << "damaged";
  // Drops the record of the clear question, so the single box counted below is the failure
  // message.
  host::Headless().ClearRecords();
  dialog->ButtonClicked(StatisticsDialog::ID_OK);
  EXPECT_EQ(Bytes(1), "damaged");
  ASSERT_EQ(host::Headless().ShownBoxes().size(), 1u);
  EXPECT_NE(host::Headless().ShownBoxes()[0].text.find("SID_SHELL_CLEARSTATS_FAILED_FORMAT"), std::string::npos);
  EXPECT_EQ(g_poStatisticsDialog, nullptr);
}

}  // namespace
