// The real window's modes and its messages: full screen and windowed, the
// settings keys that steer them, Alt+Enter, painting, closing, activation.
#include <string>
#include <vector>

#include "host/letterbox.h"
#include "kivlib/platform/framebuffer.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/soundmanager.h"
#include "kivlib/platform/windowtesting.h"

namespace windowtest {
namespace {

using ModeTest = WindowTest;

void QueueAltEnter() {
  // With Alt held, Windows sends Enter as a system key message; the fourth argument of
  // MakeKeyLParam is the flag that says Alt is down.
  host::Headless().QueueMessage(
      host::Message{host::WM_SYSKEYDOWN, host::VK_RETURN, host::MakeKeyLParam(1, 0, false, true, false, false)});
}

TEST_F(ModeTest, WithoutTheFullScreenKeyTheWindowOpensFullScreenAndActive) {
  Start("");
  ASSERT_NE(Win(), nullptr);
  EXPECT_TRUE(Win()->IsFullScreen());
  EXPECT_TRUE(Host().LastWindowSpec().fullScreen);
  EXPECT_EQ(Host().LastWindowSpec().clientWidth, 800);
  EXPECT_EQ(Host().LastWindowSpec().clientHeight, 600);
  EXPECT_TRUE(Host().IsWindowVisible());
  EXPECT_TRUE(g_bAppActive);
  // The fallback given to Setting is the opposite of the expected value, so the check passes only
  // if the key was really written. The other Setting checks work the same way.
  EXPECT_TRUE(Setting("FullScreen", false));
  EXPECT_EQ(Win()->GetOuterWidth(), 800);
}

TEST_F(ModeTest, WindowedItIsCentredInTheWorkAreaAndResizable) {
  Start("FullScreen=0\r\n");
  EXPECT_FALSE(Win()->IsFullScreen());
  const host::WindowSpec& spec = Host().LastWindowSpec();
  EXPECT_FALSE(spec.fullScreen);
  EXPECT_TRUE(spec.resizable);
  EXPECT_FALSE(spec.doubleClickMessages);  // the builder finds double clicks itself
  // The frame takes 3 pixels at the left, right and bottom and 26 at the top: 800 + 3 + 3 = 806
  // and 600 + 26 + 3 = 629.
  EXPECT_EQ(Win()->GetOuterWidth(), 806);
  EXPECT_EQ(Win()->GetOuterHeight(), 629);
  // The corner is that of the client area, so the window's rectangle reaches 3 pixels left of it
  // and 26 above it.
  host::Point corner = host::CentreInWorkArea(host::Rect{0, 0, 1024, 740}, 800, 600, 3, 26, 3, 3);
  EXPECT_EQ(Host().WindowRect(), (host::Rect{corner.x - 3, corner.y - 26, corner.x + 803, corner.y + 603}));
  EXPECT_EQ(Host().LastShowCommand(), host::ShowCommand::ShowNormal);
  EXPECT_TRUE(Host().IsForeground());
  // Being in the foreground is not enough: in a window, the flag waits for an activation message.
  EXPECT_FALSE(g_bAppActive);
  EXPECT_FALSE(Setting("FullScreen", true));
}

TEST_F(ModeTest, MaximizeWindowKeyShowsItMaximisedAndSizeMessagesKeepTheKey) {
  Start("FullScreen=0\r\nMaximizeWindow=1\r\n");
  EXPECT_EQ(Host().LastShowCommand(), host::ShowCommand::ShowMaximized);
  Queue(host::WM_SIZE, host::SIZE_RESTORED, host::MakeLParam(800, 600));
  Pump();
  EXPECT_FALSE(Setting("MaximizeWindow", true));
  Queue(host::WM_SIZE, host::SIZE_MAXIMIZED, host::MakeLParam(800, 600));
  Pump();
  EXPECT_TRUE(Setting("MaximizeWindow", false));
}

TEST_F(ModeTest, ADrawingAsTallAsTheScreenForcesFullScreen) {
  // The screen is exactly as large as the drawing, which leaves no room for a frame, so the
  // FullScreen=0 setting is overruled.
  Host().SetScreen(800, 600, 32);
  Start("FullScreen=0\r\n");
  EXPECT_TRUE(Win()->IsFullScreen());
  EXPECT_TRUE(Win()->IsForcedFullScreen());
  EXPECT_FALSE(Win()->CanToggleFullScreen());
  Win()->ToggleFullScreen();  // cannot leave: minimises instead
  EXPECT_TRUE(Win()->IsFullScreen());
  EXPECT_TRUE(Host().IsWindowMinimized());
}

TEST_F(ModeTest, AltEnterTogglesFullScreenInAGameRoom) {
  Start("FullScreen=0\r\n");
  QueueAltEnter();
  Pump();
  // One key press gives one command, and the switch of modes happens within the same pump.
  EXPECT_EQ(m_oCommands, std::vector<int>{-100});
  EXPECT_TRUE(Win()->IsFullScreen());
  EXPECT_TRUE(Host().LastWindowSpec().fullScreen);
  EXPECT_TRUE(Setting("FullScreen", false));
  QueueAltEnter();
  Pump();
  EXPECT_FALSE(Win()->IsFullScreen());
  EXPECT_FALSE(Host().LastWindowSpec().fullScreen);
  EXPECT_FALSE(Setting("FullScreen", true));
  EXPECT_EQ(Win()->GetClientWidth(), 800);
  EXPECT_EQ(Win()->GetClientHeight(), 600);
}

TEST_F(ModeTest, AltEnterDoesNothingInTheIntroRoom) {
  // The same settings and key as in the test before, but started in room 1001: here the key must
  // not even produce a command.
  Start("FullScreen=0\r\n", 1001);
  QueueAltEnter();
  Pump();
  EXPECT_TRUE(m_oCommands.empty());
  EXPECT_FALSE(Win()->IsFullScreen());
}

TEST_F(ModeTest, ShowingADocumentLeavesFullScreenUntilTheNextActivation) {
  Start("");
  m_oFolder.Write("manual.txt", "text");
  EXPECT_TRUE(OpenDocument("manual.txt"));
  EXPECT_EQ(Host().OpenedDocuments().size(), 1u);
  EXPECT_FALSE(Win()->IsFullScreen());
  EXPECT_TRUE(Setting("FullScreen", false));  // only for a while
  // The windowed window's own activation as it appears does not count...
  Queue(host::WM_ACTIVATE, host::MakeActivateWParam(host::WA_ACTIVE, false));
  Pump();
  EXPECT_FALSE(Win()->IsFullScreen());
  // ...the first one after the document's window took over does.
  Queue(host::WM_ACTIVATE, host::MakeActivateWParam(host::WA_INACTIVE, false));
  // The deactivation has to come first: it is what makes the next activation count as a return
  // from the document. Without it, this activation would be ignored like the one above.
  Queue(host::WM_ACTIVATE, host::MakeActivateWParam(host::WA_ACTIVE, false));
  Pump();
  EXPECT_TRUE(Win()->IsFullScreen());
  // Leaving through the toggle is for good.
  Win()->ToggleFullScreen();
  // The same pair of messages brought full screen back before; after the toggle it must change
  // nothing, and the stored key now says windowed.
  Queue(host::WM_ACTIVATE, host::MakeActivateWParam(host::WA_INACTIVE, false));
  Queue(host::WM_ACTIVATE, host::MakeActivateWParam(host::WA_ACTIVE, false));
  Pump();
  EXPECT_FALSE(Win()->IsFullScreen());
  EXPECT_FALSE(Setting("FullScreen", true));
}

TEST_F(ModeTest, StandardWidthsTakeTheirStandardClientHeight) {
  // The screen must be large enough for a client area of 1280 by 1024, the tallest case below.
  Host().SetScreen(1600, 1200, 32);
  Host().SetWorkArea(host::Rect{0, 0, 1600, 1170});
  Start("FullScreen=0\r\n");
  struct Case {
    int width, height, clientHeight;
  } cases[] = {{800, 600, 600}, {1280, 900, 1024}, {1000, 700, 700}};
  for (const Case& c : cases) {
    Win()->SetClientSize(c.width, c.height);
    EXPECT_EQ(Win()->GetClientHeight(), c.clientHeight) << c.width;
    // The frame buffer keeps the height asked for: at 1280 by 900 it has 900 rows in a client area
    // of 1024.
    EXPECT_EQ(Win()->GetFrameBuffer()->GetHeight(), c.height);
  }
}

TEST_F(ModeTest, PaintShowsTheFrameBufferAndDirtyRectanglesReachTheScreen) {
  Start("FullScreen=0\r\n");
  FrameBuffer* buffer = Win()->GetFrameBuffer();
  // The row comes first here, so this is x = 7, y = 5. The colour (10, 200, 30) is 0A C8 1E in
  // hexadecimal, which with full alpha is the value expected below.
  buffer->GetPixelRow(5)[7] = MakePixel(10, 200, 30);
  Host().QueueMessage(host::MakePaintMessage(host::Rect{0, 0, 20, 20}));
  Pump();
  EXPECT_EQ(Host().PresentedPixel(7, 5), 0xFF0AC81Eu);
  // A queued rectangle is redrawn by the planes and copied out.
  m_poShell->pMainPlane->SetBackgroundColor(0, 0, 255);
  // Adding the rectangle only queues it; UpdateDirtyRects does the drawing. The pixel at x = 111
  // lies outside and stays black, though the whole plane has a new background colour.
  Win()->AddDirtyRect(IntRect{100, 100, 110, 110});
  Win()->UpdateDirtyRects();
  EXPECT_EQ(Host().PresentedPixel(105, 105), 0xFF0000FFu);
  EXPECT_EQ(Host().PresentedPixel(111, 105), 0xFF000000u);
}

TEST_F(ModeTest, CloseAndAltF4AskToQuitUnlessADialogIsUp) {
  for (uint32_t code : {uint32_t{host::WM_CLOSE}, uint32_t{host::WM_SYSKEYDOWN}}) {
    // The fixture is already set up when the test begins, so it is torn down before being set up
    // again. Each message needs a fresh shell, because the first round ends with a shell that is
    // quitting.
    TearDown();
    SetUp();
    // With confirmQuit=0 the request to quit takes effect at once, without a question that the
    // test would have to answer.
    Start("FullScreen=0\r\nconfirmQuit=0\r\n");
    kivPlane* dialog = new kivPlane(true, m_poShell->pMainPlane, 100, 100);
    m_poShell->SetModalPlane(dialog);
    // Function key codes are consecutive, so F1 + 3 is F4. The close message takes no key.
    Queue(code, code == host::WM_SYSKEYDOWN ? host::VK_F1 + 3 : 0);
    Pump();
    EXPECT_FALSE(m_poShell->IsQuitting());
    m_poShell->SetModalPlane(nullptr);
    delete dialog;
    Queue(code, code == host::WM_SYSKEYDOWN ? host::VK_F1 + 3 : 0);
    Pump();
    EXPECT_TRUE(m_poShell->IsQuitting());
  }
}

TEST_F(ModeTest, DeactivationSilencesTheSoundAndActivationBringsItBack) {
  Start("FullScreen=0\r\n");
  m_poApp->m_poSoundManager = new VSoundManager;
  m_poApp->m_poSoundManager->Enable();
  // The manager was enabled just before, so the deactivation has a state to remove, and the
  // activation after it has one to restore.
  Queue(host::WM_ACTIVATE, host::MakeActivateWParam(host::WA_INACTIVE, false));
  Pump();
  EXPECT_FALSE(m_poApp->m_poSoundManager->IsEnabled());
  Queue(host::WM_ACTIVATE, host::MakeActivateWParam(host::WA_ACTIVE, false));
  Pump();
  EXPECT_TRUE(m_poApp->m_poSoundManager->IsEnabled());
}

TEST_F(ModeTest, TitleDisplayDepthAndWindowHelpers) {
  Start("FullScreen=0\r\n");
  Win()->SetTitle("Hearts - Pellor");
  EXPECT_EQ(Host().LastWindowSpec().title, "Hearts - Pellor");
  // This message carries the new colour depth in its first parameter and the screen size in its
  // second.
  Queue(host::WM_DISPLAYCHANGE, 16, host::MakeLParam(1024, 768));
  Pump();
  EXPECT_EQ(g_nScreenColorDepth, 16);

  EXPECT_TRUE(IsAppInForeground());
  Host().SetForeground(false);
  EXPECT_FALSE(IsAppInForeground());
  // The cursor is placed at the screen position of client point (40, 30), so converting it back
  // must give the same two numbers wherever the window stands.
  Host().SetCursorPosition(Host().ClientToScreen(host::Point{40, 30}));
  kivPoint cursor = GetCursorPosition();
  ScreenToClientPoint(cursor);
  EXPECT_EQ(cursor.x, 40);
  EXPECT_EQ(cursor.y, 30);
}

}  // namespace
}  // namespace windowtest
