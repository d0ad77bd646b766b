// A blackjack table to set up by hand: the tool's fake room and players, a
// seeded generator, the state and the computer player, and helpers that lay
// hands and bets as a test names them ("AS 10H").
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "tools/blackjack/blackjacktable.h"

class BlackjackFixture : public ::testing::Test {
 protected:
  BlackjackFixture() : random(7) { Rebuild(); }

  // A fresh state over the hooks as they are now.
  void Rebuild() {
    state = std::make_unique<BlackjackState>(hooks, random);
    ai = std::make_unique<BlackjackAI>(*state, random);
    state->InitTable();
  }

  static CardCode Card(const char* text) {
    int rank = 0;
    int suit = 0;
    ParseCardCode(text, 0, rank, suit);
    return MakeCard(rank == ACEHIGH ? ACELOW : rank, suit);
  }

  // Lays the cards on the seat's hand (the dealer: position 4) and makes it
  // the current hand.
  void SetHand(int position, int hand, std::initializer_list<const char*> cards) {
    int i = 0;
    for (const char* card : cards) state->SetPlayerCard(position, hand, i++, Card(card));
  }

  // The seat bets dollars.cents on hand 0 from its bankroll, as the table
  // does for a computer seat.
  void Bet(int seat, int dollars, int cents = 0) {
    const Money amount = MakeMoney(dollars, cents);
    state->GetBet(seat).AddToBet(&amount, 0, false);
    hooks.seats[seat].flags.betPlaced = 1;
  }

  Money Bankroll(int seat) { return hooks.seats[seat].bankroll; }
  Money Amount(int seat, int hand) { return state->GetBet(seat).GetAmount(seat, hand); }

  BlackjackTableHooks hooks;
  Random random;
  std::unique_ptr<BlackjackState> state;
  std::unique_ptr<BlackjackAI> ai;
};

inline bool operator==(const Money& a, const Money& b) { return a.dollars == b.dollars && a.cents == b.cents; }
inline std::ostream& operator<<(std::ostream& out, const Money& m) { return out << m.dollars << "." << m.cents; }
