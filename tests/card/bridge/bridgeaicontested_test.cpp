// The contested rules as the frame runs them: the case table of calls over
// an opening, after our pass and in later contested lines; which lines of
// theirs and ours the contested entry takes on; the dispatchers' lines and
// tables as compiled; and seeded random contested auctions.
#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "Card/bridge/bridgeaicontestedtables.h"
#include "bridgeaibiddingtesting.h"
#include "tools/bridgegen/bridgetext.h"
#include "tools/common/bridgebidcase.h"

namespace bridgeaitest {
namespace {

// Turns the entry into the text used in the case table, so a mismatch prints two readable names
// instead of two numbers. The switch has no default, which lets a compiler warn when a new entry
// is added without a name here.
const char* EntryName(SAYC::RuleEntry entry) {
  switch (entry) {
    case SAYC::RuleEntry::None: return "None";
    case SAYC::RuleEntry::Opening: return "Opening";
    case SAYC::RuleEntry::OverOpening: return "OverOpening";
    case SAYC::RuleEntry::AfterOurPass: return "AfterOurPass";
    case SAYC::RuleEntry::Contested: return "Contested";
    case SAYC::RuleEntry::OneMajor: return "OneMajor";
    case SAYC::RuleEntry::OneMinor: return "OneMinor";
    case SAYC::RuleEntry::HigherOpening: return "HigherOpening";
  }
  // Reached for a value outside the cases above; the comparison in the case table then fails on
  // the text rather than the function running off its end.
  return "?";
}

// Encodes a name such as "LINE_1C2D"; callers add the "LINE_" prefix themselves. A name that
// cannot be encoded records a test failure with the reason, but the function still returns, so the
// caller goes on and may report further mismatches. The first failure message is the one to read.
int32_t LineCode(const std::string& name) {
  int32_t code = 0;
  std::string why;
  EXPECT_TRUE(bridgetext::EncodeLineName(name, code, why)) << name << ": " << why;
  return code;
}

// Adds nothing to the base fixture; it gives these tests their own suite name while they share its
// set-up and helpers.
class BridgeAIContested : public BridgeAIValues {};

// Each row of the file is one decision: the hand, the auction, both vulnerabilities and the part
// score build the case, the next three columns go to AskCase as they stand, column 8 names the
// entry expected to decide, and column 9 labels the row in failure messages.
TEST_F(BridgeAIContested, CaseTable) {
  int rows = 0;
  for (const std::vector<std::string>& f : CaseRows("bridge/contested.tsv")) {
    // Must come before the trace and the reads below, which index up to f[9]. As a fatal check it
    // ends the whole test at the first malformed row, since a shifted column would make the later
    // results meaningless.
    ASSERT_EQ(f.size(), 10u) << f[0];
    SCOPED_TRACE(f[9] + ": " + f[0] + " / " + f[1]);
    BridgeBidCase c;
    c.m_sHand = f[0];
    c.m_sAuction = f[1];
    c.m_bVulnerable = f[2] == "1";
    c.m_bOpponentsVulnerable = f[3] == "1";
    c.m_nPartScore = std::stoi(f[4]);
    const BridgeBidAnswer answer = AskCase(c, f[5], f[6], f[7] == "1");
    // The entry is checked as well as the call, so a row fails even when the right call comes out
    // of the wrong set of rules.
    EXPECT_STREQ(EntryName(answer.m_nEntry), f[8].c_str());
    // Checked inside the loop, so that an assertion raised by the engine is reported with the
    // trace of the row that caused it.
    EXPECT_EQ(Asserts(), 0) << restest::DebugText();
    ++rows;
  }
  // A file that is empty or cut short would let the loop pass without checking much; this lower
  // bound turns that into a failure while leaving room to add rows.
  EXPECT_GE(rows, 30);
}

// Which pairs of lines the contested entry takes on, whatever the hand.
TEST_F(BridgeAIContested, TheirLineAndOurLineDecideWhetherItIsHandled) {
  // The pairs are put into the situation as codes, so they need not come from a possible auction.
  // For example, over our 1C their plain pass is declined, while a pass followed by a double is
  // taken on. "handled" is the expected return value of the contested entry.
  const struct {
    const char* ours;
    const char* theirs;
    bool handled;
  } rows[] = {
      {"LINE_1C", "LINE_Pa", false},
      {"LINE_1C", "LINE_PaDb", true},
      {"LINE_1C", "LINE_PaPa", false},
      {"LINE_1C", "LINE_PaPaDbPa", false},
      {"LINE_1C", "LINE_PaPaPaPaPaPaPa", false},
      {"LINE_1C", "LINE_PaPaPaPaPaPaPaPa", true},  // eight calls: not among the declined lines
      {"LINE_1C", "LINE_DbPa", true},
      {"LINE_1C", "LINE_OPEN", true},
      {"LINE_1C2D3H", "LINE_PaPaPa", false},
      {"LINE_1C2D3H", "LINE_1HPaPa", true},
      {"LINE_Pa1D2S3H", "LINE_1CPaPa", false},
      {"LINE_Pa1DRd", "LINE_1C1H", false},
      {"LINE_1CRd2C", "LINE_1DPaPa", true},
      {"LINE_Pa1HRd2H", "LINE_1SPaPa", true},
      {"LINE_Db2H3S", "LINE_1HPaPaPa", true},
      {"LINE_PaDb2H3S", "LINE_1HPaPaPa", false},
      {"LINE_Db2C3D", "LINE_1CPa", false},
      {"LINE_Db2C3D", "LINE_1CPaPaPa", true},
      {"LINE_PaDb2C3D", "LINE_1CPaDbPa", true},
      {"LINE_Db2D3H", "LINE_1C1DDbPa", true},
      {"LINE_2N", "LINE_4S", true},
      {"LINE_Pa3S", "LINE_1C", true},
      {"LINE_PaDb", "LINE_1HPa", true},
      {"LINE_1H1S", "LINE_2C", false},  // a second call's dispatcher that lists nothing
      {"LINE_1H1S2C", "LINE_2D", false},
      // The doubler's and the advancer's second calls; some lines no auction reaches.
      {"LINE_Db1H", "LINE_1C1D2H", false},
      {"LINE_Db1H", "LINE_1C1DDb", false},
      {"LINE_Db1H", "LINE_1C1DRd", false},
      {"LINE_DbPa", "LINE_1NRdPa", false},
      {"LINE_Db1S", "LINE_1DPaDb", false},
      {"LINE_Db2C", "LINE_1CPaDb", true},
      {"LINE_Db2C", "LINE_1DPaDb", false},
      {"LINE_Db2C", "LINE_1NPaPa", false},
      {"LINE_Db2D", "LINE_1CPaDb", false},
      {"LINE_Db2D", "LINE_1DPaDb", true},
      {"LINE_Db2D", "LINE_1H2CDb", false},
      {"LINE_Db2H", "LINE_1CPaDb", false},
      {"LINE_Db2H", "LINE_1HPaDb", true},
      {"LINE_Db2H", "LINE_1SPaDb", false},
      {"LINE_Db2S", "LINE_1SPaPa", true},
      {"LINE_PaDb2S", "LINE_1SPaPaPa", false},
      {"LINE_Db2S", "LINE_2D2SPa", false},
      {"LINE_Db2N", "LINE_1C1D2C", false},
      {"LINE_Db2N", "LINE_1CPaDb", false},
      {"LINE_Db2N", "LINE_1C1H2N", false},
      {"LINE_Db3C", "LINE_1CPaPa", false},
      {"LINE_Db3D", "LINE_1DPaPa", false},
      {"LINE_Db3S", "LINE_1HPaPa", false},
      {"LINE_PaDb3S", "LINE_1SPaPaPa", false},
      {"LINE_Db2C3D", "LINE_1C1DPaPa", false},
      {"LINE_PaDb2H3S", "LINE_1HPaPaPaPa", false},
      {"LINE_Db2H3S", "LINE_1HPaPaPa", true},
      {"LINE_PaDb2S3H", "LINE_1SPaPaPaPa", false},
  };
  // One fixed hand serves all the pairs, because whether a pair is taken on has to depend on the
  // two lines alone.
  const BridgeAIHand hand = AIHand(kNothingHand);
  BridgeAIScore score;
  BridgeAIPlayerSAYC player(Player::INTERMEDIATE);
  // Any auction with a call from both sides would do: it supplies a properly filled situation, and
  // its own two line codes are replaced for each row below.
  const BridgeAIAuction auction = AIAuction(Seat::North, "1C 1H");
  for (const auto& row : rows) {
    // A new situation for each row is needed because the contested entry writes its mark into it.
    // With a reused one, the CORRECT mark of an earlier handled row would still be counted in a
    // later declined row.
    BridgeAIAuctionSituation s = Evaluated(hand, auction, score, player);
    SAYC::MarkLegalCalls(s);
    // Set after the evaluation, which fills both codes from the auction 1C 1H. The legal calls
    // stay those of that auction, so this loop checks whether a call is marked and not which one.
    s.m_nLineCode = LineCode(row.ours);
    s.m_nOpposingLineCode = LineCode(row.theirs);
    EXPECT_EQ(SAYC::ChooseContestedCall(s), row.handled) << row.ours << " / " << row.theirs;
    // A handled pair leaves exactly one call marked. A declined pair must leave none, because the
    // uncontested rules get the situation next and would otherwise add a second mark to the first.
    EXPECT_EQ(SAYC::CountCorrectCalls(s), row.handled ? 1 : 0) << row.ours << " / " << row.theirs;
  }
  // The last case is a line of theirs too long to encode. The value that stands for such a line
  // has to be declined like an unlisted code, even though our own line, 1C, has a dispatcher.
  BridgeAIAuctionSituation s = Evaluated(hand, auction, score, player);
  SAYC::MarkLegalCalls(s);
  s.m_nLineCode = LINE_1C;
  s.m_nOpposingLineCode = BridgeAILineBuilder::NOT_ENCODABLE;
  EXPECT_FALSE(SAYC::ChooseContestedCall(s));
  EXPECT_EQ(Asserts(), 0);
}

// Pins a few line codes as plain numbers. The compiled entries are looked up by these codes, so
// the names, the line builder and the tables must agree on one encoding; a change made to only one
// of them shows up here.
TEST_F(BridgeAIContested, LineExamples) {
  // The first call takes the highest hexadecimal digits. A call may need more than one digit:
  // 1C2D3D fits three calls into three digits, while Pa3C needs three digits for two calls. The
  // number of digits is therefore not the number of calls.
  EXPECT_EQ(LINE_Pa3C, 0xED6);
  EXPECT_EQ(LINE_4H, 0xDD8);
  EXPECT_EQ(LINE_1C2D3D, 0x172);
  EXPECT_EQ(LINE_PaDb, 0xEB);
  // The lines of a real auction: East-West pass and then jump to 3C over
  // North-South's 1C 1H.
  const BridgeAIHand hand = AIHand(kNothingHand);
  BridgeAIScore score;
  BridgeAIPlayerSAYC player(Player::INTERMEDIATE);
  const BridgeAIAuction auction = AIAuction(Seat::North, "1C P 1H 3C");
  // North opens 1C, East passes, South bids 1H and West jumps to 3C, so North is to call. Our line
  // is then North's and South's calls together, and the opposing line starts with East's pass.
  const BridgeAIAuctionSituation s = Evaluated(hand, auction, score, player);
  EXPECT_EQ(s.m_nLineCode, LineCode("LINE_1C1H"));
  EXPECT_EQ(s.m_nOpposingLineCode, LINE_Pa3C);
  // Eight digits may be negative; a ninth makes the line unencodable.
  BridgeAILineBuilder line;
  // Each pass adds one four-bit digit, so eight of them fill all 32 bits. The first has then moved
  // to the top, where its high bit is the sign bit, which is why the code comes out negative.
  for (int k = 0; k < 8; ++k) line.AddPass();
  EXPECT_LT(line.GetLineCode(), 0);
  // A ninth digit has no room. The builder has to report this instead of shifting the first call
  // out, because the shortened code could equal that of a quite different line.
  line.AddPass();
  EXPECT_EQ(line.GetLineCode(), BridgeAILineBuilder::NOT_ENCODABLE);
  // The marker is positive, while the full line of eight passes above is negative, so code that
  // treats every negative value as an error would reject real lines.
  EXPECT_EQ(BridgeAILineBuilder::NOT_ENCODABLE, INT32_MAX);
}

// Takes a dispatcher by its index and returns the line codes it lists, for comparison with a
// written-out list whatever their stored order.
std::set<int32_t> KeysOf(uint16_t d) {
  // The entries of all dispatchers lie in one array. A dispatcher owns the run that starts at its
  // first entry and has its entry count, so a wrong start or count shows up as lines of a
  // neighbour or as missing lines.
  const BridgeAIContestedDispatcher& dispatcher = bridgeaicontested::Dispatchers()[d];
  std::set<int32_t> keys;
  for (const auto& e : bridgeaicontested::Entries().subspan(dispatcher.m_nFirstEntry, dispatcher.m_nEntryCount))
    keys.insert(e.m_nLineCode);
  return keys;
}

// Splits on any white space and adds the "LINE_" prefix, so "1C 1D" gives the codes of LINE_1C and
// LINE_1D. Repeated names collapse into one element, and an empty text gives an empty set.
std::set<int32_t> Codes(const std::string& names) {
  std::set<int32_t> codes;
  std::stringstream in(names);
  for (std::string name; in >> name;) codes.insert(LineCode("LINE_" + name));
  return codes;
}

// The dispatchers list exactly their lines; the entries of each are sorted
// for the lookup, and each table's steps lie inside the steps.
TEST_F(BridgeAIContested, DispatchersListTheirLines) {
  // The three constants are used as indexes into the array of dispatchers. Comparing the names
  // shows that the constants and the array are still in the same order; if they were not, every
  // check below would look at the wrong dispatcher.
  EXPECT_STREQ(bridgeaicontested::Dispatchers()[bridgeaicontested::OverOpening].m_szName, "over-opening");
  EXPECT_STREQ(bridgeaicontested::Dispatchers()[bridgeaicontested::AfterOurPass].m_szName, "after-our-pass");
  EXPECT_STREQ(bridgeaicontested::Dispatchers()[bridgeaicontested::Contested].m_szName, "contested");
  // Set equality works both ways: a line that is missing and a line that was added both fail.
  // After an opening there is one their line for each opening listed here, and 2C, for one, is not
  // among them.
  EXPECT_EQ(KeysOf(bridgeaicontested::OverOpening), Codes("1C 1D 1H 1S 1N 2D 2H 2S 3C 3D 3H 3S"));
  EXPECT_EQ(KeysOf(bridgeaicontested::AfterOurPass),
            Codes("1CPa 1DPa 1HPa 1SPa 1NPa 2DPa 2HPa 2SPa 3CPa 3DPa 3HPa 3SPa 1C1D 1C1H 1C1S 1C1N 1C2C 1D1H 1D1S "
                  "1D1N 1D2D 1H1S 1H1N 1H2H 1S1N 1S2S"));
  // With 347 lines the contested list is not written out here. It is checked by its size, by
  // samples that must be present and by samples that must be absent.
  const std::set<int32_t> contested = KeysOf(bridgeaicontested::Contested);
  EXPECT_EQ(contested.size(), 347u);
  // The three groups are lines of one, two and three calls of ours. Most begin with a bid of ours,
  // some with a pass and some with a double, so that each kind of line is sampled.
  for (const std::set<int32_t>& group :
       {Codes("1C 1D Pa1D 1H Pa1H 1S Pa1S 1N Pa1N 2C Pa2C 2D Pa2D 2H Pa2H 2S Pa2S 2N Pa2N 3C Pa3C 3D Pa3D 3H Pa3H 3S "
              "Pa3S Db PaDb"),
        Codes("1C1D 1CRd Pa1DDb 1D3S DbPa PaDb3S 3SRd Pa3SRd 2NRd"),
        Codes("1C2D3H 1D2H3S 1H2S3N 2S2N3D 1CRd2C Pa1SRd2S Db2C3D PaDb2D3S Db3D3S")})
    for (int32_t code : group) EXPECT_TRUE(contested.count(code)) << std::hex << code;
  // These resemble listed lines but must not be found. For instance, 1CRd2C is in the list, while
  // the same calls after a pass of ours are not.
  for (int32_t code : Codes("Pa1C2D3H Pa1C1D PaDb2H3S Pa1CRd2C 1C2D4H")) EXPECT_FALSE(contested.count(code));
  for (const BridgeAIContestedDispatcher& d : bridgeaicontested::Dispatchers()) {
    // The order is checked within each dispatcher's own run and not over the whole array, since
    // the codes start again from low values where the next run begins.
    const auto entries = bridgeaicontested::Entries().subspan(d.m_nFirstEntry, d.m_nEntryCount);
    EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(),
                               [](const auto& a, const auto& b) { return a.m_nLineCode < b.m_nLineCode; }))
        << d.m_szName;
  }
  // The expected number of rows for a selection of tables, by name. The number changes when a row
  // is added to a rule or dropped from it, even if no test hand happens to reach that row.
  const std::map<std::string, int> rows = {
      {"over-1C", 18},   {"over-1D", 16},   {"over-1H", 15},    {"over-1S", 13},    {"over-1N", 11},
      {"over-2D", 9},    {"over-2H", 8},    {"over-2S", 8},     {"over-3C", 8},     {"over-3D", 7},
      {"over-3H", 5},    {"over-3S", 3},    {"after-1CPa", 13}, {"after-1DPa", 11}, {"after-1HPa", 9},
      {"after-1SPa", 7}, {"after-1NPa", 6}, {"after-1C1D", 8},  {"after-1C1H", 6},  {"after-1C1S", 4},
      {"after-1C1N", 4}, {"after-1C2C", 4}, {"after-1D1H", 6},  {"after-1D1S", 4},  {"after-1D1N", 4},
      {"after-1D2D", 3}, {"after-1H1S", 4}, {"after-1H1N", 4},  {"after-1H2H", 2},  {"after-1S1N", 4},
      {"1D-T1", 14},     {"1D-T12", 3},     {"1D-1CPa", 17},    {"1D-1C5C", 3},     {"1D-1C3N", 1},
      {"1H-T1", 11},     {"1H-T11", 4},     {"1H-1CPa", 11},    {"1H-1D3D", 5},     {"1H-1D5D", 1},
      {"1S-A1", 10},     {"1S-2H", 9},      {"1S-3H", 5},       {"1S-1CDb", 10},    {"1S-1D2H", 8}, 
      {"1S-1H4H", 3}};
  int found = 0;
  for (const BridgeAIContestedTable& t : bridgeaicontested::Tables()) {
    // A table owns a run of the shared array of steps. The sum of its start and its count may
    // equal the size, as for the last table, but must not exceed it, or running the rule would
    // read past the end.
    EXPECT_LE(t.m_nFirstStep + t.m_nStepCount, bridgeaicontested::Steps().size()) << t.m_szName;
    // A row is compiled into at least one step and may need several, so there can be more steps
    // than rows but never fewer.
    EXPECT_GE(t.m_nStepCount, t.m_nRowCount) << t.m_szName;
    // Tables without an expected count are skipped here, which is why the number of matches is
    // compared at the end: a renamed or dropped table would otherwise simply go unnoticed.
    if (!rows.count(t.m_szName)) continue;
    EXPECT_EQ(t.m_nRowCount, rows.at(t.m_szName)) << t.m_szName;
    ++found;
  }
  EXPECT_EQ(found, static_cast<int>(rows.size()));
}

