// The computer player's set-up, memory, estimates, bids and remarks.
#include "Card/pitch/pitchai.h"

#include "Card/pitch/pitchstate.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/services.h"

namespace {

// The deck's cards a bidder does not see, and the other hands' share of them.
constexpr int UNSEEN = 46;
constexpr int OTHERS_HOLD = 18;

}  // namespace

PitchAI::PitchAI(PitchState& state, PitchHooks& hooks, Random& random)
    : m_rState(state), m_rHooks(hooks), m_rRandom(random) {}

int PitchAI::Draw(int limit) { return static_cast<int>(m_rRandom.Range(static_cast<uint32_t>(limit))); }

// ChooseBid and ChooseCard start here, because the rules read the seat, skill and trump it stores.
// A bad seat becomes 0 before the assertion, so arrays indexed by m_nSeat stay in range.
void PitchAI::Setup(int seat, int skill) {
  m_nSeat = PitchState::IsSeat(seat) ? seat : 0;
  if (m_nSeat != seat) Assert("seat >= 0 && seat < 4", __FILE__, __LINE__);
  m_nTrump = m_rState.GetTrump();
  m_nSkill = PlaysAsExpert(m_nSeat) ? 3 : skill;
}

// A bid of -1 is not made yet, so during the auction the answer is false and the given skill
// counts. Afterwards the seats facing a computer bidder play as experts, while a computer that won
// the bid, or defends against a human, keeps its own skill.
bool PitchAI::PlaysAsExpert(int seat) {
  for (int s = 0; s < PITCH_NUM_PLAYERS; ++s)
    if (m_rState.GetBid(s) == -1) return false;
  const int bidder = m_rState.FindBidWinner();
  if (seat == bidder) return m_rHooks.IsPlayerHuman(seat);
  return m_rHooks.IsPlayerAI(bidder);
}

// Beginners get a coin toss instead of the void flag, intermediates in one call of four; experts
// read the flag. Two calls may disagree, so PickCard asks once per seat and keeps the counts.
bool PitchAI::KnowsVoid(int seat, int suit) {
  if (!PitchState::IsSeat(seat) || suit < CLUBS || suit > SPADES) return false;
  const bool isVoid = m_rState.live.m_aPlayer[seat].abVoid[suit] != 0;
  if (IsBeginner()) return Draw(2) != 0;
  if (IsIntermediate() && Draw(4) == 0) return Draw(2) != 0;
  return isVoid;
}

// Looks for a gone card below this one in its suit; once one is found, callers stop guarding a
// trump as the possible low. A two returns false without a draw, since nothing is lower. For other
// ranks beginners guess in two calls of three and intermediates in one of four.
bool PitchAI::IsLowerCardGone(CardCode card) {
  if (card == EMPTY_CARD) return false;
  const int rank = GetRank(card), suit = GetSuit(card);
  if (rank > TWO && ((IsBeginner() && Draw(3) > 0) || (IsIntermediate() && Draw(4) == 0))) return Draw(2) != 0;
  for (int r = TWO; r < rank; ++r)
    if (m_rState.IsCardGone(MakeCard(r, suit))) return true;
  return false;
}

// --- Counting ----------------------------------------------------------------------

double PitchAI::F(int n) {
  if (n < 0) {
    Assert("n >= 0", __FILE__, __LINE__);
    return -1;
  }
  double f = 1;
  for (int i = 2; i <= n; ++i) f *= i;
  return f;
}

// Multiplies k falling factors from n, the ordered ways to deal k of n cards: P(5, 2) is 5 * 4 =
// 20 and P(n, 0) is 1. It needs a double, as P(46, 18) is far beyond 64-bit integers.
double PitchAI::P(int n, int k) {
  if (k < 0 || k > n) {
    Assert("k >= 0 && k <= n", __FILE__, __LINE__);
    return -1;
  }
  double p = 1;
  for (int i = 0; i < k; ++i) p *= n - i;
  return p;
}

// Behind the header's C and Q: C(2) is 6 * 5 / 2 = 15, the ways to place two cards in a hand of
// six, and Q(1) is 6 * 5 / 1 = 30, one particular card plus one other. Q(6) would ask for P(6, 7),
// so loops using Q stop below six.
double PitchAI::W(int n, int a, int b) {
  if (b < 0 || b > n) {
    Assert("b >= 0 && b <= n", __FILE__, __LINE__);
    return -1;
  }
  return P(n, n - a) / F(b);
}

