/*
 * Describes Bridge to the shell without needing an open room: seats, menus, default options,
 * statistics and rewards. Options and statistics share one settings block per user, so the methods
 * that change it load a BridgeSettings, alter their own fields and store it back. Reward questions
 * use the running game's state when there is one, and otherwise a temporary state that reads the
 * user's options through its own hooks.
 */
#include "Card/bridge/room/bridgeroominterface.h"

#include <algorithm>
#include <cstdio>

#include "Card/bridge/bridgestate.h"
#include "Card/bridge/room/bridgeroom.h"
#include "Card/bridge/room/bridgeshellhooks.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/roommenus.h"
#include "shell/roomqueries.h"
#include "shell/shelldialogs.h"
#include "shell/shell.h"
#include "shell/statisticsdialog.h"
#include "shell/util.h"

namespace {

// Slots 1 to 3 of the percentages go with skill levels 1 to 3: 75, 100 and 125 for a scaled
// reward, 100 throughout for an unscaled one.
RewardTrigger Row(int32_t id, const char* name, const char* description, int32_t base, bool scaled = true) {
  RewardTrigger row;
  row.id = id;
  row.nameSid = name;
  row.descriptionSid = description;
  row.rank = base;
  row.percentages[1] = scaled ? 75 : 100;
  row.percentages[2] = 100;
  row.percentages[3] = scaled ? 125 : 100;
  return row;
}

// In the order of the lookup; trigger ids as the game awards them.
const RewardTrigger kTriggers[BRIDGE_NUM_REWARD_TRIGGERS] = {
    Row(1, "SID_BRIDGE_REWARDS_TRIGGERNAME1", "SID_BRIDGE_REWARDS_TRIGGERDESC1", 300),
    Row(5, "SID_BRIDGE_REWARDS_TRIGGERNAME2", "SID_BRIDGE_REWARDS_TRIGGERDESC2", 200),
    Row(6, "SID_BRIDGE_REWARDS_TRIGGERNAME3", "SID_BRIDGE_REWARDS_TRIGGERDESC3", 200),
    Row(7, "SID_BRIDGE_REWARDS_TRIGGERNAME4", "SID_BRIDGE_REWARDS_TRIGGERDESC4", 250),
    Row(8, "SID_BRIDGE_REWARDS_TRIGGERNAME5", "SID_BRIDGE_REWARDS_TRIGGERDESC5", 350),
    Row(9, "SID_BRIDGE_REWARDS_TRIGGERNAME7", "SID_BRIDGE_REWARDS_TRIGGERDESC7", 400),
    Row(10, "SID_BRIDGE_REWARDS_TRIGGERNAME8", "SID_BRIDGE_REWARDS_TRIGGERDESC8", 500),
    Row(11, "SID_BRIDGE_REWARDS_TRIGGERNAME9", "SID_BRIDGE_REWARDS_TRIGGERDESC9", 700),
    Row(13, "SID_BRIDGE_REWARDS_TRIGGERNAME10", "SID_BRIDGE_REWARDS_TRIGGERDESC10", 300),
    Row(14, "SID_BRIDGE_REWARDS_TRIGGERNAME11", "SID_BRIDGE_REWARDS_TRIGGERDESC11", 500),
    Row(12, "SID_BRIDGE_REWARDS_TRIGGERNAME12", "SID_BRIDGE_REWARDS_TRIGGERDESC12", 600),
    Row(4, "SID_BRIDGE_REWARDS_TRIGGERNAME13", "SID_BRIDGE_REWARDS_TRIGGERDESC13", 250),
    Row(3, "SID_BRIDGE_REWARDS_TRIGGERNAME14", "SID_BRIDGE_REWARDS_TRIGGERDESC14", 500),
    Row(2, "SID_BRIDGE_REWARDS_TRIGGERNAME15", "SID_BRIDGE_REWARDS_TRIGGERDESC15", 600),
    Row(15, "SID_BRIDGE_REWARDS_TRIGGERNAME16", "SID_BRIDGE_REWARDS_TRIGGERDESC16", 500, false),
};

// Must equal the constant of the same name in bridgeroom.cpp, whose MenuCommand switches on it.
constexpr int32_t MENU_RUBBER_SCORE = 3100000;
constexpr int32_t MENU_REVIEW_LAST_TRICK = 100054;
constexpr int32_t MENU_END_REPLAY = 100056;

}  // namespace

