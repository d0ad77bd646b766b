// The real backend. Most tests run on SDL's dummy video driver (no display
// needed); HostSdlOnDisplay opens a real window and runs only where a display
// is present (the build also runs it under xvfb-run).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "host/sdlbackend.h"
#include "host/vkeys.h"

#include <X11/Xlib.h>

namespace {

using namespace host;

// Sets (or, with null, removes) an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : m_name(name) {
    if (const char* old = std::getenv(name)) m_old = old;
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (m_old) ::setenv(m_name.c_str(), m_old->c_str(), 1);
    else ::unsetenv(m_name.c_str());
  }

 private:
  std::string m_name;
  std::optional<std::string> m_old;
};

// A w×h frame of one colour (blue, green, red in memory) with a square of
// another at (10, 10)-(20, 20).
std::vector<uint8_t> Frame(int w, int h) {
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
      bool square = x >= 10 && x < 20 && y >= 10 && y < 20;
      p[0] = square ? 0xFF : 0x00;
      p[1] = 0x00;
      p[2] = square ? 0x00 : 0xFF;
      p[3] = 0x12;  // never shown
    }
  return pixels;
}

constexpr uint32_t kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu, kBlack = 0xFF000000u;

uint32_t PixelAt(const std::vector<uint32_t>& pixels, int w, int x, int y) {
  return pixels[static_cast<size_t>(y) * w + x] | 0xFF000000u;
}

// Takes messages until one with the code arrives or a second has passed.
std::optional<Message> WaitForCode(SdlBackend& b, uint32_t code, uint32_t timeoutMs = 2000) {
  uint32_t start = b.Milliseconds();
  while (b.Milliseconds() - start < timeoutMs) {
    Message m;
    while (b.TakeMessage(m)) {
      if (m.code == code) return m;
    }
    b.WaitForMessage(20);
  }
  return std::nullopt;
}

void PresentAll(SdlBackend& b, const std::vector<uint8_t>& frame, int w, int h) {
  Rect all{0, 0, w, h};
  b.Present(frame.data(), w, h, w * 4, &all, 1, Point{0, 0});
}

// The real backend on SDL's dummy video driver, with a window of w×h.
class HostSdlDummy : public ::testing::Test {
 protected:
  void OpenWindow(int w, int h) {
    std::string error;
    ASSERT_TRUE(b.StartVideo(error)) << error;
    spec.title = "Test \xE9";
    spec.clientWidth = w;
    spec.clientHeight = h;
    ASSERT_TRUE(b.CreateNativeWindow(spec));
  }
  // The window shown with the whole test picture and its messages taken.
  void ShowPicture(int w, int h) {
    OpenWindow(w, h);
    b.ShowNativeWindow(ShowCommand::Show);
    ASSERT_TRUE(WaitForCode(b, WM_CREATE, 100));
    PresentAll(b, Frame(w, h), w, h);
    Message m;
    while (b.TakeMessage(m)) {
    }
  }
  ScopedEnv m_driver{"SDL_VIDEODRIVER", "dummy"};
  SdlBackend b;
  WindowSpec spec;
};

TEST_F(HostSdlDummy, PictureIsShownAndScaledIntoTheResizedWindow) {
  OpenWindow(64, 48);
  b.ShowNativeWindow(ShowCommand::Show);
  ASSERT_TRUE(WaitForCode(b, WM_CREATE, 100));
  PresentAll(b, Frame(64, 48), 64, 48);

  std::vector<uint32_t> pixels;
  int32_t w = 0, h = 0;
  ASSERT_TRUE(b.ReadWindowPixels(pixels, w, h));
  ASSERT_EQ(w, 64);
  ASSERT_EQ(h, 48);
  EXPECT_EQ(PixelAt(pixels, w, 0, 0), kRed);
  EXPECT_EQ(PixelAt(pixels, w, 15, 15), kBlue);

  // Dragged twice as wide: black bands of 32 pixels left and right.
  SDL_SetWindowSize(b.NativeWindow(), 128, 48);
  b.PumpEvents();
  ASSERT_TRUE(b.ReadWindowPixels(pixels, w, h));
  ASSERT_EQ(w, 128);
  EXPECT_EQ(PixelAt(pixels, w, 5, 20), kBlack);
  EXPECT_EQ(PixelAt(pixels, w, 32, 0), kRed);
  EXPECT_EQ(PixelAt(pixels, w, 32 + 15, 15), kBlue);
  EXPECT_EQ(PixelAt(pixels, w, 127, 47), kBlack);
  // The client stays the picture; a click in the picture maps back to it.
  EXPECT_EQ(b.ClientRect(), (Rect{0, 0, 64, 48}));
  SDL_Event click{};
  click.button.type = SDL_MOUSEBUTTONDOWN;
  click.button.windowID = SDL_GetWindowID(b.NativeWindow());
  click.button.button = SDL_BUTTON_LEFT;
  click.button.clicks = 1;
  click.button.x = 32 + 15;
  click.button.y = 15;
  SDL_PushEvent(&click);
  auto down = WaitForCode(b, WM_LBUTTONDOWN, 200);
  ASSERT_TRUE(down);
  EXPECT_EQ(GetXLParam(down->lParam), 15);
  EXPECT_EQ(GetYLParam(down->lParam), 15);
}

