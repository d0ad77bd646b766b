// Reading a record's bytes in the record tests: little-endian fields at
// their offsets, and the saved records among the record fuzzing's seeds.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kivlib/platform/recordstream.h"

namespace recordbytes {

inline int32_t Int32At(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + i]);
  return static_cast<int32_t>(v);
}

inline int Int16At(const std::string& b, size_t at) {
  return static_cast<int16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

// Each seed of the record fuzzing whose file name begins with prefix is the
// game's number and then a whole record that passes IsValid.
template <class Record>
void ExpectSeedsValid(const std::string& prefix, int game, size_t size) {
  int seeds = 0;
  for (const auto& file :
       std::filesystem::directory_iterator(std::string(PELLOR_FIXTURES) + "/../fuzz/corpus/gamerecord_fuzz")) {
    if (file.path().filename().string().rfind(prefix, 0) != 0) continue;
    std::ifstream in(file.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 1 + size) << file.path();
    EXPECT_EQ(bytes[0], game) << file.path();
    const std::string record = bytes.substr(1);
    RecordStream stream(record);
    Record r;
    r.Sync(stream);
    EXPECT_FALSE(stream.Failed()) << file.path();
    EXPECT_TRUE(r.IsValid()) << file.path();
    ++seeds;
  }
  EXPECT_GE(seeds, 2) << prefix;
}

// Each damage done to a copy of the sound record makes IsValid refuse it.
template <class Record, class Damages>
void ExpectDamagesRefused(const Record& sound, const Damages& damages) {
  ASSERT_TRUE(sound.IsValid());
  int i = 0;
  for (const auto& damage : damages) {
    Record r = sound;
    damage(r);
    EXPECT_FALSE(r.IsValid()) << "damage " << i++;
  }
}

}  // namespace recordbytes
