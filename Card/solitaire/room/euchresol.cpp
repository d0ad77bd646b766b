/*
 * Plays Euchre between the player, who holds five one-card piles, and North, who turns cards from
 * the stock. A hand opens with dialogs while trump is unset; after that AfterMove looks at the
 * North and trick piles and starts a SolEuchreScript, either to turn cards for North or to let a
 * full trick rest before FinishTrick clears it. EndTrick then leads on to the next trick, the
 * standings or the end of the match. The game and the script share the flags dealing and
 * moveInProgress, and saving waits until both are clear.
 */
#include "Card/solitaire/room/euchresol.h"

#include <cstring>
#include <vector>

#include "Card/solitaire/room/euchresoldialogs.h"
#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solstock.h"
#include "Card/solitaire/room/solwidgets.h"
#include "Card/solitaire/solgamerecord.h"
#include "Card/solitaire/soleuchrerules.h"
#include "kivlib/kivcheckbox.h"
#include "kivlib/kivmotion.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/recordstream.h"
#include "shell/room.h"
#include "shell/shell.h"

namespace sol {

namespace {

struct PileSpec {
  int kind;
  int x;
  int y;
  bool spread;
  int capacity;
  int emptyRule;
  bool wrap;
  int leaveRule;
  int dealCount;
};

constexpr PileSpec HandPile(int x) { return {SOL_TABLEAU, x, 350, false, 1, EMPTY_NOTHING, true, LEAVE_TO_FOUNDATIONS, 1}; }

// A row's position is its pile index, since SetUpHand reads kPiles[index]. Moving a row would give
// its place and rules to another pile.
constexpr PileSpec kPiles[EuchreSol::PILES] = {
    HandPile(182),
    HandPile(272),
    HandPile(362),
    HandPile(452),
    HandPile(542),
    {SOL_FLIP, 187, 160, false, 1, EMPTY_ANY, true, LEAVE_NEVER, 0},
    {SOL_FLIP, 362, 50, false, 52, EMPTY_ANY, true, LEAVE_NEVER, 0},
    {SOL_FOUNDATION, 362, 200, true, 1, EMPTY_ANY, false, LEAVE_NEVER, 0},
};

constexpr int32_t kTrumpX = 739;
constexpr int32_t kTrumpY = 4;
constexpr int kTrumpPriority = 1000;
constexpr int kBannerX = 160;
constexpr int kBannerY = 0;
constexpr int kNorthFirstWait = 30;
constexpr int kNorthNextWait = 20;
constexpr int kTrickWait = 50;

// North's turn runs from start to turn and next, repeats those two while more cards are needed,
// and then goes to end. PauseState reuses the numbers 0 and 1; the script's pause flag decides
// which set applies.
enum NorthState { NORTH_START = 0, NORTH_TURN = 1, NORTH_NEXT = 2, NORTH_END = 3 };
enum PauseState { PAUSE_START = 0, PAUSE_END = 1 };

// Gives null when the current game is not a EuchreSol, so callers test the result before using it.
EuchreSol* Game() { return dynamic_cast<EuchreSol*>(solGame); }

void CueRoom(int state, int ticks) {
  if (kivScript* room = GetSolRoomScript()) {
    room->SetNextState(state);
    room->CueAfter(ticks);
  }
}

// The caller's pointer is not cleared, which suits the destructor, where the members are about to
// go anyway.
void Dismiss(kivDialogBox* dialog) {
  if (!dialog) return;
  dialog->Hide();
  delete dialog;
}

}  // namespace

// ---------------------------------------------------------------------------
void EuchreSolHand::SetUpHand(int index) {
  if (index < 0 || index >= EuchreSol::PILES) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  const PileSpec& spec = kPiles[index];
  SetIndex(index);
  SetKind(spec.kind);
  SetX(spec.x);
  SetY(spec.y);
  SetFanDirection(FAN_DOWN);
  SetSpread(spec.spread);
  capacity = spec.capacity;
  // The sequence rule lets everything through because CanAccept below decides by itself and does
  // not consult it.
  sequenceRule = SEQ_ALWAYS;
  emptyRule = spec.emptyRule;
  wrap = spec.wrap;
  leaveRule = spec.leaveRule;
  m_nDealCount = spec.dealCount;
  m_nFaceDownCount = 0;
  CreateOutlineViews(false, true);
}

int EuchreSolHand::GetSameColourSuit(int trump) { return EuchreSameColourSuit(trump); }

bool EuchreSolHand::CanAccept(SolCard* card) {
  EuchreSol* game = Game();
  if (!game || !card || GetIndex() != EuchreSol::TRICK || game->trumpSuit < 0 || Size() != 0) return false;
  // Only a card from the player's hand is played.
  if (!card->pile || card->pile->GetKind() != SOL_TABLEAU) return false;
  SolHand* north = game->GetHand(EuchreSol::NORTH);
  // A player who leads may play any card, but only while North's pile is empty and no cards are
  // being turned.
  if (game->playerLeads && !game->dealing && north->Size() == 0) return true;
  if (north->Size() == 0 || game->dealing) return false;
  // In Euchre the jack of the other suit in trump's colour counts as trump, so the suit to follow
  // is worked out with trump and not read off the card.
  const int led = EuchreEffectiveSuit(north->GetTopCard()->Face(), game->trumpSuit);
  // The whole hand is passed on, because whether a card may be played depends on what else the
  // player holds.
  std::vector<SolCardFace> held;
  for (int i = 0; i < EuchreSol::HAND_PILES; ++i)
    if (SolCard* other = game->GetHand(i)->GetTopCard()) held.push_back(other->Face());
  return EuchreMayPlay(card->Face(), held, led, game->trumpSuit);
}

// ---------------------------------------------------------------------------
EuchreSol::~EuchreSol() {
  for (EuchreSolHand*& hand : hands) {
    delete hand;
    hand = nullptr;
  }
  Dismiss(passDialog);
  Dismiss(trumpDialog);
  Dismiss(euchreStandings);
  if (trumpView) trumpView->Hide();
  delete trumpView;
  // The banner belongs to the main plane.
  if (trumpBanner) trumpBanner->Hide();
}

int EuchreSol::GetSameColourSuit(int trump) { return EuchreSameColourSuit(trump); }

void EuchreSol::ApplyOptions() {
  // Points carry over from one hand to the next; they go back to zero only after a finished match
  // or when a total lies above the winning mark.
  if (yourPoints > WINNING_POINTS || northPoints > WINNING_POINTS || gameOver) yourPoints = northPoints = 0;
  stockCardCount = STOCK_CARDS;
  cardsPerDraw = 1;
  // A suit of -1 means trump is still open: it keeps CanAccept and CanSaveNow false and makes
  // StartPlay ask for it.
  trumpSuit = -1;
  tricksWon = 0;
  playerLeads = true;
  doubleStakes = false;
  handOver = false;
  if (undoButton) undoButton->Hide();
  if (!trumpView) {
    trumpView = new kivView;
    trumpView->SetView(TRUMP_VIEW_IDS[0]);
    trumpView->InitAt(kTrumpX, kTrumpY, kTrumpPriority, -1);
  }
  trumpView->Hide();
  if (!trumpBanner && KIVshell && KIVshell->pMainPlane) {
    kivPlane* plane = KIVshell->pMainPlane;
    // The plane may still hold the banner from an earlier game, so it is looked up by its id
    // before a new one is added.
    trumpBanner = plane->GetView(TRUMP_BANNER_ID);
    if (!trumpBanner)
      trumpBanner = plane->AddView(nullptr, TRUMP_BANNER_ID, TRUMP_BANNER_VIEW, kBannerX, kBannerY, 1, 0, 255, false);
  }
  if (trumpBanner) trumpBanner->Hide();
  for (kivDialogBox* dialog : {static_cast<kivDialogBox*>(passDialog), static_cast<kivDialogBox*>(trumpDialog),
                               static_cast<kivDialogBox*>(euchreStandings)})
    if (dialog) dialog->Hide();
}

SolHand* EuchreSol::GetHand(int index) {
  return index >= 0 && index < PILES ? hands[static_cast<size_t>(index)] : nullptr;
}

void EuchreSol::CreateHands() {
  for (int i = 0; i < PILES; ++i) {
    EuchreSolHand*& hand = hands[static_cast<size_t>(i)];
    // Piles are built once; later deals only empty them and set the next card position back to the
    // base.
    if (!hand) {
      hand = new EuchreSolHand;
      hand->SetUpHand(i);
    }
    hand->Release();
    hand->m_nNextX = hand->m_nBaseX;
    hand->m_nNextY = hand->m_nBaseY;
    hand->m_nFaceDownCounter = 0;
    hand->HideExtraViews();
  }
}

bool EuchreSol::IsDealDone(SolHand* hand) {
  // This serves two deals. While North has no card, the opening deal is running and ends at the up
  // card; after that, North's turn is running and IsNorthDone decides.
  if (GetHand(NORTH)->Size() == 0) return hand == GetHand(UP_CARD);
  return IsNorthDone();
}

void EuchreSol::StartPlay() {
  if (stock) stock->Refresh();
  MarkTime(true);
  if (trumpSuit < 0) OpenEuchreDialog(1);
}

bool EuchreSol::CanSaveNow() {
  SolHand* north = GetHand(NORTH);
  SolHand* trick = GetHand(TRICK);
  // Saving is possible only between tricks. North may have one card out, its lead, but the trick
  // pile must be empty.
  return trumpSuit >= 0 && !dealing && !moveInProgress && !handOver && !gameOver && north && trick &&
         north->Size() <= 1 && trick->Size() == 0;
}

void EuchreSol::UpdateSaving() {
  if (Room* room = GetCurrentRoom()) room->EnableSaveMenuItem(CanSaveNow());
}

void EuchreSol::AfterMove() {
  score = yourPoints;
  UpdateSaving();
  SolHand* north = GetHand(NORTH);
  SolHand* trick = GetHand(TRICK);
  kivScript* room = GetSolRoomScript();
  if (north->Size() > 0 && trick->Size() > 0) {
    // The winner is settled before the pause, while both cards still lie there; the script clears
    // them when the pause is over.
    SettleTrick();
    // The trick stays on the table a moment while the table keeps drawing.
    moveInProgress = true;
    if (room) room->SetChild(new SolEuchreScript(true));
  } else if (trumpSuit >= 0 && !handOver && !gameOver &&
             (trick->Size() == 1 || (!playerLeads && north->Size() == 0))) {
    if (room) room->SetChild(new SolEuchreScript);
  }
  UpdateHighlights();
}

bool EuchreSol::IsNorthDone() {
  SolCard* top = GetHand(NORTH)->GetTopCard();
  // When North leads, a single card is enough. When it answers, it keeps turning until
  // NorthAnswers accepts the card or the stock runs out.
  if (!playerLeads) return top != nullptr;
  SolCard* led = GetHand(TRICK)->GetTopCard();
  if (top && led && NorthAnswers(top->Face(), led->Face(), trumpSuit)) return true;
  return !stock || stock->GetCardCount() <= 0;
}

// More than a query: once the stock is empty it adds the cards still held to tricksWon, so it must
// run only once per trick, as EndTrick does. With three tricks won and two cards held, the hand
// counts as five.
bool EuchreSol::IsHandOver() {
  int held = 0;
  for (int i = 0; i < HAND_PILES; ++i) held += GetHand(i)->Size();
  if (stock && stock->GetCardCount() > 0) return held == 0;
  // North can turn no more cards: what the player still holds is theirs.
  tricksWon = static_cast<int16_t>(tricksWon + held);
  return true;
}

void EuchreSol::ScoreHand() {
  const EuchreHandPoints points = ScoreEuchreHand(tricksWon, doubleStakes);
  yourPoints = static_cast<int16_t>(yourPoints + points.you);
  northPoints = static_cast<int16_t>(northPoints + points.north);
  score = yourPoints;
}

void EuchreSol::ClearPile(int index) {
  SolHand* hand = GetHand(index);
  if (!hand) return;
  for (int i = 0; i < hand->Size(); ++i) {
    SolCard* card = hand->GetCard(i);
    // The undo record is taken while the card is still visible and in its pile, before the lines
    // below change both.
    card->PushUndoRecord();
    card->Hide();
    card->pile = nullptr;
    card->SetHandIndex(-1);
  }
  // The pile is emptied in one go after the loop, which walks it by index and would skip cards if
  // they were removed on the way.
  hand->Release();
  hand->m_nNextX = hand->m_nBaseX;
  hand->m_nNextY = hand->m_nBaseY;
  hand->HideExtraViews();
}

void EuchreSol::SettleTrick() {
  SolCard* player = GetHand(TRICK)->GetTopCard();
  SolCard* north = GetHand(NORTH)->GetTopCard();
  if (!player || !north) return;
  // playerLeads goes in as the leader of this trick and comes out as the leader of the next, so a
  // second call for the same trick would judge it wrongly and might count it twice.
  if (PlayerTakesTrick(player->Face(), north->Face(), trumpSuit, playerLeads)) {
    ++tricksWon;
    playerLeads = true;
  } else {
    playerLeads = false;
  }
}

void EuchreSol::FinishTrick() {
  ClearPile(NORTH);
  ClearPile(TRICK);
  EndTrick();
}

void EuchreSol::EndTrick() {
  // Cleared first, because CanSaveNow, asked through UpdateSaving at the end, refuses while it is
  // set.
  moveInProgress = false;
  if (IsHandOver()) {
    ClearPile(UP_CARD);
    ScoreHand();
    handOver = true;
    if (IsWon() || HasNorthWon())
      CheckMatchEnd();
    else
      OpenEuchreDialog(3);
  } else if (!playerLeads) {
    // North leads: the room's play state starts its turn.
    CueRoom(SOL_ROOM_PLAY, 0);
  }
  UpdateSaving();
  UpdateHighlights();
}

void EuchreSol::CheckMatchEnd() {
  score = yourPoints;
  // The player is tested first, so if both sides have reached the mark the match goes to the
  // player. Setting gameOver makes ApplyOptions start the next match from zero.
  if (IsWon()) {
    gameOver = true;
    MarkTime(false);
    CueRoom(SOL_ROOM_WIN, 0);
  } else if (HasNorthWon()) {
    gameOver = true;
    MarkTime(false);
    ShowGameOver(false, false);
  }
  UpdateSaving();
}

bool EuchreSol::IsPlayable(SolCard* card) {
  if (!card || !card->pile || card->pile->GetKind() != SOL_TABLEAU) return false;
  return Solitaire_Game::IsPlayable(card);
}

void EuchreSol::RefreshHands() {
  for (EuchreSolHand* hand : hands)
    if (hand) hand->RefreshTop(-1);
}

int EuchreSol::UpCardSuit() {
  SolCard* up = GetHand(UP_CARD) ? GetHand(UP_CARD)->GetTopCard() : nullptr;
  return up ? up->GetSuit() : -1;
}

void EuchreSol::TakeDoubleStakes() {
  kivCheckBox* box = passDialog ? passDialog->GetDoubleBox() : nullptr;
  if (!box || !box->IsChecked()) return;
  doubleStakes = true;
  // Unticked once taken, so the choice does not carry over to the next hand's dialog.
  box->Uncheck();
}

// Opens the pass dialog for 1, the trump dialog for 2 and the standings for 3. Each is created on
// first use, kept for later hands and deleted by the destructor.
void EuchreSol::OpenEuchreDialog(int which) {
  switch (which) {
    case 1:
      if (!passDialog) passDialog = new SolPassTakeOrAloneDialog;
      passDialog->SetPicture(SolPassTakeOrAloneDialog::PICTURE, 0);
      passDialog->Init();
      passDialog->MoveTo(327, 175);
      passDialog->Open();
      break;
    case 2:
      if (!trumpDialog) trumpDialog = new SolPickTrumpDialog;
      trumpDialog->SetPicture(SolPickTrumpDialog::PICTURE, 0);
      trumpDialog->Init();
      trumpDialog->MoveTo(316, 115);
      trumpDialog->Open(UpCardSuit());
      break;
    case 3:
      if (!euchreStandings) euchreStandings = new SolEuchreStandingsDialog;
      euchreStandings->SetPicture(SolEuchreStandingsDialog::PICTURE, 0);
      euchreStandings->Fill(tricksWon, yourPoints, northPoints, doubleStakes);
      euchreStandings->Center(0, 0);
      euchreStandings->Show();
      break;
    default:
      Assert("false", __FILE__, __LINE__);
      break;
  }
}

void EuchreSol::UpdateEuchreDisplay(int which) {
  // 1 hides all three dialogs, 2 the trump dialog and the standings, 3 the standings alone; 0,
  // used after a restore, hides none and only refreshes the trump display and up card.
  if (which == 1 && passDialog) passDialog->Hide();
  if ((which == 1 || which == 2) && trumpDialog) trumpDialog->Hide();
  if (which >= 1 && which <= 3 && euchreStandings) euchreStandings->Hide();
  if (trumpSuit >= 0 && trumpSuit <= 3) {
    if (trumpView) {
      trumpView->SetView(TRUMP_VIEW_IDS[trumpSuit]);
      trumpView->Show();
    }
    if (trumpBanner) trumpBanner->Show();
    UpdateSaving();
  }
  // An up card that is not trump is turned down and laid under the stock,
  // below every card North may still turn.
  SolCard* up = GetHand(UP_CARD) ? GetHand(UP_CARD)->GetTopCard() : nullptr;
  if (!up || up->GetSuit() == trumpSuit) return;
  up->Hide();
  const int at = deck->IndexOf(up);
  // Nothing to move if the card is already at the front, so repeated calls do not shift the deck
  // again.
  if (at <= 0) return;
  deck->Delete(up);
  deck->AddToFront(up);
  // Taking a card from above the top and putting it at the front moves the cards below it up by
  // one. With the up card at 41 and the top at 40, the old top card now lies at 41, and the index
  // must follow it.
  if (at > deck->GetTop()) deck->SetTop(deck->GetTop() + 1);
}

void EuchreSol::DealUpCardTo(SolHand* pile, kivScript* script) {
  SolHand* upPile = GetHand(UP_CARD);
  SolCard* card = upPile ? upPile->GetTopCard() : nullptr;
  if (!card || !pile) {
    // The script is cued even with nothing to deal, otherwise North's turn would stop here.
    if (script) script->CueAfter(0);
    if (IsDealDone(pile)) dealing = false;
    return;
  }
  pile->AddCard(card);
  upPile->RemoveCard(card);
  PlaySolitaireSound(DEAL_SOUND);
  card->MoveTo(DEAL_FROM_X, DEAL_FROM_Y);
  Shell* shell = GetShell();
  if (shell && shell->GetGameSpeed(0) != 0) {
    card->SetTicksPerStep(0);
    card->SetMotion(new kivMotionTo(script, pile->m_nNextX, pile->m_nNextY, false));
  } else {
    card->MoveTo(pile->m_nNextX, pile->m_nNextY);
    // Without animation no motion is handed the script, so it is cued directly.
    if (script) script->CueAfter(0);
  }
  // The fan advances only after the target position has been used; earlier, this card would land
  // one step too far.
  if (pile->IsSpread()) pile->AdvanceFan();
  if (IsDealtFaceUp(pile, card))
    card->ShowFace();
  else
    card->ShowBack();
  if (IsDealDone(pile)) dealing = false;
}

int EuchreSol::GetSnapshotSize() { return SolGameRecordSize(GameId()); }

void EuchreSol::SaveSnapshot(void* out) {
  if (!out) return;
  SolGameRecord record(GameId());
  SaveRecordPiles(record);
  record.trumpSuit = trumpSuit;
  record.tricksWon = tricksWon;
  record.yourPoints = yourPoints;
  record.northPoints = northPoints;
  record.playerLeads = playerLeads ? 1 : 0;
  record.doubleStakes = doubleStakes ? 1 : 0;
  // The flags dealing, moveInProgress and handOver are not stored, as CanSaveNow holds only while
  // they are false.
  WriteRecord(record, out);
}

void EuchreSol::LayRestoredCard(SolHand* hand, SolCard* card) {
  // A card cleared from the table out of sight stays so.
  const bool hidden = card->IsHidden();
  Solitaire_Game::LayRestoredCard(hand, card);
  if (hidden) card->Hide();
}

void EuchreSol::RestoreSnapshot(void* in) {
  SolGameRecord record(GameId());
  // A record that cannot be read leaves the current game as it is.
  if (!ReadRecord(in, record)) return;
  dealing = true;
  for (int pile : {0, 1, 2, 3, 4, UP_CARD, NORTH, TRICK})
    LayRestoredPile(GetHand(pile), record.cards[static_cast<size_t>(pile)]);
  dealing = false;
  for (int i = 0; i < PILES; ++i) {
    // The saved positions are put back after the cards are laid, so they have the last word on
    // where the next card goes.
    GetHand(i)->m_nNextX = record.nextX[static_cast<size_t>(i)];
    GetHand(i)->m_nNextY = record.nextY[static_cast<size_t>(i)];
  }
  trumpSuit = record.trumpSuit;
  tricksWon = record.tricksWon;
  yourPoints = record.yourPoints;
  northPoints = record.northPoints;
  playerLeads = record.playerLeads != 0;
  doubleStakes = record.doubleStakes != 0;
  score = yourPoints;
  if (passDialog) passDialog->Hide();
  // Needs trumpSuit and the up card already restored, since it shows the one and compares it with
  // the other.
  UpdateEuchreDisplay(0);
  MarkTime(true);
  CueRoom(SOL_ROOM_PLAY, 0);
}

// ---------------------------------------------------------------------------
void SolEuchreScript::ChangeState(int state) {
  kivScript::ChangeState(state);
  EuchreSol* game = Game();
  if (!game) return;
  kivScript* room = GetSolRoomScript();
  if (pause) {
    if (state == PAUSE_START) {
      SetNextState(PAUSE_END);
      CueAfter(EuchreSol::TRICK_PAUSE);
    } else {
      game->FinishTrick();
      // Ends this script: nothing of it may be used after.
      if (room) room->SetChild(nullptr);
    }
    return;
  }
  switch (state) {
    case NORTH_START:
      // While dealing is set, CanAccept turns down the player's cards; together with
      // moveInProgress it also blocks saving.
      game->dealing = true;
      game->moveInProgress = true;
      game->UpdateSaving();
      SetNextState(NORTH_TURN);
      CueAfter(kNorthFirstWait);
      break;
    case NORTH_TURN: {
      // Chosen before a card is dealt, because dealing may cue the script at once.
      SetNextState(NORTH_NEXT);
      SolHand* north = game->GetHand(EuchreSol::NORTH);
      SolStock* stock = game->stock;
      const int upSuit = game->UpCardSuit();
      // Without an up card the suit is -1, the same as an unset trump; the first test keeps those
      // two from matching. A trump up card becomes North's first card, and later turns draw from
      // the stock.
      if (upSuit >= 0 && upSuit == game->trumpSuit) {
        game->DealUpCardTo(north, this);
      } else if (stock && stock->GetCardCount() > 0) {
        // The count first: North's turn ends on the stock's last card.
        stock->SetCardCount(stock->GetCardCount() - 1);
        game->DealCardAnimated(north, this);
        stock->Refresh();
      } else {
        // With nothing left to turn, clearing the flag sends the next state to the end of the turn
        // and not back here.
        game->dealing = false;
        CueAfter(0);
      }
      break;
    }
    case NORTH_NEXT:
      if (game->dealing) {
        SetNextState(NORTH_TURN);
        CueAfter(kNorthNextWait);
      } else {
        SetNextState(NORTH_END);
        CueAfter(0);
      }
      break;
    case NORTH_END: {
      if (game->stock) game->stock->Refresh();
      const bool trickWaits = game->GetHand(EuchreSol::TRICK)->Size() > 0;
      // If a trick card is waiting, North has just answered and the move stays open until
      // EndTrick; otherwise North has led and the player is free to act.
      if (!trickWaits) game->moveInProgress = false;
      CueRoom(SOL_ROOM_PLAY, trickWaits ? kTrickWait : 0);
      // Ends this script: nothing of it may be used after.
      if (room) room->SetChild(nullptr);
      break;
    }
    default:
      Assert("false", __FILE__, __LINE__);
      break;
  }
}

}  // namespace sol
