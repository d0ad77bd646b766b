// The solitaire piles on the table: what they accept, moving cards in both
// modes of AddCard, stacks with their jitter and edges, and the registry.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "soltesting.h"

namespace {
namespace solhand_test {

using namespace soltest;

constexpr int S = 0, C = 1, D = 2, H = 3;

class SolPiles : public SolTable {
 protected:
  void SetUp() override {
    SolTable::SetUp();
    EnterTable(SOL_DEFAULT_VARIANT, 0);
    ASSERT_TRUE(RunDeal());
    // An empty table: every card back in the deck, every pile empty.
    for (int i = 0; i < solGame->deck->Size(); ++i) solGame->deck->GetCard(i)->ResetForDeal();
    for (int i = 0; i < SolTestGame::PILES; ++i) {
      SolHand* hand = solGame->GetHand(i);
      hand->Release();
      hand->CreateOutlineViews(false, false);
    }
  }
  SolCard* Find(int rank, int suit) {
    for (int i = 0; i < solGame->deck->Size(); ++i) {
      SolCard* card = solGame->deck->GetCard(i);
      if (card->GetRank() == rank && card->GetSuit() == suit) return card;
    }
    return nullptr;
  }
  // Lays the card as the deal does (no undo step), face up or down.
  SolCard* Lay(SolHand* hand, int rank, int suit, bool faceUp = true) {
    SolCard* card = Find(rank, suit);
    solGame->dealing = true;
    hand->AddCard(card);
    solGame->dealing = false;
    card->MoveTo(hand->m_nNextX, hand->m_nNextY);
    if (hand->IsSpread()) hand->AdvanceFan();
    if (faceUp)
      card->ShowFace();
    else
      card->ShowBack();
    return card;
  }
  // A move as the table makes it: onto the destination, off the source.
  void Move(SolCard* card, SolHand* to) {
    SolHand* from = card->pile;
    to->AddCard(card);
    if (from) from->RemoveCard(card);
  }
  SolHand* Column(int i) { return solGame->GetHand(i); }
  SolHand* Foundation(int i = 0) { return solGame->GetHand(SolTestGame::FIRST_FOUNDATION + i); }
  SolHand* Waste() { return solGame->GetHand(SolTestGame::WASTE); }
};

TEST_F(SolPiles, WhatAnEmptyPileTakes) {
  SolCard* king = Find(13, S);
  SolCard* ace = Find(1, H);
  EXPECT_TRUE(Column(0)->CanAccept(king));
  EXPECT_FALSE(Column(0)->CanAccept(ace));
  EXPECT_TRUE(Foundation()->CanAccept(ace));
  EXPECT_FALSE(Foundation()->CanAccept(king));
  // Sequence rule 0 refuses even when empty, whatever the empty rule.
  Waste()->emptyRule = EMPTY_ANY;
  EXPECT_FALSE(Waste()->CanAccept(king));
  Waste()->sequenceRule = SEQ_ALWAYS;
  EXPECT_TRUE(Waste()->CanAccept(king));
  // ...but never a card from a tableau pile.
  Lay(Column(1), 13, H);
  EXPECT_FALSE(Waste()->CanAccept(Find(13, H)));
}

TEST_F(SolPiles, FoundationsTakeSingleTopCardsOnly) {
  Lay(Foundation(), 1, H);
  Lay(Column(0), 2, H);
  Lay(Column(0), 12, S);
  SolCard* two = Find(2, H);
  EXPECT_FALSE(Foundation()->CanAccept(two));  // not the top of its pile
  Column(0)->RemoveCard(Find(12, S));
  EXPECT_TRUE(Foundation()->CanAccept(two));
  two->carried = new kivList;
  two->carried->AddToEnd(Find(12, S));
  EXPECT_FALSE(Foundation()->CanAccept(two));  // carries a card
  two->carried->Release();
  delete two->carried;
  two->carried = nullptr;
}

TEST_F(SolPiles, ACardFromInsideAColumnCountsItsRunAgainstCapacity) {
  // Klondike (21) moves a whole run on a double click: 9-8-7 takes three
  // places on the pile it goes to.
  Lay(Column(0), 9, S);
  Lay(Column(0), 8, H);
  Lay(Column(0), 7, C);
  Lay(Column(1), 10, D);
  SolCard* nine = Find(9, S);
  Column(1)->capacity = 3;
  EXPECT_FALSE(Column(1)->CanAccept(nine));
  Column(1)->capacity = 4;
  EXPECT_TRUE(Column(1)->CanAccept(nine));
  // In a game without that rule the card counts alone.
  SetSolitaireGameId(20);
  Column(1)->capacity = 2;
  EXPECT_TRUE(Column(1)->CanAccept(nine));
}

TEST_F(SolPiles, PickUpRulesOnNineEightSeven) {
  Lay(Column(0), 9, S);
  Lay(Column(0), 8, H);
  Lay(Column(0), 7, C);
  Column(0)->pickUpRule = PICKUP_WHOLE_RUN;
  EXPECT_TRUE(Column(0)->IsMovableRun(Find(9, S)));
  EXPECT_FALSE(Column(0)->IsMovableRun(Find(8, H)));
  Column(0)->pickUpRule = PICKUP_ANY_RUN;
  EXPECT_TRUE(Column(0)->IsMovableRun(Find(8, H)));
  Column(0)->pickUpRule = PICKUP_TOP;
  EXPECT_FALSE(Column(0)->IsMovableRun(Find(9, S)));
  EXPECT_TRUE(Column(0)->IsMovableRun(Find(7, C)));
}

TEST_F(SolPiles, AMoveRecordsItsStepScoresAndTurnsTheNewTop) {
  Lay(Column(0), 5, D, false);
  Lay(Column(0), 1, C);
  SolCard* ace = Find(1, C);
  Move(ace, Foundation());
  EXPECT_EQ(ace->pile, Foundation());
  EXPECT_EQ(ace->GetHandIndex(), SolTestGame::FIRST_FOUNDATION);
  EXPECT_EQ(ace->GetX(), Foundation()->outlineX);
  EXPECT_EQ(solGame->score, 1);
  EXPECT_EQ(solGame->deck->moveCounter, 1);
  const SolUndoRecord& record = ace->GetUndoRecord(0);
  EXPECT_EQ(record.moveNumber, 0);
  EXPECT_EQ(record.sourcePile, 0);
  EXPECT_TRUE(record.belowFaceDown);
  EXPECT_FALSE(record.wasFaceDown);
  EXPECT_FALSE(solGame->IsUndoUnavailable());
  // Removing the top card turned the five face up and backed the fan up.
  EXPECT_TRUE(Find(5, D)->IsFaceUp());
  EXPECT_EQ(Column(0)->m_nNextY, Column(0)->GetY() + 17);

  // Taken back: the ace returns to the column, the five turns down again,
  // and leaving a foundation takes its point back.
  solGame->undoing = true;
  Column(0)->AddCard(ace);
  solGame->undoing = false;
  EXPECT_EQ(ace->pile, Column(0));
  EXPECT_EQ(Column(0)->Size(), 2);
  EXPECT_TRUE(Foundation()->IsEmpty());
  EXPECT_FALSE(Find(5, D)->IsFaceUp());
  EXPECT_EQ(ace->GetY(), Column(0)->GetY() + 17);
  EXPECT_EQ(solGame->score, 0);
}

TEST_F(SolPiles, ACarriedRunMovesAndComesBackWholeAndUndoIsOneStep) {
  Lay(Column(0), 9, S);
  Lay(Column(0), 8, H);
  Lay(Column(0), 7, C);
  Lay(Column(1), 10, D);
  SolCard* nine = Find(9, S);
  nine->carried = new kivList;
  nine->carried->AddToEnd(Find(8, H));
  nine->carried->AddToEnd(Find(7, C));
  Move(nine, Column(1));
  EXPECT_EQ(Column(1)->Size(), 4);
  EXPECT_TRUE(Column(0)->IsEmpty());
  EXPECT_EQ(nine->carried, nullptr);
  EXPECT_EQ(Find(7, C)->GetY(), Column(1)->GetY() + 17 * 3);
  EXPECT_EQ(Column(1)->m_nNextY, Column(1)->GetY() + 17 * 4);
  EXPECT_EQ(Column(0)->m_nNextY, Column(0)->GetY());
  EXPECT_TRUE(nine->GetUndoRecord(0).hadCarried);
  EXPECT_EQ(solGame->deck->moveCounter, 1);

  solGame->undoing = true;
  Column(0)->AddCard(nine);
  solGame->undoing = false;
  ASSERT_EQ(Column(0)->Size(), 3);
  EXPECT_EQ(Column(0)->GetCard(2), Find(7, C));
  EXPECT_EQ(Column(1)->Size(), 1);
  EXPECT_EQ(Find(8, H)->pile, Column(0));
}

TEST_F(SolPiles, StacksJitterAndShowTheirEdge) {
  SolHand* stack = Foundation(1);
  Lay(stack, 1, S);
  stack->capacity = 13;
  SolCard* two = Find(2, S);
  Lay(Column(0), 2, S);
  Move(two, stack);
  const auto [dx, dy] = StackOffset(2);
  EXPECT_EQ(stack->m_nNextX, stack->outlineX + dx);
  EXPECT_EQ(stack->m_nNextY, stack->outlineY + dy);
  ASSERT_NE(stack->extraViews[2], nullptr);
  EXPECT_TRUE(stack->extraViews[2]->IsShown());
  EXPECT_EQ(stack->extraViews[2]->GetView(), SolHand::STACK_EDGE_VIEW);
  EXPECT_EQ(stack->extraViews[2]->GetPriority(), -1000);
  // The single card left lies on the outline, above it.
  stack->RemoveCard(two);
  EXPECT_EQ(Find(1, S)->GetX(), stack->outlineX);
  EXPECT_EQ(Find(1, S)->GetPriority(), stack->outlineView->GetPriority() + 2);
  EXPECT_FALSE(stack->extraViews[2]->IsShown());
}

TEST_F(SolPiles, FoundationsWantTheFirstCardsRank) {
  SolHand::SetFoundationBaseRank(Find(7, H));
  for (int i = 0; i < SolTestGame::FOUNDATIONS; ++i) EXPECT_EQ(Foundation(i)->emptyRank, 7);
  EXPECT_EQ(Column(0)->emptyRank, 0);
}

TEST_F(SolPiles, AHundredPilesAtMost) {
  std::vector<std::unique_ptr<SolHand>> extra;
  while (solGame->GetRegisteredCount() < Solitaire_Game::MAX_PILES) extra.push_back(std::make_unique<SolHand>());
  const size_t mark = Mark();
  extra.push_back(std::make_unique<SolHand>());
  EXPECT_TRUE(AssertedSince(mark));
  EXPECT_EQ(solGame->GetRegisteredCount(), Solitaire_Game::MAX_PILES);
  // Deleted piles leave the registry.
  extra.clear();
  EXPECT_EQ(solGame->GetRegisteredCount(), SolTestGame::PILES);
}

}  // namespace solhand_test
}  // namespace
