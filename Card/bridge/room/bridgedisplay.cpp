/*
 * Lays out and draws the bridge table and takes the person's card plays and table buttons. The
 * position functions turn a seat and a card's place into screen points; each seat's Refresh uses
 * them to redraw its hand, played card and plaque from bridgeState, and the table's Refresh runs
 * that for all seats. A clicked or dropped card must pass CanPlay, then ValidPlay, then the
 * lesson's check in Play before bridgeGame receives it. The table object also owns the dialogs and
 * shows, fills or hides them on request; its Init must run first to create them.
 */
#include "Card/bridge/room/bridgedisplay.h"

#include "Card/cardroomscript.h"
#include "Card/bridge/bridgestate.h"
#include "Card/bridge/room/bridgedialogs.h"
#include "Card/bridge/room/bridgegame.h"
#include "Card/bridge/room/bridgereview.h"
#include "Card/bridge/room/bridgeroom.h"
#include "Card/cardroom.h"
#include "Card/cardshellhooks.h"
#include "host/host.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivrect.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/osutil.h"
#include "shell/character.h"
#include "shell/plaque.h"
#include "shell/room.h"
#include "shell/shell.h"
#include "shell/util.h"

BridgeDisplay* bridgeDisplay = nullptr;

namespace {

// Indexed by seat number, as the other seat tables here are: South, West, North, East.
constexpr kivPoint CHARACTER_POINTS[BRIDGE_NUM_PLAYERS] = {{306, 440}, {9, 193}, {206, 2}, {691, 193}};
// East's dummy lies this much higher than East's own hand.
constexpr int EAST_DUMMY_LIFT = 54;
// A side dummy lies this much nearer the middle than the seat's own hand;
// East's column ends a few pixels left of East's name plaque.
constexpr int WEST_DUMMY_SHIFT = 70;
constexpr int EAST_DUMMY_SHIFT = 75;
// The four played cards form a cross in the middle, each on the side of the seat that played it.
constexpr kivPoint PLAYED_POINTS[BRIDGE_NUM_PLAYERS] = {{362, 264}, {279, 217}, {362, 134}, {409, 217}};
// The badge's cel by seat: South 1, West 3, North 0, East 2.
constexpr int BADGE_CELS[BRIDGE_NUM_PLAYERS] = {1, 3, 0, 2};

// Keeps table lookups in range: a bad seat is reported and then treated as South.
int CheckedSeat(int seat) {
  if (seat >= 0 && seat < BRIDGE_NUM_PLAYERS) return seat;
  Assert("false", "bridgedisplay", __LINE__);
  return SOUTH;
}

using cardshell::IsPlayerHuman;

bool IsTutorial() { return bridgeRoom && bridgeRoom->IsTutorialActive(); }

using cardtable::SeatCharacter;

}  // namespace

// ---------------------------------------------------------------------------
// The layout.

kivPoint BridgeDisplay::GetCharacterPosition(int seat) { return CHARACTER_POINTS[CheckedSeat(seat)]; }

// A person in seat 0 has a figure position of their own, beside the fan; a computer player there
// uses the ordinary table.
kivPoint BridgeDisplay::GetFigurePosition(int seat) {
  return seat == 0 && IsPlayerHuman(0) ? GetTrickTablePersonSeatPosition() : GetCharacterPosition(seat);
}

kivPoint BridgeDisplay::GetPlayedCardPosition(int seat) { return PLAYED_POINTS[CheckedSeat(seat)]; }

