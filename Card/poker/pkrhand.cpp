/*
 * Rates a poker hand and picks the cards to draw against it. Evaluate counts the cards by value
 * and suit in a Presence table, then tests categories from the strongest down and packs the
 * deciding values into a PokerHandValue. GetHandIndex squeezes that result into a number from 0 to
 * 28, while GetDrawingIndex looks separately for hands one card short of a flush or straight.
 * GetDrawAdvice takes an index of either kind, which must fit the cards still held, and evaluates
 * the hand again to mark the discards.
 */
#include "Card/poker/pkrhand.h"

#include <algorithm>

#include "kivlib/platform/osutil.h"

namespace {

// Suits in the order every suit search takes them.
constexpr PokerSuit kSuitOrder[4] = {SpadesSuit, HeartsSuit, DiamondsSuit, ClubsSuit};

// Clubs and a suit outside the list both give 3, so the result is a valid index into Presence's
// suit arrays.
int SuitIndex(PokerSuit suit) {
  for (int i = 0; i < 4; ++i)
    if (kSuitOrder[i] == suit) return i;
  return 3;
}

int High(const PokerCard& card) { return card.GetRank().GetIndexAceHigh().ucValue; }
int Low(const PokerCard& card) { return card.GetRank().GetIndexAceLow().ucValue; }

// Which values 1 .. 14 the cards hold, the ace at both ends.
struct Presence {
  // Indexed by card value, so slot 0 stays unused. An ace raises both slot 1 and slot 14, and code
  // counting different values must therefore leave one end out.
  int count[15] = {};
  bool suited[4][15] = {};
  int suitCount[4] = {};

  explicit Presence(const std::vector<PokerCard>& cards) {
    for (const PokerCard& card : cards) {
      const PokerRank rank = card.GetRank();
      const int s = SuitIndex(card.GetSuit());
      const int v = rank.GetIndexAceHigh().ucValue;
      ++count[v];
      suited[s][v] = true;
      if (rank == AceRank) {
        ++count[AceLowValue.ucValue];
        suited[s][AceLowValue.ucValue] = true;
      }
      // Outside the ace branch, so an ace counts once towards its suit although it fills two value
      // slots.
      ++suitCount[s];
    }
  }
  bool Has(int v) const { return count[v] > 0; }
  // The highest value from 14 down to 2 held and not excluded; 0 when none.
  int HighestExcept(int a, int b = 0, int c = 0, int below = 15) const {
    // The exclusive bound lets callers chain kickers: passing the last one found as below yields
    // the next lower value. An exclusion of 0 has no effect because the scan ends at 2.
    for (int v = std::min(14, below - 1); v >= TwoValue.ucValue; --v)
      if (Has(v) && v != a && v != b && v != c) return v;
    return 0;
  }
  // The longest run of held values 1 .. 14 and its top (the lowest of runs
  // equally long).
  void LongestRun(int& length, int& top) const {
    length = top = 0;
    int run = 0;
    for (int v = AceLowValue.ucValue; v <= AceHighValue.ucValue; ++v) {
      run = Has(v) ? run + 1 : 0;
      // The strict comparison keeps the first, and so the lowest, of equal runs. A, 2, 3, 4 gives
      // length 4 and top 4; J, Q, K, A gives length 4 and top 14.
      if (run > length) length = run, top = v;
    }
  }
  // The held values in the window base .. base + 4.
  int InWindow(int base) const {
    int n = 0;
    // base may be at most 10, since base + 4 is then 14, the last slot of count.
    for (int v = base; v < base + 5; ++v) n += Has(v) ? 1 : 0;
    return n;
  }
};

PokerValue V(int v) { return PokerValue{static_cast<uint8_t>(v)}; }

}  // namespace

PokerHand::PokerHand(const PokerHand& other) {
  if (!other.m_oCards.empty()) {
    // Rounds the capacity up to a whole number of GROWTH steps, the same steps in which AddCard
    // reserves room.
    m_oCards.reserve(static_cast<size_t>((other.GetSize() + GROWTH - 1) / GROWTH * GROWTH));
    m_oCards = other.m_oCards;
  }
}

