// Playing Klondike in the real card-games shell as a player does: presses,
// drags, releases, double clicks and Ctrl+Z sent to the window; scripted
// deals fed through "Same Deal"; the legal moves of the table by the game's
// own rules.
#pragma once

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "Card/oldcardcode.h"
#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solfamily.h"
#include "Card/solitaire/room/solhand.h"
#include "Card/solitaire/solgamerecord.h"
#include "Card/solitaire/solsettings.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/recordstream.h"
#include "tests/card/solitaire/soltable.h"
#include "tools/common/eventtesting.h"

namespace soltest {

// A move the player can make: a card onto a pile, a stock click or the
// stock-reset button.
struct SolMove {
  enum Kind { CARD, STOCK, RESET } kind = CARD;
  SolCard* card = nullptr;
  int pile = -1;
};

class SolPlayTest : public SolShellTest {
 public:
  // Klondike of the game type, help marks off.
  Klondike* Enter(int type, uint32_t seed = 7) {
    for (int bit = 0; bit < 4; ++bit) SetSolitaireOption(21, bit, bit == type);
    SetSolitaireOption(21, 4, false);
    Klondike* game = EnterKlondike(seed);
    host::Headless().ClearRecords();
    return game;
  }
  static Klondike* Game() { return dynamic_cast<Klondike*>(solGame); }

  static bool Idle() {
    kivScript* script = GetSolRoomScript();
    return solGame && script && script->GetState() == SOL_ROOM_PLAY && script->GetWakeTick() == 0 &&
           !script->GetChild() && !solGame->moveInProgress;
  }
  bool Settle() { return m_oDriver.RunUntil([] { return Idle(); }, 200); }

  void Send(int type, int x, int y, int modifiers = 0, char key = 0) {
    SendAtWindowPoint(KIVshell, type, x, y, modifiers, key);
  }
  // The point a press takes a card at: its visible top strip, right of the
  // small menu plane in the window's top left corner.
  static constexpr int GRIP_X = 40;
  static constexpr int GRIP_Y = 6;
  static std::pair<int, int> Grip(SolCard* card) { return {card->GetX() + GRIP_X, card->GetY() + GRIP_Y}; }
  // Presses the card, moves it so that it lies at (x, y), lets go.
  void DragTo(SolCard* card, int x, int y) {
    const auto [gx, gy] = Grip(card);
    Send(EVT_MOUSE_MOVE, gx, gy);
    Send(EVT_MOUSE_DOWN, gx, gy, MOD_LEFT_BUTTON);
    Send(EVT_MOUSE_MOVE, x + GRIP_X, y + GRIP_Y);
    Send(EVT_MOUSE_UP, x + GRIP_X, y + GRIP_Y, MOD_LEFT_BUTTON);
    Settle();
  }
  // Drags the card onto the pile: over its top card, or its outline.
  void DragOnto(SolCard* card, int pile) {
    SolHand* hand = solGame->GetHand(pile);
    if (SolCard* top = hand->GetTopCard())
      DragTo(card, top->GetX(), top->GetY());
    else
      DragTo(card, hand->outlineX, hand->outlineY);
  }
  void DoubleClick(SolCard* card) {
    const auto [gx, gy] = Grip(card);
    Send(EVT_MOUSE_DOWN, gx, gy, MOD_LEFT_BUTTON);
    Send(EVT_MOUSE_UP, gx, gy, MOD_LEFT_BUTTON);
    Settle();
    Send(EVT_MOUSE_DOWN, gx, gy, MOD_LEFT_BUTTON | MOD_DOUBLE_CLICK);
    Send(EVT_MOUSE_UP, gx, gy, MOD_LEFT_BUTTON | MOD_DOUBLE_CLICK);
    Settle();
  }
  void ClickStock() {
    SolStock* stock = solGame->stock;
    Send(EVT_MOUSE_DOWN, stock->anchorX + 10, stock->anchorY + 10, MOD_LEFT_BUTTON);
    Send(EVT_MOUSE_UP, stock->anchorX + 10, stock->anchorY + 10, MOD_LEFT_BUTTON);
    Settle();
  }
  // The stock-reset button of Klondike or of a game of its family.
  static StockResetButton* ResetButton() {
    if (Klondike* klondike = Game()) return klondike->GetResetButton();
    auto* family = dynamic_cast<SolFamilyGame*>(solGame);
    return family ? family->GetResetButton() : nullptr;
  }
  void ClickReset() {
    StockResetButton* button = ResetButton();
    m_oDriver.ClickAt(button->GetX() + 10, button->GetY() + 10);
    Settle();
  }
  void CtrlZ() {
    Send(EVT_KEY_PRESS, 0, 0, MOD_CTRL, 26);
    Settle();
  }
  void Play(const SolMove& move) {
    switch (move.kind) {
      case SolMove::CARD: DragOnto(move.card, move.pile); break;
      case SolMove::STOCK: ClickStock(); break;
      case SolMove::RESET: ClickReset(); break;
    }
  }

