/*
 * Chooses a computer seat's canasta moves by trying melds on a plan, a scratch copy of the seat's
 * hand with card counts for its team's rows. Prepare loads the plan and the members that the
 * searches and scores read, so each decision that plans melds calls it first. Search then walks
 * down the ranks and hands every candidate to Visit, which rates it and keeps the best in m_oBest.
 * The decision copies that back into the caller's plan, and ChooseDiscard rates the cards left
 * over. Answering a partner's question and choosing a remark work from the game state without a
 * plan.
 */
#include "Card/canasta/canastaai.h"

#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"

namespace {

// The bound for scans of hands, histories and the discard pile. The loops below also stop at the
// first EMPTY_CARD, so the cards must lie together at the front.
constexpr int N = CANASTA_MAX_CARDS;

// For the ranks four to ace: a seven gives 5, an eight 10, an ace 20. GetPlanValue counts wild
// cards and black threes by itself, so they must not be passed here.
int NaturalPoints(int rank) {
  if (rank == ACEHIGH) return 20;
  return rank >= EIGHT ? 10 : 5;
}

// The opening limit: cards a seat may spend on its initial meld by the
// minimum (15 or 50, 90, 120) and the turn (1 to 4).
constexpr int kOpeningLimit[3][4] = {{5, 6, 7, 7}, {6, 6, 7, 8}, {6, 7, 8, 9}};

}  // namespace

CanastaAI::CanastaAI(CanastaState& state, ::Random& random) : m_rState(state), m_rRandom(random) {}

// A limit of zero or less gives 0 without drawing from the generator.
int CanastaAI::Random(int limit) { return limit > 0 ? static_cast<int>(m_rRandom.Range(static_cast<uint32_t>(limit))) : 0; }

// --- Plans -------------------------------------------------------------------

int CanastaAI::PlanHandCount(const CanastaMeldPlan& plan) { return CanastaState::CountFilled(plan.hand, N); }

// While ScorePlan runs, the plan being scored is answered from the prepared counts. The match is
// by address, so a copy of that plan is still counted card by card, and the counted plan's hand
// must not change meanwhile.
int CanastaAI::CountInPlanHand(const CanastaMeldPlan& plan, int rank) const {
  if (&plan == m_pCounted && rank >= 0 && rank <= JOKER) return m_aCounted[rank];
  return CanastaState::CountRankOfSuit(plan.hand, N, rank, ANY_SUIT);
}

// Three kings and a two give 3 * 10 + 20 = 50. Rows already on the table are included, because
// Prepare loads them into the plan.
int CanastaAI::GetPlanValue(const CanastaMeldPlan& plan) {
  int value = 5 * PlanNaturals(plan, CANASTA_BLACK_THREE_ROW);
  for (int row = FOUR; row <= ACEHIGH; ++row)
    value += PlanNaturals(plan, row) * NaturalPoints(row) + 20 * plan.rows[row][1] + 50 * plan.rows[row][2];
  return value;
}

// A row with seven or more cards and no wild card. The black three row lies outside the loop, so
// it cannot count as a canasta.
int CanastaAI::CountPlanNaturalCanastas(const CanastaMeldPlan& plan) const {
  int count = 0;
  for (int row = FOUR; row <= ACEHIGH; ++row)
    if (plan.rows[row][0] >= 7 && plan.rows[row][1] + plan.rows[row][2] == 0) ++count;
  return count;
}

// One wild card is enough to make a row of seven or more mixed.
int CanastaAI::CountPlanMixedCanastas(const CanastaMeldPlan& plan) const {
  int count = 0;
  for (int row = FOUR; row <= ACEHIGH; ++row)
    if (plan.rows[row][0] >= 7 && plan.rows[row][1] + plan.rows[row][2] > 0) ++count;
  return count;
}

bool CanastaAI::PlanHasCanasta(const CanastaMeldPlan& plan) const {
  for (int row = FOUR; row <= ACEHIGH; ++row)
    if (plan.rows[row][0] >= 7) return true;
  return false;
}

// Moves one card from the plan's hand to a row. The rank and the row differ for wild cards and
// black threes. Wild cards also raise the row's total, so rows[row][0] covers naturals and wilds
// together. The caller must know that the hand holds the rank; a missing card ends in the assert.
bool CanastaAI::AddToPlan(CanastaMeldPlan& plan, int rank, int row) {
  for (int i = 0; i < N && plan.hand[i] != EMPTY_CARD; ++i) {
    if (GetRank(plan.hand[i]) != rank) continue;
    RemoveCard(plan.hand, N, plan.hand[i]);
    ++plan.rows[row][0];
    if (rank == TWO) ++plan.rows[row][1];
    if (rank == JOKER) ++plan.rows[row][2];
    return true;
  }
  return Assert("false", __FILE__, __LINE__);
}

void CanastaAI::AddWildChecked(CanastaMeldPlan& plan, int kind, int row) {
  for (int i = 0; i < N && plan.hand[i] != EMPTY_CARD; ++i) {
    if (GetRank(plan.hand[i]) != kind) continue;
    RemoveCard(plan.hand, N, plan.hand[i]);
    // The wild card counts in the row only when two naturals are there and fewer than three wilds,
    // so the naturals have to be placed before this is called.
    if (plan.rows[row][0] > 1 && PlanNaturals(plan, row) > 1 && plan.rows[row][1] + plan.rows[row][2] < 3) {
      ++plan.rows[row][0];
      ++plan.rows[row][kind == TWO ? 1 : 2];
    }
    return;
  }
}

// Resets the working members for a new decision. The hand is copied, so trial melds leave the real
// one alone. m_oBest keeps its old content, which is why callers test m_bFound before using it.
void CanastaAI::Prepare(int seat, CanastaMeldPlan& plan, int skill) {
  // The mask keeps the seat within 0 to 3.
  m_nSeat = seat & 3;
  m_nPartner = CanastaState::PartnerSeat(m_nSeat);
  m_nLeft = CanastaState::NextSeat(m_nSeat);
  m_nRight = CanastaState::PartnerSeat(m_nLeft);
  m_nTeam = CanastaState::TeamOf(m_nSeat);
  m_nOpponents = 1 - m_nTeam;
  // A seat whose team includes a person plays at level 3 whatever was asked for; elsewhere a level
  // outside 1 to 3 becomes 2.
  m_nSkill = m_rState.IsHumanTeam(m_nSeat) ? 3 : (skill >= 1 && skill <= 3 ? skill : 2);
  m_bFrozen = m_rState.IsDiscardPileFrozen();
  // GetUrgency reads the opponents' team and both their seats, so it has to follow those
  // assignments.
  m_nUrgency = GetUrgency();
  m_bFound = false;
  m_nBestScore = 0;
  plan = CanastaMeldPlan();
  for (int row = CANASTA_BLACK_THREE_ROW; row < CANASTA_ROWS; ++row) {
    const CardCode* cards = m_rState.GetMeldRow(m_nTeam, row);
    plan.rows[row][0] = static_cast<int8_t>(m_rState.GetRowCount(m_nTeam, row));
    plan.rows[row][1] = static_cast<int8_t>(CanastaState::CountRankOfSuit(cards, CANASTA_ROW_SLOTS, TWO, ANY_SUIT));
    plan.rows[row][2] = static_cast<int8_t>(CanastaState::CountRankOfSuit(cards, CANASTA_ROW_SLOTS, JOKER, ANY_SUIT));
  }
  CopyCards(plan.hand, m_rState.GetPlayerHand(m_nSeat), N);
}

