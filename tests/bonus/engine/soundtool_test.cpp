// selvo-tool's play commands as a person runs them: on OpenAL Soft's silent
// output, and with no output at all.
#include <gtest/gtest.h>

#include <string>

#include "selvosounds.h"
#include "selvotoolrun.h"

namespace {

ToolRun RunTool(const std::string& environment, const std::string& arguments) {
  return RunSelvoTool(environment, arguments);
}

TEST(SelvoTool, PlaysAnEffectAndATune) {
  TempFolder folder;
  // The number on the command line is the file's name, so 2 opens snd/2.ogg for play-sound and
  // play-tune alike.
  folder.Write("snd/2.ogg", SelvoTone(0.05));
  std::string dir = "'" + folder.Path() + "/snd'";
  ToolRun sound = RunTool("ALSOFT_DRIVERS=null", "play-sound " + dir + " 2");
  EXPECT_EQ(sound.code, 0) << sound.output;
  ToolRun tune = RunTool("ALSOFT_DRIVERS=null", "play-tune " + dir + " 2 --mode 0");
  EXPECT_EQ(tune.code, 0) << tune.output;
  EXPECT_NE(tune.output.find("playing"), std::string::npos);

  // The folder holds 2.ogg alone, so tune 3 gets as far as looking for its file and fails with
  // code 1.
  ToolRun missing = RunTool("ALSOFT_DRIVERS=null", "play-tune " + dir + " 3 --mode 0");
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.output.find("3.ogg is missing"), std::string::npos) << missing.output;
  // Tune 2 exists, so the mode is what gets refused, with code 2 instead of the 1 of a failed
  // play.
  EXPECT_EQ(RunTool("ALSOFT_DRIVERS=null", "play-tune " + dir + " 2 --mode 7").code, 2);
}

TEST(SelvoTool, RunsSilentlyWithoutADevice) {
  TempFolder folder;
  folder.Write("snd/0.ogg", SelvoTone(0.05));
  // OpenAL Soft has no driver of this name, so there is no output to open even though 0.ogg is
  // present.
  ToolRun run = RunTool("ALSOFT_DRIVERS=nothing-here", "play-sound '" + folder.Path() + "/snd' 0");
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.output.find("no sound device"), std::string::npos) << run.output;
}

}  // namespace
