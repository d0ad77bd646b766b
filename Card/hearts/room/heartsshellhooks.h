// The Hearts rules' questions answered by the program: the signed-in user's
// Hearts options, the seats, the texts and the room's flags from the shared
// shell answers; the replay and settings-dialog flags, the lead reward and
// the computer player's moon watch of its own.
#pragma once

#include "Card/cardshellhooks.h"
#include "Card/hearts/heartshooks.h"

// Hearts is game 8 of the card-games registry.
constexpr int HEARTS_GAME_NUMBER = 8;
// The reward for leading hearts from a hand of nothing but hearts.
constexpr int32_t HEARTS_TRIGGER_ALL_HEARTS_LEAD = 109;

class ShellHeartsHooks : public CardShellHooks<HeartsHooks> {
 public:
  ShellHeartsHooks() : CardShellHooks(HEARTS_GAME_NUMBER) {}
  bool IsReplayingHand() override;
  bool IsSettingsDialogOpen() override;
  void AwardLeadReward(int leader) override;
  // Passed on to the room's computer player.
  void NoteCardPlayed(int observer, int player, CardCode card, int skillLevel) override;
};
