/*
 * Plays a game in which the columns' top cards go one at a time onto a single foundation, one rank
 * up or down, fed by a stock. Options set the column count and whether a king blocks the
 * foundation; the deal, the outlines and the end test all follow them.
 */
#include "Card/solitaire/room/golf.h"

#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solstock.h"
#include "kivlib/kivview.h"

namespace sol {

namespace {

constexpr int kKing = 13;

}  // namespace

bool GolfHand::CanAccept(SolCard* card) {
  // Flag 1 is noKings, as Golf::GetVariantFlag answers it.
  if (m_nKind == SOL_FOUNDATION && solGame && solGame->GetVariantFlag(1)) {
    const SolCard* top = GetTopCard();
    if (top && top->GetRank() == kKing) return false;
  }
  return SolHand::CanAccept(card);
}

std::vector<OpenPileSpec> Golf::Layout() {
  std::vector<OpenPileSpec> piles;
  for (int i = 0; i < COLUMNS; ++i) {
    OpenPileSpec column = OpenColumn(110 + 84 * i, 12, 6, SEQ_NEVER, EMPTY_NOTHING);
    column.leaveRule = LEAVE_TO_FOUNDATIONS;
    piles.push_back(column);
  }
  piles.push_back(OpenDiscard(412, 448, SEQ_UP_OR_DOWN));
  return piles;
}

void Golf::ApplyOptions() {
  sixColumns = IsOptionSet(0);
  noKings = IsOptionSet(1);
  winnableDeals = IsOptionSet(2);
  cardsPerDraw = 1;
  // What the columns leave of 52: 6 * 6 leaves 16, 7 * 5 leaves 17.
  stockCardCount = sixColumns ? 16 : 17;
}

void Golf::ApplyRuleOptions() { ShowOutline(COLUMNS - 1, !sixColumns); }

int Golf::GetNextDealHand(int index) {
  const int last = sixColumns ? COLUMNS - 2 : COLUMNS - 1;
  return index >= last ? 0 : index + 1;
}

bool Golf::IsDealDone(SolHand*) {
  // Cards go round column by column, so the last column fills last.
  return sixColumns ? GetHand(COLUMNS - 2)->Size() == 6 : GetHand(COLUMNS - 1)->Size() == 5;
}

void Golf::StartPlay() {
  if (stock) stock->Refresh();
  MarkTime(true);
}

int Golf::CardsLeft() {
  int left = 0;
  for (int i = 0; i < COLUMNS; ++i) left += GetHand(i)->Size();
  return left;
}

bool Golf::IsWon() { return CardsLeft() == 0; }

// Until the first move the score reads 0 rather than the full count.
int Golf::GetScore() { return !gameOver && IsUndoUnavailable() ? 0 : CardsLeft(); }

bool Golf::HasMovesLeft() {
  if (StockCardsLeft() > 0) return true;
  const SolHand* foundation = GetHand(FOUNDATION);
  const SolCard* top = foundation->GetTopCard();
  for (int i = 0; i < COLUMNS; ++i) {
    const SolCard* card = GetHand(i)->GetTopCard();
    if (!card) continue;
    // An empty foundation takes any column's card.
    if (!top) return true;
    if (noKings && top->GetRank() == kKing) return false;
    const int gap = card->GetRank() - top->GetRank();
    if (gap == 1 || gap == -1) return true;
  }
  return false;
}

int Golf::GetSearchDifficulty() { return 1 + (sixColumns ? 1 : 0) + (noKings ? 1 : 0); }

void Golf::HideHighlights() {
  for (SolHand* hand : hands) {
    hand->HideExtraViews();
    if (hand->targetView) hand->targetView->Hide();
  }
  // The loop may have changed the seventh column's outline, so the option sets it again.
  ApplyRuleOptions();
  Solitaire_Game::HideHighlights();
}

}  // namespace sol
