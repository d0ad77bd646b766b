// The computer seat's card in grand, where the four jacks are the only
// trumps (suit 5).
#include <algorithm>
#include <string>

#include "Card/skat/skatai.h"
#include "Card/skat/skataisteps.h"
#include "kivlib/platform/osutil.h"

// Names the card for a seat in grand, with one rule list for each mix of role and place in the
// trick. A list runs its steps in order of preference: a pick that yields a card ends it, and one
// that yields EMPTY_CARD lets the next step try, so moving a step changes the play. The answering
// lists first ask whether a jack was led, then whether the seat holds the led suit, and last
// whether a jack or a discard is the better answer. The lists read the hand and the trick from the
// rules state and change neither, and their last step may still name no card.
CardCode SkatAI::GetSoloistLeadInGrand() {
  if (IHaveHighestCardInThisSuit(TRUMPS) && AreTrumpsOutstanding())
    SKAT_PICK(GetTheLowestTrumpThatStillWins(), "GetTheLowestTrumpThatStillWins");
  // GetLongestSuit answers 100 when it has no suit to name, so the value must be tested before it
  // is used as a suit.
  const int longest = GetLongestSuit();
  if (longest != 100 && IHaveHighestCardInThisSuit(longest))
    SKAT_PICK(GetMyHighestCardInThisSuit(longest, false), "step 2: the top of the longest suit");
  for (int s : kSkatSuits)
    if (IHaveHighestCardInThisSuit(s) && IsSafeLeadForDeclarer(s))
      SKAT_PICK(GetMyHighestCardInThisSuit(s, false), ("GetMyHighestCardInThisSuit: " + std::to_string(s)).c_str());
  for (int s : kSkatSuits) {
    const CardCode low = GetLowestCardInThisSuit(s, false);
    // The 10 loses to an ace that is still to come, so a small card goes first to draw it: with 10
    // and 8 held and the ace unplayed, the 8 is led. A suit without a card ranked under the 10 is
    // passed over.
    if (low != EMPTY_CARD && IsSafeToLead(s) && CountMySuit(s, false) >= 2 && GetRank(low) < TEN &&
        MyHandHasCard(TEN, s) && !IsPlayed(MakeCard(ACEHIGH, s)))
      SKAT_PICK(low, "step 3: low under the 10");
  }
  // Leading a bare 10 may give the trick away, which an announced schwarz cannot afford, so those
  // games skip this step. It also stops once the trick number reaches 5.
  if (m_rState.GetTrickNumber() < 5 && !IsOpenOrSchwarz())
    for (int s : kSkatSuits)
      if (CountMySuit(s, false) == 1 && MyHandHasCard(TEN, s) && IsSafeToLead(s))
        SKAT_PICK(MakeCard(TEN, s), "step 3: a lone 10");
  return Say(GetTheLowestSingleton(), kLowestSingleton);
}

// The declarer needs the tricks themselves here, so winning leads come first: the top jack if
// trumps are safe to lead, then a suit top that is a safe lead. The weaker leads follow only when
// neither exists.
CardCode SkatAI::GetSoloistLeadInOpenGrand() {
  const bool top = IHaveHighestCardInThisSuit(TRUMPS);
  if (top && IsSafeToLead(TRUMPS)) SKAT_PICK(GetTheLowestTrumpThatStillWins(), "GetTheLowestTrumpThatStillWins");
  for (int s : kSkatSuits)
    if (IHaveHighestCardInThisSuit(s) && IsSafeLeadForDeclarer(s))
      SKAT_PICK(GetMyHighestCardInThisSuit(s, false), ("GetMyHighestCardInThisSuit: " + std::to_string(s)).c_str());
  if (!top) SKAT_PICK(GetTheHighestCountingCard(false), "GetTheHighestCountingCard");
  // Reached with the top jack when the earlier steps found no safe lead, or without it when the
  // counting pick named no card.
  SKAT_PICK(GetTheLowestTrumpThatStillWins(), "GetTheLowestTrumpThatStillWins");
  return Say(GetTheLowestSingleton(), kLowestSingleton);
}

