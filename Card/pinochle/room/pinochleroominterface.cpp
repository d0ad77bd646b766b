/*
 * Describes Pinochle to the shell: its seats, menus, room, settings block and reward amounts. The
 * table size runs through much of it: the size menu hands 2 or 4 to GoToGame, OnLoginDone stores
 * the size and makes the stored game type agree with it, and TableSize supplies the person's size
 * when a caller passes mode -1. Reward amounts start from a fixed table of ranks, which are
 * altered by game type on a copy before the skill is applied. The menu and reward tables are
 * function-local statics, so the pointers handed out stay valid.
 */
#include "Card/pinochle/room/pinochleroominterface.h"

#include <string>

#include "Card/pinochle/pinochlegame.h"
#include "Card/pinochle/pinochlesettings.h"
#include "Card/pinochle/room/pinochleroom.h"
#include "Card/pinochle/room/pinochlevariation.h"
#include "shell/gamesettings.h"
#include "shell/rewardtrigger.h"
#include "shell/shell.h"
#include "shell/player.h"
#include "shell/statisticsdialog.h"
#include "shell/util.h"

namespace {

constexpr int32_t MENU_REVIEW_LAST_TRICK = 100054;
constexpr int32_t MENU_END_REPLAY = 100056;

// A trigger row: the percentages by skill (entries 1-3).
RewardTrigger Row(int32_t id, int n, int32_t base, bool bySkill) {
  // The row keeps bare pointers into these strings, so they are static and must not be assigned
  // again once a row is in use. A number n may therefore serve one row. The numbers run from 1 to
  // 13, which is why the arrays hold one entry more than there are triggers.
  static std::string names[PINOCHLE_NUM_REWARD_TRIGGERS + 1], descriptions[PINOCHLE_NUM_REWARD_TRIGGERS + 1];
  names[n] = "SID_PINOCHLE_REWARDS_TRIGGERNAME" + std::to_string(n);
  descriptions[n] = "SID_PINOCHLE_REWARDS_TRIGGERDESC" + std::to_string(n);
  RewardTrigger row;
  row.id = id;
  row.nameSid = names[n].c_str();
  row.descriptionSid = descriptions[n].c_str();
  row.rank = base;
  row.percentages[1] = bySkill ? 75 : 100;
  row.percentages[2] = 100;
  row.percentages[3] = bySkill ? 125 : 100;
  return row;
}

// The rows are built on the first call and shared afterwards. The second argument picks the name
// and description texts and does not follow the id: trigger 128 shows text 13 and trigger 130
// shows text 1.
const RewardTrigger* Triggers() {
  static const RewardTrigger rows[PINOCHLE_NUM_REWARD_TRIGGERS] = {
      Row(128, 13, 250, true),  Row(130, 1, 200, true),   Row(131, 2, 350, true),  Row(132, 3, 500, true),
      Row(133, 4, 200, true),   Row(136, 5, 200, false),  Row(137, 6, 350, false), Row(139, 7, 300, false),
      Row(134, 8, 200, false),  Row(138, 9, 700, false),  Row(140, 10, 100, false), Row(135, 11, 400, false),
      Row(129, 12, 450, true),
  };
  return rows;
}

// The person's table size of game 11: 2, or 4 for anything else.
int TableSize() {
  Shell* shell = GetShell();
  Player* user = shell ? shell->GetUser() : nullptr;
  return user && user->GetSettingByte(PINOCHLE_GAME_INDEX) == 2 ? 2 : 4;
}

}  // namespace

const RewardTrigger* FindPinochleRewardTrigger(int triggerId) {
  return FindRewardRow(Triggers(), PINOCHLE_NUM_REWARD_TRIGGERS, triggerId);
}

int32_t GetPinochleRewardValue(PinochleSettings options, int triggerId) {
  const RewardTrigger* found = FindPinochleRewardTrigger(triggerId);
  if (!found) return 0;
  // The options came by value, so the repair touches this copy and not the stored settings. It has
  // to come before the type and skill are read below.
  options.Repair(false);
  // Another copy: the found row belongs to the shared table, and a rank changed there would stay
  // changed for later calls.
  RewardTrigger row = *found;
  const int type = options.gameType;
  switch (triggerId) {
    // The table's ranks are not final for these triggers. Trigger 140 is listed at 100 but starts
    // from 150 except in type 5. Trigger 129 goes from 450 to 550 in type 4 and to 350 in type 5,
    // and trigger 128 from 250 to 300 in types 2 and 4.
    case 140: row.rank = type == 5 ? 100 : 150; break;
    case 136: row.rank = type == 2 ? 100 : row.rank; break;
    case 137: row.rank = type == 2 ? 250 : row.rank; break;
    case 139: row.rank = type == 2 ? 200 : row.rank; break;
    case 129: row.rank += type == 4 ? 100 : type == 5 ? -100 : 0; break;
    case 128: row.rank = type == 2 || type == 4 ? 300 : row.rank; break;
    default: break;
  }
  return AdjustRewardAmount(row, {options.skillLevel});
}

PinochleRoomInterface::PinochleRoomInterface()
    : CardRecordDescriptor({.gameNumber = PINOCHLE_GAME_INDEX, .gameId = PINOCHLE_GAME_ID,
                            .nameSid = "SID_PINOCHLE_PINOCHLE", .shortName = "pnchl", .defaultPlayers = 4,
                            .maxPlayers = 4,
                            .seats = {.minPlayers = 2, .maxPlayers = 4, .minHumans = 1, .maxHumans = 1,
                                      .minComputers = 1, .maxComputers = 3},
                            .settingsSize = PINOCHLE_SETTINGS_SIZE, .statisticsLines = 2, .menuBarId = PINOCHLE_MENU_ID,
                            .trickReviewMenu = true, .numRewardTriggers = PINOCHLE_NUM_REWARD_TRIGGERS,
                            .findRewardTrigger = FindPinochleRewardTrigger}) {}

