#include "Card/solitaire/room/soltwodeck.h"

#include <algorithm>
#include <cstring>

#include "Card/oldcardcode.h"
#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solstock.h"
#include "Card/solitaire/room/solwidgets.h"
#include "Card/solitaire/soltwodeckrecord.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/recordstream.h"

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
  if (!refills || !game || game->undoing || game->dealing || m_nKind != SOL_TABLEAU || Size() > 0) return;
  game->Refill(this);
}

// ---------------------------------------------------------------------------
SolTwoDeckGame::SolTwoDeckGame(int pileCount) : SolFamilyGame(pileCount) {}

void SolTwoDeckGame::ApplyOptions() {
  const int id = GameId();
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
  const int perDraw = cardsPerDraw;
  const int stockPerDraw = stock->GetCardsPerDraw();
  cardsPerDraw = 1;
  stock->SetCardsPerDraw(1);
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
  if (SolCard* top = flip->GetTopCard()) {
    emptied->AddCard(top);
    flip->RemoveCard(top);
  }
}

SolHand* SolTwoDeckGame::PileInRotation(int piles) {
  if (piles <= 0) return nullptr;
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
  if (undoAgain) refillSteps.erase(step);
}

bool SolTwoDeckGame::UndoRedealOrMove(int flip) {
  const int stockBefore = StockCardsLeft();
  if (!UndoStockReset(flip)) Solitaire_Game::Undo();
  return stockBefore > 0 && StockCardsLeft() == 0;
}

void SolTwoDeckGame::LiftToTop(const std::vector<std::pair<int, int>>& cards) {
  const int size = deck->Size();
  std::vector<uint8_t> codes;
  for (int i = 0; i < size; ++i) codes.push_back(deck->GetCard(i)->GetPackedCode());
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

// ---------------------------------------------------------------------------
int SolTwoDeckGame::GetSnapshotSize() { return TwoDeckRecordSize(GameId()); }

void SolTwoDeckGame::SaveSnapshot(void* out) {
  if (!out) return;
  TwoDeckRecord record(GameId());
  if (!record.layout) return;
  auto cardsOf = [this](const SolHand* hand) {
    std::vector<uint8_t> cards;
    for (int k = 0; hand && k < hand->Size(); ++k) {
      const int index = deck->IndexOf(hand->GetCard(k));
      if (index >= 0) cards.push_back(static_cast<uint8_t>(index));
    }
    return cards;
  };
  std::vector<std::vector<uint8_t>> streamed;
  for (int i = 0; i < record.layout->streamPiles; ++i) streamed.push_back(cardsOf(Pile(i)));
  if (!record.SetStreamPiles(streamed)) Assert("false", __FILE__, __LINE__);
  for (const SolRecordPile& stored : record.layout->piles) {
    std::vector<uint8_t>& slots = *record.Slots(stored.pile);
    const std::vector<uint8_t> cards = cardsOf(Pile(stored.pile));
    if (cards.size() > slots.size()) Assert("false", __FILE__, __LINE__);
    for (size_t i = 0; i < slots.size(); ++i) slots[i] = i < cards.size() ? cards[i] : SOL_NO_CARD;
  }
  for (size_t i = 0; i < record.nextX.size(); ++i) {
    const SolHand* hand = Pile(static_cast<int>(i));
    record.nextX[i] = hand ? hand->m_nNextX : 0;
    record.nextY[i] = hand ? hand->m_nNextY : 0;
  }
  SaveCounters(record.counters);
  SaveCommonSnapshot(record.common);
  RecordStream stream;
  record.Sync(stream);
  std::memcpy(out, stream.Bytes().data(), stream.Bytes().size());
}

void SolTwoDeckGame::RestoreSnapshot(void* in) {
  const int id = GameId();
  TwoDeckRecord record(id);
  if (!in || !ReadTwoDeckRecord(id, static_cast<const uint8_t*>(in), static_cast<size_t>(TwoDeckRecordSize(id)), record)) {
    // The room checks every record before it builds a game for it.
    Assert("false", __FILE__, __LINE__);
    return;
  }
  Solitaire_Game::RestoreSnapshot(in);
  RestoreCommonSnapshot(record.common);
  dealing = true;
  auto refill = [this](SolHand* hand, const std::vector<uint8_t>& cards) {
    for (uint8_t index : cards) {
      if (!hand || index == SOL_NO_CARD) break;
      SolCard* card = deck->GetCard(index);
      const int x = card->GetX();
      const int y = card->GetY();
      const bool faceUp = card->IsFaceUp();
      hand->AddCard(card);
      // The card keeps the place and the side it was saved with.
      card->MoveTo(x, y);
      if (faceUp)
        card->ShowFace();
      else
        card->ShowBack();
    }
  };
  std::vector<std::vector<uint8_t>> streamed;
  record.StreamPiles(streamed);
  for (size_t i = 0; i < streamed.size(); ++i) refill(Pile(static_cast<int>(i)), streamed[i]);
  for (const SolRecordPile& stored : record.layout->piles) refill(Pile(stored.pile), *record.Slots(stored.pile));
  dealing = false;
  for (int i = 0; i < PileCount(); ++i) {
    SolHand* hand = Pile(i);
    hand->m_nNextX = record.nextX[static_cast<size_t>(i)];
    hand->m_nNextY = record.nextY[static_cast<size_t>(i)];
    hand->RefreshTop(-1);
  }
  RestoreCounters(record.counters);
  if (stock) stock->Refresh();
  AfterRestore();
  MarkTime(true);
  if (kivScript* script = GetSolRoomScript()) {
    script->SetNextState(SOL_ROOM_PLAY);
    script->CueAfter(0);
  }
}

}  // namespace sol
