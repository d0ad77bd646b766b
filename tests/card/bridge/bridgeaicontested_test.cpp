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

const char kNothingHand[] = "2S 3S 4S 2H 3H 4H 2D 3D 4D 2C 3C 4C 5C";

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
  return "?";
}

int32_t LineCode(const std::string& name) {
  int32_t code = 0;
  std::string why;
  EXPECT_TRUE(bridgetext::EncodeLineName(name, code, why)) << name << ": " << why;
  return code;
}

class BridgeAIContested : public BridgeAIValues {};

TEST_F(BridgeAIContested, CaseTable) {
  int rows = 0;
  for (const std::vector<std::string>& f : CaseRows("bridge/contested.tsv")) {
    ASSERT_EQ(f.size(), 10u) << f[0];
    SCOPED_TRACE(f[9] + ": " + f[0] + " / " + f[1]);
    BridgeBidCase c;
    c.m_sHand = f[0];
    c.m_sAuction = f[1];
    c.m_bVulnerable = f[2] == "1";
    c.m_bOpponentsVulnerable = f[3] == "1";
    c.m_nPartScore = std::stoi(f[4]);
    const BridgeBidAnswer answer = AskCase(c, f[5], f[6], f[7] == "1");
    EXPECT_STREQ(EntryName(answer.m_nEntry), f[8].c_str());
    EXPECT_EQ(Asserts(), 0) << bridgetest::DebugText();
    ++rows;
  }
  EXPECT_GE(rows, 30);
}

// Which pairs of lines the contested entry takes on, whatever the hand
// (stand-ins of later rules mark pass or decline as their places say).
TEST_F(BridgeAIContested, TheirLineAndOurLineDecideWhetherItIsHandled) {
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
      {"LINE_1H1S", "LINE_2C", false},  // a second call's dispatcher, not written yet
      {"LINE_1H1S2C", "LINE_2D", false},
  };
  const BridgeAIHand hand = AIHand(kNothingHand);
  BridgeAIScore score;
  BridgeAIPlayerSAYC player(Player::INTERMEDIATE);
  const BridgeAIAuction auction = AIAuction(Seat::North, "1C 1H");
  for (const auto& row : rows) {
    BridgeAIAuctionSituation s = Evaluated(hand, auction, score, player);
    SAYC::MarkLegalCalls(s);
    s.m_nLineCode = LineCode(row.ours);
    s.m_nOpposingLineCode = LineCode(row.theirs);
    EXPECT_EQ(SAYC::ChooseContestedCall(s), row.handled) << row.ours << " / " << row.theirs;
    EXPECT_EQ(SAYC::CountCorrectCalls(s), row.handled ? 1 : 0) << row.ours << " / " << row.theirs;
  }
  BridgeAIAuctionSituation s = Evaluated(hand, auction, score, player);
  SAYC::MarkLegalCalls(s);
  s.m_nLineCode = LINE_1C;
  s.m_nOpposingLineCode = BridgeAILineBuilder::NOT_ENCODABLE;
  EXPECT_FALSE(SAYC::ChooseContestedCall(s));
  EXPECT_EQ(Asserts(), 0);
}

TEST_F(BridgeAIContested, LineExamples) {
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
  const BridgeAIAuctionSituation s = Evaluated(hand, auction, score, player);
  EXPECT_EQ(s.m_nLineCode, LineCode("LINE_1C1H"));
  EXPECT_EQ(s.m_nOpposingLineCode, LINE_Pa3C);
  // Eight digits may be negative; a ninth makes the line unencodable.
  BridgeAILineBuilder line;
  for (int k = 0; k < 8; ++k) line.AddPass();
  EXPECT_LT(line.GetLineCode(), 0);
  line.AddPass();
  EXPECT_EQ(line.GetLineCode(), BridgeAILineBuilder::NOT_ENCODABLE);
  EXPECT_EQ(BridgeAILineBuilder::NOT_ENCODABLE, INT32_MAX);
}

