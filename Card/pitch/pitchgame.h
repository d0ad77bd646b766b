// The turn flow of Pitch. Only its end-of-trick step is here yet, which the
// rules' replay uses too; the rest of the flow comes with the room.
#pragma once

#include "kivlib/kivobject.h"

class PitchState;

class PitchGame : public kivObject {
 public:
  explicit PitchGame(PitchState& state) : m_rState(state) {}
  ~PitchGame() override = default;

  // The completed trick's winner becomes the leader and is returned; -1
  // (after an assertion) when the trick has no winner.
  int EndTrick();

  // Every hand ends the game (a development shortcut).
  bool m_bShortGame = false;

 private:
  PitchState& m_rState;
};
