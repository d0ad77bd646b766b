/*
 * Holds the numbers and pure calculations behind the arcade rounds. One table of rules per game
 * feeds the functions that end a round, judge it and choose the next; they take the round just
 * played and its total as arguments and keep no state. The layouts are built once, on first use,
 * and list for each place the indices of the places covering it, so the order of the entries is
 * part of the data. The rest counts ranks: blackjack values, sums to eleven, neighbours and the
 * towers' score.
 */
#include "Card/solitaire/solarcade.h"

#include <cstdlib>

namespace sol {

namespace {

constexpr ArcadeRules kRules[] = {
    {SOL_TRITOWERS, 60, 3, 2, 50000, 75000, 100, 3101081, 23},
    {SOL_FUN, 45, 4, 3, 120000, 160000, 100, 3101082, 52},
    {SOL_ZIP, 90, 4, 3, 30000, 40000, 10, 3101083, 52},
    {SOL_TAKETWO, 60, 3, 2, 80000, 120000, 100, 3101084, 18},
    {SOL_ELEVENUP, 90, 3, 2, 80000, 120000, 100, 3101085, 29},
};

}  // namespace

const ArcadeRules* FindArcadeRules(int gameId) {
  for (const ArcadeRules& rules : kRules)
    if (rules.gameId == gameId) return &rules;
  // A found pointer leads into the static table, so it stays valid and nobody has to free it.
  return nullptr;
}

ArcadeRules ArcadeRulesOf(int gameId) {
  if (const ArcadeRules* rules = FindArcadeRules(gameId)) return *rules;
  // With one round, any round played under these fallback rules ends the game in ArcadeGameEnds.
  return {gameId, 60, 1, 1, 0, 0, 0, 0, 0};
}

int NextArcadeLevel(const ArcadeRules& rules, int level, int32_t total) {
  const int played = level;
  ++level;
  // The qualifying test uses the round just played, not the raised number. With 50000 needed after
  // round 2, a total of 40000 goes back to 1 and 50000 goes on to 3; after round 3 the step to 4
  // wraps to 1.
  if (played == rules.qualifyingRound && total < rules.qualifyingTotal) level = 1;
  if (level > rules.rounds) level = 1;
  return level;
}

// The level must be the round just ended. Calling this after NextArcadeLevel would be too late,
// since that has already turned the last round into 1.
bool ArcadeGameEnds(const ArcadeRules& rules, int level, int32_t total, bool forced) {
  return ArcadeFailedQualifying(rules, level, total) || level >= rules.rounds || forced;
}

bool ArcadeGameWon(const ArcadeRules& rules, int level, int32_t total) {
  return level == rules.rounds && total >= rules.winningTotal;
}

int32_t ArcadeTimeBonus(const ArcadeRules& rules, int secondsLeft) {
  return secondsLeft > 0 ? secondsLeft * rules.bonusPerSecond : 0;
}

bool ArcadeFailedQualifying(const ArcadeRules& rules, int level, int32_t total) {
  return level == rules.qualifyingRound && total < rules.qualifyingTotal;
}

int ArcadeBadgeCel(int gameId, int level) {
  if (level < 1) level = 1;
  const ArcadeRules rules = ArcadeRulesOf(gameId);
  // A three-round game shows cels 0, 1 and 3, passing over 2; a four-round game shows 0 to 3 in
  // turn.
  if (rules.rounds == 3 && level == 3) return 3;
  return level - 1;
}

ArcadeDigits ArcadeTotalDigits(int32_t value) {
  ArcadeDigits out;
  // Widened before the sign is dropped, because the lowest int32 has no positive counterpart in 32
  // bits.
  int64_t magnitude = std::llabs(static_cast<int64_t>(value));
  int highest = 0;
  for (int i = 0; i < 6; ++i) {
    out.digits[static_cast<size_t>(i)] = static_cast<int>(magnitude % 10);
    magnitude /= 10;
    // Remembers the highest nonzero digit, so inner zeros show and leading ones don't. For -1050
    // it ends at 3: four digits show and the minus stands at 676 - 14 - 42 = 620. A total of 0
    // keeps it at 0 and shows a single zero.
    if (out.digits[static_cast<size_t>(i)] != 0) highest = i;
  }
  for (int i = 0; i < 6; ++i) out.shown[static_cast<size_t>(i)] = i <= highest;
  out.minus = value < 0;
  out.minusX = ARCADE_DIGITS_X - ARCADE_DIGIT_STEP - ARCADE_DIGIT_STEP * highest;
  return out;
}

int TwentyOneValue(const std::vector<int>& ranks, bool bustToZero) {
  int sum = 0;
  bool aceMet = false;
  // Walks from the top card down, so the ace nearest the top is the one that counts 11.
  for (auto it = ranks.rbegin(); it != ranks.rend(); ++it) {
    const int rank = *it;
    if (rank >= 11 && rank <= 13)
      sum += 10;
    else if (rank == 1 || rank == 14) {
      sum += aceMet ? 1 : 11;
      aceMet = true;
    } else
      sum += rank;
  }
  // One ace at most was counted as 11, so taking ten off once is enough: 9, 10 and an ace give 30,
  // then 20.
  if (sum > 21 && aceMet) sum -= 10;
  if (bustToZero && sum > 21) return 0;
  return sum;
}

int TwentyOneLowValue(const std::vector<int>& ranks) {
  int sum = 0;
  // An ace may come as 1 or 14; 14 is tested first, or it would count 10 as a picture.
  for (int rank : ranks) sum += rank == 14 ? 1 : (rank > 10 ? 10 : rank);
  return sum;
}

}  // namespace sol

