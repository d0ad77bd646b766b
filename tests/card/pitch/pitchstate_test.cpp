// The Pitch rules: bidding with the dealer's options, which card may be
// played and why not, scoring high, low, jack and game with sets, smudges and
// the winning score, the trick history, the hand's sort and the replay.
#include <gtest/gtest.h>

#include <array>

#include "Card/pitch/pitchgame.h"
#include "kivlib/platform/recordstream.h"
#include "tests/card/pitch/pitchtesting.h"

namespace {

using cardtest::Card;
using pitchtest::CountAsserts;
using pitchtest::PitchTable;

class PitchRules : public PitchTable {
 protected:
  std::string LiveBytes() {
    RecordStream out;
    state.live.Sync(out);
    return out.Bytes();
  }
};

TEST_F(PitchRules, FourPassesEndTheHandWithoutTrumpOrPoints) {
  DealFixed(3);
  Bid({0, 0, 0, 0});
  EXPECT_TRUE(state.IsBiddingOver());
  EXPECT_TRUE(state.AllPassed());
  EXPECT_TRUE(state.IsHandOver());
  EXPECT_EQ(state.GetTrump(), 0);
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(state.GetHandPoints(seat), 0);
}

TEST_F(PitchRules, ASmudgeEndsTheBiddingAndTheSmudgerLeads) {
  DealFixed(3);
  Bid({PITCH_SMUDGE});
  EXPECT_TRUE(state.IsBiddingOver());
  EXPECT_FALSE(state.AllPassed());
  for (int seat = 1; seat < 4; ++seat) EXPECT_EQ(state.GetBid(seat), 0);
  EXPECT_EQ(state.GetLeader(), 0);
  EXPECT_EQ(state.GetCurrentPlayer(), 0);
}

TEST_F(PitchRules, OnlyTheDealerMayMatchAndOnlyWithTheOption) {
  struct Case {
    bool mayMatch, mustBid;
    int dealerBid;
    bool valid;
    int winner;  // after the dealer's bid is placed (when valid)
  };
  // South bids 2 and the others pass; East deals.
  const Case cases[] = {
      {false, false, 2, false, 0}, {false, false, 3, true, 3}, {false, false, 0, true, 0},
      {true, false, 2, true, 3},   {true, false, 0, true, 0},  {false, true, 0, false, 0},
      {false, true, 2, false, 0},  {true, true, 2, true, 3},   {false, true, 3, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "may match " << c.mayMatch << ", must bid " << c.mustBid << ", bid " << c.dealerBid);
    hooks.settings.dealerMayMatch = c.mayMatch;
    hooks.settings.dealerMustBid = c.mustBid;
    DealFixed(3);
    Bid({2, 0, 0});
    EXPECT_EQ(state.IsValidBid(c.dealerBid), c.valid);
    if (!c.valid) continue;
    Bid({c.dealerBid});
    EXPECT_EQ(state.GetBidWinner(), c.winner);
    EXPECT_EQ(state.GetLeader(), c.winner);
  }
  // Nobody but the dealer may match, whatever the options.
  hooks.settings.dealerMayMatch = 1;
  DealFixed(3);
  Bid({2});
  EXPECT_FALSE(state.IsValidBid(2));
  EXPECT_FALSE(state.IsValidBid(1));
}

TEST_F(PitchRules, ACardMayFollowOrTrumpAndARefusalSaysWhy) {
  struct Case {
    const char* led;
    const char* hand;
    const char* card;
    bool valid;
    int reason;
  };
  const Case cases[] = {
      {"5C", "7C 3H 9S", "3H", true, PITCH_PLAY_VALID},
      {"5C", "7C 3H 9S", "7C", true, PITCH_PLAY_VALID},
      {"5C", "7C 3H 9S", "9S", false, PITCH_MUST_FOLLOW_SUIT_OR_TRUMP},
      {"5C", "7C 9S", "9S", false, PITCH_MUST_FOLLOW_SUIT},
      {"5H", "7H 9S", "9S", false, PITCH_MUST_FOLLOW_TRUMP},
      {"5C", "3H 9S", "9S", true, PITCH_PLAY_VALID},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.led << " led, " << c.hand << ": " << c.card);
    Over(HEARTS, {0, 0, 2, 0}, {"", "", "", ""});
    state.SetTrickNumber(2);
    state.live.m_cLeader = 3;
    state.live.m_aPlayer[3].wCardPlayed = Card(c.led);
    Hand(0, c.hand);
    int reason = -1;
    EXPECT_EQ(state.IsValidPlay(0, Card(c.card), &reason), c.valid);
    EXPECT_EQ(reason, c.reason);
  }
  EXPECT_STREQ(GetPitchReasonKey(1), "SID_PITCH_MUSTFOLLOWSUITORTRUMP");
  EXPECT_STREQ(GetPitchReasonKey(2), "SID_PITCH_MUSTFOLLOWTRUMP");
  EXPECT_STREQ(GetPitchReasonKey(3), "SID_PITCH_MUSTFOLLOWSUIT");
  EXPECT_EQ(GetPitchReasonKey(0), nullptr);
}

