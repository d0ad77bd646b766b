// The saved-game records of the two-deck games (Forty Thieves, Red and
// Black, Colorado, Two-pack Spider, Mount Olympus). They share the shape of
// the Klondike family's records: the card places of the piles in a stored
// order (deck indices 0-103, bottom first, 0xFF for none), padding to four
// bytes, the next-card x and y of every pile, a few counter bytes, then the
// common part. Colorado keeps its twenty tableau piles as one stream before
// the other piles: each pile's cards, then 0xFF to close it. The places of
// a pile are as many as the pile can ever hold, so a saved game keeps every
// card.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Card/solitaire/solfamilyrecord.h"
#include "Card/solitaire/solrecord.h"

class RecordStream;

namespace sol {

struct TwoDeckLayout {
  int gameId;
  int streamPiles;  // tableau piles 0..n-1 kept as one stream (Colorado)
  int streamBytes;
  int streamLimit;  // the most cards one streamed pile holds
  std::vector<SolRecordPile> piles;  // in stored order, after the stream
  int pileCount;                     // piles whose next-card places are stored
  std::vector<SolRecordCounter> counters;
  int maxStock;
  // Whole runs leave the table (Two-pack Spider): in-play cards in no pile
  // must then number the score, thirteen to a run.
  bool runsLeaveTable;
};

// The layout of the game; null for a game outside the two-deck games.
const TwoDeckLayout* FindTwoDeckLayout(int gameId);

struct TwoDeckRecord {
  explicit TwoDeckRecord(int gameId);

  int gameId;
  const TwoDeckLayout* layout;
  std::vector<uint8_t> stream;
  std::vector<std::vector<uint8_t>> cards;  // one per stored pile, in layout order
  std::vector<int32_t> nextX;
  std::vector<int32_t> nextY;
  std::vector<uint8_t> counters;
  SolSnapshot common;

  void Sync(RecordStream& stream);
  // The stored places of a pile outside the stream; null when not stored.
  std::vector<uint8_t>* Slots(int pile);
  // The streamed piles' cards, bottom first; false when the stream is not
  // closed pile by pile with nothing after the last.
  bool StreamPiles(std::vector<std::vector<uint8_t>>& out) const;
  // Writes the piles into the stream; false when they do not fit.
  bool SetStreamPiles(const std::vector<std::vector<uint8_t>>& piles);
};

int TwoDeckRecordSize(int gameId);
// Why the record is refused; "" when it is sound.
std::string CheckTwoDeckRecord(const TwoDeckRecord& record);
// Reads exactly the game's record size and checks it.
bool ReadTwoDeckRecord(int gameId, const uint8_t* data, size_t size, TwoDeckRecord& out, std::string* why = nullptr);

}  // namespace sol
