/*
 * Draws the Hearts table from the shared rules state and turns the player's clicks, drags and
 * buttons into moves. Refresh copies the state to the seats, the pass panel and the controls, so a
 * handler changes the state first and has the table redrawn afterwards. Playing a card, by
 * contrast, starts an animation script, and the game records the move when that script ends. The
 * deal, play, sweep and pass scripts each run as the child of the room's script, step through
 * numbered states and hand over to the game at the end. The lesson uses the same paths with extra
 * checks on which card and which moment are allowed.
 */
#include "Card/hearts/room/heartsdisplay.h"

#include <cstdio>

#include "Card/cardroomscript.h"
#include "Card/cardroom.h"
#include "Card/cardshellhooks.h"
#include "Card/hearts/heartsstate.h"
#include "Card/hearts/heartstutorial.h"
#include "Card/hearts/room/heartsgame.h"
#include "Card/hearts/room/heartsreview.h"
#include "Card/hearts/room/heartsroom.h"
#include "Card/hearts/room/heartsstandings.h"
#include "host/host.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivmotion.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivrect.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"
#include "shell/character.h"
#include "shell/plaque.h"
#include "shell/room.h"
#include "shell/shell.h"
#include "shell/tutorial.h"
#include "shell/util.h"

// May be null while scripts or cards still run, so the code here tests it before use.
HeartsDisplay* heartsDisplay = nullptr;

namespace {

// The title, the OK button and the panel's cards are placed relative to this corner, so the panel
// moves as one.
constexpr int PASS_PANEL_X = 265;
constexpr int PASS_PANEL_Y = 182;
constexpr int OK_VIEW = 3300229;
constexpr int TITLE_FONT = 72;
constexpr int BUTTON_FONT = 72, BUTTON_PRESSED_FONT = 75, BUTTON_DISABLED_FONT = 74;

// Reports a bad position and goes on with seat 0, so the layout functions still return a point on
// the table.
int CheckedPosition(int position) {
  if (position >= 0 && position < 4) return position;
  Assert("false", __FILE__, __LINE__);
  return 0;
}

using cardshell::IsPlayerHuman;

bool IsTutorial() {
  Room* room = GetCurrentRoom();
  return room && room->IsTutorialActive();
}

// The lesson's current step; -1 outside it and at its end.
int TutorialStep() {
  // The -1 is below the other step numbers, so "step < n" is true outside the lesson as well.
  // Callers have to test IsTutorial() first.
  Tutorial* tutorial = heartsRoom ? heartsRoom->GetTutorial() : nullptr;
  return tutorial ? tutorial->GetCurrentStep() : -1;
}

// During the lesson a card is shown where the seat is human, and every card
// before the passing topic.
bool TutorialShowsCards(int seat) { return IsPlayerHuman(seat) || TutorialStep() < HEARTS_TUTORIAL_STEP_FACE_UP_BELOW; }

// After a move in the lesson the table is redrawn and the pointers shown
// again; otherwise the game takes its turn.
void AfterMove() {
  if (!heartsRoom) return;
  if (!IsTutorial()) {
    heartsRoom->CueTurn(0);
    return;
  }
  if (heartsDisplay) heartsDisplay->Refresh();
  if (Tutorial* tutorial = heartsRoom->GetTutorial()) tutorial->ShowPointers();
}

using cardshell::GetGameSpeed;
using cardtable::MoveCard;
using cardtable::PlaySound;
using cardtable::SeatCharacter;

// The room script, whose child every table animation is.
kivScript* RoomScript() { return heartsRoom ? heartsRoom->GetScript() : nullptr; }

// The last state of an animation: the room script drops it, which deletes
// it; nothing of the script may be touched after this.
void DropAnimation() {
  if (kivScript* room = RoomScript()) room->SetChild(nullptr);
}

// Needed after a card returns from the pass selection to the hand, to bring it back to its place
// in the order.
void SortHand(int seat) {
  if (heartsState) SortCards(heartsState->m_oRecord.seats[seat].hand, HEARTS_HAND_SIZE, 3);
}

}  // namespace

// ---------------------------------------------------------------------------
// The layout.

kivPoint HeartsDisplay::GetFigurePosition(int seat) {
  // Only a person at South gets the special place; a computer figure there uses the plain seat
  // position.
  return seat == 0 && IsPlayerHuman(0) ? GetTrickTablePersonSeatPosition() : GetSeatPosition(seat);
}

kivPoint HeartsDisplay::GetSeatPosition(int position) { return GetTrickTableSeatPosition(CheckedPosition(position)); }

