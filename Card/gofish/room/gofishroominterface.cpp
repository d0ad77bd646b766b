/*
 * Describes Go Fish to the shell and answers its questions about rewards, statistics and hints
 * from the player's settings. A compact list of triggers is expanded once into the shell's row
 * format, and the lookup function, the descriptor's constructor and the reward calculation all
 * work from that one table. The constructor hands the fixed facts, such as seats and sizes, to the
 * base class.
 */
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

// The base amount is paid below the expert skill. The percentage applies at expert, where 100
// leaves the amount as it is.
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

// Keeps the text of the keys beside the rows that use it. The table is built in place and handed
// out by reference, never copied.
struct TriggerTable {
  RewardTrigger rows[GOFISH_NUM_REWARD_TRIGGERS];
  // Room for the keys of any int, so no key is cut short.
  char names[GOFISH_NUM_REWARD_TRIGGERS][sizeof "SID_GOFISH_REWARDS_TRIGGERNAME-2147483648"];
  char descriptions[GOFISH_NUM_REWARD_TRIGGERS][sizeof "SID_GOFISH_REWARDS_TRIGGERDESC-2147483648"];
  TriggerTable() {
    for (int i = 0; i < GOFISH_NUM_REWARD_TRIGGERS; ++i) {
      // Keys count from 1 and the array from 0, so rows[0] gets the key ending in 1.
      std::snprintf(names[i], sizeof names[i], "SID_GOFISH_REWARDS_TRIGGERNAME%d", i + 1);
      std::snprintf(descriptions[i], sizeof descriptions[i], "SID_GOFISH_REWARDS_TRIGGERDESC%d", i + 1);
      rows[i].id = kRows[i].id;
      rows[i].nameSid = names[i];
      rows[i].descriptionSid = descriptions[i];
      rows[i].rank = kRows[i].base;
      rows[i].percentages[0] = i == 0 ? 1 : 0;
      // This second slot is the one RewardValue reads for the expert skill.
      rows[i].percentages[1] = kRows[i].percentage;
    }
  }
};

// Built on the first call and kept until the program ends, so row pointers taken from it stay
// valid.
const TriggerTable& Triggers() {
  static const TriggerTable table;
  return table;
}

}  // namespace

const RewardTrigger* FindGoFishRewardTrigger(int triggerId) {
  return FindRewardRow(Triggers().rows, GOFISH_NUM_REWARD_TRIGGERS, triggerId);
}

// The person and three computers.
GoFishRoomInterface::GoFishRoomInterface()
    : CardRecordDescriptor({.gameNumber = GOFISH_GAME_INDEX, .gameId = GOFISH_GAME_ID, .nameSid = "SID_GOFISH_GOFISH",
                            .shortName = "gfish", .defaultPlayers = 4, .maxPlayers = 4,
                            .seats = {.minPlayers = 4, .maxPlayers = 4, .minHumans = 1, .maxHumans = 1,
                                      .minComputers = 3, .maxComputers = 3}, .settingsSize = GOFISH_SETTINGS_SIZE,
                            .numRewardTriggers = GOFISH_NUM_REWARD_TRIGGERS,
                            .findRewardTrigger = FindGoFishRewardTrigger, .kidsNumber = 153, .kidsFirstRow = 266,
                            .kidsRows = 8}) {}

kivRoom* GoFishRoomInterface::CreateRoom() { return new GoFishRoom; }

void GoFishRoomInterface::ShowStatistics(StatisticsDialog& dialog, const GoFishSettings& settings) {
  dialog.AddNumberLine(0, GetString("SID_GENERIC_GAMESPLAYED_COLON"), settings.gamesPlayed);
  dialog.AddNumberLine(1, GetString("SID_GENERIC_GAMESWON_COLON"), settings.gamesWon);
}

int32_t GoFishRoomInterface::RewardValue(const GoFishSettings& settings, int triggerId) const {
  const RewardTrigger* row = FindGoFishRewardTrigger(triggerId);
  if (!row) return 0;
  // Multiplying before dividing keeps the whole-number result right: 250 at 150 percent is 37500 /
  // 100 = 375, while dividing first would turn 150 / 100 into 1.
  return settings.skill == GOFISH_SKILL_EXPERT ? row->rank * row->percentages[1] / 100 : row->rank;
}

// Reads the stored settings block and not a running game, so it can answer without a room.
bool GoFishRoomInterface::KidsHintsOn() { return ReadSettings(UserBlock(GOFISH_GAME_INDEX)).gamesPlayed > 0; }