// The chance that count given cards of the suit are all outside the other hands. Before the first
// trick, with no void flags, 46 cards are unseen and 18 of them held, so for two cards it is (28 *
// 27) / (46 * 45), about 0.37. A seat flagged void cannot hold one, so its cards leave the unseen
// total and are not added to the others.
double PitchAI::ProbNoneOut(int count, int suit) {
  int unseen = 52 - m_rState.GetTotalPlayedCount() - HandSize();
  int others = 0;
  for (int seat = 0; seat < PITCH_NUM_PLAYERS; ++seat) {
    if (seat == m_nSeat) continue;
    const int size = m_rState.GetHandSize(seat);
    if (suit >= CLUBS && suit <= SPADES && m_rState.live.m_aPlayer[seat].abVoid[suit]) unseen -= size;
    else others += size;
  }
  return P(unseen - count, others) / P(unseen, others);
}

// --- Own hand -------------------------------------------------------------------------

const CardCode* PitchAI::Hand() { return m_rState.GetHand(m_nSeat); }
int PitchAI::HandSize() { return m_rState.GetHandSize(m_nSeat); }
bool PitchAI::Holds(int rank, int suit) { return HasCard(Hand(), PITCH_HAND_SIZE, rank, suit); }
int PitchAI::CountOwnInRange(int suit, int low, int high) {
  return CountCardsInRange(Hand(), PITCH_HAND_SIZE, suit, low, high);
}

CardCode PitchAI::GetNthHighestCard(int seat, int suit, int n) {
  const int rank = GetNthHighestRankOfSuit(n, m_rState.GetHand(seat), PITCH_HAND_SIZE, suit);
  return rank ? MakeCard(rank, suit) : EMPTY_CARD;
}

CardCode PitchAI::GetNthLowestCard(int seat, int suit, int n) {
  const int rank = GetNthLowestRankOfSuit(n, m_rState.GetHand(seat), PITCH_HAND_SIZE, suit);
  return rank ? MakeCard(rank, suit) : EMPTY_CARD;
}

// --- Estimates ------------------------------------------------------------------------

namespace {

// Ranks strictly between low and high that the hand lacks in the suit.
int CountMissing(const CardCode* hand, int suit, int low, int high) {
  // Both ends are excluded, so callers pass TWO - 1 to have the two counted. With the five held,
  // TWO and SEVEN give 3, 4 and 6, a count of 3.
  int n = 0;
  for (int r = low + 1; r < high; ++r)
    if (!HasCard(hand, PITCH_HAND_SIZE, r, suit)) ++n;
  return n;
}

}  // namespace

// The chance that each other hand has fewer cards of the suit above the own lowest than this hand
// has in all, so that the low card can be held back. i, j and k are the numbers in those three
// hands.
double PitchAI::KeepLow(int suit) {
  const int n = CountOwnOfSuit(suit);
  // Counts the missing cards above the own lowest, with the ace as 14: a lone five gives 15 - 1 -
  // 5 = 9, six up to ace.
  const int x = 15 - n - GetRank(GetNthLowestCard(m_nSeat, suit, 1));
  double sum = 0;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      for (int k = 0; k < n; ++k) {
        const int d = i + j + k;
        if (d > x) break;
        sum += P(x, d) * P(UNSEEN - x, OTHERS_HOLD - d) * C(i) * C(j) * C(k);
      }
  return sum / P(UNSEEN, OTHERS_HOLD);
}

double PitchAI::Low1(int suit) { return ProbLowest(GetNthLowestCard(m_nSeat, suit, 1)) * KeepLow(suit); }

