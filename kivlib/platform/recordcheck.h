// What every saved-state reader must hold to, as the games' record checks
// test it under fuzzing: a record the reader accepts writes bytes that the
// reader accepts again, as a record that writes the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "kivlib/platform/recordstream.h"

// accepted: a record read(data, size, record) accepted; fresh: a blank one
// for the second reading. Both need a Sync(RecordStream&).
template <class Record, class Read>
bool WritesBackAsRead(Record& accepted, Record& fresh, Read read) {
  RecordStream out;
  accepted.Sync(out);
  const std::string bytes = out.Bytes();
  if (!read(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), fresh)) return false;
  RecordStream again;
  fresh.Sync(again);
  return again.Bytes() == bytes;
}
