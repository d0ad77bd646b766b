/*
 * Decides what a computer player bets, whether it insures and how it plays a hand. A play comes
 * from one lookup: GetHandRow classes the seat's hand, GetDealerColumn classes the up card, and
 * GetPlayAction turns the table entry into an action the seat may take. A bet starts in GetBet,
 * which in a tournament asks GetTournamentBet first and goes on to the true-count bet of
 * GetBaseBet, held under a cap, when the answer is -1. Betting and insurance draw random numbers,
 * while the play decision draws none and can be repeated with the same answer.
 */
#include "casino/blackjack/blackjackai.h"

#include <algorithm>

#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"

namespace {

constexpr uint8_t H = BJ_PLAY_HIT;
constexpr uint8_t S = BJ_PLAY_STAND;
constexpr uint8_t D = BJ_PLAY_DOUBLE;
constexpr uint8_t P = BJ_PLAY_SPLIT;
constexpr uint8_t R = BJ_PLAY_SURRENDER;

// The soft-18 row doubles when it may and stands otherwise.
constexpr int SOFT_18_ROW = 18;

// The remainder takes the sign of v, so rounding goes toward zero: 37 becomes 35 and -7 becomes
// -5.
int Round5(int v) { return v - v % 5; }

}  // namespace

// GetHandRow computes row numbers arithmetically, so the order of the rows is fixed: hard 8 to 16
// sit at total minus 4, soft 13 to 20 at the total itself, and pairs of 2s to tens at half the
// total plus 19.
const uint8_t kBlackjackStrategy[BJ_STRATEGY_ROWS][BJ_STRATEGY_COLUMNS] = {
    {S, S, S, S, S, S, S, S, S, S},  // 0 always stand: hard 17 to 21, any 21, split aces
    {H, H, H, H, H, H, H, H, H, H},  // 1 hard 4 to 7
    {H, H, H, H, H, H, H, H, H, H},  // 2 two cards 5 and 3
    {H, H, H, H, H, H, H, H, H, H},  // 3 two cards 5 then 2, or 2 then 6
    {H, H, H, H, H, H, H, H, H, H},  // 4 hard 8
    {H, D, D, D, D, H, H, H, H, H},  // 5 hard 9
    {D, D, D, D, D, D, D, D, H, H},  // 6 hard 10
    {D, D, D, D, D, D, D, D, D, H},  // 7 hard 11
    {H, H, S, S, S, H, H, H, H, H},  // 8 hard 12
    {S, S, S, S, S, H, H, H, H, H},  // 9 hard 13
    {S, S, S, S, S, H, H, H, H, H},  // 10 hard 14
    {S, S, S, S, S, H, H, H, R, H},  // 11 hard 15
    {S, S, S, S, S, H, H, R, R, R},  // 12 hard 16
    {H, H, H, D, D, H, H, H, H, H},  // 13 soft 13 (and soft 12)
    {H, H, H, D, D, H, H, H, H, H},  // 14 soft 14
    {H, H, D, D, D, H, H, H, H, H},  // 15 soft 15
    {H, H, D, D, D, H, H, H, H, H},  // 16 soft 16
    {H, D, D, D, D, H, H, H, H, H},  // 17 soft 17
    {S, D, D, D, D, S, S, H, H, H},  // 18 soft 18
    {S, S, S, S, S, S, S, S, S, S},  // 19 soft 19
    {S, S, S, S, S, S, S, S, S, S},  // 20 soft 20
    {P, P, P, P, P, P, H, H, H, H},  // 21 pair of 2s
    {P, P, P, P, P, P, H, H, H, H},  // 22 pair of 3s
    {H, H, H, P, P, H, H, H, H, H},  // 23 pair of 4s
    {D, D, D, D, D, D, D, D, H, H},  // 24 pair of 5s
    {P, P, P, P, P, H, H, H, H, H},  // 25 pair of 6s
    {P, P, P, P, P, P, H, H, H, H},  // 26 pair of 7s
    {P, P, P, P, P, P, P, P, P, P},  // 27 pair of 8s
    {P, P, P, P, P, S, P, P, S, S},  // 28 pair of 9s
    {S, S, S, S, S, S, S, S, S, S},  // 29 pair of ten-valued cards
    {P, P, P, P, P, P, P, P, P, P},  // 30 pair of aces
};

// A limit of zero or less gives 0 without taking a number from the generator.
int BlackjackAI::Draw(int limit) { return limit > 0 ? static_cast<int>(m_rRandom.Range(static_cast<uint32_t>(limit))) : 0; }

