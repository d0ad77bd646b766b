/*
 * Draws the Crazy Eights table in its room, turns mouse and keyboard input into moves, and
 * animates the deal, a play or draw and a named suit. Refresh rebuilds the pictures from the state
 * block, so the block decides what is seen. A click or drop goes to the game, whose flow calls
 * back a Run method; the play script flies a picture first, then changes the state and refreshes,
 * and every script ends by cueing the room script. The free functions hold the layout and cel
 * arithmetic, and the pictures reach the room and state through crazyDisplay.
 */
#include "Card/crazy/room/crazydisplay.h"

#include <algorithm>
#include <cstdio>

#include "Card/cardroomscript.h"
#include "Card/cardroom.h"
#include "Card/cardshellhooks.h"
#include "Card/cardtabledisplay.h"
#include "Card/crazy/crazygame.h"
#include "Card/crazy/crazystate.h"
#include "Card/crazy/room/crazyroom.h"
#include "host/host.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivcycle.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivmotion.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivrect.h"
#include "kivlib/kivroom.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"
#include "shell/character.h"
#include "shell/plaque.h"
#include "shell/shell.h"
#include "shell/util.h"

// The pictures and scripts find their table through this pointer, which the CrazyDisplay
// constructor sets and its destructor clears. While it is null, TheRoom, TheState and RoomScript
// return null too, which is why the picture methods test what they get.
CrazyDisplay* crazyDisplay = nullptr;

namespace {

// Higher than the face-up hands (550 at most), the suit buttons at 1000 and the indicator at 1020,
// so that a moving card passes over them.
constexpr int FLYING_PRIORITY = 1050;
constexpr int SOUND_SHUFFLE = 4001;
constexpr int SOUND_CARD = 4002;
constexpr int SOUND_SKIP = 4009;
constexpr int SOUND_BUTTON = 4014;
constexpr int SOUND_PLAY = 4017;
constexpr int SOUND_SUIT = 4021;
constexpr int SOUND_DRAW5 = 4026;
constexpr int SOUND_DRAW2 = 3069;
constexpr int SOUND_REVERSE = 993406000;
constexpr int DRAW_PILE_X = 325, DISCARD_PILE_X = 411, PILE_Y = 243;
constexpr int OK_VIEW = 3300229;
constexpr int STANDINGS_VIEW = 3100242;
constexpr int MARKER_VIEW = 2300604;
// The chosen suit's pictures by suit (clubs, diamonds, hearts, spades).
constexpr int32_t INDICATOR_VIEWS[5] = {CRAZY_INDICATOR_VIEW, 3406014, 3406011, 3406012, 3406013};
// The suit buttons name spades, clubs, diamonds and hearts.
constexpr int BUTTON_SUITS[4] = {SPADES, CLUBS, DIAMONDS, HEARTS};

constexpr CrazySeatLayout LAYOUTS[4] = {
    {225, 420, 320, 430, false},
    {10, 190, 49, 165, true},
    {245, 20, 320, 15, false},
    {690, 190, 639, 165, true},
};

Shell* TheShell() { return GetShell(); }

using cardshell::GetGameSpeed;
using cardshell::IsPlayerEmpty;
using cardshell::IsPlayerHuman;
using cardtable::PlaySound;
using cardtable::SeatCharacter;

CrazyRoom* TheRoom() { return crazyDisplay ? &crazyDisplay->Room() : nullptr; }

CrazyState* TheState() {
  CrazyRoom* room = TheRoom();
  return room ? room->GetState() : nullptr;
}

kivScript* RoomScript() {
  CrazyRoom* room = TheRoom();
  return room ? room->GetScript() : nullptr;
}

// The last act of an animation: the room script steps at the next doit and
// drops the animation, which deletes it.
void EndAnimation() {
  if (kivScript* room = RoomScript()) {
    room->CueIn(1, 0);
    room->SetChild(nullptr);
  }
}


}  // namespace

// ---------------------------------------------------------------------------
// The layout and the pictures, as plain numbers.

int CrazyLayoutSeat(int seat, int occupiedSeats) { return seat == 1 && occupiedSeats == 2 ? 2 : seat; }

// The mask keeps the index within the four entries whatever seat number comes in.
CrazySeatLayout CrazyGetSeatLayout(int layoutSeat) { return LAYOUTS[layoutSeat & 3]; }

// Gives the place of card i in a hand of n cards, where i counts the cards held and not the slots
// of the hand array. South and north lie in rows of twelve, west and east in columns of nine. The
// place depends on n as well as i, so a changed count can move the whole hand.
kivPoint CrazyCardPosition(int layoutSeat, int i, int n, bool faceDown) {
  const CrazySeatLayout& layout = LAYOUTS[layoutSeat & 3];
  const bool faceUp = !faceDown;
  int x = layout.firstCardX;
  int y = layout.firstCardY;
  if (!layout.runsDown) {
    const int step = faceUp || n < 13 ? 20 : 15;
    x += (i / 12) * 10 + (i % 12 + 1) * step;
    // Rows of twelve, 22 apart. South's hand grows upwards: its last row
    // stays in the first row's place, clear of the menu bar along the
    // window's foot.
    const int lastRow = std::max(n - 1, 0) / 12;
    // With 15 cards South's lastRow is 1: card 0 goes 22 above firstCardY, and card 13, in the
    // second row, stands at firstCardY itself, 10 + 2 * 20 = 50 to the right of firstCardX. North
    // subtracts nothing, so its second row lies 22 below the first.
    y += (i / 12 - (layoutSeat == 0 ? lastRow : 0)) * 22;
    return {x, y};
  }
  const bool eastUp = layoutSeat == 3 && faceUp;
  // East's face-up hand starts at the bottom and runs upwards. With 5 cards y starts 80 below
  // firstCardY, the centring below adds 20, and card 4 ends 88 higher, 12 below firstCardY.
  if (eastUp) y = layout.firstCardY + (n - 1) * 20;
  // A hand shorter than one column of nine is moved down 5 for each card lacking, which keeps it
  // roughly centred.
  if (n < 10) y += (9 - n) * 5;
  // West starts further right by 20 for each extra column, because the next line moves every later
  // column 20 to the left. With 12 cards, card 0 stands at firstCardX + 20 and card 9 at
  // firstCardX.
  if (layoutSeat == 1) x += (std::max(n - 1, 0) / 9) * 20;
  x -= (i / 9) * 20;
  const int step = faceUp || n < 10 ? 22 : 17;
  int d = (i % 9) * step;
  if (eastUp) d = -d;
  y += (i / 9) * 10 + d;
  return {x, y};
}

