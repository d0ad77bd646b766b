/*
 * Finds the Windows virtual key for a key that SDL reports, and the control character that key
 * types. TranslateSdlKey tries the layout's key code first, through ranges and then tables, and
 * falls back to the key's position. The virtual key it returns is what ControlCharForKey and
 * IsSystemKey expect, together with SDL's modifier bits. Nothing is stored between calls; the
 * tables are constant and searched from the top.
 */
#include "host/sdlkeys.h"

#include <SDL_keyboard.h>

#include "host/vkeys.h"

namespace host {

namespace {

// Keys named by code that do not depend on the layout.
struct KeyRow {
  int32_t sdlKey;
  int virtualKey;
  bool extended;
};

// The extended flag is what tells twin keys apart: Enter and keypad Enter both give VK_RETURN,
// with false and true. Both Shift keys have the same values, so they cannot be told apart
// afterwards.
constexpr KeyRow kKeys[] = {
    {SDLK_BACKSPACE, VK_BACK, false},
    {SDLK_TAB, VK_TAB, false},
    {SDLK_RETURN, VK_RETURN, false},
    {SDLK_ESCAPE, VK_ESCAPE, false},
    {SDLK_SPACE, VK_SPACE, false},
    {SDLK_PAUSE, VK_PAUSE, false},
    {SDLK_CAPSLOCK, VK_CAPITAL, false},
    {SDLK_PAGEUP, VK_PRIOR, true},
    {SDLK_PAGEDOWN, VK_NEXT, true},
    {SDLK_END, VK_END, true},
    {SDLK_HOME, VK_HOME, true},
    {SDLK_LEFT, VK_LEFT, true},
    {SDLK_UP, VK_UP, true},
    {SDLK_RIGHT, VK_RIGHT, true},
    {SDLK_DOWN, VK_DOWN, true},
    {SDLK_PRINTSCREEN, VK_SNAPSHOT, true},
    {SDLK_INSERT, VK_INSERT, true},
    {SDLK_DELETE, VK_DELETE, true},
    {SDLK_NUMLOCKCLEAR, VK_NUMLOCK, true},
    {SDLK_SCROLLLOCK, VK_SCROLL, false},
    {SDLK_LSHIFT, VK_SHIFT, false},
    {SDLK_RSHIFT, VK_SHIFT, false},
    {SDLK_LCTRL, VK_CONTROL, false},
    {SDLK_RCTRL, VK_CONTROL, true},
    {SDLK_LALT, VK_MENU, false},
    {SDLK_RALT, VK_MENU, true},
    {SDLK_LGUI, VK_LWIN, true},
    {SDLK_RGUI, VK_RWIN, true},
    {SDLK_APPLICATION, VK_APPS, true},
    {SDLK_KP_DIVIDE, VK_DIVIDE, true},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY, false},
    {SDLK_KP_MINUS, VK_SUBTRACT, false},
    {SDLK_KP_PLUS, VK_ADD, false},
    {SDLK_KP_ENTER, VK_RETURN, true},
    // Punctuation as printed on a US keyboard.
    {SDLK_SEMICOLON, VK_OEM_1, false},
    {SDLK_EQUALS, VK_OEM_PLUS, false},
    {SDLK_COMMA, VK_OEM_COMMA, false},
    {SDLK_MINUS, VK_OEM_MINUS, false},
    {SDLK_PERIOD, VK_OEM_PERIOD, false},
    {SDLK_SLASH, VK_OEM_2, false},
    {SDLK_BACKQUOTE, VK_OEM_3, false},
    {SDLK_LEFTBRACKET, VK_OEM_4, false},
    {SDLK_BACKSLASH, VK_OEM_5, false},
    {SDLK_RIGHTBRACKET, VK_OEM_6, false},
    {SDLK_QUOTE, VK_OEM_7, false},
    {SDLK_LESS, VK_OEM_102, false},
};

// Keys found by position when the layout gives a code we do not know.
struct ScanRow {
  int32_t scancode;
  int virtualKey;
};

constexpr ScanRow kScans[] = {
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1},     {SDL_SCANCODE_EQUALS, VK_OEM_PLUS},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA},     {SDL_SCANCODE_MINUS, VK_OEM_MINUS},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD},   {SDL_SCANCODE_SLASH, VK_OEM_2},
    {SDL_SCANCODE_GRAVE, VK_OEM_3},         {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5},     {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7},    {SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_102},
    {SDL_SCANCODE_NONUSHASH, VK_OEM_5},
};

// The keypad: digit key, and what it is without Num Lock.
struct PadRow {
  int32_t sdlKey;
  int digitKey;
  int navigationKey;
};

