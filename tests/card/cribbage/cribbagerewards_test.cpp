// Which reward triggers a play, a count and a won game earn, and that only a
// person earns them, never in the tutorial.
#include <set>

#include "Card/cribbage/cribbagetable.h"
#include "Card/cribbage/cribbagegame.h"
#include "tests/card/cribbage/cribbagetesting.h"

using namespace cribtest;

namespace {

// Stands in for the room's hooks: seat 0 is the person, seat 1 the computer, and rewards are
// recorded instead of paid.
struct RewardHooks : CribbageGameHooks {
  bool IsPlayerHuman(int seat) override { return seat == 0; }
  bool IsPlayerAI(int seat) override { return seat == 1; }
  CribbageSettings& GetSettings() override { return settings; }
  void StepLater(int) override {}
  bool IsTutorialActive() override { return tutorial; }
  // Seat and trigger share one number, so seat 0's rewards read as bare triggers, while trigger 46
  // for seat 1 would be 1046 and fail the comparison. Being a set, it does not show a trigger
  // given twice.
  void GiveReward(int seat, int32_t trigger) override { given.insert(seat * 1000 + trigger); }
  CribbageSettings settings;
  bool tutorial = false;
  std::set<int> given;
};

class CribbageRewardTest : public ::testing::Test {
 protected:
  CribbageRewardTest() : random(3), game(hooks), state(game, random), ai(state), display(game) {
    game.Attach(&state, &ai, &display);
    state.NewMatch();
  }
  // The fifth card is the starter. CountHand must run first: the check is passed only the total
  // and takes the makeup of the count from the state.
  std::set<int> CountRewards(const char* cards, bool isCrib = false) {
    hooks.given.clear();
    std::vector<CardCode> five = Cards(cards);
    int total = state.CountHand(0, five.data(), isCrib);
    game.CheckRewardTriggers(1, 0, total, isCrib);
    return hooks.given;
  }

  // Members are built in this order, and the later constructors take references to the earlier
  // ones.
  RewardHooks hooks;
  Random random;
  CribbageGame game;
  CribbageState state;
  CribbageAI ai;
  CribbageTable display;
};

TEST_F(CribbageRewardTest, CountsEarnByPointsRunsFlushFifteensAndPairs) {
  // Eight fifteens make 16, the six pairs 12 and the jack of the starter's suit 1.
  EXPECT_EQ(CountRewards("5H 5C 5S JD 5D"), (std::set<int>{61, 51, 53}));     // 29
  EXPECT_EQ(CountRewards("3C 3D 3H 4S 5C"), (std::set<int>{59, 55, 52}));     // 21: three runs, pair royal
  EXPECT_EQ(CountRewards("4C 4D 5H 5S 6C"), (std::set<int>{60, 56}));         // 24: four runs, two pairs
  EXPECT_EQ(CountRewards("2H 4H 6H 8H KC"), (std::set<int>{57}));             // a flush alone
  EXPECT_EQ(CountRewards("3H 4H 5H 6H KC"), (std::set<int>{58}));             // a flush with a run
  // Every card counts an even number, so no sum reaches 15.
  EXPECT_EQ(CountRewards("2C 4D 6H 8S QC"), (std::set<int>{}));
}

TEST_F(CribbageRewardTest, PlaysEarnForLongRunsAndPairRoyals) {
  // Runs of five and of seven earn the same trigger.
  for (auto [kind, field, value, reward] :
       {std::tuple{0, 0, 12, 48}, {0, 0, 6, 47}, {0, 1, 4, 49}, {0, 1, 5, 50}, {0, 1, 7, 50}}) {
    hooks.given.clear();
    // Without this the 6 left in pairs would earn 47 again in the run rows.
    state.ClearPlayScore();
    (field == 0 ? state.gameState.playScore.pairs : state.gameState.playScore.run) = static_cast<uint8_t>(value);
    game.CheckRewardTriggers(kind, 0, 0, false);
    EXPECT_EQ(hooks.given, (std::set<int>{reward})) << value;
  }
}

TEST_F(CribbageRewardTest, AWonGameEarnsByItsSkunkAndAMatchByItsWinner) {
  state.gameState.currentPlayer = 0;
  state.gameState.players[1].score = 40;
  state.gameState.players[0].score = 121;
  game.CheckRewardTriggers(2, 0, 0, false);
  EXPECT_EQ(hooks.given, (std::set<int>{46}));
  hooks.given.clear();
  hooks.settings.sevenGameMatch = 1;
  // At 100 the loser is past the skunk range, so 46 drops out.
  state.gameState.players[1].score = 100;
  state.gameState.players[0].gamesWon = 7;
  game.CheckRewardTriggers(2, 0, 0, false);
  EXPECT_EQ(hooks.given, (std::set<int>{43, 44}));
}

TEST_F(CribbageRewardTest, OnlyAPersonOutsideTheTutorialEarns) {
  // This would earn 48 for a person, so an empty set proves the refusals.
  state.gameState.playScore.pairs = 12;
  game.CheckRewardTriggers(0, 1, 0, false);
  hooks.tutorial = true;
  game.CheckRewardTriggers(0, 0, 0, false);
  EXPECT_TRUE(hooks.given.empty());
}

}  // namespace
