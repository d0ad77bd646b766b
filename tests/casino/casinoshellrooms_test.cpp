// The shared statistics dialog, situation viewer and tutorial driver as the
// casino has them: the one game named instead of a game list, the casino's
// pictures, the viewer's character setting and way out, and the driver's
// plain strip, ten pointers and delays counted in passes (no casino room
// has a lesson table, so the driver runs one of the test's).
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "casino/casinoshell.h"
#include "host/host.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivdroplist.h"
#include "kivlib/kivlistbox.h"
#include "kivlib/kivprop.h"
#include "kivlib/kivscroll.h"
#include "kivlib/kivscript.h"
#include "kivlib/kivtext.h"
#include "shell/player.h"
#include "shell/room.h"
#include "shell/shelldialogs.h"
#include "shell/statisticsdialog.h"
#include "shell/syncviewer.h"
#include "shell/tutorial.h"
#include "tests/casino/casinotesting.h"

namespace {
namespace casinoshellrooms_test {

using casinotest::CasinoWorld;

// The assertions reported from that source file since the last count; the
// test world's missing fonts report theirs too, which are not counted.
int AssertsAt(const char* file) {
  const std::string& text = host::Headless().DebugText();
  int count = 0;
  for (size_t at = text.find("Assert:"); at != std::string::npos; at = text.find("Assert:", at + 1)) {
    const size_t end = text.find('\n', at);
    if (text.substr(at, end == std::string::npos ? std::string::npos : end - at).find(file) != std::string::npos)
      ++count;
  }
  host::Headless().ClearRecords();
  return count;
}

class CasinoShellRoomsTest : public CasinoWorld {
 protected:
  CasinoShell* StartCasino(const std::string& settings = "") {
    CasinoShell* shell = MakeCasino({}, settings);
    Start(shell);
    return shell;
  }
  // A profile on disk, so the statistics dialog lists someone.
  static void SaveProfile(CasinoShell* shell, const char* name) {
    Player* user = shell->GetUser();
    user->Init(0, PLAYER_PORTRAIT);
    std::snprintf(user->GetSettings().m_szName, GameSettings::NAME_SIZE, "%s", name);
    user->SetProfilePath("user0.log");
    ASSERT_TRUE(user->Save());
  }
  static StatisticsDialog* OpenStatistics() {
    GetCurrentRoom()->OpenStatisticsDialog();
    return g_poStatisticsDialog;
  }
};

// ---------------------------------------------------------------------------
// Statistics.

TEST_F(CasinoShellRoomsTest, StatisticsNameTheOneGameInTheCasinosPictures) {
  CasinoShell* shell = StartCasino();
  SaveProfile(shell, "Maud");
  // From the casino floor (no descriptor) and from the table (blackjack's
  // descriptor): both open on blackjack.
  for (int room : {ROOM_CASINO_SETUP, 0}) {
    if (shell->GetCurRoom() != room) m_oDriver.EnterRoom(room, 1);
    StatisticsDialog* dialog = OpenStatistics();
    ASSERT_NE(dialog, nullptr) << room;
    EXPECT_EQ(dialog->GetGameIndex(), 0) << room;
    kivDropListButton* games = dialog->GetDropListButton(StatisticsDialog::ID_GAME_LIST);
    ASSERT_NE(games, nullptr);
    EXPECT_TRUE(games->IsHidden()) << room;
    char name[64] = {};
    shell->GetGameName(0, name, sizeof name);
    ASSERT_NE(dialog->GetGameLabel(), nullptr);
    EXPECT_STREQ(dialog->GetGameLabel()->GetText(), name) << room;
    EXPECT_STRNE(name, "");
    EXPECT_EQ(dialog->GetGameLabel()->GetX(), 274) << room;
    EXPECT_EQ(dialog->m_poBackground ? dialog->m_poBackground->GetView() : 0, 3200215);
    EXPECT_EQ(dialog->GetButton(StatisticsDialog::ID_OK)->GetView(), 3200229);
    EXPECT_EQ(dialog->GetButton(StatisticsDialog::ID_CLEAR)->GetView(), 3200222);
    EXPECT_EQ(dialog->GetPlayerList()->GetBackground()->GetView(), 3200216);
    EXPECT_EQ(dialog->GetPlayerList()->GetThumb()->GetView(), 3200207);
    // Maud's blackjack page is shown.
    ASSERT_NE(dialog->GetPlayer(), nullptr) << room;
    EXPECT_STREQ(dialog->GetPlayer()->GetName(), "Maud");
    EXPECT_NE(dialog->GetText(2), nullptr) << room;
    GetCurrentRoom()->CloseStatisticsDialog();
  }
}

TEST_F(CasinoShellRoomsTest, RealLinesShowTwoDecimals) {
  CasinoShell* shell = StartCasino();
  SaveProfile(shell, "Maud");
  StatisticsDialog* dialog = OpenStatistics();
  ASSERT_NE(dialog, nullptr);
  const std::pair<double, const char*> cases[] = {{1.5, "1.50"}, {2.0, "2.00"}, {-0.25, "-0.25"}, {1234.567, "1234.57"}};
  int row = 10;
  for (const auto& [value, shown] : cases) {
    dialog->AddRealLineAt(row, "Edge:", value, 100);
    ASSERT_NE(dialog->GetText(2 * row + 2), nullptr);
    EXPECT_STREQ(dialog->GetText(2 * row + 2)->GetText(), shown) << value;
    EXPECT_STREQ(dialog->GetText(2 * row + 1)->GetText(), "Edge:");
    ++row;
  }
  GetCurrentRoom()->CloseStatisticsDialog();
}

// ---------------------------------------------------------------------------
// The situation viewer.

TEST_F(CasinoShellRoomsTest, TheViewerTakesTheFirstCharacterForANumberOutsideTheTwenty) {
  const std::pair<const char*, int> cases[] = {{"RoomChar=3", 3}, {"RoomChar=20", 0}, {"RoomChar=-1", 0},
                                               {"RoomChar=99999", 0}, {"", 0}};
  for (const auto& [setting, index] : cases) {
    CasinoShell* shell = StartCasino(std::string(setting) + "\r\n");
    TakeReportedAsserts();
    m_oDriver.EnterRoom(ROOM_SYNC_VIEWER, 1);
    auto* viewer = dynamic_cast<SyncViewerRoom*>(g_poCurRoom);
    ASSERT_NE(viewer, nullptr) << setting;
    EXPECT_EQ(viewer->GetCharacterIndex(), index) << setting;
    EXPECT_EQ(viewer->GetViewerPlayer()->GetCharacterNumber(), shell->GetCharacterId(index)) << setting;
    // No character number was asked for outside the table.
    EXPECT_EQ(AssertsAt("casinoshell.cpp"), 0) << setting;
    DeleteShell();
  }
}

TEST_F(CasinoShellRoomsTest, TheViewerShowsTheFeltAndExitGoesStraightToTheFloor) {
  CasinoShell* shell = StartCasino();
  m_oDriver.EnterRoom(ROOM_SYNC_VIEWER, 1);
  auto* viewer = dynamic_cast<SyncViewerRoom*>(g_poCurRoom);
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->GetPicture(), 2300004);
  kivButton* exit = shell->pMainPlane->GetButton(SyncViewerRoom::ID_EXIT);
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->GetView(), 3200222);
  EXPECT_EQ(viewer->GetSituationList()->GetBackground()->GetView(), 3300237);
  EXPECT_EQ(viewer->GetSituationList()->GetThumb()->GetView(), 3200207);
  viewer->ButtonClicked(SyncViewerRoom::ID_EXIT);
  EXPECT_EQ(shell->GetNextRoom(), ROOM_CASINO_SETUP);
  Frame();
  EXPECT_EQ(shell->GetCurRoom(), ROOM_CASINO_SETUP);
}

