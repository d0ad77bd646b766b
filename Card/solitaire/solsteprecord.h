// The saved-game records of the single-foundation and step games (Aces Up,
// Betsy Ross, Calculation, Clock, Eliminator, Four Seasons, Golf): every
// stored pile's cards bottom first in a fixed number of places (deck
// indices, 0xFF for none), the piles' next-card positions, a counter or two,
// then the common part. One table per game names the pieces in record order;
// one Sync reads and writes them all and one check refuses a damaged record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Card/solitaire/solrecord.h"

class RecordStream;

namespace sol {

// One piece of a record, in record order.
struct StepRecordItem {
  enum Kind { PILES, SKIP, POSITIONS, REDEALS, BASE_RANK } kind;
  int first = 0;  // PILES: the first pile; SKIP: the bytes left unused; POSITIONS: the slots
  int count = 0;  // PILES: how many piles
  int slots = 0;  // PILES: the places of each
};

struct StepRecordLayout {
  int gameId;
  int size;
  int piles;     // the game's piles
  int maxStock;  // the most cards its stock holds
  std::vector<StepRecordItem> items;
  // The cards that lie in play outside every pile: the fixed cards of the
  // table (packed codes), and in Clock the cards matched away (one a point).
  std::vector<uint8_t> fixedCodes;
  bool scoreLeavesTable = false;
};

// The layout of the game's record; null for a game outside the family.
const StepRecordLayout* FindStepRecordLayout(int gameId);

struct StepGameRecord {
  explicit StepGameRecord(int gameId);

  int gameId;
  // Per pile index: its stored places (empty for a pile not stored).
  std::vector<std::vector<uint8_t>> cards;
  std::vector<int32_t> nextX;
  std::vector<int32_t> nextY;
  int8_t redeals = 0;
  int8_t baseRank = 0;
  SolSnapshot common;

  void Sync(RecordStream& stream);
};

// Why the record is refused; "" when it is sound.
std::string CheckStepGameRecord(const StepGameRecord& record);
// Reads exactly the game's record size and checks it.
bool ReadStepGameRecord(int gameId, const uint8_t* data, size_t size, StepGameRecord& out, std::string* why = nullptr);

}  // namespace sol
