/*
 * Turns a raw key press into what the input handlers work with, in two stages without shared
 * state. The first folds clipboard combinations into private keys or drops the press; the second
 * maps its result to a small code through a table.
 */
#include "bonus/engine/keys.h"

#include "host/vkeys.h"

int32_t KeyForKeyDown(int32_t virtualKey, bool numLock, bool ctrlDown, bool shiftDown) {
  using namespace host;
  if (numLock && virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD0 + 9) return 0;
  // Ctrl wins when both are held: Ctrl+Shift+Insert copies, while Ctrl+Shift+Delete stays a plain
  // VK_DELETE.
  if (ctrlDown) {
    if (virtualKey == 'C' || virtualKey == VK_INSERT) return KEY_COPY;
    if (virtualKey == 'V') return KEY_PASTE;
    if (virtualKey == 'X') return KEY_CUT;
  } else if (shiftDown) {
    if (virtualKey == VK_INSERT) return KEY_PASTE;
    if (virtualKey == VK_DELETE) return KEY_CUT;
  }
  return virtualKey;
}

int32_t TranslateVirtualKey(int32_t key) {
  using namespace host;
  // Several keys may share a code, but each key has one row. Ctrl+C arrives as KEY_COPY and gives
  // 26, a plain C gives 19.
  static constexpr struct {
    int32_t key, code;
  } kTable[] = {
      {VK_NUMPAD0 + 7, 1}, {VK_UP, 2},       {VK_NUMPAD0 + 8, 2}, {VK_PRIOR, 3},       {VK_NUMPAD0 + 9, 3},
      {VK_LEFT, 4},        {VK_NUMPAD0 + 4, 4}, {VK_RIGHT, 5},    {VK_NUMPAD0 + 6, 5}, {VK_NUMPAD0 + 1, 6},
      {VK_DOWN, 7},        {VK_NUMPAD0 + 2, 7}, {VK_NEXT, 8},     {VK_NUMPAD0 + 3, 8}, {VK_SPACE, 9},
      {VK_CLEAR, 9},       {VK_NUMPAD0 + 5, 9}, {VK_RETURN, 10},  {VK_ESCAPE, 11},     {VK_BACK, 12},
      {VK_DELETE, 13},     {'W', 14},           {'A', 15},        {'D', 16},           {'S', 17},
      {'X', 18},           {'C', 19},           {'B', 20},        {'O', 21},           {'P', 22},
      {VK_CONTROL, 23},    {VK_HOME, 24},       {VK_END, 25},     {KEY_COPY, 26},      {KEY_PASTE, 27},
      {KEY_CUT, 28},       {VK_TAB, 29},
  };
  for (const auto& row : kTable)
    if (row.key == key) return row.code;
  return 0;
}