// The their lines after our 1NT, each with its table: over our opening,
// over our overcall of their opening, and over our reopening.
const char kOneNotrumpLines[] =
    "Db:1N-C1 2C:1N-2C 2D:1N-2D 2H:1N-2H 2S:1N-2S 2N:1N-C3 3C:1N-3C 3D:1N-3D 3H:1N-3H 3S:1N-3S "
    "1CPa:1N-1CPa 1DPa:1N-1DPa 1HPa:1N-1HPa 1SPa:1N-1SPa 1C2C:1N-1C2C 1D2D:1N-1D2D 1H2H:1N-1H2H 1S2S:1N-1S2S "
    "1C3C:1N-1C3C 1D3D:1N-1D3D 1H3H:1N-1H3H 1S3S:1N-1S3S 1H4H:1N-1H4H 1S4S:1N-1S4S "
    "1CPaPa:1N-1CPaPa 1DPaPa:1N-1DPaPa 1HPaPa:1N-1HPaPa 1SPaPa:1N-1SPaPa";

// Each their line of a first call's dispatcher reaches the table its rules
// name; every other their line passes.
TEST_F(BridgeAIContested, FirstCallDispatchersReachTheirTables) {
  // Each row describes one first call of ours: the line, the dispatcher it must lead to, and each
  // their line of that dispatcher with its table. The word "pass" in place of a table means the
  // entry passes whatever the hand.
  const struct {
    const char* ours;
    const char* dispatcher;
    const char* pairs;  // "THEIR:TABLE ..."
  } rows[] = {
      {"1C", "our-1C",
       "Db:1C-T1 1D:1C-T2 1H:1C-T3 1S:1C-T4 1N:1C-T5 2C:1C-T6 2D:1C-T7 2H:1C-T8 2S:1C-T9 2N:1C-T10 3D:1C-T11 "
       "3H:1C-T12 3S:1C-T13"},
      {"1D", "our-1D",
       "Db:1D-T1 1H:1D-T2 1S:1D-T3 1N:1D-T4 2C:1D-T5 2D:1D-T6 2H:1D-T7 2S:1D-T8 2N:1D-T9 3C:1D-T10 3H:1D-T11 "
       "3S:1D-T12 1CPa:1D-1CPa 1CDb:1D-1CDb 1C1H:1D-1C1H 1C1S:1D-1C1S 1C1N:1D-1C1N 1C2C:1D-1C2C 1C2D:1D-1C2D "
       "1C2H:1D-1C2H 1C2S:1D-1C2S 1C2N:1D-1C2N 1C3C:1D-1C3C 1C5C:1D-1C5C 1C3N:1D-1C3N"},
      {"1H", "our-1H",
       "Db:1H-T1 1S:1H-T2 1N:1H-T3 2C:1H-T4 2D:1H-T5 2H:1H-T6 2S:1H-T7 2N:1H-T8 3C:1H-T9 3D:1H-T10 3S:1H-T11 "
       "1CPa:1H-1CPa 1CDb:1H-1CDb 1C1S:1H-1C1S 1C1N:1H-1C1N 1C2C:1H-1C2C 1C2D:1H-1C2D 1C2H:1H-1C2H "
       "1C2S:1H-1C2S 1C2N:1H-1C2N 1C3C:1H-1C3C 1DPa:1H-1DPa 1DDb:1H-1DDb 1D1S:1H-1D1S 1D1N:1H-1D1N "
       "1D2C:1H-1D2C 1D2D:1H-1D2D 1D2H:1H-1D2H 1D2S:1H-1D2S 1D2N:1H-1D2N 1D3D:1H-1D3D 1C3N:1H-1C3N "
       "1C5C:1H-1C5C 1D3N:1H-1D3N 1D5D:1H-1D5D"},
      {"1S", "our-1S",
       "Db:1S-A1 1N:1S-A2 2C:1S-2C 2D:1S-2D 2H:1S-2H 2S:1S-A4 2N:1S-A5 3C:1S-3C 3D:1S-3D 3H:1S-3H 1CPa:1S-1CPa "
       "1CDb:1S-1CDb 1DPa:1S-1DPa 1DDb:1S-1DDb 1HPa:1S-1HPa 1C1N:1S-1C1N 1C2C:1S-1C2C 1C2D:1S-1C2D 1C2H:1S-1C2H "
       "1C2S:1S-1C2S 1C2N:1S-1C2N 1C3C:1S-1C3C 1D1N:1S-1D1N 1D2C:1S-1D2C 1D2D:1S-1D2D 1D2H:1S-1D2H 1D2S:1S-1D2S "
       "1D2N:1S-1D2N 1D3D:1S-1D3D 1H1N:1S-1H1N 1H2C:1S-1H2C 1H2D:1S-1H2D 1H2H:1S-1H2H 1H2S:1S-1H2S 1H2N:1S-1H2N "
       "1H3D:1S-1H3D 1H3H:1S-1H3H 1H4H:1S-1H4H 1C3N:1S-1C3N 1C5C:1S-1C5C 1D3N:1S-1D3N 1D5D:1S-1D5D 1H3N:1S-1H3N"},
      {"1N", "our-1N", kOneNotrumpLines},
      {"2N", "our-2N",
       "1CPa:2N-1C 1CDb:2N-1C 1C3C:2N-1C3C 1DPa:2N-1D 1DDb:2N-1D 1D3D:2N-1D3D 1HPa:2N-1H 1HDb:2N-1H 1SPa:2N-1S "
       "1SDb:2N-1S 1NPa:2N-1N 1NDb:2N-1N 2DPa:2N-2D 2D3C:2N-2D3C 2D3D:2N-2D3C 2D3H:2N-2D3H 2HPa:2N-2H 2H3C:2N-2H3C "
       "2H3D:2N-2H3D 2H3H:2N-2H3H 2SPa:2N-2S 2S3C:2N-2S3C 2S3D:2N-2S3D 2DPaPa:2N-reopened 2HPaPa:2N-reopened "
       "2SPaPa:2N-reopened"},
      {"3C", "our-3C",
       "Db:3C-Db 3D:3C-3D 3H:3C-3H 3S:3C-3S 4H:3C-4M 4S:3C-4M 2DPa:3x-over-2D 2D3D:3x-over-2D 2HPa:3x-over-2H "
       "2H3H:3x-over-2H 2SPa:3x-over-2S 2S3S:3x-over-2S"},
      {"3D", "our-3D",
       "Db:3D-Db 3H:3D-3H 3S:3D-3S 4H:3D-4M 4S:3D-4M 2HPa:3x-over-2H 2H3H:3x-over-2H 2SPa:3x-over-2S "
       "2S3S:3x-over-2S 3CPa:3x-over-3C"},
      {"3H", "our-3H",
       "Db:3H-Db 3S:3H-3S 4S:pass 2S3S:3H-raise 2S3N:3H-raise 2SPa:3H-raise 3C3S:3H-raise 3C3N:3H-raise "
       "3CPa:3H-raise 3D3S:3H-raise 3D3N:3H-raise 3DPa:3H-raise 2SPaPa:3H-reopened 3CPaPa:3H-reopened "
       "3DPaPa:3H-reopened"},
      {"2C", "our-2C",
       "1CPa:2C-T1 1CDb:2C-T2 1C2D:2C-T3 1C2S:2C-T4 1C3C:2C-T4 1DPa:2C-T5-D-HS 1D2D:2C-T5-D-HS "
       "1DDb:2C-T5-SHD 1D2H:2C-T5-HD-S 1H2D:2C-T5-HD-S 1D2S:2C-T5-SD 1D2N:2C-T5-none 1H2N:2C-T5-none "
       "1S2N:2C-T5-none 1N2S:2C-T5-none 1N2N:2C-T5-none 1HPa:2C-T5-H-SD 1HDb:2C-T5-SH-D 1SDb:2C-T5-SH-D "
       "1H2H:2C-T5-H-S 1H2S:2C-T5-SH 1S2H:2C-T5-SH 1SPa:2C-T5-S-HD 1S2D:2C-T5-SD-H 1S2S:2C-T5-S "
       "1NPa:2C-T5-new-SHD 1N2D:2C-T5-new-SH 1N2H:2C-T5-new-S 1D3C:pass 1D3D:pass 1H3C:pass 1S3C:pass "
       "1N3C:pass 1N3N:pass"},
      {"2D", "our-2D",
       "Db:2D-T1-Db 2H:2D-T1-2H 2S:2D-T1-2S 2N:2D-T1-2N 3C:2D-T1-3C 4H:2D-T2 4S:2D-T2 1CPa:2D-T3 1CDb:2D-T4 "
       "1C2H:2D-T4 1C2S:2D-T4 1C2N:2D-T4 1C3C:2D-T4 1DPa:2D-T5 1DDb:2D-T6 1D2S:2D-T7 1D3D:2D-T7 1D3C:pass "
       "1HPa:2D-T8-H-S 1H2H:2D-T8-H-S 1HDb:2D-T8-SH 1H2S:2D-T8-SH 1SDb:2D-T8-SH 1S2H:2D-T8-SH 1SPa:2D-T8-S-H "
       "1S2S:2D-T8-S 1NPa:2D-T8-new-SH 1N2H:2D-T8-new-S 1H2N:2D-T8-none 1S2N:2D-T8-none 1N2S:2D-T8-none "
       "1N2N:2D-T8-none 1N3C:2D-T8-none"},
      {"2H", "our-2H",
       "Db:2H-T1-Db 2S:2H-T1-2S 2N:2H-T1-2N 3C:2H-T1-3C 3D:2H-T1-3D 4S:pass 1CPa:2H-T2-1C 1DPa:2H-T2-1D "
       "1CDb:2H-T3 1C2S:2H-T3 1C2N:2H-T3 1C3C:2H-T3 1DDb:2H-T3 1D2S:2H-T3 1D2N:2H-T3 1D3D:2H-T3 1HPa:2H-T4 "
       "1HDb:2H-T5 1H2S:2H-T6 1H3H:2H-T6 1H4H:2H-T7 1SPa:2H-T8-S 1S2S:2H-T8-S 1NPa:2H-T8-2S 2DPa:2H-T8-2S "
       "1S2N:2H-T8-none 1N2S:2H-T8-none 1N2N:2H-T8-none 1N3C:2H-T8-none 1N3D:2H-T8-none 2D2S:2H-T8-none "
       "2D2N:2H-T8-none 2D3C:2H-T8-none 2D3D:2H-T8-none 1S3S:2H-T9 2DPaPa:2H-T10 2HPaPa:2H-T10"},
      {"2S", "our-2S",
       "Db:2S-E1-Db 2N:2S-E1-2N 3C:2S-E1-3C 3D:2S-E1-3D 3H:2S-E1-3H 4H:2S-E1-4H 1CPa:2S-E2-1C 1DPa:2S-E2-1D "
       "1HPa:2S-E2-1H 1CDb:2S-E3 1C2N:2S-E3 1C3C:2S-E3 1C3H:2S-E3 1DDb:2S-E3 1D2N:2S-E3 1D3D:2S-E3 1D3H:2S-E3 "
       "1H2N:2S-E3 1H3H:2S-E3 1H4H:2S-1H4H 1C3S:pass 1D3S:pass 1H3S:pass 1S4S:pass 1SPa:2S-E4-all 1SDb:2S-E4-all "
       "1S3H:2S-E4-raised 1S3S:2S-E4-raised 1NPa:2S-E5-all 1N2N:2S-E5-all 1N3C:2S-E5-all 1N3D:2S-E5-all "
       "2DPa:2S-E5-all 2D2N:2S-E5-all 2D3C:2S-E5-all 2D3D:2S-E5-all 2D3H:2S-E5-all 2HPa:2S-E5-all 2H2N:2S-E5-all "
       "2H3C:2S-E5-all 2H3D:2S-E5-all 2H3H:2S-E5-all 2D3N:2S-E5-game 2H3N:2S-E5-game 2H4H:2S-E5-game "
       "2DPaPa:2S-reopened"},
      {"3S", "our-3S", "Db:3S-Db 3D3N:3S-raise 3DPa:3S-raise 3CPaPa:3S-reopened 3DPaPa:3S-reopened 3HPaPa:3S-reopened"},
  };
  const auto dispatchers = bridgeaicontested::Dispatchers();
  // The look-up has two levels. The contested dispatcher is keyed by our line and its entries
  // point to further dispatchers; those are keyed by their line and point to tables. This test
  // follows both levels by hand.
  const auto& root = dispatchers[bridgeaicontested::Contested];
  const auto rootEntries = bridgeaicontested::Entries().subspan(root.m_nFirstEntry, root.m_nEntryCount);
  for (const auto& row : rows) {
    const int32_t ours = LineCode(std::string("LINE_") + row.ours);
    // A plain search from the front, so the result does not depend on the entries being sorted;
    // the order has its own test.
    const auto first = std::find_if(rootEntries.begin(), rootEntries.end(),
                                    [&](const BridgeAIContestedEntry& e) { return e.m_nLineCode == ours; });
    // Must stop the test when our line is missing, because the lines below read through the
    // iterator.
    ASSERT_NE(first, rootEntries.end()) << row.ours;
    // The target of an entry is an index whose meaning depends on the action: into the dispatchers
    // for Dispatch, into the tables for Rule. The action therefore has to be checked before the
    // target is used.
    ASSERT_EQ(first->m_nAction, BridgeAIContestedAction::Dispatch);
    const BridgeAIContestedDispatcher& d = dispatchers[first->m_nTarget];
    EXPECT_STREQ(d.m_szName, row.dispatcher);
    // After a first call of ours the contested rules keep every their line: one without an entry
    // is answered with a pass and is not handed on to the uncontested rules.
    EXPECT_EQ(d.m_nOtherwise, BridgeAIContestedAction::Pass);
    // Built from the text by cutting each word at its colon: "1CPa:1D-1CPa" becomes the code of
    // LINE_1CPa with the table "1D-1CPa".
    std::map<int32_t, std::string> expected;
    std::stringstream in(row.pairs);
    for (std::string pair; in >> pair;) {
      const size_t colon = pair.find(':');
      expected[LineCode("LINE_" + pair.substr(0, colon))] = pair.substr(colon + 1);
    }
    std::map<int32_t, std::string> found;
    for (const auto& e : bridgeaicontested::Entries().subspan(d.m_nFirstEntry, d.m_nEntryCount)) {
      // A passing entry has no table, so its target is not looked at; it is recorded under the
      // same word that the expected text uses.
      if (e.m_nAction == BridgeAIContestedAction::Pass) {
        found[e.m_nLineCode] = "pass";
        continue;
      }
      // Rule is the one action left that may stand here. The check guards the next line, which
      // uses the target as an index into the tables.
      ASSERT_EQ(e.m_nAction, BridgeAIContestedAction::Rule) << d.m_szName;
      found[e.m_nLineCode] = bridgeaicontested::Tables()[e.m_nTarget].m_szName;
    }
    // Comparing whole maps finds a missing line, an extra line and a line that leads to the wrong
    // table, and prints both sides.
    EXPECT_EQ(found, expected) << row.ours;
  }
}

// Finds a dispatcher by its text name, for those that have no index constant in use here. The
// result is null when the name is unknown, so callers have to check it before reading through it.
const BridgeAIContestedDispatcher* DispatcherNamed(const std::string& name) {
  for (const BridgeAIContestedDispatcher& d : bridgeaicontested::Dispatchers())
    if (name == d.m_szName) return &d;
  return nullptr;
}

// The their lines of the answer to partner's double, each with its table
// ("-": a pass whatever the hand).
const char kDoubleAnswerLines[] =
      "1CPa:Db-1CPa 1CPaPa:Db-1CPa 1DPa:Db-1DPa 1DPaPa:Db-1DPa 1HPa:Db-1HPa 1HPaPa:Db-1HPa 1SPa:Db-1SPa "
      "1SPaPa:Db-1SPa 1CRd:Db-1CRd 1CPaRd:Db-1CRd 1DRd:Db-1DRd 1DPaRd:Db-1DRd 1HRd:Db-1HRd 1HPaRd:Db-1HRd "
      "1SRd:Db-1SRd 1SPaRd:Db-1SRd 1NPa:Db-1NPa 1NPaPa:Db-1NPa 1NRd:Db-1NRd 1NPaRd:Db-1NRd 1N2C:Db-1N2C "
      "1N2D:Db-1N2D 1N2H:Db-1N2H 1N2S:- 1N3C:- 1N3D:- "
      "2DPa:Db-2D 2DPaPa:Db-2D 2DRd:Db-2D 2DPaRd:Db-2D 2HPa:Db-2H 2HPaPa:Db-2H 2HRd:Db-2H 2HPaRd:Db-2H "
      "2SPa:Db-2S 2SPaPa:Db-2S 2SRd:Db-2S 2SPaRd:Db-2S 3CPa:Db-3C 3CPaPa:Db-3C 3CRd:Db-3C 3CPaRd:Db-3C "
      "3DPa:Db-3D 3DPaPa:Db-3D 3DRd:Db-3D 3DPaRd:Db-3D 3HPa:Db-3H 3HPaPa:Db-3H 3HRd:Db-3H 3HPaRd:Db-3H "
      "3SPa:Db-3S 3SPaPa:Db-3S 3SRd:Db-3S 3SPaRd:Db-3S "
      "1C1D:Db-1C1D 1C1H:Db-1C1H 1C1S:Db-1C1S 1D1H:Db-1D1H 1D1S:Db-1D1S 1H1S:Db-1H1S 1C2D:Db-1C2D 1D2C:Db-1C2D "
      "1H2C:Db-1H2C 1H2D:Db-1H2D 1S2C:Db-1S2C 1S2D:Db-1S2D 1C2H:Db-1C2H 1D2H:Db-1D2H 2D2H:Db-1D2H "
      "1C2S:Db-1C2S 1D2S:Db-1D2S 2D2S:Db-1D2S 1H2S:Db-1H2S 1S2H:Db-1H2S 2H2S:Db-1H2S 1C2N:Db-1C2N "
      "1C3C:Db-1C2N 1D2N:Db-1D2N 1D3D:Db-1D2N 2D2N:Db-1D2N 2D3D:Db-1D2N 1D3C:Db-1D3C 2D3C:Db-1D3C "
      "3C3D:Db-3C3D 1H2N:Db-1H2N 1H3H:Db-1H2N 2H2N:Db-1H2N 2H3H:Db-1H2N 1H3C:Db-1H3C 2H3C:Db-1H3C "
      "3C3H:Db-3C3H 1H3D:Db-1H3D 2H3D:Db-1H3D 3D3H:Db-3D3H 1S2N:Db-1S2N 1S3S:Db-1S2N 2S2N:Db-1S2N "
      "2S3S:Db-1S2N 1S3C:Db-1S3C 2S3C:Db-1S3C 3C3S:Db-3C3S 1S3D:Db-1S3D 2S3D:Db-1S3D 3D3S:Db-3D3S "
      "1S3H:Db-1S3H 2S3H:Db-1S3H 3H3S:Db-1S3H 3H4H:Db-3H4H "
      "2D3N:- 2D5D:- 2H3N:- 2H4H:- 2S3N:- 2S4S:- 3C3N:- 3C5C:- 3D3N:- 3D5D:- 3H3N:- 3S3N:- 3S4S:-";

