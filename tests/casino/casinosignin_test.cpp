// The casino's sign-in: a first start asks for a name, the bankroll code of
// a new player's name ("NewPlayerBankrollCode" in Casino.ini), the profile
// numbers, and a deleted player's ".pok" file, never a path from a name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "casino/casinologindialog.h"
#include "casino/casinoplayer.h"
#include "casino/casinoshell.h"
#include "host/host.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kiveditbox.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/inifile.h"
#include "shell/room.h"
#include "shell/shelldialogs.h"
#include "tests/casino/casinotesting.h"

namespace {

namespace fs = std::filesystem;

class CasinoSignInTest : public casinotest::CasinoWorld {
 protected:
  void StartCasino(const std::string& settings = "") {
    if (!shell) shell = MakeCasino({}, settings);
    StartAtSignIn(shell);
  }
  // A profile on disk as the casino writes it (its shell made first).
  void WriteProfile(int number, const char* name) {
    if (!shell) shell = MakeCasino();
    CasinoPlayer player;
    player.Init(0, PLAYER_PORTRAIT);
    std::snprintf(player.GetSettings().m_szName, GameSettings::NAME_SIZE, "%s", name);
    const std::string file = "user" + std::to_string(number) + ".log";
    player.SetProfilePath(file.c_str());
    ASSERT_TRUE(player.Save());
  }
  // Types a name into the new-player dialog and presses its OK.
  void MakePlayer(const char* name) {
    ASSERT_NE(g_poLoginDialog, nullptr);
    if (!g_poLoginDialog->GetNewPlayerDialog()) g_poLoginDialog->ButtonClicked(LoginDialog::ID_NEW);
    NewPlayerDialog* dialog = g_poLoginDialog->GetNewPlayerDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->GetEditBox(NewPlayerDialog::ID_NAME)->SetText(name);
    dialog->ButtonClicked(NewPlayerDialog::ID_OK);
  }
  int BankrollOf(int number) {
    CasinoPlayer player;
    const std::string file = m_user + "/user" + std::to_string(number) + ".log";
    EXPECT_TRUE(player.Load(file.c_str())) << file;
    return player.GetBankrollDollars();
  }

  CasinoShell* shell = nullptr;
};

TEST(CasinoBankrollCode, OnlyTheCodesOwnLettersAtTheStart) {
  struct Case {
    const char* name;
    const char* code;
    bool earns;
  } const cases[] = {
      {"JQVB Rich", "JQVB", true}, {"JQVB", "JQVB", true},       {"jqvb Rich", "JQVB", false},
      {"Rich JQVB", "JQVB", false}, {"JQV", "JQVB", false},      {"XYZann", "XYZ", true},
      {"JQVB Rich", "", false},     {"JQVB Rich", nullptr, false},
  };
  for (const Case& c : cases) EXPECT_EQ(NameHasBankrollCode(c.name, c.code), c.earns) << c.name << " " << c.code;
}

TEST_F(CasinoSignInTest, AFirstStartAsksForANameAndTheCodeGivesHalfAMillion) {
  StartCasino();
  ASSERT_NE(dynamic_cast<CasinoLoginDialog*>(g_poLoginDialog), nullptr);
  ASSERT_NE(g_poLoginDialog->GetNewPlayerDialog(), nullptr);
  MakePlayer("JQVB Rich");
  MakePlayer("jqvb Poor");
  EXPECT_EQ(BankrollOf(0), 500000);
  EXPECT_EQ(BankrollOf(1), 5000);
}

TEST_F(CasinoSignInTest, AnEmptyCodeGivesNothing) {
  StartCasino("NewPlayerBankrollCode=\r\n");
  MakePlayer("JQVB Rich");
  EXPECT_EQ(BankrollOf(0), 5000);
}

TEST_F(CasinoSignInTest, ANewPlayerTakesTheFirstFreeNumber) {
  for (int number : {0, 1, 3}) WriteProfile(number, ("P" + std::to_string(number)).c_str());
  StartCasino();
  MakePlayer("Nell");
  EXPECT_TRUE(fs::exists(fs::path(m_user) / "user2.log"));
  EXPECT_EQ(BankrollOf(2), 5000);
}

// The sign-in's buttons: no credits or help here; "Sync Viewer" only in the
// special debug view; no new or deleted players while a tournament is on.
TEST_F(CasinoSignInTest, ButtonsFollowTheDebugViewAndTheTournament) {
  WriteProfile(0, "Maud");
  StartCasino();
  struct Case {
    bool debugMode, debugView, tournament;
    bool viewer, newAndDelete;
  } const cases[] = {
      {false, false, false, false, true},
      {true, false, false, false, true},
      {true, true, false, true, true},
      {false, false, true, false, false},
  };
  for (const Case& c : cases) {
    if (g_poLoginDialog) GetCurrentRoom()->CloseLoginDialog();
    g_bSpecialDebugMode = c.debugMode;
    g_bSpecialDebugView = c.debugView;
    shell->GetState().tournamentStarting = c.tournament;
    GetCurrentRoom()->OpenLoginDialog(0, 0, -1, -1, false);
    if (!g_poLoginDialog) {
      ADD_FAILURE() << "no sign-in";
      break;
    }
    EXPECT_EQ(g_poLoginDialog->GetButton(LoginDialog::ID_SYNC_VIEWER) != nullptr, c.viewer) << c.debugMode << c.debugView;
    EXPECT_EQ(g_poLoginDialog->GetButton(LoginDialog::ID_NEW)->IsEnabled(), c.newAndDelete) << c.tournament;
    EXPECT_EQ(g_poLoginDialog->GetButton(LoginDialog::ID_DELETE)->IsEnabled(), c.newAndDelete) << c.tournament;
    EXPECT_TRUE(g_poLoginDialog->GetButton(LoginDialog::ID_CREDITS)->IsHidden());
    EXPECT_TRUE(g_poLoginDialog->GetButton(LoginDialog::ID_HELP)->IsHidden());
  }
  g_bSpecialDebugMode = g_bSpecialDebugView = false;
  shell->GetState().tournamentStarting = false;
}

TEST(CasinoPokFile, ANameThatIsNoPlainFileNameNamesNoFile) {
  EXPECT_EQ(PlayerPokFile("Maud", "user0"), "user0\\Maud.pok");
  for (const char* name : {"../Maud", "..", "a/b", "a\\b", "c:x", ""}) EXPECT_EQ(PlayerPokFile(name, "user0"), "") << name;
}

TEST_F(CasinoSignInTest, DeletingAPlayerRemovesTheirPokFile) {
  WriteProfile(0, "Maud");
  StartCasino();
  m_root.Write("user/user0/Maud.pok", "chips");
  m_root.Write("user/user0/Other.pok", "chips");
  host::Headless().QueueMessageBoxAnswer(host::IDR_YES);
  g_poLoginDialog->ButtonClicked(LoginDialog::ID_DELETE);
  EXPECT_FALSE(fs::exists(fs::path(m_user) / "user0.log"));
  EXPECT_FALSE(fs::exists(fs::path(m_user) / "user0" / "Maud.pok"));
  EXPECT_TRUE(fs::exists(fs::path(m_user) / "user0" / "Other.pok"));
}

}  // namespace