PokerHand& PokerHand::operator=(const PokerHand& other) {
  // Clearing the cards comes first, so without this test a hand assigned to itself would lose them
  // all.
  if (this != &other) {
    m_oCards.clear();
    m_oCards.reserve(static_cast<size_t>((other.GetSize() + GROWTH - 1) / GROWTH * GROWTH));
    for (const PokerCard& card : other.m_oCards) m_oCards.push_back(card);
  }
  return *this;
}

PokerHand::~PokerHand() = default;

void PokerHand::AddCard(const PokerCard& card) {
  // A card may be held only once, except the bug and the wild card, which may repeat.
  if (ContainsCard(card) && card != PokerCard(BugRank, BugSuit) && card != PokerCard(WildRank, WildSuit))
    Assert("!ContainsCard(pcAdd) || (pcAdd == PokerCard(BugRank,BugSuit)) || (pcAdd == PokerCard(WildRank,WildSuit))",
           __FILE__, __LINE__);
  if (m_oCards.size() % GROWTH == 0) m_oCards.reserve(m_oCards.size() + GROWTH);
  m_oCards.push_back(PokerCard(card));
}

bool PokerHand::ContainsCard(const PokerCard& card) const {
  return std::any_of(m_oCards.begin(), m_oCards.end(), [&](const PokerCard& held) { return held == card; });
}

int PokerHand::GetMostInOneSuit() const {
  int most = 0;
  for (PokerSuit suit : kSuitOrder) {
    // Cards whose suit is none of the four in kSuitOrder count towards no total.
    const int n = static_cast<int>(
        std::count_if(m_oCards.begin(), m_oCards.end(), [&](const PokerCard& c) { return c.GetSuit() == suit; }));
    most = std::max(most, n);
  }
  if (!(m_oCards.empty() || most > 0)) Assert("(shSize == 0) || (shReturn > 0)", __FILE__, __LINE__);
  return most;
}

