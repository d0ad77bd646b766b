// The descriptor of one game: it makes the game's room and answers what the
// shell, the rooms and the dialogs ask about the game (names, ids, player
// counts, settings blocks, statistics, menus, window size, high scores and
// rewards). Operations every game must give are pure; the rest have the
// answers most games want.
#pragma once

#include <cstdint>

#include "kivlib/kivobject.h"
#include "kivlib/platform/geometry.h"

class kivRoom;
class StatisticsDialog;
struct GameSettingsBlock;
struct LegendEntry;
struct MenuBarItem;
struct MenuDefinition;
struct MenuItemRecord;
struct RewardTrigger;

// The seven player counts of a game, in this order.
struct PlayerCounts {
  int32_t current = 0;
  int32_t minPlayers = 0;
  int32_t maxPlayers = 0;
  int32_t minHumans = 0;
  int32_t maxHumans = 0;
  int32_t minComputers = 0;
  int32_t maxComputers = 0;
};

class RoomInterface : public kivObject {
 public:
  RoomInterface() = default;
  ~RoomInterface() override;

  virtual kivRoom* CreateRoom() = 0;
  virtual const char* GetName() = 0;
  // Copies at most maxChars - 1 characters of the name, always terminated.
  virtual void CopyName(char* out, int maxChars) = 0;
  virtual int32_t GetGameId();
  virtual const char* GetShortName() = 0;
  virtual int32_t GetGameFlag() = 0;
  // Lists of texts ended by an empty text.
  virtual const char* const* GetResourceFolderList() = 0;
  virtual const char* const* GetArchiveList() = 0;
  virtual int32_t GetDefaultNumPlayers() = 0;
  virtual int32_t GetMaxPlayers() = 0;
  virtual void GetPlayerCounts(PlayerCounts& counts, int mode) = 0;
  // The size in bytes of the game's block in a player's profile.
  virtual int32_t GetSizeOfGameSettings() = 0;
  virtual void SetDefaultOptions(GameSettingsBlock* block) = 0;
  virtual void StoreOptions(GameSettingsBlock* block) = 0;
  virtual void ResetStatistics(GameSettingsBlock* block) = 0;
  // True when entering the game does not go through the shell's seat checks.
  virtual bool LaunchesItself() = 0;
  virtual bool IsListed();
  virtual const MenuItemRecord* GetListMenuItem();
  virtual bool IsListedWithItem();
  virtual void FillStatistics(StatisticsDialog* dialog, int page) = 0;
  virtual void ClearStatisticsDisplay(StatisticsDialog* dialog) = 0;
  // The game the statistics dialog opens on (-1: the shell's current game)
  // and its row in the dialog's game list, where the product asks the
  // descriptor.
  virtual int GetStatisticsGame() { return -1; }
  virtual int GetStatisticsRow() { return 0; }
  // Non-zero when the command selects this game in the statistics dialog.
  virtual int32_t SelectInStatistics(int command) = 0;
  virtual void OnStatisticsItem(int item) = 0;
  // Non-zero when the game handled the statistics dialog's command.
  virtual int32_t OnStatisticsCommand(int command) = 0;
  virtual const LegendEntry* GetLegend();
  // Menu records, each list ended by a record whose command id is -1.
  virtual const MenuItemRecord* GetGamesMenuItem() = 0;
  virtual const MenuItemRecord* GetTutorialsMenuItem();
  virtual const MenuBarItem* GetMenuBarItem(int id) = 0;
  virtual const MenuDefinition* GetMenuDefinitions() = 0;
  virtual const MenuItemRecord* GetMenuItems() = 0;
  virtual bool HandleMenuCommand(int command, int menuId) = 0;
  virtual bool OnLoginDone(int game, int mode);
  virtual bool HasOwnGettingStarted();
  virtual void OnPause(bool paused);
  virtual void GetWindowSize(kivPoint& size);
  virtual bool IsMachineGame();
  virtual bool UsesCardTutorialPanel();
  virtual void AddToMoneyTotals(int32_t a, int32_t b, int32_t c, int32_t d);
  virtual const char* GetExtraText();
  virtual int32_t GetHelpTopic();
  virtual bool HasOptionA(int option);
  virtual bool HasOptionB(int option);
  // A game whose variants share one rules page (solitaire): the number that
  // stands for the variant being played where the shell gives the game's id
  // (0: the game's own id), and the anchor of a variant's section in the
  // game's page for such a number (none for a number not the game's). The
  // anchor is the game's own fixed text, never from outside.
  virtual int32_t GetCurrentVariantId();
  virtual const char* GetHelpAnchor(int32_t topic);

  // High scores.
  virtual bool HasHighScores();
  virtual bool ShowsHighScoreTag();
  virtual bool HasHighScoresAttractMode();
  virtual const char* GetHighScoresTitle();
  virtual const char* GetHighScoresHeading();
  virtual const char* GetHighScoresSubheading();
  virtual int32_t GetNumHighScoreTables();
  virtual int32_t GetDefaultHighScore(int table, int row);
  virtual int32_t GetHighScoreTable();
  virtual const char* GetHighScoresFileName();
  virtual int32_t GetSeatScore(int seat);
  virtual bool IsBetterScore(int32_t newScore, int32_t oldScore);
  // Writes the score with one thousands separator ("1,000"; "1234,567").
  virtual bool FormatScore(int32_t score, char* out, int outSize);
  virtual bool ShowsHighScoreValues();
  virtual int32_t GetHighScoresTagX();
  virtual int32_t GetHighScoresTagY();
  virtual int32_t GetHighScoresTagWidth();
  virtual int32_t GetHighScoresTagView();

  // Rewards.
  virtual int32_t GetRewardValue(int triggerId);
  virtual const char* GetRewardName(int triggerId);
  virtual const char* GetRewardDescription(int triggerId);
  virtual int32_t GetNumRewardTriggers();
  virtual int32_t GetRewardDivisor(int value);
  virtual bool GetRewardTrigger(int triggerId, RewardTrigger& out);
  virtual const char* GetRewardSource(int triggerId);
  virtual const char* GetRewardChecklistText(int value);
  virtual bool AllowsRewards();
  virtual const char* GetRewardsSubtitle();

  // The family-mode hooks; no game of this program uses them.
  virtual int32_t GetKidsNumber(int a, int b);
  virtual bool HasKidsFlagA(int a);
  virtual bool HasKidsFlagB(int a);
  virtual bool HasKidsFlagC();
  virtual bool HasKidsFlagD(int a, int b);
  virtual void OnKidsEvent(int a);
  virtual void OnKidsEvent2(int a, int b);
  virtual void OnKidsEvent3(int a, int b);
  virtual void OnKidsEvent4(int a, int b, int c, int d, int e, int f);
  virtual void OnKidsEvent5(int a, int b, int c, int d, int e, int f);
  virtual const char* GetKidsText();
  virtual int32_t GetKidsCount();
  virtual bool HasKidsFlagE();
  virtual bool HasKidsFlagF();
  virtual int32_t GetKidsValue(int a, int b);
  virtual int32_t GetKidsTableRow(int a);
  virtual int32_t GetKidsValue2();
  virtual bool KidsHintsOn();
  virtual int32_t GetKidsValue3();
  virtual bool HasKidsFlagG();
  virtual void OnKidsEvent6(int a);
};
