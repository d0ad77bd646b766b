// The computer's bid: double nil when the opponents lead by enough, nil when
// every suit can be ducked, else the hand's winners counted in hundredths of
// a trick and rounded to suit the bids already made.
#include <algorithm>

#include "Card/spades/spadesai.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"

namespace {

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

// A partner's bid that makes a risky nil acceptable: a real bid of at least
// low, or no bid yet.
bool Fits(int partnerBid, int low) { return partnerBid == -1 || InRange(partnerBid, low, SPADES_HAND_SIZE); }

}  // namespace

int SpadesAI::GetBid(int seat, int skillPassed) {
  Init(seat, skillPassed);
  return ComputeBid(nullptr, SPADES_HAND_SIZE, -1);
}

int SpadesAI::ComputeBid(const CardCode* cards, int count, int bidsSoFar) {
  if (count != SPADES_HAND_SIZE) Assert("false", __FILE__, __LINE__);
  if (!cards) cards = dealtHand;
  if (bidsSoFar == -1) bidsSoFar = bidsBefore;
  SpadesBidThoughts& record = *thoughts[me];
  record.Clear();
  if (ShouldBidDoubleNil(cards, count, bidsSoFar)) return SPADES_BID_DOUBLE_NIL;
  if (ShouldBidNil(cards, count, bidsSoFar)) return 0;
  const int total = CountWinners(record, cards, count, bidsSoFar);
  return std::max(1, AdjustBid(total, record, cards, count, bidsSoFar));
}

bool SpadesAI::ShouldBidDoubleNil(const CardCode*, int, int b) {
  if (IsNilBidder(partner) || partnerBid == -1 || b <= 9) return false;
  const int P = partnerBid;
  int margin;
  if (opponent2Bid == 0) {
    if (b >= 12) margin = P >= 3 ? 30 : 150;
    else if (b == 11) margin = P >= 3 ? 75 : 150;
    else margin = P >= 3 ? 125 : 175;
  } else if (b == 10) {
    return false;
  } else if (opponent1Bid == 0) {
    if (b >= 12) margin = P >= 4 ? 30 : 50;
    else margin = P > 3 ? 75 : (P == 3 ? 100 : 150);
  } else if (b >= 14) {
    return false;
  } else if (b == 13) {
    margin = P >= 3 ? 125 : 200;
  } else if (b == 12) {
    margin = P >= 3 ? 75 : 150;
  } else {
    if (P < 3) return false;
    margin = 200;
  }
  return IsBehindBy(margin);
}

bool SpadesAI::ShouldBidNil(const CardCode*, int, int) {
  int classes[7] = {};
  ++classes[GetSpadeNilClass()];
  for (int suit = CLUBS; suit <= HEARTS; ++suit) {
    int weight = 0;
    const int64_t danger = RateNilDangerSuit(suit, &weight);
    const int sideClass = GetSideSuitNilClass(suit);
    const int64_t low = RateNilLowSuit(suit);
    const int64_t safe = RateNilSafeSuit(suit);
    int cls;
    if (safe != SPADES_NO_RATING) {
      cls = 0;
    } else if (low != SPADES_NO_RATING) {
      cls = 1;
    } else if (danger != SPADES_NO_RATING) {
      if (weight >= 102) cls = 6;
      else if (weight >= 78) cls = 5;
      else if (weight >= 75) cls = 4;
      else if (weight >= 48) cls = 5;
      else if (weight >= 45) cls = 4;
      else if (weight >= 21) cls = 5;
      else if (weight >= 15) cls = 4;
      else {
        if (Advanced()) Assert("!Advanced()", __FILE__, __LINE__);
        cls = 5;
      }
    } else {
      cls = sideClass;
    }
    ++classes[std::clamp(cls, 0, 6)];
  }
  const int c0 = classes[0], c1 = classes[1], c3 = classes[3], c4 = classes[4], c5 = classes[5];
  const int safe = c0 + c1 + classes[2];
  if (classes[6] >= 1) return false;
  if (partnerBid == 0) return c0 == 4 || (c0 == 3 && c1 == 1);
  if (safe == 4) return !IsAheadBy(100);
  if (safe == 3 && c3 == 1) return !IsAheadBy(65);
  if (safe == 2 && c3 == 2) return IsBehindBy(30);
  if (safe == 3 && c4 == 1) return IsBehindBy(75);
  if ((safe == 1 && c3 == 3) || (safe == 2 && c4 == 1 && c3 == 1)) return IsBehindBy(30);
  if (safe == 2 && c4 == 2) return IsBehindBy(225);
  if ((safe == 3 && c5 == 1) || (safe == 2 && c5 == 1 && c3 == 1)) return IsBehindBy(275);
  return false;
}

