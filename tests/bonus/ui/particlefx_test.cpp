/*
 * Checks the building blocks of a particle effect one by one, then the library that assembles them
 * from a scrambled text file. The first tests call the strategies directly, mostly with an age and
 * a lifetime or an index and a count, and pin down rounding and edge cases. The later ones share a
 * fixture that builds a small image pack, hands it to the library and stores effect texts in the
 * form the library reads. A load yields an effect with one slot per strategy, or null.
 */
#include "bonus/ui/particlefx.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bonus/engine/colourramp.h"
#include "bonus/engine/dictionary.h"
#include "bonus/engine/filekeys.h"
#include "bonus/engine/imagepack.h"
#include "bonus/engine/selvofolders.h"
#include "tools/selvopack/packwrite.h"

namespace {

// The age is scaled to 0..255 in whole numbers before the curve is read: 10 of 40 becomes 63, and
// 63 * 255 / 64 gives 251. On the way down 7 of 8 becomes 223, which is 31 of the 63 steps after
// 192, so 255 - 125 leaves 130.
TEST(SelvoParticleStrategies, LinealCurve) {
  CLinealStrategy curve;  // 0 -> 255 over the first quarter, held, back to 0
  struct Case {
    uint32_t a, b;
    int expected;
  } cases[] = {
      {0, 100, 0},    {10, 40, 251},  {5, 40, 123}, {50, 100, 255}, {100, 100, 0},
      {3, 4, 255},    {7, 8, 130},    {5, 4, 0},    {0, 0, 0},       {0xFFFFFFFFu, 3, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(curve.Evaluate(c.a, c.b), c.expected) << c.a << "/" << c.b;
  CLinealStrategy flat;
  flat.Init(0, 192, 10, 20, 30, 40);  // the first segment has no length: its end value
  EXPECT_EQ(flat.Evaluate(0, 10), 20);
  // 5 of 10 scales to 127; between 20 at 0 and 30 at 192 that adds 127 * 10 / 192 = 6.
  EXPECT_EQ(flat.Evaluate(5, 10), 26);
  flat.Init(256 + 64, 192, 300, 255, 255, 0);  // each value modulo 256
  EXPECT_EQ(flat.x[1], 64);
  EXPECT_EQ(flat.y[0], 44);
}

TEST(SelvoParticleStrategies, CircleJet) {
  CCircleJetShape circle;
  circle.Init(0, 0, 3, 0, 0, 0);
  int32_t x = -1, y = -1;
  // The braces hold the centre, the index and the count; with radius 0 the point is the centre
  // itself.
  circle.GetPoint(&x, &y, {100, 50, 2, 5});
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 50);
  circle.Init(10, 0, 0, 90, 0, 0);
  EXPECT_EQ(circle.divisions, 1);
  circle.GetPoint(&x, &y, {100, 50, 0, 4});  // the start angle: straight down
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 60);
  // Index 1 of 4 adds 90 degrees to the start angle of 90, so the point lies 10 to the left of the
  // centre.
  circle.GetPoint(&x, &y, {100, 50, 1, 4});
  EXPECT_NEAR(x, 90, 1);  // a quarter turn on (truncated)
  EXPECT_EQ(y, 50);
  x = 7;
  circle.GetPoint(&x, &y, {100, 50, 0, 0});  // an empty jet writes nothing
  EXPECT_EQ(x, 7);
  circle.Init(0, 6, 1, 0, 0, 0);
  // With radius 0 the second Init value, 6, lets the point stray by at most half of it, 3, so the
  // squared distance stays within 9.
  for (int i = 0; i < 50; ++i) {
    circle.GetPoint(&x, &y, {0, 0, i, 50});
    EXPECT_LE(x * x + y * y, 9);
  }
  circle.Init(10, 0, 2, 0, 0, 0);
  EXPECT_EQ(circle.GetSpacing(), 15);
  // Init turns 0 divisions into 1, as checked above, so the field is written directly to reach
  // this case.
  circle.divisions = 0;
  EXPECT_EQ(circle.GetSpacing(), 1000000);
}

TEST(SelvoParticleStrategies, ColourTables) {
  CMonochromeStrategy mono;
  mono.Init(200, 100, 50, 0, 0, 0);  // tint: the colour is not used
  const uint32_t masks[8] = {0xFE, 0xFE00, 0xFEFE, 0xFE0000, 0xFE00FE, 0xFEFE00, 0xFEFEFE, 0};
  for (int i = 0; i < 8; ++i) {
    uint32_t ramp[256] = {};
    MakeWhiteRamp(masks[i], ramp);
    // Entries 0 to 254 are compared; the ramp's last entry is left out.
    EXPECT_EQ(std::vector<uint32_t>(mono.tables[i], mono.tables[i] + 255), std::vector<uint32_t>(ramp, ramp + 255))
        << i;
  }
  EXPECT_EQ(mono.TableAt(0, 0), nullptr);
  EXPECT_EQ(mono.TableAt(3, 7), mono.tables[3]);
  EXPECT_EQ(mono.TableAt(0, 8), mono.tables[7]);  // 8 frames or more: table 7
  EXPECT_EQ(mono.TableAt(7, 7), mono.tables[7]);
  EXPECT_EQ(mono.TableAt(-3, 5), mono.tables[0]);
  std::unique_ptr<CImage> palette(CreateImage(2, 256, 0, 0, nullptr, nullptr));
  // Each column becomes one table and the row is the entry: column 0 is the grey of its row
  // number, column 1 is white.
  for (int y = 0; y < 256; ++y) {
    uint8_t* p = palette->GetPixels() + y * palette->GetPitch();
    p[0] = p[1] = p[2] = static_cast<uint8_t>(y);
    p[3] = p[4] = p[5] = 255;
  }
  mono.SetPalette(*palette);
  EXPECT_EQ(mono.tableCount, 2);
  EXPECT_EQ(mono.tables[0][3], 0x020202u);  // the lowest bit of each channel cleared
  EXPECT_EQ(mono.tables[1][9], 0xFEFEFEu);
  EXPECT_EQ(mono.tables[2][9], 0u);
}

TEST(SelvoParticleStrategies, MovementAndAnimation) {
  CLineMovement out;
  CReLineMovement in;
  // The path runs between (10, 20) and (110, 40). After a quarter of the lifetime the outward
  // movement is at 10 + 25 = 35, the returning one at 110 - 25 = 85.
  const MovementRecord m{110, 10, 40, 20};
  int32_t x = -1, y = -1;
  out.GetPosition(m, &x, &y, 1, 4);
  EXPECT_EQ(x, 35);
  EXPECT_EQ(y, 25);
  in.GetPosition(m, &x, &y, 1, 4);
  EXPECT_EQ(x, 85);
  EXPECT_EQ(y, 35);
  out.GetPosition(m, &x, &y, 1, 0);  // lifetime 0 leaves the position
  EXPECT_EQ(x, 85);
  CClassicAnimation animation;
  animation.Init(40, 8, 0, 0, 0, 0);
  EXPECT_EQ(animation.FrameAt(0, 1), 40);
  // 40 + 3 * 8 / 4 = 46: the 8 frames are spread over the lifetime.
  EXPECT_EQ(animation.FrameAt(3, 4), 46);
  // A range of 3 with offset 2 allows frames 40 + 2 + 0..2, hence the bounds 42 and 44.
  animation.SetRandom(3, 2);
  for (int i = 0; i < 20; ++i) {
    animation.PickRandom();
    EXPECT_GE(animation.FrameAt(0, 1), 42);
    EXPECT_LE(animation.FrameAt(0, 1), 44);
  }
}

class SelvoParticleFx : public ::testing::Test {
 protected:
  SelvoParticleFx() {
    std::string error;
    PackRecord star{0, 4, 4, 0, "STAR", std::vector<uint8_t>(4 * 4 * 3, 200)};
    PackRecord palette{0, 3, 1, 0, "PAL", {0x11, 0x22, 0x33, 0x45, 0x55, 0x65, 0x77, 0x88, 0x99}};
    // EXPECT is used here because the fatal ASSERT macros return from the function, which a
    // constructor does not allow.
    EXPECT_TRUE(WriteImagePack(folders.user / "P", {star, palette}, 0, &error)) << error;
    PackFailure failure;
    EXPECT_TRUE(pack.TryLoad("P", 0, 0, &failure)) << failure.message;
    library.imagePack = &pack;
  }
  // The text is taken by value because it is scrambled in place; the caller's string stays
  // readable.
  void WriteEffect(const std::string& name, std::string text) {
    UnscrambleBuffer(reinterpret_cast<uint8_t*>(text.data()), static_cast<int32_t>(text.size()), filekeys::EFFECT);
    folders.user.Write(name, text);
  }