int CrazyFaceUpPriority(int layoutSeat, int i, int slot) {
  if (layoutSeat != 3) return slot + 499;
  // East's columns of nine run up and to the left: a column lies over the
  // next one to its left, and in a column each card over the one below it,
  // so every covered card shows its bottom left corner, where its index
  // stands on a card turned that way.
  return 499 - 10 * (i / 9) + i % 9;
}

// The result serves both sides of a card: it is the cel when the back shows, and CrazyFaceView
// turns the same number into the view of turned faces. West and east swap 1 and 3 between face up
// and face down, and the other seats use 0.
int CrazyBackCel(int layoutSeat, bool faceDown) {
  if (layoutSeat == 1) return faceDown ? 3 : 1;
  if (layoutSeat == 3) return faceDown ? 1 : 3;
  return 0;
}

// Ordinary faces fill cels 0 to 51, thirteen for each suit in the order spades, clubs, diamonds,
// hearts; a four of clubs is 13 + 4 - 1 = 16. With specialCels, the ranks with an effect move to
// cels from 53 on, where k is the suit's place in that same order.
int CrazyFaceCel(CardCode card, bool specialCels) {
  const int suit = GetSuit(card);
  const int rank = GetRank(card);
  int block = 0;
  switch (suit) {
    case SPADES: block = 0; break;
    case CLUBS: block = 13; break;
    case DIAMONDS: block = 26; break;
    case HEARTS: block = 39; break;
    default: Assert("false", __FILE__, __LINE__); break;
  }
  if (specialCels) {
    const int k = block / 13;
    if (rank == CrazyState::GetSpecialValue(CRAZY_RANK_DRAW2)) return 53 + k;
    if (rank == CrazyState::GetSpecialValue(CRAZY_RANK_SKIP)) return 69 + k;
    // Both rank and suit must match here, so the other three cards of this rank go on to the tests
    // below.
    if (rank == CrazyState::GetSpecialValue(CRAZY_RANK_DRAW5) && suit == CrazyState::GetSpecialValue(CRAZY_SUIT_DRAW5))
      return 73;
    if (rank == CrazyState::GetSpecialValue(CRAZY_RANK_REVERSE)) return 74 + k;
  }
  return block + std::clamp(rank, 1, 13) - 1;
}

int32_t CrazyFaceView(int backCel) {
  if (backCel == 1) return CRAZY_FACES_VIEW + 1;
  if (backCel == 3) return CRAZY_FACES_VIEW + 2;
  return CRAZY_FACES_VIEW;
}

// The whole card must lie inside the drop area, edges included; a card that only overlaps it does
// not count as dropped on the discards.
bool CrazyIsOnDiscards(int x, int y, int width, int height) {
  return x >= CRAZY_DROP_LEFT && y >= CRAZY_DROP_TOP && x + width <= CRAZY_DROP_RIGHT &&
         y + height <= CRAZY_DROP_BOTTOM;
}

// The table is indexed by the CrazyMessage codes, so its order must follow that enum: code 11,
// three more to draw, gives the DRAW3MORE key. Code 0 gives an empty key, which means no text,
// while a code out of range gives null.
const char* CrazyMessageKey(int code) {
  static const char* const kKeys[] = {"",
                                      "SID_CRAZY_CHOOSESUIT_MESSAGE",
                                      "SID_CRAZY_DIRECTIONREVERSED",
                                      "SID_CRAZY_PLAYERSKIPPED",
                                      "SID_CRAZY_DRAW2",
                                      "SID_CRAZY_DRAW4",
                                      "SID_CRAZY_DRAW6",
                                      "SID_CRAZY_DRAW8",
                                      "SID_CRAZY_DRAW5",
                                      "SID_CRAZY_DRAW1MORE",
                                      "SID_CRAZY_DRAW2MORE",
                                      "SID_CRAZY_DRAW3MORE",
                                      "SID_CRAZY_DRAW4MORE",
                                      "SID_CRAZY_DRAW5MORE",
                                      "SID_CRAZY_DRAW6MORE",
                                      "SID_CRAZY_DRAW7MORE",
                                      "SID_CRAZY_WINS_FORMAT",
                                      "SID_CRAZY_TIE"};
  if (code < 0 || code > CRAZY_MSG_HAND_BLOCKED) return nullptr;
  return kKeys[code];
}

// The sign of the penalty tells which rule stopped the card: below zero a run of twos is open,
// above zero the queen of spades' cards are still to be drawn, and at zero the card simply does
// not match.
const char* CrazyRefusalKey(int penalty) {
  if (penalty < 0) return "SID_CRAZY_MUSTPLAY2";
  if (penalty == 0) return "SID_CRAZY_MUSTMATCH";
  return "SID_CRAZY_MUSTDRAWPENALTY";
}

// ---------------------------------------------------------------------------
// Card pictures.

bool CrazyCardDisplay::UsesSpecialCels() {
  CrazyState* state = TheState();
  // The pile cards keep their ordinary faces until a second card lies on the discards, so the card
  // turned up by the deal is not shown as one with an effect.
  return state && state->GetGameType() == 1 && state->block.discardPileTop >= 1;
}

int32_t CrazyCardDisplay::GetCardView() {
  // For a face-down card the design is a cel of the back view; for a face-up one it selects the
  // face view, and the cel comes from the card. GetCardCel makes the same split, so the two must
  // agree.
  if (m_nCard == FACE_DOWN_CARD || m_bFaceDown) return CRAZY_BACK_VIEW;
  return CrazyFaceView(m_nDesign);
}

int32_t CrazyCardDisplay::GetCardCel() {
  if (m_nCard == FACE_DOWN_CARD || m_bFaceDown) return m_nDesign;
  return CrazyFaceCel(m_nCard, UsesSpecialCels());
}

