// The computer player's card: lists of rules tried in order for the high
// bidder's lead, a defender's lead and any follow, with the skill adding
// random plays, misjudged points and imperfect memory.
#include "Card/pitch/pitchai.h"
#include "Card/pitch/pitchstate.h"
#include "kivlib/platform/osutil.h"

namespace {

// An empty card ranks 0, so tests such as R(card) < TEN hold for it too; where a missing second
// trump matters, the code looks at EMPTY_CARD or t.n first.
int R(CardCode card) { return card == EMPTY_CARD ? 0 : GetRank(card); }

// The hand's trumps: the lowest three and the highest three (empty when
// there are fewer), and how many.
struct Trumps {
  CardCode L, L2, L3, H1, H2, H3;
  int n;
};

}  // namespace

// Takes a snapshot for the current m_nTrump, so a method that changes the trump must do so before
// expanding this. The ends overlap when trumps are few: a single one is both L and H1.
#define READ_TRUMPS                                                                                             \
  const Trumps t{GetNthLowestCard(m_nSeat, m_nTrump, 1),  GetNthLowestCard(m_nSeat, m_nTrump, 2),              \
                 GetNthLowestCard(m_nSeat, m_nTrump, 3),  GetNthHighestCard(m_nSeat, m_nTrump, 1),             \
                 GetNthHighestCard(m_nSeat, m_nTrump, 2), GetNthHighestCard(m_nSeat, m_nTrump, 3),             \
                 CountOwnOfSuit(m_nTrump)}

// Runs from rank up to the ace, so TrumpsTaken(QUEEN) > 1 means that at least two of queen, king
// and ace can no longer catch the jack.
int PitchAI::TrumpsTaken(int rank) {
  int n = 0;
  for (int r = rank; r <= ACEHIGH; ++r)
    if (m_rState.IsCardTaken(MakeCard(r, m_nTrump))) ++n;
  return n;
}

int PitchAI::CountSideCards(int lowRank) {
  int n = 0;
  for (int s = CLUBS; s <= SPADES; ++s)
    if (s != m_nTrump) n += CountOwnInRange(s, lowRank, ACEHIGH);
  return n;
}

bool PitchAI::HoldsTopTrump() { return CountOwnInRange(m_nTrump, QUEEN, ACEHIGH) > 0; }

int PitchAI::GetSuitGamePoints(int seat, int suit) {
  int points = 0;
  const CardCode* hand = m_rState.GetHand(seat);
  for (int i = 0; i < PITCH_HAND_SIZE && hand[i] != EMPTY_CARD; ++i)
    if (GetSuit(hand[i]) == suit) points += PitchState::GetCardPoints(hand[i]);
  return points;
}

// Replays the trick in order from the leader to find the card now winning and tests the given card
// against it. With nothing led the answer is this seat. Seats still to play are not considered, so
// Wins means winning so far.
int PitchAI::WhoWins(CardCode card) {
  const int leader = m_rState.GetLeader();
  const CardCode led = m_rState.GetPlayerCardPlayed(leader);
  if (led == EMPTY_CARD) return m_nSeat;
  int best = leader;
  for (int i = 1; i < PITCH_NUM_PLAYERS; ++i) {
    const int seat = (leader + i) % PITCH_NUM_PLAYERS;
    const CardCode c = m_rState.GetPlayerCardPlayed(seat);
    if (c != EMPTY_CARD && CardBeatsWithTrump(c, m_rState.GetPlayerCardPlayed(best), GetSuit(led), m_nTrump)) best = seat;
  }
  return CardBeatsWithTrump(card, m_rState.GetPlayerCardPlayed(best), GetSuit(led), m_nTrump) ? m_nSeat : best;
}

int PitchAI::GetPositionInTrick() {
  int position = 1;
  for (int seat = 0; seat < PITCH_NUM_PLAYERS; ++seat)
    if (seat != m_nSeat && m_rState.GetPlayerCardPlayed(seat) != EMPTY_CARD) ++position;
  return position;
}

