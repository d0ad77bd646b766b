#include "shell/productstrings.h"

#include "shell/roominterface.h"
#include "shell/shell.h"

// The rooms give no status text of their own yet, so the current game's name
// stands for it.
const char* CurrentGameText() {
  Shell* shell = GetShell();
  RoomInterface* game = shell ? shell->GetCurrentRoomInterface() : nullptr;
  const char* name = game ? game->GetName() : nullptr;
  return name ? name : "";
}