bool CrazyClickableCardDisplay::UsesSpecialCels() {
  // Unlike the pile cards, a card in a hand shows its special face from the start of the hand.
  CrazyState* state = TheState();
  return state && state->GetGameType() == 1;
}

// Tells whether the owner may act with this card at all; whether the card fits the upcard is left
// to CanPlayCard, so that an unfit card gets a message instead of no answer. OnDrop passes true
// because the card is then the one being dragged, which would otherwise block it.
bool CrazyClickableCardDisplay::CanPlayNow(bool whileDragged) {
  CrazyState* state = TheState();
  CrazyRoom* room = TheRoom();
  if (!state || !room || state->IsGameOver() || room->IsScriptBusy()) return false;
  const int owner = GetOwner();
  if (!IsPlayerHuman(owner) || state->block.currentSeat != owner) return false;
  if (state->block.event != CRAZY_EVENT_NONE || state->GetChosenSuit() == ANY_SUIT) return false;
  if (state->IsHandOver() || state->IsDealPending() || state->block.waitingSeat != owner) return false;
  if (m_bFaceDown || m_nCard == FACE_DOWN_CARD) return false;
  return whileDragged || !cardBeingDragged;
}

bool CrazyClickableCardDisplay::CanPlay() { return CanPlayNow(false); }

void CrazyClickableCardDisplay::OnClick() {
  CrazyState* state = TheState();
  CrazyRoom* room = TheRoom();
  if (!state || !room || !CanPlayNow(false)) return;
  if (state->CanPlayCard(m_nCard)) {
    room->GetGame()->TakeTurn(GetOwner(), m_nCard);
    return;
  }
  ShowMessageBox(GetString(CrazyRefusalKey(state->GetPenalty())), GetString("SID_CRAZY_CRAZYEIGHTS"),
                 host::MBS_OK);
}

void CrazyClickableCardDisplay::OnDrop() {
  CrazyState* state = TheState();
  CrazyRoom* room = TheRoom();
  if (!state || !room || !CanPlayNow(true) ||
      !CrazyIsOnDiscards(GetX(), GetY(), GetWidth(), GetHeight())) {
    RestoreDragStart();
    return;
  }
  // The drop place has been tested by now, and that test reads the card's present position, so the
  // drag start must not be restored any earlier. It is restored before the move is taken or the
  // message box opens.
  RestoreDragStart();
  if (state->CanPlayCard(m_nCard)) {
    room->GetGame()->TakeTurn(GetOwner(), m_nCard);
    return;
  }
  ShowMessageBox(GetString(CrazyRefusalKey(state->GetPenalty())), GetString("SID_CRAZY_CRAZYEIGHTS"),
                 host::MBS_OK);
}

// ---------------------------------------------------------------------------
// The piles.

bool CrazyStockDisplay::CanClick() {
  CrazyState* state = TheState();
  CrazyRoom* room = TheRoom();
  // Both piles share this class, but only the draw pile takes clicks.
  if (!state || !room || !m_bIsDrawPile) return false;
  return !state->IsGameOver() && state->block.event == CRAZY_EVENT_NONE && state->GetChosenSuit() != ANY_SUIT &&
         !room->IsScriptBusy() && state->IsCurrentPlayerHuman() && !state->IsHandOver() &&
         state->block.waitingSeat == state->block.currentSeat && state->block.drawPileTop >= 0;
}

void CrazyStockDisplay::OnClick() {
  CrazyState* state = TheState();
  CrazyRoom* room = TheRoom();
  if (!state || !room || !CanClick() || !state->CanDraw()) return;
  room->GetGame()->TakeTurn(state->block.currentSeat, EMPTY_CARD);
}

bool CrazyStockDisplay::AcceptsKeyPress(kivEvent& event) { return m_bIsDrawPile && event.m_cKey == ' '; }

void CrazyStockDisplay::KeyPress(kivEvent& event) {
  // The key is claimed only when a draw can be made; otherwise the event is left unclaimed.
  if (event.m_cKey != ' ' || !CanClick()) return;
  event.m_bClaimed = true;
  OnClick();
}

CardDisplay* CrazyStockDisplay::CreateCardDisplay(kivPlane*) { return new CrazyCardDisplay(0); }

// ---------------------------------------------------------------------------
// A seat.

CrazyPlayerDisplay::~CrazyPlayerDisplay() {
  DeleteAll(m_apCards);
}

// Makes the 52 pictures once, one for each card a hand can hold. Refresh afterwards only changes,
// moves, shows or hides them, so a picture belongs to a place in the hand and not to a particular
// card.
void CrazyPlayerDisplay::Init(int seat) {
  m_nSeat = seat;
  if (Character* character = SeatCharacter(seat)) character->SetPriority(100);
  for (CrazyClickableCardDisplay*& card : m_apCards) {
    card = new CrazyClickableCardDisplay(seat);
    card->SetCard(EMPTY_CARD);
    card->Hide();
  }
}

// Without a state four seats are assumed, which leaves the seat number as it is.
int CrazyPlayerDisplay::GetLayoutSeat() const {
  CrazyState* state = TheState();
  return CrazyLayoutSeat(m_nSeat, state ? state->CountOccupiedSeats() : 4);
}

kivPoint CrazyPlayerDisplay::GetCardPosition(int index, bool faceDown) const {
  CrazyState* state = TheState();
  const int n = state ? state->CountHand(m_nSeat) : 0;
  return CrazyCardPosition(GetLayoutSeat(), index, n, faceDown);
}

int CrazyPlayerDisplay::GetBackCel(bool faceDown) const { return CrazyBackCel(GetLayoutSeat(), faceDown); }

// Returns the card's place among the cards held, skipping empty slots, which is the index Refresh
// uses for the pictures. In a hand of a card, an empty slot and the card sought, the answer is 1
// and not 2. It is -1 when the card is not in the hand.
int CrazyPlayerDisplay::FindCard(CardCode card) const {
  CrazyState* state = TheState();
  if (!state) return -1;
  int i = 0;
  for (CardCode c : state->block.seats[m_nSeat].hand) {
    if (c == EMPTY_CARD) continue;
    if (GetRank(c) == GetRank(card) && GetSuit(c) == GetSuit(card)) return i;
    ++i;
  }
  return -1;
}

