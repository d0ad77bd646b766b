/*
 * Adds a checked state to the push button, and groups in which checking one member unchecks the
 * others. A mouse release ends in ReleaseOn, which toggles the state and then delivers the click;
 * Check and Uncheck set the flag, redraw through ApplyState and report to the plane, in that
 * order. A grouped radio button toggles through its group, which finds the member by id and calls
 * back into its Check. A file-wide flag keeps a Check made during the unchecking from starting
 * another round.
 */
#include "kivlib/kivcheckbox.h"

#include "kivlib/kivevent.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/osutil.h"

namespace {

// Set while a radio button's Check unchecks the rest of its group, so that a
// Check nested in a change report does not uncheck the group again.
bool g_bGroupUncheckGuard = false;

}  // namespace

kivCheckBox::kivCheckBox() {
  m_nLabelJustification = 17;
  ApplyState();
}

kivCheckBox::~kivCheckBox() = default;

void kivCheckBox::Toggle() {
  if (m_bChecked)
    Uncheck();
  else
    Check();
}

// The early return keeps a repeated call from reporting a change that did not happen. The flag is
// set before the report, so a plane that asks IsChecked gets the new value.
void kivCheckBox::Check() {
  if (m_bChecked) return;
  m_bChecked = true;
  ApplyState();
  NotifyChanged();
}

void kivCheckBox::Uncheck() {
  if (!m_bChecked) return;
  m_bChecked = false;
  ApplyState();
  NotifyChanged();
}

void kivCheckBox::NotifyChanged() {
  if (m_poPlane) m_poPlane->CheckBoxChanged(GetID());
}

// Overwrites the button's cels from the set that fits the checked state, so cels given through
// SetCels last only until the next call; use SetCheckCels for lasting ones.
void kivCheckBox::ApplyState() {
  const int* cels = m_bChecked ? m_aCheckedCels : m_aUncheckedCels;
  for (int i = 0; i < 4; ++i) m_aCels[i] = cels[i];
  kivButton::ApplyState();
}

void kivCheckBox::SetCheckCels(int uncheckedNormal, int uncheckedPressed, int uncheckedDisabled,
                               int uncheckedHighlighted, int checkedNormal, int checkedPressed, int checkedDisabled,
                               int checkedHighlighted) {
  m_aUncheckedCels[0] = uncheckedNormal;
  m_aUncheckedCels[1] = uncheckedPressed;
  m_aUncheckedCels[2] = uncheckedDisabled;
  m_aUncheckedCels[3] = uncheckedHighlighted;
  m_aCheckedCels[0] = checkedNormal;
  m_aCheckedCels[1] = checkedPressed;
  m_aCheckedCels[2] = checkedDisabled;
  m_aCheckedCels[3] = checkedHighlighted;
  ApplyState();
}

void kivCheckBox::ResetCheckCels() { SetCheckCels(0, 1, 2, 3, 4, 5, 6, 7); }

// Only stores the offset; the label moves at the next LayoutLabel.
void kivCheckBox::SetLabelOffset(int dx, int dy) {
  m_nLabelOffsetX = dx;
  m_nLabelOffsetY = dy;
}

int kivCheckBox::GetTotalWidth() { return GetWidth() + (m_poLabel ? m_poLabel->GetWidth() : 0); }

// Needs an existing label. A text 60 wide with a line height of 16 gives a label of 65 by 18.
void kivCheckBox::SizeLabelToText() {
  m_poLabel->SetWidth(m_poLabel->GetTextWidth() + 5);
  m_poLabel->SetHeight(m_poLabel->GetLineHeight() + 2);
}

// The base gets a margin of 0, 0 because dx and dy serve here as the offset from the box that
// LayoutLabel uses.
void kivCheckBox::SetLabel(const char* text, int font, int pressedFont, int disabledFont, int highlightFont, int dx,
                           int dy) {
  kivButton::SetLabel(text, font, pressedFont, disabledFont, highlightFont, 0, 0);
  SizeLabelToText();
  SetLabelOffset(dx, dy);
  MoveTo(GetX(), GetY());
}

void kivCheckBox::SetLabelText(const char* text) {
  kivButton::SetLabelText(text);
  if (m_poLabel) SizeLabelToText();
}

void kivCheckBox::LayoutLabel() {
  if (!m_poLabel) return;
  const IntRect& box = GetRect();
  // With the box's top at 100, a height of 20, no offset and a label 18 high, the label's top is
  // 100 + 10 - 9 = 101.
  m_poLabel->MoveTo(box.left + m_nLabelOffsetX,
                    box.top + GetHeight() / 2 + m_nLabelOffsetY - m_poLabel->GetHeight() / 2);
}

bool kivCheckBox::ContainsEvent(kivEvent& event) {
  if (m_poLabel && m_poLabel->ContainsEvent(event)) return true;
  return kivView::ContainsEvent(event);
}

void kivCheckBox::SetView(int view) { kivView::SetView(view); }

// The highlighted state is set before the toggle, so the redraw in Check or Uncheck already uses
// it. Click follows even when Toggle changes nothing, as on a radio button that is already
// checked.
void kivCheckBox::ReleaseOn(kivEvent& event, bool right) {
  if (m_poPlane) m_poPlane->SetCapture(nullptr);
  if (ContainsEvent(event)) {
    SetState(BUTTON_HIGHLIGHTED);
    Toggle();
    if (right)
      RightClick();
    else
      Click();
  } else {
    SetState(BUTTON_NORMAL);
  }
  // The report may have deleted the box; the event lives on the caller's
  // stack and is still safe to claim.
  event.m_bClaimed = true;
}

