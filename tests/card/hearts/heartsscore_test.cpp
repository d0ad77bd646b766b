// The end of a hand and of a game: points, the moon, the jack of diamonds,
// winners and ties, a fresh game, and the tests the rewards use.
#include <gtest/gtest.h>

#include "tests/card/hearts/heartstesting.h"

namespace {

using heartstest::Card;
using heartstest::HeartsTest;

// Builds finished hands and standings straight in the state's record, then asks the state to judge
// them, so no test has to play cards through the rules. PlayHand lays down thirteen won tricks for
// ScoreHand to turn into seat scores, while the Scores setter skips that step and writes totals
// for the end-of-game checks. The remaining tests change single record fields or the hooks' flags
// and watch the answers change. The state is shared within a test, so the order of its steps
// matters.
class HeartsScoring : public HeartsTest {
 protected:
  // Thirteen tricks: the taker wins the first twelve with every heart and
  // the queen of spades, lastWinner the thirteenth. The jack of diamonds
  // lies in the first trick when jackWinner is the taker, in the last when
  // it is lastWinner, and nowhere for -1.
  void PlayHand(int taker, int lastWinner, int jackWinner) {
    // Thirteen hearts and the queen make 14 cards worth 26 points. At three a trick they are used
    // up in the fifth trick, well before the thirteenth, so the taker holds all of them.
    std::vector<CardCode> points;
    for (int rank = TWO; rank <= ACEHIGH; ++rank) points.push_back(MakeCard(rank, HEARTS));
    points.push_back(Card("QS"));
    const std::vector<CardCode> junk = heartstest::Cards("2D 3D 4D 5D 6D 7D 8D 9D 10D QD KD AD 2S 3S 4S 5S 6S");
    size_t nextPoint = 0, nextJunk = 0;
    for (int t = 1; t <= HEARTS_NUM_TRICKS; ++t) {
      const bool last = t == HEARTS_NUM_TRICKS;
      const int winner = last ? lastWinner : taker;
      std::vector<CardCode> others;
      // The second half of the test keeps the jack single: when one seat is taker, last winner and
      // jack winner, it goes into trick 1 and must not appear again in trick 13.
      if (jackWinner >= 0 && jackWinner == winner && (t == 1 || (last && lastWinner != taker)))
        others.push_back(Card("JD"));
      while (others.size() < 3)
        others.push_back(!last && nextPoint < points.size() ? points[nextPoint++] : junk[nextJunk++ % junk.size()]);
      Won(t, winner, others);
    }
    Rec().trickNumber = HEARTS_HAND_OVER;
  }
  void Scores(int s0, int s1, int s2, int s3) {
    Rec().seats[0].score = s0;
    Rec().seats[1].score = s1;
    Rec().seats[2].score = s2;
    Rec().seats[3].score = s3;
  }
  std::vector<int> Scores() {
    std::vector<int> s;
    for (const HeartsSeat& seat : Rec().seats) s.push_back(seat.score);
    return s;
  }
};

TEST_F(HeartsScoring, MoonAndJack) {
  struct Case {
    const char* name;
    bool jackOption;
    int taker, lastWinner, jackWinner;
    bool moon;
    std::vector<int> scores;
  } cases[] = {
      {"plain moon", false, 2, 2, -1, true, {26, 26, 0, 26}},
      {"moon with the jack", true, 2, 2, 2, true, {26, 26, 0, 26}},
      {"26 without the jack is no moon", true, 2, 1, 1, false, {0, -10, 26, 0}},
      {"the jack means nothing without the option", false, 2, 1, 1, true, {26, 26, 0, 26}},
  };
  for (const Case& c : cases) {
    // Repeats the fixture's set-up for each row, so that tricks and scores from the row before do
    // not carry over.
    SetUp();
    m_oState.SetJackDiamondsIsBonus(c.jackOption);
    PlayHand(c.taker, c.lastWinner, c.jackWinner);
    // Passing false leaves the jack's bonus out: the count is 26 even in the row where the taker
    // also holds the jack with the option on.
    EXPECT_EQ(m_oState.GetPointsTaken(c.taker, false), 26) << c.name;
    EXPECT_EQ(m_oState.ShotTheMoon(c.taker), c.moon) << c.name;
    m_oState.ScoreHand();
    EXPECT_EQ(Scores(), c.scores) << c.name;
    EXPECT_FALSE(Asserted()) << c.name << Log();
  }
}

TEST_F(HeartsScoring, GameEndsAtTheLimit) {
  Scores(99, 10, 20, 30);
  EXPECT_FALSE(m_oState.IsGameFinished());
  // Seat 1 already has the lowest score, but nobody is a winner until some seat reaches the limit.
  EXPECT_FALSE(m_oState.IsGameWinner(1));
  Scores(100, 10, 20, 30);
  EXPECT_TRUE(m_oState.IsGameFinished());
  EXPECT_TRUE(m_oState.IsGameWinner(1));
  EXPECT_FALSE(m_oState.IsTie());

  m_oState.SetJackDiamondsIsBonus(true);  // the limit becomes 50
  Scores(50, -5, 40, -5);
  EXPECT_TRUE(m_oState.IsGameFinished());
  EXPECT_TRUE(m_oState.IsGameWinner(1));
  EXPECT_TRUE(m_oState.IsGameWinner(3));
  EXPECT_FALSE(m_oState.IsGameWinner(0));
  EXPECT_TRUE(m_oState.IsTie());
  // At 49 the two seats at -5 are still level and lowest, yet this is no tie because the game is
  // not over.
  Scores(49, -5, 40, -5);
  EXPECT_FALSE(m_oState.IsGameFinished());
  EXPECT_FALSE(m_oState.IsTie());
}

TEST_F(HeartsScoring, RewardTests) {
  m_oState.SetJackDiamondsIsBonus(true);
  // West takes one trick with the jack and four clean ones; North the rest.
  Won(1, 1, heartstest::Cards("JD 2D 3D"));
  for (int t = 2; t <= 5; ++t) Won(t, 1, heartstest::Cards("4D 5D 6D"));
  std::vector<CardCode> points;
  for (int rank = TWO; rank <= ACEHIGH; ++rank) points.push_back(MakeCard(rank, HEARTS));
  points.push_back(Card("QS"));
  size_t next = 0;
  // Eight tricks give 24 places: 14 for the point cards and 10 filled with the nine of spades.
  for (int t = 6; t <= 13; ++t) {
    std::vector<CardCode> others;
    while (others.size() < 3) others.push_back(next < points.size() ? points[next++] : Card("9S"));
    Won(t, 2, others);
  }
  Rec().trickNumber = HEARTS_HAND_OVER;
  EXPECT_EQ(m_oState.GetPointsTaken(1, true), -10);
  EXPECT_TRUE(m_oState.StoppedMoonWithOneTrick(1, true));
  EXPECT_FALSE(m_oState.StoppedMoonWithOneTrick(1, false));  // it took the jack
  EXPECT_FALSE(m_oState.TookFourCleanTricks(1));             // one of its tricks held the jack
  EXPECT_TRUE(m_oState.HasTakenJackOfDiamonds(1));
  // The same tricks are judged again with the option off. The jack now counts for nothing, so all
  // five of seat 1's tricks are clean.
  m_oState.SetJackDiamondsIsBonus(false);
  EXPECT_TRUE(m_oState.TookFourCleanTricks(1));
  EXPECT_FALSE(m_oState.StoppedMoonWithOneTrick(1, false));  // no trick with points
}

TEST_F(HeartsScoring, FreshGame) {
  m_oHooks.humanSeat = 0;
  m_oState.Reset();
  EXPECT_EQ(Rec().gamesStarted, 0);
  EXPECT_TRUE(m_oState.IsFreshGame());
  m_oState.NewGame();
  EXPECT_EQ(Rec().gamesStarted, 1);
  EXPECT_TRUE(m_oState.IsFreshGame());
  Rec().seats[1].passDone = true;  // a computer seat's pass commits nothing
  EXPECT_TRUE(m_oState.IsFreshGame());
  Rec().seats[0].passDone = true;
  EXPECT_FALSE(m_oState.IsFreshGame());
  // Each condition is put back before the next is tried, so that only one at a time can end the
  // fresh state.
  Rec().seats[0].passDone = false;
  Rec().handNumber = 2;
  EXPECT_FALSE(m_oState.IsFreshGame());
  Rec().handNumber = 1;
  m_oHooks.replaying = true;
  EXPECT_FALSE(m_oState.IsFreshGame());
}

TEST_F(HeartsScoring, NewGameStartsClean) {
  Scores(10, 20, 30, 40);
  Rec().seats[2].queensTaken = 3;
  // Counted from here, because the check is that NewGame unblocks rewards exactly once, whatever
  // the count was before.
  const int unblocked = m_oHooks.rewardsUnblocked;
  m_oState.NewGame();
  EXPECT_EQ(Scores(), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(m_oState.GetQueensTaken(2), 0);
  EXPECT_EQ(m_oHooks.rewardsUnblocked, unblocked + 1);
  EXPECT_EQ(Rec().handNumber, 1);
  EXPECT_TRUE(Rec().firstHandPending);
  EXPECT_EQ(Rec().leader, HeartsState::NextSeat(Rec().dealer));
  EXPECT_EQ(Rec().trickNumber, 0);
  for (const HeartsTrick& trick : Rec().tricks) EXPECT_EQ(trick.leader, -1);
  for (const HeartsSeat& seat : Rec().seats) EXPECT_EQ(seat.moonShooter, -1);
}

TEST_F(HeartsScoring, TutorialFixesTheRulesButNotTheStoredOptions) {
  // The stored passing mode and queen rule are the opposite of what the tutorial imposes, so the
  // getters below can only pass by overriding them.
  m_oState.SetPassingMode(HEARTS_PASSING_NEVER);
  m_oState.SetQueenBreaksHearts(false);
  m_oState.SetSkillLevel(3);
  m_oHooks.tutorial = true;
  EXPECT_EQ(m_oState.GetPassingMode(), HEARTS_PASSING_ALTERNATE);
  EXPECT_TRUE(m_oState.GetQueenBreaksHearts());
  EXPECT_TRUE(m_oState.GetTwoOfClubsLeads());
  EXPECT_FALSE(m_oState.GetAllowFinishEarly());
  EXPECT_EQ(m_oState.GetSkillLevel(), 3);  // not fixed by the tutorial
  m_oHooks.tutorial = false;
  EXPECT_EQ(m_oState.GetPassingMode(), HEARTS_PASSING_NEVER);
  EXPECT_EQ(m_oHooks.block[4], HEARTS_PASSING_NEVER);
  EXPECT_EQ(m_oHooks.block[12], 3);
}

}  // namespace
