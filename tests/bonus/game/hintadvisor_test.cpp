/*
 * Checks which moves CHintAdvisor finds, how it scores them and when a hint is used up. The tests
 * deal a small table and then ask the advisor: FindMove fills the candidate list, and with 0 it
 * also plays the best move, while ScoreMove rates one move by itself. The game's Hint sits on top
 * of this and keeps its count in the level state. Scores depend on the history of committed steps
 * and on the type name in the game list.
 */
#include "bonus/game/hintadvisor.h"

#include <gtest/gtest.h>

#include <vector>

#include "gametesting.h"

namespace {
namespace hintadvisor_test {

using gametest::TestPlayerDeal;

// Two tableau-like piles that take anything, a foundation and a stock.
const char* const kTable =
    "pat { piles = 4 }\n"
    "pile1 { x = 100 y = 100 z = 100 initcardscount = 3 disposition = \"CVD\" cascademoving = 1 priority = 2 "
    "onadd { result = 1; } onbegindrag { result = 1; } }\n"
    "pile2 { x = 200 y = 100 z = 100 initcardscount = 2 disposition = \"CVD\" cascademoving = 1 priority = 2 "
    "onadd { result = 1; } onbegindrag { result = 1; } }\n"
    "pile3 { x = 300 y = 300 z = 100 priority = 4 onadd { result = 1; } }\n"
    "pile4 { x = 500 y = 300 z = 100 piletype = \"STOCK\" priority = 0 clickcount = 1 initcardscount = 4 }\n";

// The deals start with an empty list, so the type lands at index 0, which is where current = 1
// looks.
void SetType(CGameList& list, const char* type) {
  list.types.Add(CString(type));
  list.total = 1;
  list.current = 1;
}

class SelvoHintAdvisor : public ::testing::Test {
 protected:
  explicit SelvoHintAdvisor(const char* source = kTable) : deal(source) {
    EXPECT_TRUE(deal.ok);
    // A flying card makes Hint refuse, so every fixture test starts with the cards at rest.
    deal.Run();
  }
  CPlayerGame& game() { return *deal.game; }
  CHintAdvisor& advisor() { return game().GetAdvisor(); }
  void TurnDown(int32_t pile) {
    // The deal leaves the top card face up, so RotateCard turns it down. RestartOpenStep then
    // keeps that turn out of the next step, or Undo would reverse it along with the move.
    game().RotateCard(deal.TopId(pile));
    game().RestartOpenStep();
  }
  struct Candidate {
    int32_t kind, source, target, score;
    bool operator==(const Candidate&) const = default;
  };
  std::vector<Candidate> Candidates() {
    std::vector<Candidate> list;
    const CMoveStep& step = advisor().GetCandidates();
    for (int32_t i = 0; i < step.GetCount(); ++i)
      list.push_back({step.At(i).kind, step.At(i).source, step.At(i).target, step.At(i).extra});
    return list;
  }
  TestPlayerDeal deal;
};

TEST_F(SelvoHintAdvisor, CandidatesComeInTheExchangeSortsTargetOrder) {
  EXPECT_EQ(advisor().FindMove(1), 1);
  // Targets by the exchange sort: the foundation, then pile 2 before pile 1.
  const std::vector<Candidate> expected = {
      {MOVE_CARD, 0, 2, 120}, {MOVE_CARD, 0, 1, 101}, {MOVE_CARD, 0, 0, 0},
      {MOVE_CARD, 1, 2, 120}, {MOVE_CARD, 1, 1, 0},   {MOVE_CARD, 1, 0, 101},
      {MOVE_CLICK, 3, -1, 10},
  };
  // Pile indexes count from 0, so target 2 is pile3. A pile as its own target is listed with 0,
  // and the stock click has -1 for a target.
  EXPECT_EQ(Candidates(), expected);
}

TEST_F(SelvoHintAdvisor, EqualBestScoresPlayTheFirstAndUndoTakesItBack) {
  TurnDown(0);
  TurnDown(1);
  const auto before = deal.Where();
  ASSERT_EQ(advisor().FindMove(0), 1);
  EXPECT_TRUE(deal.Pile(0).GetTopCard()->IsFaceUp());
  EXPECT_FALSE(deal.Pile(1).GetTopCard()->IsFaceUp());
  EXPECT_EQ(game().GetStepCount(), 1);
  game().Undo();
  deal.Run();
  EXPECT_TRUE(deal.Where() == before);
}

TEST_F(SelvoHintAdvisor, NoTurnOverUnderACoveringPile) {
  TestPlayerDeal covered(
      "pat { piles = 2 }\n"
      "pile1 { x = 100 y = 100 z = 100 initcardscount = 2 priority = 2 closedbylist = \"2\" }\n"
      "pile2 { x = 100 y = 200 z = 90 initcardscount = 1 priority = 5 }\n");
  ASSERT_TRUE(covered.ok);
  covered.Run();
  // With its top turned down, pile1 would offer a turn-over if pile2, named in its closedbylist,
  // held no card.
  covered.game->RotateCard(covered.TopId(0));
  covered.game->RestartOpenStep();
  EXPECT_EQ(covered.game->GetAdvisor().FindMove(1), 0);
  EXPECT_EQ(covered.game->GetAdvisor().GetCandidates().GetCount(), 0);
}

TEST_F(SelvoHintAdvisor, TheStockAloneIsClickedAndAnEmptySpentStockLeavesNoMove) {
  TestPlayerDeal stock(
      "pat { piles = 2 }\n"
      "pile1 { x = 100 y = 100 z = 100 piletype = \"STOCK\" priority = 0 clickcount = 0 initcardscount = 2 }\n"
      "pile2 { x = 200 y = 100 z = 100 priority = 1 }\n");
  ASSERT_TRUE(stock.ok);
  stock.Run();
  CHintAdvisor& advisor = stock.game->GetAdvisor();
  EXPECT_EQ(advisor.FindMove(1), 1);
  ASSERT_EQ(advisor.GetCandidates().GetCount(), 1);
  EXPECT_EQ(advisor.GetCandidates().At(0).kind, MOVE_CLICK);
  EXPECT_EQ(advisor.GetCandidates().At(0).extra, 10);

  stock.game->PutPileToPack(0);
  stock.game->RestartOpenStep();
  stock.Pile(0).SetClicks(1);  // its one click is used
  EXPECT_EQ(advisor.FindMove(1), 0);
  // A hint that finds nothing is not spent.
  stock.game->GetLevelState().ReturnHint();
  EXPECT_EQ(stock.game->Hint(0, 0), 0);
  EXPECT_EQ(stock.game->GetLevelState().GetHints(), 1);
}

TEST_F(SelvoHintAdvisor, AHintIsSpentOnlyOnAMovePlayed) {
  game().GetLevelState().ReturnHint();
  game().MoveCard(0, 2, deal.TopId(0), 0, 0);  // still flying
  game().CommitStep();
  EXPECT_EQ(game().Hint(0, 0), 0);
  EXPECT_EQ(game().GetLevelState().GetHints(), 1);
  deal.Run();
  ASSERT_FALSE(deal.Pile(0).GetTopCard()->IsFaceUp());  // the card left behind
  // The hint turns over the card uncovered by the move, which costs the one hint that ReturnHint
  // gave.
  EXPECT_EQ(game().Hint(0, 0), 1);
  EXPECT_EQ(game().GetLevelState().GetHints(), 0);
  EXPECT_TRUE(deal.Pile(0).GetTopCard()->IsFaceUp());
  EXPECT_EQ(game().Hint(0, 0), 0);  // none left
}

TEST_F(SelvoHintAdvisor, AMoveBackToAnEarlierPositionScoresNothing) {
  const int32_t id = deal.TopId(0);
  EXPECT_EQ(advisor().ScoreMove(0, 1, id, 1), 101);  // an empty history catches nothing
  // Both moves are committed as steps, so the position with the card on pile2 enters the history
  // although the table ends up as before.
  game().MoveCard(0, 1, id, 0, 0);
  game().CommitStep();
  game().MoveCard(1, 0, id, 0, 0);
  game().CommitStep();
  deal.Run();
  EXPECT_EQ(advisor().ScoreMove(0, 1, id, 1), 0);
  // The same card on the foundation would make a new position, so this move keeps its 120.
  EXPECT_EQ(advisor().ScoreMove(0, 2, id, 1), 120);
}

// Court cards count 10 and an ace 11 or 1. 10 + 5 + 6 is exactly 21 and scores 1100; 10 + 10 + 5
// is 25 and scores 0; ace + 5 + 9 would be 25 but drops to 15, an ordinary 100. Ace and king
// already make 21, so they take nothing more.
TEST(SelvoHintAdvisorBest21, AHandTakesCardsUpTo21) {
  struct Case {
    std::vector<int32_t> hand;
    int32_t card, score;
  } cases[] = {
      {{CARD_ACE, CARD_KING}, 2, 0}, {{10, 5}, 6, 1100}, {{10, CARD_QUEEN}, 5, 0}, {{CARD_ACE, 5}, 9, 100},
      {{9, 2}, CARD_ACE, 100},
  };
  for (const Case& c : cases) {
    TestPlayerDeal deal(
        "pat { piles = 2 }\n"
        "pile1 { x = 100 y = 100 z = 100 initcardscount = 1 priority = 1 }\n"
        "pile2 { x = 300 y = 100 z = 100 initcardscount = 2 priority = 4 }\n");
    ASSERT_TRUE(deal.ok);
    SetType(deal.list, "Best 21");
    // The values are overwritten after the deal, so what the seed's shuffle dealt does not matter.
    deal.Pile(0).GetTopCard()->SetValue(c.card);
    for (int32_t k = 0; k < 2; ++k) deal.Pile(1).GetCardAt(k)->SetValue(c.hand[static_cast<size_t>(k)]);
    EXPECT_EQ(deal.game->GetAdvisor().ScoreMove(0, 1, deal.TopId(0), 1), c.score) << c.hand[0] << "+" << c.hand[1];
  }
}

TEST(SelvoHintAdvisorKlondike, SolvedOnlyWithEveryTableauOneFaceUpRun) {
  TestPlayerDeal deal(
      "pat { piles = 4 }\n"
      "pile1 { x = 100 y = 100 z = 100 piletype = \"STOCK\" priority = 0 }\n"
      "pile2 { x = 200 y = 100 z = 100 initcardscount = 1 priority = 1 }\n"
      "pile3 { x = 300 y = 100 z = 100 initcardscount = 1 priority = 4 }\n"
      "pile4 { x = 100 y = 300 z = 100 initcardscount = 2 disposition = \"CVD\" priority = 2 "
      "onbegindrag { result = 1; } }\n");
  ASSERT_TRUE(deal.ok);
  deal.Run();
  CHintAdvisor& advisor = deal.game->GetAdvisor();
  EXPECT_FALSE(advisor.IsKlondikeSolved());  // not a Klondike
  SetType(deal.list, "Klondike");
  EXPECT_FALSE(advisor.IsKlondikeSolved());  // a face-down tableau card
  deal.Pile(3).GetBottomCard()->SetFaceUp(1);
  EXPECT_TRUE(advisor.IsKlondikeSolved());
  // The qualified call goes past CTestGameOf, whose CanFinish answers from the test's own field.
  EXPECT_EQ(deal.game->CPlayerGame::CanFinish(), 1);
  deal.game->MoveCard(2, 3, deal.TopId(2), 0, 0);
  deal.Run();
  EXPECT_FALSE(advisor.IsKlondikeSolved());  // an empty foundation
}

}  // namespace hintadvisor_test
}  // namespace
