// The engine's own menus: a row of menu-bar buttons on the main plane, each
// opening a drop-down menu, a small modal plane that stacks its items (one
// rollover button each) between a top and a bottom edge piece. Items can
// carry a sub-menu (opened half a second after the pointer comes onto the
// item, or at once on a click), a check mark, a shortcut text and a disabled
// state. Choosing an item closes every menu and hands the item's command id
// to the current room's MenuCommand; in a drop list's menu the item reports
// to its drop-list button instead.
//
// What a menu holds comes from the room on demand (GetMenuData,
// GetMenuItemData); how it looks comes from the shell (background views in
// rising widths, three fonts, the sub-menu arrow and the check mark).
#pragma once

#include <cstdint>
#include <string>

#include "kivlib/kivbutton.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivscript.h"

class kivDropListButton;
class kivMenu;
class kivText;
class kivView;

constexpr int MENU_MAX_ITEMS = 100;
// Item ids of a definition: the end mark and a separator.
constexpr int32_t MENU_END = -1;
constexpr int32_t MENU_SEPARATOR = -2;

// Menu styles: menu-bar menus and sub-menus; the menus of the planes' drop
// lists (a chosen item goes to the owning drop-list button); the main
// navigation's drop lists (chosen items are room commands, as in style 0).
constexpr int MENU_STYLE_BAR = 0;
constexpr int MENU_STYLE_DROPLIST = 1;
constexpr int MENU_STYLE_NAVIGATION = 2;

// How a menu is placed at a point: the point is its bottom-left corner (1),
// the middle of its bottom edge (5), the middle of its top edge (6), its
// centre (7); any other anchor (2 for sub-menus) makes it the top-left corner.
constexpr int MENU_ANCHOR_BOTTOM_LEFT = 1;
constexpr int MENU_ANCHOR_TOP_LEFT = 2;
constexpr int MENU_ANCHOR_BOTTOM_CENTRE = 5;
constexpr int MENU_ANCHOR_TOP_CENTRE = 6;
constexpr int MENU_ANCHOR_CENTRE = 7;

// A menu: its id, then up to 100 item ids in display order, -1 after the
// last (and every later entry -1); -2 is a separator.
struct MenuDefinition {
  int32_t menuId;
  int32_t items[MENU_MAX_ITEMS];
};

// One item: its command id (also its id; -2 a separator), the string id of
// its label, the menu id of its sub-menu (-1 none) and its shortcut key, a
// signed 8-bit key code in the lowest byte (0 none). Tables of these end
// with a row whose command id is -1.
struct MenuItemRecord {
  int32_t commandId;
  const char* label;
  int32_t subMenu;
  int32_t shortcut;
};

// One button of the menu bar: the menu it opens, its picture and the step to
// the next button. Lists of these end with a menu id of -1.
struct MenuBarItem {
  int32_t menuId;
  int32_t view;
  int32_t width;
};

// Copies a definition and puts -1 into every entry after its first -1, so a
// definition read from a shorter table holds exactly its items.
void CopyMenuDefinition(const MenuDefinition& from, MenuDefinition& to);

// One item of a menu: a rollover button with its command id as feature id.
class kivMenuItem : public kivRolloverButton {
 public:
  kivMenuItem(int commandId, kivMenu* menu);
  ~kivMenuItem() override;

  void MouseMove(kivEvent& event) override;
  void Hide() override;
  void Show() override;
  void Click() override;
  void Enable() override;
  void Disable() override;
  void ApplyState() override;

  void OpenSubMenu();
  void CloseSubMenu();
  void Check();
  void Uncheck();
  bool IsChecked() const { return m_poCheckMark != nullptr; }
  void SetShortcutText(const char* text);
  kivText* GetShortcutText() const { return m_poShortcutText; }
  // True when the pointer is on no item of this menu (nor, with items, on its
  // top or bottom piece).
  bool IsPointerOutsideMenu(kivEvent& event);
  // Creates the sub-menu arrow for a sub-menu id, or deletes it for -1.
  void SetSubMenu(int subMenu);

  int GetCommandId() const { return m_nCommandId; }
  void SetCommandId(int commandId);
  int GetSubMenu() const { return m_nSubMenu; }
  kivMenu* GetMenu() const { return m_poMenu; }
  kivView* GetArrow() const { return m_poArrow; }
  kivView* GetCheckMark() const { return m_poCheckMark; }
  bool IsSeparator() const { return m_nCommandId == MENU_SEPARATOR; }
  // The delay that opens the sub-menu is running.
  bool IsWaitingToOpen() const { return GetScript() != nullptr; }
  void StopDelay() { SetScript(nullptr); }

