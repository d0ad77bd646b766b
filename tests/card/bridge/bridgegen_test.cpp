// The generator of the LINE_ constants: every name it reads becomes the line
// code its calls spell, and a name it cannot encode fails the build with the
// file and line, writing nothing. Likewise for the contested rules' marks
// and rows that go on.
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

// The contested rules: a row's marks, each with its own condition or members,
// and rows that go on at a later row. Each malformed use fails the build,
// naming file and line.
int RunContested(const TempFolder& t) {
  const std::string command = std::string(PELLOR_BIN_DIR) + "/pellor-bridgegen --contested " +
                              (t / "tables.cpp") + " " + (t / "tables.txt") + " 2>" + (t / "errors.txt");
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const char kContestedRoots[] =
    "dispatch over-opening by their line: 2 lines, otherwise pass\n"
    "LINE_1C: plain\n"
    "LINE_1D: dispatch our-1N\n"
    "dispatch after-our-pass by their line: 0 lines, otherwise pass\n"
    "dispatch contested by our line: 0 lines, otherwise decline\n"
    "dispatch our-1N by their line: 2 lines, otherwise pass\n"
    "LINE_1CPa: x-1CPa\n"
    "LINE_1HPa: x-1HPa\n";

// A plain table, then a merged one; the row under test is line 3 or line 9.
std::string ContestedFile(const std::string& plainRow, const std::string& mergedRow) {
  return "table plain: 4 rows\n"
         "| 1 | HCP >= 20 | 2C |\n" +
         plainRow + "\n"
         "| 3 | HCP >= 6 | 2D |\n"
         "| 4 | otherwise | Pass |\n"
         "\n"
         "table x-merged: 3 rows, merged x-1CPa X=C, x-1HPa X=H\n"
         "| 1 | HCP >= 20 | 2X | 1CPa 1HPa |\n" +
         mergedRow + "\n"
         "| 3 | otherwise | Pass | 1CPa 1HPa |\n" +
         kContestedRoots;
}

TEST(BridgeContestedGenerator, CompilesMarksThatHoldApartAndRowsThatGoOnLater) {
  TempFolder t;
  t.Write("tables.txt", ContestedFile("| 2 | HCP >= 8 | 2NT gets plausibility 2; goes on from row 4 |",
                                      "| 2 | H >= 5 | Pass; 2H gets plausibility 2 when H = 5 for 1CPa; 2NT gets "
                                      "plausibility 1 | 1CPa 1HPa |"));
  ASSERT_EQ(RunContested(t), 0) << t.Read("errors.txt");
  const std::string out = t.Read("tables.cpp");
  // plain: 2C (step 0), the mark that goes on at row 4 (step 1: on at step
  // 3 when it holds, else at step 2), 2D, Pass; x-1CPa: 2C, the 2H
  // mark, Pass with 2NT's mark, Pass; x-1HPa without the 2H mark.
  EXPECT_NE(out.find("{\"plain\", 0, 4, 4}"), std::string::npos) << out;
  EXPECT_NE(out.find("{1, 1, 0, 1, -1, false, 2, 3}"), std::string::npos) << out;
  EXPECT_NE(out.find("{\"x-1CPa\", 4, 4, 3}"), std::string::npos) << out;
  EXPECT_NE(out.find("{\"x-1HPa\", 8, 3, 3}"), std::string::npos) << out;
  EXPECT_NE(out.find("{10, 2}"), std::string::npos) << out;  // 2NT at 2
  EXPECT_NE(out.find("{8, 2}"), std::string::npos) << out;   // 2H at 2
}

TEST(BridgeContestedGenerator, RefusesMalformedMarksAndGoingOn) {
  const struct {
    const char* plainRow;
    const char* mergedRow;
    const char* where;
    const char* why;
  } rows[] = {
      {"| 2 | HCP >= 8 | 2NT gets plausibility 2; goes on from row 2 |", nullptr, ":3:", "not a later row"},
      {"| 2 | HCP >= 8 | 2NT gets plausibility 2; goes on from row 5 |", nullptr, ":3:", "not a later row"},
      {nullptr, "| 2 | HCP >= 8 | 2X gets plausibility 2; goes on from row 1 | 1CPa |", ":9:", "not a later row"},
      {"| 2 | HCP >= 8 | 2NT gets plausibility 2; goes on from there |", nullptr, ":3:", "goes on with"},
      {"| 2 | HCP >= 8 | goes on; 2NT gets plausibility 2 |", nullptr, ":3:", "only the last clause"},
      {"| 2 | HCP >= 8 | 2NT; goes on |", nullptr, ":3:", "chooses no call and sets no flag"},
      {"| 2 | HCP >= 8 | 2NT gets plausibility 2 when H = 5 |", nullptr, ":3:", "chooses no call ends"},
      {"| 2 | HCP >= 8 | 2NT; Pass gets plausibility 3 when HCP = 8 |", nullptr, ":3:", "a lesser mark reads"},
      {"| 2 | HCP >= 8 | 2NT; Pass gets plausibility 2 when Z = 8 |", nullptr, ":3:", "is not a feature"},
      {"| 2 | HCP >= 8 | 2NT; Pass gets plausibility 2 unless HCP = 8 |", nullptr, ":3:", "a lesser mark reads"},
      {"| 2 | HCP >= 8 | 2NT; 2Z gets plausibility 2 |", nullptr, ":3:", "a lesser mark reads"},
      {"| 2 | HCP >= 8 | 2NT; Pass gets plausibility 2 for 1CPa |", nullptr, ":3:", "only a merged table's row"},
      {nullptr, "| 2 | HCP >= 8 | 2NT; Pass gets plausibility 2 for 1DPa | 1CPa 1HPa |", ":9:", "not a member"},
      {nullptr, "| 2 | HCP >= 8 | 2NT for 1CPa | 1CPa 1HPa |", ":9:", "only a lesser mark names"},
      {nullptr, "| 2 | HCP >= 8 | 2NT; Pass gets plausibility 2 for | 1CPa 1HPa |", ":9:", "only a lesser mark names"},
  };
  for (const auto& row : rows) {
    TempFolder t;
    t.Write("tables.txt", ContestedFile(row.plainRow ? row.plainRow : "| 2 | HCP >= 8 | 2NT |",
                                        row.mergedRow ? row.mergedRow : "| 2 | HCP >= 8 | 2NT | 1CPa 1HPa |"));
    const std::string text = row.plainRow ? row.plainRow : row.mergedRow;
    EXPECT_EQ(RunContested(t), 1) << text;
    const std::string errors = t.Read("errors.txt");
    EXPECT_NE(errors.find(std::string("tables.txt") + row.where), std::string::npos) << text << "\n" << errors;
    EXPECT_NE(errors.find(row.why), std::string::npos) << text << "\n" << errors;
    EXPECT_FALSE(t.Exists("tables.cpp")) << text;
  }
}

}  // namespace
