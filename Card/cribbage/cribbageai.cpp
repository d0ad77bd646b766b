/*
 * Decides for the computer at cribbage by trying each option and scoring it. For the crib,
 * PickCribCards counts the unseen cards, rates all fifteen splits with EvaluateSplit and keeps the
 * best. For the play, PreparePlay copies the position into the working fields, then ChoosePlay
 * takes a forced or clearly scoring card, compares several scoring cards by looking ahead, or
 * falls back on heuristics. The working fields are shared between the steps, so PickCribCards or
 * PreparePlay must run before the methods that read them. MakeChat stands apart and maps events to
 * character lines.
 */
#include "Card/cribbage/cribbageai.h"

#include <algorithm>
#include <cstdlib>

#include "Card/cribbage/cribbagestate.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"

namespace {

// Jack, queen and king count 10 like the ten, so rank 12 gives 10.
int ValueOfRank(int rank) { return std::min(rank, 10); }

// 2 for every combination of two or more of the values that sums to 15.
int FifteensOf(const int* values, int n) {
  int points = 0;
  // Each bit of the mask stands for one card, so the loop visits every subset. Values 5, 5, 5, 10
  // give three pairs of 5 + 10 and one triple of fives, four combinations worth 8 points.
  for (int mask = 1; mask < (1 << n); ++mask) {
    // Clearing the lowest set bit leaves 0 when the mask holds a single card, and such a mask
    // cannot make a combination.
    if ((mask & (mask - 1)) == 0) continue;
    int sum = 0;
    for (int i = 0; i < n; ++i)
      if (mask & (1 << i)) sum += values[i];
    if (sum == 15) points += 2;
  }
  return points;
}

}  // namespace

// --- Discards -----------------------------------------------------------------

bool CribbageAI::ChooseCribCards(int& index1, int& index2) {
  CribbageGameState& g = m_rState.gameState;
  int seat = m_rState.GetComputerSeat();
  if (seat < 0) return false;
  const CardCode* hand = g.players[seat].hand;
  for (int t = 0; t < 6; ++t) {
    if (hand[t] == EMPTY_CARD) {
      ASSERT(hand[t] != EMPTY_CARD);
      return false;
    }
  }
  // The crib belongs to the dealer, so this flag decides whether points thrown into it count for
  // or against the computer.
  PickCribCards(hand, g.dealer == seat);
  ASSERT(m_nCribPassCard1 != -1 && m_nCribPassCard2 != -1);
  index1 = m_nCribPassCard1;
  index2 = m_nCribPassCard2;
  return index1 >= 0 && index2 >= 0;
}

void CribbageAI::PickCribCards(const CardCode* hand, bool isDealer) {
  m_nSkill = m_rState.Hooks().GetSettings().skill;
  // The counts start as a full deck and lose the six cards in hand, leaving the 46 cards from
  // which the starter can come.
  for (int r = 1; r <= 13; ++r) m_aUnseenRank[r] = 4;
  for (int s = 1; s <= 4; ++s) m_aUnseenSuit[s] = 13;
  for (int t = 0; t < 6; ++t) {
    --m_aUnseenRank[GetRank(hand[t])];
    --m_aUnseenSuit[GetSuit(hand[t])];
  }
  // A count of 9 or less means that at least four of the 13 cards of the suit are in hand. Six
  // cards can hold only one such suit, so the search may stop at the first.
  m_nFlushSuit = -1;
  for (int s = 1; s <= 4 && m_nFlushSuit < 0; ++s)
    if (m_aUnseenSuit[s] <= 9) m_nFlushSuit = s;

  // The first split is the one to beat: a later one must be strictly better.
  int bestValue = 0;
  int bestI = -1;
  int bestJ = -1;
  for (int i = 0; i < 5; ++i) {
    for (int j = i + 1; j < 6; ++j) {
      int v = EvaluateSplit(hand, i, j, isDealer);
      // The test on bestI accepts the first split whatever its value, since values can be negative
      // when the crib is the opponent's.
      if (bestI < 0 || v > bestValue) {
        bestValue = v;
        bestI = i;
        bestJ = j;
      }
    }
  }
  ASSERT(bestJ != bestI);
  // j is greater than i, which puts the higher position first as ChooseCribCards promises.
  m_nCribPassCard1 = bestJ;
  m_nCribPassCard2 = bestI;
  int seat = m_rState.GetComputerSeat();
  // The ranks thrown away are remembered with the player because PreparePlay later counts them as
  // seen, after the cards have left the hand.
  if (seat >= 0) {
    m_rState.gameState.players[seat].cribRanks[0] = GetRank(hand[bestJ]);
    m_rState.gameState.players[seat].cribRanks[1] = GetRank(hand[bestI]);
  }
}

