/*
 * Supplies the shell with Gin's settings, statistics page and room, and turns a player's options
 * into reward amounts. A constant table of rows is expanded once into the shell's RewardTrigger
 * form, and a lookup by id yields the row whose percentages are applied one after another to its
 * base amount. A raw settings block is first read through GinSettings::Sync; from there it takes
 * the same path as settings already in memory, so both give the same amount.
 */
#include "Card/gin/room/ginroominterface.h"

#include <algorithm>
#include <cstdio>

#include "Card/gin/ginstate.h"
#include "Card/gin/room/ginroom.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/roommenus.h"
#include "shell/shell.h"
#include "shell/shelldialogs.h"
#include "shell/statisticsdialog.h"
#include "shell/util.h"

namespace {

// The percentage entries after the three skill levels.
constexpr int ENTRY_OKLAHOMA = 4;
constexpr int ENTRY_300_POINTS = 5;
constexpr int ENTRY_1000_POINTS = 6;
constexpr int ENTRY_ONE_GAME = 7;
constexpr int ENTRY_FIVE_GAMES = 8;
// The eight percentage columns stand in the order of the entry numbers 1 to 8, which the Triggers
// constructor relies on when it copies them by position. A value of 100 leaves an amount as it is.
struct Row {
  int32_t id, base, skill1, skill2, skill3, oklahoma, points300, points1000, oneGame, fiveGames;
};

// In the descriptor's order; row n names "SID_GIN_REWARDS_TRIGGERNAMEn".
constexpr Row kRows[GIN_NUM_REWARD_TRIGGERS] = {
    {72, 300, 75, 100, 125, 100, 75, 200, 50, 150},   {73, 350, 75, 100, 125, 100, 50, 300, 10, 150},
    {82, 200, 75, 100, 125, 100, 100, 100, 100, 100}, {80, 350, 100, 100, 100, 125, 100, 100, 100, 100},
    {83, 700, 100, 100, 100, 100, 100, 100, 100, 100}, {86, 200, 75, 100, 125, 100, 100, 100, 100, 100},
    {87, 500, 75, 100, 125, 100, 100, 100, 100, 100}, {75, 300, 75, 100, 125, 100, 100, 100, 100, 100},
    {81, 700, 100, 100, 100, 100, 100, 100, 100, 100}, {85, 900, 100, 100, 100, 100, 100, 100, 100, 100},
    {84, 600, 100, 100, 100, 100, 100, 100, 100, 100}, {76, 400, 75, 100, 125, 100, 100, 100, 100, 100},
    {78, 500, 100, 100, 100, 100, 100, 100, 100, 100}, {77, 50, 75, 100, 125, 100, 100, 100, 100, 100},
    {74, 200, 75, 100, 125, 100, 100, 100, 100, 100}, {79, 400, 100, 100, 100, 100, 100, 100, 100, 100},
};

// The rows hold bare pointers into the strings of the same object. A copy's rows would still point
// at the strings of the object it was copied from, so the single instance in TheTriggers is handed
// out by reference only.
struct Triggers {
  RewardTrigger rows[GIN_NUM_REWARD_TRIGGERS];
  std::string names[GIN_NUM_REWARD_TRIGGERS], descriptions[GIN_NUM_REWARD_TRIGGERS];

  Triggers() {
    for (int n = 0; n < GIN_NUM_REWARD_TRIGGERS; ++n) {
      const Row& r = kRows[n];
      names[n] = "SID_GIN_REWARDS_TRIGGERNAME" + std::to_string(n + 1);
      descriptions[n] = "SID_GIN_REWARDS_TRIGGERDESC" + std::to_string(n + 1);
      RewardTrigger& row = rows[n];
      row.id = r.id;
      row.nameSid = names[n].c_str();
      row.descriptionSid = descriptions[n].c_str();
      row.rank = r.base;
      const int32_t entries[] = {r.skill1, r.skill2, r.skill3, r.oklahoma, r.points300, r.points1000, r.oneGame,
                                 r.fiveGames};
      // The target is shifted by one: e = 0 fills entry 1 with the first skill level, and e = 3
      // fills entry 4, which is ENTRY_OKLAHOMA.
      for (int e = 0; e < 8; ++e) row.percentages[e + 1] = entries[e];
    }
  }
};

// Built on the first call and kept until the program ends, so the rows and texts that
// FindGinRewardTrigger points to stay valid for its callers.
const Triggers& TheTriggers() {
  static const Triggers triggers;
  return triggers;
}

}  // namespace

// The defaults come from the rules as bytes in the record's layout and are read like a saved
// block, so they are not spelled out a second time here.
GinSettings::GinSettings() {
  uint8_t defaults[GIN_SETTINGS_SIZE];
  GinState::SetDefaultSettings(defaults);
  RecordStream in(defaults, sizeof defaults);
  Sync(in);
}

// The order of these calls is the layout of the saved block: 4 bytes, four single bytes, 4 bytes,
// then eight counters of 4 bytes, 44 in all. Moving a field here would misread the blocks already
// saved.
void GinSettings::Sync(RecordStream& stream) {
  stream.Sync(skill);
  stream.Sync(check);
  stream.Sync(gameType);
  stream.Sync(matchKind);
  stream.Sync(matchGames);
  stream.Sync(matchPoints);
  for (int32_t* counter : {&matchesPlayed, &matchesWon, &gamesPlayed, &bestGame, &averageGame, &handsPlayed,
                           &bestHand, &averageHand})
    stream.Sync(*counter);
}