// Places card n of a hand along a line from the seat's start point. Face-up cards are 20 pixels
// apart and face-down ones 8. South with 5 cards face up skips (13 - 5) * 20 / 2 = 80 pixels, so
// card 0 is at x 322 and card 4 at x 402, both at y 395.
kivPoint BridgeDisplay::GetHandCardPosition(int seat, int n, int handSize, bool faceUp, bool facingTable) {
  struct Fan {
    kivPoint start;
    int dx, dy;
    bool reversed;
  };
  static constexpr Fan FANS[BRIDGE_NUM_PLAYERS] = {
      {{242, 395}, 1, 0, false},
      {{45, 156}, 0, 1, false},
      {{312, 3}, 1, 0, true},
      {{643, 156}, 0, 1, true},
  };
  seat = CheckedSeat(seat);
  const Fan& fan = FANS[seat];
  const int step = faceUp ? 20 : 8;
  // Each condition flips the direction, so two of them cancel out. East starts reversed: face up
  // and not facing the table it stays reversed, so card 0 is the lowest; as a dummy facing the
  // table it runs from the top.
  bool reversed = fan.reversed;
  if (facingTable) reversed = !reversed;
  if (!faceUp) reversed = !reversed;
  if (handSize > BRIDGE_HAND_SIZE) Assert("handSize <= BRIDGE_HAND_SIZE", "bridgedisplay", __LINE__);
  if (n >= handSize) Assert("n < handSize", "bridgedisplay", __LINE__);
  int along = 0;
  // Centres a short or face-down hand within the space of 13 face-up cards. The closer spacing
  // alone moves a face-down hand by 12 * 13 / 2 = 78 pixels. North skips this, so its cards begin
  // at the start point whatever the hand size.
  if (seat != NORTH) {
    if (!faceUp) along += (20 - 8) * BRIDGE_HAND_SIZE / 2;
    along += (BRIDGE_HAND_SIZE - handSize) * step / 2;
  }
  if (reversed) n = handSize - 1 - n;
  along += n * step;
  return {fan.start.x + along * fan.dx, fan.start.y + along * fan.dy};
}

// Face-up cards overlap in ascending order and face-down cards the other way. In a hand of 13,
// card 0 gets layer 0 face up and layer 12 face down.
int BridgeDisplay::GetHandCardLayer(int, int n, int handSize, bool faceUp, bool) {
  return faceUp ? n : handSize - 1 - n;
}

// A dummy is always spaced as a face-up hand. Only the side seats are moved: East's first card of
// 13 goes from (643, 156) to (568, 102). North and South keep their usual places.
kivPoint BridgeDisplay::GetDummyCardPosition(int seat, int n, int handSize, bool facingTable) {
  kivPoint at = GetHandCardPosition(seat, n, handSize, true, facingTable);
  if (seat == EAST || seat == WEST) {
    if (!facingTable) Assert("facingTable", "bridgedisplay", __LINE__);
    at.x += seat == EAST ? -EAST_DUMMY_SHIFT : WEST_DUMMY_SHIFT;
    // East's column stands above the person's figure at the bottom right:
    // its last card ends a few pixels above the figure.
    if (seat == EAST) at.y -= EAST_DUMMY_LIFT;
  }
  return at;
}

// ---------------------------------------------------------------------------
// A card of a hand.

bool BridgeCardDisplay::CanPlay() {
  // True only while this card's seat is on turn and a person plays for it.
  if (!bridgeState || !bridgeRoom || bridgeRoom->IsScriptBusy()) return false;
  if (!bridgeState->IsAuctionOver()) return false;
  const int owner = GetOwner();
  if (!bridgeState->IsPlayedByHuman(owner) || bridgeState->GetCurrentPlayer() != owner) return false;
  // Stops a second card from the same seat while its first still lies on the table, and any card
  // while a complete trick is waiting to be cleared.
  if (bridgeState->GetPlayerCardPlayed(owner) != EMPTY_CARD || bridgeState->IsTrickComplete()) return false;
  // At step 0 the lesson has not yet asked for a move, so no card can be played.
  if (IsTutorial() && (!bridgeDisplay || bridgeDisplay->GetTutorialStep() == 0)) return false;
  return true;
}

bool BridgeCardDisplay::IsInsideDropZone(int x, int y) const {
  return IsInsideTrickTableDropArea(x, y, GetWidth(), GetHeight());
}

// Nothing has been dragged here, so a refused card needs no putting back, unlike in OnDrop.
void BridgeCardDisplay::OnClick() {
  if (!bridgeState || !bridgeGame || !CanPlay()) return;
  int error = 0;
  if (!bridgeState->ValidPlay(GetOwner(), GetCard(), error)) {
    if (bridgeDisplay) bridgeDisplay->ShowPlayError(error);
    return;
  }
  (void)Play();
}

