/*
 * Runs two games in which cards pass from the stock through a one-card hand onto blackjack columns
 * or a discard pile. The shared base lays out the piles, draws the first card in StartPlay and
 * starts the clock once a column holds a card. After that, RemoveCard on the hand pile draws the
 * next card whenever one leaves, and AfterMove redraws the values and score and decides whether
 * the round is over. Fun ends the round on a bust column, while Zip refuses the card in
 * ZipHand::CanAccept and clears finished columns in AfterMove.
 */
#include "Card/solitaire/room/best21.h"

#include <algorithm>

#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solroom.h"
#include "Card/solitaire/room/solstock.h"
#include "Card/solitaire/room/solwidgets.h"
#include "Card/solitaire/solgamerecord.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivscript.h"
#include "shell/room.h"
#include "shell/util.h"

namespace sol {

namespace {

constexpr int kColumnY = 221;
constexpr int kCounterY = 201;

void EnableSave() {
  if (Room* room = GetCurrentRoom()) room->EnableSaveMenuItem(true);
}

}  // namespace

// ---------------------------------------------------------------------------
std::vector<ArcadePileSpec> TwentyOneGame::Piles(const int* columnX, int step, int discardCapacity) {
  // The order of the pushes fixes the pile numbers: columns first, then the hand, then the
  // discards. HandPile() and DiscardPile() compute Columns() and Columns() + 1 from it, so with
  // five columns the hand is 5 and the discards 6. A pile inserted earlier would break both.
  std::vector<ArcadePileSpec> piles;
  for (int i = 0; i < Columns(); ++i)
    piles.push_back({.kind = SOL_TABLEAU, .x = columnX[i], .y = kColumnY, .step = step, .capacity = 13, .dealCount = 1,
                     .outline = true, .sequenceRule = SEQ_ALWAYS, .emptyRule = EMPTY_ANY, .leaveRule = LEAVE_NEVER});
  // The hand's card, then the discards fanned beside it.
  piles.push_back({.kind = SOL_FLIP, .x = 162, .y = 268, .spread = false, .capacity = 1, .outline = true,
                   .sequenceRule = SEQ_ALWAYS, .emptyRule = EMPTY_ANY, .leaveRule = LEAVE_ANYWHERE});
  piles.push_back({.kind = SOL_WASTE, .x = 242, .y = 268, .step = step, .capacity = discardCapacity, .outline = true,
                   .sequenceRule = SEQ_ALWAYS, .emptyRule = EMPTY_ANY, .leaveRule = LEAVE_NEVER});
  return piles;
}

ArcadeHand* TwentyOneGame::MakeHand(const ArcadePileSpec& spec, int) { return MakeColumn(spec); }

void TwentyOneGame::CreateExtras() {
  ShowBackground();
  for (int i = 0; i < Columns(); ++i) {
    const int x = Pile(i) ? Pile(i)->GetX() : 0;
    columnCounters[static_cast<size_t>(i)].Create(x + 35, x + 21, kCounterY);
  }
  CreateOwnCounters();
}

void TwentyOneGame::PrepareDeck() {
  kivScript* room = GetSolRoomScript();
  if (room && room->GetChild()) room->GetChild()->SetNextState(3);
}

// The card is drawn while dealing is still set and is placed and turned by hand here; only then is
// the deal declared over and the stock redrawn.
void TwentyOneGame::StartPlay() {
  ArcadeHand* hand = Pile(HandPile());
  if (stock && hand) {
    stock->DrawCards();
    if (SolCard* card = hand->GetTopCard()) {
      card->MoveTo(hand->m_nNextX, hand->m_nNextY);
      card->ShowFace();
    }
  }
  dealing = false;
  if (stock) stock->Refresh();
  MarkTime(true);
  if (newGameButton) newGameButton->SetEnabled(true);
}

// Returns -1 for no move. Only a card lying in the hand pile qualifies, and only while the
// discards are below their capacity: with a capacity of 1, the second double click finds nothing.
int TwentyOneGame::FindFoundationFor(SolCard* card) {
  ArcadeHand* discard = Pile(DiscardPile());
  if (!card || !card->pile || card->pile->GetKind() != SOL_FLIP || !discard) return -1;
  return discard->Size() < discard->capacity ? DiscardPile() : -1;
}

void TwentyOneGame::ShowColumnValue(int column) {
  columnCounters[static_cast<size_t>(column)].ShowValue(GetTwentyOneValue(column));
}

// Looks at the columns only, so a discard alone leaves the clock stopped. Zip must call this
// before it clears columns, or a move that completes the sole filled column would leave nothing to
// find.
void TwentyOneGame::StartRoundWhenPlaced() {
  if (arcadeTimerStarted || deck->moveCounter < 1) return;
  for (int i = 0; i < Columns(); ++i)
    if (Pile(i)->Size() > 0) {
      StartRound();
      return;
    }
}

// ---------------------------------------------------------------------------
void TwentyOneHand::RemoveCard(SolCard* card) {
  // The base call comes first so that the hand is already empty when the next card is drawn into
  // it. Nothing is drawn during an undo, or when the card leaves a column, since these objects
  // serve as columns too.
  SolHand::RemoveCard(card);
  Solitaire_Game* game = solGame;
  if (!game || game->undoing || m_nKind != SOL_FLIP) return;
  if (game->stock && game->stock->GetCardCount() > 0 && game->HasMovesLeft()) game->stock->DrawCards();
}

// ---------------------------------------------------------------------------
void FunHand::AddCard(SolCard* card) {
  // The base call must come first, so that the value tested includes the new card.
  SolHand::AddCard(card);
  Solitaire_Game* game = solGame;
  if (!game || game->dealing || m_nKind != SOL_TABLEAU) return;
  if (game->GetTwentyOneValue(m_nIndex) == 21) PlaySolitaireSound(SOUND_ARCADE_TWENTY_ONE);
}

std::vector<ArcadePileSpec> Fun::Layout() {
  static constexpr int kX[5] = {342, 422, 502, 582, 662};
  return Piles(kX, 25, 1);
}

// HasMovesLeft comes last because it also plays the bust sound; by then the counters and the score
// already show the move that ended the round.
void Fun::AfterMove() {
  EnableSave();
  StartRoundWhenPlaced();
  for (int i = 0; i < Columns(); ++i) ShowColumnValue(i);
  ShowNumber(GetArcadeScore() + arcadeTotal);
  UpdateHighlights();
  if (!HasMovesLeft()) EndArcadeRound(false);
}

bool Fun::HasMovesLeft() {
  // An empty column is skipped, because a value of 0 means a bust only where cards lie. For
  // example 10, 6 and 9 make 25, which counts 0 and ends the round even with cards left in the
  // stock.
  for (int i = 0; i < Columns(); ++i)
    if (Pile(i)->Size() > 0 && GetTwentyOneValue(i) == 0) {
      PlaySolitaireSound(SOUND_ARCADE_BUST);
      return false;
    }
  const bool stockHasCards = stock && stock->GetCardCount() > 0;
  return stockHasCards || Pile(HandPile())->Size() > 0;
}

// Each filled column gives 100 points per unit of value, and 21 adds 10000. Columns at 21 and 18
// give 2100 + 10000 + 1800 = 13900; a bust column adds 0.
int Fun::GetArcadeScore() {
  if (!gameOver && IsUndoUnavailable()) return 0;
  int total = 0;
  for (int i = 0; i < Columns(); ++i) {
    if (Pile(i)->Size() == 0) continue;
    const int value = GetTwentyOneValue(i);
    total += 100 * value + (value == 21 ? 10000 : 0);
  }
  return total;
}

// ---------------------------------------------------------------------------
bool ZipHand::CanAccept(SolCard* card) {
  // Pictures are cut to 10 before the test. On a low value of 12 a queen gives 22 and is refused,
  // while a nine gives exactly 21 and goes on to the base test. The penalty is counted only while
  // DropOnBestHand has set dropping, since this test also runs without a drop.
  if (card && m_nKind == SOL_TABLEAU && card->pile && card->pile->GetKind() == SOL_FLIP &&
      std::min(card->GetRank(), 10) + GetLowValue() > 21) {
    auto* zip = dynamic_cast<Zip*>(solGame);
    if (zip && zip->dropping) {
      ++zip->bustCount;
      PlaySolitaireSound(SOUND_ARCADE_BUST);
    }
    return false;
  }
  return SolHand::CanAccept(card);
}

int ZipHand::GetLowValue() {
  std::vector<int> ranks;
  for (int i = 0; i < Size(); ++i) ranks.push_back(GetCard(i)->GetRank());
  return TwentyOneLowValue(ranks);
}

std::vector<ArcadePileSpec> Zip::Layout() {
  static constexpr int kX[4] = {392, 472, 552, 632};
  return Piles(kX, 17, 3);
}

void Zip::ClearRoundCounters() {
  twentyOnes = fiveCardHands = 0;
  bustCount = 0;
}

void Zip::CreateOwnCounters() {
  twentyOnesCounter.Create(432, 418, 132);
  fiveCardsCounter.Create(545, 531, 132);
}

void Zip::ShowCounters() {
  twentyOnesCounter.ShowValue(twentyOnes);
  fiveCardsCounter.ShowValue(fiveCardHands);
}

// The flag must be cleared again after the base call, or later acceptance tests would count as
// busts.
bool Zip::DropOnBestHand(SolCard* card) {
  dropping = true;
  const bool dropped = Solitaire_Game::DropOnBestHand(card);
  dropping = false;
  return dropped;
}

// Each card's undo record is pushed while it still lies in the column, before its pile and index
// are wiped. The next-card position returns to the pile's origin, so a new card starts the column
// afresh.
void Zip::ClearColumn(int column) {
  ArcadeHand* pile = Pile(column);
  while (SolCard* card = pile->GetTopCard()) {
    card->PushUndoRecord();
    pile->RemoveCard(card);
    card->Hide();
    card->SetHandIndex(-1);
    card->pile = nullptr;
  }
  pile->m_nNextX = pile->GetX();
  pile->m_nNextY = pile->GetY();
}

// Columns are cleared before the score is worked out, so the bonuses show at once. A column at 21
// is emptied first and then fails the size test, so five cards making 21 count as a twenty-one
// only; 2, 3, 4, 5 and 6 make 20 and count as a five-card hand.
void Zip::AfterMove() {
  EnableSave();
  StartRoundWhenPlaced();
  for (int i = 0; i < Columns(); ++i) {
    ArcadeHand* pile = Pile(i);
    if (pile->Size() > 0) {
      if (GetTwentyOneValue(i) == 21) {
        PlaySolitaireSound(SOUND_ARCADE_TWENTY_ONE);
        ClearColumn(i);
        ++twentyOnes;
      }
      if (pile->Size() == 5 && GetTwentyOneValue(i) <= 20) {
        PlaySolitaireSound(SOUND_ARCADE_FIVE_CARDS);
        ClearColumn(i);
        ++fiveCardHands;
      }
    }
    ShowColumnValue(i);
  }
  ShowNumber(GetArcadeScore() + arcadeTotal);
  ShowCounters();
  UpdateHighlights();
  if (stock && stock->GetCardCount() <= 0 && Pile(HandPile())->Size() == 0) EndArcadeRound(false);
}

int Zip::GetArcadeScore() {
  if (!gameOver && IsUndoUnavailable()) return 0;
  int total = 0;
  for (int i = 0; i < Columns(); ++i)
    if (Pile(i)->Size() > 0) total += GetTwentyOneValue(i);
  // Cards cleared from the columns still count as placed, as only stock, hand and discards are
  // subtracted. With 20 in the stock, 1 in the hand and 2 discarded, 29 are placed for 2900
  // points. The 10000 bonus needs all 52, hence no discards.
  const int placed = 52 - (stock ? stock->GetCardCount() : 0) - Pile(HandPile())->Size() - Pile(DiscardPile())->Size();
  total += 100 * placed + (placed == 52 ? 10000 : 0);
  total += 1000 * twentyOnes + 750 * fiveCardHands - 100 * bustCount;
  return total;
}

void Zip::SaveCounters(SolGameRecord& record) {
  record.twentyOnes = static_cast<uint8_t>(twentyOnes & 0xFF);
  record.fiveCards = static_cast<uint8_t>(fiveCardHands & 0xFF);
}

void Zip::RestoreCounters(const SolGameRecord& record) {
  twentyOnes = record.twentyOnes;
  fiveCardHands = record.fiveCards;
  ShowCounters();
}

}  // namespace sol
