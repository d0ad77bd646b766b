// Covering partner's nil: leads partner can duck under or is void in, over-
// taking partner only when he would otherwise win, ruffing to protect him,
// and the discards when his nil is safe from this trick. The suit ratings
// and discard ratings are packed (the first ingredient deciding) and
// computed in 64 bits: some pass 2^31, and rating·13 + slot far more.
#include <algorithm>

#include "Card/spades/spadesai.h"
#include "kivlib/platform/osutil.h"

namespace {

constexpr int64_t P2(int bits) { return int64_t{1} << bits; }

}  // namespace

// --- Helpers --------------------------------------------------------------------------

bool SpadesAI::MayLeadSpades() const {
  return m_rState.AreSpadesBroken(false) || suitCount[SPADES] == CountHandCards(hand);
}

int SpadesAI::CoverCeiling(int suit) { return GetNilCeiling(partner, me, suit); }

CardCode SpadesAI::CardBelowCeiling(int suit) {
  const int ceiling = CoverCeiling(suit);
  if (ceiling < TWO) return GetNthHighestUnplayedCard(1, suit);
  const CardCode card = MakeCard(ceiling, suit);
  if (!IsCardUnplayed(card)) return GetNthHighestUnplayedCard(1, suit);
  const int below = GetLiveRankFromTop(card, true) + 1;
  return below >= 1 && below <= SPADES_HAND_SIZE ? GetNthHighestUnplayedCard(below, suit) : EMPTY_CARD;
}

int SpadesAI::GetOpponentVoidClass(int suit) {
  const int b1 = IsNilBidder(opponent1) ? 0 : opponent1Bid;
  const int b2 = opponent2Bid;
  const int high = b1 < b2 ? b2 : b1;
  const bool void1 = IsPlayerVoid(opponent1, suit);
  const bool void2 = IsPlayerVoid(opponent2, suit);
  if (void1 && void2) return 0;
  if (!void1 && !void2) return 16;
  const int voidSeat = void1 ? opponent1 : opponent2;
  const int voidBid = void1 ? b1 : b2;
  if (high < 1) return 1;
  if (b1 == b2) return 4;
  if (voidBid == high) return 8;
  return IsNilBidder(voidSeat) ? 1 : 2;
}

int SpadesAI::GetHighCardWeight(int suit) {
  const int t = std::min(CountTimesSuitLed(suit), 6);
  int weight = 0;
  for (int n = 1; n <= SPADES_HAND_SIZE; ++n) {
    const CardCode card = GetNthHighestUnplayedCard(n, suit);
    if (card == EMPTY_CARD) break;
    if (IHaveCard(card)) weight += 1 << (19 - n - t);
  }
  return weight;
}

bool SpadesAI::IsWeakForCover(int suit) {
  const int mine = suitCount[suit];
  if (mine == 0 || IsPlayerVoid(partner, suit) || IsNilSafeInSuit(partner, suit)) return false;
  auto pos = [&](CardCode card) { return GetLiveRankFromTop(card, false); };
  const CardCode lowest = GetMyLowestCardOfSuit(suit);
  const CardCode secondLowest = GetMyNthLowestCardOfSuit(2, suit);
  if (mine == 1 && GetRank(lowest) < SEVEN && pos(lowest) > 1) return true;
  if (mine == 2 && GetRank(lowest) < SIX && pos(lowest) > 2) return true;
  if (mine == 3 && CountMyCardsInRange(suit, TWO, FIVE) >= 1 && CountMyCardsInRange(suit, TWO, NINE) >= 2 &&
      pos(secondLowest) > 2)
    return true;
  if (mine >= 4 && CountMyCardsInRange(suit, TWO, TEN) >= 4 && pos(secondLowest) > 4) return true;
  return CountTimesSuitLed(suit) > 1 && pos(GetMyHighestCardOfSuit(suit)) > 1 &&
         CoverCeiling(suit) == GetRank(GetNthHighestUnplayedCard(1, suit));
}

// --- The five suit ratings -------------------------------------------------------------

