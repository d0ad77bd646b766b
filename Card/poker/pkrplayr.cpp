/*
 * Runs one seat at the poker table: its cards, displays, betting style and tallies, and the
 * remarks of its character. Setup builds the tallies and the character and then places the seat,
 * which also draws one strategy id that fills the bet-size chances and the draw-poker parameters
 * from the tables here. Display calls go through the hooks of the running game, or through a plain
 * stand-alone set when there is no game. The tallies count hands dealt and uncontested wins by
 * seat and player count, and blend them with the strategy's prior into a rate. Remarks are picked
 * from the state of the whole table and either handed to the hooks or reduced to a bare cue.
 */
#include "Card/poker/pkrplayr.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Card/poker/pkrgame.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"

namespace {

// Ids run from 1 to 10, so every table column or row is looked up with id - 1, and a random id is
// RandomNumber(kStrategies) + 1.
constexpr int16_t kStrategies = 10;

// Bet-size chances (minimum, lowish, median, highish, maximum) of levels 1 to
// 3, for strategies 1 (also 7, 8 and 9), 2, 3, 4, 5, 6 and 10.
constexpr int16_t kBetSizeChances[7][3][5] = {
    {{2, 28, 40, 20, 10}, {1, 19, 35, 25, 20}, {1, 14, 30, 30, 25}},
    {{10, 30, 30, 20, 10}, {10, 10, 35, 30, 15}, {2, 18, 25, 35, 20}},
    {{2, 28, 30, 20, 20}, {1, 14, 25, 30, 30}, {1, 9, 25, 30, 35}},
    {{2, 28, 25, 20, 25}, {5, 2, 33, 30, 30}, {5, 1, 29, 30, 35}},
    {{5, 25, 40, 25, 5}, {1, 19, 40, 25, 15}, {1, 14, 30, 35, 20}},
    {{10, 40, 20, 20, 10}, {2, 27, 26, 30, 15}, {1, 22, 30, 26, 21}},
    {{2, 18, 40, 30, 10}, {1, 14, 30, 35, 20}, {1, 14, 25, 30, 30}},
};
// Strategy id 1 .. 10 to its row of the chances.
constexpr int kBetSizeRow[kStrategies] = {0, 1, 2, 3, 4, 5, 0, 0, 0, 6};

// The draw-poker strategies: one row per parameter (the 26 before the hand
// strengths, then shDrawTwoChance), one column per strategy id.
constexpr int16_t kDrawParams[27][kStrategies] = {
    {5, 2, 8, 10, 7, 0, 3, 5, 8, 7},                             // shCallEase
    {30, 50, 25, 28, 35, 40, 30, 28, 30, 25},                    // shUncontestedPrior
    {50, 70, 40, 35, 45, 65, 35, 46, 50, 40},                    // shLooseThreshold
    {25, 50, 15, 20, 35, 100, 25, 22, 25, 18},                   // shPriorWeight
    {20, 35, 15, 18, 23, 38, 18, 25, 15, 18},                    // shOldBetWeight
    {15, 22, 9, 12, 17, 27, 8, 17, 10, 11},                      // shOldCallWeight
    {30, 50, 20, 27, 35, 50, 25, 32, 20, 25},                    // shCurrentBetWeight
    {20, 30, 14, 17, 24, 35, 11, 22, 16, 15},                    // shCurrentCallWeight
    {200, 280, 120, 180, 230, 320, 180, 190, 200, 160},          // shStoodPatWeight
    {80, 100, 50, 80, 100, 120, 90, 80, 80, 80},                 // shDrewOneWeight
    {130, 180, 80, 115, 160, 240, 160, 150, 130, 100},           // shDrewTwoWeight
    {40, 55, 23, 35, 50, 60, 35, 33, 40, 29},                    // shDrewThreeWeight
    {20, 8, 15, 14, 35, 30, 50, 20, 20, 17},                     // shCallDownChance
    {40, 45, 30, 38, 35, 46, 43, 41, 41, 32},                    // shBetThreshold3
    {20, 30, 18, 21, 27, 30, 23, 23, 26, 21},                    // shBetThreshold2
    {5, 17, 4, 5, 7, 15, 12, 6, 8, 5},                           // shBetThreshold1
    {30, 25, 40, 35, 25, 5, 40, 30, 30, 40},                     // shThresholdNoise
    {5, 8, 2, 4, 6, 8, 2, 5, 5, 3},                              // shCallMarginUnit
    {75, 90, 90, 80, 90, 65, 60, 75, 75, 90},                    // shBetChance3
    {50, 50, 60, 60, 40, 35, 40, 50, 50, 60},                    // shBetChance2
    {25, 30, 30, 40, 20, 15, 20, 30, 35, 30},                    // shBetChance1
    {70, 85, 50, 60, 55, 75, 60, 65, 60, 50},                    // shStepDownChance
    {60, 80, 50, 60, 70, 75, 40, 50, 40, 60},                    // shReconsiderChance
    {3, 1, 6, 5, 2, 1, 2, 6, 3, 6},                              // shCheckPressure
    {30, 70, 20, 30, 40, 80, 65, 15, 30, 20},                    // shBetPressure
    {60, 35, 83, 70, 50, 25, 40, 80, 50, 80},                    // shBluffRate
    {3, 1, 5, 2, 2, 1, 4, 6, 3, 3},                              // shDrawTwoChance
};

// Per mille that each hand index beats one opponent, by strategy. (The
// table need not rise with the index: strategy 6 keeps its own order.)
constexpr int16_t kHandStrength[PokerHand::DRAWNUMBEROFINDICES][kStrategies] = {
    {24, 24, 24, 24, 24, 24, 24, 24, 24, 24},
    {72, 72, 72, 72, 72, 72, 72, 72, 72, 72},
    {138, 138, 138, 138, 138, 138, 138, 138, 138, 138},
    {243, 243, 243, 243, 243, 243, 243, 243, 243, 243},
    {404, 404, 404, 404, 404, 404, 404, 404, 404, 404},
    {517, 507, 517, 517, 517, 517, 507, 517, 517, 517},
    {550, 540, 550, 550, 550, 550, 540, 550, 550, 550},
    {582, 572, 582, 582, 582, 582, 572, 582, 582, 582},
    {615, 605, 615, 615, 615, 615, 605, 615, 615, 615},
    {647, 637, 647, 647, 647, 647, 637, 647, 647, 647},
    {680, 670, 680, 680, 680, 680, 670, 680, 680, 680},
    {712, 702, 712, 712, 712, 712, 702, 712, 712, 712},
    {745, 735, 745, 745, 745, 745, 735, 745, 745, 745},
    {777, 767, 777, 777, 777, 777, 767, 777, 777, 777},
    {810, 800, 810, 810, 810, 810, 800, 810, 810, 810},
    {842, 832, 842, 842, 842, 842, 832, 842, 842, 842},
    {875, 865, 875, 875, 875, 875, 865, 875, 875, 875},
    {907, 897, 907, 907, 907, 907, 897, 907, 907, 907},
    {935, 915, 935, 935, 915, 905, 910, 935, 935, 935},
    {955, 935, 955, 955, 935, 925, 925, 955, 955, 955},
    {968, 948, 968, 968, 948, 938, 938, 968, 968, 968},
    {979, 969, 979, 979, 969, 964, 949, 979, 979, 979},
    {988, 978, 988, 988, 978, 973, 958, 988, 988, 988},
    {992, 982, 992, 992, 982, 977, 962, 992, 992, 992},
    {994, 984, 994, 994, 989, 979, 964, 994, 994, 994},
    {997, 987, 997, 997, 997, 982, 967, 997, 997, 997},
    {999, 994, 999, 999, 999, 989, 984, 999, 999, 999},
    {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000},
    {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000},
    {191, 171, 211, 161, 181, 151, 191, 206, 226, 206},
    {170, 150, 190, 140, 160, 130, 170, 185, 205, 185},
    {85, 65, 105, 55, 75, 45, 85, 100, 85, 85},
};

// The plaque lies 8 pixels left of and 75 below the seat.
constexpr int kPlaqueDx = -8;
constexpr int kPlaqueDy = 75;
// Horizontal step in pixels from one card to the next; the fifth card of a hand starts 80 pixels
// right of the first.
constexpr int kCardSpacing = 20;

// The texts of ShowAction's codes.
const char* ActionText(int action) {
  // Codes 101 to 105 are 100 plus the number of cards drawn. An unlisted code gives null, and
  // ShowAction then leaves the first line's text as it was.
  switch (action) {
    case PokerPlayer::SHOW_OPEN: return "SID_POKER_OPEN_COLON";
    case PokerPlayer::SHOW_RAISE: return "SID_POKER_RAISE_COLON";
    case PokerPlayer::SHOW_CALL: return "SID_POKER_CALL";
    case PokerPlayer::SHOW_FOLD: return "SID_POKER_FOLD";
    case PokerPlayer::SHOW_CHECK: return "SID_POKER_CHECK";
    case PokerPlayer::SHOW_ALLIN: return "SID_POKER_ALLIN";
    case PokerPlayer::SHOW_THINKING: return "SID_POKER_THINKING_ELLIPSIS";
    case PokerPlayer::SHOW_STOOD_PAT: return "SID_POKER_STANDPAT";
    case 101: return "SID_POKER_DRAW1";
    case 102: return "SID_POKER_DRAW2";
    case 103: return "SID_POKER_DRAW3";
    case 104: return "SID_POKER_DRAW4";
    case 105: return "SID_POKER_DRAW5";
    default: return nullptr;
  }
}

// Searches the table by value, so its order does not matter and a new category needs only a new
// entry. A category without an entry gives null, and ShowHandCategory then keeps the old text.
const char* CategoryText(PokerHandCategory category) {
  static constexpr struct {
    PokerHandCategory category;
    const char* sid;
  } kNames[] = {
      {NoPair, "SID_POKER_HIGHCARD"},         {OnePair, "SID_POKER_PAIR"},
      {FourFlush, "SID_POKER_FOURFLUSH"},     {TwoPair, "SID_POKER_TWOPAIR"},
      {ThreeOfAKind, "SID_POKER_3OFAKIND"},   {Straight, "SID_POKER_STRAIGHT"},
      {Dog, "SID_POKER_DOG"},                 {Tiger, "SID_POKER_TIGER"},
      {Flush, "SID_POKER_FLUSH"},             {FullHouse, "SID_POKER_FULLHOUSE"},
      {FourOfAKind, "SID_POKER_4OFAKIND"},    {StraightFlush, "SID_POKER_STRAIGHTFLUSH"},
      {RoyalFlush, "SID_POKER_ROYALFLUSH"},   {DogFlush, "SID_POKER_DOGFLUSH"},
      {TigerFlush, "SID_POKER_TIGERFLUSH"},   {FiveOfAKind, "SID_POKER_5OFAKIND"},
  };
  for (const auto& name : kNames)
    if (name.category == category) return name.sid;
  return nullptr;
}

// Types 2 and 3 both count as human; type 0 is the empty seat tested in
// PokerCharacter::IsSeatEmpty.
bool IsHumanType(int type) { return type == 2 || type == 3; }

}  // namespace