// Beginners add 2 in half the calls and intermediates 1 in a quarter, so the result is never below
// the true count but may differ between two calls in one decision.
int PitchAI::GetPointsOnTable() {
  int points = 0;
  for (int seat = 0; seat < PITCH_NUM_PLAYERS; ++seat) {
    const CardCode card = m_rState.GetPlayerCardPlayed(seat);
    if (card != EMPTY_CARD) points += PitchState::GetCardPoints(card);
  }
  if (IsBeginner() && Draw(2) == 0) points += 2;
  if (IsIntermediate() && Draw(4) == 0) points += 1;
  return points;
}

CardCode PitchAI::PlayRandomCard() {
  CardCode valid[PITCH_HAND_SIZE];
  int n = 0;
  const CardCode* hand = Hand();
  for (int i = 0; i < PITCH_HAND_SIZE && hand[i] != EMPTY_CARD; ++i)
    if (m_rState.IsValidPlay(m_nSeat, hand[i])) valid[n++] = hand[i];
  return n == 0 ? EMPTY_CARD : valid[Draw(n)];
}

void PitchAI::MendPreferredSuit() {
  int& preferred = m_anPreferredSuit[m_nSeat];
  if (preferred >= CLUBS && preferred <= SPADES && CountOwnOfSuit(preferred) > 0) return;
  // A restored game does not keep the suit the bid was made for: the
  // estimates find it again, and failing them the longest suit.
  EstimateSums(preferred);
  if (preferred >= CLUBS && preferred <= SPADES && CountOwnOfSuit(preferred) > 0) return;
  preferred = CLUBS;
  for (int s = DIAMONDS; s <= SPADES; ++s)
    if (CountOwnOfSuit(s) > CountOwnOfSuit(preferred)) preferred = s;
}

// --- The choice ----------------------------------------------------------------------

CardCode PitchAI::ChooseCard(int seat, int skill) {
  Setup(seat, skill);
  const CardCode card = PickCard();
  // A pick that is not held or not playable raises the assertion and is replaced by the first
  // playable card. EMPTY_CARD comes back only when the hand has none.
  if (card != EMPTY_CARD && HasCardCode(Hand(), PITCH_HAND_SIZE, card) && m_rState.IsValidPlay(m_nSeat, card))
    return card;
  Assert("pitchState->IsValidPlay(seat, card)", __FILE__, __LINE__);
  const CardCode* hand = Hand();
  for (int i = 0; i < PITCH_HAND_SIZE && hand[i] != EMPTY_CARD; ++i)
    if (m_rState.IsValidPlay(m_nSeat, hand[i])) return hand[i];
  Assert("false", __FILE__, __LINE__);
  return EMPTY_CARD;
}

CardCode PitchAI::PickCard() {
  const CardCode* hand = Hand();
  int valid = 0;
  CardCode only = EMPTY_CARD;
  for (int i = 0; i < PITCH_HAND_SIZE && hand[i] != EMPTY_CARD; ++i)
    if (m_rState.IsValidPlay(m_nSeat, hand[i])) {
      ++valid;
      only = hand[i];
    }
  if (valid == 1) return only;
  // Guessed once for the whole decision. The first counts all believed voids in trump, the second
  // those with no card on the table yet, so for a leader the two are equal.
  m_nVoidOthers = m_nVoidAfter = 0;
  for (int seat = 0; seat < PITCH_NUM_PLAYERS; ++seat) {
    if (seat == m_nSeat || !KnowsVoidInTrump(seat)) continue;
    ++m_nVoidOthers;
    if (m_rState.GetPlayerCardPlayed(seat) == EMPTY_CARD) ++m_nVoidAfter;
  }
  CardCode card;
  if (m_rState.GetLeader() != m_nSeat) card = FollowCard();
  else if (m_rState.FindBidWinner() == m_nSeat) card = LeadAsBidder();
  else card = LeadAsDefender();
  if (card == EMPTY_CARD) Assert("card != EMPTY_CARD", __FILE__, __LINE__);
  return card;
}

// --- Leads ------------------------------------------------------------------------------

