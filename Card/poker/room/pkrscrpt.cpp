#include "Card/poker/room/pkrscrpt.h"

#include "Card/poker/pkrgame.h"

namespace {

// The script's work is done: the caller (the room script) is cued as the
// script is deleted. Nothing of the script may be touched afterwards.
void EndScript(kivScript* script) {
  if (kivScript* caller = script->GetCaller())
    caller->SetChild(nullptr);
}

}  // namespace

void DealDrawScript::ChangeState(int state) {
  kivScript::ChangeState(state);
  if (!pokerGame) return;
  const PokerStep step = pokerGame->DealStep(state);
  if (step.end) {
    EndScript(this);
    return;
  }
  CueIn(step.next, step.wait);
}

void PokerDrawPlayScript::ChangeState(int state) {
  kivScript::ChangeState(state);
  if (!pokerGame) return;
  const PokerStep step = pokerGame->HandStep(state);
  if (step.end) {
    EndScript(this);
    return;
  }
  // A wait of -1 leaves the cue to a dialog, a remark, a card or an action.
  CueIn(step.next, step.wait);
}
