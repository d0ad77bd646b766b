// Pinochle without a table: a game on the rules' own hooks, and the meld
// finder run on a hand given in the card notation.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Card/pinochle/pinochleai.h"
#include "Card/pinochle/pinochlegame.h"

// Hooks for a table with no person at it: every seat melds as the computer.
class PinochleSimHooks : public PinochleHooks {
 public:
  bool IsPlayerHuman(int) override { return false; }
};

// A table of four computers at game speed 0 run through the room script's
// steps: speech at once, message boxes answered, the standings closed as soon
// as they open. With a log it writes the deck order, bids, trump, melds,
// plays, tricks, draws and hand scores.
class PinochleFlowHooks : public PinochleSimHooks {
 public:
  explicit PinochleFlowHooks(std::optional<uint32_t> seed) : m_oRandom(seed) {}
  Random& GetRandom() override { return m_oRandom; }
  void OpenStandings(bool) override { standingsOpen = true; }
  // Speech is over at once; nothing kept, so long runs stay small.
  void Speak(int, const PinochleChat&, int state, int) override {
    if (state < 0) return;
    SetNextState(state);
    CueAfter(0);
  }
  void ShowMessage(const std::string& text, const char*) override { Log("Message: " + text); }
  void SendMove(const PinochleMove& move) override;
  void Log(const std::string& line) {
    if (log) *log += line + "\n";
  }

  PinochleGame* game = nullptr;
  std::string* log = nullptr;
  bool standingsOpen = false;

 private:
  Random m_oRandom;
};

class PinochleFlowSim {
 public:
  // The computer seats play at the skill (1..3); with aiLines the log also
  // gets the computer player's "ai:" lines, which are dropped otherwise.
  PinochleFlowSim(int type, std::optional<uint32_t> seed, std::string* log = nullptr, int skill = 2, bool aiLines = false);
  PinochleGame& Game() { return m_oGame; }
  PinochleFlowHooks& Hooks() { return m_oHooks; }
  // Runs the one cued step (the deal script's before the room's), or closes
  // the open standings; false when nothing is cued: the flow has stalled.
  bool Step();
  // Steps until the hand's standings have been closed; false on a stall or
  // when the hand runs past any sane number of steps.
  bool PlayHand();
  // The seat about to choose a card when the flow is between a trick's
  // plays (its hand whole for the trick); null otherwise.
  PinochlePlayer* SeatToPlay();
  int HandsPlayed() const { return m_nHands; }
  int GamesFinished() const { return m_nGames; }
  // The last hand played as its standings showed it, before the next hand
  // (or game) reset the table: per seat its counters, meld and hand score.
  struct HandResult {
    std::vector<int> counters, melds, scores, totals;
    int bidWinner = -1;
    int highBid = -1;
  } lastHand;

 private:
  PinochleFlowHooks m_oHooks;
  PinochleGame m_oGame{m_oHooks};
  int m_nHands = 0;
  int m_nGames = 0;
  bool m_bTrumpShown = false;
};

// The card's text as the tools write it ("AH", "10S").
std::string PinochleCardText(const PinochleCard* card);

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
