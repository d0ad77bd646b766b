// The engine's menus: the bar and its buttons, building, laying out and
// placing a menu, sub-menus and their half-second wait, choosing, closing,
// shortcut texts, check marks and the room's item and bar operations.
#include <gtest/gtest.h>

#include <string>

#include "menutesting.h"

namespace {

using namespace menutest;

// Open, Save, a separator, Recent, Quit.
constexpr int FILE_MENU_HEIGHT = 2 * EDGE_H + 4 * ITEM_H + SEPARATOR_H;

std::vector<int> Items(kivMenu* menu) {
  std::vector<int> ids;
  for (int i = 0; i < menu->GetItemCount(); ++i) ids.push_back(menu->GetItemAt(i)->GetCommandId());
  return ids;
}

TEST_F(MenuTest, BarButtonsStandInARowAndTheirMenusAreBuilt) {
  ASSERT_EQ(m_poMenuRoom->m_oMenuBarButtons.Size(), 3);
  for (int i = 0; i < 3; ++i) {
    auto* button = m_poMenuRoom->m_oMenuBarButtons.AtAs<kivMenuButton>(i);
    EXPECT_EQ(button->GetX(), i * BAR_W);
    EXPECT_EQ(button->GetY(), BAR_Y);
  }
  // The sub-menu named by an item is built with its menu, before it.
  EXPECT_EQ(m_poMenuRoom->roomInitMenus, (std::vector<int>{MENU_RECENT, MENU_FILE, MENU_EDIT, MENU_VIEW}));
  EXPECT_EQ(m_poMenuShell->shellInitMenus, m_poMenuRoom->roomInitMenus);
  EXPECT_EQ(Items(Menu(MENU_FILE)), (std::vector<int>{101, 102, -2, 103, 104}));
  EXPECT_FALSE(Shown(MENU_FILE));
}

TEST_F(MenuTest, ABarMenuOpensUpwardFromItsButton) {
  ClickBar(MENU_FILE);
  ASSERT_TRUE(Shown(MENU_FILE));
  kivMenu* menu = Menu(MENU_FILE);
  EXPECT_EQ(m_poShell->GetModalPlane(), menu);
  EXPECT_EQ(menu->GetMenuHeight(), FILE_MENU_HEIGHT);
  EXPECT_EQ(menu->GetMenuWidth(), WIDTH_NARROW);
  // The plane has a strip of 20 above the top piece, whose top stands where
  // the menu's height above the bar puts it.
  EXPECT_EQ(menu->GetX(), 0);
  EXPECT_EQ(menu->GetY() + 20, BAR_Y - FILE_MENU_HEIGHT);
  EXPECT_EQ(menu->GetItemAt(0)->GetY(), 20 + EDGE_H);
  EXPECT_EQ(menu->GetItemAt(3)->GetY(), 20 + EDGE_H + 2 * ITEM_H + SEPARATOR_H);
  EXPECT_EQ(menu->GetView(1)->GetY(), 20 + FILE_MENU_HEIGHT - EDGE_H);
}

TEST_F(MenuTest, AMenuIsPlacedByItsAnchorAndKeptOnTheScreen) {
  kivMenu* menu = Menu(MENU_EDIT);
  const int height = 2 * EDGE_H + 2 * ITEM_H;
  struct Case {
    int x, y, anchor, left, top;
  } cases[] = {
      {400, 300, MENU_ANCHOR_CENTRE, 350, 300 - height / 2},
      {400, 300, MENU_ANCHOR_TOP_LEFT, 400, 300},
      {400, 300, MENU_ANCHOR_BOTTOM_LEFT, 400, 300 - height},
      {780, 590, MENU_ANCHOR_TOP_LEFT, 800 - WIDTH_NARROW, 600 - height},
  };
  for (const Case& c : cases) {
    m_poMenuRoom->HideAllMenus();
    m_poMenuRoom->ShowMenu(MENU_EDIT, c.x, c.y, c.anchor, nullptr, MENU_STYLE_BAR);
    EXPECT_EQ(menu->GetX(), c.left) << c.anchor << " at " << c.x;
    EXPECT_EQ(menu->GetY() + 20, c.top) << c.anchor << " at " << c.x;
  }
}

// A bar menu taller than the room above the bar (a long games list) keeps
// its first items on the screen: its top stands at the screen's top and its
// foot goes over the bar instead.
TEST_F(MenuTest, AMenuTallerThanTheRoomAboveItsButtonKeepsItsTopOnTheScreen) {
  kivMenu* menu = m_poMenuRoom->CreateMenu(MENU_EMPTY, MENU_STYLE_BAR, true);
  ASSERT_NE(menu, nullptr);
  for (int i = 0; i < 29; ++i) ASSERT_TRUE(menu->AddItem({900 + i, "Item", -1, 0}, -1, -2, true));
  ASSERT_GT(menu->GetMenuHeight(), BAR_Y);
  ASSERT_LE(menu->GetMenuHeight(), 600);
  m_poMenuRoom->ShowMenu(MENU_EMPTY, 0, BAR_Y, MENU_ANCHOR_BOTTOM_LEFT, nullptr, MENU_STYLE_BAR);
  EXPECT_EQ(menu->GetY() + 20, 0);
  EXPECT_EQ(menu->GetItemAt(0)->GetY() + menu->GetY(), EDGE_H);
  EXPECT_LE(menu->GetY() + 20 + menu->GetMenuHeight(), 600);
  // Placed past the left edge, it comes back in as well.
  m_poMenuRoom->HideAllMenus();
  m_poMenuRoom->ShowMenu(MENU_EDIT, -30, 300, MENU_ANCHOR_TOP_LEFT, nullptr, MENU_STYLE_BAR);
  EXPECT_EQ(Menu(MENU_EDIT)->GetX(), 0);
}

// Escape closes the menu on top: a sub-menu first, then its menu, whose bar
// button looks as before it was clicked; the press reaches nothing else, and
// the next click lands where it is aimed.
TEST_F(MenuTest, EscapeClosesTheTopMenuAndTheNextClickLandsOnTheTable) {
  kivButton* table = Main()->AddButton(nullptr, 7, BAR_VIEW, 600, 100, 5, nullptr, -1, -1, -1, -1, 0);
  ASSERT_NE(table, nullptr);
  ClickBar(MENU_FILE);
  ClickItem(Menu(MENU_FILE)->GetItem(103));
  ASSERT_TRUE(Shown(MENU_RECENT));
  Key(27);
  EXPECT_FALSE(Shown(MENU_RECENT));
  ASSERT_TRUE(Shown(MENU_FILE));
  EXPECT_EQ(m_poShell->GetModalPlane(), Menu(MENU_FILE));
  EXPECT_EQ(Menu(MENU_FILE)->GetOpenSubMenuItem(), -1);
  EXPECT_EQ(Menu(MENU_FILE)->GetItem(103)->GetState(), BUTTON_NORMAL);
  Key(27);
  EXPECT_FALSE(Shown(MENU_FILE));
  EXPECT_EQ(m_poShell->GetModalPlane(), nullptr);
  EXPECT_EQ(BarButton(MENU_FILE)->GetState(), BUTTON_NORMAL);
  EXPECT_TRUE(m_poMenuRoom->commands.empty());
  Move(610, 110);
  Click(610, 110);
  EXPECT_EQ(log, (std::vector<std::string>{"click:7"}));
  EXPECT_FALSE(Shown(MENU_FILE));
}

TEST_F(MenuTest, TheBackgroundIsTheFirstViewWideEnoughForTheWidestItem) {
  // An item measures its label (5 pixels a character here), the check mark
  // and the arrow; the view must be 10 wider.
  struct Case {
    int characters;
    const char* shortcut;
    int view;
  } cases[] = {
      {15, nullptr, VIEW_NARROW},  // 75 + 14 + 10 = 99
      {16, nullptr, VIEW_MEDIUM},  // 104
      {15, "S", VIEW_MEDIUM},      // 104 with the shortcut's width
      {23, nullptr, VIEW_MEDIUM},  // 139
      {24, nullptr, VIEW_WIDE},    // 144
      {40, nullptr, VIEW_WIDE},    // wider than every view: the last one
  };
  for (const Case& c : cases) {
    m_poMenuRoom->DeleteMenu(MENU_EMPTY);
    kivMenu* menu = m_poMenuRoom->CreateMenu(MENU_EMPTY, MENU_STYLE_BAR, true);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->ChooseBackgroundView(), VIEW_NARROW);  // no items: at least 10 wide
    std::string label(static_cast<size_t>(c.characters), 'x');
    const int shortcut = c.shortcut ? c.shortcut[0] : 0;
    ASSERT_TRUE(menu->AddItem({900, label.c_str(), -1, shortcut}, -1, -2, true));
    EXPECT_EQ(menu->ChooseBackgroundView(), c.view) << c.characters;
    EXPECT_EQ(menu->GetItemAt(0)->GetView(), c.view) << c.characters;
    EXPECT_EQ(menu->GetView(0)->GetView(), c.view) << c.characters;
  }
}

