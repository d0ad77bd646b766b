// The computer player's view of the table, the safety of its suits, the
// choice of the three cards to pass and the watch for moon shots.
#include "Card/hearts/heartsai.h"

#include <cstdarg>
#include <cstdio>

#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/services.h"

HeartsAI* heartsAI = nullptr;

namespace {

// Use the returned pointer, not the buffer: an empty card returns a literal and leaves the buffer
// unwritten.
const char* ShortCode(CardCode card, char* buffer) {
  if (card == EMPTY_CARD) return "none";
  FormatCardCode(buffer, GetRank(card), GetSuit(card), false);
  return buffer;
}

int BitCount(uint16_t bits) { return __builtin_popcount(bits); }

}  // namespace

HeartsAI::HeartsAI(HeartsState& state, HeartsHooks& hooks, Random& random)
    : m_rState(state), m_rHooks(hooks), m_rRandom(random) {}

// --- The decision's view ----------------------------------------------------------

void HeartsAI::Load(int seat, int skill) {
  // Takes a snapshot for one seat as a bit mask per suit, with bit r standing for rank r. The
  // counting methods below read these masks, so Load has to run again once cards have moved.
  // m_pHand is different: it points at the live hand in the state.
  HeartsStateRecord& r = Rec();
  m_nSeat = seat;
  m_nSkill = skill;
  m_bJackOption = m_rState.GetJackDiamondsIsBonus();
  static const CardCode kNoHand[HEARTS_HAND_SIZE] = {};
  // A seat outside the table gets the blank hand, which is static so that the pointer stays valid
  // after Load returns.
  m_pHand = seat >= 0 && seat < HEARTS_NUM_PLAYERS ? r.seats[seat].hand : kNoHand;
  for (int s = 0; s <= SPADES; ++s) m_aOwn[s] = m_aPlayed[s] = m_aTable[s] = 0;
  for (int i = 0; i < HEARTS_HAND_SIZE; ++i)
    if (m_pHand[i] != EMPTY_CARD) m_aOwn[GetSuit(m_pHand[i]) & 7] |= static_cast<uint16_t>(1u << GetRank(m_pHand[i]));
  // Trick numbers start at 1 and the current trick is not finished, so trick 5 means four recorded
  // ones. The cap keeps the index inside the tricks array.
  int recorded = r.trickNumber - 1;
  if (recorded > HEARTS_NUM_TRICKS) recorded = HEARTS_NUM_TRICKS;
  for (int t = 0; t < recorded; ++t)
    for (CardCode card : r.tricks[t].cards)
      if (card != EMPTY_CARD && GetSuit(card) <= SPADES) m_aPlayed[GetSuit(card)] |= static_cast<uint16_t>(1u << GetRank(card));
  for (int s = 0; s <= SPADES; ++s) m_aPlayedCount[s] = BitCount(m_aPlayed[s]);
  m_nOnTable = 0;
  for (const HeartsSeat& other : r.seats) {
    if (other.cardPlayed == EMPTY_CARD || GetSuit(other.cardPlayed) > SPADES) continue;
    m_aTable[GetSuit(other.cardPlayed)] |= static_cast<uint16_t>(1u << GetRank(other.cardPlayed));
    ++m_nOnTable;
  }
  m_nLedSuit = 0;
  m_nHighestOnTable = 0;
  // Stays -1 until the leader's card lies on the table, since without a lead there is no suit to
  // win in.
  m_nTableLeader = -1;
  const int leader = r.leader;
  if (leader >= 0 && leader < HEARTS_NUM_PLAYERS && r.seats[leader].cardPlayed != EMPTY_CARD) {
    m_nLedSuit = GetSuit(r.seats[leader].cardPlayed);
    for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p) {
      CardCode card = r.seats[p].cardPlayed;
      // A card off the led suit can't win, so an ace of another suit leaves both the highest rank
      // and the table leader as they are.
      if (card != EMPTY_CARD && GetSuit(card) == m_nLedSuit && GetRank(card) > m_nHighestOnTable) {
        m_nHighestOnTable = GetRank(card);
        m_nTableLeader = p;
      }
    }
  }
  // What each seat cannot hold, as CannotHoldSuit answers it, with the tricks
  // walked once.
  for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p)
    for (int s = CLUBS; s <= SPADES; ++s) m_aCannot[p][s] = m_aPlayedCount[s] == HEARTS_HAND_SIZE;
  // Runs one step past the recorded tricks: the last pass looks at the trick now on the table,
  // whose cards come from the seats and not from the record.
  for (int t = 1; t <= recorded + 1; ++t) {
    CardCode current[HEARTS_NUM_PLAYERS];
    // The fallback to index 0 just keeps the access in range when all tricks are recorded. In that
    // case the check on trickNumber leaves the loop before these cards are used.
    const CardCode* cards = r.tricks[t - 1 < HEARTS_NUM_TRICKS ? t - 1 : 0].cards;
    int trickLeader = t <= recorded ? r.tricks[t - 1].leader : r.leader;
    if (t > recorded) {
      if (r.trickNumber < 1 || r.trickNumber > HEARTS_NUM_TRICKS) break;
      for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p) current[p] = r.seats[p].cardPlayed;
      cards = current;
    }
    // Without a led card nothing shows who failed to follow suit, so such a trick is passed over.
    if (trickLeader < 0 || trickLeader >= HEARTS_NUM_PLAYERS || cards[trickLeader] == EMPTY_CARD) continue;
    for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p)
      for (int s = CLUBS; s <= SPADES; ++s)
        if (!m_aCannot[p][s] && m_rState.ShowedVoid(t, p, s, trickLeader, cards)) m_aCannot[p][s] = true;
  }
  m_nAvoid = EMPTY_CARD;
}

