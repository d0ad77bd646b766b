/*
 * Describes Skat to the card-game shell: a fixed record handed to the base class, a room factory,
 * menu tables and the statistics page. Reward amounts take a path of their own: Triggers builds
 * its table from Row, FindSkatRewardTrigger looks an id up in it, and GetSkatRewardValue scales
 * the row's base by the player's options. The settings methods keep options and statistics apart,
 * so that copying options leaves the counts alone and clearing the counts leaves the options
 * alone. The menu and trigger tables are static, so pointers into them stay good after the call.
 */
#include "Card/skat/room/skatroominterface.h"

#include <algorithm>
#include <string>

#include "Card/skat/room/skatroom.h"
#include "Card/skat/skatsettings.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/rewardtrigger.h"
#include "shell/statisticsdialog.h"
#include "kivlib/kivtext.h"
#include "shell/util.h"

namespace {

// Both ids stand in the menu bar's row of GetMenuDefinitions but have no text row in GetMenuItems.
constexpr int32_t MENU_REVIEW_LAST_TRICK = 100054;
constexpr int32_t MENU_END_REPLAY = 100056;

// The percentage entries past the skill levels.
enum { ENTRY_ANNOUNCEMENTS = 4, ENTRY_12_HANDS, ENTRY_24_HANDS, ENTRY_36_HANDS, ENTRY_1000_POINTS };

// A trigger row: skill 75, 100, 125 per cent, then always-announcements, 12,
// 24 and 36 hands and 1000 points.
RewardTrigger Row(int32_t id, int n, int32_t base, int announcements, int hands12 = 100, int hands24 = 100,
                  int hands36 = 100, int points1000 = 100) {
  // A row keeps bare pointers into these strings, so they are static, and each n may be used by
  // one row only: a second call with the same n would rewrite the text an earlier row points to.
  // The table uses n from 1 to 25, hence the extra element; index 0 stays empty.
  static std::string names[SKAT_NUM_REWARD_TRIGGERS + 1], descriptions[SKAT_NUM_REWARD_TRIGGERS + 1];
  names[n] = "SID_SKAT_REWARDS_TRIGGERNAME" + std::to_string(n);
  descriptions[n] = "SID_SKAT_REWARDS_TRIGGERDESC" + std::to_string(n);
  RewardTrigger row;
  row.id = id;
  row.nameSid = names[n].c_str();
  row.descriptionSid = descriptions[n].c_str();
  // The rank carries the base amount; GetSkatRewardValue later puts running amounts into the same
  // field of its own copy.
  row.rank = base;
  // Entries 1 to 3 line up with the skill levels, so the clamped level serves directly as the
  // index.
  row.percentages[1] = 75;
  row.percentages[2] = 100;
  row.percentages[3] = 125;
  row.percentages[ENTRY_ANNOUNCEMENTS] = announcements;
  row.percentages[ENTRY_12_HANDS] = hands12;
  row.percentages[ENTRY_24_HANDS] = hands24;
  row.percentages[ENTRY_36_HANDS] = hands36;
  row.percentages[ENTRY_1000_POINTS] = points1000;
  return row;
}

const RewardTrigger* Triggers() {
  // Built on the first call and shared by later ones. The ids run from 171 to 195 in order, but
  // the text numbers do not follow them: id 171 uses the texts ending in 25, id 172 those ending
  // in 1.
  static const RewardTrigger rows[SKAT_NUM_REWARD_TRIGGERS] = {
      Row(171, 25, 350, 100, 200, 400, 500, 200), Row(172, 1, 250, 100), Row(173, 3, 400, 100), Row(174, 4, 700, 75),
      Row(175, 5, 600, 75),   Row(176, 6, 350, 75),  Row(177, 7, 300, 75),  Row(178, 8, 750, 75),
      Row(179, 9, 300, 100),  Row(180, 10, 400, 100), Row(181, 11, 500, 100), Row(182, 12, 600, 100),
      Row(183, 13, 300, 100), Row(184, 14, 250, 100), Row(185, 15, 600, 100), Row(186, 16, 300, 100),
      Row(187, 17, 500, 75),  Row(188, 18, 800, 75),  Row(189, 20, 300, 100), Row(190, 21, 250, 100),
      Row(191, 23, 300, 100), Row(192, 24, 400, 100), Row(193, 2, 150, 100),  Row(194, 22, 400, 100),
      Row(195, 19, 400, 100),
  };
  return rows;
}

// The left column of the statistics page starts below the list of players.
constexpr int STATISTICS_PAIRS_Y = 200;
constexpr int STATISTICS_FONT = 31;
constexpr int STATISTICS_LINE_HEIGHT = 15;

// A text of the statistics page, made on the first fill and rewritten on the
// next (another player chosen, or the page cleared and filled again).
void PutStatisticsText(StatisticsDialog& dialog, int id, const char* text, int x, int y, int width) {
  // A text already on the page keeps the place, font and width of its first fill; only its words
  // change.
  if (kivText* shown = dialog.GetText(id)) {
    shown->SetText(text);
    return;
  }
  dialog.AddText(nullptr, id, text, STATISTICS_FONT, width, STATISTICS_LINE_HEIGHT, x, y, 1, JUSTIFY_LEFT | JUSTIFY_TOP,
                 -1);
}

}  // namespace

