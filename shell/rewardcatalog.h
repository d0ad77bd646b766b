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
};

// The catalogue's row r (id 10000 + r); null outside the table.
const CatalogItem* GetCatalogRow(int row);