  // Members are destroyed in reverse order, so the library goes before the pack it points to.
  SelvoFolders folders;
  CImagePack pack;
  CParticleFxLibrary library;
};

// The alpha name in lower case and the age tune with five values instead of six are deliberate
// cases that ReadsEverySlot relies on.
const char* STARS = R"(ParticleFx {
  Total { iOnesJetNum = 12 iMaxNumOfParticles = 60 Rnd_X = 2 Offset_X = 1 isNeedScaling = 1 }
  SyntaxUnits {
    ipAlphaStrtg { name = linealalpha tune = [32 200 0 255 128 0] }
    ipAgeStrtg { name = LinealAge tune = [1 2 3 4 5] }
    ipJtShStrtg { name = CIRCLE tune = [40 6 12 0 0 0] }
    ipColorStrtg { name = MONOCHROME tune = [255 200 0 1 0 0] palette = PAL }
    ipMvmntStrtg { name = RELINEMVMNT }
    ipAnimationStrtg { name = ClassicAnimation tune { LabelRes = STAR NumOfFrames = 1 } }
  }
})";

TEST_F(SelvoParticleFx, ReadsEverySlot) {
  WriteEffect("800x600/PARTICLES/PtclFX_Stars.lij", STARS);
  CParticleFx* fx = library.LoadEffect("800x600/PARTICLES/PtclFX_Stars.lij");
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->particlesPerJet, 12);
  EXPECT_EQ(fx->maxParticles, 60);
  ASSERT_NE(fx->alpha, nullptr);  // a name in lower case still selects
  EXPECT_EQ(fx->alpha->x[1], 32);
  ASSERT_NE(fx->age, nullptr);  // five values: the defaults stay
  EXPECT_EQ(fx->age->x[1], 64);
  ASSERT_NE(fx->jetShape, nullptr);
  EXPECT_EQ(static_cast<CCircleJetShape*>(fx->jetShape)->radius, 40);
  ASSERT_NE(dynamic_cast<CReLineMovement*>(fx->movement), nullptr);
  ASSERT_NE(fx->animation, nullptr);
  EXPECT_EQ(fx->animation->firstImage, pack.FindImage("STAR", 0, 0x8000));
  // The text says Rnd_X = 2, yet the stored range is 1.
  EXPECT_EQ(fx->animation->randomRange, 1);
  EXPECT_EQ(fx->animation->frameOffset, 1);
  EXPECT_EQ(fx->animation->scaling, 1);
  ASSERT_NE(fx->colour, nullptr);
  EXPECT_EQ(fx->colour->tableCount, 3);  // the palette's width
  EXPECT_EQ(library.paletteImage, pack.GetImage(pack.FindImage("PAL", 0, 0x8000)));
  EXPECT_EQ(library.LoadEffect("800x600/PARTICLES/PtclFX_Stars.lij"), fx);  // once per path
  EXPECT_EQ(library.GetCount(), 1);
}

