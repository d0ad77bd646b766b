// The card-play engine: whole seeded deals played through the table's rules,
// and the engine's own edge cases on hand-made positions.
#include "bridgeaicardplaytesting.h"

namespace bridgeaitest {
namespace {

using Player = BridgeAIPlayer;

constexpr char kFourSpades[] = "1S P 4S P P P";

class BridgeAICardPlay : public BridgeAICardPlayTable {
 protected:
  void PlayDealsWithTrialDeals(int deals);
};

// --- Whole deals ----------------------------------------------------------------------------

TEST_F(BridgeAICardPlay, ThousandDealsByTheHeuristicsStayLegal) {
  gApp->m_poRandom->Seed(6001);
  m_oState.NewRubber();
  m_bHeuristicsOnly = true;
  for (int deal = 0; deal < 1000; ++deal) ASSERT_EQ(PlayDeal(1 + deal % 3).size(), 52u) << "deal " << deal;
  EXPECT_EQ(Asserts(), 0) << bridgetest::DebugText().substr(0, 600);
}

// Every card of the deal from the real engine with its trial deals, at each
// skill; the table refuses none and nothing is asserted.
TEST_F(BridgeAICardPlay, WholeDealsWithTrialDealsAtEverySkill) {
  gApp->m_poRandom->Seed(6002);
  m_oState.NewRubber();
  for (int strength = Player::BEGINNER; strength <= Player::ADVANCED; ++strength)
    EXPECT_EQ(PlayDeal(strength).size(), 52u);
  EXPECT_EQ(Asserts(), 0) << bridgetest::DebugText().substr(0, 600);
}

TEST_F(BridgeAICardPlay, FixedSeedRepeatsThePlay) {
  std::vector<CardCode> runs[2];
  for (std::vector<CardCode>& run : runs) {
    gApp->m_poRandom->Seed(6003);
    m_oState.NewRubber();
    run = PlayDeal(Player::BEGINNER);
  }
  EXPECT_EQ(runs[0].size(), 52u);
  EXPECT_EQ(runs[0], runs[1]);
}

// Seeded deals, every card from the real engine, the skills in turn.
void BridgeAICardPlay::PlayDealsWithTrialDeals(int deals) {
  gApp->m_poRandom->Seed(6004);
  m_oState.NewRubber();
  for (int deal = 0; deal < deals; ++deal) {
    ASSERT_EQ(PlayDeal(1 + deal % 3).size(), 52u) << "deal " << deal;
    ASSERT_EQ(Asserts(), 0) << "deal " << deal << bridgetest::DebugText().substr(0, 600);
  }
}

// The suite's size: four deals at each skill, about 11 seconds in a Debug
// build on a busy machine.
TEST_F(BridgeAICardPlay, TwelveDealsWithTrialDeals) { PlayDealsWithTrialDeals(12); }

// The long run: a thousand deals.
TEST_F(BridgeAICardPlay, DISABLED_ThousandDealsWithTrialDeals) { PlayDealsWithTrialDeals(1000); }

// --- The engine's edge cases ---------------------------------------------------------------

// Plays the first legal card of each hand until the given number are in.
void PlayFirstLegal(BridgeAIPlay& play, int cards) {
  while (cards-- > 0) {
    const BridgeAIHand& hand = play.GetHand(play.GetCurrentPlaySeat());
    for (int i = 1; i <= hand.CountUnplayedCards(); ++i) {
      if (play.IsCardPlayLegal(hand.GetUnplayedCard(i))) {
        play.PlayCard(hand.GetUnplayedCard(i));
        break;
      }
    }
  }
}

TEST_F(BridgeAICardPlay, TheLastCardIsPlayedWithoutGrading) {
  BridgeAIPosition p(kPlayDeal, SOUTH, kFourSpades);
  PlayFirstLegal(p.play, 49);
  const BridgeAISeat& seat = p.play.GetCurrentPlaySeat();
  const BridgeAIPlayerSAYC player(Player::ADVANCED);
  EXPECT_TRUE(p.play.GetHand(seat).GetUnplayedCard(1) == player.GetPlay(p.play, p.auction, p.score, player));
  EXPECT_EQ(BridgeAITrialCache::GetSlotForTesting(0), nullptr);
  EXPECT_EQ(Asserts(), 0);
}

TEST_F(BridgeAICardPlay, DummyWithOneLegalCardPlaysItUnscored) {
  // West leads a heart, South wins and leads another: dummy has one left.
  BridgeAIPosition p(kPlayDeal, SOUTH, kFourSpades);
  p.Play("KH 8H 4H AH 2H 10H");
  const BridgeAIPlayerSAYC player(Player::ADVANCED);
  BridgeAIPlaySituation s = p.Situation(player);
  EXPECT_EQ(s.m_nOwnHand, Player::DUMMY);
  EXPECT_EQ(player.AssertCorrectPlayCount(s, false), 1);
  EXPECT_EQ(s.m_nTestPlaySize, 1);
  EXPECT_EQ(BridgeAITrialCache::GetSlotForTesting(0), nullptr);
  EXPECT_TRUE(player.GetPlay(p.play, p.auction, p.score, player) == AICard("9H"));
  EXPECT_EQ(Asserts(), 0);
}

TEST_F(BridgeAICardPlay, AHandWithOneCardOfTheLedSuitTestsItTwice) {
  // East keeps one club for the second round of clubs.
  BridgeAIPosition p(kPlayDeal, SOUTH, kFourSpades);
  p.Play("KC 6C 4C AC 2C QC 7C");
  const BridgeAIPlayerSAYC player(Player::BEGINNER);
  BridgeAIPlaySituation s = p.Situation(player);
  EXPECT_EQ(s.m_nOwnHand, Player::RIGHT_DEFENDER);
  EXPECT_EQ(s.m_nLegalCount, 0);  // counted by the grading
  EXPECT_EQ(player.AssertCorrectPlayCount(s, false), 1);
  EXPECT_EQ(s.m_nLegalCount, 1);
  ASSERT_EQ(s.m_nTestPlaySize, 2);
  EXPECT_EQ(s.m_nTestPlays[0], s.m_nTestPlays[1]);
  Player::FreeTrialCache();
  EXPECT_TRUE(player.GetPlay(p.play, p.auction, p.score, player) == AICard("5C"));
  EXPECT_EQ(Asserts(), 0);
}

TEST_F(BridgeAICardPlay, TheLaterOfEqualScoresWinsAndTheBestEndsCorrect) {
  struct Case {
    std::vector<int> candidates;
    std::vector<double> scores;
    std::vector<int> grades;  // of candidates 0..3
    int best;
  };
  const Case cases[] = {
      {{0, 1, 2}, {0.5, 0.5, 0.45}, {2, 3, 2, Player::ILLEGAL}, 1},
      {{0, 1, 2, 3}, {0.9, 0.75, 0.59, 0.5}, {3, 1, 0, 0}, 0},
      // A duplicate of the best candidate graded below it still ends CORRECT.
      {{2, 2, 3}, {0.9, 0.7, 0.5}, {Player::ILLEGAL, Player::ILLEGAL, 3, 0}, 0},
      {{2, 2}, {0.4, 0.4}, {Player::ILLEGAL, Player::ILLEGAL, 3, Player::ILLEGAL}, 1},
  };
  for (const Case& c : cases) {
    BridgeAIPlaySituation s;
    s.m_nTotalCount = 4;
    for (int& option : s.m_nPlayOptions) option = Player::ILLEGAL;
    s.m_nTestPlaySize = static_cast<int>(c.candidates.size());
    for (size_t t = 0; t < c.candidates.size(); ++t) {
      s.m_nTestPlays[t] = c.candidates[t];
      s.m_dTestPlayScores[t] = c.scores[t];
    }
    EXPECT_EQ(Player::GradeTestPlays(s), c.best);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s.m_nPlayOptions[i], c.grades[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(Player::CountCorrectPlays(s), 1);
  }
}

TEST_F(BridgeAICardPlay, VoidsStayMarkedForTheRestOfTheDeal) {
  BridgeAIPosition p(kPlayDeal, SOUTH, kFourSpades);
  // East shows out of clubs in trick 3, South in trick 4, and dummy plays
  // its last club there.
  p.Play("KC 6C 4C AC 2C QC 7C 5C JC 8C 3D 3C 10C 9C 4D 2D");
  const BridgeAIPlayerSAYC player(Player::BEGINNER);
  for (const char* more : {"", "KH 8H 4H AH", "AS JS 6S 2S"}) {
    p.Play(more);
    const BridgeAIPlaySituation s = p.Situation(player);
    EXPECT_TRUE(s.m_bKnownVoid[Player::RIGHT_DEFENDER][0]) << more;
    EXPECT_TRUE(s.m_bKnownVoid[Player::DECLARER][0]) << more;
    EXPECT_TRUE(s.m_bKnownVoid[Player::DUMMY][0]) << more;
    EXPECT_FALSE(s.m_bKnownVoid[Player::LEFT_DEFENDER][0]) << more;
    EXPECT_FALSE(s.m_bKnownVoid[Player::LEFT_DEFENDER][3]) << more;
  }
  // Dummy has played both its hearts by now.
  EXPECT_FALSE(p.Situation(player).m_bKnownVoid[Player::DUMMY][2]);
  p.Play("3H 10H 9H 5H");
  EXPECT_TRUE(p.Situation(player).m_bKnownVoid[Player::DUMMY][2]);
  EXPECT_EQ(Asserts(), 0);
}

TEST_F(BridgeAICardPlay, TheSituationReadsTheTrick) {
  BridgeAIPosition p(kPlayDeal, SOUTH, kFourSpades);
  p.Play("KH 8H 4H AH 2H 10H 9H");
  const BridgeAIPlayerSAYC player(Player::BEGINNER);
  const BridgeAIPlaySituation s = p.Situation(player);
  EXPECT_EQ(s.m_nOwnHand, Player::RIGHT_DEFENDER);
  EXPECT_EQ(s.m_nPlaySeat, 3);
  EXPECT_EQ(s.m_nCurrentRound, 2);
  EXPECT_EQ(s.m_nLedSuitCode, 2);
  EXPECT_EQ(s.m_nTrumpSuitCode, 3);
  EXPECT_EQ(s.m_nTrickWinnerIndex, 1);
  EXPECT_EQ(s.m_nContractTricks, 10);
  EXPECT_EQ(s.m_nDeclarerTricksNeeded, 9);
  EXPECT_EQ(s.m_nDefenderTricksNeeded, 4);
  EXPECT_TRUE(s.m_bCanFollowSuit);
  EXPECT_EQ(s.m_nTotalCount, 12);
  EXPECT_EQ(s.m_nLegalCount + Player::CountCorrectPlays(s), 3);  // 7H 6H 5H
  EXPECT_EQ(s.m_nOpeningLeadSuitCode, 2);
  EXPECT_TRUE(s.m_bShownSuit[3][Player::DECLARER]);
  EXPECT_TRUE(s.m_bShownSuit[3][Player::DUMMY]);
  EXPECT_FALSE(s.m_bShownSuit[2][Player::LEFT_DEFENDER]);
}

// --- Heuristics -----------------------------------------------------------------------------

// West holds every club still out after three rounds of them.
const std::vector<std::string> kClubDeal = {
    "AC 6C 5C AS KS QS JS AH 10H 9H AD 10D 9D", "KC QC JC 10C 9C 8C 7C KH QH JH KD QD JD",
    "4C 3C 2C 10S 9S 8S 7S 8H 7H 6H 8D 7D 6D", "6S 5S 4S 3S 2S 5H 4H 3H 2H 5D 4D 3D 2D"};

TEST_F(BridgeAICardPlay, ADefenderHoldingTheRestOfASuitLeadsIt) {
  BridgeAIPosition p(kClubDeal, SOUTH, "1N P 3N P P P");
  p.Play("KC 2C 2D AC 5C QC 3C 3D JC 4C 4D 6C");
  const BridgeAIPlayerSAYC player(Player::BEGINNER);
  const BridgeAIPlaySituation s = p.Situation(player);
  ASSERT_EQ(s.m_nOwnHand, Player::LEFT_DEFENDER);
  double bestClub = -1, bestOther = -1;
  for (int i = 0; i < s.m_nTotalCount; ++i) {
    const BridgeAICard card = s.m_pbhHands[s.m_nOwnHand]->GetUnplayedCard(i + 1);
    const double score = Player::ScoreTestPlay(s, card);
    (card.GetSuitCode() == Card::ClubsSuit.GetCode() ? bestClub : bestOther) =
        std::max(score, card.GetSuitCode() == Card::ClubsSuit.GetCode() ? bestClub : bestOther);
  }
  EXPECT_GT(bestClub, 5.0);
  EXPECT_LT(bestOther, 2.0);
  EXPECT_EQ(player.GetTrialPlay(p.play, s).GetSuitCode(), Card::ClubsSuit.GetCode());
}

TEST_F(BridgeAICardPlay, TheLowestDiscardGainsAQuarter) {
  // East, void in clubs, discards on the opening lead.
  BridgeAIPosition p(kClubDeal, SOUTH, "1N P 3N P P P");
  p.Play("KC 2C");
  const BridgeAIPlayerSAYC player(Player::BEGINNER);
  const BridgeAIPlaySituation s = p.Situation(player);
  ASSERT_EQ(s.m_nOwnHand, Player::RIGHT_DEFENDER);
  // Beside the quarter, the two differs from the three by one outstanding
  // rank over 200.
  EXPECT_NEAR(Player::ScoreTestPlay(s, AICard("2D")) - Player::ScoreTestPlay(s, AICard("3D")), 0.25 + 1 / 200.0,
              1e-9);
  EXPECT_NEAR(Player::ScoreTestPlay(s, AICard("2H")) - Player::ScoreTestPlay(s, AICard("3H")), 0.25 + 1 / 200.0,
              1e-9);
}

}  // namespace
}  // namespace bridgeaitest
