// Klondike's winnable-deal search against the table: a deal the model won,
// written into the deck by the game's hook and dealt, lies as the model laid
// it; the model's winning moves, played with the mouse, are each accepted and
// win the game. With the option on, a new deal searches and deals what it
// found.
#include <gtest/gtest.h>

#include <string>

#include "Card/solitaire/room/solsearchdialog.h"
#include "Card/solitaire/solsearch.h"
#include "kivlib/kivshell.h"
#include "tests/support/resourcetesting.h"
#include "tests/card/solitaire/solplay.h"
#include "tests/card/solitaire/solsearchtabletesting.h"

namespace {

using namespace soltest;

int searchedType = 0;
bool SearchedOption(int option) { return option == searchedType; }

size_t Mark() { return restest::DebugText().size(); }

uint8_t Packed(CardCode code) { return PackCard(GetRank(code), SuitToOldSuit(GetSuit(code))); }

SolCard* TableCard(CardCode code) {
  for (int i = 0; i < solGame->deck->Size(); ++i)
    if (solGame->deck->GetCard(i)->GetPackedCode() == Packed(code)) return solGame->deck->GetCard(i);
  return nullptr;
}

// The model's piles on the table: hands 0-6, foundations 7-10, the waste.
int TablePile(int pile) {
  if (pile >= KS_HAND1 && pile < KS_FOUNDATION1) return pile - KS_HAND1;
  if (pile >= KS_FOUNDATION1) return Klondike::FIRST_FOUNDATION + pile - KS_FOUNDATION1;
  return Klondike::WASTE;
}

class KlondikeSearchTable : public SolPlayTest, public ::testing::WithParamInterface<int> {
 protected:
  // The first deal of the model that wins.
  bool Search(KlondikeSearchState& model) {
    for (int attempt = 0; attempt < 20000; ++attempt)
      if (model.TryDeal()) return true;
    return false;
  }
  // "" when each table pile holds as many cards as the model's.
  static std::string CountFault(const KlondikeSearchState& model) {
    for (int pile = KS_WASTE; pile < KS_PILES; ++pile) {
      const int table = solGame->GetHand(TablePile(pile))->Size();
      if (table != model.Pile(pile).Size())
        return "pile " + std::to_string(pile) + " holds " + std::to_string(table) + ", the model " +
               std::to_string(model.Pile(pile).Size());
    }
    return "";
  }
};

TEST_P(KlondikeSearchTable, AWonDealIsDealtAsFoundAndItsMovesWinTheGame) {
  searchedType = GetParam();
  ASSERT_NE(Enter(searchedType, 31 + static_cast<uint32_t>(searchedType)), nullptr);
  KlondikeSearchState model(SearchedOption);
  ASSERT_TRUE(Search(model));

  // The round trip: the hook writes the deal into the deck, "Same Deal"
  // deals it at speed 0.
  solGame->ApplySearchDeal(&model);
  solGame->SaveDealOrder();
  Deal(solGame->dealCodes);
  KlondikeSearchState mirror;
  mirror.Deal(model.state.numToFlip, model.state.maxRedeals);
  int n = 0;
  for (int row = 0; row < 7; ++row)
    for (int i = row; i < 7; ++i) {
      mirror.state.hands[i].cards[row] = model.GetDeal()[n];
      SolCard* card = Game()->GetHand(i)->GetCard(row);
      ASSERT_NE(card, nullptr);
      EXPECT_EQ(card->GetPackedCode(), Packed(model.GetDeal()[n])) << "hand " << i << " row " << row;
      EXPECT_EQ(card->IsFaceUp(), row == i);
      ++n;
    }
  for (int slot = 23; slot >= 0; --slot) mirror.state.stock.cards[slot] = model.GetDeal()[n++];

  // The replay, move by move, the model's mirror beside the table.
  host::Headless().QueueMessageBoxAnswer(host::IDR_NO);  // the offer to finish
  const size_t mark = Mark();
  for (int i = 0; i < model.state.numMoves; ++i) {
    const SolSearchMove move = model.state.moves[i];
    ASSERT_FALSE(solGame->gameOver) << "move " << i << " of " << model.state.numMoves;
    if (move.from == KS_STOCK) {
      ClickStock();
    } else if (move.to == KS_STOCK) {
      ClickReset();
    } else {
      const bool run = move.from != KS_WASTE && move.to < KS_FOUNDATION1;
      const CardCode code = run ? mirror.MovableCard(move.from, move.to) : mirror.Pile(move.from).Top();
      SolCard* card = TableCard(code);
      ASSERT_NE(card, nullptr) << "move " << i;
      DragOnto(card, TablePile(move.to));
    }
    mirror.ApplyMove(move);
    ASSERT_EQ(CountFault(mirror), "") << "move " << i << " (" << move.from << " to " << move.to << ")";
  }
  m_oDriver.RunUntil([] { return solGame->gameOver; }, 200);
  EXPECT_TRUE(solGame->IsWon());
  EXPECT_EQ(Game()->CountFoundationCards(), 52);
  EXPECT_EQ(AssertsBesidesStrings(mark), "");
}

std::string TypeName(const ::testing::TestParamInfo<int>& info) {
  static const char* const names[] = {"FlipThree", "FlipOne", "FlipOneOnce", "Money"};
  return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(GameTypes, KlondikeSearchTable,
                         ::testing::Values(Klondike::FLIP_THREE, Klondike::FLIP_ONE, Klondike::FLIP_ONE_ONCE,
                                           Klondike::MONEY),
                         TypeName);

// With the option on, New Deal searches behind the dialog and deals the deal
// it found.
TEST_F(SolPlayTest, TheWinnableOptionSearchesAndDealsTheFoundDeal) {
  ASSERT_NE(Enter(Klondike::FLIP_ONE_ONCE), nullptr);
  SetSolitaireOption(21, 4, true);
  const size_t mark = Mark();
  const int searches = solGame->searchesRun;
  solGame->RestartDeal();
  Frame();
  auto* dialog = dynamic_cast<SolSearchDialog*>(KIVshell->GetModalPlane());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(std::string(dialog->GetDifficultyText()->GetText()),
            std::string(GetString("SID_SOLITAIRE_DIFFICULTY_COLON")) + GetString("SID_SOLITAIRE_EASY"));
  ASSERT_TRUE(m_oDriver.RunUntil([dialog] { return dialog->IsFound(); }, 600));
  ASSERT_TRUE(m_oDriver.RunUntil([] { return Idle(); }, 600));
  const std::string log = host::Headless().DebugText().substr(mark);
  EXPECT_NE(log.find("Found a winning hand after "), std::string::npos);
  EXPECT_NE(log.find("iterations: "), std::string::npos);
  EXPECT_EQ(solGame->searchesRun, searches + 1);
  EXPECT_EQ(AssertsBesidesStrings(mark), "");
  EXPECT_EQ(OnePlaceFault(), "");
}

}  // namespace
