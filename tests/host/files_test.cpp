#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/folderlistings.h"
#include "host/host.h"
#include "host/program.h"
#include "host/syncfile.h"

namespace {

std::string MakeTempFolder() {
  char tmpl[] = "/tmp/pellor-host-XXXXXX";
  char* made = mkdtemp(tmpl);
  return made ? made : "";
}

TEST(HostFiles, NativePathFindsNamesInAnyCase) {
  std::string root = MakeTempFolder();
  ASSERT_TRUE(host::MakeFolder(root + "/Music"));
  std::ofstream(root + "/Music/Song1.OGG") << "x";
  EXPECT_EQ(host::NativePath(root + "\\music\\song1.ogg"), root + "/Music/Song1.OGG");
  // A name that does not exist keeps its spelling, under the folder found.
  EXPECT_EQ(host::NativePath(root + "\\MUSIC\\new.ogg"), root + "/Music/new.ogg");
}

// The look-up starts from the deepest folder that exists as written and
// stops at the first one that is not there in any case.
TEST(HostFiles, NativePathFromTheDeepestFolderFound) {
  std::string root = MakeTempFolder();
  ASSERT_TRUE(host::MakeFolder(root + "/Music"));
  ASSERT_TRUE(host::MakeFolder(root + "/Music/Old"));
  std::ofstream(root + "/Music/Old/Song1.OGG") << "x";
  const struct {
    std::string asked, found;
  } cases[] = {
      {"/music/old/song1.ogg", "/Music/Old/Song1.OGG"},
      {"/Music/old/song1.ogg", "/Music/Old/Song1.OGG"},
      {"/Music/Old/song1.ogg", "/Music/Old/Song1.OGG"},
      {"//Music//OLD/song1.ogg", "/Music/Old/Song1.OGG"},
      {"/Music/./old/../Old/song1.ogg", "/Music/./Old/../Old/Song1.OGG"},
      {"/Music/Old/new.ogg", "/Music/Old/new.ogg"},
      {"/Music/gone/old/song1.ogg", "/Music/gone/old/song1.ogg"},
      {"/gone/music/song1.ogg", "/gone/music/song1.ogg"},
  };
  for (const auto& c : cases) EXPECT_EQ(host::NativePath(root + c.asked), root + c.found) << c.asked;
  // A folder is not opened as a file, in any case.
  EXPECT_EQ(host::OpenFile(root + "/music/old", "rb"), nullptr);
  std::FILE* file = host::OpenFile(root + "/MUSIC/OLD/SONG1.ogg", "rb");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(std::fgetc(file), 'x');
  std::fclose(file);
  std::filesystem::remove_all(root);
}

TEST(HostFiles, AFolderIsReadOnceForManyLookupsAndAgainWhenItChanges) {
  namespace fs = std::filesystem;
  std::string root = MakeTempFolder();
  std::ofstream(root + "/Faces.PRF") << "x";
  // A folder left alone is kept; one changed just now is read afresh.
  fs::last_write_time(root, fs::file_time_type::clock::now() - std::chrono::hours(1));
  host::FolderListings& listings = host::FolderListings::Instance();
  const uint64_t before = listings.Reads();
  for (const char* name : {"a.prf", "b.prf", "c.prf", "faces.prf", "FACES.prf"}) host::NativePath(root + "/" + name);
  EXPECT_EQ(listings.Reads() - before, 1u);
  EXPECT_EQ(host::NativePath(root + "/faces.prf"), root + "/Faces.PRF");
  EXPECT_EQ(host::NativePath(root + "/a.prf"), root + "/a.prf");
  // Files added and removed since are seen at once.
  std::ofstream(root + "/A.Prf") << "y";
  EXPECT_EQ(host::NativePath(root + "/a.prf"), root + "/A.Prf");
  fs::remove(root + "/Faces.PRF");
  EXPECT_EQ(host::NativePath(root + "/faces.prf"), root + "/faces.prf");
  std::ofstream(root + "/FACES.prf") << "z";
  EXPECT_EQ(host::NativePath(root + "/Faces.prf"), root + "/FACES.prf");
  fs::remove_all(root);
}

// A start writes into the player's folder and then looks up many names
// there: once the folder's time is past the clock's step it is read once.
TEST(HostFiles, AFolderChangedHalfASecondAgoIsReadOnce) {
  namespace fs = std::filesystem;
  std::string root = MakeTempFolder();
  std::ofstream(root + "/Faces.PRF") << "x";
  fs::last_write_time(root, fs::file_time_type::clock::now() - std::chrono::milliseconds(500) +
                                std::chrono::nanoseconds(1));
  host::FolderListings& listings = host::FolderListings::Instance();
  const uint64_t before = listings.Reads();
  for (const char* name : {"a.prf", "b.prf", "faces.prf"}) host::NativePath(root + "/" + name);
  EXPECT_EQ(listings.Reads() - before, 1u);
  EXPECT_EQ(host::NativePath(root + "/faces.prf"), root + "/Faces.PRF");
  fs::remove_all(root);
}

TEST(HostFiles, SplitCommandLineKeepsQuotedBlanks) {
  auto args = host::SplitCommandLine(" -useBGNoise=1  \"a b\" -x ");
  ASSERT_EQ(args.size(), 3u);
  EXPECT_EQ(args[0], "-useBGNoise=1");
  EXPECT_EQ(args[1], "a b");
  EXPECT_EQ(args[2], "-x");
  EXPECT_TRUE(host::SplitCommandLine("   ").empty());
}

TEST(HostFiles, CopyRefusesExistingWhenAsked) {
  std::string root = MakeTempFolder();
  std::ofstream(root + "/a") << "one";
  std::ofstream(root + "/b") << "two";
  EXPECT_FALSE(host::CopyFileTo(root + "/a", root + "/b", true));
  host::Headless().ClearRecords();
  EXPECT_TRUE(host::CopyFileTo(root + "/a", root + "/b", false));
  EXPECT_EQ(host::Headless().FileSyncs(), 1);  // on the disk before it takes the name
  EXPECT_FALSE(host::CopyFileTo(root + "/missing", root + "/c", false));
  EXPECT_FALSE(std::filesystem::exists(root + "/c"));
  std::ifstream in(root + "/b");
  std::string s;
  in >> s;
  EXPECT_EQ(s, "one");
}

TEST(HostFiles, AnAppendIsSyncedToTheDisk) {
  std::string root = MakeTempFolder();
  std::FILE* file = std::fopen((root + "/log").c_str(), "ab");
  ASSERT_NE(file, nullptr);
  host::Headless().ClearRecords();
  ASSERT_GE(std::fputs("line", file), 0);
  EXPECT_TRUE(host::SyncOpenFile(file));
  EXPECT_EQ(host::Headless().FileSyncs(), 1);
  std::fclose(file);
  EXPECT_FALSE(host::SyncOpenFile(nullptr));
}

TEST(HostHeadless, MessageBoxAnswersAreScripted) {
  host::HeadlessBackend b;
  b.QueueMessageBoxAnswer(host::IDR_NO);
  EXPECT_EQ(b.ShowMessageBox("t", "c", host::MBS_YESNO), host::IDR_NO);
  EXPECT_EQ(b.ShowMessageBox("t", "c", host::MBS_YESNO), host::IDR_YES);
  EXPECT_EQ(b.ShowMessageBox("t", "c", host::MBS_OK), host::IDR_OK);
  ASSERT_EQ(b.ShownBoxes().size(), 3u);
  EXPECT_EQ(b.ShownBoxes()[0].caption, "c");
}

}  // namespace

