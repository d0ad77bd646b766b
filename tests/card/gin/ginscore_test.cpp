// Scoring a knocked hand, the end of a game and of a match, and Oklahoma Gin.
#include <gtest/gtest.h>

#include "tests/card/gin/gintesting.h"

namespace {

using gintest::Card;
using gintest::Fill;
using gintest::GinTest;

// Seat 0 knocks with ten cards; seat 1 defends.
constexpr const char* kGinHand = "AC 2C 3C 4D 5D 6D 7S 8S 9S 10S";

TEST_F(GinTest, GinScoresTwentyFiveAndNothingIsLaidOff) {
  Deal(kGinHand, "4C KH KD QH QC JD 9H 9C 2H 5H", "6C");
  // The knocker is set directly instead of through Discard, so ScoreHand runs on two hands of
  // exactly ten cards.
  Rec().knocker = 0;
  m_oState.ScoreHand();
  const GinSeat& k = Rec().seats[0];
  const GinSeat& d = Rec().seats[1];
  EXPECT_EQ(k.deadwood, 0);
  // The four of clubs would fit the knocker's run, but not after a gin.
  EXPECT_EQ(d.deadwood, 4 + 10 * 5 + 9 + 9 + 2 + 5);
  EXPECT_EQ(d.layOffPoints, 0);
  EXPECT_EQ(k.ginBonus, 25);
  EXPECT_EQ(d.undercutBonus, 0);
  // The defender holds 79 points of deadwood, so the hand is worth 79 + 25 = 104.
  EXPECT_EQ(k.handScore, d.deadwood + 25);
  EXPECT_EQ(k.boxes, 1);
  EXPECT_TRUE(m_oState.IsGin());
  EXPECT_FALSE(m_oState.IsUndercut());
  EXPECT_EQ(m_oState.GetHandWinner(), 0);
  // After scoring, the winner of the hand is the dealer: seat 0 here, seat 1 in the undercut
  // below.
  EXPECT_EQ(Rec().dealer, 0);
}

TEST_F(GinTest, EqualDeadwoodIsAnUndercut) {
  // Knocker: deadwood 5 (the five of hearts); defender: 5 after laying off
  // the four of clubs.
  Deal("AC 2C 3C 4D 5D 6D 7S 8S 9S 5H", "4C 5C 2H 3H KD KS KC QD QS QC", "6C");
  Rec().knocker = 0;
  m_oState.ScoreHand();
  const GinSeat& k = Rec().seats[0];
  const GinSeat& d = Rec().seats[1];
  EXPECT_EQ(k.deadwood, 5);
  EXPECT_EQ(d.deadwood, 5);
  // The five of clubs follows the four onto the knocker's run, so 4 + 5 = 9 points are laid off
  // and the two and three of hearts leave 5. A tie goes to the defender, who scores the difference
  // of 0 plus 25.
  EXPECT_EQ(d.layOffPoints, 9);
  EXPECT_EQ(d.undercutBonus, 25);
  EXPECT_EQ(d.handDifference, 0);
  EXPECT_EQ(d.handScore, 25);
  EXPECT_EQ(k.handScore, 0);
  EXPECT_TRUE(m_oState.IsUndercut());
  EXPECT_EQ(m_oState.GetHandWinner(), 1);
  EXPECT_EQ(Rec().dealer, 1);
}

TEST_F(GinTest, KnockerWinsTheDifference) {
  Deal("AC 2C 3C 4D 5D 6D 7S 8S 9S 3H", "KH KD QH QC JD 9H 9C 2H 5H 8D", "6C");
  Rec().knocker = 0;
  m_oState.ScoreHand();
  // No card of the defender fits the knocker's melds, as the eight of diamonds lacks the seven
  // between. That makes 83 - 3 = 80, with no bonus on top.
  EXPECT_EQ(Rec().seats[0].handDifference, 10 * 5 + 9 + 9 + 2 + 5 + 8 - 3);
  EXPECT_EQ(Rec().seats[0].handScore, Rec().seats[0].handDifference);
  EXPECT_EQ(Rec().seats[1].handScore, 0);
}

TEST_F(GinTest, GameEndAddsBoxesGameBonusAndDoublesAShutout) {
  Deal(kGinHand, "KH KD QH QC JD 9H 9C 2H 5H 4H", "6C");
  GinSeat& w = Rec().seats[0];
  w.gameScore = 90;
  w.boxes = 3;
  Rec().knocker = 0;
  m_oState.ScoreHand();
  const int hand = 10 * 5 + 9 + 9 + 2 + 5 + 4 + 25;
  ASSERT_TRUE(m_oState.IsGameOver());
  EXPECT_EQ(w.gamesWon, 1);
  EXPECT_EQ(w.gameBonus, 100);
  EXPECT_EQ(w.boxBonus, 4 * 25);
  // The hand is worth 104 and brings the fourth box, so the total is 90 + 104 + 100 + 100 = 394.
  // The loser's total of 0 makes it a shutout, which doubles this to 788 for the match.
  EXPECT_EQ(w.gameTotal, 90 + hand + 100 + 100);
  EXPECT_EQ(Rec().seats[1].gameTotal, 0);
  EXPECT_EQ(w.shutoutBonus, w.gameTotal);
  EXPECT_EQ(w.matchScore, 2 * w.gameTotal);
}

TEST_F(GinTest, GameEndWithoutShutout) {
  Deal(kGinHand, "KH KD QH QC JD 9H 9C 2H 5H 4H", "6C");
  Rec().seats[0].gameScore = 90;
  Rec().seats[0].boxes = 3;
  Rec().seats[1].gameScore = 40;
  Rec().seats[1].boxes = 2;
  Rec().knocker = 0;
  m_oState.ScoreHand();
  const GinSeat& w = Rec().seats[0];
  EXPECT_EQ(Rec().seats[1].gameTotal, 40 + 50);
  EXPECT_EQ(w.shutoutBonus, 0);
  // The loser's total, 40 points and two boxes of 25, comes off the winner's: 394 - 90 = 304. Any
  // total above 0 prevents the shutout.
  EXPECT_EQ(w.matchScore, w.gameTotal - 90);
}

TEST_F(GinTest, OklahomaKnockValueFollowsTheUpCard) {
  m_oState.SetGinGameType(GIN_TYPE_OKLAHOMA);
  const struct {
    const char* card;
    int value;
  } cases[] = {{"AH", 0}, {"2H", 2}, {"7S", 7}, {"10D", 10}, {"KC", 10}};
  for (const auto& c : cases) {
    m_oState.NewHand();
    // With a single card in the stock, TurnUpCard can turn only that one. An ace gives 0, so only
    // gin may knock, while a king counts 10 like the other face cards.
    Fill(Rec().stock, GIN_DECK_SIZE, c.card);
    m_oState.TurnUpCard();
    EXPECT_EQ(Rec().knockValue, c.value) << c.card;
    EXPECT_EQ(Rec().seats[1].knockTarget, c.value) << c.card;
    EXPECT_EQ(Rec().upCard, gintest::Card(c.card));
  }
  // Plain Gin: always 10; and the tutorial plays plain Gin.
  m_oHooks.tutorial = true;
  // The game type is still Oklahoma here, so an ace would give 0; the tutorial flag alone brings
  // the value back to 10.
  m_oState.NewHand();
  Fill(Rec().stock, GIN_DECK_SIZE, "AH");
  m_oState.TurnUpCard();
  EXPECT_EQ(Rec().knockValue, 10);
  EXPECT_FALSE(Asserted());
}

TEST_F(GinTest, OklahomaSpadeUpCardDoublesTheHand) {
  m_oState.SetGinGameType(GIN_TYPE_OKLAHOMA);
  Deal(kGinHand, "KH KD QH QC JD 9H 9C 2H 5H 4H", "6S");
  Rec().knocker = 0;
  m_oState.ScoreHand();
  const int single = 10 * 5 + 9 + 9 + 2 + 5 + 4 + 25;
  // The doubling covers the gin bonus too: 79 + 25 = 104 is added once more, for 208.
  EXPECT_EQ(Rec().seats[0].spadeDoubling, single);
  EXPECT_EQ(Rec().seats[0].handScore, 2 * single);
}

TEST_F(GinTest, KnockLeavingTwoCardsInTheStockIsScored) {
  Deal(kGinHand, "KH KD QH QC JD 9H 9C 2H 5H 4H", "6C");
  // A stock down to two cards ends the hand by itself. The knock has to count first, or the
  // knocker would lose a hand already won.
  Fill(Rec().stock, GIN_DECK_SIZE, "JS QS");
  Rec().knocker = 0;
  ASSERT_TRUE(m_oState.IsHandOver());
  EXPECT_EQ(m_oState.GetHandWinner(), 0);
  // Without a knock the hand is void.
  Rec().knocker = -1;
  EXPECT_TRUE(m_oState.IsHandOver());
  EXPECT_EQ(m_oState.GetHandWinner(), -1);
  EXPECT_FALSE(Asserted());
}

TEST_F(GinTest, MatchEndsByGamesOrPoints) {
  m_oState.SetGinMatchKind(GIN_MATCH_GAMES);
  m_oState.SetGinMatchGames(3);
  Rec().seats[0].gamesWon = 1;
  Rec().seats[1].gamesWon = 1;
  EXPECT_FALSE(m_oState.IsMatchOver());
  // At one game each the match goes on; the third game ends it.
  Rec().seats[1].gamesWon = 2;
  Rec().seats[0].matchScore = 300;
  Rec().seats[1].matchScore = 300;
  ASSERT_TRUE(m_oState.IsMatchOver());
  EXPECT_EQ(m_oState.GetMatchWinner(), 1);  // equal scores give seat 1
  // The match score decides, not the games: one point more gives seat 0 the match although seat 1
  // won two games to one.
  Rec().seats[0].matchScore = 301;
  EXPECT_EQ(m_oState.GetMatchWinner(), 0);

  m_oState.SetGinMatchKind(GIN_MATCH_POINTS);
  m_oState.SetGinMatchPoints(300);
  Rec().seats[0].matchScore = 299;
  Rec().seats[1].matchScore = 0;
  EXPECT_FALSE(m_oState.IsMatchOver());
  // Asked too early, the call asserts but still returns the leader, here with 299 of 300 points.
  EXPECT_EQ(m_oState.GetMatchWinner(), 0);  // asserts
  EXPECT_TRUE(Asserted());
  // The tutorial plays to 500, whatever is stored.
  Rec().seats[0].matchScore = 400;
  m_oHooks.tutorial = true;
  EXPECT_FALSE(m_oState.IsMatchOver());
  EXPECT_EQ(m_oState.GetGinMatchPoints(), 500);
  // The stored 300 was only covered by the tutorial's 500, so the same 400 points now end the
  // match.
  m_oHooks.tutorial = false;
  EXPECT_TRUE(m_oState.IsMatchOver());
}

}  // namespace