int HeartsAI::CountOfSuit(int s) const {
  if (s == ANY_SUIT) return BitCount(m_aOwn[CLUBS]) + BitCount(m_aOwn[DIAMONDS]) + BitCount(m_aOwn[HEARTS]) + BitCount(m_aOwn[SPADES]);
  return s >= CLUBS && s <= SPADES ? BitCount(m_aOwn[s]) : 0;
}

// Both ends count. Ranks outside 0 to 15 are skipped because they have no bit in a 16-bit mask.
int HeartsAI::CountInRange(int s, int low, int high) const {
  int n = 0;
  for (int r = low; r <= high; ++r)
    if (r >= 0 && r < 16 && Held(r, s)) ++n;
  return n;
}

// Counts n down on each held card from the two upwards: with 4, 9 and king held, n = 2 gives the 9
// and n = 4 gives EMPTY_CARD.
CardCode HeartsAI::NthLowestOfSuit(int s, int n) const {
  if (s < CLUBS || s > SPADES || n < 1) return EMPTY_CARD;
  for (int r = TWO; r <= ACEHIGH; ++r)
    if (Held(r, s) && --n == 0) return MakeCard(r, s);
  return EMPTY_CARD;
}

CardCode HeartsAI::NthHighestOfSuit(int s, int n) const {
  if (s < CLUBS || s > SPADES || n < 1) return EMPTY_CARD;
  for (int r = ACEHIGH; r >= TWO; --r)
    if (Held(r, s) && --n == 0) return MakeCard(r, s);
  return EMPTY_CARD;
}

CardCode HeartsAI::LowestCardExcept(int s1, int s2, int s3) const {
  CardCode best = EMPTY_CARD;
  for (int i = 0; i < HEARTS_HAND_SIZE; ++i) {
    CardCode card = m_pHand[i];
    if (card == EMPTY_CARD) continue;
    int s = GetSuit(card);
    if (s == s1 || s == s2 || s == s3) continue;
    if (best == EMPTY_CARD || GetRank(card) < GetRank(best)) best = card;
  }
  return best;
}

CardCode HeartsAI::LowestCard() const {
  CardCode card = LowestCardExcept(-1);
  ASSERT(card != EMPTY_CARD);
  return card;
}

// Counts the higher cards that other hands may still hold: every rank not yet seen adds one, and a
// held one is taken off again. Above a jack, with the queen played, the king held and the ace
// unseen, the result is 1.
int HeartsAI::OutstandingAbove(int s, int r) const {
  if (s < CLUBS || s > SPADES) return 0;
  int n = 0;
  for (int k = r + 1; k <= ACEHIGH; ++k) {
    if (!IsOnTable(k, s) && !Played(k, s)) ++n;
    if (Held(k, s)) --n;
  }
  return n;
}

