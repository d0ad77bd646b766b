// A scene for the menu tests: menu pictures, marks and bar buttons made in
// memory with sizes that are easy to reckon, the test font of texttesting.h
// (5 pixels a character), a shell that gives the menus' look, and a room
// whose menu bar and menus come from small tables and which records the
// commands it receives.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "kivlib/kivdroplist.h"
#include "kivlib/kivmenu.h"
#include "texttesting.h"
#include "widgettesting.h"

namespace menutest {

using namespace widgettest;

// Menu backgrounds in rising widths: items 20 high, edges 6, separator 4.
constexpr int VIEW_NARROW = 5001;
// The views differ in width alone, so the width of a menu tells which background was chosen.
constexpr int VIEW_MEDIUM = 5002;
constexpr int VIEW_WIDE = 5003;
constexpr int WIDTH_NARROW = 100;
constexpr int WIDTH_MEDIUM = 140;
constexpr int WIDTH_WIDE = 200;
constexpr int ITEM_H = 20;
constexpr int EDGE_H = 6;
constexpr int SEPARATOR_H = 4;
constexpr int SUBMENU_ARROW_VIEW = 5010;
constexpr int ARROW_W = 8;
constexpr int CHECK_VIEW = 5011;
constexpr int CHECK_W = 6;
constexpr int BAR_VIEW = 5020;
constexpr int BAR_W = 40;
constexpr int BAR_H = 30;
// With BAR_H this makes 600, so the bar ends level with the 800 by 600 cel of the shadow picture.
constexpr int BAR_Y = 570;
constexpr int SHADOW_VIEW = 3200502;
constexpr int DROP_VIEW = 5030;  // a drop-list button, 80 by 20
constexpr int MENU_FONT = DEFAULT_FONT;
constexpr int PRESS_SOUND = 77;

// The menus of the test room.
constexpr int MENU_FILE = 10;
constexpr int MENU_EDIT = 11;
constexpr int MENU_VIEW = 12;
constexpr int MENU_RECENT = 20;
constexpr int MENU_EMPTY = 30;
constexpr int MENU_CHOICES = 40;

// Answers the look questions of the menus with the constants above and notes which menus it was
// asked to initialise.
class MenuShell : public RecordingShell {
 public:
  int GetMenuView(int style, int index) override {
    static const int style0[] = {VIEW_NARROW, VIEW_MEDIUM, VIEW_WIDE, 0};
    static const int style1[] = {VIEW_NARROW, 0};
    static const int style2[] = {VIEW_MEDIUM, 0};
    // An unknown style leaves the list null and gives 0, the same answer as an index past the end,
    // so a caller can step the index until it meets 0. Style 0 gives 5001, 5002, 5003 and then 0.
    const int* list = style == 0 ? style0 : style == 1 ? style1 : style == 2 ? style2 : nullptr;
    const int count = style == 0 ? 4 : 2;
    return list && index >= 0 && index < count ? list[index] : 0;
  }
  int GetMenuFont() override { return MENU_FONT; }
  int GetMenuHighlightFont() override { return MENU_FONT; }
  int GetMenuDisabledFont() override { return MENU_FONT; }
  int GetSubmenuArrowView() override { return SUBMENU_ARROW_VIEW; }
  int GetCheckMarkView() override { return CHECK_VIEW; }
  int GetPressSound() override { return PRESS_SOUND; }
  const char* GetKeyName(int code) override { return code == 1 ? "Alt+Enter" : "?"; }
  // Returns true and notes the id; the room keeps its own list, so a test can tell which of the
  // two was asked and how often.
  bool InitMenu(kivMenu*, int menuId) override {
    shellInitMenus.push_back(menuId);
    return true;
  }
  std::vector<int> shellInitMenus;
};

// One command as the room received it, with the state of the menus at that moment.
struct Command {
  int command;
  int menuId;
  bool anyMenuShown;
};

// A room whose menus come from the static tables below. Tests steer it through the disabled set
// and read back what it recorded.
class MenuRoom : public WidgetRoom {
 public:
  MenuRoom(std::vector<std::string>* log, std::vector<int>* clickTicks) : WidgetRoom(log, clickTicks) {}

