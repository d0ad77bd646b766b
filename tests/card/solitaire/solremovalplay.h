// Playing the removal games (Pyramid, Nestor, Triplets, Baroness, Gaps) in
// the real card-games shell with the mouse: a click chooses a card, the
// moves the rules allow are lists of clicks, and scripted deals are fed
// through "Same Deal".
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "Card/solitaire/room/baroness.h"
#include "Card/solitaire/room/gaps.h"
#include "Card/solitaire/room/nestor.h"
#include "Card/solitaire/room/pyramid.h"
#include "Card/solitaire/room/triplets.h"
#include "Card/solitaire/room/solremoval.h"
#include "tests/card/solitaire/solopenplay.h"

namespace soltest {

// A move of a removal game: the cards clicked in turn, or a stock click.
struct RemovalMove {
  std::vector<SolCard*> clicks;
  bool stock = false;
  bool redeal = false;
};

class RemovalPlayTest : public OpenPlayTest {
 public:
  RemovalGame* EnterRemoval(int id, const std::vector<bool>& options = {}, uint32_t seed = 7) {
    EnterOpen(id, options, seed);
    return Removal();
  }
  static RemovalGame* Removal() { return dynamic_cast<RemovalGame*>(solGame); }

  // Is the point over the card and no card above it?
  static bool ShowsAt(SolCard* card, int x, int y) {
    auto inside = [x, y](SolCard* c) {
      return !c->IsHidden() && x >= c->GetX() && x < c->GetX() + c->GetWidth() && y >= c->GetY() &&
             y < c->GetY() + c->GetHeight();
    };
    if (!inside(card)) return false;
    for (int i = 0; i < solGame->deck->Size(); ++i) {
      SolCard* other = solGame->deck->GetCard(i);
      if (other != card && inside(other) && other->GetPriority() >= card->GetPriority()) return false;
    }
    return true;
  }
  // Presses and lets go over a place where the card shows; false when
  // none takes the press. Two clicks at one place are a moment apart, so
  // that they are not a double click.
  bool ClickCard(SolCard* card) {
    if (TryClick(card)) return true;
    ADD_FAILURE() << "no place to click " << Name(card) << " at " << card->GetX() << "," << card->GetY();
    return false;
  }
  // The same, for a card the game may not let the press take.
  bool TryClick(SolCard* card) {
    const int w = card->GetWidth();
    const int h = card->GetHeight();
    const std::pair<int, int> spots[] = {{w / 2, 20}, {w / 2, h - 10}, {w / 2, 6}, {8, h / 2}, {w - 8, h / 2},
                                         {w - 8, 8},  {8, 8},          {8, h - 8}, {w - 8, h - 8}};
    for (const auto& [dx, dy] : spots) {
      const int gx = card->GetX() + dx;
      const int gy = card->GetY() + dy;
      if (!Reaches(gx, gy) || !ShowsAt(card, gx, gy)) continue;
      if (std::abs(gx - lastX) < 10 && std::abs(gy - lastY) < 10) m_oDriver.RunUntil([] { return false; }, 40);
      lastX = gx;
      lastY = gy;
      Send(EVT_MOUSE_MOVE, gx, gy);
      Send(EVT_MOUSE_DOWN, gx, gy, MOD_LEFT_BUTTON);
      const bool held = card->dragged;
      Send(EVT_MOUSE_UP, gx, gy, MOD_LEFT_BUTTON);
      Settle();
      if (held) return true;
    }
    return false;
  }
  void ClickGapsRedeal() {
    ReDealButton* button = dynamic_cast<Gaps*>(solGame)->GetRedealButton();
    m_oDriver.ClickAt(button->GetX() + 10, button->GetY() + 10);
    Settle();
  }
  void Play(const RemovalMove& move) {
    if (move.stock) {
      ClickStock();
      return;
    }
    if (move.redeal) {
      ClickGapsRedeal();
      return;
    }
    for (SolCard* card : move.clicks) ClickCard(card);
  }

  // Each pile's cards (the pyramid's by their places, as an undo puts a
  // card back at the end of the pile's list), the score and the chosen
  // card.
  static std::string Table() {
    std::string table;
    for (int p = 0; p < Piles(); ++p) {
      std::vector<SolCard*> cards;
      for (int k = 0; k < Pile(p)->Size(); ++k) cards.push_back(Pile(p)->GetCard(k));
      if (Solitaire_Game::GameId() == 26 && p == Pyramid::PYRAMID)
        std::sort(cards.begin(), cards.end(), [](SolCard* a, SolCard* b) {
          return std::make_pair(a->GetY(), a->GetX()) < std::make_pair(b->GetY(), b->GetX());
        });
      table += std::to_string(p) + ":";
      for (SolCard* card : cards) {
        table += Name(card);
        // Appended: GCC 12 at -O2 takes "literal" + string for an overlapping copy
        // (a false -Wrestrict), and a Release build treats warnings as errors.
        if (p == 0)
          table.append("@").append(std::to_string(card->GetX())).append(",").append(std::to_string(card->GetY()));
        table += " ";
      }
      table += "| ";
    }
    table += "score " + std::to_string(solGame->score) + " stock " +
             std::to_string(solGame->stock ? solGame->stock->GetCardCount() : 0);
    return table;
  }

