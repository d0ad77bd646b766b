// What the Spite and Malice rules ask of the world around them: the player's
// options, who sits where, sounds, the table's reward checks and the refill
// after a dragged card. The room answers for the program (ShellSpiteHooks);
// tests and tools give their own, so the rules run without a window or a
// shell.
#pragma once

#include <cstdint>

#include "Card/card.h"

struct SpiteSettings;

class SpiteHooks {
 public:
  virtual ~SpiteHooks() = default;

  // The user's Spite and Malice settings.
  virtual SpiteSettings& GetSettings() = 0;
  virtual bool IsPlayerHuman(int seat) = 0;
  virtual bool IsPlayerAI(int seat) = 0;
  // A new match may earn rewards again, even after a restored game.
  virtual void ClearRewardsBlocked() = 0;

  // A game sound (a king to the centre, a stack given the opponent's value).
  virtual void PlaySound(int32_t /*id*/) {}
  // The table's reward check of a human's move: 0 a payoff card played
  // (card), 1 the hand emptied, 3 a discard.
  virtual void CheckReward(int /*check*/, CardCode /*card*/) {}
  // After a dragged card: refill the mover's hand and, when the turn ended,
  // pass it (the table animates this).
  virtual void StartRefill(int /*seat*/, bool /*turnEnded*/) {}
  // Whether the piles are dumped to the debug log at the deal and the
  // reshuffle (a simulator playing thousands of games says no).
  virtual bool DumpsPiles() { return true; }
};
