// The saved-game records of the Klondike family (Yukon, Canfield, Eagle
// Wing, Scorpion, Spiderette, Bristol, Strategy). They share one shape: the
// card places of the piles in a stored order (deck indices, bottom first,
// 0xFF for none), padding to four bytes, the next-card x and y of every
// pile, a few counter bytes, then the common part. One layout table per
// game says which piles, how many places each and which counters; one Sync
// reads and writes them all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Card/solitaire/solrecord.h"

class RecordStream;

namespace sol {

// One pile's places in the record.
struct SolRecordPile {
  int pile;   // the pile's index in the game
  int slots;  // places stored
  int limit;  // the most cards the pile can hold
};

// A counter byte after the positions and the values it may take.
struct SolRecordCounter {
  int low;
  int high;
};

struct SolFamilyLayout {
  int gameId;
  std::vector<SolRecordPile> piles;  // in stored order
  int pileCount;                     // piles whose next-card places are stored
  std::vector<SolRecordCounter> counters;
  int maxStock;
  // Whole runs may leave the table (Spiderette): in-play cards in no pile
  // must then number the score.
  bool runsLeaveTable;
};

// The layout of the game; null for a game outside the family.
const SolFamilyLayout* FamilyLayout(int gameId);

struct SolFamilyRecord {
  explicit SolFamilyRecord(int gameId);

  int gameId;
  const SolFamilyLayout* layout;
  std::vector<std::vector<uint8_t>> cards;  // one per stored pile, in layout order
  std::vector<int32_t> nextX;
  std::vector<int32_t> nextY;
  std::vector<uint8_t> counters;
  SolSnapshot common;

  void Sync(RecordStream& stream);
  // The stored places of the pile; null when the pile is not stored.
  std::vector<uint8_t>* Slots(int pile);
  const std::vector<uint8_t>* Slots(int pile) const;
};

// The record's size; 0 for a game outside the family.
int FamilyRecordSize(int gameId);
// Why the record is refused; "" when it is sound.
std::string CheckFamilyRecord(const SolFamilyRecord& record);
// Reads exactly the game's record size and checks it.
bool ReadFamilyRecord(int gameId, const uint8_t* data, size_t size, SolFamilyRecord& out, std::string* why = nullptr);

}  // namespace sol
