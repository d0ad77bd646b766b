// Playing the games of Klondike's family in the real card-games shell:
// entering a variant with its options, dealing again with chosen cards in
// chosen piles (as "Same Deal" does), and the table as a player sees it.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "tests/card/solitaire/solplay.h"

namespace soltest {

class SolFamilyTest : public SolPlayTest {
 public:
  // Enters the variant with only the option bits of the mask (help marks
  // off).
  SolFamilyGame* EnterGameBits(int id, int mask, uint32_t seed = 7) {
    for (int bit = 0; bit < 8; ++bit) SetSolitaireOption(id, bit, (mask & 1 << bit) != 0);
    m_poShell->GetUser()->GetSettings().m_nGameSpeed = 0;
    m_oDriver.Seed(seed);
    m_poShell->GoToGame(SOL_GAME_NUMBER, id, false);
    Frame();
    if (solRoom) solRoom->CloseGettingStartedDialog();
    SettleDeal();
    host::Headless().ClearRecords();
    m_nLogStart = restest::DebugText().size();
    return Family();
  }
  SolFamilyGame* EnterGame(int id, std::initializer_list<int> bits = {}, uint32_t seed = 7) {
    int mask = 0;
    for (int bit : bits) mask |= 1 << bit;
    return EnterGameBits(id, mask, seed);
  }
  // The moves of the player, a moment apart (two presses at one place
  // within the double-click time make a double click), taking a card right
  // of its middle and a pile's top card low: the columns of these games
  // reach into the top left corner, where the small menu plane lies.
  static constexpr int FAMILY_GRIP_X = 60;
  static int GripY(const SolCard* card) { return card->pile && card->pile->GetTopCard() == card ? 40 : GRIP_Y; }
  void Pause() {
    m_oDriver.RunUntil([] { return false; }, 40);
  }
  void DragTo(SolCard* card, int x, int y) {
    Pause();
    const int grip = GripY(card);
    const int gx = card->GetX() + FAMILY_GRIP_X;
    const int gy = card->GetY() + grip;
    // A drop near the top edge lets go a little lower, still mostly over
    // the pile, where the menu plane does not take the pointer.
    const int lower = y + grip < 60 ? 34 : 0;
    Send(EVT_MOUSE_MOVE, gx, gy);
    Send(EVT_MOUSE_DOWN, gx, gy, MOD_LEFT_BUTTON);
    Send(EVT_MOUSE_MOVE, x + FAMILY_GRIP_X, y + grip + lower);
    Send(EVT_MOUSE_UP, x + FAMILY_GRIP_X, y + grip + lower, MOD_LEFT_BUTTON);
    Settle();
  }
  void DragOnto(SolCard* card, int pile) {
    SolHand* hand = solGame->GetHand(pile);
    if (SolCard* top = hand->GetTopCard())
      DragTo(card, top->GetX(), top->GetY());
    else
      DragTo(card, hand->outlineX, hand->outlineY);
  }
  void DoubleClick(SolCard* card) {
    Pause();
    const int gx = card->GetX() + FAMILY_GRIP_X;
    const int gy = card->GetY() + GripY(card);
    Send(EVT_MOUSE_DOWN, gx, gy, MOD_LEFT_BUTTON);
    Send(EVT_MOUSE_UP, gx, gy, MOD_LEFT_BUTTON);
    Settle();
    Send(EVT_MOUSE_DOWN, gx, gy, MOD_LEFT_BUTTON | MOD_DOUBLE_CLICK);
    Send(EVT_MOUSE_UP, gx, gy, MOD_LEFT_BUTTON | MOD_DOUBLE_CLICK);
    Settle();
  }
  void ClickStock() {
    Pause();
    // A stock in the top left corner (Terrace's) is pressed below the menu
    // plane's edge.
    const SolStock* stock = solGame->stock;
    if (stock && stock->anchorX < 140 && stock->anchorY < 26) {
      Send(EVT_MOUSE_DOWN, stock->anchorX + 10, 40, MOD_LEFT_BUTTON);
      Send(EVT_MOUSE_UP, stock->anchorX + 10, 40, MOD_LEFT_BUTTON);
      Settle();
      return;
    }
    SolPlayTest::ClickStock();
  }
  void ClickReset() {
    Pause();
    SolPlayTest::ClickReset();
  }
  void Play(const SolMove& move) {
    switch (move.kind) {
      case SolMove::CARD: DragOnto(move.card, move.pile); break;
      case SolMove::STOCK: ClickStock(); break;
      case SolMove::RESET: ClickReset(); break;
    }
  }
  static SolFamilyGame* Family() { return dynamic_cast<SolFamilyGame*>(solGame); }
  static SolHand* Pile(int index) { return solGame->GetHand(index); }

