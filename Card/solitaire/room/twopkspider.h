// Two-pack Spider, solitaire variant 42: two decks in ten columns built down
// in any suit; only whole runs move; each stock click deals a card onto
// every column; a king-to-ace run alone in a column leaves the table. Won
// when every column is empty.
#pragma once

#include "Card/solitaire/room/soltwodeck.h"

namespace sol {

class TwoPkSpiderHand : public SolTwoDeckHand {
 public:
  void SetUpHand(int index) override;
};

class TwoPkSpider : public SolTwoDeckGame {
 public:
  static constexpr int COLUMNS = 10;
  static constexpr int COLUMN_CAPACITY = 25;

  TwoPkSpider();

  void PlaceButtons() override;
  int GetNextDealHand(int index) override { return index == COLUMNS - 1 ? 0 : index + 1; }
  bool IsDealDone(SolHand* hand) override;
  SolHand* GetStockHand() override { return PileInRotation(COLUMNS); }
  // Takes every completed run off the table first.
  bool IsWon() override;
  int GetScore() override;
  // Takes a removed run back whole, with the move that completed it.
  void Undo() override;
  bool HasMovesLeft() override;

 protected:
  SolFamilyHand* MakeHand(int index) override;
};

}  // namespace sol