const RewardTrigger* FindSkatRewardTrigger(int triggerId) {
  return FindRewardRow(Triggers(), SKAT_NUM_REWARD_TRIGGERS, triggerId);
}

// Applies the skill percentage first, then the announcements one, then the one for the game's
// length, each to the result of the step before.
int32_t GetSkatRewardValue(const SkatSettings& options, int triggerId) {
  const RewardTrigger* row = FindSkatRewardTrigger(triggerId);
  if (!row) return 0;
  // A damaged profile's skill level must not pick a percentage entry of
  // another kind.
  const int skill = std::clamp(options.skillLevel, SKILL_POOR, SKILL_EXPERT);
  int32_t amount = AdjustRewardAmount(*row, {skill});
  // The amount is worked out from a row's rank, so each further percentage goes through a copy
  // whose rank is the amount so far. The shared static row must keep its base for the next call.
  RewardTrigger rest = *row;
  auto scale = [&](int entry) {
    rest.rank = amount;
    amount = AdjustRewardAmount(rest, {entry});
  };
  if (options.alwaysAnnouncements) scale(ENTRY_ANNOUNCEMENTS);
  // Tested from the longest game down: 36 or more hands take entry 7, 24 to 35 entry 6, 7 to 23
  // entry 5, and 6 or fewer are not scaled. For trigger 171 a 24-hand game picks 400 per cent.
  if (options.gameType == SKAT_GAMETYPE_HANDS && options.numHands > 6)
    scale(options.numHands >= 36 ? ENTRY_36_HANDS : options.numHands >= 24 ? ENTRY_24_HANDS : ENTRY_12_HANDS);
  // A game has one type, so this never adds to the scaling by hands; 500 points or fewer leave the
  // amount as it is.
  if (options.gameType == SKAT_GAMETYPE_POINTS && options.pointsToWin > 500) scale(ENTRY_1000_POINTS);
  return amount;
}

// The seat limits leave one line-up only: one person and two computers, which fill the three
// places exactly.
SkatRoomInterface::SkatRoomInterface()
    : CardRecordDescriptor({.gameNumber = SKAT_GAME_INDEX, .gameId = SKAT_GAME_ID, .nameSid = "SID_SKAT_SKAT",
                            .shortName = "skat", .defaultPlayers = 3, .maxPlayers = 3,
                            .seats = {.minPlayers = 3, .maxPlayers = 3, .minHumans = 1, .maxHumans = 1,
                                      .minComputers = 2, .maxComputers = 2},
                            .settingsSize = SKAT_SETTINGS_SIZE, .statisticsLines = SKAT_NUM_STATISTICS,
                            .menuBarId = SKAT_MENU_ID, .trickReviewMenu = true,
                            .numRewardTriggers = SKAT_NUM_REWARD_TRIGGERS,
                            .findRewardTrigger = FindSkatRewardTrigger}) {}

// Each call makes a new room, and no pointer to it is kept here.
kivRoom* SkatRoomInterface::CreateRoom() { return new SkatRoom; }

void SkatRoomInterface::CopyOptions(const SkatSettings& from, SkatSettings& to) const {
  // The result is put together in a local copy and assigned once, with the target's own statistics
  // laid over the source's. This also holds when both arguments are the same object.
  SkatSettings options = from;
  std::copy(std::begin(to.statistics), std::end(to.statistics), options.statistics);
  to = options;
}

void SkatRoomInterface::ClearStatistics(SkatSettings& settings) const {
  std::fill(std::begin(settings.statistics), std::end(settings.statistics), 0);
}

