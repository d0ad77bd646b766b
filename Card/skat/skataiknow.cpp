// What a computer seat knows of the cards while they are played, and the
// card pickers the rule lists are written in. A seat sees its hand, the
// cards played, the voids shown and the suspicions the turn flow noted, the
// skat only when it laid it away (or last held it in Schieberamsch), and
// the declarer's hand only in open games, which the rules read themselves.
#include <algorithm>

#include "Card/skat/skatai.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"

namespace {

// Works out which cards are still out from the seat's hand, the tricks played and the skat when it
// is known, and turns that into yes/no answers and card picks. Belongs decides which suit a card
// counts to and Order ranks it there; the sorted hand lists and the search for a suit's highest or
// lowest outstanding card rest on both. The seat's own cards count as outstanding, so holding the
// top card means that the highest outstanding one is in the hand. Questions about the current
// trick go through its leader. A poor player skips several inferences, and an expert adds
// suspicions about trumps.
constexpr int kSuits[] = {CLUBS, DIAMONDS, HEARTS, SPADES};
// The jacks from the highest down.
constexpr int kJackSuits[] = {CLUBS, SPADES, HEARTS, DIAMONDS};

// Gives 3 for clubs down to 0 for diamonds, so hearts is 1. Anything that is not a suit gives -1,
// which ranks below every jack when two strengths are compared.
int JackStrength(int suit) {
  for (int i = 0; i < 4; ++i)
    if (kJackSuits[i] == suit) return 3 - i;
  return -1;
}

}  // namespace

// ---- Underneath ----

bool SkatAI::KnowsSkat() const {
  // Ramsch is settled by who holds the skat, not by who declared, and the answer stays no until
  // the exchange stage is past. In other games a hand game leaves even the declarer without this
  // knowledge.
  if (IsRamschGame())
    return m_rState.GetRamschVersion() == SKATR_SCHIEBERAMSCH && m_rState.GetRamschStage() > RAMSCH_GS_EXCHANGE_SKAT &&
           m_rState.GetSchieberamschSkatHolder() == m_iPlayer;
  return IsDeclarer() && !m_rState.IsHandGame();
}

bool SkatAI::IsKnownSkatCard(int rank, int suit) const {
  if (!KnowsSkat()) return false;
  const CardCode card = MakeCard(rank, suit);
  const CardCode* skat = m_rState.GetSkat();
  return skat[0] == card || skat[1] == card;
}

bool SkatAI::InTrick(CardCode card) const {
  const int trick = m_rState.GetTrickNumber();
  // Outside the played tricks there is nothing to look up, so the number is checked before it is
  // used as an index.
  if (trick < 1 || trick > SKAT_HAND_SIZE) return false;
  for (int p = 0; p < SKAT_NUM_PLAYERS; ++p)
    if (m_rState.GetCardPlayed(p, trick) == card) return true;
  return false;
}

bool SkatAI::IsPlayed(CardCode card) const { return m_rState.IsCardPlayed(GetRank(card), GetSuit(card)); }

// A card of the current trick stays outstanding although it has been played. Without that,
// IsLeadCardHighest could not find the lead among the cards it compares.
bool SkatAI::IsOutstanding(CardCode card) const {
  if (IsKnownSkatCard(GetRank(card), GetSuit(card))) return false;
  return !IsPlayed(card) || InTrick(card);
}

// TRUMPS as the suit stands for the jacks alone, while the real trump suit takes in the jacks of
// all four suits. In a hearts game the club jack belongs to HEARTS and not to CLUBS; in null it
// belongs to CLUBS.
bool SkatAI::Belongs(CardCode card, int suit, bool nullOrder) const {
  if (card == EMPTY_CARD) return false;
  const bool jack = GetRank(card) == JACK;
  if (suit == TRUMPS) return jack && !IsNullGame();
  if (nullOrder || IsNullGame()) return GetSuit(card) == suit;
  if (jack) return suit == Trump();
  return GetSuit(card) == suit;
}

int SkatAI::Order(CardCode card, bool nullOrder) const {
  if (nullOrder || IsNullGame()) return SkatState::GetRankOrder(GetRank(card), true);
  // Jacks get 8 to 11, from diamonds up to clubs. This puts them over the plain trumps as long as
  // GetRankOrder stays below 8.
  if (GetRank(card) == JACK) return 8 + JackStrength(GetSuit(card));
  return SkatState::GetRankOrder(GetRank(card), false);
}

// Gathers the cards of the suit and sorts them by insertion from weakest to strongest, so callers
// read cards[0] as the lowest and cards[n - 1] as the highest. Slots from n on are not set and
// must not be read.
int SkatAI::MyCards(int suit, bool nullOrder, CardCode out[SKAT_HAND_SLOTS]) const {
  int n = 0;
  for (int i = 0; i < SKAT_HAND_SIZE; ++i)
    if (Belongs(m_pHand[i], suit, nullOrder)) out[n++] = m_pHand[i];
  for (int i = 1; i < n; ++i)
    for (int j = i; j > 0 && Order(out[j], nullOrder) < Order(out[j - 1], nullOrder); --j) std::swap(out[j], out[j - 1]);
  return n;
}

