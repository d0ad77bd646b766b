// The money on the table: chips put down and taken back under the table
// limits, the messages a person sees, and the chips an amount is drawn with.
#include "casino/blackjack/casinobet.h"
#include "tests/casino/blackjack/blackjackfixture.h"

namespace {

using CasinoBetTest = BlackjackFixture;

struct AddCase {
  const char* what;
  Money onHand;
  // Zero asks for the seat's currentBet instead: with 2 there and a minimum of 5, 5 goes down and
  // the bankroll falls from 100 to 95.
  Money amount;  // negative: taken back
  Money bankroll;
  Money currentBet;
  bool withLimits;
  Money expected;
  Money bankrollAfter;
  // Compared with the string id the hooks record, not with the words a player reads.
  const char* message;  // the text shown, "" none
};

// Table minimum 5, maximum 500, a person at seat 0.
TEST_F(CasinoBetTest, EachWayOfPuttingDownAndTakingBack) {
  // Where a limit cuts the amount, the bankroll moves by what really changed hands: 490 plus 25
  // stops at 500, so 100 drops by 10 to 90. Taking 25 from 30 leaves 5, just the minimum, while 20
  // cannot keep 5 after giving up 25 and goes back whole. The 3 refused on an empty hand is within
  // the bankroll of 4, so that message is about the minimum.
  const AddCase cases[] = {
      {"an empty circle takes the minimum for a smaller current bet", {}, {}, MakeMoney(100, 0), MakeMoney(2, 0),
       true, MakeMoney(5, 0), MakeMoney(95, 0), ""},
      {"no current bet: it becomes the minimum, which is put down", {}, {}, MakeMoney(100, 0), {}, true,
       MakeMoney(5, 0), MakeMoney(95, 0), ""},
      {"the maximum already on the hand", MakeMoney(500, 0), MakeMoney(25, 0), MakeMoney(100, 0), {}, true,
       MakeMoney(500, 0), MakeMoney(100, 0), "SID_CASINO_BETMAXIMUM"},
      {"a chip past the maximum raises to exactly it", MakeMoney(490, 0), MakeMoney(25, 0), MakeMoney(100, 0), {},
       true, MakeMoney(500, 0), MakeMoney(90, 0), ""},
      {"more than the bankroll", {}, MakeMoney(100, 0), MakeMoney(50, 0), {}, true, {}, MakeMoney(50, 0),
       "SID_CASINO_NOTENOUGHMONEYTOPLACEBET"},
      {"below the minimum on an empty hand", {}, MakeMoney(3, 0), MakeMoney(4, 0), {}, true, {}, MakeMoney(4, 0),
       "SID_CASINO_MINBETAMOUNT_FORMAT"},
      {"taking back leaves at least the minimum", MakeMoney(30, 0), MakeMoney(-25, 0), MakeMoney(0, 0), {}, true,
       MakeMoney(5, 0), MakeMoney(25, 0), ""},
      {"taking back below the minimum returns all", MakeMoney(20, 0), MakeMoney(-25, 0), MakeMoney(0, 0), {}, true,
       {}, MakeMoney(20, 0), ""},
      {"nothing to take back", {}, MakeMoney(-25, 0), MakeMoney(10, 0), {}, true, {}, MakeMoney(10, 0), ""},
      {"without limits, cents and all", MakeMoney(25, 0), MakeMoney(12, 50), MakeMoney(20, 0), {}, false,
       MakeMoney(37, 50), MakeMoney(7, 50), ""},
      {"without limits, more than the bankroll", MakeMoney(25, 0), MakeMoney(12, 50), MakeMoney(10, 0), {}, false,
       MakeMoney(25, 0), MakeMoney(10, 0), "SID_CASINO_NOTENOUGHMONEYTOPLACEBET"},
  };
  hooks.seats[0].type = CASINO_PLAYER_HUMAN;
  for (const AddCase& c : cases) {
    // Each case starts from a fresh round and empty records, because the message and commit checks
    // below count from nothing.
    state->ResetRound();
    hooks.messages.clear();
    hooks.commits.clear();
    CasinoBet& bet = state->GetBet(0);
    bet.SetAmount(c.onHand, 0, 0);
    // Set after SetAmount, so that bankrollAfter measures AddToBet alone.
    hooks.seats[0].bankroll = c.bankroll;
    hooks.seats[0].currentBet = c.currentBet;
    bet.AddToBet(&c.amount, 0, c.withLimits);
    EXPECT_EQ(bet.GetAmount(0, 0), c.expected) << c.what;
    EXPECT_EQ(Bankroll(0), c.bankrollAfter) << c.what;
    EXPECT_EQ(hooks.messages.empty() ? std::string() : hooks.messages[0].text, c.message) << c.what;
    // A person's first chip commits the round's bet.
    EXPECT_EQ(hooks.commits.size(), c.bankrollAfter.Total() < c.bankroll.Total() ? 1u : 0u) << c.what;
  }
}

TEST_F(CasinoBetTest, TheMinimumMessageNamesTheMinimumAndComputersSeeNone) {
  hooks.seats[0].type = CASINO_PLAYER_HUMAN;
  // Enough for the 3 offered but short of the minimum of 5.
  hooks.seats[0].bankroll = MakeMoney(4, 0);
  const Money three = MakeMoney(3, 0);
  state->GetBet(0).AddToBet(&three, 0, true);
  ASSERT_EQ(hooks.messages.size(), 1u);
  EXPECT_EQ(hooks.messages[0].caption, "SID_CASINO_MINBET");
  EXPECT_EQ(hooks.messages[0].number, 5);
  hooks.messages.clear();
  // The same bankroll and bet as seat 0, so only the kind of player can account for the silence.
  hooks.seats[1].bankroll = MakeMoney(4, 0);
  state->GetBet(1).AddToBet(&three, 0, true);
  EXPECT_TRUE(hooks.messages.empty());
}

TEST_F(CasinoBetTest, OnlyThePersonWhoseTurnItIsTouchesTheChips) {
  hooks.seats[0].type = CASINO_PLAYER_HUMAN;
  // Being a person is not enough: the bet is refused until SetCurrentSeat gives seat 0 the turn.
  EXPECT_FALSE(state->GetBet(0).PlaceCurrentBet());
  state->SetCurrentSeat(0, true);
  hooks.seats[0].currentBet = MakeMoney(25, 0);
  EXPECT_TRUE(state->GetBet(0).PlaceCurrentBet());
  EXPECT_EQ(Amount(0, 0), MakeMoney(25, 0));
  EXPECT_TRUE(hooks.seats[0].flags.betPlaced);
  EXPECT_FALSE(state->GetBet(0).TakeBackBet()) << "the bet is committed";
  EXPECT_FALSE(state->GetBet(1).PlaceCurrentBet()) << "a computer's bet";
}

TEST_F(CasinoBetTest, AChangedAmountPlaysTheChipSound) {
  CasinoBet& bet = state->GetBet(2);
  const int before = hooks.chipSounds;
  bet.SetAmount(MakeMoney(10, 0), 2, 0);
  bet.SetAmount(MakeMoney(10, 0), 2, 0);
  // Three calls, one sound in all: repeating $10 changes nothing, and going down to fifty cents
  // adds no second sound.
  bet.SetAmount(MakeMoney(0, 50), 2, 0);
  EXPECT_EQ(hooks.chipSounds - before, 1);
}

struct ChipCase {
  int32_t dollars;
  // Chip values in dollars, in the order SplitIntoChips returns them.
  std::vector<int32_t> chips;
};

TEST(CasinoChips, AmountsAreDrawnByGreedyChange) {
  // 1234 takes 1000 and two 100s, leaving 34, then 25, 5 and four 1s. Zero gives no chips.
  const ChipCase cases[] = {
      {7, {5, 1, 1}},
      {1234, {1000, 100, 100, 25, 5, 1, 1, 1, 1}},
      {0, {}},
      {100050025, {100000000, 50000, 25}},
  };
  for (const ChipCase& c : cases) {
    int chips[CASINO_STACK_CHIPS];
    const int n = SplitIntoChips(c.dollars, chips);
    std::vector<int32_t> dollars;
    // SplitIntoChips writes indexes into kCasinoChipDollars, not dollar values. The array starts
    // uninitialised, so the loop reads only the n entries reported.
    for (int i = 0; i < n; ++i) dollars.push_back(kCasinoChipDollars[chips[i]]);
    EXPECT_EQ(dollars, c.chips) << c.dollars;
  }
  // A stack shows at most thirty chips.
  int chips[CASINO_STACK_CHIPS];
  // Below the limit the count is that of plain change.
  EXPECT_EQ(SplitIntoChips(4444444, chips), 26);
  EXPECT_EQ(SplitIntoChips(99999999, chips), 30);  // 44 by change
  // Index 29 is the thirtieth and last chip of the capped stack.
  EXPECT_EQ(kCasinoChipDollars[chips[29]], 1000);
}

}  // namespace
