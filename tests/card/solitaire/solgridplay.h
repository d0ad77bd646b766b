// Playing the grid games (Cribbage Square, Poker Square, Slide) in the real
// card-games shell with the mouse, on the open games' player: a table laid
// out by name to test a rule on, the next card, the slide buttons.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Card/solitaire/room/bowling.h"
#include "Card/solitaire/room/cribsquare.h"
#include "Card/solitaire/room/pokersquare.h"
#include "Card/solitaire/room/slide.h"
#include "Card/solitaire/room/solstock.h"
#include "tests/card/solitaire/solopenplay.h"

namespace soltest {

class GridPlayTest : public OpenPlayTest {
 public:
  static GridGame* Grid() { return dynamic_cast<GridGame*>(solGame); }
  static SolCard* Next() { return Pile(Grid()->NextPile())->GetTopCard(); }

  // Empties every pile and lays the named cards bottom first, face up,
  // without moves; what is not laid lies in the stock, `stock` cards of it
  // counted there (with `restTo` a pile, the rest lies on it and the stock
  // is empty).
  static void LayOut(const std::vector<std::pair<int, std::vector<const char*>>>& piles, int stock, int restTo = -1) {
    for (int p = 0; p < Piles(); ++p) {
      Pile(p)->Release();
      Pile(p)->m_nNextX = Pile(p)->outlineX;
      Pile(p)->m_nNextY = Pile(p)->outlineY;
    }
    for (int i = 0; i < solGame->deck->Size(); ++i) {
      SolCard* card = solGame->deck->GetCard(i);
      card->inPlay = false;
      card->pile = nullptr;
      card->SetHandIndex(-1);
      card->Hide();
    }
    solGame->dealing = true;
    for (const auto& [pile, cards] : piles)
      for (const char* name : cards) {
        SolCard* card = Card(name);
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
    if (restTo >= 0)
      for (int i = 0; i < solGame->deck->Size(); ++i)
        if (SolCard* card = solGame->deck->GetCard(i); !card->inPlay) {
          SolHand* rest = Pile(restTo);
          const int x = rest->m_nNextX;
          const int y = rest->m_nNextY;
          rest->AddCard(card);
          card->MoveTo(x, y);
          card->ShowFace();
          card->Show();
          rest->AdvanceFan();
        }
    solGame->dealing = false;
    solGame->stock->SetCardCount(stock);
    solGame->deck->SetTop(51);
    solGame->stock->Refresh();
  }

  // Places the next card: by double click, or by a drag onto the cell.
  void Place(int cell = -1) {
    SolCard* next = Next();
    ASSERT_NE(next, nullptr);
    if (cell < 0)
      OpenDoubleClick(next);
    else
      OpenDrag(next, cell);
  }
  void ClickSlide(int button) {
    SlideButton* arrow = dynamic_cast<Slide*>(solGame)->Button(button);
    m_oDriver.ClickAt(arrow->GetX() + 8, arrow->GetY() + 50);
    Settle();
  }
  // The assertions of the game's own code since the game was entered (the
  // shell's reward texts are not loaded in these tests).
  std::string GameAsserts() const {
    std::string found;
    const std::string log = Log();
    for (size_t at = log.find("Assert:"); at != std::string::npos; at = log.find("Assert:", at + 1)) {
      const std::string line = log.substr(at, log.find('\n', at) - at);
      if (line.find("stringtable") == std::string::npos) found += line + "\n";
    }
    return found;
  }
  // Each pile's cards bottom first, the stock count.
  static std::string GridTable() {
    return Table() + " stock " + std::to_string(solGame->stock ? solGame->stock->GetCardCount() : 0);
  }
};

}  // namespace soltest
