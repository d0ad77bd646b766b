// The auction as the bidding rules read it: call codes, suit codes, the two
// line codes of the seat to call, its position, the doubled flags, whether
// its side bid last, the score situation, and the generated LINE_ constants
// against the encoder.
#include <sstream>

#include "bridgeaibiddingtesting.h"

namespace bridgeaitest {
namespace {

class BridgeAILineCodeTest : public BridgeAIValues {
 protected:
  // The situation of the seat to call after the calls, dealt from North.
  BridgeAIAuctionSituation Lines(const std::string& calls, const Seat& dealer = Seat::North) {
    m_oAuction = AIAuction(dealer, calls);
    BridgeAIAuctionSituation situation;
    situation.m_pbaAuction = &m_oAuction;
    EncodeAuctionLines(situation);
    return situation;
  }

  BridgeAIAuction m_oAuction;
};

TEST_F(BridgeAILineCodeTest, CallAndSuitCodes) {
  const struct {
    int code;
    const char* call;
  } rows[] = {{0, "P"}, {1, "1C"}, {5, "1N"}, {6, "2C"}, {19, "4S"}, {35, "7N"}, {36, "X"}, {37, "XX"}};
  for (const auto& row : rows) {
    EXPECT_EQ(Code(row.call), row.code) << row.call;
    EXPECT_EQ(Bytes(Player::GetCallFromCode(row.code)), Bytes(ToAICall(bridgetest::Calls(row.call).at(0))));
  }
  for (int code = 0; code < Player::CALLCODE_COUNT; ++code)
    EXPECT_EQ(Player::GetCodeFromCall(Player::GetCallFromCode(code)), code);
  const Card::Suit* suits[] = {&Card::ClubsSuit, &Card::DiamondsSuit, &Card::HeartsSuit, &Card::SpadesSuit};
  for (int code = 0; code < 4; ++code) {
    EXPECT_EQ(&Player::GetSuitFromCode(code), suits[code]);
    EXPECT_EQ(Player::GetSuitCodeOfSuit(*suits[code]), code);
  }
  EXPECT_EQ(Asserts(), 0);
  // Outside the codes: clubs and pass, after the assertions.
  EXPECT_EQ(&Player::GetSuitFromCode(4), &Card::ClubsSuit);
  EXPECT_EQ(Asserts(), 1);
  EXPECT_EQ(&Player::GetCallFromCode(-1).GetType(), &Call::Pass);
  EXPECT_EQ(&Player::GetCallFromCode(38).GetType(), &Call::Pass);
  EXPECT_EQ(Asserts(), 5);
}

// Builds an auction in which one side makes exactly the calls of a line
// name: the side opens when its first call is a bid, else North opens one
// club for the other side. Between the side's calls the other side passes,
// or doubles, redoubles or bids the cheapest bid when the side's next call
// needs it or a pass would end the auction. False for a line that cannot
// arise in a legal auction.
class LineAuction {
 public:
  explicit LineAuction(const std::string& name) {
    std::string calls = name.substr(5);
    for (size_t i = 0; i < calls.size(); i += 2) {
      const std::string word = calls.substr(i, 2);
      m_vCalls.push_back(word == "Pa" ? "P" : word == "Db" ? "X" : word == "Rd" ? "XX" : word);
    }
    if (calls == "OPEN") m_vCalls.clear();
  }

  bool Build(BridgeAIAuction& auction) const {
    auction.StartAuction(Seat::North);
    const bool opens = !m_vCalls.empty() && m_vCalls[0] != "P" && m_vCalls[0] != "X" && m_vCalls[0] != "XX";
    if (!opens) auction.AddCall(Player::GetCallFromCode(1));
    for (size_t i = 0; i < m_vCalls.size(); ++i) {
      const BridgeAICall ours = ToAICall(bridgetest::Calls(m_vCalls[i]).at(0));
      if (i > 0 && !AddOpponentCall(auction, ours)) return false;
      if (!auction.IsCallLegal(ours)) return false;
      auction.AddCall(ours);
    }
    return auction.IsAuctionInProgress();
  }

 private:
  static bool AddOpponentCall(BridgeAIAuction& auction, const BridgeAICall& ours) {
    const int order[] = {Player::CALLCODE_PASS, Player::CALLCODE_DOUBLE, Player::CALLCODE_REDOUBLE};
    for (int k = 0; k < 3 + 35; ++k) {
      const BridgeAICall theirs = Player::GetCallFromCode(k < 3 ? order[k] : k - 2);
      if (!auction.IsCallLegal(theirs)) continue;
      BridgeAIAuction trial = auction;
      trial.AddCall(theirs);
      if (!trial.IsAuctionInProgress() || !trial.IsCallLegal(ours)) continue;
      trial.AddCall(ours);
      if (!trial.IsAuctionInProgress()) continue;
      auction.AddCall(theirs);
      return true;
    }
    return false;
  }

