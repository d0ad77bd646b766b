// The message pump on a backend that runs on real time: the window it makes,
// and its waits, which keep an idle frame loop from spinning.
#include <algorithm>
#include <vector>

#include "kivlib/platform/windowtesting.h"

namespace windowtest {
namespace {

// The headless backend standing in for the real one: every wait is recorded
// instead of moving the clock.
class WaitRecordingBackend : public host::HeadlessBackend {
 public:
  void WaitForMessage(uint32_t timeoutMs) override { waits.push_back(timeoutMs); }
  std::vector<uint32_t> waits;
};

class PumpTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    host::SetBackend(&m_oBackend);
  }
  void TearDown() override {
    WindowTest::TearDown();
    host::SetBackend(nullptr);
  }
  // The program's own application, which picks the window.
  Application* MakeApplication() override { return new Application; }
  void StartProgram(const std::string& settings) {
    Start(settings);
    m_oBackend.waits.clear();
  }
  void SetTick(int tick) { m_oBackend.SetMilliseconds(static_cast<uint32_t>((tick * 50 + 2) / 3)); }

  WaitRecordingBackend m_oBackend;
};

TEST(ApplicationWindow, TestsGetAWindowWithoutAScreen) {
  Application app;
  VWindow* window = app.CreateWindow();
  EXPECT_NE(dynamic_cast<HeadlessWindow*>(window), nullptr);
  delete window;
}

TEST_F(PumpTest, TheProgramGetsTheRealWindow) {
  StartProgram("");
  EXPECT_NE(Win(), nullptr);
  EXPECT_TRUE(m_oBackend.HasNativeWindow());
}

TEST_F(PumpTest, AnIdleFrameWaitsForAMessageOrTheNextTick) {
  StartProgram("");  // full screen: active at once
  ASSERT_TRUE(g_bAppActive);
  SetTick(7000);
  m_oBackend.AdvanceMilliseconds(3);
  m_poShell->DoFrame();  // runs the doits of the ticks since Init
  // Tick 7000 began at 116667 ms; tick 7001 begins at 116684 ms.
  EXPECT_EQ(m_oBackend.waits, (std::vector<uint32_t>{116684 - 116670}));
  m_oBackend.waits.clear();
  m_oBackend.AdvanceMilliseconds(5);
  m_poShell->DoFrame();  // no tick has passed
  EXPECT_EQ(m_oBackend.waits, (std::vector<uint32_t>{116684 - 116675}));
}

TEST_F(PumpTest, APumpBehindTheClockDoesNotWait) {
  StartProgram("");
  SetTick(7000);
  m_poShell->DoFrame();
  m_oBackend.waits.clear();
  // A long computation inside the doit pumps after the clock moved on.
  SetTick(7002);
  m_poApp->PumpMessages();
  EXPECT_TRUE(m_oBackend.waits.empty());
}

TEST_F(PumpTest, FullSpeedNeverWaits) {
  StartProgram("RunFullSpeed=1\r\n");
  SetTick(7000);
  m_poShell->DoFrame();
  m_poShell->DoFrame();
  EXPECT_TRUE(m_oBackend.waits.empty());
}

// A room that counts its doits and, when given a beat, draws on every
// beat-th doit, noting the game tick of each drawing.
class CountingRoom : public kivRoom {
 public:
  CountingRoom(int* doits, int beat, std::vector<int>* drawn) : m_pDoits(doits), m_nBeat(beat), m_pDrawn(drawn) {}
  void Doit() override {
    ++*m_pDoits;
    kivRoom::Doit();
    if (m_nBeat > 0 && *m_pDoits % m_nBeat == 0) {
      KIVshell->pMainPlane->GetSurface()->AddDirtyRect(IntRect{0, 0, 8, 8});
      m_pDrawn->push_back(KIVshell->GetGameTicks());
    }
  }

 private:
  int* m_pDoits;
  int m_nBeat;
  std::vector<int>* m_pDrawn;
};

