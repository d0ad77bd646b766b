// Canfield, solitaire variant 8: four tableau piles built down in
// alternating colours, a reserve of 13 (or 10) cards that refills an
// emptied tableau pile, a stock turned three at a time onto the waste with
// unlimited resets, and four foundations built up in suit from the rank of
// the first card dealt to them, king to ace wrapping.
#pragma once

#include "Card/solitaire/room/solfamily.h"

namespace sol {

class CanfieldHand : public SolFamilyHand {
 public:
  void SetUpHand(int index) override;
};

class Canfield : public SolFamilyGame {
 public:
  static constexpr int TABLEAU = 4;
  static constexpr int WASTE = 4;
  static constexpr int RESERVE = 5;
  static constexpr int FIRST_FOUNDATION = 6;
  static constexpr int PILES = 10;

  Canfield();

  void ApplyOptions() override;
  void PlaceButtons() override;
  void CreateHands() override;
  SolHand* GetStockHand() override { return Pile(WASTE); }
  bool IsDealDone(SolHand* hand) override { return hand && hand->GetKind() == SOL_FOUNDATION; }
  int GetNextDealHand(int index) override { return index == TABLEAU - 1 ? FIRST_FOUNDATION : index + 1; }
  void StartPlay() override;
  // A stock reset comes back in one step and gives the reset back.
  void Undo() override;
  void RefreshHands() override;
  bool IsWon() override { return score == 52; }
  bool HasMovesLeft() override;
  void ShowStockResetButton() override;
  SolSearchState* CreateSearchState() override;
  int GetSearchDifficulty() override { return thirteen ? 1 : 0; }

  bool IsUsefulMove(const SolCard* card, int index) const;

  bool thirteen = false;
  bool fullBuilds = false;

 protected:
  SolFamilyHand* MakeHand(int index) override;
  void SaveCounters(std::vector<uint8_t>& counters) override;
  void RestoreCounters(const std::vector<uint8_t>& counters) override;
  void AfterRestore() override;

 private:
  void ApplyBuildRule();
};

}  // namespace sol
