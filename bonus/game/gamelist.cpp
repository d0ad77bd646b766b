/*
 * Keeps ordinary and bonus games in one pair of parallel arrays, ordinary games first. The field
 * current is a 1-based position in them, with 0 for no game, and bonusSelected tells which part it
 * lies in. Load fills the arrays and picks the starting game, Select moves the choice, and the
 * getters translate it into a pattern number, a name or a type.
 */
#include "bonus/game/gamelist.h"

#include <cstdio>

namespace {

CString Key(const char* format, int32_t n) {
  char key[40];
  std::snprintf(key, sizeof key, format, static_cast<long>(n));
  return CString(key);
}

}  // namespace

int CGameList::Load(CCfg& cfg) {
  types.RemoveAll();
  names.RemoveAll();
  current = 0;
  bonusSelected = startGiven = 0;
  const int32_t typeCount = cfg.GetI("GameTypesNumber", 0);
  levelsPerType = cfg.GetI("GameLevelsNumber", 0);
  bonusCount = cfg.GetI("BonusGamesNumber", 0);
  // More games than the pattern numbers can tell apart make no list.
  if (typeCount <= 0 || levelsPerType <= 0 || typeCount > 999 || levelsPerType > 999 || bonusCount > 999) {
    total = 0;
    bonusCount = 0;
    return 1;
  }
  if (bonusCount < 0) bonusCount = 0;
  total = typeCount * levelsPerType;
  bool named = false;
  for (int32_t i = 1; i <= total + bonusCount; ++i) {
    // With 40 ordinary games, entry 41 takes its name from GameName1001, but its type from
    // GameType41.
    const int32_t number = i <= total ? i : 1000 + (i - total);
    CString name;
    cfg.GetS(name, Key("GameName%ld", number).GetText(), "");
    if (name.GetLength() == 0) return 0;
    // A name starting with a space marks a game without a name. It is stored empty to keep the
    // positions in step, and Select passes over it for ordinary games.
    if (name.GetText()[0] == ' ') {
      names.Add(CString(""));
    } else {
      names.Add(name);
      named = true;
    }
    CString type;
    cfg.GetS(type, Key("GameType%ld", i).GetText(), "");
    if (type.GetLength() == 0) return 0;
    types.Add(type);
  }
  if (!named) return 1;
  const int32_t start = cfg.GetI("StartGameNo", -1);
  startGiven = start > 0;
  // A start number of 1002 asks for bonus game 2; if there are fewer bonus games, current stays 0.
  if (start > 1000) {
    Select(start - 1000, true);
  } else if (start >= 1 && start <= total && names[start - 1].GetLength() > 0) {
    current = static_cast<int16_t>(start);
  } else {
    // With current at 0 the search begins at the first entry, so this picks the first named
    // ordinary game.
    Select(-1, false);
  }
  return 1;
}

void CGameList::Select(int32_t n, bool bonus) {
  if (bonus) {
    if (n >= 1 && n <= bonusCount) {
      current = static_cast<int16_t>(total + n);
      bonusSelected = 1;
    }
    return;
  }
  int32_t from;
  if (n >= 1 && n <= total) {
    from = n - 1;
  } else if (bonusSelected) {
    return;
  } else {
    // The 1-based current is also the 0-based index of the next game: after game 3 the search
    // starts at index 3, game 4.
    from = current;
  }
  bonusSelected = 0;
  // A list whose load stopped at a missing name holds fewer names than games.
  const int32_t listed = total < names.GetCount() ? total : names.GetCount();
  // The second pass starts again at the first game, which wraps the search round the end. If no
  // listed game has a name, current ends at 0.
  for (int pass = 0; pass < 2; ++pass) {
    for (int32_t j = from; j < listed; ++j) {
      if (names[j].GetLength() > 0) {
        current = static_cast<int16_t>(j + 1);
        return;
      }
    }
    current = 0;
    from = 0;
  }
}

// With 40 ordinary games, current 42 is bonus game 2 and gives 1002.
int32_t CGameList::GetPatternNumber() const { return bonusSelected ? current - total + 1000 : current; }

CString CGameList::GetGameName() const {
  return current >= 1 && current <= names.GetCount() ? names[current - 1] : CString("");
}

CString CGameList::GetTypeName() const { return bonusSelected ? CString("") : GetTypeAt(current - 1); }

// The array also holds the bonus games' types after the ordinary ones; the test against total
// keeps them out.
CString CGameList::GetTypeAt(int32_t index) const {
  return index >= 0 && index < total && index < types.GetCount() ? types[index] : CString("");
}
