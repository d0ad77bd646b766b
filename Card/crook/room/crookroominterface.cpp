/*
 * Connects Crook to the shell: how the player picks a variation, which menus lead to the game,
 * what the statistics page shows and what each reward is worth. Both ways in, the dialog buttons
 * and the menu commands, end in Shell::GoToGame with a variation as the mode. OnLoginDone then
 * writes that mode into the user's settings block and saves it. The dialog registers itself in one
 * global pointer, which decides whether an open dialog is shown again or a new one is made. Reward
 * lookups go through a table built once from constant rows.
 */
#include "Card/crook/room/crookroominterface.h"

#include "Card/crook/crookgame.h"
#include "Card/crook/crooksettings.h"
#include "Card/crook/room/crookroom.h"
#include "kivlib/platform/osutil.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/roommenus.h"
#include "shell/shell.h"
#include "shell/shelldialogs.h"
#include "shell/statisticsdialog.h"
#include "shell/util.h"

// Null when no variation dialog is open. The constructor sets it, and ButtonClicked or the
// destructor clears it, so LaunchesItself can tell whether to make a dialog or show the one that
// exists.
CrookGameVariationDialog* crookVariationDialog = nullptr;

namespace {

constexpr char ESCAPE_KEY = 27;
// ButtonClicked adds one to the id of the first two buttons to get the game mode. Their numbers
// must therefore stay one below CROOK_QUICK_PLAY and CROOK_TOURNAMENT, the modes OnLoginDone
// accepts.
constexpr int BUTTON_QUICK_PLAY = 0;
constexpr int BUTTON_TOURNAMENT = 1;
constexpr int BUTTON_CANCEL = 2;

// Constant form of a reward row, which TriggerTable copies into the shell's RewardTrigger. The
// base ends up in the rank field, where RewardValue reads it.
struct TriggerRow {
  int32_t id;
  const char* name;
  const char* description;
  int32_t base;
};

constexpr TriggerRow kRows[CROOK_NUM_REWARD_TRIGGERS] = {
    {CROOK_REWARD_GAME_WON, "SID_CROOK_REWARDS_TRIGGERNAME_WONGAME", "SID_CROOK_REWARDS_TRIGGERDESC_WONGAME", 143},
    {CROOK_REWARD_SMALL_TAKE, "SID_CROOK_REWARDS_TRIGGERNAME_SMALL_TAKE", "SID_CROOK_REWARDS_TRIGGERDESC_SMALL_TAKE",
     74},
    {CROOK_REWARD_TAKE_4, "SID_CROOK_REWARDS_TRIGGERNAME_BIG_TAKE_4", "SID_CROOK_REWARDS_TRIGGERDESC_BIG_TAKE_4", 125},
    {CROOK_REWARD_TAKE_5, "SID_CROOK_REWARDS_TRIGGERNAME_BIG_TAKE_5", "SID_CROOK_REWARDS_TRIGGERDESC_BIG_TAKE_5", 175},
    {CROOK_REWARD_TAKE_6, "SID_CROOK_REWARDS_TRIGGERNAME_BIG_TAKE_6", "SID_CROOK_REWARDS_TRIGGERDESC_BIG_TAKE_6", 228},
    {CROOK_REWARD_TAKE_7, "SID_CROOK_REWARDS_TRIGGERNAME_BIG_TAKE_7", "SID_CROOK_REWARDS_TRIGGERDESC_BIG_TAKE_7", 278},
    {CROOK_REWARD_TAKE_8, "SID_CROOK_REWARDS_TRIGGERNAME_8_OR_MORE", "SID_CROOK_REWARDS_TRIGGERDESC_8_OR_MORE", 327},
    {CROOK_REWARD_RED_TAKE, "SID_CROOK_REWARDS_TRIGGERNAME_RED_TAKE", "SID_CROOK_REWARDS_TRIGGERDESC_RED_TAKE", 36},
};

// Fills the rows in the order of kRows. Lookup goes by id and not by position, so the order of the
// rows does not matter to FindCrookRewardTrigger.
struct TriggerTable {
  RewardTrigger rows[CROOK_NUM_REWARD_TRIGGERS];
  TriggerTable() {
    for (int i = 0; i < CROOK_NUM_REWARD_TRIGGERS; ++i) {
      rows[i].id = kRows[i].id;
      rows[i].nameSid = kRows[i].name;
      rows[i].descriptionSid = kRows[i].description;
      rows[i].rank = kRows[i].base;
      rows[i].percentages[0] = 100;
    }
  }
};

// The table is built on the first call and lives until the program ends, so row pointers handed
// out by FindCrookRewardTrigger stay valid.
const TriggerTable& Triggers() {
  static const TriggerTable table;
  return table;
}

}  // namespace

