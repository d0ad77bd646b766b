// Poker Square, solitaire variant 25: the stock turns up one card at a
// time; each goes into an empty cell of a five by five square or onto the
// discard pile. When the square is full every row and column counts as a
// poker hand; 100 points win.
#pragma once

#include "Card/solitaire/room/solgrid.h"
#include "Card/solitaire/solgridscore.h"

namespace sol {

// The discard pile and the next card step 32 pixels a card.
class PokrSquareHand : public GridHand {
 public:
  using GridHand::GridHand;
  void AdvanceFan() override;
  void BackUpFan() override;
};

class PokrSquare : public GridGame {
 public:
  static constexpr int CELLS = 25;
  static constexpr int NEXT = 25;
  static constexpr int DISCARD = 26;
  static constexpr int LINES = 10;

  int Cells() const override { return CELLS; }
  int NextPile() const override { return NEXT; }
  int DiscardPile() const override { return DISCARD; }
  void OnNextCardLeft() override;

  void ApplyOptions() override;
  bool GetVariantFlag(int k) override { return k == 0 && noWastePile; }
  void PlaceButtons() override;
  int FindFoundationFor(SolCard* card) override;
  int FindTableauFor(SolCard* card) override;
  bool IsWon() override { return gameOver && score >= 100; }
  int GetScore() override;

  // The line's five cards as they lie (rank -1 for an empty cell).
  std::vector<GridCard> Line(int line);

 protected:
  std::vector<OpenPileSpec> Layout() override;
  SolHand* MakeHand(const OpenPileSpec& spec, const OpenFan& fan) override { return new PokrSquareHand(spec, fan); }
  void OnGridFull() override { score = GetScore(); }
};

}  // namespace sol
