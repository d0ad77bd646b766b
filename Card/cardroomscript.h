// What a card game's display does to its room's script when the table must
// stand still at once (a new deal, a restore, the end of a lesson step).
#pragma once

class Room;

// Drops the animation the room script runs in its place and cancels the
// script's cue. With onlyWhileBusy the animation is dropped only while the
// room is busy with a script. Nothing happens without a room or a script.
void StopRoomScript(Room* room, bool onlyWhileBusy);
