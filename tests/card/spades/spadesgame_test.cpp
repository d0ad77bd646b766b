// The Spades turn controller run headless: the deal, the pauses before the
// computers' moves, the hand's end with its standings, the end of a game
// with the win animation, statistics and rewards, and whole games that keep
// every card and a sound record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Card/spades/spadesgame.h"
#include "tests/support/cardnotation.h"
#include "tests/support/takeasserts.h"
#include "tools/spades/spadessteptable.h"

namespace {

using cardtest::Card;

int Count(const std::vector<std::string>& events, const std::string& what) {
  return static_cast<int>(std::count(events.begin(), events.end(), what));
}

bool Has(const SpadesStepTable& t, int seat, int32_t trigger) {
  return std::find(t.rewards.begin(), t.rewards.end(), std::make_pair(seat, trigger)) != t.rewards.end();
}

int CountCardsInPlay(const SpadesStateData& r) {
  std::vector<CardCode> cards;
  for (const SpadesSeat& seat : r.seats) {
    for (CardCode c : seat.hand)
      if (c != EMPTY_CARD) cards.push_back(c);
    if (seat.cardPlayed != EMPTY_CARD) cards.push_back(seat.cardPlayed);
  }
  for (const SpadesTrick& trick : r.tricks)
    for (CardCode c : trick.cards)
      if (c != EMPTY_CARD) cards.push_back(c);
  std::sort(cards.begin(), cards.end());
  cards.erase(std::unique(cards.begin(), cards.end()), cards.end());
  return static_cast<int>(cards.size());
}

// The person at south, three computers.
class SpadesGameFlow : public testing::Test {
 protected:
  SpadesGameFlow() : t(7) { t.answers.humanSeat = 0; }

  // The hand is over and scored; the scores are as given.
  void EndOfHand(int ns, int ew) {
    t.Game().NewGame();
    t.Run();
    SpadesStateData& r = t.State().live;
    r.trickNumber = SPADES_HAND_OVER;
    r.handScored = 1;
    r.score[0] = ns;
    r.score[1] = ew;
    t.events.clear();
    t.rewards.clear();
    t.CueStep(0);
  }

