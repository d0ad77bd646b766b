#include <gtest/gtest.h>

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
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    m_root = tmpl;
    host::Headless().ClearRecords();
  }
  void TearDown() override {
    host::Headless().SetFileWriteLimit(-1);
    host::Headless().ClearRecords();
    std::filesystem::remove_all(m_root);
  }
  bool Write(const std::string& name, const std::string& bytes) {
    return host::WriteFileSafely(m_root + "/" + name, bytes.data(), bytes.size());
  }
  std::string m_root;
};

TEST_F(SafeWrite, ReplacesTheFileAndSyncsItAndItsFolder) {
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

TEST_F(SafeWrite, FailsWhereNoTemporaryCanBeMade) {
  std::ofstream(m_root + "/a.ini") << "kept";
  std::filesystem::create_directory(m_root + "/a.ini.tmp");
  EXPECT_FALSE(Write("a.ini", "x"));
  EXPECT_EQ(Read(m_root + "/a.ini"), "kept");
  EXPECT_FALSE(Write("missing-folder/a.ini", "x"));
  std::filesystem::create_directory(m_root + "/folder");
  EXPECT_FALSE(Write("folder", "x"));  // a folder is not replaced by a file
  EXPECT_TRUE(std::filesystem::is_directory(m_root + "/folder"));
}

}  // namespace
