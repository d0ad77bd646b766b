// Drop lists: a menu button that opens a menu of choices next to itself.
// Choosing an item selects it, can show the item's label on the button, and
// reports DropListChanged (item, button id) to the button's plane. The
// rollover variant of the main navigation screen has sounds of its own, dims
// the screen behind its menu and opens the menu centred on itself; its items
// are room commands like those of the menu bar.
#pragma once

#include "kivlib/kivmenu.h"

// Where a drop list opens its menu: centred on the button's position, or
// below the button.
constexpr int DROPLIST_CENTRED = 0;
constexpr int DROPLIST_BELOW = 1;

class kivDropListButton : public kivMenuButton {
 public:
  // Makes (or shares) the room's menu of menuId in menuStyle and becomes its
  // owner when it has none.
  kivDropListButton(int menuId, int anchor, bool showChoice, int menuStyle);
  ~kivDropListButton() override;

  void SelectItem(int commandId, bool notify) override;
  void NotifySelection(int commandId) override;
  void Click() override;
  void SetLabel(const char* text, int font, int pressedFont, int disabledFont, int highlightFont, int dx,
                int dy) override;

  void SelectIndex(int index, bool notify);
  // The selected item's index in the menu; -1 when none is selected or the
  // item is not in the menu.
  int GetSelectedIndex();
  int GetSelectedItem() const { return m_nSelectedItem; }
  void SetPlacement(int placement) { m_nPlacement = placement; }
  int GetPlacement() const { return m_nPlacement; }
  int GetMenuStyle() const { return m_nMenuStyle; }

 protected:
  // Reports the click to the plane and closes an open menu; false when the
  // menu was open.
  bool ReportClickAndCloseMenu();
  // The button's position in screen coordinates.
  int ScreenX();
  int ScreenY();

  int m_nSelectedItem = -1;
  bool m_bShowChoice;
  int m_nMenuStyle;
  int m_nPlacement = DROPLIST_CENTRED;
};

class kivRolloverDropListButton : public kivDropListButton {
 public:
  kivRolloverDropListButton(int menuId, int anchor, bool showChoice, int menuStyle);
  ~kivRolloverDropListButton() override;

  void SetState(int state) override;
  void Click() override;

  // The drop list's own sounds (0 none), played through the shell.
  void SetSounds(int pressSound, int hoverSound, int altHoverSound);

 private:
  int m_nDropPressSound = 0;
  int m_nDropHoverSound = 0;
  int m_nDropAltHoverSound = 0;
};