// How pressing the opponents' position is, from 0 to 2. ScorePlanCounted uses the result as an
// index into tables of three, so the range must hold.
int CanastaAI::GetUrgency() const {
  const int drawCount = m_rState.m_oRecord.drawCount;
  if (!m_rState.GetHasMelded(m_nOpponents)) return drawCount >= 36 ? 1 : 0;
  int longest = 0;
  for (int row = ACEHIGH; row >= FOUR; --row)
    if (m_rState.GetRowCount(m_nOpponents, row) > longest) longest = m_rState.GetRowCount(m_nOpponents, row);
  // Finished canastas count here too, since seven is also at least six.
  if (longest >= 6) return 2;
  if (longest == 5) {
    // With a row of five, one opponent down to five cards is enough for 2. If both hold more, it
    // is 2 from the 49th draw and 1 before that.
    const bool bothLarge = m_rState.GetHandCount(m_nLeft) > 5 && m_rState.GetHandCount(m_nRight) > 5;
    if (!bothLarge) return 2;
    return drawCount >= 49 ? 2 : 1;
  }
  return drawCount >= 41 ? 1 : 0;
}

// --- Searches ----------------------------------------------------------------

bool CanastaAI::PlaceWildForOpening(CanastaMeldPlan& plan, int kind) {
  int best = -1;
  // Only rows with three or more cards and fewer than three wilds qualify; Search itself builds
  // new rows that start with a wild card. The row with the most naturals wins, then the longer
  // one, and on a full tie the higher rank, because the comparison accepts equal totals.
  for (int row = FOUR; row <= ACEHIGH; ++row) {
    if (plan.rows[row][0] <= 2 || plan.rows[row][1] + plan.rows[row][2] >= 3) continue;
    if (best < 0 || PlanNaturals(plan, row) > PlanNaturals(plan, best) ||
        (PlanNaturals(plan, row) == PlanNaturals(plan, best) && plan.rows[row][0] >= plan.rows[best][0]))
      best = row;
  }
  return best >= 0 && AddToPlan(plan, kind, best);
}

int CanastaAI::FindWildRow(const CanastaMeldPlan& plan, bool allowCanastaRows) const {
  // More naturals come before length: a row of five naturals is preferred to one of four naturals
  // and two wilds. Among rows with equal naturals the longer wins, and equal lengths leave the
  // higher rank, which is met first.
  for (int naturals = 6; naturals >= 2; --naturals) {
    int best = -1;
    for (int row = ACEHIGH; row >= FOUR; --row) {
      const int total = plan.rows[row][0];
      if (total < 3 || total > 6 || plan.rows[row][1] + plan.rows[row][2] >= 3) continue;
      if (PlanNaturals(plan, row) != naturals) continue;
      if (best < 0 || total > plan.rows[best][0]) best = row;
    }
    if (best >= 0) return best;
  }
  // Finished canastas take a wild card only when the caller permits it, as the going-out search
  // does to get rid of its last cards.
  if (allowCanastaRows)
    for (int row = FOUR; row <= ACEHIGH; ++row)
      if (plan.rows[row][0] >= 7 && plan.rows[row][1] + plan.rows[row][2] < 3) return row;
  return -1;
}

// Accepts a plan as the first meld if it reaches the team's minimum. A pileRank of 0 means melding
// from the hand alone; otherwise the pile's top card is already among the plan's cards.
bool CanastaAI::RateInitialMeld(const CanastaMeldPlan& plan, int pileRank) {
  if (GetPlanValue(plan) < m_rState.GetInitialMeldMinimum(m_nTeam)) return false;
  const int left = PlanHandCount(plan);
  // Two cards must remain: one to discard and one to go on playing with.
  if (pileRank == 0 && left < 2) return false;
  if (pileRank != 0) {
    // The cards under the top one will join the hand, so they count towards what is left. Three
    // naturals of the pile's rank are the top card and the pair that takes it.
    const int rest = m_rState.GetDiscardPileCount() - 1;
    if (left + rest < 3 || PlanNaturals(plan, pileRank) < 3) return false;
  }
  int cards = 0, wild = 0, melds = 0;
  for (int row = FOUR; row <= ACEHIGH; ++row) {
    cards += plan.rows[row][0];
    wild += plan.rows[row][1] + plan.rows[row][2];
    if (plan.rows[row][0] > 0) ++melds;
  }
  // Spending less is better. Three aces score 1000 - (9 + 0 + 3) = 988, while two aces and a joker
  // score 1000 - (9 + 2 + 3) = 986. Every further card lowers the score, so returning true to end
  // the branch loses nothing.
  const int score = 1000 - (3 * cards + 2 * wild + 3 * melds);
  if (!m_bFound || score > m_nBestScore) {
    m_oBest = plan;
    m_nBestScore = score;
    m_bFound = true;
  }
  return true;
}

// A plan goes out when at most one card is left, to serve as the last discard, and the team has a
// canasta, which may already be on the table. A team that has not melded must also reach its
// minimum in the same turn.
bool CanastaAI::RateGoingOut(const CanastaMeldPlan& plan) {
  if (PlanHandCount(plan) > 1 || !PlanHasCanasta(plan)) return false;
  if (!m_rState.GetHasMelded(m_nTeam) && GetPlanValue(plan) < m_rState.GetInitialMeldMinimum(m_nTeam)) return false;
  const int score = GetPlanValue(plan) + 500 * CountPlanNaturalCanastas(plan) + 300 * CountPlanMixedCanastas(plan);
  if (!m_bFound || score > m_nBestScore) {
    m_oBest = plan;
    m_nBestScore = score;
    m_bFound = true;
  }
  return true;
}

// Keeps a plan only if it beats m_nBestScore. The caller must therefore first store the score of
// the plan without further melds. Fewer than two cards left would amount to going out, so such
// plans are dropped.
void CanastaAI::OfferPlan(const CanastaMeldPlan& plan) {
  if (PlanHandCount(plan) < 2) return;
  const int score = ScorePlan(plan);
  if (score > m_nBestScore) {
    m_oBest = plan;
    m_nBestScore = score;
  }
}

// True tells Search to go no deeper from this plan. Improving returns false each time, because a
// plan with still more melds may score higher.
bool CanastaAI::Visit(SearchKind kind, const CanastaMeldPlan& plan, int pileRank) {
  switch (kind) {
    case SEARCH_INITIAL: return RateInitialMeld(plan, pileRank);
    case SEARCH_GOING_OUT: return RateGoingOut(plan);
    case SEARCH_IMPROVE: OfferPlan(plan); return false;
  }
  return false;
}

