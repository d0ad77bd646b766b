/*
 * Drives the application's window procedure and frame loop against the headless backend, whose
 * clock moves under the tests' control. Input tests send messages directly and compare the log the
 * test application writes. Timing tests queue messages, some for a set clock time, then call Run,
 * which returns once the application closes itself at a chosen frame; app.frames then holds the
 * elapsed milliseconds each frame was given. The clock starts at 1000, which the expected times
 * build on. Window tests read back what the backend was asked to create, show or present.
 */
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <vector>

#include "apptesting.h"
#include "bonus/engine/alert.h"
#include "bonus/engine/applicationicons.h"
#include "bonus/engine/keys.h"
#include "host/stillnap.h"
#include "host/vkeys.h"

using namespace host;

// Row 10 is the last one dropped and row 11 the first delivered. The release at row 10 is dropped
// as well as the press, so the log holds only the second pair.
TEST_F(AppTest, PressesInTheTopElevenRowsAreDropped) {
  Mouse(WM_LBUTTONDOWN, 5, 10);
  Mouse(WM_LBUTTONUP, 5, 10);
  Mouse(WM_LBUTTONDOWN, 5, 11);
  Mouse(WM_LBUTTONUP, 5, 11);
  EXPECT_EQ(app.Log(), "down 5,11, up 5,11");
}

// With the button held, one mouse message gives two calls, the drag first and then the plain move,
// as the pair at x = 3 shows. Before the press and after the release only the move comes.
TEST_F(AppTest, MovesDragWhileTheButtonIsHeld) {
  Mouse(WM_MOUSEMOVE, 1, 20);
  Mouse(WM_LBUTTONDOWN, 2, 20);
  Mouse(WM_MOUSEMOVE, 3, 20);
  Mouse(WM_LBUTTONUP, 4, 20);
  Mouse(WM_MOUSEMOVE, 5, 20);
  EXPECT_EQ(app.Log(), "move 1,20, down 2,20, drag 3,20, move 3,20, up 4,20, move 5,20");
}

// Under Num Lock the key-down of keypad 8 logs nothing, and the digit arrives by its character
// message alone; handling both would act twice on one press. Without Num Lock the same key comes
// as VK_UP and is an ordinary key.
TEST_F(AppTest, KeypadDigitsUnderNumLockOnlyType) {
  Send(WM_KEYDOWN, VK_NUMPAD0 + 8);
  Send(WM_CHAR, '8');
  Send(WM_KEYDOWN, VK_UP);  // keypad 8 without Num Lock
  EXPECT_EQ(app.Log(), "char 56, key 38");
  EXPECT_EQ(TranslateVirtualKey(VK_UP), 2);
}

// Each clipboard action has two combinations, one with a letter and one with Insert or Delete, and
// both must give the same private key. A modifier of 0 means none is pressed, so the last case
// shows Delete passing through unchanged.
TEST_F(AppTest, ClipboardCombinationsBecomePrivateKeys) {
  struct Case {
    int modifier, key, expected;
  } cases[] = {
      {VK_CONTROL, 'C', KEY_COPY},       {VK_CONTROL, VK_INSERT, KEY_COPY}, {VK_CONTROL, 'V', KEY_PASTE},
      {VK_SHIFT, VK_INSERT, KEY_PASTE},  {VK_CONTROL, 'X', KEY_CUT},        {VK_SHIFT, VK_DELETE, KEY_CUT},
      {0, VK_DELETE, VK_DELETE},
  };
  for (const Case& c : cases) {
    app.log.clear();
    if (c.modifier) Send(WM_KEYDOWN, static_cast<uint64_t>(c.modifier));
    Send(WM_KEYDOWN, static_cast<uint64_t>(c.key));
    if (c.modifier) Send(WM_KEYUP, static_cast<uint64_t>(c.modifier));
    // The modifier's own key-down is logged first, so the key under test is entry 1 with a
    // modifier and entry 0 without.
    EXPECT_EQ(app.log.at(c.modifier ? 1 : 0), "key " + std::to_string(c.expected)) << c.key;
  }
  // The modifier was let go: Delete is Delete again.
  app.log.clear();
  Send(WM_KEYDOWN, VK_DELETE);
  EXPECT_EQ(app.Log(), "key 46");
  EXPECT_EQ(TranslateVirtualKey(VK_DELETE), 13);
}

