/*
 * Supplies the shell with War's descriptor data: its room, menus, statistics lines and reward
 * amounts. The reward rows are written as constants, copied once into the shell's RewardTrigger
 * form, and found there by id. An amount is the row's base scaled by the percentage for the wars
 * to win.
 */
#include "Card/war/room/warroominterface.h"

#include <iterator>

#include "Card/war/room/warroom.h"
#include "Card/war/warsettings.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/statisticsdialog.h"
#include "shell/util.h"

namespace {

constexpr int32_t WAR_MENU_PLAY_CARD = 3109002;

// Base amounts and the percentages at 3, 6 and 9 wars to win and with
// play-forever.
struct TriggerRow {
  int32_t id;
  const char* name;
  const char* description;
  int32_t base;
  int32_t percent[4];
};

// Only the first row depends on the wars to win: its 300 pays 150, 300, 450 or 750, while the
// others pay their base throughout.
constexpr TriggerRow kRows[WAR_NUM_REWARD_TRIGGERS] = {
    {281, "SID_WAR_REWARDS_TRIGGERNAME1", "SID_WAR_REWARDS_TRIGGERDESC1", 300, {50, 100, 150, 250}},
    {282, "SID_WAR_REWARDS_TRIGGERNAME2", "SID_WAR_REWARDS_TRIGGERDESC2", 250, {100, 100, 100, 100}},
    {283, "SID_WAR_REWARDS_TRIGGERNAME3", "SID_WAR_REWARDS_TRIGGERDESC3", 250, {100, 100, 100, 100}},
    {284, "SID_WAR_REWARDS_TRIGGERNAME4", "SID_WAR_REWARDS_TRIGGERDESC4", 300, {100, 100, 100, 100}},
    {285, "SID_WAR_REWARDS_TRIGGERNAME5", "SID_WAR_REWARDS_TRIGGERDESC5", 500, {100, 100, 100, 100}},
    {286, "SID_WAR_REWARDS_TRIGGERNAME6", "SID_WAR_REWARDS_TRIGGERDESC6", 700, {100, 100, 100, 100}},
    {287, "SID_WAR_REWARDS_TRIGGERNAME7", "SID_WAR_REWARDS_TRIGGERDESC7", 200, {100, 100, 100, 100}},
};

struct TriggerTable {
  RewardTrigger rows[WAR_NUM_REWARD_TRIGGERS];
  TriggerTable() {
    for (int i = 0; i < WAR_NUM_REWARD_TRIGGERS; ++i) {
      rows[i].id = kRows[i].id;
      rows[i].nameSid = kRows[i].name;
      rows[i].descriptionSid = kRows[i].description;
      // The rank field carries the base amount, which WarRewardValue reads back.
      rows[i].rank = kRows[i].base;
      std::copy(std::begin(kRows[i].percent), std::end(kRows[i].percent), rows[i].percentages);
    }
  }
};

const TriggerTable& Triggers() {
  // Built on the first call and kept until the program ends, so row pointers handed out stay
  // valid.
  static const TriggerTable table;
  return table;
}

}  // namespace

const RewardTrigger* FindWarRewardTrigger(int triggerId) {
  return FindRewardRow(Triggers().rows, WAR_NUM_REWARD_TRIGGERS, triggerId);
}

int32_t WarRewardValue(int triggerId, int warsToWin) {
  const RewardTrigger* row = FindWarRewardTrigger(triggerId);
  if (!row) return 0;
  // A damaged block's count plays as the default, and pays as it.
  if (!IsWarsToWinChoice(warsToWin)) warsToWin = WarSettings().warsToWin;
  // Counts 3, 6 and 9 give columns 0, 1 and 2, and play-forever's 0 gives 3. The check above must
  // come first: a count of 30 would give column 9, past the four percentages.
  const int column = warsToWin == 0 ? 3 : warsToWin / 3 - 1;
  // Multiplying before dividing keeps the integer result: 300 * 50 / 100 is 150, whereas 50 / 100
  // alone would be 0.
  return row->rank * row->percentages[column] / 100;
}

// Two seats, one or two of them people.
WarRoomInterface::WarRoomInterface()
    : CardRecordDescriptor({.gameNumber = WAR_GAME_INDEX, .gameId = WAR_GAME_ID, .nameSid = "SID_WAR_WAR",
                            .shortName = "war", .defaultPlayers = 2, .maxPlayers = 2,
                            .seats = {.minPlayers = 2, .maxPlayers = 2, .minHumans = 1, .maxHumans = 2,
                                      .maxComputers = 1}, .settingsSize = WAR_SETTINGS_SIZE, .statisticsLines = 3,
                            .menuBarId = WAR_MENU_ID, .numRewardTriggers = WAR_NUM_REWARD_TRIGGERS,
                            .findRewardTrigger = FindWarRewardTrigger, .kidsNumber = 524, .kidsFirstRow = 360,
                            .kidsRows = 6}) {}

kivRoom* WarRoomInterface::CreateRoom() { return new WarRoom; }

void WarRoomInterface::ShowStatistics(StatisticsDialog& dialog, const WarSettings& settings) {
  // Line numbers 0 to 2 must stay within the descriptor's statisticsLines of 3.
  dialog.AddNumberLine(0, GetString("SID_GENERIC_GAMESPLAYED_COLON"), settings.gamesPlayed);
  dialog.AddNumberLine(1, GetString("SID_GENERIC_GAMESWON_COLON"), settings.gamesWon);
  dialog.AddNumberLine(2, GetString("SID_GENERIC_GAMESTIED_COLON"), settings.gamesTied);
}

const MenuDefinition* WarRoomInterface::GetMenuDefinitions() {
  // Static because the caller gets a bare pointer; MENU_END closes both the item list and the menu
  // list.
  static const MenuDefinition menus[] = {{WAR_MENU_ID, {WAR_MENU_PLAY_CARD, MENU_END}}, {MENU_END, {MENU_END}}};
  return menus;
}

const MenuItemRecord* WarRoomInterface::GetMenuItems() {
  static const MenuItemRecord items[] = {{WAR_MENU_PLAY_CARD, "SID_WAR_MENU_PLAYCARD", -1, ' '},
                                         {MENU_END, "SID_GENERIC_EMPTY", -1, 0}};
  return items;
}

// Depends on a statistic, so clearing gamesPlayed in this block turns the hints off again.
bool WarRoomInterface::KidsHintsOn() { return ReadSettings(UserBlock(WAR_GAME_INDEX)).gamesPlayed > 0; }
