/*
 * Ties a button to a room menu with the same menu id and remembers which command was chosen. The
 * constructor asks the current room for the menu and a click opens or closes it. SelectItem stores
 * a choice, updates the label, hides the menu and reports to the plane. The rollover variant adds
 * sounds and opens its menu centred on the button. The planes' functions for adding and finding
 * these buttons close the file.
 */
#include "kivlib/kivdroplist.h"

#include "kivlib/kivroom.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"

namespace {

constexpr int LABEL_LEFT_MARGIN = 8;
constexpr int LABEL_JUSTIFICATION = JUSTIFY_LEFT | JUSTIFY_VCENTER;

}  // namespace

kivDropListButton::kivDropListButton(int menuId, int anchor, bool showChoice, int menuStyle)
    : kivMenuButton(menuId, anchor), m_bShowChoice(showChoice), m_nMenuStyle(menuStyle) {
  if (!g_poCurRoom) return;
  kivMenu* menu = g_poCurRoom->CreateMenu(menuId, menuStyle, true);
  // A menu that already has an owner keeps it, so a second button with the same menu id does not
  // take it over.
  if (menu && !menu->GetOwner()) menu->SetOwner(this);
}

kivDropListButton::~kivDropListButton() {
  if (!g_poCurRoom) return;
  // No menu may keep reporting to a button that is gone.
  for (int i = 0; i < g_poCurRoom->menus.Size(); ++i) {
    auto* menu = g_poCurRoom->menus.AtAs<kivMenu>(i);
    if (menu->GetOwner() == this) menu->SetOwner(nullptr);
  }
  // Deletes by id, whoever owned the menu, and so comes after the loop that reads the menus'
  // owners.
  g_poCurRoom->DeleteMenu(m_nMenuId);
}

void kivDropListButton::SetLabel(const char* text, int font, int pressedFont, int disabledFont, int highlightFont,
                                 int dx, int dy) {
  kivMenuButton::SetLabel(text, font, pressedFont, disabledFont, highlightFont, dx, dy);
  // The list's own margin and justification are applied after the base call has made the label.
  SetLabelMargin(LABEL_LEFT_MARGIN, 0);
  SetLabelJustification(LABEL_JUSTIFICATION);
}

void kivDropListButton::SelectItem(int commandId, bool notify) {
  kivRoom* room = g_poCurRoom;
  // Choosing the shown item again only closes the menu, without a report. A list that does not
  // show its choice goes on, so the same command can be reported each time.
  if (m_bShowChoice && commandId == m_nSelectedItem) {
    if (room) room->HideMenu(m_nMenuId);
    return;
  }
  m_nSelectedItem = commandId;
  if (m_bShowChoice && room) {
    // An id without a menu item still becomes the selection, but the label keeps its old text.
    if (kivMenuItem* item = room->FindMenuItem(commandId, 0)) SetLabelText(item->GetLabelText());
  }
  if (room) room->HideMenu(m_nMenuId);
  // The report comes last, when the selection, the label and the menu are already up to date.
  if (notify) NotifySelection(m_nSelectedItem);
}

void kivDropListButton::NotifySelection(int commandId) {
  if (m_poPlane) m_poPlane->DropListChanged(commandId, GetID());
}

// Without a room, a menu or an item at the index, the selection stays as it is.
void kivDropListButton::SelectIndex(int index, bool notify) {
  kivMenu* menu = g_poCurRoom ? g_poCurRoom->GetMenu(m_nMenuId) : nullptr;
  kivMenuItem* item = menu ? menu->GetItemAt(index) : nullptr;
  if (item) SelectItem(item->GetCommandId(), notify);
}

// Gives -1 when nothing is selected and also when the menu no longer holds the selected command.
int kivDropListButton::GetSelectedIndex() {
  kivMenu* menu = g_poCurRoom ? g_poCurRoom->GetMenu(m_nMenuId) : nullptr;
  if (!menu || m_nSelectedItem == -1) return -1;
  kivMenuItem* item = menu->GetItem(m_nSelectedItem);
  return item ? menu->GetItemIndex(item) : -1;
}

