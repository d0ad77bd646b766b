#include "bonus/game/playergame.h"

#include <gtest/gtest.h>

#include "gametesting.h"

namespace {

using gametest::TestPlayerDeal;

const char* const kTable =
    "pat { piles = 4 }\n"
    "pile1 { x = 100 y = 100 z = 100 initcardscount = 3 disposition = \"CVD\" cascademoving = 1 priority = 1 }\n"
    "pile2 { x = 200 y = 100 z = 100 initcardscount = 1 disposition = \"CVD\" cascademoving = 1 priority = 1 }\n"
    "pile3 { x = 300 y = 300 z = 100 priority = 4 }\n"
    "pile4 { x = 500 y = 300 z = 100 piletype = \"STOCK\" clickcount = 5 }\n";

class SelvoPlayerGame : public ::testing::Test {
 protected:
  SelvoPlayerGame() : deal(kTable) {
    EXPECT_TRUE(deal.ok);
    deal.Run();
  }
  CPlayerGame& game() { return *deal.game; }
  // One committed step of a move of the top card.
  void Step(int32_t from, int32_t to) {
    game().MoveCard(from, to, deal.TopId(from), 0, 0);
    deal.Run();
    game().CommitStep();
  }
  TestPlayerDeal deal;
};

TEST_F(SelvoPlayerGame, ThreeUndosInARowAndAFourthRefused) {
  const auto dealt = deal.Where();
  for (int i = 0; i < 3; ++i) Step(0, 2);
  for (int i = 0; i < 3; ++i) game().Undo();
  deal.Run();
  EXPECT_EQ(game().GetStepCount(), 0);
  EXPECT_TRUE(deal.Where() == dealt);
  EXPECT_EQ(deal.controls.Find("btnUndo")->state, CGameControl::kDisabled);
  game().Undo();  // refused: nothing to take back
  EXPECT_EQ(game().GetButtons().GetUndoCount(), -1);
  Step(1, 2);
  EXPECT_EQ(game().GetButtons().GetUndoCount(), 0);  // the step only makes up for it
  game().Undo();
  EXPECT_EQ(game().GetStepCount(), 1);
}

TEST_F(SelvoPlayerGame, ACardFromThePackAloneGoesWithTheStepBefore) {
  const auto dealt = deal.Where();
  Step(0, 2);
  game().TakeFromPack(1, CPack::KIND_PLAIN);
  deal.Run();
  game().CommitStep();
  ASSERT_EQ(game().GetStepCount(), 2);
  game().Undo();
  deal.Run();
  EXPECT_EQ(game().GetStepCount(), 0);
  EXPECT_TRUE(deal.Where() == dealt);
}

TEST_F(SelvoPlayerGame, UndoTakesBackTheScoreItsStepEarned) {
  game().AddScore(5, 0);
  game().MoveCard(0, 2, deal.TopId(0), 0, 0);
  game().AddScore(30, 1);
  deal.Run();
  game().CommitStep();
  EXPECT_EQ(game().GetLevelState().GetTotalScore(), 35);
  game().Undo();
  EXPECT_EQ(game().GetLevelState().GetTotalScore(), 5);
}

TEST_F(SelvoPlayerGame, SequencesAreListedFromTheCommittedSteps) {
  Step(0, 2);
  game().AddToSequence(2);
  Step(0, 2);
  game().AddToSequence(3);
  game().CutSequence();
  Step(0, 2);
  game().AddToSequence(4);
  const std::unique_ptr<CIntList> list = game().GetSequenceList();
  ASSERT_EQ(list->GetCount(), 2);
  EXPECT_EQ((*list)[0], 5);
  EXPECT_EQ((*list)[1], 4);  // the running sequence
}

TEST_F(SelvoPlayerGame, TheStartGrantsTheLevelsCardsAndClosesAStockWithoutRedeals) {
  for (int32_t redeals : {-1, 0}) {
    TestPlayerDeal fresh(kTable);
    ASSERT_TRUE(fresh.ok);
    const std::string tune = "RedealsNumber = " + std::to_string(redeals) + "\nMaxJokerCardsNumber = 2\n";
    fresh.settings.tune.Parse(tune.c_str(), static_cast<int32_t>(tune.size()));
    const int32_t cards = fresh.game->GetPack().GetCards().GetCount();
    fresh.game->StartGame(fresh.settings, -1, -1);
    EXPECT_EQ(fresh.game->GetPack().GetCards().GetCount(), cards + 2);
    EXPECT_EQ(fresh.game->GetCardSpriteCount(), 54);
    EXPECT_EQ(fresh.Pile(3).GetStockState(), redeals < 0 ? 1 : 0) << redeals;
    EXPECT_EQ(fresh.game->GetStockState(), redeals < 0 ? 1 : 0) << redeals;
  }
}

TEST(SelvoPlayerGameStart, PilesAllOfPriorityZeroCountNoTopPriorityCards) {
  TestPlayerDeal deal("pat { piles = 2 }\npile1 { x = 100 y = 100 initcardscount = 2 }\npile2 { x = 300 y = 100 }\n");
  ASSERT_TRUE(deal.ok);
  deal.Run();
  EXPECT_EQ(deal.game->GetTopPriority(), 0);
  deal.game->MoveCard(0, 1, deal.TopId(0), 0, 0);
  EXPECT_EQ(deal.game->GetTopPriorityCards(), 0);
}

}  // namespace