kivPoint HeartsDisplay::GetTrickCardPosition(int position) { return GetTrickTableCardPosition(CheckedPosition(position)); }

kivPoint HeartsDisplay::GetPassedCardPosition(int position, int j) {
  switch (CheckedPosition(position)) {
    // The three cards fan out 20 units apart, in a different direction for each seat. For West, j
    // = 2 gives {110, 242}; for North it gives {343, 68}.
    case 1: return {110, 202 + 20 * j};
    case 2: return {383 - 20 * j, 68};
    case 3: return {578, 242 - 20 * j};
    default: return {343 + 20 * j, 265};
  }
}

kivPoint HeartsDisplay::GetHandCardPosition(int position, int n, int handSize, bool faceUp, bool flip) {
  // These checks report a bad count but do not stop: the position is still computed.
  if (handSize > HEARTS_HAND_SIZE) Assert("handSize <= HEARTS_HAND_SIZE", __FILE__, __LINE__);
  if (n >= handSize) Assert("n < handSize", __FILE__, __LINE__);
  return GetTrickTableHandCardPosition(CheckedPosition(position), n, handSize, HEARTS_HAND_SIZE, faceUp, flip);
}

int HeartsDisplay::GetHandCardPriority(int, int n, int handSize, bool faceUp) {
  // The overlap is reversed for backs. In a hand of 13 the first card has priority 0 face up and
  // 12 face down.
  return faceUp ? n : handSize - 1 - n;
}

// ---------------------------------------------------------------------------
// A card on the table.

bool HeartsCardDisplay::CanPlay() {
  // Guards both choosing a card to pass and playing one, so it tests whose turn it is but not
  // whether the card is legal. While an animation runs the table takes no moves.
  if (!heartsState || !heartsRoom || heartsRoom->IsScriptBusy()) return false;
  const int owner = GetOwner();
  if (!IsPlayerHuman(owner) || heartsState->GetCurrentPlayer() != owner) return false;
  if (heartsState->GetPlayerCardPlayed(owner) != EMPTY_CARD || heartsState->IsTrickComplete()) return false;
  // Between the last pass and the exchange nobody plays yet.
  if (heartsState->AllHavePassed() && !heartsState->m_oRecord.passStarted) return false;
  // In the lesson a card answers only while the lesson waits for the player's input.
  if (IsTutorial() && (!heartsDisplay || !heartsDisplay->GetTutorialInput())) return false;
  return true;
}

bool HeartsCardDisplay::IsInsideDropArea(int x, int y) const {
  return IsInsideTrickTableDropArea(x, y, GetWidth(), GetHeight());
}

void HeartsCardDisplay::OnClick() {
  if (!heartsState || !heartsRoom) return;
  const int owner = GetOwner();
  const CardCode card = GetCard();
  // While a pass is pending a click toggles the card's selection, and the rules of play are not
  // consulted.
  if (heartsState->GetNextToPass() != -1) {
    // Taking a card back is tested first, so the lesson's limit below applies to newly chosen
    // cards alone.
    if (heartsState->IsPassCardSelected(owner, card)) {
      heartsState->UnselectPassCard(owner, card);
      SortHand(owner);
    } else if (IsTutorial() && (!heartsDisplay || !heartsDisplay->IsTutorialCard(owner, card))) {
      if (heartsDisplay) heartsDisplay->ShowInvalidPlay(HEARTS_TUTORIAL_WRONG_PASS);
    } else {
      int chosen = 0;
      // Counts the filled slots; with HEARTS_PASS_SIZE chosen, a further card is ignored until one
      // is taken back.
      for (CardCode c : heartsState->m_oRecord.seats[owner].passSelection) chosen += c != EMPTY_CARD;
      if (chosen < HEARTS_PASS_SIZE) heartsState->SelectPassCard(owner, card);
    }
    PlaySound(HEARTS_SOUND_CARD);
    AfterMove();
    return;
  }
  int reason = HEARTS_LEGAL;
  // The rules are asked before the lesson, so an illegal card gets its real reason rather than the
  // hint naming the lesson's card. IsLegalPlay fills in reason for that message.
  if (!heartsState->IsLegalPlay(owner, card, &reason)) {
    if (heartsDisplay) heartsDisplay->ShowInvalidPlay(reason);
    return;
  }
  if (IsTutorial()) {
    if (!heartsDisplay || !heartsDisplay->IsTutorialCard(owner, card)) {
      if (heartsDisplay) heartsDisplay->ShowInvalidPlay(HEARTS_TUTORIAL_WRONG_CARD);
      return;
    }
    heartsRoom->GetTutorialStep();
  }
  // The state is not changed here. The game learns of the play through FinishPlay, when the card's
  // flight is over.
  heartsRoom->RunTurnScript(new HeartsPlayCardScript(owner, card));
}