  // Deals again, the piles holding the named cards where this deal laid its
  // cards (bottom first, a pile's first places only), the stock turning the
  // named cards first; every other card fills in.
  void DealWith(const std::map<int, std::vector<const char*>>& piles, const std::vector<const char*>& stock = {}) {
    std::array<uint8_t, Solitaire_Game::MAX_CARDS> codes{};
    std::vector<bool> placed(52, false);
    std::vector<bool> usedCode(256, false);
    auto put = [&](int index, const char* name) {
      ASSERT_GE(index, 0);
      codes[static_cast<size_t>(index)] = Code(name);
      placed[static_cast<size_t>(index)] = true;
      usedCode[Code(name)] = true;
    };
    for (const auto& [pile, names] : piles)
      for (size_t k = 0; k < names.size(); ++k)
        if (names[k]) put(solGame->deck->IndexOf(Pile(pile)->GetCard(static_cast<int>(k))), names[k]);
    std::vector<int> stockIndices;
    for (int i = solGame->deck->Size() - 1; i >= 0; --i)
      if (!solGame->deck->GetCard(i)->inPlay) stockIndices.push_back(i);
    for (size_t k = 0; k < stock.size(); ++k) put(stockIndices.at(k), stock[k]);
    std::vector<uint8_t> rest;
    for (int suit = 0; suit < 4; ++suit)
      for (int rank = 1; rank <= 13; ++rank)
        if (!usedCode[PackCard(rank, suit)]) rest.push_back(PackCard(rank, suit));
    size_t next = 0;
    for (int i = 0; i < 52; ++i)
      if (!placed[static_cast<size_t>(i)]) codes[static_cast<size_t>(i)] = rest.at(next++);
    DealAgain(codes);
  }
  // A deal of 52 cards takes a few ticks a card.
  bool SettleDeal() { return m_oDriver.RunUntil([] { return Idle(); }, 3000); }
  void DealAgain(const std::array<uint8_t, Solitaire_Game::MAX_CARDS>& codes) {
    solGame->dealCodes = codes;
    solGame->sameDeal = true;
    solGame->RestartDeal();
    Frame();
    SettleDeal();
  }

  // Lays the cards on the pile, face up, outside the game's moves (no undo
  // step): taken from their piles or the stock.
  static void Lay(int pile, std::initializer_list<const char*> names) {
    Solitaire_Game* game = solGame;
    SolHand* to = Pile(pile);
    game->dealing = true;
    for (const char* name : names) {
      SolCard* card = Card(name);
      if (card->pile) {
        card->pile->RemoveCard(card);
      } else if (!card->inPlay && game->stock) {
        game->stock->SetCardCount(game->stock->GetCardCount() - 1);
      }
      to->AddCard(card);
      card->MoveTo(to->m_nNextX, to->m_nNextY);
      card->ShowFace();
      if (to->IsSpread())
        to->AdvanceFan();
      else
        to->StackNextPosition();
    }
    game->dealing = false;
    if (game->stock) game->stock->Refresh();
  }

  // What lies where, face up or down, the stock's count and the score.
  static std::string Table() {
    std::string text;
    for (int p = 0; p < Solitaire_Game::GetHandCount(); ++p) {
      SolHand* hand = Pile(p);
      if (!hand) continue;
      text += std::to_string(p) + ":";
      for (int k = 0; k < hand->Size(); ++k) {
        SolCard* card = hand->GetCard(k);
        // Appended: GCC 12 at -O2 takes "literal" + string for an overlapping copy
        // (a false -Wrestrict), and a Release build treats warnings as errors.
        text.append(" ").append(std::to_string(card->GetPackedCode())).append(card->IsFaceUp() ? "u" : "d");
      }
      text += "\n";
    }
    text += "stock " + std::to_string(solGame->stock ? solGame->stock->GetCardCount() : -1);
    text += " score " + std::to_string(solGame->score) + " redeals " + std::to_string(solGame->redeals);
    return text;
  }
  static std::vector<std::string> Names(int pile) {
    std::vector<std::string> names;
    const std::string ranks = "A23456789TJQK";
    const std::string suits = "SCDH";
    SolHand* hand = Pile(pile);
    for (int k = 0; hand && k < hand->Size(); ++k) {
      SolCard* card = hand->GetCard(k);
      names.push_back(std::string(1, ranks[static_cast<size_t>(card->GetRank() - 1)]) +
                      suits[static_cast<size_t>(card->GetSuit())]);
    }
    return names;
  }
  static std::vector<std::string> V(std::initializer_list<const char*> names) {
    return std::vector<std::string>(names.begin(), names.end());
  }

  // The legal moves of the table, the reset button's included.
  static std::vector<SolMove> Moves() { return LegalMoves(); }
};

}  // namespace soltest