// The lesson takes only the card it asks for, and moves on past the row
// that waited for it.
bool BridgeCardDisplay::Play() {
  // Both callers have already checked the turn and the rules; only the lesson's wish is tested
  // here. False means the card was not played, which tells OnDrop to return it to the hand.
  if (IsTutorial()) {
    if (!bridgeDisplay || !bridgeDisplay->IsTutorialMoveAllowed(GetOwner(), GetCard())) {
      if (bridgeDisplay) bridgeDisplay->ShowPlayError(2);
      return false;
    }
    bridgeRoom->GetTutorialStep();
  }
  bridgeGame->PlayCard(GetOwner(), GetCard());
  return true;
}

// A drop counts only when the whole card lies inside the zone; a left click
// without a drag lands here too, in the hand, and the card stays put.
void BridgeCardDisplay::OnDrop() {
  if (!bridgeState || !bridgeGame || !CanPlay()) {
    RestoreDragStart();
    return;
  }
  const bool inside = IsInsideDropZone(GetX(), GetY());
  // Stays 0 for a drop outside the zone, since ValidPlay is then not called; such a card goes back
  // without a message.
  int error = 0;
  if (inside && bridgeState->ValidPlay(GetOwner(), GetCard(), error)) {
    if (!Play()) RestoreDragStart();
    return;
  }
  if (inside && bridgeDisplay) bridgeDisplay->ShowPlayError(error);
  RestoreDragStart();
}

// ---------------------------------------------------------------------------
// A seat.

void BridgePlayerDisplay::Init(int seat) {
  m_nSeat = seat;
  if (Character* character = SeatCharacter(seat)) {
    // Every figure over the table: the person's stands beside the fan.
    const kivPoint at = BridgeDisplay::GetFigurePosition(seat);
    character->SetPriority(100);
    character->MoveTo(at.x, at.y);
  }
  m_oCards.Make(seat);
}

void BridgePlayerDisplay::ShowCharacter() {
  Character* character = SeatCharacter(m_nSeat);
  if (!character) return;
  // The badge is attached to the plaque before the figure is shown.
  if (Plaque* plaque = character->GetPlaque()) plaque->AddTag(BRIDGE_BADGE_VIEW, BADGE_CELS[m_nSeat]);
  character->Show(false, 0);
}

