// The saved-game records of the arcade games (Three Towers, Best 21, Fast
// 21, Pick 2, Sum 11): the card links of the layouts, the piles' cards in
// fixed places and their next-card positions, the round's clock, round,
// total and the game's own counters, then the common part. One table per
// game drives one Sync function and one check.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Card/solitaire/solrecord.h"

class RecordStream;

namespace sol {

struct ArcadeRecordItem {
  enum Kind {
    PILES,          // first pile, count, places each
    SKIP,           // bytes left unused (first)
    LINKS,          // 4 x 52 card links
    POSITIONS,      // next-card x of every pile, then y
    SECONDS,
    LEVEL,
    TOTAL,
    BUST,
    STOCK_DRAWS,
    PAIRS,
    RUNS,
    ELEVENS,
    ROWS,           // six int32
    CHAINS,         // 26 int32
    TIMER_STARTED,  // one byte
    TWENTY_ONES,    // low byte
    FIVE_CARDS,     // low byte
  } kind;
  int first = 0;
  int count = 0;
  int slots = 0;
};

struct ArcadeRecordLayout {
  int gameId;
  int size;
  std::vector<int> slots;  // places of each pile, in pile order
  std::vector<ArcadeRecordItem> items;
};

// Null for a game that is not an arcade game.
const ArcadeRecordLayout* FindArcadeRecordLayout(int gameId);

struct ArcadeRecord {
  static constexpr int LINK_KINDS = 4;
  static constexpr int LINK_CARDS = 52;
  static constexpr int CHAINS = 26;
  static constexpr int ROWS = 6;

  explicit ArcadeRecord(int gameId);

  int gameId;
  std::vector<std::vector<uint8_t>> cards;
  std::vector<int32_t> nextX;
  std::vector<int32_t> nextY;
  std::array<uint8_t, LINK_KINDS * LINK_CARDS> links{};
  int32_t secondsLeft = 0;
  int32_t level = 1;
  int32_t total = 0;
  int32_t bustCount = 0;
  int32_t stockDraws = 0;
  int32_t pairs = 0;
  int32_t runs = 0;
  int32_t elevens = 0;
  std::array<int32_t, ROWS> rows{};
  std::array<int32_t, CHAINS> chains{};
  uint8_t timerStarted = 0;
  uint8_t twentyOnes = 0;
  uint8_t fiveCards = 0;
  SolSnapshot common;

  void Sync(RecordStream& stream);
};

// Why the record is refused; "" when it is sound.
std::string CheckArcadeRecord(const ArcadeRecord& record);
// Reads the game's record from exactly its size and checks it.
bool ReadArcadeRecord(int gameId, const uint8_t* data, size_t size, ArcadeRecord& out, std::string* why = nullptr);

}  // namespace sol
