// Pitch's record check of the game table (Card/cardgamelist.h): the first
// PITCH_SAVE_SIZE bytes as the live record and the hand as dealt that a saved
// game restores, taken only when both could come from a real game. A record
// it takes is then put through the rules and the computer player as the
// flow would (the next bid or card, the trick history, a replay from every
// trick, the scoring), so that fuzzing finds any of them reaching outside
// the record.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Card/pitch/pitchai.h"
#include "Card/pitch/pitchstate.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/recordcheck.h"

namespace {

void ExerciseRules(PitchState& state, PitchHooks& hooks, Random& random) {
  PitchAI ai(state, hooks, random);
  const PitchRecord saved = state.live;
  std::string text;
  for (int trick = 1; trick <= PITCH_NUM_TRICKS; ++trick) state.GetTrickHistory(trick, &text);
  PitchChat chat;
  if (state.live.m_nEventKind != PITCH_EVENT_NONE) ai.GetChat(state.live.m_nEventKind, chat);
  const int seat = state.GetCurrentPlayer();
  if (state.IsHandOver()) {
    if (!state.AllPassed()) state.ScoreHand();
  } else if (state.GetNextBidder() != -1) {
    state.PlaceBid(seat, ai.ChooseBid(seat, 3), true);
  } else if (PitchState::IsSeat(seat) && !state.IsTrickComplete()) {
    state.PlayCard(seat, ai.ChooseCard(seat, 1), true);
  }
  for (int trick = 0; trick <= PITCH_NUM_TRICKS; ++trick) {
    state.live = saved;
    state.StartReplay(trick, trick == 1);
    state.EndReplay();
  }
}

}  // namespace

bool pitchRecordCheck(const uint8_t* data, size_t size) {
  static PitchHooks hooks;
  static Random random(1);
  PitchState state(hooks, random), again(hooks, random);
  if (!ValidPrefixWritesBack(data, size, PITCH_SAVE_SIZE, state, again)) return false;
  PitchState read(hooks, random);
  if (ReadRecordPrefix(data, size, PITCH_SAVE_SIZE, read) && read.IsValid()) ExerciseRules(read, hooks, random);
  return true;
}
