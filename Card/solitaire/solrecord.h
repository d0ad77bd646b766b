// The saved-game records of the solitaire table: the common part that
// closes every variant's record, and Klondike's record around it. Each is
// read and written by its one Sync function; a record read from a file is
// checked before anything of it is used.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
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

// Klondike's record: its piles' cards bottom first (deck indices), the
// piles' next-card positions, the redeal count, then the common part.
// 1688 bytes.
struct KlondikeRecord {
  static constexpr int SIZE = 1688;
  static constexpr int FOUNDATION_SLOTS = 13;
  static constexpr int COLUMN_SLOTS = 20;
  static constexpr int WASTE_SLOTS = 30;
  static constexpr int PILES = 12;
  std::array<std::array<uint8_t, FOUNDATION_SLOTS>, 4> foundations{};
  std::array<std::array<uint8_t, COLUMN_SLOTS>, 7> columns{};
  std::array<uint8_t, WASTE_SLOTS> waste{};
  std::array<int32_t, PILES> nextX{};
  std::array<int32_t, PILES> nextY{};
  uint8_t redeals = 0;
  SolSnapshot common;

  KlondikeRecord();
  void Sync(RecordStream& stream);
};

// Why a record is refused; "" when it is sound. The packed codes must be
// exactly the variant's deck (and so the same-deal copy), every card slot
// empty or a deck index used once with no card after an empty slot, the
// cards in piles exactly the cards marked in play, and the counters in
// range.
std::string CheckSolSnapshot(int gameId, const SolSnapshot& snapshot, int maxStock);
std::string CheckKlondikeRecord(const KlondikeRecord& record);

// Whether a pile or card position lies on the table (well within any
// table's reach).
bool SolOnTable(int32_t value);
// Marks a pile's cards (deck indices bottom first, SOL_NO_CARD for an empty
// place) as used; "" when each is a new card of the deck, no card follows
// an empty place and the pile holds at most `limit`.
std::string TakeSolPile(std::span<const uint8_t> places, size_t limit, int deckSize, std::vector<bool>& used);
// Reads a record of exactly `expected` bytes through its Sync and checks
// it; false (with the reason) on any fault.
bool ReadSolRecord(const uint8_t* data, size_t size, size_t expected, const std::function<void(RecordStream&)>& sync,
                   const std::function<std::string()>& check, std::string* why);

// Reads a Klondike record from exactly SIZE bytes and checks it; false
// (with the reason) on any fault.
bool ReadKlondikeRecord(const uint8_t* data, size_t size, KlondikeRecord& out, std::string* why = nullptr);

// The size of the variant's record; 0 for a variant without one yet.
int SolRecordSize(int gameId);
// Whether the bytes are a sound record of the variant.
bool IsSoundSolRecord(int gameId, const uint8_t* data, size_t size);

}  // namespace sol
