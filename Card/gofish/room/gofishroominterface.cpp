#include "Card/gofish/room/gofishroominterface.h"

#include <cstdio>

#include "Card/cardshellhooks.h"
#include "Card/gofish/gofishsettings.h"
#include "Card/gofish/room/gofishroom.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/roommenus.h"
#include "shell/shell.h"
#include "shell/shelldialogs.h"
#include "shell/statisticsdialog.h"
#include "shell/util.h"

namespace {

struct TriggerRow {
  int32_t id;
  int32_t base;
  int32_t percentage;
};

// In the checklist's order; row n names "SID_GOFISH_REWARDS_TRIGGERNAMEn".
constexpr TriggerRow kRows[GOFISH_NUM_REWARD_TRIGGERS] = {
    {92, 350, 100}, {93, 150, 100}, {95, 200, 150}, {97, 250, 150}, {96, 100, 150}, {89, 400, 150},
    {90, 600, 150}, {91, 800, 150}, {88, 250, 150}, {94, 200, 100}, {98, 200, 150},
};

struct TriggerTable {
  RewardTrigger rows[GOFISH_NUM_REWARD_TRIGGERS];
  char names[GOFISH_NUM_REWARD_TRIGGERS][40];
  char descriptions[GOFISH_NUM_REWARD_TRIGGERS][40];
  TriggerTable() {
    for (int i = 0; i < GOFISH_NUM_REWARD_TRIGGERS; ++i) {
      std::snprintf(names[i], sizeof names[i], "SID_GOFISH_REWARDS_TRIGGERNAME%d", i + 1);
      std::snprintf(descriptions[i], sizeof descriptions[i], "SID_GOFISH_REWARDS_TRIGGERDESC%d", i + 1);
      rows[i].id = kRows[i].id;
      rows[i].nameSid = names[i];
      rows[i].descriptionSid = descriptions[i];
      rows[i].rank = kRows[i].base;
      rows[i].percentages[0] = i == 0 ? 1 : 0;
      rows[i].percentages[1] = kRows[i].percentage;
    }
  }
};

const TriggerTable& Triggers() {
  static const TriggerTable table;
  return table;
}

bool ReadSettings(GameSettingsBlock* block, GoFishSettings& settings) {
  return block && ReadGameSettingsRecord(block, GOFISH_SETTINGS_SIZE, settings);
}

GameSettingsBlock* UserBlock() { return cardshell::UserSettings(GOFISH_GAME_INDEX, GOFISH_SETTINGS_SIZE); }

}  // namespace

const RewardTrigger* FindGoFishRewardTrigger(int triggerId) {
  for (const RewardTrigger& row : Triggers().rows)
    if (row.id == triggerId) return &row;
  return nullptr;
}

kivRoom* GoFishRoomInterface::CreateRoom() { return new GoFishRoom; }

const char* GoFishRoomInterface::GetName() { return GetString("SID_GOFISH_GOFISH"); }

void GoFishRoomInterface::CopyName(char* out, int maxChars) {
  if (!out || maxChars <= 0) return;
  std::snprintf(out, static_cast<size_t>(maxChars), "%s", GetName());
}

const char* const* GoFishRoomInterface::GetResourceFolderList() {
  static const char* const none[] = {""};
  return none;
}

const char* const* GoFishRoomInterface::GetArchiveList() {
  static const char* const none[] = {""};
  return none;
}

void GoFishRoomInterface::GetPlayerCounts(PlayerCounts& counts, int) {
  counts.minPlayers = 4;
  counts.maxPlayers = 4;
  counts.minHumans = 1;
  counts.maxHumans = 1;
  counts.minComputers = 3;
  counts.maxComputers = 3;
}

int32_t GoFishRoomInterface::GetSizeOfGameSettings() { return GOFISH_SETTINGS_SIZE; }

void GoFishRoomInterface::SetDefaultOptions(GameSettingsBlock* block) {
  GoFishSettings settings;
  if (!ReadSettings(block, settings)) return;
  settings.skill = GoFishSettings().skill;
  WriteGameSettingsRecord(settings, block, GOFISH_SETTINGS_SIZE);
}