CardCode PitchAI::AllTrumpsLead() {
  READ_TRUMPS;
  const int led = m_rState.live.m_acLedCount[m_nTrump];
  const int sideHigh = CountSideCards(QUEEN);
  if (HoldsTopTrump() || R(t.H1) < TEN) return t.H1;
  // The top trump is now a jack or ten. With jack, seven and three the seven goes, which holds
  // back both the jack and the possible low.
  if (t.L2 != EMPTY_CARD && R(t.L2) < TEN) return t.L2;
  if (IsLowerCardGone(t.L)) return t.L;
  // The lowest may still count as low, and the other trumps are a ten, a jack or both. With both,
  // the ten is spent; a jack alone beside the low goes once enough higher trumps are taken.
  if (R(t.L) < SIX) {
    if (R(t.H2) == TEN && R(t.H1) == JACK) return t.H2;
    const int queens = TrumpsTaken(QUEEN);
    if (Holds(JACK, m_nTrump) && (queens > 1 || (queens > 0 && led > 1) || (queens > 0 && sideHigh > 1 && led < 2) ||
                                  (HandSize() <= 3 && sideHigh >= 1 && led < 2)))
      return MakeCard(JACK, m_nTrump);
    if (Holds(TEN, m_nTrump)) return MakeCard(TEN, m_nTrump);
  }
  return t.L;
}

CardCode PitchAI::LeadAsBidder() {
  const int size = HandSize();
  if (size == PITCH_HAND_SIZE) {
    MendPreferredSuit();
    // The opening lead is made in the suit the bid was based on. m_nTrump has to change before
    // READ_TRUMPS, or the rules would use the trump copied in Setup.
    m_nTrump = m_anPreferredSuit[m_nSeat];
  }
  READ_TRUMPS;
  const int led = m_rState.live.m_acLedCount[m_nTrump];
  const int sides = size - t.n;
  if (m_rState.GetBid(m_nSeat) == PITCH_SMUDGE) return t.n ? t.H1 : LeadHighSideCard();
  if (size == PITCH_HAND_SIZE && t.n > 0) {
    const bool jackOrTen = R(t.H1) == JACK || R(t.H1) == TEN;
    // Only a jack or ten on top needs care. Jack, eight, three leads the eight; jack, ten, seven
    // the seven; jack, ten, three the ten. A jack or ten with nothing above a three behind it
    // falls through to the general rules.
    if (!jackOrTen) return t.H1;
    if (R(t.H2) >= FOUR && R(t.H2) <= NINE) return t.H2;
    if (R(t.H1) == JACK && R(t.H2) == TEN && R(t.H3) > THREE) return t.H3;
    if (R(t.H1) == JACK && R(t.H2) == TEN) return t.H2;
  }
  if (t.n == 0) {
    if ((IsBeginner() && Draw(2) == 0) || (IsIntermediate() && Draw(5) == 0)) return PlayRandomCard();
    return LeadHighSideCard();
  }
  const int voids = m_nVoidOthers;
  if ((IsBeginner() && Draw(3) == 0) || (IsIntermediate() && Draw(10) == 0)) return PlayRandomCard();
  if (sides == 0) return AllTrumpsLead();
  const int queens = TrumpsTaken(QUEEN), jacks = TrumpsTaken(JACK);
  const int sideHigh = CountSideCards(QUEEN), sideKingsAces = CountSideCards(KING);
  const CardCode jack = MakeCard(JACK, m_nTrump), ten = MakeCard(TEN, m_nTrump);
  const bool holdsJack = Holds(JACK, m_nTrump), holdsTen = Holds(TEN, m_nTrump);
  if (sides == 1) {
    CardCode side = EMPTY_CARD;
    for (int i = 0; i < size; ++i)
      if (GetSuit(Hand()[i]) != m_nTrump) side = Hand()[i];
    if (R(side) <= NINE) return side;
    if (t.n == 1) {
      // Trump is treated as drawn after three leads of it, or when all three others are believed
      // void.
      if (led >= 3 || voids == 3) return t.H1;
      if (holdsJack && queens >= 1) return jack;
      if (holdsTen && jacks >= 1) return ten;
      if (IsLowerCardGone(t.L) || R(t.L) >= FIVE) return t.L;
      return side;
    }
    if (HoldsTopTrump() || R(t.H1) < TEN) return t.H1;
    if (R(t.L2) < TEN) return t.L2;
    if (IsLowerCardGone(t.L)) return t.L;
    if (R(t.L) < SIX) {
      if (R(t.H2) == TEN && R(t.H1) == JACK) return t.H2;
      if (holdsJack && (queens > 1 || (queens > 0 && led > 1))) return jack;
      if (holdsTen && jacks > 1) return ten;
      return t.H1;
    }
    return t.L;
  }
  if (voids != 3 && led < 3) {
    if (t.n == 1) {
      // The only trump is held back unless the side suits are strong: two kings or aces, or one
      // with at most three cards left. One king among four cards still leads a low side card.
      if (sideKingsAces < 2 && (size > 3 || sideKingsAces == 0)) return LeadLowSideCard();
      if (HoldsTopTrump()) return t.H1;
      if (holdsJack && queens >= 1) return jack;
      if (holdsTen && jacks >= 2) return ten;
      if (IsLowerCardGone(t.L)) return t.L;
      if (R(t.L) < SIX) {
        const CardCode high = LeadHighSideCard();
        return R(high) < KING ? LeadLowSideCard() : high;
      }
      return t.L;
    }
    if (HoldsTopTrump() || R(t.H1) < TEN) return t.H1;
    if (R(t.L2) < TEN) return t.L2;
    if (IsLowerCardGone(t.L)) return t.L;
    if (R(t.L) < SIX) {
      if (R(t.H2) == TEN && R(t.H1) == JACK) return t.H2;
      if (holdsJack &&
          (queens > 1 || (queens == 1 && (led > 1 || sideHigh > 1 || (size <= 3 && sideHigh == 1)))))
        return jack;
      if (holdsTen && jacks > 1) return ten;
      return LeadLowSideCard();
    }
    return t.L;
  }
  // Trump counts as drawn here, so high side cards have a better chance to hold. Rank is the outer
  // loop, which puts an ace of any side suit before a king.
  for (int rank : {ACEHIGH, KING})
    for (int s = CLUBS; s <= SPADES; ++s)
      if (s != m_nTrump && Holds(rank, s)) return MakeCard(rank, s);
  return LeadLowSideCard();
}