std::set<int32_t> KeysOf(uint16_t d) {
  const BridgeAIContestedDispatcher& dispatcher = bridgeaicontested::Dispatchers()[d];
  std::set<int32_t> keys;
  for (const auto& e : bridgeaicontested::Entries().subspan(dispatcher.m_nFirstEntry, dispatcher.m_nEntryCount))
    keys.insert(e.m_nLineCode);
  return keys;
}

std::set<int32_t> Codes(const std::string& names) {
  std::set<int32_t> codes;
  std::stringstream in(names);
  for (std::string name; in >> name;) codes.insert(LineCode("LINE_" + name));
  return codes;
}

// The dispatchers list exactly their lines; the entries of each are sorted
// for the lookup, and each table's steps lie inside the steps.
TEST_F(BridgeAIContested, DispatchersListTheirLines) {
  EXPECT_STREQ(bridgeaicontested::Dispatchers()[bridgeaicontested::OverOpening].m_szName, "over-opening");
  EXPECT_STREQ(bridgeaicontested::Dispatchers()[bridgeaicontested::AfterOurPass].m_szName, "after-our-pass");
  EXPECT_STREQ(bridgeaicontested::Dispatchers()[bridgeaicontested::Contested].m_szName, "contested");
  EXPECT_EQ(KeysOf(bridgeaicontested::OverOpening), Codes("1C 1D 1H 1S 1N 2D 2H 2S 3C 3D 3H 3S"));
  EXPECT_EQ(KeysOf(bridgeaicontested::AfterOurPass),
            Codes("1CPa 1DPa 1HPa 1SPa 1NPa 2DPa 2HPa 2SPa 3CPa 3DPa 3HPa 3SPa 1C1D 1C1H 1C1S 1C1N 1C2C 1D1H 1D1S "
                  "1D1N 1D2D 1H1S 1H1N 1H2H 1S1N 1S2S"));
  const std::set<int32_t> contested = KeysOf(bridgeaicontested::Contested);
  EXPECT_EQ(contested.size(), 347u);
  for (const std::set<int32_t>& group :
       {Codes("1C 1D Pa1D 1H Pa1H 1S Pa1S 1N Pa1N 2C Pa2C 2D Pa2D 2H Pa2H 2S Pa2S 2N Pa2N 3C Pa3C 3D Pa3D 3H Pa3H 3S "
              "Pa3S Db PaDb"),
        Codes("1C1D 1CRd Pa1DDb 1D3S DbPa PaDb3S 3SRd Pa3SRd 2NRd"),
        Codes("1C2D3H 1D2H3S 1H2S3N 2S2N3D 1CRd2C Pa1SRd2S Db2C3D PaDb2D3S Db3D3S")})
    for (int32_t code : group) EXPECT_TRUE(contested.count(code)) << std::hex << code;
  for (int32_t code : Codes("Pa1C2D3H Pa1C1D PaDb2H3S Pa1CRd2C 1C2D4H")) EXPECT_FALSE(contested.count(code));
  for (const BridgeAIContestedDispatcher& d : bridgeaicontested::Dispatchers()) {
    const auto entries = bridgeaicontested::Entries().subspan(d.m_nFirstEntry, d.m_nEntryCount);
    EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(),
                               [](const auto& a, const auto& b) { return a.m_nLineCode < b.m_nLineCode; }))
        << d.m_szName;
  }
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
    EXPECT_LE(t.m_nFirstStep + t.m_nStepCount, bridgeaicontested::Steps().size()) << t.m_szName;
    EXPECT_GE(t.m_nStepCount, t.m_nRowCount) << t.m_szName;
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
  const auto& root = dispatchers[bridgeaicontested::Contested];
  const auto rootEntries = bridgeaicontested::Entries().subspan(root.m_nFirstEntry, root.m_nEntryCount);
  for (const auto& row : rows) {
    const int32_t ours = LineCode(std::string("LINE_") + row.ours);
    const auto first = std::find_if(rootEntries.begin(), rootEntries.end(),
                                    [&](const BridgeAIContestedEntry& e) { return e.m_nLineCode == ours; });
    ASSERT_NE(first, rootEntries.end()) << row.ours;
    ASSERT_EQ(first->m_nAction, BridgeAIContestedAction::Dispatch);
    const BridgeAIContestedDispatcher& d = dispatchers[first->m_nTarget];
    EXPECT_STREQ(d.m_szName, row.dispatcher);
    EXPECT_EQ(d.m_nOtherwise, BridgeAIContestedAction::Pass);
    std::map<int32_t, std::string> expected;
    std::stringstream in(row.pairs);
    for (std::string pair; in >> pair;) {
      const size_t colon = pair.find(':');
      expected[LineCode("LINE_" + pair.substr(0, colon))] = pair.substr(colon + 1);
    }
    std::map<int32_t, std::string> found;
    for (const auto& e : bridgeaicontested::Entries().subspan(d.m_nFirstEntry, d.m_nEntryCount)) {
      if (e.m_nAction == BridgeAIContestedAction::Pass) {
        found[e.m_nLineCode] = "pass";
        continue;
      }
      ASSERT_EQ(e.m_nAction, BridgeAIContestedAction::Rule) << d.m_szName;
      found[e.m_nLineCode] = bridgeaicontested::Tables()[e.m_nTarget].m_szName;
    }
    EXPECT_EQ(found, expected) << row.ours;
  }
}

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
  const BridgeAIContestedDispatcher* d = DispatcherNamed("our-Db");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->m_nOtherwise, BridgeAIContestedAction::Pass);
  std::map<int32_t, std::string> expected;
  std::stringstream in(kDoubleAnswerLines);
  for (std::string pair; in >> pair;) {
    const size_t colon = pair.find(':');
    expected[LineCode("LINE_" + pair.substr(0, colon))] = pair.substr(colon + 1);
  }
  EXPECT_EQ(expected.size(), 121u);
  std::map<int32_t, std::string> found;
  for (const auto& e : bridgeaicontested::Entries().subspan(d->m_nFirstEntry, d->m_nEntryCount)) {
    ASSERT_NE(e.m_nAction, BridgeAIContestedAction::Dispatch);
    ASSERT_NE(e.m_nAction, BridgeAIContestedAction::Decline);
    found[e.m_nLineCode] =
        e.m_nAction == BridgeAIContestedAction::Pass ? "-" : bridgeaicontested::Tables()[e.m_nTarget].m_szName;
  }
  EXPECT_EQ(found, expected);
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
    if (std::string(t.m_szName).rfind("Db-", 0) != 0) continue;
    ASSERT_TRUE(rows.count(t.m_szName)) << t.m_szName;
    EXPECT_EQ(t.m_nRowCount, rows.at(t.m_szName)) << t.m_szName;
    ++tables;
  }
  EXPECT_EQ(tables, static_cast<int>(rows.size()));
}

