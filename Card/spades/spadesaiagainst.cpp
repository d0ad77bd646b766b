// Playing against an opponent's nil (the expert only): every card of the hand
// rated by the formula for who bid nil and, following, who led; the card
// with the greatest rating·13 + slot is played (64-bit keys).
#include <algorithm>

#include "Card/spades/spadesai.h"
#include "kivlib/platform/osutil.h"

// What the formulas read of a candidate card.
struct SpadesAI::CardFacts {
  // Zero defaults matter little in practice, since FactsOf overwrites every field. Two cards of
  // one suit can differ only in r, above, below, posLow and top; the rest depend on the suit or on
  // the bid.
  int s = 0, r = 0;
  int mine = 0, unplayed = 0, above = 0, below = 0, posLow = 0, dealt = 0, led = 0;
  bool all = false, made = false, top = false;
  bool vL = false, vP = false, vR = false;
  int higherL = 0, lowerL = 0, overOverP = 0, overUnderP = 0, ledP = 0;
};

// Takes a fresh snapshot for one card. Each rating function calls it first, so the formulas work
// from plain numbers and flags and query the game again only for other suits or ranks.
SpadesAI::CardFacts SpadesAI::FactsOf(CardCode card) {
  CardFacts f;
  f.s = GetSuit(card);
  f.r = GetRank(card);
  f.mine = suitCount[f.s];
  f.unplayed = CountUnplayedOfSuit(f.s);
  f.above = CountOutstandingAbove(f.s, f.r);
  f.below = CountOutstandingBelow(f.s, f.r);
  f.posLow = GetLiveRankFromBottom(card, false);
  f.dealt = GetMyDealtCountOfSuit(f.s);
  f.led = CountTimesSuitLed(f.s);
  f.all = HoldAllRemaining(f.s);
  f.made = HaveWeMadeOurBid();
  f.top = GetLiveRank(card) == 1;
  f.vL = IsPlayerVoid(opponent1, f.s);
  f.vP = IsPlayerVoid(partner, f.s);
  f.vR = IsPlayerVoid(opponent2, f.s);
  f.higherL = CountLedNextPlayedHigher(opponent1, f.s);
  f.lowerL = CountLedNextPlayedLower(opponent1, f.s);
  f.overOverP = CountLedSecondOverThirdOver(partner, f.s);
  f.overUnderP = CountLedSecondOverThirdUnder(partner, f.s);
  f.ledP = CountLedBySeatOfSuit(partner, f.s);
  return f;
}

// Starting value for a lead, in three tiers by how exposed the nil is in the suit, with lower
// cards rated higher inside each tier. A rank 5 scores 15 in an open suit, -10 in a probably safe
// one and -35 in a safe one. The stricter test has to come first.
int SpadesAI::NilBase(int nilSeat, int suit, int rank) {
  if (IsNilSafeInSuit(nilSeat, suit)) return -rank - 30;
  if (IsNilProbablySafeInSuit(nilSeat, suit)) return -rank - 5;
  return 20 - rank;
}

// --- Leads ------------------------------------------------------------------------------

