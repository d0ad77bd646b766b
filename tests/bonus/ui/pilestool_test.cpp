// selvo-tool piles as a person runs it on a test pack: every disposition
// laid out as the game lays it out, drawn to a PNG.
#include <gtest/gtest.h>

#include <string>

#include "bonus/engine/selvotoolrun.h"
#include "bonus/game/cardpack.h"
#include "support/tempfolder.h"
#include "tools/selvopack/pngread.h"

namespace {

TEST(SelvoPilesTool, LaysOutEachDisposition) {
  TempFolder folder;
  ASSERT_TRUE(WriteCardPack(folder / "pack"));
  ToolRun run = RunSelvoTool("", "piles --pack '" + folder / "pack" + "' '" + folder / "piles.png" + "'");
  ASSERT_EQ(run.code, 0) << run.output;
  // The fixture's cards are 8 x 12: steps 2 across and 2 down.
  for (const char* line : {"Pile at (110, 150) turned 0: (110, 150) (110, 150) (110, 150) (110, 150) (110, 150) "
                           "(110, 148) (110, 148) (110, 148) (110, 148) (110, 148) (110, 146), label 11",
                           "CVU at (110, 520) turned 10: (110, 520) (110, 518) (110, 516)",
                           "CVD at (330, 90) turned 350: (330, 90) (330, 92) (330, 94)",
                           "CHL at (720, 140) turned 0: (720, 140) (718, 140) (716, 140)",
                           "CHR at (480, 470) turned 20: (480, 470) (482, 470) (484, 470)"}) {
    EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
  }
  RgbaPicture picture;
  std::string error;
  ASSERT_TRUE(ReadPngRgba(folder / "piles.png", &picture, &error)) << error;
  EXPECT_EQ(picture.width, 800);
  EXPECT_EQ(RunSelvoTool("", "piles --pack '" + folder / "none" + "' '" + folder / "x.png" + "'").code, 1);
  EXPECT_EQ(RunSelvoTool("", "piles only.png").code, 2);
}

}  // namespace
