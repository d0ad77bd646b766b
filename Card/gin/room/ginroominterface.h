// The Gin Rummy descriptor, game 6 of the card-games registry: it names the
// game, makes its room, fixes the seats (one person against one computer
// player), owns the Gin block of the player's settings and its statistics
// page, supplies the Games and Tutorials entries and holds the sixteen
// reward triggers with the rule that scales their amounts.
#pragma once

#include <cstdint>
#include <string>

#include "Card/cardrecorddescriptor.h"
#include "kivlib/platform/recordstream.h"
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

// A player's Gin block: the options (offsets 0 to 11), then the
// statistics. A fresh record holds the default options.
struct GinSettings {
  int32_t skill = 0;          // 0: 1 beginner, 2 intermediate, 3 expert
  uint8_t check = 0;          // 4
  uint8_t gameType = 0;       // 5
  uint8_t matchKind = 0;      // 6
  uint8_t matchGames = 0;     // 7
  int32_t matchPoints = 0;    // 8
  int32_t matchesPlayed = 0;  // 12
  int32_t matchesWon = 0;     // 16
  int32_t gamesPlayed = 0;    // 20
  int32_t bestGame = 0;       // 24
  int32_t averageGame = 0;    // 28
  int32_t handsPlayed = 0;    // 32: kept for the average, not shown
  int32_t bestHand = 0;       // 36
  int32_t averageHand = 0;    // 40

  GinSettings();
  void Sync(RecordStream& stream);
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

class GinRoomInterface : public CardRecordDescriptor<GinSettings> {
 public:
  GinRoomInterface();
  kivRoom* CreateRoom() override;
  const char* const* GetResourceFolderList() override;
  // The getting-started page offers the lesson (ginroom.cpp).
  bool HasOwnGettingStarted() override;

 protected:
  void CopyOptions(const GinSettings& from, GinSettings& to) const override;
  void ClearStatistics(GinSettings& settings) const override;
  void ShowStatistics(StatisticsDialog& dialog, const GinSettings& settings) override;
  int32_t RewardValue(const GinSettings& settings, int triggerId) const override;
};