  std::vector<std::string> m_vCalls;
};

// The line the next caller sees as the other side's (or, for LINE_OPEN,
// its own after the other side's opening); false when the line cannot
// arise.
bool EncodedLine(const std::string& name, int32_t& value) {
  BridgeAIAuction auction;
  if (!LineAuction(name).Build(auction)) return false;
  BridgeAIAuctionSituation situation;
  situation.m_pbaAuction = &auction;
  EncodeAuctionLines(situation);
  value = name == "LINE_OPEN" ? situation.m_nLineCode : situation.m_nOpposingLineCode;
  return true;
}

TEST_F(BridgeAILineCodeTest, WorkedExamples) {
  const struct {
    const char* name;
    int32_t value;
  } rows[] = {
      {"LINE_OPEN", 0x0},         {"LINE_1C", 0x1},
      {"LINE_1N", 0x5},           {"LINE_2C", 0x6},
      {"LINE_2N", 0xA},           {"LINE_3C", 0xD6},
      {"LINE_3N", 0xDA},          {"LINE_4H", 0xDD8},
      {"LINE_1C1D", 0x12},        {"LINE_1C2C", 0x11},
      {"LINE_1C2D", 0x17},        {"LINE_1C3C", 0x16},
      {"LINE_1C3H", 0x1D8},       {"LINE_1C5C", 0x1DD6},
      {"LINE_1N2C", 0x51},        {"LINE_1N3N", 0x5A},
      {"LINE_1N4N", 0x5DA},       {"LINE_1H2C4H", 0x31D8},
      {"LINE_2D5D", 0x7D7},       {"LINE_1S2C2D2H2N", 0x41235},
      {"LINE_2C2D2N3C3D3H", 0x625123}, {"LINE_1CPa", 0x1E},
      {"LINE_1CPaPa", 0x1EE},     {"LINE_1CRd", 0x1C},
      {"LINE_1CPaRd", 0x1EC},     {"LINE_Pa", 0xE},
      {"LINE_Db", 0xB},           {"LINE_PaDb", 0xEB},
      {"LINE_Pa1N", 0xE5},        {"LINE_Db1D", 0xB2},
      {"LINE_PaDb1D", 0xEB2},
  };
  for (const auto& row : rows) {
    int32_t value = -1;
    ASSERT_TRUE(EncodedLine(row.name, value)) << row.name;
    EXPECT_EQ(value, row.value) << row.name;
  }
  EXPECT_EQ(Asserts(), 0);
}

TEST_F(BridgeAILineCodeTest, GeneratedConstantsAreTheirNamesEncoded) {
  // A name whose calls cannot arise still has the value its name spells.
  EXPECT_EQ(LINE_Pa1C, 0xE1);
  EXPECT_EQ(LINE_OPEN, 0);
  EXPECT_EQ(LINE_Pa, 0xE);
  int checked = 0;
  for (const BridgeAILineConstant& line : BRIDGEAI_LINE_CONSTANTS) {
    int32_t value = -1;
    if (!EncodedLine(line.m_szName, value)) continue;
    EXPECT_EQ(value, line.m_nLineCode) << line.m_szName;
    ++checked;
  }
  EXPECT_GE(checked, static_cast<int>(std::size(BRIDGEAI_LINE_CONSTANTS)) - 1);
  EXPECT_EQ(Asserts(), 0);
}

TEST_F(BridgeAILineCodeTest, TheSeatToCall) {
  // Responder's right-hand opponent (East) after 1C (P) 1H (P) 2H.
  BridgeAIAuctionSituation s = Lines("1C P 1H P 2H");
  EXPECT_EQ(s.m_pbsSeat, &Seat::East);
  EXPECT_EQ(s.m_nPosition, 2);
  EXPECT_EQ(s.m_nOpposingLineCode, 0x133);
  EXPECT_EQ(s.m_nLineCode, 0xEE);
  EXPECT_FALSE(s.m_bOurSideHasLastBid);
  // Passes before the opening bid do not count: dealer West passes, North
  // opens, East passes; South sees East-West's line as that one pass.
  s = Lines("P 1S P", Seat::West);
  EXPECT_EQ(s.m_pbsSeat, &Seat::South);
  EXPECT_EQ(s.m_nPosition, 4);
  EXPECT_EQ(s.m_nLineCode, 0x4);
  EXPECT_EQ(s.m_nOpposingLineCode, 0xE);
  EXPECT_TRUE(s.m_bOurSideHasLastBid);
  EXPECT_EQ(Asserts(), 0);
}

TEST_F(BridgeAILineCodeTest, NobodyHasBid) {
  for (const char* calls : {"", "P", "P P P"}) {
    const BridgeAIAuctionSituation s = Lines(calls);
    EXPECT_EQ(s.m_nLineCode, LINE_OPEN) << calls;
    EXPECT_EQ(s.m_nOpposingLineCode, LINE_OPEN) << calls;
    EXPECT_TRUE(s.m_bOurSideHasLastBid) << calls;
  }
  EXPECT_EQ(Lines("P P").m_nPosition, 3);
  EXPECT_EQ(Asserts(), 0);
}

TEST_F(BridgeAILineCodeTest, PassesOnlyAndTheNinthDigit) {
  // North-South bid one step at a time while East-West pass: eight calls
  // each still fit, nine do not.
  std::ostringstream calls;
  const char* bids[] = {"1C", "1D", "1H", "1S", "1N", "2C", "2D", "2H", "2S"};
  for (int k = 0; k < 8; ++k) calls << bids[k] << " P ";
  BridgeAIAuctionSituation s = Lines(calls.str());
  EXPECT_EQ(s.m_pbsSeat, &Seat::North);
  EXPECT_EQ(s.m_nOpposingLineCode, static_cast<int32_t>(0xEEEEEEEEu));
  EXPECT_EQ(s.m_nLineCode, 0x12345123);
  calls << bids[8] << " P";
  s = Lines(calls.str());
  EXPECT_EQ(s.m_pbsSeat, &Seat::South);
  EXPECT_EQ(s.m_nLineCode, BridgeAILineBuilder::NOT_ENCODABLE);
  EXPECT_EQ(s.m_nOpposingLineCode, BridgeAILineBuilder::NOT_ENCODABLE);
  EXPECT_EQ(Lines("1C P").m_nOpposingLineCode, 0xE);
  EXPECT_EQ(Lines("1C P 1D P").m_nOpposingLineCode, 0xEE);
  EXPECT_EQ(Asserts(), 0);
}

TEST_F(BridgeAILineCodeTest, DoubledFlags) {
  BridgeAIAuctionSituation s = Lines("1C X");
  EXPECT_TRUE(s.m_bDoubled);
  EXPECT_FALSE(s.m_bRedoubled);
  s = Lines("1C X XX");
  EXPECT_FALSE(s.m_bDoubled);
  EXPECT_TRUE(s.m_bRedoubled);
  s = Lines("1C X XX P");
  EXPECT_TRUE(s.m_bRedoubled);
  s = Lines("1C X XX 1D");
  EXPECT_FALSE(s.m_bDoubled);
  EXPECT_FALSE(s.m_bRedoubled);
  EXPECT_EQ(Asserts(), 0);
}

TEST_F(BridgeAILineCodeTest, OurSideHasLastBid) {
  // North opens 1S, East overcalls 2H: South has not the last bid.
  EXPECT_FALSE(Lines("1S 2H").m_bOurSideHasLastBid);
  // After 1S (2H) 2S (P) North, the opener, has.
  BridgeAIAuctionSituation s = Lines("1S 2H 2S P");
  EXPECT_EQ(s.m_pbsSeat, &Seat::North);
  EXPECT_TRUE(s.m_bOurSideHasLastBid);
  EXPECT_EQ(s.m_nLineCode, 0x44);
  EXPECT_EQ(s.m_nOpposingLineCode, 0x8E);
  EXPECT_EQ(Asserts(), 0);
}

TEST_F(BridgeAILineCodeTest, ScoreSituation) {
  BridgeAIScore score;
  score.SetVulnerable(BridgeAIPartnership::EastWest, true);
  score.SetPartScore(BridgeAIPartnership::NorthSouth, 40);
  score.SetPartScore(BridgeAIPartnership::EastWest, 70);
  BridgeAIPlayerSituation s;
  s.m_pbsScore = &score;
  s.m_pbsSeat = &Seat::West;
  FillScoreSituation(s);
  EXPECT_TRUE(s.m_bOurSideVulnerable);
  EXPECT_FALSE(s.m_bTheirSideVulnerable);
  EXPECT_EQ(s.m_nOurPartScore, 70);
  EXPECT_EQ(s.m_nTheirPartScore, 40);
  BridgeAIPlayerSituation copy;
  CopyScoreSituation(s, copy);
  EXPECT_TRUE(copy.m_bOurSideVulnerable);
  EXPECT_EQ(copy.m_nOurPartScore, 70);
  EXPECT_EQ(copy.m_nTheirPartScore, 40);
  EXPECT_EQ(Asserts(), 0);
  // Without a seat nothing is filled, after the assertion.
  BridgeAIPlayerSituation empty;
  empty.m_pbsScore = &score;
  FillScoreSituation(empty);
  EXPECT_EQ(empty.m_nOurPartScore, 0);
  EXPECT_EQ(Asserts(), 1);
}

}  // namespace
}  // namespace bridgeaitest