void PokerHand::Evaluate(PokerHandValue& out) const {
  PokerHandValue value;
  const int n = GetSize();
  // An empty hand gets a value of its own here, so the code below can rely on at least one card.
  if (n == 0) {
    value.Set(NoPair, EmptyValue);
    out = value;
    return;
  }
  const Presence p(m_oCards);
  int mainValue = 0, mainCount = 0, secondValue = 0, secondCount = 0;
  // Scanning down with a strict comparison gives ties to the higher value. K K 5 5 A first takes
  // the ace with one card, then the kings with two; the second scan ends on the fives. Stopping at
  // 2 keeps the ace from being counted again at 1.
  for (int v = AceHighValue.ucValue; v >= TwoValue.ucValue; --v)
    if (p.count[v] > mainCount) mainCount = p.count[v], mainValue = v;
  for (int v = AceHighValue.ucValue; v >= TwoValue.ucValue; --v)
    if (v != mainValue && p.count[v] > secondCount) secondCount = p.count[v], secondValue = v;

  bool straight = false, flush = false;
  int straightTop = 0;
  if (n >= 5) {
    // The top runs down to 5, where the ace's low slot completes A, 2, 3, 4, 5. The first hit is
    // the highest straight.
    for (int top = AceHighValue.ucValue; top >= FiveValue.ucValue && !straight; --top)
      if (p.Has(top) && p.Has(top - 1) && p.Has(top - 2) && p.Has(top - 3) && p.Has(top - 4))
        straight = true, straightTop = top;
    for (int s = 0; s < 4; ++s) flush = flush || p.suitCount[s] >= 5;
  }

  // With more than five cards the flush and the straight may come from different cards, so the run
  // is looked for again within each suit of five or more. If no suit holds one, the weaker
  // categories below decide.
  if (flush && straight) {
    int best = 0;
    for (int s = 0; s < 4; ++s) {
      if (p.suitCount[s] < 5) continue;
      for (int top = AceHighValue.ucValue; top >= FiveValue.ucValue; --top) {
        const bool* in = p.suited[s];
        if (in[top] && in[top - 1] && in[top - 2] && in[top - 3] && in[top - 4]) {
          best = std::max(best, top);
          break;
        }
      }
    }
    if (best > 0) {
      value.Set(StraightFlush, V(best));
      out = value;
      return;
    }
  }
  if (mainCount == 4) {
    value.Set(FourOfAKind, V(mainValue), V(n > 4 ? p.HighestExcept(mainValue) : 0));
  } else if (mainCount == 3 && secondCount >= 2) {
    int minor = secondValue;
    // A second triple can serve as the pair, but a higher plain pair beats it. With K K K 5 5 5 9
    // 9 the second scan settles on the fives, and this search finds the nines first.
    if (secondCount >= 3) {
      minor = 0;
      for (int v = AceHighValue.ucValue; v >= TwoValue.ucValue && minor == 0; --v)
        if (v != mainValue && p.count[v] >= 2) minor = v;
    }
    if (minor <= EmptyValue.ucValue) Assert("ucFullHouseMinorIndex>EmptyValue.ucValue", __FILE__, __LINE__);
    value.Set(FullHouse, V(mainValue), V(minor));
  } else if (flush) {
    bool found = false;
    for (int s = 0; s < 4; ++s) {
      if (p.suitCount[s] < 5) continue;
      int top[5] = {};
      int k = 0;
      // The ace occupies two slots, yet five different cards of one suit fill top before the scan
      // reaches 1, so it is used once.
      for (int v = AceHighValue.ucValue; v >= AceLowValue.ucValue && k < 5; --v)
        if (p.suited[s][v]) top[k++] = v;
      if (top[0] <= EmptyValue.ucValue) Assert("ucFlushStrength[shSuitIndex]>EmptyValue.ucValue", __FILE__, __LINE__);
      PokerHandValue candidate;
      candidate.Set(Flush, V(top[0]), V(top[1]), V(top[2]), V(top[3]), V(top[4]));
      // Ten or more cards can hold two flushes; the better one is kept.
      if (!found || candidate > value) value = candidate;
      found = true;
    }
  } else if (straight) {
    value.Set(Straight, V(straightTop));
  } else if (mainCount == 3) {
    const int k1 = n > 3 ? p.HighestExcept(mainValue) : 0;
    const int k2 = n > 4 ? p.HighestExcept(mainValue, k1, 0, k1) : 0;
    if (n >= 5 && k1 == 0) Assert("(shSize < 5) || (ucKicker1 != EmptyValue.ucValue)", __FILE__, __LINE__);
    value.Set(ThreeOfAKind, V(mainValue), V(k1), V(k2));
  } else if (mainCount == 2 && secondCount == 2) {
    value.Set(TwoPair, V(mainValue), V(secondValue), V(n > 4 ? p.HighestExcept(mainValue, secondValue) : 0));
  } else if (mainCount == 2) {
    // Each kicker is searched below the one before, and a 0 ends the chain, so short hands leave
    // the remaining kickers empty.
    const int k1 = p.HighestExcept(mainValue);
    const int k2 = k1 ? p.HighestExcept(mainValue, 0, 0, k1) : 0;
    const int k3 = k2 ? p.HighestExcept(mainValue, 0, 0, k2) : 0;
    value.Set(OnePair, V(mainValue), V(k1), V(k2), V(k3));
  } else {
    // The values come out in falling order, the first being the strength: A J 8 5 2 gives 14, 11,
    // 8, 5, 2.
    int k[5] = {};
    int below = 15;
    for (int i = 0; i < 5; ++i) {
      k[i] = p.HighestExcept(0, 0, 0, below);
      if (k[i] == 0) break;
      below = k[i];
    }
    value.Set(NoPair, V(k[0]), V(k[1]), V(k[2]), V(k[3]), V(k[4]));
  }
  out = value;
}

// GetDrawAdvice branches on these ranges, so both must change together: 0 to 4 no pair, 5 to 17
// one pair, 18 to 20 two pair, 21 to 23 three of a kind, 24 to 28 the rest.
int PokerHand::GetHandIndex() const {
  PokerHandValue value;
  Evaluate(value);
  const PokerHandCategory category = value.GetCategory();
  const int strength = value.GetStrength().ucValue;
  if (category == StraightFlush) return 28;
  if (category == FourOfAKind) return 27;
  if (category == FullHouse) return 26;
  if (category == Flush) return 25;
  if (category == Straight) return 24;
  if (category == ThreeOfAKind) return strength == AceHighValue.ucValue ? 23 : strength >= JackValue.ucValue ? 22 : 21;
  if (category == TwoPair) return strength == AceHighValue.ucValue ? 20 : strength >= JackValue.ucValue ? 19 : 18;
  // A pair of twos gives 5 and a pair of aces 17.
  if (category == OnePair) return strength + 3;
  if (category != NoPair) Assert("phv.GetCategory() == NoPair", __FILE__, __LINE__);
  // Jack to ace high give 1 to 4; anything lower shares 0.
  return strength >= JackValue.ucValue ? strength - JackValue.ucValue + 1 : 0;
}