// Above skill 1 the value is a sum over the 46 possible starters, not an average; dividing would
// not change which split wins. It reads the unseen counts, flush suit and skill set by
// PickCribCards.
int CribbageAI::EvaluateSplit(const CardCode* hand, int i, int j, bool isDealer) {
  int kept = 0;
  int handNobs = 0;
  int cribNobs = 0;
  bool flush = m_nFlushSuit > 0;
  for (int t = 0; t < 6; ++t) {
    CardCode c = hand[t];
    bool discard = t == i || t == j;
    if (GetRank(c) == JACK) {
      // A jack earns one point for each unseen card of its suit, because a starter of that suit
      // scores it. With two hearts in hand, one of them the jack, 11 are left and the sum grows by
      // 11.
      int x = m_aUnseenSuit[GetSuit(c)];
      ASSERT(x >= 0);
      (discard ? cribNobs : handNobs) += x;
    }
    if (discard) continue;
    m_aKeptRanks[kept] = GetRank(c);
    m_aKeptValues[kept] = ValueOfRank(GetRank(c));
    m_aKeptSuits[kept] = GetSuit(c);
    if (GetSuit(c) != m_nFlushSuit) flush = false;
    ++kept;
  }
  ASSERT(handNobs >= 0);
  m_aCribRanks[0] = GetRank(hand[i]);
  m_aCribRanks[1] = GetRank(hand[j]);
  m_aCribValues[0] = ValueOfRank(m_aCribRanks[0]);
  m_aCribValues[1] = ValueOfRank(m_aCribRanks[1]);
  // ScoreWithStarter already gives 4 for four kept cards of one suit; this adds the fifth point
  // once for each unseen card that would extend the flush.
  int flushBonus = flush ? m_aUnseenSuit[m_nFlushSuit] : 0;
  // The flush estimate of ScoreWithStarter reads the kept suits.
  int sign = isDealer ? 1 : -1;
  int handScore = 0;
  int cribScore = 0;
  int value = 0;
  // A beginner judges the cards without any starter, so the value is in plain points and leaves
  // out jacks and the flush bonus.
  if (m_nSkill <= 1) {
    ScoreWithStarter(0, handScore, cribScore);
    value = sign * cribScore + handScore;
  } else {
    int handSum = 0;
    int cribSum = 0;
    for (int k = 1; k <= 13; ++k) {
      ScoreWithStarter(k, handScore, cribScore);
      // Each starter rank is weighted by the cards of it still unseen: a rank with three left
      // counts three times and one with none adds nothing.
      handSum += m_aUnseenRank[k] * handScore;
      cribSum += m_aUnseenRank[k] * cribScore;
    }
    value = handSum + handNobs + flushBonus + sign * (cribSum + cribNobs);
    if (m_nSkill >= 3) {
      // An expert also prefers to keep low cards for the play, at most two of each rank. The bonus
      // is on the scale of the 46-card sum, so 17 for an ace is worth about 0.37 of a point.
      int low[5] = {};
      for (int t = 0; t < 4; ++t)
        if (m_aKeptRanks[t] <= 4) ++low[m_aKeptRanks[t]];
      value += 17 * std::min(low[1], 2) + 16 * std::min(low[2], 2) + 15 * std::min(low[3], 2) +
               14 * std::min(low[4], 2);
    }
  }
  return value;
}