CardCode PitchAI::LeadAsDefender() {
  const CardCode* hand = Hand();
  const int size = HandSize();
  CardCode sides[PITCH_HAND_SIZE];
  int n = 0;
  for (int i = 0; i < size; ++i)
    if (GetSuit(hand[i]) != m_nTrump) sides[n++] = hand[i];
  if (IsBeginner()) return n > 0 ? sides[Draw(n)] : hand[Draw(size)];
  READ_TRUMPS;
  const int led = m_rState.live.m_acLedCount[m_nTrump];
  if (n > 0) {
    // Defenders keep their trumps while they have side cards, except here: with two cards left, a
    // queen or better in trump is led.
    if (size == 2) return HoldsTopTrump() ? t.H1 : LeadHighSideCard();
    // Experts leave tens out of the draw while trump has been led less than three times or the bid
    // is above 3. If the side cards are all tens, one of them goes after all.
    if (IsExpert() && (led < 3 || m_rState.GetHighBid() > 3)) {
      CardCode plain[PITCH_HAND_SIZE];
      int m = 0;
      for (int i = 0; i < n; ++i)
        if (GetRank(sides[i]) != TEN) plain[m++] = sides[i];
      if (m > 0) return plain[Draw(m)];
    }
    return sides[Draw(n)];
  }
  if (HoldsTopTrump() || R(t.H1) <= NINE) return t.H1;
  if (t.L2 != EMPTY_CARD && R(t.L2) < TEN) return t.L2;
  // The top trump is now a jack or ten, and a second one, if held, is no lower than a ten. A
  // lowest trump under six stays back while it may still be low, provided one of the cards above
  // it can go.
  if (!IsLowerCardGone(t.L) && R(t.L) < SIX) {
    const int queens = TrumpsTaken(QUEEN), jacks = TrumpsTaken(JACK);
    if (R(t.H2) == TEN && R(t.H1) == JACK) return t.H2;
    if (Holds(JACK, m_nTrump) && (queens > 1 || (queens == 1 && led > 1))) return MakeCard(JACK, m_nTrump);
    if (Holds(TEN, m_nTrump) && (jacks > 1 || (jacks == 1 && led > 2))) return MakeCard(TEN, m_nTrump);
  }
  return t.L;
}