const RewardTrigger* FindCrookRewardTrigger(int triggerId) {
  return FindRewardRow(Triggers().rows, CROOK_NUM_REWARD_TRIGGERS, triggerId);
}

// ---------------------------------------------------------------------------
// The variation dialog.

CrookGameVariationDialog::CrookGameVariationDialog() : kivDialogBox(true, nullptr) { crookVariationDialog = this; }

CrookGameVariationDialog::~CrookGameVariationDialog() {
  // ButtonClicked may have cleared the pointer already, and a newer dialog may have registered
  // since. The comparison keeps a late delete from wiping out the newer dialog's entry.
  if (crookVariationDialog == this) crookVariationDialog = nullptr;
}

// Both play buttons draw from one view and differ only in their cels: 0 and 1 for quick play, 2
// and 3 for the tournament. A button that could not be added is skipped.
void CrookGameVariationDialog::Init() {
  SetPicture(CROOK_VARIATION_FRAME_VIEW, 0);
  AddView(nullptr, 0, CROOK_VARIATION_VIEW, 0, 0, 1, 0, 255, false);
  kivButton* quick = AddButton(nullptr, BUTTON_QUICK_PLAY, CROOK_VARIATION_BUTTONS_VIEW, 40, 60, 2, nullptr, -1, -1,
                               -1, -1, 0);
  if (quick) quick->SetCels(0, 1, 0, 1);
  kivButton* tournament = AddButton(nullptr, BUTTON_TOURNAMENT, CROOK_VARIATION_BUTTONS_VIEW, 40, 130, 2, nullptr,
                                    -1, -1, -1, -1, 0);
  if (tournament) tournament->SetCels(2, 3, 2, 3);
  AddButton(nullptr, BUTTON_CANCEL, CROOK_VARIATION_CANCEL_VIEW, 105, 228, 2, nullptr, -1, -1, -1, -1, ESCAPE_KEY);
}

void CrookGameVariationDialog::ButtonClicked(int id) {
  // The shell deletes the dialog after this doit.
  Dispose();
  // Cleared at once instead of waiting for the destructor. Otherwise LaunchesItself could find the
  // disposed dialog in the pointer and show it again.
  if (crookVariationDialog == this) crookVariationDialog = nullptr;
  // Cancel and Escape stop here, with the dialog closed and no game started. For the others id + 1
  // is the mode, so the tournament button (1) enters with mode 2.
  if (id != BUTTON_QUICK_PLAY && id != BUTTON_TOURNAMENT) return;
  if (Shell* shell = GetShell()) shell->GoToGame(CROOK_GAME_INDEX, id + 1, false);
}

// ---------------------------------------------------------------------------
// The descriptor.

// Two to four seats, exactly one of them the person.
CrookRoomInterface::CrookRoomInterface()
    : CardRecordDescriptor({.gameNumber = CROOK_GAME_INDEX, .gameId = CROOK_GAME_ID, .nameSid = "SID_CROOK_CROOK",
                            .shortName = "crook", .defaultPlayers = 2, .maxPlayers = 4,
                            .seats = {.minPlayers = 2, .maxPlayers = 4, .minHumans = 1, .maxHumans = 1,
                                      .minComputers = 1, .maxComputers = 3}, .settingsSize = CROOK_SETTINGS_SIZE,
                            .statisticsLines = 3, .numRewardTriggers = CROOK_NUM_REWARD_TRIGGERS,
                            .findRewardTrigger = FindCrookRewardTrigger}) {}

kivRoom* CrookRoomInterface::CreateRoom() { return new CrookRoom; }

// Shows the variation dialog in place of entering the room directly; the room is entered later,
// from ButtonClicked. The constructor sets crookVariationDialog, so the pointer is filled by the
// time Show is called.
bool CrookRoomInterface::LaunchesItself() {
  if (!crookVariationDialog) {
    auto* dialog = new CrookGameVariationDialog;
    dialog->Init();
    dialog->Center(0, 0);
  }
  crookVariationDialog->Show();
  return true;
}