TEST_F(PitchRules, ASetBidderLosesHisBidAndHisPointsGoToNobody) {
  // West bid 3 and took high and low only; North took jack and game.
  Over(HEARTS, {0, 3, 0, 0}, {"", "AH 2H 3C 4C", "JH 10C 5C 6C", ""});
  hooks.settings.winningScore = 11;
  state.ScoreHand();
  EXPECT_EQ(state.GetScore(1), -3);
  EXPECT_EQ(state.GetScore(2), 2);
  EXPECT_EQ(state.GetScore(0) + state.GetScore(3), 0);
  EXPECT_EQ(state.live.m_nHighSeat, 1);
  EXPECT_EQ(state.live.m_nLowSeat, 1);
  EXPECT_EQ(state.live.m_nEventKind, PITCH_EVENT_BIDDER_SET);
  EXPECT_EQ(state.live.m_nEventSeat, 1);
  EXPECT_EQ(state.GetHandPoints(1), -3);
  EXPECT_EQ(state.GetHandPoints(2), 2);
}

TEST_F(PitchRules, HighIsScoredFirstSoItsTakerReachesTheWinningScoreFirst) {
  // South took high, East (who bid 2) low, jack and game; both stand at 10.
  Over(HEARTS, {0, 0, 0, 2}, {"AH 3C 4C 5C", "", "", "2H JH 10C KC"});
  state.live.m_aPlayer[0].cScore = 10;
  state.live.m_aPlayer[3].cScore = 10;
  state.ScoreHand();
  EXPECT_EQ(state.GetScore(0), 11);
  EXPECT_EQ(state.GetScore(3), 10);
  EXPECT_EQ(state.GetWinner(), 0);
  EXPECT_EQ(state.live.m_nEventKind, PITCH_EVENT_GAME_WON);
  EXPECT_EQ(state.live.m_nEventSeat, 0);
  EXPECT_EQ(state.live.m_nLowSeat, -1) << "no point is awarded after the game is won";
}

TEST_F(PitchRules, ATieInGamePointsGivesGameToNobody) {
  Over(HEARTS, {2, 0, 0, 0}, {"AH 10C 2C 3C", "10D AC 5C 6C", "", ""});
  EXPECT_EQ(state.GetGameWinner(), -1);
  Over(HEARTS, {2, 0, 0, 0}, {"2H 3C 4C 5C", "6C 7C 8C 9C", "", ""});
  EXPECT_EQ(state.GetGameWinner(), -1);
  Over(HEARTS, {2, 0, 0, 0}, {"2H 3C 4C QC", "6C 7C 8C 9C", "", ""});
  EXPECT_EQ(state.GetGameWinner(), 0);
}

TEST_F(PitchRules, ASmudgeNeedsAllFourPointsAndAllSixTricks) {
  const char* all = "AH 2H JH 3H 2C 3C 4C 5C 6C 7C 8C 9C 10C JC QC KC AC 2D 3D 4D 5D 6D 7D 8D";
  Over(HEARTS, {0, 0, PITCH_SMUDGE, 0}, {"", "", all, ""});
  state.ScoreHand();
  EXPECT_EQ(state.GetScore(2), 5);
  EXPECT_EQ(state.GetHandPoints(2), 5);
  EXPECT_EQ(state.live.m_nEventKind, PITCH_EVENT_BID_MADE);
  // Four points in five tricks.
  Over(HEARTS, {0, 0, PITCH_SMUDGE, 0},
       {"2D 3D 4D 5D", "", "AH 2H JH 3H 2C 3C 4C 5C 6C 7C 8C 9C 10C JC QC KC AC 6D 7D 8D", ""});
  state.ScoreHand();
  EXPECT_EQ(state.GetScore(2), -5);
  EXPECT_EQ(state.GetHandPoints(2), -5);
  EXPECT_EQ(state.live.m_nEventKind, PITCH_EVENT_BIDDER_SET);
}