  // The bar is built after the base room is ready, from the answers of GetMenuBarItems.
  void Init() override {
    WidgetRoom::Init();
    InitMenuBar();
  }
  bool HasMenuBar() override { return true; }
  void GetMenuBarItems(int& x, int& y, const MenuBarItem*& items) override {
    // Static because the caller receives a pointer to the table, which must outlive the call. The
    // entry with id -1 ends it.
    static const MenuBarItem bar[] = {
        {MENU_FILE, BAR_VIEW, BAR_W}, {MENU_EDIT, BAR_VIEW, BAR_W}, {MENU_VIEW, BAR_VIEW, BAR_W}, {-1, 0, 0}};
    x = 0;
    y = BAR_Y;
    items = bar;
  }
  bool GetMenuBarItem(int menuId, MenuBarItem* out) override {
    // Menus 50 and 51 are not in the bar table; a button for them is described only when asked for
    // by id. Other ids give false and leave out untouched.
    if (menuId != 50 && menuId != 51) return false;
    *out = {menuId, BAR_VIEW, BAR_W};
    return true;
  }
  bool GetMenuData(int menuId, MenuDefinition* out) override {
    // In each item list -1 ends the menu and -2 is the separator. Menus 50 and 51 reuse the
    // commands 111 and 112 of the Edit menu, so one command can be reached from two menus, and
    // MENU_EMPTY has no items at all.
    static const MenuDefinition menus[] = {
        {MENU_FILE, {101, 102, -2, 103, 104, -1}},
        {MENU_EDIT, {111, 112, -1}},
        {MENU_VIEW, {121, -1}},
        {MENU_RECENT, {201, 202, -1}},
        {MENU_EMPTY, {-1}},
        {MENU_CHOICES, {401, 402, 403, -1}},
        {50, {111, -1}},
        {51, {112, -1}},
    };
    for (const MenuDefinition& menu : menus)
      if (menu.menuId == menuId) {
        CopyMenuDefinition(menu, *out);
        return true;
      }
    return false;
  }
  bool GetMenuItemData(int commandId, MenuItemRecord* out) override {
    // The third field is the submenu an item opens, or -1 for none: 103 opens MENU_RECENT. Item
    // 104 carries 1 in the fourth, the code that MenuShell::GetKeyName calls Alt+Enter.
    static const MenuItemRecord items[] = {
        {-2, "", -1, 0},          {101, "Open", -1, 0},     {102, "Save", -1, 'S'},  {103, "Recent", MENU_RECENT, 0},
        {104, "Quit", -1, 1},     {111, "Undo", -1, 0},     {112, "Redo", -1, 0},    {121, "Zoom", -1, 0},
        {201, "One", -1, 0},      {202, "Two", -1, 0},      {401, "Red", -1, 0},     {402, "Green", -1, 0},
        {403, "Blue", -1, 0},     {501, "Other", -1, 65},   {-1, "", -1, 0}};
    // The end record is in the table too, so -1 is turned away by the test below and gives false,
    // while the separator's -2 gives its empty record.
    for (const MenuItemRecord& item : items)
      if (item.commandId == commandId && commandId != -1) {
        *out = item;
        return true;
      }
    return false;
  }
  bool InitMenu(kivMenu*, int menuId) override {
    roomInitMenus.push_back(menuId);
    return true;
  }
  void MenuCommand(int command, int menuId) override {
    // Looks through every menu of the room, not just the sender, so that a test can see whether
    // anything was still open when the command arrived.
    bool shown = false;
    for (int i = 0; i < menus.Size(); ++i) shown = shown || menus.AtAs<kivMenu>(i)->IsShown();
    commands.push_back({command, menuId, shown});
  }
  // The proposed state is ignored: an item is enabled unless its id is in the disabled set. The
  // count shows how often the menus ask.
  bool GetMenuItemEnabled(int commandId, bool enabled) override {
    ++enabledQuestions;
    (void)enabled;
    return disabled.count(commandId) == 0;
  }

  std::vector<Command> commands;
  std::vector<int> roomInitMenus;
  std::set<int> disabled;
  int enabledQuestions = 0;
};

// A plane that records the drop lists' reports.
class DropPlane : public kivPlane {
 public:
  // Becomes a child of the main plane, so it can be made only once the shell exists.
  DropPlane() : kivPlane(false, KIVshell->pMainPlane, 400, 300) { SetBackgroundColor(0, 0, 0); }
  void DropListChanged(int item, int id) override { drops.emplace_back(item, id); }
  void ButtonClicked(int id) override { clicks.push_back(id); }
  std::vector<std::pair<int, int>> drops;
  std::vector<int> clicks;
};

// Fixture that swaps in the menu shell and room, and offers mouse helpers that work in window or
// main-plane coordinates.
class MenuTest : public WidgetTest {
 protected:
  void SetUp() override {
    // Skips WidgetTest::SetUp on purpose of the scene: the shell and room made here take the place
    // of the plain ones.
    SceneTest::SetUp();
    delete m_poShell;
    // Three pointers to one object, so base helpers and menu tests see the same shell.
    m_poShell = m_poRecorder = m_poMenuShell = new MenuShell;
    m_poShell->Init();
    // Must be set before Enter, which has the room made through it; m_poMenuRoom is null until
    // then. The room writes into the fixture's own log and clickTicks.
    m_poShell->factory = [this](int) { return m_poRoom = m_poMenuRoom = new MenuRoom(&log, &clickTicks); };
    Enter(1);
    Main()->SetBackgroundColor(0, 0, 0);
  }

