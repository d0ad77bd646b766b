// The solitaire settings block: its layout and defaults, the stats halves,
// the accessors' range checks, and the options tables and restart rules.
#include <gtest/gtest.h>

#include <string>

#include "Card/solitaire/solsettings.h"
#include "host/host.h"
#include "kivlib/platform/recordstream.h"

namespace {

using namespace sol;

// Takes the block by value because Sync works in both directions, filling the block when the
// stream holds data. Running it on a copy leaves the caller's block as it was.
std::string Bytes(SolitaireSettingsBlock block) {
  RecordStream out;
  block.Sync(out);
  return out.Bytes();
}

// Each byte goes through uint8_t first, since a plain char may be signed and would spread its sign
// over the higher bits. The last byte is widened before its shift, which would otherwise reach an
// int's sign bit. Bytes 01 00 02 00 give 0x00020001.
uint32_t U32At(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
                               static_cast<uint8_t>(b[at + 2]) << 16) |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

// Counts over the whole debug text, whatever was there before, so callers compare two counts
// instead of expecting a fixed one.
size_t AssertCount() {
  const std::string& text = host::Headless().DebugText();
  size_t count = 0;
  for (size_t at = text.find("Assert:"); at != std::string::npos; at = text.find("Assert:", at + 1)) ++count;
  return count;
}

// The offsets follow from the field sizes: 50 option bytes and 2 of padding make 52, 50 words
// reach 252, five arcade bests 272, the current game 276, 50 favourite bytes 326, and 2 more of
// padding close the block at 328.
TEST(SolSettingsBlock, FieldsLieLittleEndianAtTheirOffsets) {
  SolitaireSettingsBlock block;
  block.options[3] = 0x21;
  block.options[49] = 0x40;
  block.stats[0] = 0x00020001;
  block.stats[49] = 0x12345678;
  block.arcadeBest[0] = 1000;
  block.arcadeBest[4] = -7;
  block.currentGame = 33;
  block.favorites[0] = 1;
  block.favorites[49] = 1;
  const std::string b = Bytes(block);
  ASSERT_EQ(b.size(), 328u);
  EXPECT_EQ(static_cast<uint8_t>(b[3]), 0x21);
  EXPECT_EQ(static_cast<uint8_t>(b[49]), 0x40);
  EXPECT_EQ(b[50], 0);
  EXPECT_EQ(b[51], 0);
  EXPECT_EQ(U32At(b, 52), 0x00020001u);
  EXPECT_EQ(U32At(b, 52 + 4 * 49), 0x12345678u);
  EXPECT_EQ(U32At(b, 252), 1000u);
  EXPECT_EQ(U32At(b, 268), static_cast<uint32_t>(-7));
  EXPECT_EQ(U32At(b, 272), 33u);
  EXPECT_EQ(b[276], 1);
  EXPECT_EQ(b[325], 1);
  EXPECT_EQ(b[326], 0);
  EXPECT_EQ(b[327], 0);

  // And back: the same block, and a short one refused.
  RecordStream in(reinterpret_cast<const uint8_t*>(b.data()), b.size());
  SolitaireSettingsBlock read;
  read.Sync(in);
  EXPECT_FALSE(in.Failed());
  EXPECT_EQ(Bytes(read), b);
  // One byte less than the block cuts off padding alone, and even that must make the read fail.
  RecordStream shortIn(reinterpret_cast<const uint8_t*>(b.data()), 327);
  SolitaireSettingsBlock partial;
  partial.Sync(shortIn);
  EXPECT_TRUE(shortIn.Failed());
}

TEST(SolSettingsBlock, DefaultsMakeKlondikeFlipThreeTheOnlyFavouriteAndKeepStatistics) {
  SolitaireSettingsBlock block;
  // Options and favourites start out wrong throughout, so the check passes only if the defaults
  // rewrite both arrays in full.
  block.options.fill(0xFF);
  block.favorites.fill(1);
  block.stats[4] = 0x00050003;
  block.arcadeBest[2] = 400;
  block.SetDefaultOptions();
  EXPECT_EQ(GetGameId(block), 21);
  for (int id = 0; id < SOL_NUM_VARIANTS; ++id) {
    EXPECT_EQ(block.options[static_cast<size_t>(id)], id == 21 ? 0x01 : 0x00) << id;
    EXPECT_EQ(IsFavorite(block, id), id == 21) << id;
  }
  EXPECT_EQ(block.stats[4], 0x00050003);
  EXPECT_EQ(block.arcadeBest[2], 400);

  // The two resets are independent: the defaults left the counts alone, and this one clears them
  // while Klondike's option bit 0 stays set.
  block.ResetStatistics();
  EXPECT_EQ(block.stats[4], 0);
  EXPECT_EQ(block.arcadeBest[2], 0);
  EXPECT_TRUE(TestOptionBit(block, 21, 0));
}

TEST(SolSettingsBlock, OptionBitsChangeOneBitOnly) {
  SolitaireSettingsBlock block;
  block.options[8] = 0x41;
  ChangeOptionBit(block, 8, 2, true);
  EXPECT_EQ(block.options[8], 0x45);
  ChangeOptionBit(block, 8, 0, false);
  EXPECT_EQ(block.options[8], 0x44);
  EXPECT_TRUE(TestOptionBit(block, 8, 6));
  EXPECT_FALSE(TestOptionBit(block, 8, 0));
  ChangeOptionBit(block, 50, 0, true);  // out of range: nothing changes
  EXPECT_FALSE(TestOptionBit(block, 50, 0));
}

// Both halves are unsigned 16-bit counts: 32,768 games is not negative, and
// a count past 65,535 stays at 65,535 instead of spilling into the other.
TEST(SolSettingsBlock, StatsHalvesAreUnsignedAndSaturate) {
  int32_t words[SOL_NUM_VARIANTS] = {};
  // Games played sit in a word's high half, games won in its low half.
  SetPlayedInBlock(words, 7, 32768);
  SetWonInBlock(words, 7, 40000);
  EXPECT_EQ(StatHighHalf(words[7]), 32768);
  EXPECT_EQ(StatLowHalf(words[7]), 40000);
  SetWonInBlock(words, 7, 70000);
  EXPECT_EQ(StatLowHalf(words[7]), 65535);
  EXPECT_EQ(StatHighHalf(words[7]), 32768);
  SetPlayedInBlock(words, 7, 65536);
  EXPECT_EQ(StatHighHalf(words[7]), 65535);
  EXPECT_EQ(StatLowHalf(words[7]), 65535);
  SetPlayedInBlock(words, 7, -3);
  EXPECT_EQ(StatHighHalf(words[7]), 0);
  EXPECT_EQ(StatLowHalf(words[7]), 65535);
  EXPECT_EQ(words[6], 0);
  EXPECT_EQ(words[8], 0);
}

TEST(SolSettingsBlock, OutOfRangeIdsAreReportedAndFallBack) {
  SolitaireSettingsBlock block;
  // Six of the calls below get an id they cannot use, and the count must rise by six. Reading game
  // 0's favourite is in range and adds nothing.
  const size_t before = AssertCount();
  block.currentGame = 77;
  EXPECT_EQ(GetGameId(block), 0);
  // The block still holds 77 here, so the 0 found next shows that the setter stored its fallback.
  SetGameId(block, -1);
  EXPECT_EQ(block.currentGame, 0);
  EXPECT_EQ(GetArcadeBest(block, 44), 0);
  EXPECT_FALSE(SetArcadeBest(block, 50, 9));
  SetFavorite(block, 50, true);
  EXPECT_TRUE(IsFavorite(block, 0));
  // A bad id gets a value of its own here, not game 0's number, which is 14.
  EXPECT_EQ(GetSolitaireVariantNumber(50), 3101000);
  EXPECT_EQ(AssertCount() - before, 6u);
  EXPECT_NE(host::Headless().DebugText().find("solsettings.cpp"), std::string::npos);

  EXPECT_TRUE(SetArcadeBest(block, 49, 321));
  EXPECT_EQ(block.arcadeBest[4], 321);
  EXPECT_EQ(GetArcadeBest(block, 49), 321);
  EXPECT_EQ(AssertCount() - before, 6u);
}

TEST(SolSettingsTables, VariantNumbers) {
  const struct {
    int id, number;
  } cases[] = {{0, 14},  {2, 120},  {4, 140},  {9, 150},  {10, 21},  {14, 170}, {18, 190}, {19, 28},
               {20, 29}, {34, 43},  {35, 100}, {38, 160}, {44, 240}, {45, 290}, {46, 260}, {49, 250}};
  for (const auto& c : cases) EXPECT_EQ(GetSolitaireVariantNumber(c.id), c.number) << c.id;
}

TEST(SolSettingsTables, OptionCountsLabelsAndHelp) {
  const struct {
    int id, count;
  } counts[] = {{0, 1},  {4, 0},  {6, 3},  {8, 3},  {10, 2}, {11, 2}, {12, 3}, {13, 2}, {14, 0},
                {16, 2}, {19, 2}, {20, 3}, {21, 5}, {23, 2}, {24, 3}, {26, 5}, {27, 2}, {34, 1},
                {35, 0}, {49, 0}};
  for (const auto& c : counts) EXPECT_EQ(GetOptionCount(c.id), c.count) << c.id;
  EXPECT_STREQ(OptionLabelKey(13, 0), "SID_SOLITAIRE_ALTERNATINGCOLORS_FOUNDATIONS");
  EXPECT_STREQ(OptionHelpKey(10, 1), "SID_SOLITAIRE_ROLLOVER1_12");
  EXPECT_STREQ(OptionHelpKey(21, 3), "SID_SOLITAIRE_ROLLOVER3_1");
  // A row without a text gives an empty string, not a null pointer.
  EXPECT_STREQ(OptionLabelKey(3, 1), "");
  EXPECT_STREQ(OptionLabelKey(40, 0), "");
  EXPECT_STREQ(OptionLabelKey(40, SOL_OPTION_ROLLOVERHELP), "SID_SOLITAIRE_SHOWROLLOVERHELP");
  EXPECT_STREQ(OptionHelpKey(2, SOL_OPTION_SHOWPLAYABLE), "SID_SOLITAIRE_ROLLOVER30");
  for (int id : {30, 46, 47}) {
    EXPECT_FALSE(OffersShowPlayable(id)) << id;
    EXPECT_STREQ(OptionLabelKey(id, SOL_OPTION_SHOWPLAYABLE), "") << id;
  }
  EXPECT_TRUE(OffersShowPlayable(45));
}

// Spreads the bits over the page's check boxes, bit n to row n, so 0x05 checks rows 0 and 2. The
// radio choice is passed apart from them.
SolOptionPage Page(uint8_t checkedBits, int radio = 0) {
  SolOptionPage page;
  for (int bit = 0; bit < SOL_OPTION_ROWS; ++bit) page.checked[static_cast<size_t>(bit)] = (checkedBits >> bit & 1) != 0;
  page.radio = radio;
  return page;
}

// The restart rules as data: a variant, what is stored, what the page shows,
// and whether that always restarts.
TEST(SolSettingsTables, RestartOptionChanged) {
  // In game 6, going from 0x00 to 0x01 changes row 0 and restarts nothing, but from 0x04 to 0x06
  // row 1 changes while row 2 is on, and that restarts. For Klondike, stored 0x12 already means
  // type 1, so radio 1 is no change, while 0x11 means type 0 and radio 1 restarts.
  const struct {
    int id;
    uint8_t stored, page;
    int radio;
    bool restart;
  } cases[] = {
      {2, 0x00, 0x01, 0, true},    // winnable deals only
      {3, 0x00, 0x01, 0, false},   // in-suit building: only once a move is made
      {19, 0x00, 0x01, 0, false},  {19, 0x00, 0x02, 0, true},  {11, 0x02, 0x00, 0, true},
      {6, 0x00, 0x01, 0, false},   {6, 0x00, 0x05, 0, true},   {6, 0x04, 0x06, 0, true},
      {6, 0x04, 0x04, 0, false},   {8, 0x00, 0x02, 0, false},  {8, 0x04, 0x06, 0, true},
      {8, 0x00, 0x01, 0, true},    {12, 0x00, 0x01, 0, false}, {12, 0x04, 0x05, 0, true},
      {12, 0x00, 0x02, 0, true},   {26, 0x00, 0x02, 0, false}, {26, 0x10, 0x12, 0, true},
      {26, 0x00, 0x08, 0, false},  {26, 0x00, 0x04, 0, true},  {26, 0x40, 0x00, 0, false},
      {5, 0x00, 0x01, 0, false},   {40, 0x00, 0x7F, 0, false},
      // Klondike: the game type counts only while winnable deals are on.
      {21, 0x01, 0x00, 1, false},  {21, 0x11, 0x10, 1, true},  {21, 0x12, 0x10, 1, false},
      {21, 0x01, 0x10, 0, true},   {21, 0x18, 0x10, 3, false}, {21, 0x18, 0x10, 0, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RestartOptionChanged(c.id, c.stored, Page(c.page, c.radio)), c.restart)
        << "variant " << c.id << " stored " << int{c.stored} << " page " << int{c.page} << " radio " << c.radio;
}

TEST(SolSettingsTables, OptionAlwaysRestarts) {
  const struct {
    int id;
    uint8_t page;
    const char* rows;  // the rows 0-4 that always restart
  } cases[] = {
      {1, 0x00, "0"},    {11, 0x00, "01"},  {6, 0x00, "2"},   {6, 0x04, "012"}, {8, 0x00, "02"},
      {8, 0x04, "012"},  {12, 0x00, "12"},  {12, 0x04, "012"}, {21, 0x00, "4"}, {21, 0x10, "01234"},
      {26, 0x00, "024"}, {26, 0x10, "01234"}, {19, 0x00, ""},  {3, 0x01, ""},   {10, 0x03, ""},
  };
  for (const auto& c : cases) {
    std::string rows;
    // Runs past row 4 so that a restart wrongly claimed by row 5 or 6 shows up as an extra digit.
    for (int option = 0; option < 7; ++option)
      if (OptionAlwaysRestarts(c.id, option, Page(c.page))) rows += static_cast<char>('0' + option);
    EXPECT_EQ(rows, c.rows) << "variant " << c.id << " page " << int{c.page};
  }
}

// Bits 0 to 3 stand for types 0 to 3 and the lowest one set counts, so 0x0C gives 2. Bit 4 plays
// no part in 0x18, and no bit at all gives type 0.
TEST(SolSettingsTables, StoredGameType) {
  EXPECT_EQ(StoredGameType(0x01), 0);
  EXPECT_EQ(StoredGameType(0x00), 0);
  EXPECT_EQ(StoredGameType(0x02), 1);
  EXPECT_EQ(StoredGameType(0x0C), 2);
  EXPECT_EQ(StoredGameType(0x18), 3);
}

}  // namespace
