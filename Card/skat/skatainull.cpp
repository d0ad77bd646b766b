// The computer seat's card in null: the declarer ducks under every trick,
// the defenders try to force it to take one. In null the ranks run 7 to ace
// with the jack in its suit between 10 and queen, as their numbers do.
#include <algorithm>

#include "Card/skat/skatai.h"
#include "Card/skat/skataisteps.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"

// Chooses cards in null, with one picker for each mix of declarer or defender, lead, middle or end
// seat, and who led. The following pickers first check whether the seat holds the led suit: if
// not, they discard a card that would be dangerous later, and otherwise they look for the nearest
// card under the one to beat. In open null the defenders also compare their cards with the
// declarer's hand and with the cards they cannot see. Those lists run from low to high, so index 0
// is the lowest card, and entries past the returned count are unset. Suit lookups pass true for
// null order, without which 10 and jack would rank wrongly.
int SkatAI::DeclarerCards(int suit, CardCode out[8]) const {
  int n = 0;
  if (!m_rState.IsOpenAnnounced()) return 0;
  const CardCode* hand = m_rState.GetPlayerHand(m_rState.GetDeclarer());
  for (int r = SEVEN; r <= ACEHIGH; ++r)
    if (std::find(hand, hand + SKAT_HAND_SIZE, MakeCard(r, suit)) != hand + SKAT_HAND_SIZE) out[n++] = MakeCard(r, suit);
  return n;
}

// Lists what is in neither this hand nor the declarer's and has not been played, which leaves the
// partner and the skat. It reads the declarer's hand without testing for an open game, so callers
// must let the result count in open games alone. A partner known to be void gives 0.
int SkatAI::UnseenCards(int suit, CardCode out[8]) const {
  int n = 0;
  if (IsDeclarer() || m_rState.IsKnownVoid(GetPartner(), suit)) return 0;
  const CardCode* hand = m_rState.GetPlayerHand(m_rState.GetDeclarer());
  for (int r = SEVEN; r <= ACEHIGH; ++r) {
    const CardCode c = MakeCard(r, suit);
    if (!Mine(c) && !IsPlayed(c) && std::find(hand, hand + SKAT_HAND_SIZE, c) == hand + SKAT_HAND_SIZE) out[n++] = c;
  }
  return n;
}

// The seat's own lower cards count too, so thresholds have to rise with the length of the suit.
// Holding the queen and the 8 with just the 7 played, the cards from 8 to jack give 4.
int SkatAI::CountUnplayedBelow(int suit, int rank) const {
  int n = 0;
  for (int r = SEVEN; r < rank; ++r)
    if (!IsPlayed(MakeCard(r, suit))) ++n;
  return n;
}

CardCode SkatAI::NullHighestCard() const {
  CardCode best = EMPTY_CARD;
  for (int i = 0; i < SKAT_HAND_SIZE; ++i)
    if (m_pHand[i] != EMPTY_CARD && (best == EMPTY_CARD || GetRank(m_pHand[i]) > GetRank(best))) best = m_pHand[i];
  return best;
}

// The seat's next card below the one to stay under, else its lowest there.
CardCode SkatAI::NullUnder(CardCode target) const {
  const CardCode under = GetMyNextLowerCard(target, true);
  // Both callers have already discarded if the suit is missing, so a card is found here. When the
  // seat cannot get under, its lowest card leaves the best chance that a later one goes over it.
  return under != EMPTY_CARD ? under : GetLowestCardInThisSuit(GetSuit(target), true);
}

