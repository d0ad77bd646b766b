// What the Skat rules ask of the world around them: the player's Skat
// settings, who sits where and their names, the texts of the string tables,
// the room's replay flag, whether a seat may speak, the profile save and the
// rewards. The defaults answer as a person at South
// against two computers with default settings, so tests and tools need no
// shell; the room overrides them.
#pragma once

#include "Card/skat/skatsettings.h"

// South, West and East; "" for no seat.
inline const char* SkatSeatName(int seat) {
  static const char* const kNames[] = {"South", "West", "East"};
  return seat >= 0 && seat < 3 ? kNames[seat] : "";
}

class SkatHooks {
 public:
  virtual ~SkatHooks() = default;

  virtual SkatSettings& GetSettings() { return m_oSettings; }
  virtual bool IsPlayerHuman(int seat) { return seat == 0; }
  virtual bool IsPlayerAI(int seat) { return seat > 0; }
  // The seat's name in the hand's result texts.
  virtual const char* GetPlayerName(int seat) { return SkatSeatName(seat); }
  // The string table's text of the key (without a shell, the key itself).
  virtual const char* GetString(const char* sid) { return sid; }
  // The room is replaying a hand from its trick review (or showing its
  // standings): no snapshot is written and nothing is counted.
  virtual bool IsReplaying() { return m_bReplaying; }
  // Whether the seat's character may speak (a computer seat always may).
  virtual bool CanSpeak(int seat) { return seat >= 0; }
  // The statistics changed: the profile is written.
  virtual void SaveProfile() {}
  // A new game may earn rewards again, even after a restored one.
  virtual void ClearRewardsBlocked() {}

  virtual void SetReplaying(bool on) { m_bReplaying = on; }

 private:
  SkatSettings m_oSettings;
  bool m_bReplaying = false;
};