int SpadesAI::RateLeadAgainstOneNil(CardCode card, bool left, bool broken) {
  const CardFacts f = FactsOf(card);
  const int nilSeat = left ? opponent1 : opponent2;
  // The nil bidder's own void, and the other opponent's.
  const bool vNil = left ? f.vL : f.vR, vOther = left ? f.vR : f.vL;
  const bool spade = f.s == SPADES;
  int e = NilBase(nilSeat, f.s, f.r);
  if (spade) {
    // Before spades are broken, this sinks a spade below every side-suit rating, so one is led
    // only from a hand holding nothing else. The base still orders the spades among themselves,
    // lowest first.
    if (!broken) return e - 10000;
    // The bid used is that of the nil bidder's partner. A bid of 1 adds 42, 3 adds 6 and 4 takes
    // away 12, so spade leads fade as he promises more tricks.
    e += 60 - 18 * (left ? opponent2Bid : opponent1Bid);
  }
  // With the rest of the suit in our own hand, the lead cannot draw a card of it from the nil
  // bidder, so it ranks near last. Against a left nil the 2 * r outweighs the base's -r and the
  // highest card is preferred; against a right nil the lowest is.
  if (f.all) return left ? e + 2 * f.r - 1000 : e - 1000;
  // The lead has little chance of setting the nil if its bidder is void or nothing outstanding
  // beats the card. While our bid is unmade the top card gets back 2 * r, as it may still bring a
  // trick: rank 12 in an open suit gives 8 - 500 + 24 = -468.
  if (vNil || f.above == 0) return e - 500 + (!f.made && f.top ? 2 * f.r : 0) - (vOther ? 250 : 0);
  // An unbroken spade has already returned above, so at this point the flag is true exactly for
  // the side suits.
  const bool sideRule = !broken || !spade;
  // Cards of the suit outside our hand. The fewer there are, the less likely the nil bidder must
  // follow with one, hence the separate cases for one and two.
  const int others = f.unplayed - f.mine;
  if (others == 1) {
    // A void partner halves the penalty, because the one card left must then be with an opponent.
    e -= left ? (f.vP ? 100 : 200) : (f.vP ? 50 : 100);
  } else if (others == 2) {
    e += f.vP ? 50 : 10;
    if (vOther && sideRule) e -= 30;
  } else {
    // Favours cards that are easy to beat: three outstanding above and one below give 30 - 20 =
    // 10, while one above and three below give 10 - 60 = -50.
    e += 10 * f.above - 20 * f.below + (f.vP ? (left ? 30 : 15) : 0);
    if (vOther && sideRule) e -= left ? 60 : 30;
  }
  // In a suit partner has led before, a posLow of 1 adds 30, 2 adds 10 and 3 takes away 10, so
  // only our lowest live cards return his lead.
  if (f.ledP > 0) e += 50 - 20 * f.posLow;
  // Rewards leading from suits we were dealt short: one card adds 18, two add 11, three add 4, and
  // four or more add nothing.
  if (sideRule) e += std::max(0, 25 - 7 * f.dealt);
  if (left) {
    e += (f.vR ? 10 : 30) * f.higherL - 20 * f.lowerL;
    if (!f.vP) e += 20 * f.overUnderP - 20 * f.overOverP;
  } else if (!f.vL) {
    e += 30 * f.lowerL - 15 * f.higherL;
  }
  return e - 3 * f.led;
}

int SpadesAI::RateLeadAgainstLeftNil(CardCode card) { return RateLeadAgainstOneNil(card, true, false); }
int SpadesAI::RateLeadAgainstLeftNilBroken(CardCode card) { return RateLeadAgainstOneNil(card, true, true); }
int SpadesAI::RateLeadAgainstRightNil(CardCode card) { return RateLeadAgainstOneNil(card, false, false); }
int SpadesAI::RateLeadAgainstRightNilBroken(CardCode card) { return RateLeadAgainstOneNil(card, false, true); }

int SpadesAI::RateLeadAgainstBothNil(CardCode card) {
  const CardFacts f = FactsOf(card);
  // The -3 * r applies in all three tiers, so rank weighs three times as much as against a single
  // nil. The second nil then lowers the value by 10 or 5.
  int d = IsNilSafeInSuit(opponent1, f.s) ? 10 - 3 * f.r : (IsNilProbablySafeInSuit(opponent1, f.s) ? 15 : 20) - 3 * f.r;
  if (IsNilSafeInSuit(opponent2, f.s)) d -= 10;
  else if (IsNilProbablySafeInSuit(opponent2, f.s)) d -= 5;
  if (f.s == SPADES) return d - 10000;
  if (f.all) return d + 2 * f.r - 1000;
  // Unlike the single nil case, the heavy penalty needs both opponents void. One void costs only
  // 50 below, since the other nil can still be caught.
  if ((f.vL && f.vR) || f.above == 0) return d - 500;
  int o = d + 10 * f.above - 20 * f.below + (f.vP ? 45 : 0) - (f.vL || f.vR ? 50 : 0);
  if (f.ledP > 0) o += 50 - 20 * f.posLow;
  return o + std::max(0, 25 - 7 * f.dealt) - 3 * f.led;
}

// --- Follows ------------------------------------------------------------------------------

