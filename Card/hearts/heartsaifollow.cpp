// The computer player following a led suit, or discarding when void in it.
// Below, a "suspect" is the seat this one believes is trying to shoot the
// moon; the choices differ by whether it suspects itself, nobody or another.
#include "Card/hearts/heartsai.h"

#include "kivlib/platform/osutil.h"

namespace {
constexpr int kNone = -1;
constexpr int kRefuse = HEARTS_AI_NOTQUEEN;
}  // namespace

int HeartsAI::DuckValue(int s) {
  if (CountOfSuit(s) == 0) return 0;
  const int d = SeatsToPlay() - 1 - m_nSeatsVoidHS;
  int total = 0;
  for (int k = 0; k < 4; ++k) {
    const CardCode card = NthLowestOfSuit(s, k + 1);
    if (card == EMPTY_CARD) break;
    const int f = OutstandingBelow(s, GetRank(card));
    if (k == 0) {
      if (f >= d) total += f - d + 1;
    } else {
      const int excess = f - 1 - (k + 1) * d;
      if (excess >= 0) total += excess + 1;
    }
  }
  return total == 1 ? 0 : total;
}

bool HeartsAI::FollowQueenSafe() {
  if (QueenPlayed() || !(m_bQueenSpades || m_bKingSpades || m_bAceSpades)) return false;
  const int out = OutstandingAbove(SPADES, 1);
  int i = 1;
  for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p)
    if (p != m_nSeat && !HasCardOnTable(p) && !CannotHold(p, SPADES)) ++i;
  if (i > out + 1) i = out + 1;
  const int b = m_bQueenSpades ? (m_bKingSpades ? 1 : 0) + (m_bAceSpades ? 1 : 0) : 0;
  return i == 0 || m_nLowSpades + b <= out / i;
}

int HeartsAI::ExcessOutstanding(int s) {
  const int n = SeatsToPlay() - m_nSeatsVoidHS;
  const int t = s == m_nLedSuit ? CountOnTable(s) : 0;
  if (n <= 1) return 0;
  const int out = OutstandingAbove(s, 1) + t;
  return m_aOwnCount[s] <= out / n ? out - m_aOwnCount[s] * n : 0;
}

int HeartsAI::DumpValue(int s) {
  if (CountOfSuit(s) == 0) return 0;
  if (s == SPADES && m_bQueenSafe) return 0;
  if (s == HEARTS && m_nHeartsDuck != 0) return 0;
  return VoidAmongToPlay(s) <= m_nSeatsVoidHS ? ExcessOutstanding(s) : 0;
}

int HeartsAI::DiscardSuit() {
  if (MoonShooter() == m_nSeat) {
    int result = HEARTS, best = 99;
    for (int s : {SPADES, CLUBS, DIAMONDS})
      if (CountOfSuit(s) > 0 && m_aSafety[s] < best) {
        best = m_aSafety[s];
        result = s;
      }
    return result;
  }
  int result = -1, best = 0;
  const int hearts = DumpValue(HEARTS);
  bool stop = false;
  if (hearts > best) {
    if ((m_rState.GetPointsOnFirstTrick() || Rec().trickNumber > 1) && m_bMoonCandidate &&
        m_nMoonCandidateSeat != m_nSeat && OutstandingAbove(HEARTS, HighestRankOfSuit(HEARTS)) < 5) {
      stop = true;
    } else {
      result = HEARTS;
      best = hearts;
    }
  }
  if (!stop && DumpValue(SPADES) > best) result = SPADES;
  if (result != -1) return result;
  result = m_nPreferredDiscardSuit;
  if (m_bJackOption && QueenPlayed() && !Played(JACK, DIAMONDS) && result == DIAMONDS &&
      (Held(JACK, DIAMONDS) || m_nAvoid != EMPTY_CARD)) {
    // Here the natural reading: the longest suit of this hand, hearts
    // discardable.
    m_bCanLeadHearts = true;
    m_nLongestSuit = m_nLongestOwn;
    result = PreferredSuit(DIAMONDS, true);
  }
  return result;
}