// Tries the melds of one rank and then moves to the rank below. Ranks ace to four stand for
// naturals, THREE for placing jokers, TWO for placing twos and 1 for black threes. After a meld
// the same rank is searched again on the copy, so several cards of it can go down; the last call
// leaves the remaining ones in the hand. The plan passed in is never changed.
void CanastaAI::Search(SearchKind kind, const CanastaMeldPlan& plan, int rank, int pileRank) {
  const int lowest = kind == SEARCH_GOING_OUT ? 1 : 2;
  if (rank < lowest) return;
  if (kind == SEARCH_GOING_OUT && rank >= THREE) {
    // Naturals of the ranks above can no longer be melded: more than one of
    // them left means this branch cannot go out.
    int above = 0;
    for (int i = 0; i < N && plan.hand[i] != EMPTY_CARD; ++i) {
      const int r = GetRank(plan.hand[i]);
      if (r > rank && r <= ACEHIGH && r >= FOUR) ++above;
    }
    // One stray natural is tolerated, since it can be the final discard.
    if (above >= 2) return;
  }
  if (rank == 1) {
    // Black threes go down only when going out with them.
    const int threes = CountInPlanHand(plan, THREE);
    // All the black threes go down together: with four of them and one other card, 5 - 4 = 1 card
    // is left to discard.
    if (threes >= 3 && PlanHandCount(plan) - threes <= 1 && PlanHasCanasta(plan)) {
      CanastaMeldPlan copy = plan;
      for (int i = 0; i < threes; ++i) AddToPlan(copy, THREE, CANASTA_BLACK_THREE_ROW);
      Visit(kind, copy, pileRank);
    }
    return;
  }
  if (rank == THREE || rank == TWO) {
    const int wild = rank == THREE ? JOKER : TWO;
    // Each wild card gets a single target row instead of one branch per row, which keeps the
    // search small. The recursion at the same rank places the next card of that kind.
    if (CountInPlanHand(plan, wild) > 0) {
      CanastaMeldPlan copy = plan;
      bool placed = false;
      if (kind == SEARCH_INITIAL) {
        placed = PlaceWildForOpening(copy, wild);
      } else {
        const int row = FindWildRow(copy, kind == SEARCH_GOING_OUT);
        placed = row >= 0 && AddToPlan(copy, wild, row);
      }
      if (placed && !Visit(kind, copy, pileRank)) Search(kind, copy, rank, pileRank);
    }
  } else {
    const int k = CountInPlanHand(plan, rank);
    if (k > 0) {
      CanastaMeldPlan copy = plan;
      AddToPlan(copy, rank, rank);
      const int row = copy.rows[rank][0];
      // k was counted before the first card moved, so one fewer remains in the copy's hand.
      const int left = k - 1;
      // A row that is already long enough grows by one card at a time. A new row is built to three
      // cards at once, so that Visit is not handed a shorter one.
      if (row > 2) {
        if (!Visit(kind, copy, pileRank)) Search(kind, copy, rank, pileRank);
      } else {
        // With four cards of the rank, three go down here and the recursion may add the fourth.
        if (left >= 2) {
          CanastaMeldPlan two = copy;
          AddToPlan(two, rank, rank);
          AddToPlan(two, rank, rank);
          if (!Visit(kind, two, pileRank)) Search(kind, two, rank, pileRank);
        }
        // The other way to start a row is two naturals and a wild card, a joker before a two. It
        // is tried even when three naturals were available, as it leaves a different hand.
        const int joker = CountInPlanHand(copy, JOKER);
        if (left >= 1 && (joker > 0 || CountInPlanHand(copy, TWO) > 0)) {
          CanastaMeldPlan mixed = copy;
          AddToPlan(mixed, rank, rank);
          AddToPlan(mixed, joker > 0 ? JOKER : TWO, rank);
          if (!Visit(kind, mixed, pileRank)) Search(kind, mixed, rank, pileRank);
        }
      }
    }
  }
  // This branch runs even when a meld above was accepted, since leaving the rank alone may lead to
  // a better plan.
  Search(kind, plan, rank - 1, pileRank);
}

// A nonzero pileRank requires the pile's top card to be in the plan's hand already.
void CanastaAI::FindInitialMeld(const CanastaMeldPlan& plan, int rank, int pileRank) {
  Search(SEARCH_INITIAL, plan, rank, pileRank);
}

void CanastaAI::FindGoingOut(const CanastaMeldPlan& plan, int rank) { Search(SEARCH_GOING_OUT, plan, rank, 0); }

// Needs m_oBest and m_nBestScore set from the starting plan, which then stands unless something
// beats it.
void CanastaAI::ImproveMelds(const CanastaMeldPlan& plan, int rank) { Search(SEARCH_IMPROVE, plan, rank, 0); }

// Keeps a seat from opening with too many cards early on; beginners and openings with the discard
// pile are exempt.
bool CanastaAI::IsOpeningAllowed(const CanastaMeldPlan& plan, bool drawingDiscard) const {
  if (drawingDiscard || m_nSkill == 1) return true;
  // Four draws make a turn: the fifth draw gives (5 + 3) / 4 = 2. With a minimum of 90 that allows
  // six cards. From turn five there is no limit.
  int turn = (m_rState.m_oRecord.drawCount + 3 + (drawingDiscard ? 1 : 0)) / 4;
  if (turn >= 5) return true;
  if (turn < 1) turn = 1;
  const int minimum = m_rState.GetInitialMeldMinimum(m_nTeam);
  const int band = minimum >= 120 ? 2 : (minimum >= 90 ? 1 : 0);
  return CANASTA_HAND_SIZE - PlanHandCount(plan) <= kOpeningLimit[band][turn - 1];
}

// Melds from a hand of more than 25 cards until it is down to that size, which leaves ImproveMelds
// fewer cards to branch on. The steps run from the most useful melds to the least, and the size is
// checked again after each one. Smaller hands pass through unchanged.
void CanastaAI::ReduceLargeHand(CanastaMeldPlan& plan) {
  auto done = [&] { return PlanHandCount(plan) <= 25; };
  auto meld = [&](int rank, int count) {
    for (int i = 0; i < count; ++i) AddToPlan(plan, rank, rank);
  };
  auto opponentsMeld = [&](int rank) { return m_rState.GetRowCount(m_nOpponents, rank) > 0; };
  if (done()) return;
  for (int rank = ACEHIGH; rank >= FOUR; --rank) {
    const int row = plan.rows[rank][0];
    const int k = CountInPlanHand(plan, rank);
    // Completes canastas first and spends just what is needed: a row of three with five cards in
    // the hand takes four and keeps one.
    if (row < 7 && k > 0 && row + k >= 7) meld(rank, 7 - row);
    if (done()) return;
  }
  for (int step = 2; step <= 9; ++step) {
    // Aces have a step of their own, so steps 5 to 8 start at the king.
    const int top = (step >= 5 && step <= 8) ? KING : ACEHIGH;
    if (step == 4) {
      if (CountInPlanHand(plan, ACEHIGH) > 2) meld(ACEHIGH, CountInPlanHand(plan, ACEHIGH));
      if (done()) return;
      continue;
    }
    for (int rank = top; rank >= FOUR; --rank) {
      const int k = CountInPlanHand(plan, rank);
      switch (step) {
        // From six cards four go down and a pair stays; from five, three go down and a pair stays.
        // Steps 5 and 6 take ranks the opponents have not melded before steps 7 and 8 take the
        // others.
        case 2: if (k > 5) meld(rank, 4); break;
        case 3: if (k == 5) meld(rank, 3); break;
        case 5: if (k == 4 && !opponentsMeld(rank)) meld(rank, 3); break;
        case 6: if (k == 3 && !opponentsMeld(rank)) meld(rank, 3); break;
        case 7: if (k == 4) meld(rank, 3); break;
        case 8: if (k == 3) meld(rank, 3); break;
        case 9: if (k > 0 && plan.rows[rank][0] > 2) meld(rank, k); break;
        default: break;
      }
      if (done()) return;
    }
  }
}

// --- Scores ------------------------------------------------------------------

int CanastaAI::OpponentsRowNaturals(int rank) const {
  const CardCode* row = m_rState.GetMeldRow(m_nOpponents, rank);
  return CanastaState::CountRankOfSuit(row, CANASTA_ROW_SLOTS, rank, ANY_SUIT);
}

int CanastaAI::CountGoodDiscards(const CanastaMeldPlan& plan) {
  // The value of a discard depends on its rank alone: rate each rank once.
  int good = 0;
  int rated[JOKER + 1];
  // -1000 marks a rank not yet rated.
  for (int& v : rated) v = -1000;
  for (int i = 0; i < N && plan.hand[i] != EMPTY_CARD; ++i) {
    const int rank = GetRank(plan.hand[i]);
    if (rated[rank] == -1000) rated[rank] = RateDiscard(plan.hand[i], plan);
    // Cards are counted, not ranks: three cards of one good rank add three.
    if (rated[rank] > 0) ++good;
  }
  return good;
}

