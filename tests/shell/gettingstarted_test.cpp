// The getting-started dialog: its buttons before the first deal and on
// request, the check box stored before Play and Leave, the tutorial button,
// the links, and the game's column of tips with its stacked entries.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kivlib/kivbutton.h"
#include "kivlib/kivcheckbox.h"
#include "kivlib/kivtab.h"
#include "kivlib/kivtext.h"
#include "roomtesting.h"
#include "shell/gettingstarteddialog.h"
#include "shell/settingsdialog.h"
#include "shell/startup.h"
#include "tests/kivlib/texttesting.h"

namespace {

using namespace roomtest;

// What the game in the test answers, read by its room as it opens.
struct GameAnswers {
  bool hasTutorial = true;
  bool noPlayerSettings = false;
  bool noGameSettings = false;
  std::vector<std::pair<std::string, int>> entries;
};

class StartRoom : public TestRoom {
 public:
  explicit StartRoom(const GameAnswers& answers) : m_rAnswers(answers) {}
  bool HasNoPlayerSettings() override { return m_rAnswers.noPlayerSettings; }
  bool HasNoGameSettings() override { return m_rAnswers.noGameSettings; }
  void OnReadyToPlay() override { ++readyToPlay; }
  void FillGettingStarted(kivDialogBox* dialog) override {
    auto* gettingStarted = dynamic_cast<GettingStartedDialog*>(dialog);
    if (!gettingStarted || m_rAnswers.entries.empty()) return;
    gettingStarted->SetTitle("Playing");
    for (size_t i = 0; i < m_rAnswers.entries.size(); ++i)
      gettingStarted->AddEntry(m_rAnswers.entries[i].first.c_str(), static_cast<int>(i), m_rAnswers.entries[i].second);
  }
  int readyToPlay = 0;

 private:
  const GameAnswers& m_rAnswers;
};

class StartGame : public CommandGame {
 public:
  StartGame() : CommandGame(nullptr, "start") {}
  kivRoom* CreateRoom() override { return new StartRoom(answers); }
  bool HasOwnGettingStarted() override { return answers.hasTutorial; }
  GameAnswers answers;
};

class GettingStartedTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    // Font 31 with letters 5 pixels wide, before any text asks for it.
    std::vector<uint8_t> sheet = texttest::TestSheetBytes();
    ResourceManager* manager = gApp->m_poResourceManager;
    manager->AddResource(new TSprite(RT_TEX, FONT_RESOURCE_BASE + DEFAULT_FONT, sheet.data(),
                                     static_cast<int32_t>(sheet.size()), manager));
    m_poGame = new StartGame;
    m_poShell->games.push_back(m_poGame);
    StartShell();
  }
  // In the game with a profile of its own; the dialog opened as at the start
  // of a game, or on request.
  GettingStartedDialog* Open(bool atGameStart) {
    EnterGame(0);
    m_poShell->GetUser()->SetProfilePath("user0.log");
    CurrentRoom()->OpenGettingStartedDialog(!atGameStart, atGameStart);
    return g_poGettingStartedDialog;
  }
  StartRoom* Room() { return dynamic_cast<StartRoom*>(g_poCurRoom); }
  uint8_t Stored() { return m_poShell->GetUser()->GetSettings().m_aShowGettingStarted[0]; }
  uint8_t Saved() {
    Player saved;
    EXPECT_TRUE(saved.Load("user0.log"));
    return saved.GetSettings().m_aShowGettingStarted[0];
  }

  StartGame* m_poGame = nullptr;
};

TEST_F(GettingStartedTest, AtTheStartOfAGameItOffersLeaveAndOnRequestOnlyPlay) {
  struct Case {
    bool atGameStart;
    int playX;
    bool leave;
  } cases[] = {{true, 134, true}, {false, 176, false}};
  for (const Case& c : cases) {
    GettingStartedDialog* dialog = Open(c.atGameStart);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetButton(GettingStartedDialog::ID_PLAY)->GetX(), c.playX);
    EXPECT_EQ(dialog->GetButton(GettingStartedDialog::ID_LEAVE) != nullptr, c.leave);
    EXPECT_TRUE(dialog->GetCheckBox(GettingStartedDialog::ID_ALWAYS)->IsChecked());
    dialog->ButtonClicked(GettingStartedDialog::ID_PLAY);
    EXPECT_EQ(g_poGettingStartedDialog, nullptr);
    // Only Play before the first deal starts the game.
    EXPECT_EQ(Room()->readyToPlay, c.atGameStart ? 1 : 0);
  }
}