class NapTest : public PumpTest {
 protected:
  void StartCounting() {
    StartProgram("");
    m_poShell->factory = [this](int) { return new CountingRoom(&m_nDoits, m_nBeat, &m_aDrawn); };
    m_poShell->NewRoom(2);
    SetTick(m_nTick);
    m_poShell->DoFrame();
  }
  static uint32_t Ms(int tick) { return static_cast<uint32_t>((tick * 50 + 2) / 3); }
  // One frame a tick until the wait stretches past the next tick; the
  // number of frames it took.
  int FramesUntilNap() {
    for (int frames = 1; frames <= 3 * kivShell::kStillDoitsBeforeNap; ++frames) {
      m_oBackend.waits.clear();
      SetTick(++m_nTick);
      m_poShell->DoFrame();
      if (!m_oBackend.waits.empty() && m_oBackend.waits.back() > Ms(m_nTick + 1) - Ms(m_nTick)) return frames;
    }
    return -1;
  }
  // Runs frames as the real clock would, each at the tick its frame's wait
  // ends, for at least the given ticks; the ticks each frame ran at.
  std::vector<int> RunAsTheClockWould(int ticks) {
    std::vector<int> frames;
    const int end = m_nTick + ticks;
    while (m_nTick < end) {
      m_oBackend.waits.clear();
      SetTick(m_nTick);
      m_poShell->DoFrame();
      frames.push_back(m_nTick);
      if (m_oBackend.waits.empty()) return frames;
      m_nTick = static_cast<int>(Timer::TicksFromMilliseconds(Ms(m_nTick) + m_oBackend.waits.back()));
    }
    return frames;
  }
  int m_nDoits = 0;
  int m_nTick = 7000;
  int m_nBeat = 0;
  std::vector<int> m_aDrawn;
};

TEST_F(NapTest, AStillScreenSleepsOverSeveralTicksAndRunsTheirDoitsOnWaking) {
  StartCounting();
  int frames = FramesUntilNap();
  ASSERT_GE(frames, kivShell::kStillDoitsBeforeNap);
  EXPECT_LE(frames, kivShell::kStillDoitsBeforeNap + 2);
  EXPECT_EQ(m_oBackend.waits.back(), Ms(m_nTick + kivShell::kMaxNapTicks) - Ms(m_nTick));
  // Waking at the nap's end runs one doit for each tick slept over.
  m_nDoits = 0;
  m_nTick += kivShell::kMaxNapTicks;
  SetTick(m_nTick);
  m_poShell->DoFrame();
  EXPECT_EQ(m_nDoits, kivShell::kMaxNapTicks);
  EXPECT_EQ(m_poShell->GetGameTicks(), m_nTick);
  // A stall far longer than a nap is not caught up.
  m_nDoits = 0;
  m_nTick += 10 * kivShell::kMaxNapTicks;
  SetTick(m_nTick);
  m_poShell->DoFrame();
  EXPECT_EQ(m_nDoits, 2);
}

TEST_F(NapTest, InputWakesTheLoopBackToEveryTick) {
  StartCounting();
  ASSERT_GT(FramesUntilNap(), 0);
  m_oBackend.waits.clear();
  m_oBackend.QueueMessage(host::Message{host::WM_MOUSEMOVE, 0, host::MakeLParam(40, 50)});
  m_poShell->DoFrame();  // the same tick: only the pump
  EXPECT_EQ(m_oBackend.waits, std::vector<uint32_t>{Ms(m_nTick + 1) - Ms(m_nTick)});
  // and it takes the still doits again before the next nap
  EXPECT_GE(FramesUntilNap(), kivShell::kStillDoitsBeforeNap);
}

