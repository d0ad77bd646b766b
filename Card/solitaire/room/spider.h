// Spiderette, solitaire variant 31: a one-pack spider of seven columns
// built down in any suit. Only whole runs move; each stock click deals a
// card onto every column; a king-to-ace run alone in a column is taken off
// the table. Won when every column is empty.
#pragma once

#include "Card/solitaire/room/solfamily.h"

namespace sol {

class SpiderHand : public SolFamilyHand {
 public:
  void SetUpHand(int index) override;
};

class Spider : public SolFamilyGame {
 public:
  static constexpr int COLUMNS = 7;
  static constexpr int COLUMN_CAPACITY = 25;

  Spider();

  void ApplyOptions() override;
  void CreateHands() override;
  bool IsDealDone(SolHand* hand) override;
  int GetNextDealHand(int index) override { return index == COLUMNS - 1 ? 0 : index + 1; }
  // Takes the whole removal and the move that completed the run back
  // together.
  void Undo() override;
  void RefreshHands() override;
  // Takes every completed run off the table first.
  bool IsWon() override;
  int GetScore() override;
  bool HasMovesLeft() override;

  bool threeFaceDown = false;

 protected:
  SolFamilyHand* MakeHand(int index) override;
};

}  // namespace sol