void HeartsCardDisplay::OnDrop() {
  if (!heartsState || !heartsRoom) return;
  // Pressed and released in place: a click.
  if (GetX() == GetDragStartX() && GetY() == GetDragStartY()) {
    // A press without movement still went through the drag, so its priority is put back before the
    // click is handled.
    SetPriority(GetDragStartPriority());
    if (CanPlay()) OnClick();
    return;
  }
  // Read before RestoreDragStart below can move the card back; afterwards the drop point would be
  // lost.
  const bool inside = IsInsideDropArea(GetX(), GetY());
  const int owner = GetOwner();
  const CardCode card = GetCard();
  // The turn may have changed while the card was held, so permission is checked again at the drop.
  if (!CanPlay()) {
    RestoreDragStart();
    return;
  }
  if (heartsState->GetNextToPass() != -1) {
    // The card goes back in every pass case; the selection changes in the state and the redraw
    // puts the card where it now belongs. Dropping an unselected card inside chooses it, and
    // dropping a selected one outside takes it back.
    RestoreDragStart();
    if (inside && !heartsState->IsPassCardSelected(owner, card) && IsTutorial() &&
        (!heartsDisplay || !heartsDisplay->IsTutorialCard(owner, card))) {
      if (heartsDisplay) heartsDisplay->ShowInvalidPlay(HEARTS_TUTORIAL_WRONG_PASS);
    } else if (inside && !heartsState->IsPassCardSelected(owner, card)) {
      int chosen = 0;
      for (CardCode c : heartsState->m_oRecord.seats[owner].passSelection) chosen += c != EMPTY_CARD;
      if (chosen < HEARTS_PASS_SIZE) {
        heartsState->SelectPassCard(owner, card);
        PlaySound(HEARTS_SOUND_CARD);
      }
    } else if (!inside && heartsState->IsPassCardSelected(owner, card)) {
      heartsState->UnselectPassCard(owner, card);
      PlaySound(HEARTS_SOUND_CARD);
      SortHand(owner);
    }
    AfterMove();
    return;
  }
  int reason = HEARTS_LEGAL;
  // Outside the drop area IsLegalPlay is not called and no message is shown: the card just goes
  // back.
  if (!inside || !heartsState->IsLegalPlay(owner, card, &reason)) {
    RestoreDragStart();
    if (inside && heartsDisplay) heartsDisplay->ShowInvalidPlay(reason);
    return;
  }
  if (IsTutorial()) {
    if (!heartsDisplay || !heartsDisplay->IsTutorialCard(owner, card)) {
      RestoreDragStart();
      if (heartsDisplay) heartsDisplay->ShowInvalidPlay(HEARTS_TUTORIAL_WRONG_CARD);
      return;
    }
    heartsRoom->GetTutorialStep();
  }
  // Refused drops are put back above; an accepted card stays where it was let go and the script
  // takes over.
  heartsRoom->RunTurnScript(new HeartsPlayCardScript(owner, card));
}

// ---------------------------------------------------------------------------
// A seat.

HeartsPlayerDisplay::~HeartsPlayerDisplay() { DeleteAll(m_apPassCards); }

void HeartsPlayerDisplay::PlaceCharacter() {
  Character* character = SeatCharacter(m_nSeat);
  if (!character) return;
  // Every figure over the table: the person's stands beside the hand.
  const kivPoint at = HeartsDisplay::GetFigurePosition(m_nSeat);
  character->SetPriority(100);
  character->MoveTo(at.x, at.y);
}

void HeartsPlayerDisplay::Init(int seat) {
  m_nSeat = seat;
  PlaceCharacter();
  m_oCards.Make(seat);
  // These cards are made once, hidden, and reused by each Refresh, which only sets their face and
  // place.
  for (HeartsCardDisplay*& card : m_apPassCards) card = TrickSeatCards<HeartsCardDisplay>::MakeHidden(seat);
}

void HeartsPlayerDisplay::StopMotions() {
  m_oCards.StopMotions();
  StopAllMotions(m_apPassCards);
}

