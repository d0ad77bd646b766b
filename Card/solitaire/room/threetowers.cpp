/*
 * Plays free tower cards onto a base pile, counting runs of plays as chains and cleared peaks as
 * bonuses. A dropped card goes to PlayToBase, which checks it, updates covers, piles and chains in
 * a fixed order, and finishes with CheckRoundEnd and the highlights. Which cards are free rests on
 * the coverer links that StartPlay makes once the towers are dealt. The score is worked out afresh
 * from the chains, the peaks still standing and stockDraws.
 */
#include "Card/solitaire/room/threetowers.h"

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

// A peak is known by its exact position, so these values must agree with where Layout puts the
// tower tops; its first two arguments, 122 and 184, are the first peak's.
constexpr int kPeakY = 184;
constexpr int kPeakX[3] = {122, 362, 602};
constexpr int kBonusX[3] = {80, 260, 440};
constexpr int kBonusY = 100;
constexpr int kFaceUpFrom = 19;

}  // namespace

Tritowers::~Tritowers() {
  // The loop variable is a reference so that the null is stored in the array itself.
  for (kivView*& view : bonus) {
    if (view) view->Hide();
    delete view;
    view = nullptr;
  }
}

std::vector<ArcadePileSpec> Tritowers::Layout() {
  return LayoutAndDrawPiles(122, 184, TowersLayout(), 410, 448, 52);
}

void Tritowers::ClearRoundCounters() {
  chains.fill(0);
  chainRunning = false;
  stockDraws = 0;
}

void Tritowers::CreateExtras() {
  ShowBackground();
  for (int cel = 0; cel < 3; ++cel) {
    kivView*& view = bonus[static_cast<size_t>(cel)];
    // The pictures are made once and kept for later rounds, which only hide them again; the
    // destructor frees them.
    if (!view) {
      view = new kivView;
      view->SetView(BONUS_VIEW);
      view->InitAt(kBonusX[0], kBonusY, 3, -1);
      view->SetCel(cel);
    }
    view->Hide();
  }
  chainCounter.Create(515, 501, 132);
  if (newGameButton) newGameButton->SetEnabled(false);
}

bool Tritowers::IsDealtFaceUp(SolHand* hand, SolCard*) {
  return !hand || hand->GetIndex() != TOWERS || hand->Size() >= kFaceUpFrom;
}

bool Tritowers::IsDealDone(SolHand* hand) { return hand && hand->GetIndex() == BASE && hand->Size() > 0; }

// The towers are dealt full first, then a single base card ends the deal.
int Tritowers::GetNextDealHand(int) { return Pile(TOWERS)->IsFull() ? BASE : TOWERS; }

void Tritowers::StartPlay() {
  if (stock) stock->Refresh();
  LinkCoverers(Pile(TOWERS));
  MarkTime(true);
  if (newGameButton) newGameButton->SetEnabled(true);
}

void Tritowers::OnCardClick(SolCard* card, int, int) {
  if (card && card->pile) card->dragged = true;
}

void Tritowers::OnCardDrop(SolCard* card) {
  if (card && !roundEnded) PlayToBase(card);
}

bool Tritowers::IsFreeTowerCard(const SolCard* card) const {
  return card && card->pile == Pile(TOWERS) && !card->coverers[0] && !card->coverers[1];
}

bool Tritowers::CanPlayToBase(SolCard* card) {
  SolCard* top = Pile(BASE)->GetTopCard();
  if (!top || !IsFreeTowerCard(card)) return false;
  return IsTowerNeighbour(card->GetRank(), top->GetRank());
}

bool Tritowers::IsPlayable(SolCard* card) { return CanPlayToBase(card); }

