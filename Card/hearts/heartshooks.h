// What the Hearts rules ask of the world around them: the player's Hearts
// options, who sits where, texts, the room's tutorial and replay flags, the
// lead reward and the computer player's moon watch. The room installs the
// shell's answers (ShellHeartsHooks); tests and tools give their own, so the
// rules run without a window or a shell and each side effect can be counted.
#pragma once

#include <cstdint>

#include "Card/card.h"

// The Hearts block of a player's settings is this many bytes.
constexpr int HEARTS_SETTINGS_SIZE = 32;

class HeartsHooks {
 public:
  virtual ~HeartsHooks() = default;

  // The user's Hearts settings block (HEARTS_SETTINGS_SIZE bytes), or none.
  virtual uint8_t* GetSettingsBlock() = 0;
  virtual bool IsTutorialActive() = 0;
  // The room is replaying a hand from its trick review.
  virtual bool IsReplayingHand() = 0;
  // A new game may earn rewards again, even after a restored one.
  virtual void ClearRewardsBlocked() = 0;
  virtual bool IsSettingsDialogOpen() = 0;
  virtual bool IsPlayerHuman(int seat) = 0;
  virtual bool IsPlayerAI(int seat) = 0;
  virtual const char* GetPlayerName(int seat) = 0;
  virtual const char* GetString(const char* sid) = 0;
  // A lead of hearts before they are broken was found legal: the leader held
  // nothing but hearts, which earns the lead reward.
  virtual void AwardLeadReward(int leader) = 0;
  // The computer player at observer watches player play the card (its watch
  // for a seat shooting the moon).
  virtual void NoteCardPlayed(int observer, int player, CardCode card, int skillLevel) = 0;
  // A computer seat drawn at random to speak for a person; -1 when none.
  virtual int PickRandomComputerSeat() = 0;
};
