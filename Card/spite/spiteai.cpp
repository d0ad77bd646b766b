/*
 * Chooses the computer's move by trying moves on a working copy of the state block. ChooseMove
 * brackets the work with BeginThinking and EndThinking, which point the piles at the copy and back
 * again. Inside, a depth-limited search first looks for a line of centre plays that gets the
 * payoff card out; if it finds none, centre plays and then discards are scored one by one. The
 * payoff values and band flags are taken once at the start, so the scores compare against the
 * position before any trial move.
 */
#include "Card/spite/spiteai.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool IsSeat(int seat) { return seat == 0 || seat == 1; }

}  // namespace

// ---------------------------------------------------------------------------
// Thinking in a copy.

bool SpiteAI::BandFlag(int seat, bool withHand, int low, int high) {
  int counted = 0, inBand = 0;
  auto count = [&](int pile) {
    const int value = m_rState.GetPileValue(pile);
    ++counted;
    if (value >= low && value <= high) ++inBand;
  };
  // The payoff pile is counted even when empty, so the division below has a divisor of at least 1.
  count(SpitePayoffPile(seat));
  for (int hold = 1; hold <= SPITE_HOLD_PILES; ++hold)
    if (!m_rState.GetPile(SpiteHoldPile(seat, hold)).IsEmpty()) count(SpiteHoldPile(seat, hold));
  if (withHand)
    for (int slot = 1; slot <= SPITE_HAND_SLOTS; ++slot)
      if (!m_rState.GetPile(SpiteHandPile(seat, slot)).IsEmpty()) count(SpiteHandPile(seat, slot));
  // The share is taken as the table always has: whole piles only, so a
  // band counts when every counted pile lies in it.
  const int share = 100 * (inBand / counted);
  // With whole-number division, three of four piles in the band give 0 and four of four give 100.
  return share >= 50;
}

// Everything read from the position is read before the piles are pointed at the working copy. The
// block is also saved in backup, which EndThinking puts back, so each call needs its matching
// EndThinking.
void SpiteAI::BeginThinking(int seat) {
  m_nSeat = seat;
  m_nOppSeat = SpiteOtherSeat(seat);
  m_nMyCount = m_rState.CountPileCards(SpitePayoffPile(seat));
  m_nOppCount = m_rState.CountPileCards(SpitePayoffPile(m_nOppSeat));
  m_nMyValue = m_rState.GetPileValue(SpitePayoffPile(seat));
  m_nOppValue = m_rState.GetPileValue(SpitePayoffPile(m_nOppSeat));
  m_bMyLow = BandFlag(seat, true, 1, 4);
  m_bMyMiddle = BandFlag(seat, true, 5, 8);
  m_bMyHigh = BandFlag(seat, true, 9, 12);
  m_bOppLow = BandFlag(m_nOppSeat, false, 1, 4);
  m_bOppMiddle = BandFlag(m_nOppSeat, false, 5, 8);
  m_bOppHigh = BandFlag(m_nOppSeat, false, 9, 12);
  m_rState.backup = m_rState.block;
  m_oWork = m_rState.block;
  m_rState.PointPilesAt(m_oWork);
  m_rState.HoldCenterStacks(true);
}

void SpiteAI::EndThinking() {
  m_rState.HoldCenterStacks(false);
  m_rState.PointPilesAt(m_rState.block);
  m_rState.block = m_rState.backup;
}

// The choice is collected in a local move, which outlives the working copy, and EndThinking runs
// whether or not a move was found. On failure from and to are both -1.
bool SpiteAI::ChooseMove(int seat, int& from, int& to) {
  from = to = -1;
  if (!SPITE_CHECK(IsSeat(seat), "seat")) return false;
  SpiteMove chosen;
  BeginThinking(seat);
  const bool found = ChooseMoveInCopy(seat, chosen);
  EndThinking();
  if (!found) return false;
  from = chosen.from;
  to = chosen.to;
  return true;
}