// The led card's suit and rank, and whether the card follows, ruffs or is a
// discard.
struct SpadesAI::TrickView {
  int f = 0, g = 0;
  // EMPTY_CARD marks a seat that has not played yet, so test for it before reading a suit or rank.
  CardCode p = EMPTY_CARD, o1 = EMPTY_CARD, o2 = EMPTY_CARD;
  bool Follows(const CardFacts& c) const { return c.s == f; }
  bool Ruffs(const CardFacts& c) const { return c.s == SPADES && f != SPADES; }
};

// Reads the led card without checking it, so the leader must already have played. FollowAgainstNil
// makes sure of that before any rating runs.
SpadesAI::TrickView SpadesAI::ViewTrick() const {
  TrickView t;
  const CardCode led = m_rState.GetPlayerCardPlayed(leader);
  t.f = GetSuit(led);
  t.g = GetRank(led);
  t.p = partnerPlay;
  t.o1 = opponent1Play;
  t.o2 = opponent2Play;
  return t;
}

namespace {

bool IsSpade(CardCode card) { return card != EMPTY_CARD && GetSuit(card) == SPADES; }

}  // namespace

// opponent2 is winning a trick opponent1 led, which partner and he have played to.
bool SpadesAI::IsRightOpponentWinning(const TrickView& t) const {
  const int v = GetRank(t.o2);
  // With spades led there is no ruffing: his spade must beat the led card and also partner's, if
  // partner followed.
  if (t.f == SPADES) return IsSpade(t.o2) && v > t.g && (!IsSpade(t.p) || v > GetRank(t.p));
  if (IsSpade(t.o2)) return !IsSpade(t.p) || GetRank(t.p) < v;
  // Without a ruff from him, he wins only by following above the led card, with partner neither
  // ruffing nor following higher.
  return GetSuit(t.o2) == t.f && v > t.g && !IsSpade(t.p) && (GetSuit(t.p) != t.f || GetRank(t.p) < v);
}

int SpadesAI::RateFollowLeftNilLeftLed(CardCode card) {
  const CardFacts c = FactsOf(card);
  const TrickView t = ViewTrick();
  auto beats = [&](CardCode played) {
    return played != EMPTY_CARD && ((t.f != SPADES && IsSpade(played)) || (GetSuit(played) == t.f && GetRank(played) > t.g));
  };
  const bool winning = t.f == SPADES || (!beats(t.p) && !beats(t.o2));
  // The 50000 band lifts cards of the led suit above any ruff or discard, which is how the duty to
  // follow suit is kept, as no step filters illegal cards. Here we duck with the highest card that
  // stays under: against a led 8, holdings of 5, 7 and 10 rate 50005, 50007 and 49810, so the 7
  // goes.
  if (t.Follows(c)) return winning && c.r > t.g ? c.r + 49800 : c.r + 50000;
  // Ruffing would rescue a nil bidder who is winning, so it drops below every discard; otherwise
  // it rises above them.
  if (t.Ruffs(c)) return winning ? c.r - 10000 : c.r + 10000;
  return c.r - 2 * c.dealt;
}

// Following above or below a card of rank v of the led suit.
int SpadesAI::RateOverOrUnder(const CardFacts& c, int suit, int v, bool h) {
  // Here v is the card to beat and h says the left opponent is void in the suit. With h set and
  // our bid unmade, the cheapest card above v rates best. Otherwise equal counts above v and above
  // our card mean nothing outstanding lies between, and going over is favoured. Each card in
  // between costs 8: v 7, our 10 and one between give 10 - 8 + 49970 = 49972, less than any card
  // below v.
  if (c.r > v) {
    if (h && !c.made) return 50050 - c.r;
    const int a = CountOutstandingAbove(suit, v), b = CountOutstandingAbove(suit, c.r);
    return a == b ? c.r + 50020 : c.r - 8 * (a - b) + 49970;
  }
  // Staying under, we normally shed the highest card. If the left opponent is void and we still
  // need tricks, the lowest goes and higher ones are kept.
  return !h || c.made ? c.r + 50000 : 50013 - c.r;
}

