/*
 * Pins down how path strings are cleaned up, which of two folders a file name resolves to, and
 * what launching, opening documents and failed assertions ask of the host. The file tests write
 * real files into temporary program and user folders that a guard puts in force: reading tries the
 * user folder first, writing goes to the user folder. Requests to the host are read back from the
 * headless host's records, which a test clears before it counts or searches them.
 */
#include <gtest/gtest.h>

#include "host/host.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/inifile.h"
#include "kivlib/platform/osutil.h"
#include "support/folderguard.h"

namespace {

TEST(Paths, NormalizePath) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"a\\\\b", "a\\b"},
      {"a\\\\\\b", "a\\\\b"},  // the first pair collapses, the scan goes on after it
      {"\\\\server\\\\share", "\\\\server\\share"},  // a leading pair stays
      {"name.ext   ", "name.ext"},
      {"", ""},
  };
  for (const Case& c : cases) {
    std::string s = c.in;
    NormalizePath(s);
    EXPECT_EQ(s, c.out) << c.in;
  }
}

TEST(Paths, AddTrailingBackslash) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"music", "music\\"}, {"music\\", "music\\"}, {"", ""}, {"   ", "\\"}, {"a\\\\", "a\\"}};
  for (const Case& c : cases) {
    std::string s = c.in;
    AddTrailingBackslash(s);
    EXPECT_EQ(s, c.out) << c.in;
  }
}

class FileRules : public ::testing::Test {
 protected:
  TempFolder program, user;
  // Declared after the folders: members are initialized in order and the guard needs both paths,
  // and it is destroyed before the folders go.
  FolderGuard guard{program.Path(), user.Path()};
};

TEST_F(FileRules, ReadsTheUserFolderFirstThenTheProgramFolder) {
  program.Write("both.txt", "program");
  user.Write("both.txt", "user");
  program.Write("only/program.txt", "program");

  std::string resolved;
  FILE* f = FileOpenResolved("both.txt", "rb", &resolved);
  ASSERT_NE(f, nullptr);
  char buf[16] = {};
  std::fread(buf, 1, sizeof buf - 1, f);
  FileClose(f);
  EXPECT_STREQ(buf, "user");
  // A file found in the user folder keeps the name as given; one found in the program folder gets
  // that folder in front.
  EXPECT_EQ(resolved, "both.txt");

  // Letter case does not matter to the search and the doubled backslash collapses, but the
  // resolved name keeps the caller's case.
  f = FileOpenResolved("ONLY\\\\Program.TXT", "rb", &resolved);
  ASSERT_NE(f, nullptr);
  FileClose(f);
  EXPECT_EQ(resolved, GetProgramFolder() + "ONLY\\Program.TXT");

  EXPECT_EQ(FileOpen("nowhere.txt", "rb"), nullptr);
  EXPECT_TRUE(FileExists("only\\program.txt"));
  EXPECT_FALSE(FileExists("nowhere.txt"));
  // 4 is the length of "user"; the program folder's copy would give 7.
  EXPECT_EQ(GetFileLength("both.txt"), 4);
  EXPECT_EQ(GetFileLength("nowhere.txt"), -1);
}

