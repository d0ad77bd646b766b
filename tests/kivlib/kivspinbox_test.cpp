/*
 * Exercises two composite controls, the spin box and the group box, through their parts. Spin box
 * tests click the arrow buttons or call SetValue and Step, then compare the value, its text, the
 * state of the buttons and the log of reports. Group box tests check the geometry of title and
 * outlines and read single pixels back, since the gap in the frame and the fill show only in what
 * is drawn. Coordinates are absolute, so the constants and expected numbers depend on where the
 * fixture places each control.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controltesting.h"
#include "kivlib/kivgroupbox.h"
#include "kivlib/kivspinbox.h"
#include "kivlib/kivtext.h"

namespace {

using namespace controltest;

// The spin box's background (60 x 30) at (100, 100): the up button at
// (144, 104), the down button at (144, 120), the value 33 x 16 at (107, 110).
constexpr int SPIN_ID = 4;
// Both points lie 6 pixels inside the top left corner of their button.
constexpr int UP_X = 150, UP_Y = 110;
constexpr int DOWN_X = 150, DOWN_Y = 126;

class SpinBoxes : public ControlTest {
 protected:
  // The first arrow is the down button, at offset (44, 20), and the second the up button, at (44,
  // 4). The text "--" stands in the value field until a value is set.
  kivSpinBox* AddSpin(int minimum, int maximum, int step) {
    return Plane()->AddSpinBox(nullptr, SPIN_ID, SPIN_VIEW, 100, 100, 10, SPIN_ARROW_VIEW, 44, 20, SPIN_ARROW_VIEW,
                               44, 4, "--", DEFAULT_FONT, DEFAULT_FONT, 33, 16, 7, 10, minimum, maximum, step,
                               JUSTIFY_CENTER | JUSTIFY_VCENTER);
  }
};

TEST_F(SpinBoxes, InitStartsAtTheMinimumWithoutAReport) {
  kivSpinBox* box = AddSpin(3, 10, 1);
  // The value is already 3 while the text still shows "--", as nothing has gone through SetValue
  // yet.
  EXPECT_EQ(box->GetValue(), 3);
  EXPECT_STREQ(box->GetValueText()->GetText(), "--");
  EXPECT_TRUE(Log().empty());
  EXPECT_EQ(box->GetUpButton()->GetX(), 144);
  EXPECT_EQ(box->GetDownButton()->GetY(), 120);
  EXPECT_TRUE(box->Contains(110, 110));
  EXPECT_FALSE(box->Contains(170, 110));
}

TEST_F(SpinBoxes, StepsStopShortOfTheLimits) {
  kivSpinBox* box = AddSpin(0, 10, 3);
  box->SetValue(9);
  Log().clear();
  EXPECT_TRUE(box->GetUpButton()->IsEnabled());
  // A step that would pass the limit is refused, not cut down to 10. The button stays enabled
  // because 9 is not the limit itself, so the click arrives and simply has no effect.
  Click(UP_X, UP_Y);  // 9 + 3 would pass 10
  EXPECT_EQ(box->GetValue(), 9);
  EXPECT_TRUE(Log().empty());
  Click(DOWN_X, DOWN_Y);
  EXPECT_EQ(box->GetValue(), 6);
  EXPECT_STREQ(box->GetValueText()->GetText(), "6");
  EXPECT_EQ(Log(), (std::vector<std::string>{"spin:4"}));
  Click(DOWN_X, DOWN_Y);
  Click(DOWN_X, DOWN_Y);
  EXPECT_EQ(box->GetValue(), 0);
  EXPECT_FALSE(box->GetDownButton()->IsEnabled());
  Click(DOWN_X, DOWN_Y);
  EXPECT_EQ(box->GetValue(), 0);
  // One report each for 6, 3 and 0, and none for the click on the disabled button.
  EXPECT_EQ(Log().size(), 3u);
}

TEST_F(SpinBoxes, SetValueDisablesTheButtonAtALimitAndReports) {
  kivSpinBox* box = AddSpin(0, 10, 1);
  // The value is 0 already, yet it is reported: SetValue does not compare with the old value here.
  box->SetValue(0);
  EXPECT_FALSE(box->GetDownButton()->IsEnabled());
  EXPECT_TRUE(box->GetUpButton()->IsEnabled());
  EXPECT_EQ(Log(), (std::vector<std::string>{"spin:4"}));
  box->SetValue(10);
  EXPECT_TRUE(box->GetDownButton()->IsEnabled());
  EXPECT_FALSE(box->GetUpButton()->IsEnabled());
  box->SetValue(25);  // stored as given; both buttons work again
  EXPECT_EQ(box->GetValue(), 25);
  EXPECT_STREQ(box->GetValueText()->GetText(), "25");
  EXPECT_TRUE(box->GetUpButton()->IsEnabled());
  EXPECT_TRUE(box->GetDownButton()->IsEnabled());
  box->SetMinimum(20);
  // Stepping down looks at the minimum only: 25 - 1 = 24 is accepted although the maximum is still
  // 10.
  box->Step(SPIN_DOWN);
  EXPECT_EQ(box->GetValue(), 24);
}

// ---------------------------------------------------------------------------
using GroupBoxes = ControlTest;

constexpr uint32_t LIGHT = 0xFF0000;  // blue, packed red low
constexpr uint32_t DARK = 0x00FF00;   // green

TEST_F(GroupBoxes, TheTitleStaysNarrowerThanTheBox) {
  // 38 characters of 5 pixels: 190 pixels of text.
  kivGroupBox* box = Plane()->AddGroupBox(nullptr, 9, std::string(38, 'x').c_str(), DEFAULT_FONT, 200, 80, 50, 100,
                                          5, 255, 0, 0, 0, 255, 0, true);
  kivText* title = box->GetTitle();
  // The full title would not fit in the box, so its width is held at 200 - 15 = 185.
  EXPECT_EQ(title->GetWidth(), 185);
  EXPECT_EQ(title->GetX(), 60);
  // Its middle lies on the dark outline's top edge.
  EXPECT_EQ(title->GetY(), 101 - title->GetHeight() / 2);
  // Right and bottom are inclusive: 50 to 249 is 200 pixels. The dark outline is the same
  // rectangle moved by one pixel each way.
  EXPECT_EQ(box->GetLightOutline()->GetRect(), (IntRect{50, 100, 249, 179}));
  EXPECT_EQ(box->GetDarkOutline()->GetRect(), (IntRect{51, 101, 250, 180}));
  EXPECT_EQ(box->GetLightOutline()->GetPriority(), 6);
  EXPECT_EQ(title->GetPriority(), 7);
  box->SetTitle("Short");
  // Five letters of 5 pixels plus 8 make 33, so a title that fits is sized to its text again.
  EXPECT_EQ(title->GetWidth(), 33);
}

TEST_F(GroupBoxes, TheFrameLeavesAGapForTheTitle) {
  kivGroupBox* box = Plane()->AddGroupBox(nullptr, 9, "Sound", DEFAULT_FONT, 200, 80, 50, 100, 5, 0, 0, 255, 0, 255,
                                          0, false);
  kivText* title = box->GetTitle();
  const int left = title->GetX();
  // This is the first pixel past the title. The gap reaches 2 pixels beyond the title on both
  // sides, from left - 2 to right + 1.
  const int right = left + title->GetWidth();
  EXPECT_EQ(Pixel(left - 3, 100), Rgb(0, 0, 255));
  EXPECT_EQ(Pixel(left - 2, 100), Rgb(0, 0, 0));
  EXPECT_EQ(Pixel(right + 1, 100), Rgb(0, 0, 0));
  EXPECT_EQ(Pixel(right + 2, 100), Rgb(0, 0, 255));
  EXPECT_EQ(Pixel(left - 3, 101), Rgb(0, 255, 0));  // the dark outline below
  EXPECT_EQ(Pixel(right + 1, 101), Rgb(0, 0, 0));
  // A partial redraw inside the gap draws no frame there.
  Plane()->InvalidateRect(IntRect{left - 1, 95, left + 2, 105});
  EXPECT_EQ(Pixel(left + 1, 100), Rgb(0, 0, 0));
  // Without a title the edge is whole.
  box->SetTitle(nullptr);
  // The title object is hidden, not deleted, so the pointer stays usable.
  EXPECT_TRUE(title->IsHidden());
  EXPECT_EQ(Pixel(left, 100), Rgb(0, 0, 255));
  // Not filled: the inside shows what lies beneath.
  EXPECT_EQ(Pixel(100, 140), Rgb(0, 0, 0));
}

TEST_F(GroupBoxes, AFilledBoxColoursItsInsideAndTitle) {
  kivGroupBox* box = Plane()->AddGroupBox(nullptr, 9, "Sound", DEFAULT_FONT, 200, 80, 50, 100, 5, 0, 0, 255, 0, 255,
                                          0, true);
  // This grey is the fill a box has before SetFillColor is called.
  EXPECT_EQ(Pixel(100, 140), Rgb(221, 221, 221));
  box->SetFillColor(10, 20, 30);
  EXPECT_EQ(Pixel(100, 140), Rgb(10, 20, 30));
  // The title has a background of its own, which must take the new colour too or it would stand
  // out as a grey patch.
  EXPECT_EQ(Pixel(box->GetTitle()->GetX() + 1, box->GetTitle()->GetY() + 1), Rgb(10, 20, 30));
  box->SetFilled(false);
  EXPECT_EQ(Pixel(100, 140), Rgb(0, 0, 0));
  box->MoveTo(60, 110);
  EXPECT_EQ(box->GetDarkOutline()->GetRect().left, 61);
  EXPECT_EQ(box->GetTitle()->GetX(), 70);
  box->Hide();
  EXPECT_TRUE(box->GetTitle()->IsHidden());
  EXPECT_TRUE(box->GetLightOutline()->IsHidden());
  // This is the top left corner of the dark outline after the move, so hiding must also have
  // redrawn what lies beneath.
  EXPECT_EQ(Pixel(61, 111), Rgb(0, 0, 0));
}

}  // namespace
