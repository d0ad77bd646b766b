// The card-play heuristics: six scorers, one per contract kind (notrump or
// trump) and role (declarer's side, left defender, right defender), each a
// short table of rules per position in the trick. They read only what the
// player can see, through the rank masks of the play situation, and only
// add to the test play's score; a higher score is a better card.
#include <bit>

#include "Card/bridge/bridgeaiplayer.h"

namespace {

#define PLAYER_CHECK_AS(expr, text) BridgeAICheckIn((expr), text, "bridgeaiplayer", __LINE__)

using Player = BridgeAIPlayer;

// The values index m_nCardBags directly, so they must agree with the bag constants of
// BridgeAIPlaySituation.
enum Bag { OWN = 0, OTHER = 1, MISS = 2, PLAYED = 3 };
// One past the lowest rank value 13, so any real card compares as higher than an absent one and
// the ladder tests need no special case.
constexpr int ABSENT = 14;

// One test play as the rules see it. v and f are the candidate's rank value
// and outstanding rank; W the card winning the trick so far.
struct View {
  // Holds a reference, so the situation must outlive the view. The suit codes are those of the
  // candidate (S), of trumps (T, -1 in notrump) and of the led suit (L, -1 on lead).
  const BridgeAIPlaySituation& s;
  int S, T, L;
  int v, f;
  // Counts for the candidate's suit in each bag. The candidate is itself unplayed, so nOwn
  // includes it and is at least 1.
  int nOwn, nOther, nMiss, nPlayed;
  bool lowest;
  // These defaults hold when the player is on lead and there is no winning card yet.
  int vW = ABSENT, suitW = -1;
  bool partnerWinning = false;
  double score = 0;

  View(const BridgeAIPlaySituation& situation, const BridgeAICard& c)
      : s(situation), S(17 - c.GetSuitCode()), T(situation.m_nTrumpSuitCode), L(situation.m_nLedSuitCode),
        v(c.GetRankCode()) {
    f = O(v, S);
    nOwn = Count(OWN, S);
    nOther = Count(OTHER, S);
    nMiss = Count(MISS, S);
    nPlayed = Count(PLAYED, S);
    // The nOwn-th highest card of the suit is its lowest, so a singleton counts as lowest too.
    lowest = Top(OWN, S, nOwn) == v;
    if (s.m_nTrickWinnerIndex >= 0 && s.m_nTrickWinnerIndex < 3) {
      const BridgeAICard& w = s.m_bcTrickCards[s.m_nTrickWinnerIndex];
      vW = w.GetRankCode();
      suitW = 17 - w.GetSuitCode();
      // Partner played two places earlier: position 0 for third hand, 1 for fourth. In second hand
      // the difference is -1, which no winner index equals.
      partnerWinning = s.m_nTrickWinnerIndex == s.m_nPlaySeat - 2;
    }
  }

  // An invalid suit gives an empty mask, so a lookup with the -1 of notrump or of the lead finds
  // no cards.
  uint16_t Mask(Bag bag, int suit) const { return suit >= 0 && suit < 4 ? s.m_nCardBags[bag][suit] : 0; }
  int Count(Bag bag, int suit) const { return BridgeAIPlaySituation::CountRanks(Mask(bag, suit)); }
  // The rank value of the k-th highest card, 14 when absent.
  int Top(Bag bag, int suit, int k) const {
    uint16_t mask = Mask(bag, suit);
    // Each pass clears the lowest set bit, which is the highest card left. With ranks 1, 4 and 9
    // held and k = 2, rank 1 goes and the zero count of 3 gives rank 4.
    for (int i = 1; i < k && mask; ++i) mask = static_cast<uint16_t>(mask & (mask - 1));
    return mask ? std::countr_zero(mask) + 1 : ABSENT;
  }
  // Outstanding rank of the rank value x in the suit: 1 plus the unplayed
  // cards above it; 14 for an absent card.
  int O(int x, int suit) const {
    if (x == ABSENT) return ABSENT;
    // The mask covers the ranks higher than x. For x = 4 with ranks 1 and 2 played, only rank 3 is
    // still out above it, so the result is 2. An outstanding rank of 1 means the card is now the
    // highest of its suit.
    const unsigned above = (1u << (x - 1)) - 1;
    return 1 + BridgeAIPlaySituation::CountRanks(static_cast<uint16_t>(~static_cast<unsigned>(Mask(PLAYED, suit)) & above));
  }
  int OTop(Bag bag, int suit, int k) const { return O(Top(bag, suit, k), suit); }

  // On lead L is -1 and this is false for any suit, which would make Ruff true for a trump. The
  // scorers therefore ask about both only once a card has been led.
  bool Following() const { return S == L; }
  bool IsTrump() const { return T >= 0 && S == T; }
  bool Ruff() const { return !Following() && IsTrump(); }
  bool WIsTrump() const { return T >= 0 && suitW == T; }
  bool Shown(int role, int suit) const { return suit >= 0 && s.m_bShownSuit[suit][role]; }
  bool Void(int role, int suit) const { return suit >= 0 && suit < 4 && s.m_bKnownVoid[role][suit]; }
  int Trumps(Bag bag) const { return T >= 0 ? Count(bag, T) : 0; }