namespace {

// Only the skill is clamped, because it selects a percentage. The other options are merely
// compared with known values, so an odd one matches no case and leaves the amount unscaled.
GinRewardOptions RewardOptionsOf(const GinSettings& settings) {
  GinRewardOptions options;
  // A damaged profile may hold any skill; the percentages have three.
  options.skill = std::clamp(static_cast<int>(settings.skill), 1, 3);
  options.gameType = settings.gameType;
  options.matchKind = settings.matchKind;
  options.matchGames = settings.matchGames;
  options.matchPoints = settings.matchPoints;
  return options;
}

}  // namespace

// A block that is not null must hold at least GIN_SETTINGS_SIZE bytes, since that length is given
// to the stream without a check.
GinRewardOptions ReadGinRewardOptions(const uint8_t* block) {
  if (!block) return GinRewardOptions();
  GinSettings settings;
  RecordStream in(block, GIN_SETTINGS_SIZE);
  settings.Sync(in);
  return RewardOptionsOf(settings);
}

const RewardTrigger* FindGinRewardTrigger(int triggerId) {
  return FindRewardRow(TheTriggers().rows, GIN_NUM_REWARD_TRIGGERS, triggerId);
}

// Each step divides by 100 and drops the fraction, so the order of the steps can change the
// result. For trigger 72, an amount of 225 after the skill step becomes 225 * 75 / 100 = 168 in a
// match to 300 points.
int32_t GetGinRewardValue(const GinRewardOptions& options, int triggerId) {
  const RewardTrigger* row = FindGinRewardTrigger(triggerId);
  if (!row) return 0;
  int32_t amount = SkillRewardAmount(*row, options.skill);
  if (options.gameType == GIN_TYPE_OKLAHOMA) amount = amount * row->percentages[ENTRY_OKLAHOMA] / 100;
  // The settings keep both a number of games and a number of points; only the one that belongs to
  // the match kind counts. Lengths not tested here, such as 500 points, use the amount unscaled.
  if (options.matchKind == GIN_MATCH_GAMES) {
    if (options.matchGames == 1) amount = amount * row->percentages[ENTRY_ONE_GAME] / 100;
    if (options.matchGames == 5) amount = amount * row->percentages[ENTRY_FIVE_GAMES] / 100;
  } else if (options.matchKind == GIN_MATCH_POINTS) {
    if (options.matchPoints == 300) amount = amount * row->percentages[ENTRY_300_POINTS] / 100;
    if (options.matchPoints == 1000) amount = amount * row->percentages[ENTRY_1000_POINTS] / 100;
  }
  return amount;
}

std::string GinMatchesWonText(int won, int played) { return FormatGamesWon(won, played); }

// ---------------------------------------------------------------------------
// The descriptor.

// One person against one computer player.
GinRoomInterface::GinRoomInterface()
    : CardRecordDescriptor({.gameNumber = GIN_GAME_NUMBER, .gameId = GIN_GAME_ID, .nameSid = "SID_GIN_GIN",
                            .shortName = "gin", .gameFlag = 1, .defaultPlayers = 2, .maxPlayers = 2,
                            .seats = {.minPlayers = 2, .maxPlayers = 2, .minHumans = 1, .maxHumans = 1,
                                      .minComputers = 1, .maxComputers = 1}, .settingsSize = GIN_SETTINGS_SIZE,
                            .statisticsLines = 4, .tutorialId = GIN_TUTORIAL_ID, .tutorialSid = "SID_GIN_TUTORIAL",
                            .numRewardTriggers = GIN_NUM_REWARD_TRIGGERS, .findRewardTrigger = FindGinRewardTrigger}) {}

kivRoom* GinRoomInterface::CreateRoom() { return new GinRoom; }

const char* const* GinRoomInterface::GetResourceFolderList() {
  static const char* const folders[] = {"gin", "gin/optional", ""};
  return folders;
}

// Copies the six options and leaves the statistics of the target alone. Together with
// ClearStatistics this covers every field of GinSettings, so a new field belongs in one of the two
// as well as in Sync.
void GinRoomInterface::CopyOptions(const GinSettings& from, GinSettings& to) const {
  CopyFields(from, to, &GinSettings::skill, &GinSettings::check, &GinSettings::gameType, &GinSettings::matchKind,
             &GinSettings::matchGames, &GinSettings::matchPoints);
}

void GinRoomInterface::ClearStatistics(GinSettings& settings) const {
  for (int32_t* counter : {&settings.matchesPlayed, &settings.matchesWon, &settings.gamesPlayed, &settings.bestGame,
                           &settings.averageGame, &settings.handsPlayed, &settings.bestHand, &settings.averageHand})
    *counter = 0;
}

void GinRoomInterface::ShowStatistics(StatisticsDialog& dialog, const GinSettings& s) {
  dialog.AddNumberLineAt(0, GetString("SID_GIN_MATCHESPLAYED_COLON"), s.matchesPlayed, 150);
  dialog.AddLineAt(1, GetString("SID_GIN_MATCHESWON_COLON"), GinMatchesWonText(s.matchesWon, s.matchesPlayed).c_str(),
                   150);
  dialog.AddNumberLineAt(2, GetString("SID_GIN_GAMESPLAYED_COLON"), s.gamesPlayed, 150);
  dialog.AddNumberLineAt(3, GetString("SID_GIN_BESTGAMESCORE_COLON"), s.bestGame, 150);
  dialog.AddNumberLineAt(4, GetString("SID_GIN_AVERAGEGAMESCORE_COLON"), s.averageGame, 150);
  dialog.AddNumberLineAt(5, GetString("SID_GIN_BESTHANDSCORE_COLON"), s.bestHand, 150);
  dialog.AddNumberLineAt(6, GetString("SID_GIN_AVERAGEHANDSCORE_COLON"), s.averageHand, 150);
}

int32_t GinRoomInterface::RewardValue(const GinSettings& settings, int triggerId) const {
  return GetGinRewardValue(RewardOptionsOf(settings), triggerId);
}
