// The opening lead: suit scores against notrump and suit contracts, the
// grading of the suits, the card led in a suit, and over seeded random deals
// one card of the hand CORRECT.
#include "bridgeaibiddingtesting.h"

namespace bridgeaitest {
namespace {

class BridgeAILeadTest : public BridgeAIValues {
 protected:
  // The lead of the declarer's left-hand opponent after the calls from
  // North; the auction is passed out to its end here.
  BridgeAICard Lead(const std::string& calls, const std::string& cards) {
    Prepare(calls, cards);
    return m_oPlayer.GetOpeningLead(m_oHand, m_oAuction, m_oScore, m_oPlayer);
  }
  int Grade(const std::string& card) {
    return m_oPlayer.IsLeadPlausible(AICard(card), m_oHand, m_oAuction, m_oScore, m_oPlayer);
  }
  void Prepare(const std::string& calls, const std::string& cards) {
    m_oAuction = AIAuction(Seat::North, calls + " P P P");
    m_oHand = AIHand(cards);
  }

  BridgeAIHand m_oHand;
  BridgeAIAuction m_oAuction;
  BridgeAIScore m_oScore;
  BridgeAIPlayerSAYC m_oPlayer{Player::ADVANCED};
};

TEST_F(BridgeAILeadTest, AgainstThreeNotrumpTheTopOfTheSequence) {
  // Spades K Q J 4 2 score 50 + 6 = 56, well ahead.
  EXPECT_TRUE(Lead("3N", "KS QS JS 4S 2S 8H 5H 3H 9D 6D 4C 3C 2C") == AICard("KS"));
  EXPECT_EQ(Grade("KS"), Player::CORRECT);
  EXPECT_EQ(Grade("QS"), Player::INCORRECT);
  // Hearts and diamonds (30 and 20) are too far off; clubs 30 as well.
  EXPECT_EQ(Grade("8H"), Player::INCORRECT);
  EXPECT_EQ(Grade("AS"), Player::ILLEGAL);
  EXPECT_EQ(Asserts(), 0);
}

TEST_F(BridgeAILeadTest, AgainstFourHeartsAceKingBeatsTheSingleton) {
  // Clubs A K x 90, the diamond singleton 80 (10 off: graded 2), spades
  // 43 - 4 = 39 (51 off), hearts, the trump, 20.
  EXPECT_TRUE(Lead("4H", "AC KC 2C 5D 9S 8S 7S 6S 2H 3H 4H 5H 6H") == AICard("KC"));
  EXPECT_EQ(Grade("5D"), 2);
  EXPECT_EQ(Grade("9S"), Player::INCORRECT);
  EXPECT_EQ(Grade("6S"), Player::INCORRECT);
  EXPECT_EQ(Grade("AC"), Player::INCORRECT);
  EXPECT_EQ(Asserts(), 0);
}

TEST_F(BridgeAILeadTest, DeclarersSuitDropsUnlessSingleton) {
  // North opens one spade and declares four hearts; East leads. Spades
  // Q J 10 (73) drop by 40 to 33, below clubs 9 8 7 6 (39); diamonds K Q
  // (57), bid by the dummy, drop to 17 (22 off: graded 1).
  Prepare("1S P 2D P 2H P 4H", "QS JS 10S KD QD 2D 3D 9C 8C 7C 6C 2H 3H");
  ASSERT_EQ(&m_oAuction.GetDeclarer(), &Seat::North);
  EXPECT_TRUE(m_oPlayer.GetOpeningLead(m_oHand, m_oAuction, m_oScore, m_oPlayer) == AICard("6C"));
  EXPECT_EQ(Grade("QS"), 2);
  EXPECT_EQ(Grade("KD"), 1);
  // A singleton in the declarer's suit keeps its 80.
  Prepare("1S P 2D P 2H P 4H", "QS KD QD 2D 3D 9C 8C 7C 6C 2H 3H 4H 5H");
  EXPECT_TRUE(m_oPlayer.GetOpeningLead(m_oHand, m_oAuction, m_oScore, m_oPlayer) == AICard("QS"));
  EXPECT_EQ(Asserts(), 0);
}

TEST_F(BridgeAILeadTest, TiesGoToTheHigherSuit) {
  // Spades, hearts and diamonds all 40 against notrump: the spade is led,
  // and the other two are close seconds.
  EXPECT_TRUE(Lead("3N", "9S 8S 7S 6S 9H 8H 7H 6H 5D 4D 3D 2D 5C") == AICard("6S"));
  EXPECT_EQ(Grade("6H"), 2);
  EXPECT_EQ(Grade("2D"), 2);
  EXPECT_EQ(Grade("5C"), Player::INCORRECT);
  EXPECT_EQ(Asserts(), 0);
}

TEST_F(BridgeAILeadTest, PartnersOvercallIsTheLead) {
  // North opens one heart, West overcalls South's raise with two spades,
  // and North declares four hearts: East leads partner's spades (100)
  // before clubs A K (90).
  Prepare("1H P 2H 2S P P 4H", "5S 3S AC KC 2C 5D 4D 9D 2H 3H 7C 8C 6D");
  ASSERT_EQ(&m_oAuction.GetDeclarer(), &Seat::North);
  EXPECT_TRUE(m_oPlayer.GetOpeningLead(m_oHand, m_oAuction, m_oScore, m_oPlayer) == AICard("5S"));
  EXPECT_EQ(Grade("KC"), 2);
  EXPECT_EQ(Asserts(), 0);
}

// The card led in one suit, against notrump and against a suit contract.
// Partner (West) opened the suit, so that it is the lead against both. The
// comments name where the choice differs from the common lead tables.
TEST_F(BridgeAILeadTest, TheCardInTheSuit) {
  const struct {
    const char* spades;
    const char* notrump;
    const char* trumps;
  } rows[] = {
      {"KS QS JS 4S 2S", "KS", "KS"},  // top of a sequence
      {"QS JS 10S 7S 3S", "QS", "QS"},
      {"AS KS QS 6S 5S", "AS", "KS"},  // ace-king: the king against a suit
      {"KS 10S 7S 5S 2S", "5S", "5S"},  // fourth best
      {"QS 9S 7S 5S 2S", "5S", "5S"},
      {"KS QS 7S 5S 2S", "5S", "KS"},
      {"9S 8S 7S 4S 2S", "4S", "4S"},
      {"AS QS JS 9S", "QS", "AS"},  // A Q J: the queen; against a suit the ace
      {"KS QS 10S 9S", "QS", "KS"},
      {"KS JS 10S 9S", "JS", "JS"},
      {"JS 10S 9S 2S", "JS", "JS"},
      {"KS 7S 5S 2S", "2S", "2S"},
      {"KS 7S 3S", "KS", "3S"},  // common: the low card against notrump
      {"10S 9S 8S 7S 2S", "7S", "10S"},  // common: the ten against notrump
      {"AS QS JS 10S 2S", "AS", "AS"},  // common: the queen against notrump
  };
  const char* fill[] = {"2H", "3H", "4H", "2D", "3D", "4D", "2C", "3C", "4C", "5C", "6C"};
  for (const auto& row : rows) {
    std::string hand = row.spades;
    for (int i = 0; AIHand(hand).CountUnplayedCards() < 13; ++i) hand += std::string(" ") + fill[i];
    EXPECT_TRUE(Lead("P P P 1S 3N", hand) == AICard(row.notrump)) << row.spades << " against 3N";
    EXPECT_TRUE(Lead("P P P 1S 4H", hand) == AICard(row.trumps)) << row.spades << " against 4H";
  }
  EXPECT_EQ(Asserts(), 0);
}

// Over ten thousand seeded deals bid at random: the lead is a card of the
// leader's hand, the only one CORRECT.
TEST_F(BridgeAILeadTest, RandomDealsLeadOneCardOfTheHand) {
  std::mt19937 random(1057);
  int leads = 0;
  for (int deal = 0; deal < 10000; ++deal) {
    const BridgeAIRandomDeal cards(random);
    const BridgeAIAuction auction = BridgeAIRandomFinishedAuction(random);
    if (auction.GetContract().GetType() == Contract::NoContract) continue;
    const BridgeAISeat& leader = auction.GetDeclarer().GetLeftHandOpponent();
    const BridgeAIHand& hand = cards.hands[leader.GetIndex()];
    const BridgeAICard lead = m_oPlayer.GetOpeningLead(hand, auction, m_oScore, m_oPlayer);
    ASSERT_TRUE(hand.ContainsCard(lead)) << deal;
    BridgeAILeadSituation s;
    m_oPlayer.BuildLeadSituation(s, hand, auction, m_oScore, m_oPlayer);
    int correct = 0;
    for (int n = 1; n <= BridgeAIHand::SIZE; ++n) {
      const bool isLead = hand.GetSlot(n - 1).IsSame(lead);
      ASSERT_EQ(s.m_nCardPlausibility[n - 1] == Player::CORRECT, isLead) << deal;
      correct += isLead ? 1 : 0;
    }
    ASSERT_EQ(correct, 1) << deal;
    ++leads;
  }
  EXPECT_GT(leads, 5000);
  EXPECT_EQ(Asserts(), 0);
}

}  // namespace
}  // namespace bridgeaitest
