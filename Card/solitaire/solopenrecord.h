// The saved-game record of the open games (FreeCell, Sea Haven Towers,
// Eight Off, Penguin, Baker's Dozen, Beleaguered Castle, Fortress, Flower
// Garden, La Belle Lucie, Shamrocks): every pile's cards bottom first in a
// fixed number of places, the piles' next-card positions, a game's few
// counters and the common part. The games differ only in the order of their
// pile groups and where the counters lie, so one table per game drives one
// Sync function and one check.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Card/solitaire/solrecord.h"

class RecordStream;

namespace sol {

// One piece of a record, in record order.
struct OpenRecordItem {
  enum Kind { PILES, SKIP, POSITIONS, EMPTY_RANK, BEAK_RANK, REDEALS } kind;
  int first = 0;  // PILES: the first pile; SKIP: the bytes left unused
  int count = 0;  // PILES: how many piles
  int slots = 0;  // PILES: the places of each
};

struct OpenRecordLayout {
  int gameId;
  int size;
  int piles;
  std::vector<OpenRecordItem> items;
};

// The layout of the game's record; null for a game that is not an open game.
const OpenRecordLayout* FindOpenRecordLayout(int gameId);

struct OpenGameRecord {
  explicit OpenGameRecord(int gameId);

  int gameId;
  // Per pile index: its places (deck indices, SOL_NO_CARD when empty).
  std::vector<std::vector<uint8_t>> cards;
  std::vector<int32_t> nextX;
  std::vector<int32_t> nextY;
  int8_t emptyRank = 0;
  int8_t beakRank = -1;
  uint8_t redeals = 0;
  SolSnapshot common;

  void Sync(RecordStream& stream);
};

// Why the record is refused; "" when it is sound.
std::string CheckOpenGameRecord(const OpenGameRecord& record);
// Reads the game's record from exactly its size and checks it.
bool ReadOpenGameRecord(int gameId, const uint8_t* data, size_t size, OpenGameRecord& out, std::string* why = nullptr);

}  // namespace sol
