// Spite and Malice's rules: which moves are legal, pile values with kings,
// a move's effects, trial moves undone exactly, the centre's completion and
// reshuffle, the deal, game and match ends with their scores, and the cases
// the turn flow meets that the plain rules left open.
#include <gtest/gtest.h>

#include <algorithm>

#include "host/host.h"
#include "tests/support/roundtrip.h"
#include "tests/card/spite/spitetesting.h"

namespace {

using spitetest::Bytes;
using spitetest::Table;

// Seat 0's piles: hand slots 11-15, holding piles 16-19, payoff 20; seat 1's
// 1-5, 6-9 and 10; centre stacks 21-24.
constexpr int HAND0 = 11, HOLD0 = 16, PAYOFF0 = 20, HAND1 = 1, HOLD1 = 6, PAYOFF1 = 10;
constexpr int C1 = 21, C2 = 22, C3 = 23, C4 = 24, STOCK = 0, WASTE = 25;

struct LegalCase {
  const char* what;
  int seat, from, to;
  bool legal;
};

// Seat 0 holds aC, 2C, QC, KC, 5D; its first holding pile is full, its
// second shows 3H, its payoff 3S. The stacks: C1 empty, C2 at 11, C3 at 2,
// C4 at 1. Seat 1 holds 3D and shows 4S on a holding pile.
Table& LegalityTable(Table& t) {
  const char* hand[] = {"aC", "2C", "QC", "KC", "5D"};
  for (int i = 0; i < 5; ++i) t.Put(HAND0 + i, hand[i]);
  t.Put(HOLD0, "2H 3H 4H 5H 6H 7H 8H 9H 10H JH");
  t.Put(HOLD0 + 1, "3H");
  t.Put(PAYOFF0, "9S 3S");
  t.PutStack(2, 11);
  t.PutStack(3, 2);
  t.PutStack(4, 1);
  t.Put(HAND1, "3D");
  t.Put(HOLD1, "4S");
  t.Put(PAYOFF1, "7D");
  return t;
}

TEST(SpiteRules, LegalMovesFollowTheRules) {
  const LegalCase cases[] = {
      {"an ace starts an empty stack", 0, HAND0, C1, true},
      {"an ace only starts a stack", 0, HAND0, C3, false},
      {"a 2 never starts a stack", 0, HAND0 + 1, C1, false},
      {"a 2 follows an ace", 0, HAND0 + 1, C4, true},
      {"a queen completes a stack of 11", 0, HAND0 + 2, C2, true},
      {"a queen needs a jack's value", 0, HAND0 + 2, C3, false},
      {"a king starts an empty stack", 0, HAND0 + 3, C1, true},
      {"a king goes on a stack of 11", 0, HAND0 + 3, C2, true},
      {"a king goes on any short stack", 0, HAND0 + 3, C3, true},
      {"the payoff card follows its value", 0, PAYOFF0, C3, true},
      {"a holding pile's top follows its value", 0, HOLD0 + 1, C3, true},
      {"a discard onto a holding pile", 0, HAND0 + 4, HOLD0 + 1, true},
      {"no discard onto a full holding pile", 0, HAND0 + 4, HOLD0, false},
      {"holding piles take only hand cards", 0, HOLD0 + 1, HOLD0 + 2, false},
      {"a payoff card is not discarded", 0, PAYOFF0, HOLD0 + 2, false},
      {"nothing onto a payoff pile", 0, HAND0 + 4, PAYOFF0, false},
      {"nothing onto a hand slot", 0, HAND0 + 4, HAND0, false},
      {"nothing onto the stock", 0, HAND0 + 4, STOCK, false},
      {"nothing onto the waste", 0, HAND0, WASTE, false},
      {"a centre card stays", 0, C3, C4, false},
      {"never the other seat's cards", 0, HAND1, C3, false},
      {"nothing onto the other seat's holding pile", 0, HAND0 + 4, HOLD1 + 1, false},
      {"the other seat moves its own", 1, HAND1, C3, true},
      {"and its holding pile's top", 1, HOLD1, C3, false},
      {"a seat out of range", 2, HAND0, C1, false},
      {"a pile out of range", 0, HAND0, 26, false},
      {"an empty pile gives nothing", 0, HOLD0 + 2, C1, false},
  };
  Table t;
  LegalityTable(t);
  for (const LegalCase& c : cases) EXPECT_EQ(t.state.IsLegalMove(c.seat, c.from, c.to), c.legal) << c.what;
}

TEST(SpiteRules, TheFourthStackIsOutOfPlayWithThree) {
  Table t;
  LegalityTable(t);
  EXPECT_TRUE(t.state.IsLegalMove(0, HAND0 + 1, C4));
  t.hooks.settings.centerStacks = 3;
  EXPECT_FALSE(t.state.IsLegalMove(0, HAND0 + 1, C4));
  EXPECT_FALSE(t.state.IsLegalMove(0, HAND0 + 3, C4));
}

TEST(SpiteRules, AKingOnAStackOfTwelveIsRefused) {
  Table t;
  t.Put(HAND0, "KD");
  t.PutStack(1, 12);
  EXPECT_FALSE(t.state.IsLegalMove(0, HAND0, C1));
}

TEST(SpiteRules, PileValuesCountKings) {
  struct Case {
    int pile;
    const char* cards;
    int value;
  } cases[] = {
      {C1, "", 0},          {C1, "aC 2C 3C", 3},         {C1, "KC", 1},
      {C1, "aC 2C KC", 3},  {C1, "aC 2C 3C 4C 5C 6C 7C 8C 9C 10C JC KD", 12},
      {HAND0, "KH", 1},     {PAYOFF0, "3C KD KH", 3}, {HOLD0, "9S 8S", 8},
  };
  for (const Case& c : cases) {
    Table t;
    t.Put(c.pile, c.cards);
    EXPECT_EQ(t.state.GetPileValue(c.pile), c.value) << c.cards;
  }
}

TEST(SpiteRules, AKingCompletesAStackOfElevenWhichGoesToTheWaste) {
  Table t;
  t.Put(STOCK, "5H");
  t.Put(HAND0, "KS");
  t.PutStack(1, 11);
  bool turnEnded = true;
  t.state.MoveCard(HAND0, C1, turnEnded, false);
  EXPECT_FALSE(turnEnded);
  EXPECT_EQ(t.state.GetPileValue(C1), 12);
  EXPECT_EQ(t.hooks.sounds, std::vector<int32_t>{SPITE_SOUND_KING});
  t.state.TidyCenter();
  EXPECT_TRUE(t.state.GetPile(C1).IsEmpty());
  EXPECT_EQ(t.state.CountPileCards(WASTE), 12);
  EXPECT_EQ(t.state.GetTopCard(WASTE), MakeCard(ACELOW, CLUBS)) << "the stack's cards turned over onto the waste";
  EXPECT_EQ(t.state.block.reshuffled, 0) << "the stock still holds a card";
}

TEST(SpiteRules, ADiscardEndsTheTurnAndAStackAtTheOpponentsValueSounds) {
  Table t;
  t.Put(HAND0, "4D");
  t.Put(HAND0 + 1, "9C");
  t.Put(PAYOFF1, "4S");
  t.PutStack(1, 3);
  bool turnEnded = true;
  t.state.MoveCard(HAND0, C1, turnEnded, false);
  EXPECT_FALSE(turnEnded);
  EXPECT_EQ(t.hooks.sounds, std::vector<int32_t>{SPITE_SOUND_OPPONENT_VALUE});
  t.state.MoveCard(HAND0 + 1, HOLD0, turnEnded, false);
  EXPECT_TRUE(turnEnded);
  // The human's hand emptied by the discard: checks 1 and 3.
  const std::vector<std::pair<int, CardCode>> rewards = {{1, MakeCard(NINE, CLUBS)}, {3, MakeCard(NINE, CLUBS)}};
  EXPECT_EQ(t.hooks.rewards, rewards);
}

TEST(SpiteRules, ADraggedCardThatEmptiesTheHandRefillsThroughTheTable) {
  Table t;
  t.Put(HAND0, "aD");
  bool turnEnded = true;
  t.state.MoveCard(HAND0, C1, turnEnded, true);
  EXPECT_EQ(t.state.block.chatEvent, SPITE_CHAT_HAND_EMPTIED);
  EXPECT_EQ(t.state.block.chatSeat, 0);
  EXPECT_EQ(t.hooks.refills, (std::vector<std::pair<int, bool>>{{0, false}}));
}

TEST(SpiteRules, APayoffPlaySetsTheChatEventByTheNextCardAndTheOpponentsPlays) {
  struct Case {
    const char* payoff;   // 4C on top is played onto a stack of 3
    const char* oppHold;  // an ace the opponent could then play
    int event;
  } cases[] = {
      {"5D 4C", "", SPITE_CHAT_NONE},  {"5D 4C", "aS", SPITE_CHAT_PAYOFF},   {"3D 4C", "", SPITE_CHAT_GOOD_PLAY},
      {"3D 4C", "aS", SPITE_CHAT_PAYOFF}, {"KD 4C", "", SPITE_CHAT_NONE}, {"KD 4C", "aS", SPITE_CHAT_PAYOFF},
  };
  for (const Case& c : cases) {
    Table t;
    t.Put(PAYOFF0, c.payoff);
    t.Put(PAYOFF1, "9H");
    t.Put(HOLD1, c.oppHold);
    t.PutStack(1, 3);
    bool turnEnded = false;
    t.state.MoveCard(PAYOFF0, C1, turnEnded, false);
    EXPECT_EQ(t.state.block.chatEvent, c.event) << c.payoff << " / " << c.oppHold;
    EXPECT_EQ(t.state.block.chatSeat, c.event == SPITE_CHAT_NONE ? -1 : 0);
    EXPECT_EQ(t.hooks.rewards.at(0).first, 0) << "the human's payoff card is checked";
  }
}

// Every legal move of a position with a stack one card from complete, tried
// and taken back: the block is byte for byte as before.
TEST(SpiteRules, TrialMovesAreUndoneExactlyCompletedStacksIncluded) {
  Table t;
  LegalityTable(t);
  t.Put(STOCK, "6D 7D");
  t.Put(WASTE, "8D");
  t.state.block.currentSeat = 0;
  const std::string before = Bytes(t.state.block);
  int moves = 0, completions = 0;
  for (int from = 0; from < SPITE_NUM_PILES; ++from)
    for (int to = 0; to < SPITE_NUM_PILES; ++to) {
      if (!t.state.IsLegalMove(0, from, to)) continue;
      SpiteTrial trial;
      const bool completed = t.state.ApplyTrialMove(from, to, trial);
      completions += completed;
      if (completed) {
        EXPECT_TRUE(t.state.GetPile(to).IsEmpty());
      }
      EXPECT_NE(Bytes(t.state.block), before);
      t.state.UndoTrialMove(trial);
      EXPECT_EQ(Bytes(t.state.block), before) << from << " to " << to;
      ++moves;
    }
  EXPECT_GE(moves, 10);
  EXPECT_EQ(completions, 2) << "the queen and the king on the stack of 11";
}

TEST(SpiteRules, TheWasteIsReshuffledOnlyIntoAnEmptyStockAndTheFlagStays) {
  Table t;
  t.Put(STOCK, "2D");
  t.Put(WASTE, "aC 2C 3C 4C 5C 6C 7C 8C 9C 10C JC QC");
  t.state.TidyCenter();
  EXPECT_EQ(t.state.CountPileCards(WASTE), 12);
  EXPECT_EQ(t.state.block.reshuffled, 0);
  t.state.DrawFromStock();
  t.state.TidyCenter();
  EXPECT_TRUE(t.state.GetPile(WASTE).IsEmpty());
  EXPECT_EQ(t.state.CountPileCards(STOCK), 12);
  EXPECT_EQ(t.state.block.reshuffled, 1);
  std::vector<CardCode> cards(t.state.GetPile(STOCK).GetCards(), t.state.GetPile(STOCK).GetCards() + 12);
  std::sort(cards.begin(), cards.end());
  std::vector<CardCode> clubs = cardtest::Cards("aC 2C 3C 4C 5C 6C 7C 8C 9C 10C JC QC");
  EXPECT_EQ(cards, clubs);
  // Drawn down and tidied again with nothing in the waste: the flag stays.
  for (int i = 0; i < 5; ++i) t.state.DrawFromStock();
  t.state.TidyCenter();
  EXPECT_EQ(t.state.block.reshuffled, 1);
  t.state.NewGame();
  EXPECT_EQ(t.state.block.reshuffled, 0);
}

// The deal: from the seat after the dealer, alternately, 20 payoff cards
// each, then 5 hand cards each, the other 54 to the stock; the user first.
TEST(SpiteRules, TheDealGivesTwentyFiveAndFiftyFourWithTheUserFirst) {
  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    spitetest::Hooks hooks;
    Random random(seed);
    SpiteState state(hooks, random);
    state.Init();
    state.NewMatch();
    ASSERT_TRUE(state.IsDealNeeded());
    EXPECT_FALSE(state.IsGameOver());
    state.Deal();
    EXPECT_FALSE(state.IsDealNeeded());
    EXPECT_EQ(state.block.currentSeat, 0);
    EXPECT_TRUE(state.block.IsValid());
    // The same shuffle, dealt by hand.
    Random again(seed);
    again.Range(2);  // the dealer
    LogicalDeck deck;
    deck.Build(DECK_DOUBLE_LOW);
    deck.Shuffle(true, &again);
    const int first = SpiteOtherSeat(state.block.dealer);
    for (int i = 0; i < 40; ++i)
      EXPECT_EQ(state.GetPile(SpitePayoffPile((first + i) % 2)).GetCards()[i / 2], deck.DealCard());
    for (int i = 0; i < 10; ++i)
      EXPECT_EQ(state.GetTopCard(SpiteHandPile((first + i) % 2, i / 2 + 1)), deck.DealCard());
    EXPECT_EQ(state.CountPileCards(STOCK), 54);
    for (int i = 0; i < 54; ++i) EXPECT_EQ(state.GetPile(STOCK).GetCards()[i], deck.DealCard());
  }
}

