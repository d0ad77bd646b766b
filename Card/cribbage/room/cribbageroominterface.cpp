/*
 * Describes Cribbage to the card-game registry: its seats and limits, its room, its reward table,
 * its statistics lines and its drop-list menus. Compact numeric rows are expanded once, on first
 * use, into full reward rows with text ids built from each row's position. CribbageRewardValue
 * looks up through the same function that the constructor hands to the base descriptor, so both
 * read one table. The menu functions return static arrays closed by a MENU_END record, and the
 * menus refer to the item records by id.
 */
#include "Card/cribbage/room/cribbageroominterface.h"

#include <algorithm>
#include <cstdio>

#include "Card/cribbage/cribbagesettings.h"
#include "Card/cribbage/room/cribbageroom.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/roommenus.h"
#include "shell/shell.h"
#include "shell/shelldialogs.h"
#include "shell/statisticsdialog.h"
#include "shell/util.h"

namespace {

// The base amount of a trigger and its percentages for skill levels 1, 2 and 3.
struct TriggerRow {
  int32_t id;
  int32_t base;
  int32_t skill1, skill2, skill3;
};

// By record number 1 to 19.
constexpr TriggerRow kRows[CRIBBAGE_NUM_REWARD_TRIGGERS] = {
    {44, 150, 75, 100, 125},  {59, 350, 100, 100, 100}, {60, 600, 100, 100, 100}, {61, 1000, 100, 100, 100},
    {54, 50, 100, 100, 100},  {55, 350, 100, 100, 100}, {56, 300, 100, 100, 100}, {49, 200, 100, 100, 100},
    {50, 250, 100, 100, 100}, {57, 150, 100, 100, 100}, {58, 300, 100, 100, 100}, {45, 350, 75, 100, 125},
    {46, 500, 75, 100, 125},  {51, 250, 100, 100, 100}, {47, 200, 100, 100, 100}, {52, 150, 100, 100, 100},
    {53, 600, 100, 100, 100}, {48, 500, 100, 100, 100}, {43, 350, 50, 100, 150},
};

// The text buffers sit beside the rows so that the ids given to the rows live as long as the table
// itself.
struct TriggerTable {
  RewardTrigger rows[CRIBBAGE_NUM_REWARD_TRIGGERS];
  char names[CRIBBAGE_NUM_REWARD_TRIGGERS][48];
  char descriptions[CRIBBAGE_NUM_REWARD_TRIGGERS][48];
  TriggerTable() {
    for (int i = 0; i < CRIBBAGE_NUM_REWARD_TRIGGERS; ++i) {
      // Text numbers start at 1, so row 0 gets TRIGGERNAME1 and row 18 gets TRIGGERNAME19. They
      // follow the position in kRows, not the trigger id: moving a row there gives it another
      // row's texts.
      std::snprintf(names[i], sizeof names[i], "SID_CRIBBAGE_REWARDS_TRIGGERNAME%d", i + 1);
      std::snprintf(descriptions[i], sizeof descriptions[i], "SID_CRIBBAGE_REWARDS_TRIGGERDESC%d", i + 1);
      RewardTrigger& row = rows[i];
      row.id = kRows[i].id;
      row.nameSid = names[i];
      row.descriptionSid = descriptions[i];
      // The unscaled amount travels in rank. Trigger 46, for example, carries 500 with 75, 100 and
      // 125 percent, which comes to 375, 500 and 625.
      row.rank = kRows[i].base;
      // Skill levels count from 1, so they index the percentages directly and entry 0 is not set
      // here.
      row.percentages[1] = kRows[i].skill1;
      row.percentages[2] = kRows[i].skill2;
      row.percentages[3] = kRows[i].skill3;
    }
  }
};

// The local static is built on the first call and exactly once, so a lookup does not depend on the
// order in which global objects are initialised.
const TriggerTable& Triggers() {
  static const TriggerTable table;
  return table;
}

}  // namespace

// Searches by id because the rows are not in id order: 44 comes first and 43 last.
const RewardTrigger* FindCribbageRewardTrigger(int triggerId) {
  return FindRewardRow(Triggers().rows, CRIBBAGE_NUM_REWARD_TRIGGERS, triggerId);
}

// An unknown id is worth 0. The skill is handed on as it came, with no clamp at this level.
int32_t CribbageRewardValue(int triggerId, int skill) {
  const RewardTrigger* row = FindCribbageRewardTrigger(triggerId);
  if (!row) return 0;
  return SkillRewardAmount(*row, skill);
}

