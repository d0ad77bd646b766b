// The Skat computer player's bidding and declaration. Suits 1 to 4 are
// clubs, diamonds, hearts, spades; 5 stands for the jacks as one suit.
#include "Card/skat/skatai.h"

#include <algorithm>
#include <bit>

#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"

namespace {

// The order settles ties: the choosing loops below replace a suit only by a better one, so of two
// equal suits the earlier stays.
constexpr int kSuits[] = {CLUBS, DIAMONDS, HEARTS, SPADES};

// Null positions run from 0 for the seven to 7 for the ace, with the ten just above the nine and
// the jack in its own suit. In the other order the ten stands between king and ace, as kOrder in
// IsRamschRiskySuit lists it.
int NullPos(int rank) { return SkatState::GetRankOrder(rank, true); }
int TrumpPos(int rank) { return SkatState::GetRankOrder(rank, false); }

}  // namespace

// The Decide methods call this first, since the measures below read the player, skill and hand set
// here. The hand is a pointer into the rules state, not a copy, so the measures follow a discard
// or pickup made in the middle of a decision. A seat out of range changes nothing and gives false.
bool SkatAI::SetPlayer(int player, int skill) {
  if (!ASSERT_HELD(player >= 0 && player < SKAT_NUM_PLAYERS)) return false;
  m_iPlayer = player;
  m_iSkill = skill;
  m_pHand = m_rState.GetPlayerHand(player);
  return true;
}

bool SkatAI::MyHandHasCard(int rank, int suit) const {
  const CardCode card = MakeCard(rank, suit);
  return std::find(m_pHand, m_pHand + SKAT_HAND_SLOTS, card) != m_pHand + SKAT_HAND_SLOTS;
}

// Jacks are left out under any contract: ace, nine and jack of hearts count as 2.
int SkatAI::CountPlain(int suit) const {
  int n = 0;
  for (int i = 0; i < SKAT_HAND_SLOTS; ++i)
    if (m_pHand[i] != EMPTY_CARD && GetSuit(m_pHand[i]) == suit && GetRank(m_pHand[i]) != JACK) ++n;
  return n;
}

// In null order the suit's own jack belongs to it, so ace, ten and jack of hearts count 3 where
// CountPlain gives 2. TRUMPS asks for the jacks alone.
int SkatAI::CountMySuit(int suit, bool nullOrder) const {
  if (suit == TRUMPS) return Jacks();
  if (nullOrder) return CountPlain(suit) + (MyHandHasCard(JACK, suit) ? 1 : 0);
  int n = CountPlain(suit);
  // Up to and including the choice of contract no suit is credited with the jacks; afterwards, or
  // in a Ramsch, they join the suit the state's contract names as trumps.
  const bool trumpsTogether =
      m_rState.GetGameStage() > SKAT_GS_CHOOSE_CONTRACT || m_rState.GetRamschStage() != RAMSCH_GS_NONE;
  if (trumpsTogether && suit == SkatState::GetTrumpSuit(m_rState.GetContract())) n += Jacks();
  return n;
}

int SkatAI::Jacks() const { return m_rState.CountRankInHand(m_iPlayer, JACK); }
int SkatAI::Aces() const { return m_rState.CountRankInHand(m_iPlayer, ACEHIGH); }
int SkatAI::Tens() const { return m_rState.CountRankInHand(m_iPlayer, TEN); }
bool SkatAI::IsForehand() const { return m_rState.GetLeader(0) == m_iPlayer; }
bool SkatAI::IsRamschOn() const { return m_rState.GetRamschVersion() != SKATR_NONE; }

// Fills slots with hand indices, not cards, lowest rank first, and returns their number. The
// discard ratings rely on that order: slots[0] is the suit's lowest card and slots[n - 1] its
// highest. Empty slots are passed over, so the hand may have gaps.
int SkatAI::SuitSlots(int suit, bool nullOrder, int slots[SKAT_HAND_SLOTS]) const {
  int n = 0;
  for (int i = 0; i < SKAT_HAND_SLOTS; ++i) {
    const CardCode c = m_pHand[i];
    if (c == EMPTY_CARD || GetSuit(c) != suit || (!nullOrder && GetRank(c) == JACK)) continue;
    slots[n++] = i;
  }
  auto order = [&](int slot) {
    return nullOrder ? NullPos(GetRank(m_pHand[slot])) : TrumpPos(GetRank(m_pHand[slot]));
  };
  // An insertion sort of at most a hand's slots (GCC's std::sort, inlined
  // here, is wrongly taken for reaching past the array at -O2).
  for (int i = 1; i < n; ++i)
    for (int j = i; j > 0 && order(slots[j]) < order(slots[j - 1]); --j) std::swap(slots[j], slots[j - 1]);
  return n;
}

// ---- Hand measures ----

double SkatAI::GetJackValue() const {
  const bool c = MyHandHasCard(JACK, CLUBS), s = MyHandHasCard(JACK, SPADES), h = MyHandHasCard(JACK, HEARTS);
  // The number of jacks counts first and their rank second. Two are worth 2.5 as clubs and spades
  // and 2.0 otherwise; three reach 4.0 only when the diamonds jack is the missing one.
  switch (Jacks()) {
    case 1: return c ? 1.0 : 0.5;
    case 2: return c && s ? 2.5 : 2.0;
    case 3: return c && s && h ? 4.0 : 3.5;
    case 4: return 5.0;
    default: return 0.0;
  }
}

// Jacks, aces and tens are added up card by card, the suit patterns on top. The clubs jack with
// ace, ten and king of one suit gives 1.0 + 1 + 0.5 + 2.5 = 5.0.
double SkatAI::GetHandStrength() const {
  double value = GetJackValue() + Aces() + 0.5 * Tens();
  // A pattern earns its bonus once for the whole hand, however many suits show it. One suit can
  // still show two patterns: ace, king, queen and nine without the ten sets entries 2 and 3 and
  // earns 2.5.
  bool seen[6] = {};
  for (int suit : kSuits) {
    const bool a = MyHandHasCard(ACEHIGH, suit), t = MyHandHasCard(TEN, suit), k = MyHandHasCard(KING, suit),
               q = MyHandHasCard(QUEEN, suit), n = MyHandHasCard(NINE, suit);
    seen[0] |= a && t && !k;
    seen[1] |= a && t && k;
    seen[2] |= a && k && n && !t;
    seen[3] |= a && k && q && !t;
    seen[4] |= t && k && q && !a;
    seen[5] |= k && q && n && !a && !t;
  }
  static constexpr double kBonus[] = {2.0, 2.5, 1.0, 1.5, 1.0, 0.5};
  for (int i = 0; i < 6; ++i)
    if (seen[i]) value += kBonus[i];
  return value;
}

// A side suit without its ace, in the side value and the trump game strength.
double SkatAI::SideNoAce(int suit, int trumps) const {
  const int n = CountPlain(suit);
  const bool t = MyHandHasCard(TEN, suit), k = MyHandHasCard(KING, suit), q = MyHandHasCard(QUEEN, suit);
  // A ten alone is worth nothing, as it has no small card to put under the ace. Any second card
  // makes it 0.5, the king 1.0, and king and queen together 1.5.
  if (t) {
    if (!k) return n >= 2 ? 0.5 : 0.0;
    return q ? 1.5 : 1.0;
  }
  if (k && q && MyHandHasCard(NINE, suit)) return 1.0;
  // A void helps only with trumps to spare for ruffing: nothing up to four trumps, 0.5 with five,
  // 1.0 from six.
  if (n == 0) return trumps >= 6 ? 1.0 : trumps == 5 ? 0.5 : 0.0;
  return 0.0;
}

// Rates the suits beside trumps. The grand tests pass TRUMPS, which matches none of the four
// suits, so all of them are rated and the jacks are the trumps. With five spade trumps, ace, ten
// and king of hearts, ace and king of diamonds and no club, the value is 3 + 1.5 + 0.5 = 5.0.
double SkatAI::GetSideValue(int trumpSuit) const {
  const int trumps = trumpSuit == TRUMPS ? Jacks() : TrumpCount(trumpSuit);
  double value = 0;
  for (int suit : kSuits) {
    if (suit == trumpSuit) continue;
    const int n = CountPlain(suit);
    const bool a = MyHandHasCard(ACEHIGH, suit), t = MyHandHasCard(TEN, suit), k = MyHandHasCard(KING, suit),
               q = MyHandHasCard(QUEEN, suit);
    // Beside ace and ten, length adds a trick: with the king four cards are needed for 4, with the
    // queen alone five. Without either the pair stays at 2.
    if (a && t) {
      if (k) value += n >= 4 ? 4 : 3;
      else if (!q) value += 2;
      else value += n >= 5 ? 4 : 3;
    } else if (a) {
      value += k ? (q ? 2.0 : 1.5) : 1.0;
    } else {
      value += SideNoAce(suit, trumps);
    }
  }
  return value;
}

