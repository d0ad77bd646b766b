/*
 * Connects blackjack to the casino shell: it creates the table room, supplies menus and statistics
 * lines, and moves rule options and money totals between the screens and a player's settings
 * block. The block is the shared state. A method that changes it reads it into a local
 * BlackjackRules, alters some fields and writes the whole record back, so the fields it did not
 * touch survive. Methods for the signed-in user find the block through UserBlock, while the money
 * methods are given a Player. Winnings not yet stored come from the casino shell and are added for
 * display, and blackjackpage builds and reads the rules controls on the local record.
 */
#include "casino/blackjack/room/blackjackroominterface.h"
#include "casino/blackjack/room/blackjackroom.h"

#include <cstdio>

#include "casino/blackjack/blackjackstate.h"
#include "casino/blackjack/room/blackjackrulespage.h"
#include "casino/casinogames.h"
#include "casino/casinoshell.h"
#include "casino/resultsdialogs.h"
#include "kivlib/kivcheckbox.h"
#include "kivlib/kivmenu.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivshell.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/room.h"
#include "shell/shelldialogs.h"
#include "shell/statisticsdialog.h"
#include "shell/util.h"

namespace {

// Indexed by a table command's distance from COMMAND_TABLE_5, so the order must follow the command
// ids: 5012 - 5010 = 2 gives 25.
constexpr int32_t kTableMinimums[] = {5, 10, 25, 100};

// Texts for the ids that kMenus arranges; an id added to a menu there needs its row here. The
// MENU_END row closes the table and has to stay last.
const MenuItemRecord kItems[] = {
    {BlackjackRoomInterface::COMMAND_TABLE_5, "SID_CASINO_MENU_5MIN", -1, 0},
    {BlackjackRoomInterface::COMMAND_TABLE_10, "SID_CASINO_MENU_10MIN", -1, 0},
    {BlackjackRoomInterface::COMMAND_TABLE_25, "SID_CASINO_MENU_25MIN", -1, 0},
    {BlackjackRoomInterface::COMMAND_TABLE_100, "SID_CASINO_MENU_100MIN", -1, 0},
    {BlackjackRoomInterface::COMMAND_TOURNAMENT, "SID_CASINO_TOURNAMENT", -1, 0},
    {3201002, "SID_BLACKJACK_HIT", -1, 'H'},
    {3201003, "SID_BLACKJACK_STAND", -1, 'S'},
    {3201004, "SID_BLACKJACK_DOUBLEDOWN", -1, 'D'},
    {3201005, "SID_BLACKJACK_SPLIT", -1, 'P'},
    {3201006, "SID_BLACKJACK_SURRENDER", -1, 'R'},
    {3201007, "SID_BLACKJACK_PLACELASTBET", -1, 'T'},
    {3201013, "SID_CASINO_MENU_BLACKJACKRULES_LASVEGASSTRIP", -1, 0},
    {3201014, "SID_CASINO_MENU_BLACKJACKRULES_DOWNTOWNVEGAS", -1, 0},
    {3201015, "SID_CASINO_MENU_BLACKJACKRULES_ATLANTICCITY", -1, 0},
    {3201016, "SID_CASINO_MENU_BLACKJACKRULES_RENO", -1, 0},
    {3201017, "SID_CASINO_MENU_BLACKJACKRULES_CUSTOM", -1, 0},
    {3201018, "SID_CASINO_MENU_1DECK", -1, 0},
    {3201019, "SID_CASINO_MENU_2DECKS", -1, 0},
    {3201020, "SID_CASINO_MENU_4DECKS", -1, 0},
    {3201021, "SID_CASINO_MENU_6DECKS", -1, 0},
    {3201022, "SID_CASINO_MENU_BLACKJACK_LATE", -1, 0},
    {3201023, "SID_CASINO_MENU_BLACKJACK_NEVER", -1, 0},
    {3201024, "SID_CASINO_MENU_BLACKJACK_11ONLY", -1, 0},
    {3201025, "SID_CASINO_MENU_BLACKJACK_10_11", -1, 0},
    {3201026, "SID_CASINO_MENU_BLACKJACK_9_10_11", -1, 0},
    {3201027, "SID_CASINO_MENU_BLACKJACK_HARDHANDSONLY", -1, 0},
    {3201028, "SID_CASINO_MENU_BLACKJACK_ANYTHING", -1, 0},
    {3201029, "SID_CASINO_MENU_BLACKJACK_SPLIT1TIME", -1, 0},
    {3201030, "SID_CASINO_MENU_BLACKJACK_SPLIT3TIMES", -1, 0},
    {3201031, "SID_CASINO_MENU_BLACKJACK_SPLITNEVER", -1, 0},
    {MENU_END, nullptr, -1, 0},
};

// Menus 3201008 to 3201012 fill the drop lists of the rules page, and an item's position in its
// menu is the number stored in the rules. In 3201009 the positions 0 to 3 mean one, two, four and
// six decks, so moving or inserting an item would change the meaning of saved options and of the
// presets.
const MenuDefinition kMenus[] = {
    {BlackjackRoomInterface::GAME_ID,
     {BlackjackRoomInterface::COMMAND_TABLE_5, BlackjackRoomInterface::COMMAND_TABLE_10,
      BlackjackRoomInterface::COMMAND_TABLE_25, BlackjackRoomInterface::COMMAND_TABLE_100, MENU_SEPARATOR,
      BlackjackRoomInterface::COMMAND_TOURNAMENT, MENU_END}},
    {BlackjackRoomInterface::MENU_ACTIONS, {3201002, 3201003, 3201004, 3201005, 3201006, 3201007, MENU_END}},
    {3201008, {3201013, 3201014, 3201015, 3201016, 3201017, MENU_END}},
    {3201009, {3201018, 3201019, 3201020, 3201021, MENU_END}},
    {3201010, {3201024, 3201025, 3201026, 3201027, 3201028, MENU_END}},
    {3201011, {3201022, 3201023, MENU_END}},
    {3201012, {3201029, 3201030, 3201031, MENU_END}},
    {MENU_END, {MENU_END}},
};

// Callers hand over whatever block lookup gave them, null included, and take false as "no rules to
// work on"; they must not use the record after a false answer.
bool ReadRules(GameSettingsBlock* block, BlackjackRules& rules) {
  return ReadGameSettingsRecord(block, BlackjackRoomInterface::SETTINGS_SIZE, rules);
}

// Leaves both operands as they were and returns a new value, so sums can be nested.
Money Sum(const Money& a, const Money& b) { return a.Plus(b.dollars, b.cents); }

}  // namespace