// Adds up the chances of catching another hand's low. For each rank j below the own lowest, one of
// three hands holds j as the lowest card out, plus i others of the suit, with i below n, and
// nobody holds a card above the own top h1.
double PitchAI::Low2(int suit) {
  const CardCode* hand = Hand();
  const int n = CountOwnOfSuit(suit);
  const int low = GetRank(GetNthLowestCard(m_nSeat, suit, 1));
  const int h1 = GetRank(GetNthHighestCard(m_nSeat, suit, 1));
  const int h2 = GetRank(GetNthHighestCard(m_nSeat, suit, 2));
  const int h3 = GetRank(GetNthHighestCard(m_nSeat, suit, 3));
  double s = 0;
  for (int i = 0; i < n; ++i) {
    for (int j = TWO; j < low; ++j) {
      const int k = CountMissing(hand, suit, j, h1);
      // Raising j narrows the span up to h1, so k cannot recover once it is below i.
      if (k < i) break;
      double t = 0;
      // The chances that a higher card of the hand falls to a lower one.
      auto catches = [&](int from, int to, int first, int top, int second) {
        // One of the two remaining hands holds rank l with c missing cards below it. The i cards
        // given to the low's holder come off m.
        for (int l = from; l < to; ++l) {
          const int m = CountMissing(hand, suit, j, l) - i;
          for (int c = first; c < 6 && c <= m; ++c)
            t += 2 * P(m, c) * P(n + 27, 5 - c) * P(22 + top + second - l - j, 6) * Q(c) / P(40, 12);
        }
      };
      // i stays below n, so h2 exists when i > 0 and h3 when i > 1.
      if (i > 0) catches(h2 + 1, h1, 1, h1, h2);
      if (i > 1) catches(h3 + 1, h2, 2, h2, h3);
      // The factor 3 chooses the hand that holds j. n + 33 counts the unseen cards of the other
      // suits: with three of this suit in hand, 39 - 3 = 36.
      s += 3 * (1 - t) * P(k, i) * P(n + 33, 5 - i) * Q(i) * P(28 + h1 - j, 12) / P(UNSEEN, OTHERS_HOLD);
    }
  }
  return s;
}

// Subtracts from 1 the chance, for each missing queen, king or ace, that one hand has it with at
// least n - 1 lower cards of the suit, enough to outlast the jack's companions. Holding all three
// higher cards leaves nothing to subtract and gives 1.
double PitchAI::Jack(int suit) {
  if (!Holds(JACK, suit)) return 0;
  const CardCode* hand = Hand();
  const int n = CountOwnOfSuit(suit);
  double s = 0;
  int above = 0;
  for (int rank : {QUEEN, KING, ACEHIGH}) {
    if (Holds(rank, suit)) continue;
    above += CountOwnInRange(suit, rank, ACEHIGH);
    const int l = CountMissing(hand, suit, TWO - 1, rank);
    for (int m = n - 1; m < 6 && m <= l; ++m)
      s += 3 * P(l, m) * P(n + 33, 5 - m) * P(26 + rank + above, 12) * Q(m) / P(UNSEEN, OTHERS_HOLD);
  }
  return 1 - s;
}

// A score, not a probability: ace and king give 1 - 0 + 1 = 2. If the second card is below a ten,
// only the chance of the top card being high counts. s gathers the chances that one hand holds a
// missing card above h2 together with a lower one.
double PitchAI::Game(int suit) {
  const CardCode* hand = Hand();
  const int n = CountOwnOfSuit(suit);
  const int h1 = GetRank(GetNthHighestCard(m_nSeat, suit, 1));
  const int h2 = GetRank(GetNthHighestCard(m_nSeat, suit, 2));
  const double base = ProbHigh(GetNthHighestCard(m_nSeat, suit, 1));
  if (h2 < TEN || n < 2) return base;
  double s = 0;
  for (int r = h2 + 1; r <= ACEHIGH; ++r) {
    if (Holds(r, suit)) continue;
    const int k = CountMissing(hand, suit, TWO - 1, r);
    for (int t = 1; t < 6 && t <= k; ++t)
      s += 3 * P(k, t) * P(n + 33, 5 - t) * Q(t) * P(26 + r + (h1 >= r ? 1 : 0), 12) / P(UNSEEN, OTHERS_HOLD);
  }
  return 1 - s + base;
}

