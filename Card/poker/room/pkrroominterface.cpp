/*
 * Gives the card shell what it needs to run poker as one of its games: the seat limits, a new
 * room, the record of option and statistics, and the worth of each reward. The reward table is
 * filled on first use from the constants below and only read afterwards. A reward's value starts
 * from its row's base and is scaled first by the win option, then by the number of players. The
 * settings record passes through one Sync, whichever method reads or writes it.
 */
#include "Card/poker/room/pkrroominterface.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Card/cardshellhooks.h"
#include "Card/poker/pkrgame.h"
#include "Card/poker/pkrplayr.h"
#include "Card/poker/room/pkrroom.h"
#include "kivlib/kivmenu.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/recordstream.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/roommenus.h"
#include "shell/shell.h"
#include "shell/shelldialogs.h"
#include "shell/statisticsdialog.h"
#include "shell/util.h"

namespace {

// A row's entries: 1 .. 7 by the players seated (2 .. 8), 8 .. 10 by the win
// option (0 .. 2); entry 0 is the flag, 0 for every poker row.
struct TriggerRow {
  int32_t id;
  // The full amount, copied to the row's rank before either percentage is applied.
  int32_t base;
  // True takes the percentages from the two scales below; false puts 100 in every entry, so the
  // reward is worth its base whatever the option or table size.
  bool gameWon;
};

// Row order ties each id to its texts: row i takes entry i of both string arrays in the
// constructor. A row moved or inserted here needs the same change in both arrays.
constexpr TriggerRow kRows[POKER_NUM_REWARD_TRIGGERS] = {
    {157, 150, false}, {158, 250, false}, {159, 300, false}, {160, 350, false}, {161, 450, false},
    {162, 600, false}, {163, 800, false}, {164, 900, false}, {156, 500, true},
};
// Indexed by players minus 2, so a table of two pays 15 percent and a table of eight pays 150.
constexpr int32_t kGameWonByPlayers[7] = {15, 25, 50, 75, 100, 125, 150};
constexpr int32_t kGameWonByOption[3] = {100, 75, 100};

struct TriggerTable {
  RewardTrigger rows[POKER_NUM_REWARD_TRIGGERS];
  TriggerTable() {
    static const char* const names[] = {"SID_POKER_REWARDS_TRIGGERNAME1", "SID_POKER_REWARDS_TRIGGERNAME2",
                                        "SID_POKER_REWARDS_TRIGGERNAME3", "SID_POKER_REWARDS_TRIGGERNAME4",
                                        "SID_POKER_REWARDS_TRIGGERNAME5", "SID_POKER_REWARDS_TRIGGERNAME6",
                                        "SID_POKER_REWARDS_TRIGGERNAME7", "SID_POKER_REWARDS_TRIGGERNAME8",
                                        "SID_POKER_REWARDS_TRIGGERNAME9"};
    static const char* const descriptions[] = {"SID_POKER_REWARDS_TRIGGERDESC1", "SID_POKER_REWARDS_TRIGGERDESC2",
                                               "SID_POKER_REWARDS_TRIGGERDESC3", "SID_POKER_REWARDS_TRIGGERDESC4",
                                               "SID_POKER_REWARDS_TRIGGERDESC5", "SID_POKER_REWARDS_TRIGGERDESC6",
                                               "SID_POKER_REWARDS_TRIGGERDESC7", "SID_POKER_REWARDS_TRIGGERDESC8",
                                               "SID_POKER_REWARDS_TRIGGERDESC9"};
    for (int i = 0; i < POKER_NUM_REWARD_TRIGGERS; ++i) {
      RewardTrigger& row = rows[i];
      row.id = kRows[i].id;
      row.nameSid = names[i];
      row.descriptionSid = descriptions[i];
      row.rank = kRows[i].base;
      for (int p = 0; p < 7; ++p) row.percentages[1 + p] = kRows[i].gameWon ? kGameWonByPlayers[p] : 100;
      for (int p = 0; p < 3; ++p) row.percentages[8 + p] = kRows[i].gameWon ? kGameWonByOption[p] : 100;
    }
  }
};

// The table is built at the first call and lives until the program ends, so row pointers handed
// out by the lookup stay valid.
const TriggerTable& Triggers() {
  static const TriggerTable table;
  return table;
}

}  // namespace

// The order of these calls is the layout of the record. The four 32-bit fields fill the 16 bytes
// of POKER_SETTINGS_SIZE, so adding a field means changing that size too.
void PokerSettings::Sync(RecordStream& stream) {
  stream.Sync(winOption);
  stream.Sync(gamesPlayed);
  stream.Sync(gamesWon);
  stream.Sync(netMoney);
}

bool ReadUserPokerSettings(PokerSettings& settings) {
  return ReadGameSettingsRecord(cardshell::UserSettings(POKER_GAME_NUMBER), POKER_SETTINGS_SIZE, settings);
}

bool WriteUserPokerSettings(const PokerSettings& settings) {
  return WriteGameSettingsRecord(settings, cardshell::UserSettings(POKER_GAME_NUMBER), POKER_SETTINGS_SIZE);
}

const RewardTrigger* FindPokerRewardTrigger(int triggerId) {
  return FindRewardRow(Triggers().rows, POKER_NUM_REWARD_TRIGGERS, triggerId);
}

