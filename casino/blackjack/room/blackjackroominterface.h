// Blackjack's descriptor, room 0 of the casino (game id 3201000): one to
// four players, the 56-byte blackjack block of a profile (the rule options
// and the room's money totals) with its defaults, the table choice of the
// casino menu, the table's action and option menus, the six statistics
// lines and the deck count of its tournaments.
#pragma once

#include "casino/blackjacksetuproom.h"
#include "casino/casinoshell.h"
#include "kivlib/platform/money.h"
#include "shell/roominterface.h"

class Player;
struct BlackjackRules;

class BlackjackRoomInterface : public RoomInterface, public CasinoTournamentOptions, public CasinoGameFigures {
 public:
  static constexpr int32_t GAME_ID = 3201000;
  static constexpr int32_t SEATS = 4;
  // The 56-byte blackjack block of the player's settings.
  static constexpr int32_t SETTINGS_SIZE = 56;
  // The casino menu's table items and the tournament item.
  static constexpr int32_t COMMAND_TABLE_5 = 5010;
  static constexpr int32_t COMMAND_TABLE_10 = 5011;
  static constexpr int32_t COMMAND_TABLE_25 = 5012;
  static constexpr int32_t COMMAND_TABLE_100 = 5013;
  static constexpr int32_t COMMAND_TOURNAMENT = 5015;
  static constexpr int32_t MENU_ACTIONS = 3201001;
  static constexpr int32_t TOURNAMENT_HANDS = 25;
  // The tournament's deck choices in the setup dialog.
  static constexpr int ONE_DECK = 7;
  static constexpr int TWO_DECKS = 8;
  static constexpr int DECKS_GROUP = 1;
  // The money totals of the blackjack block (bytes 16 to 55): the table's
  // results outside tournaments, the tournaments' results, and every change
  // of a person's bankroll outside tournaments by the true count at the
  // time (below zero, zero, above zero).
  enum Statistic { STAT_GAME_PLAY = 0, STAT_TOURNAMENT, STAT_COUNT_NEGATIVE, STAT_COUNT_ZERO, STAT_COUNT_POSITIVE };

  kivRoom* CreateRoom() override;
  const char* GetName() override;
  void CopyName(char* out, int maxChars) override;
  int32_t GetGameId() override { return GAME_ID; }
  const char* GetShortName() override { return "blackjack"; }
  int32_t GetGameFlag() override { return 1; }
  const char* const* GetResourceFolderList() override { return nullptr; }
  const char* const* GetArchiveList() override { return nullptr; }
  int32_t GetDefaultNumPlayers() override { return SEATS; }
  int32_t GetMaxPlayers() override { return SEATS; }
  void GetPlayerCounts(PlayerCounts& counts, int mode) override;
  int32_t GetSizeOfGameSettings() override { return SETTINGS_SIZE; }
  void SetDefaultOptions(GameSettingsBlock* block) override;
  // The fourteen option bytes of the block become the signed-in user's.
  void StoreOptions(GameSettingsBlock* block) override;
  void ResetStatistics(GameSettingsBlock* block) override;
  bool LaunchesItself() override { return false; }
  // Over a seat's list that cannot be changed (in a round, in a
  // tournament), the help says the seat's players are fixed in this game.
  int32_t GetHelpTopic() override { return DISABLED_SEAT_HELP; }
  static constexpr int32_t DISABLED_SEAT_HELP = 11;
  void FillStatistics(StatisticsDialog* dialog, int page) override;
  void ClearStatisticsDisplay(StatisticsDialog* dialog) override;
  int32_t SelectInStatistics(int) override { return 0; }
  // The game's own item in the statistics dialog shows its page.
  void OnStatisticsItem(int item) override;
  int32_t OnStatisticsCommand(int) override { return 0; }
  const MenuItemRecord* GetGamesMenuItem() override;
  const MenuBarItem* GetMenuBarItem(int id) override;
  const MenuDefinition* GetMenuDefinitions() override;
  const MenuItemRecord* GetMenuItems() override;
  // The casino menu's table choice (a refused change of table restores the
  // casino state) and the game's own entry.
  bool HandleMenuCommand(int command, int gameId) override;

  int32_t GetTournamentHands() override { return TOURNAMENT_HANDS; }
  void AddTournamentOptions(kivDialogBox& dialog) override;
  void ReadTournamentOptions(kivDialogBox& dialog) override;

  // The statistics of a player's block: everything, game play, tournaments
  // (each normalised: cents never pile up past a dollar).
  struct MoneyTotals {
    Money total;
    Money gamePlay;
    Money tournament;
  };
  static void AddToMoneyTotals(Player& player, MoneyTotals& totals);
  // Adds the amount to one total of the player's block; false when the
  // player has no blackjack block.
  static bool AddToStatistic(Player& player, Statistic statistic, const Money& amount);
  static Money GetStatistic(Player& player, Statistic statistic);
  // The stored totals and, while the player sits at the table, the
  // session's and the tournament's money not yet stored.
  void AddPlayerMoneyTotals(Player& player, Money& total, Money& gameplay, Money& tournament) override;

  // The blackjack page of the settings dialog over the signed-in user's
  // rules (the table room builds, follows and applies its page through
  // these).
  static void BuildRulesPage(kivDialogBox* dialog);
  // Reads the page into the user's block. In a running tournament only the
  // four display options change and nothing is written; otherwise the rules
  // of play too, and the profile is saved. Answers whether the rules of play
  // were taken (the table then rebuilds its shoe for a new deck count).
  static bool ApplyRulesPage(kivDialogBox* dialog);
  // Clears the user's option to show the card count and saves the profile;
  // false when there is no user's block to change.
  static bool TurnCardCountOff();
  // The continue option (the results panel after each round) switched in
  // the user's block, which is saved; false without a user.
  static bool SetContinueOption(bool on);
};