  void Add(double value) { score += value; }
  void Low(double bonus) {
    if (lowest) score += bonus;
  }
  // The value, and the bonus when the card is the lowest of its suit.
  void AddLow(double value, double bonus) {
    Add(value);
    Low(bonus);
  }

  // --- Shared discard rules --------------------------------------------------------

  void DeclarerDiscard() {
    // Lower cards have larger outstanding ranks, so this term favours throwing small cards.
    Add(f / 100.0 + 0.2);
    const int ownTop = OTop(OWN, S, 1);
    const int otherTop = OTop(OTHER, S, 1);
    // When either hand of the side holds the suit's top card, or the second best with more than
    // two cards, a short combined holding is easier to discard from. Five cards between the hands
    // add 0.03, while ten subtract 0.02.
    if (ownTop == 1 || otherTop == 1 || (ownTop == 2 && nOwn > 2) || (otherTop == 2 && nOther > 2))
      Add((8 - nOwn - nOther) / 100.0);
    Low(0.25);
  }
  void DefenderDiscard(double countTerm, double keepBonus) {
    Add(f / 200.0 + 0.2);
    Add(countTerm);
    Low(0.25);
    const int ownTop = OTop(OWN, S, 1);
    // The keep bonus is withheld when the discard could bare or lose a high card. With the
    // second-best card and one small one, 2 <= 3 and 2 >= 2, so no bonus; with a third card the
    // suit can spare one and gets it.
    if (!(ownTop <= 3 && ownTop >= nOwn)) Add(keepBonus);
  }
  // Tilts notrump discards slightly towards the longer suit.
  double NotrumpDefenderCount() const { return nOwn / 200.0; }
  // Shortening a suit pays when this hand has trumps to ruff with and the other hand still holds
  // the suit, and again when this hand has the fewer trumps. With two cards left and both true,
  // the term is 2 * 6 / 200 = 0.06.
  double TrumpDeclarerCount() const {
    double term = 0;
    if (Trumps(OWN) > 0 && nOther > 0) term += (8 - nOwn) / 200.0;
    if (Trumps(OWN) < Trumps(OTHER)) term += (8 - nOwn) / 200.0;
    return term;
  }
  // A defender with a trump prefers to discard from short suits, one without from long suits: with
  // two cards left the terms are 0.06 and 0.02.
  double TrumpDefenderCount() const { return Trumps(OWN) >= 1 ? (8 - nOwn) / 100.0 : nOwn / 100.0; }
  // The trump declarer's discard: its own start and count term, then the
  // defender's lowest-card and keep bonuses.
  void TrumpDeclarerDiscard(double start) {
    Add(start);
    Add(TrumpDeclarerCount());
    Low(0.25);
    // Uses the same guard test as DefenderDiscard, so a barely protected high card is less likely
    // to be thrown.
    const int ownTop = OTop(OWN, S, 1);
    if (!(ownTop <= 3 && ownTop >= nOwn)) Add(0.05);
  }

  // --- Shared pieces of the lead rules ---------------------------------------------

  // Length and top-card bonuses for leading a suit the defender owns or
  // nearly owns; step is the notrump right defender's 0.05 or the left
  // defender's 0.025.
  void TopCardBonuses(double step) {
    // Rewards leading the suit's top card, and more when the next ones follow it. With a step of
    // 0.05, holding the best three adds 0.15, and holding the first, second and fourth adds
    // 0.1125.
    const int O2 = OTop(OWN, S, 2);
    const int O3 = OTop(OWN, S, 3);
    if (f == 1) {
      Add(step);
      if (O2 == 2) {
        Add(step);
        if (O3 == 3)
          Add(step);
        else if (O3 == 4)
          Add(0.0125);
      }
    }
    if (f == 1) {
      // Cards played plus own cards show how many the other hands hold. At 12 one is out and the
      // top card draws it; at 11 the top two are needed, at 10 the top three. After that the suit
      // runs.
      const int held = nPlayed + nOwn;
      if (held == 12) Add(0.2);
      if (held == 11 && O2 == 2) Add(0.2);
      if (held == 10 && O3 == 3) Add(0.2);
    }
  }
  // Depends on the suit alone, so it helps choose between suits and not between cards of one suit.
  // The top three give (50 - 6) / 500 = 0.088; a lone top card counts 14 for each absent one and
  // gives 0.042.
  void HonourSequence() { Add((50 - OTop(OWN, S, 1) - OTop(OWN, S, 2) - OTop(OWN, S, 3)) / 500.0); }
  // Rules about dummy's top two in the suit and the lone high card.
  void DummyTops(double unlessBonus) {
    const int D1 = OTop(OTHER, S, 1);
    const int D2 = OTop(OTHER, S, 2);
    // Withholds the bonus when the other hand holds both of the two highest cards still out.
    if (!(D1 == 1 && D2 == 2)) Add(unlessBonus);
  }
  void LoneHighCard() {
    const int D1 = OTop(OTHER, S, 1);
    if (f == 1) {
      Add(0.12);
    } else {
      Add(f * 0.002);
      // A card that is neither top nor lowest loses points when dummy's only card in the suit
      // beats it, as the lowest card would do the same job.
      if (nOther == 1 && D1 < f && !lowest) Add(-0.075);
    }
  }

