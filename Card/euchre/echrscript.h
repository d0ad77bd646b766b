// The room script's states and its two children (the deal and the dealer's
// pick-up), as the room and the headless sequencer both run them: each state
// names its default next state, then calls one game operation, which cues
// the script and often names another state.
#pragma once

class Euchre_Game;

// One state of the room script. The getting-started flag is the room's: it
// is set the first time a hand starts.
void EuchreRunRoomState(Euchre_Game& game, int state, bool& gettingStartedShown);
// One state of the running child (EUCHRE_DEAL_SCRIPT or EUCHRE_PICKUP_SCRIPT).
void EuchreRunChildState(Euchre_Game& game, int child, int state);
