// The rewards catalogue: the 242 items a player can buy with PellorBucks
// (backgrounds, card backs and fronts, cribbage boards, music, decorations,
// face-creator costumes), ids 10000 to 10241 in id order.
#pragma once

#include <cstdint>

constexpr int32_t CATALOG_FIRST_ID = 10000;
constexpr int CATALOG_ITEM_COUNT = 242;
constexpr int32_t CATALOG_FIRST_COSTUME = 10183;
constexpr int32_t CATALOG_LAST_COSTUME = 10217;

struct CatalogItem {
  int32_t m_nId = 0;
  char m_szName[75] = {};          // the name's string id
  char m_szDescription[301] = {};  // the description's string id
  int32_t m_nPrice = 0;            // in PB
  int32_t m_nView = 0;             // the item's picture: background, card back, song or decor
  int32_t m_aPlacement[15] = {};   // where room decorating places a decor item

  // The placement: its kind (0 for no decor, 1 to 4 by where the item
  // stands, 5 for plaques), five preset positions (-1000: unused) and the
  // bounds of its offsets.
  static constexpr int32_t UNUSED = -1000;
  int32_t GetPlacementKind() const { return m_aPlacement[0]; }
  int32_t GetPresetX(int i) const { return m_aPlacement[1 + 2 * i]; }
  int32_t GetPresetY(int i) const { return m_aPlacement[2 + 2 * i]; }
  bool IsPresetUsed(int i) const { return GetPresetX(i) != UNUSED && GetPresetY(i) != UNUSED; }
  int32_t GetLeast(int axis) const { return m_aPlacement[11 + axis]; }
  int32_t GetGreatest(int axis) const { return m_aPlacement[13 + axis]; }
};

constexpr int CATALOG_PRESETS = 5;

// The catalogue's row r (id 10000 + r); null outside the table.
const CatalogItem* GetCatalogRow(int row);