// "1C" "Pa" "Db" "Rd" as calls of an auction.
std::string CallOfDigits(const std::string& part) {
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
  const BridgeAIContestedDispatcher* d = DispatcherNamed(dispatcher);
  ASSERT_NE(d, nullptr) << dispatcher;
  std::mt19937 random(seed);
  BridgeAIPlayerSAYC player(Player::INTERMEDIATE);
  const auto entries = bridgeaicontested::Entries().subspan(d->m_nFirstEntry, d->m_nEntryCount);
  std::stringstream in(lines);
  for (std::string pair; in >> pair;) {
    const std::string name = pair.substr(0, pair.find(':'));
    const int32_t code = LineCode("LINE_" + name);
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const BridgeAIContestedEntry& x) { return x.m_nLineCode == code; });
    ASSERT_NE(found, entries.end()) << name;
    const BridgeAIContestedEntry& e = *found;
    std::vector<std::string> theirs;
    for (size_t i = 0; i < name.size(); i += 2) theirs.push_back(CallOfDigits(name.substr(i, 2)));
    const auto [calls, ours] = auctionOf(theirs);
    const BridgeAIAuction auction = AIAuction(Seat::North, calls);
    std::set<int> allowed;
    bool passes = e.m_nAction == BridgeAIContestedAction::Pass;
    std::span<const BridgeAIRuleStep> steps;
    if (e.m_nAction == BridgeAIContestedAction::Rule) {
      const BridgeAIContestedTable& t = bridgeaicontested::Tables()[e.m_nTarget];
      steps = bridgeaicontested::Steps().subspan(t.m_nFirstStep, t.m_nStepCount);
      for (const BridgeAIRuleStep& step : steps) allowed.insert(step.m_nBid);
      passes = allowed.count(Player::CALLCODE_PASS) > 0;
    }
    if (passes) allowed.insert(Player::CALLCODE_PASS);
    for (int deal = 0; deal < 60; ++deal) {
      const BridgeAIRandomDeal hands(random);
      const BridgeAIHand& hand = hands.hands[auction.GetCurrentCallSeat().GetIndex()];
      BridgeAIScore score;
      score.SetVulnerable(Seat::North.GetPartnership(), random() % 2 == 0);
      score.SetVulnerable(Seat::East.GetPartnership(), random() % 2 == 0);
      if (!scoreFree)
        score.SetPartScore(auction.GetCurrentCallSeat().GetPartnership(), static_cast<int>(random() % 4) * 20);
      BridgeAIAuctionSituation base = Evaluated(hand, auction, score, player);
      SAYC::MarkLegalCalls(base);
      ASSERT_EQ(base.m_nLineCode, ours) << calls;
      ASSERT_EQ(base.m_nOpposingLineCode, code) << calls;
      BridgeAIAuctionSituation s = base;
      ASSERT_TRUE(SAYC::ChooseContestedCall(s)) << calls;
      ASSERT_EQ(SAYC::CountCorrectCalls(s), 1) << calls;
      int call = 0;
      while (s.m_nCallPlausibility[call] != Player::CORRECT) ++call;
      ASSERT_TRUE(allowed.count(call)) << calls << ": " << call;
      ASSERT_TRUE(passes || call != Player::CALLCODE_PASS) << calls;
      ASSERT_TRUE(auction.IsCallLegal(Player::GetCallFromCode(call))) << calls << ": " << call;
      ++checked;
      if (steps.empty() || !scoreFree) continue;
      for (int vul = 0; vul < 4; ++vul)
        for (int part : {0, 60}) {
          BridgeAIAuctionSituation other = base;
          other.m_bOurSideVulnerable = (vul & 1) != 0;
          other.m_bTheirSideVulnerable = (vul & 2) != 0;
          other.m_nOurPartScore = other.m_nTheirPartScore = part;
          BridgeAIRunSteps(steps, bridgeaicontested::Tests(), bridgeaicontested::Marks(), other);
          ASSERT_EQ(other.m_nCallPlausibility[call], Player::CORRECT) << calls << " vul " << vul << " part " << part;
          ASSERT_EQ(SAYC::CountCorrectCalls(other), 1) << calls;
        }
    }
  }
}