TEST_F(FileRules, WritesAlwaysGoToTheUserFolder) {
  program.Write("w.txt", "program");
  FILE* f = FileOpen("w.txt", "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("new", f);
  FileClose(f);
  EXPECT_EQ(user.Read("w.txt"), "new");
  EXPECT_EQ(program.Read("w.txt"), "program");
}

TEST_F(FileRules, RewardFilesAreLoggedInSlotsUpToThirtyTwo) {
  host::Headless().ClearRecords();
  std::vector<FILE*> open;
  for (int i = 0; i < 33; ++i) {
    // Appended: GCC 12 at -O2 takes "literal" + string for an overlapping copy
    // (a false -Wrestrict), and a Release build treats warnings as errors.
    const std::string name = std::string("p").append(std::to_string(i)).append("rchk0.log");
    program.Write(name, "x");
    open.push_back(FileOpen(name.c_str(), "rb"));
    ASSERT_NE(open.back(), nullptr);
  }
  // Held by reference, so the searches below see what later opens and closes append.
  const std::string& log = host::Headless().DebugText();
  EXPECT_NE(log.find("Opening(slot31): p31rchk0.log"), std::string::npos);
  EXPECT_EQ(log.find("p32rchk0.log"), std::string::npos);  // opened, but no slot left
  FileClose(open.back());
  EXPECT_EQ(log.find("Closing(slot32)"), std::string::npos);
  // Searching from this position keeps older log lines from satisfying the check.
  size_t before = log.size();
  FileClose(open[0]);
  EXPECT_NE(log.find("Closing(slot0)", before), std::string::npos);
  for (int i = 1; i < 32; ++i) FileClose(open[i]);

  // A reward file found in the user folder is not recorded.
  user.Write("mine.rled1.log", "x");
  before = log.size();
  FileClose(FileOpen("mine.rled1.log", "rb"));
  EXPECT_EQ(log.find("Opening", before), std::string::npos);
}

TEST_F(FileRules, LaunchProgramStartsTheResolvedPathInItsFolder) {
  program.Write("casino/pellor-casino", "#!");
  host::Headless().ClearRecords();
  EXPECT_TRUE(LaunchProgram("casino\\pellor-casino", "-useBGNoise=1 -useBGMusic=0 "));
  ASSERT_EQ(host::Headless().StartedProcesses().size(), 1u);
  const host::ProcessRequest& r = host::Headless().StartedProcesses()[0];
  EXPECT_EQ(r.program, program.Path() + "/./casino/pellor-casino");
  EXPECT_EQ(r.workingFolder, program.Path() + "/./casino");
  // The arguments are split at blanks, and the trailing blank adds no empty third one.
  EXPECT_EQ(r.args, (std::vector<std::string>{"-useBGNoise=1", "-useBGMusic=0"}));
}

TEST_F(FileRules, OpenDocumentOpensOnlyWebAddressesAndExistingDocuments) {
  user.Write("help.html", "<html></html>");
  host::Headless().ClearRecords();
  EXPECT_TRUE(OpenDocument("https://example.org/help"));
  EXPECT_TRUE(OpenDocument("help.html"));
  EXPECT_FALSE(OpenDocument("missing.html"));
  EXPECT_FALSE(OpenDocument("file:///etc/passwd"));
  EXPECT_FALSE(OpenDocument("javascript:alert(1)"));
  EXPECT_FALSE(OpenDocument("https://x y"));
  EXPECT_FALSE(OpenDocument(""));
  // Only the web address and the file that exists reach the host; the five refused calls leave no
  // record.
  ASSERT_EQ(host::Headless().OpenedDocuments().size(), 2u);
  EXPECT_EQ(host::Headless().OpenedDocuments()[1], user.Path() + "/help.html");
}

TEST(Assertions, LogAlwaysAndShowOnlyWhenAsked) {
  TempFolder user;
  FolderGuard guard(user.Path(), user.Path());
  host::Headless().ClearRecords();
  EXPECT_TRUE(Assert("x > 0", "file.cpp", 12));
  EXPECT_NE(host::Headless().DebugText().find("Assert: x > 0\tfile.cpp\t12\n"), std::string::npos);
  EXPECT_TRUE(host::Headless().ShownBoxes().empty());

  // ShowAsserts in the settings of the current application makes the box appear; the return value
  // is true with and without it.
  user.Write("t.ini", "[Settings]\r\nShowAsserts=1\r\n");
  Application app;
  VApplication* old = gApp;
  gApp = &app;
  app.m_poSettings = new IniFile("t.ini", "Settings");
  EXPECT_TRUE(Assert("y", "f.cpp", 3));
  ASSERT_EQ(host::Headless().ShownBoxes().size(), 1u);
  EXPECT_EQ(host::Headless().ShownBoxes()[0].caption, "Assert");
  EXPECT_EQ(host::Headless().ShownBoxes()[0].text, "y\nf.cpp\nLine: 3");
  delete app.m_poSettings;
  app.m_poSettings = nullptr;
  // app is local, so gApp must not keep pointing at it after the test.
  gApp = old;
}

}  // namespace
