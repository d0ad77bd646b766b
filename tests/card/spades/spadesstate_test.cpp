// The Spades rules: who bids and leads, which card may be played, spades
// breaking, the claim, the replay of a hand, and the standings queries.
#include <gtest/gtest.h>

#include <cstring>

#include "Card/spades/spadesstate.h"
#include "tests/support/cardnotation.h"
#include "tools/spades/spadesrandomplay.h"

namespace {

using cardtest::Card;
using cardtest::Fill;

// Checks the rules by putting a SpadesState into a chosen position and asking it questions. Begin
// starts a new game and then overwrites trick, leader, dealer and bids, so it has to come before
// Hand or any other change to the live data. Tests that need real play use a SpadesRandomTable
// instead, which deals, bids and plays by itself from a seed. The settings and the tutorial flag
// live in the hooks, outside the state, and keep their values when Begin is called again.
class SpadesRules : public testing::Test {
 protected:
  SpadesRules() : state(hooks, random) { state.Init(); }

  // A hand in play at the trick: the dealer before the leader, every seat bid.
  void Begin(int trick, int leader) {
    state.NewGame();
    SpadesStateData& r = state.live;
    r.trickNumber = static_cast<int8_t>(trick);
    r.leader = static_cast<int8_t>(leader);
    // The dealer sits just before the leader, so a leader of 2 makes seat 1 the dealer.
    r.dealer = static_cast<int8_t>(SpadesState::GetPreviousSeat(leader));
    for (SpadesSeat& seat : r.seats) {
      seat.bid = 3;
      seat.blind = 0;
    }
  }
  void Hand(int seat, const char* cards) { Fill(state.live.seats[seat].hand, SPADES_HAND_SIZE, cards); }