void CrookRoomInterface::ShowStatistics(StatisticsDialog& dialog, const CrookSettings& settings) {
  dialog.AddNumberLine(0, GetString("SID_GENERIC_GAMESPLAYED_COLON"), settings.gamesPlayed);
  dialog.AddNumberLine(1, GetString("SID_GENERIC_GAMESWON_COLON"), settings.gamesWon);
  dialog.AddNumberLine(2, GetString("SID_GENERIC_GAMESTIED_COLON"), settings.gamesTied);
}

// Both variations share one set of statistics, so either command selects the same game. It returns
// 1 even when no statistics dialog is open; other commands go to the base class.
int32_t CrookRoomInterface::SelectInStatistics(int command) {
  if (command != CROOK_MENU_QUICK_PLAY && command != CROOK_MENU_TOURNAMENT) return CardDescriptor::SelectInStatistics(command);
  if (g_poStatisticsDialog) g_poStatisticsDialog->SelectGame(CROOK_GAME_INDEX);
  return 1;
}

const MenuItemRecord* CrookRoomInterface::GetGamesMenuItem() {
  // Static because the caller receives a bare pointer. The MENU_END row closes the list and must
  // stay last. CROOK_GAME_ID is also the key of the submenu in GetMenuDefinitions.
  static const MenuItemRecord items[] = {{CROOK_GAME_ID, "SID_CROOK_CROOK", CROOK_GAME_ID, 0},
                                         {MENU_END, "SID_GENERIC_EMPTY", -1, 0}};
  return items;
}

const MenuDefinition* CrookRoomInterface::GetMenuDefinitions() {
  static const MenuDefinition menus[] = {{CROOK_GAME_ID, {CROOK_MENU_QUICK_PLAY, CROOK_MENU_TOURNAMENT, MENU_END}},
                                         {MENU_END, {MENU_END}}};
  return menus;
}

const MenuItemRecord* CrookRoomInterface::GetMenuItems() {
  static const MenuItemRecord items[] = {{CROOK_MENU_QUICK_PLAY, "SID_CROOK_MENU_QUICK_PLAY", -1, 0},
                                         {CROOK_MENU_TOURNAMENT, "SID_CROOK_MENU_TOURNAMENT", -1, 0},
                                         {MENU_END, "SID_GENERIC_EMPTY", -1, 0}};
  return items;
}

// The command counts as handled, and true is returned, even if there is no shell to start the
// game. The same commands under another menu id fall through to the base class.
bool CrookRoomInterface::HandleMenuCommand(int command, int menuId) {
  if (menuId == CROOK_GAME_ID && (command == CROOK_MENU_QUICK_PLAY || command == CROOK_MENU_TOURNAMENT)) {
    if (Shell* shell = GetShell())
      shell->GoToGame(CROOK_GAME_INDEX, command == CROOK_MENU_QUICK_PLAY ? CROOK_QUICK_PLAY : CROOK_TOURNAMENT, false);
    return true;
  }
  return CardDescriptor::HandleMenuCommand(command, menuId);
}

// The shell enters the room itself once this returns (Shell::GoToGame). A
// way in without a choice (-1: a saved game, a new seat) keeps the
// variation the player chose last.
bool CrookRoomInterface::OnLoginDone(int, int mode) {
  if (mode < 0) return true;
  if (mode != CROOK_QUICK_PLAY && mode != CROOK_TOURNAMENT) {
    Assert("false", __FILE__, __LINE__);
    // An unknown mode is replaced before the write below, so the stored variation is one of the
    // two known values.
    mode = CROOK_QUICK_PLAY;
  }
  // Only the variation is changed in the record, so the game counts survive the choice. SaveUser
  // has to follow the change, or the saved profile would miss it.
  ChangeSettingsRecord<CrookSettings>(UserBlock(CROOK_GAME_INDEX), CROOK_SETTINGS_SIZE,
                                      [mode](CrookSettings& settings) { settings.variation = mode; });
  if (Shell* shell = GetShell()) shell->SaveUser();
  return true;
}

// The amount is the row's rank, for example 175 for CROOK_REWARD_TAKE_5. An unknown trigger is
// worth 0.
int32_t CrookRoomInterface::RewardValue(const CrookSettings&, int triggerId) const {
  const RewardTrigger* row = FindCrookRewardTrigger(triggerId);
  return row ? row->rank : 0;
}
