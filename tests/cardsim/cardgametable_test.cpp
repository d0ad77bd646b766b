// The game table (Card/cardgamelist.h) as the simulator and the record
// fuzzing read it: every line is a game of both, and the test game, given a
// line and the pieces the table names, is played by the simulator and has
// its saved states checked by the record fuzz target with nothing else added.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "cardsim/tinygame.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/recordstream.h"
#include "tests/fuzz/gamerecord.h"
#include "tools/cardsim/cardsimgames.h"

namespace {

using tinygame::HighCard;

HighCard::Fault tinyFault = HighCard::Fault::NONE;
int tinyChecks = 0;

}  // namespace

// The test game's pieces, named as the table asks of a family.
std::unique_ptr<CardSimGame> tinyCardSim() { return std::make_unique<HighCard>(tinyFault); }
bool tinyRecordCheck(const uint8_t* data, size_t size) {
  ++tinyChecks;
  return HighCard::RecordCheck(data, size, tinyFault);
}

namespace {

constexpr int TINY = 99;

// The table's games, and the test game on a line of its own after them, as
// the simulator and the record fuzzing take each line.
struct Games {
  std::vector<CardSimEntry> games = CardSimGames();
  std::vector<GameRecordReader> readers = TableGameRecordReaders();
  Games() {
#define PELLOR_CARD_GAME(family, number, simGames, simSeconds) \
  PELLOR_CARDSIM_ADD(family, number, simGames, simSeconds)     \
  PELLOR_GAME_RECORD_ADD(family, number, simGames, simSeconds)
    PELLOR_CARD_GAME(tiny, 99, 5, 60)
#undef PELLOR_CARD_GAME
  }
};

// A saved state of the test game partway through, after its game's number.
std::string TinyInput() {
  HighCard game;
  Random random(5);
  game.NewGame(random);
  for (int move = 0; move < 7; ++move) game.PlayMove(random);
  RecordStream out;
  game.SyncState(out);
  return std::string(1, static_cast<char>(TINY)) + out.Bytes();
}

bool CheckInput(const Games& table, const std::string& input) {
  return CheckGameRecord(table.readers, reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

TEST(CardGameTable, EveryLineIsSimulatedAndHasItsRecordsChecked) {
  std::set<int> simulated, checked, lines;
  for (const CardSimEntry& entry : CardSimGames()) simulated.insert(entry.number);
  for (const GameRecordReader& reader : TableGameRecordReaders()) checked.insert(reader.number);
  std::set<int> expectSimulated;
#define PELLOR_CARD_GAME(family, number, simGames, simSeconds) \
  lines.insert(number);                                        \
  if ((simGames) > 0) expectSimulated.insert(number);
#include "Card/cardgamelist.h"
#undef PELLOR_CARD_GAME
  EXPECT_EQ(simulated, expectSimulated);
  EXPECT_EQ(checked, lines);
}

TEST(CardGameTable, TheTestGameOnItsLineIsPlayedByTheSimulator) {
  Games table;
  tinygame::SimRun run = tinygame::Simulate({"--game", "99", "--seed", "3", "--games", "5"}, table.games);
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("High card: 5 games from seed 3"), std::string::npos) << run.output;
}

TEST(CardGameTable, TheRecordFuzzTargetChecksTheTestGamesSavedStates) {
  Games table;
  tinyFault = HighCard::Fault::NONE;
  tinyChecks = 0;
  EXPECT_TRUE(CheckInput(table, TinyInput()));
  EXPECT_EQ(tinyChecks, 1);
  // A reader that turns what it reads is caught...
  tinyFault = HighCard::Fault::MISREADS_TURN;
  EXPECT_FALSE(CheckInput(table, TinyInput()));
  // ... and bytes it refuses are no fault, nor is a byte naming no game.
  std::string cut = TinyInput();
  cut.pop_back();
  EXPECT_TRUE(CheckInput(table, cut));
  tinyChecks = 0;
  EXPECT_TRUE(CheckInput(table, std::string(1, static_cast<char>(250)) + TinyInput().substr(1)));
  EXPECT_EQ(tinyChecks, 0);
  tinyFault = HighCard::Fault::NONE;
}

// Each game of the table has seeds in the record fuzz target's corpus: a
// file whose first byte is its number.
TEST(CardGameTable, TheRecordCorpusHasSeedsOfEveryGame) {
  std::set<int> seeded;
  for (const auto& file :
       std::filesystem::directory_iterator(std::string(PELLOR_FIXTURES) + "/../fuzz/corpus/gamerecord_fuzz")) {
    std::FILE* in = std::fopen(file.path().c_str(), "rb");
    ASSERT_NE(in, nullptr) << file.path();
    seeded.insert(std::fgetc(in));
    std::fclose(in);
  }
  for (const GameRecordReader& reader : TableGameRecordReaders())
    EXPECT_TRUE(seeded.count(reader.number)) << "no seed of game " << reader.number;
}

}  // namespace
