// The winnable-deal models of the single-foundation and removal games:
// Golf plays column and stock cards one rank up or down onto its one
// foundation; Pyramid and Baroness take kings alone and pairs that add up
// to thirteen, Nestor pairs of equal rank; Clock simply plays its deal out,
// as the game leaves no choice. Every removed card sinks onto one
// foundation. A pair is one move of two halves, logged as two entries.
#pragma once

#include <cstdint>

#include "Card/solitaire/solsearch.h"

namespace sol {

// ---------------------------------------------------------------------------
// What the removal models share.

// The pile's top card onto the foundation; EMPTY_CARD when it had none.
CardCode SinkTop(SolStack& from, SolStack& foundation);

// Two cards of the thirteen games (Pyramid, Baroness): ranks adding up to
// thirteen.
inline bool MakeThirteen(CardCode a, CardCode b) {
  return a != EMPTY_CARD && b != EMPTY_CARD && GetRank(a) + GetRank(b) == KING;
}
inline bool IsKingCard(CardCode card) { return card != EMPTY_CARD && GetRank(card) == KING; }

// A run of places to scan, from `first` to `last` either way round.
struct ScanOrder {
  int first;
  int last;
};

// The first i of `outer`, then the first j != i of `inner`, whose cards
// (cardAt gives EMPTY_CARD for a place that takes no part) match; false
// when none do.
template <class CardAt, class Match>
bool FindPair(ScanOrder outer, ScanOrder inner, CardAt cardAt, Match match, int& i, int& j) {
  const int outerStep = outer.last >= outer.first ? 1 : -1;
  const int innerStep = inner.last >= inner.first ? 1 : -1;
  for (int a = outer.first;; a += outerStep) {
    const CardCode card = cardAt(a);
    if (card != EMPTY_CARD)
      for (int b = inner.first;; b += innerStep) {
        if (b != a && match(card, cardAt(b))) {
          i = a;
          j = b;
          return true;
        }
        if (b == inner.last) break;
      }
    if (a == outer.last) break;
  }
  return false;
}

// A model whose moves have two halves: a pair, or a single card (or a
// stock turn) with an absent second half (`from` 0). The attempt frame
// plays one move at a time; the chosen pair waits here for its apply.
template <class Move>
class PairSearchState : public PiledSearchState {
 public:
  virtual void ChooseMove(Move& first, Move& second) = 0;
  virtual void ApplyMove(const Move& first, const Move& second) = 0;

 protected:
  void ChooseMove(SolSearchMove& move) final {
    chosen[0] = chosen[1] = Move{};
    ChooseMove(chosen[0], chosen[1]);
    move.from = chosen[0].from;
    move.to = chosen[0].to;
  }
  void ApplyMove(const SolSearchMove&) final { ApplyMove(chosen[0], chosen[1]); }

  // The first half and, when present, the second into the log; false, and
  // nothing logged, once the log is full.
  static bool LogHalves(Move* log, int32_t& numMoves, const Move& first, const Move& second) {
    if (numMoves >= SEARCH_MAX_MOVES) return false;
    log[numMoves++] = first;
    if (second.from != 0 && numMoves < SEARCH_MAX_MOVES) log[numMoves++] = second;
    return true;
  }

 private:
  Move chosen[2];
};

// ---------------------------------------------------------------------------
// Golf (game 20).

enum GolfPile {
  GS_STOCK = 1,
  GS_HAND1 = 2,
  GS_FOUNDATION = 9,
};

struct GolfSearchRecord : SearchLog<SolSearchMove> {
  SolStack stock;
  SolStack hands[7];
  SolStack foundation;
  uint8_t sixColumns = 0;
  uint8_t noPlayOnKing = 0;
};

// Seven columns of five (six of six), the stock turned one card at a time
// onto the foundation. The reader answers Golf's options 0 (six columns)
// and 1 (no kings).
class GolfSearchState : public SearchModel<GolfSearchRecord, PiledSearchState> {
 public:
  explicit GolfSearchState(SolSearchOptionReader reader = nullptr) : SearchModel(reader) {
    NamePiles({{&state.stock}, {state.hands, 7}, {&state.foundation}});
  }
  void Deal(bool sixColumns, bool noPlayOnKing);
  void RecordDeal() override;
  void ChooseMove(SolSearchMove& move) override;
  void ApplyMove(const SolSearchMove& move) override;
  bool IsLost() override;
  bool IsWon() override;

  bool CanPlayOn(CardCode card, CardCode onto) const;
  bool CanMoveToFoundation(CardCode card) const;
  bool IsGoodPlay(int hand) const;

