// The Bridge descriptor, game 1 of the card-games registry: it names the
// game, makes its room, fixes the seats (one person, three computer
// players), owns the Bridge block of the player's settings and its
// statistics page, supplies the game's menus and holds the fifteen reward
// triggers.
#pragma once

#include <cstdint>
#include <string>

#include "Card/bridge/room/bridgeshellhooks.h"
#include "Card/carddescriptor.h"
#include "shell/rewardtrigger.h"

constexpr int32_t BRIDGE_GAME_ID = 3111000;
constexpr int32_t BRIDGE_TUTORIAL_ID = 3111001;
constexpr int32_t BRIDGE_MENU_ID = 3111002;
constexpr int32_t BRIDGE_MENU_REVIEW_AUCTION = 3111003;
constexpr int32_t BRIDGE_MENU_CONVENTIONS = 3111004;
constexpr int BRIDGE_NUM_REWARD_TRIGGERS = 15;

// The reward row with the id, or none.
const RewardTrigger* FindBridgeRewardTrigger(int triggerId);
// The trigger's amount at the skill level (taken as 1..3): its base times
// the level's percentage / 100; 0 for an unknown id.
int32_t GetBridgeRewardValue(int triggerId, int skillLevel);
// The rubbers-won value of the statistics page: "3 (75.00%)", or the bare
// number before any rubber is played.
std::string BridgeRubbersWonText(int won, int played);

class BridgeRoomInterface : public CardDescriptor {
 public:
  BridgeRoomInterface();
  kivRoom* CreateRoom() override;
  void SetDefaultOptions(GameSettingsBlock* block) override;
  void StoreOptions(GameSettingsBlock* block) override;
  void ResetStatistics(GameSettingsBlock* block) override;
  void FillStatistics(StatisticsDialog* dialog, int page) override;
  // The getting-started page offers the lesson (bridgeroomtutorial.cpp).
  bool HasOwnGettingStarted() override;
  const MenuDefinition* GetMenuDefinitions() override;
  const MenuItemRecord* GetMenuItems() override;
  int32_t GetRewardValue(int triggerId) override;
  bool AllowsRewards() override;
};
