// The engine's push button: an actor whose image holds one cel per button
// state, with an optional text label on top, up to three hot keys and an
// optional auto-repeat while it is held. A press and a release inside make a
// click, which the button reports to its plane by its id.
#pragma once

#include "kivlib/kivprop.h"
#include "kivlib/kivscript.h"
#include "kivlib/platform/geometry.h"

class kivText;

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

  virtual void Click();
  virtual void RightClick();
  virtual void SetView(int view);
  virtual void Enable();
  virtual void Disable();
  virtual void SetEnabled(bool enabled);
  virtual void SetState(int state);
  // Makes the label: its fonts for the states (-1: the normal font; for the
  // highlighted state the pressed font) and its margin (dx, dy).
  virtual void SetLabel(const char* text, int font, int pressedFont, int disabledFont, int highlightFont, int dx,
                        int dy);
  virtual void SetLabelText(const char* text);
  virtual void SetLabelTextFit(const char* text);
  // Fits the label to the content of the current cel and places it there.
  virtual void LayoutLabel();
  // Shows the cel and the label font of the current state.
  virtual void ApplyState();

  bool WantsEvent(kivEvent& event) override;
  void LeftMouseDown(kivEvent& event) override;
  void RightMouseDown(kivEvent& event) override;
  void LeftMouseUp(kivEvent& event) override;
  void RightMouseUp(kivEvent& event) override;
  void MouseMove(kivEvent& event) override;
  void KeyPress(kivEvent& event) override;
  bool AcceptsKeyPress(kivEvent& event) override;
  void MoveTo(int x, int y) override;
  void SetPriority(int priority) override;
  void Hide() override;
  void Show() override;
  // Delivers a hot key's click once its pressed look has been shown.
  void Doit() override;

  void SetCels(int normal, int pressed, int disabled, int highlighted);
  void ResetCels();
  bool IsEnabled() const { return m_bEnabled; }
  int GetState() const { return m_nState; }
  void SetHotKey(char key);
  void SetHotKey2(char key);
  void SetHotKey3(char key);
  char GetHotKey() const { return m_aHotKeys[0]; }
  // Ticks; a delay of -1 switches auto-repeat off.
  void SetRepeat(int delay, int interval);
  int GetRepeatDelay() const { return m_nRepeatDelay; }
  int GetRepeatInterval() const { return m_nRepeatInterval; }
  void SetAcceptsDoubleClick(bool accepts) { m_bAcceptsDoubleClick = accepts; }
  const char* GetLabelText();
  kivText* GetLabel() const { return m_poLabel; }
  void SetLabelJustification(int flags);
  void SetLabelMargin(int left, int top);
  // True while a hot key's click waits for its pressed look to be seen.
  bool IsKeyClickPending() const { return m_bKeyClickPending; }

 protected:
  // Takes a pending hot-key click back to the normal look and delivers it.
  void DeliverKeyClick();
  // Lets go of the plane's capture when this button holds it.
  void ReleaseCapture();
  // The content rectangle of the current cel, or the button's own size
  // without an image.
  IntRect LabelRect();

  kivText* m_poLabel = nullptr;
  int m_nState = BUTTON_NORMAL;
  int m_aCels[4] = {0, 1, 2, 3};  // normal, pressed, disabled, highlighted
  bool m_bEnabled = true;
  char m_aHotKeys[3] = {0, 0, 0};
  int m_nRepeatDelay = -1;
  int m_nRepeatInterval = -1;
  bool m_bAcceptsDoubleClick = true;
  IntRect m_oLabelRect;
  int m_aLabelFonts[4] = {2, 2, 2, 2};  // normal, highlighted, disabled, pressed
  int m_nLabelJustification = 48;
  // The hot-key click waiting for its pressed look: whether there is one,
  // the game tick from which it is delivered and which click it is.
  bool m_bKeyClickPending = false;
  int m_nKeyClickTick = 0;
  bool m_bKeyRightClick = false;
};

// A button with a sound when the pointer comes over it and one when it is
// pressed from the highlighted look.
class kivRolloverButton : public kivButton {
 public:
  kivRolloverButton(int pressSound = 0, int hoverSound = 0, int altHoverSound = 0);
  ~kivRolloverButton() override;

  void SetState(int state) override;
  void SetSounds(int pressSound, int hoverSound, int altHoverSound);
  // Plays what a change from one state to another sounds like: the press
  // sound from highlighted to pressed, the hover sound (or the alternate one)
  // from normal to highlighted; 0 plays nothing.
  static void PlayStateSound(int from, int to, int pressSound, int hoverSound, int altHoverSound);

 protected:
  int m_nPressSound;
  int m_nHoverSound;
  int m_nAltHoverSound;
};

// Fires the click of the held button again: the first time one repeat delay
// after the press, then every delay plus interval.
class kivButtonRepeatScript : public kivScript {
 public:
  kivButtonRepeatScript();
  ~kivButtonRepeatScript() override;

  void DoState() override;
};

// Chooses the alternate hover sound of every rollover button; the program
// shell toggles it.
extern bool g_bAlternateHoverSound;
