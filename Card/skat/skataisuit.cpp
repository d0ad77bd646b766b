// The computer seat's card: the dispatch by contract, role and place in the
// trick, and the rule lists of the suit games. Each list is ordered: the
// first step that applies and names a card gives it, and its line goes to
// the debug output.
#include "Card/skat/skatai.h"

#include <string>

#include "Card/skat/skataisteps.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"

// Chooses one card for a seat and makes sure it is legal. DecideCard loads the seat through
// SetPlayer, which has to come first because the steps read the hand and the trick from members,
// and it settles forced plays itself. DispatchCard then picks a rule list by contract, role and
// place in the trick. The lists in the rest of the code serve suit games: leads, second hand and
// third hand, each split by declarer and defender. A list that names no card, or an illegal one,
// is replaced by the first legal card, so a mistake in a rule costs quality but never breaks the
// game.
CardCode SkatAI::DecideCard(int player, int skill) {
  if (!SetPlayer(player, skill)) return EMPTY_CARD;
  int legal = 0;
  CardCode only = EMPTY_CARD;
  for (int i = 0; i < SKAT_HAND_SIZE; ++i)
    if (m_pHand[i] != EMPTY_CARD && m_rState.IsLegalPlay(player, m_pHand[i], 0)) {
      ++legal;
      only = m_pHand[i];
    }
  if (legal == 0) {
    ASSERT(false);
    return EMPTY_CARD;
  }
  // A forced card skips the rule lists, so m_pRule is set here; otherwise it would still name the
  // list of an earlier decision.
  if (legal == 1) {
    m_pRule = "the only legal card";
    return only;
  }
  CardCode card = DispatchCard();
  // An empty result means that every step of the list passed. The count in m_iFallThroughs and the
  // debug line, which names the list through m_pRule, show which one has the gap.
  if (card == EMPTY_CARD) {
    ++m_iFallThroughs;
    DebugPrintf("%s names no card: the first legal one\n", m_pRule);
    ASSERT(false);
    card = FirstLegal();
  }
  if (!IsLegal(card)) {
    // The last check: whatever went wrong above, an illegal card never
    // leaves the hand.
    ASSERT(false);
    card = FirstLegal();
  }
  return card;
}

CardCode SkatAI::DispatchCard() {
  const int contract = m_rState.GetContract();
  const int pos = Position();
  const bool declarer = IsDeclarer();
  const bool open = m_rState.IsOpenAnnounced();
  // Runs before the list itself, so m_pRule already names the right list if that list comes back
  // empty.
  auto enter = [&](const char* name) {
    m_pRule = name;
    DebugPrintf("Player %d: %s\n", m_iPlayer, name);
  };
// The comma operator fixes the order, enter first and then the call, and the value of the whole is
// the card from the list. Using one name for both the text and the call keeps them from drifting
// apart.
#define SKAT_RULE(name) (enter(#name), name())
  if (contract == SKATCT_RAMSCH) {
    if (pos == 0) return SKAT_RULE(GetPlayerLeadInRamschGame);
    return pos == 1 ? SKAT_RULE(GetPlayerPlaysMiddleInRamschGame) : SKAT_RULE(GetPlayerPlaysEndInRamschGame);
  }
  if (contract == SKATCT_NULL) {
    if (declarer) {
      if (pos == 0) return SKAT_RULE(GetSoloistLeadInNull);
      return pos == 1 ? SKAT_RULE(GetSoloistPlaysMiddleInNull) : SKAT_RULE(GetSoloistPlaysEndInNull);
    }
    // Against an open Null only the lead has a list of its own; second and third hand share theirs
    // with the closed game.
    if (pos == 0) return open ? SKAT_RULE(GetDefenderLeadAgainstOpenNull) : SKAT_RULE(GetDefenderLeadInNull);
    if (pos == 1)
      return IsDeclarerLeader() ? SKAT_RULE(GetDefenderPlaysMiddleAndSoloistLedInNull)
                                : SKAT_RULE(GetDefenderPlaysMiddleAndPartnerLedInNull);
    return IsDeclarerLeader() ? SKAT_RULE(GetDefenderPlaysEndAndSoloistLedInNull)
                              : SKAT_RULE(GetDefenderPlaysEndAndPartnerLedInNull);
  }
  if (contract == SKATCT_GRAND) {
    if (declarer) {
      if (pos == 0)
        return open || m_rState.IsSchwarzAnnounced() ? SKAT_RULE(GetSoloistLeadInOpenGrand)
                                                     : SKAT_RULE(GetSoloistLeadInGrand);
      return pos == 1 ? SKAT_RULE(GetSoloistPlaysMiddleInGrand) : SKAT_RULE(GetSoloistPlaysEndInGrand);
    }
    if (pos == 0) {
      if (open) return SKAT_RULE(GetDefenderLeadAgainstOpenGrand);
      return IsPartnerPlayingSecond() ? SKAT_RULE(GetDefenderLeadWhenSoloistPlaysThirdInGrand)
                                      : SKAT_RULE(GetDefenderLeadWhenSoloistPlaysSecondInGrand);
    }
    if (pos == 1)
      return IsDeclarerLeader() ? SKAT_RULE(GetDefenderPlaysMiddleAndSoloistLedInGrand)
                                : SKAT_RULE(GetDefenderPlaysMiddleAndPartnerLedInGrand);
    return IsDeclarerLeader() ? SKAT_RULE(GetDefenderPlaysEndAndSoloistLedInGrand)
                              : SKAT_RULE(GetDefenderPlaysEndAndPartnerLedInGrand);
  }
  // Ramsch, Null and Grand have all returned by now. Any other contract that is not a suit game
  // gets EMPTY_CARD, which DecideCard turns into the first legal card.
  if (!IsThisASuitGame()) {
    enter("no rule list for this contract");
    return EMPTY_CARD;
  }
  if (declarer) {
    if (pos == 0) return SKAT_RULE(GetSoloistLeadInSuitGame);
    return pos == 1 ? SKAT_RULE(GetSoloistPlaysMiddleInSuitGame) : SKAT_RULE(GetSoloistPlaysEndInASuitGame);
  }
  if (pos == 0)
    return IsPartnerPlayingSecond() ? SKAT_RULE(GetDefenderLeadWhenSoloistPlaysThirdInSuitGame)
                                    : SKAT_RULE(GetDefenderLeadWhenSoloistPlaysSecondInSuitGame);
  if (pos == 1)
    return IsDeclarerLeader() ? SKAT_RULE(GetDefenderPlaysMiddleHandAndSoloistLedInSuitGame)
                              : SKAT_RULE(GetDefenderPlaysMiddleAndPartnerLedInSuitGame);
  return IsDeclarerLeader() ? SKAT_RULE(GetDefenderPlaysEndAndSoloistLedInASuitGame)
                            : SKAT_RULE(GetDefenderPlaysEndAndPartnerLedInASuitGame);
#undef SKAT_RULE
}

