// Every command of the casino rooms' menus, one row each, carried out at the
// test table (or in the setup room) and checked by what a player would see
// happen: the dialog it opens, the room it goes to, the question it asks,
// the page it opens, the seat it changes. And the end of a tutorial, which
// deals again without a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "casino/casinoenvironmentdialog.h"
#include "casino/casinosettingsdialog.h"
#include "casinotestgame.h"
#include "casinotesting.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivmenu.h"
#include "kivlib/kivtab.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/mainwindow.h"
#include "shell/gettingstarteddialog.h"
#include "shell/savedialog.h"
#include "shell/settingsdialog.h"
#include "shell/shelldialogs.h"

namespace {

using casinotest::TestTableRoom;

class CasinoRoomCommandsTest;

struct CommandRow {
  const char* name;
  int command;
  int menu;
  bool atTable;   // else in the setup room
  bool gameOver;  // what the test table answers
  int answer;     // the answer of a message box, 0 for none queued
  std::function<void(CasinoRoomCommandsTest&)> before;  // before the room is entered
  std::function<void(CasinoRoomCommandsTest&, CasinoRoom*)> check;
};

void PrintTo(const CommandRow& row, std::ostream* out) { *out << row.name; }

class CasinoRoomCommandsTest : public casinotest::TestTableWorld, public testing::WithParamInterface<CommandRow> {
 public:
  // The help pages beside the program: the casino's page and blackjack's.
  std::string HelpPage() { return GetHelpFilePath(); }
  std::string GamePage() {
    return (std::filesystem::path(GetHelpFilePath()).parent_path() / (std::to_string(game->GetGameId()) + ".html"))
        .string();
  }
  const std::vector<host::HeadlessBackend::ShownBox>& Boxes() { return host::Headless().ShownBoxes(); }
  TestTableRoom* Table() { return dynamic_cast<TestTableRoom*>(GetCurrentRoom()); }
  bool FullScreen() { return gApp && gApp->m_poWindow && gApp->m_poWindow->IsFullScreen(); }
  // The seat whose menu is open: a computer gambler's.
  Player* ChooseSeat(CasinoRoom* room) {
    Player* seat = shell->GetPlayer(2);
    room->SetChosenSeat(seat);
    room->SetSeatMenuUp(true);
    return seat;
  }

  using casinotest::TestTableWorld::game;
  using casinotest::TestTableWorld::shell;
  Player* chosen = nullptr;
  int startRoom = -1;

 protected:
  void SetUp() override {
    TestTableWorld::SetUp();
    // The help page where the shell looks for it, and blackjack's beside it.
    const std::filesystem::path page = GetProgramFolder() + shell->GetHelpFileName();
    std::filesystem::create_directories(page.parent_path());
    std::ofstream(page) << "<html></html>";
    FindHelpFile();
    std::ofstream(GamePage()) << "<html></html>";
  }

