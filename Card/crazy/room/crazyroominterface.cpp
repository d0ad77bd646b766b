#include "Card/crazy/room/crazyroominterface.h"

#include <algorithm>
#include <cstdio>

#include "Card/crazy/crazysettings.h"
#include "Card/crazy/crazystate.h"
#include "Card/crazy/room/crazyroom.h"
#include "kivlib/platform/recordstream.h"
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
  int n;
  int32_t base;
  int32_t noScoring, target200, target300, target400, twoPlayers, threePlayers;
};

constexpr TriggerRow kRows[CRAZY_NUM_REWARD_TRIGGERS] = {
    {36, 1, 150, 50, 200, 300, 500, 50, 75},      {37, 2, 300, 100, 300, 300, 500, 150, 125},
    {39, 3, 250, 100, 100, 100, 100, 100, 100},   {40, 4, 350, 100, 100, 100, 100, 100, 100},
    {38, 5, 200, 100, 100, 100, 100, 100, 100},   {41, 6, 400, 100, 100, 100, 100, 50, 75},
    {42, 7, 700, 100, 100, 100, 100, 50, 75},
};

RewardTrigger MakeTrigger(const TriggerRow& r) {
  static const char* const names[] = {"",
                                      "SID_CRAZY_REWARDS_TRIGGERNAME1",
                                      "SID_CRAZY_REWARDS_TRIGGERNAME2",
                                      "SID_CRAZY_REWARDS_TRIGGERNAME3",
                                      "SID_CRAZY_REWARDS_TRIGGERNAME4",
                                      "SID_CRAZY_REWARDS_TRIGGERNAME5",
                                      "SID_CRAZY_REWARDS_TRIGGERNAME6",
                                      "SID_CRAZY_REWARDS_TRIGGERNAME7"};
  static const char* const descriptions[] = {"",
                                             "SID_CRAZY_REWARDS_TRIGGERDESC1",
                                             "SID_CRAZY_REWARDS_TRIGGERDESC2",
                                             "SID_CRAZY_REWARDS_TRIGGERDESC3",
                                             "SID_CRAZY_REWARDS_TRIGGERDESC4",
                                             "SID_CRAZY_REWARDS_TRIGGERDESC5",
                                             "SID_CRAZY_REWARDS_TRIGGERDESC6",
                                             "SID_CRAZY_REWARDS_TRIGGERDESC7"};
  RewardTrigger row;
  row.id = r.id;
  row.nameSid = names[r.n];
  row.descriptionSid = descriptions[r.n];
  row.rank = r.base;
  const int32_t p[] = {0, 75, 100, 125, r.noScoring, r.target200, r.target300, r.target400, r.twoPlayers,
                       r.threePlayers};
  std::copy(std::begin(p), std::end(p), row.percentages);
  return row;
}

struct TriggerTable {
  RewardTrigger rows[CRAZY_NUM_REWARD_TRIGGERS];
  TriggerTable() {
    for (int i = 0; i < CRAZY_NUM_REWARD_TRIGGERS; ++i) rows[i] = MakeTrigger(kRows[i]);
  }
};

const TriggerTable& Triggers() {
  static const TriggerTable table;
  return table;
}

GameSettingsBlock* UserBlock() {
  Shell* shell = GetShell();
  Player* user = shell ? shell->GetUser() : nullptr;
  return user ? user->GetGameSettings(-1) : nullptr;
}

}  // namespace

const RewardTrigger* FindCrazyRewardTrigger(int triggerId) {
  for (const RewardTrigger& row : Triggers().rows)
    if (row.id == triggerId) return &row;
  return nullptr;
}

int32_t CrazyRewardValue(int triggerId, int skill, int targetScore, int players) {
  const RewardTrigger* row = FindCrazyRewardTrigger(triggerId);
  if (!row) return 0;
  const int32_t* p = row->percentages;
  int32_t value = SkillRewardAmount(*row, skill);
  if (targetScore == 0)
    value = value * p[4] / 100;
  else if (targetScore == 200 || targetScore == 300 || targetScore == 400)
    value = value * p[targetScore / 100 + 3] / 100;
  if (players == 2)
    value = value * p[8] / 100;
  else if (players == 3)
    value = value * p[9] / 100;
  return value;
}

kivRoom* CrazyEightsRoomInterface::CreateRoom() { return new CrazyRoom; }

const char* CrazyEightsRoomInterface::GetName() { return GetString("SID_CRAZY_CRAZYEIGHTS"); }

void CrazyEightsRoomInterface::CopyName(char* out, int maxChars) {
  if (!out || maxChars <= 0) return;
  std::snprintf(out, static_cast<size_t>(maxChars), "%s", GetName());
}

const char* const* CrazyEightsRoomInterface::GetResourceFolderList() {
  static const char* const none[] = {""};
  return none;
}

const char* const* CrazyEightsRoomInterface::GetArchiveList() {
  static const char* const none[] = {""};
  return none;
}