// ---- Declarer leads ----

bool SkatAI::ShouldDrawTrumps() const {
  // Decides whether the declarer goes on leading trumps. The tests are ordered: the highest trump
  // is a must, a poor hand then draws without further thought, and only other hands weigh length
  // and risk.
  const int t = Trump();
  if (!IHaveHighestCardInThisSuit(t)) return false;
  if (IsPoor()) return true;
  if (AmIShortOfTrumps()) return false;
  const CardCode ace = MakeCard(ACEHIGH, t), ten = MakeCard(TEN, t);
  // With ace and ten of trumps each held or already played, no rich trump is left to catch, so a
  // trump lead that IsSafeToLead refuses is not worth making.
  if (!IsSafeToLead(t) && (Mine(ace) || IsPlayed(ace)) && (Mine(ten) || IsPlayed(ten))) return false;
  const int left = HowManyTrumpLeft();
  const int top = CountTopTrumpWinners();
  // With many trumps out, more sure winners are asked for. With 8 left, 2 top trumps are enough
  // and 1 is not; with 10 left, 2 are refused and 3 accepted. With 6 or fewer left this test does
  // not apply.
  if (!IsMiddle() && left > 6 && (left > 9 || top < 2)) return top > 2;
  return true;
}

CardCode SkatAI::GetSoloistLeadInSuitGame() {
  const int t = Trump();
  const CardCode ace = MakeCard(ACEHIGH, t), ten = MakeCard(TEN, t);
  const CardCode lowTrump = GetLowestCardInThisSuit(t, false);
  // True when the lowest trump is a seven, eight, nine, queen or king, a card that can be led
  // without giving up a jack, ten or ace.
  const bool lowHeld = lowTrump != EMPTY_CARD && GetRank(lowTrump) != TEN && GetRank(lowTrump) != JACK &&
                       GetRank(lowTrump) != ACEHIGH;
  const bool topTwo = (Mine(ace) && Mine(ten)) || (Mine(ace) && IsPlayed(ten)) || (Mine(ten) && IsPlayed(ace));
  // The declarer has the rich trumps covered but not the highest one, so while more than 7 trumps
  // are left it leads a lesser trump to draw the jacks above it. A ten is never led for this.
  if (topTwo && !IHaveHighestCardInThisSuit(t) && lowHeld && HowManyTrumpLeft() > 7 && IsSafeToLead(t)) {
    if (HasJackLowerThan(CLUBS)) SKAT_PICK(GetTheLowestJackHigherThanThisSuit(0), "step 1");
    const CardCode low = GetLowestCountingTrump();
    if (GetRank(low) != TEN) SKAT_PICK(low, "GetLowestCountingTrump");
  }
  if (ShouldDrawTrumps()) SKAT_PICK(GetTheLowestTrumpThatStillWins(), "GetTheLowestTrumpThatStillWins");
  if (!IsPoor() && !IsOpenOrSchwarz() && HowManyTrumpDoIHave() > 4) {
    for (int s : kSkatSuits) {
      if (s == t) continue;
      // Looks for exact holdings. From ace, king, nine or ace, ten, eight the small card is led
      // and the high ones are kept for later tricks.
      auto has = [&](int r) { return MyHandHasCard(r, s); };
      const int n = CountMySuit(s, false);
      const std::string three = "GetParticularCardWhenThreeInASuit: " + std::to_string(s);
      if (n == 3 && has(ACEHIGH) && has(KING) && has(NINE)) SKAT_PICK(MakeCard(NINE, s), three.c_str());
      if (n == 3 && has(ACEHIGH) && has(TEN) && has(EIGHT)) SKAT_PICK(MakeCard(EIGHT, s), three.c_str());
      // From ace, eight, seven the ace is led, but only while the ten may still be with a
      // defender. A ten the declarer knows to be in the skat rules this out; in a hand game the
      // skat has not been looked at, so that test is skipped.
      if (n == 3 && has(ACEHIGH) && has(EIGHT) && has(SEVEN) && !IsPlayed(MakeCard(TEN, s)) &&
          (m_rState.IsHandGame() || !IsKnownSkatCard(TEN, s)))
        SKAT_PICK(MakeCard(ACEHIGH, s), three.c_str());
      if (n == 4 && has(ACEHIGH) && has(KING) && has(QUEEN) && has(NINE))
        SKAT_PICK(MakeCard(NINE, s), ("GetParticularCardWhenFourInASuit: " + std::to_string(s)).c_str());
    }
  }
  for (int s : kSkatSuits)
    if (s != t && IHaveHighestCardInThisSuit(s) && IsSafeLeadForDeclarer(s))
      SKAT_PICK(GetMyHighestCardInThisSuit(s, false), ("GetMyHighestCardInThisSuit: " + std::to_string(s)).c_str());
  // Without the highest trump the declarer may still lead a small one, but not a jack and not a
  // card worth 10 or more, which a higher trump would capture.
  if (HowManyTrumpDoIHave() > 0 && IsSafeToLead(t) && !IHaveHighestCardInThisSuit(t)) {
    const CardCode low = GetLowestCountingTrump();
    if (Points(low) < 10 && HowManyTrumpLeft() > 0 && GetRank(low) != JACK) SKAT_PICK(low, "GetLowestCountingTrump");
  }
  if (!IsPoor() && HasLowNonTrumpSingleton())
    SKAT_PICK(GetLowestNonTrumpSingletonBelowTen(), "GetLowestNonTrumpSingletonBelowTen");
  if (!IsOpenOrSchwarz())
    for (int s : kSkatSuits)
      if (s != t && CountMySuit(s, false) == 1 && MyHandHasCard(TEN, s) && IsSafeToLead(s))
        SKAT_PICK(MakeCard(TEN, s), "step 7: a lone 10");
  // Leads low while the ace of the suit is unplayed, so that the ace may fall on a small card and
  // leave the 10 high. With eight and ten, the eight goes.
  for (int s : kSkatSuits) {
    const CardCode low = GetLowestCardInThisSuit(s, false);
    if (s != t && low != EMPTY_CARD && IsSafeToLead(s) && CountMySuit(s, false) >= 2 && GetRank(low) < TEN &&
        MyHandHasCard(TEN, s) && !IsPlayed(MakeCard(ACEHIGH, s)))
      SKAT_PICK(low, "step 8: low under the 10");
  }
  for (int s : kSkatSuits) {
    const CardCode low = GetLowestCardInThisSuit(s, false);
    if (s != t && low != EMPTY_CARD && IsSafeToLead(s) && GetRank(low) < TEN) SKAT_PICK(low, "step 9: a low card");
  }
  const CardCode single = GetLowestNonTrumpSingleton();
  // The lone card left to lead is above a nine, so a trump that still wins is led first, as long
  // as there are trumps to draw and the hand is not short of them.
  if (single != EMPTY_CARD && GetRank(single) > 9 && IHaveHighestCardInThisSuit(t) && AreTrumpsOutstanding() &&
      !AmIShortOfTrumps())
    SKAT_PICK(GetTheLowestTrumpThatStillWins(), "GetTheLowestTrumpThatStillWins");
  return Say(GetTheLowestSingleton(), kLowestSingleton);
}