// Leads to the declarer's void suits: everything it can when it has no
// jacks left either, else the card under the 10.
CardCode SkatAI::LeadIntoDeclarerVoid() {
  for (int s : kSkatSuits) {
    if (CountMySuit(s, false) == 0 || !IsDeclarerOutOfSuit(s, false)) continue;
    // A declarer without jacks cannot ruff, so the highest card can be risked. Otherwise a ruff is
    // possible and the 10 points of a 10 should not fall to it. When the next lower card is
    // missing or does not rank under the 10, the loop goes on to the next suit.
    if (IsPlayerOutOfTrumps(m_rState.GetDeclarer()))
      SKAT_PICK(GetMyHighestCardInThisSuit(s, false), "the highest where the declarer is out");
    const CardCode under = GetMyNextLowerCard(MakeCard(TEN, s), false);
    if (under != EMPTY_CARD && GetRank(under) < TEN) SKAT_PICK(under, "the card under the 10 where the declarer is out");
  }
  return EMPTY_CARD;
}

// The shared last resort of both closed-hand defender leads. A shortest suit with one card, or the
// answer 100 for no suit, goes to the singleton pick instead.
CardCode SkatAI::LeadFromShortest() {
  const int s = GetShortestSuit();
  if (s != 100 && CountMySuit(s, false) >= 2)
    SKAT_PICK(GetLowestCardInThisSuit(s, false), "the lowest of the shortest suit");
  return Say(GetTheLowestSingleton(), kLowestSingleton);
}

// The declarer plays right after this lead and the partner last. Jacks come first, then the
// longest suit, then the declarer's voids, then the shortest suit; LeadFromLongest may decline,
// which is why the later steps are needed.
CardCode SkatAI::GetDefenderLeadWhenSoloistPlaysSecondInGrand() {
  const int j = Jacks(), jl = HowManyJacksLeft();
  // The top jack alone is not enough: two jacks need a jacks-left count of at least 3, while a
  // single jack needs it to be exactly 2.
  if (IHaveHighestCardInThisSuit(TRUMPS) && ((1 < j && j < jl) || (j == 1 && jl == 2)))
    SKAT_PICK(GetTheLowestTrumpThatStillWins(), "GetTheLowestTrumpThatStillWins");
  const int longest = GetLongestSuit();
  if (longest != 100) SKAT_PICK(LeadFromLongest(longest), "step 2");
  SKAT_PICK(LeadIntoDeclarerVoid(), "step 3");
  return LeadFromShortest();
}

// Here the partner plays before the declarer. With several jacks the highest is led rather than
// the lowest winner, and suit tops are led only from suits the declarer is not expected to spoil.
CardCode SkatAI::GetDefenderLeadWhenSoloistPlaysThirdInGrand() {
  const int j = Jacks(), jl = HowManyJacksLeft();
  const bool top = IHaveHighestCardInThisSuit(TRUMPS);
  if (top && 1 < j && j < jl) SKAT_PICK(GetMyHighestCardInThisSuit(TRUMPS, false), "step 1: the highest jack");
  if (top && j == 1 && jl == 2) SKAT_PICK(GetTheLowestTrumpThatStillWins(), "GetTheLowestTrumpThatStillWins");
  for (int s : kSkatSuits)
    if (IHaveHighestCardInThisSuit(s) && IsSuitSafeFromDeclarer(s) &&
        CountMySuit(s, false) < HowManyLeftInSuit(s, false) / 2)
      SKAT_PICK(GetMyHighestCardInThisSuit(s, false), ("GetMyHighestCardInThisSuit: " + std::to_string(s)).c_str());
  SKAT_PICK(LeadIntoDeclarerVoid(), "step 4");
  return LeadFromShortest();
}