int SpadesAI::GetSpadeNilClass() {
  const int S = suitCount[SPADES];
  const int H = GetRank(GetMyNthHighestSpade(1));
  const int H2 = GetRank(GetMyNthHighestSpade(2));
  const int H3 = GetRank(GetMyNthHighestSpade(3));
  const int low = CountNilLowCards(SPADES, false);
  const int cover = CountNilLowCards(SPADES, true);
  const int P = partnerBid;
  if (H == ACEHIGH) return 6;
  if (S == 0 || (S == 1 && H <= 6) || (S == 2 && H <= 5 && H2 <= 3) || (S == 3 && H <= 7 && H2 <= 5 && H3 <= 3))
    return 0;
  if (H == QUEEN || H == KING) return Fits(P, 4) ? 5 : 6;
  if (S >= 6) return 6;
  if (S == 5) return (low < 4 || CountMyCardsInRange(SPADES, TWO, SEVEN) < 4 || H > 9) ? 6 : 5;
  if (S == 4) {
    if (low < 4) return 6;
    if (low == 4 && InRange(P, 5, SPADES_HAND_SIZE)) return 4;
    return 5;
  }
  const int v = GetHighSpadeNilClass();
  if (S == 1) return v;
  if (S == 2) return cover >= 1 ? v : std::min(v + 1, 5);
  if (low >= 2) return std::max(v, 2);
  return std::clamp(low == 1 || cover >= 2 ? v + 1 : v + 2, 2, 5);
}

int SpadesAI::GetHighSpadeNilClass() {
  const int H = GetRank(GetMyHighestCardOfSuit(SPADES));
  const int P = partnerBid;
  if (H >= TWO && H <= SEVEN) return 1;
  switch (H) {
    case EIGHT: return 2;
    case NINE: return InRange(P, 1, 3) ? 4 : 3;
    case TEN:
      if (InRange(P, 1, 2)) return 5;
      return InRange(P, 3, 4) || P == -1 ? 4 : 3;
    case JACK: return InRange(P, 1, 2) ? 5 : 4;
    case QUEEN: return InRange(P, 6, SPADES_HAND_SIZE) ? 4 : 5;
    case KING: return 5;
    default: Assert("GetRank(GetMyHighestCardOfSuit(SPADES)) == KING", __FILE__, __LINE__); return 5;
  }
}

int SpadesAI::GetSideSuitNilClass(int suit) {
  if (suit == SPADES) {
    Assert("false", __FILE__, __LINE__);
    return 6;
  }
  const int n = suitCount[suit];
  const int H = GetRank(GetMyNthHighestCardOfSuit(1, suit));
  const int H2 = GetRank(GetMyNthHighestCardOfSuit(2, suit));
  const int L = GetRank(GetMyNthLowestCardOfSuit(1, suit));
  const int L2 = GetRank(GetMyNthLowestCardOfSuit(2, suit));
  const int low = CountNilLowCards(suit, false);
  const int cover = CountNilLowCards(suit, true);
  const bool fits = Fits(partnerBid, 3), fits4 = Fits(partnerBid, 4);
  if (n == 0 || n == SPADES_HAND_SIZE) return 0;
  if (n == 1 && H <= 9) return 2;
  if (n == 1 && H == TEN) return fits ? 2 : 3;
  if (n == 2) {
    if (low >= 1 || cover == 2) return 2;
    if (cover == 0) return (H <= 9 && L <= 7) || fits ? 3 : 4;
    if (cover != 1) Assert("numSafeOneCover == 1", __FILE__, __LINE__);
    if (H <= 8 || (H == 9 && L <= 5)) return 2;
    return fits ? 2 : 3;
  }
  if (n == 3 || (n == 4 && H <= QUEEN)) {
    if ((cover >= 3 || low >= 2) && H == QUEEN) return fits ? 2 : 3;
    if ((H == QUEEN && H2 >= TEN) || (H == JACK && H2 >= NINE)) {
      if (cover == 0) return fits4 ? 4 : 5;
      return fits4 ? 3 : 4;
    }
    if (cover >= 3 || low >= 2) return 2;
    return cover == 2 || low == 1 ? 3 : 4;
  }
  if (n == 4) {
    if (H2 >= JACK) return H == ACEHIGH && cover < 2 && low == 0 ? 5 : 4;
    if (cover >= 3 || low >= 2) return fits4 ? 3 : 4;
    return cover == 2 || low == 1 ? 4 : 5;
  }
  if (n >= 5 && n <= 7) {
    if (cover >= 2) return 2;
    if (low >= 1 && L2 <= 9) return 2;
    if (low == 1) return 3;
    return cover == 1 ? 4 : 5;
  }
  if (n == 8) return L <= 5 ? 2 : 4;
  // A singleton jack or higher, or nine to twelve cards.
  return low >= 1 ? 2 : 4;
}

