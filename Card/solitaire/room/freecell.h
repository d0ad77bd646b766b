// FreeCell (17), Sea Haven Towers (28) and Eight Off (12): the whole deck
// dealt face up into columns (and in Sea Haven Towers, or Eight Off with an
// option, a few cards into the cells), one-card cells to hold cards aside,
// foundations built up in suit from the ace; only single cards move.
#pragma once

#include "Card/solitaire/room/solopen.h"

namespace sol {

class FreeCellHand : public OpenHand {
 public:
  using OpenHand::OpenHand;
};
class SeaHavenHand : public OpenHand {
 public:
  using OpenHand::OpenHand;
};
class EightHand : public OpenHand {
 public:
  using OpenHand::OpenHand;
};

class FreeCell : public OpenGame {
 public:
  static constexpr int COLUMNS = 8;
  static constexpr int FIRST_CELL = 8;
  static constexpr int FIRST_FOUNDATION = 12;
  static constexpr int PILES = 16;

  void ApplyOptions() override;
  bool IsDealDone(SolHand* hand) override;
  int GetNextDealHand(int index) override { return index >= COLUMNS - 1 ? 0 : index + 1; }
  SolSearchState* CreateSearchState() override;
  int GetSearchDifficulty() override { return 2; }

 protected:
  std::vector<OpenPileSpec> Layout() override;
  OpenFan Fan() override { return {18, 20}; }
  SolHand* MakeHand(const OpenPileSpec& spec, const OpenFan& fan) override { return new FreeCellHand(spec, fan); }
  std::vector<bool> DealOptions() override { return {winnableDeals}; }
};

class SeaHaven : public OpenGame {
 public:
  static constexpr int COLUMNS = 10;
  static constexpr int FIRST_CELL = 10;
  static constexpr int FIRST_FOUNDATION = 14;
  static constexpr int PILES = 18;

  void ApplyOptions() override;
  bool IsDealDone(SolHand* hand) override;
  int GetNextDealHand(int index) override;
  SolSearchState* CreateSearchState() override;
  int GetSearchDifficulty() override { return 1; }

 protected:
  std::vector<OpenPileSpec> Layout() override;
  OpenFan Fan() override { return {17, 20}; }
  SolHand* MakeHand(const OpenPileSpec& spec, const OpenFan& fan) override { return new SeaHavenHand(spec, fan); }
  std::vector<bool> DealOptions() override { return {winnableDeals}; }
};

class Eight : public OpenGame {
 public:
  static constexpr int COLUMNS = 8;
  static constexpr int FIRST_RESERVE = 8;
  static constexpr int FIRST_FOUNDATION = 16;
  static constexpr int PILES = 20;

  void ApplyOptions() override;
  void PlaceButtons() override;
  bool IsDealDone(SolHand* hand) override;
  int GetNextDealHand(int index) override;
  SolSearchState* CreateSearchState() override;
  int GetSearchDifficulty() override { return 0; }

  bool onlyKings = false;
  bool fourToReserves = false;

 protected:
  std::vector<OpenPileSpec> Layout() override;
  OpenFan Fan() override { return {18, 20}; }
  SolHand* MakeHand(const OpenPileSpec& spec, const OpenFan& fan) override { return new EightHand(spec, fan); }
  void ApplyRuleOptions() override;
  std::vector<bool> DealOptions() override { return {fourToReserves, winnableDeals}; }
};

}  // namespace sol
