// The win animation on the test clock: every variant runs to its end and
// cues the game's script once; a click ends it at once; the random choice;
// the winner's name; the fade. The pictures are tiny ones with the cel
// counts of our own data (the fixture list), so the sequences run as they
// do in the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "kivlib/kivtext.h"
#include "kivlib/platform/framebuffer.h"
#include "kivlib/platform/window.h"
#include "tools/common/pngwrite.h"
#include "roomtesting.h"
#include "shell/winanimation.h"

namespace {

using namespace roomtest;

class WinAnimationTest : public RoomTest {
 protected:
  // The base set-up goes first, because m_poShell is used straight after it.
  void SetUp() override {
    RoomTest::SetUp();
    m_poShell->winAnimation = true;
    AddCelebrationPictures();
  }

  // Every celebration picture of the fixture list, 2 x 2 pixels a cel.
  static void AddCelebrationPictures() {
    // Each line begins with a view number and its cel count. Lines that do not parse, or whose
    // view lies outside 2400000 to 2400200, are passed over. A list that cannot be opened adds no
    // pictures and reports nothing here.
    std::ifstream list(std::string(PELLOR_FIXTURES) + "/card-games-pictures.txt");
    std::string line;
    while (std::getline(list, line)) {
      std::istringstream fields(line);
      int view = 0, cels = 0;
      if (!(fields >> view >> cels) || view < 2400000 || view > 2400200) continue;
      std::vector<texbytes::Cel> loop;
      // Each cel is four pixels of one palette index, from 1 to 200: cel 0 gets 1, cel 199 gets
      // 200 and cel 200 starts again at 1. Index 0 is never used.
      for (int i = 0; i < cels; ++i)
        loop.push_back(texbytes::EncodeOpaqueCel(std::vector<uint8_t>(4, static_cast<uint8_t>(i % 200 + 1)), 2, 2,
                                                  DM_BLEND));
      std::vector<uint8_t> bytes = texbytes::Assemble(texbytes::RampPalette(), {loop});
      ResourceManager* manager = gApp->m_poResourceManager;
      manager->AddResource(new TSprite(RT_TEX, view, bytes.data(), static_cast<int32_t>(bytes.size()), manager));
    }
  }

  // A started shell whose room runs a script waiting for the animation.
  RecordingScript* StartWaiting() {
    StartShell();
    auto* script = new RecordingScript;
    CurrentRoom()->SetScript(script);
    Frame();
    // States recorded while the script started are dropped, so that afterwards the list holds only
    // what the animation's cue brings. The script is then left to enter state 5 when cued; without
    // a cue it stays where it is.
    script->states.clear();
    script->CueIn(5, -1);
    return script;
  }

  // Frames until the animation stops playing; the frames it took.
  int RunToEnd(WinAnimation* animation, int limit = 4000) {
    int frames = 0;
    while (animation->IsPlaying() && frames < limit) {
      Frame();
      ++frames;
    }
    return frames;
  }
};

// The variants play one after another in the same room with the same script, so this also shows
// that a finished animation leaves nothing in the way of the next one.
TEST_F(WinAnimationTest, EveryVariantRunsToItsEndAndCuesTheGameOnce) {
  RecordingScript* script = StartWaiting();
  Room* room = CurrentRoom();
  for (int variant = 0; variant < WIN_ANIMATION_VARIANTS; ++variant) {
    script->states.clear();
    // The last variant's cue has used up the wait, so the script is set waiting again before each
    // play.
    script->CueIn(5, -1);
    room->PlayWinAnimation(script, 0, variant);
    WinAnimation* animation = room->GetWinAnimation();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->GetVariant(), variant);
    EXPECT_EQ(animation->GetView(), GetWinAnimationVariant(variant).view);
    const int frames = RunToEnd(animation);
    EXPECT_FALSE(animation->IsPlaying()) << "variant " << variant << " still plays";
    EXPECT_GT(frames, 60) << variant;
    EXPECT_LT(frames, 1500) << variant;
    // The extra frames let the cue reach the script and would also bring out a second one, which
    // would show as a second 5 in the list.
    Frames(5);
    EXPECT_EQ(script->states, std::vector<int>{5}) << "variant " << variant;
    EXPECT_TRUE(animation->GetParts().empty()) << variant;
    EXPECT_TRUE(animation->IsHidden()) << variant;
  }
  // Each celebration picture it loads ahead is one of the card games' own.
  std::istringstream log(DebugText());
  // A line counts when it starts with "Resource 2400", since rfind with position 0 matches only at
  // the start, and also says that loading failed.
  for (std::string line; std::getline(log, line);)
    EXPECT_FALSE(line.rfind("Resource 2400", 0) == 0 && line.find("failed to load") != std::string::npos) << line;
}

