// The credits (room 1002) scroll their picture up for as long as the player
// looks, come back in from below, and leave on a mouse-up or a key; the intro
// movie (room 1001), without a movie player, passes over its movies at once
// and hands over to the start room with the sound manager made.
#include <gtest/gtest.h>

#include <vector>

#include "kivlib/kivview.h"
#include "kivlib/platform/soundmanager.h"
#include "roomtesting.h"
#include "shell/creditsroom.h"
#include "shell/intromovie.h"

namespace {

using namespace roomtest;

// Credits that start near the top and step every tick, so a whole round is
// quick to watch; the picture is 30 high.
class CreditsShell : public RoomShell {
 public:
  kivPoint GetCreditsStart() override { return {0, 10}; }
  kivPoint GetCreditsEnd() override { return {0, 605}; }
  int GetCreditsStep() override { return 2; }
  int GetCreditsDelay() override { return 1; }
};

class CreditsTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    DeleteShell();
    m_poShell = MakeShell<CreditsShell>();
    AddPictures();
    std::vector<uint8_t> indices(800 * 30, 7);
    std::vector<uint8_t> bytes = texbytes::Assemble(
        texbytes::RampPalette(), {{texbytes::EncodeOpaqueCel(indices, 800, 30, DM_BLEND)}});
    ResourceManager* manager = gApp->m_poResourceManager;
    manager->AddResource(new TSprite(RT_TEX, 3101101, bytes.data(), static_cast<int32_t>(bytes.size()), manager));
    StartShell();
    EnterRoom(ROOM_CREDITS);
  }
  kivView* Credits() { return m_poShell->pMainPlane->GetView(CREDITS_VIEW_ID); }
};

TEST_F(CreditsTest, TheCreditsStandOnTheirBackgroundWithoutAMenuBar) {
  ASSERT_NE(dynamic_cast<CreditsRoom*>(g_poCurRoom), nullptr);
  EXPECT_EQ(m_poShell->pMainPlane->GetPictureNumber(), 3101100);
  EXPECT_EQ(CurrentRoom()->m_oMenuBarButtons.Size(), 0);
  const std::string credits = GetString("SID_SHELL_CREDITS");
  EXPECT_NE(gApp->m_poWindow->GetTitle().find(credits), std::string::npos) << gApp->m_poWindow->GetTitle();
  ASSERT_NE(Credits(), nullptr);
  EXPECT_EQ(Credits()->GetView(), 3101101);
  EXPECT_EQ(Credits()->GetPriority(), 10);
  EXPECT_TRUE(Credits()->IsShown());
  // Leaving the credits takes their name off the title.
  EnterRoom(ROOM_MAIN_NAVIGATION);
  EXPECT_EQ(gApp->m_poWindow->GetTitle().find(credits), std::string::npos);
}

TEST_F(CreditsTest, ThePictureClimbsLeavesTheTopAndComesBackFromBelowForEver) {
  std::vector<int> ys;
  for (int i = 0; i < 60; ++i) {
    Frame();
    ys.push_back(Credits()->GetY());
  }
  // Two pixels a tick, from 10 up to -30 and past it...
  EXPECT_LT(ys[5], ys[0]);
  EXPECT_EQ(ys[0] - ys[1], 2);
  int wraps = 0;
  for (size_t i = 1; i < ys.size(); ++i) {
    if (ys[i] > ys[i - 1]) {
      ++wraps;
      EXPECT_LE(ys[i - 1], -30);  // only once it has left the top
      EXPECT_EQ(ys[i], 605);      // back in from below the screen
    } else {
      // Climbing on (a frame now and then catches up a second tick).
      EXPECT_TRUE(ys[i - 1] - ys[i] == 2 || ys[i - 1] - ys[i] == 4) << i;
    }
  }
  EXPECT_EQ(wraps, 1);
  EXPECT_EQ(m_poShell->GetNextRoom(), ROOM_NONE);
}

