// The computer player's card play: the play types every choice is made of,
// the choice of a card and the choice of a lead.
#include "Card/hearts/heartsai.h"

#include "kivlib/platform/osutil.h"

namespace {

// Indexed directly by play type, so the order of the names must follow the numbering of the
// HEARTS_AI_ constants. A type added after HEARTS_AI_JACKDIAMONDS needs a name here and a new
// upper bound in ValidType.
const char* const kPlayTypeNames[] = {
    "HEARTS_AI_HIGHESTHEART",      "HEARTS_AI_HIGHESTUNDERQUEEN", "HEARTS_AI_LOWESTNONPOINTCARD",
    "HEARTS_AI_HIGHESTOFANYPOINTCARD", "HEARTS_AI_QUEENSPADES",   "HEARTS_AI_HIGHEST",
    "HEARTS_AI_SECONDHIGHEST",     "HEARTS_AI_LOWEST",            "HEARTS_AI_SECONDLOWEST",
    "HEARTS_AI_MOSTDANGEROUSSPADE", "HEARTS_AI_JUSTOVER",         "HEARTS_AI_JUSTUNDER",
    "HEARTS_AI_LOWESTGUAR",        "HEARTS_AI_LOWESTOFANYSUIT",   "HEARTS_AI_GETRIDOFLEAD",
    "HEARTS_AI_NOTQUEEN",          "HEARTS_AI_HIGHESTDIAMONDORJACK", "HEARTS_AI_JACKDIAMONDS",
};

bool ValidType(int type) { return type >= 0 && type <= HEARTS_AI_JACKDIAMONDS; }

// The jack of diamonds play, which only a bonus jack in the hand asks for.
CardCode JackOfDiamondsPlay(bool jackOption, bool held) {
  if (!jackOption || !held)
    Assert("heartsState->GetJackDiamondsIsBonus() && MyHandHasCard(JACK, DIAMONDS)", __FILE__, __LINE__);
  // The result depends on held alone: a jack in the hand is returned even when the option is off
  // and the assertion has been raised.
  return held ? HEARTS_JACK_OF_DIAMONDS : EMPTY_CARD;
}

// No card for a play type beyond the known ones (and none after a known one
// no case takes).
CardCode UnknownPlayType(int type) {
  if (!ValidType(type)) Assert("playType >= 0 && playType <= HEARTS_AI_JACKDIAMONDS", __FILE__, __LINE__);
  return EMPTY_CARD;
}

}  // namespace

const char* GetHeartsPlayTypeName(int type) { return ValidType(type) ? kPlayTypeNames[type] : "unknown"; }

// --- Play types -------------------------------------------------------------------

// Whether a candidate is to be kept back, with the log line saying so.
bool HeartsAI::PassOver(CardCode card, bool leading) {
  // This test has to come before the comparison with m_nAvoid, which is EMPTY_CARD when nothing is
  // kept back. Without it an absent card would match and be logged as one avoided.
  if (card == EMPTY_CARD) return false;
  const int seat = leading ? m_nSeat : m_rState.GetCurrentPlayer();
  // On a lead the jack is kept back whatever the option says; when following, it is kept back just
  // while the jack is a bonus card.
  if (card == HEARTS_JACK_OF_DIAMONDS && (leading || m_bJackOption)) {
    Log("Player %d avoids playing Jack of Diamonds...\n", seat);
    return true;
  }
  if (card == m_nAvoid) {
    char code[8];
    FormatCardCode(code, GetRank(card), GetSuit(card), false);
    Log("Player %d avoids playing %s...\n", seat, code);
    return true;
  }
  return false;
}

// Types 5 to 8: the nth highest or lowest card of the suit, passing over the
// cards to keep back.
CardCode HeartsAI::Candidate(int s, int type, bool leading) {
  const bool high = type == HEARTS_AI_HIGHEST || type == HEARTS_AI_SECONDHIGHEST;
  const bool second = type == HEARTS_AI_SECONDHIGHEST || type == HEARTS_AI_SECONDLOWEST;
  const int count = CountOfSuit(s);
  // The second highest or lowest is the starting point when the suit has two cards or more; with a
  // single card the search starts at that card.
  int n = second && count >= 2 ? 2 : 1;
  for (;;) {
    if (n > count) {
      // Every card from n onward was passed over. A lone card is returned all the same, and a
      // "second" type goes back to the end it skipped, this time without asking PassOver. With the
      // king and jack of diamonds and the bonus on, second highest passes over the jack, n becomes
      // 3, and the king is returned. Plain highest or lowest from two or more cards gives
      // EMPTY_CARD, which lets the caller's fallback act.
      if (count == 1 || (second && count >= 2)) return high ? NthHighestOfSuit(s, 1) : NthLowestOfSuit(s, 1);
      return EMPTY_CARD;
    }
    CardCode card = high ? NthHighestOfSuit(s, n) : NthLowestOfSuit(s, n);
    if (!PassOver(card, leading)) return card;
    ++n;
  }
}