// The highest or lowest card of the suit not yet gone, a card of the
// current trick still counting as out.
CardCode SkatAI::OutstandingEnd(int suit, bool nullOrder, bool highest) const {
  CardCode best = EMPTY_CARD;
  for (int s : kSuits)
    for (int r = SEVEN; r <= ACEHIGH; ++r) {
      const CardCode c = MakeCard(r, s);
      if (!Belongs(c, suit, nullOrder) || !IsOutstanding(c)) continue;
      // One comparison serves both searches: with highest true a stronger card replaces best, with
      // false a weaker one does. The result stays EMPTY_CARD when nothing of the suit is out.
      if (best == EMPTY_CARD || (Order(c, nullOrder) > Order(best, nullOrder)) == highest) best = c;
    }
  return best;
}

int SkatAI::Position() const {
  const int leader = m_rState.GetLeader(0);
  // Adding the number of seats before the remainder keeps the result from going negative: seat 0
  // with leader 2 gives (0 - 2 + 3) % 3 = 1, the middle seat.
  return leader < 0 ? 0 : (m_iPlayer - leader + SKAT_NUM_PLAYERS) % SKAT_NUM_PLAYERS;
}

CardCode SkatAI::LeadCard() const {
  const int leader = m_rState.GetLeader(0);
  return leader < 0 ? EMPTY_CARD : m_rState.GetCardPlayed(leader, 0);
}

CardCode SkatAI::MiddleCard() const {
  const int leader = m_rState.GetLeader(0);
  return leader < 0 ? EMPTY_CARD : m_rState.GetCardPlayed((leader + 1) % SKAT_NUM_PLAYERS, 0);
}

bool SkatAI::Beats(CardCode a, CardCode b) const {
  return SkatState::IsHigherCard(a, b, m_rState.GetContract(), m_rState.GetLeadSuit(false, 0), false);
}

CardCode SkatAI::WinningCard() const {
  const CardCode lead = LeadCard();
  const CardCode middle = MiddleCard();
  // The middle card has to beat the lead to take over, so a discard from another plain suit leaves
  // the lead winning. Without a leader both cards are empty and so is the result.
  return middle != EMPTY_CARD && Beats(middle, lead) ? middle : lead;
}

int SkatAI::TrickPoints() const { return Points(LeadCard()) + Points(MiddleCard()); }

bool SkatAI::IsLegal(CardCode card) const {
  return card != EMPTY_CARD && Mine(card) && m_rState.IsLegalPlay(m_iPlayer, card, 0);
}

CardCode SkatAI::FirstLegal() const {
  for (int i = 0; i < SKAT_HAND_SIZE; ++i)
    if (m_pHand[i] != EMPTY_CARD && m_rState.IsLegalPlay(m_iPlayer, m_pHand[i], 0)) return m_pHand[i];
  return EMPTY_CARD;
}

// Hands the card back unchanged, so a picker can log its reason in the return statement itself. An
// empty card, a quiet seat or an empty text prints nothing.
CardCode SkatAI::Say(CardCode card, const char* text) const {
  if (card != EMPTY_CARD && !m_bQuiet && text[0] != '\0') DebugPrintf("%s\n", text);
  return card;
}

// ---- Counting and knowledge ----

bool SkatAI::IsThisASuitGame() const { return Trump() >= CLUBS && Trump() <= SPADES; }

int SkatAI::HowManyTrumpDoIHave() const {
  if (IsThisASuitGame()) return CountMySuit(Trump(), false);
  return IsGrandGame() ? Jacks() : 0;
}

int SkatAI::HowManyJacksLeft() const { return HowManyLeftInSuit(TRUMPS, false); }

// The count includes the seat's own cards, so callers subtract CountMySuit to learn what lies
// elsewhere. With 5 left and 3 in hand, 2 are elsewhere, and for a seat that does not know the
// skat they may lie there.
int SkatAI::HowManyLeftInSuit(int suit, bool nullOrder) const {
  int n = 0;
  for (int s : kSuits)
    for (int r = SEVEN; r <= ACEHIGH; ++r) {
      const CardCode c = MakeCard(r, s);
      if (Belongs(c, suit, nullOrder) && !IsGone(c)) ++n;
    }
  return n;
}

int SkatAI::HowManyTrumpLeft() const {
  if (IsGrandGame()) return HowManyJacksLeft();
  return IsThisASuitGame() ? HowManyLeftInSuit(Trump(), false) : 0;
}

// Asks whether another player may still hold a trump. The tests run from certain to uncertain:
// shown voids settle it for every level, a poor player then assumes yes, and the others count.
bool SkatAI::AreTrumpsOutstanding() const {
  const int t = Trump();
  if (t == 0) return false;
  bool othersVoid = true;
  for (int p = 0; p < SKAT_NUM_PLAYERS; ++p)
    if (p != m_iPlayer && !m_rState.IsKnownVoid(p, t)) othersVoid = false;
  if (othersVoid) return false;
  if (IsPoor()) return true;
  const int mine = HowManyTrumpDoIHave();
  const int left = HowManyTrumpLeft();
  if (!ASSERT_HELD(mine <= left)) return false;
  // Suspicion is weaker than a shown void, so an expert acts on it just when both other players
  // are suspected. One suspect leaves the count below to decide.
  if (IsExpert()) {
    bool suspected = true;
    for (int p = 0; p < SKAT_NUM_PLAYERS; ++p)
      if (p != m_iPlayer && !m_rState.IsSuspectedOutOfTrumps(p)) suspected = false;
    if (suspected) return false;
  }
  return mine < left;
}

