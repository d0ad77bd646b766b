// The winnable-deal search's models of the solitaires: a shuffled deal is
// laid out in plain card stacks and played by a quick greedy player until it
// is won or no move is left. A won deal is handed back as its 52 codes in
// the order the game deals them from its deck. The models never touch the
// table's cards or pictures; they read the game's rule options through a
// reader the game gives them, at the start of every attempt.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "Card/card.h"
#include "kivlib/kivobject.h"

namespace sol {

// The log of one attempt holds this many moves at most; an attempt plays at
// most SEARCH_MOVES_PER_DEAL of them.
constexpr int SEARCH_MAX_MOVES = 10000;
constexpr int SEARCH_MOVES_PER_DEAL = 200;
constexpr int SEARCH_DEAL_SIZE = 52;

// What every model's record keeps beside its piles: the log of the
// attempt's moves and the deal it was dealt, in the game's order.
template <class Move>
struct SearchLog {
  Move moves[SEARCH_MAX_MOVES];
  int32_t numMoves = 0;
  CardCode deal[SEARCH_DEAL_SIZE] = {};
};

// One pile of a model: slot 0 is the bottom card, the occupied slots run
// from slot 0 up to the first empty one. No operation allocates.
class SolStack : public kivObject {
 public:
  static constexpr int SLOTS = 104;

  SolStack() { Clear(true); }
  ~SolStack() override = default;

  // Every slot empty, every face-up flag as given.
  void Clear(bool faceUp);
  int Size() const;
  // The highest occupied card, its slot in slotOut (-1 when empty). The
  // downward scan starts at the first empty probe slot (10, 20, 26, 52), so
  // short piles are found after a few steps.
  CardCode Top(int* slotOut = nullptr) const;
  CardCode GetCard(int slot) const { return slot >= 0 && slot < SLOTS ? cards[slot] : EMPTY_CARD; }
  bool IsFaceUp(int slot) const { return slot >= 0 && slot < SLOTS && faceUp[slot] != 0; }
  // The card's slot, scanning up to the first empty slot; -1 when absent.
  int Find(CardCode card) const;
  // Into the first empty slot, face up; a full stack asserts.
  void Push(CardCode card);
  // Takes the Top card off; EMPTY_CARD from an empty stack.
  CardCode Pop();
  // Empties the slot and gives its card; the slots above keep theirs.
  CardCode RemoveAt(int slot);
  // Moves the card and everything above it, bottom first, into run (104
  // codes), ended by EMPTY_CARD when shorter.
  void SplitFrom(CardCode card, CardCode* run);
  // Lays the run, up to its first EMPTY_CARD, face up onto the stack.
  void AppendRun(const CardCode* run);
  // Moves the card and everything above it onto the other stack; onto
  // itself, or with no card, it asserts and moves nothing (false).
  bool MoveRunOnto(SolStack& to, CardCode card);

  CardCode cards[SLOTS];
  uint8_t faceUp[SLOTS];
};

// A move of a model: pile numbers (1 up, 0 is none).
struct SolSearchMove {
  int32_t from = 0;
  int32_t to = 0;
};

// Sets the move from one pile to another: a model's chooser ends with
// `return Choose(move, from, to);`.
inline void Choose(SolSearchMove& move, int from, int to) { move = {from, to}; }

// The coin the models flip where their players choose at random: a
// sequence of its own, never seeded, the same at every start of the
// program and running on across attempts and searches.
class SolCoinFlip {
 public:
  // Heads when the drawn value is odd.
  static bool Heads();
  // Back to the sequence's start (tests and the bench compare runs).
  static void Restart();
};

// Reads one of the running game's rule options; the game gives its models
// one, so the models stay free of the table.
using SolSearchOptionReader = bool (*)(int option);

// The base of every game's search state.
class SolitaireSearchState : public kivObject {
 public:
  ~SolitaireSearchState() override = default;
  // Deals one fresh shuffled deal and plays it out; true when it was won.
  virtual bool TryDeal() { return false; }
  // The deal of the last attempt in the order the game deals it from its
  // deck (52 codes), or null.
  virtual const CardCode* GetDeal() const { return nullptr; }
  // Moves played in the last attempt.
  int GetMovesPlayed() const { return movesPlayed; }

 protected:
  // Plays the dealt deal out: at most SEARCH_MOVES_PER_DEAL moves while it
  // is neither won nor lost, then its log line; true when won.
  bool PlayOut();
  virtual void ChooseMove(SolSearchMove&) {}
  virtual void ApplyMove(const SolSearchMove&) {}
  virtual bool IsLost() { return true; }
  virtual bool IsWon() { return false; }
  bool IsOver() { return IsLost() || IsWon(); }

