// The Crook controller on the table that acts at once (the standings held
// until their OK): the deal and the refills it runs, the end of a round with
// its bonus, the standings before the next round, the end of a game with
// its statistics, rewards and celebration, the variations, and the snapshot
// a saved game keeps.
#include <gtest/gtest.h>

#include <vector>

#include "kivlib/platform/recordstream.h"
#include "tests/card/crook/crooktesting.h"

namespace {

using crooktest::Table;

// The table at once, but the standings stay open until the test's OK; it
// counts the deals and the hand sizes after each refill.
class HeldTable : public CrookTable {
 public:
  using CrookTable::CrookTable;
  void RunDeal() override {
    ++deals;
    CrookTable::RunDeal();
  }
  void RunRefill() override {
    CrookTable::RunRefill();
    refills.push_back(m_rGame.State().CountHandCards(0));
  }
  void ShowStandings(bool continueFlow) override {
    open = true;
    ++standings;
    continueOnOk = continueFlow;
  }
  bool IsStandingsOpen() override { return open; }
  void Ok() {
    open = false;
    CloseStandings(continueOnOk);
  }
  bool open = false, continueOnOk = false;
  int deals = 0, standings = 0;
  std::vector<int> refills;
};

struct Flow : Table {
  Flow() { game.SetTable(&table); }
  // Steps while a step is cued and the standings are closed, up to the
  // limit; the number of steps taken.
  int StepWhileCued(int limit = 2000) {
    int steps = 0;
    while (!hooks.cues.empty() && !table.open && steps < limit) {
      hooks.cues.clear();
      game.Step();
      ++steps;
    }
    return steps;
  }
  void AllComputers(int players) {
    for (int s = 0; s < CROOK_NUM_PLAYERS; ++s)
      hooks.seatKinds[s] = s < players ? CrookHooks::SEAT_COMPUTER : CrookHooks::SEAT_EMPTY;
  }
  // A round played out: every hand and the stock empty, the seats' captured
  // cards and scores as given, seat 0 a person.
  void RoundPlayedOut(std::vector<const char*> captured, std::vector<int> scores, int variation) {
    Set(std::vector<const char*>(captured.size(), ""), "", 0, variation);
    for (size_t s = 0; s < captured.size(); ++s) {
      cardtest::Fill(state.live.seats[s].captured, CROOK_DECK_SIZE, captured[s]);
      state.live.seats[s].score = scores[s];
    }
    hooks.cues = {0};
  }
  HeldTable table{game};
};

TEST(CrookFlow, StartDealsAndTwoSeatsRefillFourThreeTimesThenTwo) {
  Flow t;
  t.AllComputers(2);
  t.state.Init();
  t.game.StartGame();
  ASSERT_EQ(t.table.deals, 1);
  EXPECT_EQ(t.state.GetGameState(), CROOK_GS_PICK_A_CARD);
  EXPECT_EQ(t.state.CountHandCards(0) + t.state.CountHandCards(1) + t.state.CountTableCards(), 12);
  EXPECT_EQ(t.state.CountStockCards(), 28);
  t.StepWhileCued();
  ASSERT_TRUE(t.table.open) << "the round ends at the standings";
  EXPECT_EQ(t.table.refills, (std::vector<int>{4, 4, 4, 2}));
  EXPECT_EQ(t.table.deals, 1);
}

TEST(CrookFlow, ARoundEndsWithTheBonusThenTheStandingsAndOnlyTheirOkDealsTheNext) {
  Flow t;
  t.RoundPlayedOut({"AH 2H", "3H 4H 5H"}, {10, 20}, CROOK_TOURNAMENT);
  const int dealer = t.state.live.dealer;
  t.StepWhileCued();
  EXPECT_EQ(t.state.live.seats[1].score, 20 + CROOK_MOST_CARDS_BONUS);
  EXPECT_EQ(t.state.live.seats[0].score, 10);
  ASSERT_TRUE(t.table.open);
  EXPECT_EQ(t.state.GetGameState(), CROOK_GS_STANDINGS);
  EXPECT_TRUE(t.hooks.cues.empty()) << "nothing is cued under the standings";
  // A step cued meanwhile (a seat taken) changes nothing.
  t.game.Step();
  EXPECT_EQ(t.state.live.dealer, dealer);
  EXPECT_EQ(t.table.deals, 0);
  EXPECT_EQ(t.state.live.seats[1].score, 20 + CROOK_MOST_CARDS_BONUS);
  t.table.Ok();
  EXPECT_EQ(t.state.live.dealer, t.state.GetNextSeat(dealer));
  EXPECT_EQ(t.state.GetGameState(), CROOK_GS_DEAL);
  EXPECT_EQ(t.state.live.seats[1].score, 20 + CROOK_MOST_CARDS_BONUS) << "a tournament keeps its scores";
  t.StepWhileCued(1);
  EXPECT_EQ(t.table.deals, 1);
  EXPECT_EQ(t.table.standings, 1);
  EXPECT_TRUE(t.hooks.rewards.empty());
  EXPECT_EQ(t.hooks.saves, 0) << "no statistics before the game's end";
}

TEST(CrookFlow, AGameEndsWithStatisticsRewardsCelebrationStandingsThenANewGame) {
  struct Case {
    int variation;
    std::vector<int> scores;  // before the most-cards bonus, which seat 1 takes
    bool over;
    int won, celebrations;
    std::vector<std::pair<int, int>> rewards;
  } cases[] = {
      {CROOK_QUICK_PLAY, {30, 5}, true, 1, 1, {{0, CROOK_REWARD_GAME_WON}}},
      {CROOK_QUICK_PLAY, {5, 30}, true, 0, 0, {}},
      // A tie shared by the person counts as won but is not celebrated.
      {CROOK_QUICK_PLAY, {35, 20}, true, 1, 0, {}},
      {CROOK_TOURNAMENT, {95, 84}, false, 0, 0, {}},
      {CROOK_TOURNAMENT, {95, 85}, true, 0, 0, {}},
      {CROOK_TOURNAMENT, {100, 10}, true, 1, 1, {{0, CROOK_REWARD_GAME_WON}}},
      // A block never reset plays as a tournament.
      {0, {30, 5}, false, 0, 0, {}},
      {0, {100, 10}, true, 1, 1, {{0, CROOK_REWARD_GAME_WON}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.variation << " " << c.scores[0] << ":" << c.scores[1]);
    Flow t;
    t.RoundPlayedOut({"AH", "3H 4H"}, c.scores, c.variation);
    const int games = t.state.live.gameCount;
    t.StepWhileCued();
    ASSERT_TRUE(t.table.open);
    EXPECT_EQ(t.state.IsGameOver(), c.over);
    EXPECT_EQ(t.hooks.settings.gamesPlayed, c.over ? 1 : 0);
    EXPECT_EQ(t.hooks.settings.gamesWon, c.won);
    EXPECT_EQ(t.hooks.celebrations, c.celebrations);
    EXPECT_EQ(t.hooks.rewards, c.rewards);
    t.table.Ok();
    EXPECT_EQ(t.state.GetGameState(), CROOK_GS_DEAL);
    EXPECT_EQ(t.state.live.gameCount, c.over ? games + 1 : games);
    EXPECT_EQ(t.state.live.seats[0].score, c.over ? 0 : c.scores[0]);
    EXPECT_FALSE(t.game.IsWinAnimationDone());
  }
}

TEST(CrookFlow, EveryStepTakesTheSnapshotAndARestoredRecordGoesOn) {
  Flow t;
  t.AllComputers(3);
  t.state.Init();
  t.game.StartGame();
  for (int i = 0; i < 7; ++i) {
    t.hooks.cues.clear();
    // (The step shows the table first, which sorts the hands.)
    t.state.SortHands();
    const CrookStateData before = t.state.live;
    t.game.Step();
    RecordStream a, b;
    CrookStateData(before).Sync(a);
    t.state.snapshot.Sync(b);
    ASSERT_EQ(a.Bytes(), b.Bytes()) << "step " << i;
  }
  CrookStateData saved;
  t.game.SaveState(saved);
  Flow u;
  u.AllComputers(3);
  u.state.Init();
  u.game.StartGame();
  u.hooks.cues.clear();
  u.game.RestoreState(saved);
  EXPECT_EQ(u.hooks.cues, std::vector<int>{0});
  RecordStream a, b;
  saved.Sync(a);
  u.state.live.Sync(b);
  EXPECT_EQ(a.Bytes(), b.Bytes());
  u.StepWhileCued();
  EXPECT_TRUE(u.table.open) << "the restored round plays on to its end";
}

}  // namespace
