// Keys as the engine knows them: SDL's key codes and modifiers turned into
// Windows virtual keys, the extended-key flag, and the control characters
// Windows types for keys that SDL sends no text for. Pure functions, so the
// table can be tested without a display.
#pragma once

#include <cstdint>

namespace host {

struct KeyTranslation {
  int virtualKey = 0;     // 0: a key the engine has no code for
  bool extended = false;  // the extended-key flag (lParam bit 24)
};

// sdlKey is an SDL_Keycode, sdlScancode an SDL_Scancode and sdlMod SDL's
// modifier bits (SDL_Keymod). Keys are named by what the layout prints on
// them (as Windows does); keys whose code is unknown fall back to their
// position on a US keyboard. The keypad gives digits with Num Lock on and
// Shift up, the navigation keys (not extended) otherwise.
KeyTranslation TranslateSdlKey(int32_t sdlKey, int32_t sdlScancode, uint16_t sdlMod);

// The character Windows types for a key press that has no printable text:
// Backspace 8, Tab 9, Enter 13, Escape 27; with Ctrl (and without Alt) a
// letter gives 1 to 26, [ \ ] give 27 to 29, Enter 10 and Backspace 127.
// -1 when the key types nothing of this kind (its text, if any, comes as
// text input).
int ControlCharForKey(int virtualKey, uint16_t sdlMod);

// True when a key press with these modifiers is a system key in the Windows
// sense (WM_SYSKEYDOWN): Alt held without Ctrl, the Alt key itself, or F10.
bool IsSystemKey(int virtualKey, uint16_t sdlMod);

}  // namespace host
