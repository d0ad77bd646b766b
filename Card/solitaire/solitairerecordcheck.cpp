// Solitaire's record check of the game table (Card/cardgamelist.h): the
// bytes as the solitaire record readers take them: Klondike's and, for every
// game of Klondike's family, every open game, every removal game, every step
// game, every grid game and every arcade game whose record has the size of
// the bytes, that game's, and Euchre solitaire's. The two-deck games are fed
// too. A record a reader accepts must pass the check again once written
// back, and write back the same; where a game's record has one size, those
// bytes are as many as the input's.
#include <cstddef>
#include <cstdint>

#include "Card/solitaire/solarcaderecord.h"
#include "Card/solitaire/soleuchrerecord.h"
#include "Card/solitaire/solfamilyrecord.h"
#include "Card/solitaire/solgridrecord.h"
#include "Card/solitaire/solopenrecord.h"
#include "Card/solitaire/solrecord.h"
#include "Card/solitaire/solremovalrecord.h"
#include "Card/solitaire/solsteprecord.h"
#include "Card/solitaire/soltwodeckrecord.h"
#include "kivlib/platform/recordcheck.h"
#include "kivlib/platform/recordstream.h"

namespace {

template <class Record, class Read>
bool Check(const Record& blank, const uint8_t* data, size_t size, bool oneSize, Read read) {
  Record record = blank;
  if (!read(data, size, record)) return true;
  RecordStream out;
  record.Sync(out);
  if (oneSize && out.Bytes().size() != size) return false;
  Record again = blank;
  return WritesBackAsRead(record, again, read);
}

}  // namespace

bool solitaireRecordCheck(const uint8_t* data, size_t size) {
  bool sound = true;
  sound &= Check(sol::KlondikeRecord(), data, size, false,
                 [](const uint8_t* d, size_t n, sol::KlondikeRecord& r) { return sol::ReadKlondikeRecord(d, n, r); });
  for (int id : {6, 8, 11, 27, 31, 32, 34})
    if (static_cast<size_t>(sol::FamilyRecordSize(id)) == size)
      sound &= Check(
          sol::SolFamilyRecord(id), data, size, false,
          [id](const uint8_t* d, size_t n, sol::SolFamilyRecord& r) { return sol::ReadFamilyRecord(id, d, n, r); });
  for (int id : {1, 3, 12, 15, 16, 17, 22, 24, 28, 29})
    if (const sol::OpenRecordLayout* layout = sol::FindOpenRecordLayout(id);
        layout && layout->size == static_cast<int>(size))
      sound &= Check(
          sol::OpenGameRecord(id), data, size, true,
          [id](const uint8_t* d, size_t n, sol::OpenGameRecord& r) { return sol::ReadOpenGameRecord(id, d, n, r); });
  for (int id : {2, 19, 23, 26, 33})
    if (const sol::RemovalRecordLayout* layout = sol::FindRemovalRecordLayout(id);
        layout && layout->size == static_cast<int>(size))
      sound &= Check(sol::RemovalRecord(id), data, size, true, [id](const uint8_t* d, size_t n, sol::RemovalRecord& r) {
        return sol::ReadRemovalRecord(id, d, n, r);
      });
  for (int id : {0, 4, 7, 9, 13, 18, 20})
    if (const sol::StepRecordLayout* layout = sol::FindStepRecordLayout(id);
        layout && layout->size == static_cast<int>(size))
      sound &= Check(
          sol::StepGameRecord(id), data, size, true,
          [id](const uint8_t* d, size_t n, sol::StepGameRecord& r) { return sol::ReadStepGameRecord(id, d, n, r); });
  for (int id : {5, 10, 25, 30})
    if (const sol::GridRecordLayout* layout = sol::FindGridRecordLayout(id);
        layout && layout->size == static_cast<int>(size))
      sound &= Check(sol::GridRecord(id), data, size, true,
                     [id](const uint8_t* d, size_t n, sol::GridRecord& r) { return sol::ReadGridRecord(id, d, n, r); });
  sound &= Check(sol::EuchreSolRecord(), data, size, true,
                 [](const uint8_t* d, size_t n, sol::EuchreSolRecord& r) { return sol::ReadEuchreSolRecord(d, n, r); });
  for (int id : {35, 36, 37, 38, 39, 40, 41, 42, 43, 44})
    if (sol::TwoDeckRecordSize(id) == static_cast<int>(size))
      sound &= Check(sol::TwoDeckRecord(id), data, size, true, [id](const uint8_t* d, size_t n, sol::TwoDeckRecord& r) {
        return sol::ReadTwoDeckRecord(id, d, n, r);
      });
  for (int id : {45, 46, 47, 48, 49})
    if (const sol::ArcadeRecordLayout* layout = sol::FindArcadeRecordLayout(id);
        layout && layout->size == static_cast<int>(size))
      sound &= Check(sol::ArcadeRecord(id), data, size, true, [id](const uint8_t* d, size_t n, sol::ArcadeRecord& r) {
        return sol::ReadArcadeRecord(id, d, n, r);
      });
  return sound;
}
