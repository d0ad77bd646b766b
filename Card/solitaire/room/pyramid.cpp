/*
 * Runs a pyramid game in which kings and pairs making thirteen go to the discard pile. After the
 * deal, LinkCoverers gives each card above the bottom row links to the two cards lying on it, and
 * those links decide what is free, playable and face up. A removal clears the links first, moves
 * the cards and then turns the faces. PyramidHand::AddCard handles the side effects of a card
 * arriving: pushing the drawn card to the waste, dropping a stale selection and saving the place
 * an undo returns to.
 */
#include "Card/solitaire/room/pyramid.h"

#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solroom.h"
#include "Card/solitaire/room/solstock.h"
#include "Card/solitaire/room/solwidgets.h"
#include "Card/solitaire/solgamerecord.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/osutil.h"

namespace sol {

namespace {

constexpr int kTopX = 363;
constexpr int kTopY = 26;
constexpr int kRowStep = 40;
constexpr int kPlaceStep = 80;
constexpr int kRows = 7;

// Null when no game exists or another game is running, so callers must test it.
Pyramid* Game() { return dynamic_cast<Pyramid*>(solGame); }

}  // namespace

// ---------------------------------------------------------------------------
void PyramidHand::PyramidPosition(int n, int& x, int& y) {
  // Row r starts at card r * (r + 1) / 2. For n = 4 the loop stops at row 2, which starts at 3, so
  // place is 1 and the card lies at (363, 106). The bound on kRows keeps n = 28, one past the last
  // card, in the bottom row.
  int row = 0;
  while (row + 1 < kRows && n >= (row + 1) * (row + 2) / 2) ++row;
  const int place = n - row * (row + 1) / 2;
  x = kTopX - kRowStep * row + kPlaceStep * place;
  y = kTopY + kRowStep * row;
}

int PyramidHand::PyramidNumberAt(int x, int y) {
  const int row = (y - kTopY) / kRowStep;
  if (row < 0 || row >= kRows) return -1;
  // Undoes the half-card shift of each row: (363, 106) gives row 2, place (0 + 80) / 80 = 1 and so
  // card 4.
  const int place = (x - kTopX + kRowStep * row) / kPlaceStep;
  if (place < 0 || place > row) return -1;
  return row * (row + 1) / 2 + place;
}

void PyramidHand::AdvanceFan() {
  if (m_nIndex == Pyramid::PYRAMID)
    PyramidPosition(Size(), m_nNextX, m_nNextY);
  else if (m_bSpread)
    m_nNextY += m_nKind == SOL_WASTE ? 14 : 15;
}

void PyramidHand::BackUpFan() {
  // The position is computed from the size rather than stepped, so going back uses the same call
  // as going forward.
  if (m_nIndex == Pyramid::PYRAMID)
    PyramidPosition(Size(), m_nNextX, m_nNextY);
  else if (m_bSpread)
    m_nNextY -= m_nKind == SOL_WASTE ? 14 : 15;
}

bool PyramidHand::IsRemovalComplete() {
  if (m_nKind != SOL_FOUNDATION || !solGame || (solGame->stock && solGame->stock->GetCardCount() > 0)) return false;
  // Kings leave alone, so only the other ranks must come in pairs: a king, a 5 and an 8 give two
  // others and count as complete, while a king and a 5 do not.
  int others = 0;
  for (int i = 0; i < Size(); ++i)
    if (GetCard(i)->GetRank() != 13) ++others;
  return others % 2 == 0;
}

void PyramidHand::AddCard(SolCard* card) {
  Pyramid* game = Game();
  if (!card || !game) return;
  if (game->undoing) {
    SolHand::AddCard(card);
    if (m_nIndex == Pyramid::PYRAMID) {
      // Back to the place and the height it had in the pyramid.
      card->SetPriority(card->GetSavedPriority());
      card->MoveTo(card->GetSavedX(), card->GetSavedY());
    }
    return;
  }
  const bool dealing = game->dealing;
  if (!dealing) {
    if (m_nKind == SOL_FLIP && Size() > 0) {
      if (!game->noWastePile) {
        // The card drawn before goes on to the waste.
        SolCard* before = GetCard(0);
        if (SolHand* waste = game->GetHand(Pyramid::WASTE)) {
          // The waste takes the card before this pile lets it go, because the waste's own AddCard
          // looks for it at index 0 of the stock pile to see whether it was selected.
          waste->AddCard(before);
          RemoveCard(before);
        }
      } else if (GetTopCard() == game->selectedCard) {
        // The new card will cover the selected one, which then is no longer free.
        game->ClearSelection();
      }
    }
    if (m_nKind == SOL_WASTE) {
      SolHand* stockPile = game->GetHand(Pyramid::STOCK_PILE);
      SolCard* drawn = stockPile ? stockPile->GetCard(0) : nullptr;
      // Either the card being pushed here or the old top of the waste, about to be covered, may be
      // the selected one.
      if ((drawn && drawn == game->selectedCard) || (Size() > 0 && GetTopCard() == game->selectedCard))
        game->ClearSelection();
    }
    // Saved before the base call takes the card in, so these hold where it lay before the move;
    // the undo branch above reads them for the pyramid.
    card->SavePosition();
    card->SavePriority();
  }
  SolHand::AddCard(card);
  // Tested after the card is in, so that it counts. The first card of a pair leaves an odd number
  // and gives no cue unless the game is won.
  if (!dealing && m_nKind == SOL_FOUNDATION && (game->IsWon() || IsRemovalComplete())) RemovalGame::CueAfterMove();
}

// ---------------------------------------------------------------------------
void Pyramid::ApplyOptions() {
  coveredDown = IsOptionSet(0);
  allToWin = IsOptionSet(1);
  noReserve = IsOptionSet(2);
  noWastePile = IsOptionSet(3);
  winnableDeals = IsOptionSet(4);
  cardsPerDraw = 1;
  // 52 cards less 28 in the pyramid leave 24, and the seven cells take another 7.
  stockCardCount = noReserve ? 24 : 17;
}

bool Pyramid::GetVariantFlag(int k) {
  switch (k) {
    case 0: return coveredDown;
    case 1: return allToWin;
    case 2: return noReserve;
    default: return noWastePile;
  }
}

std::vector<OpenPileSpec> Pyramid::Layout() {
  // The piles are pushed in the order of the index constants, from PYRAMID = 0 to DISCARD = 10;
  // the two must stay in step.
  std::vector<OpenPileSpec> piles;
  piles.push_back({.x = kTopX, .y = kTopY, .capacity = CARDS});
  for (int i = FIRST_CELL; i <= LAST_CELL; ++i)
    piles.push_back({.kind = SOL_RESERVE, .x = 116 + 82 * (i - 1), .y = 390, .capacity = 1});
  piles.push_back({.kind = SOL_FLIP, .x = 627, .y = 19, .spread = false, .capacity = 24, .outline = true});
  // The last card drawn stays on the stock pile, so of 24 stock cards at most 23 reach the waste.
  piles.push_back({.kind = SOL_WASTE, .x = 720, .y = 155, .capacity = 23, .outline = true});
  // Nothing is ever dropped on it.
  OpenPileSpec discard = DiscardPile(58, 54);
  discard.sequenceRule = SEQ_NEVER;
  discard.emptyRule = EMPTY_NOTHING;
  discard.leaveRule = LEAVE_ANYWHERE;
  piles.push_back(discard);
  return piles;
}

void Pyramid::ApplyRuleOptions() {
  SolHand* stockPile = GetHand(STOCK_PILE);
  SolHand* waste = GetHand(WASTE);
  if (!stockPile || !waste) return;
  // Drawn cards pile up on the stock pile, which then shows its top card
  // as a discard pile does; the waste is not used.
  if (noWastePile) {
    if (!stockPile->targetView) stockPile->targetView = new kivView;
    if (waste->outlineView) waste->outlineView->Hide();
  } else {
    if (stockPile->targetView) stockPile->targetView->Hide();
    delete stockPile->targetView;
    // Cleared so that a later switch to noWastePile makes a new view instead of using the deleted
    // one.
    stockPile->targetView = nullptr;
    if (waste->outlineView) waste->outlineView->Show();
  }
}

bool Pyramid::IsDealtFaceUp(SolHand* hand, SolCard*) {
  // The upper six rows hold 1 + 2 + ... + 6 = 21 cards; the bottom row has nothing over it and is
  // dealt face up.
  return !(coveredDown && hand == GetHand(PYRAMID) && hand->Size() <= 21);
}

bool Pyramid::IsDealDone(SolHand* hand) { return hand == GetHand(PYRAMID) && hand->Size() == CARDS; }

// The cells get one card each in turn, then the deal stays on the pyramid until it holds 28.
int Pyramid::GetNextDealHand(int index) { return index >= FIRST_CELL && index < LAST_CELL ? index + 1 : PYRAMID; }

void Pyramid::StartPlay() {
  if (stock) stock->Refresh();
  LinkCoverers();
}

void Pyramid::LinkCoverers() {
  SolHand* pyramid = GetHand(PYRAMID);
  for (int row = 0; row + 1 < kRows; ++row)
    for (int place = 0; place <= row; ++place) {
      const int k = row * (row + 1) / 2 + place;
      SolCard* card = pyramid->GetCard(k);
      if (!card) continue;
      // The next row starts row + 1 cards further on: card 4, at row 2, lies under cards 7 and 8.
      // Needs the full pyramid in deal order, as the list index stands for the place.
      card->coverers = {pyramid->GetCard(k + row + 1), pyramid->GetCard(k + row + 2)};
      // Keeps the dealt pair, since UncoverCards sets entries of coverers to null.
      card->dealtCoverers = card->coverers;
    }
}

bool Pyramid::IsCovered(const SolCard* card) { return card && (card->coverers[0] || card->coverers[1]); }

void Pyramid::UncoverCards(SolCard* a, SolCard* b) {
  SolHand* pyramid = GetHand(PYRAMID);
  for (SolCard* gone : {a, b}) {
    // Works only while the card still belongs to the pyramid, so this must run before the card is
    // moved to the discard pile.
    if (!gone || gone->pile != pyramid) continue;
    for (int i = 0; i < pyramid->Size(); ++i)
      for (SolCard*& link : pyramid->GetCard(i)->coverers)
        if (link == gone) link = nullptr;
  }
}

void Pyramid::UpdateFaces() {
  if (!coveredDown) return;
  SolHand* pyramid = GetHand(PYRAMID);
  for (int i = 0; i < pyramid->Size(); ++i) {
    SolCard* card = pyramid->GetCard(i);
    if (IsCovered(card))
      card->ShowBack();
    else if (!card->IsFaceUp())
      card->ShowFace();
  }
}

std::vector<SolCard*> Pyramid::FreeCards() {
  std::vector<SolCard*> free;
  SolHand* pyramid = GetHand(PYRAMID);
  for (int i = 0; i < pyramid->Size(); ++i)
    if (!IsCovered(pyramid->GetCard(i))) free.push_back(pyramid->GetCard(i));
  // Adds the tops of the cells, the stock pile and the waste.
  for (SolCard* top : TopCards(FIRST_CELL, WASTE)) free.push_back(top);
  return free;
}

bool Pyramid::HasMovesLeft() {
  if (stock && stock->GetCardCount() > 0) return true;
  const std::vector<SolCard*> free = FreeCards();
  for (size_t i = 0; i < free.size(); ++i) {
    if (IsKing(free[i])) return true;
    for (size_t j = i + 1; j < free.size(); ++j)
      if (MakeThirteen(free[i], free[j])) return true;
  }
  return false;
}

bool Pyramid::IsPlayable(SolCard* card) {
  if (!card || !card->pile || card->pile == GetHand(DISCARD) || IsCovered(card)) return false;
  if ((card->pile == GetHand(WASTE) || card->pile == GetHand(STOCK_PILE)) && !IsTop(card)) return false;
  if (IsKing(card)) return true;
  for (SolCard* other : FreeCards())
    if (other != card && MakeThirteen(card, other)) return true;
  return false;
}

bool Pyramid::IsWon() {
  // Without allToWin an empty pyramid is enough, whatever remains in the cells, stock or waste.
  return GetHand(DISCARD)->Size() == 52 || (!allToWin && GetHand(PYRAMID)->Size() == 0);
}

int Pyramid::GetSearchDifficulty() {
  if (allToWin) return noWastePile ? 4 : 3;
  return noReserve && noWastePile ? 3 : 2;
}

void Pyramid::RemoveThirteen(SolCard* a, SolCard* b) {
  UncoverCards(a, b);
  RemovalGame::RemoveThirteen(a, b);
  UpdateFaces();
}

bool Pyramid::SelectCard(SolCard* card) {
  SolHand* from = card ? card->pile : nullptr;
  if (!from || from == GetHand(DISCARD) || IsCovered(card)) return false;
  // Of the waste and the stock pile only the top card is free.
  if ((from == GetHand(WASTE) || from == GetHand(STOCK_PILE)) && !IsTop(card)) return false;
  ChooseForThirteen(card);
  UpdateHighlights();
  return true;
}

void Pyramid::AfterMove() {
  if (startTicks == 0) MarkTime(true);
  Solitaire_Game::AfterMove();
}

void Pyramid::OnUndoCard(SolCard* card) {
  // The two cards of a pair come back in two undo steps: the first sets undoAgain, the second
  // finds it set and clears it. A king needs one step.
  undoAgain = card && card->pile == GetHand(DISCARD) && !IsKing(card) && !undoAgain;
}

void Pyramid::OnUndoToStock() {
  const int counter = deck->moveCounter;
  if (counter < 2 || undoAgain) {
    undoAgain = false;
    return;
  }
  // A draw that pushed the card drawn before onto the waste is taken back
  // with that push; a card that left the stock pile for the discard pile
  // is a step of its own.
  SolHand* waste = GetHand(WASTE);
  for (int i = 0; i < deck->Size(); ++i) {
    SolCard* other = deck->GetCard(i);
    const SolUndoRecord& record = other->GetUndoRecord(0);
    // With the counter at 6, this looks for a card now on the waste whose record 0 is move 4 out
    // of the stock pile.
    if (record.moveNumber == counter - 2 && record.sourcePile == STOCK_PILE && other->pile == waste) {
      undoAgain = true;
      return;
    }
  }
}

void Pyramid::AfterUndo() {
  UpdateFaces();
  UpdateHighlights();
}

void Pyramid::SaveCounters(SolGameRecord& record) { SaveCardLinks(record); }

void Pyramid::RestoreCounters(const SolGameRecord& record) { RestoreCardLinks(record); }

void Pyramid::LayRestoredCard(SolHand* hand, SolCard* card) {
  RemovalGame::LayRestoredCard(hand, card);
  if (hand != GetHand(PYRAMID)) return;
  // A card an undo brought back lies at the end of the list: its height
  // follows its row, as the deal gave it.
  const int n = PyramidHand::PyramidNumberAt(card->GetX(), card->GetY());
  // The number comes from the position, not the list index: a card at (363, 106) is number 4 and
  // gets priority 10.
  if (n >= 0) card->SetPriority(n + 6);
  card->SavePosition();
  card->SavePriority();
}

}  // namespace sol
