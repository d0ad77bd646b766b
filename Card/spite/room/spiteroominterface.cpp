/*
 * Describes the game to the shell and works out its rewards and statistics. The compact rows are
 * expanded once into full reward triggers, which both the descriptor's lookup and the reward
 * calculation search. A reward starts from the trigger's amount for the skill level and, in match
 * play, is scaled again by the match target. The settings supply the skill, scoring and target for
 * this, and the totals for the statistics page.
 */
#include "Card/spite/room/spiteroominterface.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "Card/spite/spitesettings.h"
#include "Card/spite/room/spiteroom.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/statisticsdialog.h"
#include "shell/util.h"

namespace {

// The skill and target fields are percentages, and base becomes the trigger's rank in MakeTrigger.
struct TriggerRow {
  int32_t id;
  int n;  // the name's number
  int32_t base;
  int32_t skill1, skill2, skill3, target25, target50, target100;
};

// The second number picks the name and is not the row's position: the second row uses 3, because
// name 2 is empty.
constexpr TriggerRow kRows[SPITE_NUM_REWARD_TRIGGERS] = {
    {264, 1, 200, 50, 100, 200, 200, 400, 800},  {265, 3, 200, 50, 100, 100, 100, 100, 100},
    {266, 4, 250, 50, 100, 100, 100, 100, 100},  {267, 5, 300, 50, 100, 100, 100, 100, 100},
    {268, 6, 350, 50, 100, 100, 100, 100, 100},  {269, 7, 500, 50, 100, 100, 100, 100, 100},
    {270, 8, 100, 100, 100, 100, 100, 100, 100}, {271, 9, 150, 100, 100, 100, 100, 100, 100},
    {272, 10, 150, 100, 100, 100, 100, 100, 100},
};

// The target percentages' entries follow the skill levels' and one unused.
constexpr int TARGET_ENTRY = 5;

// The name number indexes the list below unchecked, so it must stay within 0 to 10.
RewardTrigger MakeTrigger(const TriggerRow& r) {
  static const char* const names[] = {"",
                                      "SID_SPITE_REWARDS_TRIGGERNAME1",
                                      "",
                                      "SID_SPITE_REWARDS_TRIGGERNAME3",
                                      "SID_SPITE_REWARDS_TRIGGERNAME4",
                                      "SID_SPITE_REWARDS_TRIGGERNAME5",
                                      "SID_SPITE_REWARDS_TRIGGERNAME6",
                                      "SID_SPITE_REWARDS_TRIGGERNAME7",
                                      "SID_SPITE_REWARDS_TRIGGERNAME8",
                                      "SID_SPITE_REWARDS_TRIGGERNAME9",
                                      "SID_SPITE_REWARDS_TRIGGERNAME10"};
  RewardTrigger row;
  row.id = r.id;
  row.nameSid = names[r.n];
  row.descriptionSid = "SID_GENERIC_EMPTY";
  row.rank = r.base;
  // The order matters: entries 1 to 3 are the skill levels, entry 4 is a filler, and entries 5 to
  // 7 are the targets 25, 50 and 100. TARGET_ENTRY must move with them.
  const int32_t p[] = {0, r.skill1, r.skill2, r.skill3, 100, r.target25, r.target50, r.target100, 100, 100};
  std::copy(std::begin(p), std::end(p), row.percentages);
  return row;
}

struct TriggerTable {
  RewardTrigger rows[SPITE_NUM_REWARD_TRIGGERS];
  TriggerTable() {
    for (int i = 0; i < SPITE_NUM_REWARD_TRIGGERS; ++i) rows[i] = MakeTrigger(kRows[i]);
  }
};

// The table is built on the first call and lives until the program ends, so pointers to its rows
// stay valid.
const TriggerTable& Triggers() {
  static const TriggerTable table;
  return table;
}

}  // namespace

const RewardTrigger* FindSpiteRewardTrigger(int triggerId) {
  return FindRewardRow(Triggers().rows, SPITE_NUM_REWARD_TRIGGERS, triggerId);
}

// An unknown trigger is worth 0, and a skill outside 1 to 3 is clamped. For trigger 264 in a match
// to 50, an amount of 200 becomes 200 * 400 / 100 = 800.
int32_t SpiteRewardValue(int triggerId, int skill, bool matchPlay, int targetScore) {
  const RewardTrigger* row = FindSpiteRewardTrigger(triggerId);
  if (!row) return 0;
  const int32_t amount = SkillRewardAmount(*row, std::clamp(skill, 1, 3));
  if (!matchPlay) return amount;
  // Any target other than 50 or 100 counts as 25.
  const int target = targetScore == 100 ? 2 : targetScore == 50 ? 1 : 0;
  // Multiplying first keeps the integer division exact for small amounts: 50 at 200 percent gives
  // 100, while 50 / 100 first would give 0.
  return amount * row->percentages[TARGET_ENTRY + target] / 100;
}

// The person and one computer.
SpiteRoomInterface::SpiteRoomInterface()
    : CardRecordDescriptor({.gameNumber = SPITE_GAME_NUMBER, .gameId = SPITE_GAME_ID, .nameSid = "SID_SPITE_SPITE",
                            .shortName = "spite", .defaultPlayers = 2, .maxPlayers = 2,
                            .seats = {.minPlayers = 2, .maxPlayers = 2, .minHumans = 1, .maxHumans = 1,
                                      .minComputers = 1, .maxComputers = 1}, .settingsSize = SPITE_SETTINGS_SIZE,
                            .statisticsLines = 3, .numRewardTriggers = SPITE_NUM_REWARD_TRIGGERS,
                            .findRewardTrigger = FindSpiteRewardTrigger}) {}

// The room comes back without its game parts, which SpiteRoom::Init makes.
kivRoom* SpiteRoomInterface::CreateRoom() { return new SpiteRoom; }

// Only the choices are copied; the played and won totals in the target keep their values.
void SpiteRoomInterface::CopyOptions(const SpiteSettings& from, SpiteSettings& to) const {
  CopyFields(from, to, &SpiteSettings::skillLevel, &SpiteSettings::centerStacks, &SpiteSettings::scoringMode,
             &SpiteSettings::gamesPerMatch, &SpiteSettings::targetScore);
}

void SpiteRoomInterface::ShowStatistics(StatisticsDialog& dialog, const SpiteSettings& settings) {
  constexpr int VALUE_X = 150;
  char won[48];
  // With no match played the percentage is left out, which avoids dividing by zero. Otherwise
  // 100.0 forces a floating-point division: 3 won of 8 shows as 3 (37.50%).
  if (settings.matchesPlayed > 0)
    std::snprintf(won, sizeof won, "%d (%.2f%%)", settings.matchesWon,
                  100.0 * settings.matchesWon / settings.matchesPlayed);
  else
    std::snprintf(won, sizeof won, "%d", settings.matchesWon);
  dialog.AddLineAt(0, GetString("SID_SPITE_MATCHESWON_COLON"), won, VALUE_X);
  dialog.AddNumberLineAt(1, GetString("SID_SPITE_GAMESPLAYED_COLON"), settings.gamesPlayed, VALUE_X);
  dialog.AddNumberLineAt(2, GetString("SID_SPITE_GAMESWON_COLON"), settings.gamesWon, VALUE_X);
}

// Reads the settings as they are now, so a changed skill or target alters the value at the next
// call.
int32_t SpiteRoomInterface::RewardValue(const SpiteSettings& settings, int triggerId) const {
  return SpiteRewardValue(triggerId, settings.skillLevel, settings.IsMatchPlay(), settings.GetTargetScore());
}
