// The grid games' scoring without a table: Cribbage Square's lines against
// the standard hand count, Poker Square's hands against a small evaluator
// written here, Slide's triples and Bowling's pins and ten-pin sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>

#include "Card/solitaire/solgridscore.h"

namespace {
namespace solgridscore_test {

using namespace sol;

// "5H" the five of hearts, "--" an empty place; suits S C D H are 0-3.
GridCard C(const std::string& name) {
  if (name == "--") return {};
  // Rank is the letter's position plus one, so "9H" finds index 8 and gives rank 9, and the ace is
  // 1, below the two. A letter outside these strings is not reported, so case tables must spell
  // names exactly, with T for ten.
  const std::string ranks = "A23456789TJQK";
  const std::string suits = "SCDH";
  return {static_cast<int>(ranks.find(name[0])) + 1, static_cast<int>(suits.find(name[1]))};
}

CribLine Line(const std::vector<std::string>& cards, bool over) {
  CribLine line;
  line.over = over;
  // Index 4 is the starter. A shorter list leaves the remaining places as CribLine makes them, and
  // names past the fifth are dropped.
  for (size_t i = 0; i < cards.size() && i < 5; ++i) line.cards[i] = C(cards[i]);
  return line;
}

// Expected points are kept by category, so two errors that cancel in the total still show. The
// name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct CribCase {
  const char* name;
  std::vector<std::string> cards;  // four cells, then the starter
  bool over;
  CribPoints points;
  bool complete;
};

// TwentyNine traced: four triples of fives and four jack-five pairs make eight fifteens (16), four
// fives make six pairs (12), and the jack of spades matches the starter's suit (1). With `over`
// false the starter adds nothing: StarterIgnoredWhileRunning would otherwise score 2 for 7 + 8.
const CribCase kCribCases[] = {
    {"TwentyNine", {"5H", "5C", "5D", "JS", "5S"}, true, {16, 12, 0, 0, 1}, true},
    {"RunningDoubleRun", {"3S", "4H", "4D", "5C", "9S"}, false, {0, 2, 6, 0, 0}, true},
    {"FourFlushRunning", {"2H", "6H", "8H", "QH", "2S"}, false, {0, 0, 0, 4, 0}, true},
    {"FourFlushStarterOther", {"2H", "6H", "8H", "QH", "KS"}, true, {0, 0, 0, 4, 0}, true},
    {"FiveFlush", {"2H", "6H", "8H", "QH", "KH"}, true, {0, 0, 0, 5, 0}, true},
    {"Nobs", {"JH", "2C", "4D", "8S", "QH"}, true, {0, 0, 0, 0, 1}, true},
    {"NoRunOverTheKing", {"QS", "KH", "AD", "7C", "9S"}, false, {0, 0, 0, 0, 0}, true},
    {"RunOfFive", {"AS", "2H", "3D", "4C", "5S"}, true, {2, 0, 5, 0, 0}, true},
    {"StarterIgnoredWhileRunning", {"7S", "KH", "2D", "4C", "8S"}, false, {0, 0, 0, 0, 0}, true},
    {"TripsAndPair", {"6S", "6H", "6D", "9C", "9S"}, true, {12, 8, 0, 0, 0}, true},
    {"PartRowShowsPoints", {"7S", "8H", "--", "--", "2S"}, false, {2, 0, 0, 0, 0}, false},
};

// Parameter runs register as "Lines/CribLines", which keeps them apart from the plain TEST further
// down that uses the suite name CribLines without this fixture.
class CribLines : public ::testing::TestWithParam<CribCase> {};

TEST_P(CribLines, CountAsTheStandardHand) {
  const CribCase& c = GetParam();
  const CribLine line = Line(c.cards, c.over);
  const CribPoints got = CountCribLine(line);
  EXPECT_EQ(got.fifteens, c.points.fifteens);
  EXPECT_EQ(got.pairs, c.points.pairs);
  EXPECT_EQ(got.runs, c.points.runs);
  EXPECT_EQ(got.flush, c.points.flush);
  EXPECT_EQ(got.nobs, c.points.nobs);
  EXPECT_EQ(line.Complete(), c.complete);
}

INSTANTIATE_TEST_SUITE_P(Lines, CribLines, ::testing::ValuesIn(kCribCases),
                         [](const ::testing::TestParamInfo<CribCase>& info) { return std::string(info.param.name); });

// The standard five-card count by brute force over the subsets, as a
// player counts at the board.
int StandardCount(const std::vector<GridCard>& five) {
  int points = 0;
  // Masks 1 to 31 are the non-empty subsets of five cards, bit i standing for five[i], so each
  // combination is met exactly once.
  for (int mask = 1; mask < 32; ++mask) {
    int sum = 0;
    int n = 0;
    std::vector<int> ranks;
    for (int i = 0; i < 5; ++i)
      if (mask & (1 << i)) {
        // Court cards add ten to a fifteen, but the uncapped rank goes into `ranks`, so a queen
        // and a king do not pair.
        sum += std::min(five[static_cast<size_t>(i)].rank, 10);
        ranks.push_back(five[static_cast<size_t>(i)].rank);
        ++n;
      }
    if (sum == 15) points += 2;
    // Only two-card subsets count here. Three of a kind holds three such subsets and so earns 6
    // without a case of its own.
    if (n == 2 && ranks[0] == ranks[1]) points += 2;
  }
  int bestRun = 0;
  int runs = 0;
  // Longest runs come first and shorter lengths are skipped once one is found, otherwise a run of
  // four would score again as two runs of three. For 3 4 4 5 9 nothing fits at five or four, then
  // two subsets fit at three: 3 * 2 = 6.
  for (int length = 5; length >= 3 && bestRun == 0; --length)
    for (int mask = 1; mask < 32; ++mask) {
      std::vector<int> ranks;
      for (int i = 0; i < 5; ++i)
        if (mask & (1 << i)) ranks.push_back(five[static_cast<size_t>(i)].rank);
      if (static_cast<int>(ranks.size()) != length) continue;
      std::sort(ranks.begin(), ranks.end());
      bool run = true;
      // The step must be exactly one, which rejects repeated ranks, and with the ace as 1 no run
      // passes over the king.
      for (size_t k = 1; k < ranks.size(); ++k) run = run && ranks[k] == ranks[k - 1] + 1;
      if (run) {
        bestRun = length;
        ++runs;
      }
    }
  points += bestRun * runs;
  // The four cells must share a suit by themselves. The starter can only raise 4 to 5, never stand
  // in for a cell of another suit.
  const bool four = five[1].suit == five[0].suit && five[2].suit == five[0].suit && five[3].suit == five[0].suit;
  if (four) points += five[4].suit == five[0].suit ? 5 : 4;
  // The loop stops before the starter, so a jack turned as the starter earns nothing here.
  for (int i = 0; i < 4; ++i)
    if (five[static_cast<size_t>(i)].rank == 11 && five[static_cast<size_t>(i)].suit == five[4].suit) ++points;
  return points;
}

TEST(CribLines, AFullLineAtTheEndCountsAsTheStandardHandForManyDeals) {
  std::mt19937 random(12);
  std::vector<GridCard> deck;
  for (int suit = 0; suit < 4; ++suit)
    for (int rank = 1; rank <= 13; ++rank) deck.push_back({rank, suit});
  for (int deal = 0; deal < 400; ++deal) {
    std::shuffle(deck.begin(), deck.end(), random);
    CribLine line;
    // StandardCount always uses the fifth card, so the line must be marked over for the two totals
    // to be comparable.
    line.over = true;
    for (size_t i = 0; i < 5; ++i) line.cards[i] = deck[i];
    const std::vector<GridCard> five(deck.begin(), deck.begin() + 5);
    ASSERT_EQ(CountCribLine(line).Total(), StandardCount(five)) << "deal " << deal;
  }
}

// --- Poker Square --------------------------------------------------------
// An evaluator written apart: counts of ranks and suits; the ace plays high
// or low in a straight, never in the middle.
int Independent(const std::vector<GridCard>& hand) {
  std::map<int, int> counts;
  bool flush = true;
  for (const GridCard& card : hand) {
    ++counts[card.rank];
    flush = flush && card.suit == hand[0].suit;
  }
  // Group sizes sorted downward put the largest first: a full house reads 3, 2 and two pairs read
  // 2, 2, 1, whatever the ranks.
  std::vector<int> groups;
  for (const auto& [rank, n] : counts) groups.push_back(n);
  std::sort(groups.rbegin(), groups.rend());
  bool straight = false;
  bool royal = false;
  // With five different ranks, a span of four means they are consecutive. Ten to ace spans 13 - 1
  // = 12, so it needs its own check; `royal` means just that straight, in any suits, until
  // combined with `flush`.
  if (counts.size() == 5) {
    const int low = counts.begin()->first;
    const int high = counts.rbegin()->first;
    straight = high - low == 4;
    if (counts.count(1) && counts.count(10) && counts.count(11) && counts.count(12) && counts.count(13))
      straight = royal = true;
  }
  // Order matters where hands overlap: straight flushes must leave before the plain flush and
  // straight, and the full house before the three. Reading groups[1] is in range because one pack
  // has only four cards of a rank, so five cards form at least two groups.
  if (flush && royal) return 100;
  if (flush && straight) return 60;
  if (groups[0] == 4) return 30;
  if (groups[0] == 3 && groups[1] == 2) return 20;
  if (flush) return 10;
  if (straight) return 25;
  if (groups[0] == 3) return 15;
  if (groups[0] == 2 && groups[1] == 2) return 5;
  if (groups[0] == 2) return 2;
  return 0;
}

std::vector<GridCard> Hand(const std::vector<std::string>& names) {
  std::vector<GridCard> hand;
  for (const std::string& name : names) hand.push_back(C(name));
  return hand;
}

struct PokerCase {
  const char* name;
  std::vector<std::string> cards;
  int points;
};

const PokerCase kPokerCases[] = {
    {"Royal", {"TS", "AS", "QS", "KS", "JS"}, 100},
    {"StraightFlush", {"9H", "TH", "JH", "QH", "KH"}, 60},
    {"Wheel", {"AS", "2H", "3D", "4C", "5S"}, 25},
    {"AceHighStraight", {"TS", "JH", "QD", "KC", "AS"}, 25},
    {"NoWrapStraight", {"JS", "QH", "KD", "AC", "2S"}, 0},
    {"Flush", {"2D", "7D", "9D", "JD", "KD"}, 10},
    {"FullHouseLowFirst", {"3S", "3H", "3D", "KC", "KS"}, 20},
    {"FullHouseHighFirst", {"KS", "KH", "KD", "3C", "3S"}, 20},
    {"Four", {"8S", "8H", "8D", "8C", "2S"}, 30},
    {"Three", {"8S", "8H", "8D", "4C", "2S"}, 15},
    {"TwoPairs", {"8S", "8H", "4D", "4C", "2S"}, 5},
    {"Pair", {"8S", "8H", "4D", "6C", "2S"}, 2},
    {"Nothing", {"8S", "TH", "4D", "6C", "2S"}, 0},
};

class PokerLines : public ::testing::TestWithParam<PokerCase> {};

// Both evaluators are held to the written points, so the random comparison below does not rest on
// their agreement alone.
TEST_P(PokerLines, ScoreTheTablePoints) {
  const PokerCase& c = GetParam();
  std::vector<GridCard> hand = Hand(c.cards);
  EXPECT_EQ(PokerLineValue(hand), c.points);
  EXPECT_EQ(Independent(hand), c.points);
  std::reverse(hand.begin(), hand.end());
  EXPECT_EQ(PokerLineValue(hand), c.points) << "the order of the cells does not matter";
}

INSTANTIATE_TEST_SUITE_P(Hands, PokerLines, ::testing::ValuesIn(kPokerCases),
                         [](const ::testing::TestParamInfo<PokerCase>& info) { return std::string(info.param.name); });

TEST(PokerLines, AgreeWithTheIndependentEvaluatorOnManyHands) {
  std::mt19937 random(5);
  std::vector<GridCard> deck;
  for (int suit = 0; suit < 4; ++suit)
    for (int rank = 1; rank <= 13; ++rank) deck.push_back({rank, suit});
  for (int deal = 0; deal < 2000; ++deal) {
    std::shuffle(deck.begin(), deck.end(), random);
    const std::vector<GridCard> hand(deck.begin(), deck.begin() + 5);
    ASSERT_EQ(PokerLineValue(hand), Independent(hand)) << "deal " << deal;
  }
  // The pair of eights would give 2 if the gap were merely skipped.
  EXPECT_EQ(PokerLineValue(Hand({"8S", "8H", "--", "6C", "2S"})), 0) << "a line with an empty cell adds nothing";
}

TEST(PokerLines, InsertByRankKeepsDescendingOrderWithTheAceLowest) {
  std::vector<GridCard> sorted;
  // The two fives arrive apart and must end up side by side; only ranks are compared, so their
  // order by suit is left open.
  for (const char* name : {"5S", "AH", "KD", "5C", "9S"}) InsertByRank(sorted, C(name));
  std::vector<int> ranks;
  for (const GridCard& card : sorted) ranks.push_back(card.rank);
  EXPECT_EQ(ranks, (std::vector<int>{13, 9, 5, 5, 1}));
}

// --- Slide -------------------------------------------------------------------
TEST(SlideScore, TheKthTripleScoresKTimesItsRank) {
  EXPECT_EQ(SlideScore({13}), 13);
  // The position in the list sets the multiplier: 13 * 1, 1 * 2, 1 * 3, 1 * 4, 3 * 5, in all 37.
  EXPECT_EQ(SlideScore({13, 1, 1, 1, 3}), 13 + 2 + 3 + 4 + 15);
  EXPECT_EQ(SlideScore({}), 0);
}

// --- Bowling -----------------------------------------------------------------
TEST(BowlingPins, RanksRiseFromTheFrontPinToTheBack) {
  // Zero marks a pin that sets no limit, so the five on pin 3 alone decides: pins 0 to 2 take ace
  // to four, later pins six to king, and a second five fits none of them.
  std::array<int, BOWLING_PINS> bottoms{};
  bottoms[3] = 5;
  for (int pin = 0; pin < BOWLING_PINS; ++pin)
    for (int rank = 1; rank <= 13; ++rank) {
      if (pin == 3) continue;
      const bool allowed = pin < 3 ? rank < 5 : rank > 5;
      EXPECT_EQ(PinAcceptsRank(bottoms, pin, rank), allowed) << "pin " << pin << " rank " << rank;
    }
}

// Plays every ball of a game for one bowler; returns the last frame total.
int Bowl(const std::vector<int>& balls) {
  BowlerScore bowler;
  bowler.Init();
  for (int pins : balls) {
    bowler.SetBall(pins);
    // NextBall returns false when the frame has no ball left, and the caller then moves `frame`
    // on. In the last frame it stays put and the loop ends. Twelve tens thus use one ball in each
    // of nine frames and three in the tenth.
    if (!bowler.NextBall()) {
      if (bowler.frame == BOWLING_FRAMES - 1) break;
      ++bowler.frame;
    }
  }
  // A non-fatal check, since a fatal one cannot be used in a function that returns a value.
  EXPECT_TRUE(bowler.Finished());
  return bowler.Total(BOWLING_FRAMES - 1);
}

TEST(BowlingSheet, ScoresByTenPinRules) {
  EXPECT_EQ(Bowl(std::vector<int>(12, 10)), 300);
  std::vector<int> spares;
  // Each spare adds the next ball, a nine, so a frame is worth 19; the extra nine after the loop
  // pays for the tenth.
  for (int f = 0; f < 10; ++f) spares.insert(spares.end(), {9, 1});
  spares.push_back(9);
  EXPECT_EQ(Bowl(spares), 190);
  std::vector<int> nines;
  for (int f = 0; f < 10; ++f) nines.insert(nines.end(), {9, 0});
  EXPECT_EQ(Bowl(nines), 90);
  EXPECT_EQ(Bowl(std::vector<int>(20, 0)), 0);
}

TEST(BowlingSheet, ATenthFrameStrikeThenSevenPlaysTheThreeStandingPins) {
  BowlerScore bowler;
  bowler.Init();
  // Starting straight in the tenth leaves the earlier frames unbowled, so the final total of 20 is
  // this frame alone: 10 + 7 + 3.
  bowler.frame = BOWLING_FRAMES - 1;
  bowler.SetBall(10);
  ASSERT_TRUE(bowler.NextBall());
  EXPECT_TRUE(bowler.ResetsPinsInTenth()) << "the pins stand again after a strike";
  // The strike's ten are not subtracted, because the pins were reset; in the later call the seven
  // are, giving 10 - 7 = 3.
  EXPECT_EQ(bowler.CountPinsDown(7), 7);
  bowler.SetBall(7);
  ASSERT_TRUE(bowler.NextBall());
  EXPECT_FALSE(bowler.ResetsPinsInTenth()) << "the third ball plays on the pins left";
  // All ten pins hold cards now: seven from the ball before, three from this.
  EXPECT_EQ(bowler.CountPinsDown(10), 3);
  bowler.SetBall(3);
  EXPECT_FALSE(bowler.NextBall());
  EXPECT_EQ(bowler.Total(BOWLING_FRAMES - 1), 20);
}

TEST(BowlingSheet, ABallEndsWhenThePinsAreDownOrTheBallPileIsFull) {
  BowlerScore bowler;
  bowler.Init();
  EXPECT_TRUE(bowler.BallOver(false, true, false)) << "the first ball pile full on the first ball";
  EXPECT_FALSE(bowler.BallOver(false, false, false));
  bowler.SetBall(4);
  ASSERT_TRUE(bowler.NextBall());
  // The first pile stays full from the ball before, so its flag must stop counting once the second
  // ball is in play.
  EXPECT_FALSE(bowler.BallOver(false, true, false)) << "the second ball fills the second pile";
  EXPECT_TRUE(bowler.BallOver(false, true, true));
  EXPECT_TRUE(bowler.BallOver(true, false, false));
}

}  // namespace solgridscore_test
}  // namespace