// ---------------------------------------------------------------------------
// The tutorial driver on a table of the test's.

// A script that notes its cues and cancels.
class CueScript : public kivScript {
 public:
  void CueIn(int state, int ticks) override {
    cues.emplace_back(state, ticks);
    kivScript::CueIn(state, ticks);
  }
  void CancelCue() override {
    ++cancels;
    kivScript::CancelCue();
  }
  std::vector<std::pair<int, int>> cues;
  int cancels = 0;
};

// A room with a lesson table; it allows no tutorial picture of its own.
class LessonRoom : public Room {
 public:
  const int32_t* GetTutorialTable() override { return table; }
  bool AllowsTutorial() override { return false; }
  void ShowTutorialHighlight(int topic, int step) override { shown.push_back(topic * 100 + step); }
  const char* GetTutorialTopicName(int) override { return "Topic"; }
  void GetTutorialPointers(int, int, int, int32_t* out) override {
    // Twelve arrows asked for; the casino shows ten.
    for (int i = 0; i < 12; ++i) {
      out[3 * i] = 100 + 10 * i;
      out[3 * i + 1] = 100;
      out[3 * i + 2] = 1;
    }
  }
  const int32_t* table = nullptr;
  std::vector<int> shown;
};

class CasinoTutorialTest : public CasinoShellRoomsTest {
 protected:
  Tutorial* Drive(const int32_t* table) {
    StartCasino();
    LeaveShellRoom();
    room = std::make_unique<LessonRoom>();
    room->table = table;
    script = new CueScript;
    room->SetScript(script);
    script->cues.clear();
    TakeReportedAsserts();
    host::Headless().AdvanceMilliseconds(1000);
    tutorial = std::make_unique<Tutorial>(room.get());
    tutorial->RunStep();
    return tutorial.get();
  }
  void TearDown() override { Stop(); }
  void Stop() {
    tutorial.reset();
    room.reset();
    DeleteShell();
  }
  // The pass the room's script makes when it is cued.
  void Pass() { tutorial->RunStep(); }