bool SkatAI::AmIShortOfTrumps() const {
  const int mine = HowManyTrumpDoIHave();
  const int left = HowManyTrumpLeft();
  // The division rounds down: with 8 trumps left the limit is 2, so a seat with 1 is short. With 2
  // or fewer left the limit is 0 and this test cannot succeed.
  if (mine < left / 3) return true;
  if (!IsThisASuitGame()) return false;
  // Once another player has shown out of trumps, the rest sit in fewer hands and the limit rises
  // to half. With 8 left, 3 in hand is then short, though it passed the test by thirds.
  for (int p = 0; p < SKAT_NUM_PLAYERS; ++p)
    if (p != m_iPlayer && m_rState.IsKnownVoid(p, Trump())) return mine < left / 2;
  return false;
}

bool SkatAI::AmIStrongInTrumps() const { return !IsDeclarer() && HowManyTrumpDoIHave() > HowManyTrumpLeft() / 2; }

// Counts how many trumps the seat can play from the top before one held elsewhere could beat them.
// With no trumps outstanding, its whole trump holding counts.
int SkatAI::CountTopTrumpWinners() const {
  if (!ASSERT_HELD(IsThisASuitGame())) return 0;
  const int t = Trump();
  if (!IHaveHighestCardInThisSuit(t)) return 0;
  if (!AreTrumpsOutstanding()) return HowManyTrumpDoIHave();
  CardCode order[11];
  int n = 0;
  for (int s : kJackSuits) order[n++] = Jack(s);
  for (int r : {ACEHIGH, TEN, KING, QUEEN, NINE, EIGHT, SEVEN}) order[n++] = MakeCard(r, t);
  int count = 0;
  for (CardCode c : order) {
    // Played trumps leave no gap in the run; the first unplayed one that the seat lacks ends it.
    // With the club and spade jacks in hand, the heart jack played and the diamond jack out, the
    // count is 2.
    if (Mine(c))
      ++count;
    else if (!IsPlayed(c))
      break;
  }
  return count;
}

int SkatAI::GetHighestOutstandingRank(int suit) const {
  const CardCode c = HighestOutstanding(suit, IsNullGame());
  return c == EMPTY_CARD ? 0 : GetRank(c);
}

int SkatAI::GetLowestOutstandingRank(int suit) const {
  const CardCode c = LowestOutstanding(suit, IsNullGame());
  return c == EMPTY_CARD ? 0 : GetRank(c);
}

int SkatAI::GetHighestOutstandingJackSuit() const {
  for (int s : kJackSuits)
    if (IsOutstanding(Jack(s))) return s;
  return 0;
}

bool SkatAI::IHaveHighestCardInThisSuit(int suit) const { return Mine(HighestOutstanding(suit, IsNullGame())); }

bool SkatAI::HoldsLowestOutstanding(int suit) const {
  if (!ASSERT_HELD(IsRamschGame())) return false;
  return Mine(LowestOutstanding(suit, false));
}

bool SkatAI::IsVoidIn(int suit, bool nullOrder) const {
  if (suit == TRUMPS) return Jacks() == 0;
  return CountMySuit(suit, nullOrder) == 0;
}

bool SkatAI::IsSafeToLead(int suit) const {
  if (!ASSERT_HELD(!IsNullGame())) return false;
  for (int p = 0; p < SKAT_NUM_PLAYERS; ++p)
    if (p != m_iPlayer && m_rState.IsKnownVoid(p, suit)) return false;
  if (IsPoor()) return true;
  // The margin covers the two cards that may lie in the skat. A seat that knows the skat needs at
  // least 3 cards of the suit elsewhere, others need 4: with 3 in hand, 6 left fails and 7 left
  // passes.
  if (CountMySuit(suit, false) + (KnowsSkat() ? 2 : 3) >= HowManyLeftInSuit(suit, false)) return false;
  if (IsExpert() && suit == Trump())
    for (int p = 0; p < SKAT_NUM_PLAYERS; ++p)
      if (p != m_iPlayer && m_rState.IsSuspectedOutOfTrumps(p)) return false;
  return true;
}

bool SkatAI::OthersHoldSuit(int suit, bool nullOrder) const {
  bool bothVoid = true;
  for (int p = 0; p < SKAT_NUM_PLAYERS; ++p)
    if (p != m_iPlayer && !m_rState.IsKnownVoid(p, suit)) bothVoid = false;
  if (bothVoid) return false;
  if (suit == Trump()) return AreTrumpsOutstanding();
  if (IsPoor()) return true;
  const int left = HowManyLeftInSuit(suit, nullOrder);
  const int mine = CountMySuit(suit, nullOrder);
  if (!ASSERT_HELD(left >= mine)) return false;
  // A single missing card is not enough for a yes, since it need not be in a player's hand. With 4
  // left and 3 in hand the answer is no.
  return left - mine > 1;
}

bool SkatAI::IsSafeLeadForDeclarer(int suit) const {
  if (!ASSERT_HELD(IsDeclarer() && m_iPlayer == m_rState.GetLeader(0))) return false;
  // When no trumps are out nobody can ruff, and a trump lead cannot be ruffed at all, so the void
  // tests below matter just for side suits.
  if (!AreTrumpsOutstanding() || suit == Trump()) return true;
  // An opponent who has shown out of the suit could ruff the lead unless he has also shown out of
  // trumps.
  for (int p = 0; p < SKAT_NUM_PLAYERS; ++p)
    if (p != m_iPlayer && m_rState.IsKnownVoid(p, suit) && !m_rState.IsKnownVoid(p, Trump())) return false;
  if (IsPoor()) return true;
  return HowManyLeftInSuit(suit, false) - CountMySuit(suit, false) > 1;
}