TEST_F(NapTest, ADoitThatDrawsEndsTheNap) {
  StartCounting();
  ASSERT_GT(FramesUntilNap(), 0);
  m_poShell->pMainPlane->GetSurface()->InvalidateAll();
  m_oBackend.waits.clear();
  m_nTick += kivShell::kMaxNapTicks;
  SetTick(m_nTick);
  m_poShell->DoFrame();
  ASSERT_FALSE(m_oBackend.waits.empty());
  EXPECT_EQ(m_oBackend.waits.back(), Ms(m_nTick + 1) - Ms(m_nTick));
}

TEST_F(NapTest, AStillScreenPresentsNothingOverTwoSecondsOfFramesAndWakesOnInput) {
  StartCounting();
  m_oBackend.ClearRecords();
  const std::vector<int> frames = RunAsTheClockWould(120);
  EXPECT_TRUE(m_oBackend.PresentedRects().empty());
  // Two seconds of a still screen take far fewer frames than ticks.
  EXPECT_LE(frames.size(), 120u / kivShell::kMaxNapTicks + kivShell::kStillDoitsBeforeNap + 2);
  // A click a tick into a nap wakes the loop: that frame runs the tick so
  // far, handles the click and waits one tick only; the next frame shows what
  // the click changed.
  m_nTick = frames.back() + 1;
  SetTick(m_nTick);
  m_oBackend.waits.clear();
  m_oBackend.QueueMessage(host::Message{host::WM_LBUTTONDOWN, host::MK_LBUTTON, host::MakeLParam(40, 50)});
  m_oBackend.QueueMessage(host::Message{host::WM_LBUTTONUP, 0, host::MakeLParam(40, 50)});
  m_poShell->DoFrame();
  EXPECT_EQ(m_oBackend.waits, std::vector<uint32_t>{Ms(m_nTick + 1) - Ms(m_nTick)});
  m_poShell->pMainPlane->GetSurface()->InvalidateAll();
  SetTick(++m_nTick);
  m_poShell->DoFrame();
  EXPECT_FALSE(m_oBackend.PresentedRects().empty());
}

// A screen that changes every beat ticks (a caret's blink: 30): after the
// first two changes each change is drawn in a frame at its own tick, so it is
// shown on time, and the ticks between changes are mostly slept over.
class BeatTest : public NapTest, public ::testing::WithParamInterface<int> {};

TEST_P(BeatTest, AScreenThatChangesOnABeatIsWokenForEachChange) {
  m_nBeat = GetParam();
  StartCounting();
  const std::vector<int> frames = RunAsTheClockWould(240);
  ASSERT_GE(m_aDrawn.size(), static_cast<size_t>(240 / m_nBeat - 1));
  for (size_t i = 2; i < m_aDrawn.size(); ++i)
    EXPECT_NE(std::find(frames.begin(), frames.end(), m_aDrawn[i]), frames.end()) << m_aDrawn[i];
  EXPECT_LT(frames.size(), 240u / 2);
}

// Once the beat is known, a blink that draws as much as the one before is
// not followed by a tick of frames one by one, as the first frame of an
// animation is: the loop naps on to the next blink.
TEST_P(BeatTest, OnceTheBeatIsKnownTheLoopNapsStraightAfterEachBlink) {
  m_nBeat = GetParam();
  StartCounting();
  const std::vector<int> frames = RunAsTheClockWould(240);
  const size_t napsPerBeat = static_cast<size_t>((m_nBeat + kivShell::kMaxNapTicks - 1) / kivShell::kMaxNapTicks);
  EXPECT_LE(frames.size(), 240u / m_nBeat * napsPerBeat + 2 * kivShell::kStillDoitsBeforeNap + 4);
}

INSTANTIATE_TEST_SUITE_P(Beats, BeatTest, ::testing::Values(30, 20));

TEST_F(PumpTest, BeforeTheFirstActivationThePumpWaits15Ms) {
  StartProgram("FullScreen=0\r\n");
  ASSERT_FALSE(g_bAppActive);
  m_poShell->DoFrame();
  EXPECT_EQ(m_oBackend.waits, std::vector<uint32_t>{15});
}

}  // namespace
}  // namespace windowtest
