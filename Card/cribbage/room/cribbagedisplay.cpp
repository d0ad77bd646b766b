/*
 * Draws the cribbage table from the game state and animates what changes on it. Hands, crib,
 * played cards and tray each keep a fixed set of pictures, which Refresh places again from
 * CribbageState. Clicks and drops go to the display's click methods; the deal, the crib cards and
 * a played card run as scripts handed to the room. Such a script flies its pictures, brings the
 * state up to date, refreshes the table and finishes with EndAnimation, so that the room's own
 * script goes on. The helpers reach state and room through the global cribbageDisplay, which is
 * set only while a table exists.
 */
#include "Card/cribbage/room/cribbagedisplay.h"

#include <cstdio>
#include <initializer_list>

#include "Card/cardroom.h"
#include "Card/cardroomscript.h"
#include "Card/cardshellhooks.h"
#include "Card/cardtabledisplay.h"
#include "Card/cribbage/cribbagegame.h"
#include "Card/cribbage/cribbagestate.h"
#include "Card/cribbage/room/cribbageboard.h"
#include "Card/cribbage/room/cribbagedialogs.h"
#include "Card/cribbage/room/cribbageroom.h"
#include "Card/oldcardcode.h"
#include "host/host.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivmotion.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"
#include "shell/character.h"
#include "shell/plaque.h"
#include "shell/shell.h"
#include "shell/util.h"

// Set by the constructor and cleared by the destructor. Cards, buttons and scripts find the table
// through it, so they have to allow for null.
CribbageDisplay* cribbageDisplay = nullptr;

namespace {

constexpr int SOUND_OK = 4014;
constexpr int SOUND_CARD = 4017;
constexpr int SOUND_PLAY = 4020;
constexpr int TEXT_FONT = 31;
constexpr int LABEL_FONT = 72;
constexpr uint32_t TEXT_GREY = 0x7F7F7F;
// Above the hands (10 to 20) and the played cards (7 to 21), so a card in flight passes over both.
constexpr int FLYING_PRIORITY = 100;
// Just above the highest hand card, which has priority 20.
constexpr int DEAL_PRIORITY = 22;

using cardshell::IsPlayerHuman;
using cardtable::SeatCharacter;

CribbageRoom* TheRoom() { return cribbageDisplay ? &cribbageDisplay->Room() : nullptr; }

CribbageState* TheState() {
  CribbageRoom* room = TheRoom();
  return room ? room->GetState() : nullptr;
}

kivPlane* MainPlane() { return KIVshell ? KIVshell->pMainPlane : nullptr; }

// The last act of an animation: the room script goes on at the next doit and
// drops the animation, which deletes it.
void EndAnimation() {
  if (CribbageRoom* room = TheRoom()) {
    room->CueTurn(0);
    if (kivScript* script = room->GetScript()) script->SetChild(nullptr);
  }
}

// Counts filled slots over the whole array, so gaps do no harm; count must not exceed the array's
// length.
int CountSlots(const CardCode* cards, int count) {
  int n = 0;
  for (int i = 0; i < count; ++i)
    if (cards[i] != EMPTY_CARD) ++n;
  return n;
}

// Makes the text on first use and afterwards only moves and resizes it, which lets the points
// panel change sides with the same texts. Null comes back when there is neither a text nor a main
// plane.
kivText* MakeText(kivText* text, int font, int width, int height, int x, int y, int priority, int justification) {
  kivPlane* main = MainPlane();
  if (!text && main) text = main->AddText(nullptr, -1, "", font, width, height, x, y, priority, justification, -1);
  if (!text) return nullptr;
  text->SetFont(font, -1, TEXT_GREY);
  text->MoveTo(x, y);
  text->SetWidth(width);
  text->SetHeight(height);
  text->SetPriority(priority);
  return text;
}

}  // namespace

// The scripts here take a speed of 0 to mean no flight: the picture jumps to its place.
int CribbageGameSpeed(int kind) { return cardshell::GetGameSpeed(kind); }

// ---------------------------------------------------------------------------
// The layout, as plain numbers.

kivPoint CribbageSeatOrigin(int seat) {
  // An unknown seat is reported and then treated as seat 0, so a place is returned in any case.
  // Seat 1 sits at the top.
  if (seat != 0 && seat != 1) {
    Assert("false", __FILE__, __LINE__);
    seat = 0;
  }
  return seat == 1 ? kivPoint{63, 24} : kivPoint{63, 405};
}

// Cards overlap, each 20 pixels right of the one before: index 5 of seat 0 lies at 259 + 100 =
// 359, 430.
kivPoint CribbageCardPosition(int seat, int index) {
  if (seat != 0 && seat != 1) {
    Assert("false", __FILE__, __LINE__);
    seat = 0;
  }
  return {259 + 20 * index, seat == 1 ? 35 : 430};
}

// Later cards lie over earlier ones: six cards take 10, 12 and so on up to 20. The seat makes no
// difference, as the two hands are far apart.
int CribbageCardPriority(int, int index) { return 2 * index + 10; }

// Two areas of 140 by 80, one on each seat's side of the middle; a seat other than 1 gets the
// lower one.
IntRect CribbageDropRect(int seat) { return seat == 1 ? IntRect{351, 180, 491, 260} : IntRect{351, 312, 491, 392}; }

// The flag does not pick the lower number on every board: board 0 has 3102020 for true, board 1
// has 3102023. That is why the pairs are written out instead of computed. An unknown board gives
// 3102020 for both flags.
int32_t CribbagePegTagView(int board, bool c) {
  switch (board) {
    case 0: return c ? 3102020 : 3102021;
    case 1: return c ? 3102023 : 3102022;
    case 2: return c ? 3102024 : 3102025;
    case 3: return c ? 3102028 : 3102029;
    case 4: return c ? 3102027 : 3102026;  // its own brown, not board 4's orange
    default: return 3102020;
  }
}

// The names go by board number in step with CribbageSecondPegColorName, so board 2 pairs magenta
// with green. A change to one table needs the same place changed in the other.
const char* CribbageFirstPegColorName(int board) {
  static const char* const kNames[5] = {"SID_CRIBBAGE_RED", "SID_CRIBBAGE_WHITE", "SID_CRIBBAGE_MAGENTA",
                                        "SID_CRIBBAGE_IVORY", "SID_CRIBBAGE_BROWN"};
  return kNames[board >= 0 && board <= 4 ? board : 0];
}

const char* CribbageSecondPegColorName(int board) {
  static const char* const kNames[5] = {"SID_CRIBBAGE_BLUE", "SID_CRIBBAGE_GRAPHITE", "SID_CRIBBAGE_GREEN",
                                        "SID_CRIBBAGE_ORANGE", "SID_CRIBBAGE_IVORY"};
  return kNames[board >= 0 && board <= 4 ? board : 0];
}

// ---------------------------------------------------------------------------
// Card pictures.

void CribbageCardDisplay::MouseMove(kivEvent& event) {
  CardDisplay::MouseMove(event);
  CribbageRoom* room = TheRoom();
  // The base class handles the drag first; then the card is raised so that it passes over the
  // others. During the tutorial the priority is left alone.
  if (IsLeftDown() && !(room && room->IsTutorialActive())) SetPriority(GetDragPriority());
}