int64_t SpadesAI::CoverVoidFormula(int suit) {
  const int mine = suitCount[suit];
  int64_t rating = P2(25) * GetOpponentVoidClass(suit) + (suit != SPADES ? P2(24) : 0) +
                   P2(11) * (CountUnplayedOfSuit(suit) - mine) +
                   128 * (14 - GetLiveRankFromTop(GetMyHighestCardOfSuit(suit), false));
  if (mine >= 2) rating += 8 * (14 - GetLiveRankFromTop(GetMyNthHighestCardOfSuit(2, suit), false));
  return rating + (4 - suit);
}

int64_t SpadesAI::RateCoverVoidSuit(int suit) {
  if (suitCount[suit] == 0 || (suit == SPADES && !MayLeadSpades()) || !IsPlayerVoid(partner, suit))
    return SPADES_NO_RATING;
  return CoverVoidFormula(suit);
}

int64_t SpadesAI::RateCoverSafeSuit(int suit) {
  if (suitCount[suit] == 0 || (suit == SPADES && !MayLeadSpades()) || !IsNilSafeInSuit(partner, suit))
    return SPADES_NO_RATING;
  return CoverVoidFormula(suit) + P2(15) * CountCardsOfSuit(dealtHand, SPADES_HAND_SIZE, suit);
}

int64_t SpadesAI::RateCoverableSuit(int suit) {
  const int mine = suitCount[suit];
  if (mine == 0 || (suit == SPADES && !MayLeadSpades()) || IsNilSafeInSuit(partner, suit)) return SPADES_NO_RATING;
  if (GetRank(GetMyHighestCardOfSuit(suit)) < CoverCeiling(suit)) return SPADES_NO_RATING;
  if (!IsNilProbablySafeInSuit(partner, suit) && CountUnplayedOfSuit(suit) - mine > 1 &&
      (mine <= 1 || GetRank(GetMyNthHighestCardOfSuit(2, suit)) < GetRank(CardBelowCeiling(suit))))
    return SPADES_NO_RATING;
  const int dealt = CountCardsOfSuit(dealtHand, SPADES_HAND_SIZE, suit);
  return (suit != SPADES ? P2(30) : 0) + P2(24) * GetOpponentVoidClass(suit) +
         128 * (CountTimesSuitLed(suit) + 2 * dealt) + 8 * dealt + (4 - suit);
}

int64_t SpadesAI::RateCoverStrengthSuit(int suit) {
  const int mine = suitCount[suit];
  if (mine == 0 || (suit == SPADES && !MayLeadSpades()) || IsNilSafeInSuit(partner, suit)) return SPADES_NO_RATING;
  return P2(12) * GetHighCardWeight(suit) + (suit != SPADES ? P2(11) : 0) + 64 * GetOpponentVoidClass(suit) +
         4 * CountCardsOfSuit(dealtHand, SPADES_HAND_SIZE, suit) + (4 - suit);
}

int64_t SpadesAI::RateCoverWeakSuit(int suit) {
  const int mine = suitCount[suit];
  if (mine == 0 || (suit == SPADES && !MayLeadSpades()) || IsNilSafeInSuit(partner, suit) || !IsWeakForCover(suit))
    return SPADES_NO_RATING;
  if (GetRank(GetMyHighestCardOfSuit(suit)) >= CoverCeiling(suit) &&
      !(mine > 1 && CountUnplayedOfSuit(suit) - mine != 1 &&
        GetRank(GetMyNthHighestCardOfSuit(2, suit)) < GetRank(CardBelowCeiling(suit))))
    return SPADES_NO_RATING;
  return P2(26) * GetOpponentVoidClass(suit) + 128 * GetHighCardWeight(suit) + 8 * mine + (4 - suit);
}

void SpadesAI::RateCoverSuits(int lastSuit, CoverRatings& r) {
  for (int s = 0; s <= SPADES; ++s) r.p[s] = r.q[s] = r.r[s] = r.s[s] = r.t[s] = SPADES_NO_RATING;
  for (int suit = CLUBS; suit <= lastSuit; ++suit) {
    r.p[suit] = RateCoverVoidSuit(suit);
    r.q[suit] = RateCoverSafeSuit(suit);
    if (r.q[suit] != SPADES_NO_RATING) continue;
    r.r[suit] = RateCoverableSuit(suit);
    if (r.r[suit] != SPADES_NO_RATING) continue;
    r.t[suit] = RateCoverWeakSuit(suit);
    if (r.t[suit] != SPADES_NO_RATING) continue;
    r.s[suit] = RateCoverStrengthSuit(suit);
  }
}

