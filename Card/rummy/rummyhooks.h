// What the Rummy rules and computer player ask of the world around them: the
// options, who sits where, the rule messages, the game's sound, the room
// script, the rewards of a person's turn, and the moves the computer starts
// (the table animates each and applies it at its end; the simulator applies
// it at once). The room answers for the program (ShellRummyHooks); tests and
// tools give their own, so the rules run without a window or a shell.
#pragma once

#include "Card/card.h"
#include "Card/rummy/rummy.h"
#include "Card/rummy/rummysettings.h"

class RummyHooks {
 public:
  virtual ~RummyHooks() = default;

  virtual RummySettings& GetSettings() = 0;
  virtual bool IsPlayerHuman(int seat) = 0;
  // A new game may earn rewards again, even after a restored one.
  virtual void ClearRewardsBlocked() {}
  // A rule message box with its OK button (string ids of caption and text).
  virtual void ShowRuleMessage(const char* /*titleSid*/, const char* /*textSid*/) {}
  virtual void PlayGameSound(int /*sound*/) {}
  // The room script's controller step runs after the ticks.
  virtual void CueRoomScript(int /*ticks*/) {}
  virtual int GetGameSpeed(int /*kind*/) { return 0; }
  // A person's turn ends: its rewards are checked before its moves go.
  virtual void CheckTurnRewards() {}

  // The moves the computer player starts: a take of the discard at the
  // index and every card above it; a draw from the stock; the moves of its
  // plan, played in order (its melds are then done); the discard that ends
  // its turn (EMPTY_CARD: it went out).
  virtual void StartTakeDiscards(int seat, int index) = 0;
  virtual void StartDrawFromStock(int seat) = 0;
  virtual void StartMelds(int seat, const RummyMove* moves, int count) = 0;
  virtual void Discard(int seat, CardCode card) = 0;
};