bool HeartsAI::SuspectMayOvertake() {
  const int suspect = MoonShooter();
  if (suspect == -1 || suspect == m_nSeat) return false;
  if (CannotHold(suspect, m_nLedSuit) && OutstandingAbove(m_nLedSuit, m_nHighestOnTable) <= m_nOwnAbove) return false;
  return true;
}

bool HeartsAI::FollowJackPlan() {
  if (!m_bJackOption || Played(JACK, DIAMONDS) || Held(JACK, DIAMONDS) || IsBeginner()) return false;
  const int o = HEARTS_HAND_SIZE - m_aPlayedCount[DIAMONDS] - CountOnTable(DIAMONDS) - CountOfSuit(DIAMONDS);
  int v = 0, w = 0, x = 0;
  for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p) {
    if (p == m_nSeat) continue;
    const bool voidInDiamonds = m_rState.IsKnownVoid(p, DIAMONDS);
    if (voidInDiamonds) ++v;
    if (!HasCardOnTable(p)) {
      ++w;
      if (voidInDiamonds) ++x;
    }
  }
  const bool safe = SafeFromQueen(m_nLedSuit);
  if (IsOnTable(JACK, DIAMONDS)) {
    const CardCode top = HighestOfSuit(m_nLedSuit);
    if (top != EMPTY_CARD && m_nHighestOnTable < GetRank(top) && !IsOnTable(QUEEN, SPADES)) {
      m_nAvoid = top;
      return safe;
    }
    return false;
  }
  const int per = v == 3 ? o : o / (3 - v);
  if (m_nHighestDiamondRank < QUEEN || CountOfSuit(DIAMONDS) < per) {
    for (int s : {CLUBS, HEARTS, SPADES}) {
      if (s == SPADES && !QueenPlayed()) continue;
      const CardCode top = HighestOfSuit(s);
      const int others = HEARTS_HAND_SIZE - m_aPlayedCount[s] - CountOnTable(s) - CountOfSuit(s);
      if (top != EMPTY_CARD && OutstandingAbove(s, GetRank(top)) == 0 && others > 0) {
        m_nAvoid = top;
        break;
      }
    }
    return false;
  }
  m_nAvoid = HighestOfSuit(DIAMONDS);
  const int open = w - x;
  const int o2 = o - open;
  const bool base = OutstandingAbove(DIAMONDS, m_nHighestDiamondRank) == 0 && m_nLedSuit == DIAMONDS && safe && open > 0;
  if (base && o2 < 3) return true;
  const int m = (Held(QUEEN, DIAMONDS) ? 1 : 0) + (Held(KING, DIAMONDS) ? 1 : 0) + (Held(ACEHIGH, DIAMONDS) ? 1 : 0);
  return m != 0 && base && o2 - (open + (m - 1) * (3 - v)) < 3;
}