kivRoom* BlackjackRoomInterface::CreateRoom() { return new BlackjackRoom; }

void BlackjackRoomInterface::AddTournamentOptions(kivDialogBox& dialog) {
  kivRadioButtonGroup* group =
      dialog.AddRadioButton(nullptr, nullptr, ONE_DECK, DECKS_GROUP, SetupDialog::RADIO_VIEW, 80, 291, 1,
                            GetString("SID_CASINO_1DECK"), 31, -1, -1, -1, 24, 0);
  // Passing on the group from the first call puts both buttons in one group, so that choosing one
  // deck count clears the other.
  group = dialog.AddRadioButton(nullptr, group, TWO_DECKS, DECKS_GROUP, SetupDialog::RADIO_VIEW, 80, 316, 1,
                                GetString("SID_CASINO_2DECKS"), 31, -1, -1, -1, 24, 0);
  if (group) group->CheckId(TWO_DECKS);
}

void BlackjackRoomInterface::ReadTournamentOptions(kivDialogBox& dialog) {
  kivRadioButtonGroup* group = dialog.GetRadioButtonGroup(DECKS_GROUP);
  // Two decks is the fallback as well as the preselected choice: a missing group, or one with
  // nothing checked, gives 2, and just ONE_DECK gives 1.
  if (epoCasinoShell)
    epoCasinoShell->GetState().tournamentDecks = group && group->GetCheckedId() == ONE_DECK ? 1 : 2;
}

const char* BlackjackRoomInterface::GetName() { return GetString("SID_CASINO_BLACKJACK"); }

// A name longer than maxChars - 1 characters is cut and still ends with a zero. A null buffer or a
// size of zero or less writes nothing.
void BlackjackRoomInterface::CopyName(char* out, int maxChars) {
  if (out && maxChars > 0) std::snprintf(out, static_cast<size_t>(maxChars), "%s", GetName());
}