CardCode HeartsAI::HighestDiamondOrJackLead() {
  if (!Held(JACK, DIAMONDS) || HighestRankOfSuit(DIAMONDS) == JACK) return HighestOfSuit(DIAMONDS);
  // The jack is held below a higher diamond here. If an ace, king or queen is neither played nor
  // in the hand, another seat could beat the jack, so the highest diamond goes instead. With king
  // and jack held and the ace unseen the king is led; once the ace and queen are played, the jack
  // is.
  for (int r : {ACEHIGH, KING, QUEEN})
    if (!Played(r, DIAMONDS) && !Held(r, DIAMONDS)) return HighestOfSuit(DIAMONDS);
  return HEARTS_JACK_OF_DIAMONDS;
}

CardCode HeartsAI::LeadCard(int suit, int type) {
  switch (type) {
    case HEARTS_AI_HIGHEST:
    case HEARTS_AI_SECONDHIGHEST:
    case HEARTS_AI_LOWEST:
    case HEARTS_AI_SECONDLOWEST: return Candidate(suit, type, true);
    // The suit argument is ignored here and for the two diamond types below: GetRidOfLead searches
    // the whole hand and may return a card of another suit.
    case HEARTS_AI_GETRIDOFLEAD: return GetRidOfLead();
    case HEARTS_AI_HIGHESTDIAMONDORJACK: return HighestDiamondOrJackLead();
    case HEARTS_AI_JACKDIAMONDS: return JackOfDiamondsPlay(m_bJackOption, Held(JACK, DIAMONDS));
    // Types that FollowCard alone handles, such as HEARTS_AI_JUSTOVER, also end here. They are
    // valid, so no assertion is raised, and the EMPTY_CARD sends LeadOfType to its fallback.
    default: return UnknownPlayType(type);
  }
}

// Types 10 to 13: a search over ranks that steps past a card kept back and,
// when it runs out, searches once more from its start taking what it finds.
CardCode HeartsAI::SearchRanks(int s, int type) {
  for (int pass = 0; pass < 2; ++pass) {
    const bool takeAny = pass == 1;
    switch (type) {
      case HEARTS_AI_JUSTOVER: {
        int from = m_nHighestOnTable + 1;
        // The second pass normally starts above the table again. While the bonus jack is neither
        // played nor on the table it starts at the two instead, so any held card of the suit will
        // do, even one that loses the trick.
        if (takeAny && m_bJackOption && !Played(JACK, DIAMONDS) && !IsOnTable(JACK, DIAMONDS)) from = TWO;
        for (int r = from; r <= ACEHIGH; ++r)
          if (Held(r, s) && (takeAny || !PassOver(MakeCard(r, s), false))) return MakeCard(r, s);
        break;
      }
      case HEARTS_AI_JUSTUNDER: {
        // The second pass starts at the ace, not below the table's highest card. With a nine on
        // the table and just queen and king held, the first pass tries eight down to two and finds
        // nothing; the second returns the king.
        int from = takeAny ? ACEHIGH : m_nHighestOnTable - 1;
        for (int r = from; r >= TWO; --r)
          if (Held(r, s) && (takeAny || !PassOver(MakeCard(r, s), false))) return MakeCard(r, s);
        break;
      }
      case HEARTS_AI_LOWESTGUAR:
        for (int r = TWO; r <= ACEHIGH; ++r)
          if (Held(r, s) && IsSureWinner(r, s) && (takeAny || !PassOver(MakeCard(r, s), false))) return MakeCard(r, s);
        break;
      case HEARTS_AI_LOWESTOFANYSUIT:
        // Rank is the outer loop, so the lowest rank wins over any suit, and equal ranks go in the
        // order clubs, diamonds, hearts, spades.
        for (int r = TWO; r <= ACEHIGH; ++r)
          for (int suit : {CLUBS, DIAMONDS, HEARTS, SPADES})
            if (Held(r, suit) && (takeAny || !PassOver(MakeCard(r, suit), false))) return MakeCard(r, suit);
        break;
      default: break;
    }
  }
  // Holding no sure winner is a normal outcome for HEARTS_AI_LOWESTGUAR, so it returns EMPTY_CARD
  // quietly. The other types reach this point just when there was no card to find, which their
  // callers are expected to rule out.
  if (type != HEARTS_AI_LOWESTGUAR) Assert("false", __FILE__, __LINE__);
  return EMPTY_CARD;
}