int HeartsAI::OutstandingBelow(int s, int r) const {
  if (s < CLUBS || s > SPADES) return 0;
  int n = 0;
  for (int k = TWO; k < r; ++k)
    if (!IsOnTable(k, s) && !Played(k, s)) ++n;
  for (int k = ACELOW; k < r; ++k)
    if (Held(k, s)) --n;
  return n;
}

bool HeartsAI::SuitExhausted(int s) const { return CountOfSuit(s) + CountPlayed(s) == HEARTS_HAND_SIZE; }

int HeartsAI::VoidAmongToPlay(int s) const {
  int n = 0;
  for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p)
    if (!HasCardOnTable(p) && CannotHold(p, s)) ++n;
  return n;
}

int HeartsAI::CountOnTable(int s) const { return s >= CLUBS && s <= SPADES ? BitCount(m_aTable[s]) : 0; }

// An equal rank in the led suit is the very card that leads the table, so a card already played
// can be a sure winner too.
bool HeartsAI::IsSureWinner(int rank, int s) const {
  return s == m_nLedSuit && rank >= m_nHighestOnTable && OutstandingAbove(s, rank) == 0;
}

// The result can be negative. Two hearts, the queen of spades and a counted jack of diamonds give
// 2 + 13 - 10 = 5, while the jack alone gives -10.
int HeartsAI::PointsOnTable(bool withJack) const {
  int points = CountOnTable(HEARTS);
  if (IsOnTable(QUEEN, SPADES)) points += 13;
  if (withJack && m_bJackOption && IsOnTable(JACK, DIAMONDS)) points -= 10;
  return points;
}

int HeartsAI::PointsPlayed() const { return m_aPlayedCount[HEARTS] + (QueenPlayed() ? 13 : 0); }

// True when the seat can't drop a penalty card: it has no hearts, and the queen of spades is held
// here, already played or ruled out by a void in spades.
bool HeartsAI::IsVoidHS(int p) const {
  return CannotHold(p, HEARTS) && (HoldsQueen() || QueenPlayed() || CannotHold(p, SPADES));
}

int HeartsAI::CountVoidHS() const {
  int n = 0;
  for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p)
    if (p != m_nSeat && !HasCardOnTable(p) && IsVoidHS(p)) ++n;
  return n;
}

void HeartsAI::Log(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  DebugString(text);
}

void HeartsAI::LogPlay(int seat, CardCode card, int type) {
  char code[8];
  Log("Player %d played %s, reason: %s\n", seat, ShortCode(card, code), GetHeartsPlayTypeName(type));
}

// --- Safety of a suit ---------------------------------------------------------------

int HeartsAI::SuitSafety(int s) const {
  // Rates how well the top of the suit is covered by cards held or already played; higher is
  // better. The fixed results 9, 10 and 11 stand apart from the computed ones, which can't pass 6:
  // run is at most limit, and limit is at most the smaller of the held and outstanding counts,
  // which share 13 cards.
  const int a = CountOfSuit(s);
  int e = HEARTS_HAND_SIZE - CountPlayed(s) - CountOnTable(s) - a;
  const int d = SeatsToPlay();
  // With at least as many outstanding cards per held card as seats to play, the suit counts as
  // well spread. Hearts don't get this shortcut. Testing a > 0 first also keeps the division from
  // running on zero.
  if (s != HEARTS && a > 0 && e / a >= d) return 9;
  if (a == 0) return 11;
  if (e == 0) return 10;
  // Other seats that may still follow: those to play, less the known voids and this seat itself.
  // Lowering f to e when fewer cards are left keeps the quotient below at 1 or more.
  int f = d - VoidAmongToPlay(s) - 1;
  if (e < f) f = e;
  e = f > 0 ? e / f : 3;
  const int limit = e < a ? e : a;
  int run = 0, gaps = 0, counted = 0;
  bool outstandingMet = false;
  // Walks down from the ace until limit cards are covered. Hearts A, K and 4 with ten outstanding
  // and f = 3 give a limit of 3: run is 2, the queen down to the 5 make 8 gaps, and the result is
  // -6. A, K and Q would give 3.
  for (int r = ACEHIGH; r >= TWO; --r) {
    if (IsOnTable(r, s)) continue;
    if (Held(r, s) || Played(r, s)) {
      if (!outstandingMet) ++run;
      if (++counted >= limit) break;
    } else {
      ++gaps;
      outstandingMet = true;
    }
  }
  return run - gaps;
}