// One point per trump plus the side suits, so the result is on another scale than GetSideValue and
// has its own thresholds. Length is ignored here: ace, ten and queen count 2, not 3. Five trumps
// with side suits worth 3, 1.5 and 0.5 come to 10.0.
double SkatAI::GetTrumpGameStrength(int suit) const {
  const int trumps = TrumpCount(suit);
  double value = trumps;
  for (int other : kSuits) {
    if (other == suit) continue;
    const bool a = MyHandHasCard(ACEHIGH, other), t = MyHandHasCard(TEN, other), k = MyHandHasCard(KING, other),
               q = MyHandHasCard(QUEEN, other);
    if (a && t) value += k ? 3 : 2;
    else if (a && k) value += q ? 2.0 : 1.5;
    else if (a) value += 1;
    else value += SideNoAce(other, trumps);
  }
  return value;
}

// Being forehand counts like one more top card, since that seat leads to the first trick.
int SkatAI::CountTopCards() const { return Aces() + Jacks() + (IsForehand() ? 1 : 0); }

double SkatAI::GetDistributionBonus() const {
  const int jacks = Jacks();
  // Short suits pay off only with jacks to ruff them, so one jack or none earns nothing. Three
  // jacks with two voids and a singleton would give 2.5 and are held to 2.0; with all four the sum
  // is not capped.
  if (jacks < 2) return 0;
  double bonus = 0;
  for (int suit : kSuits) {
    const int n = CountPlain(suit);
    if (n == 0) bonus += 1;
    if (n == 1) bonus += 0.5;
  }
  if (jacks == 2) return std::min(bonus, 1.0);
  if (jacks == 3) return std::min(bonus, 2.0);
  return bonus;
}

// Tells whether the high cards would make a Ramsch costly, which lets the callers take more risk
// to avoid one. The two black jacks make 4 and are bad; an ace, a ten and the hearts jack make 3
// and are not. Without Ramsch in the game the answer is false.
bool SkatAI::IsBadRamschHand() const {
  if (!IsRamschOn()) return false;
  int score = Aces() + Tens();
  score += MyHandHasCard(JACK, CLUBS) ? 2 : 0;
  score += MyHandHasCard(JACK, SPADES) ? 2 : 0;
  score += MyHandHasCard(JACK, HEARTS) ? 1 : 0;
  score += MyHandHasCard(JACK, DIAMONDS) ? 1 : 0;
  return score > 3;
}

// The fewer the trumps, the more the jacks and side suits must bring; seven trumps pass alone.
// Five trumps with the hearts jack as the best jack and a side value of 3.0 fail the general tests
// and pass only at the last one, for a poor player or a hand that is bad for Ramsch.
bool SkatAI::IsGoodTrumpSuit(int suit) const {
  const int t = TrumpCount(suit);
  const double v = GetSideValue(suit);
  const bool c = MyHandHasCard(JACK, CLUBS), s = MyHandHasCard(JACK, SPADES), h = MyHandHasCard(JACK, HEARTS);
  if (t > 6) return true;
  if (t > 5 && (s || c)) return true;
  if (t > 5 && v >= 1.0 && (s || c || h)) return true;
  if (t > 4 && v >= 2.5 && (s || c)) return true;
  if (t > 4 && v >= 3.5 && Jacks() >= 1) return true;
  return t > 4 && v > 2.0 && (IsPoor() || (IsBadRamschHand() && IsRamschOn()));
}

// A second gate behind IsGoodTrumpSuit or the strength threshold, in GetBidValue and
// ChooseContractType alike. A poor player passes it with any three trumps.
bool SkatAI::IsAcceptableTrumpSuit(int suit) const {
  const int t = TrumpCount(suit), jacks = Jacks();
  if (IsPoor()) return t > 2;
  // This stands before the test for ace or ten, so an expert fleeing a Ramsch may take a suit that
  // lacks both.
  if (IsExpert() && IsRamschOn() && IsBadRamschHand() && jacks >= 2 && t >= 4) return true;
  // Length does not help here: two jacks with king, queen, nine, eight and seven are seven trumps
  // and still refused, because the suit's ace and ten are both elsewhere.
  if (jacks <= 2 && !MyHandHasCard(ACEHIGH, suit) && !MyHandHasCard(TEN, suit)) return false;
  if (IsMiddle() && t >= 4) return true;
  const bool c = MyHandHasCard(JACK, CLUBS), s = MyHandHasCard(JACK, SPADES), h = MyHandHasCard(JACK, HEARTS);
  if (t == 4) return c || s || h;
  if (t == 5) return jacks >= 1;
  if (t >= 6) return true;
  // Three trumps or fewer get here, and they pass only as the clubs, spades and hearts jacks.
  return c && s && h;
}

bool SkatAI::ShouldPlayGrand() const {
  // The first limit is for side value plus distribution, the second, one lower, for top cards. An
  // expert normally needs at least 5 top cards and more than 6.0 besides. Less skilled players
  // have lower limits and so try a grand on less, and the Ramsch grand stage lowers the limits at
  // all skills.
  double a, b;
  if (m_rState.GetGameStage() == SKAT_GS_RAMSCH_GRAND_BID) {
    a = IsExpert() ? 5.0 : IsMiddle() ? 4.5 : 4.0;
  } else if (IsExpert()) {
    a = IsRamschOn() && IsBadRamschHand() ? 5.5 : 6.0;
  } else {
    a = IsMiddle() ? 5.5 : 4.5;
  }
  b = a - 1.0;
  const double s = GetSideValue(TRUMPS);
  const int ac = Aces(), j = Jacks();
  const bool cs = MyHandHasCard(JACK, CLUBS) && MyHandHasCard(JACK, SPADES);
  const bool fh = IsForehand();
  if (CountTopCards() >= b && GetDistributionBonus() + s > a) return true;
  // From here on fixed combinations of aces, jacks and side value count, the same for all skills.
  if (ac == 4 && s >= 5 && j >= 1) return true;
  if (ac >= 3 && s >= 5 && j >= 2) return true;
  if (ac >= 2 && j == 4) return true;
  if (ac >= 2 && s >= 4 && j >= 3) return true;
  if (s >= 3 && j == 4) return true;
  if (s >= 3 && ac >= 2 && j >= 3 && cs) return true;
  if (s >= 5 && ac >= 1 && j >= 3 && cs) return true;
  if (fh && j >= 3 && cs && s >= 5) return true;
  if (fh && j >= 2 && MyHandHasCard(JACK, CLUBS) && s >= 6) return true;
  if (fh && j >= 3 && ac >= 2 && s >= 4) return true;
  // The suit's own jack is counted in its length, so ace, ten, nine and jack of hearts are the
  // four cards needed.
  if (j >= 3)
    for (int suit : kSuits)
      if (MyHandHasCard(ACEHIGH, suit) && MyHandHasCard(TEN, suit) && CountMySuit(suit, true) > 3) return true;
  return false;
}