CardCode HeartsAI::FollowCard(int suit, int type) {
  switch (type) {
    case HEARTS_AI_HIGHESTHEART: return HighestOfSuit(HEARTS);
    case HEARTS_AI_HIGHESTUNDERQUEEN:
      if (suit != SPADES) return Candidate(suit, HEARTS_AI_HIGHEST, false);
      // Starting at the jack leaves out the queen, king and ace of spades. A hand with none but
      // those gives EMPTY_CARD, so the caller's fallback decides.
      for (int r = JACK; r >= TWO; --r)
        if (Held(r, SPADES)) return MakeCard(r, SPADES);
      return EMPTY_CARD;
    case HEARTS_AI_LOWESTNONPOINTCARD:
      // Hearts are missing from the suit list because each is a point card. Ranks are compared
      // first, so the three of diamonds is taken before the three of spades, and both before any
      // four.
      for (int r = TWO; r <= ACEHIGH; ++r)
        for (int s : {CLUBS, DIAMONDS, SPADES}) {
          CardCode card = MakeCard(r, s);
          if (!Held(r, s) || card == HEARTS_QUEEN_OF_SPADES || (m_bJackOption && card == HEARTS_JACK_OF_DIAMONDS))
            continue;
          return card;
        }
      return EMPTY_CARD;
    case HEARTS_AI_HIGHESTOFANYPOINTCARD:
      if (HoldsQueen()) return HEARTS_QUEEN_OF_SPADES;
      return Candidate(HEARTS, HEARTS_AI_HIGHEST, false);
    case HEARTS_AI_QUEENSPADES:
      if (HoldsQueen()) return HEARTS_QUEEN_OF_SPADES;
      Assert("false", __FILE__, __LINE__);
      return EMPTY_CARD;
    case HEARTS_AI_HIGHEST:
    case HEARTS_AI_SECONDHIGHEST:
    case HEARTS_AI_LOWEST:
    case HEARTS_AI_SECONDLOWEST: return Candidate(suit, type, false);
    case HEARTS_AI_MOSTDANGEROUSSPADE: return HoldsQueen() ? HEARTS_QUEEN_OF_SPADES : HighestOfSuit(SPADES);
    case HEARTS_AI_JUSTOVER:
    case HEARTS_AI_JUSTUNDER:
    case HEARTS_AI_LOWESTGUAR:
    case HEARTS_AI_LOWESTOFANYSUIT: return SearchRanks(suit, type);
    case HEARTS_AI_HIGHESTDIAMONDORJACK: return HighestOfSuit(suit);
    case HEARTS_AI_JACKDIAMONDS: return JackOfDiamondsPlay(m_bJackOption, Held(JACK, DIAMONDS));
    default: return UnknownPlayType(type);
  }
}

CardCode HeartsAI::LeadOfType(int seat, int suit, int type, int fallback, int refuse) {
  CardCode card = LeadCard(suit, type);
  int reason = type;
  // The refusal covers the first choice alone: the fallback's card is taken as it comes. Without a
  // fallback (-1) an empty or refused card is returned unchanged, and ChoosePlay checks it for
  // legality.
  const bool refused = refuse == HEARTS_AI_NOTQUEEN && card == HEARTS_QUEEN_OF_SPADES;
  if ((card == EMPTY_CARD || refused) && fallback != -1) {
    card = LeadCard(suit, fallback);
    reason = fallback;
  }
  LogPlay(seat, card, reason);
  return card;
}

CardCode HeartsAI::FollowOfType(int suit, int type, int fallback, int refuse) {
  CardCode card = FollowCard(suit, type);
  int reason = type;
  // Unlike LeadOfType, a choice that is empty or refused with no fallback raises an assertion
  // here, so callers passing -1 should be sure that the type yields a card.
  if (card == EMPTY_CARD || (refuse == HEARTS_AI_NOTQUEEN && card == HEARTS_QUEEN_OF_SPADES)) {
    if (fallback != -1) {
      card = FollowCard(suit, fallback);
      reason = fallback;
    } else {
      Assert("false", __FILE__, __LINE__);
    }
  }
  LogPlay(m_rState.GetCurrentPlayer(), card, reason);
  return card;
}

// --- The choice of a card ------------------------------------------------------------

CardCode HeartsAI::ChoosePlay(int seat, int skill) {
  if (seat < 0 || seat >= HEARTS_NUM_PLAYERS) {
    Assert("false", __FILE__, __LINE__);
    return EMPTY_CARD;
  }
  // The moon watch of every seat's play, on the one view this decision
  // loads (the watch changes only the beliefs, which the view does not hold).
  Load(seat, skill);
  ComputeSafeties();
  if (skill != 1)
    for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p) WatchForMoon(seat, p);
  // Both flags are cleared before any choice because SafeFromQueen reads them on leads too. Values
  // left true from an earlier follow would make it answer true for a suit that nobody has
  // examined.
  m_bFollowing = false;
  m_bLedSuitSafe = false;
  const CardCode* hand = Rec().seats[seat].hand;
  // Hands are packed from slot 0, so an empty first slot means an empty hand. The first-legal-card
  // loop below relies on the same packing when it stops at the first empty slot.
  if (hand[0] == EMPTY_CARD) {
    Assert("hand[0] != EMPTY_CARD", __FILE__, __LINE__);
    return EMPTY_CARD;
  }
  CardCode card = EMPTY_CARD;
  // With one card left there is nothing to decide, so the analysis and the legality check are
  // skipped. The play type passed to LogPlay is just a label.
  if (CountOfSuit(ANY_SUIT) == 1) {
    card = hand[0];
    LogPlay(seat, card, HEARTS_AI_HIGHEST);
    return card;
  }
  AnalyzeHand();
  // Counts the spades below the queen: queen, king, seven and three give 4 - 1 - 1 = 2. It has to
  // be set before AnalyzeLead, which compares it with the spades still out.
  m_nLowSpades = CountOfSuit(SPADES) - (m_bQueenSpades ? 1 : 0) - (m_bKingSpades ? 1 : 0) - (m_bAceSpades ? 1 : 0);
  if (CardsOnTable() > 0) {
    card = ChooseFollow();
  } else if (Rec().trickNumber == 1 && m_rState.GetTwoOfClubsLeads()) {
    ASSERT(MyHandHasCard(TWO, CLUBS));
    card = HEARTS_TWO_OF_CLUBS;
    LogPlay(seat, card, HEARTS_AI_LOWEST);
  } else {
    card = ChooseLead();
  }
  // Whatever the heuristics return is tested for being a card, being in this hand and being legal,
  // in that order. Choices further down may therefore return EMPTY_CARD or an illegal card without
  // it being played.
  if (card != EMPTY_CARD && HeartsState::Holds(hand, HEARTS_HAND_SIZE, card) && m_rState.IsLegalPlay(seat, card))
    return card;
  // The heuristics chose a card the rules refuse: the first legal one.
  Assert("false", __FILE__, __LINE__);
  for (int i = 0; i < HEARTS_HAND_SIZE && hand[i] != EMPTY_CARD; ++i) {
    if (m_rState.IsLegalPlay(seat, hand[i])) {
      char code[8];
      FormatCardCode(code, GetRank(hand[i]), GetSuit(hand[i]), false);
      Log("Player %d played %s, reason: first legal card\n", seat, code);
      return hand[i];
    }
  }
  Assert("false", __FILE__, __LINE__);
  return EMPTY_CARD;
}

