// Calculation, solitaire variant 7: four foundations built from a fixed
// ace, two, three and four by steps of one, two, three and four up to the
// king, suits aside. The stock gives one card at a time onto the stock
// pile, from where it goes to a foundation or one of five (or four) waste
// piles, whose top cards may then go only to the foundations.
#pragma once

#include "Card/solitaire/room/solstep.h"

namespace sol {

class CalcHand : public OpenHand {
 public:
  using OpenHand::OpenHand;
  bool CanAccept(SolCard* card) override;
};

class Calculation : public StepGame {
 public:
  static constexpr int WASTES = 5;
  static constexpr int STOCK_PILE = 5;
  static constexpr int FIRST_FOUNDATION = 6;
  static constexpr int PILES = 10;

  void ApplyOptions() override;
  SolHand* GetStockHand() override { return GetHand(STOCK_PILE); }
  void PrepareDeck() override { LayFixedCards(); }
  void StartPlay() override;
  bool IsWon() override { return score == 48; }
  int GetScore() override { return score + 4; }
  bool HasMovesLeft() override;

  // The rank the foundation takes next; 0 once it is closed.
  int NextRank(int foundation);

  bool fourColumns = false;

 protected:
  std::vector<OpenPileSpec> Layout() override;
  OpenFan Fan() override { return {18, 20}; }
  SolHand* MakeHand(const OpenPileSpec& spec, const OpenFan& fan) override { return new CalcHand(spec, fan); }
  void ApplyRuleOptions() override;
  std::vector<bool> DealOptions() override { return {fourColumns}; }
  std::vector<FixedCard> FixedCards() const override;
};

}  // namespace sol
