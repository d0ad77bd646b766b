// What the Crook rules, moves and computer player ask of the world around
// them: who sits where, the user's Crook block, names and texts, sounds, the
// table's refresh and the room script's next step, the reward switches and
// the rewards. The room answers for the program (ShellCrookHooks); these
// defaults answer for the tests and tools, so the game runs without a
// window or a shell.
#pragma once

#include <cstdint>

#include "Card/crook/crooksettings.h"

class CrookHooks {
 public:
  enum SeatKind { SEAT_EMPTY = 0, SEAT_HUMAN = 1, SEAT_COMPUTER = 2 };

  virtual ~CrookHooks() = default;
  // The shell's answer: false for every seat in the all-computer mode.
  virtual bool IsPlayerHuman(int seat) { return seatKinds[seat & 3] == SEAT_HUMAN; }
  virtual bool IsPlayerAI(int seat) { return seatKinds[seat & 3] == SEAT_COMPUTER; }
  // Whether the user at seat 0 is a person (whoever plays for it now).
  virtual bool IsUserHuman() { return true; }
  virtual int NumPlayersInGame() {
    int n = 0;
    for (int kind : seatKinds) n += kind != SEAT_EMPTY;
    return n;
  }
  virtual const char* GetPlayerName(int /*seat*/) { return "Player"; }
  // The text of a string id; the id itself when there is none.
  virtual const char* GetString(const char* sid) { return sid; }
  // The current user's Crook block, and saving the user's profile.
  virtual CrookSettings& GetSettings() { return settings; }
  virtual void SaveUser() {}
  virtual int GetGameSpeed(int /*kind*/) { return 0; }
  virtual void PlayGameSound(int /*sound*/) {}
  // The table shows the state again.
  virtual void Refresh() {}
  // The room script's next step runs after the ticks.
  virtual void CueNextStep(int /*ticks*/) {}
  virtual bool AreRewardsEnabled() { return true; }
  virtual bool IsTutorialActive() { return false; }
  virtual bool IsShowingStandings() { return false; }
  virtual void GiveReward(int /*seat*/, int32_t /*trigger*/) {}

  // The defaults: a person at seat 0 and a computer at seat 1.
  int seatKinds[4] = {SEAT_HUMAN, SEAT_COMPUTER, SEAT_EMPTY, SEAT_EMPTY};
  CrookSettings settings;
};
