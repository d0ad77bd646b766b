/*
 * Turns one SDL event at a time into zero or more Windows-style messages appended to the caller's
 * queue. Translate turns away input and window events of other windows and passes the rest to Key,
 * Text, Button or Window, or handles motion and wheel itself. These share state: the held buttons
 * feed the flags of mouse messages, the last key press lends its lParam to the text that follows,
 * and the last mouse position places wheel messages. The layout and window position must be
 * current, since client and screen coordinates are computed from them.
 */
#include "host/sdlevents.h"

#include <cmath>

#include "host/codepage.h"
#include "host/sdlkeys.h"
#include "host/vkeys.h"

namespace host {

void SdlEventTranslator::SetLayout(int32_t pictureWidth, int32_t pictureHeight, int32_t windowWidth,
                                   int32_t windowHeight) {
  m_oLayout = FitPicture(windowWidth, windowHeight, pictureWidth, pictureHeight);
}

// Leaves the window id, layout, window position and double-click setting as they are, so a new
// window needs those set separately. The lParam goes back to 1, a repeat count of one with no
// other bits.
void SdlEventTranslator::Reset() {
  m_nButtons = 0;
  m_nLastKeyLParam = 1;
  m_bMinimized = false;
  m_oLastMouse = Point{};
}

uint32_t SdlEventTranslator::MouseFlags(uint16_t modState) const {
  uint32_t flags = m_nButtons;
  if (modState & KMOD_SHIFT) flags |= MK_SHIFT;
  if (modState & KMOD_CTRL) flags |= MK_CONTROL;
  return flags;
}

// True means the event was dealt with here, not that a message was added: an unknown key or a tiny
// wheel step returns true with out unchanged.
bool SdlEventTranslator::Translate(const SDL_Event& event, const SdlEventContext& context,
                                   std::deque<Message>& out) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (event.key.windowID != m_nWindowId) return false;
      Key(event.key, out);
      return true;
    case SDL_TEXTINPUT:
      if (event.text.windowID != m_nWindowId) return false;
      Text(event.text.text, context.modState, out);
      return true;
    case SDL_MOUSEMOTION: {
      if (event.motion.windowID != m_nWindowId) return false;
      m_oLastMouse = Point{event.motion.x, event.motion.y};
      Point p = WindowToClient(m_oLastMouse);
      out.push_back({WM_MOUSEMOVE, MouseFlags(context.modState), MakeLParam(p.x, p.y)});
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.windowID != m_nWindowId) return false;
      Button(event.button, context.modState, out);
      return true;
    case SDL_MOUSEWHEEL: {
      if (event.wheel.windowID != m_nWindowId) return false;
      float notches = event.wheel.preciseY;
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      // Half a notch gives 60, as WHEEL_DELTA is 120. The clamp below keeps the value within the
      // signed 16 bits of wParam's high word.
      int delta = static_cast<int>(std::lround(notches * WHEEL_DELTA));
      if (delta == 0) return true;
      if (delta > 32767) delta = 32767;
      if (delta < -32768) delta = -32768;
      // Wheel messages carry screen coordinates, unlike the other mouse messages, so the position
      // skips WindowToClient.
      Point screen{m_oWindowPosition.x + m_oLastMouse.x, m_oWindowPosition.y + m_oLastMouse.y};
      out.push_back({WM_MOUSEWHEEL, MakeWParam(static_cast<int>(MouseFlags(context.modState)), delta),
                     MakeLParam(screen.x, screen.y)});
      return true;
    }
    case SDL_WINDOWEVENT:
      if (event.window.windowID != m_nWindowId) return false;
      Window(event.window, context, out);
      return true;
    case SDL_QUIT:
      out.push_back({WM_CLOSE, 0, 0});
      return true;
    default:
      return false;
  }
}

void SdlEventTranslator::Key(const SDL_KeyboardEvent& key, std::deque<Message>& out) {
  uint16_t mod = key.keysym.mod;
  KeyTranslation t = TranslateSdlKey(key.keysym.sym, key.keysym.scancode, mod);
  if (t.virtualKey == 0) return;
  bool down = key.type == SDL_KEYDOWN;
  bool system = IsSystemKey(t.virtualKey, mod);
  bool altHeld = (mod & KMOD_ALT) != 0;
  // A release reports the key as previously down; a press does so only when it is an auto-repeat.
  int64_t lParam = MakeKeyLParam(1, 0, t.extended, altHeld, down ? key.repeat != 0 : true, !down);
  if (!down) {
    out.push_back({system ? uint32_t{WM_SYSKEYUP} : uint32_t{WM_KEYUP}, static_cast<uint64_t>(t.virtualKey), lParam});
    return;
  }
  // Saved for Text, since SDL delivers typed characters in a separate event after the key press.
  m_nLastKeyLParam = lParam;
  out.push_back({system ? uint32_t{WM_SYSKEYDOWN} : uint32_t{WM_KEYDOWN}, static_cast<uint64_t>(t.virtualKey), lParam});
  int c = ControlCharForKey(t.virtualKey, mod);
  if (c >= 0)
    out.push_back({system ? uint32_t{WM_SYSCHAR} : uint32_t{WM_CHAR}, static_cast<uint64_t>(c), lParam});
}

