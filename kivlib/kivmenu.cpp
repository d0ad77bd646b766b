/*
 * Builds, places, shows and closes the pop-up menus of the current room, and runs the button bar
 * that opens them. CreateMenu makes a menu, Build turns the room's item records into buttons
 * between a top and a bottom piece and creates their sub-menus on the way, and ShowMenu places and
 * opens the result. Input goes to the open menu's HandleEvent, which shares it with the parent
 * menu and the bar; a clicked command item hides the menus and then hands its command to the room.
 * Menus refer to each other by menu id, looked up in the menus list of g_poCurRoom, so a menu has
 * to be in that list before it can be shown, hidden or found.
 */
#include "kivlib/kivmenu.h"

#include <algorithm>
#include <cstdlib>

#include "kivlib/kivdroplist.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivrect.h"
#include "kivlib/kivroom.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/resourcemanager.h"
#include "kivlib/platform/sprite.h"

namespace {

// The plane strip above a menu's top edge piece.
constexpr int MENU_TOP_STRIP = 20;
constexpr char ESCAPE_KEY = 27;
// Shared by the edge pieces and the items of a menu; the arrow and check mark go one above it.
constexpr int MENU_PRIORITY = 200;
constexpr int TOP_PIECE_ID = 0;
constexpr int BOTTOM_PIECE_ID = 1;
constexpr int STRETCH_RECT_ID = 2;
// The cels of a menu background image.
constexpr int CEL_TOP_PIECE = 4;
constexpr int CEL_BOTTOM_PIECE = 5;
constexpr int CEL_SEPARATOR = 6;
// The room margin left of an item's label and right of its arrow and
// shortcut.
constexpr int ITEM_MARGIN = 10;
// Our menu pictures draw their 4-pixel frame inside the item, so a shortcut
// text keeps 10 pixels from the frame rather than from the item's edge.
constexpr int SHORTCUT_MARGIN = ITEM_MARGIN + 4;
// Labels: left and vertically centred; shortcuts: right and vertically
// centred.
constexpr int LABEL_JUSTIFICATION = JUSTIFY_LEFT | JUSTIFY_VCENTER;
constexpr int SHORTCUT_JUSTIFICATION = JUSTIFY_RIGHT | JUSTIFY_VCENTER;
// The shade laid over the screen behind a navigation menu.
constexpr int SHADOW_VIEW = 3200502;
constexpr int SHADOW_CEL = 7;
constexpr int SHADOW_ALPHA = 159;
// Higher than the priorities of the bar's buttons and end views, so the shade covers the bar too.
constexpr int SHADOW_PRIORITY = 10099;
constexpr int SHADOW_ID = 4;
// The menu bar: its buttons, its two end views and how far each menu made
// while the bar is being finished pushes the end views.
constexpr int BAR_BUTTON_PRIORITY = 10002;
constexpr int BAR_LEFT_VIEW_PRIORITY = 10000;
constexpr int BAR_RIGHT_VIEW_PRIORITY = 10001;
constexpr int BAR_END_VIEW_STEP = 54;
// Deeper than any menu data goes: a sub-menu that names a menu above it
// would otherwise be built for ever.
constexpr int MAX_MENU_NESTING = 8;

kivPlane* MainPlane() { return KIVshell ? KIVshell->pMainPlane : nullptr; }
int MainWidth() { return MainPlane() ? MainPlane()->GetWidth() : 0; }
int MainHeight() { return MainPlane() ? MainPlane()->GetHeight() : 0; }

// The width of cel 0 of a picture, 0 when it cannot be had.
int ImageWidth(int view) {
  if (view <= 0 || !gApp || !gApp->m_poResourceManager) return 0;
  ResourceManager* manager = gApp->m_poResourceManager;
  auto* sprite = dynamic_cast<TSprite*>(manager->GetResource(RT_TEX, view));
  if (!sprite) return 0;
  const int width = sprite->GetLoopCount() > 0 && sprite->GetCelCount(0) > 0 ? sprite->GetWidth(0, 0) : 0;
  // The width is copied out before the release, because the sprite must not be used after it.
  manager->ReleaseResource(sprite);
  return width;
}

// Shows or hides a room's bar buttons and the bar's two end views.
void ShowBarOf(kivRoom& room, bool shown) {
  for (int i = 0; i < room.m_oMenuBarButtons.Size(); ++i) room.m_oMenuBarButtons.AtAs<kivFeature>(i)->SetShown(shown);
  int leftView = 0;
  int rightView = 0;
  room.GetMenuBarViews(leftView, rightView);
  kivPlane* main = MainPlane();
  // The end views are found by view number because InitMenuBar adds them with that number as their
  // id. A view number of 0 means the bar has no such end.
  for (int view : {leftView, rightView})
    if (kivView* end = view != 0 && main ? main->GetView(view) : nullptr) end->SetShown(shown);
}

// Gives an empty string, never null, when the shell, the label or its text is missing, so callers
// can pass the result straight on.
const char* LabelText(const MenuItemRecord& record) {
  if (!KIVshell || !record.label) return "";
  const char* text = KIVshell->LookupString(record.label);
  return text ? text : "";
}

}  // namespace

// Fills everything after the first MENU_END with MENU_END, so no leftover ids stay behind the
// terminator: 5, 7, MENU_END, 9 becomes 5, 7, MENU_END, MENU_END. A full definition has no
// terminator at all, which is why readers also stop at MENU_MAX_ITEMS.
void CopyMenuDefinition(const MenuDefinition& from, MenuDefinition& to) {
  to.menuId = from.menuId;
  bool ended = false;
  for (int i = 0; i < MENU_MAX_ITEMS; ++i) {
    if (!ended && from.items[i] == MENU_END) ended = true;
    to.items[i] = ended ? MENU_END : from.items[i];
  }
}

// ---------------------------------------------------------------------------
// Items.

kivMenuItem::kivMenuItem(int commandId, kivMenu* menu)
    : kivRolloverButton(KIVshell ? KIVshell->GetPressSound() : 0, 0, 0), m_nCommandId(commandId), m_poMenu(menu) {}

// The item owns its arrow, check mark and shortcut text; any of them may be null.
kivMenuItem::~kivMenuItem() {
  delete m_poArrow;
  delete m_poCheckMark;
  delete m_poShortcutText;
}

// The button id has to follow the command id, since kivMenu::GetItem looks an item up by passing a
// command id to GetButton.
void kivMenuItem::SetCommandId(int commandId) {
  m_nCommandId = commandId;
  SetID(commandId);
}

// Can be called again on the same item, as UpdateItem does: the old arrow goes first, and -1
// leaves the item without one. Cels of the arrow and the check mark are 0 for normal, 1 for
// highlighted and 2 for disabled.
void kivMenuItem::SetSubMenu(int subMenu) {
  m_nSubMenu = subMenu;
  delete m_poArrow;
  m_poArrow = nullptr;
  if (subMenu == -1 || !KIVshell) return;
  // One above the item, so the item's picture does not cover it.
  m_poArrow = new kivView;
  m_poArrow->SetPlane(m_poMenu);
  m_poArrow->SetViewAndInit(KIVshell->GetSubmenuArrowView(), GetX(), GetY(), GetPriority() + 1, -1);
  m_poArrow->SetCel(m_bEnabled ? 0 : 2);
  if (IsShown()) Show();
}