TEST_F(MenuTest, ASubMenuOpensHalfASecondAfterThePointerRestsOnItsItem) {
  ClickBar(MENU_FILE);
  kivMenuItem* recent = Menu(MENU_FILE)->GetItem(103);
  MoveTo(recent);
  Frames(15);
  // Moving on within the item does not start the wait again.
  kivPoint p = At(recent);
  Move(p.x - 20, p.y + 3);
  Frames(14);
  EXPECT_FALSE(Shown(MENU_RECENT));
  FrameAfter(1);
  ASSERT_TRUE(Shown(MENU_RECENT));
  EXPECT_EQ(m_poShell->GetModalPlane(), Menu(MENU_RECENT));
  EXPECT_EQ(Menu(MENU_RECENT)->GetParentMenu(), Menu(MENU_FILE));
  // Opened beside its item: 5 pixels back over the parent and up.
  EXPECT_EQ(Menu(MENU_RECENT)->GetX(), Menu(MENU_FILE)->GetX() + WIDTH_NARROW - 5);

  // Inside the sub-menu the item that opened it stays lit, the others not.
  MoveTo(Menu(MENU_RECENT)->GetItem(201));
  EXPECT_EQ(recent->GetState(), BUTTON_HIGHLIGHTED);
  EXPECT_EQ(Menu(MENU_FILE)->GetItem(101)->GetState(), BUTTON_NORMAL);
  EXPECT_EQ(Menu(MENU_RECENT)->GetItem(201)->GetState(), BUTTON_HIGHLIGHTED);

  // An item without sub-menu closes it.
  MoveTo(Menu(MENU_FILE)->GetItem(101));
  EXPECT_FALSE(Shown(MENU_RECENT));
  EXPECT_TRUE(Shown(MENU_FILE));
  EXPECT_EQ(m_poShell->GetModalPlane(), Menu(MENU_FILE));
}

