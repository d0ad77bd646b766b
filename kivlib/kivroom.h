// One screen of the program. The current room is the first receiver of every
// input event below the shell and the place where each doit of the scene
// starts.
#pragma once

#include "kivlib/kivlist.h"
#include "kivlib/kivobject.h"

class kivEvent;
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
  virtual bool HasMenuBar();
  virtual bool MenuBarCreated();
  virtual bool InitMenu(kivPlane* menu, int menuId);
  // Start x, y and items of three int32 each (menu id and view, button
  // number, width), ended by a menu id of -1; null items for none.
  virtual void GetMenuBarItems(int& x, int& y, const int*& items);
  virtual void GetMenuBarViews(int& leftView, int& rightView);
  virtual void MenuBarHandleEvent(kivEvent& event);
  virtual void MenuCommand(int commandId, kivObject* source);
  virtual bool GetMenuItemEnabled(int item, bool enabled);

  void SetScript(kivScript* script);
  kivScript* GetScript() const { return m_poScript; }
  void SetPicture(int view);
  int GetPicture() const { return m_nPicture; }
  void SetBackgroundColor(int red, int green, int blue);
  // Closes every open menu of the room.
  void HideAllMenus();

  kivList menus;
  kivList m_oMenuBarButtons;

 protected:
  kivScript* m_poScript = nullptr;
  kivView* m_poLeftEndView = nullptr;
  kivView* m_poRightEndView = nullptr;
  int m_nPicture = 0;
};

// The current room; null between rooms.
extern kivRoom* g_poCurRoom;
// The debug texts a room shows when the settings ask for them.
extern kivText* g_poFrameRateText;
extern kivText* g_poBuildText;
extern kivText* g_apoMouseTexts[3];
