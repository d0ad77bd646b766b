#include "bonus/ui/pilecounter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bonus/engine/colourramp.h"
#include "bonus/engine/filekeys.h"
#include "bonus/engine/imagepack.h"
#include "bonus/engine/selvofolders.h"
#include "bonus/engine/sound.h"
#include "bonus/engine/spritegroup.h"
#include "bonus/engine/dictionary.h"
#include "bonus/game/cardpack.h"
#include "bonus/game/cardsprite.h"
#include "bonus/game/gamesettings.h"
#include "bonus/game/gamesprites.h"
#include "bonus/game/subtractiverandom.h"
#include "host/host.h"

namespace {

// Records the effects asked for instead of playing them.
class RecordingSounds : public CSoundEngine {
 public:
  RecordingSounds() : CSoundEngine(nullptr, "") {}
  void PlaySound(int32_t id, int32_t restart) override { played.push_back(id * 10 + restart); }
  std::vector<int32_t> played;
};

const char* COLOUR_STARS = R"(ParticleFx {
  Total { iOnesJetNum = 5 iMaxNumOfParticles = 20 }
  SyntaxUnits {
    ipAgeStrtg { name = LINEALAGE tune = [64 192 10 10 10 10] }
    ipJtShStrtg { name = CIRCLE tune = [10 0 4 0 0 0] }
    ipMvmntStrtg { name = LINEMVMNT }
    ipAnimationStrtg { name = CLASSICANIMATION tune { LabelRes = STAR NumOfFrames = 1 } }
  }
})";

class SelvoPileCounter : public ::testing::Test {
 protected:
  SelvoPileCounter() {
    EXPECT_TRUE(WriteCardPack(folders.user / "G"));
    PackFailure failure;
    EXPECT_TRUE(pack.TryLoad("G", 0, 0, &failure)) << failure.message;
    std::string text = COLOUR_STARS;
    UnscrambleBuffer(reinterpret_cast<uint8_t*>(text.data()), static_cast<int32_t>(text.size()), filekeys::EFFECT);
    folders.user.Write("800x600/PARTICLES/PtclFX_Impl_Colorstars.lij", text);
    sprites.Bind(&pack, &random);
    EXPECT_EQ(sprites.Load(), 1);
    settings.digitDistance = 3;  // pitch 14
    settings.digitPileColour = 0x40C020;
  }
  // A display of `count` digits centred on x = 100.
  void Make(CPileCounter& counter, int32_t count, int32_t withBacking = 1) {
    counter.Init(&sprites, settings, 1, count, &sounds, withBacking);
    counter.AddToGroup(&group, 1);
    counter.SetX(100);
    counter.SetY(50);
  }
  // The x of each visible digit, and the picture shown, as "digit@x".
  static std::vector<std::string> Shown(const CPileCounter& counter, const CGameSprites& sprites) {
    std::vector<std::string> shown;
    for (int i = 0; i < counter.GetDigitCount(); ++i) {
      const CSprite& d = counter.GetDigit(i);
      if (!d.visible) continue;
      const int digit = d.frame.ToInt() - sprites.GetDigitImage(1, 0);
      shown.push_back(std::to_string(digit) + "@" + std::to_string(d.posX));
    }
    return shown;
  }

  SelvoFolders folders;
  CImagePack pack;
  CSubtractiveRandom random{3};
  CGameSprites sprites;
  CGameSettings settings;
  RecordingSounds sounds;
  CSpriteGroup group;
};

TEST_F(SelvoPileCounter, ShowsNumbersCentred) {
  CPileCounter two;
  Make(two, 2);
  ASSERT_NE(two.GetEffect(), nullptr);
  EXPECT_EQ(group.GetCount(), 3 + 20);  // backing, two digits and the particles
  // Before any number: laid out from the left, digit i at x + i * 14 - 5.
  EXPECT_EQ(two.GetDigit(1).posX, 100 + 14 - 5);
  struct Case {
    int value;
    std::vector<std::string> shown;
  } cases[] = {
      {7, {"7@103"}},             // one digit on the centre, moved right by the gap
      {0, {"0@103"}},             // zero still shows
      {45, {"4@96", "5@110"}},    // two digits half a pitch each side
      {123, {"2@96", "3@110"}},   // digits beyond the count dropped
      {-5, {"0@103"}},            // negative counts as 0
  };
  for (const Case& c : cases) {
    two.SetNumber(c.value);
    EXPECT_EQ(Shown(two, sprites), c.shown) << c.value;
    EXPECT_EQ(two.GetDigit(0).posY, 50);
  }
  EXPECT_EQ(two.GetBacking().visible, 1);
  EXPECT_EQ(two.GetBacking().posX, 100);
  CPileCounter three;
  Make(three, 3);
  three.SetNumber(5);
  EXPECT_EQ(Shown(three, sprites), std::vector<std::string>{"5@103"});
  three.SetNumber(100);
  EXPECT_EQ(Shown(three, sprites), (std::vector<std::string>{"1@89", "0@103", "0@117"}));
  three.SetZ(40);
  EXPECT_EQ(three.GetDigit(2).depth, 40);
  EXPECT_EQ(three.GetBacking().depth, 41);
}