// ---- Defender leads ----

CardCode SkatAI::GetDefenderLeadWhenSoloistPlaysSecondInSuitGame() {
  const int t = Trump();
  if (AmIStrongInTrumps() && IHaveHighestCardInThisSuit(t))
    SKAT_PICK(GetTheLowestTrumpThatStillWins(), "GetTheLowestTrumpThatStillWins");
  const int trumps = HowManyTrumpDoIHave();
  // Leading a lone card makes the seat void, so that it can ruff the suit later. A lone ten is
  // left out because it could be lost to the ace.
  if (IsExpert() && (trumps == 3 || trumps == 5) && IsPartnerPlayingThird())
    for (int s : kSkatSuits) {
      const CardCode c = GetLowestCardInThisSuit(s, false);
      if (s != t && CountMySuit(s, false) == 1 && GetRank(c) != TEN) SKAT_PICK(c, "step 2: a singleton");
    }
  const int longest = GetLongestSuit();
  // GetLongestSuit can answer 100 or the trump suit, and both mean that there is no side suit to
  // lead from.
  const bool side = longest != 100 && longest != t;
  const bool lowRun = side && GetTopOfLowRun(longest) == NINE;
  if (side && trumps == 4 && !lowRun) SKAT_PICK(GetMyHighestCardInThisSuit(longest, false), "step 3: top of the longest");
  // The best card out of a suit is led if the declarer is not expected to ruff it. On the first
  // trick a holding of exactly two cards is passed over.
  for (int s : kSkatSuits)
    if (s != t && IHaveHighestCardInThisSuit(s) && IsSuitSafeFromDeclarer(s) &&
        !(CountMySuit(s, false) == 2 && m_rState.GetTrickNumber() == 1))
      SKAT_PICK(GetMyHighestCardInThisSuit(s, false), ("GetMyHighestCardInThisSuit: " + std::to_string(s)).c_str());
  if (!side || lowRun) return Say(GetTheLowestSingleton(), kLowestSingleton);
  return LeadFromLongest(longest);
}