  // Dummy's top five values in the led suit, all absent when dummy is void.
  void DummyLadder(int V[6], int dummyRole) const {
    // Entries 1 to 5 are filled and entry 0 is unused. ABSENT makes a void dummy lose to any card
    // in the comparisons that follow.
    const bool isVoid = Void(dummyRole, L);
    for (int k = 1; k <= 5; ++k) V[k] = isVoid ? ABSENT : Top(OTHER, L, k);
  }
  bool DummyOneCard(int dummyRole) const { return !Void(dummyRole, L) && Count(OTHER, L) == 1; }
  void MissLadder(int H[6]) const {
    // Looks up the candidate's own suit, which is the led suit where the scorers use this, after
    // discards and ruffs have returned.
    for (int k = 1; k <= 5; ++k) H[k] = Top(MISS, S, k);
  }
};

// The declarer's lead rules 1 to 3, and the first part of rule 4.
void DeclarerLeadCore(View& x, bool allOfRule4) {
  // Outstanding ranks of the defenders' best three cards and, in X, of the other hand's best. M1
  // also tells how many winners the side has on top: M1 = 4 means it holds the three highest.
  const int M1 = x.OTop(MISS, x.S, 1), M2 = x.OTop(MISS, x.S, 2), M3 = x.OTop(MISS, x.S, 3);
  const int X = x.OTop(OTHER, x.S, 1);
  if (x.nMiss < x.nOwn + x.nOther) x.Add((x.nOwn + x.nOther - x.nMiss) * 0.001);
  // The candidate beats all missing cards. The bonus grows with the run of winners: M1 = 4 adds
  // 0.05 + 0.04.
  if (x.f < M1) {
    if (M1 > 2) x.Add(0.05);
    x.Add(M1 * 0.01);
    if (x.nOwn < x.nOther) x.Add(0.005);
  }
  if (X < M1) {
    if (M1 > 2) x.Add(0.05);
    x.Add(M1 * 0.01);
    // The winner lies in the hand with fewer cards of the suit. A candidate that cannot win itself
    // then gains by being low, which leads towards that winner.
    if (x.nOther < x.nOwn) {
      x.Add(0.005);
      if (M1 < x.f) x.Add(x.f * 0.01);
    }
  }
  // At most one missing card beats the other hand's best, so leading towards it may still set up a
  // trick.
  if (X < M2) x.Add(0.005);
  if (allOfRule4 && X < M3) x.Add(0.0005);
}

// The declarer's side in third hand with an opponent winning: with the
// missing top cards (H1, H2; R the outstanding rank of the top one) high,
// win cheaply or play low; the trump scorer rates the winning cards by other
// divisors.
void DeclarerThirdOpponentWinning(View& x, int H1, int H2, int R, double beatH2Divisor, double beatH1Divisor) {
  const int f = x.f, v = x.v;
  // One of the two highest cards still out is missing. Cards that lose to the present winner get
  // the lowest-card rule; a card that beats it scores more if it also beats the second missing
  // one.
  if (R < 3) {
    if (x.vW < v) {
      x.AddLow(f / 130.0 + 0.3, 0.1);
    } else if (v < H2) {
      x.Add(f / beatH2Divisor + 0.55);
    } else {
      x.Add(f / 260.0 + 0.5);
    }
  } else if (x.vW < v) {
    x.AddLow(f / 260.0 + 0.1, 0.1);
  } else if (v < H1) {
    // Here the side holds at least the two highest cards out. The 13 - f term turns the preference
    // round, so among cards that beat all missing ones the highest scores best.
    x.Add((13 - f) / beatH1Divisor + 0.5);
  } else if (!(v < H2)) {
    x.Add(f / 130.0 + 0.25);
  } else {
    x.Add((13 - f) / 130.0 + 0.4);
  }
}

// The declarer's side in third hand with partner winning.
void DeclarerThirdPartnerWinning(View& x, int H1, int H2, int R, double beatenDivisor, double beatH1Divisor) {
  const int f = x.f, v = x.v;
  // Partner's card already beats all missing ones, so a low card is normally best. When this hand
  // is shorter and the longer partner hand has fewer cards than R, the term becomes 13 - f and a
  // high card gets out of the way.
  if (x.vW < H1) {
    const int t = x.nOwn < x.nOther && x.nOther < R ? 13 - f : f;
    return x.Add(t / 65.0 + 0.75);
  }
  if (R < 3) return x.Add(f / 200.0 + 0.4);
  if (x.vW < v) return x.AddLow(f / beatenDivisor + 0.1, 0.1);
  if (v < H1) return x.Add((13 - f) / beatH1Divisor + 0.5);
  if (v < H2) return x.Add((13 - f) / 130.0 + 0.4);
  x.Add(f / 130.0 + 0.25);
}

// --- Notrump ------------------------------------------------------------------------------

void NotrumpDeclarer(View& x) {
  const BridgeAIPlaySituation& s = x.s;
  const int f = x.f, v = x.v;
  switch (s.m_nPlaySeat) {
    case 0: {
      DeclarerLeadCore(x, true);
      // The second term is at most 0.0012 and only separates cards whose other points are nearly
      // equal.
      x.Add((13 - x.nMiss) / 1000.0 + (13 - f) * 0.0001);
      if (!x.Shown(Player::RIGHT_DEFENDER, x.S)) x.Add(0.05);
      if (!x.Shown(Player::LEFT_DEFENDER, x.S)) x.Add(0.05);
      if (x.S != s.m_nOpeningLeadSuitCode) x.Add(0.05);
      return;
    }
    case 1: {
      if (!x.Following()) return x.DeclarerDiscard();
      const int G = x.Top(OTHER, x.L, 1), H = x.Top(MISS, x.S, 1);
      const bool G1 = x.Count(OTHER, x.L) == 1;
      // The other hand's single card must be played and will win against both the led card and the
      // missing ones, so the lowest card is kept ahead.
      if (G1 && G < H && G < x.vW) return x.Add(v / 130.0 + 0.25);
      if (s.m_nOwnHand == Player::DECLARER) {
        if (x.vW < v) {
          x.AddLow(v / 260.0 + 0.3, 0.1);
        } else if (G < H) {
          x.Add(v / 100.0 + 0.45);
        } else {
          // The other hand cannot be counted on to win. A card above all missing ones scores most,
          // one that merely improves on the other hand's best comes next, and one that does not
          // comes last.
          x.Add(v / 260.0 + (v >= G ? 0.45 : v < H ? 0.55 : 0.5));
        }
      } else {
        if (x.vW < v) {
          x.AddLow(v / 260.0 + 0.25, 0.1);
        } else if (G < H) {
          x.Add(f / 100.0 + 0.45);
        } else {
          x.Add(f / 260.0 + (v >= G ? 0.4 : 0.45));
        }
      }
      return;
    }
    case 2: {
      if (!x.Following()) return x.DeclarerDiscard();
      const int H1 = x.Top(MISS, x.S, 1), H2 = x.Top(MISS, x.S, 2), R = x.OTop(MISS, x.S, 1);
      if (!x.partnerWinning) return DeclarerThirdOpponentWinning(x, H1, H2, R, 100.0, 130.0);
      return DeclarerThirdPartnerWinning(x, H1, H2, R, 130.0, 130.0);
    }
    // Nobody plays after fourth hand, so the comparison with the present winner is final: play low
    // under partner, otherwise win as cheaply as possible, otherwise play low.
    default: {
      if (!x.Following()) return x.DeclarerDiscard();
      if (x.partnerWinning) {
        x.AddLow(f / 100.0 + 0.45, 0.1);
      } else if (v < x.vW) {
        x.Add(f / 100.0 + 0.55);
      } else {
        x.AddLow(f / 130.0 + 0.25, 0.1);
      }
      return;
    }
  }
}

// Second and third hand ladders over dummy's top five (V) in the led suit.
void DummyLadderScore(View& x, const int V[6], double highDivisor) {
  // A card that beats the trick so far is rated by how many of dummy's cards still beat it: none
  // gives 0.6, one 0.55, two 0.5. Absent entries are 14, so with two cards in dummy the ladder
  // ends at 0.5.
  const int f = x.f, v = x.v;
  if (x.vW < v) {
    x.AddLow(f / 260.0 + 0.15, 0.1);
  } else if (v < V[1]) {
    x.Add(f / highDivisor + 0.6);
  } else if (v < V[2]) {
    x.Add(f / 260.0 + 0.55);
  } else if (v < V[3]) {
    x.Add(f / 260.0 + 0.5);
  } else if (v < V[4]) {
    x.Add(f / 260.0 + 0.45);
  } else if (!(v < V[5])) {
    x.Add(f / 130.0 + 0.3);
  } else {
    x.Add(f / 260.0 + 0.4);
  }
}

// Partner winning with dummy or the missing cards still to beat: the lower
// of W and c against the ladder of tops.
void PartnerLadder(View& x, const int V[6], int from, const double* bases) {
  // At each level partner's card is tested before the candidate, so a candidate gains the extra
  // 0.05 only where it beats a top that partner's card does not. bases needs 6 - from entries.
  for (int k = from; k <= 5; ++k) {
    const double base = bases[k - from];
    if (x.vW < V[k]) return x.Add(x.f / 130.0 + base);
    if (x.v < V[k]) return x.Add(x.f / 260.0 + base + 0.05);
  }
  x.Add(x.f / 130.0 + 0.2);
}

// The left defender in third hand, partner winning, from the lone-card test on.
void LeftThirdPartnerFromLone(View& x, const int V[6], bool G1) {
  const int f = x.f, v = x.v;
  static const double kBases[] = {0.35, 0.3, 0.25};
  // Callers have already handled partner's card beating dummy's best. Dummy's lone card will
  // therefore take the trick from partner, and a candidate that beats it gets 0.65 against 0.3.
  if (G1) return x.Add(f / 39.0 + (v < V[1] ? 0.65 : 0.3));
  if (v < V[1]) return x.Add(f / 130.0 + 0.5);
  if (x.vW < V[2]) return x.Add(f / 130.0 + 0.4);
  if (v < V[2]) return x.Add(f / 260.0 + 0.45);
  PartnerLadder(x, V, 3, kBases);
}

void LeftThirdDeclarerWinning(View& x, const int V[6], bool G1) {
  if (G1) return x.Add(x.f / 39.0 + (x.v < V[1] ? 0.65 : 0.3));
  DummyLadderScore(x, V, 130.0);
}

void DefenderFourthNotrump(View& x) {
  if (!x.Following()) return x.DefenderDiscard(x.NotrumpDefenderCount(), 0.1);
  // Last to play: keep partner's trick with the lowest card, otherwise take it with the cheapest
  // card that wins.
  if (x.partnerWinning) {
    x.AddLow(x.f / 100.0 + 0.75, 0.1);
  } else if (x.v < x.vW) {
    x.Add(x.f / 100.0 + 0.45);
  } else {
    x.AddLow(x.f / 130.0 + 0.2, 0.1);
  }
}

void NotrumpLeftDefender(View& x) {
  const BridgeAIPlaySituation& s = x.s;
  const int f = x.f;
  switch (s.m_nPlaySeat) {
    case 0: {
      x.HonourSequence();
      x.Add((13 - x.nMiss) / 100.0 + (13 - x.nOther - x.nPlayed) / 100.0);
      // No other hand holds a card of this suit, so it cannot be beaten in notrump. The 5 points
      // outweigh the other lead rules together.
      if (x.nPlayed + x.nOwn == 13) x.Add(5);
      x.TopCardBonuses(0.025);
      x.DummyTops(0.2);
      const int D1 = x.OTop(OTHER, x.S, 1);
      // Dummy plays next and its best card is second or third among those out, so a low lead
      // through it is favoured.
      if (1 < D1 && D1 < 4) x.Add(f * 0.01);
      x.LoneHighCard();
      if (x.Shown(Player::RIGHT_DEFENDER, x.S)) x.Add(0.3);
      return;
    }
    case 1: {
      if (!x.Following()) return x.DefenderDiscard(x.NotrumpDefenderCount(), 0.05);
      int V[6];
      x.DummyLadder(V, Player::DUMMY);
      // Dummy must play its single card next, and that card beats the led one. A candidate that
      // cannot beat it has nothing to gain and scores less.
      if (x.DummyOneCard(Player::DUMMY) && V[1] < x.vW) return x.Add(f / 130.0 + (V[1] < x.v ? 0.25 : 0.375));
      return DummyLadderScore(x, V, 130.0);
    }
    case 2: {
      if (!x.Following()) return x.DefenderDiscard(x.NotrumpDefenderCount(), 0.05);
      int V[6];
      x.DummyLadder(V, Player::DUMMY);
      const bool G1 = x.DummyOneCard(Player::DUMMY);
      if (!x.partnerWinning) return LeftThirdDeclarerWinning(x, V, G1);
      // Dummy plays last here and cannot beat partner's card, so the trick is safe for the side
      // and low cards score higher.
      if (x.vW < V[1]) return x.Add(f / 100.0 + 0.5);
      return LeftThirdPartnerFromLone(x, V, G1);
    }
    default:
      return DefenderFourthNotrump(x);
  }
}

// The right defender in third hand with partner winning: the lower of W and
// c against the missing tops; winnerBonus is what W above them all adds.
void RightThirdPartnerWinning(View& x, const int H[6], double winnerBonus) {
  static const double kBases[] = {0.4, 0.35, 0.3, 0.25};
  // The declarer plays last with unseen cards, so the missing cards take the place that dummy's
  // have for the left defender. Partner's card beating them all leaves nothing to do but play low.
  if (x.vW < H[1]) return x.AddLow(x.f / 100.0 + winnerBonus, 0.1);
  if (x.v < H[1]) return x.Add(x.f / 260.0 + 0.5);
  PartnerLadder(x, H, 2, kBases);
}

void NotrumpRightDefender(View& x) {
  const BridgeAIPlaySituation& s = x.s;
  const int f = x.f, v = x.v;
  switch (s.m_nPlaySeat) {
    case 0: {
      x.Add((13 - x.nMiss) / 100.0 + (13 - x.nOther - x.nPlayed) / 100.0);
      if (x.nPlayed + x.nOwn == 13) x.Add(5);
      x.TopCardBonuses(0.05);
      x.DummyTops(0.2);
      // Dummy plays last to this lead, so the weaker its best card the better: a top outstanding
      // rank of 2 adds 0.03, and no card at all adds 14 * 0.015 = 0.21.
      x.Add(x.OTop(OTHER, x.S, 1) * 0.015);
      x.LoneHighCard();
      if (x.Shown(Player::LEFT_DEFENDER, x.S)) x.Add(0.3);
      if (x.S == s.m_nOpeningLeadSuitCode) x.Add(0.2);
      return;
    }
    case 1: {
      if (!x.Following()) return x.DefenderDiscard(x.NotrumpDefenderCount(), 0.05);
      // Any card that beats dummy's led card gets the higher base, and the f term prefers the
      // cheapest of them.
      if (v <= x.vW) return x.Add(f / 130.0 + 0.35);
      return x.AddLow(f / 260.0 + 0.2, 0.1);
    }
    case 2: {
      if (!x.Following()) return x.DefenderDiscard(x.NotrumpDefenderCount(), 0.05);
      int H[6];
      x.MissLadder(H);
      if (x.partnerWinning) return RightThirdPartnerWinning(x, H, 0.7);
      if (x.vW < v) return x.AddLow(f / 130.0 + 0.05, 0.1);
      // The base falls by 0.05 for each missing card that may still beat the candidate, ending at
      // 0.4 when five or more can.
      const double bases[] = {0.65, 0.6, 0.55, 0.5};
      for (int k = 1; k <= 4; ++k)
        if (v < H[k]) return x.Add(f / 300.0 + bases[k - 1]);
      return x.Add(f / 300.0 + (!(v < H[5]) ? 0.4 : 0.45));
    }
    default:
      return DefenderFourthNotrump(x);
  }
}

// --- Trump --------------------------------------------------------------------------------

// Fourth hand in a trump contract, the declarer's side and the right
// defender alike but for the discard.
void TrumpFourth(View& x, bool declarerSide) {
  const int f = x.f, v = x.v;
  // Ruffing must be settled before the following tests, because there v ranks a trump while the
  // led suit is another. A ruff over partner's winner or under a higher trump gets a low base.
  if (x.Ruff()) {
    if (x.partnerWinning) return x.Add(f / 100.0 + 0.15);
    if (x.WIsTrump()) return x.Add(f / 100.0 + (v < x.vW ? 0.75 : 0.2));
    return x.Add(f / 100.0 + 0.75);
  }
  if (!x.Following()) {
    if (declarerSide) return x.TrumpDeclarerDiscard(f / 200.0 + 0.2);
    return x.DefenderDiscard(x.TrumpDefenderCount(), 0.05);
  }
  if (x.partnerWinning) return x.Add(f / 100.0 + 0.8);
  if (x.L == x.T) {
    if (v < x.vW) return x.Add(f / 100.0 + 0.75);
    return x.AddLow(f / 100.0 + 0.55, 0.05);
  }
  // The led suit is a side suit and has been ruffed, so a following card cannot win and the lowest
  // is preferred.
  if (x.WIsTrump()) return x.Add(f / 100.0 + 0.2);
  if (x.vW < v) return x.AddLow(f / 130.0 + 0.2, 0.1);
  x.Add(f / 100.0 + 0.45);
}

void TrumpDeclarer(View& x) {
  const BridgeAIPlaySituation& s = x.s;
  const int f = x.f, v = x.v;
  switch (s.m_nPlaySeat) {
    case 0: {
      const int M1 = x.OTop(MISS, x.S, 1);
      // P is the outstanding rank of the best trump in the two hands together; an absent trump
      // counts as 14 and loses the minimum.
      const int P = x.O(std::min(x.Top(OWN, x.T, 1), x.Top(OTHER, x.T, 1)), x.T);
      const int nMissT = x.Trumps(MISS);
      // Trumps are drawn while at least P are missing: with the top trump held, one missing trump
      // is enough. A trump above all missing ones is rated high card first, a lesser one low card
      // first.
      if (x.IsTrump() && nMissT >= P) x.Add(0.4 + (f < M1 ? 13 - f : f) * 0.001);
      if (!x.IsTrump()) {
        if (nMissT == 0) {
          x.Add(0.5);
        } else {
          x.Add(0.05);
          // The penalty applies when a defender is known to be out of the suit and not known to be
          // out of trumps, since it could ruff.
          if (!(x.Void(Player::RIGHT_DEFENDER, x.S) && !x.Void(Player::RIGHT_DEFENDER, x.T))) x.Add(0.1);
          if (!(x.Void(Player::LEFT_DEFENDER, x.S) && !x.Void(Player::LEFT_DEFENDER, x.T))) x.Add(0.1);
        }
      }
      DeclarerLeadCore(x, false);
      x.HonourSequence();
      const int X = x.OTop(OTHER, x.S, 1);
      // Declarer leading to a hand with one card of the suit plays low if that card will win or is
      // higher than the candidate; in the other cases a high lead is slightly preferred.
      if (x.nOther != 1 || s.m_nOwnHand == Player::DUMMY)
        x.Add((13 - f) / 1000.0);
      else if (X < M1 || X < f)
        x.Add(f / 250.0);
      else
        x.Add((13 - f) / 1000.0);
      if (!x.Shown(Player::RIGHT_DEFENDER, x.S)) x.Add(0.02);
      if (!x.Shown(Player::LEFT_DEFENDER, x.S)) x.Add(0.02);
      return;
    }
    case 1: {
      const int Gs = x.Top(OTHER, x.L, 1), H = x.Top(MISS, x.S, 1);
      if (x.Ruff()) return x.Add(Gs < x.vW ? f / 200.0 + 0.8 : Gs < H ? f / 260.0 + 0.35 : f / 200.0 + 0.6);
      if (!x.Following()) return x.TrumpDeclarerDiscard(f / 260.0 + 0.2);
      const bool G1 = x.Count(OTHER, x.L) == 1;
      // As in notrump, dummy's lone winner decides.
      if (G1 && Gs < H && Gs < x.vW) return x.Add(v / 130.0 + 0.25);
      if (s.m_nOwnHand == Player::DUMMY) {
        if (x.vW < v) {
          x.AddLow(f / 150.0 + 0.2, 0.1);
        } else if (Gs < H) {
          x.Add(f / 150.0 + 0.4);
        } else {
          x.Add(f / 260.0 + (v < Gs ? 0.45 : 0.4));
        }
      } else {
        if (x.vW < v) {
          x.AddLow(f / 260.0 + 0.3, 0.1);
        } else if (Gs < H) {
          x.Add(f / 260.0 + 0.45);
        } else if (v < Gs) {
          x.Add(f / 260.0 + (v < H ? 0.55 : 0.5));
        } else {
          x.Add(f / 260.0 + 0.45);
        }
      }
      return;
    }
    case 2: {
      const int H1 = x.Top(MISS, x.S, 1), H2 = x.Top(MISS, x.S, 2), R = x.OTop(MISS, x.S, 1);
      if (x.Ruff()) {
        if (x.WIsTrump()) return x.Add(f / 100.0 + (v < x.vW ? 0.7 : 0.2));
        if (!x.partnerWinning) return x.Add(f / 100.0 + 0.7);
        // The candidate is a trump here, so the missing top is looked up in the led suit instead.
        // If partner's card already beats it, ruffing would waste a trump.
        return x.Add(f / 100.0 + (x.vW < x.Top(MISS, x.L, 1) ? 0.25 : 0.6));
      }
      if (!x.Following()) return x.TrumpDeclarerDiscard(f / 200.0 + 0.2);
      if (!x.partnerWinning) {
        // An opponent has ruffed a side suit that this hand must follow, so the trick cannot be
        // won and the steep f / 50 favours the lowest card.
        if (x.WIsTrump() && x.L != x.T) return x.Add(f / 50.0 + 0.15);
        return DeclarerThirdOpponentWinning(x, H1, H2, R, 130.0, 65.0);
      }
      return DeclarerThirdPartnerWinning(x, H1, H2, R, 260.0, 65.0);
    }
    default:
      return TrumpFourth(x, true);
  }
}

// The defenders' lead rules 1 and 2 in a trump contract.
void TrumpDefenderLeadStart(View& x) {
  // Trump leads get none of these points, which leaves side suits ahead unless later rules make up
  // the difference.
  if (x.IsTrump()) return;
  x.Add(0.1);
  if (!(x.Void(Player::DUMMY, x.S) && !x.Void(Player::DUMMY, x.T))) x.Add(0.4);
  if (!(x.Void(Player::DECLARER, x.S) && !x.Void(Player::DECLARER, x.T))) x.Add(0.3);
  // With dummy and declarer both known to be out of trumps, neither can ruff, so long suits and
  // top cards are worth leading as in notrump.
  if (x.Void(Player::DUMMY, x.T) && x.Void(Player::DECLARER, x.T)) {
    if (x.nPlayed + x.nOwn == 13) x.Add(5);
    x.TopCardBonuses(0.05);
  }
}

void TrumpLeftDefender(View& x) {
  const BridgeAIPlaySituation& s = x.s;
  const int f = x.f, v = x.v;
  switch (s.m_nPlaySeat) {
    case 0: {
      TrumpDefenderLeadStart(x);
      x.DummyTops(0.1);
      const int D1 = x.OTop(OTHER, x.S, 1);
      if (1 < D1 && D1 < 4) x.Add(f * 0.01);
      x.LoneHighCard();
      // A suit partner has shown in the auction outranks the one it played first; the two bonuses
      // never add up.
      if (x.Shown(Player::RIGHT_DEFENDER, x.S))
        x.Add(0.3);
      else if (x.S == s.m_nRightDefenderFirstSuitCode)
        x.Add(0.2);
      x.HonourSequence();
      return;
    }
    case 1: {
      if (x.Ruff()) return x.Add(f / 200.0 + 0.7);
      if (!x.Following()) return x.DefenderDiscard(x.TrumpDefenderCount(), 0.05);
      int V[6];
      x.DummyLadder(V, Player::DUMMY);
      if (x.DummyOneCard(Player::DUMMY) && V[1] < x.vW) return x.Add(f / 130.0 + (V[1] < v ? 0.25 : 0.375));
      // Dummy plays next and may ruff. Playing a high card would then be pointless, so the ladder
      // is used only if the trick is in trumps, dummy cannot ruff, or partner has neither the suit
      // nor a trump.
      const bool dummyCanRuff = x.Count(OTHER, x.L) == 0 && x.Trumps(OTHER) > 0;
      const bool partnerVoid = x.Void(Player::RIGHT_DEFENDER, x.L) && x.Void(Player::RIGHT_DEFENDER, x.T);
      if (x.IsTrump() || !dummyCanRuff || partnerVoid) return DummyLadderScore(x, V, 130.0);
      return x.Add(f / 130.0 + 0.4);
    }
    case 2: {
      int V[6];
      x.DummyLadder(V, Player::DUMMY);
      if (x.Ruff()) {
        if (x.WIsTrump()) return x.Add(f / 100.0 + (v < x.vW ? 0.8 : 0.2));
        if (!x.partnerWinning) return x.Add(f / 100.0 + 0.75);
        // The ladder is built on the led suit, so it still tells whether partner's card holds
        // against dummy when the candidate is a ruff.
        return x.Add(f / 100.0 + (x.vW < V[1] ? 0.25 : 0.6));
      }
      if (!x.Following()) return x.DefenderDiscard(x.TrumpDefenderCount(), 0.05);
      const bool G1 = x.DummyOneCard(Player::DUMMY);
      if (x.partnerWinning) {
        if (x.vW < V[1]) return x.Add(f / 100.0 + 0.75);
        return LeftThirdPartnerFromLone(x, V, G1);
      }
      if (x.WIsTrump() && x.L != x.T) return x.Add(f / 50.0 + 0.2);
      return LeftThirdDeclarerWinning(x, V, G1);
    }
    default: {
      if (x.Ruff()) {
        if (x.partnerWinning) return x.Add(f / 100.0 + 0.15);
        if (!x.WIsTrump()) return x.Add(f / 100.0 + 0.75);
        return x.Add(f / 100.0 + (v < x.vW ? 0.75 : 0.2));
      }
      if (!x.Following()) return x.DefenderDiscard(x.TrumpDefenderCount(), 0.05);
      if (x.partnerWinning) return x.Add(f / 100.0 + 0.8);
      if (x.L == x.T) {
        if (v < x.vW) return x.Add(f / 100.0 + 0.75);
        return x.AddLow(f / 100.0 + 0.55, 0.05);
      }
      // Written out apart from TrumpFourth because a following card under a ruff is graded by f /
      // 50 here, so low cards stand out more.
      if (x.WIsTrump()) return x.Add(f / 50.0 + 0.2);
      if (v <= x.vW) return x.Add(f / 100.0 + 0.45);
      return x.AddLow(f / 130.0 + 0.2, 0.1);
    }
  }
}

void TrumpRightDefender(View& x) {
  const BridgeAIPlaySituation& s = x.s;
  const int f = x.f, v = x.v;
  switch (s.m_nPlaySeat) {
    case 0: {
      TrumpDefenderLeadStart(x);
      x.DummyTops(0.1);
      x.Add(x.OTop(OTHER, x.S, 1) * 0.015);
      x.LoneHighCard();
      // The opening suit counts only if partner has not shown it, whereas the notrump lead adds
      // both bonuses.
      if (x.Shown(Player::LEFT_DEFENDER, x.S))
        x.Add(0.3);
      else if (x.S == s.m_nOpeningLeadSuitCode)
        x.Add(0.2);
      return;
    }
    case 1: {
      if (x.Ruff()) return x.Add(f / 200.0 + 0.8);
      if (!x.Following()) return x.DefenderDiscard(x.TrumpDefenderCount(), 0.05);
      if (x.vW < v) return x.AddLow(f / 260.0 + 0.2, 0.1);
      return x.Add(f / 130.0 + 0.35);
    }
    case 2: {
      if (x.Ruff()) {
        if (x.WIsTrump()) return x.Add(f / 100.0 + (v < x.vW ? 0.75 : 0.2));
        if (!x.partnerWinning) return x.Add(f / 100.0 + 0.8);
        return x.Add(f / 100.0 + (x.vW < x.Top(MISS, x.L, 1) ? 0.25 : 0.6));
      }
      if (!x.Following()) return x.DefenderDiscard(x.TrumpDefenderCount(), 0.05);
      int H[6];
      x.MissLadder(H);
      // Partner's winner is kept with a low card if it beats all missing ones, even though a ruff
      // by the declarer is not considered here.
      if (x.partnerWinning) return RightThirdPartnerWinning(x, H, 0.75);
      if (x.WIsTrump() && x.L != x.T) return x.Add(f / 50.0 + 0.15);
      if (x.vW < v) return x.AddLow(f / 130.0 + 0.05, 0.1);
      if (v < H[1]) return x.Add(f / 260.0 + 0.65);
      // The first missing card was tested above, so the bases start with the second: bases[0]
      // belongs to H[2].
      const double bases[] = {0.6, 0.55, 0.5, 0.45};
      for (int k = 2; k <= 5; ++k)
        if (v < H[k]) return x.Add(f / 300.0 + bases[k - 2]);
      return x.Add(f / 300.0 + 0.4);
    }
    default:
      return TrumpFourth(x, false);
  }
}

}  // namespace

