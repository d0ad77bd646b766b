/*
 * Turns mouse and key events into button states and clicks, which go to the owning plane by the
 * button's ID. The state picks both the cel and the label's font. A mouse press captures the
 * pointer until the release, which clicks if it falls inside; a hot key only marks a click as
 * pending, and Doit delivers it later. A held button can repeat its click through a script. The
 * label is a separate text object that the button owns, so moving, showing, hiding and changing
 * priority must each be passed on to it.
 */
#include "kivlib/kivbutton.h"

#include <cctype>

#include "kivlib/kivevent.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"

// Shared by the rollover buttons: while set, PlayStateSound uses their alternate hover sound.
bool g_bAlternateHoverSound = false;

namespace {

// How long a hot key shows the pressed look before its click: 100 ms.
constexpr int kKeyPressTicks = 6;
// The colour that asks for the font's own colour.
constexpr uint32_t kFontColour = 0x7F7F7F;

// tolower is undefined for negative values other than EOF, so a plain char above 127 has to pass
// through unsigned char.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

int GameTicks() { return KIVshell ? KIVshell->GetGameTicks() : 0; }

}  // namespace

// Applied directly because SetState returns early when the state does not change.
kivButton::kivButton() { ApplyState(); }

kivButton::~kivButton() {
  delete m_poLabel;
  m_poLabel = nullptr;
}

// The array is indexed by state, in the order of the parameters. The state itself stays the same
// here, so ApplyState is needed to show the new cel.
void kivButton::SetCels(int normal, int pressed, int disabled, int highlighted) {
  m_aCels[0] = normal;
  m_aCels[1] = pressed;
  m_aCels[2] = disabled;
  m_aCels[3] = highlighted;
  ApplyState();
}

void kivButton::ResetCels() { SetCels(0, 1, 2, 3); }

// Kept in lower case because AcceptsKeyPress lowers the typed key before comparing.
void kivButton::SetHotKey(char key) { m_aHotKeys[0] = Lower(key); }
void kivButton::SetHotKey2(char key) { m_aHotKeys[1] = Lower(key); }
void kivButton::SetHotKey3(char key) { m_aHotKeys[2] = key; }

// A delay of -1 turns repeating off: LeftMouseDown then attaches no script.
void kivButton::SetRepeat(int delay, int interval) {
  m_nRepeatDelay = delay;
  m_nRepeatInterval = interval;
}

const char* kivButton::GetLabelText() { return m_poLabel ? m_poLabel->GetText() : ""; }

void kivButton::SetLabelJustification(int flags) {
  if (m_poLabel) m_poLabel->SetJustification(flags);
}

void kivButton::SetLabelMargin(int left, int top) {
  if (m_poLabel) m_poLabel->SetLeftTopMargin(left, top);
}

// ---------------------------------------------------------------------------
void kivButton::Click() {
  if (m_poPlane) m_poPlane->ButtonClicked(GetID());
}

void kivButton::RightClick() {
  if (m_poPlane) m_poPlane->ButtonRightClicked(GetID());
}

void kivButton::SetView(int view) {
  kivView::SetView(view);
  if (m_poLabel) LayoutLabel();
}

void kivButton::Enable() {
  // Enabling a button that is already enabled leaves the flags of a press in progress alone.
  if (!m_bEnabled) m_bLeftDown = m_bRightDown = false;
  m_bEnabled = true;
  // The look follows the pointer at once, without waiting for the next mouse move.
  bool under = m_poPlane && Contains(m_poPlane->GetMouseX(), m_poPlane->GetMouseY());
  SetState(under ? BUTTON_HIGHLIGHTED : BUTTON_NORMAL);
}

void kivButton::Disable() {
  m_bEnabled = false;
  m_bLeftDown = m_bRightDown = false;
  // Everything that could still lead to a click has to go: the capture, the repeat script and a
  // pending key click.
  ReleaseCapture();
  SetScript(nullptr);
  m_bKeyClickPending = false;
  SetState(BUTTON_DISABLED);
}

void kivButton::SetEnabled(bool enabled) {
  if (enabled)
    Enable();
  else
    Disable();
}

void kivButton::SetState(int state) {
  if (state == m_nState) return;
  m_nState = state;
  ApplyState();
}

void kivButton::ApplyState() {
  // Label fonts are kept as normal, highlighted, disabled, pressed.
  static const int kFontOfState[4] = {0, 3, 2, 1};
  // Keeps the index inside both four-entry tables. State 1, pressed, shows m_aCels[1] but takes
  // its font from m_aLabelFonts[3].
  if (m_nState < 0 || m_nState > 3) return;
  SetCel(m_aCels[m_nState]);
  if (m_poLabel) m_poLabel->SetFont(m_aLabelFonts[kFontOfState[m_nState]], -1, kFontColour);
}

IntRect kivButton::LabelRect() {
  if (GetImage()) return GetContentRect();
  return IntRect{0, 0, GetWidth(), GetHeight()};
}

