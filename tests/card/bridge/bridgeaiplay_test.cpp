// The computer players' play record: its states, legality, trick winners and
// tricks won; and the score record.
#include <functional>

#include "bridgeaitesting.h"

namespace bridgeaitest {
namespace {

// Spades trump, West to lead: North and South are void in hearts.
const char* const kRuffHands[4] = {
    "2S 4S 5S 6S 7S AD KD QD JD 10D 9D 8D 7D",  // North
    "AH 3H 4H 5H 6H 7H 8H 9H AC KC QC JC 10C",  // East
    "3S 8S 9S 10S JS QS KS AS 6D 5D 4D 3D 2D",  // South
    "KH QH JH 10H 2H 9C 8C 7C 6C 5C 4C 3C 2C",  // West
};
// One suit each: North spades, East hearts, South diamonds, West clubs.
const char* const kSuitHands[4] = {
    "AS KS QS JS 10S 9S 8S 7S 6S 5S 4S 3S 2S", "AH KH QH JH 10H 9H 8H 7H 6H 5H 4H 3H 2H",
    "AD KD QD JD 10D 9D 8D 7D 6D 5D 4D 3D 2D", "AC KC QC JC 10C 9C 8C 7C 6C 5C 4C 3C 2C"};

class BridgeAIPlayTest : public BridgeAIValues {
 protected:
  void Deal(const char* const hands[4]) {
    for (int seat = 0; seat < 4; ++seat) m_oPlay.SetHand(*Seat::SEATS[seat], AIHand(hands[seat]));
  }
  void Play(const std::string& cards) {
    for (const BridgeAICard& card : AICards(cards)) {
      ASSERT_TRUE(m_oPlay.IsCardPlayLegal(card)) << card.GetRankCode() << " " << card.GetSuitCode();
      m_oPlay.PlayCard(card);
    }
  }
  // Each seat in turn plays its first legal card, to the end.
  void PlayOut() {
    while (!m_oPlay.IsFinished()) {
      const BridgeAIHand& hand = m_oPlay.GetHand(m_oPlay.GetCurrentPlaySeat());
      int i = 1;
      while (!m_oPlay.IsCardPlayLegal(hand.GetUnplayedCard(i))) ++i;
      m_oPlay.PlayCard(hand.GetUnplayedCard(i));
    }
  }