TEST_F(MenuTest, LeavingTheItemBeforeTheWaitEndsOpensNothing) {
  ClickBar(MENU_FILE);
  MoveTo(Menu(MENU_FILE)->GetItem(103));
  Frames(20);
  MoveTo(Menu(MENU_FILE)->GetItem(104));
  Frames(40);
  EXPECT_FALSE(Shown(MENU_RECENT));
}

TEST_F(MenuTest, ClickingAnItemWithASubMenuOpensItAtOnce) {
  ClickBar(MENU_FILE);
  ClickItem(Menu(MENU_FILE)->GetItem(103));
  EXPECT_TRUE(Shown(MENU_RECENT));
  EXPECT_TRUE(m_poMenuRoom->commands.empty());
}

TEST_F(MenuTest, ChoosingAnItemClosesEveryMenuBeforeTheCommand) {
  ClickBar(MENU_FILE);
  m_poRecorder->sounds.clear();
  ClickItem(Menu(MENU_FILE)->GetItem(103));
  ClickItem(Menu(MENU_RECENT)->GetItem(202));
  ASSERT_EQ(m_poMenuRoom->commands.size(), 1u);
  EXPECT_EQ(m_poMenuRoom->commands[0].command, 202);
  EXPECT_EQ(m_poMenuRoom->commands[0].menuId, MENU_RECENT);
  EXPECT_FALSE(m_poMenuRoom->commands[0].anyMenuShown);
  EXPECT_FALSE(Shown(MENU_FILE));
  EXPECT_EQ(m_poShell->GetModalPlane(), nullptr);
  // Items have the shell's press sound.
  EXPECT_EQ(m_poRecorder->sounds, (std::vector<int>{PRESS_SOUND, PRESS_SOUND}));
}