CardCode SkatAI::GetDefenderLeadAgainstOpenGrand() {
  if (IHaveHighestCardInThisSuit(TRUMPS)) SKAT_PICK(GetTheLowestTrumpThatStillWins(), "GetTheLowestTrumpThatStillWins");
  const CardCode* decl = m_rState.GetPlayerHand(m_rState.GetDeclarer());
  // The first round compares the best cards across the four suits, the next round the second best,
  // then the third. A match in an earlier round therefore wins over a later one in a
  // lower-numbered suit.
  for (int k = 0; k < 3; ++k)
    for (int s : kSkatSuits) {
      if (CountMySuit(s, false) == 0) continue;
      // The declarer's ranks and the unseen ones of the suit, highest first.
      int d[8], u[8], nd = 0, nu = 0;
      for (int r = ACEHIGH; r >= SEVEN; --r) {
        if (r == JACK) continue;
        const CardCode c = MakeCard(r, s);
        if (std::find(decl, decl + SKAT_HAND_SIZE, c) != decl + SKAT_HAND_SIZE)
          d[nd++] = r;
        else if (!Mine(c) && !IsPlayed(c))
          u[nu++] = r;
      }
      // The declarer has no card at this depth, so d[k] was never filled and must not be read.
      if (nd <= k) continue;
      const int h = GetRank(GetMyHighestCardInThisSuit(s, false));
      // Either the seat's top card outranks the declarer's card at depth k, or an unseen card at
      // the same depth does. With the ace here and the king as the declarer's best, the first
      // round already leads the ace.
      if (d[k] < h || (nu > k && d[k] < u[k]))
        SKAT_PICK(GetMyHighestCardInThisSuit(s, false), "step 2: we hold more than the declarer");
    }
  // No suit looked favourable, so the closed-hand lists decide. A partner in second place means
  // the declarer is third, and the other way round, hence the crossed names.
  if (IsPartnerPlayingSecond()) return GetDefenderLeadWhenSoloistPlaysThirdInGrand();
  if (IsPartnerPlayingThird()) return GetDefenderLeadWhenSoloistPlaysSecondInGrand();
  return Say(GetTheLowestCard(false), "GetTheLowestCard");
}

CardCode SkatAI::GetSoloistPlaysMiddleInGrand() {
  const CardCode lead = LeadCard();
  const int suit = GetSuitOfLeadCard(true);
  if (suit == TRUMPS) {
    if (Jacks() == 0) return Say(GetTheLowestCard(false), "GetTheLowestCard");
    if (IHaveHighestCardInThisSuit(TRUMPS))
      SKAT_PICK(GetTheLowestTrumpThatStillWins(), "GetTheLowestTrumpThatStillWins");
    return Say(GetLowestCountingTrump(), "GetLowestCountingTrump");
  }
  if (CountMySuit(suit, false) == 0) {
    if (Jacks() == 0) return Say(GetTheLowestCard(false), "GetTheLowestCard");
    // Neither an ace nor a 10 is in sight for this suit, so the jack is saved. A queen led with
    // the king as the highest card out gives 3 and 4 points, both under 10; no card out counts 0.
    if (Points(lead) < 10 && Points(HighestOutstanding(suit, false)) < 10)
      SKAT_PICK(GetTheLowestSingleton(), kLowestSingleton);
    // A low jack could be beaten by the end hand, so the seat uses the top jack or throws a
    // singleton worth less than 10 points. Without either it still plays its lowest jack.
    if (WillEndHandRuff(suit)) {
      if (IHaveHighestCardInThisSuit(TRUMPS))
        SKAT_PICK(GetTheLowestTrumpThatStillWins(), "GetTheLowestTrumpThatStillWins");
      const CardCode single = GetTheLowestSingleton();
      if (Points(single) < 10) SKAT_PICK(single, kLowestSingleton);
    }
    return Say(GetLowestCardInThisSuit(TRUMPS, false), "step 2: the lowest jack");
  }
  // With tricks announced, or with the top card and no ruff to fear, the highest is played at
  // once. Otherwise the seat covers the lead as cheaply as it can, and drops its lowest if it
  // cannot.
  if (IsOpenOrSchwarz() || (IHaveHighestCardInThisSuit(suit) && !WillEndHandRuff(suit)))
    SKAT_PICK(GetMyHighestCardInThisSuit(suit, false), "step 3: the highest");
  SKAT_PICK(GetMyNextHigherCard(lead, false), "step 3: the next card above");
  return Say(GetLowestCardInThisSuit(suit, false), "step 3: the lowest");
}

