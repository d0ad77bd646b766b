// Shared by the tests of the bidding player: auctions written as calls from a
// dealer and the call situation of the seat to call.
#pragma once

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "tools/common/bridgebidcase.h"

#include "Card/bridge/bridgeaistandard.h"
#include "bridgeaitesting.h"
#include "tools/common/bridgeairandom.h"

namespace bridgeaitest {

using SAYC = BridgeAIPlayerSAYC;
using Player = BridgeAIPlayer;

// A hand of no values at all: no honour, no long suit.
inline constexpr char kNothingHand[] = "2S 3S 4S 2H 3H 4H 2D 3D 4D 2C 3C 4C 5C";

// The auction of the calls ("1C P 1H X") in turn from the dealer; the test
// fails at the first illegal call.
inline BridgeAIAuction AIAuction(const Seat& dealer, const std::string& calls) {
  BridgeAIAuction auction;
  auction.StartAuction(dealer);
  for (int call : bridgetest::Calls(calls)) {
    EXPECT_TRUE(auction.IsCallLegal(ToAICall(call))) << calls;
    auction.AddCall(ToAICall(call));
  }
  return auction;
}

// The uncontested auction of our side's calls (codes), the opponents passing
// after each, dealt so that North is to call next.
inline BridgeAIAuction UncontestedAuction(const std::vector<int>& ours) {
  BridgeAIAuction auction;
  auction.StartAuction(Seat::FromIndex(ours.size() % 2 == 0 ? 0 : 2));
  for (int code : ours) {
    auction.AddCall(Player::GetCallFromCode(code));
    auction.AddCall(BridgeAICall(Call::Pass));
  }
  return auction;
}

// The call code of "1C", "P", "X", "XX".
inline int Code(const std::string& call) { return Player::GetCodeFromCall(ToAICall(bridgetest::Calls(call).at(0))); }

// The situation of the seat to call, evaluated and with its score, before
// any call is marked.
inline BridgeAIAuctionSituation Evaluated(const BridgeAIHand& hand, const BridgeAIAuction& auction,
                                          const BridgeAIScore& score, const BridgeAIPlayer& opponents) {
  BridgeAIAuctionSituation situation;
  situation.m_pbhHand = &hand;
  situation.m_pbaAuction = &auction;
  situation.m_pbsScore = &score;
  situation.m_pbpaiOpponentUnderstanding = &opponents;
  SAYC::EvaluateHand(situation);
  FillScoreSituation(situation);
  return situation;
}
// The situation points at the hand and the auction: a temporary one would be
// gone before the rules read it.
BridgeAIAuctionSituation Evaluated(BridgeAIHand&&, const BridgeAIAuction&, const BridgeAIScore&,
                                   const BridgeAIPlayer&) = delete;
BridgeAIAuctionSituation Evaluated(const BridgeAIHand&, BridgeAIAuction&&, const BridgeAIScore&,
                                   const BridgeAIPlayer&) = delete;

// The rows of a case table under the fixtures, each as its fields between
// tabs ("-" an empty one); blank lines and "#" lines left out.
inline std::vector<std::vector<std::string>> CaseRows(const std::string& name) {
  std::vector<std::vector<std::string>> rows;
  std::ifstream in(std::string(PELLOR_FIXTURES) + "/" + name);
  EXPECT_TRUE(in) << name;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::stringstream fieldsIn(line);
    for (std::string field; std::getline(fieldsIn, field, '\t');) fields.push_back(field == "-" ? "" : field);
    rows.push_back(fields);
  }
  return rows;
}

// "1S:2 Pass:1" in any order.
inline std::multiset<std::string> MarkSet(const std::string& text) {
  std::multiset<std::string> marks;
  std::stringstream in(text);
  for (std::string mark; in >> mark;) marks.insert(mark);
  return marks;
}

// Asks the case's question and checks the call, the lesser marks ("1S:2
// Pass:1" in any order) and the settled flag.
inline BridgeBidAnswer AskCase(const BridgeBidCase& c, const std::string& call, const std::string& marks,
                               bool settled) {
  BridgeBidAnswer answer;
  std::string why;
  host::Headless().ClearRecords();
  EXPECT_TRUE(BridgeBidAsk(c, answer, why)) << why;
  EXPECT_EQ(answer.m_nCorrect, 1);
  EXPECT_EQ(BridgeBidCallName(answer.m_nCall), call);
  EXPECT_EQ(MarkSet(BridgeBidLesserMarks(answer)), MarkSet(marks));
  EXPECT_EQ(answer.m_bSettled, settled);
  return answer;
}

}  // namespace bridgeaitest
