// The lookahead searches (FreeCell, Sea Haven Towers, Eight Off, Penguin)
// beside their real tables: one row per game and option set, the model
// made by the running game's own hook, a search for a won deal, the model's
// piles as the table's, and the model's first table laid again from its deal
// record.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Card/solitaire/sollookahead.h"
#include "tests/card/solitaire/solopenplay.h"

namespace soltest {

struct LookaheadRow {
  const char* name;
  int id;
  int bits;  // the game's options 0 and 1
  int firstCell;
  int firstFoundation;
};

inline const std::vector<LookaheadRow>& LookaheadRows() {
  static const std::vector<LookaheadRow> rows = {
      {"FreeCell", 17, 0, FreeCell::FIRST_CELL, FreeCell::FIRST_FOUNDATION},
      {"SeaHavenTowers", 28, 0, SeaHaven::FIRST_CELL, SeaHaven::FIRST_FOUNDATION},
      {"EightOff", 12, 0, Eight::FIRST_RESERVE, Eight::FIRST_FOUNDATION},
      {"EightOffOnlyKings", 12, 1, Eight::FIRST_RESERVE, Eight::FIRST_FOUNDATION},
      {"EightOffFourToReserves", 12, 2, Eight::FIRST_RESERVE, Eight::FIRST_FOUNDATION},
      {"EightOffOnlyKingsFourToReserves", 12, 3, Eight::FIRST_RESERVE, Eight::FIRST_FOUNDATION},
      {"Penguin", 24, 0, Penguin::FIRST_CELL, Penguin::FIRST_FOUNDATION},
      {"PenguinRestricted", 24, 1, Penguin::FIRST_CELL, Penguin::FIRST_FOUNDATION},
      {"PenguinFourthFirst", 24, 2, Penguin::FIRST_CELL, Penguin::FIRST_FOUNDATION},
      {"PenguinRestrictedFourthFirst", 24, 3, Penguin::FIRST_CELL, Penguin::FIRST_FOUNDATION},
  };
  return rows;
}

inline void PrintTo(const LookaheadRow& row, std::ostream* os) { *os << row.name; }
inline std::string LookaheadRowName(const ::testing::TestParamInfo<LookaheadRow>& info) { return info.param.name; }

inline uint8_t Packed(CardCode code) { return PackCard(GetRank(code), SuitToOldSuit(GetSuit(code))); }

class LookaheadTableTest : public OpenPlayTest {
 public:
  // Enters the game with the row's options (winnable deals off).
  bool EnterRow(const LookaheadRow& row, uint32_t seed) {
    return EnterOpen(row.id, {(row.bits & 1) != 0, (row.bits & 2) != 0}, seed) != nullptr;
  }
  // The running game's own model.
  static std::unique_ptr<LookaheadSearchState> Model() {
    return std::unique_ptr<LookaheadSearchState>(dynamic_cast<LookaheadSearchState*>(solGame->CreateSearchState()));
  }
  // Attempts until one is won; false when none of the limit is.
  static bool Search(LookaheadSearchState& model, int limit = 20000) {
    for (int attempt = 0; attempt < limit; ++attempt)
      if (model.TryDeal()) {
        host::Headless().ClearRecords();
        return true;
      }
    host::Headless().ClearRecords();
    return false;
  }
  // The table pile of a model pile.
  static int TablePile(const LookaheadRow& row, const LookaheadSearchState& model, int pile) {
    if (model.IsReserve(pile)) return row.firstCell + pile - 1;
    if (model.IsHand(pile)) return pile - model.FirstHand();
    return row.firstFoundation + pile - model.FirstFoundation();
  }
  // The won model's first table, laid again from its deal record: the
  // hands row by row, then the dealt cells (Penguin: the foundations).
  static void LayFromDeal(LookaheadSearchState& mirror, const LookaheadSearchState& won) {
    mirror.state = won.state;
    for (SolStack& p : mirror.state.reserves) p.Clear(true);
    for (SolStack& p : mirror.state.hands) p.Clear(true);
    for (SolStack& p : mirror.state.foundations) p.Clear(true);
    mirror.state.numMoves = 0;
    const bool penguin = mirror.Rules().runs;
    const int dealtCells = penguin                               ? 3
                           : mirror.Rules().hands == 10          ? 2
                           : mirror.Rules().reserves == 8 && won.state.option1 ? 4
                                                                 : 0;
    int n = 0;
    for (; n < SEARCH_DEAL_SIZE - dealtCells; ++n) mirror.state.hands[n % mirror.Rules().hands].Push(won.state.deal[n]);
    for (int c = 0; n < SEARCH_DEAL_SIZE; ++n, ++c)
      (penguin ? mirror.state.foundations[c] : mirror.state.reserves[c]).Push(won.state.deal[n]);
  }
  // "" when every table pile holds the model pile's cards, face up.
  static std::string LayoutFault(const LookaheadRow& row, const LookaheadSearchState& model) {
    for (int pile = 1; pile <= model.LastFoundation(); ++pile) {
      const SolStack& stack = model.Pile(pile);
      SolHand* hand = solGame->GetHand(TablePile(row, model, pile));
      if (!hand || hand->Size() != stack.Size())
        return "pile " + std::to_string(pile) + " holds " + std::to_string(hand ? hand->Size() : -1) + ", the model " +
               std::to_string(stack.Size());
      for (int k = 0; k < stack.Size(); ++k)
        if (hand->GetCard(k)->GetPackedCode() != Packed(stack.cards[k]) || !hand->GetCard(k)->IsFaceUp())
          return "pile " + std::to_string(pile) + " card " + std::to_string(k) + " is " + Name(hand->GetCard(k));
    }
    return "";
  }
  // "" when each table pile holds as many cards as the model's.
  static std::string CountFault(const LookaheadRow& row, const LookaheadSearchState& model) {
    for (int pile = 1; pile <= model.LastFoundation(); ++pile) {
      const int table = solGame->GetHand(TablePile(row, model, pile))->Size();
      if (table != model.Pile(pile).Size())
        return "pile " + std::to_string(pile) + " holds " + std::to_string(table) + ", the model " +
               std::to_string(model.Pile(pile).Size());
    }
    return "";
  }
  static SolCard* TableCard(CardCode code) {
    for (int i = 0; i < solGame->deck->Size(); ++i)
      if (solGame->deck->GetCard(i)->GetPackedCode() == Packed(code)) return solGame->deck->GetCard(i);
    return nullptr;
  }
  // The found deal through the game's hook and "Same Deal", to the end of
  // the deal.
  void DealFound(LookaheadSearchState& model) {
    solGame->ApplySearchDeal(&model);
    solGame->SaveDealOrder();
    DealOpen(solGame->dealCodes);
  }
};

}  // namespace soltest
