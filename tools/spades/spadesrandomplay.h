// A Spades table of four seats that bid and play at random within the
// rules, run through SpadesState alone: the deal, the bids (double nil now
// and then), the tricks, the claim when it may be made, the scoring and the
// next dealer, as the game flow orders them. After every step it checks what
// must always hold: every card of the deck in play once, every card played
// legal, score lines that add up, bags in range, the game's total of bags
// growing by exactly the overtricks and failed-nil tricks, and the game
// ending exactly when it is over. Seats may bid and play as the computer
// player instead, which then also picks the characters' remarks. The pellor-spades tool, the rules' tests
// and the benchmark play with it; an optional stream receives the game.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <unordered_set>

#include "Card/spades/spadesai.h"
#include "Card/spades/spadeshooks.h"
#include "Card/spades/spadessettings.h"
#include "Card/spades/spadesstate.h"
#include "kivlib/platform/random.h"

// Answers for a table without a shell: four computer seats (or one person),
// settings of their own with the usual defaults, and short texts of the
// tool's own for the score lines.
class TableSpadesHooks : public SpadesHooks {
 public:
  SpadesSettings& GetSettings() override { return settings; }
  bool IsTutorialActive() override { return tutorial; }
  bool IsReplayMode() override { return replaying; }
  void ClearRewardsBlocked() override { ++rewardsUnblocked; }
  bool IsPlayerHuman(int seat) override {
    return seat == humanSeat || (seat >= 0 && seat < SPADES_NUM_PLAYERS && (humanSeats >> seat & 1u));
  }
  bool IsPlayerAI(int seat) override { return seat >= 0 && seat < SPADES_NUM_PLAYERS && !IsPlayerHuman(seat); }
  const char* GetPlayerName(int seat) override;
  const char* GetString(const char* sid) override;
  bool CanSpeak(int seat) override { return !IsPlayerHuman(seat) || humanMaySpeak; }
  // The first computer seat from a seat drawn at random.
  int PickRandomComputerSeat() override;

  SpadesSettings settings;
  bool tutorial = false;
  bool replaying = false;
  int humanSeat = -1;  // none: four computer seats
  unsigned humanSeats = 0;  // more people, a bit a seat
  bool humanMaySpeak = true;
  Random* random = nullptr;  // for PickRandomComputerSeat
  int rewardsUnblocked = 0;
};

const char* SpadesSeatName(int seat);
std::string SpadesCardText(CardCode card);

// What went wrong over the games played, for the tool's verdict.
struct SpadesPlayTally {
  int games = 0;
  int hands = 0;
  int claims = 0;
  int doubleNils = 0;
  int nils = 0;
  int computerBids = 0;
  int computerNils = 0;      // nil and double nil bids of computer seats
  int computerNilsMade = 0;
  int wins[2] = {};          // games won by North-South and by East-West
  // By side (North-South, East-West), every seat counted: the bids made,
  // the nil and double nil bids among them, and those that took no trick.
  int sideBids[2] = {};
  int sideNils[2] = {};
  int sideNilsMade[2] = {};
  int distinctDeals = 0;  // hands whose four dealt hands no earlier hand had
  int remarks = 0;  // remarks the computer player chose
  int faults = 0;  // broken invariants
  std::string firstFaults;
  int asserts = 0;
  std::string firstAsserts;
  int fallbacks = 0;  // the computer player's named fallbacks (see DrainLog)
};

// Counts the assertions of the headless debug log into the tally (the
// computer player's named fallbacks apart) and clears the log.
void DrainSpadesAsserts(SpadesPlayTally& tally);

class SpadesRandomTable {
 public:
  explicit SpadesRandomTable(uint32_t seed);

  void SetOutput(std::ostream* out) { m_pOut = out; }
  // Counts the rules' assertions from the headless debug log (and clears it).
  void SetDrainLog(bool on) { m_bDrainLog = on; }
  // The invariants are checked after every step unless switched off (the
  // benchmark times the rules alone).
  void SetChecks(bool on) { m_bChecks = on; }
  // The seats (a bit a seat) that bid and play as the computer player, at
  // the skill (every seat's, or one seat's).
  void SetComputerSeats(unsigned seats) { m_uComputerSeats = seats; }
  void SetSkill(int skill) {
    for (int& seatSkill : m_aSkill) seatSkill = skill;
  }
  void SetSeatSkill(int seat, int skill) {
    if (seat >= 0 && seat < SPADES_NUM_PLAYERS) m_aSkill[seat] = skill;
  }
  // Writes each computer bid with the winner groups it counted.
  void SetShowBids(bool on) { m_bShowBids = on; }
  // Writes each computer card with its goal and the reason for it.
  void SetLog(bool on) { m_bLog = on; }
  void PlayGame();
  // One hand from the deal to its scoring (the game must have begun).
  void PlayHand();
  void Deal();
  void Bid();
  // Plays the tricks (or claims the rest); true when the hand ends.
  void PlayTricks();
  void ScoreHand();
  // The next dealer and leader, and a fresh hand.
  void NextHand();

  const SpadesPlayTally& Tally() const { return m_oTally; }
  SpadesState& State() { return m_oState; }
  TableSpadesHooks& Hooks() { return m_oHooks; }
  Random& Generator() { return m_oRandom; }
  SpadesAI& AI() { return m_oAI; }
  // FNV-1a of the live record's bytes.
  uint64_t StateHash() const;

 private:
  void Fault(const std::string& what);
  void CheckCards();
  void DrainLog();
  bool IsComputer(int seat) const { return (m_uComputerSeats >> seat & 1u) != 0; }
  void ComputerBid(int seat);
  void WriteThoughts(int seat);
  // The computer player's remark on the event, counted; its line for the
  // output ("" when none).
  std::string Remark(int event, int seat, bool team0Fell = false, bool team1Fell = false);

  TableSpadesHooks m_oHooks;
  Random m_oRandom;
  SpadesState m_oState;
  SpadesAI m_oAI;
  SpadesPlayTally m_oTally;
  std::ostream* m_pOut = nullptr;
  bool m_bDrainLog = false;
  bool m_bChecks = true;
  unsigned m_uComputerSeats = 0;
  int m_aSkill[SPADES_NUM_PLAYERS] = {2, 2, 2, 2};
  std::unordered_set<uint64_t> m_oDeals;
  bool m_bShowBids = false;
  bool m_bLog = false;
};