  // A deal order: the named cards are dealt first, in turn; every other
  // card follows.
  static std::array<uint8_t, Solitaire_Game::MAX_CARDS> DealtFirst(const std::vector<const char*>& first) {
    std::vector<bool> used(256, false);
    std::array<uint8_t, Solitaire_Game::MAX_CARDS> codes{};
    for (size_t i = 0; i < first.size(); ++i) {
      codes[51 - i] = Code(first[i]);
      used[Code(first[i])] = true;
    }
    size_t next = first.size();
    for (int suit = 0; suit < 4; ++suit)
      for (int rank = 1; rank <= 13; ++rank)
        if (!used[PackCard(rank, suit)]) codes[51 - next++] = PackCard(rank, suit);
    return codes;
  }
  void DealFirst(const std::vector<const char*>& first) { DealOpen(DealtFirst(first)); }

  // The moves of a pair game: every king, every pair of cards that the
  // game lets be chosen together and whose ranks add up to thirteen (or,
  // with equal, are the same), and the stock while it can draw.
  static std::vector<RemovalMove> PairMoves(const std::vector<SolCard*>& free, bool equal) {
    std::vector<RemovalMove> moves;
    for (size_t i = 0; i < free.size(); ++i) {
      if (!equal && free[i]->GetRank() == 13) moves.push_back({{free[i]}});
      for (size_t j = i + 1; j < free.size(); ++j) {
        const bool pair = equal ? free[i]->GetRank() == free[j]->GetRank() && free[i]->pile != free[j]->pile
                                : free[i]->GetRank() + free[j]->GetRank() == 13;
        if (pair) moves.push_back({{free[i], free[j]}});
      }
    }
    if (solGame->stock && !solGame->stock->IsHidden() && solGame->stock->CanDraw()) moves.push_back({{}, true});
    return moves;
  }

  // The moves the rules of the current game allow now.
  static std::vector<RemovalMove> RemovalMoves() {
    RemovalGame* game = Removal();
    std::vector<RemovalMove> moves;
    switch (Solitaire_Game::GameId()) {
      case 26: return PairMoves(dynamic_cast<Pyramid*>(game)->FreeCards(), false);
      case 23: return PairMoves(game->TopCards(0, Nestor::LAST_CELL), true);
      case 2: {
        std::vector<SolCard*> tops = game->TopCards(0, Baroness::COLUMNS - 1);
        for (SolCard* top : game->TopCards(Baroness::FIRST_SIDE, Baroness::FIRST_SIDE + 1)) tops.push_back(top);
        return PairMoves(tops, false);
      }
      case 33: {
        auto* triplets = dynamic_cast<Triplets*>(game);
        const std::vector<SolCard*> tops = game->TopCards(0, Triplets::FANS - 1);
        for (size_t i = 0; i < tops.size(); ++i)
          for (size_t j = i + 1; j < tops.size(); ++j)
            for (size_t k = j + 1; k < tops.size(); ++k)
              if (triplets->IsTriplet(tops[i], tops[j], tops[k])) moves.push_back({{tops[i], tops[j], tops[k]}});
        return moves;
      }
      case 19: {
        auto* gaps = dynamic_cast<Gaps*>(game);
        std::vector<SolCard*> cards;
        for (int r = 0; r < Gaps::ROWS; ++r)
          for (int c = 0; c < Pile(r)->Size(); ++c) cards.push_back(Pile(r)->GetCard(c));
        for (SolCard* card : cards)
          for (SolCard* gap : cards)
            if (gaps->CanPlace(card, gap)) moves.push_back({{card, gap}});
        if (gaps->IsRedealButtonShown() && !solGame->gameOver) moves.push_back({{}, false, true});
        return moves;
      }
      default:
        return moves;
    }
  }

  // The assertions of the game's own code since the game was entered. The
  // test shell lacks the shell's texts (the reward warning of a first
  // undo, the result panel): their lookups are left out.
  std::string GameAsserts() const {
    std::string found;
    const std::string log = Log();
    for (size_t at = log.find("Assert:"); at != std::string::npos; at = log.find("Assert:", at + 1)) {
      const std::string line = log.substr(at, log.find('\n', at) - at);
      if (line.find("stringtable.cpp") == std::string::npos) found += line + "\n";
    }
    return found;
  }

  int lastX = -100;
  int lastY = -100;
};

}  // namespace soltest
