// The computer seat's card in Ramsch: every seat for itself, taking as few
// card points as it can, the jacks the only trumps. With Durchmarsch on, a
// seat that sees another on the way to every trick tries to take one.
#include <string>

#include "Card/skat/skatai.h"
#include "Card/skat/skataisteps.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"

namespace {

// Picks a Ramsch card through three ordered lists, one for each place in the trick, where the
// first step that names a card ends the search. The lead list looks for a card that another seat
// is likely to have to beat. The middle and end lists try RamschChase first, because it wants the
// trick, and after that they mostly stay under the winning card or shed points. GetRamschDiscard
// serves a seat that cannot follow the lead. GetRamschExitCard serves the leader and also the end
// hand, which asks it whether winning now would leave a good card to lead next.
constexpr int kDuckRanks[] = {SEVEN, EIGHT, NINE, QUEEN, KING};

bool IsAceOrTen(CardCode card) { return GetRank(card) == ACEHIGH || GetRank(card) == TEN; }

}  // namespace

// The seat that has taken every trick so far (from the fifth trick on),
// or -1.
int SkatAI::RamschRunner() const {
  const int trick = m_rState.GetTrickNumber();
  if (!SkatSettings::GetDurchmarschAllowed(m_rState.Hooks()) || trick < 5) return -1;
  const int first = m_rState.GetTrickWinner(1);
  // Compares finished tricks only: on trick 5 it checks tricks 2, 3 and 4 against the winner of
  // trick 1. A single trick won by another seat ends the run for good.
  for (int t = 2; t < trick; ++t)
    if (m_rState.GetTrickWinner(t) != first) return -1;
  return first;
}

CardCode SkatAI::GetHighestCardLowerThanAllOpponents(int suit) const {
  // The walk below starts from the seat's lowest card, so it means nothing unless no other seat
  // can go under that card.
  if (!HoldsLowestOutstanding(suit)) return EMPTY_CARD;
  const CardCode low = GetLowestCardInThisSuit(suit, false);
  CardCode top = low;
  // Climbs from the lowest card: own cards extend the run, played ones are stepped over, and the
  // first card still elsewhere stops it. Holding seven, eight and queen with the nine played gives
  // the queen, as long as the king is not the seat's own. Ten and ace are not in kDuckRanks, so
  // the climb never reaches them.
  for (int r : kDuckRanks) {
    if (r <= GetRank(low)) continue;
    const CardCode c = MakeCard(r, suit);
    if (Mine(c))
      top = c;
    else if (!IsPlayed(c))
      break;
  }
  return top;
}

bool SkatAI::CanDuckInSuit(int suit) const {
  if (HoldsLowestOutstanding(suit) && OthersHoldSuit(suit, false)) return true;
  const CardCode low = GetLowestCardInThisSuit(suit, false);
  if (low == EMPTY_CARD) return false;
  // Counts the unplayed cards under the seat's lowest, and one is tolerated. With the nine as
  // lowest, seven played and eight out gives 1 and may pass; with both out it gives 2 and fails.
  int below = 0;
  for (int r : kDuckRanks)
    if (Order(MakeCard(r, suit), false) < Order(low, false) && !IsPlayed(MakeCard(r, suit))) ++below;
  return below <= 1 && IsSafeToLead(suit);
}

