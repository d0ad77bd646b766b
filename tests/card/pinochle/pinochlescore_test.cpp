// Pinochle's bidding, trump, dix and meld turns, the hand's score, the end of
// the game and the rewards.
#include <gtest/gtest.h>

#include "tests/card/pinochle/pinochletesting.h"

// Plays out the parts of a Pinochle hand that lie around the tricks: the auction, naming trump,
// melding, the dix, scoring and rewards. Each test calls Start for a game type, writes the seats'
// state directly, calls one turn or scoring method, then reads the outcome from the game and from
// the hooks, which record moves, messages, balloons, rewards and the next state. Those records
// pile up from call to call within a test, so later checks either count on from earlier ones or
// clear the list first.
class PinochleBidTest : public PinochleTest {
 protected:
  // The dealer is also made the current player, so BiddingDone meets an auction in which three
  // seats passed and the last one, the dealer, never bid.
  void AllPassBut(int dealerSeat) {
    game.dealer = game.currentPlayer = static_cast<int16_t>(dealerSeat);
    for (int s = 0; s < 4; ++s)
      if (s != dealerSeat) game.players[s]->passed = true;
  }
};

TEST_F(PinochleBidTest, AllPassInTheAuctionTheDealerTakesItAtTheOpeningBid) {
  Start(PGT_TEAMAUCTION);
  AllPassBut(3);
  EXPECT_TRUE(game.BiddingDone());
  EXPECT_STREQ(game.prompt, "SID_PINOCHLE_PASSDUMP");
  EXPECT_TRUE(game.forcedBid);
  ASSERT_EQ(hooks.moves.size(), 1u);
  EXPECT_EQ(hooks.moves[0].type, GMPI_BID);
  EXPECT_EQ(hooks.moves[0].seat, 3);
  EXPECT_EQ(hooks.moves[0].value, 100);
}

// A marriage needs king and queen of one suit. KS with QH is none, so the hand is thrown in: the
// hand number rises from 3 to 4 but the deal does not move on.
TEST_F(PinochleBidTest, TheDoublePackDealerWithoutAMarriageRedeals) {
  Start(PGT_DOUBLEPACK);
  AllPassBut(2);
  Give(2, "KS QH AC AD");
  game.handNumber = 3;
  EXPECT_FALSE(game.BiddingDone());
  ASSERT_EQ(hooks.messages.size(), 1u);
  EXPECT_EQ(hooks.messages[0], "SID_PINOCHLE_MARRIAGEREQUIRED");
  EXPECT_EQ(game.handNumber, 4);
  EXPECT_EQ(game.trickNumber, 0);
  EXPECT_EQ(game.dealer, 2) << "the same dealer deals again";
  EXPECT_EQ(hooks.nextState, 1);
  EXPECT_TRUE(hooks.moves.empty());
  // The earlier cards are still in the hand, so KH joins QH as a marriage and the same question
  // now ends in the forced bid of 500.
  Give(2, "KH");
  EXPECT_TRUE(game.BiddingDone());
  ASSERT_EQ(hooks.moves.size(), 1u);
  EXPECT_EQ(hooks.moves[0].value, 500);
}

TEST_F(PinochleBidTest, TheAuctionEndsWithOneBidAndThreePasses) {
  Start(PGT_TEAMAUCTION);
  game.players[1]->hasBid = true;
  game.players[2]->passed = true;
  game.players[3]->passed = true;
  // Two passes and a bid leave seat 0 still in, so the auction goes on until that seat passes too.
  // No move is sent then, because a real bid stands and nothing has to be forced.
  EXPECT_FALSE(game.BiddingDone());
  game.players[0]->passed = true;
  EXPECT_TRUE(game.BiddingDone());
  EXPECT_STREQ(game.prompt, "SID_PINOCHLE_SELECTTRUMP");
  EXPECT_TRUE(hooks.moves.empty());
}

