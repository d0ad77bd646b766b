// War's rules: the deal, the turn order, battles, ties and wars, the end of
// the game with and without wars to win, the ace taken and the close call.
#include <gtest/gtest.h>

#include "tests/card/war/wartesting.h"

namespace {

using cardtest::Card;
using wartest::Table;

TEST(WarDeal, TwentySixEachSouthTakingTheEvenCardsAndBattleCountOne) {
  // The hooks and state are built by hand because this test needs a real shuffle, not stacked
  // hands.
  wartest::RecordingHooks hooks;
  Random random(11);
  WarState state(hooks, random);
  state.Init();
  // The same shuffle again (the generator's state is the program's).
  random.Seed(11);
  // A second deck shuffled from the same seed gives the expected order. This holds only while Init
  // draws nothing from the generator before its shuffle.
  LogicalDeck deck;
  deck.Build(DECK_STANDARD);
  deck.Shuffle(true, &random);
  // Card i goes to seat i % 2 at place i / 2: card 0 is South's first, card 1 North's first, and
  // card 51 North's last, at place 25.
  for (int i = 0; i < 52; ++i)
    EXPECT_EQ(state.GetPlayerCard(i % 2, WAR_PILE_HAND, i / 2), deck.DealCard()) << "card dealt " << i;
  EXPECT_EQ(state.CountCards(WAR_SOUTH, WAR_PILE_HAND), 26);
  EXPECT_EQ(state.CountCards(WAR_NORTH, WAR_PILE_HAND), 26);
  EXPECT_EQ(state.live.dealCount, 1);
  EXPECT_EQ(state.live.battleCount, 1);
  EXPECT_TRUE(state.live.IsValid());
  EXPECT_TRUE(state.IsUntouched());
  state.NewDeal();
  EXPECT_EQ(state.live.dealCount, 2);
}

TEST(WarTurns, NorthLeadsSouthAnswersAndTheBattleResolvesOnEvenTables) {
  Table t;
  t.Deal("9C 2C", "4D 3D");
  EXPECT_EQ(t.state.GetPlayerToPlay(), WAR_NORTH);
  Table::Played north = t.Play();
  EXPECT_EQ(north.seat, WAR_NORTH);
  EXPECT_EQ(north.card, Card("4D"));
  EXPECT_EQ(north.winner, -1);
  EXPECT_EQ(t.state.live.battleCount, 1) << "a battle waiting for South is not a step";
  EXPECT_EQ(t.state.GetPlayerToPlay(), WAR_SOUTH);
  Table::Played south = t.Play();
  EXPECT_EQ(south.seat, WAR_SOUTH);
  EXPECT_EQ(south.winner, WAR_SOUTH);
  // Nine against four.
  EXPECT_EQ(t.state.live.lastMargin, 5);
  EXPECT_EQ(t.state.live.battleCount, 2);
  // The table goes to the winner's hand, index by index: South's, then North's.
  EXPECT_EQ(t.state.CountCards(WAR_SOUTH, WAR_PILE_HAND), 3);
  // South's 2C has moved up to place 0, so the cards won lie behind it. The order matters, since a
  // hand is played from the front and won cards come round again.
  EXPECT_EQ(t.state.GetPlayerCard(WAR_SOUTH, WAR_PILE_HAND, 1), Card("9C"));
  EXPECT_EQ(t.state.GetPlayerCard(WAR_SOUTH, WAR_PILE_HAND, 2), Card("4D"));
  EXPECT_EQ(t.state.CountCards(WAR_SOUTH, WAR_PILE_TABLE) + t.state.CountCards(WAR_NORTH, WAR_PILE_TABLE), 0);
  // North leads again although South won: the lead does not pass to the winner.
  EXPECT_EQ(t.state.GetPlayerToPlay(), WAR_NORTH);
}

// After the fives tie, South has just the 9D left and must keep it to turn up, so it lays nothing,
// while North lays 2S, 3S and 4S and keeps the 6S. The 9D then beats the 6S and South takes all
// seven cards.
TEST(WarTies, ASeatWithOneCardLeftLaysNoWarCardAndTurnsItUp) {
  Table t;
  t.Deal("5C 9D", "5H 2S 3S 4S 6S");
  Table::Played tie = t.Battle();
  EXPECT_EQ(tie.winner, -1);
  EXPECT_EQ(tie.warCards[WAR_SOUTH][0], EMPTY_CARD);
  EXPECT_EQ(tie.warCards[WAR_NORTH][0], Card("2S"));
  EXPECT_EQ(tie.warCards[WAR_NORTH][2], Card("4S"));
  EXPECT_EQ(t.state.CountCards(WAR_NORTH, WAR_PILE_HAND), 1);
  EXPECT_EQ(t.state.live.warCount, 1);
  Table::Played decided = t.Battle();
  EXPECT_EQ(decided.card, Card("9D"));
  EXPECT_EQ(decided.winner, WAR_SOUTH);
  EXPECT_EQ(t.state.live.seats[WAR_SOUTH].warsWon, 1);
  EXPECT_EQ(t.state.live.result, WAR_SOUTH_WON) << "North's hand is empty";
  EXPECT_EQ(t.state.CountCards(WAR_SOUTH, WAR_PILE_HAND), 7);
}

// With no card left to turn up, a seat cannot go on with the war, so the game ends at once: the
// seat that still holds a card wins, and two empty hands make a tie.
TEST(WarTies, ATieThatEmptiesAHandEndsTheGameWithTheTiedCardsLeftOnTheTable) {
  struct Case {
    const char* south;
    const char* north;
    int result;
  } cases[] = {
      {"7C", "7D 2S", WAR_NORTH_WON},
      {"7C 2S", "7D", WAR_SOUTH_WON},
      {"7C", "7D", WAR_TIE},
  };
  for (const Case& c : cases) {
    Table t;
    t.Deal(c.south, c.north);
    Table::Played p = t.Battle();
    EXPECT_EQ(t.state.live.result, c.result) << c.south << " / " << c.north;
    // The tied battle has no winner even when the game has one; the game's is found in
    // live.result.
    EXPECT_EQ(p.winner, -1);
    EXPECT_EQ(t.state.CountCards(WAR_SOUTH, WAR_PILE_TABLE), 1);
    EXPECT_EQ(t.state.CountCards(WAR_NORTH, WAR_PILE_TABLE), 1);
    EXPECT_EQ(t.state.CountCards(WAR_SOUTH, WAR_PILE_WAR) + t.state.CountCards(WAR_NORTH, WAR_PILE_WAR), 0);
    EXPECT_EQ(t.state.live.battleCount, 1) << "the ending tie is no step";
    EXPECT_EQ(t.state.live.warCount, 0);
  }
}

// At three wars to win, 3-3 goes to South because it is asked first, and 2-3 to North. Zero turns
// the rule off, so 40-40 plays on. With -4 read as six, a single war won decides nothing.
TEST(WarEnd, WarsToWinDecideBeforeTheCardsAndSouthIsAskedFirst) {
  struct Case {
    int warsToWin, southWars, northWars, result;
  } cases[] = {
      {3, 3, 0, WAR_SOUTH_WON}, {3, 2, 3, WAR_NORTH_WON}, {3, 3, 3, WAR_SOUTH_WON}, {6, 5, 5, WAR_IN_PLAY},
      {0, 40, 40, WAR_IN_PLAY}, {9, 9, 0, WAR_SOUTH_WON}, {-4, 1, 0, WAR_IN_PLAY},  // a damaged option plays as 6
  };
  for (const Case& c : cases) {
    Table t;
    // Both hands hold cards, so a result can come only from the wars won.
    t.Deal("2C 3C", "4D 5D 6D 7D 8D", c.warsToWin);
    t.state.live.seats[WAR_SOUTH].warsWon = c.southWars;
    t.state.live.seats[WAR_NORTH].warsWon = c.northWars;
    t.state.CheckGameOver();
    EXPECT_EQ(t.state.live.result, c.result) << c.warsToWin << ": " << c.southWars << "-" << c.northWars;
  }
}

TEST(WarEnd, TheThirdWarWonWinsWithFewerCards) {
  Table t;
  // The eights tie, three cards go down on each side, and the king beats the 9D. South then holds
  // 11 cards, its 6C and the ten from the table, against North's 12, so the cards alone would not
  // have made it the winner.
  t.Deal("8C 2C 3C 4C KC 6C", "8D 5D 6D 7D 9D QD AD KD JD 10D 2H 3H 4H 5H 6H 7H 8H", 3);
  // The war about to be played is the third.
  t.state.live.seats[WAR_SOUTH].warsWon = 2;
  t.Battle();
  EXPECT_EQ(t.Battle().winner, WAR_SOUTH);
  EXPECT_EQ(t.state.live.result, WAR_SOUTH_WON);
  EXPECT_LT(t.state.CountCards(WAR_SOUTH, WAR_PILE_HAND), t.state.CountCards(WAR_NORTH, WAR_PILE_HAND));
  EXPECT_EQ(t.state.GetWinner(), WAR_SOUTH);
}

TEST(WarBattle, AnAceIsCapturedOnlyFromTheLosersFaceDownCards) {
  struct Case {
    const char* south;
    const char* north;
    bool ace;
  } cases[] = {
      {"8C 2C 3C 4C KC 5C", "8D AD 6D 7D 9D 10D", true},   // North's face-down ace, South wins
      {"8C AC 2C 3C KC 4C", "8D 5D 6D 7D 9D 10D", false},  // the winner's own face-down ace
      {"8C 2C 3C 4C 9C 5C", "8D AD 6D 7D KD 10D", false},  // North wins its own ace back
      {"AC 2C 3C 4C KC 5C", "AD 6D 7D 8D 9D 10D", false},  // the loser's ace was face up
  };
  for (const Case& c : cases) {
    Table t;
    t.Deal(c.south, c.north);
    Table::Played p = t.Battle();
    // The first battle of each row is a tie, so the second decides the war.
    if (p.winner < 0) p = t.Battle();
    EXPECT_GE(p.winner, 0) << c.south;
    EXPECT_EQ(t.state.live.aceCaptured != 0, c.ace) << c.south << " / " << c.north;
  }
}

TEST(WarBattle, ACloseCallIsWithinTwoRanksAboveSevenOrInAWar) {
  // A 6 against a 7 is near enough but too low, and counts only in a war. Above that, 10 over 9
  // and ace over queen (two ranks) are close, jack over 8 (three) is not, and a tie is no close
  // call.
  struct Case {
    const char* south;
    const char* north;
    bool inWar;
    bool close;
  } cases[] = {
      {"6C 2C", "7D 2D", false, false}, {"6C 2C", "7D 2D", true, true},   {"9C 2C", "10D 2D", false, true},
      {"8C 2C", "JD 2D", false, false}, {"AC 2C", "QD 2D", false, true}, {"5C 2C", "5D 2D", false, false},
  };
  for (const Case& c : cases) {
    Table t;
    t.Deal(c.south, c.north);
    // One card in North's war pile is enough to make this a battle in a war, without playing a tie
    // first.
    if (c.inWar) t.state.live.seats[WAR_NORTH].war[0] = Card("KS");
    EXPECT_EQ(t.Battle().closeCall, c.close) << c.south << " / " << c.north << (c.inWar ? " in a war" : "");
  }
}

TEST(WarMend, NoCardIsPlayedOnceTheGameIsOverOrFromAnEmptyHand) {
  Table t;
  t.Deal("7C", "7D");
  t.Battle();
  ASSERT_TRUE(t.state.IsGameOver());
  const WarStateData before = t.state.live;
  // Marks the place in the log, so that AssertedSince looks at what follows. To refuse a card here
  // is an ordinary answer and must raise no assertion.
  const size_t mark = wartest::LogMark();
  Table::Played p = t.Play();
  EXPECT_EQ(p.seat, -1);
  EXPECT_EQ(p.card, EMPTY_CARD);
  EXPECT_EQ(t.state.live.battleCount, before.battleCount);
  EXPECT_FALSE(wartest::AssertedSince(mark));

  // Still in play but the seat to play has nothing (a restored odd state).
  t.Deal("", "5D 6D");
  // North leads with the 5D; South has nothing to answer with, so the second call plays no card
  // and the 5D stays on the table.
  EXPECT_EQ(t.Play().seat, WAR_NORTH);
  EXPECT_EQ(t.Play().seat, -1);
  EXPECT_EQ(t.state.CountCards(WAR_NORTH, WAR_PILE_TABLE), 1);
  EXPECT_FALSE(wartest::AssertedSince(mark));
}

TEST(WarMend, AFailedAssertionWritesNothingOutsideThePilesAndAnswersEmpty) {
  Table t;
  t.Deal("2C", "");
  const size_t mark = wartest::LogMark();
  // One card dealt and 51 added fill the 52 places. The same card may be added again and again, as
  // the pile checks for room and not for doubles.
  for (int i = 0; i < 51; ++i) t.state.AddPlayerCard(WAR_SOUTH, WAR_PILE_HAND, Card("3C"));
  ASSERT_EQ(t.state.CountCards(WAR_SOUTH, WAR_PILE_HAND), 52);
  EXPECT_FALSE(wartest::AssertedSince(mark));
  t.state.AddPlayerCard(WAR_SOUTH, WAR_PILE_HAND, Card("4C"));  // full
  EXPECT_TRUE(wartest::AssertedSince(mark));
  // In the record the table pile follows the hand, so this is where a 53rd card would show.
  EXPECT_EQ(t.state.live.seats[WAR_SOUTH].table[0], EMPTY_CARD);
  t.state.AddPlayerCard(2, WAR_PILE_HAND, Card("4C"));
  t.state.AddPlayerCard(WAR_NORTH, 3, Card("4C"));
  t.state.AddPlayerCard(-1, WAR_PILE_WAR, Card("4C"));
  // In the record lastMargin follows North's block, where a seat numbered 2 would begin.
  EXPECT_EQ(t.state.live.lastMargin, 0);
  EXPECT_EQ(t.state.CountCards(WAR_NORTH, WAR_PILE_HAND), 0);
  EXPECT_EQ(t.state.CountCards(7, WAR_PILE_HAND), 0);
  // Place 52 is one past the end even of a full pile.
  EXPECT_EQ(t.state.GetPlayerCard(WAR_SOUTH, WAR_PILE_HAND, 52), EMPTY_CARD);
  EXPECT_EQ(t.state.GetLastCard(WAR_NORTH, WAR_PILE_TABLE), EMPTY_CARD);
  EXPECT_EQ(t.state.TakeTopCard(WAR_NORTH), EMPTY_CARD);
  EXPECT_EQ(t.state.TakeTopCard(-3), EMPTY_CARD);
}

TEST(WarOptions, TheOptionsLiveInTheUsersBlockAndUntouchedEndsWithTheFirstBattle) {
  Table t;
  t.state.Init();
  t.state.SetWarsToWin(9);
  t.state.SetHelicopterOn(false);
  // The setter writes through to the hooks' settings, not to the game's own state, so the option
  // outlasts a deal.
  EXPECT_EQ(t.hooks.settings.warsToWin, 9);
  EXPECT_EQ(t.state.GetWarsToWin(), 9);
  EXPECT_FALSE(t.state.IsHelicopterOn());
  EXPECT_TRUE(t.state.IsUntouched());
  // The first call is North's lead and the second South's answer, which completes the battle; from
  // then on the game counts as begun.
  t.Play();
  t.Play();
  EXPECT_FALSE(t.state.IsUntouched());
}

}  // namespace