  TableSpadesHooks hooks;
  Random random{1};
  // Declared last because members are built in declaration order and its constructor is handed the
  // hooks and the generator.
  SpadesState state;
};

TEST_F(SpadesRules, TheDealerBidsFirstAndTheDealersLeftLeads) {
  Begin(1, 2);
  // Begin left everyone with a bid of 3; -1 means not yet bid, which reopens the bidding.
  for (SpadesSeat& seat : state.live.seats) seat.bid = -1;
  EXPECT_EQ(state.GetNextBidder(), 1);
  for (int seat : {1, 2, 3}) state.live.seats[seat].bid = 2;
  // While a bid is missing the current player is the next bidder; once the last one is in, it is
  // the leader.
  EXPECT_EQ(state.GetCurrentPlayer(), 0);
  state.live.seats[0].bid = 2;
  EXPECT_TRUE(state.IsBiddingDone());
  EXPECT_EQ(state.GetCurrentPlayer(), 2);
}

TEST_F(SpadesRules, ThirteenSpadesMayLeadASpadeAndOneOtherCardMayNot) {
  Begin(1, 1);
  Hand(1, "2S 3S 4S 5S 6S 7S 8S 9S 10S JS QS KS AS");
  int reason = -1;
  EXPECT_TRUE(state.IsLegalPlay(1, Card("2S"), &reason));
  EXPECT_EQ(reason, SPADES_LEGAL);
  // One club is enough to forbid the spade lead, since the hand now has something else to lead.
  Hand(1, "2C 3S 4S 5S 6S 7S 8S 9S 10S JS QS KS AS");
  EXPECT_FALSE(state.IsLegalPlay(1, Card("3S"), &reason));
  EXPECT_EQ(reason, SPADES_NOT_BROKEN);
  EXPECT_STREQ(GetSpadesReasonKey(reason), "SID_SPADES_SPADESNOTBROKEN");
  EXPECT_TRUE(state.IsLegalPlay(1, Card("2C"), &reason));
}

TEST_F(SpadesRules, AFollowerHoldingTheLedSuitMustPlayIt) {
  Begin(1, 0);
  Hand(0, "5H");
  Hand(1, "2H KC");
  // The lead goes through PlayCard so that the trick has a led suit to follow.
  state.PlayCard(0, Card("5H"));
  int reason = -1;
  EXPECT_FALSE(state.IsLegalPlay(1, Card("KC"), &reason));
  EXPECT_EQ(reason, SPADES_MUST_FOLLOW_SUIT);
  EXPECT_STREQ(GetSpadesReasonKey(reason), "SID_SPADES_MUSTFOLLOWSUIT");
  EXPECT_TRUE(state.IsLegalPlay(1, Card("2H"), &reason));
}

TEST_F(SpadesRules, ASpadeOnAnotherSuitBreaksSpadesNowAndForTheNextLead) {
  Begin(1, 0);
  Hand(0, "5H 9D");
  Hand(1, "2S 3D");
  Hand(2, "6H 4D");
  Hand(3, "7H 5D");
  state.PlayCard(0, Card("5H"));
  ASSERT_TRUE(state.IsLegalPlay(1, Card("2S")));
  state.PlayCard(1, Card("2S"));
  // The argument says whether the trick in progress counts. The 2S has just fallen, so spades are
  // broken with it and unbroken without it.
  EXPECT_TRUE(state.AreSpadesBroken(true));
  EXPECT_TRUE(state.AreSpadesBrokenInCurrentTrick());
  EXPECT_FALSE(state.AreSpadesBroken(false));
  state.PlayCard(2, Card("6H"));
  state.PlayCard(3, Card("7H"));
  // The 2S is the only spade among three hearts, so seat 1 wins and leads next.
  EXPECT_EQ(state.CompleteTrick(), 1);
  state.ClearTrick();
  // Neither CompleteTrick nor ClearTrick is relied on to move to the next trick; the test steps
  // the number itself, and the 2S then belongs to an earlier trick.
  ++state.live.trickNumber;
  EXPECT_TRUE(state.AreSpadesBroken(false));
  EXPECT_FALSE(state.AreSpadesBrokenInCurrentTrick());
  Hand(1, "3D 4S");
  // Seat 1 still holds a diamond, so the spade lead is legal only because spades were broken.
  EXPECT_TRUE(state.IsLegalPlay(1, Card("4S")));
  EXPECT_TRUE(state.HasShownOut(1, HEARTS));
  EXPECT_FALSE(state.HasShownOut(2, HEARTS));
}

TEST_F(SpadesRules, AClaimIsOfferedOnlyInTricksSixToTwelveWithTheOptionOutsideTheTutorial) {
  struct Case {
    int trick;
    bool option;
    bool tutorial;
    bool canClaim;
  } cases[] = {{5, true, false, false}, {6, true, false, true},  {12, true, false, true},
               {13, true, false, false}, {8, false, false, false}, {8, true, true, false}};
  for (const Case& c : cases) {
    Begin(c.trick, 0);
    // The two top spades cannot lose, which leaves the trick number, the option and the tutorial
    // to decide each case.
    Hand(0, "AS KS");
    Hand(1, "2S 3S");
    Hand(2, "4C 5C");
    Hand(3, "2H 3H");
    hooks.settings.finishEarly = c.option;
    hooks.tutorial = c.tutorial;
    EXPECT_EQ(state.CanClaim(0), c.canClaim) << "trick " << c.trick << " option " << c.option << " tutorial "
                                             << c.tutorial;
  }
  // The last case left the tutorial on, which would refuse the claim for the wrong reason.
  hooks.tutorial = false;
  hooks.settings.finishEarly = 1;
  Begin(8, 0);
  // Seat 1 has no club and could trump the ace with the 2S. The claim is refused even though
  // leading the ace of spades first would draw that spade.
  Hand(0, "AC AS");
  Hand(1, "2S");
  EXPECT_FALSE(state.CanClaim(0)) << "any spade beats the ace of clubs";
  EXPECT_FALSE(state.CanClaim(1)) << "only the leader claims";
}

TEST_F(SpadesRules, AClaimFillsTheRestOfTheHandClubsFirstAllTakenByTheClaimer) {
  Begin(11, 2);
  Hand(2, "AC AD AS");
  Hand(0, "2C 3C 4H");
  Hand(1, "5D 6H 7H");
  Hand(3, "2H 3H 5H");
  state.ClaimRemainingTricks(2);
  EXPECT_EQ(state.GetTrickNumber(), SPADES_HAND_OVER);
  const struct {
    int trick;
    const char* cards;  // by seat
  } expected[] = {{11, "2C 5D AC 2H"}, {12, "3C 6H AD 3H"}, {13, "4H 7H AS 5H"}};
  for (const auto& e : expected) {
    // Tricks count from 1 but their records from 0, so trick 11 is record 10.
    const SpadesTrick& record = state.live.tricks[e.trick - 1];
    EXPECT_EQ(record.leader, 2);
    EXPECT_EQ(cardtest::Cards(e.cards), std::vector<CardCode>(record.cards, record.cards + 4)) << e.trick;
    EXPECT_EQ(state.GetWinnerOfTrick(e.trick), 2);
  }
  EXPECT_EQ(state.GetTricksTaken(2), 3);
  EXPECT_EQ(CountCards(state.live.seats[2].hand), 3) << "the hands keep the claimed cards";
  EXPECT_TRUE(state.live.IsValid());
}

TEST_F(SpadesRules, ReplayFromTheFirstTrickBidsAgainOnlyWhenAsked) {
  SpadesRandomTable table(5);
  // With claims off, the hand is played out card by card to the end.
  table.Hooks().settings.finishEarly = 0;
  SpadesState& s = table.State();
  s.NewGame();
  table.Deal();
  table.Bid();
  table.PlayTricks();
  // A copy, not a reference, because StartReplay rewrites the live data it is compared with.
  const SpadesStateData played = s.live;

  s.StartReplay(1, true);
  EXPECT_EQ(s.GetTrickNumber(), 1);
  for (int seat = 0; seat < SPADES_NUM_PLAYERS; ++seat) {
    EXPECT_EQ(s.GetBid(seat), -1);
    // Before bidding a seat counts as blind, as it has not yet looked at its hand.
    EXPECT_TRUE(s.IsBlind(seat));
    EXPECT_EQ(CountCards(s.live.seats[seat].hand), SPADES_HAND_SIZE);
  }
  EXPECT_EQ(s.GetNextBidder(), s.GetDealer());
  s.EndReplay();

  s.StartReplay(1, false);
  for (int seat = 0; seat < SPADES_NUM_PLAYERS; ++seat) EXPECT_EQ(s.GetBid(seat), played.seats[seat].bid);
  EXPECT_EQ(s.GetCurrentPlayer(), played.tricks[0].leader);
  s.EndReplay();

  s.StartReplay(5, false);
  EXPECT_EQ(s.GetTrickNumber(), 5);
  EXPECT_EQ(s.GetLeader(), played.tricks[4].leader);
  for (int t = 0; t < 4; ++t) EXPECT_EQ(s.live.tricks[t].leader, played.tricks[t].leader);
  // Record 4 is trick 5, the one to be replayed, so it is blank again while the four before it
  // stay.
  EXPECT_EQ(s.live.tricks[4].leader, -1);
  for (int seat = 0; seat < SPADES_NUM_PLAYERS; ++seat) {
    EXPECT_EQ(s.GetBid(seat), played.seats[seat].bid);
    // Four tricks are gone, leaving 13 - 4 = 9 cards, none of them among those already played.
    EXPECT_EQ(CountCards(s.live.seats[seat].hand), SPADES_HAND_SIZE - 4);
    for (int t = 0; t < 4; ++t)
      EXPECT_FALSE(HasCardCode(s.live.seats[seat].hand, SPADES_HAND_SIZE, played.tricks[t].cards[seat]));
  }
  EXPECT_TRUE(s.live.IsValid());
  s.EndReplay();
  // Ending the replay brings back the original hand, byte for byte in the trick records.
  EXPECT_EQ(0, std::memcmp(&s.live.tricks, &played.tricks, sizeof played.tricks));
  EXPECT_EQ(s.GetTrickNumber(), SPADES_HAND_OVER);
}

TEST_F(SpadesRules, AheadIsStrictAndATeamBidCountsAnUnbidPartner) {
  Begin(1, 0);
  state.live.score[0] = state.live.score[1] = 120;
  for (int seat = 0; seat < SPADES_NUM_PLAYERS; ++seat) EXPECT_FALSE(state.IsAhead(seat));
  state.live.score[1] = 130;
  EXPECT_TRUE(state.IsAhead(1));
  EXPECT_TRUE(state.IsAhead(3));
  EXPECT_FALSE(state.IsAhead(0));

  state.live.seats[0].bid = 4;
  state.live.seats[2].bid = -1;
  // The unbid -1 is simply added in: 4 + -1 = 3.
  EXPECT_EQ(state.GetTeamBid(0), 3);
  EXPECT_EQ(state.GetTeamBid(2), 3);
  state.live.seats[2].bid = 2;
  EXPECT_EQ(state.GetTeamBid(2), 6);
}

TEST_F(SpadesRules, TheGameEndsAtEitherLimitAndTheTutorialKeepsItsOwn) {
  Begin(1, 0);
  hooks.settings.winningScore = 250;
  hooks.settings.losingScore = -100;
  // Both sides are one point short of a limit; reaching -100 exactly is enough to end the game.
  state.live.score[0] = 249;
  state.live.score[1] = -99;
  EXPECT_FALSE(state.IsGameOver());
  state.live.score[1] = -100;
  EXPECT_TRUE(state.IsGameOver());
  EXPECT_TRUE(state.HasReachedLosingScore(3));
  hooks.tutorial = true;
  EXPECT_FALSE(state.IsGameOver()) << "the tutorial plays to 500 and -300";
}

// Seeded random games: every invariant holds at every step, and a seed
// always plays the same games.
TEST(SpadesRandomGames, HoldEveryInvariantAndRepeatBySeed) {
  // The tables draw from the program's one generator, so they play in turn.
  uint64_t hash[2] = {};
  // Each pass builds a new table from the same seed, so equal hashes mean that nothing carried
  // over from the first run.
  for (uint64_t& h : hash) {
    SpadesRandomTable table(7);
    for (int g = 0; g < 2; ++g) table.PlayGame();
    h = table.StateHash();
  }
  EXPECT_EQ(hash[0], hash[1]);
  SpadesRandomTable table(9);
  table.SetDrainLog(true);
  for (int g = 0; g < 20; ++g) table.PlayGame();
  EXPECT_EQ(table.Tally().faults, 0) << table.Tally().firstFaults;
  EXPECT_EQ(table.Tally().asserts, 0) << table.Tally().firstAsserts;
  // Without a claim in the twenty games, the zero fault count would say nothing about claiming.
  EXPECT_GT(table.Tally().claims, 0);
}

TEST(SpadesHand, AFullHandIsCountedWithinItsThirteenSlots) {
  // A card right after the array, as the next field of a seat can hold: a
  // count that looked for an empty slot would run on into it.
  struct {
    CardCode hand[SPADES_HAND_SIZE];
    CardCode next;
  } cards{};
  Fill(cards.hand, SPADES_HAND_SIZE, "2S 3S 4S 5S 6S 7S 8S 9S 10S JS QS KS AS");
  cards.next = Card("2C");
  EXPECT_EQ(CountHandCards(cards.hand), SPADES_HAND_SIZE);
  cards.hand[5] = EMPTY_CARD;
  // Counting stops at the first gap: slots 0 to 4 count, the seven cards after slot 5 do not.
  EXPECT_EQ(CountHandCards(cards.hand), 5);
  ClearCards(cards.hand, SPADES_HAND_SIZE);
  EXPECT_EQ(CountHandCards(cards.hand), 0);
}

}  // namespace
