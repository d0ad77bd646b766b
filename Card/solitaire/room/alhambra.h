// Alhambra, solitaire variant 36: two decks, an ace and a king of each suit
// laid out as foundations (up from the aces, down from the kings), eight
// reserves of four face-up cards, a one-card flip pile the stock turns onto
// and a waste on which reserve cards pack up or down in suit; two redeals
// of the waste.
#pragma once

#include "Card/solitaire/room/soltwodeck.h"

namespace sol {

class AlhambraHand : public SolTwoDeckHand {
 public:
  void SetUpHand(int index) override;
  bool CanAccept(SolCard* card) override;
};

class Alhambra : public SolTwoDeckGame {
 public:
  static constexpr int RESERVES = 8;
  static constexpr int RESERVE_CARDS = 4;
  static constexpr int FLIP = 8;
  static constexpr int WASTE = 9;
  static constexpr int FIRST_UP = 10;
  static constexpr int FIRST_DOWN = 14;
  static constexpr int PILES = 18;
  static constexpr int REDEALS = 2;

  Alhambra();

  void CreateHands() override;
  void PrepareDeck() override;
  int GetFirstDealHand() override { return PILES - 1; }
  int GetNextDealHand(int index) override;
  bool IsDealDone(SolHand* hand) override;
  SolHand* GetStockHand() override { return Pile(FLIP); }
  // A double click that finds no foundation lays the flip pile's card, or
  // a reserve card the waste takes, on the waste.
  int FindTableauFor(SolCard* card) override;
  void ShowStockResetButton() override;
  void RecycleWaste() override;
  void Undo() override;
  bool HasMovesLeft() override;

  // True when the card may go from where it lies onto the waste.
  bool WasteTakes(const SolCard* card) const;

 protected:
  SolFamilyHand* MakeHand(int index) override;
  // The redeals used, three unused bytes, then the stock's count (int32).
  void SaveCounters(std::vector<uint8_t>& counters) override;
  void RestoreCounters(const std::vector<uint8_t>& counters) override;
  void AfterRestore() override;

 private:
  bool RedealLeft() const;
};

}  // namespace sol