// --- Leading and following --------------------------------------------------------------

CardCode SpadesAI::LeadToCoverNil() {
  Reason("partner's nil: lead my lone boss card");
  for (int suit = CLUBS; suit <= HEARTS; ++suit)
    if (CountTimesSuitLed(suit) == 0 && suitCount[suit] == 1 && IsMyNthHighestMthLive(1, 1, suit))
      return GetMyHighestCardOfSuit(suit);
  CoverRatings r;
  RateCoverSuits(SPADES, r);
  int suit = GreatestRatedSuit(r.p, SPADES);
  if (suit != -1) {
    Reason("partner's nil: lead a boss card he is void under");
    for (int side = CLUBS; side <= HEARTS; ++side)
      if (CountTimesSuitLed(side) < 2 && !IsPlayerVoid(opponent1, side) && !IsPlayerVoid(opponent2, side) &&
          IsMyNthHighestMthLive(1, 1, side))
        return GetMyHighestCardOfSuit(side);
    Reason("partner's nil: lead high in his void");
    return GetMyHighestCardOfSuit(suit);
  }
  Reason("partner's nil: lead high where I can cover");
  for (const int64_t* ratings : {r.r, r.s, r.t, r.q}) {
    suit = GreatestRatedSuit(ratings, SPADES);
    if (suit != -1) return GetMyHighestCardOfSuit(suit);
  }
  if (Advanced()) Assert("!Advanced()", __FILE__, __LINE__);
  Reason("partner's nil: no lead");
  return EMPTY_CARD;
}

CardCode SpadesAI::FollowToCoverNil() {
  if (leadSuit < CLUBS || leadSuit > SPADES) return EMPTY_CARD;
  if (suitCount[leadSuit] > 0) return partnerPlay != EMPTY_CARD ? CoverAfterPartner() : CoverBeforePartner();
  return suitCount[SPADES] > 0 ? CoverWhenVoidWithSpades() : CoverWhenVoidNoSpades();
}

CardCode SpadesAI::CoverAfterPartner() {
  if (IsPartnerWinningTrick() && CanWinTrickNow()) {
    Reason("partner's nil: take his trick from him");
    return ChooseCardOfSuit(7, 0, leadSuit);
  }
  Reason("partner's nil: he is covered, play low");
  return GetMyLowestCardOfSuit(leadSuit);
}

bool SpadesAI::IsSecondHighestAWinner(int suit) {
  return IsMyNthHighestMthLive(1, 2, suit) &&
         (IsMyNthHighestMthLive(2, 3, suit) || IsMyNthHighestMthLive(2, 4, suit)) &&
         WouldCardWinTrick(GetMyNthHighestCardOfSuit(2, suit));
}

CardCode SpadesAI::CoverBeforePartner() {
  const CardCode tried = TryCoverBeforePartner();
  if (tried != EMPTY_CARD) return tried;
  const CardCode high = GetMyHighestCardOfSuit(leadSuit), low = GetMyLowestCardOfSuit(leadSuit);
  const int ceiling = CoverCeiling(leadSuit);
  if (WouldCardWinTrick(high) && ceiling >= TWO && WouldSeatWinTrickWith(partner, MakeCard(ceiling, leadSuit))) {
    Reason("partner's nil: cover his highest card");
    const int led = GetRank(opponent2Play);
    if (CountTimesSuitLed(leadSuit) == 0 && RateCoverWeakSuit(leadSuit) != SPADES_NO_RATING &&
        RateCoverableSuit(leadSuit) == SPADES_NO_RATING &&
        (led > NINE || (led > SEVEN && CountMyCardsInRange(leadSuit, TEN, ACEHIGH) == 0)))
      return low;
    for (int n = GetLiveRankFromTop(high, false) + 1; n <= SPADES_HAND_SIZE; ++n) {
      const CardCode next = GetNthHighestUnplayedCard(n, leadSuit);
      if (next == EMPTY_CARD) return low;
      if (IHaveCard(next)) continue;
      if (GetRank(next) < led) return low;
      if (GetRank(next) > led) return high;
    }
    return high;
  }
  Reason("partner's nil: play low before him");
  return low;
}

