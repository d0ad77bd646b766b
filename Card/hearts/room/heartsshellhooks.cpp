#include "Card/hearts/room/heartsshellhooks.h"

#include "Card/hearts/heartsai.h"

#include "shell/gamesettings.h"
#include "shell/room.h"
#include "shell/shell.h"
#include "shell/shelldialogs.h"
#include "shell/util.h"

uint8_t* ShellHeartsHooks::GetSettingsBlock() {
  Shell* shell = GetShell();
  GameSettingsBlock* block = shell ? shell->GetGameSettings(HEARTS_GAME_NUMBER) : nullptr;
  return block ? GameSettingsBlockBytes(block) : nullptr;
}

bool ShellHeartsHooks::IsTutorialActive() {
  Room* room = GetCurrentRoom();
  return room && room->IsTutorialActive();
}

bool ShellHeartsHooks::IsReplayingHand() {
  Room* room = GetCurrentRoom();
  return room && room->IsShowingStandings();
}

void ShellHeartsHooks::ClearRewardsBlocked() {
  if (Room* room = GetCurrentRoom()) room->SetRestoredGame(false);
}

bool ShellHeartsHooks::IsSettingsDialogOpen() { return g_poSettingsDialog != nullptr; }

bool ShellHeartsHooks::IsPlayerHuman(int seat) {
  Shell* shell = GetShell();
  return shell && shell->IsPlayerHuman(seat);
}

bool ShellHeartsHooks::IsPlayerAI(int seat) {
  Shell* shell = GetShell();
  return shell && shell->IsPlayerAI(seat);
}

const char* ShellHeartsHooks::GetPlayerName(int seat) {
  Shell* shell = GetShell();
  const char* name = shell ? shell->GetPlayerName(seat) : nullptr;
  return name ? name : "";
}

const char* ShellHeartsHooks::GetString(const char* sid) { return ::GetString(sid); }

// The lead reward as the game flow gives it: to the leader's seat when it is
// no computer seat, never in the tutorial, a replayed hand or with rewards
// turned off. (An empty seat, which the shell would refuse, never leads.)
void ShellHeartsHooks::AwardLeadReward(int leader) {
  Shell* shell = GetShell();
  if (!shell || !shell->AreRewardsEnabled() || IsTutorialActive() || IsReplayingHand()) return;
  if (!shell->IsPlayerAI(leader) && shell->IsPlayerHuman(leader))
    shell->GiveReward(leader, HEARTS_TRIGGER_ALL_HEARTS_LEAD);
}

void ShellHeartsHooks::NoteCardPlayed(int observer, int player, CardCode, int skillLevel) {
  if (heartsAI) heartsAI->NoteCardPlayed(observer, player, skillLevel);
}

int ShellHeartsHooks::PickRandomComputerSeat() {
  Shell* shell = GetShell();
  return shell ? shell->PickRandomComputerSeat() : -1;
}
