// selvo-pack as a new user meets it: a folder of PNG pictures packed,
// listed and given back.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/tempfolder.h"
#include "tools/common/pngwrite.h"
#include "tools/selvopack/pngread.h"

namespace {

struct ToolRun {
  // The raw value from pclose, not the exit code: on POSIX an exit code of 1 arrives as 256.
  // Compare it with 0 only; -1 also stands for a pipe that could not be opened.
  int status;
  std::string output;
};

// Hands the command to a shell, so callers must quote paths themselves. Error output is folded
// into the same pipe, which lets a failed assertion print the tool's own message.
ToolRun SelvoPack(const std::string& arguments) {
  const std::string command = std::string("\"") + PELLOR_BIN_DIR + "/selvo-pack\" " + arguments + " 2>&1";
  ToolRun run{-1, ""};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  // The pipe is read to its end first, so the tool can't block on a full pipe while pclose waits
  // for it to exit.
  run.status = pclose(pipe);
  return run;
}

TEST(SelvoPackTool, BuildsListsAndExtractsPictures) {
  TempFolder folder;
  folder.Write("in/manifest.txt", "");  // makes the folder
  std::vector<uint8_t> rgba(6 * 4 * 4);
  // Every fourth byte is alpha, falling from 252 at i = 3 to 160 at i = 95, so no pixel is fully
  // clear. The other bytes wrap past 255: i = 29 gives 261, stored as 5.
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i % 4 == 3 ? 255 - i : i * 9);
  ASSERT_TRUE(WritePng(folder / "in/cutout.png", 6, 4, 4, rgba.data()));
  std::vector<uint8_t> flat(16 * 16 * 3, 0);
  for (size_t i = 0; i < flat.size(); i += 3) flat[i] = 200;
  ASSERT_TRUE(WritePng(folder / "in/photo.png", 16, 16, 3, flat.data()));
  folder.Write("in/manifest.txt", "# kind picture [link]\n2 cutout.png\n22 photo.png\n18 photo.png 0xC8\n");

  ToolRun build = SelvoPack("build \"" + (folder / "in/manifest.txt") + "\" \"" + (folder / "pack") + "\"");
  ASSERT_EQ(build.status, 0) << build.output;
  ToolRun list = SelvoPack("list \"" + (folder / "pack") + "\"");
  ASSERT_EQ(list.status, 0) << list.output;
  EXPECT_NE(list.output.find("cutout"), std::string::npos) << list.output;
  // The column padding is part of the text searched for, so changing the listing's widths breaks
  // this check and the next.
  EXPECT_NE(list.output.find("     1   15      6x4     cutout               -"), std::string::npos) << list.output;
  EXPECT_NE(list.output.find("     2   22     16x16    photo                1"), std::string::npos) << list.output;

  ASSERT_EQ(SelvoPack("extract \"" + (folder / "pack") + "\" 0 \"" + (folder / "out.png") + "\"").status, 0);
  RgbaPicture back;
  std::string error;
  ASSERT_TRUE(ReadPngRgba(folder / "out.png", &back, &error)) << error;
  EXPECT_EQ(back.pixels, rgba);  // colour and transparency come back exactly
  ASSERT_EQ(SelvoPack("extract \"" + (folder / "pack") + "\" 1 \"" + (folder / "photo.png") + "\"").status, 0);
  ASSERT_TRUE(ReadPngRgba(folder / "photo.png", &back, &error)) << error;
  EXPECT_NEAR(back.pixels[0], 200, 2);  // through JPEG
  ASSERT_EQ(SelvoPack("extract \"" + (folder / "pack") + "\" 2 \"" + (folder / "pal.png") + "\"").status, 0);

  // Three manifest rows give pictures 0 to 2, so 3 is the first number that has to fail.
  EXPECT_NE(SelvoPack("extract \"" + (folder / "pack") + "\" 3 \"" + (folder / "x.png") + "\"").status, 0);
  // The same cutout.png was packed under kind 2 above, which leaves the kind as the reason for
  // refusal.
  folder.Write("in/bad.txt", "3 cutout.png\n");
  EXPECT_NE(SelvoPack("build \"" + (folder / "in/bad.txt") + "\" \"" + (folder / "bad") + "\"").status, 0);
}

}  // namespace