// A card answers only on a person's turn, while no script is busy and the play is not over. It
// must also show a real code, not have been played already and belong to the current player. A
// hidden card holds FACE_DOWN_CARD and is refused for that reason.
bool CribbageCardDisplay::CanPlay() {
  CribbageState* state = TheState();
  CribbageRoom* room = TheRoom();
  if (!state || !room || state->IsPlayOver() || room->IsScriptBusy()) return false;
  const CribbageGameState& g = state->gameState;
  if (!IsPlayerHuman(g.currentPlayer)) return false;
  if (m_nCard == EMPTY_CARD || m_nCard == FACE_DOWN_CARD || HasCardCode(g.playedCards, 8, m_nCard)) return false;
  return state->GetCardOwner(m_nCard) == g.currentPlayer;
}

void CribbageCardDisplay::OnDrop() {
  CribbageState* state = TheState();
  if (!state || !cribbageDisplay) return;
  // The card's place is read before RestoreDragStart undoes the drag; read afterwards, it would no
  // longer tell where the card was dropped.
  const IntRect card{GetX(), GetY(), GetX() + GetWidth(), GetY() + GetHeight()};
  auto overlaps = [&card](const IntRect& r) {
    return RectanglesOverlap(card.left, card.top, card.right, card.bottom, r.left, r.top, r.right, r.bottom);
  };
  RestoreDragStart();
  if (state->IsHumanChoosingCrib()) {
    const bool selected = HasCardCode(state->gameState.discards, 2, m_nCard);
    const bool onTray = overlaps(cribbageDisplay->GetTray()->GetTrayRect());
    // A drop counts as a click only if it changes something: an unselected card put on the tray,
    // or a selected one taken off it. Any other drop while choosing just redraws the table.
    if (selected != onTray) {
      OnClick();
      return;
    }
  } else if (state->IsHumanPegging() && overlaps(CribbageDropRect(state->gameState.currentPlayer))) {
    OnClick();
    return;
  }
  cribbageDisplay->Refresh();
}

void CribbageCardDisplay::OnClick() {
  CribbageState* state = TheState();
  if (!state || !cribbageDisplay || !CanPlay()) return;
  // While choosing, a click selects a card for the crib or takes it back, and the table is redrawn
  // at once from the discards.
  if (state->IsHumanChoosingCrib()) {
    cribbageDisplay->GetTray()->ClearLock();
    const bool selected = HasCardCode(state->gameState.discards, 2, m_nCard);
    // A third card is ignored.
    if (!selected && CountSlots(state->gameState.discards, 2) >= 2) return;
    cardtable::PlaySound(SOUND_CARD);
    cribbageDisplay->ClickCard(m_nCard);
    cribbageDisplay->Refresh();
    return;
  }
  // A redraw follows only when ClickCard returns false; a card that is played gets its Refresh
  // from CribbagePlayCardScript when it lands.
  if (state->IsHumanPegging() && !cribbageDisplay->ClickCard(m_nCard)) cribbageDisplay->Refresh();
}

// ---------------------------------------------------------------------------
// A seat.

CribbagePlayerDisplay::~CribbagePlayerDisplay() {
  DeleteAll(m_apCards);
}

// Makes the six hand pictures once, hidden and empty. Refresh and FindCardDisplay use them without
// a test, so Init has to run before either.
void CribbagePlayerDisplay::Init(int seat) {
  m_nSeat = seat;
  PlaceCharacter();
  for (CribbageCardDisplay*& card : m_apCards) {
    card = new CribbageCardDisplay(0);
    card->SetCard(EMPTY_CARD);
    card->Hide();
  }
}

void CribbagePlayerDisplay::PlaceCharacter() {
  Character* character = SeatCharacter(m_nSeat);
  if (!character) return;
  character->SetPriority(100);
  const kivPoint at = CribbageSeatOrigin(m_nSeat);
  character->MoveTo(at.x, at.y);
  UpdatePegTag();
}

// Takes off the tags of all boards before adding the current one, since the board or the colour
// may have changed since the last call. The inner loop also removes a tag that is there more than
// once.
void CribbagePlayerDisplay::UpdatePegTag() {
  CribbageState* state = TheState();
  Character* character = SeatCharacter(m_nSeat);
  Plaque* plaque = character ? character->GetPlaque() : nullptr;
  if (!plaque || !state) return;
  for (int32_t view = CRIBBAGE_PEG_TAG_FIRST; view <= CRIBBAGE_PEG_TAG_LAST; ++view)
    while (plaque->HasTag(view)) plaque->RemoveTag(view);
  const CribbageGameState& g = state->gameState;
  plaque->AddTag(CribbagePegTagView(g.board, g.players[m_nSeat].pegColour == 1), 0, nullptr);
}

void CribbagePlayerDisplay::ShowCharacter() {
  if (Character* character = SeatCharacter(m_nSeat)) character->Show(false, 0);
}

void CribbagePlayerDisplay::Refresh() {
  CribbageState* state = TheState();
  if (!state) return;
  ShowCharacter();
  const CribbagePlayerState& p = state->gameState.players[m_nSeat];
  for (int i = 0; i < 6; ++i) {
    // A hidden hand gets FACE_DOWN_CARD in place of its codes, so its pictures do not know their
    // cards until FindCardDisplay fills them in.
    if (p.hand[i] != EMPTY_CARD)
      PlaceCard(i, p.handVisible ? p.hand[i] : FACE_DOWN_CARD, 0);
    else
      m_apCards[i]->Hide();
  }
}

void CribbagePlayerDisplay::PlaceCard(int index, CardCode card, int dx) {
  CribbageState* state = TheState();
  if (!state || index < 0 || index >= 6 || !m_apCards[index]) return;
  // The hand has to be packed from slot 0: with four cards held, only indexes 0 to 3 are placed,
  // and a card behind a gap could be left out.
  if (index >= CountSlots(state->gameState.players[m_nSeat].hand, 10)) return;
  CribbageCardDisplay* picture = m_apCards[index];
  picture->SetCard(card);
  picture->SetFaceDown(card == FACE_DOWN_CARD);
  const kivPoint at = CribbageCardPosition(m_nSeat, index);
  picture->MoveTo(at.x + dx, at.y);
  picture->SetPriority(CribbageCardPriority(m_nSeat, index));
  picture->Show();
}

// Writes the real codes into all six pictures first, because those of a hidden hand hold only
// FACE_DOWN_CARD. It has to be called while the card is still in the hand. The pictures keep the
// real codes until the next Refresh.
CribbageCardDisplay* CribbagePlayerDisplay::FindCardDisplay(CardCode card) {
  CribbageState* state = TheState();
  if (!state) return nullptr;
  const CribbagePlayerState& p = state->gameState.players[m_nSeat];
  for (int i = 0; i < 6; ++i) m_apCards[i]->SetCard(p.hand[i]);
  for (CribbageCardDisplay* picture : m_apCards)
    if (picture->GetCard() == card) return picture;
  return nullptr;
}