TEST_F(SelvoPileCounter, TwentyOneFlashesForThreeSeconds) {
  host::HeadlessBackend& clock = host::Headless();
  clock.SetMilliseconds(10000);
  CPileCounter counter;
  Make(counter, 2);
  const int32_t backing = sprites.GetDigitBackingImage();
  counter.SetNumber(21);
  EXPECT_TRUE(counter.IsFlashing());
  EXPECT_EQ(sounds.played, std::vector<int32_t>{210});  // sound 21, not restarted
  EXPECT_EQ(counter.GetBacking().frame.ToInt(), backing + 1);
  counter.Update();
  EXPECT_GT(counter.GetParticles().GetParticleCount(), 0);
  clock.AdvanceMilliseconds(2999);
  counter.Update();
  EXPECT_TRUE(counter.IsFlashing());
  clock.AdvanceMilliseconds(1);
  counter.Update();
  EXPECT_FALSE(counter.IsFlashing());

  counter.SetNumber(21);
  counter.SetNumber(20);  // another number ends the flash at once
  EXPECT_FALSE(counter.IsFlashing());
  EXPECT_EQ(counter.GetBacking().frame.ToInt(), backing);
  EXPECT_EQ(sounds.played.size(), 2u);

  CPileCounter silent;  // no sound engine: nothing plays, the flash still runs
  silent.Init(&sprites, settings, 1, 2, nullptr, 0);
  silent.AddToGroup(&group, 0);
  silent.SetNumber(21);
  EXPECT_TRUE(silent.IsFlashing());
  EXPECT_EQ(silent.GetBacking().visible, 0);  // its backing is not shown
}

// The burst's stars share the table's group with the cards but carry no
// depth of their own: sorted by depth they stay in front of every card, as
// old as they get.
TEST_F(SelvoPileCounter, TheBurstsStarsDrawInFrontOfTheCards) {
  host::Headless().SetMilliseconds(20000);
  CPileCounter counter;
  Make(counter, 2);
  CSprite card = sprites.GetCard(0);
  card.SetDepth(5);
  group.Add(&card);
  counter.SetNumber(21);
  counter.Update();
  const CParticleSystem& stars = counter.GetParticles();
  ASSERT_GT(stars.GetParticleCount(), 0);
  for (int32_t i = 0; i < stars.GetParticleCount(); ++i) stars.GetParticle(i)->age = 100;
  CGameDepthOrder byDepth;
  group.Sort(&byDepth);
  int32_t cardAt = -1, firstStar = -1;
  for (int32_t i = 0; i < group.GetCount(); ++i) {
    if (group.GetAt(i) == &card) cardAt = i;
    if (firstStar < 0 && group.GetAt(i) == &stars.GetParticle(0)->sprite) firstStar = i;
  }
  ASSERT_GE(cardAt, 0);
  EXPECT_GT(firstStar, cardAt);
  for (int32_t i = 0; i < stars.GetParticleCount(); ++i) EXPECT_EQ(byDepth.Compare(&card, &stars.GetParticle(i)->sprite), -1);
}

TEST_F(SelvoPileCounter, SwitchedOffIgnoresNumbersAndFrames) {
  host::Headless().SetMilliseconds(50000);
  CPileCounter counter;
  Make(counter, 2);
  counter.SetNumber(12);
  counter.SetEnabled(0);
  EXPECT_TRUE(Shown(counter, sprites).empty());
  EXPECT_EQ(counter.GetBacking().visible, 0);
  counter.SetNumber(21);
  EXPECT_TRUE(Shown(counter, sprites).empty());
  EXPECT_FALSE(counter.IsFlashing());
  EXPECT_TRUE(sounds.played.empty());
  counter.SetEnabled(1);  // on again: 0
  EXPECT_EQ(Shown(counter, sprites), std::vector<std::string>{"0@103"});
  counter.SetAlpha(0);
  EXPECT_TRUE(Shown(counter, sprites).empty());
  EXPECT_EQ(counter.GetBacking().alpha, 0);
}

TEST_F(SelvoPileCounter, SettingsGiveGapAndColour) {
  CPileCounter counter;
  Make(counter, 2);
  uint32_t ramp[256] = {};
  MakeColourRamp(0x40C020, ramp);
  EXPECT_EQ(std::vector<uint32_t>(counter.GetColourTable(), counter.GetColourTable() + 255),
            std::vector<uint32_t>(ramp, ramp + 255));
  EXPECT_EQ(counter.GetDigit(0).palette, reinterpret_cast<const uint8_t*>(counter.GetColourTable()));
  CPileCounter tooMany;  // more than seven digits: no digits at all
  tooMany.Init(&sprites, settings, 1, 8, &sounds, 1);
  EXPECT_EQ(tooMany.GetDigitCount(), 0);
  CPileCounter noEffect;  // a missing effect file: the display still works
  std::remove((folders.user / "800x600/PARTICLES/PtclFX_Impl_Colorstars.lij").c_str());
  noEffect.Init(&sprites, settings, 1, 2, &sounds, 1);
  noEffect.AddToGroup(&group, 1);
  EXPECT_EQ(noEffect.GetEffect(), nullptr);
  noEffect.SetNumber(21);
  noEffect.Update();
  EXPECT_EQ(noEffect.GetParticles().GetParticleCount(), 0);
}

}  // namespace
