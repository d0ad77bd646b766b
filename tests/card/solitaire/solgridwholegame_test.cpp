// Whole games of the grid games played with the mouse: one row per game
// and option set places the next card by seeded choice (a drag onto an
// empty cell, a double click, in Slide a push from either end), checking
// after each step that every card lies in one place and, every few steps,
// that Ctrl+Z brings the table back. A full grid (in Slide, the stock and
// the next card used up) ends the game, and its score is recorded as the
// running average.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "tests/card/solitaire/solgridplay.h"

namespace {

using namespace soltest;

constexpr int kMaxSteps = 300;
constexpr int kUndoEvery = 4;

struct Row {
  const char* name;
  int id;
  std::vector<bool> options;
};

const Row kRows[] = {
    {"CribbageSquare", 10, {}},       {"CribbageSquareNoCrib", 10, {true, true}},
    {"PokerSquare", 25, {}},          {"PokerSquareNoDiscards", 25, {true}},
    {"Slide", 30, {}},                {"SlideAllSlides", 30, {true}},
};

std::string RowName(const ::testing::TestParamInfo<Row>& info) { return info.param.name; }

class GridWholeGame : public GridPlayTest, public ::testing::WithParamInterface<Row> {
 protected:
  // One seeded step; false when nothing could be chosen.
  void Step(std::mt19937& choose) {
    std::vector<int> empty;
    for (int i = 0; i < Grid()->Cells(); ++i)
      if (Pile(i)->IsEmpty()) empty.push_back(i);
    const bool slide = Solitaire_Game::GameId() == 30;
    const int pick = static_cast<int>(choose() % 10);
    if (slide && (empty.empty() || pick < 6)) {
      ClickSlide(static_cast<int>(choose() % 8));
      return;
    }
    if (!slide && pick < 2) {
      Place();  // the crib or discards while they have room, else the first cell
      return;
    }
    Place(empty[choose() % empty.size()]);
  }
};

TEST_P(GridWholeGame, PlaysToAFullGridWithEveryStepUndoable) {
  const Row& row = GetParam();
  ASSERT_NE(EnterOpen(row.id, row.options, 31 + static_cast<uint32_t>(row.id)), nullptr);
  std::mt19937 choose(3u + static_cast<unsigned>(row.id) + static_cast<unsigned>(row.options.size()));
  int steps = 0;
  for (; steps < kMaxSteps && !solGame->gameOver; ++steps) {
    const std::string before = GridTable();
    const std::mt19937 again = choose;
    Step(choose);
    ASSERT_EQ(OnePlaceFault(), "") << "step " << steps;
    ASSERT_NE(GridTable(), before) << "the step moved a card, step " << steps << "\n" << before;
    if (steps % kUndoEvery == 0 && !solGame->gameOver) {
      CtrlZ();
      ASSERT_EQ(GridTable(), before) << "undo of step " << steps;
      choose = again;
      Step(choose);
      ASSERT_EQ(OnePlaceFault(), "") << "step " << steps << " again";
    }
  }
  m_oDriver.RunUntil([] { return !solGame->scoreDisplay->IsHidden(); }, 200);
  ASSERT_TRUE(solGame->gameOver) << "after " << steps << " steps\n" << GridTable();
  EXPECT_EQ(GetSolitairePlayed(row.id), 1);
  EXPECT_EQ(GetSolitaireWon(row.id), solGame->GetScore()) << "the first game's score is the average";
  EXPECT_EQ(solGame->IsWon(), solGame->GetScore() >= (row.id == 10 ? 75 : row.id == 25 ? 100 : 300));
  EXPECT_EQ(GameAsserts(), "") << Log();
}

INSTANTIATE_TEST_SUITE_P(Games, GridWholeGame, ::testing::ValuesIn(kRows), RowName);

}  // namespace

