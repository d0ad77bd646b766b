// One screen of the program. The current room is the first receiver of every
// input event below the shell and the place where each doit of the scene
// starts.
#pragma once

#include "kivlib/kivlist.h"
#include "kivlib/kivobject.h"

struct MenuBarItem;
struct MenuDefinition;
struct MenuItemRecord;

class kivEvent;
class kivMenu;
class kivMenuButton;
class kivMenuItem;
class kivPlane;
class kivScript;
class kivText;
class kivView;

class kivRoom : public kivObject {
 public:
  kivRoom();
  ~kivRoom() override;
  kivRoom(const kivRoom&) = delete;
  kivRoom& operator=(const kivRoom&) = delete;

  virtual void Init();
  virtual void HandleEvent(kivEvent& event);
  virtual void Doit();
  virtual void ModalDoit();
  virtual void ButtonClicked(int id);
  virtual void ButtonRightClicked(int id);
  virtual void CheckBoxChanged(int id);
  virtual void ListChanged(int id);
  // Builds the menu bar; false when the room has a bar but no items.
  virtual bool InitMenuBar();
  virtual bool HasMenuBar();
  virtual bool MenuBarCreated();
  virtual bool InitMenu(kivMenu* menu, int menuId);
  // Start x, y and the bar's buttons, ended by a menu id of -1; null items
  // for none.
  virtual void GetMenuBarItems(int& x, int& y, const MenuBarItem*& items);
  virtual void GetMenuBarViews(int& leftView, int& rightView);
  virtual bool GetMenuBarItem(int menuId, MenuBarItem* out);
  virtual bool GetMenuData(int menuId, MenuDefinition* out);
  virtual bool GetMenuItemData(int commandId, MenuItemRecord* out);
  virtual void MenuBarHandleEvent(kivEvent& event);
  // menuId: the menu the command was chosen from, -1 for none.
  virtual void MenuCommand(int commandId, int menuId);
  // The enabled state an item shall have each time it is shown.
  virtual bool GetMenuItemEnabled(int commandId, bool enabled);

  // The menu bar and the menus (the menus belong to the room; the bar's
  // buttons to the main plane).
  void DisposeMenuBar();
  void ShowMenuBar();
  void HideMenuBar();
  kivMenuButton* GetMenuBarButton(int menuId);
  // position: -1 first, -2 last, a menu id: after its button, minus a menu
  // id: before it. dx: the step to the next button.
  bool InsertMenuBarButton(int menuId, int dx, int position);
  void RemoveMenuBarButton(int menuId);
  kivMenu* GetMenu(int menuId);
  kivMenu* CreateMenu(int menuId, int style, bool modal);
  void DeleteMenu(int menuId);
  void ShowMenu(int menuId, int x, int y, int anchor, kivMenu* parent, int style);
  void HideMenu(int menuId);
  void HideAllMenus();
  bool IsMenuShown(int menuId);
  void RefreshMenuItems(int menuId);
  void ShowMenuShadow(int menuId);
  // Among the items with that command id, over all menus in order, the one
  // at index (from 0), or null.
  kivMenuItem* FindMenuItem(int commandId, int index);
  void ReplaceMenuItem(int newCommandId, int commandId);
  void EnableMenuItem(int commandId, bool enable);
  void DisableMenuItem(int commandId);
  void CheckMenuItem(int commandId);
  void UncheckMenuItem(int commandId);
  // The current room's MenuCommand (command, -1): the window's commands
  // (Alt+Enter sends -100) come this way.
  static void PostMenuCommand(int commandId);

  void SetScript(kivScript* script);
  kivScript* GetScript() const { return m_poScript; }
  void SetPicture(int view);
  int GetPicture() const { return m_nPicture; }
  void SetBackgroundColor(int red, int green, int blue);
  kivList menus;
  kivList m_oMenuBarButtons;

 protected:
  kivScript* m_poScript = nullptr;
  kivView* m_poLeftEndView = nullptr;
  kivView* m_poRightEndView = nullptr;
  int m_nPicture = 0;
  // The menus being built, so a sub-menu that names a menu above it is not
  // built again and again.
  int m_nMenusBuilding = 0;
};

// The current room; null between rooms.
extern kivRoom* g_poCurRoom;
// The debug texts a room shows when the settings ask for them.
extern kivText* g_poFrameRateText;
extern kivText* g_poBuildText;
extern kivText* g_apoMouseTexts[3];