CardCode SkatAI::GetRamschExitCard() const {
  if (!ASSERT_HELD(IsRamschGame())) return EMPTY_CARD;
  const bool lowJack = Mine(Jack(DIAMONDS)) || Mine(Jack(HEARTS));
  const bool topJack = IHaveHighestCardInThisSuit(TRUMPS);
  auto lowestJack = [&] { return Say(GetLowestCountingTrump(), "GetLowestCountingTrumpAsExitCard"); };
  // A low jack is the first choice only while the highest trump is elsewhere, since some other
  // seat can then take the trick from it.
  if (lowJack && !topJack) return lowestJack();
  // Among the suits that fit, takes the one with the most cards left. The comparison is strict, so
  // a tie keeps the earlier suit of kSkatSuits, and starting at -1 lets a suit with a count of 0
  // be picked too.
  auto best = [&](auto&& fits, auto&& card) {
    int most = -1;
    CardCode pick = EMPTY_CARD;
    for (int s : kSkatSuits)
      if (CountMySuit(s, false) > 0 && fits(s) && HowManyLeftInSuit(s, false) > most) {
        most = HowManyLeftInSuit(s, false);
        pick = card(s);
      }
    return pick;
  };
  auto lowest = [&](int s) { return GetLowestCardInThisSuit(s, false); };
  auto ducks = [&](int s) { return HoldsLowestOutstanding(s) && OthersHoldSuit(s, false); };
  CardCode c = best([&](int s) { return CountMySuit(s, false) == 1 && ducks(s); }, lowest);
  if (c != EMPTY_CARD) return Say(c, "a lone lowest card as exit card");
  c = best(
      [&](int s) {
        // GetHighestCardLowerThanAllOpponents never climbs to the ace, so the ace can come back
        // only when it is itself the seat's lowest card. Leading it would not get rid of the lead.
        return ducks(s) && !IsRamschRiskySuit(s) && GetRank(GetHighestCardLowerThanAllOpponents(s)) != ACEHIGH;
      },
      [&](int s) { return GetHighestCardLowerThanAllOpponents(s); });
  if (c != EMPTY_CARD) return Say(c, "GetHighestCardLowerThanAllOpponents as exit card");
  c = best(
      [&](int s) {
        const bool low = MyHandHasCard(SEVEN, s) || MyHandHasCard(EIGHT, s) || MyHandHasCard(NINE, s);
        const CardCode top = HighestOutstanding(s, false);
        // The card must rank below the highest one still out, otherwise the seat would keep the
        // lead with it.
        return low && IsSafeToLead(s) && top != EMPTY_CARD && Order(lowest(s), false) < Order(top, false);
      },
      lowest);
  if (c != EMPTY_CARD) return Say(c, "GetLowestCardInThisSuitAsExitCard");
  auto outElsewhere = [&](int s) { return !Mine(Jack(s)) && IsOutstanding(Jack(s)); };
  // A low jack gets this far only together with the highest trump, because the first test has
  // already returned it in the other case. It is led now only if a particular higher jack is still
  // outstanding.
  if ((lowJack && outElsewhere(SPADES)) || (Mine(Jack(DIAMONDS)) && outElsewhere(HEARTS)) ||
      (Mine(Jack(SPADES)) && outElsewhere(CLUBS) && HowManyJacksLeft() == 2))
    return lowestJack();
  return EMPTY_CARD;
}

CardCode SkatAI::GetRamschDiscard() const {
  // Finds the card with the most points among the risky suits, or among their singletons alone. A
  // singleton counts only while more than one card of its suit is left.
  auto mostPoints = [&](bool singletons) {
    CardCode pick = EMPTY_CARD;
    for (int s : kSkatSuits) {
      if (!IsRamschRiskySuit(s)) continue;
      if (singletons && (CountMySuit(s, false) != 1 || HowManyLeftInSuit(s, false) <= 1)) continue;
      CardCode cards[SKAT_HAND_SLOTS];
      const int n = MyCards(s, false, cards);
      // Runs from the top of the suit down with a strict comparison, so equal points keep the
      // higher card: of seven, eight and nine, all worth 0, the nine goes.
      for (int i = n - 1; i >= 0; --i)
        if (pick == EMPTY_CARD || Points(cards[i]) > Points(pick)) pick = cards[i];
    }
    return pick;
  };
  // Both candidates are found first and then ranked: a lone ace or ten, an ace or ten of a longer
  // risky suit, any lone card, any risky card. A lone ten therefore goes before an ace from a
  // longer suit, although the ace is worth more.
  const CardCode single = mostPoints(true);
  if (single != EMPTY_CARD && IsAceOrTen(single)) return Say(single, "GetRamschDiscard: a rich singleton");
  const CardCode risky = mostPoints(false);
  if (risky != EMPTY_CARD && IsAceOrTen(risky)) return Say(risky, "GetRamschDiscard: a rich card of a risky suit");
  if (single != EMPTY_CARD) return Say(single, "GetRamschDiscard: a singleton");
  if (risky != EMPTY_CARD) return Say(risky, "GetRamschDiscard: a risky suit");
  CardCode pick = EMPTY_CARD;
  for (int s : kSkatSuits) {
    CardCode cards[SKAT_HAND_SLOTS];
    const int n = MyCards(s, false, cards);
    for (int i = n - 1; i >= 0; --i)
      if (pick == EMPTY_CARD || Points(cards[i]) > Points(pick)) pick = cards[i];
  }
  if (pick != EMPTY_CARD) return Say(pick, "GetRamschDiscard: the most points");
  return Say(GetTheHighestCountingCard(false), "GetRamschDiscard: GetTheHighestCountingCard");
}