CardCode PitchAI::LeadHighSideCard() {
  const int8_t* ledCount = m_rState.live.m_acLedCount;
  CardCode a = EMPTY_CARD;
  for (int s = CLUBS; s <= SPADES; ++s) {
    const CardCode top = s == m_nTrump ? EMPTY_CARD : GetNthHighestCard(m_nSeat, s, 1);
    if (top == EMPTY_CARD) continue;
    if (a == EMPTY_CARD || R(top) > R(a) || (R(top) == R(a) && (ledCount[s] > 0 || Coin()))) a = top;
  }
  // An eight or better other than a ten is good enough. Otherwise the suits already led are
  // searched: a ten in a suit not yet led gives way to a six in one that was.
  if (a == EMPTY_CARD || (R(a) >= EIGHT && R(a) != TEN)) return a;
  CardCode d = EMPTY_CARD;
  for (int s = CLUBS; s <= SPADES; ++s) {
    const CardCode top = s == m_nTrump || ledCount[s] == 0 ? EMPTY_CARD : GetNthHighestCard(m_nSeat, s, 1);
    if (top == EMPTY_CARD) continue;
    if (d == EMPTY_CARD || R(top) > R(d)) {
      d = top;
    } else if (R(top) == R(d)) {
      const int8_t here = ledCount[s], there = ledCount[GetSuit(d)];
      if (here > there || (here == there && Coin())) d = top;
    }
  }
  return d != EMPTY_CARD ? d : a;
}

CardCode PitchAI::LeadLowSideCard() {
  auto tenTaken = [&](int suit) { return m_rState.IsCardTaken(MakeCard(TEN, suit)); };
  CardCode a = EMPTY_CARD;
  for (int s = CLUBS; s <= SPADES; ++s) {
    const CardCode low = s == m_nTrump ? EMPTY_CARD : GetNthLowestCard(m_nSeat, s, 1);
    if (low == EMPTY_CARD) continue;
    if (a == EMPTY_CARD || R(low) < R(a) ||
        (R(low) == R(a) && (tenTaken(s) || (!tenTaken(GetSuit(a)) && Coin()))))
      a = low;
  }
  // A ten as the lowest means the side cards are all tens or higher. The second search passes over
  // the tens and takes the highest of what follows: ten-queen and a lone jack lead the queen. With
  // bare tens best stays empty and the ten goes.
  if (a == EMPTY_CARD || R(a) != TEN) return a;
  CardCode best = EMPTY_CARD;
  for (int s = CLUBS; s <= SPADES; ++s) {
    if (s == m_nTrump) continue;
    CardCode low = GetNthLowestCard(m_nSeat, s, 1);
    if (R(low) == TEN) low = GetNthLowestCard(m_nSeat, s, 2);
    if (low == EMPTY_CARD) continue;
    if (best == EMPTY_CARD || R(low) > R(best) || (R(low) == R(best) && (tenTaken(s) || Coin()))) best = low;
  }
  return best != EMPTY_CARD ? best : a;
}

// --- Following ---------------------------------------------------------------------------

CardCode PitchAI::FollowCard() {
  const CardCode* hand = Hand();
  // One playable winner is enough to try the winning rules; without one the hand ducks. EMPTY_CARD
  // from FollowWithTrumps or FollowHigh means they chose nothing, and the next step decides.
  bool canWin = false;
  for (int i = 0; i < PITCH_HAND_SIZE && hand[i] != EMPTY_CARD; ++i)
    if (m_rState.IsValidPlay(m_nSeat, hand[i]) && Wins(hand[i])) canWin = true;
  if (!canWin) return PlayLowOrDiscard();
  if (CountOwnOfSuit(m_nTrump) > 0) {
    const CardCode card = FollowWithTrumps();
    if (card != EMPTY_CARD) return card;
  }
  const CardCode card = FollowHigh();
  return card != EMPTY_CARD ? card : PlayLowOrDiscard();
}

