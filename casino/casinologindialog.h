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

  static constexpr int ID_CARD = 2;
  static constexpr int ID_BANK = 3;
  static constexpr int ID_CARD_NUMBER = 4;
  static constexpr int ID_PLAYER_NAME = 5;
  static constexpr int32_t CARD_VIEW = 1089;

  void Init() override;
  bool CreatePlayer() override;
  bool DeletePlayerExtras(const char* name, const char* folder) override;
  // The chosen player's card, bank, card number and name under the list; a
  // bankroll still held for a tournament that never ended comes back to
  // the player (and is saved) when the player is chosen.
  void UpdatePlayerInfo() override;
  // No new player joins a tournament: the dialog says so and closes.
  bool OpensNewPlayerWhenEmpty() override;

  int GetCreatorButtonX() override { return 375; }
  // Wide enough for its label.
  int GetCreatorButtonView() override { return CREATOR_BUTTON_VIEW; }
  static constexpr int32_t CREATOR_BUTTON_VIEW = 3200256;
  int GetCreatorButtonY() override { return 235; }
  // Room for the three lines of the Face Creator's directions.
  int GetDirectionsHeight() override { return 52; }
  int GetDeleteButtonY() override { return 80; }
  // Right of the face list's frame (which ends at 411).
  int GetFaceKindX() override { return 418; }
  // The made-face radio stands 30 above the portrait's, so its label has
  // room for two lines inside the panel beside the face list.
  int GetFaceKindY() override { return 125; }
  int GetFaceKindSpacing() override { return 30; }
  int GetFaceListY() override { return 44; }
};
