// The window-manager check's answers when it cannot ask or its answer is
// stale, and the full screen chosen on a real X display without a window
// manager (the build runs the display tests under xvfb-run, where no manager
// runs).
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "host/sdlbackend.h"
#include "host/x11desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

using namespace host;

bool HasDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

// A display that does not answer cannot tell: a manager is assumed, so the
// full screen is asked of it the usual way.
TEST(HostX11Desktop, ADisplayThatDoesNotAnswerCountsAsManaged) {
  const char* was = std::getenv("DISPLAY");
  const std::string kept = was ? was : "";
  setenv("DISPLAY", ":4093", 1);
  const bool running = XWindowManagerRunning();
  if (was)
    setenv("DISPLAY", kept.c_str(), 1);
  else
    unsetenv("DISPLAY");
  EXPECT_TRUE(running);
}

// A manager that has gone leaves its announcement naming a window that no
// longer exists: asking that window fails (an X error, which must not end
// the program), and no manager is counted.
TEST(HostSdlOnDisplay, AGoneManagersAnnouncementCountsAsNoManager) {
  if (!HasDisplay()) GTEST_SKIP() << "no display";
  // Opened first and kept: an X server may start afresh (refusing clients a
  // moment) when its last client leaves, as the check's own connection does.
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  if (XWindowManagerRunning()) {
    XCloseDisplay(display);
    GTEST_SKIP() << "a real window manager runs on this display";
  }
  const ::Window root = DefaultRootWindow(display);
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  const ::Window gone = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
  XDestroyWindow(display, gone);
  XChangeProperty(display, root, check, XA_WINDOW, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&gone),
                  1);
  XSync(display, False);
  EXPECT_FALSE(XWindowManagerRunning());
  XDeleteProperty(display, root, check);
  XCloseDisplay(display);
}

TEST(HostSdlOnDisplay, FullScreenWithoutAWindowManagerCoversTheScreenAtOnce) {
  if (!HasDisplay()) GTEST_SKIP() << "no display";
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && *driver) GTEST_SKIP() << "another video driver asked for";
  // The video first, as the program does: its connection keeps the server
  // from starting afresh when the check's own connection closes.
  SdlBackend b;
  std::string error;
  ASSERT_TRUE(b.StartVideo(error)) << error;
  if (XWindowManagerRunning()) GTEST_SKIP() << "a real window manager runs on this display";
  WindowSpec spec;
  spec.title = "Pellor host test";
  spec.clientWidth = 160;
  spec.clientHeight = 100;
  spec.fullScreen = true;
  ASSERT_TRUE(b.CreateNativeWindow(spec));
  const auto start = std::chrono::steady_clock::now();
  b.ShowNativeWindow(ShowCommand::Show);
  const auto took = std::chrono::steady_clock::now() - start;
  // SDL's wait for a manager to answer a full-screen request is 100 ms
  // whatever the load: a show that returns sooner did not wait.
  EXPECT_LT(took, std::chrono::milliseconds(100));
  EXPECT_EQ(b.WindowRect(), (Rect{0, 0, b.ScreenWidth(), b.ScreenHeight()}));
  EXPECT_TRUE(b.IsWindowVisible());
}

}  // namespace
