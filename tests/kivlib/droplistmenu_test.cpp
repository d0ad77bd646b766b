// Drop lists: a plane's drop list of choices (its menu's items report to
// the button, which relabels itself and tells its plane), and the main
// navigation's rollover drop list (its items are room commands).
#include <gtest/gtest.h>

#include "menutesting.h"

namespace {

using namespace menutest;

constexpr int BUTTON_ID = 7;

// Each test starts with an empty plane at (100, 100) and adds its own buttons. Choices are read
// back from three records: clicks and drops on the plane, commands on the room.
class DropListTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    m_poPlane = new DropPlane;
    m_poPlane->MoveTo(100, 100);
    m_poPlane->Show();
  }
  // The position is the plane's, so the default x of 50 puts the button's corner at 100 + 50 = 150
  // in the window, the number the placement tests count from. showChoice decides whether the
  // button takes over the chosen item's text and keeps quiet about a repeated choice.
  kivDropListButton* Add(bool showChoice, int id = BUTTON_ID, int x = 50) {
    return m_poPlane->AddDropListButton(nullptr, id, DROP_VIEW, x, 50, 1, MENU_CHOICES, showChoice, "Pick", MENU_FONT,
                                        -1, -1, -1);
  }
  // Adds the plane's corner to the button's, then 10 more to land inside it. The move comes first
  // so that the button sees the pointer arrive before the press.
  void ClickButton(kivDropListButton* button) {
    const int x = m_poPlane->GetX() + button->GetX() + 10;
    const int y = m_poPlane->GetY() + button->GetY() + 10;
    Move(x, y);
    Click(x, y);
  }
  kivMenu* Choices() { return Menu(MENU_CHOICES); }
  DropPlane* m_poPlane = nullptr;
};

TEST_F(DropListTest, AClickOpensTheChoicesCentredOnTheButton) {
  kivDropListButton* list = Add(true);
  ASSERT_EQ(m_poPlane->GetDropListButton(BUTTON_ID), list);
  ASSERT_NE(Choices(), nullptr);
  EXPECT_EQ(Choices()->GetStyle(), MENU_STYLE_DROPLIST);
  EXPECT_EQ(Choices()->GetOwner(), list);
  EXPECT_STREQ(list->GetLabelText(), "Pick");

  ClickButton(list);
  ASSERT_TRUE(Shown(MENU_CHOICES));
  // Three items between a top and a bottom edge; half of this height lies above the button's y of
  // 150.
  const int height = 2 * EDGE_H + 3 * ITEM_H;
  EXPECT_EQ(Choices()->GetX(), 150 - WIDTH_NARROW / 2);
  EXPECT_EQ(Choices()->GetY() + 20, 150 - height / 2);
  // The click that opens the menu is reported to the plane as an ordinary click too.
  EXPECT_EQ(m_poPlane->clicks, (std::vector<int>{BUTTON_ID}));
}

TEST_F(DropListTest, AClickWhileTheMenuIsOpenClosesItAndIsStillReported) {
  kivDropListButton* list = Add(true);
  list->SetPlacement(DROPLIST_BELOW);
  ClickButton(list);
  ASSERT_TRUE(Shown(MENU_CHOICES));
  // Click is called directly to test the button's own closing: a pointer press outside the menu
  // closes it anyway, as the end of this test shows.
  list->Click();
  EXPECT_FALSE(Shown(MENU_CHOICES));
  EXPECT_EQ(m_poPlane->clicks, (std::vector<int>{BUTTON_ID, BUTTON_ID}));
  // A press outside the open menu closes it too.
  ClickButton(list);
  At(EVT_MOUSE_DOWN, 5, 5);
  EXPECT_FALSE(Shown(MENU_CHOICES));
}

TEST_F(DropListTest, BelowPlacementOpensUnderTheButton) {
  kivDropListButton* list = Add(true);
  list->SetPlacement(DROPLIST_BELOW);
  ClickButton(list);
  // The menu's left edge lines up with the button's at 150, where the centred placement would put
  // it half a menu width further left.
  EXPECT_EQ(Choices()->GetX(), 150);
  EXPECT_EQ(Choices()->GetY() + 20, 150 + 20);
}

TEST_F(DropListTest, AChosenItemIsSelectedShownOnTheButtonAndReported) {
  kivDropListButton* list = Add(true);
  ClickButton(list);
  // The menu holds the items 401, 402 and 403 in this order, so 402 is index 1.
  ClickItem(Choices()->GetItem(402));
  EXPECT_FALSE(Shown(MENU_CHOICES));
  EXPECT_EQ(list->GetSelectedItem(), 402);
  EXPECT_EQ(list->GetSelectedIndex(), 1);
  EXPECT_STREQ(list->GetLabelText(), "Green");
  EXPECT_EQ(m_poPlane->drops, (std::vector<std::pair<int, int>>{{402, BUTTON_ID}}));
  // The choice goes to the plane as a pair of item and button id, and the room gets no command for
  // it.
  EXPECT_TRUE(m_poMenuRoom->commands.empty());
  // The same choice again only closes the menu.
  ClickButton(list);
  ClickItem(Choices()->GetItem(402));
  EXPECT_FALSE(Shown(MENU_CHOICES));
  EXPECT_EQ(m_poPlane->drops.size(), 1u);
}