void CribbagePlayerDisplay::StopMotions() {
  StopAllMotions(m_apCards);
}

// ---------------------------------------------------------------------------
// The crib.

CribbageCribDisplay::~CribbageCribDisplay() {
  DeleteAll(m_apCards);
}

void CribbageCribDisplay::Init() {
  for (CribbageCardDisplay*& card : m_apCards) {
    card = new CribbageCardDisplay(0);
    card->SetCard(EMPTY_CARD);
    card->Hide();
  }
}

// The crib lies beside the dealer's hand, 200 to the right and 15 higher: slot 0 is at 459, 415
// for dealer 0 and at 459, 20 for dealer 1. Without a state the dealer counts as seat 0.
kivPoint CribbageCribDisplay::GetSlotPosition(int slot) {
  CribbageState* state = TheState();
  const int dealer = state && state->gameState.dealer == 1 ? 1 : 0;
  const kivPoint at = CribbageCardPosition(dealer, slot);
  return {at.x + 200, at.y - 15};
}

// Slots 0 to 4 get 110 to 118. Cards flying to the crib take these numbers at the start, so they
// pass over the hands.
int CribbageCribDisplay::GetSlotPriority(int slot) { return CribbageCardPriority(0, slot) + 100; }

void CribbageCribDisplay::Refresh() {
  CribbageState* state = TheState();
  if (!state) return;
  const CribbageGameState& g = state->gameState;
  for (int s = 0; s < 5; ++s) {
    CribbageCardDisplay* card = m_apCards[s];
    if (g.crib[s] == EMPTY_CARD) {
      card->Hide();
      continue;
    }
    // Until showCrib is set the pictures hold only the back, not the code of the card.
    const CardCode shown = g.showCrib ? g.crib[s] : FACE_DOWN_CARD;
    card->SetCard(shown);
    card->SetFaceDown(shown == FACE_DOWN_CARD);
    const kivPoint at = GetSlotPosition(s);
    card->MoveTo(at.x, at.y);
    card->SetPriority(GetSlotPriority(s));
    card->Show();
  }
}

// ---------------------------------------------------------------------------
// The play.

CribbageTrickDisplay::~CribbageTrickDisplay() {
  DeleteAll(m_apCards);
}

// Besides making the pictures this resets the state's dimming record, so RestoreDimming can bring
// back only what was stored after Init.
void CribbageTrickDisplay::Init() {
  CribbageState* state = TheState();
  kivPlane* main = MainPlane();
  for (int i = 0; i < 8; ++i) {
    m_apCards[i] = new CribbageCardDisplay(0);
    m_apCards[i]->SetCard(EMPTY_CARD);
    m_apCards[i]->Hide();
    if (!m_apDims[i] && main) m_apDims[i] = main->AddView(nullptr, -1, CRIBBAGE_DIM_VIEW, -100, -100, 1, 0, 255, false);
    if (state) {
      CribbageGameState& g = state->gameState;
      g.dimPositions[i][0] = -100;
      g.dimPositions[i][1] = -100;
      g.dimPriorities[i] = 1;
      g.dimShown[i] = 0;
    }
    if (m_apDims[i]) m_apDims[i]->Hide();
  }
}

void CribbageTrickDisplay::Refresh() {
  CribbageState* state = TheState();
  if (!state) return;
  // PlaceCard moves these on with each card, so they start afresh here and the played cards must
  // be placed in slot order.
  m_aCursorX[0] = m_aCursorX[1] = 315;
  m_nCounter = 5;
  const CribbageGameState& g = state->gameState;
  for (int i = 0; i < 8; ++i) {
    if (g.playedCards[i] != EMPTY_CARD)
      PlaceCard(i, g.playedCards[i]);
    else
      m_apCards[i]->Hide();
  }
  // Keeps the place after each row's last card for the next flight. After two cards of seat 0 its
  // next x is 315 + 40 = 355.
  for (int seat = 0; seat < 2; ++seat) m_aNext[seat] = {m_aCursorX[seat], m_aRowY[seat]};
}

void CribbageTrickDisplay::PlaceCard(int slot, CardCode card) {
  CribbageState* state = TheState();
  // The row follows the card's owner, not the order of play, so two cards in a row by one seat lie
  // side by side.
  const int row = state && state->GetCardOwner(card) == 1 ? 1 : 0;
  CribbageCardDisplay* picture = m_apCards[slot];
  picture->SetCard(card);
  picture->SetFaceDown(false);
  picture->MoveTo(m_aCursorX[row], m_aRowY[row]);
  m_aCursorX[row] += 20;
  // Steps of two leave a number free for the dim picture: the first card has 7, its dim 8, the
  // second card 9.
  m_nCounter += 2;
  picture->SetPriority(m_nCounter);
  picture->Show();
}

// Correct as of the last Refresh, so it has to be asked before the card flies and not after the
// play has been recorded.
kivPoint CribbageTrickDisplay::GetNextSlot(int seat) const { return m_aNext[seat == 1 ? 1 : 0]; }

// Lays the dim picture exactly over the card and copies place, priority and visibility into the
// state, from which RestoreDimming can rebuild it. Nothing happens for a hidden card or one that
// is already dimmed.
void CribbageTrickDisplay::Dim(int slot) {
  CribbageState* state = TheState();
  CribbageCardDisplay* card = m_apCards[slot];
  kivView* dim = m_apDims[slot];
  if (!state || !dim || !card->IsShown() || dim->IsShown()) return;
  dim->MoveTo(card->GetX(), card->GetY());
  dim->SetPriority(card->GetPriority() + 1);
  dim->Show();
  CribbageGameState& g = state->gameState;
  g.dimPositions[slot][0] = card->GetX();
  g.dimPositions[slot][1] = card->GetY();
  g.dimPriorities[slot] = card->GetPriority() + 1;
  g.dimShown[slot] = 1;
}

void CribbageTrickDisplay::DimAll() {
  // Dim skips a picture that is already shown, so old ones are hidden first; otherwise they would
  // stay at their former places.
  ClearDimming();
  for (int i = 0; i < 8; ++i) Dim(i);
}

void CribbageTrickDisplay::DimSeat(int seat) {
  CribbageState* state = TheState();
  if (!state) return;
  ClearDimming();
  for (int i = 0; i < 8; ++i) {
    const CardCode card = state->gameState.playedCards[i];
    if (card != EMPTY_CARD && state->GetCardOwner(card) == seat) Dim(i);
  }
}

// Clears only the shown flags in the state. The stored places remain but have no effect while a
// flag is 0.
void CribbageTrickDisplay::ClearDimming() {
  CribbageState* state = TheState();
  for (int i = 0; i < 8; ++i) {
    if (m_apDims[i]) m_apDims[i]->Hide();
    if (state) state->gameState.dimShown[i] = 0;
  }
}