void GoFishRoomInterface::StoreOptions(GameSettingsBlock* block) {
  GameSettingsBlock* mine = UserBlock();
  GoFishSettings from, to;
  if (!ReadSettings(block, from) || !ReadSettings(mine, to)) return;
  to.skill = from.skill;
  WriteGameSettingsRecord(to, mine, GOFISH_SETTINGS_SIZE);
}

void GoFishRoomInterface::ResetStatistics(GameSettingsBlock* block) {
  GoFishSettings settings;
  if (!ReadSettings(block, settings)) return;
  settings.gamesPlayed = 0;
  settings.gamesWon = 0;
  WriteGameSettingsRecord(settings, block, GOFISH_SETTINGS_SIZE);
}

void GoFishRoomInterface::FillStatistics(StatisticsDialog* dialog, int) {
  Player* profile = dialog ? dialog->GetPlayer() : nullptr;
  GoFishSettings settings;
  if (!profile || !ReadSettings(profile->GetGameSettings(GOFISH_GAME_INDEX), settings)) return;
  dialog->AddNumberLine(0, GetString("SID_GENERIC_GAMESPLAYED_COLON"), settings.gamesPlayed);
  dialog->AddNumberLine(1, GetString("SID_GENERIC_GAMESWON_COLON"), settings.gamesWon);
}

void GoFishRoomInterface::ClearStatisticsDisplay(StatisticsDialog* dialog) {
  if (!dialog) return;
  dialog->SetText(2, "0");
  dialog->SetText(4, "0");
}

int32_t GoFishRoomInterface::SelectInStatistics(int command) {
  if (command != GOFISH_GAME_ID) return 0;
  if (g_poStatisticsDialog) g_poStatisticsDialog->SelectGame(GOFISH_GAME_INDEX);
  return 1;
}

const MenuItemRecord* GoFishRoomInterface::GetGamesMenuItem() {
  static const MenuItemRecord items[] = {{GOFISH_GAME_ID, "SID_GOFISH_GOFISH", -1, 0},
                                         {MENU_END, "SID_GENERIC_EMPTY", -1, 0}};
  return items;
}

const MenuDefinition* GoFishRoomInterface::GetMenuDefinitions() {
  static const MenuDefinition none[] = {{MENU_END, {MENU_END}}};
  return none;
}

const MenuItemRecord* GoFishRoomInterface::GetMenuItems() {
  static const MenuItemRecord none[] = {{MENU_END, "SID_GENERIC_EMPTY", -1, 0}};
  return none;
}

bool GoFishRoomInterface::HandleMenuCommand(int command, int menuId) {
  if (command != GOFISH_GAME_ID || (menuId != MENU_GAMES && menuId != MENU_GAMES_IN_GAME)) return false;
  if (Shell* shell = GetShell()) shell->GoToGame(GOFISH_GAME_INDEX, -1, false);
  return true;
}

int32_t GoFishRoomInterface::GetRewardValue(int triggerId) {
  const RewardTrigger* row = FindGoFishRewardTrigger(triggerId);
  if (!row) return 0;
  GoFishSettings settings;
  const bool expert = ReadSettings(UserBlock(), settings) && settings.skill == GOFISH_SKILL_EXPERT;
  return expert ? row->rank * row->percentages[1] / 100 : row->rank;
}

bool GoFishRoomInterface::GetRewardTrigger(int triggerId, RewardTrigger& out) {
  const RewardTrigger* row = FindGoFishRewardTrigger(triggerId);
  if (!row) return false;
  out = *row;
  return true;
}

int32_t GoFishRoomInterface::GetKidsTableRow(int i) {
  static constexpr int32_t kRowsFirst[8] = {266, 267, 268, 269, 270, 271, 272, 273};
  return i >= 0 && i < 8 ? kRowsFirst[i] : 0;
}

bool GoFishRoomInterface::KidsHintsOn() {
  GoFishSettings settings;
  return ReadSettings(UserBlock(), settings) && settings.gamesPlayed > 0;
}
