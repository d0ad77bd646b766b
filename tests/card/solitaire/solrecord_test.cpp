// The saved records of the solitaire table: the common part keeps a 16-bit
// score, and Klondike's record is refused unless every card is the deck's
// and lies in one place.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "Card/oldcardcode.h"
#include "Card/solitaire/solgamerecord.h"
#include "Card/solitaire/solrecord.h"
#include "Card/solitaire/solrules.h"
#include "kivlib/platform/recordstream.h"

namespace {
namespace solrecord_test {

using namespace sol;

// Builds a Klondike record in memory, streams it to bytes and hands those to the reader, to pin
// down what is accepted and what is refused. SoundRecord supplies the valid starting point, Bytes
// gives its stored form and Reads the verdict. The damage cases lean on SoundRecord being
// accepted, as their refusals would prove nothing otherwise.
constexpr int kKlondike = 21;
constexpr int kKlondikeSize = 1688;
// Klondike's piles: the seven columns, the four foundations, the waste.
constexpr int kWaste = 11;

// Columns hold deck indices 0-27, the waste 28-30, the stock the rest.
SolGameRecord SoundRecord() {
  SolGameRecord record(kKlondike);
  const std::vector<SolCardFace> deck = DeckComposition(kKlondike);
  for (size_t i = 0; i < deck.size(); ++i) {
    record.common.codes[i] = PackCard(deck[i].rank, deck[i].oldSuit);
    // The dealt order is the deck reversed: of 52 cards, deck index 51 goes to place 0 and index 0
    // to place 51.
    record.common.dealCodes[deck.size() - 1 - i] = record.common.codes[i];
  }
  int index = 0;
  // Column c takes c + 1 cards, 28 over the seven, so column 6 ends with deck index 27 and the
  // waste goes on from 28.
  for (int c = 0; c < 7; ++c)
    for (int k = 0; k <= c; ++k) record.cards[static_cast<size_t>(c)][static_cast<size_t>(k)] = static_cast<uint8_t>(index++);
  for (int k = 0; k < 3; ++k) record.cards[kWaste][static_cast<size_t>(k)] = static_cast<uint8_t>(index++);
  for (int i = 0; i < index; ++i) record.common.inPlay[static_cast<size_t>(i)] = 1;
  // Follows from the dealt order: the 52 - 31 = 21 stock cards, indices 31-51, lie at places 0-20,
  // the last at 20. A change to the waste must change both numbers.
  record.common.deckTop = 20;
  record.common.stockCount = 21;
  return record;
}

std::string Bytes(SolGameRecord record) {
  RecordStream out;
  record.Sync(out);
  return out.Bytes();
}

bool Reads(const std::string& bytes, std::string* why = nullptr) {
  SolGameRecord record(kKlondike);
  return ReadSolGameRecord(kKlondike, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), record, why);
}

// Counting the bytes Sync streams ties the size constants to the layout, so a field added to Sync
// alone fails here.
TEST(SolRecord, TheRecordsHaveTheirSizes) {
  RecordStream common;
  SolSnapshot snapshot;
  snapshot.Sync(common);
  EXPECT_EQ(common.GetSize(), static_cast<size_t>(SolSnapshot::SIZE));
  EXPECT_EQ(Bytes(SoundRecord()).size(), static_cast<size_t>(kKlondikeSize));
  EXPECT_EQ(SolRecordSize(kKlondike), kKlondikeSize);
}

// Scores beyond a byte come back: the low byte stays where it always was,
// the high byte goes in the spare byte after the undo flag.
TEST(SolRecord, ScoresRoundTripInSixteenBits) {
  // 300 is 0x012C, stored as 0x2C and 0x01; -100 is 0xFF9C, stored as 0x9C and 0xFF. 156 would
  // turn negative if the low byte alone were read as signed.
  for (int score : {0, 52, 156, 300, -100, -300}) {
    SolGameRecord record = SoundRecord();
    record.common.score = static_cast<int16_t>(score);
    const std::string bytes = Bytes(record);
    EXPECT_EQ(static_cast<uint8_t>(bytes[324 + 1353]), static_cast<uint8_t>(score & 0xFF));
    EXPECT_EQ(static_cast<uint8_t>(bytes[324 + 1359]), static_cast<uint8_t>((score >> 8) & 0xFF));
    SolGameRecord back(kKlondike);
    ASSERT_TRUE(ReadSolGameRecord(kKlondike, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), back));
    EXPECT_EQ(back.common.score, score);
  }
}

TEST(SolRecord, ASoundRecordPassesAndReadsBackTheSame) {
  const std::string bytes = Bytes(SoundRecord());
  std::string why;
  EXPECT_TRUE(Reads(bytes, &why)) << why;
  SolGameRecord back(kKlondike);
  ASSERT_TRUE(ReadSolGameRecord(kKlondike, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), back));
  // Comparing the bytes covers each field Sync writes, with no list of fields to keep up here.
  EXPECT_EQ(Bytes(back), bytes);
}

TEST(SolRecord, DamagedRecordsAreRefused) {
  struct Case {
    const char* what;
    void (*spoil)(SolGameRecord&);
  };
  // The limits follow from the deal: deck indices end at 51, 52 - 28 leaves at most 24 cards for
  // the stock, and index 40 is still in the stock.
  const Case cases[] = {
      {"a card in two places", [](SolGameRecord& r) { r.cards[kWaste][0] = r.cards[6][6]; }},
      {"deck index 200", [](SolGameRecord& r) { r.cards[0][0] = 200; }},
      {"a card after an empty place", [](SolGameRecord& r) { r.cards[1][1] = SOL_NO_CARD; r.cards[1][2] = 1; }},
      {"a card that is not the deck's", [](SolGameRecord& r) { r.common.codes[5] = r.common.codes[6]; }},
      {"a dealt order that is not the deck", [](SolGameRecord& r) { r.common.dealCodes[0] = 0x7F; }},
      {"a stock of 25", [](SolGameRecord& r) { r.common.stockCount = 25; }},
      {"a deck top of 52", [](SolGameRecord& r) { r.common.deckTop = 52; }},
      {"a card in play in no pile", [](SolGameRecord& r) { r.common.inPlay[40] = 1; }},
      {"a pile far off the table", [](SolGameRecord& r) { r.nextY[3] = 100000; }},
      {"a negative playing time", [](SolGameRecord& r) { r.common.elapsed = -1; }},
  };
  for (const Case& c : cases) {
    // A fresh record for each case keeps one case's damage out of the next.
    SolGameRecord record = SoundRecord();
    c.spoil(record);
    EXPECT_FALSE(Reads(Bytes(record))) << c.what;
  }
  std::string bytes = Bytes(SoundRecord());
  EXPECT_FALSE(Reads(bytes.substr(0, bytes.size() - 1))) << "one byte short";
  // Adding a char to a std::string appends a real zero byte, so the length becomes 1689.
  EXPECT_FALSE(Reads(bytes + '\0')) << "one byte long";
  EXPECT_FALSE(IsSoundSolRecord(17, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
      << "a variant without a record";
}

// The fuzz target's seed stays a sound record.
TEST(SolRecord, TheFuzzSeedIsSound) {
  std::ifstream in(std::string(PELLOR_FIXTURES) + "/../fuzz/corpus/solrecord_fuzz/klondike-three-in-waste",
                   std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string why;
  EXPECT_TRUE(Reads(bytes, &why)) << why;
}

}  // namespace solrecord_test
}  // namespace
