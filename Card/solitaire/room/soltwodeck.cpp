/*
 * Drives the two-deck tables: it lays piles out from rows, picks the stock size by game id, and
 * refills tableau piles as they empty. A refill starts in RemoveCard, which calls Refill, which
 * takes the flip pile's card or draws one from the stock. The join helpers only set undoAgain;
 * Solitaire_Game::Undo reads it after a step and, when it is set, goes on to the step before.
 */
#include "Card/solitaire/room/soltwodeck.h"

#include <algorithm>

#include "Card/oldcardcode.h"
#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solstock.h"
#include "Card/solitaire/room/solwidgets.h"
#include "Card/solitaire/solgamerecord.h"
#include "kivlib/platform/osutil.h"

namespace sol {

namespace {

constexpr int kFirstTwoDeck = 35;

struct StockRow {
  int cards;
  int perDraw;
};

// Ids 35 to 44.
constexpr StockRow kStocks[] = {{74, 1}, {64, 1}, {49, 1}, {84, 1}, {64, 1},
                                {79, 9}, {87, 1}, {50, 10}, {87, 1}, {90, 1}};

}  // namespace

// ---------------------------------------------------------------------------
void SolTwoDeckHand::SetUp(int index, const TwoDeckPileRow& row) {
  Place(index, row.kind, row.x, row.y, row.fan, row.spread);
  SetRules(row.capacity, row.sequenceRule, row.emptyRule, row.pickUpRule, row.leaveRule);
  wrap = row.wrap;
  doublePriority = false;
  takesOnlyFromStock = row.kind == SOL_FLIP;
  CreateOutlineViews(row.stackMarker, true);
}

void SolTwoDeckHand::RemoveCard(SolCard* card) {
  SolFamilyHand::RemoveCard(card);
  auto* game = dynamic_cast<SolTwoDeckGame*>(solGame);
  // Size() is read after the base class has taken the card out, so 0 means this card was the last.
  // Undoing and dealing also take cards off piles, and a refill then would lay a card in the
  // middle of that work.
  if (!refills || !game || game->undoing || game->dealing || m_nKind != SOL_TABLEAU || Size() > 0) return;
  game->Refill(this);
}

// ---------------------------------------------------------------------------
SolTwoDeckGame::SolTwoDeckGame(int pileCount) : SolFamilyGame(pileCount) {}

void SolTwoDeckGame::ApplyOptions() {
  const int id = GameId();
  // Id 40, for example, picks row 5: 79 stock cards, 9 to a click. An id outside 35 to 44 leaves
  // both counts as they were.
  if (id < kFirstTwoDeck || id >= kFirstTwoDeck + static_cast<int>(std::size(kStocks))) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  const StockRow& row = kStocks[id - kFirstTwoDeck];
  stockCardCount = row.cards;
  cardsPerDraw = row.perDraw;
}

void SolTwoDeckGame::CreateHands() {
  CreatePiles();
  // Each game's stock clicks start again at the first pile, so that "Same
  // Deal" lays the stock's cards where they went before.
  rotation = 0;
}

void SolTwoDeckGame::DrawOneFromStock() {
  if (!stock || stock->GetCardCount() <= 0) return;
  // The game and the stock each hold a cards-per-draw count. Both become 1 for this draw and are
  // put back after it, so a game that deals 9 to a click still lays one card here.
  const int perDraw = cardsPerDraw;
  const int stockPerDraw = stock->GetCardsPerDraw();
  cardsPerDraw = 1;
  stock->SetCardsPerDraw(1);
  // Must be set before DrawCards: PileInRotation moves the turn on only while the stock is
  // drawing.
  stock->drawing = true;
  stock->DrawCards();
  stock->SetCardsPerDraw(stockPerDraw);
  cardsPerDraw = perDraw;
  stock->Refresh();
}

void SolTwoDeckGame::Refill(SolHand* emptied) {
  if (!emptied) return;
  SolHand* flip = Pile(refillFlip);
  if (!flip) {
    DrawOneFromStock();
    return;
  }
  if (flip->Size() > 0)
    PlaySolitaireSound(SOUND_CARD_LAID);
  else
    DrawOneFromStock();
  // With the stock spent and the flip pile empty there is no top card, and the emptied pile stays
  // empty.
  if (SolCard* top = flip->GetTopCard()) {
    emptied->AddCard(top);
    flip->RemoveCard(top);
  }
}

SolHand* SolTwoDeckGame::PileInRotation(int piles) {
  if (piles <= 0) return nullptr;
  // A turn left over from a larger pile count starts again at 0. With 8 piles, a draw at turn 7
  // serves pile 7 and leaves the turn at 0.
  if (rotation < 0 || rotation >= piles) rotation = 0;
  SolHand* hand = Pile(rotation);
  // Only a click's card moves the turn on; the frame's own questions about
  // the pile the stock serves do not.
  if (stock && stock->drawing) rotation = (rotation + 1) % piles;
  return hand;
}

int SolTwoDeckGame::FirstEmpty(int piles) const {
  for (int i = 0; i < piles; ++i)
    if (Pile(i) && Pile(i)->IsEmpty()) return i;
  return -1;
}

void SolTwoDeckGame::JoinUndoToStock(int tableauPiles) { undoAgain = FirstEmpty(tableauPiles) >= 0; }

void SolTwoDeckGame::JoinUndoCard(SolCard* card) {
  const SolHand* now = card ? card->pile : nullptr;
  if (!now) return;
  // PopUndoRecord calls OnUndoCard before it moves the card, so from there card->pile is still the
  // pile being left, and a size of 1 means nothing else lies on it.
  undoAgain = now->GetKind() == SOL_TABLEAU && now->Size() == 1 && now->GetTopCard() == card;
}

void SolTwoDeckGame::NoteRefill(const SolHand* refilled) {
  if (const SolCard* card = refilled ? refilled->GetTopCard() : nullptr)
    refillSteps.push_back(card->GetUndoRecord(0).moveNumber);
}

void SolTwoDeckGame::JoinUndoRefill(SolCard* card) {
  const auto step = card ? std::find(refillSteps.begin(), refillSteps.end(), card->GetUndoRecord(0).moveNumber)
                         : refillSteps.end();
  undoAgain = step != refillSteps.end();
  // A step number is used again once its move is undone, so the entry goes; otherwise a later move
  // by the player with that number would pass for a refill.
  if (undoAgain) refillSteps.erase(step);
}

bool SolTwoDeckGame::UndoRedealOrMove(int flip) {
  const int stockBefore = StockCardsLeft();
  if (!UndoStockReset(flip)) Solitaire_Game::Undo();
  return stockBefore > 0 && StockCardsLeft() == 0;
}

// Only the codes change places; the card objects keep their deck positions. The deck's end is its
// top: lifting 2C, KS out of 5H 2C KS 2C gives 5H 2C 2C KS.
void SolTwoDeckGame::LiftToTop(const std::vector<std::pair<int, int>>& cards) {
  const int size = deck->Size();
  std::vector<uint8_t> codes;
  for (int i = 0; i < size; ++i) codes.push_back(deck->GetCard(i)->GetPackedCode());
  // Marks positions rather than codes, so a name listed twice lifts both copies. A name that isn't
  // found is skipped, and the new order still has one code for each card.
  std::vector<bool> taken(static_cast<size_t>(size), false);
  std::vector<uint8_t> lifted;
  for (const auto& [rank, suit] : cards) {
    const uint8_t code = PackCard(rank, suit);
    for (int i = 0; i < size; ++i) {
      if (taken[static_cast<size_t>(i)] || codes[static_cast<size_t>(i)] != code) continue;
      taken[static_cast<size_t>(i)] = true;
      lifted.push_back(code);
      break;
    }
  }
  std::vector<uint8_t> order;
  for (int i = 0; i < size; ++i)
    if (!taken[static_cast<size_t>(i)]) order.push_back(codes[static_cast<size_t>(i)]);
  order.insert(order.end(), lifted.begin(), lifted.end());
  for (int i = 0; i < size; ++i) deck->GetCard(i)->SetPackedCode(order[static_cast<size_t>(i)]);
}

}  // namespace sol
