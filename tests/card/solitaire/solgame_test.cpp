// The solitaire game base on the test room: the deck of every variant, the
// deal at speed 0 and with motions, face-down quotas, the winnable-deal
// search only for a real deal, "Same Deal", and the table's buttons.
#include <gtest/gtest.h>

#include <vector>

#include "Card/solitaire/room/solstock.h"
#include "Card/solitaire/room/solwidgets.h"
#include "Card/solitaire/solvariants.h"
#include "soltesting.h"

namespace {

using namespace soltest;

std::vector<uint8_t> DeckOrder(Solitaire_Deck* deck) {
  std::vector<uint8_t> codes;
  for (int i = 0; i < deck->Size(); ++i) codes.push_back(deck->GetCard(i)->GetPackedCode());
  return codes;
}

TEST_F(SolTable, DecksOfTheVariants) {
  struct Case {
    int id;
    int size;
    int top;
    int aces;  // cards of rank 1 (14 in game 0)
  } cases[] = {{21, 52, 51, 4}, {0, 52, 51, 4}, {14, 24, 23, 4}, {49, 52, 51, 16}, {42, 104, 103, 8}};
  for (const Case& c : cases) {
    Solitaire_Deck deck(c.id);
    EXPECT_EQ(deck.Size(), c.size) << c.id;
    EXPECT_EQ(deck.GetTop(), c.top) << c.id;
    int aces = 0;
    for (int i = 0; i < deck.Size(); ++i) {
      SolCard* card = deck.GetCard(i);
      aces += card->GetRank() == (c.id == 0 ? 14 : 1);
      EXPECT_EQ(card->GetHandIndex(), -1);
      EXPECT_FALSE(card->IsShown());
      if (c.id == 49) {
        EXPECT_LE(card->GetRank(), 10);
      }
    }
    EXPECT_EQ(aces, c.aces) << c.id;
  }
  // The deck puts each new card in front: the last made (king of hearts)
  // comes first.
  Solitaire_Deck deck(21);
  EXPECT_EQ(deck.GetCard(0)->GetRank(), 13);
  EXPECT_EQ(deck.GetCard(0)->GetSuit(), 3);
  EXPECT_EQ(deck.GetCard(51)->GetRank(), 1);
  EXPECT_EQ(deck.GetCard(51)->GetSuit(), 0);
}

TEST_F(SolTable, DealsAtSpeedZeroWithoutMotionsAndWithItsQuotas) {
  EnterTable(SOL_DEFAULT_VARIANT, 0);
  bool anyMotion = false;
  ASSERT_TRUE(m_oDriver.RunUntil([&] {
    for (int i = 0; i < solGame->deck->Size(); ++i) anyMotion |= solGame->deck->GetCard(i)->GetMotion() != nullptr;
    return Playing();
  }));
  EXPECT_FALSE(anyMotion);
  EXPECT_FALSE(solGame->dealing);
  EXPECT_EQ(solGame->deck->GetTop(), 51 - SolTestGame::DEALT);
  for (int column = 0; column < SolTestGame::COLUMNS; ++column) {
    SolHand* hand = solGame->GetHand(column);
    ASSERT_EQ(hand->Size(), column + 1) << column;
    for (int i = 0; i <= column; ++i) {
      SolCard* card = hand->GetCard(i);
      EXPECT_EQ(card->IsFaceUp(), i == column) << column << "/" << i;
      EXPECT_EQ(card->GetX(), hand->GetX());
      EXPECT_EQ(card->GetY(), hand->GetY() + 17 * i);
      EXPECT_EQ(card->pile, hand);
      EXPECT_EQ(card->GetHandIndex(), column);
      EXPECT_TRUE(card->inPlay);
      // A dealt card records no undo step.
      EXPECT_EQ(card->GetUndoRecord(0).moveNumber, -1);
    }
    EXPECT_EQ(hand->m_nNextY, hand->GetY() + 17 * (column + 1));
  }
  EXPECT_EQ(solGame->deck->moveCounter, 0);
  EXPECT_TRUE(solGame->IsUndoUnavailable());
  EXPECT_FALSE(solGame->IsBusy());
  // Empty piles show their outlines, 5 pixels up and left of the first card.
  SolHand* foundation = solGame->GetHand(SolTestGame::FIRST_FOUNDATION);
  ASSERT_NE(foundation->outlineView, nullptr);
  EXPECT_TRUE(foundation->outlineView->IsShown());
  EXPECT_EQ(foundation->outlineView->GetView(), 3100065);
  EXPECT_EQ(foundation->outlineView->GetCel(), 2);
  EXPECT_EQ(foundation->outlineView->GetX(), foundation->GetX() - 5);
  EXPECT_EQ(solGame->GetHand(SolTestGame::WASTE)->outlineView->GetCel(), 4);  // Klondike's waste
}

TEST_F(SolTable, DealsWithMotionsToTheSamePlaces) {
  EnterTable(SOL_DEFAULT_VARIANT, 3);
  ASSERT_TRUE(RunDeal());
  for (int column = 0; column < SolTestGame::COLUMNS; ++column) {
    SolHand* hand = solGame->GetHand(column);
    ASSERT_EQ(hand->Size(), column + 1);
    SolCard* top = hand->GetTopCard();
    EXPECT_EQ(top->GetX(), hand->GetX());
    EXPECT_EQ(top->GetY(), hand->GetY() + 17 * column);
    EXPECT_EQ(top->GetMotion(), nullptr);
  }
  // One card on its own: it starts at the dealer's corner and flies to the
  // pile's next place, then cues the caller.
  kivScript caller;
  caller.SetNextState(5);
  SolHand* waste = solGame->GetHand(SolTestGame::WASTE);
  const int x = waste->m_nNextX, y = waste->m_nNextY;
  solGame->dealing = true;
  SolCard* card = solGame->deck->GetCard(solGame->deck->GetTop());
  solGame->DealCardAnimated(waste, &caller);
  solGame->dealing = false;
  ASSERT_NE(card->GetMotion(), nullptr);
  EXPECT_EQ(card->GetX(), Solitaire_Game::DEAL_FROM_X);
  EXPECT_EQ(card->GetY(), Solitaire_Game::DEAL_FROM_Y);
  EXPECT_EQ(card->GetTicksPerStep(), 0);
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return card->GetMotion() == nullptr; }, 100));
  EXPECT_EQ(card->GetX(), x);
  EXPECT_EQ(card->GetY(), y);
  EXPECT_NE(caller.GetWakeTick(), 0);
}

