// The eight move scripts on a table without pictures: what each performs,
// which flights it takes at which pace, where South's drawn card lands and
// how a far seat's long sequence speeds up.
#include <gtest/gtest.h>

#include "Card/canasta/canastagame.h"
#include "Card/canasta/room/canastascripts.h"
#include "tests/card/canasta/canastatesting.h"

namespace {

using namespace canastatest;

constexpr int N = CANASTA_MAX_CARDS;

class NoHooks : public CanastaGameHooks {
 public:
  void CueTurn(int) override {}
  void RunMove(const CanastaMove&) override {}
};

class CanastaScriptsTest : public CanastaTest {
 protected:
  CanastaScriptsTest() : m_oGame(m_oState, m_oAI, m_oFlow, m_oRandom), m_oTable(m_oState, m_oGame) {}

  CanastaMove Move(int kind, int seat, const char* card = nullptr) {
    CanastaMove move;
    move.kind = kind;
    move.seat = seat;
    if (card) move.card = Card(card);
    return move;
  }
  int CountAll() {
    int n = m_oState.GetDrawPileCount() + m_oState.GetDiscardPileCount();
    for (int seat = 0; seat < 4; ++seat) n += m_oState.GetHandCount(seat);
    for (int team = 0; team < 2; ++team)
      for (int row = 0; row < CANASTA_ROWS; ++row) n += m_oState.GetRowCount(team, row);
    return n;
  }