double PitchAI::EstimateSums(int& best) {
  const bool log = m_rHooks.WantsDebugLog();
  int count[5] = {};
  for (int suit = CLUBS; suit <= SPADES; ++suit) count[suit] = CountOwnOfSuit(suit);
  double gameAll = 0;
  for (int suit = CLUBS; suit <= SPADES; ++suit) {
    if (!count[suit]) continue;
    const double g = Game(suit);
    gameAll += g;
    if (log) DebugPrintf("suit for game: %f, suit: %d, player: %d\n", g, suit, m_nSeat);
  }
  double sum[5] = {};
  for (int s = CLUBS; s <= SPADES; ++s) {
    const int n = count[s];
    if (!n) continue;
    const double high = ProbHigh(GetNthHighestCard(m_nSeat, s, 1));
    const double low1 = Low1(s), low2 = Low2(s);
    const double low = low1 + low2 > 1 ? 1 : low1 + low2;
    const double jack = Jack(s);
    double g = gameAll + (n > 2 ? n - 2 : 0);
    for (int p = CLUBS; p <= SPADES; ++p) {
      if (!count[p] || !Holds(TEN, p)) continue;
      if (p == s) {
        // Rates how well the trump ten is covered. Four trumps including the two give 3 - 1 = 2
        // and add 1; with the jack also among them, 1.9 adds only 0.75.
        double v = n - 1;
        const CardCode lowest = GetNthLowestCard(m_nSeat, s, 1);
        if (GetRank(lowest) < TEN) v -= ProbLowest(lowest);
        if (Holds(JACK, s)) v -= n == 2 ? 1 : n == 3 ? 0.5 : n == 4 ? 0.1 : 0;
        g += v >= 2 ? 1 : v >= 1.8 ? 0.75 : v >= 1 ? 0.5 : v >= 0.5 ? 0.25 : 0;
        continue;
      }
      // A single trump leaves a side ten worth nothing. In a two-card suit the loop gives 0.5 + 3
      // * 0.25 = 1.25 when the ten's partner is a jack or better, and 1 when it is small.
      const int x = n == 1 ? 0 : count[p];
      if (x == 1 && n >= 3) g += 0.15;
      if (x == 2)
        for (int rank : {JACK, QUEEN, KING, ACEHIGH}) g += Holds(rank, p) ? 0.5 : 0.25;
      if (x >= 3) g += 0.75;
    }
    g /= 5;
    if (g > 1) g = 1;
    if (!IsBeginner() && n == 1) g *= 0.67;
    if (log) {
      DebugPrintf("low1 prob: %f, suit: %d, player: %d\n", low1, s, m_nSeat);
      DebugPrintf("low2 prob: %f, suit: %d, player: %d\n", low2, s, m_nSeat);
      DebugPrintf("jack prob: %f, suit: %d, player: %d\n", jack, s, m_nSeat);
      DebugPrintf("high prob: %f, suit: %d, player: %d\n", high, s, m_nSeat);
      DebugPrintf("low prob: %f, suit: %d, player: %d\n", low, s, m_nSeat);
      DebugPrintf("game prob: %f, suit: %d, player: %d\n", g, s, m_nSeat);
    }
    sum[s] = high + low + jack + g;
  }
  // A suit headed by the jack loses a little if its lowest card is far below: with two cards,
  // lower than the eight.
  if (!IsBeginner())
    for (int s = CLUBS; s <= SPADES; ++s)
      if (count[s] && GetRank(GetNthHighestCard(m_nSeat, s, 1)) == JACK &&
          GetRank(GetNthLowestCard(m_nSeat, s, 1)) < TEN - count[s])
        sum[s] -= 0.2;
  best = 0;
  double bestSum = 0;
  for (int s = CLUBS; s <= SPADES; ++s) {
    if (log) DebugPrintf("Bid Sum: %f, suit: %d, player: %d\n", sum[s], s, m_nSeat);
    if (sum[s] > bestSum) {
      bestSum = sum[s];
      best = s;
    }
  }
  return bestSum;
}

bool PitchAI::AnySuitHeadedBelow(int rank) {
  for (int s = CLUBS; s <= SPADES; ++s) {
    const int top = GetHighestRankOfSuit(Hand(), PITCH_HAND_SIZE, s);
    if (top && top < rank) return true;
  }
  return false;
}

int PitchAI::EstimateBid() {
  int best = 0;
  const double sum = EstimateSums(best);
  m_anPreferredSuit[m_nSeat] = best;
  return BidForEstimate(sum);
}

