#include "Card/gin/room/ginroominterface.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Card/cardshellhooks.h"
#include "Card/gin/ginstate.h"
#include "Card/gin/room/ginroom.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/roommenus.h"
#include "shell/shell.h"
#include "shell/shelldialogs.h"
#include "shell/statisticsdialog.h"
#include "shell/util.h"

namespace {

// The percentage entries after the three skill levels.
constexpr int ENTRY_OKLAHOMA = 4;
constexpr int ENTRY_300_POINTS = 5;
constexpr int ENTRY_1000_POINTS = 6;
constexpr int ENTRY_ONE_GAME = 7;
constexpr int ENTRY_FIVE_GAMES = 8;
// The options of the block: the statistics follow at 12.
constexpr int OPTIONS_SIZE = 12;

int32_t ReadInt(const uint8_t* block, int offset) {
  return static_cast<int32_t>(block[offset] | block[offset + 1] << 8 | block[offset + 2] << 16 |
                              static_cast<uint32_t>(block[offset + 3]) << 24);
}

struct Row {
  int32_t id, base, skill1, skill2, skill3, oklahoma, points300, points1000, oneGame, fiveGames;
};

// In the descriptor's order; row n names "SID_GIN_REWARDS_TRIGGERNAMEn".
constexpr Row kRows[GIN_NUM_REWARD_TRIGGERS] = {
    {72, 300, 75, 100, 125, 100, 75, 200, 50, 150},   {73, 350, 75, 100, 125, 100, 50, 300, 10, 150},
    {82, 200, 75, 100, 125, 100, 100, 100, 100, 100}, {80, 350, 100, 100, 100, 125, 100, 100, 100, 100},
    {83, 700, 100, 100, 100, 100, 100, 100, 100, 100}, {86, 200, 75, 100, 125, 100, 100, 100, 100, 100},
    {87, 500, 75, 100, 125, 100, 100, 100, 100, 100}, {75, 300, 75, 100, 125, 100, 100, 100, 100, 100},
    {81, 700, 100, 100, 100, 100, 100, 100, 100, 100}, {85, 900, 100, 100, 100, 100, 100, 100, 100, 100},
    {84, 600, 100, 100, 100, 100, 100, 100, 100, 100}, {76, 400, 75, 100, 125, 100, 100, 100, 100, 100},
    {78, 500, 100, 100, 100, 100, 100, 100, 100, 100}, {77, 50, 75, 100, 125, 100, 100, 100, 100, 100},
    {74, 200, 75, 100, 125, 100, 100, 100, 100, 100}, {79, 400, 100, 100, 100, 100, 100, 100, 100, 100},
};

struct Triggers {
  RewardTrigger rows[GIN_NUM_REWARD_TRIGGERS];
  std::string names[GIN_NUM_REWARD_TRIGGERS], descriptions[GIN_NUM_REWARD_TRIGGERS];

  Triggers() {
    for (int n = 0; n < GIN_NUM_REWARD_TRIGGERS; ++n) {
      const Row& r = kRows[n];
      names[n] = "SID_GIN_REWARDS_TRIGGERNAME" + std::to_string(n + 1);
      descriptions[n] = "SID_GIN_REWARDS_TRIGGERDESC" + std::to_string(n + 1);
      RewardTrigger& row = rows[n];
      row.id = r.id;
      row.nameSid = names[n].c_str();
      row.descriptionSid = descriptions[n].c_str();
      row.rank = r.base;
      const int32_t entries[] = {r.skill1, r.skill2, r.skill3, r.oklahoma, r.points300, r.points1000, r.oneGame,
                                 r.fiveGames};
      for (int e = 0; e < 8; ++e) row.percentages[e + 1] = entries[e];
    }
  }
};

const Triggers& TheTriggers() {
  static const Triggers triggers;
  return triggers;
}

}  // namespace

GinRewardOptions ReadGinRewardOptions(const uint8_t* block) {
  GinRewardOptions options;
  if (!block) return options;
  // A damaged profile may hold any skill; the percentages have three.
  options.skill = std::clamp(ReadInt(block, 0), 1, 3);
  options.gameType = block[5];
  options.matchKind = block[6];
  options.matchGames = block[7];
  options.matchPoints = ReadInt(block, 8);
  return options;
}

const RewardTrigger* FindGinRewardTrigger(int triggerId) {
  return FindRewardRow(TheTriggers().rows, GIN_NUM_REWARD_TRIGGERS, triggerId);
}

