// The tutorial driver on small tables of its own: the strip's layout, the
// progress bar, the rows' actions and the Next, Back, Stop and Exit buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivlib/kivplane.h"
#include "kivlib/kivprop.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivscript.h"
#include "roomtesting.h"
#include "shell/tutorial.h"

namespace {

using namespace roomtest;

// A table room with the lesson of the test and a tutor at seat 2.
class LessonRoom : public TestRoom {
 public:
  const int32_t* GetTutorialTable() override { return table; }
  Character* GetTutorialCharacter() override { return tutor; }
  void ShowTutorialHighlight(int topic, int step) override { shown.push_back(topic * 100 + step); }
  void HideTutorialHighlight(int topic, int step) override { acted.push_back(topic * 100 + step); }
  void GetTutorialObject(int topic, int step) override { awaited.push_back(topic * 100 + step); }
  void GetTutorialPointers(int, int step, int, int32_t* out) override {
    if (step != 4) return;
    const int32_t entries[] = {200, 300, 1, 400, 100, 3, 10, 10, 7};
    std::copy(std::begin(entries), std::end(entries), out);
  }
  const char* GetTutorialTopicName(int topic) override {
    names.push_back("topic " + std::to_string(topic));
    return names.back().c_str();
  }

  const int32_t* table = nullptr;
  Character* tutor = nullptr;
  std::vector<int> shown, acted, awaited;
  std::vector<std::string> names;
};

class LessonGame : public CommandGame {
 public:
  LessonGame() : CommandGame(nullptr, "lesson") {}
  kivRoom* CreateRoom() override { return new LessonRoom; }
};

class TutorialTest : public RoomTest {
 protected:
  // Enters the lesson room with the table and starts its tutorial.
  Tutorial* Start(const int32_t* table) {
    m_poShell->games.push_back(new LessonGame);
    StartShell();
    EnterGame(0);
    m_poRoom = dynamic_cast<LessonRoom*>(CurrentRoom());
    m_poRoom->idle = true;
    m_poRoom->table = table;
    m_poRoom->CloseGettingStartedDialog();
    Frame();
    Player* computer = m_poShell->GetPlayer(2);
    computer->Init(2, PLAYER_COMPUTER);
    computer->CreateCharacter(3, nullptr, true, true, true);
    m_poRoom->tutor = computer->GetCharacter();
    m_poScript = new RecordingScript;
    m_poRoom->SetScript(m_poScript);
    // The shown times are never 0.
    host::Headless().AdvanceMilliseconds(1000);
    Frame();
    EXPECT_TRUE(m_poRoom->StartTutorial());
    return m_poRoom->GetTutorial();
  }
  int32_t LastLine() const { return m_poRoom->tutor->GetLastLine(); }
  // Makes the room script look busy (an animation runs) or idle.
  void Busy(bool on) { m_poScript->SetChild(on ? new kivScript : nullptr); }

