// What the two-deck games share (Forty Thieves, Red and Black, Colorado,
// Two-pack Spider, Mount Olympus): 104 cards, aces always low, a stock of
// the cards the deal left, the table's record through the two-deck layout
// table, the stock's turn round the tableau piles, the aces (and twos) a
// deal lays out first, and the refill of an emptied tableau pile that one
// undo takes back together with the move that emptied it.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "Card/solitaire/room/solfamily.h"

namespace sol {

// How a pile of the table is laid out and what it takes.
struct TwoDeckPileRow {
  int kind;
  int x;
  int y;
  int fan;
  bool spread;
  int capacity;
  int sequenceRule;
  int emptyRule;
  int leaveRule;
  int pickUpRule;
  bool wrap;
  bool stackMarker;  // the stack picture beside the outline
};

class SolTwoDeckHand : public SolFamilyHand {
 public:
  // Lays the pile out by the row; a flip pile takes cards only from the
  // stock.
  void SetUp(int index, const TwoDeckPileRow& row);
  // An emptied tableau pile is refilled at once when the game refills.
  void RemoveCard(SolCard* card) override;

  bool refills = false;
};

class SolTwoDeckGame : public SolFamilyGame {
 public:
  static constexpr int CARDS = 104;

  explicit SolTwoDeckGame(int pileCount);

  // The stock's count and cards per click of the game.
  void ApplyOptions() override;
  // The piles, and the stock's turn back at the first pile.
  void CreateHands() override;
  bool IsWon() override { return score == CARDS; }

  // The refill of an emptied tableau pile: from the flip pile when the game
  // has one for it (drawing a stock card onto it first when it is empty),
  // else straight from the stock. Each card laid is an undo step of its
  // own.
  virtual void Refill(SolHand* emptied);
  SolTwoDeckHand* TwoDeckPile(int index) const { return static_cast<SolTwoDeckHand*>(Pile(index)); }
  int Rotation() const { return rotation; }

 protected:
  // Deals one stock card onto the pile the game's GetStockHand names.
  void DrawOneFromStock();
  // The pile at the stock's turn; a click's card moves the turn on, round
  // piles 0 to piles - 1.
  SolHand* PileInRotation(int piles);
  // The first empty pile among 0 to piles - 1; -1 when none.
  int FirstEmpty(int piles) const;
  // The undo of a refill goes on to the move that emptied the pile: after
  // a stock card went back, while a tableau pile lies empty; after a card
  // went back to its pile, when it lay alone on a tableau pile.
  void JoinUndoToStock(int tableauPiles);
  void JoinUndoCard(SolCard* card);
  // The same join for the games whose columns a card may also be played
  // into once the stock is spent: only the steps a refill laid go on to
  // the step before, so undoing a card the player laid takes back that
  // move alone.
  void NoteRefill(const SolHand* refilled);
  void JoinUndoRefill(SolCard* card);
  // Undoes the last step, a redeal of the flip pile whole so that the flip
  // pile gets its cards back in order; true when the step was the redeal
  // (the stock held cards and holds none now).
  bool UndoRedealOrMove(int flip);
  // Moves the named cards (rank, suit; the first of each name found from
  // the deck's start, then the second) to the deck's top in this order, so
  // that the last is dealt first.
  void LiftToTop(const std::vector<std::pair<int, int>>& cards);
  int refillFlip = -1;  // the flip pile that refills emptied piles
  std::vector<int> refillSteps;  // the undo steps refills laid, this game
  int rotation = 0;
};

// A game whose emptied tableau pile the stock refills at once (Colorado,
// Mount Olympus): the deal ends on the last tableau pile; a refill is a
// stock card, whose undo goes on to the move that emptied its pile; a card
// the player laid, even in a pile left empty, is a move of its own.
class SolStockRefillGame : public SolTwoDeckGame {
 public:
  SolStockRefillGame(int pileCount, int tableauPiles) : SolTwoDeckGame(pileCount), tableau(tableauPiles) {}

  bool IsDealDone(SolHand* hand) override { return hand && hand->GetIndex() == tableau - 1; }
  void OnUndoToStock() override { JoinUndoToStock(tableau); }
  void OnUndoCard(SolCard*) override { undoAgain = false; }

 private:
  int tableau;
};

}  // namespace sol
