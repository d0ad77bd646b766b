// Each game's record layout: its pieces in record order, the most cards its
// stock holds and what lies in play outside its piles. The sizes these
// make are the sizes of the games' saved files; a change here must keep
// every byte where it stood.
#include <algorithm>
#include <initializer_list>
#include <type_traits>
#include <utility>

#include "Card/oldcardcode.h"
#include "Card/solitaire/solarcade.h"
#include "Card/solitaire/solgamerecord.h"
#include "Card/solitaire/solrules.h"

namespace sol {

namespace {

using Item = SolRecordItem;
using Record = SolGameRecord;
using Loose = SolLooseCards;

// Far more than any round could score.
constexpr int32_t kMostPoints = 100000000;
constexpr int32_t kOneDeck = 52;

// Piles first..first+count-1 with `slots` places each, holding at most
// `limit` cards (0: as many as their places).
Item Piles(int first, int count, int slots, int limit = 0) {
  return {.kind = Item::PILES, .first = first, .count = count, .slots = slots, .limit = limit};
}
// The rest of a pile's places, from place `offset`, elsewhere in the record.
Item MorePlaces(int pile, int slots, int offset) {
  return {.kind = Item::PILES, .first = pile, .count = 1, .slots = slots, .offset = offset};
}
Item Stream(int piles, int bytes, int limit) {
  return {.kind = Item::STREAM, .count = piles, .slots = bytes, .limit = limit};
}
Item Skip(int bytes) { return {.kind = Item::SKIP, .count = bytes}; }
Item Align() { return {.kind = Item::ALIGN}; }
// The next-card positions of `piles` piles; 0: of every pile.
Item Positions(int piles = 0) { return {.kind = Item::POSITIONS, .count = piles}; }
Item Links() { return {.kind = Item::LINKS}; }
Item Counter(int index, int low, int high) { return {.kind = Item::COUNTER, .first = index, .low = low, .high = high}; }

template <auto Member>
std::span<int32_t> FieldOf(Record& record) {
  auto& field = record.*Member;
  if constexpr (std::is_same_v<std::remove_reference_t<decltype(field)>, int32_t>)
    return {&field, 1};
  else
    return {field.data(), field.size()};
}
// A counter (or a row of them) of `width` bytes and the values it may take.
template <auto Member>
Item Value(int width, bool isSigned, int32_t low, int32_t high, const char* refusal = nullptr) {
  using Field = std::remove_reference_t<decltype(std::declval<Record&>().*Member)>;
  int count = 1;
  if constexpr (!std::is_same_v<Field, int32_t>) count = static_cast<int>(std::tuple_size_v<Field>);
  return {.kind = Item::VALUE,
          .count = count,
          .field = &FieldOf<Member>,
          .width = width,
          .isSigned = isSigned,
          .low = low,
          .high = high,
          .refusal = refusal};
}
template <auto Member>
Item Byte(int32_t low, int32_t high) {
  return Value<Member>(1, true, low, high);
}
template <auto Member>
Item UByte(int32_t low, int32_t high) {
  return Value<Member>(1, false, low, high);
}
template <auto Member>
Item Int(int32_t low, int32_t high) {
  return Value<Member>(4, true, low, high);
}

SolRecordLayout Layout(int gameId, int maxStock, std::vector<Item> items, Loose loose = Loose::NONE) {
  SolRecordLayout layout;
  layout.gameId = gameId;
  layout.maxStock = maxStock;
  layout.items = std::move(items);
  layout.loose = loose;
  return layout;
}

// The Klondike family's and the two-deck games' shape: the piles' places,
// padding to four bytes, every pile's position, the counter bytes, padding.
SolRecordLayout Padded(int gameId, int maxStock, std::vector<Item> piles, std::vector<std::pair<int, int>> counters = {},
                       Loose loose = Loose::NONE) {
  std::vector<Item> items = std::move(piles);
  items.push_back(Align());
  items.push_back(Positions());
  for (size_t i = 0; i < counters.size(); ++i)
    items.push_back(Counter(static_cast<int>(i), counters[i].first, counters[i].second));
  items.push_back(Align());
  return Layout(gameId, maxStock, std::move(items), loose);
}

// Works out the places of each pile, the padding, the size.
void Finish(SolRecordLayout& layout) {
  int at = 0;
  for (Item& item : layout.items) {
    if (item.kind == Item::PILES) {
      layout.pileCount = std::max(layout.pileCount, item.first + item.count);
      for (int p = item.first; p < item.first + item.count; ++p) {
        auto known = std::find_if(layout.piles.begin(), layout.piles.end(),
                                  [p](const SolRecordPile& pile) { return pile.pile == p; });
        if (known == layout.piles.end()) known = layout.piles.insert(layout.piles.end(), {p, 0, item.limit});
        known->slots = std::max(known->slots, item.offset + item.slots);
      }
      at += item.count * item.slots;
    } else if (item.kind == Item::STREAM) {
      layout.pileCount = std::max(layout.pileCount, item.count);
      layout.streamPiles = item.count;
      layout.streamLimit = item.limit;
      at += item.slots;
    } else if (item.kind == Item::ALIGN) {
      item = Skip((4 - at % 4) % 4);
      at += item.count;
    } else if (item.kind == Item::SKIP) {
      at += item.count;
    } else if (item.kind == Item::LINKS) {
      at += Record::LINK_KINDS * Record::LINK_CARDS;
    } else if (item.kind == Item::COUNTER) {
      layout.counterCount = std::max(layout.counterCount, item.first + 1);
      at += 1;
    } else if (item.kind == Item::VALUE) {
      at += item.width * item.count;
    }
  }
  for (SolRecordPile& pile : layout.piles)
    if (pile.limit == 0) pile.limit = pile.slots;
  for (Item& item : layout.items)
    if (item.kind == Item::POSITIONS) {
      if (item.count == 0) item.count = layout.pileCount;
      at += 8 * item.count;
    }
  layout.size = at + SolSnapshot::SIZE;
}

// Klondike and its family: the piles' places are as many as each can ever
// hold.
void AddFamily(std::vector<SolRecordLayout>& layouts) {
  // Klondike: the foundations, the columns (at most six face-down cards
  // under a run from king to ace), the waste (at most the stock's 24
  // cards); one counter, the redeals taken.
  layouts.push_back(Padded(21, 24, {Piles(7, 4, 13), Piles(0, 7, 20, 19), Piles(11, 1, 30, 24)}, {{0, 255}}));
  layouts.push_back(Padded(34, 0, {Piles(7, 4, 13), Piles(0, 7, 27)}));                           // Yukon
  layouts.push_back(Padded(8, 37, {Piles(6, 4, 13), Piles(0, 4, 15), Piles(5, 1, 13), Piles(4, 1, 52)},
                           {{0, 13}, {0, 255}}));                                                 // Canfield
  layouts.push_back(Padded(11, 29, {Piles(0, 8, 3), Piles(8, 1, 52), Piles(9, 1, 17), Piles(10, 4, 13)},
                           {{0, 1}, {0, 13}}));                                                   // Eagle Wing
  layouts.push_back(Padded(27, 3, {Piles(0, 7, 24)}));                                            // Scorpion
  layouts.push_back(Padded(31, 31, {Piles(0, 7, 25)}, {}, Loose::RUNS));                          // Spiderette
  layouts.push_back(Padded(6, 28, {Piles(11, 4, 13), Piles(0, 8, 15), Piles(8, 3, 13)}));         // Bristol
  layouts.push_back(Padded(32, 48, {Piles(0, 8, 13), Piles(8, 1, 1), Piles(9, 4, 13)}));          // Strategy
}

// The two-deck games: deck indices 0-103.
void AddTwoDeck(std::vector<SolRecordLayout>& layouts) {
  // Forty Thieves: the flip pile holds at most the stock's 64 cards.
  layouts.push_back(Padded(39, 64, {Piles(0, 10, 15), Piles(10, 1, 104, 64), Piles(11, 8, 13)}));
  // Red and Black: one counter, the redeal used. After the redeal the
  // stock holds the flip pile's cards, the 87 it started with and one.
  layouts.push_back(Padded(41, 88, {Piles(0, 9, 100), Piles(9, 8, 13)}, {{0, 1}}));
  // Colorado keeps its twenty tableau piles as one stream before the others.
  layouts.push_back(Padded(38, 84, {Stream(20, 200, 100), Piles(20, 1, 1), Piles(21, 8, 13)}));
  // Two-pack Spider: a move never fills a pile past 25 cards, and the five
  // stock clicks add one card each on top of that.
  layouts.push_back(Padded(42, 50, {Piles(0, 10, 30)}, {}, Loose::RUNS));
  // Mount Olympus: a tableau pile may come to hold every card that is not
  // one of the sixteen dealt to the foundations.
  layouts.push_back(Padded(40, 79, {Piles(0, 9, 88), Piles(9, 8, 13, 7), Piles(17, 8, 13, 6)}));
  // Sultan: the divan's eight cards, the flip pile, the centre, the
  // foundations; one counter, the redeals used.
  layouts.push_back(Padded(43, 87, {Piles(0, 8, 1), Piles(8, 1, 104, 87), Piles(9, 1, 1), Piles(10, 8, 13)}, {{0, 2}}));
  // Alhambra: the reserves, the flip pile, the waste, the foundations; the
  // redeals used, three unused bytes, then the stock's count as a
  // little-endian int32, which after a redeal is the number of cards the
  // waste held (at most 96: every card but the eight foundations' own).
  layouts.push_back(Padded(36, 96, {Piles(0, 8, 4), Piles(8, 1, 1), Piles(9, 1, 104, 96), Piles(10, 8, 13)},
                           {{0, 2}, {0, 0}, {0, 0}, {0, 0}, {0, 96}, {0, 0}, {0, 0}, {0, 0}}));
  // Batsford: column i holds at most its i face-down cards and a run from
  // king to ace; the flip pile, the three kings of the reserve, the
  // foundations.
  std::vector<Item> batsford;
  for (int pile = 0; pile < 10; ++pile) batsford.push_back(Piles(pile, 1, 22, pile + 13));
  for (Item item : {Piles(10, 1, 49), Piles(11, 1, 3), Piles(12, 8, 13)}) batsford.push_back(item);
  layouts.push_back(Padded(37, 49, batsford));
  // Aces and Kings: the four one-card columns, the flip pile (at most the
  // stock's 74 cards), the two reserves, the eight foundations.
  layouts.push_back(Padded(35, 74, {Piles(0, 4, 1), Piles(4, 1, 104, 74), Piles(5, 2, 13), Piles(7, 8, 13)}));
  // Terrace: the nine columns, the flip pile (at most the stock's 90
  // cards), the terrace, the foundations; one counter, the foundations'
  // base rank (0 until the first foundation card).
  layouts.push_back(
      Padded(44, 90, {Piles(0, 9, 15), Piles(9, 1, 104, 90), Piles(10, 1, 11), Piles(11, 8, 13)}, {{0, 13}}));
}

std::string PenguinHasABeak(const Record& record) {
  return record.beakRank == 0 ? "the beak is out of range" : "";
}

// The open games: no stock.
void AddOpen(std::vector<SolRecordLayout>& layouts) {
  const Item emptyRank = Byte<&Record::emptyRank>(0, 13);
  layouts.push_back(Layout(1, 0, {Piles(13, 4, 13), Piles(0, 13, 11), Skip(1), Positions()}));
  layouts.push_back(Layout(3, 0, {Piles(8, 4, 13), Piles(0, 8, 13), Positions()}));
  layouts.push_back(Layout(12, 0, {Piles(0, 8, 11), Piles(8, 8, 1), Piles(16, 4, 13), Positions()}));
  layouts.push_back(Layout(15, 0, {Piles(0, 6, 14), Piles(6, 1, 22), Piles(7, 4, 13), Skip(2), Positions()}));
  layouts.push_back(Layout(16, 0, {Piles(10, 4, 13), Piles(0, 10, 13), Skip(2), Positions(), emptyRank, Skip(3)}));
  layouts.push_back(Layout(17, 0, {Piles(0, 8, 18), Piles(8, 4, 1), Piles(12, 4, 13), Positions()}));
  layouts.push_back(
      Layout(22, 0, {Piles(16, 4, 13), Piles(0, 16, 7), Positions(), UByte<&Record::redeals>(0, 3), Skip(3)}));
  layouts.push_back(Layout(24, 0,
                           {Piles(14, 4, 13), Piles(0, 7, 18), Piles(7, 7, 1), Skip(3), Positions(), emptyRank,
                            Byte<&Record::beakRank>(-1, 13), Skip(2)}));
  layouts.back().extraCheck = &PenguinHasABeak;
  layouts.push_back(Layout(28, 0, {Piles(0, 10, 18), Piles(10, 4, 1), Piles(14, 4, 13), Positions()}));
  layouts.push_back(Layout(29, 0, {Piles(0, 18, 3), Piles(18, 4, 13), Skip(2), Positions(), emptyRank, Skip(3)}));
}

// The removal games: Pyramid's card links, Baroness's draws to come, Gaps'
// redeals.
void AddRemoval(std::vector<SolRecordLayout>& layouts) {
  layouts.push_back(Layout(2, 47,
                           {Piles(0, 5, 13), Piles(5, 1, 52), Piles(6, 2, 13), Skip(1), Positions(),
                            Int<&Record::drawsLeft>(1, 48)}));  // Baroness
  layouts.push_back(Layout(19, 0, {Piles(0, 4, 13), Positions(), Byte<&Record::redeals>(0, 2), Skip(3)}));  // Gaps
  layouts.push_back(Layout(23, 0, {Piles(16, 1, 52), Piles(0, 6, 8), Piles(6, 10, 1), Skip(2), Positions()}));
  // Pyramid's stock pile holds up to 24 cards when drawn cards stay on it:
  // its first card where it always stood, the other 23 after the discard
  // pile, in the byte that was left unused and the ones after it.
  layouts.push_back(Layout(26, 24,
                           {Links(), Positions(), Piles(0, 1, 28), Piles(9, 1, 23), Piles(8, 1, 1), Piles(1, 7, 1),
                            Piles(10, 1, 52), MorePlaces(8, 23, 1)}));
  layouts.push_back(Layout(33, 0, {Piles(0, 18, 3), Piles(18, 1, 52), Skip(2), Positions()}));
}

// The single-foundation and step games.
void AddStep(std::vector<SolRecordLayout>& layouts) {
  const Item redeals = Byte<&Record::redeals>(0, 2);
  layouts.push_back(Layout(0, 48, {Piles(0, 4, 13), Piles(4, 1, 5), Piles(5, 1, 52), Skip(3), Positions(6)}));
  // Spades 0, clubs 1, diamonds 2, hearts 3: the ace, two, three and four
  // that mark Betsy Ross's and Calculation's four step foundations lie in
  // play outside every pile.
  const std::vector<uint8_t> stepKeys = {PackCard(1, 0), PackCard(2, 1), PackCard(3, 2), PackCard(4, 3)};
  SolRecordLayout betsy =
      Layout(4, 44, {Piles(1, 4, 13), Piles(0, 1, 52), Skip(4), Positions(10), redeals, Skip(3)});
  SolRecordLayout calculation =
      Layout(7, 48, {Piles(6, 4, 13), Piles(0, 5, 18), Piles(5, 1, 1), Skip(1), Positions(10)});
  betsy.fixedCodes = calculation.fixedCodes = stepKeys;
  layouts.push_back(betsy);
  layouts.push_back(calculation);
  // Clock: the cards matched away, one a point.
  layouts.push_back(Layout(9, 3, {Piles(0, 12, 13), Piles(12, 1, 4), Piles(13, 1, 1), Skip(3), Positions(14)},
                           Loose::SCORE));
  layouts.push_back(Layout(13, 0, {Piles(0, 4, 13), Piles(4, 1, 1), Piles(5, 8, 52), Skip(3), Positions(13)}));
  layouts.push_back(Layout(18, 46,
                           {Piles(6, 4, 13), Piles(0, 5, 15), Skip(52), Piles(5, 1, 52), Skip(1), Positions(11),
                            Byte<&Record::baseRank>(0, 13), Skip(3)}));
  // Golf keeps six places a column: the six-column deal lays six cards on
  // each, and a saved game must not lose the sixth.
  layouts.push_back(Layout(20, 17, {Piles(0, 7, 6), Piles(7, 1, 52), Skip(2), Positions(8)}));
}

// The grid games: the whole deck may wait in the stock.
void AddGrid(std::vector<SolRecordLayout>& layouts) {
  // Bowling: pins, ball piles, the turned card, one to four bowlers.
  layouts.push_back(Layout(5, 52,
                           {Piles(0, 10, 4), Piles(11, 2, 3), Piles(10, 1, 1), Skip(1), Positions(),
                            Byte<&Record::bowlers>(1, 4), Skip(3)}));
  // Cribbage Square: the grid, the next card, the crib.
  layouts.push_back(Layout(10, 52, {Piles(0, 16, 1), Piles(16, 1, 1), Piles(17, 1, 4), Skip(3), Positions()}));
  // Poker Square: the grid, the next card, the discards.
  layouts.push_back(Layout(25, 52, {Piles(0, 25, 1), Piles(25, 1, 1), Piles(26, 1, 5), Skip(1), Positions()}));
  // Slide: the grid, the set piles, the next card, the discard row.
  layouts.push_back(
      Layout(30, 52, {Piles(0, 24, 1), Piles(26, 5, 9), Piles(24, 1, 1), Piles(25, 1, 52), Skip(2), Positions()}));
}

// Euchre solitaire: the up card, North's first card, the player's five
// cards and the card on the trick spot, one place each; the hand's trump,
// tricks taken and who leads, the stakes, and each side's match points
// (at most 13: 9, then a hand of 4). The stock holds at most 18 cards.
void AddEuchre(std::vector<SolRecordLayout>& layouts) {
  constexpr const char* kFlag = "a flag is neither set nor clear";
  constexpr const char* kPoints = "the points are out of range";
  layouts.push_back(Layout(14, 18,
                           {Piles(5, 1, 1), Piles(6, 1, 1), Piles(0, 5, 1), Piles(7, 1, 1), Positions(),
                            Value<&Record::trumpSuit>(2, true, 0, 3, "no trump is named"),
                            Value<&Record::tricksWon>(2, true, 0, 5, "the tricks are out of range"),
                            Value<&Record::yourPoints>(2, true, 0, 13, kPoints),
                            Value<&Record::northPoints>(2, true, 0, 13, kPoints),
                            Value<&Record::playerLeads>(1, false, 0, 1, kFlag),
                            Value<&Record::doubleStakes>(1, false, 0, 1, kFlag), Skip(2)},
                           Loose::UNCHECKED));
}

// The arcade games' clock and round, as the game's rules allow.
Item Clock(int id) { return Int<&Record::secondsLeft>(0, FindArcadeRules(id)->roundSeconds); }
Item Round(int id) { return Int<&Record::level>(1, FindArcadeRules(id)->rounds); }

// The arcade games: the round's clock, round and total and the game's own
// counters; the cards a round clears stay in play in no pile.
void AddArcade(std::vector<SolRecordLayout>& layouts) {
  const Item total = Int<&Record::total>(-kMostPoints, kMostPoints);
  // Refused cards and draws have no bound but the player's patience.
  const Item draws = Int<&Record::stockDraws>(0, kMostPoints);
  const Item timer = UByte<&Record::timerStarted>(0, 1);
  for (auto [id, items] : std::initializer_list<std::pair<int, std::vector<Item>>>{
           {SOL_TRITOWERS,
            {Links(), Positions(), Piles(0, 1, 28), Piles(1, 1, 52), Clock(SOL_TRITOWERS), Round(SOL_TRITOWERS),
             Int<&Record::chains>(0, kOneDeck), total, draws, timer, Skip(3)}},
           {SOL_FUN,
            {Piles(0, 5, 13), Piles(5, 1, 1), Piles(6, 1, 1), Skip(1), Positions(), Clock(SOL_FUN), Round(SOL_FUN),
             total}},
           {SOL_ZIP,
            {Piles(0, 4, 13), Piles(4, 1, 1), Piles(5, 1, 3), Positions(), UByte<&Record::twentyOnes>(0, 255),
             UByte<&Record::fiveCards>(0, 255), Skip(2), Clock(SOL_ZIP), Round(SOL_ZIP),
             Int<&Record::bustCount>(0, kMostPoints), total}},
           {SOL_TAKETWO,
            {Links(), Positions(), Piles(0, 1, 33), Piles(1, 1, 52), Skip(3), Clock(SOL_TAKETWO), Round(SOL_TAKETWO),
             Int<&Record::pairs>(0, kOneDeck), Int<&Record::runs>(0, kOneDeck), total, timer, Skip(3)}},
           {SOL_ELEVENUP,
            {Links(), Positions(), Piles(0, 1, 22), Piles(1, 1, 52), Skip(2), Clock(SOL_ELEVENUP),
             Round(SOL_ELEVENUP), Int<&Record::elevens>(0, kOneDeck), total, draws, Int<&Record::rows>(0, kOneDeck),
             timer, Skip(3)}},
       })
    layouts.push_back(Layout(id, kOneDeck, items, Loose::ANY));
}

std::vector<SolRecordLayout> MakeLayouts() {
  std::vector<SolRecordLayout> layouts;
  AddFamily(layouts);
  AddTwoDeck(layouts);
  AddOpen(layouts);
  AddRemoval(layouts);
  AddStep(layouts);
  AddGrid(layouts);
  AddArcade(layouts);
  AddEuchre(layouts);
  for (SolRecordLayout& layout : layouts) Finish(layout);
  return layouts;
}

}  // namespace

const SolRecordLayout* FindSolRecordLayout(int gameId) {
  static const std::vector<SolRecordLayout> layouts = MakeLayouts();
  for (const SolRecordLayout& layout : layouts)
    if (layout.gameId == gameId) return &layout;
  return nullptr;
}

}  // namespace sol
