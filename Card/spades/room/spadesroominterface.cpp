/*
 * Supplies the descriptor's fixed values for Spades, its room, the handling of its options and
 * statistics, and its reward rows. The rows are built once, on the first lookup; a trigger's
 * amount comes from finding its row by id and handing it to AdjustRewardAmount with entry numbers
 * computed from the options. The layout that Row writes and the arithmetic in GetSpadesRewardValue
 * therefore have to change together. Resetting the options builds on CopyOptions and adds the two
 * scores, while the statistics counters are cleared separately.
 */
#include "Card/spades/room/spadesroominterface.h"

#include <initializer_list>
#include <string>

#include "Card/spades/room/spadesroom.h"
#include "Card/spades/spadessettings.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/statisticsdialog.h"
#include "shell/util.h"

namespace {

// A trigger row: the percentages by skill (entries 1-3), by winning score
// (4-7: 250 to 1000) and by losing score (8, 9: -100, -200).
RewardTrigger Row(int32_t id, int n, int32_t base, std::initializer_list<int32_t> skill,
                  std::initializer_list<int32_t> winning, std::initializer_list<int32_t> losing) {
  // The row holds only pointers into these strings, so they are static and each n belongs to one
  // row: a second use would assign over a string an earlier row points to. The extra slot is there
  // because n counts from 1 to 18.
  static std::string names[SPADES_NUM_REWARD_TRIGGERS + 1], descriptions[SPADES_NUM_REWARD_TRIGGERS + 1];
  names[n] = "SID_SPADES_REWARDS_TRIGGERNAME" + std::to_string(n);
  descriptions[n] = "SID_SPADES_REWARDS_TRIGGERDESC" + std::to_string(n);
  RewardTrigger row;
  row.id = id;
  row.nameSid = names[n].c_str();
  row.descriptionSid = descriptions[n].c_str();
  row.rank = base;
  // Entry 0 is not written here. The lists are laid end to end, so they must hold exactly three,
  // four and two values for the winning scores to begin at 4 and the losing scores at 8.
  int entry = 1;
  for (auto list : {skill, winning, losing})
    for (int32_t percent : list) row.percentages[entry++] = percent;
  return row;
}

const RewardTrigger* Triggers() {
  // Neither the ids nor the text numbers run in sequence (the first row is id 246 with texts 18),
  // so a row is found by its id and not by its place. Being static, the rows stay valid for
  // callers that keep a pointer.
  static const RewardTrigger rows[SPADES_NUM_REWARD_TRIGGERS] = {
      Row(246, 18, 250, {50, 100, 200}, {50, 100, 300, 500}, {75, 100}),
      Row(250, 1, 150, {50, 100, 200}, {100, 100, 100, 100}, {100, 100}),
      Row(251, 2, 200, {50, 100, 200}, {100, 100, 100, 100}, {100, 100}),
      Row(252, 3, 200, {50, 100, 200}, {100, 100, 100, 100}, {100, 100}),
      Row(253, 4, 250, {50, 100, 200}, {100, 100, 100, 100}, {100, 100}),
      Row(254, 5, 400, {50, 100, 200}, {100, 100, 100, 100}, {100, 100}),
      Row(255, 6, 500, {50, 100, 200}, {100, 100, 100, 100}, {100, 100}),
      Row(256, 7, 600, {50, 100, 200}, {100, 100, 100, 100}, {100, 100}),
      Row(257, 8, 700, {50, 100, 200}, {100, 100, 100, 100}, {100, 100}),
      Row(247, 9, 600, {50, 100, 200}, {100, 100, 150, 300}, {25, 75}),
      Row(248, 10, 500, {50, 100, 200}, {50, 100, 300, 500}, {75, 100}),
      Row(258, 11, 200, {50, 100, 200}, {100, 100, 100, 100}, {100, 100}),
      Row(259, 12, 300, {50, 100, 200}, {100, 100, 100, 100}, {100, 100}),
      Row(260, 13, 500, {50, 100, 200}, {100, 100, 100, 100}, {100, 100}),
      Row(249, 14, 300, {50, 100, 200}, {25, 100, 150, 300}, {50, 100}),
      Row(261, 15, 250, {50, 100, 200}, {150, 100, 100, 100}, {100, 100}),
      Row(262, 16, 300, {100, 100, 100}, {100, 100, 100, 100}, {100, 100}),
      Row(263, 17, 200, {100, 100, 100}, {100, 100, 100, 100}, {100, 100}),
  };
  return rows;
}

}  // namespace

