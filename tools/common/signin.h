// Signs a player in through the sign-in dialog as a person would: the
// dialog opens (asking who plays) unless it is up already; with nobody to
// choose, the new-player dialog takes the name and OK makes the player, the
// setup wizard that follows is finished with Done, and OK signs the chosen
// player in. The demo tools and the tests use it.
#pragma once

#include "kivlib/kiveditbox.h"
#include "shell/player.h"
#include "shell/room.h"
#include "shell/shell.h"
#include "shell/shelldialogs.h"

// True when a person is signed in afterwards.
inline bool SignInThroughDialog(const char* name = "Player") {
  Room* room = GetCurrentRoom();
  if (!room) return false;
  if (!g_poLoginDialog) room->OpenLoginDialog(0, 1, -1, -1, false);
  if (!g_poLoginDialog) return false;
  if (NewPlayerDialog* newPlayer = g_poLoginDialog->GetNewPlayerDialog()) {
    if (kivEditBox* box = newPlayer->GetEditBox(NewPlayerDialog::ID_NAME)) box->SetText(name);
    newPlayer->ButtonClicked(NewPlayerDialog::ID_OK);
  }
  if (g_poSetupWizardDialog) g_poSetupWizardDialog->ButtonClicked(SetupWizardDialog::ID_DONE);
  if (g_poLoginDialog) g_poLoginDialog->ButtonClicked(LoginDialog::ID_OK);
  Shell* shell = GetShell();
  return shell && shell->GetUser() && shell->GetUser()->IsHuman();
}