// Hides everything the seat owns, then shows what the record holds. Nothing from an earlier state
// can linger, and calling it again changes nothing.
void HeartsPlayerDisplay::Refresh() {
  if (!heartsState) return;
  const HeartsStateRecord& r = heartsState->m_oRecord;
  const HeartsSeat& seat = r.seats[m_nSeat];
  // A restored game seats new figures.
  PlaceCharacter();
  Character* character = SeatCharacter(m_nSeat);
  if (character) character->Show(false, 0);
  m_oCards.Hide();
  for (HeartsCardDisplay* card : m_apPassCards) card->Hide();

  if (character && character->GetPlaque()) {
    if (kivText* score = character->GetPlaque()->GetScoreText()) {
      char text[64];
      std::snprintf(text, sizeof text, GetString("SID_HEARTS_SCORE_FORMAT"), static_cast<int>(seat.score));
      score->SetText(text);
    }
  }

  // After the sweep the cards may still be in the record; trickSwept keeps them from being drawn
  // on the table again.
  if (!r.trickSwept && seat.cardPlayed != EMPTY_CARD)
    m_oCards.ShowTrickCard(m_nSeat, seat.cardPlayed, r.leader, HeartsDisplay::GetTrickCardPosition(m_nSeat));

  const bool showAll = heartsDisplay && heartsDisplay->GetShowAllHands();
  const bool human = IsPlayerHuman(m_nSeat);
  // In the lesson every hand is open before step 9; after that only a human hand is, and not at
  // step 10, the deal. In a normal game a hand is open for a person, with the show-all setting, or
  // once the hand is over.
  const bool faceUp = IsTutorial() ? TutorialStep() < HEARTS_TUTORIAL_STEP_FACE_UP_BELOW ||
                                         (human && TutorialStep() != HEARTS_TUTORIAL_STEP_DEAL)
                                   : showAll || r.trickNumber >= HEARTS_HAND_OVER || human;
  const bool ascending = heartsState->GetSortAscending();
  int handSize = 0;
  for (CardCode c : seat.hand) handSize += c != EMPTY_CARD;
  // False only for an open hand at a seat other than North; closed hands and North's open hand are
  // flipped.
  const bool flip = !(faceUp && m_nSeat != 2);
  int k = 0;
  for (int i = 0; i < HEARTS_HAND_SIZE; ++i) {
    // Descending order reads the same sorted hand from its far end, so the record itself is not
    // reordered.
    const CardCode c = seat.hand[ascending ? i : HEARTS_HAND_SIZE - 1 - i];
    if (c == EMPTY_CARD) continue;
    m_oCards.ShowHandCard(k, m_nSeat, c, faceUp, HeartsDisplay::GetHandCardPosition(m_nSeat, k, handSize, faceUp, flip),
                          HeartsDisplay::GetHandCardPriority(m_nSeat, k, handSize, faceUp));
    // Advances for real cards only, so the gaps left by played cards close up: cards in slots 0
    // and 2 are drawn at places 0 and 1.
    ++k;
  }

  if (seat.passDone) {
    int j = 0;
    for (CardCode c : seat.passSelection) {
      if (c == EMPTY_CARD) continue;
      HeartsCardDisplay* card = m_apPassCards[j];
      // Passed cards show their backs when a computer passed them, unless hands are shown, and in
      // the lesson for every seat.
      const bool back = (!human && !showAll) || IsTutorial();
      card->SetCard(back ? FACE_DOWN_CARD : c);
      card->SetFaceDown(back);
      // A back takes the design number of the seat opposite: seat 1 uses 3, seat 0 uses 2.
      card->SetDesign(back ? (m_nSeat + 2) % 4 : m_nSeat);
      const kivPoint at = HeartsDisplay::GetPassedCardPosition(m_nSeat, j);
      card->MoveTo(at.x, at.y);
      card->SetPriority(37 + j);
      card->Show();
      ++j;
    }
  }
}

// ---------------------------------------------------------------------------
// The pass panel.

HeartsPassDisplay::~HeartsPassDisplay() { DeleteAll(m_apCards); }

// Without a main plane nothing is created, which is why Show and Hide test the pointers.
void HeartsPassDisplay::Init() {
  kivPlane* main = KIVshell ? KIVshell->pMainPlane : nullptr;
  if (!main) return;
  m_poPanel = main->AddView(nullptr, -1, HEARTS_PASS_PANEL_VIEW, PASS_PANEL_X, PASS_PANEL_Y, 1, 0, 255, false);
  m_poTitle = main->AddText(nullptr, -1, GetString("SID_GENERIC_PASS"), TITLE_FONT, 256, 20, PASS_PANEL_X + 6,
                            PASS_PANEL_Y + 6, 2, JUSTIFY_LEFT | JUSTIFY_VCENTER, -1);
  // The carriage return lets the Enter key press OK. The command id leads to
  // HeartsDisplay::DoCommand, which completes the pass.
  m_poOkButton = main->AddButton(nullptr, HEARTS_COMMAND_PASS_OK, OK_VIEW, PASS_PANEL_X + 95, PASS_PANEL_Y + 167, 2,
                                 GetString("SID_GENERIC_OK"), BUTTON_FONT, BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT,
                                 -1, '\r');
  for (HeartsCardDisplay*& card : m_apCards) {
    card = new HeartsCardDisplay(0);
    card->SetCard(EMPTY_CARD);
    card->Hide();
  }
}

