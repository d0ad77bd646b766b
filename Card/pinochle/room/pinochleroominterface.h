// The Pinochle descriptor, game 11 of the card-games registry: it names the
// game, makes its room, seats the person and three computers, and owns the
// Pinochle block of the player's settings with its statistics page.
#pragma once

#include <cstdint>

#include "Card/carddescriptor.h"

constexpr int32_t PINOCHLE_GAME_ID = 3112000;
constexpr int32_t PINOCHLE_MENU_ID = 3112003;

class PinochleRoomInterface : public CardDescriptor {
 public:
  PinochleRoomInterface();
  kivRoom* CreateRoom() override;
  void SetDefaultOptions(GameSettingsBlock* block) override;
  void StoreOptions(GameSettingsBlock* block) override;
  void ResetStatistics(GameSettingsBlock* block) override;
  void FillStatistics(StatisticsDialog* dialog, int page) override;
};