// Needs a fresh Load before it. AllSuitsSafe and WantsToShootMoon read the stored results and
// don't compute them again.
void HeartsAI::ComputeSafeties() {
  for (int s = CLUBS; s <= SPADES; ++s) m_aSafety[s] = SuitSafety(s);
}

// Strong hearts allow weaker side suits: a heart safety of 3 lowers the floor to -8. A negative
// value or one of the fixed results above 8 counts as 0, which leaves the floor at -2.
bool HeartsAI::AllSuitsSafe() const {
  int h = m_aSafety[HEARTS];
  if (h < 0 || h > 8) h = 0;
  const int floor = -2 - 2 * h;
  return m_aSafety[CLUBS] >= floor && m_aSafety[DIAMONDS] >= floor && m_aSafety[SPADES] >= floor;
}

void HeartsAI::AnalyzeHand() {
  m_bQueenSpades = Held(QUEEN, SPADES);
  m_bKingSpades = Held(KING, SPADES);
  m_bAceSpades = Held(ACEHIGH, SPADES);
  m_nLowSpades = CountInRange(SPADES, TWO, JACK);
  const int clubs = CountOfSuit(CLUBS), diamonds = CountOfSuit(DIAMONDS);
  int clubSum = 0, diamondSum = 0;
  for (int r = TWO; r <= ACEHIGH; ++r) {
    if (Held(r, CLUBS)) clubSum += r;
    if (Held(r, DIAMONDS)) diamondSum += r;
  }
  // Integer average, so 10, jack and ace give 35 / 3 = 11. An empty suit gives 0 and avoids a
  // division by zero.
  m_nAverageClub = clubs ? clubSum / clubs : 0;
  m_nAverageDiamond = diamonds ? diamondSum / diamonds : 0;
  const bool jack = m_bJackOption;
  m_bJackDiamonds = jack && Held(JACK, DIAMONDS);
  m_bQueenDiamonds = jack && Held(QUEEN, DIAMONDS);
  m_bKingDiamonds = jack && Held(KING, DIAMONDS);
  m_bAceDiamonds = jack && Held(ACEHIGH, DIAMONDS);
}

// --- Passing ------------------------------------------------------------------------

void HeartsAI::ChoosePass(int seat, int skill, CardCode cards[HEARTS_PASS_SIZE]) {
  for (int k = 0; k < HEARTS_PASS_SIZE; ++k) cards[k] = EMPTY_CARD;
  if (seat < 0 || seat >= HEARTS_NUM_PLAYERS) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  NoteCardPlayed(seat, seat, skill);
  // Loaded again because NoteCardPlayed returns at skill 1 before it loads anything.
  Load(seat, skill);
  for (int& slot : m_aChosen) slot = -1;
  m_nChosen = 0;
  m_nHighestDiamondAtPass = HighestRankOfSuit(DIAMONDS);
  AnalyzeHand();
  // Keeps a copy of the hand because m_pHand follows the live state; GetPassValue can then still
  // match a card to its slot after the hand has changed.
  for (int i = 0; i < HEARTS_HAND_SIZE; ++i) m_aPassHand[i] = m_pHand[i];
  RatePassCards();
  SelectPassCards();
  const int c1 = m_aChosen[0], c2 = m_aChosen[1], c3 = m_aChosen[2];
  ASSERT(c1 != -1 && c2 != -1 && c3 != -1);
  ASSERT(c1 != c2 && c1 != c3 && c2 != c3);
  for (int k = 0; k < HEARTS_PASS_SIZE; ++k)
    if (m_aChosen[k] >= 0) cards[k] = m_pHand[m_aChosen[k]];
  char a[8], b[8], c[8];
  Log("Player %d passed %s, %s and %s\n", seat, ShortCode(cards[0], a), ShortCode(cards[1], b),
      ShortCode(cards[2], c));
}

