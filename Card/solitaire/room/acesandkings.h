// Aces and Kings, solitaire variant 35: two decks, two reserves of thirteen
// face-up cards fanned at the top, four one-card columns refilled from the
// stock the moment they empty, a flip pile the stock turns onto, four
// foundations built up from the ace and four down from the king whatever
// the suit, and foundation cards passed between an upward and a downward
// foundation where they meet.
#pragma once

#include "Card/solitaire/room/soltwodeck.h"

namespace sol {

class AcesKingsHand : public SolTwoDeckHand {
 public:
  void SetUpHand(int index) override;
  // A reserve card goes to an empty column only once the stock is spent.
  bool CanAccept(SolCard* card) override;
  // An emptied column takes the stock's next card at once.
  void RemoveCard(SolCard* card) override;
};

class AcesKings : public SolTwoDeckGame {
 public:
  static constexpr int TABLEAU = 4;
  static constexpr int FLIP = 4;
  static constexpr int FIRST_RESERVE = 5;
  static constexpr int RESERVE_CARDS = 13;
  static constexpr int FIRST_UP = 7;
  static constexpr int FIRST_DOWN = 11;
  static constexpr int PILES = 15;

  AcesKings();

  void CreateHands() override;
  int GetFirstDealHand() override { return FIRST_RESERVE; }
  int GetNextDealHand(int index) override;
  bool IsDealDone(SolHand* hand) override { return hand && hand->GetIndex() == TABLEAU - 1; }
  SolHand* GetStockHand() override { return Pile(FLIP); }
  // Cards passed between foundations stay on the foundations: the score
  // counts the foundations' cards, whatever an undo moved.
  int GetScore() override { return FoundationCards(); }
  bool IsWon() override { return FoundationCards() == CARDS; }
  void Undo() override;
  void OnUndoCard(SolCard* card) override { JoinUndoRefill(card); }
  bool HasMovesLeft() override;

  // Deals the stock's next card onto the flip pile and lays it on the
  // emptied column; nothing once the stock is spent.
  void RefillFromStock(SolHand* emptied);

 protected:
  SolFamilyHand* MakeHand(int index) override;

 private:
  int FoundationCards() const;
};

}  // namespace sol
