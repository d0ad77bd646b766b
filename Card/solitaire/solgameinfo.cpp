/*
 * Answers questions about a solitaire variant from its id, using fixed tables and id ranges. The
 * ids fall into three blocks, 0-34, 35-44 and 45-49, which decide both group and deck count. Text
 * keys are made by cutting the common prefix off the variant's name key and joining the rest to
 * another. Most picture numbers follow from the chooser position, so reordering the chooser also
 * changes pictures. The only state kept is the cache of menu keys.
 */
#include "Card/solitaire/solgameinfo.h"

#include <array>
#include <cstring>

#include "Card/solitaire/solsettings.h"
#include "Card/solitaire/solvariants.h"
#include "kivlib/platform/osutil.h"

namespace sol {

namespace {

// Single- and two-deck games alphabetically by name, then the arcade games.
constexpr std::array<int, SOL_CHOOSER_POSITIONS> kChooserOrder = {
    -1, 35, 0,  36, 1,  2,  37, 3,  4,  5,  6,  7,  8,  9,  38, 10, 11, 12, 13, 14, 15, 16, 39, 17, 18, 19,
    20, 21, 22, 40, 23, 24, 25, 26, 41, 27, 28, 29, 30, 42, 31, 32, 43, 44, 33, 34, 45, 46, 47, 48, 49};

// Indexed by variant id, so id 21 reads 100. A list that is too short would still compile and
// leave zeros at its end.
constexpr std::array<int32_t, SOL_NUM_VARIANTS> kRewardBase = {
    300, 200, 300, 200, 300, 200, 200, 300, 200, 300,  // 0-9
    300, 100, 200, 100, 200, 50,  100, 200, 100, 300,  // 10-19
    250, 100, 200, 200, 300, 300, 150, 150, 150, 200,  // 20-29
    300, 150, 300, 200, 200, 250, 250, 250, 250, 250,  // 30-39
    250, 250, 250, 250, 250, 150, 150, 200, 200, 150};  // 40-49

// Must equal the prefix's length, since both the panel's keys and the menu keys cut the name at
// this point.
constexpr int kNamePrefix = 14;  // strlen("SID_SOLITAIRE_")

bool InRange(int id) { return id >= 0 && id < SOL_NUM_VARIANTS; }

bool OneOf(int id, std::initializer_list<int> ids) {
  for (int i : ids)
    if (i == id) return true;
  return false;
}

}  // namespace

int GetChooserGame(int position) {
  return position >= 0 && position < SOL_CHOOSER_POSITIONS ? kChooserOrder[static_cast<size_t>(position)] : -1;
}

int GetChooserPosition(int id) {
  // The search starts at 1 because position 0 holds -1; asking for -1 then ends as not found
  // instead of naming the back button.
  for (int position = 1; position < SOL_CHOOSER_POSITIONS; ++position)
    if (kChooserOrder[static_cast<size_t>(position)] == id) return position;
  return -1;
}

void GetSolitaireIdRange(int group, int* first, int* last) {
  int from = 0, to = 34;
  switch (group) {
    case 0: break;
    case 1: from = 35, to = 44; break;
    case 2: from = 45, to = 49; break;
    default: Assert("false", "solroominterface", 343); break;
  }
  // Either pointer may be null when the caller wants only one end of the range.
  if (first) *first = from;
  if (last) *last = to;
}

int GetSolitaireGroup(int id) {
  if (id >= 45 && id <= 49) return 2;
  if (id >= 35 && id <= 44) return 1;
  return 0;
}

bool FindGameInfo(int id, SolitaireGameInfoEntry& out) {
  // Tested before anything is written, which keeps the caller's record intact on failure.
  if (!InRange(id)) return false;
  const std::string name = VariantNameKey(id);
  const std::string word = name.substr(kNamePrefix);
  out.id = id;
  out.nameKey = name;
  out.decks = id <= 34 ? 1 : id <= 44 ? 2 : 3;
  if (OneOf(id, {27, 31, 45, 46, 49}))
    out.difficultyKey = "SID_SOLITAIRE_DIFFICULT_EASY";
  else if (OneOf(id, {9, 19, 24, 25, 30, 32}))
    out.difficultyKey = "SID_SOLITAIRE_DIFFICULT_HARD";
  else
    out.difficultyKey = "SID_SOLITAIRE_DIFFICULT_MEDIUM";
  out.akaKey = "SID_SOLAKA_" + word;
  out.descriptionKey = name + "_DESC";
  // Pictures normally run in chooser order from 3101500: id 35 at position 1 gets 3101500, id 0 at
  // position 2 gets 3101501. By that formula 46, 47 and 48 would get 3101546 to 3101548; they use
  // the same three numbers in another order, so they are set by hand.
  switch (id) {
    case 46: out.picture = 3101548; break;
    case 47: out.picture = 3101546; break;
    case 48: out.picture = 3101547; break;
    default: out.picture = 3101500 + GetChooserPosition(id) - 1; break;
  }
  return true;
}

const char* VariantMenuKey(int id) {
  // The strings are static so that the returned pointer outlives the call. Each is filled once and
  // then left alone, because changing it could invalidate pointers already given out.
  static std::array<std::string, SOL_NUM_VARIANTS> keys;
  if (!InRange(id)) return "";
  std::string& key = keys[static_cast<size_t>(id)];
  if (key.empty()) {
    // Ids 14 and 39 have menu keys spelled out in full; the others take the end of their name key.
    if (id == 14)
      key = "SID_SOLITAIRE_MENU_EUCHRE_SOL";
    else if (id == 39)
      key = "SID_SOLITAIRE_MENU_FORTYTHEIVES";
    else
      key = std::string("SID_SOLITAIRE_MENU_") + (VariantNameKey(id) + kNamePrefix);
  }
  return key.c_str();
}

int32_t SolitaireRewardBase(int id) { return InRange(id) ? kRewardBase[static_cast<size_t>(id)] : 0; }

bool IsCountPileOf(int id, int pile) {
  // Each row is a game id and one of its piles: game 21 answers true for pile 11 and false for
  // pile 10.
  static constexpr int kPairs[][2] = {{4, 0},   {8, 4},   {18, 5},  {21, 11}, {35, 4},  {36, 9},
                                      {37, 10}, {39, 10}, {41, 8},  {43, 8},  {44, 9},  {45, 1}};
  for (const auto& pair : kPairs)
    if (pair[0] == id && pair[1] == pile) return true;
  return false;
}

// The offset depends on game and kind together: id 1 gets +3 for kind 0, +2 for kind 1 and the
// common -15 for kind 2. No pair appears in two tests, so their order does not matter.
int PileLabelY(int id, int kind, int anchorY) {
  if (kind == 0 && OneOf(id, {30, 37, 25})) return anchorY + 1;
  if ((kind == 0 && OneOf(id, {1, 0, 6, 7, 15, 31, 32, 34, 42})) || (kind == 1 && OneOf(id, {2, 40, 41})) ||
      (id == 28 && (kind == 1 || kind == 4)) || (id == 44 && kind == 4))
    return anchorY + 3;
  if ((id == 1 && kind == 1) || (kind == 0 && OneOf(id, {20, 21}))) return anchorY + 2;
  if ((kind == 1 && OneOf(id, {8, 39})) || (kind == 0 && OneOf(id, {9, 12, 16, 22, 24, 27})) ||
      (id == 17 && (kind == 1 || kind == 4)))
    return anchorY + 5;
  return anchorY - 15;
}

// Shifts the caller's x and y in place, so they must hold the stock's anchor on entry, and a
// second call would shift them again.
void StockCountPosition(int id, int& x, int& y) {
  switch (id) {
    case 46:
    case 47: x -= 3, y -= 26; break;
    case 49: y -= 21; break;
    case 48: y -= 19; break;
    case 45: x -= 1, y -= 21; break;
    case 43: y -= 15; break;
    default: x -= 8, y -= 15; break;
  }
}

}  // namespace sol