void kivButton::SetLabel(const char* text, int font, int pressedFont, int disabledFont, int highlightFont, int dx,
                         int dy) {
  // A font of -1 falls back: pressed and disabled to the normal font, highlighted to the pressed
  // one. With font 4, pressedFont 5 and -1 for the others, disabled gets 4 and highlighted 5.
  int pressed = pressedFont == -1 ? font : pressedFont;
  m_aLabelFonts[0] = font;
  m_aLabelFonts[3] = pressed;
  m_aLabelFonts[2] = disabledFont == -1 ? font : disabledFont;
  m_aLabelFonts[1] = highlightFont == -1 ? pressed : highlightFont;

  // The old label is gone before Init reads the text, so text must not point into it.
  delete m_poLabel;
  m_poLabel = new kivText;
  m_poLabel->SetPlane(m_poPlane);
  m_oLabelRect = LabelRect();
  m_poLabel->Init(text, font, m_oLabelRect.right - m_oLabelRect.left + 1, m_oLabelRect.bottom - m_oLabelRect.top + 1,
                  GetX() + GetCelOffsetX() + m_oLabelRect.left, GetY() + GetCelOffsetY() + m_oLabelRect.top,
                  GetPriority() + 1, m_nLabelJustification, -1);
  m_poLabel->SetLeftTopMargin(dx, dy);
  LayoutLabel();
  if (IsShown()) m_poLabel->Show();
}

void kivButton::SetLabelText(const char* text) {
  if (m_poLabel) m_poLabel->SetText(text);
}

void kivButton::SetLabelTextFit(const char* text) {
  // kivText has no fitting to its width yet: the text is set whole.
  if (m_poLabel) m_poLabel->SetText(text);
}

void kivButton::LayoutLabel() {
  if (!m_poLabel) return;
  m_oLabelRect = LabelRect();
  m_poLabel->SetWidth(m_oLabelRect.right - m_oLabelRect.left + 1);
  m_poLabel->SetHeight(m_oLabelRect.bottom - m_oLabelRect.top + 1);
  m_poLabel->MoveTo(GetX() + m_oLabelRect.left + GetCelOffsetX(), GetY() + m_oLabelRect.top + GetCelOffsetY());
}

void kivButton::MoveTo(int x, int y) {
  kivView::MoveTo(x, y);
  if (m_poLabel) LayoutLabel();
}

void kivButton::SetPriority(int priority) {
  kivFeature::SetPriority(priority);
  if (m_poLabel) m_poLabel->SetPriority(priority + 1);
}

void kivButton::Show() {
  kivView::Show();
  if (m_poLabel) {
    // A state change swaps the cel without laying out the label, so it is measured again here.
    LayoutLabel();
    m_poLabel->Show();
  }
}

void kivButton::Hide() {
  m_bLeftDown = m_bRightDown = false;
  ReleaseCapture();
  SetScript(nullptr);
  m_bKeyClickPending = false;
  // A disabled button keeps its disabled look; an enabled one must not come back pressed or
  // highlighted.
  if (m_bEnabled) SetState(BUTTON_NORMAL);
  kivView::Hide();
  if (m_poLabel) m_poLabel->Hide();
}

void kivButton::ReleaseCapture() {
  // A button that lets go of its press must not keep the pointer captured,
  // or the plane would take every later event first.
  if (m_poPlane && m_poPlane->GetCapture() == this) m_poPlane->SetCapture(nullptr);
}

// ---------------------------------------------------------------------------
bool kivButton::WantsEvent(kivEvent& event) { return m_bEnabled && kivFeature::WantsEvent(event); }

void kivButton::LeftMouseDown(kivEvent& event) {
  // A refused double click stays unclaimed and changes nothing.
  if (event.HasModifier(MOD_DOUBLE_CLICK) && !m_bAcceptsDoubleClick) return;
  event.m_bClaimed = true;
  m_bLeftDown = true;
  // The capture brings the release here even after the pointer has left the button.
  if (m_poPlane) m_poPlane->SetCapture(this);
  // 1 reports the press; LeftMouseUp follows with 3 for a release inside or 0 for one outside.
  if (KIVshell) KIVshell->ButtonPressed(this, 1);
  SetState(BUTTON_PRESSED);
  if (m_nRepeatDelay != -1) SetScript(new kivButtonRepeatScript);
}

void kivButton::RightMouseDown(kivEvent&) {}

void kivButton::RightMouseUp(kivEvent&) {}

void kivButton::LeftMouseUp(kivEvent& event) {
  // Capture, script and flags are settled before Click, which comes last because its handler may
  // delete the button.
  if (m_poPlane) m_poPlane->SetCapture(nullptr);
  SetScript(nullptr);
  event.m_bClaimed = true;
  m_bLeftDown = m_bRightDown = false;
  if (ContainsEvent(event)) {
    SetState(BUTTON_HIGHLIGHTED);
    if (KIVshell) KIVshell->ButtonPressed(this, 3);
    Click();
  } else {
    if (KIVshell) KIVshell->ButtonPressed(this, 0);
    SetState(BUTTON_NORMAL);
  }
}