 protected:
  void DealFromOptions() override;
};

// ---------------------------------------------------------------------------
// Pyramid (game 26).

enum PyramidPile {
  PS_STOCK = 1,
  PS_PYRAMID = 2,
  PS_FLIP = 3,
  PS_WASTE = 4,
  PS_RESERVE = 6,
  PS_FOUNDATION = 7,
};

constexpr int PYRAMID_CARDS = 28;
constexpr int PYRAMID_RESERVES = 7;
// An attempt stops at this many log entries.
constexpr int PYRAMID_MAX_LOGGED = 400;

// One half of a Pyramid move: the pile, where it goes, and the place in
// the pyramid or the reserve.
struct PyramidSearchMove {
  int32_t from = 0;
  int32_t to = 0;
  int32_t index = 0;
};

struct PyramidSearchRecord : SearchLog<PyramidSearchMove> {
  SolStack stock;
  SolStack pyramid;
  SolStack foundation;
  SolStack flip;
  SolStack waste;
  SolStack reserve;
  uint8_t allToWin = 0;
  uint8_t noReserve = 0;
  uint8_t noWastePile = 0;
};

// A pyramid of 28, a reserve row of seven (or none) and a stock turned
// once, one card at a time. The reader answers Pyramid's options 1 (all to
// win), 2 (no reserve) and 3 (no waste pile).
class PyramidSearchState : public SearchModel<PyramidSearchRecord, PairSearchState<PyramidSearchMove>> {
 public:
  explicit PyramidSearchState(SolSearchOptionReader reader = nullptr) : SearchModel(reader) {}
  void Deal(bool allToWin, bool noReserve, bool noWastePile);
  void RecordDeal() override;
  using PairSearchState::ApplyMove;
  using PairSearchState::ChooseMove;
  void ChooseMove(PyramidSearchMove& first, PyramidSearchMove& second) override;
  void ApplyMove(const PyramidSearchMove& first, const PyramidSearchMove& second) override;
  bool IsLost() override;
  bool IsWon() override;

  bool IsExposed(int position) const;
  int CountParents(int position) const;
  bool PyramidHoldsCards() const;

 protected:
  void DealFromOptions() override;

 private:
  // The cards one pairing scan sees: pyramid places 0-27 (exposed ones
  // only), then the waste's top, the flip's top and the reserve places.
  CardCode Playable(int place) const;
  PyramidSearchMove HalfAt(int place) const;
  bool PairScan(bool twoParentsOnly, PyramidSearchMove& first, PyramidSearchMove& second) const;
  int Reserves() const { return state.noReserve ? 0 : PYRAMID_RESERVES; }

};

// ---------------------------------------------------------------------------
// Nestor (game 23).

enum NestorPile {
  NS_HAND1 = 1,
  NS_RESERVE1 = 7,
  NS_FOUNDATION = 17,
};

struct NestorSearchRecord : SearchLog<SolSearchMove> {
  SolStack hands[6];
  SolStack foundation;
  SolStack reserves[10];
  uint8_t fourReserves = 0;
};

// Six columns and ten single-card reserves (eight-card columns and four
// reserves with the reader's option 0); pairs of equal rank.
class NestorSearchState : public SearchModel<NestorSearchRecord, PairSearchState<SolSearchMove>> {
 public:
  explicit NestorSearchState(SolSearchOptionReader reader = nullptr) : SearchModel(reader) {
    NamePiles({{state.hands, 6}, {state.reserves, 10}, {&state.foundation}});
  }
  void Deal(bool fourReserves);
  void RecordDeal() override;
  using PairSearchState::ApplyMove;
  using PairSearchState::ChooseMove;
  void ChooseMove(SolSearchMove& first, SolSearchMove& second) override;
  void ApplyMove(const SolSearchMove& first, const SolSearchMove& second) override;
  bool IsLost() override;
  bool IsWon() override;

  bool FreesPair(int hand) const;

 protected:
  void DealFromOptions() override;

};

// ---------------------------------------------------------------------------
// Baroness (game 2).

enum BaronessPile {
  BARONS_STOCK = 1,
  BARONS_FOUNDATION = 2,
  BARONS_HAND1 = 3,
};

struct BaronSearchRecord : SearchLog<SolSearchMove> {
  SolStack stock;
  SolStack hands[7];
  SolStack foundation;
};

// Five columns fed five cards a deal from the stock, the last two onto two
// side piles; kings alone and pairs adding up to thirteen. No options.
class BaronSearchState : public SearchModel<BaronSearchRecord, PairSearchState<SolSearchMove>> {
 public:
  BaronSearchState() { NamePiles({{&state.stock}, {&state.foundation}, {state.hands, 7}}); }
  void Deal();
  void RecordDeal() override;
  using PairSearchState::ApplyMove;
  using PairSearchState::ChooseMove;
  void ChooseMove(SolSearchMove& first, SolSearchMove& second) override;
  void ApplyMove(const SolSearchMove& first, const SolSearchMove& second) override;
  bool IsLost() override;
  bool IsWon() override;

 protected:
  void DealFromOptions() override;

};

// ---------------------------------------------------------------------------
// Clock (game 9).

enum ClockPile {
  CLK_WASTE = 1,
  CLK_STOCK = 2,
  CLK_HAND1 = 3,
  CLK_FLIP = 15,
};

struct ClockSearchRecord : SearchLog<SolSearchMove> {
  SolStack waste;
  SolStack hands[12];
  SolStack flip;
  SolStack stock;
};

// Twelve face-down piles of four and a centre pile of four: each card in
// play goes to the pile of its rank (a king to the kings pile) and turns
// up that pile's next card. No options, no coin.
class ClockSearchState : public SearchModel<ClockSearchRecord, PiledSearchState> {
 public:
  ClockSearchState() { NamePiles({{&state.waste}, {&state.stock}, {state.hands, 12}, {&state.flip}}); }
  void Deal();
  void RecordDeal() override;
  void ChooseMove(SolSearchMove& move) override;
  void ApplyMove(const SolSearchMove& move) override;
  bool IsLost() override;
  bool IsWon() override;

  bool IsTopFaceUp(int pile) const;
  void TurnUpTop(int pile);
  // Where a card goes: its rank's pile, the kings to the waste.
  static int HomeOf(CardCode card);

 protected:
  void DealFromOptions() override;
};

}  // namespace sol