CardCode SpadesAI::TryCoverBeforePartner() {
  const int suit = leadSuit;
  const CardCode low = GetMyLowestCardOfSuit(suit), high = GetMyHighestCardOfSuit(suit);
  const CardCode second = GetMyNthHighestCardOfSuit(2, suit);
  const bool canWin = CanWinTrickNow();
  auto kind7 = [&] { return ChooseCardOfSuit(7, 0, suit); };
  auto kind8 = [&] { return ChooseCardOfSuit(8, 0, suit); };
  if (IsPlayerVoid(partner, suit)) {
    Reason("partner's nil: he is void, play my way");
    if (!canWin) return low;
    if (IsPlayerVoid(opponent1, suit)) return kind7();
    if (IsMyNthHighestMthLive(1, 1, suit)) return high;
    if (second != EMPTY_CARD && IsSecondHighestAWinner(suit)) return second;
    return kind7();
  }
  if (!IsNilSafeInSuit(partner, suit)) {
    const int ceiling = CoverCeiling(suit);
    if ((ceiling >= TWO && WouldSeatWinTrickWith(partner, MakeCard(ceiling, suit))) || GetRank(low) < ceiling)
      return EMPTY_CARD;
  }
  Reason("partner's nil: he is safe, play by my tricks");
  if (!canWin) {
    if (HaveTricksToSpare()) return kind8();
    if (!NeedMoreTricks()) {
      for (int n = 1; n <= suitCount[suit]; ++n) {
        const CardCode card = GetMyNthHighestCardOfSuit(n, suit);
        if (card != EMPTY_CARD && !IsCountedWinner(card)) return card;
      }
    }
    return low;
  }
  if (IsPlayerVoid(opponent1, suit)) {
    if (HaveTricksToSpare()) {
      const CardCode card = kind8();
      if (!WouldCardWinTrick(card)) return card;
    }
    if (!NeedMoreTricks()) {
      for (int n = 1; n <= suitCount[suit]; ++n) {
        const CardCode card = GetMyNthHighestCardOfSuit(n, suit);
        if (card != EMPTY_CARD && IsCountedWinner(card) && WouldCardWinTrick(card)) return card;
      }
      return kind8();
    }
    return kind7();
  }
  if (IsMyNthHighestMthLive(1, 1, suit)) {
    if (NeedMoreTricks()) return high;
    if (!HaveTricksToSpare() && IsCountedWinner(high)) return high;
    if (GetWinnerValue(high) <= 60) {
      const CardCode card = kind8();
      return WouldCardWinTrick(card) ? high : card;
    }
    return high;
  }
  if (HaveTricksToSpare()) {
    const CardCode card = kind8();
    if (!WouldCardWinTrick(card)) return card;
  }
  if (second != EMPTY_CARD && IsSecondHighestAWinner(suit) &&
      (NeedMoreTricks() || IsCountedWinner(high) || IsCountedWinner(second)))
    return second;
  if (!NeedMoreTricks()) {
    const CardCode card = kind8();
    if (!WouldCardWinTrick(card)) return card;
    return GetMyNthHighestCardOfSuit(std::max(suitCount[suit] - 1, 2), suit);
  }
  return kind7();
}

CardCode SpadesAI::CoverWhenVoidNoSpades() {
  if (partnerPlay == EMPTY_CARD || !IsPartnerWinningTrick()) return DiscardOrRuffForCover();
  if (GetMyPositionInTrick() != 4) {
    const bool partnerRuffedHigh = GetSuit(partnerPlay) == SPADES && leadSuit != SPADES &&
                                   GetRank(partnerPlay) >= GetRank(GetNthHighestUnplayedCard(1, leadSuit));
    if (!partnerRuffedHigh) return DiscardOrRuffForCover();
  }
  Reason("partner's nil: he is safe, discard");
  if (HaveTricksToSpare()) return ChooseDiscardSheddingWinners();
  if (NeedMoreTricks()) return ChooseDiscardKeepingWinners();
  return ChooseDiscard();
}