void HeartsAI::AnalyzeFollow() {
  m_bFollowing = true;
  m_bLedSuitSafe = false;
  for (int s = CLUBS; s <= SPADES; ++s) m_aOwnCount[s] = CountOfSuit(s);
  const CardCode led = m_rState.GetPlayerCardPlayed(m_rState.GetLeader());
  if (led == EMPTY_CARD)
    Assert("heartsState->GetPlayerCardPlayed(heartsState->GetLeader()) != EMPTY_CARD", __FILE__, __LINE__);
  const int ledSuit = m_nLedSuit;
  m_nOwnLed = CountOfSuit(ledSuit);
  m_nOwnAbove = CountInRange(ledSuit, m_nHighestOnTable + 1, ACEHIGH);
  m_nOwnBelow = m_nOwnLed - m_nOwnAbove;
  const int lowestLed = LowestRankOfSuit(ledSuit);
  m_bMustWin = m_nOwnLed >= 1 && lowestLed > m_nHighestOnTable &&
               (OutstandingAbove(ledSuit, lowestLed) == 0 || VoidAmongToPlay(ledSuit) == SeatsToPlay());
  m_nMoonCandidateSeat = -1;
  for (int p = 0; p < HEARTS_NUM_PLAYERS && m_nMoonCandidateSeat == -1; ++p)
    if (m_rState.NobodyElseHasPoints(p)) m_nMoonCandidateSeat = p;
  m_bMoonCandidate = m_nMoonCandidateSeat != -1 &&
                     !(PointsOnTable(true) != 0 && HasCardOnTable(m_nMoonCandidateSeat) &&
                       m_nMoonCandidateSeat != m_nTableLeader);
  // The duck and dump values count the seats void in hearts as this trick
  // stands.
  m_nSeatsVoidHS = CountVoidHS();
  m_nLongestOwn = m_nSecondOwn = -1;
  int longest = 0;
  for (int s = CLUBS; s <= SPADES; ++s)
    if (m_aOwnCount[s] > longest) {
      longest = m_aOwnCount[s];
      m_nSecondOwn = m_nLongestOwn;
      m_nLongestOwn = s;
    }
  m_nPreferredDiscardSuit = SPADES;
  int best = DuckValue(SPADES);
  for (int s = CLUBS; s <= SPADES; ++s) {
    if (m_aOwnCount[s] == 0) continue;
    const int v = DuckValue(s);
    if (v >= best) {
      best = v;
      m_nPreferredDiscardSuit = s;
    }
  }
  m_nHeartsDuck = DuckValue(HEARTS);
  m_bQueenSafe = FollowQueenSafe();
  m_nHighestDiamondRank = HighestRankOfSuit(DIAMONDS);
  m_nHighestSpadeRank = HighestRankOfSuit(SPADES);
  m_nDiscardSuit = DiscardSuit();
  m_bSuspectMayOvertake = SuspectMayOvertake();
  m_bLedNoDumpRisk = NoDumpRisk(ledSuit);
  m_bLastToPlay = LastToPlay();
  m_bLedSuitSafe = m_bLastToPlay ||
                   (m_bLedNoDumpRisk && OutstandingAbove(ledSuit, 1) >= (IsExpert() ? 6 : SeatsToPlay() - m_nSeatsVoidHS));
  bool othersMayHold = false;
  for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p)
    if (p != m_nSeat && !HasCardOnTable(p) && !CannotHold(p, ledSuit)) othersMayHold = true;
  m_bNobodyLeftCanFollow = OutstandingAbove(ledSuit, 1) == 0 || !othersMayHold;
  m_bHasEscapes = m_aOwnCount[CLUBS] > 0 || m_aOwnCount[DIAMONDS] > 0 || m_aOwnCount[SPADES] >= 2 ||
                  (m_aOwnCount[SPADES] == 1 && !HoldsQueen());
  const int suspect = MoonShooter();
  m_bSuspectHasPlayed = suspect != -1 && HasCardOnTable(suspect);
  m_bCanBeOvertaken = m_nOwnLed > 0 && OutstandingAbove(ledSuit, HighestRankOfSuit(ledSuit)) > 0;
  m_nAvoid = EMPTY_CARD;
  m_bJackPlan = FollowJackPlan();
}

CardCode HeartsAI::ChooseFollow() {
  AnalyzeFollow();
  return m_nOwnLed != 0 ? FollowSuit() : Discard();
}

bool HeartsAI::SomeSeatAloneWithPoints(int* seat) {
  for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p)
    if (m_rState.HasTakenPoints(p) && m_rState.NobodyElseHasPoints(p)) {
      if (seat) *seat = p;
      return true;
    }
  return false;
}

