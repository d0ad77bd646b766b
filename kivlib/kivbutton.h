// The engine's push button: an actor whose image has one cel per state. This
// is the part the planes rely on (state, cels, hot key); input handling and
// labels come with the widgets.
#pragma once

#include "kivlib/kivprop.h"

enum kivButtonState : int {
  BUTTON_NORMAL = 0,
  BUTTON_PRESSED = 1,
  BUTTON_DISABLED = 2,
  BUTTON_HIGHLIGHTED = 3,
};

class kivButton : public kivActor {
 public:
  kivButton();
  ~kivButton() override;

  virtual void SetState(int state);
  virtual void SetLabel(const char* text, int font, int pressedFont, int disabledFont, int highlightFont, int dx,
                        int dy);
  virtual void ApplyState();

  int GetState() const { return m_nState; }
  void SetHotKey(char key);
  char GetHotKey() const { return m_cHotKey; }

 protected:
  int m_nState = BUTTON_NORMAL;
  int m_aCels[4] = {0, 1, 2, 3};
  char m_cHotKey = 0;
};
