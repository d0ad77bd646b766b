/*
 * Runs two arcade games in which exposed cards of an overlapping layout are matched with each
 * other or with one draw card. LayoutGame supplies the shared part: it fills the layout before the
 * draw spot, links covering cards when play starts, and handles removal and refilling. A click
 * marks the card and the drop passes it to SelectCard, where TakeTwo looks for two matching cards
 * and ElevenUp for a set adding up to 11. Scores are worked out afresh from counters, which are
 * what a saved game keeps.
 */
#include "Card/solitaire/room/pick2.h"

#include <algorithm>

#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solroom.h"
#include "Card/solitaire/room/solstock.h"
#include "Card/solitaire/room/solwidgets.h"
#include "Card/solitaire/solgamerecord.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivview.h"
#include "shell/room.h"
#include "shell/util.h"

namespace sol {

namespace {

constexpr int kMarkPriority = 200;
// Heights of the layout's rows, in step with kRowPoints below. CountRows compares a card's y with
// them exactly, so they must agree with where ElevenUp's layout places its cards.
constexpr int kRowY[ElevenUp::ROWS] = {185, 215, 245, 275, 305, 335};
constexpr int kRowPoints[ElevenUp::ROWS] = {600, 500, 400, 300, 200, 100};

void EnableSave() {
  if (Room* room = GetCurrentRoom()) room->EnableSaveMenuItem(true);
}

LayoutGame* Current() { return dynamic_cast<LayoutGame*>(solGame); }

}  // namespace

// ---------------------------------------------------------------------------
void LayoutHand::AddCard(SolCard* card) {
  Solitaire_Game* game = solGame;
  LayoutGame* layoutGame = Current();
  // Dealing, undoing, other piles and an empty draw spot take the plain path; below, a new draw
  // card displaces the one lying there.
  if (!card || !game || !layoutGame || game->undoing || game->dealing || m_nIndex != LayoutGame::DRAW_SPOT ||
      Size() == 0) {
    SolHand::AddCard(card);
    return;
  }
  // The displaced card may be part of the selection, so that is dropped first.
  game->ClearSelection();
  SolCard* old = GetTopCard();
  RemoveCard(old);
  PlaySolitaireSound(SOUND_CARD_LAID);
  ArcadeHand* layout = layoutGame->Pile(LayoutGame::LAYOUT);
  if (layout->IsFull()) {
    // Back under the stock: drawn again after every other card.
    old->Hide();
    old->pile = nullptr;
    old->SetHandIndex(-1);
    game->deck->Delete(old);
    game->deck->AddToFront(old);
    // Adding a card at the front moves the others up one position, so the top index must follow: a
    // top of 9 becomes 10 and still means the same card.
    game->deck->SetTop(game->deck->GetTop() + 1);
    old->inPlay = false;
    if (game->stock) {
      game->stock->SetCardCount(game->stock->GetCardCount() + 1);
      game->stock->Refresh();
    }
  } else {
    layout->AddCard(old);
  }
  SolHand::AddCard(card);
}

// ---------------------------------------------------------------------------
std::vector<ArcadePileSpec> LayoutGame::Piles(int layoutX, int layoutY, int drawY,
                                              const std::vector<LayoutSpot>& layout) {
  return LayoutAndDrawPiles(layoutX, layoutY, layout, 412, drawY, 2);
}

bool LayoutGame::IsDealDone(SolHand* hand) { return hand && hand->GetIndex() == DRAW_SPOT && hand->Size() > 0; }

// The layout is filled completely before the draw spot gets its card, which ends the deal.
int LayoutGame::GetNextDealHand(int) { return Pile(LAYOUT)->IsFull() ? DRAW_SPOT : LAYOUT; }

void LayoutGame::StartPlay() {
  if (stock) stock->Refresh();
  // Done only once the whole layout lies on the table; IsFree depends on these links.
  LinkCoverers(Pile(LAYOUT));
  MarkTime(true);
  if (newGameButton) newGameButton->SetEnabled(true);
}

void LayoutGame::OnCardClick(SolCard* card, int, int) {
  if (card && card->pile) card->dragged = true;
}

void LayoutGame::OnCardDrop(SolCard* card) {
  if (card && !roundEnded) SelectCard(card);
}

bool LayoutGame::IsFree(const SolCard* card) {
  if (!card || !card->pile) return false;
  if (card->pile->GetIndex() == DRAW_SPOT) return true;
  // A layout card has up to two cards lying over it and is free when both links are empty. The
  // draw card is free without this test.
  return !card->coverers[0] && !card->coverers[1];
}

std::vector<SolCard*> LayoutGame::FreeLayoutCards() {
  std::vector<SolCard*> free;
  ArcadeHand* layout = Pile(LAYOUT);
  for (int i = layout->Size() - 1; i >= 0; --i)
    if (IsFree(layout->GetCard(i))) free.push_back(layout->GetCard(i));
  return free;
}

// Call this before TakeOff, which clears the card's pile: a card no longer in the layout is
// skipped, and those beneath would stay covered.
void LayoutGame::UncoverCards(const std::vector<SolCard*>& cards) {
  ArcadeHand* layout = Pile(LAYOUT);
  for (SolCard* gone : cards)
    if (gone && gone->pile == layout) Uncover(layout, gone);
}

void LayoutGame::TakeOff(SolCard* card) {
  if (!card) return;
  if (card->pile) card->pile->RemoveCard(card);
  card->HideOverlay();
  card->Hide();
  card->pile = nullptr;
  card->SetHandIndex(-1);
}

void LayoutGame::RefillDrawSpot() {
  // Does nothing while a draw card lies there or the stock is empty, so it can be called after any
  // selection.
  if (Pile(DRAW_SPOT)->Size() > 0 || !stock || stock->GetCardCount() <= 0) return;
  stock->DrawCards();
  stock->Refresh();
}

bool LayoutGame::IsPlayable(SolCard* card) { return IsFree(card) && CanPlay(card); }

void LayoutGame::EndIfCleared() {
  // The roundEnded test keeps a finished round from being ended a second time.
  if (!LayoutEmpty() || roundEnded) return;
  PlaySolitaireSound(SOUND_ARCADE_CLEARED);
  EndArcadeRound(false);
}

// ---------------------------------------------------------------------------
TakeTwo::~TakeTwo() {
  if (selectionMark) selectionMark->Hide();
  delete selectionMark;
  selectionMark = nullptr;
}

std::vector<ArcadePileSpec> TakeTwo::Layout() { return Piles(162, 182, 432, TakeTwoLayout()); }

void TakeTwo::CreateExtras() {
  selectedCard = nullptr;
  if (!selectionMark) {
    selectionMark = new kivView;
    selectionMark->SetView(SolCard::OVERLAY_VIEW);
    selectionMark->InitAt(0, 0, kMarkPriority, -1);
  }
  selectionMark->Hide();
  ShowBackground();
  runsCounter.Create(432, 418, 132);
  pairsCounter.Create(545, 531, 132);
  if (newGameButton) newGameButton->SetEnabled(false);
}

void TakeTwo::ClearSelection() {
  selectedCard = nullptr;
  if (selectionMark) selectionMark->Hide();
}

bool TakeTwo::Matches(const SolCard* a, const SolCard* b) {
  return a && b && IsPickTwoMatch(a->GetRank(), b->GetRank());
}

// Unlike Matches this counts the match and plays its sound, so it is for a match being taken;
// CanPlay asks Matches instead.
bool TakeTwo::IsMatch(SolCard* a, SolCard* b) {
  if (!a || !b) return false;
  if (a->GetRank() == b->GetRank()) {
    ++pairsMade;
    PlaySolitaireSound(SOUND_ARCADE_PAIR);
    return true;
  }
  if (Matches(a, b)) {
    ++runsMade;
    PlaySolitaireSound(SOUND_ARCADE_RUN);
    return true;
  }
  return false;
}

bool TakeTwo::SelectCard(SolCard* card) {
  if (!card || !card->pile || !IsFree(card)) return false;
  StartRound();
  auto choose = [this](SolCard* chosen) {
    selectedCard = chosen;
    selectionMark->MoveTo(chosen->GetX(), chosen->GetY());
    selectionMark->Show();
  };
  if (selectedCard) {
    // The identity test comes first: a card always equals its own rank and would otherwise be
    // counted as a pair with itself.
    if (card != selectedCard && IsMatch(selectedCard, card)) {
      selectionMark->Hide();
      SolCard* first = selectedCard;
      UncoverCards({first, card});
      TakeOff(first);
      TakeOff(card);
      selectedCard = nullptr;
    } else if (card == selectedCard) {
      ClearSelection();
    } else {
      // A free card that does not match becomes the new choice in place of the old one.
      choose(card);
    }
  } else {
    choose(card);
  }
  RefillDrawSpot();
  UpdateDisplays();
  AfterMove();
  return true;
}

bool TakeTwo::CanPlay(SolCard* card) {
  for (SolCard* other : FreeLayoutCards())
    if (other != card && Matches(other, card)) return true;
  SolCard* top = DrawTop();
  return top && top != card && Matches(top, card);
}

void TakeTwo::UpdateDisplays() {
  ShowNumber(GetArcadeScore() + arcadeTotal);
  runsCounter.ShowValue(runsMade);
  pairsCounter.ShowValue(pairsMade);
}

void TakeTwo::AfterMove() {
  EnableSave();
  UpdateDisplays();
  EndIfCleared();
  UpdateHighlights();
}

// Two pairs and three runs give 6000 + 1500 = 7500, and an empty layout raises that to 17500.
int TakeTwo::GetArcadeScore() { return 500 * runsMade + 3000 * pairsMade + (LayoutEmpty() ? 10000 : 0); }

void TakeTwo::SaveCounters(SolGameRecord& record) {
  record.pairs = pairsMade;
  record.runs = runsMade;
}

void TakeTwo::RestoreCounters(const SolGameRecord& record) {
  pairsMade = record.pairs;
  runsMade = record.runs;
  UpdateDisplays();
}

// ---------------------------------------------------------------------------
std::vector<ArcadePileSpec> ElevenUp::Layout() { return Piles(362, 185, 433, ElevenUpLayout()); }

void ElevenUp::ApplyOptions() {
  // Clearing here also takes the overlays off cards still chosen from before.
  ClearSelection();
  ArcadeGame::ApplyOptions();
}

void ElevenUp::ClearRoundCounters() {
  elevensMade = 0;
  stockDraws = 0;
  rowRemovals.fill(0);
}

void ElevenUp::CreateExtras() {
  ShowBackground();
  elevensCounter.Create(545, 531, 132);
  if (newGameButton) newGameButton->SetEnabled(false);
}

void ElevenUp::ClearSelection() {
  for (SolCard* card : selection) card->HideOverlay();
  selection.clear();
}

int ElevenUp::GetSelectionSum() const {
  int sum = 0;
  for (const SolCard* card : selection) sum += card->GetRank();
  return sum;
}

bool ElevenUp::SelectCard(SolCard* card) {
  if (!card || !card->pile || !IsFree(card)) return false;
  StartRound();
  const bool chosen = std::find(selection.begin(), selection.end(), card) != selection.end();
  // With 5 and 4 chosen the sum is 9: a 3 would make 12 and is ignored, a 2 makes 11 and completes
  // the set. A card of rank 11 completes one alone. A card already chosen falls through and is let
  // go.
  if (GetSelectionSum() + card->GetRank() <= 11 && !chosen) {
    selection.insert(selection.begin(), card);
    card->ShowOverlay();
  } else if (chosen) {
    selection.erase(std::find(selection.begin(), selection.end(), card));
    card->HideOverlay();
  }
  if (GetSelectionSum() == 11) {
    // Rows are counted and covered cards released while the chosen cards still belong to the
    // layout; RemoveSelection takes them off and empties the list, so it comes last.
    CountRows();
    UncoverCards(selection);
    RemoveSelection();
    PlaySolitaireSound(SOUND_ARCADE_ELEVEN);
    ++elevensMade;
    EndIfCleared();
  }
  AfterMove();
  return true;
}

void ElevenUp::CountRows() {
  ArcadeHand* layout = Pile(LAYOUT);
  for (SolCard* card : selection) {
    if (card->pile != layout) continue;
    for (int row = 0; row < ROWS; ++row)
      if (card->GetY() == kRowY[row]) ++rowRemovals[static_cast<size_t>(row)];
  }
}

void ElevenUp::RemoveSelection() {
  // Works from a copy, so the selection is already empty while the cards are taken off and a new
  // draw card arrives.
  const std::vector<SolCard*> chosen = selection;
  selection.clear();
  for (SolCard* card : chosen) TakeOff(card);
  RefillDrawSpot();
}

bool ElevenUp::CanPlay(SolCard* card) {
  SolCard* top = DrawTop();
  // Zero stands for no draw card, and also for the case where the card asked about is the draw
  // card, which must not be added to itself.
  const int drawRank = top && top != card ? top->GetRank() : 0;
  if (drawRank && card->GetRank() + drawRank == 11) return true;
  if (LayoutEmpty()) return false;
  std::vector<int> ranks;
  for (SolCard* other : FreeLayoutCards())
    if (other != card) ranks.push_back(other->GetRank());
  return CanMakeEleven(card->GetRank(), ranks, drawRank);
}

void ElevenUp::UpdateDisplays() {
  ShowNumber(GetArcadeScore() + arcadeTotal);
  elevensCounter.ShowValue(elevensMade);
}

void ElevenUp::AfterMove() {
  EnableSave();
  UpdateHighlights();
  UpdateDisplays();
}

int ElevenUp::GetArcadeScore() {
  // Four elevens, two stock draws and one card from the top row give 6000 - 400 + 600 = 6200.
  int score = 1500 * elevensMade + (LayoutEmpty() ? 10000 : 0) - 200 * stockDraws;
  for (int row = 0; row < ROWS; ++row) score += kRowPoints[row] * rowRemovals[static_cast<size_t>(row)];
  return score;
}

void ElevenUp::SaveCounters(SolGameRecord& record) {
  record.elevens = elevensMade;
  record.rows = rowRemovals;
}

void ElevenUp::RestoreCounters(const SolGameRecord& record) {
  elevensMade = record.elevens;
  rowRemovals = record.rows;
  // The displays are refreshed from the restored counters, as the score itself is not stored here.
  UpdateDisplays();
}

}  // namespace sol
