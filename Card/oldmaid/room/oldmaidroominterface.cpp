/*
 * Holds the fixed data behind the Old Maid descriptor. A constant table of reward rows is copied
 * once into the shared RewardTrigger form, and both the lookup handed to the base class and the
 * reward amount read that copy. The constructor describes the game, its seats and its sizes to the
 * base descriptor, which later calls back for the room and the statistics lines.
 */
#include "Card/oldmaid/room/oldmaidroominterface.h"

#include "Card/oldmaid/oldmaidsettings.h"
#include "Card/oldmaid/room/oldmaidroom.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/statisticsdialog.h"
#include "shell/util.h"

namespace {

// One reward row in a form that can be a compile-time constant. TriggerTable copies base into rank
// and flag into the first percentage.
struct TriggerRow {
  int32_t id;
  const char* name;
  const char* description;
  int32_t base;
  int32_t flag;
};

// The ids do not follow the row order: 126 is in row 0 and 121 in row 2. A row has to be looked up
// by its id, not by its index.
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

// The table is built on the first call and lives until the program ends, so the row pointers
// handed out stay valid.
const TriggerTable& Triggers() {
  static const TriggerTable table;
  return table;
}

}  // namespace

const RewardTrigger* FindOldMaidRewardTrigger(int triggerId) {
  return FindRewardRow(Triggers().rows, OLDMAID_NUM_REWARD_TRIGGERS, triggerId);
}

// The person and three computers.
OldMaidRoomInterface::OldMaidRoomInterface()
    : CardRecordDescriptor({.gameNumber = OLDMAID_GAME_INDEX, .gameId = OLDMAID_GAME_ID,
                            .nameSid = "SID_OLDMAID_OLDMAID", .shortName = "oldmd", .gameFlag = 0, .defaultPlayers = 4,
                            .maxPlayers = 4,
                            .seats = {.minPlayers = 4, .maxPlayers = 4, .minHumans = 1, .maxHumans = 1,
                                      .minComputers = 3, .maxComputers = 3}, .settingsSize = OLDMAID_SETTINGS_SIZE,
                            .statisticsLines = 2, .numRewardTriggers = OLDMAID_NUM_REWARD_TRIGGERS,
                            .findRewardTrigger = FindOldMaidRewardTrigger, .kidsNumber = 156, .kidsFirstRow = 325,
                            .kidsRows = 3}) {}

kivRoom* OldMaidRoomInterface::CreateRoom() { return new OldMaidRoom; }

void OldMaidRoomInterface::ShowStatistics(StatisticsDialog& dialog, const OldMaidSettings& settings) {
  dialog.AddNumberLine(0, GetString("SID_GENERIC_GAMESPLAYED_COLON"), settings.gamesPlayed);
  dialog.AddNumberLine(1, GetString("SID_OLDMAID_GAMESTROLLED_COLON"), settings.gamesTrolled);
}

// The amount is the row's rank, so trigger 124 gives 400. An id that is not in the table gives 0.
int32_t OldMaidRoomInterface::RewardValue(const OldMaidSettings&, int triggerId) const {
  const RewardTrigger* row = FindOldMaidRewardTrigger(triggerId);
  return row ? row->rank : 0;
}

// Reads the person's block afresh at each call, so a game finished since the last call counts.
bool OldMaidRoomInterface::KidsHintsOn() { return ReadSettings(UserBlock(OLDMAID_GAME_INDEX)).gamesPlayed > 0; }