CardCode HeartsAI::FollowSuit() {
  const int led = m_nLedSuit;
  const int P = PointsOnTable(true);
  const int suspect = MoonShooter();
  const bool self = suspect == m_nSeat;
  const bool none = suspect == -1;
  const bool spadesWithQueen = led == SPADES && HoldsQueen();
  if (m_nOwnLed == 1) return FollowOfType(led, HEARTS_AI_HIGHEST, kNone, kNone);
  if (led == SPADES && Rec().trickNumber <= 10 && m_nHighestOnTable > QUEEN && HoldsQueen())
    return FollowOfType(SPADES, HEARTS_AI_QUEENSPADES, kNone, kNone);
  if (m_nOwnLed == m_nOwnBelow) {
    if (self) {
      if (P == 0) return FollowOfType(led, HEARTS_AI_LOWEST, HEARTS_AI_SECONDLOWEST, kRefuse);
      if (spadesWithQueen) return FollowOfType(led, HEARTS_AI_QUEENSPADES, kNone, kNone);
      return FollowOfType(led, HEARTS_AI_HIGHEST, kNone, kNone);
    }
    if (none) {
      if (spadesWithQueen) return FollowOfType(led, HEARTS_AI_QUEENSPADES, kNone, kNone);
      return FollowOfType(led, HEARTS_AI_HIGHEST, kNone, kNone);
    }
    if (P != 0) {
      if (m_nTableLeader == suspect || !m_bSuspectHasPlayed)
        return FollowOfType(led, HEARTS_AI_SECONDHIGHEST, HEARTS_AI_LOWEST, kRefuse);
      if (spadesWithQueen) return FollowOfType(led, HEARTS_AI_QUEENSPADES, kNone, kNone);
      return FollowOfType(led, HEARTS_AI_HIGHEST, kNone, kNone);
    }
    if (m_nTableLeader != suspect && m_bSuspectHasPlayed) {
      if (spadesWithQueen) return FollowOfType(led, HEARTS_AI_QUEENSPADES, kNone, kNone);
      if (led == HEARTS) return FollowOfType(HEARTS, HEARTS_AI_HIGHEST, kNone, kNone);
      return FollowOfType(led, HEARTS_AI_SECONDHIGHEST, HEARTS_AI_HIGHEST, kRefuse);
    }
    if (spadesWithQueen && m_bQueenSafe) return FollowOfType(led, HEARTS_AI_QUEENSPADES, kNone, kNone);
    return FollowOfType(led, HEARTS_AI_SECONDHIGHEST, HEARTS_AI_HIGHEST, kRefuse);
  }
  if (m_nOwnLed == m_nOwnAbove) return FollowAbove();
  return FollowBothSides();
}