int PitchAI::BidForEstimate(double b) {
  int bid = 0;
  // Later calls overwrite earlier ones, so thresholds must come in rising order: an expert's 2.9
  // passes 1.75 and 2.71 and ends at 3.
  auto above = [&](double threshold, int value) {
    if (b > threshold) bid = value;
  };
  if (IsExpert()) {
    above(1.75, 2); above(2.71, 3); above(3.6, 4);
    if (b > 3.97) bid = AnySuitHeadedBelow(ACEHIGH) ? 4 : 5;
  } else if (IsIntermediate()) {
    above(1.8, 2); above(2.76, 3); above(3.65, 4);
    if (Draw(25) == 0) {
      above(1.65, 2);
      above(2.55, 3);
      above(3.42, 4);
    }
    if (b > 3.95) {
      int kingHeaded = 0;
      for (int s = CLUBS; s <= SPADES; ++s)
        if (GetHighestRankOfSuit(Hand(), PITCH_HAND_SIZE, s) == KING) ++kingHeaded;
      bid = AnySuitHeadedBelow(KING) || kingHeaded >= 2 ? 4 : 5;
    }
  } else {
    above(1.9, 2); above(2.86, 3); above(3.7, 4); above(3.95, 5);
    if (Draw(9) == 0) {
      above(1.5, 2); above(2.45, 3); above(3.3, 4); above(3.94, 5);
    } else if (Draw(5) == 0) {
      bid -= 1;
      if (bid <= 1) bid = 0;
    }
  }
  if (!m_rState.IsValidBid(bid)) {
    if (IsBeginner()) return 0;
    // Against a bidder who threatens to win, a weaker hand bids on: an expert with 2.68 goes to 3
    // over a bid of 2, although 2.71 is the usual mark.
    const int high = m_rState.GetHighBid();
    const int bidder = m_rState.FindBidWinner();
    if (PitchState::IsSeat(bidder) && IsThreat(bidder)) {
      if (high == 2 && (b > 2.65 || (b > 2.5 && Draw(3) == 0))) bid = 3;
      if (high == 3 && b > 3.5) bid = 4;
      if (high == 4 && IsExpert() && b > 3.95) bid = AnySuitHeadedBelow(ACEHIGH) ? 0 : 5;
    }
    if (!m_rState.IsValidBid(bid)) bid = 0;
    // A dealer who may not pass takes the lowest bid open to him.
    for (int raise = 2; !m_rState.IsValidBid(bid) && raise <= PITCH_SMUDGE; ++raise) bid = raise;
  }
  int waiting = 0;
  for (int s = 0; s < PITCH_NUM_PLAYERS; ++s)
    if (m_rState.GetBid(s) == -1) ++waiting;
  // Nobody can raise the last to bid, so the lowest accepted bid is enough: a wish for 4 becomes 3
  // if 2 is refused and 3 is not.
  if (!IsBeginner() && waiting == 1 && m_rState.GetBid(m_nSeat) == -1 && bid >= 3)
    for (int lower = 2; lower < bid; ++lower)
      if (m_rState.IsValidBid(lower)) {
        bid = lower;
        break;
      }
  return bid;
}

int PitchAI::ChooseBid(int seat, int skill) {
  Setup(seat, skill);
  const int bid = EstimateBid();
  if (m_rState.IsValidBid(bid)) return bid;
  Assert("pitchState->IsValidBid(bid)", __FILE__, __LINE__);
  return 0;
}

// --- Scores ------------------------------------------------------------------------------

bool PitchAI::IsThreat(int seat) {
  if (!PitchState::IsSeat(seat)) return false;
  const int winning = GetPitchWinningScore(m_rHooks);
  const int score = m_rState.GetScore(seat), own = m_rState.GetScore(m_nSeat);
  if (winning - score <= 3) return true;
  // To an expert, a seat that needs 4 points is a threat with a lead of 3; one that needs 5 has to
  // lead by 4.
  return IsExpert() && (score - own >= 4 || (score - own >= 3 && winning - score <= 4));
}

bool PitchAI::IsFarBehind(int seat) {
  if (!PitchState::IsSeat(seat)) return false;
  for (int s = 0; s < PITCH_NUM_PLAYERS; ++s)
    if (s != seat && m_rState.GetScore(s) - m_rState.GetScore(seat) < 6) return false;
  return true;
}

bool PitchAI::IsFarAhead(int seat) {
  if (!PitchState::IsSeat(seat)) return false;
  for (int s = 0; s < PITCH_NUM_PLAYERS; ++s)
    if (s != seat && m_rState.GetScore(seat) - m_rState.GetScore(s) < 6) return false;
  return true;
}

// --- Remarks -------------------------------------------------------------------------------

