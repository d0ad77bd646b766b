/*
 * Handles saved records by a table of layouts, where each layout gives the pile sizes apart from
 * the order in which their places are stored. The constructor allocates the piles by size, Sync
 * walks the stored order, and the check then applies shared rules plus limits for three games.
 * ReadRemovalRecord runs these in turn on a byte buffer of exactly the layout's size. A record's
 * vectors must have been sized for the gameId it carries when Sync runs.
 */
#include "Card/solitaire/solremovalrecord.h"

#include "Card/solitaire/solrules.h"
#include "kivlib/platform/recordstream.h"

namespace sol {

namespace {

using Item = RemovalRecordItem;

// These three ids have names because CheckRemovalRecord sets limits of its own for them.
constexpr int kPyramid = 26;
constexpr int kBaroness = 2;
constexpr int kGaps = 19;
constexpr int32_t kFarthest = 4000;

bool InReach(int32_t value) { return value > -kFarthest && value < kFarthest; }

Item Piles(int first, int count, int slots, int offset = 0) { return {Item::PILES, first, count, slots, offset}; }
Item Skip(int bytes) { return {Item::SKIP, bytes}; }
Item Only(Item::Kind kind) { return {kind}; }

// The items and the 1364 common bytes must add up to the size. For Pyramid: 208 link bytes, 11
// piles x 8 = 88 position bytes and 28 + 23 + 1 + 7 + 52 + 23 = 134 places make 430, and 430 +
// 1364 = 1794.
const std::vector<RemovalRecordLayout>& Layouts() {
  static const std::vector<RemovalRecordLayout> layouts = {
      {kBaroness, 1576, {13, 13, 13, 13, 13, 52, 13, 13},
       {Piles(0, 5, 13), Piles(5, 1, 52), Piles(6, 2, 13), Skip(1), Only(Item::POSITIONS), Only(Item::DRAWS_LEFT)}},
      {kGaps, 1452, {13, 13, 13, 13}, {Piles(0, 4, 13), Only(Item::POSITIONS), Only(Item::REDEALS), Skip(3)}},
      {23, 1612, {8, 8, 8, 8, 8, 8, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 52},
       {Piles(16, 1, 52), Piles(0, 6, 8), Piles(6, 10, 1), Skip(2), Only(Item::POSITIONS)}},
      // The stock pile holds up to 24 cards when drawn cards stay on it: its
      // first card where it always stood, the other 23 after the discard
      // pile, in the byte that was left unused and the ones after it.
      {kPyramid, 1794, {28, 1, 1, 1, 1, 1, 1, 1, 24, 23, 52},
       {Only(Item::LINKS), Only(Item::POSITIONS), Piles(0, 1, 28), Piles(9, 1, 23), Piles(8, 1, 1), Piles(1, 7, 1),
        Piles(10, 1, 52), Piles(8, 1, 23, 1)}},
      {33, 1624, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 52},
       {Piles(0, 18, 3), Piles(18, 1, 52), Skip(2), Only(Item::POSITIONS)}},
  };
  return layouts;
}

}  // namespace

const RemovalRecordLayout* FindRemovalRecordLayout(int gameId) {
  for (const RemovalRecordLayout& layout : Layouts())
    if (layout.gameId == gameId) return &layout;
  return nullptr;
}

// The sizes come from `slots` and not from the items, because Pyramid's pile 8 is spread over two
// items. The links start as SOL_NO_CARD, so a game that stores none still passes the link test.
RemovalRecord::RemovalRecord(int id) : gameId(id) {
  links.fill(SOL_NO_CARD);
  const RemovalRecordLayout* layout = FindRemovalRecordLayout(id);
  if (!layout) return;
  const size_t piles = layout->slots.size();
  cards.resize(piles);
  nextX.resize(piles, 0);
  nextY.resize(piles, 0);
  for (size_t p = 0; p < piles; ++p) cards[p].assign(static_cast<size_t>(layout->slots[p]), SOL_NO_CARD);
}