// Nothing else takes up time here, so the frames fall at 1020, 1040, 1060 and 1080, and each is
// given exactly one period. Closing at the fourth is what lets Run return.
TEST_F(AppTest, FramesComeEveryPeriodWithTheRealElapsedTime) {
  app.SetFramePeriod(20);
  app.CloseAtFrame(4);
  app.Run();
  EXPECT_EQ(app.frames, (std::vector<int32_t>{20, 20, 20, 20}));
  EXPECT_EQ(app.log.back(), "exit");
}

TEST_F(AppTest, ABurstOfMessagesPostponesTheFrame) {
  app.SetFramePeriod(20);
  // Each move takes 5 ms to serve: ten of them take 50 ms.
  app.onMove = [this](TestApplication&) { backend.AdvanceMilliseconds(5); };
  // All ten moves are waiting before Run starts, so the frame due after 20 ms is overdue while
  // they are served.
  for (int i = 0; i < 10; ++i) backend.QueueMessage(Message{WM_MOUSEMOVE, 0, MakeLParam(i, 50)});
  app.CloseAtFrame(2);
  app.Run();
  // One frame right after the burst with the whole time, no catch-up, then 20.
  EXPECT_EQ(app.frames, (std::vector<int32_t>{50, 20}));
  // Entries 0 to 9 are the moves, so entry 10 shows that the frame came after the whole burst and
  // not in the middle of it.
  EXPECT_EQ(app.log.at(10), "frame 50");
}

TEST_F(AppTest, NoFramesWhileInactive) {
  app.SetFramePeriod(20);
  // 1030 lies between the first frame at 1020 and the one due at 1040, so the pause holds back the
  // second frame. It then gets 1500 - 1020 = 480 ms.
  backend.QueueMessageAt(1030, Message{WM_ACTIVATE, MakeActivateWParam(WA_INACTIVE, false), 0});
  backend.QueueMessageAt(1500, Message{WM_ACTIVATE, MakeActivateWParam(WA_ACTIVE, false), 0});
  app.CloseAtFrame(3);
  app.Run();
  // 1020, then nothing until 1500; the first frame after the pause takes it
  // all.
  EXPECT_EQ(app.frames, (std::vector<int32_t>{20, 480, 20}));
}

// The clock at each frame of a run of a still screen (no frame presents).
std::vector<uint32_t> FrameClock(TestApplication& app, host::HeadlessBackend& backend, size_t frames,
                                 std::function<void(TestApplication&)> also = {}) {
  // Runs the application until the given number of frames and returns the clock at each, so frame
  // n is at index n - 1. The extra callback runs after the time is noted and before the close, so
  // it acts on the last frame too.
  std::vector<uint32_t> clock;
  app.onFrame = [&, frames, also](TestApplication& a) {
    clock.push_back(backend.Milliseconds());
    if (also) also(a);
    if (a.frames.size() == frames) a.Close();
  };
  app.Run();
  return clock;
}

TEST_F(AppTest, AStillScreenNapsOverSeveralFramesAndRunsThemAllOnWaking) {
  app.SetFramePeriod(20);
  const size_t nap = host::StillNap::kMaxNapFrames, before = host::StillNap::kStillFramesBeforeNap;
  // The count covers the still frames needed before napping and then four full naps, so the run
  // ends just as a nap does.
  const size_t count = before + 4 * nap;
  const std::vector<uint32_t> clock = FrameClock(app, backend, count);
  // Every frame keeps its period, so the screens keep their speed...
  EXPECT_EQ(app.frames, std::vector<int32_t>(count, 20));
  // The frames slept over run together on waking and share one clock value, though each is still
  // told 20 ms. Counting distinct values therefore counts wake-ups: one for each frame before the
  // first nap, then one for each of the four naps.
  EXPECT_EQ(clock.back(), 1000u + 20u * count);
  // ...but after the first still frames the loop wakes once a nap.
  EXPECT_EQ(std::set<uint32_t>(clock.begin(), clock.end()).size(), before + 4);
  EXPECT_TRUE(backend.PresentedRects().empty());
}

