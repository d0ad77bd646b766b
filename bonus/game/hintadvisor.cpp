/*
 * Finds, scores and plays moves in the bound game. FindMove orders the possible target piles by
 * priority, collects card moves, turn-overs and a stock click as candidates, then either reports
 * whether one is worth making or plays the highest score. ScoreMove rates card moves, with
 * separate rules for "Best 21" and a score of 0 for moves that bring back an earlier position.
 * PlayMove surrounds the chosen move with a fresh open step so that it is committed on its own.
 * Bind has to come first: without a game there are no piles and no moves.
 */
#include "bonus/game/hintadvisor.h"

#include "bonus/engine/vector2.h"
#include "bonus/game/cardgame.h"
#include "bonus/game/gamelist.h"
#include "bonus/game/tablepile.h"

namespace {

// The numeric order matters: ScoreMove compares and subtracts priorities, so a higher number is a
// better destination. Priority 5 is left out of the targets altogether.
constexpr int32_t kPriorityStock = 0;
constexpr int32_t kPriorityWaste = 1;
constexpr int32_t kPriorityTableau = 2;
constexpr int32_t kPriorityTableauToo = 3;
constexpr int32_t kPriorityFoundation = 4;
constexpr int32_t kPriorityNoTarget = 5;
// A turn-over outranks an ordinary card move, which starts from 100. The stock click's 10 lies
// below that but above the 5, 2 and 1 given to poor moves.
constexpr int32_t kScoreTurnOver = 1000;
constexpr int32_t kScoreStock = 10;
constexpr int32_t kMaxTargets = 256;

// A card's worth in a hand of 21: an ace 11, faces and specials 10.
int32_t HandValue(const CCard& card) {
  const int32_t value = card.GetValue();
  if (value == CARD_ACE) return 11;
  return value >= 10 ? 10 : value;
}

int32_t Priority(const CTablePile* pile) { return pile ? pile->GetPriority() : 0; }

}  // namespace

void CHintAdvisor::Bind(CCardGame* game, const CMoveHistory* history, const CGameList* gameList) {
  m_pGame = game;
  m_pHistory = history;
  m_pGameList = gameList;
}

int32_t CHintAdvisor::GetPileCount() const { return m_pGame ? m_pGame->GetPileCount() : 0; }

CTablePile* CHintAdvisor::GetPile(int32_t index) { return m_pGame ? m_pGame->GetPile(index) : nullptr; }

bool CHintAdvisor::IsType(const char* name) const {
  // Without a game list no name matches, so the rules tied to a game type are off.
  return m_pGameList && m_pGameList->GetTypeName() == CString(name);
}

void CHintAdvisor::AddCandidate(int32_t kind, int32_t card, int32_t source, int32_t target, int32_t score) {
  CMoveRecord record;
  record.kind = kind;
  record.card = card;
  record.source = source;
  record.target = target;
  // The record's extra field carries the score, which FindMove reads back when it compares
  // candidates.
  record.extra = score;
  m_candidates.Add(record);
}

void CHintAdvisor::AddCardMoves(int32_t source, const int32_t* targets, int32_t targetCount) {
  CTablePile* pile = GetPile(source);
  // A pile without cascade moving offers only its top card, at depth 0.
  const int32_t limit = pile->IsCascadeMoving() ? pile->GetCount() : 1;
  for (int32_t m = 0; m < limit; ++m) {
    const CCard* card = pile->GetCardAtDepth(m);
    if (!card || !card->IsFaceUp()) continue;
    const int32_t id = card->GetId();
    // Either test is enough: a card that may not be dragged still counts when the pile accepts a
    // click on its top.
    if (pile->TestBeginDrag(source, id) != 1 && pile->TestClickTop() != 1) continue;
    for (int32_t t = 0; t < targetCount; ++t) {
      if (GetPile(targets[t])->TestAdd(targets[t], id) != 1) continue;
      // The cards above move along, so depth 2 means 3 cards. The source may itself be among the
      // targets; ScoreMove gives that pair 0.
      AddCandidate(MOVE_CARD, id, source, targets[t], ScoreMove(source, targets[t], id, m + 1));
    }
  }
}