void kivButton::MouseMove(kivEvent& event) {
  bool inside = ContainsEvent(event);
  if (m_bLeftDown) {
    event.m_bClaimed = true;
    if (inside) {
      SetState(BUTTON_PRESSED);
    } else {
      SetState(BUTTON_NORMAL);
      SetScript(nullptr);  // coming back does not restart the repeat
    }
    return;
  }
  // A hot key's pressed look stays until its click.
  if (m_bKeyClickPending) return;
  // A move that something else has claimed counts as outside, so the button loses its highlight
  // even with the pointer over it.
  if (inside && !event.m_bClaimed) {
    SetState(BUTTON_HIGHLIGHTED);
    event.m_bClaimed = true;
  } else {
    SetState(BUTTON_NORMAL);
  }
}

bool kivButton::AcceptsKeyPress(kivEvent& event) {
  if (event.m_bClaimed) return false;
  char key = Lower(event.m_cKey);
  // Refused first, so that a hot-key slot holding 0 matches nothing.
  if (key == 0) return false;
  return key == m_aHotKeys[0] || key == m_aHotKeys[1] || key == m_aHotKeys[2];
}

// The pressed look is shown for 100 ms before the click, without holding up
// the frame: the click follows from the doit once that time has passed.
void kivButton::KeyPress(kivEvent& event) {
  // A second key within the 100 ms delivers the first click early instead of losing it.
  if (m_bKeyClickPending) DeliverKeyClick();
  char key = Lower(event.m_cKey);
  SetState(BUTTON_PRESSED);
  event.m_bClaimed = true;
  m_bKeyClickPending = true;
  // Pressed at tick 200, the click is due from tick 206.
  m_nKeyClickTick = GameTicks() + kKeyPressTicks;
  // The third hot key stands for a right click, unless it equals one of the first two.
  m_bKeyRightClick = key != m_aHotKeys[0] && key != m_aHotKeys[1];
}

void kivButton::Doit() {
  kivActor::Doit();
  // A frozen button holds its click back until it is thawed. Delivery comes last, as the click may
  // delete the button.
  if (m_bKeyClickPending && !m_bFrozen && GameTicks() - m_nKeyClickTick >= 0) DeliverKeyClick();
}

void kivButton::DeliverKeyClick() {
  // Cleared before the click, so that a handler which reaches this button again cannot deliver it
  // twice.
  m_bKeyClickPending = false;
  // While the mouse holds the button down, its look belongs to that press.
  if (!m_bLeftDown) SetState(BUTTON_NORMAL);
  if (m_bKeyRightClick)
    RightClick();
  else
    Click();
}

// ---------------------------------------------------------------------------
kivRolloverButton::kivRolloverButton(int pressSound, int hoverSound, int altHoverSound)
    : m_nPressSound(pressSound), m_nHoverSound(hoverSound), m_nAltHoverSound(altHoverSound) {}

kivRolloverButton::~kivRolloverButton() = default;

void kivRolloverButton::SetSounds(int pressSound, int hoverSound, int altHoverSound) {
  m_nPressSound = pressSound;
  m_nHoverSound = hoverSound;
  m_nAltHoverSound = altHoverSound;
}

// Only two changes sound: highlighted to pressed, and normal to highlighted. A hot key on an unlit
// button goes from normal to pressed and is silent, as is dragging a held press back inside. A
// sound of 0 means none.
void kivRolloverButton::PlayStateSound(int from, int to, int pressSound, int hoverSound, int altHoverSound) {
  int sound = 0;
  if (from == BUTTON_HIGHLIGHTED && to == BUTTON_PRESSED)
    sound = pressSound;
  else if (from == BUTTON_NORMAL && to == BUTTON_HIGHLIGHTED)
    sound = g_bAlternateHoverSound ? altHoverSound : hoverSound;
  if (sound != 0 && KIVshell) KIVshell->PlayOggSound(sound, nullptr, false, 5, true, 0.5f, 0.0f, nullptr);
}

void kivRolloverButton::SetState(int state) {
  // Has to come before the base call, which overwrites m_nState, the state being left.
  PlayStateSound(m_nState, state, m_nPressSound, m_nHoverSound, m_nAltHoverSound);
  kivButton::SetState(state);
}

// ---------------------------------------------------------------------------
kivButtonRepeatScript::kivButtonRepeatScript() = default;

kivButtonRepeatScript::~kivButtonRepeatScript() = default;

void kivButtonRepeatScript::DoState() {
  // With a client that is no button, no cue is set and the repeat ends.
  auto* button = dynamic_cast<kivButton*>(GetClient());
  if (!button) return;
  switch (GetState()) {
    case 0:
      CueIn(1, button->GetRepeatDelay());
      break;
    case 1:
      CueIn(0, button->GetRepeatInterval());
      // The click may delete the button and this script: nothing follows it.
      if (button->IsEnabled() && button->IsShown()) button->Click();
      break;
    default:
      break;
  }
}
