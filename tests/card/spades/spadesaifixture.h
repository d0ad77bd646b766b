// Positions for the Spades computer player's tests: hands in the card
// notation, bids, completed tricks and the trick on the table, written
// straight into the state's record.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Card/spades/spadesai.h"
#include "host/host.h"
#include "tests/support/cardnotation.h"
#include "tests/support/takeasserts.h"
#include "tools/spades/spadesrandomplay.h"

class SpadesAIFixture : public testing::Test {
 protected:
  SpadesAIFixture() : state(hooks, random), ai(state, hooks, random) {
    hooks.random = &random;
    state.Init();
    state.NewGame();
    ai.CreateBidThoughts();
    Bidding(3);
  }

  // Every assertion a test meets is one it expects and takes.
  void SetUp() override { host::Headless().ClearRecords(); }
  void TearDown() override { EXPECT_EQ(TakeAsserts(), 0) << "unexpected assertions"; }
  int TakeAsserts() { return TakeReportedAsserts(); }

  // A hand being bid: the dealer bids first, nobody has bid yet.
  void Bidding(int dealer) {
    SpadesStateData& r = state.live;
    r.trickNumber = 1;
    r.dealer = static_cast<int8_t>(dealer);
    r.leader = static_cast<int8_t>(SpadesState::GetNextSeat(dealer));
    for (SpadesSeat& seat : r.seats) {
      seat.bid = -1;
      seat.blind = 1;
    }
  }
  // The bids of seats 0..3 (-1 not yet), every seat having looked.
  void Bids(int b0, int b1, int b2, int b3) {
    const int bids[] = {b0, b1, b2, b3};
    for (int s = 0; s < SPADES_NUM_PLAYERS; ++s) {
      state.live.seats[s].bid = static_cast<int8_t>(bids[s]);
      state.live.seats[s].blind = 0;
    }
  }
  void Hand(int seat, const char* cards) {
    cardtest::Fill(state.live.seats[seat].hand, SPADES_HAND_SIZE, cards);
    SortCardsBySuit(state.live.seats[seat].hand, SPADES_HAND_SIZE);
  }
  // Completed trick t, led by leader, with the cards of seats 0..3; the play
  // goes on at trick t + 1 led by its winner.
  void Played(int t, int leader, const char* cards) {
    SpadesTrick& trick = state.live.tricks[t - 1];
    trick.leader = leader;
    cardtest::Fill(trick.cards, SPADES_NUM_PLAYERS, cards);
    state.live.trickNumber = static_cast<int8_t>(t + 1);
    state.live.leader = static_cast<int8_t>(state.GetTrickWinner(leader, trick.cards));
  }
  // The trick in play: its leader and the cards on the table so far, from
  // the leader on.
  void Table(int leaderSeat, const char* cards) {
    state.live.leader = static_cast<int8_t>(leaderSeat);
    int seat = leaderSeat;
    for (CardCode card : cardtest::Cards(cards)) {
      state.live.seats[seat].cardPlayed = card;
      seat = SpadesState::GetNextSeat(seat);
    }
  }
  void Scores(int ours, int ourBags, int theirs, int theirBags) {
    state.SetScore(0, ours, ourBags);
    state.SetScore(1, theirs, theirBags);
  }

  TableSpadesHooks hooks;
  Random random{1};
  SpadesState state;
  SpadesAI ai;
};