int32_t CHintAdvisor::FindMove(int32_t checkOnly) {
  if (!m_pGame) return 0;
  // Only perform mode waits for flying cards; a check may run at any time.
  if (!checkOnly && m_pGame->GetFlightCount() > 0) return 0;
  m_candidates.Restart();
  const int32_t count = GetPileCount();

  int32_t targets[kMaxTargets];
  int32_t targetCount = 0;
  for (int32_t i = 0; i < count && targetCount < kMaxTargets; ++i) {
    const int32_t priority = GetPile(i)->GetPriority();
    if (priority != kPriorityStock && priority != kPriorityNoTarget && m_pGame->IsPileOpen(i))
      targets[targetCount++] = i;
  }
  // The exchange sort keeps the order the rules were tuned with among
  // equal priorities; a stable sort would pick other moves.
  for (int32_t j = 0; j + 1 < targetCount; ++j) {
    for (int32_t k = j + 1; k < targetCount; ++k) {
      // Higher priorities move to the front. Priorities 2a, 2b, 4 become 4, 2b, 2a, because the
      // swap sends 2a behind its equal.
      if (Priority(GetPile(targets[j])) < Priority(GetPile(targets[k]))) {
        const int32_t swap = targets[j];
        targets[j] = targets[k];
        targets[k] = swap;
      }
    }
  }

  for (int32_t i = 0; i < count; ++i) {
    CTablePile* pile = GetPile(i);
    // Piles of priority 5 can give cards here although they never receive any.
    if (pile->GetPriority() == kPriorityStock || !m_pGame->IsPileOpen(i) || pile->GetCount() == 0) continue;
    AddCardMoves(i, targets, targetCount);
  }
  for (int32_t i = 0; i < count; ++i) {
    CTablePile* pile = GetPile(i);
    const int32_t priority = pile->GetPriority();
    const CCard* top = pile->GetTopCard();
    if ((priority != kPriorityTableau && priority != kPriorityTableauToo) || !top) continue;
    if (m_pGame->IsPileOpen(i) && !top->IsFaceUp()) AddCandidate(MOVE_FLIP, top->GetId(), i, -1, kScoreTurnOver);
  }
  for (int32_t i = 0; i < count; ++i) {
    CTablePile* pile = GetPile(i);
    if (pile->GetPriority() != kPriorityStock) continue;
    // An empty stock still counts when its click is allowed, for example to redeal.
    if (pile->GetCount() > 0 || pile->CanClick() == 1) AddCandidate(MOVE_CLICK, -1, i, -1, kScoreStock);
    // Only the first pile with the stock's priority is looked at, even if it gave no candidate.
    break;
  }

  if (checkOnly) {
    for (int32_t i = 0; i < m_candidates.GetCount(); ++i) {
      // A stock click, at 10, is enough to report a move.
      if (m_candidates.At(i).extra > 0) return 1;
    }
    return 0;
  }

  m_pGame->RestartOpenStep();
  if (m_candidates.GetCount() == 0) return 0;
  int32_t best = 0;
  for (int32_t i = 1; i < m_candidates.GetCount(); ++i) {
    // The strict comparison keeps the earliest of equal scores, so pile order and target priority
    // break ties.
    if (m_candidates.At(i).extra > m_candidates.At(best).extra) best = i;
  }
  if (m_candidates.At(best).extra < 1) return 0;
  PlayMove(m_candidates.At(best));
  return 1;
}

void CHintAdvisor::PlayMove(const CMoveRecord& move) {
  if (!m_pGame) return;
  m_pGame->RestartOpenStep();
  Play(move);
  // A move whose scripts changed nothing leaves no empty step in the history.
  if (m_pGame->GetOpenStep().GetCount() > 0) m_pGame->CommitStep();
  m_pGame->RestartOpenStep();
}

