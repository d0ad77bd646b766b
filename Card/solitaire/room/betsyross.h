// Betsy Ross, solitaire variant 4: four key cards (ace, two, three, four)
// mark the steps of four foundations whose first cards (two, four, six,
// eight) lie ready; the stock turns one card at a time onto the waste,
// whose top card goes to the foundation it steps onto, suits aside, king
// closing each. The waste may be turned back twice.
#pragma once

#include "Card/solitaire/room/solstep.h"

namespace sol {

class BetsyHand : public OpenHand {
 public:
  using OpenHand::OpenHand;
  bool CanAccept(SolCard* card) override;
};

class Betsy : public StepGame {
 public:
  static constexpr int WASTE = 0;
  static constexpr int FOUNDATIONS = 4;
  static constexpr int MOST_RECYCLES = 2;

  void ApplyOptions() override;
  void CreateHands() override;
  SolHand* GetStockHand() override { return GetHand(WASTE); }
  void PrepareDeck() override { LayFixedCards(); }
  void StartPlay() override;
  bool IsWon() override { return score == 44; }
  int GetScore() override { return score + 8; }
  bool HasMovesLeft() override;
  // A recycle of the waste comes back whole, with its count.
  void Undo() override;
  void ShowStockResetButton() override;
  void HideStockResetButton() override;

  // The rank foundation 1-4 takes next; 0 once it is closed.
  int NextRank(int foundation);

 protected:
  std::vector<OpenPileSpec> Layout() override;
  OpenFan Fan() override { return {25, 20}; }
  SolHand* MakeHand(const OpenPileSpec& spec, const OpenFan& fan) override { return new BetsyHand(spec, fan); }
  std::vector<FixedCard> FixedCards() const override;
  void SaveCounters(SolGameRecord& record) override;
  void RestoreCounters(const SolGameRecord& record) override;
  void AfterRestore() override;
};

}  // namespace sol
