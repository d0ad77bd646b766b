// A development room for checking the real window from outside: a lamp (a
// filled rectangle) and a button that switches it between red and green, so
// a click can be seen on a screenshot. Entered at start when the settings key
// "Room" names it.
#pragma once

#include "kivlib/kivroom.h"

constexpr int ROOM_WINDOW_TEST = 9000;

class kivRect;

class WindowTestRoom : public kivRoom {
 public:
  void Init() override;
  void ButtonClicked(int id) override;
  // Alt+Enter's command toggles full screen, as in the program's rooms.
  void MenuCommand(int commandId, int menuId) override;

  bool IsLampGreen() const { return m_bGreen; }

 private:
  kivRect* m_poLamp = nullptr;
  bool m_bGreen = false;
};