void CrazyPlayerDisplay::StopMotions() {
  for (CrazyClickableCardDisplay* card : m_apCards) card->SetMotion(nullptr);
}

void CrazyPlayerDisplay::PlaceCharacter() {
  CrazyState* state = TheState();
  Character* character = SeatCharacter(m_nSeat);
  if (!character || !state || IsPlayerEmpty(m_nSeat)) return;
  const CrazySeatLayout layout = CrazyGetSeatLayout(GetLayoutSeat());
  character->MoveTo(layout.characterX, layout.characterY);
  character->Show(false, 0);
  if (Plaque* plaque = character->GetPlaque()) {
    if (kivText* score = plaque->GetScoreText()) {
      char text[64] = "";
      // A target of 0 means that no score is kept towards a goal, so the plaque's text is cleared.
      if (state->GetTargetScore() != 0)
        std::snprintf(text, sizeof text, GetString("SID_CRAZY_SCORE_FORMAT"),
                      static_cast<int>(state->block.seats[m_nSeat].score));
      score->SetText(text);
    }
  }
}

// Lays out the hand again from the state block. All the pictures are hidden first, so those beyond
// the present count stay hidden, and so does the whole hand of an empty seat.
void CrazyPlayerDisplay::Refresh(bool lookAway) {
  CrazyState* state = TheState();
  if (!state) return;
  PlaceCharacter();
  for (CrazyClickableCardDisplay* card : m_apCards) card->Hide();
  if (IsPlayerEmpty(m_nSeat)) return;
  const CrazyStateBlock& b = state->block;
  const int n = state->CountHand(m_nSeat);
  const int layoutSeat = GetLayoutSeat();
  bool faceDown = false;
  // At the end of a hand every hand lies open. Before that a computer's cards are hidden unless
  // the shell shows all hands, and a person's are hidden only when several people share the screen
  // and it is not their turn or they are asked to look away. A single person therefore sees the
  // cards even with lookAway set.
  if (!state->IsHandOver()) {
    Shell* shell = TheShell();
    if (!IsPlayerHuman(m_nSeat))
      faceDown = !(shell && shell->GetShowAllHands());
    else
      faceDown = state->CountHumanSeats() > 1 && (m_nSeat != b.currentSeat || lookAway);
  }
  // Here i numbers the cards held and j the slots: positions go by i, so gaps in the array leave
  // no gaps on the table.
  int i = 0;
  for (int j = 0; j < 52; ++j) {
    const CardCode c = b.seats[m_nSeat].hand[j];
    if (c == EMPTY_CARD) continue;
    CrazyClickableCardDisplay* card = m_apCards[i];
    // A hidden card's picture is not told which card it stands for, and CanPlayNow refuses such a
    // picture.
    card->SetCard(faceDown ? FACE_DOWN_CARD : c);
    card->SetFaceDown(faceDown);
    // A card held under the mouse keeps its height.
    if (!card->IsLeftDown()) {
      // Hidden cards get priorities 10 to 62, well below the face-up ones. Seat 1 counts down from
      // 62, so its first card lies on top, while the other seats count up from 10.
      if (faceDown)
        card->SetPriority(m_nSeat == 1 ? 62 - j : j + 10);
      else
        card->SetPriority(CrazyFaceUpPriority(layoutSeat, i, j));
    }
    const kivPoint at = CrazyCardPosition(layoutSeat, i, n, faceDown);
    card->MoveTo(at.x, at.y);
    card->SetDesign(CrazyBackCel(layoutSeat, faceDown));
    card->Show();
    ++i;
  }
}

// ---------------------------------------------------------------------------
// The standings.

