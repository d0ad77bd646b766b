/*
 * Checks the cribbage rules engine against hand-worked results: counting hands and cribs, scoring
 * cards in play, pegging and match scoring, and the byte layout of saved state. Each test, and
 * each row of the parameterized ones, gets its own CribbageStateTest with a match already started.
 * Tests usually write straight into state.gameState, call one rule, then read the result back from
 * the same struct or from the counters in hooks. Settings are changed through hooks.GetSettings()
 * before the rule that reads them runs.
 */
#include <cstring>

#include "tests/card/cribbage/cribbagetesting.h"

using namespace cribtest;

namespace {

struct CountCase {
  const char* cards;  // four, then the starter
  bool isCrib;
  // The total is checked against CountHand's return value, the other five against the breakdown it
  // leaves in gameState.handScore. They must add up: 16 + 12 + 0 + 0 + 1 = 29 in the first row.
  int total, fifteens, pairs, flush, runs, nobs;
};

class CribbageCountTest : public CribbageStateTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CribbageCountTest, CountsFiveCards) {
  const CountCase& c = GetParam();
  std::vector<CardCode> cards = Cards(c.cards);
  int runs = -1;
  EXPECT_EQ(state.CountHand(-1, cards.data(), c.isCrib, &runs), c.total) << c.cards;
  const CribbageHandScore& h = state.gameState.handScore;
  EXPECT_EQ(h.fifteens, c.fifteens) << c.cards;
  EXPECT_EQ(h.pairs, c.pairs) << c.cards;
  EXPECT_EQ(h.flush, c.flush) << c.cards;
  EXPECT_EQ(h.runs, c.runs) << c.cards;
  EXPECT_EQ(h.nobs, c.nobs) << c.cards;
}

// In the first row the jack makes fifteen with each of four fives and so does each trio of fives,
// eight fifteens for 16; four fives hold six pairs for 12. In the triple run each of the three
// threes completes its own A-2-3, so the runs give 9 and the three pairs 6.
INSTANTIATE_TEST_SUITE_P(Hands, CribbageCountTest, ::testing::Values(
    CountCase{"5H 5C 5S JD 5D", false, 29, 16, 12, 0, 0, 1},   // the best hand
    CountCase{"3C 4D 4H 5S KC", false, 10, 2, 2, 0, 6, 0},     // a double run
    CountCase{"3C 4D 5H 6S 7C", false, 9, 4, 0, 0, 5, 0},      // a run of five
    CountCase{"2H 4H 6H 8H KC", false, 4, 0, 0, 4, 0, 0},      // four-card flush in hand
    CountCase{"2H 4H 6H 8H KC", true, 0, 0, 0, 0, 0, 0},       // none in the crib
    CountCase{"2H 4H 6H 8H 10H", true, 5, 0, 0, 5, 0, 0},      // five in the crib
    CountCase{"JS 2C 7D 9H 2S", false, 3, 0, 2, 0, 0, 1},      // nobs
    CountCase{"AC 2D 3H 3S 3D", false, 15, 0, 6, 0, 9, 0},     // a triple run
    CountCase{"2C 4D 6H 8S QC", false, 0, 0, 0, 0, 0, 0}));    // nineteen

TEST_F(CribbageStateTest, NobsCountsWhereverTheJackLiesInTheCrib) {
  // The jack of spades lies first, last and third in turn, so a count that looked at one fixed
  // slot would fail at least one round.
  for (const char* crib : {"JS 2C 7D 9H", "2C 7D 9H JS", "AD KC JS QH"}) {
    // One state serves all three rounds, so the previous crib is emptied before the next four
    // cards are added.
    ClearCards(state.gameState.crib, 5);
    for (CardCode c : Cards(crib)) state.AddToCrib(c);
    state.gameState.starter = Card("4S");
    state.CountCribForClaim();
    EXPECT_EQ(state.gameState.handScore.nobs, 1) << crib;
  }
}

// --- The play -------------------------------------------------------------------

