// The Pitch turn flow headless: each step's cue, the remarks, the standings
// and the statistics through hooks that record what the table would show.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Card/pitch/pitchgame.h"
#include "Card/pitch/pitchstate.h"
#include "host/host.h"
#include "kivlib/platform/random.h"
#include "tests/support/cardnotation.h"

namespace {

class FlowHooks : public PitchGameHooks {
 public:
  void CueTurn(int ticks) override {
    cues.push_back(ticks);
    cued = true;
  }
  void SpeakAndCue(const PitchChat& chat) override {
    remarks.push_back(chat.situation);
    cued = true;
  }
  void ShowStandings() override {
    ++standings;
    cued = standingsAnswer;
  }
  void AskBid() override { ++bidsAsked; }
  bool CanSpeak(int) override { return speaks; }
  void PlayWinAnimation() override {
    ++winAnimations;
    cued = true;
  }
  void GiveReward(int, int32_t trigger) override { rewards.push_back(trigger); }
  void SaveUser() override { ++saves; }
  int GetGameSpeed(int kind) override { return kind == 2 ? 30 : 0; }
  std::string GetIniString(const char* key, size_t) override { return ini.count(key) ? ini[key] : ""; }
  int GetIniInt(const char* key, int fallback) override { return ini.count(key) ? std::stoi(ini[key]) : fallback; }

  bool cued = false;
  // The people's characters may say their lines.
  bool speaks = true;
  // The standings close at once (their OK clicked).
  bool standingsAnswer = true;
  std::vector<int> cues, remarks, rewards;
  int standings = 0, bidsAsked = 0, winAnimations = 0, saves = 0;
  std::map<std::string, std::string> ini;
};

class PitchFlow : public testing::Test {
 protected:
  PitchFlow() : random(7), state(hooks, random), ai(state, hooks, random), game(state, ai, hooks, random) {
    state.Init();
    hooks.ini["PitchDealer"] = "3";
  }

  // Steps while the flow cues itself; stops where it waits for the person.
  void Run(int maxSteps = 400) {
    for (int i = 0; i < maxSteps && hooks.cued; ++i) {
      hooks.cued = false;
      game.DoTurn();
    }
  }
  // A new game, dealt and waiting for South's first bid.
  void StartAtSouthsBid() {
    game.StartGame();
    Run();
    ASSERT_EQ(state.GetNextBidder(), 0);
    ASSERT_EQ(state.live.m_nTurnSeat, 0);
  }
  // The hand over and scored, the seat at the winning score.
  void EndHandWith(int winner) {
    StartAtSouthsBid();
    PitchRecord& r = state.live;
    for (int seat = 0; seat < PITCH_NUM_PLAYERS; ++seat) r.m_aPlayer[seat].cBid = seat == winner ? 2 : 0;
    r.m_aPlayer[winner].cScore = 11;
    r.m_bSouthBid = 1;
    r.m_cTrickNumber = PITCH_HAND_OVER;
    r.m_bHandScored = 1;
    hooks.cues.clear();
    hooks.cued = true;
  }

