// The Euchre descriptor, game 5 of the card-games registry: it names the
// game, makes its room, fixes the seats (one person, three computer players),
// owns the Euchre block of the player's settings and its statistics page,
// supplies the game's menus and holds the ten reward triggers with the rule
// that scales their amounts. Euchre has no tutorial.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Card/cardrecorddescriptor.h"
#include "Card/euchre/echrhooks.h"
#include "shell/rewardtrigger.h"


constexpr int32_t EUCHRE_GAME_ID = 3107000;
constexpr int32_t EUCHRE_MENU_ID = 3107001;
constexpr int EUCHRE_NUM_REWARD_TRIGGERS = 10;

// The reward row with the id, or none.
const RewardTrigger* FindEuchreRewardTrigger(int triggerId);
// The amount of the trigger at the options' skill level and game length; 0
// for an unknown id.
int32_t GetEuchreRewardValue(const EuchreSettings& options, int triggerId);
// The games-won value of the statistics page: "3 (42.86%)", or the bare
// number before any game is played.
std::string EuchreGamesWonText(int won, int played);
// Whether the bytes are a whole, sound saved Euchre game (eight records).
bool IsEuchreSavedStateSound(const uint8_t* data, size_t size);

class EuchreRoomInterface : public CardRecordDescriptor<EuchreSettings> {
 public:
  EuchreRoomInterface();
  kivRoom* CreateRoom() override;

 protected:
  void CopyOptions(const EuchreSettings& from, EuchreSettings& to) const override;
  void ClearStatistics(EuchreSettings& settings) const override { settings.gamesPlayed = settings.gamesWon = 0; }
  void ShowStatistics(StatisticsDialog& dialog, const EuchreSettings& settings) override;
  int32_t RewardValue(const EuchreSettings& settings, int triggerId) const override {
    return GetEuchreRewardValue(settings, triggerId);
  }
};
