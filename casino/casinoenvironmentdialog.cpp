/*
 * Adds two casino settings, showing bet amounts and playing alone, to the shared environment
 * dialog. The overrides for building, loading and rollover help handle these two boxes first and
 * then hand over to the base class. AfterSave stores both boxes with the signed-in casino player,
 * after a warning when the seating at the table does not fit the new choice. Without such a player
 * neither box is loaded or stored.
 */
#include "casino/casinoenvironmentdialog.h"

#include <tuple>

#include "casino/casinoplayer.h"
#include "casino/casinoshell.h"
#include "host/host.h"
#include "kivlib/kivcheckbox.h"
#include "shell/character.h"
#include "shell/dialogparts.h"
#include "shell/player.h"
#include "shell/shell.h"
#include "shell/util.h"

using namespace dialogparts;

namespace {

constexpr int BOX_X = 14;
constexpr int SHOW_BETS_Y = 195;
constexpr int PLAY_ALONE_Y = 220;
constexpr int LABEL_GAP = 20;

// Null when nobody is signed in or the user is not a casino player; callers must test it.
CasinoPlayer* User() {
  Shell* shell = GetShell();
  return shell ? dynamic_cast<CasinoPlayer*>(shell->GetUser()) : nullptr;
}

// A seat with a computer gambler whose figure is shown.
bool ComputerSeated(Shell& shell) {
  for (int seat = 0; seat < shell.GetMaxPlayersInAnyGame(); ++seat) {
    Player* player = shell.GetPlayer(seat);
    if (!player || !player->IsComputer()) continue;
    Character* character = player->GetCharacter();
    if (character && !character->IsHidden()) return true;
  }
  return false;
}

}  // namespace

// Equal values mean a mismatch: computers are seated though the player wants to be alone (true,
// true), or none are though company is wanted (false, false).
bool CasinoEnvironmentDialog::PlayAloneNeedsRestart(bool computerSeated, bool playAlone) {
  return computerSeated == playAlone;
}

void CasinoEnvironmentDialog::Init() {
  for (const auto& [id, y, sid] : {std::tuple{ID_SHOW_BET_AMOUNTS, SHOW_BETS_Y, "SID_CASINO_SHOWBETAMOUNTS"},
                                   std::tuple{ID_PLAY_ALONE, PLAY_ALONE_Y, "SID_CASINO_PLAYALONE"}})
    AddCheckBox(nullptr, id, ProductView(CHECK_BOX_VIEW), BOX_X, y, 1, GetString(sid), BODY_FONT, BODY_FONT,
                DISABLED_FONT, MARKED_FONT, LABEL_GAP, 0);
  int r, g, b;
  FrameColour(r, g, b);
  AddGroupBox(nullptr, -1, GetString("SID_SHELL_GAMEPLAY"), HEADING_FONT, 243, 92, 9, 178, 1, r, g, b, r, g, b, false);
  EnvironmentDialog::Init();
}

void CasinoEnvironmentDialog::LoadSettings() {
  if (CasinoPlayer* user = User()) {
    dialogparts::SetChecked(GetCheckBox(ID_SHOW_BET_AMOUNTS), user->GetShowBetAmounts());
    // The box is the opposite of the stored setting.
    dialogparts::SetChecked(GetCheckBox(ID_PLAY_ALONE), !user->PlaysWithOthers());
  }
  EnvironmentDialog::LoadSettings();
}

void CasinoEnvironmentDialog::AfterSave() {
  Shell* shell = GetShell();
  CasinoPlayer* user = User();
  if (!shell || !user) return;
  kivCheckBox* showBets = GetCheckBox(ID_SHOW_BET_AMOUNTS);
  kivCheckBox* alone = GetCheckBox(ID_PLAY_ALONE);
  const bool playAlone = alone && alone->IsChecked();
  // Since box and setting are opposites, equal values mean the choice was changed. This has to be
  // compared before StoreBank below overwrites the old setting.
  if (alone && shell->IsGameRoom(-1) && playAlone == user->PlaysWithOthers() &&
      PlayAloneNeedsRestart(ComputerSeated(*shell), playAlone))
    ShowMessageBox(GetString("SID_CASINO_RESTART_GAME_FOR_CHANGES"), GetString("SID_GENERIC_WARNING"), host::MBS_OK);
  if (showBets) user->SetShowBetAmounts(showBets->IsChecked());
  if (alone) {
    // The whole bank is copied and written back with one field changed, so its other values are
    // kept.
    CasinoPlayerBank bank = user->GetBank();
    bank.playWithOthers = playAlone ? 0 : 1;
    user->StoreBank(bank);
  }
}

bool CasinoEnvironmentDialog::UpdateRolloverHelp(kivEvent& event) {
  if (ShowRollover(GetHelpBox(), event,
                   {{GetCheckBox(ID_SHOW_BET_AMOUNTS), "SID_SHELL_ENVIRONMENT_ROLLOVER_BET_AMOUNTS"},
                    {GetCheckBox(ID_PLAY_ALONE), "SID_SHELL_ENVIRONMENT_ROLLOVER_PLAY_ALONE"}}))
    return true;
  return EnvironmentDialog::UpdateRolloverHelp(event);
}