struct PlayCase {
  const char* cards;
  // One entry for each card in order, zeros included, because PlaySeries returns a score for every
  // card it plays.
  std::vector<int> points;
};

class CribbagePlayTest : public CribbageStateTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(CribbagePlayTest, ScoresEachCardAsPlayed) {
  EXPECT_EQ(PlaySeries(GetParam().cards), GetParam().points) << GetParam().cards;
}

// The running count matters as much as the ranks: 10 10 J A goes 10, 20, 30, 31, so the ace earns
// 2 for the count alone. In the last row the five brings the count to 15, giving 5 for the run and
// 2 for the fifteen.
INSTANTIATE_TEST_SUITE_P(Series, CribbagePlayTest, ::testing::Values(
    PlayCase{"5H 10S", {0, 2}},                       // fifteen
    PlayCase{"10H 10S JD AC", {0, 2, 0, 2}},          // a pair, then 31
    PlayCase{"7H 7S 7D", {0, 2, 6}},                  // pair royal
    PlayCase{"4H 4S 4D 4C", {0, 2, 6, 12}},           // double pair royal
    PlayCase{"5H 3S 4D", {0, 0, 3}},                  // a run out of order
    PlayCase{"3H 4S 5D 6C", {0, 0, 3, 4}},            // the longest run ending here
    PlayCase{"2H 3S 4D 4C", {0, 0, 3, 2}},            // a pair stops the run
    PlayCase{"AH 2S 3D 4C 5H", {0, 0, 3, 4, 7}}));    // a run of five to fifteen

TEST_F(CribbageStateTest, APairRoyalCountsOnlyWithinTheSeries) {
  PlaySeries("7H 7S");
  // Starts a new series while the two sevens stay played. Without it the third seven would score 6
  // as a pair royal.
  state.ResetCount();
  EXPECT_EQ(PlaySeries("7D"), std::vector<int>{0});
}

TEST_F(CribbageStateTest, TheEighthCardScoresALastCardPointExceptAt31) {
  CribbageTrickInfo info;
  // The trick is built by hand, so no cards need playing. With eight cards down and a series of
  // two, only ranks[6] and ranks[7] belong to the series; a ten and an ace form neither a pair nor
  // a run, leaving the points to the count and the last card.
  info.numCards = 8;
  info.seriesLength = 2;
  info.count = 31;
  info.ranks[6] = 10;
  info.ranks[7] = 1;
  EXPECT_EQ(CribbageState::EvaluateTrick(info).points, 2);
  EXPECT_FALSE(CribbageState::EvaluateTrick(info).lastCard);
  // Count is set independently of the ranks. At 30 only the last-card point remains; at 15 it is
  // added to the fifteen, 2 + 1 = 3, whereas 31 gave its 2 points without it.
  info.count = 30;
  EXPECT_EQ(CribbageState::EvaluateTrick(info).points, 1);
  info.count = 15;
  EXPECT_EQ(CribbageState::EvaluateTrick(info).points, 3);
}

TEST_F(CribbageStateTest, ComputerPlaysQueueCommentsAndAFullQueueDropsTheRest) {
  state.gameState.currentPlayer = 1;
  state.ClearLineEvents();
  // Seats go 1, 0, 1 and the count 5, 10, 15. The third five makes a fifteen and a pair royal at
  // once, queued in that order, while the pair made by seat 0 leaves no event.
  PlaySeries("5H 5S 5D", 1);  // the computer plays the first and third
  EXPECT_EQ(state.PopLineEvent(1), CRIBBAGE_EVENT_FIFTEEN);
  EXPECT_EQ(state.PopLineEvent(1), CRIBBAGE_EVENT_PAIR_ROYAL);
  EXPECT_EQ(state.PopLineEvent(1), -1);
  EXPECT_EQ(state.PopLineEvent(0), -1);  // a person's plays queue nothing

  // Marks the end of the debug text so far, so that only an assert raised by the pushes below can
  // match. The search is for the literal text of the asserted condition, so rewording that
  // condition breaks this test.
  size_t mark = DebugMark();
  for (int i = 0; i < 12; ++i) state.PushLineEvent(1, CRIBBAGE_EVENT_GO);
  EXPECT_EQ(state.gameState.players[1].lineEventCount, CRIBBAGE_LINE_EVENTS);
  EXPECT_TRUE(AssertRaised(mark, "gameState.players[p].lineEventCount <= 2"));
}

