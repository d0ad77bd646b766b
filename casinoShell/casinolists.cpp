/*
 * Constant tables joined to range-checked lookups, all without changing state. A list position
 * goes through an index function to a numeric id, and the id goes through the matching key
 * function to a string key. Card backs, backgrounds and menu commands compute their ids from a
 * first value, while the front styles search a small table. An index or id outside a list never
 * reads past a table: it yields 0, -1, an empty string, null or the first row, depending on the
 * function, so callers must test for the right one.
 */
#include "casinoShell/casinolists.h"

#include <iterator>

namespace casinolists {

namespace {

constexpr int32_t FIRST_BACK = 3150640;
constexpr int32_t FIRST_POKER_BACK = 3150740;
// The backs form two runs of equal length that share one name table, so NUM_CARD_BACKS has to stay
// even and kBackNames has to hold half as many names.
constexpr int BACKS_PER_RUN = NUM_CARD_BACKS / 2;

// The position is the id's offset within its run, so reordering names would rename existing ids.
// Offset 19, PELLOR_BLUE, serves both 3150659 and 3150759.
const char* const kBackNames[BACKS_PER_RUN] = {
    "ARGYLE_BLUE", "ARGYLE_RED",  "BLUE_AND_GOLD", "BLUE_AND_GREEN", "BRIDGE",      "CAMOUFLAGE", "CUBIST_CAFE",
    "DAISY_BLUE",  "DAISY_GREEN", "DAISY_ORANGE",  "DAISY_PURPLE",   "DAISY_RED",   "DECO_OLIVE", "DECO_YK",
    "EGYPTIAN",    "FALL_LEAVES", "FENCE",         "FIESTA",         "GARDENING",   "PELLOR_BLUE", "PELLOR_RED",
    "LABOR_DAY",   "BAROQUE",     "MAP",           "MIRO",           "NW_NATIVE",   "PLANETS",    "RADIOWAVES",
    "ROSE",        "STRIPES",     "TROJAN",        "UMBRELLAS"};

struct NamedId {
  int32_t id;
  const char* key;
};

// These ids rise in steps of 4, so they are stored beside their keys instead of being computed
// from the index.
const NamedId kBigFronts[NUM_BIG_CARD_FRONTS] = {
    {3150140, "SID_CARD_BIGCARDFRONT_BRIDGEJUMBO"},    {3150144, "SID_CARD_BIGCARDFRONT_BRIDGE"},
    {3150148, "SID_CARD_BIGCARDFRONT_POKERJUMBO"},     {3150152, "SID_CARD_BIGCARDFRONT_POKER"},
    {3150156, "SID_CARD_BIGCARDFRONT_SOLITAIREJUMBO"}, {3150160, "SID_CARD_BIGCARDFRONT_SOLITAIRE"}};

constexpr int32_t FIRST_BACKGROUND = 2300000;
// Entry n belongs to id 2300000 + n, so the order is fixed: the last entry, n = 26, is 2300026.
const char* const kBackgroundKeys[NUM_BACKGROUNDS] = {
    "SID_SHELL_BACKGROUNDNAME_BEACH",         "SID_SHELL_BACKGROUNDNAME_CITYSCAPE",
    "SID_SHELL_BACKGROUNDNAME_CUBIST",        "SID_SHELL_BACKGROUNDNAME_BLUEFELT",
    "SID_SHELL_BACKGROUNDNAME_GREENFELT",     "SID_SHELL_BACKGROUNDNAME_REDFELT",
    "SID_SHELL_BACKGROUNDNAME_KNOTS",         "SID_SHELL_BACKGROUNDNAME_MARBLEDPAPER",
    "SID_SHELL_BACKGROUNDNAME_METAL",         "SID_SHELL_BACKGROUNDNAME_MUSIC",
    "SID_SHELL_BACKGROUNDNAME_NOUVEAU",       "SID_SHELL_BACKGROUNDNAME_POLLEN",
    "SID_SHELL_BACKGROUNDNAME_POOLOFLEAVES",  "SID_SHELL_BACKGROUNDNAME_RAINYPANE",
    "SID_SHELL_BACKGROUNDNAME_RUNICWALL",     "SID_SHELL_BACKGROUNDNAME_RUST",
    "SID_SHELL_BACKGROUNDNAME_SKY",           "SID_SHELL_BACKGROUNDNAME_SKYCANVAS",
    "SID_SHELL_BACKGROUNDNAME_SQUARES",       "SID_SHELL_BACKGROUNDNAME_STEELPLATE",
    "SID_SHELL_BACKGROUNDNAME_TABLETOPFALL",  "SID_SHELL_BACKGROUNDNAME_TABLETOPSPRING",
    "SID_SHELL_BACKGROUNDNAME_TABLETOPSUMMER", "SID_SHELL_BACKGROUNDNAME_TABLETOPWINTER",
    "SID_SHELL_BACKGROUNDNAME_TROJANHORSE",   "SID_SHELL_BACKGROUNDNAME_WICKER",
    "SID_SHELL_BACKGROUNDNAME_ZEN"};

constexpr int FIRST_CHARACTER_COMMAND = 100076;

// Our own names: people with one of the casino's portraits, and its ten
// dealers' and gamblers' characters (19 to 28).
const DefaultHighScoreName kDefaultNames[NUM_DEFAULT_HIGH_SCORE_NAMES] = {
    {"Ada", -1, 0},     {"Bruno", -1, 1},   {"Cleo", -1, 2},    {"Dario", -1, 3},   {"Elsa", -1, 4},
    {"Flint", -1, 5},   {"Gwen", -1, 6},    {"Hank", -1, 7},    {"Ines", -1, 8},    {"Jules", -1, 9},
    {"Kasia", -1, 10},  {"Lars", -1, 11},   {"Maud", -1, 12},   {"Ned", -1, 13},    {"Opal", -1, 14},
    {"Percy", -1, 15},  {"Queenie", -1, 16}, {"Rufus", -1, 17}, {"Sadie", -1, 18},  {"Theo", -1, 19},
    {"Ursula", -1, 20}, {"Vince", -1, 21},  {"Wanda", -1, 22},  {"Xavier", -1, 23}, {"Yara", -1, 24},
    {"Zack", -1, 0},    {"Astrid", -1, 1},  {"Boris", -1, 2},   {"Celia", -1, 3},   {"Dexter", -1, 4},
    {"Estelle", -1, 5}, {"Ferris", -1, 6},  {"Goldie", -1, 7},  {"Horace", -1, 8},  {"Ivy", -1, 9},
    {"Jasmine", -1, 10}, {"Lucky", 19, 0},  {"Dutch", 20, 0},   {"Ruby", 21, 0},    {"Ace", 22, 0},
    {"Penny", 23, 0},   {"Sly", 24, 0},     {"Dolly", 25, 0},   {"Chip", 26, 0},    {"Duke", 27, 0},
    {"Stella", 28, 0}};

// Linear search that returns the first match, or null when no row has the id. The pointer refers
// to a string literal and must not be freed.
const char* FindKey(const NamedId* table, size_t count, int32_t id) {
  for (size_t i = 0; i < count; ++i)
    if (table[i].id == id) return table[i].key;
  return nullptr;
}

}  // namespace

int32_t CardBackId(int index) {
  if (index < 0 || index >= NUM_CARD_BACKS) return 0;
  // Index 31 ends the first run at 3150671; index 32 starts the poker run at 3150740, skipping the
  // numbers between them.
  return index < BACKS_PER_RUN ? FIRST_BACK + index : FIRST_POKER_BACK + (index - BACKS_PER_RUN);
}

std::string CardBackKey(int32_t id) {
  // Each range test comes before its subtraction, which keeps the table offset within 0..31. An id
  // in the gap, such as 3150700, fails both tests and gets the empty string.
  if (id >= FIRST_BACK && id < FIRST_BACK + BACKS_PER_RUN)
    return std::string("SID_CARD_BIGCARDBACK_") + kBackNames[id - FIRST_BACK];
  if (id >= FIRST_POKER_BACK && id < FIRST_POKER_BACK + BACKS_PER_RUN)
    return std::string("SID_CARD_BIGCARDBACK_POKER_") + kBackNames[id - FIRST_POKER_BACK];
  return std::string();
}

int32_t BigCardFrontId(int index) {
  return index >= 0 && index < NUM_BIG_CARD_FRONTS ? kBigFronts[index].id : 0;
}

const char* BigCardFrontKey(int32_t id) { return FindKey(kBigFronts, std::size(kBigFronts), id); }

int32_t BackgroundId(int index) {
  return index >= 0 && index < NUM_BACKGROUNDS ? FIRST_BACKGROUND + index : -1;
}

const char* BackgroundKey(int32_t id) {
  return id >= FIRST_BACKGROUND && id < FIRST_BACKGROUND + NUM_BACKGROUNDS ? kBackgroundKeys[id - FIRST_BACKGROUND]
                                                                           : nullptr;
}

// Excludes two ids and accepts every other number, listed or not, so the caller has to bring an id
// from the song list.
bool IsSongKnown(int32_t id) { return id != 2405590 && id != 2405595; }

int CharacterMenuCommand(int index) {
  return index >= 0 && index < NUM_CHARACTER_COMMANDS ? FIRST_CHARACTER_COMMAND + index : -1;
}

// An index outside 0..45 falls back to row 0, so the reference is always valid. Rows 36 to 45
// carry characters 19 to 28; the rows before them carry portraits.
const DefaultHighScoreName& DefaultHighScoreRow(int index) {
  return kDefaultNames[index >= 0 && index < NUM_DEFAULT_HIGH_SCORE_NAMES ? index : 0];
}

}  // namespace casinolists