// Uses the stored places alone and does not look at the cards, so it does not depend on the played
// cards having been drawn first.
void CribbageTrickDisplay::RestoreDimming() {
  CribbageState* state = TheState();
  if (!state) return;
  const CribbageGameState& g = state->gameState;
  for (int i = 0; i < 8; ++i) {
    kivView* dim = m_apDims[i];
    if (!dim) continue;
    dim->MoveTo(g.dimPositions[i][0], g.dimPositions[i][1]);
    dim->SetPriority(g.dimPriorities[i]);
    if (g.dimShown[i])
      dim->Show();
    else
      dim->Hide();
  }
}

// ---------------------------------------------------------------------------
// The count and the points just pegged.

void CribbageCountDisplay::Init() {
  kivView::Init();
  SetView(CRIBBAGE_COUNT_VIEW);
  SetPriority(1);
  MoveTo(186, 256);
  m_poText = MakeText(m_poText, TEXT_FONT, 75, 15, 202, 265, 2, JUSTIFY_CENTER | JUSTIFY_VCENTER);
  SetCount(0);
}

void CribbageCountDisplay::SetCount(int count) {
  if (!m_poText) return;
  char text[64];
  std::snprintf(text, sizeof text, GetString("SID_CRIBBAGE_COUNT_FORMAT"), count);
  m_poText->SetText(text);
}

void CribbageCountDisplay::Show() {
  // The count is read again at each showing, which is how the table's Refresh keeps it up to date
  // during the play.
  if (CribbageState* state = TheState()) SetCount(state->gameState.count);
  kivView::Show();
  if (m_poText) m_poText->Show();
}

void CribbageCountDisplay::Hide() {
  kivView::Hide();
  if (m_poText) m_poText->Hide();
}

void CribbagePegPointsDisplay::Show(bool heels, bool go, int goSeat) {
  CribbageState* state = TheState();
  if (!state) return;
  const CribbageGameState& g = state->gameState;
  const CribbagePlayScore& s = g.playScore;
  char lines[3][96] = {};
  int n = 0;
  auto add = [&](const char* sid, int value) {
    // Three lines fit the panel; a fourth is dropped.
    if (n < 3) std::snprintf(lines[n++], sizeof lines[0], GetString(sid), value);
  };
  // Heels go before a go, and a go before the score of a played card; only one of the three kinds
  // is shown at a time.
  if (heels) {
    add("SID_CRIBBAGE_HEELSFOR2", 2);
  } else if (go) {
    // A goSeat of -1 shows the go text that names no point; a real seat shows the go for 1.
    add(goSeat == -1 ? "SID_CRIBBAGE_GO" : "SID_CRIBBAGE_GOFOR1", 1);
  } else {
    if (s.fifteen) add("SID_CRIBBAGE_FIFTEENFOR_FORMAT", 2);
    if (s.pairs == 2) add("SID_CRIBBAGE_PAIRFOR_FORMAT", 2);
    if (s.pairs == 6) add("SID_CRIBBAGE_THREEFOR_FORMAT", 6);
    if (s.pairs == 12) add("SID_CRIBBAGE_FOURFOR_FORMAT", 12);
    // Runs of 3 to 7 pick their text by length less three: a run of 4 takes kRuns[1].
    if (s.run >= 3 && s.run <= 7) {
      static const char* const kRuns[5] = {"SID_CRIBBAGE_RUN3FOR_FORMAT", "SID_CRIBBAGE_RUN4FOR_FORMAT",
                                            "SID_CRIBBAGE_RUN5FOR_FORMAT", "SID_CRIBBAGE_RUN6FOR_FORMAT",
                                            "SID_CRIBBAGE_RUN7FOR_FORMAT"};
      add(kRuns[s.run - 3], s.run);
    }
    if (s.thirtyOne) add("SID_CRIBBAGE_31FOR_FORMAT", s.thirtyOne);
    if (s.lastCard) add("SID_CRIBBAGE_LASTCARDFOR_FORMAT", s.lastCard);
  }
  // Without a line to show the panel is left as it is, neither shown nor hidden.
  if (n == 0) return;
  // The panel stands on the side of the seat that scored, at y 225 for seat 1 and 325 for seat 0
  // once 60 is added. Heels turn the test round: they are shown for the seat that is not the
  // current player.
  int y = 0;
  if (heels)
    y = g.currentPlayer != 1 ? 165 : 265;
  else if (go)
    y = goSeat == -1 || goSeat == 1 ? 165 : 265;
  else
    y = g.currentPlayer == 1 ? 165 : 265;
  y += 60;
  // The views for one, two and three lines follow each other, so a fifteen with a pair uses the
  // second. A go or heels has one line.
  SetView(heels || go ? CRIBBAGE_PEG_POINTS_VIEW : CRIBBAGE_PEG_POINTS_VIEW + n - 1);
  MoveTo(308, y);
  SetPriority(50);
  kivView::Show();
  for (int i = 0; i < 3; ++i) {
    // An earlier showing may have had more lines, so the unused ones are hidden.
    if (i >= n) {
      if (m_apLines[i]) m_apLines[i]->Hide();
      continue;
    }
    m_apLines[i] = MakeText(m_apLines[i], TEXT_FONT, 150, 15, 308 + 15, y + 8 + 18 * i, 51, JUSTIFY_LEFT | JUSTIFY_VCENTER);
    if (!m_apLines[i]) continue;
    m_apLines[i]->SetText(lines[i]);
    m_apLines[i]->Show();
  }
}

void CribbagePegPointsDisplay::Hide() {
  kivView::Hide();
  for (kivText* line : m_apLines)
    if (line) line->Hide();
}

int CribbagePegPointsDisplay::CountShownLines() const {
  int n = 0;
  for (kivText* line : m_apLines)
    if (line && line->IsShown()) ++n;
  return IsShown() ? n : 0;
}

// ---------------------------------------------------------------------------
// The tray and the buttons.

CribbageTrayDisplay::~CribbageTrayDisplay() {
  // Goes through both arrays of card pictures, which belong to the tray. The label and the OK
  // button were made through the main plane and are not deleted here.
  for (CribbageCardDisplay** cards : {m_apSlots, m_apMoving})
    for (int i = 0; i < 2; ++i) {
      delete cards[i];
      cards[i] = nullptr;
    }
}