// --- Leading ---------------------------------------------------------------------------

void HeartsAI::AnalyzeLead() {
  const int held = CountOfSuit(ANY_SUIT);
  const int hearts = CountOfSuit(HEARTS);
  // A hand of hearts and the queen of spades must lead the queen before
  // hearts are broken, even when the queen breaks them: it cannot lead hearts.
  m_bCanLeadHearts = m_rState.AreHeartsBroken(false) || hearts == held;
  // Whether the spade honours can wait for the others' spades to run out.
  m_bQueenSafe = false;
  if (!QueenPlayed() && (m_bQueenSpades || m_bKingSpades || m_bAceSpades)) {
    const int out = OutstandingAbove(SPADES, 1);
    int i = 0;
    for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p)
      if (!m_rState.IsKnownVoid(p, SPADES)) ++i;
    // The cap keeps the divisor at most one above the spades still out, and the i != 0 test below
    // must stay ahead of the division.
    if (i > out + 1) i = out + 1;
    const int b = m_bQueenSpades ? (m_bKingSpades ? 1 : 0) + (m_bAceSpades ? 1 : 0) : 0;
    m_bQueenSafe = i != 0 && out / i >= m_nLowSpades + b;
  }
  m_nLongestSuit = m_nSecondLongest = -1;
  int longest = 0;
  // The comparison is strict, so equal lengths go to the suit listed first. Hearts come last and
  // are chosen just when longer than each of the others.
  for (int s : {CLUBS, DIAMONDS, SPADES, HEARTS}) {
    if (s == HEARTS && !m_bCanLeadHearts) continue;
    if (CountOfSuit(s) > longest) {
      longest = CountOfSuit(s);
      m_nSecondLongest = m_nLongestSuit;
      m_nLongestSuit = s;
    }
  }
  m_nSeatsVoidHS = CountVoidHS();
  // Suits from the least safe; void suits and hearts that cannot be led take
  // the place of the next suit that can.
  int order[4] = {CLUBS, DIAMONDS, HEARTS, SPADES};
  int value[4];
  for (int i = 0; i < 4; ++i) {
    const int s = order[i];
    // The marker -99 sorts unusable suits to the front, where the loop after the sort overwrites
    // them.
    value[i] = m_aSafety[s] == 11 || (s == HEARTS && !m_bCanLeadHearts) ? -99 : m_aSafety[s];
  }
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j)
      if (value[j] < value[i]) {
        std::swap(value[i], value[j]);
        std::swap(order[i], order[j]);
      }
  int firstReal = -1;
  // Runs from the safest end down, so firstReal ends as the least safe usable suit and each marked
  // entry before it copies that suit. With clubs at 11, diamonds at 4, hearts not leadable and
  // spades at 2, the order becomes spades, spades, spades, diamonds; m_nLeadSuitA is spades and
  // m_nLeadSuitB diamonds. If no suit is usable, both become -1.
  for (int i = 3; i >= 0; --i) {
    if (value[i] != -99) firstReal = i;
    else if (firstReal != -1) order[i] = order[firstReal];
  }
  for (int i = 0; i < 4; ++i) m_aSuitOrder[i] = order[i];
  m_nLeadSuitA = firstReal >= 0 ? order[firstReal] : -1;
  m_nLeadSuitB = firstReal >= 0 && firstReal < 3 ? order[firstReal + 1] : -1;
  m_bSomeoneThinksIMoon = IsSuspectedShooter(m_nSeat);
  m_nHighestSpadeRank = HighestRankOfSuit(SPADES);
  m_nHighestDiamondRank = HighestRankOfSuit(DIAMONDS);
  // PreferredSuit reads m_nHighestSpadeRank, m_nSeatsVoidHS, m_nLongestSuit and m_bCanLeadHearts,
  // so all four must be set by now.
  m_nPreferredSuit = PreferredSuit(-1, false);
  m_nWinnerSuit = -1;
  if ((m_nHighestSpadeRank < QUEEN || QueenPlayed()) && OutstandingAbove(SPADES, m_nHighestSpadeRank) == 0)
    m_nWinnerSuit = SPADES;
  else if (OutstandingAbove(CLUBS, HighestRankOfSuit(CLUBS)) == 0)
    m_nWinnerSuit = CLUBS;
  else if (OutstandingAbove(DIAMONDS, HighestRankOfSuit(DIAMONDS)) == 0)
    m_nWinnerSuit = DIAMONDS;
  m_nEscapeSuit = BestEscapeSuit();
  // Cleared before LeadJackPlan, which may set it and still return false. A card left from an
  // earlier decision would otherwise be passed over by Candidate.
  m_nAvoid = EMPTY_CARD;
  m_bJackPlan = LeadJackPlan();
}