bool SpiteAI::ChooseMoveInCopy(int seat, SpiteMove& chosen) {
  m_nNodes = 0;
  // The search sets bestMove only when a line scores above 0, so an old choice must be cleared
  // here.
  m_aPlies[0].bestMove = SpiteMove();
  // An empty move stands for the position as it is; the real plays start at depth 1.
  const int value = SearchPayoffLine(SpiteMove(), 0);
  const SpiteMove& line = m_aPlies[0].bestMove;
  if (value > 0 && m_rState.IsLegalMove(seat, line.from, line.to)) {
    chosen = line;
    return true;
  }
  if (ChooseScoredMove(seat, chosen)) return true;
  SPITE_CHECK(false, "success");
  return false;
}

// ---------------------------------------------------------------------------
// Listing moves.

void SpiteAI::AddMove(SpiteMove* list, int& count, int from, int to, int moveClass, const char* full) {
  if (!SPITE_CHECK(count < SPITE_MAX_MOVES, full)) return;
  SpiteMove& m = list[count++];
  m = SpiteMove();
  m.from = from;
  m.to = to;
  m.moveClass = moveClass;
  m.card = m_rState.GetTopCard(from);
  m.toCard = m_rState.GetTopCard(to);
  // A discard keeps the values of both piles. For a centre play fromValue is the number the card
  // will stand for on the stack: on a stack showing 6 it is 7, even when the card is a king. The
  // scoring relies on this difference.
  if (moveClass == SPITE_MOVE_DISCARD) {
    m.fromValue = m_rState.GetPileValue(from);
    m.toValue = m_rState.GetPileValue(to);
  } else {
    m.toValue = m_rState.GetPileValue(to);
    m.fromValue = m.toValue + 1;
  }
}

// The order payoff, hand, hold matters: the search tries only the first SPITE_SEARCH_WIDTH moves,
// and among equal values the earlier move is kept.
void SpiteAI::AddCenterPlays(int seat, SpiteMove* list, int& count, const char* full) {
  const int stacks = m_rState.GetCenterStacks();
  auto add = [&](int from, int moveClass) {
    if (m_rState.GetPile(from).IsEmpty()) return;
    for (int stack = 1; stack <= stacks; ++stack)
      if (m_rState.IsLegalMove(seat, from, SpiteCenterPile(stack)))
        AddMove(list, count, from, SpiteCenterPile(stack), moveClass, full);
  };
  add(SpitePayoffPile(seat), SPITE_MOVE_PAYOFF_TO_CENTER);
  for (int slot = 1; slot <= SPITE_HAND_SLOTS; ++slot) add(SpiteHandPile(seat, slot), SPITE_MOVE_HAND_TO_CENTER);
  for (int hold = 1; hold <= SPITE_HOLD_PILES; ++hold) add(SpiteHoldPile(seat, hold), SPITE_MOVE_HOLD_TO_CENTER);
}

void SpiteAI::AddDiscards(int seat, SpiteMove* list, int& count, const char* full) {
  for (int slot = 1; slot <= SPITE_HAND_SLOTS; ++slot)
    for (int hold = 1; hold <= SPITE_HOLD_PILES; ++hold)
      if (m_rState.IsLegalMove(seat, SpiteHandPile(seat, slot), SpiteHoldPile(seat, hold)))
        AddMove(list, count, SpiteHandPile(seat, slot), SpiteHoldPile(seat, hold), SPITE_MOVE_DISCARD, full);
}

void SpiteAI::ListCenterPlays(int seat) {
  m_nMoves = 0;
  if (IsSeat(seat)) AddCenterPlays(seat, m_aMoves, m_nMoves, "numMoves < SPITE_MAX_MOVES");
}

void SpiteAI::ListDiscards(int seat) {
  m_nMoves = 0;
  if (IsSeat(seat)) AddDiscards(seat, m_aMoves, m_nMoves, "numMoves < SPITE_MAX_MOVES");
}

