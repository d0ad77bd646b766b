// Colorado, solitaire variant 38: two decks, twenty piles that take any card
// from the flip pile and give their top cards only to the foundations,
// four foundations built up in suit from the ace and four down from the
// king, one suit to each foundation of a group; an emptied pile is refilled
// from the stock at once.
#pragma once

#include "Card/solitaire/room/soltwodeck.h"

namespace sol {

class ColoradoHand : public SolTwoDeckHand {
 public:
  void SetUpHand(int index) override;
  // An empty foundation refuses a suit another of its group has started.
  bool CanAccept(SolCard* card) override;
};

class Colorado : public SolStockRefillGame {
 public:
  static constexpr int TABLEAU = 20;
  static constexpr int FLIP = 20;
  static constexpr int FIRST_UP = 21;
  static constexpr int FIRST_DOWN = 25;
  static constexpr int PILES = 29;

  Colorado();

  SolHand* GetStockHand() override;
  bool HasMovesLeft() override;

 protected:
  SolFamilyHand* MakeHand(int index) override;
};

}  // namespace sol
