/*
 * Connects Memory Match to the shell's menus, seats, rewards and statistics. A menu command, or a
 * button of the small choice dialog, becomes variant 1 or 2 and goes through GoToMemory to the
 * shell; OnLoginDone puts that choice in the user's profile, where the seat and reward questions
 * find it when no variant or running game answers them. Reward amounts come from a constant table
 * scaled by the options. The dialog and the code that opens it share one global pointer, which the
 * dialog itself sets and clears.
 */
#include "Card/memory/room/memroominterface.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "Card/memory/memorysettings.h"
#include "Card/memory/memorystate.h"
#include "Card/memory/room/memgame.h"
#include "Card/memory/room/memroom.h"
#include "Card/rewardrows.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivview.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/roommenus.h"
#include "shell/shell.h"
#include "shell/statisticsdialog.h"
#include "shell/util.h"

MemoryMatchGameVariationDialog* memoryVariationDialog = nullptr;

namespace {

// Base amounts and the percentages by grid (4 x 4, 6 x 4, 6 x 6), for the
// easy and the brain-strain decks and for two players to 40 and 60 pairs.
constexpr RewardRowSource<7> kRows[MEMORY_NUM_REWARD_TRIGGERS] = {
    {110, "SID_MEMORY_REWARDS_TRIGGERNAME1", "SID_MEMORY_REWARDS_TRIGGERDESC1", 100, {100, 100, 100, 100, 100, 200, 350}},
    {111, "SID_MEMORY_REWARDS_TRIGGERNAME2", "SID_MEMORY_REWARDS_TRIGGERDESC2", 150, {100, 200, 300, 100, 100, 100, 100}},
    {112, "SID_MEMORY_REWARDS_TRIGGERNAME3", "SID_MEMORY_REWARDS_TRIGGERDESC3", 50, {50, 50, 100, 75, 150, 100, 100}},
    {113, "SID_MEMORY_REWARDS_TRIGGERNAME4", "SID_MEMORY_REWARDS_TRIGGERDESC4", 250, {100, 150, 200, 100, 100, 100, 100}},
    {114, "SID_MEMORY_REWARDS_TRIGGERNAME5", "SID_MEMORY_REWARDS_TRIGGERDESC5", 700, {100, 200, 400, 75, 150, 100, 100}},
    {115, "SID_MEMORY_REWARDS_TRIGGERNAME6", "SID_MEMORY_REWARDS_TRIGGERDESC6", 600, {100, 200, 400, 75, 150, 100, 100}},
    {116, "SID_MEMORY_REWARDS_TRIGGERNAME7", "SID_MEMORY_REWARDS_TRIGGERDESC7", 350, {100, 200, 400, 75, 150, 100, 100}},
    {117, "SID_MEMORY_REWARDS_TRIGGERNAME8", "SID_MEMORY_REWARDS_TRIGGERDESC8", 150, {100, 200, 400, 75, 150, 100, 100}},
    {118, "SID_MEMORY_REWARDS_TRIGGERNAME9", "SID_MEMORY_REWARDS_TRIGGERDESC9", 150, {100, 200, 400, 75, 150, 100, 100}},
    {119, "SID_MEMORY_REWARDS_TRIGGERNAME10", "SID_MEMORY_REWARDS_TRIGGERDESC10", 100, {100, 200, 400, 75, 150, 100, 100}},
    {120, "SID_MEMORY_REWARDS_TRIGGERNAME11", "SID_MEMORY_REWARDS_TRIGGERDESC11", 100, {100, 200, 400, 75, 150, 100, 100}},
};

// The rows are built on the first call and live as long as the program, so a pointer to one of
// them stays good after the lookup returns.
const std::array<RewardTrigger, MEMORY_NUM_REWARD_TRIGGERS>& Triggers() {
  static const std::array<RewardTrigger, MEMORY_NUM_REWARD_TRIGGERS> rows = MakeRewardRows(kRows);
  return rows;
}

// The user's stored choice: 1 one player, else 2.
int StoredPlayers() {
  // No shell, no signed-in user and a byte that was never set to 1 all count as two players.
  Shell* shell = GetShell();
  Player* user = shell ? shell->GetUser() : nullptr;
  return user && user->GetSettingByte(MEMORY_GAME_INDEX) == 1 ? 1 : 2;
}

void GoToMemory(int variant) {
  if (Shell* shell = GetShell()) shell->GoToGame(MEMORY_GAME_INDEX, variant, false);
}

}  // namespace

