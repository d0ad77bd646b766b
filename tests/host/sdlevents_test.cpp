/*
 * Builds SDL events by hand, runs them through a translator and checks the window messages that
 * come out: their codes, their order and what is packed into wParam and lParam. Each test gets a
 * fresh translator from the fixture, and Feed returns the messages of a single event. The
 * translator keeps its layout, window position, pointer position and double-click setting between
 * events, so the order of calls inside a test matters.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <deque>

#include "host/sdlevents.h"
#include "host/vkeys.h"

namespace {

using namespace host;

constexpr uint32_t kWindow = 7;

SDL_Event KeyEvent(uint32_t type, SDL_Keycode key, SDL_Scancode scancode, uint16_t mod, bool repeat = false) {
  SDL_Event e{};
  e.key.type = type;
  e.key.windowID = kWindow;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = scancode;
  e.key.keysym.mod = mod;
  return e;
}

SDL_Event TextEvent(const char* utf8) {
  SDL_Event e{};
  e.text.type = SDL_TEXTINPUT;
  e.text.windowID = kWindow;
  std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
  return e;
}

SDL_Event ButtonEvent(uint32_t type, uint8_t button, int x, int y, uint8_t clicks = 1) {
  SDL_Event e{};
  e.button.type = type;
  e.button.windowID = kWindow;
  e.button.button = button;
  e.button.clicks = clicks;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event WindowEvent(uint8_t what, int data1 = 0, int data2 = 0) {
  SDL_Event e{};
  e.window.type = SDL_WINDOWEVENT;
  e.window.windowID = kWindow;
  e.window.event = what;
  e.window.data1 = data1;
  e.window.data2 = data2;
  return e;
}

class HostSdlEvents : public ::testing::Test {
 protected:
  HostSdlEvents() {
    t.SetWindowId(kWindow);
    // Picture and window have the same size, so the scale is 1 and mouse positions come through
    // unchanged until a test sets another layout.
    t.SetLayout(800, 600, 800, 600);
  }
  // mod is the modifier state handed over beside the event, apart from the keysym.mod a key event
  // carries. The result of Translate is dropped here, so a test that needs it calls Translate
  // itself.
  std::deque<Message> Feed(const SDL_Event& e, uint16_t mod = 0, bool pressQueued = false) {
    std::deque<Message> out;
    t.Translate(e, SdlEventContext{mod, pressQueued}, out);
    return out;
  }
  SdlEventTranslator t;
};

TEST_F(HostSdlEvents, LetterGivesKeyDownThenItsCharacterFromText) {
  auto down = Feed(KeyEvent(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, 0));
  // One message only: a character queued here as well would double the one the text event brings.
  ASSERT_EQ(down.size(), 1u);
  EXPECT_EQ(down[0].code, WM_KEYDOWN);
  EXPECT_EQ(down[0].wParam, uint64_t{'A'});
  EXPECT_FALSE(WasKeyDown(down[0].lParam));
  auto text = Feed(TextEvent("a"));
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0].code, WM_CHAR);
  EXPECT_EQ(text[0].wParam, uint64_t{'a'});
  auto up = Feed(KeyEvent(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A, 0));
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0].code, WM_KEYUP);
  EXPECT_EQ(static_cast<uint64_t>(up[0].lParam) & KF_UP_BIT, KF_UP_BIT);
  // The key was released just above, so the previous-state flag has to come from SDL's repeat
  // field.
  EXPECT_TRUE(WasKeyDown(Feed(KeyEvent(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, 0, true))[0].lParam));
}

TEST_F(HostSdlEvents, ControlKeysTypeTheirCharacterThemselves) {
  auto ctrlC = Feed(KeyEvent(SDL_KEYDOWN, SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL));
  ASSERT_EQ(ctrlC.size(), 2u);
  EXPECT_EQ(ctrlC[1].code, WM_CHAR);
  // 'C' is 0x43, and its low five bits give 3.
  EXPECT_EQ(ctrlC[1].wParam, 3u);
  auto enter = Feed(KeyEvent(SDL_KEYDOWN, SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 0));
  ASSERT_EQ(enter.size(), 2u);
  EXPECT_TRUE(IsExtendedKey(enter[1].lParam));  // the character carries its key's flags
  EXPECT_EQ(enter[1].wParam, 13u);
  auto arrow = Feed(KeyEvent(SDL_KEYDOWN, SDLK_LEFT, SDL_SCANCODE_LEFT, 0));
  ASSERT_EQ(arrow.size(), 1u);
  EXPECT_EQ(arrow[0].wParam, uint64_t{VK_LEFT});
  EXPECT_TRUE(IsExtendedKey(arrow[0].lParam));
}

TEST_F(HostSdlEvents, AltEnterIsASystemKey) {
  auto m = Feed(KeyEvent(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT));
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].code, WM_SYSKEYDOWN);
  EXPECT_EQ(m[0].wParam, uint64_t{VK_RETURN});
  EXPECT_EQ(m[1].code, WM_SYSCHAR);
  EXPECT_EQ(Feed(KeyEvent(SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT))[0].code, WM_SYSKEYUP);
}

TEST_F(HostSdlEvents, TextBecomesWindows1252Characters) {
  // Nine bytes hold four characters, but the snowman has no Windows-1252 code and is dropped
  // without a substitute. The euro sign U+20AC becomes 0x80, while é keeps its value 0xE9.
  auto m = Feed(TextEvent("\xC3\xA9\xE2\x82\xAC\xE2\x98\x83!"));  // é € snowman !
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0].wParam, 0xE9u);
  EXPECT_EQ(m[1].wParam, 0x80u);
  EXPECT_EQ(m[2].wParam, uint64_t{'!'});
}

TEST_F(HostSdlEvents, MousePositionsMapThroughTheLetterbox) {
  // The smaller of 1600/800 and 900/600 wins; the picture is then 1200 wide, and the 400 left over
  // is split between the two sides.
  t.SetLayout(800, 600, 1600, 900);  // scale 1.5, 200 px bands
  SDL_Event move{};
  move.motion.type = SDL_MOUSEMOTION;
  move.motion.windowID = kWindow;
  move.motion.x = 200 + 150;
  move.motion.y = 300;
  auto m = Feed(move, KMOD_SHIFT);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].code, WM_MOUSEMOVE);
  // (350 - 200) / 1.5 is 100, and 300 / 1.5 is 200.
  EXPECT_EQ(GetXLParam(m[0].lParam), 100);
  EXPECT_EQ(GetYLParam(m[0].lParam), 200);
  EXPECT_EQ(m[0].wParam, uint64_t{MK_SHIFT});
  auto down = Feed(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 0));
  EXPECT_EQ(down[0].code, WM_LBUTTONDOWN);
  // (100 - 200) / 1.5 is -66.7, rounded to -67; a position in the band is not clamped to the
  // picture's edge.
  EXPECT_EQ(GetXLParam(down[0].lParam), -67);  // in the band: left of the picture
  // The button flags show the state after the event: a press includes its own button, a release no
  // longer does.
  EXPECT_EQ(down[0].wParam, uint64_t{MK_LBUTTON});
  auto up = Feed(ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 0));
  EXPECT_EQ(up[0].code, WM_LBUTTONUP);
  EXPECT_EQ(up[0].wParam, 0u);
  EXPECT_EQ(Feed(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 0))[0].code, WM_RBUTTONDOWN);
}

TEST_F(HostSdlEvents, DoubleClicksOnlyWhenAskedFor) {
  EXPECT_EQ(Feed(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, 2))[0].code, WM_LBUTTONDOWN);
  t.SetDoubleClickMessages(true);
  EXPECT_EQ(Feed(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, 2))[0].code, WM_LBUTTONDBLCLK);
  EXPECT_EQ(Feed(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5, 2))[0].code, WM_RBUTTONDBLCLK);
  EXPECT_EQ(Feed(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, 3))[0].code, WM_LBUTTONDOWN);
}

TEST_F(HostSdlEvents, WheelGivesNotchesOf120AtTheScreenPosition) {
  t.SetWindowPosition(Point{100, 50});
  SDL_Event move{};
  move.motion.type = SDL_MOUSEMOTION;
  move.motion.windowID = kWindow;
  move.motion.x = 10;
  move.motion.y = 20;
  // The wheel event below is given no pointer position, so this move has to come first: 100 + 10
  // and 50 + 20 give the screen point 110, 70.
  Feed(move);
  SDL_Event wheel{};
  wheel.wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.windowID = kWindow;
  wheel.wheel.y = -1;
  wheel.wheel.preciseY = -1.0f;
  auto m = Feed(wheel);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].code, WM_MOUSEWHEEL);
  EXPECT_EQ(GetWheelDelta(m[0].wParam), -120);
  EXPECT_EQ(GetXLParam(m[0].lParam), 110);
  EXPECT_EQ(GetYLParam(m[0].lParam), 70);
  // A flipped wheel has its sign turned back, so the same -1 now gives +120.
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  EXPECT_EQ(GetWheelDelta(Feed(wheel)[0].wParam), 120);
}

TEST_F(HostSdlEvents, WindowStateMessages) {
  auto focus = Feed(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), 0, true);
  ASSERT_EQ(focus.size(), 3u);
  EXPECT_EQ(focus[0].code, WM_ACTIVATEAPP);
  EXPECT_EQ(focus[0].wParam, 1u);
  EXPECT_EQ(focus[1].code, WM_ACTIVATE);
  // The queued press passed to Feed makes this an activation by click; without one the state is
  // WA_ACTIVE.
  EXPECT_EQ(ActivateState(focus[1].wParam), WA_CLICKACTIVE);
  EXPECT_EQ(ActivateState(Feed(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED))[1].wParam), WA_ACTIVE);
  // Losing focus reverses the order: the window is told first, then the application.
  auto lost = Feed(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_EQ(ActivateState(lost[0].wParam), WA_INACTIVE);
  EXPECT_EQ(lost[1].code, WM_ACTIVATEAPP);
  EXPECT_EQ(lost[1].wParam, 0u);
  auto max = Feed(WindowEvent(SDL_WINDOWEVENT_MAXIMIZED));
  EXPECT_EQ(max[0].code, WM_SIZE);
  EXPECT_EQ(max[0].wParam, SIZE_MAXIMIZED);
  EXPECT_EQ(LoWord(static_cast<uint64_t>(max[0].lParam)), 800);  // the client is the picture
  EXPECT_EQ(Feed(WindowEvent(SDL_WINDOWEVENT_RESTORED))[0].wParam, SIZE_RESTORED);
  EXPECT_EQ(Feed(WindowEvent(SDL_WINDOWEVENT_CLOSE))[0].code, WM_CLOSE);
  auto moved = Feed(WindowEvent(SDL_WINDOWEVENT_MOVED, 30, 40));
  EXPECT_EQ(moved[0].code, WM_MOVE);
  EXPECT_EQ(t.WindowPosition(), (Point{30, 40}));
}

TEST_F(HostSdlEvents, OtherWindowsEventsAreNotOurs) {
  SDL_Event e = KeyEvent(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, 0);
  e.key.windowID = kWindow + 1;
  std::deque<Message> out;
  EXPECT_FALSE(t.Translate(e, SdlEventContext{}, out));
  EXPECT_TRUE(out.empty());
}

}  // namespace
