// The saved records of the two-deck games: each game's size, a sound record
// read back the same, the faults a damaged one is refused for, and the
// fuzz target's seeds.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "Card/oldcardcode.h"
#include "Card/solitaire/solrules.h"
#include "Card/solitaire/solgamerecord.h"
#include "kivlib/platform/recordstream.h"

namespace {
namespace soltwodeckrecord_test {

using namespace sol;

struct RecordSize {
  int id;
  int size;
};

// Forty Thieves, Red and Black and Colorado keep the places they always
// had; Spider and Mount Olympus keep every card a column can come to hold.
const RecordSize kSizes[] = {{39, 1876}, {41, 2508}, {38, 1904}, {42, 1744}, {40, 2564}, {43, 1732}, {36, 1760},
                             {35, 1724}, {44, 1876}};

// The places of the record's p-th stored pile, in the order it stores them.
std::vector<uint8_t>& Stored(SolGameRecord& record, size_t p) { return *record.Slots(record.layout->piles[p].pile); }

// The two decks in creation order, the first `dealt` deck indices laid on
// the stored piles in order (Colorado's streamed piles one card each first),
// each up to its limit; the rest in the stock.
SolGameRecord SoundRecord(int id, int dealt) {
  SolGameRecord record(id);
  const std::vector<SolCardFace> deck = DeckComposition(id);
  for (size_t i = 0; i < deck.size(); ++i) {
    record.common.codes[i] = PackCard(deck[i].rank, deck[i].oldSuit);
    record.common.dealCodes[i] = record.common.codes[i];
  }
  int index = 0;
  std::vector<std::vector<uint8_t>> streamed(static_cast<size_t>(record.layout->streamPiles));
  for (std::vector<uint8_t>& pile : streamed)
    if (index < dealt) {
      pile.push_back(static_cast<uint8_t>(index));
      record.common.inPlay[static_cast<size_t>(index++)] = 1;
    }
  record.SetStreamPiles(streamed);
  for (size_t p = 0; p < record.layout->piles.size() && index < dealt; ++p)
    for (int k = 0; k < record.layout->piles[p].limit && index < dealt; ++k) {
      Stored(record, p)[static_cast<size_t>(k)] = static_cast<uint8_t>(index);
      record.common.inPlay[static_cast<size_t>(index++)] = 1;
    }
  record.common.deckTop = static_cast<int8_t>(103 - dealt);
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

TEST(SolTwoDeckRecord, EachGameHasItsSizeAndReadsBackWhatItWrote) {
  for (const RecordSize& row : kSizes) {
    EXPECT_EQ(SolGameRecordSize(row.id), row.size) << row.id;
    EXPECT_EQ(SolRecordSize(row.id), row.size) << row.id;
    const std::string bytes = Bytes(SoundRecord(row.id, 40));
    ASSERT_EQ(bytes.size(), static_cast<size_t>(row.size)) << row.id;
    std::string why;
    EXPECT_TRUE(Reads(row.id, bytes, &why)) << row.id << ": " << why;
    EXPECT_TRUE(IsSoundSolRecord(row.id, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) << row.id;
  }
}

// Batsford keeps twenty-two places a column, yet column i never holds more
// than its i face-down cards and a run from king to ace.
TEST(SolTwoDeckRecord, BatsfordsColumnsHoldTheirFaceDownCardsAndThirteen) {
  constexpr int kBatsford = 37;
  EXPECT_EQ(SolGameRecordSize(kBatsford), 1900);
  EXPECT_EQ(SolRecordSize(kBatsford), 1900);
  std::string why;
  EXPECT_TRUE(Reads(kBatsford, Bytes(SoundRecord(kBatsford, 55)), &why)) << why;
  SolGameRecord record = SoundRecord(kBatsford, 40);
  Stored(record, 0)[13] = 99;
  record.common.inPlay[99] = 1;
  EXPECT_FALSE(Reads(kBatsford, Bytes(record))) << "fourteen cards in the first column";
  std::ifstream in(std::string(PELLOR_FIXTURES) + "/../fuzz/corpus/solrecord_fuzz/batsford-dealt", std::ios::binary);
  const std::string seed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(Reads(kBatsford, seed, &why)) << "the fuzz target's seed: " << why;
}

TEST(SolTwoDeckRecord, ADamagedRecordIsRefused) {
  struct Fault {
    int id;
    const char* what;
    void (*spoil)(SolGameRecord&);
  };
  const Fault faults[] = {
      {39, "a card in two places", [](SolGameRecord& r) { Stored(r, 1)[0] = Stored(r, 0)[0]; }},
      {39, "a card after an empty place", [](SolGameRecord& r) { Stored(r, 0)[0] = SOL_NO_CARD; }},
      {39, "a card beyond the deck", [](SolGameRecord& r) { Stored(r, 0)[1] = 104; }},
      {39, "a card in play in no pile", [](SolGameRecord& r) { r.common.inPlay[100] = 1; }},
      {39, "a single deck", [](SolGameRecord& r) { r.common.codes[60] = r.common.codes[61]; }},
      {41, "a redeal counter of 2", [](SolGameRecord& r) { r.counters[0] = 2; }},
      {41, "a pile off the table", [](SolGameRecord& r) { r.nextY[2] = 100000; }},
      {38, "a pile left open", [](SolGameRecord& r) { std::fill(r.stream.begin(), r.stream.end(), 5); }},
      {38, "a card after the last pile", [](SolGameRecord& r) { r.stream.back() = 90; }},
      {42, "cleared cards that are no run", [](SolGameRecord& r) { r.common.inPlay[100] = 1; }},
      {40, "an upper foundation of eight", [](SolGameRecord& r) {
         for (int k = 0; k < 8; ++k) Stored(r, 9)[static_cast<size_t>(k)] = static_cast<uint8_t>(90 + k);
         for (int k = 0; k < 8; ++k) r.common.inPlay[static_cast<size_t>(90 + k)] = 1;
       }},
  };
  for (const Fault& fault : faults) {
    SolGameRecord record = SoundRecord(fault.id, 40);
    fault.spoil(record);
    std::string why;
    EXPECT_FALSE(Reads(fault.id, Bytes(record), &why)) << fault.what;
  }
  const std::string sound = Bytes(SoundRecord(39, 40));
  EXPECT_FALSE(Reads(39, sound.substr(0, sound.size() - 1))) << "cut short";
}

TEST(SolTwoDeckRecord, ColoradosStreamClosesEachPile) {
  SolGameRecord record(38);
  std::vector<std::vector<uint8_t>> piles(20);
  piles[0] = {1, 2, 3};
  piles[19] = {4};
  ASSERT_TRUE(record.SetStreamPiles(piles));
  EXPECT_EQ(record.stream[3], SOL_NO_CARD);
  std::vector<std::vector<uint8_t>> back;
  ASSERT_TRUE(record.StreamPiles(back));
  EXPECT_EQ(back, piles);
}

// The fuzz target's seeds, one a game as dealt, are sound records.
TEST(SolTwoDeckRecord, TheFuzzSeedsAreSound) {
  const std::pair<int, const char*> seeds[] = {{39, "fortythieves-dealt"},
                                               {41, "redblack-dealt"},
                                               {38, "colorado-dealt"},
                                               {42, "spider-dealt"},
                                               {40, "mtolympus-dealt"},
                                               {43, "sultan-dealt"},
                                               {36, "alhambra-dealt"},
                                               {35, "acesandkings-dealt"},
                                               {44, "terrace-dealt"}};
  for (const auto& [id, name] : seeds) {
    std::ifstream in(std::string(PELLOR_FIXTURES) + "/../fuzz/corpus/solrecord_fuzz/" + name, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why;
    EXPECT_TRUE(Reads(id, bytes, &why)) << name << ": " << why;
  }
}

}  // namespace soltwodeckrecord_test
}  // namespace
