#include "Card/cardroomscript.h"

#include "kivlib/kivscript.h"
#include "shell/room.h"

void StopRoomScript(Room* room, bool onlyWhileBusy) {
  kivScript* script = room ? room->GetScript() : nullptr;
  if (!script) return;
  if ((!onlyWhileBusy || room->IsScriptBusy()) && script->GetChild()) script->SetChild(nullptr);
  script->CancelCue();
}