int SpiteAI::ListAllMoves(int seat) {
  m_nMoves = 0;
  if (!IsSeat(seat)) return 0;
  AddCenterPlays(seat, m_aMoves, m_nMoves, "numMoves < SPITE_MAX_MOVES");
  AddDiscards(seat, m_aMoves, m_nMoves, "numMoves < SPITE_MAX_MOVES");
  return m_nMoves;
}

// Each depth has its own list, so a deeper call does not overwrite the moves its caller is still
// going through.
void SpiteAI::ListPlyMoves(int ply) {
  Ply& p = m_aPlies[ply];
  p.count = 0;
  AddCenterPlays(m_nSeat, p.moves, p.count, "nMoves[ply]<SPITE_MAX_MOVES");
}

// ---------------------------------------------------------------------------
// The search for a payoff line: a line whose k-th play frees the payoff card
// is worth k + 1, any other 0; the first of the longest lines wins.

int SpiteAI::SearchPayoffLine(const SpiteMove& move, int depth) {
  ++m_nNodes;
  Ply& p = m_aPlies[depth];
  p.best = 0;
  if (move.moveClass == SPITE_MOVE_PAYOFF_TO_CENTER) {
    // Not when it shows the opponent the value of its last payoff card.
    if (m_nMyCount >= 2 && m_nOppCount == 1 && m_nOppValue == move.toValue + 1) return 0;
    // A payoff card played first is seen at depth 1 and gives 2; after two other plays it is seen
    // at depth 3 and gives 4. This test comes before the depth limit, so a payoff play at the last
    // depth still counts.
    return depth + 1;
  }
  if (depth >= SPITE_SEARCH_DEPTH) return 0;
  // A line from here can still free the payoff card only when some stack can
  // reach the value under it in the plays left before it: otherwise every
  // line scores 0 and the subtree changes nothing.
  if (PlaysToFreePayoff() > SPITE_SEARCH_DEPTH - depth - 1) return 0;
  // A budget of 0 or less means no limit on the positions visited.
  if (m_nBudget > 0 && m_nNodes >= m_nBudget) return 0;
  ListPlyMoves(depth);
  const int tries = std::min(p.count, SPITE_SEARCH_WIDTH);
  for (int i = 0; i < tries; ++i) {
    SpiteTrial trial;
    // Trial moves nest: the deeper call has undone its own before this one is undone, so the
    // position is the same again for the next try.
    m_rState.ApplyTrialMove(p.moves[i].from, p.moves[i].to, trial);
    const int value = SearchPayoffLine(p.moves[i], depth + 1);
    m_rState.UndoTrialMove(trial);
    if (value > p.best) {
      p.best = value;
      p.bestMove = p.moves[i];
    }
  }
  return p.best;
}

// Each play to the centre raises one stack's value by one, or clears a stack
// it completes; so the plays a stack needs before the payoff card fits on it
// are at least the steps from its value to the card's, by way of a
// completion when it is past it.
int SpiteAI::PlaysToFreePayoff() {
  // Payoff plays end a line at once, so the top payoff card stays the same throughout one search.
  // A king fits at once and needs no play before it.
  const int rank = GetRank(m_rState.GetTopCard(SpitePayoffPile(m_nSeat)));
  if (rank == KING) return 0;
  if (rank < ACELOW || rank > KING) return SPITE_SEARCH_DEPTH + 1;  // no payoff card
  int fewest = SPITE_SEARCH_DEPTH + 1;
  for (int stack = 1; stack <= m_rState.GetCenterStacks(); ++stack) {
    const int value = m_rState.GetPileValue(SpiteCenterPile(stack));
    if (value >= SPITE_CENTER_CAPACITY) continue;  // complete: it takes nothing more
    const int target = rank - 1;
    // For a payoff card of rank 5 the target is 4. A stack at 2 needs 2 plays; a stack at 9 needs
    // 3 to reach 12 and clear, then 4 more, so 7.
    const int plays = value <= target ? target - value : SPITE_CENTER_CAPACITY - value + target;
    fewest = std::min(fewest, plays);
  }
  return fewest;
}