int32_t GetGinRewardValue(const GinRewardOptions& options, int triggerId) {
  const RewardTrigger* row = FindGinRewardTrigger(triggerId);
  if (!row) return 0;
  int32_t amount = SkillRewardAmount(*row, options.skill);
  if (options.gameType == GIN_TYPE_OKLAHOMA) amount = amount * row->percentages[ENTRY_OKLAHOMA] / 100;
  if (options.matchKind == GIN_MATCH_GAMES) {
    if (options.matchGames == 1) amount = amount * row->percentages[ENTRY_ONE_GAME] / 100;
    if (options.matchGames == 5) amount = amount * row->percentages[ENTRY_FIVE_GAMES] / 100;
  } else if (options.matchKind == GIN_MATCH_POINTS) {
    if (options.matchPoints == 300) amount = amount * row->percentages[ENTRY_300_POINTS] / 100;
    if (options.matchPoints == 1000) amount = amount * row->percentages[ENTRY_1000_POINTS] / 100;
  }
  return amount;
}

std::string GinMatchesWonText(int won, int played) { return FormatGamesWon(won, played); }

// ---------------------------------------------------------------------------
// The descriptor.

// One person against one computer player.
GinRoomInterface::GinRoomInterface()
    : CardDescriptor({.gameNumber = GIN_GAME_NUMBER, .gameId = GIN_GAME_ID, .nameSid = "SID_GIN_GIN", .shortName = "gin",
                      .gameFlag = 1, .defaultPlayers = 2, .maxPlayers = 2,
                      .seats = {.minPlayers = 2, .maxPlayers = 2, .minHumans = 1, .maxHumans = 1, .minComputers = 1,
                                .maxComputers = 1},
                      .settingsSize = GIN_SETTINGS_SIZE, .statisticsLines = 4, .tutorialId = GIN_TUTORIAL_ID,
                      .tutorialSid = "SID_GIN_TUTORIAL", .numRewardTriggers = GIN_NUM_REWARD_TRIGGERS,
                      .findRewardTrigger = FindGinRewardTrigger}) {}

kivRoom* GinRoomInterface::CreateRoom() { return new GinRoom; }

const char* const* GinRoomInterface::GetResourceFolderList() {
  static const char* const folders[] = {"gin", "gin/optional", ""};
  return folders;
}

void GinRoomInterface::SetDefaultOptions(GameSettingsBlock* block) {
  if (!block) return;
  uint8_t* bytes = GameSettingsBlockBytes(block);
  uint8_t defaults[GIN_SETTINGS_SIZE];
  GinState::SetDefaultSettings(defaults);
  // The options only; the statistics stay.
  std::memcpy(bytes, defaults, OPTIONS_SIZE);
}

void GinRoomInterface::StoreOptions(GameSettingsBlock* block) {
  GameSettingsBlock* mine = UserBlock(GIN_GAME_NUMBER);
  if (!block || !mine) return;
  std::memcpy(GameSettingsBlockBytes(mine), GameSettingsBlockBytes(block), OPTIONS_SIZE);
}

void GinRoomInterface::ResetStatistics(GameSettingsBlock* block) {
  if (!block) return;
  uint8_t* bytes = GameSettingsBlockBytes(block);
  std::memset(bytes + OPTIONS_SIZE, 0, GIN_SETTINGS_SIZE - OPTIONS_SIZE);
}

void GinRoomInterface::FillStatistics(StatisticsDialog* dialog, int) {
  Player* profile = dialog ? dialog->GetPlayer() : nullptr;
  GameSettingsBlock* block = profile ? profile->GetGameSettings(GIN_GAME_NUMBER) : nullptr;
  if (!block) return;
  const uint8_t* bytes = GameSettingsBlockBytes(block);
  const int played = ReadInt(bytes, 12);
  dialog->AddNumberLineAt(0, GetString("SID_GIN_MATCHESPLAYED_COLON"), played, 150);
  dialog->AddLineAt(1, GetString("SID_GIN_MATCHESWON_COLON"), GinMatchesWonText(ReadInt(bytes, 16), played).c_str(),
                    150);
  dialog->AddNumberLineAt(2, GetString("SID_GIN_GAMESPLAYED_COLON"), ReadInt(bytes, 20), 150);
  dialog->AddNumberLineAt(3, GetString("SID_GIN_BESTGAMESCORE_COLON"), ReadInt(bytes, 24), 150);
  dialog->AddNumberLineAt(4, GetString("SID_GIN_AVERAGEGAMESCORE_COLON"), ReadInt(bytes, 28), 150);
  // The hands played (offset 32) are kept for the average, not shown.
  dialog->AddNumberLineAt(5, GetString("SID_GIN_BESTHANDSCORE_COLON"), ReadInt(bytes, 36), 150);
  dialog->AddNumberLineAt(6, GetString("SID_GIN_AVERAGEHANDSCORE_COLON"), ReadInt(bytes, 40), 150);
}

int32_t GinRoomInterface::GetRewardValue(int triggerId) {
  return GetGinRewardValue(ReadGinRewardOptions(cardshell::UserSettingsBytes(GIN_GAME_NUMBER)), triggerId);
}
