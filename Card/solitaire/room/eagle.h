// Eagle Wing, solitaire variant 11: eight wings of at most three cards
// built down in suit, a trunk of 17 (or 14) cards that refills an emptied
// wing, a stock turned one at a time with one reset, and four foundations
// built up in suit from the rank of the first card dealt to them, king to
// ace wrapping. Once every card is out of stock, waste and trunk it offers
// to finish the game.
#pragma once

#include "Card/solitaire/room/solfamily.h"

namespace sol {

class EagleHand : public SolFamilyHand {
 public:
  void SetUpHand(int index) override;
};

class Eagle : public SolFamilyGame {
 public:
  static constexpr int WINGS = 8;
  static constexpr int WASTE = 8;
  static constexpr int TRUNK = 9;
  static constexpr int FIRST_FOUNDATION = 10;
  static constexpr int PILES = 14;

  Eagle();

  void ApplyOptions() override;
  void CreateHands() override;
  SolHand* GetStockHand() override { return Pile(WASTE); }
  bool IsDealDone(SolHand* hand) override { return hand && hand->GetKind() == SOL_FOUNDATION; }
  int GetNextDealHand(int index) override { return index == WINGS - 1 ? FIRST_FOUNDATION : index + 1; }
  void StartPlay() override;
  void AfterMove() override;
  // A stock reset comes back in one step and the reset may be used again.
  void Undo() override;
  void RefreshHands() override;
  bool IsWon() override { return score == 52; }
  bool HasMovesLeft() override;
  bool CanClaim() override;
  void ShowStockResetButton() override;
  void HideStockResetButton() override;
  SolSearchState* CreateSearchState() override;
  int GetSearchDifficulty() override { return 0; }

  // Moves the wings' cards to the foundations at once, pass after pass,
  // until they are full or a pass moves nothing.
  void FinishGame();

  bool seventeen = false;
  bool redealUsed = false;

 protected:
  SolFamilyHand* MakeHand(int index) override;
  void SaveCounters(std::vector<uint8_t>& counters) override;
  void RestoreCounters(const std::vector<uint8_t>& counters) override;
  void AfterRestore() override;
};

}  // namespace sol