const RewardTrigger* FindSpadesRewardTrigger(int triggerId) {
  return FindRewardRow(Triggers(), SPADES_NUM_REWARD_TRIGGERS, triggerId);
}

int32_t GetSpadesRewardValue(const SpadesSettings& options, int triggerId) {
  const RewardTrigger* row = FindSpadesRewardTrigger(triggerId);
  if (!row) return 0;
  // Winning scores of 250 and 1000 give entries 4 and 7; losing scores of -100 and -200 give 8 and
  // 9. Trigger 246 at 500 and -100 thus uses entry 5 (100 percent) and entry 8 (75 percent) beside
  // the one for the skill.
  const int winning = options.ReadWinningScore(), losing = options.ReadLosingScore();
  // The losing score scales only at -100 and -200.
  if (losing >= -200) return AdjustRewardAmount(*row, {options.ReadSkill(), 3 + winning / 250, 7 - losing / 100});
  // A lower losing score has no entry: -500 would give 12, past the last one at 9, so only the
  // skill and the winning score are passed.
  return AdjustRewardAmount(*row, {options.ReadSkill(), 3 + winning / 250});
}

// The person and three computer players.
SpadesRoomInterface::SpadesRoomInterface()
    : CardRecordDescriptor({.gameNumber = SPADES_GAME_INDEX, .gameId = SPADES_GAME_ID, .nameSid = "SID_SPADES_SPADES",
                            .shortName = "spade", .defaultPlayers = 4, .maxPlayers = 4,
                            .seats = {.minPlayers = 4, .maxPlayers = 4, .minHumans = 1, .maxHumans = 1,
                                      .minComputers = 3, .maxComputers = 3},
                            .settingsSize = SPADES_SETTINGS_SIZE, .statisticsLines = 6,
                            .tutorialId = SPADES_TUTORIAL_ID,
                            .tutorialSid = "SID_SPADES_TUTORIAL", .menuBarId = SPADES_MENU_ID,
                            .trickReviewMenu = true, .numRewardTriggers = SPADES_NUM_REWARD_TRIGGERS,
                            .findRewardTrigger = FindSpadesRewardTrigger}) {}

kivRoom* SpadesRoomInterface::CreateRoom() { return new SpadesRoom; }

// Going through CopyOptions means an option added there is reset as well. The counters in the same
// block are left as they are.
void SpadesRoomInterface::ResetOptions(SpadesSettings& settings) const {
  const SpadesSettings defaults;
  CopyOptions(defaults, settings);
  settings.winningScore = defaults.winningScore;
  settings.losingScore = defaults.losingScore;
}

void SpadesRoomInterface::CopyOptions(const SpadesSettings& from, SpadesSettings& to) const {
  to.finishEarly = from.finishEarly;
  to.sortAscending = from.sortAscending;
  to.skill = from.skill;
}

void SpadesRoomInterface::ClearStatistics(SpadesSettings& s) const {
  s.gamesPlayed = s.gamesWon = s.nilBids = s.nilBidsMade = s.doubleNilBids = s.doubleNilBidsMade = 0;
}

// The line numbers 0 to 5 fill the six statisticsLines given in the constructor, so another line
// means raising that count too.
void SpadesRoomInterface::ShowStatistics(StatisticsDialog& dialog, const SpadesSettings& s) {
  constexpr int WIDTH = 150;
  dialog.AddNumberLineAt(0, GetString("SID_GENERIC_GAMESPLAYED_COLON"), s.gamesPlayed, WIDTH);
  dialog.AddLineAt(1, GetString("SID_GENERIC_GAMESWON_COLON"), FormatGamesWon(s.gamesWon, s.gamesPlayed).c_str(),
                   WIDTH);
  dialog.AddNumberLineAt(2, GetString("SID_SPADES_NILBIDS_COLON"), s.nilBids, WIDTH);
  dialog.AddNumberLineAt(3, GetString("SID_SPADES_NILBIDSMADE_COLON"), s.nilBidsMade, WIDTH);
  dialog.AddNumberLineAt(4, GetString("SID_SPADES_DOUBLENILBIDS_COLON"), s.doubleNilBids, WIDTH);
  dialog.AddNumberLineAt(5, GetString("SID_SPADES_DOUBLENILBIDSMADE_COLON"), s.doubleNilBidsMade, WIDTH);
}
