// The casino's help and list dialogs at a test table (blackjack has no
// legend, no high scores and no back of its own): the getting-started
// page's Settings link and always-show box, a legend of one and of twelve
// pages, the high-score board's missing-file message and its table read at
// its place in the file, the cards dialog under a back the room imposes,
// and a background chosen with OK kept in the player's profile.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "casinotesting.h"
#include "casinotestgame.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivcheckbox.h"
#include "kivlib/kivlistbox.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/recordstream.h"
#include "kivlib/platform/resourcemanager.h"
#include "shell/backgroundsdialog.h"
#include "shell/cardsdialog.h"
#include "shell/facedialogs.h"
#include "shell/facerecord.h"
#include "shell/gettingstarteddialog.h"
#include "shell/highscores.h"
#include "shell/highscoresdialog.h"
#include "shell/legenddialog.h"
#include "shell/rewardsdisplay.h"
#include "shell/shelldialogs.h"

namespace {

using casinotest::TestTableGame;
using casinotest::TestTableRoom;

// The casino's Help menu at a table and its Getting Started item.
constexpr int MENU_HELP_IN_GAME = 100055;
constexpr int COMMAND_GETTING_STARTED = 100058;

class CasinoShellDialogsTest : public casinotest::TestTableWorld {
 protected:
  // At the test table, with what it answers set before.
  TestTableRoom* EnterTable() {
    m_oDriver.EnterRoom(ROOM_CASINO_SETUP, 1);
    m_oDriver.EnterGame(0, 1);
    // The page may greet the player on the way in; the tests open it
    // themselves.
    if (g_poGettingStartedDialog) GetCurrentRoom()->CloseGettingStartedDialog();
    Frame();
    host::Headless().ClearRecords();
    return dynamic_cast<TestTableRoom*>(GetCurrentRoom());
  }
  GameSettings Saved() {
    Player saved;
    EXPECT_TRUE(saved.Load("user0.log"));
    return saved.GetSettings();
  }
};

TEST_F(CasinoShellDialogsTest, SettingsIsDisabledAtATableWithoutGameSettings) {
  for (bool none : {false, true}) {
    SCOPED_TRACE(none);
    game->answers.noGameSettings = none;
    TestTableRoom* table = EnterTable();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->OpenGettingStartedDialog(true, false));
    GettingStartedDialog* dialog = g_poGettingStartedDialog;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetButton(GettingStartedDialog::ID_SETTINGS)->IsEnabled(), !none);
    EXPECT_TRUE(dialog->GetButton(GettingStartedDialog::ID_RULES)->IsEnabled());
    dialog->ButtonClicked(GettingStartedDialog::ID_PLAY);
    EXPECT_EQ(g_poGettingStartedDialog, nullptr);
  }
}

// Unchecked and played, the page no longer opens by itself at the table,
// in this visit or from the saved profile; the Help menu's item still opens
// it, with the box as stored.
TEST_F(CasinoShellDialogsTest, TheAlwaysShowBoxDecidesWhetherThePageOpensByItself) {
  TestTableRoom* table = EnterTable();
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(table->OpenGettingStartedDialog(false, true));
  GettingStartedDialog* dialog = g_poGettingStartedDialog;
  ASSERT_NE(dialog, nullptr);
  kivCheckBox* always = dialog->GetCheckBox(GettingStartedDialog::ID_ALWAYS);
  ASSERT_NE(always, nullptr);
  EXPECT_TRUE(always->IsChecked());
  always->Uncheck();
  dialog->ButtonClicked(GettingStartedDialog::ID_PLAY);
  EXPECT_EQ(g_poGettingStartedDialog, nullptr);
  EXPECT_EQ(shell->GetUser()->GetSettings().m_aShowGettingStarted[0], 0);
  EXPECT_EQ(Saved().m_aShowGettingStarted[0], 0);

  EXPECT_FALSE(table->OpenGettingStartedDialog(false, true));
  EXPECT_EQ(g_poGettingStartedDialog, nullptr);
  ASSERT_TRUE(shell->GetUser()->Load("user0.log"));
  table = EnterTable();
  EXPECT_FALSE(table->OpenGettingStartedDialog(false, true));
  EXPECT_EQ(g_poGettingStartedDialog, nullptr);

  table->MenuCommand(COMMAND_GETTING_STARTED, MENU_HELP_IN_GAME);
  dialog = g_poGettingStartedDialog;
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetButton(GettingStartedDialog::ID_LEAVE), nullptr);
  EXPECT_FALSE(dialog->GetCheckBox(GettingStartedDialog::ID_ALWAYS)->IsChecked());
  dialog->GetCheckBox(GettingStartedDialog::ID_ALWAYS)->Check();
  dialog->ButtonClicked(GettingStartedDialog::ID_PLAY);
  EXPECT_EQ(Saved().m_aShowGettingStarted[0], 1);
}

