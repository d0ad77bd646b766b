// selvo-tool dialog as a new user meets it: the widget gallery drawn, a
// click showing the pressed look and issuing its command, bad input told.
#include <gtest/gtest.h>

#include <string>

#include "../engine/selvotoolrun.h"
#include "support/tempfolder.h"
#include "tools/selvopack/pngread.h"

namespace {

TEST(SelvoDialogTool, DrawsTheGalleryAndClicksItsButtons) {
  // The pictures go into a temporary folder; the single quotes in the commands keep a path with
  // spaces in one piece.
  TempFolder folder;
  const std::string plain = folder / "plain.png", clicked = folder / "clicked.png";
  ToolRun run = RunSelvoTool("", "dialog widget_gallery.cfg '" + plain + "'");
  ASSERT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("31 controls"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("log:"), std::string::npos) << run.output;
  // With nothing after the click the button is drawn while still held, so the picture has the
  // pressed look and no command is printed yet.
  run = RunSelvoTool("", "dialog widget_gallery.cfg --click 200,195 '" + clicked + "'");
  ASSERT_EQ(run.code, 0) << run.output;
  EXPECT_EQ(run.output.find("command from"), std::string::npos) << run.output;  // still held
  RgbaPicture a, b;
  std::string error;
  ASSERT_TRUE(ReadPngRgba(plain, &a, &error)) << error;
  ASSERT_TRUE(ReadPngRgba(clicked, &b, &error)) << error;
  ASSERT_EQ(a.width, 800);
  ASSERT_EQ(a.height, 600);
  // Four bytes a pixel in rows of 800: (195 * 800 + 120) * 4 = 624480 is the first channel of
  // pixel (120, 195), on the clicked button's row.
  const size_t inButton = (195u * 800 + 120) * 4;
  EXPECT_NE(a.pixels[inButton], b.pixels[inButton]);  // the pressed look
  // Pixel (400, 560) is away from the button and must not change with the click.
  const size_t outside = (560u * 800 + 400) * 4;
  EXPECT_EQ(a.pixels[outside], b.pixels[outside]);

  // The key after the click lets the click finish, and the command appears.
  run = RunSelvoTool("", "dialog widget_gallery.cfg --click 200,195 --keys tab '" + clicked + "'");
  EXPECT_NE(run.output.find("command from btnOK"), std::string::npos) << run.output;
  // Exit codes: 2 for a bad command line, such as an unknown key or a missing output path, and 1
  // for a dialog that cannot be loaded.
  run = RunSelvoTool("", "dialog widget_gallery.cfg --keys tab,spin '" + clicked + "'");
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.output.find("unknown key spin"), std::string::npos) << run.output;
  run = RunSelvoTool("", "dialog no_such.cfg '" + clicked + "'");
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.output.find("log: Cannot open file no_such.cfg"), std::string::npos) << run.output;
  EXPECT_EQ(RunSelvoTool("", "dialog widget_gallery.cfg").code, 2);
}

// The sample help page: its link shows the tides page, whose link goes back.
TEST(SelvoDialogTool, TheSamplePagesLinkLeadsOnAndBack) {
  TempFolder folder;
  const std::string first = folder / "first.png", second = folder / "second.png", back = folder / "back.png";
  ASSERT_EQ(RunSelvoTool("", "dialog widget_gallery.cfg '" + first + "'").code, 0);
  // Unlike the button above, the link issues its command with no further step after the click.
  ToolRun run = RunSelvoTool("", "dialog widget_gallery.cfg --click 415,470 '" + second + "'");
  ASSERT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("command from htmSample"), std::string::npos) << run.output;
  // Both pages have their link under the same point, so the second click there follows the link
  // back.
  run = RunSelvoTool("", "dialog widget_gallery.cfg --click 415,470 --click 415,470 '" + back + "'");
  ASSERT_EQ(run.code, 0) << run.output;
  RgbaPicture a, b, c;
  std::string error;
  ASSERT_TRUE(ReadPngRgba(first, &a, &error)) << error;
  ASSERT_TRUE(ReadPngRgba(second, &b, &error)) << error;
  ASSERT_TRUE(ReadPngRgba(back, &c, &error)) << error;
  // The view's area, less its scroll bar.
  auto differ = [](const RgbaPicture& x, const RgbaPicture& y) {
    // Compares the first channel only, over 104 rows of 210 columns, 21,840 pixels in all.
    int count = 0;
    for (size_t row = 436; row < 540; ++row)
      for (size_t col = 302; col < 512; ++col) count += x.pixels[(row * 800 + col) * 4] != y.pixels[(row * 800 + col) * 4];
    return count;
  };
  // Another page must change many pixels, while the way back must give the first picture exactly,
  // with no trace of the second page.
  EXPECT_GT(differ(a, b), 500);
  EXPECT_EQ(differ(a, c), 0);
}

}  // namespace