// Scores the four kept cards and the two crib cards with a starter of rank k; k = 0 means no
// starter. The opponent's crib cards are unknown, so the crib is judged from two or three cards.
void CribbageAI::ScoreWithStarter(int k, int& handScore, int& cribScore) const {
  int n = 4;
  int values[5];
  int counts[15] = {};
  for (int t = 0; t < 4; ++t) {
    values[t] = m_aKeptValues[t];
    ++counts[m_aKeptRanks[t]];
  }
  if (k) {
    values[n++] = ValueOfRank(k);
    ++counts[k];
  }
  handScore = FifteensOf(values, n);
  // The first stretch of three or more ranks in a row, times its multiplicity.
  for (int r = 1; r <= 13; ++r) {
    if (!counts[r]) continue;
    int len = 0;
    int product = 1;
    // Duplicates multiply the run: ranks 3, 4, 4, 5 have length 3 and product 2, giving 6 points.
    // The bound is tested first so that the run ends at the king.
    while (r + len <= 13 && counts[r + len]) {
      product *= counts[r + len];
      ++len;
    }
    if (len >= 3) {
      handScore += len * product;
      break;
    }
    // The rank at r + len is known to be absent, so the loop's own increment may step over it as
    // well.
    r += len;
  }
  if (m_nFlushSuit > 0 && m_aKeptSuits[0] == m_nFlushSuit && m_aKeptSuits[1] == m_nFlushSuit &&
      m_aKeptSuits[2] == m_nFlushSuit && m_aKeptSuits[3] == m_nFlushSuit)
    handScore += 4;

  int a = m_aCribValues[0];
  int b = m_aCribValues[1];
  cribScore = a + b == 15 ? 2 : 0;
  if (k) {
    int c = ValueOfRank(k);
    if (a + c == 15) cribScore += 2;
    if (b + c == 15) cribScore += 2;
    if (a + b + c == 15) cribScore += 2;
    int ra = m_aCribRanks[0];
    int rb = m_aCribRanks[1];
    // The product of the three differences is 2 in size just when the ranks are consecutive: 7, 8,
    // 9 give 1 * 1 * 2. Equal ranks give 0 and wider gaps give more.
    if (std::abs((rb - ra) * (k - rb) * (ra - k)) == 2) cribScore += 3;
  }
}

// --- The play -----------------------------------------------------------------

int CribbageAI::ScoreIfPlayed(CardCode card, CardCode reply, CardCode followUp) const {
  // The cards are added to a local copy of the trick, so trying a line of play leaves the game
  // alone. Empty arguments are skipped, and the points returned are those of the last card added.
  // Callers must keep the total within 31.
  CribbageTrickInfo ti;
  m_rState.GetTrickInfo(ti);
  for (CardCode c : {card, reply, followUp}) {
    if (c == EMPTY_CARD) continue;
    if (ti.numCards >= 8) {
      ASSERT(ti.numCards < 8);
      break;
    }
    ti.cards[ti.numCards] = c;
    ti.ranks[ti.numCards] = GetRank(c);
    ti.count += CribbageState::GetCardValue(c);
    ti.seriesLength += 1;
    ti.numCards += 1;
  }
  ASSERT(ti.count <= 31);
  return CribbageState::EvaluateTrick(ti).points;
}

