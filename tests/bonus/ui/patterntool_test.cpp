// selvo-tool patc and patdump as a person runs them: a small pattern with
// a source it pulls in, compiled, then read back as keys and scripts.
#include <gtest/gtest.h>

#include <string>

#include "bonus/engine/selvotoolrun.h"
#include "support/tempfolder.h"

namespace {

// An exit code of 0 means the work was done, 1 that the input could not be read or compiled, and 2
// that the arguments were wrong.
TEST(SelvoPatternTool, CompilesAndShowsAPattern) {
  TempFolder folder;
  folder.Write("base.txt", "tableau {\n  onadd { if (card == %1) { result = 1; } }\n  piletype = \"TABLEAU\"\n}\n");
  // The inserted base.txt defines the tableau block, and pile2 uses it as "tableau {7}": the 7
  // takes the place of %1, so pile2's onadd script compares card with 7.
  folder.Write("golf.txt",
               "#insert \"base.txt\"\n"
               "pat { piles = 2 gametype = \"Golf type\" iswin { result = gwon; } }\n"
               "pile1 { piletype = \"STOCK\" x = 60 onclick { gclicks = gclicks + 1; } }\n"
               "pile2 { tableau {7} disposition = \"CVD\" closedbylist = \"1\" }\n");
  ToolRun patc = RunSelvoTool("", "patc '" + folder / "golf.txt" + "' '" + folder / "golf.bin" + "'");
  ASSERT_EQ(patc.code, 0) << patc.output;
  EXPECT_NE(patc.output.find("2 piles"), std::string::npos) << patc.output;
  ToolRun dump = RunSelvoTool("", "patdump '" + folder / "golf.bin" + "'");
  ASSERT_EQ(dump.code, 0) << dump.output;
  // Scripts come back with a space between tokens, so "gwon;" is looked for as "gwon ;". The
  // closes line is the reverse of pile2's closedbylist = "1", and pilenumberpos is shown although
  // the source sets none.
  for (const char* line : {"gametype = \"Golf type\"", "iswin { result = gwon ; }", "pile1 {", "piletype = \"STOCK\"",
                           "x = 60", "pilenumberpos = \"NONE\"", "// closes \"2\"",
                           "onclick { gclicks = gclicks + 1 ; }", "piletype = \"TABLEAU\"", "disposition = \"CVD\"",
                           "closedbylist = \"1\"", "onadd { if ( card == 7 ) { result = 1 ; } }",
                           "gclicks \"global\" = 0"}) {
    // Each text only has to occur somewhere in the dump; its order and its pile are not checked.
    EXPECT_NE(dump.output.find(line), std::string::npos) << line << "\n" << dump.output;
  }

  folder.Write("bad.txt", "pat { piles = 1 }\npile1 { onadd { result = $; } }\n");
  ToolRun bad = RunSelvoTool("", "patc '" + folder / "bad.txt" + "' '" + folder / "bad.bin" + "'");
  EXPECT_EQ(bad.code, 1);
  EXPECT_NE(bad.output.find("does not compile"), std::string::npos) << bad.output;
  // The quote opened before the 1 is never closed.
  folder.Write("odd.txt", "pat { piles = \"1 }\n");
  EXPECT_EQ(RunSelvoTool("", "patc '" + folder / "odd.txt" + "' '" + folder / "odd.bin" + "'").code, 1);
  EXPECT_EQ(RunSelvoTool("", "patdump '" + folder / "none.bin" + "'").code, 1);
  EXPECT_EQ(RunSelvoTool("", "patc only-one").code, 2);
}

}  // namespace
