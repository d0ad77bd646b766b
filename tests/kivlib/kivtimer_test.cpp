/*
 * Checks count-up and countdown timers by setting the tick by hand and comparing the count with an
 * exact number, at 60 ticks to the second. The fixture puts a recording timer on the main plane,
 * so that frames run its doit, and also calls it from the room's modal doit, so that it is still
 * reached under a dialog. A pause by dialog or inactivity begins and ends in the doit that notices
 * the change, which is why a frame or a doit follows each such change before the count is judged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivlib/kivdialogbox.h"
#include "kivlib/kivtimer.h"
#include "widgettesting.h"

namespace {

using namespace widgettest;

// A clock that remembers what it was asked to show.
class ShownTimer : public kivSystemTimer {
 public:
  // The argument is ignored: the count is asked for afresh, so shown holds what GetTicks gives at
  // the moment of the call.
  void ShowTime(int) override {
    ++shows;
    shown = GetTicks();
  }
  int shows = 0;
  int shown = -1;
};

// Keeps the raw m_nCount, for a timer that counts doits and not clock ticks.
class CountingTimer : public kivTimer {
 public:
  void ShowTime(int) override { shown = m_nCount; }
  int shown = -1;
};

class Timers : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    timer = new ShownTimer;
    timer->SetPlane(Main());
    timer->InitTimer(false);
    Main()->m_oViews.AddToEnd(timer);  // the plane owns it
    // A game room keeps its clock going under dialogs through its modal doit.
    m_poRoom->modalDoit = [this] { timer->Doit(); };
  }
  ShownTimer* timer = nullptr;
};

TEST_F(Timers, CountdownRunsOnTheClockAndStopsItselfAtZero) {
  SetTick(1000);
  timer->Restart(30);
  EXPECT_TRUE(timer->IsStopped());
  timer->EnableAndStart();
  // 30 seconds make 1800 ticks; at tick 1600, 600 later, 1200 are left, and at 2800 none.
  EXPECT_EQ(timer->GetTicks(), 1800);
  SetTick(1600);
  EXPECT_EQ(timer->GetTicks(), 1200);
  timer->Doit();
  EXPECT_EQ(timer->shown, 1200);
  EXPECT_FALSE(timer->IsStopped());
  SetTick(2800);
  EXPECT_EQ(timer->GetTicks(), 0);
  timer->Doit();
  EXPECT_TRUE(timer->IsStopped());
  SetTick(3000);
  EXPECT_EQ(timer->GetTicks(), 0);
}

TEST_F(Timers, SecondsRoundDownCountingUpAndUpCountingDown) {
  timer->SetTicks(61);
  timer->SetCountDown();
  // 61 ticks are one second and one tick: counting down gives the second already begun, 2,
  // counting up only the full one, 1.
  EXPECT_EQ(timer->GetSeconds(), 2);
  timer->SetCountUp();
  EXPECT_EQ(timer->GetSeconds(), 1);
}

TEST_F(Timers, ANeverStartedTimerReportsItsCount) {
  timer->CountUpFrom(5);
  SetTick(CurrentTick() + 500);
  EXPECT_EQ(timer->GetTicks(), 300);
  EXPECT_EQ(timer->GetBaseTicks(), 300);
}

TEST_F(Timers, PausesLeaveTheirTimeOutOfTheCount) {
  // Each pause lasts 120 ticks of a 720-tick run; every kind of pause, for
  // both directions, leaves exactly those ticks out.
  enum Pause { kStop, kInactive, kModal };
  for (bool countUp : {true, false}) {
    for (Pause pause : {kStop, kInactive, kModal}) {
      SCOPED_TRACE(std::to_string(countUp) + " " + std::to_string(pause));
      // The timer is reused, so Restart must also turn it back to counting down after the count-up
      // passes.
      timer->Restart(100);
      if (countUp) timer->CountUpFrom(100);
      timer->EnableAndStart();
      FrameAfter(200);
      kivDialogBox dialog(true, nullptr);
      switch (pause) {
        case kStop:
          timer->Stop();
          FrameAfter(120);
          timer->Start();
          break;
        case kInactive:
          // No doits run while the program is inactive; the game's clock is
          // stepped by hand here as the room would.
          g_bAppActive = false;
          timer->Doit();
          EXPECT_FALSE(timer->IsActive());
          SetTick(CurrentTick() + 120);
          g_bAppActive = true;
          timer->Doit();
          break;
        case kModal:
          dialog.Show();
          // The timer notices the dialog at tick 201 of the run and its end at 321, so the pause
          // is again 120 ticks long.
          FrameAfter(1);
          EXPECT_FALSE(timer->IsActive());
          FrameAfter(119);
          dialog.Hide();
          FrameAfter(1);
          break;
      }
      EXPECT_TRUE(timer->IsActive());
      // The modal case has already spent one tick on the frame that resumes the timer, so 399 more
      // bring it to 720.
      SetTick(CurrentTick() + 400 - (pause == kModal ? 1 : 0));
      int elapsed = 720 - 120;
      EXPECT_EQ(timer->GetTicks(), countUp ? 6000 + elapsed : 6000 - elapsed);
    }
  }
}

TEST_F(Timers, WhilePausedTheShownTimeStandsStill) {
  timer->Restart(100);
  timer->EnableAndStart();
  FrameAfter(60);
  kivDialogBox dialog(true, nullptr);
  dialog.Show();
  FrameAfter(1);
  // Read after the frame that pauses the timer; a tick earlier the count was still running.
  int atPause = timer->GetTicks();
  FrameAfter(300);
  EXPECT_EQ(timer->GetTicks(), atPause);
  int shows = timer->shows;
  FrameAfter(1);
  EXPECT_EQ(timer->shows, shows);  // a paused timer shows nothing new
}

TEST_F(Timers, TimersToldToRunDoNotPause) {
  timer->SetRunsWhileModal(true);
  timer->SetRunsWhenInactive(true);
  timer->Restart(100);
  timer->EnableAndStart();
  kivDialogBox dialog(true, nullptr);
  dialog.Show();
  FrameAfter(300);
  g_bAppActive = false;
  timer->Doit();
  g_bAppActive = true;
  EXPECT_TRUE(timer->IsActive());
  EXPECT_EQ(timer->GetTicks(), 6000 - 300);
}

TEST_F(Timers, StartedUnderADialogCountsFromTheDialogsEnd) {
  timer->Restart(100);
  timer->SetEnabled(true);
  kivDialogBox dialog(true, nullptr);
  dialog.Show();
  FrameAfter(1);  // paused by the dialog
  timer->Start();
  FrameAfter(200);
  // Starting does not override the dialog: 200 ticks pass and the full 6000 remain.
  EXPECT_EQ(timer->GetTicks(), 6000);
  dialog.Hide();
  FrameAfter(1);  // resumes
  SetTick(CurrentTick() + 100);
  EXPECT_EQ(timer->GetTicks(), 6000 - 100);
}

TEST_F(Timers, ADisabledTimerNeitherPausesNorShows) {
  timer->Restart(100);
  // The timer is started without being enabled after Restart.
  timer->Start();
  int shows = timer->shows;
  kivDialogBox dialog(true, nullptr);
  dialog.Show();
  Frames(5);
  EXPECT_TRUE(timer->IsActive());
  EXPECT_EQ(timer->shows, shows);
}

TEST_F(Timers, ADoitCountingTimerCountsEachDoit) {
  auto* counting = new CountingTimer;
  counting->SetPlane(Main());
  counting->InitTimer(true);
  Main()->m_oViews.AddToEnd(counting);
  counting->CountDownFrom(0);
  // CountDownFrom takes seconds, so three single ticks need SetTicks. Five frames are two more
  // than the count, which must stay at zero.
  counting->SetTicks(3);
  counting->SetStopAtZero(true);
  counting->Start();
  Frames(5);
  EXPECT_EQ(counting->shown, 0);
  EXPECT_TRUE(counting->IsStopped());
  counting->CountUpFrom(0);
  counting->Start();
  Frames(4);
  EXPECT_EQ(counting->GetSeconds(), 0);
  EXPECT_EQ(counting->shown, 4);
}

}  // namespace