void CribbageAI::PreparePlay() {
  const CribbageGameState& g = m_rState.gameState;
  m_nSkill = m_rState.Hooks().GetSettings().skill;
  m_nSeat = m_rState.GetComputerSeat();
  // Without a computer seat the player to move is judged instead.
  if (m_nSeat < 0) m_nSeat = g.currentPlayer;
  const CribbagePlayerState& me = g.players[m_nSeat];
  const CribbagePlayerState& them = g.players[CribbageState::Other(m_nSeat)];
  m_nHandCount = 0;
  // The hand is read up to its first empty place, so cards must lie at the front without gaps.
  for (CardCode c : me.hand) {
    if (c == EMPTY_CARD) break;
    m_aHand[m_nHandCount++] = c;
  }
  m_nCount = g.count;
  m_nPlayed = m_rState.NumPlayedCards();
  m_bOpponentSaidGo = them.saidGo != 0;
  m_nOpponentCards = CountCards(them.hand);
  m_nOpponentMin = me.opponentMinValue;

  for (int r = 1; r <= 13; ++r) {
    m_aUnseenRank[r] = 4;
    m_aOwnRanks[r] = 0;
  }
  auto seen = [this](int rank) {
    // The range test lets an absent starter or unset crib rank pass without effect, and the count
    // cannot fall below 0.
    if (rank >= 1 && rank <= 13 && m_aUnseenRank[rank] > 0) --m_aUnseenRank[rank];
  };
  seen(me.cribRanks[0]);
  seen(me.cribRanks[1]);
  seen(GetRank(g.starter));
  for (int i = 0; i < m_nPlayed; ++i) seen(GetRank(g.playedCards[i]));
  for (int i = 0; i < m_nHandCount; ++i) {
    seen(GetRank(m_aHand[i]));
    ++m_aOwnRanks[GetRank(m_aHand[i])];
  }
}

CardCode CribbageAI::ChoosePlay() {
  PreparePlay();
  int playable = 0;
  int only = -1;
  for (int i = 0; i < m_nHandCount; ++i) {
    m_aPlayable[i] = m_rState.CanPlayCard(m_aHand[i]) && m_nCount + CribbageState::GetCardValue(m_aHand[i]) <= 31;
    if (m_aPlayable[i]) {
      ++playable;
      only = i;
    }
  }
  // No playable card means go, and a single one needs no thought. The scoring below therefore has
  // at least two cards to compare.
  if (playable == 0) return EMPTY_CARD;
  if (playable == 1) return m_aHand[only];

  // The plays that score at once.
  m_nBestIndex = -1;
  m_nBestScore = 0;
  m_nTied = 0;
  int candidates = 0;
  int firstScoringRank = 0;
  for (int i = 0; i < m_nHandCount; ++i) {
    if (!m_aPlayable[i]) continue;
    int p = ScoreIfPlayed(m_aHand[i], EMPTY_CARD, EMPTY_CARD);
    m_aScores[i] = p;
    // m_nTied counts the cards sharing the best score so far and starts again at 1 when a better
    // one appears.
    if (m_nBestIndex < 0 || p > m_nBestScore) {
      m_nBestIndex = i;
      m_nBestScore = p;
      m_nTied = 1;
    } else if (p == m_nBestScore) {
      ++m_nTied;
    }
    if (p > 0) {
      int rank = GetRank(m_aHand[i]);
      if (candidates == 0) firstScoringRank = rank;
      // A second card of the first scoring rank is not a new choice while that rank is the only
      // one found. Two scoring fives count as one candidate and the first is played; a scoring
      // five and king count as two.
      if (!(candidates == 1 && rank == firstScoringRank)) ++candidates;
    }
  }
  if (candidates == 1) return m_aHand[m_nBestIndex];
  if (candidates >= 2) {
    CardCode card = ChooseAmongScoringPlays();
    if (card != EMPTY_CARD) return card;
  }
  return ChooseByHeuristics();
}

bool CribbageAI::Holds(int rank, int skip) const {
  for (int i = 0; i < m_nHandCount; ++i)
    if (i != skip && GetRank(m_aHand[i]) == rank) return true;
  return false;
}

bool CribbageAI::HoldsValue(int value, int skip) const {
  for (int i = 0; i < m_nHandCount; ++i)
    if (i != skip && CribbageState::GetCardValue(m_aHand[i]) == value) return true;
  return false;
}

