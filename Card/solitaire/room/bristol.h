// Bristol, solitaire variant 6: eight columns of three face-up cards built
// down in any suit, three reserves that each stock click feeds one card,
// and four foundations built up from the aces. Only top cards move.
#pragma once

#include "Card/solitaire/room/solfamily.h"

namespace sol {

class BristolHand : public SolFamilyHand {
 public:
  void SetUpHand(int index) override;
};

class Bristol : public SolFamilyGame {
 public:
  static constexpr int COLUMNS = 8;
  static constexpr int FIRST_RESERVE = 8;
  static constexpr int FIRST_FOUNDATION = 11;
  static constexpr int PILES = 15;

  Bristol();

  void ApplyOptions() override;
  void CreateHands() override;
  bool IsDealDone(SolHand* hand) override { return hand && hand->GetIndex() == COLUMNS - 1 && hand->Size() == 3; }
  int GetNextDealHand(int index) override { return index == COLUMNS - 1 ? 0 : index + 1; }
  void RefreshHands() override;
  bool IsWon() override { return score == 52; }
  bool HasMovesLeft() override;
  SolSearchState* CreateSearchState() override;
  int GetSearchDifficulty() override { return inSuit && !kingsFill ? 2 : 0; }

  bool kingsFill = false;
  bool inSuit = false;

 protected:
  SolFamilyHand* MakeHand(int index) override;

 private:
  void ApplyPileRules();
  // The card goes on a column: one rank below its top card, or a king on an
  // empty one when kings fill.
  bool FitsColumn(const SolCard* card, int column);
};

}  // namespace sol
