// What the shell asks of the current room about its seats, music, rewards,
// high scores and dialogs. These are operations of the room base; until the
// room base carries them each answers as the base room does (the notes say
// what), so that the shell's seat, music and reward rules already hold.
#pragma once

#include <cstdint>
#include <vector>

class Character;
class FMResourceManager;
class HighScoresTag;
class Player;
class RewardTagDisplay;

// Where a seat's figure stands (the base room: 0, 0).
int CurrentRoomSeatX(int seat);
int CurrentRoomSeatY(int seat);
// Whether the room shows the seats' figures (base: true).
bool CurrentRoomShowsCharacters();
// Moves the occupied seats in front of the empty ones, in their order, and
// renumbers the players' seat indices; nothing between rooms.
void CurrentRoomCompactSeats(std::vector<Player*>& seats);
// The figure of the seat whose turn it is (base: none).
Character* CurrentRoomTurnCharacter();
// A card back the room insists on (base: 0, none).
int32_t CurrentRoomCardBackOverride();
// Whether the room plays its own music (base: false).
bool CurrentRoomPlaysOwnMusic();
// The tutorial, standings and restored-game flags (base: all off).
bool CurrentRoomTutorialActive();
bool CurrentRoomShowingStandings();
bool CurrentRoomRestoredGame();
// The room's reward notice and high-score tag (base: none yet).
RewardTagDisplay* CurrentRoomRewardNotice();
HighScoresTag* CurrentRoomHighScoresTag();
// The room's face-creator catalogue, made on first use (none yet).
FMResourceManager* CurrentRoomFaceCatalogue();
// Stamps the room's idle clock with the millisecond tick count.
void CurrentRoomStampIdleClock();
// Opens the login dialog for a game that needs another person.
void CurrentRoomOpenLoginDialog(int game, int mode);

// The shell's dialogs that the seat rules consult.
// The open settings dialog's own check of a player's name; -1 when the
// dialog is not open, else 0 or 1.
int SettingsDialogNameInUse(Player* player);
// The player selected in the open login dialog, or none.
Player* LoginDialogSelectedPlayer();
