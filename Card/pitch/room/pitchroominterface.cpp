/*
 * Fills in the fixed facts by which the shell lists and seats Pitch, and prices its rewards. The
 * constructor hands the base class one descriptor, with FindPitchRewardTrigger in it as the way to
 * the reward table. An amount starts from a trigger id: its row is looked up in kTriggers, two of
 * the row's percentages are picked from the player's options, and the shared reward code works out
 * the result. The statistics methods work on four counters that lie in the same settings block as
 * the options.
 */
#include "Card/pitch/room/pitchroominterface.h"

#include <algorithm>

#include "Card/pitch/pitchsettings.h"
#include "Card/pitch/room/pitchroom.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/statisticsdialog.h"
#include "shell/util.h"

namespace {

// Entries 1 to 3 scale by the skill, 4 to 6 by the winning score (7, 11, 21).
RewardTrigger Row(int32_t id, int n, int32_t base, int32_t seven, int32_t eleven, int32_t twentyOne) {
  // Entry 0 is a blank, so that n, which counts from 1, indexes both lists directly.
  static const char* const names[] = {
      "",
      "SID_PITCH_REWARDS_TRIGGERNAME1",  "SID_PITCH_REWARDS_TRIGGERNAME2",  "SID_PITCH_REWARDS_TRIGGERNAME3",
      "SID_PITCH_REWARDS_TRIGGERNAME4",  "SID_PITCH_REWARDS_TRIGGERNAME5",  "SID_PITCH_REWARDS_TRIGGERNAME6",
      "SID_PITCH_REWARDS_TRIGGERNAME7",  "SID_PITCH_REWARDS_TRIGGERNAME8",  "SID_PITCH_REWARDS_TRIGGERNAME9",
      "SID_PITCH_REWARDS_TRIGGERNAME10", "SID_PITCH_REWARDS_TRIGGERNAME11", "SID_PITCH_REWARDS_TRIGGERNAME12",
      "SID_PITCH_REWARDS_TRIGGERNAME13", "SID_PITCH_REWARDS_TRIGGERNAME14", "SID_PITCH_REWARDS_TRIGGERNAME15"};
  static const char* const descriptions[] = {
      "",
      "SID_PITCH_REWARDS_TRIGGERDESC1",  "SID_PITCH_REWARDS_TRIGGERDESC2",  "SID_PITCH_REWARDS_TRIGGERDESC3",
      "SID_PITCH_REWARDS_TRIGGERDESC4",  "SID_PITCH_REWARDS_TRIGGERDESC5",  "SID_PITCH_REWARDS_TRIGGERDESC6",
      "SID_PITCH_REWARDS_TRIGGERDESC7",  "SID_PITCH_REWARDS_TRIGGERDESC8",  "SID_PITCH_REWARDS_TRIGGERDESC9",
      "SID_PITCH_REWARDS_TRIGGERDESC10", "SID_PITCH_REWARDS_TRIGGERDESC11", "SID_PITCH_REWARDS_TRIGGERDESC12",
      "SID_PITCH_REWARDS_TRIGGERDESC13", "SID_PITCH_REWARDS_TRIGGERDESC14", "SID_PITCH_REWARDS_TRIGGERDESC15"};
  RewardTrigger row;
  row.id = id;
  row.nameSid = names[n];
  row.descriptionSid = descriptions[n];
  // The base amount is kept in the field called rank.
  row.rank = base;
  row.percentages[1] = 75;
  row.percentages[2] = 100;
  row.percentages[3] = 150;
  row.percentages[4] = seven;
  row.percentages[5] = eleven;
  row.percentages[6] = twentyOne;
  return row;
}

// The ids do not run in step with n: id 150 has the texts numbered 9. Only ids 141 to 145 vary
// with the winning score, from 25 percent in the shortest game to 300 in the longest.
const RewardTrigger kTriggers[PITCH_NUM_REWARD_TRIGGERS] = {
    Row(146, 1, 150, 100, 100, 100),  Row(147, 2, 200, 100, 100, 100),  Row(148, 3, 250, 100, 100, 100),
    Row(149, 4, 400, 100, 100, 100),  Row(151, 5, 250, 100, 100, 100),  Row(152, 6, 300, 100, 100, 100),
    Row(153, 7, 350, 100, 100, 100),  Row(154, 8, 500, 100, 100, 100),  Row(150, 9, 200, 100, 100, 100),
    Row(141, 10, 300, 25, 100, 300),  Row(142, 11, 350, 25, 100, 300),  Row(143, 12, 500, 25, 100, 300),
    Row(144, 13, 700, 25, 100, 300),  Row(145, 14, 750, 25, 100, 300),  Row(155, 15, 300, 100, 100, 100),
};

}  // namespace

const RewardTrigger* FindPitchRewardTrigger(int triggerId) {
  return FindRewardRow(kTriggers, PITCH_NUM_REWARD_TRIGGERS, triggerId);
}

int32_t GetPitchRewardValue(const PitchSettings& options, int triggerId) {
  const RewardTrigger* row = FindPitchRewardTrigger(triggerId);
  if (!row) return 0;
  // A score below 11 takes the entry for 7, and one above 11 the entry for 21. For id 145 at skill
  // 3 and a winning score of 21 the entries are 3 and 6, which hold 150 and 300 percent beside a
  // base of 750.
  const int entry = options.winningScore < 11 ? 4 : options.winningScore == 11 ? 5 : 6;
  return AdjustRewardAmount(*row, {std::clamp(static_cast<int>(options.skill), 1, 3), entry});
}

// One person and three computer players.
PitchRoomInterface::PitchRoomInterface()
    : CardRecordDescriptor({.gameNumber = PITCH_GAME_INDEX, .gameId = PITCH_GAME_ID, .nameSid = "SID_PITCH_PITCH",
                            .shortName = "pitch", .defaultPlayers = 4, .maxPlayers = 4,
                            .seats = {.minPlayers = 4, .maxPlayers = 4, .minHumans = 1, .maxHumans = 1,
                                      .minComputers = 3, .maxComputers = 3},
                            .settingsSize = PITCH_SETTINGS_SIZE, .statisticsLines = 4, .menuBarId = PITCH_MENU_ID,
                            .trickReviewMenu = true, .numRewardTriggers = PITCH_NUM_REWARD_TRIGGERS,
                            .findRewardTrigger = FindPitchRewardTrigger}) {}

kivRoom* PitchRoomInterface::CreateRoom() { return new PitchRoom; }

// Only the counters go to zero; the options in the same block, such as skill and winning score,
// stay as they are.
void PitchRoomInterface::ClearStatistics(PitchSettings& settings) const {
  settings.gamesPlayed = settings.gamesWon = settings.smudgesBid = settings.smudgesMade = 0;
}

void PitchRoomInterface::ShowStatistics(StatisticsDialog& dialog, const PitchSettings& settings) {
  dialog.AddNumberLine(0, GetString("SID_GENERIC_GAMESPLAYED_COLON"), settings.gamesPlayed);
  dialog.AddLine(1, GetString("SID_GENERIC_GAMESWON_COLON"),
                 FormatGamesWon(settings.gamesWon, settings.gamesPlayed).c_str());
  dialog.AddNumberLine(2, GetString("SID_PITCH_SMUDGESBID_COLON"), settings.smudgesBid);
  dialog.AddNumberLine(3, GetString("SID_PITCH_SMUDGESMADE_COLON"), settings.smudgesMade);
}
