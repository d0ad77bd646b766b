// Terrace, solitaire variant 44: two decks, an eleven-card terrace fanned at
// the top that plays only to the foundations, nine columns built down in
// alternating colours (a king on an ace), eight foundations whose base rank
// the first card played to one of them fixes, built up in alternating
// colours round from king to ace, and a stock that waits for that first
// foundation card; every emptied column is refilled at once.
#pragma once

#include "Card/solitaire/room/soltwodeck.h"

namespace sol {

class TerraceHand : public SolTwoDeckHand {
 public:
  void SetUpHand(int index) override;
  bool CanAccept(SolCard* card) override;
  // The first card a foundation takes fixes the base rank of all eight.
  void AddCard(SolCard* card) override;
  // An emptied column has every empty column refilled.
  void RemoveCard(SolCard* card) override;
  // A column's cards lie 20 pixels apart up to the ninth, then 3.
  void AdvanceFan() override;
  void BackUpFan() override;
};

class Terrace : public SolTwoDeckGame {
 public:
  static constexpr int TABLEAU = 9;
  static constexpr int FLIP = 9;
  static constexpr int RESERVE = 10;
  static constexpr int RESERVE_CARDS = 11;
  static constexpr int FIRST_FOUNDATION = 11;
  static constexpr int PILES = 19;

  Terrace();

  void CreateHands() override;
  void PlaceButtons() override;
  int GetFirstDealHand() override { return RESERVE; }
  int GetNextDealHand(int index) override;
  bool IsDealDone(SolHand* hand) override { return hand && hand->GetIndex() == 2; }
  SolHand* GetStockHand() override { return Pile(FLIP); }
  void OnUndoCard(SolCard* card) override { JoinUndoRefill(card); }
  bool HasMovesLeft() override;

  // Every empty column, in order, takes the flip pile's top card, the stock
  // turning one onto it first when it is empty.
  void RefillEmptyColumns();
  bool FoundationsEmpty() const;

 protected:
  SolFamilyHand* MakeHand(int index) override;
  // The base rank (0 before the first foundation card).
  void SaveCounters(std::vector<uint8_t>& counters) override { counters[0] = static_cast<uint8_t>(BaseRank()); }
  // The foundations' own cards, when they hold any, name the base rank; the
  // saved one serves while they are empty.
  void RestoreCounters(const std::vector<uint8_t>& counters) override {
    const int laid = BaseRank();
    SetBaseRank(laid > 0 ? laid : counters[0]);
  }

 private:
  // The card goes onto the pile by its rank and colour, capacity allowing.
  bool Takes(const SolHand* pile, const SolCard* card) const;
};

}  // namespace sol
