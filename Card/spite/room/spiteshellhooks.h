// The Spite and Malice rules' questions answered by the program: the
// signed-in user's block of game 18 (read afresh each time, what the game
// changed written back first), the seats, the rewards-blocked flag and the
// game's sounds, from the shared shell answers.
#pragma once

#include "Card/cardshellhooks.h"
#include "Card/spite/spitehooks.h"
#include "Card/spite/spitesettings.h"

class ShellSpiteHooks : public CardShellHooks<SpiteHooks> {
 public:
  ShellSpiteHooks() : CardShellHooks(SPITE_GAME_NUMBER) {}

  SpiteSettings& GetSettings() override;
  void PlaySound(int32_t id) override;

 private:
  SpiteSettings m_oSettings;
  SpiteSettings m_oRead;
};
