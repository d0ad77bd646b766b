// The table's part in the Hearts lesson: it rebuilds the table for any
// step, runs the steps' actions, accepts only the moves the lesson asks for
// and points at the cards to play.
#include <cstdio>

#include "Card/cardroom.h"
#include "Card/hearts/heartsstate.h"
#include "Card/hearts/heartstutorial.h"
#include "Card/hearts/room/heartsdisplay.h"
#include "Card/hearts/room/heartsroom.h"
#include "Card/hearts/room/heartsstandings.h"
#include "kivlib/platform/osutil.h"
#include "shell/character.h"
#include "shell/player.h"
#include "shell/shell.h"

namespace {

constexpr int SOUTH = 0;
// SpeakLine sets the room script to this state before a line starts, so the script resumes there
// once it is cued.
constexpr int TURN_STATE = 1;
constexpr int MAX_POINTERS = 32;
constexpr int SPEECH_IMPORTANCE_TOP = 1;

// Appends one {x, y, kind} triple with kind 1. The third pointer, added with count 2, fills out[6]
// to out[8]. Past the limit a pointer is dropped silently, so out needs room for 96 values and no
// more.
void AddPointer(int32_t* out, int& count, kivPoint at) {
  if (count >= MAX_POINTERS) return;
  out[3 * count] = at.x;
  out[3 * count + 1] = at.y;
  out[3 * count + 2] = 1;
  ++count;
}

}  // namespace

// Can be called from any earlier step, so it first clears what that step may have left: running
// animations, the pass panel, the standings and the expected move. Only then is the record
// rebuilt, and only the scoring topic goes on to score the hand, which must happen before its
// standings are shown.
void HeartsDisplay::SetUpTutorialStep(int topic, int step) {
  StopAnimations();
  HidePassPanel();
  HideStandings();
  m_nTutorialInput = 0;
  if (heartsRoom) heartsRoom->SeatLessonCharacters();
  if (!heartsState) return;
  SetUpHeartsTutorialState(*heartsState, topic, step);
  if (topic != HEARTS_TUTORIAL_SCORING) return;
  heartsState->ScoreHand();
  // The tutor talks over the results: the room keeps running under them.
  if (m_poHandResults) m_poHandResults->SetDisabled(true);
  ShowStandings();
}

void HeartsDisplay::RunTutorialAction(int topic, int step) {
  if (!heartsRoom || !heartsState) return;
  if (topic == HEARTS_TUTORIAL_PASSING) {
    if (step == HEARTS_TUTORIAL_STEP_DEAL) heartsRoom->RunTurnScript(new HeartsDealScript);
    // This step has no animation to wait for, so the lesson is moved on directly instead of by the
    // end of a script.
    if (step == HEARTS_TUTORIAL_STEP_PASS) heartsRoom->ContinueTutorial(true);
    if (step == HEARTS_TUTORIAL_STEP_EXCHANGE) heartsRoom->RunTurnScript(new HeartsPassScript);
    return;
  }
  if (topic == HEARTS_TUTORIAL_PLAYING && step == HEARTS_TUTORIAL_STEP_EAST_REMARK)
    SpeakLine(3, HEARTS_TUTORIAL_EAST_REMARK);
  if (topic != HEARTS_TUTORIAL_TRICKS && topic != HEARTS_TUTORIAL_PLAYING) return;
  // The table of plays ends at an entry whose step is 0, so a play can't be given step 0.
  for (const HeartsTutorialPlay* play = GetHeartsTutorialPlays(); play->step; ++play)
    if (play->step == step) heartsRoom->RunTurnScript(new HeartsPlayCardScript(play->seat, CardOf(*play)));
  // Another list that ends at 0. The winner is worked out here, while the trick's cards are still
  // in the record.
  for (const int32_t* sweep = GetHeartsTutorialSweeps(); *sweep; ++sweep)
    if (*sweep == step) heartsRoom->RunTurnScript(new HeartsSweepCardsScript(heartsState->GetCurrentTrickWinner()));
}

void HeartsDisplay::SetTutorialInput(int, int step) { m_nTutorialInput = step; }

// At the pass step any card of the lesson's pass will do, in whatever order; at a play step only
// the one scripted card is accepted. A seat other than the person's, or a step without a play of
// theirs, asserts and refuses the card.
bool HeartsDisplay::IsTutorialCard(int seat, CardCode card) {
  if (seat != SOUTH) {
    Assert("false", "heartstutorial", 836);
    return false;
  }
  if (m_nTutorialInput == HEARTS_TUTORIAL_STEP_PASS) return IsHeartsTutorialPassCard(card);
  const HeartsTutorialPlay* play = FindHeartsTutorialPlay(m_nTutorialInput);
  if (!play) {
    Assert("false", "heartstutorial", 851);
    return false;
  }
  if (play->seat != SOUTH) {
    Assert("heartsTutorialPlayCardStates[i][1] == SOUTH", "heartstutorial", 846);
    return false;
  }
  return card == CardOf(*play);
}

void HeartsDisplay::GetTutorialPointers(int, int step, int nextStep, int32_t* out) {
  if (!out) return;
  int count = 0;
  HeartsPlayerDisplay* south = GetPlayer(SOUTH);
  // Adds nothing when the card isn't found among the hand's displays. The hand is copied into an
  // array of base pointers because an array of HeartsCardDisplay pointers can't stand in for one
  // of CardDisplay pointers.
  auto pointAt = [&](CardCode card) {
    if (!south) return;
    CardDisplay* hand[HEARTS_HAND_SIZE];
    for (int k = 0; k < HEARTS_HAND_SIZE; ++k) hand[k] = south->GetHandCard(k);
    if (CardDisplay* display = CardRoom::FindCardDisplay(hand, HEARTS_HAND_SIZE, card))
      AddPointer(out, count, CardRoom::GetPointerPosition(display));
  };
  if (step == HEARTS_TUTORIAL_STEP_CHOOSE_PASS)
    for (CardCode card : {MakeCard(2, CLUBS), MakeCard(9, DIAMONDS), MakeCard(ACEHIGH, SPADES)}) pointAt(card);
  if (step == HEARTS_TUTORIAL_STEP_SCORE_POINTER) AddPointer(out, count, {407, 326});
  // Plays are matched against nextStep, not step, so the card is already pointed at in the step
  // before the one that plays it.
  for (const HeartsTutorialPlay* play = GetHeartsTutorialPlays(); play->step; ++play)
    if (play->seat == SOUTH && play->step == nextStep) pointAt(CardOf(*play));
}

void HeartsDisplay::SpeakLine(int seat, int situation) {
  const CardRemark remark{seat, situation, situation, 0.0, SPEECH_IMPORTANCE_TOP};
  kivScript* script = heartsRoom ? heartsRoom->GetScript() : nullptr;
  // Set before the speech starts, because the script is handed over to be resumed at its end.
  // Without a shell nothing would resume it, so it is cued at once below.
  if (script) script->SetNextState(TURN_STATE);
  Shell* shell = GetShell();
  if (shell)
    shell->DoLipSyncComplete(LipSyncRequestOf(remark), script, shell->GetGameSpeed(2), false);
  else if (script)
    script->CueAfter(0);
}

// Undoes the disabling done for the scoring topic; otherwise the results dialog would stay dead in
// normal games.
void HeartsDisplay::EndTutorial() {
  if (m_poHandResults) m_poHandResults->SetDisabled(false);
}
