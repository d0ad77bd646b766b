// Red and Black, solitaire variant 41: two decks, the eight aces dealt to
// the foundations first, eight columns built down in alternating colours,
// foundations built up in alternating colours, a stock turned onto a flip
// pile that refills every emptied column at once, and one redeal of the
// flip pile.
#pragma once

#include "Card/solitaire/room/soltwodeck.h"

namespace sol {

class RedBlackHand : public SolTwoDeckHand {
 public:
  void SetUpHand(int index) override;
};

class RedBlack : public SolTwoDeckGame {
 public:
  static constexpr int TABLEAU = 8;
  static constexpr int FLIP = 8;
  static constexpr int FIRST_FOUNDATION = 9;
  static constexpr int PILES = 17;

  RedBlack();

  void CreateHands() override;
  void PrepareDeck() override;
  int GetFirstDealHand() override { return PILES - 1; }
  int GetNextDealHand(int index) override;
  bool IsDealDone(SolHand* hand) override { return hand && hand->GetIndex() == FLIP; }
  SolHand* GetStockHand() override { return Pile(FLIP); }
  // Only the step a refill laid goes back together with the move before
  // it: a card the player lays in a column left empty is a move of its own.
  void Refill(SolHand* emptied) override {
    SolTwoDeckGame::Refill(emptied);
    NoteRefill(emptied);
  }
  void OnUndoCard(SolCard* card) override { JoinUndoRefill(card); }
  void ShowStockResetButton() override;
  void HideStockResetButton() override;
  void Undo() override;
  bool HasMovesLeft() override;

  bool redealUsed = false;

 protected:
  SolFamilyHand* MakeHand(int index) override;
  void SaveCounters(std::vector<uint8_t>& counters) override { counters[0] = redealUsed ? 1 : 0; }
  void RestoreCounters(const std::vector<uint8_t>& counters) override { redealUsed = counters[0] != 0; }
  void AfterRestore() override;
};

}  // namespace sol
