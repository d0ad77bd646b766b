/*
 * Runs a number up and down between two limits by means of two buttons. A click goes from the
 * button to Step, which checks the limit, and on to SetValue, which stores the number, enables or
 * disables the buttons, shows the text and tells the plane. The buttons exist from construction,
 * but the background and the text are made in the long Init, so methods that may run earlier check
 * those two for null.
 */
#include "kivlib/kivspinbox.h"

#include <cstdio>
#include <initializer_list>

#include "kivlib/kivplane.h"
#include "kivlib/kivprop.h"
#include "kivlib/kivtext.h"

kivSpinBoxButton::kivSpinBoxButton(kivSpinBox* box, int direction) : m_nDirection(direction), m_poBox(box) {}
kivSpinBoxButton::~kivSpinBoxButton() = default;

void kivSpinBoxButton::Click() { m_poBox->Step(m_nDirection); }

// ---------------------------------------------------------------------------
kivSpinBox::kivSpinBox()
    : m_poUpButton(MakeWidgetPart(new kivSpinBoxButton(this, SPIN_UP))),
      m_poDownButton(MakeWidgetPart(new kivSpinBoxButton(this, SPIN_DOWN))) {}

kivSpinBox::~kivSpinBox() {
  delete m_poValueText;
  delete m_poDownButton;
  delete m_poUpButton;
  delete m_poBackground;
}

void kivSpinBox::Init(int view, int x, int y, int priority, int downView, int downDx, int downDy, int upView,
                      int upDx, int upDy, const char* text, int font, int disabledFont, int textWidth,
                      int textHeight, int textDx, int textDy, int minimum, int maximum, int step, int justification,
                      int id) {
  kivFeature::Init();
  SetID(id);
  kivFeature::SetPriority(priority);
  // Made once, so a repeated Init reuses the parts instead of leaking them.
  if (!m_poBackground) m_poBackground = MakeWidgetPart(new kivProp);
  if (!m_poValueText) m_poValueText = MakeWidgetPart(new kivText);
  for (kivFeature* part :
       std::initializer_list<kivFeature*>{m_poBackground, m_poDownButton, m_poUpButton, m_poValueText})
    part->SetPlane(m_poPlane);
  m_poBackground->SetViewAndInit(view, x, y, priority, -1);
  m_poDownButton->SetViewAndInit(downView, x + downDx, y + downDy, priority + 1, -1);
  m_poUpButton->SetViewAndInit(upView, x + upDx, y + upDy, priority + 1, -1);
  m_poValueText->Init(text, font, textWidth, textHeight, x + textDx, y + textDy, priority + 1, justification, -1);
  m_nFont = font;
  m_nDisabledFont = disabledFont;
  m_nMinimum = minimum;
  m_nMaximum = maximum;
  m_nStep = step;
  // Stored directly, because SetValue would overwrite the given text and report a change.
  m_nValue = minimum;
}

void kivSpinBox::SetValue(int value) {
  m_nValue = value;
  m_poDownButton->SetEnabled(value != m_nMinimum);
  m_poUpButton->SetEnabled(value != m_nMaximum);
  // Before Init there is no text: the number and the buttons are updated, but nothing is reported.
  if (!m_poValueText) return;
  // Room enough for the longest 32-bit number, 11 characters with its sign, and the terminator.
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  m_poValueText->SetText(text);
  // Reported last, when the value, buttons and text already agree.
  if (m_poPlane) m_poPlane->SpinBoxChanged(GetID());
}

void kivSpinBox::Step(int direction) {
  if (direction == SPIN_DOWN) {
    // The step is refused, not shortened: from 0 in steps of 3 with a maximum of 10, the value
    // stops at 9, since 12 would pass the limit.
    if (m_nValue - m_nStep >= m_nMinimum) SetValue(m_nValue - m_nStep);
  } else if (m_nValue + m_nStep <= m_nMaximum) {
    SetValue(m_nValue + m_nStep);
  }
}

void kivSpinBox::SetPriority(int priority) {
  kivFeature::SetPriority(priority);
  if (m_poBackground) m_poBackground->SetPriority(priority);
  m_poDownButton->SetPriority(priority + 1);
  m_poUpButton->SetPriority(priority + 1);
  if (m_poValueText) m_poValueText->SetPriority(priority + 1);
}

void kivSpinBox::Show() {
  kivFeature::Show();
  for (kivFeature* part :
       std::initializer_list<kivFeature*>{m_poBackground, m_poDownButton, m_poUpButton, m_poValueText})
    if (part) part->Show();
}

void kivSpinBox::Hide() {
  kivFeature::Hide();
  for (kivFeature* part :
       std::initializer_list<kivFeature*>{m_poBackground, m_poDownButton, m_poUpButton, m_poValueText})
    if (part) part->Hide();
}

// The background alone decides, so a button placed outside it does not count.
bool kivSpinBox::Contains(int x, int y) { return m_poBackground && m_poBackground->Contains(x, y); }
