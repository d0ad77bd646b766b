// The generator of the LINE_ constants: every name it reads becomes the line
// code its calls spell, and a name it cannot encode fails the build with the
// file and line, writing nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "support/tempfolder.h"

namespace {

int RunBridgegen(const TempFolder& t) {
  const std::string command = std::string(PELLOR_BIN_DIR) + "/pellor-bridgegen " + (t / "lines.txt") + " " +
                              (t / "lines.h") + " 2>" + (t / "errors.txt");
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(BridgeLineGenerator, WritesEachNameAsItsLineCode) {
  TempFolder t;
  t.Write("lines.txt", "# notes\n\nLINE_OPEN\n  LINE_1H2C4H  \nLINE_PaPaPaPaPaPaPaPa\n");
  ASSERT_EQ(RunBridgegen(t), 0);
  const std::string header = t.Read("lines.h");
  EXPECT_NE(header.find("inline constexpr int32_t LINE_OPEN = 0x0;"), std::string::npos);
  EXPECT_NE(header.find("inline constexpr int32_t LINE_1H2C4H = 0x31D8;"), std::string::npos);
  // Eight passes set the sign bit.
  EXPECT_NE(header.find("LINE_PaPaPaPaPaPaPaPa = static_cast<int32_t>(0xEEEEEEEEu);"), std::string::npos);
  EXPECT_NE(header.find("{\"LINE_1H2C4H\", LINE_1H2C4H},"), std::string::npos);
}

TEST(BridgeLineGenerator, RefusesWhatItCannotEncode) {
  const struct {
    const char* name;
    const char* why;
  } rows[] = {
      {"LINE_1C1C", "not above the side's previous bid"},
      {"LINE_2H1S", "not above the side's previous bid"},
      {"LINE_8C", "is not a call"},
      {"LINE_1X", "is not a call"},
      {"LINE_1", "is not a call"},
      {"LINE_", "no calls"},
      {"LINES_1C", "starts with LINE_"},
      {"LINE_PaPaPaPaPaPaPaPaPa", "more than eight"},
      {"LINE_1C\nLINE_1C", "given twice"},
  };
  for (const auto& row : rows) {
    TempFolder t;
    t.Write("lines.txt", std::string("LINE_OPEN\n") + row.name + "\n");
    EXPECT_EQ(RunBridgegen(t), 1) << row.name;
    EXPECT_NE(t.Read("errors.txt").find(row.why), std::string::npos) << t.Read("errors.txt");
    EXPECT_NE(t.Read("errors.txt").find("lines.txt:"), std::string::npos) << row.name;
    EXPECT_FALSE(t.Exists("lines.h")) << row.name;
  }
}

}  // namespace