void HeartsPassDisplay::Show() {
  // The panel belongs to South's pass. For another seat, or with no pass pending, it is hidden
  // instead of showing stale cards.
  if (!heartsState || heartsState->GetNextToPass() != 0) {
    Assert("false", __FILE__, __LINE__);
    Hide();
    return;
  }
  const HeartsSeat& south = heartsState->m_oRecord.seats[0];
  bool all = true;
  for (int j = 0; j < HEARTS_PASS_SIZE; ++j) {
    HeartsCardDisplay* card = m_apCards[j];
    const CardCode c = south.passSelection[j];
    // OK is enabled only when each of the three slots holds a card, so an incomplete pass cannot
    // be confirmed with the button.
    all = all && c != EMPTY_CARD;
    if (!card) continue;
    card->SetCard(c);
    card->SetFaceDown(false);
    card->SetDesign(0);
    // Three columns 76 apart: the cards' left edges fall at 286, 362 and 438.
    card->MoveTo(PASS_PANEL_X + 21 + 76 * j, PASS_PANEL_Y + 39);
    card->SetPriority(2 + j);
    card->Show();
  }
  if (m_poOkButton) {
    m_poOkButton->SetEnabled(all);
    m_poOkButton->Show();
  }
  UpdateTitle();
  if (m_poPanel) m_poPanel->Show();
  if (m_poTitle) m_poTitle->Show();
  m_bShown = true;
}

void HeartsPassDisplay::UpdateTitle() {
  if (!m_poTitle || !heartsState) return;
  // Indexed by passDirection, so the keys must keep the order of its values. A number outside 0 to
  // 3 uses the last key.
  static const char* const kDirections[] = {"SID_HEARTS_LEFT", "SID_HEARTS_RIGHT", "SID_HEARTS_ACROSS",
                                            "SID_HEARTS_NONE"};
  const int direction = heartsState->m_oRecord.passDirection;
  char text[256];
  std::snprintf(text, sizeof text, GetString("SID_HEARTS_PASS_FORMAT"),
                GetString(kDirections[direction >= 0 && direction < 4 ? direction : 3]));
  m_poTitle->SetText(text);
}

void HeartsPassDisplay::Hide() {
  if (m_poPanel) m_poPanel->Hide();
  if (m_poTitle) m_poTitle->Hide();
  if (m_poOkButton) m_poOkButton->Hide();
  for (HeartsCardDisplay* card : m_apCards)
    if (card) card->Hide();
  m_bShown = false;
}

void HeartsPassDisplay::StopMotions() { StopAllMotions(m_apCards); }

// ---------------------------------------------------------------------------
// The table.

HeartsDisplay::~HeartsDisplay() {
  // Deletes the objects made with new in Init. The hearts-broken sign is not among them: the main
  // plane created it through AddView.
  DeleteAll(m_apPlayers);
  delete m_poPassDisplay;
  m_poPassDisplay = nullptr;
  delete m_poHandResults;
  m_poHandResults = nullptr;
  delete m_poReplayResults;
  m_poReplayResults = nullptr;
  delete m_poReviewDialog;
  m_poReviewDialog = nullptr;
}

void HeartsDisplay::Init() {
  m_bShowAllHands = OpenCardTable("SID_HEARTS_HEARTS");
  // Every face, the back, the turn's plaque and the table's sounds with the
  // room, not in the deal's or a trick's frames.
  m_oPreload.HoldCards(HEARTS_TABLE_SEATS);
  m_oPreload.HoldSounds({HEARTS_SOUND_SHUFFLE, HEARTS_SOUND_CARD, HEARTS_SOUND_PASS, HEARTS_SOUND_SWEEP,
                         HEARTS_SOUND_PLAY, HEARTS_SOUND_QUEEN, HEARTS_SOUND_BROKEN});
  for (int seat = 0; seat < HEARTS_TABLE_SEATS; ++seat) {
    m_apPlayers[seat] = new HeartsPlayerDisplay;
    m_apPlayers[seat]->Init(seat);
  }
  m_poPassDisplay = new HeartsPassDisplay;
  m_poPassDisplay->Init();
  m_poPassDisplay->Hide();
  kivPlane* main = KIVshell ? KIVshell->pMainPlane : nullptr;
  // The seats and the pass panel exist by now, but the dialogs need the plane. Other methods test
  // the dialog pointers for this reason.
  if (!main) return;
  m_poHandResults = new HeartsStandingsDialog;
  m_poHandResults->Init();
  m_poHandResults->Hide();
  // A second standings dialog serves the request to see the standings during play, apart from the
  // results at the end of a hand. ShowStandings chooses between them.
  m_poReplayResults = new HeartsStandingsDialog;
  m_poReplayResults->Init();
  m_poReplayResults->Hide();
  m_poReviewDialog = new HeartsReviewTricksDialog;
  m_poReviewDialog->Init();
  m_poReviewDialog->Hide();
  m_poHeartsBrokenView = main->AddView(nullptr, -1, HEARTS_BROKEN_SIGN_VIEW, 738, 4, 1, 0, 255, false);
  m_poHeartsBrokenView->Hide();
  m_oControls.Init(main, HEARTS_COMMAND_REVIEW, HEARTS_COMMAND_END_REPLAY);
}

