// selvo-tool profile as a person runs it: players added to a new profile
// file, a field set, the file shown.
#include <gtest/gtest.h>

#include <string>

#include "bonus/engine/selvotoolrun.h"
#include "support/tempfolder.h"

namespace {

// Runs the tool once for each edit on one file in a temporary folder, so every run has to load
// what the run before it saved. The closing dump is searched for the results, then refused edits
// and an absent file are told apart by exit code.
TEST(SelvoProfileTool, AddsPlayersSetsAFieldAndShowsTheFile) {
  TempFolder folder;
  const std::string file = "'" + folder / "PROFILES/00050000.bin" + "'";
  ASSERT_EQ(RunSelvoTool("", "profile " + file + " add-player Player").code, 0);
  // The name is already taken, so the dump below lists this second player as "Player 1" and has it
  // as the current one.
  ASSERT_EQ(RunSelvoTool("", "profile " + file + " add-player Player").code, 0);
  ASSERT_EQ(RunSelvoTool("", "profile " + file + " set level 7").code, 0);
  ASSERT_EQ(RunSelvoTool("", "profile " + file + " set levels-done 3").code, 0);
  const ToolRun dump = RunSelvoTool("", "profile " + file + " dump");
  ASSERT_EQ(dump.code, 0) << dump.output;
  EXPECT_NE(dump.output.find("players: 2, current 1"), std::string::npos) << dump.output;
  EXPECT_NE(dump.output.find("0: Player (file 0"), std::string::npos) << dump.output;
  EXPECT_NE(dump.output.find("1: Player 1 (file 1"), std::string::npos) << dump.output;
  // The blanks on both sides keep a longer number such as 70 from matching.
  EXPECT_NE(dump.output.find(" level=7 "), std::string::npos) << dump.output;
  EXPECT_NE(dump.output.find(" levels-done=3\n"), std::string::npos) << dump.output;

  // An unknown field, a value that is not a number and a value out of range end with 2; the absent
  // file ends with 1.
  EXPECT_EQ(RunSelvoTool("", "profile " + file + " set colour 7").code, 2);
  EXPECT_EQ(RunSelvoTool("", "profile " + file + " set level seven").code, 2);
  EXPECT_EQ(RunSelvoTool("", "profile " + file + " set levels-done 101").code, 2);
  EXPECT_EQ(RunSelvoTool("", "profile '" + folder / "other.bin" + "' dump").code, 1);
}

}  // namespace