// The buffer must hold 16 bytes: the largest amount, "$2,147,483,647", takes 15 with its
// terminator. The groups after the first are padded to three digits, so 1005 becomes "$1,005" and
// 1234567 becomes "$1,234,567". A negative amount falls to the last branch and gets no commas, so
// -1500 gives "$-1500".
char* FormatPokerMoney(int32_t amount, char* buf) {
  if (amount >= 1000000)
    std::snprintf(buf, 16, "$%d,%.3d,%.3d", amount / 1000000, (amount % 1000000) / 1000, amount % 1000);
  else if (amount >= 1000)
    std::snprintf(buf, 16, "$%d,%.3d", amount / 1000, amount % 1000);
  else
    std::snprintf(buf, 16, "$%d", amount);
  return buf;
}

// The local buffer is copied into the returned string, so the caller has no lifetime to watch,
// unlike the overload that returns its own argument.
std::string FormatPokerMoney(int32_t amount) {
  char buf[16];
  return FormatPokerMoney(amount, buf);
}

void PokerLabel::Place(int x, int y, int width, int height, int priority) {
  m_nX = x;
  m_nY = y;
  m_nWidth = width;
  m_nHeight = height;
  m_nPriority = priority;
}

void PokerPicture::Place(int view, int x, int y, int priority) {
  m_nView = view;
  m_nX = x;
  m_nY = y;
  m_nPriority = priority;
}

