// The saved-game records of the removal games (Pyramid, Nestor, Triplets,
// Baroness, Gaps): each pile's cards bottom first in a fixed number of
// places, the piles' next-card positions, a game's counters (Pyramid's card
// links, Baroness's draws to come, Gaps' redeals) and the common part. One
// table per game drives one Sync function and one check.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Card/solitaire/solrecord.h"

class RecordStream;

namespace sol {

// One piece of a record, in record order.
struct RemovalRecordItem {
  enum Kind { PILES, SKIP, POSITIONS, LINKS, DRAWS_LEFT, REDEALS } kind;
  int first = 0;   // PILES: the first pile; SKIP: the bytes left unused
  int count = 0;   // PILES: how many piles
  int slots = 0;   // PILES: how many places of each
  int offset = 0;  // PILES: the first place written here
};

struct RemovalRecordLayout {
  int gameId;
  int size;
  std::vector<int> slots;  // the places of each pile, in pile order
  std::vector<RemovalRecordItem> items;
};

// The layout of the game's record; null for a game that is not a removal
// game.
const RemovalRecordLayout* FindRemovalRecordLayout(int gameId);

struct RemovalRecord {
  static constexpr int LINK_KINDS = 4;  // two coverers, two dealt coverers
  static constexpr int LINK_CARDS = 52;

  explicit RemovalRecord(int gameId);

  int gameId;
  // Per pile index: its places (deck indices, SOL_NO_CARD when empty).
  std::vector<std::vector<uint8_t>> cards;
  std::vector<int32_t> nextX;
  std::vector<int32_t> nextY;
  // links[52 j + i]: link j of deck card i, SOL_NO_CARD for none.
  std::array<uint8_t, LINK_KINDS * LINK_CARDS> links{};
  int32_t drawsLeft = 0;
  int8_t redeals = 0;
  SolSnapshot common;

  void Sync(RecordStream& stream);
};

// Why the record is refused; "" when it is sound.
std::string CheckRemovalRecord(const RemovalRecord& record);
// Reads the game's record from exactly its size and checks it.
bool ReadRemovalRecord(int gameId, const uint8_t* data, size_t size, RemovalRecord& out, std::string* why = nullptr);

}  // namespace sol
