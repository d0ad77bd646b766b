// The opponents' animated figures and what a game fills in to make one
// speak. The figures themselves (Character, Plaque) come with the characters
// and their dialogs; the shell and the rooms only hold pointers to them.
#pragma once

#include <cstdint>

class Character;
class Plaque;

// One spoken line asked for: the speaker's seat, the situation, an
// alternative situation with the chance of taking it, and how important the
// line is.
struct LipSyncRequest {
  int32_t seat = -1;
  int32_t situation = -1;
  int32_t alternativeSituation = -1;
  double alternativeChance = 0.0;
  double importance = 0.0;
};