TEST_F(HostSdlDummy, AStillPictureGoesToTheScreenOnceAndInputEndsAWait) {
  ASSERT_NO_FATAL_FAILURE(ShowPicture(64, 48));
  Message m;
  const uint32_t first = b.ScreenUpdates();
  EXPECT_GE(first, 1u);
  // Two seconds of frames that draw nothing put nothing on the screen.
  const uint32_t start = b.Milliseconds();
  while (b.Milliseconds() - start < 2000) {
    b.WaitForMessage(16);
    while (b.TakeMessage(m)) {
    }
  }
  EXPECT_EQ(b.ScreenUpdates(), first);
  // A changed rectangle goes out once.
  Rect corner{0, 0, 8, 8};
  const std::vector<uint8_t> frame = Frame(64, 48);
  b.Present(frame.data(), 64, 48, 64 * 4, &corner, 1, Point{0, 0});
  b.WaitForMessage(0);
  b.WaitForMessage(0);
  EXPECT_EQ(b.ScreenUpdates(), first + 1);

  // A long wait ends as soon as the player presses a key.
  SDL_Event key{};
  key.key.type = SDL_KEYDOWN;
  key.key.windowID = SDL_GetWindowID(b.NativeWindow());
  key.key.keysym.sym = SDLK_a;
  key.key.keysym.scancode = SDL_SCANCODE_A;
  std::thread player([&key] {
    SDL_Delay(100);
    SDL_PushEvent(&key);
  });
  const uint32_t waited = b.Milliseconds();
  b.WaitForMessage(10000);
  const uint32_t took = b.Milliseconds() - waited;
  player.join();
  // Generous for a loaded machine: the point is that it is far below 10 s.
  EXPECT_LT(took, 3000u);
  EXPECT_TRUE(WaitForCode(b, WM_KEYDOWN, 100));
}

// A whole picture that does not reach the window is sent again at the next
// frame, with nothing new drawn: the window does not keep the old picture.
// The window's surface locked by the test is a blit's failure.
TEST_F(HostSdlDummy, AWholePictureThatFailsToGoOutIsSentAgain) {
  ASSERT_NO_FATAL_FAILURE(ShowPicture(64, 48));
  Message m;
  for (int frame = 0; frame < 10; ++frame) {
    b.WaitForMessage(0);
    while (b.TakeMessage(m)) {
    }
  }
  SDL_Surface* screen = SDL_GetWindowSurface(b.NativeWindow());
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(SDL_LockSurface(screen), 0);
  const uint32_t before = b.ScreenUpdates();
  Rect corner{0, 0, 8, 8};
  const std::vector<uint8_t> frame = Frame(64, 48);
  b.Present(frame.data(), 64, 48, 64 * 4, &corner, 1, Point{0, 0});
  // The part fails, then the whole picture tried in its place.
  b.WaitForMessage(0);
  b.WaitForMessage(0);
  EXPECT_EQ(b.ScreenUpdates(), before);
  SDL_UnlockSurface(screen);
  b.WaitForMessage(0);
  EXPECT_EQ(b.ScreenUpdates(), before + 1);
  // Sent once: the frames after it send nothing.
  b.WaitForMessage(0);
  EXPECT_EQ(b.ScreenUpdates(), before + 1);
}

