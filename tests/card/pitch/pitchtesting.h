// A Pitch table for the tests: the default hooks (a person at south, three
// computers), a generator whose draws a test can force, the rules and the
// computer player, and hands and tricks set up in the card notation.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <map>
#include <string>

#include "Card/pitch/pitchai.h"
#include "Card/pitch/pitchstate.h"
#include "host/host.h"
#include "kivlib/platform/random.h"
#include "tests/support/cardnotation.h"

namespace pitchtest {

using cardtest::Card;

// Draws answer what a test forced for their limit, in order; then the
// default, or the generator when there is none.
class ForcedRandom : public Random {
 public:
  ForcedRandom() : Random(1) {}
  void Force(uint32_t limit, std::initializer_list<uint32_t> values) {
    for (uint32_t v : values) m_oForced[limit].push_back(v);
  }
  void SetDefault(int value) { m_nDefault = value; }
  // Forgets every forced draw not yet taken.
  void Clear() { m_oForced.clear(); }
  uint32_t Range(uint32_t limit) override {
    ++draws;
    auto it = m_oForced.find(limit);
    if (it != m_oForced.end() && !it->second.empty()) {
      const uint32_t v = it->second.front();
      it->second.pop_front();
      return v;
    }
    if (m_nDefault >= 0) return static_cast<uint32_t>(m_nDefault) < limit ? m_nDefault : limit - 1;
    return Random::Range(limit);
  }
  int draws = 0;

 private:
  std::map<uint32_t, std::deque<uint32_t>> m_oForced;
  int m_nDefault = -1;
};

inline size_t CountAsserts() {
  const std::string& log = host::Headless().DebugText();
  size_t n = 0;
  for (size_t at = log.find("Assert:"); at != std::string::npos; at = log.find("Assert:", at + 1)) ++n;
  return n;
}

// The default hooks, with texts a test can read and characters that may be
// silenced.
class TestHooks : public PitchHooks {
 public:
  const char* GetString(const char* sid) override {
    return std::string(sid) == "SID_PITCH_TRICKHISTORY_FORMAT" ? "%s led, %s took %s" : sid;
  }
  bool CanSpeak(int seat) override { return seat < 0 || seat > 3 || speaks[seat]; }
  bool speaks[4] = {true, true, true, true};
};

class PitchTable : public testing::Test {
 protected:
  PitchTable() : state(hooks, random), ai(state, hooks, random) { state.Init(); }

  // A deal of four hands that tests share (South's two three-card suits,
  // West's jack of hearts, North's ace, East's king).
  void DealFixed(int dealer) {
    Deal(dealer, "2C 5C 9C 3D KD AD", "4H 8H JH 7S 2S 6D", "AH 3H 10H 4S 8S QC", "KH 5H 9H 10S JS 7C");
  }
  // A hand played out: trump, the bids as they stand after the first card,
  // the taken piles, the hands empty.
  void Over(int trump, std::array<int, 4> bids, std::array<const char*, 4> taken) {
    state.NewGame();
    state.live.m_cTrump = static_cast<int8_t>(trump);
    state.SetTrickNumber(PITCH_HAND_OVER);
    for (int seat = 0; seat < 4; ++seat) {
      state.live.m_aPlayer[seat].cBid = static_cast<int8_t>(bids[seat]);
      Hand(seat, "");
      Taken(seat, taken[seat]);
    }
  }
  // A fresh hand, dealt (trick 1, nobody bid yet) by the dealer.
  void Deal(int dealer, const char* south, const char* west, const char* north, const char* east) {
    random.Force(4, {static_cast<uint32_t>((dealer + 3) % 4)});
    state.NewGame();
    const char* hands[4] = {south, west, north, east};
    for (int seat = 0; seat < 4; ++seat) cardtest::Fill(state.live.m_aPlayer[seat].awHand, PITCH_HAND_SIZE, hands[seat]);
    state.SetTrickNumber(1);
  }
  // Bids in turn from the dealer's left.
  void Bid(std::initializer_list<int> bids) {
    for (int bid : bids) state.PlaceBid(state.GetNextBidder(), bid, false);
  }
  // Plays the cards in turn from the seat to play.
  void Play(std::initializer_list<const char*> cards) {
    for (const char* card : cards) state.PlayCard(state.GetCurrentPlayer(), Card(card), false);
  }
  // Ends a completed trick as the flow does.
  void Sweep() {
    const int winner = state.GetTrickWinner();
    state.live.m_cLeader = static_cast<int8_t>(winner);
    state.TakeTrick(winner);
    state.ClearTrick();
    state.SetTrickNumber(state.GetTrickNumber() + 1);
  }
  void Taken(int seat, const char* cards) { cardtest::Fill(state.live.m_aPlayer[seat].awTaken, PITCH_TAKEN_SIZE, cards); }
  void Hand(int seat, const char* cards) { cardtest::Fill(state.live.m_aPlayer[seat].awHand, PITCH_HAND_SIZE, cards); }

  TestHooks hooks;
  ForcedRandom random;
  PitchState state;
  PitchAI ai;
};

}  // namespace pitchtest