  std::unique_ptr<LessonRoom> room;
  CueScript* script = nullptr;
  std::unique_ptr<Tutorial> tutorial;
};

// Rows: topic, step, action, argument, shown time.
constexpr int32_t kSevenTopics[] = {1, 1, 4, 0, 0, 2, 2, 4, 0, 0, 3, 3, 4, 0, 0, 4, 4, 4, 0, 0, 5, 5, 4, 0, 0,
                                    6, 6, 4, 0, 0, 7, 7, 4, 0, 0, 7, 8, 4, 0, 0, 0, 0, 0, 0, 0};

TEST_F(CasinoTutorialTest, SevenTopicsGiveSixPlainButtonsOnAPlainStrip) {
  Tutorial* driver = Drive(kSevenTopics);
  EXPECT_EQ(AssertsAt("tutorial.cpp"), 1);
  EXPECT_EQ(driver->GetTopicCount(), 6);
  EXPECT_EQ(driver->GetTopicWidth(), 680 / 7);
  EXPECT_NE(driver->GetTopicButton(5), nullptr);
  EXPECT_EQ(driver->GetTopicButton(6), nullptr);
  // The labels in font 94, and the strip lets clicks through to the table.
  EXPECT_EQ(driver->GetTopicButton(3)->GetNormalLabelFont(), 94);
  ASSERT_NE(driver->GetTopicBar(), nullptr);
  EXPECT_EQ(dynamic_cast<TutorialTopicBar*>(driver->GetTopicBar()), nullptr);
  EXPECT_EQ(driver->GetTopicBar()->GetView(), TUTORIAL_STRIP_VIEW);
  // The lesson's picture although the room allows none of its own.
  EXPECT_EQ(room->GetPicture(), TUTORIAL_TABLE_PICTURE);
  // Ten pointers, the eleventh and twelfth asked for left out.
  for (int i = 0; i < 10; ++i) {
    ASSERT_NE(driver->GetPointer(i), nullptr) << i;
    EXPECT_FALSE(driver->GetPointer(i)->IsHidden()) << i;
  }
  EXPECT_EQ(driver->GetPointer(10), nullptr);
  EXPECT_EQ(script->cancels, 0);
}

constexpr int32_t kDelay[] = {1, 1, 1, 3, 0, 1, 2, 4, 0, 0, 1, 3, 4, 0, 0, 0, 0, 0, 0, 0};

TEST_F(CasinoTutorialTest, ADelayOfThreeTakesFourPasses) {
  Tutorial* driver = Drive(kDelay);
  int passes = 1;
  while (driver->GetStepIndex() == 0 && passes < 10) {
    Pass();
    ++passes;
  }
  EXPECT_EQ(passes, 4);
  // Every pass cued the room's script at once to its state 1, and no step
  // cancelled a cue.
  EXPECT_EQ(script->cues, (std::vector<std::pair<int, int>>(4, {1, 0})));
  EXPECT_EQ(script->cancels, 0);
  EXPECT_EQ(driver->GetDelayCounter(), 0);
  // The next pass shows the wait row and waits.
  Pass();
  EXPECT_EQ(room->shown, (std::vector<int>{101, 101, 101, 101, 102}));
  EXPECT_TRUE(driver->IsFlashing(TUTORIAL_NEXT));
  EXPECT_EQ(script->cues.size(), 4u);
}

