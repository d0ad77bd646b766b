/*
 * Answers the shell's questions about a card game from a single copy of its CardGameFacts. The
 * constructor turns the facts into menu records held in the object itself, and the getters hand
 * out pointers to them, so those pointers last only as long as the descriptor. Where a fact is 0
 * or unset, the answer is an empty list, null or whatever RoomInterface says. Menu commands go the
 * other way: HandleMenuCommand matches them against the same ids and asks the shell to enter the
 * game.
 */
#include "Card/carddescriptor.h"

#include <cstdio>

#include "Card/cardshellhooks.h"
#include "shell/rewardtrigger.h"
#include "shell/roommenus.h"
#include "shell/shell.h"
#include "shell/shelldialogs.h"
#include "shell/statisticsdialog.h"
#include "shell/util.h"

namespace {

constexpr int32_t MENU_REVIEW_LAST_TRICK = 100054;
constexpr int32_t MENU_END_REPLAY = 100056;

}  // namespace

// Copying the facts copies only the pointers to their strings, so the texts behind nameSid,
// shortName and tutorialSid must outlive the descriptor. Each menu list closes with a MENU_END
// record, because the getters return a bare pointer without a count.
CardDescriptor::CardDescriptor(const CardGameFacts& facts)
    : m_oFacts(facts),
      m_aGamesMenuItem{{facts.gameId, facts.nameSid, -1, 0}, {MENU_END, "SID_GENERIC_EMPTY", -1, 0}},
      m_aTutorialsMenuItem{{facts.tutorialId, facts.tutorialSid, -1, 0}, {MENU_END, "SID_GENERIC_EMPTY", -1, 0}},
      m_oMenuBarItem{facts.menuBarId, 0, 0},
      m_aTrickReviewMenu{{facts.menuBarId, {MENU_REVIEW_LAST_TRICK, MENU_SEPARATOR, MENU_END_REPLAY, MENU_END}},
                         {MENU_END, {MENU_END}}} {}

const char* CardDescriptor::GetName() { return GetString(m_oFacts.nameSid); }

void CardDescriptor::CopyName(char* out, int maxChars) {
  if (!out || maxChars <= 0) return;
  std::snprintf(out, static_cast<size_t>(maxChars), "%s", GetName());
}

const char* const* CardDescriptor::GetResourceFolderList() {
  static const char* const none[] = {""};
  return none;
}

const char* const* CardDescriptor::GetArchiveList() {
  static const char* const none[] = {""};
  return none;
}

void CardDescriptor::GetPlayerCounts(PlayerCounts& counts, int) {
  // The assignment below overwrites the whole struct, so the caller's current count is put aside
  // first and restored after it.
  const int32_t current = counts.current;
  counts = m_oFacts.seats;
  counts.current = current;
}

void CardDescriptor::ClearStatisticsDisplay(StatisticsDialog* dialog) {
  if (!dialog) return;
  for (int line = 1; line <= m_oFacts.statisticsLines; ++line) dialog->SetText(2 * line, "0");
}

// Returns 0 when the command is not this game's, and 1 when it is, even if no statistics dialog is
// open to act on it.
int32_t CardDescriptor::SelectInStatistics(int command) {
  if (command != m_oFacts.gameId) return 0;
  if (g_poStatisticsDialog) g_poStatisticsDialog->SelectGame(m_oFacts.gameNumber);
  return 1;
}

const MenuItemRecord* CardDescriptor::GetGamesMenuItem() { return m_aGamesMenuItem; }

const MenuItemRecord* CardDescriptor::GetTutorialsMenuItem() {
  return m_oFacts.tutorialId ? m_aTutorialsMenuItem : RoomInterface::GetTutorialsMenuItem();
}

const MenuBarItem* CardDescriptor::GetMenuBarItem(int id) {
  // Without the first test, an id of 0 would match a game that has no menu of its own.
  if (!m_oFacts.menuBarId || id != m_oFacts.menuBarId) return nullptr;
  // View and width come from the shell, so they are filled on the first call that finds one and
  // kept from then on. Until that happens the item is still returned, with both at 0.
  if (!m_bMenuBarItemFilled) {
    if (Shell* shell = GetShell()) {
      m_oMenuBarItem.view = shell->GetGameMenuView();
      m_oMenuBarItem.width = shell->GetMenuTitleWidth(m_oMenuBarItem.view);
      m_bMenuBarItemFilled = true;
    }
  }
  return &m_oMenuBarItem;
}

const MenuDefinition* CardDescriptor::GetMenuDefinitions() {
  if (m_oFacts.trickReviewMenu) return m_aTrickReviewMenu;
  static const MenuDefinition none[] = {{MENU_END, {MENU_END}}};
  return none;
}

const MenuItemRecord* CardDescriptor::GetMenuItems() {
  static const MenuItemRecord none[] = {{MENU_END, "SID_GENERIC_EMPTY", -1, 0}};
  return none;
}

bool CardDescriptor::HandleMenuCommand(int command, int menuId) {
  // The id is tested for 0 first, so a game without a lesson cannot claim a command of 0.
  const bool tutorial = m_oFacts.tutorialId && command == m_oFacts.tutorialId && menuId == MENU_TUTORIALS;
  const bool game = command == m_oFacts.gameId && (menuId == MENU_GAMES || menuId == MENU_GAMES_IN_GAME);
  if (!tutorial && !game) return false;
  // The command counts as handled even without a shell to carry it out.
  if (Shell* shell = GetShell()) shell->GoToGame(m_oFacts.gameNumber, -1, tutorial);
  return true;
}

bool CardDescriptor::GetRewardTrigger(int triggerId, RewardTrigger& out) {
  const RewardTrigger* row = m_oFacts.findRewardTrigger ? m_oFacts.findRewardTrigger(triggerId) : nullptr;
  // An unknown id leaves out as the caller passed it.
  if (!row) return false;
  out = *row;
  return true;
}

int32_t CardDescriptor::GetKidsNumber(int a, int b) {
  return m_oFacts.kidsNumber ? m_oFacts.kidsNumber : RoomInterface::GetKidsNumber(a, b);
}

bool CardDescriptor::HasKidsFlagF() { return m_oFacts.kidsNumber ? true : RoomInterface::HasKidsFlagF(); }

int32_t CardDescriptor::GetKidsTableRow(int i) {
  if (!m_oFacts.kidsNumber) return RoomInterface::GetKidsTableRow(i);
  // With kidsFirstRow 10 and kidsRows 3, rows 0 to 2 answer 10 to 12, while -1 and 3 answer 0.
  return i >= 0 && i < m_oFacts.kidsRows ? m_oFacts.kidsFirstRow + i : 0;
}

GameSettingsBlock* CardDescriptor::UserBlock(int game) { return cardshell::UserSettings(game); }

// Searches from the front, so the first of two rows with the same id wins. The result points into
// the caller's array, and a count of 0 or less returns null without touching rows.
const RewardTrigger* FindRewardRow(const RewardTrigger* rows, int count, int triggerId) {
  for (int i = 0; i < count; ++i)
    if (rows[i].id == triggerId) return &rows[i];
  return nullptr;
}
