// Strategy, solitaire variant 32: the aces start on the foundations; the
// other cards come from the stock one at a time and must each be placed on
// one of eight (or six) columns, in any order. Only when every card is
// placed do the column tops go to the foundations, up in suit.
#pragma once

#include "Card/solitaire/room/solfamily.h"

namespace sol {

class StrategyHand : public SolFamilyHand {
 public:
  void SetUpHand(int index) override;
  // The foundations wait until every card is placed; columns take cards
  // only from the current-card pile.
  bool CanAccept(SolCard* card) override;
  // An emptied current-card pile takes the stock's next card.
  void RemoveCard(SolCard* card) override;
};

class Strategy : public SolFamilyGame {
 public:
  static constexpr int COLUMNS = 8;
  static constexpr int CURRENT = 8;
  static constexpr int FIRST_FOUNDATION = 9;
  static constexpr int PILES = 13;

  Strategy() : SolFamilyGame(PILES) {}

  void ApplyOptions() override;
  void PlaceButtons() override;
  void CreateHands() override;
  SolHand* GetStockHand() override { return Pile(CURRENT); }
  // The aces go last in the deck, so that the deal lays them first.
  void PrepareDeck() override;
  bool IsDealDone(SolHand* hand) override { return hand && hand->GetIndex() == PILES - 1 && hand->Size() > 0; }
  int GetFirstDealHand() override { return FIRST_FOUNDATION; }
  void StartPlay() override;
  void RefreshHands() override;
  bool IsWon() override { return score == 52; }
  // The turn of the next card and the placing that caused it are one undo.
  void OnUndoToStock() override { undoAgain = true; }
  void OnUndoCard(SolCard*) override { undoAgain = false; }
  bool HasMovesLeft() override;

  // Cards still to be placed: in the stock or on the current-card pile.
  bool CardsToPlace() const;
  // Turns the stock's next card onto the current-card pile.
  void TurnNextCard();

  bool sixColumns = false;

 protected:
  SolFamilyHand* MakeHand(int index) override;
};

}  // namespace sol