TEST_F(PitchRules, TheFirstTricksHistoryLeadsFromTheBidWinner) {
  DealFixed(3);
  Bid({0, 2, 0, 0});
  EXPECT_EQ(state.GetLeader(), 1);
  Play({"JH", "AH", "KH", "2C"});
  EXPECT_EQ(state.GetTrump(), HEARTS);
  EXPECT_EQ(state.GetTrickWinner(), 2);
  std::string text;
  EXPECT_EQ(state.GetTrickLeader(1), 1);
  EXPECT_EQ(state.GetTrickHistory(1, &text), 2);
  EXPECT_EQ(text, "West led, North took 8");
  PitchGame::EndTrick(state);
  EXPECT_EQ(state.GetLeader(), 2);
  EXPECT_EQ(state.FindTrickOfCard(Card("KH"), true), 1);
}

TEST_F(PitchRules, SortHandGroupsSuitsByLengthTopCardAndColour) {
  struct Case {
    const char* hand;
    const char* sorted;
  };
  const Case cases[] = {
      // Two suits of three: the one with the higher top card ends the hand.
      {"2C 5C 9C 3D KD AD", "2C 5C 9C 3D KD AD"},
      {"2D 5D 9D 3C KC AC", "2D 5D 9D 3C KC AC"},
      // Three pairs: the pair holding the top card first, then colours alternate.
      {"2C 3C 4S 5S 6H 7H", "4S 5S 6H 7H 2C 3C"},
      // Four suits: red and black alternate.
      {"2C 3C 4D 5H 6S 7S", "5H 2C 3C 4D 6S 7S"},
  };
  for (const Case& c : cases) {
    CardCode hand[PITCH_HAND_SIZE];
    cardtest::Fill(hand, PITCH_HAND_SIZE, c.hand);
    state.SortHand(hand, PITCH_HAND_SIZE, 0);
    CardCode expected[PITCH_HAND_SIZE];
    cardtest::Fill(expected, PITCH_HAND_SIZE, c.sorted);
    for (int i = 0; i < PITCH_HAND_SIZE; ++i) EXPECT_EQ(hand[i], expected[i]) << c.hand << " at " << i;
  }
}

TEST_F(PitchRules, AReplayPlaysTheRecordedTricksAgainOrStartsTheBiddingAfresh) {
  DealFixed(3);
  Bid({0, 2, 3, 0});
  Play({"AH", "KH", "2C", "4H"});
  Sweep();
  Play({"3H", "9H", "3D", "8H"});
  Sweep();
  const std::string beforeThird = LiveBytes();
  Play({"10H", "5H", "5C", "JH"});
  Sweep();
  const std::string played = LiveBytes();

  state.StartReplay(3, false);
  EXPECT_EQ(LiveBytes(), beforeThird);
  EXPECT_EQ(state.GetCurrentPlayer(), state.GetLeader());
  state.EndReplay();
  EXPECT_EQ(LiveBytes(), played);

  state.StartReplay(1, true);
  for (int seat = 0; seat < 4; ++seat) {
    EXPECT_EQ(state.GetBid(seat), -1);
    EXPECT_EQ(state.GetHandSize(seat), PITCH_HAND_SIZE);
  }
  EXPECT_EQ(state.GetNextBidder(), 0);
  state.EndReplay();

  state.StartReplay(1, false);
  EXPECT_EQ(state.GetBid(2), 3);
  EXPECT_EQ(state.GetLeader(), 2);
  EXPECT_EQ(state.GetTrump(), 0);
  EXPECT_EQ(state.GetTotalPlayedCount(), 0);
}

// A failed check leaves the record as it was: no seat outside the table is
// read or written, and no card is made or lost.
TEST_F(PitchRules, ABadSeatOrCardChangesNothing) {
  DealFixed(3);
  const std::string dealt = LiveBytes();
  const size_t before = CountAsserts();
  state.PlaceBid(4, 2, true);
  state.PlayCard(-1, Card("2C"), true);
  state.TakeTrick(7);
  EXPECT_EQ(state.GetScore(9), 0);
  EXPECT_EQ(state.GetBid(-3), -1);
  EXPECT_EQ(state.GetHandSize(4), 0);
  EXPECT_EQ(state.GetPlayerCardPlayed(5), EMPTY_CARD);
  EXPECT_EQ(LiveBytes(), dealt);
  EXPECT_GE(CountAsserts(), before + 3);
  // A bid no bid has stands as a pass; a card South does not hold stays out.
  Bid({7});
  EXPECT_EQ(state.GetBid(0), 0);
  Bid({2, 0, 0});
  state.PlayCard(1, Card("AS"), false);
  EXPECT_EQ(state.GetPlayerCardPlayed(1), EMPTY_CARD);
  EXPECT_TRUE(state.live.IsValid());
}

}  // namespace