int PokerHand::GetDrawingIndex() const {
  // Tested first, so a hand that is four to both a flush and a straight is reported as a flush
  // draw.
  if (GetMostInOneSuit() == 4) return FOUR_FLUSH_INDEX;
  const Presence p(m_oCards);
  int length = 0, top = 0;
  p.LongestRun(length, top);
  int distinct = 0;
  for (int v = TwoValue.ucValue; v <= AceHighValue.ucValue; ++v) distinct += p.Has(v) ? 1 : 0;
  if (length >= 5) return -1;
  // A run ending at 4 or at the high ace has the ace at one end and can be filled by one value
  // only, so it ranks with the inside draws. 5, 6, 7, 8 is open: a 4 or a 9 completes it.
  if (length == 4)
    return top == FourValue.ucValue || top == AceHighValue.ucValue ? INSIDE_STRAIGHT_INDEX : OPEN_STRAIGHT_INDEX;
  if (distinct > 3) {
    int most = 0;
    // Four values within a span of five leave one gap. 5 6 8 9 K has four in the window from 5 to
    // 9, which only a 7 fills.
    for (int base = AceLowValue.ucValue; base <= TenValue.ucValue; ++base) most = std::max(most, p.InWindow(base));
    if (most == 5) Assert("shMostHave != 5", __FILE__, __LINE__);
    return most == 4 ? INSIDE_STRAIGHT_INDEX : -1;
  }
  return -1;
}