// Four at the table: the person and up to three others, people or computer
// gamblers.
void BlackjackRoomInterface::GetPlayerCounts(PlayerCounts& counts, int) {
  counts = PlayerCounts{SEATS, 1, SEATS, 1, SEATS, 0, SEATS - 1};
}

void BlackjackRoomInterface::SetDefaultOptions(GameSettingsBlock* block) {
  if (!block) return;
  BlackjackRules rules;
  // Read first, so that fields the defaults do not set keep their stored values. The answer is not
  // tested: the defaults are applied and the write is attempted either way.
  ReadRules(block, rules);
  rules.SetDefaultOptions();
  WriteGameSettingsRecord(rules, block, SETTINGS_SIZE);
}

void BlackjackRoomInterface::StoreOptions(GameSettingsBlock* block) {
  Shell* shell = GetShell();
  Player* user = shell ? shell->GetUser() : nullptr;
  GameSettingsBlock* own = user ? user->GetGameSettings(0) : nullptr;
  BlackjackRules given;
  BlackjackRules stored;
  // Both records must be readable before anything is written. The user's own block is refused as
  // the source, since copying it onto itself would change nothing.
  if (!block || !own || block == own || !ReadRules(block, given) || !ReadRules(own, stored)) return;
  // The options, not the money totals the user's block keeps.
  for (int i = 0; i < BlackjackRules::STATISTICS; ++i) given.statistics[i] = stored.statistics[i];
  WriteGameSettingsRecord(given, own, SETTINGS_SIZE);
}

// Zeroes the five money totals and leaves the options alone, the counterpart of StoreOptions,
// which replaces the options and keeps the totals.
void BlackjackRoomInterface::ResetStatistics(GameSettingsBlock* block) {
  BlackjackRules rules;
  if (!ReadRules(block, rules)) return;
  for (Money& m : rules.statistics) m = Money();
  WriteGameSettingsRecord(rules, block, SETTINGS_SIZE);
}

// The amount is added to what is stored, so each result must be passed once. The statistic indexes
// the array directly and has to be one of the enum's values. This changes the block but does not
// save the profile.
bool BlackjackRoomInterface::AddToStatistic(Player& player, Statistic statistic, const Money& amount) {
  GameSettingsBlock* block = player.GetGameSettings(0);
  BlackjackRules rules;
  if (!ReadRules(block, rules)) return false;
  rules.statistics[statistic] = Sum(rules.statistics[statistic], amount);
  return WriteGameSettingsRecord(rules, block, SETTINGS_SIZE);
}

// Zero money stands both for a total of nothing and for a player without a readable block; a
// caller who must tell them apart cannot do it from this answer.
Money BlackjackRoomInterface::GetStatistic(Player& player, Statistic statistic) {
  BlackjackRules rules;
  return ReadRules(player.GetGameSettings(0), rules) ? rules.statistics[statistic] : Money();
}

// Adds to what the caller already holds, so that totals can be gathered over several calls. The
// three true count statistics stay out: they split up money that is already in the game play
// total, and adding them would count it twice.
void BlackjackRoomInterface::AddToMoneyTotals(Player& player, MoneyTotals& totals) {
  BlackjackRules rules;
  if (!ReadRules(player.GetGameSettings(0), rules)) return;
  const Money& gamePlay = rules.statistics[STAT_GAME_PLAY];
  const Money& tournament = rules.statistics[STAT_TOURNAMENT];
  // Money::Plus carries the cents into the dollars.
  totals.total = Sum(Sum(totals.total, gamePlay), tournament);
  totals.gamePlay = Sum(totals.gamePlay, gamePlay);
  totals.tournament = Sum(totals.tournament, tournament);
}

// The three references are both input and output. With 100 in total on entry, 20 stored from play,
// 5 from tournaments and 3 won at the table since, total becomes 128, while gameplay grows by 23
// and tournament by 5. Without a readable block the seated amounts are still added.
void BlackjackRoomInterface::AddPlayerMoneyTotals(Player& player, Money& total, Money& gameplay, Money& tournament) {
  MoneyTotals totals{total, gameplay, tournament};
  AddToMoneyTotals(player, totals);
  Money seatedPlay, seatedTournament;
  if (epoCasinoShell) epoCasinoShell->GetSeatedPlayerTotals(player, seatedPlay, seatedTournament);
  total = Sum(Sum(totals.total, seatedPlay), seatedTournament);
  gameplay = Sum(totals.gamePlay, seatedPlay);
  tournament = Sum(totals.tournament, seatedTournament);
}