int SpadesAI::RateFollowLeftNilRightLed(CardCode card) {
  const CardFacts c = FactsOf(card);
  const TrickView t = ViewTrick();
  const bool h = IsPlayerVoid(opponent1, t.f), l = IsPlayerVoid(opponent1, SPADES);
  if (t.Follows(c)) return RateOverOrUnder(c, t.f, t.g, h);
  // Ruffing beats discarding only when the nil bidder has neither the led suit nor spades and so
  // cannot be made to win the trick. The lowest spade is used.
  if (t.Ruffs(c)) return (h && l ? 1000 : -1000) - c.r;
  return 3 * c.below - 2 * c.above - (c.vL ? 7 : 0) + (c.vR && !IsPlayerVoid(opponent2, SPADES) ? 30 : 0) +
         (!h || c.made ? c.r : 13 - c.r) - (c.vP ? 5 : 0);
}

int SpadesAI::RateFollowLeftNilPartnerLed(CardCode card) {
  const CardFacts c = FactsOf(card);
  const TrickView t = ViewTrick();
  const bool h = IsPlayerVoid(opponent1, t.f);
  const bool trumped = !IsSpade(t.p) && IsSpade(t.o2);
  const bool over = GetSuit(t.o2) == t.f && GetRank(t.o2) > GetRank(t.p);
  const int v = GetRank(t.o2);
  if (t.Follows(c)) {
    // The trick is already ruffed, so a card of the led suit cannot win it; the choice is only
    // whether to shed high or save high cards for our bid.
    if (trumped) return h && !c.made ? 50020 - c.r : 50020 + c.r;
    if (over) {
      // Above his card a void left opponent makes even the made side play low.
      if (c.r > v && h) return 50050 - c.r;
      return RateOverOrUnder(c, t.f, v, h);
    }
    return RateOverOrUnder(c, t.f, GetRank(t.p), h);
  }
  if (t.Ruffs(c)) {
    if (trumped) {
      if (IsPlayerVoid(opponent1, SPADES) && !c.made) return 50 - c.r;
      const int a = CountOutstandingAbove(SPADES, v), b = CountOutstandingAbove(SPADES, c.r);
      return a == b ? c.r + 20 : c.r - 30 - 8 * (a - b);
    }
    // Ruffs only to take the trick from the right opponent when the nil bidder can neither follow
    // nor overruff. Otherwise the ruff falls below every discard.
    return h && IsPlayerVoid(opponent1, SPADES) && over ? 1000 - c.r : -1000 - c.r;
  }
  return 3 * c.below - 2 * c.above - (c.vL ? 7 : 0) + (c.vR && !IsPlayerVoid(opponent2, SPADES) ? 30 : 0) +
         (c.vL && !c.made ? 13 - c.r : c.r) - (c.vP ? 5 : 0);
}

int SpadesAI::RateFollowRightNilLeftLed(CardCode card) {
  const CardFacts c = FactsOf(card);
  const TrickView t = ViewTrick();
  const int v = GetRank(t.o2);
  const bool leftSpades = !IsPlayerVoid(opponent1, SPADES);
  if (IsRightOpponentWinning(t)) {
    if (t.Follows(c)) return c.r > v ? c.r + 49800 : (c.made ? c.r + 50000 : 50000 - c.r);
    // The 200 taken off keeps ruffs below every discard, leaving the nil bidder with the trick he
    // is winning.
    if (t.Ruffs(c)) return c.made ? c.r - 200 : -c.r - 200;
    return -c.r - 2 * c.above + (leftSpades && c.vL ? 30 : 0);
  }
  if (t.Follows(c)) return c.r + 50000;
  if (t.Ruffs(c)) return c.r + 100;
  return c.r + 3 * c.below - 2 * c.above - (c.vR ? 7 : 0) + (c.vL && leftSpades ? 30 : 0) +
         (c.vR && !c.made ? 13 - c.r : c.r) - (c.vP ? 5 : 0);
}

int SpadesAI::RateFollowRightNilRightLed(CardCode card) {
  const CardFacts c = FactsOf(card);
  const TrickView t = ViewTrick();
  // Over a led card above 3, the 20 point drop exceeds any gap in rank, so every card under it
  // comes first: against a 6, our 4 rates 50004 and our 9 only 49989. Over a 3 or lower the
  // highest card is played.
  if (t.Follows(c)) return t.g > 3 && t.g < c.r ? c.r + 49980 : c.r + 50000;
  if (t.Ruffs(c)) return t.g > 3 ? c.r - 10000 : c.r + 10000;
  return c.r - 2 * c.dealt;
}

