/*
 * Runs a game in which three fan tops of neighbouring ranks are chosen and discarded together.
 * SelectCard gathers the choice one click at a time and, on the third card, asks IsTriplet whether
 * to discard or start again. HasMovesLeft and IsPlayable put the same question to the fan tops, so
 * hints and the end of play follow the same rule. OnUndoCard brings a discarded triplet back as
 * one step.
 */
#include "Card/solitaire/room/triplets.h"

#include <algorithm>

#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solwidgets.h"

namespace sol {

// ---------------------------------------------------------------------------
void TripletsHand::AddCard(SolCard* card) {
  OpenHand::AddCard(card);
  if (solGame && !solGame->dealing && m_nKind == SOL_FOUNDATION && solGame->IsWon()) RemovalGame::CueAfterMove();
}

// ---------------------------------------------------------------------------
std::vector<OpenPileSpec> Triplets::Layout() {
  static constexpr int kX[] = {16, 146, 271, 406, 536, 666};
  static constexpr int kY[] = {43, 174, 305};
  std::vector<OpenPileSpec> piles;
  for (int i = 0; i < FANS; ++i)
    piles.push_back({.x = kX[i % 6], .y = kY[i / 6], .fan = FAN_RIGHT, .capacity = 3, .leaveRule = LEAVE_TO_FOUNDATIONS});
  piles.push_back(DiscardPile(362, 429));
  return piles;
}

int Triplets::GetNextDealHand(int index) {
  if (index >= FANS - 1) return 0;
  // In the third round fans 11 and 17 are passed over and stay at two cards, so 16 fans of three
  // and two of two use all 52.
  if (index == 16 && GetHand(17)->Size() == 2) return 0;
  if (index == 10 && GetHand(11)->Size() == 2) return 12;
  return index + 1;
}

bool Triplets::IsTriplet(const SolCard* a, const SolCard* b, const SolCard* c) const {
  if (!a || !b || !c) return false;
  int ranks[] = {a->GetRank(), b->GetRank(), c->GetRank()};
  if (ranks[0] == ranks[1] || ranks[1] == ranks[2] || ranks[0] == ranks[2]) return false;
  if (threeSuits && (a->GetSuit() == b->GetSuit() || b->GetSuit() == c->GetSuit() || a->GetSuit() == c->GetSuit()))
    return false;
  std::sort(std::begin(ranks), std::end(ranks));
  const int x = ranks[0];
  const int y = ranks[1];
  const int z = ranks[2];
  // The ranks are sorted, so the ace comes first even when it follows the king: queen, king, ace
  // is 1, 12, 13 and king, ace, two is 1, 2, 13.
  return (y == x + 1 && z == y + 1) || (x == 1 && y == 12 && z == 13) || (x == 1 && y == 2 && z == 13);
}

int Triplets::GetScore() {
  if (score == WON)
    for (int i = 0; i < FANS; ++i)
      if (SolHand* fan = GetHand(i); fan->Size() == 1 && IsKing(fan->GetCard(0))) score = WON_WITH_A_KING;
  return score;
}

bool Triplets::HasMovesLeft() {
  const std::vector<SolCard*> tops = TopCards(0, FANS - 1);
  // Starting each index after the one before tests every set of three once, whatever its order.
  for (size_t i = 0; i < tops.size(); ++i)
    for (size_t j = i + 1; j < tops.size(); ++j)
      for (size_t k = j + 1; k < tops.size(); ++k)
        if (IsTriplet(tops[i], tops[j], tops[k])) return true;
  return false;
}

bool Triplets::IsPlayable(SolCard* card) {
  if (!card || !card->pile || card->pile == GetHand(DISCARD) || !IsTop(card)) return false;
  std::vector<SolCard*> others;
  for (SolCard* top : TopCards(0, FANS - 1))
    if (top != card) others.push_back(top);
  for (size_t i = 0; i < others.size(); ++i)
    for (size_t j = i + 1; j < others.size(); ++j)
      if (IsTriplet(card, others[i], others[j])) return true;
  return false;
}

bool Triplets::SelectCard(SolCard* card) {
  if (!card->pile || card->pile == GetHand(DISCARD) || !IsTop(card)) return false;
  // A chosen card clicked again is let go, and this comes first so that it can't also be taken as
  // the third card.
  for (bool second : {false, true})
    if (card == Chosen(second)) {
      LetGo(second);
      UpdateHighlights();
      return true;
    }
  if (selectedCard && secondSelectedCard) {
    if (IsTriplet(selectedCard, secondSelectedCard, card)) {
      PlaySolitaireSound(DEAL_SOUND);
      // The two cards are copied before ClearSelection empties the members that hold them.
      SolCard* first = selectedCard;
      SolCard* second = secondSelectedCard;
      ClearSelection();
      Discard({first, second, card}, GetHand(DISCARD), false);
      EnableUndoByCounter();
      if (!HasMovesLeft() || IsWon()) CueAfterMove();
      UpdateHighlights();
      return true;
    }
    // A third card that doesn't fit becomes the new first choice: with 5 and 7 chosen, a 6
    // discards all three, while a 9 is left chosen alone.
    ClearSelection();
    Choose(card);
  } else {
    Choose(card, selectedCard != nullptr);
  }
  UpdateHighlights();
  return true;
}

void Triplets::OnUndoCard(SolCard* card) {
  const bool discarded = card && card->pile && card->pile->GetKind() == SOL_FOUNDATION;
  // Starting with undoAgain false and undoCount 0, the first card sets them to true and 1, the
  // second to true and 0, and the third clears undoAgain, so one undo returns three cards.
  if ((discarded && !undoAgain) || (undoAgain && undoCount == 1)) {
    undoAgain = true;
    undoCount = undoCount == 1 ? 0 : 1;
  } else {
    undoAgain = false;
  }
}

}  // namespace sol
