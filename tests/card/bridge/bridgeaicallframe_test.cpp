// The bidding frame: which rule entry it asks, the legality filter, the
// part-score adjustment and the slam double, and over seeded random deals
// and auctions one legal call that the frame itself confirms.
#include "bridgeaibiddingtesting.h"

namespace bridgeaitest {
namespace {

const char kNothing[] = "2S 3S 4S 2H 3H 4H 2D 3D 4D 2C 3C 4C 5C";

class BridgeAICallFrameTest : public BridgeAIValues {
 protected:
  // The seat to call after the calls from North, evaluated and with every
  // call marked legal or not, as the rules receive it.
  BridgeAIAuctionSituation Given(const std::string& calls, const std::string& cards = kNothing) {
    m_oHand = AIHand(cards);
    m_oAuction = AIAuction(Seat::North, calls);
    BridgeAIAuctionSituation s = Evaluated(m_oHand, m_oAuction, m_oScore, m_oPlayer);
    SAYC::MarkLegalCalls(s);
    return s;
  }
  // A rule's choice, then the frame's filter and adjustments.
  static void Choose(BridgeAIAuctionSituation& s, const std::string& call) {
    s.m_nCallPlausibility[Code(call)] = Player::CORRECT;
    SAYC::SettleMarkedCalls(s);
  }
  BridgeAICall GetCall(const std::string& calls, const std::string& cards = kNothing) {
    m_oHand = AIHand(cards);
    m_oAuction = AIAuction(Seat::North, calls);
    return m_oPlayer.GetCall(m_oHand, m_oAuction, m_oScore, m_oPlayer);
  }