namespace {

using namespace soltest;

// Bowling played by a player who turns a card and double-clicks it onto
// the pin or ball pile it goes to, with one bowler and with two.
class BowlingWholeGame : public GridPlayTest, public ::testing::WithParamInterface<int> {};

TEST_P(BowlingWholeGame, BowlsTenFramesForEveryBowler) {
  const int count = GetParam();
  for (int seat = 1; seat < count; ++seat) m_poShell->GetPlayer(seat)->Init(seat, PLAYER_PORTRAIT);
  ASSERT_EQ(m_poShell->NumPlayersInGame(), count);
  EnterOpen(5, {}, 17);
  auto* game = dynamic_cast<Bowling*>(solGame);
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->BowlerCount(), count);
  EXPECT_FALSE(game->GetBowler(0)->sheet->IsHidden()) << "the bowler's sheet is shown";
  int steps = 0;
  for (; steps < 4000 && !solGame->gameOver; ++steps) {
    SolCard* turned = Pile(Bowling::TURNED)->GetTopCard();
    if (!turned) {
      ClickStock();
      ASSERT_NE(Pile(Bowling::TURNED)->GetTopCard(), nullptr) << "the stock turns a card, step " << steps;
      continue;
    }
    OpenDoubleClick(turned);
    ASSERT_NE(Pile(Bowling::TURNED)->GetTopCard(), turned) << "the card went to a pin or a ball pile, step " << steps;
    ASSERT_EQ(OnePlaceFault(), "") << "step " << steps;
  }
  m_oDriver.RunUntil([] { return !solGame->scoreDisplay->IsHidden(); }, 200);
  ASSERT_TRUE(solGame->gameOver) << steps << " steps";
  for (int b = 0; b < count; ++b) EXPECT_TRUE(game->GetBowler(b)->score.Finished()) << "bowler " << b;
  EXPECT_EQ(GetSolitairePlayed(5), 1);
  EXPECT_EQ(GetSolitaireWon(5), game->GetBowler(0)->score.Total(BOWLING_FRAMES - 1));
  EXPECT_EQ(GameAsserts(), "") << Log();
}

INSTANTIATE_TEST_SUITE_P(Bowlers, BowlingWholeGame, ::testing::Values(1, 2));

}  // namespace

