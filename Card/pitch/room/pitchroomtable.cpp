/*
 * Passes redraws to the room's display and drops a finished move script, which must touch none of
 * its members afterwards.
 */
#include "Card/pitch/room/pitchroomtable.h"

#include "kivlib/kivscript.h"

void PitchRoomTable::Refresh() {
  if (PitchDisplay* display = m_rRoom.GetDisplay()) display->Refresh();
}

void PitchRoomTable::HandBack(kivScript* script) {
  kivScript* room = m_rRoom.GetScript();
  // Dropping the child deletes the script.
  if (room && room->GetChild() == script) room->SetChild(nullptr);
}
