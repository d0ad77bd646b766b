// Aces Up, solitaire variant 0: four columns of one card, and each click on
// the stock deals one more card onto every column. A column's top card is
// discarded when another column shows a higher card of its suit (aces rank
// high); an empty column takes any top card; an optional waste holds up to
// five cards that are not aces. Won when the stock is empty and the columns
// hold the four aces alone.
#pragma once

#include "Card/solitaire/room/solstep.h"

namespace sol {

class AcesUpHand : public OpenHand {
 public:
  using OpenHand::OpenHand;
  bool CanAccept(SolCard* card) override;
  // Some column shows a higher card of the card's suit.
  static bool CanDiscard(const SolCard* card);
};

class AcesUp : public StepGame {
 public:
  static constexpr int COLUMNS = 4;
  static constexpr int WASTE = 4;
  static constexpr int DISCARD = 5;

  void ApplyOptions() override;
  bool GetVariantFlag(int) override { return noWastePile; }
  // The columns in turn: a draw of four cards gives each column one, from
  // the first.
  SolHand* GetStockHand() override;
  bool IsDealDone(SolHand* hand) override { return hand == GetHand(COLUMNS - 1); }
  int GetNextDealHand(int index) override { return index >= COLUMNS - 1 ? 0 : index + 1; }
  void StartPlay() override;
  bool IsWon() override;
  int GetScore() override;
  bool HasMovesLeft() override;

  bool noWastePile = false;
  // The column the stock's next card goes to.
  int nextStockColumn = 0;

 protected:
  std::vector<OpenPileSpec> Layout() override;
  OpenFan Fan() override { return {32, 20}; }
  SolHand* MakeHand(const OpenPileSpec& spec, const OpenFan& fan) override { return new AcesUpHand(spec, fan); }
  void ApplyRuleOptions() override;
};

}  // namespace sol
