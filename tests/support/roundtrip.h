// The typed round trip every record's sync function is tested with: write a
// record, read its bytes into a fresh one, write that again; the bytes must be
// the same and the reader must take exactly all of them. And every cut-short
// copy of those bytes must fail the stream rather than read past its end.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "kivlib/platform/recordstream.h"

namespace roundtrip {

// sync(RecordStream&, Record&) serves both directions. Returns the bytes.
template <class Record, class SyncFn>
std::string Expect(Record& record, SyncFn sync, Record fresh = Record()) {
  RecordStream out;
  sync(out, record);
  EXPECT_FALSE(out.Failed());
  const std::string bytes = out.Bytes();
  RecordStream in(bytes);
  sync(in, fresh);
  EXPECT_FALSE(in.Failed());
  EXPECT_EQ(in.GetPosition(), bytes.size()) << "the reader leaves bytes behind";
  RecordStream again;
  sync(again, fresh);
  EXPECT_EQ(again.Bytes(), bytes) << "the record read back writes other bytes";
  return bytes;
}

// Every prefix of bytes shorter than the whole fails the reader.
template <class Record, class SyncFn>
void ExpectEveryCutFails(const std::string& bytes, SyncFn sync, size_t step = 1) {
  for (size_t size = 0; size < bytes.size(); size += step) {
    Record record{};
    RecordStream in(reinterpret_cast<const uint8_t*>(bytes.data()), size);
    sync(in, record);
    EXPECT_TRUE(in.Failed()) << "a copy cut to " << size << " bytes reads as whole";
  }
}

}  // namespace roundtrip
