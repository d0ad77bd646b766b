// The lookahead searches against the tables: for each game and option set
// a deal the model won, written into the deck by the game's hook and dealt
// (and dealt again by "Same Deal"), lies as the model laid it; the model's
// moves, played with the mouse, are each accepted and win the game. With
// the option on, a new Penguin deal searches and keeps the searched beak.
#include <gtest/gtest.h>

#include "Card/solitaire/room/solsearchdialog.h"
#include "kivlib/kivshell.h"
#include "tests/card/solitaire/sollookaheadsearchplay.h"
#include "tests/card/solitaire/solsearchtabletesting.h"

namespace {

using namespace soltest;

class LookaheadSearchTable : public LookaheadTableTest, public ::testing::WithParamInterface<LookaheadRow> {};

TEST_P(LookaheadSearchTable, AWonDealIsDealtAsFoundAndItsMovesWinTheGame) {
  const LookaheadRow& row = GetParam();
  ASSERT_TRUE(EnterRow(row, 40 + static_cast<uint32_t>(row.id + row.bits)));
  std::unique_ptr<LookaheadSearchState> model = Model();
  ASSERT_NE(model, nullptr);
  ASSERT_TRUE(Search(*model));
  std::unique_ptr<LookaheadSearchState> mirror = Model();
  LayFromDeal(*mirror, *model);

  // The round trip, then "Same Deal" once more: the same table.
  DealFound(*model);
  ASSERT_EQ(LayoutFault(row, *mirror), "");
  DealOpen(solGame->dealCodes);
  ASSERT_EQ(LayoutFault(row, *mirror), "") << "after Same Deal";

  // The replay, move by move, the model's mirror beside the table.
  host::Headless().QueueMessageBoxAnswer(host::IDR_NO);
  const size_t mark = restest::DebugText().size();
  for (int i = 0; i < model->state.numMoves; ++i) {
    const SolSearchMove move = model->state.moves[i];
    ASSERT_FALSE(solGame->gameOver) << "move " << i << " of " << model->state.numMoves;
    const bool run = mirror->IsHand(move.from) && mirror->IsHand(move.to);
    const CardCode code = run ? mirror->MovableCard(move.from, move.to) : mirror->Pile(move.from).Top();
    SolCard* card = TableCard(code);
    ASSERT_NE(card, nullptr) << "move " << i;
    OpenDrag(card, TablePile(row, *mirror, move.to));
    mirror->ApplyMove(move);
    ASSERT_EQ(CountFault(row, *mirror), "")
        << "move " << i << " (" << move.from << " to " << move.to << ") " << Table();
  }
  m_oDriver.RunUntil([] { return solGame->gameOver; }, 200);
  EXPECT_TRUE(solGame->IsWon());
  EXPECT_EQ(AssertsBesidesStrings(mark), "");
}

INSTANTIATE_TEST_SUITE_P(Games, LookaheadSearchTable, ::testing::ValuesIn(LookaheadRows()), LookaheadRowName);

// With the option on, a new deal searches behind the dialog; the dealt
// Penguin table is the searched one: its three foundation cards were the
// deck's first three, the rest dealt row by row.
TEST_F(LookaheadTableTest, PenguinsSearchedDealKeepsItsBeak) {
  for (bool fourthFirst : {false, true}) {
    ASSERT_NE(EnterOpen(24, {false, fourthFirst, true}), nullptr);
    solGame->RestartDeal();
    Frame();
    auto* dialog = dynamic_cast<SolSearchDialog*>(KIVshell->GetModalPlane());
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(m_oDriver.RunUntil([dialog] { return dialog->IsFound(); }, 600));
    ASSERT_TRUE(m_oDriver.RunUntil([] { return Idle(); }, 2000));
    const auto codes = solGame->dealCodes;
    auto check = [&codes](const char* when) {
      for (int f = 0; f < 3; ++f)
        EXPECT_EQ(Pile(Penguin::FIRST_FOUNDATION + f)->GetCard(0)->GetPackedCode(), codes[static_cast<size_t>(2 - f)])
            << when;
      for (int n = 0; n < 49; ++n)
        EXPECT_EQ(Pile(n % 7)->GetCard(n / 7)->GetPackedCode(), codes[static_cast<size_t>(51 - n)]) << when << " " << n;
      const int beak = Pile(Penguin::FIRST_FOUNDATION)->GetCard(0)->GetRank();
      EXPECT_EQ(dynamic_cast<Penguin*>(solGame)->beakRank, beak) << when;
    };
    check("searched");
    DealOpen(codes);
    check("Same Deal");
    if (fourthFirst) {
      EXPECT_EQ(Pile(0)->GetCard(0)->GetRank(), Pile(Penguin::FIRST_FOUNDATION)->GetCard(0)->GetRank());
    }
  }
}

}  // namespace
