// The computer players of the blackjack table: the basic-strategy table,
// the hand classes, the play decisions, insurance and the bets.
#include <deque>
#include <string>

#include "casino/blackjack/blackjackai.h"
#include "tests/casino/blackjack/blackjackfixture.h"

namespace {

// The strategy table as the design gives it, row by row, columns dealer 2
// to 9, ten, ace.
const char* const kTranscribed[BJ_STRATEGY_ROWS] = {
    "SSSSSSSSSS",  // 0 always stand
    "HHHHHHHHHH",  // 1 hard 4 to 7
    "HHHHHHHHHH",  // 2 5 and 3
    "HHHHHHHHHH",  // 3 5 then 2, 2 then 6
    "HHHHHHHHHH",  // 4 hard 8
    "HDDDDHHHHH",  // 5 hard 9
    "DDDDDDDDHH",  // 6 hard 10
    "DDDDDDDDDH",  // 7 hard 11
    "HHSSSHHHHH",  // 8 hard 12
    "SSSSSHHHHH",  // 9 hard 13
    "SSSSSHHHHH",  // 10 hard 14
    "SSSSSHHHRH",  // 11 hard 15
    "SSSSSHHRRR",  // 12 hard 16
    "HHHDDHHHHH",  // 13 soft 13 (and 12)
    "HHHDDHHHHH",  // 14 soft 14
    "HHDDDHHHHH",  // 15 soft 15
    "HHDDDHHHHH",  // 16 soft 16
    "HDDDDHHHHH",  // 17 soft 17
    "SDDDDSSHHH",  // 18 soft 18
    "SSSSSSSSSS",  // 19 soft 19
    "SSSSSSSSSS",  // 20 soft 20
    "PPPPPPHHHH",  // 21 2s
    "PPPPPPHHHH",  // 22 3s
    "HHHPPHHHHH",  // 23 4s
    "DDDDDDDDHH",  // 24 5s
    "PPPPPHHHHH",  // 25 6s
    "PPPPPPHHHH",  // 26 7s
    "PPPPPPPPPP",  // 27 8s
    "PPPPPSPPSS",  // 28 9s
    "SSSSSSSSSS",  // 29 ten-valued
    "PPPPPPPPPP",  // 30 aces
};

TEST(BlackjackStrategy, TheTableEqualsTheDesignCellByCell) {
  const std::string letters = " HSDPR";
  for (int row = 0; row < BJ_STRATEGY_ROWS; ++row)
    for (int column = 0; column < BJ_STRATEGY_COLUMNS; ++column)
      EXPECT_EQ(letters[kBlackjackStrategy[row][column]], kTranscribed[row][column])
          << "row " << row << " column " << column;
}

// A generator whose draws the test names (unscripted draws give 0).
class ScriptedRandom : public Random {
 public:
  ScriptedRandom() : Random(1) {}
  uint32_t Range(uint32_t limit) override {
    limits.push_back(limit);
    if (draws.empty()) return 0;
    const uint32_t value = draws.front();
    draws.pop_front();
    return value < limit ? value : 0;
  }
  std::deque<uint32_t> draws;
  std::vector<uint32_t> limits;
};

class BlackjackAITest : public BlackjackFixture {
 protected:
  // The dealer shows the card; the seat holds the cards and bets 10.
  void Deal(std::initializer_list<const char*> cards, const char* up, int seat = 0) {
    state->ResetRound();
    Bet(seat, 10);
    SetHand(seat, 0, cards);
    SetHand(BJ_DEALER, 0, {"9C", up});
  }

