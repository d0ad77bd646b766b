#include "Card/rummy/rummyai.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "Card/rummy/rummystate.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/services.h"

namespace {

constexpr int N = RUMMY_FULL_HAND_SIZE;
// No plan from here lays out the must-meld card.
constexpr int NO_PLAN = INT_MIN / 2;
// What a visit of the search's walk answers.
constexpr int GO_ON = 0, KEEP = 1, STOP = 2;

uint64_t CardBit(CardCode card) { return IsRummyCard(card) ? 1ull << RummyCardIndex(card) : 0; }

}  // namespace

size_t RummyAI::KeyHash::operator()(const Key& key) const {
  uint64_t h = 0x9E3779B97F4A7C15ull;
  for (uint64_t word : key.words) {
    h ^= word + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h *= 0xBF58476D1CE4E5B9ull;
  }
  return static_cast<size_t>(h ^ (h >> 31));
}

RummyAI::RummyAI(RummyState& state, Random& random, int seat)
    : m_rState(state), m_rRandom(random), m_nSeat(seat & 1), m_nOtherSeat(1 - (seat & 1)) {}

bool RummyAI::LowCardsFive() const { return m_rState.Settings().lowCardsFive != 0; }

// --- The turn --------------------------------------------------------------------

void RummyAI::TakeTurn() {
  Prepare();
  RummyBlock& b = m_rState.block;
  RummySeatState& me = b.seat[m_nSeat];
  RummyHooks& hooks = m_rState.Hooks();
  if (!me.hasDrawn) {
    const int index = ChooseDiscardToTake();
    me.mustMeldCard = index >= 0 ? b.discards[index] : EMPTY_CARD;
    if (index >= 0)
      hooks.StartTakeDiscards(m_nSeat, index);
    else if (b.stock[0] != EMPTY_CARD)
      hooks.StartDrawFromStock(m_nSeat);
    else
      m_rState.Pass();
  } else if (!me.meldsDone) {
    ResetSearch();
    SearchMelds(m_aHand, m_nHandCount, me.mustMeldCard);
    hooks.StartMelds(m_nSeat, m_aBestPlan.data(), static_cast<int>(m_aBestPlan.size()));
  } else if (m_nHandCount > 0) {
    const CardCode card = ChooseDiscard();
    if (m_nHandCount == 1) DebugPrintf("AI discards last card!\n");
    hooks.Discard(m_nSeat, card);
  } else {
    hooks.Discard(m_nSeat, EMPTY_CARD);
  }
}

void RummyAI::Prepare() {
  const RummyBlock& b = m_rState.block;
  m_nPositions = 0;
  CopyCards(m_aHand, b.seat[m_nSeat].hand, N);
  m_nHandCount = CountRummyCards(m_aHand, N);
  CopyCards(m_aDiscards, b.discards, N);
  CopyCards(m_aOtherKnown, b.seat[m_nOtherSeat].knownCards, N);
  m_oTable.CopyFrom(b.melds);
  if (m_nSeat == 1)
    m_oLocations.Build(b.melds, m_aDiscards, m_aHand, m_aOtherKnown);
  else
    m_oLocations.Build(b.melds, m_aDiscards, m_aOtherKnown, m_aHand);
}

int RummyAI::ChooseDiscardToTake() {
  ResetSearch();
  const int base = SearchMeldsFree(m_aHand, m_nHandCount);
  const int n = CountRummyCards(m_aDiscards, N);
  int best = -1, choice = -1;
  for (int i = 0; i < n; ++i) {
    if (!m_rState.takeDis(m_nSeat, m_aDiscards, i, m_oLocations)) continue;
    const int rating = RateDiscardTake(i, base);
    // Of equal ratings the deepest card stays.
    if (rating > best) {
      best = rating;
      choice = i;
    }
  }
  m_nTakeRating = best;
  if (choice < 0) return -1;
  if (best == 0) return n > 0 && m_rState.takeDis(m_nSeat, m_aDiscards, n - 1, m_oLocations) ? n - 1 : -1;
  return choice;
}