// Works on the copy and values left by the last ChoosePass. Values of 10 or more are ratings that
// the selection set aside by adding 10, and -1 means the card was not in that hand.
int HeartsAI::GetPassValue(CardCode card) {
  if (card == EMPTY_CARD) {
    Assert("card != EMPTY_CARD", __FILE__, __LINE__);
    return -1;
  }
  int i = 0;
  while (i < HEARTS_HAND_SIZE && m_aPassHand[i] != card) ++i;
  if (i >= HEARTS_HAND_SIZE) {
    ASSERT(i < HEARTS_HAND_SIZE);
    return -1;
  }
  return m_aPassValue[i];
}

void HeartsAI::RatePassCards() {
  for (int& v : m_aPassValue) v = 0;
  int spadeTop = 0;
  // The queen alone counts 1, with the king or ace 2, with both 3. King and ace without the queen
  // count 1 together.
  if (m_bQueenSpades) spadeTop = 1 + (m_bKingSpades || m_bAceSpades ? 1 : 0) + (m_bKingSpades && m_bAceSpades ? 1 : 0);
  else if (m_bKingSpades || m_bAceSpades) spadeTop = 1;
  // Number of low spades needed as cover for the honours. For a lone queen with four seats to play
  // it is 8 - 1 - 4 = 3: fewer low spades rate her 4, exactly three rate her 3 less one for each
  // empty minor suit, and more rate her 0.
  const int t = 8 - spadeTop - SeatsToPlay();
  const int clubs = CountOfSuit(CLUBS), diamonds = CountOfSuit(DIAMONDS);
  const int clubValue = clubs >= 5 && m_nAverageClub >= 9 ? 1 : 0;
  const int diamondValue = diamonds >= 5 && m_nAverageDiamond >= 9 ? 1 : 0;
  int honoursAboveJack = (Held(QUEEN, DIAMONDS) ? 1 : 0) + (Held(KING, DIAMONDS) ? 1 : 0) + (Held(ACEHIGH, DIAMONDS) ? 1 : 0);
  // Honours above the jack beyond the highest one. With A, K, 7, 4 and 2 this is 1, which leaves 5
  // - 1 = 4 cards: the ace then rates 0 and the king 1, as the average of 8 is too low for
  // diamondValue.
  const int e = honoursAboveJack > 0 ? honoursAboveJack - 1 : 0;
  const int highestDiamond = HighestRankOfSuit(DIAMONDS);
  int heartIndex = 0;
  for (int i = 0; i < HEARTS_HAND_SIZE; ++i) {
    CardCode card = m_pHand[i];
    if (card == EMPTY_CARD) continue;
    const int rank = GetRank(card);
    int v = 0;
    switch (GetSuit(card)) {
      case SPADES:
        if (rank >= QUEEN) {
          if (m_nLowSpades < t) {
            v = 4;
          } else if (m_nLowSpades == t) {
            v = 3 - (clubs == 0 ? 1 : 0) - (diamonds == 0 ? 1 : 0);
            if (v < 0) v = 0;
          }
        }
        break;
      case CLUBS: v = clubValue; break;
      case DIAMONDS:
        if (!m_bJackOption) {
          v = diamondValue;
        } else if (rank == JACK) {
          v = highestDiamond > JACK ? 2 : 0;
        } else if (rank > JACK) {
          if (rank == highestDiamond) v = diamonds - e >= 3 ? diamondValue : 0;
          else v = diamonds - e > 3 ? diamondValue + 1 : 0;
        } else {
          v = diamondValue;
        }
        break;
      case HEARTS: {
        // The row is the number of hearts met earlier in the hand and the column is the rank, so
        // low hearts in front make a high one less urgent to pass. Hearts 3, 8, Q and A rate 0, 2,
        // 2 and 1; from the fifth heart on the rating is 0.
        static const int kByOrder[4][15] = {
            {0, 0, 0, 0, 0, 2, 2, 3, 3, 3, 4, 4, 4, 4, 4},
            {0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 3, 3, 3, 4, 4},
            {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 3, 3},
            {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1},
        };
        v = heartIndex < 4 && rank <= ACEHIGH ? kByOrder[heartIndex][rank] : 0;
        ++heartIndex;
        break;
      }
      default: break;
    }
    m_aPassValue[i] = v > 4 ? 4 : v;
  }
}