// --- Scores ---------------------------------------------------------------------

TEST_F(CribbageStateTest, HisHeelsWinsFromOneHundredNineteen) {
  // The jack becomes the first card of the stock, where CutStarter finds it. The dealer's two
  // points then take 119 to 121 and end the deal at once; the loser's 95 is above 90, so the game
  // counts as one.
  Deal("AC 2C 3C 4C 6C 7C", "AD 2D 3D 4D 6D 7D", "JH");
  state.gameState.dealer = 0;
  state.gameState.players[0].score = 119;
  state.gameState.players[1].score = 95;
  state.CutStarter();
  EXPECT_EQ(state.gameState.players[0].score, 121);
  EXPECT_TRUE(state.WonGame(0));
  EXPECT_EQ(state.gameState.phase, CRIBBAGE_PHASE_END_DEAL);
  EXPECT_EQ(state.gameState.players[0].gamesWon, 1);
  EXPECT_EQ(hooks.pegMoves, 1);
  EXPECT_EQ(hooks.lastPegOther, 1);  // the dealer is not the current seat
}

TEST_F(CribbageStateTest, GamePointsFollowTheLosersScore) {
  // The scores sit on the edges: 60 still gives three games, 90 still gives two and 91 gives one.
  // Only the first element names its type; the braces after it take the same one.
  for (auto [loser, points] : {std::pair{60, 3}, {90, 2}, {91, 1}}) {
    state.NewGame();
    // Cleared each round so that the value read below comes from this game alone.
    state.gameState.players[0].gamesWon = 0;
    state.gameState.players[1].score = loser;
    state.gameState.players[0].score = 110;
    state.gameState.currentPlayer = 0;
    state.AddPoints(0, 20);
    EXPECT_EQ(state.gameState.players[0].gamesWon, points) << loser;
    // Nothing more is pegged once the game is won.
    state.AddPoints(1, 40);
    EXPECT_EQ(state.gameState.players[1].score, loser);
  }
}

TEST_F(CribbageStateTest, MugginsGivesTheOpponentWhatTheClaimMissed) {
  // Against a true count of 10, a claim of 8 pegs 8 and hands the missed 2 over; a claim of 13
  // pegs only the true 10 and gives the excess 3 to the opponent. SettleClaim returns claim minus
  // count, so -2 and 3.
  for (auto [claim, own, theirs] : {std::tuple{10, 10, 0}, {8, 8, 2}, {13, 10, 3}}) {
    state.NewGame();
    state.gameState.currentPlayer = 0;
    EXPECT_EQ(state.SettleClaim(10, claim, false), claim - 10);
    EXPECT_EQ(state.gameState.players[0].score, own) << claim;
    EXPECT_EQ(state.gameState.players[1].score, theirs) << claim;
    EXPECT_EQ(state.gameState.lastPegged, own);
  }
}

TEST_F(CribbageStateTest, ASevenGameMatchEndsOnTheSumAndATieGoesToNorth) {
  hooks.GetSettings().sevenGameMatch = 1;
  // With the setting on, the games of both seats are added: 3 + 3 leaves the match open and 4 + 3
  // closes it. With it off, as at the end of this test, 2 to 0 is enough.
  state.gameState.players[0].gamesWon = 3;
  state.gameState.players[1].gamesWon = 3;
  EXPECT_FALSE(state.IsMatchOver());
  state.gameState.players[0].gamesWon = 4;
  EXPECT_TRUE(state.IsMatchOver());
  EXPECT_EQ(state.GetMatchWinner(), 0);
  state.gameState.players[1].gamesWon = 4;
  EXPECT_EQ(state.GetMatchWinner(), 1);
  hooks.GetSettings().sevenGameMatch = 0;
  state.gameState.players[0].gamesWon = 2;
  state.gameState.players[1].gamesWon = 0;
  EXPECT_TRUE(state.IsMatchOver());
}

