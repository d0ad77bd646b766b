// The room script's states as window-free steps: the room's script and the
// headless tools run one state at a time and follow the next state and cue
// the step leaves with the hooks.
#pragma once

class PinochleGame;

// States 0..22 of the room script; another state does nothing.
void PinochleRunRoomState(PinochleGame& game, int state);
