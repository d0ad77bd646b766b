// The casino's win animations on the shared animation: its sixteen, the
// companion that plays once, the winner's name, the stage and the flower
// with the casino's pictures, the parade's places, and animation 3 on the
// screen over the casino's table. The pictures are tiny ones with enough
// cels for every step.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <vector>

#include "casino/casinoroom.h"
#include "casino/casinowinanimations.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivplane.h"
#include "kivlib/platform/framebuffer.h"
#include "kivlib/platform/window.h"
#include "kivlib/platform/sprite.h"
#include "shell/winanimation.h"
#include "tests/casino/casinotesting.h"
#include "tools/common/texbytes.h"

namespace {

class CasinoWinAnimationTest : public casinotest::CasinoWorld {
 protected:
  void SetUp() override {
    CasinoWorld::SetUp();
    m_bRealWindow = m_bDrawn;
    if (m_bDrawn) {
      for (const char* pod : {"Pellor Casino.pod"})
        std::filesystem::create_symlink(std::string(PELLOR_BIN_DIR) + "/" + pod, std::filesystem::path(m_user) / pod);
      AddArchiveName("Pellor Casino.pod");
    }
    shell = MakeCasino();
    for (int view = 2400000; view <= 2400110; ++view) {
      // In a window the announcement is big enough to be seen on the table.
      if (m_bDrawn && view == 2400013)
        AddPicture(view, CelsOf(view), 60, 40);
      else
        AddPicture(view, CelsOf(view));
    }
    Start(shell);
    shell->GoToRoom(0, false);
    Frames(2);
    ASSERT_NE(epoCasinoRoom, nullptr);
  }

  static int CelsOf(int view) {
    switch (view) {
      case 2400033: return 46;
      case 2400048: return 29;
      case 2400049: return 49;
      case 2400004: return 20;
      default: return 12;
    }
  }
  // Cel i is filled with palette entry i % 200 + 1 of the ramp palette.
  static void AddPicture(int view, int cels, int w = 2, int h = 2) {
    std::vector<texbytes::Cel> loop;
    for (int i = 0; i < cels; ++i)
      loop.push_back(texbytes::EncodeOpaqueCel(
          std::vector<uint8_t>(static_cast<size_t>(w * h), static_cast<uint8_t>(i % 200 + 1)), w, h, DM_BLEND));
    std::vector<uint8_t> bytes = texbytes::Assemble(texbytes::RampPalette(), {loop});
    ResourceManager* manager = gApp->m_poResourceManager;
    manager->AddResource(new TSprite(RT_TEX, view, bytes.data(), static_cast<int32_t>(bytes.size()), manager));
  }

  WinAnimation* Play(int n) {
    epoCasinoRoom->PlayWinAnimation(nullptr, 0, n);
    return epoCasinoRoom->GetWinAnimation();
  }
  int RunToEnd(WinAnimation* a, int limit = 4000) {
    int frames = 0;
    while (a->IsPlaying() && frames++ < limit) Frame();
    return frames;
  }
  std::vector<int> PartViews(WinAnimation* a) {
    std::vector<int> views;
    for (kivProp* part : a->GetParts())
      if (!part->IsHidden()) views.push_back(part->GetView());
    return views;
  }

