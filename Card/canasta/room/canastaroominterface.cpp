/*
 * Describes Canasta to the shell and answers its questions about rewards, options and statistics.
 * The reward amounts are written as compact constant rows and turned once, at first use, into the
 * shell's RewardTrigger form; lookups by id then search that table, both for the descriptor and
 * for GetCanastaRewardValue. The skill in the player's settings picks the percentage applied to a
 * row's base amount. Options and statistics share one settings record, so the methods here are
 * careful about which fields they touch.
 */
#include "Card/canasta/room/canastaroominterface.h"

#include <algorithm>
#include <cstdio>

#include "Card/canasta/canastasettings.h"
#include "Card/canasta/canastastate.h"
#include "Card/canasta/room/canastaroom.h"
#include "kivlib/kivmenu.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/roommenus.h"
#include "shell/shell.h"
#include "shell/shelldialogs.h"
#include "shell/statisticsdialog.h"
#include "shell/util.h"

namespace {

// Fills two fields of a row from one number by joining string literals: 2 gives the keys ending in
// TRIGGERNAME2 and TRIGGERDESC2. The number is the text's place in the list, not the trigger's id.
#define CANASTA_TRIGGER_KEYS(n) "SID_CANASTA_REWARDS_TRIGGERNAME" #n, "SID_CANASTA_REWARDS_TRIGGERDESC" #n

// A row as it is written by hand, with what differs between triggers. Triggers() adds the
// percentages, which are the same for all of them.
struct TriggerRow {
  int32_t id;
  const char* name;
  const char* description;
  // The amount at 100 per cent, that is at skill 2.
  int32_t base;
};

// In the order of the table: every row scales 75, 100 and 125 per cent by
// the opponents' skill.
constexpr TriggerRow kRows[CANASTA_NUM_REWARD_TRIGGERS] = {
    {CANASTA_REWARD_TWO_CANASTAS, CANASTA_TRIGGER_KEYS(1), 150},
    {20, CANASTA_TRIGGER_KEYS(2), 250},
    {21, CANASTA_TRIGGER_KEYS(3), 350},
    {22, CANASTA_TRIGGER_KEYS(4), 400},
    {23, CANASTA_TRIGGER_KEYS(5), 700},
    {CANASTA_REWARD_NATURAL_CANASTA, CANASTA_TRIGGER_KEYS(6), 250},
    {CANASTA_REWARD_OPPONENTS_BARE, CANASTA_TRIGGER_KEYS(7), 300},
    {CANASTA_REWARD_FOUR_RED_THREES, CANASTA_TRIGGER_KEYS(8), 500},
    {CANASTA_REWARD_HAND_3000, CANASTA_TRIGGER_KEYS(9), 400},
    {CANASTA_REWARD_HAND_4000, CANASTA_TRIGGER_KEYS(10), 500},
    {CANASTA_REWARD_HAND_5000, CANASTA_TRIGGER_KEYS(11), 600},
    {CANASTA_REWARD_SHUTOUT, CANASTA_TRIGGER_KEYS(12), 500},
    {CANASTA_REWARD_TWELVE_WILDS, CANASTA_TRIGGER_KEYS(13), 700},
    {CANASTA_REWARD_LARGE_HAND, CANASTA_TRIGGER_KEYS(14), 500},
    {CANASTA_REWARD_BLACK_THREES, CANASTA_TRIGGER_KEYS(15), 350},
    {CANASTA_REWARD_CONCEALED, CANASTA_TRIGGER_KEYS(16), 400},
    {CANASTA_REWARD_CONCEALED_EARLY, CANASTA_TRIGGER_KEYS(17), 650},
    {CANASTA_REWARD_STOCK_EMPTY, CANASTA_TRIGGER_KEYS(18), 500},
    {CANASTA_REWARD_GAME_WON, CANASTA_TRIGGER_KEYS(19), 350},
    {CANASTA_REWARD_HAND_WON, CANASTA_TRIGGER_KEYS(20), 150},
};

#undef CANASTA_TRIGGER_KEYS

// The lambda runs on the first call and its result is kept, so later calls return the same table.
// Both variables are static, so pointers to rows stay valid until the program ends.
const RewardTrigger* Triggers() {
  static const RewardTrigger* const table = [] {
    static RewardTrigger rows[CANASTA_NUM_REWARD_TRIGGERS];
    for (int i = 0; i < CANASTA_NUM_REWARD_TRIGGERS; ++i) {
      rows[i].id = kRows[i].id;
      rows[i].nameSid = kRows[i].name;
      rows[i].descriptionSid = kRows[i].description;
      rows[i].rank = kRows[i].base;
      // The index is the skill level from 1 to 3. Entry 0 is not set here and stays zero, as the
      // storage is static. A base of 400 comes to 300, 400 and 500 at the three levels.
      rows[i].percentages[1] = 75;
      rows[i].percentages[2] = 100;
      rows[i].percentages[3] = 125;
    }
    return rows;
  }();
  return table;
}

}  // namespace

// Searches by id, since the ids do not follow the order of the rows. The result can be null and
// has to be tested.
const RewardTrigger* FindCanastaRewardTrigger(int triggerId) {
  return FindRewardRow(Triggers(), CANASTA_NUM_REWARD_TRIGGERS, triggerId);
}

int32_t GetCanastaRewardValue(int triggerId, int skill) {
  const RewardTrigger* row = FindCanastaRewardTrigger(triggerId);
  // SkillRewardAmount takes the row by reference, so an unknown id must leave before it.
  if (!row) return 0;
  return SkillRewardAmount(*row, skill);
}

// One person and three computer players.
CanastaRoomInterface::CanastaRoomInterface()
    : CardRecordDescriptor({.gameNumber = CANASTA_GAME_NUMBER, .gameId = CANASTA_GAME_ID,
                            .nameSid = "SID_CANASTA_CANASTA", .shortName = "cana", .defaultPlayers = 4, .maxPlayers = 4,
                            .seats = {.minPlayers = 4, .maxPlayers = 4, .minHumans = 1, .maxHumans = 1,
                                      .minComputers = 3, .maxComputers = 3}, .settingsSize = 16,
                            .tutorialId = CANASTA_TUTORIAL_ID, .tutorialSid = "SID_CANASTA_TUTORIAL",
                            .numRewardTriggers = CANASTA_NUM_REWARD_TRIGGERS,
                            .findRewardTrigger = FindCanastaRewardTrigger}) {}

// The new room has no game parts yet; they come with its Init.
kivRoom* CanastaRoomInterface::CreateRoom() { return new CanastaRoom; }

// The played and won counts are left out on purpose of the call: the target keeps its own
// statistics while it takes over the choices. A new option has to be added to this list or it will
// not be copied.
void CanastaRoomInterface::CopyOptions(const CanastaSettings& from, CanastaSettings& to) const {
  CopyFields(from, to, &CanastaSettings::optionA, &CanastaSettings::optionB, &CanastaSettings::skill);
}

// The won line is given both counts, since its text relates the games won to the games played. The
// formatted string is a temporary that lives until AddLine returns.
void CanastaRoomInterface::ShowStatistics(StatisticsDialog& dialog, const CanastaSettings& settings) {
  dialog.AddNumberLine(0, GetString("SID_GENERIC_GAMESPLAYED_COLON"), settings.gamesPlayed);
  dialog.AddLine(1, GetString("SID_GENERIC_GAMESWON_COLON"),
                 FormatGamesWon(settings.gamesWon, settings.gamesPlayed).c_str());
}
