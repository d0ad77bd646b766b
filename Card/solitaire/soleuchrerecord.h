// The saved-game record of Euchre solitaire: the up card, North's first
// card, the player's five cards and the card on the trick spot (deck
// indices, 0xFF for none), the eight piles' next-card positions, the hand's
// trump, tricks and stakes, the match points, then the common part. Read and
// written by one Sync; a record read from a file is checked before use.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Card/solitaire/solrecord.h"

class RecordStream;

namespace sol {

struct EuchreSolRecord {
  static constexpr int SIZE = 1448;
  static constexpr int GAME_ID = 14;
  static constexpr int PILES = 8;
  static constexpr int HAND_PILES = 5;
  // The most cards the stock holds, and the most points either side can
  // reach (9, then a hand of 4).
  static constexpr int MAX_STOCK = 18;
  static constexpr int MAX_POINTS = 13;

  uint8_t upCard = SOL_NO_CARD;
  uint8_t northCard = SOL_NO_CARD;
  std::array<uint8_t, HAND_PILES> hand{};
  uint8_t trickCard = SOL_NO_CARD;
  std::array<int32_t, PILES> nextX{};
  std::array<int32_t, PILES> nextY{};
  int16_t trumpSuit = -1;
  int16_t tricksWon = 0;
  int16_t yourPoints = 0;
  int16_t northPoints = 0;
  uint8_t playerLeads = 0;
  uint8_t doubleStakes = 0;
  SolSnapshot common;

  EuchreSolRecord();
  void Sync(RecordStream& stream);
};

// Why the record is refused; "" when it is sound. A saved hand always has
// its trump named.
std::string CheckEuchreSolRecord(const EuchreSolRecord& record);
// Reads exactly SIZE bytes and checks them.
bool ReadEuchreSolRecord(const uint8_t* data, size_t size, EuchreSolRecord& out, std::string* why = nullptr);

}  // namespace sol
