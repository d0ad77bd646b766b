// Yukon, solitaire variant 34: seven columns and four foundations, every
// card dealt, no stock. Any face-up card moves with all the cards above it,
// in order or not, onto a card one rank higher of another suit (or, with
// the option, of the other colour); only a king fills an empty column.
#pragma once

#include "Card/solitaire/room/solfamily.h"

namespace sol {

class YukonHand : public SolFamilyHand {
 public:
  void SetUpHand(int index) override;
};

class Yukon : public SolFamilyGame {
 public:
  static constexpr int TABLEAU = 7;
  static constexpr int FIRST_FOUNDATION = 7;
  static constexpr int PILES = 11;
  static constexpr int COLUMN_CAPACITY = 27;

  Yukon() : SolFamilyGame(PILES) {}

  void ApplyOptions() override;
  void CreateHands() override;
  bool IsDealDone(SolHand* hand) override;
  int GetNextDealHand(int index) override;
  void RefreshHands() override;
  bool IsWon() override { return score == 52; }
  int FindTableauFor(SolCard* card) override;
  bool HasMovesLeft() override;

  bool alternatingColours = false;

 protected:
  SolFamilyHand* MakeHand(int index) override;

 private:
  void ApplyColumnRule();
};

}  // namespace sol
