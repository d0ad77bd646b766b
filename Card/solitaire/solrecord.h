// The common part that closes every solitaire's saved-game record, and the
// checks every record shares. A game's own record (Card/solitaire/
// solgamerecord.h) is read and written by its one Sync function; a record
// read from a file is checked before anything of it is used.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class RecordStream;

namespace sol {

constexpr int SOL_SNAPSHOT_CARDS = 104;
// A card slot of a pile that holds no card.
constexpr uint8_t SOL_NO_CARD = 0xFF;

// The common part: the deck's cards as they lie, the same-deal order, the
// counters of the game. 1364 bytes.
struct SolSnapshot {
  static constexpr int SIZE = 1364;
  std::array<uint8_t, SOL_SNAPSHOT_CARDS> codes{};      // packed rank and suit per deck index
  std::array<uint8_t, SOL_SNAPSHOT_CARDS> dealCodes{};  // the same-deal copy
  std::array<uint8_t, SOL_SNAPSHOT_CARDS> shown{};
  std::array<uint8_t, SOL_SNAPSHOT_CARDS> faceUp{};
  std::array<int32_t, SOL_SNAPSHOT_CARDS> x{};
  std::array<int32_t, SOL_SNAPSHOT_CARDS> y{};
  std::array<uint8_t, SOL_SNAPSHOT_CARDS> inPlay{};
  uint8_t undoUnavailable = 0;
  // Kept as 16 bits: the low byte where the score always stood, the high
  // byte in the byte after the undo flag, so scores above 127 come back.
  int16_t score = 0;
  int8_t deckTop = -1;
  int8_t stockCount = 0;
  uint8_t winRecorded = 0;
  uint8_t lossRecorded = 0;
  uint8_t undoUsed = 0;
  int32_t elapsed = 0;

  void Sync(RecordStream& stream);
};

// Why the common part is refused; "" when it is sound. The packed codes
// must be exactly the variant's deck (and so the same-deal copy), and the
// counters in range.
std::string CheckSolSnapshot(int gameId, const SolSnapshot& snapshot, int maxStock);

// Whether a pile or card position lies on the table (well within any
// table's reach).
bool SolOnTable(int32_t value);
// Marks a pile's cards (deck indices bottom first, SOL_NO_CARD for an empty
// place) as used; "" when each is a new card of the deck, no card follows
// an empty place and the pile holds at most `limit`.
std::string TakeSolPile(std::span<const uint8_t> places, size_t limit, int deckSize, std::vector<bool>& used);
// The size of the variant's record; 0 for a variant without one.
int SolRecordSize(int gameId);
// Whether the bytes are a sound record of the variant.
bool IsSoundSolRecord(int gameId, const uint8_t* data, size_t size);

}  // namespace sol