  CasinoShell* shell = nullptr;
  bool m_bDrawn = false;  // a window that draws, for the screen check
};

TEST_F(CasinoWinAnimationTest, TheCasinoPlaysItsOwnSixteen) {
  EXPECT_EQ(&WinAnimationSet::Product(), &CasinoWinAnimations());
  GameDriver::Seed(177);
  std::set<int> seen;
  for (int i = 0; i < 400; ++i) {
    WinAnimation* a = Play(-1);
    ASSERT_NE(a, nullptr);
    seen.insert(a->GetView());
    epoCasinoRoom->EndWinAnimation(false);
  }
  EXPECT_EQ(seen.size(), 16u);
  for (int cardGamesOnly : {2400094, 2400098, 2400100}) EXPECT_EQ(seen.count(cardGamesOnly), 0u) << cardGamesOnly;
  for (int n = 0; n < CASINO_WIN_ANIMATIONS; ++n) EXPECT_EQ(seen.count(GetWinAnimationVariant(n).view), 1u) << n;
}

TEST_F(CasinoWinAnimationTest, EveryAnimationRunsToItsEnd) {
  for (int n = 0; n < CASINO_WIN_ANIMATIONS; ++n) {
    WinAnimation* a = Play(n);
    EXPECT_EQ(a->GetView(), GetWinAnimationVariant(n).view);
    const int frames = RunToEnd(a);
    EXPECT_FALSE(a->IsPlaying()) << n;
    EXPECT_GT(frames, 10) << n;
    Frames(2);
  }
}

TEST_F(CasinoWinAnimationTest, FivePlaysOnceUnderItsCompanionAndEndsWithoutAFade) {
  WinAnimation* a = Play(5);
  ASSERT_NE(a->GetOverlay(), nullptr);
  EXPECT_EQ(a->GetOverlay()->GetView(), 2400006);
  EXPECT_GT(a->GetOverlay()->GetPriority(), a->GetPriority());
  EXPECT_FALSE(a->GetOverlay()->IsHidden());
  int lowest = 255;
  int frames = 0;
  while (a->IsPlaying() && frames++ < 1000) {
    lowest = std::min(lowest, a->GetAlpha());
    Frame();
  }
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_EQ(lowest, 255) << "it ends without fading";
  // 12 cels of 8 ticks, and it ends within a few frames of its last cel.
  EXPECT_LT(frames, 12 * 8 + 10);
}

TEST_F(CasinoWinAnimationTest, ThreeShowsTheNameAtOnceInTheCasinosFont) {
  shell->GetPlayer(0)->Init(0, PLAYER_PORTRAIT);
  std::snprintf(shell->GetPlayer(0)->GetSettings().m_szName, GameSettings::NAME_SIZE, "%s", "Maud");
  WinAnimation* a = Play(3);
  EXPECT_EQ(a->GetView(), 2400013);
  ASSERT_NE(a->GetNameText(), nullptr);
  EXPECT_EQ(a->GetNameText()->GetX(), 258);
  EXPECT_EQ(a->GetNameText()->GetY(), 352);
  EXPECT_EQ(a->GetNameText()->GetFont(), 31);
  EXPECT_FALSE(a->GetNameText()->IsHidden());
  EXPECT_EQ(a->GetWinnerName(), "Maud");
}

TEST_F(CasinoWinAnimationTest, TheStageAndTheFlowerRunWithTheCasinosPictures) {
  WinAnimation* a = Play(9);
  Frames(3);
  EXPECT_EQ(PartViews(a), (std::vector<int>{2400044, 2400045, 2400046, 2400047}));
  ASSERT_EQ(a->GetParts().size(), 4u);
  const int start[4][2] = {{0, 149}, {0, -43}, {-43, 0}, {43, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(a->GetPart(static_cast<size_t>(i))->GetX(), start[i][0]) << i;
    EXPECT_EQ(a->GetPart(static_cast<size_t>(i))->GetY(), start[i][1]) << i;
  }
  RunToEnd(a);
  EXPECT_FALSE(a->IsPlaying());

  a = Play(11);
  Frames(3);
  ASSERT_EQ(a->GetParts().size(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(a->GetPart(i)->GetView(), 2400049 + static_cast<int>(i));
  EXPECT_EQ(a->GetPart(2)->GetX(), 30);
  EXPECT_EQ(a->GetPart(2)->GetY(), 0);
  EXPECT_EQ(a->GetPart(4)->GetX(), 0);
  RunToEnd(a);
  EXPECT_FALSE(a->IsPlaying());
}

TEST_F(CasinoWinAnimationTest, TheParadeStandsOnTheCasinosTableWithoutDrapes) {
  WinAnimation* a = Play(12);
  Frames(2);
  ASSERT_EQ(a->GetParts().size(), 7u);
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(a->GetPart(i)->IsHidden()) << "drape " << i;
  const struct {
    int view, x, y;
  } places[] = {{2400054, -10, 0}, {2400055, -30, -2}, {2400056, 170, 0}, {2400057, -40, 0}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(a->GetPart(3 + i)->GetView(), places[i].view);
    EXPECT_EQ(a->GetPart(3 + i)->GetX(), places[i].x) << places[i].view;
    EXPECT_EQ(a->GetPart(3 + i)->GetY(), places[i].y) << places[i].view;
  }
}

TEST_F(CasinoWinAnimationTest, TheRoomsCommandsPlayAnimationN) {
  epoCasinoRoom->MenuCommand(100015 + 6, 100014);
  ASSERT_NE(epoCasinoRoom->GetWinAnimation(), nullptr);
  EXPECT_EQ(epoCasinoRoom->GetWinAnimation()->GetView(), 2400008);
}

class CasinoWinAnimationScreenTest : public CasinoWinAnimationTest {
 protected:
  CasinoWinAnimationScreenTest() { m_bDrawn = true; }
};

// Animation 3 mid-play, as the window shows it: the table of that same
// moment with the announcement's current cel over it at (181, 27), faded
// as far as the fade has gone, and nothing else. The table is the casino's
// own (its archive), seen by hiding the announcement and drawing again with
// the clock stopped; the announcement is a 60 x 40 picture of one colour a
// cel, so the expected screen follows from the table, the cel and the fade.
TEST_F(CasinoWinAnimationScreenTest, ThreeMidPlayIsTheTableWithItsCelOverIt) {
  constexpr int kX = 181, kY = 27, kW = 60, kH = 40;
  shell->GetPlayer(0)->Init(0, PLAYER_PORTRAIT);
  // No name: its place and font are checked above, and a rasterised text
  // has no colour this check could predict.
  std::snprintf(shell->GetPlayer(0)->GetSettings().m_szName, GameSettings::NAME_SIZE, "%s", "");
  Frames(2);
  WinAnimation* a = Play(3);
  ASSERT_EQ(a->GetView(), 2400013);
  Frames(5 * 8 + 3);  // five cels in, of twelve
  ASSERT_TRUE(a->IsPlaying());
  const int cel = a->GetCel(), alpha = a->GetAlpha();
  ASSERT_GT(cel, 2);
  ASSERT_LT(cel, 11);
  gApp->m_poWindow->UpdateDirtyRects();
  FrameBuffer* screen = gApp->m_poWindow->GetFrameBuffer();
  const int width = screen->GetWidth(), height = screen->GetHeight();
  std::vector<uint32_t> shown;
  for (int y = 0; y < height; ++y) shown.insert(shown.end(), screen->GetPixelRow(y), screen->GetPixelRow(y) + width);
  a->Hide();
  KIVshell->DoFrame();
  gApp->m_poWindow->UpdateDirtyRects();
  std::vector<uint32_t> table;
  for (int y = 0; y < height; ++y) table.insert(table.end(), screen->GetPixelRow(y), screen->GetPixelRow(y) + width);
  ASSERT_NE(table, shown) << "the announcement was on the screen";
  // Back to the screen as it was, for the driver's comparison.
  a->Show();
  KIVshell->DoFrame();

  const uint32_t index = static_cast<uint32_t>(cel % 200 + 1);
  const uint32_t colour[3] = {index / 2, 255 - index, index};  // blue, green, red of the ramp palette
  auto expected = [&](int x, int y) {
    const uint32_t under = table[static_cast<size_t>(y * width + x)];
    if (x < kX || x >= kX + kW || y < kY || y >= kY + kH) return under;
    uint32_t out = 0xFF000000u;
    for (int c = 0; c < 3; ++c) {
      const uint32_t below = (under >> (8 * c)) & 0xFF;
      out |= ((colour[c] * static_cast<uint32_t>(alpha) + below * (255 - static_cast<uint32_t>(alpha))) / 255)
             << (8 * c);
    }
    return out;
  };
  // A tolerance of 3 a channel allows the blend's rounding.
  EXPECT_TRUE(GameDriver::ScreenMatches(expected, 3)) << "cel " << cel << " alpha " << alpha;
  // The check sees a misplaced announcement: the same screen is not the
  // table with the cel one pixel lower.
  EXPECT_FALSE(GameDriver::ScreenMatches([&](int x, int y) { return expected(x, y > 0 ? y - 1 : y); }, 3));
  RunToEnd(a);
  EXPECT_FALSE(a->IsPlaying());
}

}  // namespace
