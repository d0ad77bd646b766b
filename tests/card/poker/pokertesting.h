// Poker test helpers: cards from their short text ("AS", "TD", "2C"), hands
// from a list of them, and the assertion marks of the debug output.
#pragma once

#include <string>

#include "Card/poker/pkrhand.h"
#include "host/host.h"

namespace pokertest {

inline PokerCard Card(const std::string& text) {
  const std::string ranks = "23456789TJQKA";
  const std::string suits = "CDHS";
  const auto rank = static_cast<uint8_t>(ranks.find(text[0]));
  const auto suit = static_cast<uint8_t>((suits.find(text[1]) + 1) * 0x10);
  return PokerCard(PokerRank{rank}, PokerSuit{suit});
}

inline PokerHand Hand(const std::string& text) {
  PokerHand hand;
  for (size_t at = 0; at + 1 < text.size(); at += 3) hand.AddCard(Card(text.substr(at, 2)));
  return hand;
}

inline PokerHandValue Value(const std::string& text) {
  PokerHandValue value;
  Hand(text).Evaluate(value);
  return value;
}

inline size_t Mark() { return host::Headless().DebugText().size(); }
inline bool AssertedSince(size_t mark) {
  return host::Headless().DebugText().find("Assert:", mark) != std::string::npos;
}

}  // namespace pokertest