namespace {

using namespace soltest;

// Square games won from their first card: the deal's order is chosen so
// that placing each next card by double click (into the first empty cell)
// fills the square with winning lines; the game is counted once as played
// with its score as the average.
struct ScoreWin {
  const char* name;
  int id;
  std::vector<bool> options;
  std::vector<const char*> order;  // the next cards from the first
  int score;
};

const ScoreWin kScoreWins[] = {
    // Rows: two straight flushes of hearts, two of diamonds (60 each);
    // the columns add nothing.
    {"PokerSquare", 25, {true},
     {"KH", "QH", "JH", "TH", "9H", "8H", "7H", "6H", "5H", "4H", "3H", "2H", "AH",
      "KD", "QD", "JD", "TD", "9D", "8D", "7D", "6D", "5D", "4D", "3D", "2D"}, 240},
    // Every line a five and a ten, a jack and a queen, with the king of
    // clubs turned as the starter: 8 for fifteens and 4 for the run each,
    // 4 more for each row's flush (5 with the starter's suit), his nobs
    // for the two lines with the jack of clubs: 66 + 49.
    {"CribbageSquare", 10, {true, true},
     {"5C", "TC", "JC", "QC", "TD", "5D", "QD", "JD", "JH", "QH", "5H", "TH", "QS", "JS", "TS", "5S", "KC"}, 115},
};

std::string ScoreWinName(const ::testing::TestParamInfo<ScoreWin>& info) { return info.param.name; }
void PrintTo(const ScoreWin& row, std::ostream* out) { *out << row.name; }

class GridScoreWin : public GridPlayTest, public ::testing::WithParamInterface<ScoreWin> {};

TEST_P(GridScoreWin, OurDealIsWonAndCountedOnce) {
  const ScoreWin& row = GetParam();
  ASSERT_NE(EnterOpen(row.id, row.options), nullptr);
  std::array<uint8_t, Solitaire_Game::MAX_CARDS> codes{};
  std::vector<bool> used(256, false);
  for (size_t k = 0; k < row.order.size(); ++k) {
    codes[51 - k] = Code(row.order[k]);
    used[codes[51 - k]] = true;
  }
  size_t index = 0;
  for (int suit = 0; suit < 4; ++suit)
    for (int rank = 1; rank <= 13; ++rank)
      if (!used[PackCard(rank, suit)]) codes[index++] = PackCard(rank, suit);
  ASSERT_EQ(index + row.order.size(), 52u);
  DealOpen(codes);
  const int played = GetSolitairePlayed(row.id);
  const int won = GetSolitaireWon(row.id);
  for (int cell = 0; cell < Grid()->Cells() && !solGame->gameOver; ++cell) {
    ASSERT_EQ(Name(Next()), row.order[static_cast<size_t>(cell)]) << "cell " << cell;
    Place();
    ASSERT_FALSE(Pile(cell)->IsEmpty()) << "cell " << cell << "\n" << GridTable();
  }
  m_oDriver.RunUntil([] { return !solGame->scoreDisplay->IsHidden(); }, 200);
  ASSERT_TRUE(solGame->gameOver) << GridTable();
  EXPECT_TRUE(solGame->IsWon()) << "score " << solGame->GetScore();
  EXPECT_EQ(solGame->GetScore(), row.score);
  EXPECT_EQ(GetSolitairePlayed(row.id), played + 1);
  EXPECT_EQ(won, 0);
  EXPECT_EQ(GetSolitaireWon(row.id), solGame->GetScore()) << "a square game keeps its average score there";
  EXPECT_EQ(GameAsserts(), "") << Log();
}

INSTANTIATE_TEST_SUITE_P(Games, GridScoreWin, ::testing::ValuesIn(kScoreWins), ScoreWinName);

// Slide won from its deal: the deal lays three rows of aces to sixes, which
// leave the grid as the first six sets (1 + 4 + 9 + 16 + 25 + 36); a pair
// of each rank from seven to queen, dropped into a column over the last
// row's card of that rank, makes the seventh to twelfth sets (49 + 64 + 81
// + 100 + 121 + 144); the other sixteen cards fill the grid without a set.
class SlideScoreWin : public GridPlayTest {};

TEST_F(SlideScoreWin, OurDealIsWonAndCountedOnce) {
  ASSERT_NE(EnterOpen(30, {false}), nullptr);
  const std::vector<const char*> order = {
      "AC", "2C", "3C", "4C", "5C", "6C", "AD", "2D", "3D", "4D", "5D", "6D", "AH", "2H", "3H", "4H", "5H", "6H",
      "7S", "8S", "9S", "TS", "JS", "QS", "7C", "7D", "8C", "8D", "9C", "9D", "TC", "TD", "JC", "JD", "QC", "QD",
      "7H", "8H", "9H", "TH", "JH", "QH", "KC", "KD", "KH", "KS", "AS", "2S", "3S", "4S", "5S", "6S"};
  std::array<uint8_t, Solitaire_Game::MAX_CARDS> codes{};
  for (size_t k = 0; k < order.size(); ++k) codes[51 - k] = Code(order[k]);
  DealOpen(codes);
  const int played = GetSolitairePlayed(30);
  for (int cell = 0; cell < 18; ++cell) ASSERT_TRUE(Pile(cell)->IsEmpty()) << "cell " << cell << "\n" << GridTable();
  ASSERT_EQ(solGame->GetScore(), 91) << GridTable();
  for (int column = 0; column < Slide::COLUMNS; ++column) {
    ASSERT_EQ(Name(Pile(18 + column)->GetTopCard()), order[18 + static_cast<size_t>(column)]);
    for (int row : {1, 2}) {
      ASSERT_EQ(Name(Next()), order[24 + 2 * static_cast<size_t>(column) + static_cast<size_t>(row - 1)]);
      Place(row * Slide::COLUMNS + column);
    }
    ASSERT_TRUE(Pile(18 + column)->IsEmpty()) << "column " << column << "\n" << GridTable();
  }
  ASSERT_EQ(solGame->GetScore(), 650) << GridTable();
  for (int cell = 0; cell < 16; ++cell) Place(cell);
  m_oDriver.RunUntil([] { return !solGame->scoreDisplay->IsHidden(); }, 200);
  ASSERT_TRUE(solGame->gameOver) << GridTable();
  EXPECT_TRUE(solGame->IsWon());
  EXPECT_EQ(solGame->GetScore(), 650);
  EXPECT_EQ(GetSolitairePlayed(30), played + 1);
  EXPECT_EQ(GetSolitaireWon(30), 650) << "a square game keeps its average score there";
  EXPECT_EQ(GameAsserts(), "") << Log();
}

}  // namespace

