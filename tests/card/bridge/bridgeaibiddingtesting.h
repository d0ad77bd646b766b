// Shared by the tests of the bidding player: auctions written as calls from a
// dealer, the call situation of the seat to call, and seeded random deals and
// auctions.
#pragma once

#include <algorithm>
#include <random>

#include "Card/bridge/bridgeaistandard.h"
#include "bridgeaitesting.h"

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

// Four random hands: hands[seat index].
struct RandomDeal {
  BridgeAIHand hands[4];

  explicit RandomDeal(std::mt19937& random) {
    BridgeAICard deck[52];
    for (int i = 0; i < 52; ++i) deck[i] = BridgeAICard(*Card::Rank::Find(1 + i % 13), *Card::SUITS[i / 13]);
    std::shuffle(deck, deck + 52, random);
    for (int i = 0; i < 52; ++i) hands[i % 4].AddCard(deck[i]);
  }
};

// A random legal call, mostly passes and small raises so that auctions end.
inline BridgeAICall RandomCall(const BridgeAIAuction& auction, std::mt19937& random) {
  const int roll = static_cast<int>(random() % 100);
  if (roll >= 62) {
    for (int code = 1 + static_cast<int>(random() % 4) * (roll >= 97 ? 7 : 1); code <= 35; ++code)
      if (auction.IsCallLegal(Player::GetCallFromCode(code))) return Player::GetCallFromCode(code);
  } else if (roll >= 55) {
    for (int code : {Player::CALLCODE_DOUBLE, Player::CALLCODE_REDOUBLE})
      if (auction.IsCallLegal(Player::GetCallFromCode(code))) return Player::GetCallFromCode(code);
  }
  return BridgeAICall(Call::Pass);
}

}  // namespace bridgeaitest
