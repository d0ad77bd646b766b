// The message pump on a backend that runs on real time: the window it makes,
// and its waits, which keep an idle frame loop from spinning.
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

TEST_F(PumpTest, BeforeTheFirstActivationThePumpWaits15Ms) {
  StartProgram("FullScreen=0\r\n");
  ASSERT_FALSE(g_bAppActive);
  m_poShell->DoFrame();
  EXPECT_EQ(m_oBackend.waits, std::vector<uint32_t>{15});
}

}  // namespace
}  // namespace windowtest