TEST(SpiteRules, RefillsDrawUntilTheHandIsFullOrTheStockIsOut) {
  Table t;
  t.Put(STOCK, "2D 3D 4D 5D 6D 7D");
  t.Put(HAND0 + 2, "9S");
  t.state.RefillHand(0);
  EXPECT_EQ(t.state.CountHandCards(0), 5);
  EXPECT_EQ(t.state.CountPileCards(STOCK), 2);
  EXPECT_FALSE(t.state.AddToHand(0, MakeCard(TWO, SPADES)));
  t.Put(STOCK, "");
  t.Put(HAND1, "9S");
  t.state.RefillHand(1);
  EXPECT_EQ(t.state.CountHandCards(1), 1);
}

// --- Ends and scores -----------------------------------------------------------

struct EndCase {
  const char* what;
  const char* payoff0;
  const char* payoff1;
  const char* stock;
  bool over;
  int winner;
  int bonus, difference;
};

TEST(SpiteRules, WinnersDrawsAndScores) {
  // Both seats can always discard (a hand card, an empty holding pile).
  const EndCase cases[] = {
      {"seat 0 cleared its payoff pile", "", "4C 5C 6C", "2D", true, 0, 5, 3},
      {"seat 1 cleared its payoff pile", "4C 5C", "", "2D", true, 1, 5, 2},
      {"the stock holds cards", "4C", "5C", "2D", false, -1, 0, 0},
      {"both can move with stock and waste empty", "4C", "5C 6C", "", false, 0, 0, 0},
  };
  for (const EndCase& c : cases) {
    Table t;
    t.Put(PAYOFF0, c.payoff0);
    t.Put(PAYOFF1, c.payoff1);
    t.Put(STOCK, c.stock);
    t.Put(HAND0, "9D");
    t.Put(HAND1, "9H");
    t.state.block.seats[0].matchScore = 4;
    EXPECT_EQ(t.state.IsGameOver(), c.over) << c.what;
    EXPECT_EQ(t.state.GetGameWinner(), c.winner) << c.what;
    t.state.ScoreGame();
    if (!c.over) {
      EXPECT_EQ(t.state.block.seats[0].matchScore, 4) << c.what;
      continue;
    }
    const SpiteSeatState& w = t.state.block.seats[c.winner];
    EXPECT_EQ(w.clearedBonus, c.bonus) << c.what;
    EXPECT_EQ(w.payoffDifference, c.difference) << c.what;
    EXPECT_EQ(w.gameTotal, c.bonus + c.difference) << c.what;
    EXPECT_EQ(w.gamesWon, 1) << c.what;
    EXPECT_EQ(t.state.block.seats[1 - c.winner].gameTotal, 0) << c.what;
    EXPECT_EQ(t.state.block.seats[0].previousTotal, 4);
    EXPECT_EQ(t.state.block.seats[0].newMatchTotal, 4 + (c.winner == 0 ? c.bonus + c.difference : 0));
    EXPECT_EQ(t.state.block.seats[0].matchScore, t.state.block.seats[0].newMatchTotal);
  }
}

