// Window messages in the Windows sense: the codes, flags and parameter layouts
// the engine's window procedure was written against, with helpers to pack and
// unpack them. The backends post these; the window procedure reads them.
//
// Layouts (as Windows lays them out):
//   WM_CREATE, WM_DESTROY, WM_CLOSE, WM_QUIT: no parameters.
//   WM_MOVE: lParam = client origin in screen coordinates (x low, y high).
//   WM_SIZE: wParam = SIZE_RESTORED / SIZE_MINIMIZED / SIZE_MAXIMIZED,
//            lParam = client width (low) and height (high).
//   WM_ACTIVATE: wParam low word = WA_INACTIVE / WA_ACTIVE / WA_CLICKACTIVE,
//            high word = 1 when the window is minimised.
//   WM_ACTIVATEAPP: wParam = 1 when the program becomes active, 0 when not.
//   WM_SETFOCUS, WM_KILLFOCUS: no parameters.
//   WM_PAINT: the rectangle to repaint in client coordinates (Windows hands it
//            out through BeginPaint; here it travels in the message):
//            lParam = left, top; wParam = right, bottom (see PaintRect).
//   WM_DISPLAYCHANGE: wParam = bits per pixel, lParam = screen width, height.
//   WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP: wParam = virtual key
//            (vkeys.h), lParam = key flags (MakeKeyLParam: repeat count,
//            scan code, extended-key bit 24, Alt bit 29, previous state bit 30,
//            transition bit 31).
//   WM_CHAR, WM_SYSCHAR: wParam = the character as a Windows-1252 byte,
//            lParam = the key flags of the key press that typed it.
//   WM_MOUSEMOVE, WM_xBUTTONDOWN/UP/DBLCLK: wParam = MK_ flags,
//            lParam = client position, x low and y high, signed 16-bit each.
//   WM_MOUSEWHEEL: wParam low word = MK_ flags, high word = signed delta
//            (WHEEL_DELTA per notch, positive away from the player),
//            lParam = the cursor position in SCREEN coordinates.
#pragma once

#include <cstdint>

#include "host/vkeys.h"

namespace host {

// One window message.
struct Message {
  uint32_t code = 0;
  uint64_t wParam = 0;
  int64_t lParam = 0;
};

// A rectangle, right and bottom exclusive, and a point.
struct Rect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  constexpr int32_t Width() const { return right - left; }
  constexpr int32_t Height() const { return bottom - top; }
  constexpr bool IsEmpty() const { return left >= right || top >= bottom; }
  constexpr bool operator==(const Rect&) const = default;
};

struct Point {
  int32_t x = 0, y = 0;
  constexpr bool operator==(const Point&) const = default;
};

enum MessageCode : uint32_t {
  WM_CREATE = 0x0001,
  WM_DESTROY = 0x0002,
  WM_MOVE = 0x0003,
  WM_SIZE = 0x0005,
  WM_ACTIVATE = 0x0006,
  WM_SETFOCUS = 0x0007,
  WM_KILLFOCUS = 0x0008,
  WM_PAINT = 0x000F,
  WM_CLOSE = 0x0010,
  WM_QUIT = 0x0012,
  WM_ERASEBKGND = 0x0014,
  WM_ACTIVATEAPP = 0x001C,
  WM_DISPLAYCHANGE = 0x007E,
  WM_KEYDOWN = 0x0100,
  WM_KEYUP = 0x0101,
  WM_CHAR = 0x0102,
  WM_SYSKEYDOWN = 0x0104,
  WM_SYSKEYUP = 0x0105,
  WM_SYSCHAR = 0x0106,
  WM_MOUSEMOVE = 0x0200,
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
  WM_LBUTTONDBLCLK = 0x0203,
  WM_RBUTTONDOWN = 0x0204,
  WM_RBUTTONUP = 0x0205,
  WM_RBUTTONDBLCLK = 0x0206,
  WM_MBUTTONDOWN = 0x0207,
  WM_MBUTTONUP = 0x0208,
  WM_MBUTTONDBLCLK = 0x0209,
  WM_MOUSEWHEEL = 0x020A,
};

// WM_SIZE kinds.
constexpr uint64_t SIZE_RESTORED = 0;
constexpr uint64_t SIZE_MINIMIZED = 1;
constexpr uint64_t SIZE_MAXIMIZED = 2;

// WM_ACTIVATE states.
constexpr uint32_t WA_INACTIVE = 0;
constexpr uint32_t WA_ACTIVE = 1;
constexpr uint32_t WA_CLICKACTIVE = 2;