void SdlEventTranslator::Text(const char* utf8, uint16_t modState, std::deque<Message>& out) {
  // Left Alt without Ctrl makes system characters, as on Windows; right Alt
  // is AltGr here and types ordinary characters.
  bool system = (modState & KMOD_LALT) != 0 && (modState & KMOD_CTRL) == 0;
  for (char ch : Utf8ToWindows1252(utf8)) {
    // Without the cast a byte such as 0xE9 could turn negative and be skipped as a control
    // character.
    unsigned char b = static_cast<unsigned char>(ch);
    if (b < 0x20 || b == 0x7F) continue;  // control characters come with their key
    out.push_back({system ? uint32_t{WM_SYSCHAR} : uint32_t{WM_CHAR}, b, m_nLastKeyLParam});
  }
}

void SdlEventTranslator::Button(const SDL_MouseButtonEvent& button, uint16_t modState,
                                std::deque<Message>& out) {
  uint32_t flag, downCode;
  switch (button.button) {
    case SDL_BUTTON_LEFT: flag = MK_LBUTTON; downCode = WM_LBUTTONDOWN; break;
    case SDL_BUTTON_RIGHT: flag = MK_RBUTTON; downCode = WM_RBUTTONDOWN; break;
    case SDL_BUTTON_MIDDLE: flag = MK_MBUTTON; downCode = WM_MBUTTONDOWN; break;
    default: return;
  }
  m_oLastMouse = Point{button.x, button.y};
  Point p = WindowToClient(m_oLastMouse);
  uint32_t code;
  // SDL keeps counting clicks in a quick series, so presses 1, 2, 3, 4 give down, double, down,
  // double.
  if (button.type == SDL_MOUSEBUTTONDOWN) {
    m_nButtons |= flag;
    // downCode + 2 is the double-click code of the same button.
    code = (m_bDoubleClickMessages && button.clicks >= 2 && button.clicks % 2 == 0) ? downCode + 2 : downCode;
  } else {
    m_nButtons &= ~flag;
    code = downCode + 1;
  }
  // The held set has changed before MouseFlags reads it, so a press includes its own button and a
  // release no longer does.
  out.push_back({code, MouseFlags(modState), MakeLParam(p.x, p.y)});
}

void SdlEventTranslator::Window(const SDL_WindowEvent& window, const SdlEventContext& context,
                                std::deque<Message>& out) {
  // The picture's size, not the window's: the program sees its own client size however the window
  // is scaled.
  int64_t clientSize = MakeLParam(m_oLayout.pictureWidth, m_oLayout.pictureHeight);
  switch (window.event) {
    case SDL_WINDOWEVENT_MOVED:
      m_oWindowPosition = Point{window.data1, window.data2};
      out.push_back({WM_MOVE, 0, MakeLParam(window.data1, window.data2)});
      break;
    case SDL_WINDOWEVENT_MAXIMIZED:
      m_bMinimized = false;
      out.push_back({WM_SIZE, SIZE_MAXIMIZED, clientSize});
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      m_bMinimized = true;
      out.push_back({WM_SIZE, SIZE_MINIMIZED, 0});
      break;
    case SDL_WINDOWEVENT_RESTORED:
      m_bMinimized = false;
      out.push_back({WM_SIZE, SIZE_RESTORED, clientSize});
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      out.push_back({WM_ACTIVATEAPP, 1, 0});
      // A press already waiting in SDL's queue is taken as the click that activated the window.
      out.push_back({WM_ACTIVATE, MakeActivateWParam(context.buttonPressQueued ? WA_CLICKACTIVE : WA_ACTIVE, m_bMinimized), 0});
      out.push_back({WM_SETFOCUS, 0, 0});
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // The releases may go to another window, and the held buttons would then stick in later
      // mouse flags.
      m_nButtons = 0;
      out.push_back({WM_ACTIVATE, MakeActivateWParam(WA_INACTIVE, m_bMinimized), 0});
      out.push_back({WM_ACTIVATEAPP, 0, 0});
      out.push_back({WM_KILLFOCUS, 0, 0});
      break;
    case SDL_WINDOWEVENT_CLOSE:
      out.push_back({WM_CLOSE, 0, 0});
      break;
    default:
      break;
  }
}

}  // namespace host
