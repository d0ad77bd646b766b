// The casino's hall of fame. For now it keeps no records: loading finds
// none, the dialog does not open and nothing is written.
#pragma once

class HallOfFame {
 public:
  void Load() {}
  void OpenDialog() {}
  // A player's figure for a record (money in cents, a streak in wins).
  void Offer(int /*record*/, double /*value*/, const char* /*name*/) {}
};