// Two players, at least one of them a person.
CribbageRoomInterface::CribbageRoomInterface()
    : CardRecordDescriptor({.gameNumber = CRIBBAGE_GAME_NUMBER, .gameId = CRIBBAGE_GAME_ID,
                            .nameSid = "SID_CRIBBAGE_CRIBBAGE", .shortName = "crib", .gameFlag = 1, .defaultPlayers = 2,
                            .maxPlayers = 2,
                            .seats = {.minPlayers = 2, .maxPlayers = 2, .minHumans = 1, .maxHumans = 2,
                                      .maxComputers = 1}, .settingsSize = 44, .statisticsLines = 9,
                            .numRewardTriggers = CRIBBAGE_NUM_REWARD_TRIGGERS,
                            .findRewardTrigger = FindCribbageRewardTrigger}) {}

kivRoom* CribbageRoomInterface::CreateRoom() { return new CribbageRoom; }

void CribbageRoomInterface::ShowStatistics(StatisticsDialog& dialog, const CribbageSettings& s) {
  dialog.AddNumberLine(0, GetString("SID_GENERIC_GAMESPLAYED_COLON"), s.gamesPlayed);
  dialog.AddLine(1, GetString("SID_GENERIC_GAMESWON_COLON"), FormatGamesWon(s.gamesWon, s.gamesPlayed).c_str());
  dialog.AddNumberLine(2, GetString("SID_CRIBBAGE_HIGHESTHAND_COLON"), s.highestHand);
  dialog.AddNumberLine(3, GetString("SID_CRIBBAGE_HIGHESTCRIB_COLON"), s.highestCrib);
  dialog.AddNumberLine(4, GetString("SID_CRIBBAGE_MATCHESPLAYED_COLON"), s.matchesPlayed);
  dialog.AddNumberLine(5, GetString("SID_CRIBBAGE_MATCHESWON_COLON"), s.matchesWon);
  int row = 6;
  // Guards the division. With no match played the two skunk lines move up to rows 6 and 7, leaving
  // no gap.
  if (s.matchesPlayed > 0) {
    char percent[32];
    // Starting with 100.0 keeps the arithmetic in floating point: 3 wins in 8 matches give 37.50%,
    // where a whole-number 3 / 8 would give 0.
    std::snprintf(percent, sizeof percent, "%.2f%%", 100.0 * s.matchesWon / s.matchesPlayed);
    dialog.AddLine(row++, GetString("SID_CRIBBAGE_PERCENTMATCHESWON_COLON"), percent);
  }
  dialog.AddNumberLine(row++, GetString("SID_CRIBBAGE_NETSKUNKS_COLON"), s.netSkunks);
  dialog.AddNumberLine(row, GetString("SID_CRIBBAGE_NETDOUBLESKUNKS_COLON"), s.netDoubleSkunks);
}

// The seat controls' drop lists of the players page: each seat's peg colour
// and track.
const MenuDefinition* CribbageRoomInterface::GetMenuDefinitions() {
  // Each kind of menu has one id per seat, the second being the first plus 1, so the two ids of a
  // kind must stay consecutive.
  static const MenuDefinition menus[] = {
      {CRIBBAGE_COLOR_MENU, {CRIBBAGE_FIRST_COLOR_ITEM, CRIBBAGE_SECOND_COLOR_ITEM, MENU_END}},
      {CRIBBAGE_COLOR_MENU + 1, {CRIBBAGE_FIRST_COLOR_ITEM, CRIBBAGE_SECOND_COLOR_ITEM, MENU_END}},
      {CRIBBAGE_TRACK_MENU, {CRIBBAGE_INNER_TRACK_ITEM, CRIBBAGE_OUTER_TRACK_ITEM, MENU_END}},
      {CRIBBAGE_TRACK_MENU + 1, {CRIBBAGE_INNER_TRACK_ITEM, CRIBBAGE_OUTER_TRACK_ITEM, MENU_END}},
      {MENU_END, {MENU_END}}};
  return menus;
}

// One record per item is enough, because both seats' menus name the same item ids.
const MenuItemRecord* CribbageRoomInterface::GetMenuItems() {
  static const MenuItemRecord items[] = {{CRIBBAGE_FIRST_COLOR_ITEM, "SID_SHELL_COLOR_BLUE", -1, 0},
                                         {CRIBBAGE_SECOND_COLOR_ITEM, "SID_SHELL_COLOR_RED", -1, 0},
                                         {CRIBBAGE_INNER_TRACK_ITEM, "SID_CRIBBAGE_MENU_INNER", -1, 0},
                                         {CRIBBAGE_OUTER_TRACK_ITEM, "SID_CRIBBAGE_MENU_OUTER", -1, 0},
                                         {MENU_END, "SID_GENERIC_EMPTY", -1, 0}};
  return items;
}