TEST_F(PinochleBidTest, ComputerTurnsToBidNameTrumpAndMeld) {
  Start(PGT_TEAMAUCTION);
  game.currentPlayer = 1;
  // With true the turn only books the state that follows the computer's pause. The second call,
  // with false, makes the move, and an empty hand is worth no bid.
  game.BidTurn(true);
  EXPECT_EQ(hooks.nextState, 12);
  game.BidTurn(false);
  ASSERT_EQ(hooks.moves.size(), 1u);
  EXPECT_EQ(hooks.moves[0].value, 0) << "a pass";

  Give(1, "9S 10S KS 9C AH");
  game.bidWinner = 1;
  game.ChooseTrump();
  ASSERT_EQ(hooks.moves.size(), 2u);
  EXPECT_EQ(hooks.moves[1].type, GMPI_CHOOSETRUMP);
  EXPECT_EQ(hooks.moves[1].value, SPADES) << "spades and clubs value 40 each: the later suit";

  game.trumpSuit = SPADES;
  // These join the five cards given before. KS QS is the royal marriage for 40, QS JD the pinochle
  // for 40 and 9S the dix for 10, 90 in all; the queen counts in both melds.
  Give(1, "QS JD");
  game.MeldTurn(false);
  ASSERT_EQ(hooks.moves.size(), 3u);
  EXPECT_EQ(hooks.moves[2].type, GMPI_MELD);
  EXPECT_EQ(hooks.moves[2].value, 90) << "a royal marriage, a pinochle and the dix";
  EXPECT_EQ(hooks.balloons[1], "") << "the meld move takes the melding balloon down";
  EXPECT_TRUE(game.players[1]->didMeld);

  game.currentPlayer = 0;
  // Seat 0 is a person, so the turn opens the meld mode and waits. The count of moves staying at 3
  // shows that nothing was melded on the person's behalf.
  game.MeldTurn(false);
  EXPECT_EQ(game.meldMode, 1);
  EXPECT_EQ(game.meldingPlayer, game.players[0].get());
  EXPECT_EQ(hooks.moves.size(), 3u);

  game.currentPlayer = 0;
  game.highBid = 250;
  game.BidTurn(false);
  EXPECT_EQ(game.players[0]->bid, 260) << "the person's bid starts above the high bid";
}

TEST_F(PinochleBidTest, TheDixTrade) {
  Start(PGT_TEAMPINOCHLE);
  game.currentPlayer = 0;
  game.AskTradeDix();
  EXPECT_EQ(hooks.messages.back(), "SID_PINOCHLE_TRADEDIXQUERY");
  EXPECT_EQ(hooks.balloons[0], "SID_PINOCHLE_EXCHANGING");
  EXPECT_EQ(hooks.nextState, 17);
  // Agreeing to the trade pays the reward at once, before the exchange state runs.
  EXPECT_EQ(hooks.rewards, std::vector<int>{140});
  hooks.answerYes = false;
  game.AskTradeDix();
  EXPECT_EQ(hooks.nextState, 7);
  // The answer is still no here. A declined trade goes on to state 5 in the two-hand game, where
  // the partnership game went to 7.
  Start(PGT_TWOHANDPINOCHLE);
  game.AskTradeDix();
  EXPECT_EQ(hooks.nextState, 5);
}

namespace {

struct ScoreCase {
  const char* what;
  int type;
  int bidWinner, bid;
  int counters[4];
  int meld[4];
  int scores[4];
};

}  // namespace

// Partners carry the same counters, the side's sum, while meld points are each seat's own. A
// side's score is therefore one seat's counters plus both melds: in the first row 150 + 60 + 40 =
// 250 just makes the bid, and in the second 140 + 100 = 240 falls short, so the side loses the 250
// it bid. A side without counters loses its meld as well, and 800 of meld does not save a bid of
// 500.
TEST_F(PinochleTest, HandScores) {
  const ScoreCase cases[] = {
      {"a bid made exactly", 1, 1, 250, {50, 150, 50, 150}, {0, 60, 30, 40}, {80, 250, 80, 250}},
      {"a bid set", 1, 1, 250, {50, 140, 50, 140}, {0, 60, 30, 40}, {80, -250, 80, -250}},
      {"no counter: set whatever the meld", 2, 0, 500, {0, 500, 0, 500}, {800, 0, 0, 0}, {-500, 500, -500, 500}},
      {"the opponents without counters lose their meld", 1, 0, 200, {250, 0, 250, 0}, {10, 80, 0, 0}, {260, 0, 260, 0}},
      {"partnership without an auction", 3, -1, -1, {100, 150, 100, 150}, {20, 0, 0, 40}, {120, 190, 120, 190}},
      {"each for himself: no counter, no meld", 4, -1, -1, {0, 100, 150, 0}, {50, 40, 0, 300}, {0, 140, 150, 0}},
      {"two-hand", 5, -1, -1, {0, 250, 0, 0}, {200, 30, 0, 0}, {0, 280, 0, 0}},
  };
  for (const ScoreCase& c : cases) {
    Start(c.type);
    game.bidWinner = static_cast<int16_t>(c.bidWinner);
    game.highBid = static_cast<int16_t>(c.bid);
    for (int s = 0; s < game.GetNumberOfPlayers(); ++s) {
      game.players[s]->counters = static_cast<int16_t>(c.counters[s]);
      game.players[s]->meldPoints = static_cast<int16_t>(c.meld[s]);
      // Starting from 100 rather than zero shows that the hand score is added to the total, not
      // written over it.
      game.players[s]->total = 100;
    }
    game.ScoreHand();
    for (int s = 0; s < game.GetNumberOfPlayers(); ++s) {
      EXPECT_EQ(game.players[s]->handScore, c.scores[s]) << c.what << " seat " << s;
      EXPECT_EQ(game.players[s]->total, 100 + c.scores[s]) << c.what << " seat " << s;
    }
  }
}