// Combines shown voids with counting: if the seat itself holds everything left of the suit, the
// other player must be out of it. A negative seat number or a suit out of range gives no, so
// callers may pass in a missing declarer.
bool SkatAI::IsPlayerOutOfSuit(int p, int suit, bool nullOrder) const {
  if (p < 0 || suit < CLUBS || suit > TRUMPS) return false;
  if (m_rState.IsKnownVoid(p, suit)) return true;
  if (IsPoor()) return false;
  if (CountMySuit(suit, nullOrder) == HowManyLeftInSuit(suit, nullOrder)) return true;
  return IsExpert() && suit == Trump() && m_rState.IsSuspectedOutOfTrumps(p);
}

bool SkatAI::IsDeclarerOutOfSuit(int suit, bool nullOrder) const {
  return IsPlayerOutOfSuit(m_rState.GetDeclarer(), suit, nullOrder);
}

bool SkatAI::IsPartnerOutOfSuit(int suit, bool nullOrder) const {
  return IsPlayerOutOfSuit(GetPartner(), suit, nullOrder);
}

bool SkatAI::IsEndHandOutOfSuit(int suit) const {
  if (!ASSERT_HELD(IsDeclarer())) return false;
  return IsPlayerOutOfSuit((m_rState.GetLeader(0) + 2) % SKAT_NUM_PLAYERS, suit, false);
}

bool SkatAI::WillEndHandRuff(int suit) const {
  const int end = (m_rState.GetLeader(0) + 2) % SKAT_NUM_PLAYERS;
  return IsPlayerOutOfSuit(end, suit, false) && !IsPlayerOutOfTrumps(end);
}

// Judges a suit by whether the declarer could ruff it. A declarer out of trumps settles the matter
// at once, whatever his holding in the suit.
bool SkatAI::IsSuitSafeFromDeclarer(int suit) const {
  const int d = m_rState.GetDeclarer();
  const bool outOfTrumps = IsPlayerOutOfTrumps(d);
  if (IsPlayerOutOfSuit(d, suit, false) && !outOfTrumps) return false;
  if (outOfTrumps) return true;
  // With few cards elsewhere the declarer may well be out of the suit. If the partner has shown
  // out, though, those cards are not his, which makes it likelier that the declarer must follow.
  // With 5 left and 3 in hand, 2 are elsewhere and the answer hangs on the partner.
  if (HowManyLeftInSuit(suit, false) - CountMySuit(suit, false) <= 2 && !m_rState.IsKnownVoid(GetPartner(), suit))
    return false;
  return true;
}

bool SkatAI::WillPartnerRuff(int suit) const {
  if (suit == Trump() || HowManyTrumpLeft() == 0) return false;
  const bool declarerOut = IsPlayerOutOfTrumps(m_rState.GetDeclarer());
  if (IsGrandGame()) {
    ASSERT(HowManyTrumpLeft() == HowManyJacksLeft());
    // The few trumps left could all be the declarer's, so unless he is out of them more must
    // remain: at least 2 jacks in grand, at least 3 trumps in a suit game. The seat's own trumps
    // are part of that count.
    if (!declarerOut && HowManyJacksLeft() <= 1) return false;
  } else if (!declarerOut && HowManyTrumpLeft() <= 2) {
    return false;
  }
  const int partner = GetPartner();
  return IsPlayerOutOfSuit(partner, suit, false) && !IsPlayerOutOfTrumps(partner);
}

bool SkatAI::IsPartnerPlayingSecond() const {
  return !IsDeclarer() && GetPartner() == (m_rState.GetLeader(0) + 1) % SKAT_NUM_PLAYERS;
}

bool SkatAI::IsPartnerPlayingThird() const {
  return !IsDeclarer() && GetPartner() == (m_rState.GetLeader(0) + 2) % SKAT_NUM_PLAYERS;
}

bool SkatAI::IsDeclarerLeader() const { return m_rState.GetLeader(0) == m_rState.GetDeclarer(); }

// With three seats, the one that is neither this seat nor the declarer is the partner. The
// declarer has none; if he asks, the assertion fails and the next seat is returned so that the
// index stays valid.
int SkatAI::GetPartner() const {
  const int d = m_rState.GetDeclarer();
  if (!ASSERT_HELD(m_iPlayer != d)) return (m_iPlayer + 1) % SKAT_NUM_PLAYERS;
  for (int p = 0; p < SKAT_NUM_PLAYERS; ++p)
    if (p != m_iPlayer && p != d) return p;
  return m_iPlayer;
}

int SkatAI::GetRankOfLeadCard() const {
  const int trick = m_rState.GetTrickNumber();
  if (!ASSERT_HELD(trick > 0 && trick <= SKAT_HAND_SIZE)) return 0;
  const CardCode c = LeadCard();
  return c == EMPTY_CARD ? 0 : GetRank(c);
}

int SkatAI::GetPointsOfLeadCard() const { return Points(LeadCard()); }

