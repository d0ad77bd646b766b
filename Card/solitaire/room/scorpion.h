// Scorpion, solitaire variant 27: seven columns without foundations. Any
// face-up card moves with all the cards above it onto the next higher card
// of its suit (a king may go on an ace); the three cards of the stock go
// one each onto the first three columns. Won when four columns hold a
// king-to-ace run of one suit each and the others are empty.
#pragma once

#include "Card/solitaire/room/solfamily.h"

namespace sol {

class ScorpionHand : public SolFamilyHand {
 public:
  void SetUpHand(int index) override;
};

class Scorpion : public SolFamilyGame {
 public:
  static constexpr int COLUMNS = 7;
  static constexpr int COLUMN_CAPACITY = 24;

  Scorpion();

  void ApplyOptions() override;
  void CreateHands() override;
  bool IsDealDone(SolHand* hand) override { return hand && hand->GetIndex() == COLUMNS - 1 && hand->Size() == 7; }
  int GetNextDealHand(int index) override { return index == COLUMNS - 1 ? 0 : index + 1; }
  void RefreshHands() override;
  bool IsWon() override;
  int GetScore() override;
  int FindTableauFor(SolCard* card) override;
  bool HasMovesLeft() override;

  bool threeFaceDown = false;
  bool onlyKings = false;

 protected:
  SolFamilyHand* MakeHand(int index) override;

 private:
  void ApplyPileRules();
};

}  // namespace sol