// Both sides of each limit are tried for the auction games: 999 and 1000, then 3549 and 3550 for
// the double pack. Seat 1 alone reaching the target is enough.
TEST_F(PinochleTest, TheGameEndsAtItsTarget) {
  struct Case {
    int type, total;
    bool over;
  };
  for (const Case& c : {Case{1, 999, false}, Case{1, 1000, true}, Case{2, 3549, false}, Case{2, 3550, true},
                        Case{4, 1000, true}, Case{5, 1000, true}}) {
    Start(c.type);
    game.players[1]->total = static_cast<int16_t>(c.total);
    EXPECT_EQ(game.IsGameOver(), c.over) << c.type << " " << c.total;
  }
  Start(PGT_TWOHANDPINOCHLE);
  game.players[3]->total = 1200;
  EXPECT_FALSE(game.IsGameOver()) << "only the two seated players count";
}

// tieOrWin is 0 when the person's side wins, the winning computer's seat otherwise, and 101 for a
// tie. In the second row two seats have reached 1000 and the higher total, seat 2 with 1200, wins.
TEST_F(PinochleTest, TheWinnerOrATieIsCounted) {
  struct Case {
    const char* what;
    int type;
    int totals[4];
    int played, won, tieOrWin;
  };
  const Case cases[] = {
      {"the person's side wins", 1, {1100, 900, 1100, 900}, 1, 1, 0},
      {"a computer wins", 4, {900, 1000, 1200, 800}, 1, 0, 2},
      {"equal totals: no game won", 1, {1050, 1050, 1050, 1050}, 1, 0, 101},
      {"partners' equal totals are no tie", 3, {1200, 700, 1200, 700}, 1, 1, 0},
  };
  for (const Case& c : cases) {
    // The settings live in the hooks and outlast Start, so without this reset each row would add
    // to the counts of the row before.
    hooks.GetSettings().gamesPlayed = hooks.GetSettings().gamesWon = 0;
    Start(c.type);
    for (int s = 0; s < 4; ++s) game.players[s]->total = static_cast<int16_t>(c.totals[s]);
    game.EndGame();
    EXPECT_EQ(hooks.GetSettings().gamesPlayed, c.played) << c.what;
    EXPECT_EQ(hooks.GetSettings().gamesWon, c.won) << c.what;
    EXPECT_EQ(game.tieOrWin, c.tieOrWin) << c.what;
    EXPECT_EQ(hooks.nextState, 15) << c.what;
  }
  hooks.replaying = true;
  // The last row left one game played. The count must still be 1 after a result is recorded in a
  // replay.
  game.RecordGameResult(true, true);
  EXPECT_EQ(hooks.GetSettings().gamesPlayed, 1) << "a replayed hand counts no game";
}

// EndHand is called again as each stage closes, its argument telling which one: 0 scores the hand
// and passes the deal, 1 starts the celebration, and 3 clears the table for a new game because the
// target was reached.
TEST_F(PinochleTest, TheEndOfAHandPassesTheDealAndTheWinnerCelebrates) {
  Start(PGT_TEAMAUCTION);
  game.dealer = 3;
  // Both partners get the same figures, as they would in play: 900 + 200 = 1100 passes the target
  // of 1000.
  game.players[0]->counters = game.players[2]->counters = 200;
  game.players[0]->total = game.players[2]->total = 900;
  game.EndHand(0);
  EXPECT_EQ(game.dealer, 0);
  EXPECT_EQ(game.players[0]->total, 1100);
  EXPECT_EQ(hooks.nextState, 15) << "the game is over: the end-of-game talk";
  game.EndHand(1);
  EXPECT_EQ(hooks.nextState, 16);
  EXPECT_EQ(hooks.rewards, std::vector<int>{128});
  game.EndHand(3);
  EXPECT_EQ(game.handNumber, 1) << "a new game";
  EXPECT_EQ(game.players[0]->total, 0);
}