  CasinoRoom* Enter(const CommandRow& row) {
    game->answers.gameOver = row.gameOver;
    if (row.before) row.before(*this);
    m_oDriver.EnterRoom(ROOM_CASINO_SETUP, 1);
    if (row.atTable) m_oDriver.EnterGame(0, 1);
    // Dialogs that greet the player on the way in are not the command's.
    if (g_poGettingStartedDialog) GetCurrentRoom()->CloseGettingStartedDialog();
    if (g_poLoginDialog) GetCurrentRoom()->CloseLoginDialog();
    Frame();
    host::Headless().ClearRecords();
    startRoom = shell->GetNextRoom();
    return dynamic_cast<CasinoRoom*>(GetCurrentRoom());
  }
};

TEST_P(CasinoRoomCommandsTest, DoesWhatItsRowSays) {
  const CommandRow& row = GetParam();
  CasinoRoom* room = Enter(row);
  ASSERT_NE(room, nullptr);
  ASSERT_EQ(shell->IsGameRoom(-1), row.atTable);
  chosen = ChooseSeat(room);
  if (row.answer) host::Headless().QueueMessageBoxAnswer(row.answer);
  room->MenuCommand(row.command, row.menu);
  row.check(*this, room);
}

using T = CasinoRoomCommandsTest;

// A command that asks nothing shows no message box.
void NoBox(T& t) { EXPECT_TRUE(t.Boxes().empty()) << t.Boxes().front().text; }

// The casino's about box: its own picture, the title over the version and
// three credit lines, each line 20 pixels under the one before, beside
// the emblem.
void ExpectLinedAboutBox(AboutDialog* about) {
  EXPECT_EQ(about->GetPictureNumber(), 8170);
  kivText* title = about->GetText(AboutDialog::ABOUT_TITLE_ID);
  ASSERT_NE(title, nullptr);
  EXPECT_STREQ(title->GetText(), GetString("SID_GENERIC_ABOUT_PRODUCT"));
  const char* keys[] = {"SID_CASINO_PRODUCT_VERSION_NAME", "SID_GENERIC_COPYRIGHTYEAR", "SID_GENERIC_TOVANEONLINE",
                        "SID_GENERIC_ALLRIGHTSRESERVED"};
  for (int n = 0; n < 4; ++n) {
    kivText* line = about->GetText(AboutDialog::ABOUT_FIRST_LINE_ID + n);
    ASSERT_NE(line, nullptr) << keys[n];
    EXPECT_STRNE(line->GetText(), "") << keys[n];
    EXPECT_STREQ(line->GetText(), GetString(keys[n])) << keys[n];
    EXPECT_EQ(line->GetX() - title->GetX(), 87) << keys[n];
    EXPECT_EQ(line->GetY() - title->GetY(), 34 + 20 * n) << keys[n];
  }
}

// The settings dialog is the casino's, open at the page.
void SettingsAt(T& t, int page) {
  NoBox(t);
  ASSERT_NE(dynamic_cast<CasinoSettingsDialog*>(g_poSettingsDialog), nullptr);
  EXPECT_TRUE(g_poSettingsDialog->IsShown());
  EXPECT_EQ(g_poSettingsDialog->GetTabGroup(SettingsDialog::TAB_GROUP)->GetCheckedId(), page);
}

void SwitchesToFullScreen(T& t, CasinoRoom*) {
  NoBox(t);
  EXPECT_TRUE(t.FullScreen());
}

const CommandRow kRows[] = {
    {"Exit_AsksTheQuitQuestion", 100002, 100001, true, true, host::IDR_NO, nullptr,
     [](T& t, CasinoRoom*) {
       ASSERT_EQ(t.Boxes().size(), 1u);
       EXPECT_EQ(t.Boxes()[0].caption, "Quitting");
       EXPECT_NE(t.shell->GetNextRoom(), ROOM_EXIT);
     }},
    {"Exit_QuitsOnYes", 100002, 100000, false, true, host::IDR_YES, nullptr,
     [](T& t, CasinoRoom*) { EXPECT_EQ(t.shell->GetNextRoom(), ROOM_EXIT); }},
    {"Statistics", 100004, 100001, true, true, 0, nullptr,
     [](T& t, CasinoRoom*) {
       NoBox(t);
       ASSERT_NE(g_poStatisticsDialog, nullptr);
     }},
    {"HighScores_SayTheirFileIsMissing", 100005, 100001, true, true, 0,
     [](T& t) { t.game->answers.highScoresFile = "nowhere"; },
     [](T& t, CasinoRoom*) {
       ASSERT_EQ(t.Boxes().size(), 1u);
       EXPECT_EQ(t.Boxes()[0].text, "SID_SHELL_HIGHSCORES_FILENOTFOUND");
     }},
    // This world has no face pieces: the face maker says so, under the
    // application's name.
    {"FaceMaker", 100006, 100001, true, true, 0, nullptr,
     [](T& t, CasinoRoom*) {
       EXPECT_EQ(g_poFaceCreatorDialog, nullptr);
       ASSERT_EQ(t.Boxes().size(), 1u);
       EXPECT_EQ(t.Boxes()[0].text, "SID_SHELL_MISSINGFACEMAKER_FORMAT");
       EXPECT_EQ(t.Boxes()[0].caption, "Pellor Casino");
     }},
    {"SignIn", 100007, 100000, false, true, 0, nullptr,
     [](T& t, CasinoRoom*) {
       NoBox(t);
       ASSERT_NE(g_poLoginDialog, nullptr);
       EXPECT_TRUE(g_poLoginDialog->IsShown());
     }},
    {"Save", 100008, 100001, true, true, 0, nullptr,
     [](T& t, CasinoRoom* room) {
       NoBox(t);
       ASSERT_NE(g_poSaveRestoreDialog, nullptr);
       EXPECT_TRUE(g_poSaveRestoreDialog->IsForSaving());
       EXPECT_FALSE(room->IsMenuShown(100001));
     }},
    // Nothing is saved yet: the restore says so.
    {"Restore", 100009, 100001, true, true, 0, nullptr,
     [](T& t, CasinoRoom*) {
       ASSERT_EQ(t.Boxes().size(), 1u);
       EXPECT_EQ(t.Boxes()[0].text, "SID_SHELL_NOSAVEDGAMES");
       EXPECT_EQ(g_poSaveRestoreDialog, nullptr);
     }},
    // A casino room counts as idle (no card game runs in it): a new game
    // is never a restart and never asks, over or not.
    {"New_AtTheEndOfAGameDealsWithoutAsking", 100010, 100001, true, true, 0, nullptr,
     [](T& t, CasinoRoom*) {
       NoBox(t);
       EXPECT_EQ(t.Table()->newGames, std::vector<bool>{false});
     }},
    {"New_DuringAGameDealsWithoutAsking", 100010, 100001, true, false, 0, nullptr,
     [](T& t, CasinoRoom*) {
       NoBox(t);
       EXPECT_EQ(t.Table()->newGames, std::vector<bool>{false});
     }},
    {"SituationViewer", 100012, 100001, true, true, 0, nullptr,
     [](T& t, CasinoRoom*) { EXPECT_EQ(t.shell->GetNextRoom(), ROOM_SYNC_VIEWER); }},
    {"MainScreen_ReturnsToTheSetupRoom", 100033, 100032, true, true, 0, nullptr,
     [](T& t, CasinoRoom*) {
       NoBox(t);
       EXPECT_EQ(t.shell->GetNextRoom(), ROOM_CASINO_SETUP);
     }},
    {"MainScreen_DuringAHandNoStays", 100033, 100032, true, false, host::IDR_NO, nullptr,
     [](T& t, CasinoRoom*) {
       ASSERT_EQ(t.Boxes().size(), 1u);
       EXPECT_EQ(t.Boxes()[0].caption, "SID_CASINO_LEAVING");
       EXPECT_EQ(t.shell->GetNextRoom(), t.startRoom);
     }},
    {"Environment", 100036, 100035, true, true, 0, nullptr,
     [](T& t, CasinoRoom*) {
       NoBox(t);
       ASSERT_NE(dynamic_cast<CasinoEnvironmentDialog*>(g_poEnvironmentDialog), nullptr);
       EXPECT_TRUE(g_poEnvironmentDialog->IsShown());
     }},
    {"GamePlayers", 100037, 100035, true, true, 0, nullptr,
     [](T& t, CasinoRoom*) { SettingsAt(t, SettingsDialog::PAGE_PLAYERS); }},
    {"GameSettings", 100038, 100035, true, true, 0, nullptr,
     [](T& t, CasinoRoom*) { SettingsAt(t, SettingsDialog::PAGE_GAME); }},
    {"FullScreen", 100039, 100035, true, true, 0, nullptr, SwitchesToFullScreen},
    {"Window", 100040, 100035, true, true, 0, nullptr, SwitchesToFullScreen},
    {"Desktop", 100041, 100034, false, true, 0, nullptr, SwitchesToFullScreen},
    {"AltEnter", -100, 0, true, true, 0, nullptr, SwitchesToFullScreen},
    {"Backgrounds", 100042, 100035, true, true, 0, nullptr,
     [](T& t, CasinoRoom*) {
       NoBox(t);
       EXPECT_NE(g_poBackgroundsDialog, nullptr);
     }},
    {"Cards", 100043, 100035, true, true, 0, nullptr,
     [](T& t, CasinoRoom*) {
       NoBox(t);
       EXPECT_NE(g_poCardsDialog, nullptr);
     }},
    {"ProductHelp", 100054, 100055, true, true, 0, nullptr,
     [](T& t, CasinoRoom*) {
       NoBox(t);
       ASSERT_EQ(host::Headless().OpenedDocuments().size(), 1u);
       EXPECT_EQ(std::filesystem::path(host::Headless().OpenedDocuments()[0]), std::filesystem::path(t.HelpPage()));
     }},
    {"GameRules_OpenTheGamesOwnPage", 100057, 100055, true, true, 0, nullptr,
     [](T& t, CasinoRoom*) {
       NoBox(t);
       ASSERT_EQ(host::Headless().OpenedDocuments().size(), 1u);
       EXPECT_EQ(std::filesystem::path(host::Headless().OpenedDocuments()[0]), std::filesystem::path(t.GamePage()));
     }},
    {"GettingStarted_WithoutItsLeaveButton", 100058, 100055, true, true, 0, nullptr,
     [](T& t, CasinoRoom*) {
       NoBox(t);
       ASSERT_NE(g_poGettingStartedDialog, nullptr);
       EXPECT_FALSE(g_poGettingStartedDialog->IsAtGameStart());
       EXPECT_EQ(g_poGettingStartedDialog->GetButton(GettingStartedDialog::ID_LEAVE), nullptr);
     }},
    // The test table has no lesson: nothing starts.
    {"Tutorial_StartsNothingWithoutALesson", 100059, 100055, true, true, 0, nullptr,
     [](T& t, CasinoRoom* room) {
       NoBox(t);
       EXPECT_FALSE(room->IsTutorialActive());
       EXPECT_EQ(room->GetTutorial(), nullptr);
     }},
    {"Tutorial_DuringAGameAsksNothingEither", 100059, 100055, true, false, 0, nullptr,
     [](T& t, CasinoRoom* room) {
       NoBox(t);
       EXPECT_FALSE(room->IsTutorialActive());
     }},
    {"Legend", 100060, 100055, true, true, 0,
     [](T& t) {
       t.game->answers.legend = {LegendEntry{9000}, LegendEntry{0}};
     },
     [](T& t, CasinoRoom*) {
       NoBox(t);
       EXPECT_NE(g_poLegendDialog, nullptr);
     }},
    {"SetupWizard", 100061, 100056, false, true, 0, nullptr,
     [](T& t, CasinoRoom*) {
       NoBox(t);
       EXPECT_NE(g_poSetupWizardDialog, nullptr);
     }},
    {"About", 100062, 100056, false, true, 0, nullptr,
     [](T& t, CasinoRoom* room) {
       NoBox(t);
       ASSERT_NE(room->GetAboutDialog(), nullptr);
       EXPECT_TRUE(room->GetAboutDialog()->IsShown());
       ExpectLinedAboutBox(room->GetAboutDialog());
       room->GetAboutDialog()->ButtonClicked(0);
       EXPECT_EQ(room->GetAboutDialog(), nullptr);
     }},
    {"WebSite", 100063, 100056, false, true, 0, nullptr,
     [](T&, CasinoRoom*) {
       EXPECT_EQ(host::Headless().OpenedDocuments(), std::vector<std::string>{"https://pellor.example/"});
     }},
    {"ClearSeat", 100074, 5000, true, true, 0, nullptr,
     [](T& t, CasinoRoom* room) {
       EXPECT_TRUE(t.shell->GetPlayer(2)->IsEmpty());
       EXPECT_FALSE(room->IsSeatMenuUp());
       EXPECT_EQ(room->GetChosenSeat(), nullptr);
     }},
    {"RealPerson_OpensTheSignInForTheSeat", 100075, 5000, true, true, 0, nullptr,
     [](T& t, CasinoRoom* room) {
       NoBox(t);
       ASSERT_NE(g_poLoginDialog, nullptr);
       EXPECT_EQ(room->GetChosenSeat(), t.chosen);
     }},
    {"WinAnimation", 100015 + 3, 100014, true, true, 0, nullptr,
     [](T& t, CasinoRoom* room) {
       NoBox(t);
       EXPECT_NE(room->GetWinAnimation(), nullptr);
     }},
    // Print is a game's: the room does nothing with it.
    {"Print_IsLeftToTheGames", 100011, 100001, true, true, 0, nullptr,
     [](T& t, CasinoRoom*) {
       NoBox(t);
       EXPECT_EQ(t.shell->GetNextRoom(), t.startRoom);
       EXPECT_TRUE(host::Headless().OpenedDocuments().empty());
       EXPECT_EQ(g_poSettingsDialog, nullptr);
     }},
};

INSTANTIATE_TEST_SUITE_P(EveryCommand, CasinoRoomCommandsTest, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<CommandRow>& info) { return std::string(info.param.name); });

