// The arcade rounds as numbers: the thresholds between rounds, the time
// bonus, the six-digit total, blackjack counting, the layouts' coverers,
// Sum 11's search against a brute force, Three Towers' chains; and the
// arcade records read, written back and refused when damaged.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include "Card/solitaire/solarcade.h"
#include "Card/solitaire/solgamerecord.h"
#include "Card/solitaire/solrecord.h"
#include "Card/solitaire/solrules.h"
#include "kivlib/platform/recordstream.h"

namespace {

using namespace sol;

// Digits are stored lowest place first, so -1234 gives 4, 3, 2, 1 and then two hidden zeros. The
// minus moves 14 left for each place above the units: the highest shown digit has index 3, which
// puts it at 662 - 42 = 620.
TEST(ArcadeDigits, NegativeTotalShowsMinusLeftOfHighestDigit) {
  const ArcadeDigits minus = ArcadeTotalDigits(-1234);
  EXPECT_EQ((std::array<int, 6>{4, 3, 2, 1, 0, 0}), minus.digits);
  EXPECT_EQ((std::array<bool, 6>{true, true, true, true, false, false}), minus.shown);
  EXPECT_TRUE(minus.minus);
  EXPECT_EQ(662 - 14 * 3, minus.minusX);
  // Zero keeps its units digit shown, so the total is not blank.
  const ArcadeDigits zero = ArcadeTotalDigits(0);
  EXPECT_EQ((std::array<bool, 6>{true, false, false, false, false, false}), zero.shown);
  EXPECT_EQ(0, zero.digits[0]);
  EXPECT_FALSE(zero.minus);
  // Only the lowest six digits of a longer value.
  EXPECT_EQ((std::array<int, 6>{7, 6, 5, 4, 3, 2}), ArcadeTotalDigits(1234567).digits);
}

struct Threshold {
  int game;
  int level;  // the round just played
  int32_t total;
  // passed to ArcadeGameEnds; with it set, a game ends in round 1 with a total of 0
  bool forced;
  bool ends;
  bool won;  // after the round becomes the last one when the game ends
  int next;  // the round the next deal plays
};

// Most rows sit on either side of a limit: 49999 after round 2 of SOL_TRITOWERS ends the game,
// while 50000 goes on to round 3.
TEST(ArcadeRounds, ThresholdsBetweenRounds) {
  const Threshold rows[] = {
      {SOL_TRITOWERS, 2, 49999, false, true, false, 1},  {SOL_TRITOWERS, 2, 50000, false, false, false, 3},
      {SOL_TRITOWERS, 3, 75000, false, true, true, 1},   {SOL_FUN, 3, 119999, false, true, false, 1},
      {SOL_FUN, 3, 120000, false, false, false, 4},      {SOL_FUN, 4, 160000, false, true, true, 1},
      {SOL_FUN, 4, 159999, false, true, false, 1},       {SOL_TAKETWO, 2, 120000, false, false, false, 3},
      {SOL_ZIP, 2, 45000, true, true, true, 1},          {SOL_ZIP, 1, 0, true, true, false, 1},
      {SOL_ELEVENUP, 1, 0, false, false, false, 2},      {SOL_ELEVENUP, 2, 79999, false, true, false, 1},
  };
  for (const Threshold& row : rows) {
    const ArcadeRules rules = ArcadeRulesOf(row.game);
    const bool ends = ArcadeGameEnds(rules, row.level, row.total, row.forced);
    EXPECT_EQ(row.ends, ends) << row.game << " " << row.total;
    // A game that ended early is judged as if its last round had been played. The SOL_ZIP row
    // forced to end in round 2 with 45000 therefore counts as won, and its next deal starts at
    // round 1.
    const int level = ends ? rules.rounds : row.level;
    EXPECT_EQ(row.won, ArcadeGameWon(rules, level, row.total)) << row.game << " " << row.total;
    EXPECT_EQ(row.next, NextArcadeLevel(rules, level, row.total)) << row.game << " " << row.total;
  }
  // Pick 2 reaching the winning total in round 2 is no win yet.
  EXPECT_FALSE(ArcadeGameWon(ArcadeRulesOf(SOL_TAKETWO), 2, 130000));
  // A new game object plays round 1.
  EXPECT_EQ(1, NextArcadeLevel(ArcadeRulesOf(SOL_FUN), 0, 0));
}

// The same 30 is worth 100 a unit in SOL_FUN and 10 a unit in SOL_ZIP, so the rate comes from the
// rules of the game. The badge depends on the game as well as the round: round 3 gives cel 3 in
// SOL_TAKETWO but cel 2 in SOL_FUN.
TEST(ArcadeRounds, TimeBonusAndBadge) {
  EXPECT_EQ(3000, ArcadeTimeBonus(ArcadeRulesOf(SOL_FUN), 30));
  EXPECT_EQ(300, ArcadeTimeBonus(ArcadeRulesOf(SOL_ZIP), 30));
  EXPECT_EQ(0, ArcadeTimeBonus(ArcadeRulesOf(SOL_TRITOWERS), 0));
  EXPECT_EQ(0, ArcadeTimeBonus(ArcadeRulesOf(21), 30));
  EXPECT_EQ(3, ArcadeBadgeCel(SOL_TAKETWO, 3));
  EXPECT_EQ(1, ArcadeBadgeCel(SOL_TAKETWO, 2));
  EXPECT_EQ(2, ArcadeBadgeCel(SOL_FUN, 3));
  EXPECT_EQ(3, ArcadeBadgeCel(SOL_ZIP, 4));
}

// Ranks 11 to 13 count 10. The flag turns a total over 21 into 0; without it the same 22 is
// returned as it is. An ace counts 11 only while that fits: 10 + 5 + 11 = 26 falls back to 16. The
// low value also returns 22 without turning it into 0.
TEST(ArcadeRounds, TwentyOneCounting) {
  EXPECT_EQ(0, TwentyOneValue({13, 12, 2}, true));   // 22, no ace: bust in Best 21
  EXPECT_EQ(22, TwentyOneValue({13, 12, 2}, false));
  EXPECT_EQ(21, TwentyOneValue({1, 13}, true));
  EXPECT_EQ(16, TwentyOneValue({10, 5, 1}, false));  // the ace back to 1
  EXPECT_EQ(13, TwentyOneValue({1, 1, 1}, false));   // 11 + 1 + 1
  EXPECT_EQ(0, TwentyOneValue({11, 6, 7}, true));    // 23
  EXPECT_EQ(16, TwentyOneLowValue({10, 5, 1}));
  EXPECT_EQ(22, TwentyOneLowValue({10, 5, 7}));
}

// left and right are indexes into the same layout, with -1 for no coverer on that side. Neighbours
// share one: spot 6 is the right coverer of spot 0 and the left coverer of spot 1.
TEST(ArcadeLayouts, Coverers) {
  const std::vector<LayoutSpot>& pick = TakeTwoLayout();
  ASSERT_EQ(33u, pick.size());
  EXPECT_EQ(-1, pick[0].left);
  EXPECT_EQ(6, pick[0].right);
  EXPECT_EQ(6, pick[1].left);
  EXPECT_EQ(10, pick[5].left);
  EXPECT_EQ(-1, pick[5].right);
  EXPECT_EQ(-1, pick[11].left);
  EXPECT_EQ(-1, pick[28].left);
  EXPECT_EQ(202, pick[6].x);
  EXPECT_EQ(207, pick[6].y);
  const std::vector<LayoutSpot>& towers = TowersLayout();
  ASSERT_EQ(28u, towers.size());
  EXPECT_EQ(3, towers[0].left);
  EXPECT_EQ(4, towers[0].right);
  EXPECT_EQ(18, towers[9].left);
  EXPECT_EQ(19, towers[9].right);
  EXPECT_EQ(-1, towers[27].left);
  EXPECT_EQ(2, towers[18].x);
  EXPECT_EQ(722, towers[27].x);
  EXPECT_EQ(304, towers[27].y);
  EXPECT_EQ(22u, ElevenUpLayout().size());
  // The lookup goes from a point back to the index of the spot there.
  EXPECT_EQ(7, LayoutSpotAt(ElevenUpLayout(), 362, 245));
}

// Every subset of up to five free ranks, the card and perhaps the draw spot.
bool BruteEleven(int rank, const std::vector<int>& ranks, int draw) {
  // The loop below starts at mask 1 and so skips the empty subset; the card with the draw alone
  // has to be tried here. A draw of 0 means there is none.
  if (draw && rank + draw == 11) return true;
  const size_t n = ranks.size();
  // Each bit of mask picks one entry of ranks. The shift needs fewer than 32 entries; the caller
  // passes at most 11, which is 2047 subsets.
  for (uint32_t mask = 1; mask < (1u << n); ++mask) {
    if (__builtin_popcount(mask) > 5) continue;
    int sum = rank;
    for (size_t i = 0; i < n; ++i)
      if (mask & (1u << i)) sum += ranks[i];
    // The draw is optional: 5 + 4 = 9 fails by itself but makes 11 with a draw of 2.
    if (sum == 11 || (draw && sum + draw == 11)) return true;
  }
  return false;
}

TEST(ArcadeSumEleven, SearchAgreesWithBruteForce) {
  // The fixed seed repeats the same 400 cases on each run, so the trial number printed on a
  // failure is enough to find the case again.
  std::mt19937 random(11);
  for (int trial = 0; trial < 400; ++trial) {
    std::vector<int> ranks(static_cast<size_t>(random() % 12));
    for (int& r : ranks) r = static_cast<int>(random() % 10) + 1;
    const int rank = static_cast<int>(random() % 10) + 1;
    // About a third of the trials have no draw card.
    const int draw = random() % 3 == 0 ? 0 : static_cast<int>(random() % 10) + 1;
    EXPECT_EQ(BruteEleven(rank, ranks, draw), CanMakeEleven(rank, ranks, draw)) << trial;
  }
  EXPECT_TRUE(CanMakeEleven(5, {4, 2}, 0));
  // 5 + 4 = 9, 5 + 3 = 8 and 5 + 4 + 3 = 12 all miss 11.
  EXPECT_FALSE(CanMakeEleven(5, {4, 3}, 0));
  EXPECT_TRUE(CanMakeEleven(5, {4}, 2));
}

// The chain values fit 100 for the first card, 200 for the second and so on: a chain of 5 gives
// 1500, chains of 2 and 3 give 300 + 600 = 900. The tops grow likewise by 5000, 10000 and 15000,
// and the last argument costs 100 each. Rank 13 and rank 1 are neighbours.
TEST(ArcadeTowers, ChainsAndTops) {
  EXPECT_EQ(1500, TowersScore({5}, 0, 0));
  EXPECT_EQ(900, TowersScore({2, 3}, 0, 0));
  EXPECT_EQ(5000, TowersScore({}, 1, 0));
  EXPECT_EQ(15000, TowersScore({}, 2, 0));
  EXPECT_EQ(30000, TowersScore({}, 3, 0));
  EXPECT_EQ(-300, TowersScore({}, 0, 3));
  EXPECT_TRUE(IsTowerNeighbour(13, 1));
  EXPECT_TRUE(IsTowerNeighbour(12, 13));
  EXPECT_FALSE(IsTowerNeighbour(7, 9));
  EXPECT_TRUE(IsPickTwoMatch(7, 7));
  EXPECT_TRUE(IsPickTwoMatch(1, 13));
}

// A record of the game with every card in its deck order, the first cards
// in the first pile.
std::string SoundRecord(int id) {
  SolGameRecord record(id);
  const std::vector<SolCardFace> deck = DeckComposition(id);
  for (size_t i = 0; i < deck.size(); ++i) {
    // The rank takes the low four bits and the suit the bits above: rank 13 with oldSuit 2 packs
    // to 13 + 32 = 45.
    const uint8_t code = static_cast<uint8_t>(deck[i].rank | deck[i].oldSuit << 4);
    record.common.codes[i] = record.common.dealCodes[i] = code;
  }
  const size_t first = record.cards[0].size();
  for (size_t i = 0; i < first; ++i) {
    // Piles hold positions in the deck, not packed codes; inPlay is indexed by the same position
    // and must be marked along with it.
    record.cards[0][i] = static_cast<uint8_t>(i);
    record.common.inPlay[i] = 1;
  }
  record.common.stockCount = 10;
  record.level = 1;
  record.secondsLeft = 30;
  RecordStream out;
  // Sync works in both directions: on an empty stream it writes the record, on a stream built over
  // bytes it reads them.
  record.Sync(out);
  return out.Bytes();
}

TEST(ArcadeRecords, SizesRoundTripAndRefusals) {
  const std::pair<int, int> sizes[] = {{45, 1792}, {46, 1500}, {47, 1488}, {48, 1700}, {49, 1712}};
  for (const auto& [id, size] : sizes) {
    EXPECT_EQ(size, SolRecordSize(id));
    const std::string bytes = SoundRecord(id);
    ASSERT_EQ(static_cast<size_t>(size), bytes.size()) << id;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    std::string why;
    SolGameRecord record(id);
    EXPECT_TRUE(ReadSolGameRecord(id, data, bytes.size(), record, &why)) << id << " " << why;
    EXPECT_TRUE(IsSoundSolRecord(id, data, bytes.size()));
    // The size must match exactly; a single missing byte is enough for refusal.
    EXPECT_FALSE(IsSoundSolRecord(id, data, bytes.size() - 1));
    // A card twice, a card that is not in the deck, a round past the last.
    std::string twice = bytes;
    RecordStream in(data, bytes.size());
    record.Sync(in);
    // Each damaged record starts from a new copy of the sound one, so that a refusal can be put
    // down to that one change.
    SolGameRecord bad = record;
    bad.cards[0][1] = bad.cards[0][0];
    RecordStream a;
    bad.Sync(a);
    EXPECT_FALSE(IsSoundSolRecord(id, reinterpret_cast<const uint8_t*>(a.Bytes().data()), a.Bytes().size())) << id;
    bad = record;
    bad.cards[0][0] = 200;
    RecordStream b;
    bad.Sync(b);
    EXPECT_FALSE(IsSoundSolRecord(id, reinterpret_cast<const uint8_t*>(b.Bytes().data()), b.Bytes().size())) << id;
    bad = record;
    bad.level = 5;
    RecordStream c;
    bad.Sync(c);
    EXPECT_FALSE(IsSoundSolRecord(id, reinterpret_cast<const uint8_t*>(c.Bytes().data()), c.Bytes().size())) << id;
    bad = record;
    // The time left has an upper limit too: 30 is accepted and 200 is refused.
    bad.secondsLeft = 200;
    RecordStream d;
    bad.Sync(d);
    EXPECT_FALSE(IsSoundSolRecord(id, reinterpret_cast<const uint8_t*>(d.Bytes().data()), d.Bytes().size())) << id;
  }
}

TEST(ArcadeRecords, TheFuzzSeedsAreSound) {
  const std::pair<int, const char*> seeds[] = {{45, "three-towers-in-play"}, {46, "best-21-in-play"},
                                               {47, "fast-21-in-play"},      {48, "pick-2-in-play"},
                                               {49, "sum-11-in-play"}};
  for (const auto& [id, name] : seeds) {
    // Binary mode keeps the bytes from being changed as line endings on platforms that translate
    // them.
    std::ifstream in(std::string(PELLOR_FIXTURES) + "/../fuzz/corpus/solrecord_fuzz/" + name, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. A file that does not open leaves bytes empty.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SolGameRecord record(id);
    std::string why;
    EXPECT_TRUE(ReadSolGameRecord(id, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), record, &why))
        << name << ": " << why;
  }
}

}  // namespace