CardCode SkatAI::GetSoloistLeadInNull() {
  auto left = [&](int s) { return HowManyLeftInSuit(s, true); };
  auto top = [&](int s) { return GetHighestOutstandingRank(s); };
  for (int s : kSkatSuits) {
    const CardCode low = GetLowestCardInThisSuit(s, true);
    const bool single = CountMySuit(s, true) == 1;
    const bool open = m_rState.IsOpenAnnounced();
    // left counts the seat's own card, so more than 1 means that somebody else may still have to
    // follow. The single test comes first because low is empty in a suit the seat does not hold.
    if (single && (GetRank(low) == EIGHT || (open && GetRank(low) == NINE)) && left(s) > 1 && top(s) > 8)
      return Say(low, "step 1: a lone 8 or 9");
  }
  if (m_rState.IsOpenAnnounced())
    for (int s : kSkatSuits)
      if (CountMySuit(s, true) == 2 && MyHandHasCard(SEVEN, s) && MyHandHasCard(NINE, s) && top(s) > 9)
        return Say(MakeCard(NINE, s), "step 1: the 9 over the 7");
  int runSuit = 0, runTop = -1;
  for (int s : kSkatSuits)
    if (CountMySuit(s, true) > 0 && CountMySuit(s, true) < 6 && GetTopOfLowRun(s) > runTop) {
      runSuit = s;
      runTop = GetTopOfLowRun(s);
    }
  if ((runTop == EIGHT || runTop == NINE) && OthersHoldSuit(runSuit, true))
    return Say(MakeCard(runTop, runSuit), "step 2: the top of the low run");
  for (int s : kSkatSuits)
    if (CountMySuit(s, true) == 1 && MyHandHasCard(SEVEN, s) && left(s) > 1 && top(s) > SEVEN)
      return Say(MakeCard(SEVEN, s), "step 3: a lone 7");
  for (int s : kSkatSuits)
    if (CountMySuit(s, true) < 4 && MyHandHasCard(SEVEN, s) && MyHandHasCard(NINE, s) && top(s) > 9)
      return Say(MakeCard(NINE, s), "step 4: the 9 over the 7");
  return Say(GetTheLowestCard(true), "GetTheLowestCard");
}

CardCode SkatAI::GetDefenderLeadInNull() {
  for (int group = 0; group < 4; ++group) {
    CardCode best = EMPTY_CARD;
    for (int s : kSkatSuits) {
      const int n = CountMySuit(s, true);
      if (n == 0) continue;
      const bool declarerHolds = !IsDeclarerOutOfSuit(s, true);
      // The groups are tried in turn, and a later one counts just when the earlier ones are empty.
      // After group 1 fails, the suits of up to three cards are those the declarer seems out of,
      // so groups 2 and 3 lead from these, and group 4 turns to longer suits he may still hold.
      const bool in = group == 0 ? n <= 3 && declarerHolds : group == 1 ? n == 1 : group == 2 ? n <= 2 : declarerHolds;
      const CardCode low = GetLowestCardInThisSuit(s, true);
      if (in && (best == EMPTY_CARD || GetRank(low) < GetRank(best))) best = low;
    }
    if (best != EMPTY_CARD) {
      DebugPrintf("the lowest card of a suit of group %d\n", group + 1);
      return best;
    }
  }
  return Say(GetTheLowestCard(true), "GetTheLowestCard");
}

CardCode SkatAI::GetDefenderLeadAgainstOpenNull() {
  CardCode mine[SKAT_HAND_SLOTS], decl[8], unseen[8];
  auto rank = [](const CardCode* cards, int k) { return GetRank(cards[k]); };
  // Step k compares the k-th lowest cards, and every suit is tried at one step before the next
  // begins. The length test keeps the indexes inside the filled part of the lists.
  for (int step = 1; step <= 4; ++step)
    for (int s : kSkatSuits) {
      const int n = MyCards(s, true, mine), d = DeclarerCards(s, decl), u = UnseenCards(s, unseen);
      if (n < step || d < step) continue;
      const int k = step - 1;
      bool hit = rank(mine, k) < rank(decl, k);
      if (step == 1) {
        hit = hit && (u == 0 || rank(unseen, 0) < rank(decl, 0));
      } else if (step <= 3) {
        int partner = 0;
        // A partner who plays third is judged one card lower than one who plays second. With 8 and
        // 10 here, 7 and jack at the declarer and 9 and queen unseen, step 2 compares the 9 with
        // the jack if the partner is third and leads the 8; as second he is judged by the queen
        // and the suit fails.
        if (IsPartnerPlayingThird() && u >= step - 1)
          partner = rank(unseen, step - 2);
        else if (IsPartnerPlayingSecond() && u >= step)
          partner = rank(unseen, step - 1);
        hit = hit && partner < rank(decl, k);
      }
      if (hit) return Say(mine[0], "a suit where we get under the declarer");
    }
  for (int s : kSkatSuits) {
    CardCode decl2[8], unseen2[8];
    if (CountMySuit(s, true) > 0 && DeclarerCards(s, decl2) > 0 && UnseenCards(s, unseen2) == 0)
      return Say(GetMyHighestCardInThisSuit(s, true), "step 5: the highest of a suit with nothing unseen");
  }
  for (int s : kSkatSuits)
    if (CountMySuit(s, true) == 1) return Say(GetLowestCardInThisSuit(s, true), "step 6: the first singleton");
  return Say(GetTheLowestCard(true), "GetTheLowestCard");
}

