// Shared by the tests of the computer players' value model: the game's cards,
// seats and calls in the model's terms (as the adapter translates them), and
// a count of the assertions reported since a test began.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Card/bridge/bridgeaiauction.h"
#include "Card/bridge/bridgeaiplay.h"
#include "tests/card/bridge/bridgenotation.h"
#include "tests/support/resourcetesting.h"

namespace bridgeaitest {

using Card = BridgeAICard;
using Bid = BridgeAIBid;
using Call = BridgeAICall;
using Contract = BridgeAIContract;
using Seat = BridgeAISeat;

// Ace 14 .. two 2 to the rank constants, suits 4 spades .. 1 clubs.
inline BridgeAICard ToAI(CardCode card) {
  return BridgeAICard(*Card::Rank::Find(15 - GetRank(card)), *Card::Suit::Find(18 - GetSuit(card)));
}

// "AS 10H" in the model's cards.
inline std::vector<BridgeAICard> AICards(const std::string& text) {
  std::vector<BridgeAICard> cards;
  for (CardCode card : bridgetest::Cards(text)) cards.push_back(ToAI(card));
  return cards;
}
inline BridgeAICard AICard(const std::string& text) { return AICards(text).at(0); }

inline BridgeAIHand AIHand(const std::string& text) {
  BridgeAIHand hand;
  for (const BridgeAICard& card : AICards(text)) hand.AddCard(card);
  return hand;
}

// The game's seats 0 South, 1 West, 2 North, 3 East.
inline const BridgeAISeat& ToAISeat(int seat) { return *Seat::SEATS[(seat + 2) % 4]; }
inline int FromAISeat(const BridgeAISeat& seat) { return (seat.GetIndex() + 2) % 4; }

// The game's calls 1 pass, 2 double, 3 redouble, 4.. 38 one club .. seven notrump.
inline BridgeAICall ToAICall(int call) {
  if (call == BRIDGE_CALL_PASS) return BridgeAICall(Call::Pass);
  if (call == BRIDGE_CALL_DOUBLE) return BridgeAICall(Call::Double);
  if (call == BRIDGE_CALL_REDOUBLE) return BridgeAICall(Call::Redouble);
  const int level = (call - BRIDGE_CALL_1C) / 5 + 1;
  const int strain = (call - BRIDGE_CALL_1C) % 5;  // clubs 0 .. notrump 4
  return BridgeAICall(Bid(*Bid::OddTricks::Find(30 - level), *Bid::Denomination::Find(22 - strain)));
}
inline BridgeAIBid AIBid(const std::string& text) { return ToAICall(bridgetest::Calls(text).at(0)).GetBid(); }

inline int Asserts() { return restest::CountOf(restest::DebugText(), "Assert:"); }

// The model's tests run without a shell; a few need the seeded generator and
// take the bridge table instead.
class BridgeAIValues : public ::testing::Test {
 protected:
  void SetUp() override { host::Headless().ClearRecords(); }
};

// A record's bytes, to show that an operation left it as it was.
template <class T>
std::vector<unsigned char> Bytes(const T& record) {
  std::vector<unsigned char> bytes(sizeof(T));
  std::memcpy(bytes.data(), &record, sizeof(T));
  return bytes;
}

}  // namespace bridgeaitest