TEST_F(AppTest, InputWakesANapAndEveryPeriodRunsAgain) {
  app.SetFramePeriod(20);
  // The time of the last frame before the loop starts to nap, as each frame up to there takes 20
  // ms from 1000.
  const uint32_t napStart = 1000 + 20 * host::StillNap::kStillFramesBeforeNap;
  backend.QueueMessageAt(napStart + 30, Message{WM_MOUSEMOVE, 0, MakeLParam(5, 50)});
  const std::vector<uint32_t> clock = FrameClock(app, backend, host::StillNap::kStillFramesBeforeNap + 4);
  // The move comes 30 ms into the nap: the frame after it comes at once
  // with the one period slept over, then one frame a period.
  const std::vector<uint32_t> after(clock.end() - 4, clock.end());
  EXPECT_EQ(after, (std::vector<uint32_t>{napStart + 30, napStart + 50, napStart + 70, napStart + 90}));
  // The index counts from 0, so this is the first frame after the nap began. It is given the full
  // 30 ms slept, not a single period.
  EXPECT_EQ(app.frames.at(host::StillNap::kStillFramesBeforeNap), 30);
}

TEST_F(AppTest, AFrameThatPresentsEndsTheNap) {
  app.SetFramePeriod(20);
  // Twice the still frames needed puts the drawing frame well into the napping stretch, so the
  // steady periods after it can only come from the drawing.
  const size_t first = 2 * host::StillNap::kStillFramesBeforeNap;
  // One frame draws: the loop is woken every period again after it.
  const std::vector<uint32_t> clock = FrameClock(app, backend, first + 3, [first](TestApplication& a) {
    if (a.frames.size() == first) a.BlitToWindow(CRect(0, 0, 9, 9));
  });
  // The drawing frame is at index first - 1. The two after it must each come 20 ms later; frames
  // slept over in one nap would show a difference of 0.
  EXPECT_EQ(clock.at(first) - clock.at(first - 1), 20u);
  EXPECT_EQ(clock.at(first + 1) - clock.at(first), 20u);
  EXPECT_EQ(backend.PresentedRects().size(), 1u);
}

// The alert comes between the close and the loop. It must still be shown, and must not use up the
// quit: Run then ends without a single frame and logs the exit.
TEST_F(AppTest, AnAlertDuringTheQuitIsShownAndTheProgramStillEnds) {
  app.Close();
  ASSERT_TRUE(app.IsQuitting());
  ShowAlert("Bye");
  ASSERT_EQ(backend.ShownBoxes().size(), 1u);
  EXPECT_EQ(backend.ShownBoxes()[0].caption, "Alert");
  app.Run();
  EXPECT_TRUE(app.frames.empty());
  EXPECT_EQ(app.Log(), "close, exit");
}

// The application is asked first, which logs the close, and its refusal must leave both the window
// and the quit flag untouched.
TEST_F(AppTest, ARefusedCloseKeepsTheWindow) {
  app.refuseClose = true;
  Send(WM_SYSKEYDOWN, VK_F1 + 3);  // Alt+F4
  EXPECT_EQ(app.Log(), "close");
  EXPECT_FALSE(app.IsQuitting());
  EXPECT_TRUE(backend.HasNativeWindow());
}

