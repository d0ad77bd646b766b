#include "Card/solitaire/room/alhambra.h"

#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solstock.h"
#include "Card/solitaire/room/solwidgets.h"

namespace sol {

namespace {

constexpr int kAce = 1;
constexpr int kKing = 13;

// One rank apart, the king and the ace counting as neighbours.
bool Neighbours(const SolCard* a, const SolCard* b) {
  const int apart = a->GetRank() > b->GetRank() ? a->GetRank() - b->GetRank() : b->GetRank() - a->GetRank();
  return apart == 1 || apart == kKing - kAce;
}

}  // namespace

void AlhambraHand::SetUpHand(int index) {
  if (index < Alhambra::RESERVES) {
    SetUp(index, {SOL_RESERVE, 47 + 90 * index, 180, FAN_NONE, true, 4, SEQ_ALWAYS, EMPTY_ANY, LEAVE_ANYWHERE,
                  PICKUP_TOP, true, false});
  } else if (index == Alhambra::FLIP) {
    SetUp(index, {SOL_FLIP, 182, 404, FAN_NONE, true, 1, SEQ_NEVER, EMPTY_ANY, LEAVE_ANYWHERE, PICKUP_TOP, false, false});
  } else if (index == Alhambra::WASTE) {
    SetUp(index, {SOL_WASTE, 272, 404, FAN_NONE, true, 104, SEQ_ALWAYS, EMPTY_ANY, LEAVE_ANYWHERE, PICKUP_TOP, true, true});
  } else if (index < Alhambra::FIRST_DOWN) {
    SetUp(index, {SOL_FOUNDATION, 47 + 90 * (index - Alhambra::FIRST_UP), 55, FAN_NONE, false, 13, SEQ_UP_SAME_SUIT,
                  EMPTY_ACE, LEAVE_NEVER, PICKUP_TOP, false, true});
  } else {
    SetUp(index, {SOL_FOUNDATION, 47 + 90 * (index - Alhambra::FIRST_UP), 55, FAN_NONE, false, 13,
                  SEQ_DOWN_SAME_SUIT, EMPTY_KING, LEAVE_NEVER, PICKUP_TOP, false, true});
  }
}

bool AlhambraHand::CanAccept(SolCard* card) {
  if (!card) return false;
  if (m_nKind == SOL_RESERVE) return false;
  if (m_nKind == SOL_WASTE && card->pile && card->pile->GetKind() == SOL_RESERVE) {
    const SolCard* top = GetTopCard();
    return top && SolHand::IsSameSuit(top, card) && Neighbours(top, card);
  }
  return SolTwoDeckHand::CanAccept(card);
}

Alhambra::Alhambra() : SolTwoDeckGame(PILES) {}

SolFamilyHand* Alhambra::MakeHand(int index) {
  auto* hand = new AlhambraHand;
  hand->SetUpHand(index);
  return hand;
}

void Alhambra::CreateHands() {
  SolTwoDeckGame::CreateHands();
  redeals = 0;
  PlaceResetButton(89, 451);
}

void Alhambra::PrepareDeck() {
  // The last lifted is dealt first: the kings onto piles 17 to 14, then
  // the aces onto 13 to 10.
  std::vector<std::pair<int, int>> cards;
  for (int suit : {1, 2, 0, 3}) cards.emplace_back(kAce, suit);
  for (int suit : {2, 1, 3, 0}) cards.emplace_back(kKing, suit);
  LiftToTop(cards);
  score = 8;
}

int Alhambra::GetNextDealHand(int index) {
  if (index < FIRST_UP) return index == RESERVES - 1 ? 0 : index + 1;
  return index == FIRST_UP ? 0 : index - 1;
}

bool Alhambra::IsDealDone(SolHand* hand) {
  return hand && hand->GetIndex() == RESERVES - 1 && hand->Size() == RESERVE_CARDS;
}

bool Alhambra::WasteTakes(const SolCard* card) const {
  const SolHand* from = card ? card->pile : nullptr;
  if (!from || from->GetTopCard() != card) return false;
  if (from->GetIndex() != FLIP && from->GetKind() != SOL_RESERVE) return false;
  return Pile(WASTE)->CanAccept(const_cast<SolCard*>(card));
}

int Alhambra::FindTableauFor(SolCard* card) { return WasteTakes(card) ? WASTE : -1; }

bool Alhambra::RedealLeft() const {
  // A redeal is a move only while there are cards to turn back.
  return redeals < REDEALS && (Pile(FLIP)->Size() > 0 || Pile(WASTE)->Size() > 0);
}

void Alhambra::ShowStockResetButton() {
  if (resetButton && RedealLeft()) resetButton->Show();
}

void Alhambra::RecycleWaste() {
  SolHand* flip = Pile(FLIP);
  SolHand* waste = Pile(WASTE);
  // The cards change piles on the way back into the stock only: the
  // stock's rebuild is the step one undo takes back.
  dealing = true;
  if (SolCard* top = flip->GetTopCard()) {
    waste->AddCard(top);
    flip->RemoveCard(top);
  }
  std::vector<SolCard*> cards;
  for (int i = 0; i < waste->Size(); ++i) cards.push_back(waste->GetCard(i));
  for (SolCard* card : cards) {
    flip->AddCard(card);
    waste->RemoveCard(card);
  }
  dealing = false;
  waste->RefreshTop(-1);
  stockCardCount = static_cast<int>(cards.size());
  // The waste's bottom card ends just below the stock's top, so that it is
  // dealt first again.
  for (SolCard* card : cards) {
    deck->Delete(card);
    deck->AddToFront(card);
  }
}

void Alhambra::Undo() {
  if (!UndoRedealOrMove(FLIP) || redeals <= 0) return;
  --redeals;
  // The undo gave the flip pile the redeal's cards back as the waste held
  // them: they go back onto the waste bottom card first.
  SolHand* flip = Pile(FLIP);
  SolHand* waste = Pile(WASTE);
  std::vector<SolCard*> cards;
  for (int i = 0; i < flip->Size(); ++i) cards.push_back(flip->GetCard(i));
  dealing = true;
  for (SolCard* card : cards) {
    waste->AddCard(card);
    flip->RemoveCard(card);
    card->MoveTo(waste->m_nNextX, waste->m_nNextY);
    card->ShowFace();
  }
  dealing = false;
  flip->RefreshTop(-1);
  waste->RefreshTop(-1);
  ShowStockResetButton();
  UpdateRedealText();
}

bool Alhambra::HasMovesLeft() {
  if (StockCardsLeft() > 0 || RedealLeft()) return true;
  if (Pile(FLIP)->Size() > 0) return true;
  for (int i = 0; i <= WASTE; ++i)
    if (FitsAnyOf(Pile(i)->GetTopCard(), FIRST_UP, PILES - 1)) return true;
  const SolCard* wasteTop = Pile(WASTE)->GetTopCard();
  for (int i = 0; i < RESERVES; ++i) {
    const SolCard* card = Pile(i)->GetTopCard();
    // An empty waste refuses reserve cards, yet it is no end of the game.
    if (card && (!wasteTop || (SolHand::IsSameSuit(wasteTop, card) && Neighbours(wasteTop, card)))) return true;
  }
  return false;
}

void Alhambra::SaveCounters(std::vector<uint8_t>& counters) {
  counters[0] = static_cast<uint8_t>(redeals);
  for (int b = 0; b < 4; ++b) counters[4 + static_cast<size_t>(b)] = static_cast<uint8_t>(stockCardCount >> (8 * b));
}

void Alhambra::RestoreCounters(const std::vector<uint8_t>& counters) {
  redeals = counters[0];
  stockCardCount = 0;
  for (int b = 0; b < 4; ++b) stockCardCount |= counters[4 + static_cast<size_t>(b)] << (8 * b);
}

void Alhambra::AfterRestore() {
  if (StockCardsLeft() > 0 || !RedealLeft())
    resetButton->Hide();
  else
    resetButton->Show();
}

}  // namespace sol
