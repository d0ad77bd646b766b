/*
 * Keeps the solitaire settings: an option byte per variant, play counts packed two to a word,
 * arcade bests, the current game and the favourites. Small accessors check ids and bits before
 * touching the block, and Sync passes its fields through a record stream in a fixed order. Two
 * constant tables, searched by variant id, give the option texts and the changes that restart a
 * game. The options page is compared with the stored byte through these tables, so a bit number
 * means the same thing in the byte, both tables and the page.
 */
#include "Card/solitaire/solsettings.h"

#include <algorithm>

#include "kivlib/platform/osutil.h"
#include "kivlib/platform/recordstream.h"

namespace sol {

namespace {

bool ValidId(int id) { return id >= 0 && id < SOL_NUM_VARIANTS; }

// The variants' own options: label and rollover-help keys of bits 0-4.
struct OptionRow {
  int id;
  const char* labels[5];
  const char* help[5];
};

// A text's position in its row is its option's bit number, so inserting one shifts the meaning of
// stored bytes and of the masks in kRestart. Unused places are null and must come last, since
// GetOptionCount stops at the first null. Variants without a row, such as 4 and 14, have no
// options of their own.
const OptionRow kOptions[] = {
    {0, {"SID_SOLITAIRE_NOWASTEPILE"}, {"SID_SOLITAIRE_ROLLOVER1"}},
    {1, {"SID_SOLITAIRE_TWOFACEDOWN"}, {"SID_SOLITAIRE_ROLLOVER2"}},
    {2, {"SID_SOLITAIRE_WINNINGHAND"}, {"SID_SOLITAIRE_ROLLOVER29"}},
    {3, {"SID_SOLITAIRE_INSUIT"}, {"SID_SOLITAIRE_ROLLOVER3"}},
    {5, {"SID_SOLITAIRE_HOLDTWOCARDS"}, {"SID_SOLITAIRE_ROLLOVER4"}},
    {6,
     {"SID_SOLITAIRE_KINGSFILL", "SID_SOLITAIRE_INSUIT", "SID_SOLITAIRE_WINNINGHAND"},
     {"SID_SOLITAIRE_ROLLOVER5", "SID_SOLITAIRE_ROLLOVER1_1", "SID_SOLITAIRE_ROLLOVER29"}},
    {7, {"SID_SOLITAIRE_FOURCOLUMNS"}, {"SID_SOLITAIRE_ROLLOVER6"}},
    {8,
     {"SID_SOLITAIRE_THIRTEEN", "SID_SOLITAIRE_FULLBUILDS", "SID_SOLITAIRE_WINNINGHAND"},
     {"SID_SOLITAIRE_ROLLOVER7", "SID_SOLITAIRE_ROLLOVER1_2", "SID_SOLITAIRE_ROLLOVER29"}},
    {9, {"SID_SOLITAIRE_WINNINGHAND"}, {"SID_SOLITAIRE_ROLLOVER29"}},
    {10,
     {"SID_SOLITAIRE_NOWASTEPILE", "SID_SOLITAIRE_SCORINGSUMMARY"},
     {"SID_SOLITAIRE_ROLLOVER8", "SID_SOLITAIRE_ROLLOVER1_12"}},
    {11,
     {"SID_SOLITAIRE_SEVENTEEN", "SID_SOLITAIRE_WINNINGHAND"},
     {"SID_SOLITAIRE_ROLLOVER9", "SID_SOLITAIRE_ROLLOVER29"}},
    {12,
     {"SID_SOLITAIRE_ONLYKINGS", "SID_SOLITAIRE_FOURTORESERVES", "SID_SOLITAIRE_WINNINGHAND"},
     {"SID_SOLITAIRE_ROLLOVER10", "SID_SOLITAIRE_ROLLOVER1_3", "SID_SOLITAIRE_ROLLOVER29"}},
    {13,
     {"SID_SOLITAIRE_ALTERNATINGCOLORS_FOUNDATIONS", "SID_SOLITAIRE_ONECARDRESERVE"},
     {"SID_SOLITAIRE_ROLLOVER11", "SID_SOLITAIRE_ROLLOVER1_4"}},
    {15, {"SID_SOLITAIRE_SIXTEEN"}, {"SID_SOLITAIRE_ROLLOVER12"}},
    {16,
     {"SID_SOLITAIRE_ONLYACES", "SID_SOLITAIRE_ONLYKINGS2"},
     {"SID_SOLITAIRE_ROLLOVER13", "SID_SOLITAIRE_ROLLOVER1_5"}},
    {17, {"SID_SOLITAIRE_WINNINGHAND"}, {"SID_SOLITAIRE_ROLLOVER29"}},
    {18, {"SID_SOLITAIRE_WINNINGHAND"}, {"SID_SOLITAIRE_ROLLOVER29"}},
    {19,
     {"SID_SOLITAIRE_PLAYHIGHER", "SID_SOLITAIRE_TWOREDEALS"},
     {"SID_SOLITAIRE_ROLLOVER14", "SID_SOLITAIRE_ROLLOVER1_6"}},
    {20,
     {"SID_SOLITAIRE_SIXCOLUMNS2", "SID_SOLITAIRE_NOKINGS", "SID_SOLITAIRE_WINNINGHAND"},
     {"SID_SOLITAIRE_ROLLOVER15", "SID_SOLITAIRE_ROLLOVER1_7", "SID_SOLITAIRE_ROLLOVER29"}},
    {21,
     {"SID_SOLITAIRE_FLIPTHREE", "SID_SOLITAIRE_FLIPONE", "SID_SOLITAIRE_FLIPONEONE", "SID_SOLITAIRE_MONEYKLONDIKE",
      "SID_SOLITAIRE_WINNINGHAND"},
     {"SID_SOLITAIRE_ROLLOVER16", "SID_SOLITAIRE_ROLLOVER1_8", "SID_SOLITAIRE_ROLLOVER2_1", "SID_SOLITAIRE_ROLLOVER3_1",
      "SID_SOLITAIRE_ROLLOVER29"}},
    {22, {"SID_SOLITAIRE_ONLYTWOREDEALS"}, {"SID_SOLITAIRE_ROLLOVER17"}},
    {23,
     {"SID_SOLITAIRE_FOURRESERVE", "SID_SOLITAIRE_WINNINGHAND"},
     {"SID_SOLITAIRE_ROLLOVER18", "SID_SOLITAIRE_ROLLOVER29"}},
    {24,
     {"SID_SOLITAIRE_FILLINGRESTRICTED", "SID_SOLITAIRE_FOURTHFIRST", "SID_SOLITAIRE_WINNINGHAND"},
     {"SID_SOLITAIRE_ROLLOVER19", "SID_SOLITAIRE_ROLLOVER1_9", "SID_SOLITAIRE_ROLLOVER29"}},
    {25, {"SID_SOLITAIRE_NOWASTEPILE"}, {"SID_SOLITAIRE_ROLLOVER20"}},
    {26,
     {"SID_SOLITAIRE_COVEREDDOWN", "SID_SOLITAIRE_ALLTOWIN", "SID_SOLITAIRE_NORESERVE", "SID_SOLITAIRE_NOWASTEPILE",
      "SID_SOLITAIRE_WINNINGHAND"},
     {"SID_SOLITAIRE_ROLLOVER21", "SID_SOLITAIRE_ROLLOVER1_10", "SID_SOLITAIRE_ROLLOVER2_2", "SID_SOLITAIRE_ROLLOVER3_2",
      "SID_SOLITAIRE_ROLLOVER29"}},
    {27,
     {"SID_SOLITAIRE_THREEFACEDOWN", "SID_SOLITAIRE_ONLYKINGS2"},
     {"SID_SOLITAIRE_ROLLOVER22", "SID_SOLITAIRE_ROLLOVER1_11"}},
    {28, {"SID_SOLITAIRE_WINNINGHAND"}, {"SID_SOLITAIRE_ROLLOVER29"}},
    {29, {"SID_SOLITAIRE_ONLYACES"}, {"SID_SOLITAIRE_ROLLOVER23"}},
    {30, {"SID_SOLITAIRE_ALLSLIDES"}, {"SID_SOLITAIRE_ROLLOVER24"}},
    {31, {"SID_SOLITAIRE_THREEFACEDOWN"}, {"SID_SOLITAIRE_ROLLOVER25"}},
    {32, {"SID_SOLITAIRE_SIXCOLUMNS"}, {"SID_SOLITAIRE_ROLLOVER26"}},
    {33, {"SID_SOLITAIRE_THREESUITS"}, {"SID_SOLITAIRE_ROLLOVER27"}},
    {34, {"SID_SOLITAIRE_ALTERNATINGCOLORS"}, {"SID_SOLITAIRE_ROLLOVER28"}},
};

const OptionRow* FindOptions(int id) {
  for (const OptionRow& row : kOptions)
    if (row.id == id) return &row;
  return nullptr;
}

// When a changed option restarts the game: the bits in `always` whenever they
// change; the bits in `whenChecked` when they change while the page's box
// `condition` is checked (Klondike: its radio group of game types, 0x0F). The
// help note follows the same rows, except where `noteAlways` is false.
struct RestartRow {
  int id;
  uint8_t always;
  int condition;  // -1: none
  uint8_t whenChecked;
  bool noteAlways;
};

// In the rows with a condition, that box's own bit is also in `always`, so checking or unchecking
// it restarts the game by itself. For 26, 0x15 covers bits 0, 2 and 4, and 0x0A adds bits 1 and 3
// while box 4 is checked.
const RestartRow kRestart[] = {
    {1, 0x01, -1, 0, true},     {2, 0x01, -1, 0, true},     {7, 0x01, -1, 0, true},
    {9, 0x01, -1, 0, true},     {15, 0x01, -1, 0, true},    {17, 0x01, -1, 0, true},
    {18, 0x01, -1, 0, true},    {27, 0x01, -1, 0, true},    {28, 0x01, -1, 0, true},
    {31, 0x01, -1, 0, true},    {32, 0x01, -1, 0, true},    {19, 0x02, -1, 0, false},
    {11, 0x03, -1, 0, true},    {23, 0x03, -1, 0, true},    {6, 0x04, 2, 0x03, true},
    {8, 0x05, 2, 0x02, true},   {20, 0x05, 2, 0x02, true},  {12, 0x06, 2, 0x01, true},
    {24, 0x06, 2, 0x01, true},  {21, 0x10, 4, 0x0F, true},  {26, 0x15, 4, 0x0A, true},
};

const RestartRow* FindRestart(int id) {
  for (const RestartRow& row : kRestart)
    if (row.id == id) return &row;
  return nullptr;
}

constexpr int kKlondike = 21;
constexpr uint8_t kGameTypeBits = 0x0F;

}  // namespace

bool HoldsAverageScore(int id) { return id == 5 || id == 10 || id == 25 || id == 30; }

void SolitaireSettingsBlock::Sync(RecordStream& stream) {
  // The order of these calls and the two skips make up the record's layout; moving a field would
  // put it out of step with records already stored.
  stream.SyncBytes(options.data(), options.size());
  stream.Skip(2);
  for (int32_t& word : stats) stream.Sync(word);
  for (int32_t& best : arcadeBest) stream.Sync(best);
  stream.Sync(currentGame);
  stream.SyncBytes(favorites.data(), favorites.size());
  stream.Skip(2);
}

void SolitaireSettingsBlock::SetDefaultOptions() {
  // Clears the options of all variants, then sets bit 0 for the default one. The statistics and
  // arcade bests are left alone; ResetStatistics handles those.
  options.fill(0);
  options[SOL_DEFAULT_VARIANT] = 0x01;
  currentGame = SOL_DEFAULT_VARIANT;
  favorites.fill(0);
  favorites[SOL_DEFAULT_VARIANT] = 1;
}

void SolitaireSettingsBlock::ResetStatistics() {
  stats.fill(0);
  arcadeBest.fill(0);
}

bool TestOptionBit(const SolitaireSettingsBlock& block, int id, int bit) {
  // Bits 5 to 7 are accepted too, although the variants' own options stop at bit 4. A bad id or
  // bit reads as off.
  if (!ValidId(id) || bit < 0 || bit > 7) return false;
  return (block.options[static_cast<size_t>(id)] >> bit & 1) != 0;
}

void ChangeOptionBit(SolitaireSettingsBlock& block, int id, int bit, bool value) {
  if (!ValidId(id) || bit < 0 || bit > 7) return;
  uint8_t& byte = block.options[static_cast<size_t>(id)];
  const auto mask = static_cast<uint8_t>(1u << bit);
  // The operators work on int, where ~mask has its upper bits set; the cast cuts the result back
  // to one byte. Clearing bit 2 of 0x15 gives 0x11.
  byte = static_cast<uint8_t>(value ? byte | mask : byte & ~mask);
}

// The shift is done unsigned so that a count of 0x8000 or more does not come out negative. A word
// of 0x00050003 has 5 in its high half and 3 in its low half.
int StatHighHalf(int32_t word) { return static_cast<int>(static_cast<uint32_t>(word) >> 16); }
int StatLowHalf(int32_t word) { return static_cast<int>(static_cast<uint32_t>(word) & 0xFFFFu); }

namespace {
// Clamping keeps a count from spilling into its neighbour: 70000 is stored as 65535 and -1 as 0.
uint32_t Half(int value) { return static_cast<uint32_t>(std::clamp(value, 0, 0xFFFF)); }
}  // namespace

// Played games sit in the high half and won games in the low half. Setting 7 here turns 0x00050003
// into 0x00070003. The array must reach index `id`; a null array is ignored without an assertion.
void SetPlayedInBlock(int32_t* words, int id, int value) {
  if (!words || !ASSERT(ValidId(id))) return;
  const auto word = static_cast<uint32_t>(words[id]);
  words[id] = static_cast<int32_t>(Half(value) << 16 | (word & 0xFFFFu));
}

void SetWonInBlock(int32_t* words, int id, int value) {
  if (!words || !ASSERT(ValidId(id))) return;
  const auto word = static_cast<uint32_t>(words[id]);
  // The mask keeps the played count, so the two setters can be called in either order.
  words[id] = static_cast<int32_t>((word & 0xFFFF0000u) | Half(value));
}

int GetGameId(const SolitaireSettingsBlock& block) {
  // The stored number is checked on reading as well, because Sync fills it without a range check;
  // a bad one reads as variant 0.
  if (!ValidId(block.currentGame)) {
    ASSERT(false);
    return 0;
  }
  return block.currentGame;
}

void SetGameId(SolitaireSettingsBlock& block, int id) {
  if (!ValidId(id)) {
    ASSERT(false);
    id = 0;
  }
  block.currentGame = id;
}

int GetArcadeBest(const SolitaireSettingsBlock& block, int id) {
  if (id < SOL_FIRST_ARCADE || id >= SOL_NUM_VARIANTS) {
    ASSERT(false);
    return 0;
  }
  // The array starts at the first arcade variant, so that id uses entry 0 and lower ids have no
  // entry.
  return block.arcadeBest[static_cast<size_t>(id - SOL_FIRST_ARCADE)];
}

// Stores the value as given, without comparing it with the old best; that comparison is up to the
// caller. An id outside the arcade range writes nothing and gives false.
bool SetArcadeBest(SolitaireSettingsBlock& block, int id, int value) {
  if (id < SOL_FIRST_ARCADE || id >= SOL_NUM_VARIANTS) {
    ASSERT(false);
    return false;
  }
  block.arcadeBest[static_cast<size_t>(id - SOL_FIRST_ARCADE)] = value;
  return true;
}

bool IsFavorite(const SolitaireSettingsBlock& block, int id) {
  // Any nonzero byte counts as a favourite, though SetFavorite writes only 0 or 1.
  return ValidId(id) && block.favorites[static_cast<size_t>(id)] != 0;
}

void SetFavorite(SolitaireSettingsBlock& block, int id, bool value) {
  if (!ValidId(id)) {
    ASSERT(false);
    id = 0;
  }
  block.favorites[static_cast<size_t>(id)] = value ? 1 : 0;
}

int GetSolitaireVariantNumber(int id) {
  // Indexed by variant id, so an entry's place matters: id 21 gives 30. The numbers do not follow
  // the ids throughout; id 2 gives 120 between 15 and 16.
  static constexpr int kNumbers[SOL_NUM_VARIANTS] = {
      14,  15,  120, 16,  140, 17,  18,  19,  20,  150,  // 0-9
      21,  22,  23,  24,  170, 25,  26,  27,  190, 28,   // 10-19
      29,  30,  31,  32,  33,  34,  35,  36,  37,  38,   // 20-29
      39,  40,  41,  42,  43,                            // 30-34
      100, 110, 130, 160, 180, 200, 210, 220, 230, 240,  // 35-44
      290, 260, 270, 280, 250,                           // 45-49
  };
  if (!ValidId(id)) {
    ASSERT(false);
    return SOL_STRING_TABLE;
  }
  return kNumbers[id];
}

int GetOptionCount(int id) {
  const OptionRow* row = FindOptions(id);
  if (!row) return 0;
  // The bound of five comes first, as a full row such as Klondike's has no null to stop at.
  int count = 0;
  while (count < 5 && row->labels[count]) ++count;
  return count;
}

const char* OptionLabelKey(int id, int bit) {
  // The two options shared between variants are answered before the table is searched, so they
  // work for variants without a row as well.
  if (bit == SOL_OPTION_SHOWPLAYABLE) return OffersShowPlayable(id) ? "SID_SOLITAIRE_SHOWPLAYABLE" : "";
  if (bit == SOL_OPTION_ROLLOVERHELP) return ValidId(id) ? "SID_SOLITAIRE_SHOWROLLOVERHELP" : "";
  const OptionRow* row = FindOptions(id);
  // The count check keeps null entries from being returned; callers get an empty string for
  // anything that has no text.
  return row && bit >= 0 && bit < GetOptionCount(id) ? row->labels[bit] : "";
}

const char* OptionHelpKey(int id, int bit) {
  if (bit == SOL_OPTION_SHOWPLAYABLE) return OffersShowPlayable(id) ? "SID_SOLITAIRE_ROLLOVER30" : "";
  if (bit == SOL_OPTION_ROLLOVERHELP) return ValidId(id) ? "SID_SOLITAIRE_ROLLOVER4_1" : "";
  const OptionRow* row = FindOptions(id);
  return row && bit >= 0 && bit < GetOptionCount(id) ? row->help[bit] : "";
}

bool OffersShowPlayable(int id) { return ValidId(id) && id != 30 && id != 46 && id != 47; }

// Gives the lowest set bit among 1 to 3, and 0 when none of them is set, whether or not bit 0 is.
// So 0x01 and 0x00 both give type 0, and 0x06 gives type 1.
int StoredGameType(uint8_t bits) {
  for (int type = 1; type <= 3; ++type)
    if (bits >> type & 1) return type;
  return 0;
}

namespace {

// The bits of `mask` that differ between the stored byte and the page; for
// Klondike's game-type group, the radio selection against the stored type.
bool Differs(int id, uint8_t mask, uint8_t stored, const SolOptionPage& page) {
  for (int bit = 0; bit < 5; ++bit) {
    if (!(mask >> bit & 1)) continue;
    // Klondike's bits 0 to 3 are a radio group, so the page holds them as one selection and not as
    // boxes; they are compared after the loop.
    if (id == kKlondike && bit < 4) continue;
    if (((stored >> bit & 1) != 0) != page.checked[static_cast<size_t>(bit)]) return true;
  }
  // Counts only if the mask touches the group: 0x10 skips it, 0x0F includes it. A stored 0x01
  // against radio selection 2 compares type 0 with 2 and reports a change.
  return id == kKlondike && (mask & kGameTypeBits) && StoredGameType(stored) != page.radio;
}

}  // namespace

// The condition is read from the page, not from the stored byte. For 26, with 0x10 stored and
// boxes 1 and 4 checked, the first test finds no change, but box 4 is checked and bit 1 differs,
// so the answer is true.
bool RestartOptionChanged(int id, uint8_t stored, const SolOptionPage& page) {
  const RestartRow* row = FindRestart(id);
  if (!row) return false;
  if (Differs(id, row->always, stored, page)) return true;
  return row->condition >= 0 && page.checked[static_cast<size_t>(row->condition)] &&
         Differs(id, row->whenChecked, stored, page);
}

// Tells whether changing this option would restart the game as the page now stands, not whether it
// has been changed. For Klondike option 1 it is true only while box 4 is checked. For 19 it is
// false throughout, although changing bit 1 there does restart.
bool OptionAlwaysRestarts(int id, int option, const SolOptionPage& page) {
  const RestartRow* row = FindRestart(id);
  if (!row || !row->noteAlways || option < 0 || option >= 5) return false;
  if (row->always >> option & 1) return true;
  return row->condition >= 0 && page.checked[static_cast<size_t>(row->condition)] && (row->whenChecked >> option & 1);
}

}  // namespace sol