// Redraws the whole table from the record and makes no move itself, so it can follow any change of
// state.
void HeartsDisplay::Refresh() {
  if (!heartsState) return;
  const HeartsStateRecord& r = heartsState->m_oRecord;
  for (HeartsPlayerDisplay* player : m_apPlayers)
    if (player) player->Refresh();
  // The review is offered from the second trick on, when there is a finished trick to look at, and
  // not in the lesson. DoCommand expects the same limit.
  m_oControls.Refresh(heartsRoom, r.dealer, r.trickNumber > 1 && !IsTutorial());
  if (m_poPassDisplay) {
    // Tests South's turn to pass just as HeartsPassDisplay::Show does, so Show is not called when
    // it would object.
    if (heartsState->GetNextToPass() == 0 && r.trickNumber > 0)
      m_poPassDisplay->Show();
    else
      m_poPassDisplay->Hide();
  }
  if (m_poHeartsBrokenView) {
    // The sign appears only while tricks are being played, after the exchange has been made.
    if (r.trickNumber >= 1 && r.trickNumber <= HEARTS_NUM_TRICKS && heartsState->AllHavePassed() && r.passStarted) {
      m_poHeartsBrokenView->SetCel(heartsState->AreHeartsBroken(true) ? 1 : 0);
      m_poHeartsBrokenView->Show();
    } else {
      m_poHeartsBrokenView->Hide();
    }
  }
}

void HeartsDisplay::ShowPassPanel() {
  if (m_poPassDisplay) m_poPassDisplay->Show();
}

void HeartsDisplay::HidePassPanel() {
  if (m_poPassDisplay) m_poPassDisplay->Hide();
}

void HeartsDisplay::ShowStandings() {
  // When no dialog exists, a turn is cued instead, since nobody could close a dialog to move the
  // game on.
  HeartsStandingsDialog* dialog = heartsRoom && heartsRoom->IsShowingStandings() ? m_poReplayResults : m_poHandResults;
  if (dialog)
    dialog->Show();
  else if (heartsRoom)
    heartsRoom->CueTurn(0);
}

void HeartsDisplay::HideStandings() {
  if (m_poHandResults) m_poHandResults->Hide();
  if (m_poReplayResults) m_poReplayResults->Hide();
}

void HeartsDisplay::HideDialogs() {
  HideStandings();
  if (m_poReviewDialog) m_poReviewDialog->Hide();
}

void HeartsDisplay::ShowHandResultsAfterReplay() {
  // The table is redrawn first, so that the results and the review open over the hand as it stands
  // after the replay.
  Refresh();
  if (m_poHandResults) m_poHandResults->Show();
  if (m_poReviewDialog) m_poReviewDialog->Open(false, true);
}

// Halts the table's animations as well as the motions of the pass panel and the seats, which have
// cards of their own.
void HeartsDisplay::StopAnimations() {
  StopCardTable(heartsRoom, false);
  if (m_poPassDisplay) m_poPassDisplay->StopMotions();
  for (HeartsPlayerDisplay* player : m_apPlayers)
    if (player) player->StopMotions();
}