// The answer to partner's double: each their line of the index leads to its
// table, or to a pass; any other line passes.
TEST_F(BridgeAIContested, DoubleAnswerDispatchListsItsLines) {
  // Unlike the first-call test above, this one picks the dispatcher by name, without going through
  // our line. That both LINE_Db and LINE_PaDb lead to it is shown by the random auctions further
  // down.
  const BridgeAIContestedDispatcher* d = DispatcherNamed("our-Db");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->m_nOtherwise, BridgeAIContestedAction::Pass);
  std::map<int32_t, std::string> expected;
  std::stringstream in(kDoubleAnswerLines);
  for (std::string pair; in >> pair;) {
    const size_t colon = pair.find(':');
    expected[LineCode("LINE_" + pair.substr(0, colon))] = pair.substr(colon + 1);
  }
  // The map keeps one element for each code, so a line written twice in the text would make it
  // smaller than 121. The random test below counts on the same number.
  EXPECT_EQ(expected.size(), 121u);
  std::map<int32_t, std::string> found;
  for (const auto& e : bridgeaicontested::Entries().subspan(d->m_nFirstEntry, d->m_nEntryCount)) {
    // Dispatch and Decline are ruled out first, so that an entry which is not a pass must be a
    // rule and its target can be read as a table index below.
    ASSERT_NE(e.m_nAction, BridgeAIContestedAction::Dispatch);
    ASSERT_NE(e.m_nAction, BridgeAIContestedAction::Decline);
    found[e.m_nLineCode] =
        e.m_nAction == BridgeAIContestedAction::Pass ? "-" : bridgeaicontested::Tables()[e.m_nTarget].m_szName;
  }
  EXPECT_EQ(found, expected);
  // The expected row count of each table for the answer to partner's double. Several their lines
  // may share one table, as 1CPa and 1CPaPa do, so there are fewer tables than lines.
  const std::map<std::string, int> rows = {
      {"Db-1CPa", 17}, {"Db-1DPa", 16}, {"Db-1HPa", 16}, {"Db-1SPa", 19}, {"Db-1CRd", 5},  {"Db-1DRd", 5},
      {"Db-1HRd", 6},  {"Db-1SRd", 6},  {"Db-1NPa", 12}, {"Db-1NRd", 12}, {"Db-1N2C", 7},  {"Db-1N2D", 5},
      {"Db-1N2H", 2},  {"Db-2D", 12},   {"Db-2H", 11},   {"Db-2S", 12},   {"Db-3C", 10},   {"Db-3D", 10},
      {"Db-3H", 10},   {"Db-3S", 14},   {"Db-1C1D", 12}, {"Db-1C1H", 11}, {"Db-1C1S", 10}, {"Db-1D1H", 11},
      {"Db-1D1S", 10}, {"Db-1H1S", 9},  {"Db-1C2D", 8},  {"Db-1H2C", 8},  {"Db-1H2D", 6},  {"Db-1S2C", 8},
      {"Db-1S2D", 6},  {"Db-1C2H", 5},  {"Db-1D2H", 5},  {"Db-1C2S", 4},  {"Db-1D2S", 4},  {"Db-1H2S", 3},
      {"Db-1C2N", 4},  {"Db-1D2N", 4},  {"Db-1D3C", 4},  {"Db-3C3D", 4},  {"Db-1H2N", 3},  {"Db-1H3C", 3},
      {"Db-3C3H", 3},  {"Db-1H3D", 3},  {"Db-3D3H", 3},  {"Db-1S2N", 3},  {"Db-1S3C", 3},  {"Db-3C3S", 3},
      {"Db-1S3D", 3},  {"Db-3D3S", 3},  {"Db-1S3H", 2},  {"Db-3H4H", 2}};
  int tables = 0;
  for (const BridgeAIContestedTable& t : bridgeaicontested::Tables()) {
    // The search is pinned to position 0 and therefore tests the start of the name. The hyphen
    // matters: it leaves out tables such as "Db1H-1C" or "DbPa-1C", which belong to the doubler's
    // second call.
    if (std::string(t.m_szName).rfind("Db-", 0) != 0) continue;
    // Every table with the prefix needs an expected count, so a new one fails until it is added.
    // The total after the loop covers the other direction, an expected table that no longer
    // exists.
    ASSERT_TRUE(rows.count(t.m_szName)) << t.m_szName;
    EXPECT_EQ(t.m_nRowCount, rows.at(t.m_szName)) << t.m_szName;
    ++tables;
  }
  EXPECT_EQ(tables, static_cast<int>(rows.size()));
}

// "1C" "Pa" "Db" "Rd" as calls of an auction.
std::string CallOfDigits(const std::string& part) {
  // Line names and auction texts spell these calls differently. Pass, double and redouble are
  // translated; a bid such as "1C" is written the same way in both and is returned unchanged.
  return part == "Pa" ? "P" : part == "Db" ? "X" : part == "Rd" ? "XX" : part;
}

// The auction that reaches a their line (its calls, "1C" "P" "X"), from the
// dealer on, and our line in it.
using AuctionOf = std::function<std::pair<std::string, int32_t>(const std::vector<std::string>& theirs)>;

// Every their line of a dispatcher ("THEIR:TABLE ..."), reached from a real
// auction with random hands and vulnerability (and part scores, unless
// the tables are to be checked as free of the score): the table's own rows
// decide (a table with no pass row never passes), the call it marks is
// legal, and, for tables free of the score, it marks the same call whatever
// the vulnerability and part scores. Counts the deals checked.
void RandomAuctionsKeepToTheTables(const char* dispatcher, const char* lines, unsigned seed,
                                   const AuctionOf& auctionOf, bool scoreFree, int& checked) {
  // The ASSERT checks in this function return from it but do not stop the calling test. The count
  // of checked deals then falls short, so the total compared by the caller fails as well.
  const BridgeAIContestedDispatcher* d = DispatcherNamed(dispatcher);
  ASSERT_NE(d, nullptr) << dispatcher;
  // The seed is fixed by the caller and the generator's sequence is set by the standard, so the
  // numbers drawn are the same on every run and a failing deal can be produced again.
  std::mt19937 random(seed);
  BridgeAIPlayerSAYC player(Player::INTERMEDIATE);
  const auto entries = bridgeaicontested::Entries().subspan(d->m_nFirstEntry, d->m_nEntryCount);
  std::stringstream in(lines);
  for (std::string pair; in >> pair;) {
    // Only the part before the colon is used. Which table the line should lead to is the business
    // of the listing tests; here the table actually compiled for the entry sets the expectation.
    const std::string name = pair.substr(0, pair.find(':'));
    const int32_t code = LineCode("LINE_" + name);
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const BridgeAIContestedEntry& x) { return x.m_nLineCode == code; });
    ASSERT_NE(found, entries.end()) << name;
    const BridgeAIContestedEntry& e = *found;
    std::vector<std::string> theirs;
    // Each call in a line name takes two characters, so "1NPaRd" is cut into 1N, Pa and Rd and
    // becomes the calls 1N, P and XX.
    for (size_t i = 0; i < name.size(); i += 2) theirs.push_back(CallOfDigits(name.substr(i, 2)));
    // The caller fills in our calls between theirs, and also returns the line code that our side
    // should have in the finished auction.
    const auto [calls, ours] = auctionOf(theirs);
    const BridgeAIAuction auction = AIAuction(Seat::North, calls);
    // Collects every call that some step of the table names. The chosen call must be one of them,
    // which shows that the table decided and not some fallback.
    std::set<int> allowed;
    bool passes = e.m_nAction == BridgeAIContestedAction::Pass;
    // Stays empty for an entry that passes whatever the hand; further down, that is the sign that
    // there is no table to run again.
    std::span<const BridgeAIRuleStep> steps;
    if (e.m_nAction == BridgeAIContestedAction::Rule) {
      const BridgeAIContestedTable& t = bridgeaicontested::Tables()[e.m_nTarget];
      steps = bridgeaicontested::Steps().subspan(t.m_nFirstStep, t.m_nStepCount);
      for (const BridgeAIRuleStep& step : steps) allowed.insert(step.m_nBid);
      // A table may pass only if one of its own steps names the pass. One without such a step has
      // to find a bid or double for every hand.
      passes = allowed.count(Player::CALLCODE_PASS) > 0;
    }
    // For an entry that passes there are no steps to collect from, so the pass has to be put in as
    // its one permitted call.
    if (passes) allowed.insert(Player::CALLCODE_PASS);
    for (int deal = 0; deal < 60; ++deal) {
      const BridgeAIRandomDeal hands(random);
      // The deal holds a hand for each seat; the one used is that of the seat whose turn it is
      // after the auction, since the situation is evaluated from that side of the table.
      const BridgeAIHand& hand = hands.hands[auction.GetCurrentCallSeat().GetIndex()];
      BridgeAIScore score;
      score.SetVulnerable(Seat::North.GetPartnership(), random() % 2 == 0);
      score.SetVulnerable(Seat::East.GetPartnership(), random() % 2 == 0);
      // Our side gets a part score of 0, 20, 40 or 60. It is left at zero for tables that are to
      // be shown free of the score, since those are tried with fixed part scores below.
      if (!scoreFree)
        score.SetPartScore(auction.GetCurrentCallSeat().GetPartnership(), static_cast<int>(random() % 4) * 20);
      // Kept with its legal calls marked but with no call chosen, so that each later run can start
      // from a copy of the same state.
      BridgeAIAuctionSituation base = Evaluated(hand, auction, score, player);
      SAYC::MarkLegalCalls(base);
      // Confirms that the auction really produces the pair of lines under test. Without these two
      // checks a slip in building the auction would exercise another entry and could still pass.
      ASSERT_EQ(base.m_nLineCode, ours) << calls;
      ASSERT_EQ(base.m_nOpposingLineCode, code) << calls;
      BridgeAIAuctionSituation s = base;
      ASSERT_TRUE(SAYC::ChooseContestedCall(s)) << calls;
      // Besides being a check of its own, this guards the search that follows, which has no upper
      // bound and stops only because a CORRECT mark is known to exist.
      ASSERT_EQ(SAYC::CountCorrectCalls(s), 1) << calls;
      int call = 0;
      while (s.m_nCallPlausibility[call] != Player::CORRECT) ++call;
      ASSERT_TRUE(allowed.count(call)) << calls << ": " << call;
      ASSERT_TRUE(passes || call != Player::CALLCODE_PASS) << calls;
      // The table does not have to know the exact bidding level, so legality is judged separately,
      // against the auction itself.
      ASSERT_TRUE(auction.IsCallLegal(Player::GetCallFromCode(call))) << calls << ": " << call;
      ++checked;
      // The repeated runs below need a table and make sense only where the result must not depend
      // on the score; pass entries and tables that use the score stop here.
      if (steps.empty() || !scoreFree) continue;
      // Four vulnerabilities with two part scores each make eight further runs for one deal. Bit 0
      // of vul is our side and bit 1 is theirs.
      for (int vul = 0; vul < 4; ++vul)
        for (int part : {0, 60}) {
          // Copied from the situation before the choice. A copy taken after it would already carry
          // the CORRECT mark, and the comparison below would succeed even if this run chose
          // another call.
          BridgeAIAuctionSituation other = base;
          other.m_bOurSideVulnerable = (vul & 1) != 0;
          other.m_bTheirSideVulnerable = (vul & 2) != 0;
          other.m_nOurPartScore = other.m_nTheirPartScore = part;
          // Runs the table's steps directly and not through the dispatch, as the lines have not
          // changed and only the effect of the score is in question.
          BridgeAIRunSteps(steps, bridgeaicontested::Tests(), bridgeaicontested::Marks(), other);
          ASSERT_EQ(other.m_nCallPlausibility[call], Player::CORRECT) << calls << " vul " << vul << " part " << part;
          ASSERT_EQ(SAYC::CountCorrectCalls(other), 1) << calls;
        }
    }
  }
}

// The answer to partner's double, at once or after our pass.
TEST_F(BridgeAIContested, DoubleAnswersInRandomAuctions) {
  // Shared with the helper, which adds one for each deal that gets through its checks on the
  // chosen call.
  int checked = 0;
  RandomAuctionsKeepToTheTables(
      "our-Db", kDoubleAnswerLines, 67,
      [](const std::vector<std::string>& theirs) {
        // Their side opens in both forms. "1CPaRd" becomes 1C P P X XX, where our first player
        // passed and partner doubled in fourth seat; "1CRd" becomes 1C X XX, where partner doubled
        // at once. The seat to call is the doubler's partner each time.
        return theirs.size() == 3
                   ? std::make_pair(theirs[0] + " P " + theirs[1] + " X " + theirs[2], LINE_PaDb)
                   : std::make_pair(theirs[0] + " X " + theirs[1], LINE_Db);
      },
      true, checked);
  // All 121 lines with 60 hands each, 7260 in total. A smaller number means that the helper left
  // early.
  EXPECT_EQ(checked, 121 * 60);
  EXPECT_EQ(Asserts(), 0) << restest::DebugText().substr(0, 2000);
}

// Partner's call after our 1NT opening, overcall or reopening; and the
// row counts of the tables as the generator compiled them for each line.
TEST_F(BridgeAIContested, OneNotrumpLinesInRandomAuctions) {
  // The tables for our 1NT are run as depending on the score, so the hands come with random part
  // scores and the repeated runs at other scores are left out.
  int checked = 0;
  RandomAuctionsKeepToTheTables(
      "our-1N", kOneNotrumpLines, 141,
      [](const std::vector<std::string>& theirs) {
        // The number of their calls tells the three cases apart. With one, we opened: "2C" gives
        // 1N 2C. With two, we overcalled: "1CPa" gives 1C 1N P. With three, we reopened after two
        // passes: "1CPaPa" gives 1C P P 1N P, and our line then starts with our first pass.
        if (theirs.size() == 1) return std::make_pair("1N " + theirs[0], LINE_1N);
        if (theirs.size() == 2) return std::make_pair(theirs[0] + " 1N " + theirs[1], LINE_1N);
        return std::make_pair(theirs[0] + " P " + theirs[1] + " 1N " + theirs[2], LINE_Pa1N);
      },
      false, checked);
  // The 28 their lines after our 1NT with 60 hands each, 1680 in total.
  EXPECT_EQ(checked, 28 * 60);
  EXPECT_EQ(Asserts(), 0) << restest::DebugText().substr(0, 2000);
  const std::map<std::string, int> rows = {
      {"1N-C1", 9},    {"1N-2C", 7},     {"1N-2D", 7},     {"1N-2H", 8},     {"1N-2S", 7},    {"1N-C3", 6},
      {"1N-3C", 7},    {"1N-3D", 6},     {"1N-3H", 4},     {"1N-3S", 3},     {"1N-1CPa", 14}, {"1N-1DPa", 14},
      {"1N-1HPa", 11}, {"1N-1SPa", 11},  {"1N-1C2C", 9},   {"1N-1D2D", 9},   {"1N-1H2H", 8},  {"1N-1S2S", 7},
      {"1N-1C3C", 4},  {"1N-1D3D", 4},   {"1N-1H3H", 3},   {"1N-1S3S", 2},   {"1N-1H4H", 1},  {"1N-1S4S", 1},
      {"1N-1CPaPa", 8}, {"1N-1DPaPa", 8}, {"1N-1HPaPa", 8}, {"1N-1SPaPa", 8}};
  // Gathers every table whose name starts with "1N-". The hyphen keeps out the rules for our later
  // calls, such as "1N3C-R1". Comparing the whole map then reports missing, additional and changed
  // tables in one go.
  std::map<std::string, int> found;
  for (const BridgeAIContestedTable& t : bridgeaicontested::Tables())
    if (std::string(t.m_szName).rfind("1N-", 0) == 0) found[t.m_szName] = t.m_nRowCount;
  EXPECT_EQ(found, rows);
}

