// One input event on its way from the window through the shell and the room
// to the planes and their features.
#pragma once

#include <cstdint>

#include "kivlib/kivobject.h"

class kivPlane;

enum kivEventType : int32_t {
  EVT_MOUSE_DOWN = 1,
  EVT_MOUSE_UP = 2,
  EVT_MOUSE_MOVE = 3,
  EVT_KEY_PRESS = 4,
  EVT_KEY_DOWN = 21,
  EVT_KEY_UP = 22,
  EVT_MOUSE_WHEEL = 24,
};

enum kivEventModifier : int32_t {
  MOD_SHIFT = 1,
  MOD_CTRL = 2,
  MOD_ALT = 4,
  MOD_LEFT_BUTTON = 8,
  MOD_RIGHT_BUTTON = 0x10,
  MOD_DOUBLE_CLICK = 0x20,
  MOD_SPECIAL_KEY = 0x40,
};

enum kivSpecialKey : int32_t {
  KEY_UP = 1,
  KEY_DOWN = 2,
  KEY_LEFT = 3,
  KEY_RIGHT = 4,
  KEY_HOME = 5,
  KEY_END = 6,
  KEY_PAGE_UP = 7,
  KEY_PAGE_DOWN = 8,
  KEY_BACKSPACE = 22,
  KEY_DELETE = 23,
};

class kivEvent : public kivObject {
 public:
  kivEvent() = default;
  ~kivEvent() override;

  bool IsMouseDown() const { return m_nType == EVT_MOUSE_DOWN; }
  bool HasModifier(int32_t bits) const { return (m_nModifiers & bits) != 0; }

  // Set by the handler that consumes the event; offering stops once set.
  bool m_bClaimed = false;
  // Relative to the target plane's left and top edges (0, 0 for keys).
  int32_t m_nX = 0;
  int32_t m_nY = 0;
  int32_t m_nWheelDelta = 0;  // 120 per notch, positive away from the user
  char m_cKey = 0;
  int32_t m_nType = 0;
  int32_t m_nModifiers = 0;
  kivPlane* m_poPlane = nullptr;
};
