// The window procedure's event builders: mouse and keyboard input becomes one
// kivEvent each (a double click a few more), made relative to the plane that
// takes it and handed to the engine shell. They reach the platform layer's
// window through the engine link installed here.
#include "kivlib/windowevents.h"

#include <cstdlib>

#include "host/host.h"
#include "host/vkeys.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivservices.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivroom.h"
#include "kivlib/kivshell.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/enginelink.h"
#include "kivlib/platform/mainwindow.h"
#include "kivlib/platform/osutil.h"

namespace {

// The menu command of the full-screen toggle, and the intro movie's room.
constexpr int COMMAND_TOGGLE_FULL_SCREEN = -100;
constexpr int ROOM_INTRO = 1001;

// The last mouse position sent, in plane coordinates.
kivPoint g_oLastMouse{-1000, -1000};

// Double clicks: the last left press, and the time until which no new double
// click can start (0: none).
uint32_t g_nLastPressTime = 0;
kivPoint g_oLastPress{-1000, -1000};
uint32_t g_nNoDoubleClickUntil = 0;

// Set by a press with Ctrl held: its release is the right button's too.
bool g_bCtrlClickLatch = false;

constexpr int DOUBLE_CLICK_DISTANCE = 5;

int KeyboardModifiers() {
  int bits = 0;
  if (IsShiftKeyDown()) bits |= MOD_SHIFT;
  if (IsControlKeyDown()) bits |= MOD_CTRL;
  if (IsAltKeyDown()) bits |= MOD_ALT;
  return bits;
}

// Aims the event at a plane: the plane is set and the position made relative
// to its left and top edges.
void AimAt(kivEvent& event, kivPlane* plane, int x, int y) {
  event.m_poPlane = plane;
  event.m_nX = x - plane->GetX();
  event.m_nY = y - plane->GetY();
}

void Send(kivEvent& event) {
  if (KIVshell) KIVshell->HandleEvent(event);
}

// True when now is later than the given time on the wrapping clock.
bool IsPast(uint32_t now, uint32_t time) { return static_cast<int32_t>(now - time) > 0; }

// The key events of both builders, differing in the key and the special bit.
void SendKey(VWindow* window, int code, char key, int extraModifiers, bool down, bool up) {
  if (!KIVshell) return;
  kivPlane* plane = KIVshell->GetEventPlane(0, 0, window);
  if (!plane) return;
  kivEvent event;
  event.m_cKey = key;
  // Control characters (Tab, Enter and Backspace among them) carry Ctrl.
  event.m_nModifiers = extraModifiers | (code >= 0 && code <= 26 ? MOD_CTRL : 0) | KeyboardModifiers();
  event.m_nType = down ? EVT_KEY_DOWN : up ? EVT_KEY_UP : EVT_KEY_PRESS;
  AimAt(event, plane, 0, 0);
  Send(event);
}

void ResetBuilders() {
  g_oLastMouse = kivPoint{-1000, -1000};
  g_nLastPressTime = 0;
  g_oLastPress = kivPoint{-1000, -1000};
  g_nNoDoubleClickUntil = 0;
  g_bCtrlClickLatch = false;
}

void BuildMouseMove(int x, int y) {
  if (!KIVshell || !g_poCurRoom) return;
  // Without a window the lookup gives the capture plane, the modal plane or
  // the main plane.
  kivPlane* plane = KIVshell->GetEventPlane(x, y, nullptr);
  if (!plane) return;
  kivEvent event;
  event.m_nType = EVT_MOUSE_MOVE;
  event.m_nModifiers = KeyboardModifiers();
  AimAt(event, plane, x, y);
  if (event.m_nX == g_oLastMouse.x && event.m_nY == g_oLastMouse.y) return;
  g_oLastMouse = kivPoint{event.m_nX, event.m_nY};
  Send(event);
}

void BuildMouseButton(VWindow* window, int x, int y, int button, bool down) {
  if (!KIVshell) return;
  bool doubleClick = false;
  if (button == MOUSE_LEFT && down && KIVshell->IsDoubleClickEnabled()) {
    uint32_t now = host::Milliseconds();
    uint32_t interval = GetDoubleClickTimeMs();
    if (g_nNoDoubleClickUntil != 0 && IsPast(now, g_nNoDoubleClickUntil)) g_nNoDoubleClickUntil = 0;
    if (g_nNoDoubleClickUntil == 0 && now - g_nLastPressTime <= interval &&
        std::abs(x - g_oLastPress.x) <= DOUBLE_CLICK_DISTANCE && std::abs(y - g_oLastPress.y) <= DOUBLE_CLICK_DISTANCE) {
      doubleClick = true;
      // A third quick click is a plain one.
      g_nNoDoubleClickUntil = now + interval / 2;
      if (g_nNoDoubleClickUntil == 0) g_nNoDoubleClickUntil = 1;
    }
    g_nLastPressTime = now;
    g_oLastPress = kivPoint{x, y};
  }

  // Ctrl with a button is the right button, for its release too even when
  // Ctrl is let go first.
  if (down) {
    g_bCtrlClickLatch = IsControlKeyDown();
    if (g_bCtrlClickLatch) button = MOUSE_RIGHT;
  } else {
    if (g_bCtrlClickLatch) button = MOUSE_RIGHT;
    g_bCtrlClickLatch = false;
  }

  kivPlane* plane = KIVshell->GetEventPlane(x, y, window);
  if (!plane) return;
  kivEvent event;
  event.m_nType = down ? EVT_MOUSE_DOWN : EVT_MOUSE_UP;
  event.m_nModifiers = (button == MOUSE_RIGHT ? MOD_RIGHT_BUTTON : MOD_LEFT_BUTTON) | KeyboardModifiers() |
                       (doubleClick ? MOD_DOUBLE_CLICK : 0);
  AimAt(event, plane, x, y);
  Send(event);
  if (!doubleClick) return;

  // A double click also reads as a release and a right-button click marked
  // as double, for the features that answer double clicks that way.
  struct Extra {
    int type, modifiers;
  } const extras[] = {
      {EVT_MOUSE_UP, event.m_nModifiers},
      {EVT_MOUSE_DOWN, MOD_RIGHT_BUTTON | MOD_DOUBLE_CLICK},
      {EVT_MOUSE_UP, MOD_RIGHT_BUTTON | MOD_DOUBLE_CLICK},
  };
  for (const Extra& extra : extras) {
    if (gApp && gApp->m_poWindow) gApp->m_poWindow->RedrawAll();
    kivEvent more;
    more.m_nType = extra.type;
    more.m_nModifiers = extra.modifiers;
    AimAt(more, plane, x, y);
    more.m_bClaimed = false;
    Send(more);
  }
}

void BuildMouseWheel(VWindow* window, int x, int y, int delta) {
  if (!KIVshell) return;
  kivPlane* plane = KIVshell->GetEventPlane(x, y, window);
  if (!plane || plane->GetSurface() != window) return;
  kivEvent event;
  event.m_nType = EVT_MOUSE_WHEEL;
  event.m_nWheelDelta = delta;
  event.m_nModifiers = KeyboardModifiers();
  AimAt(event, plane, x, y);
  Send(event);
}

void BuildKeyDown(VWindow* window, int code, bool down, bool up) {
  SendKey(window, code, static_cast<char>(code), 0, down, up);
}

void BuildKeyChar(VWindow* window, int code, bool down, bool up) {
  int special = SpecialKeyOf(code);
  if (special == 0) return;
  SendKey(window, code, static_cast<char>(special), MOD_SPECIAL_KEY, down, up);
}

class KivEngineLink : public EngineLink {
 public:
  void ResetInput() override { ResetBuilders(); }
  void MouseMove(int x, int y) override { BuildMouseMove(x, y); }
  void MouseButton(VWindow* window, int x, int y, int button, bool down) override {
    BuildMouseButton(window, x, y, button, down);
  }
  void MouseWheel(VWindow* window, int x, int y, int delta) override { BuildMouseWheel(window, x, y, delta); }
  void KeyDown(VWindow* window, int code, bool down, bool up) override { BuildKeyDown(window, code, down, up); }
  void KeyChar(VWindow* window, int code, bool down, bool up) override { BuildKeyChar(window, code, down, up); }
  void AddDirtyRect(VWindow* window, const IntRect& rect) override { AddDirtyRectToPlanes(window, rect); }
  bool IsWaitingForTick(uint32_t timerTicks) override {
    return KIVshell && !KIVshell->IsRunFullSpeed() && KIVshell->GetGameTicks() == static_cast<int32_t>(timerTicks);
  }
  int TicksToSleep(bool messagesArrived) override {
    return KIVshell ? KIVshell->TicksToSleep(messagesArrived) : 1;
  }
  bool IsGameRoomActive() override {
    return KIVshell && g_poCurRoom && KIVshell->GetCurRoom() != ROOM_INTRO && KIVshell->GetCurRoom() != ROOM_EXIT;
  }
  void PostToggleFullScreen() override { kivRoom::PostMenuCommand(COMMAND_TOGGLE_FULL_SCREEN); }
  void RequestQuit() override { ::RequestQuit(); }
  bool StopAllSounds() override {
    if (!KIVshell) return false;
    KIVshell->StopAllSounds(true);
    return true;
  }
};

}  // namespace

int SpecialKeyOf(int code) {
  switch (code) {
    case host::VK_BACK: return KEY_BACKSPACE;
    case host::VK_PRIOR: return KEY_PAGE_UP;
    case host::VK_NEXT: return KEY_PAGE_DOWN;
    case host::VK_END: return KEY_END;
    case host::VK_HOME: return KEY_HOME;
    case host::VK_LEFT: return KEY_LEFT;
    case host::VK_UP: return KEY_UP;
    case host::VK_RIGHT: return KEY_RIGHT;
    case host::VK_DOWN: return KEY_DOWN;
    case host::VK_DELETE: return KEY_DELETE;
    default: return 0;
  }
}

// Installed once, by the first engine shell or plane; the builders' state
// starts afresh then, as the window's creation would have made it.
void InstallEngineLink() {
  static KivEngineLink link;
  if (GetEngineLink() == &link) return;
  SetEngineLink(&link);
  ResetBuilders();
}
