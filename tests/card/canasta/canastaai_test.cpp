// The computer player: pile takes it never makes, going out after the
// partner's no, the beginner's slips, large hands melded down first, the
// go-out question and answer, and who comments on a person's luck.
#include <set>

#include "tests/card/canasta/canastatesting.h"

namespace canastatest {
namespace {

// Sets up small fixed tables and asks the computer player for one decision at a time: a draw, a
// meld plan, a discard, an answer or a remark. Seats 1 and 3 form partnership 1, whose cards most
// tests arrange, while seats 0 and 2 form the person's side. A CanastaMeldPlan carries the
// decision, and PlanHandCount tells how many cards it would leave in hand. Choices with chance in
// them are repeated and judged by their frequency or by the set of results.
class CanastaPlayer : public CanastaTest {
 protected:
  void SetUp() override {
    CanastaTest::SetUp();
    // Natural cards from four up, so no draw from this stock brings a wild card or a red three.
    Stock("4C 5D 6H 7S 8C 9D 10H JS QC KD AH 4D 5H 6S 7C 8D 9H 10S");
  }
};

TEST_F(CanastaPlayer, NeverTakesAThreeOrWildTopCard) {
  for (int melded = 0; melded < 2; ++melded)
    for (const char* top : {"3S", "3C", "2C", "JoC"})
      for (int skill = 1; skill <= 3; ++skill) {
        // Rebuilds the table for each of the 24 combinations, so nothing set for one reaches the
        // next.
        SetUp();
        Rec().hasMelded[1] = static_cast<uint8_t>(melded);
        Row(1, SEVEN, melded ? "7C 7D 7H" : "");
        // Holds a pair of black threes, three wild cards and pairs of sevens and nines, so a
        // refusal comes from the top card and not from a lack of cards to meld with it.
        Hand(1, "3S 3C 2H 2D JoD 7S 7H 9C 9D KC");
        std::string pile = std::string("7C 8D ") + top;
        Pile(pile.c_str());
        Rec().currentPlayer = 1;
        CanastaMeldPlan plan;
        EXPECT_FALSE(m_oAI.ChooseDraw(1, plan, skill)) << top;
        EXPECT_FALSE(m_oAI.ChooseTakeWithoutStock(1, plan, skill)) << top;
      }
  EXPECT_FALSE(Asserted()) << Log();
}

TEST_F(CanastaPlayer, TakesAPileItCanMeldAndPlansTheLegalMeld) {
  // With the first meld already made, three kings are enough; at 30 points they would fall short
  // of an opening minimum of 50.
  Rec().hasMelded[1] = 1;
  Row(1, SEVEN, "7C 7D 7H");
  Hand(1, "KC KD 5C 6D 8H 9S 10C JD QH 4S");
  Pile("4D 5S 6C 8C 9D KH");
  Rec().currentPlayer = 1;
  CanastaMeldPlan plan;
  ASSERT_TRUE(m_oAI.ChooseDraw(1, plan, 3));
  // The two kings in hand and the one on top of the pile.
  EXPECT_EQ(plan.rows[KING][0], 3);
}

// West can go out: its partnership holds a canasta, its hand melds down to
// one card.
void GoingOutTable(CanastaTest& t, CanastaStateRecord& r) {
  r.hasMelded[1] = 1;
  // Seven sevens make the canasta that going out requires.
  Fill(r.melds[1][SEVEN], CANASTA_ROW_SLOTS, "7C 7D 7H 7S 7C 7D 7H");
  Fill(r.melds[1][NINE], CANASTA_ROW_SLOTS, "9C 9D 9H");
  // The nine joins its row and the three kings form a new one, which leaves the five as the last
  // discard.
  Fill(r.seats[1].hand, CANASTA_MAX_CARDS, "9S KC KD KH 5C");
  Fill(r.seats[3].hand, CANASTA_MAX_CARDS, "4C 4D 6C 6D 8C 8D 10C 10D JC");
  Fill(r.seats[0].hand, CANASTA_MAX_CARDS, "4H 6H 8H 10H JH QH");
  Fill(r.seats[2].hand, CANASTA_MAX_CARDS, "4S 6S 8S 10S JS QS");
  r.currentPlayer = 1;
  r.seats[1].hasDrawn = 1;
  (void)t;
}

TEST_F(CanastaPlayer, NoGoingOutPlanAfterThePartnersNo) {
  GoingOutTable(*this, Rec());
  CanastaMeldPlan plan;
  m_oAI.PlanTurn(1, plan, 3);
  EXPECT_LE(CanastaAI::PlanHandCount(plan), 1) << "free to go out, it does";
  EXPECT_TRUE(m_oAI.WantsToAskGoOut(1, 3));
  // Zero records the partner's no. From here a plan must keep two cards, since with one left the
  // discard would empty the hand.
  Rec().seats[1].goOutAnswer = 0;
  for (int skill = 1; skill <= 3; ++skill) {
    m_oAI.PlanTurn(1, plan, skill);
    EXPECT_GE(CanastaAI::PlanHandCount(plan), 2) << skill;
  }
  EXPECT_FALSE(Asserted()) << Log();
}

TEST_F(CanastaPlayer, APartnerWithWildCardsOrANearCanastaSaysNo) {
  GoingOutTable(*this, Rec());
  // The partner's nine cards hold no wild card and nothing for a nearly full row, so the answer
  // starts as yes and the changes below turn it.
  EXPECT_EQ(m_oAI.DecideGoOutAnswer(3, 3), 1);
  Hand(3, "4C 2D JoC 8C");
  EXPECT_EQ(m_oAI.DecideGoOutAnswer(3, 3), 0) << "two wild cards";
  Hand(3, "4C 9S 8C");
  // Six nines on the table, and the partner holds the seventh.
  Row(1, NINE, "9C 9D 9H 9C 9D 9H");
  EXPECT_EQ(m_oAI.DecideGoOutAnswer(3, 3), 0) << "a canasta one card away";
}

TEST_F(CanastaPlayer, TheBeginnerSlipsAboutOneDiscardInThree) {
  // A black three on a big pile is the only good discard.
  Hand(1, "3C 4D 6H 8S 9C JD QH KS AC 10D");
  Pile("5C 5D 6C 7D 7H 8D 9H 10H JH QD KH AD");
  Rec().currentPlayer = 1;
  // Indexed by skill, with entry 0 unused. A slip that picks among all ten cards still hits the
  // black three one time in ten and goes unnoticed, hence the 9/10: 0.3 for skill 1, about 0.08
  // for skill 2.
  const double expected[] = {0.0, 1.0 / 3 * 9 / 10, 1.0 / 11 * 9 / 10, 0.0};
  for (int skill = 1; skill <= 3; ++skill) {
    int slips = 0;
    const int tries = 3000;
    for (int i = 0; i < tries; ++i) {
      CanastaMeldPlan plan;
      m_oAI.Prepare(1, plan, skill);
      if (m_oAI.ChooseDiscard(plan) != Card("3C")) ++slips;
    }
    // Over 3000 tries the standard error at 0.3 is about 0.008, so a margin of 0.04 leaves chance
    // failures very rare.
    EXPECT_NEAR(static_cast<double>(slips) / tries, expected[skill], 0.04) << skill;
  }
}

TEST_F(CanastaPlayer, TheDiscardIsChosenAtRandomAmongEquals) {
  // Two copies of two cards of one rank: the set can hold just two codes, and with even odds 50
  // tries practically always show both.
  Hand(1, "5C 5C 5D 5D");
  Rec().currentPlayer = 1;
  std::set<CardCode> chosen;
  for (int i = 0; i < 50; ++i) {
    CanastaMeldPlan plan;
    m_oAI.Prepare(1, plan, 3);
    chosen.insert(m_oAI.ChooseDiscard(plan));
  }
  EXPECT_EQ(chosen.size(), 2u);
}

TEST_F(CanastaPlayer, ALargeHandIsMeldedDownBeforeTheSearch) {
  Rec().hasMelded[1] = 1;
  Row(1, ACEHIGH, "AC AD AH");
  Hand(1, "4C 4D 4H 4S 5C 5D 5H 5S 6C 6D 6H 6S 7C 7D 7H 7S 8C 8D 8H 8S 9C 9D 9H 9S 10C 10D 10H 10S JC JD");
  Drawn(1);
  CanastaMeldPlan plan;
  m_oAI.Prepare(1, plan, 2);
  // Seven ranks of four and two jacks. Laying down one full rank leaves 26, so reaching 25 takes
  // cards from more than one rank.
  ASSERT_EQ(CanastaAI::PlanHandCount(plan), 30);
  m_oAI.ReduceLargeHand(plan);
  EXPECT_LE(CanastaAI::PlanHandCount(plan), 25);
  m_oAI.PlanTurn(1, plan, 2);
  EXPECT_LE(CanastaAI::PlanHandCount(plan), 25);
  EXPECT_FALSE(Asserted()) << Log();
}

TEST_F(CanastaPlayer, APersonsEventIsNeverCommentedOnByNorth) {
  Hand(0, "5C");
  for (int event : {0, 1, 2, 3, 4, 5, 10}) {
    std::set<int> speakers;
    for (int i = 0; i < 60; ++i) {
      Rec().pendingSeat = 0;
      CardRemark chat;
      // A call may end in silence, so speakers are gathered over many tries and silence is no
      // failure unless it lasts through all 60.
      if (m_oAI.ChooseChat(event, chat)) speakers.insert(chat.seat);
    }
    EXPECT_FALSE(speakers.empty()) << event;
    // Seat 2 is the person's partner and seat 0 the person, which leaves the remark to seats 1 and
    // 3.
    EXPECT_EQ(speakers.count(2), 0u) << event;
    EXPECT_EQ(speakers.count(0), 0u) << event;
  }
  // A computer's own event is its own to speak.
  Hand(2, "5D");
  Rec().pendingSeat = 2;
  CardRemark chat;
  ASSERT_TRUE(m_oAI.ChooseChat(CANASTA_EVENT_CANASTA, chat));
  EXPECT_EQ(chat.seat, 2);
  EXPECT_EQ(chat.situation, CANASTA_SIT_I_MAKE_CANASTA);
  EXPECT_FALSE(m_oAI.ChooseChat(CANASTA_EVENT_HAND_OVER, chat));
}

TEST_F(CanastaPlayer, TheGamesEndIsToldByTheWinners) {
  Rec().score[0] = 5200;
  Rec().score[1] = 3000;
  // The pending seat belongs to the losing side here, yet seat 2 speaks: the scores decide the
  // speaker, and the person in seat 0 is passed over.
  Rec().pendingSeat = 1;
  CardRemark chat;
  ASSERT_TRUE(m_oAI.ChooseChat(CANASTA_EVENT_GAME_OVER, chat));
  EXPECT_EQ(chat.situation, CANASTA_SIT_PARTNERS_WIN_BIG);
  EXPECT_EQ(chat.seat, 2);
  // The lead is now 300 the other way, against 2200 before, so both the winning side and the size
  // of the win change.
  Rec().score[1] = 5500;
  ASSERT_TRUE(m_oAI.ChooseChat(CANASTA_EVENT_GAME_OVER, chat));
  EXPECT_EQ(chat.situation, CANASTA_SIT_OPPONENTS_WIN_BARELY);
  EXPECT_EQ(chat.seat, 1);
}

}  // namespace
}  // namespace canastatest
