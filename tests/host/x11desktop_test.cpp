// The full screen chosen on a real X display without a window manager (the
// build runs this under xvfb-run, where no manager runs).
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "host/sdlbackend.h"
#include "host/x11desktop.h"

namespace {

using namespace host;

bool HasDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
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