namespace {

TEST(HostFiles, ProgramDataFolderFollowsTheInstalledPrefix) {
  const std::string root = MakeTempFolder();
  ASSERT_FALSE(root.empty());
  namespace fs = std::filesystem;
  fs::create_directories(root + "/build/bin");
  fs::create_directories(root + "/prefix/bin");
  fs::create_directories(root + "/prefix/share/pellor");
  fs::create_directories(root + "/bare/bin");
  fs::create_directories(root + "/bare/share");
  struct Case {
    std::string executable, share, folder;
  } cases[] = {
      {root + "/build/bin/pellor-card-games", "pellor", root + "/build/bin/"},  // a build tree
      {root + "/prefix/bin/pellor-card-games", "pellor", root + "/prefix/share/pellor/"},
      {root + "/prefix/bin/pellor-casino", "pellor", root + "/prefix/share/pellor/"},
      // Another program's share folder is not this one's.
      {root + "/prefix/bin/selvo-solitaire", "selvo-solitaire", root + "/prefix/bin/"},
      {root + "/bare/bin/pellor-card-games", "pellor", root + "/bare/bin/"},  // installed without data
      {root + "/prefix/share/pellor/pellor-card-games", "pellor", root + "/prefix/share/pellor/"},
      {"pellor-card-games", "pellor", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(host::ProgramDataFolder(c.executable, c.share), c.folder) << c.executable;

  // No prefix is kept anywhere: a moved prefix is found where it now lies.
  fs::rename(root + "/prefix", root + "/moved");
  EXPECT_EQ(host::ProgramDataFolder(root + "/moved/bin/pellor-card-games", "pellor"), root + "/moved/share/pellor/");
  EXPECT_EQ(host::ProgramDataFolder(root + "/prefix/bin/pellor-card-games", "pellor"), root + "/prefix/bin/");
  fs::remove_all(root);
}

}  // namespace