TEST_F(CribbageStateTest, TheFirstDealerFollowsTheStoredChoice) {
  hooks.GetSettings().firstDealer = CRIBBAGE_FIRST_DEALER_SOUTH;
  state.ChooseFirstDealer();
  EXPECT_EQ(state.gameState.dealer, 0);
  hooks.GetSettings().firstDealer = CRIBBAGE_FIRST_DEALER_NORTH;
  state.ChooseFirstDealer();
  EXPECT_EQ(state.gameState.dealer, 1);
  hooks.GetSettings().firstDealer = CRIBBAGE_FIRST_DEALER_RANDOM;
  int seen[2] = {};
  // The fixture builds its generator with a fixed 7, so these forty draws do not vary from run to
  // run. The test asks only that both seats turn up, not that they do so evenly.
  for (int i = 0; i < 40; ++i) {
    state.ChooseFirstDealer();
    ++seen[state.gameState.dealer];
  }
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
}

TEST_F(CribbageStateTest, AQuickCountWithNoClaimLeftScoresTheTrueCount) {
  hooks.GetSettings().muggins = 1;
  hooks.GetSettings().quickCount = 1;
  // Called after both settings are in place, since the mode is worked out from them.
  state.UpdateQuickCountMode();
  state.gameState.currentPlayer = 0;
  state.gameState.quickInfo.claims[0] = 5;
  state.gameState.quickInfo.claims[1] = 7;
  // Both claims are marked as used. Were the 7 taken again for this crib, muggins would give seat
  // 0 only 7 points and seat 1 the other 22, so 29 to 0 shows that no claim was applied.
  state.gameState.quickInfo.curGuess = 2;
  size_t mark = DebugMark();
  // Three counts with two claims: the third has none and stands as counted.
  state.gameState.crib[0] = Card("5C");
  state.gameState.crib[1] = Card("5D");
  state.gameState.crib[2] = Card("5H");
  state.gameState.crib[3] = Card("JS");
  state.gameState.starter = Card("5S");
  state.gameState.dealer = 0;
  state.CountCribAndPeg();
  EXPECT_EQ(state.gameState.players[0].score, 29);
  EXPECT_EQ(state.gameState.players[1].score, 0);
  EXPECT_FALSE(AssertRaised(mark));
}

// --- The record -----------------------------------------------------------------

TEST_F(CribbageStateTest, TheRecordIs884BytesWithFieldsAtTheirPlaces) {
  CribbageGameState& g = state.gameState;
  g.dealer = 1;
  g.starter = Card("QS");
  g.count = 27;
  g.phase = CRIBBAGE_PHASE_PLAY;
  g.quickInfo.curGuess = 2;
  g.players[1].score = 77;
  g.players[1].hand[9] = Card("KD");
  g.board = 3;
  g.dimShown[7] = 1;
  std::string bytes = RecordBytes(state);
  ASSERT_EQ(bytes.size(), static_cast<size_t>(CRIBBAGE_RECORD_SIZE));
  // Copied out with memcpy because an offset into a string's buffer need not be aligned for the
  // integer type.
  auto int32At = [&bytes](size_t at) {
    int32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
  };
  auto int16At = [&bytes](size_t at) {
    int16_t v;
    std::memcpy(&v, bytes.data() + at, 2);
    return v;
  };
  EXPECT_EQ(int32At(16), 1);
  EXPECT_EQ(int16At(38), Card("QS"));
  EXPECT_EQ(int32At(200), 27);
  EXPECT_EQ(int32At(316), CRIBBAGE_PHASE_PLAY);
  EXPECT_EQ(int32At(440), 2);
  // The players start at byte 448 and take 164 bytes each, with the score 8 bytes in. Below, the
  // hand starts 120 bytes in and its cards take 2 bytes, so card 9 is 18 further on; two players
  // end at 448 + 328 = 776, where board begins.
  EXPECT_EQ(int32At(448 + 164 + 8), 77);
  EXPECT_EQ(int16At(448 + 164 + 120 + 18), Card("KD"));
  EXPECT_EQ(int32At(776), 3);
  EXPECT_EQ(bytes[883], 1);
}