int BlackjackAI::GetPlayAction(int seat) {
  if (m_rState.HasBlackjack(seat)) return BJ_STAND;
  const int row = GetHandRow(seat);
  switch (kBlackjackStrategy[row][GetDealerColumn()]) {
    case H: return BJ_HIT;
    case S: return BJ_STAND;
    case D:
      // CanDoubleDown refuses a hand of more than two cards, so a three-card 11 hits here while a
      // three-card soft 18 stands.
      if (m_rState.CanDoubleDown(seat)) return BJ_DOUBLE;
      return row == SOFT_18_ROW ? BJ_STAND : BJ_HIT;
    // The split is returned without asking CanSplit: GetHandRow gives a pair row only when the
    // number of hands leaves room and, for pairs other than aces, the bankroll covers the bet.
    case P: return BJ_SPLIT;
    case R: return m_rState.CanSurrender(seat) ? BJ_SURRENDER : BJ_HIT;
    default: Assert("false", __FILE__, __LINE__); return BJ_STAND;
  }
}

int BlackjackAI::GetHandRow(int seat) {
  BlackjackState& s = m_rState;
  const int soft = s.GetSoftTotal(seat);
  const int hard = s.GetHardTotal(seat);
  // With three splits allowed a seat holding three hands may still use a pair row; with none
  // allowed one hand already fails the test and the pair is played by its total.
  if (s.IsPair(seat) && s.GetNumHands(seat) < s.GetMaxSplits() + 1) {
    // Aces go first because their total of 12 would give 12 / 2 + 19 = 25, the row of the sixes.
    if (GetRank(s.GetPlayerCard(seat, -1, 0)) == ACELOW) {
      if (s.CanSplit(seat)) return 30;
      return s.HasSplitAces(seat) ? 0 : 13;
    }
    // A pair of 8s gives 16 / 2 + 19 = 27. Without the money for a second bet it falls through and
    // plays as hard 16, row 12.
    if (s.CanAffordBet(seat)) return soft / 2 + 19;
  }
  if (s.HasSplitAces(seat) || soft == 21 || hard == 21) return 0;
  if (soft < 21 && soft != hard) return soft == 12 ? 13 : soft;
  if (soft < 8) return 1;
  if (s.GetNumCardsPlayerHasInHand(seat) == 2) {
    const int first = s.GetCardValue(seat, -1, 0);
    const int second = s.GetCardValue(seat, -1, 1);
    if ((first == 5 && second == 3) || (first == 3 && second == 5)) return 2;
    if ((first == 5 && second == 2) || (first == 2 && second == 6)) return 3;
  }
  if (soft < 17) return soft - 4;
  if (soft < 22) return 0;
  // Here the ace counted as eleven has gone over 21, so the hard total decides: ace, 9 and 6 make
  // 26 or 16, and 16 gives row 12.
  if (hard < 8) return 1;
  if (hard < 17) return hard - 4;
  return 0;
}

int BlackjackAI::GetDealerColumn() {
  const CardCode up = m_rState.GetPlayerCard(BJ_DEALER, 0, 1);
  if (up == EMPTY_CARD) {
    Assert("blackjackState->GetPlayerCard(4, 0, 1) != EMPTY_CARD", __FILE__, __LINE__);
    return 0;
  }
  const int value = m_rState.GetCardValue(BJ_DEALER, 0, 1);
  // An ace has card value 1 but the last column; a 2 gives column 0 and a ten column 8.
  return value == 1 ? 9 : value - 2;
}

bool BlackjackAI::TakesInsurance(int seat) {
  // Only these four characters can insure, and only on a draw of 0; the rest decline without a
  // draw.
  switch (m_rState.GetHooks().GetCharacter(seat)) {
    case 19:
    case 22:
    case 26:
    case 28: return Draw(6) == 0;
    default: return false;
  }
}

int BlackjackAI::GetBaseBet(int seat) {
  BlackjackHooks& hooks = m_rState.GetHooks();
  const int m = hooks.GetMinimumBet();
  const int b = hooks.GetBankroll(seat).dollars;
  const int t = m_rState.GetTrueCount();
  if (b < m && hooks.IsTournamentRunning()) return b;
  if (t < 1) return m;
  // A true count of 9 or more keeps this factor. With a $10 minimum, a count of 5 asks for $60,
  // and a bankroll of $45 cuts that to $45.
  int factor = 12;
  if (t == 1) {
    factor = 2;
  } else if (t <= 3) {
    factor = 3;
  } else if (t == 4) {
    factor = 4;
  } else if (t <= 6) {
    factor = 6;
  } else if (t == 7) {
    factor = 8;
  } else if (t == 8) {
    factor = 10;
  }
  return std::min(m * factor, b);
}

