// Cribbage test helpers: cards from their short codes (aces low), and a state
// with the default outside world (a person at seat 0, the computer at seat 1).
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Card/cribbage/cribbagestate.h"
#include "host/host.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/recordstream.h"

namespace cribtest {

inline CardCode Card(const std::string& code) {
  int rank = 0;
  size_t i = 0;
  switch (code[0]) {
    case 'A': rank = 1; i = 1; break;
    case 'J': rank = 11; i = 1; break;
    case 'Q': rank = 12; i = 1; break;
    case 'K': rank = 13; i = 1; break;
    default: rank = std::stoi(code, &i); break;
  }
  const char* suits = "CDHS";
  int suit = static_cast<int>(std::strchr(suits, code[i]) - suits) + 1;
  return MakeCard(rank, suit);
}

inline std::vector<CardCode> Cards(const std::string& text) {
  std::vector<CardCode> out;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    if (end > at) out.push_back(Card(text.substr(at, end - at)));
    at = end + 1;
  }
  return out;
}

inline std::string RecordBytes(CribbageState& state) {
  RecordStream out;
  state.Sync(out);
  return out.Bytes();
}

inline bool AssertRaised(size_t from, const char* text = "Assert:") {
  return host::Headless().DebugText().find(text, from) != std::string::npos;
}
inline size_t DebugMark() { return host::Headless().DebugText().size(); }

// The default outside world, counting what the rules ask of it.
struct CountingHooks : CribbageHooks {
  int pegMoves = 0;
  int steps = 0;
  int comments = 0;
  int lastPegOther = -1;
  void MovePeg(bool, bool other) override {
    ++pegMoves;
    lastPegOther = other;
  }
  void StepLater(int) override { ++steps; }
  void SpeakComment(int, bool) override { ++comments; }
};

class CribbageStateTest : public ::testing::Test {
 protected:
  CribbageStateTest() : random(7), state(hooks, random) {
    state.NewMatch();
  }

  // Deals the given hands (six each for seat 0 and 1) with the rest of the
  // pack as the stock, the stock's first card the given starter.
  void Deal(const std::string& south, const std::string& north, const std::string& starter) {
    std::vector<CardCode> hands[2] = {Cards(south), Cards(north)};
    bool used[5][14] = {};
    for (int s = 0; s < 2; ++s)
      for (CardCode c : hands[s]) {
        state.AddToHand(s, c);
        state.AddToDealtHand(s, c);
        used[GetSuit(c)][GetRank(c)] = true;
      }
    int n = 0;
    CardCode first = Card(starter);
    state.gameState.stock[n++] = first;
    used[GetSuit(first)][GetRank(first)] = true;
    for (int suit = 1; suit <= 4; ++suit)
      for (int rank = 1; rank <= 13; ++rank)
        if (!used[suit][rank]) state.gameState.stock[n++] = MakeCard(rank, suit);
    state.gameState.phase = CRIBBAGE_PHASE_DISCARD;
  }

  // Plays the cards in turn, alternating seats from the given one, each
  // scored as the play scores it; the points of each card.
  std::vector<int> PlaySeries(const std::string& cards, int firstSeat = 0) {
    std::vector<int> points;
    int seat = firstSeat;
    for (CardCode c : Cards(cards)) {
      state.gameState.currentPlayer = seat;
      state.AddPlayedCard(c);
      CribbageTrickInfo info;
      state.GetTrickInfo(info);
      points.push_back(state.ScoreTrick(info));
      seat = CribbageState::Other(seat);
    }
    return points;
  }

  CountingHooks hooks;
  Random random;
  CribbageState state;
};

}  // namespace cribtest