// With stock and waste empty a seat that cannot move ends the game: fewer
// payoff cards win, equal counts draw and score nothing.
TEST(SpiteRules, ASeatThatCannotMoveWithNothingToDrawEndsTheGame) {
  for (const char* payoff1 : {"5C 6C", "5C"}) {
    Table t;
    t.Put(PAYOFF0, "4C");
    t.Put(PAYOFF1, payoff1);
    t.Put(HAND1, "9H");  // seat 0 has no card in hand: nothing to play or discard
    t.state.block.seats[0].matchScore = 7;
    EXPECT_FALSE(t.state.HasLegalMove(0));
    EXPECT_TRUE(t.state.IsGameOver());
    const bool drawn = std::string(payoff1) == "5C";
    EXPECT_EQ(t.state.GetGameWinner(), drawn ? -1 : 0);
    t.state.ScoreGame();
    EXPECT_EQ(t.state.block.seats[0].matchScore, drawn ? 7 : 8);
    EXPECT_EQ(t.state.block.seats[0].gamesWon + t.state.block.seats[1].gamesWon, drawn ? 0 : 1);
  }
}

TEST(SpiteRules, MatchesEndBySingleGamesOrTheTargetAndATieGoesToSeatOne) {
  Table t;
  SpiteSeatState* seats = t.state.block.seats;
  // Single games, one game a match by default: a decided game ends it.
  EXPECT_FALSE(t.state.IsMatchOver());
  seats[1].gamesWon = 1;
  EXPECT_TRUE(t.state.IsMatchOver());
  t.hooks.settings.gamesPerMatch = 0x0302;  // only the low byte counts
  EXPECT_FALSE(t.state.IsMatchOver());
  seats[0].gamesWon = 1;
  EXPECT_TRUE(t.state.IsMatchOver());
  // Match play to 25.
  t.hooks.settings.scoringMode = SPITE_MATCH_PLAY;
  seats[0].matchScore = 24;
  seats[1].matchScore = 20;
  EXPECT_FALSE(t.state.IsMatchOver());
  seats[0].matchScore = 25;
  EXPECT_TRUE(t.state.IsMatchOver());
  EXPECT_EQ(t.state.GetMatchWinner(), 0);
  seats[1].matchScore = 25;
  EXPECT_EQ(t.state.GetMatchWinner(), 1) << "a tie on the target";
  // A damaged profile's target counts as 25, and no match has no games.
  t.hooks.settings.targetScore = 0;
  seats[0].matchScore = seats[1].matchScore = 3;
  EXPECT_FALSE(t.state.IsMatchOver());
  t.hooks.settings.targetScore = 40;
  seats[0].matchScore = 25;
  EXPECT_TRUE(t.state.IsMatchOver());
  t.hooks.settings.scoringMode = SPITE_SINGLE_GAMES;
  t.hooks.settings.gamesPerMatch = 0x0100;
  seats[0].gamesWon = seats[1].gamesWon = 0;
  EXPECT_FALSE(t.state.IsMatchOver());
}