  void BeforeShellInit() override {
    std::vector<uint8_t> font = texttest::TestSheetBytes();
    m_poApp->m_poResourceManager->AddResource(new TSprite(RT_TEX, FONT_RESOURCE_BASE + DEFAULT_FONT, font.data(),
                                                          static_cast<int32_t>(font.size()),
                                                          m_poApp->m_poResourceManager));
    // Seven cels to a background: four item pictures, two edges and the separator, each with a
    // different last argument so that they can be told apart.
    for (auto [view, width] : {std::pair{VIEW_NARROW, WIDTH_NARROW}, {VIEW_MEDIUM, WIDTH_MEDIUM}, {VIEW_WIDE, WIDTH_WIDE}})
      AddSprite(view, {SolidCel(width, ITEM_H, 10), SolidCel(width, ITEM_H, 11), SolidCel(width, ITEM_H, 12),
                       SolidCel(width, ITEM_H, 13), SolidCel(width, EDGE_H, 14), SolidCel(width, EDGE_H, 15),
                       SolidCel(width, SEPARATOR_H, 16)});
    AddSprite(SUBMENU_ARROW_VIEW, {SolidCel(ARROW_W, ITEM_H, 20), SolidCel(ARROW_W, ITEM_H, 21), SolidCel(ARROW_W, ITEM_H, 22)});
    AddSprite(CHECK_VIEW, {SolidCel(CHECK_W, 10, 30), SolidCel(CHECK_W, 10, 31), SolidCel(CHECK_W, 10, 32)});
    AddSprite(BAR_VIEW, {SolidCel(BAR_W, BAR_H, 40), SolidCel(BAR_W, BAR_H, 41), SolidCel(BAR_W, BAR_H, 42),
                         SolidCel(BAR_W, BAR_H, 43)});
    AddSprite(DROP_VIEW, {SolidCel(80, 20, 50), SolidCel(80, 20, 51), SolidCel(80, 20, 52), SolidCel(80, 20, 53)});
    std::vector<texbytes::Cel> shade;
    // Seven cels of 4 by 4, then an eighth of 800 by 600.
    for (int i = 0; i < 8; ++i) shade.push_back(SolidCel(i == 7 ? 800 : 4, i == 7 ? 600 : 4, 60));
    AddSprite(SHADOW_VIEW, shade);
  }

  kivMenuButton* BarButton(int menuId) { return m_poMenuRoom->GetMenuBarButton(menuId); }
  kivMenu* Menu(int menuId) { return m_poMenuRoom->GetMenu(menuId); }
  bool Shown(int menuId) { return m_poMenuRoom->IsMenuShown(menuId); }

  // An event at a point of the window, aimed at the plane there as the
  // window aims it (the capture plane, else the modal plane, else the plane
  // under the point).
  void At(int type, int x, int y) {
    // Both press and release carry the left-button flag; a move carries none.
    SendAtWindowPoint(m_poShell, type, x, y, type == EVT_MOUSE_MOVE ? 0 : MOD_LEFT_BUTTON);
  }
  void Move(int x, int y) { At(EVT_MOUSE_MOVE, x, y); }
  void Click(int x, int y) {
    At(EVT_MOUSE_DOWN, x, y);
    At(EVT_MOUSE_UP, x, y);
  }
  void ClickBar(int menuId) {
    kivMenuButton* button = BarButton(menuId);
    // The pointer is moved onto the button first, as a real mouse would be, then pressed 5 pixels
    // inside its corner.
    Move(button->GetX() + 5, button->GetY() + 5);
    Click(button->GetX() + 5, button->GetY() + 5);
  }
  // The middle of an item, in main-plane coordinates.
  kivPoint At(kivMenuItem* item) {
    kivMenu* menu = item->GetMenu();
    // An item's place is relative to its menu, so the menu's is added. For a menu at (10, 300) and
    // a 100 by 20 item at (0, 6) this gives (60, 316).
    return {menu->GetX() + item->GetX() + item->GetWidth() / 2, menu->GetY() + item->GetY() + item->GetHeight() / 2};
  }
  void MoveTo(kivMenuItem* item) {
    kivPoint p = At(item);
    Move(p.x, p.y);
  }
  void ClickItem(kivMenuItem* item) {
    // Reckoned once, before any event, so that the move, press and release all land on the same
    // point even if the first changes the menu.
    kivPoint p = At(item);
    Move(p.x, p.y);
    Click(p.x, p.y);
  }

  MenuShell* m_poMenuShell = nullptr;
  MenuRoom* m_poMenuRoom = nullptr;
};

}  // namespace menutest