TEST_F(AppTest, Clipboard) {
  backend.SetClipboardText("ABCDEFG");
  char buffer[8];
  // Filled with a letter rather than zeros, so the comparison below holds only if the call writes
  // the terminator itself. The limit of 5 counts characters without it, so the buffer needs at
  // least 6 bytes.
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(app.GetClipboardText(buffer, 5), 5);
  EXPECT_STREQ(buffer, "ABCDE");
  EXPECT_EQ(app.GetClipboardText(buffer, 0), 0);
  // When writing, a length of 0 stands for the whole string, unlike the read above, where a limit
  // of 0 gives nothing. A null text gives 0 whatever the length.
  EXPECT_EQ(app.SetClipboardText("hello", 0), 5);
  EXPECT_EQ(backend.ClipboardText(), "hello");
  EXPECT_EQ(app.SetClipboardText("hello", 3), 3);
  EXPECT_EQ(backend.ClipboardText(), "hel");
  EXPECT_EQ(app.SetClipboardText(nullptr, 3), 0);
}

TEST_F(AppTest, TheWindowIsAnUnresizableEightHundredBySixHundredWithDoubleClicks) {
  const WindowSpec& spec = backend.LastWindowSpec();
  EXPECT_EQ(spec.title, "SELVO SOLITAIRE");
  EXPECT_EQ(spec.clientWidth, 800);
  EXPECT_EQ(spec.clientHeight, 600);
  EXPECT_FALSE(spec.resizable);
  EXPECT_TRUE(spec.doubleClickMessages);
  // 800 pixels of three bytes each, with no padding.
  EXPECT_EQ(app.GetBackBuffer()->GetPitch(), 2400);
}

// The icons: 32 and 16 pixels square, a round picture with clear corners,
// given again to the full-screen window.
TEST_F(AppTest, TheWindowWearsTheProgramsIcons) {
  // The second round changes to full screen, which makes a new window, so icons set only on the
  // first window would be missed here.
  for (const bool fullScreen : {false, true}) {
    app.SetFullScreen(fullScreen);
    const host::IconPicture* icons[] = {&backend.LargeIcon(), &backend.SmallIcon()};
    for (int i = 0; i < 2; ++i) {
      const host::IconPicture& icon = *icons[i];
      const int size = i == 0 ? 32 : 16;
      ASSERT_NE(icon.rgba, nullptr) << size;
      ASSERT_EQ(icon.width, size);
      ASSERT_EQ(icon.height, size);
      EXPECT_EQ(icon.rgba[3], 0) << size << ": a clear corner";
      // Four bytes a pixel with alpha last. For size 32 the middle pixel is 16 * 32 + 16 = 528,
      // and its alpha is byte 2115.
      EXPECT_EQ(icon.rgba[(size / 2 * size + size / 2) * 4 + 3], 255) << size << ": an opaque middle";
    }
  }
  // A number without an icon gives a picture with null pixels.
  EXPECT_EQ(ApplicationIcon(103).rgba, nullptr);
}

// The window is up before Init loads the data, in the display mode
// asked for; a full screen the desktop refuses leaves the captioned window.
TEST(AppStart, TheWindowShowsBeforeTheDataLoads) {
  host::HeadlessBackend& backend = host::Headless();
  for (const bool refused : {false, true}) {
    for (const bool fullScreen : {false, true}) {
      SCOPED_TRACE(testing::Message() << "full screen " << fullScreen << ", refused " << refused);
      ResetHeadlessBackend(backend);
      backend.SetFullScreenRefused(refused);
      // Init runs inside Create, so the probe notes there whether the window is already visible
      // and how many have been made; after Create it would be too late to tell.
      struct Probe : TestApplication {
        bool Init() override {
          visible = host::Current().IsWindowVisible();
          windows = host::Headless().WindowsCreated();
          return true;
        }
        bool visible = false;
        int windows = 0;
      } app;
      // Has to come before Create, which makes the window directly in this mode.
      app.SetStartFullScreen(fullScreen);
      ASSERT_TRUE(app.Create("SELVO SOLITAIRE", "SELVO SOLITAIRE", 800, 600));
      EXPECT_TRUE(app.visible);
      EXPECT_EQ(app.IsFullScreen(), fullScreen && !refused);
      EXPECT_EQ(backend.LastWindowSpec().fullScreen, fullScreen && !refused);
      // No window made again for the player's mode once the data is in.
      const int windows = backend.WindowsCreated();
      // Asks for the mode already in force, so no window may be made. The count noted in Init must
      // match as well, which shows that none was added between Init and the end of Create.
      app.SetFullScreen(fullScreen && !refused);
      EXPECT_EQ(backend.WindowsCreated(), windows);
      EXPECT_EQ(app.windows, windows);
      backend.DestroyNativeWindow();
    }
  }
}