void CHintAdvisor::Play(const CMoveRecord& best) {
  CTablePile* source = GetPile(best.source);
  if (!source) return;
  if (best.kind == MOVE_CARD) {
    int32_t x = 0, y = 0;
    source->GetCardPosition(best.card, x, y);
    if (source->IsDragging()) {
      // Scripts that ask for the dragged pile during the drop see the
      // source, as with the player's own drag.
      m_pGame->SetDragState(1, best.card);
      // The drag starts one unit inside the card's corner, so the point falls on the card.
      source->BeginDragAtPoint(CPoint(static_cast<int16_t>(x + 1), static_cast<int16_t>(y + 1)), best.source);
      source->RunEndDrag(best.source, best.target, best.card);
      m_pGame->SetDragState(0, -1);
    } else {
      // A pile without dragging is played by a click. The target is not passed on, so the pile's
      // own click handling decides where the card goes.
      source->ClickAt(CPoint(static_cast<int16_t>(x), static_cast<int16_t>(y)), best.source);
    }
  } else if (best.kind == MOVE_FLIP) {
    m_pGame->RotateCard(best.card);
  } else if (best.kind == MOVE_CLICK) {
    int32_t x = 0, y = 0;
    // A click candidate has no card (-1), so the point comes from position 0 of the pile.
    source->GetPositionAt(0, x, y);
    source->ClickAt(CPoint(static_cast<int16_t>(x + 1), static_cast<int16_t>(y + 1)), best.source);
  }
}

bool CHintAdvisor::RepeatsPosition(int32_t source, int32_t target, int32_t count) {
  // Builds the layout as it would be after the move: first the current place of each card, then
  // new places for the moved ones, which overwrite the first.
  CMoveRecord after;
  const int32_t piles = GetPileCount();
  for (int32_t p = 0; p < piles; ++p) {
    const CCardArray& cards = GetPile(p)->GetCards();
    for (int32_t k = 0; k < cards.GetCount(); ++k) after.SetPosition(cards[k].GetId(), p, k, cards[k].IsFaceUp());
  }
  const CCardArray& moved = GetPile(source)->GetCards();
  // Moving 2 of 5 cards gives first = 3. On a target of 4 cards, k = 3 and 4 land at indexes 4 and
  // 5.
  const int32_t first = moved.GetCount() - count;
  const int32_t base = GetPile(target)->GetCount();
  for (int32_t k = first < 0 ? 0 : first; k < moved.GetCount(); ++k)
    after.SetPosition(moved[k].GetId(), target, base + k - first, moved[k].IsFaceUp());

  for (int32_t s = m_pHistory->GetCount() - 1; s >= 0; --s) {
    const CMoveStep* step = m_pHistory->At(s);
    for (int32_t r = 0; step && r < step->GetCount(); ++r) {
      const CMoveRecord& record = step->At(r);
      // Only records of card moves are compared; flips and clicks are passed over.
      if (record.kind == MOVE_CARD && record.SamePositions(after)) return true;
    }
  }
  return false;
}

int32_t CHintAdvisor::ScoreBest21(int32_t source, int32_t target, int32_t score) {
  const CTablePile* from = GetPile(source);
  const CTablePile* to = GetPile(target);
  if (from->GetPriority() == kPriorityWaste && to->GetPriority() == kPriorityTableauToo) score += 1000;
  int32_t total = 0;
  int32_t aces = 0;
  // Only a foundation is counted as a hand. For other targets the total is just the moved card, at
  // most 11, so the limit of 21 has no effect.
  if (to->GetPriority() == kPriorityFoundation) {
    const CCardArray& hand = to->GetCards();
    for (int32_t k = 0; k < hand.GetCount(); ++k) {
      total += HandValue(hand[k]);
      if (hand[k].GetValue() == CARD_ACE) ++aces;
    }
    // Aces count 11 until the hand goes over: ace, ace, 9 is 31, and one ace lowered to 1 makes it
    // 21.
    while (total > 21 && aces > 0) {
      total -= 10;
      --aces;
    }
    // A hand that already has 21 should take no further card.
    if (total == 21) return 0;
  }
  if (const CCard* card = from->GetTopCard()) {
    total += HandValue(*card);
    if (card->GetValue() == CARD_ACE) aces = 1;
  }
  // One reduction is enough for a hand of up to 20. Ace and 9 make 20: a king gives 30, then 20;
  // another ace gives 31, then 21, which earns the extra 1000.
  if (total > 21 && aces > 0) total -= 10;
  if (total > 21) return 0;
  if (total == 21) score += 1000;
  return score;
}