constexpr PadRow kPad[] = {
    {SDLK_KP_0, VK_NUMPAD0 + 0, VK_INSERT}, {SDLK_KP_1, VK_NUMPAD0 + 1, VK_END},
    {SDLK_KP_2, VK_NUMPAD0 + 2, VK_DOWN},   {SDLK_KP_3, VK_NUMPAD0 + 3, VK_NEXT},
    {SDLK_KP_4, VK_NUMPAD0 + 4, VK_LEFT},   {SDLK_KP_5, VK_NUMPAD0 + 5, VK_CLEAR},
    {SDLK_KP_6, VK_NUMPAD0 + 6, VK_RIGHT},  {SDLK_KP_7, VK_NUMPAD0 + 7, VK_HOME},
    {SDLK_KP_8, VK_NUMPAD0 + 8, VK_UP},     {SDLK_KP_9, VK_NUMPAD0 + 9, VK_PRIOR},
    {SDLK_KP_PERIOD, VK_DECIMAL, VK_DELETE},
};

}  // namespace

// On a French layout the unshifted 2 key has the code of é, which no range or table here holds, so
// its scancode gives '2'.
KeyTranslation TranslateSdlKey(int32_t sdlKey, int32_t sdlScancode, uint16_t sdlMod) {
  // Virtual keys of letters are the capital ASCII codes, while SDL's key codes are the small
  // letters: SDLK_c gives 'A' + 2, which is 'C'.
  if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) return {'A' + (sdlKey - SDLK_a), false};
  if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) return {'0' + (sdlKey - SDLK_0), false};
  if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12) return {VK_F1 + (sdlKey - SDLK_F1), false};
  // SDL's codes for F13 to F24 do not follow F12 directly, hence the second range; F13 gives VK_F1
  // + 12.
  if (sdlKey >= SDLK_F13 && sdlKey <= SDLK_F24) return {VK_F1 + 12 + (sdlKey - SDLK_F13), false};
  for (const PadRow& row : kPad) {
    if (row.sdlKey != sdlKey) continue;
    // Shift turns digits off but not on: with Num Lock on, Shift and keypad 7 give VK_HOME, and
    // with it off the key gives VK_HOME either way.
    bool digits = (sdlMod & KMOD_NUM) != 0 && (sdlMod & KMOD_SHIFT) == 0;
    return {digits ? row.digitKey : row.navigationKey, false};
  }
  for (const KeyRow& row : kKeys) {
    if (row.sdlKey == sdlKey) return {row.virtualKey, row.extended};
  }
  // A layout's own character: fall back to the key's US position.
  if (sdlScancode >= SDL_SCANCODE_A && sdlScancode <= SDL_SCANCODE_Z)
    return {'A' + (sdlScancode - SDL_SCANCODE_A), false};
  if (sdlScancode >= SDL_SCANCODE_1 && sdlScancode <= SDL_SCANCODE_9)
    return {'1' + (sdlScancode - SDL_SCANCODE_1), false};
  // SDL places the scancode of 0 after that of 9, so the range above cannot cover it.
  if (sdlScancode == SDL_SCANCODE_0) return {'0', false};
  for (const ScanRow& row : kScans) {
    if (row.scancode == sdlScancode) return {row.virtualKey, false};
  }
  // Virtual key 0, which SdlEventTranslator::Key takes as a sign to send nothing.
  return {};
}

int ControlCharForKey(int virtualKey, uint16_t sdlMod) {
  bool ctrl = (sdlMod & KMOD_CTRL) != 0;
  bool alt = (sdlMod & KMOD_ALT) != 0;
  if (ctrl && alt) return -1;  // Ctrl+Alt is AltGr on Windows: the layout's text, if any
  if (ctrl) {
    // Ctrl+C gives 'C' - 'A' + 1 = 3.
    if (virtualKey >= 'A' && virtualKey <= 'Z') return virtualKey - 'A' + 1;
    switch (virtualKey) {
      case VK_OEM_4: return 27;
      case VK_OEM_5: return 28;
      case VK_OEM_6: return 29;
      case VK_RETURN: return 10;
      case VK_BACK: return 127;
      case VK_ESCAPE: return 27;
      default: return -1;
    }
  }
  switch (virtualKey) {
    case VK_BACK: return 8;
    case VK_TAB: return 9;
    case VK_RETURN: return 13;
    case VK_ESCAPE: return 27;
    default: return -1;
  }
}

bool IsSystemKey(int virtualKey, uint16_t sdlMod) {
  // Tested apart from the modifier bits, so Alt's own release counts even when the bits no longer
  // show Alt as held.
  if (virtualKey == VK_MENU || virtualKey == VK_F10) return true;
  return (sdlMod & KMOD_ALT) != 0 && (sdlMod & KMOD_CTRL) == 0;
}

}  // namespace host