// Seeded random auctions in which the opponents have bid or doubled, with
// random hands and scores: exactly one call CORRECT, and it is legal.
void Fuzz(unsigned seed, int count) {
  // Everything random in the run, the auctions, hands and scores, is drawn from this one
  // generator. An additional draw anywhere in the loop therefore changes all the cases that come
  // after it.
  std::mt19937 random(seed);
  BridgeAIPlayerSAYC player(Player::INTERMEDIATE);
  // Counts the contested auctions actually tested and not the turns of the loop, so the number
  // asked for is reached however many auctions are thrown away.
  int done = 0;
  while (done < count) {
    const BridgeAIAuction auction = BridgeAIRandomOpenAuction(random, 12);
    const BridgeAIRandomDeal deal(random);
    const BridgeAIHand& hand = deal.hands[auction.GetCurrentCallSeat().GetIndex()];
    BridgeAIScore score;
    score.SetVulnerable(Seat::North.GetPartnership(), random() % 2 == 0);
    score.SetVulnerable(Seat::East.GetPartnership(), random() % 2 == 0);
    score.SetPartScore(Seat::North.GetPartnership(), static_cast<int>(random() % 4) * 20);
    score.SetPartScore(Seat::East.GetPartnership(), static_cast<int>(random() % 4) * 20);
    // Evaluated before the auction is known to be contested, because the test for that reads the
    // opposing line code, which the evaluation fills in.
    BridgeAIAuctionSituation s = Evaluated(hand, auction, score, player);
    // Their line holds a bid or a double: a contested auction.
    bool theyActed = false;
    // Walks through the line four bits at a time, from the last call back. The code is made
    // unsigned because a full line may be negative: shifting a negative value would keep bringing
    // in sign bits, and the loop would never reach zero. A line of passes alone, or an empty one,
    // leaves theyActed false.
    for (uint32_t rest = static_cast<uint32_t>(s.m_nOpposingLineCode); rest != 0; rest >>= 4)
      theyActed = theyActed || (rest & 15) != BridgeAILineBuilder::PASS_DIGIT;
    // Skipped before the counter moves, so an auction in which the opponents only passed costs
    // time but does not count as tested.
    if (!theyActed) continue;
    ++done;
    // Runs the whole frame and not just the contested entry: a pair that the contested rules
    // decline must still end with one call from the uncontested ones. The situation is handed over
    // as evaluated, without marking the legal calls first.
    ASSERT_EQ(SAYC::AssertCorrectCallCount(s), 1) << std::hex << s.m_nLineCode << " / " << s.m_nOpposingLineCode;
    int call = 0;
    while (s.m_nCallPlausibility[call] != Player::CORRECT) ++call;
    // The search above ends because exactly one mark was just confirmed. The call must also be
    // legal in the auction, even where a rule prefers a bid that is now too low.
    ASSERT_TRUE(auction.IsCallLegal(Player::GetCallFromCode(call)));
  }
}

TEST_F(BridgeAIContested, RandomContestedAuctions) {
  // The engine's assertions are checked once, after all 100000 auctions. A fatal failure inside
  // Fuzz returns here and does not skip that check.
  Fuzz(66, 100000);
  // The debug text of such a long run can be huge, so no more than its first 2000 characters go
  // into the failure message.
  EXPECT_EQ(Asserts(), 0) << restest::DebugText().substr(0, 2000);
}

// The doubler's second call and the advancer's second call after it.

// Each follow-up dispatcher of our double, with every their line it lists
// and the rule that line runs; any other their line is left to the
// uncontested rules.
struct DispatcherLines {
  // Holds the full name in the table that follows, as in "follow-Db2C". The later table of our
  // two-call lines holds just our line, as in "1CDb", and its test adds the "follow-" itself.
  const char* dispatcher;
  const char* pairs;  // "THEIR:TABLE ..."
};
// The part of the name after "follow-" is our line without a leading pass, and the random test
// cuts it out to rebuild the auction. An empty list, as for Db3S, means that the dispatcher must
// exist but list nothing.
const DispatcherLines kDoublerLines[] = {
    {"follow-DbPa",
     "1CRdPa:DbPa-1C 1CPaRdPa:DbPa-1C 1DRdPa:DbPa-1D 1DPaRdPa:DbPa-1D 1HRdPa:DbPa-1H 1HPaRdPa:DbPa-1H "
     "1SRdPa:DbPa-1S 1SPaRdPa:DbPa-1S"},
    {"follow-Db1D",
     "1CPaPa:Db1D-1C 1CPaPaPa:Db1D-1C"},
    {"follow-Db1H",
     "1CPaPa:Db1H-1C 1CPaPaPa:Db1H-1C 1DPaPa:Db1H-1D 1DPaPaPa:Db1H-1D 1C1D2C:Db1H-1C1D 1C1D2D:Db1H-1C1D "
     "1C1D1S:Db1H-1C1D 1C1D1N:Db1H-1C1D 1C1D3C:Db1H-1C1D 1C1D3D:Db1H-1C1D 1C1D2S:Db1H-1C1D "
     "1C1D2N:Db1H-1C1D 1C1DPa:Db1H-1C1D"},
    {"follow-Db1S",
     "1CPaPa:Db1S-1C 1CPaPaPa:Db1S-1C 1DPaPa:Db1S-1D 1DPaPaPa:Db1S-1D 1HPaPa:Db1S-1H 1HPaPaPa:Db1S-1H "
     "1C1D2C:Db1S-1C1D 1C1D2D:Db1S-1C1D 1C1D1N:Db1S-1C1D 1C1D3C:Db1S-1C1D 1C1D3D:Db1S-1C1D "
     "1C1D2H:Db1S-1C1D 1C1D2S:Db1S-1C1D 1C1D2N:Db1S-1C1D 1C1DPa:Db1S-1C1D 1C1D3H:Db1S-1C1D "
     "1C1D3S:Db1S-1C1D 1C1H2C:Db1S-1C1H 1C1H2D:Db1S-1C1H 1C1H2H:Db1S-1C1H 1C1H1N:Db1S-1C1H "
     "1C1H3C:Db1S-1C1H 1C1H3D:Db1S-1C1H 1C1H3H:Db1S-1C1H 1C1H2S:Db1S-1C1H 1C1H2N:Db1S-1C1H "
     "1C1HPa:Db1S-1C1H 1C1H3S:Db1S-1C1H 1D1HPa:Db1S-1D1H"},
    {"follow-Db1N",
     "1CPaPa:Db1N-1C 1CPaPaPa:Db1N-1C 1DPaPa:Db1N-1D 1DPaPaPa:Db1N-1D 1HPaPa:Db1N-1H 1HPaPaPa:Db1N-1H "
     "1SPaPa:Db1N-1S 1SPaPaPa:Db1N-1S 1C1D2C:Db1N-1C1D 1C1D2D:Db1N-1C1D 1C1D3C:Db1N-1C1D 1C1D3D:Db1N-1C1D "
     "1C1D2H:Db1N-1C1D 1C1D2S:Db1N-1C1D 1C1D2N:Db1N-1C1D 1C1DPa:Db1N-1C1D 1C1D3H:Db1N-1C1D "
     "1C1D3S:Db1N-1C1D 1C1H2C:Db1N-1C1H 1C1H2D:Db1N-1C1H 1C1H2H:Db1N-1C1H 1C1H3C:Db1N-1C1H "
     "1C1H3D:Db1N-1C1H 1C1H3H:Db1N-1C1H 1C1H2S:Db1N-1C1H 1C1H2N:Db1N-1C1H 1C1HPa:Db1N-1C1H "
     "1C1H3S:Db1N-1C1H 1C1S2C:Db1N-1C1S 1C1S2D:Db1N-1C1S 1C1S2H:Db1N-1C1S 1C1S2S:Db1N-1C1S "
     "1C1S3C:Db1N-1C1S 1C1S3D:Db1N-1C1S 1C1S3H:Db1N-1C1S 1C1S3S:Db1N-1C1S 1C1S2N:Db1N-1C1S "
     "1C1SPa:Db1N-1C1S 1D1HPa:Db1N-1D1H 1D1SPa:Db1N-1D1S 1H1SPa:Db1N-1H1S 1H1SPaPa:Db1N-1H1S"},
    {"follow-Db2C",
     "1CPaPa:Db2C-1C 1CPaDb:Db2C-1C 1CPaPaPa:Db2C-1C 1CPaPaDb:Db2C-1C 1DPaPa:Db2C-1D 1DPaPaPa:Db2C-1D "
     "1HPaPa:Db2C-1H 1HPaPaPa:Db2C-1H 1SPaPa:Db2C-1S 1SPaPaPa:Db2C-1S 1D1HPa:Db2C-1D1H 1D1SPa:Db2C-1D1S "
     "1H1SPa:Db2C-1H1S"},
    {"follow-Db2D",
     "1CPaPa:Db2D-1C 1CPaPaPa:Db2D-1C 1DPaPa:Db2D-1D 1DPaDb:Db2D-1D 1DPaPaPa:Db2D-1D 1DPaPaDb:Db2D-1D "
     "1C1D3C:Db2D-1C1D 1C1D3D:Db2D-1C1D 1C1D2H:Db2D-1C1D 1C1D2S:Db2D-1C1D 1C1D2N:Db2D-1C1D "
     "1C1DDb:Db2D-1C1D 1C1DPa:Db2D-1C1D 1C1D3H:Db2D-1C1D 1C1D3S:Db2D-1C1D 1C1H2H:Db2D-1C1H "
     "1C1H3C:Db2D-1C1H 1C1H3D:Db2D-1C1H 1C1H3H:Db2D-1C1H 1C1H2S:Db2D-1C1H 1C1H2N:Db2D-1C1H "
     "1C1HPa:Db2D-1C1H 1C1H3S:Db2D-1C1H 1C1S2H:Db2D-1C1S 1C1S2S:Db2D-1C1S 1C1S3C:Db2D-1C1S "
     "1C1S3D:Db2D-1C1S 1C1S3H:Db2D-1C1S 1C1S3S:Db2D-1C1S 1C1S2N:Db2D-1C1S 1C1SPa:Db2D-1C1S "
     "1H1SPa:Db2D-1H1S 1HPaPa:Db2D-1H 1HPaDb:Db2D-1H 1HPaPaPa:Db2D-1H 1HPaPaDb:Db2D-1H 1SPaPa:Db2D-1S "
     "1SPaDb:Db2D-1S 1SPaPaPa:Db2D-1S 1SPaPaDb:Db2D-1S 1H2C3C:Db2D-1H2C 1H2C2D:Db2D-1H2C 1H2C2H:Db2D-1H2C "
     "1H2C2S:Db2D-1H2C 1H2C2N:Db2D-1H2C 1H2C3D:Db2D-1H2C 1H2C3H:Db2D-1H2C 1H2C3S:Db2D-1H2C "
     "1H2CPa:Db2D-1H2C 1S2C3C:Db2D-1S2C 1S2C2D:Db2D-1S2C 1S2C2H:Db2D-1S2C 1S2C2S:Db2D-1S2C "
     "1S2C2N:Db2D-1S2C 1S2C3D:Db2D-1S2C 1S2C3H:Db2D-1S2C 1S2C3S:Db2D-1S2C 1S2CDb:Db2D-1S2C "
     "1S2CPa:Db2D-1S2C"},
    {"follow-Db2H",
     "1CPaPa:Db2H-1C 1CPaPaPa:Db2H-1C 1DPaPa:Db2H-1D 1DPaPaPa:Db2H-1D 1C1D3C:Db2H-1C1D 1C1D3D:Db2H-1C1D "
     "1C1D2S:Db2H-1C1D 1C1D2N:Db2H-1C1D 1C1DPa:Db2H-1C1D 1C1D3H:Db2H-1C1D 1C1D3S:Db2H-1C1D "
     "1C2DPa:Db2H-1C2D 1C1S2S:Db2H-1C1S 1C1S3C:Db2H-1C1S 1C1S3D:Db2H-1C1S 1C1S3H:Db2H-1C1S "
     "1C1S3S:Db2H-1C1S 1C1S2N:Db2H-1C1S 1C1SPa:Db2H-1C1S 1D1S2S:Db2H-1D1S 1D1S3C:Db2H-1D1S "
     "1D1S3D:Db2H-1D1S 1D1S3H:Db2H-1D1S 1D1S3S:Db2H-1D1S 1D1S2N:Db2H-1D1S 1D1SPa:Db2H-1D1S "
     "1D2C3C:Db2H-1D2C 1D2C2S:Db2H-1D2C 1D2C2N:Db2H-1D2C 1D2C3D:Db2H-1D2C 1D2C3H:Db2H-1D2C "
     "1D2C3S:Db2H-1D2C 1D2CPa:Db2H-1D2C 1S2C3C:Db2H-1S2C 1S2C2S:Db2H-1S2C 1S2C2N:Db2H-1S2C "
     "1S2C3D:Db2H-1S2C 1S2C3H:Db2H-1S2C 1S2C3S:Db2H-1S2C 1S2CDb:Db2H-1S2C 1S2CPa:Db2H-1S2C "
     "1S2D3C:Db2H-1S2D 1S2D3D:Db2H-1S2D 1S2D2S:Db2H-1S2D 1S2D2N:Db2H-1S2D 1S2D3H:Db2H-1S2D "
     "1S2D3S:Db2H-1S2D 1S2DDb:Db2H-1S2D 1S2DPa:Db2H-1S2D 1C1H3C:Db2H-1C1H 1C1H3D:Db2H-1C1H "
     "1C1H3H:Db2H-1C1H 1C1H2S:Db2H-1C1H 1C1H2N:Db2H-1C1H 1C1HDb:Db2H-1C1H 1C1HPa:Db2H-1C1H "
     "1C1H3S:Db2H-1C1H 1H2C3C:Db2H-1H2C 1H2C2S:Db2H-1H2C 1H2C2N:Db2H-1H2C 1H2C3D:Db2H-1H2C "
     "1H2C3H:Db2H-1H2C 1H2C3S:Db2H-1H2C 1H2CDb:Db2H-1H2C 1H2CPa:Db2H-1H2C 1D1H3C:Db2H-1D1H "
     "1D1H3D:Db2H-1D1H 1D1H3H:Db2H-1D1H 1D1H2S:Db2H-1D1H 1D1H2N:Db2H-1D1H 1D1HDb:Db2H-1D1H "
     "1D1HPa:Db2H-1D1H 1D1H3S:Db2H-1D1H 1H2D3C:Db2H-1H2D 1H2D3D:Db2H-1H2D 1H2D2S:Db2H-1H2D "
     "1H2D2N:Db2H-1H2D 1H2D3H:Db2H-1H2D 1H2D3S:Db2H-1H2D 1H2DDb:Db2H-1H2D 1H2DPa:Db2H-1H2D 1HPaPa:Db2H-1H "
     "1HPaDb:Db2H-1H 1HPaPaPa:Db2H-1H 1HPaPaDb:Db2H-1H 1SPaPa:Db2H-1S 1SPaPaPa:Db2H-1S"},
    {"follow-Db2S",
     "1CPaPa:Db2S-1C 1CPaPaPa:Db2S-1C 1DPaPa:Db2S-1D 1DPaPaPa:Db2S-1D 1HPaPa:Db2S-1H 1HPaPaPa:Db2S-1H "
     "1C1D3C:Db2S-1C1D 1C1D3D:Db2S-1C1D 1C1D2N:Db2S-1C1D 1C1DPa:Db2S-1C1D 1C1D3H:Db2S-1C1D "
     "1C1D3S:Db2S-1C1D 1C2DPa:Db2S-1C2D 1D2C3C:Db2S-1D2C 1D2C2N:Db2S-1D2C 1D2C3D:Db2S-1D2C "
     "1D2C3H:Db2S-1D2C 1D2C3S:Db2S-1D2C 1D2CPa:Db2S-1D2C 1C1H3C:Db2S-1C1H 1C1H3D:Db2S-1C1H "
     "1C1H3H:Db2S-1C1H 1C1H2N:Db2S-1C1H 1C1HPa:Db2S-1C1H 1C1H3S:Db2S-1C1H 1C2HPa:Db2S-1C2H "
     "1H2C3C:Db2S-1H2C 1H2C2N:Db2S-1H2C 1H2C3D:Db2S-1H2C 1H2C3H:Db2S-1H2C 1H2C3S:Db2S-1H2C "
     "1H2CPa:Db2S-1H2C 1D1H3C:Db2S-1D1H 1D1H3D:Db2S-1D1H 1D1H3H:Db2S-1D1H 1D1H2N:Db2S-1D1H "
     "1D1HPa:Db2S-1D1H 1D1H3S:Db2S-1D1H 1H2D3C:Db2S-1H2D 1H2D3D:Db2S-1H2D 1H2D2N:Db2S-1H2D "
     "1H2D3H:Db2S-1H2D 1H2D3S:Db2S-1H2D 1H2DPa:Db2S-1H2D 1D2H3C:Db2S-1D2H 1D2H3D:Db2S-1D2H "
     "1D2H3H:Db2S-1D2H 1D2H2N:Db2S-1D2H 1D2H3S:Db2S-1D2H 1D2HPa:Db2S-1D2H 1C1S3C:Db2S-1C1S "
     "1C1S3D:Db2S-1C1S 1C1S3H:Db2S-1C1S 1C1S3S:Db2S-1C1S 1C1S2N:Db2S-1C1S 1C1SDb:Db2S-1C1S "
     "1C1SPa:Db2S-1C1S 1S2C3C:Db2S-1S2C 1S2C3D:Db2S-1S2C 1S2C3H:Db2S-1S2C 1S2C3S:Db2S-1S2C "
     "1S2CDb:Db2S-1S2C 1S2CPa:Db2S-1S2C 1D1S3C:Db2S-1D1S 1D1S3D:Db2S-1D1S 1D1S3H:Db2S-1D1S "
     "1D1S3S:Db2S-1D1S 1D1S2N:Db2S-1D1S 1D1SDb:Db2S-1D1S 1D1SPa:Db2S-1D1S 1S2D3C:Db2S-1S2D "
     "1S2D3D:Db2S-1S2D 1S2D3H:Db2S-1S2D 1S2D3S:Db2S-1S2D 1S2DDb:Db2S-1S2D 1S2DPa:Db2S-1S2D "
     "1H1S3C:Db2S-1H1S 1H1S3D:Db2S-1H1S 1H1S3H:Db2S-1H1S 1H1S3S:Db2S-1H1S 1H1S2N:Db2S-1H1S "
     "1H1SDb:Db2S-1H1S 1H1SPa:Db2S-1H1S 1SPaPa:Db2S-1S 1SPaDb:Db2S-1S 2D2HPa:Db2S-2D2H"},
    {"follow-Db2N",
     "1CPaPa:Db2N-1C 1CPaPaPa:Db2N-1C 1DPaPa:Db2N-1D 1DPaPaPa:Db2N-1D 1HPaPa:Db2N-1H 1HPaPaPa:Db2N-1H "
     "1SPaPa:Db2N-1S 1SPaPaPa:Db2N-1S 1C1D3C:Db2N-CD 1C1D3D:Db2N-CD 1C1DPa:Db2N-CD 1C1D3H:Db2N-CD "
     "1C1D3S:Db2N-CD 1C2DPa:Db2N-CD 1D2CPa:Db2N-CD 1C1H3C:Db2N-SD 1C1H3D:Db2N-SD 1C1H3H:Db2N-SD "
     "1C1HPa:Db2N-SD 1C1H3S:Db2N-SD 1C2HPa:Db2N-SD 1H2C3C:Db2N-SD 1H2C3D:Db2N-SD 1H2C3H:Db2N-SD "
     "1H2C3S:Db2N-SD 1H2CPa:Db2N-SD 1D1H3C:Db2N-SC 1D1H3D:Db2N-SC 1D1H3H:Db2N-SC 1D1HPa:Db2N-SC "
     "1D1H3S:Db2N-SC 1D2HPa:Db2N-SC 1H2D3C:Db2N-SC 1H2D3D:Db2N-SC 1H2D3H:Db2N-SC 1H2D3S:Db2N-SC "
     "1H2DPa:Db2N-SC 1C1S3C:Db2N-HD 1C1S3D:Db2N-HD 1C1S3H:Db2N-HD 1C1S3S:Db2N-HD 1C1SPa:Db2N-HD "
     "1C2SPa:Db2N-HD 1S2C3C:Db2N-HD 1S2C3D:Db2N-HD 1S2C3H:Db2N-HD 1S2C3S:Db2N-HD 1S2CPa:Db2N-HD "
     "1D1S3C:Db2N-HC 1D1S3D:Db2N-HC 1D1S3H:Db2N-HC 1D1S3S:Db2N-HC 1D1SPa:Db2N-HC 1D2SPa:Db2N-HC "
     "1S2D3C:Db2N-HC 1S2D3D:Db2N-HC 1S2D3H:Db2N-HC 1S2D3S:Db2N-HC 1S2DPa:Db2N-HC 1H1S3C:Db2N-DC "
     "1H1S3D:Db2N-DC 1H1S3H:Db2N-DC 1H1S3S:Db2N-DC 1H1SPa:Db2N-DC 1H2S3C:Db2N-DC 1H2S3D:Db2N-DC "
     "1H2S3H:Db2N-DC 1H2S3S:Db2N-DC 1H2SPa:Db2N-DC 1S2H3C:Db2N-DC 1S2H3D:Db2N-DC 1S2H3H:Db2N-DC "
     "1S2H3S:Db2N-DC 1S2HPa:Db2N-DC 2DPaPa:Db2N-2D 2DPaPaPa:Db2N-2D 2D2HPa:Db2N-2D2H 2D2SPa:Db2N-2D2S "
     "2HPaPa:Db2N-2H 2HPaPaPa:Db2N-2H 2H2SPa:Db2N-2H2S 2SPaPa:Db2N-2S 2SPaPaPa:Db2N-2S"},
    {"follow-Db3C",
     "1DPaPa:Db3C-1D 1DPaPaPa:Db3C-1D 1HPaPa:Db3C-1H 1HPaPaPa:Db3C-1H 1SPaPa:Db3C-1S 1SPaPaPa:Db3C-1S"},
    {"follow-Db3D",
     "1HPaPa:Db3D-1H 1HPaPaPa:Db3D-1H 1SPaPa:Db3D-1S 1SPaPaPa:Db3D-1S 1C2DPa:Db3D-1C2D 1C2DDb:Db3D-1C2D "
     "1D2DPa:Db3D-1D2D 1D2DDb:Db3D-1D2D 2DPaPa:Db3D-2D 2DPaDb:Db3D-2D 2DRdPa:Db3D-2D 2DRdDb:Db3D-2D "
     "2DPaPaPa:Db3D-2D 2DPaPaDb:Db3D-2D 2DPaRdPa:Db3D-2D 2DPaRdDb:Db3D-2D"},
    {"follow-Db3H",
     "1SPaPa:Db3H-1S 1SPaPaPa:Db3H-1S"},
    {"follow-Db3S", ""},
};

