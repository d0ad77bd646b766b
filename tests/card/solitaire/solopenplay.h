// Playing the open games (FreeCell, Sea Haven Towers, Eight Off, Penguin,
// Baker's Dozen, Beleaguered Castle, Fortress, Flower Garden, La Belle
// Lucie, Shamrocks) in the real card-games shell with the mouse: entering a
// game with its options, the table as a player sees it, the moves the rules
// allow, and a player who sends every card to the foundations it can.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Card/solitaire/room/bakersdozen.h"
#include "Card/solitaire/room/flowergarden.h"
#include "Card/solitaire/room/freecell.h"
#include "Card/solitaire/room/labellelucie.h"
#include "Card/solitaire/room/penguin.h"
#include "Card/solitaire/room/solopen.h"
#include "tests/card/solitaire/solplay.h"

namespace soltest {

class OpenPlayTest : public SolPlayTest {
 public:
  // Enters the game with its own options (bit 0 first) and the help marks
  // off.
  OpenGame* EnterOpen(int id, const std::vector<bool>& options = {}, uint32_t seed = 7) {
    for (int bit = 0; bit < 7; ++bit)
      SetSolitaireOption(id, bit, bit < static_cast<int>(options.size()) && options[static_cast<size_t>(bit)]);
    m_poShell->GetUser()->GetSettings().m_nGameSpeed = 0;
    m_oDriver.Seed(seed);
    m_poShell->GoToGame(SOL_GAME_NUMBER, id, false);
    Frame();
    if (solRoom) solRoom->CloseGettingStartedDialog();
    m_oDriver.RunUntil([] { return Playing(); }, 400);
    host::Headless().ClearRecords();
    m_nLogStart = restest::DebugText().size();
    return dynamic_cast<OpenGame*>(solGame);
  }
  static OpenGame* Open() { return dynamic_cast<OpenGame*>(solGame); }
  static SolHand* Pile(int index) { return solGame->GetHand(index); }
  static int Piles() { return Open()->PileCount(); }

  static std::string Name(const SolCard* card) {
    static const char kRanks[] = "?A23456789TJQK";
    static const char kSuits[] = "SCDH";
    std::string name;
    name += kRanks[card->GetRank() % 14];
    name += kSuits[card->GetSuit() & 3];
    if (!card->IsFaceUp()) name += '*';
    return name;
  }
  // Each pile's cards bottom first (face-down ones starred), the score and
  // the foundations' first rank.
  static std::string Table() {
    std::string table;
    for (int p = 0; p < Piles(); ++p) {
      table += std::to_string(p) + ":";
      for (int k = 0; k < Pile(p)->Size(); ++k) table += Name(Pile(p)->GetCard(k)) + " ";
      table += "| ";
    }
    return table + "score " + std::to_string(solGame->score) + " base " +
           std::to_string(Open()->FoundationBaseRank());
  }
  static std::vector<int> Sizes() {
    std::vector<int> sizes;
    for (int p = 0; p < Piles(); ++p) sizes.push_back(Pile(p)->Size());
    return sizes;
  }

  // A card the player may lift from its pile: its top card, a movable run,
  // any bouquet card.
  static bool Liftable(SolCard* card) {
    SolHand* from = card->pile;
    if (!from || from->leaveRule == LEAVE_NEVER) return false;
    if (card == from->GetTopCard()) return true;
    if (Solitaire_Game::GameId() == 15 && from->GetKind() == SOL_RESERVE) return true;
    return from->pickUpRule != PICKUP_TOP && card->IsFaceUp() && from->IsMovableRun(card);
  }
  static std::vector<SolMove> OpenMoves() {
    std::vector<SolMove> moves;
    for (int p = 0; p < Piles(); ++p)
      for (int k = 0; k < Pile(p)->Size(); ++k) {
        SolCard* card = Pile(p)->GetCard(k);
        if (!Liftable(card)) continue;
        for (int q = 0; q < Piles(); ++q)
          if (OpenGame::Takes(Pile(q), card)) moves.push_back({SolMove::CARD, card, q});
      }
    return moves;
  }