  // A card by name ("TD" the ten of diamonds).
  static uint8_t Code(const char* name) {
    const std::string ranks = "A23456789TJQK";
    const std::string suits = "SCDH";
    return PackCard(static_cast<int>(ranks.find(name[0])) + 1, static_cast<int>(suits.find(name[1])));
  }
  static SolCard* Card(const char* name) {
    for (int i = 0; i < solGame->deck->Size(); ++i)
      if (solGame->deck->GetCard(i)->GetPackedCode() == Code(name)) return solGame->deck->GetCard(i);
    return nullptr;
  }
  // A deal order: tops[j] lists column j's cards from its top down, stock
  // the cards the stock turns first; every other card fills in.
  static std::array<uint8_t, Solitaire_Game::MAX_CARDS> DealOrder(const std::vector<std::vector<const char*>>& tops,
                                                                  const std::vector<const char*>& stock = {}) {
    std::array<int, 52> slots;
    slots.fill(-1);
    std::vector<bool> used(256, false);
    auto place = [&](int index, const char* name) {
      slots[static_cast<size_t>(index)] = Code(name);
      used[Code(name)] = true;
    };
    for (size_t j = 0; j < tops.size(); ++j)
      for (size_t d = 0; d < tops[j].size(); ++d) {
        const int column = static_cast<int>(j);
        const int pass = column - static_cast<int>(d);
        int position = column - pass;
        for (int q = 0; q < pass; ++q) position += 7 - q;
        place(51 - position, tops[j][d]);
      }
    for (size_t k = 0; k < stock.size(); ++k) place(23 - static_cast<int>(k), stock[k]);
    std::vector<uint8_t> rest;
    for (int suit = 0; suit < 4; ++suit)
      for (int rank = 1; rank <= 13; ++rank)
        if (!used[PackCard(rank, suit)]) rest.push_back(PackCard(rank, suit));
    std::array<uint8_t, Solitaire_Game::MAX_CARDS> codes{};
    size_t next = 0;
    for (int i = 0; i < 52; ++i)
      codes[static_cast<size_t>(i)] = slots[static_cast<size_t>(i)] >= 0 ? static_cast<uint8_t>(slots[static_cast<size_t>(i)]) : rest[next++];
    return codes;
  }
  // The deal order that lays the cards given (each pile bottom first) and
  // turns `stock` from the stock in order, read from where this deal laid
  // its cards; the piles not given keep theirs. A game that lifts cards to
  // the deck's top before it deals finds the `lifted` cards it laid first
  // at the front of the order, where the lift takes them from.
  static std::array<uint8_t, Solitaire_Game::MAX_CARDS> OrderFor(const std::map<int, std::vector<uint8_t>>& piles,
                                                                 const std::vector<uint8_t>& stock, int lifted = 0) {
    Solitaire_Deck* deck = solGame->deck;
    std::vector<uint8_t> codes;
    for (int i = 0; i < deck->Size(); ++i) codes.push_back(deck->GetCard(i)->GetPackedCode());
    std::vector<uint8_t> before = codes;
    for (const auto& [pile, cards] : piles) {
      SolHand* hand = solGame->GetHand(pile);
      EXPECT_EQ(static_cast<size_t>(hand->Size()), cards.size()) << "pile " << pile;
      for (int k = 0; k < hand->Size() && k < static_cast<int>(cards.size()); ++k)
        codes[static_cast<size_t>(deck->IndexOf(hand->GetCard(k)))] = cards[static_cast<size_t>(k)];
    }
    std::vector<size_t> stockIndices;
    for (int i = deck->Size() - 1; i >= 0; --i)
      if (!deck->GetCard(i)->inPlay) stockIndices.push_back(static_cast<size_t>(i));
    EXPECT_EQ(stockIndices.size(), stock.size()) << "stock";
    for (size_t k = 0; k < stockIndices.size() && k < stock.size(); ++k) codes[stockIndices[k]] = stock[k];
    std::rotate(codes.begin(), codes.end() - lifted, codes.end());
    std::vector<uint8_t> sorted = codes;
    std::sort(sorted.begin(), sorted.end());
    std::sort(before.begin(), before.end());
    EXPECT_EQ(sorted, before) << "the order holds the deck's cards";
    std::array<uint8_t, Solitaire_Game::MAX_CARDS> order{};
    std::copy(codes.begin(), codes.end(), order.begin());
    return order;
  }

