// The Memory Match descriptor, game 9 of the card-games registry: one or
// two people (the choice is remembered in the user's player-count byte of
// the game), the 40-byte block with its five options and five statistics,
// the Games entry opening the game's own menu (One player, Two players), the
// eleven reward triggers whose amounts follow the grid, the deck and the
// pairs to win. Entering the game from the shell opens the variation dialog
// first, which starts it with one or two players.
#pragma once

#include <cstdint>

#include "Card/cardrecorddescriptor.h"
#include "Card/memory/memorysettings.h"
#include "kivlib/kivdialogbox.h"
#include "shell/rewardtrigger.h"

constexpr int MEMORY_NUM_REWARD_TRIGGERS = 11;

// The reward row with the id, or none.
const RewardTrigger* FindMemoryRewardTrigger(int triggerId);
// The amount of a trigger at the options (each brought into its range) and
// the number of players; 0 for an unknown id.
int32_t MemoryRewardValue(int triggerId, int gridSize, int deckDifficulty, int pairsToWin, int players);

class MemoryMatchRoomInterface : public CardRecordDescriptor<MemorySettings> {
 public:
  MemoryMatchRoomInterface();
  kivRoom* CreateRoom() override;
  // Variant 1 one player, any other two; -1 the user's stored choice.
  void GetPlayerCounts(PlayerCounts& counts, int variant) override;
  // Opens the variation dialog, which starts the game.
  bool LaunchesItself() override;
  // The value rows (not the two-player heading) read 0.
  void ClearStatisticsDisplay(StatisticsDialog* dialog) override;
  const MenuItemRecord* GetGamesMenuItem() override;
  const MenuDefinition* GetMenuDefinitions() override;
  const MenuItemRecord* GetMenuItems() override;
  bool HandleMenuCommand(int command, int menuId) override;
  bool OnLoginDone(int game, int variant) override;
  const char* GetRewardsSubtitle() override;

 protected:
  // The five options, not the statistics.
  void CopyOptions(const MemorySettings& from, MemorySettings& to) const override;
  void ClearStatistics(MemorySettings& settings) const override {
    settings.soloGames = settings.soloHighScore = settings.soloTotalScore = 0;
    settings.twoPlayerWon = settings.twoPlayerPlayed = 0;
  }
  void ShowStatistics(StatisticsDialog& dialog, const MemorySettings& settings) override;
  int32_t RewardValue(const MemorySettings& settings, int triggerId) const override;
};

// The small dialog that asks for one or two players.
class MemoryMatchGameVariationDialog : public kivDialogBox {
 public:
  static constexpr int32_t FRAME_VIEW = 3100030;
  static constexpr int32_t CANCEL_VIEW = 3100031;
  static constexpr int32_t PICTURE_VIEW = 3100034;
  static constexpr int32_t CHOICE_VIEW = 3100035;
  static constexpr int ONE_PLAYER = 0;
  static constexpr int TWO_PLAYERS = 1;
  static constexpr int CANCEL = 2;
  static constexpr int TITLE_TEXT = 10;
  static constexpr int TITLE_FONT = 73;

  MemoryMatchGameVariationDialog();
  ~MemoryMatchGameVariationDialog() override;
  void Init() override;
  void ButtonClicked(int id) override;
};

// The open variation dialog, or null.
extern MemoryMatchGameVariationDialog* memoryVariationDialog;
