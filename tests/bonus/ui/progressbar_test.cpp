// Progress bars: segments counted from the value, clamping, the animated
// run's picture, and the fill region placed at the position.
#include "bonus/ui/progressbar.h"

#include <gtest/gtest.h>

#include "dialogtesting.h"

namespace {

using ProgressBarTest = DialogTesting;

// Checks how a value within a range becomes something drawn: a number of segments, or one picture
// out of a run. The first two tests set up bars by hand and read them back after each change of
// value or range. The last one builds bars from dialog entries, so picture names, regions and
// positions are resolved too, then draws a frame and reads pixels.
TEST_F(ProgressBarTest, SegmentsFollowTheValueAndTheValueKeepsToTheRange) {
  const int16_t segment = static_cast<int16_t>(Picture("PROGRESS_SEGMENT"));
  ASSERT_EQ(Pack().GetImage(segment)->width, 10);
  CProgressBar bar;
  bar.Init(&Pack(), 300, 500, CRect(0, 0, 199, 19), -1, segment, 0, 100);
  EXPECT_TRUE(bar.IsDisabled());
  EXPECT_EQ(bar.GetProgress(), 0);
  bar.SetProgress(50);
  // The fill is 200 pixels wide, since both edges count, and a segment is 10: half the range gives
  // 100 / 10 = 10 segments.
  EXPECT_EQ(bar.SegmentCount(), 10);
  bar.SetProgress(250);
  EXPECT_EQ(bar.GetProgress(), 100);
  EXPECT_EQ(bar.SegmentCount(), 20);
  bar.SetProgress(-5);
  EXPECT_EQ(bar.GetProgress(), 0);
  bar.SetRange(20, 30);  // the value follows the new range
  EXPECT_EQ(bar.GetProgress(), 20);
  bar.SetRange(5, 5);  // an empty range fills nothing
  EXPECT_EQ(bar.SegmentCount(), 0);
  EXPECT_EQ(bar.OnLButtonUp(310, 505), 0);
  EXPECT_EQ(bar.OnKeyDown(' '), 0);
}

TEST_F(ProgressBarTest, TheAnimatedBarShowsThePictureOfTheValue) {
  CAnimatedProgressBar bar;
  bar.Init(10, 10, 0, 40, 50, 0, 10);
  EXPECT_EQ(bar.frame.ToInt(), 40);
  // Pictures 40 to 50 stand for the values 0 to 10, so 5 gives 40 + 5 * 10 / 10 = 45.
  bar.SetProgress(5);
  EXPECT_EQ(bar.frame.ToInt(), 45);
  bar.SetProgress(10);
  EXPECT_EQ(bar.frame.ToInt(), 50);
  bar.SetProgress(99);
  EXPECT_EQ(bar.GetProgress(), 10);
  // With an empty range there is no share to work out, and the first picture is shown.
  bar.SetRange(3, 3);
  EXPECT_EQ(bar.frame.ToInt(), 40);
  EXPECT_TRUE(bar.IsDisabled());
}

TEST_F(ProgressBarTest, TheFillRegionTakesTheRegionsSizeAtThePosition) {
  OpenEntries(
      "control0 { Name = \"a\"; Type = \"PROGRESS BAR\"; ID = \"PROGRESS_FRAME PROGRESS_SEGMENT\"; pos_x = 300; pos_y = 500\n"
      "  region_x1 = 0; region_y1 = 0; region_x2 = 199; region_y2 = 19; data1 = 100 }\n"
      "control1 { Name = \"b\"; Type = \"PROGRESS BAR\"; ID = \"PROGRESS_FRAME PROGRESS_SEGMENT\"; pos_x = 300; pos_y = 500\n"
      "  region_x1 = 10; region_y1 = 10; region_x2 = 209; region_y2 = 29; data1 = 100 }\n"
      "control2 { Name = \"c\"; Type = \"PROGRESS BAR\"; ID = \"PROGRESS_FRAME NO_SUCH\"; pos_x = 300; pos_y = 500 }\n"
      "control3 { Name = \"d\"; Type = \"ANIMATED PROGRESS BAR\"; ID = \"PROGRESS_RUN_0 PROGRESS_RUN_10\"; data1 = 100 }\n");
  // Four entries make three controls: "c" names a picture that does not exist and is left out.
  ASSERT_EQ(dialog->GetControlCount(), 3);
  EXPECT_EQ(Control("a")->GetRect(), CRect(300, 500, 499, 519));
  // The region's own corner (10, 10) is dropped; its 200 x 20 size is what counts.
  EXPECT_EQ(Control("b")->GetRect(), CRect(300, 500, 499, 519));
  auto* run = static_cast<CAnimatedProgressBar*>(Control("d"));
  run->SetProgress(60);
  EXPECT_EQ(run->frame.ToInt(), Picture("PROGRESS_RUN_6"));
  // Drawn: the segments of 60 of 100 and the frame over them.
  static_cast<CProgressBar*>(Control("a"))->SetProgress(60);
  host->Frame();
  // 60 of 100 fills 120 of the 200 pixels, x 300 to 419: 415 lies in the fill and 460 past it.
  EXPECT_NE(Pixel(300 + 115, 508), CDialogHost::kDeskColour);
  EXPECT_EQ(Pixel(300 + 160, 508), CDialogHost::kDeskColour);
}

}  // namespace