  FlowHooks hooks;
  Random random;
  PitchState state;
  PitchAI ai;
  PitchGame game;
};

TEST_F(PitchFlow, FourPassesGiveBothRemarksNoScoreTheStandingsAndTheNextDealer) {
  // People pass for South, West and North; East, a computer again, passes last.
  for (bool& human : hooks.human) human = true;
  StartAtSouthsBid();
  for (int seat = 0; seat < 3; ++seat) {
    ASSERT_EQ(state.GetNextBidder(), seat);
    game.PlaceBid(seat, 0);
    Run();
  }
  for (int seat = 1; seat < PITCH_NUM_PLAYERS; ++seat) hooks.human[seat] = false;
  hooks.remarks.clear();
  hooks.standingsAnswer = false;
  game.PlaceBid(3, 0);
  Run();
  EXPECT_EQ(hooks.remarks, (std::vector<int>{1084, 1107})) << "the last pass, then all passed";
  EXPECT_EQ(hooks.standings, 1);
  hooks.cued = true;  // their OK
  Run(1);
  EXPECT_EQ(hooks.saves, 0) << "a hand nobody bid counts in no statistics";
  for (int seat = 0; seat < PITCH_NUM_PLAYERS; ++seat) EXPECT_EQ(state.GetScore(seat), 0);
  EXPECT_EQ(state.live.m_nHighSeat, -1);
  EXPECT_EQ(state.live.m_nHandNumber, 2);
  EXPECT_EQ(state.GetDealer(), 0) << "the next dealer sits after the last";
}

TEST_F(PitchFlow, AllPassedWithoutARemarkStillGoesOn) {
  // Four people whose characters cannot speak pass: no remark on the last
  // pass must not leave the flow waiting for speech that never comes.
  for (bool& human : hooks.human) human = true;
  hooks.speaks = false;
  StartAtSouthsBid();
  for (int seat = 0; seat < PITCH_NUM_PLAYERS; ++seat) {
    game.PlaceBid(seat, 0);
    Run();
  }
  EXPECT_EQ(hooks.remarks, (std::vector<int>{1107})) << "only the all-passed remark";
  EXPECT_EQ(hooks.standings, 1);
  EXPECT_EQ(state.live.m_nHandNumber, 2);
}

TEST_F(PitchFlow, AComputersWinCountsTheGameWithoutAnimationOrRewards) {
  EndHandWith(1);
  Run(1);
  EXPECT_EQ(hooks.settings.gamesPlayed, 1);
  EXPECT_EQ(hooks.settings.gamesWon, 0);
  EXPECT_EQ(hooks.winAnimations, 0);
  EXPECT_TRUE(hooks.rewards.empty());
  EXPECT_EQ(hooks.standings, 1) << "the step goes on to the standings";
  const int games = state.live.m_nGameCount;
  Run();
  EXPECT_EQ(state.live.m_nGameCount, games + 1) << "a new game follows the standings";
  EXPECT_EQ(state.GetScore(1), 0);
}

TEST_F(PitchFlow, TheHumansWinPlaysTheAnimationAndPaysTheGameRewards) {
  EndHandWith(0);
  Run(1);
  EXPECT_EQ(hooks.settings.gamesWon, 1);
  EXPECT_EQ(hooks.winAnimations, 1);
  // Three others at 0: the three-out reward; South bid, so not the no-bid one.
  EXPECT_EQ(hooks.rewards, (std::vector<int>{PITCH_REWARD_WON_THREE_OUT}));
  EXPECT_EQ(hooks.standings, 0) << "the standings wait for the animation's cue";
  Run(1);
  EXPECT_EQ(hooks.standings, 1);
}

TEST_F(PitchFlow, NoStatisticsOrRewardsWhileReplaying) {
  EndHandWith(0);
  hooks.replaying = true;
  Run(2);
  EXPECT_EQ(hooks.settings.gamesPlayed, 0);
  EXPECT_EQ(hooks.winAnimations, 0);
  EXPECT_EQ(hooks.standings, 1);
}

TEST_F(PitchFlow, ComputersPauseBeforeEachBidAndCardThePersonHasNoTimer) {
  hooks.ini["PitchDealer"] = "0";  // West bids first
  game.StartGame();  // dealt at once
  hooks.cues.clear();
  Run(1);
  EXPECT_EQ(hooks.cues, (std::vector<int>{30})) << "West's pause";
  EXPECT_EQ(state.GetBid(1), -1);
  Run(1);
  EXPECT_NE(state.GetBid(1), -1) << "West bids after the pause";
  EXPECT_EQ(hooks.cues, (std::vector<int>{30, 0}));
  Run();
  EXPECT_EQ(state.GetNextBidder(), 0);
  EXPECT_FALSE(hooks.cued) << "South's turn waits without a cue";
  EXPECT_EQ(hooks.bidsAsked, 1);
}

TEST_F(PitchFlow, AShortDebugHandReplacesOnlyItsFirstCardsAndLogsTheDeal) {
  hooks.ini["PitchSouthHand"] = "AS KS";
  const size_t logged = host::Headless().DebugText().size();
  game.StartGame();
  Run(1);
  const CardCode* hand = state.GetHand(0);
  int named = 0;
  for (int i = 0; i < PITCH_HAND_SIZE; ++i)
    if (hand[i] == MakeCard(ACEHIGH, SPADES) || hand[i] == MakeCard(KING, SPADES)) ++named;
  EXPECT_EQ(named, 2);
  EXPECT_EQ(state.GetHandSize(0), PITCH_HAND_SIZE) << "the rest of the dealt hand stays";
  EXPECT_TRUE(state.live.IsValid()) << "a named card another hand held changes places, not doubles";
  EXPECT_EQ(state.GetDealer(), 3);
  EXPECT_EQ(state.GetLeader(), 0);
  const std::string log = host::Headless().DebugText().substr(logged);
  EXPECT_NE(log.find("SUMMARY: PLAYER SCORES:\nPitchSouthHand score = 0\n"), std::string::npos);
  EXPECT_NE(log.find("SUMMARY: HANDS:\nPitchSouthHand="), std::string::npos);
  EXPECT_NE(log.find("PitchDealer=3\n"), std::string::npos);
}

TEST_F(PitchFlow, HandRewardsForABidMadeOverAnotherAndForAnotherSeatSet) {
  struct Case {
    int bids[4];
    bool southOverbid;
    const char* taken[4];
    std::vector<int> rewards;
  };
  const Case cases[] = {
      // South bid 3 over West's 2 and took all four points.
      {{3, 2, 0, 0}, true, {"AS 2S JS 10H 10D", "KH 3C", "", ""}, {147, PITCH_REWARD_OVERBID}},
      // West bid 4 and took only the jack.
      {{0, 4, 0, 0}, false, {"AS 2S 10H", "JS KH", "", ""}, {153}},
      // South set, West making its bid: nothing either way.
      {{2, 0, 0, 0}, false, {"3S", "AS 2S JS 10H", "", ""}, {}},
      {{0, 2, 0, 0}, false, {"", "AS 2S JS 10H", "", ""}, {}},
  };
  for (const Case& c : cases) {
    state.NewGame();
    PitchRecord& r = state.live;
    r.m_cTrump = SPADES;
    r.m_cTrickNumber = PITCH_HAND_OVER;
    r.m_bSouthOverbid = c.southOverbid ? 1 : 0;
    for (int seat = 0; seat < PITCH_NUM_PLAYERS; ++seat) {
      r.m_aPlayer[seat].cBid = static_cast<int8_t>(c.bids[seat]);
      cardtest::Fill(r.m_aPlayer[seat].awHand, PITCH_HAND_SIZE, "");
      cardtest::Fill(r.m_aPlayer[seat].awTaken, PITCH_TAKEN_SIZE, c.taken[seat]);
    }
    hooks.rewards.clear();
    state.ScoreHand();
    game.AwardRewards(PITCH_AWARD_HAND);
    EXPECT_EQ(hooks.rewards, c.rewards) << c.bids[0] << c.bids[1] << " " << c.taken[0];
  }
}

TEST_F(PitchFlow, FiveOfASuitDealtToSouthIsRewarded) {
  hooks.ini["PitchSouthHand"] = "2S 3S 4S 5S 6S 2H";
  game.StartGame();
  Run(1);
  EXPECT_EQ(hooks.rewards, (std::vector<int>{PITCH_REWARD_LONG_SUIT}));
}

TEST_F(PitchFlow, TheShortGameKeyCountsOnlyInSpecialDebugMode) {
  hooks.ini["ShortPitchGame"] = "1";
  game.ReadOptions();
  EXPECT_FALSE(game.m_bShortGame);
  hooks.specialDebug = true;
  game.ReadOptions();
  EXPECT_TRUE(game.m_bShortGame);
  // Every hand then ends the game, won by nobody: the animation all the same.
  EndHandWith(2);
  state.live.m_aPlayer[2].cScore = 3;
  Run(1);
  EXPECT_EQ(hooks.winAnimations, 1);
  Run(2);
  EXPECT_EQ(state.live.m_nHandNumber, 1) << "a new game, not the next hand";
}

TEST_F(PitchFlow, DebugLinesForBidsAndPlaysOnlyInSpecialDebugMode) {
  const size_t logged = host::Headless().DebugText().size();
  StartAtSouthsBid();
  game.PlaceBid(0, 2);
  EXPECT_EQ(host::Headless().DebugText().find("BID:", logged), std::string::npos);
  hooks.specialDebug = true;
  Run();
  EXPECT_NE(host::Headless().DebugText().find("BID: WEST: ", logged), std::string::npos);
}

}  // namespace
