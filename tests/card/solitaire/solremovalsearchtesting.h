// The removal and single-foundation search models (Golf, Pyramid, Nestor,
// Baroness, Clock) for their tests: the option sets each game's search
// reads, and each model laid again from a deal record as the game deals it,
// so that a won attempt's log can be played once more on its deal.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Card/solitaire/solremovalsearch.h"

namespace soltest {

using namespace sol;

// The options the running set answers yes to, by bit.
inline int& SearchBits() {
  // An inline function's static is one object for the whole program, so every file including this
  // header shares these bits. They keep their value from one test to the next until assigned again
  // through the returned reference.
  static int bits = 0;
  return bits;
}
// The range check comes first so that the shift count stays within 0 to 7; an option outside that
// range answers no. With bits 6, options 1 and 2 answer yes.
inline bool SearchBit(int option) { return option >= 0 && option < 8 && (SearchBits() >> option & 1) != 0; }

// The factories capture nothing and hand SearchBit to the model, so `bits` must be stored in
// SearchBits() for a model to see this set's options.
struct RemovalSearchSet {
  const char* name;
  int id;
  int bits;  // by option number
  // Returns a model made with plain new, which the caller then owns.
  std::function<SolitaireSearchState*()> make;
  // Lays `mirror` from the won model's deal record, as the game deals it.
  std::function<void(SolitaireSearchState& mirror, const SolitaireSearchState& won)> lay;
};

template <class Model>
Model& As(SolitaireSearchState& state) {
  // The cast is unchecked: the caller must know the model's real type, here from the set's id or
  // its lay function.
  return static_cast<Model&>(state);
}
template <class Model>
const Model& As(const SolitaireSearchState& state) {
  return static_cast<const Model&>(state);
}

// Writes the deal's codes from `n` on into the stock, its top first.
inline void LayStock(SolStack& stock, const CardCode* deal, int n) {
  // The top is the highest index: with three cards left, deal[n] goes to cards[2] and deal[n + 2]
  // to cards[0].
  const int cards = SEARCH_DEAL_SIZE - n;
  stock.Clear(true);
  for (int k = 0; k < cards; ++k) stock.cards[cards - 1 - k] = deal[n + k];
}

inline void LayGolf(SolitaireSearchState& mirror, const SolitaireSearchState& won) {
  auto& m = As<GolfSearchState>(mirror);
  const auto& w = As<GolfSearchState>(won);
  // The options come from the won model, not from SearchBits(), so the mirror takes the shape its
  // deal was made for whatever bits are set now.
  m.Deal(w.state.sixColumns, w.state.noPlayOnKing);
  // Six columns of six take 36 codes, seven columns of five take 35; the stock starts at the code
  // after them.
  const int hands = w.state.sixColumns ? 6 : 7;
  const int depth = w.state.sixColumns ? 6 : 5;
  int n = 0;
  // Codes run across the columns row by row: with seven columns, deal[7] is the second card of
  // hand 0.
  for (int row = 0; row < depth; ++row)
    for (int h = 0; h < hands; ++h) m.state.hands[h].cards[row] = w.state.deal[n++];
  LayStock(m.state.stock, w.state.deal, n);
}

inline void LayPyramid(SolitaireSearchState& mirror, const SolitaireSearchState& won) {
  auto& m = As<PyramidSearchState>(mirror);
  const auto& w = As<PyramidSearchState>(won);
  m.Deal(w.state.allToWin, w.state.noReserve, w.state.noWastePile);
  int n = 0;
  // The reserve takes the first codes of the deal. Without it the pyramid starts at deal[0], which
  // is why `n` is carried on and not fixed.
  if (!w.state.noReserve)
    for (int j = 0; j < PYRAMID_RESERVES; ++j) m.state.reserve.cards[j] = w.state.deal[n++];
  for (int p = 0; p < PYRAMID_CARDS; ++p) m.state.pyramid.cards[p] = w.state.deal[n++];
  LayStock(m.state.stock, w.state.deal, n);
}

inline void LayNestor(SolitaireSearchState& mirror, const SolitaireSearchState& won) {
  auto& m = As<NestorSearchState>(mirror);
  const auto& w = As<NestorSearchState>(won);
  m.Deal(w.state.fourReserves);
  // The columns take 48 codes with four reserves and 42 otherwise.
  const int depth = w.state.fourReserves ? 8 : 7;
  int n = 0;
  for (int row = 0; row < depth; ++row)
    for (int h = 0; h < 6; ++h) m.state.hands[h].cards[row] = w.state.deal[n++];
  // Every code left after the columns gets a reserve of its own, so the deal's size ends the loop
  // and no stock is laid.
  for (int r = 0; n < SEARCH_DEAL_SIZE; ++r) m.state.reserves[r].cards[0] = w.state.deal[n++];
}

inline void LayBaroness(SolitaireSearchState& mirror, const SolitaireSearchState& won) {
  auto& m = As<BaronSearchState>(mirror);
  const auto& w = As<BaronSearchState>(won);
  m.Deal();
  // Only the first row of five lies on the table; the later cards wait in the stock, with deal[5]
  // on top.
  for (int h = 0; h < 5; ++h) m.state.hands[h].cards[0] = w.state.deal[h];
  LayStock(m.state.stock, w.state.deal, 5);
}

inline void LayClock(SolitaireSearchState& mirror, const SolitaireSearchState& won) {
  auto& m = As<ClockSearchState>(mirror);
  const auto& w = As<ClockSearchState>(won);
  m.Deal();
  int n = 0;
  // Four rounds over twelve hands take 48 codes, so deal[12] is the second card of hand 0 and the
  // stock starts at deal[48].
  for (int round = 0; round < 4; ++round)
    for (int h = 0; h < 12; ++h) m.state.hands[h].cards[round] = w.state.deal[n++];
  LayStock(m.state.stock, w.state.deal, n);
}

// Every option set the five searches read: Golf by options 0 and 1,
// Pyramid by options 1 to 3, Nestor by option 0.
inline const std::vector<RemovalSearchSet>& RemovalSearchSets() {
  // Built on the first call and kept, so the returned reference stays good for later callers.
  static const std::vector<RemovalSearchSet> sets = [] {
    std::vector<RemovalSearchSet> list;
    const char* golf[] = {"Golf", "GolfSixColumns", "GolfNoKings", "GolfSixColumnsNoKings"};
    // The index is the bit set itself: entry 3 turns on options 0 and 1.
    for (int bits = 0; bits < 4; ++bits)
      list.push_back({golf[bits], 20, bits, [] { return new GolfSearchState(SearchBit); }, LayGolf});
    const char* pyramid[] = {"Pyramid",
                             "PyramidAllToWin",
                             "PyramidNoReserve",
                             "PyramidAllToWinNoReserve",
                             "PyramidNoWastePile",
                             "PyramidAllToWinNoWastePile",
                             "PyramidNoReserveNoWastePile",
                             "PyramidAllToWinNoReserveNoWastePile"};
    // The shift leaves option 0 off. Entry 5 becomes 10, which is options 1 and 3: all to win, no
    // waste pile.
    for (int k = 0; k < 8; ++k)
      list.push_back({pyramid[k], 26, k << 1, [] { return new PyramidSearchState(SearchBit); }, LayPyramid});
    list.push_back({"Nestor", 23, 0, [] { return new NestorSearchState(SearchBit); }, LayNestor});
    list.push_back({"NestorFourReserves", 23, 1, [] { return new NestorSearchState(SearchBit); }, LayNestor});
    list.push_back({"Baroness", 2, 0, [] { return new BaronSearchState; }, LayBaroness});
    list.push_back({"Clock", 9, 0, [] { return new ClockSearchState; }, LayClock});
    return list;
  }();
  return sets;
}

// GoogleTest finds this by the argument's namespace and prints the set's name for a failing
// parameter.
inline void PrintTo(const RemovalSearchSet& set, std::ostream* os) { *os << set.name; }
inline std::string RemovalSearchSetName(const ::testing::TestParamInfo<RemovalSearchSet>& info) {
  return info.param.name;
}

// The log of a won attempt, played on a mirror laid from its deal.
inline void ReplayLog(SolitaireSearchState& mirror, const SolitaireSearchState& won, int id) {
  switch (id) {
    case 26: {
      const auto& w = As<PyramidSearchState>(won);
      auto& m = As<PyramidSearchState>(mirror);
      for (int i = 0; i < w.state.numMoves; ++i) {
        const PyramidSearchMove first = w.state.moves[i];
        PyramidSearchMove second;
        // A removal half followed by another removal half is a pair, but
        // for a king (or a turn) alone.
        const bool single = first.from == PS_STOCK ||
                            (first.from == PS_PYRAMID && IsKingCard(m.state.pyramid.cards[first.index])) ||
                            (first.from == PS_RESERVE && IsKingCard(m.state.reserve.cards[first.index])) ||
                            (first.from == PS_FLIP && IsKingCard(m.state.flip.Top())) ||
                            (first.from == PS_WASTE && IsKingCard(m.state.waste.Top()));
        // The index moves past the second half, so a log of a stock turn, two halves and a king
        // makes three ApplyMove calls. For a single move `second` stays as constructed.
        if (!single) second = w.state.moves[++i];
        m.ApplyMove(first, second);
      }
      return;
    }
    case 23:
    case 2: {
      const SolSearchMove* log = id == 23 ? As<NestorSearchState>(won).state.moves : As<BaronSearchState>(won).state.moves;
      const int count = id == 23 ? As<NestorSearchState>(won).state.numMoves : As<BaronSearchState>(won).state.numMoves;
      for (int i = 0; i < count; ++i) {
        const SolSearchMove first = log[i];
        SolSearchMove second;
        if (id == 23) {
          // Nestor has no single removals: entries are taken two at a time, so six make three
          // calls.
          second = log[++i];
          As<NestorSearchState>(mirror).ApplyMove(first, second);
          continue;
        }
        auto& m = As<BaronSearchState>(mirror);
        // The stock is tested first, so Pile is not asked for it. A king on top goes alone; any
        // other card takes the next entry as its partner.
        if (first.from != BARONS_STOCK && !IsKingCard(m.Pile(first.from).Top())) second = log[++i];
        m.ApplyMove(first, second);
      }
      return;
    }
    case 20: {
      const auto& w = As<GolfSearchState>(won);
      // Each Golf entry is a whole move, with no halves to join.
      for (int i = 0; i < w.state.numMoves; ++i) As<GolfSearchState>(mirror).ApplyMove(w.state.moves[i]);
      return;
    }
    case 9: {
      const auto& w = As<ClockSearchState>(won);
      for (int i = 0; i < w.state.numMoves; ++i) As<ClockSearchState>(mirror).ApplyMove(w.state.moves[i]);
      return;
    }
    // An id without a case plays nothing and leaves the mirror as laid.
    default: return;
  }
}

// Pass only an id from RemovalSearchSets: anything but 20, 26, 23 or 2 is cast to the Clock model.
inline bool MirrorWon(SolitaireSearchState& mirror, int id) {
  switch (id) {
    case 20: return As<GolfSearchState>(mirror).IsWon();
    case 26: return As<PyramidSearchState>(mirror).IsWon();
    case 23: return As<NestorSearchState>(mirror).IsWon();
    case 2: return As<BaronSearchState>(mirror).IsWon();
    default: return As<ClockSearchState>(mirror).IsWon();
  }
}

}  // namespace soltest