int HeartsAI::PreferredSuit(int exclude, bool allowHearts) {
  int best = -1, result = -1;
  for (int s : {CLUBS, DIAMONDS, SPADES}) {
    // Spades are left out while the queen is still to come and the hand's top spade is the queen
    // or higher. They can still be returned at the end as the longest suit.
    if (s == SPADES && !(QueenPlayed() || m_nHighestSpadeRank < QUEEN)) continue;
    if (s == exclude) continue;
    const int v = LowLeadValue(s);
    if (v > best) {
      best = v;
      result = s;
    }
  }
  if (result != -1) return result;
  if ((m_bCanLeadHearts || allowHearts) && CountOfSuit(HEARTS) > 0 && exclude != HEARTS) return HEARTS;
  return m_nLongestSuit;
}

int HeartsAI::LowLeadValue(int s) {
  const int held = CountOfSuit(s);
  if (held == 0) return -1;
  int k = 1;
  if (SeatsToPlay() - m_nSeatsVoidHS > 1) {
    // Estimates how many rounds the outstanding cards will last, then rates the suit by how many
    // outstanding cards lie below the k-th highest held. With 9 cards out, SeatsToPlay() at 4 and
    // no void seats, k is 9 / 3 = 3, so the third highest card is judged. A suit with fewer than k
    // cards rates 0, and a void one -1, which PreferredSuit cannot pick.
    k = OutstandingAbove(s, 1) / (SeatsToPlay() - 1 - m_nSeatsVoidHS);
    if (k < 1) k = 1;
  }
  if (k > held) return 0;
  return OutstandingBelow(s, GetRank(NthHighestOfSuit(s, k)));
}

int HeartsAI::EscapeValue(int s) {
  const int a = CountOfSuit(s);
  if (a == 0) return -1;
  const int o = OutstandingAbove(s, 1);
  int d = 0;
  for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p)
    if (p != m_nSeat && !HasCardOnTable(p) && CannotHold(p, s) && IsVoidHS(p)) ++d;
  const int room = SeatsToPlay() - d;
  // Short suits with many cards still out score best. With 9 out and room for 4, two held cards
  // give 9 - 2 * 4 = 1, but three give -3. BestEscapeSuit starts from 0, so just a positive score
  // counts.
  return o - a * (o < room ? o : room);
}

int HeartsAI::BestEscapeSuit() {
  int best = 0, result = -1;
  for (int s = CLUBS; s <= SPADES; ++s) {
    const int v = EscapeValue(s);
    // With at most two diamonds, one of them the bonus jack, leading the suit would soon force the
    // jack out.
    if (s == DIAMONDS && m_bJackOption && !Played(JACK, DIAMONDS) && Held(JACK, DIAMONDS) && CountOfSuit(DIAMONDS) <= 2)
      continue;
    if (s == HEARTS && !(HighestRankOfSuit(HEARTS) < SEVEN && m_bCanLeadHearts)) continue;
    if (s == SPADES && !(QueenPlayed() || m_nHighestSpadeRank < QUEEN)) continue;
    if (v > best) {
      best = v;
      result = s;
    }
  }
  return result;
}

bool HeartsAI::CanDump(int p) const {
  // A seat that may hold a heart can discard points. Failing that, the queen of spades is the
  // remaining danger, and it counts just while it is in another hand and this seat may still hold
  // spades.
  if (!CannotHold(p, HEARTS)) return true;
  return !HoldsQueen() && !QueenPlayed() && !CannotHold(p, SPADES);
}

bool HeartsAI::NoDumpRisk(int s) const {
  for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p)
    if (p != m_nSeat && !HasCardOnTable(p) && CannotHold(p, s) && CanDump(p)) return false;
  return true;
}

bool HeartsAI::SafeToLeadHigh(int s) {
  // The suit may be -1 when the analysis found none, so the range is tested before anything is
  // looked up by suit.
  if (s < CLUBS || s > SPADES || CountOfSuit(s) == 0) return false;
  if (s == HEARTS && !m_bCanLeadHearts) return false;
  // On a lead with SeatsToPlay() at 4 and no void seats, at least 5 cards of the suit must still
  // be out, and no seat yet to play may be both out of the suit and able to discard points.
  return OutstandingAbove(s, 1) >= SeatsToPlay() - m_nSeatsVoidHS - CardsOnTable() + 1 && NoDumpRisk(s);
}