// The best points of one of the computer's other cards played after the card
// (and the reply, when there is one).
int CribbageAI::BestFollowUp(CardCode card, CardCode reply, int skip) const {
  // The total after the card and the optional reply decides which of the computer's other cards
  // still fit under 31.
  int base = m_nCount + CribbageState::GetCardValue(card) + (reply ? CribbageState::GetCardValue(reply) : 0);
  int best = 0;
  for (int i = 0; i < m_nHandCount; ++i) {
    if (i == skip || !m_aPlayable[i]) continue;
    if (base + CribbageState::GetCardValue(m_aHand[i]) > 31) continue;
    // Suits do not score in the play, so a made-up heart serves as well as the real card.
    CardCode own = reply ? m_aHand[i] : MakeCard(GetRank(m_aHand[i]), HEARTS);
    best = std::max(best, reply ? ScoreIfPlayed(card, reply, own) : ScoreIfPlayed(card, own, EMPTY_CARD));
  }
  return best;
}

CardCode CribbageAI::ChooseAmongScoringPlays() {
  CardCode best = m_aHand[m_nBestIndex];
  const CribbageGameState& g = m_rState.gameState;
  // Here the opponent has little or no chance to answer, so the computer can plan its own next
  // card.
  if (m_bOpponentSaidGo || m_nOpponentCards == 0 || m_nCount + m_nOpponentMin >= 30) {
    if (m_nBestScore >= 6) return best;
    // With less than 6 points on offer, matching the last card from a pair can pay more. After a 7
    // at count 7, holding two sevens gives 2 points for the pair and then 6 for three of a kind,
    // reaching 21.
    if (m_nCount > 0 && m_nPlayed > 0) {
      int lastRank = GetRank(g.playedCards[m_nPlayed - 1]);
      for (int i = 0; i < m_nHandCount; ++i) {
        int rank = GetRank(m_aHand[i]);
        if (m_aPlayable[i] && m_nCount + 2 * CribbageState::GetCardValue(m_aHand[i]) <= 31 &&
            m_aOwnRanks[rank] >= 2 && rank == lastRank)
          return m_aHand[i];
      }
    }
    return best;
  }
  if (m_nTied == 1) return best;
  // When all tied cards share one rank they are equal choices and need no look ahead.
  if (m_nTied >= 2 && m_aOwnRanks[GetRank(best)] == m_nTied) return best;

  // Look ahead at the opponent's answers to each best-scoring card.
  int scores[10];
  int firstRank = 0;
  int latestRank = 0;
  for (int i = 0; i < m_nHandCount; ++i) {
    // This marks a card as not judged, far below what the weighted look ahead can reach.
    scores[i] = -2000;
    if (!m_aPlayable[i] || m_aScores[i] != m_nBestScore) continue;
    CardCode card = m_aHand[i];
    int rank = GetRank(card);
    int value = CribbageState::GetCardValue(card);
    // A repeated rank would get the same answers, so it is not judged again. It gains the points
    // of the computer's own next cards but stays near -2000, below the card already judged.
    if (firstRank && (rank == firstRank || rank == latestRank)) {
      for (int k = 0; k < m_nHandCount; ++k) {
        if (k == i || !m_aPlayable[k]) continue;
        if (m_nCount + value + CribbageState::GetCardValue(m_aHand[k]) <= 31)
          scores[i] += ScoreIfPlayed(card, m_aHand[k], EMPTY_CARD);
      }
      continue;
    }
    if (!firstRank) firstRank = rank;
    latestRank = rank;
    scores[i] = 0;
    int end = 31 - (m_nCount + value);
    // Ten, jack, queen and king all count 10, so room for 10 admits every rank up to 13. Below
    // that, rank and value are the same number and the room left is the highest rank that fits.
    if (end >= 10) end = 13;
    if (m_nOpponentMin > end) continue;
    for (int r = std::max(m_nOpponentMin, 1); r <= end; ++r) {
      CardCode reply = MakeCard(r, HEARTS);
      int s = ScoreIfPlayed(card, reply, EMPTY_CARD);
      // Each possible reply is weighted by the unseen cards of its rank. The opponent's points
      // count against the card, and the computer's best following play counts for it.
      scores[i] -= s * m_aUnseenRank[r];
      scores[i] += BestFollowUp(card, reply, i) * m_aUnseenRank[r];
    }
  }
  int chosen = -1;
  int second = -1;
  for (int i = 0; i < m_nHandCount; ++i) {
    if (!m_aPlayable[i] || m_aScores[i] != m_nBestScore) continue;
    if (chosen < 0 || scores[i] > scores[chosen]) {
      second = chosen;
      chosen = i;
    }
  }
  if (chosen < 0) return EMPTY_CARD;
  // A beginner sometimes plays the card that led before the final choice. When the first card
  // judged stayed in front there is no such card, and the best is played.
  if (m_nSkill <= 1 && second >= 0 && m_rState.GetRandom().Range(2) != 0) chosen = second;
  return m_aHand[chosen];
}