TEST_F(CribbageStateTest, TheRecordRoundTripsAndAShortOneFails) {
  Deal("AC 2C 3C 4C 6C 7C", "AD 2D 3D 4D 6D 7D", "JH");
  state.gameState.players[0].gamesWon = 3;
  state.gameState.quickInfo.claims[1] = 12;
  std::string bytes = RecordBytes(state);

  CountingHooks otherHooks;
  CribbageState copy(otherHooks, random);
  // Sync serves both directions: a stream made from bytes is read into the state, and a default
  // one, as in RecordBytes, collects what the state writes.
  RecordStream in(bytes);
  copy.Sync(in);
  EXPECT_FALSE(in.Failed());
  EXPECT_EQ(RecordBytes(copy), bytes);
  EXPECT_TRUE(copy.IsValid());

  const std::string shortBytes = bytes.substr(0, 500);  // the stream reads it in place
  RecordStream shortIn(shortBytes);
  copy.Sync(shortIn);
  EXPECT_TRUE(shortIn.Failed());
}

TEST_F(CribbageStateTest, ABrokenRecordFailsTheCheck) {
  Deal("AC 2C 3C 4C 6C 7C", "AD 2D 3D 4D 6D 7D", "JH");
  // The undamaged deal must pass first, or the failures below would prove nothing. Deal places all
  // 52 cards, 12 in the hands and 40 in the stock, so a doubled or missing card upsets the pack.
  ASSERT_TRUE(state.IsValid());
  struct Breakage {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*apply)(CribbageGameState&);
  };
  const Breakage breakages[] = {
      {"count above 31", [](CribbageGameState& g) { g.count = 32; }},
      {"score above 121", [](CribbageGameState& g) { g.players[0].score = 122; }},
      {"unknown phase", [](CribbageGameState& g) { g.phase = 7; }},
      {"bad dealer", [](CribbageGameState& g) { g.dealer = 2; }},
      {"a card twice", [](CribbageGameState& g) { g.stock[5] = g.dealtCards[0][0]; }},
      {"a card in two places", [](CribbageGameState& g) { g.crib[0] = g.players[0].hand[0]; }},
      {"a lost card", [](CribbageGameState& g) { g.players[1].hand[0] = EMPTY_CARD; }},
      {"not a card", [](CribbageGameState& g) { g.stock[3] = MakeCard(14, 2); }},
      {"a starter off the stock", [](CribbageGameState& g) { g.starter = g.stock[4]; }},
      {"too many games", [](CribbageGameState& g) { g.players[1].gamesWon = 8; }},
      {"too many comments", [](CribbageGameState& g) { g.players[1].lineEventCount = 11; }},
  };
  const CribbageGameState good = state.gameState;
  for (const Breakage& b : breakages) {
    // Every breakage starts from the good record again, so one fault cannot hide that the next
    // goes unnoticed.
    state.gameState = good;
    b.apply(state.gameState);
    EXPECT_FALSE(state.IsValid()) << b.what;
  }
}

TEST_F(CribbageStateTest, TheSettingsBlockIs44Bytes) {
  CribbageSettings o;
  o.quickCount = 1;
  o.netDoubleSkunks = 5;
  RecordStream out;
  o.Sync(out);
  ASSERT_EQ(out.Bytes().size(), static_cast<size_t>(CRIBBAGE_SETTINGS_SIZE));
  EXPECT_EQ(out.Bytes()[10], 1);
  EXPECT_EQ(out.Bytes()[40], 5);
  // Nothing above sets this byte, so the 1 has to come from a freshly built CribbageSettings.
  EXPECT_EQ(out.Bytes()[8], 1);  // the reserved byte's default
}

}  // namespace