TEST_F(HostSdlDummy, KeysArriveAsMessagesAndANewWindowDropsTheOldOnes) {
  OpenWindow(32, 32);
  SDL_Event key{};
  key.key.type = SDL_KEYDOWN;
  key.key.state = SDL_PRESSED;
  key.key.windowID = SDL_GetWindowID(b.NativeWindow());
  key.key.keysym.sym = SDLK_RETURN;
  key.key.keysym.scancode = SDL_SCANCODE_RETURN;
  key.key.keysym.mod = KMOD_LALT;
  SDL_PushEvent(&key);
  auto sys = WaitForCode(b, WM_SYSKEYDOWN, 200);
  ASSERT_TRUE(sys);
  EXPECT_EQ(sys->wParam, uint64_t{VK_RETURN});

  // A new window drops what was waiting for the old one.
  SDL_PushEvent(&key);
  b.PumpEvents();
  ASSERT_TRUE(b.CreateNativeWindow(spec));
  Message m;
  ASSERT_TRUE(b.TakeMessage(m));
  EXPECT_EQ(m.code, WM_DESTROY);
  ASSERT_TRUE(b.TakeMessage(m));
  EXPECT_EQ(m.code, WM_CREATE);
  EXPECT_FALSE(b.TakeMessage(m));
}

TEST(HostSdlBackend, WithoutADisplayItSaysSoAndServesTheRest) {
  ScopedEnv driver("SDL_VIDEODRIVER", "no-such-driver");
  ScopedEnv display("DISPLAY", nullptr);
  ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  SdlBackend b;
  std::string error;
  EXPECT_FALSE(b.StartVideo(error));
  EXPECT_NE(error.find("cannot open the display"), std::string::npos) << error;
  WindowSpec spec;
  EXPECT_FALSE(b.CreateNativeWindow(spec));
  Message m;
  EXPECT_FALSE(b.TakeMessage(m));
  // The clock runs; a message box with nowhere to show answers its first button.
  uint32_t before = b.Milliseconds();
  b.Sleep(5);
  EXPECT_GE(b.Milliseconds() - before, 5u);
  EXPECT_EQ(b.ShowMessageBox("text", "caption", MBS_YESNO), IDR_YES);
  EXPECT_GT(b.CalendarSeconds(), 1600000000);
}

// A message box's text comes in lines that fit its width; a word too long
// for a line keeps one of its own, and the text's own breaks stay.
TEST(HostSdlBackend, AMessageBoxsTextIsBrokenIntoLinesAtItsBlanks) {
  const struct {
    const char* text;
    size_t columns;
    const char* lines;
  } cases[] = {
      {"", 10, ""},
      {"short", 10, "short"},
      {"one two three four", 9, "one two\nthree\nfour"},
      {"one two three", 13, "one two three"},
      {"a enormousword b", 5, "a\nenormousword\nb"},
      {"first line\n\nsecond  one ", 20, "first line\n\nsecond one"},
  };
  for (const auto& c : cases) EXPECT_EQ(WrapMessageText(c.text, c.columns), c.lines) << c.text;
}

// Starts the video on the real display and shows a 160 x 100 window there.
::testing::AssertionResult ShowTestWindow(SdlBackend& b, WindowSpec& spec) {
  std::string error;
  if (!b.StartVideo(error)) return ::testing::AssertionFailure() << error;
  spec.title = "Pellor host test";
  spec.clientWidth = 160;
  spec.clientHeight = 100;
  if (!b.CreateNativeWindow(spec)) return ::testing::AssertionFailure() << "no window was made";
  b.ShowNativeWindow(ShowCommand::ShowNormal);
  b.BringToForeground();
  return ::testing::AssertionSuccess();
}

