// The part of a card game's descriptor that every game answers the same way:
// its name, ids and seats, the size of its settings block, the games and
// tutorials menu entries and the commands that enter the game, its own menu
// on the bar, the cleared statistics page and the lookup of its reward rows.
// A game states these facts once (CardGameFacts) and its descriptor, derived
// from CardDescriptor, adds only what is its own: making its room, its
// settings block's options and statistics, its reward amounts.
#pragma once

#include <cstdint>

#include "kivlib/kivmenu.h"
#include "shell/gamesettings.h"
#include "shell/roominterface.h"

struct RewardTrigger;

struct CardGameFacts {
  int gameNumber = 0;
  int32_t gameId = 0;
  // The game's name, which its Games-menu entry shows too.
  const char* nameSid = "";
  const char* shortName = "";
  int32_t gameFlag = 0;
  int32_t defaultPlayers = 0;
  int32_t maxPlayers = 0;
  // The six bounds of the seats; the current count stays the caller's.
  PlayerCounts seats{};
  int32_t settingsSize = 0;
  // A cleared statistics page reads 0 on this many lines (texts 2, 4, ...)
  // until OK resets the statistics themselves.
  int statisticsLines = 2;
  // The Tutorials-menu entry; 0 for a game without a lesson.
  int32_t tutorialId = 0;
  const char* tutorialSid = "";
  // The game's own menu on the bar; 0 for none.
  int32_t menuBarId = 0;
  // That menu holds the trick games' review of the last trick and the end
  // of a replay.
  bool trickReviewMenu = false;
  int32_t numRewardTriggers = 0;
  // The reward row with the id, or none.
  const RewardTrigger* (*findRewardTrigger)(int triggerId) = nullptr;
  // Family mode: the game's number there (0: the game takes no part) and
  // its table, kidsRows rows numbered on from kidsFirstRow.
  int32_t kidsNumber = 0;
  int32_t kidsFirstRow = 0;
  int kidsRows = 0;
};

class CardDescriptor : public RoomInterface {
 public:
  explicit CardDescriptor(const CardGameFacts& facts);

  const char* GetName() override;
  void CopyName(char* out, int maxChars) override;
  int32_t GetGameId() override { return m_oFacts.gameId; }
  const char* GetShortName() override { return m_oFacts.shortName; }
  int32_t GetGameFlag() override { return m_oFacts.gameFlag; }
  // Every picture and text of the game is in the program's own archives.
  const char* const* GetResourceFolderList() override;
  const char* const* GetArchiveList() override;
  int32_t GetDefaultNumPlayers() override { return m_oFacts.defaultPlayers; }
  int32_t GetMaxPlayers() override { return m_oFacts.maxPlayers; }
  void GetPlayerCounts(PlayerCounts& counts, int mode) override;
  int32_t GetSizeOfGameSettings() override { return m_oFacts.settingsSize; }
  bool LaunchesItself() override { return false; }
  void ClearStatisticsDisplay(StatisticsDialog* dialog) override;
  int32_t SelectInStatistics(int command) override;
  void OnStatisticsItem(int) override {}
  int32_t OnStatisticsCommand(int) override { return 0; }
  const MenuItemRecord* GetGamesMenuItem() override;
  const MenuItemRecord* GetTutorialsMenuItem() override;
  const MenuBarItem* GetMenuBarItem(int id) override;
  const MenuDefinition* GetMenuDefinitions() override;
  const MenuItemRecord* GetMenuItems() override;
  // The game's Games entry enters it, its Tutorials entry enters its lesson.
  bool HandleMenuCommand(int command, int menuId) override;
  int32_t GetSeatScore(int) override { return -1; }
  int32_t GetNumRewardTriggers() override { return m_oFacts.numRewardTriggers; }
  bool GetRewardTrigger(int triggerId, RewardTrigger& out) override;
  // The family-mode answers from the facts; a game that takes part answers
  // whether its hints are on itself.
  int32_t GetKidsNumber(int a, int b) override;
  bool HasKidsFlagF() override;
  // The first number of row i of the game's table; 0 past it.
  int32_t GetKidsTableRow(int i) override;

  const CardGameFacts& GetFacts() const { return m_oFacts; }

 protected:
  // The signed-in user's block of the game (-1: of the current room's game),
  // or none.
  static GameSettingsBlock* UserBlock(int game);

 private:
  CardGameFacts m_oFacts;
  MenuItemRecord m_aGamesMenuItem[2];
  MenuItemRecord m_aTutorialsMenuItem[2];
  MenuBarItem m_oMenuBarItem;
  MenuDefinition m_aTrickReviewMenu[2];
  bool m_bMenuBarItemFilled = false;
};

// The row with the id among the rows, or none.
const RewardTrigger* FindRewardRow(const RewardTrigger* rows, int count, int triggerId);

// Reads the settings record of the block, lets change alter it and writes it
// back; nothing happens without a block or when the block is short.
template <class Record, class Change>
void ChangeSettingsRecord(GameSettingsBlock* block, int size, Change change) {
  Record record{};
  if (!block || !ReadGameSettingsRecord(block, size, record)) return;
  change(record);
  WriteGameSettingsRecord(record, block, size);
}

// Reads both blocks' settings records, lets copy carry the options from the
// first to the second and writes the second back; nothing happens when
// either block is missing or short.
template <class Record, class Copy>
void CopySettingsRecord(GameSettingsBlock* from, GameSettingsBlock* to, int size, Copy copy) {
  Record source{};
  Record target{};
  if (!from || !to || !ReadGameSettingsRecord(from, size, source) || !ReadGameSettingsRecord(to, size, target))
    return;
  copy(source, target);
  WriteGameSettingsRecord(target, to, size);
}

// The named fields of the block's settings record set back to a fresh
// record's values (the game's default options); nothing happens without a
// block or when the block is short.
template <class Record, class... Fields>
void ResetSettingsFields(GameSettingsBlock* block, int size, Fields Record::*... fields) {
  ChangeSettingsRecord<Record>(block, size, [&](Record& record) {
    const Record defaults{};
    ((record.*fields = defaults.*fields), ...);
  });
}

// The named counters of the block's settings record set to zero (the
// statistics cleared); nothing happens without a block or when it is short.
template <class Record, class... Counters>
void ZeroSettingsFields(GameSettingsBlock* block, int size, Counters Record::*... counters) {
  ChangeSettingsRecord<Record>(block, size, [&](Record& record) { ((record.*counters = 0), ...); });
}

// The named fields carried from the first block's settings record to the
// second's, the rest of the second kept; nothing happens when either block is
// missing or short.
template <class Record, class... Fields>
void CopySettingsFields(GameSettingsBlock* from, GameSettingsBlock* to, int size, Fields Record::*... fields) {
  CopySettingsRecord<Record>(from, to, size,
                             [&](const Record& source, Record& target) { ((target.*fields = source.*fields), ...); });
}
