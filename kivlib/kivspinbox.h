// The spin box: a number between a minimum and a maximum over a background
// picture, with a button that steps it down and one that steps it up. Each
// new value is shown and reported to the plane (SpinBoxChanged); a button
// is disabled while the value stands at its limit.
#pragma once

#include "kivlib/kivbutton.h"
#include "kivlib/kivfeature.h"

class kivProp;
class kivSpinBox;
class kivText;

// The direction of a spin-box button.
enum kivSpinDirection : int {
  SPIN_UP = 0,
  SPIN_DOWN = 1,
};

class kivSpinBoxButton : public kivButton {
 public:
  kivSpinBoxButton(kivSpinBox* box, int direction);
  ~kivSpinBoxButton() override;

  // Steps the box in the button's direction.
  void Click() override;
  int GetDirection() const { return m_nDirection; }

 protected:
  int m_nDirection;
  kivSpinBox* m_poBox;
};

class kivSpinBox : public kivFeature {
 public:
  kivSpinBox();
  ~kivSpinBox() override;

  // SPIN_DOWN lowers the value by the step, any other direction raises it;
  // a step past a limit does nothing.
  virtual void Step(int direction);

  void SetPriority(int priority) override;
  void Show() override;
  void Hide() override;
  bool Contains(int x, int y) override;

  // The plain Init of every feature stays callable beside this one.
  using kivFeature::Init;
  // The parts stand at offsets from (x, y); the value starts at the minimum
  // and the text shows text until the first SetValue.
  void Init(int view, int x, int y, int priority, int downView, int downDx, int downDy, int upView, int upDx,
            int upDy, const char* text, int font, int disabledFont, int textWidth, int textHeight, int textDx,
            int textDy, int minimum, int maximum, int step, int justification, int id);
  // Stores the value as given, sets the buttons by the limits, shows the
  // value and reports it.
  void SetValue(int value);
  int GetValue() const { return m_nValue; }
  void SetMinimum(int minimum) { m_nMinimum = minimum; }
  int GetMinimum() const { return m_nMinimum; }
  int GetMaximum() const { return m_nMaximum; }
  int GetStep() const { return m_nStep; }
  kivProp* GetBackground() const { return m_poBackground; }
  kivSpinBoxButton* GetUpButton() const { return m_poUpButton; }
  kivSpinBoxButton* GetDownButton() const { return m_poDownButton; }
  kivText* GetValueText() const { return m_poValueText; }

 protected:
  kivProp* m_poBackground = nullptr;
  kivSpinBoxButton* m_poUpButton;
  kivSpinBoxButton* m_poDownButton;
  kivText* m_poValueText = nullptr;
  int m_nValue = 0;
  int m_nMinimum = 0;
  int m_nMaximum = 0;
  int m_nStep = 1;
  int m_nFont = 0;
  int m_nDisabledFont = 0;
};