TEST_F(CreditsTest, AMouseUpOrAKeyLeavesForTheStartRoomAndAPressDoesNot) {
  struct Case {
    int type;
    int nextRoom;
  } cases[] = {{EVT_MOUSE_DOWN, ROOM_NONE}, {EVT_MOUSE_MOVE, ROOM_NONE}, {EVT_MOUSE_UP, ROOM_MAIN_NAVIGATION},
               {EVT_KEY_PRESS, ROOM_MAIN_NAVIGATION}};
  for (const Case& c : cases) {
    kivEvent event;
    event.m_nType = c.type;
    event.m_nX = 400;
    event.m_nY = 300;
    event.m_poPlane = m_poShell->pMainPlane;
    event.m_cKey = c.type == EVT_KEY_PRESS ? 'x' : 0;
    if (c.type == EVT_MOUSE_DOWN || c.type == EVT_MOUSE_UP) event.m_nModifiers = MOD_LEFT_BUTTON;
    g_poCurRoom->HandleEvent(event);
    EXPECT_EQ(m_poShell->GetNextRoom(), c.nextRoom) << c.type;
    EXPECT_EQ(event.m_bClaimed, c.nextRoom != ROOM_NONE) << c.type;
    m_poShell->SetNextRoom(ROOM_NONE);
  }
}

// ---------------------------------------------------------------------------
class IntroTest : public RoomTest {
 protected:
  void StartWithIntro(const std::string& settings = "") {
    DeleteShell();
    m_poShell = MakeShell<RoomShell>(settings);
    AddPictures();
    m_poShell->intro = true;
    StartAtSignIn(m_poShell);
  }
};

TEST_F(IntroTest, WithoutMoviesTheStartRoomFollowsWithinAFewDoitsAndTheSoundComesAfter) {
  StartWithIntro();
  ASSERT_NE(dynamic_cast<IntroMovieRoom*>(g_poCurRoom), nullptr);
  EXPECT_EQ(gApp->m_poSoundManager, nullptr);
  EXPECT_FALSE(gApp->m_poWindow->IsDrawingEnabled());
  EXPECT_EQ(CurrentRoom()->m_oMenuBarButtons.Size(), 0);
  int frames = 0;
  while (m_poShell->GetCurRoom() == ROOM_INTRO_MOVIE && frames < 20) {
    Frame();
    ++frames;
  }
  EXPECT_LE(frames, 8);
  EXPECT_EQ(m_poShell->GetCurRoom(), ROOM_MAIN_NAVIGATION);
  EXPECT_NE(gApp->m_poSoundManager, nullptr);
  EXPECT_TRUE(gApp->m_poWindow->IsDrawingEnabled());
}

TEST_F(IntroTest, TheIntroHandsOverToTheRoomTheSettingsName) {
  StartWithIntro("Room=1002\r\n");
  EXPECT_EQ(m_poShell->GetCurRoom(), ROOM_INTRO_MOVIE);
  Frames(10);
  EXPECT_EQ(m_poShell->GetCurRoom(), ROOM_CREDITS);
}

TEST_F(IntroTest, AClickOrAKeySkipsAndGoesNoFurther) {
  StartWithIntro();
  auto* intro = dynamic_cast<IntroMovieRoom*>(g_poCurRoom);
  ASSERT_NE(intro, nullptr);
  for (int type : {EVT_MOUSE_MOVE, EVT_MOUSE_DOWN, EVT_KEY_PRESS}) {
    intro->SetSkipping(false);
    kivEvent event;
    event.m_nType = type;
    event.m_poPlane = m_poShell->pMainPlane;
    intro->HandleEvent(event);
    EXPECT_EQ(intro->IsSkipping(), type != EVT_MOUSE_MOVE) << type;
    EXPECT_FALSE(event.m_bClaimed);
  }
}

// An intro entered by the settings key after the sound manager was made
// leaves it as it was.
TEST_F(IntroTest, AnIntroEnteredLaterMakesNoSecondSoundManager) {
  StartShell();
  VSoundManager* sound = gApp->m_poSoundManager;
  ASSERT_NE(sound, nullptr);
  EnterRoom(ROOM_INTRO_MOVIE);
  Frames(10);
  EXPECT_EQ(gApp->m_poSoundManager, sound);
}

}  // namespace