// The situations of the advancer's second call: the rule, our lines, and
// their lines; each pair of one of our lines and one of their lines runs it.
const char* const kAdvancerSituations[] = {
    "Db2C3D-1C Db2C3D PaDb2C3D / 1CPaPaPa 1CPaDbPa 1CPaPaPaPa 1CPaPaDbPa",
    "Db2D3C-1D Db2D3C PaDb2D3C / 1DPaPaPa 1DPaDbPa 1DPaPaPaPa 1DPaPaDbPa",
    "Db2C3H-1C Db2C3H PaDb2C3H / 1CPaPaPa 1CPaDbPa 1CPaPaPaPa 1CPaPaDbPa",
    "Db2D3H-1D Db2D3H PaDb2D3H / 1DPaPaPa 1DPaDbPa 1DPaPaPaPa 1DPaPaDbPa",
    "Db2D3H-1C1D Db2D3H PaDb2D3H / 1C1DPaPa 1C1DDbPa",
    "Db3D3H-1C2D Db3D3H / 1C2DPaPa 1C2DDbPa",
    "Db3D3H-1D2D Db3D3H / 1D2DPaPa 1D2DDbPa",
    "Db2C3S-1C Db2C3S PaDb2C3S / 1CPaPaPa 1CPaDbPa 1CPaPaPaPa 1CPaPaDbPa",
    "Db2D3S-1D Db2D3S PaDb2D3S / 1DPaPaPa 1DPaDbPa 1DPaPaPaPa 1DPaPaDbPa",
    "Db2D3S-1C1D Db2D3S PaDb2D3S / 1C1DPaPa 1C1DDbPa",
    "Db3D3S-1C2D Db3D3S / 1C2DPaPa 1C2DDbPa",
    "Db3D3S-1D2D Db3D3S / 1D2DPaPa 1D2DDbPa",
    "Db2H3S-1C1H Db2H3S / 1C1HPaPa 1C1HDbPa",
    "Db2H3S-1D1H Db2H3S / 1D1HPaPa 1D1HDbPa",
    "Db2H3S-1H Db2H3S / 1HPaPaPa 1HPaDbPa",
    "Db2H3S-1H2C Db2H3S / 1H2CPaPa 1H2CDbPa",
    "Db2H3S-1H2D Db2H3S / 1H2DPaPa 1H2DDbPa",
    "Db2S3H-1C1S Db2S3H / 1C1SPaPa 1C1SDbPa",
    "Db2S3H-1D1S Db2S3H / 1D1SPaPa 1D1SDbPa",
    "Db2S3H-1S Db2S3H / 1SPaPaPa 1SPaDbPa",
    "Db2S3H-1S2C Db2S3H / 1S2CPaPa 1S2CDbPa",
    "Db2S3H-1S2D Db2S3H / 1S2DPaPa 1S2DDbPa",
};

// The rows of each rule, by count.
const char* const kDoublerTableRows[] = {
    "2: Db1H-1C1D Db1S-1C1D Db1S-1C1H Db1S-1D1H Db2N-2D Db2N-2D2H Db2N-2D2S Db2N-2H Db2N-2H2S Db2N-2S",
    "3: Db2D-1H2C Db2S-2D2H Db2C3S-1C Db2D3S-1D Db2D3S-1C1D Db3D3S-1C2D Db3D3S-1D2D Db2H3S-1C1H Db2H3S-1D1H "
    " Db2H3S-1H Db2H3S-1H2C Db2H3S-1H2D Db2S3H-1C1S Db2S3H-1D1S Db2S3H-1S Db2S3H-1S2C Db2S3H-1S2D",
    "4: Db2D-1H1S Db2D-1S2C Db2H-1C1S Db2H-1D1S Db2H-1D2C Db2H-1S2C Db2H-1S2D Db2S-1D2H Db2C3H-1C Db2D3H-1D "
    " Db2D3H-1C1D Db3D3H-1C2D Db3D3H-1D2D Db3H-1S",
    "5: Db2H-1S Db2N-CD Db2N-SD Db2N-SC Db2N-HD Db2N-HC Db2N-DC",
    "6: Db1N-1C1D Db1N-1C1H Db1N-1C1S Db1N-1D1H Db1N-1D1S Db1N-1H1S Db2S-1C1D Db2S-1C2D Db2S-1D2C Db2S-1C1H "
    " Db2S-1C2H Db2S-1H2C Db2S-1D1H Db2S-1H2D Db2N-1C Db2N-1D Db2N-1H Db2N-1S Db3D-1H Db3D-1S Db2C3D-1C "
    " Db2D3C-1D",
    "7: Db2D-1C1D Db2H-1C1H Db2H-1H2C Db2H-1D1H Db2H-1H2D Db2S-1C Db2S-1D Db2S-1H Db2S-1C1S Db2S-1S2C Db2S-1D1S "
    " Db2S-1S2D Db2S-1H1S Db3C-1D Db3C-1H Db3C-1S Db3D-1C2D Db3D-1D2D Db3D-2D",
    "8: Db2C-1D1H Db2C-1D1S Db2C-1H1S Db2D-1C1H Db2D-1C1S Db2H-1C1D Db2H-1C2D",
    "9: DbPa-1C DbPa-1D DbPa-1H DbPa-1S Db2C-1D Db2C-1H Db2C-1S Db2D-1H Db2D-1S Db2H-1C Db2H-1D",
    "10: Db1N-1C Db1N-1D Db1N-1H Db1N-1S Db2C-1C Db2D-1C Db2D-1D Db2H-1H Db2S-1S",
    "11: Db1D-1C Db1H-1C Db1H-1D Db1S-1C Db1S-1D Db1S-1H",
};

// Reads the plain "THEIR:TABLE" form, one pair to a word. A line given twice would silently keep
// its last table, so this reader does not detect repetitions; the count of cases in the random
// test, taken from the same text, would.
std::map<int32_t, std::string> PairsOf(const std::string& text) {
  std::map<int32_t, std::string> pairs;
  std::stringstream in(text);
  for (std::string pair; in >> pair;) {
    const size_t colon = pair.find(':');
    pairs[LineCode("LINE_" + pair.substr(0, colon))] = pair.substr(colon + 1);
  }
  return pairs;
}

// What a dispatcher's entries do, by their line: a table's name or "pass".
std::map<int32_t, std::string> EntriesOf(const BridgeAIContestedDispatcher& d) {
  // Returns the same kind of map that the expected texts are parsed into, so a dispatcher can be
  // compared with its list in one step.
  std::map<int32_t, std::string> found;
  for (const auto& e : bridgeaicontested::Entries().subspan(d.m_nFirstEntry, d.m_nEntryCount)) {
    // The target is used as a table index only when the action is a rule. Dispatch and Decline are
    // recorded as "other", a word that none of the expected lists contains, so such an entry makes
    // the comparison fail.
    const bool rule = e.m_nAction == BridgeAIContestedAction::Rule;
    found[e.m_nLineCode] = rule ? bridgeaicontested::Tables()[e.m_nTarget].m_szName
                                : e.m_nAction == BridgeAIContestedAction::Pass ? "pass" : "other";
  }
  return found;
}

// "Db2C3D-1C Db2C3D PaDb2C3D / 1CPaPaPa ..." as the rule, our lines and their lines.
struct Situation {
  // One rule with the lines of both sides that lead to it. The lines are held as names without the
  // "LINE_" prefix, because the random test also has to cut them into calls.
  std::string rule;
  std::vector<std::string> ours, theirs;
};
// "Db2H3S-1H Db2H3S / 1HPaPaPa 1HPaDbPa" gives the rule "Db2H3S-1H", one line of ours and two of
// theirs.
Situation SituationOf(const std::string& text) {
  Situation s;
  std::stringstream in(text);
  in >> s.rule;
  // Points at the list being filled: ours first, then theirs once the slash has been read. It
  // points into the local result and is not used after the loop, so returning that result is no
  // problem.
  std::vector<std::string>* side = &s.ours;
  for (std::string word; in >> word;) {
    // The slash has to stand as a word of its own, with spaces around it; otherwise it would be
    // taken as part of a line name.
    if (word == "/") side = &s.theirs;
    else side->push_back(word);
  }
  return s;
}

TEST_F(BridgeAIContested, DoublerDispatchersListTheirLines) {
  for (const DispatcherLines& row : kDoublerLines) {
    const BridgeAIContestedDispatcher* d = DispatcherNamed(row.dispatcher);
    ASSERT_NE(d, nullptr) << row.dispatcher;
    // This is where follow-up dispatchers differ from those for our first call. A their line that
    // is not listed is declined, so the uncontested rules get their turn, instead of being
    // answered with a pass.
    EXPECT_EQ(d->m_nOtherwise, BridgeAIContestedAction::Decline) << row.dispatcher;
    EXPECT_EQ(EntriesOf(*d), PairsOf(row.pairs)) << row.dispatcher;
  }
  std::map<std::string, int> rows;
  for (const std::string text : kDoublerTableRows) {
    // Each text starts with a number and a colon, followed by the tables that have that many rows.
    // The names are read from behind the colon.
    std::stringstream in(text.substr(text.find(':') + 1));
    // The conversion stops at the first character that is not a digit, so "10: Db1N-1C ..." yields
    // 10 for each name in that text.
    for (std::string name; in >> name;) rows[name] = std::stoi(text);
  }
  // A table listed under two different counts would be stored once, with the later count, and make
  // the total smaller than 122.
  EXPECT_EQ(rows.size(), 122u);
  int found = 0;
  for (const BridgeAIContestedTable& t : bridgeaicontested::Tables()) {
    if (!rows.count(t.m_szName)) continue;
    EXPECT_EQ(t.m_nRowCount, rows.at(t.m_szName)) << t.m_szName;
    ++found;
  }
  EXPECT_EQ(found, static_cast<int>(rows.size()));
}

// Each situation of the advancer's second call is reached from the pairs of
// its lines, through the contested dispatch by our line and the dispatcher
// by their line, and from nowhere else.
TEST_F(BridgeAIContested, AdvancerSituationsAreReachedFromTheirLinesOnly) {
  // Both maps hold, for each rule, the pairs of our line and their line that lead to it: one as
  // the situations state it, the other as the compiled entries give it.
  std::map<std::string, std::set<std::pair<int32_t, int32_t>>> expected, found;
  for (const char* text : kAdvancerSituations) {
    const Situation s = SituationOf(text);
    // Every line of ours is combined with every line of theirs. "Db2D3H-1C1D Db2D3H PaDb2D3H /
    // 1C1DPaPa 1C1DDbPa" therefore gives four pairs, including some that no auction could produce;
    // the dispatch has to know them all the same.
    for (const std::string& ours : s.ours)
      for (const std::string& theirs : s.theirs)
        expected[s.rule].insert({LineCode("LINE_" + ours), LineCode("LINE_" + theirs)});
  }
  EXPECT_EQ(expected.size(), 22u);
  const auto dispatchers = bridgeaicontested::Dispatchers();
  // Which dispatchers lead to the situations' rules, by their line.
  std::map<size_t, std::vector<std::pair<int32_t, std::string>>> leading;
  // Goes through all dispatchers, and not just those expected to matter, so that one which leads
  // to a situation's rule from an unexpected place is noticed.
  for (size_t d = 0; d < dispatchers.size(); ++d)
    for (const auto& [line, rule] : EntriesOf(dispatchers[d]))
      if (expected.count(rule)) leading[d].push_back({line, rule});
  const auto& root = dispatchers[bridgeaicontested::Contested];
  std::set<size_t> entered;
  for (const auto& e : bridgeaicontested::Entries().subspan(root.m_nFirstEntry, root.m_nEntryCount)) {
    // The action has to be tested first. For a rule entry the target counts tables, and such a
    // number could equal the index of a dispatcher in the map by chance.
    if (e.m_nAction != BridgeAIContestedAction::Dispatch || !leading.count(e.m_nTarget)) continue;
    // An entry of the contested dispatch gives our line and the dispatcher behind it gives their
    // line; together they form a pair that reaches the rule.
    for (const auto& [theirs, rule] : leading.at(e.m_nTarget)) found[rule].insert({e.m_nLineCode, theirs});
    entered.insert(e.m_nTarget);
  }
  // Equality rules out additional pairs too, so a situation reached from a line that is not stated
  // for it fails here.
  EXPECT_EQ(found, expected);
  // A dispatcher that leads to one of these rules but is never entered from the contested dispatch
  // adds nothing to the pairs found, so the comparison above cannot show it. It is reported here
  // by name.
  for (const auto& [d, rules] : leading)
    EXPECT_TRUE(entered.count(d)) << dispatchers[d].m_szName << " is not entered by our line";
}

// The calls of a line name ("PaDb1S") as calls of an auction.
std::vector<std::string> CallsOfLine(const std::string& name) {
  // Cuts the name into pieces of two characters, so "PaDb1S" becomes P, X and 1S.
  std::vector<std::string> calls;
  for (size_t i = 0; i < name.size(); i += 2)
    calls.push_back(name.compare(i, 2, "Db") == 0 ? "X" : CallOfDigits(name.substr(i, 2)));
  return calls;
}

// The auction in which their side opened and the two lines alternate, our
// side to call.
std::string AuctionOfLines(const std::string& ours, const std::string& theirs) {
  // Their first call opens the auction and ours follow in between. With ours "Db1H" and theirs
  // "1CPaPa" the result is 1C X P 1H P.
  const std::vector<std::string> our = CallsOfLine(ours), their = CallsOfLine(theirs);
  std::string calls;
  // After their last call there is none of ours left, so the text ends with their call and it is
  // our turn. This needs their line to be exactly one call longer than ours; if ours were longer,
  // its last calls would be dropped.
  for (size_t i = 0; i < their.size(); ++i) calls += their[i] + (i < our.size() ? " " + our[i] + " " : "");
  return calls;
}

// Whether every call of "1C X P 1D" is legal in turn.
bool IsLegalAuction(const std::string& calls) {
  // Each call is tested against the auction so far and added only if it is legal, because whether
  // a bid or double is allowed depends on the calls before it. The dealer is North, as in the test
  // that uses the result.
  BridgeAIAuction auction;
  auction.StartAuction(Seat::North);
  for (int call : bridgetest::Calls(calls)) {
    if (!auction.IsCallLegal(ToAICall(call))) return false;
    auction.AddCall(ToAICall(call));
  }
  return true;
}

// The call marked CORRECT, the lowest of them.
int MarkedCall(const BridgeAIAuctionSituation& s) {
  // The search is bounded, so it is harmless on a situation without any mark, but it then returns
  // the last call code. The result means something only once a CORRECT mark is known to exist.
  int call = 0;
  while (call + 1 < Player::CALLCODE_COUNT && s.m_nCallPlausibility[call] != Player::CORRECT) ++call;
  return call;
}