TEST(SpiteRules, ANewMatchAndGameResetTheirFields) {
  Table t;
  SpiteStateBlock& b = t.state.block;
  b.seats[0].matchScore = 9;
  b.seats[1].gamesWon = 2;
  b.gameScored = b.standingsShown = b.matchEndDone = 1;
  b.chatEvent = 3;
  t.Put(STOCK, "2D");
  const int matches = b.matchCount, cleared = t.hooks.rewardsCleared;
  t.state.NewMatch();
  EXPECT_EQ(b.matchCount, matches + 1);
  EXPECT_EQ(b.gameInMatch, 1);
  EXPECT_EQ(b.gameStarts, 1);
  EXPECT_EQ(b.seats[0].matchScore, 0);
  EXPECT_EQ(b.seats[1].gamesWon, 0);
  EXPECT_EQ(b.gameScored + b.standingsShown + b.matchEndDone, 0);
  EXPECT_EQ(b.chatEvent, -1);
  EXPECT_EQ(b.currentSeat, SpiteOtherSeat(b.dealer));
  EXPECT_TRUE(t.state.IsDealNeeded());
  EXPECT_EQ(t.hooks.rewardsCleared, cleared + 1);
  EXPECT_FALSE(t.state.HasNoMatch());
}

// --- What the plain rules left open ------------------------------------------------