// Writes value only on success, so a caller can preset a default and ignore a false result.
// Leading digits are enough: "12abc" gives 12, while an empty text or "abc" gives false.
bool PokerTableHooks::GetSettingInt(const char* key, int& value) {
  const std::string text = GetSettingString(key);
  if (text.empty()) return false;
  char* end = nullptr;
  const long number = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str()) return false;
  // Where long has 64 bits, a number too large for int is held at the 32-bit limit instead of
  // being cut to its low bits.
  value = static_cast<int>(std::clamp<long>(number, INT32_MIN, INT32_MAX));
  return true;
}

// The static fallback lets players and characters be used before a game exists. The answer can
// change when pokerGame is set or cleared, so fetch it per call and do not keep the reference.
PokerTableHooks& GetPokerHooks() {
  static PokerTableHooks plain;
  return pokerGame ? pokerGame->GetHooks() : plain;
}

namespace {
// The members before the hand strengths, in order.
using ParamMember = int16_t DrawDecisionParams::*;
// Entry n must name the member that row n of kDrawParams holds, because SetDrawDecisionParams
// copies by position. Get uses the same order, so moving an entry here alone would silently swap
// two parameters.
constexpr ParamMember kParamMembers[26] = {
    &DrawDecisionParams::shCallEase,          &DrawDecisionParams::shUncontestedPrior,
    &DrawDecisionParams::shLooseThreshold,    &DrawDecisionParams::shPriorWeight,
    &DrawDecisionParams::shOldBetWeight,      &DrawDecisionParams::shOldCallWeight,
    &DrawDecisionParams::shCurrentBetWeight,  &DrawDecisionParams::shCurrentCallWeight,
    &DrawDecisionParams::shStoodPatWeight,    &DrawDecisionParams::shDrewOneWeight,
    &DrawDecisionParams::shDrewTwoWeight,     &DrawDecisionParams::shDrewThreeWeight,
    &DrawDecisionParams::shCallDownChance,    &DrawDecisionParams::shBetThreshold3,
    &DrawDecisionParams::shBetThreshold2,     &DrawDecisionParams::shBetThreshold1,
    &DrawDecisionParams::shThresholdNoise,    &DrawDecisionParams::shCallMarginUnit,
    &DrawDecisionParams::shBetChance3,        &DrawDecisionParams::shBetChance2,
    &DrawDecisionParams::shBetChance1,        &DrawDecisionParams::shStepDownChance,
    &DrawDecisionParams::shReconsiderChance,  &DrawDecisionParams::shCheckPressure,
    &DrawDecisionParams::shBetPressure,       &DrawDecisionParams::shBluffRate,
};
}  // namespace

// Reads the parameters as one flat list: 0 to 25 are the members above, the next 32 are the hand
// strengths, and the last, COUNT - 1, is shDrawTwoChance. Get(30), for example, returns
// shHandStrength[4]. Numbers outside the list give 0.
int16_t DrawDecisionParams::Get(int n) const {
  if (n >= 0 && n < 26) return this->*kParamMembers[n];
  if (n >= 26 && n < 26 + PokerHand::DRAWNUMBEROFINDICES) return shHandStrength[n - 26];
  return n == COUNT - 1 ? shDrawTwoChance : 0;
}

// ---------------------------------------------------------------------------
// Opponent statistics

bool DrawOpponentStats::Check(int16_t shSeat, int16_t shPlayerCount) const {
  // Each broken rule has its own assertion text, and the combined result is returned as well, so
  // callers still stay out of the array if Assert returns.
  if (shSeat < 0) Assert("shSeat>=0", __FILE__, __LINE__);
  if (shSeat >= MAX_POKER_PLAYERS) Assert("shSeat<MAX_POKER_PLAYERS", __FILE__, __LINE__);
  if (shPlayerCount < 2) Assert("shPlayerCount>=2", __FILE__, __LINE__);
  if (shPlayerCount > MAX_POKER_PLAYERS) Assert("shPlayerCount<=MAX_POKER_PLAYERS", __FILE__, __LINE__);
  return shSeat >= 0 && shSeat < MAX_POKER_PLAYERS && shPlayerCount >= 2 && shPlayerCount <= MAX_POKER_PLAYERS;
}

// Resets the seat's cells for every player count. The range is tested here and not through Check,
// which would also demand a player count.
void DrawOpponentStats::ClearDrawStats(int16_t shSeat) {
  if (shSeat < 0) Assert("shSeat>=0", __FILE__, __LINE__);
  if (shSeat >= MAX_POKER_PLAYERS) Assert("shSeat<MAX_POKER_PLAYERS", __FILE__, __LINE__);
  if (shSeat < 0 || shSeat >= MAX_POKER_PLAYERS) return;
  for (Cell& cell : m_aCells[shSeat]) cell = Cell();
}

// Applies the step to the cell for this player count and to its direct neighbours, so that
// experience at one table size also informs the sizes next to it. A hand with 4 players counts for
// 3, 4 and 5; one with 2 players counts for 2 and 3 only, since there is no smaller cell.
template <class Step>
void DrawOpponentStats::CountAround(int16_t shSeat, int16_t shPlayerCount, Step step) {
  if (!Check(shSeat, shPlayerCount)) return;
  step(At(shSeat, shPlayerCount));
  if (shPlayerCount > 2) step(At(shSeat, static_cast<int16_t>(shPlayerCount - 1)));
  if (shPlayerCount < MAX_POKER_PLAYERS) step(At(shSeat, static_cast<int16_t>(shPlayerCount + 1)));
}

namespace {
// Stops the counter at COUNTER_LIMIT. The increment comes before the test, so the limit must stay
// below 65535, or the 16-bit counter would wrap to 0 unnoticed.
void CountUp(uint16_t& counter) {
  if (++counter > DrawOpponentStats::COUNTER_LIMIT) counter = DrawOpponentStats::COUNTER_LIMIT;
}
}  // namespace

