#include "Card/hearts/room/heartsshellhooks.h"

#include "Card/hearts/heartsai.h"

#include "shell/shell.h"
#include "shell/shelldialogs.h"

bool ShellHeartsHooks::IsReplayingHand() { return IsShowingStandings(); }

bool ShellHeartsHooks::IsSettingsDialogOpen() { return g_poSettingsDialog != nullptr; }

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