// Makes the mark on the first call and merely refreshes its cel and visibility on later ones.
// Disabled wins over highlighted when the cel is chosen.
void kivMenuItem::Check() {
  if (!m_poCheckMark && KIVshell) {
    m_poCheckMark = new kivView;
    m_poCheckMark->SetPlane(m_poMenu);
    m_poCheckMark->SetViewAndInit(KIVshell->GetCheckMarkView(), GetX() + 1, GetY() + 5, GetPriority() + 1, -1);
  }
  if (!m_poCheckMark) return;
  m_poCheckMark->SetCel(!m_bEnabled ? 2 : m_nState == BUTTON_HIGHLIGHTED ? 1 : 0);
  if (IsShown()) m_poCheckMark->Show();
}

void kivMenuItem::Uncheck() {
  delete m_poCheckMark;
  m_poCheckMark = nullptr;
}

// The first call creates the text over the label's rectangle, or the item's own when there is no
// label, one priority above it and justified to the right so that both share the line. Later calls
// just change the words.
void kivMenuItem::SetShortcutText(const char* text) {
  if (!m_poShortcutText) {
    kivText* label = GetLabel();
    m_poShortcutText = new kivText;
    m_poShortcutText->SetPlane(m_poMenu);
    m_poShortcutText->Init(text, KIVshell ? KIVshell->GetMenuFont() : DEFAULT_FONT, label ? label->GetWidth() : GetWidth(),
                           label ? label->GetHeight() : GetHeight(), label ? label->GetX() : GetX(),
                           label ? label->GetY() : GetY(), (label ? label->GetPriority() : GetPriority()) + 1,
                           SHORTCUT_JUSTIFICATION, -1);
    if (IsShown()) Show();
    return;
  }
  m_poShortcutText->SetText(text);
}

// Tests the items and the two edge pieces instead of the plane's rectangle, because the plane also
// includes the empty strip above the top piece. In a menu without items any point counts as
// outside.
bool kivMenuItem::IsPointerOutsideMenu(kivEvent& event) {
  for (int i = 0; i < m_poMenu->GetItemCount(); ++i)
    if (m_poMenu->GetItemAt(i)->ContainsEvent(event)) return false;
  if (m_poMenu->GetItemCount() > 0) {
    for (int id : {TOP_PIECE_ID, BOTTOM_PIECE_ID}) {
      kivView* piece = m_poMenu->GetView(id);
      if (piece && piece->ContainsEvent(event)) return false;
    }
  }
  return true;
}

// Drives hover: the base class updates the button first, then the item decides whether to keep its
// highlight, close the sub-menus of its neighbours or start the wait for its own.
void kivMenuItem::MouseMove(kivEvent& event) {
  kivRolloverButton::MouseMove(event);
  if (IsSeparator()) return;
  kivRoom* room = g_poCurRoom;
  const bool subMenuOpen = m_nSubMenu != -1 && room && room->IsMenuShown(m_nSubMenu);
  if (!ContainsEvent(event)) {
    // The item that opened the menu the pointer went on to stays lit.
    if (subMenuOpen && IsPointerOutsideMenu(event)) SetState(BUTTON_HIGHLIGHTED);
    // Leaving the item cancels a wait in progress, so passing over it quickly opens nothing.
    StopDelay();
    return;
  }
  // The pointer is in this menu now, so in the parent menu just the item that led here may stay
  // lit.
  m_poMenu->ResetParentHighlights();
  // An item without a sub-menu closes those its neighbours opened. One with a sub-menu starts a
  // single wait; without the IsWaitingToOpen test each small move over the item would start it
  // again.
  if (m_nSubMenu == -1) {
    m_poMenu->CloseSubMenus();
  } else if (m_bEnabled && !subMenuOpen && !IsWaitingToOpen()) {
    // The wait starts now: the sub-menu opens exactly half a second later.
    auto* delay = new kivMenuDelayScript(this);
    SetScript(delay);
    delay->ChangeState(0);
  }
}

// Closing the sub-menu here makes a close run down the whole chain: the sub-menu's Close hides its
// own items, which close theirs. A disabled item keeps its state instead of being set back to
// normal.
void kivMenuItem::Hide() {
  kivRolloverButton::Hide();
  CloseSubMenu();
  if (m_bEnabled) SetState(BUTTON_NORMAL);
  if (m_poArrow) m_poArrow->Hide();
  if (m_poCheckMark) m_poCheckMark->Hide();
  if (m_poShortcutText) m_poShortcutText->Hide();
}

// Asks the room about the enabled flag at each showing, so a room can grey out items according to
// its current situation. The marks are placed again from the item's present position, since
// PlaceAt may have moved the item after they were made.
void kivMenuItem::Show() {
  if (kivRoom* room = g_poCurRoom) {
    const bool enabled = room->GetMenuItemEnabled(m_nCommandId, m_bEnabled);
    if (enabled != m_bEnabled) SetEnabled(enabled);
  }
  kivRolloverButton::Show();
  if (IsSeparator()) {
    // A separator makes no sound when the pointer passes or presses it.
    SetSounds(0, 0, 0);
    return;
  }
  if (m_poCheckMark) {
    m_poCheckMark->MoveTo(GetX() + 1, GetY() + 5);
    m_poCheckMark->Show();
  }
  if (m_poArrow) {
    // Leaves ITEM_MARGIN free at the right: in an item 200 wide at x 0, an arrow 12 wide goes to
    // 200 - 12 - 10 = 178.
    m_poArrow->MoveTo(GetX() + GetWidth() - m_poArrow->GetWidth() - ITEM_MARGIN, GetY() - 1);
    m_poArrow->Show();
  }
  if (m_poShortcutText) {
    m_poShortcutText->MoveTo(GetX() + GetWidth() - m_poShortcutText->GetWidth() - SHORTCUT_MARGIN, GetY() - 1);
    if (kivText* label = GetLabel()) m_poShortcutText->SetFont(label->GetFont(), -1, KIV_DEFAULT_TEXT_COLOR);
    m_poShortcutText->Show();
  }
}

// The menu decides what a click means: a drop list passes the choice to its owner, an item with a
// sub-menu opens it at once without the delay, and a remaining item sends its command to the room.
void kivMenuItem::Click() {
  if (IsSeparator()) return;
  if (m_poMenu->GetStyle() == MENU_STYLE_DROPLIST) {
    if (kivDropListButton* owner = m_poMenu->GetOwner()) owner->SelectItem(m_nCommandId, true);
    return;
  }
  if (m_nSubMenu != -1) {
    OpenSubMenu();
    return;
  }
  kivRoom* room = g_poCurRoom;
  if (!room) return;
  // Both values are read before the menus are hidden and the command runs. A command handler may
  // delete menus, this item with them, so no member may be used after MenuCommand.
  const int command = m_nCommandId;
  const int menuId = m_poMenu->GetMenuId();
  room->HideAllMenus();
  room->MenuCommand(command, menuId);
}

