/*
 * Fixes the byte format of RecordStream and the way it fails. One sync function serves both
 * directions, so the order of its calls is the layout of the record; a stream made without bytes
 * writes, one made on a string reads.
 */
#include "kivlib/platform/recordstream.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "support/roundtrip.h"

namespace {

// A stream reads its bytes where they lie: one on a temporary string would
// read freed memory, so it does not compile.
static_assert(std::is_constructible_v<RecordStream, const std::string&>);
static_assert(!std::is_constructible_v<RecordStream, std::string&&>);

struct Fields {
  int64_t big = 0;
  uint32_t u32 = 0;
  int32_t i32 = 0;
  uint16_t u16 = 0;
  int16_t i16 = 0;
  uint8_t byte = 0;
  bool flag = false;
  char text[6] = {};
};

void SyncFields(RecordStream& s, Fields& f) {
  s.Sync(f.big);
  s.Sync(f.u32);
  s.Sync(f.i32);
  s.Sync(f.u16);
  s.Sync(f.i16);
  s.Sync(f.byte);
  s.SyncBool(f.flag);
  s.SyncText(f.text, sizeof f.text);
}

TEST(RecordStream, EveryWidthIsLittleEndianBothWays) {
  Fields f;
  f.big = -2;
  f.u32 = 0xA1B2C3D4u;
  f.i32 = -70000;
  f.u16 = 0xBEEF;
  f.i16 = -3;
  f.byte = 0x7F;
  f.flag = true;
  std::snprintf(f.text, sizeof f.text, "ace");
  std::string bytes = roundtrip::Expect(f, SyncFields);
  // -70000 is 0xFFFEEE90, stored as 90 EE FE FF; the text takes all six of its bytes, with zeros
  // after "ace".
  const std::string expected = std::string("\xFE\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 8) + "\xD4\xC3\xB2\xA1" +
                               std::string("\x90\xEE\xFE\xFF", 4) + "\xEF\xBE" + "\xFD\xFF" + "\x7F" + "\x01" +
                               std::string("ace\0\0\0", 6);
  EXPECT_EQ(bytes, expected);
  roundtrip::ExpectEveryCutFails<Fields>(bytes, SyncFields);
}

TEST(RecordStream, AFailedReadLeavesTheValueAndFailsEveryLaterOne) {
  const std::string bytes("\x01\x02\x03", 3);
  RecordStream in(bytes);
  uint32_t wide = 77;
  in.Sync(wide);
  EXPECT_TRUE(in.Failed());
  EXPECT_EQ(wide, 77u);
  uint8_t small = 9;
  // One byte would still fit in the three, but the earlier failure blocks it, and the position
  // stays at 0.
  in.Sync(small);
  EXPECT_EQ(small, 9);
  EXPECT_EQ(in.GetPosition(), 0u);
}

TEST(RecordStream, TheVersionGateRefusesVersionsItDoesNotKnow) {
  struct Case {
    int32_t stored;
    bool readable;
  } const cases[] = {{0, false}, {1, true}, {2, true}, {3, false}, {-1, false}};
  for (const Case& c : cases) {
    RecordStream out;
    int32_t stored = c.stored;
    out.Sync(stored);
    // The reading stream uses the bytes of out in place, so out has to live as long as it does.
    RecordStream in(out.Bytes());
    int32_t version = in.SyncVersion(1, 2);
    EXPECT_EQ(!in.Failed(), c.readable) << c.stored;
    if (c.readable) {
      EXPECT_EQ(version, c.stored);
    }
  }
  RecordStream out;
  // Writing stores the upper bound, 2, as a four-byte number.
  EXPECT_EQ(out.SyncVersion(1, 2), 2);
  EXPECT_EQ(out.Bytes(), std::string("\x02\0\0\0", 4));
}

}  // namespace