CardCode SpadesAI::CoverWhenVoidWithSpades() {
  if (!CanWinTrickNow()) return DiscardOrRuffForCover();
  const bool partnerSafeInSpades = IsPlayerVoid(partner, SPADES) || IsNilSafeInSuit(partner, SPADES);
  if (partnerPlay != EMPTY_CARD) {
    if (!IsPartnerWinningTrick()) return DiscardOrRuffForCover();
    Reason("partner's nil: ruff his trick away");
    if (partnerSafeInSpades && HaveTricksToSpare()) return GetMyHighestCardOfSuit(SPADES);
    return ChooseCardOfSuit(7, 0, SPADES);
  }
  if (IsPlayerVoid(partner, leadSuit) || IsNilSafeInSuit(partner, leadSuit)) return DiscardOrRuffForCover();
  const int winner = GetTrickWinnerSoFar();
  const CardCode w = winner >= 0 && winner < SPADES_NUM_PLAYERS ? m_rState.GetPlayerCardPlayed(winner) : EMPTY_CARD;
  if (w != EMPTY_CARD && GetSuit(w) == SPADES) return DiscardOrRuffForCover();
  const int ceiling = CoverCeiling(leadSuit);
  if (w != EMPTY_CARD && GetSuit(w) == leadSuit &&
      (GetRank(w) > GetRank(GetNthHighestUnplayedCard(1, leadSuit)) || GetRank(w) > ceiling))
    return DiscardOrRuffForCover();
  if (partnerSafeInSpades && CountMyCardsInRange(SPADES, TWO, NINE) == 0 && suitCount[SPADES] < 3 && ceiling >= TWO) {
    const CardCode ceilingCard = MakeCard(ceiling, leadSuit);
    if (GetLiveRankFromTop(ceilingCard, true) > 3 && GetLiveRankFromBottom(ceilingCard, true) < 3)
      return DiscardOrRuffForCover();
  }
  Reason("partner's nil: ruff before him");
  return ChooseCardOfSuit(7, 0, SPADES);
}

CardCode SpadesAI::DiscardOrRuffForCover() {
  if (suitCount[CLUBS] + suitCount[DIAMONDS] + suitCount[HEARTS] > 0) {
    Reason("partner's nil: discard by the suits");
    CoverRatings r;
    RateCoverSuits(HEARTS, r);
    for (const int64_t* ratings : {r.t, r.s, r.r}) {
      const int suit = SmallestRatedSuit(ratings);
      if (suit != -1) return GetMyLowestCardOfSuit(suit);
    }
    for (const int64_t* ratings : {r.q, r.p}) {
      const int suit = SmallestRatedSuit(ratings);
      if (suit != -1) return GetMyHighestCardOfSuit(suit);
    }
    if (Advanced()) Assert("!Advanced()", __FILE__, __LINE__);
    return EMPTY_CARD;
  }
  Reason("partner's nil: only spades");
  if (!(IsPlayerVoid(partner, SPADES) || IsNilSafeInSuit(partner, SPADES)) &&
      GetRank(GetMyLowestCardOfSuit(SPADES)) < CoverCeiling(SPADES))
    return GetMyHighestCardOfSuit(SPADES);
  if (HaveTricksToSpare()) {
    const CardCode card = ChooseCardOfSuit(8, 0, SPADES);
    return WouldCardWinTrick(card) ? GetMyHighestCardOfSuit(SPADES) : card;
  }
  const CardCode high = GetMyHighestCardOfSuit(SPADES), second = GetMyNthHighestCardOfSuit(2, SPADES);
  if (second != EMPTY_CARD && IsSecondHighestAWinner(SPADES) &&
      (NeedMoreTricks() || IsCountedWinner(high) || IsCountedWinner(second)))
    return second;
  if (NeedMoreTricks()) return ChooseCardOfSuit(7, 0, SPADES);
  for (int n = 1; n <= suitCount[SPADES]; ++n) {
    const CardCode card = GetMyNthLowestCardOfSuit(n, SPADES);
    if (card != EMPTY_CARD && IsCountedWinner(card) && WouldCardWinTrick(card)) return card;
  }
  return ChooseCardOfSuit(7, 0, SPADES);
}