void HeartsDisplay::ShowInvalidPlay(int reason) {
  if (reason == HEARTS_TUTORIAL_WRONG_CARD) {
    // Names the card the lesson wants.
    const HeartsTutorialPlay* play = FindHeartsTutorialPlay(m_nTutorialInput);
    if (!play) return;
    char text[512];
    std::snprintf(text, sizeof text, GetString("SID_CARD_TUTORIAL_MUST_PLAY_CARD_FORMAT"),
                  GetCardName(play->rank, play->suit));
    ShowMessageBox(text, GetString("SID_TUTORIAL_TUTORIAL"), host::MBS_OK);
    return;
  }
  if (reason == HEARTS_TUTORIAL_WRONG_PASS) {
    ShowMessageBox(GetString("SID_HEARTS_TUTORIAL_BAD_PASS_CARD"), GetString("SID_TUTORIAL_TUTORIAL"), host::MBS_OK);
    return;
  }
  // A reason that has no text key is passed over in silence.
  const char* key = GetHeartsReasonKey(reason);
  if (!key) return;
  ShowMessageBox(GetString(key), GetString("SID_HEARTS_HEARTS"), host::MBS_OK);
}

void HeartsDisplay::DoCommand(int id) {
  // During the lesson buttons work only when it is waiting for the player.
  if (IsTutorial() && !m_nTutorialInput) return;
  if (!heartsState || !heartsRoom) return;
  switch (id) {
    case HEARTS_COMMAND_REVIEW:
      if (heartsState->GetTrickNumber() < 2) Assert("heartsState->GetTrickNumber() >= 2", __FILE__, __LINE__);
      if (m_poReviewDialog) m_poReviewDialog->Open(true, false);
      break;
    case HEARTS_COMMAND_PASS_OK: {
      const int seat = heartsState->GetNextToPass();
      if (seat < 0) {
        Assert("false", __FILE__, __LINE__);
        return;
      }
      // Marks the seat's pass as complete; the cards change hands later, when the turn cued below
      // reaches the exchange.
      heartsState->m_oRecord.seats[seat].passDone = true;
      PlaySound(HEARTS_SOUND_PASS);
      if (IsTutorial()) {
        heartsRoom->GetTutorialStep();
        heartsRoom->ContinueTutorial(true);
      }
      heartsRoom->CueTurn(0);
      break;
    }
    case HEARTS_COMMAND_END_REPLAY:
      // Anything but OK leaves the replay running untouched.
      if (ShowMessageBox(GetString("SID_CARD_CONFIRMENDREPLAY"), GetString("SID_CARD_REPLAYHAND"),
                         host::MBS_OKCANCEL) != host::IDR_OK)
        return;
      // The animations go first: a script left running would later call a Finish method on a state
      // that is no longer the replay's.
      StopAnimations();
      heartsRoom->SetShowingStandings(false);
      heartsState->EndReplay();
      ShowHandResultsAfterReplay();
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------
// The deal.

void HeartsDealScript::DoState() {
  if (!heartsState || !heartsGame) return;
  HeartsStateRecord& r = heartsState->m_oRecord;
  const bool animated = GetGameSpeed(1) != 0;
  switch (GetState()) {
    case 0:
      CueIn(1, animated ? 60 : 0);
      break;
    case 1:
      // The dealing starts after the dealer, so the dealer receives the last card of each lap.
      m_nSeat = HeartsState::NextSeat(r.dealer);
      m_nLap = 1;
      // The -1 sets the next state without a time: the script wakes when the sound it is handed to
      // ends.
      CueIn(animated ? 2 : 3, -1);
      PlaySound(HEARTS_SOUND_SHUFFLE, this);
      break;
    case 2: {
      // One back flies from the dealer to each seat's hand in turn.
      if (m_nSeat == 0) PlaySound(HEARTS_SOUND_CARD);
      ShowAtDealer(r.dealer, HeartsDisplay::GetSeatPosition(r.dealer));
      const bool faceUp = (heartsDisplay && heartsDisplay->GetShowAllHands()) || IsPlayerHuman(m_nSeat);
      const kivPoint to =
          HeartsDisplay::GetHandCardPosition(m_nSeat, m_nLap - 1, m_nLap, faceUp, faceUp && m_nSeat == 2);
      CueIn(4, -1);
      MoveCard(m_poFlying, to, GetGameSpeed(1), this);
      break;
    }
    case 4:
      m_poFlying->Hide();
      // The dealer's card closes the lap. When the last lap is over no state is cued, and the code
      // falls through to finish the deal.
      if (m_nSeat == r.dealer) ++m_nLap;
      m_nSeat = HeartsState::NextSeat(m_nSeat);
      if (m_nLap <= HEARTS_HAND_SIZE) {
        CueIn(2, 2);
        break;
      }
      [[fallthrough]];
    case 3:
      // The pack is shuffled and dealt as the flights showed it.
      heartsGame->FinishDeal();
      DropAnimation();
      break;
    default:
      Assert("false", __FILE__, __LINE__);
      break;
  }
}

// ---------------------------------------------------------------------------
// Playing a card.

void HeartsPlayCardScript::DoState() {
  if (!heartsState || !heartsGame) return;
  switch (GetState()) {
    case 0: {
      // The sound is chosen before the play is recorded. A heart played while AreHeartsBroken is
      // still false is the one that breaks them.
      if (m_nCard == HEARTS_QUEEN_OF_SPADES)
        PlaySound(HEARTS_SOUND_QUEEN);
      else if (GetSuit(m_nCard) != HEARTS || heartsState->AreHeartsBroken(true))
        PlaySound(HEARTS_SOUND_PLAY);
      else
        PlaySound(HEARTS_SOUND_BROKEN);
      FlyToTrick(heartsDisplay ? heartsDisplay->GetPlayer(m_nSeat) : nullptr,
                 [this] { return IsTutorial() ? TutorialShowsCards(m_nSeat) : IsPlayerHuman(m_nSeat); },
                 HeartsDisplay::GetTrickCardPosition(m_nSeat));
      break;
    }
    case 1: {
      // Copied because DropAnimation deletes this script; reading the members after it would touch
      // freed memory.
      const int seat = m_nSeat;
      const CardCode card = m_nCard;
      if (IsTutorial() && seat == 0 && heartsRoom) heartsRoom->ContinueTutorial(false);
      // The script goes before the game moves on: the turn it cues may run
      // another animation in its place.
      DropAnimation();
      heartsGame->FinishPlay(seat, card);
      break;
    }
    default:
      Assert("false", __FILE__, __LINE__);
      break;
  }
}

// ---------------------------------------------------------------------------
// Sweeping a trick.

void HeartsSweepCardsScript::DoState() {
  if (!heartsState || !heartsGame) return;
  switch (GetState()) {
    case 0:
      // The lesson leaves the finished trick on view for a while before sweeping it.
      CueIn(1, IsTutorial() ? 90 : 0);
      break;
    case 1: {
      PlaySound(HEARTS_SOUND_SWEEP);
      CueIn(2, -1);
      // The callback gives the trick card of a seat, or null when the table or seat is not there.
      // The cards go to the winner, with the design of the opposite seat: 3 gives 1.
      SweepTrick(HEARTS_TABLE_SEATS, (m_nWinner + 2) % 4, HeartsDisplay::GetSeatPosition(m_nWinner), [](int seat) {
        HeartsPlayerDisplay* player = heartsDisplay ? heartsDisplay->GetPlayer(seat) : nullptr;
        return player ? player->GetTrickCard() : nullptr;
      });
      break;
    }
    case 2:
      // The next turn may start another animation as the room script's child, so this one leaves
      // first. Nothing of the script is used after it.
      DropAnimation();
      heartsGame->FinishSweep();
      break;
    default:
      Assert("false", __FILE__, __LINE__);
      break;
  }
}

// ---------------------------------------------------------------------------
// The exchange of the passed cards.

void HeartsPassScript::DoState() {
  if (!heartsState || !heartsGame) return;
  switch (GetState()) {
    case 0: {
      const int speed = GetGameSpeed(4);
      HeartsStateRecord& r = heartsState->m_oRecord;
      // With animation off the flight is skipped, but the exchange still runs in state 1.
      if (speed == 0 || !heartsDisplay) {
        CueIn(1, 0);
        break;
      }
      // Each seat's put-aside cards fly to the seat that receives them.
      CueIn(1, -1);
      bool cued = false;
      for (int seat = 0; seat < HEARTS_TABLE_SEATS; ++seat) {
        const int target = heartsState->GetPassTarget(seat);
        HeartsPlayerDisplay* player = heartsDisplay->GetPlayer(seat);
        // A seat with no receiver sends nothing.
        if (target < 0 || !player) continue;
        for (int j = 0; j < HEARTS_PASS_SIZE; ++j) {
          HeartsCardDisplay* card = player->GetPassCard(j);
          // Only cards on view and really chosen can fly.
          if (!card || !card->IsShown() || r.seats[seat].passSelection[j] == EMPTY_CARD) continue;
          // The cards fly together, but only the first one reports back to the script. If each
          // did, state 1 could be woken more than once.
          MoveCard(card, HeartsDisplay::GetPassedCardPosition(target, j), speed, cued ? nullptr : this);
          cued = true;
        }
      }
      // If no card flew, no motion will wake the script, so it cues itself; otherwise it would
      // wait forever.
      if (!cued) CueAfter(0);
      break;
    }
    case 1:
      DropAnimation();
      // The exchange is made in the state only now, after the flights, so the hands stay as they
      // were while the cards move.
      heartsGame->FinishPass();
      break;
    default:
      Assert("false", __FILE__, __LINE__);
      break;
  }
}