  // Deals the order again as "Same Deal" does.
  void Deal(const std::array<uint8_t, Solitaire_Game::MAX_CARDS>& codes) {
    solGame->dealCodes = codes;
    solGame->sameDeal = true;
    solGame->RestartDeal();
    Frame();
    Settle();
  }

  std::string Save() {
    std::string bytes(static_cast<size_t>(solRoom->GetSaveStateSize()), '\0');
    solRoom->SaveState(reinterpret_cast<uint8_t*>(bytes.data()));
    return bytes;
  }
  // The record as a player sees it: what lies where, face up or down, the
  // counters; not the playing time, nor the places of cards in the stock.
  static std::string Visible(const std::string& bytes) {
    SolGameRecord record(SOL_DEFAULT_VARIANT);
    RecordStream in(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    record.Sync(in);
    record.common.elapsed = 0;
    record.common.undoUsed = 0;
    record.common.deckTop = 0;
    for (size_t i = 0; i < record.common.x.size(); ++i)
      if (!record.common.shown[i]) record.common.x[i] = record.common.y[i] = 0;
    // An emptied stack keeps its next place beside its outline; no card
    // shows where.
    for (size_t pile = 0; pile < record.cards.size(); ++pile)
      if (record.cards[pile][0] == SOL_NO_CARD) record.nextX[pile] = record.nextY[pile] = 0;
    RecordStream out;
    record.Sync(out);
    return out.Bytes();
  }

  // "" when the two are the same, else where they first differ.
  static std::string Difference(const std::string& a, const std::string& b) {
    if (a == b) return "";
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    return "records differ at byte " + std::to_string(at);
  }

  // Every card of the deck lies in exactly one pile or, out of play and
  // hidden, in the stock.
  static std::string OnePlaceFault() {
    for (int i = 0; i < solGame->deck->Size(); ++i) {
      SolCard* card = solGame->deck->GetCard(i);
      int places = 0;
      for (int p = 0; p < Solitaire_Game::GetHandCount(); ++p)
        if (solGame->GetHand(p)->IndexOf(card) >= 0) ++places;
      if (card->inPlay ? places != 1 : places != 0 || !card->IsHidden())
        return "card " + std::to_string(i) + " lies in " + std::to_string(places) + " piles";
    }
    return "";
  }

  // The moves the rules allow now.
  static std::vector<SolMove> LegalMoves() {
    std::vector<SolMove> moves;
    Solitaire_Game* game = solGame;
    for (int i = 0; i < Solitaire_Game::GetHandCount(); ++i) {
      SolHand* from = game->GetHand(i);
      if (from->leaveRule == LEAVE_NEVER) continue;
      for (int k = from->Size() - 1; k >= 0; --k) {
        SolCard* card = from->GetCard(k);
        const bool top = k == from->Size() - 1;
        if (!card->IsFaceUp() || (!top && (from->pickUpRule == PICKUP_TOP || !from->IsMovableRun(card)))) break;
        // The cards above travel with it, as a drag carries them.
        kivList* carried = nullptr;
        if (!top) {
          carried = new kivList;
          for (int j = k + 1; j < from->Size(); ++j) carried->AddToEnd(from->GetCard(j));
        }
        card->carried = carried;
        for (int j = 0; j < Solitaire_Game::GetHandCount(); ++j)
          if (j != i && game->GetHand(j)->CanAccept(card)) moves.push_back({SolMove::CARD, card, j});
        card->carried = nullptr;
        if (carried) {
          carried->Release();
          delete carried;
        }
      }
    }
    if (game->stock && !game->stock->IsHidden() && game->stock->CanDraw()) moves.push_back({SolMove::STOCK});
    StockResetButton* reset = ResetButton();
    if (reset && !reset->IsHidden()) moves.push_back({SolMove::RESET});
    return moves;
  }
};

}  // namespace soltest