TEST_F(SelvoParticleFx, FailuresGiveNoDescription) {
  EXPECT_EQ(library.LoadEffect("800x600/PARTICLES/PtclFX_None.lij"), nullptr);
  WriteEffect("empty.lij", "");
  EXPECT_EQ(library.LoadEffect("empty.lij"), nullptr);
  WriteEffect("broken.lij", "ParticleFx { Total { iOnesJetNum = 3 ");
  EXPECT_EQ(library.LoadEffect("broken.lij"), nullptr);
  WriteEffect("other.lij", "Something { a = 1 }");
  EXPECT_EQ(library.LoadEffect("other.lij"), nullptr);
  CParticleFxLibrary noPack;
  WriteEffect("stars.lij", STARS);
  EXPECT_EQ(noPack.LoadEffect("stars.lij"), nullptr);
  // Failed loads are not counted, so none of the paths above leaves an entry behind.
  EXPECT_EQ(library.GetCount(), 0);
}

// Unlike the failures above, an unknown label or strategy name does not reject the effect; only
// the part concerned stays at its default or empty.
TEST_F(SelvoParticleFx, AMissingLabelKeepsTheDefaults) {
  WriteEffect("lost.lij",
              "ParticleFx { SyntaxUnits { ipAnimationStrtg { name = CLASSICANIMATION tune { LabelRes = NOPE } }"
              " ipMvmntStrtg { name = SPIRAL } } }");
  CParticleFx* fx = library.LoadEffect("lost.lij");
  ASSERT_NE(fx, nullptr);
  ASSERT_NE(fx->animation, nullptr);
  EXPECT_EQ(fx->animation->firstImage, 0);
  EXPECT_EQ(fx->movement, nullptr);  // an unknown name leaves the slot empty
  // The text has no Total block, so the limit stays 0.
  EXPECT_EQ(fx->maxParticles, 0);
}

}  // namespace