  NoHooks m_oFlow;
  CanastaGame m_oGame;
  CanastaHeadlessTable m_oTable;
};

TEST_F(CanastaScriptsTest, TheDealFliesOnlyAboveSpeedFour) {
  struct Case {
    int speed;
    size_t flights;
  };
  for (const Case c : {Case{0, 0u}, Case{1, 0u}, Case{4, 0u}, Case{5, 44u}}) {
    m_oState.Reset();
    Rec().dealer = 2;
    m_oTable.SetSpeed(c.speed);
    m_oTable.ClearFlights();
    ASSERT_TRUE(m_oTable.Run(Move(CANASTA_MOVE_DEAL, -1))) << c.speed;
    EXPECT_EQ(m_oTable.GetFlights().size(), c.flights) << c.speed;
    for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(m_oState.GetHandCount(seat), 11) << c.speed;
    EXPECT_EQ(m_oState.GetDrawPileCount(), 64);
    EXPECT_EQ(CountAll(), N);
  }
  // One tick a step, card by card from the dealer's left: East first.
  EXPECT_EQ(m_oTable.GetFlights()[0].ticks, 1);
  EXPECT_EQ(m_oTable.GetFlights()[0].x, 300);
  EXPECT_EQ(m_oTable.GetFlights()[1].x, 0);
  // The shuffle once per deal, the deal sound at each of South's cards.
  EXPECT_EQ(m_oTable.GetSoundCount(CANASTA_SOUND_SHUFFLE), 4);
  EXPECT_EQ(m_oTable.GetSoundCount(CANASTA_SOUND_DEAL), 44);
  EXPECT_FALSE(Asserted()) << Log();
}

TEST_F(CanastaScriptsTest, TheFirstUpCardFliesAtHalfSpeedAndOtherMovesAtTheSetting) {
  Stock("9C 4D");
  Hand(1, "5C 6C");
  m_oTable.SetSpeed(3);
  ASSERT_TRUE(m_oTable.Run(Move(CANASTA_MOVE_TURN_UP, 2, "9C")));
  ASSERT_EQ(m_oTable.GetFlights().size(), 1u);
  EXPECT_EQ(m_oTable.GetFlights()[0].ticks, 6);
  EXPECT_EQ(m_oState.GetDiscardPileTopCard(), Card("9C"));
  EXPECT_EQ(m_oState.GetDrawPileCount(), 1);
  // West's draw: a back flies to West's hand at the setting's pace.
  m_oTable.ClearFlights();
  ASSERT_TRUE(m_oTable.Run(Move(CANASTA_MOVE_DRAW, 1, "4D")));
  ASSERT_EQ(m_oTable.GetFlights().size(), 1u);
  EXPECT_EQ(m_oTable.GetFlights()[0].ticks, 3);
  EXPECT_EQ(m_oTable.GetFlights()[0].card, FACE_DOWN_CARD);
  EXPECT_EQ(m_oTable.GetFlights()[0].x, 100);
  EXPECT_EQ(m_oState.GetHandCount(1), 3);
  // At speed 0 the same moves take no flight at all.
  m_oTable.SetSpeed(0);
  m_oTable.ClearFlights();
  CanastaMove meld = Move(CANASTA_MOVE_PLAY_CARD, 1, "5C");
  Row(1, 5, "5D 5H");
  ASSERT_TRUE(m_oTable.Run(meld));
  EXPECT_TRUE(m_oTable.GetFlights().empty());
  EXPECT_EQ(m_oState.GetRowCount(1, 5), 3);
  EXPECT_EQ(m_oTable.GetLitMelds(), 0);
}

TEST_F(CanastaScriptsTest, SouthsDrawnCardLandsWhereItsColumnWillBe) {
  struct Case {
    const char* hand;
    const char* card;
    int x, y;
  };
  const Case cases[] = {
      // A rank South holds: one place further down its column.
      {"4C 4D 6C", "4H", 280, 435 + 60},
      // A fifth four opens a second column: the top of it.
      {"4C 4D 4H 4S 6C", "4C", 300, 435},
      // A rank South lacks opens a column of its own between the others.
      {"4C 6C", "5D", 300, 435},
      // A joker goes into the first column, below the jokers held.
      {"JoC 4C", "JoD", 280, 465},
      {"4C", "JoD", 280, 435},
  };
  for (const Case& c : cases) {
    CardCode hand[N];
    Fill(hand, N, c.hand);
    const CanastaPoint at = GetCanastaSouthDrawTarget(hand, Card(c.card));
    EXPECT_EQ(at.x, c.x) << c.hand << " + " << c.card;
    EXPECT_EQ(at.y, c.y) << c.hand << " + " << c.card;
  }
  // Seventeen columns close the step to 19.
  CardCode wide[N];
  Fill(wide, N, "JoC 2C 3C 4C 5C 6C 7C 8C 8D 8H 8S 8C 9C 9D 9H 9S 9C 10C JC QC KC AC AD AH AS AC");
  EXPECT_EQ(GetCanastaSouthDrawTarget(wide, Card("KD")).x, 280 + 14 * 19);
}

TEST_F(CanastaScriptsTest, EastsLongSequenceSpeedsUpAfterTheFourthAndTenthCard) {
  Hand(3, "4C 4D 4H 5C 5D 5H 6C 6D 6H 7C 7D 7H 9S");
  CanastaMove move = Move(CANASTA_MOVE_PLAY_SEQUENCE, 3);
  for (int row = 4; row <= 7; ++row) move.plan.rows[row][0] = 3;
  move.discard = Card("9S");
  m_oTable.SetSpeed(6);
  ASSERT_TRUE(m_oTable.Run(move));
  const auto& flights = m_oTable.GetFlights();
  ASSERT_EQ(flights.size(), 13u);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(flights[static_cast<size_t>(i)].ticks, i < 4 ? 6 : i < 10 ? 3 : 2) << i;
  EXPECT_EQ(flights[12].ticks, 6);  // the discard at the setting's pace
  EXPECT_EQ(m_oState.GetHandCount(3), 0);
  EXPECT_EQ(m_oState.GetDiscardPileTopCard(), Card("9S"));
  EXPECT_EQ(Rec().currentPlayer, 0);
  EXPECT_EQ(m_oTable.GetLitMelds(), 0);
  // The pace by seat: North halves from the seventh card, West never; at
  // speed 2 East halves from the fifth.
  EXPECT_EQ(GetCanastaSequenceTicks(2, 5, 6), 6);
  EXPECT_EQ(GetCanastaSequenceTicks(2, 6, 6), 3);
  EXPECT_EQ(GetCanastaSequenceTicks(1, 11, 6), 6);
  EXPECT_EQ(GetCanastaSequenceTicks(3, 11, 2), 1);
  EXPECT_EQ(GetCanastaSequenceTicks(3, 11, 1), 1);
}

TEST_F(CanastaScriptsTest, AnEmptyPlanGoesStraightToTheDiscard) {
  Hand(1, "4C 5C 9S");
  Rec().currentPlayer = 1;
  Drawn(1);
  CanastaMove move = Move(CANASTA_MOVE_PLAY_SEQUENCE, 1);
  move.discard = Card("9S");
  m_oTable.SetSpeed(2);
  ASSERT_TRUE(m_oTable.Run(move));
  ASSERT_EQ(m_oTable.GetFlights().size(), 1u);
  EXPECT_EQ(m_oTable.GetFlights()[0].x, 465);
  EXPECT_EQ(m_oState.GetDiscardPileTopCard(), Card("9S"));
  EXPECT_EQ(m_oState.GetHandCount(1), 2);
}

TEST_F(CanastaScriptsTest, PileTakesMeldTheTopCardThenTheRest) {
  // The computer's take: the top card, then the hand's cards of the plan.
  Pile("4D 8C");
  Hand(3, "8D 8H 9C");
  Rec().currentPlayer = 3;
  CanastaMove take = Move(CANASTA_MOVE_PLAY_DISCARD_LEGALIZE, 3, "8C");
  take.plan.rows[8][0] = 3;
  m_oTable.SetSpeed(1);
  ASSERT_TRUE(m_oTable.Run(take));
  EXPECT_EQ(m_oTable.GetFlights().size(), 3u);
  EXPECT_EQ(m_oState.GetRowCount(1, 8), 3);
  EXPECT_EQ(m_oState.GetHandCount(3), 1);
  // The rest of the pile flies whole into East's hand.
  m_oTable.ClearFlights();
  ASSERT_TRUE(m_oTable.Run(Move(CANASTA_MOVE_TAKE_PILE, 3)));
  EXPECT_EQ(m_oTable.GetFlights().size(), 1u);
  EXPECT_EQ(m_oState.GetHandCount(3), 2);
  EXPECT_EQ(m_oState.GetDiscardPileCount(), 0);
  EXPECT_EQ(m_oTable.GetLitMelds(), 0);
  EXPECT_FALSE(Asserted()) << Log();
}

}  // namespace
