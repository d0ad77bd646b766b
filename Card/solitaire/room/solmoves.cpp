// The table's moves: a card answers the mouse and Ctrl+Z, a drag lifts it
// with the cards above it, a drop lays it on the pile it overlaps most, a
// double click sends it (or its run) to a pile by itself, and the two helps
// mark playable cards and the piles that would take the card under the
// pointer. Every move ends in the room script's play state.
#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solgame.h"
#include "Card/solitaire/room/solhand.h"
#include "Card/solitaire/room/solroom.h"
#include "Card/solitaire/room/solstock.h"
#include "Card/solitaire/room/solwidgets.h"
#include "Card/solitaire/solrules.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivmotion.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivrect.h"
#include "kivlib/kivshell.h"
#include "kivlib/platform/services.h"
#include "shell/shell.h"

namespace sol {

namespace {

constexpr int kFlowerGarden = 15;
constexpr int kClock = 9;
constexpr int kCanfield = 8;
constexpr int kKlondike = 21;
constexpr int kBatsford = 37;
constexpr int kShowPlayable = 5;
constexpr int32_t kCardMarkView = 3101004;
constexpr int kHeldPriority = 500;
constexpr int kFlightPriority = 100;
constexpr int kRunStep = 17;
constexpr char kCtrlZ = 26;

// A shorthand for the static call, which needs no game object, so the free helpers here can ask
// for the game number too.
int GameId() { return Solitaire_Game::GameId(); }

int GameSpeed() {
  Shell* shell = GetShell();
  return shell ? shell->GetGameSpeed(0) : 0;
}

// The room script goes to the state, cued after the ticks.
void CueRoom(int state, int ticks) {
  // Without a room script the request is dropped, so callers need no test of their own.
  if (kivScript* script = GetSolRoomScript()) {
    script->SetNextState(state);
    script->CueAfter(ticks);
  }
}

bool OutsideMainPlane(const kivEvent& event) {
  kivPlane* plane = KIVshell ? KIVshell->pMainPlane : nullptr;
  if (!plane) return false;
  return event.m_nX < 0 || event.m_nX > plane->GetWidth() || event.m_nY < 0 || event.m_nY > plane->GetHeight();
}

// A card that lies on no pile, or on a pile of another kind, gives false; a double click then
// treats it as a single card.
bool IsTableauNotTop(const SolCard* card) {
  return card->pile && card->pile->GetKind() == SOL_TABLEAU && card->pile->GetTopCard() != card;
}

// Is the card with everything above it a run the double click may send?
bool IsRun(const SolCard* card) {
  // The top card of a column is no run, so it stays free to go to a foundation.
  if (!IsTableauNotTop(card)) return false;
  const int id = GameId();
  // In these two games a covered column card counts as a run whatever its pile's rules say.
  if (id == 27 || id == 34) return true;
  return card->pile->IsMovableRun(card) && card->pile->pickUpRule != PICKUP_TOP;
}

// The corners are inclusive, hence the minus one: x 10 with width 70 ends at 79, and a card laid
// edge to edge at 80 shares no column with it.
IntRect CardRect(int x, int y, int width, int height) { return IntRect{x, y, x + width - 1, y + height - 1}; }

}  // namespace

// ---------------------------------------------------------------------------
void SolCard::HandleEvent(kivEvent& event) {
  Solitaire_Game* game = solGame;
  if (!game) return;
  // This test stands before the claimed check, so a drag that leaves the table ends in a drop even
  // if something else has claimed the mouse move.
  if (dragged && event.m_nType == EVT_MOUSE_MOVE && OutsideMainPlane(event)) {
    LetGoOfPointer();
    game->OnCardDrop(this);
  }
  if (event.m_bClaimed) return;
  // A dragged card goes on answering when the pointer has run ahead of it, and a key press has no
  // position to test.
  if (event.m_nType != EVT_KEY_PRESS && !dragged && !ContainsEvent(event)) return;
  // A busy game shuts out the mouse but not the keys; the Ctrl+Z branch makes its own tests.
  if (event.m_nType != EVT_KEY_PRESS && game->IsBusy()) return;

  switch (event.m_nType) {
    case EVT_MOUSE_DOWN: {
      if (!event.HasModifier(MOD_LEFT_BUTTON)) return;
      event.m_bClaimed = true;
      game->HideCardMark(this);
      // The cards above would travel with this one, so their marks go too. A bouquet card leaves
      // alone, and Flower Garden therefore keeps the other marks.
      if (pile && GameId() != kFlowerGarden)
        for (int i = pile->IndexOf(this); i >= 0 && i < pile->Size(); ++i) game->HideCardMark(pile->GetCard(i));
      // The click is already claimed here, so during a running move it is swallowed rather than
      // passed on to another card.
      if (dragged || game->moveInProgress) return;
      if (event.HasModifier(MOD_DOUBLE_CLICK)) {
        if (IsFaceUp())
          game->OnCardDoubleClick(this, event.m_nX, event.m_nY);
        else
          game->UpdateHighlights();
      } else if (IsFaceUp()) {
        game->OnCardClick(this, event.m_nX, event.m_nY);
      }
      // PickUp may have refused the card, so the pointer is held only when the click really began
      // a drag.
      if (dragged) HoldPointer();
      return;
    }
    case EVT_MOUSE_UP:
      if (dragged && event.HasModifier(MOD_LEFT_BUTTON)) {
        LetGoOfPointer();
        game->OnCardDrop(this);
        event.m_bClaimed = true;
      }
      return;
    case EVT_MOUSE_MOVE:
      if (!dragged) return;
      event.m_bClaimed = true;
      if (game->moveInProgress) {
        // The offset taken at the lift keeps the card under the same point of the pointer: gripped
        // at 130 while lying at 100 it has offset 30, and a pointer at 200 puts it at 170.
        MoveTo(event.m_nX - GetDragOffsetX(), event.m_nY - GetDragOffsetY());
        // Each carried card has its own offset, which preserves the spacing of the fan. A card
        // lifted alone has no list, and the loop does not run.
        for (int i = 0; carried && i < carried->Size(); ++i) {
          auto* card = carried->AtAs<SolCard>(i);
          card->MoveTo(event.m_nX - card->GetDragOffsetX(), event.m_nY - card->GetDragOffsetY());
        }
      }
      return;
    case EVT_KEY_PRESS:
      if (event.m_cKey != kCtrlZ) return;
      // Cards skip claimed events, so the first one to see the key press answers it for all of
      // them.
      event.m_bClaimed = true;
      if (game->moveInProgress || !solRoom || !solRoom->IsUndoEnabled()) return;
      if (!game->undoing && game->undoButton) game->undoButton->Click();
      return;
    default:
      return;
  }
}

// ---------------------------------------------------------------------------
bool Solitaire_Game::PickUp(SolCard* card, int x, int y) {
  // True here means that a move is already running, not that this card was lifted. A caller that
  // needs the lift must make sure moveInProgress is false first, as OnCardDoubleClick does.
  if (moveInProgress) return true;
  SolHand* hand = card ? card->pile : nullptr;
  if (!hand) return false;
  const int index = hand->IndexOf(card);
  // Any bouquet card counts as a top card, which lets it pass the face and run tests below from
  // the middle of the fan.
  const bool isTop = index == hand->Size() - 1 || (GameId() == kFlowerGarden && hand->GetKind() == SOL_RESERVE);
  if (!card->IsFaceUp() && !isTop) return false;
  if (hand->pickUpRule == PICKUP_TOP && !isTop) return false;
  if ((hand->pickUpRule == PICKUP_WHOLE_RUN || hand->pickUpRule == PICKUP_ANY_RUN) && !isTop &&
      !hand->IsMovableRun(card))
    return false;
  if (hand->leaveRule == LEAVE_NEVER) return false;
  // The old priority and place are stored before the card changes; OnCardDrop puts both back when
  // no pile takes the card.
  auto lift = [x, y](SolCard* c, int priority) {
    c->RememberPriority();
    c->SetPriority(priority);
    c->RememberOrigin();
    c->SetDragOffsetX(x - c->GetX());
    c->SetDragOffsetY(y - c->GetY());
  };
  lift(card, kHeldPriority);
  // A bouquet card leaves alone, wherever it lies in the fan.
  const bool alone = GameId() == kFlowerGarden && hand->GetKind() == SOL_RESERVE;
  // Priorities rise with the pile index, so the run keeps its overlap while held: lifted from
  // index 3, the cards get 500, 504 and 505.
  for (int j = index + 1; !alone && j < hand->Size(); ++j) {
    SolCard* above = hand->GetCard(j);
    lift(above, kHeldPriority + j);
    if (!card->carried) card->carried = new kivList;
    card->carried->AddToEnd(above);
  }
  moveInProgress = true;
  return true;
}

// The dragged flag is set after a successful PickUp and tells HandleEvent to hold the pointer and
// follow it. A refused card merely renews the marks.
void Solitaire_Game::OnCardClick(SolCard* card, int x, int y) {
  if (PickUp(card, x, y)) {
    card->pile->RefreshTop(card->pile->Size() - 1);
    card->dragged = true;
  } else {
    UpdateHighlights();
  }
}

void Solitaire_Game::OnCardDrop(SolCard* card) {
  if (!card) return;
  // A plain click without movement stays silent.
  if (card->GetX() != card->dragOriginX || card->GetY() != card->dragOriginY) PlaySolitaireSound(SOUND_CARD_LAID);
  if (moveInProgress) {
    SolHand* from = card->pile;
    if (DropOnBestHand(card)) {
      // The card has already been added to its new pile, so the source is looked up through undo
      // record 0 instead of card->pile.
      if (SolHand* previous = GetHand(card->GetUndoRecord(0).sourcePile)) previous->RemoveCard(card);
    } else {
      auto back = [](SolCard* c) {
        c->MoveTo(c->dragOriginX, c->dragOriginY);
        c->SetPriority(c->dragPriority);
      };
      back(card);
      if (card->carried) {
        for (int i = 0; i < card->carried->Size(); ++i) back(card->carried->AtAs<SolCard>(i));
        card->carried->Release();
        delete card->carried;
        // PickUp makes a new list only when this pointer is null; left set, the next lift would
        // append to a deleted list.
        card->carried = nullptr;
      }
      if (from && from->targetView) from->RefreshTop(-1);
    }
    moveInProgress = false;
  }
  // The play state is cued after a failed drop as well, so the room script carries on either way.
  CueRoom(SOL_ROOM_PLAY, 5);
}

bool Solitaire_Game::DropOnBestHand(SolCard* card) {
  const int width = card->GetWidth();
  const int height = card->GetHeight();
  const IntRect held = CardRect(card->GetX(), card->GetY(), width, height);
  SolHand* best = nullptr;
  int bestArea = 0;
  // The search starts from area 0 and replaces the best pile only for a larger one, so a pile that
  // is not touched cannot win and equal overlaps go to the lower index. The card's own pile is
  // left out.
  for (int i = 0; i < GetHandCount(); ++i) {
    SolHand* hand = GetHand(i);
    if (!hand || hand == card->pile) continue;
    // A filled pile is measured by its top card alone, not by the whole fan; an empty one by a
    // card-sized area at its outline.
    IntRect rect;
    if (SolCard* top = hand->GetTopCard())
      rect = CardRect(top->GetX(), top->GetY(), top->GetWidth(), top->GetHeight());
    else
      rect = CardRect(hand->outlineX, hand->outlineY, width, height);
    const int area = GetIntersectionArea(held, rect);
    if (area > bestArea) {
      bestArea = area;
      best = hand;
    }
  }
  // Only the pile with the largest overlap is asked. If it refuses, the drop fails even when a
  // second pile touched by the card would have accepted it.
  if (!best || !best->CanAccept(card)) return false;
  best->AddCard(card);
  return true;
}

namespace {

// The first accepting pile in index order wins; -1 means that none of this kind takes the card.
int FindKind(Solitaire_Game& game, SolCard* card, int kind) {
  for (int i = 0; i < Solitaire_Game::GetHandCount(); ++i) {
    SolHand* hand = game.GetHand(i);
    if (hand && hand->GetKind() == kind && hand->CanAccept(card)) return i;
  }
  return -1;
}

}  // namespace

int Solitaire_Game::FindFoundationFor(SolCard* card) { return FindKind(*this, card, SOL_FOUNDATION); }
int Solitaire_Game::FindTableauFor(SolCard* card) { return FindKind(*this, card, SOL_TABLEAU); }
int Solitaire_Game::FindCellFor(SolCard* card) {
  // A card already in a reserve pile is not offered another one, so a double click cannot shuffle
  // it between them.
  if (GameId() == kBatsford && card && card->pile && card->pile->GetKind() == SOL_RESERVE) return -1;
  return FindKind(*this, card, SOL_RESERVE);
}

void Solitaire_Game::HideCardMark(SolCard* card) {
  // Marks are indexed by the card's place in the deck, not in its pile, so they stay matched while
  // cards move about.
  const int index = deck->IndexOf(card);
  if (index >= 0 && index < MAX_CARDS && cardMarks[static_cast<size_t>(index)]) cardMarks[static_cast<size_t>(index)]->Hide();
}

// Cells are left out on purpose of this test: a card that could go only to a cell does not count
// as playable.
bool Solitaire_Game::HasTargetFor(SolCard* card) { return FindFoundationFor(card) != -1 || FindTableauFor(card) != -1; }

void Solitaire_Game::OnCardDoubleClick(SolCard* card, int x, int y) {
  const int id = GameId();
  const bool run = IsRun(card);
  if (IsTableauNotTop(card) && !run) {
    UpdateHighlights();
    return;
  }
  if (moveInProgress) return;
  // A single card tries the foundations first, then the columns, then in the listed games the
  // cells. A run skips the foundations and cells.
  int target = run ? -1 : FindFoundationFor(card);
  if (target == -1) target = FindTableauFor(card);
  if (target == -1 && (id == 12 || id == 17 || id == 24 || id == 28 || id == 37)) target = FindCellFor(card);
  SolHand* from = card->pile;
  kivScript* script = GetSolRoomScript();
  const int speed = GameSpeed();
  // Records the move for OnMotionDone and makes that state the script's next one. The old cue is
  // cancelled before the flight or CueAfter sets a new one, so the script does not arrive early.
  auto start = [&](int sound) {
    moveInProgress = true;
    autoCard = card;
    autoTarget = GetHand(target);
    if (solRoom) solRoom->EnableSaveMenuItem(false);
    PlaySolitaireSound(sound);
    if (from) from->RefreshTop(from->Size() - 1);
    if (script) {
      script->SetNextState(SOL_ROOM_MOTION_DONE);
      script->CancelCue();
    }
  };
  auto hideDropMarks = [this] {
    if (!IsOptionSet(kShowPlayable)) return;
    for (kivRect* mark : dropMarks)
      if (mark) mark->Hide();
  };
  if (!run && target != -1) {
    start(GetHand(target)->GetKind() == SOL_FOUNDATION ? SOUND_CARD_TO_FOUNDATION : SOUND_CARD_LAID);
    SolHand* to = autoTarget;
    // At speed 0 there is no flight; the script is cued at once and the card is laid by the same
    // OnMotionDone.
    if (speed != 0) {
      card->SetPriority(kFlightPriority);
      card->SetTicksPerStep(speed);
      card->SetMotion(new kivMotionTo(script, to->m_nNextX, to->m_nNextY, false));
    } else if (script) {
      script->CueAfter(0);
    }
    hideDropMarks();
  } else if (run && target != -1 && GetHand(target)->GetKind() == SOL_TABLEAU) {
    start(SOUND_CARD_LAID);
    SolHand* to = autoTarget;
    const int first = from->IndexOf(card);
    if (speed != 0) {
      for (int i = first; i < from->Size(); ++i) {
        SolCard* c = from->GetCard(i);
        // Index plus 100 keeps the higher cards of the run in front during the flight. Each card
        // aims 17 further down than the one below it: with first at 4, card 6 lands 34 below the
        // target's next place.
        c->SetPriority(i + kFlightPriority);
        c->SetTicksPerStep(speed);
        // Only the bottom card's flight cues the script.
        c->SetMotion(new kivMotionTo(i == first ? script : nullptr, to->m_nNextX, to->m_nNextY + (i - first) * kRunStep,
                                     false));
      }
    } else if (script) {
      script->CueAfter(0);
    }
    // PickUp does nothing while a move is running, so the flag is lowered just for this call. It
    // collects the cards above into card->carried, which matters because OnMotionDone hands over
    // only the bottom card.
    moveInProgress = false;
    if (PickUp(card, x, y)) from->RefreshTop(from->Size() - 1);
    moveInProgress = true;
    hideDropMarks();
  }
  // No target was found, so no move started and the marks hidden by the click must come back.
  if (!moveInProgress) UpdateHighlights();
}

void Solitaire_Game::OnMotionDone() {
  // With no automatic move recorded nothing is laid, yet the flag is still cleared and play
  // resumes.
  if (autoTarget && autoCard) {
    autoTarget->AddCard(autoCard);
    const int id = GameId();
    if (id == kCanfield || id == kKlondike) stockRecycled = false;
    if (SolHand* previous = GetHand(autoCard->GetUndoRecord(0).sourcePile)) previous->RemoveCard(autoCard);
  }
  moveInProgress = false;
  autoCard = nullptr;
  autoTarget = nullptr;
  CueRoom(SOL_ROOM_PLAY, 0);
}

// Asks the same questions as the double click, cells excepted: a covered column card must head a
// run, and a run needs a column to go to. Game 10 also tests face-down cards.
bool Solitaire_Game::IsPlayable(SolCard* card) {
  if (!card || !card->pile) return false;
  if (!card->IsFaceUp() && GameId() != 10) return false;
  const bool run = IsRun(card);
  if (IsTableauNotTop(card) && !run) return false;
  if (!run) return HasTargetFor(card);
  return FindTableauFor(card) != -1;
}

void Solitaire_Game::UpdateHighlights() {
  // Hiding comes before the option test, so switching the help off clears marks that are still
  // showing.
  for (kivView* mark : cardMarks)
    if (mark) mark->Hide();
  if (!IsOptionSet(kShowPlayable)) return;
  // Called without a card, this hides the drop marks and creates missing card marks; the loop
  // below would skip a card whose mark does not exist yet.
  ShowDropTargets(nullptr);
  for (int i = 0; i < GetHandCount(); ++i) {
    SolHand* hand = GetHand(i);
    for (int c = hand ? hand->Size() - 1 : -1; c >= 0; --c) {
      SolCard* card = hand->GetCard(c);
      if (!IsPlayable(card)) continue;
      const int index = deck->IndexOf(card);
      kivView* mark = index >= 0 && index < MAX_CARDS ? cardMarks[static_cast<size_t>(index)] : nullptr;
      if (!mark) continue;
      mark->MoveTo(card->GetX(), card->GetY());
      // One above the card's own priority puts the mark just in front of it.
      mark->SetPriority(card->GetPriority() + 1);
      mark->Show();
    }
  }
}

void Solitaire_Game::ShowDropTargets(SolCard* card) {
  kivPlane* plane = KIVshell ? KIVshell->pMainPlane : nullptr;
  if (!plane) return;
  for (int i = 0; i < deck->Size() && i < MAX_CARDS; ++i) {
    kivView*& mark = cardMarks[static_cast<size_t>(i)];
    if (mark) continue;
    // A view left on the plane under this number is taken over before a new one is added, so marks
    // are not doubled.
    mark = plane->GetView(CARD_MARK_ID + i);
    if (!mark) mark = plane->AddView(nullptr, CARD_MARK_ID + i, kCardMarkView, 0, 0, 5, 0, 255, false);
    mark->SetCel(1);
    mark->Hide();
  }
  const bool help = IsOptionSet(kShowPlayable);
  const bool playable = help && card && IsPlayable(card);
  for (int i = 0; i < MAX_PILES; ++i) {
    kivRect*& mark = dropMarks[static_cast<size_t>(i)];
    if (!mark) {
      mark = plane->GetRect(DROP_MARK_ID + i);
      if (!mark) mark = plane->AddRect(nullptr, DROP_MARK_ID + i, 100, 100, 0, 0, 0, 0, 0, 0, 0, 255, 0);
      mark->SetAlpha(128);
      mark->Hide();
    }
    SolHand* hand = i < GetHandCount() ? GetHand(i) : nullptr;
    // While a move is running, targets are shown only for the card being dragged. The card's own
    // pile is no target except in Clock.
    const bool show = playable && hand && (hand != card->pile || GameId() == kClock) &&
                      (!moveInProgress || card->dragged) && hand->CanAccept(card);
    if (!show) {
      mark->Hide();
      continue;
    }
    SolHand* registered = GetRegistered(i);
    if (!registered) registered = hand;
    int width = card->GetWidth();
    int height = card->GetHeight();
    const int cards = registered->Size();
    if (registered->IsSpread() || cards < 2) {
      // The fan step is measured by advancing the next place once and then putting it back;
      // without the restore the next card would be laid one step too far.
      const int x = registered->m_nNextX;
      const int y = registered->m_nNextY;
      registered->AdvanceFan();
      const int stepX = registered->m_nNextX - x;
      const int stepY = registered->m_nNextY - y;
      registered->m_nNextX = x;
      registered->m_nNextY = y;
      // The first card is already counted in the size: five cards with a step of 17 down add 4 x
      // 17 = 68 to the height.
      if (cards > 1) {
        width += (cards - 1) * stepX;
        height += (cards - 1) * stepY;
      }
    }
    // The frame stands out 4 on each side, so the position moves back by 4 and the size grows by
    // 8.
    mark->MoveTo(registered->outlineX - 4, registered->outlineY - 4);
    mark->SetSize(width + 8, height + 8);
    mark->SetPriority(0);
    mark->Show();
  }
}

}  // namespace sol
