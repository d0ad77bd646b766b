// Batsford, solitaire variant 37: two decks dealt in a triangle of ten
// columns (column i holds i face-down cards under one face-up card), built
// down in alternating colours with kings on empty columns; eight
// foundations up in suit from the aces; a flip pile the stock turns onto
// once; and a reserve that keeps up to three kings.
#pragma once

#include "Card/solitaire/room/soltwodeck.h"

namespace sol {

class BatsfordHand : public SolTwoDeckHand {
 public:
  void SetUpHand(int index) override;
  // The reserve takes only a lone king; the rest as the frame's piles.
  bool CanAccept(SolCard* card) override;
};

class Batsford : public SolTwoDeckGame {
 public:
  static constexpr int TABLEAU = 10;
  static constexpr int FLIP = 10;
  static constexpr int RESERVE = 11;
  static constexpr int FIRST_FOUNDATION = 12;
  static constexpr int PILES = 20;
  static constexpr int RESERVE_KINGS = 3;

  Batsford();

  // Every deal starts at the first row, however the last one ended.
  int GetFirstDealHand() override;
  // Row r deals to columns r to 9; after column 9 the next row begins.
  int GetNextDealHand(int index) override;
  bool IsDealDone(SolHand* hand) override;
  SolHand* GetStockHand() override { return Pile(FLIP); }
  bool HasMovesLeft() override;

  // The row of the deal under way (its first column minus one).
  int DealRow() const { return dealRow; }

 protected:
  SolFamilyHand* MakeHand(int index) override;

 private:
  int dealRow = 0;
};

}  // namespace sol
