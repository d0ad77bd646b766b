// Golf, solitaire variant 20: seven columns of five cards (six of six with
// an option) and a stock that turns one card at a time onto the single
// foundation; a column's top card goes onto the foundation when it is one
// rank above or below the foundation's top card. The score is the cards
// left in the columns, fewer being better.
#pragma once

#include "Card/solitaire/room/solstep.h"

namespace sol {

class GolfHand : public OpenHand {
 public:
  using OpenHand::OpenHand;
  // With "no kings" a king on the foundation takes nothing more.
  bool CanAccept(SolCard* card) override;
};

class Golf : public StepGame {
 public:
  static constexpr int COLUMNS = 7;
  static constexpr int FOUNDATION = 7;

  void ApplyOptions() override;
  bool GetVariantFlag(int k) override { return k == 0 ? sixColumns : noKings; }
  SolHand* GetStockHand() override { return GetHand(FOUNDATION); }
  int GetNextDealHand(int index) override;
  bool IsDealDone(SolHand* hand) override;
  void StartPlay() override;
  bool IsWon() override;
  int GetScore() override;
  bool HasMovesLeft() override;
  SolSearchState* CreateSearchState() override;
  int GetSearchDifficulty() override;
  void HideHighlights() override;

  int CardsLeft();

  bool sixColumns = false;
  bool noKings = false;

 protected:
  std::vector<OpenPileSpec> Layout() override;
  OpenFan Fan() override { return {32, 20}; }
  SolHand* MakeHand(const OpenPileSpec& spec, const OpenFan& fan) override { return new GolfHand(spec, fan); }
  void ApplyRuleOptions() override;
  std::vector<bool> DealOptions() override { return {sixColumns, winnableDeals}; }
};

}  // namespace sol