// Supplies the denominator of the uncontested rate; CountUncontestedWin supplies the numerator.
// Both touch the same three cells, so a caller must pass the same player count to both for one
// hand, or the rate goes out of step.
void DrawOpponentStats::CountHandDealt(int16_t shSeat, int16_t shPlayerCount) {
  CountAround(shSeat, shPlayerCount, [](Cell& cell) { CountUp(cell.ushHandsDealt); });
}

void DrawOpponentStats::CountUncontestedWin(int16_t shSeat, int16_t shPlayerCount) {
  CountAround(shSeat, shPlayerCount, [](Cell& cell) { CountUp(cell.ushUncontestedWins); });
}

void DrawOpponentStats::CountShowdown(int16_t shSeat, int16_t shPlayerCount) {
  // Every 80 showdowns halve what the cell has seen, so old habits fade.
  CountAround(shSeat, shPlayerCount, [](Cell& cell) {
    // Dealt hands and wins are halved together, so their ratio stays about the same while new
    // hands weigh more and the prior regains influence. The showdown count is halved too, not
    // cleared: with a limit of 80 it drops to 40, and 40 more showdowns bring the next halving.
    if (++cell.ucShowdowns >= SHOWDOWN_HALVING) {
      cell.ushHandsDealt /= 2;
      cell.ushUncontestedWins /= 2;
      cell.ucShowdowns /= 2;
    }
  });
}

// Estimates how often the seat wins without a contest. The prior is a percentage shared among the
// players, so a prior of 30 with 3 players starts at 0.1. Observed hands then pull the estimate
// towards the real ratio.
double DrawOpponentStats::GetUncontestedRate(int16_t shSeat, int16_t shPlayerCount, int16_t shPrior,
                                             int16_t shWeight) const {
  if (!Check(shSeat, shPlayerCount)) return 0.0;
  const double p = shPrior / 100.0 / shPlayerCount;
  const Cell& cell = m_aCells[shSeat][shPlayerCount - 2];
  // With nothing seen the prior is the whole answer, and a weight of 0 must stop here because the
  // weight is a divisor below.
  if (cell.ushHandsDealt == 0 || shWeight <= 0) return p;
  const double k = shWeight;
  // Equal to (k * p + wins) / (k + dealt): the prior counts as k imagined hands. With p = 0.1, k =
  // 25, 50 hands dealt and 10 wins, this is (0.1 + 0.4) / (2 + 1), about 0.167, between the prior
  // and the observed 0.2.
  return (p + cell.ushUncontestedWins / k) / (cell.ushHandsDealt / k + 1.0);
}

// Takes the same ranges as Check but returns null without asserting, so it can be used to probe.
// Player counts start at 2, hence the - 2 in the index.
const DrawOpponentStats::Cell* DrawOpponentStats::GetCell(int16_t shSeat, int16_t shPlayerCount) const {
  if (shSeat < 0 || shSeat >= MAX_POKER_PLAYERS || shPlayerCount < 2 || shPlayerCount > MAX_POKER_PLAYERS)
    return nullptr;
  return &m_aCells[shSeat][shPlayerCount - 2];
}

// ---------------------------------------------------------------------------
// The player

PokerPlayer::PokerPlayer() = default;

// The seat owns its character, tallies, labels and pictures. The cards in m_oCards are only
// pointed to and are not deleted here.
PokerPlayer::~PokerPlayer() {
  delete m_poCharacter;
  delete m_poStats;
  delete m_poActionLine1;
  delete m_poActionLine2;
  delete m_poActionBox;
  delete m_poHandCategoryLine;
  delete m_poWinnerMark;
}

// Call this before Setup, which builds the character from the seat number and places the seat at
// the coordinates fetched here. Without a game the old coordinates stay.
void PokerPlayer::SetSeatNumber(int seat) {
  nSeatNumber = seat;
  if (pokerGame) {
    m_nSeatX = pokerGame->GetSeatX(seat);
    m_nSeatY = pokerGame->GetSeatY(seat);
  }
}

// Starts the seat afresh and may be called again, since the old tallies and character are deleted
// first. Everything learned about the opponents is lost, and a new strategy is drawn through
// PlaceAtSeat. The labels and pictures are kept and only moved.
void PokerPlayer::Setup() {
  m_oCards.clear();
  delete m_poStats;
  m_poStats = new DrawOpponentStats;
  for (int16_t seat = 0; seat < MAX_POKER_PLAYERS; ++seat) m_poStats->ClearDrawStats(seat);
  delete m_poCharacter;
  m_poCharacter = new PokerCharacter(nSeatNumber);
  PlaceAtSeat(m_nSeatX, m_nSeatY);
}

// Derives every display position from the seat, by way of the plaque. For a left seat the cards
// start at x - 8 + 86, which is x + 78, and for a right seat at x - 8 - 75, which is x - 83; both
// lie at y + 75 - 121, which is y - 46.
void PokerPlayer::PlaceAtSeat(int x, int y) {
  PokerTableHooks& hooks = GetPokerHooks();
  m_nSeatX = x;
  m_nSeatY = y;
  if (hooks.HasCharacter(nSeatNumber)) hooks.MoveCharacter(nSeatNumber, x, y);
  const int px = x + kPlaqueDx;
  const int py = y + kPlaqueDy;
  // A seat in the left half puts its cards and texts to the right of the plaque's corner, any
  // other seat to the left of it.
  const bool left = x <= LEFT_HALF_LIMIT;
  m_nCardsX = left ? px + 86 : px - 75;
  m_nCardsY = py - 121;
  m_nTextX = left ? px + 112 : px - 126;
  m_nTextY = py + 10;
  m_nWinnerX = left ? px + 103 : px - 5;
  m_nWinnerY = py - 5;

  // Creates the object on the first placing only and hides it; later calls reuse it and leave its
  // visibility alone. The pointer is taken by reference so that the member itself is filled in.
  auto label = [&hooks](PokerLabel*& line) {
    if (!line) {
      line = hooks.MakeLabel();
      line->Hide();
    }
  };
  auto picture = [&hooks](PokerPicture*& view) {
    if (!view) {
      view = hooks.MakePicture();
      view->Hide();
    }
  };
  // This line shares its corner and priority with the first action line below, so the two must not
  // show together: ShowAction hides this one, and ShowHandCategory hides the action lines.
  label(m_poHandCategoryLine);
  m_poHandCategoryLine->Place(m_nTextX, m_nTextY - 4, 94, 20, 401);
  picture(m_poWinnerMark);
  m_poWinnerMark->Place(WINNER_MARK_VIEW, m_nWinnerX, m_nWinnerY, 500);
  picture(m_poActionBox);
  m_poActionBox->Place(left ? ACTION_BOX_LEFT_VIEW : ACTION_BOX_RIGHT_VIEW, left ? m_nTextX : m_nTextX - 5,
                       m_nTextY - 6, 400);
  label(m_poActionLine1);
  m_poActionLine1->Place(m_nTextX, m_nTextY - 4, 83, 20, 401);
  label(m_poActionLine2);
  m_poActionLine2->Place(m_nTextX, m_nTextY + 15, 80, 20, 401);

  // Each placing draws a new strategy, so moving a seat in the middle of play also changes how it
  // bets and draws.
  DrawStrategy();
}

