// The casino's sign-in: a first start asks for a name, the bankroll code of
// a new player's name ("NewPlayerBankrollCode" in Casino.ini), the profile
// numbers, and a deleted player's ".pok" file, never a path from a name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "casino/casinologindialog.h"
#include "casino/casinoplayer.h"
#include "casino/casinoshell.h"
#include "host/host.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivcheckbox.h"
#include "kivlib/kivtext.h"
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
  // The sign-in over the casino's own archive, with these lines of the
  // shared texts, a player on its list.
  void OpenSignInInTheCasinosLetters(const std::string& lines) {
    m_root.Write("user/resource/3504001.txt", std::string(casinotest::kCardShellTable) + lines);
    fs::create_symlink(std::string(PELLOR_BIN_DIR) + "/Pellor Casino.pod", fs::path(m_user) / "Pellor Casino.pod");
    AddArchiveName("Pellor Casino.pod");
    WriteProfile(0, "Maud");
    StartCasino();
    if (!g_poLoginDialog) GetCurrentRoom()->OpenLoginDialog(0, 0, -1, -1, false);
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

// The lines of a string table of the program's own data that name these ids.
std::string DataLines(const char* table, std::initializer_list<const char*> ids) {
  std::ifstream in(fs::path(PELLOR_FIXTURES) / ".." / ".." / "data" / table);
  std::string lines, line;
  while (std::getline(in, line))
    for (const char* id : ids)
      if (line.rfind(std::string(id) + " ", 0) == 0) lines += line + "\r\n";
  return lines;
}

// The face kinds' labels, in the casino's own words and letters, stand
// inside the sign-in (what is drawn past its edge stays painted on the
// floor behind it), each word whole, their lines within their boxes and
// clear of the other kind's label and of every button.
TEST_F(CasinoSignInTest, TheFaceKindsLabelsStandInsideTheSignIn) {
  OpenSignInInTheCasinosLetters(DataLines("card-games/strings/3504001.txt",
                                           {"SID_SHELL_PREMADEFACE", "SID_SHELL_PREMADEFACE_NONTALKING",
                                            "SID_SHELL_FACECREATFACE", "SID_SHELL_FACECREATFACE_NONTALKING"}));
  ASSERT_NE(g_poLoginDialog, nullptr);
  const int width = g_poLoginDialog->GetVisibleWidth();
  std::vector<kivText*> labels;
  for (int id : {LoginDialog::ID_FACE_RADIO, LoginDialog::ID_PORTRAIT_RADIO}) {
    kivRadioButton* radio = g_poLoginDialog->GetRadioButton(id, LoginDialog::KIND_GROUP);
    ASSERT_NE(radio, nullptr);
    kivText* label = radio->GetLabel();
    ASSERT_NE(label, nullptr);
    // The program's own words, not a missing text's id.
    ASSERT_TRUE(*label->GetText() && std::string(label->GetText()).rfind("SID_", 0) != 0) << label->GetText();
    SCOPED_TRACE(label->GetText());
    EXPECT_LE(label->GetX() + label->GetWidth(), width);
    EXPECT_LE(label->GetWrappedHeight(), label->GetHeight());
    std::string word;
    for (const char* c = label->GetText();; ++c) {
      if (*c && *c != ' ') {
        word += *c;
        continue;
      }
      EXPECT_LE(label->GetTextWidth(word.c_str()), label->GetWidth()) << word;
      word.clear();
      if (!*c) break;
    }
    labels.push_back(label);
  }
  auto overlap = [](const IntRect& a, const IntRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  };
  EXPECT_FALSE(overlap(labels[0]->GetRect(), labels[1]->GetRect()));
  kivList& cast = g_poLoginDialog->GetCast();
  for (int i = 0; i < cast.Size(); ++i) {
    auto* button = dynamic_cast<kivButton*>(cast.At(i));
    if (!button || button->IsHidden() || dynamic_cast<kivRadioButton*>(button)) continue;
    for (kivText* label : labels)
      EXPECT_FALSE(overlap(label->GetRect(), button->GetRect()))
          << label->GetText() << " over the button #" << button->GetID();
  }
}

// The directions to the Face Creator, in the casino's own words and
// letters, show whole: every line within their box, inside the sign-in and
// clear of the button they point to.
TEST_F(CasinoSignInTest, TheFaceCreatorsDirectionsShowWhole) {
  OpenSignInInTheCasinosLetters(DataLines("card-games/strings/3504001.txt",
                                           {"SID_SHELL_FACECREAT_BUTTON_DIRECTIONS", "SID_SHELL_GOTOFACECREAT"}));
  ASSERT_NE(g_poLoginDialog, nullptr);
  const std::string words = GetString("SID_SHELL_FACECREAT_BUTTON_DIRECTIONS");
  ASSERT_EQ(words.rfind("SID_", 0), std::string::npos) << words;
  kivText* directions = nullptr;
  kivList& cast = g_poLoginDialog->GetCast();
  for (int i = 0; i < cast.Size(); ++i)
    if (auto* text = dynamic_cast<kivText*>(cast.At(i)); text && text->GetText() && words == text->GetText())
      directions = text;
  ASSERT_NE(directions, nullptr);
  EXPECT_FALSE(directions->IsHidden());
  EXPECT_LE(directions->GetWrappedHeight(), directions->GetHeight());
  const IntRect& r = directions->GetRect();
  EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= g_poLoginDialog->GetVisibleWidth() &&
              r.bottom <= g_poLoginDialog->GetVisibleHeight());
  kivButton* creator = g_poLoginDialog->GetButton(FaceChoiceDialog::ID_CREATOR_BUTTON);
  ASSERT_NE(creator, nullptr);
  const IntRect& b = creator->GetRect();
  EXPECT_FALSE(r.left < b.right && b.left < r.right && r.top < b.bottom && b.top < r.bottom);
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