  LessonRoom* m_poRoom = nullptr;
  RecordingScript* m_poScript = nullptr;
};

// Rows: topic, step, action, argument, shown time.
constexpr int32_t kWalk[] = {
    1, 1, 0, 0, 0,  1, 2, 0, 0, 0,  1, 3, 4, 0, 0,  //
    2, 4, 0, 0, 0,  2, 5, 0, 0, 0,  2, 6, 2, 510, 0,  //
    0, 0, 0, 0, 0};

TEST_F(TutorialTest, TheBarGrowsRowByRowAndTheLastRowIsNeverPerformed) {
  Tutorial* tutorial = Start(kWalk);
  ASSERT_NE(tutorial, nullptr);
  EXPECT_EQ(m_poRoom->GetPicture(), TUTORIAL_TABLE_PICTURE);
  // Two topics of 340: the first counts two rows (its wait before the next
  // topic does not count), the second two (its last row ends the table).
  std::vector<int> widths = {tutorial->GetProgressWidth()};
  for (int i = 0; i < 5; ++i) {
    tutorial->Next();
    widths.push_back(tutorial->GetProgressWidth());
  }
  EXPECT_EQ(widths, (std::vector<int>{0, 170, 340, 340, 510, 680}));
  EXPECT_EQ(tutorial->GetStepIndex(), 5);
  EXPECT_EQ(tutorial->GetCurrentStep(), -1);
  EXPECT_TRUE(tutorial->IsFlashing(TUTORIAL_EXIT));
  EXPECT_FALSE(tutorial->IsFlashing(TUTORIAL_NEXT));
  EXPECT_NE(LastLine(), 510);
  // Next at the end shows the end again.
  tutorial->Next();
  EXPECT_EQ(tutorial->GetStepIndex(), 5);
  EXPECT_EQ(m_poRoom->shown, (std::vector<int>{101, 102, 103, 204, 205, 206, 206}));
  // The pointers the room asks for at step 4, of kinds 1 to 3 only.
  EXPECT_TRUE(tutorial->GetPointer(0)->IsHidden());
  tutorial->GoToTopic(1);
  ASSERT_FALSE(tutorial->GetPointer(0)->IsHidden());
  EXPECT_EQ(tutorial->GetPointer(0)->GetView(), TUTORIAL_POINTER_VIEW);
  EXPECT_EQ(tutorial->GetPointer(0)->GetX(), 150);
  EXPECT_EQ(tutorial->GetPointer(1)->GetView(), TUTORIAL_POINTER_VIEW + 2);
  EXPECT_TRUE(tutorial->GetPointer(2)->IsHidden());
  // Exit ends the tutorial; the table's picture comes back.
  tutorial->GetControlButton(TUTORIAL_EXIT)->Click();
  EXPECT_EQ(m_poRoom->GetTutorial(), nullptr);
  EXPECT_EQ(m_poRoom->shown.back(), 0);
  EXPECT_NE(m_poRoom->GetPicture(), TUTORIAL_TABLE_PICTURE);
}

// The pointers stand over the table's dialogs, which they may point into:
// on a plane of their own, deaf to the mouse, that each showing of the
// pointers puts on top again (a dialog the player clicks comes over it), but
// under a modal box that is open.
TEST_F(TutorialTest, ThePointersShowOverTheDialogsAndUnderAnOpenModalBox) {
  Tutorial* tutorial = Start(kWalk);
  ASSERT_NE(tutorial, nullptr);
  // A dialog that opens after the lesson began.
  auto* dialog = new kivPlane(false, KIVshell->pMainPlane, 100, 100);
  dialog->Show();
  kivPlane* plane = tutorial->GetPointerPlane();
  ASSERT_NE(plane, nullptr);
  EXPECT_EQ(tutorial->GetPointer(0)->GetPlane(), plane);
  EXPECT_TRUE(plane->IsDisabled()) << "no mouse event goes to it";
  kivList& planes = KIVshell->planes;
  auto above = [&](kivPlane* a, kivPlane* b) { return planes.IndexOf(a) > planes.IndexOf(b); };
  tutorial->GoToTopic(1);
  EXPECT_TRUE(above(plane, dialog));
  // The player's click brings the dialog to the top; the pointers come
  // back over it when they are shown again.
  planes.Delete(dialog);
  planes.AddToEnd(dialog);
  tutorial->ShowPointers();
  EXPECT_EQ(planes.IndexOf(plane), planes.Size() - 1);
  EXPECT_FALSE(tutorial->GetPointer(0)->IsHidden());
  auto* modal = new kivPlane(true, KIVshell->pMainPlane, 50, 50);
  modal->Show();
  KIVshell->SetModalPlane(modal);
  tutorial->ShowPointers();
  EXPECT_EQ(planes.IndexOf(plane), planes.IndexOf(modal) - 1);
  EXPECT_TRUE(above(plane, dialog));
  KIVshell->SetModalPlane(nullptr);
  delete modal;
  tutorial->Exit();
  EXPECT_EQ(planes.IndexOf(plane), -1) << "the plane goes with the tutorial";
  delete dialog;
}

constexpr int32_t kFiveTopics[] = {1, 1, 4, 0, 0, 2, 2, 4, 0, 0, 3, 3, 4, 0, 0, 4, 4, 4, 0, 0,
                                   5, 5, 4, 0, 0, 5, 6, 4, 0, 0, 0, 0, 0, 0, 0};

TEST_F(TutorialTest, FiveTopicsGiveButtons136PixelsApartInTheirColours) {
  Tutorial* tutorial = Start(kFiveTopics);
  EXPECT_EQ(tutorial->GetTopicWidth(), 136);
  EXPECT_EQ(tutorial->GetTopicCount(), 5);
  for (int i = 0; i < 5; ++i) {
    TutorialButton* button = tutorial->GetTopicButton(i);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetX(), 4 + 136 * i);
    EXPECT_EQ(button->GetY(), 575);
    EXPECT_EQ(button->GetWidth(), 138);
    EXPECT_EQ(button->GetRing(2)->GetX(), 6 + 136 * i);
    EXPECT_EQ(button->GetRing(2)->GetWidth(), 134);
    EXPECT_STREQ(button->GetLabelText(), ("topic " + std::to_string(i + 1)).c_str());
  }
  EXPECT_EQ(tutorial->GetTopicButton(5), nullptr);
  // A topic button starts its topic; those before it are done, the later
  // ones still to come.
  tutorial->GetTopicButton(2)->Click();
  EXPECT_EQ(tutorial->GetCurrentTopic(), 3);
  EXPECT_EQ(tutorial->GetTopicButton(0)->GetColourSet(), 3);
  EXPECT_EQ(tutorial->GetTopicButton(2)->GetColourSet(), 1);
  EXPECT_EQ(tutorial->GetTopicButton(4)->GetColourSet(), 0);
  EXPECT_TRUE(tutorial->GetTopicButton(2)->GetRing(1)->IsFrameOn());
  EXPECT_FALSE(tutorial->GetTopicButton(2)->GetRing(4)->IsFillOn());
  tutorial->GetTopicButton(4)->SetState(BUTTON_PRESSED);
  EXPECT_TRUE(tutorial->GetTopicButton(4)->GetRing(4)->IsFillOn());
  EXPECT_EQ(tutorial->GetProgressWidth(), 272);
  // The keys of the control buttons.
  auto accepts = [&](int number, char key) {
    kivEvent event;
    event.m_nType = EVT_KEY_PRESS;
    event.m_cKey = key;
    return tutorial->GetControlButton(number)->AcceptsKeyPress(event);
  };
  EXPECT_TRUE(accepts(TUTORIAL_NEXT, '\r'));
  EXPECT_TRUE(accepts(TUTORIAL_NEXT, ' '));
  EXPECT_TRUE(accepts(TUTORIAL_BACK, 8));
  EXPECT_TRUE(accepts(TUTORIAL_BACK, static_cast<char>(KEY_BACKSPACE)));
  EXPECT_TRUE(accepts(TUTORIAL_EXIT, 27));
  EXPECT_FALSE(accepts(TUTORIAL_STOP, ' '));
}