int SpadesAI::CountWinners(SpadesBidThoughts& record, const CardCode* cards, int count, int) {
  if (count != SPADES_HAND_SIZE) Assert("false", __FILE__, __LINE__);
  CardCode buffer[SPADES_HAND_SIZE];
  ClearCards(buffer, SPADES_HAND_SIZE);
  auto holds = [&](int rank, int suit) { return HasCard(cards, SPADES_HAND_SIZE, rank, suit); };
  auto group = [&](int value) { record.AddWinnerGroup(value, buffer, m_rRandom); };

  for (int suit = CLUBS; suit <= HEARTS; ++suit) {
    const int n = suitCount[suit];
    const bool ace = holds(ACEHIGH, suit), king = holds(KING, suit);
    if (ace) {
      AddCard(buffer, SPADES_HAND_SIZE, MakeCard(ACEHIGH, suit));
      group(100);
    }
    if (king) {
      AddCard(buffer, SPADES_HAND_SIZE, MakeCard(KING, suit));
      int value = 0;
      if (ace) {
        static const int kWithAce[] = {0, 0, 100, 100, 85, 50, 33, 25};
        if (n <= 7) value = kWithAce[n];
      } else {
        static const int kAlone[] = {0, 10, 50, 50, 50, 50, 33, 25};
        if (n <= 7) value = kAlone[n];
      }
      if (value > 0) group(value);
      else RemoveCard(buffer, SPADES_HAND_SIZE, MakeCard(KING, suit));
    }
    if (holds(QUEEN, suit) && (ace || king)) {
      AddCard(buffer, SPADES_HAND_SIZE, MakeCard(QUEEN, suit));
      int value = 0;
      if (ace && !king) {
        if (InRange(n, 2, 4)) value = 33;
        else if (InRange(n, 5, 7)) value = 15;
      } else if (king && !ace) {
        static const int kWithKing[] = {0, 0, 50, 50, 35, 10, 6, 5};
        if (n <= 7) value = kWithKing[n];
      }
      // A queen under both the ace and the king adds nothing of its own: the
      // two above it take the suit's first tricks, and the queen is no sure
      // third.
      if (value > 0) group(value);
      else RemoveCard(buffer, SPADES_HAND_SIZE, MakeCard(QUEEN, suit));
    }
  }

  const int S = CountCardsOfSuit(cards, SPADES_HAND_SIZE, SPADES);
  if (S == 0) {
    record.SetSpadeExtra(0);
    return record.GetTotal();
  }
  auto spade = [](int rank) { return MakeCard(rank, SPADES); };
  if (holds(ACEHIGH, SPADES)) {
    AddCard(buffer, SPADES_HAND_SIZE, spade(ACEHIGH));
    group(100);
  }
  if (holds(KING, SPADES)) {
    AddCard(buffer, SPADES_HAND_SIZE, spade(KING));
    group(S == 1 ? 10 : 100);
  }
  if (holds(QUEEN, SPADES)) {
    AddCard(buffer, SPADES_HAND_SIZE, spade(QUEEN));
    if (S == 1) group(10);
    else if (S == 2) group(holds(ACEHIGH, SPADES) ? 100 : 50);
    else group(100);
  }
  bool paired = false;
  const bool honourAboveJack = holds(QUEEN, SPADES) || holds(KING, SPADES) || holds(ACEHIGH, SPADES);
  if (holds(JACK, SPADES)) {
    AddCard(buffer, SPADES_HAND_SIZE, spade(JACK));
    if (S == 3 && (holds(TEN, SPADES) || holds(NINE, SPADES))) {
      paired = true;
      const int below = GetNthHighestRankOfSuit(honourAboveJack ? 3 : 2, cards, SPADES_HAND_SIZE, SPADES);
      AddCard(buffer, SPADES_HAND_SIZE, spade(below));
      group(100);
    } else if (S == 1) {
      RemoveCard(buffer, SPADES_HAND_SIZE, spade(JACK));
    } else if (S == 2) {
      group(50);
    } else {
      group(honourAboveJack ? 100 : (S == 3 ? 80 : 90));
    }
  }
  const int small = S == 2 ? 25 : 33;
  if (!paired && holds(TEN, SPADES) && CountCardsInRange(cards, SPADES_HAND_SIZE, SPADES, JACK, ACEHIGH) > 0) {
    AddCard(buffer, SPADES_HAND_SIZE, spade(TEN));
    group(S == 2 ? 33 : 40);
  }
  if (holds(NINE, SPADES) && (!paired || holds(TEN, SPADES)) && (holds(TEN, SPADES) || holds(JACK, SPADES))) {
    AddCard(buffer, SPADES_HAND_SIZE, spade(NINE));
    group(small);
  }
  for (int r = EIGHT; r >= TWO && holds(r, SPADES) && holds(r + 1, SPADES); --r) {
    AddCard(buffer, SPADES_HAND_SIZE, spade(r));
    group(small);
  }

  // Long spades: the tricks they take beyond their honours, more with short
  // side suits to ruff.
  int voidsOrSingles = 0, doubletons = 0;
  for (int suit = CLUBS; suit <= HEARTS; ++suit) {
    const int n = CountCardsOfSuit(cards, SPADES_HAND_SIZE, suit);
    if (n <= 1) ++voidsOrSingles;
    else if (n == 2) ++doubletons;
  }
  const int top = GetNthHighestRankOfSuit(1, cards, SPADES_HAND_SIZE, SPADES);
  const int second = GetNthHighestRankOfSuit(2, cards, SPADES_HAND_SIZE, SPADES);
  int extra;
  if (voidsOrSingles >= 1 || doubletons >= 2) extra = S > 3 ? 100 * (S - 3) : (S <= 2 && top < TEN ? 50 : 100);
  else if (doubletons == 1) extra = S > 3 ? 100 * (S - 4) + 50 : 50;
  else extra = S > 4 ? 100 * (S - 4) : 0;

  const int sv = record.GetSpadeValue();
  if (S >= 2) {
    const bool strong = top == ACEHIGH || (top == KING && second >= TEN) || (top == QUEEN && second >= JACK);
    if (sv + extra >= 100 * S - 125 && sv + extra < 100 * S - 50 && !strong) extra = std::max(0, extra - 50);
  }
  if (sv + extra >= 100 * S - 50) {
    static const int kSolid[] = {ACEHIGH, QUEEN, JACK, TEN};
    bool solid = true;
    for (int i = 0; i < 4 && i < S; ++i)
      if (GetNthHighestRankOfSuit(i + 1, cards, SPADES_HAND_SIZE, SPADES) < kSolid[i]) solid = false;
    extra = std::max(0, std::min(extra, 100 * S - sv - (solid ? 0 : 100)));
  }
  record.SetSpadeExtra(extra);
  return record.GetTotal();
}

