// The record fuzzing's view of the game table (Card/cardgamelist.h): every
// game's saved-state check, <family>RecordCheck, picked by the input's first
// byte (the game's number); the rest of the input is the saved state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Card/cardgames.h"

struct GameRecordReader {
  int number;
  bool (*check)(const uint8_t* data, size_t size);
};

// A table line's reader, added to the std::vector<GameRecordReader> `readers`.
#define PELLOR_GAME_RECORD_ADD(family, number, simGames, simSeconds) readers.push_back({number, family##RecordCheck});

// The readers of every game of the table.
inline std::vector<GameRecordReader> TableGameRecordReaders() {
  std::vector<GameRecordReader> readers;
#define PELLOR_CARD_GAME PELLOR_GAME_RECORD_ADD
#include "Card/cardgamelist.h"
#undef PELLOR_CARD_GAME
  return readers;
}

// False when the game the first byte names finds a fault in what its reader
// accepted; an input naming no game is no fault.
inline bool CheckGameRecord(const std::vector<GameRecordReader>& readers, const uint8_t* data, size_t size) {
  if (size == 0) return true;
  for (const GameRecordReader& reader : readers)
    if (reader.number == data[0]) return reader.check(data + 1, size - 1);
  return true;
}