  int movesPlayed = 0;
};

// A model whose piles go by number (1 up): the model names its record's
// stacks once, when it is made, and Pile looks a number up in that table.
// The table points into the model itself, so a model is never copied.
class PiledSearchState : public SolitaireSearchState {
 public:
  PiledSearchState() = default;
  PiledSearchState(const PiledSearchState&) = delete;
  PiledSearchState& operator=(const PiledSearchState&) = delete;

  // Pile `number`; a number the table does not name asserts and gives pile 1.
  SolStack& Pile(int number);
  const SolStack& Pile(int number) const;
  CardCode TopOf(int number) const { return Pile(number).Top(); }
  int PileCount() const { return pileCount; }

 protected:
  // A run of `count` stacks of the record, numbered on from the last.
  struct PileRun {
    SolStack* stacks;
    int count = 1;
  };
  // Names pile number `number` (1 up).
  void SetPile(int number, SolStack& stack);
  // Names the runs' stacks 1 up in the order given.
  void NamePiles(std::initializer_list<PileRun> runs);
  // The foundation holds the whole deck; every other pile must then be
  // empty (an assertion where one is not).
  bool DeckOnto(int foundation) const;

  static constexpr int MAX_PILES = 24;
  SolStack* piles[MAX_PILES + 1] = {};
  int pileCount = 0;
};

// What every game's model keeps beside the attempt frame: its record (the
// piles, the move log, the deal), the reader of the game's rule options and
// the attempt itself: deal from the options, write the deal down in the
// game's order, play it out. A game gives DealFromOptions and RecordDeal.
template <class Record, class Base = SolitaireSearchState>
class SearchModel : public Base {
 public:
  bool TryDeal() override {
    DealFromOptions();
    RecordDeal();
    return this->PlayOut();
  }
  const CardCode* GetDeal() const override { return state.deal; }
  // Writes the deal in the order the game takes the cards from its deck.
  virtual void RecordDeal() = 0;
  using SolitaireSearchState::IsOver;

  Record state;

 protected:
  SearchModel() = default;
  template <class... BaseArgs>
  explicit SearchModel(SolSearchOptionReader reader, BaseArgs&&... args)
      : Base(static_cast<BaseArgs&&>(args)...), options(reader) {}
  // Deals a fresh attempt with the options the reader answers now.
  virtual void DealFromOptions() = 0;
  // The reader's answer; off without a reader.
  bool Option(int option) const { return options && options(option); }

  SolSearchOptionReader options = nullptr;
};

// Klondike's piles by number.
enum KlondikePile {
  KS_STOCK = 1,
  KS_WASTE = 2,
  KS_HAND1 = 3,
  KS_FOUNDATION1 = 10,
  KS_PILES = 13,
};

struct KlondikeSearchRecord : SearchLog<SolSearchMove> {
  SolStack stock;
  SolStack waste;
  SolStack hands[7];
  SolStack foundations[4];
  int32_t maxRedeals = 0;
  int32_t numToFlip = 1;
  int32_t numRedeals = 0;
};

// Klondike (game 21): seven hands, the stock turned one or three at a time,
// four foundations in suit from the ace. The reader answers Klondike's rule
// options 0 to 3 (flip three, flip one, flip one with one reset, money).
class KlondikeSearchState : public SearchModel<KlondikeSearchRecord, PiledSearchState> {
 public:
  explicit KlondikeSearchState(SolSearchOptionReader reader = nullptr) : SearchModel(reader) {
    NamePiles({{&state.stock}, {&state.waste}, {state.hands, 7}, {state.foundations, 4}});
  }

  // The parts of an attempt, open for tests.
  void ReadOptions(int& numToFlip, int& maxRedeals) const;
  void Deal(int numToFlip, int maxRedeals);
  void RecordDeal() override;
  void ChooseMove(SolSearchMove& move) override;
  void ApplyMove(const SolSearchMove& move) override;
  bool IsLost() override;
  bool IsWon() override;

  static bool CanStackOn(CardCode card, CardCode onto);
  bool CanMoveToHand(CardCode card, int pile) const;
  bool CanMoveToFoundation(CardCode card, int pile) const;
  CardCode MovableCard(int from, int to) const;
  bool IsUsefulMove(int from, int to) const;
  void TurnUpTop(int pile);

 protected:
  void DealFromOptions() override;

 private:
  // The first foundation that takes the card, 0 when none.
  int FoundationFor(CardCode card) const;
  int HandFor(CardCode card) const;
};

}  // namespace sol