// The answer to partner's double, at once or after our pass.
TEST_F(BridgeAIContested, DoubleAnswersInRandomAuctions) {
  int checked = 0;
  RandomAuctionsKeepToTheTables(
      "our-Db", kDoubleAnswerLines, 67,
      [](const std::vector<std::string>& theirs) {
        return theirs.size() == 3
                   ? std::make_pair(theirs[0] + " P " + theirs[1] + " X " + theirs[2], LINE_PaDb)
                   : std::make_pair(theirs[0] + " X " + theirs[1], LINE_Db);
      },
      true, checked);
  EXPECT_EQ(checked, 121 * 60);
  EXPECT_EQ(Asserts(), 0) << bridgetest::DebugText().substr(0, 2000);
}

// Partner's call after our 1NT opening, overcall or reopening; and the
// row counts of the tables as the generator compiled them for each line.
TEST_F(BridgeAIContested, OneNotrumpLinesInRandomAuctions) {
  int checked = 0;
  RandomAuctionsKeepToTheTables(
      "our-1N", kOneNotrumpLines, 141,
      [](const std::vector<std::string>& theirs) {
        if (theirs.size() == 1) return std::make_pair("1N " + theirs[0], LINE_1N);
        if (theirs.size() == 2) return std::make_pair(theirs[0] + " 1N " + theirs[1], LINE_1N);
        return std::make_pair(theirs[0] + " P " + theirs[1] + " 1N " + theirs[2], LINE_Pa1N);
      },
      false, checked);
  EXPECT_EQ(checked, 28 * 60);
  EXPECT_EQ(Asserts(), 0) << bridgetest::DebugText().substr(0, 2000);
  const std::map<std::string, int> rows = {
      {"1N-C1", 9},    {"1N-2C", 7},     {"1N-2D", 7},     {"1N-2H", 8},     {"1N-2S", 7},    {"1N-C3", 6},
      {"1N-3C", 7},    {"1N-3D", 6},     {"1N-3H", 4},     {"1N-3S", 3},     {"1N-1CPa", 14}, {"1N-1DPa", 14},
      {"1N-1HPa", 11}, {"1N-1SPa", 11},  {"1N-1C2C", 9},   {"1N-1D2D", 9},   {"1N-1H2H", 8},  {"1N-1S2S", 7},
      {"1N-1C3C", 4},  {"1N-1D3D", 4},   {"1N-1H3H", 3},   {"1N-1S3S", 2},   {"1N-1H4H", 1},  {"1N-1S4S", 1},
      {"1N-1CPaPa", 8}, {"1N-1DPaPa", 8}, {"1N-1HPaPa", 8}, {"1N-1SPaPa", 8}};
  std::map<std::string, int> found;
  for (const BridgeAIContestedTable& t : bridgeaicontested::Tables())
    if (std::string(t.m_szName).rfind("1N-", 0) == 0) found[t.m_szName] = t.m_nRowCount;
  EXPECT_EQ(found, rows);
}

