/*
 * Answers questions about a solitaire variant from its id by looking up constant tables; no state
 * is kept between calls, so they may come in any order. The traits share one row per id, while
 * name keys with tutorial stems, help anchors and stock positions have tables of their own in the
 * same id order. The id is tested before it becomes an index, but what an outside id yields
 * differs by function: row 0, false, true, an empty string or the point (0, 0). Returned strings
 * and the row reference point to static data, so callers must not free them.
 */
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

// Guards the std::array lookups, whose operator[] makes no promise to check the range. The test
// must come before the cast to size_t, which would turn a negative id into a huge index.
bool InRange(int id) { return id >= 0 && id < SOL_NUM_VARIANTS; }

// The name keys and tutorial stems, by id; the stem is the name's word
// after "SID_SOLITAIRE_" unless the second column says otherwise.
struct Names {
  // A string key, not the text shown to the player. It must begin with SID_SOLITAIRE_, because
  // TutorialStem may skip that many characters at its front.
  const char* nameKey;
  // Null means that the stem is cut from nameKey. It is spelled out where the tutorial word
  // differs: id 14 has EUCHRESOLITAIRE, where the cut would give EUCHRE.
  const char* stem;
};
// Rows are matched to ids by place alone, two to a line, so id 17 is the second entry of the ninth
// line. A row missing in the middle would shift the names after it, and the array would still
// compile with null keys at its end.
constexpr std::array<Names, SOL_NUM_VARIANTS> kNames = {{
    {"SID_SOLITAIRE_ACESUP", nullptr},           {"SID_SOLITAIRE_BAKERSDOZEN", nullptr},
    {"SID_SOLITAIRE_BARONESS", nullptr},         {"SID_SOLITAIRE_BELEAGUREDCASTLE", nullptr},
    {"SID_SOLITAIRE_BETSYROSS", nullptr},        {"SID_SOLITAIRE_BOWLING", nullptr},
    {"SID_SOLITAIRE_BRISTOL", nullptr},          {"SID_SOLITAIRE_CALCULATION", nullptr},
    {"SID_SOLITAIRE_CANFIELD", nullptr},         {"SID_SOLITAIRE_CLOCK", nullptr},
    {"SID_SOLITAIRE_CRIBBAGESQUARE", nullptr},   {"SID_SOLITAIRE_EAGLEWING", nullptr},
    {"SID_SOLITAIRE_EIGHTOFF", nullptr},         {"SID_SOLITAIRE_ELIMINATOR", nullptr},
    {"SID_SOLITAIRE_EUCHRE", "EUCHRESOLITAIRE"}, {"SID_SOLITAIRE_FLOWERGARDEN", nullptr},
    {"SID_SOLITAIRE_FORTRESS", nullptr},         {"SID_SOLITAIRE_FOURFREE", "FOUR_FREE"},
    {"SID_SOLITAIRE_FOURSEASONS", "FOUR_SEASONS"}, {"SID_SOLITAIRE_GAPS", nullptr},
    {"SID_SOLITAIRE_GOLF", nullptr},             {"SID_SOLITAIRE_KLONDIKE", nullptr},
    {"SID_SOLITAIRE_LABELLELUCIE", "LA_BELLE_LUCIE"}, {"SID_SOLITAIRE_NESTOR", nullptr},
    {"SID_SOLITAIRE_PENGUIN", nullptr},          {"SID_SOLITAIRE_POKERSQUARE", "POKER_SQUARE"},
    {"SID_SOLITAIRE_PYRAMID", nullptr},          {"SID_SOLITAIRE_SCORPION", nullptr},
    {"SID_SOLITAIRE_SEAHAVENTOWERS", "SEAHAVEN_TOWERS"}, {"SID_SOLITAIRE_SHAMROCKS", nullptr},
    {"SID_SOLITAIRE_SLIDE", nullptr},            {"SID_SOLITAIRE_SPIDERETTE", nullptr},
    {"SID_SOLITAIRE_STRATEGY", nullptr},         {"SID_SOLITAIRE_TRIPLETS", nullptr},
    {"SID_SOLITAIRE_YUKON", nullptr},            {"SID_SOLITAIRE_ACESANDKINGS", nullptr},
    {"SID_SOLITAIRE_ALHAMBRA", nullptr},         {"SID_SOLITAIRE_BATSFORD", nullptr},
    {"SID_SOLITAIRE_COLORADO", nullptr},         {"SID_SOLITAIRE_FORTYTHIEVES", "FORTY_THIEVES"},
    {"SID_SOLITAIRE_MOUNTOLYMPUS", "MOUNT_OLYMPUS"}, {"SID_SOLITAIRE_REDANDBLACK", "RED_AND_BLACK"},
    {"SID_SOLITAIRE_SPIDER", nullptr},           {"SID_SOLITAIRE_SULTAN", nullptr},
    {"SID_SOLITAIRE_TERRACE", nullptr},          {"SID_SOLITAIRE_3TOWERS", nullptr},
    {"SID_SOLITAIRE_BEST21", nullptr},           {"SID_SOLITAIRE_FAST21", "FAST_21"},
    {"SID_SOLITAIRE_PICK2", "PICK_2"},           {"SID_SOLITAIRE_SUM11", nullptr},
}};
// sizeof counts the closing null character of the literal, so one is taken off: 15 - 1 = 14
// characters to skip.
constexpr size_t kNamePrefix = sizeof("SID_SOLITAIRE_") - 1;

}  // namespace