const RewardTrigger* FindBridgeRewardTrigger(int triggerId) {
  // Rows are found by id, not by position: id 5 is the second row, and id 2 comes near the end.
  return FindRewardRow(kTriggers, BRIDGE_NUM_REWARD_TRIGGERS, triggerId);
}

int32_t GetBridgeRewardValue(int triggerId, int skillLevel) {
  const RewardTrigger* row = FindBridgeRewardTrigger(triggerId);
  // An id without a row is worth 0.
  return row ? SkillRewardAmount(*row, skillLevel) : 0;
}

std::string BridgeRubbersWonText(int won, int played) {
  char text[64];
  // Three won of eight gives "3 (37.50%)". With none played the percentage is left out, which
  // avoids a division by zero; 100.0 keeps the division in floating point.
  if (played > 0)
    std::snprintf(text, sizeof text, "%d (%.2f%%)", won, 100.0 * won / played);
  else
    std::snprintf(text, sizeof text, "%d", won);
  return text;
}

// ---------------------------------------------------------------------------
// The descriptor.

// One person and three computer players.
BridgeRoomInterface::BridgeRoomInterface()
    : CardDescriptor({.gameNumber = BRIDGE_GAME_NUMBER, .gameId = BRIDGE_GAME_ID, .nameSid = "SID_BRIDGE_BRIDGE",
                      .shortName = "bridge", .defaultPlayers = 4, .maxPlayers = 4,
                      .seats = {.minPlayers = 4, .maxPlayers = 4, .minHumans = 1, .maxHumans = 1, .minComputers = 3,
                                .maxComputers = 3},
                      .settingsSize = 28, .statisticsLines = 3, .tutorialId = BRIDGE_TUTORIAL_ID,
                      .tutorialSid = "SID_BRIDGE_TUTORIAL", .menuBarId = BRIDGE_MENU_ID,
                      .numRewardTriggers = BRIDGE_NUM_REWARD_TRIGGERS, .findRewardTrigger = FindBridgeRewardTrigger}) {}

// The constructor sets only bridgeRoom; the state, game and display appear when the room's Init
// runs.
kivRoom* BridgeRoomInterface::CreateRoom() { return new BridgeRoom; }

void BridgeRoomInterface::SetDefaultOptions(GameSettingsBlock* block) {
  if (!block) return;
  uint8_t* bytes = GameSettingsBlockBytes(block);
  BridgeSettings settings;
  // Loading first keeps the block's other fields, such as the statistics, when it is stored again.
  // The result is not tested, unlike in the methods below, so the defaults are stored even if Load
  // reports failure.
  settings.Load(bytes);
  settings.finishEarly = 0;
  settings.sortAscending = 0;
  settings.gameType = 0;
  settings.dummyOption = 0;
  settings.skillLevel = 2;
  settings.Store(bytes);
}

void BridgeRoomInterface::StoreOptions(GameSettingsBlock* block) {
  GameSettingsBlock* mine = UserBlock(BRIDGE_GAME_NUMBER);
  if (!block || !mine) return;
  BridgeSettings from, to;
  // Both blocks must load before anything is written. Only the five options are copied across, so
  // the user's own rubber counts and net points stay as they were.
  if (!from.Load(GameSettingsBlockBytes(block)) || !to.Load(GameSettingsBlockBytes(mine))) return;
  to.finishEarly = from.finishEarly;
  to.sortAscending = from.sortAscending;
  to.gameType = from.gameType;
  to.dummyOption = from.dummyOption;
  to.skillLevel = from.skillLevel;
  to.Store(GameSettingsBlockBytes(mine));
}

