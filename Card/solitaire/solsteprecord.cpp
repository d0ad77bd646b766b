/*
 * Reads, writes and checks saved games by walking a table of record pieces, one row per game. The
 * record's constructor sizes the piles and positions from its row, Sync passes them through the
 * stream in the row's order with the common part last, and the check compares the result with the
 * deck and the row. Reading a record runs these steps in that order, so the pieces of a row must
 * add up to the size it states.
 */
#include "Card/solitaire/solsteprecord.h"

#include <algorithm>
#include <utility>

#include "Card/oldcardcode.h"
#include "Card/solitaire/solrules.h"
#include "kivlib/platform/recordstream.h"

namespace sol {

namespace {

using Item = StepRecordItem;

constexpr int32_t kFarthest = 4000;
constexpr int kMostRedeals = 2;

// Both ends are excluded: 3999 passes, 4000 and -4000 do not.
bool OnTable(int32_t value) { return value > -kFarthest && value < kFarthest; }

Item Piles(int first, int count, int slots) { return {Item::PILES, first, count, slots}; }
Item Skip(int bytes) { return {Item::SKIP, bytes, 0, 0}; }
Item Positions(int slots) { return {Item::POSITIONS, slots, 0, 0}; }
Item Counter(Item::Kind kind) { return {kind, 0, 0, 0}; }

// Spades 0, clubs 1, diamonds 2, hearts 3: the ace, two, three and four
// that mark the four step foundations.
const std::vector<uint8_t> kStepKeys = {PackCard(1, 0), PackCard(2, 1), PackCard(3, 2), PackCard(4, 3)};

// The pieces of every row leave the same 1364 bytes for the common part. In game 0 the piles take
// 52 + 5 + 52 bytes, the skip 3 and the six positions 48, which makes 160 of 1524. The skips ahead
// of the positions keep those 32-bit numbers at a multiple of four, here byte 112.
std::vector<StepRecordLayout> MakeLayouts() {
  std::vector<StepRecordLayout> layouts;
  auto add = [&layouts](int id, int size, int piles, int maxStock, std::vector<Item> items,
                        std::vector<uint8_t> fixed = {}, bool scoreLeavesTable = false) {
    layouts.push_back({id, size, piles, maxStock, std::move(items), std::move(fixed), scoreLeavesTable});
  };
  add(0, 1524, 6, 48, {Piles(0, 4, 13), Piles(4, 1, 5), Piles(5, 1, 52), Skip(3), Positions(6)});
  add(4, 1556, 5, 44, {Piles(1, 4, 13), Piles(0, 1, 52), Skip(4), Positions(10), Counter(Item::REDEALS), Skip(3)},
      kStepKeys);
  add(7, 1588, 10, 48, {Piles(6, 4, 13), Piles(0, 5, 18), Piles(5, 1, 1), Skip(1), Positions(10)}, kStepKeys);
  add(9, 1640, 14, 3, {Piles(0, 12, 13), Piles(12, 1, 4), Piles(13, 1, 1), Skip(3), Positions(14)}, {}, true);
  add(13, 1940, 13, 0, {Piles(0, 4, 13), Piles(4, 1, 1), Piles(5, 8, 52), Skip(3), Positions(13)});
  add(18, 1688, 10, 46,
      {Piles(6, 4, 13), Piles(0, 5, 15), Skip(52), Piles(5, 1, 52), Skip(1), Positions(11), Counter(Item::BASE_RANK),
       Skip(3)});
  // Golf keeps six places a column: the six-column deal lays six cards on
  // each, and a saved game must not lose the sixth.
  add(20, 1524, 8, 17, {Piles(0, 7, 6), Piles(7, 1, 52), Skip(2), Positions(8)});
  return layouts;
}

}  // namespace

const StepRecordLayout* FindStepRecordLayout(int gameId) {
  // Built on the first call and kept, so the pointers handed out stay valid.
  static const std::vector<StepRecordLayout> layouts = MakeLayouts();
  for (const StepRecordLayout& layout : layouts)
    if (layout.gameId == gameId) return &layout;
  return nullptr;
}

// An id without a layout leaves the vectors empty, and Sync then marks the stream as failed.
StepGameRecord::StepGameRecord(int id) : gameId(id) {
  const StepRecordLayout* layout = FindStepRecordLayout(id);
  if (!layout) return;
  cards.resize(static_cast<size_t>(layout->piles));
  for (const Item& item : layout->items) {
    if (item.kind == Item::PILES)
      for (int p = item.first; p < item.first + item.count; ++p)
        cards[static_cast<size_t>(p)].assign(static_cast<size_t>(item.slots), SOL_NO_CARD);
    if (item.kind == Item::POSITIONS) {
      nextX.assign(static_cast<size_t>(item.first), 0);
      nextY.assign(static_cast<size_t>(item.first), 0);
    }
  }
}

// The loops run over the vectors as the constructor sized them. Code that fills a record for
// writing must keep those sizes, because a pile cut to its real card count would shift everything
// stored behind it.
void StepGameRecord::Sync(RecordStream& s) {
  const StepRecordLayout* layout = FindStepRecordLayout(gameId);
  if (!layout) {
    s.SetFailed();
    return;
  }
  for (const Item& item : layout->items) {
    switch (item.kind) {
      case Item::PILES:
        for (int p = item.first; p < item.first + item.count; ++p) {
          std::vector<uint8_t>& slots = cards[static_cast<size_t>(p)];
          s.SyncBytes(slots.data(), slots.size());
        }
        break;
      case Item::SKIP:
        s.Skip(static_cast<size_t>(item.first));
        break;
      case Item::POSITIONS:
        for (int32_t& x : nextX) s.Sync(x);
        for (int32_t& y : nextY) s.Sync(y);
        break;
      case Item::REDEALS:
        s.Sync(redeals);
        break;
      case Item::BASE_RANK:
        s.Sync(baseRank);
        break;
    }
  }
  common.Sync(s);
}

std::string CheckStepGameRecord(const StepGameRecord& record) {
  const StepRecordLayout* layout = FindStepRecordLayout(record.gameId);
  if (!layout) return "the game has no record";
  std::string why = CheckSolSnapshot(record.gameId, record.common, layout->maxStock);
  if (!why.empty()) return why;
  const int deckSize = static_cast<int>(DeckComposition(record.gameId).size());
  std::vector<bool> piled(static_cast<size_t>(deckSize), false);
  for (const std::vector<uint8_t>& slots : record.cards) {
    bool ended = false;
    for (uint8_t slot : slots) {
      // Cards fill a pile from the bottom without gaps. The empty mark is tested ahead of the deck
      // range, which it would fail.
      if (slot == SOL_NO_CARD) {
        ended = true;
        continue;
      }
      if (ended) return "a card after an empty place";
      if (slot >= deckSize) return "a card that is not in the deck";
      if (piled[slot]) return "a card in two places";
      piled[slot] = true;
    }
  }
  int loose = 0;
  for (int i = 0; i < deckSize; ++i) {
    const size_t k = static_cast<size_t>(i);
    const bool inPlay = record.common.inPlay[k] != 0;
    if (piled[k] && !inPlay) return "a card in a pile is not in play";
    if (!inPlay || piled[k]) continue;
    // From here the card is in play but in no pile. That is allowed for a fixed card, or for any
    // card where the score counts the cards taken off.
    ++loose;
    const bool fixed = std::find(layout->fixedCodes.begin(), layout->fixedCodes.end(), record.common.codes[k]) !=
                       layout->fixedCodes.end();
    if (!fixed && !layout->scoreLeavesTable) return "a card in play lies in no pile";
  }
  // The total catches a missing card that the test above cannot see: with four fixed cards, three
  // loose ones are refused. Where the score leaves the table, a score of 6 asks for exactly six
  // loose cards.
  const int expectedLoose =
      static_cast<int>(layout->fixedCodes.size()) + (layout->scoreLeavesTable ? record.common.score : 0);
  if (loose != expectedLoose) return "the cards off the piles do not match the table";
  for (size_t i = 0; i < record.nextX.size(); ++i)
    if (!OnTable(record.nextX[i]) || !OnTable(record.nextY[i])) return "a pile lies off the table";
  // A game that stores no such counter keeps the 0 of a new record, which passes both ranges.
  if (record.redeals < 0 || record.redeals > kMostRedeals) return "the redeal count is out of range";
  if (record.baseRank < 0 || record.baseRank > 13) return "the foundations' first rank is out of range";
  return "";
}

bool ReadStepGameRecord(int gameId, const uint8_t* data, size_t size, StepGameRecord& out, std::string* why) {
  auto refuse = [why](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  const StepRecordLayout* layout = FindStepRecordLayout(gameId);
  if (!layout) return refuse("the game has no record");
  // Up to here a refusal leaves out untouched. Later ones leave it holding what was read, so it
  // may be used only after a true result. On success why is set to an empty string.
  if (!data || size != static_cast<size_t>(layout->size)) return refuse("the record has the wrong size");
  out = StepGameRecord(gameId);
  RecordStream in(data, size);
  out.Sync(in);
  if (in.Failed() || in.GetRemaining() != 0) return refuse("the record is cut short");
  const std::string problem = CheckStepGameRecord(out);
  if (why) *why = problem;
  return problem.empty();
}

}  // namespace sol