int HeartsAI::CountPassValue(int v) const {
  int n = 0;
  for (int i = 0; i < HEARTS_HAND_SIZE; ++i)
    if (m_pHand[i] != EMPTY_CARD && m_aPassValue[i] == v) ++n;
  return n;
}

void HeartsAI::Choose(int slot) {
  if (m_nChosen >= HEARTS_PASS_SIZE) return;
  for (int k = 0; k < m_nChosen; ++k)
    if (m_aChosen[k] == slot) return;
  m_aChosen[m_nChosen++] = slot;
}

void HeartsAI::PassAllWithValue(int v) {
  for (int i = 0; i < HEARTS_HAND_SIZE && m_nChosen < HEARTS_PASS_SIZE; ++i)
    if (m_pHand[i] != EMPTY_CARD && m_aPassValue[i] == v) Choose(i);
}

// Sets cards of the suit with value v aside (10 added) in hand order, which
// within a suit is from the lowest up, until at most limit keep that value.
void HeartsAI::SetAsideWithValue(int v, int suit, int limit) {
  // If the suit runs out of such cards first, more than limit may keep the value, so callers can
  // follow up with a second suit.
  for (int i = 0; i < HEARTS_HAND_SIZE && CountPassValue(v) > limit; ++i)
    if (m_pHand[i] != EMPTY_CARD && GetSuit(m_pHand[i]) == suit && m_aPassValue[i] == v) m_aPassValue[i] += 10;
}

bool HeartsAI::DiamondsMayBeVoided() const {
  if (!m_bJackOption) return true;
  // With the jack option on, a holding of exactly three diamonds topped by the jack or better is
  // not passed as a whole.
  return !(m_nHighestDiamondAtPass >= JACK && CountOfSuit(DIAMONDS) == 3);
}

void HeartsAI::PassShortSuit(int s) {
  if (s == DIAMONDS && !DiamondsMayBeVoided()) return;
  const int held = CountOfSuit(s);
  // All or nothing: with one card chosen, a suit of two still fits and a suit of three is left
  // alone.
  if (held < 1 || held > HEARTS_PASS_SIZE - m_nChosen) return;
  for (int i = 0; i < HEARTS_HAND_SIZE; ++i) {
    if (m_pHand[i] == EMPTY_CARD || GetSuit(m_pHand[i]) != s) continue;
    Choose(i);
    // Raised so that a chosen card is not counted again among the value 2 or value 1 cards. The
    // test keeps a card that was already set aside from being raised twice.
    if (m_aPassValue[i] < 10) m_aPassValue[i] += 10;
  }
}

bool HeartsAI::IsProtectedDiamond(CardCode card) const {
  if (!m_bJackOption || IsBeginner() || GetSuit(card) != DIAMONDS) return false;
  const int highest = HighestRankOfSuit(DIAMONDS);
  if (GetRank(card) != highest) return false;
  return highest == JACK || (highest > JACK && CountOfSuit(DIAMONDS) >= 3);
}

