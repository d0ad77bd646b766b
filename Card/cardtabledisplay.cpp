/*
 * Titles the window and reads the show-all-hands setting as a table opens, and halts script and
 * speech as it stops; without a shell, hands count as not shown.
 */
#include "Card/cardtabledisplay.h"

#include "Card/cardroomscript.h"
#include "kivlib/kivshell.h"
#include "kivlib/platform/services.h"
#include "shell/shell.h"

bool OpenCardTable(const char* titleSid) {
  if (KIVshell) KIVshell->SetWindowTitle(GetString(titleSid));
  Shell* shell = GetShell();
  return shell && shell->GetShowAllHands();
}

void StopCardTable(Room* room, bool onlyWhileBusy) {
  StopRoomScript(room, onlyWhileBusy);
  if (Shell* shell = GetShell()) shell->InterruptSpeech();
}