// Every card held in the led suit beats the table.
CardCode HeartsAI::FollowAbove() {
  const int led = m_nLedSuit;
  const int P = PointsOnTable(true);
  const int suspect = MoonShooter();
  const bool lastOrNobody = m_bLastToPlay || m_bNobodyLeftCanFollow;
  const bool jackLed = led == DIAMONDS && m_bJackOption && Held(JACK, DIAMONDS);
  const bool jackPlanRule = led == DIAMONDS && m_nAvoid != EMPTY_CARD && m_bJackPlan && !m_bLastToPlay &&
                            !m_bNobodyLeftCanFollow;
  if (suspect == m_nSeat) {
    if (lastOrNobody) return FollowOfType(led, HEARTS_AI_LOWEST, HEARTS_AI_SECONDLOWEST, kRefuse);
    if (!m_bLedSuitSafe || P != 0) return FollowOfType(led, HEARTS_AI_LOWESTGUAR, HEARTS_AI_HIGHEST, kNone);
    return FollowOfType(led, HEARTS_AI_LOWEST, HEARTS_AI_SECONDLOWEST, kRefuse);
  }
  if (suspect != -1) {
    if (jackLed && (lastOrNobody || OutstandingAbove(DIAMONDS, JACK) == 0))
      return FollowOfType(DIAMONDS, HEARTS_AI_JACKDIAMONDS, kNone, kNone);
    if (jackPlanRule) return FollowOfType(led, HEARTS_AI_HIGHESTDIAMONDORJACK, kNone, kNone);
    if (!m_bSuspectHasPlayed) {
      if (P == 0) {
        if (!m_bCanBeOvertaken) return FollowOfType(led, HEARTS_AI_SECONDHIGHEST, HEARTS_AI_HIGHEST, kRefuse);
        if (led == SPADES) {
          if (!QueenPlayed())
            return HoldsQueen() ? FollowOfType(led, HEARTS_AI_LOWESTGUAR, HEARTS_AI_HIGHEST, kRefuse)
                                : FollowOfType(led, HEARTS_AI_HIGHESTUNDERQUEEN, HEARTS_AI_LOWEST, kNone);
          return FollowOfType(led, HEARTS_AI_HIGHEST, kNone, kNone);
        }
        if (!m_bLedSuitSafe)
          return FollowOfType(led, !QueenPlayed() && !HoldsQueen() ? HEARTS_AI_LOWEST : HEARTS_AI_HIGHEST, kNone, kNone);
        return FollowOfType(led, HEARTS_AI_SECONDHIGHEST, kNone, kNone);
      }
      if (!m_bCanBeOvertaken) return FollowOfType(led, HEARTS_AI_SECONDHIGHEST, HEARTS_AI_HIGHEST, kRefuse);
      if (PointsOnTable(false) < 13) {
        if (m_rState.GetPointsTaken(suspect, false) < 18)
          return P < 0 ? FollowOfType(led, HEARTS_AI_HIGHEST, HEARTS_AI_SECONDHIGHEST, kRefuse)
                       : FollowOfType(led, HEARTS_AI_LOWEST, HEARTS_AI_SECONDLOWEST, kRefuse);
        return FollowOfType(led, HEARTS_AI_HIGHEST, kNone, kNone);
      }
      return FollowOfType(led, m_rState.GetPointsTaken(suspect, false) < 10 ? HEARTS_AI_LOWEST : HEARTS_AI_HIGHEST,
                          kNone, kNone);
    }
    if (P == 0) {
      if (!m_bLedSuitSafe) return FollowOfType(led, HEARTS_AI_LOWEST, HEARTS_AI_SECONDLOWEST, kRefuse);
      if (led == SPADES) return FollowOfType(SPADES, HEARTS_AI_LOWEST, HEARTS_AI_SECONDLOWEST, kRefuse);
      return FollowOfType(led, HEARTS_AI_HIGHEST, kNone, kNone);
    }
    if (!lastOrNobody)
      return P < 0 ? FollowOfType(led, HEARTS_AI_HIGHEST, HEARTS_AI_SECONDHIGHEST, kRefuse)
                   : FollowOfType(led, HEARTS_AI_LOWEST, HEARTS_AI_SECONDLOWEST, kRefuse);
    return FollowOfType(led, HEARTS_AI_HIGHEST, HEARTS_AI_SECONDHIGHEST, kRefuse);
  }
  // Nobody suspected.
  if (jackLed && P < 10) {
    if (m_bLastToPlay) return FollowOfType(DIAMONDS, HEARTS_AI_JACKDIAMONDS, kNone, kNone);
    if (OutstandingAbove(DIAMONDS, JACK) == 0 && m_bLedSuitSafe)
      return FollowOfType(DIAMONDS, HEARTS_AI_JACKDIAMONDS, kNone, kNone);
    if (m_bNobodyLeftCanFollow && SafeFromQueen(led)) return FollowOfType(DIAMONDS, HEARTS_AI_JACKDIAMONDS, kNone, kNone);
  }
  if (jackPlanRule) return FollowOfType(led, HEARTS_AI_HIGHESTDIAMONDORJACK, kNone, kNone);
  if (P != 0) {
    if (lastOrNobody || m_bMustWin || (P < 0 && (QueenPlayed() || HoldsQueen())))
      return FollowOfType(led, HEARTS_AI_HIGHEST, HEARTS_AI_SECONDHIGHEST, kRefuse);
    return FollowOfType(led, HEARTS_AI_LOWEST, HEARTS_AI_SECONDLOWEST, kRefuse);
  }
  if (lastOrNobody) return FollowOfType(led, HEARTS_AI_HIGHEST, HEARTS_AI_SECONDHIGHEST, kRefuse);
  if (!m_bLedSuitSafe) return FollowOfType(led, HEARTS_AI_LOWEST, HEARTS_AI_SECONDLOWEST, kRefuse);
  if (led == SPADES) return FollowOfType(led, HEARTS_AI_HIGHESTUNDERQUEEN, HEARTS_AI_HIGHEST, kRefuse);
  return FollowOfType(led, HEARTS_AI_HIGHEST, HEARTS_AI_SECONDHIGHEST, kRefuse);
}