TEST_F(WinAnimationTest, AClickEndsItAtOnceAndTheGameGoesOn) {
  RecordingScript* script = StartWaiting();
  CurrentRoom()->PlayWinAnimation(script, 0, 13);
  Frames(20);
  ASSERT_NE(CurrentRoom()->GetWinAnimation(), nullptr);
  EXPECT_FALSE(CurrentRoom()->GetWinAnimation()->GetParts().empty());
  // Twenty frames in, parts are on the screen but the game has heard nothing, so the 5 found later
  // can only come from the click.
  EXPECT_TRUE(script->states.empty());
  Send(EVT_MOUSE_DOWN, 400, 300);
  // The room is asked again instead of keeping a pointer from before the click, because the object
  // is gone by now.
  EXPECT_EQ(CurrentRoom()->GetWinAnimation(), nullptr);  // ended and freed
  Frames(3);
  EXPECT_EQ(script->states, std::vector<int>{5});
}

TEST_F(WinAnimationTest, StoppingForgetsThePausedSongAndCuesOnlyOnce) {
  RecordingScript* script = StartWaiting();
  CurrentRoom()->PlayWinAnimation(script, 0, 0);
  WinAnimation* animation = CurrentRoom()->GetWinAnimation();
  // A song number is set by hand, as if music had been paused for the animation; ending must set
  // it back to -1.
  animation->SetResumeSong(4);
  CurrentRoom()->EndWinAnimation(false);
  // The second call finds the animation already ended and must not cue again. The object is still
  // there after EndWinAnimation(false), which is why it can be read below.
  CurrentRoom()->EndWinAnimation(false);
  EXPECT_EQ(animation->GetResumeSong(), -1);
  Frames(3);
  EXPECT_EQ(script->states, std::vector<int>{5});
}

TEST_F(WinAnimationTest, WithTheSettingOffNothingIsMadeAndTheGameGoesOnAtTheNextDoit) {
  RecordingScript* script = StartWaiting();
  // This is the player's own setting; the shell's winAnimation switch stays on from the set-up.
  // One of them being off is enough to skip the animation.
  m_poShell->GetUser()->GetSettings().m_bWinAnimation = 0;
  CurrentRoom()->PlayWinAnimation(script, 0, 4);
  EXPECT_EQ(CurrentRoom()->GetWinAnimation(), nullptr);
  // The cue does not come inside PlayWinAnimation itself but with the following frame, so a caller
  // can finish its own work first.
  EXPECT_TRUE(script->states.empty());
  Frame();
  EXPECT_EQ(script->states, std::vector<int>{5});
}

// Variant -1 asks for a random one. Over 1,400 plays each of the fourteen should come up about 100
// times, and the limits of 60 and 140 lie roughly four standard deviations away. The fixed seed
// makes the counts the same on each run.
TEST_F(WinAnimationTest, ARandomVariantSpreadsEvenlyOverTheFourteen) {
  StartShell();
  GameDriver::Seed(113);
  WinAnimation animation;
  int counts[WIN_ANIMATION_VARIANTS] = {};
  constexpr int kPlays = WIN_ANIMATION_VARIANTS * 100;
  for (int i = 0; i < kPlays; ++i) {
    // There is no script to cue here, so a null one is passed, and Stop ends each play before the
    // next begins.
    animation.Play(nullptr, 0, -1);
    ++counts[animation.GetVariant()];
    animation.Stop();
  }
  for (int variant = 0; variant < WIN_ANIMATION_VARIANTS; ++variant) {
    EXPECT_GT(counts[variant], 60) << variant;
    EXPECT_LT(counts[variant], 140) << variant;
  }
}

TEST_F(WinAnimationTest, TheFadeStepsFiftyEveryTwoTicks) {
  RecordingScript* script = StartWaiting();
  CurrentRoom()->PlayWinAnimation(script, 0, 0);
  WinAnimation* animation = CurrentRoom()->GetWinAnimation();
  std::vector<int> alphas;
  std::vector<int> ticks;
  while (animation->IsPlaying() && ticks.size() < 2000) {
    Frame();
    // Only changes of alpha are recorded, each with its game tick, so the frames at full strength
    // take up a single entry.
    if (alphas.empty() || alphas.back() != animation->GetAlpha()) {
      alphas.push_back(animation->GetAlpha());
      ticks.push_back(KIVshell->GetGameTicks());
    }
  }
  EXPECT_EQ(alphas, (std::vector<int>{255, 205, 155, 105, 55, 5}));
  // The check begins at the second step. The gap between entries 0 and 1 is the time the picture
  // stood at 255, not a fade step.
  for (size_t i = 2; i < ticks.size(); ++i) EXPECT_EQ(ticks[i] - ticks[i - 1], 2) << i;
}

// The name needs the program's own font.
class WinAnimationNameTest : public ShellWorld {
 protected:
  void SetUp() override {
    ShellWorld::SetUp();
    // The archives are set up before the shell starts. The tiny pictures of the other fixture are
    // not used here, so cels and text have their real sizes.
    UseProgramArchives();
    Start(MakeShell<CardShell>());
  }
};