// Rates how easily the suit could force a trick on a null player, from 0 for none to 5. The
// discard ratings read the same scale. Seven, nine and jack rate 0; seven, nine and queen rate 1,
// the queen being too far above; seven, jack and queen rate 2 because of the gap below them.
int SkatAI::GetNullSuitRisk(int suit) const {
  int slots[SKAT_HAND_SLOTS];
  const int n = SuitSlots(suit, true, slots);
  bool held[8] = {};
  for (int i = 0; i < n; ++i) held[NullPos(GetRank(m_pHand[slots[i]]))] = true;
  const bool h7 = held[NullPos(SEVEN)], h8 = held[NullPos(EIGHT)], h9 = held[NullPos(NINE)];
  // The next card held above the rank, or the rank itself when none.
  auto nextAbove = [&](int rank) {
    for (int p = NullPos(rank) + 1; p < 8; ++p)
      if (held[p]) return p;
    return NullPos(rank);
  };
  const int nine = NullPos(NINE), jack = NullPos(JACK), king = NullPos(KING);
  // A gap at the bottom: neither seven nor nine, or a seven with both eight and nine missing.
  // Small cards then run out before the high ones can be thrown.
  const bool gap = (!h7 && !h9) || (h7 && !h8 && !h9);
  switch (n) {
    case 0: return 0;
    case 1: return h7 || h8 ? 0 : 1;
    case 2:
      if (!h7 && !h8) return 2;
      // The card above the lowest small one must be no higher than the nine. Eight and nine rate
      // 0, seven and king 1.
      return nextAbove(h7 ? SEVEN : EIGHT) > nine ? 1 : 0;
    case 3:
      if (!h7 && !h8) return 3;
      if (gap) return 2;
      return nextAbove(NINE) > jack ? 1 : 0;
    case 4:
      if (!h7 && !h8) return 4;
      if (gap) return 3;
      if (nextAbove(NINE) > jack) return 2;
      return nextAbove(JACK) > king ? 1 : 0;
    default:
      // With five cards or more the seven is indispensable. Seven, eight, nine, ten and ace give
      // 2, as the next card above the jack is the ace; with the queen for the ace they give 0.
      if (!h7) return 5;
      if (!h8 && !h9) return 4;
      if (nextAbove(NINE) > jack) return 3;
      return nextAbove(JACK) <= king ? 0 : 2;
  }
}

int SkatAI::GetNullRiskTotal() const {
  int total = 0;
  for (int suit : kSuits) total += GetNullSuitRisk(suit);
  return total;
}

// A hand null gets no help from the skat, so no suit may be dangerous, or just one if there is a
// void on which its cards can be thrown away.
bool SkatAI::ShouldPlayNullHand() const {
  int dangerous = 0;
  bool hasVoid = false;
  for (int suit : kSuits) {
    const int n = CountMySuit(suit, true);
    const bool h7 = MyHandHasCard(SEVEN, suit);
    hasVoid |= n == 0;
    bool single = false;
    if (n == 1)
      for (int i = 0; i < SKAT_HAND_SLOTS; ++i)
        if (m_pHand[i] != EMPTY_CARD && GetSuit(m_pHand[i]) == suit) single = GetRank(m_pHand[i]) > EIGHT;
    // Dangerous are a lone card above the eight, a longer suit without its seven, and a suit with
    // the seven that still carries risk.
    if (single || (n >= 2 && !h7) || (h7 && GetNullSuitRisk(suit) > 0)) ++dangerous;
  }
  return dangerous == 0 || (dangerous == 1 && hasVoid);
}

int SkatAI::GetNullGameValue() const { return SkatState::GetNullValue(ShouldPlayNullHand(), ShouldPlayNullOpen()); }

// The base value is multiplied by matadors plus one for the game plus one for each multiplier bit
// set among the lowest six. At a base of 12, two matadors and the hand bit give 12 × (2 + 1 + 1) =
// 48.
int SkatAI::GetGameValue(int contract, int multipliers, bool withSkat) const {
  const int matadors = m_rState.CountMatadors(m_iPlayer, contract, withSkat);
  return m_rState.GetBaseValue(contract) * (matadors + 1 + std::popcount(static_cast<unsigned>(multipliers & 63)));
}

bool SkatAI::IsSuitAllTrumps(int suit) const { return TrumpCount(suit) > 9; }

// Both cases hold ten of the eleven trumps, and the clubs jack is among them, so the one trump
// outside cannot win against it.
bool SkatAI::IsSuitSchwarzHand(int suit) const {
  const int n = CountPlain(suit), j = Jacks();
  return (n > 5 && j == 4) || (n > 6 && j == 3 && MyHandHasCard(JACK, CLUBS));
}

// The Schwarz case need not set the Schneider bits itself: it takes ten trumps, which the test for
// all trumps has already caught.
int SkatAI::GetSuitMultipliers(int suit) const {
  int bits = ShouldPlaySuitHand(suit) ? SKATM_HAND : 0;
  if (IsSuitAllTrumps(suit)) bits |= SKATM_SCHNEIDER | SKATM_SCHNEIDER_ANNOUNCED;
  if (IsSuitSchwarzHand(suit)) bits |= SKATM_SCHWARZ | SKATM_SCHWARZ_ANNOUNCED | SKATM_OPEN;
  return bits;
}

// The three grand tests are nested, open requiring Schwarz and Schwarz requiring Schneider, so the
// higher bits come with the lower ones.
int SkatAI::GetGrandMultipliers() const {
  int bits = ShouldPlayGrandHand() ? SKATM_HAND : 0;
  if (IsGrandSchneiderHand()) bits |= SKATM_SCHNEIDER | SKATM_SCHNEIDER_ANNOUNCED;
  if (IsGrandSchwarzHand()) bits |= SKATM_SCHWARZ | SKATM_SCHWARZ_ANNOUNCED;
  if (IsGrandOpenHand()) bits |= SKATM_OPEN;
  return bits;
}

int SkatAI::GetSuitGameValue(int suit) const {
  const bool always = SkatSettings::GetAlwaysAnnouncements(m_rState.Hooks());
  // Announcements belong to a hand game. Without one the multipliers are left out of the value,
  // unless the option permits announcing in any game.
  const int bits = ShouldPlaySuitHand(suit) || always ? GetSuitMultipliers(suit) : 0;
  return GetGameValue(SkatState::ContractOfSuit(suit), bits, false);
}

int SkatAI::GetGrandValue() const {
  const bool always = SkatSettings::GetAlwaysAnnouncements(m_rState.Hooks());
  const int bits = ShouldPlayGrandHand() || always ? GetGrandMultipliers() : 0;
  return GetGameValue(SKATCT_GRAND, bits, false);
}

// Sets the least hand strength and the least trump strength for choosing a game. GetBidValue
// passes false, so an expert with a bad Ramsch hand lowers the limits only while nobody has bid;
// ChooseContractType passes true and lowers them whatever the bid. Less skilled players have lower
// limits throughout and therefore bid on less.
void SkatAI::Thresholds(bool expertLoweringAlways, double* strength, double* trumpStrength) const {
  *strength = 4.0;
  *trumpStrength = 7.0;
  if (IsExpert()) {
    if ((expertLoweringAlways || m_rState.GetBid() == 0) && IsRamschOn() && IsBadRamschHand()) {
      *strength = 3.5;
      *trumpStrength = 6.5;
    }
  } else if (IsMiddle()) {
    *strength = IsRamschOn() ? 3.0 : 3.5;
    *trumpStrength = 6.5;
  } else {
    *strength = 3.0;
    *trumpStrength = 5.0;
  }
}

// Returns the highest value among the games the hand could play, 0 for none. It also stores the
// game behind that value in the state as the player's plan, which DecideSkatCards and DecideResign
// read later.
int SkatAI::GetBidValue() {
  double s0, t0;
  Thresholds(false, &s0, &t0);
  int value = 0, plan = SKATCT_NONE;
  if (GetHandStrength() >= s0) {
    if (ShouldPlayGrand()) {
      value = GetGrandValue();
      plan = SKATCT_GRAND;
      DebugPrintf("Player %d bids and could choose grand\n", m_iPlayer);
    }
    for (int suit : kSuits) {
      if (!(IsGoodTrumpSuit(suit) || GetTrumpGameStrength(suit) >= t0) || !IsAcceptableTrumpSuit(suit)) continue;
      const int suitValue = GetSuitGameValue(suit);
      // A suit has to be worth more than what was found before, so a grand keeps an equal value.
      if (suitValue <= value) continue;
      value = suitValue;
      plan = SkatState::ContractOfSuit(suit);
      DebugPrintf("Player %d bids and could choose suit %d\n", m_iPlayer, suit);
    }
  }
  // Null is tested outside the strength limit, because the low cards it needs make a hand look
  // weak.
  if (IsNullCandidate() && GetNullGameValue() > value) {
    DebugPrintf("Player %d bids and would choose a null game\n", m_iPlayer);
    value = GetNullGameValue();
    plan = SKATCT_NULL;
  }
  // The plan's multipliers go with it, for the concede test: a suit's as
  // computed, a null plan the open bit when it would be played open.
  int bits = 0;
  if (plan == SKATCT_GRAND) bits = GetGrandMultipliers();
  else if (plan == SKATCT_NULL) bits = ShouldPlayNullOpen() ? SKATM_OPEN : 0;
  else if (plan != SKATCT_NONE) bits = GetSuitMultipliers(SkatState::GetTrumpSuit(plan));
  // The plan is written even when nothing was found, so SKATCT_NONE and 0 replace whatever an
  // earlier call had stored.
  m_rState.SetBidContract(m_iPlayer, plan);
  m_rState.SetBidMultipliers(m_iPlayer, bits);
  return value;
}

