/*
 * Holds the reward rows for Crazy Eights and connects the game to the shell's registry, settings
 * and statistics. The compact rows of kRows are expanded once into shared RewardTrigger records,
 * which FindCrazyRewardTrigger searches by id and CrazyRewardValue scales by skill, target score
 * and player count. The interface class passes the finder to its base descriptor and works on the
 * settings block through record helpers. GetRewardValue joins the two halves: it collects skill,
 * target and players from the open game or the user's settings and hands them to CrazyRewardValue.
 */
#include "Card/crazy/room/crazyroominterface.h"

#include <algorithm>
#include <cstdio>

#include "Card/crazy/crazysettings.h"
#include "Card/crazy/crazystate.h"
#include "Card/crazy/room/crazyroom.h"
#include "kivlib/platform/recordstream.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/roommenus.h"
#include "shell/shell.h"
#include "shell/shelldialogs.h"
#include "shell/statisticsdialog.h"
#include "shell/util.h"

namespace {

// One reward in compact form: n picks the name and description texts, base is the unscaled amount,
// and the remaining fields are percentages, so 100 leaves an amount unchanged.
struct TriggerRow {
  int32_t id;
  int n;
  int32_t base;
  int32_t noScoring, target200, target300, target400, twoPlayers, threePlayers;
};

// The ids do not follow the order of n: id 38 stands fifth with n 5. Lookups therefore go by id
// and texts by n, and neither may be derived from the position in the table.
constexpr TriggerRow kRows[CRAZY_NUM_REWARD_TRIGGERS] = {
    {36, 1, 150, 50, 200, 300, 500, 50, 75},      {37, 2, 300, 100, 300, 300, 500, 150, 125},
    {39, 3, 250, 100, 100, 100, 100, 100, 100},   {40, 4, 350, 100, 100, 100, 100, 100, 100},
    {38, 5, 200, 100, 100, 100, 100, 100, 100},   {41, 6, 400, 100, 100, 100, 100, 50, 75},
    {42, 7, 700, 100, 100, 100, 100, 50, 75},
};

RewardTrigger MakeTrigger(const TriggerRow& r) {
  // Entry 0 is filler because n starts at 1; the descriptions below are laid out the same way, so
  // a new row needs an entry in both arrays.
  static const char* const names[] = {"",
                                      "SID_CRAZY_REWARDS_TRIGGERNAME1",
                                      "SID_CRAZY_REWARDS_TRIGGERNAME2",
                                      "SID_CRAZY_REWARDS_TRIGGERNAME3",
                                      "SID_CRAZY_REWARDS_TRIGGERNAME4",
                                      "SID_CRAZY_REWARDS_TRIGGERNAME5",
                                      "SID_CRAZY_REWARDS_TRIGGERNAME6",
                                      "SID_CRAZY_REWARDS_TRIGGERNAME7"};
  static const char* const descriptions[] = {"",
                                             "SID_CRAZY_REWARDS_TRIGGERDESC1",
                                             "SID_CRAZY_REWARDS_TRIGGERDESC2",
                                             "SID_CRAZY_REWARDS_TRIGGERDESC3",
                                             "SID_CRAZY_REWARDS_TRIGGERDESC4",
                                             "SID_CRAZY_REWARDS_TRIGGERDESC5",
                                             "SID_CRAZY_REWARDS_TRIGGERDESC6",
                                             "SID_CRAZY_REWARDS_TRIGGERDESC7"};
  RewardTrigger row;
  row.id = r.id;
  row.nameSid = names[r.n];
  row.descriptionSid = descriptions[r.n];
  row.rank = r.base;
  // CrazyRewardValue reads this layout by position: 0 to 3 by skill level, 4 for no target score,
  // 5 to 7 for targets 200, 300 and 400, 8 for two players and 9 for three. Moving an entry here
  // means changing the indexes there.
  const int32_t p[] = {0, 75, 100, 125, r.noScoring, r.target200, r.target300, r.target400, r.twoPlayers,
                       r.threePlayers};
  std::copy(std::begin(p), std::end(p), row.percentages);
  return row;
}

struct TriggerTable {
  RewardTrigger rows[CRAZY_NUM_REWARD_TRIGGERS];
  TriggerTable() {
    for (int i = 0; i < CRAZY_NUM_REWARD_TRIGGERS; ++i) rows[i] = MakeTrigger(kRows[i]);
  }
};

// The table is built on the first call and lives until the program ends, so the row pointers
// handed out by FindCrazyRewardTrigger stay valid.
const TriggerTable& Triggers() {
  static const TriggerTable table;
  return table;
}

}  // namespace

const RewardTrigger* FindCrazyRewardTrigger(int triggerId) {
  return FindRewardRow(Triggers().rows, CRAZY_NUM_REWARD_TRIGGERS, triggerId);
}

