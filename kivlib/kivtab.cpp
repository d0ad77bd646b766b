/*
 * Couples the selection of a tab with the features that make up its page. Check shows or thaws the
 * page, has the group bring the tab's row to the front, and then raises the tab above its group;
 * Uncheck hides or freezes the page. The page is a list of pointers to features that belong to the
 * plane. The group is reached through m_poTabGroup, which AddTab sets; a tab without a group skips
 * the row swap.
 */
#include "kivlib/kivtab.h"

#include <algorithm>

#include "kivlib/kivdialogbox.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivtext.h"

namespace {

// The priority of the selected tab: over every row.
constexpr int SELECTED_TAB_PRIORITY = 100;

// A missing page counts as an empty one, since the list is not made until the first feature is
// added.
template <class F>
void ForEachPageFeature(kivList* page, F action) {
  if (!page) return;
  for (int i = 0; i < page->Size(); ++i) action(page->AtAs<kivFeature>(i));
}

}  // namespace

kivTab::kivTab() { m_nLabelJustification = JUSTIFY_CENTER | JUSTIFY_VCENTER; }

kivTab::~kivTab() {
  delete m_poPage;
  m_poPage = nullptr;
}

void kivTab::AddPageFeature(kivFeature* feature) {
  if (!feature) return;
  if (!m_poPage) m_poPage = new kivList;
  if (m_poPage->Contains(feature)) return;
  m_poPage->AddToEnd(feature);
  // A feature already on the plane keeps its place among its equals.
  if (feature->GetPlane() != m_poPlane) feature->SetPlane(m_poPlane);
}

// Takes the feature off the list but does not destroy it; ReleasePageFeatures relies on that when
// it deletes the feature afterwards.
void kivTab::RemovePageFeature(kivFeature* feature) {
  if (m_poPage) m_poPage->Delete(feature);
}

void kivTab::ReleasePageFeatures() {
  if (!m_poPage) return;
  while (!m_poPage->IsEmpty()) {
    // The first entry is taken each time because the list shrinks, and it leaves the list before
    // it is deleted, so the page holds no pointer to a dead feature.
    kivFeature* feature = m_poPage->AtAs<kivFeature>(0);
    m_poPage->Delete(feature);
    DeleteSetupFeature(feature, m_poPlane);
  }
}

void kivTab::SetTabLabel(const char* text, int font, int pressedFont, int disabledFont, int highlightFont) {
  SetLabel(text, font, pressedFont, disabledFont, highlightFont, 0, 0);
}

void kivTab::LeftMouseDown(kivEvent& event) {
  kivButton::LeftMouseDown(event);
  // A button that ignored the press (a double click it does not accept) has
  // nothing to release.
  if (!m_bLeftDown) return;
  // The press is turned into a release and handed straight to the check box, so the tab is
  // selected at once. The event keeps the changed type after the return.
  event.m_nType = EVT_MOUSE_UP;
  kivCheckBox::LeftMouseUp(event);
}

void kivTab::Init() {
  kivProp::Init();
  if (m_poLabel) {
    m_poLabel->SetWidth(GetTotalWidth());
    m_poLabel->SetHeight(GetHeight());
  }
  SetCheckCels(1, 1, 1, 1, 0, 0, 0, 0);
}

void kivTab::SetView(int view) { kivButton::SetView(view); }

void kivTab::MoveTo(int x, int y) { kivButton::MoveTo(x, y); }

void kivTab::ApplyState() {
  // The base runs first because it chooses a font by state; the normal font is then put back over
  // its choice.
  kivCheckBox::ApplyState();
  if (m_bChecked && m_poLabel && (m_nState == BUTTON_HIGHLIGHTED || m_nState == BUTTON_PRESSED))
    m_poLabel->SetFont(m_aLabelFonts[0], -1, KIV_DEFAULT_TEXT_COLOR);
}

void kivTab::Check() {
  kivRadioButton::Check();
  ForEachPageFeature(m_poPage, [](kivFeature* feature) { feature->Show(); });
  if (m_poTabGroup) m_poTabGroup->BringRowToFront(this);
  // Must follow BringRowToFront, which gives every tab of the group, this one included, its y as
  // priority.
  SetPriority(SELECTED_TAB_PRIORITY);
}

void kivTab::Uncheck() {
  kivCheckBox::Uncheck();
  ForEachPageFeature(m_poPage, [](kivFeature* feature) { feature->Hide(); });
}

// ---------------------------------------------------------------------------
kivPane::kivPane() = default;
kivPane::~kivPane() = default;

void kivPane::MoveTo(int x, int y) {
  // Taken before the tab moves, since GetX and GetY then give the new place.
  const int dx = x - GetX();
  const int dy = y - GetY();
  kivTab::MoveTo(x, y);
  if (!m_bPageFollows || (dx == 0 && dy == 0)) return;
  ForEachPageFeature(m_poPage,
                     [dx, dy](kivFeature* feature) { feature->MoveTo(feature->GetX() + dx, feature->GetY() + dy); });
}

void kivPane::Check() {
  // Goes past kivTab::Check, which would show the page even when it is to be thawed instead.
  kivRadioButton::Check();
  const bool freeze = m_bFreezePage;
  ForEachPageFeature(m_poPage, [freeze](kivFeature* feature) {
    if (freeze)
      feature->SetFrozen(false);
    else
      feature->Show();
  });
  if (m_poTabGroup) m_poTabGroup->BringRowToFront(this);
  SetPriority(SELECTED_TAB_PRIORITY);
}

void kivPane::Uncheck() {
  kivCheckBox::Uncheck();
  const bool freeze = m_bFreezePage;
  ForEachPageFeature(m_poPage, [freeze](kivFeature* feature) {
    if (freeze)
      feature->SetFrozen(true);
    else
      feature->Hide();
  });
}

// ---------------------------------------------------------------------------
kivTabGroup::kivTabGroup() = default;
kivTabGroup::~kivTabGroup() = default;

void kivTabGroup::AddTab(kivTab* tab) {
  AddButton(tab);
  if (tab) tab->SetGroup(this);
}

// Null when the button found is not a tab.
kivTab* kivTabGroup::GetTab(int index) const { return dynamic_cast<kivTab*>(GetButton(index)); }

kivTab* kivTabGroup::FindTab(int id) const { return dynamic_cast<kivTab*>(FindButton(id)); }

void kivTabGroup::BringRowToFront(kivTab* tab) {
  int frontY = 0;
  for (int i = 0; i < Size(); ++i) frontY = std::max(frontY, GetButton(i)->GetY());
  // Both y values are fixed before anything moves, and the else keeps a member from being moved
  // twice. With rows at 10, 30 and 50, selecting a tab at 10 sends its row to 50 and the row at 50
  // to 10, while 30 stays.
  const int rowY = tab->GetY();
  if (rowY != frontY) {
    for (int i = 0; i < Size(); ++i) {
      kivRadioButton* member = GetButton(i);
      if (member->GetY() == rowY)
        member->MoveTo(member->GetX(), frontY);
      else if (member->GetY() == frontY)
        member->MoveTo(member->GetX(), rowY);
    }
  }
  for (int i = 0; i < Size(); ++i) GetButton(i)->SetPriority(GetButton(i)->GetY());
}

// ---------------------------------------------------------------------------
kivPaneGroup::kivPaneGroup() = default;
kivPaneGroup::~kivPaneGroup() = default;
