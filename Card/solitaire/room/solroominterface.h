// The solitaire descriptor, game 16 of the card-games registry: it makes
// the solitaire room, owns the player's solitaire block, builds the
// solitaire menus (the favourites among them), fills the statistics page of
// a variant, enters a chosen variant and holds the fifty win rewards.
#pragma once

#include "kivlib/kivlistbox.h"

#include <cstdint>
#include <string>

#include "Card/carddescriptor.h"

namespace sol {

constexpr int32_t SOL_GAME_ID = 3101000;
constexpr int32_t SOL_CHOOSER_ROOM = 28;
constexpr int32_t SOL_MENU_FAVORITES = 3101007;
constexpr int32_t SOL_MENU_ALL_VARIATIONS = 3101006;
constexpr int32_t SOL_MENU_GAME_TYPES = 3101058;
constexpr int SOL_MAX_FAVORITE_ENTRIES = 21;

// The looked-up name of the variant; "" (with an assertion) outside 0-49.
const char* GetSolitaireVariantName(int id);
// The won line of a variant's statistics: "0" before a game is played,
// else "3 (75.00%)".
std::string SolitaireWonText(int won, int played);
// The favourites menu's items as the games menu shows them: favourites in
// chooser order, a separator before the first arcade game when another
// came first, at most 21 entries, then -1.
void BuildFavoritesMenu(int32_t* items, int size);

class SolitaireRoomInterface : public CardDescriptor {
 public:
  SolitaireRoomInterface();
  kivRoom* CreateRoom() override;
  // The current variant's number, and its section of the Solitaire page.
  int32_t GetCurrentVariantId() override;
  const char* GetHelpAnchor(int32_t topic) override;
  void GetPlayerCounts(PlayerCounts& counts, int mode) override;
  void SetDefaultOptions(GameSettingsBlock* block) override;
  void StoreOptions(GameSettingsBlock* block) override;
  void ResetStatistics(GameSettingsBlock* block) override;
  // Choosing solitaire opens the chooser.
  bool LaunchesItself() override;
  void FillStatistics(StatisticsDialog* dialog, int page) override;
  int32_t SelectInStatistics(int command) override;
  const MenuItemRecord* GetGamesMenuItem() override;
  const MenuDefinition* GetMenuDefinitions() override;
  const MenuItemRecord* GetMenuItems() override;
  bool HandleMenuCommand(int command, int menuId) override;
  bool OnLoginDone(int room, int variant) override;
  bool HasHighScores() override { return false; }
  bool HasHighScoresAttractMode() override { return true; }
  const char* GetHighScoresTitle() override;
  int32_t GetNumHighScoreTables() override { return 0; }
  int32_t GetDefaultHighScore(int, int) override { return -1; }
  int32_t GetHighScoreTable() override { return -1; }
  const char* GetHighScoresFileName() override { return "solarc"; }
  bool ShowsHighScoreValues() override { return false; }
  int32_t GetHighScoresTagWidth() override { return 144; }
  int32_t GetRewardValue(int triggerId) override;
  const char* GetRewardDescription(int triggerId) override;
  int32_t GetRewardDivisor(int) override { return 10; }
  bool GetRewardTrigger(int triggerId, RewardTrigger& out) override;
  const char* GetRewardSource(int triggerId) override;
  bool AllowsRewards() override;

  // The page of one variant for the dialog's player.
  void ShowVariantStatistics(int id, StatisticsDialog* dialog);
  // Lists the group's variants (0 single deck, 1 two decks, 2 arcade) by
  // name in the page's list and selects the current variant or the first.
  void FillGamesList(int group, StatisticsDialog* dialog);
  int GetPlayed(int id);
  int GetWon(int id);

 private:
  char m_szDescription[65] = {};
  char m_szSource[103] = {};
};

// The statistics page's list of the variants of one group: choosing one
// shows its lines.
class StatisticsSolitaireGamesListBox : public kivListBox {
 public:
  explicit StatisticsSolitaireGamesListBox(StatisticsDialog* dialog) : dialog(dialog) {}
  void OnSelectionChanged() override;

 private:
  StatisticsDialog* dialog;
};

}  // namespace sol
