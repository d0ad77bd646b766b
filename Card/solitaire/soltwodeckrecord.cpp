#include "Card/solitaire/soltwodeckrecord.h"

#include "Card/solitaire/solrules.h"
#include "kivlib/platform/recordstream.h"

namespace sol {

namespace {

constexpr int32_t kFarthest = 4000;
constexpr int kRun = 13;

bool OnTable(int32_t value) { return value > -kFarthest && value < kFarthest; }

void AddPiles(std::vector<SolRecordPile>& piles, int first, int last, int slots, int limit) {
  for (int pile = first; pile <= last; ++pile) piles.push_back({pile, slots, limit});
}

std::vector<TwoDeckLayout> MakeLayouts() {
  std::vector<TwoDeckLayout> layouts;
  {
    // Forty Thieves: the flip pile holds at most the stock's 64 cards.
    TwoDeckLayout forty{39, 0, 0, 0, {}, 19, {}, 64, false};
    AddPiles(forty.piles, 0, 9, 15, 15);
    forty.piles.push_back({10, 104, 64});
    AddPiles(forty.piles, 11, 18, 13, 13);
    layouts.push_back(forty);
  }
  {
    // Red and Black: one counter, the redeal used. After the redeal the
    // stock holds the flip pile's cards, the 87 it started with and one.
    TwoDeckLayout redBlack{41, 0, 0, 0, {}, 17, {{0, 1}}, 88, false};
    AddPiles(redBlack.piles, 0, 8, 100, 100);
    AddPiles(redBlack.piles, 9, 16, 13, 13);
    layouts.push_back(redBlack);
  }
  {
    TwoDeckLayout colorado{38, 20, 200, 100, {}, 29, {}, 84, false};
    colorado.piles.push_back({20, 1, 1});
    AddPiles(colorado.piles, 21, 28, 13, 13);
    layouts.push_back(colorado);
  }
  {
    // Two-pack Spider: a move never fills a pile past 25 cards, and the five
    // stock clicks add one card each on top of that.
    TwoDeckLayout spider{42, 0, 0, 0, {}, 10, {}, 50, true};
    AddPiles(spider.piles, 0, 9, 30, 30);
    layouts.push_back(spider);
  }
  {
    // Mount Olympus: a tableau pile may come to hold every card that is not
    // one of the sixteen dealt to the foundations.
    TwoDeckLayout olympus{40, 0, 0, 0, {}, 25, {}, 79, false};
    AddPiles(olympus.piles, 0, 8, 88, 88);
    AddPiles(olympus.piles, 9, 16, 13, 7);
    AddPiles(olympus.piles, 17, 24, 13, 6);
    layouts.push_back(olympus);
  }
  {
    // Sultan: the divan's eight cards, the flip pile, the centre, the
    // foundations; one counter, the redeals used.
    TwoDeckLayout sultan{43, 0, 0, 0, {}, 18, {{0, 2}}, 87, false};
    AddPiles(sultan.piles, 0, 7, 1, 1);
    sultan.piles.push_back({8, 104, 87});
    sultan.piles.push_back({9, 1, 1});
    AddPiles(sultan.piles, 10, 17, 13, 13);
    layouts.push_back(sultan);
  }
  {
    // Alhambra: the reserves, the flip pile, the waste, the foundations;
    // the redeals used, three unused bytes, then the stock's count as a
    // little-endian int32, which after a redeal is the number of cards the
    // waste held (at most 96: every card but the eight foundations' own).
    TwoDeckLayout alhambra{36, 0, 0, 0, {}, 18, {{0, 2}, {0, 0}, {0, 0}, {0, 0}, {0, 96}, {0, 0}, {0, 0}, {0, 0}},
                           96, false};
    AddPiles(alhambra.piles, 0, 7, 4, 4);
    alhambra.piles.push_back({8, 1, 1});
    alhambra.piles.push_back({9, 104, 96});
    AddPiles(alhambra.piles, 10, 17, 13, 13);
    layouts.push_back(alhambra);
  }
  {
    // Batsford: column i holds at most its i face-down cards and a run
    // from king to ace; the flip pile, the three kings of the reserve, the
    // foundations.
    TwoDeckLayout batsford{37, 0, 0, 0, {}, 20, {}, 49, false};
    for (int pile = 0; pile < 10; ++pile) batsford.piles.push_back({pile, 22, pile + 13});
    batsford.piles.push_back({10, 49, 49});
    batsford.piles.push_back({11, 3, 3});
    AddPiles(batsford.piles, 12, 19, 13, 13);
    layouts.push_back(batsford);
  }
  {
    // Aces and Kings: the four one-card columns, the flip pile (at most the
    // stock's 74 cards), the two reserves, the eight foundations.
    TwoDeckLayout acesKings{35, 0, 0, 0, {}, 15, {}, 74, false};
    AddPiles(acesKings.piles, 0, 3, 1, 1);
    acesKings.piles.push_back({4, 104, 74});
    AddPiles(acesKings.piles, 5, 6, 13, 13);
    AddPiles(acesKings.piles, 7, 14, 13, 13);
    layouts.push_back(acesKings);
  }
  {
    // Terrace: the nine columns, the flip pile (at most the stock's 90
    // cards), the terrace, the foundations; one counter, the foundations'
    // base rank (0 until the first foundation card).
    TwoDeckLayout terrace{44, 0, 0, 0, {}, 19, {{0, 13}}, 90, false};
    AddPiles(terrace.piles, 0, 8, 15, 15);
    terrace.piles.push_back({9, 104, 90});
    terrace.piles.push_back({10, 11, 11});
    AddPiles(terrace.piles, 11, 18, 13, 13);
    layouts.push_back(terrace);
  }
  return layouts;
}

size_t Padding(size_t bytes) { return (4 - bytes % 4) % 4; }

size_t Places(const TwoDeckLayout& layout) {
  size_t places = static_cast<size_t>(layout.streamBytes);
  for (const SolRecordPile& pile : layout.piles) places += static_cast<size_t>(pile.slots);
  return places;
}

// Marks the pile's cards used; "" when each is a new deck index.
std::string TakeCards(const std::vector<uint8_t>& cards, int deckSize, std::vector<bool>& used) {
  for (uint8_t card : cards) {
    if (card >= deckSize) return "a card that is not in the deck";
    if (used[card]) return "a card in two places";
    used[card] = true;
  }
  return "";
}

}  // namespace

const TwoDeckLayout* FindTwoDeckLayout(int gameId) {
  static const std::vector<TwoDeckLayout> layouts = MakeLayouts();
  for (const TwoDeckLayout& layout : layouts)
    if (layout.gameId == gameId) return &layout;
  return nullptr;
}

TwoDeckRecord::TwoDeckRecord(int id) : gameId(id), layout(FindTwoDeckLayout(id)) {
  if (!layout) return;
  stream.assign(static_cast<size_t>(layout->streamBytes), SOL_NO_CARD);
  for (const SolRecordPile& pile : layout->piles) cards.emplace_back(static_cast<size_t>(pile.slots), SOL_NO_CARD);
  nextX.assign(static_cast<size_t>(layout->pileCount), 0);
  nextY.assign(static_cast<size_t>(layout->pileCount), 0);
  counters.assign(layout->counters.size(), 0);
}

void TwoDeckRecord::Sync(RecordStream& s) {
  if (!layout) {
    s.SetFailed();
    return;
  }
  s.SyncBytes(stream.data(), stream.size());
  for (std::vector<uint8_t>& pile : cards) s.SyncBytes(pile.data(), pile.size());
  s.Skip(Padding(Places(*layout)));
  for (int32_t& value : nextX) s.Sync(value);
  for (int32_t& value : nextY) s.Sync(value);
  for (uint8_t& value : counters) s.Sync(value);
  s.Skip(Padding(counters.size()));
  common.Sync(s);
}

std::vector<uint8_t>* TwoDeckRecord::Slots(int pile) {
  for (size_t i = 0; layout && i < layout->piles.size(); ++i)
    if (layout->piles[i].pile == pile) return &cards[i];
  return nullptr;
}

bool TwoDeckRecord::StreamPiles(std::vector<std::vector<uint8_t>>& out) const {
  out.assign(static_cast<size_t>(layout ? layout->streamPiles : 0), {});
  size_t pile = 0;
  for (uint8_t byte : stream) {
    if (pile == out.size()) {
      if (byte != SOL_NO_CARD) return false;
      continue;
    }
    if (byte == SOL_NO_CARD)
      ++pile;
    else
      out[pile].push_back(byte);
  }
  return pile == out.size();
}

bool TwoDeckRecord::SetStreamPiles(const std::vector<std::vector<uint8_t>>& piles) {
  std::fill(stream.begin(), stream.end(), SOL_NO_CARD);
  size_t at = 0;
  for (const std::vector<uint8_t>& pile : piles) {
    if (at + pile.size() + 1 > stream.size()) return false;
    for (uint8_t card : pile) stream[at++] = card;
    stream[at++] = SOL_NO_CARD;
  }
  return true;
}

int TwoDeckRecordSize(int gameId) {
  const TwoDeckLayout* layout = FindTwoDeckLayout(gameId);
  if (!layout) return 0;
  const size_t places = Places(*layout);
  const size_t counters = layout->counters.size();
  return static_cast<int>(places + Padding(places) + 8 * static_cast<size_t>(layout->pileCount) + counters +
                          Padding(counters) + SolSnapshot::SIZE);
}

std::string CheckTwoDeckRecord(const TwoDeckRecord& record) {
  const TwoDeckLayout* layout = record.layout;
  if (!layout) return "the game keeps no such record";
  std::string why = CheckSolSnapshot(record.gameId, record.common, layout->maxStock);
  if (!why.empty()) return why;
  const int deckSize = static_cast<int>(DeckComposition(record.gameId).size());
  std::vector<bool> used(static_cast<size_t>(deckSize), false);
  std::vector<std::vector<uint8_t>> streamed;
  if (!record.StreamPiles(streamed)) return "the tableau's piles are not closed";
  for (const std::vector<uint8_t>& pile : streamed) {
    if (static_cast<int>(pile.size()) > layout->streamLimit) return "a pile holds more cards than it can";
    if (why = TakeCards(pile, deckSize, used); !why.empty()) return why;
  }
  for (size_t p = 0; p < layout->piles.size(); ++p) {
    std::vector<uint8_t> held;
    bool ended = false;
    for (uint8_t slot : record.cards[p]) {
      if (slot == SOL_NO_CARD) {
        ended = true;
        continue;
      }
      if (ended) return "a card after an empty place";
      held.push_back(slot);
    }
    if (static_cast<int>(held.size()) > layout->piles[p].limit) return "a pile holds more cards than it can";
    if (why = TakeCards(held, deckSize, used); !why.empty()) return why;
  }
  int offTable = 0;
  for (int i = 0; i < deckSize; ++i) {
    const bool inPlay = record.common.inPlay[static_cast<size_t>(i)] != 0;
    if (used[static_cast<size_t>(i)] && !inPlay) return "a card in a pile is out of play";
    if (!used[static_cast<size_t>(i)] && inPlay) ++offTable;
  }
  if (layout->runsLeaveTable) {
    if (offTable != record.common.score || offTable % kRun != 0) return "the cleared runs do not match the score";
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

bool ReadTwoDeckRecord(int gameId, const uint8_t* data, size_t size, TwoDeckRecord& out, std::string* why) {
  auto refuse = [why](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  const int expected = TwoDeckRecordSize(gameId);
  if (expected == 0) return refuse("the game keeps no such record");
  if (!data || size != static_cast<size_t>(expected)) return refuse("the record has the wrong size");
  out = TwoDeckRecord(gameId);
  RecordStream in(data, size);
  out.Sync(in);
  if (in.Failed()) return refuse("the record is cut short");
  const std::string problem = CheckTwoDeckRecord(out);
  if (why) *why = problem;
  return problem.empty();
}

}  // namespace sol
