// A nil of my own: the side suits rated by danger and by how safely they are
// led or shed (packed ratings, the first ingredient deciding, computed in 64
// bits), the opening lead, the later leads, the duck and the discard. The
// ratings serve the nil decision of the bidding too.
#include <algorithm>

#include "Card/spades/spadesai.h"
#include "kivlib/platform/osutil.h"

namespace {

constexpr int64_t P(int bits) { return int64_t{1} << bits; }

// The low-card thresholds by times the suit was led (3 or more: the last
// row) and level.
constexpr int kLowThresholds[4][4] = {{3, 5, 7, 10}, {2, 4, 7, 9}, {2, 4, 6, 8}, {2, 4, 6, 8}};

// The danger rows: partner condition (0 void in the suit and in spades, 1
// not void in the suit, 2 and -1 none), length (-1 never matches), top,
// low required, weight.
struct DangerRow {
  int partner;
  int length;
  int top;
  bool low;
  int weight;
};
constexpr DangerRow kDangerRows[] = {
    {0, 1, 1, false, 108},  {0, 1, 2, false, 105},  {1, 1, 1, false, 102},  {1, 1, 2, false, 99},
    {-1, -1, 0, false, 97}, {2, 1, 1, false, 96},   {2, 1, 2, false, 93},   {0, 2, 1, false, 90},
    {0, 2, 2, false, 87},   {0, 1, 3, false, 84},   {0, 1, 4, false, 81},   {1, 1, 3, false, 78},
    {1, 1, 4, false, 75},   {-1, -1, 0, false, 73}, {1, 2, 1, false, 72},   {1, 2, 2, false, 69},
    {2, 1, 3, false, 66},   {2, 1, 4, false, 63},   {2, 2, 1, false, 60},   {2, 2, 2, false, 57},
    {0, 2, 3, false, 54},   {0, 2, 4, false, 51},   {1, 2, 3, false, 48},   {1, 2, 4, false, 45},
    {2, 2, 3, false, 42},   {2, 2, 4, false, 39},   {0, 3, 1, true, 36},    {0, 3, 1, false, 33},
    {0, 3, 2, true, 30},    {0, 3, 2, false, 27},   {1, 3, 1, true, 24},    {1, 3, 1, false, 21},
    {1, 3, 2, true, 18},    {1, 3, 2, false, 15},   {2, 3, 1, true, 12},    {2, 3, 1, false, 9},
    {2, 3, 2, true, 6},     {2, 3, 2, false, 3},
};

}  // namespace

int SpadesAI::CountNilLowCards(int suit, bool skipFirst) {
  const int* thresholds = kLowThresholds[std::min(CountTimesSuitLed(suit), 3)];
  int result = 0;
  for (int k = skipFirst ? 1 : 0; k < 4; ++k) {
    const CardCode nth = GetNthLowestUnplayedCard(thresholds[k], suit);
    const int r = nth == EMPTY_CARD ? 0 : GetRank(nth);
    const int n = r >= TWO ? CountMyCardsInRange(suit, TWO, r) : 0;
    if (n < (skipFirst ? k : k + 1)) break;
    result = n;
  }
  return std::max(result, 0);
}

bool SpadesAI::IsSuitNilSafeIn(int suit, const CardCode* cards) {
  // The others' unplayed cards of the suit, lowest first.
  int others[SPADES_HAND_SIZE];
  int count = 0;
  for (int rank = TWO; rank <= ACEHIGH; ++rank) {
    const CardCode card = MakeCard(rank, suit);
    if (IsCardUnplayed(card) && !IHaveCard(card)) others[count++] = rank;
  }
  const int mine = CountCardsOfSuit(cards, SPADES_HAND_SIZE, suit);
  for (int i = 1; i <= mine; ++i) {
    const int my = GetNthLowestRankOfSuit(i, cards, SPADES_HAND_SIZE, suit);
    const int other = i <= count ? others[i - 1] : ACEHIGH;
    if (other < my) return false;
  }
  return true;
}

CardCode SpadesAI::GetNilExitCard(int suit) {
  for (int n = 1; n <= suitCount[suit]; ++n) {
    const CardCode card = GetMyNthLowestCardOfSuit(n, suit);
    if (card == EMPTY_CARD) break;
    CardCode copy[SPADES_HAND_SIZE];
    CopyCards(copy, hand, SPADES_HAND_SIZE);
    RemoveCard(copy, SPADES_HAND_SIZE, card);
    if (IsSuitNilSafeIn(suit, copy)) return card;
  }
  return EMPTY_CARD;
}