CardCode PitchAI::FollowWithTrumps() {
  READ_TRUMPS;
  const int size = HandSize();
  const int led = m_rState.live.m_acLedCount[m_nTrump];
  const int position = GetPositionInTrick(), after = 4 - position;
  const bool last = position == 4;
  const int e = m_nVoidAfter, o = m_nVoidOthers;
  // True when the seats still to play are all believed void in trump, or all but one after two
  // trump leads. In second position with one such void, after - e is 2 - 1 = 1; in last position
  // both are 0.
  const bool fewLeft = after == e || (after - e == 1 && led >= 2);
  const CardCode jack = MakeCard(JACK, m_nTrump), ten = MakeCard(TEN, m_nTrump);
  const bool holdsJack = Holds(JACK, m_nTrump), holdsTen = Holds(TEN, m_nTrump);
  // Capture a low trump on the table.
  for (int seat = 0; seat < PITCH_NUM_PLAYERS; ++seat) {
    const CardCode c = m_rState.GetPlayerCardPlayed(seat);
    // A trump on the table is worth catching if it is below the own lowest and no lower one is
    // gone, since it may be the low. The rank limit loosens from four to five with fewer than four
    // cards in hand, and to seven after three trump leads.
    if (c == EMPTY_CARD || GetSuit(c) != m_nTrump || R(c) >= R(t.L) || IsLowerCardGone(c)) continue;
    if ((R(c) <= FOUR || (R(c) <= FIVE && size < 4) || (R(c) <= SEVEN && led >= 3)) && Wins(t.H1)) return t.H1;
  }
  // No Wins test is needed: FollowCard has found a winner, and over a trump on the table only a
  // higher trump wins, so the highest one does.
  if (m_rState.IsCardOnTable(jack) || m_rState.IsCardOnTable(ten)) return t.H1;
  if (Wins(t.L) && !IsLowerCardGone(t.L) && R(t.L) <= SEVEN && e < 3 && (last || fewLeft)) return t.L;
  for (CardCode c : {jack, ten}) {
    if (!Holds(GetRank(c), m_nTrump) || !Wins(c) || e >= 3) continue;
    // Nobody plays after the last seat, so the card is brought home now. If all three others are
    // believed void, nothing should catch it later either, and it is not spent here.
    if (last && o < 3) return c;
    if (last) continue;
    const int points = GetPointsOnTable();
    // Before last position the card is risked only if few trumps remain behind or the points
    // justify it. The jack is tested first, but with both in hand the ten goes.
    if ((o < 3 && fewLeft) || points >= 4 || (points >= 3 && size <= 2)) return holdsJack && holdsTen ? ten : c;
  }
  const int ledSuit = m_rState.GetLedSuit();
  if (ledSuit != m_nTrump) {
    const CardCode high = GetNthHighestCard(m_nSeat, ledSuit, 1);
    if (Wins(high) && last && R(high) > NINE) return high;
  }
  const int points = GetPointsOnTable();
  // Six points are worth a trump in any position, five in the last, four with at most one side
  // card left. Trumps are tried from L upward with H1 as the fallback; before last position L also
  // needs fewLeft.
  if (points >= 6 || (points >= 5 && last) || (points >= 4 && CountSideCards(TWO) <= 1)) {
    if (t.n == 1) return t.H1;
    if (!last) {
      if (!IsLowerCardGone(t.L) && Wins(t.L) && fewLeft) return t.L;
    } else if (Wins(t.L)) {
      return t.L;
    }
    if (Wins(t.L2)) return t.L2;
    return Wins(t.L3) ? t.L3 : t.H1;
  }
  if (ledSuit == m_nTrump) {
    if (HoldsTopTrump() && !(m_rState.IsCardTaken(ten) && m_rState.IsCardTaken(jack)) && !last)
      for (int rank : {ACEHIGH, KING, QUEEN})
        if (Holds(rank, m_nTrump) && Wins(MakeCard(rank, m_nTrump))) return MakeCard(rank, m_nTrump);
    // Steps over a jack or ten to spare it: ten, jack, king plays the king, but ten and jack alone
    // play the ten.
    if (t.L2 != EMPTY_CARD && (R(t.L) == JACK || (R(t.L) == TEN && R(t.L2) > JACK))) return t.L2;
    if (R(t.L) == TEN && R(t.L2) == JACK) return t.n == 2 ? t.L : t.L3;
    if (t.L2 != EMPTY_CARD && !IsLowerCardGone(t.L)) {
      // The lowest is kept while it may still be low: three, eight, king plays the eight, and
      // three with only a jack plays the jack.
      if (R(t.L2) <= NINE) return t.L2;
      if (R(t.L) > THREE) return t.L;
      if (t.n == 2 || R(t.L2) == TEN || R(t.L2) == JACK) return t.H1;
    }
    return t.L;
  }
  if (t.n == size) {
    if (!last) return AllTrumpsLead();
    if (IsLowerCardGone(t.L)) {
      if (holdsJack) return jack;
      if (holdsTen) return ten;
    }
    return t.L;
  }
  if (!IsBeginner()) {
    // Asks what would be thrown instead. If that is a trump, ten, king or ace, or a jack or queen
    // with two cards left, trumping in is preferred. Otherwise EMPTY_CARD sends FollowCard on to
    // FollowHigh.
    const CardCode low = PlayLowOrDiscard();
    const int r = R(low);
    if (GetSuit(low) == m_nTrump || r == TEN || r == KING || r == ACEHIGH || (r >= TEN && size == 2)) {
      if (t.n == 1) {
        if (Wins(t.L)) return t.L;
      } else {
        if (R(t.L) == JACK) return t.L2;
        if (R(t.L) == TEN && R(t.L2) == JACK) return t.n == 2 ? t.L : t.L3;
        if (size == 2) return t.H1;
        // Three, eight, king plays the eight and holds the three; three, ten, king plays the king,
        // so that the ten is not risked.
        if (!IsLowerCardGone(t.L))
          return R(t.L2) < TEN || (R(t.L) <= THREE && t.n != 2 && R(t.L2) != TEN && R(t.L2) != JACK) ? t.L2 : t.H1;
        return t.L;
      }
    }
  }
  return EMPTY_CARD;
}

