// Forty Thieves, solitaire variant 39: two decks, ten columns of four face-up
// cards built down in suit one card at a time, eight foundations built up
// in suit from the ace, a stock turned once onto a flip pile whose top card
// plays.
#pragma once

#include "Card/solitaire/room/soltwodeck.h"

namespace sol {

class FortyThievesHand : public SolTwoDeckHand {
 public:
  void SetUpHand(int index) override;
};

class FortyThieves : public SolTwoDeckGame {
 public:
  static constexpr int TABLEAU = 10;
  static constexpr int FLIP = 10;
  static constexpr int FIRST_FOUNDATION = 11;
  static constexpr int PILES = 19;

  FortyThieves();

  bool IsDealDone(SolHand* hand) override;
  int GetNextDealHand(int index) override { return index == TABLEAU - 1 ? 0 : index + 1; }
  SolHand* GetStockHand() override { return Pile(FLIP); }
  bool HasMovesLeft() override;

 protected:
  SolFamilyHand* MakeHand(int index) override;
};

}  // namespace sol