void CrazyStandingsDialog::Init() {
  SetPicture(STANDINGS_VIEW, 0);
  Center(0, 0);
  static constexpr int ROWS[6] = {40, 57, 87, 117, 147, 177};
  static constexpr int COLUMNS[3] = {11, 192, 262};
  static constexpr int WIDTHS[3] = {180, 66, 66};
  for (int row = 0; row < 6; ++row)
    for (int column = 0; column < 3; ++column)
      m_apCells[row][column] =
          AddText(nullptr, -1, "", 31, WIDTHS[column], 20, COLUMNS[column], ROWS[row], 1,
                  column == 0 ? JUSTIFY_LEFT | JUSTIFY_VCENTER : JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  m_poOk = AddButton(nullptr, 0, OK_VIEW, 125, 226, 3, GetString("SID_GENERIC_OK"), 72, 75, 74, -1, '\r');
  m_poMarker = AddView(nullptr, -1, MARKER_VIEW, 0, 0, 100, 0, 255, false);
  AddRect(nullptr, -1, 328, 1, 3, 218, 1, 35, 60, 71, 35, 60, 71);
  AddRect(nullptr, -1, 328, 1, 4, 219, 1, 35, 60, 71, 35, 60, 71);
  m_poTitleText = AddText(nullptr, 0, "", 73, 322, 25, 3, 3, 1, JUSTIFY_RIGHT | JUSTIFY_VCENTER, -1);
}

// Fills the two heading rows and then one row for each seat, from row 2 on. Empty seats get blank
// text, so that nothing from an earlier showing remains.
void CrazyStandingsDialog::ShowScores() {
  CrazyState* state = TheState();
  if (!state) return;
  Show();
  if (m_poOk) m_poOk->Show();
  auto set = [this](int row, int column, const char* text) {
    if (kivText* cell = m_apCells[row][column]) {
      cell->SetText(text);
      cell->Show();
    }
  };
  set(0, 0, "");
  set(0, 1, GetString("SID_CRAZY_POINTS"));
  set(0, 2, GetString("SID_CRAZY_TOTAL"));
  set(1, 0, "");
  set(1, 1, GetString("SID_CRAZY_INHAND"));
  set(1, 2, GetString("SID_CRAZY_SCORE"));
  for (int seat = 0; seat < 4; ++seat) {
    const int row = seat + 2;
    if (IsPlayerEmpty(seat)) {
      for (int column = 0; column < 3; ++column) set(row, column, "");
      continue;
    }
    char points[32];
    char score[32];
    std::snprintf(points, sizeof points, "%d", state->GetHandPoints(seat));
    std::snprintf(score, sizeof score, "%d", static_cast<int>(state->block.seats[seat].score));
    set(row, 0, cardshell::GetPlayerName(seat));
    set(row, 1, points);
    set(row, 2, score);
  }
  if (m_poMarker) m_poMarker->Hide();
  char title[256];
  // The marker and the winner's title need a finished game and a winner of the hand; in any other
  // case, such as a blocked hand, the title is the plain heading for the scores.
  const int winner = state->IsHandOver() ? state->GetHandWinner() : -1;
  if (state->IsGameOver() && winner >= 0) {
    kivText* cell = m_apCells[winner + 2][2];
    if (m_poMarker && cell) {
      m_poMarker->MoveTo(cell->GetX() - 5, cell->GetY() - 7);
      m_poMarker->Show();
    }
    std::snprintf(title, sizeof title, GetString("SID_CRAZY_WINS_CAP_FORMAT"), cardshell::GetPlayerName(winner));
  } else {
    std::snprintf(title, sizeof title, "%s", GetString("SID_CRAZY_SCORES"));
  }
  if (m_poTitleText) {
    m_poTitleText->SetText(title);
    m_poTitleText->Show();
  }
}

void CrazyStandingsDialog::Hide() {
  // ShowScores shows the button, marker and cells one by one, so they are hidden one by one here
  // as well.
  kivDialogBox::Hide();
  if (m_poOk) m_poOk->Hide();
  if (m_poMarker) m_poMarker->Hide();
  for (auto& row : m_apCells)
    for (kivText* cell : row)
      if (cell) cell->Hide();
}

// The flow waits while the standings are open, and this cue sends it on.
void CrazyStandingsDialog::ButtonClicked(int) {
  Hide();
  if (CrazyRoom* room = TheRoom()) room->CueTurn(0);
}

// ---------------------------------------------------------------------------
// The table.

CrazyDisplay::CrazyDisplay(CrazyGame& game, CrazyRoom& room) : CardTableDisplay(game, room) {
  crazyDisplay = this;
}

CrazyDisplay::~CrazyDisplay() {
  DeleteAll(m_apPlayers);
  delete m_poStandings;
  m_poStandings = nullptr;
  // The pointer is cleared only if it still names this table, so that a table made in the meantime
  // keeps its own.
  if (crazyDisplay == this) crazyDisplay = nullptr;
}

CrazyState& CrazyDisplay::State() { return *m_rRoom.GetState(); }

void CrazyDisplay::Init() {
  if (KIVshell) KIVshell->SetWindowTitle(GetString("SID_CRAZY_CRAZYEIGHTS"));
  m_rRoom.SetPicture(CRAZY_TABLE_VIEW);
  for (int seat = 0; seat < 4; ++seat) {
    m_apPlayers[seat] = new CrazyPlayerDisplay;
    m_apPlayers[seat]->Init(seat);
  }
  kivPlane* main = KIVshell ? KIVshell->pMainPlane : nullptr;
  // Without a main plane the buttons, piles, message and standings are not made. The tests for
  // null in Refresh, ShowMessage and ShowResult cover that case.
  if (!main) return;
  for (int i = 0; i < 4; ++i) {
    kivButton* button =
        main->AddButton(nullptr, CRAZY_SUIT_BUTTON + i, CRAZY_SUIT_BUTTONS_VIEW, 0, 0, 1000, nullptr, -1, -1, -1, -1, 0);
    // Each button owns four neighbouring cels of the shared view: button 2 takes 8, 11, 10 and 9.
    button->SetCels(4 * i, 4 * i + 3, 4 * i + 2, 4 * i + 1);
    button->Hide();
    m_apSuitButtons[i] = button;
  }
  m_poSuitIndicator = new kivActor;
  m_poSuitIndicator->SetViewAndInit(CRAZY_INDICATOR_VIEW, 0, 0, 1020, -1);
  m_poSuitIndicator->Hide();
  m_poDrawPile = new CrazyStockDisplay(true);
  m_poDiscardPile = new CrazyStockDisplay(false);
  for (CrazyStockDisplay* pile : {m_poDrawPile, m_poDiscardPile}) {
    pile->InitAt(0, 0, 10, -1);
  }
  m_poBoard = main->AddView(nullptr, -1, CRAZY_BOARD_VIEW, 257, 173, 0, 0, 255, false);
  m_poMessage = main->AddText(nullptr, 0, "", 31, 250, 32, 257 + 12, 173 + 3, 1, JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  m_poRulesCard = main->AddView(nullptr, -1, CRAZY_RULES_CARD_VIEW, 80, 50, 400, 0, 255, true);
  m_poRulesCard->SetHitAlphaThreshold(10);
  m_poRulesCard->Hide();
  m_poArrow = new kivActor;
  m_poArrow->SetViewAndInit(CRAZY_ARROW_VIEW, 80, 50, 401, -1);
  m_poArrow->Hide();
  m_poChooseSuit = main->AddView(nullptr, -1, CRAZY_CHOOSE_SUIT_VIEW, 400, 181, 0, 0, 255, false);
  m_poChooseSuit->Hide();
  m_poStandings = new CrazyStandingsDialog;
  m_poStandings->Init();
  m_poStandings->Hide();
}

void CrazyDisplay::PlaceCharacters() {
  for (CrazyPlayerDisplay* player : m_apPlayers)
    if (player) player->PlaceCharacter();
}

void CrazyDisplay::SetIndicatorSuit(int suit, int cel) {
  if (!m_poSuitIndicator) return;
  // Suits 1 to 4 select their own picture, and anything else, such as -1 for no suit, falls back
  // to entry 0.
  m_poSuitIndicator->SetView(INDICATOR_VIEWS[suit >= 1 && suit <= 4 ? suit : 0]);
  m_poSuitIndicator->SetCel(cel);
}

// Brings the whole table into line with the state block and may be called at any time, since it
// takes nothing from the previous drawing. The piles must be stacked before the suit buttons and
// the indicator are placed, because those go to the position of the top discard, which is read
// from the stack.
void CrazyDisplay::Refresh(bool lookAway) {
  CrazyTable::Refresh(lookAway);
  CrazyState* state = m_rRoom.GetState();
  if (!state) return;
  const CrazyStateBlock& b = state->block;
  if (KIVshell)
    KIVshell->SetWindowTitle(GetString(state->GetGameType() == 1 ? "SID_CRAZY_VERY" : "SID_CRAZY_CRAZYEIGHTS"));
  for (CrazyPlayerDisplay* player : m_apPlayers)
    if (player) player->Refresh(lookAway);
  if (CardRoom* room = CurrentCardRoom()) room->HideTurnMarker();
  ShowMessage();
  if (!m_poDrawPile) return;
  m_poDrawPile->MoveTo(DRAW_PILE_X, PILE_Y);
  m_poDiscardPile->MoveTo(DISCARD_PILE_X, PILE_Y);
  if (state->GetGameType() == 1) {
    m_poRulesCard->SetPriority(5);
    m_poRulesCard->Show();
    m_poArrow->SetView(b.direction == 0 ? CRAZY_ARROW_VIEW : CRAZY_ARROW_BACK_VIEW);
    m_poArrow->MoveTo(80, 50);
    m_poArrow->SetPriority(6);
    m_poArrow->Show();
  } else {
    m_poRulesCard->Hide();
    m_poArrow->Hide();
  }
  // The tops are indexes, so the count is one more: -1 gives an empty pile. GetUpcard is asked
  // only when there is a discard.
  m_poDrawPile->ShowStack(b.drawPileTop + 1, FACE_DOWN_CARD);
  m_poDiscardPile->ShowStack(b.discardPileTop + 1, b.discardPileTop >= 0 ? state->GetUpcard(0) : EMPTY_CARD);
  const int topX = m_poDiscardPile->GetTopCardX();
  const int topY = m_poDiscardPile->GetTopCardY();
  // The buttons appear only when a person has to name the suit; while a computer seat chooses,
  // they stay hidden.
  const bool choosing = b.chosenSuit == ANY_SUIT && state->IsCurrentPlayerHuman();
  for (kivButton* button : m_apSuitButtons) {
    if (choosing) {
      button->MoveTo(topX, topY);
      button->Show();
    } else {
      button->Hide();
    }
  }
  m_poSuitIndicator->Hide();
  m_poSuitIndicator->SetAlpha(255);
  m_poSuitIndicator->MoveTo(topX, topY);
  // A suit already named is shown as a still picture; the animation belongs to
  // CrazyChooseSuitScript. While a card's effect is pending the indicator stays hidden, as it does
  // with no suit named or one still to be chosen.
  if (b.chosenSuit >= CLUBS && b.chosenSuit <= SPADES && !b.effect) {
    SetIndicatorSuit(b.chosenSuit, 16);
    m_poSuitIndicator->Show();
  }
}

// Three kinds of code are told apart: an unknown one asserts and clears the text, the hand-won
// code puts the winner's name into its format, and the rest show their text unchanged. Code 0 has
// an empty key and so clears the line.
void CrazyDisplay::ShowMessage() {
  CrazyState* state = m_rRoom.GetState();
  if (!state || !m_poMessage) return;
  const int code = state->block.message;
  const char* key = CrazyMessageKey(code);
  char text[256] = "";
  if (!key) {
    Assert("false", __FILE__, __LINE__);
  } else if (code == CRAZY_MSG_HAND_WON) {
    const int winner = state->IsHandOver() ? state->GetHandWinner() : -1;
    if (winner < 0)
      Assert("false", __FILE__, __LINE__);
    else
      std::snprintf(text, sizeof text, GetString(key), cardshell::GetPlayerName(winner));
  } else if (*key) {
    std::snprintf(text, sizeof text, "%s", GetString(key));
  }
  m_poMessage->SetText(text);
  m_poMessage->Show();
}

void CrazyDisplay::ShowResult() {
  CrazyState* state = m_rRoom.GetState();
  if (!state) return;
  // With no target score there is no running total to show, so a message box names the winner or
  // the tie. No standings button will be pressed on this path, so the turn is cued here.
  if (state->GetTargetScore() == 0 || !m_poStandings) {
    const int winner = state->IsHandOver() ? state->GetHandWinner() : -1;
    char text[256];
    if (winner < 0)
      std::snprintf(text, sizeof text, "%s", GetString("SID_CRAZY_TIE"));
    else
      std::snprintf(text, sizeof text, GetString("SID_CRAZY_WINS_FORMAT"), cardshell::GetPlayerName(winner));
    ShowMessageBox(text, GetString("SID_CRAZY_CRAZYEIGHTS"), host::MBS_OK);
    m_rRoom.CueTurn(0);
    return;
  }
  m_poStandings->ShowScores();
}

void CrazyDisplay::StopAnimations() {
  StopCardTable(&m_rRoom, false);
  // The indicator's cycle and the cards' motions are given the running script to cue when they
  // finish, so they are stopped together with the table's scripts.
  if (m_poSuitIndicator) m_poSuitIndicator->SetCycle(nullptr);
  for (CrazyPlayerDisplay* player : m_apPlayers)
    if (player) player->StopMotions();
  if (m_poStandings) m_poStandings->Hide();
}

void CrazyDisplay::OnButton(int id) {
  CrazyState* state = m_rRoom.GetState();
  // Four ids in a row belong to the suit buttons, and the offset from the first indexes
  // BUTTON_SUITS: an offset of 2 names diamonds.
  if (!state || id < CRAZY_SUIT_BUTTON || id > CRAZY_SUIT_BUTTON + 3) return;
  if (state->GetChosenSuit() != ANY_SUIT || !state->IsCurrentPlayerHuman() || m_rRoom.IsScriptBusy()) return;
  PlaySound(SOUND_BUTTON);
  m_rRoom.GetGame()->ChooseSuit(state->block.currentSeat, BUTTON_SUITS[id - CRAZY_SUIT_BUTTON]);
}

// Returns a help number for the picture under the mouse, or 0 for none. Nothing is offered unless
// a person is to move, and the discards' help changes while a suit has to be chosen.
int CrazyDisplay::GetHoverHelp(kivFeature* feature) {
  CrazyState* state = m_rRoom.GetState();
  if (!state || !feature) return 0;
  const int current = state->block.currentSeat;
  if (current < 0 || current > 3 || !state->IsCurrentPlayerHuman()) return 0;
  if (feature == m_poRulesCard) return 1000247;
  if (feature == m_poDrawPile) return 1000244;
  if (feature == m_poDiscardPile) return state->GetChosenSuit() == ANY_SUIT ? 1000246 : 1000245;
  for (int seat = 0; seat < 4; ++seat) {
    if (IsPlayerEmpty(seat)) continue;
    for (int i = 0; i < 52; ++i) {
      if (m_apPlayers[seat]->GetCard(i) != feature) continue;
      return IsPlayerHuman(seat) ? 1000508 : m_rRoom.GetHintTarget(seat);
    }
  }
  return 0;
}

// Expects that the last card had an effect, and asserts otherwise. The penalty is looked at before
// the upcard: the queen of spades sets it to 105, which passes the test for 100 and more, and twos
// make it -2, -4, -6 or -8. With neither, the upcard's rank tells a skip from a reversal.
int CrazyDisplay::GetSpecialEffectSound() {
  CrazyState* state = m_rRoom.GetState();
  if (!state) return 0;
  const int penalty = state->GetPenalty();
  if (penalty >= 100) return SOUND_DRAW5;
  if (penalty == -2 || penalty == -4 || penalty == -6 || penalty == -8) return SOUND_DRAW2;
  const int rank = GetRank(state->GetUpcard(0));
  if (rank == CrazyState::GetSpecialValue(CRAZY_RANK_SKIP)) return SOUND_SKIP;
  if (rank == CrazyState::GetSpecialValue(CRAZY_RANK_REVERSE)) return SOUND_REVERSE;
  Assert("false", __FILE__, __LINE__);
  return 0;
}

void CrazyDisplay::RunDeal() { m_rRoom.RunTurnScript(new CrazyDealScript); }

void CrazyDisplay::RunPlayCard(int seat, CardCode card) {
  // The hooks hear of the move before the script starts, while the card is still where it was in
  // the state.
  m_rGame.GameHooks().Moving(seat, card);
  m_rRoom.RunTurnScript(new CrazyPlayCardScript(seat, card));
}

void CrazyDisplay::RunChooseSuit() { m_rRoom.RunTurnScript(new CrazyChooseSuitScript); }

// ---------------------------------------------------------------------------
// The deal.

CrazyDealScript::CrazyDealScript()
    : CardDealScript(DECK_ACES_LOW, TheState() ? &TheState()->GetRandom() : nullptr, new CrazyCardDisplay(0)) {
  Moving().SetPriority(FLYING_PRIORITY);
}

// The other overrides use TheState() and crazyDisplay without testing them, so they depend on both
// being there.
bool CrazyDealScript::IsTableReady() { return TheState() && crazyDisplay; }

int CrazyDealScript::Dealer() { return TheState()->block.dealer; }

int CrazyDealScript::NextSeat(int seat) { return TheState()->GetNextSeat(seat); }

bool CrazyDealScript::HasSeatPicture(int seat) { return crazyDisplay->GetPlayer(seat) != nullptr; }

kivPoint CrazyDealScript::DealerPlace(int dealer) {
  const CrazySeatLayout layout = CrazyGetSeatLayout(CrazyLayoutSeat(dealer, TheState()->CountOccupiedSeats()));
  return {layout.characterX, layout.characterY};
}

void CrazyDealScript::ReadyFlight(CardDisplay& moving, int, int) { moving.SetDesign(0); }

// The landing card is placed as the last of a hand of round + 1 cards. In round 4 that is card 4
// of 5; the Refresh in Land then moves the earlier cards to suit the new count.
kivPoint CrazyDealScript::LandingPlace(int seat, int round) {
  return CrazyCardPosition(crazyDisplay->GetPlayer(seat)->GetLayoutSeat(), round, round + 1, false);
}

void CrazyDealScript::Land(int seat, CardCode card, bool) {
  // The card enters the hand only when its flight ends, so the table never shows it in both
  // places. Refresh gets true so that people sharing the screen do not see each other's cards
  // during the deal.
  AddCard(TheState()->block.seats[seat].hand, 52, card);
  crazyDisplay->Refresh(true);
}

bool CrazyDealScript::IsDealt(int, int rounds) { return rounds >= (TheState()->CountOccupiedSeats() == 2 ? 7 : 5); }

void CrazyDealScript::FinishDeal(LogicalDeck& rest) {
  CrazyState* state = TheState();
  CrazyStateBlock& b = state->block;
  while (!rest.IsEmpty()) state->PushDrawPile(rest.DealCard());
  // The last card pushed lies on top, so it is the one turned up. For two players the deal takes
  // 14 of the 52 cards, the draw pile receives 38, and 37 remain after this.
  const CardCode up = state->PopDrawPile();
  state->PushDiscard(up);
  if (GetRank(up) == CrazyState::GetSpecialValue(CRAZY_RANK_WILD)) b.chosenSuit = GetSuit(up);
  // Looking away matters only when another person shares the screen and a person moves first.
  b.lookAwayNeeded = state->IsCurrentPlayerHuman() && state->CountHumanSeats() > 1;
  state->SortHands();
  crazyDisplay->Refresh(true);
  EndAnimation();
}

// ---------------------------------------------------------------------------
// A play or a draw.

void CrazyPlayCardScript::DoState() {
  // The states run 0 (start the flight), 10 (make the move), 15 (refresh), 20, 30 (sound of an
  // effect), 40 (reshuffle) and 50 (end). Until state 10 the rules have not been touched, so the
  // layout during the flight still goes by the old hand and piles.
  CrazyState* state = TheState();
  if (!state || !crazyDisplay) return;
  CrazyStateBlock& b = state->block;
  const int speed = GetGameSpeed(4);
  CrazyPlayerDisplay* player = crazyDisplay->GetPlayer(m_nSeat);
  CrazyStockDisplay* discards = crazyDisplay->GetDiscardPile();
  CrazyStockDisplay* draws = crazyDisplay->GetDrawPile();
  switch (GetState()) {
    case 0:
      if (m_nCard != EMPTY_CARD) {
        // At speed 0, or without the pictures needed, the flight is left out and the move is made
        // in state 10 all the same.
        if (speed == 0 || !player || !discards) {
          CueIn(10, 0);
          break;
        }
        int index = player->FindCard(m_nCard);
        if (index < 0) {
          Assert("false", __FILE__, __LINE__);
          index = 0;
        }
        CrazyClickableCardDisplay* moving = player->GetCard(index);
        m_poMoving = moving;
        moving->SetCard(m_nCard);
        moving->SetFaceDown(false);
        moving->SetDesign(0);
        moving->SetPriority(FLYING_PRIORITY);
        moving->Show();
        // The next state is set before the flight starts, with -1 in place of a delay, because
        // MoveCard is given this script to cue when the card arrives.
        CueIn(10, -1);
        cardtable::MoveCard(moving, {discards->GetNextCardX(), discards->GetNextCardY()}, speed, this);
        break;
      }
      PlaySound(SOUND_CARD);
      if (speed == 0 || !player || !draws) {
        CueIn(10, 0);
        break;
      }
      {
        // The card has not left the pile in the state yet, so the stack is shown one short: with
        // drawPileTop at 9 the pile holds ten cards and nine are drawn.
        draws->ShowStack(b.drawPileTop, FACE_DOWN_CARD);
        // The last of the 52 pictures is borrowed for the flight, since Refresh fills them from 0
        // and a hand that can still draw does not use this one.
        CrazyClickableCardDisplay* moving = player->GetCard(51);
        m_poMoving = moving;
        moving->SetCard(FACE_DOWN_CARD);
        moving->SetFaceDown(true);
        moving->SetDesign(0);
        moving->SetPriority(FLYING_PRIORITY);
        moving->MoveTo(draws->GetNextCardX(), draws->GetNextCardY());
        moving->Show();
        CueIn(10, -1);
        // The target is the place after the last card held, worked out with the count before the
        // draw. The refresh in state 15 uses the new count, so the cards may still shift a little
        // after the landing.
        cardtable::MoveCard(moving, player->GetCardPosition(state->CountHand(m_nSeat), false), speed, this);
      }
      break;
    case 10: {
      // A cue meant for the room script (the end of a spoken line) can reach
      // the animation first: the card goes on until it lands.
      if (m_poMoving && m_poMoving->GetMotion()) {
        CueIn(10, -1);
        break;
      }
      m_poMoving = nullptr;
      const int before = b.currentSeat;
      if (m_nCard != EMPTY_CARD) {
        state->PlayCard(m_nCard);
        PlaySound(SOUND_PLAY);
      } else {
        state->DrawCard();
      }
      // Only the seat numbers are compared, so a turn that comes straight back to the same seat
      // counts as not passed. The result becomes lookAway in state 15: when another seat is to
      // move, its hand stays hidden from the person who has just played.
      m_bTurnPassed = b.currentSeat != before;
      if (player) player->GetCard(51)->Hide();
      CueIn(15, 0);
      break;
    }
    case 15:
      crazyDisplay->Refresh(m_bTurnPassed);
      CueIn(20, 0);
      break;
    case 20:
      CueIn(30, 0);
      break;
    case 30:
      // A special card's effect is heard over a short pause.
      if (b.effect && !state->IsHandOver()) {
        PlaySound(crazyDisplay->GetSpecialEffectSound());
        CueIn(40, 60);
      } else {
        CueIn(40, 0);
      }
      break;
    case 40:
      // The refresh in state 15 came before the reshuffle, so both piles are stacked again here,
      // and the indicator follows the top discard, whose position changes with the height of the
      // stack.
      if (state->ReshuffleDiscards()) {
        if (discards) discards->ShowStack(b.discardPileTop + 1, state->GetUpcard(0));
        if (draws) draws->ShowStack(b.drawPileTop + 1, FACE_DOWN_CARD);
        if (kivActor* indicator = crazyDisplay->GetSuitIndicator(); indicator && discards)
          indicator->MoveTo(discards->GetTopCardX(), discards->GetTopCardY());
        // No delay is set because the sound is given this script to cue when it ends; without a
        // reshuffle the script goes straight on.
        CueIn(50, -1);
        PlaySound(SOUND_SHUFFLE, this);
      } else {
        CueIn(50, 0);
      }
      break;
    case 50:
      EndAnimation();
      break;
    default:
      Assert("false", __FILE__, __LINE__);
      break;
  }
}

// ---------------------------------------------------------------------------
// A suit named.

void CrazyChooseSuitScript::DoState() {
  CrazyState* state = TheState();
  if (!state || !crazyDisplay) return;
  switch (GetState()) {
    case 0: {
      kivActor* indicator = crazyDisplay->GetSuitIndicator();
      CrazyStockDisplay* discards = crazyDisplay->GetDiscardPile();
      for (int i = 0; i < 4; ++i)
        if (kivButton* button = crazyDisplay->GetSuitButton(i)) button->Hide();
      // With nothing to animate, state 1 follows at once and still hands control back to the room.
      if (!indicator || !discards) {
        CueIn(1, 0);
        break;
      }
      // As with the flying card, the next state is set before the cycle that will cue it.
      CueIn(1, -1);
      crazyDisplay->SetIndicatorSuit(state->GetChosenSuit(), 0);
      PlaySound(SOUND_SUIT);
      indicator->MoveTo(discards->GetTopCardX(), discards->GetTopCardY());
      indicator->Show();
      indicator->SetTicksPerCel(5);
      indicator->SetCycle(new kivCycleForwardTo(std::max(0, indicator->GetLastCel()), this));
      break;
    }
    case 1:
      // A cue can arrive while the indicator is still running through its cels; the script then
      // waits again in the same state, so the animation is not cut short.
      if (kivActor* indicator = crazyDisplay->GetSuitIndicator(); indicator && indicator->GetCycle()) {
        CueIn(1, -1);
        break;
      }
      if (kivScript* room = RoomScript()) {
        // EndAnimation is not used here because the named suit should stay in view for a moment:
        // the delay is 30, the same as in CrazyTable::RunChooseSuit, instead of 0.
        room->CueIn(1, 30);
        room->SetChild(nullptr);
      }
      break;
    default:
      Assert("false", __FILE__, __LINE__);
      break;
  }
}
