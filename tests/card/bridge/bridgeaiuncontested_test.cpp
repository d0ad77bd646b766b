// The uncontested rules as the frame runs them: the case table of openings,
// slam conventions and dispatch, the three tables' totals, and a sweep of
// seeded random hands over every key of the tables.
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "Card/bridge/bridgeaistandardtables.h"
#include "bridgeaibiddingtesting.h"
#include "tools/common/bridgebidcase.h"

namespace bridgeaitest {
namespace {

using Tables = std::span<const BridgeAIDispatchEntry>;

class BridgeAIUncontested : public BridgeAIValues {};

TEST_F(BridgeAIUncontested, CaseTable) {
  // Rows are counted so that an empty or truncated fixture fails at the floor of 60 instead of
  // passing with nothing run.
  int rows = 0;
  for (const std::vector<std::string>& f : CaseRows("bridge/uncontested.tsv")) {
    // This has to stop the test, because the lines below index up to f[9].
    ASSERT_EQ(f.size(), 10u) << f[0];
    SCOPED_TRACE(f[9] + ": " + f[0] + " / " + f[1]);
    AskCase({f[0], f[1], std::stoi(f[2]), f[3] == "1", f[4] == "1", std::stoi(f[5]), ""}, f[6], f[7], f[8] == "1");
    EXPECT_EQ(Asserts(), 0) << restest::DebugText();
    ++rows;
  }
  EXPECT_GE(rows, 60);
}

TEST_F(BridgeAIUncontested, TablesHoldTheirTotals) {
  // In each row rules + slam + pass = keys, as in 220 + 1325 + 358 = 1903. A new entry changes its
  // kind's total, keys and the 4986 below.
  const struct {
    Tables entries;
    int keys, rules, slam, pass;
  } tables[] = {
      {bridgeaitables::OneMajorEntries(), 1903, 220, 1325, 358},
      {bridgeaitables::OneMinorEntries(), 1489, 212, 950, 327},
      {bridgeaitables::HigherOpeningEntries(), 1594, 186, 1125, 283},
  };
  // One set serves all three tables, so a line code claimed by two tables fails just as a repeat
  // within one table does.
  std::set<int32_t> keys;
  for (const auto& t : tables) {
    int rules = 0, pass = 0;
    for (const BridgeAIDispatchEntry& e : t.entries) {
      rules += e.m_nKind == BridgeAIEntryKind::Rule;
      pass += e.m_nKind == BridgeAIEntryKind::Pass;
      EXPECT_TRUE(keys.insert(e.m_nLineCode).second) << std::hex << e.m_nLineCode;
    }
    EXPECT_EQ(static_cast<int>(t.entries.size()), t.keys);
    EXPECT_EQ(rules, t.rules);
    EXPECT_EQ(pass, t.pass);
    // Slam entries are what remains after rules and passes, so an entry of any further kind would
    // be counted here too.
    EXPECT_EQ(t.keys - rules - pass, t.slam);
    EXPECT_TRUE(std::is_sorted(t.entries.begin(), t.entries.end(),
                               [](const auto& a, const auto& b) { return a.m_nLineCode < b.m_nLineCode; }));
  }
  EXPECT_EQ(keys.size(), 4986u);
  // The rule entries of the three tables add up to the same number: 220 + 212 + 186 = 618.
  EXPECT_EQ(bridgeaitables::Rules().size(), 618u);
}

// Every rule of the three tables has steps: none is left a stand-in.
TEST_F(BridgeAIUncontested, RulesOfTheWrittenTablesHaveSteps) {
  const auto rules = bridgeaitables::Rules();
  int written = 0;
  for (Tables table : {bridgeaitables::OneMajorEntries(), bridgeaitables::OneMinorEntries(),
                       bridgeaitables::HigherOpeningEntries()}) {
    for (const BridgeAIDispatchEntry& e : table) {
      if (e.m_nKind != BridgeAIEntryKind::Rule) continue;
      EXPECT_GT(rules[e.m_nRule].m_nStepCount, 0) << rules[e.m_nRule].m_szAssertion;
      ++written;
    }
  }
  // This counts entries that point to a rule, not distinct rules; two entries sharing a rule would
  // count twice.
  EXPECT_EQ(written, 618);
}

// A line with an entry is decided by the table of its opening, and the
// earlier tables write nothing when they do not know it.
TEST_F(BridgeAIUncontested, EachLineReachesTheTableOfItsOpening) {
  // The last row opens one heart yet expects HigherOpening: what counts is the table that holds
  // the line, not just the first bid.
  const struct {
    const char* calls;
    SAYC::RuleEntry entry;
  } rows[] = {
      {"1H P 2H P 4H P", SAYC::RuleEntry::OneMajor},
      {"1C P", SAYC::RuleEntry::OneMinor},
      {"1C P 1D P", SAYC::RuleEntry::OneMinor},
      {"1N P 4C P", SAYC::RuleEntry::HigherOpening},
      {"1H P 2H P 4H P 5H P", SAYC::RuleEntry::HigherOpening},
  };
  const BridgeAIHand hand = AIHand(kNothingHand);
  BridgeAIScore score;
  BridgeAIPlayerSAYC player(Player::INTERMEDIATE);
  for (const auto& row : rows) {
    const BridgeAIAuction auction = AIAuction(Seat::North, row.calls);
    // Marking and dispatch are run by hand, in this order, because the table that decided is known
    // only from what DispatchToRules returns.
    BridgeAIAuctionSituation s = Evaluated(hand, auction, score, player);
    SAYC::MarkLegalCalls(s);
    EXPECT_EQ(SAYC::DispatchToRules(s), row.entry) << row.calls;
    EXPECT_EQ(SAYC::CountCorrectCalls(s), 1) << row.calls;
  }
}

// The calls of a line code, the inverse of the encoding: the digit picks the
// denomination, 6..A one level up, each D one more.
std::vector<int> CallsOfLine(int32_t code) {
  // The code is read as hex digits, first call in the highest one. The unsigned cast makes the
  // shift bring in zeros, so the loop also ends for a negative code.
  std::vector<unsigned> digits;
  for (uint32_t rest = static_cast<uint32_t>(code); rest != 0; rest >>= 4) digits.insert(digits.begin(), rest & 15);
  std::vector<int> calls;
  // Level 0 with denomination 5 stands for "nothing bid yet": no strain is above 5, so the first
  // call has level 1 as its cheapest.
  int level = 0, denomination = 5, skips = 0;
  for (unsigned digit : digits) {
    if (digit == BridgeAILineBuilder::SKIP_DIGIT) {
      ++skips;
      continue;
    }
    const int strain = digit > 5 ? static_cast<int>(digit) - 5 : static_cast<int>(digit);
    // The comparison is strict, as repeating a strain needs the next level. For 0x38, digit 3
    // gives level 1, strain 3, call 3; digit 8 is strain 3 again, cheapest level 2, plus one is 3,
    // call 13. In 0x3D8 the D raises that to level 4, call 18.
    const int cheapest = strain > denomination ? level : level + 1;
    level = cheapest + (digit > 5 ? 1 : 0) + skips;
    denomination = strain;
    skips = 0;
    calls.push_back(5 * (level - 1) + strain);
  }
  return calls;
}

// Every key of the three tables with random hands, scores and seats: one
// call CORRECT, marks in range, no assertion. Returns a digest of the marks.
uint64_t Sweep(unsigned seed, int handsPerKey) {
  // One generator runs through all keys, so an extra draw, a new key or a different order of draws
  // changes every hand after it. The function returns a value, so gtest's ASSERT_ macros, which
  // need a void function, cannot be used in it.
  std::mt19937 random(seed);
  BridgeAIPlayerSAYC player(Player::INTERMEDIATE);
  uint64_t digest = 0;
  for (Tables table : {bridgeaitables::OneMajorEntries(), bridgeaitables::OneMinorEntries(),
                       bridgeaitables::HigherOpeningEntries()}) {
    for (const BridgeAIDispatchEntry& e : table) {
      const std::vector<int> ours = CallsOfLine(e.m_nLineCode);
      const BridgeAIAuction auction = UncontestedAuction(ours);
      for (int k = 0; k < handsPerKey; ++k) {
        const BridgeAIRandomDeal deal(random);
        BridgeAIScore score;
        score.SetVulnerable(Seat::North.GetPartnership(), random() % 2 == 0);
        score.SetVulnerable(Seat::East.GetPartnership(), random() % 2 == 0);
        // Gives a part score of 0, 20, 40 or 60, short of the 100 points that make a game.
        score.SetPartScore(Seat::North.GetPartnership(), static_cast<int>(random() % 4) * 20);
        BridgeAIAuctionSituation s = Evaluated(deal.hands[0], auction, score, player);
        // The round trip: the calls decoded from the key must encode to the same key, or the hand
        // would be testing another line.
        EXPECT_EQ(s.m_nLineCode, e.m_nLineCode);
        EXPECT_EQ(SAYC::AssertCorrectCallCount(s), 1) << std::hex << e.m_nLineCode;
        for (int code = 0; code < Player::CALLCODE_COUNT; ++code) {
          const int mark = s.m_nCallPlausibility[code];
          EXPECT_TRUE(mark >= Player::ILLEGAL && mark <= Player::CORRECT);
          // Multiplying before adding makes the digest depend on the order of the marks as well as
          // their values; unsigned overflow simply wraps.
          digest = digest * 31 + static_cast<uint64_t>(mark + 1);
        }
      }
    }
  }
  return digest;
}

TEST_F(BridgeAIUncontested, SweepOverEveryKey) {
  // The digest is compared with that of a second run, not with a stored number, so changed rules
  // need no update here. A difference means that something besides the seed, such as state left by
  // the first run, affects the marks.
  const uint64_t digest = Sweep(62, 4);
  EXPECT_EQ(Asserts(), 0) << restest::DebugText().substr(0, 2000);
  EXPECT_EQ(Sweep(62, 4), digest);
}

// What a call claims about the hand, read from the meanings fixture:
// "HCP 6..10, len(D) >= 4 | HCP >= 17" holds when every test of one
// alternative holds. Written from what the calls mean, not from the steps.
struct MeaningTest {
  std::string term;
  // Index into "CDHS", 0 clubs to 3 spades; read only for len and pts.
  int suit = 0;
  // The defaults are bounds no hand reaches, so a one-sided test sets just one of them: "HCP >=
  // 17" leaves high at 1000.
  int low = -1000;
  int high = 1000;
};
using MeaningRows = std::vector<std::vector<MeaningTest>>;

// Splits on '|', then ',', then blanks. A false return can leave the alternatives read so far in
// meaning, so the caller must not use it then; a bound that is not a number throws from std::stoi
// instead.
bool ParseMeaning(const std::string& text, MeaningRows& meaning) {
  std::stringstream alternatives(text);
  for (std::string alternative; std::getline(alternatives, alternative, '|');) {
    meaning.emplace_back();
    std::stringstream tests(alternative);
    for (std::string test; std::getline(tests, test, ',');) {
      std::stringstream words(test);
      std::vector<std::string> w;
      for (std::string word; words >> word;) w.push_back(word);
      MeaningTest t;
      // Negation is accepted only for balanced and vul, where it turns the wanted value from 1 to
      // 0; before any other term it makes the parse fail.
      const bool negated = !w.empty() && w[0] == "not";
      if (negated) w.erase(w.begin());
      if (w.size() == 1 && (w[0] == "balanced" || w[0] == "vul")) {
        t.term = w[0];
        t.low = t.high = negated ? 0 : 1;
      } else if (!negated && (w.size() == 2 || w.size() == 3)) {
        t.term = w[0];
        // "len(D)" has six characters with the suit letter at index 4; the term is then cut to
        // "len" or "pts", the names Holds compares.
        if (t.term.size() == 6 && (t.term.rfind("len(", 0) == 0 || t.term.rfind("pts(", 0) == 0)) {
          t.suit = static_cast<int>(std::string("CDHS").find(t.term[4]));
          t.term = t.term.substr(0, 3);
          if (t.suit > 3) return false;
        } else if (t.term != "HCP" && t.term != "shortest") {
          return false;
        }
        if (w.size() == 2) {
          // Two words are a range: in "6..10" the dots are at index 1, so low is 6 and high starts
          // at index 3, giving 10.
          const size_t dots = w[1].find("..");
          if (dots == std::string::npos) return false;
          t.low = std::stoi(w[1].substr(0, dots));
          t.high = std::stoi(w[1].substr(dots + 2));
        } else if (w[1] == ">=") {
          t.low = std::stoi(w[2]);
        } else if (w[1] == "<=") {
          t.high = std::stoi(w[2]);
        } else if (w[1] == "=") {
          t.low = t.high = std::stoi(w[2]);
        } else {
          return false;
        }
      } else {
        return false;
      }
      meaning.back().push_back(t);
    }
  }
  return !meaning.empty();
}

bool Holds(const MeaningRows& meaning, const BridgeAIAuctionSituation& s) {
  const BridgeAIHandDistribution& d = s.m_bhdDistribution;
  return std::any_of(meaning.begin(), meaning.end(), [&](const std::vector<MeaningTest>& tests) {
    return std::all_of(tests.begin(), tests.end(), [&](const MeaningTest& t) {
      int value = 0;
      if (t.term == "HCP") value = s.m_nHighCardPoints;
      else if (t.term == "len") value = d.GetSuitSize(Player::GetSuitFromCode(t.suit));
      else if (t.term == "pts") value = s.m_nSuitHighCardPoints[t.suit];
      else if (t.term == "shortest") value = d.GetFourthLongestSize();
      else if (t.term == "balanced") value = d.IsBalanced() ? 1 : 0;
      else if (t.term == "vul") value = s.m_bOurSideVulnerable ? 1 : 0;
      // Both bounds are inclusive. Yes-or-no terms become 1 or 0 above, so "not vul", with low and
      // high 0, needs no case of its own.
      return value >= t.low && value <= t.high;
    });
  });
}

// Random hands on each line that has meanings, without a part score: the call
// chosen, when a meaning is written for it, holds for the hand.
TEST_F(BridgeAIUncontested, CallsMeanWhatTheyClaim) {
  // Keyed by the line's calls, then by the name of the call chosen. The map is walked in sorted
  // order, so a new line shifts the random hands of the lines sorted after it.
  std::map<std::string, std::map<std::string, MeaningRows>> lines;
  for (const std::vector<std::string>& f : CaseRows("bridge/uncontested-meanings.tsv")) {
    ASSERT_EQ(f.size(), 3u) << f[0];
    MeaningRows meaning;
    ASSERT_TRUE(ParseMeaning(f[2], meaning)) << f[0] << " " << f[1];
    // emplace keeps the first entry, so without this check a repeated line and call would silently
    // lose its second meaning.
    ASSERT_TRUE(lines[f[0]].emplace(f[1], meaning).second) << f[0] << " " << f[1];
  }
  std::mt19937 random(63);
  BridgeAIPlayerSAYC player(Player::INTERMEDIATE);
  int checked = 0;
  for (const auto& [calls, meanings] : lines) {
    std::vector<int> ours;
    std::stringstream words(calls);
    for (std::string call; words >> call;) ours.push_back(Code(call));
    const BridgeAIAuction auction = UncontestedAuction(ours);
    for (int k = 0; k < 400; ++k) {
      const BridgeAIRandomDeal deal(random);
      BridgeAIScore score;
      score.SetVulnerable(Seat::North.GetPartnership(), random() % 2 == 0);
      BridgeAIAuctionSituation s = Evaluated(deal.hands[0], auction, score, player);
      // The search below relies on this: with no CORRECT mark it would return CALLCODE_COUNT,
      // which is no call.
      ASSERT_EQ(SAYC::AssertCorrectCallCount(s), 1) << calls;
      const int* marks = s.m_nCallPlausibility;
      const std::string chosen =
          BridgeBidCallName(static_cast<int>(std::find(marks, marks + Player::CALLCODE_COUNT, Player::CORRECT) - marks));
      const auto it = meanings.find(chosen);
      // Calls without a written meaning are passed over, which is why the total checked needs a
      // floor at the end.
      if (it == meanings.end()) continue;
      ++checked;
      EXPECT_TRUE(Holds(it->second, s)) << calls << " " << chosen << " HCP " << s.m_nHighCardPoints;
    }
  }
  EXPECT_GT(checked, 1000);
}

// The full sweep, 200 hands a key: ./test.sh --long.
TEST_F(BridgeAIUncontested, DISABLED_SweepOverEveryKeyLong) {
  // 4986 keys at 200 hands are 997,200 evaluations. The digest is dropped; the checks inside Sweep
  // and the assertion count are what matter.
  Sweep(2062, 200);
  EXPECT_EQ(Asserts(), 0) << restest::DebugText().substr(0, 2000);
}

}  // namespace
}  // namespace bridgeaitest