const RewardTrigger* FindMemoryRewardTrigger(int triggerId) {
  return FindRewardRow(Triggers().data(), MEMORY_NUM_REWARD_TRIGGERS, triggerId);
}

// Starts from the trigger's base amount and applies up to three percentages in turn: grid, deck,
// pairs to win. Each step divides in whole numbers, so the fraction is dropped every time and the
// order matters. Trigger 112 on the smallest grid with the easy deck: 50 * 50 / 100 = 25, then 25
// * 75 / 100 = 18, not 18.75.
int32_t MemoryRewardValue(int triggerId, int gridSize, int deckDifficulty, int pairsToWin, int players) {
  const RewardTrigger* row = FindMemoryRewardTrigger(triggerId);
  if (!row) return 0;
  // A hand-edited profile's numbers would index past the table.
  gridSize = std::clamp(gridSize, 0, 2);
  // The deck range is 0 to 3, but only the two ends have a percentage of their own; 1 and 2 leave
  // the amount as the grid made it.
  deckDifficulty = std::clamp(deckDifficulty, 0, 3);
  pairsToWin = std::clamp(pairsToWin, 0, 2);
  int32_t value = row->rank * row->percentages[gridSize] / 100;
  if (deckDifficulty == 0) value = value * row->percentages[3] / 100;
  if (deckDifficulty == 3) value = value * row->percentages[4] / 100;
  // Option 1 reads percentage 5 and option 2 percentage 6. Option 0 must be kept out, since 4 + 0
  // would read the brain-strain percentage. Trigger 110 on the smallest grid with a middle deck is
  // worth 100, and 350 for two players at option 2. A solo game ignores the pairs option.
  if (players == 2 && pairsToWin > 0) value = value * row->percentages[4 + pairsToWin] / 100;
  return value;
}

// The seats given here describe a solo game; GetPlayerCounts sets the counts by variant instead.
MemoryMatchRoomInterface::MemoryMatchRoomInterface()
    : CardRecordDescriptor({.gameNumber = MEMORY_GAME_INDEX, .gameId = MEMORY_GAME_ID,
                            .nameSid = "SID_MEMORY_MEMORYMATCH", .shortName = "mem", .defaultPlayers = 1,
                            .maxPlayers = 2,
                            .seats = {.minPlayers = 1, .maxPlayers = 1, .minHumans = 1, .maxHumans = 1},
                            .settingsSize = MEMORY_SETTINGS_SIZE, .statisticsLines = 6,
                            .numRewardTriggers = MEMORY_NUM_REWARD_TRIGGERS,
                            .findRewardTrigger = FindMemoryRewardTrigger}) {}

kivRoom* MemoryMatchRoomInterface::CreateRoom() { return new MemoryRoom; }

// Minimum and maximum are set to the same number, so a variant fixes the seats exactly and leaves
// no place for a computer player.
void MemoryMatchRoomInterface::GetPlayerCounts(PlayerCounts& counts, int variant) {
  if (variant == -1) variant = StoredPlayers();
  const int n = variant == 1 ? 1 : 2;
  counts.minPlayers = counts.maxPlayers = n;
  counts.minHumans = counts.maxHumans = n;
  counts.minComputers = counts.maxComputers = 0;
}

// Lists the options field by field, so a new option has to be added here as well or it will not be
// copied. The statistics stay as they are in the target.
void MemoryMatchRoomInterface::CopyOptions(const MemorySettings& from, MemorySettings& to) const {
  CopyFields(from, to, &MemorySettings::peek, &MemorySettings::gridSize, &MemorySettings::deckColor,
             &MemorySettings::deckDifficulty, &MemorySettings::pairsToWin);
}