// In a hearts game a led club jack gives HEARTS with trumpAsSuit set and CLUBS without it. Callers
// that look for cards to follow with need the first form.
int SkatAI::GetSuitOfLeadCard(bool trumpAsSuit) const {
  const CardCode c = LeadCard();
  if (c == EMPTY_CARD) return 0;
  if (trumpAsSuit && m_rState.IsTrump(c)) return Trump();
  return GetSuit(c);
}

int SkatAI::GetRankOfMiddleCard() const {
  // The middle card is there to be judged just when the seat plays third, so the methods for it
  // check the position first.
  if (!ASSERT_HELD(Position() == 2)) return 0;
  return GetRank(MiddleCard());
}

int SkatAI::GetPointsOfMiddleCard() const {
  if (!ASSERT_HELD(Position() == 2)) return 0;
  return Points(MiddleCard());
}

int SkatAI::GetSuitOfMiddleCard(bool trumpAsSuit) const {
  if (!ASSERT_HELD(Position() == 2)) return 0;
  const CardCode c = MiddleCard();
  if (trumpAsSuit && m_rState.IsTrump(c)) return Trump();
  return GetSuit(c);
}

bool SkatAI::IsLeadCardWinning() const { return Position() == 2 && !Beats(MiddleCard(), LeadCard()); }

int SkatAI::GetHighestRankPlayed() const {
  if (!ASSERT_HELD(Position() == 2)) return 0;
  return GetRank(WinningCard());
}

bool SkatAI::MiddlemanTrumpedLead() const {
  if (!ASSERT_HELD(m_iPlayer == (m_rState.GetLeader(0) + 2) % SKAT_NUM_PLAYERS)) return false;
  return m_rState.IsTrump(MiddleCard()) && !m_rState.IsTrump(LeadCard());
}

bool SkatAI::IsLeadCardHighest() const {
  const CardCode lead = LeadCard();
  if (lead == EMPTY_CARD) return false;
  // A led jack has to be compared within the trumps and not within its printed suit. Grand has no
  // trump suit, so TRUMPS stands for the jacks there.
  const int suit = m_rState.IsTrump(lead) ? (IsThisASuitGame() ? Trump() : TRUMPS) : GetSuit(lead);
  const CardCode top = HighestOutstanding(suit, IsNullGame());
  return top == EMPTY_CARD || top == lead;
}

// ---- Pickers ----

CardCode SkatAI::GetMyHighestCardInThisSuit(int suit, bool nullOrder) const {
  CardCode cards[SKAT_HAND_SLOTS];
  const int n = MyCards(suit, nullOrder, cards);
  return n ? cards[n - 1] : EMPTY_CARD;
}

CardCode SkatAI::GetLowestCardInThisSuit(int suit, bool nullOrder) const {
  CardCode cards[SKAT_HAND_SLOTS];
  return MyCards(suit, nullOrder, cards) ? cards[0] : EMPTY_CARD;
}

// The card given need not be in the hand; it sets the suit and the limit. Walking down from the
// top makes the first card below the limit the nearest one: in null, with 7, 9 and queen against a
// 10, that is the 9.
CardCode SkatAI::GetMyNextLowerCard(CardCode than, bool nullOrder) const {
  if (than == EMPTY_CARD) return EMPTY_CARD;
  const int suit = m_rState.IsTrump(than) && !nullOrder ? (IsThisASuitGame() ? Trump() : TRUMPS) : GetSuit(than);
  CardCode cards[SKAT_HAND_SLOTS];
  const int n = MyCards(suit, nullOrder, cards);
  for (int i = n - 1; i >= 0; --i)
    if (Order(cards[i], nullOrder) < Order(than, nullOrder)) return cards[i];
  return EMPTY_CARD;
}

CardCode SkatAI::GetMyNextHigherCard(CardCode than, bool nullOrder) const {
  if (than == EMPTY_CARD) return EMPTY_CARD;
  const int suit = m_rState.IsTrump(than) && !nullOrder ? (IsThisASuitGame() ? Trump() : TRUMPS) : GetSuit(than);
  CardCode cards[SKAT_HAND_SLOTS];
  const int n = MyCards(suit, nullOrder, cards);
  for (int i = 0; i < n; ++i)
    if (Order(cards[i], nullOrder) > Order(than, nullOrder)) return cards[i];
  return EMPTY_CARD;
}

// Trumps are passed over unless null order is asked for, and equal ranks keep the card found
// first. A hand of nothing but trumps goes on to GetLowestCountingTrump.
CardCode SkatAI::GetTheLowestCard(bool nullOrder) const {
  CardCode best = EMPTY_CARD;
  for (int i = 0; i < SKAT_HAND_SIZE; ++i) {
    const CardCode c = m_pHand[i];
    if (c == EMPTY_CARD || (!nullOrder && m_rState.IsTrump(c))) continue;
    if (best == EMPTY_CARD) {
      best = c;
      continue;
    }
    // By number the 10 sits below queen and king, yet outside null it is stronger and worth more.
    // These branches move it between king and ace: a king replaces a 10, and a 10 replaces nothing
    // but an ace.
    const int r = GetRank(c), b = GetRank(best);
    if (nullOrder) {
      if (r < b) best = c;
    } else if (b == TEN) {
      if (r != ACEHIGH) best = c;  // anything but an ace before a 10
    } else if (r == TEN) {
      if (b == ACEHIGH) best = c;  // a 10 only instead of an ace
    } else if (r < b) {
      best = c;
    }
  }
  if (best != EMPTY_CARD) return best;
  if (HowManyTrumpDoIHave() > 0 || (!IsNullGame() && Jacks() > 0)) return GetLowestCountingTrump();
  ASSERT(false);
  return EMPTY_CARD;
}