namespace {

// Events 1 and 2 are called with the bid as their value. Event 3 takes its facts from seat 0's
// meld list instead, so its rows leave the value at 0.
struct RewardCase {
  const char* what;
  int type, event, value;
  std::vector<MeldEntry> melds;  // seat 0's list for event 3
  std::vector<int> rewards;
};

// The count says how often the meld is held, so a double pinochle is one row with a count of 2,
// not two rows. Suit matters only to kinds such as marriages and runs and may be left out.
MeldEntry Row(int kind, int count, int suit = 0) {
  return MeldEntry{0, static_cast<uint8_t>(count), static_cast<uint8_t>(suit), static_cast<uint8_t>(kind)};
}

}  // namespace

// A bid earns just the reward of the highest step it reaches, not those below it as well: 450
// gives 132 alone. The double pack has higher steps, so 1390 there still earns what 250 earns in
// the single pack.
TEST_F(PinochleTest, RewardsByEventAndType) {
  const RewardCase cases[] = {
      {"the dix traded", 3, 0, 0, {}, {140}},
      {"a bid made", 1, 1, 250, {}, {130}},
      {"a bid of 300 made", 1, 1, 300, {}, {131}},
      {"a bid of 400 made", 1, 1, 450, {}, {132}},
      {"a double-pack bid made", 2, 1, 1390, {}, {130}},
      {"a double-pack bid of 1400", 2, 1, 1400, {}, {131}},
      {"a double-pack bid of 2000", 2, 1, 2000, {}, {132}},
      {"no bid award without an auction", 3, 1, 500, {}, {}},
      {"the opponents set", 1, 2, 300, {}, {133}},
      {"a royal marriage", 1, 3, 0, {Row(mtRoyalMarriage, 1, HEARTS)}, {136}},
      {"marriages in all four suits",
       1,
       3,
       0,
       {Row(mtMarriage, 1, CLUBS), Row(mtMarriage, 1, DIAMONDS), Row(mtRoyalMarriage, 1, HEARTS),
        Row(mtMarriage, 1, SPADES)},
       {137}},
      {"a run", 4, 3, 0, {Row(mtRun, 1, HEARTS)}, {139}},
      {"a double pinochle", 1, 3, 0, {Row(mtPinochle, 2)}, {134}},
      {"no double pinochle award with 80 cards", 2, 3, 0, {Row(mtPinochle, 2)}, {}},
      {"a quadruple pinochle", 2, 3, 0, {Row(mtPinochle, 4)}, {135}},
      {"all four arounds",
       2,
       3,
       0,
       {Row(mtAces, 1), Row(mtKings, 1), Row(mtQueens, 2), Row(mtJacks, 1)},
       {138}},
      {"three arounds only", 1, 3, 0, {Row(mtAces, 1), Row(mtKings, 1), Row(mtQueens, 1)}, {}},
      {"the game won", 5, 5, 0, {}, {128}},
  };
  for (const RewardCase& c : cases) {
    Start(c.type);
    hooks.rewards.clear();
    // The list is filled through its own counter, so the entries and their number stay in step for
    // CheckReward.
    for (const MeldEntry& e : c.melds) game.players[0]->melds[game.players[0]->iMeldsInList++] = e;
    game.CheckReward(c.event, c.value);
    EXPECT_EQ(hooks.rewards, c.rewards) << c.what;
  }
  // Never in a replay, in the tutorial, with rewards off or without a person
  // at South.
  for (int blocked = 0; blocked < 3; ++blocked) {
    // Each pass sets one of the three obstacles and lifts the other two, so each must block by
    // itself. The game is still the last row's two-hand one, where event 5 would otherwise pay
    // 128.
    hooks.replaying = blocked == 0;
    hooks.tutorial = blocked == 1;
    hooks.rewardsOn = blocked != 2;
    hooks.rewards.clear();
    for (int event : {0, 1, 2, 5}) game.CheckReward(event, 500);
    EXPECT_TRUE(hooks.rewards.empty()) << blocked;
  }
}

TEST_F(PinochleTest, ScoringAwardsTheBidRewards) {
  Start(PGT_TEAMAUCTION);
  game.bidWinner = 1;
  game.highBid = 300;
  // No seat has any counters after Start, so the side of seat 1 misses its 300 and the person's
  // side is rewarded.
  game.ScoreHand();
  EXPECT_EQ(hooks.rewards, std::vector<int>{133}) << "the opponents were set";
  hooks.rewards.clear();
  game.bidWinner = 0;
  // The 250 counters alone would miss the bid of 300. The meld of 60 lifts the side to 310, which
  // makes it and earns the reward for a bid of 300.
  game.players[0]->counters = game.players[2]->counters = 250;
  game.players[0]->meldPoints = 60;
  game.ScoreHand();
  EXPECT_EQ(hooks.rewards, std::vector<int>{131});
}
