// The Gin lesson without a window: its step table, its checks, and the
// table rebuilt from the fixed decks for any step.
#include <gtest/gtest.h>

#include "Card/gin/gintutorial.h"
#include "tests/card/gin/gintesting.h"

namespace {

using gintest::Card;

class GinLesson : public gintest::GinTest {
 protected:
  void SetUp() override {
    m_oHooks.tutorial = true;
    m_oHooks.humanSeat = 0;
    GinTest::SetUp();
  }
};

TEST(GinLessonTable, EightyFiveRowsOfFiveTopicsSpokenByNumber) {
  const int32_t* table = GetGinTutorialTable();
  int rows = 0, lastStep = 0, lastTopic = 0;
  for (const int32_t* row = table; row[0] != 0; row += 5, ++rows) {
    EXPECT_GE(row[0], lastTopic);
    EXPECT_GE(row[1], lastStep);
    EXPECT_GE(row[2], 2);
    EXPECT_LE(row[2], 5);
    if (row[2] == 2) {
      EXPECT_GE(row[3], GIN_TUTORIAL_FIRST_LINE);
      EXPECT_LE(row[3], GIN_TUTORIAL_FIRST_LINE + 98);
      EXPECT_EQ(row[3] % 2, 0);
    }
    lastTopic = row[0];
    lastStep = row[1];
  }
  EXPECT_EQ(rows, 85);
  EXPECT_EQ(lastTopic, 5);
  EXPECT_EQ(lastStep, 51);
}

TEST(GinLessonTable, WhatThePlayerMayDoAtEachStep) {
  EXPECT_TRUE(GinTutorialAllowsPass(9));
  EXPECT_FALSE(GinTutorialAllowsPass(10));
  EXPECT_TRUE(GinTutorialAllowsStock(16));
  EXPECT_TRUE(GinTutorialAllowsDiscards(41));
  EXPECT_TRUE(GinTutorialNeedsKnock(42));
  EXPECT_EQ(GinTutorialExpectedDiscard(13), Card("KC"));
  EXPECT_EQ(GinTutorialExpectedDiscard(38), Card("JD"));
  EXPECT_EQ(GinTutorialExpectedDiscard(43), Card("5H"));
  EXPECT_EQ(GinTutorialExpectedDiscard(42), EMPTY_CARD);
  CardCode cards[8];
  EXPECT_EQ(GetGinTutorialPointerCards(6, cards, 8), 4);
  EXPECT_EQ(GetGinTutorialPointerCards(7, cards, 8), 0);
}

TEST_F(GinLesson, EveryRowRebuildsASoundTable) {
  for (const int32_t* row = GetGinTutorialTable(); row[0] != 0; row += 5) {
    SetUpGinTutorialState(m_oState, row[0], row[1]);
    ASSERT_TRUE(Rec().IsValid()) << row[0] << "/" << row[1];
  }
  EXPECT_FALSE(Asserted()) << Log();
}

TEST_F(GinLesson, TheFirstHandEndsInGinAndTheSecondInAKnock) {
  // The deal: South, the non-dealer, gets the first card; the jack of
  // hearts is turned up and the seven of spades is the first draw.
  EXPECT_FALSE(SetUpGinTutorialState(m_oState, 3, 8));
  EXPECT_EQ(Rec().upCard, Card("JH"));
  EXPECT_EQ(m_oState.GetTopStock(), Card("7S"));
  EXPECT_TRUE(HasCardCode(Rec().seats[0].hand, GIN_HAND_SIZE, Card("6D")));
  EXPECT_EQ(Rec().currentSeat, 0);
  EXPECT_EQ(Rec().activeSeat, 0);
  // Step 24: scored, gin, and the standings up.
  EXPECT_TRUE(SetUpGinTutorialState(m_oState, 3, 24));
  EXPECT_EQ(Rec().knocker, 0);
  EXPECT_TRUE(m_oState.IsGin());
  EXPECT_GT(Rec().seats[0].gameScore, 0);
  // Topic 4 replays all of the first hand and its scoring first.
  EXPECT_FALSE(SetUpGinTutorialState(m_oState, 4, 30));
  EXPECT_EQ(Rec().handsInGame, 2);
  EXPECT_EQ(Rec().seats[0].boxes, 1);
  EXPECT_EQ(Rec().dealer, 0);
  SetUpGinTutorialState(m_oState, 4, 31);
  EXPECT_EQ(Rec().upCard, Card("9C"));
  EXPECT_EQ(m_oState.CountHand(1), GIN_DEAL_SIZE);
  EXPECT_EQ(Rec().currentSeat, 1);
  // Step 42: the queen of diamonds taken, the knock armed.
  SetUpGinTutorialState(m_oState, 4, 42);
  EXPECT_TRUE(Rec().knockArmed);
  EXPECT_EQ(m_oState.CountHand(0), GIN_HAND_SIZE);
  EXPECT_TRUE(m_oState.CanKnock(0, Card("5H")));
  EXPECT_TRUE(SetUpGinTutorialState(m_oState, 4, 44));
  EXPECT_EQ(Rec().knocker, 0);
  EXPECT_FALSE(m_oState.IsGin());
  EXPECT_EQ(Rec().seats[0].deadwood, 8);
}

TEST_F(GinLesson, TheScoringExampleEndsTheGame) {
  EXPECT_TRUE(SetUpGinTutorialState(m_oState, 5, 47));
  EXPECT_TRUE(m_oState.IsGameOver());
  EXPECT_EQ(Rec().seats[0].boxes, 4);
  EXPECT_GT(Rec().seats[0].gameTotal, Rec().seats[1].gameTotal);
}

}  // namespace
