// The save and restore dialog driven as a player drives it: opened on a
// room in either mode, a name typed into the save dialog and OK pressed.
#pragma once

#include "kivlib/kiveditbox.h"
#include "shell/room.h"
#include "shell/savedialog.h"
#include "shell/shelldialogs.h"

namespace savedialogtest {

// The dialog the room opened, or null (a restore with no saves opens none).
inline SaveRestoreDialog* OpenSaveDialog(Room* room, bool save) {
  if (!room) return nullptr;
  room->OpenSaveRestoreDialog(save);
  return g_poSaveRestoreDialog;
}

// Types the name and presses OK; false when no save dialog opened.
inline bool SaveAs(Room* room, const char* name) {
  SaveRestoreDialog* dialog = OpenSaveDialog(room, true);
  if (!dialog) return false;
  dialog->GetNameBox()->SetText(name);
  dialog->ButtonClicked(SaveRestoreDialog::ID_OK);
  return true;
}

}  // namespace savedialogtest