// A gambler's item seats that gambler on the chosen seat; one already at
// the table is refused with a message.
TEST_F(CasinoRoomCommandsTest, ACharacterItemSeatsTheGamblerUnlessAlreadyAtTheTable) {
  CommandRow table{"table", 0, 0, true, true, 0, nullptr, nullptr};
  CasinoRoom* room = Enter(table);
  ASSERT_NE(room, nullptr);
  const int seated = shell->GetPlayer(1)->GetCharacterNumber();
  int free = -1;
  for (int character = 19; character <= 28 && free == -1; ++character)
    if (!shell->IsCharacterSeated(character)) free = character;
  ASSERT_NE(free, -1);
  ChooseSeat(room);
  room->MenuCommand(shell->GetCharacterMenuCommand(free), 5000);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(shell->GetPlayer(2)->GetCharacterNumber(), free);
  EXPECT_FALSE(room->IsSeatMenuUp());

  ChooseSeat(room);
  room->MenuCommand(shell->GetCharacterMenuCommand(seated), 5000);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].caption, "SID_SHELL_ALREADYINGAME_TITLE");
  EXPECT_EQ(shell->GetPlayer(2)->GetCharacterNumber(), free);
}

// A table without game settings has their item disabled; the players' item
// stays.
TEST_F(CasinoRoomCommandsTest, WithoutGameSettingsTheirItemIsOff) {
  for (bool none : {false, true}) {
    SCOPED_TRACE(none);
    CommandRow table{"table", 0, 0, true, true, 0, [none](T& t) { t.game->answers.noGameSettings = none; }, nullptr};
    CasinoRoom* room = Enter(table);
    ASSERT_NE(room, nullptr);
    ASSERT_NE(room->FindMenuItem(100038, 0), nullptr);
    EXPECT_EQ(room->FindMenuItem(100038, 0)->IsEnabled(), !none);
    EXPECT_TRUE(room->FindMenuItem(100037, 0)->IsEnabled());
  }
}

// The end of a tutorial deals a new game that is not a restart, then offers
// the getting-started page with its Leave button.
TEST_F(CasinoRoomCommandsTest, TheEndOfATutorialDealsAFreshGame) {
  CommandRow table{"table", 0, 0, true, true, 0, nullptr, nullptr};
  ASSERT_NE(Enter(table), nullptr);
  TestTableRoom* room = Table();
  room->SetTutorialActive(true);
  room->EndTutorial();
  // (No lesson was running: that is reported.)
  TakeReportedAsserts();
  EXPECT_FALSE(room->IsTutorialActive());
  EXPECT_EQ(room->newGames, std::vector<bool>{false});
  ASSERT_NE(g_poGettingStartedDialog, nullptr);
  EXPECT_TRUE(g_poGettingStartedDialog->IsAtGameStart());
}

}  // namespace
