// The Hearts descriptor, game 8 of the card-games registry: it names the
// game, makes its room, fixes the seats (one person, three computer players),
// owns the Hearts block of the player's settings, supplies the game's menus
// and holds the eleven reward triggers.
//
// What the Hearts descriptor knows of the game: the player's Hearts block
// (option defaults, the statistics and their reset), the statistics lines
// and the eleven reward triggers with the rule that scales their amounts.
#pragma once

#include <cstdint>
#include <string>

#include "Card/hearts/room/heartsshellhooks.h"
#include "Card/carddescriptor.h"
#include "shell/rewardtrigger.h"

class HeartsState;

constexpr int32_t HEARTS_GAME_ID = 3103000;
constexpr int32_t HEARTS_MENU_ID = 3103002;
constexpr int32_t HEARTS_TUTORIAL_ID = 3103001;
constexpr int HEARTS_NUM_REWARD_TRIGGERS = 11;

// The reward row with the id, or none.
const RewardTrigger* FindHeartsRewardTrigger(int triggerId);
const RewardTrigger& GetHeartsRewardTriggerRow(int index);
// The amount of the trigger under the options the state reads (the skill
// level, never passing, points on the first trick, the jack of diamonds);
// 0 for an unknown id.
int32_t GetHeartsRewardValue(HeartsState& state, int triggerId);

// The option defaults of a Hearts block (the reserved bytes and the
// statistics are left as they are).
void SetHeartsDefaultOptions(uint8_t* block);
// Games played, won and moons back to 0; the lowest winning total to 100,
// so the first win lowers it.
void ResetHeartsStatistics(uint8_t* block);
// The games-won value of the statistics page: "3 (42.86%)", or the bare
// number before any game is played.
std::string HeartsGamesWonText(int won, int played);

class HeartsRoomInterface : public CardDescriptor {
 public:
  HeartsRoomInterface();
  kivRoom* CreateRoom() override;
  void SetDefaultOptions(GameSettingsBlock* block) override;
  void StoreOptions(GameSettingsBlock* block) override;
  void ResetStatistics(GameSettingsBlock* block) override;
  void FillStatistics(StatisticsDialog* dialog, int page) override;
  // The getting-started page offers the lesson (heartsroomtutorial.cpp).
  bool HasOwnGettingStarted() override;
  int32_t GetRewardValue(int triggerId) override;
};