CardCode SkatAI::GetPlayerLeadInRamschGame() {
  const int trick = m_rState.GetTrickNumber();
  const int done = trick - 1;
  // Remembers what another seat led to the trick before, so that the opening steps do not return
  // that suit. It stays 0 on the first trick and when this seat led the last one itself.
  int previous = 0;
  if (trick > 1 && m_rState.GetLeader(trick - 1) != m_iPlayer) {
    const CardCode c = m_rState.GetCardPlayed(m_rState.GetLeader(trick - 1), trick - 1);
    previous = GetRank(c) == JACK ? TRUMPS : GetSuit(c);
  }
  const int runner = RamschRunner();
  // The leader won the trick before, so a seat that has won them all can only be this one.
  if (runner >= 0) ASSERT(runner == m_iPlayer);
  // From the fifth trick on, or with a poor hand, getting off lead comes first. When no exit card
  // is found in the first four tricks, the opening steps below still get their turn.
  if (done > 3 || IsPoor()) SKAT_PICK(GetRamschExitCard(), "GetRamschExitCard");
  if (done <= 3) {
    auto fits = [&](int s, bool safe) {
      return s != previous && CountMySuit(s, false) > 0 && (!safe || IsSafeToLead(s));
    };
    CardCode cards[SKAT_HAND_SLOTS];
    for (int s : kSkatSuits) {
      const int r = GetRank(GetLowestCardInThisSuit(s, false));
      if (fits(s, true) && CountMySuit(s, false) == 1 && (r == NINE || r == QUEEN || r == KING))
        SKAT_PICK(GetLowestCardInThisSuit(s, false), "GetLowestCardInThisSuit(Play a single Nine, Queen or King)");
    }
    // These steps rely on MyCards listing the suit from its lowest card up: cards[1] is the middle
    // of three, the higher of two and the second lowest of four.
    for (int s : kSkatSuits)
      if (fits(s, true) && MyCards(s, false, cards) == 3) SKAT_PICK(cards[1], "GetMiddleOfASuitWithThreeCards");
    for (int s : kSkatSuits)
      if (fits(s, true) && MyCards(s, false, cards) == 2 && !IsAceOrTen(cards[1]))
        SKAT_PICK(cards[1], "GetHigherOfASuitWithTwoCards");
    for (int s : kSkatSuits)
      if (fits(s, true) && MyCards(s, false, cards) == 4) SKAT_PICK(cards[1], "GetSecondLowestOfASuitWithFourCards");
    if (previous != TRUMPS && Jacks() == 1 && Mine(Jack(CLUBS)) && HowManyJacksLeft() > 2 && IsSafeToLead(TRUMPS))
      SKAT_PICK(GetLowestCountingTrump(), "GetLowestCountingTrump(open with a single club jack)");
    // The one suit step that passes false to fits: a low run ending in eight or nine may be led
    // without IsSafeToLead, provided others still hold the suit.
    for (int s : kSkatSuits) {
      const int top = GetTopOfLowRun(s);
      if (fits(s, false) && (top == EIGHT || top == NINE) && OthersHoldSuit(s, false))
        SKAT_PICK(GetLowestCardInThisSuit(s, false), "GetLowestCardInThisSuit(hold all the low cards in sequence)");
    }
    // Safe suits of three and four cards have returned above, and so have pairs without an ace or
    // ten on top, so this step in effect serves suits of five or more.
    for (int s : kSkatSuits)
      if (fits(s, true) && MyCards(s, false, cards) >= 2 && !IsAceOrTen(cards[1]) &&
          cards[1] != HighestOutstanding(s, false))
        SKAT_PICK(cards[1], "Play a card next highest to the lowest card of a suit");
  }
  SKAT_PICK(GetRamschExitCard(), "GetRamschExitCard");
  int most = 0;
  CardCode pick = EMPTY_CARD;
  const char* why = "";
  // The four passes below share most and pick, so a later pass wins only with strictly more cards
  // left. A suit with 5 left from the first pass holds against another 5 but gives way to a 6.
  auto consider = [&](int s, bool fits, CardCode card, const char* text) {
    if (fits && card != EMPTY_CARD && HowManyLeftInSuit(s, false) > most) {
      most = HowManyLeftInSuit(s, false);
      pick = card;
      why = text;
    }
  };
  for (int s : kSkatSuits)
    if (CountMySuit(s, false) > 0)
      consider(s, OthersHoldSuit(s, false), GetHighestCardLowerThanAllOpponents(s),
               "GetHighestCardLowerThanAllOpponents(bestSuit) One");
  for (int s : kSkatSuits)
    if (CountMySuit(s, false) > 0)
      consider(s, HoldsLowestOutstanding(s) && OthersHoldSuit(s, false), GetLowestCardInThisSuit(s, false),
               "GetLowestCardInThisSuit(suit, false) Two");
  for (int s : kSkatSuits)
    if (CountMySuit(s, false) > 0)
      consider(s, CanDuckInSuit(s), GetLowestCardInThisSuit(s, false), "GetLowestCardInThisSuit(suit, false) Three");
  for (int s : kSkatSuits)
    if (CountMySuit(s, false) > 0)
      consider(s,
               GetHighestOutstandingRank(s) != GetRank(GetMyHighestCardInThisSuit(s, false)) &&
                   OthersHoldSuit(s, false),
               GetLowestCardInThisSuit(s, false), "GetLowestCardInThisSuit(suit, false) Four");
  SKAT_PICK(pick, why);
  return Say(GetTheLowestCard(false), "GetTheLowestCard The End");
}