TEST_F(WinAnimationNameTest, TheNameShowsAfterThePictureInOneVariantAndAtOnceInTheOther) {
  Player* winner = GetShell()->GetPlayer(0);
  ASSERT_NE(winner, nullptr);
  std::snprintf(winner->GetSettings().m_szName, GameSettings::NAME_SIZE, "%s", "Rosalind");
  auto* script = new kivScript;
  GetCurrentRoom()->SetScript(script);
  GetCurrentRoom()->PlayWinAnimation(script, 0, 2);
  WinAnimation* animation = GetCurrentRoom()->GetWinAnimation();
  ASSERT_NE(animation, nullptr);
  ASSERT_NE(animation->GetNameText(), nullptr);
  EXPECT_STREQ(animation->GetNameText()->GetText(), "Rosalind");
  EXPECT_TRUE(animation->GetNameText()->IsShown());
  EXPECT_EQ(animation->GetNameText()->GetX(), 338);

  // The object stays after this call and the next play uses it again, which is why animation is
  // not fetched anew. The name text is fetched again for each play.
  GetCurrentRoom()->EndWinAnimation(false);
  GetCurrentRoom()->PlayWinAnimation(script, 0, 1);
  kivText* name = animation->GetNameText();
  ASSERT_NE(name, nullptr);
  EXPECT_TRUE(name->IsHidden());
  int frames = 0;
  // The name must stay hidden up to and including the frame that reaches the last cel; the three
  // frames after the loop give it time to appear. The count of 1,000 stops a picture that never
  // gets there.
  while (animation->GetCel() < animation->GetLastCel() && frames++ < 1000) {
    Frame();
    ASSERT_NE(animation->GetNameText(), nullptr);
    EXPECT_TRUE(animation->GetNameText()->IsHidden()) << animation->GetCel();
  }
  Frames(3);
  EXPECT_TRUE(animation->GetNameText()->IsShown());
  GetCurrentRoom()->EndWinAnimation(true);
}

TEST_F(WinAnimationNameTest, ATooWideNameLosesCharactersUntilItFits) {
  Player* winner = GetShell()->GetPlayer(0);
  std::snprintf(winner->GetSettings().m_szName, GameSettings::NAME_SIZE, "%s",
                "Maximiliana Wolfeschlegelsteinhausen the Third");
  auto* script = new kivScript;
  GetCurrentRoom()->SetScript(script);
  GetCurrentRoom()->PlayWinAnimation(script, 0, 2);
  kivText* name = GetCurrentRoom()->GetWinAnimation()->GetNameText();
  ASSERT_NE(name, nullptr);
  const std::string shown = name->GetText();
  EXPECT_FALSE(shown.empty());
  EXPECT_LT(shown.size(), std::strlen(winner->GetName()));
  // The comparison is with the player's stored name, not the literal above, because snprintf may
  // already have cut that to NAME_SIZE.
  EXPECT_EQ(std::string(winner->GetName()).rfind(shown, 0), 0u);  // the end goes
  EXPECT_LT(name->GetTextWidth(), 130);
  GetCurrentRoom()->EndWinAnimation(true);
}

// Our own pictures over the main screen, written to the test output for a
// look: every variant at a moment of its own.
class WinAnimationPictureTest : public ShellWorld {
 protected:
  void SetUp() override {
    ShellWorld::SetUp();
    // The flag is set before Start, since the test reads its pictures from the window's frame
    // buffer.
    m_bRealWindow = true;
    UseProgramArchives();
    Start(MakeShell<CardShell>());
  }
};

// The test itself checks only that a frame buffer exists and that each file is written; how the
// pictures look is left to the eye.
TEST_F(WinAnimationPictureTest, TheCelebrationsDrawOverTheScreen) {
  const std::filesystem::path out = std::filesystem::path(PELLOR_BIN_DIR) / ".." / "test-output";
  std::filesystem::create_directories(out);
  auto* script = new kivScript;
  GetCurrentRoom()->SetScript(script);
  Frames(2);
  // Each pair is a variant and the number of frames to let it run before its picture is taken.
  const struct {
    int variant, frames;
  } kMoments[] = {{0, 60}, {3, 40}, {5, 150}, {7, 150}, {9, 150}, {12, 300}, {13, 120}};
  for (const auto& moment : kMoments) {
    GetCurrentRoom()->PlayWinAnimation(script, 0, moment.variant);
    Frames(moment.frames);
    FrameBuffer* buffer = gApp->m_poWindow ? gApp->m_poWindow->GetFrameBuffer() : nullptr;
    ASSERT_NE(buffer, nullptr);
    EXPECT_TRUE(WriteFrameBufferPng(*buffer, (out / ("win-animation-" + std::to_string(moment.variant) + ".png")).string()));
    // The animation is ended and two frames pass, so that the next picture starts from the plain
    // screen.
    GetCurrentRoom()->EndWinAnimation(true);
    Frames(2);
  }
}

}  // namespace
