// The Hearts rules' questions answered by the program: the signed-in user's
// Hearts options, the seats, the texts, the room's flags and the rewards.
#pragma once

#include "Card/hearts/heartshooks.h"

// Hearts is game 8 of the card-games registry.
constexpr int HEARTS_GAME_NUMBER = 8;
// The reward for leading hearts from a hand of nothing but hearts.
constexpr int32_t HEARTS_TRIGGER_ALL_HEARTS_LEAD = 109;

class ShellHeartsHooks : public HeartsHooks {
 public:
  uint8_t* GetSettingsBlock() override;
  bool IsTutorialActive() override;
  bool IsReplayingHand() override;
  void ClearRewardsBlocked() override;
  bool IsSettingsDialogOpen() override;
  bool IsPlayerHuman(int seat) override;
  bool IsPlayerAI(int seat) override;
  const char* GetPlayerName(int seat) override;
  const char* GetString(const char* sid) override;
  void AwardLeadReward(int leader) override;
  // Passed on to the room's computer player.
  void NoteCardPlayed(int observer, int player, CardCode card, int skillLevel) override;
  int PickRandomComputerSeat() override;
};