// Gives the bid to say or hold, 0 for a pass. It never reveals the full worth: a hand valued 48
// and asked for 20 answers 20.
int SkatAI::DecideBid(int player, int skill) {
  if (!SetPlayer(player, skill)) return 0;
  const int value = GetBidValue();
  // With no bid made by anyone, any playable game is enough for the lowest bid.
  if (m_rState.GetGameStage() == SKAT_GS_NO_BIDS_YET) {
    const int bid = value > 0 ? SkatState::GetLowestBid() : 0;
    DebugPrintf("Player %d, value %d, alone in the auction: %s\n", player, value, bid ? "bids 18" : "passes");
    return bid;
  }
  // A player who answers has to hold the bid already made; one who bids has to reach the next
  // step.
  const int asked = m_rState.IsAnsweringBid() ? m_rState.GetBid() : m_rState.GetNextBid(-1);
  const bool ok = value >= asked && SkatState::IsLegalBid(asked);
  DebugPrintf("Player %d, value %d, asked %d: %s\n", player, value, asked, ok ? "bids" : "passes");
  return ok ? asked : 0;
}

bool SkatAI::DecideRamschGrandBid(int player, int skill) {
  if (!SetPlayer(player, skill)) return false;
  // The strength needed rises by half a point per skill level, from 2.0 at skill 1 to 3.0 at skill
  // 3. ShouldPlayGrand applies its lower limits for this stage.
  const bool yes = GetHandStrength() >= 2.0 + 0.5 * (skill - 1) && ShouldPlayGrand();
  DebugPrintf("Player %d %s the Ramsch Grand\n", player, yes ? "bids" : "does not bid");
  return yes;
}

bool SkatAI::DecideRe(int player, int skill) {
  if (!SetPlayer(player, skill)) return false;
  const int contract = m_rState.GetContract();
  bool re;
  // Null is judged before the strength test, which a good null hand would fail. Any risk in any
  // suit is enough to keep silent.
  if (contract == SKATCT_NULL) re = GetNullRiskTotal() == 0;
  else if (GetHandStrength() < 5) re = false;
  else if (contract == SKATCT_GRAND) re = CountTopCards() >= 5;
  else re = GetTrumpGameStrength(SkatState::GetTrumpSuit(contract)) >= 8.5;
  if (re) DebugPrintf("Player %d says Re\n", player);
  return re;
}

// Values a hand against the declarer. In a grand no suit is skipped and the jacks are the trumps.
// Against clubs, the clubs jack, two plain clubs and the ace of hearts make 1.0 + 2 + 1 = 4.0,
// below the 6 that DecideKontra asks of an ordinary game.
double SkatAI::GetDefenderTrumpStrength() const {
  const int trump = SkatState::GetTrumpSuit(m_rState.GetContract());
  const bool suitGame = trump >= CLUBS && trump <= SPADES;
  const int trumps = suitGame ? TrumpCount(trump) : Jacks();
  double value = GetJackValue() + (suitGame ? CountPlain(trump) : 0);
  for (int suit : kSuits) {
    if (suit == trump) continue;
    if (MyHandHasCard(ACEHIGH, suit)) value += 1;
    // A ten counts only with a second card of its suit to protect it, and a void only with at
    // least four trumps to use on it.
    if (MyHandHasCard(TEN, suit) && CountPlain(suit) >= 2) value += 0.5;
    if (CountPlain(suit) == 0 && trumps > 3) value += 0.5;
  }
  return value;
}

// Low and short suits score high, since they let the defender stay under the declarer. A lone
// seven (4), eight and nine (2), three high cards (0) and a four-card suit from the eight (1) make
// 7, one short of a Kontra.
int SkatAI::GetNullDefenceScore() const {
  int score = 0;
  for (int suit : kSuits) {
    const int n = CountMySuit(suit, true);
    const bool h7 = MyHandHasCard(SEVEN, suit), h8 = MyHandHasCard(EIGHT, suit);
    if (n == 0) score += 3;
    else if (n == 1) score += h7 ? 4 : h8 ? 3 : 2;
    else if (n == 2) score += h7 ? 3 : h8 ? 2 : 0;
    else score += h7 ? 2 : h8 ? 1 : 0;
  }
  return score;
}

namespace {

// A suit's cards of one holder as null positions, lowest first.
struct NullSet {
  int pos[8] = {};
  int n = 0;
  // The k-th lowest (1-based) as a rank position plus one; 0 when none.
  int Kth(int k) const { return n == 0 ? 0 : pos[std::min(k, n) - 1] + 1; }
};

}  // namespace

// Searches for a suit in which the open declarer can be made to take a trick: his k-th lowest card
// lies above the k-th lowest the defenders can put under it, for k from 1 to 4. One such suit is
// enough for true.
bool SkatAI::CanBeatOpenNull() const {
  const int declarer = m_rState.GetDeclarer();
  // The partner is the one seat left, so with three seats the loop ends at 2 at the latest.
  int partner = 0;
  while (partner == declarer || partner == m_iPlayer) ++partner;
  const int leader = m_rState.GetLeader(0);
  const bool partnerSecond = (leader + 1) % SKAT_NUM_PLAYERS == partner;
  const CardCode* theirs = m_rState.GetPlayerHand(declarer);
  auto holds = [](const CardCode* hand, CardCode card) {
    return std::find(hand, hand + SKAT_HAND_SLOTS, card) != hand + SKAT_HAND_SLOTS;
  };
  for (int step = 1; step <= 4; ++step) {
    for (int suit : kSuits) {
      NullSet dec, mine, unseen;
      for (int rank = SEVEN; rank <= ACEHIGH; ++rank) {
        const CardCode card = MakeCard(rank, suit);
        const int p = NullPos(rank);
        if (holds(theirs, card)) dec.pos[dec.n++] = p;
        else if (holds(m_pHand, card)) mine.pos[mine.n++] = p;
        else if (!m_rState.IsCardPlayed(rank, suit) && !m_rState.IsKnownVoid(partner, suit)) unseen.pos[unseen.n++] = p;
      }
      if (step == 1 && dec.n >= 1) {
        const int d1 = dec.Kth(1);
        if (mine.n > 0) {
          if (mine.Kth(1) < d1 && (unseen.n == 0 || unseen.Kth(1) < d1)) return true;
        } else if (unseen.n > 0 && unseen.Kth(1) < d1) {
          return true;
        }
      } else if (step == 2 && dec.n >= 2) {
        const int d2 = dec.Kth(2);
        if (mine.n >= 2) {
          // A single unseen card stands in for the partner's second, and none gives 0, which is
          // never in the way.
          const int partnerValue = unseen.n == 1 ? unseen.Kth(1) : unseen.n >= 2 ? unseen.Kth(2) : 0;
          if (mine.Kth(2) < d2 && partnerValue < d2) return true;
        } else if (unseen.n >= 2) {
          const int myValue = mine.n == 1 ? mine.Kth(1) : 0;
          if (unseen.Kth(2) < d2 && myValue < d2) return true;
        }
      } else if (step == 3 && dec.n >= 3 && mine.n >= 3) {
        const int d3 = dec.Kth(3);
        // The partner's place decides how deep his cards are checked: the third lowest when he
        // plays right after the leader, otherwise the second. With too few unseen cards the value
        // stays 0 and my own three decide.
        int partnerValue = 0;
        if (!partnerSecond && unseen.n >= 2) partnerValue = unseen.Kth(2);
        else if (partnerSecond && unseen.n >= 3) partnerValue = unseen.Kth(3);
        if (mine.Kth(3) < d3 && partnerValue < d3) return true;
      } else if (step == 4 && dec.n >= 4 && mine.n >= 4 && mine.Kth(4) < dec.Kth(4)) {
        return true;
      }
    }
  }
  return false;
}

