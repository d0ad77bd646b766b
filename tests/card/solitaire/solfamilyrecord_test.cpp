// The saved records of Klondike's family: each game's size, a sound record
// read back the same, and the faults a damaged one is refused for.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "Card/oldcardcode.h"
#include "Card/solitaire/solgamerecord.h"
#include "Card/solitaire/solrules.h"
#include "kivlib/platform/recordstream.h"

namespace {

using namespace sol;

struct RecordSize {
  int id;
  int size;
};

// Yukon and Scorpion keep every place a column can fill: their records are
// longer than the 22 places a column once had.
const RecordSize kSizes[] = {{34, 1696}, {8, 1628}, {11, 1628}, {27, 1588}, {31, 1596}, {6, 1696}, {32, 1628}};

// The places of the record's p-th stored pile, in the order it stores them.
std::vector<uint8_t>& Stored(SolGameRecord& record, size_t p) { return *record.Slots(record.layout->piles[p].pile); }

// The deck in creation order, the first `dealt` deck indices laid on the
// stored piles in order, each up to its limit; the rest in the stock.
SolGameRecord SoundRecord(int id, int dealt) {
  SolGameRecord record(id);
  const std::vector<SolCardFace> deck = DeckComposition(id);
  for (size_t i = 0; i < deck.size(); ++i) {
    record.common.codes[i] = PackCard(deck[i].rank, deck[i].oldSuit);
    record.common.dealCodes[i] = record.common.codes[i];
  }
  int index = 0;
  for (size_t p = 0; p < record.layout->piles.size() && index < dealt; ++p)
    for (int k = 0; k < record.layout->piles[p].limit && index < dealt; ++k) {
      Stored(record, p)[static_cast<size_t>(k)] = static_cast<uint8_t>(index);
      record.common.inPlay[static_cast<size_t>(index++)] = 1;
    }
  record.common.deckTop = static_cast<int8_t>(51 - dealt);
  record.common.stockCount = 0;
  return record;
}

std::string Bytes(SolGameRecord record) {
  RecordStream out;
  record.Sync(out);
  return out.Bytes();
}

bool Reads(int id, const std::string& bytes, std::string* why = nullptr) {
  SolGameRecord record(id);
  return ReadSolGameRecord(id, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), record, why);
}

TEST(SolFamilyRecord, EachGameHasItsSizeAndReadsBackWhatItWrote) {
  for (const RecordSize& row : kSizes) {
    EXPECT_EQ(SolGameRecordSize(row.id), row.size) << row.id;
    EXPECT_EQ(SolRecordSize(row.id), row.size) << row.id;
    const std::string bytes = Bytes(SoundRecord(row.id, 40));
    ASSERT_EQ(bytes.size(), static_cast<size_t>(row.size)) << row.id;
    std::string why;
    EXPECT_TRUE(Reads(row.id, bytes, &why)) << row.id << ": " << why;
    SolGameRecord again(row.id);
    ASSERT_TRUE(ReadSolGameRecord(row.id, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), again));
    EXPECT_EQ(Bytes(again), bytes) << row.id;
  }
  EXPECT_EQ(SolGameRecordSize(21), 1688) << "Klondike's record keeps its size";
}

TEST(SolFamilyRecord, AYukonColumnOfTwentySevenCardsIsKept) {
  SolGameRecord record(34);
  std::vector<uint8_t>& column = *record.Slots(0);
  ASSERT_EQ(column.size(), 27u);
  const std::vector<SolCardFace> deck = DeckComposition(34);
  for (size_t i = 0; i < deck.size(); ++i) record.common.dealCodes[i] = record.common.codes[i] = PackCard(deck[i].rank, deck[i].oldSuit);
  for (int k = 0; k < 27; ++k) {
    column[static_cast<size_t>(k)] = static_cast<uint8_t>(k);
    record.common.inPlay[static_cast<size_t>(k)] = 1;
  }
  const std::string bytes = Bytes(record);
  SolGameRecord back(34);
  std::string why;
  ASSERT_TRUE(ReadSolGameRecord(34, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), back, &why)) << why;
  EXPECT_EQ(back.Slots(0)->at(26), 26);
}

TEST(SolFamilyRecord, ADamagedRecordIsRefused) {
  struct Fault {
    const char* what;
    void (*spoil)(SolGameRecord&);
  };
  const Fault faults[] = {
      {"a card in two places", [](SolGameRecord& r) { Stored(r, 1)[0] = Stored(r, 0)[0]; }},
      {"a card after an empty place", [](SolGameRecord& r) { Stored(r, 0)[0] = SOL_NO_CARD; }},
      {"a card in play in no pile", [](SolGameRecord& r) { r.common.inPlay[50] = 1; }},
      {"a pile off the table", [](SolGameRecord& r) { r.nextY[2] = 100000; }},
      {"a base rank of 20", [](SolGameRecord& r) { r.counters[0] = 20; }},
  };
  for (const Fault& fault : faults) {
    SolGameRecord record = SoundRecord(8, 30);
    fault.spoil(record);
    EXPECT_FALSE(Reads(8, Bytes(record))) << fault.what;
  }
  const std::string sound = Bytes(SoundRecord(8, 30));
  EXPECT_FALSE(Reads(8, sound.substr(0, sound.size() - 1))) << "cut short";
}

TEST(SolFamilyRecord, SpiderettesClearedRunsMustMatchItsScore) {
  SolGameRecord record = SoundRecord(31, 21);
  // Thirteen cards off the table: in play, in no pile.
  for (int i = 39; i < 52; ++i) record.common.inPlay[static_cast<size_t>(i)] = 1;
  record.common.score = 13;
  EXPECT_TRUE(Reads(31, Bytes(record)));
  record.common.score = 12;
  EXPECT_FALSE(Reads(31, Bytes(record)));
}

}  // namespace

namespace {

// The fuzz target's seeds, one a game as dealt, are sound records.
TEST(SolFamilyRecord, TheFuzzSeedsAreSound) {
  const std::pair<int, const char*> seeds[] = {{34, "yukon-dealt"},     {8, "canfield-dealt"},
                                               {11, "eagle-dealt"},     {27, "scorpion-dealt"},
                                               {31, "spiderette-dealt"}, {6, "bristol-dealt"},
                                               {32, "strategy-dealt"}};
  for (const auto& [id, name] : seeds) {
    std::ifstream in(std::string(PELLOR_FIXTURES) + "/../fuzz/corpus/solrecord_fuzz/" + name, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why;
    EXPECT_TRUE(Reads(id, bytes, &why)) << name << ": " << why;
  }
}

}  // namespace
