/*
 * Finds the player the rewards pages show and plays their page sound; without a shell, both do
 * nothing.
 */
#include "shell/rewardspages.h"

#include "kivlib/kivshell.h"
#include "shell/shell.h"

namespace rewardspages {

namespace {
constexpr int SOUND_PAGE = 2600005;
}  // namespace

Player* User() {
  Shell* shell = GetShell();
  return shell ? shell->GetUser() : nullptr;
}

void PlayPageSound() {
  if (KIVshell) KIVshell->PlayOggSound(SOUND_PAGE, nullptr, true, 5, true, 1.0f, 0.5f, nullptr);
}

}  // namespace rewardspages
