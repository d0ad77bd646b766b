// selvo-tool dialog as a new user meets it: the widget gallery drawn, a
// click showing the pressed look and issuing its command, bad input told.
#include <gtest/gtest.h>

#include <string>

#include "../engine/selvotoolrun.h"
#include "support/tempfolder.h"
#include "tools/selvopack/pngread.h"

namespace {

TEST(SelvoDialogTool, DrawsTheGalleryAndClicksItsButtons) {
  TempFolder folder;
  const std::string plain = folder / "plain.png", clicked = folder / "clicked.png";
  ToolRun run = RunSelvoTool("", "dialog widget_gallery.cfg '" + plain + "'");
  ASSERT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("23 controls"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("log:"), std::string::npos) << run.output;
  run = RunSelvoTool("", "dialog widget_gallery.cfg --click 200,195 '" + clicked + "'");
  ASSERT_EQ(run.code, 0) << run.output;
  EXPECT_EQ(run.output.find("command from"), std::string::npos) << run.output;  // still held
  RgbaPicture a, b;
  std::string error;
  ASSERT_TRUE(ReadPngRgba(plain, &a, &error)) << error;
  ASSERT_TRUE(ReadPngRgba(clicked, &b, &error)) << error;
  ASSERT_EQ(a.width, 800);
  ASSERT_EQ(a.height, 600);
  const size_t inButton = (195u * 800 + 120) * 4;
  EXPECT_NE(a.pixels[inButton], b.pixels[inButton]);  // the pressed look
  const size_t outside = (560u * 800 + 400) * 4;
  EXPECT_EQ(a.pixels[outside], b.pixels[outside]);

  run = RunSelvoTool("", "dialog widget_gallery.cfg --click 200,195 --keys tab '" + clicked + "'");
  EXPECT_NE(run.output.find("command from btnOK"), std::string::npos) << run.output;
  run = RunSelvoTool("", "dialog widget_gallery.cfg --keys tab,spin '" + clicked + "'");
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.output.find("unknown key spin"), std::string::npos) << run.output;
  run = RunSelvoTool("", "dialog no_such.cfg '" + clicked + "'");
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.output.find("log: Cannot open file no_such.cfg"), std::string::npos) << run.output;
  EXPECT_EQ(RunSelvoTool("", "dialog widget_gallery.cfg").code, 2);
}

}  // namespace