int32_t PokerRewardValue(int triggerId, int winOption, int players) {
  const RewardTrigger* row = FindPokerRewardTrigger(triggerId);
  if (!row) return 0;
  // Any option other than 1 or 2 counts as 0, which keeps the index below within 8 .. 10.
  const int option = winOption == 1 ? 1 : winOption == 2 ? 2 : 0;
  // Each scaling step is an integer division that drops its remainder. Trigger 156 with option 1
  // and three players gives 500 * 75 / 100 = 375, then 375 * 25 / 100 = 93.
  int32_t value = row->rank * row->percentages[8 + option] / 100;
  int i = players - 2;
  if (i < 0 || i > 6) {
    Assert("false", __FILE__, __LINE__);
    i = std::clamp(i, 0, 6);
  }
  return value * row->percentages[1 + i] / 100;
}

std::string FormatPokerNetMoney(int32_t amount) {
  // Widened before the sign is turned, because the lowest 32-bit value has no positive counterpart
  // in 32 bits. That one amount is then capped at INT32_MAX; the minus sign is added separately.
  const int64_t magnitude = amount < 0 ? -static_cast<int64_t>(amount) : amount;
  const auto shown = static_cast<int32_t>(std::min<int64_t>(magnitude, INT32_MAX));
  std::string text = amount < 0 ? "-" : "";
  text += FormatPokerMoney(shown);
  return text;
}

std::string FormatPokerGamesWon(int32_t won, int32_t played) {
  char text[64];
  // With no games played there is nothing to divide by, so the percentage is left out. The cast to
  // float keeps the division from truncating to 0: 2 won of 7 gives "2 (28.57%)".
  if (played != 0)
    std::snprintf(text, sizeof text, "%d (%.2f%%)", won, static_cast<double>(static_cast<float>(won) / played * 100.0f));
  else
    std::snprintf(text, sizeof text, "%d", won);
  return text;
}

// The user and one to seven computer opponents.
PokerRoomInterface::PokerRoomInterface()
    : CardDescriptor({.gameNumber = POKER_GAME_NUMBER, .gameId = POKER_GAME_ID, .nameSid = "SID_POKER_POKER",
                      .shortName = "poker", .defaultPlayers = 6, .maxPlayers = 8,
                      .seats = {.minPlayers = 2, .maxPlayers = 8, .minHumans = 1, .maxHumans = 1, .minComputers = 1,
                                .maxComputers = 7},
                      .settingsSize = POKER_SETTINGS_SIZE, .statisticsLines = 3,
                      .numRewardTriggers = POKER_NUM_REWARD_TRIGGERS, .findRewardTrigger = FindPokerRewardTrigger}) {}

kivRoom* PokerRoomInterface::CreateRoom() { return new RoomPoker; }

void PokerRoomInterface::SetDefaultOptions(GameSettingsBlock* block) {
  // The change touches the win option alone, leaving the statistics in the same record as they
  // were read.
  ChangeSettingsRecord<PokerSettings>(block, POKER_SETTINGS_SIZE,
                                      [](PokerSettings& settings) { settings.winOption = POKER_WINITALL; });
}

void PokerRoomInterface::StoreOptions(GameSettingsBlock* block) {
  CopySettingsFields<PokerSettings>(block, UserBlock(POKER_GAME_NUMBER), POKER_SETTINGS_SIZE,
                                    &PokerSettings::winOption);
}

void PokerRoomInterface::ResetStatistics(GameSettingsBlock* block) {
  // The win option is not in this list, so clearing the statistics does not name it for zeroing.
  ZeroSettingsFields<PokerSettings>(block, POKER_SETTINGS_SIZE, &PokerSettings::gamesPlayed, &PokerSettings::gamesWon,
                                    &PokerSettings::netMoney);
}

void PokerRoomInterface::FillStatistics(StatisticsDialog* dialog, int) {
  // The figures come from the player the dialog shows, not from the current user's block. Without
  // a dialog, player, block or readable record, no line is added.
  Player* profile = dialog ? dialog->GetPlayer() : nullptr;
  GameSettingsBlock* block = profile ? profile->GetGameSettings(POKER_GAME_NUMBER) : nullptr;
  PokerSettings settings;
  if (!block || !ReadGameSettingsRecord(block, POKER_SETTINGS_SIZE, settings)) return;
  dialog->AddNumberLine(0, GetString("SID_GENERIC_GAMESPLAYED_COLON"), settings.gamesPlayed);
  dialog->AddLine(1, GetString("SID_GENERIC_GAMESWON_COLON"),
                  FormatPokerGamesWon(settings.gamesWon, settings.gamesPlayed).c_str());
  dialog->AddLine(2, GetString("SID_POKER_TOTALNETMONEY_COLON"), FormatPokerNetMoney(settings.netMoney).c_str());
}

int32_t PokerRoomInterface::GetRewardValue(int triggerId) {
  if (!FindPokerRewardTrigger(triggerId)) return 0;
  // A game in being is valued by the seats occupied at the moment of the call; before one exists,
  // the count chosen in the profile stands in. The win option comes from the profile either way.
  const int players = pokerGame ? pokerGame->CountOccupiedSeats() : RoomPoker::GetPokerPlayerCount();
  return PokerRewardValue(triggerId, RoomPoker::GetPokerWinOption(), players);
}