// The new dialog is not assigned here because its constructor stores itself in
// memoryVariationDialog, which makes the Show call below valid on both paths. A second call while
// the dialog is open shows the same one again.
bool MemoryMatchRoomInterface::LaunchesItself() {
  if (!memoryVariationDialog) {
    auto* dialog = new MemoryMatchGameVariationDialog;
    dialog->Init();
    dialog->Center(0, 0);
  }
  memoryVariationDialog->Show();
  return true;
}

void MemoryMatchRoomInterface::ShowStatistics(StatisticsDialog& dialog, const MemorySettings& settings) {
  dialog.AddNumberLine(0, GetString("SID_MEMORY_SOLOGAMES_COLON"), settings.soloGames);
  dialog.AddNumberLine(1, GetString("SID_MEMORY_SOLOHIGHSCORE_COLON"), settings.soloHighScore);
  char text[64];
  // The average line is added only after a solo game has been played, which also keeps the
  // division from having a zero divisor. A total of 500 over 4 games reads 125.00.
  if (settings.soloGames > 0) {
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(settings.soloTotalScore) / settings.soloGames);
    dialog.AddLine(2, GetString("SID_MEMORY_SOLOAVERAGE_COLON"), text);
  }
  dialog.AddLine(3, GetString("SID_MEMORY_2PLAYERGAMES_COLON"), "");
  dialog.AddNumberLine(4, GetString("SID_MEMORY_SSGAMESPLAYED_COLON"), settings.twoPlayerPlayed);
  // The percentage is left out when nothing was won or played, so the division below has a
  // positive divisor. With 3 won of 8 the line reads 3 (37.50%).
  if (settings.twoPlayerWon == 0 || settings.twoPlayerPlayed <= 0) {
    dialog.AddNumberLine(5, GetString("SID_MEMORY_SSGAMESWON_COLON"), settings.twoPlayerWon);
  } else {
    std::snprintf(text, sizeof text, "%d (%.2f%%)", settings.twoPlayerWon,
                  100.0 * settings.twoPlayerWon / settings.twoPlayerPlayed);
    dialog.AddLine(5, GetString("SID_MEMORY_SSGAMESWON_COLON"), text);
  }
}

// A row's value is the text with id 2 * row + 2, so row 4 is text 10. Row 2 may not exist, because
// ShowStatistics leaves it out without solo games; hence the test before each SetText.
void MemoryMatchRoomInterface::ClearStatisticsDisplay(StatisticsDialog* dialog) {
  if (!dialog) return;
  // Rows 0, 1, 2, 4 and 5: row 3 is the two-player heading.
  for (int row : {0, 1, 2, 4, 5})
    if (dialog->GetText(2 * row + 2)) dialog->SetText(2 * row + 2, "0");
}

// The table is static because the caller gets a bare pointer, and MENU_END marks its end in place
// of a count. The entry's third field is the key under which GetMenuDefinitions lists the game's
// own menu.
const MenuItemRecord* MemoryMatchRoomInterface::GetGamesMenuItem() {
  static const MenuItemRecord items[] = {{MEMORY_GAME_ID, "SID_MEMORY_MEMORYMATCH", MEMORY_GAME_ID, 0},
                                         {MENU_END, "SID_GENERIC_EMPTY", -1, 0}};
  return items;
}

const MenuDefinition* MemoryMatchRoomInterface::GetMenuDefinitions() {
  static const MenuDefinition menus[] = {
      {MEMORY_GAME_ID, {MEMORY_MENU_ONE_PLAYER, MEMORY_MENU_TWO_PLAYERS, MENU_END}}, {MENU_END, {MENU_END}}};
  return menus;
}

const MenuItemRecord* MemoryMatchRoomInterface::GetMenuItems() {
  static const MenuItemRecord items[] = {{MEMORY_MENU_ONE_PLAYER, "SID_SHELL_MENU_ONEPLAYER", -1, 0},
                                         {MEMORY_MENU_TWO_PLAYERS, "SID_SHELL_MENU_TWOPLAYERS", -1, 0},
                                         {MENU_END, "SID_GENERIC_EMPTY", -1, 0}};
  return items;
}

