// What the removal games share (Pyramid, Nestor, Triplets, Baroness, Gaps):
// nothing is dragged. A press only marks the card as held, so that the
// release chooses it; the game then removes what the choice completes (a
// pair, a triplet, a king alone) or swaps it into a gap. The chosen cards
// carry a mark; a draw and an undo let the choice go. The piles are laid
// out from one table per game as the open games' are, and one record writer
// serves all five.
#pragma once

#include <initializer_list>

#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solopen.h"

namespace sol {

struct SolGameRecord;

class RemovalGame : public OpenGame {
 public:
  static constexpr int MARK_PRIORITY = 200;

  ~RemovalGame() override;

  void CreateExtras() override;
  // Held without lifting: the release chooses the card.
  void OnCardClick(SolCard* card, int x, int y) override;
  void OnCardDoubleClick(SolCard*, int, int) override { UpdateHighlights(); }
  void OnCardDrop(SolCard* card) override;
  void ClearSelection() override;
  void Undo() override;
  // Reads a record that has passed the record check.
  void RestoreSnapshot(void* record) override;
  // Hides the rollover label and the choice marks as well.
  void HideHighlights() override;

  // The card the player chose (second: Triplets' second choice).
  SolCard* Chosen(bool second = false) const { return second ? secondSelectedCard : selectedCard; }
  kivView* ChoiceMark(bool second = false) const { return second ? secondSelectionMark : selectionMark; }

  // Does the card lie on top of its pile?
  static bool IsTop(const SolCard* card);
  static bool IsKing(const SolCard* card) { return card && card->GetRank() == 13; }
  static bool MakeThirteen(const SolCard* a, const SolCard* b);
  // The top cards of the piles from first to last that hold cards.
  std::vector<SolCard*> TopCards(int first, int last);
  // The Undo menu item and button as the move counter allows.
  void EnableUndoByCounter();

 protected:
  // The game's answer to the release over a card; true when it acted.
  virtual bool SelectCard(SolCard* card) = 0;
  // The choice of the games that pair cards to thirteen (Pyramid,
  // Baroness): the first card is chosen, a second that makes thirteen with
  // it goes with it, the chosen card again lets it go, another card takes
  // the choice; a chosen king goes at once.
  void ChooseForThirteen(SolCard* card);
  // Both (or a king alone) to the discard pile.
  virtual void RemoveThirteen(SolCard* a, SolCard* b);
  // What the game does after SelectCard.
  virtual void AfterSelect() { UpdateHighlights(); }
  // After every Undo, once the cards are back.
  virtual void AfterUndo() {}
  virtual bool TwoChoices() { return false; }
  // The mark lies over the card at this drawing priority.
  virtual int ChoiceMarkPriority(SolCard*) { return MARK_PRIORITY; }

  // The discard pile of the removal games: every card goes there, none
  // comes back but by undo.
  static OpenPileSpec DiscardPile(int x, int y);
  virtual SolHand* Discarded() = 0;

  void Choose(SolCard* card, bool second = false);
  void LetGo(bool second = false);
  // Each card onto the discard pile, taken from its pile first or after.
  void Discard(std::initializer_list<SolCard*> cards, SolHand* discard, bool takeFirst);
};

}  // namespace sol
