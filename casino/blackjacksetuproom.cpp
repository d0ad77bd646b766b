#include "casino/blackjacksetuproom.h"

#include "kivlib/kivplane.h"
#include "kivlib/kivshell.h"
#include "shell/shell.h"

void BlackJackSetupRoom::Init() {
  Room::Init();
  if (kivPlane* plane = KIVshell ? KIVshell->pMainPlane : nullptr) plane->SetPicture(PICTURE, 0);
  // Nobody is signed in yet: the sign-in opens (its new-player dialog when
  // there is no player at all).
  if (Shell* shell = GetShell(); shell && shell->IsComputerOnlyGame()) OpenLoginDialog(1, 0, -1, -1, false);
}