// Random hands over every their line of the doubler's and the advancer's
// second calls, with each form of our line the auction allows: the rule of
// the line decides and marks one call its rows name, whatever the
// vulnerability and part scores; the frame then calls something legal; a
// balanced hand passes partner's 1NT.
TEST_F(BridgeAIContested, DoublerAndAdvancerCallsInRandomAuctions) {
  // One pair of lines to turn into an auction, with the name of the rule that has to decide it.
  struct Case {
    std::string ours, theirs, rule;
  };
  std::vector<Case> cases;
  for (const DispatcherLines& row : kDoublerLines) {
    // Takes our line out of the dispatcher's name: "follow-Db2C" gives "Db2C".
    const std::string ours = std::string(row.dispatcher).substr(std::string("follow-").size());
    std::stringstream in(row.pairs);
    for (std::string pair; in >> pair;) {
      // A call takes two characters, so the lengths show which form of our line fits. With "Db1H",
      // their "1CPaPa" is two characters longer and the line stays as it is; "1CPaPaPa" is four
      // longer, which means that we passed once before doubling, and the line becomes "PaDb1H".
      const std::string theirs = pair.substr(0, pair.find(':'));
      // Their line has one call more than ours: their opening.
      cases.push_back({theirs.size() == ours.size() + 2 ? ours : "Pa" + ours, theirs, pair.substr(pair.find(':') + 1)});
    }
  }
  for (const char* text : kAdvancerSituations) {
    const Situation s = SituationOf(text);
    // The situations list both forms of our line next to all their lines. Only pairs whose lengths
    // differ by one call can alternate in an auction: "1CPaPaPaPa" goes with "PaDb2C3D" and not
    // with "Db2C3D".
    for (const std::string& ours : s.ours)
      for (const std::string& theirs : s.theirs)
        if (theirs.size() == ours.size() + 2) cases.push_back({ours, theirs, s.rule});
  }
  // 446 pairs from the doubler's dispatchers and 56 from the advancer's situations. The sum is
  // pinned because the number of checked deals at the end is worked out from it.
  EXPECT_EQ(cases.size(), 446u + 56u);
  // An index by name, as the cases hold their rule as text while the tables are stored in an
  // array.
  std::map<std::string, const BridgeAIContestedTable*> tables;
  for (const BridgeAIContestedTable& t : bridgeaicontested::Tables()) tables[t.m_szName] = &t;
  std::mt19937 random(68);
  BridgeAIPlayerSAYC player(Player::INTERMEDIATE);
  int checked = 0;
  int unreachable = 0;
  for (const Case& c : cases) {
    const std::string calls = AuctionOfLines(c.ours, c.theirs);
    // Some listed pairs cannot occur at the table. They are counted and not just skipped, so a
    // fault in building the auctions, which would make many of them illegal, cannot hide behind
    // the skip.
    if (!IsLegalAuction(calls)) {
      ++unreachable;
      continue;
    }
    const BridgeAIAuction auction = AIAuction(Seat::North, calls);
    // Reports an unknown rule name by itself before the look-up on the next line, which would
    // throw.
    ASSERT_TRUE(tables.count(c.rule)) << c.rule;
    const BridgeAIContestedTable& t = *tables.at(c.rule);
    const auto steps = bridgeaicontested::Steps().subspan(t.m_nFirstStep, t.m_nStepCount);
    // The calls that the rule's steps name. The marked call must be among them, which ties the
    // result to this rule and not merely to some legal call.
    std::set<int> named;
    for (const BridgeAIRuleStep& step : steps) named.insert(step.m_nBid);
    const size_t seat = auction.GetCurrentCallSeat().GetIndex();
    // Neither side vulnerable and no part score; the others are tried below
    // on the rule alone.
    const BridgeAIScore score;
    for (int deal = 0; deal < 30; ++deal) {
      const BridgeAIRandomDeal hands(random);
      // Left exactly as evaluated, without marked legal calls. Each of the three uses below takes
      // its own copy, so no run sees the marks of another.
      const BridgeAIAuctionSituation base = Evaluated(hands.hands[seat], auction, score, player);
      // The names were taken apart, joined into an auction and encoded again by the evaluation.
      // Getting the same two codes back shows that the intended entry is being tested.
      ASSERT_EQ(base.m_nLineCode, LineCode("LINE_" + c.ours)) << calls;
      ASSERT_EQ(base.m_nOpposingLineCode, LineCode("LINE_" + c.theirs)) << calls;
      BridgeAIAuctionSituation s = base;
      SAYC::MarkLegalCalls(s);
      ASSERT_TRUE(SAYC::ChooseContestedCall(s)) << calls;
      ASSERT_EQ(SAYC::CountCorrectCalls(s), 1) << calls;
      const int call = MarkedCall(s);
      ASSERT_TRUE(named.count(call)) << calls << ": " << call;
      // Searching for the text anywhere in our line also catches "PaDb1N". A balanced hand that
      // doubled has nothing to add to partner's 1NT, so the rule has to pass whatever the
      // opponents opened.
      if (c.ours.find("Db1N") != std::string::npos && s.m_bhdDistribution.IsBalanced()) {
        ASSERT_EQ(call, Player::CALLCODE_PASS) << calls;
      }
      // Bit 0 our vulnerability, bit 1 theirs, bit 2 a part score of 60.
      for (int scores = 0; scores < 8; ++scores) {
        // Eight runs cover all combinations of the three bits; with scores equal to 5, for
        // example, we are vulnerable, they are not, and both sides have a part score of 60.
        BridgeAIAuctionSituation other = base;
        SAYC::MarkLegalCalls(other);
        other.m_bOurSideVulnerable = (scores & 1) != 0;
        other.m_bTheirSideVulnerable = (scores & 2) != 0;
        other.m_nOurPartScore = other.m_nTheirPartScore = (scores & 4) != 0 ? 60 : 0;
        // The rule's steps run alone here, without the dispatch and the frame, so a difference can
        // come only from a step that looks at the score.
        BridgeAIRunSteps(steps, bridgeaicontested::Tests(), bridgeaicontested::Marks(), other);
        ASSERT_EQ(SAYC::CountCorrectCalls(other), 1) << calls;
        ASSERT_EQ(MarkedCall(other), call) << calls << " scores " << scores;
      }
      BridgeAIAuctionSituation framed = base;
      // The same hand now goes through the complete frame, starting from the unmarked situation.
      ASSERT_EQ(SAYC::AssertCorrectCallCount(framed), 1) << calls;
      const int chosen = MarkedCall(framed);
      ASSERT_TRUE(auction.IsCallLegal(Player::GetCallFromCode(chosen))) << calls;
      // The rule's own call may be illegal by now, since the rules do not compare their bids with
      // the opponents' last one. Only then may the frame's call differ from it, and it must be a
      // pass.
      const bool illegal = !auction.IsCallLegal(Player::GetCallFromCode(call));
      ASSERT_TRUE(chosen == call || (chosen == Player::CALLCODE_PASS && illegal))
          << calls << ": " << call << " became " << chosen;
      ++checked;
    }
  }
  // Their opener's 2D over partner's 2D, after their 1H 2C or 1S 2C, is a
  // line of theirs the rules list but no auction reaches.
  EXPECT_EQ(unreachable, 2);
  // 502 pairs less the two unreachable ones, with 30 hands each, make 15000 checked hands.
  EXPECT_EQ(checked, static_cast<int>(cases.size() - 2) * 30);
  EXPECT_EQ(Asserts(), 0) << restest::DebugText().substr(0, 2000);
}

// A rebid below their last bid is still the rule's mark; the frame turns it
// into a pass.
TEST_F(BridgeAIContested, DoublerRebidBelowTheirBidEndsAsPass) {
  // In both auctions North opens 1C, East doubles and it is East's turn again after North's 2S.
  // The first rule raises partner's 1S to 2S, which is no higher than their 2S; the second bids 2H
  // over partner's 1NT, which is below it.
  const struct {
    const char* hand;
    const char* calls;
    const char* marked;
  } rows[] = {
      {"2S 3S 4S 5S AH KH 2H AD 2D 3D KC 2C 3C", "1C X 1D 1S 2S", "2S"},
      {"2S 3S 4S 5S KH QH 2H 3H 4H 2D 3D 4D 2C", "1C X 1D 1N 2S", "2H"},
  };
  BridgeAIScore score;
  BridgeAIPlayerSAYC player(Player::INTERMEDIATE);
  for (const auto& row : rows) {
    const BridgeAIHand hand = AIHand(row.hand);
    const BridgeAIAuction auction = AIAuction(Seat::North, row.calls);
    // This situation goes to the contested entry alone, so the rule's mark can be seen before the
    // frame has had a chance to replace it.
    BridgeAIAuctionSituation s = Evaluated(hand, auction, score, player);
    SAYC::MarkLegalCalls(s);
    ASSERT_TRUE(SAYC::ChooseContestedCall(s)) << row.calls;
    EXPECT_EQ(s.m_nCallPlausibility[Code(row.marked)], Player::CORRECT) << row.calls;
    // Evaluated afresh and not copied, because the first situation already carries the rule's mark
    // and the frame is to be tried from the start.
    BridgeAIAuctionSituation framed = Evaluated(hand, auction, score, player);
    EXPECT_EQ(SAYC::AssertCorrectCallCount(framed), 1);
    EXPECT_EQ(framed.m_nCallPlausibility[Player::CALLCODE_PASS], Player::CORRECT) << row.calls;
  }
  EXPECT_EQ(Asserts(), 0);
}