// The longest suit's lead: its top when it is the best card out, the card
// under a 10 that heads it, else its lowest.
CardCode SkatAI::LeadFromLongest(int suit) {
  if (IHaveHighestCardInThisSuit(suit)) SKAT_PICK(GetMyHighestCardInThisSuit(suit, false), "the top of the longest suit");
  const CardCode top = GetMyHighestCardInThisSuit(suit, false);
  // The count makes sure that there is a card under the 10. A lone 10 passes this step and is led
  // by the last line as the lowest of its suit.
  if (GetRank(top) == TEN && CountMySuit(suit, false) > 1)
    SKAT_PICK(GetMyNextLowerCard(top, false), "the card under the 10 of the longest suit");
  return Say(GetLowestCardInThisSuit(suit, false), "the lowest of the longest suit");
}

CardCode SkatAI::GetDefenderLeadWhenSoloistPlaysThirdInSuitGame() {
  const int t = Trump();
  if (AmIStrongInTrumps() && IHaveHighestCardInThisSuit(t))
    SKAT_PICK(GetTheLowestTrumpThatStillWins(), "GetTheLowestTrumpThatStillWins");
  // Short suits get the first look, where fewer cards are held than half of those left, rounded
  // down: with 7 left the limit is 3, so at most two may be held. The loop after this one takes
  // the same winners from suits of any length.
  for (int s : kSkatSuits)
    if (s != t && IHaveHighestCardInThisSuit(s) && IsSuitSafeFromDeclarer(s) &&
        CountMySuit(s, false) < HowManyLeftInSuit(s, false) / 2)
      SKAT_PICK(GetMyHighestCardInThisSuit(s, false), ("GetMyHighestCardInThisShortSuit: " + std::to_string(s)).c_str());
  for (int s : kSkatSuits)
    if (s != t && IHaveHighestCardInThisSuit(s) && IsSuitSafeFromDeclarer(s))
      SKAT_PICK(GetMyHighestCardInThisSuit(s, false), ("GetMyHighestCardInThisSuit: " + std::to_string(s)).c_str());
  auto usable = [&](int s) {
    // The range is tested first because the suit finders may answer with a value that is not one
    // of the four suits, and the later tests need a real one.
    if (s < CLUBS || s > SPADES || s == t || CountMySuit(s, false) == 0) return false;
    if (CountMySuit(s, false) == 2 && m_rState.GetTrickNumber() == 1) return false;
    return GetRank(GetLowestCardInThisSuit(s, false)) != TEN;
  };
  int s = GetShortSuitWithManyLeft();
  if (!usable(s)) s = GetShortestSuit();
  if (!usable(s)) return Say(GetTheLowestSingleton(), kLowestSingleton);
  return Say(GetLowestCardInThisSuit(s, false), "step 4: the lowest of a short suit");
}

// ---- Second hand ----

CardCode SkatAI::GetSoloistPlaysMiddleInSuitGame() {
  const int t = Trump();
  const CardCode lead = LeadCard();
  const int suit = GetSuitOfLeadCard(true);
  if (suit == t) {
    if (IsVoidIn(t, false) && HowManyTrumpDoIHave() == 0) return Say(GetTheLowestCard(false), "GetTheLowestCard");
    // While the end hand may still hold trumps, strength is spent by the worth of the lead: 10 or
    // more calls for a trump that wins, a queen or king for a low jack, and less only for a small
    // trump.
    if (!IsEndHandOutOfSuit(t)) {
      if (Points(lead) > 9 && IHaveHighestCardInThisSuit(t))
        SKAT_PICK(GetTheLowestTrumpThatStillWins(), "GetTheLowestTrumpThatStillWins");
      if (Points(lead) > 2 && HasJackLowerThan(CLUBS)) SKAT_PICK(GetTheLowestJackHigherThanThisSuit(0), "step 1");
    } else if (GetRank(lead) == JACK) {
      // The end hand has no trump left to go over, so the cheapest jack that beats the lead is
      // enough.
      SKAT_PICK(GetTheLowestJackHigherThanThisSuit(GetSuit(lead)), "GetTheLowestJackHigherThanThisSuit");
    } else if (CanBeat(t, lead)) {
      // Whatever wins here is not overtaken, so the winning trump with the most points is played
      // to bring those points home.
      SKAT_PICK(GetMyHighestCountingCardInThisSuitHigherThanThisRank(t, lead),
                "GetMyHighestCountingCardInThisSuitHigherThanThisRank");
    }
    return Say(GetLowestCountingTrump(), "GetLowestCountingTrump");
  }
  if (CountMySuit(suit, false) == 0) {
    if (HowManyTrumpDoIHave() == 0) return Say(GetTheLowestCard(false), "GetTheLowestCard");
    // The end hand can still follow suit and so may not ruff, which makes this a good moment to
    // bring home a rich trump that a missing higher trump could capture later.
    if (!IsEndHandOutOfSuit(suit) && !IHaveHighestCardInThisSuit(t))
      for (int r : {ACEHIGH, TEN, KING})
        if (MyHandHasCard(r, t)) SKAT_PICK(MakeCard(r, t), "step 2: a high trump");
    if (Points(lead) > 9 && WillEndHandRuff(suit))
      SKAT_PICK(GetMyHighestCardInThisSuit(t, false), "step 2: the highest trump");
    // Neither the lead nor the best card out of the suit is worth 10, so little is lost by letting
    // the trick go. A lone card below 10 points is thrown instead of spending a trump.
    if (Points(lead) < 10 && Points(HighestOutstanding(suit, false)) < 10) {
      const CardCode single = GetTheLowestSingleton();
      if (Points(single) < 10) SKAT_PICK(single, kLowestSingleton);
    }
    return Say(GetLowestCardInThisSuit(t, false), "step 2: the lowest trump");
  }
  // The best card out is played only if the end hand is not expected to ruff it; otherwise the
  // steps below try to win more cheaply or give a low card.
  if (IHaveHighestCardInThisSuit(suit) && !WillEndHandRuff(suit))
    SKAT_PICK(GetMyHighestCardInThisSuit(suit, false), "step 3: the best card out");
  if (IsPoor() || !CanBeat(suit, lead)) return Say(GetLowestCardInThisSuit(suit, false), "step 3: the lowest");
  return Say(GetMyLowestCardAbove(suit, lead), "step 3: the next card above");
}

