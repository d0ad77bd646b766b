/*
 * Stops a room's running animation and supplies the small steps that table animations are built
 * from. The cardtable helpers look characters up through the shell and fall back on a given place
 * when there is none. Sounds and card moves take an optional script to cue on completion, which
 * lets a caller chain one step to the next.
 */
#include "Card/cardroomscript.h"

#include "kivlib/kivmotion.h"
#include "kivlib/kivprop.h"
#include "kivlib/kivscript.h"
#include "shell/character.h"
#include "shell/room.h"
#include "shell/shell.h"

void StopRoomScript(Room* room, bool onlyWhileBusy) {
  kivScript* script = room ? room->GetScript() : nullptr;
  if (!script) return;
  // The busy test guards only the child; the cue below is cancelled in either case.
  if ((!onlyWhileBusy || room->IsScriptBusy()) && script->GetChild()) script->SetChild(nullptr);
  script->CancelCue();
}

namespace cardtable {

Character* SeatCharacter(int seat) {
  Shell* shell = GetShell();
  return shell ? shell->GetCharacter(seat) : nullptr;
}

kivPoint SeatCharacterPoint(int seat, kivPoint place) {
  Character* character = SeatCharacter(seat);
  return character ? kivPoint{character->GetX(), character->GetY()} : place;
}

kivPoint SeatCharacterAnchor(int seat, kivPoint place) {
  Character* character = SeatCharacter(seat);
  return character ? kivPoint{character->GetAnchorX(), character->GetAnchorY()} : place;
}

void PlaySound(int sound, kivScript* cue) {
  // Without a shell no sound will end, so the cue is given here; otherwise a script waiting for it
  // would stall.
  if (Shell* shell = GetShell())
    shell->PlayGameSound(sound, cue, false, 5, true, 1.0f, 0.5f, nullptr);
  else if (cue)
    cue->CueAfter(0);
}

void MoveCard(kivActor* card, kivPoint to, int ticksPerStep, kivScript* cue) {
  // A null card gives no cue either, so a script that waits for the arrival needs a real card.
  if (!card) return;
  if (ticksPerStep <= 0) {
    card->MoveTo(to.x, to.y);
    if (cue) cue->CueAfter(0);
    return;
  }
  card->SetTicksPerStep(ticksPerStep);
  card->SetMotion(new kivMotionTo(cue, to.x, to.y, false));
}

}  // namespace cardtable