void CribbageTrayDisplay::Init() {
  kivView::Init();
  SetView(CRIBBAGE_TRAY_VIEW);
  SetPriority(1);
  MoveTo(257, 202);
  for (int i = 0; i < 2; ++i) {
    // The slot pictures show the chosen discards; the moving ones take their place after OK and
    // fly to the crib.
    for (CribbageCardDisplay** cards : {m_apSlots, m_apMoving}) {
      if (!cards[i]) cards[i] = new CribbageCardDisplay(0);
      cards[i]->SetCard(EMPTY_CARD);
      cards[i]->Hide();
    }
  }
  kivPlane* main = MainPlane();
  if (!m_poLabel && main)
    m_poLabel = main->AddText(nullptr, -1, GetString("SID_CRIBBAGE_CRIB"), LABEL_FONT, 256, 20, 263, 208, 2,
                              JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  if (m_poLabel) m_poLabel->SetFont(LABEL_FONT, -1, TEXT_GREY);
  if (!m_poOk && main)
    m_poOk = static_cast<CribbageTrayOkayButton*>(main->AddButton(new CribbageTrayOkayButton, CRIBBAGE_TRAY_OK_ID,
                                                                  CRIBBAGE_OK_VIEW, 352, 367, 2,
                                                                  GetString("SID_GENERIC_OK"), LABEL_FONT, -1, -1, -1,
                                                                  '\r'));
  // Starts disabled; Show enables it when exactly two cards are chosen.
  if (m_poOk) m_poOk->Disable();
}

// Decides from the state alone whether the tray belongs on the table; each Refresh asks it again.
bool CribbageTrayDisplay::IsWanted() {
  CribbageState* state = TheState();
  if (!state) return false;
  const CribbageGameState& g = state->gameState;
  // Two cards from each seat make four, and with four in the crib the choosing is over.
  if (!g.dealFinished || CountSlots(g.crib, 5) >= 4) return false;
  if (state->HasNoComputerSeat()) {
    // Nobody's picked-crib flag decides here: the tray stays while a person
    // still chooses, since its OK is the only way to give the crib cards.
    if (state->GetPickedCribCards(0) && state->GetPickedCribCards(1)) return false;
    return state->IsHumanChoosingCrib();
  }
  // Against the computer the tray waits until the computer has made its own choice.
  return state->HasComputerPickedCrib();
}

void CribbageTrayDisplay::Show() {
  CribbageState* state = TheState();
  if (!state) return;
  const CribbageGameState& g = state->gameState;
  const int n = CountSlots(g.discards, 2);
  kivView::Show();
  // While locked the moving pictures stand in for the slots, since the cards are on their way and
  // a Refresh must not draw them twice.
  if (m_bLocked) {
    for (int i = 0; i < 2; ++i) {
      m_apMoving[i]->Show();
      m_apSlots[i]->Hide();
    }
  } else {
    HideMovingCards();
    for (int i = 0; i < 2; ++i) {
      if (g.discards[i] != EMPTY_CARD)
        PlaceSlotCard(i, g.discards[i], 0);
      else
        m_apSlots[i]->Hide();
    }
  }
  if (m_poLabel) m_poLabel->Show();
  if (m_poOk) {
    m_poOk->SetEnabled(n == 2);
    m_poOk->Show();
  }
}

void CribbageTrayDisplay::PlaceSlotCard(int slot, CardCode card, int dx) {
  CribbageState* state = TheState();
  const int n = state ? CountSlots(state->gameState.discards, 2) : 0;
  CribbageCardDisplay* picture = m_apSlots[slot];
  // Slot 0 lies at x 297 and slot 1 at x 407; dx shifts the picture from there.
  picture->MoveTo(297 + 110 * slot + dx, 241);
  picture->SetCard(card);
  picture->SetFaceDown(false);
  picture->SetPriority(n + 10);
  picture->Show();
}

// The moving pictures are left visible on purpose: the OK click hides the tray just before they
// fly to the crib.
void CribbageTrayDisplay::Hide() {
  kivView::Hide();
  for (CribbageCardDisplay* card : m_apSlots)
    if (card) card->Hide();
  if (m_poLabel) m_poLabel->Hide();
  if (m_poOk) m_poOk->Hide();
}

// Copies card, place and priority of the two slots to the moving pictures. The crib script later
// finds its pictures by these card codes, so this has to come before ClickTrayOk. The lock lasts
// until HideMovingCards.
void CribbageTrayDisplay::LockSelection() {
  for (int i = 0; i < 2; ++i) {
    m_apMoving[i]->SetCard(m_apSlots[i]->GetCard());
    m_apMoving[i]->SetFaceDown(false);
    m_apMoving[i]->MoveTo(m_apSlots[i]->GetX(), m_apSlots[i]->GetY());
    m_apMoving[i]->SetPriority(m_apSlots[i]->GetPriority());
    m_apMoving[i]->Show();
  }
  m_bLocked = true;
}

void CribbageTrayDisplay::HideMovingCards() {
  for (CribbageCardDisplay* card : m_apMoving)
    if (card) card->Hide();
  m_bLocked = false;
}

IntRect CribbageTrayDisplay::GetTrayRect() { return {GetX(), GetY(), GetX() + GetWidth(), GetY() + GetHeight()}; }

void CribbageTrayOkayButton::Click() {
  CribbageState* state = TheState();
  // Tested here as well, so that two cards are sure to be chosen before anything is locked.
  if (!state || !cribbageDisplay || CountSlots(state->gameState.discards, 2) != 2) return;
  if (CribbageRoom* room = TheRoom(); room && room->IsScriptBusy()) return;
  cardtable::PlaySound(SOUND_OK);
  CribbageTrayDisplay* tray = cribbageDisplay->GetTray();
  // Lock, hide, then report: the moving pictures already cover the slots when the tray goes, and
  // they are ready when the crib script looks for them.
  tray->LockSelection();
  tray->Hide();
  cribbageDisplay->ClickTrayOk();
}

void CribbageGoButton::Click() {
  if (cribbageDisplay && IsEnabled()) cribbageDisplay->ClickGo();
}

// ---------------------------------------------------------------------------
// The table.

CribbageDisplay::CribbageDisplay(CribbageGame& game, CribbageRoom& room) : CardTableDisplay(game, room) {
  cribbageDisplay = this;
}

CribbageDisplay::~CribbageDisplay() {
  // Deletes the parts made here with new and the dialogs still open; deleting a null pointer does
  // nothing. The tray, the count, the points panel and the go button were added to the main plane
  // and are not deleted here.
  DeleteAll(m_apPlayers);
  delete m_poCrib;
  delete m_poTrick;
  delete m_poStock;
  delete m_poBoard;
  delete m_poStandings;
  delete m_poHandScore;
  delete m_poMuggins;
  delete m_poQuickCounts;
  delete m_poQuickMuggins;
  // Another display may have taken the global over in the meantime; its pointer must not be
  // cleared.
  if (cribbageDisplay == this) cribbageDisplay = nullptr;
}

// Builds the parts once, hidden, and leaves the drawing to Refresh. The order counts for the
// board: it needs its place before the holes are worked out, and the holes before the pegs are
// set.
void CribbageDisplay::Init() {
  if (KIVshell) KIVshell->SetWindowTitle(GetString("SID_CRIBBAGE_CRIBBAGE"));
  for (int seat = 0; seat < 2; ++seat) {
    m_apPlayers[seat] = new CribbagePlayerDisplay;
    m_apPlayers[seat]->Init(seat);
  }
  m_poStock = new CribbageStockDisplay;
  m_poStock->InitAt(77, 236, 50, -1);
  m_poStock->Hide();
  kivPlane* main = MainPlane();
  // Without a main plane the go button, tray, count and points panel stay null, which is why later
  // code tests them.
  if (main) {
    m_poGo = static_cast<CribbageGoButton*>(main->AddButton(new CribbageGoButton, CRIBBAGE_GO_BUTTON_ID,
                                                            CRIBBAGE_GO_VIEW, 193, 299, 1, nullptr, -1, -1, -1, -1,
                                                            'g'));
    m_poGo->Hide();
  }
  m_poCrib = new CribbageCribDisplay;
  m_poCrib->Init();
  m_poTrick = new CribbageTrickDisplay;
  m_poTrick->Init();
  if (main) {
    m_poTray = static_cast<CribbageTrayDisplay*>(
        main->AddView(new CribbageTrayDisplay, -1, CRIBBAGE_TRAY_VIEW, 257, 202, 1, 0, 255, false));
    m_poTray->Init();
    m_poTray->Hide();
    m_poCount = static_cast<CribbageCountDisplay*>(
        main->AddView(new CribbageCountDisplay, -1, CRIBBAGE_COUNT_VIEW, 186, 256, 1, 0, 255, false));
    m_poCount->Init();
    m_poCount->Hide();
    m_poPegPoints = static_cast<CribbagePegPointsDisplay*>(
        main->AddView(new CribbagePegPointsDisplay, -1, CRIBBAGE_PEG_POINTS_VIEW, 308, 325, 50, 0, 255, false));
    m_poPegPoints->Hide();
  }
  m_poBoard = new CribbageBoardDisplay;
  m_poBoard->SetViewAndInit(CribbageBoardView(m_rRoom.GetState() ? m_rRoom.GetState()->gameState.board : 0),
                            CRIBBAGE_BOARD_X, CRIBBAGE_BOARD_Y, CRIBBAGE_BOARD_PRIORITY, -1);
  // The holes are taken from the board's place, known only now.
  m_poBoard->BuildHoleTables();
  m_poBoard->ResetPegs();
  m_poStandings = new CribbageStandingsDialog;
  m_poStandings->Init();
  m_poStandings->Hide();
}

void CribbageDisplay::PlaceCharacters() {
  for (CribbagePlayerDisplay* player : m_apPlayers) {
    if (!player) continue;
    player->PlaceCharacter();
    player->ShowCharacter();
  }
}

void CribbageDisplay::UpdatePegTags() {
  for (CribbagePlayerDisplay* player : m_apPlayers)
    if (player) player->UpdatePegTag();
  // The board and its pegs follow the same choice, without moving a peg.
  if (m_poBoard) m_poBoard->UpdateViews();
}

// Draws the whole table from the state, so it can be called at any time after Init and as often as
// needed. Scripts change the state first and then call it.
void CribbageDisplay::Refresh() {
  CribbageState* state = m_rRoom.GetState();
  // The crib is made after the hands and the stock, so a null crib tells that Init has not got
  // that far.
  if (!state || !m_poCrib) return;
  const CribbageGameState& g = state->gameState;
  if (KIVshell) KIVshell->SetWindowTitle(GetString("SID_CRIBBAGE_CRIBBAGE"));
  // The marker shows the dealer here; with no valid dealer it is hidden.
  if (g.dealer < 0 || g.dealer > 1)
    m_rRoom.HideTurnMarker();
  else
    m_rRoom.ShowTurnMarker(g.dealer);
  for (CribbagePlayerDisplay* player : m_apPlayers) player->Refresh();
  const int stock = CountSlots(g.stock, 52);
  if (stock > 0)
    m_poStock->ShowStack(stock, g.starter != EMPTY_CARD ? g.starter : FACE_DOWN_CARD);
  else
    m_poStock->Hide();
  if (m_poCount && m_poGo) {
    // The count and the go button appear together from the play phase on. Whether the button can
    // be pressed is left to ShowGoButton.
    if (g.phase < CRIBBAGE_PHASE_PLAY) {
      m_poCount->Hide();
      m_poGo->Hide();
    } else {
      m_poCount->Show();
      m_poGo->Show();
    }
  }
  m_poCrib->Refresh();
  m_poTrick->Refresh();
  if (m_poBoard) m_poBoard->Show();
  if (m_poTray) {
    if (m_poTray->IsWanted())
      m_poTray->Show();
    else
      m_poTray->Hide();
  }
}

void CribbageDisplay::ShowGoButton(bool show, bool enable) {
  // The base class is told first, even when no button exists. From the play phase on, the next
  // Refresh shows the button again, whatever was asked here.
  CribbageTable::ShowGoButton(show, enable);
  if (!m_poGo) return;
  m_poGo->SetEnabled(enable);
  if (show)
    m_poGo->Show();
  else
    m_poGo->Hide();
}

void CribbageDisplay::HideHands() {
  CribbageTable::HideHands();
  for (CribbagePlayerDisplay* player : m_apPlayers)
    if (player) player->Refresh();
}

void CribbageDisplay::ClearTable() {
  ShowGoButton(false, false);
  if (m_poStock) m_poStock->Hide();
  if (m_poCount) m_poCount->Hide();
  HidePegPoints();
  ClearDimming();
}

void CribbageDisplay::RefreshCrib() {
  if (m_poCrib) m_poCrib->Refresh();
}

void CribbageDisplay::ShowPegPoints(bool heels, bool go, int goSeat) {
  if (m_poPegPoints) m_poPegPoints->Show(heels, go, goSeat);
}

void CribbageDisplay::HidePegPoints() {
  if (m_poPegPoints) m_poPegPoints->Hide();
}

void CribbageDisplay::DimAll() {
  if (m_poTrick) m_poTrick->DimAll();
}

void CribbageDisplay::DimSeat(int seat) {
  if (m_poTrick) m_poTrick->DimSeat(seat);
}

void CribbageDisplay::ClearDimming() {
  if (m_poTrick) m_poTrick->ClearDimming();
}

void CribbageDisplay::RestoreDimming() {
  if (m_poTrick) m_poTrick->RestoreDimming();
}

void CribbageDisplay::ResetPegs() {
  CribbageTable::ResetPegs();
  if (m_poBoard) m_poBoard->ResetPegs();
}

void CribbageDisplay::RestorePegs() {
  // Goes to the board directly instead of through ResetPegs, which would also run the base class's
  // reset. The pegs are put back first, then each seat's next peg is chosen.
  if (!m_poBoard) return;
  m_poBoard->ResetPegs();
  m_poBoard->ChooseNextPegs();
  m_poBoard->Show();
}

void CribbageDisplay::ShowStandings() {
  if (m_poStandings) m_poStandings->ShowResult();
  else CribbageTable::ShowStandings();
}

void CribbageDisplay::OpenHandScoreDialog(bool isCrib) {
  // One count at a time: the pointer stays set until OK calls DialogClosed or StopActivity drops
  // the dialog. The other three dialogs follow the same rule.
  if (m_poHandScore) return;
  m_poHandScore = new CribbageHandScoreDialog;
  m_poHandScore->Build(isCrib);
  m_poHandScore->Show();
}

void CribbageDisplay::OpenMugginsDialog(int points, bool isCrib) {
  if (m_poMuggins) return;
  m_poMuggins = new CribbageMugginsScoreDialog;
  // The real points go in with the dialog, which hands them back together with the entry when OK
  // settles the claim.
  m_poMuggins->Build(points, isCrib);
  m_poMuggins->MoveTo(430, 209);
  m_poMuggins->Show();
}

void CribbageDisplay::OpenQuickCountsDialog() {
  if (m_poQuickCounts) return;
  m_poQuickCounts = new CribbageQuickCountsDialog;
  m_poQuickCounts->Init();
  m_poQuickCounts->MoveTo(435, 215);
  m_poQuickCounts->Show();
}

void CribbageDisplay::OpenQuickMugginsDialog(int points, bool isCrib) {
  if (m_poQuickMuggins) return;
  m_poQuickMuggins = new CribbageQuickMugginsScoreDialog;
  m_poQuickMuggins->Build(points, isCrib);
  m_poQuickMuggins->MoveTo(350, 149);
  m_poQuickMuggins->Show();
}

// Only forgets the pointer; the dialog disposes of itself afterwards. A plane that matches none of
// the four changes nothing.
void CribbageDisplay::DialogClosed(kivPlane* dialog) {
  if (dialog == m_poHandScore) m_poHandScore = nullptr;
  if (dialog == m_poMuggins) m_poMuggins = nullptr;
  if (dialog == m_poQuickCounts) m_poQuickCounts = nullptr;
  if (dialog == m_poQuickMuggins) m_poQuickMuggins = nullptr;
}

void CribbageDisplay::RunMovePeg(bool advanceSeatAfter, bool pegOtherSeat) {
  m_rRoom.RunTurnScript(new CribbageMovePegScript(advanceSeatAfter, pegOtherSeat));
}

// Ends what is running before the table is used for something else: scripts and motions first,
// then the tray's flying cards and the open dialogs.
void CribbageDisplay::StopActivity() {
  StopCardTable(&m_rRoom, false);
  for (CribbagePlayerDisplay* player : m_apPlayers)
    if (player) player->StopMotions();
  if (m_poTray) m_poTray->HideMovingCards();
  // A count or claim left open belongs to the game that is ending: its OK
  // would score in the next one.
  for (kivPlane* dialog : std::initializer_list<kivPlane*>{m_poHandScore, m_poMuggins, m_poQuickCounts, m_poQuickMuggins})
    if (dialog) dialog->Dispose();
  // Dispose is called directly here, without DialogClosed, so the pointers have to be cleared by
  // hand or the destructor would delete the dialogs again.
  m_poHandScore = nullptr;
  m_poMuggins = nullptr;
  m_poQuickCounts = nullptr;
  m_poQuickMuggins = nullptr;
  // The standings belong to the display for its whole life and are only hidden.
  if (m_poStandings) m_poStandings->Hide();
}

void CribbageDisplay::RunDeal() { m_rRoom.RunTurnScript(new CribbageDealScript); }

void CribbageDisplay::RunMoveCardsToCrib(int seat, CardCode card1, CardCode card2) {
  m_rRoom.RunTurnScript(new CribbageMoveCardsToCribScript(seat, card1, card2));
}

void CribbageDisplay::RunPlayCard(int seat, CardCode card) {
  // Cleared before the flight starts and not only when the card lands, so the seat is not marked
  // as free to play while its card is under way.
  if (CribbageState* state = m_rRoom.GetState()) state->gameState.players[seat].mayPlay = 0;
  m_rRoom.RunTurnScript(new CribbagePlayCardScript(seat, card));
}

// ---------------------------------------------------------------------------
// The deal.

CribbageDealScript::CribbageDealScript()
    : CardDealScript(DECK_ACES_LOW, TheState() ? &TheState()->GetRandom() : nullptr, new CribbageCardDisplay(0)) {}

CribbageDealScript::~CribbageDealScript() {
  // Set even when the deal is dropped halfway, since the tray is not wanted while it is 0.
  if (CribbageState* state = TheState()) state->gameState.dealFinished = 1;
}

// The steps below use the state and the display without a test of their own, so they may run only
// while this is true.
bool CribbageDealScript::IsTableReady() { return TheState() && cribbageDisplay; }

void CribbageDealScript::BeforeDeal() {
  CribbageState* state = TheState();
  CribbageGameState& g = state->gameState;
  // The deal starts from empty hands: a game saved mid-deal and restored
  // deals again from the first card, not onto the cards already dealt.
  for (CribbagePlayerState& player : g.players) ClearCards(player.hand, 10);
  state->ClearDealtHands();
  // With two persons at one table both hands start face down; against the computer only the
  // person's hand is open.
  if (state->HasNoComputerSeat()) {
    g.players[0].handVisible = g.players[1].handVisible = 0;
  } else {
    g.players[state->GetComputerSeat()].handVisible = 0;
    g.players[state->GetHumanSeat()].handVisible = 1;
  }
}

int CribbageDealScript::Dealer() { return TheState()->gameState.dealer; }

int CribbageDealScript::NextSeat(int seat) { return CribbageState::Other(seat); }

kivPoint CribbageDealScript::DealerPlace(int dealer) { return CribbageSeatOrigin(dealer == 1 ? 1 : 0); }

void CribbageDealScript::ReadyFlight(CardDisplay& moving, int, int) { moving.SetPriority(DEAL_PRIORITY); }

kivPoint CribbageDealScript::LandingPlace(int seat, int round) { return CribbageCardPosition(seat, round); }

void CribbageDealScript::Land(int seat, CardCode card, bool animated) {
  CribbageState* state = TheState();
  state->AddToHand(seat, card);
  state->AddToDealtHand(seat, card);
  // Without animation the table is redrawn only on seat 0's cards, which saves every other redraw;
  // FinishDeal draws the final table in any case.
  if (seat == 0 || animated) cribbageDisplay->Refresh();
}

void CribbageDealScript::FinishDeal(LogicalDeck& rest) {
  CribbageState* state = TheState();
  CribbageGameState& g = state->gameState;
  int n = 0;
  while (!rest.IsEmpty() && n < 52) g.stock[n++] = rest.DealCard();
  cardtable::PlaySound(SOUND_CARD);
  // Cards land in the order they are dealt, and sorting comes only after the last, so no card
  // changes its slot during the deal.
  state->SortHand(g.players[0].hand);
  state->SortHand(g.players[1].hand);
  // The flag and the phase are set before Refresh, because the tray and the count are shown or
  // hidden by them.
  g.dealFinished = 1;
  g.phase = CRIBBAGE_PHASE_DISCARD;
  cribbageDisplay->Refresh();
  EndAnimation();
}

// ---------------------------------------------------------------------------
// Two cards into the crib.

namespace {
// The card being flown next, shared by every crib move.
int g_nCribCardCounter = 0;
}  // namespace

CribbageMoveCardsToCribScript::CribbageMoveCardsToCribScript(int seat, CardCode card1, CardCode card2)
    : m_nSeat(seat), m_aCards{card1, card2} {
  CribbageState* state = TheState();
  if (!state || !cribbageDisplay) return;
  CribbageGameState& g = state->gameState;
  const bool computer = !IsPlayerHuman(seat);
  // Both pictures are found before either card leaves the hand, which
  // shifts the hand's pictures.
  CribbagePlayerDisplay* player = cribbageDisplay->GetPlayer(seat);
  CribbageTrayDisplay* tray = cribbageDisplay->GetTray();
  for (int i = 0; i < 2; ++i) {
    const CardCode card = m_aCards[i];
    if (computer) {
      // The computer's cards fly from its hand and a person's from the tray's locked pictures. A
      // person's card given without the tray gets no picture, and the flight is then left out.
      m_apPictures[i] = player ? player->FindCardDisplay(card) : nullptr;
    } else if (HasCardCode(g.discards, 2, card)) {
      for (int k = 0; k < 2 && tray; ++k)
        if (tray->GetMovingCard(k)->GetCard() == card) m_apPictures[i] = tray->GetMovingCard(k);
    }
  }
  // The cards leave the discards or the hand now but enter the crib only in state 2. In between
  // the state lists them in neither place.
  for (const CardCode card : m_aCards) {
    if (HasCardCode(g.discards, 2, card)) {
      state->RemoveFromDiscards(card);
    } else if (HasCardCode(g.players[seat].hand, 10, card)) {
      // The computer's cards, or a person's given without the tray.
      state->RemoveFromHand(seat, card);
    } else {
      Assert("0", __FILE__, __LINE__);
    }
  }
  // The first pair takes slots 0 and 1, the second 2 and 3. The targets are fixed now, before the
  // crib itself changes.
  const int first = CountSlots(g.crib, 5) > 0 ? 2 : 0;
  CribbageCribDisplay* crib = cribbageDisplay->GetCrib();
  for (int i = 0; i < 2; ++i) {
    m_aTargets[i] = crib->GetSlotPosition(first + i);
    m_aPriorities[i] = crib->GetSlotPriority(first + i);
  }
}

void CribbageMoveCardsToCribScript::DoState() {
  CribbageState* state = TheState();
  if (!state || !cribbageDisplay) return;
  CribbageGameState& g = state->gameState;
  switch (GetState()) {
    case 0:
      // With a picture missing the script goes straight to state 2, which files the cards without
      // a flight.
      CueIn(m_apPictures[0] && m_apPictures[1] ? 1 : 2, 60);
      g_nCribCardCounter = 0;
      break;
    case 1: {
      // A cue meant for the room script can come before the first card
      // lands: it goes on until it does.
      const int i = g_nCribCardCounter;
      if (i < 0 || i > 1) {
        CueIn(2, 0);
        break;
      }
      if (i > 0 && m_apPictures[i - 1]->GetMotion()) {
        CueIn(1, -1);
        break;
      }
      // Counted up before the flight, so the next pass through this state takes the second card.
      ++g_nCribCardCounter;
      CribbageCardDisplay* picture = m_apPictures[i];
      const int speed = CribbageGameSpeed(0);
      picture->SetTicksPerStep(speed);
      picture->SetCard(FACE_DOWN_CARD);
      picture->SetFaceDown(true);
      picture->SetPriority(m_aPriorities[i]);
      picture->Show();
      // The next state is named before the motion starts, so a cue from the motion finds it set.
      // After the first card this state runs again, after the second the script goes on to 2.
      CueIn(i == 0 ? 1 : 2, -1);
      if (speed != 0) {
        cardtable::PlaySound(SOUND_CARD);
        picture->SetMotion(new kivMotionTo(this, m_aTargets[i].x, m_aTargets[i].y, false));
      } else {
        // No motion exists to cue the script here, so the sound is given the script instead.
        picture->MoveTo(m_aTargets[i].x, m_aTargets[i].y);
        cardtable::PlaySound(SOUND_CARD, this);
      }
      break;
    }
    case 2: {
      // A cue can arrive early here too; as long as either picture still moves the script goes on
      // waiting.
      for (CribbageCardDisplay* picture : m_apPictures) {
        if (picture && picture->GetMotion()) {
          CueIn(2, -1);
          return;
        }
      }
      for (CardCode card : m_aCards) state->AddToCrib(card);
      g.players[m_nSeat].pickedCribCards = 1;
      g.players[m_nSeat].choosingCrib = 0;
      if (CribbageTrayDisplay* tray = cribbageDisplay->GetTray()) {
        // Also releases the tray's lock, without which the next Show would bring up the old moving
        // cards.
        tray->HideMovingCards();
        tray->Hide();
      }
      // The crib's own pictures take over at the spots where the flown ones landed, and the
      // computer's hand pictures go back to the cards it has left.
      cribbageDisplay->Refresh();
      EndAnimation();
      break;
    }
    default:
      Assert("false", __FILE__, __LINE__);
      break;
  }
}

// ---------------------------------------------------------------------------
// A card played.

void CribbagePlayCardScript::DoState() {
  CribbageState* state = TheState();
  if (!state || !cribbageDisplay) return;
  CribbageGameState& g = state->gameState;
  CribbagePlayerDisplay* player = cribbageDisplay->GetPlayer(m_nSeat);
  switch (GetState()) {
    case 0: {
      if (!player) {
        CueIn(1, 0);
        break;
      }
      // A person's picture is looked up by the code it already shows. The computer's hand may be
      // hidden, so FindCardDisplay fills in the codes first and the card is then turned face up
      // for its flight.
      if (IsPlayerHuman(m_nSeat)) {
        for (int i = 0; i < 6 && !m_poMoving; ++i)
          if (player->GetCard(i)->GetCard() == m_nCard) m_poMoving = player->GetCard(i);
        if (!m_poMoving) {
          Assert("false", __FILE__, __LINE__);
          // The error is reported and the first picture flies instead, so the play still goes
          // through; state 1 records m_nCard, not the picture's code.
          m_poMoving = player->GetCard(0);
        }
      } else {
        m_poMoving = player->FindCardDisplay(m_nCard);
        if (!m_poMoving) {
          CueIn(1, 0);
          break;
        }
        m_poMoving->SetCard(m_nCard);
        m_poMoving->SetFaceDown(false);
        m_poMoving->Show();
      }
      const int speed = CribbageGameSpeed(4);
      // The place right after the seat's last played card, so the flight ends where Refresh will
      // draw the card.
      const kivPoint to = cribbageDisplay->GetTrick()->GetNextSlot(m_nSeat);
      m_poMoving->SetPriority(FLYING_PRIORITY);
      if (speed == 0) {
        m_poMoving->MoveTo(to.x, to.y);
        CueIn(1, 0);
        break;
      }
      // Set before the motion starts, so that its cue leads to state 1.
      CueIn(1, -1);
      cardtable::MoveCard(m_poMoving, to, speed, this);
      break;
    }
    case 1:
      // An early cue must not record the play while the card is still flying.
      if (m_poMoving && m_poMoving->GetMotion()) {
        CueIn(1, -1);
        break;
      }
      cardtable::PlaySound(SOUND_PLAY);
      g.players[m_nSeat].mayPlay = 0;
      // The play is recorded before Refresh, which then draws the card in the played row and puts
      // the flown picture back to work in the hand. The phase moves on to scoring last, just
      // before the room's script is cued.
      state->PlayCard(m_nSeat, m_nCard);
      cribbageDisplay->Refresh();
      g.phase = CRIBBAGE_PHASE_SCORE_PLAY;
      EndAnimation();
      break;
    default:
      Assert("false", __FILE__, __LINE__);
      break;
  }
}
