/*
 * Runs what the solitaire variants share: building the table for a deal, dealing card by card,
 * keeping time, and telling whether input or undo is possible. NewGame readies the deck first,
 * then the stock, piles, extras and buttons, and last resets the state of play. SolDealScript then
 * lays the cards, swapping between a dealing state and a waiting state until DealCardAnimated
 * clears the dealing flag, and finally hands control to the room's script. Script and game find
 * each other through the global solGame, which may be null.
 */
#include "Card/solitaire/room/solgame.h"

#include <cstdio>

#include "Card/cardroomscript.h"
#include "Card/cardtutorial.h"
#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solhand.h"
#include "Card/solitaire/room/solroom.h"
#include "Card/solitaire/room/solarcade.h"
#include "Card/solitaire/room/solstock.h"
#include "Card/solitaire/room/solwidgets.h"
#include "Card/solitaire/room/soltutorial.h"
#include "Card/solitaire/solrules.h"
#include "Card/solitaire/solsettings.h"
#include "Card/solitaire/solvariants.h"
#include "kivlib/kivmotion.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivprop.h"
#include "kivlib/kivroom.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/osutil.h"
#include "shell/room.h"
#include "shell/shell.h"

namespace sol {

// Not owned through this pointer. The destructor clears it, so code that reads it tests for null
// first.
Solitaire_Game* solGame = nullptr;

namespace {

// The pile the deal script lays its next card on.
int dealCursor = 0;

constexpr int kEuchreSolitaire = 14;
constexpr int kRedealTextFont = 4;

void HideFeature(kivFeature* feature) {
  if (feature) feature->Hide();
}

}  // namespace

int Solitaire_Game::GameId() { return GetSolitaireGameId(); }

Solitaire_Game::Solitaire_Game() {
  deck = new Solitaire_Deck(GameId());
  levelPicture = new kivView;
  arcadeTimer = new SolTimer;
  if (KIVshell && KIVshell->pMainPlane) {
    kivPlane* plane = KIVshell->pMainPlane;
    // The text belongs to the plane and outlasts a game, since the destructor only hides it. It is
    // looked up first so that a later game reuses it.
    redealText = plane->GetText(REDEAL_TEXT_ID);
    if (!redealText) redealText = plane->AddText(nullptr, REDEAL_TEXT_ID, "", kRedealTextFont, 118, 14, -1, -1, 1000, 5, -1);
    redealText->SetJustification(48);
  }
  scoreDisplay = new SolScoreDisplay;
  scoreDisplay->Init();
  // Hidden from the start, because IsBusy takes a visible score display as a reason to refuse
  // input.
  scoreDisplay->Hide();
}

Solitaire_Game::~Solitaire_Game() {
  // Cleared only if it still points here, so that destroying an old game can't wipe the pointer to
  // a newer one.
  if (solGame == this) solGame = nullptr;
  delete deck;
  delete stock;
  delete undoButton;
  delete newGameButton;
  // The shell deletes a disposed dialog at the end of its doit.
  if (newGameDialog) newGameDialog->Dispose();
  if (standingsDialog) standingsDialog->Dispose();
  delete scoreDisplay;
  delete levelPicture;
  delete arcadeTimer;
  for (kivProp* digit : digits) delete digit;
  delete minusSign;
  // The text and the marks are hidden but not deleted here, unlike the objects above.
  HideFeature(redealText);
  for (kivView* mark : cardMarks) HideFeature(mark);
  for (kivRect* mark : dropMarks) HideFeature(mark);
}

// Passing -1 asks for the current variant.
int Solitaire_Game::GetHandCount(int game) { return VariantPileCount(game == -1 ? GameId() : game); }

bool Solitaire_Game::HasStock() { return VariantHasStock(GameId()); }

bool Solitaire_Game::IsArcadeGame() { return IsArcadeId(GameId()); }

// Registering a pile twice succeeds without a second entry; false means the table is full. The
// list only refers to the piles, and the destructor doesn't delete them.
bool Solitaire_Game::RegisterHand(SolHand* hand) {
  for (int i = 0; i < pileCount; ++i)
    if (piles[static_cast<size_t>(i)] == hand) return true;
  if (pileCount >= MAX_PILES) return false;
  piles[static_cast<size_t>(pileCount++)] = hand;
  return true;
}

void Solitaire_Game::UnregisterHand(SolHand* hand) {
  for (int i = 0; i < pileCount; ++i) {
    if (piles[static_cast<size_t>(i)] != hand) continue;
    // Closes the gap so that entries 0 to pileCount - 1 stay filled and in order. Removing index 1
    // of 5 moves 2, 3 and 4 down and clears slot 4, so later piles change their registered index.
    for (int j = i + 1; j < pileCount; ++j) piles[static_cast<size_t>(j - 1)] = piles[static_cast<size_t>(j)];
    piles[static_cast<size_t>(--pileCount)] = nullptr;
    return;
  }
}

SolHand* Solitaire_Game::GetRegistered(int index) const {
  return index >= 0 && index < pileCount ? piles[static_cast<size_t>(index)] : nullptr;
}

void Solitaire_Game::NewGame(bool quick) {
  if (IsArcadeGame()) ShowArcadeTimer();
  ApplyOptions();
  // Reads sameDeal to choose between a shuffle and the last order, so a caller wanting the same
  // cards again sets it before NewGame.
  PrepareDeal(quick);
  if (HasStock()) CreateStock();
  CreateHands();
  CreateExtras();
  CreateButtons();
  PlaceButtons();

  score = startTicks = endTicks = savedElapsed = 0;
  // While this is set and no card holds an undo record, IsUndoUnavailable answers true.
  freshDeal = true;
  undoing = undoAgain = spiderRunRemoved = gameOver = moveInProgress = batchMove = false;
  stockRecycled = winRecorded = lossRecorded = undoUsed = false;
  Room* room = GetCurrentRoom();
  if (room) room->SetRestoredGame(false);
  canfieldEndSeen = false;
  canfieldEndRedeals = 2147483647;
  oldPlayed = oldWonOrAverage = -1;
  autoCard = nullptr;
  autoTarget = nullptr;

  if (room) room->EnableSaveMenuItem(false);
  arcadeTimerStarted = false;
  sameDeal = false;
  claimAsked = false;
  UpdateHighlights();
  ShowDropTargets(nullptr);
  scoreDisplay->Hide();
  if (IsArcadeGame()) InitArcadeDisplay();
  // The panel shows this variant's four topics.
  if (cardTutorialDialog) cardTutorialDialog->LoadTopics(4, &GetSolitaireTutorialRecord(GameId()));
}

void Solitaire_Game::PrepareDeal(bool quick) {
  const int id = GameId();
  for (int i = 0; i < deck->Size(); ++i) {
    SolCard* card = deck->GetCard(i);
    card->ResetForDeal();
    card->Hide();
  }
  deck->SetTop(InitialDeckTop(id));
  deck->moveCounter = 0;
  // Remembered for the search below: a repeated deal must not be searched, as that could replace
  // the order just restored.
  const bool shuffled = !sameDeal;
  if (sameDeal)
    RestoreDealOrder();
  else
    deck->Shuffle();
  if (shuffled && !quick && VariantSearchesDeal(id)) SearchWinnableDeal();
  // Saved after the search, so that a repeat brings back the order that was really dealt and not
  // the first shuffle.
  SaveDealOrder();
  sameDeal = false;
}

void Solitaire_Game::CreateStock() {
  if (!stock) {
    // The stock is made once and kept. Later deals only set its position, count and draw size
    // again.
    stock = new SolStock;
    Shell* shell = GetShell();
    stock->SetView(shell ? shell->GetCardBack() : 0);
  }
  const SolPoint row = StockRowPosition(GameId());
  stock->SetPosition(row.x, row.y + 100);
  stock->SetCardCount(stockCardCount);
  stock->SetCardsPerDraw(cardsPerDraw);
  if (!stock->IsInitialised()) stock->Init();
  stock->SetPriority(50);
  stock->Hide();
}

void Solitaire_Game::CreateButtons() {
  const bool noUndo = !VariantHasUndo(GameId());
  if (!undoButton) {
    undoButton = new SolUndoButton;
    undoButton->SetView(UNDO_BUTTON_VIEW);
    undoButton->InitAt(17, 527, 1, -1);
    // The menu command and the button are switched off together, so that neither offers an undo
    // the other refuses.
    if (IsUndoUnavailable()) {
      if (kivRoom* room = g_poCurRoom) room->EnableMenuItem(COMMAND_UNDO, false);
      undoButton->SetEnabled(false);
    }
    if (!noUndo) undoButton->Show();
  }
  if (!newGameButton) {
    newGameButton = new SolNewGameButton;
    if (IsArcadeGame()) {
      newGameButton->SetView(ARCADE_NEW_GAME_BUTTON_VIEW);
      newGameButton->InitAt(120, 100, 3, -1);
      newGameButton->SetEnabled(false);
    } else {
      newGameButton->SetView(NEW_GAME_BUTTON_VIEW);
      newGameButton->InitAt(700, 527, 3, -1);
    }
  }
  // Outside the creation block, so the button comes back on every deal.
  newGameButton->Show();
}

void Solitaire_Game::SaveDealOrder() {
  for (int i = 0; i < deck->Size() && i < MAX_CARDS; ++i) dealCodes[static_cast<size_t>(i)] = deck->GetCard(i)->GetPackedCode();
}

void Solitaire_Game::RestoreDealOrder() {
  // The card objects keep their places in the deck and take on the saved codes, so this must run
  // before any are dealt.
  for (int i = 0; i < deck->Size() && i < MAX_CARDS; ++i) deck->GetCard(i)->SetPackedCode(dealCodes[static_cast<size_t>(i)]);
}

// More than a question: it counts each face-down card, so it must be called once per card dealt.
// With a face-down count of 3, the first three calls answer false and the later ones true.
bool Solitaire_Game::IsDealtFaceUp(SolHand* hand, SolCard*) {
  if (!hand) return true;
  if (hand->m_nFaceDownCount == 0 || hand->m_nFaceDownCounter >= hand->m_nFaceDownCount) return true;
  ++hand->m_nFaceDownCounter;
  return false;
}

bool Solitaire_Game::DealCardAnimated(SolHand* hand, kivScript* caller) {
  auto* card = static_cast<SolCard*>(deck->DealCard());
  if (!hand || !card) {
    // Nothing left to deal: the deal ends rather than waiting for a card.
    Assert("false", __FILE__, __LINE__);
    dealing = false;
    // The caller waits to be cued after each card, so it is cued here as well, or the deal script
    // would stall.
    if (caller) caller->CueAfter(0);
    return true;
  }
  hand->AddCard(card);
  cardtable::PlaySound(DEAL_SOUND);
  card->MoveTo(DEAL_FROM_X, DEAL_FROM_Y);
  Shell* shell = GetShell();
  if (shell && shell->GetGameSpeed(0) != 0) {
    card->SetTicksPerStep(0);
    // The motion cues the caller when the card arrives. At game speed 0 there is no motion, so the
    // other branch places the card and cues the caller itself.
    card->SetMotion(new kivMotionTo(caller, hand->m_nNextX, hand->m_nNextY, false));
  } else {
    card->MoveTo(hand->m_nNextX, hand->m_nNextY);
    if (caller) caller->CueAfter(0);
  }
  // Comes after the target was read above; advancing first would send this card to the next one's
  // place.
  if (hand->IsSpread()) hand->AdvanceFan();
  if (IsDealtFaceUp(hand, card))
    card->ShowFace();
  else
    card->ShowBack();
  const bool done = IsDealDone(hand);
  // State 2 of SolDealScript reads this flag to choose between another card and the start of play.
  if (done) dealing = false;
  return done;
}

void Solitaire_Game::MarkTime(bool start) {
  // Without a shell the time is taken as 0.
  const int ticks = KIVshell ? KIVshell->GetGameTicks() : 0;
  if (start)
    startTicks = ticks;
  else
    endTicks = ticks;
}

bool Solitaire_Game::IsBusy() {
  kivScript* script = GetSolRoomScript();
  const bool playing = script && script->GetState() == SOL_ROOM_PLAY;
  // Play is open only when the room's script is in its play state and the score display is hidden.
  // With no script the answer is busy.
  return !(playing && scoreDisplay && scoreDisplay->IsHidden());
}

bool Solitaire_Game::IsUndoUnavailable() {
  if (gameOver) return true;
  // Record 0 with a move number other than -1 means that card has a step to take back, and one
  // such card is enough.
  for (int i = 0; i < deck->Size(); ++i)
    if (deck->GetCard(i)->GetUndoRecord(0).moveNumber != -1) return false;
  return freshDeal;
}

void Solitaire_Game::RestartDeal() {
  // The motions first: they would cue the deal script being removed.
  for (int i = 0; i < deck->Size(); ++i) deck->GetCard(i)->SetMotion(nullptr);
  kivScript* script = GetSolRoomScript();
  // Drops a deal script still running, so that it can't go on laying cards once the room starts a
  // new game.
  if (script) script->SetChild(nullptr);
  scoreDisplay->Hide();
  if (script) {
    script->SetNextState(SOL_ROOM_NEW_GAME);
    script->CueAfter(0);
  }
}

void Solitaire_Game::RefreshHands() {
  for (int i = 0; i < GetHandCount(); ++i)
    if (SolHand* hand = GetHand(i)) hand->RefreshTop(-1);
  // Options are applied again only while nothing can be undone, so a change made in mid-game
  // doesn't alter the rules of the cards in play.
  if (IsUndoUnavailable() && !IsArcadeGame()) ApplyOptions();
}

void Solitaire_Game::FormatScore(char* out) {
  // The buffer must hold 12 bytes: a minus sign, ten digits and the closing null, as for
  // -2147483648.
  if (out) std::snprintf(out, 12, "%d", GetScore());
}

bool Solitaire_Game::IsOptionSet(int bit) { return GetSolitaireOption(GameId(), bit); }

kivScript* GetSolRoomScript() { return g_poCurRoom ? g_poCurRoom->GetScript() : nullptr; }

// ---------------------------------------------------------------------------
void SolDealScript::ChangeState(int state) {
  kivScript::ChangeState(state);
  Solitaire_Game* game = solGame;
  if (!game) return;
  switch (state) {
    case 0:
      game->dealing = true;
      // Runs after dealing is set and before the first pile is asked for, so a variant can lay
      // cards of its own here.
      game->PrepareDeck();
      dealCursor = game->GetFirstDealHand();
      if (!VariantDealsInPrepare(Solitaire_Game::GameId())) SetNextState(1);
      CueAfter(0);
      break;
    case 1:
      // Set before the card is laid, because DealCardAnimated may cue this script itself.
      SetNextState(2);
      game->DealCardAnimated(game->GetHand(dealCursor), this);
      break;
    case 2:
      if (game->dealing) {
        dealCursor = game->GetNextDealHand(dealCursor);
        SetNextState(1);
        // With sound on, a short pause separates the cards; otherwise the next follows without
        // delay.
        CueAfter(KIVshell && KIVshell->IsSoundOn() ? 4 : 0);
      } else {
        SetNextState(3);
        CueAfter(0);
      }
      break;
    case 3: {
      game->StartPlay();
      kivScript* room = GetSolRoomScript();
      if (room) {
        // The room's next state and cue are set before the child is dropped, since this object
        // must not be used after that.
        room->SetNextState(SOL_ROOM_PLAY);
        room->CueAfter(0);
        // Ends this script: the room's script deletes its child.
        room->SetChild(nullptr);
      }
      break;
    }
    default:
      Assert("false", __FILE__, __LINE__);
      break;
  }
}

}  // namespace sol