// Adds the plane's position, since the button's own is relative to its plane and the menu is
// placed on the screen.
int kivDropListButton::ScreenX() { return (m_poPlane ? m_poPlane->GetX() : 0) + GetX(); }
int kivDropListButton::ScreenY() { return (m_poPlane ? m_poPlane->GetY() : 0) + GetY(); }

// Returns true when the caller should open the menu, which also guarantees a current room; both
// Click methods rely on that. The room is read after the report, so a room change made by the
// plane is seen. A click while the menu is open closes it.
bool kivDropListButton::ReportClickAndCloseMenu() {
  if (m_poPlane) m_poPlane->ButtonClicked(GetID());
  kivRoom* room = g_poCurRoom;
  if (room && room->IsMenuShown(m_nMenuId)) {
    room->HideMenu(m_nMenuId);
    return false;
  }
  return room != nullptr;
}

void kivDropListButton::Click() {
  if (!ReportClickAndCloseMenu()) return;
  SetState(BUTTON_NORMAL);
  if (m_nPlacement == DROPLIST_BELOW) {
    // Uses the bottom of the cel's content, not of the image. With the plane at y 50, the button
    // at 30 and a content bottom of 20, the menu opens at y 100.
    g_poCurRoom->ShowMenu(m_nMenuId, ScreenX(), ScreenY() + LabelRect().bottom, m_nAnchor, nullptr, m_nMenuStyle);
  } else {
    g_poCurRoom->ShowMenu(m_nMenuId, ScreenX(), ScreenY(), MENU_ANCHOR_CENTRE, nullptr, m_nMenuStyle);
  }
}

// ---------------------------------------------------------------------------
kivRolloverDropListButton::kivRolloverDropListButton(int menuId, int anchor, bool showChoice, int menuStyle)
    : kivDropListButton(menuId, anchor, showChoice, menuStyle) {}

kivRolloverDropListButton::~kivRolloverDropListButton() = default;

void kivRolloverDropListButton::SetSounds(int pressSound, int hoverSound, int altHoverSound) {
  m_nDropPressSound = pressSound;
  m_nDropHoverSound = hoverSound;
  m_nDropAltHoverSound = altHoverSound;
}

void kivRolloverDropListButton::SetState(int state) {
  // Must come before the base call, while m_nState still holds the old state the sound depends on.
  PlayStateSound(m_nState, state, m_nDropPressSound, m_nDropHoverSound, m_nDropAltHoverSound);
  kivDropListButton::SetState(state);
}

// Ignores the placement and the anchor that the base Click uses. A button 40 wide at screen x 100
// opens its menu centred on x 120.
void kivRolloverDropListButton::Click() {
  if (!ReportClickAndCloseMenu()) return;
  SetState(BUTTON_NORMAL);
  g_poCurRoom->ShowMenuShadow(m_nMenuId);
  g_poCurRoom->ShowMenu(m_nMenuId, ScreenX() + GetWidth() / 2, ScreenY() + GetHeight() / 2, MENU_ANCHOR_CENTRE, nullptr,
                        m_nMenuStyle);
}

// ---------------------------------------------------------------------------
// The planes' drop lists.

kivDropListButton* kivPlane::AddDropListButton(kivDropListButton* button, int id, int view, int x, int y, int priority,
                                               int menuId, bool showChoice, const char* label, int font,
                                               int pressedFont, int disabledFont, int highlightFont) {
  // The menu id and showChoice matter only here; a button passed in keeps its own.
  if (!button) button = new kivDropListButton(menuId, MENU_ANCHOR_TOP_LEFT, showChoice, MENU_STYLE_DROPLIST);
  m_oDropListButtons.AddToEnd(button);
  button->SetPlane(this);
  button->SetViewAndInit(view, x, y, priority, id);
  // A font of -1 means no label, and the text is then ignored.
  if (font != -1) button->SetLabel(label, font, pressedFont, disabledFont, highlightFont, 0, 0);
  button->Show();
  return button;
}

// Returns null when no feature in the drop lists has the id.
kivDropListButton* kivPlane::GetDropListButton(int id) {
  return dynamic_cast<kivDropListButton*>(FindFeature(id, m_oDropListButtons));
}