TEST(HostSdlOnDisplay, RealWindowActivatesShowsAndMapsTheMouse) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no display";
  ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
  SdlBackend b;
  WindowSpec spec;
  ASSERT_TRUE(ShowTestWindow(b, spec));
  EXPECT_GE(b.ColorDepth(), 16);
  EXPECT_GT(b.ScreenWidth(), 0);
  auto app = WaitForCode(b, WM_ACTIVATEAPP);
  ASSERT_TRUE(app) << "the window was never activated";
  EXPECT_EQ(app->wParam, 1u);
  EXPECT_TRUE(b.IsForeground());
  PresentAll(b, Frame(160, 100), 160, 100);
  std::vector<uint32_t> pixels;
  int32_t w = 0, h = 0;
  ASSERT_TRUE(b.ReadWindowPixels(pixels, w, h));
  ASSERT_EQ(w, 160);
  EXPECT_EQ(PixelAt(pixels, w, 15, 15), kBlue);
  EXPECT_EQ(PixelAt(pixels, w, 100, 50), kRed);
  Rect work = b.WorkArea();
  Rect outer = b.WindowRect();
  EXPECT_GE(outer.left, work.left);
  EXPECT_GE(outer.top, work.top);

  // Full screen: the picture fills the width, black above and below.
  spec.fullScreen = true;
  ASSERT_TRUE(b.CreateNativeWindow(spec));
  b.ShowNativeWindow(ShowCommand::Show);
  b.BringToForeground();
  WaitForCode(b, WM_ACTIVATEAPP);
  PresentAll(b, Frame(160, 100), 160, 100);
  ASSERT_TRUE(b.ReadWindowPixels(pixels, w, h));
  ASSERT_EQ(w, b.ScreenWidth());
  ASSERT_EQ(h, b.ScreenHeight());
  Letterbox box = FitPicture(w, h, 160, 100);
  if (box.placed.top > 0) {
    EXPECT_EQ(PixelAt(pixels, w, w / 2, box.placed.top / 2), kBlack);
  }
  EXPECT_EQ(PixelAt(pixels, w, w / 2, h / 2), kRed);
  Point inPicture = PictureToArea(box, Point{15, 15});
  EXPECT_EQ(PixelAt(pixels, w, inPicture.x + 2, inPicture.y + 2), kBlue);
  // The pointer over a picture pixel reports that pixel.
  SDL_WarpMouseInWindow(b.NativeWindow(), inPicture.x, inPicture.y);
  auto move = WaitForCode(b, WM_MOUSEMOVE);
  ASSERT_TRUE(move);
  EXPECT_EQ(GetXLParam(move->lParam), 15);
  EXPECT_EQ(GetYLParam(move->lParam), 15);
  EXPECT_EQ(b.ScreenToClient(b.CursorPosition()), (Point{15, 15}));
}

// The frame loop's wait on a real display (on X11 a wait on the display
// connection itself): with nothing come it sleeps its whole time, and input
// that comes ends it at once and is taken next.
TEST(HostSdlOnDisplay, AWaitSleepsItsTimeUnlessInputComes) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no display";
  ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
  SdlBackend b;
  WindowSpec spec;
  ASSERT_TRUE(ShowTestWindow(b, spec));
  ASSERT_TRUE(WaitForCode(b, WM_ACTIVATEAPP)) << "the window was never activated";
  PresentAll(b, Frame(160, 100), 160, 100);

  // The window's first messages (its showing, focus, drawing) are taken
  // until a wait runs its whole time with nothing come.
  bool quiet = false;
  for (int i = 0; i < 20 && !quiet; ++i) {
    Message m;
    while (b.TakeMessage(m)) {
    }
    const uint32_t start = b.Milliseconds();
    b.WaitForMessage(150);
    quiet = b.Milliseconds() - start >= 150;
    if (quiet) {
      EXPECT_FALSE(b.TakeMessage(m));
    }
  }
  ASSERT_TRUE(quiet) << "the display never stood still";

  // The pointer moved over the window by another client before the wait.
  Display* other = XOpenDisplay(nullptr);
  ASSERT_NE(other, nullptr);
  int x = 0, y = 0;
  SDL_GetWindowPosition(b.NativeWindow(), &x, &y);
  XWarpPointer(other, None, DefaultRootWindow(other), 0, 0, 0, 0, x + 40, y + 30);
  XSync(other, False);
  XCloseDisplay(other);
  const uint32_t start = b.Milliseconds();
  b.WaitForMessage(3000);
  // Well short of the wait's 3 s, however busy the machine: the move ended it.
  EXPECT_LT(b.Milliseconds() - start, 1500u);
  auto move = WaitForCode(b, WM_MOUSEMOVE, 500);
  ASSERT_TRUE(move);
  EXPECT_EQ(GetXLParam(move->lParam), 40);
  EXPECT_EQ(GetYLParam(move->lParam), 30);
}

}  // namespace
