/*
 * Drives a slider by code and by simulated mouse, and checks that value, thumb position and
 * reports agree. A value becomes a pixel offset along the travel, and a thumb position is turned
 * back into a value, both with whole-number division and limits at the ends. The fixture's log
 * collects the reports in order, so tests clear it after setting up a start value. Most cases use
 * a range of 0 to 100 on 101 pixels, where the offset in pixels equals the value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controltesting.h"
#include "kivlib/kivslider.h"

namespace {

using namespace controltest;

constexpr int SLIDER_ID = 5;
// The ruler (120 x 20) at (100, 300); the thumb (10 x 20) travels over 101
// pixels, x 100 to 200, for the values 0 to 100.
constexpr int START = 100;
constexpr int END = 200;
constexpr int Y = 310;

class Sliders : public ControlTest {
 protected:
  // The travel is given as offsets from the ruler's corner: 0 to 100 here, which puts the thumb's
  // left edge at x 100 to 200.
  kivSlider* AddSlider(int minimum = 0, int maximum = 100) {
    return Plane()->AddSlider(nullptr, SLIDER_ID, RULER_VIEW, 100, 300, 10, KNOB_VIEW, 0, 0, 100, 1, minimum,
                              maximum);
  }
  static int ThumbX(kivSlider* slider) { return slider->GetThumb()->GetX(); }
};

TEST_F(Sliders, ValuesMapOntoTheTravelBothWays) {
  kivSlider* slider = AddSlider();
  EXPECT_EQ(slider->GetValue(), -1);  // until the first SetValue
  const struct {
    int value, x;
  } cases[] = {{0, START}, {50, START + 50}, {99, START + 99}, {100, END}, {1, START + 1}};
  for (const auto& c : cases) {
    slider->SetValue(c.value, true);
    EXPECT_EQ(ThumbX(slider), c.x) << c.value;
  }
  // Moving the thumb alone does not set the value, ValueFromThumb reads it back. The offset counts
  // one pixel more: at x 199 it is 100 * 100 / 101 = 99, and at x 200 it is 101 * 100 / 101 = 100.
  for (const auto& c : cases) {
    slider->GetThumb()->MoveTo(c.x, 300);
    slider->ValueFromThumb();
    EXPECT_EQ(slider->GetValue(), c.value) << c.x;
  }
}

TEST_F(Sliders, SetValueClampsAndReportsEachChange) {
  kivSlider* slider = AddSlider();
  slider->SetValue(150, true);
  EXPECT_EQ(slider->GetValue(), 100);
  slider->SetValue(150, true);  // compared before clamping: reports again
  slider->SetValue(100, true);  // the value it has: nothing
  EXPECT_EQ(Log(), (std::vector<std::string>{"slider:5", "slider:5"}));
  // With false, value and thumb disagree until PositionThumb is called.
  slider->SetValue(20, false);
  EXPECT_EQ(ThumbX(slider), END);  // the thumb stays
  slider->PositionThumb();
  EXPECT_EQ(ThumbX(slider), START + 20);
}

TEST_F(Sliders, DraggingReportsTrackingAndStopsAtTheEnds) {
  kivSlider* slider = AddSlider();
  slider->SetValue(50, true);
  Log().clear();
  // The 2 pixel grip is kept during the drag: the pointer at 162 puts the thumb at 160.
  Press(START + 52, Y);  // 2 pixels into the thumb
  Move(START + 62, Y);
  EXPECT_EQ(ThumbX(slider), START + 60);
  EXPECT_EQ(slider->GetValue(), 60);
  Move(START + 62, Y + 40);  // off the ruler, still dragging along x
  EXPECT_EQ(slider->GetValue(), 60);
  Move(700, Y);
  EXPECT_EQ(ThumbX(slider), END);
  EXPECT_EQ(slider->GetValue(), 100);
  Move(0, Y);
  EXPECT_EQ(ThumbX(slider), START);
  EXPECT_EQ(slider->GetValue(), 0);
  Release(0, Y);
  Move(START + 30, Y);
  EXPECT_EQ(slider->GetValue(), 0);
  // Each move while dragging reports tracking, but the slider report comes first and only if the
  // value changed. The move off the ruler therefore adds tracking alone, and press, release and
  // the move after it add nothing.
  EXPECT_EQ(Log(), (std::vector<std::string>{"slider:5", "tracking:5", "tracking:5", "slider:5", "tracking:5",
                                             "slider:5", "tracking:5"}));
}

TEST_F(Sliders, ARulerClickPutsTheThumbThereAndDragsOn) {
  kivSlider* slider = AddSlider();
  slider->SetValue(0, true);
  Log().clear();
  Press(170, Y);  // the thumb's right edge comes to the click
  EXPECT_EQ(ThumbX(slider), 160);
  EXPECT_EQ(slider->GetValue(), 60);  // 61 * 100 / 101
  EXPECT_EQ(Log(), (std::vector<std::string>{"slider:5", "tracking:5"}));
  Move(180, Y);
  EXPECT_EQ(ThumbX(slider), 170);
  EXPECT_EQ(slider->GetValue(), 70);
  Release(180, Y);
  Move(190, Y);
  EXPECT_EQ(slider->GetValue(), 70);
  // The thumb's right edge would come to 105 and its left edge to 95, before the travel.
  Press(105, Y);  // near the start: clamped to the travel
  EXPECT_EQ(ThumbX(slider), START);
  EXPECT_EQ(slider->GetValue(), 0);
}

TEST_F(Sliders, ADisabledSliderTakesOnlyValuesFromCode) {
  kivSlider* slider = AddSlider();
  slider->SetValue(50, true);
  slider->Disable();
  Log().clear();
  Press(START + 52, Y);
  Move(START + 80, Y);
  Release(START + 80, Y);
  Click(190, Y);
  EXPECT_EQ(slider->GetValue(), 50);
  EXPECT_TRUE(Log().empty());
  slider->SetValue(10, true);
  EXPECT_EQ(ThumbX(slider), START + 10);
  slider->Enable();
  Click(190, Y);
  // The thumb goes to 180, which gives 81 * 100 / 101 = 80.
  EXPECT_EQ(slider->GetValue(), 80);
}

// With minimum equal to maximum there is no range to divide by, so the thumb goes to the end. Any
// thumb position still reads as 5, because the offset is multiplied by a range of 0.
TEST_F(Sliders, AnEmptyRangeSitsAtTheTravelEnd) {
  kivSlider* slider = AddSlider(5, 5);
  slider->SetValue(5, true);
  EXPECT_EQ(ThumbX(slider), END);
  slider->GetThumb()->MoveTo(START + 30, 300);
  slider->ValueFromThumb();
  EXPECT_EQ(slider->GetValue(), 5);
}

TEST_F(Sliders, MovingTheSliderKeepsTheTravel) {
  kivSlider* slider = AddSlider();
  slider->SetValue(50, true);
  slider->MoveTo(110, 310);
  EXPECT_EQ(slider->GetRuler()->GetX(), 110);
  EXPECT_EQ(ThumbX(slider), START + 60);
  EXPECT_EQ(slider->GetThumb()->GetY(), 310);
  // The slider moves 90 to the right, which would take the thumb from 160 to 250. The limits have
  // not moved with the ruler, so it stops at 200.
  slider->MoveTo(200, 300);  // the thumb stays inside its travel
  EXPECT_EQ(ThumbX(slider), END);
}

TEST_F(Sliders, AVerticalSliderRunsAlongY) {
  kivSlider* slider =
      Plane()->AddSlider(nullptr, 6, RULER_VIEW, 400, 100, 10, KNOB_VIEW, 5, 10, 60, 0, 0, 10);
  EXPECT_FALSE(slider->IsHorizontal());
  EXPECT_EQ(slider->GetThumb()->GetX(), 405);
  EXPECT_EQ(slider->GetThumb()->GetY(), 110);
  slider->SetValue(10, true);
  // 10 * 51 / 10 is 51, one pixel past the travel of 110 to 160, so it is held at 160.
  EXPECT_EQ(slider->GetThumb()->GetY(), 160);
  slider->SetValue(5, true);
  EXPECT_EQ(slider->GetThumb()->GetY(), 135);  // 110 + 5 * 51 / 10
}

}  // namespace
