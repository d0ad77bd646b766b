// Playing the single-foundation and step games (Golf, Eliminator, Aces Up,
// Calculation, Betsy Ross, Four Seasons, Clock) in the real card-games shell
// with the mouse, on the open games' player: the fixed cards and the cards
// Clock takes off the table lie in no pile, the stock and the reset button
// are moves too.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Card/solitaire/room/acesup.h"
#include "Card/solitaire/room/betsyross.h"
#include "Card/solitaire/room/calculation.h"
#include "Card/solitaire/room/clock.h"
#include "Card/solitaire/room/eliminator.h"
#include "Card/solitaire/room/fourseasons.h"
#include "Card/solitaire/room/golf.h"
#include "Card/solitaire/room/solstep.h"
#include "tests/card/solitaire/solopenplay.h"

namespace soltest {

class StepPlayTest : public OpenPlayTest {
 public:
  static StepGame* Step() { return dynamic_cast<StepGame*>(solGame); }
  // A card by name; in Aces Up an ace is the high card of its suit.
  static SolCard* Named(const char* name) {
    if (Solitaire_Game::GameId() != 0 || name[0] != 'A') return Card(name);
    const int suit = static_cast<int>(std::string("SCDH").find(name[1]));
    for (int i = 0; i < solGame->deck->Size(); ++i)
      if (SolCard* card = solGame->deck->GetCard(i); card->GetRank() == 14 && card->GetSuit() == suit) return card;
    return nullptr;
  }

  // Empties every pile, then lays the named cards bottom first on the
  // piles given, face up, without moves: a position to test the rules on.
  static void LayOut(const std::vector<std::pair<int, std::vector<const char*>>>& piles) {
    for (int p = 0; p < Piles(); ++p) {
      Pile(p)->Release();
      Pile(p)->m_nNextX = Pile(p)->outlineX;
      Pile(p)->m_nNextY = Pile(p)->outlineY;
    }
    // What is not laid lies in the stock.
    for (int i = 0; i < solGame->deck->Size(); ++i) {
      SolCard* card = solGame->deck->GetCard(i);
      if (Step()->IsFixed(card) && !card->pile) continue;
      card->inPlay = false;
      card->pile = nullptr;
      card->SetHandIndex(-1);
      card->Hide();
    }
    solGame->dealing = true;
    for (const auto& [pile, cards] : piles)
      for (const char* name : cards) {
        SolCard* card = Named(name);
        card->pile = nullptr;
        SolHand* hand = Pile(pile);
        const int x = hand->m_nNextX;
        const int y = hand->m_nNextY;
        hand->AddCard(card);
        card->MoveTo(x, y);
        card->ShowFace();
        card->Show();
        if (hand->IsSpread())
          hand->AdvanceFan();
        else
          hand->StackNextPosition();
      }
    solGame->dealing = false;
  }
  static bool TakesCard(int pile, const char* card) { return OpenGame::Takes(Pile(pile), Named(card)); }
  static void SetStock(int cards) {
    if (!solGame->stock) return;
    solGame->stock->SetCardCount(cards);
    solGame->stock->Refresh();
  }

  // Every card lies in one pile at most; a card in play outside the piles
  // is a fixed card of the table or, in Clock, a card matched away (hidden);
  // a card out of play is hidden.
  static std::string StepFault() {
    int matchedAway = 0;
    for (int i = 0; i < solGame->deck->Size(); ++i) {
      SolCard* card = solGame->deck->GetCard(i);
      int places = 0;
      for (int p = 0; p < Piles(); ++p)
        if (Pile(p)->IndexOf(card) >= 0) ++places;
      const std::string name = "card " + Name(card);
      if (places > 1) return name + " lies in " + std::to_string(places) + " piles";
      if (!card->inPlay && (places != 0 || !card->IsHidden())) return name + " is out of play but shown";
      if (card->inPlay && places == 0 && !Step()->IsFixed(card)) {
        if (Solitaire_Game::GameId() != 9 || !card->IsHidden()) return name + " is in play in no pile";
        ++matchedAway;
      }
    }
    if (matchedAway != solGame->score && Solitaire_Game::GameId() == 9) return "the cards matched away are not the score";
    return "";
  }

  static bool StockClickable() {
    SolStock* stock = solGame->stock;
    SolHand* target = solGame->GetStockHand();
    return stock && !stock->IsHidden() && stock->CanDraw() && target && target->Size() < target->capacity &&
           Solitaire_Game::GameId() != 9;
  }
  static StockResetButton* StepReset() { return Step() ? Step()->GetResetButton() : nullptr; }
  // The face-up cards that may move, the stock and the reset button.
  static std::vector<SolMove> StepMoves() {
    std::vector<SolMove> moves;
    for (const SolMove& move : OpenMoves())
      if (!Step()->IsFixed(move.card) && move.card->IsFaceUp()) moves.push_back(move);
    if (StockClickable()) moves.push_back({SolMove::STOCK});
    if (StepReset() && !StepReset()->IsHidden()) moves.push_back({SolMove::RESET});
    return moves;
  }
  void ClickStepReset() {
    StockResetButton* button = StepReset();
    m_oDriver.ClickAt(button->GetX() + 10, button->GetY() + 10);
    Settle();
  }
  void PlayStep(const SolMove& move) {
    switch (move.kind) {
      case SolMove::CARD: OpenDrag(move.card, move.pile); break;
      case SolMove::STOCK: ClickStock(); break;
      case SolMove::RESET: ClickStepReset(); break;
    }
  }
  // The piles' cards, the score and the stock.
  static std::string StepTable() {
    return Table() + " stock " + std::to_string(solGame->stock ? solGame->stock->GetCardCount() : 0) + " redeals " +
           std::to_string(solGame->redeals);
  }
};

}  // namespace soltest