CardCode SkatAI::GetDefenderPlaysMiddleAndPartnerLedInSuitGame() {
  const int t = Trump();
  const CardCode lead = LeadCard();
  const int suit = GetSuitOfLeadCard(true);
  if (suit == t && HowManyTrumpDoIHave() > 0) {
    // The partner's trump cannot be beaten, so the trick is the defenders' and the trump with the
    // most points is added to it.
    if (IsLeadCardHighest())
      SKAT_PICK(GetTheHighestCountingCardInThisSuit(t, false), "GetTheHighestCountingCardInThisSuit(trumpSuit)");
    if (IHaveHighestCardInThisSuit(t)) SKAT_PICK(GetTheLowestTrumpThatStillWins(), "GetTheLowestTrumpThatStillWins");
    return Say(GetLowestCountingTrump(), "GetLowestCountingTrump");
  }
  const bool safe = IsSuitSafeFromDeclarer(suit);
  // The branch above took every hand that holds trumps, so this one is void in them and can only
  // throw off: points if the partner's lead will stand, else the lowest card.
  if (suit == t) {
    if (!(IsLeadCardHighest() && safe)) return Say(GetTheLowestCard(false), "GetTheLowestCard");
    return Say(GetTheHighestCountingCard(false), "GetTheHighestCountingCard");
  }
  if (CountMySuit(suit, false) > 0) {
    // The declarer still plays after this seat, so a high card is risked only if the partner or
    // this seat has the best card out and no ruff is expected.
    if ((IsLeadCardHighest() || IHaveHighestCardInThisSuit(suit)) && safe)
      return Say(GetMyHighestCardInThisSuit(suit, false), "GetMyHighestCardInThisSuit(leadSuit)");
    return Say(GetLowestCardInThisSuit(suit, false), "GetLowestCardInThisSuit(leadSuit)");
  }
  if (IsLeadCardHighest() && safe) SKAT_PICK(GetTheHighestCountingCard(false), "GetTheHighestCountingCard");
  if (HowManyTrumpDoIHave() == 0) return Say(GetTheLowestSingleton(), kLowestSingleton);
  const CardCode single = GetTheLowestSingleton();
  if (HowManyTrumpDoIHave() == 4 && Points(lead) < 10 && Points(single) < 10) SKAT_PICK(single, kLowestSingleton);
  // The partner led the 10 and the declarer may still have to follow suit, perhaps with the ace.
  // Ruffing saves the 10, with the richest trump that is not a jack because the declarer cannot
  // ruff over it while following suit.
  if (safe && Points(lead) == 10 && !IsDeclarerOutOfSuit(suit, false)) {
    const CardCode most = GetTheHighestCountingCardInThisSuit(t, false);
    if (GetRank(most) != JACK) SKAT_PICK(most, "GetTheHighestCountingCardInThisSuit(trumpSuit)");
    const CardCode low = GetLowestCountingTrump();
    if (GetRank(low) != JACK) SKAT_PICK(low, "GetLowestCountingTrump()");
  }
  if (Points(lead) > 9 && IHaveHighestCardInThisSuit(t) && !safe)
    SKAT_PICK(GetMyHighestCardInThisSuit(t, false), "GetMyHighestCardInThisSuit(trumpSuit)");
  const CardCode low = GetLowestCountingTrump();
  // The lone card would give away an ace or ten, so a cheap trump is played in its place.
  if (Points(single) > 9 && Points(low) < 10) SKAT_PICK(low, "GetLowestCountingTrump");
  return Say(single, kLowestSingleton);
}

