// Poker test helpers: cards from their short text ("AS", "TD", "2C"), hands
// from a list of them, the assertion marks of the debug output, a random
// generator whose draws a test scripts, and a table of players.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Card/poker/pkrgame.h"
#include "Card/poker/pkrhand.h"
#include "host/host.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/random.h"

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
// An assertion of the table's own since the mark (the texts it looks up
// are missing without a string table, and say so).
inline bool TableAssertedSince(size_t mark) {
  const std::string log = host::Headless().DebugText().substr(mark);
  for (size_t at = log.find("Assert:"); at != std::string::npos; at = log.find("Assert:", at + 1)) {
    const std::string line = log.substr(at, log.find('\n', at) - at);
    if (line.find("services.cpp") == std::string::npos && line.find("stringtable.cpp") == std::string::npos)
      return true;
  }
  return false;
}

// The application's generator with scripted answers: the next value queued
// for a draw's limit, else the next of the general queue, else the seeded
// generator's own draw. Records every limit drawn with.
class ScriptedRandom : public Random {
 public:
  explicit ScriptedRandom(uint32_t seed = 1) : Random(seed) {}
  // Answers for draws with that limit, in order.
  void When(uint32_t limit, std::vector<uint32_t> values) {
    for (uint32_t v : values) m_oByLimit[limit].push_back(v);
  }
  // Answers for any draw, in order, after the answers by limit.
  void Then(std::vector<uint32_t> values) {
    for (uint32_t v : values) m_oQueue.push_back(v);
  }
  // Unscripted draws answer this instead of a random number (-1: random).
  void SetDefault(int value) { m_nDefault = value; }
  uint32_t Range(uint32_t limit) override {
    m_oLimits.push_back(limit);
    uint32_t value;
    if (auto it = m_oByLimit.find(limit); it != m_oByLimit.end() && !it->second.empty()) {
      value = it->second.front();
      it->second.pop_front();
    } else if (!m_oQueue.empty()) {
      value = m_oQueue.front();
      m_oQueue.pop_front();
    } else if (m_nDefault >= 0) {
      value = static_cast<uint32_t>(m_nDefault);
    } else {
      return Random::Range(limit);
    }
    EXPECT_LT(value, limit) << "a scripted draw beyond its limit";
    return value < limit ? value : limit - 1;
  }
  const std::vector<uint32_t>& Limits() const { return m_oLimits; }
  int CountDraws(uint32_t limit) const {
    int n = 0;
    for (uint32_t l : m_oLimits) n += l == limit;
    return n;
  }
  void ClearLimits() { m_oLimits.clear(); }
  bool AllUsed() const {
    for (const auto& [limit, values] : m_oByLimit)
      if (!values.empty()) return false;
    return m_oQueue.empty();
  }

 private:
  std::map<uint32_t, std::deque<uint32_t>> m_oByLimit;
  std::deque<uint32_t> m_oQueue;
  std::vector<uint32_t> m_oLimits;
  int m_nDefault = -1;
};

// An application whose generator the test scripts, and a poker table of
// eight seats (the user at seat 0, the rest empty until seated).
class PokerTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_poSavedApp = gApp;
    gApp = &m_oApp;
    m_poRandom = new ScriptedRandom(20261214);
    m_oApp.m_poRandom = m_poRandom;
    m_poGame = std::make_unique<PokerGame>();
    m_poGame->SetUpTable();
  }
  void TearDown() override {
    m_poGame.reset();
    m_oApp.Shutdown();
    gApp = m_poSavedApp;
  }

  PokerPlayer& Seat(int seat) { return *m_poGame->GetPlayer(seat); }
  // Gives the seat these cards (newest first in the hand list, as dealt).
  void Give(int seat, const std::string& text) {
    std::vector<PokerCard*>& cards = Seat(seat).GetCards();
    cards.clear();
    for (size_t at = 0; at + 1 < text.size(); at += 3) {
      m_oCards.push_back(std::make_unique<PokerCard>(Card(text.substr(at, 2))));
      cards.push_back(m_oCards.back().get());
    }
  }

  Application m_oApp;
  VApplication* m_poSavedApp = nullptr;
  ScriptedRandom* m_poRandom = nullptr;
  std::unique_ptr<PokerGame> m_poGame;
  std::vector<std::unique_ptr<PokerCard>> m_oCards;
};

}  // namespace pokertest