void kivCheckBox::LeftMouseUp(kivEvent& event) {
  // The pressed flag clears before the reports, which may delete the box.
  MouseUp(event);
  ReleaseOn(event, false);
}

void kivCheckBox::RightMouseUp(kivEvent& event) {
  MouseUp(event);
  ReleaseOn(event, true);
}

// ---------------------------------------------------------------------------
kivRadioButton::kivRadioButton() = default;

kivRadioButton::~kivRadioButton() = default;

// SetStayHidden only sets the flag, so it takes effect here, also when the whole group is shown.
void kivRadioButton::Show() {
  if (m_bStayHidden)
    Hide();
  else
    kivCheckBox::Show();
}

// The early return matters: the group would uncheck this button and check it again, reporting both
// changes. CheckId takes the first member with the id, so ids must be unique within a group.
void kivRadioButton::Toggle() {
  if (m_bChecked) return;
  if (m_poGroup)
    m_poGroup->CheckId(GetID());
  else
    Check();
}

// UncheckAll includes this button, so a direct call on a checked member reports it off and then
// on. While the others report their unchecking, this one is not checked yet.
void kivRadioButton::Check() {
  if (!g_bGroupUncheckGuard && m_poGroup) {
    g_bGroupUncheckGuard = true;
    m_poGroup->UncheckAll();
    g_bGroupUncheckGuard = false;
  }
  kivCheckBox::Check();
}

// ---------------------------------------------------------------------------
kivRadioButtonGroup::kivRadioButtonGroup() = default;

kivRadioButtonGroup::~kivRadioButtonGroup() { DeleteAll(); }

void kivRadioButtonGroup::Show() {
  kivFeature::Show();
  for (int i = 0; i < m_oButtons.Size(); ++i) m_oButtons.AtAs<kivRadioButton>(i)->Show();
}

void kivRadioButtonGroup::Hide() {
  for (int i = 0; i < m_oButtons.Size(); ++i) m_oButtons.AtAs<kivRadioButton>(i)->Hide();
  kivFeature::Hide();
}

// Ignores null and a button already in the list. The button takes the plane the group has at this
// moment, so the group's own plane should be set first.
void kivRadioButtonGroup::AddButton(kivRadioButton* button) {
  if (!button || m_oButtons.Contains(button)) return;
  m_oButtons.AddToEnd(button);
  button->SetGroup(this);
  button->SetPlane(m_poPlane);
}

kivRadioButton* kivRadioButtonGroup::GetButton(int index) const { return m_oButtons.AtAs<kivRadioButton>(index); }

kivRadioButton* kivRadioButtonGroup::FindButton(int id) const {
  for (int i = 0; i < m_oButtons.Size(); ++i) {
    kivRadioButton* button = m_oButtons.AtAs<kivRadioButton>(i);
    if (button->GetID() == id) return button;
  }
  return nullptr;
}

int kivRadioButtonGroup::GetCheckedIndex() const {
  for (int i = 0; i < m_oButtons.Size(); ++i)
    if (m_oButtons.AtAs<kivRadioButton>(i)->IsChecked()) return i;
  return -1;
}

kivRadioButton* kivRadioButtonGroup::GetCheckedButton() const { return GetButton(GetCheckedIndex()); }

int kivRadioButtonGroup::GetCheckedId() const {
  kivRadioButton* button = GetCheckedButton();
  return button ? button->GetID() : -1;
}

// Null and disabled members are turned away before UncheckAll, so the current choice survives. The
// button's own Check runs UncheckAll again, but members already unchecked report nothing.
void kivRadioButtonGroup::CheckMember(kivRadioButton* button) {
  if (!button || !button->IsEnabled()) return;
  UncheckAll();
  button->Check();
}

void kivRadioButtonGroup::CheckIndex(int index) {
  if (index < 0 || index >= Size()) {
    Assert("index > -1 && index < Size()", __FILE__, __LINE__);
    return;
  }
  CheckMember(GetButton(index));
}

void kivRadioButtonGroup::CheckId(int id) { CheckMember(FindButton(id)); }

// Leaves the group with no choice; only members that were checked report a change.
void kivRadioButtonGroup::UncheckAll() {
  for (int i = 0; i < m_oButtons.Size(); ++i) m_oButtons.AtAs<kivRadioButton>(i)->Uncheck();
}

void kivRadioButtonGroup::EnableAll() {
  for (int i = 0; i < m_oButtons.Size(); ++i) m_oButtons.AtAs<kivRadioButton>(i)->Enable();
}

void kivRadioButtonGroup::DisableAll() {
  for (int i = 0; i < m_oButtons.Size(); ++i) m_oButtons.AtAs<kivRadioButton>(i)->Disable();
}

void kivRadioButtonGroup::EnableId(int id) {
  if (kivRadioButton* button = FindButton(id)) button->Enable();
}

void kivRadioButtonGroup::DisableId(int id) {
  if (kivRadioButton* button = FindButton(id)) button->Disable();
}

// The caller takes over the buttons: the destructor then finds an empty list and deletes none of
// them.
void kivRadioButtonGroup::RemoveAll() { m_oButtons.Release(); }

// Takes the first member until the list is empty. This relies on AddButton refusing null, since
// DeleteButton returns without shrinking the list for a null entry.
void kivRadioButtonGroup::DeleteAll() {
  while (m_oButtons.Size() > 0) DeleteButton(0);
}

// The button leaves the list before it is deleted, so the list never holds a pointer to a deleted
// member.
void kivRadioButtonGroup::DeleteButton(int index) {
  kivRadioButton* button = GetButton(index);
  if (!button) return;
  m_oButtons.Delete(button);
  delete button;
}