// Four full holding piles, a full hand and nothing to play while the stock
// holds cards: the seat passes, and the game goes on.
void LockSeat(Table& t, int seat) {
  for (int hold = 1; hold <= 4; ++hold) t.Put(SpiteHoldPile(seat, hold), "9D 9D 9D 9D 9D 9D 9D 9D 9D 9D");
  for (int slot = 1; slot <= 5; ++slot) t.Put(SpiteHandPile(seat, slot), "8S");
  t.Put(SpitePayoffPile(seat), seat == 0 ? "7H 6H" : "7C");
}

TEST(SpiteRules, ALockedSeatPassesWhileTheOtherCanMove) {
  Table t;
  LockSeat(t, 0);
  t.Put(PAYOFF1, "5C 6C 7C");
  t.Put(HAND1, "9H");
  t.Put(STOCK, "2D 3D");
  t.state.block.currentSeat = 0;
  EXPECT_FALSE(t.state.HasLegalMove(0));
  EXPECT_FALSE(t.state.IsGameOver());
  EXPECT_TRUE(t.state.PassIfLocked());
  EXPECT_EQ(t.state.block.currentSeat, 1);
  EXPECT_FALSE(t.state.PassIfLocked()) << "seat 1 can move";
  EXPECT_EQ(t.state.block.currentSeat, 1);
}