// Durchmarsch on and another seat on the way to every trick: take this one
// if the seat can.
CardCode SkatAI::RamschChase() {
  const int runner = RamschRunner();
  // The highest trump wins whatever trick it is played to, so its holder can break the run later
  // and plays normally now.
  if (runner < 0 || IHaveHighestCardInThisSuit(TRUMPS)) return EMPTY_CARD;
  ASSERT(runner == m_rState.GetLeader(0));
  // The middle hand has already beaten the runner, so the end hand need not spend a card on it.
  if (Position() == 2 && !IsLeadCardWinning()) return EMPTY_CARD;
  const CardCode lead = LeadCard();
  const CardCode w = WinningCard();
  if (GetRank(lead) == JACK) {
    if (Jacks() == 0) return Say(GetTheLowestCard(false), "stopping the Durchmarsch: GetTheLowestCard");
    return Say(GetTheLowestJackHigherThanThisSuit(GetSuit(lead)), "stopping the Durchmarsch: a higher jack");
  }
  const int suit = GetSuit(lead);
  if (CountMySuit(suit, false) == 0) {
    // The end hand too ruffs with its highest jack: a card thrown off would
    // leave the trick, and the Durchmarsch, to the runner.
    if (Jacks() == 0) return Say(GetTheLowestCard(false), "stopping the Durchmarsch: GetTheLowestCard");
    return Say(GetMyHighestCardInThisSuit(TRUMPS, false), "stopping the Durchmarsch: the highest jack");
  }
  const CardCode above = GetMyLowestCardAbove(suit, w);
  if (above != EMPTY_CARD) return Say(above, "stopping the Durchmarsch: the next card above");
  return Say(GetLowestCardInThisSuit(suit, false), "stopping the Durchmarsch: the lowest");
}