TEST_F(SolTable, OnlyARealShuffledDealSearches) {
  EnterTable(SOL_DEFAULT_VARIANT, 0);  // Klondike searches for a winnable deal
  ASSERT_TRUE(RunDeal());
  EXPECT_EQ(solGame->searchesRun, 0);  // the room's first, quick table

  solGame->RestartDeal();
  ASSERT_TRUE(RunDeal());
  EXPECT_EQ(solGame->searchesRun, 1);
  const std::vector<uint8_t> dealt = DeckOrder(solGame->deck);
  EXPECT_EQ(std::vector<uint8_t>(solGame->dealCodes.begin(), solGame->dealCodes.begin() + 52), dealt);

  // "Same Deal": the same order again, without a search.
  solGame->sameDeal = true;
  solGame->RestartDeal();
  ASSERT_TRUE(RunDeal());
  EXPECT_EQ(solGame->searchesRun, 1);
  EXPECT_EQ(DeckOrder(solGame->deck), dealt);
  EXPECT_FALSE(solGame->sameDeal);

  // A new deal shuffles anew.
  solGame->RestartDeal();
  ASSERT_TRUE(RunDeal());
  EXPECT_NE(DeckOrder(solGame->deck), dealt);
  EXPECT_EQ(solGame->searchesRun, 2);
}

TEST_F(SolTable, AGameWithoutTheSearchNeverSearches) {
  EnterTable(27, 0);  // Scorpion
  ASSERT_TRUE(RunDeal());
  ASSERT_EQ(GetSolitaireGameId(), 27);
  solGame->RestartDeal();
  ASSERT_TRUE(RunDeal());
  EXPECT_EQ(solGame->searchesRun, 0);
}

TEST_F(SolTable, ButtonsOfOrdinaryAndArcadeGames) {
  EnterTable(SOL_DEFAULT_VARIANT, 0);
  ASSERT_TRUE(RunDeal());
  EXPECT_TRUE(solGame->undoButton->IsShown());
  EXPECT_FALSE(solGame->undoButton->IsEnabled());
  EXPECT_EQ(solGame->undoButton->GetX(), 17);
  EXPECT_EQ(solGame->newGameButton->GetX(), 700);
  EXPECT_TRUE(solGame->newGameButton->IsEnabled());
  ASSERT_NE(solGame->stock, nullptr);
  EXPECT_EQ(solGame->stock->GetPriority(), 50);

  EnterTable(47, 0);  // Fast 21
  ASSERT_TRUE(RunDeal());
  EXPECT_FALSE(solGame->undoButton->IsShown());
  EXPECT_EQ(solGame->newGameButton->GetX(), 120);
  EXPECT_EQ(solGame->newGameButton->GetY(), 100);
  EXPECT_EQ(solGame->newGameButton->GetView(), 1022);
  EXPECT_FALSE(solGame->newGameButton->IsEnabled());
  EXPECT_TRUE(solGame->newGameButton->IsShown());

  EnterTable(17, 0);  // FreeCell has no stock
  ASSERT_TRUE(RunDeal());
  EXPECT_EQ(solGame->stock, nullptr);
}

TEST_F(SolTable, DealScriptReportsAStrangeState) {
  EnterTable(SOL_DEFAULT_VARIANT, 0);
  ASSERT_TRUE(RunDeal());
  const size_t mark = Mark();
  SolDealScript script;
  script.ChangeState(9);
  EXPECT_TRUE(AssertedSince(mark));
  EXPECT_EQ(Solitaire_Game::GetHandCount(), 12);
  EXPECT_EQ(Solitaire_Game::GetHandCount(30), 31);
  char text[12];
  solGame->score = -7;
  solGame->FormatScore(text);
  EXPECT_STREQ(text, "-7");
}

}  // namespace