CardCode PitchAI::FollowHigh() {
  const int ledSuit = m_rState.GetLedSuit();
  if (ledSuit == m_nTrump || CountOwnInRange(ledSuit, TEN, ACEHIGH) == 0) return EMPTY_CARD;
  const int position = GetPositionInTrick();
  const bool trumps = CountOwnOfSuit(m_nTrump) > 0;
  const CardCode ten = MakeCard(TEN, ledSuit);
  const bool holdsTen = Holds(TEN, ledSuit);
  // Upward starts at the jack and gives the cheapest winner, downward starts at the ace and gives
  // the strongest. The ten is not tried here.
  auto winningFrom = [&](bool upward) {
    for (int i = 0; i < 4; ++i) {
      const int rank = upward ? JACK + i : ACEHIGH - i;
      if (Holds(rank, ledSuit) && Wins(MakeCard(rank, ledSuit))) return MakeCard(rank, ledSuit);
    }
    return EMPTY_CARD;
  };
  auto orLow = [&](CardCode card) { return card != EMPTY_CARD ? card : PlayLowOrDiscard(); };
  if (holdsTen && Wins(ten) && position == 4) return ten;
  if (position != 4) {
    // The ten of the led suit may still be out; beginners do not check whether it is taken. Second
    // seat plays its strongest winner. Third seat does so only for more than one point, and uses
    // the cheapest winner if it has trumps in reserve.
    if ((IsBeginner() || !m_rState.IsCardTaken(ten)) && !holdsTen) {
      if (position == 2) return orLow(winningFrom(false));
      if (GetPointsOnTable() <= 1) return PlayLowOrDiscard();
      return orLow(winningFrom(trumps));
    }
    if (GetPointsOnTable() <= 1) {
      const CardCode low = PlayLowOrDiscard();
      if (R(low) <= NINE) return low;
    }
    return winningFrom(position == 3 || trumps);
  }
  // With under two points at stake the last seat saves its high card if a nine or lower can go
  // instead. With two cards or fewer it takes the trick.
  if (GetPointsOnTable() < 2 && HandSize() > 2) {
    const CardCode low = PlayLowOrDiscard();
    if (R(low) <= NINE) return low;
  }
  return winningFrom(true);
}