CardCode SkatAI::GetDefenderPlaysMiddleAndSoloistLedInGrand() {
  const CardCode lead = LeadCard();
  const int suit = GetSuitOfLeadCard(true);
  if (suit == TRUMPS) {
    if (Jacks() > 0) {
      SKAT_PICK(GetTheLowestJackHigherThanThisSuit(GetSuit(lead)), "GetTheLowestJackHigherThanThisSuit");
      return Say(GetLowestCountingTrump(), "GetLowestCountingTrump");
    }
    const int top = GetHighestOutstandingJackSuit();
    // Points are thrown in only when a red jack was led and a black one is still out, which the
    // partner may hold. If the partner has no jacks, or no higher jack can come, the lowest card
    // saves the points.
    if (IsPartnerOutOfSuit(TRUMPS, false) || GetSuit(lead) == CLUBS || GetSuit(lead) == SPADES || top == HEARTS ||
        top == DIAMONDS || top == 0 || IsOpenOrSchwarz())
      return Say(GetTheLowestCard(false), "GetTheLowestCard");
    return Say(GetTheHighestCountingUnsafeCard(), "GetTheHighestCountingUnsafeCard");
  }
  if (CountMySuit(suit, false) > 0) {
    if (CanBeat(suit, lead)) return Say(GetMyHighestCardInThisSuit(suit, false), "step 3: the highest");
    return Say(GetLowestCardInThisSuit(suit, false), "step 3: the lowest");
  }
  const bool rich = Points(lead) > 9, partnerOut = IsPartnerOutOfSuit(suit, false);
  const bool topLead = IsLeadCardHighest();
  // The partner still has to play. A lead under 10 points that is not the highest, in a suit the
  // partner may hold, can well be beaten, so a card worth points goes in.
  if (!rich && !partnerOut && !topLead && !IsOpenOrSchwarz())
    SKAT_PICK(GetTheHighestCountingUnsafeCard(), "GetTheHighestCountingUnsafeCard");
  if (WillPartnerRuff(suit) && !IsOpenOrSchwarz())
    SKAT_PICK(GetTheHighestCountingUnsafeCard(), "GetTheHighestCountingCard");
  const CardCode low = GetTheLowestCard(false);
  // A jack is spent on an ace or 10, when even the lowest card ranks above 9, or against an
  // announcement, where a single trick for the defenders defeats the declarer.
  if (Jacks() > 0 && (rich || GetRank(low) > 9 || IsOpenOrSchwarz()))
    SKAT_PICK(GetLowestCardInThisSuit(TRUMPS, false), "step 4: the lowest jack");
  return Say(GetTheLowestSingleton(), kLowestSingleton);
}

