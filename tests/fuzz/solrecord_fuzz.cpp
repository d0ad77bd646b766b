// Feeds arbitrary bytes to the solitaire record readers: Klondike's and,
// for every game of Klondike's family, every open game and every step game
// whose record has the size of the bytes, that game's.
// A record a reader accepts must pass the check again once written back,
// and write back the same.
#include <cstdint>
#include <cstdlib>

#include "Card/solitaire/solfamilyrecord.h"
#include "Card/solitaire/solopenrecord.h"
#include "Card/solitaire/solrecord.h"
#include "Card/solitaire/solsteprecord.h"
#include "kivlib/platform/recordstream.h"

namespace {

void CheckKlondike(const uint8_t* data, size_t size) {
  sol::KlondikeRecord record;
  if (!sol::ReadKlondikeRecord(data, size, record)) return;
  RecordStream out;
  record.Sync(out);
  sol::KlondikeRecord again;
  const std::string& bytes = out.Bytes();
  if (!sol::ReadKlondikeRecord(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), again)) std::abort();
  RecordStream second;
  again.Sync(second);
  if (second.Bytes() != bytes) std::abort();
}

void CheckFamilyRecords(const uint8_t* data, size_t size) {
  for (int id : {6, 8, 11, 27, 31, 32, 34}) {
    if (static_cast<size_t>(sol::FamilyRecordSize(id)) != size) continue;
    sol::SolFamilyRecord record(id);
    if (!sol::ReadFamilyRecord(id, data, size, record)) continue;
    RecordStream out;
    record.Sync(out);
    const std::string& bytes = out.Bytes();
    sol::SolFamilyRecord again(id);
    if (!sol::ReadFamilyRecord(id, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), again)) std::abort();
    RecordStream second;
    again.Sync(second);
    if (second.Bytes() != bytes) std::abort();
  }
}

void CheckOpenGame(int id, const uint8_t* data, size_t size) {
  sol::OpenGameRecord record(id);
  if (!sol::ReadOpenGameRecord(id, data, size, record)) return;
  RecordStream out;
  record.Sync(out);
  const std::string& bytes = out.Bytes();
  if (bytes.size() != size) std::abort();
  sol::OpenGameRecord again(id);
  if (!sol::ReadOpenGameRecord(id, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), again)) std::abort();
  RecordStream second;
  again.Sync(second);
  if (second.Bytes() != bytes) std::abort();
}

void CheckStepGame(int id, const uint8_t* data, size_t size) {
  sol::StepGameRecord record(id);
  if (!sol::ReadStepGameRecord(id, data, size, record)) return;
  RecordStream out;
  record.Sync(out);
  const std::string& bytes = out.Bytes();
  if (bytes.size() != size) std::abort();
  sol::StepGameRecord again(id);
  if (!sol::ReadStepGameRecord(id, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), again)) std::abort();
  RecordStream second;
  again.Sync(second);
  if (second.Bytes() != bytes) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckKlondike(data, size);
  CheckFamilyRecords(data, size);
  for (int id : {1, 3, 12, 15, 16, 17, 22, 24, 28, 29})
    if (const sol::OpenRecordLayout* layout = sol::FindOpenRecordLayout(id); layout && layout->size == static_cast<int>(size))
      CheckOpenGame(id, data, size);
  for (int id : {0, 4, 7, 9, 13, 18, 20})
    if (const sol::StepRecordLayout* layout = sol::FindStepRecordLayout(id); layout && layout->size == static_cast<int>(size))
      CheckStepGame(id, data, size);
  return 0;
}
