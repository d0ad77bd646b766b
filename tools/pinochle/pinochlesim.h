// Pinochle without a table: a game on the rules' own hooks, and the meld
// finder run on a hand given in the card notation.
#pragma once

#include <string>
#include <vector>

#include "Card/pinochle/pinochleai.h"
#include "Card/pinochle/pinochlegame.h"

// Hooks for a table with no person at it: every seat melds as the computer.
class PinochleSimHooks : public PinochleHooks {
 public:
  bool IsPlayerHuman(int) override { return false; }
};

// A new game of the type (1..5) on those hooks, West's hand reset.
class PinochleSimTable {
 public:
  explicit PinochleSimTable(int type);
  PinochleGame& Game() { return m_oGame; }
  PinochlePlayer* West() { return m_oGame.players[1].get(); }

 private:
  PinochleSimHooks m_oHooks;
  PinochleGame m_oGame{m_oHooks};
};

struct PinochleMeldGroup {
  std::string kind;   // "run", "pinochle", ...
  int suit = 0;       // the row's suit key, 0 none
  int count = 0;      // copies of the meld in its row after this group
  int points = 0;
  std::string cards;  // the group's cards in hand order
};

struct PinochleMeldReport {
  std::string error;  // empty when the hand was read
  std::string hand;   // the hand as sorted
  std::vector<PinochleMeldGroup> groups;
  int total = 0;
};

// A game of the type (1..5) with trump named, the cards given to West and
// melded group by group.
PinochleMeldReport FindPinochleMelds(const char* cards, int trump, int type);
// The report as the tool prints it.
std::string FormatPinochleMelds(const PinochleMeldReport& report);