// The trump with the fewest card points, where a jack goes before a trump
// of 10 or more points, and the lower of two jacks first.
CardCode SkatAI::GetLowestCountingTrump() const {
  // The key sorts trumps into three bands. A king gives 40 plus its order, the diamond jack 108
  // and the club jack 111, and a 10 at least 300, so small trumps go first, then jacks, then the
  // 10 and the ace.
  auto key = [&](CardCode c) {
    if (GetRank(c) == JACK) return 100 + Order(c, false);
    return (Points(c) >= 10 ? 200 : 0) + Points(c) * 10 + Order(c, false);
  };
  CardCode best = EMPTY_CARD;
  for (int i = 0; i < SKAT_HAND_SIZE; ++i) {
    const CardCode c = m_pHand[i];
    if (c != EMPTY_CARD && m_rState.IsTrump(c) && (best == EMPTY_CARD || key(c) < key(best))) best = c;
  }
  return best;
}

// The seat must hold the top trump. If no one else has trumps its lowest one wins just as well;
// otherwise the search goes down from the club jack.
CardCode SkatAI::GetTheLowestTrumpThatStillWins() const {
  const int t = IsThisASuitGame() ? Trump() : TRUMPS;
  if (!ASSERT_HELD(IHaveHighestCardInThisSuit(t))) return EMPTY_CARD;
  if (!AreTrumpsOutstanding()) return GetLowestCardInThisSuit(t, false);
  CardCode order[11];
  int n = 0;
  for (int s : kJackSuits) order[n++] = Jack(s);
  if (IsThisASuitGame())
    for (int r : {ACEHIGH, TEN, KING, QUEEN, NINE, EIGHT, SEVEN}) order[n++] = MakeCard(r, t);
  CardCode last = EMPTY_CARD;
  for (int i = 0; i < n; ++i) {
    // Each own trump met before the first one held elsewhere is as good as the top. With the club
    // and heart jacks in hand, the spade jack played and the diamond jack out, the heart jack is
    // returned.
    if (Mine(order[i]))
      last = order[i];
    else if (!IsPlayed(order[i]) && !IsKnownSkatCard(GetRank(order[i]), GetSuit(order[i])))
      break;
  }
  return last;
}

CardCode SkatAI::GetTheHighestCountingCardInThisSuit(int suit, bool byOrder) const {
  if (byOrder) return GetMyHighestCardInThisSuit(suit, false);
  CardCode best = EMPTY_CARD;
  for (int i = 0; i < SKAT_HAND_SIZE; ++i)
    if (Belongs(m_pHand[i], suit, false) && (best == EMPTY_CARD || Points(m_pHand[i]) > Points(best)))
      best = m_pHand[i];
  return best;
}

// With anyCard set the contract's own card order decides and trumps take part. Otherwise card
// points decide among the side suits, and trumps come in just when no side card is held.
CardCode SkatAI::GetTheHighestCountingCard(bool anyCard) const {
  CardCode best = EMPTY_CARD;
  for (int i = 0; i < SKAT_HAND_SIZE; ++i) {
    const CardCode c = m_pHand[i];
    if (c == EMPTY_CARD) continue;
    if (anyCard) {
      if (best == EMPTY_CARD || SkatState::IsHigherCard(c, best, m_rState.GetContract(), 0, true)) best = c;
    } else if (!m_rState.IsTrump(c) && (best == EMPTY_CARD || Points(c) > Points(best))) {
      best = c;
    }
  }
  return best != EMPTY_CARD ? best : GetHighestCountingUnsafeTrump();
}

CardCode SkatAI::GetHighestCountingUnsafeTrump() const {
  const int t = IsThisASuitGame() ? Trump() : TRUMPS;
  CardCode pick = EMPTY_CARD;
  if (t != 0 && IHaveHighestCardInThisSuit(t)) {
    if (!IsThisASuitGame()) {
      pick = GetLowestCardInThisSuit(TRUMPS, false);
    } else {
      const CardCode w = GetTheLowestTrumpThatStillWins();
      const CardCode ace = MakeCard(ACEHIGH, t);
      // Keeps the winning run and gives up the best trump under it. When the run ends in a jack,
      // the ace is tried first and then the next card below it: with the club jack, 10 and king
      // while the spade jack is out, the 10 goes.
      if (w != EMPTY_CARD && GetRank(w) == JACK)
        pick = Mine(ace) ? ace : GetMyNextLowerCard(ace, false);
      else if (w != EMPTY_CARD)
        pick = GetMyNextLowerCard(w, false);
    }
  }
  if (pick != EMPTY_CARD) return pick;
  return GetTheHighestCountingCardInThisSuit(t, false);
}

// Whether the seat's card of the suit beats `than` (a card of the same suit
// or, for the trump suit, any trump).
CardCode SkatAI::GetMyHighestCountingCardInThisSuitHigherThanThisRank(int suit, CardCode than) const {
  static constexpr int kFirst[] = {ACEHIGH, TEN, KING, QUEEN};
  static constexpr int kLast[] = {NINE, EIGHT, SEVEN};
  // The order follows card points, so the first card that wins is also the richest. Jacks come
  // after the queen and before the cards without points, the lowest first because jacks all count
  // the same.
  for (int r : kFirst)
    if (Mine(MakeCard(r, suit)) && Beats(MakeCard(r, suit), than)) return MakeCard(r, suit);
  if (suit == Trump())
    for (int s : {DIAMONDS, HEARTS, SPADES, CLUBS})
      if (Mine(Jack(s)) && Beats(Jack(s), than)) return Jack(s);
  for (int r : kLast)
    if (Mine(MakeCard(r, suit)) && Beats(MakeCard(r, suit), than)) return MakeCard(r, suit);
  return EMPTY_CARD;
}

