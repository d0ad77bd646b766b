// The keys as the bonus program's input handlers see them: the window's
// private copy, paste and cut keys, and the key codes the widgets and the
// in-game screen work with.
#pragma once

#include <cstdint>

// The private keys the window makes of Ctrl+C / Ctrl+Insert, Ctrl+V /
// Shift+Insert and Ctrl+X / Shift+Delete.
constexpr int32_t KEY_COPY = 0x8000;
constexpr int32_t KEY_PASTE = 0x8001;
constexpr int32_t KEY_CUT = 0x8002;

// The key a key press hands to OnKeyDown: 0 for a keypad digit while Num Lock
// is on (its character still arrives), the private keys above for the
// clipboard combinations, else the key itself.
int32_t KeyForKeyDown(int32_t virtualKey, bool numLock, bool ctrlDown, bool shiftDown);

// The key code (1 to 29) of a key OnKeyDown received, 0 for any other key.
int32_t TranslateVirtualKey(int32_t key);
