// What the games built on Klondike's pattern share (Yukon, Canfield, Eagle
// Wing, Scorpion, Spiderette, Bristol, Strategy): a pile class with the fan
// step and drawing priority each game asks for, the reserve that refills an
// emptied tableau pile, and a game base that creates or empties its piles,
// writes and reads its record through the family's layout table, spreads a
// stock click over several piles, shows the stock-reset button, undoes a
// stock reset in one step and answers the small tests the moves-left rules
// of these games ask.
#pragma once

#include <cstdint>
#include <vector>

#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solgame.h"
#include "Card/solitaire/room/solhand.h"

namespace sol {

class StockResetButton;
struct SolGameRecord;

class SolFamilyHand : public SolHand {
 public:
  // A card of a waste, flip pile or reserve leaves only from the top; a pile
  // fed by the stock takes nothing from play.
  bool CanAccept(SolCard* card) override;
  // An emptied tableau pile takes the reserve's top card at once, as a
  // further step of the same move.
  void RemoveCard(SolCard* card) override;
  void AdvanceFan() override;
  void BackUpFan() override;
  int GetNextPriority() override;

  // Sets the pile's place and rules.
  void Place(int index, int kind, int x, int y, int fan, bool spread);
  void SetRules(int capacity, int sequenceRule, int emptyRule, int pickUpRule, int leaveRule);
  void SetDeal(int faceDown, int faceUp) {
    m_nFaceDownCount = faceDown;
    m_nDealCount = faceUp;
  }

  int fanDown = FAN_DOWN_STEP;
  bool doublePriority = true;  // 2 x cards + 5; else the plain pile's
  bool takesOnlyFromStock = false;
  int refillFrom = -1;  // the reserve that refills this pile when it empties
};

class SolFamilyGame : public Solitaire_Game {
 public:
  static constexpr int32_t RESET_BUTTON_VIEW = 1030;

  explicit SolFamilyGame(int pileCount);
  ~SolFamilyGame() override;

  SolHand* GetHand(int index) override;
  int GetSnapshotSize() override;
  void SaveSnapshot(void* record) override;
  // Reads a record that has passed the record check.
  void RestoreSnapshot(void* record) override;
  // One pile of every card of the spread piles in turn, from the first at
  // every click.
  SolHand* GetStockHand() override;
  void StartPlay() override;
  // The card the reserve laid on an emptied pile takes the move that
  // emptied it back with it.
  void OnUndoCard(SolCard* card) override;

  SolFamilyHand* Pile(int index) const;
  int PileCount() const { return static_cast<int>(hands.size()); }
  int StockCardsLeft() const;
  StockResetButton* GetResetButton() const { return resetButton; }
  // Hides the reset button; only the button's own click counts a redeal,
  // not the hide after any other move.
  void HideStockResetButton() override;
  // The pile would take the card by its own rules (empty rule or sequence),
  // whatever its capacity and wherever the card comes from.
  static bool Fits(const SolCard* card, const SolHand* pile);
  bool FitsAnyOf(const SolCard* card, int first, int last) const;
  // A face-up card of `pile` with `above` cards over it that goes under
  // `top` by `fits`: the rule of the moves-left tests.
  template <class Fit>
  bool HasCardUnder(const SolHand* pile, int limitCards, Fit fits) const;
  // The first of the first `columns` piles, not the card's own, that takes
  // the card; -1 when none.
  int OtherColumnFor(SolCard* card, int columns);
  // A face-up card of another of the first `columns` piles goes onto a
  // pile's top card by that pile's rule, or a face-up king into an empty
  // pile, with every card above it, within the capacity.
  bool ColumnMoveLeft(int columns, int capacity) const;
  // Moving the card at `index` uncovers something: a face-down card, or a
  // card that goes on a foundation first..last.
  bool UncoversSomething(const SolCard* card, int index, int firstFoundation, int lastFoundation) const;

 protected:
  // The game's own pile class, set up for the index.
  virtual SolFamilyHand* MakeHand(int index) = 0;
  // Creates the piles on the first deal and empties them on later ones.
  void CreatePiles();
  // Creates, places and hides the reset button.
  void PlaceResetButton(int x, int y);
  // The game's counters in the record, and back.
  virtual void SaveCounters(std::vector<uint8_t>&) {}
  virtual void RestoreCounters(const std::vector<uint8_t>&) {}
  // After the cards are back: the buttons the table shows.
  virtual void AfterRestore() {}
  // Deals the next cards of the deck onto the reserve, hidden but its top,
  // as the start of play does.
  void FillReserve(int cards);
  // Every foundation takes the pile's top card's rank when empty.
  void TakeBaseRankFrom(int pile);
  int BaseRank() const;
  void SetBaseRank(int rank);
  // Cards dealt by a deal that laid every card of the deck a pile (deck top
  // at -1): the stock count from what the deal left.
  void RefreshStockFromDeck();
  // The spiders' rules over their first `columns` columns: a king-to-ace
  // run alone in a column leaves the table top card first, each card its
  // own step, and the game is won when every column is empty; an undo takes
  // such a removal back whole with the move that completed the run; the
  // score counts the cards taken off and the runs in place; a move is left
  // while the stock holds cards, a column is empty or a run goes onto
  // another column's top within the capacity.
  bool ClearRunsAndCheckWon(int columns);
  void UndoWithRunRemoval();
  int SpiderScore(int columns);
  bool SpiderMoveLeft(int columns, int capacity);

  std::vector<SolFamilyHand*> hands;
  std::vector<int> spreadPiles;  // the piles a stock click fills in turn
  int reserve = -1;              // the reserve that refills emptied piles
  StockResetButton* resetButton = nullptr;
};

template <class Fit>
bool SolFamilyGame::HasCardUnder(const SolHand* pile, int limitCards, Fit fits) const {
  for (int k = 0; pile && k < pile->Size(); ++k) {
    SolCard* card = pile->GetCard(k);
    const int above = pile->Size() - 1 - k;
    if (card->IsFaceUp() && above < limitCards && fits(card, k, above)) return true;
  }
  return false;
}

// The score of runs in columns: from each column's lowest face-up card, a
// card that follows the one under it by `follows` scores 2 when it starts
// a run and 1 when it continues one.
template <class Follows>
int ScoreRuns(Solitaire_Game& game, int columns, Follows follows);

template <class Follows>
int ScoreRuns(Solitaire_Game& game, int columns, Follows follows) {
  int total = 0;
  for (int i = 0; i < columns; ++i) {
    const SolHand* column = game.GetHand(i);
    bool inRun = false;
    const SolCard* under = nullptr;
    for (int k = 0; column && k < column->Size(); ++k) {
      const SolCard* card = column->GetCard(k);
      if (!card->IsFaceUp()) continue;
      const bool step = under && follows(under, card);
      if (step) total += inRun ? 1 : 2;
      inRun = step;
      under = card;
    }
  }
  return total;
}

}  // namespace sol
