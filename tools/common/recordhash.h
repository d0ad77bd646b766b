// The hash the seeded-game tools print of a game's state: 64-bit FNV-1a of
// the record's bytes as its Sync writes them, so that two runs of one seed
// can be compared.
#pragma once

#include <cstdint>

#include "kivlib/platform/recordstream.h"

constexpr uint64_t kRecordHashStart = 1469598103934665603ull;

// Folds one more value (a byte, or a whole game's hash) into the hash.
inline uint64_t RecordHashMix(uint64_t hash, uint64_t value) { return (hash ^ value) * 1099511628211ull; }

// The record is copied, as Sync is not const.
template <class Record>
uint64_t RecordHash(Record copy) {
  RecordStream out;
  copy.Sync(out);
  uint64_t hash = kRecordHashStart;
  for (unsigned char c : out.Bytes()) hash = RecordHashMix(hash, c);
  return hash;
}
