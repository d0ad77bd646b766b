// The lookahead player of the open solitaires whose search models share it:
// FreeCell, Penguin, Eight Off and Sea Haven Towers. It plays cards to the
// foundations first; otherwise it digs: it makes the move (a card or run to
// another column, or a card into a free cell) that uncovers a foundation
// card soonest, looking at most four cards deep; otherwise it brings a cell
// card back to a column, and (Penguin) last makes any column move. The games
// differ only in their piles, how a column builds, what an empty column
// takes and their deals; one rule table per game says so.
#pragma once

#include <cstdint>

#include "Card/solitaire/solsearch.h"

namespace sol {

// How a column builds down.
enum LookaheadStacking : uint8_t {
  STACK_ALTERNATE_COLOUR,  // FreeCell
  STACK_SAME_SUIT,         // Eight Off, Sea Haven Towers
  STACK_SAME_SUIT_WRAP,    // Penguin: a king goes on the ace of its suit
};

// What an empty column takes.
enum LookaheadEmpty : uint8_t {
  EMPTY_COLUMN_ANY,
  EMPTY_COLUMN_KING,
  EMPTY_COLUMN_BELOW_BASE,  // Penguin's restricted filling: one below the beak
};

struct LookaheadRules {
  int reserves = 4;
  int hands = 8;
  // The most cards a column of the table holds; a move that would overfill
  // one is refused there, so the model makes none.
  int capacity = 18;
  LookaheadStacking stacking = STACK_ALTERNATE_COLOUR;
  LookaheadEmpty empty = EMPTY_COLUMN_ANY;
  // What an empty column takes when the game's option 0 is on (Eight Off's
  // only kings, Penguin's restricted filling).
  LookaheadEmpty emptyWithOption0 = EMPTY_COLUMN_ANY;
  // Penguin: a column move may carry the column's whole same-suit run; the
  // foundations start at the beak's rank and turn from king to ace.
  bool runs = false;
  // FreeCell: a coin flip orders the columns for foundation plays.
  bool flipFoundationOrder = false;
  // Penguin: when nothing else is left, any column move.
  bool plainColumnMoves = false;
  // The deal: the cards dealt to the cells, without and with the game's
  // option 1 (Eight Off's four to reserves), the rest in columns (the
  // first ones one longer where they do not come out even), the cells'
  // cards written down after the columns' rows. Penguin's beak deal
  // instead starts the foundations with the first card and its rank.
  int dealtReserves[2] = {0, 0};
  bool beakDeal = false;
};

// The rule table of lookahead game `game` (12, 17, 24, 28).
const LookaheadRules& LookaheadRulesOf(int game);

// Pile numbers follow the record: reserves from 1, then the hands, then
// the four foundations.
constexpr int LOOKAHEAD_MAX_RESERVES = 8;
constexpr int LOOKAHEAD_MAX_HANDS = 10;
constexpr int LOOKAHEAD_FOUNDATIONS = 4;

struct LookaheadSearchRecord : SearchLog<SolSearchMove> {
  SolStack reserves[LOOKAHEAD_MAX_RESERVES];
  SolStack hands[LOOKAHEAD_MAX_HANDS];
  SolStack foundations[LOOKAHEAD_FOUNDATIONS];
  // The foundations' first rank (the ace, or Penguin's beak).
  int32_t baseRank = 1;
  // The options the attempt was dealt with (Penguin: restricted filling,
  // fourth first; Eight Off: only kings, four to reserves).
  uint8_t option0 = 0;
  uint8_t option1 = 0;
};

// The shared player; each game gives its rules and its deal.
class LookaheadSearchState : public SearchModel<LookaheadSearchRecord, PiledSearchState> {
 public:
  LookaheadSearchState(const LookaheadRules& rules, SolSearchOptionReader reader) : SearchModel(reader), rules(rules) {
    NamePiles({{state.reserves, rules.reserves}, {state.hands, rules.hands}, {state.foundations, LOOKAHEAD_FOUNDATIONS}});
  }