CardCode SkatAI::GetNullDeclarerDiscard() const {
  if (!ASSERT_HELD(IsDeclarer())) return EMPTY_CARD;
  CardCode choice = EMPTY_CARD;
  for (int s : kSkatSuits) {
    const int n = CountMySuit(s, true);
    if (n == 0 || !OthersHoldSuit(s, true)) continue;
    const CardCode high = GetMyHighestCardInThisSuit(s, true);
    const int u = CountUnplayedBelow(s, GetRank(high));
    // Each limit means at least two lower cards outside the hand: above 1 for a lone card, above 2
    // with one own card below, above 3 with two. A lone card that is the highest out needs just
    // one. Later singletons replace an earlier choice, while longer suits fill in just when there
    // is none.
    if (n == 1 && ((u > 0 && IHaveHighestCardInThisSuit(s)) || u > 1))
      choice = high;
    else if (choice == EMPTY_CARD && ((n == 2 && u > 2) || (n == 3 && u > 3)))
      choice = high;
  }
  return choice != EMPTY_CARD ? choice : NullHighestCard();
}

CardCode SkatAI::GetSoloistPlaysMiddleInNull() {
  const CardCode lead = LeadCard();
  if (CountMySuit(GetSuit(lead), true) == 0) return Say(GetNullDeclarerDiscard(), "GetNullDeclarerDiscard");
  return Say(NullUnder(lead), "the next card under the lead");
}

CardCode SkatAI::GetSoloistPlaysEndInNull() {
  const CardCode w = WinningCard();
  if (CountMySuit(GetSuit(LeadCard()), true) == 0) return Say(GetNullDeclarerDiscard(), "GetNullDeclarerDiscard");
  // Null has no trumps, so the winning card is of the led suit and staying under it is possible
  // with a card that follows. As last to play, any card under it leaves the trick to a defender.
  return Say(NullUnder(w), "the next card under the winning card");
}

CardCode SkatAI::GetNullDefenderDiscard() const {
  if (!ASSERT_HELD(!IsDeclarer())) return EMPTY_CARD;
  const bool open = m_rState.IsOpenAnnounced();
  CardCode decl[8], unseen[8];
  if (open)
    for (int s : kSkatSuits) {
      const int d = DeclarerCards(s, decl), u = UnseenCards(s, unseen);
      const CardCode single = GetLowestCardInThisSuit(s, true);
      if (CountMySuit(s, true) != 1 || d == 0 || CountUnplayedBelow(s, GetRank(single)) <= 1) continue;
      // Lets the singleton go where an unseen card lies under the declarer's lowest, as the
      // partner may then be able to get under him without this seat's help. The next test asks the
      // same of the second lowest cards.
      if (u > 0 && GetRank(unseen[0]) < GetRank(decl[0])) return single;
      if (u >= 2 && d >= 2 && GetRank(unseen[1]) < GetRank(decl[1])) return single;
    }
  if (open)
    for (int s : kSkatSuits) {
      const int d = DeclarerCards(s, decl), u = UnseenCards(s, unseen);
      if (CountMySuit(s, true) == 2 && u >= 2 && d >= 2 && GetRank(unseen[1]) < GetRank(decl[1]))
        return GetMyHighestCardInThisSuit(s, true);
    }
  for (int s : kSkatSuits) {
    const int n = CountMySuit(s, true);
    const CardCode high = GetMyHighestCardInThisSuit(s, true);
    // Both limits mean at least three lower cards outside the hand, because with two cards the
    // seat's own lower one is counted as well.
    if ((n == 1 && CountUnplayedBelow(s, GetRank(high)) > 2) || (n == 2 && CountUnplayedBelow(s, GetRank(high)) > 3))
      return high;
  }
  return NullHighestCard();
}

