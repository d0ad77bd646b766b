// Four Seasons, solitaire variant 18: five cards in a cross and one on the
// first foundation, whose rank starts all four foundations; they build up
// in suit from it, king to ace wrapping, and the cross builds down
// regardless of suit, ace to king wrapping, one card at a time. The stock is
// turned once, one card at a time, onto the waste.
#pragma once

#include "Card/solitaire/room/solstep.h"

namespace sol {

class FourSeasonsHand : public OpenHand {
 public:
  using OpenHand::OpenHand;
  // The waste takes only stock cards and gives only its top card.
  bool CanAccept(SolCard* card) override;
};

class FourSeasons : public StepGame {
 public:
  static constexpr int CROSS = 5;
  static constexpr int WASTE = 5;
  static constexpr int FIRST_FOUNDATION = 6;
  static constexpr int PILES = 10;

  void ApplyOptions() override;
  SolHand* GetStockHand() override { return GetHand(WASTE); }
  bool IsDealDone(SolHand* hand) override { return hand && hand->GetKind() == SOL_FOUNDATION; }
  int GetNextDealHand(int index) override { return index == CROSS - 1 ? FIRST_FOUNDATION : index + 1; }
  void StartPlay() override;
  bool HasMovesLeft() override;
  SolSearchState* CreateSearchState() override;
  int GetSearchDifficulty() override { return 2; }

 protected:
  std::vector<OpenPileSpec> Layout() override;
  SolHand* MakeHand(const OpenPileSpec& spec, const OpenFan& fan) override { return new FourSeasonsHand(spec, fan); }
  std::vector<bool> DealOptions() override { return {winnableDeals}; }
  void SaveCounters(SolGameRecord& record) override;
  void RestoreCounters(const SolGameRecord& record) override;

 private:
  // The card would go onto a foundation.
  bool FitsFoundation(const SolCard* card);
};

}  // namespace sol
