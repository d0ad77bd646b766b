// What the Spades rules ask of the world around them: the player's Spades
// settings, who sits where, texts, the room's tutorial and replay flags, and
// who may speak.
// The room answers for the program; tests and tools give their own answers,
// so the rules run without a window or a shell.
#pragma once

struct SpadesSettings;

class SpadesHooks {
 public:
  virtual ~SpadesHooks() = default;

  // The user's Spades settings (the room reads and writes them with the
  // player's profile).
  virtual SpadesSettings& GetSettings() = 0;
  virtual bool IsTutorialActive() = 0;
  // The room is replaying a hand from its trick review (or showing the
  // standings of one): nothing of it counts.
  virtual bool IsReplayMode() = 0;
  // A new game may earn rewards again, even after a restored one.
  virtual void ClearRewardsBlocked() = 0;
  virtual bool IsPlayerHuman(int seat) = 0;
  virtual bool IsPlayerAI(int seat) = 0;
  virtual const char* GetPlayerName(int seat) = 0;
  virtual const char* GetString(const char* sid) = 0;
  // The seat's character may speak now (a person's own bid is announced only
  // then).
  virtual bool CanSpeak(int seat) = 0;
  // A computer seat chosen at random, -1 when there is none.
  virtual int PickRandomComputerSeat() = 0;
};
