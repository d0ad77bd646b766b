// Shared by the tests of the bidding player: auctions written as calls from a
// dealer and the call situation of the seat to call.
#pragma once

#include "Card/bridge/bridgeaistandard.h"
#include "bridgeaitesting.h"
#include "tools/common/bridgeairandom.h"

namespace bridgeaitest {

using SAYC = BridgeAIPlayerSAYC;
using Player = BridgeAIPlayer;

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

}  // namespace bridgeaitest
