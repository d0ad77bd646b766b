// Pellor Casino's sign-in: the shared dialog, with the casino's bankroll
// code for a new player's name and the deletion of the casino's own file of
// a deleted player ("<name>.pok").
#pragma once

#include <string>

#include "shell/logindialog.h"

// The settings key of the code that gives a new player a large bankroll
// when the name begins with it (case-sensitive; empty: none).
constexpr const char* NEW_PLAYER_BANKROLL_CODE_KEY = "NewPlayerBankrollCode";
constexpr const char* NEW_PLAYER_BANKROLL_CODE_DEFAULT = "JQVB";
constexpr int32_t NEW_PLAYER_CODE_BANKROLL = 500000;

// Whether a new player's name earns the code's bankroll.
bool NameHasBankrollCode(const char* name, const char* code);
// The casino's file of a player, "<name>.pok" in the folder; empty when the
// name is no plain file name (a separator or "..").
std::string PlayerPokFile(const char* name, const char* folder);

class CasinoLoginDialog : public LoginDialog {
 public:
  using LoginDialog::LoginDialog;

  bool CreatePlayer() override;
  bool DeletePlayerExtras(const char* name, const char* folder) override;
};