TEST_F(GettingStartedTest, PlayAndLeaveStoreTheCheckBoxFirst) {
  GettingStartedDialog* dialog = Open(true);
  dialog->GetCheckBox(GettingStartedDialog::ID_ALWAYS)->Uncheck();
  dialog->ButtonClicked(GettingStartedDialog::ID_LEAVE);
  EXPECT_EQ(g_poGettingStartedDialog, nullptr);
  EXPECT_EQ(Stored(), 0);
  EXPECT_EQ(Saved(), 0);
  EXPECT_EQ(KIVshell->GetNextRoom(), m_poShell->GetStartRoom());
  EXPECT_EQ(Room()->readyToPlay, 0);

  // Unchecked, the dialog stays away at the next game's start; asked for,
  // it comes and shows the box as stored; Play stores it checked again.
  Frame();
  EnterGame(0);
  m_poShell->GetUser()->SetProfilePath("user0.log");
  EXPECT_FALSE(CurrentRoom()->OpenGettingStartedDialog(false, true));
  EXPECT_EQ(g_poGettingStartedDialog, nullptr);
  dialog = Open(false);
  EXPECT_FALSE(dialog->GetCheckBox(GettingStartedDialog::ID_ALWAYS)->IsChecked());
  dialog->GetCheckBox(GettingStartedDialog::ID_ALWAYS)->Check();
  dialog->ButtonClicked(GettingStartedDialog::ID_PLAY);
  EXPECT_EQ(Stored(), 1);
  EXPECT_EQ(Saved(), 1);
}

TEST_F(GettingStartedTest, TheTutorialButtonNeedsATutorialAndARoomThatStartsIt) {
  m_poGame->answers.hasTutorial = false;
  GettingStartedDialog* dialog = Open(true);
  EXPECT_TRUE(dialog->GetButton(GettingStartedDialog::ID_TUTORIAL)->IsHidden());
  dialog->ButtonClicked(GettingStartedDialog::ID_PLAY);

  m_poGame->answers.hasTutorial = true;
  dialog = Open(true);
  kivButton* tutorial = dialog->GetButton(GettingStartedDialog::ID_TUTORIAL);
  EXPECT_FALSE(tutorial->IsHidden());
  // A game under way asks first; No leaves everything as it was.
  dialog->GetCheckBox(GettingStartedDialog::ID_ALWAYS)->Uncheck();
  host::Headless().QueueMessageBoxAnswer(host::IDR_NO);
  dialog->ButtonClicked(GettingStartedDialog::ID_TUTORIAL);
  EXPECT_EQ(g_poGettingStartedDialog, dialog);
  EXPECT_FALSE(Room()->IsTutorialActive());
  EXPECT_EQ(Stored(), 1);
  // Yes starts the tutorial and the dialog goes, the box stored.
  host::Headless().QueueMessageBoxAnswer(host::IDR_YES);
  dialog->ButtonClicked(GettingStartedDialog::ID_TUTORIAL);
  EXPECT_EQ(g_poGettingStartedDialog, nullptr);
  EXPECT_TRUE(Room()->IsTutorialActive());
  EXPECT_EQ(Stored(), 0);
}