// A bankroll smaller than one chip unit counts as no chips; without a game the unit is taken as 1.
bool PokerPlayer::HasChips() const { return lBankroll >= (pokerGame ? pokerGame->GetChipUnit() : 1); }

// Setting COMPUTER refills the bankroll even if the seat already was a computer player, so do not
// call this just to confirm a type. Other types keep their money.
void PokerPlayer::SetPlayerType(int type) {
  nPlayerType = type;
  if (type == COMPUTER) lBankroll = STARTING_BANKROLL;
}

// ---------------------------------------------------------------------------
// Cards

void PokerPlayer::HideCards(int16_t count) {
  const size_t n = std::min(m_oCards.size(), static_cast<size_t>(std::max<int16_t>(count, 0)));
  for (size_t i = 0; i < n; ++i)
    if (PokerCardPicture* picture = m_oCards[i]->GetPicture()) picture->HideCard();
}

void PokerPlayer::SortHand() {
  // Each pass takes every card that is lower than the one before it to the
  // front, so n passes leave the hand in ascending rank, then suit.
  const size_t n = m_oCards.size();
  for (size_t pass = 0; pass < n; ++pass) {
    for (size_t j = 0; j + 1 < n; ++j) {
      const PokerCard& a = *m_oCards[j];
      const PokerCard& b = *m_oCards[j + 1];
      const bool lower = a.GetRank().ucRank > b.GetRank().ucRank ||
                         (a.GetRank() == b.GetRank() && a.GetSuit().ucSuit > b.GetSuit().ucSuit);
      if (lower) {
        // The pointer is saved before the erase, which shifts the elements. Ranks 4 1 3 2 become 1
        // 4 3 2, then 3 1 4 2, then 2 3 1 4 in the first pass, and the second pass reaches 1 2 3
        // 4.
        PokerCard* card = m_oCards[j + 1];
        m_oCards.erase(m_oCards.begin() + static_cast<std::ptrdiff_t>(j + 1));
        m_oCards.insert(m_oCards.begin(), card);
      }
    }
  }
}

// With moveOnly set, the pictures are moved but keep the side they show, and faceUp has no effect.
void PokerPlayer::LayOutCards(bool moveOnly, bool faceUp, int basePriority) {
  const int n = static_cast<int>(m_oCards.size());
  for (int i = 0; i < n; ++i) {
    PokerCardPicture* picture = m_oCards[static_cast<size_t>(i)]->GetPicture();
    if (!picture) continue;
    // The priority rises with the position, so neighbours that overlap have a fixed order: five
    // cards with base 90 get 85 to 89, and with base 13 they get 8 to 12.
    picture->Place(m_nCardsX + kCardSpacing * i, m_nCardsY, basePriority - (n - i));
    if (moveOnly) continue;
    if (faceUp)
      picture->ShowFace();
    else
      picture->ShowBack();
  }
}

// Passing false does not turn the cards over; it only lays them out again with whichever side they
// show.
void PokerPlayer::ShowHandCards(bool showFaces) {
  LayOutCards(!showFaces, true, 90);
  GetPokerHooks().RedrawAll();
}

void PokerPlayer::SortAndShowHand() {
  SortHand();
  ShowHandCards(true);
}

// Unlike ShowHandCards this does not ask for a redraw, so the caller has to see to that.
void PokerPlayer::PlaceCards(bool faceUp) { LayOutCards(false, faceUp, faceUp ? 90 : 13); }

// Builds a separate hand of bare copies for evaluation; changing the result does not touch the
// player's own cards.
PokerHand PokerPlayer::GetHand() const {
  PokerHand hand;
  for (const PokerCard* card : m_oCards) hand.AddCard(*card);
  return hand;
}

// ---------------------------------------------------------------------------
// Displays

void PokerPlayer::ShowBankroll() {
  // An empty seat is left alone, whether the player's type says so or the seat type behind its
  // character does; the two are held apart and may differ.
  if (nPlayerType == EMPTYSEAT || (m_poCharacter && m_poCharacter->IsSeatEmpty())) return;
  PokerTableHooks& hooks = GetPokerHooks();
  if (hooks.HasCharacter(nSeatNumber)) hooks.SetPlaqueScore(nSeatNumber, FormatPokerMoney(lBankroll));
}

// Has no test for an empty seat, so the plaque of a player who has just left can still be blanked.
void PokerPlayer::ClearBankroll() {
  PokerTableHooks& hooks = GetPokerHooks();
  if (hooks.HasCharacter(nSeatNumber)) hooks.SetPlaqueScore(nSeatNumber, "");
}

// Shows what the player did, in place of any hand category. Only an open or a raise puts an amount
// on the second line; other actions blank it, so that no earlier amount remains. Does nothing
// until PlaceAtSeat has made both lines.
void PokerPlayer::ShowAction(int action, int32_t chips) {
  if (!m_poActionLine1 || !m_poActionLine2) return;
  const char* sid = ActionText(action);
  if (m_poHandCategoryLine) m_poHandCategoryLine->Hide();
  if (sid) m_poActionLine1->SetText(GetString(sid));
  const bool amount = action == SHOW_OPEN || action == SHOW_RAISE;
  m_poActionLine2->SetText(amount ? FormatPokerMoney(chips) : std::string());
  m_poActionLine1->Show();
  m_poActionLine2->Show();
}