kivRoom* PinochleRoomInterface::CreateRoom() { return new RoomPinochle; }

// Copies the four options and leaves the target's games played and won as they were.
void PinochleRoomInterface::CopyOptions(const PinochleSettings& from, PinochleSettings& to) const {
  to.finishEarly = from.finishEarly;
  to.sortAscending = from.sortAscending;
  to.gameType = from.gameType;
  to.skillLevel = from.skillLevel;
}

void PinochleRoomInterface::ShowStatistics(StatisticsDialog& dialog, const PinochleSettings& s) {
  constexpr int WIDTH = 150;
  dialog.AddNumberLineAt(0, GetString("SID_GENERIC_GAMESPLAYED_COLON"), s.gamesPlayed, WIDTH);
  dialog.AddLineAt(1, GetString("SID_GENERIC_GAMESWON_COLON"), FormatGamesWon(s.gamesWon, s.gamesPlayed).c_str(),
                   WIDTH);
}

int32_t PinochleRoomInterface::RewardValue(const PinochleSettings& settings, int triggerId) const {
  return GetPinochleRewardValue(settings, triggerId);
}

void PinochleRoomInterface::GetPlayerCounts(PlayerCounts& counts, int mode) {
  // A mode other than -1 and 2 means four seats, even 3. Minimum and maximum are set equal, so the
  // size leaves no choice: n = 4 gives exactly one person and three computers.
  const int n = mode == -1 ? TableSize() : mode == 2 ? 2 : 4;
  counts.minPlayers = counts.maxPlayers = n;
  counts.minHumans = counts.maxHumans = 1;
  counts.minComputers = counts.maxComputers = n - 1;
}

bool PinochleRoomInterface::OnLoginDone(int, int mode) {
  Shell* shell = GetShell();
  Player* user = shell ? shell->GetUser() : nullptr;
  if (!user) return true;
  const bool two = mode == 2 || (mode == -1 && TableSize() == 2);
  user->GetSettings().m_aNumPlayers[PINOCHLE_GAME_INDEX] = static_cast<uint8_t>(two ? 2 : 4);
  // The stored type has to fit the table just chosen. Choosing two overwrites a four-seat type,
  // which is not remembered: a person with type 5 who plays at two and then returns to four gets
  // type 1. Choosing four again leaves a four-seat type alone.
  ChangeSettingsRecord<PinochleSettings>(user->GetGameSettings(PINOCHLE_GAME_INDEX), PINOCHLE_SETTINGS_SIZE,
                                         [two](PinochleSettings& s) {
                                           if (two)
                                             s.gameType = PGT_TWOHANDPINOCHLE;
                                           else if (s.gameType == PGT_TWOHANDPINOCHLE)
                                             s.gameType = 1;
                                         });
  // Saved after both changes, so the size and the type reach the profile together.
  shell->SaveUser();
  return true;
}

const MenuItemRecord* PinochleRoomInterface::GetGamesMenuItem() {
  static const MenuItemRecord entry[] = {{PINOCHLE_GAME_ID, "SID_PINOCHLE_PINOCHLE", PINOCHLE_SIZE_MENU_ID, 0},
                                         {MENU_END, "SID_GENERIC_EMPTY", -1, 0}};
  return entry;
}

const MenuDefinition* PinochleRoomInterface::GetMenuDefinitions() {
  // The item lists and the table itself carry no count; MENU_END closes them and must stay last.
  static const MenuDefinition menus[] = {
      {PINOCHLE_SIZE_MENU_ID, {PINOCHLE_TWO_PLAYERS_ITEM, PINOCHLE_FOUR_PLAYERS_ITEM, MENU_END}},
      {PINOCHLE_MENU_ID, {MENU_REVIEW_LAST_TRICK, MENU_SEPARATOR, MENU_END_REPLAY, MENU_END}},
      {MENU_END, {MENU_END}}};
  return menus;
}

const MenuItemRecord* PinochleRoomInterface::GetMenuItems() {
  static const MenuItemRecord items[] = {{PINOCHLE_TWO_PLAYERS_ITEM, "SID_SHELL_MENU_TWOPLAYERS", -1, 0},
                                         {PINOCHLE_FOUR_PLAYERS_ITEM, "SID_SHELL_MENU_FOURPLAYERS", -1, 0},
                                         {MENU_END, "SID_GENERIC_EMPTY", -1, 0}};
  return items;
}

// Commands of other menus go to the base class. In the size menu an unknown command returns false,
// while a known one returns true even when there is no shell to carry it out.
bool PinochleRoomInterface::HandleMenuCommand(int command, int menuId) {
  if (menuId != PINOCHLE_SIZE_MENU_ID) return CardDescriptor::HandleMenuCommand(command, menuId);
  if (command != PINOCHLE_TWO_PLAYERS_ITEM && command != PINOCHLE_FOUR_PLAYERS_ITEM) return false;
  if (Shell* shell = GetShell()) shell->GoToGame(PINOCHLE_GAME_INDEX, command == PINOCHLE_TWO_PLAYERS_ITEM ? 2 : 4, false);
  return true;
}

bool PinochleRoomInterface::LaunchesItself() {
  // The dialog must have entered itself in pinochleVariationDialog by the time Center returns,
  // because Show goes through that global and the local pointer is dropped. While the global stays
  // set, later calls show the same dialog again.
  if (!pinochleVariationDialog) {
    auto* dialog = new PinochleGameVariationDialog;
    dialog->Init();
    dialog->Center(0, 0);
  }
  pinochleVariationDialog->Show();
  return true;
}