// The follow-up dispatchers of our two-call lines: each of our lines with
// its groups of their lines ("1D+1H,1S,Pa:RULE" for 1D1H, 1D1S and 1DPa;
// "~2C+Db:RULE" also for Pa2CDb) and the rule they run, or "pass" for a pass
// whatever the hand. Every other their line is left to the uncontested
// rules.
const DispatcherLines kFollowLines[] = {
    {"1CDb",
     "1D+1H,1S,1N,2C,2D,2H,2S,2N,3C,3D,3H,3S,3N,Rd,Pa,PaRd,PaPa:1CDb-R1 "
     "1H+1S,1N,2C,2D,2H,2S,2N,3C,3D,3H,3S,3N,Rd,Pa,PaRd,PaPa:1CDb-R2 "
     "1S+1N,2C,2D,2H,2S,2N,3C,3D,3H,3S,3N,Rd,Pa,PaRd,PaPa:1CDb-R3 "
     "2D+2H,2S,2N,3C,3D,3H,3S,3N,Rd,Pa,PaRd,PaPa:1CDb-R4 2H+2S,2N,3C,3D,3H,3S,3N,Rd,Pa,PaRd,PaPa:1CDb-R5 "
     "2S+2N,3C,3D,3H,3S,3N,Rd,Pa,PaRd,PaPa:1CDb-R6"},
    {"1CRd",
     "Db+1D,1H,1S,Pa:1CRd-2C"},
    {"1C2D",
     "1D+2H,2S,2N,3C,3D,3H,3S,3N,4C,4D,4H,4S,4N,Db,Pa:1C2D-R7 "
     "1H+2H,2S,2N,3C,3D,3H,3S,3N,4C,4D,4H,4S,4N,Db,Pa:raise-to-3D "
     "1S+2H,2S,2N,3C,3D,3H,3S,3N,4C,4D,4H,4S,4N,Db,Pa:raise-to-3D "
     "2C+2H,2S,2N,3C,3D,3H,3S,3N,4C,4D,4H,4S,4N,Db,Pa:raise-to-3D Db+2D,2H,2S,2N,3C,Pa:raise-to-3D"},
    {"1C2H",
     "1D+2S,2N,3C,3D,3H,3S,3N,4C,4D,4H,4S,4N,Db,Pa:raise-H-game-15 "
     "1H+2S,2N,3C,3D,3H,3S,3N,4C,4D,4H,4S,4N,Db,Pa:1C2H-R8 "
     "1S+2S,2N,3C,3D,3H,3S,3N,4C,4D,4H,4S,4N,Db,Pa:raise-H-game-15 "
     "2D+2S,2N,3C,3D,3H,3S,3N,4C,4D,4H,4S,4N,Db,Pa:raise-H-game-15 Db+2H,2S,2N,3C,3D,Pa:raise-to-3H"},
    {"1C2S",
     "1D+2N,3C,3D,3H,3S,3N,4C,4D,4H,4S,4N,Db,Pa:raise-S-game-15 "
     "1H+2N,3C,3D,3H,3S,3N,4C,4D,4H,4S,4N,Db,Pa:raise-S-game-15 1S+2N,3C,3D,3H,3S,3N,4C,4D,4H,4S,4N,Db,Pa:1C2S-R9 "
     "2C+2N,3C,3D,3H,3S,3N,4C,4D,4H,4S,4N,Db,Pa:5C-4-or-3N "
     "2D+2N,3C,3D,3H,3S,3N,4C,4D,4H,4S,4N,Db,Pa:raise-S-game-15 "
     "2H+2N,3C,3D,3H,3S,3N,4C,4D,4H,4S,4N,Db,Pa:raise-S-game-15 Db+2H,2S,2N,3C,3D,3H,Pa:raise-to-3S"},
    {"1C2N",
     "Db+3C,3D,3H,3S,3N,4C,4D,4H,4S,4N,Db,Pa:bid-3C"},
    {"1C3C",
     "Db+3D,3H,3S,3N,4C,4D,4H,4S,4N,Db,Pa:pass"},
    {"1C3D",
     "2D+3H,3S,3N,4C,4D,4H,4S,4N,Db,Pa:5C-4-or-3N 2H+3H,3S,3N,4C,4D,4H,4S,4N,Db,Pa:5D-4-or-pass "
     "2S+3H,3S,3N,4C,4D,4H,4S,4N,Db,Pa:5D-4-or-pass"},
    {"1C3H",
     "2D+3S,3N,4C,4D,4H,4S,4N,Db,Pa:raise-to-4H 2H+3S,3N,4C,4D,4H,4S,4N,Db,Pa:5C-4-or-3N "
     "2S+3S,3N,4C,4D,4H,4S,4N,Db,Pa:raise-4H-15-or-4 2N+3S,3N,4C,4D,4H,4S,4N,Db,Pa:raise-4H-15-or-4 "
     "3D+3H,3S,3N,4C,4D,4S,4N,Db,Pa:raise-4H-15-or-4"},
    {"1C3S",
     "2D+3N,4C,4D,4H,4S,4N,Db,Pa:raise-to-4S 2H+3N,4C,4D,4H,4S,4N,Db,Pa:raise-to-4S "
     "2S+3N,4C,4D,4H,4S,4N,Db,Pa:5C-4-or-3N 2N+3N,4C,4D,4H,4S,4N,Db,Pa:raise-to-4S "
     "3D+3H,3N,4C,4D,4S,4N,Db,Pa:raise-to-4S 3H+3N,4C,4D,4H,4S,4N,Db,Pa:raise-to-4S"},
    {"1DDb",
     "1H+1S,1N,2C,2D,2H,2S,2N,3C,3D,3H,3S,3N,Rd,Pa,PaRd,PaPa:1DDb-R1 "
     "1S+1N,2C,2D,2H,2S,2N,3C,3D,3H,3S,3N,Rd,Pa,PaRd,PaPa:1DDb-R2 "
     "2C+2D,2H,2S,2N,3C,3D,3H,3S,3N,Rd,Pa,PaRd,PaPa:1DDb-R3 2H+2S,2N,3C,3D,3H,3S,3N,Rd,Pa,PaRd,PaPa:1DDb-R4 "
     "2S+2N,3C,3D,3H,3S,3N,Rd,Pa,PaRd,PaPa:1DDb-R5"},
    {"1DRd",
     "Db+1H,1S,2C,Pa:1DRd-2D"},
    {"1D2C",
     "Db+2C,2D,2H,2S,2N,3C,3D,3H,3S,3N,4C,4D,4H,4S,4N,Pa:raise-to-3C"},
    {"1D2H",
     "1H+2S,2N,3C,3D,3H,3S,3N,4C,4D,4H,4S,4N,Db,Pa:1D2H-R6 "
     "1S+2S,2N,3C,3D,3H,3S,3N,4C,4D,4H,4S,4N,Db,Pa:raise-H-game-15 "
     "2C+2S,2N,3C,3D,3H,3S,3N,4C,4D,4H,4S,4N,Db,Pa:raise-H-game-15 "
     "Db+2S,2N,3C,3D,3H,3S,3N,4C,4D,4H,4S,4N,Pa:raise-to-3H"},
    {"1D2S",
     "1H+2N,3C,3D,3H,3S,3N,4C,4D,4H,4S,4N,Pa:raise-S-game-15 1S+2N,3C,3D,3H,3S,3N,4C,4D,4H,4S,4N,Pa:1D2S-R7 "
     "2C+2N,3C,3D,3H,3S,3N,4C,4D,4H,4S,4N,Pa:raise-S-game-15 2D+2N,3C,3D,3H,3S,3N,4C,4D,4H,4S,4N,Pa:5D-4-or-3N "
     "2H+2N,3C,3D,3H,3S,3N,4C,4D,4H,4S,4N,Pa:raise-S-game-15 Db+2N,3C,3D,3H,3S,3N,4C,4D,4H,4S,4N,Pa:raise-to-3S"},
    {"1D2N",
     "Db+3C,3D,3H,3S,3N,4C,4D,4H,4S,4N,Db,Pa:bid-3D"},
    {"1D3C",
     "2C+3D,3H,3S,3N,4C,4D,4H,4S,4N,Db,Pa:5D-5-or-3N 2D+3D,3H,3S,3N,4C,4D,4H,4S,4N,Pa:5C-4-or-pass "
     "2H+3D,3H,3S,3N,4C,4D,4H,4S,4N,Pa:5C-4-or-pass 2S+3D,3H,3S,3N,4C,4D,4H,4S,4N,Pa:5C-4-or-pass "
     "Db+3D,3H,3S,3N,4C,4D,4H,4S,4N,Pa:pass"},
    {"1D3D",
     "Db+3H,3S,3N,4C,4D,4H,4S,4N,Pa:pass"},
    {"1D3H",
     "2C+3S,3N,4C,4D,4H,4S,4N,Db,Pa:raise-to-4H 2H+3S,3N,4C,4D,4H,4S,4N,Db,Pa:5D-5-or-3N "
     "2S+3S,3N,4C,4D,4H,4S,4N,Db,Pa:raise-4H-15-or-4 2N+3S,3N,4C,4D,4H,4S,4N,Db,Pa:5D-5-or-3N "
     "3C+3S,3N,4C,4D,4H,4S,4N,Db,Pa:raise-4H-15-or-4"},
    {"1D3S",
     "2C+3N,4C,4D,4H,4S,4N,Db,Pa:raise-to-4S 2H+3N,4C,4D,4H,4S,4N,Db,Pa:raise-to-4S "
     "2S+3N,4C,4D,4H,4S,4N,Db,Pa:5D-5-or-3N 2N+3N,4C,4D,4H,4S,4N,Db,Pa:raise-to-4S "
     "3C+3N,4C,4D,4H,4S,4N,Db,Pa:raise-4S-15-or-4 3H+3N,4C,4D,4H,4S,4N,Db,Pa:raise-4S-15-or-4"},
    {"1HDb",
     "2C+2D,2H,2S,2N,3C,3D,3H,3S,3N,Rd,Pa,PaRd,PaPa:1HDb-R1 2D+2H,2S,2N,3C,3D,3H,3S,3N,Rd,Pa,PaRd,PaPa:1HDb-R2"},
    {"1HRd",
     "Db+1S,2C,2D,Pa:1HRd-2H"},
    {"1H2C",
     "Db+2D,2H,2S,2N,3C,3D,3H,3S,3N,4C,4D,4H,4S,4N,Pa:raise-to-3C"},
    {"1H2D",
     "Db+2H,2S,2N,3C,3D,3H,3S,3N,4C,4D,4H,4S,4N,Pa:raise-to-3D"},
    {"1H2S",
     "1S+2N,3C,3D,3H,3S,3N,4C,4D,4H,4S,4N,Pa:1H2S-R3 2C+2N,3C,3D,3H,3S,3N,4C,4D,4H,4S,4N,Pa:raise-S-game-15 "
     "2D+2N,3C,3D,3H,3S,3N,4C,4D,4H,4S,4N,Pa:raise-S-game-15 2H+2N,3C,3D,3H,3S,3N,4C,4D,4H,4S,4N,Pa:4H-5-or-3N "
     "Db+2N,3C,3D,3H,3S,3N,4C,4D,4H,4S,4N,Pa:raise-to-3S"},
    {"1H2N",
     "Db+3C,3D,3H,3S,3N,4C,4D,4H,4S,4N,Db,Pa:4H-15-or-3H"},
    {"1H3C",
     "2C+3D,3H,3S,3N,4C,4D,4H,4S,4N,Db,Pa:4H-3-or-3N Db+3D,3H,3S,3N,4C,4D,4H,4S,4N,Pa:pass"},
    {"1H3D",
     "2D+3D,3H,3S,3N,4C,4D,4H,4S,4N,Db,Pa:4H-3-or-3N 2N+3D,3H,3S,3N,4C,4D,4H,4S,4N,Db,Pa:4H-3-or-3N "
     "Db+3H,3S,3N,4C,4D,4H,4S,4N,Pa:pass"},
    {"1H3H",
     "Db+3S,3N,4C,4D,4H,4S,4N,Pa:pass"},
    {"1H3S",
     "2C+3N,4C,4D,4H,4S,4N,Db,Pa:raise-to-4S 2D+3N,4C,4D,4H,4S,4N,Db,Pa:raise-to-4S "
     "2S+3N,4C,4D,4H,4S,4N,Db,Pa:4H-3-or-3N 3C+3N,4C,4D,4H,4S,4N,Db,Pa:raise-to-4S "
     "3D+3H,3N,4C,4D,4S,4N,Db,Pa:raise-to-4S"},
    {"1SDb",
     "2C+2D,2H,2S,2N,3C,3D,3H,3S,3N,Rd,Pa,PaRd,PaPa:1SDb-R4 2D+2H,2S,2N,3C,3D,3H,3S,3N,Rd,Pa,PaRd,PaPa:1SDb-R5"},
    {"1SRd",
     "Db+2C,2D,2H,Pa:1SRd-2S"},
    {"1S2C",
     "Db+2D,2H,2S,2N,3C,3D,3H,3S,3N,4C,4D,4H,4S,4N,Pa:raise-to-3C"},
    {"1S2D",
     "Db+2H,2S,2N,3C,3D,3H,3S,3N,4C,4D,4H,4S,4N,Pa:raise-to-3D"},
    {"1S2H",
     "Db+2S,2N,3C,3D,3H,3S,3N,4C,4D,4H,4S,4N,Pa:raise-to-3H"},
    {"1S2N",
     "Db+3C,3D,3H,3S,3N,4C,4D,4H,4S,4N,Pa:4S-15-or-3S"},
    {"1S3C",
     "2C+3D,3H,3S,3N,4C,4D,4H,4S,4N,Db,Pa:4S-5-or-3N Db+3D,3H,3S,3N,4C,4D,4H,4S,4N,Pa:pass"},
    {"1S3D",
     "2D+3H,3S,3N,4C,4D,4H,4S,4N,Db,Pa:4S-5-or-3N Db+3H,3S,3N,4C,4D,4H,4S,4N,Pa:pass"},
    {"1S3H",
     "2H+3S,3N,4C,4D,4H,4S,4N,Db,Pa:4S-5-or-3N 2S+3S,3N,4C,4D,4H,4S,4N,Db,Pa:4S-5-or-3N "
     "Db+3S,3N,4C,4D,4H,4S,4N,Pa:pass 3C+3S,3N,4C,4D,4H,4S,4N,Db,Pa:4H-3-or-3N "
     "3D+3H,3S,3N,4C,4D,4S,4N,Db,Pa:4H-3-or-3N"},
    {"1S3S",
     "Db+3N,4C,4D,4H,4S,4N,Pa:pass"},
    {"1N2D",
     "1C+2CPa,PaPa,Pa2CPa,PaPaPa:pass 1H+2CPa,PaPa,Pa2CPa,PaPaPa:pass 1S+2CPa,PaPa,Pa2CPa,PaPaPa:pass "
     "~2C+Db,Pa:pass"},
    {"1N2H",
     "1C+2CPa,2DPa,PaPa,Pa2CPa,Pa2DPa,PaPaPa:pass 1D+2CPa,2DPa,PaPa,Pa2CPa,Pa2DPa,PaPaPa:pass ~2C+Db,Pa:pass "
     "~2D+Db,Pa:pass"},
    {"1N2S",
     "1C+2CPa,2DPa,2HPa,PaPa,Pa2CPa,Pa2DPa,Pa2HPa,PaPaPa:pass "
     "1D+2CPa,2DPa,2HPa,PaPa,Pa2CPa,Pa2DPa,Pa2HPa,PaPaPa:pass "
     "1H+2CPa,2DPa,2HPa,PaPa,Pa2CPa,Pa2DPa,Pa2HPa,PaPaPa:pass "
     "1S+2CPa,2DPa,2HPa,PaPa,Pa2CPa,Pa2DPa,Pa2HPa,PaPaPa:pass ~2C+Db,Pa:pass ~2D+Db,Pa:pass ~2H+Db,Pa:pass"},
    {"1N3C",
     "~2C+Db,Pa:1N3C-R1 1D+2CPa,2DPa,2HPa,2SPa,2NPa,PaPa,Pa2CPa,Pa2DPa,Pa2HPa,Pa2SPa,Pa2NPa,PaPaPa:pass "
     "1H+2CPa,2DPa,2HPa,2SPa,2NPa,PaPa,Pa2CPa,Pa2DPa,Pa2HPa,Pa2SPa,Pa2NPa,PaPaPa:pass "
     "1S+2CPa,2DPa,2HPa,2SPa,2NPa,PaPa,Pa2CPa,Pa2DPa,Pa2HPa,Pa2SPa,Pa2NPa,PaPaPa:pass ~2D+Db,Pa:pass ~2H+Db,Pa:pass "
     "~2S+Db,Pa:pass ~2N+Db,Pa:pass"},
    {"1N3D",
     "~2D+Db,Pa:1N3D-R2 1H+2CPa,2DPa,2HPa,2SPa,2NPa,3CPa,PaPa,Pa2CPa,Pa2DPa,Pa2HPa,Pa2SPa,Pa2NPa,Pa3CPa,PaPaPa:pass "
     "~2H+Db,Pa:pass ~2S+Db,Pa:pass ~2N+Db,Pa:pass ~3C+Db,Pa:pass"},
    {"1N3H",
     "1C+2CPa,2DPa,2HPa,2SPa,2NPa,3CPa,3DPa,PaPa:raise-to-4H 1D+2CPa,2DPa,2HPa,2SPa,2NPa,3CPa,3DPa,PaPa:raise-to-4H "
     "1S+2CPa,2DPa,2HPa,2SPa,2NPa,3CPa,3DPa,PaPa:raise-to-4H ~2S+Pa:raise-to-4H ~2N+Pa:raise-to-4H "
     "~3C+Pa:raise-to-4H ~3D+Pa:raise-to-4H"},
    {"1N3S",
     "1C+2CPa,2DPa,2HPa,2SPa,2NPa,3CPa,3DPa,3HPa,PaPa:raise-to-4S "
     "1D+2CPa,2DPa,2HPa,2SPa,2NPa,3CPa,3DPa,3HPa,PaPa:raise-to-4S "
     "1H+2CPa,2DPa,2HPa,2SPa,2NPa,3CPa,3DPa,3HPa,PaPa:raise-to-4S ~2H+Pa:raise-to-4S ~2N+Pa:raise-to-4S "
     "~3C+Pa:raise-to-4S ~3D+Pa:raise-to-4S ~3H+Pa:raise-to-4S"},
    {"2C2D",
     "1C+DbDb,DbPa,PaDb,PaPa:pass 1H+DbDb,DbPa,PaDbDb,PaDbPa:pass 1S+DbDb,DbPa,PaDbDb,PaDbPa:pass "
     "1N+PaDb,PaPa,PaPaDb,PaPaPa:pass 1H+PaDb,PaPa,PaPaDb,PaPaPa:raise-to-3D 1S+PaDb,PaPa,PaPaDb,PaPaPa:raise-to-3D"},
    {"2C2H",
     "1C+2DDb,2DPa,DbPa,PaDb,PaPa:pass 1D+2DDb,PaDb:pass 1S+DbDb,DbPa,PaDbDb,PaDbPa:pass "
     "1N+2DDb,2DPa,PaDb,PaPa,Pa2DDb,Pa2DPa,PaPaDb,PaPaPa:pass 1D+2DPa,PaPa,Pa2DPa,PaPaPa:raise-H-game-15 "
     "1S+2DPa,PaPa,Pa2DPa,PaPaPa:raise-H-game-15"},
    {"2C2S",
     "1C+2DDb,2DPa,2HDb,2HPa,DbPa,PaDb,PaPa:pass 1D+2DDb,2HDb,PaDb:pass 1H+DbDb,DbPa,PaDbDb,PaDbPa:pass "
     "1N+2DDb,2DPa,2HDb,2HPa,PaDb,PaPa,Pa2DDb,Pa2DPa,Pa2HDb,Pa2HPa,PaPaDb,PaPaPa:pass "
     "1D+2DPa,2HPa,PaPa,Pa2DPa,Pa2HPa,PaPaPa:raise-S-game-15 1H+2DPa,2HPa,PaPa,Pa2DPa,Pa2HPa,PaPaPa:raise-S-game-15"},
    {"2C2N",
     "1C+2DDb,2DPa,2HDb,2HPa,2SDb,2SPa,DbDb,DbPa,PaDb,PaPa:pass 1H+DbDb,PaDbDb:pass 1S+DbDb,PaDbDb:pass "
     "1N+2DDb,2DPa,2HDb,2HPa,2SDb,2SPa,PaDb,PaPa,Pa2DDb,Pa2DPa,Pa2HDb,Pa2HPa,Pa2SDb,Pa2SPa,PaPaDb,PaPaPa:pass "
     "1D+2DPa:3N-15-SH 1D+2HPa:3N-15-S 1D+2SPa:3N-15-H 1D+DbPa,PaDbPa:3N-15 1D+PaPa,PaPaPa:3N-15-SH 1H+2DPa:3N-15-S "
     "1H+2HPa:3N-15-SD 1H+2SPa:3N-15-D 1H+DbPa,PaDbPa:3N-15-D 1H+PaPa,PaPaPa:3N-15-SD 1S+2DPa,Pa2DPa:3N-15-H "
     "1S+2HPa,Pa2HPa:3N-15-D 1S+2SPa,Pa2SPa:3N-15-HD 1S+DbPa,PaDbPa:3N-15-D 1S+PaPa,PaPaPa:3N-15-HD"},
    {"2C3C",
     "1D+2DDb,2DPa,2HDb,2HPa,2SDb,2SPa,2NDb,2NPa,PaDb,PaPa:pass "
     "1H+2DDb,2DPa,2HPa,2SDb,2SPa,2NDb,2NPa,3HDb,PaDb,PaPa:pass "
     "1S+2DDb,2DPa,2HDb,2HPa,2SDb,2SPa,2NDb,2NPa,PaDb,PaPa:pass "
     "1N+2DDb,2DPa,2HDb,2HPa,2SDb,2SPa,2NDb,2NPa,PaDb,PaPa,Pa2DDb,Pa2DPa,Pa2HDb,Pa2HPa,Pa2SDb,Pa2SPa,Pa2NDb,Pa2NPa,PaPaDb,PaPaPa:pass"},
    {"2C3H",
     "1C+2DDb,2DPa,2HDb,2HPa,2SDb,2SPa,2NDb,2NPa,3CDb,3CPa,3DDb,3DPa,DbPa,PaDb,PaPa:pass"},
    {"2C3S",
     "1C+2DDb,2DPa,2HDb,2HPa,2SDb,2SPa,2NDb,2NPa,3CDb,3CPa,3DDb,3DPa,3HDb,3HPa,DbPa,PaDb,PaPa:pass"},
    {"2D2H",
     "1D+DbPa,PaDb,PaPa:pass 1N+PaDb,PaPa,PaPaDb,PaPaPa:pass 1S+PaPa,PaPaPa:raise-H-game-15"},
    {"2D2S",
     "1D+2HDb,2HPa,DbPa,PaDb,PaPa:pass 1N+2HPa,PaPa,Pa2HPa,PaPaPa:pass 1H+2HPa,PaPa,Pa2HPa,PaPaPa:raise-S-game-15"},
    {"2D2N",
     "1D+2HDb,2HPa,2SDb,2SPa,DbPa,PaDb,PaPa:pass 1H+2HPa:3N-15-SC 1H+2SPa:3N-15-C 1H+DbPa,PaDbPa:3N-15-C "
     "1H+PaPa,PaPaPa:3N-15-SC 1S+2HPa:3N-15-C 1S+2SPa:3N-15-HC 1S+DbPa,PaDbPa:3N-15-C 1S+PaPa,PaPaPa:3N-15-HC"},
    {"2D3C",
     "1D+2HDb,2HPa,2SDb,2SPa,2NDb,2NPa,DbPa,PaDb,PaPa:pass"},
    {"2D3H",
     "1D+2HDb,2HPa,2SDb,2SPa,2NDb,2NPa,3CDb,3CPa,3DDb,3DPa,DbPa,PaDb,PaPa:pass"},
    {"2H2S",
     "1H+DbDb,DbPa,PaDb,PaPa,PaDbDb,PaDbPa,PaPaDb,PaPaPa:pass "
     "1N+DbDb,DbPa,PaDb,PaPa,PaDbDb,PaDbPa,PaPaDb,PaPaPa:pass 2D+PaPa,PaPaPa:raise-S-game-15"},
    {"2H2N",
     "1H+DbDb,DbPa,PaDb,PaPa,PaDbDb,PaDbPa,PaPaDb,PaPaPa:3C-5-or-3D 1S+2SPa:3N-15-DC 1S+PaPa,PaPaPa:3N-15-DC"},
    {"2H3C",
     "1H+DbDb,DbPa,PaDb,PaPa,PaDbDb,PaDbPa,PaPaDb,PaPaPa:pass"},
    {"2H3D",
     "1H+DbDb,DbPa,PaDb,PaPa,PaDbDb,PaDbPa,PaPaDb,PaPaPa:pass"},
    {"2H3H",
     "1S+2DPa,2SPa,2NPa,3CPa,PaPa:4H-with-15 2D+2SPa,2NPa,3CPa,3DPa,PaPa:raise-4H-15"},
    {"2H3S",
     "1H+2SDb,2SPa,3HDb,3HPa,PaDb,PaPa,PaPaDb,PaPaPa:pass"},
    {"2S2N",
     "1S+DbDb,DbPa,PaDb,PaPa,PaDbDb,PaDbPa,PaPaDb,PaPaPa:3C-5-or-3D"},
    {"2S3C",
     "1S+DbDb,DbPa,PaDb,PaPa,PaDbDb,PaDbPa,PaPaDb,PaPaPa:pass"},
    {"2S3D",
     "1S+DbDb,DbPa,PaDb,PaPa,PaDbDb,PaDbPa,PaPaDb,PaPaPa:pass"},
    {"2S3H",
     "1S+DbDb,DbPa,PaDb,PaPa,PaDbDb,PaDbPa,PaPaDb,PaPaPa:pass"},
    {"2S3S",
     "2D+2HPa,2NPa,3CPa,3DPa,PaPa:raise-4S-15 2H+2NPa,3CPa,3DPa,3HPa,PaPa:raise-4S-15"},
    {"2N3C",
     "1C+Pa2D:pass "
     "1D+Db3D,Db3H,DbDb,DbPa,Pa3H,PaDb,PaPa,PaDb3D,PaDb3H,PaDbDb,PaDbPa,PaPa3D,PaPa3H,PaPaDb,PaPaPa:pass "
     "1H+Db3D,Db3H,DbDb,DbPa,Pa3D,Pa3H,PaDb,PaPa,PaDb3D,PaDb3H,PaDbDb,PaDbPa,PaPa3D,PaPa3H,PaPaDb,PaPaPa:pass "
     "1S+Db3D,Db3H,DbDb,DbPa,Pa3D,Pa3H,PaDb,PaPa,PaDb3D,PaDb3H,PaDbDb,PaDbPa,PaPa3D,PaPa3H,PaPaDb,PaPaPa:pass "
     "1N+Pa3D,Pa3H,PaDb,PaPa,PaPa3D,PaPa3H,PaPaDb,PaPaPa:pass 2D+Pa3D,PaPa,PaPaPa:pass 2H+Pa3H,PaPa,PaPaPa:pass "
     "2S+Pa3S,PaPa,PaPaPa:pass"},
    {"2N3D",
     "1C+3C3H,3CDb,3CPa,Db3H,DbDb,DbPa,Pa3H,PaDb,PaPa,PaDb3H,PaDbDb,PaDbPa,PaPa3H,PaPaDb,PaPaPa:pass "
     "1D+3C3H,3CDb,3CPa,Db3H,DbDb,DbPa,Pa3H,PaDb,PaPa,PaDb3H,PaDbDb,PaDbPa,PaPa3H,PaPaDb,PaPaPa:pass "
     "1H+3C3H,3CDb,3CPa,Db3H,DbDb,DbPa,Pa3H,PaDb,PaPa,PaDb3H,PaDbDb,PaDbPa,PaPa3H,PaPaDb,PaPaPa:pass "
     "1S+3C3H,3CDb,3CPa,Db3H,DbDb,DbPa,Pa3H,PaDb,PaPa,PaDb3H,PaDbDb,PaDbPa,PaPa3H,PaPaDb,PaPaPa:pass "
     "1N+3C4H,3CDb,3CPa,Pa3H,PaDb,PaPa,PaPa3H,PaPaDb,PaPaPa:pass 2H+3D3H,3DPa,Pa3H,PaPa,PaPaPa:pass "
     "2S+3D3S,3DPa,Pa3S,PaPa,PaPaPa:pass"},
    {"2N3H",
     "1C+3CDb,3CPa,3DDb,3DPa,DbDb,DbPa,PaDb,PaPa,PaDbDb,PaDbPa,PaPaDb,PaPaPa:pass "
     "1D+3CDb,3CPa,3DDb,3DPa,DbDb,DbPa,PaDb,PaPa,PaDbDb,PaDbPa,PaPaDb,PaPaPa:pass "
     "1H+3CDb,3CPa,3DDb,3DPa,DbDb,DbPa,PaDb,PaPa,PaDbDb,PaDbPa,PaPaDb,PaPaPa:pass "
     "1S+3CDb,3CPa,3DDb,3DPa,DbDb,DbPa,PaDb,PaPa,PaDbDb,PaDbPa,PaPaDb,PaPaPa:pass "
     "1N+3CDb,3CPa,3DDb,3DPa,PaDb,PaPa,PaPaDb,PaPaPa:pass 2D+3C3D,3CPa,3DPa,Pa3D,PaPa,PaPaPa,PaPa3DPa:pass "
     "2S+3C3S,3CPa,3DPa,Pa3S,PaPa,PaPa3S,PaPaPa:pass"},
    {"2N3S",
     "1C+3DDb,3DPa,3HDb,3HPa,DbDb,DbPa,PaDb,PaPa,PaDbDb,PaDbPa,PaPaDb,PaPaPa:pass "
     "1D+3CDb,3CPa,3DDb,3DPa,3HDb,3HPa,DbDb,DbPa,PaDb,PaPa,PaDbDb,PaDbPa,PaPaDb,PaPaPa:pass "
     "1H+3CDb,3CPa,3DDb,3DPa,3HDb,3HPa,DbDb,DbPa,PaDb,PaPa,PaDbDb,PaDbPa,PaPaDb,PaPaPa:pass "
     "1S+3CDb,3CPa,3DDb,3DPa,3HDb,3HPa,DbDb,DbPa,PaDb,PaPa,PaDbDb,PaDbPa,PaPaDb,PaPaPa:pass "
     "1N+3CDb,3CPa,3DDb,3DPa,3HDb,3HPa,PaDb,PaPa,PaPaDb,PaPaPa:pass 2D+2HPa,3C3D,3CPa,3DPa,Pa3D,PaPa:pass "
     "2H+3C3H,3CPa,3D3H,3DPa,3HPa,Pa3H,PaPa:pass"},
};