// ---------------------------------------------------------------------------
// The scored choice.

// Tries each listed move, scores it with the move applied, and makes the
// first of the highest scores above best the choice.
void SpiteAI::ScoreListedMoves(int (SpiteAI::*score)(const SpiteMove&), int& best, SpiteMove& choice) {
  for (int i = 0; i < m_nMoves; ++i) {
    SpiteMove& m = m_aMoves[i];
    SpiteTrial trial;
    m_rState.ApplyTrialMove(m.from, m.to, trial);
    m.card = trial.card;
    // The score sees the piles with the move made, while fromValue and toValue in m still hold the
    // numbers from when it was listed.
    m.score = (this->*score)(m);
    m_rState.UndoTrialMove(trial);
    if (m.score > best) {
      best = m.score;
      choice = m;
    }
  }
}

// Since best starts at -1, a move with a negative score cannot become the choice. If all score
// below 0, the first discard listed is taken, or the first centre play when there is no discard.
bool SpiteAI::ChooseScoredMove(int seat, SpiteMove& chosen) {
  int best = -1;
  SpiteMove choice, firstPlay, firstDiscard;
  ListCenterPlays(seat);
  if (m_nMoves > 0) firstPlay = m_aMoves[0];
  ScoreListedMoves(&SpiteAI::ScoreCenterPlay, best, choice);
  // A play to the centre keeps its place unless a discard beats it.
  if (best < 5) {
    ListDiscards(seat);
    if (m_nMoves > 0) firstDiscard = m_aMoves[0];
    ScoreListedMoves(&SpiteAI::ScoreDiscard, best, choice);
  }
  if (best == -1) choice = firstDiscard.from >= 0 ? firstDiscard : firstPlay;
  chosen = choice;
  return choice.from >= 0 && m_rState.IsLegalMove(seat, choice.from, choice.to);
}

// A play helps when the number it leaves on the stack is one below the payoff value: for a 9 that
// is 8. A queen completes its stack, so an ace can follow on the empty place, and a king can
// follow any play.
bool SpiteAI::HelpsPayoff(const SpiteMove& move, int value) const {
  return value == KING || (value == ACELOW && move.fromValue == QUEEN) || move.fromValue == value - 1;
}

int SpiteAI::ScoreCenterPlay(const SpiteMove& m) {
  // The stack then shows the opponent's payoff value, which cannot follow.
  if (m.fromValue == m_nOppValue) return 100;
  int score = 0;
  if (m_nMyValue != m_nOppValue && HelpsPayoff(m, m_nOppValue)) score -= 8;
  switch (m.moveClass) {
    case SPITE_MOVE_PAYOFF_TO_CENTER: score += 150; break;
    case SPITE_MOVE_HAND_TO_CENTER: score += 12 + (HelpsPayoff(m, m_nMyValue) ? 5 : 0); break;
    case SPITE_MOVE_HOLD_TO_CENTER: score += 6 + (HelpsPayoff(m, m_nMyValue) ? 5 : 0); break;
    default: break;
  }
  // The flags looked at belong to the band that comes next on the stack: a play of 1 to 4 looks at
  // the middle, 5 to 8 at the high, and 9 to 12 at the low cards of a new stack. The computer's
  // own flag takes precedence, so the penalty applies only when its own is off.
  bool mine = false, theirs = false;
  if (m.fromValue >= 1 && m.fromValue <= 4) {
    mine = m_bMyMiddle;
    theirs = m_bOppMiddle;
  } else if (m.fromValue >= 5 && m.fromValue <= 8) {
    mine = m_bMyHigh;
    theirs = m_bOppHigh;
  } else if (m.fromValue >= 9 && m.fromValue <= 12) {
    mine = m_bMyLow;
    theirs = m_bOppLow;
  }
  if (mine)
    score += 1;
  else if (theirs)
    score -= 3;
  return score;
}

