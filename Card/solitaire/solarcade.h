// The timed rounds of the arcade games (Three Towers, Best 21, Fast 21,
// Pick 2, Sum 11) as numbers: each game's round time, rounds, qualifying
// and winning totals, time bonus, background and stock; the step from one
// round to the next; the end of a round; the badge shown for a round; the
// six-digit total and blackjack counting. Window-free, so the tests read
// the thresholds straight from here.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace sol {

constexpr int SOL_TRITOWERS = 45;
constexpr int SOL_FUN = 46;
constexpr int SOL_ZIP = 47;
constexpr int SOL_TAKETWO = 48;
constexpr int SOL_ELEVENUP = 49;

struct ArcadeRules {
  int gameId;
  int roundSeconds;
  int rounds;
  int qualifyingRound;   // the last round is played only with a total of at least
  int32_t qualifyingTotal;
  int32_t winningTotal;  // at the end of the last round
  int bonusPerSecond;
  int32_t background;
  int stockCards;
};

// The game's rules; null for a game that is not an arcade game.
const ArcadeRules* FindArcadeRules(int gameId);
// The game's rules; a game that is not an arcade game gets 60 seconds and
// no bonus.
ArcadeRules ArcadeRulesOf(int gameId);

// The round a new deal plays after the round just played (0: none yet).
int NextArcadeLevel(const ArcadeRules& rules, int level, int32_t total);
// Whether the game ends with the round just ended (total with its score and
// bonus): failed the qualifying round, the last round, or ended by the
// player.
bool ArcadeGameEnds(const ArcadeRules& rules, int level, int32_t total, bool forced);
// Won: the last round with at least the winning total.
bool ArcadeGameWon(const ArcadeRules& rules, int level, int32_t total);
// The time bonus for the seconds left (none once the clock has run out).
int32_t ArcadeTimeBonus(const ArcadeRules& rules, int secondsLeft);
// The standings title: game over after a failed qualifying round.
bool ArcadeFailedQualifying(const ArcadeRules& rules, int level, int32_t total);
// The badge cel of a round: round - 1, but the last of three rounds shows
// the last badge.
int ArcadeBadgeCel(int gameId, int level);

// What the six-digit total shows: digits[0] the units; shown[i] whether
// digit i shows; minus whether the minus sign shows and its x.
struct ArcadeDigits {
  std::array<int, 6> digits{};
  std::array<bool, 6> shown{};
  bool minus = false;
  int minusX = 0;
};
ArcadeDigits ArcadeTotalDigits(int32_t value);
constexpr int ARCADE_DIGITS_X = 676;
constexpr int ARCADE_DIGITS_Y = 132;
constexpr int ARCADE_DIGIT_STEP = 14;

// Blackjack counting of a column given bottom first: jacks to kings 10,
// the first ace met from the top 11 and any other ace 1, ten off once when
// the sum passes 21 with an ace counted; bustToZero: a sum still past 21
// counts 0.
int TwentyOneValue(const std::vector<int>& ranksBottomFirst, bool bustToZero);
// Fast 21's low count: aces 1, pictures 10.
int TwentyOneLowValue(const std::vector<int>& ranksBottomFirst);

}  // namespace sol

namespace sol {

// The overlapping layouts of Pick 2, Sum 11 and Three Towers: each place in
// deal order with the two places that cover it (-1: none on that side).
struct LayoutSpot {
  int x;
  int y;
  int left;
  int right;
};
const std::vector<LayoutSpot>& TakeTwoLayout();
const std::vector<LayoutSpot>& ElevenUpLayout();
const std::vector<LayoutSpot>& TowersLayout();
// The place at (x, y); -1 when none.
int LayoutSpotAt(const std::vector<LayoutSpot>& layout, int x, int y);

// Sum 11's playable test: can the rank, with up to five of the free ranks
// (each used once, taken in the order given), make exactly 11, or 11
// together with the draw spot's rank (0: none)?
bool CanMakeEleven(int rank, const std::vector<int>& freeRanks, int drawRank);
// Pick 2's pairs: equal ranks, or neighbours with the king next to the ace.
bool IsPickTwoMatch(int a, int b);
// Three Towers' plays: one apart, the king next to the ace.
bool IsTowerNeighbour(int a, int b);
// Three Towers' round score: 100 x (1 + ... + n) for each chain of n, the
// tops' bonus 5000 x (1 + ... + k) for k tops, 100 off per draw.
int32_t TowersScore(const std::vector<int32_t>& chains, int topsPlayed, int stockDraws);

}  // namespace sol