int64_t SpadesAI::RateNilOpeningSuit(int suit) {
  if (suit == SPADES || suitCount[suit] == 0) return SPADES_NO_RATING;
  int64_t rating = SPADES_NO_RATING;
  if (suitCount[suit] == 1 && GetRank(GetMyHighestCardOfSuit(suit)) < JACK) {
    const int rank = GetRank(GetMyHighestCardOfSuit(suit));
    bool shortElsewhere = false;
    for (int other = CLUBS; other <= HEARTS; ++other)
      if (other != suit && suitCount[other] < 3) shortElsewhere = true;
    if (rank >= EIGHT && (shortElsewhere || GetMyDealtCountOfSuit(SPADES) == 1))
      rating = P(16) * (15 - rank) + 15 * P(12);
    else
      rating = P(20) * (15 - rank);
  } else if (suitCount[suit] == 2) {
    const int higher = GetRank(GetMyHighestCardOfSuit(suit));
    const int lower = GetRank(GetMyLowestCardOfSuit(suit));
    if (higher < JACK && lower < SEVEN) rating = P(16) * (15 - higher) + P(12) * (15 - lower);
  }
  if (rating > 4095) rating += suit;
  return rating;
}

bool SpadesAI::MatchesNilDangerRow(int suit, int partnerCondition, int length, int top, bool low) {
  if (partnerCondition == 0 && !(IsPlayerVoid(partner, suit) && IsPlayerVoid(partner, SPADES))) return false;
  if (partnerCondition == 1 && IsPlayerVoid(partner, suit)) return false;
  if (length < 0 || length != suitCount[suit]) return false;
  if (!IsMyNthHighestMthLive(1, top, suit)) return false;
  return !low || CountNilLowCards(suit, false) > 0;
}

int64_t SpadesAI::RateNilDangerSuit(int suit, int* weight) {
  if (weight) *weight = 0;
  if (suit == SPADES || suitCount[suit] == 0) return SPADES_NO_RATING;
  const DangerRow* row = nullptr;
  for (const DangerRow& candidate : kDangerRows)
    if (MatchesNilDangerRow(suit, candidate.partner, candidate.length, candidate.top, candidate.low)) {
      row = &candidate;
      break;
    }
  if (!row) return SPADES_NO_RATING;
  if (weight) *weight = row->weight;
  int64_t rating = P(23) * row->weight + P(20) * (4 - CountNilLowCards(suit, false)) +
                   P(16) * (14 - GetMyDealtCountOfSuit(suit));
  if (suitCount[suit] > 1) {
    const int p1 = GetLiveRankFromTop(GetMyNthHighestCardOfSuit(1, suit), false);
    const int p2 = GetLiveRankFromTop(GetMyNthHighestCardOfSuit(2, suit), false);
    if (p1 < 3 && p2 - p1 < 3) rating += P(12) * (14 - p2);
    rating += 256 * (14 - p2);
  }
  return rating + suit;
}

int64_t SpadesAI::RateNilExitSuit(int suit) {
  if (suit == SPADES || suitCount[suit] == 0) return SPADES_NO_RATING;
  const int a = CountNilLowCards(suit, false);
  const int b = CountNilLowCards(suit, true);
  int64_t rating;
  if (a + 1 < b) rating = P(27) * (14 - b) + P(22) * (14 - a);
  else rating = P(26) * (27 - 2 * a) + P(22) * (14 - b);
  rating += P(18) * (14 - GetLiveRankFromTop(GetMyNthHighestCardOfSuit(1, suit), false));
  rating += P(14) * (14 - GetMyDealtCountOfSuit(suit)) + P(10) * (14 - suitCount[suit]);
  if (suitCount[suit] > 1) rating += 64 * (14 - GetLiveRankFromTop(GetMyNthHighestCardOfSuit(2, suit), false));
  if (suitCount[suit] > 2) rating += 4 * (14 - GetLiveRankFromTop(GetMyNthHighestCardOfSuit(3, suit), false));
  return rating + suit;
}

int64_t SpadesAI::RateNilLowSuit(int suit) {
  if (suit == SPADES || suitCount[suit] == 0) return SPADES_NO_RATING;
  const int count = suitCount[suit];
  const int a = CountNilLowCards(suit, false);
  const int b = a + CountTimesSuitLed(suit);
  const int d = CountCardsOfSuit(dealtHand, SPADES_HAND_SIZE, suit);
  int64_t rating;
  if (a == count) rating = P(30);
  else if (d > 8 || (b > 0 && d > 7)) rating = P(29);
  else if (b >= 2 && d >= 6) rating = P(28);
  else if (b >= 2 && d >= 5) rating = P(27);
  else if (b >= 3 && d >= 3 && d <= 4) rating = count == 3 ? P(25) : P(26);
  else return SPADES_NO_RATING;
  if (a != count) rating += P(18) * b;
  rating += P(14) * d + P(10) * count + 64 * GetLiveRankFromTop(GetMyNthHighestCardOfSuit(1, suit), false);
  if (count > 1) rating += 4 * GetLiveRankFromTop(GetMyNthHighestCardOfSuit(2, suit), false);
  return rating + suit;
}