  SpadesStepTable t;
};

TEST_F(SpadesGameFlow, TheFirstStepDealsAndNothingElse) {
  t.State().NewGame();
  t.Game().Step();
  const SpadesStateData& r = t.State().live;
  EXPECT_EQ(r.trickNumber, 1);
  for (const SpadesSeat& seat : r.seats) {
    EXPECT_EQ(CountCardsOfSuit(seat.hand, SPADES_HAND_SIZE, ANY_SUIT), SPADES_HAND_SIZE);
    EXPECT_EQ(seat.bid, -1);
  }
  EXPECT_EQ(CountCardsInPlay(r), 52);
  // The hand as dealt is kept for a replay.
  EXPECT_EQ(std::memcmp(t.State().handStart.seats[0].hand, r.seats[0].hand, sizeof r.seats[0].hand), 0);
  EXPECT_TRUE(t.IsCued());
}

TEST_F(SpadesGameFlow, AComputerBidsAfterExactlyOnePauseStep) {
  t.answers.humanSeat = -1;
  t.State().NewGame();
  t.Game().Step();  // the deal
  const int bidder = t.State().GetNextBidder();
  t.Game().Step();
  EXPECT_EQ(t.State().GetBid(bidder), -1) << "the pause";
  EXPECT_TRUE(t.State().live.bidPauseDone);
  t.Game().Step();
  EXPECT_NE(t.State().GetBid(bidder), -1);
  EXPECT_EQ(t.speeches, 1) << "the computer announces its bid";
}

// A computer seat that has no remark for its bid (here: the seat's player is
// neither the person nor a computer the talk knows) must not stall the
// table: the fault is logged and the step comes after the usual pause.
TEST(SpadesGameSpeech, AComputerBidWithoutARemarkGoesOnAfterThePause) {
  struct SilentSeatTable : SpadesStepTable {
    SilentSeatTable() : SpadesStepTable(7) {}
    bool IsPlayerAI(int seat) override { return seat != 1 && SpadesStepTable::IsPlayerAI(seat); }
    int GetGameSpeed(int kind) override { return kind == 2 ? 30 : 0; }
  } t;
  host::Headless().ClearRecords();
  t.State().NewGame();
  SpadesStateData& r = t.State().live;
  r.dealer = 1;
  t.Game().Step();  // the deal
  ASSERT_EQ(t.State().GetNextBidder(), 1);
  t.Game().Step();  // the pause before the bid
  ASSERT_TRUE(t.IsCued());
  t.Game().Step();  // the bid, unannounced
  EXPECT_NE(t.State().GetBid(1), -1);
  EXPECT_EQ(t.speeches, 0);
  EXPECT_EQ(TakeReportedAsserts(), 1);
  EXPECT_TRUE(t.IsCued());
  EXPECT_EQ(t.LastCueTicks(), 30);
  // The next seat is asked.
  t.Game().Step();
  t.Game().Step();
  EXPECT_NE(t.State().GetBid(2), -1);
  EXPECT_EQ(t.speeches, 1);
}

TEST_F(SpadesGameFlow, TheStepWaitsForThePersonsBidAndCard) {
  t.Game().NewGame();
  ASSERT_TRUE(t.Run());
  ASSERT_EQ(t.State().live.currentPlayer, 0);
  EXPECT_TRUE(t.bidControlsShown);
  t.Game().SetBid(0, SPADES_BID_DOUBLE_NIL, false);
  EXPECT_EQ(t.State().GetBid(0), 0);
  EXPECT_TRUE(t.State().IsBlind(0)) << "double nil is a nil with the blind flag";
  t.Game().SetBid(0, 4, false);
  EXPECT_FALSE(t.State().IsBlind(0));
  t.Game().SayChat(0, SPADES_EVENT_BID);
  ASSERT_TRUE(t.Run());
  EXPECT_TRUE(t.State().IsBiddingDone());
  EXPECT_EQ(t.State().GetNextPlayerInTrick() == 0, t.State().live.currentPlayer == 0);
}

TEST_F(SpadesGameFlow, TheFirstSpadeOfAHandPlaysItsOwnSound) {
  t.answers.humanSeat = -1;
  t.State().NewGame();
  SpadesStateData& r = t.State().live;
  r.trickNumber = 1;
  r.leader = 0;
  cardtest::Fill(r.seats[0].hand, SPADES_HAND_SIZE, "2S 3S");
  cardtest::Fill(r.seats[1].hand, SPADES_HAND_SIZE, "4S 2H");
  t.Game().StartPlayCard(0, Card("2S"));
  t.Game().StartPlayCard(1, Card("4S"));
  EXPECT_EQ(t.sounds, (std::vector<int>{SPADES_SOUND_FIRST_SPADE, SPADES_SOUND_PLAY}));
}

TEST_F(SpadesGameFlow, AWonGameShowsTheWinAnimationBeforeTheStandings) {
  EndOfHand(520, 300);
  t.keepStandings = true;
  ASSERT_TRUE(t.Run());
  ASSERT_EQ(Count(t.events, "win"), 1);
  ASSERT_EQ(Count(t.events, "standings"), 1);
  EXPECT_LT(std::find(t.events.begin(), t.events.end(), "win"), std::find(t.events.begin(), t.events.end(), "standings"));
  EXPECT_TRUE(Has(t, 0, SPADES_REWARD_WIN));
  EXPECT_EQ(t.GetSettings().gamesPlayed, 1);
  EXPECT_EQ(t.GetSettings().gamesWon, 1);
  // Closing the standings starts the next game at hand 1.
  t.CloseStandings();
  t.Run();
  EXPECT_EQ(t.State().live.handNumber, 1);
  EXPECT_EQ(t.State().live.score[0], 0);
}

TEST_F(SpadesGameFlow, ALostOrTiedGameGoesStraightToTheStandings) {
  for (const auto& [ns, ew] : {std::pair{300, 510}, std::pair{500, 500}}) {
    EndOfHand(ns, ew);
    t.keepStandings = true;
    ASSERT_TRUE(t.Run());
    EXPECT_EQ(Count(t.events, "win"), 0) << ns << ":" << ew;
    EXPECT_EQ(Count(t.events, "standings"), 1);
    EXPECT_FALSE(Has(t, 0, SPADES_REWARD_WIN));
    EXPECT_EQ(t.GetSettings().gamesWon, 0);
    t.CloseStandings();
    t.Run();
  }
}

TEST_F(SpadesGameFlow, AReplayedHandCountsAndPaysNothing) {
  EndOfHand(520, 300);
  t.answers.replaying = true;
  t.keepStandings = true;
  ASSERT_TRUE(t.Run());
  EXPECT_EQ(Count(t.events, "win"), 0);
  EXPECT_EQ(Count(t.events, "standings"), 1);
  EXPECT_TRUE(t.rewards.empty());
  EXPECT_EQ(t.GetSettings().gamesPlayed, 0);
  EXPECT_EQ(t.saves, 0);
}

// The hand's triggers for the person's side (south and north).
struct HandCase {
  const char* name;
  int bids[4];  // 100: double nil
  int tricks[4];
  std::vector<std::pair<int, int32_t>> expected;
};

TEST_F(SpadesGameFlow, TheHandsRewardsGoToThePersonsSide) {
  const HandCase cases[] = {
      {"nil made", {0, 3, 5, 4}, {0, 4, 5, 4}, {{0, SPADES_REWARD_NIL}}},
      {"double nil made", {100, 3, 5, 4}, {0, 4, 5, 4}, {{0, SPADES_REWARD_DOUBLE_NIL}}},
      {"partner's nil", {5, 3, 0, 4}, {5, 4, 0, 4}, {{0, SPADES_REWARD_PARTNER_NIL}}},
      {"team bid 10", {5, 1, 5, 1}, {6, 1, 5, 1}, {{0, SPADES_REWARD_TEAM_BID_10}}},
      {"team bid 13", {7, 0, 6, 0}, {7, 0, 6, 0}, {{0, SPADES_REWARD_TEAM_BID_10 + 3}}},
      // Above 13 no trigger is paid (258 and on belong to others).
      {"team bid 14", {7, 0, 7, 0}, {7, 0, 6, 0}, {}},
      {"opponents set", {3, 4, 3, 4}, {5, 2, 4, 2}, {{0, SPADES_REWARD_SET_OPPONENTS}}},
      {"opponent's nil set", {4, 0, 4, 5}, {4, 1, 4, 4}, {{0, SPADES_REWARD_SET_NIL}}},
  };
  for (const HandCase& c : cases) {
    SpadesStepTable table(3);
    table.answers.humanSeat = 0;
    table.State().NewGame();
    SpadesStateData& r = table.State().live;
    int trick = 0;
    for (int seat = 0; seat < 4; ++seat) {
      r.seats[seat].bid = static_cast<int8_t>(c.bids[seat] == 100 ? 0 : c.bids[seat]);
      r.seats[seat].blind = c.bids[seat] == 100 ? 1 : 0;
      for (int k = 0; k < c.tricks[seat]; ++k, ++trick) {
        r.tricks[trick].leader = seat;
        // The seat's spade takes the trick over the others' hearts.
        for (int s = 0; s < 4; ++s) r.tricks[trick].cards[s] = MakeCard(TWO + trick % 12, HEARTS);
        r.tricks[trick].cards[seat] = MakeCard(ACEHIGH - trick, SPADES);
      }
    }
    ASSERT_EQ(trick, 13) << c.name;
    r.trickNumber = SPADES_HAND_OVER;
    table.Game().AwardRewards(SPADES_AWARD_HAND, 0, 2);
    std::vector<std::pair<int, int32_t>> mine;
    for (const auto& reward : table.rewards)
      if (reward.first == 0) mine.push_back(reward);
    EXPECT_EQ(mine, c.expected) << c.name;
    for (const auto& reward : table.rewards) EXPECT_NE(reward.first, 2) << c.name << ": north is a computer";
  }
}

TEST_F(SpadesGameFlow, NoRewardsWithRewardsOffOrForAComputerSide) {
  EndOfHand(520, 300);
  t.rewardsOn = false;
  t.Run();
  EXPECT_TRUE(t.rewards.empty());
  t.answers.humanSeat = -1;
  t.rewardsOn = true;
  t.Game().AwardRewards(SPADES_AWARD_GAME, 0, 2);
  EXPECT_TRUE(t.rewards.empty());
}

TEST_F(SpadesGameFlow, AScoreOutsideItsChoicesReadsAsTheFirstChoice) {
  t.GetSettings().winningScore = 333;
  t.GetSettings().losingScore = 5;
  t.GetSettings().skill = 9;
  EXPECT_EQ(SpadesSettings::GetWinningScore(t), 250);
  EXPECT_EQ(SpadesSettings::GetLosingScore(t), -100);
  EXPECT_EQ(SpadesSettings::GetSkill(t), 1);
  EndOfHand(260, 0);
  t.keepStandings = true;
  t.Run();
  EXPECT_EQ(Count(t.events, "win"), 1) << "250 ends the game";
}

// Whole games with the person playing at random through the controller:
// every card stays in play once and the record stays sound at every step.
TEST(SpadesWholeGames, TwoHundredGamesKeepTheInvariants) {
  int games = 0;
  for (uint32_t seed = 1; games < 200; ++seed) {
    SpadesStepTable t(seed);
    t.answers.humanSeat = seed % 2 ? 0 : -1;
    t.GetSettings().winningScore = 250;
    t.GetSettings().losingScore = -100;
    t.GetSettings().skill = static_cast<int>(seed % 3) + 1;
    t.keepStandings = true;
    t.Game().NewGame();
    for (int rounds = 0; t.gamesEnded == 0; ++rounds) {
      ASSERT_LT(rounds, 2000) << "seed " << seed;
      ASSERT_TRUE(t.Run()) << "seed " << seed;
      const SpadesStateData& r = t.State().live;
      ASSERT_TRUE(r.IsValid()) << "seed " << seed;
      if (r.trickNumber > 0) {
        ASSERT_EQ(CountCardsInPlay(r), 52) << "seed " << seed;
      }
      if (t.standingsOpen) {
        if (t.gamesEnded) break;
        t.CloseStandings();
        continue;
      }
      ASSERT_TRUE(t.PersonActs()) << "seed " << seed << " stuck at seat " << r.currentPlayer;
    }
    ++games;
  }
}

TEST(SpadesWholeGames, ASeedPlaysTheSameGame) {
  auto play = [] {
    SpadesStepTable t(11);
    t.answers.humanSeat = 0;
    EXPECT_TRUE(t.PlayGames(1));
    return t.StateHash();
  };
  EXPECT_EQ(play(), play());
}

}  // namespace