namespace {

using namespace soltest;

// Bowling won from its first card. Every time the pins are set up again the
// game shuffles the whole pack, so each rack's order is laid the way "Same
// Deal" lays one (the deal order kept, the replay flag set) before the ball
// that clears the pins; every card is then turned from the stock and
// double-clicked onto the pin or ball pile the rules give it. Ace to ten
// in rising order fill the ten pins for a strike; two to ten then three
// aces, which no pin takes, fill the first ball pile with nine pins down,
// and a jack on the last pin makes the spare.
struct BowlingWin {
  const char* name;
  std::vector<std::vector<const char*>> racks;  // the cards turned, rack by rack
  int score;
};

const std::vector<const char*> kStrike = {"AC", "2C", "3C", "4C", "5C", "6C", "7C", "8C", "9C", "TC"};
const std::vector<const char*> kNine = {"2D", "3D", "4D", "5D", "6D", "7D", "8D", "9D", "TD", "AS", "AH", "AD"};
std::vector<const char*> NineAndSpare() {
  std::vector<const char*> rack = kNine;
  rack.push_back("JS");
  return rack;
}

const BowlingWin kBowlingWins[] = {
    // Twelve strikes: ten frames of thirty.
    {"Perfect", std::vector<std::vector<const char*>>(12, kStrike), 300},
    // Six frames of thirty; the seventh 10 + 10 + 9, the eighth 10 + 9 + 1,
    // the ninth's spare 10 + 10, the tenth 10 + 10 + 9: 180 + 29 + 20 + 20
    // + 29.
    {"StrikesSpareAndNine",
     {kStrike, kStrike, kStrike, kStrike, kStrike, kStrike, kStrike, kStrike, NineAndSpare(), kStrike, kStrike, kNine},
     278},
};

std::string BowlingWinName(const ::testing::TestParamInfo<BowlingWin>& info) { return info.param.name; }
void PrintTo(const BowlingWin& row, std::ostream* out) { *out << row.name; }

// The pack with `turned` coming off the stock first, the rest after it.
std::array<uint8_t, Solitaire_Game::MAX_CARDS> TurnedFirst(const std::vector<const char*>& turned) {
  std::array<uint8_t, Solitaire_Game::MAX_CARDS> codes{};
  std::vector<bool> used(256, false);
  for (size_t k = 0; k < turned.size(); ++k) {
    codes[51 - k] = GridPlayTest::Code(turned[k]);
    used[codes[51 - k]] = true;
  }
  size_t index = 0;
  for (int suit = 0; suit < 4; ++suit)
    for (int rank = 1; rank <= 13; ++rank)
      if (!used[PackCard(rank, suit)]) codes[index++] = PackCard(rank, suit);
  return codes;
}

class BowlingScoreWin : public GridPlayTest, public ::testing::WithParamInterface<BowlingWin> {};

TEST_P(BowlingScoreWin, OurRacksAreWonAndCountedOnce) {
  const BowlingWin& row = GetParam();
  auto* game = dynamic_cast<Bowling*>(EnterOpen(5));
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->BowlerCount(), 1);
  DealOpen(TurnedFirst(row.racks.front()));
  const int played = GetSolitairePlayed(5);
  const int won = GetSolitaireWon(5);
  for (size_t r = 0; r < row.racks.size(); ++r) {
    const std::vector<const char*>& rack = row.racks[r];
    ASSERT_EQ(game->PinsHeld(), 0) << "rack " << r << " starts on standing pins\n" << GridTable();
    for (size_t k = 0; k < rack.size(); ++k) {
      ASSERT_FALSE(solGame->gameOver) << "rack " << r << " card " << k;
      if (k + 1 == rack.size() && r + 1 < row.racks.size()) {
        solGame->dealCodes = TurnedFirst(row.racks[r + 1]);
        solGame->sameDeal = true;
      }
      if (!Pile(Bowling::TURNED)->GetTopCard()) ClickStock();
      SolCard* turned = Pile(Bowling::TURNED)->GetTopCard();
      ASSERT_NE(turned, nullptr) << "rack " << r << " card " << k;
      ASSERT_EQ(Name(turned), rack[k]) << "rack " << r << " card " << k;
      OpenDoubleClick(turned);
      ASSERT_EQ(OnePlaceFault(), "") << "rack " << r << " card " << k;
    }
  }
  m_oDriver.RunUntil([] { return !solGame->scoreDisplay->IsHidden(); }, 200);
  ASSERT_TRUE(solGame->gameOver) << GridTable();
  EXPECT_TRUE(game->GetBowler(0)->score.Finished());
  EXPECT_EQ(game->GetBowler(0)->score.Total(BOWLING_FRAMES - 1), row.score);
  EXPECT_EQ(solGame->GetScore(), row.score);
  EXPECT_TRUE(solGame->IsWon()) << "score " << solGame->GetScore();
  EXPECT_EQ(GetSolitairePlayed(5), played + 1);
  EXPECT_EQ(won, 0);
  EXPECT_EQ(GetSolitaireWon(5), row.score) << "Bowling keeps its average score there";
  EXPECT_EQ(GameAsserts(), "") << Log();
}

INSTANTIATE_TEST_SUITE_P(Games, BowlingScoreWin, ::testing::ValuesIn(kBowlingWins), BowlingWinName);

}  // namespace
