// The computer's card: the winners it plans, the goal it picks, and its
// ordinary leads, follows, ruffs and discards.
#include <cstdio>

#include "tests/card/spades/spadesaifixture.h"

namespace {

using cardtest::Card;

class SpadesPlay : public SpadesAIFixture {
 protected:
  int Marked(int weight) const {
    int count = 0;
    for (int32_t w : ai.playWeights) count += w == weight;
    return count;
  }
};

TEST_F(SpadesPlay, OneLegalCardIsPlayedWithoutPlanning) {
  Bids(3, 3, 3, 3);
  Hand(0, "7H 2C 3C");
  Table(1, "5H 6H 8H");
  for (int32_t& w : ai.playWeights) w = 7;
  EXPECT_EQ(ai.GetPlay(0, 3), Card("7H"));
  EXPECT_EQ(Marked(7), SPADES_HAND_SIZE);
  EXPECT_EQ(ai.decisionFlag, 0);
}

TEST_F(SpadesPlay, NoWinnerIsPlannedWhenTheSureSpadesCoverTheBid) {
  Played(1, 0, "AC 2C 3C 4C");
  Hand(0, "KC QD JD 2H 3H AS KS");
  for (int bid : {3, 2}) {
    Bids(bid, 3, 3, 3);
    ai.Init(0, 3);
    EXPECT_EQ(ai.PlanWinners(), 2) << bid;
    EXPECT_EQ(Marked(2), 2) << bid;
    EXPECT_EQ(Marked(1), 0) << bid;
  }
  Bids(5, 3, 3, 3);
  ai.Init(0, 3);
  ai.PlanWinners();
  EXPECT_EQ(Marked(1), 2);  // two more needed: the best rated side cards
}

TEST_F(SpadesPlay, ABeginnerStillFearsTheFallenAceOfSpades) {
  Bids(3, 3, 3, 3);
  Played(1, 1, "2S AS 3S 4S");
  Hand(0, "KS 5S 2C 3C");
  ai.Init(0, 1);
  EXPECT_EQ(ai.PlanWinners(), 0);
  ai.Init(0, 3);
  EXPECT_EQ(ai.PlanWinners(), 1);
}

TEST_F(SpadesPlay, ANilBidderHoldingTheTopSpadeAvoidsTricks) {
  Bids(0, 3, 3, 3);
  Hand(0, "AS 2C 3C 4D 5D 6H 7H");
  Table(0, "");
  ai.Init(0, 3);
  EXPECT_EQ(ai.ChooseGoal(ai.PlanWinners()), SPADES_G_AVOID_TRICKS);
  Hand(0, "QS 2C 3C 4D 5D 6H 7H");
  ai.Init(0, 3);
  EXPECT_EQ(ai.ChooseGoal(ai.PlanWinners()), SPADES_G_MAKE_NIL);
}

TEST_F(SpadesPlay, OnlyAnExpertPlaysToSetAnOpponentsNil) {
  Bids(3, 0, 4, 3);
  Hand(0, "AC 5C 3D 9D 6H JH 2S 8S");
  Table(0, "");
  for (int skill : {1, 2}) {
    for (int draw = 0; draw < 20; ++draw) {
      ai.Init(0, skill);
      EXPECT_NE(ai.ChooseGoal(ai.PlanWinners()), SPADES_G_SET_NIL) << skill;
    }
  }
  ai.Init(0, 3);
  EXPECT_EQ(ai.ChooseGoal(ai.PlanWinners()), SPADES_G_SET_NIL);
}

TEST_F(SpadesPlay, BigBidsAndShortOpponentsMeanTaking) {
  Bids(1, 5, 2, 5);
  Hand(0, "2C 3C 4D 5D 6H 7H 2S");
  Table(0, "");
  ai.Init(0, 3);
  EXPECT_EQ(ai.ChooseGoal(ai.PlanWinners()), SPADES_G_TAKE_TRICKS);
}

TEST_F(SpadesPlay, TakingLeadsTheSingletonBeforeTheDoubleton) {
  Bids(1, 3, 3, 3);
  Hand(0, "5C 4D 7D 2H 3H 4H AS");
  Table(0, "");
  ai.Init(0, 3);
  ai.PlanWinners();
  EXPECT_EQ(ai.LeadCard(SPADES_G_TAKE_TRICKS), Card("5C"));
}

TEST_F(SpadesPlay, AvoidingOnceEveryoneMadeLeadsASuitTheOpponentsFollow) {
  Bids(1, 1, 1, 1);
  Played(1, 0, "2C 2H 3C 3H");  // both opponents show out of clubs; North wins
  Played(2, 2, "4H KH 5H 6H");  // West wins
  Played(3, 1, "9D 7D 8D AD");  // East wins
  Hand(0, "4C 5C 10D 7H 8H 2S 3S");
  Table(0, "");
  ai.Init(0, 3);
  ai.PlanWinners();
  EXPECT_EQ(ai.LeadCard(SPADES_G_AVOID_TRICKS), Card("10D"));
}

TEST_F(SpadesPlay, AvoidingUnderARuffShedsTheHighestOrWithTheFlagTheLowest) {
  Bids(3, 3, 3, 3);
  Hand(0, "3H 8H KH 2C 4C");
  Table(1, "5H 9H 2S");
  ai.Init(0, 3);
  EXPECT_EQ(ai.FollowSuit(SPADES_G_AVOID_TRICKS), Card("KH"));
  ai.decisionFlag = 1;
  EXPECT_EQ(ai.FollowSuit(SPADES_G_AVOID_TRICKS), Card("3H"));
}

TEST_F(SpadesPlay, AvoidingLastWithOnlyWinnersPlaysTheLowestOrWithTheFlagTheHighest) {
  Bids(3, 3, 3, 3);
  Hand(0, "9H KH 2C 4C");
  Table(1, "2H 3H 4H");
  ai.Init(0, 3);
  EXPECT_EQ(ai.FollowSuit(SPADES_G_AVOID_TRICKS), Card("9H"));
  ai.decisionFlag = 1;
  EXPECT_EQ(ai.FollowSuit(SPADES_G_AVOID_TRICKS), Card("KH"));
}

TEST_F(SpadesPlay, RuffingCheaplyWithFewSpadesAndHighWithMany) {
  Bids(3, 3, 3, 3);
  Played(1, 1, "2S 3S 4S 5S");  // nine spades are still out
  Table(1, "7H 9H 10H");
  Hand(0, "6S 8S 9S 10S 2C 3C");
  ai.Init(0, 3);
  EXPECT_EQ(ai.PlayWhenVoid(SPADES_G_TAKE_TRICKS, 0), Card("6S"));
  Hand(0, "6S 8S 9S 10S JS 2C");
  ai.Init(0, 3);
  EXPECT_EQ(ai.PlayWhenVoid(SPADES_G_TAKE_TRICKS, 0), Card("JS"));
}

TEST_F(SpadesPlay, PlayingLastBehindAWinningNilBidderKeepsHimWinning) {
  Bids(3, 0, 3, 3);
  Table(1, "9H 5H 3H");
  Hand(0, "4H 8H QH 2C");
  ai.Init(0, 3);
  for (int goal : {SPADES_G_TAKE_TRICKS, SPADES_G_AVOID_TRICKS})
    EXPECT_EQ(ai.FollowSuit(goal), Card("8H")) << goal;
  EXPECT_EQ(state.GetPlayerCardPlayed(0), EMPTY_CARD);  // the table is as it was
  // Void in hearts, even a taker throws off under him.
  Hand(0, "2C 9C 5S KS");
  ai.Init(0, 3);
  EXPECT_EQ(ai.PlayWhenVoid(SPADES_G_TAKE_TRICKS, 0), Card("9C"));
}

// --- Three plays of a partner questioned at the table ---------------------------------
// North (the person's partner, so an expert) bid 5 beside South's 2. Each
// play is what the rules of the computer's card play give in the position,
// read rule by rule in the comments.

// East leads the ace of hearts; South and West follow; North, last and void
// in hearts, holds seven of the thirteen spades. The bids add up to 11, so
// the take-or-avoid choice decides: North's one sure spade (the ace) is
// short of his 5, and partner is not winning the trick: take. Void and
// taking, he ruffs with his lowest winning spade only while he holds no
// more than half the spades still out (13 / 2 = 6); with seven he ruffs
// with the highest that wins, the ace, though any spade would take the
// trick from last place.
TEST_F(SpadesPlay, LastToAnAceLedWithSevenSpadesNorthRuffsWithTheAce) {
  Bids(2, 2, 5, 2);
  Hand(2, "2C 7C KC 3D 9D AD 2S 4S 6S 8S 10S QS AS");
  Table(3, "AH 5H 9H");
  EXPECT_EQ(ai.GetPlay(2, 3), Card("AS"));
  EXPECT_EQ(ai.GetLastGoal(), SPADES_G_TAKE_TRICKS);
  EXPECT_STREQ(ai.GetLastReason(), "take: ruff high");
  // With six spades, the cheapest ruff.
  Hand(2, "2C 7C KC 3D 9D AD 5D 4S 6S 8S 10S QS AS");
  EXPECT_EQ(ai.GetPlay(2, 3), Card("4S"));
  EXPECT_STREQ(ai.GetLastReason(), "take: the cheapest ruff");
}

// Trick 6: North has taken 3 tricks (the ace of spades among them) and
// holds the king and queen of spades, sure winners now: 3 + 2 make his own
// 5, so the take-or-avoid choice gives avoid, though South has none of his
// 2. The side's own need (4) would turn it to take only once it asks for
// every trick left (13 - trick number = 7). Avoiding and void in hearts,
// with no card planned to win (his bid is covered) and every spade beating
// the table, he sheds his highest loser: the ace of diamonds.
TEST_F(SpadesPlay, OnceHisOwnBidIsCoveredNorthShedsTheAceOfDiamondsThoughSouthIsShort) {
  Bids(2, 2, 5, 2);
  Played(1, 3, "5H 9H AS AH");  // North ruffs East's ace
  Played(2, 2, "3C 4C AC 2C");
  Played(3, 2, "3D 5D KD 6D");
  Played(4, 2, "7C 8C 6C KC");  // East
  Played(5, 3, "2H KH 2D QH");  // West
  ASSERT_EQ(state.GetTricksTaken(2), 3);
  ASSERT_EQ(state.GetTricksTaken(0), 0);
  Hand(2, "9C JC 4D 7D AD 5S QS KS");
  Table(3, "8H 4H 10H");
  EXPECT_EQ(ai.GetPlay(2, 3), Card("AD"));
  EXPECT_EQ(ai.GetLastGoal(), SPADES_G_AVOID_TRICKS);
  EXPECT_STREQ(ai.GetLastReason(), "avoid: shed my highest loser");
}

// Trick 10: East and West have taken 7 tricks, so 13 - 7 = 6 tricks are
// left for the side's 7: with the bids under 12, the goal is avoid from
// here on. North, short of his own bid by 4, plans every card he holds as
// a winner; void in diamonds, avoiding, he sheds the highest of his planned
// winners that does not beat the table: the ace of clubs.
TEST_F(SpadesPlay, WithTheSideSetNorthShedsTheAceOfClubs) {
  Bids(2, 2, 5, 2);
  Played(1, 3, "5H 9H AS AH");  // North
  Played(2, 2, "2C KC 3C QC");  // West
  Played(3, 1, "6H KH 5C QH");  // West
  Played(4, 1, "3D 2D 6C AD");  // East
  Played(5, 3, "4D 5D 7C KD");  // East
  Played(6, 3, "7H 10H 8C JH");  // East
  Played(7, 3, "4S 3H 10C 2H");  // South ruffs
  Played(8, 0, "6S 7S 3S JS");  // East
  Played(9, 3, "8S KS 2S QS");  // West
  ASSERT_EQ(state.GetTricksTaken(1) + state.GetTricksTaken(3), 7);
  ASSERT_EQ(state.GetTricksTaken(2), 1);
  Hand(2, "4C 9C JC AC");
  Table(1, "6D");
  EXPECT_EQ(ai.GetPlay(2, 3), Card("AC"));
  EXPECT_EQ(ai.GetLastGoal(), SPADES_G_AVOID_TRICKS);
  EXPECT_STREQ(ai.GetLastReason(), "avoid: shed a planned winner under the table");
}

// Every seat the computer at each tier, seeded: every card legal, no
// assertion, and the play goes on to the end of every game.
TEST(SpadesPlayGames, EveryComputerCardIsLegalAtEveryTier) {
  for (int skill = 1; skill <= 3; ++skill) {
    SpadesRandomTable table(static_cast<uint32_t>(20 + skill));
    table.SetComputerSeats(skill == 2 ? 0x5 : 0xF);
    table.SetSkill(skill);
    table.SetDrainLog(true);
    for (int game = 0; game < 5; ++game) table.PlayGame();
    EXPECT_EQ(table.Tally().faults, 0) << skill << "\n" << table.Tally().firstFaults;
    EXPECT_EQ(table.Tally().asserts, 0) << skill << "\n" << table.Tally().firstAsserts;
  }
}

}  // namespace

