/*
 * Builds and runs card games from lists of pile descriptions. A game's Layout supplies the list,
 * CreateHands turns it into piles whose indexes follow the list order, and ApplyRuleOptions then
 * adjusts their rules. The move test lends a card the cards above it for the length of one
 * question, and the search for a remaining move repeats that test over the piles. Saving and
 * restoring rely on the same pile indexes, so a record fits only the layout it was written from.
 */
#include "Card/solitaire/room/solopen.h"

#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solroom.h"
#include "Card/solitaire/solgamerecord.h"
#include "kivlib/kivlist.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/osutil.h"

namespace sol {

namespace {

constexpr int kFlowerGarden = 15;

}  // namespace

// Fields not named here keep the defaults of OpenPileSpec, so a column fans downward and gives up
// only its top card until its game says otherwise.
OpenPileSpec OpenColumn(int x, int y, int capacity, int sequenceRule, int emptyRule) {
  return {.kind = SOL_TABLEAU, .x = x, .y = y, .capacity = capacity, .sequenceRule = sequenceRule,
          .emptyRule = emptyRule, .outline = true};
}

// Both rules admit any card, so the capacity of 1 is the only limit this description sets.
OpenPileSpec OpenCell(int x, int y, bool spread) {
  return {.kind = SOL_RESERVE, .x = x, .y = y, .spread = spread, .capacity = 1, .sequenceRule = SEQ_ALWAYS,
          .emptyRule = EMPTY_ANY, .outline = true};
}

OpenPileSpec OpenFoundation(int x, int y) {
  return {.kind = SOL_FOUNDATION, .x = x, .y = y, .spread = false, .capacity = 13, .sequenceRule = SEQ_UP_SAME_SUIT,
          .emptyRule = EMPTY_ACE, .leaveRule = LEAVE_NEVER, .target = true, .outline = true};
}

// Appends to the list without clearing it. Rows 10, 110 and 210 give three piles at the same x,
// and their order here decides their pile indexes.
void AddFoundationColumn(std::vector<OpenPileSpec>& piles, int x, std::span<const int> rows, int emptyRule, bool wrap,
                         int sequenceRule) {
  for (int y : rows) {
    OpenPileSpec foundation = OpenFoundation(x, y);
    foundation.sequenceRule = sequenceRule;
    foundation.emptyRule = emptyRule;
    foundation.wrap = wrap;
    piles.push_back(foundation);
  }
}

// Starts from a foundation and so keeps its target picture, its unspread stack and the rule that
// no card leaves; the capacity rises from 13 to 52.
OpenPileSpec OpenDiscard(int x, int y, int sequenceRule) {
  OpenPileSpec discard = OpenFoundation(x, y);
  discard.capacity = 52;
  discard.sequenceRule = sequenceRule;
  discard.emptyRule = EMPTY_ANY;
  return discard;
}

// ---------------------------------------------------------------------------
void OpenHand::SetUpHand(int index) {
  SetIndex(index);
  SetKind(spec.kind);
  SetX(spec.x);
  SetY(spec.y);
  SetFanDirection(spec.fan);
  SetSpread(spec.spread);
  capacity = spec.capacity;
  sequenceRule = spec.sequenceRule;
  step = 1;
  wrap = spec.wrap;
  emptyRule = spec.emptyRule;
  pickUpRule = spec.pickUpRule;
  leaveRule = spec.leaveRule;
  m_nFaceDownCount = spec.faceDown;
  m_nDealCount = 0;
  CreateOutlineViews(spec.target, spec.outline);
}

void OpenHand::AdvanceFan() {
  if (fan.alwaysRight || m_nFanDirection == FAN_RIGHT)
    m_nNextX += fan.right;
  else if (m_nFanDirection == FAN_DOWN)
    m_nNextY += fan.down;
}

// Must mirror AdvanceFan exactly, or the next place would drift each time a card is laid and taken
// back.
void OpenHand::BackUpFan() {
  if (fan.alwaysRight || m_nFanDirection == FAN_RIGHT)
    m_nNextX -= fan.right;
  else if (m_nFanDirection == FAN_DOWN)
    m_nNextY -= fan.down;
}

// Doubling leaves a free number between neighbours: cards at 5, 7 and 9 let a mark at 6 lie over
// the first card and still under the second.
int OpenHand::GetNextPriority() { return fan.doublePriority ? 2 * Size() + 5 : SolHand::GetNextPriority(); }

void BaseRankHand::AddCard(SolCard* card) {
  // Rank 0 means that no base is set yet, so later cards leave it alone.
  if (card && solGame && !solGame->undoing && m_nKind == SOL_FOUNDATION && emptyRank == 0)
    SetFoundationBaseRank(card);
  SolHand::AddCard(card);
}

void ReDealButton::Click() {
  Solitaire_Game* game = solGame;
  if (!game) return;
  if (!game->dealing) game->Redeal();
  game->UpdateRedealText();
  game->UpdateHighlights();
}

// ---------------------------------------------------------------------------
OpenGame::~OpenGame() {
  // Each entry is cleared as its pile goes, so a lookup made while the next one is being deleted
  // finds null instead of a dead pile.
  for (SolHand*& hand : hands) {
    delete hand;
    hand = nullptr;
  }
}

void OpenGame::CreateHands() {
  // SetUpHand runs only on this first deal. Rules changed by an option survive into later deals,
  // so ApplyRuleOptions has to set them for both states of the option.
  if (hands.empty()) {
    const OpenFan fan = Fan();
    const std::vector<OpenPileSpec> layout = Layout();
    for (size_t i = 0; i < layout.size(); ++i) {
      SolHand* hand = MakeHand(layout[i], fan);
      hand->SetUpHand(static_cast<int>(i));
      hands.push_back(hand);
    }
  }
  for (SolHand* hand : hands) {
    hand->Release();
    hand->m_nNextX = hand->m_nBaseX;
    hand->m_nNextY = hand->m_nBaseY;
    hand->m_nFaceDownCounter = 0;
    hand->emptyRank = 0;
    hand->HideExtraViews();
    if (hand->targetView) hand->targetView->Hide();
  }
  // Runs after the reset, which would otherwise wipe an empty rank set by the options.
  ApplyRuleOptions();
}

SolHand* OpenGame::GetHand(int index) {
  return index >= 0 && index < PileCount() ? hands[static_cast<size_t>(index)] : nullptr;
}

bool OpenGame::Takes(SolHand* pile, SolCard* card) {
  if (!pile || !card || !card->pile || pile == card->pile) return false;
  SolHand* from = card->pile;
  const int index = from->IndexOf(card);
  const bool top = index == from->Size() - 1;
  // The cards above travel with it, as a drag carries them.
  kivList* carried = nullptr;
  // Only a column card takes company: from index 3 of six cards, 4 and 5 go along. A covered card
  // of another pile is tested alone.
  if (!top && from->GetKind() == SOL_TABLEAU) {
    carried = new kivList;
    for (int j = index + 1; j < from->Size(); ++j) carried->AddToEnd(from->GetCard(j));
  }
  // The card's real list is set aside and put back, so asking during a drag does not lose the
  // cards being carried.
  kivList* had = card->carried;
  card->carried = carried;
  const bool takes = pile->CanAccept(card);
  card->carried = had;
  if (carried) {
    carried->Release();
    delete carried;
  }
  return takes;
}

// Stops at the first move found. It does not judge whether the move helps: shifting a card between
// two empty cells is enough.
bool OpenGame::AnyMoveLeft() {
  const bool anyInBouquet = GameId() == kFlowerGarden;
  for (SolHand* from : hands) {
    if (from->leaveRule == LEAVE_NEVER) continue;
    for (int k = from->Size() - 1; k >= 0; --k) {
      SolCard* card = from->GetCard(k);
      const bool top = k == from->Size() - 1;
      const bool liftable = top || (anyInBouquet && from->GetKind() == SOL_RESERVE) ||
                            (from->pickUpRule != PICKUP_TOP && card->IsFaceUp() && from->IsMovableRun(card));
      if (!liftable) continue;
      for (SolHand* to : hands)
        if (Takes(to, card)) return true;
    }
  }
  return false;
}

int OpenGame::FoundationBaseRank() {
  for (SolHand* hand : hands)
    if (hand->GetKind() == SOL_FOUNDATION && hand->emptyRank > 0) return hand->emptyRank;
  return 0;
}

void OpenGame::SetFoundationEmptyRank(int rank) {
  for (SolHand* hand : hands)
    if (hand->GetKind() == SOL_FOUNDATION) hand->emptyRank = rank;
}

void OpenGame::UndoFreeingBaseRank() {
  // The undo must come first, since the foundations are counted as it leaves them.
  Solitaire_Game::Undo();
  for (SolHand* hand : hands)
    if (hand->GetKind() == SOL_FOUNDATION && hand->Size() > 0) return;
  SetFoundationEmptyRank(0);
}

void OpenGame::RefreshHands() {
  // Read before the base class refreshes, to have the old values for comparison. A game without
  // deal options compares two empty lists and just resets its rules.
  const std::vector<bool> before = DealOptions();
  Solitaire_Game::RefreshHands();
  if (!IsUndoUnavailable()) return;
  if (DealOptions() != before)
    RestartDeal();
  else
    ApplyRuleOptions();
}

int OpenGame::GetSnapshotSize() { return SolGameRecordSize(GameId()); }

void OpenGame::SaveSnapshot(void* out) {
  if (!out) return;
  SolGameRecord record(GameId());
  SaveRecordPiles(record);
  SaveCounters(record);
  WriteRecord(record, out);
}

void OpenGame::RestoreSnapshot(void* in) {
  SolGameRecord record(GameId());
  // A record that cannot be read leaves the table untouched.
  if (!ReadRecord(in, record)) return;
  dealing = true;
  // The columns, then the foundations, then the cells and the bouquet.
  for (int kind : {SOL_TABLEAU, SOL_FOUNDATION, SOL_RESERVE}) {
    for (size_t p = 0; p < hands.size() && p < record.cards.size(); ++p) {
      SolHand* hand = hands[p];
      if (hand->GetKind() != kind) continue;
      for (uint8_t slot : record.cards[p]) {
        // The first empty slot ends the pile's list; the numbers before it are places in the deck.
        if (slot == SOL_NO_CARD) break;
        SolCard* card = deck->GetCard(slot);
        LayRestoredCard(hand, card);
        card->keepX = card->GetX();
        card->keepY = card->GetY();
      }
    }
  }
  dealing = false;
  RestoreRecordPositions(record);
  RestoreCounters(record);
  MarkTime(true);
  CueAfterMove();
}

}  // namespace sol