TEST_F(MenuTest, SeparatorsCannotBeChosenAndMakeNoSound) {
  ClickBar(MENU_FILE);
  m_poRecorder->sounds.clear();
  kivMenuItem* separator = Menu(MENU_FILE)->GetItemAt(2);
  ASSERT_TRUE(separator->IsSeparator());
  EXPECT_EQ(separator->GetCel(), 6);
  ClickItem(separator);
  EXPECT_TRUE(m_poMenuRoom->commands.empty());
  EXPECT_TRUE(m_poRecorder->sounds.empty());
  EXPECT_TRUE(Shown(MENU_FILE));
  EXPECT_EQ(separator->GetCel(), 6);
}

TEST_F(MenuTest, AButtonDownOutsideEveryMenuClosesThemAll) {
  ClickBar(MENU_FILE);
  ClickItem(Menu(MENU_FILE)->GetItem(103));
  At(EVT_MOUSE_DOWN, 600, 100);
  EXPECT_FALSE(Shown(MENU_FILE));
  EXPECT_FALSE(Shown(MENU_RECENT));
  EXPECT_EQ(m_poShell->GetModalPlane(), nullptr);
  EXPECT_TRUE(m_poMenuRoom->commands.empty());
}

TEST_F(MenuTest, AnotherBarButtonTakesOverAndItsOwnButtonCloses) {
  ClickBar(MENU_FILE);
  ClickBar(MENU_EDIT);
  EXPECT_FALSE(Shown(MENU_FILE));
  EXPECT_TRUE(Shown(MENU_EDIT));
  EXPECT_EQ(m_poShell->GetModalPlane(), Menu(MENU_EDIT));
  ClickBar(MENU_EDIT);
  EXPECT_FALSE(Shown(MENU_EDIT));
  EXPECT_EQ(m_poShell->GetModalPlane(), nullptr);
}

TEST_F(MenuTest, ShortcutsShowTheirCharacterOrTheKeysName) {
  EXPECT_EQ(kivMenu::GetShortcutText(0), "");
  EXPECT_EQ(kivMenu::GetShortcutText(65), "A");
  EXPECT_EQ(kivMenu::GetShortcutText('0'), "0");
  EXPECT_EQ(kivMenu::GetShortcutText(1), "Alt+Enter");
  EXPECT_EQ(kivMenu::GetShortcutText(0x141), "A");  // only the low byte counts
  kivMenu* menu = Menu(MENU_FILE);
  ASSERT_NE(menu->GetItem(104)->GetShortcutText(), nullptr);
  EXPECT_STREQ(menu->GetItem(104)->GetShortcutText()->GetText(), "Alt+Enter");
  EXPECT_STREQ(menu->GetItem(102)->GetShortcutText()->GetText(), "S");
  EXPECT_EQ(menu->GetItem(101)->GetShortcutText(), nullptr);
  // It stands at the item's right end, clear of the picture's frame.
  ClickBar(MENU_FILE);
  kivText* text = menu->GetItem(104)->GetShortcutText();
  EXPECT_TRUE(text->IsShown());
  EXPECT_EQ(text->GetX() + text->GetWidth(), WIDTH_NARROW - 14);
}

TEST_F(MenuTest, TheRoomSaysWhetherAnItemIsEnabledEachTimeItsMenuOpens) {
  m_poMenuRoom->disabled.insert(102);
  ClickBar(MENU_FILE);
  kivMenuItem* save = Menu(MENU_FILE)->GetItem(102);
  EXPECT_FALSE(save->IsEnabled());
  EXPECT_EQ(save->GetState(), BUTTON_DISABLED);
  ClickItem(save);
  EXPECT_TRUE(m_poMenuRoom->commands.empty());
  m_poMenuRoom->HideAllMenus();
  m_poMenuRoom->disabled.clear();
  const int asked = m_poMenuRoom->enabledQuestions;
  ClickBar(MENU_FILE);
  EXPECT_TRUE(save->IsEnabled());
  EXPECT_EQ(m_poMenuRoom->enabledQuestions - asked, 5);
}