void kivMenuItem::Enable() {
  if (m_bEnabled) return;
  kivRolloverButton::Enable();
  if (m_poArrow) m_poArrow->SetCel(0);
  if (m_poCheckMark) m_poCheckMark->SetCel(0);
}

void kivMenuItem::Disable() {
  if (!m_bEnabled) return;
  kivRolloverButton::Disable();
  if (m_poArrow) m_poArrow->SetCel(2);
  if (m_poCheckMark) m_poCheckMark->SetCel(2);
}

// A separator shows one fixed cel whatever its state. For other items the base class goes first,
// so that the shortcut then copies whatever font the label has for the new state.
void kivMenuItem::ApplyState() {
  if (IsSeparator()) {
    SetCel(CEL_SEPARATOR);
    return;
  }
  kivRolloverButton::ApplyState();
  auto markCel = [this](int cel) {
    if (m_poArrow) m_poArrow->SetCel(cel);
    if (m_poCheckMark) m_poCheckMark->SetCel(cel);
  };
  auto shortcutFont = [this] {
    kivText* label = GetLabel();
    if (m_poShortcutText && label) m_poShortcutText->SetFont(label->GetFont(), -1, KIV_DEFAULT_TEXT_COLOR);
  };
  switch (m_nState) {
    case BUTTON_NORMAL:
      if (m_bEnabled) {
        markCel(0);
        shortcutFont();
      }
      // Going back to normal also cancels a waiting sub-menu; ResetParentHighlights and Hide reach
      // the same end by stopping the delay themselves.
      StopDelay();
      break;
    case BUTTON_DISABLED:
      shortcutFont();
      break;
    case BUTTON_HIGHLIGHTED:
      if (m_bEnabled) {
        markCel(1);
        shortcutFont();
      }
      break;
    default:
      break;
  }
}

// Closes the sub-menus of this menu's items before showing the new one, so two neighbours are not
// open together. The point passed on is the item's top right corner in main-plane coordinates: a
// menu at (100, 50) with an item at (0, 40) and 180 wide gives (280, 90), which PlaceAt then moves
// to (275, 85) to overlap the parent.
void kivMenuItem::OpenSubMenu() {
  kivRoom* room = g_poCurRoom;
  if (!room || m_nSubMenu == -1) return;
  room->RefreshMenuItems(m_poMenu->GetMenuId());
  room->ShowMenu(m_nSubMenu, m_poMenu->GetX() + GetX() + GetWidth(), m_poMenu->GetY() + GetY(), MENU_ANCHOR_TOP_LEFT,
                 m_poMenu, MENU_STYLE_BAR);
  SetState(BUTTON_HIGHLIGHTED);
  // Remembered so that the parent can tell which item to keep lit while the pointer is in the
  // sub-menu.
  m_poMenu->SetOpenSubMenuItem(m_nCommandId);
  StopDelay();
}

void kivMenuItem::CloseSubMenu() {
  if (m_nSubMenu != -1 && g_poCurRoom) g_poCurRoom->HideMenu(m_nSubMenu);
  StopDelay();
}

