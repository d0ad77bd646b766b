// The poker descriptor, game 13 of the card-games registry: it names the
// game, makes its room, fixes the seats (the user and one to seven computer
// opponents), owns poker's block of the player's settings (the win option
// and the statistics), supplies the Games-menu entry and holds the nine
// reward triggers with the rule that scales their amounts.
#pragma once

#include <cstdint>
#include <string>

#include "Card/carddescriptor.h"
#include "shell/rewardtrigger.h"

class RecordStream;
struct GameSettingsBlock;

constexpr int POKER_GAME_NUMBER = 13;
constexpr int32_t POKER_GAME_ID = 3110000;
constexpr int POKER_NUM_REWARD_TRIGGERS = 9;
constexpr int POKER_SETTINGS_SIZE = 16;

// Poker's block of the user's settings.
struct PokerSettings {
  int32_t winOption = 0;
  int32_t gamesPlayed = 0;
  int32_t gamesWon = 0;
  int32_t netMoney = 0;
  void Sync(RecordStream& stream);
};

// The user's poker block read (false when there is none), and written back.
bool ReadUserPokerSettings(PokerSettings& settings);
bool WriteUserPokerSettings(const PokerSettings& settings);

// The reward row with the id, or none.
const RewardTrigger* FindPokerRewardTrigger(int triggerId);
// The amount of a trigger for the win option and the seated players (2 .. 8,
// a count outside is asserted and clamped); 0 for an unknown id.
int32_t PokerRewardValue(int triggerId, int winOption, int players);
// "$1,234", with "-" before a loss.
std::string FormatPokerNetMoney(int32_t amount);
// "3" or, with games played, "1 (33.33%)".
std::string FormatPokerGamesWon(int32_t won, int32_t played);

class PokerRoomInterface : public CardDescriptor {
 public:
  PokerRoomInterface();
  kivRoom* CreateRoom() override;
  void SetDefaultOptions(GameSettingsBlock* block) override;
  void StoreOptions(GameSettingsBlock* block) override;
  void ResetStatistics(GameSettingsBlock* block) override;
  void FillStatistics(StatisticsDialog* dialog, int page) override;
  int32_t GetRewardValue(int triggerId) override;
};