// Ids other than the game's two are left alone and answered with false.
bool MemoryMatchRoomInterface::HandleMenuCommand(int command, int) {
  if (command != MEMORY_MENU_ONE_PLAYER && command != MEMORY_MENU_TWO_PLAYERS) return false;
  GoToMemory(command == MEMORY_MENU_ONE_PLAYER ? 1 : 2);
  return true;
}

// Stores 1 or 2 and no other value, the two cases StoredPlayers tells apart, and saves the profile
// at once. With no user signed in nothing is stored, yet the answer is still true.
bool MemoryMatchRoomInterface::OnLoginDone(int, int variant) {
  Shell* shell = GetShell();
  Player* user = shell ? shell->GetUser() : nullptr;
  if (!user) return true;
  user->GetSettings().m_aNumPlayers[MEMORY_GAME_INDEX] = static_cast<uint8_t>(variant == 1 ? 1 : 2);
  shell->SaveUser();
  // The caller enters the room.
  return true;
}

// A game under way decides the number of players, even when the profile's choice differs; the
// stored choice counts only while there is no game.
int32_t MemoryMatchRoomInterface::RewardValue(const MemorySettings& settings, int triggerId) const {
  const int players = memoryGame ? memoryGame->GetNumPlayers() : StoredPlayers();
  return MemoryRewardValue(triggerId, settings.gridSize, settings.deckDifficulty, settings.pairsToWin, players);
}

const char* MemoryMatchRoomInterface::GetRewardsSubtitle() { return GetString("SID_MEMORY_REWARDSSUBTITLE"); }

// ---------------------------------------------------------------------------
// The variation dialog.

MemoryMatchGameVariationDialog::MemoryMatchGameVariationDialog() : kivDialogBox(true, nullptr) {
  memoryVariationDialog = this;
  SetPicture(FRAME_VIEW, 0);
}

MemoryMatchGameVariationDialog::~MemoryMatchGameVariationDialog() {
  // The test matters because ButtonClicked may already have cleared the pointer and a newer dialog
  // may have taken it; that one must not be forgotten.
  if (memoryVariationDialog == this) memoryVariationDialog = nullptr;
}

void MemoryMatchGameVariationDialog::Init() {
  // Titled with the game's name in its title bar, as every dialog is.
  AddText(nullptr, TITLE_TEXT, GetString("SID_MEMORY_MEMORYMATCH"), TITLE_FONT, 286, 25, 3, 3, 1,
          JUSTIFY_RIGHT | JUSTIFY_VCENTER, -1);
  AddView(nullptr, -1, PICTURE_VIEW, 0, 0, 1, 0, 255, false);
  AddButton(nullptr, ONE_PLAYER, CHOICE_VIEW, 0, 0, 1, nullptr, -1, -1, -1, -1, 0);
  AddButton(nullptr, TWO_PLAYERS, CHOICE_VIEW, 0, 0, 1, nullptr, -1, -1, -1, -1, 0);
  // Both choices share one view, so the second button is given cels 2 and 3 to tell it from the
  // first.
  if (kivButton* two = GetButton(TWO_PLAYERS)) two->SetCels(2, 3, 2, 3);
  AddButton(nullptr, CANCEL, CANCEL_VIEW, 105, 228, 1, nullptr, -1, -1, -1, -1, 27);
}

// Clearing the pointer here lets the next LaunchesItself build a new dialog whether or not the
// destructor has run yet. After Dispose only the global and the parameter are used, no member.
// Button ids 0 and 1 become variants 1 and 2; Cancel just closes.
void MemoryMatchGameVariationDialog::ButtonClicked(int id) {
  Dispose();
  if (memoryVariationDialog == this) memoryVariationDialog = nullptr;
  if (id == ONE_PLAYER || id == TWO_PLAYERS) GoToMemory(id + 1);
}
