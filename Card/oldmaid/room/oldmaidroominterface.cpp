#include "Card/oldmaid/room/oldmaidroominterface.h"

#include <cstdio>
#include <iterator>

#include "Card/cardshellhooks.h"
#include "Card/oldmaid/oldmaidsettings.h"
#include "Card/oldmaid/room/oldmaidroom.h"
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
  const char* name;
  const char* description;
  int32_t base;
  int32_t flag;
};

constexpr TriggerRow kRows[OLDMAID_NUM_REWARD_TRIGGERS] = {
    {126, "SID_OLDMAID_REWARDS_TRIGGERNAME1", "SID_OLDMAID_REWARDS_TRIGGERDESC1", 200, 0},
    {127, "SID_OLDMAID_REWARDS_TRIGGERNAME2", "SID_OLDMAID_REWARDS_TRIGGERDESC2", 200, 0},
    {121, "SID_OLDMAID_REWARDS_TRIGGERNAME3", "SID_OLDMAID_REWARDS_TRIGGERDESC3", 200, 0},
    {122, "SID_OLDMAID_REWARDS_TRIGGERNAME4", "SID_OLDMAID_REWARDS_TRIGGERDESC4", 150, 1},
    {123, "SID_OLDMAID_REWARDS_TRIGGERNAME5", "SID_OLDMAID_REWARDS_TRIGGERDESC5", 300, 1},
    {124, "SID_OLDMAID_REWARDS_TRIGGERNAME6", "SID_OLDMAID_REWARDS_TRIGGERDESC6", 400, 1},
    {125, "SID_OLDMAID_REWARDS_TRIGGERNAME7", "SID_OLDMAID_REWARDS_TRIGGERDESC7", 300, 1},
};

struct TriggerTable {
  RewardTrigger rows[OLDMAID_NUM_REWARD_TRIGGERS];
  TriggerTable() {
    for (int i = 0; i < OLDMAID_NUM_REWARD_TRIGGERS; ++i) {
      rows[i].id = kRows[i].id;
      rows[i].nameSid = kRows[i].name;
      rows[i].descriptionSid = kRows[i].description;
      rows[i].rank = kRows[i].base;
      rows[i].percentages[0] = kRows[i].flag;
    }
  }
};

const TriggerTable& Triggers() {
  static const TriggerTable table;
  return table;
}

// The block of a player (the signed-in person when none is named) as read.
bool ReadSettings(GameSettingsBlock* block, OldMaidSettings& settings) {
  return block && ReadGameSettingsRecord(block, OLDMAID_SETTINGS_SIZE, settings);
}

}  // namespace

const RewardTrigger* FindOldMaidRewardTrigger(int triggerId) {
  for (const RewardTrigger& row : Triggers().rows)
    if (row.id == triggerId) return &row;
  return nullptr;
}

kivRoom* OldMaidRoomInterface::CreateRoom() { return new OldMaidRoom; }

const char* OldMaidRoomInterface::GetName() { return GetString("SID_OLDMAID_OLDMAID"); }

void OldMaidRoomInterface::CopyName(char* out, int maxChars) {
  if (!out || maxChars <= 0) return;
  std::snprintf(out, static_cast<size_t>(maxChars), "%s", GetName());
}

const char* const* OldMaidRoomInterface::GetResourceFolderList() {
  static const char* const none[] = {""};
  return none;
}

const char* const* OldMaidRoomInterface::GetArchiveList() {
  static const char* const none[] = {""};
  return none;
}

void OldMaidRoomInterface::GetPlayerCounts(PlayerCounts& counts, int) {
  counts.minPlayers = 4;
  counts.maxPlayers = 4;
  counts.minHumans = 1;
  counts.maxHumans = 1;
  counts.minComputers = 3;
  counts.maxComputers = 3;
}

int32_t OldMaidRoomInterface::GetSizeOfGameSettings() { return OLDMAID_SETTINGS_SIZE; }

void OldMaidRoomInterface::SetDefaultOptions(GameSettingsBlock* block) {
  OldMaidSettings settings;
  if (!ReadSettings(block, settings)) return;
  settings.tutorialMode = OldMaidSettings().tutorialMode;
  WriteGameSettingsRecord(settings, block, OLDMAID_SETTINGS_SIZE);
}