int CanastaAI::ScorePlan(const CanastaMeldPlan& plan) {
  ++m_nPlansScored;
  // The plan holds still while it is scored: count its hand once.
  for (int& n : m_aCounted) n = 0;
  for (int i = 0; i < N && plan.hand[i] != EMPTY_CARD; ++i) ++m_aCounted[GetRank(plan.hand[i]) & 15];
  m_pCounted = &plan;
  const int score = ScorePlanCounted(plan);
  // This must be cleared: a later copy of a plan could lie at the same address and would be
  // answered with stale counts.
  m_pCounted = nullptr;
  return score;
}

// Adds up the worth of a plan, higher being better: the groups left in the hand, canastas, wild
// cards kept and good discards. The figures depend on the current game state, so they compare
// plans within one decision. At beginner level random draws take part, and the same plan can score
// differently twice.
int CanastaAI::ScorePlanCounted(const CanastaMeldPlan& plan) {
  const bool beginner = m_nSkill == 1;
  const bool expert = m_nSkill == 3;
  const int h = PlanHandCount(plan);
  const int p = m_rState.GetDiscardPileCount();
  const int nat = CountPlanNaturalCanastas(plan);
  const int mix = CountPlanMixedCanastas(plan);
  const bool planCanasta = nat + mix > 0;
  const CardCode* partnerHistory = m_rState.m_oRecord.seats[m_nPartner].meldHistory;
  int longRow = -1;
  // The longest unfinished row of three to six cards; equal lengths leave the higher rank.
  for (int row = ACEHIGH; row >= FOUR; --row) {
    const int total = plan.rows[row][0];
    if (total >= 3 && total <= 6 && (longRow < 0 || total > plan.rows[longRow][0])) longRow = row;
  }
  const int longCount = longRow < 0 ? 0 : plan.rows[longRow][0];
  int score = 0;
  for (int rank = ACEHIGH; rank >= FOUR; --rank) {
    const int k = CountInPlanHand(plan, rank);
    const int row = plan.rows[rank][0];
    // A single card that would fit one of the team's unfinished rows is charged for staying in the
    // hand. The charge is highest for the longest row: with rows of six and five, holding a card
    // for the six costs 150 and one for the five costs 120.
    if (k == 1) {
      if (row >= 3 && row <= 6) {
        if (rank == longRow || row == longCount)
          score -= 150;
        else if (row == 4 && longCount < 6)
          score -= 10;
        else if (row == 5)
          score -= 120;
        else if (CanastaState::CountRankOfSuit(partnerHistory, N, rank, ANY_SUIT) >= 2 || (beginner && Random(10) < 4))
          score -= 10;
      }
    } else if (k == 2) {
      // A natural pair is kept for taking the pile, so its worth grows with the pile: 50 below ten
      // cards and 100 from ten. While the pile is frozen a pair is the way in, and these become
      // 100 and 200. Two or more of the rank in the partner's meld history turn an unfrozen
      // small-pile pair into a loss of 100.
      if (!m_bFrozen || (beginner && Random(10) != 0)) {
        if (p < 10 || (beginner && Random(10) > 2)) {
          if (CanastaState::CountRankOfSuit(partnerHistory, N, rank, ANY_SUIT) >= 2)
            score -= 100;
          else if (beginner && row >= 3 && Random(10) <= 2)
            score -= 10;
          else
            score += 50;
        } else {
          score += 100;
        }
      } else {
        score += p > 9 ? 200 : 100;
      }
    } else if (k == 3 || k == 4) {
      // Cards that could go straight onto an unfinished row cost 100. Otherwise, with the pile
      // open, holding a set is mildly good in a hand below eight cards and costs 200 from ten,
      // which pushes large hands to meld.
      if (row >= 3 && row <= 6) {
        score -= 100;
      } else if (OpponentsRowNaturals(rank) < 3) {
        if (!m_bFrozen) {
          if (!planCanasta) score += 10;
          if (h < 8)
            score += 10;
          else if (h < 10)
            score -= 100;
          else
            score -= 200;
        } else if (expert) {
          score += 75;
        } else if (beginner && Random(10) <= 2) {
          score -= 10;
        } else {
          score += 50;
        }
      } else if (!m_bFrozen) {
        if (m_nUrgency == 2)
          score -= 50;
        else if (beginner || (m_nSkill == 2 && Random(10) <= 3))
          score -= 10;
        else
          score += 10;
      }
    } else if (k == 5 || k == 6) {
      // Big groups left unmelded are charged heavily, and seven or more, a canasta still in the
      // hand, most of all.
      score -= 300;
    } else if (k >= 7) {
      score -= 1000;
    }
  }

  // Canastas.
  if (!expert) {
    score += 500 * nat + 300 * mix;
  } else {
    int onTable = 0;  // canastas whose wild cards are all on the table already
    for (int row = FOUR; row <= ACEHIGH; ++row) {
      if (plan.rows[row][0] < 7) continue;
      const CardCode* real = m_rState.GetMeldRow(m_nTeam, row);
      if (plan.rows[row][1] == CanastaState::CountRankOfSuit(real, CANASTA_ROW_SLOTS, TWO, ANY_SUIT) &&
          plan.rows[row][2] == CanastaState::CountRankOfSuit(real, CANASTA_ROW_SLOTS, JOKER, ANY_SUIT))
        ++onTable;
    }
    const bool teamHas = m_rState.HasCanasta(m_nTeam);
    if (m_nUrgency == 2) {
      if (!teamHas && planCanasta) score += 200;
      score += 500 * nat + 300 * mix;
    } else {
      // Suppose the team already has a canasta and urgency is 0. A mixed canasta whose wild cards
      // were on the table before gives 40 + 260 = 300, but one that takes a wild card from the
      // hand gives 40. Experts thus finish rows with naturals while there is time.
      const int mixValue = m_nUrgency == 1 ? 150 : 40;
      const int firstMixed = m_nUrgency == 1 ? 150 : 260;
      const int perOnTable = m_nUrgency == 1 ? 150 : 260;
      score += 500 * nat + mixValue * mix;
      if (!teamHas) {
        if (nat > 0) {
          score += 200;
        } else if (mix > 0) {
          score += firstMixed;
          --onTable;
        }
      }
      score += perOnTable * onTable;
    }
  }
  // With the stock nearly gone a canasta is worth far more than the usual bonus, as few turns
  // remain to make one.
  if (!beginner && m_rState.GetDrawPileCount() < 4) score += 2000 * (nat + mix);

  // Wild cards kept.
  const int d = CountInPlanHand(plan, TWO);
  const int j = CountInPlanHand(plan, JOKER);
  // Wild cards in the hand are worth most before the opponents have melded. Once an opposing
  // canasta or row of six threatens, two twos fall from 320 to 70, so melding them becomes
  // attractive.
  if (!expert) {
    if (!m_rState.GetHasMelded(m_nOpponents)) {
      score += 320 * d + 301 * j;
    } else if (d + j < 5) {
      bool threat = m_rState.HasCanasta(m_nOpponents);
      for (int row = FOUR; row <= ACEHIGH; ++row)
        if (m_rState.GetRowCount(m_nOpponents, row) >= 6) threat = true;
      score += threat ? 35 * d + 30 * j : 160 * d + 151 * j;
    } else {
      score -= 30 * d + 35 * j;
    }
  } else if (d + j < 5) {
    // Indexed by urgency. Four twos at urgency 0 are worth 1280, but a fifth turns the sum into
    // -1500, so hoarding is cut off at four.
    static const int kDeuce[3] = {320, 210, 35};
    static const int kJoker[3] = {301, 201, 30};
    score += kDeuce[m_nUrgency] * d + kJoker[m_nUrgency] * j;
  } else {
    score -= 300 * d + 310 * j;
  }

  // Safe discards.
  const int g = CountGoodDiscards(plan);
  const bool blackThree = CountInPlanHand(plan, THREE) > 0;
  // Having few good discards hurts in proportion to the pile that might be given away. With twelve
  // cards in it and no good discard the loss is 240, or 120 if a black three is at hand to block
  // the next player.
  if (g == 0)
    score -= (blackThree ? 10 : 20) * p;
  else if (g == 1)
    score -= (blackThree ? 5 : 10) * p;
  else if (g == 2)
    score -= (blackThree ? 2 : 4) * p;
  score += 10 * g;

  if (!beginner) {
    // Adding naturals from the hand to a row beyond seven cards is charged for every natural in
    // that row: an eighth on seven naturals costs 800.
    for (int row = FOUR; row <= ACEHIGH; ++row) {
      if (plan.rows[row][0] <= 7) continue;
      const int naturals = PlanNaturals(plan, row);
      const int onTable =
          CanastaState::CountRankOfSuit(m_rState.GetMeldRow(m_nTeam, row), CANASTA_ROW_SLOTS, row, ANY_SUIT);
      if (naturals > onTable) score -= 100 * naturals;
    }
    // Keeps the hand from running short. At three cards an expert loses 100 + 150 = 250, the
    // others 75 + 120 = 195.
    if (h < 7) score -= expert ? 100 + 50 * (6 - h) : 75 + 40 * (6 - h);
  }
  if (expert) {
    for (int row = FOUR; row <= ACEHIGH; ++row) {
      // A row with exactly one two or exactly one joker costs 91, once even if it has both. The
      // single point for longer natural rows mostly settles ties.
      if (plan.rows[row][0] >= 3 && (plan.rows[row][1] == 1 || plan.rows[row][2] == 1)) score -= 91;
      if (plan.rows[row][0] >= 4 && plan.rows[row][1] + plan.rows[row][2] == 0) score += 1;
    }
  }
  return score;
}

