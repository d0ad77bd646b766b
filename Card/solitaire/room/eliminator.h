// Eliminator, solitaire variant 13: the whole deck face up in four columns
// of thirteen and eight foundations that take any card first, then cards
// one rank above or below (king and ace neighbours; in the other colour
// with an option); an optional one-card reserve. A win scores 52 and 10 for
// every foundation left empty.
#pragma once

#include "Card/solitaire/room/solstep.h"

namespace sol {

class EliminatorHand : public OpenHand {
 public:
  using OpenHand::OpenHand;
  // The reserve cell is in play only with its option, and then takes any
  // card while it is empty.
  bool CanAccept(SolCard* card) override;
};

class Eliminator : public StepGame {
 public:
  static constexpr int COLUMNS = 4;
  static constexpr int CELL = 4;
  static constexpr int FIRST_FOUNDATION = 5;
  static constexpr int PILES = 13;

  void ApplyOptions() override;
  bool GetVariantFlag(int k) override { return k == 0 ? alternatingFoundations : oneCardReserve; }
  int GetNextDealHand(int index) override { return index >= COLUMNS - 1 ? 0 : index + 1; }
  bool IsDealDone(SolHand*) override { return GetHand(COLUMNS - 1)->Size() == 13; }
  bool IsWon() override;
  bool HasMovesLeft() override;

  bool alternatingFoundations = false;
  bool oneCardReserve = false;

 protected:
  std::vector<OpenPileSpec> Layout() override;
  OpenFan Fan() override { return {25, 20}; }
  SolHand* MakeHand(const OpenPileSpec& spec, const OpenFan& fan) override { return new EliminatorHand(spec, fan); }
  void ApplyRuleOptions() override;
};

}  // namespace sol