void PokerPlayer::HideAction() {
  if (m_poActionLine1) m_poActionLine1->Hide();
  if (m_poActionLine2) m_poActionLine2->Hide();
}

// Does nothing before the first placing. The action lines are hidden before this one shows because
// they occupy the same spot.
void PokerPlayer::ShowHandCategory(PokerHandCategory category) {
  if (!m_poHandCategoryLine) return;
  if (const char* sid = CategoryText(category)) m_poHandCategoryLine->SetText(GetString(sid));
  HideAction();
  m_poHandCategoryLine->Show();
}

void PokerPlayer::HideHandCategory() {
  if (m_poHandCategoryLine) m_poHandCategoryLine->Hide();
}

void PokerPlayer::ShowWinnerMark() {
  if (m_poWinnerMark) m_poWinnerMark->Show();
}

void PokerPlayer::HideWinnerMark() {
  if (m_poWinnerMark) m_poWinnerMark->Hide();
}

// Brings back the character, bankroll and box only. Cards, action texts, hand category and winner
// mark, which HideAll also hides, need their own calls.
void PokerPlayer::ShowAll() {
  if (m_poCharacter) m_poCharacter->Show();
  ShowBankroll();
  if (m_poActionBox) m_poActionBox->Show();
}

void PokerPlayer::HideAll(int16_t count) {
  ClearBankroll();
  if (m_poCharacter) m_poCharacter->Hide();
  HideAction();
  HideHandCategory();
  HideWinnerMark();
  HideCards(count);
  if (m_poActionBox) m_poActionBox->Hide();
}

// ---------------------------------------------------------------------------
// Bet sizing

void PokerPlayer::DrawStrategy() {
  const auto shStrategyID = static_cast<int16_t>(RandomNumber(kStrategies) + 1);
  SetBetSizeChances(shStrategyID);
  SetDrawDecisionParams(shStrategyID);
}

void PokerPlayer::SetBetSizeChances(int16_t shStrategyID) {
  // An id of 0 asks for a random one, but for the bet sizes alone; SetDrawDecisionParams rejects
  // 0. An id outside 1 to 10 asserts and leaves the present chances as they are.
  if (shStrategyID == 0) shStrategyID = static_cast<int16_t>(RandomNumber(kStrategies) + 1);
  if (shStrategyID <= 0 || shStrategyID > kStrategies) {
    Assert("(shStrategyID > 0) && (shStrategyID <= 10)", __FILE__, __LINE__);
    return;
  }
  // Several ids share a row: 7, 8 and 9 use the row of id 1, and id 10 uses the last one.
  const auto& row = kBetSizeChances[kBetSizeRow[shStrategyID - 1]];
  for (int level = 0; level < 3; ++level) {
    shMinimumBetChance[level] = row[level][0];
    shLowishBetChance[level] = row[level][1];
    shMedianBetChance[level] = row[level][2];
    shHighishBetChance[level] = row[level][3];
    shMaximumBetChance[level] = row[level][4];
  }
  static const char* const kSumTexts[3] = {
      "(shMinimumBetChance[0]+shLowishBetChance[0]+shMedianBetChance[0]+shHighishBetChance[0]+"
      "shMaximumBetChance[0]) == 100",
      "(shMinimumBetChance[1]+shLowishBetChance[1]+shMedianBetChance[1]+shHighishBetChance[1]+"
      "shMaximumBetChance[1]) == 100",
      "(shMinimumBetChance[2]+shLowishBetChance[2]+shMedianBetChance[2]+shHighishBetChance[2]+"
      "shMaximumBetChance[2]) == 100"};
  // The five chances must add up to 100 because ChooseLimitBetOrRaiseChips gives whatever is left
  // over to the maximum bet; a smaller sum would quietly raise the share of maximum bets.
  for (int level = 0; level < 3; ++level) {
    const int sum = shMinimumBetChance[level] + shLowishBetChance[level] + shMedianBetChance[level] +
                    shHighishBetChance[level] + shMaximumBetChance[level];
    if (sum != 100) Assert(kSumTexts[level], __FILE__, __LINE__);
  }
}

// Fills five values from minimum to maximum. Levels are clamped to 1 to 3, so 4 returns the
// chances of level 3, although the choice itself skips them at that level.
void PokerPlayer::GetBetSizeChances(int16_t level, int16_t chances[5]) const {
  const int i = std::clamp<int>(level, 1, 3) - 1;
  chances[0] = shMinimumBetChance[i];
  chances[1] = shLowishBetChance[i];
  chances[2] = shMedianBetChance[i];
  chances[3] = shHighishBetChance[i];
  chances[4] = shMaximumBetChance[i];
}