void BridgeRoomInterface::ResetStatistics(GameSettingsBlock* block) {
  if (!block) return;
  BridgeSettings settings;
  if (!settings.Load(GameSettingsBlockBytes(block))) return;
  // The counterpart of StoreOptions: the statistics are zeroed and the options stay.
  settings.rubbersPlayed = settings.rubbersWon = settings.netPoints = 0;
  settings.Store(GameSettingsBlockBytes(block));
}

void BridgeRoomInterface::FillStatistics(StatisticsDialog* dialog, int) {
  Player* profile = dialog ? dialog->GetPlayer() : nullptr;
  GameSettingsBlock* block = profile ? profile->GetGameSettings(BRIDGE_GAME_NUMBER) : nullptr;
  BridgeSettings settings;
  if (!block || !settings.Load(GameSettingsBlockBytes(block))) return;
  dialog->AddNumberLine(0, GetString("SID_BRIDGE_RUBBERSPLAYED_COLON"), settings.rubbersPlayed);
  dialog->AddLine(1, GetString("SID_BRIDGE_RUBBERSWON_COLON"),
                  BridgeRubbersWonText(settings.rubbersWon, settings.rubbersPlayed).c_str());
  dialog->AddNumberLine(2, GetString("SID_BRIDGE_NETPOINTS_COLON"), settings.netPoints);
}

const MenuDefinition* BridgeRoomInterface::GetMenuDefinitions() {
  // MENU_END closes each menu's item list and also the table itself, so a new menu goes before the
  // last row. Being static, the table stays valid after the return.
  static const MenuDefinition menus[] = {
      {BRIDGE_MENU_ID,
       {MENU_RUBBER_SCORE, MENU_SEPARATOR, BRIDGE_MENU_REVIEW_AUCTION, MENU_REVIEW_LAST_TRICK, MENU_SEPARATOR,
        MENU_END_REPLAY, MENU_END}},
      {MENU_END, {MENU_END}}};
  return menus;
}

const MenuItemRecord* BridgeRoomInterface::GetMenuItems() {
  // The conventions item is defined here although the Bridge menu does not list it, because
  // BridgeRoom::InitMenu adds it to the Help menu by id.
  static const MenuItemRecord items[] = {{BRIDGE_MENU_REVIEW_AUCTION, "SID_BRIDGE_REVIEWAUCTION", -1, 0},
                                         {BRIDGE_MENU_CONVENTIONS, "SID_BRIDGE_BIDDING_CONVENTIONS", -1, 0},
                                         {MENU_END, "SID_GENERIC_EMPTY", -1, 0}};
  return items;
}

int32_t BridgeRoomInterface::GetRewardValue(int triggerId) {
  // The skill level is the user's option, which the rules state reads; a
  // state of the descriptor's own answers outside the room.
  if (bridgeState) return GetBridgeRewardValue(triggerId, bridgeState->GetSkillLevel());
  // The hooks are declared first because the state is built on them; locals are destroyed in
  // reverse order, so they also outlast it.
  ShellBridgeHooks hooks;
  BridgeState state(hooks);
  return GetBridgeRewardValue(triggerId, state.GetSkillLevel());
}

bool BridgeRoomInterface::AllowsRewards() {
  // Rewards are barred by double dummy in force in the running game, by the user's option being
  // set to it, or by the room holding a restored game. The option is read through a temporary
  // state, so the second test works with no room open.
  if (bridgeState && bridgeState->IsDoubleDummyInForce()) return false;
  ShellBridgeHooks hooks;
  BridgeState options(hooks);
  if (options.GetDummyOption() == 2) return false;
  return !CurrentRoomRestoredGame();
}