TEST_F(GettingStartedTest, TheLinksOpenTheSettingsPagesWhileTheDialogWaits) {
  GettingStartedDialog* dialog = Open(true);
  struct Case {
    int button;
    int page;
  } cases[] = {{GettingStartedDialog::ID_PLAYERS, SettingsDialog::PAGE_PLAYERS},
               {GettingStartedDialog::ID_SETTINGS, SettingsDialog::PAGE_GAME}};
  for (const Case& c : cases) {
    EXPECT_TRUE(dialog->GetButton(c.button)->IsEnabled());
    dialog->ButtonClicked(c.button);
    ASSERT_NE(g_poSettingsDialog, nullptr);
    EXPECT_TRUE((c.page == SettingsDialog::PAGE_PLAYERS ? static_cast<kivTab*>(g_poSettingsDialog->GetPlayersTab())
                                                        : static_cast<kivTab*>(g_poSettingsDialog->GetGameTab()))
                    ->IsChecked());
    EXPECT_TRUE(dialog->IsHidden());
    CurrentRoom()->CloseSettingsDialog();
    EXPECT_EQ(g_poGettingStartedDialog, dialog);
    EXPECT_FALSE(dialog->IsHidden());
  }
  // The rules open the help at the game's topic (this test game has no
  // page of its own, so the help page itself) and the dialog stays.
  std::filesystem::create_directories(m_prog);
  std::ofstream(m_prog + "/cardgames.html") << "<html></html>";
  FindHelpFile();
  dialog->ButtonClicked(GettingStartedDialog::ID_RULES);
  ASSERT_EQ(host::Headless().OpenedDocuments().size(), 1u);
  EXPECT_EQ(std::filesystem::path(host::Headless().OpenedDocuments()[0]), std::filesystem::path(m_prog) / "cardgames.html");
  EXPECT_EQ(g_poGettingStartedDialog, dialog);
}

TEST_F(GettingStartedTest, AGameWithoutSettingsPagesHasBothLinksDisabled) {
  m_poGame->answers.noPlayerSettings = true;
  m_poGame->answers.noGameSettings = true;
  GettingStartedDialog* dialog = Open(true);
  EXPECT_FALSE(dialog->GetButton(GettingStartedDialog::ID_PLAYERS)->IsEnabled());
  EXPECT_FALSE(dialog->GetButton(GettingStartedDialog::ID_SETTINGS)->IsEnabled());
  EXPECT_TRUE(dialog->GetButton(GettingStartedDialog::ID_RULES)->IsEnabled());
}

TEST_F(GettingStartedTest, TheGamesEntriesStackUnderTheirHeading) {
  // 186 pixels hold 37 letters of the test font: "aaaa " words of 23
  // pixels make eight words a line. Entries of 3, 1 and 2 wrapped lines
  // with lines 0, then one of a fixed 4 lines.
  auto words = [](int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += i ? " aaaa" : "aaaa";
    return text;
  };
  m_poGame->answers.entries = {{words(20), 0}, {words(3), 0}, {words(9), 0}, {words(1), 4}};
  GettingStartedDialog* dialog = Open(true);
  kivText* heading = dialog->GetText(GettingStartedDialog::ID_COLUMN_TITLE);
  ASSERT_NE(heading, nullptr);
  EXPECT_STREQ(heading->GetText(), "Playing");
  EXPECT_EQ(heading->GetX(), 227);
  EXPECT_EQ(heading->GetY(), 36);

  const int heights[] = {48, 16, 32, 64};
  int y = 63;
  for (int i = 0; i < 4; ++i) {
    kivText* entry = dialog->GetText(i);
    kivText* bullet = dialog->GetText(GettingStartedDialog::ID_FIRST_BULLET + i);
    ASSERT_NE(entry, nullptr) << i;
    ASSERT_NE(bullet, nullptr) << i;
    EXPECT_EQ(entry->GetX(), 235) << i;
    EXPECT_EQ(entry->GetWidth(), 186) << i;
    EXPECT_EQ(entry->GetY(), y) << i;
    EXPECT_EQ(entry->GetHeight(), heights[i]) << i;
    EXPECT_STREQ(bullet->GetText(), "\xB7") << i;
    EXPECT_EQ(bullet->GetX(), 227) << i;
    EXPECT_EQ(bullet->GetY(), y) << i;
    // The next entry starts where this one's text ends, less a sixteenth.
    y += heights[i] - heights[i] / 16;
  }
}

}  // namespace