// Works down from rating 4 to 1, then fills the remaining places. Each stage thins out its cards
// when they outnumber the free places and takes the rest; the added 10 hides a card from the later
// stages.
void HeartsAI::SelectPassCards() {
  const int kFull = HEARTS_PASS_SIZE;
  // Value 4: the spade honours go before the high hearts.
  if (CountPassValue(4) > kFull) SetAsideWithValue(4, HEARTS, kFull);
  PassAllWithValue(4);
  if (m_nChosen >= kFull) return;
  // Value 3.
  if (m_nChosen + CountPassValue(3) > kFull) {
    SetAsideWithValue(3, SPADES, kFull - m_nChosen);
    SetAsideWithValue(3, HEARTS, kFull - m_nChosen);
  }
  PassAllWithValue(3);
  if (m_nChosen >= kFull) return;
  // Value 2: a short club or diamond suit goes whole while it fits.
  const bool clubsFirst = m_rRandom.Range(2) == 0;
  // The order matters when both suits are short: with two clubs, two diamonds and three free
  // places, just the first suit fits.
  PassShortSuit(clubsFirst ? CLUBS : DIAMONDS);
  if (m_nChosen >= kFull) return;
  PassShortSuit(clubsFirst ? DIAMONDS : CLUBS);
  if (m_nChosen >= kFull) return;
  if (m_nChosen + CountPassValue(2) > kFull) {
    // The suit named first gives way first: hearts here, but spades at value 3 above.
    SetAsideWithValue(2, HEARTS, kFull - m_nChosen);
    SetAsideWithValue(2, SPADES, kFull - m_nChosen);
  }
  PassAllWithValue(2);
  if (m_nChosen >= kFull) return;
  // Value 1: random ones set aside until the rest fit.
  while (m_nChosen + CountPassValue(1) > kFull) {
    // Draws that miss a card of value 1 change nothing and are repeated; each hit lowers the count
    // by one until the rest fit.
    int slot = static_cast<int>(m_rRandom.Range(HEARTS_HAND_SIZE));
    if (m_pHand[slot] != EMPTY_CARD && m_aPassValue[slot] == 1) m_aPassValue[slot] += 10;
  }
  PassAllWithValue(1);
  if (m_nChosen >= kFull) return;

  // Fill: low clubs, then low diamonds, then anything.
  auto heldWithValueZero = [this](int suit) {
    for (int i = 0; i < HEARTS_HAND_SIZE; ++i)
      if (m_pHand[i] != EMPTY_CARD && GetSuit(m_pHand[i]) == suit && m_aPassValue[i] == 0) return true;
    return false;
  };
  if (heldWithValueZero(CLUBS)) m_nPreferredFill = CLUBS;
  else if (heldWithValueZero(DIAMONDS))
    m_nPreferredFill = m_bJackOption && m_nHighestDiamondAtPass >= JACK ? ANY_SUIT : DIAMONDS;
  else m_nPreferredFill = ANY_SUIT;
  const int held = CountOfSuit(ANY_SUIT);
  // The second condition ends the loop for a hand with fewer than three cards.
  while (m_nChosen < kFull && m_nChosen < held) {
    // Once no card of value 0 is left, one of the unchosen cards is drawn at random, whatever its
    // rating or suit.
    if (CountPassValue(0) == 0) {
      int open[HEARTS_HAND_SIZE];
      int n = 0;
      for (int i = 0; i < HEARTS_HAND_SIZE; ++i) {
        bool chosen = false;
        for (int k = 0; k < m_nChosen; ++k) chosen = chosen || m_aChosen[k] == i;
        if (m_pHand[i] != EMPTY_CARD && !chosen) open[n++] = i;
      }
      if (n == 0) break;
      Choose(open[m_rRandom.Range(static_cast<uint32_t>(n))]);
      continue;
    }
    const int slot = static_cast<int>(m_rRandom.Range(HEARTS_HAND_SIZE));
    const CardCode card = m_pHand[slot];
    if (card == EMPTY_CARD) {
      Assert("false", __FILE__, __LINE__);
      continue;
    }
    const int suit = GetSuit(card);
    if ((suit == CLUBS || suit == DIAMONDS) && m_aPassValue[slot] == 0 && !IsProtectedDiamond(card) &&
        (m_nPreferredFill == ANY_SUIT || m_nPreferredFill == suit)) {
      Choose(slot);
      m_aPassValue[slot] += 10;
      continue;
    }
    if ((m_nPreferredFill == CLUBS || m_nPreferredFill == DIAMONDS) && !heldWithValueZero(m_nPreferredFill))
      m_nPreferredFill = ANY_SUIT;
    // Marks a refused card as tried, which lets the number of zeros run out and the loop end. The
    // card can still be drawn by the branch for an empty count above.
    if (m_aPassValue[slot] < 10) m_aPassValue[slot] += 10;
  }
}

// --- The moon -----------------------------------------------------------------------

void HeartsAI::ResetMoonBeliefs() {
  // In a seat's moonShooter, -1 means no belief, the seat's own number means that it plans a moon
  // shot itself, and another number names the seat it suspects.
  for (HeartsSeat& seat : Rec().seats) seat.moonShooter = -1;
}

bool HeartsAI::IsSuspectedShooter(int p) const {
  for (int other = 0; other < HEARTS_NUM_PLAYERS; ++other)
    if (other != p && Rec().seats[other].moonShooter == p) return true;
  return false;
}

