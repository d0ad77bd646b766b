// Seeded random deals and auctions in the computer bridge players' model, for
// the tests and the benchmarks of the bidding player.
#pragma once

#include <algorithm>
#include <random>

#include "Card/bridge/bridgeaiplayer.h"

// Four random hands: hands[seat index].
struct BridgeAIRandomDeal {
  BridgeAIHand hands[4];

  explicit BridgeAIRandomDeal(std::mt19937& random) {
    BridgeAICard deck[52];
    for (int i = 0; i < 52; ++i)
      deck[i] = BridgeAICard(*BridgeAICard::Rank::Find(1 + i % 13), *BridgeAICard::SUITS[i / 13]);
    std::shuffle(deck, deck + 52, random);
    for (int i = 0; i < 52; ++i) hands[i % 4].AddCard(deck[i]);
  }
};

// A random legal call, mostly passes and small raises so that auctions end.
inline BridgeAICall BridgeAIRandomCall(const BridgeAIAuction& auction, std::mt19937& random) {
  const int roll = static_cast<int>(random() % 100);
  if (roll >= 62) {
    for (int code = 1 + static_cast<int>(random() % 4) * (roll >= 97 ? 7 : 1); code <= 35; ++code)
      if (auction.IsCallLegal(BridgeAIPlayer::GetCallFromCode(code))) return BridgeAIPlayer::GetCallFromCode(code);
  } else if (roll >= 55) {
    for (int code : {BridgeAIPlayer::CALLCODE_DOUBLE, BridgeAIPlayer::CALLCODE_REDOUBLE})
      if (auction.IsCallLegal(BridgeAIPlayer::GetCallFromCode(code))) return BridgeAIPlayer::GetCallFromCode(code);
  }
  return BridgeAICall(BridgeAICall::Pass);
}

// An auction of up to maxCalls random calls from a random dealer that is
// still open: a call that would end it is left out.
inline BridgeAIAuction BridgeAIRandomOpenAuction(std::mt19937& random, int maxCalls) {
  BridgeAIAuction auction;
  auction.StartAuction(*BridgeAISeat::SEATS[random() % 4]);
  const int length = static_cast<int>(random() % static_cast<unsigned>(maxCalls + 1));
  for (int k = 0; k < length; ++k) {
    BridgeAIAuction next = auction;
    next.AddCall(BridgeAIRandomCall(auction, random));
    if (next.IsAuctionInProgress()) auction = next;
  }
  return auction;
}

// A whole random auction from a random dealer, perhaps passed out.
inline BridgeAIAuction BridgeAIRandomFinishedAuction(std::mt19937& random) {
  BridgeAIAuction auction;
  auction.StartAuction(*BridgeAISeat::SEATS[random() % 4]);
  while (auction.IsAuctionInProgress()) auction.AddCall(BridgeAIRandomCall(auction, random));
  return auction;
}