constexpr int32_t kSpeech[] = {1, 1, 2, 500, 0,  1, 1, 2, 502, 0,  1, 2, 4, 0, 0,  1, 3, 4, 0, 0,
                               1, 4, 4, 0, 0,  0, 0, 0, 0, 0};

TEST_F(TutorialTest, NextWhileTheTutorIsBusyReplaysTheStep) {
  Tutorial* tutorial = Start(kSpeech);
  EXPECT_EQ(LastLine(), 500);
  EXPECT_EQ(tutorial->GetStepIndex(), 1);
  Busy(true);
  tutorial->Next();
  EXPECT_EQ(LastLine(), 502);
  EXPECT_EQ(tutorial->GetStepIndex(), 2);
  // Idle, Next moves on past the row (a wait row).
  Busy(false);
  tutorial->Next();
  EXPECT_EQ(tutorial->GetStepIndex(), 3);
  EXPECT_TRUE(tutorial->IsFlashing(TUTORIAL_NEXT));
}

TEST_F(TutorialTest, StopPausesAndNextReplaysTheInterruptedStep) {
  Tutorial* tutorial = Start(kSpeech);
  // Stop does nothing while nothing runs.
  tutorial->Stop();
  EXPECT_FALSE(tutorial->IsPaused());
  Busy(true);
  tutorial->Stop();
  EXPECT_TRUE(tutorial->IsPaused());
  EXPECT_EQ(tutorial->GetStepIndex(), 0);
  EXPECT_TRUE(tutorial->IsFlashing(TUTORIAL_NEXT));
  EXPECT_EQ(m_poRoom->shown, (std::vector<int>{101, 101}));
  Busy(false);
  tutorial->Next();
  EXPECT_FALSE(tutorial->IsPaused());
  EXPECT_EQ(LastLine(), 500);
  EXPECT_EQ(tutorial->GetStepIndex(), 1);
}