// Three kinds of contract are judged apart. Against null low cards count, against an announced
// Schwarz one likely trick is enough, and against anything else the defender needs real strength
// in trumps.
bool SkatAI::DecideKontra(int player, int skill) {
  if (!SetPlayer(player, skill)) return false;
  const int contract = m_rState.GetContract();
  const int declarer = m_rState.GetDeclarer();
  bool kontra = false;
  if (contract == SKATCT_NULL) {
    kontra = m_rState.IsOpenAnnounced() ? CanBeatOpenNull() : GetNullDefenceScore() > 7;
  } else if (m_rState.IsSchwarzAnnounced()) {
    const int trump = SkatState::GetTrumpSuit(contract);
    // The declarer's own cards are asked about only in the open branch below, where they lie face
    // up.
    auto declarerHas = [&](int rank, int suit) { return m_rState.IsCardInHand(declarer, rank, suit, false); };
    if (m_rState.IsOpenAnnounced()) {
      for (int suit : kSuits) {
        if (suit == trump) continue;
        int theirs = 0;
        for (int rank : {SEVEN, EIGHT, NINE, TEN, QUEEN, KING, ACEHIGH}) theirs += declarerHas(rank, suit) ? 1 : 0;
        if (theirs == 0) continue;
        // A side suit holds if the declarer has its ace and either nothing else in it or the ten
        // or king with no protected ten here. Ace and king hold against a lone ten, which falls to
        // the ace, but not against ten and nine.
        const bool held = declarerHas(ACEHIGH, suit) &&
                          (theirs < 2 || ((!MyHandHasCard(TEN, suit) || CountPlain(suit) < 2) &&
                                          (declarerHas(TEN, suit) || declarerHas(KING, suit))));
        kontra |= !held;
      }
      kontra |= !declarerHas(JACK, CLUBS) || (!declarerHas(JACK, SPADES) && !declarerHas(JACK, HEARTS));
    }
    const int trumps = trump >= CLUBS && trump <= SPADES ? TrumpCount(trump) : Jacks();
    // A jack is likely to make its trick when enough small trumps go under the higher ones: the
    // clubs jack needs none, the spades jack one, the hearts jack two and the diamonds jack three.
    kontra |= MyHandHasCard(JACK, CLUBS) || (MyHandHasCard(JACK, SPADES) && trumps > 1) ||
              (MyHandHasCard(JACK, HEARTS) && trumps > 2) || (MyHandHasCard(JACK, DIAMONDS) && trumps > 3) ||
              GetDefenderTrumpStrength() >= 2;
  } else {
    const int trump = SkatState::GetTrumpSuit(contract);
    const int trumps = trump >= CLUBS && trump <= SPADES ? TrumpCount(trump) : Jacks();
    // Strength alone is not enough, as it may lie in side aces; jacks, or a jack with at least
    // four trumps, must stand behind it.
    kontra = GetDefenderTrumpStrength() >= 6 &&
             ((contract == SKATCT_GRAND && Jacks() >= 2) || (Jacks() >= 1 && trumps > 3));
  }
  if (kontra) DebugPrintf("Player %d says Kontra\n", player);
  return kontra;
}

// ---- Hand game, contract, announcements ----

bool SkatAI::HasSingleTen() const {
  for (int suit : kSuits)
    if (CountPlain(suit) == 1 && MyHandHasCard(TEN, suit)) return true;
  return false;
}

// A hand game forgoes the skat, so side singletons that the skat could have cured raise the
// demands on trumps and side value.
bool SkatAI::ShouldPlaySuitHand(int suit) const {
  const int t = TrumpCount(suit);
  const double x = GetSideValue(suit);
  bool singleTen = false, singlePicture = false;
  for (int other : kSuits) {
    if (other == suit || CountPlain(other) != 1) continue;
    singleTen |= MyHandHasCard(TEN, other);
    singlePicture |= MyHandHasCard(KING, other) || MyHandHasCard(QUEEN, other);
  }
  if (singleTen) {
    // The option makes the test for a lone ten stricter. Seven trumps and a side value of 2.0 are
    // turned down with it, while without it they go on to the last test.
    if (SkatSettings::GetAlwaysAnnouncements(m_rState.Hooks())) {
      if ((t <= 7 && x <= 2.5) || (t <= 8 && x <= 1.5)) return false;
    } else if ((t < 7 && x <= 2.5) || (t <= 7 && x <= 1.5)) {
      return false;
    }
  }
  // Six trumps with a side value of 2 play hand, but not with a lone king or queen, which asks for
  // a seventh trump or more than 2.
  return (!singlePicture || ((t > 6 || x > 2) && (t > 7 || x > 1))) && ((t > 5 && x >= 2) || (t > 6 && x >= 1));
}

bool SkatAI::ShouldPlayGrandHand() const {
  const double s = GetSideValue(TRUMPS);
  const int ac = Aces(), j = Jacks();
  const bool ten = HasSingleTen(), fh = IsForehand();
  // From here the first condition met decides, even when it gives false. Four jacks with a side
  // value of 4 and a lone ten end in false at the next line, without a look at the aces. This
  // first test alone ignores the ten.
  if (CountTopCards() >= 5 && GetDistributionBonus() + s > 7) return true;
  if (j == 4 && s > 3) return !(ten && s <= 4);
  if (j == 4 && ac >= 2) return !(ten && ac == 2);
  if (fh && j > 2 && s > 4) return !(ten && (j == 3 || s <= 5));
  if (fh && j > 2 && ac > 2 && s > 3) return !(ten && (j == 3 || ac == 3 || s <= 4));
  if (fh && j > 2 && MyHandHasCard(JACK, CLUBS) && ac > 1 && s > 3) return !(ten && (j == 3 || ac == 2 || s <= 4));
  return fh && j >= 2 && ac == 4 && s > 4 && !(ten && (j == 2 || s <= 5));
}

// Risky is a suit that may have to win Ramsch tricks: one that starts too high with lower cards
// still out, or one with a hole of more than one unseen card between two of its own.
bool SkatAI::IsRamschRiskySuit(int suit) const {
  int slots[SKAT_HAND_SLOTS];
  const int n = SuitSlots(suit, false, slots);
  if (n == 0) return false;
  // The index has to equal TrumpPos of the rank, because positions from TrumpPos are looked up
  // here.
  static constexpr int kOrder[] = {SEVEN, EIGHT, NINE, QUEEN, KING, TEN, ACEHIGH};
  auto heldAt = [&](int pos) { return MyHandHasCard(kOrder[pos], suit); };
  // True when everything below the position is held or played. All other cards of the suit still
  // out then beat this one, so it is no danger.
  auto lowestOut = [&](int pos) {
    for (int p = 0; p < pos; ++p)
      if (!heldAt(p) && !m_rState.IsCardPlayed(kOrder[p], suit)) return false;
    return true;
  };
  const int low = TrumpPos(GetRank(m_pHand[slots[0]]));
  if (n == 1) return low > TrumpPos(NINE) && !lowestOut(low);
  if (low > TrumpPos(EIGHT) && !lowestOut(low)) return true;
  // Seven and king have eight, nine and queen between them, so the suit is risky; seven and nine
  // lack only the eight and are not.
  for (int i = 0; i + 1 < n; ++i) {
    const int a = TrumpPos(GetRank(m_pHand[slots[i]])), b = TrumpPos(GetRank(m_pHand[slots[i + 1]]));
    int unseen = 0;
    for (int p = a + 1; p < b; ++p)
      if (!heldAt(p) && !m_rState.IsCardPlayed(kOrder[p], suit)) ++unseen;
    if (unseen > 1) return true;
  }
  return false;
}

// Adds up what makes the hand worth improving: jacks, bare or unprotected high cards, risky suits,
// less one for each void. Below 3 the skat is passed on without being looked at. One jack alone
// makes 2 and passes; with a lone ace it makes 4 and does not, if there are no voids.
bool SkatAI::ShouldPushSkatUnseen() const {
  int score = 2 * Jacks();
  for (int suit : kSuits) {
    const int n = CountPlain(suit);
    const bool h7 = MyHandHasCard(SEVEN, suit);
    if (n >= 2 && !h7) score += (MyHandHasCard(ACEHIGH, suit) ? 1 : 0) + (MyHandHasCard(TEN, suit) ? 1 : 0);
    if (n == 0) score -= 1;
    if (n == 1) {
      if (MyHandHasCard(ACEHIGH, suit) || MyHandHasCard(TEN, suit)) score += 2;
      else if (MyHandHasCard(NINE, suit) || MyHandHasCard(QUEEN, suit) || MyHandHasCard(KING, suit)) score += 1;
    }
    if (h7 && IsRamschRiskySuit(suit)) score += 2;
  }
  return score < 3;
}

