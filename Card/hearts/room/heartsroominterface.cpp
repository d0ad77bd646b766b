/*
 * Serves Hearts to the shell from a fixed table of reward rows and from the raw bytes of the
 * player's settings block. Options and statistics share that block at fixed offsets, so defaults,
 * copies and resets each touch just their own bytes. The free functions work on plain bytes, and
 * the descriptor's methods unwrap the shell's block and pass it on to them. A reward amount starts
 * from the row found by its id, is set for the skill level and is then scaled by one percentage
 * for each option in force. The rules state of an open room supplies those options, and a
 * temporary state stands in when no room exists.
 */
#include "Card/hearts/room/heartsroominterface.h"

#include <cstdio>

#include <cstring>

#include "Card/hearts/heartsstate.h"
#include "Card/hearts/room/heartsgame.h"
#include "Card/hearts/room/heartsroom.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/random.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/roommenus.h"
#include "shell/shell.h"
#include "shell/shelldialogs.h"
#include "shell/statisticsdialog.h"
#include "shell/util.h"

namespace {

// Builds one table row. The number n runs from 1 to 11 and picks both the name and the
// description; slot 0 of each list is a filler, so that n equals the number at the end of the text
// key. The last three arguments are percentages, where 100 leaves the amount unchanged.
RewardTrigger Row(int32_t id, int n, int32_t base, int32_t neverPassing, int32_t firstTrick, int32_t jack) {
  RewardTrigger row;
  row.id = id;
  static const char* const names[] = {"",
                                      "SID_HEARTS_REWARDS_TRIGGERNAME1",
                                      "SID_HEARTS_REWARDS_TRIGGERNAME2",
                                      "SID_HEARTS_REWARDS_TRIGGERNAME3",
                                      "SID_HEARTS_REWARDS_TRIGGERNAME4",
                                      "SID_HEARTS_REWARDS_TRIGGERNAME5",
                                      "SID_HEARTS_REWARDS_TRIGGERNAME6",
                                      "SID_HEARTS_REWARDS_TRIGGERNAME7",
                                      "SID_HEARTS_REWARDS_TRIGGERNAME8",
                                      "SID_HEARTS_REWARDS_TRIGGERNAME9",
                                      "SID_HEARTS_REWARDS_TRIGGERNAME10",
                                      "SID_HEARTS_REWARDS_TRIGGERNAME11"};
  static const char* const descriptions[] = {"",
                                             "SID_HEARTS_REWARDS_TRIGGERDESC1",
                                             "SID_HEARTS_REWARDS_TRIGGERDESC2",
                                             "SID_HEARTS_REWARDS_TRIGGERDESC3",
                                             "SID_HEARTS_REWARDS_TRIGGERDESC4",
                                             "SID_HEARTS_REWARDS_TRIGGERDESC5",
                                             "SID_HEARTS_REWARDS_TRIGGERDESC6",
                                             "SID_HEARTS_REWARDS_TRIGGERDESC7",
                                             "SID_HEARTS_REWARDS_TRIGGERDESC8",
                                             "SID_HEARTS_REWARDS_TRIGGERDESC9",
                                             "SID_HEARTS_REWARDS_TRIGGERDESC10",
                                             "SID_HEARTS_REWARDS_TRIGGERDESC11"};
  row.nameSid = names[n];
  row.descriptionSid = descriptions[n];
  row.rank = base;
  // These three percentages are the same for each Hearts trigger. GetHeartsRewardValue does not
  // read them itself but hands the whole row to SkillRewardAmount.
  row.percentages[1] = 75;
  row.percentages[2] = 100;
  row.percentages[3] = 125;
  // Slots 4 to 6 belong to the Hearts options, and GetHeartsRewardValue reads them by these same
  // indexes, so the two places must change together.
  row.percentages[4] = neverPassing;
  row.percentages[5] = firstTrick;
  row.percentages[6] = jack;
  return row;
}

// In the order of the lookup.
const RewardTrigger kTriggers[HEARTS_NUM_REWARD_TRIGGERS] = {
    Row(HEARTS_TRIGGER_WIN, 1, 300, 100, 100, 100),
    Row(HEARTS_TRIGGER_MOON, 2, 250, 100, 100, 125),
    Row(HEARTS_TRIGGER_ZERO_TOTAL, 3, 700, 150, 100, 50),
    Row(HEARTS_TRIGGER_NO_QUEEN_GAME, 4, 400, 150, 100, 100),
    Row(HEARTS_TRIGGER_JACK_ONLY, 5, 400, 100, 100, 100),
    Row(HEARTS_TRIGGER_QUEEN_DUMPED, 6, 700, 300, 50, 100),
    Row(HEARTS_TRIGGER_STOPPED_MOON, 7, 350, 100, 100, 100),
    Row(HEARTS_TRIGGER_STOPPED_MOON_JACK, 8, 700, 100, 100, 100),
    Row(HEARTS_TRIGGER_HEARTS_LEAD, 9, 500, 100, 100, 100),
    Row(HEARTS_TRIGGER_FOUR_CLEAN_TRICKS, 10, 500, 100, 100, 100),
    Row(HEARTS_TRIGGER_CLEAN_HAND, 11, 150, 100, 100, 100),
};

// Writes the low byte first whatever the machine's own byte order, so 100 becomes the bytes 100,
// 0, 0, 0. Going through an unsigned value keeps the shifts well defined for negative numbers too.
// The block must have four bytes from the offset on.
void PutInt(uint8_t* block, int offset, int32_t value) {
  const uint32_t v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) block[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

int32_t GetInt(const uint8_t* block, int offset) {
  uint32_t v = 0;
  // Each byte is widened to 32 unsigned bits before the shift; as a plain int, a high byte of 128
  // or more would be shifted into the sign bit.
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(block[offset + i]) << (8 * i);
  return static_cast<int32_t>(v);
}

}  // namespace

const RewardTrigger* FindHeartsRewardTrigger(int triggerId) {
  return FindRewardRow(kTriggers, HEARTS_NUM_REWARD_TRIGGERS, triggerId);
}

// Takes a position in the table, 0 to 10, and not a trigger id; the index is not checked. The
// reference stays valid for the life of the program.
const RewardTrigger& GetHeartsRewardTriggerRow(int index) { return kTriggers[index]; }

// The percentages multiply one another, and each division drops its fraction before the next step.
// If the skill step gives 700 for the queen-dumped trigger, never passing makes it 2100, and
// points on the first trick then halve it to 1050. If it gives 250 for the moon trigger, the jack
// bonus makes it 312, not 312.5.
int32_t GetHeartsRewardValue(HeartsState& state, int triggerId) {
  const RewardTrigger* row = FindHeartsRewardTrigger(triggerId);
  if (!row) return 0;
  const int skill = state.GetSkillLevel();
  int32_t amount = SkillRewardAmount(*row, skill);
  if (state.GetPassingMode() == HEARTS_PASSING_NEVER) amount = amount * row->percentages[4] / 100;
  if (state.GetPointsOnFirstTrick()) amount = amount * row->percentages[5] / 100;
  if (state.GetJackDiamondsIsBonus()) amount = amount * row->percentages[6] / 100;
  return amount;
}

// Bytes 3 and 11 are not written, and the two ints fill bytes 4 to 7 and 12 to 15. An option added
// here also needs its offset in OPTION_BYTES or OPTION_INTS, or StoreOptions will not copy the
// player's choice.
void SetHeartsDefaultOptions(uint8_t* block) {
  if (!block) return;
  block[0] = 1;  // the queen of spades breaks hearts
  block[1] = 0;  // no points on the first trick
  block[2] = 1;  // the two of clubs leads
  PutInt(block, 4, HEARTS_PASSING_ALTERNATE);
  block[8] = 0;   // no jack of diamonds bonus
  block[9] = 1;   // a hand may be finished early
  block[10] = 0;  // sorted descending
  PutInt(block, 12, 2);  // intermediate
}

// The offsets count from the start of the same block that holds the options, so this must be given
// the whole block. The options keep their values.
void ResetHeartsStatistics(uint8_t* block) {
  if (!block) return;
  PutInt(block, HEARTS_STAT_GAMES_PLAYED, 0);
  PutInt(block, HEARTS_STAT_GAMES_WON, 0);
  PutInt(block, HEARTS_STAT_LOWEST_WIN, 100);
  PutInt(block, HEARTS_STAT_MOONS, 0);
}

std::string HeartsGamesWonText(int won, int played) { return FormatGamesWon(won, played); }

// ---------------------------------------------------------------------------
// The descriptor.

namespace {

// The option bytes and ints of the block, which a player's choice copies.
constexpr int OPTION_BYTES[] = {0, 1, 2, 8, 9, 10};
// Offsets of the first byte of each four-byte option, matching the PutInt calls in
// SetHeartsDefaultOptions.
constexpr int OPTION_INTS[] = {4, 12};

}  // namespace

// One person and three computer players.
HeartsRoomInterface::HeartsRoomInterface()
    : CardDescriptor({.gameNumber = HEARTS_GAME_NUMBER, .gameId = HEARTS_GAME_ID, .nameSid = "SID_HEARTS_HEARTS",
                      .shortName = "heart", .defaultPlayers = 4, .maxPlayers = 4,
                      .seats = {.minPlayers = 4, .maxPlayers = 4, .minHumans = 1, .maxHumans = 1, .minComputers = 3,
                                .maxComputers = 3},
                      .settingsSize = 32, .tutorialId = HEARTS_TUTORIAL_ID, .tutorialSid = "SID_HEARTS_TUTORIAL",
                      .menuBarId = HEARTS_MENU_ID, .trickReviewMenu = true,
                      .numRewardTriggers = HEARTS_NUM_REWARD_TRIGGERS, .findRewardTrigger = FindHeartsRewardTrigger}) {}

// The descriptor keeps no pointer to the new room, so disposing of it is up to the caller.
kivRoom* HeartsRoomInterface::CreateRoom() { return new HeartsRoom; }

void HeartsRoomInterface::SetDefaultOptions(GameSettingsBlock* block) {
  if (block) SetHeartsDefaultOptions(GameSettingsBlockBytes(block));
}

// Copies option by option rather than the whole block, because the target also holds the player's
// statistics, which a whole copy would overwrite. If either block is absent, nothing is changed.
void HeartsRoomInterface::StoreOptions(GameSettingsBlock* block) {
  GameSettingsBlock* mine = UserBlock(-1);
  if (!block || !mine) return;
  const uint8_t* from = GameSettingsBlockBytes(block);
  uint8_t* to = GameSettingsBlockBytes(mine);
  for (int offset : OPTION_BYTES) to[offset] = from[offset];
  // The four bytes are moved as they stand, without decoding, so the stored byte order is kept.
  for (int offset : OPTION_INTS) std::memcpy(to + offset, from + offset, 4);
}

void HeartsRoomInterface::ResetStatistics(GameSettingsBlock* block) {
  if (block) ResetHeartsStatistics(GameSettingsBlockBytes(block));
}

// The page number is ignored, so any page gets the same two lines. Without a dialog, a player or a
// Hearts block no line is added. The moons and the lowest winning total are kept in the block but
// not listed here.
void HeartsRoomInterface::FillStatistics(StatisticsDialog* dialog, int) {
  Player* profile = dialog ? dialog->GetPlayer() : nullptr;
  GameSettingsBlock* block = profile ? profile->GetGameSettings(HEARTS_GAME_NUMBER) : nullptr;
  if (!block) return;
  const uint8_t* bytes = GameSettingsBlockBytes(block);
  const int32_t played = GetInt(bytes, HEARTS_STAT_GAMES_PLAYED);
  const int32_t won = GetInt(bytes, HEARTS_STAT_GAMES_WON);
  dialog->AddNumberLine(0, GetString("SID_GENERIC_GAMESPLAYED_COLON"), played);
  dialog->AddLine(1, GetString("SID_GENERIC_GAMESWON_COLON"), HeartsGamesWonText(won, played).c_str());
}

int32_t HeartsRoomInterface::GetRewardValue(int triggerId) {
  // The amounts follow the user's options, which the rules state reads; a
  // state of the descriptor's own answers outside the room.
  if (heartsState) return GetHeartsRewardValue(*heartsState, triggerId);
  // Declared ahead of the state built on it, so that it is still alive when the state is
  // destroyed.
  ShellHeartsHooks hooks;
  // The program's own generator when there is one; else a handle on the one
  // generator that seeds nothing, so asking for an amount leaves the deals
  // alone.
  if (gApp && gApp->m_poRandom) {
    HeartsState state(hooks, *gApp->m_poRandom);
    return GetHeartsRewardValue(state, triggerId);
  }
  Random random;
  HeartsState state(hooks, random);
  return GetHeartsRewardValue(state, triggerId);
}
