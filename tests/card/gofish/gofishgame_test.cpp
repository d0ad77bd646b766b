// The Go Fish turn flow over the at-once table: who keeps the turn, the
// rewards of books, draws and the end of a game, the statistics, the
// development deal, and the turn that passes when nobody can be asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/card/gofish/gofishtesting.h"

namespace {
namespace gofishgame_test {

using namespace gofishtest;
using Rewards = std::vector<int32_t>;

class GoFishGameTest : public GoFishTest {
 protected:
  bool WaitsForSouth() const {
    return !hooks.cued && state.GetCurrentPlayer() == 0 &&
           state.GetGoFishGameStage() == GOFISH_GS_ASKING_FOR_CARDS;
  }
};

// Cards handed over and a lucky draw keep the turn; an unlucky draw passes
// it to the left.
TEST_F(GoFishGameTest, TheTurnStaysWithCardsTakenOrALuckyDrawAndPassesOtherwise) {
  Lay({"7C 9C JC", "7D 2S", "QD", "KD"}, "9D 3C 4C");
  Ask("7C", 1);
  EXPECT_TRUE(WaitsForSouth()) << "handed a seven, south asks again";
  EXPECT_EQ(state.GetPlayerHandSize(0), 4);
  Ask("9C", 2);
  EXPECT_TRUE(WaitsForSouth()) << "fished the nine asked for";
  EXPECT_EQ(state.GetPlayerHandSize(0), 5);
  EXPECT_EQ(hooks.RewardsOf(0), (Rewards{GOFISH_REWARD_LUCKY_DRAW}));
  Ask("JC", 3, false);
  RunUntil([this] { return state.GetCurrentPlayer() != 0; });
  EXPECT_EQ(state.GetPlayerHandSize(0), 6) << "fished the three";
  EXPECT_EQ(state.GetCurrentPlayer(), 1);
}

TEST_F(GoFishGameTest, TheThirdBookOfATurnEarnsNinetySevenAndTheFourthNothing) {
  Lay({"2C 2D 2H 3C 3D 3H 4C 4D 4H 5C 5D 5H", "2S 3S 4S 5S 9D", "QD", "KD"}, "9C");
  const char* asks[] = {"2C", "3C", "4C", "5C"};
  for (int book = 1; book <= 4; ++book) {
    hooks.rewards.clear();
    Ask(asks[book - 1], 1);
    EXPECT_EQ(state.GetBookCount(0), book);
    EXPECT_EQ(hooks.RewardsOf(0), book == 3 ? Rewards{GOFISH_REWARD_THIRD_BOOK} : Rewards{}) << "book " << book;
  }
}

TEST_F(GoFishGameTest, ThreeCardsFromOnePlayerEarnNinetySixAndFromTwoPlayersNinetyFive) {
  Lay({"8C 9C", "8D 8H 8S", "9D", "9H 9S 5C"}, "2C");
  Ask("8C", 1);
  EXPECT_EQ(hooks.RewardsOf(0), (Rewards{GOFISH_REWARD_THREE_FROM_ONE}));
  hooks.rewards.clear();
  Ask("9C", 2);
  EXPECT_TRUE(hooks.RewardsOf(0).empty()) << "no book yet";
  Ask("9C", 3);
  EXPECT_EQ(hooks.RewardsOf(0), (Rewards{GOFISH_REWARD_TWO_PLAYERS}));
}

// A book fished with another rank than the one asked for: 94, and the turn
// passes.
TEST_F(GoFishGameTest, ABookCompletedByAnUnluckyDrawEarnsNinetyFour) {
  Lay({"6C 6D 6H JC", "5D", "QD", "KD"}, "6S 3C");
  Ask("JC", 1, false);
  RunUntil([this] { return state.GetCurrentPlayer() != 0; });
  EXPECT_EQ(state.GetBookCount(0), 1);
  EXPECT_EQ(hooks.RewardsOf(0), (Rewards{GOFISH_REWARD_FISHED_BOOK}));
  EXPECT_NE(state.GetCurrentPlayer(), 0);
}

// A book in the dealt hand earns 92 and nothing else.
TEST_F(GoFishGameTest, ADealtBookEarnsNinetyTwoAlone) {
  hooks.ini["GoFishSouthHand"] = "9C 9D 9H 9S 2C";
  game.NewGame();
  ASSERT_TRUE(RunUntil([this] { return WaitsForSouth(); }));
  EXPECT_EQ(state.GetBookCount(0), 1);
  EXPECT_EQ(hooks.RewardsOf(0), (Rewards{GOFISH_REWARD_DEALT_BOOK}));
}

// South ends alone with seven books: 88 and 89, the statistics once, the
// win animation once; the standings then start the next game.
TEST_F(GoFishGameTest, SevenBooksAloneEarnEightyEightAndEightyNineAndCountOnce) {
  Lay({"KC KD KH", "KS"}, "", {6, 2, 2, 2});
  Ask("KC", 1);
  EXPECT_EQ(hooks.RewardsOf(0), (Rewards{GOFISH_REWARD_WON, GOFISH_REWARD_SEVEN_BOOKS}));
  EXPECT_EQ(hooks.user.gamesPlayed, 1);
  EXPECT_EQ(hooks.user.gamesWon, 1);
  EXPECT_EQ(hooks.saves, 1);
  EXPECT_EQ(hooks.winAnimations, 1);
  EXPECT_FALSE(hooks.cued) << "the next game waits for the person";
  EXPECT_NE(state.GetGoFishGameStage(), GOFISH_GS_DEALING);
  EXPECT_EQ(state.GetGameNumber(), 2);
  EXPECT_EQ(state.GetDealer(), 0) << "the deal moved on by one";
}

TEST_F(GoFishGameTest, ComputersAloneEndTheirGamesWithoutAFreshGamePress) {
  AllComputers();
  // No fish in view either: the fishing draws without one.
  for (GoFishFakeFish& fish : table.fish) fish = {false, true, 0};
  const size_t mark = DebugMark();
  for (int g = 1; g <= 3; ++g) {
    if (g == 1) game.NewGame();
    ASSERT_TRUE(RunUntil([this] { return state.GetGoFishGameStage() == GOFISH_GS_STANDINGS; }));
    EXPECT_EQ(state.GetCardsInHands(), 0);
    int books = 0;
    for (int p = 0; p < 4; ++p) books += state.GetBookCount(p);
    EXPECT_EQ(books, 13);
    hooks.cued = true;
    game.NextStep();  // the standings close: the next game
  }
  EXPECT_EQ(hooks.saves, 0) << "no person's statistics";
  EXPECT_EQ(DebugSince(mark).find("Assert:"), std::string::npos) << DebugSince(mark);
}

// Everyone else's hand is empty and the stock is not: no ask starts, the
// turn passes (a person's too) and the next player refills and asks.
TEST_F(GoFishGameTest, WithNobodyToAskTheTurnPasses) {
  for (int asker : {0, 1}) {
    Lay({"", "", "", ""}, "2C 3C 4C 5C 6C 7C");
    cardtest::Fill(state.GetPlayerHand(asker), GOFISH_MAX_HAND_SIZE, "9C 9D");
    state.SetCurrentPlayer(asker);
    const size_t mark = DebugMark();
    hooks.cued = true;
    RunUntil([this, asker] { return state.GetCurrentPlayer() != asker; }, 5);
    EXPECT_EQ(state.GetCurrentPlayer(), asker + 1);
    EXPECT_EQ(state.GetGoFishGameStage(), GOFISH_GS_REFILLING_HAND);
    EXPECT_EQ(DebugSince(mark).find("asking"), std::string::npos);
    RunUntil([this] { return state.GetGoFishGameStage() == GOFISH_GS_ASKING_FOR_CARDS; }, 5);
    EXPECT_EQ(state.GetPlayerHandSize(asker + 1), 5);
  }
}

// A person asked for a rank he lacks says Go Fish with his bottle.
TEST_F(GoFishGameTest, APersonAskedForARankHeLacksSaysGoFish) {
  Lay({"4C", "7D 7H", "QD", "KD"}, "2C 3C", {0, 0, 0, 0}, 1);
  random.Then({0, 0, 0});
  ai.SetMemory(0, SEVEN, 9);  // south asked for sevens: west asks him
  hooks.cued = true;
  Run();
  ASSERT_EQ(state.GetGoFishGameStage(), GOFISH_GS_WAITING_FOR_GO_FISH);
  EXPECT_FALSE(table.ClickBottle(2));
  ASSERT_TRUE(table.ClickBottle(0));
  RunUntil([this] { return state.GetCurrentPlayer() != 1; });
  EXPECT_EQ(state.GetPlayerHandSize(1), 3) << "west fished";
}

TEST_F(GoFishGameTest, TheDevelopmentDealIsLoggedAndKeepsTheDeckWhole) {
  hooks.ini["GoFishSouthHand"] = "2C 3D 4H 5S 6C";
  hooks.ini["GoFishDealer"] = "1";
  const size_t mark = DebugMark();
  game.NewGame();
  hooks.cued = false;
  game.NextStep();  // the deal
  const std::string log = DebugSince(mark);
  EXPECT_NE(log.find("SUMMARY: HANDS:\nGoFishSouthHand=2C 3D 4H 5S 6C \nGoFishWestHand="), std::string::npos) << log;
  EXPECT_NE(log.find("GoFishDealer=1\n"), std::string::npos);
  EXPECT_EQ(state.GetCurrentPlayer(), 2);
  EXPECT_TRUE(state.IsValid());
  // Unset keys still log the real deal.
  hooks.ini.clear();
  const size_t again = DebugMark();
  game.NewGame();
  game.NextStep();
  EXPECT_NE(DebugSince(again).find("GoFishDrawPile="), std::string::npos);
  EXPECT_EQ(state.GetCurrentPlayer(), GoFishState::NextPlayer(state.GetDealer()));
}

}  // namespace gofishgame_test
}  // namespace