int RummyAI::RateDiscardTake(int index, int base) {
  const int n = CountRummyCards(m_aDiscards, N);
  if (index < 0 || index >= n) return -1;
  CardCode candidate[2 * N + 1] = {};
  CopyCards(candidate, m_aHand, m_nHandCount);
  int count = m_nHandCount;
  for (int i = index; i < n && count < N; ++i) candidate[count++] = m_aDiscards[i];
  // Each candidate is rated on its own plans.
  ResetSearch();
  if (m_rState.Settings().topCardMustBeMelded || index != n - 1)
    return SearchMelds(candidate, count, m_aDiscards[index]) - base;
  return SearchMeldsFree(candidate, count) - base;
}

CardCode RummyAI::ChooseDiscard() {
  const CardCode must = m_rState.block.seat[m_nSeat].mustMeldCard;
  CardCode choice = EMPTY_CARD;
  int best = INT_MIN;
  for (int i = 0; i < m_nHandCount; ++i) {
    const CardCode card = m_aHand[i];
    if (card == must) continue;
    const int rating = RateDiscard(card);
    if (rating > best) {
      best = rating;
      choice = card;
    }
  }
  // Holding nothing but the card it had to meld, it lets that card go
  // rather than hold up the turn.
  if (choice == EMPTY_CARD && m_nHandCount > 0) choice = m_aHand[0];
  return choice;
}

int RummyAI::RateDiscard(CardCode card) const {
  const int r = GetRank(card), s = GetSuit(card);
  int rating = 0;
  if (r == ACEHIGH || r == KING) rating -= 10;
  if (r <= FOUR) rating += 2;
  const int same = CountCardsOfRank(m_aDiscards, N, r);
  if (same == 1) rating -= 5;
  if (same >= 2) rating -= 10;
  auto inPile = [this, s](int a, int b) {
    return a >= ACELOW && b <= ACEHIGH && HasCard(m_aDiscards, N, a, s) && HasCard(m_aDiscards, N, b, s);
  };
  if (inPile(r + 1, r + 2) || inPile(r - 1, r + 1) || inPile(r - 2, r - 1)) rating -= 5;
  return rating;
}

bool RummyAI::GetComment(int event, int seat, CardRemark& out) {
  if (seat < 0) return false;
  const bool own = seat == m_nSeat;
  int situation = -1, alternative = -1;
  double chance = 0.0, importance = 0.5;
  switch (event) {
    case RUMMY_EVENT_PASSED:
      situation = own ? 1084 : -1;
      importance = 1.0;
      break;
    case RUMMY_EVENT_HAND_OVER:
      alternative = own ? 1088 : 1164;
      chance = 1.0;
      importance = 0.75;
      break;
    case RUMMY_EVENT_GAME_OVER:
      alternative = own ? 1091 : 1167;
      chance = 1.0;
      importance = 0.75;
      break;
    case RUMMY_EVENT_BIG_MOVE:
      situation = own ? 1060 : 1061;
      break;
    case RUMMY_EVENT_ACE_SET:
      situation = (own ? 1027 : 1025) + static_cast<int>(m_rRandom.Range(2));
      break;
    default:
      break;
  }
  if (situation < 0 && alternative < 0) return false;
  out.seat = m_nSeat;
  out.situation = situation;
  out.alternativeSituation = alternative;
  out.alternativeChance = chance;
  out.importance = importance;
  return true;
}

// --- The search ----------------------------------------------------------------------

void RummyAI::ResetSearch() {
  m_aBestPlan.clear();
  m_nBestPoints = 0;
  for (auto& list : m_aMinMelds) list.clear();
  m_oMemo.clear();
}

void RummyAI::SetRoot(const CardCode* hand, int count) {
  m_aRoot.assign(hand, hand + std::min(count, N));
  // Each ply lays a card out or passes one over.
  const size_t plies = 2 * m_aRoot.size() + 1;
  if (m_aMinMelds.size() < plies) m_aMinMelds.resize(plies);
  m_nHeld = 0;
  m_nHeldCards = 0;
  for (size_t i = 0; i < m_aRoot.size(); ++i) {
    m_nHeld |= 1ull << i;
    m_nHeldCards |= CardBit(m_aRoot[i]);
  }
  m_oKey = Key();
}

