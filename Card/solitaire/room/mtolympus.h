// Mount Olympus, solitaire variant 40: two decks, the aces and twos dealt to
// sixteen foundations built up in suit by twos (odd ranks above, even
// below), nine columns built down in suit by twos whose runs move from any
// card, a stock that deals a card onto every column, and an emptied column
// refilled from the stock at once.
#pragma once

#include "Card/solitaire/room/soltwodeck.h"

namespace sol {

class MtOlympusHand : public SolTwoDeckHand {
 public:
  void SetUpHand(int index) override;
  // The game's whole rule, the piles' own rules not consulted.
  bool CanAccept(SolCard* card) override;
  // The fan closes up as a column grows.
  void AdvanceFan() override;
  void BackUpFan() override;
};

class MtOlympus : public SolStockRefillGame {
 public:
  static constexpr int TABLEAU = 9;
  static constexpr int FIRST_ODD = 9;
  static constexpr int FIRST_EVEN = 17;
  static constexpr int PILES = 25;
  static constexpr int COLUMN_CAPACITY = 30;

  MtOlympus();

  void PlaceButtons() override;
  void PrepareDeck() override;
  int GetFirstDealHand() override { return PILES - 1; }
  int GetNextDealHand(int index) override;
  // The first empty column while a refill draws; else the column at the
  // stock's turn.
  SolHand* GetStockHand() override;
  bool HasMovesLeft() override;

 protected:
  SolFamilyHand* MakeHand(int index) override;
};

}  // namespace sol