CardCode SkatAI::GetDefenderPlaysMiddleHandAndSoloistLedInSuitGame() {
  const int t = Trump();
  const CardCode lead = LeadCard();
  const int suit = GetSuitOfLeadCard(true);
  const int r = GetRank(lead);
  const int h = GetHighestOutstandingRank(suit);
  if (suit == t) {
    if (HowManyTrumpDoIHave() == 0) {
      // The partner plays last and is unlikely to win against a jack, a lead worth 10 or more, or
      // when out of trumps. Ranks are compared only if the highest card out is no jack, because a
      // jack beats every plain trump whatever its rank number. In the other cases points are added
      // for the partner.
      if (r == JACK || Points(lead) > 9 || IsPartnerOutOfSuit(t, false) || (r >= h && h != JACK))
        return Say(GetTheLowestCard(false), "GetTheLowestCard");
      return Say(GetTheHighestCountingUnsafeCard(), "GetTheHighestCountingCard");
    }
    if (r == JACK) {
      // A higher jack is spent only when the cheapest trump is above a nine. With a seven, eight
      // or nine of trumps at hand, that small card goes and the jack is kept.
      if (HasJackHigherThan(GetSuit(lead)) && GetRank(GetLowestCountingTrump()) > 9)
        SKAT_PICK(GetTheLowestJackHigherThanThisSuit(GetSuit(lead)),
                  "GetTheLowestJackHigherThanThisSuit(GetSuitOfLeadCard)");
      return Say(GetLowestCountingTrump(), "GetLowestCountingTrump");
    }
    // The seat can beat a plain trump. Over a ten or better it wins with as many points as it can;
    // over a lower one it prefers to be rid of a rich trump that it might lose later.
    if (CanBeat(t, lead)) {
      if (r > 9)
        SKAT_PICK(GetMyHighestCountingCardInThisSuitHigherThanThisRank(t, lead),
                  "GetMyHighestCountingCardInThisSuitHigherThanThisRank(leadSuit, leadRank)");
      SKAT_PICK(GetHighestCountingUnsafeTrump(), "GetHighestCountingUnsafeTrump()");
    }
    return Say(GetLowestCountingTrump(), "GetLowestCountingTrump");
  }
  if (CountMySuit(suit, false) == 0) {
    // Adds points when the partner may still win the trick. The ten is named separately because it
    // beats king and queen although its rank number is lower, so r < h alone would miss a king led
    // with the ten still out.
    if (Points(lead) <= 9 && !IsPartnerOutOfSuit(suit, false) && (r < h || h == TEN))
      SKAT_PICK(GetTheHighestCountingUnsafeCard(), "GetTheHighestCountingCard");
    if (WillPartnerRuff(suit)) SKAT_PICK(GetTheHighestCountingUnsafeCard(), "GetTheHighestCountingCard");
    if (HowManyTrumpDoIHave() == 0 || Points(lead) < 10) return Say(GetTheLowestSingleton(), kLowestSingleton);
    const CardCode most = GetTheHighestCountingCardInThisSuit(t, false);
    // A jack counts 2, less than queen, king, ten or ace, so getting one as the richest trump
    // means that none of those is held and a low trump has to do.
    if (GetRank(most) == JACK) return Say(GetLowestCardInThisSuit(t, false), "GetLowestCardInThisSuit(trumpSuit, false)");
    return Say(most, "GetTheHighestCountingCardInThisSuit(trumpSuit)");
  }
  // Keeps the high cards back even when it could win: three cards held, at least six left in the
  // suit, four or more trumps and a lead of nine or lower.
  if (!CanBeat(suit, lead) ||
      (CountMySuit(suit, false) == 3 && HowManyLeftInSuit(suit, false) > 5 && HowManyTrumpDoIHave() > 3 && r <= 9))
    return Say(GetLowestCardInThisSuit(suit, false), "GetLowestCardInThisSuit(leadSuit)");
  return Say(GetMyHighestCardInThisSuit(suit, false), "GetMyHighestCardInThisSuit(leadSuit)");
}

// ---- Third hand ----