  // A point the pointer may end a drag at: off the small menu plane in the
  // window's top left corner and above the menu bar.
  static bool Reaches(int x, int y) { return x > 0 && x < 795 && y > 0 && y < 550 && !(x < 150 && y < 36); }
  // Places on the card's visible part to press it (all of a top card, the
  // top strip of a card a down fan covers, the left edge of one a right fan
  // covers).
  static std::vector<std::pair<int, int>> Grips(SolCard* card) {
    SolHand* pile = card->pile;
    const int w = card->GetWidth();
    const int h = card->GetHeight();
    if (!pile || pile->GetTopCard() == card)
      return {{GRIP_X, h - 8}, {GRIP_X, h / 2}, {w - 8, h - 8}, {8, h / 2}, {GRIP_X, 6}, {w - 8, 6}};
    if (pile->GetFanDirection() == FAN_RIGHT) return {{6, h / 2}, {6, h - 8}, {6, 6}};
    return {{GRIP_X, GRIP_Y}, {w - 8, GRIP_Y}, {6, GRIP_Y}};
  }
  // Presses the card where the press takes it up (some places of the table
  // lie under other planes); false when none does.
  bool PressCard(SolCard* card, int toX, int toY, std::pair<int, int>& grip) {
    for (const auto& [dx, dy] : Grips(card)) {
      if (!Reaches(toX + dx, toY + dy)) continue;
      const int gx = card->GetX() + dx;
      const int gy = card->GetY() + dy;
      Send(EVT_MOUSE_MOVE, gx, gy);
      Send(EVT_MOUSE_DOWN, gx, gy, MOD_LEFT_BUTTON);
      if (solGame->moveInProgress) {
        grip = {dx, dy};
        return true;
      }
      Send(EVT_MOUSE_UP, gx, gy, MOD_LEFT_BUTTON);
      Settle();
    }
    return false;
  }
  void OpenDrag(SolCard* card, int pile) {
    SolHand* hand = Pile(pile);
    int x = hand->outlineX;
    int y = hand->outlineY;
    if (SolCard* top = hand->GetTopCard()) {
      x = top->GetX();
      y = top->GetY();
    }
    std::pair<int, int> grip;
    if (!PressCard(card, x, y, grip)) return;
    Send(EVT_MOUSE_MOVE, x + grip.first, y + grip.second);
    Send(EVT_MOUSE_UP, x + grip.first, y + grip.second, MOD_LEFT_BUTTON);
    Settle();
  }
  void OpenDoubleClick(SolCard* card) {
    const int x = card->GetX();
    const int y = card->GetY();
    std::pair<int, int> grip;
    if (!PressCard(card, x, y, grip)) return;
    const int gx = x + grip.first;
    const int gy = y + grip.second;
    Send(EVT_MOUSE_UP, gx, gy, MOD_LEFT_BUTTON);
    Settle();
    Send(EVT_MOUSE_DOWN, gx, gy, MOD_LEFT_BUTTON | MOD_DOUBLE_CLICK);
    Send(EVT_MOUSE_UP, gx, gy, MOD_LEFT_BUTTON | MOD_DOUBLE_CLICK);
    Settle();
  }
  // Deals the order again as "Same Deal" does, to the end of the deal.
  void DealOpen(const std::array<uint8_t, Solitaire_Game::MAX_CARDS>& codes) {
    Deal(codes);
    m_oDriver.RunUntil([] { return Idle(); }, 2000);
  }
  void ClickRedeal() {
    ReDealButton* button = dynamic_cast<LaBelleLucie*>(solGame)->GetRedealButton();
    m_oDriver.ClickAt(button->GetX() + 10, button->GetY() + 10);
    Settle();
  }

  // Plays the lowest card any foundation takes, by double click, until
  // the game ends or nothing goes up; true when it was won.
  bool PlayFoundationsOut(int limit = 80) {
    for (int step = 0; step < limit && !solGame->gameOver; ++step) {
      SolCard* best = nullptr;
      for (int p = 0; p < Piles(); ++p)
        for (int k = 0; k < Pile(p)->Size(); ++k) {
          SolCard* card = Pile(p)->GetCard(k);
          if (!Liftable(card) || Pile(p)->GetKind() == SOL_FOUNDATION || solGame->FindFoundationFor(card) < 0) continue;
          if (!best || card->GetRank() < best->GetRank()) best = card;
        }
      if (!best) break;
      OpenDoubleClick(best);
    }
    m_oDriver.RunUntil([] { return !solGame->scoreDisplay->IsHidden(); }, 120);
    return solGame->IsWon();
  }

  // A deal order from a fixture: deck indices 0 to 51, card names.
  static std::array<uint8_t, Solitaire_Game::MAX_CARDS> ReadFixture(const std::string& name) {
    std::ifstream in(std::string(PELLOR_FIXTURES) + "/solitaire/" + name);
    std::string line;
    std::array<uint8_t, Solitaire_Game::MAX_CARDS> codes{};
    size_t index = 0;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream words(line);
      std::string card;
      while (words >> card && index < 52) codes[index++] = Code(card.c_str());
    }
    EXPECT_EQ(index, 52u) << name;
    return codes;
  }
};

}  // namespace soltest
