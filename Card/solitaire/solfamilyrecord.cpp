/*
 * Carries the saved games of seven solitaires between bytes and memory, driven by one table of
 * pile sizes and counters. The constructor sizes a record's vectors from its game's layout, Sync
 * walks those vectors in order, and FamilyRecordSize adds up the same pieces, so the three must
 * change together. Reading goes through a size check, Sync and then CheckFamilyRecord, which
 * compares the cards, positions and counters with the deck, the layout and the common part.
 */
#include "Card/solitaire/solfamilyrecord.h"

#include "Card/solitaire/solrules.h"
#include "kivlib/platform/recordstream.h"

namespace sol {

namespace {

constexpr int32_t kFarthest = 4000;

// Both ends are excluded: 3999 passes and 4000 is refused.
bool OnTable(int32_t value) { return value > -kFarthest && value < kFarthest; }

// Piles first..last with the same places and limit.
void AddPiles(std::vector<SolRecordPile>& piles, int first, int last, int slots, int limit) {
  for (int pile = first; pile <= last; ++pile) piles.push_back({pile, slots, limit});
}

// The order in which piles are added is the order of their bytes in the file, which is why Yukon's
// piles 7-10 come before 0-6. Swapping two calls would make existing saves load cards into the
// wrong piles.
std::vector<SolFamilyLayout> MakeLayouts() {
  std::vector<SolFamilyLayout> layouts;
  {
    // Yukon: a column may grow to 27 cards, and the record keeps them all.
    SolFamilyLayout yukon{34, {}, 11, {}, 0, false};
    AddPiles(yukon.piles, 7, 10, 13, 13);
    AddPiles(yukon.piles, 0, 6, 27, 27);
    layouts.push_back(yukon);
  }
  {
    // The places come to 52 + 60 + 13 + 52 = 177 bytes, padded to 180. Ten positions add 80, and
    // the two counters with their padding add 4, so 264 bytes precede the common part.
    SolFamilyLayout canfield{8, {}, 10, {{0, 13}, {0, 255}}, 37, false};
    AddPiles(canfield.piles, 6, 9, 13, 13);
    AddPiles(canfield.piles, 0, 3, 15, 15);
    canfield.piles.push_back({5, 13, 13});
    canfield.piles.push_back({4, 52, 52});
    layouts.push_back(canfield);
  }
  {
    SolFamilyLayout eagle{11, {}, 14, {{0, 1}, {0, 13}}, 29, false};
    AddPiles(eagle.piles, 0, 7, 3, 3);
    eagle.piles.push_back({8, 52, 52});
    eagle.piles.push_back({9, 17, 17});
    AddPiles(eagle.piles, 10, 13, 13, 13);
    layouts.push_back(eagle);
  }
  {
    // Scorpion: all 24 places of a column are kept.
    SolFamilyLayout scorpion{27, {}, 7, {}, 3, false};
    AddPiles(scorpion.piles, 0, 6, 24, 24);
    layouts.push_back(scorpion);
  }
  {
    SolFamilyLayout spiderette{31, {}, 7, {}, 31, true};
    AddPiles(spiderette.piles, 0, 6, 25, 25);
    layouts.push_back(spiderette);
  }
  {
    SolFamilyLayout bristol{6, {}, 15, {}, 28, false};
    AddPiles(bristol.piles, 11, 14, 13, 13);
    AddPiles(bristol.piles, 0, 7, 15, 15);
    AddPiles(bristol.piles, 8, 10, 13, 13);
    layouts.push_back(bristol);
  }
  {
    SolFamilyLayout strategy{32, {}, 13, {}, 48, false};
    AddPiles(strategy.piles, 0, 7, 13, 13);
    strategy.piles.push_back({8, 1, 1});
    AddPiles(strategy.piles, 9, 12, 13, 13);
    layouts.push_back(strategy);
  }
  return layouts;
}

// The outer remainder turns a padding of 4 into 0 when the count is already a multiple of four:
// 241 gives 3, 240 gives 0.
size_t Padding(size_t bytes) { return (4 - bytes % 4) % 4; }

}  // namespace

const SolFamilyLayout* FamilyLayout(int gameId) {
  // Built on the first call and unchanged afterwards, so the pointers handed out, including the
  // one each record keeps, stay valid.
  static const std::vector<SolFamilyLayout> layouts = MakeLayouts();
  for (const SolFamilyLayout& layout : layouts)
    if (layout.gameId == gameId) return &layout;
  return nullptr;
}

SolFamilyRecord::SolFamilyRecord(int id) : gameId(id), layout(FamilyLayout(id)) {
  // An unknown game leaves the vectors empty and the layout null, which Sync, Slots and
  // CheckFamilyRecord each test for.
  if (!layout) return;
  for (const SolRecordPile& pile : layout->piles) cards.emplace_back(static_cast<size_t>(pile.slots), SOL_NO_CARD);
  nextX.assign(static_cast<size_t>(layout->pileCount), 0);
  nextY.assign(static_cast<size_t>(layout->pileCount), 0);
  counters.assign(layout->counters.size(), 0);
}

void SolFamilyRecord::Sync(RecordStream& s) {
  if (!layout) {
    s.SetFailed();
    return;
  }
  size_t places = 0;
  for (std::vector<uint8_t>& pile : cards) {
    // The vector's length decides how many bytes are taken, so code that fills a pile must
    // overwrite its places and not resize it, or everything after it shifts.
    s.SyncBytes(pile.data(), pile.size());
    places += pile.size();
  }
  s.Skip(Padding(places));
  for (int32_t& value : nextX) s.Sync(value);
  for (int32_t& value : nextY) s.Sync(value);
  for (uint8_t& value : counters) s.Sync(value);
  s.Skip(Padding(counters.size()));
  common.Sync(s);
}

std::vector<uint8_t>* SolFamilyRecord::Slots(int pile) {
  // Entry i of the layout and entry i of `cards` describe the same pile, though i need not be its
  // number: Yukon's pile 7 is entry 0.
  for (size_t i = 0; layout && i < layout->piles.size(); ++i)
    if (layout->piles[i].pile == pile) return &cards[i];
  return nullptr;
}

const std::vector<uint8_t>* SolFamilyRecord::Slots(int pile) const {
  // The cast only reuses the lookup, which changes nothing, and the result becomes const again on
  // return.
  return const_cast<SolFamilyRecord*>(this)->Slots(pile);
}

int FamilyRecordSize(int gameId) {
  const SolFamilyLayout* layout = FamilyLayout(gameId);
  if (!layout) return 0;
  size_t places = 0;
  for (const SolRecordPile& pile : layout->piles) places += static_cast<size_t>(pile.slots);
  const size_t counters = layout->counters.size();
  // Each pile's position takes 8 bytes, an int32 x and an int32 y.
  return static_cast<int>(places + Padding(places) + 8 * static_cast<size_t>(layout->pileCount) + counters +
                          Padding(counters) + SolSnapshot::SIZE);
}

std::string CheckFamilyRecord(const SolFamilyRecord& record) {
  const SolFamilyLayout* layout = record.layout;
  if (!layout) return "the game keeps no such record";
  std::string why = CheckSolSnapshot(record.gameId, record.common, layout->maxStock);
  if (!why.empty()) return why;
  // The deck's size bounds the card indices, and `used` marks each one found so that a second
  // sighting is caught.
  const int deckSize = static_cast<int>(DeckComposition(record.gameId).size());
  std::vector<bool> used(static_cast<size_t>(deckSize), false);
  for (size_t p = 0; p < layout->piles.size(); ++p) {
    int held = 0;
    bool ended = false;
    for (uint8_t slot : record.cards[p]) {
      if (slot == SOL_NO_CARD) {
        // Cards must fill a pile from the bottom without gaps: 5, 9, none, none passes, while 5,
        // none, 9 is refused at the 9.
        ended = true;
        continue;
      }
      if (ended) return "a card after an empty place";
      // This must come before `used` is read, since the slot serves as its index.
      if (slot >= deckSize) return "a card that is not in the deck";
      if (used[slot]) return "a card in two places";
      used[slot] = true;
      ++held;
    }
    if (held > layout->piles[p].limit) return "a pile holds more cards than it can";
  }
  int offTable = 0;
  // Piles and the inPlay flags must agree both ways: a card in a pile has to be in play, and cards
  // in play without a pile are counted for the test below.
  for (int i = 0; i < deckSize; ++i) {
    const bool inPlay = record.common.inPlay[static_cast<size_t>(i)] != 0;
    if (used[static_cast<size_t>(i)] && !inPlay) return "a card in a pile is out of play";
    if (!used[static_cast<size_t>(i)] && inPlay) ++offTable;
  }
  if (layout->runsLeaveTable) {
    // With two runs cleared, 26 cards are off the table and the score must be 26. Twenty cards
    // with a score of 20 fail, as 20 is not a whole number of 13-card runs.
    if (offTable != record.common.score || offTable % 13 != 0) return "the cleared runs do not match the score";
  } else if (offTable != 0) {
    return "a card in play lies in no pile";
  }
  for (size_t i = 0; i < record.nextX.size(); ++i)
    if (!OnTable(record.nextX[i]) || !OnTable(record.nextY[i])) return "a pile lies off the table";
  for (size_t i = 0; i < record.counters.size(); ++i)
    if (record.counters[i] < layout->counters[i].low || record.counters[i] > layout->counters[i].high)
      return "a counter is out of range";
  return "";
}

bool ReadFamilyRecord(int gameId, const uint8_t* data, size_t size, SolFamilyRecord& out, std::string* why) {
  auto refuse = [why](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  const int expected = FamilyRecordSize(gameId);
  if (expected == 0) return refuse("the game keeps no such record");
  // Refusals up to this point leave `out` untouched. Later ones leave it holding the refused data,
  // so callers must go by the return value.
  if (!data || size != static_cast<size_t>(expected)) return refuse("the record has the wrong size");
  out = SolFamilyRecord(gameId);
  RecordStream in(data, size);
  out.Sync(in);
  if (in.Failed()) return refuse("the record is cut short");
  const std::string problem = CheckFamilyRecord(out);
  // On success this clears `why` to an empty string.
  if (why) *why = problem;
  return problem.empty();
}

}  // namespace sol