namespace sol {

namespace {

// Six rows of six and five places in turn make 33, each row shifted half a step from the one
// before. Place p is covered by p + 5 and p + 6: place 6, the first of row 1, by 11 and 12. The
// ends of a six-wide row overhang the next row and lose one side, and the last row is uncovered.
std::vector<LayoutSpot> MakeTakeTwo() {
  std::vector<LayoutSpot> spots;
  static constexpr int kRowStart[6] = {0, 6, 11, 17, 22, 28};
  for (int row = 0; row < 6; ++row) {
    const bool six = row % 2 == 0;
    const int count = six ? 6 : 5;
    for (int k = 0; k < count; ++k) {
      const int p = kRowStart[row] + k;
      LayoutSpot spot{six ? 162 + 80 * k : 202 + 80 * k, 182 + 25 * row, -1, -1};
      if (row < 5) {
        spot.left = p + 5;
        spot.right = p + 6;
        if (six && k == 0) spot.left = -1;
        if (six && k == count - 1) spot.right = -1;
      }
      spots.push_back(spot);
    }
  }
  return spots;
}

std::vector<LayoutSpot> MakeTowers() {
  std::vector<LayoutSpot> spots;
  for (int x : {122, 362, 602}) spots.push_back({x, 184, -1, -1});
  for (int x : {82, 162, 322, 402, 562, 642}) spots.push_back({x, 224, -1, -1});
  for (int k = 0; k < 9; ++k) spots.push_back({42 + 80 * k, 264, -1, -1});
  for (int k = 0; k < 10; ++k) spots.push_back({2 + 80 * k, 304, -1, -1});
  // The towers stand apart in the upper rows, so no fixed offset finds their covers and they are
  // listed. From place 9 on the rows are unbroken: 9 is covered by 18 and 19, 17 by 26 and 27.
  static constexpr int kCover[9][2] = {{3, 4}, {5, 6}, {7, 8}, {9, 10}, {10, 11}, {12, 13}, {13, 14}, {15, 16}, {16, 17}};
  for (int p = 0; p < 9; ++p) {
    spots[static_cast<size_t>(p)].left = kCover[p][0];
    spots[static_cast<size_t>(p)].right = kCover[p][1];
  }
  for (int p = 9; p <= 17; ++p) {
    spots[static_cast<size_t>(p)].left = p + 9;
    spots[static_cast<size_t>(p)].right = p + 10;
  }
  return spots;
}

// Choose up to `left` more ranks from index `from` on, never past 11.
bool ElevenSearch(int sum, const std::vector<int>& ranks, size_t from, int left, int drawRank) {
  if (sum == 11 || (drawRank > 0 && sum + drawRank == 11)) return true;
  if (left == 0) return false;
  for (size_t i = from; i < ranks.size(); ++i) {
    const int next = sum + ranks[i];
    // Ranks are positive, so a sum past 11 can't come back; a later, smaller rank may still fit.
    // From 3 with 4, 6, 5 and a draw of 2, the branch through 4 fails and 3 + 6 + 2 succeeds.
    if (next > 11) continue;
    // Going on from i + 1 keeps a rank from being used twice.
    if (ElevenSearch(next, ranks, i + 1, left - 1, drawRank)) return true;
  }
  return false;
}

}  // namespace

const std::vector<LayoutSpot>& TakeTwoLayout() {
  static const std::vector<LayoutSpot> layout = MakeTakeTwo();
  return layout;
}

const std::vector<LayoutSpot>& ElevenUpLayout() {
  static const std::vector<LayoutSpot> layout = {
      {362, 185, 2, 3},    {202, 215, 5, 6},    {322, 215, 12, 7},   {402, 215, 7, 13},  {522, 215, 8, 9},
      {162, 245, 10, 11},  {242, 245, 11, 12},  {362, 245, -1, -1},  {482, 245, 13, 14}, {562, 245, 14, 15},
      {122, 275, -1, 16},  {202, 275, 16, 17},  {282, 275, 17, -1},  {442, 275, -1, 18}, {522, 275, 18, 19},
      {602, 275, 19, -1},  {162, 305, -1, 20},  {242, 305, 20, -1},  {482, 305, -1, 21}, {562, 305, 21, -1},
      {202, 335, -1, -1},  {522, 335, -1, -1}};
  return layout;
}

const std::vector<LayoutSpot>& TowersLayout() {
  static const std::vector<LayoutSpot> layout = MakeTowers();
  return layout;
}

int LayoutSpotAt(const std::vector<LayoutSpot>& layout, int x, int y) {
  for (size_t i = 0; i < layout.size(); ++i)
    if (layout[i].x == x && layout[i].y == y) return static_cast<int>(i);
  return -1;
}

bool CanMakeEleven(int rank, const std::vector<int>& freeRanks, int drawRank) {
  if (drawRank > 0 && rank + drawRank == 11) return true;
  if (rank > 11) return false;
  // The draw card comes on top of the five free ranks. A rank of 11 succeeds at once, with no
  // partner.
  return ElevenSearch(rank, freeRanks, 0, 5, drawRank);
}

bool IsPickTwoMatch(int a, int b) { return a == b || IsTowerNeighbour(a, b); }

bool IsTowerNeighbour(int a, int b) {
  // The ace has to come in as 1 here: as 14 it would neighbour the king but not the two.
  return a - b == 1 || b - a == 1 || (a == 13 && b == 1) || (a == 1 && b == 13);
}

int32_t TowersScore(const std::vector<int32_t>& chains, int topsPlayed, int stockDraws) {
  int32_t score = 0;
  // Chains of 3 and 2 give 600 + 300; with one top and four draws the score is 900 + 5000 - 400 =
  // 5500. Draws without chains make it negative.
  for (int32_t n : chains) score += 100 * n * (n + 1) / 2;
  score += 5000 * topsPlayed * (topsPlayed + 1) / 2;
  return score - 100 * stockDraws;
}

}  // namespace sol