// --- Discards --------------------------------------------------------------------------

int64_t SpadesAI::RateDiscard(CardCode card) {
  const int suit = GetSuit(card);
  const int raw = GetRawWinnerValue(card), value = GetWinnerValue(card);
  return (raw > 0 && value == 0 ? P2(30) : 0) + (raw == 0 ? P2(29) : 0) + (raw < 50 ? P2(28) : 0) +
         P2(24) * (13 - CountOutstandingAbove(suit, GetRank(card))) + P2(20) * (14 - suitCount[suit]) + suit;
}

int64_t SpadesAI::RateDiscardKeepingWinners(CardCode card) {
  const int suit = GetSuit(card), mine = suitCount[suit];
  int counted = 0;
  for (int n = 1; n <= mine; ++n)
    if (IsCountedWinner(GetMyNthLowestCardOfSuit(n, suit))) ++counted;
  const int pos = GetLiveRankFromTop(card, false);
  const int fromBottom = GetLiveRankFromBottom(card, false);
  if (counted == 0 && !IsMyNthHighestMthLive(1, 1, suit))
    return P2(30) + P2(26) * (14 - mine) + P2(22) * (14 - fromBottom) + P2(18) * pos +
           P2(14) * (14 - GetRank(card)) + suit;
  return P2(25) * (mine - counted) + P2(21) * pos + P2(14) * (100 - GetWinnerValue(card)) +
         P2(10) * (14 - fromBottom) + 64 * (14 - GetRank(card)) + suit;
}

int64_t SpadesAI::RateDiscardSheddingWinners(CardCode card) {
  const int suit = GetSuit(card), mine = suitCount[suit];
  const int raw = GetRawWinnerValue(card), value = GetWinnerValue(card);
  int64_t rating = (raw >= 50 ? P2(30) : 0) + (raw > 0 && value == 0 ? P2(29) : 0) + (raw > 0 ? P2(28) : 0);
  int withValue = 0;
  for (int n = 1; n <= mine; ++n)
    if (GetRawWinnerValue(GetMyNthLowestCardOfSuit(n, suit)) > 0) ++withValue;
  if (withValue > 0) rating += P2(24) * (14 - withValue) + P2(20) * (14 - mine);
  return rating + P2(16) * (14 - GetLiveRankFromTop(card, false)) + P2(12) * (14 - mine) + suit;
}

CardCode SpadesAI::ChooseDiscardBy(int64_t (SpadesAI::*rate)(CardCode), bool assertEmpty) {
  CardCode best = EMPTY_CARD;
  int64_t bestKey = 0;
  for (int slot = 0; slot < SPADES_HAND_SIZE; ++slot) {
    const CardCode card = hand[slot];
    if (card == EMPTY_CARD || GetSuit(card) == SPADES) continue;
    // rating·13 + slot: equal ratings go to the later slot. The ratings
    // reach past 2^30, so the key needs 64 bits.
    const int64_t key = (this->*rate)(card) * 13 + slot;
    if (best == EMPTY_CARD || key > bestKey) {
      best = card;
      bestKey = key;
    }
  }
  if (best == EMPTY_CARD && assertEmpty) Assert("false", __FILE__, __LINE__);
  return best;
}

CardCode SpadesAI::ChooseDiscard() { return ChooseDiscardBy(&SpadesAI::RateDiscard, false); }
CardCode SpadesAI::ChooseDiscardKeepingWinners() {
  return ChooseDiscardBy(&SpadesAI::RateDiscardKeepingWinners, true);
}
CardCode SpadesAI::ChooseDiscardSheddingWinners() {
  return ChooseDiscardBy(&SpadesAI::RateDiscardSheddingWinners, true);
}
