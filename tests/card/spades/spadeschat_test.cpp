// The table talk: who remarks on a bid, a trick and a scored hand, with which
// situation, alternative, chance and importance.
#include "tests/card/spades/spadesaifixture.h"

namespace {

// Each test writes a position into the state's record, has ChooseComment pick a remark through
// Comment, and checks the result with Expect. The chosen remark stays in a member, so Expect
// describes the latest Comment call and must follow it directly.
class SpadesChatTest : public SpadesAIFixture {
 protected:
  // Starts from a fresh SpadesChat, so nothing left by an earlier call can satisfy a later Expect.
  // The seat matters for bids; trick and hand events leave it at -1 and the chooser names the
  // speaker.
  bool Comment(int event, int seat = -1, bool fell0 = false, bool fell1 = false) {
    chat = SpadesChat();
    return ai.ChooseComment(event, chat, seat, fell0, fell1);
  }
  void Expect(int seat, int32_t situation, int32_t alternative, double chance, double importance) {
    EXPECT_EQ(chat.seat, seat);
    EXPECT_EQ(chat.situation, situation);
    EXPECT_EQ(chat.alternativeSituation, alternative);
    EXPECT_DOUBLE_EQ(chat.alternativeChance, chance);
    EXPECT_DOUBLE_EQ(chat.importance, importance);
  }
  SpadesChat chat;
};

TEST_F(SpadesChatTest, EveryComputerBidIsAnnounced) {
  // Both nils are a bid of 0 and differ only in the blind flag. Plain bids run in sequence from
  // 1108 for one, so nine gives 1108 + 8 = 1116.
  struct {
    int bid;
    bool blind;
    int32_t situation;
  } const cases[] = {
      {0, true, SPADES_SIT_I_BID_DOUBLE_NIL}, {0, false, SPADES_SIT_I_BID_NIL}, {1, false, 1108},
      {9, false, 1116},  {10, false, SPADES_SIT_TEN},  {11, false, SPADES_SIT_ELEVEN},
      {12, false, SPADES_SIT_TWELVE},  {13, false, SPADES_SIT_THIRTEEN},
  };
  for (const auto& c : cases) {
    state.live.seats[1].bid = static_cast<int8_t>(c.bid);
    state.live.seats[1].blind = c.blind;
    ASSERT_TRUE(Comment(SPADES_EVENT_BID, 1)) << c.bid;
    Expect(1, c.situation, -1, 0.0, 1.0);
  }
  // Seat 2 still has the blind flag the fixture's Bidding set, so this also shows that the flag
  // does not silence a bid above zero.
  for (int bid = 1; bid <= 13; ++bid) {
    state.live.seats[2].bid = static_cast<int8_t>(bid);
    EXPECT_TRUE(Comment(SPADES_EVENT_BID, 2)) << bid;
  }
}

TEST_F(SpadesChatTest, APersonsBidIsAnnouncedOnlyWhenTheirCharacterMaySpeak) {
  hooks.humanSeat = 0;
  state.live.seats[0].bid = 4;
  hooks.humanMaySpeak = false;
  EXPECT_FALSE(Comment(SPADES_EVENT_BID, 0));
  hooks.humanMaySpeak = true;
  ASSERT_TRUE(Comment(SPADES_EVENT_BID, 0));
  Expect(0, 1111, -1, 0.0, 1.0);
}

TEST_F(SpadesChatTest, NoComputerAtTheTableSaysNothing) {
  hooks.humanSeats = 0xF;
  // With these bids and the scores below, a table with computers does remark on the game's end, as
  // TheGamesEndSaysHowBigTheWinWas shows; only the seating makes the difference.
  Bids(4, 4, 4, 1);
  EXPECT_FALSE(Comment(SPADES_EVENT_BID, 1));
  Scores(510, 0, 480, 0);
  EXPECT_FALSE(Comment(SPADES_EVENT_HAND_SCORED));
}

TEST_F(SpadesChatTest, TheTrickThatBringsTheBagsToTenAndNotTheNext) {
  // North-South bid 4, have taken 5 and hold 8 bags: a sixth trick makes ten.
  Bids(2, 4, 2, 4);
  // Five tricks on a bid of 4 are one bag over, so the side stands at 8 + 1 = 9 before the trick
  // on the table.
  Scores(100, 8, 100, 0);
  Played(1, 0, "AC 2C 3C 4C");
  Played(2, 0, "AD 2D 3D 4D");
  Played(3, 0, "AH 2H 3H 4H");
  Played(4, 0, "KC 5C 6C 7C");
  Played(5, 0, "KD 5D 6D 7D");
  Hand(0, "KH 2S");
  Hand(1, "5H 3S");
  Hand(2, "6H 4S");
  Hand(3, "7H 5S");
  Table(0, "KH 5H 6H 7H");
  ASSERT_TRUE(Comment(SPADES_EVENT_TRICK));
  Expect(0, SPADES_SIT_WE_EXCEED_BAG_LIMIT, SPADES_SIT_BAD_RESULT_FOR_ME, 0.1, 1.0);
  // The seventh trick, North-South's eleventh bag, does not.
  Played(6, 0, "KH 5H 6H 7H");
  for (int seat = 0; seat < SPADES_NUM_PLAYERS; ++seat) Hand(seat, "");
  Table(0, "AS 3S 4S 5S");
  EXPECT_FALSE(Comment(SPADES_EVENT_TRICK));
}

TEST_F(SpadesChatTest, ALostNilComesBeforeTheSet) {
  // Nobody has a trick yet with two to play; East takes this one, which
  // sets North-South's two.
  state.live.trickNumber = 12;
  // One card in each hand besides the trick on the table: once East wins, a single trick remains
  // for a side that bid 1 + 1.
  Hand(0, "2D");
  Hand(1, "3D");
  Hand(2, "4D");
  Hand(3, "5D");
  Table(0, "2H 3H 4H 5H");
  Bids(1, 3, 1, 0);
  ASSERT_TRUE(Comment(SPADES_EVENT_TRICK));
  Expect(3, SPADES_SIT_WE_LOST_NIL, SPADES_SIT_BAD_RESULT_FOR_ME, 0.1, 1.0);
  // The same trick with East's nil replaced by a 3, which leaves only the set to remark on.
  Bids(1, 3, 1, 3);
  ASSERT_TRUE(Comment(SPADES_EVENT_TRICK));
  Expect(3, SPADES_SIT_PARTNERS_SET_THEM, SPADES_SIT_GOOD_RESULT_FOR_ME, 0.1, 1.0);
}

TEST_F(SpadesChatTest, TheGamesEndSaysHowBigTheWinWas) {
  Bids(4, 4, 4, 1);
  Scores(510, 0, 480, 0);
  ASSERT_TRUE(Comment(SPADES_EVENT_HAND_SCORED));
  Expect(2, SPADES_SIT_OPPONENTS_WIN_BARELY, -1, 0.5, 1.0);
  // The margin is now 350 points, against 30 above.
  Scores(250, 0, 600, 0);
  ASSERT_TRUE(Comment(SPADES_EVENT_HAND_SCORED));
  Expect(1, SPADES_SIT_OPPONENTS_WIN_BIG, -1, 0.5, 1.0);
  // The scores and speaker are unchanged, but seat 3 is seat 1's partner, so the win turns from
  // the opponents' into the partners'.
  hooks.humanSeat = 3;
  ASSERT_TRUE(Comment(SPADES_EVENT_HAND_SCORED));
  Expect(1, SPADES_SIT_PARTNERS_WIN_BIG, -1, 0.5, 1.0);
}

TEST_F(SpadesChatTest, BothSidesSetAndAMadeDoubleNil) {
  Bids(4, 4, 4, 4);
  Scores(100, 0, 120, 0);
  ASSERT_TRUE(Comment(SPADES_EVENT_HAND_SCORED, -1, true, true));
  EXPECT_EQ(chat.situation, SPADES_SIT_BOTH_TEAMS_SET);
  EXPECT_TRUE(hooks.IsPlayerAI(chat.seat));
  Bids(0, 4, 4, 4);
  state.live.seats[0].blind = 1;
  state.live.trickNumber = SPADES_HAND_OVER;  // no trick recorded: the nil bidder took none
  // Both sides are still reported as set, yet the made double nil takes precedence.
  ASSERT_TRUE(Comment(SPADES_EVENT_HAND_SCORED, -1, true, true));
  Expect(0, SPADES_SIT_WE_MADE_DOUBLE_NIL, SPADES_SIT_GOOD_RESULT_FOR_ME, 0.5, 1.0);
}

}  // namespace