bool SkatAI::ChooseToPlayHand() {
  const int contract = ChooseContractType();
  switch (contract) {
    case SKATCT_NULL: return ShouldPlayNullHand();
    case SKATCT_CLUBS:
    case SKATCT_SPADES:
    case SKATCT_HEARTS:
    case SKATCT_DIAMONDS: return ShouldPlaySuitHand(SkatState::GetTrumpSuit(contract));
    case SKATCT_GRAND: return ShouldPlayGrandHand();
    // In a Ramsch the question is whether to pass the skat on unseen. Any version but
    // Schieberamsch fails the check and gives false.
    case SKATCT_RAMSCH: return ASSERT_HELD(m_rState.GetRamschVersion() == SKATR_SCHIEBERAMSCH) && ShouldPushSkatUnseen();
    // No contract in sight yet: the skat may bring one.
    default: return false;
  }
}

// Suits compete by strength here, not by value as in GetBidValue, but must be worth the bid. At a
// bid of 18, hearts of strength 10 worth 20 replace clubs of strength 9 worth 24. A suit replaces
// a grand only when worth at least as much. If nothing is found, the looser GetPossibleWinningGame
// is asked.
int SkatAI::ChooseContractType() {
  if (m_rState.GetContract() == SKATCT_RAMSCH) return SKATCT_RAMSCH;
  double s0, t0;
  Thresholds(true, &s0, &t0);
  int best = SKATCT_NONE, value = 0;
  double bestStrength = 0;
  if (GetHandStrength() >= s0) {
    if (ShouldPlayGrand()) {
      best = SKATCT_GRAND;
      value = GetGrandValue();
    }
    const int grandValue = value;
    for (int suit : kSuits) {
      const double f = GetTrumpGameStrength(suit);
      if (!(IsGoodTrumpSuit(suit) || f >= t0) || !IsAcceptableTrumpSuit(suit)) continue;
      const int l = GetSuitGameValue(suit);
      if (f > bestStrength && (best != SKATCT_GRAND || l >= grandValue) && l >= m_rState.GetBid()) {
        best = SkatState::ContractOfSuit(suit);
        bestStrength = f;
        value = l;
      }
    }
  }
  if (IsNullCandidate() && value < GetNullGameValue()) best = SKATCT_NULL;
  const int stage = m_rState.GetGameStage();
  ASSERT(stage >= SKAT_GS_EXCHANGE_SKAT);
  if (best == SKATCT_NONE) {
    best = GetPossibleWinningGame();
    DebugPrintf("Game type = %d, state stage = %d in GetPossibleWinningGame()\n", best, stage);
  } else {
    DebugPrintf("Game type = %d, state stage = %d in ChooseContractType()\n", best, stage);
  }
  // Finding no game is allowed only at the exchange stage, while the skat can still change the
  // hand.
  ASSERT(best != SKATCT_NONE || stage == SKAT_GS_EXCHANGE_SKAT);
  return best;
}

// The fallback with lower demands: hand strength 2.0, trump strength 6.0 and at least four trumps.
// Equal strength is decided by value.
int SkatAI::GetPossibleWinningGame() {
  const int bid = m_rState.GetBid();
  int best = SKATCT_NONE, value = 0;
  double bestStrength = 0;
  if (GetHandStrength() >= 2.0) {
    if (ShouldPlayGrand()) {
      best = SKATCT_GRAND;
      value = GetGrandValue();
      DebugPrintf("Player %d bids and could choose grand\n", m_iPlayer);
    }
    for (int suit : kSuits) {
      const double e = GetTrumpGameStrength(suit);
      if (!(IsGoodTrumpSuit(suit) || e >= 6.0) || TrumpCount(suit) <= 3) continue;
      const int l = GetSuitGameValue(suit);
      if (l <= bid) continue;
      if (e > bestStrength || (e == bestStrength && l > value)) {
        best = SkatState::ContractOfSuit(suit);
        bestStrength = e;
        value = l;
        DebugPrintf("Player %d bids and could choose suit %d\n", m_iPlayer, suit);
      }
    }
  }
  // Up to a total risk of 3, null is taken when worth more than the game found, so also when none
  // was found. Beyond that the result may be SKATCT_NONE, which the callers have to expect.
  if (GetNullRiskTotal() > 3) return best;
  DebugPrintf("Player %d bids and would choose a null game\n", m_iPlayer);
  return value < GetNullGameValue() ? SKATCT_NULL : best;
}

bool SkatAI::IsGrandSchneiderHand() const {
  const double s = GetSideValue(TRUMPS), x = GetDistributionBonus();
  const int j = Jacks();
  const bool fh = IsForehand(), cs = MyHandHasCard(JACK, CLUBS) && MyHandHasCard(JACK, SPADES);
  // All four jacks need no lead to help them; with three the player must be forehand, and without
  // both black jacks the side suits must bring more than 6.
  return (j == 4 && s > 4) || (j == 4 && s + x >= 5) || (fh && j >= 3 && cs && s > 5) || (fh && j >= 3 && s > 6);
}

bool SkatAI::IsGrandSchwarzHand() const {
  if (!IsGrandSchneiderHand()) return false;
  // One lost trick ends a Schwarz, so any side suit held must be headed by its ace.
  for (int suit : kSuits)
    if (CountPlain(suit) > 0 && !MyHandHasCard(ACEHIGH, suit)) return false;
  const double s = GetSideValue(TRUMPS), x = GetDistributionBonus();
  const int j = Jacks();
  const bool fh = IsForehand(), c = MyHandHasCard(JACK, CLUBS), sp = MyHandHasCard(JACK, SPADES);
  return (j == 4 && s >= 5) || (fh && c && sp && s + x >= 10) || (fh && c && j > 2 && s + x >= 10);
}

bool SkatAI::IsGrandOpenHand() const {
  if (!IsGrandSchwarzHand()) return false;
  const double s = GetSideValue(TRUMPS), x = GetDistributionBonus();
  return (Jacks() == 4 && s >= 6) || (IsForehand() && Jacks() > 2 && s + x >= 10);
}

bool SkatAI::DecideHandGame(int player, int skill) {
  if (!SetPlayer(player, skill)) return false;
  const bool hand = ChooseToPlayHand();
  DebugPrintf("Player %d %s\n", player, hand ? "plays hand" : "takes up the skat");
  return hand;
}

// The contract the rules of choice give, unless it is worth less than the
// bid while another contract is worth it: a game short of the bid is lost
// however it is played, so a game that can win is declared instead.
int SkatAI::DecideContract(int player, int skill) {
  if (!SetPlayer(player, skill)) return SKATCT_NONE;
  int contract = ChooseContractType();
  // A Ramsch has no bid to reach, so the choice stands without comparing values.
  if (contract == SKATCT_RAMSCH || m_rState.GetRamschStage() != RAMSCH_GS_NONE) return contract;
  const int bid = m_rState.GetBid();
  if (contract == SKATCT_NONE || GetDeclaredValue(contract) < bid) {
    const int worth = ChooseGameWorthTheBid();
    if (worth != SKATCT_NONE) {
      DebugPrintf("Player %d: contract %d is worth less than the bid %d; declares %d\n", player, contract, bid, worth);
      contract = worth;
    }
  }
  return contract;
}

// The highest announcement is tested first: a hand fit to be played open would pass the lesser
// tests too and announce too little.
int SkatAI::AnnouncementFor(int contract) const {
  if (contract == SKATCT_GRAND)
    return IsGrandOpenHand() ? SKATA_OPEN : IsGrandSchwarzHand() ? SKATA_SCHWARZ
                                        : IsGrandSchneiderHand() ? SKATA_SCHNEIDER : SKATA_NONE;
  if (contract >= SKATCT_CLUBS && contract <= SKATCT_DIAMONDS) {
    const int suit = SkatState::GetTrumpSuit(contract);
    return IsSuitSchwarzHand(suit) ? SKATA_OPEN : IsSuitAllTrumps(suit) ? SKATA_SCHNEIDER : SKATA_NONE;
  }
  // The rules state's own bit for an open null.
  if (contract == SKATCT_NULL) return ShouldPlayNullOpen() ? SKATA_NULL_OPEN : SKATA_NONE;
  return SKATA_NONE;
}