void BridgePlayerDisplay::Refresh() {
  if (!bridgeState) return;
  const BridgeHandState& h = bridgeState->GetHandState();
  ShowCharacter();
  // All cards are hidden first because the hand may have shrunk since the last drawing, and the
  // loop below shows only the cards still held.
  m_oCards.Hide();

  CardCode sorted[BRIDGE_HAND_SIZE];
  // Sorting works on a copy, so the order of the hand in the game state is untouched.
  for (int i = 0; i < BRIDGE_HAND_SIZE; ++i) sorted[i] = h.seats[m_nSeat].hand[i];
  const int handSize = CountCardsOfSuit(sorted, BRIDGE_HAND_SIZE, 0);
  const bool declared = h.declarer >= 0 && h.declarer < BRIDGE_NUM_PLAYERS;
  // The dummy is the declarer's partner, and only once play has started. In the lesson no seat but
  // North is laid out as one.
  const bool dummy = h.playStarted && declared && m_nSeat == BridgeState::GetPartner(h.declarer) &&
                     !(IsTutorial() && m_nSeat != NORTH);
  const bool showAll = bridgeDisplay && (bridgeDisplay->GetShowAllHands() || bridgeDisplay->IsTutorialShowAllHands());
  // A hand is shown open if any one of these holds: all hands are shown, double dummy is in force,
  // a person holds it, it is the dummy, the last trick is past, or it is the declarer's and the
  // person plays that side.
  const bool faceUp = showAll || bridgeState->IsDoubleDummyInForce() || IsPlayerHuman(m_nSeat) || dummy ||
                      h.trickNumber > BRIDGE_NUM_TRICKS || (h.humanDeclares && declared && m_nSeat == h.declarer);
  const bool facingTable = !faceUp || m_nSeat == NORTH || (dummy && (m_nSeat == WEST || m_nSeat == EAST));
  const int trump = bridgeState->IsAuctionOver() ? bridgeState->GetTrumpSuit() : 0;
  // Until the auction is over, or when the trump suit is not 1 to 4, suit 4 is passed to the sort
  // in its place.
  SortCards(sorted, BRIDGE_HAND_SIZE, trump >= 1 && trump <= 4 ? trump : 4);
  const bool ascending = bridgeState->IsSortAscending();
  for (int i = 0; i < handSize && i < BRIDGE_HAND_SIZE; ++i) {
    // Drawing takes the first handSize entries, so the sort must have moved the empty places
    // behind the cards.
    if (sorted[i] == EMPTY_CARD) Assert("sortedCards[i] != EMPTY_CARD", "bridgedisplay", __LINE__);
    const kivPoint at = dummy ? BridgeDisplay::GetDummyCardPosition(m_nSeat, i, handSize, facingTable)
                              : BridgeDisplay::GetHandCardPosition(m_nSeat, i, handSize, faceUp, facingTable);
    // In descending order the same entries are read backwards: with 5 cards, place 0 takes
    // sorted[4].
    m_oCards.ShowHandCard(i, m_nSeat, sorted[ascending ? i : handSize - 1 - i], faceUp, at,
                          BridgeDisplay::GetHandCardLayer(m_nSeat, i, handSize, dummy || faceUp, facingTable));
  }

  const CardCode played = h.seats[m_nSeat].played;
  // The played card stays visible until its trick is swept, even though the seat's turn is over.
  if (!h.trickSwept && played != EMPTY_CARD)
    m_oCards.ShowTrickCard(m_nSeat, played, h.leader, BridgeDisplay::GetPlayedCardPosition(m_nSeat));

  Character* character = SeatCharacter(m_nSeat);
  if (Plaque* plaque = character ? character->GetPlaque() : nullptr) {
    // Written for every seat, blank if it is not the dummy, so the last deal's dummy loses its
    // label.
    if (kivText* line = plaque->GetScoreText()) line->SetText(dummy ? GetString("SID_BRIDGE_DUMMY") : "");
    plaque->Update(0);
  }
}

// ---------------------------------------------------------------------------
// The table.

BridgeDisplay::~BridgeDisplay() {
  // Frees what Init created with new; a dialog added there needs a matching delete here.
  DeleteAll(m_apPlayers);
  delete m_poPlaySummary;
  delete m_poCallDialog;
  delete m_poBiddingAuction;
  delete m_poReviewAuction;
  delete m_poRubberScore;
  delete m_poReviewTricks;
}

void BridgeDisplay::Init() {
  m_bShowAllHands = OpenCardTable("SID_BRIDGE_BRIDGE");
  for (int seat = 0; seat < BRIDGE_NUM_PLAYERS; ++seat) {
    m_apPlayers[seat] = new BridgePlayerDisplay;
    m_apPlayers[seat]->Init(seat);
  }
  m_poPlaySummary = new BridgePlaySummaryDialog;
  m_poCallDialog = new BridgeCallDialog;
  m_poBiddingAuction = new BridgeAuctionDialog(false);
  m_poReviewAuction = new BridgeAuctionDialog(true);
  m_poRubberScore = new BridgeRubberScoreDialog;
  m_poReviewTricks = new BridgeReviewTricksDialog;
  // The casts give the list a single element type. Each dialog is hidden straight after it is
  // built, so the table opens without any of them showing.
  for (kivDialogBox* dialog :
       {static_cast<kivDialogBox*>(m_poPlaySummary), static_cast<kivDialogBox*>(m_poCallDialog),
        static_cast<kivDialogBox*>(m_poBiddingAuction), static_cast<kivDialogBox*>(m_poReviewAuction),
        static_cast<kivDialogBox*>(m_poRubberScore), static_cast<kivDialogBox*>(m_poReviewTricks)}) {
    dialog->Init();
    dialog->Hide();
  }
  m_oControls.Init(KIVshell ? KIVshell->pMainPlane : nullptr, BRIDGE_BUTTON_LAST_TRICK, BRIDGE_BUTTON_END_REPLAY);
}