int64_t SpadesAI::RateNilSafeSuit(int suit) {
  if (suit == SPADES || suitCount[suit] == 0 || !IsSuitNilSafe(suit)) return SPADES_NO_RATING;
  const int count = suitCount[suit];
  const int duck = GetMyNilDuckRank(suit);
  if (duck == -1) {
    const CardCode exit = GetNilExitCard(suit);
    const int others = CountUnplayedOfSuit(suit) - count;
    return P(24) + P(19) * (14 - GetLiveRankFromTop(exit, false)) + (others <= count ? P(18) : 0) +
           P(14) * count + suit;
  }
  int i = 1;
  for (int n = 1; n <= SPADES_HAND_SIZE; ++n) {
    const CardCode card = GetNthLowestUnplayedCard(n, suit);
    if (card == EMPTY_CARD || GetRank(card) > duck) break;
    ++i;
  }
  return P(27) * (16 - i) + suit;
}

void SpadesAI::RateNilSuits(int64_t a[SPADES + 1], int64_t b[SPADES + 1], int64_t c[SPADES + 1],
                            int64_t d[SPADES + 1]) {
  for (int s = 0; s <= SPADES; ++s) a[s] = b[s] = c[s] = d[s] = SPADES_NO_RATING;
  for (int suit = CLUBS; suit <= HEARTS; ++suit) {
    a[suit] = RateNilDangerSuit(suit);
    b[suit] = RateNilExitSuit(suit);
    c[suit] = RateNilLowSuit(suit);
    d[suit] = RateNilSafeSuit(suit);
  }
}

CardCode SpadesAI::LeadForMyNil() {
  if (CountHandCards(hand) == SPADES_HAND_SIZE) {
    int64_t opening[SPADES + 1] = {SPADES_NO_RATING, 0, 0, 0, SPADES_NO_RATING};
    for (int suit = CLUBS; suit <= HEARTS; ++suit) opening[suit] = RateNilOpeningSuit(suit);
    const int suit = GreatestRatedSuit(opening);
    if (suit != -1) return GetMyLowestCardOfSuit(suit);
  }
  return LeadNilSafely();
}

CardCode SpadesAI::LeadNilSafely() {
  int64_t a[SPADES + 1], b[SPADES + 1], c[SPADES + 1], d[SPADES + 1];
  RateNilSuits(a, b, c, d);
  int suit = GreatestRatedSuit(d);
  if (suit != -1) return ChooseCardOfSuit(9, 0, suit);
  suit = GreatestRatedSuit(c);
  if (suit != -1) return GetMyLowestCardOfSuit(suit);
  for (suit = SmallestRatedSuit(b); suit != -1; suit = SmallestRatedSuit(b)) {
    if (a[suit] == SPADES_NO_RATING) return GetMyLowestCardOfSuit(suit);
    b[suit] = SPADES_NO_RATING;
  }
  suit = SmallestRatedSuit(a);
  if (suit != -1) return GetMyLowestCardOfSuit(suit);
  Assert("false", __FILE__, __LINE__);
  return EMPTY_CARD;
}

CardCode SpadesAI::FollowForMyNil() {
  if (leadSuit < CLUBS || leadSuit > SPADES) return EMPTY_CARD;
  if (suitCount[leadSuit] == 0) {
    if (suitCount[SPADES] == CountHandCards(hand)) return ChooseCardOfSuit(8, 0, SPADES);
    return DiscardForMyNil();
  }
  const CardCode choice = ChooseCardOfSuit(9, 0, leadSuit);
  if (GetMyPositionInTrick() == 4 && WouldCardWinTrick(choice)) return GetMyHighestCardOfSuit(leadSuit);
  return choice;
}

CardCode SpadesAI::DiscardForMyNil() {
  int64_t a[SPADES + 1], b[SPADES + 1], c[SPADES + 1], d[SPADES + 1];
  RateNilSuits(a, b, c, d);
  for (int suit = GreatestRatedSuit(a); suit != -1; suit = GreatestRatedSuit(a)) {
    if (c[suit] == SPADES_NO_RATING && d[suit] == SPADES_NO_RATING) return GetMyHighestCardOfSuit(suit);
    a[suit] = SPADES_NO_RATING;
  }
  for (int suit = GreatestRatedSuit(b); suit != -1; suit = GreatestRatedSuit(b)) {
    if (c[suit] == SPADES_NO_RATING && d[suit] == SPADES_NO_RATING) return GetMyHighestCardOfSuit(suit);
    b[suit] = SPADES_NO_RATING;
  }
  for (int suit = SmallestRatedSuit(c); suit != -1; suit = SmallestRatedSuit(c)) {
    if (d[suit] == SPADES_NO_RATING) return GetMyHighestCardOfSuit(suit);
    c[suit] = SPADES_NO_RATING;
  }
  const int suit = SmallestRatedSuit(d);
  if (suit != -1) {
    const CardCode exit = GetNilExitCard(suit);
    return exit != EMPTY_CARD ? exit : GetMyHighestCardOfSuit(suit);
  }
  Assert("false", __FILE__, __LINE__);
  return EMPTY_CARD;
}