// How risky it is to give this rank to the next player, lower being riskier. The first test that
// applies decides, so the order matters: a card known to be in that hand outweighs any earlier
// discard of the rank. With nothing known the pile's size decides, -7 for nine cards.
int CanastaAI::DangerLadder(int rank, int p) const {
  const CanastaSeatRecord& next = m_rState.m_oRecord.seats[m_nLeft];
  if (CanastaState::CountRankOfSuit(next.knownCards, N, rank, ANY_SUIT) > 0) return -5;
  if (CanastaState::CountRankOfSuit(next.declinedCards, N, rank, ANY_SUIT) > 0) return 2;
  const int discarded = CanastaState::CountRankOfSuit(next.discardHistory, N, rank, ANY_SUIT);
  if (discarded >= 2) return 2;
  if (discarded == 1) return 1;
  if (p >= 14) return -8;
  if (p >= 9) return -7;
  if (p >= 7) return -5;
  return -1;
}

// Rates giving up a card, higher being better; CountGoodDiscards takes anything above zero as
// good. The card is still in the plan's hand, so k includes it. Suits play no part, which lets
// callers rate a rank once.
int CanastaAI::RateDiscard(CardCode card, const CanastaMeldPlan& plan) {
  const int r = GetRank(card);
  const int p = m_rState.GetDiscardPileCount();
  const int s = m_rState.GetDrawPileCount();
  const int k = CountInPlanHand(plan, r);
  const bool beginner = m_nSkill == 1;
  const bool expert = m_nSkill == 3;
  const bool melded = m_rState.GetHasMelded(m_nTeam);
  const bool oppMelded = m_rState.GetHasMelded(m_nOpponents);
  const int minimum = m_rState.GetInitialMeldMinimum(m_nTeam);

  if (r == TWO || r == JOKER) {
    const bool deuce = r == TWO;
    // x counts the team's own started rows and y the opponents' rows that contain naturals.
    int x = 0, y = 0;
    for (int row = FOUR; row <= ACEHIGH; ++row) {
      if (plan.rows[row][0] > 0) ++x;
      if (OpponentsRowNaturals(row) > 0) ++y;
    }
    int v;
    if (!melded) {
      if (!expert) {
        v = deuce ? -11 : -12;
      } else {
        v = deuce ? -20 : -30;
        // A large pile makes even a wild card thinkable, less so under a high minimum: a two with
        // eighteen cards in the pile and a minimum of 120 gets -2 - 2 = -4.
        if (p >= 14) {
          v = p >= 18 ? (deuce ? -2 : -3) : (deuce ? -3 : -4);
          if (minimum >= 120) v -= 2;
          else if (minimum >= 90) v -= 1;
        }
      }
      if (!m_bFrozen) {
        if (expert && p > 7 && oppMelded) {
          v = deuce ? 1 : 0;
          if (minimum >= 120) v -= 2;
          else if (minimum >= 90) v -= 1;
        }
        // When the opponents have rows in seven or eight of the eleven ranks, most naturals would
        // feed them, so a two becomes the better discard.
        if (!beginner && deuce && y >= (expert ? 7 : 8)) v = 6;
      }
      return v;
    }
    if (!m_bFrozen) {
      if (y > 2 && ((x > 1 && y > 4) || y > 7)) {
        // Whole-number ratios of rows: y must be about twice x, or two and a half times for the
        // expert's better value. With x = 2 and y = 5 a two gets -1; with y = 6 an expert gives it
        // 1.
        if (!beginner && 199 * x <= 100 * y) {
          if (expert && 251 * x <= 100 * y) return deuce ? 1 : 0;
          return deuce ? -1 : -4;
        }
        if (beginner && 165 * y <= 100 * x) return deuce ? -3 : -4;
      }
      if (expert && p > 14) return deuce ? -2 : -3;
      return deuce ? -5 : -6;
    }
    if (expert && p >= 15) return deuce ? 0 : -1;
    if (expert && p >= 11) return deuce ? -1 : -2;
    return deuce ? -3 : -4;
  }

  // A black three on top stops the next player from taking the pile, so its value rises with the
  // pile. Later tests override earlier ones: at twelve cards an expert goes from 1 to 3 to 4.
  if (r == THREE) {
    int v = 0;
    if (p < 5) v = -1;
    if (p < 2) v = -2;
    if (p > 10) v = 1;
    if (expert && p > 8) v = 3;
    if (expert && p > 11) v = 4;
    if ((k < 3 || k == 4) && PlanHasCanasta(plan)) {
      // Counts the naturals whose rank has fewer than four cards in hand and row together. With a
      // canasta made and fewer than three such cards, going out is near and the three should leave
      // the hand.
      int loose = 0;
      for (int i = 0; i < N && plan.hand[i] != EMPTY_CARD; ++i) {
        const int rank = GetRank(plan.hand[i]);
        if (rank >= FOUR && rank <= ACEHIGH && CountInPlanHand(plan, rank) + plan.rows[rank][0] < 4) ++loose;
      }
      if (loose < 3) v = 5;
    }
    return v;
  }

  if (r < FOUR || r > ACEHIGH) return Assert("false", __FILE__, __LINE__), 0;

  const int row = plan.rows[r][0];
  // The rank is of use to the seat's own side: the team has a row of it, or an expert whose team
  // has melded holds three.
  const bool kept = row > 0 || (expert && melded && k >= 3);
  const int theirNaturals = OpponentsRowNaturals(r);
  const bool theirs = theirNaturals > 0;
  const int m = m_rState.GetRowCount(m_nOpponents, r);
  const CanastaSeatRecord& next = m_rState.m_oRecord.seats[m_nLeft];
  const int nextCount = m_rState.GetHandCount(m_nLeft);
  const int nextKnown = CanastaState::CountRankOfSuit(next.knownCards, N, r, ANY_SUIT);
  const bool oppCanasta = m_rState.HasCanasta(m_nOpponents);
  int v = 0;
  // Taking a frozen pile needs a natural pair, so a rank the opponents have melded is less
  // dangerous here than with an open pile. Spare cards for an own finished canasta are the best
  // choice.
  if (m_bFrozen) {
    if (kept && row >= 7 && !beginner)
      v = p < 4 ? 4 : 15;
    else if (!theirs)
      v = kept ? 4 : DangerLadder(r, p);
    else
      v = kept ? 8 : (theirNaturals < 4 ? 5 : 6);
  } else {
    bool decided = false;
    // A pile this small gives the next player little beyond the card itself, so the size of the
    // opponents' row decides. This is skipped by an expert when they have a canasta and the next
    // player is down to one card, as the gift could let them go out.
    if (!(expert && oppCanasta && nextCount <= 1)) {
      const bool threeInPile = CanastaState::CountRankOfSuit(m_rState.m_oRecord.discardPile, N, THREE, ANY_SUIT) > 0;
      if (p == 0 || (p == 1 && !threeInPile)) {
        decided = true;
        // The seventh card would complete their canasta, while a row already past six gains little
        // from another.
        if (m == 6 && !beginner)
          v = -18;
        else if (m > 6)
          v = 11;
        else if (m == 3)
          v = 10;
        else if (m == 4)
          v = 9;
        else if ((m == 5 || (beginner && m == 6)) && oppCanasta && PlanHasCanasta(plan))
          v = expert ? (Random(10) == 0 ? 1 : -2) : (beginner ? 5 : (Random(10) == 0 ? 2 : -1));
        else if (expert && !theirs && nextKnown >= 2)
          v = -5;
        else if (expert && !theirs && nextKnown == 1)
          v = (nextCount >= 2 && nextCount <= 3 && oppCanasta) ? -4 : 3;
        else if (!expert && nextKnown >= 1)
          v = -4;
        else
          decided = false;
      }
    }
    if (!decided) {
      // With an open pile the opponents' own row can let them take it. A row of six is the worst
      // case, since the discard also completes a canasta.
      if (theirs) {
        if (!expert)
          v = -10;
        else if (m < 5)
          v = -11;
        else if (m == 5)
          v = -13;
        else if (m == 6)
          v = -18;
        else
          v = (p < 2 && nextCount > 2) ? 5 : -9;
      } else if (!kept) {
        v = DangerLadder(r, p);
      } else if (row >= 7) {
        // Further cards for an own finished canasta are spare. Experts still hold them back while
        // the pile is small and release them as it grows.
        if (!expert) {
          v = 7;
        } else {
          v = p < 3 ? -3 : -2;
          if (p >= 4) v = 1;
          if (p >= 5) v = 2;
          if (p >= 7) v = 6;
          if (p >= 10) v = 15;
        }
      } else if (!expert) {
        // Finds the longest unfinished row, counting cards in the hand as well except for
        // beginners. Cards for that row, or one as long, are given up slightly less readily once
        // it has more than four cards.
        int best = -1;
        for (int b = ACEHIGH; b >= FOUR; --b) {
          const int total = plan.rows[b][0];
          const int size = beginner ? total : total + CountInPlanHand(plan, b);
          if (size < 3 || size > 6) continue;
          if (best < 0 || total > plan.rows[best][0]) best = b;
        }
        v = (best >= 0 && (r == best || row == plan.rows[best][0]) && plan.rows[best][0] > 4) ? 2 : 3;
      } else {
        // Experts measure by naturals, which favours rows that can still become natural canastas.
        // Cards for the best such row start lower while the pile is small.
        int best = -1;
        for (int b = ACEHIGH; b >= FOUR; --b) {
          const int size = PlanNaturals(plan, b) + CountInPlanHand(plan, b);
          if (size < 3 || size > 7) continue;
          if (best < 0 || PlanNaturals(plan, b) > PlanNaturals(plan, best)) best = b;
        }
        if (best >= 0 && (r == best || PlanNaturals(plan, r) == PlanNaturals(plan, best)) &&
            PlanNaturals(plan, r) + k > 4) {
          v = p < 3 ? -4 : -3;
          if (p >= 5) v = 0;
          if (p >= 7) v = 2;
          if (p >= 10) v = 5;
        } else {
          v = p < 3 ? -2 : -1;
          if (p >= 5) v = 1;
          if (p >= 7) v = 3;
          if (p >= 10) v = 4;
        }
      }
    }
  }

  // Breaking up a group costs extra unless its row is already a canasta.
  if (k > 1 && row < 7) v -= 2;
  // Before the first meld, groups are needed to reach the minimum. A pair of aces loses 2 + 3 + 2
  // = 7 with the charge above, and three nines lose 2 + 9 = 11.
  if (!beginner && !melded) {
    if (k > 2) v -= r < 8 ? 2 : 9;
    if (k == 2 && r > 7) v -= 3;
    if (r == ACEHIGH && k > 1) v -= 2;
  }
  if (expert && p > 3) {
    const CanastaStateRecord& rec = m_rState.m_oRecord;
    // Two packs hold eight cards of a rank; those accounted for are taken off. Cards known in the
    // next player's hand are left in, as they are the danger being measured. With two in the hand
    // and one in the pile, five are outstanding.
    int outstanding = 8 - k - PlanNaturals(plan, r) - theirNaturals -
                      CanastaState::CountRankOfSuit(rec.discardPile, N, r, ANY_SUIT) -
                      CanastaState::CountRankOfSuit(rec.seats[m_nPartner].knownCards, N, r, ANY_SUIT) -
                      CanastaState::CountRankOfSuit(rec.seats[m_nRight].knownCards, N, r, ANY_SUIT);
    ASSERT(outstanding <= 8);
    ASSERT(outstanding >= 0);
    // The clamp keeps the table index below valid if the counts ever add up to more than eight.
    if (outstanding < 0) outstanding = 0;
    // While the stock is large, some unseen cards lie there and not in a hand. Five outstanding
    // become 5 * 2 / 3 = 3, which adds 1 from the table.
    if (s >= 41)
      outstanding = outstanding * 2 / 3;
    else if (s >= 31)
      outstanding = outstanding * 4 / 5;
    if (!m_bFrozen && theirs) {
      v -= 4;
    } else {
      static const int kByOutstanding[8] = {5, 3, 2, 1, 0, -1, -2, -3};
      v += kByOutstanding[outstanding > 7 ? 7 : outstanding];
      if (outstanding == 1 && m_bFrozen) v += 1;
    }
    // A known pair can take the pile even when it is frozen; a single known card is less of a
    // threat then, hence the smaller charge.
    if (nextKnown >= 2)
      v -= 7;
    else if (nextKnown == 1 && !m_bFrozen)
      v -= 5;
    else if (nextKnown == 1 && outstanding > 1)
      v -= 3;
  }
  if (expert && !oppMelded) {
    if (r < 8) v += 1;
    if (r == ACEHIGH) v -= 1;
  }
  return v;
}

