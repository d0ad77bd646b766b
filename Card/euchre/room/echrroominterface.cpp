/*
 * Turns a fixed table of reward rows into amounts and fills in the Euchre answers that the shared
 * card descriptor asks for. Row builds the table once at start-up. A trigger id is looked up
 * there, scaled by the skill level and, for two of the winning-score settings, scaled again. The
 * constructor hands the lookup function to the base class, so the base and GetEuchreRewardValue
 * read the same rows. The remaining methods make the room, copy the options and fill the
 * statistics lines.
 */
#include "Card/euchre/room/echrroominterface.h"

#include <cstdio>

#include "Card/euchre/echrhooks.h"
#include "Card/euchre/room/echrroom.h"
#include "kivlib/platform/recordstream.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/roommenus.h"
#include "shell/shell.h"
#include "shell/shelldialogs.h"
#include "shell/statisticsdialog.h"
#include "shell/util.h"

namespace {

// The text number n is separate from the trigger id because the ids are not in text order: id 64
// uses text 1, while id 62 uses text 8. It indexes both arrays unchecked, so it must be 1 to 10;
// the empty entry 0 lets the numbering start at 1.
RewardTrigger Row(int32_t id, int n, int32_t base, int32_t beginner, int32_t intermediate, int32_t expert,
                  int32_t seven, int32_t ten) {
  static const char* const names[] = {"",
                                      "SID_EUCHRE_REWARDS_TRIGGERNAME1",
                                      "SID_EUCHRE_REWARDS_TRIGGERNAME2",
                                      "SID_EUCHRE_REWARDS_TRIGGERNAME3",
                                      "SID_EUCHRE_REWARDS_TRIGGERNAME4",
                                      "SID_EUCHRE_REWARDS_TRIGGERNAME5",
                                      "SID_EUCHRE_REWARDS_TRIGGERNAME6",
                                      "SID_EUCHRE_REWARDS_TRIGGERNAME7",
                                      "SID_EUCHRE_REWARDS_TRIGGERNAME8",
                                      "SID_EUCHRE_REWARDS_TRIGGERNAME9",
                                      "SID_EUCHRE_REWARDS_TRIGGERNAME10"};
  static const char* const descriptions[] = {"",
                                             "SID_EUCHRE_REWARDS_TRIGGERDESC1",
                                             "SID_EUCHRE_REWARDS_TRIGGERDESC2",
                                             "SID_EUCHRE_REWARDS_TRIGGERDESC3",
                                             "SID_EUCHRE_REWARDS_TRIGGERDESC4",
                                             "SID_EUCHRE_REWARDS_TRIGGERDESC5",
                                             "SID_EUCHRE_REWARDS_TRIGGERDESC6",
                                             "SID_EUCHRE_REWARDS_TRIGGERDESC7",
                                             "SID_EUCHRE_REWARDS_TRIGGERDESC8",
                                             "SID_EUCHRE_REWARDS_TRIGGERDESC9",
                                             "SID_EUCHRE_REWARDS_TRIGGERDESC10"};
  RewardTrigger row;
  row.id = id;
  row.nameSid = names[n];
  row.descriptionSid = descriptions[n];
  row.rank = base;
  // Slots 1 to 3 hold the skill percentages and slots 4 and 5 those of the game length.
  // GetEuchreRewardValue finds the last two by adding 3 to the winning-score setting, so the order
  // here must match that sum. Slot 0 is not written.
  row.percentages[1] = beginner;
  row.percentages[2] = intermediate;
  row.percentages[3] = expert;
  row.percentages[4] = seven;
  row.percentages[5] = ten;
  return row;
}

// In the order of the lookup.
const RewardTrigger kTriggers[EUCHRE_NUM_REWARD_TRIGGERS] = {
    Row(64, 1, 50, 50, 75, 100, 100, 100),    Row(65, 2, 200, 75, 100, 125, 100, 100),
    Row(66, 3, 200, 75, 100, 125, 100, 100),  Row(67, 4, 400, 75, 100, 125, 100, 100),
    Row(68, 5, 150, 75, 100, 125, 100, 100),  Row(69, 6, 300, 75, 100, 125, 100, 100),
    Row(70, 7, 200, 75, 100, 125, 100, 100),  Row(62, 8, 150, 75, 100, 125, 150, 300),
    Row(63, 9, 400, 75, 100, 125, 200, 400),  Row(71, 10, 800, 100, 100, 100, 100, 100),
};

}  // namespace

// The result can be null for an unknown id, so a caller must test it before reading the row.
const RewardTrigger* FindEuchreRewardTrigger(int triggerId) {
  return FindRewardRow(kTriggers, EUCHRE_NUM_REWARD_TRIGGERS, triggerId);
}

// The skill scaling comes first and the length scaling works on its result. Setting 1 picks slot 4
// and setting 2 picks slot 5; other settings leave the amount alone. The division drops the
// fraction: a skill amount of 225 at 150 percent is 33750 / 100, which gives 337.
int32_t GetEuchreRewardValue(const EuchreSettings& options, int triggerId) {
  const RewardTrigger* row = FindEuchreRewardTrigger(triggerId);
  if (!row) return 0;
  int32_t amount = SkillRewardAmount(*row, options.skill);
  if (options.winningScore == 1 || options.winningScore == 2)
    amount = amount * row->percentages[options.winningScore + 3] / 100;
  return amount;
}

// With 3 won of 7 played the share is 42.86%.
std::string EuchreGamesWonText(int won, int played) { return FormatGamesWon(won, played); }

// ---------------------------------------------------------------------------
// The descriptor.

// One person and three computer players.
EuchreRoomInterface::EuchreRoomInterface()
    : CardRecordDescriptor({.gameNumber = EUCHRE_GAME_NUMBER, .gameId = EUCHRE_GAME_ID, .nameSid = "SID_EUCHRE_EUCHRE",
                            .shortName = "euchre", .defaultPlayers = 4, .maxPlayers = 4,
                            .seats = {.minPlayers = 4, .maxPlayers = 4, .minHumans = 1, .maxHumans = 1,
                                      .minComputers = 3, .maxComputers = 3},
                            .settingsSize = 16, .menuBarId = EUCHRE_MENU_ID, .trickReviewMenu = true,
                            .numRewardTriggers = EUCHRE_NUM_REWARD_TRIGGERS,
                            .findRewardTrigger = FindEuchreRewardTrigger}) {}

// The new room is handed out as a bare pointer and nothing here keeps it.
kivRoom* EuchreRoomInterface::CreateRoom() { return new RoomEuchre; }

// Copies the five options and leaves out gamesPlayed and gamesWon, so the target keeps its own
// statistics. A new option has to be added to this list or it will not be carried over.
void EuchreRoomInterface::CopyOptions(const EuchreSettings& from, EuchreSettings& to) const {
  CopyFields(from, to, &EuchreSettings::skill, &EuchreSettings::winningScore, &EuchreSettings::cardSorting,
             &EuchreSettings::stickTheDealer, &EuchreSettings::leftAlwaysLeads);
}

void EuchreRoomInterface::ShowStatistics(StatisticsDialog& dialog, const EuchreSettings& settings) {
  dialog.AddNumberLine(0, GetString("SID_GENERIC_GAMESPLAYED_COLON"), settings.gamesPlayed);
  dialog.AddLine(1, GetString("SID_GENERIC_GAMESWON_COLON"),
                 EuchreGamesWonText(settings.gamesWon, settings.gamesPlayed).c_str());
}