// Each change of mode makes one new window, and the repeated call of each pair makes none, so the
// count rises by one and then by two.
TEST_F(AppTest, FullScreenIsEnteredOnceAndLeftCentred) {
  const int before = backend.WindowsCreated();
  app.SetFullScreen(true);
  app.SetFullScreen(true);
  EXPECT_EQ(backend.WindowsCreated(), before + 1);
  EXPECT_TRUE(backend.LastWindowSpec().fullScreen);
  EXPECT_TRUE(app.IsFullScreen());
  app.SetFullScreen(false);
  app.SetFullScreen(false);
  EXPECT_EQ(backend.WindowsCreated(), before + 2);
  EXPECT_FALSE(backend.LastWindowSpec().fullScreen);
  const Rect client = backend.ClientRect();
  EXPECT_EQ(client.Width(), 800);
  EXPECT_EQ(client.Height(), 600);
  const Rect outer = backend.WindowRect(), area = backend.WorkArea();
  EXPECT_EQ(outer.left - area.left, area.right - outer.right);
  // The space above and below may differ by one pixel, since an odd remainder can't be halved
  // evenly.
  EXPECT_LE(std::abs((outer.top - area.top) - (area.bottom - outer.bottom)), 1);
}

TEST_F(AppTest, ARefusedFullScreenLeavesTheCaptionedWindow) {
  backend.SetFullScreenRefused(true);
  app.SetFullScreen(true);
  EXPECT_FALSE(app.IsFullScreen());
  EXPECT_TRUE(backend.HasNativeWindow());
  EXPECT_FALSE(backend.LastWindowSpec().fullScreen);
  EXPECT_EQ(backend.ClientRect().Width(), 800);
  // A later try does the work again.
  backend.SetFullScreenRefused(false);
  app.SetFullScreen(true);
  EXPECT_TRUE(app.IsFullScreen());
}

TEST_F(AppTest, LosingTheProgramsActivationMinimisesTheFullScreen) {
  app.SetFullScreen(true);
  // A wParam of 0 says that the program is being deactivated.
  Send(WM_ACTIVATEAPP, 0);
  EXPECT_TRUE(backend.IsWindowMinimized());
}

TEST_F(AppTest, APaintRepaintsOnlyItsAreaFromTheBackBuffer) {
  CDibImage& buffer = *app.GetBackBuffer();
  buffer.Lock();
  std::memset(buffer.GetPixels(), 0x40, static_cast<size_t>(buffer.GetPitch()) * 601);
  buffer.Unlock();
  // Forgets what was presented so far, so the single rectangle expected below can only come from
  // the paint message.
  backend.ClearRecords();
  app.WindowProc(MakePaintMessage(Rect{10, 20, 30, 25}));
  ASSERT_EQ(backend.PresentedRects().size(), 1u);
  EXPECT_EQ(backend.PresentedRects()[0], (Rect{10, 20, 30, 25}));
  EXPECT_EQ(backend.PresentedPixel(10, 20) & 0xFFFFFF, 0x404040u);
  // Right and bottom are exclusive: (29, 24) is the last pixel inside the area, while columns 30
  // and 9 lie just outside and stay 0. The mask leaves out the top byte, which holds no colour.
  EXPECT_EQ(backend.PresentedPixel(29, 24) & 0xFFFFFF, 0x404040u);
  EXPECT_EQ(backend.PresentedPixel(30, 24) & 0xFFFFFF, 0u);
  EXPECT_EQ(backend.PresentedPixel(9, 20) & 0xFFFFFF, 0u);
}
