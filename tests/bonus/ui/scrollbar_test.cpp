// Scroll bars stepping, jumping and dragging, and list boxes choosing,
// scrolling, sorting and laying out their columns.
#include "bonus/ui/scrollbar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bonus/engine/font.h"
#include "dialogtesting.h"
#include "host/vkeys.h"

namespace {

// Builds scroll bars and list boxes directly from the pack's pictures and drives them with mouse,
// key and update calls, without a dialog in between. One test goes through a dialog instead, to
// show which mouse events it passes on to a bar. Click points are taken from the bar's computed
// layout, so they follow the sizes of the pictures. The fixture owns one bar and one list at a
// time, and asking for another replaces the one before.
class ScrollTest : public DialogTesting {
 protected:
  // The vertical bar with arrows at (100, 100).
  CScrollBar& VerticalBar() {
    bar = std::make_unique<CScrollBar>();
    // The last four numbers are the range 0 to 10, the starting position 5 and the step 1.
    bar->Init(&Pack(), 100, 100, static_cast<int16_t>(Picture("SCROLL_V_TRACK")),
              static_cast<int16_t>(Picture("SCROLL_V_THUMB")), static_cast<int16_t>(Picture("SCROLL_V_UP")),
              static_cast<int16_t>(Picture("SCROLL_V_DOWN")), 0, 10, 5, 1);
    return *bar;
  }
  // A list of rows numbered from 0 whose text area holds four rows.
  CListBox& List(int rows, const CFont* font, int32_t spacing = 0, std::vector<int16_t> columns = {},
                 std::vector<uint8_t> align = {}) {
    // This destroys the list of an earlier call, so a reference got from that call must not be
    // used afterwards.
    list = std::make_unique<CListBox>();
    // Four rows and 2 spare pixels, too few for a fifth row; without a font the area is a fixed 40
    // pixels high.
    const int height = font ? 4 * (font->GetHeight() + spacing) + 2 : 40;
    list->Init(&Pack(), font, 100, 100, 400, 100, CRect(100, 100, 380, static_cast<int16_t>(100 + height - 1)), spacing,
               CListBox::Look(), 0, 0xFF0000, columns, align);
    for (int i = 0; i < rows; ++i) list->AddItem(("row " + std::to_string(i)).c_str());
    return *list;
  }
  const CFont* Font() { return host->GetContext().GetFonts()->FindFont("ARIAL_14"); }

