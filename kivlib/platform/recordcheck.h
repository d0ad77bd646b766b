// What every saved-state reader must hold to, as the games' record checks
// test it under fuzzing: a record the reader accepts writes bytes that the
// reader accepts again, as a record that writes the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "kivlib/platform/recordstream.h"

// Reads a record from the first `length` of the `size` bytes: false when
// there are fewer, or the record does not read whole.
template <class Record>
bool ReadRecordPrefix(const uint8_t* data, size_t size, size_t length, Record& record) {
  if (size < length) return false;
  RecordStream in(data, length);
  record.Sync(in);
  return !in.Failed();
}

// Reads a record from all `size` bytes and judges it by its IsValid: false
// for no bytes, a record that does not read whole, or one IsValid refuses.
template <class Record>
bool ReadValidRecord(const uint8_t* data, size_t size, Record& record) {
  if (!data) return false;
  RecordStream in(data, size);
  record.Sync(in);
  return !in.Failed() && record.IsValid();
}

// The same over the first `length` of the `size` bytes.
template <class Record>
bool ReadValidPrefix(const uint8_t* data, size_t size, size_t length, Record& record) {
  return data && ReadRecordPrefix(data, size, length, record) && record.IsValid();
}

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

// The check of a reader that takes a record from the first `length` bytes
// when it reads whole and passes IsValid; record and fresh are blanks.
template <class Record>
bool ValidPrefixWritesBack(const uint8_t* data, size_t size, size_t length, Record& record, Record& fresh) {
  auto read = [length](const uint8_t* bytes, size_t count, Record& into) {
    return ReadValidPrefix(bytes, count, length, into);
  };
  return !read(data, size, record) || WritesBackAsRead(record, fresh, read);
}
