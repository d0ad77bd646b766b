#include "Card/euchre/room/echrroominterface.h"

#include <cstdio>
#include <cstring>

#include "Card/euchre/echrhooks.h"
#include "Card/euchre/room/echrroom.h"
#include "kivlib/platform/recordstream.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/roommenus.h"
#include "shell/shell.h"
#include "shell/shelldialogs.h"
#include "shell/statisticsdialog.h"
#include "shell/util.h"

namespace {

constexpr int32_t MENU_REVIEW_LAST_TRICK = 100054;
constexpr int32_t MENU_END_REPLAY = 100056;

RewardTrigger Row(int32_t id, int n, int32_t base, int32_t beginner, int32_t intermediate, int32_t expert,
                  int32_t seven, int32_t ten) {
  static const char* const names[] = {"",
                                      "SID_EUCHRE_REWARDS_TRIGGERNAME1",
                                      "SID_EUCHRE_REWARDS_TRIGGERNAME2",
                                      "SID_EUCHRE_REWARDS_TRIGGERNAME3",
                                      "SID_EUCHRE_REWARDS_TRIGGERNAME4",
                                      "SID_EUCHRE_REWARDS_TRIGGERNAME5",
                                      "SID_EUCHRE_REWARDS_TRIGGERNAME6",
                                      "SID_EUCHRE_REWARDS_TRIGGERNAME7",
                                      "SID_EUCHRE_REWARDS_TRIGGERNAME8",
                                      "SID_EUCHRE_REWARDS_TRIGGERNAME9",
                                      "SID_EUCHRE_REWARDS_TRIGGERNAME10"};
  static const char* const descriptions[] = {"",
                                             "SID_EUCHRE_REWARDS_TRIGGERDESC1",
                                             "SID_EUCHRE_REWARDS_TRIGGERDESC2",
                                             "SID_EUCHRE_REWARDS_TRIGGERDESC3",
                                             "SID_EUCHRE_REWARDS_TRIGGERDESC4",
                                             "SID_EUCHRE_REWARDS_TRIGGERDESC5",
                                             "SID_EUCHRE_REWARDS_TRIGGERDESC6",
                                             "SID_EUCHRE_REWARDS_TRIGGERDESC7",
                                             "SID_EUCHRE_REWARDS_TRIGGERDESC8",
                                             "SID_EUCHRE_REWARDS_TRIGGERDESC9",
                                             "SID_EUCHRE_REWARDS_TRIGGERDESC10"};
  RewardTrigger row;
  row.id = id;
  row.nameSid = names[n];
  row.descriptionSid = descriptions[n];
  row.rank = base;
  row.percentages[1] = beginner;
  row.percentages[2] = intermediate;
  row.percentages[3] = expert;
  row.percentages[4] = seven;
  row.percentages[5] = ten;
  return row;
}

// In the order of the lookup.
const RewardTrigger kTriggers[EUCHRE_NUM_REWARD_TRIGGERS] = {
    Row(64, 1, 50, 50, 75, 100, 100, 100),    Row(65, 2, 200, 75, 100, 125, 100, 100),
    Row(66, 3, 200, 75, 100, 125, 100, 100),  Row(67, 4, 400, 75, 100, 125, 100, 100),
    Row(68, 5, 150, 75, 100, 125, 100, 100),  Row(69, 6, 300, 75, 100, 125, 100, 100),
    Row(70, 7, 200, 75, 100, 125, 100, 100),  Row(62, 8, 150, 75, 100, 125, 150, 300),
    Row(63, 9, 400, 75, 100, 125, 200, 400),  Row(71, 10, 800, 100, 100, 100, 100, 100),
};

// The player's Euchre block (the defaults when there is none).
EuchreSettings ReadBlock(GameSettingsBlock* block) {
  EuchreSettings settings;
  if (block) ReadGameSettingsRecord(block, EUCHRE_SETTINGS_SIZE, settings);
  return settings;
}

}  // namespace

const RewardTrigger* FindEuchreRewardTrigger(int triggerId) {
  for (const RewardTrigger& row : kTriggers)
    if (row.id == triggerId) return &row;
  return nullptr;
}

int32_t GetEuchreRewardValue(const EuchreSettings& options, int triggerId) {
  const RewardTrigger* row = FindEuchreRewardTrigger(triggerId);
  if (!row) return 0;
  int32_t amount = SkillRewardAmount(*row, options.skill);
  if (options.winningScore == 1 || options.winningScore == 2)
    amount = amount * row->percentages[options.winningScore + 3] / 100;
  return amount;
}

std::string EuchreGamesWonText(int won, int played) {
  char text[64];
  if (played > 0)
    std::snprintf(text, sizeof text, "%d (%.2f%%)", won,
                  static_cast<double>(static_cast<float>(won) / static_cast<float>(played) * 100.0f));
  else
    std::snprintf(text, sizeof text, "%d", won);
  return text;
}

// ---------------------------------------------------------------------------
// The descriptor.

kivRoom* EuchreRoomInterface::CreateRoom() { return new RoomEuchre; }

const char* EuchreRoomInterface::GetName() { return GetString("SID_EUCHRE_EUCHRE"); }

void EuchreRoomInterface::CopyName(char* out, int maxChars) {
  if (!out || maxChars <= 0) return;
  std::snprintf(out, static_cast<size_t>(maxChars), "%s", GetName());
}

const char* const* EuchreRoomInterface::GetResourceFolderList() {
  static const char* const none[] = {""};
  return none;
}

