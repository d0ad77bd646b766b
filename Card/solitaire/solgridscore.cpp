/*
 * Scores the grid games: cribbage lines, poker lines, Slide's triples and Bowling's frames. The
 * cribbage counters try subsets of a line's cards and CountCribLine gathers their results; the
 * poker path sorts a line from high to low first, and its tests depend on that order. BowlerScore
 * keeps state between calls: SetBall stores the pins of the current frame and ball and settles the
 * totals that ball decides, and NextBall afterwards moves to the next ball or reports that the
 * frame is over. A frame total of zero doubles as "not scored yet", which several of its methods
 * have to allow for.
 */
#include "Card/solitaire/solgridscore.h"

#include <algorithm>

namespace sol {

namespace {

constexpr int kJack = 11;
constexpr int kKing = 13;
constexpr int kFifteen = 15;

// Calls visit with the places of every subset of `size` of the first `used`
// places.
template <class Visit>
void ForSubsets(int used, int size, Visit visit) {
  // Each bit of the mask stands for one place, so mask 18 (binary 10010) gives places 1 and 4, in
  // rising order. The buffer limits used to five.
  for (int mask = 0; mask < (1 << used); ++mask) {
    int places[5];
    int n = 0;
    for (int i = 0; i < used; ++i)
      if (mask & (1 << i)) places[n++] = i;
    if (n == size) visit(places, n);
  }
}

}  // namespace

// Gives -1 for a place without a card. Inexact values cap jack, queen and king at 10 for fifteens;
// exact ones keep them apart for pairs and runs.
int CribLine::Value(int position, bool exact) const {
  const int rank = cards[static_cast<size_t>(position)].rank;
  if (rank < 1) return -1;
  return !exact && rank > 10 ? 10 : rank;
}

bool CribLine::Complete() const {
  for (int i = 0; i < Used(); ++i)
    if (Value(i, true) < 0) return false;
  return true;
}

int CribFifteens(const CribLine& line) {
  int points = 0;
  // Starts at two cards because a single one counts at most 10. For 5 5 5 J, three subsets pair a
  // five with the jack and one takes the three fives, so the line earns 8.
  for (int size = 2; size <= line.Used(); ++size)
    ForSubsets(line.Used(), size, [&](const int* places, int n) {
      int sum = 0;
      for (int k = 0; k < n; ++k) {
        const int value = line.Value(places[k], false);
        if (value < 0) return;
        sum += value;
      }
      if (sum == kFifteen) points += 2;
    });
  return points;
}

int CribPairs(const CribLine& line) {
  const int used = line.Used();
  // Returns the shared rank, or 0 when the ranks differ or a place is empty. Ranks start at 1, so
  // 0 cannot be mistaken for a match.
  auto same = [&](const int* places, int n) {
    const int rank = line.Value(places[0], true);
    if (rank < 0) return 0;
    for (int k = 1; k < n; ++k)
      if (line.Value(places[k], true) != rank) return 0;
    return rank;
  };
  int four = 0;
  ForSubsets(used, 4, [&](const int* places, int n) { four += same(places, n) ? 1 : 0; });
  // Leaves early because four of a kind also contains four triples, which would be counted below.
  if (four > 0) return 12;
  int points = 0;
  int tripleRank = 0;
  ForSubsets(used, 3, [&](const int* places, int n) {
    if (const int rank = same(places, n)) {
      points += 6;
      tripleRank = rank;
    }
  });
  ForSubsets(used, 2, [&](const int* places, int n) {
    const int rank = same(places, n);
    // Pairs inside a triple are already part of its 6 points. For 7 7 7 K K the three pairs of
    // sevens are skipped and the kings add 2, giving 8.
    if (rank && rank != tripleRank) points += 2;
  });
  return points;
}

int CribIsRun(const int* values, int count) {
  int low = kKing + 1;
  int sum = 0;
  for (int i = 0; i < count; ++i) {
    for (int j = i + 1; j < count; ++j)
      if (values[i] == values[j]) return 0;
    low = std::min(low, values[i]);
    sum += values[i];
  }
  // For distinct values the distances from the lowest add up to 0 + 1 + ... + (count - 1) just
  // when they are consecutive. 4 5 6 gives 15 - 12 = 3 and passes; 3 5 6 gives 14 - 9 = 5 and
  // fails. Duplicates were ruled out above, since 1 1 4 4 would otherwise give 6 and pass as four.
  return sum - count * low == count * (count - 1) / 2 ? count : 0;
}

int CribRuns(const CribLine& line) {
  auto runOf = [&](const int* places, int n) {
    int values[5];
    for (int k = 0; k < n; ++k) {
      values[k] = line.Value(places[k], true);
      if (values[k] < 0) return 0;
    }
    return CribIsRun(values, n);
  };
  if (line.over) {
    const int all[5] = {0, 1, 2, 3, 4};
    if (runOf(all, 5)) return 5;
  }
  // Longer runs go first and end the search, so the shorter runs inside them are not counted
  // again. Several runs of one length add up: 3 4 4 5 has no run of four but two of three, worth
  // 6.
  for (int size = 4; size >= 3; --size) {
    int points = 0;
    ForSubsets(line.Used(), size, [&](const int* places, int n) { points += runOf(places, n); });
    if (points > 0) return points;
  }
  return 0;
}

// The first four cards must share a suit; the fifth can raise 4 points to 5 but cannot stand in
// for one of them.
int CribFlush(const CribLine& line) {
  const int suit = line.cards[0].suit;
  if (line.Value(0, true) < 0) return 0;
  for (int i = 1; i < 4; ++i)
    if (line.Value(i, true) < 0 || line.cards[static_cast<size_t>(i)].suit != suit) return 0;
  if (line.over && line.Value(4, true) > 0 && line.cards[4].suit == suit) return 5;
  return 4;
}

int CribNobs(const CribLine& line) {
  if (!line.over || line.Value(4, true) < 0) return 0;
  // Looks at the first four cards, so a jack that is itself the fifth card earns nothing.
  for (int i = 0; i < 4; ++i)
    if (line.cards[static_cast<size_t>(i)].rank == kJack && line.cards[static_cast<size_t>(i)].suit == line.cards[4].suit)
      return 1;
  return 0;
}

CribPoints CountCribLine(const CribLine& line) {
  return {CribFifteens(line), CribPairs(line), CribRuns(line), CribFlush(line), CribNobs(line)};
}

// ---------------------------------------------------------------------------
void InsertByRank(std::vector<GridCard>& sorted, const GridCard& card) {
  // Keeps the list from high to low with the ace, rank 1, at the end. A card that is not above the
  // front goes behind the last card of equal or higher rank.
  if (sorted.empty() || card.rank >= sorted.front().rank) {
    sorted.insert(sorted.begin(), card);
    return;
  }
  size_t after = 0;
  for (size_t i = 0; i < sorted.size(); ++i)
    if (sorted[i].rank >= card.rank) after = i + 1;
  sorted.insert(sorted.begin() + static_cast<std::ptrdiff_t>(after), card);
}

bool PokerIsFlush(const std::vector<GridCard>& sorted) {
  for (const GridCard& card : sorted)
    if (card.suit != sorted.front().suit) return false;
  return !sorted.empty();
}

// Expects the order InsertByRank makes. 5 4 3 2 1 passes the first test, while the ace-high
// straight arrives as 13 12 11 10 1 and needs its own.
bool PokerIsStraight(const std::vector<GridCard>& sorted) {
  if (sorted.size() != 5) return false;
  bool down = true;
  for (size_t i = 0; i < sorted.size(); ++i)
    if (sorted[i].rank != sorted[0].rank - static_cast<int>(i)) down = false;
  if (down) return true;
  // Ten to king with the ace above them.
  return sorted[0].rank == kKing && sorted[1].rank == 12 && sorted[2].rank == kJack && sorted[3].rank == 10 &&
         sorted[4].rank == 1;
}

// Classes: 1 four of a kind, 2 full house, 3 three of a kind, 4 two pairs, 5 one pair, 0 none.
// Equal ranks must be adjacent. For 9 9 9 4 4 the first group grows to 3, the change of rank
// closes it and the second grows to 2, giving class 2.
int PokerPairClass(const std::vector<GridCard>& sorted) {
  int first = 1;
  int second = 1;
  int group = 0;  // 0 before the first group, 1 in it, 2 after it
  for (size_t i = 1; i < sorted.size(); ++i) {
    const bool same = sorted[i].rank == sorted[i - 1].rank;
    if (same && group <= 1) {
      group = 1;
      ++first;
    } else if (same) {
      ++second;
    } else if (group == 1) {
      group = 2;
    }
  }
  const int big = std::max(first, second);
  const int small = std::min(first, second);
  if (big == 4) return 1;
  if (big == 3 && small == 2) return 2;
  if (big == 3) return 3;
  if (big == 2 && small == 2) return 4;
  if (big == 2) return 5;
  return 0;
}

int PokerHandValue(const std::vector<GridCard>& sorted) {
  const bool flush = PokerIsFlush(sorted);
  const bool straight = PokerIsStraight(sorted);
  // Must come before the plain straight flush: a king at the front with an ace at the back can
  // only be the ace-high one, while 13 down to 9 gets 60.
  if (flush && straight && sorted.front().rank == kKing && sorted.back().rank == 1) return 100;
  if (flush && straight) return 60;
  const int pairs = PokerPairClass(sorted);
  if (pairs == 1) return 30;
  if (pairs == 2) return 20;
  if (flush) return 10;
  if (straight) return 25;
  if (pairs == 3) return 15;
  if (pairs == 4) return 5;
  if (pairs == 5) return 2;
  return 0;
}

int PokerLineValue(const std::vector<GridCard>& line) {
  std::vector<GridCard> sorted;
  for (const GridCard& card : line) {
    // One empty place makes the whole line worth nothing.
    if (card.rank < 1) return 0;
    InsertByRank(sorted, card);
  }
  return sorted.size() == 5 ? PokerHandValue(sorted) : 0;
}

// ---------------------------------------------------------------------------
int SlideScore(const std::vector<int>& tripleRanks) {
  int score = 0;
  // Later triples weigh more: ranks 5, 9, 2 give 5 + 18 + 6 = 29, so the order of the list
  // matters.
  for (size_t k = 0; k < tripleRanks.size(); ++k) score += static_cast<int>(k + 1) * tripleRanks[k];
  return score;
}

// ---------------------------------------------------------------------------
bool PinAcceptsRank(const std::array<int, BOWLING_PINS>& bottomRanks, int pin, int rank) {
  // Ranks must rise strictly with the pin number, skipping empty pins (0) and the pin itself. With
  // 4 on pin 2 and 9 on pin 6, pin 4 takes 5 to 8.
  for (int p = 0; p < BOWLING_PINS; ++p) {
    const int other = bottomRanks[static_cast<size_t>(p)];
    if (other == 0 || p == pin) continue;
    if (p < pin && other >= rank) return false;
    if (p > pin && other <= rank) return false;
  }
  return true;
}

void BowlerScore::Init() {
  frames = {};
  frame = 0;
  ball = 0;
}

// Frame -1 gives 0, so the running total of the first frame needs no special case.
int BowlerScore::Total(int f) const { return f < 0 || f >= BOWLING_FRAMES ? 0 : frames[static_cast<size_t>(f)].total; }

void BowlerScore::SetBall(int pins) {
  if (frame < 0 || frame >= BOWLING_FRAMES || ball < 0 || ball > 2) return;
  BowlingFrame& current = frames[static_cast<size_t>(frame)];
  current.done[static_cast<size_t>(ball)] = true;
  current.pins[static_cast<size_t>(ball)] = pins;
  ScoreFrames(frame);
}

void BowlerScore::ScoreFrames(int f) {
  auto unscored = [this](int i, bool strike) {
    if (i < 0) return false;
    const BowlingFrame& at = frames[static_cast<size_t>(i)];
    return at.total == 0 && (strike ? at.IsStrike() : at.IsSpare());
  };
  // Older frames are settled first because each total builds on the one before. After a strike in
  // the first frame, 3 and 4 make its total 17 on the second ball, and the current frame then
  // becomes 24.
  if (ball == 0 && unscored(f - 2, true)) ScoreStrikeOrSpare(f - 2);
  if (ball == 0 && unscored(f - 1, false)) ScoreStrikeOrSpare(f - 1);
  if (ball == 1 && unscored(f - 1, true)) ScoreStrikeOrSpare(f - 1);
  const BowlingFrame& current = frames[static_cast<size_t>(f)];
  if (ball == 2 || (ball == 1 && !current.IsStrike() && !current.IsSpare()))
    frames[static_cast<size_t>(f)].total = Total(f - 1) + current.PinSum();
}

void BowlerScore::ScoreStrikeOrSpare(int i) {
  BowlingFrame& at = frames[static_cast<size_t>(i)];
  // Two strikes and then a 6 give the first frame 10 + 10 + 6 = 26. In the other branch the next
  // frame holds just the balls thrown so far: one after a spare, two after a strike.
  if (frame == i + 2)
    at.total = Total(i - 1) + 10 + frames[static_cast<size_t>(i + 1)].pins[0] + frames[static_cast<size_t>(i + 2)].pins[0];
  else if (frame == i + 1)
    at.total = Total(i - 1) + 10 + frames[static_cast<size_t>(i + 1)].PinSum();
}

bool BowlerScore::NextBall() {
  const BowlingFrame& current = frames[static_cast<size_t>(std::clamp(frame, 0, BOWLING_FRAMES - 1))];
  if (frame == BOWLING_FRAMES - 1) {
    ++ball;
    // The last frame grants a third ball after a strike or a spare and otherwise ends after two.
    if (ball >= 3 || (ball == 2 && !current.IsStrike() && !current.IsSpare())) {
      ball = 0;
      return false;
    }
    return true;
  }
  if (current.IsStrike() || ball >= 1) {
    ball = 0;
    return false;
  }
  ball = 1;
  return true;
}

// Here ball is the one about to be thrown, so this belongs after NextBall. The pins return after a
// strike or a completed spare; after 10 and 4 they do not.
bool BowlerScore::ResetsPinsInTenth() const {
  if (frame != BOWLING_FRAMES - 1) return false;
  const BowlingFrame& tenth = frames[static_cast<size_t>(frame)];
  const bool firstStrike = tenth.pins[0] == 10;
  if (ball == 1) return firstStrike;
  if (ball == 2) return firstStrike ? tenth.pins[1] == 10 : tenth.pins[0] + tenth.pins[1] == 10;
  return false;
}

int BowlerScore::CountPinsDown(int held) const {
  if (ball == 0) return held;
  const BowlingFrame& current = frames[static_cast<size_t>(std::clamp(frame, 0, BOWLING_FRAMES - 1))];
  const bool tenth = frame == BOWLING_FRAMES - 1;
  if (tenth && ball == 1 && current.pins[0] == 10) return held;
  if (ball == 2) {
    const int sum = current.pins[0] + current.pins[1];
    // Nothing is left over from earlier balls after a spare or two strikes. Otherwise the earlier
    // pins come off: after 10 and 4, holding 9 means this ball took 5.
    if (sum == 10 || sum == 20) return held;
    if (current.pins[0] == 10) return held - current.pins[1];
  }
  return held - current.pins[0];
}

bool BowlerScore::BallOver(bool allPins, bool firstFull, bool secondFull) const {
  if (allPins || secondFull) return true;
  if (!firstFull) return false;
  if (ball == 0) return true;
  if (frame != BOWLING_FRAMES - 1) return false;
  const BowlingFrame& tenth = frames[static_cast<size_t>(frame)];
  if (ball == 1) return tenth.pins[0] == 10;
  // The test for less than 10 keeps a strike followed by 0, which also sums to 10, from passing as
  // a spare.
  if (ball == 2)
    return (tenth.pins[0] == 10 && tenth.pins[1] == 10) || (tenth.pins[0] < 10 && tenth.pins[0] + tenth.pins[1] == 10);
  return false;
}

bool BowlerScore::Finished() const {
  const BowlingFrame& tenth = frames[BOWLING_FRAMES - 1];
  // A game without a single pin ends with a total of 0, so the done flags have to tell it from an
  // unplayed last frame.
  return tenth.total != 0 || (tenth.done[0] && tenth.done[1] && tenth.PinSum() == 0);
}

// Totals are cumulative, so the latest nonzero one is the score so far; frames still waiting for
// bonus balls are passed over.
int BowlerScore::LastFrameScore() const {
  for (int f = BOWLING_FRAMES - 1; f >= 0; --f)
    if (frames[static_cast<size_t>(f)].total != 0) return frames[static_cast<size_t>(f)].total;
  return 0;
}

}  // namespace sol
