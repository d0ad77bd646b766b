// Crook's rules: the deal and refills, the subset-sum search, captures with
// the lock, builds, fives, the red take, the clears, the most-cards bonus,
// the end of a game and its ties, the texts, and the guards of the mends.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "kivlib/platform/recordstream.h"
#include "tests/card/crook/crooktesting.h"

namespace {
namespace crookstate_test {

using cardtest::Card;
using crooktest::Table;
using Rewards = std::vector<std::pair<int, int>>;

// Counts the cards in stock, hands, piles and table, to show that a move loses or doubles none. A
// build fills one table slot but stands for several cards, so the table adds slot counts and not
// slots.
int Total(const CrookState& s) {
  int n = s.CountStockCards();
  for (int seat = 0; seat < CROOK_NUM_PLAYERS; ++seat) n += s.CountHandCards(seat) + s.CountCapturedCards(seat);
  // Stops at the last occupied slot: a free slot also has a count of one and would be added as a
  // card that isn't there.
  for (int i = 0; i < s.CountTableCards(); ++i) n += s.live.slotCount[i];
  return n;
}

TEST(CrookDeal, FourEachRoundTheTableFromTheSeatAfterTheDealerAndRefillsThatDivide) {
  // With two seats, 40 - 4 - 8 leaves 28 cards: three refills of 8 leave 4, which is two each.
  // Three seats leave 24, two refills of 12. Four seats leave 20, one refill of 16 and then one
  // card each.
  struct Case {
    int players;
    std::vector<int> refills;  // cards each seat gets at each refill
  } cases[] = {{2, {4, 4, 4, 2}}, {3, {4, 4}}, {4, {4, 1}}};
  for (const Case& c : cases) {
    Table t;
    for (int s = 0; s < CROOK_NUM_PLAYERS; ++s)
      t.hooks.seatKinds[s] = s < c.players ? CrookHooks::SEAT_COMPUTER : CrookHooks::SEAT_EMPTY;
    t.state.Init();
    t.state.NewGame();
    t.state.NextTurn();
    EXPECT_EQ(t.state.live.dealer, 0);
    EXPECT_EQ(t.state.GetCurrentSeat(), 1);
    t.random.Seed(5);
    t.state.Deal();
    // The same seed again lets the test shuffle a second deck into the same order as the one Deal
    // used, so its first card can be compared with the first card dealt.
    t.random.Seed(5);
    LogicalDeck deck;
    deck.Build(DECK_CROOK);
    deck.Shuffle(true, &t.random);
    EXPECT_EQ(t.state.live.seats[1].hand[0], deck.DealCard()) << "the first card goes to the seat after the dealer";
    EXPECT_EQ(t.state.GetGameState(), CROOK_GS_PICK_A_CARD);
    EXPECT_EQ(t.state.CountTableCards(), 4);
    EXPECT_EQ(t.state.CountStockCards(), 40 - 4 - 4 * c.players) << c.players;
    for (int refill : c.refills) {
      // The hands are emptied directly and not played, so the table keeps its four cards and a
      // change in that number can come only from the refill.
      for (int s = 0; s < c.players; ++s) ClearCards(t.state.live.seats[s].hand, CROOK_HAND_SIZE);
      t.state.RefillHands();
      for (int s = 0; s < c.players; ++s) EXPECT_EQ(t.state.CountHandCards(s), refill) << c.players;
      EXPECT_EQ(t.state.CountTableCards(), 4) << "nothing is left over";
    }
    EXPECT_EQ(t.state.CountStockCards(), 0);
  }
}

TEST(CrookDeal, ALeftOverThatDoesNotDivideGoesToTheTable) {
  Table t;
  t.Set({"", "", ""}, "");
  // Five cards for three seats give one each. The hands take 5C, 4C and 3C from the end of the
  // stock, and the remaining 2C and AC go to the table in that order, which puts the 2C in slot 0.
  cardtest::Fill(t.state.live.stock, CROOK_DECK_SIZE, "AC 2C 3C 4C 5C");
  t.state.RefillHands();
  for (int s = 0; s < 3; ++s) EXPECT_EQ(t.state.CountHandCards(s), 1);
  EXPECT_EQ(t.state.CountTableCards(), 2);
  EXPECT_EQ(t.state.live.table[0], Card("2C")) << "from the end of the stock, after the hands";
}

// The search exactly as the rules tell it: from the last slot to the first,
// a single card of the target first, a set without the slot before a set
// with it.
bool LiteralSelect(const std::vector<int>& values, int target, int n, int partial, std::vector<int>& marks) {
  // The first test also makes a target of zero fail at once, since the sum so far starts at zero.
  // The search below must agree and never offer an empty set.
  if (partial >= target || n <= 0) return false;
  const int v = values[n - 1];
  // The sum so far is not looked at here, and need not be: a set with a later slot is tried only
  // after the search without it has failed, and that search would have found any earlier card
  // equal to the target.
  if (v == target) {
    marks.push_back(n - 1);
    return true;
  }
  if (LiteralSelect(values, target, n - 1, partial, marks)) return true;
  // For values 3, 4 and target 7, slot 1 is first left out, and 3 alone fails. With the 4 counted,
  // slot 0 completes 4 + 3 = 7, so slot 0 is marked and then slot 1 on the way back.
  if (partial + v == target || LiteralSelect(values, target, n - 1, partial + v, marks)) {
    marks.push_back(n - 1);
    return true;
  }
  return false;
}

// Three answers are compared on 400 random tables: a plain list of the sums of all sets, the
// literal search above, and the state's own methods. The seed is fixed, so a failing round can be
// repeated.
TEST(CrookSubsetSum, AgreesWithEveryPowerSetAndTheLiteralSearchOnRandomTables) {
  Random draws(99);
  for (int round = 0; round < 400; ++round) {
    Table t;
    // At most sixteen cards keep the sets to 65535 a table, few enough to try them all.
    const int n = 1 + static_cast<int>(draws.Range(16));
    std::vector<int> values;
    for (int i = 0; i < n; ++i) {
      values.push_back(1 + static_cast<int>(draws.Range(10)));
      t.state.live.table[i] = MakeCard(values.back(), 1 + static_cast<int>(draws.Range(4)));
    }
    // Sixteen cards of at most ten sum to 160, so each possible sum fits as an index.
    std::vector<bool> sums(200, false);
    // Starts at one because the empty set is no selection; the target of zero must therefore fail.
    for (uint32_t set = 1; set < (1u << n); ++set) {
      int sum = 0;
      for (int i = 0; i < n; ++i)
        if (set >> i & 1) sum += values[i];
      sums[sum] = true;
    }
    for (int target = 0; target <= 12; ++target) {
      ASSERT_EQ(t.state.SubsetSumExists(target), target > 0 && sums[target]) << round << " target " << target;
      std::vector<int> expected;
      const bool found = LiteralSelect(values, target, n, 0, expected);
      ASSERT_EQ(t.state.SelectSubsetSum(target), found);
      // When nothing is found, only the answer is compared; what is then left selected is not part
      // of this test.
      if (!found) continue;
      std::sort(expected.begin(), expected.end());
      ASSERT_EQ(t.Selected(), expected) << round << " target " << target;
    }
  }
}

TEST(CrookSubsetSum, FortyTwosAnswerAnOddTargetAtOnce) {
  Table t;
  // The whole table array is filled, so all forty slots are occupied. Twos can make only even
  // sums, so each odd target forces a search to rule out everything before it answers no.
  for (CardCode& card : t.state.live.table) card = MakeCard(TWO, CLUBS);
  const auto start = std::chrono::steady_clock::now();
  for (int target = 1; target <= 79; target += 2) {
    EXPECT_FALSE(t.state.SubsetSumExists(target));
    EXPECT_FALSE(t.state.SelectSubsetSum(target));
  }
  // Eighty is the sum of all forty twos, so success must select each slot.
  EXPECT_TRUE(t.state.SelectSubsetSum(80));
  EXPECT_EQ(t.Selected().size(), 40u);
  // A search trying every set would take years; this takes microseconds.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

// The 7H takes the 7S first, and since 3C + 4D still make seven, the seat is locked to that card
// until they are taken too. While the lock holds, changing the hand card and building are both
// refused, and the turn does not pass.
TEST(CrookCapture, TheLockedCaptureTakesEverySetOfTheCardsValue) {
  Table t;
  t.Set({"7H 9C", "2S"}, "3C 4D 7S");
  t.game.SelectHandCard(t.HandIndex("7H"));
  EXPECT_TRUE(t.state.SelectSubsetSum(7));
  EXPECT_EQ(t.Selected(), (std::vector<int>{2})) << "the single 7 first";
  t.game.Capture();
  EXPECT_EQ(t.state.live.captureLocked, 1);
  EXPECT_EQ(t.state.GetCurrentSeat(), 0);
  EXPECT_EQ(t.state.GetSelectedHandCard(), Card("7H"));
  t.game.SelectHandCard(t.HandIndex("9C"));
  EXPECT_EQ(t.state.GetSelectedHandCard(), Card("7H")) << "the card may not change";
  t.game.Build();
  EXPECT_EQ(t.hooks.sounds.back(), CROOK_SOUND_REFUSED);
  t.game.ToggleTableCard(t.Slot("3C"));
  t.game.ToggleTableCard(t.Slot("4D"));
  t.game.Capture();
  EXPECT_EQ(t.state.live.captureLocked, 0);
  EXPECT_EQ(t.state.CountTableCards(), 0);
  EXPECT_EQ(t.Score(0), 1 + 1 + 1 + CROOK_SMALL_CLEAR) << "three cards and the clearing card";
  // Three table cards and the 7H itself, which joins the pile once the last set is taken.
  EXPECT_EQ(t.state.CountCapturedCards(0), 4);
  EXPECT_EQ(t.hooks.rewards, (Rewards{{0, CROOK_REWARD_SMALL_TAKE}}));
  EXPECT_EQ(t.state.GetCurrentSeat(), 1);
  // Searched for in the whole list and not at its end, so the test leaves open which other sounds
  // a capture plays and in what order.
  EXPECT_NE(std::find(t.hooks.sounds.begin(), t.hooks.sounds.end(), CROOK_SOUND_CLEARED), t.hooks.sounds.end());
}

// Points are one for each card under the slots taken, plus one for the hand card. Each table has a
// card that stays behind, so no clear mixes its points into the sums.
TEST(CrookCapture, BuildsCountTheirCardsAndFivesAndTheRedTakeScoreMore) {
  struct Case {
    const char* what;
    const char* hand;
    const char* table;
    int buildSlot, buildCards;
    std::vector<const char*> take;
    int points;
    Rewards rewards;
  } cases[] = {
      {"a build of three", "9C 2S", "9D 4S", 0, 3, {"9D"}, 3 + 1, {}},
      {"a build of five", "5C 2S", "5H 4S", 0, 2, {"5H"}, 2 + 4 + 1 + 4, {}},
      {"the red take", "7C 2S", "3D 4H 9S", -1, 0, {"3D", "4H"}, 2 + 10 + 1, {{0, CROOK_REWARD_RED_TAKE}}},
      {"three cards are no red take", "9C 2S", "3D 4H 2C 10S", -1, 0, {"3D", "4H", "2C"}, 3 + 1, {}},
      {"two reds of one suit", "7C 2S", "3D 4D 9S", -1, 0, {"3D", "4D"}, 2 + 1, {}},
  };
  for (const Case& c : cases) {
    Table t;
    t.Set({c.hand, "KS"}, c.table);
    // A slot of -1 means the row has no build.
    if (c.buildSlot >= 0) t.MakeBuild(c.buildSlot, c.buildCards);
    const CardCode card = cardtest::Cards(c.hand)[0];
    t.game.SelectHandCard(FindCard(t.state.live.seats[0].hand, CROOK_HAND_SIZE, GetRank(card), GetSuit(card)));
    // The selection is made card by card through the game, so the row decides which set is taken
    // and the subset search has no say in it.
    for (const char* taken : c.take) t.game.ToggleTableCard(t.Slot(taken));
    t.game.Capture();
    EXPECT_EQ(t.Score(0), c.points) << c.what;
    EXPECT_EQ(t.hooks.rewards, c.rewards) << c.what;
    EXPECT_EQ(t.state.CountCapturedCards(0), static_cast<int>(c.take.size()) + 1) << c.what;
  }
}

// A single slot stands for the given number of cards, so one capture clears the table with any
// number from one to ten. The rows sit on both sides of the limits: 3 and 4, where five points
// drop to one, and 7 and 8, where one rises to ten.
TEST(CrookCapture, TheClearingCardScoresFiveOneOrTenByTheCardsTaken) {
  struct Case {
    int builds, points, reward;
  } cases[] = {
      {1, 5, CROOK_REWARD_SMALL_TAKE}, {3, 5, CROOK_REWARD_SMALL_TAKE}, {4, 1, CROOK_REWARD_TAKE_4},
      {5, 1, CROOK_REWARD_TAKE_5},     {6, 1, CROOK_REWARD_TAKE_6},     {7, 1, CROOK_REWARD_TAKE_7},
      {8, 10, CROOK_REWARD_TAKE_8},    {10, 10, CROOK_REWARD_TAKE_8},
  };
  for (const Case& c : cases) {
    Table t;
    // A ten is used because a slot may not hold more cards than its value, and this row set goes
    // up to ten cards.
    t.Set({"10C", "KS"}, "10D");
    t.MakeBuild(0, c.builds);
    t.Pick("10C", {"10D"});
    t.game.Capture();
    // The cards taken score one each besides the clearing card's own points, so ten cards give 10
    // + 10 = 20.
    EXPECT_EQ(t.Score(0), c.builds + c.points) << c.builds;
    EXPECT_EQ(t.hooks.rewards, (Rewards{{0, c.reward}})) << c.builds;
  }
}

TEST(CrookBuild, ASumUnderElevenTheSeatCanTakeLater) {
  Table t;
  t.Set({"2S 5C 9C 10C", "KS"}, "3H 6D");
  t.Pick("2S", {"3H"});
  EXPECT_TRUE(t.state.CanBuild()) << "2 on 3 makes 5, and the seat holds a five";
  t.game.Build();
  EXPECT_EQ(t.state.live.table[0], MakeCard(FIVE, HEARTS)) << "the build takes the table card's suit";
  EXPECT_EQ(t.state.live.slotCount[0], 2);
  EXPECT_EQ(t.state.CountHandCards(0), 3);
  EXPECT_EQ(t.state.GetCurrentSeat(), 1);
  // Three cards left in seat 0's hand, the KS, two in the build and the 6D: seven, the same as
  // before the move.
  EXPECT_EQ(Total(t.state), 3 + 1 + 2 + 1);

  Table eleven;
  eleven.Set({"5C 9C 10C", "KS"}, "6D");
  eleven.Pick("5C", {});
  // The slot is marked directly, not through the game's toggle, so that CanBuild alone has to
  // refuse the move.
  eleven.state.live.tableSelected[0] = 1;
  EXPECT_FALSE(eleven.state.CanBuild()) << "5 + 6 is 11";
  Table notHeld;
  notHeld.Set({"4C 9C 10C", "KS"}, "3D");
  notHeld.Pick("4C", {});
  notHeld.state.live.tableSelected[0] = 1;
  EXPECT_FALSE(notHeld.state.CanBuild()) << "no seven to take the build";
  // The other cards cannot build either: 9 + 3 and 10 + 3 are both above ten.
  EXPECT_FALSE(notHeld.state.CanBuildAny());
}

// A build keeps the cards laid into it and who built on it last, through a
// second build on it and a capture that closes the table up; a capture
// takes it with its cards, a new round and a restored table forget it.
TEST(CrookBuild, ABuildRemembersItsCardsAndItsBuilder) {
  Table t;
  t.Set({"2S 5C 9C 10C", "aH 4C 6S KS"}, "4D 3H 6D");
  // GetBuild answers null for a slot that holds a plain card, so callers must check before they
  // use the result.
  EXPECT_EQ(t.state.GetBuild(t.Slot("3H")), nullptr) << "a single card is no build";
  t.Pick("2S", {"3H"});
  ASSERT_TRUE(t.state.CanBuild()) << "2 on 3 makes 5, and the seat holds a five";
  t.game.Build();
  // The build is looked up by its new face, a five in the suit of the 3H. The slot and the pointer
  // are fetched again after each move, since the table may have shifted.
  const int slot = t.Slot("5H");
  ASSERT_GE(slot, 0);
  const CrookBuild* build = t.state.GetBuild(slot);
  ASSERT_NE(build, nullptr);
  EXPECT_EQ(build->count, 2);
  EXPECT_EQ(build->cards[0], cardtest::Card("3H"));
  EXPECT_EQ(build->cards[1], cardtest::Card("2S"));
  EXPECT_EQ(build->builder, 0);
  // The next seat builds on it with its ace: 6, and the build is its.
  ASSERT_EQ(t.state.GetCurrentSeat(), 1);
  // The ace counts one here, 1 + 5 = 6, and the build is allowed because seat 1 holds the 6S. The
  // cards already laid stay in their order and the builder changes from seat 0 to seat 1.
  t.Pick("aH", {"5H"});
  ASSERT_TRUE(t.state.CanBuild());
  t.game.Build();
  build = t.state.GetBuild(t.Slot("6H"));
  ASSERT_NE(build, nullptr);
  EXPECT_EQ(build->count, 3);
  EXPECT_EQ(build->cards[2], cardtest::Card("aH"));
  EXPECT_EQ(build->builder, 1);
  // The 4 before it is taken: the table closes up and the build moves with
  // its slot.
  t.state.live.currentSeat = 0;
  cardtest::Fill(t.state.live.seats[0].hand, CROOK_HAND_SIZE, "4S 5C 9C 10C");
  t.Pick("4S", {"4D"});
  t.game.Capture();
  // The build was in slot 1 behind the 4D and moves down to slot 0 when the 4D goes. The plain 6D
  // moves to slot 1, so GetBuild(1) must answer null and not the old entry.
  ASSERT_EQ(t.Slot("6H"), 0);
  build = t.state.GetBuild(0);
  ASSERT_NE(build, nullptr);
  EXPECT_EQ(build->builder, 1);
  EXPECT_EQ(build->cards[0], cardtest::Card("3H"));
  EXPECT_EQ(t.state.GetBuild(1), nullptr);
  // Restored from its record, the table keeps the build's value and size
  // but not its making.
  const CrookStateData record = t.state.live;
  t.game.RestoreState(record);
  EXPECT_EQ(t.state.live.slotCount[0], 3);
  EXPECT_EQ(t.state.GetBuild(0), nullptr);
}

// The table makes 4, 7 or 11, none of which a nine or a ten can take, and either card laid on the
// 4 passes ten. With no move but the discard, table cards cannot be selected.
TEST(CrookDiscard, ASeatThatCanNeitherCaptureNorBuildPicksNoTableCardAndDiscards) {
  Table t;
  t.Set({"9C 10C", "KS"}, "4D 7S");
  t.game.SelectHandCard(t.HandIndex("10C"));
  EXPECT_TRUE(t.state.CanDiscard());
  t.game.ToggleTableCard(0);
  EXPECT_TRUE(t.Selected().empty());
  t.game.Capture();
  EXPECT_EQ(t.hooks.sounds.back(), CROOK_SOUND_REFUSED);
  t.game.Discard();
  // The discard goes behind the two cards already there, into slot 2.
  EXPECT_EQ(t.state.live.table[2], Card("10C"));
  EXPECT_EQ(t.hooks.sounds.back(), CROOK_SOUND_MOVE);
  EXPECT_EQ(t.state.GetCurrentSeat(), 1);

  // Discarding is barred by what the whole hand can do, not by the chosen card: the 10C takes
  // nothing, but the 4C could take the 4D.
  Table must;
  must.Set({"4C 10C", "KS"}, "4D 7S");
  must.game.SelectHandCard(must.HandIndex("10C"));
  must.game.Discard();
  EXPECT_EQ(must.hooks.sounds.back(), CROOK_SOUND_REFUSED) << "the four must capture";
  EXPECT_EQ(must.state.CountTableCards(), 2);
}

// A later seat must have more cards than the best so far to replace it, so in {4, 4, 1} seat 0
// keeps the bonus. When nobody has captured a card there is no bonus, which the row marks with -1.
TEST(CrookRound, TheMostCardsBonusGoesToTheStrictlyMostTheLowestSeatOfEquals) {
  struct Case {
    std::vector<int> captured;
    int seat;
  } cases[] = {{{3, 5, 2}, 1}, {{4, 4, 1}, 0}, {{1, 3, 3, 0}, 1}, {{0, 0}, -1}};
  for (const Case& c : cases) {
    Table t;
    std::vector<const char*> hands(c.captured.size(), "");
    t.Set(hands, "");
    // The same ace is repeated, since the bonus depends on the number of cards and not on which
    // they are.
    for (size_t s = 0; s < c.captured.size(); ++s)
      for (int i = 0; i < c.captured[s]; ++i) t.state.live.seats[s].captured[i] = MakeCard(ACELOW, CLUBS);
    t.state.AwardMostCardsBonus();
    for (size_t s = 0; s < c.captured.size(); ++s)
      EXPECT_EQ(t.Score(static_cast<int>(s)), static_cast<int>(s) == c.seat ? CROOK_MOST_CARDS_BONUS : 0);
  }
}

// The rows with a game still running show that IsTie answers true until the game is over, even for
// 10 against 30, so its answer means a shared win only once IsGameOver is true. GetWinner names
// the current leader at any time.
TEST(CrookEnd, QuickPlayEndsAfterOneRoundATournamentAbove99AndTiesGoToTheLowestSeat) {
  struct Case {
    int variation;
    std::vector<int> scores;
    int stock;
    bool over;
    int winner;
    bool tie;
  } cases[] = {
      {CROOK_QUICK_PLAY, {10, 30}, 0, true, 1, false},
      {CROOK_QUICK_PLAY, {10, 30}, 2, false, 1, true},  // cards still in the stock
      {CROOK_TOURNAMENT, {99, 40}, 0, false, 0, true},
      {CROOK_TOURNAMENT, {100, 40}, 0, true, 0, false},
      {0, {100, 40}, 0, true, 0, false},  // a never-set variation plays a tournament
      {CROOK_TOURNAMENT, {120, 40, 120}, 0, true, 0, true},
      {CROOK_QUICK_PLAY, {20, 45, 45, 3}, 0, true, 1, true},
  };
  for (const Case& c : cases) {
    Table t;
    std::vector<const char*> hands(c.scores.size(), "");
    t.Set(hands, "", 0, c.variation);
    for (size_t s = 0; s < c.scores.size(); ++s) t.state.live.seats[s].score = c.scores[s];
    // Cards in the stock keep a round from being over even when the hands are empty, so the quick
    // game with the same scores is not finished.
    for (int i = 0; i < c.stock; ++i) t.state.live.stock[i] = MakeCard(TWO, CLUBS);
    EXPECT_EQ(t.state.IsGameOver(), c.over) << c.scores[0];
    EXPECT_EQ(t.state.GetWinner(), c.winner) << c.scores[0];
    EXPECT_EQ(t.state.IsTie(), c.tie) << c.scores[0];
    if (!c.over) continue;
    // Rewards are asked for each seat in turn, but just the person in seat 0 can receive one, and
    // only as the sole winner. In the row 120, 40, 120 seat 0 is the winner by its lower number,
    // yet the tie leaves it without a reward.
    for (size_t s = 0; s < c.scores.size(); ++s) t.game.GiveRewards(CrookGame::REWARDS_GAME_END, static_cast<int>(s));
    const Rewards expected = c.tie || c.winner != 0 ? Rewards{} : Rewards{{0, CROOK_REWARD_GAME_WON}};
    EXPECT_EQ(t.hooks.rewards, expected);
  }
}

// Ties are never counted, and a tie the person shares counts as won.
TEST(CrookStatistics, APlayedGameAndAWinOrASharedTieForThePerson) {
  struct Case {
    std::vector<int> scores;
    int won;
  } cases[] = {{{50, 30}, 1}, {{30, 50}, 0}, {{50, 50}, 1}, {{20, 50, 50}, 0}};
  for (const Case& c : cases) {
    Table t;
    std::vector<const char*> hands(c.scores.size(), "");
    t.Set(hands, "");
    for (size_t s = 0; s < c.scores.size(); ++s) t.state.live.seats[s].score = c.scores[s];
    t.game.RecordStatistics();
    EXPECT_EQ(t.hooks.settings.gamesPlayed, 1);
    EXPECT_EQ(t.hooks.settings.gamesWon, c.won);
    EXPECT_EQ(t.hooks.settings.gamesTied, 0);
    EXPECT_EQ(t.hooks.saves, 1);
  }
}

TEST(CrookText, TheStatusLineAndThePlaques) {
  Table t;
  t.Set({"5C", "6C"}, "", 0, CROOK_TOURNAMENT);
  t.state.live.roundNumber = 3;
  // Cards are still in both hands, so the round is running and the line shows its number; the
  // result takes its place when the game is over.
  EXPECT_STREQ(t.state.GetStatusText(), "Round 3");
  // A tournament's plaque keeps the running score in view beside the cards
  // captured this round.
  t.state.live.seats[1].score = 42;
  EXPECT_STREQ(t.state.GetPlaqueText(1), "Score 42, took 0");
  t.state.live.seats[1].captured[0] = Card("2C");
  EXPECT_STREQ(t.state.GetPlaqueText(1), "Score 42, took 1");
  // In a quick game the plaque shows the score alone, although a captured card is still in the
  // pile.
  t.state.live.variation = CROOK_QUICK_PLAY;
  t.state.live.seats[1].score = 17;
  EXPECT_STREQ(t.state.GetPlaqueText(1), "Score 17");
  // Empty hands and an empty stock end the quick game, which turns the status line into the
  // result: seat 1 leads with 17, and giving seat 0 the same score makes it a tie.
  ClearCards(t.state.live.seats[0].hand, CROOK_HAND_SIZE);
  ClearCards(t.state.live.seats[1].hand, CROOK_HAND_SIZE);
  EXPECT_STREQ(t.state.GetStatusText(), "Bob wins");
  t.state.live.seats[0].score = 17;
  EXPECT_STREQ(t.state.GetStatusText(), "SID_CROOK_TIE");
}

// With two players seat 1 takes place 2, and with three seat 2 takes place 3. Seats beyond the
// number of players keep their own number, so places are distinct only among the seats that play.
TEST(CrookSeats, PlacesAtTheTableAndTheTurnGoingRound) {
  struct Case {
    int players;
    int positions[4];
  } cases[] = {{2, {0, 2, 2, 3}}, {3, {0, 1, 3, 3}}, {4, {0, 1, 2, 3}}};
  for (const Case& c : cases) {
    Table t;
    t.state.live.numPlayers = c.players;
    for (int s = 0; s < 4; ++s) EXPECT_EQ(t.state.GetTablePosition(s), c.positions[s]) << c.players << " " << s;
    EXPECT_EQ(t.state.GetNextSeat(c.players - 1), 0);
  }
}

// Each call passes a seat, slot or card outside what exists, and afterwards the live record must
// have the same bytes as before. Comparing the written records covers all saved fields at once.
TEST(CrookMend, AFailedAssertionWritesNothingOutsideTheArraysAndAnswersNothing) {
  Table t;
  t.Set({"5C", "6C"}, "2D");
  const CrookStateData before = t.state.live;
  const size_t mark = crooktest::LogMark();
  EXPECT_EQ(t.state.TakeStockCard(), EMPTY_CARD);
  t.state.SetCurrentSeat(4);
  t.state.SetCurrentSeat(-1);
  t.state.AddScore(7, 10);
  t.state.CaptureSelected(-2);
  t.state.ToggleTableCard(40);
  t.state.ToggleTableCard(3);  // an empty slot
  t.state.SelectHandCard(2);   // no card there
  EXPECT_EQ(t.state.CountHandCards(9), 0);
  EXPECT_TRUE(crooktest::AssertedSince(mark));
  RecordStream a, b;
  t.state.live.Sync(a);
  CrookStateData copy = before;
  copy.Sync(b);
  EXPECT_EQ(a.Bytes(), b.Bytes());

  // A full captured pile takes nothing more.
  for (int i = 0; i < CROOK_DECK_SIZE; ++i) t.state.live.seats[0].captured[i] = Card("2C");
  t.Pick("5C", {});
  t.state.live.tableSelected[0] = 1;
  // Called on the state directly, since a five could not take the 2D through the game's own rules.
  t.state.CaptureSelected(0);
  EXPECT_EQ(t.state.live.seats[0].score, 1) << "the slot still scores";
  EXPECT_EQ(t.state.live.seats[1].hand[0], Card("6C")) << "the next seat is untouched";
}

// The dealer is seat 2 of four when two seats are emptied. The new game must bring the dealer back
// within the seats that play, or the turn order and the record's own check would be built on a
// seat that no longer exists.
TEST(CrookMend, ANewGameWithFewerSeatsDealsFromASeatThatPlays) {
  Table t;
  for (int& kind : t.hooks.seatKinds) kind = CrookHooks::SEAT_COMPUTER;
  t.state.Init();
  t.state.NewGame();
  t.state.live.dealer = 2;
  t.hooks.seatKinds[2] = t.hooks.seatKinds[3] = CrookHooks::SEAT_EMPTY;
  t.state.NewGame();
  EXPECT_EQ(t.state.live.numPlayers, 2);
  EXPECT_GE(t.state.live.dealer, 0);
  EXPECT_LT(t.state.live.dealer, 2);
  t.state.NextTurn();
  t.state.Deal();
  EXPECT_TRUE(t.state.live.IsValid());
}

}  // namespace crookstate_test
}  // namespace