int SkatAI::GetDeclaredValue(int contract) const {
  // Announcements come with a hand game, a null, or every game under the
  // always-announcements option (as the flow asks for them).
  const bool hand = m_rState.IsHandGame();
  const bool announces =
      hand || contract == SKATCT_NULL || SkatSettings::GetAlwaysAnnouncements(m_rState.Hooks());
  return m_rState.GetDeclaredValue(m_iPlayer, contract, hand, announces ? AnnouncementFor(contract) : SKATA_NONE,
                                   !hand);
}

// Of the games worth the bid: a grand or a null its own tests call good;
// else the suit with the most trumps, when they are five or more; else a
// grand with two jacks or more; else any suit, a grand, a null.
int SkatAI::ChooseGameWorthTheBid() {
  const int bid = m_rState.GetBid();
  const bool grandWorth = GetDeclaredValue(SKATCT_GRAND) >= bid;
  const bool nullWorth = GetDeclaredValue(SKATCT_NULL) >= bid;
  int suitContract = SKATCT_NONE, trumps = 0;
  double strength = 0;
  for (int suit : kSuits) {
    const int contract = SkatState::ContractOfSuit(suit);
    if (GetDeclaredValue(contract) < bid) continue;
    const int t = TrumpCount(suit);
    const double f = GetTrumpGameStrength(suit);
    // The first suit worth the bid is taken whatever its length, so that the last resort below has
    // one. After that more trumps win, and strength breaks a tie.
    if (suitContract == SKATCT_NONE || t > trumps || (t == trumps && f > strength)) {
      suitContract = contract;
      trumps = t;
      strength = f;
    }
  }
  if (grandWorth && ShouldPlayGrand()) return SKATCT_GRAND;
  if (nullWorth && IsNullCandidate()) return SKATCT_NULL;
  if (suitContract != SKATCT_NONE && trumps >= 5) return suitContract;
  if (grandWorth && Jacks() >= 2) return SKATCT_GRAND;
  if (suitContract != SKATCT_NONE) return suitContract;
  if (grandWorth) return SKATCT_GRAND;
  return nullWorth ? SKATCT_NULL : SKATCT_NONE;
}

int SkatAI::DecideAnnouncement(int player, int skill) {
  if (!SetPlayer(player, skill)) return SKATA_NONE;
  const int contract = m_rState.GetContract();
  ASSERT(contract >= SKATCT_NULL && contract <= SKATCT_GRAND);
  const int value = AnnouncementFor(contract);
  // The plan keeps the open bit of an open null, so the concede test values
  // it as an open null.
  if (contract == SKATCT_NULL) m_rState.SetBidMultipliers(player, value == SKATA_NULL_OPEN ? SKATM_OPEN : 0);
  DebugPrintf("Player %d announces %d\n", player, value);
  return value;
}

// Only an expert declarer concedes, and only if neither the plan from the auction, with its
// multipliers, nor the contract chosen now, with none, reaches the bid. A missing contract is
// passed over, so with both missing the hand is conceded.
bool SkatAI::DecideResign(int player, int skill) {
  if (!SetPlayer(player, skill)) return false;
  if (!m_rState.CanResignNow() || m_rState.GetDeclarer() != player || !IsExpert()) return false;
  const int bid = m_rState.GetBid();
  const int candidates[2][2] = {{m_rState.GetBidContract(player), m_rState.GetBidMultipliers(player)},
                                {ChooseContractType(), 0}};
  for (const auto& c : candidates) {
    if (c[0] == SKATCT_NONE) continue;
    // At a base of 10 with one matador and no bits a suit is worth 20, so a bid of 30 is out of
    // its reach.
    const int value = c[0] == SKATCT_NULL ? SkatState::GetNullValue(false, c[1] == SKATM_OPEN)
                                          : GetGameValue(c[0], c[1], true);
    if (value >= bid) return false;
  }
  DebugPrintf("Player %d concedes: no game reaches the bid %d\n", player, bid);
  return true;
}

// ---- The skat discard ----

void SkatAI::RateDiscardsForTrumpGame(int contract) {
  // Ratings run from 7, laid away first, to 1; a slot left at 0 is kept. A 5 marks two cards that
  // should go together, which PickTwoDiscards honours. Trumps and jacks are not rated, and in a
  // grand none of the four suits is skipped.
  const int trump = SkatState::GetTrumpSuit(contract);
  for (int suit : kSuits) {
    if (suit == trump) continue;
    int s[SKAT_HAND_SLOTS];
    const int n = SuitSlots(suit, false, s);
    if (n == 0) continue;
    auto rank = [&](int i) { return GetRank(m_pHand[s[i]]); };
    const bool ace = MyHandHasCard(ACEHIGH, suit), ten = MyHandHasCard(TEN, suit), king = MyHandHasCard(KING, suit),
               queen = MyHandHasCard(QUEEN, suit);
    // A low card 2, a picture 1, the 10 stays.
    auto lowOrPicture = [&](int i) {
      if (rank(i) <= NINE) Rate(s[i], 2);
      else if (rank(i) == QUEEN || rank(i) == KING) Rate(s[i], 1);
    };
    if (n == 1) {
      const int r = rank(0);
      // A lone ten goes first, as it would fall to the ace with its ten points; a lone ace stays.
      Rate(s[0], r == ACEHIGH ? 0 : r == TEN ? 7 : r == QUEEN || r == KING ? 6 : 4);
    } else if (n == 2) {
      if (ace) {
        // The card beside the ace goes, unless it is the ten, which the ace protects.
        if (rank(0) != TEN) Rate(s[0], 3);
      } else if (ten && king) {
        Rate(s[1], 2);
        Rate(s[0], 1);
      } else {
        // Laying both away makes a void, while laying one would leave a bare loser; hence the pair
        // rating.
        Rate(s[0], 5);
        Rate(s[1], 5);
      }
    } else if (n == 3) {
      if (ace) {
        for (int i = 0; i < 2; ++i) {
          if (rank(i) <= NINE) Rate(s[i], 3);
          else if (rank(i) == QUEEN || rank(i) == KING) Rate(s[i], 1);
        }
      } else if (ten && king) {
        for (int i = 0; i < 3; ++i) {
          if (rank(i) == TEN) Rate(s[i], 2);
          if (rank(i) == KING) Rate(s[i], 1);
        }
      } else if (ten || king || queen) {
        // The highest card goes together with the middle one if that is a picture, else with the
        // lowest. King, nine and seven lose king and seven; ten, queen and eight lose ten and
        // queen.
        Rate(s[2], 2);
        Rate(rank(1) <= NINE ? s[0] : s[1], 2);
      } else {
        Rate(s[0], 2);
        Rate(s[1], 2);
      }
    } else if (!ace) {
      // Four cards or more without the ace give up their two highest, less readily when the ten or
      // king is in the suit.
      const int r = ten || king ? 1 : 2;
      Rate(s[n - 1], r);
      Rate(s[n - 2], r);
    } else {
      lowOrPicture(0);
      lowOrPicture(1);
    }
  }
}

void SkatAI::RateDiscardsForNull() {
  for (int suit : kSuits) {
    int s[SKAT_HAND_SLOTS];
    const int n = SuitSlots(suit, true, s);
    // The risk tells how many cards are the trouble. From seven and king (1) just the king is
    // rated; two cards with neither seven nor eight (2) are rated as a pair to void the suit.
    const int risk = GetNullSuitRisk(suit);
    if (n == 1) {
      if (GetRank(m_pHand[s[0]]) > EIGHT && risk == 1) Rate(s[0], 7);
    } else if (n == 2) {
      if (risk == 2) {
        Rate(s[0], 5);
        Rate(s[1], 5);
      } else if (risk == 1) {
        Rate(s[1], 7);
      }
    } else if (n >= 3) {
      if (risk > 1) {
        Rate(s[n - 1], 5);
        Rate(s[n - 2], 5);
      } else if (risk == 1) {
        // The highest card of three is more urgent than that of a longer suit, which has more
        // small cards to hide behind.
        Rate(s[n - 1], n == 3 ? 6 : 3);
      }
    }
  }
}