// The item's call may delete this script (the item stops its delay when its
// sub-menu opens): nothing follows it.
void kivMenuDelayScript::DoState() {
  // State 0 books state 1 for MENU_SUBMENU_DELAY_TICKS later, and state 1 opens the sub-menu.
  // Deleting the script before then cancels the opening.
  switch (GetState()) {
    case 0:
      CueIn(1, MENU_SUBMENU_DELAY_TICKS);
      break;
    case 1:
      m_poItem->OpenSubMenu();
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------
// Menus.

kivMenu::kivMenu(int style, bool modal, kivPlane* parentPlane)
    : kivPlane(modal, parentPlane ? parentPlane : MainPlane(), 640, 480), m_nStyle(style) {
  // An all-MENU_END definition lets Build make an empty menu when the room has no data for the id.
  m_oDefinition.menuId = MENU_END;
  for (int32_t& item : m_oDefinition.items) item = MENU_END;
  SetDragBarHeight(-1);
}

// Other menus keep a plain pointer to their parent, which PlaceAt, HandleEvent and Doit follow, so
// it is cleared in each child before this menu goes. The menu also owns its shade.
kivMenu::~kivMenu() {
  if (g_poCurRoom) {
    for (int i = 0; i < g_poCurRoom->menus.Size(); ++i) {
      auto* menu = g_poCurRoom->menus.AtAs<kivMenu>(i);
      if (menu->GetParentMenu() == this) menu->SetParentMenu(nullptr);
    }
  }
  delete m_poShadow;
  m_poShadow = nullptr;
}

bool kivMenu::ReleasesParentButtons() { return false; }

// Null for an index out of range; GetMenuWidth relies on this for an empty menu.
kivMenuItem* kivMenu::GetItemAt(int index) const {
  return index >= 0 && index < m_oButtons.Size() ? m_oButtons.AtAs<kivMenuItem>(index) : nullptr;
}

int kivMenu::GetItemIndex(const kivMenuItem* item) const { return m_oButtons.IndexOf(item); }

kivMenuItem* kivMenu::GetItem(int commandId) { return dynamic_cast<kivMenuItem*>(GetButton(commandId)); }

// Items the room has no record for are skipped. The view picked at the start is provisional, as
// there are no items to measure yet; Layout chooses again once they are in. Sub-menus are created
// from inside this call, so Build can be running for several menus at once.
void kivMenu::Build(int menuId) {
  kivRoom* room = g_poCurRoom;
  MenuDefinition definition;
  if (room && room->GetMenuData(menuId, &definition)) CopyMenuDefinition(definition, m_oDefinition);
  m_oDefinition.menuId = menuId;

  const int view = ChooseBackgroundView();
  AddView(nullptr, TOP_PIECE_ID, view, 0, 0, MENU_PRIORITY, CEL_TOP_PIECE, 255, false);
  for (int i = 0; i < MENU_MAX_ITEMS && m_oDefinition.items[i] != MENU_END; ++i)
    AddItemById(m_oDefinition.items[i], view, -2, true);
  AddView(nullptr, BOTTOM_PIECE_ID, view, 0, 0, MENU_PRIORITY, CEL_BOTTOM_PIECE, 255, false);
  Layout();
}

// The position is -2 for the end, -1 for the front, a positive command id for after that item and
// a negated one for before it: 12 means after command 12, -12 before it. Because -1 and -2 are
// taken, an item cannot be placed before command 1 or 2 this way. A view of -1 lets the menu
// choose its own background.
bool kivMenu::AddItem(const MenuItemRecord& record, int view, int position, bool withSubMenu) {
  if (record.commandId == MENU_END || !KIVshell) return false;
  if (view == -1) view = ChooseBackgroundView();
  const int font = KIVshell->GetMenuFont();
  const int highlightFont = KIVshell->GetMenuHighlightFont();
  auto* item = new kivMenuItem(record.commandId, this);
  AddButton(item, record.commandId, view, 0, 0, MENU_PRIORITY, LabelText(record), font, highlightFont,
            KIVshell->GetMenuDisabledFont(), highlightFont, 0);
  item->ApplyState();
  if (withSubMenu) item->SetSubMenu(record.subMenu);
  item->SetLabelMargin(ITEM_MARGIN, 0);
  item->SetLabelJustification(LABEL_JUSTIFICATION);
  // Only the low byte counts and it is read as signed: 0x53 gives 83, while 0xF1 gives -15.
  // GetShortcutText narrows its code in the same way.
  const int shortcut = static_cast<int8_t>(record.shortcut & 0xFF);
  if (shortcut != 0) item->SetShortcutText(GetShortcutText(shortcut).c_str());

  if (position != -2) {
    // AddButton has already put the item in the list, so it is taken out before going in at the
    // wanted place.
    m_oButtons.Delete(item);
    if (position == -1) {
      m_oButtons.AddToFront(item);
    } else {
      kivMenuItem* other = GetItem(std::abs(position));
      // Without the item to place it by, the new one is destroyed and the menu laid out again. It
      // is off the list by now, so it is deleted directly.
      if (!other) {
        item->Hide();
        delete item;
        Layout();
        return false;
      }
      if (position > 0) {
        m_oButtons.AddAfter(other, item);
      } else {
        const int index = m_oButtons.IndexOf(other);
        if (index == 0)
          m_oButtons.AddToFront(item);
        else
          m_oButtons.AddAfter(m_oButtons.At(index - 1), item);
      }
    }
  }
  // The sub-menu is made now rather than when first opened, so that TidyUp can see whether it is
  // empty.
  if (withSubMenu && record.subMenu != -1 && g_poCurRoom)
    g_poCurRoom->CreateMenu(record.subMenu, MENU_STYLE_BAR, true);
  Layout();
  return true;
}

bool kivMenu::AddItemById(int commandId, int view, int position, bool withSubMenu) {
  kivRoom* room = g_poCurRoom;
  MenuItemRecord record;
  if (!room || !room->GetMenuItemData(commandId, &record)) return false;
  return AddItem(record, view, position, withSubMenu);
}

// The array must end with a MENU_END record. Each item goes after the one before it, so records 5,
// 6, 7 with position -1 put 5 at the front, 6 after 5 and 7 after 6. A failure stops the run, and
// the items already added stay.
bool kivMenu::AddItems(const MenuItemRecord* records, int view, int position, bool withSubMenu) {
  if (!records) return false;
  for (const MenuItemRecord* record = records; record->commandId != MENU_END; ++record) {
    if (!AddItem(*record, view, position, withSubMenu)) return false;
    position = record->commandId;
  }
  return true;
}

// With count n the nth item of that command is removed, and below 1 the first: for commands 5, 9,
// 5 a count of 2 removes the last item. Returns false when there are fewer.
bool kivMenu::RemoveItem(int commandId, int count) {
  kivMenuItem* target = nullptr;
  int seen = 0;
  for (int i = 0; i < GetItemCount() && !target; ++i) {
    kivMenuItem* item = GetItemAt(i);
    if (item->GetCommandId() != commandId) continue;
    ++seen;
    if (count < 1 || seen == count) target = item;
  }
  if (!target) return false;
  DeleteButton(target, -1);
  Layout();
  return true;
}

// Disables items whose sub-menu exists but has no items; a sub-menu that was never created changes
// nothing. Then separators are stripped from the end, so A, separator, B, separator, separator
// becomes A, separator, B.
void kivMenu::TidyUp() {
  kivRoom* room = g_poCurRoom;
  for (int i = 0; i < GetItemCount(); ++i) {
    kivMenuItem* item = GetItemAt(i);
    kivMenu* subMenu = room && item->GetSubMenu() != -1 ? room->GetMenu(item->GetSubMenu()) : nullptr;
    if (subMenu && subMenu->GetItemCount() == 0) item->Disable();
  }
  bool removed = false;
  while (GetItemCount() > 0 && GetItemAt(GetItemCount() - 1)->IsSeparator()) {
    DeleteButton(GetItemAt(GetItemCount() - 1), -1);
    removed = true;
  }
  if (removed) Layout();
}

// The first id names the record to read, the second the item to change. Once this returns the item
// answers to the record's command id, not the old one.
void kivMenu::UpdateItem(int fromCommandId, int commandId) {
  kivMenuItem* item = GetItem(commandId);
  kivRoom* room = g_poCurRoom;
  MenuItemRecord record;
  if (!item || !room || !room->GetMenuItemData(fromCommandId, &record)) return;
  item->SetCommandId(record.commandId);
  item->SetLabelText(LabelText(record));
  item->SetSubMenu(record.subMenu);
  const int shortcut = static_cast<int8_t>(record.shortcut & 0xFF);
  // A shortcut text that already exists is emptied rather than deleted when the new record has
  // none.
  if (shortcut != 0)
    item->SetShortcutText(GetShortcutText(shortcut).c_str());
  else if (item->GetShortcutText())
    item->GetShortcutText()->SetText("");
  Layout();
}

// Codes from '0' upward stand for themselves, so 83 gives "S". Lower codes, negative ones
// included, are looked up as key names, and a key without a name gives an empty string.
std::string kivMenu::GetShortcutText(int code) {
  const int key = static_cast<int8_t>(code & 0xFF);
  if (key == 0) return "";
  if (key >= '0') return std::string(1, static_cast<char>(key));
  const char* name = KIVshell ? KIVshell->GetKeyName(key) : nullptr;
  return name ? name : "";
}

// Room for a check mark and an arrow is counted even when the item has neither. A label of 90 and
// a shortcut of 20 with marks 12 and 8 wide measure 130. An empty label measures 0.
int kivMenu::MeasureItemWidth(const char* label, const char* shortcut) {
  if (!label || !label[0] || !KIVshell) return 0;
  kivText measure;
  measure.SetFont(KIVshell->GetMenuFont(), -1, KIV_DEFAULT_TEXT_COLOR);
  int width = measure.GetTextWidth(label);
  if (shortcut && shortcut[0]) width += measure.GetTextWidth(shortcut);
  return width + ImageWidth(KIVshell->GetCheckMarkView()) + ImageWidth(KIVshell->GetSubmenuArrowView());
}

// Takes the first view of the style that is at least 10 wider than the widest item, or the last
// one when none is. With pictures 120, 160 and 200 wide, an item of 145 needs 155 and gets the 160
// one, and an item of 230 gets the 200 one. The shell's list has to end with 0, or the loop would
// not stop.
int kivMenu::ChooseBackgroundView() {
  if (!KIVshell) return 0;
  int widest = 0;
  for (int i = 0; i < GetItemCount(); ++i) {
    kivMenuItem* item = GetItemAt(i);
    if (item->IsSeparator()) continue;
    kivText* shortcut = item->GetShortcutText();
    widest = std::max(widest, MeasureItemWidth(item->GetLabelText(), shortcut ? shortcut->GetText() : nullptr));
  }
  int chosen = 0;
  for (int index = 0;; ++index) {
    const int view = KIVshell->GetMenuView(m_nStyle, index);
    if (view == 0) break;
    chosen = view;
    if (ImageWidth(view) >= widest + 10) break;
  }
  return chosen;
}

// Changing the items can change the widest label, so the background is chosen again and given to
// items and edge pieces alike. This sets pictures and size; positions wait for PlaceAt.
void kivMenu::Layout() {
  const int view = ChooseBackgroundView();
  for (int i = 0; i < GetItemCount(); ++i) GetItemAt(i)->SetView(view);
  for (int id : {TOP_PIECE_ID, BOTTOM_PIECE_ID})
    if (kivView* piece = GetView(id)) piece->SetView(view);
  SetSize(GetMenuWidth(), GetMenuHeight() + MENU_TOP_STRIP);
}

// The first item speaks for the rest, because Layout gives them the same view.
int kivMenu::GetMenuWidth() {
  kivMenuItem* first = GetItemAt(0);
  return first ? first->GetWidth() + first->GetCelOffsetX() : 0;
}

// The height of the visible body, without MENU_TOP_STRIP; code that sizes or moves the plane has
// to allow for the strip itself.
int kivMenu::GetMenuHeight() {
  int height = 0;
  for (int i = 0; i < GetItemCount(); ++i) height += GetItemAt(i)->GetHeight();
  for (int id : {TOP_PIECE_ID, BOTTOM_PIECE_ID})
    if (kivView* piece = GetView(id)) height += piece->GetHeight();
  return height;
}

// Takes a point on the main plane, turns it into the body's top left corner by the anchor, pushes
// that back onto the screen and then stacks the pieces. A body 300 high anchored bottom left at y
// 460 gets y 160.
void kivMenu::PlaceAt(int x, int y, int anchor) {
  const int width = GetMenuWidth();
  const int height = GetMenuHeight();
  // A sub-menu overlaps its parent by 5 pixels, so the parent has to be set before this call.
  if (m_poParentMenu) {
    x -= 5;
    y -= 5;
  }
  switch (anchor) {
    case MENU_ANCHOR_BOTTOM_LEFT:
      y -= height;
      break;
    case MENU_ANCHOR_BOTTOM_CENTRE:
      y -= height;
      x += width / 2;
      break;
    case MENU_ANCHOR_TOP_CENTRE:
      x += width / 2;
      break;
    case MENU_ANCHOR_CENTRE:
      x -= width / 2;
      y -= height / 2;
      break;
    default:
      break;
  }
  if (y + height > MainHeight()) y = MainHeight() - height;
  // A menu taller than the room above its point (the Games menu over a bar
  // at the bottom) keeps its first items on the screen: it may cover the
  // bar rather than lose its top.
  if (y < 0) y = 0;
  if (x < 0) x = 0;
  // The plane starts one strip higher than the body, so that the top piece lands on y: a body at
  // 160 puts the plane at 140.
  MoveTo(x, y - MENU_TOP_STRIP);

  // From here on positions are relative to the menu's own plane.
  int itemY = MENU_TOP_STRIP;
  if (kivView* top = GetView(TOP_PIECE_ID)) {
    top->MoveTo(0, MENU_TOP_STRIP);
    itemY += top->GetHeight() + top->GetCelOffsetY();
  }
  for (int i = 0; i < GetItemCount(); ++i) {
    kivMenuItem* item = GetItemAt(i);
    item->MoveTo(0, itemY);
    itemY += item->GetHeight();
  }
  if (kivView* bottom = GetView(BOTTOM_PIECE_ID)) bottom->MoveTo(0, itemY);
  if (kivRect* stretch = kivPlane::GetRect(STRETCH_RECT_ID)) {
    stretch->MoveTo(0, 0);
    stretch->SetSize(GetWidth(), GetHeight());
  }
}

void kivMenu::Open() {
  if (m_poShadow) m_poShadow->Show();
  const int width = GetMenuWidth();
  const int height = GetMenuHeight();
  if (GetX() + width > MainWidth()) MoveTo(MainWidth() - width, GetY());
  if (GetY() + height > MainHeight()) MoveTo(GetX(), MainHeight() - height);
  // Pushed back inside at the right or the bottom, never past the left or
  // the top (the strip above the top piece holds nothing).
  if (GetX() < 0) MoveTo(0, GetY());
  if (GetY() + MENU_TOP_STRIP < 0) MoveTo(GetX(), -MENU_TOP_STRIP);
  Show();
  // Showing the items also asks the room which are enabled and puts their marks in place.
  for (int i = 0; i < GetItemCount(); ++i) GetItemAt(i)->Show();
}

void kivMenu::Close() {
  // Hiding the items closes their sub-menus, and a sub-menu that leads back to this menu would
  // call Close again while it still counts as shown. The flag ends that loop.
  if (m_bClosing) return;
  m_bClosing = true;
  if (m_poShadow) m_poShadow->Hide();
  for (int i = 0; i < GetItemCount(); ++i) GetItemAt(i)->Hide();
  Hide();
  m_bClosing = false;
}

void kivMenu::CloseSubMenus() {
  kivRoom* room = g_poCurRoom;
  if (!room) return;
  for (int i = 0; i < GetItemCount(); ++i) {
    const int subMenu = GetItemAt(i)->GetSubMenu();
    if (subMenu != -1) room->HideMenu(subMenu);
  }
}

// Also stops the parent's waiting delays; otherwise a neighbour the pointer crossed on its way
// here could still open its own sub-menu. Nothing is lit again when the parent has no opener
// recorded.
void kivMenu::ResetParentHighlights() {
  kivMenu* parent = m_poParentMenu;
  if (!parent) return;
  kivMenuItem* opener = parent->GetItem(parent->GetOpenSubMenuItem());
  for (int i = 0; i < parent->GetItemCount(); ++i) {
    kivMenuItem* item = parent->GetItemAt(i);
    item->StopDelay();
    if (item->IsEnabled() && item != opener) item->SetState(BUTTON_NORMAL);
  }
  if (opener) opener->SetState(BUTTON_HIGHLIGHTED);
}

// Offers the event in turn to the edge pieces, the parent menu, this menu's own items and the bar,
// and a mouse press nobody claims closes the menu. Coordinates arrive relative to this menu's
// plane.
void kivMenu::HandleEvent(kivEvent& event) {
  if (event.m_bClaimed) return;
  if (!IsShown()) {
    kivPlane::HandleEvent(event);
    return;
  }
  // Escape closes the menu on top (a sub-menu gives the keys back to the
  // menu it was opened from), and the press goes no further.
  if (event.m_nType == EVT_KEY_PRESS && event.m_cKey == ESCAPE_KEY) {
    CloseFromKeyboard();
    event.m_bClaimed = true;
    return;
  }
  // The frame swallows what happens on it, so a click there neither closes the menu nor reaches
  // what lies behind.
  for (int id : {TOP_PIECE_ID, BOTTOM_PIECE_ID}) {
    kivView* piece = GetView(id);
    if (piece && piece->ContainsEvent(event)) {
      event.m_bClaimed = true;
      return;
    }
  }
  // The event where the main plane sees it.
  kivEvent onMain = event;
  // With this menu at (100, 140), an event at (30, 50) is at (130, 190) on the main plane, and at
  // (110, 50) for a parent at (20, 140).
  onMain.m_nX += GetX();
  onMain.m_nY += GetY();
  onMain.m_poPlane = MainPlane();

  // Outside a sub-menu's body the pointer may be on its parent.
  if (m_poParentMenu) {
    // The strip above the top piece counts as outside, though it belongs to the plane.
    const bool outside = event.m_nX < 0 || event.m_nX > GetWidth() || event.m_nY < MENU_TOP_STRIP ||
                         event.m_nY > GetHeight();
    if (outside) {
      kivEvent onParent = onMain;
      onParent.m_nX -= m_poParentMenu->GetX();
      onParent.m_nY -= m_poParentMenu->GetY();
      onParent.m_poPlane = m_poParentMenu;
      // The parent does the same with its own parent, so an event can climb the whole chain. The
      // claim is copied back because the parent worked on a copy.
      m_poParentMenu->HandleEvent(onParent);
      if (onParent.m_bClaimed) event.m_bClaimed = true;
    }
  }

  kivPlane::HandleEvent(event);

  kivRoom* room = g_poCurRoom;
  if (m_nStyle == MENU_STYLE_BAR && room) {
    // Null for a sub-menu or a menu without a button in the bar; such menus skip the bar handling.
    kivMenuButton* barButton = room->GetMenuBarButton(GetMenuId());
    if (event.m_bClaimed && event.m_nType != EVT_MOUSE_MOVE) {
      if (barButton) barButton->SetState(BUTTON_HIGHLIGHTED);
    } else if (barButton) {
      // The pointer may highlight or press another button of the bar.
      room->MenuBarHandleEvent(onMain);
      if (onMain.m_bClaimed) event.m_bClaimed = true;
      if (!event.m_bClaimed) {
        // A press on neither menu nor bar closes everything. Any other unclaimed event lights this
        // menu's button again, as the bar's handling may have changed its state.
        if (event.m_nType == EVT_MOUSE_DOWN)
          room->HideAllMenus();
        else
          barButton->SetState(BUTTON_HIGHLIGHTED);
      }
    }
  }
  if (!event.m_bClaimed && event.m_nType == EVT_MOUSE_DOWN) Close();
}

// Closes a single level. With a parent, that menu stays open and forgets its opener, so
// ResetParentHighlights does not light the item again; a top menu of the bar sets its button back
// to normal instead.
void kivMenu::CloseFromKeyboard() {
  kivRoom* room = g_poCurRoom;
  kivMenu* parent = m_poParentMenu;
  Close();
  if (parent) {
    // The parent's opener goes back to a plain item, as when the pointer
    // leaves it.
    if (kivMenuItem* opener = parent->GetItem(parent->GetOpenSubMenuItem())) {
      opener->StopDelay();
      if (opener->IsEnabled()) opener->SetState(BUTTON_NORMAL);
    }
    parent->SetOpenSubMenuItem(-1);
    return;
  }
  kivMenuButton* barButton = room && m_nStyle == MENU_STYLE_BAR ? room->GetMenuBarButton(GetMenuId()) : nullptr;
  if (barButton) barButton->SetState(BUTTON_NORMAL);
}

void kivMenu::Doit() {
  // The parent's delays go on while the sub-menu holds the input.
  if (m_poParentMenu) m_poParentMenu->Doit();
  kivPlane::Doit();
}

// ---------------------------------------------------------------------------
// Menu-bar buttons.

kivMenuButton::kivMenuButton(int menuId, int anchor)
    : kivRolloverButton(KIVshell ? KIVshell->GetPressSound() : 0, KIVshell ? KIVshell->GetRolloverSound() : 0,
                        KIVshell ? KIVshell->GetAltRolloverSound() : 0),
      m_nAnchor(anchor),
      m_nMenuId(menuId) {}

kivMenuButton::~kivMenuButton() = default;

// Works as a switch: a second click closes the menu. Other menus are closed before this one opens,
// so menus of two bar buttons are not open together.
void kivMenuButton::Click() {
  kivRoom* room = g_poCurRoom;
  if (!room) return;
  if (room->IsMenuShown(m_nMenuId)) {
    room->HideMenu(m_nMenuId);
    return;
  }
  room->HideAllMenus();
  room->ShowMenu(m_nMenuId, GetX(), GetY(), m_nAnchor, nullptr, MENU_STYLE_BAR);
}

void kivMenuButton::SelectItem(int, bool) {}
void kivMenuButton::NotifySelection(int) {}

// ---------------------------------------------------------------------------
// The room's menu services.

bool kivRoom::HasMenuBar() { return false; }
bool kivRoom::MenuBarCreated() { return true; }
bool kivRoom::InitMenu(kivMenu*, int) { return true; }

void kivRoom::GetMenuBarItems(int& x, int& y, const MenuBarItem*& items) {
  x = 0;
  y = 0;
  items = nullptr;
}

void kivRoom::GetMenuBarViews(int& leftView, int& rightView) {
  leftView = 0;
  rightView = 0;
}

bool kivRoom::GetMenuBarItem(int, MenuBarItem*) { return false; }
// Reporting no data is a valid answer: Build then leaves the menu without items and AddItemById
// returns false.
bool kivRoom::GetMenuData(int, MenuDefinition*) { return false; }
bool kivRoom::GetMenuItemData(int, MenuItemRecord*) { return false; }

// The event must be in main-plane coordinates, where the buttons live. The loop does not stop at a
// claim, so the remaining buttons see the event too.
void kivRoom::MenuBarHandleEvent(kivEvent& event) {
  for (int i = 0; i < m_oMenuBarButtons.Size(); ++i) m_oMenuBarButtons.AtAs<kivFeature>(i)->HandleEvent(event);
}

void kivRoom::MenuCommand(int, int) {}
// Handing the flag back unchanged leaves an item as it is when shown; a room overrides this to
// decide for itself.
bool kivRoom::GetMenuItemEnabled(int, bool enabled) { return enabled; }

// Runs the command at once, on the current room rather than on this object, with -1 in place of a
// menu id.
void kivRoom::PostMenuCommand(int commandId) {
  if (g_poCurRoom) g_poCurRoom->MenuCommand(commandId, -1);
}

// Starts by disposing of the old bar, so it can be called again to rebuild. Returns true for a
// room without a bar and false when the items or the main plane are missing.
bool kivRoom::InitMenuBar() {
  DisposeMenuBar();
  if (!HasMenuBar()) return true;
  int x = 0;
  int y = 0;
  const MenuBarItem* items = nullptr;
  GetMenuBarItems(x, y, items);
  kivPlane* main = MainPlane();
  if (!items || !main) return false;

  // Kept null while the standard buttons are made, so that CreateMenu does not push end views from
  // here.
  m_poLeftEndView = nullptr;
  m_poRightEndView = nullptr;
  int count = 0;
  // The item array must end with MENU_END. Each button starts where the previous one's width ends.
  for (const MenuBarItem* item = items; item->menuId != MENU_END; ++item, ++count) {
    auto* button = new kivMenuButton(item->menuId, MENU_ANCHOR_BOTTOM_LEFT);
    main->AddButton(button, item->menuId, item->view, x, y, BAR_BUTTON_PRIORITY, nullptr, -1, -1, -1, -1, 0);
    x += item->width;
    m_oMenuBarButtons.AddToEnd(button);
    CreateMenu(item->menuId, MENU_STYLE_BAR, true);
  }

  // The start position covers the buttons just made: 8 buttons with a first width of 54 give (8 -
  // 6) * 54 = 108.
  const int endX = count > 0 ? (count - 6) * items[0].width : 0;
  int leftView = 0;
  int rightView = 0;
  GetMenuBarViews(leftView, rightView);
  if (leftView != 0)
    m_poLeftEndView = main->AddView(nullptr, leftView, leftView, endX, 0, BAR_LEFT_VIEW_PRIORITY, 0, 255, false);
  if (rightView != 0)
    m_poRightEndView = main->AddView(nullptr, rightView, rightView, endX, 0, BAR_RIGHT_VIEW_PRIORITY, 0, 255, false);
  // The two pointers are set just for these calls, so each menu created by them, sub-menus
  // included, pushes the end views on. Clearing them afterwards keeps menus made later from moving
  // the bar.
  MenuBarCreated();
  if (KIVshell) KIVshell->MenuBarCreated();
  m_poLeftEndView = nullptr;
  m_poRightEndView = nullptr;
  return true;
}

void kivRoom::DisposeMenuBar() {
  kivPlane* main = MainPlane();
  while (m_oMenuBarButtons.Size() > 0) {
    kivFeature* button = m_oMenuBarButtons.AtAs<kivFeature>(0);
    // Taken off the room's list before it is deleted, so the list never holds a dead button. The
    // plane deletes a button it still holds; otherwise the room does.
    m_oMenuBarButtons.Delete(button);
    if (main && main->m_oButtons.Contains(button)) {
      main->DeleteButton(button, -1);
    } else {
      delete button;
    }
  }
  // A rebuilt bar brings its own end views.
  int leftView = 0;
  int rightView = 0;
  GetMenuBarViews(leftView, rightView);
  for (int view : {leftView, rightView})
    if (view != 0 && main) main->DeleteView(nullptr, view);
  // Deletes the room's other menus as well, not just those of the bar, so pointers to menus must
  // not be kept across a rebuild.
  menus.DeleteAll();
}

void kivRoom::ShowMenuBar() { ShowBarOf(*this, true); }
void kivRoom::HideMenuBar() { ShowBarOf(*this, false); }

kivMenuButton* kivRoom::GetMenuBarButton(int menuId) {
  for (int i = 0; i < m_oMenuBarButtons.Size(); ++i) {
    auto* button = m_oMenuBarButtons.AtAs<kivMenuButton>(i);
    if (button->GetMenuId() == menuId) return button;
  }
  return nullptr;
}

// The position follows the rule of kivMenu::AddItem, with menu ids. dx is how far the last button,
// or a new one at the end, moves along.
bool kivRoom::InsertMenuBarButton(int menuId, int dx, int position) {
  MenuBarItem record;
  kivPlane* main = MainPlane();
  if (!GetMenuBarItem(menuId, &record)) {
    Assert("false", __FILE__, __LINE__);
    return false;
  }
  if (!main) return false;
  const int count = m_oMenuBarButtons.Size();
  int index = count;
  if (position == -1) {
    index = 0;
  } else if (position != -2) {
    kivMenuButton* other = GetMenuBarButton(std::abs(position));
    if (!other) return false;
    index = m_oMenuBarButtons.IndexOf(other) + (position > 0 ? 1 : 0);
  }

  int x = 0;
  int y = 0;
  if (index == count) {
    if (count > 0) {
      auto* last = m_oMenuBarButtons.AtAs<kivMenuButton>(count - 1);
      x = last->GetX() + dx;
      y = last->GetY();
    } else {
      // An empty bar has no neighbour to measure from, so the bar's own start point is used.
      const MenuBarItem* items = nullptr;
      GetMenuBarItems(x, y, items);
    }
  } else {
    // The new button takes the place of the one it goes before; each later
    // button takes the place of its successor and the last moves on by dx.
    auto* at = m_oMenuBarButtons.AtAs<kivMenuButton>(index);
    // Read before the loop moves this button on. With buttons at 0, 54 and 108 and a dx of 54,
    // inserting at index 1 moves the second to 108 and the last to 162, and the new one goes to
    // 54.
    x = at->GetX();
    y = at->GetY();
    auto* last = m_oMenuBarButtons.AtAs<kivMenuButton>(count - 1);
    const int lastX = last->GetX() + dx;
    const int lastY = last->GetY();
    for (int i = index; i < count - 1; ++i) {
      auto* next = m_oMenuBarButtons.AtAs<kivMenuButton>(i + 1);
      m_oMenuBarButtons.AtAs<kivMenuButton>(i)->MoveTo(next->GetX(), next->GetY());
    }
    last->MoveTo(lastX, lastY);
  }

  auto* button = new kivMenuButton(menuId, MENU_ANCHOR_BOTTOM_LEFT);
  main->AddButton(button, menuId, record.view, x, y, BAR_BUTTON_PRIORITY, nullptr, -1, -1, -1, -1, 0);
  if (index == 0)
    m_oMenuBarButtons.AddToFront(button);
  else
    m_oMenuBarButtons.AddAfter(m_oMenuBarButtons.At(index - 1), button);
  CreateMenu(menuId, MENU_STYLE_BAR, true);
  return true;
}

// Later buttons close the gap by the distance from the removed button to the next: taking out 54
// from 0, 54, 108 moves the last to 54. The menu itself stays in the room's list.
void kivRoom::RemoveMenuBarButton(int menuId) {
  kivMenuButton* button = GetMenuBarButton(menuId);
  if (!button) return;
  const int index = m_oMenuBarButtons.IndexOf(button);
  if (index + 1 < m_oMenuBarButtons.Size()) {
    auto* next = m_oMenuBarButtons.AtAs<kivMenuButton>(index + 1);
    const int dx = next->GetX() - button->GetX();
    const int dy = next->GetY() - button->GetY();
    for (int i = index + 1; i < m_oMenuBarButtons.Size(); ++i) {
      auto* later = m_oMenuBarButtons.AtAs<kivMenuButton>(i);
      later->MoveTo(later->GetX() - dx, later->GetY() - dy);
    }
  }
  m_oMenuBarButtons.Delete(button);
  if (kivPlane* main = MainPlane(); main && main->m_oButtons.Contains(button))
    main->DeleteButton(button, -1);
  else
    delete button;
}

kivMenu* kivRoom::GetMenu(int menuId) {
  for (int i = 0; i < menus.Size(); ++i) {
    auto* menu = menus.AtAs<kivMenu>(i);
    if (menu->GetMenuId() == menuId) return menu;
  }
  return nullptr;
}

// Reuses a menu with the same id, style and modality; a different one is deleted and rebuilt,
// which ends the life of pointers to it. Returns null when menus are nested too deep.
kivMenu* kivRoom::CreateMenu(int menuId, int style, bool modal) {
  if (kivMenu* existing = GetMenu(menuId)) {
    if (existing->GetStyle() == style && existing->IsModal() == modal) return existing;
    DeleteMenu(menuId);
  }
  if (m_nMenusBuilding >= MAX_MENU_NESTING) {
    Assert("false", __FILE__, __LINE__);
    return nullptr;
  }
  auto* menu = new kivMenu(style, modal, MainPlane());
  // Counts the Build calls in progress. A menu joins the list after its Build, so a sub-menu
  // naming one above it would not find it there and would build it again; the count stops that.
  ++m_nMenusBuilding;
  menu->Build(menuId);
  --m_nMenusBuilding;
  // Sub-menus created during Build are already listed, so they come before their parent, and
  // FindMenuItem searches them first.
  menus.AddToEnd(menu);
  InitMenu(menu, menuId);
  if (KIVshell) KIVshell->InitMenu(menu, menuId);
  // Runs after both InitMenu calls, so items they add or remove are taken into account.
  menu->TidyUp();
  for (kivView* end : {m_poLeftEndView, m_poRightEndView})
    if (end) end->MoveTo(end->GetX() + BAR_END_VIEW_STEP, end->GetY());
  return menu;
}

void kivRoom::DeleteMenu(int menuId) {
  kivMenu* menu = GetMenu(menuId);
  if (!menu) return;
  // Off the list first, then detached from its children, so that nothing in the room still refers
  // to the menu when it is deleted.
  menus.Delete(menu);
  for (int i = 0; i < menus.Size(); ++i) {
    auto* other = menus.AtAs<kivMenu>(i);
    if (other->GetParentMenu() == menu) other->SetParentMenu(nullptr);
  }
  delete menu;
}

// A menu that already exists keeps its own style; the style given here is for one that has to be
// created. The parent is set before PlaceAt, which shifts a sub-menu over it.
void kivRoom::ShowMenu(int menuId, int x, int y, int anchor, kivMenu* parent, int style) {
  kivMenu* menu = GetMenu(menuId);
  if (!menu) menu = CreateMenu(menuId, style, true);
  if (!menu) return;
  if (parent) menu->SetParentMenu(parent);
  menu->PlaceAt(x, y, anchor);
  menu->Open();
}

void kivRoom::HideMenu(int menuId) {
  kivMenu* menu = GetMenu(menuId);
  if (menu && menu->IsShown()) menu->Close();
}

void kivRoom::HideAllMenus() {
  for (int i = 0; i < menus.Size(); ++i) {
    auto* menu = menus.AtAs<kivMenu>(i);
    // Closing a menu also closes its sub-menus, so one further down the list may be hidden by the
    // time the loop gets there.
    if (menu->IsShown()) menu->Close();
  }
}

bool kivRoom::IsMenuShown(int menuId) {
  kivMenu* menu = GetMenu(menuId);
  return menu && menu->IsShown();
}

// Closes the sub-menus of the menu's items and stops their delays; labels and records are left
// alone.
void kivRoom::RefreshMenuItems(int menuId) {
  kivMenu* menu = GetMenu(menuId);
  if (!menu) return;
  for (int i = 0; i < menu->GetItemCount(); ++i) menu->GetItemAt(i)->CloseSubMenu();
}

// The shade is made on first use and then belongs to the menu, whose Open and Close show and hide
// it and whose destructor deletes it.
void kivRoom::ShowMenuShadow(int menuId) {
  kivPlane* main = MainPlane();
  if (!main) return;
  for (int i = 0; i < menus.Size(); ++i) {
    auto* menu = menus.AtAs<kivMenu>(i);
    if (menu->GetMenuId() != menuId) continue;
    if (!menu->GetShadow()) {
      auto* shadow = new kivView;
      shadow->SetPlane(main);
      shadow->SetViewAndInit(SHADOW_VIEW, 0, 0, SHADOW_PRIORITY, SHADOW_ID);
      shadow->SetCel(SHADOW_CEL);
      shadow->SetAlpha(SHADOW_ALPHA);
      menu->SetShadow(shadow);
    }
    menu->GetShadow()->Show();
  }
}

// The index counts from 0 across the menus in list order: with the command once in each of two
// menus, index 1 gives the one in the later menu. Null when there are not that many.
kivMenuItem* kivRoom::FindMenuItem(int commandId, int index) {
  int seen = 0;
  for (int i = 0; i < menus.Size(); ++i) {
    auto* menu = menus.AtAs<kivMenu>(i);
    for (int j = 0; j < menu->GetItemCount(); ++j) {
      kivMenuItem* item = menu->GetItemAt(j);
      if (item->GetCommandId() != commandId) continue;
      if (seen == index) return item;
      ++seen;
    }
  }
  return nullptr;
}

// Changes the first match alone, while EnableMenuItem changes each item with the command in every
// menu.
void kivRoom::ReplaceMenuItem(int newCommandId, int commandId) {
  if (kivMenuItem* item = FindMenuItem(commandId, 0)) item->GetMenu()->UpdateItem(newCommandId, commandId);
}

void kivRoom::EnableMenuItem(int commandId, bool enable) {
  for (int i = 0; i < menus.Size(); ++i) {
    auto* menu = menus.AtAs<kivMenu>(i);
    for (int j = 0; j < menu->GetItemCount(); ++j) {
      kivMenuItem* item = menu->GetItemAt(j);
      if (item->GetCommandId() == commandId) item->SetEnabled(enable);
    }
  }
}

void kivRoom::DisableMenuItem(int commandId) { EnableMenuItem(commandId, false); }

// Marks the first match; UncheckMenuItem searches the same way, so the two meet the same item as
// long as the menus do not change in between.
void kivRoom::CheckMenuItem(int commandId) {
  if (kivMenuItem* item = FindMenuItem(commandId, 0)) item->Check();
}

void kivRoom::UncheckMenuItem(int commandId) {
  if (kivMenuItem* item = FindMenuItem(commandId, 0)) item->Uncheck();
}
