// The saved-game record of every solitaire: Klondike and its family
// (Yukon, Canfield, Eagle Wing, Scorpion, Spiderette, Bristol, Strategy),
// the open, removal, step, grid, two-deck and arcade games and Euchre
// solitaire. A record is a list of pieces in record order (the
// piles' card places, deck indices bottom first with 0xFF for none, unused
// bytes, the piles' next-card positions, card links, counters) closed by the
// common part. Each game has one layout that names its pieces; one Sync
// reads and writes every game's record and one check refuses a damaged one.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Card/solitaire/solrecord.h"

class RecordStream;

namespace sol {

struct SolGameRecord;

// One piece of a record, in record order.
struct SolRecordItem {
  enum Kind {
    PILES,      // piles first.. first+count-1: `slots` places each, from place `offset`
    STREAM,     // piles 0..count-1 as one stream of `slots` bytes, each pile closed by 0xFF
    SKIP,       // `count` bytes left unused
    ALIGN,      // unused bytes up to the next multiple of four
    POSITIONS,  // the next-card x of `count` piles, then their y (int32 each)
    LINKS,      // four card links of each of 52 cards
    VALUE,      // `count` counters of the record (a row when more than one), `width` bytes each
    COUNTER,    // counter byte `first` of the record's counter bytes
  } kind;
  int first = 0;
  int count = 0;
  int slots = 0;
  int offset = 0;
  int limit = 0;  // PILES, STREAM: the most cards one pile holds
  // VALUE: where the counter lies in the record, its width and whether it
  // is signed. VALUE and COUNTER: the values it may take.
  std::span<int32_t> (*field)(SolGameRecord&) = nullptr;
  int width = 0;
  bool isSigned = false;
  int32_t low = 0;
  int32_t high = 0;
  // VALUE: why a value out of range is refused; null: "a counter is out of
  // range".
  const char* refusal = nullptr;
};

// One stored pile, in the order the record first names it.
struct SolRecordPile {
  int pile;   // the pile's index in the game
  int slots;  // places stored
  int limit;  // the most cards the pile can hold
};

// The cards in play that lie in no pile.
enum class SolLooseCards {
  NONE,   // none, but for the layout's fixed cards
  SCORE,  // one a point of the score (Clock's matched cards)
  RUNS,   // one a point, whole runs of thirteen (the spiders' cleared runs)
  ANY,    // any number (the arcade games' cleared cards)
  // Not compared with the piles: Euchre solitaire's eight one-card piles
  // hold only some of the cards it has in play.
  UNCHECKED,
};

struct SolRecordLayout {
  int gameId = -1;
  std::vector<SolRecordItem> items;  // in record order, before the common part
  int maxStock = 0;                  // the most cards the stock holds
  SolLooseCards loose = SolLooseCards::NONE;
  // Cards of the table that lie in play outside every pile (packed codes).
  std::vector<uint8_t> fixedCodes;
  // A game's own soundness rule beyond its pieces' ranges; "" when sound.
  std::string (*extraCheck)(const SolGameRecord&) = nullptr;

  // Worked out from the items.
  int size = 0;
  int pileCount = 0;                // piles 0..pileCount-1 of the record
  int streamPiles = 0;              // piles kept in the stream
  int streamLimit = 0;              // the most cards one streamed pile holds
  int counterCount = 0;             // counter bytes
  std::vector<SolRecordPile> piles;  // stored piles outside the stream, in record order
};

// The layout of the game's record; null for a game without one here.
const SolRecordLayout* FindSolRecordLayout(int gameId);

struct SolGameRecord {
  static constexpr int LINK_KINDS = 4;  // two coverers, two dealt coverers
  static constexpr int LINK_CARDS = 52;
  static constexpr int ROWS = 6;
  static constexpr int CHAINS = 26;

  explicit SolGameRecord(int gameId);

  int gameId;
  const SolRecordLayout* layout;
  // Per pile index: its places (empty for a pile the record does not keep).
  std::vector<std::vector<uint8_t>> cards;
  std::vector<uint8_t> stream;  // the streamed piles (Colorado)
  std::vector<int32_t> nextX;
  std::vector<int32_t> nextY;
  // links[52 j + i]: link j of deck card i, SOL_NO_CARD for none.
  std::array<uint8_t, LINK_KINDS * LINK_CARDS> links{};
  std::vector<uint8_t> counters;  // Klondike's, its family's and the two-deck games' counter bytes
  int32_t redeals = 0;
  int32_t emptyRank = 0;  // the foundations' first rank
  int32_t beakRank = -1;
  int32_t baseRank = 0;
  int32_t bowlers = 0;
  int32_t drawsLeft = 0;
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
  int32_t timerStarted = 0;
  int32_t twentyOnes = 0;
  int32_t fiveCards = 0;
  // Euchre solitaire's hand and match: the trump (-1 for none), the tricks
  // taken, each side's points, the player's lead and the double stakes.
  int32_t trumpSuit = -1;
  int32_t tricksWon = 0, yourPoints = 0, northPoints = 0;
  int32_t playerLeads = 0, doubleStakes = 0;
  SolSnapshot common;

  void Sync(RecordStream& stream);
  // The stored places of the pile; null when the record does not keep it
  // in places of its own.
  std::vector<uint8_t>* Slots(int pile);
  const std::vector<uint8_t>* Slots(int pile) const;
  // The streamed piles' cards, bottom first; false when the stream is not
  // closed pile by pile with nothing after the last.
  bool StreamPiles(std::vector<std::vector<uint8_t>>& out) const;
  // Writes the piles into the stream; false when they do not fit.
  bool SetStreamPiles(const std::vector<std::vector<uint8_t>>& piles);
};

// The game's record size; 0 for a game without one here.
int SolGameRecordSize(int gameId);
// Why the record is refused; "" when it is sound.
std::string CheckSolGameRecord(const SolGameRecord& record);
// Reads exactly the game's record size and checks it; false (with the
// reason) on any fault.
bool ReadSolGameRecord(int gameId, const uint8_t* data, size_t size, SolGameRecord& out, std::string* why = nullptr);

}  // namespace sol
