/*
 * Lays out and deals two fan games and keeps the state they need beyond the shared open-game code.
 * The pile order in Layout matters: fans come first and foundations after them, and the deal-order
 * methods rely on those indices. In LaBelleLucie the redeals counter ties the rest together: it
 * decides whether the button shows, whether the game still has a move, and what a saved game
 * restores. Shamrock has no redeal and instead saves the base rank of its foundations.
 */
#include "Card/solitaire/room/labellelucie.h"

#include "Card/solitaire/room/bakersdozen.h"
#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solwidgets.h"
#include "Card/solitaire/solgamerecord.h"
#include "kivlib/kivroom.h"

namespace sol {

LaBelleLucie::~LaBelleLucie() {
  if (redealButton) redealButton->Hide();
  delete redealButton;
}

std::vector<OpenPileSpec> LaBelleLucie::Layout() {
  static constexpr int kFanX[] = {33, 113, 193, 274, 354, 434, 515, 595};
  std::vector<OpenPileSpec> piles;
  for (int y : {4, 274})
    for (int x : kFanX) {
      OpenPileSpec fan = OpenColumn(x, y, 7, SEQ_DOWN_SAME_SUIT, EMPTY_NOTHING);
      fan.outline = false;
      piles.push_back(fan);
    }
  AddFoundationColumn(piles, 703, std::array{18, 138, 258, 378}, EMPTY_NOTHING);
  return piles;
}

void LaBelleLucie::CreateHands() {
  OpenGame::CreateHands();
  redeals = 0;
  // The button is made once and reused by later deals, so only its state is reset here.
  if (!redealButton) redealButton = new ReDealButton;
  redealButton->SetView(ReDealButton::VIEW);
  if (!redealButton->IsInitialised()) redealButton->InitAt(BUTTON_X, BUTTON_Y, 1, -1);
  redealButton->MoveTo(BUTTON_X, BUTTON_Y);
  redealButton->SetPriority(1);
  redealButton->Show();
  redealButton->SetEnabled(true);
}

bool LaBelleLucie::IsUndoUnavailable() { return Solitaire_Game::IsUndoUnavailable() && redeals <= 0; }

// Cards are dealt from the end of the deck, so the aces moved there land on the four foundations,
// where the deal starts.
void LaBelleLucie::PrepareDeck() { MoveAcesToEnd(*this, {3, 2, 1, 0}); }

// Runs through foundations 16 to 19 once, then round the fans 0 to 15. The 48 cards left after the
// aces make exactly three rounds, so the third card on fan 15 ends the deal.
int LaBelleLucie::GetNextDealHand(int index) {
  if (index == FIRST_FOUNDATION + 3 || index == FANS - 1) return 0;
  return index + 1;
}

bool LaBelleLucie::IsDealDone(SolHand*) { return GetHand(FANS - 1)->Size() == 3; }

// A redeal still in hand counts as a move, so the game cannot be lost before the redeals are used
// up.
bool LaBelleLucie::HasMovesLeft() { return redeals < RedealsAllowed() || AnyMoveLeft(); }

void LaBelleLucie::Redeal() {
  dealing = true;
  deck->Shuffle();
  deck->SetTop(51);
  int onFoundations = 0;
  for (int f = FIRST_FOUNDATION; f < FIRST_FOUNDATION + 4; ++f) {
    SolHand* foundation = GetHand(f);
    for (int k = 0; k < foundation->Size(); ++k) {
      SolCard* card = foundation->GetCard(k);
      ++onFoundations;
      // Foundation cards go to the front of the shuffled deck, positions 0 to onFoundations - 1,
      // where the dealing loop below stops short of them.
      deck->Delete(card);
      deck->AddToFront(card);
    }
  }
  for (int i = 0; i < FANS; ++i) {
    SolHand* fan = GetHand(i);
    fan->Release();
    fan->m_nNextX = fan->m_nBaseX;
    fan->m_nNextY = fan->m_nBaseY;
  }
  // Rounds up to whole fans. With 11 cards on the foundations, 41 remain: (41 + 2) / 3 = 14 fans,
  // thirteen of three cards and a last one of two.
  const int fans = (52 - onFoundations + 2) / 3;
  int next = 0;
  while (deck->GetTop() > onFoundations - 1) {
    auto* card = static_cast<SolCard*>(deck->DealCard());
    if (!card) break;
    SolHand* fan = GetHand(next);
    fan->AddCard(card);
    card->MoveTo(fan->m_nNextX, fan->m_nNextY);
    card->ShowFace();
    fan->AdvanceFan();
    if (++next >= fans) next = 0;
  }
  if (++redeals >= RedealsAllowed() && redealButton) {
    redealButton->SetEnabled(false);
    redealButton->Hide();
  }
  dealing = false;
  // The fans were rebuilt from a shuffled deck, so move records from before no longer fit the
  // table and are dropped along with the undo controls.
  deck->moveCounter = 0;
  if (kivRoom* room = g_poCurRoom) room->EnableMenuItem(COMMAND_UNDO, false);
  if (undoButton) undoButton->SetEnabled(false);
  for (int i = 0; i < deck->Size(); ++i) deck->GetCard(i)->ClearUndoRecords();
  UpdateHighlights();
}

bool LaBelleLucie::IsRedealButtonShown() { return redealButton && !redealButton->IsHidden(); }

void LaBelleLucie::HideRedealButton() {
  if (!redealButton) return;
  redealButton->SetEnabled(false);
  redealButton->Hide();
}

void LaBelleLucie::SuspendRedealButton() {
  if (!redealButton) return;
  // Both states must be read before HideRedealButton changes them; ResumeRedealButton puts back
  // just what was on.
  redealWasShown = !redealButton->IsHidden();
  redealWasEnabled = redealButton->IsEnabled();
  HideRedealButton();
}

void LaBelleLucie::ResumeRedealButton() {
  if (!redealButton) return;
  if (redealWasShown) redealButton->Show();
  if (redealWasEnabled) redealButton->SetEnabled(true);
}

void LaBelleLucie::SaveCounters(SolGameRecord& record) { record.redeals = static_cast<uint8_t>(redeals); }

// Needs the button that CreateHands makes. Its state is not saved but follows from the restored
// count.
void LaBelleLucie::RestoreCounters(const SolGameRecord& record) {
  redeals = record.redeals;
  const bool left = redeals < RedealsAllowed();
  redealButton->SetEnabled(left);
  if (left)
    redealButton->Show();
  else
    redealButton->Hide();
}

// ---------------------------------------------------------------------------
std::vector<OpenPileSpec> Shamrock::Layout() {
  std::vector<OpenPileSpec> piles;
  auto row = [&piles](int count, int y) {
    for (int i = 0; i < count; ++i) {
      OpenPileSpec fan = OpenColumn(30 + 125 * i, y, 3, SEQ_UP_OR_DOWN, EMPTY_NOTHING);
      fan.fan = FAN_RIGHT;
      fan.wrap = true;
      fan.outline = false;
      piles.push_back(fan);
    }
  };
  // The rows hold 4 + 5 + 5 + 4 = 18 fans, which must equal FANS, as the foundations are indexed
  // from there.
  row(4, 29);
  row(5, 141);
  row(5, 253);
  row(4, 365);
  AddFoundationColumn(piles, 703, std::array{29, 141, 253, 365}, EMPTY_ACE, true);
  return piles;
}

void Shamrock::ApplyRuleOptions() {
  for (int i = FIRST_FOUNDATION; i < FIRST_FOUNDATION + 4; ++i)
    if (SolHand* foundation = GetHand(i)) foundation->emptyRule = onlyAces ? EMPTY_ACE : EMPTY_RANK;
}

int Shamrock::GetNextDealHand(int index) {
  if (index == FANS - 1) return 0;
  // Fan 13, the right end of the third row, gets a single card and is passed over in later rounds:
  // 17 fans of three and one card make 52.
  if (index == 12 && GetHand(13)->Size() > 0) return 14;
  return index + 1;
}

bool Shamrock::IsDealDone(SolHand*) { return GetHand(FANS - 1)->Size() == 3; }

void Shamrock::SaveCounters(SolGameRecord& record) { record.emptyRank = static_cast<int8_t>(FoundationBaseRank()); }

void Shamrock::RestoreCounters(const SolGameRecord& record) { SetFoundationEmptyRank(record.emptyRank); }

}  // namespace sol