// Cards held on both sides of the table's highest.
CardCode HeartsAI::FollowBothSides() {
  const int led = m_nLedSuit;
  const int P = PointsOnTable(true);
  const int suspect = MoonShooter();
  const bool lastOrNobody = m_bLastToPlay || m_bNobodyLeftCanFollow;
  if (suspect == m_nSeat) {
    if (P == 0)
      return m_bLedSuitSafe ? FollowOfType(led, HEARTS_AI_LOWEST, HEARTS_AI_SECONDLOWEST, kRefuse)
                            : FollowOfType(led, HEARTS_AI_JUSTOVER, HEARTS_AI_HIGHEST, kRefuse);
    if (!lastOrNobody) return FollowOfType(led, HEARTS_AI_LOWESTGUAR, HEARTS_AI_HIGHEST, kRefuse);
    return FollowOfType(led, HEARTS_AI_JUSTOVER, kNone, kNone);
  }
  if (suspect == -1) {
    if (led == DIAMONDS && m_bJackOption && Held(JACK, DIAMONDS) && m_nHighestOnTable < JACK && P < 10) {
      if (m_bLastToPlay || (OutstandingAbove(DIAMONDS, JACK) == 0 && m_bLedSuitSafe) ||
          (m_bNobodyLeftCanFollow && SafeFromQueen(led)))
        return FollowOfType(DIAMONDS, HEARTS_AI_JACKDIAMONDS, kNone, kNone);
    }
    if (P > 0) {
      if (led == SPADES && m_bLastToPlay && (Held(KING, SPADES) || Held(ACEHIGH, SPADES)) && !HoldsQueen() &&
          CountInRange(SPADES, TWO, JACK) < 2 && P < 13 && !QueenPlayed())
        return FollowOfType(SPADES, HEARTS_AI_HIGHEST, HEARTS_AI_SECONDHIGHEST, kRefuse);
      return FollowOfType(led, HEARTS_AI_JUSTUNDER, kNone, kNone);
    }
    if (P < 0 && m_nHighestOnTable < HighestRankOfSuit(led)) {
      if (lastOrNobody || QueenPlayed() || HoldsQueen())
        return FollowOfType(led, HEARTS_AI_HIGHEST, HEARTS_AI_SECONDHIGHEST, kRefuse);
    }
    if (led == DIAMONDS && m_nAvoid != EMPTY_CARD && m_bJackPlan && !lastOrNobody)
      return FollowOfType(led, HEARTS_AI_HIGHESTDIAMONDORJACK, kNone, kNone);
    if (!m_bLedSuitSafe) return FollowOfType(led, HEARTS_AI_JUSTUNDER, kNone, kNone);
    if (!lastOrNobody) {
      if (led != SPADES) {
        if (IsExpert() && !HoldsQueen() && !QueenPlayed() && (m_nOwnBelow > 2 || (m_nOwnBelow == 2 && m_nOwnAbove > 1)))
          return FollowOfType(led, HEARTS_AI_JUSTUNDER, kNone, kNone);
        return FollowOfType(led, HEARTS_AI_HIGHEST, HEARTS_AI_SECONDHIGHEST, kRefuse);
      }
      if (m_nHighestOnTable < KING) return FollowOfType(SPADES, HEARTS_AI_HIGHESTUNDERQUEEN, HEARTS_AI_HIGHEST, kRefuse);
      if (HoldsQueen()) return FollowOfType(SPADES, HEARTS_AI_QUEENSPADES, kNone, kNone);
      return FollowOfType(SPADES, HEARTS_AI_JUSTUNDER, kNone, kNone);
    }
    if (led == SPADES && m_nHighestOnTable > QUEEN && HoldsQueen())
      return FollowOfType(SPADES, HEARTS_AI_QUEENSPADES, kNone, kNone);
    if (IsExpert() && m_bNobodyLeftCanFollow && !m_bLastToPlay && !HoldsQueen() && !QueenPlayed())
      return FollowOfType(led, HEARTS_AI_JUSTUNDER, kNone, kNone);
    return FollowOfType(led, HEARTS_AI_HIGHEST, HEARTS_AI_SECONDHIGHEST, kRefuse);
  }
  // Another seat is suspected.
  if (led == DIAMONDS && m_bJackOption && Held(JACK, DIAMONDS) &&
      (lastOrNobody || OutstandingAbove(DIAMONDS, JACK) == 0) && m_nHighestOnTable < JACK)
    return FollowOfType(DIAMONDS, HEARTS_AI_JACKDIAMONDS, kNone, kNone);
  if (led == DIAMONDS && m_nAvoid != EMPTY_CARD && m_bJackPlan && !lastOrNobody)
    return FollowOfType(led, HEARTS_AI_HIGHESTDIAMONDORJACK, kNone, kNone);
  if (!m_bSuspectHasPlayed) {
    if (P == 0) return FollowOfType(led, HEARTS_AI_JUSTUNDER, HEARTS_AI_LOWEST, kRefuse);
    if (PointsPlayed() > 23) return FollowOfType(led, HEARTS_AI_HIGHEST, kNone, kNone);
    if (P > 12) return FollowOfType(led, HEARTS_AI_JUSTUNDER, kNone, kNone);
    if (m_bCanBeOvertaken) return FollowOfType(led, HEARTS_AI_LOWESTGUAR, HEARTS_AI_HIGHEST, kRefuse);
    return FollowOfType(led, HEARTS_AI_SECONDHIGHEST, HEARTS_AI_HIGHEST, kRefuse);
  }
  const bool suspectLeads = m_nTableLeader == suspect;
  if (P == 0)
    return suspectLeads ? FollowOfType(led, HEARTS_AI_JUSTOVER, HEARTS_AI_JUSTUNDER, kRefuse)
                        : FollowOfType(led, HEARTS_AI_JUSTUNDER, HEARTS_AI_JUSTOVER, kRefuse);
  const int tablePoints = PointsOnTable(false);
  if (tablePoints < 13) {
    if (suspectLeads && (PointsPlayed() > 13 || P < 13)) return FollowOfType(led, HEARTS_AI_JUSTOVER, kNone, kNone);
    return FollowOfType(led, HEARTS_AI_JUSTUNDER, kNone, kNone);
  }
  if (PointsPlayed() + tablePoints == 26) return FollowOfType(led, HEARTS_AI_JUSTOVER, kNone, kNone);
  if (P > 12) return FollowOfType(led, HEARTS_AI_JUSTUNDER, kNone, kNone);
  return FollowOfType(led, HEARTS_AI_JUSTOVER, kNone, kNone);
}