// Picks an amount by rolling one of five size classes and then a size within it. With lMin 5 and
// lMax 100 the median is 40: lowish gives 5 to 40, median 10 to 80, highish 45 to 100, all in
// steps of 5, and the outer classes give exactly 5 or 100.
int32_t PokerPlayer::ChooseLimitBetOrRaiseChips(int32_t lMin, int32_t lMax) {
  // Forty percent of the maximum, rounded down. The product is formed in 32 bits, so lMax must not
  // exceed 536870911.
  const int32_t lMedian = lMax * 4 / 10;
  if (!(lMin > 0)) Assert("lMin > 0L", __FILE__, __LINE__);
  if (!(lMax > 0)) Assert("lMax > 0L", __FILE__, __LINE__);
  if (!(lMin < lMax)) Assert("lMin < lMax", __FILE__, __LINE__);
  if (!(lMin < lMedian)) Assert("lMin < lMedian", __FILE__, __LINE__);
  if (!(shLimitBetOrRaiseAggressiveness > 0)) Assert("shLimitBetOrRaiseAggressiveness > 0", __FILE__, __LINE__);
  if (!(shLimitBetOrRaiseAggressiveness <= 4)) Assert("shLimitBetOrRaiseAggressiveness <= 4", __FILE__, __LINE__);
  // Limits that break those rules (a minimum of 0, a maximum not above the
  // minimum) still give an amount inside them, and never divide by zero.
  lMin = std::max<int32_t>(lMin, 1);
  lMax = std::max(lMax, lMin);
  // Level 4 bets the maximum without a roll, so the chance tables need only three levels.
  if (shLimitBetOrRaiseAggressiveness == 4) return lMax;
  const int k = std::clamp<int>(shLimitBetOrRaiseAggressiveness, 1, 3) - 1;

  auto draw = [](int32_t limit) { return static_cast<int32_t>(RandomNumber(static_cast<int16_t>(limit))); };
  int32_t result;
  // One roll serves the whole chain: each test first takes off the chance of the class before it.
  // With chances 2, 28, 40, 20, 10 a roll of 35 becomes 33, which is not below 28, then 5, which
  // is below 40, so the median class is taken.
  int r = RandomNumber(100);
  if (r < shMinimumBetChance[k]) {
    result = lMin;
  } else if ((r -= shMinimumBetChance[k]) < shLowishBetChance[k]) {
    result = lMin * (draw(lMedian / lMin) + 1);
  } else if ((r -= shLowishBetChance[k]) < shMedianBetChance[k]) {
    // Adding two draws favours the middle of the range: with q = 8 the sum is 2 to 16 steps of
    // lMin and most often 9, which is 45 chips at a minimum of 5.
    const int32_t q = lMedian / lMin;
    const int32_t first = draw(q);
    result = lMin * (first + draw(q) + 2);
  } else if ((r -= shMedianBetChance[k]) < shHighishBetChance[k]) {
    // Starts one step above the median, and the division rounds down, so the highest draw cannot
    // pass lMax.
    result = lMedian + lMin * (draw((lMax - lMedian) / lMin) + 1);
  } else {
    result = lMax;
  }
  // With limits that keep the asserted rules every class already lies in range, since two full
  // median draws reach at most 80 percent of lMax. The clamp is for limits that break them.
  return std::clamp(result, lMin, lMax);
}

// Only reads the stored amount, which must have been set before; a value of 0 or less asserts and
// is still returned.
int32_t PokerPlayer::GetDesiredLimitBetOrRaiseChips() const {
  if (!(lDesiredLimitBetOrRaiseChips > 0)) Assert("lDesiredLimitBetOrRaiseChips > 0L", __FILE__, __LINE__);
  return lDesiredLimitBetOrRaiseChips;
}

// ---------------------------------------------------------------------------
// The draw-poker strategy

void PokerPlayer::SetDrawDecisionParams(int16_t shStrategyID) {
  // Copies one column of the two tables into the player's parameters. An invalid id asserts and
  // leaves the previous strategy in force.
  if (shStrategyID <= 0 || shStrategyID > kStrategies) {
    Assert("(shStrategyID > 0) && (shStrategyID <= 10)", __FILE__, __LINE__);
    return;
  }
  const int column = shStrategyID - 1;
  for (int n = 0; n < 26; ++n) m_oDrawParams.*kParamMembers[n] = kDrawParams[n][column];
  for (int i = 0; i < PokerHand::DRAWNUMBEROFINDICES; ++i) m_oDrawParams.shHandStrength[i] = kHandStrength[i][column];
  // Row 26 is copied apart from the loop because this parameter comes after the hand strengths in
  // the flat order that Get uses.
  m_oDrawParams.shDrawTwoChance = kDrawParams[26][column];
}

// Magnitudes outside 1 to 3 assert and then use the nearest valid one: 0 reads the chance of 1,
// and 5 that of 3. GetBetThreshold follows the same rule.
int16_t PokerPlayer::GetBetChanceParam(int16_t shMagnitude) const {
  if (shMagnitude < 1) Assert("shMagnitude>=1", __FILE__, __LINE__);
  if (shMagnitude > 3) Assert("shMagnitude<=3", __FILE__, __LINE__);
  if (shMagnitude >= 3) return m_oDrawParams.shBetChance3;
  return shMagnitude == 2 ? m_oDrawParams.shBetChance2 : m_oDrawParams.shBetChance1;
}

int16_t PokerPlayer::GetBetThreshold(int16_t shMagnitude) const {
  if (shMagnitude < 1) Assert("shMagnitude>=1", __FILE__, __LINE__);
  if (shMagnitude > 3) Assert("shMagnitude<=3", __FILE__, __LINE__);
  if (shMagnitude >= 3) return m_oDrawParams.shBetThreshold3;
  return shMagnitude == 2 ? m_oDrawParams.shBetThreshold2 : m_oDrawParams.shBetThreshold1;
}

// Returns per mille. Drawing hands rank by their own entries and not by their index: under
// strategy 1 a four-flush, index 29, gives 191, between the made hands 2 and 3 at 138 and 243. An
// index of -1, which GetDrawingIndex returns for no draw, asserts and reads entry 0, so test for
// it first.
int16_t PokerPlayer::GetHandStrength(int16_t shHandIndex) const {
  if (shHandIndex < 0) Assert("shHandIndex>=0", __FILE__, __LINE__);
  if (shHandIndex >= PokerHand::DRAWNUMBEROFINDICES)
    Assert("shHandIndex<PokerHand::DRAWNUMBEROFINDICES", __FILE__, __LINE__);
  return m_oDrawParams.shHandStrength[std::clamp<int>(shHandIndex, 0, PokerHand::DRAWNUMBEROFINDICES - 1)];
}

// Before Setup there are no tallies, so this returns the same prior share that the tallies start
// from; the lower bound of 1 prevents a division by zero.
double PokerPlayer::GetUncontestedRate(int16_t shSeat, int16_t shPlayerCount) const {
  if (!m_poStats) return m_oDrawParams.shUncontestedPrior / 100.0 / std::max<int16_t>(shPlayerCount, 1);
  return m_poStats->GetUncontestedRate(shSeat, shPlayerCount, m_oDrawParams.shUncontestedPrior,
                                       m_oDrawParams.shPriorWeight);
}

// ---------------------------------------------------------------------------
// The seat's character