const RummyMinMeld* RummyAI::GetMinMelds(int ply) const {
  return ply >= 0 && ply < static_cast<int>(m_aMinMelds.size()) ? m_aMinMelds[ply].data() : nullptr;
}

int RummyAI::FindMinMelds(int ply, CardCode card, const CardCode* hand, int count) {
  if (ply < 0) return 0;
  if (static_cast<int>(m_aMinMelds.size()) <= ply) m_aMinMelds.resize(ply + 1);
  m_nHeldCards = 0;
  for (int i = 0; i < count && i < N; ++i) m_nHeldCards |= CardBit(hand[i]);
  return FindMinMeldsHeld(ply, card);
}

int RummyAI::FindMinMeldsHeld(int ply, CardCode c) {
  std::vector<RummyMinMeld>& list = m_aMinMelds[ply];
  list.clear();
  const int r = GetRank(c), s = GetSuit(c);
  const bool low5 = LowCardsFive();
  auto holds = [this](int rank, int suit) {
    return rank >= TWO && rank <= ACEHIGH && (m_nHeldCards & CardBit(MakeCard(rank, suit)));
  };
  auto value = [low5](CardCode card) { return RummyMeld().GetCardValue(card, low5); };
  // Runs: the pairs of ranks that make a run with r (and for an ace also
  // with the low ace), in the order of the run-neighbour table.
  for (int rank : {r, r == ACEHIGH ? ACELOW : 0}) {
    if (rank == 0) continue;
    const int pairs[3][2] = {{rank - 2, rank - 1}, {rank - 1, rank + 1}, {rank + 1, rank + 2}};
    for (const auto& pair : pairs) {
      if (pair[0] < ACELOW || pair[1] > ACEHIGH || !holds(pair[0], s) || !holds(pair[1], s)) continue;
      int ranks[3] = {rank, pair[0], pair[1]};
      std::sort(ranks, ranks + 3);
      RummyMinMeld meld;
      for (int k = 0; k < 3; ++k) meld.card[k] = MakeCard(ranks[k] == ACELOW ? ACEHIGH : ranks[k], s);
      if (ranks[0] == ACELOW)
        meld.value = 6;
      else if (ranks[2] == ACEHIGH)
        meld.value = 35;
      else
        meld.value = value(meld.card[0]) + value(meld.card[1]) + value(meld.card[2]);
      list.push_back(meld);
    }
  }
  // Sets: c with each pair of the other suits that holds its rank.
  int others[3], n = 0;
  for (int suit = CLUBS; suit <= SPADES; ++suit)
    if (suit != s) others[n++] = suit;
  const int pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
  for (const auto& pair : pairs) {
    const int x = others[pair[0]], y = others[pair[1]];
    if (!holds(r, x) || !holds(r, y)) continue;
    RummyMinMeld meld;
    meld.card[0] = c;
    meld.card[1] = MakeCard(r, x);
    meld.card[2] = MakeCard(r, y);
    meld.value = r == ACEHIGH ? 45 : 3 * value(c);
    list.push_back(meld);
  }
  ASSERT(list.size() < RUMMY_MAX_MINMELDS);
  return static_cast<int>(list.size());
}

void RummyAI::Lay(int handIndex, int meld) {
  const CardCode card = m_aRoot[handIndex];
  m_oWork.melds[meld].Add(card);
  UpdateAccepts(meld);
  m_nHeld &= ~(1ull << handIndex);
  m_nHeldCards &= ~CardBit(card);
  m_oKey.words[handIndex / 16] |= static_cast<uint64_t>(meld + 1) << (handIndex % 16 * 4);
}

void RummyAI::TakeBack(int handIndex, int meld) {
  const CardCode card = m_aRoot[handIndex];
  m_oWork.melds[meld].Remove(card);
  UpdateAccepts(meld);
  m_nHeld |= 1ull << handIndex;
  if (!(m_oKey.words[4] & (1ull << handIndex))) m_nHeldCards |= CardBit(card);
  m_oKey.words[handIndex / 16] &= ~(0xFull << (handIndex % 16 * 4));
}