CardCode SkatAI::GetSoloistPlaysEndInASuitGame() {
  const int t = Trump();
  const int suit = GetSuitOfLeadCard(true);
  const CardCode w = WinningCard();
  const CardCode middle = MiddleCard();
  if (suit == t) {
    if (HowManyTrumpDoIHave() == 0) return Say(GetTheLowestCard(false), "GetTheLowestCard");
    // The declarer plays last, so the cheapest jack over the winning one takes the trick for
    // certain.
    if (GetRank(w) == JACK)
      SKAT_PICK(GetTheLowestJackHigherThanThisSuit(GetSuit(w)), "GetTheLowestJackHigherThanThisSuit(winningSuit)");
    if (GetRank(w) != JACK && CanBeat(t, w))
      SKAT_PICK(GetMyHighestCountingCardInThisSuitHigherThanThisRank(t, w),
                "GetMyHighestCountingCardInThisSuitHigherThanThisRank(trumpSuit, GetHighestRankPlayed())");
    return Say(GetLowestCountingTrump(), "GetLowestCountingTrump");
  }
  const bool trumped = MiddlemanTrumpedLead();
  if (CountMySuit(suit, false) > 0) {
    if (trumped) return Say(GetLowestCardInThisSuit(suit, false), "step 2: the middle trumped");
    if (!CanBeat(suit, w)) return Say(GetLowestCardInThisSuit(suit, false), "GetLowestCardInThisSuit(leadSuit)");
    // The ace is held back to catch the ten later. With ace and nine on a trick of eight and king,
    // worth 4 points, the nine is played; from 10 points on the ace takes the trick at once.
    if (IsExpert() && MyHandHasCard(ACEHIGH, suit) && !MyHandHasCard(TEN, suit) && !IsPlayed(MakeCard(TEN, suit)) &&
        TrickPoints() < 10)
      return Say(GetLowestCardInThisSuit(suit, false),
                 "Trying to get the Ten with my Ace later, GetLowestCardInThisSuit(leadSuit)");
    return Say(GetMyHighestCardInThisSuit(suit, false), "GetMyHighestCardInThisSuit(leadSuit)");
  }
  if (HowManyTrumpDoIHave() == 0) return Say(GetTheLowestCard(false), "GetTheLowestCard");
  // A trick worth under 4 points is let go for the lowest card. If even that card is above a nine
  // and no trump, giving it away would cost more, so the trick is ruffed instead.
  if (TrickPoints() < 4 && !trumped) {
    const CardCode low = GetTheLowestCard(false);
    if (GetRank(low) > 9 && !m_rState.IsTrump(low))
      return Say(GetHighestCountingUnsafeTrump(), "GetHighestCountingUnsafeTrump");
    return Say(low, "GetTheLowestCard");
  }
  if (trumped && GetRank(middle) != JACK) {
    // No seat plays after this one, so a ruff over the middle's trump is final and carries as many
    // points as it can. Without a higher trump, none is wasted.
    if (CanBeat(t, middle))
      SKAT_PICK(GetMyHighestCountingCardInThisSuitHigherThanThisRank(t, middle),
                "GetMyHighestCountingCardInThisSuitHigherThanThisRank(trumpSuit, GetRankOfMiddleCard())");
    return Say(GetTheLowestSingleton(), kLowestSingleton);
  }
  if (trumped) {
    SKAT_PICK(GetTheLowestJackHigherThanThisSuit(GetSuit(middle)),
              "GetTheLowestJackHigherThanThisSuit(GetSuitOfMiddleCard)");
  } else {
    // The highest trump is held and every jack still left is the declarer's own, so there is no
    // need to hurry ace or ten home and the cheapest trump takes the trick.
    if (IHaveHighestCardInThisSuit(t) && HowManyJacksLeft() == Jacks())
      SKAT_PICK(GetLowestCountingTrump(), "GetLowestCountingTrump");
    if (MyHandHasCard(ACEHIGH, t) || MyHandHasCard(TEN, t))
      SKAT_PICK(GetTheHighestCountingCardInThisSuit(t, false), "step 3: the trump with the most points");
  }
  return Say(GetLowestCountingTrump(), "GetLowestCountingTrump");
}

// The expert's ace kept back: two cards of the suit headed by the ace, a
// long suit still out, its 10 out elsewhere, a cheap trick.
bool SkatAI::KeepsAceBack(int suit, int moreThanLeft) const {
  // Both callers pass 5, so at least six cards of the suit must be left. That gives the suit a
  // fair chance to come round again, with the ten falling to the ace.
  return IsExpert() && GetRank(GetMyHighestCardInThisSuit(suit, false)) == ACEHIGH &&
         HowManyLeftInSuit(suit, true) > moreThanLeft && IsSuitSafeFromDeclarer(suit) &&
         !IsPlayed(MakeCard(TEN, suit)) && !MyHandHasCard(TEN, suit) && CountMySuit(suit, false) == 2 &&
         TrickPoints() < 10 && !IsOpenOrSchwarz();
}

CardCode SkatAI::GetDefenderPlaysEndAndSoloistLedInASuitGame() {
  const int t = Trump();
  const int suit = GetSuitOfLeadCard(true);
  const CardCode w = WinningCard();
  const CardCode lead = LeadCard();
  const bool declarerWinning = IsLeadCardWinning();
  if (suit == t) {
    if (HowManyTrumpDoIHave() == 0) {
      if (declarerWinning) return Say(GetTheLowestCard(false), "GetTheLowestCard");
      return Say(GetTheHighestCountingUnsafeCard(), "GetTheHighestCountingUnsafeCard");
    }
    // The declarer's lead has been beaten by the partner, so this seat adds its richest trump at
    // risk. If there is none, the steps below choose the trump.
    if (!declarerWinning) SKAT_PICK(GetHighestCountingUnsafeTrump(), "GetHighestCountingUnsafeTrump");
    if (GetRank(w) == JACK)
      SKAT_PICK(GetTheLowestJackHigherThanThisSuit(GetSuit(w)),
                "GetTheLowestJackHigherThanThisSuit(GetSuitOfLeadCard(false))");
    if (GetRank(w) != JACK && CanBeat(t, w))
      SKAT_PICK(GetMyHighestCountingCardInThisSuitHigherThanThisRank(t, w),
                "GetMyHighestCountingCardInThisSuitHigherThanThisRank(trumpSuit, GetHighestRankPlayed())");
    return Say(GetLowestCountingTrump(), "GetLowestCountingTrump");
  }
  if (CountMySuit(suit, false) > 0) {
    // These tests matter only while the declarer is winning. Once the partner has the trick, the
    // richest card of the suit is simply added to it.
    if (declarerWinning) {
      if (!CanBeat(suit, lead)) return Say(GetLowestCardInThisSuit(suit, false), "GetLowestCardInThisSuit(leadSuit)");
      if (KeepsAceBack(suit, 5)) return Say(GetLowestCardInThisSuit(suit, false), "step 3: the ace kept back");
    }
    return Say(GetTheHighestCountingCardInThisSuit(suit, false), "GetTheHighestCountingCardInThisSuit(leadSuit)");
  }
  if (declarerWinning) {
    // The trick is ruffed for 5 points or more, or when the lowest card is above a nine and so
    // would cost something to throw away.
    if (HowManyTrumpDoIHave() > 0 && (TrickPoints() > 4 || GetRank(GetTheLowestCard(false)) > 9))
      SKAT_PICK(GetHighestCountingUnsafeTrump(), "GetHighestCountingUnsafeTrump");
    return Say(GetTheLowestSingleton(), kLowestSingleton);
  }
  return Say(GetTheHighestCountingUnsafeCard(), "GetTheHighestCountingUnsafeCard");
}