void OldMaidRoomInterface::StoreOptions(GameSettingsBlock* block) {
  GameSettingsBlock* mine = cardshell::UserSettings(OLDMAID_GAME_INDEX, OLDMAID_SETTINGS_SIZE);
  OldMaidSettings from, to;
  if (!ReadSettings(block, from) || !ReadSettings(mine, to)) return;
  to.tutorialMode = from.tutorialMode;
  WriteGameSettingsRecord(to, mine, OLDMAID_SETTINGS_SIZE);
}

void OldMaidRoomInterface::ResetStatistics(GameSettingsBlock* block) {
  OldMaidSettings settings;
  if (!ReadSettings(block, settings)) return;
  settings.gamesPlayed = 0;
  settings.gamesTrolled = 0;
  WriteGameSettingsRecord(settings, block, OLDMAID_SETTINGS_SIZE);
}

void OldMaidRoomInterface::FillStatistics(StatisticsDialog* dialog, int) {
  Player* profile = dialog ? dialog->GetPlayer() : nullptr;
  OldMaidSettings settings;
  if (!profile || !ReadSettings(profile->GetGameSettings(OLDMAID_GAME_INDEX), settings)) return;
  dialog->AddNumberLine(0, GetString("SID_GENERIC_GAMESPLAYED_COLON"), settings.gamesPlayed);
  dialog->AddNumberLine(1, GetString("SID_OLDMAID_GAMESTROLLED_COLON"), settings.gamesTrolled);
}

void OldMaidRoomInterface::ClearStatisticsDisplay(StatisticsDialog* dialog) {
  if (!dialog) return;
  dialog->SetText(2, "0");
  dialog->SetText(4, "0");
}

int32_t OldMaidRoomInterface::SelectInStatistics(int command) {
  if (command != OLDMAID_GAME_ID) return 0;
  if (g_poStatisticsDialog) g_poStatisticsDialog->SelectGame(OLDMAID_GAME_INDEX);
  return 1;
}

const MenuItemRecord* OldMaidRoomInterface::GetGamesMenuItem() {
  static const MenuItemRecord items[] = {{OLDMAID_GAME_ID, "SID_OLDMAID_OLDMAID", -1, 0},
                                         {MENU_END, "SID_GENERIC_EMPTY", -1, 0}};
  return items;
}

const MenuDefinition* OldMaidRoomInterface::GetMenuDefinitions() {
  static const MenuDefinition none[] = {{MENU_END, {MENU_END}}};
  return none;
}

const MenuItemRecord* OldMaidRoomInterface::GetMenuItems() {
  static const MenuItemRecord none[] = {{MENU_END, "SID_GENERIC_EMPTY", -1, 0}};
  return none;
}

bool OldMaidRoomInterface::HandleMenuCommand(int command, int menuId) {
  if (command != OLDMAID_GAME_ID || (menuId != MENU_GAMES && menuId != MENU_GAMES_IN_GAME)) return false;
  if (Shell* shell = GetShell()) shell->GoToGame(OLDMAID_GAME_INDEX, -1, false);
  return true;
}

int32_t OldMaidRoomInterface::GetRewardValue(int triggerId) {
  const RewardTrigger* row = FindOldMaidRewardTrigger(triggerId);
  return row ? row->rank : 0;
}

bool OldMaidRoomInterface::GetRewardTrigger(int triggerId, RewardTrigger& out) {
  const RewardTrigger* row = FindOldMaidRewardTrigger(triggerId);
  if (!row) return false;
  out = *row;
  return true;
}

int32_t OldMaidRoomInterface::GetKidsTableRow(int i) {
  static constexpr int32_t kRowsFirst[3] = {325, 326, 327};
  return i >= 0 && i < 3 ? kRowsFirst[i] : 0;
}

bool OldMaidRoomInterface::KidsHintsOn() {
  OldMaidSettings settings;
  return ReadSettings(cardshell::UserSettings(OLDMAID_GAME_INDEX, OLDMAID_SETTINGS_SIZE), settings) &&
         settings.gamesPlayed > 0;
}