// The cards the meld takes: a set only its rank, a run only its suit.
void RummyAI::UpdateAccepts(int meld) {
  const RummyMeld& m = m_oWork.melds[meld];
  uint64_t accepts = 0;
  if (!m.IsEmpty()) {
    const int rank = GetRank(m.cards[0]), suit = GetSuit(m.cards[0]);
    for (int s = CLUBS; s <= SPADES; ++s)
      if (m.Accepts(MakeCard(rank, s))) accepts |= CardBit(MakeCard(rank, s));
    // A run grows only beside its ranks (the ace at either end).
    uint32_t ranks = 0;
    for (int i = 0; i < RUMMY_MELD_SIZE && m.cards[i] != EMPTY_CARD; ++i) {
      const int r = GetRank(m.cards[i]);
      ranks |= 1u << r;
      if (r == ACEHIGH) ranks |= 1u << ACELOW;
    }
    uint32_t beside = ((ranks << 1) | (ranks >> 1)) & ~ranks;
    if (beside & (1u << ACELOW)) beside |= 1u << ACEHIGH;
    for (int r = TWO; r <= ACEHIGH; ++r)
      if ((beside >> r & 1) && r != rank && m.Accepts(MakeCard(r, suit))) accepts |= CardBit(MakeCard(r, suit));
  }
  m_aAccepts[meld] = accepts;
}

int RummyAI::FindLayOff(CardCode card) const {
  const uint64_t bit = CardBit(card);
  for (int meld = 0; meld < RUMMY_MAX_MELDS; ++meld)
    if (m_aAccepts[meld] & bit) return meld;
  return -1;
}

void RummyAI::PassOver(int handIndex, bool over) {
  const uint64_t bit = 1ull << handIndex;
  if (over) {
    m_oKey.words[4] |= bit;
    m_nHeldCards &= ~CardBit(m_aRoot[handIndex]);
  } else {
    m_oKey.words[4] &= ~bit;
    m_nHeldCards |= CardBit(m_aRoot[handIndex]);
  }
}

namespace {

int IndexOf(const std::vector<CardCode>& root, CardCode card) {
  for (size_t i = 0; i < root.size(); ++i)
    if (root[i] == card) return static_cast<int>(i);
  return -1;
}

}  // namespace

// Walks the moves from a position, deciding the cards in hand order: the
// first undecided card opens each of its three-card melds, or is passed
// over, after which it can only lie off. A card that lies off and can open
// no meld (passed over, or fitting none) is laid off at once, before
// anything else: laying it only widens the table for the other cards, and
// no card leaving the hand ever gives it a meld. So each set of melds is
// reached once, not in every order, and the plans found are the ones the
// search over every order finds (of plans worth the same, perhaps another).
//
// visit(value, cards laid, their count, meld) is called with the move made
// (count 0 and meld -1 for passing a card over) and answers GO_ON, KEEP (the
// walk ends with the move made) or STOP (the walk ends with it undone).
// Returns the moves visited (0 at a leaf), or -1 after KEEP.
template <class Visit>
int RummyAI::VisitMoves(int ply, Visit visit) {
  const bool low5 = LowCardsFive();
  const int open = m_oWork.FindFree();
  const int cards = static_cast<int>(m_aRoot.size());
  for (int i = 0; i < cards; ++i) {
    if (!(m_nHeld & (1ull << i))) continue;
    const CardCode c = m_aRoot[i];
    const int meld = FindLayOff(c);
    if (meld < 0) continue;
    const bool passed = (m_oKey.words[4] >> i) & 1;
    if (!passed && open >= 0 && FindMinMeldsHeld(ply, c) > 0) continue;
    const int value = m_oWork.melds[meld].GetCardValue(c, low5);
    Lay(i, meld);
    const int next = visit(value, &c, 1, meld);
    if (next == KEEP) return -1;
    TakeBack(i, meld);
    return 1;
  }
  int first = 0;
  while (first < cards && (!(m_nHeld & (1ull << first)) || ((m_oKey.words[4] >> first) & 1))) ++first;
  if (first == cards) return 0;
  int visited = 0;
  const CardCode c = m_aRoot[first];
  // With all fifteen melds in use no new one opens.
  const int found = open < 0 ? 0 : FindMinMeldsHeld(ply, c);
  for (int k = 0; k < found; ++k) {
    const RummyMinMeld minimal = m_aMinMelds[ply][k];
    int at[3];
    for (int j = 0; j < 3; ++j) at[j] = IndexOf(m_aRoot, minimal.card[j]);
    if (at[0] < 0 || at[1] < 0 || at[2] < 0) continue;
    ++visited;
    for (int j : at) Lay(j, open);
    const int next = visit(minimal.value, minimal.card, 3, open);
    if (next == KEEP) return -1;
    for (int j : at) TakeBack(j, open);
    if (next == STOP) return visited;
  }
  ++visited;
  PassOver(first, true);
  if (visit(0, nullptr, 0, -1) == KEEP) return -1;
  PassOver(first, false);
  return visited;
}