// Kings count as well, being wild. ScoreDiscard calls this with the discard already on the pile,
// so that card is included: a 9 laid on 4, 9 gives 2.
int SpiteAI::CountRankInPile(int pile, int rank) {
  const SpitePile& p = m_rState.GetPile(pile);
  if (!SPITE_CHECK(p.GetCards() != nullptr, "cards")) return 0;
  int count = 0;
  for (int i = 0; i < p.Count(); ++i) {
    const int r = GetRank(p.GetCards()[i]);
    if (r == rank || r == KING) ++count;
  }
  return count;
}

// Called while the trial discard is out of the hand, so true means that two more cards of that
// value remain there.
bool SpiteAI::HasPairInHand(int value) {
  int count = 0;
  for (int slot = 1; slot <= SPITE_HAND_SLOTS; ++slot) {
    const int pile = SpiteHandPile(m_nSeat, slot);
    if (!SPITE_CHECK(pile >= 0, "pile")) continue;
    if (!m_rState.GetPile(pile).IsEmpty() && m_rState.GetPileValue(pile) == value) ++count;
  }
  return count > 1;
}

// Points add up. With a payoff value of 5, a 9 laid on an empty hold pile gets -2 for being at
// least 5 and +8 for opening a pile with a high card, so 6 before the hold piles are compared.
int SpiteAI::ScoreDiscard(const SpiteMove& m) {
  const int v = m.fromValue, t = m.toValue;
  int score = 0;
  if (v >= m_nMyValue) score -= 2;
  if (v > 7 && t == 0) score += 8;
  if (v == t) {
    score += 4;
    if (v > 6) score += CountRankInPile(m.to, v);
  }
  if (HasPairInHand(v)) score += 2;
  if (t == v + 1) score += 4;
  if (v == KING) score -= 2;
  if (v == ACELOW) score -= 1;
  // A card equal to the payoff value gets back the 2 points taken at the top. With a payoff value
  // of 5, a 7 loses 2 in both places, so 4 in all, and a 4 loses 2 only here.
  if (v == m_nMyValue)
    score += 2;
  else if (std::abs(m_nMyValue - v) <= 2)
    score -= 2;
  int h[SPITE_HOLD_PILES];
  for (int hold = 1; hold <= SPITE_HOLD_PILES; ++hold) h[hold - 1] = m_rState.GetPileValue(SpiteHoldPile(m_nSeat, hold));
  if (h[0] != h[1] && h[1] != h[2] && h[2] != h[3]) score += 3;
  return score;
}

// ---------------------------------------------------------------------------
// The opponent and the chat.

int SpiteAI::CountOpponentPlays() {
  int seat = m_nOppSeat;
  // When m_nOppSeat is no seat, the seat across from the current one is used, or seat 1 when the
  // current one is no seat either.
  if (!IsSeat(seat)) seat = IsSeat(m_rState.block.currentSeat) ? SpiteOtherSeat(m_rState.block.currentSeat) : 1;
  return m_rState.CountCenterPlays(seat);
}

// The remark comes from seat 1 whatever seat is passed in; seat only picks between the wording for
// a person and for the computer, and a value that is no seat counts as the computer. An unknown
// event leaves a blank remark and gives false.
bool SpiteAI::MakeChatRequest(int event, int seat, CardRemark& remark) {
  const bool human = IsSeat(seat) && m_rState.GetHooks().IsPlayerHuman(seat);
  remark = CardRemark();
  remark.seat = 1;
  remark.alternativeChance = 0.5;
  switch (event) {
    case SPITE_CHAT_MATCH_OVER:
      remark.situation = human ? 1167 : 1091;
      remark.importance = 1.0;
      return true;
    case SPITE_CHAT_GOOD_PLAY: remark.alternativeSituation = human ? 1047 : 1046; return true;
    case SPITE_CHAT_PAYOFF: remark.alternativeSituation = human ? 1064 : 1063; return true;
    case SPITE_CHAT_HAND_EMPTIED: remark.alternativeSituation = human ? 1061 : 1060; return true;
    default: remark = CardRemark(); return false;
  }
}