TEST(SpiteRules, TwoLockedSeatsEndTheGameAndItIsScored) {
  Table t;
  LockSeat(t, 0);
  LockSeat(t, 1);
  t.Put(STOCK, "2D 3D");
  EXPECT_TRUE(t.state.IsGameOver());
  EXPECT_FALSE(t.state.PassIfLocked());
  EXPECT_EQ(t.state.GetGameWinner(), 1) << "one payoff card against two";
  t.state.ScoreGame();
  EXPECT_EQ(t.state.block.seats[1].payoffDifference, 1);
  EXPECT_EQ(t.state.block.seats[1].matchScore, 1);
  EXPECT_EQ(t.state.block.seats[1].gamesWon, 1);
}

// The last payoff card played with stock and waste empty: the game is over,
// and no deal is started on top of it.
TEST(SpiteRules, TheLastPayoffCardWithNothingToDrawEndsTheGameWithoutADeal) {
  Table t;
  t.Put(PAYOFF0, "4C");
  t.Put(PAYOFF1, "9C 9C");
  t.Put(HAND0, "9D");
  t.Put(HAND1, "9H");
  t.PutStack(1, 3);
  bool turnEnded = false;
  t.state.MoveCard(PAYOFF0, C1, turnEnded, false);
  EXPECT_FALSE(t.state.IsDealNeeded());
  EXPECT_TRUE(t.state.IsGameOver());
  EXPECT_EQ(t.state.GetGameWinner(), 0);
}

