/*
 * Describes rummy to the shell: its seats, room, rewards, settings and statistics. The reward rows
 * are built from a compact constant table on first use and then looked up by id;
 * GetRummyRewardValue turns a row into an amount, first by skill and then by the scoring option.
 * Copying and resetting options both leave the receiving block's counts of games played and won as
 * they are.
 */
#include "Card/rummy/room/rummyroominterface.h"

#include <algorithm>

#include "Card/cardshellhooks.h"
#include "Card/rummy/room/rummyroom.h"
#include "Card/rummy/rummysettings.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/statisticsdialog.h"
#include "shell/util.h"

namespace {

// The percentage entry applied when the winner adds the loser's points.
constexpr int ENTRY_WINNER_ADDS = 7;

// One reward in short form: base becomes the trigger's rank, and skill1 to skill3 become its
// percentage entries 1 to 3.
struct Row {
  int32_t id;
  const char* name;
  const char* description;
  int32_t base, skill1, skill2, skill3;
};

constexpr Row kRows[RUMMY_NUM_REWARD_TRIGGERS] = {
    {165, "SID_RUMMY_REWARDS_TRIGGERNAME1", "SID_RUMMY_REWARDS_TRIGGERDESC1", 300, 50, 100, 200},
    {166, "SID_RUMMY_REWARDS_TRIGGERNAME3", "SID_RUMMY_REWARDS_TRIGGERDESC3", 150, 50, 100, 100},
    {167, "SID_RUMMY_REWARDS_TRIGGERNAME4", "SID_RUMMY_REWARDS_TRIGGERDESC4", 250, 50, 100, 100},
    {168, "SID_RUMMY_REWARDS_TRIGGERNAME5", "SID_RUMMY_REWARDS_TRIGGERDESC5", 200, 50, 100, 100},
    {169, "SID_RUMMY_REWARDS_TRIGGERNAME6", "SID_RUMMY_REWARDS_TRIGGERDESC6", 300, 50, 100, 100},
    {170, "SID_RUMMY_REWARDS_TRIGGERNAME7", "SID_RUMMY_REWARDS_TRIGGERDESC7", 50, 50, 100, 100},
};

struct Triggers {
  RewardTrigger rows[RUMMY_NUM_REWARD_TRIGGERS];
  Triggers() {
    for (int n = 0; n < RUMMY_NUM_REWARD_TRIGGERS; ++n) {
      const Row& r = kRows[n];
      RewardTrigger& row = rows[n];
      row.id = r.id;
      row.nameSid = r.name;
      row.descriptionSid = r.description;
      row.rank = r.base;
      // Entries are set to 100 first, so those without a value of their own leave an amount
      // unchanged. The skill and scoring entries are written afterwards and must stay below this
      // loop, or it would overwrite them.
      for (int e = 1; e < RewardTrigger::NUM_PERCENTAGES; ++e) row.percentages[e] = 100;
      row.percentages[1] = r.skill1;
      row.percentages[2] = r.skill2;
      row.percentages[3] = r.skill3;
      row.percentages[ENTRY_WINNER_ADDS] = 75;
    }
  }
};

const Triggers& TheTriggers() {
  // Built at the first call and kept until the program ends, so pointers to its rows stay valid
  // for callers that hold them.
  static const Triggers triggers;
  return triggers;
}

}  // namespace

const RewardTrigger* FindRummyRewardTrigger(int triggerId) {
  return FindRewardRow(TheTriggers().rows, RUMMY_NUM_REWARD_TRIGGERS, triggerId);
}

int32_t GetRummyRewardValue(const RummySettings& settings, int triggerId) {
  const RewardTrigger* row = FindRummyRewardTrigger(triggerId);
  if (!row) return 0;
  // A damaged profile may hold any skill; the percentages have three.
  int32_t amount = SkillRewardAmount(*row, settings.skillLevel);
  // Applied after the skill's share, in whole numbers with the rest dropped: an amount of 25
  // becomes 25 * 75 / 100 = 18.
  if (settings.winnerAddsPoints) amount = amount * row->percentages[ENTRY_WINNER_ADDS] / 100;
  return amount;
}

// One person against one computer player.
RummyRoomInterface::RummyRoomInterface()
    : CardRecordDescriptor({.gameNumber = RUMMY_GAME_NUMBER, .gameId = RUMMY_GAME_ID, .nameSid = "SID_RUMMY_RUMMY",
                            .shortName = "rummy", .gameFlag = 1, .defaultPlayers = 2, .maxPlayers = 2,
                            .seats = {.minPlayers = 2, .maxPlayers = 2, .minHumans = 1, .maxHumans = 1,
                                      .minComputers = 1, .maxComputers = 1}, .settingsSize = RUMMY_SETTINGS_SIZE,
                            .statisticsLines = 5, .numRewardTriggers = RUMMY_NUM_REWARD_TRIGGERS,
                            .findRewardTrigger = FindRummyRewardTrigger}) {}

kivRoom* RummyRoomInterface::CreateRoom() { return new RummyRoom; }

void RummyRoomInterface::ResetOptions(RummySettings& settings) const {
  // The counts are put aside because the assignment below sets the whole block back to its
  // defaults, statistics included.
  const int32_t played = settings.gamesPlayed, won = settings.gamesWon;
  settings = RummySettings();
  settings.gamesPlayed = played;
  settings.gamesWon = won;
}

// The fields are named one by one, so a new option on the page has to be added here or it will not
// be copied.
void RummyRoomInterface::CopyOptions(const RummySettings& from, RummySettings& to) const {
  CopyFields(from, to, &RummySettings::skillLevel, &RummySettings::topCardMustBeMelded, &RummySettings::reserved7,
             &RummySettings::reserved8, &RummySettings::winnerAddsPoints, &RummySettings::lowCardsFive,
             &RummySettings::reserved11);
  to.reserved4[0] = from.reserved4[0];
  to.reserved4[1] = from.reserved4[1];
}

void RummyRoomInterface::ShowStatistics(StatisticsDialog& dialog, const RummySettings& settings) {
  dialog.AddNumberLineAt(0, GetString("SID_RUMMY_GAMESPLAYED_COLON"), settings.gamesPlayed, 150);
  dialog.AddNumberLineAt(1, GetString("SID_RUMMY_GAMESWON_COLON"), settings.gamesWon, 150);
}