// Seeded random auctions in which the opponents have bid or doubled, with
// random hands and scores: exactly one call CORRECT, and it is legal.
void Fuzz(unsigned seed, int count) {
  std::mt19937 random(seed);
  BridgeAIPlayerSAYC player(Player::INTERMEDIATE);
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
    BridgeAIAuctionSituation s = Evaluated(hand, auction, score, player);
    // Their line holds a bid or a double: a contested auction.
    bool theyActed = false;
    for (uint32_t rest = static_cast<uint32_t>(s.m_nOpposingLineCode); rest != 0; rest >>= 4)
      theyActed = theyActed || (rest & 15) != BridgeAILineBuilder::PASS_DIGIT;
    if (!theyActed) continue;
    ++done;
    ASSERT_EQ(SAYC::AssertCorrectCallCount(s), 1) << std::hex << s.m_nLineCode << " / " << s.m_nOpposingLineCode;
    int call = 0;
    while (s.m_nCallPlausibility[call] != Player::CORRECT) ++call;
    ASSERT_TRUE(auction.IsCallLegal(Player::GetCallFromCode(call)));
  }
}

TEST_F(BridgeAIContested, RandomContestedAuctions) {
  Fuzz(66, 100000);
  EXPECT_EQ(Asserts(), 0) << bridgetest::DebugText().substr(0, 2000);
}

}  // namespace
}  // namespace bridgeaitest