bool HeartsAI::SafeToLeadHighStrict(int s) {
  if (s < CLUBS || s > SPADES || CountOfSuit(s) == 0) return false;
  if (s == HEARTS && !m_bCanLeadHearts) return false;
  int e = QueenPlayed() ? 1 : 3;
  const int cards = CountOfSuit(s);
  // Length in the hand raises the bar for an expert, more steeply when cards were passed. Four
  // cards before the queen falls make e 3 + 1 = 4 without a pass and 3 + 3 = 6 with one. At cards
  // == 3 the two forms add 0 and 1.
  if (IsExpert() && !HoldsQueen() && cards > 2)
    e += Rec().passDirection == HEARTS_PASS_NONE ? cards - 3 : 2 * cards - 5;
  return OutstandingAbove(s, 1) >= SeatsToPlay() - m_nSeatsVoidHS - CardsOnTable() + e && NoDumpRisk(s);
}

bool HeartsAI::MoonCanLeadHearts() {
  if (CountOfSuit(HEARTS) == 0 || !m_bCanLeadHearts) return false;
  if (!QueenPlayed() && CountOfSuit(SPADES) > 0 && OutstandingAbove(SPADES, LowestRankOfSuit(SPADES)) != 0) return false;
  const int divisor = SeatsToPlay() - VoidAmongToPlay(HEARTS) - 1;
  // The number of top hearts that must hold up. With 7 hearts out and a divisor of 3, c is 7 / 3 +
  // 1 = 3, so no outstanding heart may beat the third highest held. A zero divisor skips the
  // division and gives c = 0, which counts as success.
  int c = divisor != 0 ? OutstandingAbove(HEARTS, 1) / divisor + 1 : 0;
  if (c == 0) return true;
  if (c > CountOfSuit(HEARTS)) c = CountOfSuit(HEARTS);
  return OutstandingAbove(HEARTS, GetRank(NthHighestOfSuit(HEARTS, c))) == 0;
}

bool HeartsAI::SafeFromQueen(int s) {
  if (QueenPlayed() || HoldsQueen()) return true;
  // Tested before LastToPlay, because the last seat can still take a queen that already lies in
  // the trick.
  if (IsOnTable(QUEEN, SPADES)) return false;
  if (LastToPlay()) return true;
  const int toPlay = SeatsToPlay();
  if (s == SPADES) {
    if (CountOfSuit(SPADES) == 0) return true;
    if (VoidAmongToPlay(SPADES) == toPlay) return true;
    int v = 0;
    for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p)
      if (p != m_nSeat && m_rState.IsKnownVoid(p, SPADES)) ++v;
    const int x = 3 - v, y = toPlay - VoidAmongToPlay(SPADES);
    if (x == y) return false;
    return x - y == y;
  }
  if (VoidAmongToPlay(SPADES) == toPlay) return true;
  // A lead has no follow analysis: its led suit counts as unsafe.
  if (VoidAmongToPlay(s) == 0 || (m_bFollowing && m_bLedSuitSafe)) return true;
  int m = 0, c = 0;
  for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p) {
    if (p == m_nSeat || m_rState.IsKnownVoid(p, SPADES)) continue;
    ++m;
    if (HasCardOnTable(p) && CannotHold(p, s)) ++c;
  }
  return c == 0 || m > c;
}

bool HeartsAI::LeadJackPlan() {
  if (!m_bJackOption || Played(JACK, DIAMONDS) || IsBeginner()) return false;
  const int highest = m_nHighestDiamondRank;
  // Keeps back a queen, king or ace of diamonds while the jack is elsewhere. The setting stands
  // even when the next line returns false, so it affects leads made outside the jack plan too.
  if (highest > TEN && !Held(JACK, DIAMONDS)) m_nAvoid = HighestOfSuit(DIAMONDS);
  if (!Held(QUEEN, DIAMONDS) && !QueenPlayed()) return false;
  // The subtraction gives the diamonds in the other hands: with 6 played and 3 held, 13 - 6 - 3 =
  // 4, which is within 5 when no seat is void.
  if (m_nAvoid != EMPTY_CARD && OutstandingAbove(DIAMONDS, highest) == 0 &&
      HEARTS_HAND_SIZE - m_aPlayedCount[DIAMONDS] - CountOfSuit(DIAMONDS) <= 5 - VoidAmongToPlay(DIAMONDS))
    return true;
  if (Rec().trickNumber >= 12 && !Held(JACK, DIAMONDS)) {
    for (int s : {CLUBS, HEARTS, SPADES}) {
      const CardCode top = HighestOfSuit(s);
      if (top != EMPTY_CARD && OutstandingAbove(s, GetRank(top)) == 0) {
        m_nAvoid = top;
        break;
      }
    }
    // True can be returned with m_nAvoid still empty, which is why ChooseLead tests both before
    // taking the suit from the card.
    return true;
  }
  return false;
}