// Changes nothing in the situation, so the candidates can be scored in any order. Scores are
// meaningful only against others from the same situation, because each position and role has its
// own scale.
double BridgeAIPlayer::ScoreTestPlay(const BridgeAIPlaySituation& bpaips, const BridgeAICard& bcCard) {
  BridgeAIPlaySituation const* s = &bpaips;
  BridgeAIPlaySituation clamped;
  if (!PLAYER_CHECK_AS(bpaips.m_nPlaySeat <= 3, "bpaips.m_nPlaySeat == 3")) {
    // The position is limited on a copy, leaving the caller's data as it was. The copy is declared
    // at function level because the view keeps a reference to it.
    clamped = bpaips;
    clamped.m_nPlaySeat = 3;
    s = &clamped;
  }
  View x(*s, bcCard);
  const bool notrump = s->m_nTrumpSuitCode < 0;
  switch (s->m_nOwnHand) {
    case LEFT_DEFENDER:
      notrump ? NotrumpLeftDefender(x) : TrumpLeftDefender(x);
      break;
    case RIGHT_DEFENDER:
      notrump ? NotrumpRightDefender(x) : TrumpRightDefender(x);
      break;
    // Declarer and dummy share a scorer, which tells them apart by m_nOwnHand where their rules
    // differ.
    default:
      notrump ? NotrumpDeclarer(x) : TrumpDeclarer(x);
      break;
  }
  return x.score;
}