// Flags follow card order, and only the first five cards are considered. A bluffIndex of 0 stands
// pat; -1 means no bluff, and 1 and 2 change how many cards are kept beside the made hand.
void PokerHand::GetDrawAdvice(int handIndex, bool discard[5], int bluffIndex) const {
  const int n = std::min(GetSize(), 5);
  for (int i = 0; i < 5; ++i) discard[i] = false;
  if (handIndex < 0) Assert("shHandIndex>=0", __FILE__, __LINE__);
  if (handIndex >= DRAWNUMBEROFINDICES) Assert("shHandIndex<DRAWNUMBEROFINDICES", __FILE__, __LINE__);
  // An index that no hand has gets no draw: the player keeps his cards.
  if (handIndex < 0 || handIndex >= DRAWNUMBEROFINDICES || bluffIndex == 0) return;
  // From here the default is to throw everything; the branches take back the cards to keep.
  for (int i = 0; i < n; ++i) discard[i] = true;
  auto keepValues = [&](std::initializer_list<int> values) {
    // Matching by value keeps every card of a pair or triple with a single entry. Zero entries are
    // unused places and empty kickers.
    for (int i = 0; i < n; ++i)
      for (int v : values)
        if (v != 0 && High(GetCard(i)) == v) discard[i] = false;
  };
  auto noBluff = [&]() {
    if (bluffIndex != -1) Assert("shBluffIndex == -1", __FILE__, __LINE__);
  };
  auto breakPair = [&](const PokerHandValue& value) {
    for (int i = 0; i < n; ++i) discard[i] = false;
    for (int i = 0; i < n; ++i)
      if (High(GetCard(i)) == value.GetStrength().ucValue) {
        discard[i] = true;
        break;
      }
  };
  PokerHandValue value;
  if (handIndex <= 4) {
    // Three cards of one suit are held in place of the highest three, and the others are
    // discarded.
    if (bluffIndex == 2 && GetMostInOneSuit() == 3) {
      for (PokerSuit suit : kSuitOrder) {
        int held = 0;
        for (int i = 0; i < n; ++i) held += GetCard(i).GetSuit() == suit ? 1 : 0;
        if (held != 3) continue;
        for (int i = 0; i < n; ++i) discard[i] = GetCard(i).GetSuit() != suit;
        break;
      }
      return;
    }
    Evaluate(value);
    if (value.GetCategory() != NoPair) Assert("phvTemp.GetCategory() == NoPair", __FILE__, __LINE__);
    const bool bluff = bluffIndex == 1 || bluffIndex == 2;
    // With A J 8 5 2, bluffIndex 1 keeps all but the 2, 2 keeps A J 8, and -1 keeps only A J.
    keepValues({value.GetStrength().ucValue, value.GetKicker1().ucValue, bluff ? value.GetKicker2().ucValue : 0,
                bluffIndex == 1 ? value.GetKicker3().ucValue : 0});
  } else if (handIndex <= 17) {
    Evaluate(value);
    if (value.GetCategory() != OnePair) Assert("phvTemp.GetCategory() == OnePair", __FILE__, __LINE__);
    const bool bluff = bluffIndex == 1 || bluffIndex == 2;
    // The pair stays with two kickers for bluffIndex 1, one for 2 and none otherwise, so a
    // five-card hand draws one, two or three.
    keepValues({value.GetStrength().ucValue, bluff ? value.GetKicker1().ucValue : 0,
                bluffIndex == 1 ? value.GetKicker2().ucValue : 0});
  } else if (handIndex <= 20) {
    noBluff();
    Evaluate(value);
    keepValues({value.GetStrength().ucValue, value.GetKicker1().ucValue});
  } else if (handIndex <= 23) {
    Evaluate(value);
    // The higher kicker is kept unless bluffIndex is 2: 9 9 9 K 4 normally throws only the 4, and
    // with 2 the king as well.
    keepValues({value.GetStrength().ucValue, bluffIndex != 2 ? value.GetKicker1().ucValue : 0});
  } else if (handIndex == 27) {
    noBluff();
    Evaluate(value);
    keepValues({value.GetStrength().ucValue});
  } else if (handIndex <= 28) {
    noBluff();
    for (int i = 0; i < n; ++i) discard[i] = false;
  } else if (handIndex == FOUR_FLUSH_INDEX) {
    noBluff();
    int s = 0;
    for (; s < 4; ++s) {
      int held = 0;
      for (int i = 0; i < n; ++i) held += GetCard(i).GetSuit() == kSuitOrder[s] ? 1 : 0;
      if (held == 4) break;
    }
    // Returning here keeps kSuitOrder from being read past its end.
    if (s >= 4) {
      Assert("shSuitIndex<4", __FILE__, __LINE__);
      return;
    }
    for (int i = 0; i < n; ++i) discard[i] = GetCard(i).GetSuit() != kSuitOrder[s];
  } else {
    noBluff();
    Evaluate(value);
    // Five cards with one pair hold just four values, all needed for the straight, so one card of
    // the pair goes: 5 6 6 7 8 throws the first 6.
    if (value.GetCategory() == OnePair) {
      breakPair(value);
      return;
    }
    // Keep the card whose low value is keepLow (an ace counts 1 there) and
    // the cards whose values run from first to last.
    const Presence p(m_oCards);
    int keepLow = 0, first = 0, last = 0;
    if (handIndex == OPEN_STRAIGHT_INDEX) {
      int length = 0, top = 0;
      p.LongestRun(length, top);
      if (length != 4) Assert("shMostInARowSoFar == 4", __FILE__, __LINE__);
      // For 5 6 7 8 K the top is 8, so keepLow is 8 and the range is 5 to 7; the king goes.
      keepLow = top, first = top - 3, last = top - 1;
    } else {
      int base = 0;
      for (int b = AceLowValue.ucValue; b <= TenValue.ucValue; ++b) {
        const int have = p.InWindow(b);
        if (have == 5) Assert("shHaveIt != 5", __FILE__, __LINE__);
        // The last match wins, so the higher of two draws is played: 5 7 8 9 J fits the windows
        // from 5 and from 7, and the 5 is thrown.
        if (have == 4) base = b;
      }
      if (base == 0) Assert("ucLastOneBaseIndex != 0", __FILE__, __LINE__);
      // The base is matched by low value so that an ace can start the window. A 2 3 4 9 has base
      // 1: the ace is kept through keepLow, 2 to 4 through the range, and the 9 goes.
      keepLow = base, first = base + 1, last = base + 4;
    }
    for (int i = 0; i < n; ++i) {
      const PokerCard& card = GetCard(i);
      const bool keep = Low(card) == keepLow || (High(card) >= first && High(card) <= last);
      discard[i] = !keep;
    }
  }
}