int SpadesAI::RateFollowRightNilPartnerLed(CardCode card) {
  const CardFacts c = FactsOf(card);
  const TrickView t = ViewTrick();
  const int hp = GetRank(t.p), v = GetRank(t.o2);
  const bool trumped = !IsSpade(t.p) && IsSpade(t.o2);
  const bool discarded = GetSuit(t.o2) != GetSuit(t.p) && !trumped;
  const bool over = GetSuit(t.o2) == GetSuit(t.p) && v > hp;
  if (t.Follows(c)) {
    if (trumped) return c.made ? 50020 + c.r : 50020 - c.r;
    // The nil bidder has gone over partner's card, so any card that leaves him on top outranks any
    // that would take the trick from him.
    if (over) return c.r > v ? c.r + 49980 : c.r + 50020;
    if (discarded) {
      if (c.r > hp) {
        if (c.made) return 49950 - c.r;
        if (c.top) return c.r + 50100;
        // Each outstanding card passed between partner's card and ours adds 5, as going over gains
        // more the wider the gap: partner's 6, our 9 and two between give 50019.
        return c.r + 50000 + 5 * (CountOutstandingAbove(t.f, hp) - CountOutstandingAbove(t.f, c.r));
      }
      if (c.r < hp) return c.made ? c.r + 50000 : 50000 - c.r;
    }
    return c.r + 50000;
  }
  if (t.Ruffs(c)) {
    if (over) return c.r - 1000;
    // Overruffing would take the nil bidder's trick, so it is pushed down, while a spade under his
    // is a welcome discard.
    if (trumped) return c.r > v ? c.r - 1000 : c.r + 1000;
    return c.r + 1000;
  }
  return 3 * c.below - 2 * c.above - (c.vR ? 7 : 0) + (c.vL && !IsPlayerVoid(opponent1, SPADES) ? 30 : 0) +
         (c.vR && !c.made ? 13 - c.r : c.r) - (c.vP ? 5 : 0);
}

int SpadesAI::RateFollowBothNilLeftLed(CardCode card) {
  const CardFacts c = FactsOf(card);
  const TrickView t = ViewTrick();
  const bool hisWin = IsRightOpponentWinning(t);
  const bool partnerWins =
      !hisWin && ((t.f != SPADES && IsSpade(t.p)) || (GetSuit(t.p) == t.f && GetRank(t.p) > t.g));
  if (partnerWins) {
    if (t.Follows(c)) return c.r + 50000;
    if (t.Ruffs(c)) return c.r + 100;
    return c.r - 2 * c.dealt;
  }
  // One of the nils is winning here. The highest card under the winner is best; if we must go
  // over, the lowest such card is.
  if (t.Follows(c)) return c.r > (hisWin ? GetRank(t.o2) : t.g) ? 49900 - c.r : c.r + 50000;
  if (t.Ruffs(c)) return c.r - 200;
  return c.r + 2 * c.below;
}

int SpadesAI::RateFollowBothNilRightLed(CardCode card) {
  const CardFacts c = FactsOf(card);
  const TrickView t = ViewTrick();
  // Under a led 8, a 7 rates 50057 and a 5 rates 50055, while an 11 above it gets 49989. We stay
  // below if possible, as high as we can.
  if (t.Follows(c)) return c.r < t.g ? c.r + 50050 : 50000 - c.r;
  if (t.Ruffs(c)) return -c.r - 10000;
  return -c.r - 2 * c.dealt;
}

int SpadesAI::RateFollowBothNilPartnerLed(CardCode card) {
  const CardFacts c = FactsOf(card);
  const TrickView t = ViewTrick();
  const int hp = GetRank(t.p), v = GetRank(t.o2);
  const bool trumped = !IsSpade(t.p) && IsSpade(t.o2);
  const bool over = GetSuit(t.o2) == GetSuit(t.p) && v > hp;
  if (t.Follows(c)) {
    int value = 50000;
    if (trumped) value = c.r + 50000;
    else if (over) value = c.r > v ? 49980 - c.r : c.r + 50020;
    // A card just above partner's with nothing outstanding between counts as under, since it is no
    // harder for the nils to beat. With partner's 6 winning, our 7 then rates 50027, but a 9
    // across a gap 49971.
    const bool under = c.r < hp || CountOutstandingAbove(t.f, hp) == CountOutstandingAbove(t.f, c.r);
    return under ? value + c.r + 20 : value - (c.r + 20);
  }
  if (t.Ruffs(c)) return trumped && c.r < v ? c.r + 1000 : -1000 - c.r;
  return 3 * c.below - 2 * c.above + (c.vL ? 4 : 0) + (c.vR ? 4 : 0) + c.r - (c.vP ? 5 : 0);
}