// The most points the rest of a plan can add from this position, or NO_PLAN
// when no plan from here lays out the must-meld card.
int RummyAI::BestRest(int ply) {
  auto known = m_oMemo.find(m_oKey);
  if (known != m_oMemo.end()) return known->second;
  const bool leafFits = m_nMustIndex < 0 || !(m_nHeld & (1ull << m_nMustIndex));
  int best = NO_PLAN;
  // Past the turn's budget a position takes its first move that leads to a
  // plan instead of the best one, and past twice the budget it is a leaf.
  const bool whole = m_nPositions < RUMMY_SEARCH_BUDGET;
  if (++m_nPositions > 2 * RUMMY_SEARCH_BUDGET) {
    best = leafFits ? 0 : NO_PLAN;
  } else {
    const int moves = VisitMoves(ply, [this, ply, whole, &best](int value, const CardCode*, int, int) {
      const int rest = BestRest(ply + 1);
      if (rest != NO_PLAN) best = std::max(best, value + rest);
      return whole || best == NO_PLAN ? GO_ON : STOP;
    });
    if (moves == 0) best = leafFits ? 0 : NO_PLAN;
  }
  m_oMemo.emplace(m_oKey, best);
  return best;
}

// Follows the first moves whose rest reaches the best, as trying every
// order would have found it first.
void RummyAI::WalkPlan(int ply) {
  const int best = BestRest(ply);
  if (best <= 0) return;
  VisitMoves(ply, [this, ply, best](int value, const CardCode* cards, int count, int meld) {
    const int rest = BestRest(ply + 1);
    if (rest == NO_PLAN || value + rest != best) return GO_ON;
    for (int j = 0; j < count; ++j) {
      RummyMove move;
      move.kind = RUMMY_MOVE_MELD;
      move.meld = meld;
      move.card = cards[j];
      move.points = j == count - 1 ? value : 0;
      m_aBestPlan.push_back(move);
    }
    WalkPlan(ply + 1);
    return KEEP;
  });
}

int RummyAI::SearchMelds(const CardCode* hand, int count, CardCode mustMeld) {
  m_aBestPlan.clear();
  m_nBestPoints = 0;
  m_oMemo.clear();
  SetRoot(hand, count);
  m_nMustIndex = mustMeld == EMPTY_CARD ? -1 : IndexOf(m_aRoot, mustMeld);
  // A must-meld card not in the hand can never be laid out.
  if (mustMeld != EMPTY_CARD && m_nMustIndex < 0) return 0;
  m_oWork = m_oTable;
  for (int meld = 0; meld < RUMMY_MAX_MELDS; ++meld) UpdateAccepts(meld);
  const int best = BestRest(0);
  if (best > 0) {
    WalkPlan(0);
    m_nBestPoints = best;
  }
  m_oWork = m_oTable;
  return m_nBestPoints;
}