// Picks the best rated card of the plan's hand, or EMPTY_CARD when nothing is left to discard.
CardCode CanastaAI::ChooseDiscard(const CanastaMeldPlan& plan) {
  const int h = PlanHandCount(plan);
  if (h == 0) return EMPTY_CARD;
  // Lower levels sometimes throw a card at random, one time in three or in eleven, but not when a
  // person is their partner.
  if (!m_rState.IsHuman(m_nPartner)) {
    if ((m_nSkill == 1 && Random(3) == 0) || (m_nSkill == 2 && Random(11) == 0)) return plan.hand[Random(h)];
  }
  int values[N];
  int best = 0;
  for (int i = 0; i < h; ++i) {
    // Each rating is stored because RateDiscard can draw random numbers: rating a card again for
    // the tie count might give another value.
    values[i] = RateDiscard(plan.hand[i], plan);
    if (i == 0 || values[i] > best) best = values[i];
  }
  int ties = 0;
  for (int i = 0; i < h; ++i)
    if (values[i] == best) ++ties;
  // The countdown moves only on tied cards, so the random number picks among them.
  int pick = Random(ties);
  for (int i = 0; i < h; ++i)
    if (values[i] == best && pick-- == 0) return plan.hand[i];
  return plan.hand[0];
}

// --- Decisions ---------------------------------------------------------------

