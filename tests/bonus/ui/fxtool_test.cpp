// selvo-tool fx as a person runs it: a pack with a star, an effect file, and
// the frames of a burst.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bonus/engine/dictionary.h"
#include "bonus/engine/filekeys.h"
#include "bonus/engine/selvotoolrun.h"
#include "support/tempfolder.h"
#include "tools/selvopack/packwrite.h"
#include "tools/selvopack/pngread.h"

namespace {

// The tune lists are positional. LabelRes must match the name of a picture in the pack the test
// writes, here STAR, and the 24 and 12 in Total come back in the tool's printed summary.
const char* BURST = R"(ParticleFx {
  Total { iOnesJetNum = 12 iMaxNumOfParticles = 24 isNeedScaling = 1 }
  SyntaxUnits {
    ipAlphaStrtg { name = LINEALALPHA tune = [16 128 255 255 255 0] }
    ipAgeStrtg { name = LINEALAGE tune = [64 192 30 30 30 30] }
    ipJtShStrtg { name = CIRCLE tune = [120 10 12 0 0 0] }
    ipMvmntStrtg { name = LINEMVMNT }
    ipAnimationStrtg { name = CLASSICANIMATION tune { LabelRes = STAR NumOfFrames = 1 } }
  }
})";

// The number of pixels that differ from the background.
int Lit(const std::string& png) {
  RgbaPicture picture;
  std::string error;
  // A frame that cannot be read gives -1, which fails both the "more than 100" and the "exactly 0"
  // check, so a missing file never passes for an empty frame.
  if (!ReadPngRgba(png, &picture, &error)) return -1;
  int n = 0;
  for (size_t i = 0; i < picture.pixels.size(); i += 4) {
    // Adds at most 1 a pixel, however many of its channels differ; the fourth byte is ignored.
    n += picture.pixels[i] != 0x10 || picture.pixels[i + 1] != 0x18 || picture.pixels[i + 2] != 0x28;
  }
  return n;
}

TEST(SelvoFxTool, FiresABurstAndWritesItsFrames) {
  TempFolder folder;
  PackRecord star{2, 16, 16, 1, "STAR", std::vector<uint8_t>(16 * 16 * 3, 230)};
  PackRecord plane{14, 16, 16, 0, "STARPLANE", std::vector<uint8_t>(16 * 16, 255)};
  // Zeroes the inner 12 x 12 (144 of 256 values) and leaves a border two pixels wide at 255.
  for (int y = 2; y < 14; ++y)
    for (int x = 2; x < 14; ++x) plane.data[static_cast<size_t>(y * 16 + x)] = 0;
  std::string error;
  ASSERT_TRUE(WriteImagePack(folder / "pack", {star, plane}, 0, &error)) << error;
  std::string text = BURST;
  // Works in place, hence the copy of BURST; called on plain text, it produces the scrambled form
  // that the file holds.
  UnscrambleBuffer(reinterpret_cast<uint8_t*>(text.data()), static_cast<int32_t>(text.size()), filekeys::EFFECT);
  folder.Write("PtclFX_Burst.lij", text);

  ToolRun run = RunSelvoTool("", "fx '" + folder / "PtclFX_Burst.lij" + "' --pack '" + folder / "pack" + "' --out '" +
                                     folder / "f-" + "'");
  ASSERT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("24 particles, 12 a jet"), std::string::npos) << run.output;
  EXPECT_GT(Lit(folder / "f-05.png"), 100);   // the stars spread out ...
  EXPECT_EQ(Lit(folder / "f-40.png"), 0);     // ... and are gone after their 30 frames
  // An unreadable effect file ends with 1, a command line without its options with 2.
  EXPECT_EQ(RunSelvoTool("", "fx '" + folder / "none.lij" + "' --pack '" + folder / "pack" + "'").code, 1);
  EXPECT_EQ(RunSelvoTool("", "fx only-a-file.lij").code, 2);
}

}  // namespace
