// The scoring of the grid games, window-free: Cribbage Square's lines
// counted as cribbage hands (the starter joining once the grid is full),
// Poker Square's lines judged as poker hands by the table's own points,
// Slide's triples, and Bowling's pin rule and ten-pin score sheet.
#pragma once

#include <array>
#include <vector>

namespace sol {

// A card of a line: rank 1-13 (ace 1) and old suit; rank -1 for an empty
// place.
struct GridCard {
  int rank = -1;
  int suit = -1;
};

// --- Cribbage Square -------------------------------------------------------
// A line: four grid cells, then the starter (the next-card pile). While the
// game runs only places 0-3 count; once it is over all five do.
struct CribLine {
  std::array<GridCard, 5> cards{};
  bool over = false;

  int Used() const { return over ? 5 : 4; }
  // The card's value: its rank, or 10 for jacks, queens and kings when not
  // exact; -1 for an empty place.
  int Value(int position, bool exact) const;
  // Every used place holds a card.
  bool Complete() const;
};

// The points of each kind; a subset with an empty place never scores.
struct CribPoints {
  int fifteens = 0;
  int pairs = 0;
  int runs = 0;
  int flush = 0;
  int nobs = 0;
  int Total() const { return fifteens + pairs + runs + flush + nobs; }
};

int CribFifteens(const CribLine& line);
int CribPairs(const CribLine& line);
// 0 when two values are equal; else the count when the values run on
// without a gap.
int CribIsRun(const int* values, int count);
int CribRuns(const CribLine& line);
int CribFlush(const CribLine& line);
int CribNobs(const CribLine& line);
CribPoints CountCribLine(const CribLine& line);

// --- Poker Square ----------------------------------------------------------
// The line in descending rank order, ace lowest: a card of rank at least
// the first's goes in front, else after the last card of rank at least its
// own.
void InsertByRank(std::vector<GridCard>& sorted, const GridCard& card);
bool PokerIsFlush(const std::vector<GridCard>& sorted);
bool PokerIsStraight(const std::vector<GridCard>& sorted);
// 1 four of a kind, 2 full house, 3 three of a kind, 4 two pairs, 5 one
// pair, 0 nothing.
int PokerPairClass(const std::vector<GridCard>& sorted);
// The points of a sorted line of five: royal flush 100, straight flush 60,
// four of a kind 30, straight 25, full house 20, three of a kind 15, flush
// 10, two pairs 5, one pair 2.
int PokerHandValue(const std::vector<GridCard>& sorted);
// The line's points, any order of cards; 0 unless all five are there.
int PokerLineValue(const std::vector<GridCard>& line);

// --- Slide -------------------------------------------------------------------
// The k-th triple removed (k from 1) scores k times its rank.
int SlideScore(const std::vector<int>& tripleRanks);

// --- Bowling -----------------------------------------------------------------
constexpr int BOWLING_PINS = 10;
constexpr int BOWLING_FRAMES = 10;

// Whether an empty pin takes a card of the rank: every lower pin that holds
// cards has a lower bottom rank, every higher one a higher (0: the pin is
// empty).
bool PinAcceptsRank(const std::array<int, BOWLING_PINS>& bottomRanks, int pin, int rank);

struct BowlingFrame {
  std::array<bool, 3> done{};
  std::array<int, 3> pins{};
  int total = 0;  // 0: not yet scored

  bool IsStrike() const { return done[0] && pins[0] == 10; }
  bool IsSpare() const { return !IsStrike() && done[1] && pins[0] + pins[1] == 10; }
  int PinSum() const { return pins[0] + pins[1] + pins[2]; }
};

// One bowler's frames, scored by the rules of ten-pin bowling.
class BowlerScore {
 public:
  void Init();
  // Records the pins of the current ball and scores what it completes.
  void SetBall(int pins);
  // True while the same bowler goes on in the same frame; at the end of a
  // frame the ball goes back to 0 (the frame is moved on by the game).
  bool NextBall();
  int Total(int frame) const;
  // The pins the ball knocked down when n pins hold cards.
  int CountPinsDown(int pinsHeld) const;
  // Whether the pins are set up again before this (next) ball of frame 10.
  bool ResetsPinsInTenth() const;
  // Whether the ball is over with the ball piles as they are.
  bool BallOver(bool allPins, bool firstFull, bool secondFull) const;
  // Done: the last frame is scored (or was two balls of nothing).
  bool Finished() const;
  // The last non-zero frame total, 0 when none.
  int LastFrameScore() const;

  int frame = 0;
  int ball = 0;
  std::array<BowlingFrame, BOWLING_FRAMES> frames{};

 private:
  void ScoreFrames(int f);
  void ScoreStrikeOrSpare(int i);
};

}  // namespace sol
