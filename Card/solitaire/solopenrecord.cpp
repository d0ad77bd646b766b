/*
 * Reads, writes and checks saved records by walking a table of items, one layout per game id. The
 * constructor sizes the pile vectors from the layout, Sync moves bytes through those vectors item
 * by item, and the common part comes last. ReadOpenGameRecord joins the steps: find the layout,
 * compare the size, build a fresh record, Sync it, then check it. Sync relies on vectors sized for
 * the same game, so gameId must not change after construction.
 */
#include "Card/solitaire/solopenrecord.h"

#include "Card/solitaire/solrules.h"
#include "kivlib/platform/recordstream.h"

namespace sol {

namespace {

using Item = OpenRecordItem;

constexpr int32_t kFarthest = 4000;

// Both bounds are exclusive: 3999 passes, 4000 and -4000 do not.
bool InReach(int32_t value) { return value > -kFarthest && value < kFarthest; }

Item Piles(int first, int count, int slots) { return {Item::PILES, first, count, slots}; }
Item Skip(int bytes) { return {Item::SKIP, bytes, 0, 0}; }
Item Positions() { return {Item::POSITIONS}; }
Item Counter(Item::Kind kind) { return {kind}; }

// A row's items and the 1364 common bytes must add up to its size. Game 1: 4 x 13 + 13 x 11 = 195
// places, one skipped byte makes 196, 17 piles x 8 position bytes make 332, and 332 + 1364 = 1696.
// The positions start at a multiple of four bytes in each row, with a skip where the piles alone
// do not get there.
const std::vector<OpenRecordLayout>& Layouts() {
  static const std::vector<OpenRecordLayout> layouts = {
      {1, 1696, 17, {Piles(13, 4, 13), Piles(0, 13, 11), Skip(1), Positions()}},
      {3, 1616, 12, {Piles(8, 4, 13), Piles(0, 8, 13), Positions()}},
      {12, 1672, 20, {Piles(0, 8, 11), Piles(8, 8, 1), Piles(16, 4, 13), Positions()}},
      {15, 1612, 11, {Piles(0, 6, 14), Piles(6, 1, 22), Piles(7, 4, 13), Skip(2), Positions()}},
      {16, 1664, 14,
       {Piles(10, 4, 13), Piles(0, 10, 13), Skip(2), Positions(), Counter(Item::EMPTY_RANK), Skip(3)}},
      {17, 1692, 16, {Piles(0, 8, 18), Piles(8, 4, 1), Piles(12, 4, 13), Positions()}},
      {22, 1692, 20, {Piles(16, 4, 13), Piles(0, 16, 7), Positions(), Counter(Item::REDEALS), Skip(3)}},
      {24, 1700, 18,
       {Piles(14, 4, 13), Piles(0, 7, 18), Piles(7, 7, 1), Skip(3), Positions(), Counter(Item::EMPTY_RANK),
        Counter(Item::BEAK_RANK), Skip(2)}},
      {28, 1744, 18, {Piles(0, 10, 18), Piles(10, 4, 1), Piles(14, 4, 13), Positions()}},
      {29, 1652, 22, {Piles(0, 18, 3), Piles(18, 4, 13), Skip(2), Positions(), Counter(Item::EMPTY_RANK), Skip(3)}},
  };
  return layouts;
}

}  // namespace

// The pointer leads into the static table, which is built on first use and not changed afterwards,
// so callers may keep it.
const OpenRecordLayout* FindOpenRecordLayout(int gameId) {
  for (const OpenRecordLayout& layout : Layouts())
    if (layout.gameId == gameId) return &layout;
  return nullptr;
}

// An unknown id gives a record without piles, which Sync and the check both refuse.
OpenGameRecord::OpenGameRecord(int id) : gameId(id) {
  const OpenRecordLayout* layout = FindOpenRecordLayout(id);
  const size_t piles = layout ? static_cast<size_t>(layout->piles) : 0;
  cards.resize(piles);
  nextX.resize(piles, 0);
  nextY.resize(piles, 0);
  if (!layout) return;
  for (const Item& item : layout->items)
    if (item.kind == Item::PILES)
      for (int p = item.first; p < item.first + item.count; ++p)
        cards[static_cast<size_t>(p)].assign(static_cast<size_t>(item.slots), SOL_NO_CARD);
}

void OpenGameRecord::Sync(RecordStream& s) {
  const OpenRecordLayout* layout = FindOpenRecordLayout(gameId);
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
        // All x values come before all y values, unlike the card positions in the common part,
        // which alternate.
        for (int32_t& x : nextX) s.Sync(x);
        for (int32_t& y : nextY) s.Sync(y);
        break;
      case Item::EMPTY_RANK:
        s.Sync(emptyRank);
        break;
      case Item::BEAK_RANK:
        s.Sync(beakRank);
        break;
      case Item::REDEALS:
        s.Sync(redeals);
        break;
    }
  }
  common.Sync(s);
}