void BridgeDisplay::Refresh() {
  if (!bridgeState) return;
  const BridgeHandState& h = bridgeState->GetHandState();
  for (BridgePlayerDisplay* player : m_apPlayers)
    if (player) player->Refresh();
  // The last condition turns true from the second trick on, the same limit that OnTableButton
  // asserts before it opens the last trick.
  m_oControls.Refresh(bridgeRoom, h.dealer, h.trickNumber > 1 && !IsTutorial());
  if (bridgeRoom) bridgeRoom->EnableMenuItem(3111003, bridgeState->IsAuctionOver());
}

void BridgeDisplay::ShowCharacters() {
  for (BridgePlayerDisplay* player : m_apPlayers)
    if (player) player->ShowCharacter();
}

void BridgeDisplay::ShowRubberScore() {
  if (m_poRubberScore) m_poRubberScore->Update();
}

void BridgeDisplay::HideRubberScore() {
  if (m_poRubberScore) m_poRubberScore->Hide();
}

void BridgeDisplay::ShowPlaySummary() {
  if (m_poPlaySummary) m_poPlaySummary->Update();
}

void BridgeDisplay::HidePlaySummary() {
  if (m_poPlaySummary) m_poPlaySummary->Hide();
}

void BridgeDisplay::ShowCallDialog() {
  // Closes the review auction too, so only the bidding auction stands beside the box.
  HideAuctions();
  ShowAuction(false);
  if (m_poCallDialog) m_poCallDialog->Update();
}

void BridgeDisplay::HideCallDialog() {
  if (m_poCallDialog) m_poCallDialog->Hide();
}

void BridgeDisplay::ShowAuction(bool review) {
  BridgeAuctionDialog* dialog = review ? m_poReviewAuction : m_poBiddingAuction;
  if (dialog) dialog->Open();
}

void BridgeDisplay::HideAuctions() {
  if (m_poBiddingAuction) m_poBiddingAuction->Hide();
  if (m_poReviewAuction) m_poReviewAuction->Hide();
}

// Fills both tables whether or not they are showing, so either is current when next opened.
void BridgeDisplay::UpdateAuctions() {
  if (m_poBiddingAuction) m_poBiddingAuction->Update();
  if (m_poReviewAuction) m_poReviewAuction->Update();
}

void BridgeDisplay::StopAnimations() {
  StopCardTable(bridgeRoom, false);
  for (BridgePlayerDisplay* player : m_apPlayers)
    if (player) player->StopMotions();
}

void BridgeDisplay::OnTableButton(int id) {
  // At step 0 the lesson is not waiting for the person, and the table buttons do nothing.
  if (IsTutorial() && m_nTutorialStep == 0) return;
  if (!bridgeState || !bridgeRoom) return;
  switch (id) {
    case BRIDGE_BUTTON_LAST_TRICK:
      if (bridgeState->GetTrickNumber() < 2) Assert("bridgeState->GetTrickNumber() >= 2", "bridgedisplay", __LINE__);
      if (m_poReviewTricks) m_poReviewTricks->Open(true, false);
      break;
    case BRIDGE_BUTTON_END_REPLAY:
      // Cancelling leaves only the switch: the replay goes on, and the table is still redrawn
      // below.
      if (ShowMessageBox(GetString("SID_CARD_CONFIRMENDREPLAY"), GetString("SID_CARD_REPLAYHAND"),
                         host::MBS_OKCANCEL) == host::IDR_CANCEL)
        break;
      // Moving cards are stopped before the finished hand replaces the replayed one, so no motion
      // from the replay runs on over it. The standings flag is cleared before the score sheet is
      // updated, because the sheet reads it to choose its layout.
      StopAnimations();
      HideCallDialog();
      bridgeRoom->SetShowingStandings(false);
      bridgeState->RestoreFinishedHand();
      Refresh();
      if (m_poRubberScore) m_poRubberScore->Update();
      if (m_poReviewTricks) m_poReviewTricks->Open(false, true);
      break;
    default:
      Assert("false", "bridgedisplay", __LINE__);
      break;
  }
  Refresh();
}