const SolVariantTraits& GetVariantTraits(int id) {
  // A reference has no empty value to return, so an outside id is reported and then replaced by a
  // valid one. A call with id 50 reads the row of Aces Up, with its 6 piles.
  if (!InRange(id)) {
    Assert("false", __FILE__, __LINE__);
    id = 0;
  }
  return kTraits[static_cast<size_t>(id)];
}

// The range test stands first in the &&, so an outside id gives false without touching the table
// and, unlike GetVariantTraits, without an assertion.
bool IsArcadeId(int id) { return InRange(id) && kTraits[static_cast<size_t>(id)].arcade; }
bool IsTwoPackId(int id) { return InRange(id) && kTraits[static_cast<size_t>(id)].twoPacks; }

// Tests the id itself instead of going through GetVariantTraits: row 0 has a stock, so that way an
// outside id would be answered with true.
bool VariantHasStock(int id) {
  if (!InRange(id)) {
    Assert("false", __FILE__, __LINE__);
    return false;
  }
  return kTraits[static_cast<size_t>(id)].hasStock;
}

bool VariantSearchesDeal(int id) { return InRange(id) && kTraits[static_cast<size_t>(id)].searchesDeal; }
bool VariantDealsInPrepare(int id) { return InRange(id) && kTraits[static_cast<size_t>(id)].dealsInPrepare; }
// Here an outside id counts as having undo, the opposite of the flags above. Because of the ||,
// the table is still read only for an id in range.
bool VariantHasUndo(int id) { return !InRange(id) || kTraits[static_cast<size_t>(id)].hasUndo; }
// Goes through GetVariantTraits, so an outside id raises the assertion there and yields row 0's
// count, 6.
int VariantPileCount(int id) { return GetVariantTraits(id).piles; }

const char* VariantNameKey(int id) { return InRange(id) ? kNames[static_cast<size_t>(id)].nameKey : ""; }

const char* VariantHelpAnchor(int id) {
  // Five anchors to a line, by id, so id 21 is the second on the fifth line. They are kept apart
  // from the name keys because the words differ: id 17 is "freecell" here, while its name key ends
  // in FOURFREE.
  static constexpr std::array<const char*, SOL_NUM_VARIANTS> kAnchors = {{
      "aces-up",        "bakers-dozen",   "baroness",      "beleaguered-castle", "betsy-ross",
      "bowling",        "bristol",        "calculation",   "canfield",           "clock",
      "cribbage-square", "eagle-wing",    "eight-off",     "eliminator",         "euchre",
      "flower-garden",  "fortress",       "freecell",      "four-seasons",       "gaps",
      "golf",           "klondike",       "la-belle-lucie", "nestor",            "penguin",
      "poker-square",   "pyramid",        "scorpion",      "sea-haven-towers",   "shamrocks",
      "slide",          "spiderette",     "strategy",      "triplets",           "yukon",
      "aces-and-kings", "alhambra",       "batsford",      "colorado",           "forty-thieves",
      "mount-olympus",  "red-and-black",  "spider",        "sultan",             "terrace",
      "three-towers",   "best-21",        "fast-21",       "pick-2",             "sum-11",
  }};
  return InRange(id) ? kAnchors[static_cast<size_t>(id)] : "";
}

const char* TutorialStem(int id) {
  if (!InRange(id)) return "";
  const Names& names = kNames[static_cast<size_t>(id)];
  // The cut needs no copy, since the pointer just moves 14 characters into the literal: for id 21,
  // SID_SOLITAIRE_KLONDIKE becomes KLONDIKE. Id 39 has a stem of its own and returns
  // FORTY_THIEVES.
  return names.stem ? names.stem : names.nameKey + kNamePrefix;
}

SolPoint StockRowPosition(int id) {
  // Nine points to a line, by id. A negative y is valid because the stock stands 100 pixels below
  // the row's position: id 44 has y -78, which puts its stock at 22.
  static constexpr SolPoint kRows[SOL_NUM_VARIANTS] = {
      {72, 280},  {0, 0},     {192, 328}, {0, 0},     {164, 126}, {695, -13}, {132, 327}, {23, 241},  {78, 300},
      {314, 126}, {622, 41},  {148, 319}, {0, 0},     {0, 0},     {100, 60},  {0, 0},     {0, 0},     {0, 0},
      {130, 224}, {0, 0},     {315, 348}, {316, 340}, {0, 0},     {0, 0},     {0, 0},     {670, -55}, {547, -79},
      {21, 293},  {0, 0},     {0, 0},     {618, 239}, {20, 300},  {280, 295}, {0, 0},     {230, 320}, {37, 282},
      {92, 306},  {5, 334},   {319, 348}, {318, 348}, {15, 348},  {13, 301},  {10, 348},  {65, 266},  {9, -78},
      {290, 345}, {72, 168},  {72, 168},  {312, 332}, {312, 333}};
  // An outside id gets (0, 0) without an assertion. The test guards the index here too, since a
  // plain array has no check of its own.
  return id >= 0 && id < SOL_NUM_VARIANTS ? kRows[id] : SolPoint{0, 0};
}

}  // namespace sol
