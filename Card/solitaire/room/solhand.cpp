/*
 * Keeps one pile of cards: decides which cards it takes, lays them out and draws its outline and
 * stack edge. CanAccept judges a move through the shared rule functions, fed by Rules(); AddCard
 * and RemoveCard then carry it out and keep the next-card position in step. AddCard works in three
 * ways, chosen by the game's undoing and dealing flags: taking a move back, dealing, or playing.
 * In a move AddCard must run on the new pile before RemoveCard on the old one, because RemoveCard
 * frees the list of carried cards.
 */
#include "Card/solitaire/room/solhand.h"

#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solgame.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/osutil.h"

namespace sol {

namespace {

constexpr int kFlowerGarden = 15;
constexpr int kFlowerGardenKeepPile = 6;
constexpr int kClock = 9;
constexpr int kSlide = 30;

int GameId() { return Solitaire_Game::GameId(); }

// Where this holds, AddCard asks FindFreePosition for the card's place instead of using the
// next-card position.
bool PlacesFreely(int id, const SolHand* hand, bool dealing) {
  return (id == 48 || id == 49) && hand->GetIndex() == 0 && !dealing;
}

}  // namespace

SolHand::SolHand() {
  m_bSpread = true;
  // The pile joins the game that is current now, so solGame must be set first; without a game it
  // stays unregistered.
  if (solGame && !solGame->RegisterHand(this)) Assert("false", __FILE__, __LINE__);
}

SolHand::~SolHand() {
  if (solGame) solGame->UnregisterHand(this);
  auto drop = [](kivView*& view) {
    if (view) view->Hide();
    delete view;
    view = nullptr;
  };
  drop(targetView);
  drop(outlineView);
  for (kivView*& view : extraViews) drop(view);
}

void SolHand::SetUpHand(int) {}

// Each view is made at most once; a further call only resets the positions to the base. The
// outline sits 5 units up and left of the cards: a base of (100, 200) puts it at (95, 195).
void SolHand::CreateOutlineViews(bool target, bool outline) {
  outlineX = m_nBaseX;
  outlineY = m_nBaseY;
  m_nNextX = m_nBaseX;
  m_nNextY = m_nBaseY;
  const SolOutline picture = OutlineFor(m_nKind, GameId());
  if (target && !targetView) targetView = new kivView;
  if (outline && !outlineView) {
    outlineView = new kivView;
    outlineView->SetView(picture.view);
    outlineView->InitAt(outlineX - 5, outlineY - 5, Solitaire_Game::IsArcadeGame() ? 2 : 1, -1);
    outlineView->SetCel(picture.cel);
    outlineView->Show();
  }
}

// Built anew for each question, so a change such as SetFoundationBaseRank's new emptyRank counts
// at once.
SolPileRules SolHand::Rules() const {
  SolPileRules rules;
  rules.kind = m_nKind;
  rules.wrap = wrap;
  rules.capacity = capacity;
  rules.sequenceRule = sequenceRule;
  rules.step = step;
  rules.emptyRule = emptyRule;
  rules.emptyRank = emptyRank;
  rules.pickUpRule = pickUpRule;
  rules.leaveRule = leaveRule;
  return rules;
}

SolCard* SolHand::GetCard(int index) const { return index >= 0 && index < Size() ? AtAs<SolCard>(index) : nullptr; }
SolCard* SolHand::GetTopCard() const { return GetCard(Size() - 1); }

// An empty pile has a null top card, so this test and those below answer false for it;
// EmptyAccepts decides there.
bool SolHand::IsStepUp(const SolCard* top, const SolCard* card) const {
  return top && card && sol::IsStepUp(Rules(), top->Face(), card->Face());
}
bool SolHand::IsStepDown(const SolCard* top, const SolCard* card) const {
  return top && card && sol::IsStepDown(Rules(), top->Face(), card->Face());
}
bool SolHand::IsSameSuit(const SolCard* top, const SolCard* card) {
  return top && card && sol::IsSameSuit(top->Face(), card->Face());
}
bool SolHand::IsOtherColour(const SolCard* top, const SolCard* card) {
  return top && card && sol::IsOtherColour(top->Face(), card->Face());
}
bool SolHand::Follows(const SolCard* top, const SolCard* card) const {
  return top && card && sol::Follows(Rules(), top->Face(), card->Face());
}
bool SolHand::EmptyAccepts(const SolCard* card) const {
  return card && IsEmpty() && sol::EmptyAccepts(Rules(), card->Face(), AcesHigh(GameId()));
}
bool SolHand::SourceAllows(const SolCard* card) const {
  return !card || !card->pile || sol::SourceAllows(card->pile->leaveRule, m_nKind);
}

// The faces go in bottom first, so the card's index in the pile is also its index in the list. A
// card of another pile is refused.
bool SolHand::IsMovableRun(const SolCard* card) const {
  const int index = IndexOf(card);
  if (index < 0) return false;
  std::vector<SolCardFace> faces;
  for (int i = 0; i < Size(); ++i) faces.push_back(GetCard(i)->Face());
  return sol::IsMovableRun(Rules(), faces, static_cast<size_t>(index));
}

bool SolHand::CanAccept(SolCard* card) {
  if (!card) return false;
  const int id = GameId();
  const int carried = card->carried ? card->carried->Size() : 0;
  SolHand* from = card->pile;
  const bool isTop = !from || from->GetTopCard() == card;
  // A foundation takes single cards only, and only from the top of their pile, except in Flower
  // Garden, where a reserve card may come from inside.
  if (m_nKind == SOL_FOUNDATION) {
    if (carried > 0) return false;
    if (from && !isTop && !(id == kFlowerGarden && from->GetKind() == SOL_RESERVE)) return false;
  }
  // The number of cards that would arrive. In games that count a run from inside, a card at index
  // 6 of a 10-card tableau with nothing carried counts as 4, so a pile with room for 3 refuses it.
  int n = 1 + carried;
  if (n == 1 && from && from->GetKind() == SOL_TABLEAU && !isTop && CountsRunFromInside(id))
    n = from->Size() - from->IndexOf(card);
  if (sequenceRule == SEQ_NEVER || Size() + n > capacity || !SourceAllows(card)) return false;
  // EmptyAccepts is false on a filled pile and Follows on an empty one, so just one of them can
  // let the card in.
  if (!EmptyAccepts(card) && !Follows(GetTopCard(), card)) return false;
  if (m_nKind == SOL_WASTE && from && from->GetKind() == SOL_TABLEAU) return false;
  return true;
}

// Expects the card to be in the list already. The caller advances the fan afterwards, or the next
// card would land on the same spot.
void SolHand::PlaceAppended(SolCard* card) {
  card->SetHandIndex(m_nIndex);
  card->pile = this;
  card->SetPriority(GetNextPriority());
  card->MoveTo(m_nNextX, m_nNextY);
  card->ShowFace();
}

void SolHand::StepAfterLaying() {
  if (m_bSpread) {
    AdvanceFan();
  } else {
    // The offset depends on Size(), so the card must have been added before this runs.
    StackNextPosition();
    ShowStackEdge();
  }
}

void SolHand::AddCard(SolCard* card) {
  if (!card) return;
  Solitaire_Game* game = solGame;
  const int id = GameId();
  const bool dealing = game && game->dealing;
  if (game && game->undoing) {
    // The card goes back where its newest record says it came from.
    card->inPlay = true;
    // card->pile still names the pile the card is leaving; it is overwritten only at the end of
    // this branch.
    if (card->pile && card->pile->GetKind() == SOL_FOUNDATION) --game->score;
    const SolUndoRecord& record = card->GetUndoRecord(0);
    AddToEnd(card);
    // The returned card is now the top, so Size() - 2 is the card beneath it, which RemoveCard had
    // turned face up.
    if (record.belowFaceDown && Size() > 1) GetCard(Size() - 2)->ShowBack();
    card->SetHandIndex(m_nIndex);
    if (id == kFlowerGarden && m_nIndex == kFlowerGardenKeepPile) {
      card->SetPriority(card->keepPriority);
      card->MoveTo(card->keepX, card->keepY);
    } else {
      card->SetPriority(GetNextPriority());
      card->MoveTo(m_nNextX, m_nNextY);
    }
    card->ShowFace();
    StepAfterLaying();
    SolHand* old = card->pile;
    // The cards that were carried along lie above this one in the old pile and come back in the
    // same order: from index 2 of 5 cards, 3 and 4 follow. They are collected first because
    // removing them shifts the indices.
    if (record.hadCarried && old && old != this) {
      const int from = old->IndexOf(card);
      std::vector<SolCard*> above;
      for (int i = from + 1; from >= 0 && i < old->Size(); ++i) above.push_back(old->GetCard(i));
      for (SolCard* c : above) {
        AddToEnd(c);
        PlaceAppended(c);
        AdvanceFan();
      }
      for (SolCard* c : above) old->RemoveCard(c);
    }
    if (old && old != this) old->RemoveCard(card);
    card->pile = this;
    RefreshTop(-1);
    return;
  }

  card->inPlay = true;
  if (!dealing) {
    // Recorded before card->pile changes. The score test below needs the old pile too, so that a
    // move between foundations does not count twice.
    card->PushUndoRecord();
    if (id == kSlide && m_nKind == SOL_FOUNDATION) card->MarkRunRemoved();
    if (game && m_nKind == SOL_FOUNDATION && !(card->pile && card->pile->GetKind() == SOL_FOUNDATION)) ++game->score;
  } else if (id == kFlowerGarden && m_nIndex == kFlowerGardenKeepPile) {
    // Remembers the dealt place, so that an undo returns the card there and not to the end of the
    // fan.
    card->keepX = m_nNextX;
    card->keepY = m_nNextY;
    card->keepPriority = GetNextPriority() + 1;
  }
  AddToEnd(card);
  card->SetHandIndex(m_nIndex);
  card->pile = this;
  card->SetPriority(GetNextPriority());
  if (!dealing || (id == kSlide && m_nKind == SOL_FOUNDATION)) {
    if (PlacesFreely(id, this, dealing)) {
      int x = -1;
      int y = -1;
      FindFreePosition(x, y);
      card->MoveTo(x, y);
      UpdateNeighbours(card);
      // Replaces the priority set above, once the neighbours are updated for the new place.
      card->SetPriority(GetPositionIndex(card));
    } else {
      card->MoveTo(m_nNextX, m_nNextY);
    }
    card->ShowFace();
    StepAfterLaying();
  }
  if (card->carried) {
    for (int i = 0; i < card->carried->Size(); ++i) {
      auto* c = card->carried->AtAs<SolCard>(i);
      AddToEnd(c);
      PlaceAppended(c);
      AdvanceFan();
    }
  }
  RefreshTop(-1);
}

void SolHand::RemoveCard(SolCard* card) {
  if (!card) return;
  Delete(card);
  if (card->carried) {
    // One step back for each carried card, and one more below for the card itself in a spread
    // pile: with 3 carried cards the fan goes back 4 steps.
    for (int i = 0; i < card->carried->Size(); ++i) {
      Delete(card->carried->At(i));
      BackUpFan();
    }
    card->carried->Release();
    delete card->carried;
    card->carried = nullptr;
  }
  if (m_bSpread)
    BackUpFan();
  else
    StackNextPosition();
  if (SolCard* top = GetTopCard()) top->ShowFace();
  RefreshTop(-1);
}

// Shows the pile as if it held count cards; -1 means its real size, and then a pile of two or more
// keeps its cards' sides. Piles without a target view are left alone.
void SolHand::RefreshTop(int count) {
  if (!targetView) return;
  const int id = GameId();
  const int n = count >= 0 ? count : Size();
  if (n > 1) {
    if (count >= 0) {
      SolCard* card = GetCard(n - 1);
      if (card && id == kClock)
        card->ShowBack();
      else if (card)
        card->ShowFace();
    }
    // ShowStackEdge keeps the edge for n cards in slot n, so with 3 cards the slots from 4 up are
    // hidden.
    for (int i = n + 1; i < EXTRA_VIEWS; ++i)
      if (extraViews[static_cast<size_t>(i)]) extraViews[static_cast<size_t>(i)]->Hide();
  } else if (n == 1) {
    SolCard* card = GetCard(0);
    if (card && id == kClock) {
      const bool held = solGame && solGame->moveInProgress;
      // In Clock a lone card is turned down only during a move, and not while it is moving or
      // carrying others itself.
      if (m_nKind != SOL_FLIP && held && !card->carried && card->GetMotion() == nullptr) card->ShowBack();
    } else if (card) {
      if (outlineView) card->SetPriority(outlineView->GetPriority() + 2);
      card->MoveTo(outlineX, outlineY);
      card->ShowFace();
    }
    HideExtraViews();
  } else {
    HideExtraViews();
  }
}

void SolHand::AdvanceFan() { Hand::AdvanceFan(); }
void SolHand::BackUpFan() { Hand::BackUpFan(); }

// The sign is 1 to advance and -1 to back up; only the fan's own direction changes. Backing up a
// downward fan with a step of 20 takes the next y from 100 to 80.
void SolHand::StepFan(int sign, int down, int right) {
  if (m_nFanDirection == FAN_DOWN) m_nNextY += sign * down;
  if (m_nFanDirection == FAN_RIGHT) m_nNextX += sign * right;
}
int SolHand::GetNextPriority() { return GetTopPriority(); }

// The base offers no place, so a pile for which PlacesFreely holds has to override this.
void SolHand::FindFreePosition(int& x, int& y) {
  x = -1;
  y = -1;
}

void SolHand::UpdateNeighbours(SolCard*) {}
int SolHand::GetPositionIndex(SolCard*) { return 0; }

void SolHand::HideExtraViews() {
  for (kivView* view : extraViews)
    if (view) view->Hide();
}

void SolHand::SetFoundationBaseRank(const SolCard* card) {
  if (!solGame || !card) return;
  // All foundations get the rank, empty or not, so a first card of rank 7 makes each of them start
  // at 7 where its empty rule goes by rank.
  for (int i = 0; i < Solitaire_Game::GetHandCount(); ++i)
    if (SolHand* hand = solGame->GetHand(i); hand && hand->GetKind() == SOL_FOUNDATION) hand->emptyRank = card->GetRank();
}

void SolHand::StackNextPosition() {
  const auto [dx, dy] = StackOffset(Size());
  m_nNextX = outlineX + dx;
  m_nNextY = outlineY + dy;
}

void SolHand::ShowStackEdge() {
  const int cards = Size();
  if (cards == 0 && extraViews[0]) extraViews[0]->Hide();
  // Slot 0 has no edge and taller stacks have no slot. An edge view is made on first use, then
  // moved and shown again.
  if (cards <= 0 || cards >= EXTRA_VIEWS) return;
  kivView*& edge = extraViews[static_cast<size_t>(cards)];
  if (!edge) {
    edge = new kivView;
    edge->SetView(STACK_EDGE_VIEW);
    edge->InitAt(m_nNextX, m_nNextY, -1000, -1);
    edge->SetCel(0);
  }
  // Uses the next-card position, so StackNextPosition must have run for the present size.
  edge->MoveTo(m_nNextX, m_nNextY);
  edge->Show();
}

}  // namespace sol