  // Resets the record, then deals a shuffled deck in the game's layout.
  void Deal(bool option0, bool option1);
  void RecordDeal() override;

  void ChooseMove(SolSearchMove& move) override;
  void ApplyMove(const SolSearchMove& move) override;
  bool IsLost() override;
  bool IsWon() override;

  bool CanStackOn(CardCode card, CardCode onto) const;
  // A single card onto the pile (a column with room left).
  bool CanMoveToHand(CardCode card, int pile) const;
  bool CanMoveToFoundation(CardCode card, int pile) const;
  // The card a column move from one hand to another lifts (with the cards
  // above it), EMPTY_CARD when there is none.
  CardCode MovableCard(int from, int to) const;
  int CountEmptyReserves() const;
  bool FitsOtherHand(CardCode card, int exceptHand) const;
  int CountFitting(int hand, CardCode b, CardCode c, CardCode d) const;
  // The lookahead: is the move useful, and at what depth (1 to 4)?
  bool FreesFoundationCard(int from, int to, int* depth) const;
  bool FreesFoundationCardViaReserve(int from, int reserve, int* depth) const;

  int FirstHand() const { return rules.reserves + 1; }
  int LastHand() const { return rules.reserves + rules.hands; }
  int FirstFoundation() const { return LastHand() + 1; }
  int LastFoundation() const { return LastHand() + LOOKAHEAD_FOUNDATIONS; }
  bool IsReserve(int pile) const { return pile >= 1 && pile <= rules.reserves; }
  bool IsHand(int pile) const { return pile >= FirstHand() && pile <= LastHand(); }
  bool IsFoundation(int pile) const { return pile >= FirstFoundation() && pile <= LastFoundation(); }
  const LookaheadRules& Rules() const { return rules; }
  LookaheadEmpty EmptyRule() const { return state.option0 ? rules.emptyWithOption0 : rules.empty; }

 protected:
  void DealFromOptions() override;

 private:
  // Lays the shuffled deck out (the record is already cleared).
  void DealCards(LogicalDeck& deck);
  void DealBeak(LogicalDeck& deck);
  int DealtReserves() const { return rules.dealtReserves[state.option1 ? 1 : 0]; }
  // The lookahead below the card at slot k of a hand, with extra reserves
  // that the move itself fills.
  bool Uncovers(int from, int k, int filled, int* depth) const;
  bool FoundationTakes(CardCode card) const;
  // The first empty cell, 0 when none.
  int FirstEmptyReserve() const;
  // The depths of one source's column moves within one choice (0: none).
  struct DigMemo {
    int Depth(const LookaheadSearchState& model, int from, CardCode card);
    CardCode cards[2] = {};
    int depths[2] = {};
    int count = 0;
  };
  int FoundationFor(CardCode card) const;
  // The first card of the run at the top of a hand (the top card when the
  // card under it does not lead to it).
  int RunBase(const SolStack& hand, int top) const;
  bool Follows(CardCode below, CardCode above) const;

  LookaheadRules rules;
};

// One lookahead game's model: the shared player over game `Game`'s rule
// table.
template <int Game>
class LookaheadGameState : public LookaheadSearchState {
 public:
  explicit LookaheadGameState(SolSearchOptionReader reader = nullptr)
      : LookaheadSearchState(LookaheadRulesOf(Game), reader) {}
};

// FreeCell (17): four cells, eight columns built down in alternate colours.
using FourFreeSearchState = LookaheadGameState<17>;
// Penguin (24): seven cells, seven columns built down in suit turning from
// ace to king; the reader answers option 0 (restricted filling) and 1
// (fourth first).
using PenguinSearchState = LookaheadGameState<24>;
// Eight Off (12): eight cells, eight columns of at most eleven cards built
// down in suit; the reader answers option 0 (only kings) and 1 (four to
// reserves).
using EightSearchState = LookaheadGameState<12>;
// Sea Haven Towers (28): four cells (two dealt), ten columns built down in
// suit, an empty column takes only a king.
using SeahavenSearchState = LookaheadGameState<28>;

}  // namespace sol
