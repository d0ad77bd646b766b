/*
 * Moves the common part through a stream in a fixed byte order and tests it against the game's
 * deck. CheckSolSnapshot gets the deck from ExpectedCodes, compares both card lists with it and
 * then tests counters and positions. TakeSolPile keeps its state in the caller's `used` flags, so
 * the piles of one record must share one vector.
 */
#include "Card/solitaire/solrecord.h"

#include <algorithm>
#include <vector>

#include "Card/oldcardcode.h"
#include "Card/solitaire/solgamerecord.h"
#include "Card/solitaire/solrules.h"
#include "kivlib/platform/recordstream.h"

namespace sol {

namespace {

// Further than any pile or card of the 800 x 600 table ever lies.
constexpr int32_t kFarthest = 4000;

// An ace gets rank 14 if its face already says so or if the game ranks aces high, so both forms
// pack to the same code.
std::vector<uint8_t> ExpectedCodes(int gameId) {
  const bool acesHigh = AcesHigh(gameId);
  std::vector<uint8_t> codes;
  for (const SolCardFace& face : DeckComposition(gameId)) {
    const int rank = face.rank == 14 || (acesHigh && face.rank == 1) ? 14 : face.rank;
    codes.push_back(PackCard(rank, face.oldSuit));
  }
  std::sort(codes.begin(), codes.end());
  return codes;
}

// Sorting makes the order irrelevant but still counts duplicates. Only the first expected.size()
// entries are compared, so a 52-card deck leaves the other 52 unread.
bool SameCards(const std::array<uint8_t, SOL_SNAPSHOT_CARDS>& codes, const std::vector<uint8_t>& expected) {
  if (expected.size() > codes.size()) return false;
  std::vector<uint8_t> have(codes.begin(), codes.begin() + static_cast<std::ptrdiff_t>(expected.size()));
  std::sort(have.begin(), have.end());
  return have == expected;
}

}  // namespace

bool SolOnTable(int32_t value) { return value > -kFarthest && value < kFarthest; }

// `used` needs at least deckSize entries, and marks made before a refusal stay set.
std::string TakeSolPile(std::span<const uint8_t> places, size_t limit, int deckSize, std::vector<bool>& used) {
  bool ended = false;
  size_t cards = 0;
  for (uint8_t place : places) {
    if (place == SOL_NO_CARD) {
      ended = true;
      continue;
    }
    if (ended) return "a card after an empty place";
    if (place >= deckSize) return "a card that is not in the deck";
    if (used[place]) return "a card in two places";
    used[place] = true;
    ++cards;
  }
  if (cards > limit) return "a pile holds more cards than it can";
  return "";
}

void SolSnapshot::Sync(RecordStream& s) {
  s.SyncBytes(codes.data(), codes.size());
  s.SyncBytes(dealCodes.data(), dealCodes.size());
  s.SyncBytes(shown.data(), shown.size());
  s.SyncBytes(faceUp.data(), faceUp.size());
  // Each card's x and y lie side by side.
  for (int i = 0; i < SOL_SNAPSHOT_CARDS; ++i) {
    s.Sync(x[static_cast<size_t>(i)]);
    s.Sync(y[static_cast<size_t>(i)]);
  }
  s.SyncBytes(inPlay.data(), inPlay.size());
  s.Sync(undoUnavailable);
  // The unsigned cast lets a negative score split cleanly. A score of 300 gives low 44 and high 1,
  // and 44 | 1 << 8 is 300 again. When reading, both bytes are replaced by the stream's before the
  // score is rebuilt.
  uint8_t low = static_cast<uint8_t>(static_cast<uint16_t>(score) & 0xFF);
  uint8_t high = static_cast<uint8_t>(static_cast<uint16_t>(score) >> 8);
  s.Sync(low);
  s.Sync(deckTop);
  s.Sync(stockCount);
  s.Sync(winRecorded);
  s.Sync(lossRecorded);
  s.Sync(undoUsed);
  s.Sync(high);
  s.Sync(elapsed);
  if (s.IsReading()) score = static_cast<int16_t>(static_cast<uint16_t>(low | high << 8));
}

std::string CheckSolSnapshot(int gameId, const SolSnapshot& snapshot, int maxStock) {
  const std::vector<uint8_t> expected = ExpectedCodes(gameId);
  if (!SameCards(snapshot.codes, expected)) return "the cards are not the game's deck";
  if (!SameCards(snapshot.dealCodes, expected)) return "the dealt order is not the game's deck";
  const int deckSize = static_cast<int>(expected.size());
  // -1, the default, is allowed as well as each deck index.
  if (snapshot.deckTop < -1 || snapshot.deckTop >= deckSize) return "the deck top is out of range";
  if (snapshot.stockCount < 0 || snapshot.stockCount > maxStock) return "the stock count is out of range";
  if (snapshot.elapsed < 0) return "the playing time is negative";
  for (int i = 0; i < deckSize; ++i)
    if (!SolOnTable(snapshot.x[static_cast<size_t>(i)]) || !SolOnTable(snapshot.y[static_cast<size_t>(i)]))
      return "a card lies off the table";
  return "";
}

int SolRecordSize(int gameId) { return SolGameRecordSize(gameId); }

bool IsSoundSolRecord(int gameId, const uint8_t* data, size_t size) {
  // A scratch record: only the verdict is kept.
  SolGameRecord record(gameId);
  return ReadSolGameRecord(gameId, data, size, record);
}

}  // namespace sol
