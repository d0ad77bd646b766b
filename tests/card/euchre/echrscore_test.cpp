// Scoring a hand, the rewards a person earns, and whole games to 5, 7 and
// 10 points.
#include <algorithm>

#include "tests/card/euchre/euchretesting.h"

namespace {

// A table with South a person and the first hand played to its scoring.
std::unique_ptr<EuchreSim> TableAtScoring() {
  EuchreSimOptions options;
  options.people = 1;
  options.stickTheDealer = true;
  options.seed = 11;
  auto sim = std::make_unique<EuchreSim>(options);
  sim->Enter();
  // State 13 comes after the fifth trick and before the points are given, so a test can change the
  // finished hand and call ScoreHand itself.
  EXPECT_TRUE(sim->RunUntilState(13, 20000)) << sim->Failure();
  return sim;
}

}  // namespace

TEST(EuchreScoring, ScoresTheHandAndRewardsThePerson) {
  // Tricks are listed by seat, and partners' tricks add up: seats 0 and 2 against 1 and 3. In the
  // first case 2 + 1 makes three tricks and one point. All five give 2, or 4 when taken alone, and
  // makers held below three give the other side 2.
  struct Case {
    const char* name;
    int declarer;
    bool alone;
    int bid;
    int tricks[4];
    bool topFive;
    int nsBefore, ewBefore;
    int ns, ew;
    // The order counts, since the whole list is compared. Trigger 62 comes with a won game, and 63
    // joins it only when the opponents have no points: 5 to 0 earns both, 5 to 2 just the first.
    std::vector<int> rewards;
  } cases[] = {
      {"makers take 3", 0, false, 4, {2, 0, 1, 2}, false, 0, 0, 1, 0, {64}},
      {"makers take 5", 2, false, 1, {3, 0, 2, 0}, false, 0, 0, 2, 0, {64, 65}},
      {"alone with 5", 0, true, 4, {5, 0, 0, 0}, true, 0, 0, 4, 0, {66, 67, 71}},
      {"alone with 4", 0, true, 3, {4, 1, 0, 0}, false, 0, 0, 1, 0, {66}},
      {"alone with 3", 0, true, 3, {3, 1, 0, 1}, true, 0, 0, 1, 0, {66, 71}},
      {"partner alone with 5", 2, true, 4, {0, 0, 5, 0}, false, 0, 0, 4, 0, {68, 69}},
      {"an order-up euchred", 1, false, 4, {2, 1, 1, 1}, false, 0, 0, 2, 0, {70}},
      {"a named suit euchred", 3, false, 2, {3, 0, 2, 0}, false, 0, 0, 2, 0, {65}},
      {"opponents make 4", 1, false, 4, {1, 2, 0, 2}, false, 0, 0, 0, 1, {}},
      {"opponents euchred", 0, false, 4, {0, 3, 0, 2}, false, 0, 0, 0, 2, {}},
      {"a shut-out game", 0, false, 4, {2, 1, 1, 1}, false, 4, 0, 5, 0, {64, 62, 63}},
      {"a game won", 0, false, 4, {2, 1, 1, 1}, false, 4, 2, 5, 2, {64, 62}},
      {"scores stop at the target", 1, true, 4, {0, 5, 0, 0}, false, 0, 3, 0, 5, {}},
  };
  for (const Case& c : cases) {
    // A new table for each case keeps scores and rewards from carrying over to the next.
    auto sim = TableAtScoring();
    Euchre_Game& game = sim->Game();
    // The case is written into the record of a really played hand, so the rest of the record stays
    // consistent and ApplyRecord accepts it.
    game.BuildRecord();
    EuchreRecord& r = game.CurrentRecord();
    r.declarerSeat = static_cast<uint8_t>(c.declarer);
    r.alone = c.alone;
    r.bid = static_cast<int8_t>(c.bid);
    r.topFive = c.topFive;
    // The partner of a lone player sits out, so the trick size has to change together with the
    // alone flag.
    r.cardsPerTrick = c.alone ? 3 : 4;
    for (int seat = 0; seat < 4; ++seat) {
      r.tricks[seat] = static_cast<uint8_t>(c.tricks[seat]);
      // Both partners carry the partnership's score, so it is written to each of their seats.
      r.score[seat] = static_cast<uint8_t>(seat % 2 ? c.ewBefore : c.nsBefore);
    }
    ASSERT_TRUE(game.ApplyRecord()) << c.name;
    // Playing the hand may already have earned rewards; only those from ScoreHand are to be
    // compared.
    sim->rewards.clear();
    game.ScoreHand();
    EXPECT_EQ(game.GetPlayer(0)->GetScore(), c.ns) << c.name;
    EXPECT_EQ(game.GetPlayer(2)->GetScore(), c.ns) << c.name;
    EXPECT_EQ(game.GetPlayer(1)->GetScore(), c.ew) << c.name;
    EXPECT_EQ(game.GetPlayer(3)->GetScore(), c.ew) << c.name;
    // The target here is 5 points. In the last case West's lone hand would bring 3 + 4 = 7, but
    // the score stops at 5 and the game is over.
    EXPECT_EQ(game.IsGameOver(), c.ns == 5 || c.ew == 5) << c.name;
    std::vector<int> got;
    for (const auto& [seat, trigger] : sim->rewards) {
      EXPECT_EQ(seat, 0) << c.name;
      got.push_back(trigger);
    }
    EXPECT_EQ(got, c.rewards) << c.name;
    // State 18 follows only when North-South reach the target. When East-West win, as in the last
    // case, the next state is 17 as after any other hand.
    EXPECT_EQ(sim->GetNextState(), c.ns == 5 ? 18 : 17) << c.name;
  }
}

