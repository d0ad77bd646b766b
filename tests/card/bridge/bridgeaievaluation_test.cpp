// The hand evaluation the bidding rules test, and what a seat's calls have
// shown, artificial calls read as the system means them.
#include "bridgeaibiddingtesting.h"

namespace bridgeaitest {
namespace {

class BridgeAIEvaluationTest : public BridgeAIValues {
 protected:
  BridgeAIAuctionSituation Evaluate(const std::string& cards, const std::string& calls = "") {
    m_oHand = AIHand(cards);
    m_oAuction = AIAuction(Seat::North, calls);
    return Evaluated(m_oHand, m_oAuction, m_oScore, m_oPlayer);
  }

  BridgeAIHand m_oHand;
  BridgeAIAuction m_oAuction;
  BridgeAIScore m_oScore;
  BridgeAIPlayerSAYC m_oPlayer{Player::ADVANCED};
};

TEST_F(BridgeAIEvaluationTest, PointsAndHonours) {
  // Spades A K Q J 10, hearts 9 8, diamonds A 2, clubs K Q 3 2.
  const BridgeAIAuctionSituation s = Evaluate("AS KS QS JS 10S 9H 8H AD 2D KC QC 3C 2C", "1N P");
  EXPECT_EQ(s.m_nHighCardPoints, 4 + 3 + 2 + 1 + 4 + 3 + 2);
  EXPECT_EQ(s.m_nSuitHighCardPoints[3], 10);
  EXPECT_EQ(s.m_nSuitHighCardPoints[2], 0);
  EXPECT_EQ(s.m_nSuitHighCardPoints[1], 4);
  EXPECT_EQ(s.m_nSuitHighCardPoints[0], 5);
  EXPECT_EQ(s.m_nAces, 2);
  EXPECT_EQ(s.m_nKings, 2);
  EXPECT_EQ(s.m_nQueens, 2);
  EXPECT_EQ(s.m_nJacks, 1);
  EXPECT_EQ(s.m_nTens, 1);
  EXPECT_EQ(s.m_nNines, 1);
  EXPECT_EQ(s.m_nExtraPoints, 0);
  EXPECT_EQ(s.m_bhdDistribution.GetSuitSize(Card::SpadesSuit), 5);
  // The evaluation encodes the auction too.
  EXPECT_EQ(s.m_pbsSeat, &Seat::South);
  EXPECT_EQ(s.m_nLineCode, 0x5);
  EXPECT_EQ(Asserts(), 0);
}

TEST_F(BridgeAIEvaluationTest, DistributionPoints) {
  const struct {
    const char* shape;
    const char* cards;
    int points;
  } rows[] = {
      {"5-5-2-1", "AS KS 2S 3S 4S AH 2H 3H 4H 5H 2D 3D 2C", 5},
      {"4-3-3-3", "AS KS 2S 3S AH 2H 3H 2D 3D 4D 2C 3C 4C", 0},
      {"7-2-2-2", "AS KS 2S 3S 4S 5S 6S 2H 3H 2D 3D 2C 3C", 6},
      {"4-4-4-1", "AS KS 2S 3S AH 2H 3H 4H 2D 3D 4D 5D 2C", 2},
      {"6-5-2-0", "AS KS 2S 3S 4S 5S 2H 3H 4H 5H 6H 2D 3D", 2 + 1 + 3 + 1},
  };
  for (const auto& row : rows) EXPECT_EQ(Evaluate(row.cards).m_nDistributionPoints, row.points) << row.shape;
  EXPECT_EQ(Asserts(), 0);
}

TEST_F(BridgeAIEvaluationTest, QuickTricksInHalfTricks) {
  const struct {
    const char* cards;
    int halves;
  } rows[] = {
      {"AS KS 2S AH QH 2H KD QD 2D KC 2C 3C 4C", 10},  // A K, A Q, K Q, K x
      {"AS 2S 3S 4S 5S 6S 7S 8S 9S 10S JS 2H 3H", 2},  // the ace alone
      {"KS 2H 3H 4H 5H 6H 7H 8H 9H 10H JH QH 2D", 0},  // a singleton king
      {"KS 2S 3H 4H 5H 6H 7H 8H 9H 10H JH QH 2D", 1},  // K x
      {"QS JS 2H 3H 4H 5H 6H 7H 8H 9H 10H 2D 3D", 0},
  };
  for (const auto& row : rows) EXPECT_EQ(SAYC::CountQuickTricks(AIHand(row.cards)), row.halves) << row.cards;
  EXPECT_EQ(Evaluate(rows[0].cards).m_nQuickTricks, 10);
}

// What the seat showed in spades, hearts, diamonds, clubs ("SHDC" letters
// for the suits shown) after the calls from North.
std::string Shown(const std::string& calls, const Seat& seat, bool competitive) {
  const BridgeAIAuction auction = AIAuction(Seat::North, calls);
  std::string shown;
  const char letters[] = "SHDC";
  for (int slot = 0; slot < 4; ++slot)
    if (SAYC::ShowsSuit(auction, *Card::SUITS[slot], seat, competitive)) shown += letters[slot];
  return shown;
}

TEST_F(BridgeAIEvaluationTest, ShownSuits) {
  const struct {
    const char* calls;
    const Seat& seat;
    const char* plain;
    const char* competitive;
  } rows[] = {
      // Openings: two clubs shows nothing, one club clubs (not competitively).
      {"1C", Seat::North, "C", ""},
      {"2C", Seat::North, "", ""},
      {"1N", Seat::North, "", ""},
      {"P", Seat::North, "", ""},
      {"", Seat::North, "", ""},
      // Transfers and Stayman over one notrump.
      {"1N P 2D", Seat::South, "H", ""},
      {"1N P 2H", Seat::South, "S", ""},
      {"1N P 2C", Seat::South, "", ""},
      {"1N P 2S P 3C P P", Seat::South, "C", ""},
      {"1N P 2S P 3C P 3D", Seat::South, "D", ""},
      {"1N P 3D", Seat::South, "D", ""},
      // Completing a transfer or answering Stayman shows nothing.
      {"1N P 2D P 2H", Seat::North, "", ""},
      {"1N P 2C P 2D", Seat::North, "", ""},
      {"1N P 2C P 2H", Seat::North, "H", ""},
      // Over two and three notrump.
      {"2N P 3D", Seat::South, "H", ""},
      {"2N P 3C", Seat::South, "", ""},
      {"3N P 4H", Seat::South, "S", ""},
      // The opener's rebid over a two-notrump raise shows nothing new.
      {"1S P 2N P 3C", Seat::North, "S", ""},
      // The negative to two clubs, and a transfer after two notrump.
      {"2C P 2D", Seat::South, "", ""},
      {"2C P 2D P 2N P 3D", Seat::South, "H", ""},
      {"2C P 2D P 2N P 3D P 3H", Seat::North, "", ""},
      // Direct calls over an opponent's opening.
      {"1H 2H", Seat::East, "S", "S"},
      {"1C 2C", Seat::East, "SH", "SH"},
      {"1S 2N", Seat::East, "DC", "DC"},
      {"1D 2N", Seat::East, "HC", "HC"},
      {"1D 1S", Seat::East, "S", "S"},
      // Negative double after partner's opening and an overcall.
      {"1C 1D X", Seat::South, "SH", "SH"},
      {"1H 2C X", Seat::South, "S", "S"},
      {"1C 3D X", Seat::South, "", ""},
      // Answers to Blackwood show nothing.
      {"1S P 3S P 4N P 5D", Seat::South, "S", ""},
      // Stayman over partner's notrump overcall; after partner's takeout
      // double, a new suit is natural and the opener's suit a cue bid.
      {"1D 1N P 2C", Seat::West, "", ""},
      {"1D X P 1H", Seat::West, "H", ""},
      {"1D X P 2D", Seat::West, "", ""},
      // Bidding the right-hand opponent's suit shows nothing.
      {"1H 2C 2D 3D", Seat::West, "", ""},
      {"1H 2C 2D 3C", Seat::West, "C", ""},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(Shown(row.calls, row.seat, false), row.plain) << row.calls;
    EXPECT_EQ(Shown(row.calls, row.seat, true), row.competitive) << row.calls << " (competitive)";
  }
  EXPECT_EQ(Asserts(), 0);
  // The virtual questions are the two readings.
  const BridgeAIAuction auction = AIAuction(Seat::North, "1C 1D X");
  EXPECT_TRUE(m_oPlayer.HasSeatShownSuit(auction, Card::HeartsSuit, Seat::South));
  EXPECT_TRUE(m_oPlayer.HasSeatShownSuitCompetitively(auction, Card::SpadesSuit, Seat::South));
  EXPECT_FALSE(m_oPlayer.HasSeatShownSuit(auction, Card::DiamondsSuit, Seat::South));
  EXPECT_TRUE(m_oPlayer.HasSeatShownSuit(auction, Card::ClubsSuit, Seat::North));
  EXPECT_FALSE(m_oPlayer.HasSeatShownSuitCompetitively(auction, Card::ClubsSuit, Seat::North));
  EXPECT_TRUE(m_oPlayer.HasSeatShownSuitCompetitively(auction, Card::DiamondsSuit, Seat::East));
}

}  // namespace
}  // namespace bridgeaitest