CardCode SkatAI::GetDefenderPlaysMiddleAndPartnerLedInGrand() {
  const int suit = GetSuitOfLeadCard(true);
  if (suit == TRUMPS) {
    if (Jacks() == 0) {
      if (IsLeadCardHighest()) return Say(GetTheHighestCountingCard(false), "GetTheHighestCountingCard");
      return Say(GetTheLowestCard(false), "GetTheLowestCard");
    }
    if (IHaveHighestCardInThisSuit(TRUMPS))
      SKAT_PICK(GetTheLowestTrumpThatStillWins(), "GetTheLowestTrumpThatStillWins");
    return Say(GetLowestCardInThisSuit(TRUMPS, false), "step 1: the lowest jack");
  }
  const bool safe = IsSuitSafeFromDeclarer(suit);
  if (CountMySuit(suit, false) == 0) {
    // The partner's lead holds against the declarer, so points added now count for the defenders;
    // ruffing it would waste a jack.
    if (IsLeadCardHighest() && safe) SKAT_PICK(GetTheHighestCountingCard(false), "GetTheHighestCountingCard");
    // Ruffing the partner's lead needs a jack, a safe suit and a lead of at least 10 points.
    // Against an announcement the points no longer matter, but the other two still do.
    if (Jacks() == 0 || !safe || (Points(LeadCard()) < 10 && !IsOpenOrSchwarz()))
      return Say(GetTheLowestSingleton(), kLowestSingleton);
    return Say(GetLowestCardInThisSuit(TRUMPS, false), "step 2: the lowest jack");
  }
  if (IsLeadCardHighest() && safe)
    return Say(GetTheHighestCountingCardInThisSuit(suit, false), "GetTheHighestCountingCardInThisSuit");
  if (IHaveHighestCardInThisSuit(suit) && safe) return Say(GetMyHighestCardInThisSuit(suit, false), "step 3: the highest");
  return Say(GetLowestCardInThisSuit(suit, false), "step 3: the lowest");
}

CardCode SkatAI::GetSoloistPlaysEndInGrand() {
  ASSERT(Trump() == TRUMPS);
  const int suit = GetSuitOfLeadCard(true);
  // Both defenders have played, so the card to beat is whichever of theirs is winning, not
  // necessarily the lead.
  const CardCode w = WinningCard();
  const CardCode middle = MiddleCard();
  if (suit == TRUMPS) {
    if (Jacks() == 0) return Say(GetTheLowestCard(false), "GetTheLowestCard");
    SKAT_PICK(GetTheLowestJackHigherThanThisSuit(GetSuit(w)), "step 3: the lowest higher jack");
    return Say(GetLowestCountingTrump(), "GetLowestCountingTrump");
  }
  const bool trumped = MiddlemanTrumpedLead();
  if (CountMySuit(suit, false) > 0) {
    if (trumped || !CanBeat(suit, w)) return Say(GetLowestCardInThisSuit(suit, false), "step 1: the lowest");
    // Only an expert gives up this cheap trick. The seat could win it, but with the ace gone and
    // the 10 in another place it keeps its higher card for later.
    if (IsExpert() && IsPlayed(MakeCard(ACEHIGH, suit)) && !MyHandHasCard(TEN, suit) &&
        !IsPlayed(MakeCard(TEN, suit)) && TrickPoints() < 10 && !IsOpenOrSchwarz())
      return Say(GetLowestCardInThisSuit(suit, false), "step 1: the lowest, the 10 still out");
    return Say(GetMyHighestCardInThisSuit(suit, false), "step 1: the highest");
  }
  // More than 4 points justify a jack: a king and a queen make 7 and are ruffed, a king and a 9
  // make 4 and are not. If the middle hand ruffed, a higher jack is needed, and lacking one the
  // seat discards.
  if (Jacks() > 0 && (TrickPoints() > 4 || IsOpenOrSchwarz())) {
    if (!trumped) SKAT_PICK(GetLowestCountingTrump(), "GetLowestCountingTrump");
    else SKAT_PICK(GetTheLowestJackHigherThanThisSuit(GetSuit(middle)), "GetHighestCountingUnsafeTrump");
  }
  return Say(GetTheLowestSingleton(), kLowestSingleton);
}

