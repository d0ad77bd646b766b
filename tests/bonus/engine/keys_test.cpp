// Keys as the bonus program's handlers receive them: keypad digits under
// Num Lock, the clipboard combinations, and the key-code table.
#include <gtest/gtest.h>

#include "bonus/engine/keys.h"
#include "host/vkeys.h"

namespace {

using namespace host;

TEST(SelvoKeys, KeypadDigitsGoOnlyAsCharactersWhileNumLockIsOn) {
  // The flags after the key are Num Lock, Ctrl and Shift. A result of 0 means that no key is
  // passed on, so the digit isn't delivered twice.
  EXPECT_EQ(KeyForKeyDown(VK_NUMPAD0 + 8, true, false, false), 0);
  EXPECT_EQ(KeyForKeyDown(VK_NUMPAD0, true, false, false), 0);
  // Without Num Lock the keypad's 8 arrives as Up, code 2.
  EXPECT_EQ(TranslateVirtualKey(KeyForKeyDown(VK_UP, false, false, false)), 2);
  // The keypad's 8 and the Up key share one code, so handlers need not tell them apart.
  EXPECT_EQ(TranslateVirtualKey(KeyForKeyDown(VK_NUMPAD0 + 8, false, false, false)), 2);
}

TEST(SelvoKeys, ClipboardCombinationsBecomeThePrivateKeys) {
  // Each row is checked in two steps: first the key that KeyForKeyDown makes of the combination,
  // then the code the table gives for it. Shift+C stays 'C' with code 19, for example, while
  // Ctrl+C becomes KEY_COPY with code 26.
  const struct {
    int key;
    bool ctrl, shift;
    int expected, code;
  } cases[] = {
      {'C', true, false, KEY_COPY, 26},       {VK_INSERT, true, false, KEY_COPY, 26},
      {'V', true, false, KEY_PASTE, 27},      {VK_INSERT, false, true, KEY_PASTE, 27},
      {'X', true, false, KEY_CUT, 28},        {VK_DELETE, false, true, KEY_CUT, 28},
      {VK_DELETE, false, false, VK_DELETE, 13}, {'C', false, true, 'C', 19},
      {VK_DELETE, true, false, VK_DELETE, 13},  // Ctrl+Delete is no clipboard key
  };
  for (const auto& c : cases) {
    const int key = KeyForKeyDown(c.key, false, c.ctrl, c.shift);
    EXPECT_EQ(key, c.expected) << c.key << " ctrl " << c.ctrl << " shift " << c.shift;
    EXPECT_EQ(TranslateVirtualKey(key), c.code) << c.key;
  }
}

TEST(SelvoKeys, TheKeyCodeTableGivesZeroForAnyOtherKey) {
  // Different keys may share a code, as Clear and Space do with 9. Keypad 0 and 'Z' are among the
  // keys without an entry.
  const struct {
    int key, code;
  } cases[] = {{VK_NUMPAD0 + 7, 1}, {VK_PRIOR, 3},  {VK_NUMPAD0 + 4, 4}, {VK_RIGHT, 5}, {VK_NUMPAD0 + 1, 6},
               {VK_NEXT, 8},        {VK_CLEAR, 9},  {VK_SPACE, 9},       {VK_RETURN, 10}, {VK_ESCAPE, 11},
               {VK_BACK, 12},       {'W', 14},      {'P', 22},           {VK_CONTROL, 23}, {VK_HOME, 24},
               {VK_END, 25},        {VK_TAB, 29},   {VK_F1, 0},          {'Z', 0},      {VK_NUMPAD0, 0},
               {VK_SHIFT, 0},       {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(TranslateVirtualKey(c.key), c.code) << c.key;
}

}  // namespace
