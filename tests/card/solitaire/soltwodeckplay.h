// Playing the two-deck games in the real card-games shell: the family's
// play helpers, and cards named with the copy meant (every card is in the
// deck twice).
#pragma once

#include <string>

#include "Card/solitaire/room/soltwodeck.h"
#include "tests/card/solitaire/solfamilyplay.h"

namespace soltest {

class SolTwoDeckTest : public SolFamilyTest {
 public:
  static SolTwoDeckGame* TwoDeck() { return dynamic_cast<SolTwoDeckGame*>(solGame); }
  // A copy of the named card that lies on none of the piles named, nor on
  // a foundation.
  static SolCard* Spare(const char* name, std::initializer_list<int> avoid = {}) {
    for (int i = 0; i < solGame->deck->Size(); ++i) {
      SolCard* card = solGame->deck->GetCard(i);
      if (card->GetPackedCode() != Code(name)) continue;
      if (card->pile && card->pile->GetKind() == SOL_FOUNDATION) continue;
      bool avoided = false;
      for (int pile : avoid) avoided = avoided || (card->pile && card->pile->GetIndex() == pile);
      if (!avoided) return card;
    }
    return nullptr;
  }
  // Lays the card on the pile face up, outside the game's moves (no undo
  // step, no refill): taken from its pile or the stock.
  static void Put(int pile, SolCard* card) {
    Solitaire_Game* game = solGame;
    SolHand* to = Pile(pile);
    ASSERT_NE(card, nullptr);
    game->dealing = true;
    if (card->pile)
      card->pile->RemoveCard(card);
    else if (!card->inPlay && game->stock && game->stock->GetCardCount() > 0)
      game->stock->SetCardCount(game->stock->GetCardCount() - 1);
    to->AddCard(card);
    card->MoveTo(to->m_nNextX, to->m_nNextY);
    card->ShowFace();
    if (to->IsSpread())
      to->AdvanceFan();
    else
      to->StackNextPosition();
    game->dealing = false;
    if (game->stock) game->stock->Refresh();
  }
  static void PutAll(int pile, std::initializer_list<const char*> names) {
    for (const char* name : names) Put(pile, Spare(name, {pile}));
  }
  // Moves every card of one pile onto another, outside the game's moves.
  static void Clear(int from, int to) {
    while (SolCard* card = Pile(from)->GetTopCard()) Put(to, card);
  }
  // Takes the card out of play, as if it had never been dealt.
  static void Discard(SolCard* card) {
    solGame->dealing = true;
    if (card->pile) card->pile->RemoveCard(card);
    card->pile = nullptr;
    card->SetHandIndex(-1);
    card->inPlay = false;
    card->Hide();
    solGame->dealing = false;
  }
  static int StockCount() { return solGame->stock->GetCardCount(); }
};

}  // namespace soltest