constexpr int32_t kCounted[] = {1, 1, 0, 0, 0, 1, 2, 4, 0, 0, 2, 3, 0, 0, 0, 2, 4, 0, 0, 0, 0, 0, 0, 0, 0};

TEST_F(CasinoTutorialTest, TopicRowsCountEveryRowWithARowAfterIt) {
  Tutorial* driver = Drive(kCounted);
  // The wait that closes topic 1 counts; topic 2's last row ends the table.
  EXPECT_EQ(driver->CountTopicRows(1), 2);
  EXPECT_EQ(driver->CountTopicRows(2), 1);
  EXPECT_EQ(driver->CountTopicRows(9), 0);
  driver->SkipRow();
  driver->RunStep();
  EXPECT_EQ(driver->GetProgressWidth(), 340 / 2);
}

// Topic 5 comes back after topic 3: a topic of its own.
constexpr int32_t kReturning[] = {5, 1, 0, 0, 0, 5, 2, 0, 0, 0, 3, 3, 0, 0, 0, 5, 4, 0, 0, 0, 5, 5, 0, 0, 0, 0, 0, 0, 0, 0};

TEST_F(CasinoTutorialTest, TopicsAreNumberedAsTheirKeysChange) {
  Tutorial* driver = Drive(kReturning);
  EXPECT_EQ(driver->CountTopics(), 3);
  EXPECT_EQ(driver->GetNthTopicKey(0), 5);
  EXPECT_EQ(driver->GetNthTopicKey(1), 3);
  EXPECT_EQ(driver->GetNthTopicKey(2), 5);
  EXPECT_EQ(AssertsAt("tutorial"), 0);
  EXPECT_EQ(driver->GetNthTopicKey(3), 0);
  EXPECT_EQ(driver->GetNthTopicKey(-1), 0);
  EXPECT_EQ(AssertsAt("tutorial"), 2);

  // Row index: topic number, row in the topic.
  const int expected[][2] = {{0, 0}, {0, 1}, {1, 0}, {2, 0}, {2, 1}};
  for (int index = 0; index < 5; ++index) {
    int topic = -1;
    int row = -1;
    EXPECT_TRUE(driver->GetPosition(index, topic, row)) << index;
    EXPECT_EQ(topic, expected[index][0]) << index;
    EXPECT_EQ(row, expected[index][1]) << index;
  }
  EXPECT_EQ(AssertsAt("tutorial"), 0);
  int topic = -1;
  int row = -1;
  EXPECT_FALSE(driver->GetPosition(5, topic, row));
  EXPECT_EQ(AssertsAt("tutorial"), 1);
  // The bar stands on the third topic's start, not the first one's.
  for (int i = 0; i < 3; ++i) driver->SkipRow();
  driver->RunStep();
  EXPECT_EQ(driver->GetProgressWidth(), 2 * (680 / 3));
}

constexpr int32_t kRows[] = {1, 1, 0, 0, 0, 1, 2, 0, 0, 0, 1, 3, 0, 0, 0, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0};

TEST_F(CasinoTutorialTest, BackSkipsRowsShownInTheLastTwoSeconds) {
  // Row 1 shown `age` ms before Back on row 2: Back lands on row 0 while
  // row 1 is that recent, on row 1 once it is older.
  const std::pair<int, int> cases[] = {{1500, 0}, {1999, 0}, {2000, 1}, {3000, 1}};
  for (const auto& [age, landing] : cases) {
    Tutorial* driver = Drive(kRows);
    host::Headless().AdvanceMilliseconds(5000);
    driver->SkipRow();
    driver->RunStep();
    host::Headless().AdvanceMilliseconds(age - 100);
    driver->SkipRow();
    driver->RunStep();
    host::Headless().AdvanceMilliseconds(100);
    ASSERT_EQ(driver->GetStepIndex(), 2);
    driver->Back();
    EXPECT_EQ(driver->GetStepIndex(), landing) << age;
    Stop();
  }
}

}  // namespace casinoshellrooms_test
}  // namespace