CardCode HeartsAI::ChooseLead() {
  AnalyzeLead();
  const int seat = m_nSeat;
  if (m_bJackOption && Held(JACK, DIAMONDS) && SafeFromQueen(DIAMONDS) && OutstandingAbove(DIAMONDS, JACK) == 0)
    return LeadOfType(seat, DIAMONDS, HEARTS_AI_JACKDIAMONDS, -1, -1);
  const int shooter = MoonShooter();
  if (shooter == seat) return MoonLead();
  const int pref = m_nPreferredSuit;
  const bool allHearts = CountOfSuit(HEARTS) == CountOfSuit(ANY_SUIT);
  if (shooter != -1) {
    if (m_nWinnerSuit != -1)
      return QueenPlayed() ? LeadOfType(seat, m_nWinnerSuit, HEARTS_AI_HIGHEST, -1, -1)
                           : LeadOfType(seat, m_nWinnerSuit, HEARTS_AI_SECONDHIGHEST, HEARTS_AI_HIGHEST, -1);
    // HEARTS_AI_HIGHESTDIAMONDORJACK looks at diamonds whatever suit is passed, so the suit of
    // m_nAvoid matters just for the fallback, when no diamond is held.
    if (m_bJackPlan && m_nAvoid != EMPTY_CARD)
      return LeadOfType(seat, GetSuit(m_nAvoid), HEARTS_AI_HIGHESTDIAMONDORJACK, HEARTS_AI_HIGHEST, -1);
    if (m_nEscapeSuit != -1)
      return LeadOfType(seat, m_nEscapeSuit, SafeToLeadHigh(m_nEscapeSuit) ? HEARTS_AI_HIGHEST : HEARTS_AI_LOWEST, -1, -1);
    if (pref == HEARTS)
      return allHearts ? LeadOfType(seat, HEARTS, HEARTS_AI_LOWEST, -1, -1)
                       : LeadOfType(seat, HEARTS, HEARTS_AI_GETRIDOFLEAD, -1, -1);
    if (pref == SPADES && m_nHighestSpadeRank == QUEEN)
      return LeadOfType(seat, SPADES, HEARTS_AI_LOWEST, HEARTS_AI_LOWEST, HEARTS_AI_NOTQUEEN);
    if (SafeToLeadHigh(pref)) return LeadOfType(seat, pref, HEARTS_AI_HIGHEST, -1, -1);
    return LeadOfType(seat, pref, HEARTS_AI_GETRIDOFLEAD, -1, -1);
  }
  if (m_bJackPlan && m_nAvoid != EMPTY_CARD)
    return LeadOfType(seat, GetSuit(m_nAvoid), HEARTS_AI_HIGHESTDIAMONDORJACK, HEARTS_AI_HIGHEST, -1);
  if (m_nEscapeSuit != -1) {
    const int s = m_nEscapeSuit;
    if (SafeToLeadHigh(s)) return LeadOfType(seat, s, s == HEARTS ? HEARTS_AI_LOWEST : HEARTS_AI_HIGHEST, -1, -1);
    const int lowest = LowestRankOfSuit(s);
    // While another hand has the queen of spades, a low lead is ruled out if some outstanding card
    // is lower still, since the others could duck under it and leave this seat with the trick.
    const bool queenLurks = !QueenPlayed() && !HoldsQueen() && OutstandingBelow(s, lowest) > 0;
    if (!queenLurks && (s != HEARTS || lowest < SIX) && (OutstandingAbove(s, lowest) > 0 || OutstandingAbove(s, 1) > 7))
      return LeadOfType(seat, s, HEARTS_AI_LOWEST, HEARTS_AI_LOWEST, HEARTS_AI_NOTQUEEN);
  }
  if (pref == HEARTS)
    return allHearts ? LeadOfType(seat, HEARTS, HEARTS_AI_LOWEST, -1, -1)
                     : LeadOfType(seat, HEARTS, HEARTS_AI_GETRIDOFLEAD, -1, -1);
  if (pref == SPADES && m_nHighestSpadeRank >= QUEEN && LowestRankOfSuit(SPADES) < QUEEN &&
      OutstandingAbove(SPADES, LowestRankOfSuit(SPADES)) > 0)
    return LeadOfType(seat, SPADES, HEARTS_AI_LOWEST, HEARTS_AI_LOWEST, HEARTS_AI_NOTQUEEN);
  if (SafeToLeadHighStrict(pref) && (QueenPlayed() || pref != SPADES || m_nHighestSpadeRank < QUEEN))
    return LeadOfType(seat, pref, HEARTS_AI_HIGHEST, -1, -1);
  // This lead goes through FollowOfType because LeadCard has no case for
  // HEARTS_AI_HIGHESTUNDERQUEEN.
  if (IsExpert() && !HoldsQueen() && !QueenPlayed() && CountOfSuit(SPADES) > 0) {
    int notVoid = 0;
    for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p)
      if (!m_rState.IsKnownVoid(p, SPADES)) ++notVoid;
    if (CountInRange(SPADES, ACELOW, QUEEN) >= OutstandingAbove(SPADES, 1) ||
        (m_nHighestSpadeRank < QUEEN && notVoid > 2))
      return FollowOfType(SPADES, HEARTS_AI_HIGHESTUNDERQUEEN, -1, -1);
  }
  return LeadOfType(seat, pref, HEARTS_AI_GETRIDOFLEAD, -1, -1);
}

