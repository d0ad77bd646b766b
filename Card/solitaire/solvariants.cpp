#include "Card/solitaire/solvariants.h"

#include <array>

#include "Card/solitaire/solsettings.h"
#include "kivlib/platform/osutil.h"

namespace sol {

namespace {

// Columns: piles, arcade, two packs, stock, search, deals in PrepareDeck, undo.
constexpr std::array<SolVariantTraits, SOL_NUM_VARIANTS> kTraits = {{
    {6, false, false, true, false, false, true},     // 0 Aces Up
    {17, false, false, false, false, false, true},   // 1 Baker's Dozen
    {8, false, false, true, true, false, true},      // 2 Baroness
    {12, false, false, false, false, false, true},   // 3 Beleaguered Castle
    {5, false, false, true, false, true, true},      // 4 Betsy Ross
    {13, false, false, true, false, true, true},     // 5 Bowling
    {15, false, false, true, true, false, true},     // 6 Bristol
    {10, false, false, true, false, true, true},     // 7 Calculation
    {10, false, false, true, true, false, true},     // 8 Canfield
    {14, false, false, true, true, false, false},    // 9 Clock
    {18, false, false, true, false, true, true},     // 10 Cribbage Square
    {14, false, false, true, true, false, true},     // 11 Eagle Wing
    {20, false, false, false, true, false, true},    // 12 Eight Off
    {13, false, false, false, false, false, true},   // 13 Eliminator
    {8, false, false, true, false, false, false},    // 14 Euchre solitaire
    {11, false, false, false, false, false, true},   // 15 Flower Garden
    {14, false, false, false, false, false, true},   // 16 Fortress
    {16, false, false, false, true, false, true},    // 17 FreeCell
    {10, false, false, true, true, false, true},     // 18 Four Seasons
    {4, false, false, false, false, false, true},    // 19 Gaps
    {8, false, false, true, true, false, true},      // 20 Golf
    {12, false, false, true, true, false, true},     // 21 Klondike
    {20, false, false, false, false, false, true},   // 22 La Belle Lucie
    {17, false, false, false, true, false, true},    // 23 Nestor
    {18, false, false, false, true, false, true},    // 24 Penguin
    {27, false, false, true, false, true, true},     // 25 Poker Square
    {11, false, false, true, true, false, true},     // 26 Pyramid
    {7, false, false, true, false, false, true},     // 27 Scorpion
    {18, false, false, false, true, false, true},    // 28 Sea Haven Towers
    {22, false, false, false, false, false, true},   // 29 Shamrocks
    {31, false, false, true, false, false, true},    // 30 Slide
    {7, false, false, true, false, false, true},     // 31 Spiderette
    {13, false, false, true, false, false, true},    // 32 Strategy
    {19, false, false, false, false, false, true},   // 33 Triplets
    {11, false, false, false, false, false, true},   // 34 Yukon
    {15, false, true, true, false, false, true},     // 35 Aces and Kings
    {18, false, true, true, false, false, true},     // 36 Alhambra
    {20, false, true, true, false, false, true},     // 37 Batsford
    {29, false, true, true, false, false, true},     // 38 Colorado
    {19, false, true, true, false, false, true},     // 39 Forty Thieves
    {25, false, true, true, false, false, true},     // 40 Mount Olympus
    {17, false, true, true, false, false, true},     // 41 Red and Black
    {10, false, true, true, false, false, true},     // 42 Spider
    {18, false, true, true, false, false, true},     // 43 Sultan
    {19, false, true, true, false, false, true},     // 44 Terrace
    {2, true, false, true, false, false, false},     // 45 Three Towers
    {7, true, false, true, false, true, false},      // 46 Best 21
    {6, true, false, true, false, true, false},      // 47 Fast 21
    {2, true, false, true, false, false, false},     // 48 Pick 2
    {2, true, false, true, false, false, false},     // 49 Sum 11
}};

bool InRange(int id) { return id >= 0 && id < SOL_NUM_VARIANTS; }

}  // namespace

const SolVariantTraits& GetVariantTraits(int id) {
  if (!InRange(id)) {
    Assert("false", __FILE__, __LINE__);
    id = 0;
  }
  return kTraits[static_cast<size_t>(id)];
}

bool IsArcadeId(int id) { return InRange(id) && kTraits[static_cast<size_t>(id)].arcade; }
bool IsTwoPackId(int id) { return InRange(id) && kTraits[static_cast<size_t>(id)].twoPacks; }

bool VariantHasStock(int id) {
  if (!InRange(id)) {
    Assert("false", __FILE__, __LINE__);
    return false;
  }
  return kTraits[static_cast<size_t>(id)].hasStock;
}

bool VariantSearchesDeal(int id) { return InRange(id) && kTraits[static_cast<size_t>(id)].searchesDeal; }
bool VariantDealsInPrepare(int id) { return InRange(id) && kTraits[static_cast<size_t>(id)].dealsInPrepare; }
bool VariantHasUndo(int id) { return !InRange(id) || kTraits[static_cast<size_t>(id)].hasUndo; }
int VariantPileCount(int id) { return GetVariantTraits(id).piles; }

}  // namespace sol