  std::unique_ptr<CScrollBar> bar;
  std::unique_ptr<CListBox> list;
};

TEST_F(ScrollTest, AHeldArrowStepsEveryFrameWithinTheRange) {
  CScrollBar& b = VerticalBar();
  EXPECT_TRUE(b.GetFlags() & CScrollBar::VERTICAL);
  EXPECT_TRUE(b.GetFlags() & CScrollBar::ARROWS);
  const CScrollBar::Layout layout = b.ComputeLayout();
  EXPECT_EQ(b.OnLButtonDown(static_cast<int16_t>(layout.first.left + 2), static_cast<int16_t>(layout.first.top + 2)), 1);
  EXPECT_EQ(b.GetPosition(), 4);  // one step at once
  // Four of the ten updates bring the position from 4 to 0, and the other six must leave it there.
  for (int frame = 0; frame < 10; ++frame) b.Update();
  EXPECT_EQ(b.GetPosition(), 0);
  // The release is far from the arrow and still ends the stepping.
  b.OnLButtonUp(0, 0);
  b.Update();
  EXPECT_EQ(b.GetPosition(), 0);
  // The layout is computed again for the new position before the other arrow is aimed at.
  const CScrollBar::Layout low = b.ComputeLayout();
  b.OnLButtonDown(static_cast<int16_t>(low.second.left + 2), static_cast<int16_t>(low.second.top + 2));
  for (int frame = 0; frame < 30; ++frame) b.Update();
  EXPECT_EQ(b.GetPosition(), 10);
  b.OnLButtonUp(0, 0);
  // The keys hold it too.
  EXPECT_EQ(b.OnKeyDown(host::VK_UP), 1);
  // The key press and one update together make a single step, 10 to 9.
  b.Update();
  EXPECT_EQ(b.GetPosition(), 9);
  b.OnKeyUp(host::VK_UP);
  b.Update();
  EXPECT_EQ(b.GetPosition(), 9);
  b.SetDisabled();
  EXPECT_EQ(b.OnKeyDown(host::VK_UP), 0);
}

TEST_F(ScrollTest, ATrackClickJumpsAndDrags) {
  CScrollBar& b = VerticalBar();
  b.SetPosition(0);
  const CScrollBar::Layout layout = b.ComputeLayout();
  const int16_t x = static_cast<int16_t>(layout.track.left + 3);
  EXPECT_EQ(b.OnLButtonDown(x, static_cast<int16_t>(layout.track.bottom - 2)), 1);
  EXPECT_TRUE(b.IsDragging());
  EXPECT_EQ(b.GetPosition(), 10);  // clamped at the far end
  b.OnMouseMove(x, layout.track.top);
  EXPECT_EQ(b.GetPosition(), 0);
  // Where 20 pixels down the track lands depends on the picture sizes, so the position is only
  // required to lie between the ends.
  b.OnMouseMove(x, static_cast<int16_t>(layout.track.top + 20));
  const int32_t middle = b.GetPosition();
  EXPECT_GT(middle, 0);
  EXPECT_LT(middle, 10);
  // A release anywhere ends the drag and keeps the position reached, so the move that follows
  // changes nothing.
  b.OnLButtonUp(500, 500);
  EXPECT_FALSE(b.IsDragging());
  b.OnMouseMove(x, layout.track.top);
  EXPECT_EQ(b.GetPosition(), middle);
}

TEST_F(ScrollTest, ADialogFollowsADragOverTheBarOnlyAndAnyReleaseEndsIt) {
  OpenEntries(
      "control0 { Name = \"bar\"; Type = \"SCROLL BAR\"; ID = \"scroll_v_track scroll_v_thumb scroll_v_up scroll_v_down\"\n"
      "  pos_x = 100; pos_y = 100 }\n");
  auto* b = static_cast<CScrollBar*>(Control("bar"));
  ASSERT_NE(b, nullptr);
  const CScrollBar::Layout layout = b->ComputeLayout();
  const int x = layout.thumb.left + 4, y = layout.thumb.top + 4;
  dialog->OnMouseMove(x, y);
  dialog->OnLButtonDown(x, y);
  EXPECT_TRUE(b->IsDragging());
  dialog->OnMouseMove(x, layout.track.top);  // over the bar: followed
  EXPECT_EQ(b->GetPosition(), 0);
  // Had the bar followed this move to the bottom of the track, the position would have left 0.
  dialog->OnMouseMove(x + 200, layout.track.bottom);  // away from it: not
  EXPECT_EQ(b->GetPosition(), 0);
  dialog->OnLButtonUp(x + 300, 500);
  EXPECT_FALSE(b->IsDragging());
  EXPECT_TRUE(dialog->commands.empty());
}

TEST_F(ScrollTest, SelectingAnotherRowIssuesACommandAndTheSameRowNone) {
  CListBox& l = List(10, Font());
  ASSERT_EQ(l.VisibleRows(), 4);
  l.Select(3);
  EXPECT_EQ(l.GetValue(), 1);
  // Clearing the value by hand makes a command from the second Select visible.
  l.SetValue(0);
  l.Select(3);
  EXPECT_EQ(l.GetValue(), 0);
  EXPECT_EQ(l.OnKeyDown(host::VK_DOWN), 1);  // down from the last visible row
  EXPECT_EQ(l.GetSelection(), 4);
  // Rows 0 to 3 were showing; moving past the last one puts the new row at the top.
  EXPECT_EQ(l.GetTopRow(), 4);
  EXPECT_EQ(l.GetValue(), 1);
  EXPECT_EQ(l.GetScrollBar().GetPosition(), 4);
  l.Select(99);
  EXPECT_EQ(l.GetSelection(), 9);
  // Row 99 is cut to 9, the last one, and the top row to 10 - 4 = 6, so the list ends with a full
  // view.
  EXPECT_EQ(l.GetTopRow(), 6);
  l.Select(2);  // up past the first visible row: shown at the bottom
  // Row 2 at the bottom would need the top row 2 - 3 = -1, which is held at 0.
  EXPECT_EQ(l.GetTopRow(), 0);
  EXPECT_STREQ(l.GetItem(2), "row 2");
  EXPECT_EQ(l.GetItem(10), nullptr);
  EXPECT_EQ(l.GetItem(-1), nullptr);
  // A click on a row selects it.
  const int pitch = l.Pitch();
  // The text area starts at y = 100 with row 0, so one pitch and a pixel further down lies in row
  // 1.
  EXPECT_EQ(l.OnLButtonDown(150, static_cast<int16_t>(100 + pitch + 1)), 1);
  EXPECT_EQ(l.GetSelection(), 1);
  l.Reset();
  EXPECT_EQ(l.GetCount(), 0);
  l.Select(0);
  EXPECT_EQ(l.GetSelection(), -1);
}

TEST_F(ScrollTest, SortingSkipsSpacesAndTabs) {
  CListBox& l = List(0, Font());
  for (const char* row : {"b", "a b", "ab", "a\tc", "A"}) l.AddItem(row);
  // A null text adds no row: five rows come back below.
  l.AddItem(nullptr);
  l.Sort();
  std::vector<std::string> sorted;
  for (int i = 0; i < l.GetCount(); ++i) sorted.push_back(l.GetItem(i));
  // "a b" and "ab" compare as the same text and stay in the order they were added.
  EXPECT_EQ(sorted, (std::vector<std::string>{"A", "a b", "ab", "a\tc", "b"}));
}

TEST_F(ScrollTest, ColumnsStartAtTheirOffsetsAndRightAlignedOnesEndThere) {
  CListBox& l = List(0, Font(), 0, {0, 200}, {12, 13});
  const int32_t x = l.RowTextLeft();
  EXPECT_EQ(x, 105);  // no bullet
  EXPECT_EQ(l.ColumnLeft(x, 0, 40), x);
  // Code 13 ends the text at the offset: 24 pixels wide, it starts at x + 200 - 24.
  EXPECT_EQ(l.ColumnLeft(x, 1, 24) + 24, x + 200);
  CListBox& centred = List(0, Font(), 0, {0, 100}, {12, 1});
  EXPECT_EQ(centred.ColumnLeft(x, 1, 30), x + 100 - 15);
}

TEST_F(ScrollTest, AListWithoutFontOrSpacingStillHasRows) {
  CListBox& l = List(20, nullptr);
  // The pitch does not fall to 0 without a font and spacing; at 1 pixel a row, the 40-pixel area
  // holds 40 rows.
  EXPECT_EQ(l.Pitch(), 1);
  EXPECT_EQ(l.VisibleRows(), 40);
  l.Select(30);
  EXPECT_EQ(l.GetSelection(), 19);
}

}  // namespace