CardCode HeartsAI::MoonLead() {
  const int seat = m_nSeat;
  if (MoonCanLeadHearts() && (m_rState.GetPointsOnFirstTrick() || Rec().trickNumber > 1))
    return LeadOfType(seat, HEARTS, HEARTS_AI_HIGHEST, -1, -1);
  if (m_bSomeoneThinksIMoon) {
    // Stops at the third entry so that pos + 1 stays inside the four-entry order; the last suit is
    // handled after the loop. The order runs from the least safe suit, so that one is led low
    // first.
    for (int pos = 0; pos < 3; ++pos) {
      const int s = m_aSuitOrder[pos];
      if (!SafeToLeadHigh(s)) continue;
      if (s != HEARTS) return LeadOfType(seat, s, HEARTS_AI_LOWEST, -1, -1);
      const int next = m_aSuitOrder[pos + 1];
      if (SafeToLeadHigh(next)) return LeadOfType(seat, next, HEARTS_AI_LOWEST, -1, -1);
      return LeadOfType(seat, HEARTS, HEARTS_AI_HIGHEST, -1, -1);
    }
    const int last = m_aSuitOrder[3];
    if (!SafeToLeadHigh(last)) return LeadOfType(seat, last, HEARTS_AI_HIGHEST, -1, -1);
    if (last != HEARTS) return LeadOfType(seat, last, HEARTS_AI_LOWEST, -1, -1);
    return LeadOfType(seat, HEARTS, HEARTS_AI_HIGHEST, -1, -1);
  }
  const int a = m_nLeadSuitA, b = m_nLeadSuitB;
  if (a != HEARTS) {
    // The second-lowest fallback serves when the lowest spade is the queen: from queen and king,
    // the queen is refused and the king is led.
    if (SafeToLeadHigh(a)) return LeadOfType(seat, a, HEARTS_AI_LOWEST, HEARTS_AI_SECONDLOWEST, HEARTS_AI_NOTQUEEN);
    return LeadOfType(seat, a, HEARTS_AI_HIGHEST, HEARTS_AI_SECONDHIGHEST, HEARTS_AI_NOTQUEEN);
  }
  if (b != -1 && SafeToLeadHigh(b))
    return LeadOfType(seat, b, HEARTS_AI_LOWEST, HEARTS_AI_SECONDLOWEST, HEARTS_AI_NOTQUEEN);
  return LeadOfType(seat, HEARTS, HEARTS_AI_SECONDHIGHEST, -1, -1);
}

// A low card of a suit in which some other seat still holds a card above it.
CardCode HeartsAI::GetRidOfLead() {
  const CardCode* hand = m_pHand;
  CardCode card = m_bCanLeadHearts ? LowestCard() : LowestCardExcept(HEARTS);
  // Walks the hand until it meets a card that an outstanding one can beat. Hearts that cannot be
  // led are skipped with card unchanged, and reaching the end leaves EMPTY_CARD, so the lowest
  // card is used next.
  for (int slot = 1; card != EMPTY_CARD && OutstandingAbove(GetSuit(card), GetRank(card)) == 0; ++slot) {
    const CardCode next = slot < HEARTS_HAND_SIZE ? hand[slot] : EMPTY_CARD;
    if (next == EMPTY_CARD) {
      card = EMPTY_CARD;
      break;
    }
    if (GetSuit(next) == HEARTS && !m_bCanLeadHearts) continue;
    card = next;
  }
  if (card == EMPTY_CARD) card = LowestCard();
  else if (card == HEARTS_QUEEN_OF_SPADES && OutstandingAbove(SPADES, QUEEN) == 0) card = LowestCardExcept(SPADES);
  if (card == HEARTS_JACK_OF_DIAMONDS && m_bJackOption && QueenPlayed()) {
    if (OutstandingAbove(DIAMONDS, JACK) == 0) return card;
    if (CountOfSuit(DIAMONDS) > 1) {
      const CardCode other = LowestCardExcept(DIAMONDS);
      const CardCode second = NthLowestOfSuit(DIAMONDS, 2);
      // Compares by rank across suits to spare the jack: a four of clubs goes before a second
      // diamond that is the queen. On equal ranks the diamond is taken.
      return other != EMPTY_CARD && GetRank(other) < GetRank(second) ? other : second;
    }
    card = LowestCardExcept(DIAMONDS);
  }
  if (card == EMPTY_CARD) card = LowestCard();
  // The LowestCard fallbacks above look at the whole hand and can bring back a heart that may not
  // be led yet.
  if (GetSuit(card) == HEARTS && !m_bCanLeadHearts) card = LowestCardExcept(HEARTS);
  // The search settles the suit, and the lead is the lowest card of that suit: if it stopped at
  // the nine of clubs with the four also held, the four is led.
  return card == EMPTY_CARD ? EMPTY_CARD : LowestOfSuit(GetSuit(card));
}
