/*
 * Checks a counter that keeps a program's frames and passes in a file named after that program, by
 * building one in a fresh temporary folder and reading the bytes back from disk. Read goes to the
 * file while the counter is still alive, so an Add must have reached the file by the time it
 * returns. The tests also hold that a new counter resets its own program's file and leaves
 * another's alone, and that one without a usable folder stays off.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "host/framecount.h"

namespace {

class FrameCountFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/pellor-framecount-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    m_root = tmpl;
  }
  void TearDown() override { std::filesystem::remove_all(m_root); }
  // (frames, passes) as a check reads them; (-1, -1) when the file is not
  // sixteen bytes.
  std::pair<int64_t, int64_t> Read(const std::string& name) {
    std::ifstream in(m_root + "/" + name + ".frames", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() != 16) return {-1, -1};
    auto number = [&bytes](size_t at) {
      uint64_t value = 0;
      // Starts at the last byte, so the first one ends up lowest: 03 followed by seven zero bytes
      // gives 3. The unsigned cast keeps a byte such as 0xff from spreading its sign over the
      // bytes already gathered.
      for (size_t i = 8; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
      return static_cast<int64_t>(value);
    };
    return {number(0), number(8)};
  }
  std::string m_root;
};

TEST_F(FrameCountFile, KeepsTheFramesAndPassesOfTheRunInTheProgramsFile) {
  host::FrameCount count(m_root, "pellor-card-games");
  ASSERT_TRUE(count.IsOn());
  EXPECT_EQ(Read("pellor-card-games"), std::make_pair(int64_t{0}, int64_t{0}));
  count.Add(1);
  count.Add(2);
  EXPECT_EQ(Read("pellor-card-games"), std::make_pair(int64_t{3}, int64_t{2}));
  // Past 32 bits and into the high bytes, little-endian.
  count.Add(0xffffffffu);
  count.Add(0xffffffffu);
  EXPECT_EQ(count.Frames(), 3u + 2u * 0xffffffffull);
  EXPECT_EQ(count.Passes(), 4u);
  EXPECT_EQ(Read("pellor-card-games"), std::make_pair(static_cast<int64_t>(3u + 2u * 0xffffffffull), int64_t{4}));
}

TEST_F(FrameCountFile, ANewRunStartsAtNothingBesideAnotherProgramsCount) {
  {
    host::FrameCount earlier(m_root, "pellor-casino");
    earlier.Add(500);
  }
  // The earlier run has ended with 500 frames counted; building this counter must zero the file by
  // itself, since casino never adds.
  host::FrameCount casino(m_root, "pellor-casino");
  host::FrameCount cards(m_root, "pellor-card-games");
  cards.Add(7);
  EXPECT_EQ(Read("pellor-casino"), std::make_pair(int64_t{0}, int64_t{0}));
  EXPECT_EQ(Read("pellor-card-games"), std::make_pair(int64_t{7}, int64_t{1}));
}

TEST_F(FrameCountFile, CountsNothingWithoutAFolderItCanWriteIn) {
  for (const std::string& folder : {std::string(), m_root + "/missing"}) {
    host::FrameCount count(folder, "selvo-solitaire");
    EXPECT_FALSE(count.IsOn()) << folder;
    count.Add(5);
  }
  // A name that would lead out of the folder is no program's name.
  host::FrameCount outside(m_root + "/missing", "../selvo-solitaire");
  EXPECT_FALSE(outside.IsOn());
  EXPECT_FALSE(std::filesystem::exists(m_root + "/selvo-solitaire.frames"));
}

}  // namespace