// --- The choice ------------------------------------------------------------------------

CardCode SpadesAI::ChooseAgainstNil(int (SpadesAI::*rate)(CardCode)) {
  CardCode best = EMPTY_CARD;
  int64_t bestKey = 0;
  for (int slot = 0; slot < SPADES_HAND_SIZE; ++slot) {
    const CardCode card = hand[slot];
    if (card == EMPTY_CARD) continue;
    // Since slot stays under 13, it can only break ties, in favour of the later slot: ratings 50
    // and 51 give keys of at most 662 and at least 663.
    const int64_t key = int64_t{(this->*rate)(card)} * 13 + slot;
    // The first card is taken whatever its key, because keys are often negative and would lose to
    // the initial 0.
    if (best == EMPTY_CARD || key > bestKey) {
      best = card;
      bestKey = key;
    }
  }
  if (best == EMPTY_CARD) Assert("false", __FILE__, __LINE__);
  return best;
}

// Fills both flags for the caller and returns false if neither nil is live, in which case the
// callers give back EMPTY_CARD and rate nothing.
bool SpadesAI::CheckAgainstNil(bool& nilL, bool& nilR) {
  if (!MoreAdvanced()) Assert("MoreAdvanced()", __FILE__, __LINE__);
  nilL = IsNilLive(opponent1);
  nilR = IsNilLive(opponent2);
  if (!nilL && !nilR) {
    Assert("opponent1Nil || opponent2Nil", __FILE__, __LINE__);
    return false;
  }
  return true;
}

CardCode SpadesAI::LeadAgainstNil() {
  bool nilL = false, nilR = false;
  if (!CheckAgainstNil(nilL, nilR)) return EMPTY_CARD;
  Reason("an opponent's nil: lead to set it");
  const bool broken = m_rState.AreSpadesBroken(false);
  if (nilL && nilR) return ChooseAgainstNil(&SpadesAI::RateLeadAgainstBothNil);
  if (nilL)
    return ChooseAgainstNil(broken ? &SpadesAI::RateLeadAgainstLeftNilBroken : &SpadesAI::RateLeadAgainstLeftNil);
  return ChooseAgainstNil(broken ? &SpadesAI::RateLeadAgainstRightNilBroken : &SpadesAI::RateLeadAgainstRightNil);
}

CardCode SpadesAI::FollowAgainstNil() {
  bool nilL = false, nilR = false;
  if (!CheckAgainstNil(nilL, nilR)) return EMPTY_CARD;
  Reason("an opponent's nil: follow to set it");
  using Rate = int (SpadesAI::*)(CardCode);
  // By live nils (left, right, both) and leader (left, right, partner).
  static const Rate kRates[3][3] = {
      {&SpadesAI::RateFollowLeftNilLeftLed, &SpadesAI::RateFollowLeftNilRightLed,
       &SpadesAI::RateFollowLeftNilPartnerLed},
      {&SpadesAI::RateFollowRightNilLeftLed, &SpadesAI::RateFollowRightNilRightLed,
       &SpadesAI::RateFollowRightNilPartnerLed},
      {&SpadesAI::RateFollowBothNilLeftLed, &SpadesAI::RateFollowBothNilRightLed,
       &SpadesAI::RateFollowBothNilPartnerLed},
  };
  // Picks the table row. The column below treats any leader who is not an opponent as partner, so
  // this must not be called when we lead.
  const int nils = nilL && nilR ? 2 : (nilL ? 0 : 1);
  const int led = leader == opponent1 ? 0 : (leader == opponent2 ? 1 : 2);
  if (m_rState.GetPlayerCardPlayed(leader) == EMPTY_CARD) {
    Assert("false", __FILE__, __LINE__);
    return EMPTY_CARD;
  }
  return ChooseAgainstNil(kRates[nils][led]);
}