bool Tritowers::PlayToBase(SolCard* card) {
  // A covered card is turned away before StartRound, while a free card of the wrong rank starts
  // the round and is then refused.
  if (Pile(BASE)->Size() == 0 || !IsFreeTowerCard(card)) return false;
  StartRound();
  if (!CanPlayToBase(card)) return false;
  // This must come before the card leaves the towers, since it counts the peaks still standing,
  // this one included.
  OnPeakPlayed(card);
  // The links to this card are cleared before UpdateFaces runs, or the cards beneath it would
  // still count as covered and stay face down.
  Uncover(Pile(TOWERS), card);
  Pile(TOWERS)->RemoveCard(card);
  UpdateFaces();
  Pile(BASE)->AddCard(card);
  if (chainRunning) {
    const int current = GetCurrentChain();
    if (current >= 0) ++chains[static_cast<size_t>(current)];
  } else {
    chainRunning = true;
    if (chains[0] == 0) {
      chains[0] = 1;
    } else {
      // Chains fill the array from the front without gaps, so the new one goes after the last
      // nonzero entry: {4, 2, 0} becomes {4, 2, 1}.
      int last = 0;
      while (last + 1 < CHAINS && chains[static_cast<size_t>(last + 1)] > 0) ++last;
      if (last + 1 < CHAINS) chains[static_cast<size_t>(last + 1)] = 1;
    }
  }
  CheckRoundEnd();
  UpdateHighlights();
  return true;
}

void Tritowers::UpdateFaces() {
  ArcadeHand* towers = Pile(TOWERS);
  for (int i = 0; i < towers->Size(); ++i) {
    SolCard* card = towers->GetCard(i);
    if (card->coverers[0] || card->coverers[1])
      card->ShowBack();
    else
      card->ShowFace();
  }
}

int Tritowers::CountClearedPeaks() {
  int tops = 0;
  ArcadeHand* towers = Pile(TOWERS);
  for (int i = 0; i < towers->Size(); ++i) {
    SolCard* card = towers->GetCard(i);
    for (int x : kPeakX)
      if (card->GetX() == x && card->GetY() == kPeakY) ++tops;
  }
  return 3 - tops;
}

void Tritowers::OnPeakPlayed(SolCard* card) {
  for (int i = 0; i < 3; ++i) {
    if (card->GetX() != kPeakX[i] || card->GetY() != kPeakY) continue;
    const int before = CountClearedPeaks();
    ShowPeakBonus(kBonusX[i], kBonusY);
    PlaySolitaireSound(SOUND_ARCADE_FIRST_PEAK + before);
    return;
  }
  PlaySolitaireSound(SOUND_ARCADE_TOWER_CARD);
}

void Tritowers::ShowPeakBonus(int x, int y) {
  // The peak being played still stands, so the first, second and third give 0, 1 and 2. The
  // picture therefore depends on the order of clearing, and its place on which peak it was.
  const int cel = CountClearedPeaks();
  if (cel < 0 || cel > 2 || !bonus[static_cast<size_t>(cel)]) return;
  bonus[static_cast<size_t>(cel)]->MoveTo(x, y);
  bonus[static_cast<size_t>(cel)]->Show();
}

int Tritowers::GetCurrentChain() const {
  if (!chainRunning) return -1;
  if (chains[0] == 0) return 0;
  // The running chain is the last one before a zero: {4, 2, 0} gives 1. The result is -1 when no
  // chain is running or the last slot is filled.
  for (int i = 0; i < CHAINS - 1; ++i)
    if (chains[static_cast<size_t>(i)] > 0 && chains[static_cast<size_t>(i + 1)] == 0) return i;
  return -1;
}

void Tritowers::CheckRoundEnd() {
  if (Room* room = GetCurrentRoom()) room->EnableSaveMenuItem(true);
  UpdateDisplays();
  if (Pile(TOWERS)->Size() == 0) EndArcadeRound(false);
}

void Tritowers::UpdateDisplays() {
  ShowNumber(GetArcadeScore() + arcadeTotal);
  const int current = GetCurrentChain();
  chainCounter.ShowValue(current >= 0 ? chains[static_cast<size_t>(current)] : 0);
}

void Tritowers::AfterMove() {
  CheckRoundEnd();
  UpdateHighlights();
}

int Tritowers::GetArcadeScore() {
  return TowersScore(std::vector<int32_t>(chains.begin(), chains.end()), CountClearedPeaks(), stockDraws);
}

void Tritowers::SaveCounters(SolGameRecord& record) { record.chains = chains; }

void Tritowers::RestoreCounters(const SolGameRecord& record) {
  chains = record.chains;
  // The first play after a restore opens a new chain: a saved {3} becomes {3, 1}, not {4}.
  chainRunning = false;
}

}  // namespace sol