bool CanastaAI::TakeDecision(int seat, CanastaMeldPlan& plan, int skill, bool noStock) {
  // Decides whether to take the discard pile and, if so, leaves the take in the plan. After a
  // false return the plan may already have the top card in its hand, so it should not be used as a
  // result.
  Prepare(seat, plan, skill);
  const CardCode top = m_rState.GetDiscardPileTopCard();
  if (top == EMPTY_CARD) return false;
  const int r = GetRank(top);
  if (r == TWO || r == THREE || r == JOKER) return false;
  // The computer only proposes what the rules allow.
  int reason = 0;
  if (!m_rState.CanTakeDiscardPile(m_nSeat, top, reason)) return false;
  const int p = m_rState.GetDiscardPileCount();
  const int h = PlanHandCount(plan);
  const int k = CountInPlanHand(plan, r);
  const int w = CanastaState::CountWildCards(plan.hand, N);
  const int t = plan.rows[r][0];
  if (!m_rState.GetHasMelded(m_nTeam)) {
    // The first meld takes the pile with a natural pair, so a single matching card is not enough.
    if (k <= 1) return false;
    // The top card joins the plan's hand so that the search can meld it like any other. Passing
    // its rank makes RateInitialMeld insist that it is used with two more naturals.
    AddCard(plan.hand, N, top);
    m_bFound = false;
    m_nBestScore = 0;
    FindInitialMeld(plan, ACEHIGH, r);
    if (!m_bFound) return false;
    plan = m_oBest;
    return true;
  }
  if (m_bFrozen && k < 2) return false;
  // With an open pile the top card needs a row of three, a pair, or one natural with a wild card.
  // The building code at the end relies on this.
  if (!m_bFrozen && t < 3 && (k == 0 || (k == 1 && w == 0))) return false;
  const bool canasta = PlanHasCanasta(plan);
  // Refuses a take that would strand the team with few cards and no canasta. With three cards in
  // the hand, one in the pile, a pair to match and no wild card, 2 + 0 + 0 + 1 = 3 is far from
  // seven.
  if (h + p <= 4 && h > 1 && !canasta && (m_bFrozen || t == 0) && (k > 1 || (k == 1 && w > 0)) && k + t + w + 1 < 7)
    return false;
  if (h == 1 && p == 1 && t > 2 && !canasta && k + t + 1 < 7) return false;
  if (m_nSkill > 1) {
    if (!noStock) {
      const CardCode under = p >= 2 ? m_rState.m_oRecord.discardPile[p - 2] : EMPTY_CARD;
      // A pile of one or two cards is usually not worth showing a meld for. It is still taken if
      // row and hand together pass four cards, or make exactly four while no other rank stands at
      // five or six.
      if ((p == 1 && (k < 2 || h < 8)) || (p == 2 && !CanastaState::IsWildCard(under) && (k < 2 || h < 7))) {
        if (t + k < 4) return false;
        if (t + k == 4) {
          for (int rank = FOUR; rank <= ACEHIGH; ++rank) {
            const int total = plan.rows[rank][0] + CountInPlanHand(plan, rank);
            if (rank != r && (total == 5 || total == 6)) return false;
          }
        }
        if (t > 6) return false;
      }
      if ((p == 3 || p == 4) && t < 3 && k == 1) return false;
    } else if (t < 3 && p <= 4) {
      const int theirs = m_rState.GetHandCount(m_nLeft) + m_rState.GetHandCount(m_nRight);
      const int ours = m_rState.GetHandCount(m_nSeat) + m_rState.GetHandCount(m_nPartner);
      // The small pile is left when the opponents hold at least five sixths as many cards as this
      // side, for example ten against twelve, and the hand has no joker and fewer than two wilds.
      if (12 * theirs >= 10 * ours && w < 2 && CountInPlanHand(plan, JOKER) == 0) return false;
    }
  }
  // The take: the top card into its row, and what makes the row legal.
  ++plan.rows[r][0];
  if (m_bFrozen) {
    AddToPlan(plan, r, r);
    AddToPlan(plan, r, r);
  } else if (plan.rows[r][0] <= 2) {
    // A pair from the hand is preferred, since it saves the wild card.
    if (k >= 2) {
      AddToPlan(plan, r, r);
      AddToPlan(plan, r, r);
    } else {
      // The natural goes down first because AddWildChecked wants two naturals in the row.
      AddToPlan(plan, r, r);
      AddWildChecked(plan, CountInPlanHand(plan, JOKER) > 0 ? JOKER : TWO, r);
    }
  }
  return true;
}

bool CanastaAI::ChooseDraw(int seat, CanastaMeldPlan& plan, int skill) { return TakeDecision(seat, plan, skill, false); }

bool CanastaAI::ChooseTakeWithoutStock(int seat, CanastaMeldPlan& plan, int skill) {
  return TakeDecision(seat, plan, skill, true);
}

// Plans the melds of a turn and returns the discard. The order matters: going out ends the turn's
// planning, an opening must be found before anything can be added to it, and the discard is chosen
// from what the final plan leaves.
CardCode CanastaAI::PlanTurn(int seat, CanastaMeldPlan& plan, int skill) {
  Prepare(seat, plan, skill);
  // An answer of 0, the partner's no, skips the search for going out.
  if (m_rState.m_oRecord.seats[m_nSeat].goOutAnswer != 0) {
    FindGoingOut(plan, ACEHIGH);
    if (m_bFound) {
      plan = m_oBest;
      // At most one card is left, so the first slot is the discard or EMPTY_CARD.
      return plan.hand[0];
    }
  }
  if (!m_rState.GetHasMelded(m_nTeam)) {
    m_bFound = false;
    m_nBestScore = 0;
    FindInitialMeld(plan, ACEHIGH, 0);
    // If no opening exists or it costs too many cards, the plan is still as dealt to the search,
    // and the discard comes from the full hand.
    if (!m_bFound || (m_nSkill > 1 && !IsOpeningAllowed(m_oBest, false))) return ChooseDiscard(plan);
    plan = m_oBest;
  }
  ReduceLargeHand(plan);
  // The plan without further melds sets the score to beat, so the seat can decide to meld nothing
  // more.
  m_oBest = plan;
  m_nBestScore = ScorePlan(plan);
  ImproveMelds(plan, ACEHIGH);
  plan = m_oBest;
  return ChooseDiscard(plan);
}

