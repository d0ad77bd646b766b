// What a room reads of the seated players and of the logged-in user: whose
// turn it is, the figures that keep moving behind a dialog, and the user's
// settings that decide whether a dialog shows. The seats and the profiles
// are the players' part of the shell; these answers follow them.
#pragma once

class Character;

// True when the figure's player is a person (not a computer player).
bool IsPersonsTurn(Character* character);
// Steps the script of the seat's figure, so faces keep moving while a modal
// dialog holds the input.
void StepSeatCharacter(int seat);
// The user's settings: the getting-started dialog of the current game and
// the warning before a game that pays rewards.
bool UserShowsGettingStarted();
bool UserShowsRewardsWarning();
// The created face of the user (a person shown with a made face), or null.
const char* GetUserFaceName();