void RemovalRecord::Sync(RecordStream& s) {
  const RemovalRecordLayout* layout = FindRemovalRecordLayout(gameId);
  if (!layout) {
    s.SetFailed();
    return;
  }
  for (const Item& item : layout->items) {
    switch (item.kind) {
      case Item::PILES:
        // An item may cover part of a pile, but offset + slots must stay within its places. Pile 8
        // of Pyramid has 24: one item moves place 0, another moves 23 from place 1.
        for (int p = item.first; p < item.first + item.count; ++p)
          s.SyncBytes(cards[static_cast<size_t>(p)].data() + item.offset, static_cast<size_t>(item.slots));
        break;
      case Item::SKIP:
        s.Skip(static_cast<size_t>(item.first));
        break;
      case Item::POSITIONS:
        // Positions are stored as all x values, then all y values.
        for (int32_t& x : nextX) s.Sync(x);
        for (int32_t& y : nextY) s.Sync(y);
        break;
      case Item::LINKS:
        s.SyncBytes(links.data(), links.size());
        break;
      case Item::DRAWS_LEFT:
        s.Sync(drawsLeft);
        break;
      case Item::REDEALS:
        s.Sync(redeals);
        break;
    }
  }
  common.Sync(s);
}

std::string CheckRemovalRecord(const RemovalRecord& record) {
  const RemovalRecordLayout* layout = FindRemovalRecordLayout(record.gameId);
  if (!layout) return "the game has no record";
  const int id = record.gameId;
  // The stock limits are what a 52-card deck leaves after the deal: 52 - 28 = 24 for Pyramid, 52 -
  // 5 = 47 for Baroness. Other games must have a stock count of 0. This check also bounds the deck
  // size for the inPlay lookups below.
  std::string why = CheckSolSnapshot(id, record.common, id == kPyramid ? 24 : id == kBaroness ? 47 : 0);
  if (!why.empty()) return why;
  const int deckSize = static_cast<int>(DeckComposition(id).size());
  std::vector<bool> used(static_cast<size_t>(deckSize), false);
  for (const std::vector<uint8_t>& slots : record.cards) {
    bool ended = false;
    for (uint8_t slot : slots) {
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
  // Works both ways: the in-play flags and the cards found in the piles must agree.
  for (int i = 0; i < deckSize; ++i)
    if (used[static_cast<size_t>(i)] != (record.common.inPlay[static_cast<size_t>(i)] != 0))
      return "a card in play lies in no pile";
  for (size_t i = 0; i < record.nextX.size(); ++i)
    if (!InReach(record.nextX[i]) || !InReach(record.nextY[i])) return "a pile lies off the table";
  for (uint8_t link : record.links)
    if (link != SOL_NO_CARD && link >= deckSize) return "a card link names no card";
  // The constructor's 0 fails here, so a Baroness record needs drawsLeft read or set before it is
  // checked.
  if (id == kBaroness && (record.drawsLeft < 1 || record.drawsLeft > 48)) return "the draws to come are out of range";
  if (id == kGaps && (record.redeals < 0 || record.redeals > 2)) return "the redeal count is out of range";
  return "";
}

bool ReadRemovalRecord(int gameId, const uint8_t* data, size_t size, RemovalRecord& out, std::string* why) {
  auto refuse = [why](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  const RemovalRecordLayout* layout = FindRemovalRecordLayout(gameId);
  if (!layout) return refuse("the game has no record");
  if (!data || size != static_cast<size_t>(layout->size)) return refuse("the record has the wrong size");
  // `out` is replaced before the contents are judged, so after a later refusal it holds the
  // refused data.
  out = RemovalRecord(gameId);
  RecordStream in(data, size);
  out.Sync(in);
  // With the size already matched, leftover bytes would mean that the items and the layout's size
  // disagree.
  if (in.Failed() || in.GetRemaining() != 0) return refuse("the record is cut short");
  const std::string problem = CheckRemovalRecord(out);
  if (why) *why = problem;
  return problem.empty();
}

}  // namespace sol