// Looks for the cheapest card that still wins. Jacks are tried before the 10 and the ace, so a
// trick that a jack can take does not cost one of the high counters.
CardCode SkatAI::GetMyLowestCardAbove(int suit, CardCode than) const {
  for (int r : {SEVEN, EIGHT, NINE, QUEEN, KING})
    if (Mine(MakeCard(r, suit)) && Beats(MakeCard(r, suit), than)) return MakeCard(r, suit);
  if (suit == Trump())
    for (int s : {DIAMONDS, HEARTS, SPADES, CLUBS})
      if (Mine(Jack(s)) && Beats(Jack(s), than)) return Jack(s);
  for (int r : {TEN, ACEHIGH})
    if (Mine(MakeCard(r, suit)) && Beats(MakeCard(r, suit), than)) return MakeCard(r, suit);
  return EMPTY_CARD;
}

bool SkatAI::CanBeat(int suit, CardCode than) const {
  if (than == EMPTY_CARD) return false;
  if (!ASSERT_HELD(GetRank(than) != JACK)) return false;
  // Since `than` is not a jack, one jack in hand is enough to beat it when trumps are asked for,
  // and no search is needed.
  if (suit == Trump() && Jacks() > 0) return true;
  return GetMyLowestCardAbove(suit, than) != EMPTY_CARD;
}

bool SkatAI::HasJackHigherThan(int suit) const { return GetTheLowestJackHigherThanThisSuit(suit) != EMPTY_CARD; }

bool SkatAI::HasJackLowerThan(int suit) const { return GetHighestJackLowerThan(suit) != EMPTY_CARD; }

CardCode SkatAI::GetTheLowestJackHigherThanThisSuit(int suit) const {
  for (int s : {DIAMONDS, HEARTS, SPADES, CLUBS})
    if (Mine(Jack(s)) && (suit == 0 || JackStrength(s) > JackStrength(suit))) {
      if (suit == 0) DebugPrintf("GetLowestJack\n");
      return Jack(s);
    }
  return EMPTY_CARD;
}

CardCode SkatAI::GetHighestJackLowerThan(int suit) const {
  for (int s : kJackSuits)
    if (Mine(Jack(s)) && JackStrength(s) < JackStrength(suit)) return Jack(s);
  return EMPTY_CARD;
}

CardCode SkatAI::GetLowestNonTrumpSingleton() const {
  CardCode best = EMPTY_CARD;
  for (int s : kSuits) {
    if (s == Trump()) continue;
    CardCode cards[SKAT_HAND_SLOTS];
    // Jacks do not count to a side suit outside null, so a 9 held beside the jack of its suit is
    // still a singleton. On equal points the earlier suit stays.
    if (MyCards(s, IsNullGame(), cards) == 1 && (best == EMPTY_CARD || Points(cards[0]) < Points(best)))
      best = cards[0];
  }
  return best;
}

CardCode SkatAI::GetTheLowestSingleton() const {
  const CardCode single = GetLowestNonTrumpSingleton();
  // Giving up a lone card empties the suit, which pays when trumps are left to ruff with. More
  // than two are asked for, and a lone ace or 10 is kept back as too valuable.
  if (single != EMPTY_CARD && GetRank(single) != ACEHIGH && GetRank(single) != TEN && HowManyTrumpDoIHave() > 2)
    return single;
  if (m_rState.GetTrickNumber() > 5 && !IsDeclarer()) {
    const CardCode low = GetDefenderLowCard();
    if (low != EMPTY_CARD) return low;
  }
  return GetTheLowestCard(false);
}

CardCode SkatAI::GetDefenderLowCard() const {
  if (!ASSERT_HELD(!IsDeclarer())) return EMPTY_CARD;
  CardCode best = EMPTY_CARD;
  for (int s : kSuits) {
    if (s == Trump()) continue;
    const CardCode low = GetLowestCardInThisSuit(s, false);
    // Skips a suit whose lowest card would itself be the highest one out, as it would not give up
    // the lead, and one the declarer is taken to be out of, as he could ruff.
    if (low == EMPTY_CARD || low == HighestOutstanding(s, false) || IsDeclarerOutOfSuit(s, false)) continue;
    const int r = GetRank(low), b = best == EMPTY_CARD ? 0 : GetRank(best);
    if (best == EMPTY_CARD || (b == TEN ? r != ACEHIGH : r == TEN ? b == ACEHIGH : r < b)) best = low;
  }
  return best;
}

bool SkatAI::HasLowNonTrumpSingleton() const {
  for (int s : kSuits) {
    if (s == Trump()) continue;
    CardCode cards[SKAT_HAND_SLOTS];
    if (MyCards(s, false, cards) == 1 && GetRank(cards[0]) < TEN) return true;
  }
  return false;
}