// Choosing 401 twice gives two reports here, where a button that shows its choice would report the
// first one and stay silent on the second.
TEST_F(DropListTest, WithoutShowingTheChoiceEveryChoiceIsReported) {
  kivDropListButton* list = Add(false);
  for (int i = 0; i < 2; ++i) {
    ClickButton(list);
    ClickItem(Choices()->GetItem(401));
  }
  EXPECT_EQ(m_poPlane->drops, (std::vector<std::pair<int, int>>{{401, BUTTON_ID}, {401, BUTTON_ID}}));
  EXPECT_STREQ(list->GetLabelText(), "Pick");
}

TEST_F(DropListTest, SelectingByIndexReportsOnlyWhenAsked) {
  kivDropListButton* list = Add(false);
  // Before any choice the index is -1. The selection then goes from 401 at index 0, set silently,
  // to 403 at index 2, set with a report; index 9 is past the end and leaves 403 in place.
  EXPECT_EQ(list->GetSelectedIndex(), -1);
  list->SelectIndex(0, false);
  EXPECT_EQ(list->GetSelectedItem(), 401);
  EXPECT_EQ(list->GetSelectedIndex(), 0);
  EXPECT_TRUE(m_poPlane->drops.empty());
  list->SelectIndex(2, true);
  EXPECT_EQ(m_poPlane->drops, (std::vector<std::pair<int, int>>{{403, BUTTON_ID}}));
  list->SelectIndex(9, true);  // no such item
  EXPECT_EQ(list->GetSelectedItem(), 403);
}

TEST_F(DropListTest, TwoButtonsOnOneMenuShareItAndItReportsToTheFirst) {
  kivDropListButton* first = Add(true, 7, 10);
  // The second button names the same menu number, so no new menu is made and the owner stays the
  // button that came first.
  kivDropListButton* second = Add(true, 8, 200);
  EXPECT_EQ(m_poMenuRoom->menus.Size(), 5);  // the bar's four and the one list
  EXPECT_EQ(Choices()->GetOwner(), first);
  ClickButton(second);
  ClickItem(Choices()->GetItem(403));
  // Though the second button opened the menu, the choice of 403 lands on the owner, and the second
  // button still has no selection.
  EXPECT_EQ(first->GetSelectedItem(), 403);
  EXPECT_EQ(second->GetSelectedItem(), -1);
  // When a button goes, so does its menu, and no menu reports to it.
  m_poPlane->DeleteDropListButton(first, -1);
  EXPECT_EQ(Choices(), nullptr);
}

TEST_F(DropListTest, TheNavigationDropListDimsTheScreenAndSendsCommands) {
  // The button is made here and handed over, because passing null as the other tests do gives a
  // plain drop list button without sounds or navigation style.
  auto* list = new kivRolloverDropListButton(MENU_CHOICES, MENU_ANCHOR_TOP_LEFT, false, MENU_STYLE_NAVIGATION);
  list->SetSounds(91, 92, 93);
  m_poPlane->AddDropListButton(list, BUTTON_ID, DROP_VIEW, 50, 50, 1, MENU_CHOICES, false, "Games", MENU_FONT, -1,
                               -1, -1);
  // The hover sound plays when the pointer comes onto the button, not as it
  // moves on within it.
  Move(160, 160);
  Move(165, 162);
  EXPECT_EQ(m_poRecorder->sounds, (std::vector<int>{92}));
  Click(165, 162);
  // The hover sound is already at index 0, so the press sound must be at index 1. The size is
  // checked as a minimum, since later sounds do not matter here.
  ASSERT_GE(m_poRecorder->sounds.size(), 2u);
  EXPECT_EQ(m_poRecorder->sounds[1], 91);
  ASSERT_TRUE(Shown(MENU_CHOICES));
  ASSERT_NE(Choices()->GetShadow(), nullptr);
  EXPECT_TRUE(Choices()->GetShadow()->IsShown());
  // Centred on the button's centre.
  EXPECT_EQ(Choices()->GetX(), 150 + 40 - WIDTH_MEDIUM / 2);
  ClickItem(Choices()->GetItem(402));
  ASSERT_EQ(m_poMenuRoom->commands.size(), 1u);
  EXPECT_EQ(m_poMenuRoom->commands[0].command, 402);
  EXPECT_EQ(m_poMenuRoom->commands[0].menuId, MENU_CHOICES);
  // Choosing an item takes the shadow away together with the menu. The button keeps no selection
  // and the plane hears nothing, because the choice went to the room as a command.
  EXPECT_FALSE(Choices()->GetShadow()->IsShown());
  EXPECT_EQ(list->GetSelectedItem(), -1);
  EXPECT_TRUE(m_poPlane->drops.empty());
}

}  // namespace