void CrazyEightsRoomInterface::GetPlayerCounts(PlayerCounts& counts, int) {
  counts.minPlayers = 2;
  counts.maxPlayers = 4;
  counts.minHumans = 1;
  counts.maxHumans = 4;
  counts.minComputers = 0;
  counts.maxComputers = 3;
}

void CrazyEightsRoomInterface::SetDefaultOptions(GameSettingsBlock* block) {
  CrazySettings settings;
  if (!block || !ReadGameSettingsRecord(block, CRAZY_SETTINGS_SIZE, settings)) return;
  CopyCrazyOptions(CrazySettings(), settings);
  WriteGameSettingsRecord(settings, block, CRAZY_SETTINGS_SIZE);
}

void CrazyEightsRoomInterface::StoreOptions(GameSettingsBlock* block) {
  GameSettingsBlock* mine = UserBlock();
  CrazySettings from;
  CrazySettings to;
  if (!block || !mine || !ReadGameSettingsRecord(block, CRAZY_SETTINGS_SIZE, from) ||
      !ReadGameSettingsRecord(mine, CRAZY_SETTINGS_SIZE, to))
    return;
  CopyCrazyOptions(from, to);
  WriteGameSettingsRecord(to, mine, CRAZY_SETTINGS_SIZE);
}

void CrazyEightsRoomInterface::ResetStatistics(GameSettingsBlock* block) {
  CrazySettings settings;
  if (!block || !ReadGameSettingsRecord(block, CRAZY_SETTINGS_SIZE, settings)) return;
  settings.gamesPlayed = 0;
  settings.gamesWon = 0;
  WriteGameSettingsRecord(settings, block, CRAZY_SETTINGS_SIZE);
}

void CrazyEightsRoomInterface::FillStatistics(StatisticsDialog* dialog, int) {
  Player* profile = dialog ? dialog->GetPlayer() : nullptr;
  GameSettingsBlock* block = profile ? profile->GetGameSettings(CRAZY_GAME_NUMBER) : nullptr;
  CrazySettings settings;
  if (!block || !ReadGameSettingsRecord(block, CRAZY_SETTINGS_SIZE, settings)) return;
  dialog->AddNumberLine(0, GetString("SID_GENERIC_GAMESPLAYED_COLON"), settings.gamesPlayed);
  dialog->AddNumberLine(1, GetString("SID_GENERIC_GAMESWON_COLON"), settings.gamesWon);
}

void CrazyEightsRoomInterface::ClearStatisticsDisplay(StatisticsDialog* dialog) {
  if (!dialog) return;
  dialog->SetText(2, "0");
  dialog->SetText(4, "0");
}

int32_t CrazyEightsRoomInterface::SelectInStatistics(int command) {
  if (command != CRAZY_GAME_ID) return 0;
  if (g_poStatisticsDialog) g_poStatisticsDialog->SelectGame(CRAZY_GAME_NUMBER);
  return 1;
}

const MenuItemRecord* CrazyEightsRoomInterface::GetGamesMenuItem() {
  static const MenuItemRecord items[] = {{CRAZY_GAME_ID, "SID_CRAZY_CRAZYEIGHTS", -1, 0},
                                         {MENU_END, "SID_GENERIC_EMPTY", -1, 0}};
  return items;
}

const MenuDefinition* CrazyEightsRoomInterface::GetMenuDefinitions() {
  static const MenuDefinition none[] = {{MENU_END, {MENU_END}}};
  return none;
}

const MenuItemRecord* CrazyEightsRoomInterface::GetMenuItems() {
  static const MenuItemRecord none[] = {{MENU_END, "SID_GENERIC_EMPTY", -1, 0}};
  return none;
}

bool CrazyEightsRoomInterface::HandleMenuCommand(int command, int menuId) {
  if (command != CRAZY_GAME_ID || (menuId != MENU_GAMES && menuId != MENU_GAMES_IN_GAME)) return false;
  if (Shell* shell = GetShell()) shell->GoToGame(CRAZY_GAME_NUMBER, -1, false);
  return true;
}

int32_t CrazyEightsRoomInterface::GetRewardValue(int triggerId) {
  CrazySettings settings;
  if (GameSettingsBlock* block = UserBlock()) ReadGameSettingsRecord(block, CRAZY_SETTINGS_SIZE, settings);
  int players = 4;
  auto* room = dynamic_cast<CrazyRoom*>(g_poCurRoom);
  if (room && room->GetState()) {
    CrazyState* state = room->GetState();
    settings.skill = state->GetSkillLevel();
    settings.targetScore = state->GetTargetScore();
    players = state->CountOccupiedSeats();
  } else if (Shell* shell = GetShell()) {
    if (Player* user = shell->GetUser()) players = user->GetSettingByte(CRAZY_GAME_NUMBER);
  }
  return CrazyRewardValue(triggerId, settings.skill, settings.targetScore, players);
}

bool CrazyEightsRoomInterface::GetRewardTrigger(int triggerId, RewardTrigger& out) {
  const RewardTrigger* row = FindCrazyRewardTrigger(triggerId);
  if (!row) return false;
  out = *row;
  return true;
}
