// What the solitaire chooser, menus and room know of each variant besides
// its rules: the chooser's order, the information panel's record, the
// variant groups, the reward amounts and the rollover label's tables.
#pragma once

#include <cstdint>
#include <string>

namespace sol {

constexpr int SOL_CHOOSER_POSITIONS = 51;  // 0 the back button, 1-50 the variants

// The variant at a chooser position (1-50); -1 for the back button or a
// position outside the chooser.
int GetChooserGame(int position);
// The chooser position of a variant; -1 outside 0-49.
int GetChooserPosition(int id);

// Groups: 0 single deck 0-34, 1 two decks 35-44, 2 arcade 45-49; another
// group is reported and answered as group 0.
void GetSolitaireIdRange(int group, int* first, int* last);
// 0, 1 or 2 by the id's range; 0 outside 0-49.
int GetSolitaireGroup(int id);

// The information panel's record of a variant.
struct SolitaireGameInfoEntry {
  int32_t id = -1;
  std::string nameKey;
  int32_t decks = 0;
  std::string difficultyKey;
  std::string akaKey;
  std::string descriptionKey;
  int32_t picture = 0;
};
// False (and the record untouched) outside 0-49.
bool FindGameInfo(int id, SolitaireGameInfoEntry& out);

// The variant's menu command (3101008 + id) and its item's text key.
constexpr int32_t SOL_FIRST_VARIANT_COMMAND = 3101008;
inline int32_t GetVariantMenuCommand(int id) { return SOL_FIRST_VARIANT_COMMAND + id; }
const char* VariantMenuKey(int id);

// The base amount of the variant's win reward (trigger 196 + id); 0
// outside 0-49.
constexpr int32_t SOL_FIRST_TRIGGER = 196;
int32_t SolitaireRewardBase(int id);

// Piles whose rollover label shows their card count instead of a name.
bool IsCountPileOf(int id, int pile);
// The y of a named pile's label over its outline anchor's y.
int PileLabelY(int id, int kind, int anchorY);
// Where the stock's count stands, from the stock's anchor.
void StockCountPosition(int id, int& x, int& y);

}  // namespace sol
