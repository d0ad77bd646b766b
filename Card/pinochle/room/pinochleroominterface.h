// The Pinochle descriptor, game 11 of the card-games registry: it names the
// game, makes its room, seats the person and one or three computers (the
// person's table size of game 11, which also picks the two-hand game), owns
// the Pinochle block of the player's settings with its statistics page, and
// holds the thirteen reward triggers with their amounts by game type.
#pragma once

#include <cstdint>

#include "Card/cardrecorddescriptor.h"
#include "Card/pinochle/pinochlesettings.h"

constexpr int32_t PINOCHLE_GAME_ID = 3112000;
constexpr int32_t PINOCHLE_MENU_ID = 3112003;
// The Games entry's sub-menu: the table of two or of four.
constexpr int32_t PINOCHLE_SIZE_MENU_ID = 3112000;
constexpr int32_t PINOCHLE_TWO_PLAYERS_ITEM = 3112001;
constexpr int32_t PINOCHLE_FOUR_PLAYERS_ITEM = 3112002;
constexpr int PINOCHLE_NUM_REWARD_TRIGGERS = 13;

struct RewardTrigger;

const RewardTrigger* FindPinochleRewardTrigger(int triggerId);
// The trigger's amount under the options (a stored type or skill out of
// range read as the default); 0 for an unknown id.
int32_t GetPinochleRewardValue(PinochleSettings options, int triggerId);

class PinochleRoomInterface : public CardRecordDescriptor<PinochleSettings> {
 public:
  PinochleRoomInterface();
  kivRoom* CreateRoom() override;
  // 2 or 4 seats: the person's table size when mode is -1, else the mode.
  void GetPlayerCounts(PlayerCounts& counts, int mode) override;
  // The table size chosen: two players play the two-hand game, four a
  // four-seat type (the two-hand type becomes the partnership auction).
  bool OnLoginDone(int game, int mode) override;
  // Chosen on the main screen: the table-size dialog opens (once) and the
  // shell enters nothing itself.
  bool LaunchesItself() override;
  // The Games entry opens the table-size menu; the game's own menu holds
  // the review of the last trick and the end of a replay.
  const MenuItemRecord* GetGamesMenuItem() override;
  const MenuDefinition* GetMenuDefinitions() override;
  const MenuItemRecord* GetMenuItems() override;
  bool HandleMenuCommand(int command, int menuId) override;

 protected:
  void CopyOptions(const PinochleSettings& from, PinochleSettings& to) const override;
  void ClearStatistics(PinochleSettings& settings) const override { settings.gamesPlayed = settings.gamesWon = 0; }
  void ShowStatistics(StatisticsDialog& dialog, const PinochleSettings& s) override;
  int32_t RewardValue(const PinochleSettings& settings, int triggerId) const override;
};
