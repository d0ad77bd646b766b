/*
 * Reads the saved records of the five arcade games and checks them. A table gives each game's
 * size, pile places and the order of its fields; the constructor sizes the piles from it, Sync
 * walks it field by field and then handles the common part, and the check compares the values with
 * the deck and the game's rules. Reading goes in that order: exact size, fresh record, Sync,
 * nothing left over, then the check. A new field therefore needs its table entry, its case in Sync
 * and its range test.
 */
#include "Card/solitaire/solarcaderecord.h"

#include "Card/solitaire/solarcade.h"
#include "Card/solitaire/solrules.h"
#include "kivlib/platform/recordstream.h"

namespace sol {

namespace {

using Item = ArcadeRecordItem;

constexpr int32_t kFarthest = 4000;
// Far more than any round could score.
constexpr int32_t kMostPoints = 100000000;

// Both ends are excluded, so 3999 passes and 4000 doesn't.
bool InReach(int32_t value) { return value > -kFarthest && value < kFarthest; }
bool Counts(int32_t value, int32_t most) { return value >= 0 && value <= most; }

Item Piles(int first, int count, int slots) { return {Item::PILES, first, count, slots}; }
// A skip keeps its byte count in the field that holds the first pile for PILES.
Item Skip(int bytes) { return {Item::SKIP, bytes}; }
Item Only(Item::Kind kind) { return {kind}; }

// The items and the common part together must fill the stated size exactly. For SOL_FUN the piles
// and one skipped byte take 68, seven positions 56 and three numbers 12, which leaves 1364 of 1500
// for the common part; the other games leave the same. The skips also bring the int32 fields to
// multiples of four. The places in a PILES item have to match the slots list, because the buffers
// are sized from that list.
const std::vector<ArcadeRecordLayout>& Layouts() {
  static const std::vector<ArcadeRecordLayout> layouts = {
      {SOL_TRITOWERS, 1792, {28, 52},
       {Only(Item::LINKS), Only(Item::POSITIONS), Piles(0, 1, 28), Piles(1, 1, 52), Only(Item::SECONDS),
        Only(Item::LEVEL), Only(Item::CHAINS), Only(Item::TOTAL), Only(Item::STOCK_DRAWS), Only(Item::TIMER_STARTED),
        Skip(3)}},
      {SOL_FUN, 1500, {13, 13, 13, 13, 13, 1, 1},
       {Piles(0, 5, 13), Piles(5, 1, 1), Piles(6, 1, 1), Skip(1), Only(Item::POSITIONS), Only(Item::SECONDS),
        Only(Item::LEVEL), Only(Item::TOTAL)}},
      {SOL_ZIP, 1488, {13, 13, 13, 13, 1, 3},
       {Piles(0, 4, 13), Piles(4, 1, 1), Piles(5, 1, 3), Only(Item::POSITIONS), Only(Item::TWENTY_ONES),
        Only(Item::FIVE_CARDS), Skip(2), Only(Item::SECONDS), Only(Item::LEVEL), Only(Item::BUST), Only(Item::TOTAL)}},
      {SOL_TAKETWO, 1700, {33, 52},
       {Only(Item::LINKS), Only(Item::POSITIONS), Piles(0, 1, 33), Piles(1, 1, 52), Skip(3), Only(Item::SECONDS),
        Only(Item::LEVEL), Only(Item::PAIRS), Only(Item::RUNS), Only(Item::TOTAL), Only(Item::TIMER_STARTED),
        Skip(3)}},
      {SOL_ELEVENUP, 1712, {22, 52},
       {Only(Item::LINKS), Only(Item::POSITIONS), Piles(0, 1, 22), Piles(1, 1, 52), Skip(2), Only(Item::SECONDS),
        Only(Item::LEVEL), Only(Item::ELEVENS), Only(Item::TOTAL), Only(Item::STOCK_DRAWS), Only(Item::ROWS),
        Only(Item::TIMER_STARTED), Skip(3)}},
  };
  return layouts;
}

}  // namespace

const ArcadeRecordLayout* FindArcadeRecordLayout(int gameId) {
  for (const ArcadeRecordLayout& layout : Layouts())
    if (layout.gameId == gameId) return &layout;
  return nullptr;
}

ArcadeRecord::ArcadeRecord(int id) : gameId(id) {
  // Zero is a valid card number, so empty links and places need the no-card mark instead.
  links.fill(SOL_NO_CARD);
  const ArcadeRecordLayout* layout = FindArcadeRecordLayout(id);
  // An unknown game leaves the record without piles; Sync then fails the stream and the check
  // refuses it.
  if (!layout) return;
  const size_t piles = layout->slots.size();
  cards.resize(piles);
  nextX.resize(piles, 0);
  nextY.resize(piles, 0);
  for (size_t p = 0; p < piles; ++p) cards[p].assign(static_cast<size_t>(layout->slots[p]), SOL_NO_CARD);
}

void ArcadeRecord::Sync(RecordStream& s) {
  const ArcadeRecordLayout* layout = FindArcadeRecordLayout(gameId);
  if (!layout) {
    s.SetFailed();
    return;
  }
  for (const Item& item : layout->items) {
    switch (item.kind) {
      case Item::PILES:
        // Copies straight into the pile's buffer, which the constructor has already made large
        // enough.
        for (int p = item.first; p < item.first + item.count; ++p)
          s.SyncBytes(cards[static_cast<size_t>(p)].data(), static_cast<size_t>(item.slots));
        break;
      case Item::SKIP: s.Skip(static_cast<size_t>(item.first)); break;
      case Item::LINKS: s.SyncBytes(links.data(), links.size()); break;
      case Item::POSITIONS:
        // The x of all piles comes before the first y, and the number of piles is the one set by
        // the constructor.
        for (int32_t& x : nextX) s.Sync(x);
        for (int32_t& y : nextY) s.Sync(y);
        break;
      case Item::SECONDS: s.Sync(secondsLeft); break;
      case Item::LEVEL: s.Sync(level); break;
      case Item::TOTAL: s.Sync(total); break;
      case Item::BUST: s.Sync(bustCount); break;
      case Item::STOCK_DRAWS: s.Sync(stockDraws); break;
      case Item::PAIRS: s.Sync(pairs); break;
      case Item::RUNS: s.Sync(runs); break;
      case Item::ELEVENS: s.Sync(elevens); break;
      case Item::ROWS:
        for (int32_t& row : rows) s.Sync(row);
        break;
      case Item::CHAINS:
        for (int32_t& chain : chains) s.Sync(chain);
        break;
      case Item::TIMER_STARTED: s.Sync(timerStarted); break;
      case Item::TWENTY_ONES: s.Sync(twentyOnes); break;
      case Item::FIVE_CARDS: s.Sync(fiveCards); break;
    }
  }
  // The common part follows the game's own items in every record, so it has no entry in the table.
  common.Sync(s);
}

// Returns the first reason found, so a record with several faults reports just one.
std::string CheckArcadeRecord(const ArcadeRecord& record) {
  const ArcadeRecordLayout* layout = FindArcadeRecordLayout(record.gameId);
  const ArcadeRules* rules = FindArcadeRules(record.gameId);
  if (!layout || !rules) return "the game has no record";
  std::string why = CheckSolSnapshot(record.gameId, record.common, 52);
  if (!why.empty()) return why;
  const int deckSize = static_cast<int>(DeckComposition(record.gameId).size());
  // Shared by all the piles, so a card is caught whether it repeats within one pile or across two.
  std::vector<bool> used(static_cast<size_t>(deckSize), false);
  for (const std::vector<uint8_t>& slots : record.cards) {
    bool ended = false;
    for (uint8_t slot : slots) {
      if (slot == SOL_NO_CARD) {
        // Cards fill a pile from its first place without gaps: card, card, empty, card is refused
        // at the fourth place.
        ended = true;
        continue;
      }
      if (ended) return "a card after an empty place";
      // This has to come before the lookup below, which uses the card number as an index.
      if (slot >= deckSize) return "a card that is not in the deck";
      if (used[slot]) return "a card in two places";
      used[slot] = true;
    }
  }
  // Cards the round has cleared are in play and in no pile; a card in a
  // pile is always in play.
  for (int i = 0; i < deckSize; ++i)
    if (used[static_cast<size_t>(i)] && record.common.inPlay[static_cast<size_t>(i)] == 0)
      return "a card in a pile is not in play";
  for (size_t i = 0; i < record.nextX.size(); ++i)
    if (!InReach(record.nextX[i]) || !InReach(record.nextY[i])) return "a pile lies off the table";
  // An empty link is allowed; otherwise only the card number is checked, as several links may name
  // the same card.
  for (uint8_t link : record.links)
    if (link != SOL_NO_CARD && link >= deckSize) return "a card link names no card";
  // The limit is the game's own: 90 seconds left is valid for SOL_ZIP but not for SOL_TRITOWERS
  // with its 60.
  if (!Counts(record.secondsLeft, rules->roundSeconds)) return "the clock is out of range";
  if (record.level < 1 || record.level > rules->rounds) return "the round is out of range";
  // The total may be below zero, since draws take points off in TowersScore.
  if (record.total < -kMostPoints || record.total > kMostPoints) return "the total is out of range";
  // Refused cards and draws have no bound but the player's patience.
  for (int32_t value : {record.bustCount, record.stockDraws})
    if (!Counts(value, kMostPoints)) return "a counter is out of range";
  // These counters can't pass the number of cards in the deck, a far tighter limit than the one
  // for draws.
  for (int32_t value : {record.pairs, record.runs, record.elevens})
    if (!Counts(value, deckSize)) return "a counter is out of range";
  for (int32_t row : record.rows)
    if (!Counts(row, deckSize)) return "a row count is out of range";
  for (int32_t chain : record.chains)
    if (!Counts(chain, deckSize)) return "a chain is out of range";
  // The flag is unsigned, so only the upper end needs a test.
  if (record.timerStarted > 1) return "the clock flag is out of range";
  return "";
}

// The first two refusals leave out untouched; after them it is overwritten, even if the record is
// then refused, so use it only when the result is true.
bool ReadArcadeRecord(int gameId, const uint8_t* data, size_t size, ArcadeRecord& out, std::string* why) {
  auto refuse = [why](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  const ArcadeRecordLayout* layout = FindArcadeRecordLayout(gameId);
  if (!layout) return refuse("the game has no record");
  if (!data || size != static_cast<size_t>(layout->size)) return refuse("the record has the wrong size");
  // Starting afresh sizes the piles for this game before Sync writes into them and drops whatever
  // out held before.
  out = ArcadeRecord(gameId);
  RecordStream in(data, size);
  out.Sync(in);
  // Bytes left over are refused too, which catches a table whose items no longer add up to its
  // size.
  if (in.Failed() || in.GetRemaining() != 0) return refuse("the record is cut short");
  const std::string problem = CheckArcadeRecord(out);
  // On success this clears the caller's text, as the reason is then empty.
  if (why) *why = problem;
  return problem.empty();
}

}  // namespace sol
