// Memory Match's records: the 348-byte saved game (layout, round trip, the
// check a restore holds it to, a refused restore changing nothing, a restored
// board in place), the 40-byte settings block, and the record fuzzing's seeds.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "shell/gamesettings.h"
#include "tests/card/memory/memorytesting.h"
#include "tests/support/roundtrip.h"

// Declared at global scope because the definition has external linkage: inside the unnamed
// namespace below, the same line would name another function.
bool memoryRecordCheck(const uint8_t* data, size_t size);

namespace {

using namespace memorytest;

// The offset counts bytes, so an array entry is at 4 * index. memcpy reads from any alignment and
// gives the host's byte order. Nothing checks the end: offset + 4 must stay within the string.
int32_t Int32At(const std::string& bytes, size_t offset) {
  int32_t value;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

class MemoryRecordTest : public MemoryTest {
 protected:
  // A two-player game on a 6 x 4 board with wild cards, a few turns in.
  MemorySavedGame Played() {
    // The numbers checked below start here: seat 0 has 1 match, there are 2 misses, and positions
    // 0, 1, 6 and 7 are off. Pair 4, positions 8 and 9, makes 2 matches; one card each of pairs 5
    // and 6 makes 3 misses and passes the turn to seat 1.
    hooks.players = 2;
    hooks.settings.pairsToWin = 1;
    hooks.settings.deckDifficulty = 3;
    hooks.settings.peek = 0;
    Lay(PairedBoard(true, 24), {0, 1, 6, 7}, 1, 0, 2);
    MatchPair(4);  // seat 0
    MissPairs(5, 6);
    MemorySavedGame game;
    state.Save(game, 1234);
    return game;
  }
};

TEST_F(MemoryRecordTest, TheSavedGameIs348BytesFieldByField) {
  MemorySavedGame game = Played();
  const auto sync = [](RecordStream& s, MemorySavedGame& g) { g.Sync(s); };
  const std::string bytes = roundtrip::Expect(game, sync);
  // This has to stop the test, since the reads below go up to byte 347.
  ASSERT_EQ(bytes.size(), 348u);
  roundtrip::ExpectEveryCutFails<MemorySavedGame>(bytes, sync);
  // Two arrays of 36 four-byte entries come first: ids from byte 0, off-board flags from 4 * 36 =
  // 144. Position p is at 4 * p and 144 + 4 * p. The board has 24 cards, so entry 24 is the first
  // one beyond it and holds -1 in both.
  EXPECT_EQ(Int32At(bytes, 0), 1);      // a wild card at position 0
  EXPECT_EQ(Int32At(bytes, 4 * 8), 5);  // position 8: the pair of id 5
  EXPECT_EQ(Int32At(bytes, 4 * 24), -1);
  EXPECT_EQ(Int32At(bytes, 144 + 4 * 6), 1);  // matched
  EXPECT_EQ(Int32At(bytes, 144 + 4 * 10), 0);
  EXPECT_EQ(Int32At(bytes, 144 + 4 * 24), -1);
  EXPECT_EQ(Int32At(bytes, 288), 3);     // misses
  EXPECT_EQ(Int32At(bytes, 292), 2);     // seat 0's matches
  EXPECT_EQ(Int32At(bytes, 304), 19);    // wild picture
  EXPECT_EQ(Int32At(bytes, 308), 0);     // fresh game
  EXPECT_EQ(Int32At(bytes, 312), 1234);  // ticks
  EXPECT_EQ(Int32At(bytes, 324), 2);     // players
  EXPECT_EQ(Int32At(bytes, 332), 1);     // current player after the miss
  EXPECT_EQ(Int32At(bytes, 336), 1);     // grid 6 x 4
  EXPECT_EQ(bytes[340], 0);              // peek
  EXPECT_EQ(bytes[341], 1);              // pairs to win
  EXPECT_EQ(Int32At(bytes, 344), 3);     // deck difficulty
}

TEST_F(MemoryRecordTest, ARestoredGameHasEveryCardInPlaceAndItsCounters) {
  const MemorySavedGame saved = Played();
  // Both states share these hooks. Resetting the options, with a deck colour of its own, shows
  // afterwards which values the restore brought back.
  hooks.settings = MemorySettings();
  hooks.settings.deckColor = 2;
  MemoryState again(hooks, random);
  ASSERT_TRUE(again.Restore(saved));
  EXPECT_TRUE(again.IsBusy());
  EXPECT_EQ(again.GetCardCount(), 24);
  for (int i = 0; i < 24; ++i) {
    EXPECT_EQ(again.GetId(i), state.GetId(i)) << i;
    EXPECT_EQ(again.IsOnBoard(i), state.IsOnBoard(i)) << i;
  }
  EXPECT_EQ(again.GetFirst(), -1);
  EXPECT_EQ(again.GetMatches(0), 2);
  EXPECT_EQ(again.GetMisses(), 3);
  EXPECT_EQ(again.GetCurrentPlayer(), 1);
  // The options come back; the deck colour is not saved.
  EXPECT_EQ(hooks.settings.gridSize, 1);
  EXPECT_EQ(hooks.settings.pairsToWin, 1);
  EXPECT_EQ(hooks.settings.deckDifficulty, 3);
  EXPECT_EQ(hooks.settings.peek, 0);
  EXPECT_EQ(hooks.settings.deckColor, 2);
  MemorySavedGame resaved;
  // Save takes the ticks from its caller; handing back the saved ones lets the two records be
  // compared byte for byte.
  again.Save(resaved, saved.elapsedTicks);
  RecordStream a, b;
  MemorySavedGame copy = saved;
  copy.Sync(a);
  resaved.Sync(b);
  EXPECT_EQ(a.Bytes(), b.Bytes()) << "the ticks and every field kept";
}

TEST_F(MemoryRecordTest, RecordsNoGameCouldSaveFailTheCheck) {
  const MemorySavedGame sound = Played();
  ASSERT_TRUE(sound.IsValid());
  struct Case {
    const char* what;
    std::function<void(MemorySavedGame&)> damage;
  };
  // The entries damage the 24-card board with wild cards. Grid 2 asks for 36 cards. A 2 at
  // position 22 makes three of that id and leaves a single card of another. Positions 10 and 11
  // are a pair, and an ordinary pair leaves the board whole because a wild card takes the twin
  // too. Wild pictures are 18 and 19, the third match sets the streak back to 0, and 60 is the
  // highest target of matches.
  const Case cases[] = {
      {"grid", [](MemorySavedGame& g) { g.gridSize = 3; }},
      {"grid below", [](MemorySavedGame& g) { g.gridSize = -1; }},
      {"grid of other cards", [](MemorySavedGame& g) { g.gridSize = 2; }},
      {"card beyond the grid", [](MemorySavedGame& g) { g.ids[24] = 2; }},
      {"flag beyond the grid", [](MemorySavedGame& g) { g.offBoard[30] = 0; }},
      {"missing card", [](MemorySavedGame& g) { g.ids[23] = -1; }},
      {"id too high", [](MemorySavedGame& g) { g.ids[23] = 14; }},
      {"id 0", [](MemorySavedGame& g) { g.ids[23] = 0; }},
      {"pair id three times", [](MemorySavedGame& g) { g.ids[22] = 2; }},
      {"one wild", [](MemorySavedGame& g) { g.ids[0] = 13; }},
      {"half a pair off", [](MemorySavedGame& g) { g.offBoard[10] = 1; }},
      {"off-board flag", [](MemorySavedGame& g) { g.offBoard[2] = 2; }},
      {"wild picture", [](MemorySavedGame& g) { g.wildPicture = 17; }},
      {"no wild picture with wilds", [](MemorySavedGame& g) { g.wildPicture = 0; }},
      {"wild flag", [](MemorySavedGame& g) { g.wildBoard = 2; }},
      {"fresh flag", [](MemorySavedGame& g) { g.freshGame = -1; }},
      {"peek", [](MemorySavedGame& g) { g.peek = 2; }},
      {"misses", [](MemorySavedGame& g) { g.misses = -1; }},
      {"matches", [](MemorySavedGame& g) { g.matches[1] = -3; }},
      {"matches beyond any game", [](MemorySavedGame& g) { g.matches[0] = 61; }},
      {"ticks", [](MemorySavedGame& g) { g.elapsedTicks = -5; }},
      {"streak", [](MemorySavedGame& g) { g.streak = 3; }},
      {"triplets", [](MemorySavedGame& g) { g.triplets = -1; }},
      {"players", [](MemorySavedGame& g) { g.players = 3; }},
      {"round", [](MemorySavedGame& g) { g.round = 0; }},
      {"current player", [](MemorySavedGame& g) { g.currentPlayer = 2; }},
      {"pairs to win", [](MemorySavedGame& g) { g.pairsToWin = 3; }},
      {"deck difficulty", [](MemorySavedGame& g) { g.deckDifficulty = 4; }},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so that a refusal comes from this damage and not from an earlier
    // one.
    MemorySavedGame game = sound;
    c.damage(game);
    EXPECT_FALSE(game.IsValid()) << c.what;
  }
  // A board without wild cards before any had been built has no picture.
  MemorySavedGame plain = sound;
  // The off-board flags stay those of the played game, positions 0, 1 and 6 to 9, which are whole
  // pairs on this board too.
  const std::vector<int> ids = PairedBoard(false, 24);
  for (int i = 0; i < 24; ++i) plain.ids[i] = ids[i];
  plain.wildPicture = 0;
  EXPECT_TRUE(plain.IsValid());
}

// The record's grid and ids index the grid table and the board: a record
// that fails the check is refused before anything, the options neither, is
// taken from it.
TEST_F(MemoryRecordTest, ADamagedRecordIsRefusedAndChangesNothing) {
  MemorySavedGame bad = Played();
  // Grid 7 is out of range, but difficulty 0 is a valid choice that differs from the 3 in force.
  // Options copied before the whole record was checked would show up in the difficulty below.
  bad.gridSize = 7;
  bad.deckDifficulty = 0;
  const MemorySettings before = hooks.settings;
  const int saves = hooks.saves;
  MemorySavedGame kept;
  state.Save(kept, 1234);
  EXPECT_FALSE(state.Restore(bad));
  EXPECT_EQ(hooks.saves, saves);
  EXPECT_EQ(hooks.settings.gridSize, before.gridSize);
  EXPECT_EQ(hooks.settings.deckDifficulty, before.deckDifficulty);
  MemorySavedGame after;
  state.Save(after, 1234);
  RecordStream a, b;
  kept.Sync(a);
  after.Sync(b);
  EXPECT_EQ(a.Bytes(), b.Bytes());
  const std::string bytes = a.Bytes();
  EXPECT_TRUE(memoryRecordCheck(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  RecordStream c;
  bad.Sync(c);
  EXPECT_TRUE(memoryRecordCheck(reinterpret_cast<const uint8_t*>(c.Bytes().data()), c.Bytes().size()))
      << "a refused record is no fault of the check";
}

TEST_F(MemoryRecordTest, TheSettingsBlockIs40BytesInTheProfile) {
  MemorySettings s;
  s.peek = 0;
  s.gridSize = 2;
  s.deckColor = 3;
  s.deckDifficulty = 0;
  s.pairsToWin = 2;
  s.soloGames = 5;
  s.soloHighScore = 300;
  s.soloTotalScore = -20;
  s.twoPlayerWon = 4;
  s.twoPlayerPlayed = 9;
  const auto sync = [](RecordStream& st, MemorySettings& m) { m.Sync(st); };
  const std::string bytes = roundtrip::Expect(s, sync);
  // Ten numbers of four bytes. The offsets read below are the second, fifth, eighth and tenth
  // fields; the negative total shows that the sign is kept.
  ASSERT_EQ(bytes.size(), 40u);
  roundtrip::ExpectEveryCutFails<MemorySettings>(bytes, sync);
  EXPECT_EQ(Int32At(bytes, 4), 2);
  EXPECT_EQ(Int32At(bytes, 16), 2);
  EXPECT_EQ(Int32At(bytes, 28), -20);
  EXPECT_EQ(Int32At(bytes, 36), 9);
  EXPECT_EQ(GameSettingsRecordSize<MemorySettings>(), MEMORY_SETTINGS_SIZE);

  uint8_t block[MEMORY_SETTINGS_SIZE] = {};
  ASSERT_TRUE(WriteGameSettingsRecord(s, AsGameSettingsBlock(block), MEMORY_SETTINGS_SIZE));
  MemorySettings read;
  ASSERT_TRUE(ReadGameSettingsRecord(AsGameSettingsBlock(block), MEMORY_SETTINGS_SIZE, read));
  EXPECT_EQ(read.soloHighScore, 300);
  EXPECT_EQ(read.deckColor, 3);
  MemorySettings untouched;
  EXPECT_FALSE(ReadGameSettingsRecord(AsGameSettingsBlock(block), MEMORY_SETTINGS_SIZE - 1, untouched));
  EXPECT_EQ(untouched.deckDifficulty, 1) << "the defaults";
  EXPECT_EQ(untouched.peek, 1);
}

// The record fuzzing's seeds of the game are records a restore takes.
TEST_F(MemoryRecordTest, TheFuzzSeedsAreSoundRecords) {
  for (const char* name : {"memory-solo-in-play", "memory-two-players-wild"}) {
    std::ifstream in(std::string(PELLOR_FIXTURES) + "/../fuzz/corpus/gamerecord_fuzz/" + name, std::ios::binary);
    // Without the extra parentheses around the first argument this line would declare a function.
    // A file that cannot be opened gives an empty string, which the size assertion stops.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 349u) << name;
    EXPECT_EQ(bytes[0], 9) << name;
    MemorySavedGame game;
    // A seed is one leading byte and then the record, 1 + 348 = 349 bytes. The byte is dropped
    // here and stepped over in the pointer passed to the check.
    const std::string record = bytes.substr(1);
    RecordStream stream(record);
    game.Sync(stream);
    EXPECT_FALSE(stream.Failed()) << name;
    EXPECT_TRUE(game.IsValid()) << name;
    EXPECT_TRUE(memoryRecordCheck(reinterpret_cast<const uint8_t*>(bytes.data()) + 1, bytes.size() - 1)) << name;
  }
}

}  // namespace