CardCode SkatAI::GetDefenderPlaysEndAndSoloistLedInGrand() {
  const int suit = GetSuitOfLeadCard(true);
  const CardCode lead = LeadCard();
  // The declarer led, so the lead losing means that the partner is winning and points may be
  // added.
  const bool declarerWinning = IsLeadCardWinning();
  if (suit == TRUMPS) {
    if (Jacks() > 0) {
      if (declarerWinning) SKAT_PICK(GetTheLowestJackHigherThanThisSuit(GetSuit(lead)), "the lowest higher jack");
      return Say(GetLowestCountingTrump(), "GetLowestCountingTrump");
    }
    if (!declarerWinning) return Say(GetTheHighestCountingUnsafeCard(), "GetTheHighestCountingUnsafeCard");
    return Say(GetTheLowestSingleton(), kLowestSingleton);
  }
  if (CountMySuit(suit, false) > 0) {
    if (declarerWinning) {
      if (!CanBeat(suit, lead)) return Say(GetLowestCardInThisSuit(suit, false), "step 2: the lowest");
      if (KeepsAceBack(suit, 5))
        return Say(GetLowestCardInThisSuit(suit, false), "GetTheSecondHighestCardInThisSuit(leadSuit)");
    }
    // Reached when the partner is winning or when the seat can beat the declarer and does not hold
    // its ace back, so the points go to the defenders.
    return Say(GetTheHighestCountingCardInThisSuit(suit, false), "step 2: the card with the most points");
  }
  if (!declarerWinning) return Say(GetTheHighestCountingUnsafeCard(), "GetTheHighestCountingUnsafeCard");
  // A worthless trick is ruffed too when the singleton it would otherwise discard is an ace or 10,
  // since that would hand the declarer at least 10 points.
  if (Jacks() > 0 && (TrickPoints() > 4 || Points(GetTheLowestSingleton()) > 9))
    SKAT_PICK(GetLowestCountingTrump(), "GetLowestCountingTrump");
  return Say(GetTheLowestSingleton(), kLowestSingleton);
}

CardCode SkatAI::GetDefenderPlaysEndAndPartnerLedInGrand() {
  const int suit = GetSuitOfLeadCard(true);
  const CardCode middle = MiddleCard();
  // The declarer sits in the middle here, so a losing lead means the middle card is the one to
  // beat.
  const bool partnerWinning = IsLeadCardWinning();
  if (suit == TRUMPS) {
    if (Jacks() > 0) {
      if (!partnerWinning) SKAT_PICK(GetTheLowestJackHigherThanThisSuit(GetSuit(middle)), "the lowest higher jack");
      return Say(GetLowestCountingTrump(), "GetLowestCountingTrump");
    }
    if (!partnerWinning) return Say(GetTheLowestCard(false), "GetTheLowestCard");
    return Say(GetTheHighestCountingUnsafeCard(), "GetTheHighestCountingUnsafeCard");
  }
  const bool trumped = MiddlemanTrumpedLead();
  if (CountMySuit(suit, false) > 0) {
    if (!partnerWinning && (trumped || !CanBeat(suit, middle)))
      return Say(GetLowestCardInThisSuit(suit, false), "step 2: the lowest");
    // Even a trick the seat could win may be left to the declarer to keep the ace, but not when
    // the declarer's card is a 10, which is worth capturing.
    if (!partnerWinning && KeepsAceBack(suit, 6) && GetRank(middle) != TEN)
      return Say(GetLowestCardInThisSuit(suit, false), "GetTheSecondHighestCardInThisSuit(leadSuit)");
    return Say(GetTheHighestCountingCardInThisSuit(suit, false), "step 2: the card with the most points");
  }
  if (partnerWinning) return Say(GetTheHighestCountingUnsafeCard(), "GetTheHighestCountingUnsafeCard");
  if (Jacks() > 0) {
    // An unruffed trick must be worth a jack, by its own points or by the costly discard it saves.
    // Once the declarer has ruffed, a higher jack is played whatever the trick is worth.
    if (!trumped && (TrickPoints() > 4 || Points(GetTheLowestSingleton()) > 9))
      SKAT_PICK(GetLowestCardInThisSuit(TRUMPS, false), "step 3: the lowest jack");
    if (trumped) SKAT_PICK(GetTheLowestJackHigherThanThisSuit(GetSuit(middle)), "step 3: the lowest higher jack");
  }
  return Say(GetTheLowestSingleton(), kLowestSingleton);
}