TEST_F(CasinoShellDialogsTest, ALegendOfOnePageHasNoArrowsAndOfTwelveKeepsTen) {
  const struct {
    int pages, kept;
    bool arrows;
  } kCases[] = {{1, 1, false}, {12, 10, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.pages);
    game->answers.legend.clear();
    for (int i = 0; i < c.pages; ++i) game->answers.legend.push_back(LegendEntry{9000 + i});
    game->answers.legend.push_back(LegendEntry{0});
    TestTableRoom* table = EnterTable();
    ASSERT_TRUE(table->OpenLegendDialog());
    LegendDialog* dialog = g_poLegendDialog;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetPageCount(), c.kept);
    EXPECT_EQ(dialog->GetView(LegendDialog::ID_PAGE)->GetView(), 9000);
    kivButton* previous = dialog->GetButton(LegendDialog::ID_PREVIOUS);
    kivButton* next = dialog->GetButton(LegendDialog::ID_NEXT);
    EXPECT_EQ(previous->IsHidden(), !c.arrows);
    EXPECT_EQ(next->IsHidden(), !c.arrows);
    EXPECT_EQ(dialog->GetButton(LegendDialog::ID_DONE)->GetX(), 308);
    EXPECT_EQ(dialog->GetButton(LegendDialog::ID_DONE)->GetY(), 567);
    if (c.arrows) {
      EXPECT_FALSE(previous->IsEnabled());
      for (int i = 0; i < c.pages; ++i) dialog->ButtonClicked(LegendDialog::ID_NEXT);
      EXPECT_EQ(dialog->GetView(LegendDialog::ID_PAGE)->GetView(), 9000 + c.kept - 1);
      EXPECT_FALSE(next->IsEnabled());
    }
    dialog->ButtonClicked(LegendDialog::ID_DONE);
    EXPECT_EQ(g_poLegendDialog, nullptr);
  }
}

// Three tables whose leaders are named after their table, 1,520 bytes each.
std::string HighScoreTables() {
  RecordStream out;
  for (const char* leader : {"First", "Second", "Third"}) {
    HighScoreEntry rows[HIGH_SCORE_ROWS];
    for (int i = 0; i < HIGH_SCORE_ROWS; ++i) {
      std::snprintf(rows[i].m_szName, sizeof rows[i].m_szName, "%s", i == 0 ? leader : "Nobody");
      rows[i].m_nScore = 1000 - i;
      rows[i].m_nKind = HIGH_SCORE_COMPUTER;
      rows[i].m_nCharacter = 1;
    }
    SyncHighScoreTable(out, rows);
  }
  return out.Bytes();
}

TEST_F(CasinoShellDialogsTest, TheBoardSaysWhenItsFileIsMissingAndReadsTheGamesTable) {
  game->answers.highScoresFile = "table";
  game->answers.highScoreTable = 2;
  TestTableRoom* table = EnterTable();
  ASSERT_NE(table, nullptr);
  // The tables may be written on the way in; the board finds none.
  std::filesystem::remove(std::filesystem::path(m_user) / "data" / "table.hs");
  host::Headless().ClearRecords();
  EXPECT_FALSE(table->OpenHighScoresDialog(false, 5));
  EXPECT_EQ(g_poHighScoresDialog, nullptr);
  ASSERT_EQ(host::Headless().ShownBoxes().size(), 1u);
  EXPECT_EQ(host::Headless().ShownBoxes()[0].text, "SID_SHELL_HIGHSCORES_FILENOTFOUND");
  EXPECT_EQ(host::Headless().ShownBoxes()[0].caption, "SID_GENERIC_ERROR");

  const std::string tables = HighScoreTables();
  ASSERT_EQ(tables.size(), 3u * 1520u);
  ASSERT_EQ(tables.substr(3040, 5), "Third");
  std::filesystem::create_directories(std::filesystem::path(m_user) / "data");
  m_root.Write("user/data/table.hs", tables);
  host::Headless().ClearRecords();
  ASSERT_TRUE(table->OpenHighScoresDialog(false, 5));
  HighScoresDialog* board = g_poHighScoresDialog;
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(host::Headless().ShownBoxes().empty());
  EXPECT_STREQ(board->GetRow(0).m_szName, "Third");
  // The casino's measures: the leader's texts and bar.
  EXPECT_EQ(board->GetName(0)->GetX(), board->GetX() + 226);
  EXPECT_EQ(board->GetName(0)->GetWidth(), 249);
  EXPECT_EQ(board->GetLeaderFrame()->GetX(), board->GetX() + 103);
  EXPECT_EQ(board->GetLeaderFrame()->GetWidth(), 393);
  table->CloseHighScoresDialog();
}

