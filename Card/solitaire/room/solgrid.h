// What the grid games share (Cribbage Square, Poker Square, Slide): a
// square of one-card cells, a next-card pile the stock turns one card at a
// time onto, and a discard pile; the piles come from one table per game as
// in the open games; one record writer and reader driven by the game's
// record layout; the statistics keep the average score.
#pragma once

#include <vector>

#include "Card/solitaire/room/solopen.h"

namespace sol {

struct SolGameRecord;

// A pile of a grid game: when the next card leaves its pile outside an
// undo, the game turns up the next one.
class GridHand : public OpenHand {
 public:
  using OpenHand::OpenHand;
  void RemoveCard(SolCard* card) override;
};

class GridGame : public OpenGame {
 public:
  // The cells of the grid are piles 0 to Cells() - 1.
  virtual int Cells() const = 0;
  virtual int NextPile() const = 0;
  virtual int DiscardPile() const = 0;

  SolHand* GetStockHand() override { return GetHand(NextPile()); }
  // Nothing is dealt: the deal goes on to the start of play.
  void PrepareDeck() override;
  void StartPlay() override;
  bool HasMovesLeft() override;
  // Placement games end when the grid is full, whatever the stock holds.
  void AfterMove() override;
  // Reads a record that has passed the record check.
  void RestoreSnapshot(void* record) override;
  // Undo takes back the card the placement turned up with the placement.
  void OnUndoToStock() override { undoAgain = true; }
  void OnUndoCard(SolCard*) override { undoAgain = false; }

  // The card of the next-card pile left it: the game turns up the next.
  virtual void OnNextCardLeft() = 0;
  // The first empty grid cell; -1 when the grid is full.
  int FirstEmptyCell();
  bool OnNextPile(const SolCard* card);
  // The discard pile takes the next card (no option forbids it, room left).
  bool DiscardTakes(const SolCard* card);

  bool noWastePile = false;

 protected:
  SolHand* MakeHand(const OpenPileSpec& spec, const OpenFan& fan) override { return new GridHand(spec, fan); }
  // The discard pile's outline and empty rule follow the option.
  void ApplyRuleOptions() override;
  // Turns up the first card at the next-card pile's place, face up.
  void TurnUpFirstCard();
  // A card read from a record keeps its place, face up.
  void LayRestoredCard(SolHand* hand, SolCard* card) override;
  // The grid was filled: the game's final score is settled.
  virtual void OnGridFull() {}
  void EnableUndo(bool enable);
};

}  // namespace sol
