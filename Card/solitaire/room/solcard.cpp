/*
 * Keeps a solitaire card's state from deal to deal and builds the deck that owns the cards. The
 * deck's constructor creates each card and resets it before play; from then on a card takes and
 * releases the pointer through its plane's capture and notes its coming moves in its own history.
 * Those notes are numbered from the deck's move counter, reached through the global solGame, which
 * ties the separate histories to one sequence of moves.
 */
#include "Card/solitaire/room/solcard.h"

#include "Card/solitaire/room/solgame.h"
#include "Card/solitaire/room/solhand.h"
#include "kivlib/kivmotion.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivview.h"

namespace sol {

SolCard::SolCard() = default;

SolCard::~SolCard() {
  LetGoOfPointer();
  delete carried;
  delete overlay;
}

void SolCard::Init() {
  PellorCard::Init();
  if (overlay) return;
  overlay = new kivView;
  overlay->SetView(OVERLAY_VIEW);
  overlay->Init();
  overlay->SetCel(0);
}


void SolCard::ResetForDeal() {
  LetGoOfPointer();
  ClearFlags();
  SetMotion(nullptr);
  SetHandIndex(-1);
  Hide();
  pile = nullptr;
  delete carried;
  carried = nullptr;
  coverers = {};
  dealtCoverers = {};
  inPlay = false;
  undoRecords.fill(SolUndoRecord{});
}

void SolCard::HoldPointer() {
  dragged = true;
  if (kivPlane* plane = GetPlane()) plane->SetCapture(this);
}

void SolCard::LetGoOfPointer() {
  if (!dragged) return;
  dragged = false;
  kivPlane* plane = GetPlane();
  // Clears the capture only while this card still has it, so that another holder keeps the
  // pointer.
  if (plane && plane->GetCapture() == this) plane->SetCapture(nullptr);
}

void SolCard::ShowOverlay() {
  if (!overlay) return;
  overlay->SetPriority(GetPriority() + 1);
  overlay->MoveTo(GetX(), GetY());
  overlay->Show();
}

void SolCard::HideOverlay() {
  if (overlay) overlay->Hide();
}

void SolCard::PushUndoRecord() {
  // Shifts from the oldest end so that no record is overwritten before it is copied; with a full
  // history the oldest one drops off.
  for (size_t i = undoRecords.size() - 1; i > 0; --i) undoRecords[i] = undoRecords[i - 1];
  SolUndoRecord& record = undoRecords[0];
  Solitaire_Game* game = solGame;
  record = SolUndoRecord{};
  record.moveNumber = game && game->deck ? game->deck->moveCounter : 0;
  record.sourcePile = GetHandIndex();
  record.wasFaceDown = !IsFaceUp();
  if (pile) {
    const int below = pile->IndexOf(this) - 1;
    record.belowFaceDown = below >= 0 && !pile->GetCard(below)->IsFaceUp();
  }
  record.hadCarried = carried != nullptr;
  if (!game) return;
  const int id = Solitaire_Game::GameId();
  if (game->spiderRunRemoved && (id == 31 || id == 42)) {
    game->spiderRunRemoved = false;
    record.runRemoved = true;
  }
  // The record took its number before this step: at counter 5 it holds 5 and the counter becomes
  // 6. A batch move leaves the counter alone, so its cards share a number.
  if (record.sourcePile != -1 && !game->batchMove && !game->spiderRunRemoved && game->deck) ++game->deck->moveCounter;
}

// ---------------------------------------------------------------------------
Solitaire_Deck::Solitaire_Deck(int gameId) {
  const bool acesHigh = AcesHigh(gameId);
  for (const SolCardFace& face : DeckComposition(gameId)) {
    auto* card = new SolCard;
    // A rank of 14 in the composition is stored as 1; whether aces rank high is passed separately.
    AddCard(card, face.rank == 14 ? 1 : face.rank, face.oldSuit, acesHigh);
    card->ResetForDeal();
  }
  SetTop(InitialDeckTop(gameId));
}

Solitaire_Deck::~Solitaire_Deck() { DeleteAll(); }

}  // namespace sol
