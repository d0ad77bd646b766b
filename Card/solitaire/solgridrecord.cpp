/*
 * Reads, writes and checks the saved records of four grid games from a table of pieces per game.
 * The constructor gives the piles the places the table names, Sync moves the pieces in table order
 * and ends with the common part, and CheckGridRecord compares the piles with the cards marked in
 * play. ReadGridRecord runs these in turn and passes on the first reason for refusal.
 */
#include "Card/solitaire/solgridrecord.h"

#include <utility>

#include "Card/solitaire/solrules.h"
#include "kivlib/platform/recordstream.h"

namespace sol {

namespace {

using Item = GridRecordItem;

// Both bounds are exclusive, so positions from -3999 to 3999 pass.
constexpr int32_t kFarthest = 4000;
constexpr int kWholeDeck = 52;

bool OnTable(int32_t value) { return value > -kFarthest && value < kFarthest; }

Item Piles(int first, int count, int slots) { return {Item::PILES, first, count, slots}; }
// The byte count travels in the item's first field, where Sync looks for it; count and slots stay
// zero.
Item Skip(int bytes) { return {Item::SKIP, bytes, 0, 0}; }
Item Positions() { return {Item::POSITIONS, 0, 0, 0}; }
Item Bowlers() { return {Item::BOWLERS, 0, 0, 0}; }

// A size must equal the bytes of the listed pieces plus the common part, or reading fails. For
// Cribbage Square the cards and padding take 16 + 1 + 4 + 3 = 24 bytes and 18 positions take 144,
// which leaves 1364 of 1532 for the common part; the other three leave the same. The first Skip of
// each game brings the positions to a multiple of four.
std::vector<GridRecordLayout> MakeLayouts() {
  std::vector<GridRecordLayout> layouts;
  auto add = [&layouts](int id, int size, int piles, std::vector<Item> items) {
    layouts.push_back({id, size, piles, std::move(items)});
  };
  // Bowling: pins, ball piles, the turned card, the bowlers.
  add(5, 1520, 13, {Piles(0, 10, 4), Piles(11, 2, 3), Piles(10, 1, 1), Skip(1), Positions(), Bowlers(), Skip(3)});
  // Cribbage Square: the grid, the next card, the crib.
  add(10, 1532, 18, {Piles(0, 16, 1), Piles(16, 1, 1), Piles(17, 1, 4), Skip(3), Positions()});
  // Poker Square: the grid, the next card, the discards.
  add(25, 1612, 27, {Piles(0, 25, 1), Piles(25, 1, 1), Piles(26, 1, 5), Skip(1), Positions()});
  // Slide: the grid, the set piles, the next card, the discard row.
  add(30, 1736, 31, {Piles(0, 24, 1), Piles(26, 5, 9), Piles(24, 1, 1), Piles(25, 1, 52), Skip(2), Positions()});
  return layouts;
}

}  // namespace

const GridRecordLayout* FindGridRecordLayout(int gameId) {
  // Built on the first call and not changed afterwards, so the returned pointers stay valid.
  static const std::vector<GridRecordLayout> layouts = MakeLayouts();
  for (const GridRecordLayout& layout : layouts)
    if (layout.gameId == gameId) return &layout;
  return nullptr;
}

GridRecord::GridRecord(int id) : gameId(id) {
  const GridRecordLayout* layout = FindGridRecordLayout(id);
  if (!layout) return;
  cards.resize(static_cast<size_t>(layout->piles));
  for (const Item& item : layout->items)
    if (item.kind == Item::PILES)
      for (int p = item.first; p < item.first + item.count; ++p)
        cards[static_cast<size_t>(p)].assign(static_cast<size_t>(item.slots), SOL_NO_CARD);
  nextX.assign(static_cast<size_t>(layout->piles), 0);
  nextY.assign(static_cast<size_t>(layout->piles), 0);
}

void GridRecord::Sync(RecordStream& s) {
  const GridRecordLayout* layout = FindGridRecordLayout(gameId);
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
      case Item::BOWLERS:
        s.Sync(bowlers);
        break;
    }
  }
  common.Sync(s);
}

std::string CheckGridRecord(const GridRecord& record) {
  const GridRecordLayout* layout = FindGridRecordLayout(record.gameId);
  if (!layout) return "the game has no record";
  std::string why = CheckSolSnapshot(record.gameId, record.common, kWholeDeck);
  if (!why.empty()) return why;
  const int deckSize = static_cast<int>(DeckComposition(record.gameId).size());
  std::vector<bool> piled(static_cast<size_t>(deckSize), false);
  for (const std::vector<uint8_t>& slots : record.cards) {
    // Cards fill a pile from the bottom without gaps: once an empty place is seen, a later card
    // refuses the record.
    bool ended = false;
    for (uint8_t slot : slots) {
      if (slot == SOL_NO_CARD) {
        ended = true;
        continue;
      }
      if (ended) return "a card after an empty place";
      // Must precede the lookup in piled, which has one entry per card of the deck.
      if (slot >= deckSize) return "a card that is not in the deck";
      if (piled[slot]) return "a card in two places";
      piled[slot] = true;
    }
  }
  // The comparison works both ways: a card lies in a pile exactly when it is marked in play.
  for (int i = 0; i < deckSize; ++i)
    if (piled[static_cast<size_t>(i)] != (record.common.inPlay[static_cast<size_t>(i)] != 0))
      return piled[static_cast<size_t>(i)] ? "a card in a pile is not in play" : "a card in play lies in no pile";
  for (size_t i = 0; i < record.nextX.size(); ++i)
    if (!OnTable(record.nextX[i]) || !OnTable(record.nextY[i])) return "a pile lies off the table";
  // Bowling alone stores this count; elsewhere it keeps its initial 0, which this range would
  // refuse.
  if (record.gameId == 5 && (record.bowlers < 1 || record.bowlers > GridRecord::MOST_BOWLERS))
    return "the number of bowlers is out of range";
  return "";
}

bool ReadGridRecord(int gameId, const uint8_t* data, size_t size, GridRecord& out, std::string* why) {
  auto refuse = [why](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  const GridRecordLayout* layout = FindGridRecordLayout(gameId);
  if (!layout) return refuse("the game has no record");
  if (!data || size != static_cast<size_t>(layout->size)) return refuse("the record has the wrong size");
  // The caller's record is replaced once the size has matched, so the earlier refusals leave it
  // untouched.
  out = GridRecord(gameId);
  RecordStream in(data, size);
  out.Sync(in);
  if (in.Failed() || in.GetRemaining() != 0) return refuse("the record is cut short");
  const std::string problem = CheckGridRecord(out);
  if (why) *why = problem;
  return problem.empty();
}

}  // namespace sol