bool PitchAI::GetChat(int eventKind, PitchChat& request) {
  const int e = m_rState.live.m_nEventSeat;
  const bool seated = PitchState::IsSeat(e);
  // Every event but the passes names a seat; without one there is nothing to say.
  if (!seated && eventKind != PITCH_EVENT_ALL_PASSED) return false;
  const bool human = seated && m_rHooks.IsPlayerHuman(e);
  request = PitchChat{-1, -1, -1, 0.0, 1.0};
  // A bid and the naming of trump are always the event seat's own lines.
  const bool ownLine = eventKind == PITCH_EVENT_BID || eventKind == PITCH_EVENT_TRUMP_NAMED;
  if (ownLine || (seated && m_rHooks.IsPlayerAI(e))) request.seat = e;
  else request.seat = m_rHooks.PickRandomComputerSeat(Draw(PITCH_NUM_PLAYERS));
  // Replaces seat, situation and chance only; alternativeSituation and importance keep what was
  // set before. A later call overrides an earlier one.
  auto say = [&](int speaker, int situation, double chance) {
    request.seat = speaker;
    request.situation = situation;
    request.alternativeChance = chance;
  };
  switch (eventKind) {
    case PITCH_EVENT_BID: {
      if (human && !m_rHooks.CanSpeak(e)) return false;
      // Indexed by the bid, 0 being a pass; entry 1 and bids out of range give -1, which makes the
      // method return false.
      static const int kByBid[6] = {1084, -1, 1109, 1110, 1111, 4107};
      const int bid = m_rState.GetBid(e);
      request.seat = e;
      request.situation = bid >= 0 && bid <= PITCH_SMUDGE ? kByBid[bid] : -1;
      break;
    }
    case PITCH_EVENT_ALL_PASSED: request.situation = 1107; break;
    case PITCH_EVENT_TRUMP_NAMED: {
      if (human && !m_rHooks.CanSpeak(e)) return false;
      static const int kBySuit[5] = {-1, 1052, 1055, 1067, 1121};
      const int trump = m_rState.GetTrump();
      request.seat = e;
      request.situation = trump >= CLUBS && trump <= SPADES ? kBySuit[trump] : -1;
      request.importance = 0.5;
      break;
    }
    case PITCH_EVENT_BIDDER_SET:
      request.situation = human ? 1156 : 1076;
      request.alternativeSituation = human ? 1047 : 1046;
      request.alternativeChance = 0.5;
      for (int s = 0; s < PITCH_NUM_PLAYERS; ++s)
        if (s != e && m_rHooks.IsPlayerAI(s) && m_rState.GetHandPoints(s) >= 3 && Coin()) say(s, 1104, 0);
      if (IsFarBehind(e) && Draw(3) == 0) say(request.seat, human ? 1151 : 1070, 0);
      break;
    case PITCH_EVENT_BID_MADE: {
      request.situation = human ? 1158 : 1081;
      request.alternativeSituation = human ? 1064 : 1063;
      request.alternativeChance = 0.5;
      const int bid = m_rState.GetBid(e);
      if ((bid == 2 || bid == 3) && m_rState.GetHandPoints(e) == 4 && Coin()) say(request.seat, human ? 1176 : 1104, 0);
      if (IsFarAhead(e) && Draw(3) == 0) say(request.seat, human ? 1150 : 1069, 0);
      break;
    }
    case PITCH_EVENT_TRICK_TAKEN: {
      if (m_rState.TrickHasPointCard()) {
        request.situation = human ? 1064 : 1063;
        request.importance = m_rState.TrickHasManyPointCards() ? 0.75 : 0.25;
      }
      const int bidder = m_rState.FindBidWinner();
      // Applies when another seat takes a trick from a bidder at PITCH_SMUDGE. The flag is kept in
      // the state, and once set it stops the remark from coming again on the next such trick.
      if (!m_rState.live.m_bSmudgeRemarked && e != bidder && m_rState.GetHighBid() == PITCH_SMUDGE &&
          PitchState::IsSeat(bidder)) {
        request.importance = 1;
        m_rState.live.m_bSmudgeRemarked = 1;
        if (m_rHooks.IsPlayerHuman(bidder)) say(e, 1047, request.alternativeChance);
        else say(bidder, 1046, request.alternativeChance);
      }
      break;
    }
    case PITCH_EVENT_GAME_WON: {
      request.situation = human ? 1167 : 1091;
      const int winning = GetPitchWinningScore(m_rHooks);
      for (int s = 0; s < PITCH_NUM_PLAYERS; ++s) {
        if (s == e || !m_rHooks.IsPlayerAI(s) || winning - m_rState.GetScore(s) > 2 || !Coin()) continue;
        if (human || Draw(4) == 0) say(s, 1118, request.alternativeChance);
        else say(e, 1119, request.alternativeChance);
      }
      break;
    }
    default: return false;
  }
  return request.situation != -1;
}
