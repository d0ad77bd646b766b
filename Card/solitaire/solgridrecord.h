// The saved-game records of the grid games (Cribbage Square, Poker Square,
// Slide, Bowling): each stored pile's cards bottom first in a fixed number
// of places (deck indices, 0xFF for none), the piles' next-card positions,
// Bowling's count of bowlers, then the common part. One table per game
// names the pieces in record order; one Sync reads and writes them and one
// check refuses a damaged record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Card/solitaire/solrecord.h"

class RecordStream;

namespace sol {

struct GridRecordItem {
  enum Kind { PILES, SKIP, POSITIONS, BOWLERS } kind;
  int first = 0;  // PILES: the first pile; SKIP: the bytes left unused
  int count = 0;  // PILES: how many piles
  int slots = 0;  // PILES: the places of each
};

struct GridRecordLayout {
  int gameId;
  int size;
  int piles;
  std::vector<GridRecordItem> items;
};

// The layout of the game's record; null for a game outside the family.
const GridRecordLayout* FindGridRecordLayout(int gameId);

struct GridRecord {
  static constexpr int MOST_BOWLERS = 4;

  explicit GridRecord(int gameId);

  int gameId;
  // Per pile index: its stored places.
  std::vector<std::vector<uint8_t>> cards;
  std::vector<int32_t> nextX;
  std::vector<int32_t> nextY;
  int8_t bowlers = 0;
  SolSnapshot common;

  void Sync(RecordStream& stream);
};

// Why the record is refused; "" when it is sound.
std::string CheckGridRecord(const GridRecord& record);
// Reads exactly the game's record size and checks it.
bool ReadGridRecord(int gameId, const uint8_t* data, size_t size, GridRecord& out, std::string* why = nullptr);

}  // namespace sol