void SkatRoomInterface::ShowStatistics(StatisticsDialog& dialog, const SkatSettings& s) {
  // The right column: eleven lines from the third row on.
  static const struct {
    const char* key;
    int statistic;
  } kLines[] = {
      {"SID_SKAT_HAND_GAMES_PLAYED_COLON", SKATSTAT_HAND_PLAYED},
      {"SID_SKAT_HAND_GAMES_WON_COLON", SKATSTAT_HAND_WON},
      {"SID_SKAT_TIMES_SCHNEIDER_BID_COLON", SKATSTAT_SCHNEIDER_ANNOUNCED},
      {"SID_SKAT_BID_SCHNEIDER_MADE_COLON", SKATSTAT_SCHNEIDER_ANNOUNCED_WON},
      {"SID_SKAT_TOTAL_SCHNEIDER_MADE_COLON", SKATSTAT_SCHNEIDER_MADE},
      {"SID_SKAT_TIMES_SCHWARZ_BID_COLON", SKATSTAT_SCHWARZ_ANNOUNCED},
      {"SID_SKAT_BID_SCHWARZ_MADE_COLON", SKATSTAT_SCHWARZ_ANNOUNCED_WON},
      {"SID_SKAT_TOTAL_SCHWARZ_MADE_COLON", SKATSTAT_SCHWARZ_MADE},
      {"SID_SKAT_TIMES_OPEN_BID_COLON", SKATSTAT_OPEN_PLAYED},
      {"SID_SKAT_TIMES_OPEN_MADE_COLON", SKATSTAT_OPEN_WON},
      {"SID_SKAT_TIMES_SHOT_THE_MOON_COLON", SKATSTAT_DURCHMARSCH_MADE},
  };
  // Rows 2 to 12 are filled, in the order of the table above.
  int row = 2;
  for (const auto& line : kLines) dialog.AddNumberLineAt(row++, GetString(line.key), s.statistics[line.statistic], 150);
  // The left column, under the list of players: the games and the three
  // kinds of contract, label and value ids in the pairs the dialog's own
  // lines do not use (the values are the ones the clearing resets).
  static const struct {
    int labelId;
    const char* key;
    int statistic;
  } kPairs[] = {
      {1, "SID_GENERIC_GAMESPLAYED_COLON", SKATSTAT_GAMES_PLAYED},
      {3, "SID_GENERIC_GAMESWON_COLON", SKATSTAT_GAMES_WON},
      {27, "SID_SKAT_NULL_BIDS_MADE_COLON", SKATSTAT_NULL_PLAYED},
      {29, "SID_SKAT_NULL_BIDS_WON_COLON", SKATSTAT_NULL_WON},
      {31, "SID_SKAT_SUIT_BIDS_MADE_COLON", SKATSTAT_SUIT_PLAYED},
      {33, "SID_SKAT_SUIT_BIDS_WON_COLON", SKATSTAT_SUIT_WON},
      {35, "SID_SKAT_GRAND_BIDS_MADE_COLON", SKATSTAT_GRAND_PLAYED},
      {37, "SID_SKAT_GRAND_BIDS_WON_COLON", SKATSTAT_GRAND_WON},
  };
  // Eight pairs, 20 apart, run from y 200 down to 340.
  int y = STATISTICS_PAIRS_Y;
  for (const auto& pair : kPairs) {
    const std::string value = std::to_string(s.statistics[pair.statistic]);
    PutStatisticsText(dialog, pair.labelId, GetString(pair.key), 50, y, 145);
    // The value's id is the label's plus one, so label ids in the table must leave the next number
    // free: the third pair uses 27 and 28 at y 240.
    PutStatisticsText(dialog, pair.labelId + 1, value.c_str(), 195, y, 120);
    y += 20;
  }
}

const MenuDefinition* SkatRoomInterface::GetMenuDefinitions() {
  // Each row's item list ends with MENU_END, and so does the list of menus. A new entry belongs
  // before that mark, and an option item also needs its text in GetMenuItems.
  static const MenuDefinition menus[] = {
      {SKAT_MENU_ID, {MENU_REVIEW_LAST_TRICK, MENU_SEPARATOR, MENU_END_REPLAY, MENU_END}},
      {SKAT_SORTING_MENU_ID, {SKAT_ITEM_ASCENDING, SKAT_ITEM_DESCENDING, MENU_END}},
      {SKAT_SKILL_MENU_ID, {SKAT_ITEM_BEGINNER, SKAT_ITEM_INTERMEDIATE, SKAT_ITEM_EXPERT, MENU_END}},
      {SKAT_LENGTH_MENU_ID, {SKAT_ITEM_6_HANDS, 3118011, 3118012, 3118013, 3118014, SKAT_ITEM_1000_POINTS, MENU_END}},
      {MENU_END, {MENU_END}}};
  return menus;
}

const MenuItemRecord* SkatRoomInterface::GetMenuItems() {
  // The ids here must match those in GetMenuDefinitions, including the four written as plain
  // numbers in both tables; the MENU_END row closes the list.
  static const MenuItemRecord items[] = {{SKAT_ITEM_ASCENDING, "SID_GENERIC_ASCENDING", -1, 0},
                                         {SKAT_ITEM_DESCENDING, "SID_GENERIC_DESCENDING", -1, 0},
                                         {SKAT_ITEM_BEGINNER, "SID_GENERIC_SKILLBEGINNER", -1, 0},
                                         {SKAT_ITEM_INTERMEDIATE, "SID_GENERIC_SKILLINTERMEDIATE", -1, 0},
                                         {SKAT_ITEM_EXPERT, "SID_GENERIC_SKILLEXPERT", -1, 0},
                                         {SKAT_ITEM_6_HANDS, "SID_SKAT_END6HANDS", -1, 0},
                                         {3118011, "SID_SKAT_END12HANDS", -1, 0},
                                         {3118012, "SID_SKAT_END24HANDS", -1, 0},
                                         {3118013, "SID_SKAT_END36HANDS", -1, 0},
                                         {3118014, "SID_SKAT_END500PTS", -1, 0},
                                         {SKAT_ITEM_1000_POINTS, "SID_SKAT_END1000PTS", -1, 0},
                                         {MENU_END, "SID_GENERIC_EMPTY", -1, 0}};
  return items;
}
