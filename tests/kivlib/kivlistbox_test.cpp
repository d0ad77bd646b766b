/*
 * Drives a kivListBox through simulated mouse, wheel and frame input as well as direct calls, then
 * checks the window of visible rows, the thumb, the selection and the reports. Most tests build
 * the box with AddList and compare GetFirstVisibleItem, which says which item row 0 shows.
 * Selection changes arrive in Log as "list:3", where 3 is the list's id and not an item index.
 * Tests clear the log after their setup selections so that only the step under test is counted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controltesting.h"
#include "kivlib/kivlistbox.h"

namespace {

using namespace controltest;

constexpr int LIST_ID = 3;
// The list stands at (100, 50): rows of 190 x 15 from (105, 55), the thumb
// at x 300 travelling from y 70 to 220 (150 pixels), the back arrow at
// (300, 50), the forward arrow at (300, 230), the track 16 x 160 at (300, 70).
constexpr int ROWS = 12;
// With 30 items and 12 rows the first visible item runs from 0 to 18, so one item is worth 150 /
// 18 = 8.33 pixels of thumb travel. The expected positions below follow from this.
constexpr int THUMB_X = 300;
constexpr int TRAVEL_START = 70;
constexpr int TRAVEL_END = 220;

class ListBoxes : public ControlTest {
 protected:
  // Items get code -1, which adds no code to their text, so "Item 4" can be compared as it stands.
  // With the default 12 rows, more than 12 items are needed before anything scrolls.
  kivListBox* AddList(int items, int rows = ROWS) {
    kivListBox* box = Plane()->AddListBox(nullptr, LIST_ID, LIST_VIEW, 100, 50, 10, 0, ARROW_VIEW, 200, 180,
                                          ARROW_VIEW, 200, 0, THUMB_VIEW, 200, 20, 170, 200, 20, 16, 160, 5, 5, 190,
                                          15, rows, DEFAULT_FONT, DEFAULT_FONT, DEFAULT_FONT, 0, 0, 200, MARK_VIEW);
    for (int i = 0; i < items; ++i) box->AddItem(nullptr, ("Item " + std::to_string(i)).c_str(), -1, i);
    return box;
  }
  // Aims at the middle of a 15 pixel row, counted from the window's top and not from the first
  // item: row 2 gives 55 + 30 + 7 = 92.
  static int RowY(int row) { return 55 + 15 * row + 7; }
  static int ThumbY(kivListBox* box) { return box->GetThumb()->GetY(); }
};

TEST_F(ListBoxes, ScrollStopsAtTheLastPageAndTheFirstItem) {
  kivListBox* box = AddList(30);
  box->Scroll(false, 17);
  EXPECT_EQ(box->GetFirstVisibleItem(), 17);
  // 17 + 5 would be 22, but the last full page starts at 30 - 12 = 18.
  box->Scroll(false, 5);
  EXPECT_EQ(box->GetFirstVisibleItem(), 18);
  EXPECT_EQ(ThumbY(box), TRAVEL_END);
  box->Scroll(true, 15);
  EXPECT_EQ(box->GetFirstVisibleItem(), 3);
  // 3 - 11 is negative, so the window stops at item 0.
  box->Scroll(true, 11);
  EXPECT_EQ(box->GetFirstVisibleItem(), 0);
  EXPECT_EQ(ThumbY(box), TRAVEL_START);
  EXPECT_STREQ(box->GetRow(0)->GetText(), "Item 0");
  EXPECT_TRUE(Log().empty());  // scrolling reports nothing
}

TEST_F(ListBoxes, ThumbPlaceFollowsTheFirstItem) {
  kivListBox* box = AddList(30);
  // The offset is cut down to whole pixels: item 17 gives 17 * 150 / 18 = 141.67, hence 141, while
  // item 9 gives exactly 75.
  const struct {
    int first, y;
  } cases[] = {{0, TRAVEL_START}, {9, TRAVEL_START + 75}, {17, TRAVEL_START + 141}, {18, TRAVEL_END}};
  for (const auto& c : cases) {
    box->PositionThumb(c.first);
    EXPECT_EQ(ThumbY(box), c.y) << c.first;
  }
}

TEST_F(ListBoxes, DraggingTheThumbRoundsToTheNearestItemAndSnapsOnRelease) {
  kivListBox* box = AddList(30);
  // The thumb is grabbed 5 pixels below its top, so each later y inside the track carries the same
  // + 5 to keep the thumb's top at the intended offset.
  Press(THUMB_X + 5, TRAVEL_START + 5);
  Move(THUMB_X + 5, TRAVEL_START + 76 + 5);  // 76 / 8.33 = 9.12
  EXPECT_EQ(box->GetFirstVisibleItem(), 9);
  EXPECT_STREQ(box->GetRow(0)->GetText(), "Item 9");  // the rows follow live
  Move(THUMB_X + 5, TRAVEL_START + 80 + 5);  // 9.6
  EXPECT_EQ(box->GetFirstVisibleItem(), 10);
  Move(THUMB_X + 5, 590);  // past the end
  EXPECT_EQ(ThumbY(box), TRAVEL_END);
  EXPECT_EQ(box->GetFirstVisibleItem(), 18);
  Move(THUMB_X + 5, TRAVEL_START + 80 + 5);
  // Between items the thumb follows the pointer at offset 80; letting go moves it to the exact
  // place of item 10, which is 83.
  Release(THUMB_X + 5, TRAVEL_START + 80 + 5);
  EXPECT_EQ(box->GetFirstVisibleItem(), 10);
  EXPECT_EQ(ThumbY(box), TRAVEL_START + 83);  // 10 * 150 / 18
  Move(THUMB_X + 5, 300);  // released: no more dragging
  EXPECT_EQ(box->GetFirstVisibleItem(), 10);
}

TEST_F(ListBoxes, TrackClicksScrollAPageAndArrowsAnItem) {
  kivListBox* box = AddList(30);
  // A page is 11 items, one less than the 12 rows, so the old last row becomes the new first one.
  // The thumb then stands at 70 + 91 = 161, which puts the next click at y 100 above it.
  Click(THUMB_X + 5, 200);  // below the thumb
  EXPECT_EQ(box->GetFirstVisibleItem(), 11);
  Click(THUMB_X + 5, 100);  // above it
  EXPECT_EQ(box->GetFirstVisibleItem(), 0);
  Click(THUMB_X + 5, 235);  // forward arrow
  EXPECT_EQ(box->GetFirstVisibleItem(), 1);
  Click(THUMB_X + 5, 55);  // back arrow
  EXPECT_EQ(box->GetFirstVisibleItem(), 0);
  EXPECT_TRUE(Log().empty());
}

TEST_F(ListBoxes, HeldArrowKeepsScrolling) {
  kivListBox* box = AddList(30);
  Press(THUMB_X + 5, 235);
  Frames(26);  // the first repeat comes 20 ticks after the press
  // The press alone does not scroll: this one step is the first repeat, and the release below adds
  // the second.
  EXPECT_EQ(box->GetFirstVisibleItem(), 1);
  Release(THUMB_X + 5, 235);
  EXPECT_EQ(box->GetFirstVisibleItem(), 2);
}

TEST_F(ListBoxes, AListThatFitsCannotScroll) {
  // Exactly as many items as rows is still a list that fits; the thirteenth item added at the end
  // is the first to overflow.
  kivListBox* box = AddList(12);
  EXPECT_FALSE(box->GetForwardArrow()->IsEnabled());
  EXPECT_FALSE(box->GetBackArrow()->IsEnabled());
  EXPECT_TRUE(box->GetThumb()->IsHidden());
  Wheel(150, 100, -120);
  Click(THUMB_X + 5, 235);
  box->Scroll(false, 1);
  EXPECT_EQ(box->GetFirstVisibleItem(), 0);
  box->AddItem(nullptr, "One more", -1, 0);
  EXPECT_TRUE(box->GetForwardArrow()->IsEnabled());
  EXPECT_TRUE(box->GetThumb()->IsShown());
}

TEST_F(ListBoxes, WheelScrollsOneItemOverTheListOnly) {
  kivListBox* box = AddList(30);
  Wheel(150, 100, -120);
  EXPECT_EQ(box->GetFirstVisibleItem(), 1);
  // Only the direction of the wheel counts: a delta of -240 moves one item, just like -120.
  Wheel(150, 100, -240);
  EXPECT_EQ(box->GetFirstVisibleItem(), 2);
  Wheel(150, 100, 120);
  EXPECT_EQ(box->GetFirstVisibleItem(), 1);
  Wheel(50, 100, -120);  // beside the list
  EXPECT_EQ(box->GetFirstVisibleItem(), 1);
  box->Disable();
  Wheel(150, 100, -120);
  EXPECT_EQ(box->GetFirstVisibleItem(), 1);
}

TEST_F(ListBoxes, AClickedRowMarksItsItemAlone) {
  kivListBox* box = AddList(30);
  Click(150, RowY(2));
  Click(150, RowY(4));
  Click(150, RowY(4));  // the selected item again: no report
  EXPECT_EQ(Log(), (std::vector<std::string>{"list:3", "list:3"}));
  EXPECT_EQ(box->GetSelection(), 4);
  EXPECT_EQ(box->GetSelectedItem(), box->GetItem(4));
  for (int i = 0; i < 30; ++i) EXPECT_EQ(box->IsItemMarked(i), i == 4) << i;
  // The marked row has the selection colour and picture, the others neither.
  EXPECT_TRUE(box->GetRow(4)->IsFillOn());
  EXPECT_FALSE(box->GetRow(2)->IsFillOn());
  ASSERT_NE(box->GetRow(4)->GetSelectionProp(), nullptr);
  EXPECT_TRUE(box->GetRow(4)->GetSelectionProp()->IsShown());
  EXPECT_EQ(box->GetRow(4)->GetSelectionProp()->GetY(), box->GetRow(4)->GetY());
  // Row 2 has a picture to ask about because the first click marked it; once the mark moved on,
  // the picture was hidden.
  EXPECT_TRUE(box->GetRow(2)->GetSelectionProp()->IsHidden());
  // Scrolled, the mark moves with its item.
  box->Scroll(false, 2);
  // Item 4 now stands in row 4 - 2 = 2, so fill belongs to the item shown and not to the row that
  // was clicked.
  EXPECT_TRUE(box->GetRow(2)->IsFillOn());
  EXPECT_FALSE(box->GetRow(4)->IsFillOn());
}

TEST_F(ListBoxes, SelectingBringsTheItemIntoTheWindow) {
  kivListBox* box = AddList(30);
  // 14 + 12 = 26 is within the 30 items, whereas 27 + 12 = 39 is not, which is why the next
  // selection ends at 18.
  box->Select(14, true);  // a full window fits from it: it becomes the first row
  EXPECT_EQ(box->GetFirstVisibleItem(), 14);
  box->Select(27, true);  // no full window: the last page
  EXPECT_EQ(box->GetFirstVisibleItem(), 18);
  box->Select(5, true);
  EXPECT_EQ(box->GetFirstVisibleItem(), 5);
  box->Select(8, true);  // already visible
  EXPECT_EQ(box->GetFirstVisibleItem(), 5);
  // False as the second argument selects without scrolling, so item 29 stays out of view. The
  // selection is still reported, making five reports for five changes.
  box->Select(29, false);
  EXPECT_EQ(box->GetFirstVisibleItem(), 5);
  EXPECT_EQ(Log().size(), 5u);
}

TEST_F(ListBoxes, ClearingTheSelectionReportsNothing) {
  kivListBox* box = AddList(30);
  box->Select(2, true);
  Log().clear();
  // Index -1 clears the selection just as ClearSelection does, and both must unmark the item and
  // its row without a report.
  box->Select(-1, true);
  EXPECT_EQ(box->GetSelection(), -1);
  EXPECT_FALSE(box->IsItemMarked(2));
  EXPECT_FALSE(box->GetRow(2)->IsFillOn());
  EXPECT_EQ(box->GetSelectedItem(), nullptr);
  box->Select(3, true);
  Log().clear();
  box->ClearSelection();
  EXPECT_EQ(box->GetSelection(), -1);
  EXPECT_FALSE(box->IsItemMarked(3));
  EXPECT_FALSE(box->GetRow(3)->IsFillOn());
  EXPECT_TRUE(Log().empty());
}

TEST_F(ListBoxes, ADisabledItemShowsItsMessageAndKeepsTheSelection) {
  kivListBox* box = AddList(30);
  box->SetDisabledItemMessage("Not yet earned", "Warning");
  box->GetItem(3)->SetEnabled(false);
  Click(150, RowY(1));
  Click(150, RowY(3));
  EXPECT_EQ(box->GetSelection(), 1);
  EXPECT_TRUE(box->IsItemMarked(1));
  EXPECT_FALSE(box->IsItemMarked(3));
  // The one report comes from selecting item 1; the click on the disabled item opens a message box
  // instead.
  EXPECT_EQ(Log(), (std::vector<std::string>{"list:3"}));
  ASSERT_EQ(host::Headless().ShownBoxes().size(), 1u);
  EXPECT_EQ(host::Headless().ShownBoxes()[0].text, "Not yet earned");
  EXPECT_EQ(host::Headless().ShownBoxes()[0].caption, "Warning");
  EXPECT_FALSE(box->IsItemEnabled(3));
  // An index outside the list counts as enabled but not as marked.
  EXPECT_TRUE(box->IsItemEnabled(99));
  EXPECT_FALSE(box->IsItemMarked(99));
}

TEST_F(ListBoxes, CodesTellEqualLookingItemsApart) {
  kivListBox* box = AddList(0);
  box->AddItem(nullptr, "Same", 1, 0);
  box->AddItem(nullptr, "Same", 2, 0);
  // The code follows the text after an escape character and is part of what FindItem compares, so
  // "Same" alone matches neither item. The literal is split because a digit right after \x1b would
  // be read as part of the hex escape.
  EXPECT_EQ(box->FindItem("Same\x1b" "2"), 1);
  EXPECT_EQ(box->FindItem("Same"), -1);
  // The last argument turns on matching without regard to case.
  EXPECT_TRUE(box->ContainsText("sAME\x1b" "1", true));
  EXPECT_FALSE(box->ContainsText("sAME\x1b" "1", false));
  Click(150, RowY(1));
  EXPECT_EQ(box->GetSelection(), 1);
  Click(150, RowY(0));
  EXPECT_EQ(box->GetSelection(), 0);
  char copy[8];
  box->CopyItemText(1, copy, sizeof copy);
  EXPECT_STREQ(copy, "Same\x1b" "2");
}

TEST_F(ListBoxes, RemovingTheSelectedItemSelectsTheOneBefore) {
  kivListBox* box = AddList(6);
  box->Select(0, true);
  Log().clear();
  box->RemoveItem(0, nullptr);  // the first: nothing is left selected
  EXPECT_EQ(box->GetSelection(), -1);
  EXPECT_TRUE(Log().empty());
  // With item 0 gone, five items remain and index 4 is the last of them.
  box->Select(4, true);  // "Item 5"
  Log().clear();
  box->RemoveItem(4, nullptr);
  EXPECT_EQ(box->GetSelection(), 3);
  EXPECT_TRUE(box->IsItemMarked(3));
  EXPECT_EQ(Log(), (std::vector<std::string>{"list:3"}));
  // Index -1 makes the call look the item up by its text.
  box->RemoveItem(-1, "Item 1");  // before the selection: the index stays
  EXPECT_EQ(box->GetSelection(), 3);
  EXPECT_EQ(box->GetNumItems(), 3);
  EXPECT_STREQ(box->GetRow(0)->GetText(), "Item 2");
  EXPECT_TRUE(box->GetRow(3)->IsHidden());
}

TEST_F(ListBoxes, AWindowLeftScrolledAfterRemovalsCanMoveBack) {
  kivListBox* box = AddList(30);
  box->Scroll(false, 18);
  while (box->GetNumItems() > ROWS) box->RemoveItem(0, nullptr);
  // Removing items does not pull the window back, so it still starts at 18 although only 12 items
  // are left. That is why a list that would fit must still be able to scroll here.
  EXPECT_EQ(box->GetFirstVisibleItem(), 18);
  EXPECT_TRUE(box->CanScrollWhenFull());
  box->Scroll(true, 18);
  EXPECT_EQ(box->GetFirstVisibleItem(), 0);
  EXPECT_STREQ(box->GetRow(0)->GetText(), "Item 18");
  EXPECT_FALSE(box->CanScrollWhenFull());
}

TEST_F(ListBoxes, RemovingAllItemsEmptiesTheWindow) {
  kivListBox* box = AddList(30);
  // Selecting item 20 also scrolls the window to 18, so the checks below prove that the window and
  // the thumb return to the start.
  box->Select(20, true);
  box->RemoveAllItems();
  EXPECT_EQ(box->GetNumItems(), 0);
  EXPECT_EQ(box->GetSelection(), -1);
  EXPECT_EQ(box->GetFirstVisibleItem(), 0);
  EXPECT_TRUE(box->GetThumb()->IsHidden());
  EXPECT_EQ(ThumbY(box), TRAVEL_START);
  for (int i = 0; i < ROWS; ++i) EXPECT_TRUE(box->GetRow(i)->IsHidden());
}

TEST_F(ListBoxes, SortingIgnoresCaseAndKeepsEqualTextsInOrder) {
  kivListBox* box = AddList(0);
  for (const char* text : {"b", "A", "a", "C"}) box->AddItem(nullptr, text, -1, 0);
  box->GetItem(0)->SetMarked(true);
  box->SortItems();
  std::vector<std::string> sorted;
  for (int i = 0; i < box->GetNumItems(); ++i) sorted.push_back(box->GetItemText(i));
  // "A" and "a" compare equal, so they keep the order in which they were added.
  EXPECT_EQ(sorted, (std::vector<std::string>{"A", "a", "b", "C"}));
  EXPECT_TRUE(box->IsItemMarked(2));  // the mark moved with "b"
}

TEST_F(ListBoxes, AHiddenListKeepsItsPartsHiddenUntilShown) {
  kivListBox* box = AddList(0);
  box->Hide();
  for (int i = 0; i < 30; ++i) box->AddItem(nullptr, "Row", i, 0);
  box->Select(3, true);
  EXPECT_TRUE(box->GetRow(0)->IsHidden());
  // A row may have no selection picture at all while the list is hidden, so null is accepted here;
  // after Show it must exist and be visible.
  EXPECT_TRUE(box->GetRow(3)->GetSelectionProp() == nullptr || box->GetRow(3)->GetSelectionProp()->IsHidden());
  EXPECT_TRUE(box->GetThumb()->IsHidden());
  box->Show();
  EXPECT_TRUE(box->GetRow(0)->IsShown());
  EXPECT_TRUE(box->GetRow(3)->GetSelectionProp()->IsShown());
  EXPECT_TRUE(box->GetThumb()->IsShown());
  // Disabled, the arrows stay off whatever the items do.
  box->Disable();
  // The list overflows its rows, so without the disabled state the forward arrow would be on.
  box->AddItem(nullptr, "Late", -1, 0);
  EXPECT_FALSE(box->GetForwardArrow()->IsEnabled());
  EXPECT_TRUE(box->GetThumb()->IsHidden());
  Click(150, RowY(5));
  EXPECT_EQ(box->GetSelection(), 3);
}

TEST_F(ListBoxes, ItemTextsKeepTheirCodeWhenCut) {
  kivListBoxItem item;
  std::string longText(300, 'x');
  item.SetText(longText.c_str(), 42);
  const std::string text = item.GetText();
  // The cut falls on the text and not on the code: the whole string has the maximum length, and
  // its last three characters are the escape character and "42".
  EXPECT_EQ(text.size(), static_cast<size_t>(LIST_ITEM_MAX_TEXT));
  EXPECT_EQ(text.substr(text.size() - 3), "\x1b" "42");
  item.SetText(nullptr, -1);
  EXPECT_STREQ(item.GetText(), "");
}

}  // namespace
