/*
 * Checks the rules that turn SDL keys into Windows keyboard input, mostly through tables of cases.
 * One function maps a key, its scancode and the modifiers to a virtual key with the extended flag;
 * the other two take such a virtual key with the modifiers and tell which control character it
 * types and whether it counts as a system key.
 */
#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include "host/sdlkeys.h"
#include "host/vkeys.h"

namespace {

using namespace host;

TEST(HostSdlKeys, KeysBecomeVirtualKeysWithTheExtendedFlag) {
  struct Case {
    int32_t key;
    // The physical position, used when the key code has no virtual key of its own: é on the 2 key
    // gives '2'.
    int32_t scancode;
    uint16_t mod;
    // 0 when neither the key nor the scancode is known.
    int vk;
    bool extended;
  } cases[] = {
      {SDLK_a, SDL_SCANCODE_A, 0, 'A', false},
      {SDLK_z, SDL_SCANCODE_Z, KMOD_SHIFT, 'Z', false},
      {SDLK_7, SDL_SCANCODE_7, 0, '7', false},
      {SDLK_F1, SDL_SCANCODE_F1, 0, VK_F1, false},
      {SDLK_F12, SDL_SCANCODE_F12, 0, VK_F12, false},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, 0, VK_RETURN, false},
      {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 0, VK_RETURN, true},
      {SDLK_LEFT, SDL_SCANCODE_LEFT, 0, VK_LEFT, true},
      {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 0, VK_NEXT, true},
      {SDLK_DELETE, SDL_SCANCODE_DELETE, 0, VK_DELETE, true},
      {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0, VK_BACK, false},
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0, VK_ESCAPE, false},
      {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 0, VK_CONTROL, true},
      {SDLK_LALT, SDL_SCANCODE_LALT, 0, VK_MENU, false},
      {SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, 0, VK_DIVIDE, true},
      {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 0, VK_OEM_1, false},
      {SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, 0, VK_OEM_4, false},
      // The keypad: digits with Num Lock, navigation (not extended) without
      // it or with Shift.
      {SDLK_KP_7, SDL_SCANCODE_KP_7, KMOD_NUM, VK_NUMPAD0 + 7, false},
      {SDLK_KP_7, SDL_SCANCODE_KP_7, 0, VK_HOME, false},
      {SDLK_KP_7, SDL_SCANCODE_KP_7, KMOD_NUM | KMOD_LSHIFT, VK_HOME, false},
      {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 0, VK_DELETE, false},
      // A layout's own letter falls back to the key's US position.
      {0xE9 /* é */, SDL_SCANCODE_2, 0, '2', false},
      {0xF6 /* ö */, SDL_SCANCODE_SEMICOLON, 0, VK_OEM_1, false},
      {0, SDL_SCANCODE_UNKNOWN, 0, 0, false},
  };
  for (const Case& c : cases) {
    KeyTranslation t = TranslateSdlKey(c.key, c.scancode, c.mod);
    EXPECT_EQ(t.virtualKey, c.vk) << "key " << c.key;
    EXPECT_EQ(t.extended, c.extended) << "key " << c.key;
  }
}

TEST(HostSdlKeys, ControlCharactersAsWindowsTypesThem) {
  struct Case {
    int vk;
    uint16_t mod;
    // -1 means the key types no control character itself. With Ctrl a letter gives its place in
    // the alphabet, from 'A' as 1 to 'Z' as 26.
    int ch;
  } cases[] = {
      {VK_BACK, 0, 8},       {VK_TAB, 0, 9},           {VK_RETURN, 0, 13},
      {VK_ESCAPE, 0, 27},    {'C', KMOD_LCTRL, 3},     {'A', KMOD_RCTRL | KMOD_SHIFT, 1},
      {'Z', KMOD_CTRL, 26},  {VK_OEM_4, KMOD_CTRL, 27}, {VK_RETURN, KMOD_CTRL, 10},
      {VK_BACK, KMOD_CTRL, 127},
      {'C', 0, -1},                     // a plain letter comes as text
      {'C', KMOD_CTRL | KMOD_LALT, -1},  // AltGr
      {'1', KMOD_CTRL, -1},
      {VK_RETURN, KMOD_LALT, 13},        // Alt+Enter still types Enter (as a system character)
  };
  for (const Case& c : cases) EXPECT_EQ(ControlCharForKey(c.vk, c.mod), c.ch) << c.vk << " mod " << c.mod;
}

TEST(HostSdlKeys, SystemKeysAreAltWithoutCtrlAltItselfAndF10) {
  EXPECT_TRUE(IsSystemKey(VK_RETURN, KMOD_LALT));
  // Alt itself is a system key even when the modifiers do not show it.
  EXPECT_TRUE(IsSystemKey(VK_MENU, 0));
  EXPECT_TRUE(IsSystemKey(VK_F10, 0));
  EXPECT_FALSE(IsSystemKey(VK_RETURN, 0));
  // AltGr can arrive as right Alt with left Ctrl, and the Ctrl keeps it from being a system key.
  EXPECT_FALSE(IsSystemKey('E', KMOD_RALT | KMOD_LCTRL));
}

}  // namespace