TEST(EuchreScoring, NoRewardsWhileReplaying) {
  auto sim = TableAtScoring();
  Euchre_Game& game = sim->Game();
  game.BuildRecord();
  game.CurrentRecord().declarerSeat = 0;
  for (int seat = 0; seat < 4; ++seat) game.CurrentRecord().tricks[seat] = seat == 0 ? 5 : 0;
  ASSERT_TRUE(game.ApplyRecord());
  // This flag marks a replay. It holds back the rewards but not the points: South's five tricks
  // still bring the 2 points checked below.
  sim->SetShowingStandings(true);
  sim->rewards.clear();
  game.ScoreHand();
  EXPECT_TRUE(sim->rewards.empty());
  EXPECT_EQ(game.GetPlayer(0)->GetScore(), 2);
}

TEST(EuchreScoring, TheTopFiveTrumpsAloneTakeEveryTrick) {
  auto sim = MakeTable(kTopHearts, 1);
  Euchre_Game& game = sim->Game();
  game.BidMove(EUCHRE_ORDER_UP, true);
  ASSERT_TRUE(sim->RunUntilState(9)) << sim->Failure();
  // With hearts as trump the jack of diamonds ranks second, after the jack of hearts, so South's
  // two jacks, ace, king and queen are the five highest trumps.
  EXPECT_TRUE(game.HasTopFiveTrumps());
  EXPECT_EQ(game.GetCurrentPlayer()->GetIndex(), 1);  // the maker's left leads
  EXPECT_EQ(game.GetPlayer(3)->GetHand()->Size(), 5);  // the dealer took the nine and discarded
  const bool scored = sim->RunUntilState(17);
  ASSERT_TRUE(scored) << sim->Failure() << sim->GetNextState() << " " << game.GetTrick()->tricksDone;
  EXPECT_EQ(game.GetPlayer(0)->GetTricks(), 5);
  EXPECT_EQ(game.GetPlayer(2)->GetTricks(), 0);
  // Five tricks of three cards each, as North sits out.
  EXPECT_EQ(game.PlayedCards().size(), 15u);
  EXPECT_EQ(game.GetPlayer(0)->GetScore(), 4);
  std::vector<int> got;
  for (const auto& reward : sim->rewards) got.push_back(reward.second);
  EXPECT_EQ(got, (std::vector<int>{66, 67, 71}));
}

TEST(EuchreGames, AGameEndsAtItsTarget) {
  for (int option : {0, 1, 2}) {
    EuchreSimOptions options;
    options.winningScore = option;
    options.stickTheDealer = true;
    options.seed = 5 + static_cast<uint32_t>(option);
    EuchreSim sim(options);
    sim.Enter();
    // The larger step limit leaves room for a whole game of many hands. State 14 is reached with
    // the game decided but not yet counted, which the single step below does.
    ASSERT_TRUE(sim.RunUntilState(14, 200000)) << sim.Failure();
    Euchre_Game& game = sim.Game();
    const int target = option == 0 ? 5 : option == 1 ? 7 : 10;
    ASSERT_EQ(game.GetPointsNeededToWin(), target);
    EXPECT_TRUE(game.IsGameOver());
    const int ns = game.GetPlayer(0)->GetScore(), ew = game.GetPlayer(1)->GetScore();
    // The winner stands exactly on the target even if the last hand was worth more than was
    // needed.
    EXPECT_EQ(std::max(ns, ew), target) << option;
    EXPECT_LT(std::min(ns, ew), target) << option;
    ASSERT_TRUE(sim.Step()) << sim.Failure();  // the end of the game
    EXPECT_EQ(sim.m_oSettings.gamesPlayed, 1);
    // A win is counted from South's side, so a game taken by East-West adds to the games played
    // only.
    EXPECT_EQ(sim.m_oSettings.gamesWon, ns == target ? 1 : 0);
    EXPECT_TRUE(game.IsNewGamePending());
    ASSERT_TRUE(sim.RunUntilState(1)) << sim.Failure();
    EXPECT_EQ(game.GetPlayer(0)->GetScore(), 0);  // a new game begins
  }
}
