/*
 * Runs cyclers on a prop tick by tick and checks the cel, visibility or opacity that results, when
 * the cycler detaches itself and how often its script is cued. The fixture adds one prop with four
 * cels to the main plane; a test gives it a cycler, and Cels or Every4 reads the prop after
 * periods of four ticks. Tests that count cues first run the script's state 0, which leaves one
 * entry in cues, so an ending cue shows as a count of two.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "kivlib/kivcycle.h"
#include "kivlib/kivprop.h"
#include "widgettesting.h"

namespace {

using namespace widgettest;

class Cyclers : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    std::vector<texbytes::Cel> cels;
    for (int i = 0; i < 4; ++i) cels.push_back(SolidCel(4, 4, uint8_t(10 + i)));
    AddSprite(700, cels);                                                          // cels 0..3
    AddSprite(701, {SolidCel(4, 4, 1), SolidCel(4, 4, 2), SolidCel(4, 4, 3)});  // cels 0..2
    prop = static_cast<kivProp*>(Main()->AddView(new kivProp, 1, 700, 10, 10, 5, 0, 255, false));
  }
  // Samples a value of the prop once per period of 4 ticks.
  std::vector<int> Every4(int periods, const std::function<int()>& sample) {
    std::vector<int> values;
    for (int i = 0; i < periods; ++i) {
      Frames(4);
      values.push_back(sample());
    }
    return values;
  }
  std::vector<int> Cels(int periods) {
    return Every4(periods, [this] { return prop->GetCel(); });
  }
  kivProp* prop = nullptr;
  CueScript script;
};

TEST_F(Cyclers, ForwardWrapsToCelZeroOnePeriodApart) {
  prop->SetCycle(new kivCycleForward(&script));
  Frames(3);
  EXPECT_EQ(prop->GetCel(), 0);  // the first change comes 4 ticks after construction
  FrameAfter(1);
  EXPECT_EQ(prop->GetCel(), 1);
  EXPECT_EQ(Cels(5), (std::vector<int>{2, 3, 0, 1, 2}));
  EXPECT_TRUE(script.cues.empty());
  EXPECT_NE(prop->GetCycle(), nullptr);
}

TEST_F(Cyclers, ForwardWithCueCuesAtEveryWrapAndGoesOn) {
  script.Init(nullptr);
  script.Doit();  // state 0
  prop->SetCycle(new kivCycleForwardWithCue(&script));
  // Running the script after every tick lets a wrap's cue be recorded on its own tick. Four cels
  // at four ticks each put the wraps 16 apart, and cues[0] is the run of state 0.
  for (int i = 0; i < 32; ++i) {
    FrameAfter(1);
    script.Doit();
  }
  // Wraps at 16 and 32 ticks.
  ASSERT_EQ(script.cues.size(), 3u);
  EXPECT_EQ(script.cues[2].second - script.cues[1].second, 16);
  EXPECT_EQ(prop->GetCel(), 0);
  EXPECT_NE(prop->GetCycle(), nullptr);
}

TEST_F(Cyclers, OscillateShowsEachEndTwice) {
  prop->SetView(701);
  prop->SetCycle(new kivCycleOscillate);
  EXPECT_EQ(Cels(7), (std::vector<int>{1, 2, 2, 1, 0, 0, 1}));
}

TEST_F(Cyclers, CyclingToATargetEndsThereAndCues) {
  struct Case {
    const char* name;
    int fromCel;
    std::function<kivCycle*(kivScript*)> make;
    // Ending cases sample one period past the arrival: from cel 3 down, 0 is reached in the third
    // period and the fourth still shows it.
    std::vector<int> cels;
    bool ends;
  };
  const std::vector<Case> cases = {
      {"reverse to zero", 3, [](kivScript* s) { return new kivCycleReverseToZero(s); }, {2, 1, 0, 0}, true},
      {"reverse to", 2, [](kivScript* s) { return new kivCycleReverseTo(s); }, {1, 0, 0}, true},
      {"forward to 2", 0, [](kivScript* s) { return new kivCycleForwardTo(2, s); }, {1, 2, 2}, true},
      {"forward to end", 1, [](kivScript* s) { return new kivCycleForwardToEnd(s); }, {2, 3, 3}, true},
      // Asks for the cel after the last, which the prop clamps back.
      {"forward to end at the end", 3, [](kivScript* s) { return new kivCycleForwardToEnd(s); }, {3, 3, 3}, false},
      {"forward to a target below", 1, [](kivScript* s) { return new kivCycleForwardTo(0, s); }, {2, 3, 3, 3}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CueScript cued;
    cued.Init(nullptr);
    cued.Doit();
    prop->SetCel(c.fromCel);
    prop->SetCycle(c.make(&cued));
    EXPECT_EQ(Cels(static_cast<int>(c.cels.size())), c.cels);
    cued.Doit();
    EXPECT_EQ(cued.cues.size(), c.ends ? 2u : 1u);
    EXPECT_EQ(prop->GetCycle() == nullptr, c.ends);
    // Two cases leave their cycler attached; it was made with the address of cued, which dies at
    // the end of this pass.
    prop->SetCycle(nullptr);
  }
}

TEST_F(Cyclers, TargetMinusOneEndsAtTheFirstStepOnCelZero) {
  auto* cycle = new kivCycleForwardTo(-1, &script);
  prop->SetCel(2);
  prop->SetCycle(cycle);
  EXPECT_EQ(Cels(1), (std::vector<int>{0}));
  EXPECT_EQ(prop->GetCycle(), nullptr);
}

TEST_F(Cyclers, FlashBlinksCountTimesAndEndsAsAsked) {
  script.Init(nullptr);
  script.Doit();
  // Three blinks take six periods, off and on in turn, and a seventh sample shows that the prop
  // stays visible. The last argument 0 makes the off phase hide the prop.
  prop->SetCycle(new kivCycleFlash(3, true, false, &script, 0));
  EXPECT_EQ(Every4(7, [this] { return prop->IsShown() ? 1 : 0; }), (std::vector<int>{0, 1, 0, 1, 0, 1, 1}));
  EXPECT_EQ(prop->GetCycle(), nullptr);
  script.Doit();
  EXPECT_EQ(script.cues.size(), 2u);

  // A last argument of 100 dims the prop to that opacity instead of hiding it, hence the alpha
  // samples.
  prop->SetCycle(new kivCycleFlash(3, true, false, nullptr, 100));
  EXPECT_EQ(Every4(7, [this] { return prop->GetAlpha(); }), (std::vector<int>{100, 255, 100, 255, 100, 255, 255}));
  EXPECT_TRUE(prop->IsShown());

  prop->SetCycle(new kivCycleFlash(2, false, false, nullptr, 0));
  Frames(16);
  EXPECT_TRUE(prop->IsHidden());
  EXPECT_EQ(prop->GetCycle(), nullptr);
}

TEST_F(Cyclers, FlashOfCountZeroEndsAtItsFirstDoitAndForeverNeverEnds) {
  // A count of zero ends within one tick rather than after a full period, and the false after it
  // leaves the prop hidden.
  prop->SetCycle(new kivCycleFlash(0, false, false, &script, 0));
  FrameAfter(1);
  EXPECT_EQ(prop->GetCycle(), nullptr);
  EXPECT_TRUE(prop->IsHidden());

  prop->Show();
  prop->SetCycle(new kivCycleFlash(0, true, true, nullptr, 0));
  EXPECT_EQ(Every4(4, [this] { return prop->IsShown() ? 1 : 0; }), (std::vector<int>{0, 1, 0, 1}));
  EXPECT_NE(prop->GetCycle(), nullptr);
}

TEST_F(Cyclers, FadeStepsTheOpacityAndEndsAtTheLimit) {
  script.Init(nullptr);
  script.Doit();
  prop->SetAlpha(0);
  // Steps of 10 from 0 reach 250 in the 25th period; the 26th would give 260 and is held at 255.
  // The third argument decides whether the prop is hidden at the end.
  prop->SetCycle(new kivCycleFade(&script, 10, true, 1));
  std::vector<int> alphas = Every4(26, [this] { return prop->GetAlpha(); });
  EXPECT_EQ(alphas.front(), 10);
  EXPECT_EQ(alphas[24], 250);
  EXPECT_EQ(alphas.back(), 255);
  EXPECT_TRUE(prop->IsHidden());
  EXPECT_EQ(prop->GetCycle(), nullptr);
  script.Doit();
  EXPECT_EQ(script.cues.size(), 2u);

  prop->Show();
  // The -1 fades downwards: 255 less 100 is 155, then 55, then -45 held at 0.
  prop->SetCycle(new kivCycleFade(nullptr, 100, false, -1));
  EXPECT_EQ(Every4(3, [this] { return prop->GetAlpha(); }), (std::vector<int>{155, 55, 0}));
  EXPECT_TRUE(prop->IsShown());
  EXPECT_EQ(prop->GetCycle(), nullptr);
}

TEST_F(Cyclers, ReplacingOrDeletingACyclerCuesNobody) {
  script.Init(nullptr);
  script.Doit();
  prop->SetCycle(new kivCycleReverseToZero(&script));
  prop->SetCel(3);
  // One period is too short to get from cel 3 to 0, so the reverse cycler is replaced before its
  // end.
  Frames(4);
  prop->SetCycle(new kivCycleForward);
  Main()->DeleteView(prop, -1);
  FrameAfter(1);
  script.Doit();
  EXPECT_EQ(script.cues.size(), 1u);
}

TEST_F(Cyclers, FrozenPropStepsAtOnceWhenThawed) {
  prop->SetCycle(new kivCycleForward);
  prop->SetFrozen(true);
  Frames(10);
  EXPECT_EQ(prop->GetCel(), 0);
  prop->SetFrozen(false);
  // Ten frozen ticks exceed the period of four, so the first tick after thawing already changes
  // the cel.
  FrameAfter(1);
  EXPECT_EQ(prop->GetCel(), 1);
}

}  // namespace