int32_t CHintAdvisor::ScoreMove(int32_t source, int32_t target, int32_t card, int32_t count) {
  (void)card;
  if (source == target) return 0;
  const CTablePile* from = GetPile(source);
  const CTablePile* to = GetPile(target);
  if (!from || !to) return 0;
  int32_t score = 100;
  // Leaves before the repeat check, so that rule does not apply to this game type.
  if (IsType("Best 21")) return ScoreBest21(source, target, score);
  if (m_pHistory && m_pHistory->GetCount() > 0 && RepeatsPosition(source, target, count)) return 0;

  const int32_t n = count;
  const int32_t sourceCount = from->GetCount();
  const int32_t targetCount = to->GetCount();
  int32_t sourceDown = 0, targetDown = 0;
  for (int32_t k = 0; k < sourceCount; ++k) sourceDown += from->GetCardAt(k)->IsFaceUp() ? 0 : 1;
  for (int32_t k = 0; k < targetCount; ++k) targetDown += to->GetCardAt(k)->IsFaceUp() ? 0 : 1;
  const int32_t sourceUp = sourceCount - sourceDown;
  const int32_t targetUp = targetCount - targetDown;
  const int32_t fromPriority = from->GetPriority();
  const int32_t toPriority = to->GetPriority();

  // Between piles of equal priority a move must achieve something, such as reaching face-down
  // cards, or it would only shuffle cards around.
  if (fromPriority == toPriority) {
    const CCard* lowest = from->GetCardAtDepth(n - 1);
    const bool lowestJoker = lowest && lowest->IsJoker();
    if (lowestJoker) score = 2;
    const bool leaves = sourceCount > n || (sourceCount == n && targetCount > 0);
    const bool gains = targetDown < sourceDown || (sourceDown == 0 && targetDown == 0 && sourceUp - n < targetUp) ||
                       n == sourceUp || (sourceUp - n < n + targetUp && sourceDown >= targetDown && sourceDown > 0);
    // Taking the 2 face-up cards off 3 face-down ones, onto a pile with none face down, passes
    // both tests and scores 100 + 2 = 102.
    if (leaves && gains) {
      score += n;
    } else if (sourceCount == n && targetCount == 0) {
      // Shifting a whole pile to an empty one of the same priority changes nothing.
      return 0;
    } else {
      score = 2;
    }
    const CCard* targetTop = to->GetTopCard();
    if (sourceCount == n && targetTop && targetTop->IsJoker()) score = 2;
    // A run led by a joker starts at 2 and gains the number of cards left behind: 2 of 6 cards
    // going to an empty pile score 2 + 2 + 4 = 8.
    if (lowestJoker && targetCount == 0) score += sourceCount - n;
    const CCard* below = from->GetCardAtDepth(n);
    if (below && below->IsJoker() && targetCount == 0) score += n + sourceCount + 1;
  }

  if (toPriority < fromPriority) {
    // Replaces whatever was computed above. Moving back to a lower priority stays possible but
    // ranks below a stock click.
    score = fromPriority == kPriorityFoundation ? 1 : 5;
  } else if (fromPriority < toPriority && fromPriority != kPriorityWaste) {
    // From tableau (2) to foundation (4) gives 120. Waste cards get no such addition, so at equal
    // scores the target order prefers the foundation.
    score += 10 * (toPriority - fromPriority);
  }
  return score;
}

bool CHintAdvisor::IsKlondikeSolved() {
  if (!IsType("Klondike")) return false;
  for (int32_t i = 0; i < GetPileCount(); ++i) {
    CTablePile* pile = GetPile(i);
    const int32_t count = pile->GetCount();
    switch (pile->GetPriority()) {
      case kPriorityStock:
        if (count != 0) return false;
        break;
      case kPriorityWaste:
        // One waste card may remain.
        if (count > 1) return false;
        break;
      case kPriorityFoundation:
        if (count < 1) return false;
        break;
      case kPriorityTableau: {
        if (count == 0) break;
        const CCard* bottom = pile->GetBottomCard();
        // The bottom card must be face up and draggable, which means the pile's rules let the
        // whole column move.
        if (!bottom->IsFaceUp() || pile->TestBeginDrag(i, bottom->GetId()) != 1) return false;
        for (int32_t k = 1; k < count; ++k) {
          // Refuses a column where a joker follows a card that is not a joker.
          if (pile->GetCardAt(k)->IsJoker() && !pile->GetCardAt(k - 1)->IsJoker()) return false;
        }
        break;
      }
      default:
        break;
    }
  }
  return true;
}