namespace {

// --- Strength ---------------------------------------------------------------------------

// An expert partnership (North-South) against East-West, who bid and play at
// random within the rules (opponents 0) or as the computer at that skill.
// One seeded run: each game goes on from the run's draws, so every hand
// deals its own cards (counted: a deal met twice would show).
SpadesPlayTally PlayAgainst(int opponents, int games) {
  SpadesRandomTable table(2026);
  table.SetComputerSeats(opponents ? 0xF : 0x5);
  table.SetSkill(3);
  table.SetSeatSkill(1, opponents);
  table.SetSeatSkill(3, opponents);
  table.SetDrainLog(true);
  for (int g = 0; g < games; ++g) table.PlayGame();
  const SpadesPlayTally& tally = table.Tally();
  EXPECT_EQ(tally.faults, 0) << tally.firstFaults;
  EXPECT_EQ(tally.asserts, 0) << tally.firstAsserts;
  EXPECT_EQ(tally.distinctDeals, tally.hands) << "a deal came twice";
  auto percent = [](int part, int whole) { return whole ? 100.0 * part / whole : 0.0; };
  std::printf(
      "%d games (%d hands, %d distinct deals) against %s: the experts won %d (%.1f %%); their nil bids %.1f %% of "
      "their bids (%d of %d), %d made (%.1f %%); the other side's nil bids %.1f %%, %.1f %% made\n",
      games, tally.hands, tally.distinctDeals, opponents ? "beginners" : "random legal play", tally.wins[0],
      percent(tally.wins[0], games), percent(tally.sideNils[0], tally.sideBids[0]), tally.sideNils[0],
      tally.sideBids[0], tally.sideNilsMade[0], percent(tally.sideNilsMade[0], tally.sideNils[0]),
      percent(tally.sideNils[1], tally.sideBids[1]), percent(tally.sideNilsMade[1], tally.sideNils[1]));
  return tally;
}

double WonShare(const SpadesPlayTally& tally) { return tally.games ? double(tally.wins[0]) / tally.games : 0.0; }
double NilsMade(const SpadesPlayTally& tally) {
  return tally.sideNils[0] ? double(tally.sideNilsMade[0]) / tally.sideNils[0] : 0.0;
}

// The suite's size, a few seconds in a Debug build; the floors stand some
// three standard deviations below the measured shares (docs/testing.md).
TEST(SpadesAIStrength, ExpertsBeatRandomPlay) { EXPECT_GE(WonShare(PlayAgainst(0, 100)), 0.95); }
TEST(SpadesAIStrength, ExpertsBeatBeginners) {
  const SpadesPlayTally tally = PlayAgainst(1, 200);
  EXPECT_GE(WonShare(tally), 0.55);
  EXPECT_GE(NilsMade(tally), 0.8);
}

// The long twins (the suite runs them under their own name).
TEST(SpadesAIStrength, DISABLED_ExpertsBeatRandomPlayLong) { EXPECT_GE(WonShare(PlayAgainst(0, 2000)), 0.99); }
TEST(SpadesAIStrength, DISABLED_ExpertsBeatBeginnersLong) {
  const SpadesPlayTally tally = PlayAgainst(1, 2000);
  EXPECT_GE(WonShare(tally), 0.62);
  EXPECT_GE(NilsMade(tally), 0.9);
}

}  // namespace
