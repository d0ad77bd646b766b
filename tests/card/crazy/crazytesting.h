// Crazy Eights test helpers: cards from their short codes (aces low), and a
// state with the default outside world (a person at south and computers at
// the other seats, or as many seats as a test sets).
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Card/crazy/crazystate.h"
#include "host/host.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/recordstream.h"
#include "tests/card/cribbage/cribbagetesting.h"

namespace crazytest {

using cribtest::AssertRaised;
using cribtest::Card;
using cribtest::Cards;
using cribtest::DebugMark;

inline std::string BlockBytes(CrazyState& state) {
  RecordStream out;
  state.Sync(out);
  return out.Bytes();
}

class CrazyStateTest : public ::testing::Test {
 protected:
  CrazyStateTest() : random(11), state(hooks, random) { state.Init(); }

  // Seats the given number of players (the first a person) and starts a game.
  void Seat(int players, int people = 1) {
    for (int s = 0; s < 4; ++s)
      hooks.seatKinds[s] = s >= players ? CrazyHooks::SEAT_EMPTY
                           : s < people ? CrazyHooks::SEAT_HUMAN
                                        : CrazyHooks::SEAT_COMPUTER;
  }

  // A hand in play: the hands given by seat ("" for an empty seat), the
  // upcard, then the draw pile (its top last); every other card goes below
  // the upcard on the discard pile. The given seat moves.
  void Lay(const std::vector<std::string>& hands, const std::string& upcard, const std::string& draw, int current = 0) {
    state.NewGame();
    CrazyStateBlock& b = state.block;
    b.currentSeat = current;
    bool used[5][14] = {};
    auto use = [&](CardCode c) { used[GetSuit(c)][GetRank(c)] = true; };
    for (size_t s = 0; s < hands.size(); ++s)
      for (CardCode c : Cards(hands[s])) {
        AddCard(b.seats[s].hand, 52, c);
        use(c);
      }
    std::vector<CardCode> pile = Cards(draw);
    for (CardCode c : pile) use(c);
    CardCode up = Card(upcard);
    use(up);
    std::vector<CardCode> rest;
    for (int suit = 1; suit <= 4; ++suit)
      for (int rank = 1; rank <= 13; ++rank)
        if (!used[suit][rank]) rest.push_back(MakeCard(rank, suit));
    for (CardCode c : pile) state.PushDrawPile(c);
    for (CardCode c : rest) state.PushDiscard(c);
    state.PushDiscard(up);
    if (GetRank(up) == EIGHT) b.chosenSuit = GetSuit(up);
  }

  CrazyHooks hooks;
  Random random;
  CrazyState state;
};

}  // namespace crazytest