// Checks on a throwaway plan that going out is possible, then whether catching the opponents is
// worth the partner's loss.
bool CanastaAI::WantsToAskGoOut(int seat, int skill) {
  CanastaMeldPlan plan;
  Prepare(seat, plan, skill);
  FindGoingOut(plan, ACEHIGH);
  if (!m_bFound || m_rState.GetHandCount(m_nSeat) <= 1) return false;
  if (m_nSkill == 1) return true;
  const int mine = m_rState.GetHandCount(m_nSeat);
  const int partner = m_rState.GetHandCount(m_nPartner);
  const int theirs = m_rState.GetHandCount(m_nLeft) + m_rState.GetHandCount(m_nRight);
  // With the stock almost gone the seat asks only if the partner has the larger hand, of nine
  // cards or more.
  if (m_rState.GetDrawPileCount() <= 3) return partner > mine && partner >= 9;
  if (!m_rState.HasCanasta(m_nOpponents) && partner >= 3) return true;
  // Seven cards with the partner against four with the opponents pass, as 700 is at least 620.
  return partner >= 8 || 100 * partner >= 155 * theirs;
}

// Returns 1 for yes and 0 for no, from the real hand and rows; Prepare is not needed.
int CanastaAI::DecideGoOutAnswer(int seat, int /*skill*/) {
  const CardCode* hand = m_rState.GetPlayerHand(seat);
  const int team = CanastaState::TeamOf(seat);
  const int wild = CanastaState::CountWildCards(hand, N);
  // Two wild cards are too much to be caught with, and could still be melded.
  if (wild > 1) return 0;
  const int asker = m_rState.GetHandCount(CanastaState::PartnerSeat(seat));
  for (int rank = FOUR; rank <= ACEHIGH; ++rank) {
    const int row = m_rState.GetRowCount(team, rank);
    const int own = CanastaState::CountRankOfSuit(hand, N, rank, ANY_SUIT);
    // Says no when the answering hand could bring a row to six or more and the asker still has
    // over three cards: a row of four with two more in the hand is enough.
    if (row <= 5 && row + own > 5 && asker > 3) return 0;
    const int rowWild = CanastaState::CountWildCards(m_rState.GetMeldRow(team, rank), CANASTA_ROW_SLOTS);
    // One more card would finish this canasta, so the partner is asked to wait.
    if (row == 6 && (own > 0 || (wild > 0 && rowWild < 3))) return 0;
  }
  return 1;
}

// Runs the same search for seat 0. It overwrites the working members, so it must not be called in
// the middle of another decision.
bool CanastaAI::CanSouthGoOut() {
  CanastaMeldPlan plan;
  Prepare(0, plan, m_rState.Hooks().GetSkillOption());
  FindGoingOut(plan, ACEHIGH);
  return m_bFound;
}

// Fills in a remark for a game event and returns whether there is one to make. The event's own
// seat speaks if it is a computer player; otherwise a computer seat is picked at random.
bool CanastaAI::ChooseChat(int event, CardRemark& chat) {
  const CanastaStateRecord& r = m_rState.m_oRecord;
  const int e = r.pendingSeat;
  const bool human = e >= 0 && m_rState.IsHuman(e);
  auto ownOrHuman = [&](int own, int forHuman) { return human ? forHuman : own; };
  chat = CardRemark{};
  int speaker = (e < 0 || human) ? m_rState.Hooks().PickRandomComputerSeat(Random(4)) : e;
  // A human's partner does not cheer the other side's luck for them.
  if (human && speaker == 2 && event != CANASTA_EVENT_GAME_OVER) speaker = Random(2) != 0 ? 1 : 3;
  const int good = ownOrHuman(CANASTA_SIT_GOOD_FOR_ME, CANASTA_SIT_GOOD_FOR_HUMAN_OPPONENT);
  switch (event) {
    case CANASTA_EVENT_RED_THREE:
      if (human) speaker = Random(2) != 0 ? 1 : 3;
      chat = {speaker, good, good, 0.25, 0.5};
      break;
    case CANASTA_EVENT_INITIAL_MELD:
      chat = {speaker, good, -1, 0.0, (e >= 0 && r.meldMinimum[CanastaState::TeamOf(e)] == 120) ? 0.75 : 0.5};
      break;
    case CANASTA_EVENT_BIG_PILE:
      chat = {speaker, ownOrHuman(CANASTA_SIT_I_TAKE_DISCARDS, CANASTA_SIT_YOU_TAKE_DISCARDS), good, 0.0, 0.75};
      break;
    case CANASTA_EVENT_MIDDLE_PILE: chat = {speaker, good, -1, 0.0, 0.5}; break;
    case CANASTA_EVENT_SMALL_PILE: chat = {speaker, good, -1, 0.0, 0.25}; break;
    case CANASTA_EVENT_CANASTA:
      // A canasta that empties the hand gets no remark here.
      if (e >= 0 && m_rState.GetHandCount(e) == 0) return false;
      chat = {speaker, ownOrHuman(CANASTA_SIT_I_MAKE_CANASTA, CANASTA_SIT_YOU_MAKE_CANASTA), good, 0.25, 0.75};
      break;
    case CANASTA_EVENT_ASK: chat = {e, CANASTA_SIT_MAY_I_GO_OUT, -1, 0.0, 1.0}; break;
    case CANASTA_EVENT_ANSWER_NO: chat = {e, CANASTA_SIT_NO, -1, 0.0, 1.0}; break;
    case CANASTA_EVENT_ANSWER_YES: chat = {e, CANASTA_SIT_YES, -1, 0.0, 1.0}; break;
    case CANASTA_EVENT_WENT_OUT:
      chat = {speaker, ownOrHuman(CANASTA_SIT_I_AM_OUT, CANASTA_SIT_YOU_ARE_OUT), good, 0.25, 1.0};
      break;
    case CANASTA_EVENT_GAME_OVER: {
      const int team = e >= 0 ? CanastaState::TeamOf(e) : 0;
      // The difference is seen from the event seat's team, or from team 0 without a seat. At 5200
      // to 4900 the margin of 300 counts as barely won.
      const int d = r.score[team] - r.score[1 - team];
      if (d == 0) {
        chat = {speaker, CANASTA_SIT_TIED, -1, 0.25, 1.0};
        break;
      }
      const int winners = d > 0 ? team : 1 - team;
      const int margin = d > 0 ? d : -d;
      const int family = margin >= 1500 ? 0 : (margin <= 400 ? 1 : 2);  // big, barely, plain
      // The human's partnership is the one with a person in it.
      const bool humanSide = m_rState.IsHumanTeam(winners == 0 ? 0 : 1);
      if (humanSide) {
        static const int kPartners[3] = {CANASTA_SIT_PARTNERS_WIN_BIG, CANASTA_SIT_PARTNERS_WIN_BARELY,
                                         CANASTA_SIT_PARTNERS_WIN};
        // The remark comes from the person's partner, so the person's seat is found first, trying
        // one seat of the winning pair and then the other.
        int human0 = winners == 0 ? 0 : 1;
        if (!m_rState.IsHuman(human0)) human0 = CanastaState::PartnerSeat(human0);
        chat = {CanastaState::PartnerSeat(human0), kPartners[family], CANASTA_SIT_GOOD_FOR_ME, 0.25, 1.0};
      } else {
        static const int kOpponents[3] = {CANASTA_SIT_OPPONENTS_WIN_BIG, CANASTA_SIT_OPPONENTS_WIN_BARELY,
                                          CANASTA_SIT_OPPONENTS_WIN};
        // The event's seat speaks if it is a computer player on the winning side; otherwise one of
        // the two winning seats is drawn at random.
        const int seat = (e >= 0 && CanastaState::TeamOf(e) == winners && !human)
                             ? e
                             : (winners == 0 ? 0 : 1) + 2 * Random(2);
        chat = {seat, kOpponents[family], CANASTA_SIT_GOOD_FOR_ME, 0.25, 1.0};
      }
      break;
    }
    default: return false;
  }
  // A negative seat or situation means there is nobody to speak or nothing to say.
  return chat.seat >= 0 && chat.situation >= 0;
}
