// Slide, solitaire variant 30: twenty-four cards are dealt face up into
// four rows of six; the stock turns up one card at a time. The next card is
// dropped into an empty cell or pushed into a row from either end with the
// arrow buttons, the row sliding towards its nearest gap or pushing its far
// card out. Three cards of one rank standing in a column leave the grid and
// score: the k-th such set k times its rank. 300 points win.
#pragma once

#include <array>

#include "Card/solitaire/room/solgrid.h"
#include "kivlib/kivbutton.h"

namespace sol {

class SlideHand : public GridHand {
 public:
  using GridHand::GridHand;
  // A grid cell takes the next card while it is empty; nothing else takes
  // a card from the player.
  bool CanAccept(SolCard* card) override;
  int GetNextPriority() override;
};

// Pushes the next card into its row from the left (direction 0) or the
// right (1).
class SlideButton : public kivButton {
 public:
  static constexpr int32_t VIEW = 2520;
  SlideButton(int direction, int row) : direction(direction), row(row) {}
  void Click() override;

  const int direction;
  const int row;
};

class Slide : public GridGame {
 public:
  static constexpr int CELLS = 24;
  static constexpr int COLUMNS = 6;
  static constexpr int NEXT = 24;
  static constexpr int DISCARDS = 25;
  static constexpr int FIRST_SET = 26;
  static constexpr int SETS = 5;
  static constexpr int SET_CAPACITY = 9;

  ~Slide() override;

  int Cells() const override { return CELLS; }
  int NextPile() const override { return NEXT; }
  int DiscardPile() const override { return DISCARDS; }
  void OnNextCardLeft() override;

  void ApplyOptions() override;
  bool GetVariantFlag(int k) override { return k == 0 && allSlides; }
  void CreateExtras() override;
  void PlaceButtons() override;
  void PrepareDeck() override {}
  bool IsDealDone(SolHand*) override { return GetHand(CELLS - 1)->Size() > 0; }
  int GetNextDealHand(int index) override { return index >= CELLS - 1 ? 0 : index + 1; }
  void StartPlay() override;
  void OnCardDrop(SolCard* card) override;
  void OnMotionDone() override;
  void AfterMove() override { Solitaire_Game::AfterMove(); }
  bool HasMovesLeft() override;
  void Undo() override;
  bool IsWon() override;
  int GetScore() override;
  void SlideRow(int direction, int row) override;
  // The draw belongs to the step that took the next card away.
  void OnUndoToStock() override {}
  void OnUndoCard(SolCard*) override {}

  void RemoveTriples();
  int FirstFreeSetPile();
  SlideButton* Button(int i) const { return slideButtons[static_cast<size_t>(i)]; }

  bool allSlides = false;

 protected:
  std::vector<OpenPileSpec> Layout() override;
  SolHand* MakeHand(const OpenPileSpec& spec, const OpenFan& fan) override { return new SlideHand(spec, fan); }
  void ApplyRuleOptions() override {}

 private:
  // Moves the card onto the pile as a move of the current step.
  void MoveCard(SolCard* card, int to);
  void PushBackToStock(SolCard* card);

  std::array<SlideButton*, 8> slideButtons{};
};

}  // namespace sol
