// A tiny game for the simulator's own tests, and no game of the program: two
// seats hold ten cards each of twenty; each in turn plays a card of their
// choice (the generator's) to the trick, and the higher card takes both. The
// seat that took more cards wins. Its faults can be switched on to show that
// the simulator and the record fuzzing catch them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/recordcheck.h"
#include "kivlib/platform/recordstream.h"
#include "tools/cardsim/cardsim.h"

namespace tinygame {

constexpr int CARDS = 20;

class HighCard : public CardSimGame {
 public:
  // MISREADS_TURN: a saved state's turn is read as the other seat's.
  enum class Fault { NONE, LOSES_A_CARD, ASSERTS, MISREADS_TURN };
  explicit HighCard(Fault fault = Fault::NONE) : m_eFault(fault) {}

  const char* GetName() const override { return "High card"; }

  void NewGame(Random& random) override {
    std::vector<int> deck;
    for (int c = 0; c < CARDS; ++c) deck.push_back(c);
    for (int i = CARDS - 1; i > 0; --i) std::swap(deck[i], deck[random.Range(static_cast<uint32_t>(i + 1))]);
    for (auto& pile : m_aHands) pile.clear();
    for (auto& pile : m_aTaken) pile.clear();
    m_oTrick.clear();
    for (int i = 0; i < CARDS; ++i) m_aHands[i % 2].push_back(deck[i]);
    m_nTurn = 0;
    m_nMoves = 0;
  }

  bool PlayMove(Random& random) override {
    auto& hand = m_aHands[m_nTurn];
    if (hand.empty()) return false;
    size_t pick = random.Range(static_cast<uint32_t>(hand.size()));
    m_oTrick.push_back(hand[pick]);
    hand.erase(hand.begin() + static_cast<long>(pick));
    ++m_nMoves;
    if (m_eFault == Fault::LOSES_A_CARD && m_nMoves == 7) m_oTrick.pop_back();
    if (m_eFault == Fault::ASSERTS && m_nMoves == 3) ASSERT(m_nMoves != 3);
    if (m_oTrick.size() == 2) {
      // The first card was the other seat's.
      int winner = m_oTrick[1] > m_oTrick[0] ? m_nTurn : 1 - m_nTurn;
      m_aTaken[winner].insert(m_aTaken[winner].end(), m_oTrick.begin(), m_oTrick.end());
      m_oTrick.clear();
    }
    m_nTurn = 1 - m_nTurn;
    return !m_aHands[0].empty() || !m_aHands[1].empty();
  }

  std::vector<int> GetDeck() const override {
    std::vector<int> deck;
    for (int c = 0; c < CARDS; ++c) deck.push_back(c);
    return deck;
  }

  std::vector<int> GetCardsInPlay() const override {
    std::vector<int> cards = m_oTrick;
    for (const auto& pile : m_aHands) cards.insert(cards.end(), pile.begin(), pile.end());
    for (const auto& pile : m_aTaken) cards.insert(cards.end(), pile.begin(), pile.end());
    return cards;
  }

  int GetWinner() const override { return m_aTaken[1].size() > m_aTaken[0].size() ? 1 : 0; }

  void SyncState(RecordStream& s) override {
    s.Sync(m_nTurn);
    for (auto* piles : {&m_aHands, &m_aTaken})
      for (auto& pile : *piles) SyncPile(s, pile);
    SyncPile(s, m_oTrick);
    if (s.IsReading() && m_eFault == Fault::MISREADS_TURN) m_nTurn = 1 - m_nTurn;
  }
  void Sync(RecordStream& s) { SyncState(s); }

  // A saved state, read as a restore would read it: whole, the turn a seat's
  // and each card of the deck once.
  static bool ReadRecord(const uint8_t* data, size_t size, HighCard& game) {
    RecordStream in(data, size);
    game.SyncState(in);
    if (in.Failed() || in.GetRemaining() != 0 || (game.m_nTurn != 0 && game.m_nTurn != 1)) return false;
    std::vector<int> cards = game.GetCardsInPlay();
    std::sort(cards.begin(), cards.end());
    return cards == game.GetDeck();
  }

  // The game's record check, as the game table asks of a family: false only
  // when a state the reader accepts does not write back as it reads.
  static bool RecordCheck(const uint8_t* data, size_t size, Fault fault) {
    HighCard game(fault), again(fault);
    return !ReadRecord(data, size, game) || WritesBackAsRead(game, again, ReadRecord);
  }

 private:
  static void SyncPile(RecordStream& s, std::vector<int>& pile) {
    uint8_t size = static_cast<uint8_t>(pile.size());
    s.Sync(size);
    if (s.IsReading()) pile.assign(size, 0);
    for (int& card : pile) {
      uint8_t c = static_cast<uint8_t>(card);
      s.Sync(c);
      card = c;
    }
  }

  Fault m_eFault;
  std::vector<int> m_aHands[2];
  std::vector<int> m_aTaken[2];
  std::vector<int> m_oTrick;
  int32_t m_nTurn = 0;
  int m_nMoves = 0;
};

struct SimRun {
  int code;
  std::string output;
};

// Runs the simulator's command line over the games, its output kept.
inline SimRun Simulate(const std::vector<std::string>& args, const std::vector<CardSimEntry>& games) {
  char* text = nullptr;
  size_t size = 0;
  std::FILE* out = open_memstream(&text, &size);
  int code = RunCardSim(args, games, out);
  std::fclose(out);
  std::string output(text, size);
  std::free(text);
  return {code, output};
}

}  // namespace tinygame
