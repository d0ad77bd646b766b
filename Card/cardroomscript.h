// What a card game's display does to its room's script when the table must
// stand still at once (a new deal, a restore, the end of a lesson step).
#pragma once

#include "kivlib/platform/geometry.h"

class Character;
class Room;
class kivActor;
class kivScript;

// Drops the animation the room script runs in its place and cancels the
// script's cue. With onlyWhileBusy the animation is dropped only while the
// room is busy with a script. Nothing happens without a room or a script.
void StopRoomScript(Room* room, bool onlyWhileBusy);

// The helpers of a table's animations.
namespace cardtable {

// The seat's figure, or null.
Character* SeatCharacter(int seat);
// Where the seat's figure stands, and its anchor (its plaque, where a deal
// starts); the place given when nobody sits there.
kivPoint SeatCharacterPoint(int seat, kivPoint place);
kivPoint SeatCharacterAnchor(int seat, kivPoint place);
// A table sound, once, at the table's priority and volume; the cue script
// (when given) is cued when it ends, at once without a shell.
void PlaySound(int sound, kivScript* cue = nullptr);
// The card moves to the point at the ticks per step (placed at once at 0)
// and cues the script (when given) when it arrives.
void MoveCard(kivActor* card, kivPoint to, int ticksPerStep, kivScript* cue);

}  // namespace cardtable
