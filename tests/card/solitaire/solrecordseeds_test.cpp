// The fuzz target's seeds are games as the program wrote them, one for every
// solitaire. Each must still load, write back byte for byte
// and hold the same cards, positions and counters (pinned by a digest of
// what it reads as), so a change to how the records are read and written
// keeps every saved game of today.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Card/solitaire/solgamerecord.h"
#include "Card/solitaire/solrecord.h"
#include "kivlib/platform/recordstream.h"

namespace {

using namespace sol;

// Loads a stored seed for each solitaire, turns what the record holds into a line of text and
// compares a hash of that text with a pinned value. ReadSeed does the reading and picks the
// counters that matter for the kind of game, Reading gathers the text, and kSeeds ties each
// variant to its file and digest. The same pass streams the record out again, so the test can also
// compare the bytes. Labels and their order are part of the hashed text, so changing either alters
// the digests though no record has changed.
struct Seed {
  int id;
  const char* name;
  unsigned long long digest;  // of what the record reads as
};

// What a record reads as, in words: each pile's cards by pile number, the
// piles' positions, the counters, the common part's counters.
class Reading {
 public:
  // Empty places are left out, so 3, 7 and an empty place read as "[3 7 ]". An empty pile still
  // gives "[]", which keeps the later piles at their numbers, since only the order tells which
  // pile is which.
  void Pile(const std::vector<uint8_t>& cards) {
    text += "[";
    for (uint8_t card : cards)
      if (card != SOL_NO_CARD) text += std::to_string(card) + " ";
    text += "]";
  }
  template <class List>
  void Values(const char* name, const List& values) {
    // Each value ends with a comma, so 1, 23 and 12, 3 read differently. The cast lets lists of
    // different integer types share one conversion.
    text += std::string(" ") + name + ":";
    for (auto value : values) text += std::to_string(static_cast<long long>(value)) + ",";
  }
  void Value(const char* name, long long value) { text += std::string(" ") + name + "=" + std::to_string(value); }
  // The card codes and the dealt order are not part of the text; only the byte comparison in the
  // test covers them.
  void Common(const SolSnapshot& common) {
    Value("score", common.score);
    Value("top", common.deckTop);
    Value("stock", common.stockCount);
    Value("time", common.elapsed);
    Values("inplay", common.inPlay);
  }
  unsigned long long Digest() const {
    // This is 64-bit FNV-1a: xor the byte in, then multiply, wrapping modulo 2^64. The char is
    // taken as unsigned so that the result does not depend on the platform's plain char.
    unsigned long long hash = 14695981039346656037ull;
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
  }
  std::string text;
};

bool OneOf(int id, std::initializer_list<int> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Reads the seed with its game's reader; "" when refused, else what it reads
// as, the counters each kind of game keeps. `back` gets the record written
// again.
std::string ReadSeed(int id, const std::string& bytes, std::string& back) {
  SolGameRecord record(id);
  // A refusal returns before `back` is written, and an accepted record never reads as "", because
  // the common counters are always added.
  if (!ReadSolGameRecord(id, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), record)) return "";
  Reading r;
  std::vector<std::vector<uint8_t>> streamed;
  record.StreamPiles(streamed);
  for (const std::vector<uint8_t>& pile : streamed) r.Pile(pile);
  // Piles that StreamPiles hands over come first and the rest are taken from `cards`, starting at
  // the next number. With two streamed piles this loop begins at pile 2, so no pile is read twice.
  for (size_t p = streamed.size(); p < record.cards.size(); ++p) r.Pile(record.cards[p]);
  r.Values("x", record.nextX);
  r.Values("y", record.nextY);
  // The id alone chooses the branch, and the branch decides which counters the digest guards.
  // Moving an id to another branch changes its digest.
  if (OneOf(id, {6, 8, 11, 21, 27, 31, 32, 34}) || (id >= 35 && id <= 44)) {  // Klondike, its family, the two-deck games
    r.Values("counters", record.counters);
  } else if (id == 14) {  // Euchre solitaire
    // The first pair spells out its type so that the bare braces after it can take the same one.
    for (auto [name, value] : {std::pair<const char*, int32_t>{"trump", record.trumpSuit}, {"tricks", record.tricksWon},
                               {"you", record.yourPoints}, {"north", record.northPoints},
                               {"leads", record.playerLeads}, {"stakes", record.doubleStakes}})
      r.Value(name, value);
  } else if (OneOf(id, {1, 3, 12, 15, 16, 17, 22, 24, 28, 29})) {  // the open games
    r.Value("empty", record.emptyRank);
    r.Value("beak", record.beakRank);
    r.Value("redeals", record.redeals);
  } else if (OneOf(id, {2, 19, 23, 26, 33})) {  // the removal games
    r.Values("links", record.links);
    r.Value("draws", record.drawsLeft);
    r.Value("redeals", record.redeals);
  } else if (OneOf(id, {0, 4, 7, 9, 13, 18, 20})) {  // the step games
    r.Value("redeals", record.redeals);
    r.Value("base", record.baseRank);
  } else if (OneOf(id, {5, 10, 25, 30})) {  // the grid games
    r.Value("bowlers", record.bowlers);
  } else {  // the arcade games
    // Among the seeds, ids 45 to 49 come here. An id added to none of the lists above would land
    // here too.
    r.Values("links", record.links);
    for (auto [name, value] : {std::pair<const char*, int32_t>{"seconds", record.secondsLeft}, {"level", record.level},
                               {"total", record.total}, {"bust", record.bustCount}, {"draws", record.stockDraws},
                               {"pairs", record.pairs}, {"runs", record.runs}, {"elevens", record.elevens},
                               {"timer", record.timerStarted}, {"21s", record.twentyOnes}, {"fives", record.fiveCards}})
      r.Value(name, value);
    r.Values("rows", record.rows);
    r.Values("chains", record.chains);
  }
  r.Common(record.common);
  // Written from the record just read, not from the input, so `back` shows what reading and
  // writing together preserve.
  RecordStream out;
  record.Sync(out);
  back = out.Bytes();
  return r.text;
}

// Ids 0 to 49 stand here once each, grouped much as ReadSeed's branches are. The name is the
// seed's file name in the corpus folder.
const Seed kSeeds[] = {
    {34, "yukon-dealt", 0xb343fd534f3331c6ull},
    {8, "canfield-dealt", 0xe1c2b19c53bb18bcull},
    {11, "eagle-dealt", 0x74b4866aa29d30a5ull},
    {27, "scorpion-dealt", 0x23356b858a7f8f66ull},
    {31, "spiderette-dealt", 0x6d501368f1244d75ull},
    {6, "bristol-dealt", 0xca089c7b0aab3a53ull},
    {32, "strategy-dealt", 0xecba18f755143274ull},
    {1, "bakers-dozen-in-play", 0x72e0b995cba04b9eull},
    {3, "beleaguered-castle-in-play", 0xe6fd4138bffa605bull},
    {12, "eight-off-in-play", 0xdab4a055414f5c1aull},
    {15, "flower-garden-in-play", 0x27928363172bd8c5ull},
    {16, "fortress-in-play", 0x59e65deb8eeabab2ull},
    {17, "freecell-in-play", 0x2af7a2b7bed6f4fcull},
    {22, "la-belle-lucie-in-play", 0x53bd04b2987c7a10ull},
    {24, "penguin-in-play", 0x991488e7a43ed81bull},
    {28, "sea-haven-towers-in-play", 0x56110dd01d1b0f6eull},
    {29, "shamrocks-in-play", 0x5b049acd518e0caaull},
    {2, "baroness-dealt", 0x4d110481eea993b2ull},
    {19, "gaps-dealt", 0x7455f0d50e9048c2ull},
    {23, "nestor-dealt", 0x94d9d3c59c3672d8ull},
    {26, "pyramid-dealt", 0xb54ad372cbf3f953ull},
    {33, "triplets-dealt", 0x53a77dbd6e8123a1ull},
    {0, "aces-up-in-play", 0x0f20aa5756639282ull},
    {4, "betsy-ross-in-play", 0xab4af46641a88bfdull},
    {7, "calculation-in-play", 0x94c75ecad4d69a22ull},
    {9, "clock-in-play", 0x43b33eb1c76ebe2eull},
    {13, "eliminator-in-play", 0x0ee7a6682819f603ull},
    {18, "four-seasons-in-play", 0x72131353cac14b42ull},
    {20, "golf-in-play", 0xd89a04f01959b8c2ull},
    {5, "bowling-in-play", 0x748b183016cb8a78ull},
    {10, "cribbage-square-in-play", 0x9a993fca5ebdbe43ull},
    {25, "poker-square-in-play", 0x50d3736da0f71ef8ull},
    {30, "slide-in-play", 0x5efaba02ba4049fdull},
    {35, "acesandkings-dealt", 0x465c8fa665f306dfull},
    {36, "alhambra-dealt", 0x6b019e81143951ccull},
    {37, "batsford-dealt", 0xce40a21c185bec47ull},
    {38, "colorado-dealt", 0x162e77b0f8b0f915ull},
    {39, "fortythieves-dealt", 0xe687708b3c53533bull},
    {40, "mtolympus-dealt", 0x520e240e8e401323ull},
    {41, "redblack-dealt", 0xff5c3f4a66cdbf43ull},
    {42, "spider-dealt", 0x8ac9913ee4fe5776ull},
    {43, "sultan-dealt", 0xf0a89ef2171aec8dull},
    {44, "terrace-dealt", 0xfa1d0cb1e6828b7full},
    {45, "three-towers-in-play", 0x083fb4e752e83ae3ull},
    {46, "best-21-in-play", 0xf3bbd4f86d40bed1ull},
    {47, "fast-21-in-play", 0x33fa2a7bcf48fb99ull},
    {48, "pick-2-in-play", 0xbfbe55876f9ffb96ull},
    {49, "sum-11-in-play", 0x1d4a2dbaf49ff1c5ull},
    {21, "klondike-three-in-waste", 0x3c9ef47ec45ed80eull},
    {14, "euchre-after-a-trick", 0xa2e9c62564b2cdf0ull},
};

TEST(SolRecordSeeds, EverySavedGameLoadsAsItWasWritten) {
  for (const Seed& seed : kSeeds) {
    std::ifstream in(std::string(PELLOR_FIXTURES) + "/../fuzz/corpus/solrecord_fuzz/" + seed.name, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. A file that
    // cannot be opened gives an empty string, which the next check reports by name.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty()) << seed.name;
    EXPECT_EQ(static_cast<size_t>(SolRecordSize(seed.id)), bytes.size()) << seed.name;
    EXPECT_TRUE(IsSoundSolRecord(seed.id, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) << seed.name;
    std::string back;
    const std::string reading = ReadSeed(seed.id, bytes, back);
    // A failed ASSERT ends the whole test, so later seeds go unchecked; a failed EXPECT lets the
    // loop go on.
    ASSERT_FALSE(reading.empty()) << seed.name;
    // Not enough alone: if Sync swapped two fields of equal size, reading and writing would still
    // agree byte for byte. The digest below notices when their values differ.
    EXPECT_EQ(back, bytes) << seed.name << " is written back as it was read";
    Reading digest;
    digest.text = reading;
    char hex[32];
    // Padding to 16 digits keeps leading zeros, as in 0x0f20aa5756639282, so the message shows a
    // digest in the form the table uses. The reading printed beside it tells which value moved.
    std::snprintf(hex, sizeof hex, "0x%016llx", digest.Digest());
    EXPECT_EQ(digest.Digest(), seed.digest) << seed.name << " reads as " << hex << ": " << reading;
  }
}

}  // namespace