void SkatAI::RateDiscardsForRamsch() {
  auto highCounter = [](int rank) { return rank == ACEHIGH || rank == TEN; };
  for (int suit : kSuits) {
    int s[SKAT_HAND_SLOTS];
    const int n = SuitSlots(suit, false, s);
    if (n == 0) continue;
    auto rank = [&](int i) { return GetRank(m_pHand[s[i]]); };
    const bool risky = IsRamschRiskySuit(suit);
    const int top = s[n - 1];
    if (n == 1) {
      const int r = rank(0);
      if (highCounter(r)) Rate(s[0], 7);
      else if (r == QUEEN || r == KING) Rate(s[0], 6);
      else if (r == NINE) Rate(s[0], 2);
    } else if (n == 2 && TrumpPos(rank(0)) > TrumpPos(NINE)) {
      const int r = highCounter(rank(0)) && highCounter(rank(1)) ? 7 : 5;
      Rate(s[0], r);
      Rate(s[1], r);
    } else if (risky && (n == 2 || MyHandHasCard(SEVEN, suit))) {
      Rate(top, highCounter(rank(n - 1)) ? 3 : 2);
    } else if (risky) {
      const bool ace = MyHandHasCard(ACEHIGH, suit);
      for (int i = 0; i < n; ++i) {
        if (rank(i) == ACEHIGH) Rate(s[i], 6);
        if (rank(i) == TEN) Rate(s[i], ace ? 3 : 6);
      }
    }
    // The top card is rated again only if the branches above left it at 0, so a higher rating is
    // not lowered.
    if (risky && m_aRatings[top] == 0) Rate(top, 3);
    if (highCounter(rank(n - 1)) && m_aRatings[top] == 0) Rate(top, 1);
  }
  int rated = 0, first = -1;
  for (int i = 0; i < SKAT_HAND_SLOTS; ++i)
    if (m_aRatings[i] > 0) {
      ++rated;
      first = i;
    }
  // The exchange needs two cards. With fewer rated, the card of most points that is no jack is
  // added at 1, and after it any unrated card in slot order.
  if (rated >= 2) return;
  int counting = -1;
  for (int i = 0; i < SKAT_HAND_SLOTS; ++i) {
    const CardCode c = m_pHand[i];
    if (c == EMPTY_CARD || GetRank(c) == JACK) continue;
    if (counting < 0 ||
        SkatState::GetCardPoints(GetRank(c)) > SkatState::GetCardPoints(GetRank(m_pHand[counting])))
      counting = i;
  }
  if (counting >= 0 && counting != first) {
    Rate(counting, 1);
    ++rated;
  }
  // A jack rated here is replaced when the pair is laid away.
  for (int i = 0; i < SKAT_HAND_SLOTS && rated < 2; ++i) {
    if (m_pHand[i] == EMPTY_CARD || m_aRatings[i] > 0) continue;
    Rate(i, 1);
    ++rated;
  }
}

// Takes the slots with the highest ratings, the lower slot first among equals. A 5 is accepted as
// the second card only beside another 5. Where the ratings give too few, the received skat cards
// fill in; an index stays -1 if they are not in the hand either, and the caller must check for
// that.
void SkatAI::PickTwoDiscards(int contract, int* index1, int* index2) const {
  int one = -1, two = -1;
  const bool nullOrder = contract == SKATCT_NULL;
  for (int r = 7; r >= 1 && two < 0; --r) {
    for (int i = 0; i < SKAT_HAND_SLOTS && two < 0; ++i) {
      if (m_aRatings[i] != r) continue;
      if (one < 0) {
        one = i;
      } else if (r != 5 || m_aRatings[one] == 5) {
        two = i;
      } else {
        // A pair rated to go together, with one card already chosen: its
        // suit gives one card instead.
        int s[SKAT_HAND_SLOTS];
        const int n = SuitSlots(GetSuit(m_pHand[i]), nullOrder, s);
        int pick = s[n - 1];
        const int high = GetRank(m_pHand[pick]);
        // In a trump game a suit with nothing above the nine gives its lowest card instead of its
        // highest: seven and nine lose the seven, eight and queen the queen.
        if (!nullOrder && contract != SKATCT_RAMSCH && TrumpPos(high) < TrumpPos(QUEEN) && high != TEN) pick = s[0];
        if (ASSERT_HELD(pick != one)) two = pick;
      }
    }
  }
  const CardCode* received = m_rState.GetReceivedSkat();
  auto slotOf = [&](CardCode c) {
    for (int i = 0; i < SKAT_HAND_SLOTS; ++i)
      if (c != EMPTY_CARD && m_pHand[i] == c) return i;
    return -1;
  };
  if (one < 0) one = slotOf(received[0]);
  if (two < 0) {
    two = slotOf(received[1]);
    // The received card already chosen: the other one goes with it.
    if (two == one) two = slotOf(received[0]);
  }
  *index1 = one;
  *index2 = two;
}

// Chooses the two cards by finding the contract with the skat in hand, rating the cards for it and
// taking the best pair. If there is no contract, no pair, or no contract left after the discard,
// the skat goes back as it was dealt.
void SkatAI::DecideSkatCards(int player, int skill, CardCode* card1, CardCode* card2) {
  *card1 = *card2 = EMPTY_CARD;
  if (!SetPlayer(player, skill)) return;
  const bool ramsch = m_rState.GetRamschStage() != RAMSCH_GS_NONE;
  const int planned = ramsch ? SKATCT_RAMSCH : m_rState.GetBidContract(player);
  ASSERT(planned != SKATCT_NONE || ramsch);
  std::fill(m_aRatings, m_aRatings + SKAT_HAND_SLOTS, 0);
  CardCode* hand = m_rState.current.players[player].hand;
  // Ratings and picks refer to slots, so the hand must be sorted before they are made and not
  // moved until both cards are read out.
  SkatState::SortCardsForContract(hand, SKAT_HAND_SLOTS, planned);
  const int contract = ChooseContractType();
  DebugPrintf("After looking at skat cards, AI intends to play %s\n", SkatState::GetContractName(contract));
  const CardCode* dealt = m_rState.GetOriginalSkat();
  auto layDealt = [&] {
    *card1 = dealt[0];
    *card2 = dealt[1];
    DebugPrintf("Player %d lays the skat away as dealt\n", player);
  };
  if (contract == SKATCT_NONE) return layDealt();
  if (contract == SKATCT_NULL) RateDiscardsForNull();
  else if (contract == SKATCT_RAMSCH) RateDiscardsForRamsch();
  else RateDiscardsForTrumpGame(contract);
  int i1 = -1, i2 = -1;
  PickTwoDiscards(contract, &i1, &i2);
  if (!ASSERT_HELD(i1 >= 0 && i2 >= 0 && i1 != i2)) return layDealt();
  *card1 = hand[i1];
  *card2 = hand[i2];
  if (!ramsch) {
    // A trial: would a contract still be found without the two?
    int trial = SKATCT_NONE;
    // The trial really changes the rules state and ChooseContractType sees the shorter hand.
    // Picking the skat up again and sorting undo it. A refused discard leaves the trial without a
    // contract, so the dealt skat is laid.
    if (m_rState.DiscardToSkat(player, *card1, *card2)) {
      trial = ChooseContractType();
      m_rState.PickUpSkat(player);
      SkatState::SortCardsForContract(hand, SKAT_HAND_SLOTS, planned);
    }
    if (trial == SKATCT_NONE) return layDealt();
  } else {
    ReplaceJackDiscards(card1, card2);
  }
  DebugPrintf("Player %d chooses these cards for skat: %d %d and %d %d\n", player, GetRank(*card1), GetSuit(*card1),
              GetRank(*card2), GetSuit(*card2));
}

// In a Ramsch a jack picked for the skat gives way to the first other card in slot order that is
// no jack. The comparison with the partner card keeps the same card from being laid twice. If the
// hand has no such card, the jack stays.
void SkatAI::ReplaceJackDiscards(CardCode* card1, CardCode* card2) const {
  CardCode* pair[2] = {card1, card2};
  for (int k = 0; k < 2; ++k) {
    if (GetRank(*pair[k]) != JACK) continue;
    DebugPrintf("Jack in skat, replace with another card\n");
    for (int i = 0; i < SKAT_HAND_SLOTS; ++i)
      if (m_pHand[i] != EMPTY_CARD && GetRank(m_pHand[i]) != JACK && m_pHand[i] != *pair[1 - k]) {
        *pair[k] = m_pHand[i];
        break;
      }
  }
}
