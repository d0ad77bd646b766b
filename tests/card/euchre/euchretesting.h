// A headless Euchre table for the tests: the sequencer at game speed 0 with
// a fixed deal from the development keys, people at the first seats (whom
// the tests act for) and computers after them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/host.h"
#include "tools/euchre/echrsim.h"

// Four hands in seat order (South, West, North, East), the four undealt
// cards (the first is turned up) and the dealer's seat.
struct EuchreDeal {
  const char* south;
  const char* west;
  const char* north;
  const char* east;
  const char* pile;
  int dealer;
};

// South holds the five top hearts; East deals and turns up the nine of
// hearts.
constexpr EuchreDeal kTopHearts = {"JH JD AH KH QH", "9C 10C JC QC KC", "9S 10S JS QS KS", "9D 10D QD KD AD",
                                   "9H 10H AC AS", 3};
// East deals, holds both bowers of the turned-up heart and orders it up;
// nobody else holds a pair of bowers.
constexpr EuchreDeal kDealerBowers = {"AH KH QH 9S 10S", "9C 10C JC QC KC", "JS QS KS AS 10H", "JH JD 9D 10D QD",
                                      "9H KD AD AC", 3};

inline void UseDeal(EuchreSim& sim, const EuchreDeal& deal) {
  sim.debugKeys = {{"EuchreSouthHand", deal.south}, {"EuchreWestHand", deal.west},
                   {"EuchreNorthHand", deal.north}, {"EuchreEastHand", deal.east},
                   {"EuchreDrawPile", deal.pile},   {"EuchreDealer", std::to_string(deal.dealer)}};
}

// A table dealt and settled at its first question to a person (or further,
// when computers bid).
inline std::unique_ptr<EuchreSim> MakeTable(const EuchreDeal& deal, int people = 4, EuchreSimOptions options = {}) {
  options.people = people;
  auto sim = std::make_unique<EuchreSim>(options);
  UseDeal(*sim, deal);
  sim->Enter();
  EXPECT_TRUE(sim->Settle()) << sim->Failure();
  return sim;
}

// The pack's card with the code ("JD"), or none.
inline EuchreCard* FindCard(Euchre_Game& game, const char* code) {
  for (int i = 0; i < game.GetDeck()->Size(); ++i)
    if (EuchreCardText(game.GetDeck()->At(i)) == code) return game.GetDeck()->At(i);
  return nullptr;
}

// The hand's cards in display order in the card notation.
inline std::string HandText(const EuchreHand& hand) {
  std::string text;
  // Appended: GCC 12 at -O2 takes "literal" + string for an overlapping copy
  // (a false -Wrestrict), and a Release build treats warnings as errors.
  for (int i = 0; i < hand.Size(); ++i) text.append(i ? " " : "").append(EuchreCardText(hand.At(i)));
  return text;
}

// Assertions raised since the mark.
inline std::string AssertsSince(size_t mark) {
  const std::string& text = host::Headless().DebugText();
  return mark < text.size() ? text.substr(mark) : std::string();
}