// A bad pile, slot or seat number is logged, answered with nothing, and
// writes nothing.
TEST(SpiteRules, BadNumbersAreLoggedAndChangeNothing) {
  Table t;
  LegalityTable(t);
  const std::string before = Bytes(t.state.block);
  const size_t logged = host::Headless().DebugText().size();
  EXPECT_EQ(t.state.GetTopCard(26), EMPTY_CARD);
  EXPECT_EQ(t.state.GetPileValue(-1), 0);
  t.state.GetPile(40).Add(MakeCard(ACELOW, CLUBS));
  EXPECT_EQ(t.state.GetPile(40).Pop(), EMPTY_CARD);
  EXPECT_EQ(SpiteHandPile(0, 6), -1);
  EXPECT_EQ(SpiteHoldPile(1, 0), -1);
  EXPECT_EQ(SpiteCenterPile(5), -1);
  EXPECT_EQ(SpitePayoffPile(2), -1);
  EXPECT_FALSE(t.state.AddToHand(2, MakeCard(ACELOW, CLUBS)));
  EXPECT_EQ(t.state.CountHandCards(-1), 0);
  bool turnEnded = true;
  t.state.MoveCard(30, C1, turnEnded, false);
  EXPECT_FALSE(turnEnded);
  SpiteTrial trial;
  EXPECT_FALSE(t.state.ApplyTrialMove(-1, C1, trial));
  t.state.UndoTrialMove(trial);
  EXPECT_EQ(Bytes(t.state.block), before);
  EXPECT_NE(host::Headless().DebugText().find("Assert: 1<=i && i<=5", logged), std::string::npos);
}

TEST(SpiteSettingsBlock, ThirtySixBytesWithTheDefaultsThatReadBack) {
  SpiteSettings settings;
  settings.matchesWon = 3;
  const std::string bytes =
      roundtrip::Expect(settings, [](RecordStream& s, SpiteSettings& r) { r.Sync(s); });
  ASSERT_EQ(bytes.size(), static_cast<size_t>(SPITE_SETTINGS_SIZE));
  const int expected[] = {2, 4, 1, 1, 25, 0, 0, 0, 3};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(static_cast<uint8_t>(bytes[i * 4]), expected[i]) << "field " << i;
  roundtrip::ExpectEveryCutFails<SpiteSettings>(bytes, [](RecordStream& s, SpiteSettings& r) { r.Sync(s); });
  settings.centerStacks = 7;
  EXPECT_EQ(settings.GetCenterStacks(), 4) << "a damaged count plays four stacks";
}

}  // namespace