  // Counts low or high cards at six decks until the true count is t.
  void SetTrueCount(int t) {
    hooks.rules.decks = 3;
    state->ResetRound();
    state->ShuffleShoe();
    for (int i = 0; i < 300 && state->GetTrueCount() != t; ++i) {
      SetHand(3, 3, {t > 0 ? "2C" : "KC"});
      state->CountCard(3, 3, 0);
    }
    state->SetPlayerCard(3, 3, 0, EMPTY_CARD);
    ASSERT_EQ(state->GetTrueCount(), t);
  }
};

struct RowCase {
  std::initializer_list<const char*> cards;
  int row;
};

// (Five then two totals 7, which the "below 8" class takes first: both
// classes always hit.)
TEST_F(BlackjackAITest, HandClasses) {
  const RowCase cases[] = {
      {{"10S", "7H"}, 0},  {{"2S", "3H"}, 1},  {{"5S", "3H"}, 2},       {{"3S", "5H"}, 2},
      {{"5S", "2H"}, 1},   {{"2S", "6H"}, 3},  {{"6S", "2H"}, 4},       {{"4S", "5H"}, 5},
      {{"10S", "6H"}, 12}, {{"AS", "AH"}, 30}, {{"AS", "6H"}, 17},      {{"AS", "2H", "9C"}, 8},
      {{"2S", "2H"}, 21},  {{"KS", "QH"}, 29}, {{"AS", "10H"}, 0},      {{"5S", "5H"}, 24},
      {{"9S", "9H"}, 28},  {{"AS", "AH", "AC"}, 13},  {{"4S", "4H", "4C", "4D"}, 12},
  };
  for (const RowCase& c : cases) {
    Deal(c.cards, "7D");
    EXPECT_EQ(ai->GetHandRow(0), c.row) << *c.cards.begin() << " " << c.cards.size() << " cards";
  }
}

TEST_F(BlackjackAITest, DealerColumns) {
  const std::pair<const char*, int> cases[] = {{"2S", 0}, {"6S", 4}, {"9S", 7}, {"10S", 8}, {"KS", 8}, {"AS", 9}};
  for (const auto& [up, column] : cases) {
    Deal({"10C", "7C"}, up);
    EXPECT_EQ(ai->GetDealerColumn(), column) << up;
  }
}

struct PlayCase {
  const char* what;
  std::initializer_list<const char*> cards;
  const char* up;
  bool surrender;
  int action;
};

TEST_F(BlackjackAITest, PlayDecisions) {
  const PlayCase cases[] = {
      {"hard 16 against a ten surrenders", {"10S", "6H"}, "KD", true, BJ_SURRENDER},
      {"hard 16 against a ten hits without surrender", {"10S", "6H"}, "KD", false, BJ_HIT},
      {"hard 15 against an ace hits", {"10S", "5H"}, "AD", true, BJ_HIT},
      {"soft 18 against 4 doubles", {"AS", "7H"}, "4D", true, BJ_DOUBLE},
      {"soft 18 against 4 with three cards stands", {"AS", "4H", "3C"}, "4D", true, BJ_STAND},
      {"soft 18 against 2 stands", {"AS", "7H"}, "2D", true, BJ_STAND},
      {"soft 18 against 8 stands", {"AS", "7H"}, "8D", true, BJ_STAND},
      {"soft 18 against 9 hits", {"AS", "7H"}, "9D", true, BJ_HIT},
      {"soft 18 against an ace hits", {"AS", "7H"}, "AD", true, BJ_HIT},
      {"hard 11 with three cards hits", {"3S", "4H", "4C"}, "6D", true, BJ_HIT},
      {"a pair of 8s splits", {"8S", "8H"}, "AD", true, BJ_SPLIT},
      {"a blackjack stands", {"AS", "KH"}, "6D", true, BJ_STAND},
  };
  for (const PlayCase& c : cases) {
    hooks.rules.noSurrender = c.surrender ? 0 : 1;
    Deal(c.cards, c.up);
    EXPECT_EQ(ai->GetPlayAction(0), c.action) << c.what;
  }
}

TEST_F(BlackjackAITest, AcesThatMayNotBeSplitPlayAsSoftTwelveOrStand) {
  hooks.rules.resplitAces = 0;
  Deal({"AS", "AH"}, "6D");
  SetHand(0, 1, {"AC", "AD"});
  EXPECT_EQ(ai->GetHandRow(0), 13);  // not the split aces' hand
  state->Split(0, 0);  // splitting the aces sets the split-aces flag
  SetHand(0, 2, {"AC", "AD"});
  SetHand(0, 0, {"AS", "AH"});
  EXPECT_TRUE(state->HasSplitAces(0));
  EXPECT_EQ(ai->GetHandRow(0), 0);
}

TEST_F(BlackjackAITest, APairThatCannotBeAffordedPlaysByItsTotal) {
  Deal({"8S", "8H"}, "10D");
  hooks.seats[0].bankroll = MakeMoney(9, 0);
  EXPECT_EQ(ai->GetHandRow(0), 12);  // hard 16
  EXPECT_EQ(ai->GetPlayAction(0), BJ_SURRENDER);
}

TEST_F(BlackjackAITest, OnlyFourCharactersEverTakeInsurance) {
  ScriptedRandom scripted;
  BlackjackAI scriptedAI(*state, scripted);
  for (int character : {19, 22, 26, 28, 3, 20}) {
    hooks.seats[0].character = character;
    scripted.draws = {0};
    const bool takes = character == 19 || character == 22 || character == 26 || character == 28;
    EXPECT_EQ(scriptedAI.TakesInsurance(0), takes) << character;
  }
  hooks.seats[0].character = 19;
  scripted.draws = {1};
  EXPECT_FALSE(scriptedAI.TakesInsurance(0));
  EXPECT_EQ(scripted.limits.back(), 6u);
}

// Minimum 5, bankroll 100, outside a tournament: the bet ramp of the true
// count under the cap of half the bankroll.
TEST_F(BlackjackAITest, TheBetRampFollowsTheTrueCount) {
  const std::pair<int, int> cases[] = {{-2, 5}, {0, 5}, {1, 10}, {3, 15}, {4, 20}, {5, 30}, {7, 40}, {8, 50}, {9, 50}};
  for (const auto& [t, bet] : cases) {
    SetTrueCount(t);
    hooks.seats[0].bankroll = MakeMoney(100, 0);
    EXPECT_EQ(ai->GetBet(0), bet) << "true count " << t;
  }
  SetTrueCount(9);
  hooks.seats[0].bankroll = MakeMoney(100, 0);
  EXPECT_EQ(ai->GetBaseBet(0), 60);
  hooks.seats[0].bankroll = MakeMoney(3, 0);
  EXPECT_EQ(ai->GetBet(0), 0) << "a bankroll below the minimum sits out";
}

class BlackjackTournamentTest : public BlackjackAITest {
 protected:
  BlackjackTournamentTest() : scriptedAI(*state, scripted) {
    hooks.tournamentRunning = true;
    hooks.tournamentLength = 10;
    hooks.tournamentHand = 10;
    for (int seat = 0; seat < BJ_SEATS; ++seat) hooks.seats[seat].bankroll = MakeMoney(500, 0);
  }
  ScriptedRandom scripted;
  BlackjackAI scriptedAI;
};

TEST_F(BlackjackTournamentTest, TheLeaderFarAheadBetsTheMinimum) {
  hooks.tournamentHand = 3;
  hooks.seats[0].bankroll = MakeMoney(2000, 0);
  EXPECT_EQ(scriptedAI.GetBet(0), 5);
}

TEST_F(BlackjackTournamentTest, TheLeaderOnTheLastHand) {
  hooks.seats[0].bankroll = MakeMoney(1000, 0);
  hooks.seats[1].bankroll = MakeMoney(900, 0);
  // w = 1: the maximum less the margin, 3 minimums and a dollar, cut to fives.
  scripted.draws = {1, 3};
  EXPECT_EQ(scriptedAI.GetBet(0), 415);
  EXPECT_EQ(scripted.limits, (std::vector<uint32_t>{10, 5}));
}

TEST_F(BlackjackTournamentTest, ATrailingSeatOnTheLastHandChasesTheLeader) {
  hooks.seats[0].bankroll = MakeMoney(600, 0);
  hooks.seats[1].bankroll = MakeMoney(1000, 0);
  scripted.draws = {2, 9};  // w below 5: the gap and ten minimums
  EXPECT_EQ(scriptedAI.GetBet(0), 450);
  scripted.draws = {5, 4, 1};  // w 5: the gap and (4 - 1 + 1) minimums, capped at the maximum
  hooks.seats[1].bankroll = MakeMoney(1100, 0);
  EXPECT_EQ(scriptedAI.GetBet(0), 500);
}

TEST_F(BlackjackTournamentTest, ATournamentBankrollBelowTheMinimumBetsNothing) {
  hooks.seats[0].bankroll = MakeMoney(4, 0);
  EXPECT_EQ(scriptedAI.GetBet(0), 0);
  EXPECT_EQ(scriptedAI.GetBaseBet(0), 4);
}

}  // namespace
