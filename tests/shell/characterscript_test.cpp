// The figures' animation data and lip timing, the character table's idles and
// gestures, and the decoration slots that plaques are bought into.
#include <gtest/gtest.h>

#include <vector>

#include "shell/characterscript.h"
#include "shell/rewards.h"
#include "shell/shellproducts.h"
#include "shell/syncviewer.h"
#include "kivlib/kivprop.h"
#include "kivlib/platform/sprite.h"
#include "shelltesting.h"
#include "tools/common/texbytes.h"

namespace {

using namespace shelltest;

TEST(LipSync, LipsWaitForTheSoundAndCatchUpWhenBehind) {
  struct Case {
    uint32_t elapsedMs;
    int expected, duration;
    int delay;
    bool late;
  } cases[] = {
      {0, 0, 6, 6, false},        // in time
      {1000, 60, 4, 4, false},    // 1,000 ms are 60 ticks
      {16, 0, 4, 4, false},       // under a tick
      {0, 10, 6, 16, false},      // ahead: the frame waits for the sound
      {0, 40, 6, 21, false},      // ahead, at most 15 more
      {50, 0, 6, 3, false},       // 3 ticks behind: a shorter frame
      {100, 0, 4, 0, false},      // 6 behind, 4 to go: -2, not late
      {150, 0, 4, 0, true},       // 9 behind: -5, late
      {1000, 10, 6, 0, true},     // far behind
  };
  for (const Case& c : cases) {
    const LipSyncTiming t = LipSyncStep(c.elapsedMs, c.expected, c.duration);
    EXPECT_EQ(t.delay, c.delay) << c.elapsedMs << " " << c.expected;
    EXPECT_EQ(t.late, c.late) << c.elapsedMs << " " << c.expected;
  }
}

TEST(SpeechQueue, OneFigureTalksAtATimeAndTwoQueuedPeopleGoBySeat) {
  const QueuedFigure computer1{1, false, 6}, person0{0, true, 6}, person2{2, true, 6};
  // Someone talking holds every queued figure.
  EXPECT_TRUE(MustWaitToSpeak(computer1, {computer1, {3, false, 9}}));
  EXPECT_TRUE(MustWaitToSpeak(person0, {person0, {3, false, 13}}));
  EXPECT_FALSE(MustWaitToSpeak(computer1, {computer1, {3, false, 14}}));
  // A queued person holds a computer, whatever the seats.
  EXPECT_TRUE(MustWaitToSpeak(computer1, {computer1, person2}));
  // Two queued people: the lower seat goes first, the other waits for it.
  EXPECT_FALSE(MustWaitToSpeak(person0, {person0, person2}));
  EXPECT_TRUE(MustWaitToSpeak(person2, {person0, person2}));
  // A queued computer never holds a person; queued computers go by seat.
  EXPECT_FALSE(MustWaitToSpeak(person0, {person0, computer1}));
  EXPECT_FALSE(MustWaitToSpeak(person2, {computer1, person2}));
  EXPECT_TRUE(MustWaitToSpeak({3, false, 6}, {computer1, {3, false, 6}}));
  EXPECT_FALSE(MustWaitToSpeak(computer1, {computer1, {3, false, 6}}));
}

int DrawZero(int) { return 0; }
int DrawLast(int limit) { return limit - 1; }

TEST(PortraitIdles, EachPortraitPlaysItsOwnSequences) {
  EXPECT_TRUE(PortraitIdleFrames(1012012, DrawZero).empty());
  EXPECT_EQ(PortraitIdleFrames(1012099, DrawZero).size(), 3u);  // any other: a blink
  EXPECT_EQ(PortraitIdleFrames(1012038, DrawZero).size(), 8u);
  EXPECT_EQ(PortraitIdleFrames(1012038, DrawZero)[2].cel, 3);   // S5
  EXPECT_EQ(PortraitIdleFrames(1012038, DrawLast)[2].cel, 6);   // S4
  const std::vector<CdsFrame> s1 = PortraitIdleFrames(1012041, DrawZero);
  ASSERT_EQ(s1.size(), 1u);
  EXPECT_EQ(s1[0].ticks, 60);
  EXPECT_EQ(PortraitIdleFrames(1012049, DrawLast).size(), 4u);  // S7
  EXPECT_EQ(PortraitIdleFrames(1012050, DrawLast)[1].ticks, 15);  // S6
}

TEST(CdsData, FramesAreCelAndTicksAndNeverOver1024Bytes) {
  std::vector<CdsFrame> frames;
  const uint8_t bytes[] = {3, 10, 4, 5, 9};
  ASSERT_TRUE(ParseCdsFrames(bytes, 5, frames));
  ASSERT_EQ(frames.size(), 2u);  // a trailing odd byte is no frame
  EXPECT_EQ(frames[1].cel, 4);
  EXPECT_EQ(frames[1].ticks, 5);
  std::vector<uint8_t> full(1024, 1);
  EXPECT_TRUE(ParseCdsFrames(full.data(), 1024, frames));
  EXPECT_EQ(frames.size(), 512u);
  host::Headless().ClearRecords();
  std::vector<uint8_t> over(1025, 1);
  EXPECT_FALSE(ParseCdsFrames(over.data(), 1025, frames));
  EXPECT_TRUE(frames.empty());
  EXPECT_NE(host::Headless().DebugText().find("Assert: false"), std::string::npos);
  EXPECT_FALSE(ParseCdsFrames(nullptr, 0, frames));
}

TEST(CharacterTable, RowsListIdlesAndGesturesOrdinaryFirst) {
  int rows = 0;
  for (const CharacterRow& row : g_aCharacterRows) {
    ++rows;
    bool special = false;
    for (const CharacterGesture& g : row.gestures) {
      if (g.view == 0) break;
      EXPECT_GT(g.variants, 0) << row.character;
      if (g.kind != GESTURE_ORDINARY) special = true;
      EXPECT_FALSE(special && g.kind == GESTURE_ORDINARY) << row.character << ": ordinary after special";
    }
  }
  EXPECT_EQ(rows, 33);

  // Figure 9: eleven gestures and the three revenge reactions.
  const CharacterHabits nine = GetCharacterHabits(9);
  EXPECT_EQ(nine.blinks, 4);
  EXPECT_EQ(nine.gestures[10].view, 2201160);
  EXPECT_STREQ(nine.gestures[11].name, "BOXING_GLOVE");
  EXPECT_STREQ(nine.gestures[13].name, "PIE_IN_FACE");
  EXPECT_EQ(nine.gestures[13].view, 2201190);
  EXPECT_EQ(nine.gestures[14].view, 0);
  // Figures 11 and 10 have three idles; the dealers their blackjack actions.
  EXPECT_EQ(GetCharacterHabits(11).blinks, 3);
  const CharacterHabits dealer = GetCharacterHabits(19);
  EXPECT_EQ(dealer.gestures[4].view, 2205080);
  EXPECT_STREQ(dealer.gestures[9].name, "BJ_PASS");
  EXPECT_EQ(dealer.gestures[9].view, 2205090);
  EXPECT_EQ(dealer.gestures[9].kind, GESTURE_BLACKJACK);
  // Figure 32 has no gestures; an unknown figure has no habits.
  EXPECT_EQ(GetCharacterHabits(32).gestures[0].view, 0);
  EXPECT_EQ(GetCharacterHabits(99).blinks, 0);
}

class DecorTest : public ShellWorld {};

TEST_F(DecorTest, APlacedPlaqueItemGivesThePlaquesPicture) {
  Shell* shell = MakeShell();
  Rewards rewards(nullptr);
  EXPECT_FALSE(rewards.HasShownPlaque());
  EXPECT_EQ(rewards.GetShownPlaqueView(true), 0);
  const int32_t view = shell->GetCatalogItemSecondValue(10165);
  ASSERT_GT(view, 0);
  SpaceMakerItem& other = rewards.GetDecorItem(0);
  other.itemId = 10056;  // placed, but no plaque
  other.placed = 1;
  SpaceMakerItem& plaque = rewards.GetDecorItem(1);
  plaque.itemId = 10165;
  EXPECT_FALSE(rewards.HasShownPlaque());  // not placed yet
  plaque.placed = 1;
  EXPECT_TRUE(rewards.HasShownPlaque());
  EXPECT_EQ(rewards.GetShownPlaqueView(false), view);
  EXPECT_EQ(rewards.GetShownPlaqueView(true), view == 2600716 ? view : view + 1);
}

class AnimationCycleTest : public ShellWorld {};

TEST_F(AnimationCycleTest, PlaysEachFrameForItsTicksThenEnds) {
  Shell* shell = MakeShell();
  Start(shell);
  ResourceManager* manager = gApp->m_poResourceManager;
  // A picture of eight cels and the animation's frames at view + 1.
  constexpr int32_t VIEW = 2204010;
  std::vector<texbytes::Cel> cels;
  for (int i = 0; i < 8; ++i)
    cels.push_back(texbytes::EncodeOpaqueCel(std::vector<uint8_t>(16, static_cast<uint8_t>(i + 1)), 4, 4, DM_BLEND));
  std::vector<uint8_t> picture = texbytes::Assemble(texbytes::RampPalette(), {cels});
  manager->AddResource(new TSprite(RT_TEX, VIEW, picture.data(), static_cast<int32_t>(picture.size()), manager));
  const uint8_t frames[] = {2, 3, 5, 2, 1, 4};
  manager->AddResource(new Resource(RT_CDS, VIEW + 1, frames, sizeof frames, manager));

  auto* prop = new kivProp;
  shell->pMainPlane->AddView(prop, -1, VIEW, 10, 10, 5, 0, 255, false);
  prop->SetCycle(new CharacterAnimationCycle(nullptr, VIEW, 1, nullptr));
  EXPECT_EQ(prop->GetCel(), 2);
  // The cels in the order shown, and the tick each began.
  std::vector<int> shown{prop->GetCel()};
  std::vector<int> began{KIVshell->GetGameTicks()};
  for (int i = 0; i < 40 && prop->GetCycle(); ++i) {
    Frame();
    prop->Doit();
    if (prop->GetCycle() && prop->GetCel() != shown.back()) {
      shown.push_back(prop->GetCel());
      began.push_back(KIVshell->GetGameTicks());
    }
  }
  EXPECT_EQ(shown, (std::vector<int>{2, 5, 1}));
  ASSERT_EQ(began.size(), 3u);
  EXPECT_GE(began[1] - began[0], 3);
  EXPECT_GE(began[2] - began[1], 2);
  EXPECT_EQ(prop->GetCycle(), nullptr);  // ended after the last frame

  // Data that cannot be read ends the cycle at its first step.
  prop->SetCycle(new CharacterAnimationCycle(nullptr, VIEW, 7, nullptr));
  prop->Doit();
  EXPECT_EQ(prop->GetCycle(), nullptr);
  shell->pMainPlane->DeleteView(prop, -1);
}

}  // namespace
