#include <gtest/gtest.h>

#include <vector>

#include "kivlib/kivmotion.h"
#include "kivlib/kivprop.h"
#include "widgettesting.h"

namespace {

using namespace widgettest;

struct Step {
  int tick;  // game ticks after the motion started
  int x, y;
  bool operator==(const Step& o) const { return tick == o.tick && x == o.x && y == o.y; }
};

std::ostream& operator<<(std::ostream& out, const Step& s) {
  return out << "{" << s.tick << ", " << s.x << ", " << s.y << "}";
}

class Motions : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    actor = static_cast<kivActor*>(Main()->AddView(new kivActor, 1, 0, 0, 0, 5, 0, 255, false));
    script = new CueScript;
    actor->SetScript(script);
    FrameAfter(1);  // the script's state 0
  }
  // Starts a motion (null: goes on with the one running) and records every place the actor stands
  // on, frame by frame, with the tick since the start.
  std::vector<Step> Run(kivMotion* motion, int frames = 40) {
    start = CurrentTick();
    if (motion) actor->SetMotion(motion);
    std::vector<Step> steps;
    int x = actor->GetX(), y = actor->GetY();
    for (int i = 0; i < frames; ++i) {
      FrameAfter(1);
      if (actor->GetX() != x || actor->GetY() != y) {
        x = actor->GetX();
        y = actor->GetY();
        steps.push_back({CurrentTick() - start, x, y});
      }
    }
    return steps;
  }
  // The tick since the start at which the script was cued, -1 when never.
  int CueTick() const { return script->cues.size() > 1 ? script->cues[1].second - start : -1; }

  kivActor* actor = nullptr;
  CueScript* script = nullptr;
  int start = 0;
};

TEST_F(Motions, StepsToTheTargetAndCuesItsScript) {
  struct Case {
    const char* name;
    int x, y;
    int stepSize, ticksPerStep;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"100 pixels in 4 steps", 100, 0, 25, 4, {{4, 25, 0}, {8, 50, 0}, {12, 75, 0}, {16, 100, 0}}},
      // Steps of 22.5: at 67 the actor is within 25 of 90 and jumps there.
      {"90 pixels in 3 visible steps", 90, 0, 25, 4, {{4, 22, 0}, {8, 45, 0}, {12, 90, 0}}},
      {"10 pixels in one step", 10, 0, 25, 4, {{4, 10, 0}}},
      {"no pause between steps", 100, 0, 25, 0, {{1, 100, 0}}},
      // n = 5, steps (6, -24); after the fourth step both are within 25.
      {"diagonal", 30, -120, 25, 4, {{4, 6, -24}, {8, 12, -48}, {12, 18, -72}, {16, 30, -120}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    actor->MoveTo(0, 0);
    actor->SetStepSize(c.stepSize);
    actor->SetTicksPerStep(c.ticksPerStep);
    script->cues.resize(1);
    std::vector<Step> steps = Run(new kivMotionTo(script, c.x, c.y, false));
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(actor->GetMotion(), nullptr);
    // The actor's own script steps before its motion: cued in the next doit.
    EXPECT_EQ(CueTick(), c.steps.back().tick + 1);
    EXPECT_TRUE(actor->IsShown());
  }
}

TEST_F(Motions, DiagonalStepsAreEqualShares) {
  actor->SetMotion(new kivMotionTo(script, 30, -120, false));
  EXPECT_FLOAT_EQ(actor->GetMotion()->GetStepX(), 6.0f);
  EXPECT_FLOAT_EQ(actor->GetMotion()->GetStepY(), -24.0f);
}

TEST_F(Motions, TargetAtTheActorEndsAtTheFirstDueStepAndStillCues) {
  actor->MoveTo(40, 40);
  std::vector<Step> steps = Run(new kivMotionTo(script, 40, 40, false));
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(actor->GetMotion(), nullptr);
  EXPECT_EQ(CueTick(), 5);
}

TEST_F(Motions, HidesAtTheEndWhenAsked) {
  Run(new kivMotionTo(script, 50, 0, true));
  EXPECT_EQ(actor->GetX(), 50);
  EXPECT_TRUE(actor->IsHidden());
}

TEST_F(Motions, StepSizeOfZeroOrBelowStillArrives) {
  for (int size : {0, -25}) {
    SCOPED_TRACE(size);
    actor->MoveTo(0, 0);
    actor->SetStepSize(size);
    std::vector<Step> steps = Run(new kivMotionTo(script, 100, 0, false));
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps.back().x, 100);
    EXPECT_EQ(actor->GetMotion(), nullptr);
  }
}

TEST_F(Motions, RedirectingStartsAgainFromWhereTheActorIs) {
  actor->SetMotion(new kivMotionTo(script, 100, 0, false));
  Frames(4);
  ASSERT_EQ(actor->GetX(), 25);
  actor->GetMotion()->SetTarget(25, 100);
  std::vector<Step> steps = Run(nullptr);
  EXPECT_EQ(steps, (std::vector<Step>{{4, 25, 25}, {8, 25, 50}, {12, 25, 75}, {16, 25, 100}}));
}

TEST_F(Motions, ReplacingOrDeletingAMotionCuesNobody) {
  actor->SetMotion(new kivMotionTo(script, 100, 0, false));
  Frames(8);
  ASSERT_EQ(actor->GetX(), 50);
  actor->SetMotion(nullptr);
  Frames(20);
  EXPECT_EQ(actor->GetX(), 50);
  EXPECT_EQ(script->cues.size(), 1u);

  // An actor deleted mid-way takes its motion with it.
  CueScript other;
  auto* second = static_cast<kivActor*>(Main()->AddView(new kivActor, 2, 0, 0, 0, 5, 0, 255, false));
  second->SetMotion(new kivMotionTo(&other, 100, 0, false));
  Frames(4);
  Main()->DeleteView(second, -1);
  other.Doit();
  EXPECT_TRUE(other.cues.empty());
}

}  // namespace