std::string CheckOpenGameRecord(const OpenGameRecord& record) {
  const OpenRecordLayout* layout = FindOpenRecordLayout(record.gameId);
  if (!layout) return "the game has no record";
  // Must come before the pile tests: it refuses a deck of more than 104 cards, which keeps the
  // inPlay lookups below in bounds. The limit 0 allows no stock.
  std::string why = CheckSolSnapshot(record.gameId, record.common, 0);
  if (!why.empty()) return why;
  const int deckSize = static_cast<int>(DeckComposition(record.gameId).size());
  std::vector<bool> used(static_cast<size_t>(deckSize), false);
  for (const std::vector<uint8_t>& slots : record.cards) {
    bool ended = false;
    for (uint8_t slot : slots) {
      // Places fill from the bottom: 5, 9, empty passes, while 5, empty, 9 is refused.
      if (slot == SOL_NO_CARD) {
        ended = true;
        continue;
      }
      if (ended) return "a card after an empty place";
      if (slot >= deckSize) return "a card that is not in the deck";
      if (used[slot]) return "a card in two places";
      used[slot] = true;
    }
  }
  // The comparison works both ways: a card flagged in play must lie in a pile, and a card in a
  // pile must be flagged.
  for (int i = 0; i < deckSize; ++i)
    if (used[static_cast<size_t>(i)] != (record.common.inPlay[static_cast<size_t>(i)] != 0))
      return "a card in play lies in no pile";
  for (size_t i = 0; i < record.nextX.size(); ++i)
    if (!InReach(record.nextX[i]) || !InReach(record.nextY[i])) return "a pile lies off the table";
  if (record.emptyRank < 0 || record.emptyRank > 13) return "the foundations' first rank is out of range";
  // A game without this counter keeps the default -1; otherwise only 1 to 13 pass.
  if (record.beakRank < -1 || record.beakRank > 13 || record.beakRank == 0) return "the beak is out of range";
  if (record.redeals > 3) return "the redeal count is out of range";
  return "";
}

bool ReadOpenGameRecord(int gameId, const uint8_t* data, size_t size, OpenGameRecord& out, std::string* why) {
  auto refuse = [why](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  const OpenRecordLayout* layout = FindOpenRecordLayout(gameId);
  if (!layout) return refuse("the game has no record");
  if (!data || size != static_cast<size_t>(layout->size)) return refuse("the record has the wrong size");
  // From here on `out` is overwritten even if the record is then refused; the refusals above leave
  // it as it was.
  out = OpenGameRecord(gameId);
  RecordStream in(data, size);
  out.Sync(in);
  // The size already matched, so leftover bytes would mean that the layout's items do not add up
  // to its size.
  if (in.Failed() || in.GetRemaining() != 0) return refuse("the record is cut short");
  const std::string problem = CheckOpenGameRecord(out);
  if (why) *why = problem;
  return problem.empty();
}

}  // namespace sol
