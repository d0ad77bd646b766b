// What the single-foundation and step games share (Golf, Eliminator, Aces
// Up, Calculation, Betsy Ross, Four Seasons, Clock): piles laid out from one
// table per game as the open games do, one record writer and reader driven
// by the game's record layout, the fixed cards some games lay before play
// (they lie outside the deal, never move and ignore the mouse), and the
// step foundation of Calculation and Betsy Ross.
#pragma once

#include <vector>

#include "Card/solitaire/room/solopen.h"

namespace sol {

class StockResetButton;
struct SolGameRecord;

// A card the table lays before play: where it stands and the pile it
// starts (-1: it lies in no pile and is only shown).
struct FixedCard {
  int rank;
  int oldSuit;
  int x;
  int y;
  int pile;
};

// The rank the step foundation takes next: its top card's rank (`empty`
// while it holds none) plus its step, less 13 above 13; 0 once the
// foundation shows a king, which closes it.
int NextStepRank(const SolHand* foundation, int step, int empty);

class StepGame : public OpenGame {
 public:
  ~StepGame() override;

  // Reads a record that has passed the record check.
  void RestoreSnapshot(void* record) override;
  // A fixed card takes no click.
  void OnCardClick(SolCard* card, int x, int y) override;
  void OnCardDoubleClick(SolCard* card, int x, int y) override;

  bool IsFixed(const SolCard* card) const;
  int StockCardsLeft() const;
  StockResetButton* GetResetButton() const { return resetButton; }
  // The pile's empty outline shown or hidden.
  void ShowOutline(int pile, bool shown);

 protected:
  virtual std::vector<FixedCard> FixedCards() const { return {}; }
  // Lays the fixed cards face up at their places (a card with a pile joins
  // it) and sends the deal straight on to the start of play.
  void LayFixedCards();
  // What the table shows once the cards are back.
  virtual void AfterRestore() {}
  // Creates the stock-reset button once, places and hides it.
  void PlaceResetButton(int x, int y);

  StockResetButton* resetButton = nullptr;
};

}  // namespace sol
