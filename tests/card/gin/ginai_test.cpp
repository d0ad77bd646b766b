// The computer seat: its knock target, the danger of a card, the discard with
// gin, and the up-card decision.
#include <gtest/gtest.h>

#include "tests/card/gin/gintesting.h"

namespace {

using gintest::Card;
using gintest::GinTest;

TEST(GinKnockTarget, FallsWithWhatTheOpponentShowed) {
  const int expected[16] = {10, 10, 10, 9, 9, 8, 8, 7, 6, 5, 4, 4, 3, 3, 2, 1};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(GetGinKnockTargetForIndex(i), expected[i]) << i;
  EXPECT_EQ(GetGinKnockTargetForIndex(-3), 10);
  EXPECT_EQ(GetGinKnockTargetForIndex(40), 1);
}

TEST_F(GinTest, ExpertTargetFallsAndNeverRises) {
  m_oState.SetGinSkillLevel(3);
  Deal("AC 2C 3C 4D 5D 6D 7S 8S 9S QH", "KD 3H QC JD 9H 9C 2H 5H 4H JC", "6C");
  // Three high discards: index 3, target 9.
  gintest::Fill(Rec().seats[1].ownDiscards, GIN_DECK_SIZE, "KH QS JH");
  m_oAI.UpdateKnockTarget(0);
  EXPECT_EQ(Rec().seats[0].knockTarget, 9);
  // An ace and a two (low sum 8): index 5 + 4 = 9, target 5.
  gintest::Fill(Rec().seats[1].ownDiscards, GIN_DECK_SIZE, "KH QS JH AD 2D");
  m_oAI.UpdateKnockTarget(0);
  EXPECT_EQ(Rec().seats[0].knockTarget, 5);
  EXPECT_NE(Log().find("New expert knock target is: 5"), std::string::npos);
  // Fewer discards later in a hand cannot raise it.
  gintest::Fill(Rec().seats[1].ownDiscards, GIN_DECK_SIZE, "KH");
  m_oAI.UpdateKnockTarget(0);
  EXPECT_EQ(Rec().seats[0].knockTarget, 5);
  // Fifteen discards: the lowest target.
  gintest::Fill(Rec().seats[1].ownDiscards, GIN_DECK_SIZE, "KH QS JH 10H 10C 9D 8D 7D 6H 6S JS QD KD KC 8C");
  m_oAI.UpdateKnockTarget(0);
  EXPECT_EQ(Rec().seats[0].knockTarget, 1);
}

TEST_F(GinTest, ElevenMeldedCardsKnockWithGin) {
  Deal("2H 3H 4H 5H 6H 7H 8H KC KD KS", "KD 3C QC JD 9D 9C 2D 5D 4D JC", "6C");
  Hand(0, "2H 3H 4H 5H 6H 7H 8H KC KD KS KH");
  Hand(1, "3C QC JD 9D 9C 2D 5D 4D JC 10C");
  bool knock = false;
  EXPECT_EQ(m_oAI.ChooseDiscard(0, knock), Card("2H"));
  EXPECT_TRUE(knock);
}

TEST_F(GinTest, KnocksWithTheHighestDeadwoodWhenItMay) {
  Deal("AC 2C 3C 4D 5D 6D 7S 8S 9S 4H", "KD 3H QC JD 9H 9C 2H 5H 4C JC", "6C");
  Rec().currentSeat = 0;
  m_oState.DrawFromStock(0);  // the king of spades
  bool knock = false;
  EXPECT_EQ(m_oAI.ChooseDiscard(0, knock), Card("KS"));
  EXPECT_TRUE(knock);
}

TEST_F(GinTest, DangerOfACard) {
  Deal("AC 2C 3C 4D 5D 6D 7S 8S 9S QH", "KD 3H QC JD 9H 9C 2H 5H 4H JC", "6C");
  Rec().currentSeat = 0;
  const CardCode drawn = m_oState.DrawFromStock(0);
  CardCode grouping[GIN_GROUPING_SIZE];
  m_oState.GroupHand(0, Rec().seats[0].hand, nullptr, grouping);
  // The card just drawn: 15, whatever else it would be.
  EXPECT_EQ(m_oAI.GetDanger(0, drawn, nullptr, grouping), 15);
  // Queen of hearts: both neighbours open +2, no queen seen +2, high -1.
  EXPECT_EQ(m_oAI.GetDanger(0, Card("QH"), nullptr, grouping), 3);
  // An opponent that took two queens from the pile will use any queen.
  gintest::Fill(Rec().seats[1].takenFromDiscards, GIN_HAND_SIZE, "QC QD");
  EXPECT_EQ(m_oAI.GetDanger(0, Card("QH"), nullptr, grouping), 16);
}

TEST_F(GinTest, AThreeOnTheOfferIsNeverTakenForBeingLow) {
  // Nothing in the hand goes with the three of diamonds.
  Deal("AC 5C 9C 4H 8H QH 6S 10S KS 7D", "KD 3H QC JD 9H 9C 2H 5H 4C JC", "3D", 1);
  Rec().currentSeat = 0;
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(m_oAI.ShouldITakeUpCard(0));
  // An ace on the offer is taken two times in three.
  gintest::Fill(Rec().discards, GIN_DECK_SIZE, "AD");
  int taken = 0;
  for (int i = 0; i < 300; ++i) taken += m_oAI.ShouldITakeUpCard(0) ? 1 : 0;
  EXPECT_GT(taken, 160);
  EXPECT_LT(taken, 240);
}

TEST_F(GinTest, TakesADiscardThatMakesASet) {
  Deal("7C 7D 5C 9C 4H 8H QH 6S 10S KS", "KD 3H QC JD 9H 9C 2H 5H 4C JC", "7S", 5);
  EXPECT_TRUE(m_oAI.ShouldITakeUpCard(0));
}

// Late in a hand both seats hold two deadwood cards, one of them a queen,
// and each takes the other's queen from the pile to pair it. Throwing back
// its older queen kept three queens going round for ever with the stock
// never touched; the pair is kept and the hand goes on to its end.
TEST_F(GinTest, APairTakenLateIsKeptAndTheHandEnds) {
  Deal("AH 2H 3C 3D 3H 3S 4H 5H 6D QC", "4C 4S 5C 6C 7C 9C 9D 9H 9S QD",
       "KH JS 10D 8C 2S 7H 8D JH KC 10H QH QS", 41);
  Rec().currentSeat = 0;
  ASSERT_TRUE(m_oAI.ShouldITakeUpCard(0));
  m_oState.DrawFromDiscards(0);
  m_oState.SortDrawnCard(0);
  bool knock = false;
  const CardCode first = m_oAI.ChooseDiscard(0, knock);
  EXPECT_EQ(first, Card("6D"));
  EXPECT_FALSE(knock);
  m_oState.Discard(0, first, knock);

  // Two computer seats play the position out as the turn flow does.
  int turns = 0;
  while (!m_oState.IsHandOver() && turns < 100) {
    const int seat = Rec().currentSeat;
    if (m_oAI.ShouldITakeUpCard(seat))
      m_oState.DrawFromDiscards(seat);
    else
      m_oState.DrawFromStock(seat);
    m_oState.SortDrawnCard(seat);
    const CardCode discard = m_oAI.ChooseDiscard(seat, knock);
    m_oState.Discard(seat, discard, knock);
    ++turns;
  }
  EXPECT_TRUE(m_oState.IsHandOver()) << turns << " turns";
  EXPECT_FALSE(Asserted()) << Log();
}

TEST_F(GinTest, ChatLines) {
  m_oHooks.humanSeat = 0;
  CardRemark line;
  ASSERT_TRUE(m_oAI.GetChat(GIN_CHAT_PASSED, 1, line));
  EXPECT_EQ(line.seat, 1);
  EXPECT_EQ(line.situation, 1084);
  ASSERT_TRUE(m_oAI.GetChat(GIN_CHAT_TOOK_DISCARD, 0, line));
  EXPECT_EQ(line.seat, 1);
  EXPECT_EQ(line.situation, 4058);
  ASSERT_TRUE(m_oAI.GetChat(GIN_CHAT_TOOK_DISCARD, 1, line));
  EXPECT_EQ(line.situation, 4056);
  EXPECT_EQ(line.alternativeSituation, 1063);
  // A gin by the computer seat.
  Deal("AC 2C 3C 4D 5D 6D 7S 8S 9S 10S", "KH KD QH QC JD 9H 9C 2H 5H 4H", "6C");
  std::swap(Rec().seats[0].hand, Rec().seats[1].hand);
  Rec().knocker = 1;
  m_oState.ScoreHand();
  ASSERT_TRUE(m_oAI.GetChat(GIN_CHAT_KNOCK, 1, line));
  EXPECT_EQ(line.seat, 1);
  EXPECT_EQ(line.situation, 4054);
  EXPECT_DOUBLE_EQ(line.importance, 1.0);
  ASSERT_TRUE(m_oAI.GetChat(GIN_CHAT_MATCH_OVER, 0, line));
  EXPECT_EQ(line.seat, 1);
  EXPECT_EQ(line.situation, 1167);
  EXPECT_FALSE(m_oAI.GetChat(1, 0, line));
}

}  // namespace