  BridgeAIHand m_oHand;
  BridgeAIAuction m_oAuction;
  BridgeAIScore m_oScore;
  BridgeAIPlayerSAYC m_oPlayer{Player::INTERMEDIATE};
};

TEST_F(BridgeAICallFrameTest, LegalCallsAsTheRulesReceiveThem) {
  const BridgeAIAuctionSituation s = Given("1H X");
  EXPECT_EQ(s.m_nCallPlausibility[Code("P")], Player::INCORRECT);
  EXPECT_EQ(s.m_nCallPlausibility[Code("XX")], Player::INCORRECT);
  EXPECT_EQ(s.m_nCallPlausibility[Code("X")], Player::ILLEGAL);
  EXPECT_EQ(s.m_nCallPlausibility[Code("1H")], Player::ILLEGAL);
  EXPECT_EQ(s.m_nCallPlausibility[Code("1S")], Player::INCORRECT);
  EXPECT_FALSE(s.m_bNoPartScoreAdjustment);
  EXPECT_EQ(Asserts(), 0);
}

TEST_F(BridgeAICallFrameTest, TheEntryChosenByTheLines) {
  using Entry = SAYC::RuleEntry;
  const struct {
    const char* calls;
    Entry entry;
  } rows[] = {
      {"", Entry::Opening},
      {"P P P", Entry::Opening},  // whatever passes came before
      {"1S", Entry::OverOpening},
      {"P 1S", Entry::OverOpening},
      {"1S P P", Entry::AfterOurPass},
      {"1S P 2S P", Entry::HigherOpening},  // no rule yet for any line
      {"1S 2H 2S 3H", Entry::HigherOpening},
      // Nine calls of one side: no rule is asked.
      {"1C P 1D P 1H P 1S P 1N P 2C P 2D P 2H P 2S P", Entry::None},
  };
  for (const auto& row : rows) {
    BridgeAIAuctionSituation s = Given(row.calls);
    EXPECT_EQ(SAYC::DispatchToRules(s), row.entry) << row.calls;
    SAYC::SettleMarkedCalls(s);
    EXPECT_EQ(SAYC::CountCorrectCalls(s), 1) << row.calls;
    EXPECT_EQ(s.m_nCallPlausibility[Code("P")], Player::CORRECT) << row.calls;
  }
  EXPECT_EQ(Asserts(), 0);
}

TEST_F(BridgeAICallFrameTest, AnIllegalChoiceBecomesPass) {
  BridgeAIAuctionSituation s = Given("1S P");
  s.m_nCallPlausibility[Code("1C")] = 2;
  Choose(s, "1H");  // insufficient
  EXPECT_EQ(s.m_nCallPlausibility[Code("P")], Player::CORRECT);
  EXPECT_EQ(s.m_nCallPlausibility[Code("1H")], Player::ILLEGAL);
  EXPECT_EQ(s.m_nCallPlausibility[Code("1C")], Player::ILLEGAL);
  EXPECT_EQ(SAYC::CountCorrectCalls(s), 1);
  s = Given("1S P");
  Choose(s, "X");  // partner's own bid
  EXPECT_EQ(s.m_nCallPlausibility[Code("P")], Player::CORRECT);
  EXPECT_EQ(s.m_nCallPlausibility[Code("X")], Player::ILLEGAL);
  EXPECT_EQ(Asserts(), 0);
}

TEST_F(BridgeAICallFrameTest, PartScoreStopsAtTheCheapestGame) {
  const struct {
    int partScore;
    const char* calls;  // North opens; South, to call, raises
    const char* chosen;
    const char* call;
  } rows[] = {
      // 60 + 30 + 30 reaches 100 at two hearts; 60 + 30 does not.
      {60, "1H P", "4H", "2H"},
      // Two spades already makes 120: pass.
      {60, "2S P", "4S", "P"},
      {20, "2S P", "4S", "3S"},
      // Enough room: nothing changes.
      {20, "1H P", "3H", "3H"},
      // Above the game level, another denomination, or no part score:
      // the rules' choice stands.
      {60, "1H P", "5H", "5H"},
      {60, "1H P", "4S", "4S"},
      {0, "1H P", "4H", "4H"},
      // Notrump: 40 for the first trick, 30 for the others.
      {40, "1N P", "3N", "2N"},
      // Minors: 70 + 20 + 20 needs two clubs.
      {70, "1C P", "5C", "2C"},
      // A doubled contract already counts double: 60 + 2 x 30.
      {60, "1H X", "4H", "P"},
  };
  for (const auto& row : rows) {
    m_oScore.SetPartScore(BridgeAIPartnership::NorthSouth, row.partScore);
    BridgeAIAuctionSituation s = Given(row.calls);
    Choose(s, row.chosen);
    EXPECT_EQ(s.m_nCallPlausibility[Code(row.call)], Player::CORRECT) << row.calls << " " << row.chosen;
    EXPECT_EQ(SAYC::CountCorrectCalls(s), 1) << row.calls << " " << row.chosen;
    if (std::string(row.call) != row.chosen) {
      EXPECT_EQ(s.m_nCallPlausibility[Code(row.chosen)], 2) << row.calls << " " << row.chosen;
    }
  }
  // A rule can keep its choice away from the adjustment.
  m_oScore.SetPartScore(BridgeAIPartnership::NorthSouth, 60);
  BridgeAIAuctionSituation s = Given("1H P");
  s.m_bNoPartScoreAdjustment = true;
  Choose(s, "4H");
  EXPECT_EQ(s.m_nCallPlausibility[Code("4H")], Player::CORRECT);
  EXPECT_EQ(Asserts(), 0);
}

TEST_F(BridgeAICallFrameTest, SlamsDoubledWithTheTricksToBeatThem) {
  // West to call after South's six spades over partner East's pass.
  const struct {
    const char* calls;
    const char* cards;
    const char* call;
  } rows[] = {
      {"1S P 6S", "AS KS 2H 3H 4H 2D 3D 4D 2C 3C 4C 5C 6C", "X"},
      {"1S P 6S", "AS QS 2H 3H 4H 2D 3D 4D 2C 3C 4C 5C 6C", "P"},
      {"1S P 7S", "KS QS 2H 3H 4H 2D 3D 4D 2C 3C 4C 5C 6C", "X"},
      {"1S P 6N", "AS AH 2H 3H 4H 2D 3D 4D 2C 3C 4C 5C 6C", "X"},
      {"1S P 6N", "AS KH 2H 3H 4H 2D 3D 4D 2C 3C 4C 5C 6C", "P"},
      {"1S P 7N", "AS 2S 2H 3H 4H 2D 3D 4D 2C 3C 4C 5C 6C", "X"},
      // East, whose side has made no call yet: the rules decide alone.
      {"6S", "AS KS 2H 3H 4H 2D 3D 4D 2C 3C 4C 5C 6C", "P"},
  };
  for (const auto& row : rows) {
    const BridgeAICall call = GetCall(row.calls, row.cards);
    EXPECT_EQ(Bytes(call), Bytes(ToAICall(bridgetest::Calls(row.call).at(0)))) << row.calls << " " << row.cards;
  }
  EXPECT_EQ(Asserts(), 0);
}

TEST_F(BridgeAICallFrameTest, GetCallAndIsCallPlausibleAgree) {
  const BridgeAICall call = GetCall("1S P 6S", "AS KS 2H 3H 4H 2D 3D 4D 2C 3C 4C 5C 6C");
  EXPECT_EQ(m_oPlayer.IsCallPlausible(call, m_oHand, m_oAuction, m_oScore, m_oPlayer), Player::CORRECT);
  EXPECT_EQ(m_oPlayer.IsCallPlausible(BridgeAICall(Call::Pass), m_oHand, m_oAuction, m_oScore, m_oPlayer), 2);
  EXPECT_EQ(m_oPlayer.IsCallPlausible(BridgeAICall(AIBid("1C")), m_oHand, m_oAuction, m_oScore, m_oPlayer),
            Player::ILLEGAL);
  EXPECT_EQ(Asserts(), 0);
}

// Over ten thousand seeded deals and auctions: the frame's call is legal,
// the only one CORRECT, and confirmed by IsCallPlausible; and whatever one
// rule marks, the filter and the adjustments leave one legal call CORRECT.
TEST_F(BridgeAICallFrameTest, RandomAuctionsGiveOneLegalCall) {
  std::mt19937 random(57);
  const int partScores[] = {0, 0, 20, 40, 60, 70, 90};
  for (int deal = 0; deal < 10000; ++deal) {
    const BridgeAIRandomDeal cards(random);
    BridgeAIScore score;
    for (const BridgeAIPartnership* side : {&BridgeAIPartnership::NorthSouth, &BridgeAIPartnership::EastWest}) {
      score.SetPartScore(*side, partScores[random() % 7]);
      score.SetVulnerable(*side, random() % 2 == 0);
    }
    const BridgeAIAuction auction = BridgeAIRandomOpenAuction(random, 23);
    const BridgeAIHand& hand = cards.hands[auction.GetCurrentCallSeat().GetIndex()];
    const BridgeAICall call = m_oPlayer.GetCall(hand, auction, score, m_oPlayer);
    ASSERT_TRUE(auction.IsCallLegal(call)) << deal;
    ASSERT_EQ(m_oPlayer.IsCallPlausible(call, hand, auction, score, m_oPlayer), Player::CORRECT) << deal;

    BridgeAIAuctionSituation s = Evaluated(hand, auction, score, m_oPlayer);
    ASSERT_EQ(SAYC::AssertCorrectCallCount(s), 1) << deal;
    SAYC::MarkLegalCalls(s);
    s.m_nCallPlausibility[random() % Player::CALLCODE_COUNT] = 2;
    s.m_nCallPlausibility[random() % Player::CALLCODE_COUNT] = Player::CORRECT;
    s.m_bNoPartScoreAdjustment = random() % 4 == 0;
    SAYC::SettleMarkedCalls(s);
    ASSERT_EQ(SAYC::CountCorrectCalls(s), 1) << deal;
    for (int code = 0; code < Player::CALLCODE_COUNT; ++code) {
      if (s.m_nCallPlausibility[code] != Player::ILLEGAL) {
        ASSERT_TRUE(auction.IsCallLegal(Player::GetCallFromCode(code))) << deal << " " << code;
      }
    }
  }
  EXPECT_EQ(Asserts(), 0);
}

}  // namespace
}  // namespace bridgeaitest
