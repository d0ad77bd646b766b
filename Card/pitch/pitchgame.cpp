#include "Card/pitch/pitchgame.h"

#include "Card/pitch/pitchstate.h"
#include "kivlib/platform/osutil.h"

int PitchGame::EndTrick() {
  const int winner = m_rState.GetTrickWinner();
  if (winner == -1) {
    Assert("winner != -1", __FILE__, __LINE__);
    return -1;
  }
  m_rState.live.m_cLeader = static_cast<int8_t>(winner);
  return winner;
}
