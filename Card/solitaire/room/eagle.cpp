/*
 * Sets up and runs the fourteen piles: eight wings, the waste, the trunk and four foundations. The
 * deal gives one card to each wing and a ninth to the first foundation; StartPlay then fills the
 * trunk and takes the base rank from that ninth card. Once CanClaim holds, AfterMove offers to
 * finish the game, and FinishGame plays the wings' cards up without further moves by the player.
 * The single stock reset is tracked by redealUsed, which a click on the reset button sets, undoing
 * the reset clears and a saved game carries along.
 */
#include "Card/solitaire/room/eagle.h"

#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solstock.h"
#include "Card/solitaire/room/solwidgets.h"
#include "host/host.h"
#include "shell/messagebox.h"
#include "shell/util.h"

namespace sol {

namespace {

constexpr int kWingY[] = {123, 138, 148, 163, 163, 148, 138, 123};
constexpr int kFoundationX[] = {233, 318, 403, 488};

}  // namespace

void EagleHand::SetUpHand(int index) {
  if (index < Eagle::WINGS) {
    Place(index, SOL_TABLEAU, 63 + 85 * index, kWingY[index], FAN_DOWN, true);
    SetRules(3, SEQ_DOWN_SAME_SUIT, EMPTY_ANY, PICKUP_WHOLE_RUN, LEAVE_ANYWHERE);
    wrap = true;
    SetDeal(0, 1);
    refillFrom = Eagle::TRUNK;
    CreateOutlineViews(false, true);
  } else if (index == Eagle::WASTE) {
    Place(index, SOL_FLIP, 233, 418, FAN_DOWN, false);
    SetRules(52, SEQ_ALWAYS, EMPTY_ANY, PICKUP_TOP, LEAVE_ANYWHERE);
    takesOnlyFromStock = true;
    SetDeal(0, 0);
    CreateOutlineViews(true, true);
  } else if (index == Eagle::TRUNK) {
    Place(index, SOL_RESERVE, 360, 418, FAN_DOWN, false);
    SetRules(17, SEQ_NEVER, EMPTY_ANY, PICKUP_TOP, LEAVE_ANYWHERE);
    SetDeal(0, 0);
    CreateOutlineViews(true, false);
  } else {
    Place(index, SOL_FOUNDATION, kFoundationX[index - Eagle::FIRST_FOUNDATION], 18, FAN_DOWN, false);
    SetRules(13, SEQ_UP_SAME_SUIT, EMPTY_RANK, PICKUP_TOP, LEAVE_NEVER);
    // Wrapping lets a foundation that starts at 9 run up to the king and then from the ace to the
    // 8, which makes its thirteen cards.
    wrap = true;
    // Only the first foundation is dealt a card, and a card landing on a foundation is what
    // IsDealDone takes as the end of the deal.
    SetDeal(0, index == Eagle::FIRST_FOUNDATION ? 1 : 0);
    CreateOutlineViews(true, true);
  }
}

Eagle::Eagle() : SolFamilyGame(PILES) { reserve = TRUNK; }

SolFamilyHand* Eagle::MakeHand(int index) {
  auto* hand = new EagleHand;
  hand->SetUpHand(index);
  return hand;
}

void Eagle::ApplyOptions() {
  seventeen = IsOptionSet(0);
  winnableDeals = IsOptionSet(1);
  cardsPerDraw = 1;
  // What is left of 52 after eight wing cards, one foundation card and the trunk: 52 - 9 - 17 =
  // 26, or 52 - 9 - 14 = 29. The trunk sizes in StartPlay must agree with this.
  stockCardCount = seventeen ? 26 : 29;
}

void Eagle::CreateHands() {
  CreatePiles();
  PlaceResetButton(145, 464);
  redealUsed = false;
}

void Eagle::StartPlay() {
  FillReserve(seventeen ? 17 : 14);
  // The card dealt to the first foundation already counts, so the other 51 bring the score to the
  // 52 that IsWon tests for.
  score = 1;
  TakeBaseRankFrom(FIRST_FOUNDATION);
  RefreshStockFromDeck();
  MarkTime(true);
  redeals = 0;
  redealUsed = false;
}

void Eagle::AfterMove() {
  Solitaire_Game::AfterMove();
  if (claimAsked || gameOver || !CanClaim()) return;
  // Set before the box opens, so that a refusal is not followed by the same question after the
  // next move.
  claimAsked = true;
  if (ShowMessageBox(GetString("SID_SOLITAIRE_CLAIM"), GetString("SID_SOLITAIRE_SOLITAIRE"), host::MBS_YESNO) !=
      host::IDR_YES)
    return;
  FinishGame();
  Solitaire_Game::AfterMove();
}

void Eagle::FinishGame() {
  auto full = [this] {
    for (int f = FIRST_FOUNDATION; f < PILES; ++f)
      if (Pile(f)->Size() < 13) return false;
    return true;
  };
  while (!full()) {
    bool moved = false;
    // Each wing gives up at most one card per pass: a wing of 5, 4, 3 with the 3 on top needs
    // three passes once its foundation shows the 2.
    for (int i = 0; i < WINGS; ++i) {
      SolHand* wing = Pile(i);
      SolCard* card = wing->GetTopCard();
      if (!card) continue;
      for (int f = FIRST_FOUNDATION; f < PILES; ++f) {
        if (!Fits(card, Pile(f))) continue;
        Pile(f)->AddCard(card);
        wing->RemoveCard(card);
        moved = true;
        break;
      }
    }
    // A base-rank card under the card below it in its suit blocks every
    // pass: the game goes on as it lies.
    if (!moved) break;
  }
}

void Eagle::Undo() {
  if (!UndoStockReset(WASTE)) {
    Solitaire_Game::Undo();
    return;
  }
  // Cleared before the button is shown, since ShowStockResetButton does nothing while redealUsed
  // is set.
  redealUsed = false;
  redeals = 0;
  ShowStockResetButton();
}

void Eagle::RefreshHands() {
  const bool wasSeventeen = seventeen;
  const bool wasWinnable = winnableDeals;
  Solitaire_Game::RefreshHands();
  if (IsUndoUnavailable() && (wasSeventeen != seventeen || wasWinnable != winnableDeals)) Solitaire_Game::RestartDeal();
}

bool Eagle::CanClaim() {
  for (int i = 0; i < WINGS; ++i)
    if (Pile(i)->Size() > 0 && !Pile(i)->GetCard(0)->IsFaceUp()) return false;
  return StockCardsLeft() == 0 && Pile(WASTE)->IsEmpty() && Pile(TRUNK)->IsEmpty();
}

void Eagle::ShowStockResetButton() {
  if (resetButton && !redealUsed && Pile(WASTE)->Size() > 0) resetButton->Show();
}

void Eagle::HideStockResetButton() {
  // Only the reset button's own click uses the redeal.
  if (countResetOnHide && !undoing) {
    redealUsed = true;
    redeals = 1;
  }
  if (resetButton) resetButton->Hide();
}

bool Eagle::HasMovesLeft() {
  const SolHand* waste = Pile(WASTE);
  // The unused reset counts only while there is a waste to turn back.
  if (StockCardsLeft() > 0 || (!redealUsed && waste->Size() > 0)) return true;
  const int lastFoundation = PILES - 1;
  for (int i = 0; i < WINGS; ++i)
    if (FitsAnyOf(Pile(i)->GetTopCard(), FIRST_FOUNDATION, lastFoundation)) return true;
  for (int i = 0; i < WINGS; ++i) {
    const SolHand* wing = Pile(i);
    // Here the wing is the receiver: three cards fill it, and an empty one has no top card to
    // build on.
    if (wing->Size() < 1 || wing->Size() > 2) continue;
    const SolCard* top = wing->GetTopCard();
    for (int j = 0; j < WINGS; ++j) {
      const SolHand* other = Pile(j);
      if (other->IsEmpty()) return true;
      if (j == i) continue;
      if (wing->Follows(top, other->GetTopCard())) return true;
      // A wing of one card has room for two more, so a run of two can move together: the 8 and 7
      // go onto a lone 9. On a wing of two they would make four.
      if (other->Size() >= 2 && wing->Size() == 1) {
        const SolCard* below = other->GetCard(other->Size() - 2);
        if (wing->Follows(top, below) && other->IsMovableRun(below)) return true;
      }
    }
  }
  if (FitsAnyOf(Pile(TRUNK)->GetTopCard(), FIRST_FOUNDATION, lastFoundation)) return true;
  const SolCard* wasteTop = waste->GetTopCard();
  if (FitsAnyOf(wasteTop, FIRST_FOUNDATION, lastFoundation)) return true;
  for (int i = 0; wasteTop && i < WINGS; ++i) {
    const SolHand* wing = Pile(i);
    if (wing->IsEmpty()) return true;
    if (wing->Size() <= 2 && wing->Follows(wing->GetTopCard(), wasteTop)) return true;
  }
  return false;
}

void Eagle::SaveCounters(std::vector<uint8_t>& counters) {
  counters[0] = redealUsed ? 1 : 0;
  counters[1] = static_cast<uint8_t>(BaseRank());
}

void Eagle::RestoreCounters(const std::vector<uint8_t>& counters) {
  redealUsed = counters[0] != 0;
  // The count is not saved; it follows from the flag. The slots read here must match those
  // SaveCounters writes.
  redeals = redealUsed ? 1 : 0;
  SetBaseRank(counters[1]);
}

void Eagle::AfterRestore() {
  if (StockCardsLeft() == 0) ShowStockResetButton();
}

}  // namespace sol
