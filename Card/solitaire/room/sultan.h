// Sultan, solitaire variant 43: two decks, seven kings and an ace of hearts
// laid round the centre's king of hearts; the kings build up in suit
// through the ace to the queen, the ace to the king, from eight one-card
// piles (the divan) and a flip pile the stock turns onto; two redeals.
#pragma once

#include "Card/solitaire/room/soltwodeck.h"

namespace sol {

class SultanHand : public SolTwoDeckHand {
 public:
  void SetUpHand(int index) override;
};

class Sultan : public SolTwoDeckGame {
 public:
  static constexpr int DIVAN = 8;
  static constexpr int FLIP = 8;
  static constexpr int CENTRE = 9;
  static constexpr int FIRST_FOUNDATION = 10;
  static constexpr int PILES = 18;
  static constexpr int REDEALS = 2;

  Sultan();

  void CreateHands() override;
  void PrepareDeck() override;
  int GetFirstDealHand() override { return PILES - 1; }
  int GetNextDealHand(int index) override;
  bool IsDealDone(SolHand* hand) override { return hand && hand->GetIndex() == DIVAN - 1; }
  SolHand* GetStockHand() override { return Pile(FLIP); }
  void ShowStockResetButton() override;
  void Undo() override;
  bool HasMovesLeft() override;

 protected:
  SolFamilyHand* MakeHand(int index) override;
  void SaveCounters(std::vector<uint8_t>& counters) override { counters[0] = static_cast<uint8_t>(redeals); }
  void RestoreCounters(const std::vector<uint8_t>& counters) override { redeals = counters[0]; }
  void AfterRestore() override;
};

}  // namespace sol