namespace {

// Looked up anew for each call, because the signed-in user can change. Null when there is no shell
// or no user.
GameSettingsBlock* UserBlock() {
  Shell* shell = GetShell();
  Player* user = shell ? shell->GetUser() : nullptr;
  return user ? user->GetGameSettings(0) : nullptr;
}

}  // namespace

void BlackjackRoomInterface::BuildRulesPage(kivDialogBox* dialog) {
  BlackjackRules rules;
  if (!dialog || !ReadRules(UserBlock(), rules)) return;
  // While the results panel waits, its box is the continue option's
  // latest word (checked: the option off).
  if (FinishedViewingResultsDialog* panel = epoCasinoRoom ? epoCasinoRoom->GetResultsDialog() : nullptr)
    rules.continueOn = panel->IsDontAskAgain() ? 0 : 1;
  // Keeps its default values when there is no casino shell; Build then goes by those.
  blackjackpage::Tournament tournament;
  if (epoCasinoShell) {
    tournament.on = epoCasinoShell->IsTournamentMode();
    tournament.decks = epoCasinoShell->GetState().tournamentDecks;
  }
  blackjackpage::Build(*dialog, rules, tournament);
}

// Changes the stored option and saves at once. It does not touch a rules page that is open, whose
// box would be read back by the next ApplyRulesPage.
bool BlackjackRoomInterface::TurnCardCountOff() {
  GameSettingsBlock* block = UserBlock();
  BlackjackRules rules;
  if (!ReadRules(block, rules)) return false;
  rules.showCount = 0;
  WriteGameSettingsRecord(rules, block, SETTINGS_SIZE);
  if (Shell* shell = GetShell()) shell->SaveUser();
  return true;
}

bool BlackjackRoomInterface::SetContinueOption(bool on) {
  GameSettingsBlock* block = UserBlock();
  BlackjackRules rules;
  if (!ReadRules(block, rules)) return false;
  rules.continueOn = on ? 1 : 0;
  WriteGameSettingsRecord(rules, block, SETTINGS_SIZE);
  if (Shell* shell = GetShell()) shell->SaveUser();
  return true;
}

// The current rules are loaded before the page is read, because Read falls back on them for a
// control that is missing or shows nothing.
bool BlackjackRoomInterface::ApplyRulesPage(kivDialogBox* dialog) {
  GameSettingsBlock* block = UserBlock();
  BlackjackRules rules;
  if (!dialog || !ReadRules(block, rules)) return false;
  const bool running = epoCasinoShell && epoCasinoShell->IsTournamentActive();
  const bool rulesTaken = blackjackpage::Read(*dialog, rules, running);
  // Written in both cases, so that display options changed during a tournament reach the block;
  // only the saving of the profile below depends on rulesTaken.
  WriteGameSettingsRecord(rules, block, SETTINGS_SIZE);
  // The mirror of the step in BuildRulesPage: the panel's box means "do not continue", so it is
  // checked when continueOn is 0.
  if (FinishedViewingResultsDialog* panel = epoCasinoRoom ? epoCasinoRoom->GetResultsDialog() : nullptr)
    panel->SetDontAskAgain(rules.continueOn == 0);
  if (rulesTaken) GetShell()->SaveUser();
  return rulesTaken;
}