// The safeties and the hand belong to the loaded seat, so p has to be that seat and
// ComputeSafeties must have run.
bool HeartsAI::WantsToShootMoon(int p) {
  if (!m_rState.NobodyElseHasPoints(p)) return false;
  // Weighs the outstanding hearts above the lowest held one against the unbroken run from the ace
  // down. With A, K, Q and 9 held and none played, b is 2 and run is 3; 2 / 2 = 1 is below 3, so
  // the hearts are good enough.
  const int b = OutstandingAbove(HEARTS, LowestRankOfSuit(HEARTS));
  int run = 0;
  for (int r = ACEHIGH; r >= TWO && (Held(r, HEARTS) || Played(r, HEARTS)); --r) ++run;
  const bool ok = b == 0 || b / 2 < run;
  if (m_aSafety[HEARTS] >= 0 && ok && AllSuitsSafe()) return true;
  // More than 19 points already taken justify the attempt even when the cards alone don't.
  return m_rState.GetPointsTaken(p, false) > 19;
}

// Updates what seat a believes after seat b's play; with a equal to b it settles a's own plan.
// Skill 1 keeps no beliefs. The call replaces the loaded view with a's, so another seat's decision
// needs its own Load afterwards.
void HeartsAI::NoteCardPlayed(int a, int b, int skill) {
  if (skill == 1) return;
  if (a < 0 || a >= HEARTS_NUM_PLAYERS || b < 0 || b >= HEARTS_NUM_PLAYERS) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  Load(a, skill);
  ComputeSafeties();
  WatchForMoon(a, b);
}

// The watch itself, on the observer's view as loaded.
void HeartsAI::WatchForMoon(int a, int b) {
  // A reference into the game state, so the belief outlasts this view and is there for the next
  // card.
  int32_t& belief = Rec().seats[a].moonShooter;
  char nameA[16], nameB[16];
  GetSeatName(nameA, a);
  GetSeatName(nameB, b);
  if (a == b) {
    if (WantsToShootMoon(a) && IsExpert()) {
      if (belief != a) Log("HEARTS: %s is going to try to shoot the moon\n", nameA);
      belief = a;
    } else if (belief == a) {
      belief = -1;
      Log("HEARTS: %s is NO LONGER going to try to shoot the moon\n", nameA);
    }
    return;
  }
  // A seat that is trying for the moon itself doesn't look for other shooters.
  if (belief == a) return;
  if (m_rState.NobodyElseHasPoints(b)) {
    // For an expert the queen alone gives 6 and passes the limit of 5. Below expert she adds 1, so
    // five played hearts are needed along with her.
    int v = m_aPlayedCount[HEARTS];
    if (QueenPlayed()) v += IsExpert() ? 6 : 1;
    if (m_bJackOption && Played(JACK, DIAMONDS)) ++v;
    bool suspect = v > 5;
    if (CardsOnTable() == 1 && HasCardOnTable(b)) {
      const CardCode led = Rec().seats[b].cardPlayed;
      const int ledSuit = GetSuit(led), ledRank = GetRank(led);
      // The two counts together give the lower hearts not yet played, wherever they are. With none
      // played, leading the 8 leaves six below it and raises suspicion, while the 7 leaves five
      // and doesn't.
      if (ledSuit == HEARTS && OutstandingBelow(HEARTS, ledRank) + CountInRange(HEARTS, TWO, ledRank) > 5) suspect = true;
      if (ledSuit == SPADES && ledRank >= QUEEN && !QueenPlayed()) suspect = true;
      // A lead that no other seat can follow is bound to take the trick, which fits a player
      // collecting everything.
      bool othersCannot = true;
      for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p)
        if (p != b && !CannotFollow(p, ledSuit)) othersCannot = false;
      if (othersCannot || SuitExhausted(ledSuit)) suspect = true;
    }
    if (suspect) {
      if (belief != b) Log("HEARTS: %s thinks %s will try to shoot the moon\n", nameA, nameB);
      belief = b;
    }
  } else if (belief == b) {
    belief = -1;
    Log("HEARTS: %s NO LONGER thinks %s will try to shoot the moon\n", nameA, nameB);
  }
}
