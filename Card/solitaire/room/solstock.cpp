/*
 * Draws the stock as an uneven stack of backs and moves its cards to the waste and back again. A
 * press and release inside the stack leads from HandleEvent through CanDraw to DrawCards, and
 * Refresh then repaints from cardCount. That count stands beside the deck's top index and the
 * cards' inPlay flags, which decide what is really dealt, so code that moves stock cards has to
 * keep the three in step. ResetFromWaste restores them together.
 */
#include "Card/solitaire/room/solstock.h"

#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solgame.h"
#include "Card/solitaire/room/solhand.h"
#include "Card/solitaire/room/solroom.h"
#include "Card/solitaire/room/solwidgets.h"
#include "Card/solitaire/solrules.h"
#include "Card/solitaire/solvariants.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivroom.h"
#include "kivlib/platform/osutil.h"
#include "shell/shell.h"

namespace sol {

namespace {

int GameId() { return Solitaire_Game::GameId(); }

int HighestDeckIndex(int id) { return IsTwoPackId(id) ? 103 : 51; }

}  // namespace

SolStock::SolStock() = default;

SolStock::~SolStock() {
  for (kivView* view : cardViews) delete view;
  for (kivView* view : edgeViews) delete view;
  if (outlineView) outlineView->Hide();
  delete outlineView;
}

void SolStock::Init() {
  kivView::Init();
  pressed = drawing = false;
}

void SolStock::SetPosition(int x, int y) {
  MoveTo(x, y);
  anchorX = x;
  anchorY = y;
}

bool SolStock::CanDraw() {
  const int id = GameId();
  if (IsTwoPackId(id)) {
    if (cardCount < 0 || cardCount > 104) Assert("size >= 0 && size < 105", "..\\Card\\solstock", 480);
  } else if (cardCount < 0 || cardCount > 54) {
    Assert("size >= 0 && size < 55", "..\\Card\\solstock", 482);
  }
  Solitaire_Game* game = solGame;
  if (!game) return false;
  if (id == 44) {
    SolHand* pile = game->GetHand(11);
    if (pile && pile->emptyRank == 0) return false;
  }
  // A raised drawing flag refuses the draw, so HandleEvent has to ask first and raise the flag
  // afterwards; DrawCards lowers it on its way out.
  return !drawing && cardCount > 0 && !game->gameOver && !game->moveInProgress && id != 9 && id != 10;
}

void SolStock::DrawCards() {
  Solitaire_Game* game = solGame;
  if (!game) return;
  const int id = GameId();
  SolHand* target = game->GetStockHand();
  // A full or missing waste leaves the count and the deck untouched. The flag must still drop, or
  // CanDraw would refuse from then on.
  if (!target || target->Size() >= target->capacity) {
    drawing = false;
    return;
  }
  if (numCardsToGet < 1 || numCardsToGet > 52)
    Assert("numCardsToGet > 0 && numCardsToGet < 53", "..\\Card\\solstock", 515);
  // The last draw may be short: with 2 cards left and 3 per draw the count goes to 0, and the loop
  // below ends when the deck's top runs out.
  cardCount = cardCount > numCardsToGet ? cardCount - numCardsToGet : 0;
  int dealt = 0;
  int skipped = 0;
  while (dealt < numCardsToGet && game->deck->GetTop() >= 0) {
    auto* card = static_cast<SolCard*>(game->deck->DealCard());
    if (!card) break;
    if (card->inPlay) {
      // Cards lying in piles are passed over without counting as dealt. Once as many were skipped
      // as the deck holds, there is nothing to deal and the draw is abandoned.
      if (++skipped == game->deck->Size()) {
        Assert("numCardsInPlay != solGame->deck->Size()", "..\\Card\\solstock", 536);
        drawing = false;
        return;
      }
      continue;
    }
    target->AddCard(card);
    ++dealt;
    // Asked again between cards, since the game may name another pile for the next one; after the
    // last card the question is left out.
    if (dealt < numCardsToGet) target = game->GetStockHand();
    if (!target) break;
  }
  if (!game->spiderRunRemoved && !game->dealing) ++game->deck->moveCounter;
  Refresh();
  drawing = false;
  if ((id == 45 || id == 48 || id == 49) && !game->arcadeTimerStarted && !game->dealing) {
    game->arcadeTimerStarted = true;
    game->RestartArcadeTimer();
  }
  if (id == 45) game->chainRunning = false;
  if (id == 45 || id == 49) game->AfterMove();
  if (cardCount == 0) {
    if (numCardsToGet == 1) Hide();
    if (kivScript* script = GetSolRoomScript()) {
      script->SetNextState(SOL_ROOM_PLAY);
      script->CueAfter(0);
    }
  }
  if (id != 10 && id != 25 && id != 48 && id != 49) PlaySolitaireSound(SOUND_CARD_LAID);
  game->UpdateHighlights();
}

void SolStock::ResetFromWaste() {
  Solitaire_Game* game = solGame;
  if (!game) return;
  const int id = GameId();
  int top = game->stockCardCount;
  // The top is an index, so it may not pass 51, or 103 with two packs: a stockCardCount of 52
  // becomes 51. Cards in that range that went to other piles keep inPlay and are skipped by
  // DrawCards. The deck's order is not touched here, so the waste cards come up again in deck
  // order.
  if (top > HighestDeckIndex(id)) top = HighestDeckIndex(id);
  SolHand* waste = game->GetStockHand();
  if (!waste) return;
  game->batchMove = true;
  // Must be read before Release empties the waste.
  cardCount = waste->Size();
  game->deck->SetTop(top);
  Refresh();
  for (int i = 0; i < waste->Size(); ++i) {
    SolCard* card = waste->GetCard(i);
    card->inPlay = false;
    card->MoveTo(GetX(), GetY());
    // Recorded before the hand index and pile are cleared, while the card still carries them.
    // moveCounter stands still through the loop and rises once after it, which makes the whole
    // turn one undo step.
    card->PushUndoRecord();
    card->SetHandIndex(-1);
    card->pile = nullptr;
    card->Hide();
  }
  waste->Release();
  waste->m_nNextX = waste->outlineX;
  waste->m_nNextY = waste->outlineY;
  waste->RefreshTop(-1);
  ++game->deck->moveCounter;
  game->batchMove = false;
  PlaySolitaireSound(SOUND_CARD_LAID);
}

void SolStock::Refresh() {
  ShowOutline();
  if (cardCount <= 0) {
    Hide();
    if (solGame) solGame->ShowStockResetButton();
    return;
  }
  RedrawStack();
  kivView::Show();
}

void SolStock::ShowOutline() {
  // Under the stack, among the piles' outlines (above an arcade table's
  // picture, which shares their priority there).
  const bool arcade = Solitaire_Game::IsArcadeGame();
  if (!outlineView) {
    outlineView = new kivView;
    outlineView->SetView(OUTLINE_VIEW);
    outlineView->InitAt(GetX() - 5, GetY() - 5, arcade ? 3 : 1, -1);
    outlineView->SetCel(0);
  }
  outlineView->MoveTo(GetX() - 5, GetY() - 5);
  outlineView->Show();
}

void SolStock::RedrawStack() {
  Shell* shell = GetShell();
  const int32_t back = shell ? shell->GetCardBack() : GetView();
  int sx = 0;
  int sy = 0;
  for (int i = 0; i < cardCount && i < MAX_VIEWS; ++i) {
    // The running jitter: the offset of a stack of i + 2 cards, less the
    // step the stack's next card takes.
    const auto [dx, dy] = StackOffset(i + 2);
    // The offset is worked out afresh for each card and does not add up. If StackOffset gives (6,
    // 3), the back lies at (8, 4) from the stock's corner and its edge, 2 left and 1 up of it, at
    // (6, 3).
    sx = dx + 2;
    sy = dy + 1;
    kivView*& card = cardViews[static_cast<size_t>(i)];
    if (!card) {
      card = new kivView;
      card->SetView(back);
      card->Init();
    }
    // Set on each redraw, not just at creation, so a newly chosen card back shows on views made
    // earlier.
    card->SetView(back);
    card->SetCel(0);
    card->SetPriority(GetPriority() + i + 1);
    card->MoveTo(GetX() + sx, GetY() + sy);
    card->Show();
    kivView*& edge = edgeViews[static_cast<size_t>(i)];
    if (!edge) {
      edge = new kivView;
      edge->SetView(EDGE_VIEW);
      edge->Init();
      edge->SetCel(0);
    }
    // Edges share the stock's own priority while backs start one above it and climb, which keeps
    // the edges beneath every back. The lowest card shows no edge.
    edge->SetPriority(GetPriority());
    edge->MoveTo(GetX() + sx - 2, GetY() + sy - 1);
    if (i == 0)
      edge->Hide();
    else
      edge->Show();
  }
  // Hides what a taller stack left behind: going from 5 cards to 3 hides views 3 and 4. The views
  // are kept for reuse until the destructor frees them.
  for (int i = cardCount < 0 ? 0 : cardCount; i < MAX_VIEWS; ++i) {
    if (cardViews[static_cast<size_t>(i)]) cardViews[static_cast<size_t>(i)]->Hide();
    if (edgeViews[static_cast<size_t>(i)]) edgeViews[static_cast<size_t>(i)]->Hide();
  }
}

// Leaves outlineView showing, because it marks the place of an empty stock.
void SolStock::Hide() {
  for (kivView* view : cardViews)
    if (view) view->Hide();
  for (kivView* view : edgeViews)
    if (view) view->Hide();
  kivView::Hide();
}

void SolStock::HandleEvent(kivEvent& event) {
  if (event.m_bClaimed || IsHidden()) return;
  const bool inside = ContainsEvent(event);
  // An event outside matters just while a press is held, when a release there has to cancel it.
  if (!inside && !pressed) return;
  if (event.m_nType == EVT_MOUSE_DOWN && inside) {
    // A plain right-button press is left unclaimed for others; a double click counts as a press
    // with either button.
    if (event.HasModifier(MOD_DOUBLE_CLICK) || !event.HasModifier(MOD_RIGHT_BUTTON)) {
      pressed = true;
      event.m_bClaimed = true;
    }
    return;
  }
  if (event.m_nType != EVT_MOUSE_UP) return;
  if (!inside || !pressed) {
    pressed = false;
    return;
  }
  Solitaire_Game* game = solGame;
  if (game && CanDraw()) {
    const int id = GameId();
    if (id == 45 || id == 49) ++game->stockDraws;
    drawing = true;
    DrawCards();
    if (solRoom) solRoom->ShowStockCount(anchorX, anchorY, cardCount);
    if (VariantHasUndo(id) && game->deck->moveCounter > 0) {
      if (kivRoom* room = g_poCurRoom) room->EnableMenuItem(Solitaire_Game::COMMAND_UNDO, true);
      if (game->undoButton) game->undoButton->SetEnabled(true);
      game->UpdateHighlights();
    }
  }
  // Also reached when CanDraw refused: the release belonged to this press, so it is claimed either
  // way.
  pressed = false;
  event.m_bClaimed = true;
}

}  // namespace sol