// Mouse-message key flags.
constexpr uint32_t MK_LBUTTON = 0x0001;
constexpr uint32_t MK_RBUTTON = 0x0002;
constexpr uint32_t MK_SHIFT = 0x0004;
constexpr uint32_t MK_CONTROL = 0x0008;
constexpr uint32_t MK_MBUTTON = 0x0010;

constexpr int WHEEL_DELTA = 120;

// Key-message flag bits of lParam.
constexpr uint32_t KF_EXTENDED_BIT = 1u << 24;
constexpr uint32_t KF_ALTDOWN_BIT = 1u << 29;
constexpr uint32_t KF_REPEAT_BIT = 1u << 30;  // the key was down before
constexpr uint32_t KF_UP_BIT = 1u << 31;      // transition: released

// ---------------------------------------------------------------------------
// Packing. lParam and wParam hold 32-bit values in their low half, as on
// 32-bit Windows; the words are unsigned, readers that want signed positions
// use GetXLParam / GetYLParam.
constexpr uint16_t LoWord(uint64_t value) { return static_cast<uint16_t>(value & 0xFFFF); }
constexpr uint16_t HiWord(uint64_t value) { return static_cast<uint16_t>((value >> 16) & 0xFFFF); }

constexpr int64_t MakeLParam(int low, int high) {
  return static_cast<int64_t>((static_cast<uint32_t>(static_cast<uint16_t>(low))) |
                              (static_cast<uint32_t>(static_cast<uint16_t>(high)) << 16));
}
constexpr uint64_t MakeWParam(int low, int high) {
  return static_cast<uint64_t>(static_cast<uint32_t>(MakeLParam(low, high)));
}

// Signed 16-bit positions, as GET_X_LPARAM / GET_Y_LPARAM.
constexpr int GetXLParam(int64_t lParam) { return static_cast<int16_t>(LoWord(static_cast<uint64_t>(lParam))); }
constexpr int GetYLParam(int64_t lParam) { return static_cast<int16_t>(HiWord(static_cast<uint64_t>(lParam))); }

// The signed wheel delta of WM_MOUSEWHEEL.
constexpr int GetWheelDelta(uint64_t wParam) { return static_cast<int16_t>(HiWord(wParam)); }
constexpr uint32_t GetKeyStateWParam(uint64_t wParam) { return LoWord(wParam); }

// Key flags: repeat count, scan code, extended key, Alt held, previous state,
// transition.
constexpr int64_t MakeKeyLParam(uint32_t repeat, uint32_t scanCode, bool extended, bool altDown,
                                bool wasDown, bool released) {
  return static_cast<int64_t>((repeat & 0xFFFF) | ((scanCode & 0xFF) << 16) |
                              (extended ? KF_EXTENDED_BIT : 0) | (altDown ? KF_ALTDOWN_BIT : 0) |
                              (wasDown ? KF_REPEAT_BIT : 0) | (released ? KF_UP_BIT : 0));
}
constexpr bool IsExtendedKey(int64_t lParam) { return (static_cast<uint64_t>(lParam) & KF_EXTENDED_BIT) != 0; }
constexpr bool WasKeyDown(int64_t lParam) { return (static_cast<uint64_t>(lParam) & KF_REPEAT_BIT) != 0; }
constexpr uint32_t KeyScanCode(int64_t lParam) { return (static_cast<uint64_t>(lParam) >> 16) & 0xFF; }
constexpr uint32_t KeyRepeatCount(int64_t lParam) { return static_cast<uint64_t>(lParam) & 0xFFFF; }

// WM_ACTIVATE's wParam.
constexpr uint64_t MakeActivateWParam(uint32_t state, bool minimized) {
  return MakeWParam(static_cast<int>(state), minimized ? 1 : 0);
}
constexpr uint32_t ActivateState(uint64_t wParam) { return LoWord(wParam); }

// WM_PAINT with its rectangle, and the rectangle back.
constexpr Message MakePaintMessage(const Rect& r) {
  return Message{WM_PAINT, MakeWParam(r.right, r.bottom), MakeLParam(r.left, r.top)};
}
constexpr Rect PaintRect(const Message& m) {
  return Rect{GetXLParam(m.lParam), GetYLParam(m.lParam), GetXLParam(static_cast<int64_t>(m.wParam)),
              GetYLParam(static_cast<int64_t>(m.wParam))};
}

// What the system makes of a message the window procedure leaves alone: Alt+F4
// becomes a close request (WM_CLOSE); anything else nothing (code 0).
constexpr Message DefaultWindowAction(const Message& m) {
  if (m.code == WM_SYSKEYDOWN && m.wParam == static_cast<uint64_t>(VK_F1 + 3)) return Message{WM_CLOSE, 0, 0};
  return Message{};
}

}  // namespace host