TEST_F(MenuTest, ItemsGoWhereTheyAreAskedAndAreRemovedByCount) {
  kivMenu* menu = Menu(MENU_EDIT);
  const MenuItemRecord other{501, "Other", -1, 0};
  EXPECT_TRUE(menu->AddItem(other, -1, -1, true));
  EXPECT_TRUE(menu->AddItem(other, -1, 111, true));
  EXPECT_TRUE(menu->AddItem(other, -1, -112, true));
  EXPECT_EQ(Items(menu), (std::vector<int>{501, 111, 501, 501, 112}));
  EXPECT_FALSE(menu->AddItem(other, -1, 777, true));
  EXPECT_FALSE(menu->AddItem({-1, "", -1, 0}, -1, -2, true));
  EXPECT_FALSE(menu->AddItemById(999, -1, -2, true));
  EXPECT_EQ(Items(menu), (std::vector<int>{501, 111, 501, 501, 112}));

  EXPECT_TRUE(menu->RemoveItem(501, 2));
  EXPECT_EQ(Items(menu), (std::vector<int>{501, 111, 501, 112}));
  EXPECT_TRUE(menu->RemoveItem(501, 0));
  EXPECT_EQ(Items(menu), (std::vector<int>{111, 501, 112}));
  EXPECT_FALSE(menu->RemoveItem(501, 2));
  EXPECT_FALSE(menu->RemoveItem(777, 0));
  EXPECT_EQ(menu->GetMenuHeight(), 2 * EDGE_H + 3 * ITEM_H);
  EXPECT_EQ(menu->GetHeight(), menu->GetMenuHeight() + 20);

  // Several records in a row follow one another.
  const MenuItemRecord pair[] = {{201, "One", -1, 0}, {202, "Two", -1, 0}, {-1, "", -1, 0}};
  EXPECT_TRUE(menu->AddItems(pair, -1, -1, true));
  EXPECT_EQ(Items(menu), (std::vector<int>{201, 202, 111, 501, 112}));
}

TEST_F(MenuTest, ReplacingAnItemTakesTheOtherRecordWhole) {
  kivMenu* menu = Menu(MENU_EDIT);
  m_poMenuRoom->ReplaceMenuItem(104, 111);
  kivMenuItem* item = menu->GetItem(104);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(menu->GetItem(111), nullptr);
  EXPECT_EQ(item->GetID(), 104);
  EXPECT_STREQ(item->GetLabelText(), "Quit");
  EXPECT_STREQ(item->GetShortcutText()->GetText(), "Alt+Enter");
  menu->UpdateItem(103, 104);
  EXPECT_EQ(item->GetSubMenu(), MENU_RECENT);
  EXPECT_NE(item->GetArrow(), nullptr);
  EXPECT_STREQ(item->GetShortcutText()->GetText(), "");
  menu->UpdateItem(111, 103);
  EXPECT_EQ(item->GetArrow(), nullptr);
  // An id no menu holds changes nothing.
  m_poMenuRoom->ReplaceMenuItem(104, 4242);
  EXPECT_EQ(Items(menu), (std::vector<int>{111, 112}));
}

TEST_F(MenuTest, CheckMarksComeAndGoAndFollowTheItemsState) {
  m_poMenuRoom->CheckMenuItem(101);
  kivMenuItem* open = Menu(MENU_FILE)->GetItem(101);
  ASSERT_TRUE(open->IsChecked());
  ClickBar(MENU_FILE);
  EXPECT_TRUE(open->GetCheckMark()->IsShown());
  EXPECT_EQ(open->GetCheckMark()->GetCel(), 0);
  MoveTo(open);
  EXPECT_EQ(open->GetCheckMark()->GetCel(), 1);
  m_poMenuRoom->DisableMenuItem(101);
  EXPECT_EQ(open->GetCheckMark()->GetCel(), 2);
  m_poMenuRoom->UncheckMenuItem(101);
  EXPECT_FALSE(open->IsChecked());
}

TEST_F(MenuTest, BarButtonsAreInsertedAndRemovedInPlace) {
  auto xs = [this] {
    std::vector<std::pair<int, int>> row;
    for (int i = 0; i < m_poMenuRoom->m_oMenuBarButtons.Size(); ++i) {
      auto* button = m_poMenuRoom->m_oMenuBarButtons.AtAs<kivMenuButton>(i);
      row.emplace_back(button->GetMenuId(), button->GetX());
    }
    return row;
  };
  EXPECT_TRUE(m_poMenuRoom->InsertMenuBarButton(50, 30, MENU_EDIT));
  EXPECT_EQ(xs(), (std::vector<std::pair<int, int>>{{10, 0}, {11, 40}, {50, 80}, {12, 110}}));
  EXPECT_NE(Menu(50), nullptr);
  EXPECT_TRUE(m_poMenuRoom->InsertMenuBarButton(51, 25, -2));
  EXPECT_EQ(xs().back(), (std::pair<int, int>{51, 135}));
  m_poMenuRoom->RemoveMenuBarButton(51);
  m_poMenuRoom->RemoveMenuBarButton(MENU_FILE);
  EXPECT_EQ(xs(), (std::vector<std::pair<int, int>>{{11, 0}, {50, 40}, {12, 70}}));
  EXPECT_TRUE(m_poMenuRoom->InsertMenuBarButton(51, 40, -1));
  EXPECT_EQ(xs(), (std::vector<std::pair<int, int>>{{51, 0}, {11, 40}, {50, 70}, {12, 110}}));
  // A menu the room does not know, or a place that does not exist.
  const int buttons = m_poMenuRoom->m_oMenuBarButtons.Size();
  EXPECT_FALSE(m_poMenuRoom->InsertMenuBarButton(52, 40, -2));
  EXPECT_FALSE(m_poMenuRoom->InsertMenuBarButton(50, 40, 4242));
  EXPECT_EQ(m_poMenuRoom->m_oMenuBarButtons.Size(), buttons);
  EXPECT_EQ(Main()->m_oButtons.Size(), buttons);
}

