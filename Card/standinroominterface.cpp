/*
 * Answers the room interface for a registry row that has no game behind it. The only real content
 * is the Games-menu entry built in the constructor. The other answers are neutral ones: null
 * lists, zero sizes, one player and empty bodies, so code that walks all the rows can treat this
 * one like the rest.
 */
#include "Card/standinroominterface.h"

#include <cstdio>

#include "shell/util.h"

namespace {

// The card-games shell's own string table, and the name no menu shows.
constexpr int32_t SHELL_TABLE_ID = 3100000;
constexpr const char* NAME_SID = "SID_CARD_STANDIN_NAME";

}  // namespace

// The second record is the MENU_END terminator, so a reader of the list stops after the single
// entry.
StandinRoomInterface::StandinRoomInterface(int command, const char* textSid)
    : m_aItems{{command, textSid, -1, 0}, {MENU_END, "SID_GENERIC_EMPTY", -1, 0}} {}

StandinRoomInterface::~StandinRoomInterface() = default;

// The casino is another program: there is no room to enter.
kivRoom* StandinRoomInterface::CreateRoom() { return nullptr; }
const char* StandinRoomInterface::GetName() { return GetString(NAME_SID); }

void StandinRoomInterface::CopyName(char* out, int maxChars) {
  // maxChars counts the closing zero: with 8, at most 7 characters of the name are copied. A null
  // buffer or a size of zero or less leaves everything untouched.
  if (out && maxChars > 0) std::snprintf(out, static_cast<size_t>(maxChars), "%s", GetName());
}

int32_t StandinRoomInterface::GetGameId() { return SHELL_TABLE_ID; }
const char* StandinRoomInterface::GetShortName() { return "standin"; }
int32_t StandinRoomInterface::GetGameFlag() { return 0; }
const char* const* StandinRoomInterface::GetResourceFolderList() { return nullptr; }
const char* const* StandinRoomInterface::GetArchiveList() { return nullptr; }
int32_t StandinRoomInterface::GetDefaultNumPlayers() { return 1; }
int32_t StandinRoomInterface::GetMaxPlayers() { return 1; }

void StandinRoomInterface::GetPlayerCounts(PlayerCounts& counts, int) {
  counts = PlayerCounts{1, 1, 1, 1, 1, 0, 0};
}

// A size of zero matches the three calls below, which ignore their block: there are no settings to
// fill, store or reset.
int32_t StandinRoomInterface::GetSizeOfGameSettings() { return 0; }
void StandinRoomInterface::SetDefaultOptions(GameSettingsBlock*) {}
void StandinRoomInterface::StoreOptions(GameSettingsBlock*) {}
void StandinRoomInterface::ResetStatistics(GameSettingsBlock*) {}
bool StandinRoomInterface::LaunchesItself() { return false; }
bool StandinRoomInterface::IsListed() { return false; }
void StandinRoomInterface::FillStatistics(StatisticsDialog*, int) {}
void StandinRoomInterface::ClearStatisticsDisplay(StatisticsDialog*) {}
int32_t StandinRoomInterface::SelectInStatistics(int) { return 0; }
void StandinRoomInterface::OnStatisticsItem(int) {}
int32_t StandinRoomInterface::OnStatisticsCommand(int) { return 0; }
// Points into this object, so the list is valid only as long as the interface lives.
const MenuItemRecord* StandinRoomInterface::GetGamesMenuItem() { return m_aItems; }
const MenuBarItem* StandinRoomInterface::GetMenuBarItem(int) { return nullptr; }
const MenuDefinition* StandinRoomInterface::GetMenuDefinitions() { return nullptr; }
const MenuItemRecord* StandinRoomInterface::GetMenuItems() { return nullptr; }
// The entry's command is the card-games shell's (it starts the casino).
bool StandinRoomInterface::HandleMenuCommand(int, int) { return false; }