// Rates a card when points at once do not settle the choice. The score is relative: penalties for
// what the opponent could answer, bonuses for what the computer could follow with.
int CribbageAI::HeuristicScore(int i) {
  CardCode card = m_aHand[i];
  int r = GetRank(card);
  int v = CribbageState::GetCardValue(card);
  int d = m_nCount + v;
  // If the opponent cannot answer, its threats do not matter and the computer's own best next play
  // is the whole score.
  if (m_bOpponentSaidGo || m_nOpponentCards == 0 || d + m_nOpponentMin > 31) return BestFollowUp(card, EMPTY_CARD, i);

  int score = 0;
  // Aces and twos are held back because they still fit when the count is close to 31.
  if (r == 1) score -= 6;
  if (r == 2) score -= 4;
  if (m_nOpponentCards >= 2 && d >= 17) {
    bool allFives = m_nHandCount > 1;
    for (int k = 0; k < m_nHandCount; ++k)
      if (k != i && GetRank(m_aHand[k]) != 5) allFives = false;
    if (allFives) score -= 3;
  }
  if (r == JACK && d <= 21) score -= 1;
  if (d >= 22) {
    // Past 21 the card needed for 31 is below ten, so its rank equals its value: at 24 a held 7
    // earns the bonus.
    if (Holds(31 - d, i)) score += 1;
    else if (m_aOwnRanks[r] >= 2 && d + v <= 31) score += 1;
  }
  // Assumes a reply worth 10, the commonest value. From 12 this makes 22, and a held 9 then
  // reaches 31; from 4 it makes 14, and a held ace reaches 15.
  int e = d + 10;
  // The gap to 31 can be 10 here, so the search goes by value and a king serves as well as a ten.
  if (e >= 21 && e <= 30 && HoldsValue(31 - e, i)) score += 2;
  if (e >= 11 && e <= 14 && Holds(15 - e, i)) score += 2;

  bool answer15 = d >= 5 && d <= 14 && m_nOpponentMin <= 15 - d;
  bool answer31 = d >= 21 && m_nOpponentMin <= 31 - d;
  if (answer15 || answer31) {
    // Counts of 5 and 21 cost most because a ten, jack, queen or king each completes 15 or 31.
    score -= (d == 5 || d == 21) ? 12 : d > 21 ? 2 : 4;
    // A reply of the same rank would score the pair together with the 15 or 31. A 7 that brings
    // the count to 8 invites another 7 for both.
    if (d + v == 15 || d + v == 31) score -= 8;
    if (d < 15) {
      CardCode reply = MakeCard(15 - d, HEARTS);
      int s = ScoreIfPlayed(card, reply, EMPTY_CARD);
      // The extra penalty begins when the reply would earn more than 4 points: 8 points cost 2 * 8
      // - 4 = 12.
      if (s > 4) score -= 2 * s - 4;
      score += 2 * BestFollowUp(card, reply, i);
    } else if (d > 21) {
      int s = ScoreIfPlayed(card, MakeCard(31 - d, HEARTS), EMPTY_CARD);
      if (s > 4) score -= 4 * s - 8;
    } else if (d == 21) {
      int s = 0;
      // All four ranks worth 10 reach 31, but they may differ in pairs and runs, so the costliest
      // reply is used.
      for (int rr = 10; rr <= 13; ++rr) s = std::max(s, ScoreIfPlayed(card, MakeCard(rr, HEARTS), EMPTY_CARD));
      if (s > 4) score -= s - 2;
    }
  }
  // This is the count after the opponent pairs the card. The risk grows with the unseen cards of
  // that rank.
  int d2 = d + v;
  if (d2 <= 31) {
    score -= m_aUnseenRank[r];
    // A third card of the rank that still fits would answer the pair with three of a kind.
    if (m_aOwnRanks[r] >= 2 && d2 + v <= 31) score += 2;
    // A held card that makes 15 after the pair cancels the risk: from count 0, a 4 paired to 8 is
    // answered by a 7. If the needed rank is the card's own, two must be held, because one is
    // being played.
    if (d2 > 5 && d2 < 15 && (15 - d2 == r ? m_aOwnRanks[r] >= 2 : Holds(15 - d2, i))) score += m_aUnseenRank[r];
    if (d2 > 21 && d2 < 31 && (31 - d2 == r ? m_aOwnRanks[r] >= 2 : Holds(31 - d2, i))) score += m_aUnseenRank[r];
  }
  return score;
}