int SpadesAI::RoundBid(int total) { return std::max(1, total / 100 + (total % 100 >= 75 ? 1 : 0)); }

int SpadesAI::GetBidPosition() const {
  for (int steps = 1; steps < SPADES_NUM_PLAYERS; ++steps) {
    const int seat = (me + steps) % SPADES_NUM_PLAYERS;
    if (m_rState.GetBid(seat) != -1) return 1 + (SPADES_NUM_PLAYERS - steps);
  }
  return 1;
}

int SpadesAI::AdjustBid(int T, SpadesBidThoughts&, const CardCode*, int, int b) {
  int bid;
  if (partnerBid == 0) {
    bid = RoundBid(T % 100 < 50 ? T - T % 100 : T - 50);
    if (ourBags >= 8 && bid <= 2) ++bid;
    if (b + bid >= SPADES_NUM_TRICKS) --bid;
    if (b + bid > SPADES_NUM_TRICKS) --bid;
    return bid;
  }
  const bool last = GetBidPosition() == 4;
  if (opponent1Bid == 0 || opponent2Bid == 0) {
    bid = RoundBid(T + 50);
    if (last) {
      if (b + bid > SPADES_NUM_TRICKS) --bid;
      if (b + bid > SPADES_NUM_TRICKS) --bid;
      if (b + bid <= 9) ++bid;
    }
    return bid;
  }
  bid = RoundBid(T);
  // Too many tricks bid at the table: the answer is cut and final.
  if (b + bid > SPADES_NUM_TRICKS) {
    --bid;
    if (b + bid > SPADES_NUM_TRICKS) --bid;
    return bid;
  }
  if (b + bid == SPADES_NUM_TRICKS && T / 100 < bid) return bid - 1;
  if (last && bid + partnerBid >= 10 && T / 100 < bid) return bid - 1;
  if (last && b + bid <= 9 && T / 100 == bid && T % 100 >= 25) return bid + 1;
  return bid;
}