CardCode SkatAI::GetDefenderPlaysMiddleAndPartnerLedInNull() {
  const CardCode lead = LeadCard();
  const int suit = GetSuit(lead), r = GetRank(lead);
  if (CountMySuit(suit, true) == 0) return Say(GetNullDefenderDiscard(), "GetNullDefenderDiscard");
  const bool open = m_rState.IsOpenAnnounced();
  CardCode decl[8];
  const int d = DeclarerCards(suit, decl);
  const CardCode low = GetLowestCardInThisSuit(suit, true);
  const CardCode under = GetMyNextLowerCard(lead, true);
  if (under == EMPTY_CARD || IsDeclarerOutOfSuit(suit, true)) {
    // The declarer plays after this seat, so the trick should stay low enough that he has to go
    // over it. Closed, both cards must be below the jack: on a led 8 with 9 and king in hand, the
    // 9 is played. Open, both must be under his lowest card.
    const bool closedLow = (!open || d == 0) && GetRank(low) < JACK && r < JACK;
    const bool openLow = open && d > 0 && GetRank(low) < GetRank(decl[0]) && r < GetRank(decl[0]);
    if (closedLow || openLow) return Say(low, "step 2: the lowest");
    return Say(GetMyHighestCardInThisSuit(suit, true), "step 2: the highest");
  }
  if (!open || (d > 0 && r < GetRank(decl[0]))) return Say(under, "step 3: the next card under the lead");
  return Say(GetMyHighestCardInThisSuit(suit, true), "step 3: the highest");
}

CardCode SkatAI::GetDefenderPlaysMiddleAndSoloistLedInNull() {
  const CardCode lead = LeadCard();
  const int suit = GetSuit(lead);
  if (CountMySuit(suit, true) == 0) return Say(GetNullDefenderDiscard(), "GetNullDefenderDiscard");
  CardCode unseen[8];
  const int u = UnseenCards(suit, unseen);
  const CardCode under = GetMyNextLowerCard(lead, true);
  // In a closed game the first test already decides, so the unseen list, which was read from the
  // declarer's hand, has no say.
  if (under != EMPTY_CARD && (!m_rState.IsOpenAnnounced() || u == 0 || GetRank(lead) < GetRank(unseen[0])))
    return Say(under, "the next card under the lead");
  return Say(GetMyHighestCardInThisSuit(suit, true), "the highest");
}

CardCode SkatAI::GetDefenderPlaysEndAndPartnerLedInNull() {
  const int suit = GetSuit(LeadCard());
  if (CountMySuit(suit, true) == 0) return Say(GetNullDefenderDiscard(), "GetNullDefenderDiscard");
  // If the declarer's middle card is winning, a card just under it leaves him the trick. Once the
  // lead beats him the trick is no longer his, and the seat uses it to get rid of its highest
  // card.
  if (!IsLeadCardWinning()) SKAT_PICK(GetMyNextLowerCard(MiddleCard(), true), "the next card under the declarer's");
  return Say(GetMyHighestCardInThisSuit(suit, true), "the highest");
}

CardCode SkatAI::GetDefenderPlaysEndAndSoloistLedInNull() {
  const int suit = GetSuit(LeadCard());
  if (CountMySuit(suit, true) == 0) return Say(GetNullDefenderDiscard(), "GetNullDefenderDiscard");
  // The declarer led here, so his card is winning as long as the partner has not gone over it, and
  // the seat tries to stay below. Otherwise its highest card of the suit goes.
  if (IsLeadCardWinning()) SKAT_PICK(GetMyNextLowerCard(LeadCard(), true), "the next card under the declarer's");
  return Say(GetMyHighestCardInThisSuit(suit, true), "the highest");
}