void PokerCharacter::Show() {
  // The seat range is tested first, so the hooks are not asked about a seat the table does not
  // have.
  PokerTableHooks& hooks = GetPokerHooks();
  if (seat >= 0 && seat < hooks.GetSeatCount() && hooks.HasCharacter(seat)) hooks.ShowCharacter(seat);
}

void PokerCharacter::Hide() {
  PokerTableHooks& hooks = GetPokerHooks();
  if (seat >= 0 && seat < hooks.GetSeatCount() && hooks.HasCharacter(seat)) hooks.HideCharacter(seat);
}

bool PokerCharacter::IsSeatEmpty() const { return GetPokerHooks().GetSeatPlayerType(seat) == 0; }

bool PokerCharacter::IsHuman() const { return IsHumanType(GetPokerHooks().GetSeatPlayerType(seat)); }

// Turns a table event into at most one spoken remark. The situation may be dropped, passed to
// another player who then speaks instead, or changed at random for variety; what remains is spoken
// by this seat. The cue goes along on each path, so it is not lost when another player takes over.
void PokerCharacter::Comment(kivScript* cue, int32_t situation, double importance) {
  PokerTableHooks& hooks = GetPokerHooks();
  PokerGame* game = pokerGame;
  const PokerPlayer* user = game ? game->GetPlayer(HUMAN_POSITION) : nullptr;
  // While the user is out of the hand, nobody comments.
  if (!user || user->GetPlayerStatus() == PokerPlayer::NOTPLAYING ||
      user->GetPlayerStatus() == PokerPlayer::FOLDED)
    situation = NO_SITUATION;
  int32_t alternative = NO_SITUATION;
  // Asks the character when the player has one and otherwise the seat's type, so a player who has
  // not been set up can still be classed.
  auto isComputer = [](const PokerPlayer* player) {
    return player->GetCharacter() ? !player->GetCharacter()->IsHuman()
                                  : !IsHumanType(GetPokerHooks().GetSeatPlayerType(player->GetSeatNumber()));
  };
  // Lets another seat speak. The main situation is left empty and the remark is sent as the
  // alternative with its own chance, so it is this chance that governs whether it is used.
  auto speakFor = [&](int speaker, int32_t alternativeSituation, double chance) {
    CardRemark request;
    request.seat = speaker;
    request.situation = NO_SITUATION;
    request.alternativeSituation = alternativeSituation;
    request.alternativeChance = chance;
    request.importance = 1.0;
    hooks.Speak(request, cue);
  };

  // A busted computer player complains whenever a hand is won.
  if (situation == GENERIC_I_WIN_HAND || situation == GENERIC_YOU_WIN_HAND ||
      situation == MINI_POKER_I_WIN_NO_SHOWDOWN || situation == MINI_POKER_YOU_WIN_NO_SHOWDOWN) {
    // The game cannot be null here, because without a game there is no user and the situation was
    // cleared above. The lowest seat that qualifies speaks, and the return keeps the winner from
    // talking as well.
    for (int s = 0; s < MAX_POKER_PLAYERS; ++s) {
      const PokerPlayer* player = game->GetPlayer(s);
      if (player && player->GetPlayerStatus() != PokerPlayer::NOTPLAYING && isComputer(player) &&
          player->GetBankroll() == 0) {
        speakFor(s, GENERIC_BAD_RESULT_FOR_ME, 1.0);
        return;
      }
    }
  }
  if (situation == GENERIC_I_WIN_HAND) {
    // Half of the time a winner who is well ahead says so instead of the plain line.
    if (game->IsWellAhead(game->FindPlayerOfCharacter(this)) && RandomNumber(2) != 0)
      situation = GENERIC_I_AM_AHEAD;
    // The situation is tested again because the line above may have changed it; only an unchanged
    // win gets the one-in-four chance of an answer from another seat.
    if (situation == GENERIC_I_WIN_HAND && RandomNumber(4) == 0) {
      // Now and then a player far behind answers the winner.
      for (int s = 0; s < MAX_POKER_PLAYERS; ++s) {
        const PokerPlayer* player = game->GetPlayer(s);
        // The winner is recognised by his character and skipped, so he does not answer himself.
        if (!player || player->GetCharacter() == this || !isComputer(player)) continue;
        const int status = player->GetPlayerStatus();
        if ((status == PokerPlayer::ACTIVE || status == PokerPlayer::FOLDED) && game->IsWellBehind(player)) {
          speakFor(s, GENERIC_I_AM_BEHIND, importance);
          return;
        }
      }
    }
  }
  if (situation == GENERIC_YOU_WIN_HAND) {
    // The two tests roll separately, and either one can leave the plain remark in place.
    if (game->IsWellAhead(user) && RandomNumber(2) != 0) situation = GENERIC_YOU_ARE_AHEAD;
    if (game->IsWellBehind(user) && RandomNumber(2) != 0) situation = GENERIC_YOU_ARE_BEHIND;
  }
  // The alternatives must be set before the random swap below. A win without a showdown keeps its
  // own situation, with the general win remark as its alternative, and is not touched by that
  // swap.
  if (situation == MINI_POKER_I_WIN_NO_SHOWDOWN) alternative = GENERIC_I_WIN_HAND;
  if (situation == MINI_POKER_YOU_WIN_NO_SHOWDOWN) alternative = GENERIC_YOU_WIN_HAND;
  if (situation == GENERIC_BAD_RESULT_FOR_ME) alternative = GENERIC_BAD_RESULT_FOR_ME;
  if (situation == GENERIC_I_WIN_HAND && RandomNumber(2) == 0) situation = GENERIC_GOOD_RESULT_FOR_ME;

  if (situation == NO_SITUATION) {
    // With nothing to say the cue is still given, so whatever the caller hung on it goes ahead
    // without a remark.
    if (cue) hooks.CueScript(cue);
    return;
  }
  CardRemark request;
  request.seat = seat;
  request.situation = situation;
  request.alternativeSituation = alternative;
  // The chance is filled in even when no alternative was chosen; the alternative is then
  // NO_SITUATION.
  request.alternativeChance = 0.1;
  request.importance = importance;
  hooks.Speak(request, cue);
}
