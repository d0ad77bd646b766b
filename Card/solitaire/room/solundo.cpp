// The undo history kept on the cards and the common part of the saved
// record: a step is every card whose newest record bears its number; an
// undo takes the last step back card by card.
#include <cstring>
#include <utility>
#include <vector>

#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solgame.h"
#include "Card/solitaire/room/solhand.h"
#include "Card/solitaire/room/solrestore.h"
#include "Card/solitaire/room/solroom.h"
#include "Card/solitaire/room/solstock.h"
#include "Card/solitaire/room/solwidgets.h"
#include "Card/solitaire/solgamerecord.h"
#include "Card/solitaire/solrecord.h"
#include "Card/solitaire/solvariants.h"
#include "kivlib/kivroom.h"
#include "kivlib/kivshell.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/recordstream.h"

namespace sol {

namespace {

constexpr int kGolf = 20;
constexpr int kPyramid = 26;

}  // namespace

// Takes this card back by its newest record, where source pile -1 means the stock. Record 0 stays
// in place while the game's hooks run, since they may read its move number; only at the end do the
// older records move up.
void SolCard::PopUndoRecord() {
  Solitaire_Game* game = solGame;
  const SolUndoRecord record = undoRecords[0];
  const int id = Solitaire_Game::GameId();
  if (game && record.sourcePile == -1) {
    // Back to the stock.
    if (SolStock* stock = game->stock) {
      stock->SetCardCount(stock->GetCardCount() + 1);
      // The top becomes the last deck index: 103 for two packs, 51 for one.
      game->deck->SetTop(IsTwoPackId(id) ? 103 : 51);
      stock->Refresh();
    }
    game->HideStockResetButton();
    inPlay = false;
    if (record.wasFaceDown)
      ShowBack();
    else
      ShowFace();
    if (game->stock) MoveTo(game->stock->GetX(), game->stock->GetY());
    Hide();
    // Hand index -1 marks a card that lies in the stock; the branch below and UndoStockReset both
    // test for it.
    SetHandIndex(-1);
    // Undo and UndoStockReset set undoing before they pop records, which keeps a two-deck tableau
    // pile emptied here from being refilled.
    if (pile) pile->RemoveCard(this);
    pile = nullptr;
    game->OnUndoToStock();
    // In this game each card that goes back to the stock also takes one point off the score.
    if (id == kGolf) --game->score;
  } else if (game) {
    // Called before AddCard, so the hook still finds the card on the pile it is leaving.
    game->OnUndoCard(this);
    if (GetHandIndex() == -1 && game->stock) {
      // The card lies in the stock because the waste was turned back.
      game->stock->SetCardCount(game->stock->GetCardCount() - 1);
      game->stock->Refresh();
    }
    if (SolHand* source = game->GetHand(record.sourcePile)) source->AddCard(this);
  }
  if (id == kPyramid && game && game->GetHand(0) == pile) {
    // The cards this one covered at the deal are covered again.
    for (int i = 0; pile && i < pile->Size(); ++i) {
      SolCard* other = pile->GetCard(i);
      // Only a cleared slot whose dealt coverer is this card is filled. A slot cleared by another
      // card waits for that card's own undo.
      for (size_t k = 0; k < other->coverers.size(); ++k)
        if (!other->coverers[k] && other->dealtCoverers[k] == this) other->coverers[k] = this;
    }
  }
  // The records move one place towards the front and the last slot is blanked, so the step before
  // becomes record 0.
  for (size_t i = 0; i + 1 < undoRecords.size(); ++i) undoRecords[i] = undoRecords[i + 1];
  undoRecords.back() = SolUndoRecord{};
}

// Steps are numbered from 0 and moveCounter is the next number to give out: at 5, the last step is
// 4, and the cards whose newest record bears 4 go back. Cards go in deck order; a step that needs
// the reverse order goes through UndoStockReset instead.
void Solitaire_Game::Undo() {
  if (!VariantHasUndo(GameId())) return;
  undoing = true;
  Solitaire_Deck* cards = deck;
  if (cards->moveCounter != 0) {
    const int step = cards->moveCounter - 1;
    for (int i = 0; i < cards->Size(); ++i) {
      SolCard* card = cards->GetCard(i);
      if (card->GetUndoRecord(0).moveNumber == step) card->PopUndoRecord();
    }
  }
  if (stock) stock->Refresh();
  // With nothing to undo the counter drops to -1 here and is put back to 0, which also turns the
  // menu item and the button off.
  if (--cards->moveCounter <= 0) {
    cards->moveCounter = 0;
    if (kivRoom* room = g_poCurRoom) room->EnableMenuItem(COMMAND_UNDO, false);
    if (undoButton) undoButton->SetEnabled(false);
  }
  // The hooks set undoAgain while the cards go back. It isn't cleared here, so the hooks must set
  // it anew at each step for the chain to end before the counter reaches 0. The nested call does
  // the final highlights and hides the score panel.
  if (undoAgain && cards->moveCounter > 0) {
    undoing = false;
    Undo();
    return;
  }
  UpdateHighlights();
  undoing = false;
  scoreDisplay->Hide();
}

// Undoes the last step only if it turned this waste back into the stock. Otherwise it returns
// false with nothing changed, so the caller can fall back on Undo, as UndoRedealOrMove does.
bool Solitaire_Game::UndoStockReset(int waste, const std::function<void()>& beforeRefresh) {
  const int step = deck->moveCounter - 1;
  if (step < 0) return false;
  bool reset = false;
  for (int i = 0; i < deck->Size(); ++i) {
    const SolCard* card = deck->GetCard(i);
    const SolUndoRecord& record = card->GetUndoRecord(0);
    // A card the step took from the waste and that now has no hand index lies in the stock. One
    // such card is enough to know the step for a reset.
    if (record.moveNumber == step && record.sourcePile == waste && card->GetHandIndex() == -1) reset = true;
  }
  if (!reset) return false;
  // The waste's bottom card has the highest deck index: the cards go back
  // from there so that the waste lies as it lay.
  undoing = true;
  for (int i = deck->Size() - 1; i >= 0; --i) {
    SolCard* card = deck->GetCard(i);
    if (card->GetUndoRecord(0).moveNumber == step) card->PopUndoRecord();
  }
  // The caller's hook runs when the cards are back in the waste but before the stock and the
  // highlights are brought up to date, so what it changes is seen by both.
  if (beforeRefresh) beforeRefresh();
  if (stock) stock->Refresh();
  // The counter drops as in Undo, but undoAgain isn't looked at: a reset is taken back alone.
  if (--deck->moveCounter <= 0) {
    deck->moveCounter = 0;
    if (kivRoom* room = g_poCurRoom) room->EnableMenuItem(COMMAND_UNDO, false);
    if (undoButton) undoButton->SetEnabled(false);
  }
  UpdateHighlights();
  undoing = false;
  scoreDisplay->Hide();
  return true;
}

// ---------------------------------------------------------------------------
void Solitaire_Game::SaveCommonSnapshot(SolSnapshot& s) {
  MarkTime(false);
  s.elapsed = GetElapsedTicks();
  s.undoUnavailable = IsUndoUnavailable() ? 1 : 0;
  s.score = static_cast<int16_t>(score);
  // A signed byte holds -1 as well as 103, the highest index of a two-pack deck.
  s.deckTop = static_cast<int8_t>(deck->GetTop());
  s.stockCount = static_cast<int8_t>(stock ? stock->GetCardCount() : 0);
  for (int i = 0; i < deck->Size() && i < SOL_SNAPSHOT_CARDS; ++i) {
    SolCard* card = deck->GetCard(i);
    const size_t k = static_cast<size_t>(i);
    s.codes[k] = card->GetPackedCode();
    // The codes as dealt are saved beside the present ones, since a card's code alone doesn't tell
    // what the deal gave it.
    s.dealCodes[k] = dealCodes[k];
    s.shown[k] = card->IsHidden() ? 0 : 1;
    s.faceUp[k] = card->IsFaceUp() ? 1 : 0;
    s.x[k] = card->GetX();
    s.y[k] = card->GetY();
    s.inPlay[k] = card->inPlay ? 1 : 0;
  }
  s.winRecorded = winRecorded ? 1 : 0;
  s.lossRecorded = lossRecorded ? 1 : 0;
  s.undoUsed = undoUsed ? 1 : 0;
}

// Puts the saved values over the freshly built table, so it must run after RestoreSnapshot, which
// resets every card. The undo history isn't part of the snapshot: the counter goes to 0 and the
// records are cleared, so a restored game can't be undone past the point where it was saved.
void Solitaire_Game::RestoreCommonSnapshot(const SolSnapshot& s) {
  ApplyOptions();
  freshDeal = s.undoUnavailable != 0;
  savedElapsed = s.elapsed;
  score = s.score;
  deck->moveCounter = 0;
  deck->SetTop(s.deckTop);
  if (stock) {
    stock->SetCardCount(s.stockCount);
    stock->Refresh();
  }
  for (int i = 0; i < deck->Size() && i < SOL_SNAPSHOT_CARDS; ++i) {
    SolCard* card = deck->GetCard(i);
    const size_t k = static_cast<size_t>(i);
    card->SetPackedCode(s.codes[k]);
    card->MoveTo(s.x[k], s.y[k]);
    card->inPlay = s.inPlay[k] != 0;
    // A card saved hidden gets neither call and stays as the reset left it.
    if (s.shown[k]) {
      if (s.faceUp[k])
        card->ShowFace();
      else
        card->ShowBack();
    }
    card->ClearUndoRecords();
    dealCodes[k] = s.dealCodes[k];
  }
  winRecorded = s.winRecorded != 0;
  lossRecorded = s.lossRecorded != 0;
  undoUsed = s.undoUsed != 0;
  if (winRecorded || lossRecorded) {
    oldPlayed = GetSolitairePlayed(GameId());
    oldWonOrAverage = GetSolitaireWon(GameId());
  } else {
    oldPlayed = oldWonOrAverage = -1;
  }
}

// Writes the pile from the bottom up as deck indices. Cards 12 and 40 in a row of four slots give
// 12, 40 and twice SOL_NO_CARD, the mark at which LayRestoredPile stops. Cards beyond the row's
// length are not saved.
void Solitaire_Game::SavePilePlaces(const SolHand* hand, std::span<uint8_t> places) {
  for (size_t k = 0; k < places.size(); ++k) {
    SolCard* card = hand ? hand->GetCard(static_cast<int>(k)) : nullptr;
    const int index = card ? deck->IndexOf(card) : -1;
    places[k] = index >= 0 ? static_cast<uint8_t>(index) : SOL_NO_CARD;
  }
}

void Solitaire_Game::SaveRecordPiles(SolGameRecord& record) {
  for (size_t p = 0; p < record.cards.size(); ++p) SavePilePlaces(GetHand(static_cast<int>(p)), record.cards[p]);
  for (size_t p = 0; p < record.nextX.size(); ++p) {
    const SolHand* hand = GetHand(static_cast<int>(p));
    record.nextX[p] = hand ? hand->m_nNextX : 0;
    record.nextY[p] = hand ? hand->m_nNextY : 0;
  }
}

void Solitaire_Game::SaveCardLinks(SolGameRecord& record) {
  for (int i = 0; i < deck->Size() && i < SolGameRecord::LINK_CARDS; ++i) {
    SolCard* card = deck->GetCard(i);
    const SolCard* links[SolGameRecord::LINK_KINDS] = {card->coverers[0], card->coverers[1], card->dealtCoverers[0],
                                                       card->dealtCoverers[1]};
    for (int j = 0; j < SolGameRecord::LINK_KINDS; ++j) {
      const int index = links[j] ? deck->IndexOf(links[j]) : -1;
      // The links lie kind after kind, not card after card: the second dealt coverer of card 3 is
      // at 3 * LINK_CARDS + 3. RestoreCardLinks reads them with the same formula, so the two must
      // change together.
      record.links[static_cast<size_t>(SolGameRecord::LINK_CARDS * j + i)] =
          index >= 0 ? static_cast<uint8_t>(index) : SOL_NO_CARD;
    }
  }
}

// The common part has to be filled before Sync puts the record into the stream. The buffer's size
// isn't passed in, so the caller must provide room for the whole record.
void Solitaire_Game::WriteRecord(SolGameRecord& record, void* out) {
  SaveCommonSnapshot(record.common);
  RecordStream stream;
  record.Sync(stream);
  std::memcpy(out, stream.Bytes().data(), stream.Bytes().size());
}

bool Solitaire_Game::ReadRecord(void* in, SolGameRecord& record) {
  // The record's own game names its layout and size.
  const int id = record.gameId;
  const int size = SolGameRecordSize(id);
  if (!in || size <= 0 || !ReadSolGameRecord(id, static_cast<const uint8_t*>(in), static_cast<size_t>(size), record)) {
    // The room checks every record before it builds a game for it.
    Assert("false", __FILE__, __LINE__);
    return false;
  }
  // The qualified name runs this class's own rebuild whatever a derived game does. It comes first
  // because it resets the cards that the common part then places.
  Solitaire_Game::RestoreSnapshot(in);
  RestoreCommonSnapshot(record.common);
  return true;
}

void Solitaire_Game::LayRestoredPile(SolHand* hand, std::span<const uint8_t> places) {
  for (uint8_t place : places) {
    if (!hand || place == SOL_NO_CARD) break;
    LayRestoredCard(hand, deck->GetCard(place));
  }
}

void Solitaire_Game::LayRestoredCard(SolHand* hand, SolCard* card) {
  const int x = card->GetX();
  const int y = card->GetY();
  const bool faceUp = card->IsFaceUp();
  // Adding the card may move or turn it, which is why its place and side are read beforehand.
  hand->AddCard(card);
  // The card keeps the place and the side it was saved with.
  card->MoveTo(x, y);
  if (faceUp)
    card->ShowFace();
  else
    card->ShowBack();
}

// Needs the piles already laid, because each pile's shift is worked out from its bottom card.
void Solitaire_Game::RestoreRecordPositions(const SolGameRecord& record) {
  for (size_t p = 0; p < record.nextX.size(); ++p)
    PlaceRestoredPile(*this, static_cast<int>(p), record.nextX[p], record.nextY[p]);
}

namespace {

// Where each pile of the table being restored lays its first card.
std::vector<std::pair<int, int>> restoredPileStarts;

}  // namespace

// Must run while the piles are still empty: only then is a pile's next place the place of its
// first card. A missing pile is noted as 0, 0 to keep the list in step with the pile indices.
void NoteRestoredPileStarts(Solitaire_Game& game) {
  restoredPileStarts.clear();
  for (int i = 0; i < Solitaire_Game::GetHandCount(); ++i) {
    const SolHand* hand = game.GetHand(i);
    restoredPileStarts.emplace_back(hand ? hand->m_nNextX : 0, hand ? hand->m_nNextY : 0);
  }
}

// Moves a restored pile as a whole when it was saved for another layout. With a start of 100, 80
// and a bottom card saved at 60, 80, dx is 40 and dy 0: each card and the next place go 40 to the
// right, and the spacing stays.
void PlaceRestoredPile(Solitaire_Game& game, int index, int32_t nextX, int32_t nextY) {
  SolHand* hand = game.GetHand(index);
  if (!hand) return;
  int dx = 0;
  int dy = 0;
  if (static_cast<size_t>(index) < restoredPileStarts.size()) {
    // A pile's first card (an empty pile's next place) lies at its start. A
    // stacked pile that had been emptied before lays it one step of the
    // stack off the start; either place belongs to this table.
    const auto [startX, startY] = restoredPileStarts[static_cast<size_t>(index)];
    const auto [stepX, stepY] = StackOffset(0);
    SolCard* bottom = hand->GetCard(0);
    const int savedX = bottom ? bottom->GetX() : nextX;
    const int savedY = bottom ? bottom->GetY() : nextY;
    const bool onTable = (savedX == startX && savedY == startY) ||
                         (!hand->IsSpread() && savedX == startX + stepX && savedY == startY + stepY);
    if (!onTable) {
      dx = startX - savedX;
      dy = startY - savedY;
    }
  }
  for (int i = 0; i < hand->Size(); ++i) {
    SolCard* card = hand->GetCard(i);
    // The places a card keeps for going back move with it.
    if (card->keepX == card->GetX() && card->keepY == card->GetY()) {
      card->keepX += dx;
      card->keepY += dy;
    }
    // Compared before MoveTo, while both places are still the old ones. A card whose saved place
    // was elsewhere keeps that place.
    const bool saved = card->GetSavedX() == card->GetX() && card->GetSavedY() == card->GetY();
    card->MoveTo(card->GetX() + dx, card->GetY() + dy);
    if (saved) card->SavePosition();
  }
  hand->m_nNextX = nextX + dx;
  hand->m_nNextY = nextY + dy;
  hand->RefreshTop(-1);
}

// Runs the other way from SaveCardLinks. The indices are deck positions, so the deck must be in
// the order it had when saved.
void Solitaire_Game::RestoreCardLinks(const SolGameRecord& record) {
  for (int i = 0; i < deck->Size() && i < SolGameRecord::LINK_CARDS; ++i) {
    SolCard* card = deck->GetCard(i);
    auto link = [&](int j) {
      const uint8_t index = record.links[static_cast<size_t>(SolGameRecord::LINK_CARDS * j + i)];
      return index == SOL_NO_CARD ? nullptr : deck->GetCard(index);
    };
    card->coverers = {link(0), link(1)};
    card->dealtCoverers = {link(2), link(3)};
  }
}

void Solitaire_Game::CueAfterMove() {
  if (kivScript* script = GetSolRoomScript()) {
    script->SetNextState(SOL_ROOM_PLAY);
    script->CueAfter(0);
  }
}

// Builds an empty table for the saved game; the pointer isn't read here, and ReadRecord applies
// the record afterwards. The pile starts are noted once the piles exist and before a card is laid
// on them.
void Solitaire_Game::RestoreSnapshot(void*) {
  if (kivScript* script = GetSolRoomScript()) script->SetChild(nullptr);
  if (IsArcadeGame()) ShowArcadeTimer();
  ApplyOptions();
  PrepareDeal(true);
  if (HasStock()) CreateStock();
  CreateHands();
  CreateExtras();
  CreateButtons();
  PlaceButtons();
  NoteRestoredPileStarts(*this);
  for (int i = 0; i < deck->Size(); ++i) deck->GetCard(i)->ResetForDeal();
  // A restored table starts with no move, undo or deal under way, whatever the game object was
  // doing before.
  gameOver = undoing = undoAgain = moveInProgress = batchMove = stockRecycled = sameDeal = claimAsked = false;
  canfieldEndSeen = false;
  canfieldEndRedeals = 2147483647;
  autoCard = nullptr;
  autoTarget = nullptr;
  if (IsArcadeGame()) {
    InitArcadeDisplay();
    if (newGameButton) newGameButton->SetEnabled(true);
  }
  ShowDropTargets(nullptr);
}

}  // namespace sol