CardCode CribbageAI::ChooseByHeuristics() {
  int chosen = -1;
  int second = -1;
  int best = 0;
  for (int i = 0; i < m_nHandCount; ++i) {
    int score = m_aPlayable[i] ? HeuristicScore(i) : -200;
    if (!m_aPlayable[i]) continue;
    // On equal scores the later card wins here, while ChooseAmongScoringPlays keeps the earlier
    // one.
    if (chosen < 0 || score >= best) {
      if (chosen >= 0) second = chosen;
      chosen = i;
      best = score;
    }
  }
  if (chosen < 0) return EMPTY_CARD;
  if (m_nSkill <= 1 && second >= 0 && m_rState.GetRandom().Range(2) != 0) chosen = second;
  return m_aHand[chosen];
}

// --- Comments -----------------------------------------------------------------

bool CribbageAI::MakeChat(int event, int seat, CardRemark& chat) const {
  const CribbageGameState& g = m_rState.gameState;
  int human = m_rState.GetHumanSeat();
  bool humanHasWon = g.players[human].score >= CRIBBAGE_WIN_SCORE;
  // A score above 120 makes the speaking seat the winner; otherwise the other seat is taken, so
  // the lines that use it suit events after a finished game.
  int winner = g.players[seat].score > 120 ? seat : CribbageState::Other(seat);
  bool humanWinner = m_rState.Hooks().IsPlayerHuman(winner);
  int line = -1;
  switch (event) {
    case 1: line = 4039; break;
    case 2: line = 4036; break;
    case 3: line = 4042; break;
    case 4: line = 4049; break;
    case 5: line = 4037; break;
    case 6: line = 4047; break;
    case 7: line = 4044; break;
    case 8: line = 4043; break;
    case 9: line = 4046; break;
    case 10: line = 4045; break;
    case 11: line = 4048; break;
    case 12: line = 4038; break;
    case 13: line = 4040; break;
    case 14: line = humanWinner ? 1077 : 1157; break;
    case 15: line = humanWinner ? 1075 : 1155; break;
    case 16: line = 4041; break;
    case 17: line = humanHasWon ? 1118 : 1119; break;
    case 19: line = 1046; break;
    case 20: line = humanHasWon ? 1167 : 1091; break;
    // An event without a line, such as 18, returns before the remark is touched, so the caller's
    // chat keeps its contents.
    default: return false;
  }
  chat = CardRemark{};
  chat.seat = seat;
  chat.situation = line;
  chat.importance = event == CRIBBAGE_EVENT_GO ? 1.0 : 0.5;
  return true;
}
