// The ordered list of ordinary and bonus games with their names and type
// names, and which one is selected.
#pragma once

#include <cstdint>

#include "bonus/engine/array.h"
#include "bonus/engine/cfg.h"
#include "bonus/engine/text.h"

class CGameList {
 public:
  // 1, or 0 when a name or a type is missing.
  int Load(CCfg& cfg);
  // Ordinary game n (out of range: the game after the current one), or
  // bonus game n (out of range: no change).
  void Select(int32_t n, bool bonus);
  // The current game for an ordinary game; 1000 + k for bonus game k.
  int32_t GetPatternNumber() const;
  CString GetGameName() const;
  // Empty for a bonus game.
  CString GetTypeName() const;
  // The type of ordinary game index + 1; empty outside the ordinary games.
  CString GetTypeAt(int32_t index) const;

  int16_t current = 0;
  int32_t levelsPerType = 0;
  int32_t total = 0;
  int32_t bonusCount = 0;
  int32_t bonusSelected = 0;
  int32_t startGiven = 0;
  CArray<CString> types;
  CArray<CString> names;
};
