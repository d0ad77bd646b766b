// The bridge rules' hooks for a table with nobody at it and no room around
// it: four computer players, no texts, and the options in a block of their
// own (the skill level given, cards sorted ascending). For the tools that
// play bridge without a window.
#pragma once

#include <cstdint>

#include "Card/bridge/bridgehooks.h"
#include "Card/bridge/bridgestate.h"

class BridgeSilentHooks : public BridgeHooks {
 public:
  explicit BridgeSilentHooks(int skillLevel = 1) {
    BridgeSettings settings;
    settings.skillLevel = skillLevel;
    settings.sortAscending = 1;
    settings.Store(m_aBlock);
  }
  uint8_t* GetSettingsBlock() override { return m_aBlock; }
  bool HasRoom() override { return false; }
  bool IsTutorialActive() override { return false; }
  bool IsShowingStandings() override { return false; }
  void ClearRewardsBlocked() override {}
  bool IsPlayerHuman(int) override { return false; }
  const char* GetPlayerName(int) override { return ""; }
  const char* GetString(const char*) override { return ""; }

 private:
  uint8_t m_aBlock[BridgeSettings::SIZE] = {};
};
