#include "shell/roomseats.h"

// No seats are filled yet: no turn belongs to a person, no figure sits at the
// table, and the user's settings keep their defaults (both dialogs shown, no
// created face).
bool IsPersonsTurn(Character*) { return false; }
void StepSeatCharacter(int) {}
bool UserShowsGettingStarted() { return true; }
bool UserShowsRewardsWarning() { return true; }
const char* GetUserFaceName() { return nullptr; }