constexpr int32_t kBack[] = {1, 1, 0, 0, 0,  1, 2, 0, 0, 0,  1, 3, 1, 5, 0,  1, 4, 4, 0, 0,
                             1, 5, 0, 0, 0,  1, 6, 4, 0, 0,  0, 0, 0, 0, 0};

TEST_F(TutorialTest, BackSkipsDelaysWaitsAndRowsJustShown) {
  Tutorial* tutorial = Start(kBack);
  // To row 4 the way the game moves on (the delay row moves on by itself):
  // rows 1 and 4 are shown now.
  for (int i = 0; i < 3; ++i) {
    m_poRoom->GetTutorialStep();
    m_poRoom->AdvanceTutorial();
  }
  ASSERT_EQ(tutorial->GetStepIndex(), 4);
  host::Headless().AdvanceMilliseconds(500);
  tutorial->Back();
  EXPECT_EQ(tutorial->GetStepIndex(), 0);
  // After Next the shown times are gone: Back lands on the nearest row that
  // is neither a delay nor a wait.
  tutorial->Next();
  tutorial->Next();  // over the delay to the wait
  tutorial->Next();
  ASSERT_EQ(tutorial->GetStepIndex(), 4);
  tutorial->Back();
  EXPECT_EQ(tutorial->GetStepIndex(), 1);
}

constexpr int32_t kDelays[] = {1, 1, 1, 5, 0,  1, 2, 1, 3, 0,  1, 3, 4, 0, 0,  1, 4, 4, 0, 0,  0, 0, 0, 0, 0};

TEST_F(TutorialTest, TwoDelaysInARowAssertAndTheDelayStillRuns) {
  Tutorial* tutorial = Start(kDelays);
  EXPECT_EQ(tutorial->GetStepIndex(), 1);
  EXPECT_NE(DebugText().find("Assert: m_table[m_itemIndex].action != TUTORIAL_ACTION_DELAY"), std::string::npos);
  Frames(3);
  EXPECT_TRUE(m_poScript->states.empty() || m_poScript->states.back() != 1);
  Frames(3);
  ASSERT_FALSE(m_poScript->states.empty());
  EXPECT_EQ(m_poScript->states.back(), 1);
}

constexpr int32_t kMoves[] = {1, 1, 5, 0, 0,  1, 2, 3, 0, 0,  1, 3, 0, 0, 0,  1, 3, 3, 0, 0,  2, 4, 4, 0, 0,
                              2, 5, 4, 0, 0,  0, 0, 0, 0, 0};

TEST_F(TutorialTest, TheGameActsAndThePlayerOrNextMakesTheMove) {
  Tutorial* tutorial = Start(kMoves);
  // The game performs step 2's action; the index is on row 1 already.
  EXPECT_EQ(m_poRoom->acted, (std::vector<int>{102}));
  EXPECT_EQ(tutorial->GetStepIndex(), 1);
  m_poRoom->AdvanceTutorial();
  // The player is to make step 3's move; Next makes it for them.
  EXPECT_EQ(m_poRoom->awaited, (std::vector<int>{103}));
  EXPECT_TRUE(tutorial->IsFlashing(TUTORIAL_NEXT));
  tutorial->GetControlButton(TUTORIAL_NEXT)->Click();
  EXPECT_EQ(m_poRoom->acted, (std::vector<int>{102, 103}));
  EXPECT_EQ(tutorial->GetStepIndex(), 2);
  EXPECT_FALSE(tutorial->IsFlashing(TUTORIAL_NEXT));
  // A move whose next row is another topic is a fault of the table: nothing
  // happens.
  m_poRoom->GetTutorialStep();
  m_poRoom->AdvanceTutorial();
  EXPECT_EQ(tutorial->GetStepIndex(), 3);
  EXPECT_EQ(m_poRoom->awaited.size(), 1u);
  EXPECT_EQ(tutorial->FindTopicOfStep(5), 2);
}

}  // namespace