CardCode SkatAI::GetDefenderPlaysEndAndPartnerLedInASuitGame() {
  const int t = Trump();
  const int suit = GetSuitOfLeadCard(true);
  const CardCode w = WinningCard();
  const CardCode middle = MiddleCard();
  const bool partnerWinning = IsLeadCardWinning();
  if (suit == t) {
    if (HowManyTrumpDoIHave() == 0) {
      if (partnerWinning) return Say(GetTheHighestCountingUnsafeCard(), "GetTheHighestCountingUnsafeCard");
      return Say(GetTheLowestCard(false), "GetTheLowestCard");
    }
    if (partnerWinning) {
      const CardCode unsafe = GetHighestCountingUnsafeTrump();
      // Under 3 points the card is a jack or a trump worth nothing. It adds too little to the
      // partner's trick to be worth giving up, so the lowest trump goes instead.
      if (Points(unsafe) < 3) return Say(GetLowestCardInThisSuit(t, false), "GetLowestCardInThisSuit(leadSuit, false)");
      return Say(unsafe, "GetHighestCountingUnsafeTrump");
    }
    if (GetRank(w) != JACK) {
      if (CanBeat(t, w))
        SKAT_PICK(GetMyHighestCountingCardInThisSuitHigherThanThisRank(t, w),
                  "GetMyHighestCountingCardInThisSuitHigherThanThisRank(trumpSuit, GetHighestRankPlayed())");
      return Say(GetLowestCountingTrump(), "GetLowestCountingTrump");
    }
    if (!HasJackHigherThan(GetSuit(w))) return Say(GetLowestCountingTrump(), "GetLowestCountingTrump");
    return Say(GetTheLowestJackHigherThanThisSuit(GetSuit(w)), "GetTheLowestJackHigherThanThisSuit(GetSuitOfMiddleCard");
  }
  const bool trumped = MiddlemanTrumpedLead();
  if (CountMySuit(suit, false) > 0) {
    // The declarer's middle card is winning, and a card of the suit cannot beat a ruff or a higher
    // card, so as few points as possible are given.
    if (!partnerWinning && (trumped || !CanBeat(suit, middle)))
      return Say(GetLowestCardInThisSuit(suit, false), "GetLowestCardInThisSuit(leadSuit)");
    if (!partnerWinning && KeepsAceBack(suit, 5))
      return Say(GetLowestCardInThisSuit(suit, false), "step 4: the ace kept back");
    // Reached when the partner is winning or this seat can beat the middle card. Either way the
    // trick goes to the defenders, so the most points go in.
    return Say(GetTheHighestCountingCardInThisSuit(suit, false), "GetTheHighestCountingCardInThisSuit(leadSuit)");
  }
  if (partnerWinning) return Say(GetTheHighestCountingUnsafeCard(), "GetTheHighestCountingUnsafeCard");
  if (HowManyTrumpDoIHave() == 0) return Say(GetTheLowestSingleton(), kLowestSingleton);
  if (!trumped) {
    // The declarer won by following suit, so any trump takes the trick. A trump of 3 points or
    // more at risk is brought home at once; without one, a trick under 3 points is let go and a
    // dearer one gets the lowest trump.
    const CardCode unsafe = GetHighestCountingUnsafeTrump();
    if (Points(unsafe) > 2) return Say(unsafe, "GetHighestCountingUnsafeTrump");
    if (TrickPoints() < 3) return Say(GetTheLowestSingleton(), kLowestSingleton);
    return Say(GetLowestCardInThisSuit(t, false), "GetLowestCardInThisSuit(trumpSuit, false)");
  }
  if (GetRank(middle) != JACK) {
    if (CanBeat(t, middle))
      SKAT_PICK(GetMyHighestCountingCardInThisSuitHigherThanThisRank(t, middle),
                "GetMyHighestCountingCardInThisSuitHigherThanThisRank(trumpSuit, GetRankOfMiddleCard())");
    return Say(GetTheLowestSingleton(), kLowestSingleton);
  }
  // Only a higher jack beats the declarer's jack. Without one the trick is lost, and the last line
  // gives up a low card.
  SKAT_PICK(GetTheLowestJackHigherThanThisSuit(GetSuit(middle)),
            "GetTheLowestJackHigherThanThisSuit(GetSuitOfMiddleCard)");
  return Say(GetTheLowestSingleton(), kLowestSingleton);
}