// Our lines whose follow-up dispatcher lists no their line at all.
const char kFollowNothing[] =
    "1C1D 1C1H 1C1S 1C1N 1C2C 1D1H 1D1S 1D1N 1D2D 1H1S 1H1N 1H2H 1S1N 1S2S 1NDb 1NRd 1N2C 1N2N 2CDb 2CRd 2C3D "
    "2DDb 2DRd 2D3D 2D3S 2HDb 2HRd 2SDb 2SRd 2NDb 2NRd 3C3D 3C3H 3C3S 3CDb 3CRd 3D3H 3D3S 3DDb 3DRd 3H3S 3HDb "
    "3HRd 3SDb 3SRd";

// "1D+1H,Pa:RULE ~2C+Db:RULE" as their line codes and rules.
std::map<int32_t, std::string> FollowPairsOf(const std::string& text) {
  // "1D+1H,Pa:R" gives LINE_1D1H and LINE_1DPa, both with the rule R. The same beginning may
  // appear in several groups with different rules, as 1D does for our 2C2N; the groups are merged
  // into one map.
  std::map<int32_t, std::string> pairs;
  std::stringstream in(text);
  for (std::string group; in >> group;) {
    // The first plus ends the common beginning and the first colon ends the list of endings. Both
    // are required in each group, as the pieces below are cut at these positions.
    const size_t plus = group.find('+'), colon = group.find(':');
    const bool alsoAfterPass = group[0] == '~';
    // In "~2C+Db,Pa:pass" the plus is at position 3. The beginning starts at 1 and is 3 - 1 = 2
    // characters long, which gives "2C" without the tilde.
    const std::string prefix = group.substr(alsoAfterPass ? 1 : 0, plus - (alsoAfterPass ? 1 : 0));
    const std::string rule = group.substr(colon + 1);
    // The part between plus and colon, which is then split at its commas; an ending may itself
    // hold several calls, as "Pa2CPa" does.
    std::stringstream rest(group.substr(plus + 1, colon - plus - 1));
    for (std::string tail; std::getline(rest, tail, ',');) {
      // Unlike the reader for the doubler's lists, this one reports a line that is named twice:
      // the insertion fails and the first rule is kept. With lists this long a contradiction
      // between two groups would otherwise be hard to see.
      EXPECT_TRUE(pairs.emplace(LineCode("LINE_" + prefix + tail), rule).second) << prefix + tail;
      if (alsoAfterPass) {
        // A tilde adds the same line with a pass of theirs in front, so "~2C+Db" stands for both
        // 2CDb and Pa2CDb. It is subject to the same check for repetition.
        EXPECT_TRUE(pairs.emplace(LineCode("LINE_Pa" + prefix + tail), rule).second) << prefix + tail;
      }
    }
  }
  return pairs;
}

// The forms of one of our lines: a line that begins with our 1C opening has
// no form with a leading pass.
std::vector<std::string> FormsOf(const std::string& ours) {
  // Searching backwards from position 0 can match only at the very start. So "1C2D" yields itself
  // alone, while "1D2H" yields "1D2H" and "Pa1D2H".
  if (ours.rfind("1C", 0) == 0) return {ours};
  return {ours, "Pa" + ours};
}

// Where the contested dispatch by our line sends a line of ours.
const BridgeAIContestedEntry* RootEntry(int32_t ours) {
  // A plain search for our line in the contested dispatch. Null means that the line has no entry
  // there; one caller relies on this to show that a form must not exist, while the others check
  // for it before reading the entry.
  const auto& root = bridgeaicontested::Dispatchers()[bridgeaicontested::Contested];
  for (const auto& e : bridgeaicontested::Entries().subspan(root.m_nFirstEntry, root.m_nEntryCount))
    if (e.m_nLineCode == ours) return &e;
  return nullptr;
}

// Every form of each of our two-call lines reaches its own follow-up
// dispatcher, which lists exactly the their lines above with their rules
// and leaves every other line to the uncontested rules; our rebids after our
// redouble reach their rules.
TEST_F(BridgeAIContested, FollowUpDispatchersListTheirLines) {
  // Joins the lines that have lists with those that must list nothing, so that both kinds go
  // through the same checks; for the second kind the expected map is empty.
  std::vector<std::pair<std::string, std::string>> all;
  for (const DispatcherLines& row : kFollowLines) all.push_back({row.dispatcher, row.pairs});
  std::stringstream nothing(kFollowNothing);
  for (std::string ours; nothing >> ours;) all.push_back({ours, ""});
  // 119 lines of ours in total, so a line lost from either text is noticed even though nothing
  // else would miss it.
  EXPECT_EQ(all.size(), 15u + 14u + 25u + 11u + 54u);
  std::set<std::string> seen;
  for (const auto& [ours, pairs] : all) {
    // A line given twice, or given with a list and also among those that list nothing, would
    // contradict itself.
    EXPECT_TRUE(seen.insert(ours).second) << ours;
    const std::string name = "follow-" + ours;
    const BridgeAIContestedDispatcher* d = DispatcherNamed(name);
    ASSERT_NE(d, nullptr) << name;
    EXPECT_EQ(d->m_nOtherwise, BridgeAIContestedAction::Decline) << name;
    // For our lines that list nothing this requires the dispatcher to have no entries at all, and
    // not just none that are known.
    EXPECT_EQ(EntriesOf(*d), FollowPairsOf(pairs)) << name;
    for (const std::string& form : FormsOf(ours)) {
      // Both forms of our line, with and without a leading pass, must lead to one and the same
      // dispatcher, so their rules cannot drift apart.
      const BridgeAIContestedEntry* e = RootEntry(LineCode("LINE_" + form));
      ASSERT_NE(e, nullptr) << form;
      ASSERT_EQ(e->m_nAction, BridgeAIContestedAction::Dispatch) << form;
      EXPECT_STREQ(bridgeaicontested::Dispatchers()[e->m_nTarget].m_szName, name.c_str()) << form;
    }
    if (ours.rfind("1C", 0) == 0) {
      // The other half of the rule on forms: for a line that starts with our 1C, the form with a
      // leading pass must have no entry in the contested dispatch.
      EXPECT_EQ(RootEntry(LineCode("LINE_Pa" + ours)), nullptr) << ours;
    }
  }
  // These lines go from the contested dispatch straight to a rule, without a second look-up by
  // their line, so the rule runs whatever the opponents did. The forms with and without a leading
  // pass share one rule; 1CRd2C has just the one form.
  for (const auto& [ours, rule] : {std::pair{"1CRd2C", "rebid-1CRd2C"}, {"1DRd2D", "rebid-1DRd2D"},
                                   {"Pa1DRd2D", "rebid-1DRd2D"}, {"1HRd2H", "rebid-1HRd2H"},
                                   {"Pa1HRd2H", "rebid-1HRd2H"}, {"1SRd2S", "rebid-1SRd2S"},
                                   {"Pa1SRd2S", "rebid-1SRd2S"}}) {
    const BridgeAIContestedEntry* e = RootEntry(LineCode(std::string("LINE_") + ours));
    ASSERT_NE(e, nullptr) << ours;
    // The target may be used as a table index only after the action is known to be a rule.
    ASSERT_EQ(e->m_nAction, BridgeAIContestedAction::Rule) << ours;
    EXPECT_STREQ(bridgeaicontested::Tables()[e->m_nTarget].m_szName, rule) << ours;
  }
}

// Every pair of one form of our line and one their line that a follow-up
// dispatcher lists is handled by the contested entry and marks one call
// that its rule names (a pass where the rules pass whatever the hand); the
// same line of ours with any their line that its dispatcher does not list,
// and every line of the dispatchers that list nothing, is not handled.
TEST_F(BridgeAIContested, FollowUpPairsAreHandledExactlyAsListed) {
  // The expected rule for each their line, under our line without a leading pass.
  std::map<std::string, std::map<int32_t, std::string>> listed;
  std::set<int32_t> everyTheirLine;
  for (const DispatcherLines& row : kFollowLines) {
    listed[row.dispatcher] = FollowPairsOf(row.pairs);
    // Collects the their lines of all lists. Each line of ours is then tried with all of them, so
    // the lines meant for other dispatchers serve as the cases it must decline.
    for (const auto& [theirs, rule] : listed[row.dispatcher]) everyTheirLine.insert(theirs);
  }
  std::stringstream nothing(kFollowNothing);
  for (std::string ours; nothing >> ours;) listed[ours] = {};
  // For each table, every call that its steps name; the call marked for a pair has to be one of
  // those.
  std::map<std::string, std::set<int>> calls;
  for (const BridgeAIContestedTable& t : bridgeaicontested::Tables())
    for (const BridgeAIRuleStep& step : bridgeaicontested::Steps().subspan(t.m_nFirstStep, t.m_nStepCount))
      calls[t.m_szName].insert(step.m_nBid);
  // The lists use "pass" for entries that have no table. Entering it here like a rule lets the
  // check below treat both kinds alike.
  calls["pass"] = {Player::CALLCODE_PASS};
  const BridgeAIHand hand = AIHand("AS KS 2S AH 3H 4H KD 5D 6D QC 7C 8C 9C");
  BridgeAIScore score;
  BridgeAIPlayerSAYC player(Player::INTERMEDIATE);
  const BridgeAIAuction auction = AIAuction(Seat::North, "1C 1H");
  // Evaluated once and copied for each pair, since the hand and auction never change. Only the two
  // line codes are replaced, so the marked call can be checked against the rule's calls but not
  // for legality in a real auction.
  BridgeAIAuctionSituation base = Evaluated(hand, auction, score, player);
  SAYC::MarkLegalCalls(base);
  int handled = 0, declined = 0;
  for (const auto& [ours, pairs] : listed)
    for (const std::string& form : FormsOf(ours))
      for (int32_t theirs : everyTheirLine) {
        BridgeAIAuctionSituation s = base;
        s.m_nLineCode = LineCode("LINE_" + form);
        s.m_nOpposingLineCode = theirs;
        // Whether the pair is in the list decides everything that is expected of it: the return
        // value, the number of marks and, if it is listed, the calls that are possible.
        const auto rule = pairs.find(theirs);
        const bool listedHere = rule != pairs.end();
        ASSERT_EQ(SAYC::ChooseContestedCall(s), listedHere) << form << " / " << std::hex << theirs;
        // A declined pair must leave the situation unmarked, as the uncontested rules are asked
        // next.
        ASSERT_EQ(SAYC::CountCorrectCalls(s), listedHere ? 1 : 0) << form << " / " << std::hex << theirs;
        if (!listedHere) {
          ++declined;
          continue;
        }
        // Looked up with a checked access, so a rule name in the lists that matches no table
        // throws here and does not pass as an empty set. The mark is known to exist from the count
        // just before.
        EXPECT_TRUE(calls.at(rule->second).count(MarkedCall(s))) << form << " / " << std::hex << theirs;
        ++handled;
      }
  // Guards against loops that run over empty lists. Most their lines belong to other dispatchers,
  // so there must also be more declined pairs than handled ones.
  EXPECT_GT(handled, 2000);
  EXPECT_GT(declined, handled);
  EXPECT_EQ(Asserts(), 0);
}

// Rows of the rules that no real auction reaches (their bid below ours, or
// our leading pass before their opening), asked of the dispatch directly:
// the call marked, or "-" when the pair is not handled.
TEST_F(BridgeAIContested, FollowUpRowsNoAuctionReaches) {
  // Several rows come in pairs around a limit. After Pa1DDb, five diamonds give 1N and six give
  // 2D; after Pa1SRd, six spades give 2S and five pass. After 2H3H the hand with the queen of
  // diamonds has 4 + 3 + 2 + 4 + 2 = 15 points and bids 4H, while the jack instead makes 14 and
  // passes.
  const struct {
    const char* ours;
    const char* theirs;
    const char* hand;
    const char* call;
  } rows[] = {
      {"Pa1DDb", "1HPa", "KS 3S 2S 2H AD KD 4D 3D 2D QC 4C 3C 2C", "1N"},
      {"Pa1DDb", "1HPa", "KS 3S 2S 2H AD KD 5D 4D 3D 2D QC 3C 2C", "2D"},
      {"1DRd", "Db1D", "KS 3S 2S 3H 2H AD KD 4D 3D 2D QC 3C 2C", "-"},
      {"Pa1SRd", "Db2C", "AS KS 6S 5S 4S 3S 2H KD 3D 2D 4C 3C 2C", "2S"},
      {"Pa1SRd", "Db2C", "AS KS 5S 4S 3S 3H 2H KD 3D 2D 4C 3C 2C", "P"},
      {"1S3S", "Db3H", "AS KS 5S 4S 3S KH 3H 2H AD 3D 2D 3C 2C", "-"},
      {"2H3H", "1S2DPa", "AS KS 2S QH 2H AD QD 3D 2D 5C 4C 3C 2C", "4H"},
      {"2H3H", "1S2DPa", "AS KS 2S QH 2H AD JD 3D 2D 5C 4C 3C 2C", "P"},
      {"2H3H", "2DPaPa", "AS KS 2S QH 2H AD QD 3D 2D 5C 4C 3C 2C", "P"},
      {"1C3C", "Db3C", "AS KS 2S QH 2H AD QD 3D 2D 5C 4C 3C 2C", "-"},
  };
  BridgeAIScore score;
  BridgeAIPlayerSAYC player(Player::INTERMEDIATE);
  // Supplies a valid situation only; both line codes are replaced below, since the pairs in the
  // rows cannot be reached by bidding.
  const BridgeAIAuction auction = AIAuction(Seat::North, "1C 1H");
  for (const auto& row : rows) {
    const BridgeAIHand hand = AIHand(row.hand);
    // Evaluated again for each row, because the hands differ and their points and suit lengths are
    // what the rules look at.
    BridgeAIAuctionSituation s = Evaluated(hand, auction, score, player);
    SAYC::MarkLegalCalls(s);
    s.m_nLineCode = LineCode(std::string("LINE_") + row.ours);
    s.m_nOpposingLineCode = LineCode(std::string("LINE_") + row.theirs);
    const bool handled = std::string(row.call) != "-";
    // A wrong answer here ends the test, since comparing the call would make no sense when the
    // pair was not handled as expected.
    ASSERT_EQ(SAYC::ChooseContestedCall(s), handled) << row.ours << " / " << row.theirs;
    // For a declined pair nothing is marked, and the search for the marked call would return the
    // last call code, so there is nothing to compare.
    if (handled) {
      EXPECT_EQ(MarkedCall(s), Code(row.call)) << row.ours << " / " << row.theirs << " " << row.hand;
    }
  }
  EXPECT_EQ(Asserts(), 0);
}

}  // namespace
}  // namespace bridgeaitest
