// The shell's all-computer mode, off at start: while it is on, every
// occupied seat is played by the computer (Shell::IsPlayerHuman answers false
// and Shell::IsPlayerAI true), so whole games run without a person; the
// games' dialogs that wait for the person answer themselves.
#pragma once

void SetAllComputerMode(bool on);
bool IsAllComputerMode();
