// The window-manager check and the full screen it chooses, on a real X
// display (the build runs these under xvfb-run, where no manager runs).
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

// A window manager's announcement: a check window that names itself, named
// on the root; gone again with the object.
class FakeWindowManager {
 public:
  FakeWindowManager() : m_display(XOpenDisplay(nullptr)) {
    if (!m_display) return;
    m_check = XInternAtom(m_display, "_NET_SUPPORTING_WM_CHECK", False);
    m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, 0, 0);
    Name(m_window);
    Name(DefaultRootWindow(m_display));
    XSync(m_display, False);
  }
  ~FakeWindowManager() {
    if (!m_display) return;
    XDeleteProperty(m_display, DefaultRootWindow(m_display), m_check);
    XDestroyWindow(m_display, m_window);
    XCloseDisplay(m_display);
  }
  bool Ok() const { return m_display != nullptr; }

 private:
  void Name(::Window on) {
    XChangeProperty(m_display, on, m_check, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&m_window), 1);
  }
  Display* m_display;
  Atom m_check = 0;
  ::Window m_window = 0;
};

TEST(HostSdlOnDisplay, WindowManagerIsToldByItsCheckWindow) {
  if (!HasDisplay()) GTEST_SKIP() << "no display";
  if (XWindowManagerRunning()) GTEST_SKIP() << "a real window manager runs on this display";
  {
    FakeWindowManager manager;
    ASSERT_TRUE(manager.Ok());
    EXPECT_TRUE(XWindowManagerRunning());
  }
  // The property left behind by a manager that has gone names no window.
  EXPECT_FALSE(XWindowManagerRunning());
}

TEST(HostSdlOnDisplay, FullScreenWithoutAWindowManagerCoversTheScreenAtOnce) {
  if (!HasDisplay()) GTEST_SKIP() << "no display";
  if (XWindowManagerRunning()) GTEST_SKIP() << "a real window manager runs on this display";
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && *driver) GTEST_SKIP() << "another video driver asked for";
  SdlBackend b;
  std::string error;
  ASSERT_TRUE(b.StartVideo(error)) << error;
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