TEST_F(MenuTest, HidingTheBarHidesItsButtonsAndARebuiltBarReplacesTheOld) {
  m_poMenuRoom->HideMenuBar();
  EXPECT_TRUE(BarButton(MENU_FILE)->IsHidden());
  m_poMenuRoom->ShowMenuBar();
  EXPECT_TRUE(BarButton(MENU_FILE)->IsShown());
  m_poMenuRoom->DeleteMenu(MENU_EDIT);
  EXPECT_EQ(Menu(MENU_EDIT), nullptr);
  EXPECT_TRUE(m_poMenuRoom->InitMenuBar());
  EXPECT_EQ(m_poMenuRoom->m_oMenuBarButtons.Size(), 3);
  EXPECT_EQ(Main()->m_oButtons.Size(), 3);
  EXPECT_EQ(m_poMenuRoom->menus.Size(), 4);
}

TEST_F(MenuTest, ADefinitionHoldsExactlyItsItems) {
  MenuDefinition raw{7, {5, 6, -1, 8, 9}};
  MenuDefinition copy;
  CopyMenuDefinition(raw, copy);
  EXPECT_EQ(copy.menuId, 7);
  EXPECT_EQ(copy.items[0], 5);
  EXPECT_EQ(copy.items[1], 6);
  for (int i = 2; i < MENU_MAX_ITEMS; ++i) EXPECT_EQ(copy.items[i], -1) << i;
}

TEST_F(MenuTest, AShadowDimsTheScreenWhileItsMenuIsOpen) {
  m_poMenuRoom->ShowMenuShadow(MENU_EDIT);
  kivView* shadow = Menu(MENU_EDIT)->GetShadow();
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(shadow->GetPlane(), Main());
  EXPECT_EQ(shadow->GetCel(), 7);
  EXPECT_EQ(shadow->GetAlpha(), 159);
  EXPECT_EQ(shadow->GetPriority(), 10099);
  m_poMenuRoom->ShowMenu(MENU_EDIT, 400, 300, MENU_ANCHOR_CENTRE, nullptr, MENU_STYLE_BAR);
  EXPECT_TRUE(shadow->IsShown());
  m_poMenuRoom->HideMenu(MENU_EDIT);
  EXPECT_FALSE(shadow->IsShown());
  m_poMenuRoom->ShowMenuShadow(MENU_EDIT);
  EXPECT_EQ(Menu(MENU_EDIT)->GetShadow(), shadow);  // made once
}

TEST_F(MenuTest, AMenuAndItsItemsAreDrawnOverTheRoom) {
  ClickBar(MENU_EDIT);
  FrameAfter(1);
  Window()->UpdateDirtyRects();
  kivMenu* menu = Menu(MENU_EDIT);
  // Cel 0 of the narrow view (ramp colour 10) where an item stands, the top
  // piece (14) above it.
  const int x = menu->GetX() + WIDTH_NARROW / 2;
  const int itemY = menu->GetY() + 20 + EDGE_H + ITEM_H / 2;
  EXPECT_EQ(Window()->GetPixel(menu->GetX() + WIDTH_NARROW - 3, itemY), RampColour(10) | 0xFF000000u);
  EXPECT_EQ(Window()->GetPixel(x, menu->GetY() + 20 + 2), RampColour(14) | 0xFF000000u);
}

}  // namespace
