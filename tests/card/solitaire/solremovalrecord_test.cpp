// The saved records of the removal games: each game's size, a sound record
// read back the same, the faults a damaged one is refused for, and the fuzz
// target's seeds.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "Card/oldcardcode.h"
#include "Card/solitaire/solgamerecord.h"
#include "Card/solitaire/solrules.h"
#include "kivlib/platform/recordstream.h"

namespace {
namespace solremovalrecord_test {

using namespace sol;

// Pyramid keeps every card of its stock pile: 22 bytes more than the one
// place it once had.
const std::pair<int, int> kSizes[] = {{2, 1576}, {19, 1452}, {23, 1612}, {26, 1794}, {33, 1624}};

// The deck in creation order, every card laid on the piles in order, each
// pile filled to its places.
SolGameRecord SoundRecord(int id) {
  SolGameRecord record(id);
  const std::vector<SolCardFace> deck = DeckComposition(id);
  for (size_t i = 0; i < deck.size(); ++i) {
    record.common.codes[i] = PackCard(deck[i].rank, deck[i].oldSuit);
    record.common.dealCodes[i] = record.common.codes[i];
  }
  size_t index = 0;
  for (std::vector<uint8_t>& slots : record.cards)
    for (uint8_t& slot : slots)
      if (index < deck.size()) {
        record.common.inPlay[index] = 1;
        slot = static_cast<uint8_t>(index++);
      }
  record.drawsLeft = 1;
  return record;
}

std::string Bytes(SolGameRecord record) {
  RecordStream out;
  record.Sync(out);
  return out.Bytes();
}

bool Reads(int id, const std::string& bytes, std::string* why = nullptr) {
  SolGameRecord back(id);
  return ReadSolGameRecord(id, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), back, why);
}

TEST(RemovalRecord, EachGameHasItsSizeAndReadsBackWhatItWrote) {
  for (const auto& [id, size] : kSizes) {
    EXPECT_EQ(SolRecordSize(id), size) << id;
    const std::string bytes = Bytes(SoundRecord(id));
    ASSERT_EQ(bytes.size(), static_cast<size_t>(size)) << id;
    std::string why;
    ASSERT_TRUE(Reads(id, bytes, &why)) << id << ": " << why;
    EXPECT_TRUE(IsSoundSolRecord(id, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) << id;
    SolGameRecord back(id);
    ReadSolGameRecord(id, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), back);
    EXPECT_EQ(Bytes(back), bytes) << id;
  }
}

TEST(RemovalRecord, PyramidKeepsTwentyFourStockPileCardsAndItsLinks) {
  SolGameRecord record = SoundRecord(26);
  // The stock pile (8) is filled after the discard pile in the record, so
  // the piles are laid again: 24 cards there, the other 28 in the pyramid.
  for (auto& slots : record.cards) slots.assign(slots.size(), SOL_NO_CARD);
  for (int i = 0; i < 52; ++i) record.cards[i < 24 ? 8 : 0][static_cast<size_t>(i < 24 ? i : i - 24)] = static_cast<uint8_t>(i);
  record.links[52 * 1 + 30] = 40;
  record.links[52 * 3 + 30] = 40;
  const std::string bytes = Bytes(record);
  SolGameRecord back(26);
  ASSERT_TRUE(ReadSolGameRecord(26, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), back));
  EXPECT_EQ(back.cards[8], record.cards[8]);
  EXPECT_EQ(back.links[52 + 30], 40);
  EXPECT_EQ(static_cast<uint8_t>(bytes[347]), 0) << "the stock pile's first card stays where it always stood";
  EXPECT_EQ(static_cast<uint8_t>(bytes[407]), 1) << "its second follows the discard pile";
}

TEST(RemovalRecord, DamagedRecordsAreRefused) {
  struct Case {
    const char* fault;
    int id;
    void (*damage)(SolGameRecord&);
  };
  const Case cases[] = {
      {"a card twice", 23, [](SolGameRecord& r) { r.cards[0][1] = r.cards[0][0]; }},
      {"a card after a gap", 33, [](SolGameRecord& r) { r.cards[0][0] = SOL_NO_CARD; }},
      {"a card out of the deck", 19, [](SolGameRecord& r) { r.cards[0][0] = 60; }},
      {"a card in play in no pile", 2, [](SolGameRecord& r) { r.cards[0][12] = SOL_NO_CARD; }},
      {"draws to come out of range", 2, [](SolGameRecord& r) { r.drawsLeft = 49; }},
      {"redeals out of range", 19, [](SolGameRecord& r) { r.redeals = 3; }},
      {"a link to no card", 26, [](SolGameRecord& r) { r.links[5] = 70; }},
      {"a pile off the table", 26, [](SolGameRecord& r) { r.nextX[3] = 90000; }},
  };
  for (const Case& c : cases) {
    SolGameRecord record = SoundRecord(c.id);
    c.damage(record);
    EXPECT_FALSE(Reads(c.id, Bytes(record))) << c.fault;
  }
  const std::string sound = Bytes(SoundRecord(23));
  EXPECT_FALSE(Reads(23, sound.substr(0, sound.size() - 1))) << "cut short";
  EXPECT_FALSE(Reads(24, sound)) << "not a removal game";
}

// The fuzz target's seeds, one a game as dealt, are sound records.
TEST(RemovalRecord, TheFuzzSeedsAreSound) {
  const std::pair<int, const char*> seeds[] = {
      {26, "pyramid-dealt"}, {23, "nestor-dealt"}, {33, "triplets-dealt"}, {2, "baroness-dealt"}, {19, "gaps-dealt"}};
  for (const auto& [id, name] : seeds) {
    std::ifstream in(std::string(PELLOR_FIXTURES) + "/../fuzz/corpus/solrecord_fuzz/" + name, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why;
    EXPECT_TRUE(Reads(id, bytes, &why)) << name << ": " << why;
  }
}

}  // namespace solremovalrecord_test
}  // namespace