CardCode SkatAI::GetPlayerPlaysMiddleInRamschGame() {
  ASSERT(Trump() == TRUMPS);
  SKAT_PICK(RamschChase(), "");
  const CardCode lead = LeadCard();
  if (GetRank(lead) == JACK) {
    if (Jacks() == 0) return GetRamschDiscard();
    // Ducks with the best jack that still loses: under the spade jack, a hand with the heart and
    // diamond jacks plays the heart. If all its jacks are higher it has to go over, and does so
    // with the lowest.
    SKAT_PICK(GetHighestJackLowerThan(GetSuit(lead)), "the highest jack below the lead");
    return Say(GetLowestCardInThisSuit(TRUMPS, false), "the lowest jack");
  }
  const int suit = GetSuit(lead);
  if (CountMySuit(suit, false) == 0) return GetRamschDiscard();
  const CardCode above = GetMyLowestCardAbove(suit, lead);
  const int end = (m_rState.GetLeader(0) + 2) % SKAT_NUM_PLAYERS;
  // Early on, a risky suit is thinned by going over a low lead while the end hand may still go
  // higher. More than one card must be elsewhere: 5 left with 3 held leaves 2 and passes. On an
  // eight, a hand with seven, queen and king plays the queen.
  if (IsRamschRiskySuit(suit) && GetRank(lead) <= 9 && !m_rState.IsKnownVoid(end, suit) &&
      m_rState.GetTrickNumber() < 6 && HowManyLeftInSuit(suit, false) - CountMySuit(suit, false) > 1 &&
      above != EMPTY_CARD && !IsAceOrTen(above))
    return Say(above, "step 3: the cheapest card above the lead in a risky suit");
  SKAT_PICK(GetMyNextLowerCard(lead, false), "step 3: the next card below the lead");
  return Say(above, "step 3: the cheapest card above the lead");
}

CardCode SkatAI::GetPlayerPlaysEndInRamschGame() {
  SKAT_PICK(RamschChase(), "");
  const CardCode lead = LeadCard();
  const CardCode middle = MiddleCard();
  const CardCode w = WinningCard();
  if (GetRank(lead) == JACK) {
    if (Jacks() == 0) return GetRamschDiscard();
    SKAT_PICK(GetHighestJackLowerThan(GetSuit(w)), "the highest jack below the winning one");
    // With no jack under the winning one the seat takes the trick whichever jack it plays, so it
    // gets rid of the highest.
    return Say(GetMyHighestCardInThisSuit(TRUMPS, false), "the highest jack");
  }
  const int suit = GetSuit(lead);
  const bool trumped = MiddlemanTrumpedLead();
  if (CountMySuit(suit, false) > 0) {
    // A card of the suit cannot beat the middle's jack, so the highest one goes at no risk of
    // taking the trick.
    if (trumped) return Say(GetMyHighestCardInThisSuit(suit, false), "step 2: the middle trumped");
    const CardCode above = GetMyLowestCardAbove(suit, w);
    if (IsRamschRiskySuit(suit) && TrickPoints() < 5 && m_rState.GetTrickNumber() < 6 && above != EMPTY_CARD &&
        !IsAceOrTen(above))
      return Say(above, "step 2: the cheapest card above in a risky suit");
    SKAT_PICK(GetMyNextLowerCard(w, false), "step 2: the next card below");
    return Say(GetLowestCardInThisSuit(suit, false), "step 2: the lowest");
  }
  if (trumped) SKAT_PICK(GetHighestJackLowerThan(GetSuit(middle)), "step 3: a jack under the middle's");
  // The next two calls only look ahead, so m_bQuiet is on just around them and must be off again
  // before a card is really named.
  m_bQuiet = true;
  const CardCode discard = GetRamschDiscard();
  const bool exit = GetRamschExitCard() != EMPTY_CARD;
  m_bQuiet = false;
  // Taking a cheap trick with a jack pays only if no ace or ten could be thrown off instead and an
  // exit card is ready, since the winner leads next. A lone jack that is not the highest trump is
  // kept.
  if (Jacks() > 0 && !IsAceOrTen(discard) && TrickPoints() <= 5 && exit &&
      (IHaveHighestCardInThisSuit(TRUMPS) || Jacks() > 1))
    SKAT_PICK(GetMyHighestCardInThisSuit(TRUMPS, false), "step 3: ruff with the highest jack");
  return GetRamschDiscard();
}