// A room that imposes its back: no label, list or preview; OK keeps the
// player's back, saves the player and refreshes the room.
TEST_F(CasinoShellDialogsTest, ARoomImposingItsBackShowsNoList) {
  game->answers.cardBackOverride = 2300640;
  TestTableRoom* table = EnterTable();
  ASSERT_NE(table, nullptr);
  shell->GetUser()->GetSettings().m_aShowGettingStarted[0] = 0;  // held in memory: OK must save it
  const int32_t back = shell->GetCardBack();
  table->OpenCardsDialog();
  CardsDialog* dialog = g_poCardsDialog;
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->ShowsBacks());
  EXPECT_FALSE(dialog->ShowsFronts());
  EXPECT_EQ(dialog->GetText(1), nullptr);
  EXPECT_EQ(dialog->GetListBox(CardsDialog::ID_BACKS), nullptr);
  EXPECT_EQ(dialog->GetView(CardsDialog::ID_BACK_PREVIEW), nullptr);
  EXPECT_NE(dialog->GetButton(CardsDialog::ID_OK), nullptr);
  dialog->ButtonClicked(CardsDialog::ID_OK);
  EXPECT_EQ(g_poCardsDialog, nullptr);
  EXPECT_EQ(shell->GetCardBack(), back);
  EXPECT_EQ(table->refreshes, 1);
  EXPECT_EQ(Saved().m_aShowGettingStarted[0], 0);

  // Without the override the same dialog lists the backs under its label.
  game->answers.cardBackOverride = 0;
  table->OpenCardsDialog();
  ASSERT_NE(g_poCardsDialog, nullptr);
  EXPECT_NE(g_poCardsDialog->GetText(1), nullptr);
  EXPECT_NE(g_poCardsDialog->GetListBox(CardsDialog::ID_BACKS), nullptr);
  g_poCardsDialog->ButtonClicked(CardsDialog::ID_CANCEL);
}

// Each of the 27 backgrounds, chosen with OK, is the player's in the saved
// profile.
TEST_F(CasinoShellDialogsTest, ABackgroundChosenWithOkIsKeptInTheProfile) {
  TestTableRoom* table = EnterTable();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(shell->GetNumBackgrounds(), 27);
  for (int row = 0; row < 27; ++row) {
    SCOPED_TRACE(row);
    table->OpenBackgroundsDialog();
    BackgroundsDialog* dialog = g_poBackgroundsDialog;
    ASSERT_NE(dialog, nullptr);
    kivListBox* list = dialog->GetListBox(BackgroundsDialog::ID_LIST);
    ASSERT_EQ(list->GetNumItems(), 28);
    list->Select(row, true);
    const int32_t chosen = dialog->GetSelectedBackground();
    ASSERT_GT(chosen, 0);
    dialog->ButtonClicked(BackgroundsDialog::ID_OK);
    EXPECT_EQ(g_poBackgroundsDialog, nullptr);
    EXPECT_EQ(Saved().m_nBackground, chosen);
    EXPECT_EQ(table->GetPicture(), chosen);
    Frame();
  }
}

// The face maker's Load dialog, with the casino's own archive: its panel,
// buttons, list and frames are all the casino's pictures, none missing.
class CasinoFaceDialogsTest : public casinotest::CasinoWorld {
 protected:
  void SetUp() override {
    CasinoWorld::SetUp();
    std::filesystem::create_symlink(std::string(PELLOR_BIN_DIR) + "/Pellor Casino.pod",
                                    std::filesystem::path(m_user) / "Pellor Casino.pod");
    AddArchiveName("Pellor Casino.pod");
    shell = MakeCasino();
    Start(shell);
  }
  CasinoShell* shell = nullptr;
};

TEST_F(CasinoFaceDialogsTest, TheLoadDialogFindsEveryPictureInTheCasinosArchive) {
  FaceRecord face;
  face.pieces[TORSO] = 1020000;
  face.pieces[HEAD] = 1020200;
  face.pieces[MOUTH] = 1020100;
  std::filesystem::create_directories(std::filesystem::path(m_user) / "faces");
  m_root.Write("user/faces/0000000.fac", face.ToBytes());
  host::Headless().ClearRecords();
  auto* dialog = new LoadFaceDialog;
  dialog->Init();
  ASSERT_EQ(g_poLoadFaceDialog, dialog);
  EXPECT_EQ(dialog->GetPictureNumber(), 3200242);
  // (The face's pieces lie in the characters folder, not read here.)
  EXPECT_EQ(host::Headless().DebugText().find("Resource 3"), std::string::npos) << host::Headless().DebugText();
  dialog->ButtonClicked(LoadFaceDialog::ID_CANCEL);
  if (g_poLoadFaceDialog) delete g_poLoadFaceDialog;
}

}  // namespace
