#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "host/documentaddress.h"
#include "host/folderlistings.h"
#include "host/host.h"
#include "support/tempfolder.h"

namespace {

class OpenRules : public ::testing::Test {
 protected:
  OpenRules() : m_oldCwd(host::CurrentFolder()) { host::SetCurrentFolder(user.Path()); }
  ~OpenRules() override { host::SetCurrentFolder(m_oldCwd); }

  TempFolder user, program;

 private:
  std::string m_oldCwd;
};

TEST_F(OpenRules, OnlyReadsOfRelativeNamesFallBack) {
  program.Write("data/only.txt", "p");
  std::string folder = program.Path() + "/";
  struct Case {
    const char* name;
    const char* mode;
    bool opens, inCurrent;
    std::string resolved;
  } cases[] = {
      {"DATA\\Only.txt", "rb", true, false, folder + "DATA\\Only.txt"},
      {"data/only.txt", "r+b", true, false, folder + "data/only.txt"},
      {"missing.txt", "rb", false, false, folder + "missing.txt"},
      {"new.txt", "wb", true, false, "new.txt"},  // writes go where the name points
  };
  for (const Case& c : cases) {
    std::string resolved;
    bool inCurrent = true;
    FILE* f = host::OpenFileResolved(c.name, c.mode, folder, &resolved, &inCurrent);
    EXPECT_EQ(f != nullptr, c.opens) << c.name;
    if (f) std::fclose(f);
    EXPECT_EQ(inCurrent, c.inCurrent) << c.name;
    EXPECT_EQ(resolved, c.resolved) << c.name;
  }
  EXPECT_TRUE(user.Exists("new.txt"));
  EXPECT_FALSE(program.Exists("new.txt"));
  FILE* f = host::OpenFileResolved("new.txt", "rb", folder, nullptr, nullptr);
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  EXPECT_EQ(host::OpenFileResolved(program / "data/none.txt", "rb", folder), nullptr);
}

// Data is read by the same rule, each folder asked through its kept listing
// first: the user's file still wins over the program's, a name in any case
// is found, a name no folder holds opens nothing, and a folder left alone is
// read once for many names.
TEST_F(OpenRules, DataFilesAreLookedUpInTheFoldersListings) {
  namespace fs = std::filesystem;
  program.Write("data/both.tex", "p");
  program.Write("data/Only.TEX", "p");
  user.Write("data/both.tex", "u");
  for (const std::string& folder : {user.Path(), user / "data", program.Path(), program / "data"})
    fs::last_write_time(folder, fs::file_time_type::clock::now() - std::chrono::hours(1));
  const std::string folder = program.Path() + "/";
  host::FolderListings& listings = host::FolderListings::Instance();
  const uint64_t reads = listings.Reads(), opens = listings.DataOpens();
  struct Case {
    const char* name;
    const char* content;  // null: not found
    bool inCurrent;
  } cases[] = {
      {"data\\both.tex", "u", true},
      {".\\data\\ONLY.tex", "p", false},
      {"data/missing.tex", nullptr, false},
      {"data/./missing2.tex", nullptr, false},
      {"absent/x.tex", nullptr, false},
  };
  for (const Case& c : cases) {
    bool inCurrent = !c.inCurrent;
    FILE* f = host::OpenDataFileResolved(c.name, folder, nullptr, &inCurrent);
    ASSERT_EQ(f != nullptr, c.content != nullptr) << c.name;
    if (!f) continue;
    EXPECT_EQ(std::fgetc(f), c.content[0]) << c.name;
    std::fclose(f);
    EXPECT_EQ(inCurrent, c.inCurrent) << c.name;
  }
  // Four folders listed (the two "data" folders, and the two above them
  // for "absent"), each once; one open per file found.
  EXPECT_EQ(listings.Reads() - reads, 4u);
  EXPECT_EQ(listings.DataOpens() - opens, 2u);
  // A data file put in while the program runs is found.
  user.Write("data/late.tex", "u");
  FILE* late = host::OpenDataFileResolved("data/late.tex", folder);
  ASSERT_NE(late, nullptr);
  std::fclose(late);
  // Absolute names are looked up where they point.
  FILE* f = host::OpenDataFileResolved(program / "data/only.tex", folder);
  ASSERT_NE(f, nullptr);
  std::fclose(f);
}

TEST_F(OpenRules, DocumentTargets) {
  user.Write("doc.html", "x");
  struct Case {
    std::string name, target;
  } cases[] = {
      {"https://example.org/a", "https://example.org/a"},
      {"HTTP://example.org", "HTTP://example.org"},
      {"http://bad address", ""},
      {"http://", ""},
      {"ftp://example.org", ""},
      {"doc.html", user.Path() + "/doc.html"},
      {user / "doc.html", user / "doc.html"},
      {"missing.html", ""},
      {user.Path(), ""},  // a folder
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(host::DocumentTarget(c.name), c.target) << c.name;
}

// A section of a page goes to the opener as a file address whose path cannot
// be mistaken for the anchor; an anchor that is not a plain name is refused.
TEST_F(OpenRules, DocumentTargetsAtASection) {
  user.Write("a #b%.html", "x");
  const std::string page = user / "a #b%.html";
  const std::string target = host::DocumentTargetAt(page, "klondike");
  EXPECT_EQ(target.rfind("file:///", 0), 0u) << target;
  const std::string tail = "/a%20%23b%25.html#klondike";
  ASSERT_GE(target.size(), tail.size());
  EXPECT_EQ(target.substr(target.size() - tail.size()), tail);
  EXPECT_EQ(host::DocumentTargetAt("https://example.org/a", "best-21"), "https://example.org/a#best-21");
  for (const char* bad : {"a b", "x#y", "../up", "a\nb", "?q=1"})
    EXPECT_EQ(host::DocumentTargetAt(page, bad), "") << bad;
  EXPECT_EQ(host::DocumentTargetAt(user / "missing.html", "klondike"), "");
  EXPECT_EQ(host::DocumentTargetAt(page, ""), "");
}

TEST(SystemInfo, TheMachineIsDescribed) {
  EXPECT_GT(host::ReadMemoryStatus().totalPhysical, 0u);
  EXPECT_FALSE(host::ReadOsRelease().name.empty());
  EXPECT_FALSE(host::ProcessCommandLine().empty());
  host::LocalTime t = host::ToLocalTime(host::CalendarSeconds());
  EXPECT_GE(t.year, 2020);
  EXPECT_GE(t.month, 1);
  EXPECT_LE(t.month, 12);
}

}  // namespace