// Void in the led suit.
CardCode HeartsAI::Discard() {
  const int P = PointsOnTable(true);
  const int suspect = MoonShooter();
  const bool self = suspect == m_nSeat;
  if (self && P == 0 && m_bHasEscapes) {
    if (m_nDiscardSuit >= 0) return FollowOfType(m_nDiscardSuit, HEARTS_AI_LOWEST, kNone, kNone);
    return FollowOfType(m_nLedSuit, HEARTS_AI_LOWESTNONPOINTCARD, kNone, kNone);
  }
  if (suspect == -1) {
    if (Rec().trickNumber == 1 && !m_rState.GetPointsOnFirstTrick()) {
      int best = -1, most = 0;
      for (int s : {CLUBS, DIAMONDS, SPADES})
        if (CountOfSuit(s) > most) {
          most = CountOfSuit(s);
          best = s;
        }
      if (best == -1) return FollowOfType(HEARTS, HEARTS_AI_HIGHEST, kNone, kNone);
      return FollowOfType(best, HEARTS_AI_HIGHEST, HEARTS_AI_SECONDHIGHEST, kRefuse);
    }
    if (HoldsQueen()) return FollowOfType(SPADES, HEARTS_AI_QUEENSPADES, kNone, kNone);
    if (m_bQueenSafe) return FollowOfType(SPADES, HEARTS_AI_MOSTDANGEROUSSPADE, kNone, kNone);
    const int hearts = CountOfSuit(HEARTS);
    if (m_nHeartsDuck != 0) {
      if (!m_bMoonCandidate || m_nMoonCandidateSeat == m_nSeat || hearts < 3)
        return FollowOfType(HEARTS, HEARTS_AI_HIGHESTHEART, kNone, kNone);
      return FollowOfType(HEARTS, HEARTS_AI_SECONDHIGHEST, HEARTS_AI_HIGHESTHEART, kNone);
    }
    if (m_nDiscardSuit == HEARTS && m_bMoonCandidate && m_nMoonCandidateSeat != m_nSeat) {
      if (OutstandingAbove(HEARTS, HighestRankOfSuit(HEARTS)) < 5)
        return FollowOfType(HEARTS, HEARTS_AI_SECONDHIGHEST, HEARTS_AI_HIGHEST, kNone);
      return FollowOfType(HEARTS, HEARTS_AI_HIGHEST, kNone, kNone);
    }
    int alone = -1;
    if (SomeSeatAloneWithPoints(&alone) && alone != m_nTableLeader && hearts > 0)
      return FollowOfType(HEARTS, HEARTS_AI_HIGHESTHEART, kNone, kNone);
    return FollowOfType(m_nDiscardSuit, HEARTS_AI_HIGHEST, kNone, kNone);
  }
  if (self || !m_bSuspectHasPlayed) {
    if (!m_bSuspectMayOvertake) {
      if (HoldsQueen()) return FollowOfType(SPADES, HEARTS_AI_QUEENSPADES, kNone, kNone);
      if (CountOfSuit(HEARTS) > 0) return FollowOfType(HEARTS, HEARTS_AI_HIGHESTHEART, kNone, kNone);
    }
    return FollowOfType(m_nLongestOwn, HEARTS_AI_SECONDHIGHEST, kNone, kNone);
  }
  if (m_nTableLeader == suspect) {
    if (!QueenPlayed() && m_nLongestOwn == SPADES && CountOfSuit(SPADES) == 1 &&
        m_rState.GetPointsTaken(suspect, false) == 13)
      return FollowOfType(m_nLedSuit, HEARTS_AI_LOWESTOFANYSUIT, kNone, kNone);
    if (m_nLongestOwn == HEARTS && m_nSecondOwn != -1)
      return FollowOfType(m_nSecondOwn, HEARTS_AI_SECONDHIGHEST, HEARTS_AI_HIGHEST, kRefuse);
    return FollowOfType(m_nLongestOwn, HEARTS_AI_SECONDHIGHEST, HEARTS_AI_HIGHEST, kRefuse);
  }
  if (m_bQueenSafe) return FollowOfType(SPADES, HEARTS_AI_MOSTDANGEROUSSPADE, kNone, kNone);
  if (CountOfSuit(HEARTS) > 0) return FollowOfType(HEARTS, HEARTS_AI_HIGHESTHEART, kNone, kNone);
  if (HoldsQueen()) return FollowOfType(SPADES, HEARTS_AI_QUEENSPADES, kNone, kNone);
  return FollowOfType(m_nPreferredDiscardSuit, HEARTS_AI_HIGHEST, kNone, kNone);
}