// Applies the factors one after another, each in whole numbers that drop the fraction: an amount
// of 225 for trigger 37 with three players gives 225 * 125 / 100 = 281. Changing the order of the
// steps can therefore change the result.
int32_t CrazyRewardValue(int triggerId, int skill, int targetScore, int players) {
  const RewardTrigger* row = FindCrazyRewardTrigger(triggerId);
  if (!row) return 0;
  const int32_t* p = row->percentages;
  int32_t value = SkillRewardAmount(*row, skill);
  // The index comes from the target itself: 200 / 100 + 3 = 5, 300 gives 6 and 400 gives 7. A
  // target outside the listed ones leaves the amount as it is.
  if (targetScore == 0)
    value = value * p[4] / 100;
  else if (targetScore == 200 || targetScore == 300 || targetScore == 400)
    value = value * p[targetScore / 100 + 3] / 100;
  // Four players are the base case and have no percentage. For trigger 36 an amount of 150 at
  // target 400 has become 750 by now, and two players halve it to 375.
  if (players == 2)
    value = value * p[8] / 100;
  else if (players == 3)
    value = value * p[9] / 100;
  return value;
}

// Two to four players, at least one of them a person.
CrazyEightsRoomInterface::CrazyEightsRoomInterface()
    : CardDescriptor({.gameNumber = CRAZY_GAME_NUMBER, .gameId = CRAZY_GAME_ID, .nameSid = "SID_CRAZY_CRAZYEIGHTS",
                      .shortName = "crazy", .defaultPlayers = 4, .maxPlayers = 4,
                      .seats = {.minPlayers = 2, .maxPlayers = 4, .minHumans = 1, .maxHumans = 4, .maxComputers = 3},
                      .settingsSize = 24, .numRewardTriggers = CRAZY_NUM_REWARD_TRIGGERS,
                      .findRewardTrigger = FindCrazyRewardTrigger}) {}

kivRoom* CrazyEightsRoomInterface::CreateRoom() { return new CrazyRoom; }

void CrazyEightsRoomInterface::SetDefaultOptions(GameSettingsBlock* block) {
  ChangeSettingsRecord<CrazySettings>(block, CRAZY_SETTINGS_SIZE,
                                      [](CrazySettings& settings) { CopyCrazyOptions(CrazySettings(), settings); });
}

void CrazyEightsRoomInterface::StoreOptions(GameSettingsBlock* block) {
  CopySettingsRecord<CrazySettings>(block, UserBlock(CRAZY_GAME_NUMBER), CRAZY_SETTINGS_SIZE, CopyCrazyOptions);
}

// Names just the two counters to be zeroed, so the player's options in the same record survive a
// reset.
void CrazyEightsRoomInterface::ResetStatistics(GameSettingsBlock* block) {
  ZeroSettingsFields<CrazySettings>(block, CRAZY_SETTINGS_SIZE, &CrazySettings::gamesPlayed, &CrazySettings::gamesWon);
}

// Adds no lines when the dialog, its player, the game's block or a readable record is missing. The
// page number is ignored because both lines go on one page.
void CrazyEightsRoomInterface::FillStatistics(StatisticsDialog* dialog, int) {
  Player* profile = dialog ? dialog->GetPlayer() : nullptr;
  GameSettingsBlock* block = profile ? profile->GetGameSettings(CRAZY_GAME_NUMBER) : nullptr;
  CrazySettings settings;
  if (!block || !ReadGameSettingsRecord(block, CRAZY_SETTINGS_SIZE, settings)) return;
  dialog->AddNumberLine(0, GetString("SID_GENERIC_GAMESPLAYED_COLON"), settings.gamesPlayed);
  dialog->AddNumberLine(1, GetString("SID_GENERIC_GAMESWON_COLON"), settings.gamesWon);
}

int32_t CrazyEightsRoomInterface::GetRewardValue(int triggerId) {
  CrazySettings settings;
  // Its own block, whatever room is open: the rewards pages ask from any.
  if (GameSettingsBlock* block = UserBlock(CRAZY_GAME_NUMBER))
    ReadGameSettingsRecord(block, CRAZY_SETTINGS_SIZE, settings);
  // Four stands when neither a game nor a user can supply a count, and it applies no player
  // percentage.
  int players = 4;
  auto* room = dynamic_cast<CrazyRoom*>(g_poCurRoom);
  // A Crazy Eights game in progress outranks the stored options, since the player may have changed
  // those after it began. The cast gives null when another kind of room is open, and the user's
  // setting byte for this game then serves as the player count.
  if (room && room->GetState()) {
    CrazyState* state = room->GetState();
    settings.skill = state->GetSkillLevel();
    settings.targetScore = state->GetTargetScore();
    players = state->CountOccupiedSeats();
  } else if (Shell* shell = GetShell()) {
    if (Player* user = shell->GetUser()) players = user->GetSettingByte(CRAZY_GAME_NUMBER);
  }
  return CrazyRewardValue(triggerId, settings.skill, settings.targetScore, players);
}
