// The Gin Rummy descriptor, game 6 of the card-games registry: it names the
// game, makes its room, fixes the seats (one person against one computer
// player), owns the Gin block of the player's settings and its statistics
// page, supplies the Games and Tutorials entries and holds the sixteen
// reward triggers with the rule that scales their amounts.
#pragma once

#include <cstdint>
#include <string>

#include "Card/carddescriptor.h"
#include "shell/rewardtrigger.h"

constexpr int32_t GIN_GAME_ID = 3106000;
constexpr int32_t GIN_TUTORIAL_ID = 3106001;
constexpr int GIN_NUM_REWARD_TRIGGERS = 16;

// The Gin options a reward amount depends on.
struct GinRewardOptions {
  int skill = 2;
  int gameType = 1;
  int matchKind = 2;
  int matchGames = 5;
  int matchPoints = 500;
};

// The options of a player's Gin block (the defaults without one); a skill
// level outside 1 to 3 is read as the nearest of them.
GinRewardOptions ReadGinRewardOptions(const uint8_t* block);
// The reward row with the id, or none.
const RewardTrigger* FindGinRewardTrigger(int triggerId);
// The amount of the trigger with those options; 0 for an unknown id.
int32_t GetGinRewardValue(const GinRewardOptions& options, int triggerId);
// "3 (42.86%)" for 3 matches won of 7, the bare number before any is played.
std::string GinMatchesWonText(int won, int played);

class GinRoomInterface : public CardDescriptor {
 public:
  GinRoomInterface();
  kivRoom* CreateRoom() override;
  const char* const* GetResourceFolderList() override;
  void SetDefaultOptions(GameSettingsBlock* block) override;
  void StoreOptions(GameSettingsBlock* block) override;
  void ResetStatistics(GameSettingsBlock* block) override;
  void FillStatistics(StatisticsDialog* dialog, int page) override;
  // The getting-started page offers the lesson (ginroom.cpp).
  bool HasOwnGettingStarted() override;
  int32_t GetRewardValue(int triggerId) override;
};