CardCode PitchAI::PlayLowOrDiscard() {
  if ((IsBeginner() && Draw(2) == 0) || (IsIntermediate() && Draw(10) == 0)) return PlayRandomCard();
  READ_TRUMPS;
  if (t.n == HandSize()) {
    if (t.n == 1 || IsLowerCardGone(t.L)) return t.L;
    if (R(t.L2) < TEN) return t.L2;
    if (R(t.L) > FIVE) return t.L;
    if (t.n == 2) return t.L2;
    // The lowest is five or less here and the others are ten or better. Three, ten, king gives up
    // the king; a jack goes only after the rest.
    for (int rank : {QUEEN, KING, ACEHIGH, TEN, JACK})
      if (Holds(rank, m_nTrump)) return MakeCard(rank, m_nTrump);
    return t.L;
  }
  const int ledSuit = m_rState.GetLedSuit();
  if (CountOwnOfSuit(ledSuit) > 0) {
    if (ledSuit == m_nTrump) {
      if (t.L2 != EMPTY_CARD && (R(t.L) == JACK || (R(t.L) == TEN && R(t.L2) > JACK))) return t.L2;
      if (R(t.L) == TEN && R(t.L2) == JACK) return t.n == 2 ? t.L : t.L3;
      if (IsLowerCardGone(t.L)) return t.L;
      if (t.L2 != EMPTY_CARD && R(t.L2) < TEN) return t.L2;
      if (IsBeginner() && Draw(2) == 0) return t.H1;
      return t.L;
    }
    const CardCode low = GetNthLowestCard(m_nSeat, ledSuit, 1);
    if (R(low) == TEN && CountOwnOfSuit(ledSuit) > 1) return GetNthLowestCard(m_nSeat, ledSuit, 2);
    return low;
  }
  return DiscardCard();
}

// The caller has dealt with a hand of trumps alone, so there is at least one side card. The
// trump's count stays 0, which keeps trumps out of the loops below.
CardCode PitchAI::DiscardCard() {
  int count[5] = {}, points[5] = {};
  for (int s = CLUBS; s <= SPADES; ++s) {
    if (s == m_nTrump) continue;
    count[s] = CountOwnOfSuit(s);
    points[s] = GetSuitGamePoints(m_nSeat, s);
  }
  // The lowest card of the suit with the fewest game points among those
  // that qualify, a coin deciding between equals.
  auto lowestOfPoorest = [&](auto qualifies) {
    int best = 0;
    for (int s = CLUBS; s <= SPADES; ++s)
      if (count[s] && qualifies(s) && (best == 0 || points[s] < points[best] || (points[s] == points[best] && Coin())))
        best = s;
    return best ? GetNthLowestCard(m_nSeat, best, 1) : EMPTY_CARD;
  };
  int pointless = 0;
  for (int s = CLUBS; s <= SPADES; ++s) {
    // Suits without game points are given up first: the one with the lowest card, then the
    // shorter, then a coin.
    if (!count[s] || points[s] != 0) continue;
    if (pointless == 0) {
      pointless = s;
      continue;
    }
    const int here = R(GetNthLowestCard(m_nSeat, s, 1)), there = R(GetNthLowestCard(m_nSeat, pointless, 1));
    if (here < there || (here == there && (count[s] < count[pointless] || (count[s] == count[pointless] && Coin()))))
      pointless = s;
  }
  if (pointless) return GetNthLowestCard(m_nSeat, pointless, 1);
  bool longSuit = false;
  for (int s = CLUBS; s <= SPADES; ++s)
    if (count[s] >= 2) longSuit = true;
  if (!longSuit) return lowestOfPoorest([](int) { return true; });
  // Breaks up a suit of two or more by a nine or lower before touching single cards.
  const CardCode small = lowestOfPoorest([&](int s) { return count[s] >= 2 && CountOwnInRange(s, TWO, NINE) > 0; });
  if (small != EMPTY_CARD) return small;
  for (bool withoutTen : {true, false}) {
    CardCode pick = EMPTY_CARD;
    for (int rank : {ACEHIGH, KING, QUEEN, JACK})
      for (int s = CLUBS; s <= SPADES; ++s) {
        if (!count[s] || !Holds(rank, s) || (withoutTen && Holds(TEN, s))) continue;
        // Ranks fall from ace to jack, so the last pick is the lowest court card, a coin deciding
        // between equals. The first pass spares the companions of a ten: king-queen and jack-ten
        // give up the queen, not the jack.
        if (pick == EMPTY_CARD || rank < R(pick) || Coin()) pick = MakeCard(rank, s);
      }
    if (pick != EMPTY_CARD) return pick;
  }
  CardCode ten = EMPTY_CARD;
  for (int s = CLUBS; s <= SPADES; ++s)
    if (count[s] && Holds(TEN, s) && (ten == EMPTY_CARD || Coin())) ten = MakeCard(TEN, s);
  if (ten == EMPTY_CARD) Assert("false", __FILE__, __LINE__);
  return ten;
}
