#include "Card/war/wargame.h"

#include <algorithm>

void WarGame::RecordStatistics() {
  WarHooks& hooks = m_rState.Hooks();
  const int result = m_rState.live.result;
  for (int seat = WAR_SOUTH; seat <= WAR_NORTH; ++seat) {
    if (!hooks.IsPlayerHuman(seat)) continue;
    WarSettings* stats = hooks.GetPlayerSettings(seat);
    if (!stats) continue;
    ++stats->gamesPlayed;
    if (result == WAR_TIE) ++stats->gamesTied;
    if ((seat == WAR_SOUTH && result == WAR_SOUTH_WON) || (seat == WAR_NORTH && result == WAR_NORTH_WON))
      ++stats->gamesWon;
    hooks.SavePlayer(seat);
  }
}

void WarGame::GiveRewards(int kind, int battleWinner) {
  WarHooks& hooks = m_rState.Hooks();
  if (!hooks.AreRewardsEnabled() || hooks.IsTutorialActive() || hooks.IsShowingStandings()) return;
  WarStateData& live = m_rState.live;
  for (int seat = WAR_SOUTH; seat <= WAR_NORTH; ++seat) {
    if (hooks.IsPlayerAI(seat)) continue;
    if (kind == REWARDS_GAME_OVER) {
      if (seat == m_rState.GetWinner()) hooks.GiveReward(seat, WAR_REWARD_GAME_WON);
    } else if (kind == REWARDS_BATTLE && seat == battleWinner) {
      if (live.lastMargin == 1) hooks.GiveReward(seat, WAR_REWARD_BY_ONE);
      if (live.lastMargin > 8) hooks.GiveReward(seat, WAR_REWARD_BY_NINE);
      const int wars = std::min(live.warCount, 4);
      if (wars > 1) hooks.GiveReward(seat, WAR_REWARD_BY_ONE + wars);
      if (live.aceCaptured) hooks.GiveReward(seat, WAR_REWARD_ACE_CAPTURED);
    }
  }
  live.lastMargin = 0;
  live.warCount = 0;
  live.aceCaptured = 0;
}

void WarGame::BattleShown(int battleWinner) {
  if (m_rState.live.warCount != 0 && battleWinner >= 0) GiveRewards(REWARDS_BATTLE, battleWinner);
}