const char* const* EuchreRoomInterface::GetArchiveList() {
  static const char* const none[] = {""};
  return none;
}

// One person and three computer players; the current count stays the
// caller's.
void EuchreRoomInterface::GetPlayerCounts(PlayerCounts& counts, int) {
  counts.minPlayers = counts.maxPlayers = 4;
  counts.minHumans = counts.maxHumans = 1;
  counts.minComputers = counts.maxComputers = 3;
}

void EuchreRoomInterface::SetDefaultOptions(GameSettingsBlock* block) {
  if (!block) return;
  EuchreSettings settings = ReadBlock(block);
  const EuchreSettings defaults;
  settings.skill = defaults.skill;
  settings.winningScore = defaults.winningScore;
  settings.cardSorting = defaults.cardSorting;
  settings.stickTheDealer = defaults.stickTheDealer;
  settings.leftAlwaysLeads = defaults.leftAlwaysLeads;
  WriteGameSettingsRecord(settings, block, EUCHRE_SETTINGS_SIZE);
}

void EuchreRoomInterface::StoreOptions(GameSettingsBlock* block) {
  Shell* shell = GetShell();
  Player* user = shell ? shell->GetUser() : nullptr;
  GameSettingsBlock* mine = user ? user->GetGameSettings(-1) : nullptr;
  if (!block || !mine) return;
  // The options (offsets 0 to 7), never the statistics.
  std::memcpy(GameSettingsBlockBytes(mine), GameSettingsBlockBytes(block), 8);
}

void EuchreRoomInterface::ResetStatistics(GameSettingsBlock* block) {
  if (!block) return;
  EuchreSettings settings = ReadBlock(block);
  settings.gamesPlayed = settings.gamesWon = 0;
  WriteGameSettingsRecord(settings, block, EUCHRE_SETTINGS_SIZE);
}

void EuchreRoomInterface::FillStatistics(StatisticsDialog* dialog, int) {
  Player* profile = dialog ? dialog->GetPlayer() : nullptr;
  GameSettingsBlock* block = profile ? profile->GetGameSettings(EUCHRE_GAME_NUMBER) : nullptr;
  if (!block) return;
  const EuchreSettings settings = ReadBlock(block);
  dialog->AddNumberLine(0, GetString("SID_GENERIC_GAMESPLAYED_COLON"), settings.gamesPlayed);
  dialog->AddLine(1, GetString("SID_GENERIC_GAMESWON_COLON"),
                  EuchreGamesWonText(settings.gamesWon, settings.gamesPlayed).c_str());
}

// A cleared page reads 0 until OK resets the statistics themselves.
void EuchreRoomInterface::ClearStatisticsDisplay(StatisticsDialog* dialog) {
  if (!dialog) return;
  dialog->SetText(2, "0");
  dialog->SetText(4, "0");
}

int32_t EuchreRoomInterface::SelectInStatistics(int command) {
  if (command != EUCHRE_GAME_ID) return 0;
  if (g_poStatisticsDialog) g_poStatisticsDialog->SelectGame(EUCHRE_GAME_NUMBER);
  return 1;
}

const MenuItemRecord* EuchreRoomInterface::GetGamesMenuItem() {
  static const MenuItemRecord items[] = {{EUCHRE_GAME_ID, "SID_EUCHRE_EUCHRE", -1, 0},
                                         {MENU_END, "SID_GENERIC_EMPTY", -1, 0}};
  return items;
}

const MenuBarItem* EuchreRoomInterface::GetMenuBarItem(int id) {
  if (id != EUCHRE_MENU_ID) return nullptr;
  if (!m_bMenuBarItemFilled) {
    if (Shell* shell = GetShell()) {
      m_oMenuBarItem.view = shell->GetGameMenuView();
      m_oMenuBarItem.width = shell->GetMenuTitleWidth(m_oMenuBarItem.view);
      m_bMenuBarItemFilled = true;
    }
  }
  return &m_oMenuBarItem;
}

const MenuDefinition* EuchreRoomInterface::GetMenuDefinitions() {
  static const MenuDefinition menus[] = {
      {EUCHRE_MENU_ID, {MENU_REVIEW_LAST_TRICK, MENU_SEPARATOR, MENU_END_REPLAY, MENU_END}}, {MENU_END, {MENU_END}}};
  return menus;
}

const MenuItemRecord* EuchreRoomInterface::GetMenuItems() {
  static const MenuItemRecord none[] = {{MENU_END, "SID_GENERIC_EMPTY", -1, 0}};
  return none;
}

bool EuchreRoomInterface::HandleMenuCommand(int command, int menuId) {
  if (command != EUCHRE_GAME_ID || (menuId != MENU_GAMES && menuId != MENU_GAMES_IN_GAME)) return false;
  if (Shell* shell = GetShell()) shell->GoToGame(EUCHRE_GAME_NUMBER, -1, false);
  return true;
}

int32_t EuchreRoomInterface::GetRewardValue(int triggerId) {
  Shell* shell = GetShell();
  return GetEuchreRewardValue(ReadBlock(shell ? shell->GetGameSettings(EUCHRE_GAME_NUMBER) : nullptr), triggerId);
}

bool EuchreRoomInterface::GetRewardTrigger(int triggerId, RewardTrigger& out) {
  const RewardTrigger* row = FindEuchreRewardTrigger(triggerId);
  if (!row) return false;
  out = *row;
  return true;
}