// Expects a lone 7, 8 or 9 to exist, so HasLowNonTrumpSingleton has to be asked first. Without one
// the assertion fails and EMPTY_CARD is returned.
CardCode SkatAI::GetLowestNonTrumpSingletonBelowTen() const {
  CardCode best = EMPTY_CARD;
  for (int s : kSuits) {
    if (s == Trump()) continue;
    CardCode cards[SKAT_HAND_SLOTS];
    if (MyCards(s, false, cards) == 1 && GetRank(cards[0]) < TEN &&
        (best == EMPTY_CARD || GetRank(cards[0]) < GetRank(best)))
      best = cards[0];
  }
  ASSERT(best != EMPTY_CARD);
  return best;
}

namespace {

// The suit's ranks the seat holds without the jack, highest number first.
int RanksDown(const CardCode* hand, int suit, int ranks[8]) {
  int n = 0;
  for (int r = ACEHIGH; r >= SEVEN; --r)
    if (r != JACK && std::find(hand, hand + SKAT_HAND_SIZE, MakeCard(r, suit)) != hand + SKAT_HAND_SIZE)
      ranks[n++] = r;
  return n;
}

}  // namespace

int SkatAI::GetLongestSuit() const {
  int best = 100, bestN = 0, bestRanks[8] = {};
  for (int s : kSuits) {
    int ranks[8];
    const int n = RanksDown(m_pHand, s, ranks);
    if (n == 0) continue;
    bool better = n > bestN;
    if (n == bestN) {
      // Suits of equal length are split by their top card and then by the second, which exists
      // just when n is above 1. King and 9 beat king and 8. A hand holding nothing but jacks
      // leaves the result at 100.
      better = ranks[0] > bestRanks[0] || (ranks[0] == bestRanks[0] && n > 1 && ranks[1] > bestRanks[1]);
    }
    if (better) {
      best = s;
      bestN = n;
      std::copy(ranks, ranks + 8, bestRanks);
    }
  }
  return best;
}

int SkatAI::GetShortestSuit() const {
  int best = 100, bestN = 99, bestRanks[8] = {};
  for (int s : kSuits) {
    int ranks[8];
    const int n = RanksDown(m_pHand, s, ranks);
    if (n == 0) continue;
    bool better = n < bestN;
    if (n == bestN) {
      // The ranks run downward, so the lowest card is at n - 1 and the next at n - 2. On equal
      // length the suit with the lower bottom card wins, then the one with the lower second card.
      better = ranks[n - 1] < bestRanks[n - 1] ||
               (ranks[n - 1] == bestRanks[n - 1] && n > 1 && ranks[n - 2] < bestRanks[n - 2]);
    }
    if (better) {
      best = s;
      bestN = n;
      std::copy(ranks, ranks + 8, bestRanks);
    }
  }
  return best;
}

int SkatAI::GetShortSuitWithManyLeft() const {
  int best = 0, bestN = 99;
  for (int s : kSuits) {
    // Outside null a side suit has seven cards without its jack, so more than 6 left means that
    // none of it has gone. If no such suit is held the result is 0.
    if (s == Trump() || HowManyLeftInSuit(s, false) <= 6) continue;
    const int n = CountMySuit(s, false);
    if (n >= 1 && n < bestN) {
      best = s;
      bestN = n;
    }
  }
  return best;
}

int SkatAI::GetTopOfLowRun(int suit) const {
  if (!MyHandHasCard(SEVEN, suit)) return -1;
  if (!MyHandHasCard(EIGHT, suit)) return SEVEN;
  return MyHandHasCard(NINE, suit) ? NINE : EIGHT;
}

// Tells a defender whether a high card is better given to a trick now than kept. Side cards are
// judged by the danger of losing them later, trumps by who holds the top one.
bool SkatAI::IsWorthSmearing(CardCode card) const {
  if (card == EMPTY_CARD) return false;
  const int suit = GetSuit(card), rank = GetRank(card);
  if (!m_rState.IsTrump(card)) {
    // A lone 10 cannot duck when its suit is led and falls to the ace, so an ace still out is
    // reason enough. A 10 with another card beside it is kept.
    const bool bareTen = rank == TEN && CountMySuit(suit, false) == 1;
    if (bareTen && IsOutstanding(MakeCard(ACEHIGH, suit)) && !Mine(MakeCard(ACEHIGH, suit))) return true;
    if (rank != ACEHIGH && !bareTen) return false;
    return !IsSuitSafeFromDeclarer(suit);
  }
  const int t = IsThisASuitGame() ? Trump() : TRUMPS;
  if (!IHaveHighestCardInThisSuit(t)) return true;
  if (rank != TEN && rank != ACEHIGH) return false;
  // Even with the top trump in hand, a jack held elsewhere can capture the trump 10 or ace. If the
  // seat holds the remaining jacks, both stay.
  for (int s : kJackSuits)
    if (!Mine(Jack(s)) && !IsGone(Jack(s))) return true;
  return false;
}

CardCode SkatAI::GetTheHighestCountingUnsafeCard() const {
  if (!ASSERT_HELD(!IsDeclarer())) return EMPTY_CARD;
  // The aces of every suit are tried before the first 10, so a lone 10 in clubs still waits behind
  // an ace in spades. If none qualifies, the choice falls back to card points alone.
  for (int r : {ACEHIGH, TEN})
    for (int s : kSuits) {
      const CardCode c = MakeCard(r, s);
      if (Mine(c) && IsWorthSmearing(c)) return c;
    }
  return GetTheHighestCountingCard(false);
}