int BlackjackAI::GetTournamentBet(int seat, int& cap) {
  BlackjackHooks& hooks = m_rState.GetHooks();
  const int m = hooks.GetMinimumBet();
  const int x = hooks.GetMaximumBet();
  const int b = hooks.GetBankroll(seat).dollars;
  const int t = m_rState.GetTrueCount();
  const int high = hooks.GetHighestBankroll();
  const int margin = hooks.GetLeadMargin();
  const int length = hooks.GetTournamentLength();
  const int hand = hooks.GetTournamentHand();
  if (b < m) return 0;
  if (b == margin) return m;
  // From here on -1 can be returned, so cap has to hold a usable value; the earlier returns give
  // GetBet a final amount and leave cap alone.
  cap = b / 2;
  if (length > hand) {
    const int r1 = Draw(length - hand);
    const int r2 = Draw(length - hand);
    // The farther the seat trails, the likelier the cap grows to the whole bankroll: with b 400, a
    // best of 1000 and draws r1 = 8 and r2 = 4, 202.25 is below 600. Draw(20) is taken only if
    // that comparison holds.
    if (r2 / 8.0 * b + r1 / 8.0 + 1.25 < high - b && Draw(20) < t + 10) cap = b;
  }
  cap = std::min(cap, x);
  const bool leader = b == high;
  if (leader && margin > m + x) return m;
  bool last = false;
  bool bold = false;
  if (hand >= length) {
    last = true;
    cap = std::min(x, b);
  } else {
    // Chance in percent of a bold bet. A count of 4 with 3 hands left gives 20 + 45 = 65; a gap
    // above the table maximum makes it 95, which the clamp cuts to 75.
    int chance = t >= 10 ? 50 : 5 * t;
    if (hand > length - 6) chance += (6 - (length - hand)) * 15;
    if (high - b > x || high - b > b) chance += 30;
    if (length - hand > 25) chance -= 10;
    chance = std::clamp(chance, 1, 75);
    bold = Draw(100) < chance;
  }
  if (!last && !bold) return -1;
  // An offer is taken when it reaches the minimum once cut to fives.
  auto offer = [&](int v) { return Round5(v) >= m ? std::min(Round5(v), cap) : -1; };
  // Each difference of two draws takes them in the order written.
  auto spread = [&](int a, int b2) {
    // C++ leaves the order of the two operands of a minus open, so the first draw needs a
    // statement of its own.
    const int first = Draw(a);
    return first - Draw(b2);
  };
  if (leader) {
    if (last) {
      const int w = Draw(10);
      // With a maximum of 500, a margin of 120, a minimum of 10 and a draw of 2 this offers 401,
      // rounded to 400.
      if (w < 2) return offer(x - margin + Draw(5) * m + 1);
      if (w <= 4) {
        if (margin < Draw(40) * m) return offer(spread(30, 20) * m + margin);
        return offer(spread(60, 25) * m);
      }
      return -1;
    }
    const int w = Draw(15);
    if (w < 2) {
      if (margin < Draw(40) * m) return offer(margin / 2 + spread(40, 40) * m);
      return offer(spread(80, 50) * m);
    }
    return -1;
  }
  const int g = high - b;
  if (last) {
    const int w = Draw(10);
    // The bet exceeds the gap by at least one minimum before rounding and the cap: a gap of 230, a
    // minimum of 10 and a draw of 3 offer 270.
    if (w < 5) return offer(g + (Draw(40) + 1) * m);
    if (w <= 6) return offer(g + (spread(10, 5) + 1) * m);
    return -1;
  }
  int w = Draw(10);
  const int left = length - hand;
  // With 3, 2 or 1 hands left w drops by 1, 2 or 3, which favours the branches that chase the gap.
  if (left >= 1 && left <= 3) w -= 4 - left;
  if (w < 2) return offer(g + spread(80, 20) * m);
  if (w <= 5) {
    const int divisor = Draw(2) + 2;
    return offer(g / divisor + spread(60, 30) * m);
  }
  return -1;
}

int BlackjackAI::GetBet(int seat) {
  BlackjackHooks& hooks = m_rState.GetHooks();
  const int m = hooks.GetMinimumBet();
  const int x = hooks.GetMaximumBet();
  const int b = hooks.GetBankroll(seat).dollars;
  int cap = 0;
  if (hooks.IsTournamentRunning()) {
    const int bet = GetTournamentBet(seat, cap);
    // Zero is a final answer too (no bet); only -1 goes on, with cap already filled in.
    if (bet >= 0) return bet;
  } else {
    cap = std::min(b / 2, x);
  }
  const int base = GetBaseBet(seat);
  if (base < m) return 0;
  if (base > cap) return cap;
  return base;
}