 private:
  int m_nCommandId;
  int m_nSubMenu = -1;
  kivMenu* m_poMenu;
  kivView* m_poArrow = nullptr;
  kivView* m_poCheckMark = nullptr;
  kivText* m_poShortcutText = nullptr;
};

// A drop-down menu: a modal plane over the main plane holding its items (the
// plane's buttons, in display order), the top edge piece (view id 0) and the
// bottom edge piece (view id 1).
class kivMenu : public kivPlane {
 public:
  // No parent plane means the shell's main plane.
  kivMenu(int style, bool modal, kivPlane* parentPlane);
  ~kivMenu() override;

  void HandleEvent(kivEvent& event) override;
  void Doit() override;
  // Closing a menu leaves the pressed buttons of the plane below alone.
  bool ReleasesParentButtons() override;

  // Fills the menu from the room's definition of menuId.
  void Build(int menuId);
  void Layout();
  void PlaceAt(int x, int y, int anchor);
  void Open();
  void Close();

  // position: -2 last, -1 first, a command id: after that item, minus a
  // command id: before that item. view -1: the menu's background view.
  bool AddItem(const MenuItemRecord& record, int view, int position, bool withSubMenu);
  bool AddItemById(int commandId, int view, int position, bool withSubMenu);
  // Records ended by a command id of -1; each after the first goes after the
  // one before it. Stops at the first failure.
  bool AddItems(const MenuItemRecord* records, int view, int position, bool withSubMenu);
  // count below 1: the first item with the id; else the count-th (from 1).
  bool RemoveItem(int commandId, int count);
  // After the menu is filled: an item whose sub-menu holds nothing is
  // disabled, and no separator is left at the end.
  void TidyUp();
  // Re-reads the record of fromCommandId and applies it to the item of
  // commandId.
  void UpdateItem(int fromCommandId, int commandId);
  kivMenuItem* GetItem(int commandId);
  int GetItemCount() const { return m_oButtons.Size(); }
  kivMenuItem* GetItemAt(int index) const;
  int GetItemIndex(const kivMenuItem* item) const;

  void SetOwner(kivDropListButton* owner) { m_poOwner = owner; }
  kivDropListButton* GetOwner() const { return m_poOwner; }
  // "" for 0, the character for codes from '0' up, else the shell's key name.
  static std::string GetShortcutText(int code);
  int ChooseBackgroundView();
  int MeasureItemWidth(const char* label, const char* shortcut);
  int GetMenuWidth();
  int GetMenuHeight();
  void CloseSubMenus();
  void ResetParentHighlights();
  // Escape: this menu closes; a sub-menu's opener goes back to a plain
  // item, a bar menu's button to its normal look.
  void CloseFromKeyboard();

  int GetMenuId() const { return m_oDefinition.menuId; }
  const MenuDefinition& GetDefinition() const { return m_oDefinition; }
  int GetStyle() const { return m_nStyle; }
  kivMenu* GetParentMenu() const { return m_poParentMenu; }
  void SetParentMenu(kivMenu* menu) { m_poParentMenu = menu; }
  int GetOpenSubMenuItem() const { return m_nOpenSubMenuItem; }
  void SetOpenSubMenuItem(int commandId) { m_nOpenSubMenuItem = commandId; }
  kivView* GetShadow() const { return m_poShadow; }
  void SetShadow(kivView* shadow) { m_poShadow = shadow; }

 private:
  int m_nStyle;
  int m_nOpenSubMenuItem = -1;
  kivMenu* m_poParentMenu = nullptr;
  kivDropListButton* m_poOwner = nullptr;
  MenuDefinition m_oDefinition;
  kivView* m_poShadow = nullptr;
  // Set while Close runs, so an item whose sub-menu is this menu itself
  // cannot close it again and again.
  bool m_bClosing = false;
};

// A button of the menu bar, and the base of the drop-list buttons: it opens
// its menu placed by its anchor.
class kivMenuButton : public kivRolloverButton {
 public:
  kivMenuButton(int menuId, int anchor);
  ~kivMenuButton() override;

  void Click() override;
  virtual void SelectItem(int commandId, bool notify);
  virtual void NotifySelection(int commandId);

  int GetMenuId() const { return m_nMenuId; }
  int GetAnchor() const { return m_nAnchor; }

 protected:
  int m_nAnchor;
  int m_nMenuId;
};

// Waits half a second, then opens its item's sub-menu.
class kivMenuDelayScript : public kivScript {
 public:
  explicit kivMenuDelayScript(kivMenuItem* item) : m_poItem(item) {}
  void DoState() override;

 private:
  kivMenuItem* m_poItem;
};

// How long the pointer rests on an item before its sub-menu opens.
constexpr int MENU_SUBMENU_DELAY_TICKS = 30;