void BlackjackRoomInterface::FillStatistics(StatisticsDialog* dialog, int) {
  Player* player = dialog ? dialog->GetPlayer() : nullptr;
  BlackjackRules rules;
  if (!player || !ReadRules(player->GetGameSettings(0), rules)) return;
  // The stored totals, and what the player (when seated at the table) won
  // or lost there and in the tournament since they were last stored.
  MoneyTotals totals;
  AddToMoneyTotals(*player, totals);
  Money seatedPlay, seatedTournament;
  // Outside a game room the seated amounts stay zero and the lines show the stored totals alone.
  if (epoCasinoShell && epoCasinoShell->IsGameRoom(-1))
    epoCasinoShell->GetSeatedPlayerTotals(*player, seatedPlay, seatedTournament);
  totals.total = Sum(Sum(totals.total, seatedPlay), seatedTournament);
  totals.gamePlay = Sum(totals.gamePlay, seatedPlay);
  totals.tournament = Sum(totals.tournament, seatedTournament);
  const struct {
    const char* label;
    Money value;
  } lines[] = {
      {"SID_CASINOSTATS_TOTALNET_COLON", totals.total},
      {"SID_CASINOSTATS_GAMEPLAYNET_COLON", totals.gamePlay},
      {"SID_CASINOSTATS_TOURNAMENTNET_COLON", totals.tournament},
      {"SID_BLACKJACKSTATS_NETTRUECOUNT_NEG_COLON", rules.statistics[STAT_COUNT_NEGATIVE]},
      {"SID_BLACKJACKSTATS_NETTRUECOUNT_ZERO_COLON", rules.statistics[STAT_COUNT_ZERO]},
      {"SID_BLACKJACKSTATS_NETTRUECOUNT_POS_COLON", rules.statistics[STAT_COUNT_POSITIVE]},
  };
  int row = 0;
  for (const auto& line : lines) {
    char value[32];
    dialog->AddLine(row++, GetString(line.label), FormatMoney(line.value.dollars, line.value.cents, value, true, true, true));
  }
  if (epoCasinoShell) epoCasinoShell->FillCasinoStatistics(dialog, *player);
}

void BlackjackRoomInterface::OnStatisticsItem(int item) {
  if (item == GAME_ID && g_poStatisticsDialog) g_poStatisticsDialog->SelectGame(0);
}

// Writes to text ids 2, 4, 6, 8, 10 and 12, the value beside each of six labels. The row count has
// to match the number of lines FillStatistics adds.
void BlackjackRoomInterface::ClearStatisticsDisplay(StatisticsDialog* dialog) {
  if (!dialog) return;
  for (int row = 0; row < 6; ++row) dialog->SetText(2 + 2 * row, "$0.00");
}

const MenuItemRecord* BlackjackRoomInterface::GetGamesMenuItem() {
  static const MenuItemRecord item[] = {{GAME_ID, "SID_BLACKJACK", GAME_ID, 0}, {MENU_END, "SID_GENERIC_EMPTY", -1, 0}};
  return item;
}

const MenuBarItem* BlackjackRoomInterface::GetMenuBarItem(int id) {
  static MenuBarItem item{MENU_ACTIONS, 0, 0};
  if (id != MENU_ACTIONS) return nullptr;
  // The view doubles as the "filled in" mark. Without a shell it stays 0 and the next call tries
  // again; once set, view and width are kept for the life of the program.
  if (item.view == 0) {
    if (Shell* shell = GetShell()) {
      item.view = shell->GetGameMenuView();
      item.width = shell->GetMenuTitleWidth(item.view);
    }
  }
  return &item;
}

const MenuDefinition* BlackjackRoomInterface::GetMenuDefinitions() { return kMenus; }
const MenuItemRecord* BlackjackRoomInterface::GetMenuItems() { return kItems; }

// True means the command was dealt with, even when the shell refused to change tables. Commands
// from another game's menu are declined, except for blackjack's own entry, which opens the table
// with the casino state as it is.
bool BlackjackRoomInterface::HandleMenuCommand(int command, int gameId) {
  CasinoShell* shell = epoCasinoShell;
  if (!shell) return false;
  if (gameId != GAME_ID) {
    if (command != GAME_ID) return false;
    shell->GoToGame(0, -1, false);
    return true;
  }
  if (command == COMMAND_TOURNAMENT) {
    if (epoCasinoRoom) epoCasinoRoom->OpenTournamentDialog(0);
    return true;
  }
  // The state is saved before the minimum changes, so that a refused GoToGame can put the old
  // minimum back; saving later would keep the new one.
  shell->SaveCasinoState();
  // The range check guards the array index. A command outside it leaves the minimum alone and
  // still goes to the table.
  if (command >= COMMAND_TABLE_5 && command <= COMMAND_TABLE_100)
    shell->GetState().tableMinimum = kTableMinimums[command - COMMAND_TABLE_5];
  if (!shell->GoToGame(0, -1, false)) shell->RestoreCasinoState();
  return true;
}

void blackjackRegister(CasinoShell& shell) { shell.RegisterGame(new BlackjackRoomInterface); }