  BridgeAIPlay m_oPlay;
};

TEST_F(BridgeAIPlayTest, InitializedWithFourFullHands) {
  EXPECT_EQ(m_oPlay.GetStatus(), BridgeAIPlay::INITIALIZING);
  EXPECT_FALSE(m_oPlay.IsInitialized());
  Deal(kRuffHands);
  EXPECT_EQ(m_oPlay.GetStatus(), BridgeAIPlay::INITIALIZING);
  EXPECT_TRUE(m_oPlay.IsInitialized());
  m_oPlay.SetHand(Seat::East, AIHand("AH 3H 4H 5H 6H 7H 8H 9H AC KC QC JC"));
  EXPECT_FALSE(m_oPlay.IsInitialized());
  EXPECT_EQ(Asserts(), 0);
}

TEST_F(BridgeAIPlayTest, RuffAndOverruff) {
  Deal(kRuffHands);
  m_oPlay.StartPlay(Seat::West, Bid::SpadesDenomination);
  EXPECT_EQ(&m_oPlay.GetCurrentPlaySeat(), &Seat::West);
  EXPECT_EQ(&m_oPlay.GetTrickLead(1), &Seat::West);
  EXPECT_EQ(m_oPlay.GetCurrentRound(), 1);
  EXPECT_EQ(m_oPlay.GetPlaysCurrentRound(), 0);
  EXPECT_EQ(&m_oPlay.GetTrump(), &Bid::SpadesDenomination);
  Play("KH");
  EXPECT_EQ(m_oPlay.GetStatus(), BridgeAIPlay::PLAYING);
  // North is void in hearts and may play anything; East must follow.
  EXPECT_TRUE(m_oPlay.IsCardPlayLegal(AICard("AD")));
  Play("2S");
  EXPECT_FALSE(m_oPlay.IsCardPlayLegal(AICard("AC")));
  EXPECT_TRUE(m_oPlay.IsCardPlayLegal(AICard("3H")));
  Play("AH 3S");
  EXPECT_EQ(&m_oPlay.GetTrickWinner(1), &Seat::South);
  EXPECT_EQ(&m_oPlay.GetTrickLead(2), &Seat::South);
  EXPECT_EQ(&m_oPlay.GetCurrentPlaySeat(), &Seat::South);
  EXPECT_EQ(m_oPlay.GetCurrentRound(), 2);
  EXPECT_EQ(m_oPlay.CountTricksWon(Seat::South), 1);
  EXPECT_EQ(m_oPlay.CountTricksWon(Seat::North), 0);
  EXPECT_EQ(m_oPlay.GetCardPlayed(1, Seat::East), AICard("AH"));
  EXPECT_EQ(m_oPlay.GetCardPlayed(1, Seat::North), AICard("2S"));
  EXPECT_EQ(Asserts(), 0);
}

TEST_F(BridgeAIPlayTest, TrickWinners) {
  struct Row {
    const char* const* hands;
    const Bid::Denomination& trump;
    const Seat& leader;
    const char* cards;
    const Seat& winner;
  };
  const Row rows[] = {
      // Notrump: the leader alone follows and wins with its two.
      {kSuitHands, Bid::NotrumpDenomination, Seat::North, "2S AH AD AC", Seat::North},
      {kRuffHands, Bid::NotrumpDenomination, Seat::West, "KH 2S AH 3S", Seat::East},
      {kRuffHands, Bid::SpadesDenomination, Seat::West, "KH AD AH 2D", Seat::East},
      {kSuitHands, Bid::HeartsDenomination, Seat::North, "2S 2H AD AC", Seat::East},
      {kSuitHands, Bid::ClubsDenomination, Seat::North, "2S AH AD 2C", Seat::West},
  };
  for (const Row& row : rows) {
    m_oPlay.Clear();
    Deal(row.hands);
    m_oPlay.StartPlay(row.leader, row.trump);
    Play(row.cards);
    EXPECT_EQ(&m_oPlay.GetTrickWinner(1), &row.winner) << row.cards;
  }
  EXPECT_EQ(Asserts(), 0);
}

TEST_F(BridgeAIPlayTest, ThirteenTricksAfterTheFiftySecondCard) {
  for (const Bid::Denomination* trump : {&Bid::NotrumpDenomination, &Bid::HeartsDenomination}) {
    for (const char* const* hands : {kSuitHands, kRuffHands}) {
      m_oPlay.Clear();
      Deal(hands);
      m_oPlay.StartPlay(Seat::North, *trump);
      PlayOut();
      EXPECT_EQ(m_oPlay.GetStatus(), BridgeAIPlay::FINISHED);
      int tricks = 0;
      for (const Seat* seat : Seat::SEATS) tricks += m_oPlay.CountTricksWon(*seat);
      EXPECT_EQ(tricks, 13);
      for (int t = 2; t <= 13; ++t) EXPECT_EQ(&m_oPlay.GetTrickLead(t), &m_oPlay.GetTrickWinner(t - 1));
    }
  }
  // Notrump with one suit each: North leads and wins every trick.
  m_oPlay.Clear();
  Deal(kSuitHands);
  m_oPlay.StartPlay(Seat::North, Bid::NotrumpDenomination);
  PlayOut();
  EXPECT_EQ(m_oPlay.CountTricksWon(Seat::North), 13);
  EXPECT_EQ(Asserts(), 0);
  // A finished record is not initialized and refuses another card.
  EXPECT_FALSE(m_oPlay.IsInitialized());
  const auto before = Bytes(m_oPlay);
  m_oPlay.PlayCard(AICard("AS"));
  EXPECT_EQ(Bytes(m_oPlay), before);
  EXPECT_EQ(Asserts(), 1);
}

TEST_F(BridgeAIPlayTest, ReplaceHandsDuringThePlay) {
  Deal(kRuffHands);
  m_oPlay.StartPlay(Seat::West, Bid::SpadesDenomination);
  Play("KH 2S");
  BridgeAIHand east = AIHand(kRuffHands[1]);
  BridgeAIHand west = AIHand(kRuffHands[3]);
  west.PlayCard(AICard("KH"));
  m_oPlay.ReplaceHands(Seat::East, east, Seat::West, west);
  EXPECT_EQ(Bytes(m_oPlay.GetHand(Seat::East)), Bytes(east));
  EXPECT_EQ(Bytes(m_oPlay.GetHand(Seat::West)), Bytes(west));
  EXPECT_EQ(Asserts(), 0);
}

TEST_F(BridgeAIPlayTest, LimitsLeaveTheRecordAlone) {
  Deal(kRuffHands);
  struct Row {
    const char* what;
    bool started;
    std::function<void(BridgeAIPlay&)> act;
  };
  const Row rows[] = {
      {"a card before the play", false, [](BridgeAIPlay& p) { p.PlayCard(AICard("KH")); }},
      {"trick 0 lead", true, [](BridgeAIPlay& p) { EXPECT_EQ(&p.GetTrickLead(0), &Seat::West); }},
      {"trick 14 lead", true, [](BridgeAIPlay& p) { EXPECT_EQ(&p.GetTrickLead(14), &Seat::West); }},
      {"trick -3 winner", true, [](BridgeAIPlay& p) { EXPECT_EQ(&p.GetTrickWinner(-3), &Seat::West); }},
      {"trick 99 winner", true, [](BridgeAIPlay& p) { EXPECT_EQ(&p.GetTrickWinner(99), &Seat::West); }},
      {"trick 5 winner", true, [](BridgeAIPlay& p) { EXPECT_EQ(&p.GetTrickWinner(5), &Seat::West); }},
      {"trick 20 card", true, [](BridgeAIPlay& p) { EXPECT_TRUE(p.GetCardPlayed(20, Seat::North).IsEmpty()); }},
      {"trick 0 card", true, [](BridgeAIPlay& p) { EXPECT_TRUE(p.GetCardPlayed(0, Seat::North).IsEmpty()); }},
      {"a seat of no constant", false, [](BridgeAIPlay& p) { p.SetHand(BridgeAISeat(5), AIHand("AS")); }},
  };
  for (const Row& row : rows) {
    BridgeAIPlay play = m_oPlay;
    if (row.started) {
      play.StartPlay(Seat::West, Bid::SpadesDenomination);
      play.PlayCard(AICard("KH"));
    }
    host::Headless().ClearRecords();
    const auto before = Bytes(play);
    row.act(play);
    EXPECT_EQ(Bytes(play), before) << row.what;
    EXPECT_GE(Asserts(), 1) << row.what;
  }
}

TEST_F(BridgeAIValues, ScoreRecord) {
  BridgeAIScore score;
  for (const BridgeAIPartnership* side : {&BridgeAIPartnership::NorthSouth, &BridgeAIPartnership::EastWest}) {
    EXPECT_FALSE(score.IsVulnerable(*side));
    EXPECT_EQ(score.GetPartScore(*side), 0);
  }
  score.SetPartScore(BridgeAIPartnership::EastWest, 60);
  score.SetVulnerable(BridgeAIPartnership::NorthSouth, true);
  EXPECT_EQ(score.GetPartScore(BridgeAIPartnership::EastWest), 60);
  EXPECT_EQ(score.GetPartScore(BridgeAIPartnership::NorthSouth), 0);
  EXPECT_TRUE(score.IsVulnerable(BridgeAIPartnership::NorthSouth));
  EXPECT_FALSE(score.IsVulnerable(BridgeAIPartnership::EastWest));
  EXPECT_EQ(Asserts(), 0);
  const auto before = Bytes(score);
  score.SetPartScore(BridgeAIPartnership(36), 90);
  EXPECT_EQ(Bytes(score), before);
  EXPECT_EQ(score.GetPartScore(BridgeAIPartnership(36)), 0);
  EXPECT_EQ(Asserts(), 2);
}

}  // namespace
}  // namespace bridgeaitest
