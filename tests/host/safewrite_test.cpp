/*
 * Exercises a file write that either replaces the whole file or leaves the old one as it was. The
 * new bytes go to a temporary beside the target, named with .tmp added, and take the target's
 * place only once complete. The tests provoke failures through limits and errors set on the shared
 * headless backend, or through real folders that stand in the way, then check the old contents,
 * the leftovers, the sync counts and the reason reported.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/host.h"

namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class SafeWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/pellor-safewrite-XXXXXX";
    // mkdtemp writes the real name over the X's, so tmpl must be a writable array and is copied
    // only afterwards.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    m_root = tmpl;
    host::Headless().ClearRecords();
  }
  void TearDown() override {
    // The headless backend outlives each test; a limit or error left on it would make the next
    // test's writes fail.
    host::Headless().SetFileWriteLimit(-1);
    host::Headless().SetFileCreateError(0);
    host::Headless().ClearRecords();
    std::filesystem::remove_all(m_root);
  }
  bool Write(const std::string& name, const std::string& bytes) {
    return host::WriteFileSafely(m_root + "/" + name, bytes.data(), bytes.size());
  }
  std::string m_root;
};

TEST_F(SafeWrite, ReplacesTheFileAndSyncsItAndItsFolder) {
  // Each unnamed stream is destroyed at the end of its statement, which flushes and closes the
  // file before Write runs.
  std::ofstream(m_root + "/user0.log") << "old contents";
  std::ofstream(m_root + "/user0.log.tmp") << "left by a write that was cut off";
  ASSERT_TRUE(Write("user0.log", "new"));
  EXPECT_EQ(Read(m_root + "/user0.log"), "new");
  EXPECT_FALSE(std::filesystem::exists(m_root + "/user0.log.tmp"));
  EXPECT_EQ(host::Headless().FileSyncs(), 1);
  EXPECT_EQ(host::Headless().FolderSyncs(), 1);
  // A new file and an empty one.
  ASSERT_TRUE(Write("fresh.sav", ""));
  EXPECT_TRUE(std::filesystem::exists(m_root + "/fresh.sav"));
  EXPECT_EQ(host::Headless().FileSyncs(), 2);
}

TEST_F(SafeWrite, AWriteCutShortLeavesTheOldFileWhole) {
  const std::string old(5000, 'o');
  ASSERT_TRUE(Write("scores.log", old));
  host::Headless().ClearRecords();
  // Every limit is short of the 6000 new bytes, from nothing written at all to one byte less than
  // the old file's length.
  for (int64_t limit : {0, 1, 4096, 4999}) {
    host::Headless().SetFileWriteLimit(limit);
    EXPECT_FALSE(Write("scores.log", std::string(6000, 'n'))) << limit;
    EXPECT_EQ(Read(m_root + "/scores.log"), old) << limit;
    EXPECT_FALSE(std::filesystem::exists(m_root + "/scores.log.tmp")) << limit;
  }
  EXPECT_EQ(host::Headless().FileSyncs(), 0);  // nothing was put in place
  host::Headless().SetFileWriteLimit(-1);
  EXPECT_TRUE(Write("scores.log", "n"));
}

// Why a write failed, as the player is told it: no room, a folder that may
// not be written to (stood in for by the backend, and met for real when the
// tests do not run as root), a folder in the file's place, anything else.
TEST_F(SafeWrite, AFailureSaysWhy) {
  std::ofstream(m_root + "/kept.log") << "kept";
  auto why = [this](const std::string& name) {
    host::WriteFailure failure = host::WriteFailure::NONE;
    EXPECT_FALSE(host::WriteFileSafely(m_root + "/" + name, "new", 3, &failure)) << name;
    return failure;
  };
  host::Headless().SetFileWriteLimit(1);
  EXPECT_EQ(why("kept.log"), host::WriteFailure::NO_ROOM);
  host::Headless().SetFileWriteLimit(-1);
  for (int error : {EACCES, EROFS, EPERM}) {
    host::Headless().SetFileCreateError(error);
    EXPECT_EQ(why("kept.log"), host::WriteFailure::NOT_ALLOWED) << error;
  }
  // A creation that fails for lack of space must give the same verdict as the write cut short
  // above.
  host::Headless().SetFileCreateError(ENOSPC);
  EXPECT_EQ(why("kept.log"), host::WriteFailure::NO_ROOM);
  host::Headless().SetFileCreateError(0);
  std::filesystem::create_directory(m_root + "/folder");
  EXPECT_EQ(why("folder"), host::WriteFailure::FOLDER_IN_THE_WAY);
  EXPECT_EQ(why("missing-folder/a.ini"), host::WriteFailure::OTHER);
  EXPECT_EQ(Read(m_root + "/kept.log"), "kept");
  // Starts at a failure value, so the successful write has to overwrite it with NONE.
  host::WriteFailure failure = host::WriteFailure::OTHER;
  EXPECT_TRUE(host::WriteFileSafely(m_root + "/kept.log", "new", 3, &failure));
  EXPECT_EQ(failure, host::WriteFailure::NONE);
}

// The same for a folder that really is read-only.
TEST_F(SafeWrite, AReadOnlyFolderIsNotAllowedNotFull) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder all the same";
  namespace fs = std::filesystem;
  fs::create_directory(m_root + "/readonly");
  std::ofstream(m_root + "/readonly/kept.log") << "kept";
  // Without write permission no entry can be added to the folder, so the temporary beside kept.log
  // cannot be made. Read and search permission stay.
  fs::permissions(m_root + "/readonly", fs::perms::owner_read | fs::perms::owner_exec);
  host::WriteFailure failure = host::WriteFailure::NONE;
  EXPECT_FALSE(host::WriteFileSafely(m_root + "/readonly/kept.log", "new", 3, &failure));
  EXPECT_EQ(failure, host::WriteFailure::NOT_ALLOWED);
  // Given back before TearDown, whose remove_all could not otherwise delete kept.log. The checks
  // above are EXPECTs, so a failed one still reaches this line.
  fs::permissions(m_root + "/readonly", fs::perms::owner_all);
  EXPECT_EQ(Read(m_root + "/readonly/kept.log"), "kept");
}

TEST_F(SafeWrite, FailsWhereNoTemporaryCanBeMade) {
  std::ofstream(m_root + "/a.ini") << "kept";
  // A folder sitting on the temporary's name blocks its creation, so the write fails with a.ini
  // untouched.
  std::filesystem::create_directory(m_root + "/a.ini.tmp");
  EXPECT_FALSE(Write("a.ini", "x"));
  EXPECT_EQ(Read(m_root + "/a.ini"), "kept");
  EXPECT_FALSE(Write("missing-folder/a.ini", "x"));
  std::filesystem::create_directory(m_root + "/folder");
  EXPECT_FALSE(Write("folder", "x"));  // a folder is not replaced by a file
  EXPECT_TRUE(std::filesystem::is_directory(m_root + "/folder"));
}

}  // namespace
