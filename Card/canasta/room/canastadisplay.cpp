/*
 * Draws the Canasta table from the shared rules state and turns the player's clicks and drops into
 * moves. Data flows one way on a refresh: CanastaDisplay::Refresh reads canastaState and sets the
 * hands, racks, score panel, piles and buttons to match. Input flows the other way: a card or pile
 * first asks canastaState whether the move is legal, then, in the lesson, whether the current step
 * expects it, then moves the lesson on and hands the move to canastaGame. Init must run before
 * Refresh, because a refresh fills card objects that Init created. While a card is dragged, the
 * melds under it are lit and stop taking clicks, and the drop or StopAnimations undoes that.
 */
#include "Card/canasta/room/canastadisplay.h"

#include <algorithm>
#include <cstdio>

#include "Card/cardroomscript.h"
#include "Card/canasta/canastaai.h"
#include "Card/canasta/canastagame.h"
#include "Card/canasta/room/canastaroom.h"
#include "Card/cardroom.h"
#include "Card/cardtabledisplay.h"
#include "host/host.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivrect.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"
#include "shell/character.h"
#include "shell/room.h"
#include "shell/shell.h"
#include "shell/util.h"

CanastaDisplay* canastaDisplay = nullptr;

namespace {

constexpr int N = CANASTA_MAX_CARDS;
// A held card must cover everything it is dragged across, so this lies above the buttons (500) and
// the fanned meld cards (530 plus their index); resting hand cards start at 10.
constexpr int PRESSED_PRIORITY = 560;
constexpr int MELD_CARD_PRIORITY = 530;
constexpr int DIGIT_PRIORITY = 7;
constexpr int CHARACTER_PRIORITY = 300;
constexpr int BUTTON_PRIORITY = 500;
// South's hand: the top of the menu bar along the window's foot, the foot of
// the team's melds above the hand, and a card's height.
constexpr int SOUTH_HAND_FOOT = 555;
constexpr int SOUTH_MELDS_FOOT = 427;
constexpr int SOUTH_CARD_HEIGHT = 113;
constexpr int SOUTH_MIN_STEP = 15;

// Indexed by seat. The seats at the bottom and top step across the window and the two at the sides
// step down it, so one of the two steps is zero and GetHandPlaces can use their sum as the
// distance between cards.
constexpr CanastaHandLayout kLayouts[4] = {
    {170, 416, 280, 435, 280, 435, 20, 0, 315},
    {8, 170, 15, 90, 15, 265, 0, 20, 350},
    {270, 5, 370, 1, 370, 1, 20, 0, 350},
    {692, 195, 675, 115, 675, 275, 0, 20, 320},
};

// Offsets of the meld displays from their rack, by row (2 to 14).
constexpr int kRackOffsets[2][CANASTA_ROWS][2] = {
    {{0, 0}, {0, 0}, {6, 5}, {282, 5}, {76, 6}, {120, 5}, {164, 5}, {208, 5}, {10, 51}, {54, 51}, {98, 51},
     {142, 51}, {186, 51}, {230, 51}, {278, 51}},
    {{0, 0}, {0, 0}, {54, 4}, {54, 280}, {54, 74}, {54, 118}, {54, 162}, {54, 206}, {8, 8}, {8, 52}, {8, 96},
     {8, 140}, {8, 184}, {8, 228}, {8, 276}},
};
// Indexed by team, like kRackOffsets. A slot's place is the sum of both tables: team 0, row 4 lies
// at 285 + 76 = 361 across and 329 + 6 = 335 down.
constexpr int kRackX[2] = {285, 155};
constexpr int kRackY[2] = {329, 102};

Shell* TheShell() { return GetShell(); }

// Null before the shell exists, so callers test the result before adding or reading anything.
kivPlane* MainPlane() { return KIVshell ? KIVshell->pMainPlane : nullptr; }

bool IsTutorial() {
  Room* room = GetCurrentRoom();
  return room && room->IsTutorialActive();
}

// A missing room counts as busy, so the input checks built on this refuse the player instead of
// reaching for a room that is not there.
bool IsBusy() { return !canastaRoom || canastaRoom->IsScriptBusy(); }

bool IsHuman(int seat) { return canastaState && canastaState->IsHuman(seat); }

void PlaySound(int sound) {
  cardtable::PlaySound(sound);
}

void ShowReason(int reason) {
  if (canastaState) canastaState->ShowInvalidPlayMessage(reason);
}

// The tutorial moves on to its next step before an expected move.
void TutorialStep() {
  if (IsTutorial() && canastaRoom) canastaRoom->GetTutorialStep();
}

using cardtable::ShowOrHide;

}  // namespace

// ---------------------------------------------------------------------------
// The layout.

void CanastaDisplay::GetHandLayout(int seat, CanastaHandLayout& out) { out = kLayouts[seat & 3]; }

// A row outside the table falls back to the black threes' slot. That also covers rows 0 and 1,
// whose offsets in kRackOffsets are mere placeholders.
void CanastaDisplay::GetMeldSlotPosition(int team, int row, int& x, int& y, int32_t& picture) {
  team &= 1;
  if (row < CANASTA_BLACK_THREE_ROW || row >= CANASTA_ROWS) row = CANASTA_BLACK_THREE_ROW;
  x = kRackX[team] + kRackOffsets[team][row][0];
  y = kRackY[team] + kRackOffsets[team][row][1];
  picture = row == CANASTA_BLACK_THREE_ROW ? CANASTA_BLACK_THREES_EMPTY_VIEW
            : row == CANASTA_RED_THREE_ROW ? CANASTA_RED_THREES_EMPTY_VIEW
                                           : CANASTA_MELD_EMPTY_VIEW;
}

// ---------------------------------------------------------------------------
// A card.

bool CanastaCardDisplay::CanPlay() {
  if (!canastaState || IsBusy()) return false;
  const int owner = GetOwner();
  if (!IsHuman(owner) || canastaState->GetCurrentPlayer() != owner) return false;
  // The turn order is enforced here: until the seat has drawn, its hand cards cannot be played,
  // while the two piles test the same flag the other way round and stop accepting clicks once it
  // is set.
  if (!canastaState->m_oRecord.seats[owner & 3].hasDrawn) return false;
  if (canastaState->IsPileTakeComplete(owner)) return false;
  // Step 0 of the lesson leaves the hand inert. At other steps any card may be picked up, and the
  // click or drop decides whether it is the expected one.
  if (IsTutorial()) return canastaDisplay && canastaDisplay->GetTutorialStep() != 0;
  return true;
}

// A refresh gives hand cards their resting priority again. A card still held ignores that value
// and stays on top, so it does not slip under its neighbours in the middle of a drag.
void CanastaCardDisplay::SetPriority(int priority) {
  CardDisplay::SetPriority(IsPressed() ? PRESSED_PRIORITY : priority);
}

// Runs on each mouse move and shows where a held card could land. The held card turns translucent
// so that the slot beneath stays visible. The lighting goes by the kind of card alone, apart from
// black threes, so a lit slot is a hint and DropAt still asks the rules.
void CanastaCardDisplay::MouseMove(kivEvent& event) {
  if (IsBusy()) return;
  CardDisplay::MouseMove(event);
  if (!IsPressed()) {
    SetAlpha(255);
    return;
  }
  SetAlpha(150);
  if (!canastaState || !canastaDisplay) return;
  const CardCode card = GetCard();
  const int owner = GetOwner();
  CanastaMeldRackDisplay* rack = canastaDisplay->GetRack(CanastaState::TeamOf(owner));
  if (!rack || CanastaState::IsRedThree(card)) return;
  // Lights the slot under the pointer and darkens it again once the pointer leaves. A lit slot
  // also stops accepting clicks, which makes CanastaMeldDisplay::WantsEvent refuse the mouse
  // events of the drag. DropAt and ResetMeldClickFlags turn the flag back on.
  auto mark = [&](int row) {
    CanastaMeldDisplay* meld = rack->GetMeld(row);
    if (!meld) return false;
    const bool over = meld->Contains(event.m_nX, event.m_nY);
    meld->SetState(over ? BUTTON_HIGHLIGHTED : BUTTON_NORMAL);
    meld->SetAcceptsClicks(!over);
    return over;
  };
  if (CanastaState::IsBlackThree(card)) {
    if (canastaState->CanMeldBlackThrees(owner)) mark(CANASTA_BLACK_THREE_ROW);
    return;
  }
  if (!CanastaState::IsWildCard(card)) {
    if (GetRank(card) >= 4 && GetRank(card) <= ACEHIGH) mark(GetRank(card));
    return;
  }
  // A wild card may go on any natural row, so all of them are tested. When one is lit, its
  // neighbour is darkened and skipped: with row 6 lit, row 7 is cleared and the loop goes on at
  // row 8. The test against ACEHIGH keeps the last row from reaching past the rack.
  for (int row = 4; row <= ACEHIGH; ++row) {
    if (!mark(row) || row + 1 > ACEHIGH) continue;
    // One row lit at a time: the next one is left dark.
    if (CanastaMeldDisplay* next = rack->GetMeld(row + 1)) {
      next->SetState(BUTTON_NORMAL);
      next->SetAcceptsClicks(true);
    }
    ++row;
  }
}

// A click melds the card on the row that its rank implies. A wild card has no such row, so
// clicking it does nothing and it has to be dragged to a meld.
void CanastaCardDisplay::OnClick() {
  if (!canastaState || !canastaGame) return;
  const CardCode card = GetCard();
  const int owner = GetOwner();
  if (CanastaState::IsWildCard(card)) return;
  int row = CanastaGame::RowOfCard(card);
  // A black three that cannot be melded now is put to CanMeld under its plain rank instead of the
  // black threes' row, so the refusal and its reason come from the ordinary check.
  if (CanastaState::IsBlackThree(card) && !canastaState->CanMeldBlackThrees(owner)) row = GetRank(card);
  int reason = CANASTA_OK;
  if (!canastaState->CanMeld(owner, card, row, reason)) {
    ShowReason(reason);
    return;
  }
  // The rules are asked before the lesson, so an illegal card gets its real reason and the
  // lesson's message is kept for legal moves that the step does not want. The check must also come
  // before TutorialStep, which moves the lesson past the step being checked.
  if (IsTutorial() && canastaDisplay && !canastaDisplay->TutorialAllowsCard(owner, card, true)) {
    ShowReason(CANASTA_TUTORIAL_MUST_PLAY_HIGHLIGHTED);
    return;
  }
  TutorialStep();
  canastaGame->PlayCard(owner, card, row);
}

// Without a main plane the drop is taken to be at (-1, -1), which lies outside all the meld slots.
void CanastaCardDisplay::OnDrop() {
  SetAlpha(255);
  kivPlane* plane = MainPlane();
  DropAt(plane ? plane->GetMouseX() : -1, plane ? plane->GetMouseY() : -1);
}

// Resolves a drop. The discard area is tested first and so wins over a meld slot at the same
// point; after that the kind of card decides which rows are tried. A completed meld or discard
// returns early, and all other paths reach RestoreDragStart, so a refused or stray card goes back
// to where the drag began.
void CanastaCardDisplay::DropAt(int x, int y) {
  if (!canastaState || !canastaGame || !canastaDisplay) {
    RestoreDragStart();
    return;
  }
  const CardCode card = GetCard();
  const int owner = GetOwner();
  CanastaMeldRackDisplay* rack = canastaDisplay->GetRack(CanastaState::TeamOf(owner));
  int reason = CANASTA_OK;
  // A move the rules allow but the lesson does not expect is refused too.
  auto tryMeld = [&](int row, bool wild) {
    if (!canastaState->CanMeld(owner, card, row, reason)) {
      ShowReason(reason);
      return false;
    }
    // A natural card dropped on its meld is the lesson's meld only when the
    // step melds it (as a click would), not when it discards it.
    const bool allowed = !IsTutorial() || (wild ? canastaDisplay->TutorialAllowsWildMeld(owner, card, row)
                                                : canastaDisplay->TutorialAllowsCard(owner, card, true));
    if (!allowed) {
      ShowReason(CANASTA_TUTORIAL_MUST_PLAY_HIGHLIGHTED);
      return false;
    }
    TutorialStep();
    canastaGame->OnCardPlayed(owner, card, row);
    return true;
  };
  // Tests whether the drop hit the row's slot and, hit or not, removes the light and the click
  // block that MouseMove may have left on it. It therefore has to run before tryMeld, even for a
  // move that is then refused.
  auto over = [&](int row) {
    CanastaMeldDisplay* meld = rack ? rack->GetMeld(row) : nullptr;
    if (meld) {
      meld->SetState(BUTTON_NORMAL);
      meld->SetAcceptsClicks(true);
    }
    return meld && meld->Contains(x, y);
  };
  // All four edges belong to the discard area, whereas a meld slot's right and bottom edges lie
  // just outside it (see CanastaMeldDisplay::Contains).
  if (x >= CANASTA_DISCARD_LEFT && x <= CANASTA_DISCARD_RIGHT && y >= CANASTA_DISCARD_TOP &&
      y <= CANASTA_DISCARD_BOTTOM) {
    if (!canastaState->CanDiscard(owner, card, reason)) {
      ShowReason(reason);
    } else if (IsTutorial() && !canastaDisplay->TutorialAllowsDiscard(owner, card)) {
      ShowReason(CANASTA_TUTORIAL_MUST_PLAY_HIGHLIGHTED);
    } else {
      TutorialStep();
      canastaGame->OnCardDiscarded(owner, card);
      return;
    }
  } else if (!CanastaState::IsWildCard(card) && GetRank(card) >= 4 && GetRank(card) <= ACEHIGH) {
    if (over(GetRank(card)) && tryMeld(GetRank(card), false)) return;
  } else if (CanastaState::IsWildCard(card)) {
    // A refusal does not end the search: the rows that follow are still darkened and tried. A
    // successful meld returns at once.
    for (int row = 4; row <= ACEHIGH; ++row)
      if (over(row) && tryMeld(row, true)) return;
  } else if (CanastaState::IsBlackThree(card) && canastaState->CanMeldBlackThrees(owner)) {
    if (over(CANASTA_BLACK_THREE_ROW) && tryMeld(CANASTA_BLACK_THREE_ROW, false)) return;
  }
  RestoreDragStart();
}

// ---------------------------------------------------------------------------
// A seat.

CanastaPlayerDisplay::~CanastaPlayerDisplay() {
  DeleteAll(m_apCards);
}

// Creates the seat's card objects once, empty and hidden. Refresh later reuses them for whatever
// the hand holds, so cards are not created or deleted during play.
void CanastaPlayerDisplay::Init(int seat) {
  m_nSeat = seat & 3;
  if (Shell* shell = TheShell()) {
    if (Character* character = shell->GetCharacter(m_nSeat)) {
      character->SetPriority(CHARACTER_PRIORITY);
      character->MoveTo(kLayouts[m_nSeat].characterX, kLayouts[m_nSeat].characterY);
    }
  }
  for (CanastaCardDisplay*& card : m_apCards) {
    card = new CanastaCardDisplay(m_nSeat);
    card->SetDesign(m_nSeat);
    card->SetCard(EMPTY_CARD);
    card->Hide();
  }
}

void CanastaPlayerDisplay::PlaceCharacter() {
  Shell* shell = TheShell();
  Character* character = shell ? shell->GetCharacter(m_nSeat) : nullptr;
  if (!character) return;
  character->SetPriority(CHARACTER_PRIORITY);
  character->MoveTo(kLayouts[m_nSeat].characterX, kLayouts[m_nSeat].characterY);
  character->Show(false, 0);
}

// The shown card with the highest priority is the one drawn over the rest. On equal priorities the
// earlier card in the array is kept, because the comparison is strict.
CanastaCardDisplay* CanastaPlayerDisplay::TopShown() {
  CanastaCardDisplay* top = nullptr;
  for (CanastaCardDisplay* card : m_apCards)
    if (card && card->IsShown() && (!top || card->GetPriority() > top->GetPriority())) top = card;
  return top;
}

// With no card shown, the layout's empty target stands in, so callers get a usable position for an
// empty hand too.
int CanastaPlayerDisplay::GetTopCardX() {
  CanastaCardDisplay* top = TopShown();
  return top ? top->GetX() : kLayouts[m_nSeat].emptyTargetX;
}

int CanastaPlayerDisplay::GetTopCardY() {
  CanastaCardDisplay* top = TopShown();
  return top ? top->GetY() : kLayouts[m_nSeat].emptyTargetY;
}

CanastaCardDisplay* CanastaPlayerDisplay::FindCard(CardCode card) const {
  return FindShownCard(m_apCards, card);
}

void CanastaPlayerDisplay::StopMotions() {
  StopAllMotions(m_apCards);
}

// Works out a position and a priority for each of the n cards without touching any display object.
// South's hand is laid out in columns by rank and the others in one line. The caller supplies room
// for n places, and South's cards must come sorted by rank, since a card joins a column only when
// the card just before it has the same rank.
void CanastaDisplay::GetHandPlaces(int seat, const CardCode* hand, int n, bool faceUp, CanastaHandPlace* out) {
  const CanastaHandLayout& layout = kLayouts[seat & 3];
  if (seat == 0) {
    // Columns by rank: up to four cards 30 pixels apart, a fifth card of a
    // rank opening a second column.
    int counts[16] = {};
    // The mask keeps the index inside the 16 counters whatever rank comes back.
    for (int i = 0; i < n; ++i) ++counts[GetRank(hand[i]) & 15];
    int columns = 0;
    // A rank with one to four cards takes one column and a rank with five or more takes two. Two
    // columns hold eight cards, which is all that Canasta's two packs have of one rank.
    for (int rank = 2; rank <= 15; ++rank) columns += (counts[rank] > 0) + (counts[rank] > 4);
    // The step shrinks one pixel at a time until the columns fit. With 17 columns, 16 * 20 = 320
    // exceeds South's extent of 315, so the step becomes 19 and the columns span 304.
    int dx = layout.stepX;
    while ((columns - 1) * dx > layout.maxExtent) --dx;
    // The deepest column ends above the menu bar along the window's foot
    // (the bar is drawn over whatever lies under it): its cards close up
    // to the foot of the team's melds, then, still showing enough of each
    // card to take hold of it, the columns rise.
    int depth = 1;
    for (int rank = 2; rank <= 15; ++rank) depth = std::max(depth, std::min(counts[rank], 4));
    int top = layout.firstCardY, stepY = 30;
    // For two cards deep, 435 + 30 + 113 = 578 passes 555, so the step becomes 15 and the top 427.
    // For four deep, 15 / 3 = 5 is raised to the minimum of 15 and the top rises to 397. A depth
    // of one ends at 548 and skips this block, which is what keeps the division by depth - 1 from
    // dividing by zero.
    if (top + (depth - 1) * stepY + SOUTH_CARD_HEIGHT > SOUTH_HAND_FOOT) {
      stepY = std::max(SOUTH_MIN_STEP, (SOUTH_HAND_FOOT - SOUTH_CARD_HEIGHT - SOUTH_MELDS_FOOT) / (depth - 1));
      top = SOUTH_HAND_FOOT - SOUTH_CARD_HEIGHT - (depth - 1) * stepY;
    }
    // Starts one step to the left because the first card always opens a column, and opening a
    // column adds the step.
    int x = layout.firstCardX - dx, y = top, inColumn = 0;
    for (int i = 0; i < n; ++i) {
      if (i > 0 && GetRank(hand[i]) == GetRank(hand[i - 1]) && inColumn < 4) {
        y += stepY;
        ++inColumn;
      } else {
        x += dx;
        y = top;
        inColumn = 1;
      }
      // Priorities rise with the index, so in a column each lower card covers the one above it and
      // leaves that card's top strip visible. GetTopCardX and GetTopCardY rely on these priorities
      // to find the front card.
      out[i] = {x, y, i + 10};
    }
    return;
  }
  int dx = layout.stepX, dy = layout.stepY;
  // Card backs carry nothing to read, so hidden hands are packed at 8 pixels or less.
  if (!faceUp) {
    if (dx > 8) dx = 8;
    if (dy > 8) dy = 8;
  }
  // Tightens the line until it fits or the step is down to one pixel, where it stops even if the
  // hand is still too long. Twenty open cards at 20 pixels need 380 of 350; the step falls to 18,
  // which needs 342.
  while ((n - 1) * (dx + dy) > layout.maxExtent) {
    if (dx > 1) --dx;
    if (dy > 1) --dy;
    if (dx <= 1 && dy <= 1) break;
  }
  int x = layout.firstCardX, y = layout.firstCardY;
  // Centres the hands at the sides within their extent. Twenty hidden cards at 8 pixels take 152
  // of 350, so the line starts 99 pixels lower.
  if (seat == 1 || seat == 3) y += (layout.maxExtent - (n - 1) * (dx + dy)) / 2;
  // In these two cases the first place is on top: with n cards it gets priority n + 9 and the last
  // place gets 10. For seat 3 this goes together with Refresh, which deals its open hand into the
  // places backwards; changing one without the other would alter which cards cover which.
  const bool reversed = (seat == 1 && !faceUp) || (seat == 3 && faceUp);
  for (int i = 0; i < n; ++i) {
    out[i] = {x, y, reversed ? n + 9 - i : i + 10};
    x += dx;
    y += dy;
  }
}

// Rebuilds the seat from the rules state. All cards are hidden first, so those left over from a
// longer hand vanish, and then the first n are filled, placed and shown. This reads entries 0 to n
// - 1 and so relies on the filled slots of a hand coming before the empty ones.
void CanastaPlayerDisplay::Refresh() {
  if (!canastaState) return;
  PlaceCharacter();
  for (CanastaCardDisplay* card : m_apCards) card->Hide();
  const CardCode* hand = canastaState->GetPlayerHand(m_nSeat);
  const int n = CanastaState::CountFilled(hand, N);
  // South's cards are always open; the other hands are turned up once the hand is over.
  const bool faceUp = m_nSeat == 0 || canastaState->IsHandOver();
  CanastaHandPlace places[N];
  CanastaDisplay::GetHandPlaces(m_nSeat, hand, n, faceUp, places);
  for (int i = 0; i < n; ++i) {
    CanastaCardDisplay* card = m_apCards[i];
    if (faceUp) {
      // Seat 3's open hand is read from its end, so its last card lands in the first place, the
      // one GetHandPlaces puts on top.
      card->SetCard(hand[m_nSeat == 3 ? n - 1 - i : i]);
      card->SetFaceDown(false);
      card->SetDesign(m_nSeat);
    } else {
      card->SetCard(FACE_DOWN_CARD);
      card->SetFaceDown(true);
      card->SetDesign((m_nSeat + 2) % 4);
    }
    card->SetPriority(places[i].priority);
    card->MoveTo(places[i].x, places[i].y);
    card->Show();
  }
}

// ---------------------------------------------------------------------------
// A meld.

CanastaMeldDisplay::~CanastaMeldDisplay() {
  // A plane that disposed of its cast before the meld went has deleted the
  // cards already.
  kivPlane* plane = GetPlane();
  for (CanastaCardDisplay*& card : m_apCards) {
    if (card && (!plane || plane->GetCast().Contains(card))) delete card;
    card = nullptr;
  }
}

// Must follow AddButton, because the label and the digits are placed relative to the button's own
// position. They are separate views on the main plane, not parts of the button, so Hide and Show
// have to handle them one by one.
void CanastaMeldDisplay::Setup(int team, int row) {
  m_nTeam = team;
  m_nRow = row;
  kivPlane* main = MainPlane();
  if (main) {
    const int x = GetX(), y = GetY();
    m_poRankLabel = main->AddView(nullptr, -1, CANASTA_RANK_LABEL_VIEW, x, y, DIGIT_PRIORITY, row >= 4 ? row - 4 : 0,
                                  255, false);
    m_poCountDigit = main->AddView(nullptr, -1, CANASTA_DIGIT_VIEW, x + 18, y + 25, DIGIT_PRIORITY, 0, 255, false);
    m_poWildDigit = main->AddView(nullptr, -1, CANASTA_DIGIT_VIEW, x + 31, y + 25, DIGIT_PRIORITY, 0, 255, false);
    // The tens digit is fixed at 1, which serves counts from 10 to 19; Show only decides whether
    // it appears.
    m_poTensDigit = main->AddView(nullptr, -1, CANASTA_DIGIT_VIEW, x + 4, y + 25, DIGIT_PRIORITY, 1, 255, false);
  }
  for (CanastaCardDisplay*& card : m_apCards) {
    card = new CanastaCardDisplay(team);
    card->SetCard(EMPTY_CARD);
    card->Hide();
  }
  Hide();
  Show();
}

bool CanastaMeldDisplay::Contains(int x, int y) {
  return x >= GetX() && y >= GetY() && x < GetX() + GetWidth() && y < GetY() + GetHeight();
}

void CanastaMeldDisplay::Hide() {
  kivButton::Hide();
  for (kivView* digit : {m_poCountDigit, m_poWildDigit, m_poTensDigit})
    if (digit) digit->Hide();
  // Rows from 4 up keep their rank label on the table even while the rest of the slot is hidden;
  // the two rows of threes have none to show.
  if (m_poRankLabel && m_nRow < 4) m_poRankLabel->Hide();
  for (CanastaCardDisplay* card : m_apCards)
    if (card) card->Hide();
}

// Rebuilds the slot from the rules state. It hides all the parts first and then shows just those
// the row's contents call for, so nothing from an earlier count stays behind; without a state the
// slot remains hidden.
void CanastaMeldDisplay::Show() {
  kivButton::Show();
  Hide();
  if (!canastaState) return;
  const CardCode* meld = canastaState->GetMeldRow(m_nTeam, m_nRow);
  const int n = canastaState->GetRowCount(m_nTeam, m_nRow);
  const int wild = CanastaState::CountWildCards(meld, CANASTA_ROW_SLOTS);
  const int x = GetX(), y = GetY();
  if (m_poRankLabel && m_nRow >= 4) m_poRankLabel->Show();
  if (m_nRow == CANASTA_BLACK_THREE_ROW || m_nRow == CANASTA_RED_THREE_ROW) {
    const bool black = m_nRow == CANASTA_BLACK_THREE_ROW;
    if (n == 0) {
      SetView(black ? CANASTA_BLACK_THREES_EMPTY_VIEW : CANASTA_RED_THREES_EMPTY_VIEW);
      // An empty red threes slot is always drawn, while an empty black threes slot appears only
      // when CanMeldBlackThrees holds for the seat with the team's number.
      if (!black || canastaState->CanMeldBlackThrees(m_nTeam)) kivButton::Show();
      return;
    }
    SetView(black ? CANASTA_BLACK_THREES_VIEW : CANASTA_RED_THREES_VIEW);
    kivButton::Show();
    if (m_poCountDigit) {
      m_poCountDigit->SetCel(n % 10);
      m_poCountDigit->MoveTo(x + 18, y + 25);
      m_poCountDigit->Show();
    }
    return;
  }
  // One to six cards use the meld picture and seven or more the canasta picture. The version with
  // wild cards must be the very next picture number, since it is reached by adding one.
  int32_t view = n == 0 ? CANASTA_MELD_EMPTY_VIEW : n < 7 ? CANASTA_MELD_VIEW : CANASTA_CANASTA_VIEW;
  if (wild > 0) ++view;
  SetView(view);
  kivButton::Show();
  if (m_poCountDigit && n > 0) {
    m_poCountDigit->SetCel(n % 10);
    // The units digit moves aside for the wild count. Five cards with two wild show 5 at x + 8 and
    // 2 at x + 31; twelve with three wild show the tens digit at x + 4, 2 at x + 11 and 3 at x +
    // 31. Without wild cards the units digit stays at x + 18.
    m_poCountDigit->MoveTo(wild > 0 ? (n >= 10 ? x + 11 : x + 8) : x + 18, y + 25);
    m_poCountDigit->Show();
  }
  if (m_poTensDigit && n >= 10) m_poTensDigit->Show();
  if (m_poWildDigit && wild > 0) {
    m_poWildDigit->SetCel(wild % 10);
    m_poWildDigit->Show();
  }
}

// The fan of cards is tied to the pressed state: holding the button spreads the meld, and any
// other state, including the highlight set during a drag, puts the fan away.
void CanastaMeldDisplay::SetState(int state) {
  if (state == BUTTON_PRESSED)
    ShowCards();
  else
    HideCards();
  kivButton::SetState(state);
}

void CanastaMeldDisplay::ShowCards() {
  if (!canastaState) return;
  const CardCode* meld = canastaState->GetMeldRow(m_nTeam, m_nRow);
  const int n = canastaState->GetRowCount(m_nTeam, m_nRow);
  // Moves the long fans of certain slots up or down. For team 0 with eight cards, the first card
  // lies at -70 + 10 - 120 = -180 from the slot's top.
  int shift = 0;
  if (m_nTeam == 0) {
    shift = n > 7 ? -70 : 0;
  } else if (m_nRow == 8 && n > 7) {
    shift = 50;
  } else if (m_nRow == 9 && n > 9) {
    shift = 40;
  } else if ((m_nRow == 14 && n > 6) || (m_nRow == 13 && n > 9)) {
    shift = -70;
  }
  for (int i = 0; i < n && i < CANASTA_ROW_SLOTS; ++i) {
    CanastaCardDisplay* card = m_apCards[i];
    card->SetCard(meld[i]);
    card->SetFaceDown(false);
    card->SetDesign(0);
    card->SetPriority(MELD_CARD_PRIORITY + i);
    // The cards are 30 pixels apart and start 15 higher for each card held, which keeps the fan
    // centred near the slot. Four cards start at -50, -20, 10 and 40 from its top, before any
    // shift.
    card->MoveTo(GetX() + 42, GetY() + shift + 10 + 30 * i - 15 * n);
    card->Show();
  }
}

void CanastaMeldDisplay::HideCards() {
  for (CanastaCardDisplay* card : m_apCards)
    if (card) card->Hide();
}

// Decides whether the meld may react to the mouse. It refuses during the lesson, while a drag has
// blocked the slot, and while any of South's cards is held, so that passing over a meld with a
// card does not fan it open.
bool CanastaMeldDisplay::WantsEvent(kivEvent& event) {
  if (IsTutorial() || !m_bAcceptsClicks || !canastaState || !canastaDisplay) return false;
  if (CanastaPlayerDisplay* south = canastaDisplay->GetPlayer(0))
    for (int i = 0; i < N; ++i)
      if (south->GetCard(i) && south->GetCard(i)->IsPressed()) return false;
  if (!event.m_bClaimed)
    return IsHuman(canastaState->GetCurrentPlayer()) && !IsBusy() && canastaState->GetRowCount(m_nTeam, m_nRow) > 0 &&
           kivButton::WantsEvent(event);
  // An event claimed elsewhere is not taken, but it still serves to reset the meld once the
  // pointer has left it, so a fan does not stay open.
  if (!Contains(event.m_nX, event.m_nY) && GetState() != BUTTON_NORMAL) SetState(BUTTON_NORMAL);
  return false;
}

// ---------------------------------------------------------------------------
// A rack.

void CanastaMeldRackDisplay::Init(int team) {
  m_nTeam = team & 1;
  kivPlane* main = MainPlane();
  if (!main) return;
  m_poBackground = main->AddView(nullptr, -1, m_nTeam == 0 ? CANASTA_RACK_WE_VIEW : CANASTA_RACK_THEY_VIEW,
                                 kRackX[m_nTeam], kRackY[m_nTeam], 5, 0, 255, false);
  // The slots sit at priority 6, above the background at 5 and below their digits at 7. Button
  // numbers are team * 15 + row, which keeps the two teams apart: row 4 is 4 for team 0 and 19 for
  // team 1. The button is added before Setup because Setup reads its position.
  for (int row = CANASTA_BLACK_THREE_ROW; row < CANASTA_ROWS; ++row) {
    int x = 0, y = 0;
    int32_t picture = 0;
    CanastaDisplay::GetMeldSlotPosition(m_nTeam, row, x, y, picture);
    auto* meld = new CanastaMeldDisplay;
    main->AddButton(meld, m_nTeam * 15 + row, picture, x, y, 6, nullptr, -1, -1, -1, -1, 0);
    meld->Setup(m_nTeam, row);
    m_apMelds[row] = meld;
  }
}

void CanastaMeldRackDisplay::Show() {
  if (m_poBackground) m_poBackground->Show();
  for (int row = CANASTA_BLACK_THREE_ROW; row < CANASTA_ROWS; ++row)
    if (m_apMelds[row]) m_apMelds[row]->Show();
}

// ---------------------------------------------------------------------------
// The score panel.

void CanastaScoreDisplay::Init() {
  kivPlane* main = MainPlane();
  if (!main) return;
  m_poBackground = main->AddView(nullptr, -1, CANASTA_SCORE_PANEL_VIEW, 0, 27, 5, 0, 255, false);
  // Two lines each: a partnership's names, a score over the meld count.
  m_poWeNames = main->AddText(nullptr, -1, "", 35, 90, 28, 8, 32, 6, 5, -1);
  m_poTheyNames = main->AddText(nullptr, -1, "", 35, 90, 28, 8, 72, 6, 5, -1);
  m_poWeScore = main->AddText(nullptr, -1, "", 35, 38, 28, 99, 32, 6, 36, -1);
  m_poTheyScore = main->AddText(nullptr, -1, "", 35, 38, 28, 99, 72, 6, 36, -1);
}

void CanastaScoreDisplay::Refresh() {
  if (!canastaState) return;
  Shell* shell = TheShell();
  if (shell) {
    const char* names[4];
    for (int seat = 0; seat < 4; ++seat) {
      names[seat] = shell->GetPlayerName(seat);
      // A missing name becomes an empty one, so the formatting call does not receive a null
      // pointer.
      if (!names[seat]) names[seat] = "";
    }
    if (m_poWeNames) shell->FormatPartnerNames(names[0], names[2], m_poWeNames);
    if (m_poTheyNames) shell->FormatPartnerNames(names[1], names[3], m_poTheyNames);
  }
  for (int team = 0; team < 2; ++team) {
    kivText* score = GetScoreText(team);
    if (!score) continue;
    char text[64];
    // The first line is the total score; the second is the value melded so far against the minimum
    // the team needs. A team at 1500 with 65 melded and a minimum of 90 reads 1500 over 65/90.
    std::snprintf(text, sizeof text, "%d\n%d/%d", canastaState->m_oRecord.score[team],
                  canastaState->GetMeldCountValue(team), canastaState->m_oRecord.meldMinimum[team]);
    score->SetText(text);
  }
  ShowOrHide(m_poBackground, true);
  for (kivText* text : {m_poWeNames, m_poTheyNames, m_poWeScore, m_poTheyScore}) ShowOrHide(text, true);
}

// ---------------------------------------------------------------------------
// The standings.

namespace {

constexpr int kRowY[10] = {31, 51, 68, 85, 102, 119, 136, 156, 173, 194};
constexpr int kColumnX[3] = {28, 158, 238};
constexpr int kColumnWidth[3] = {120, 60, 60};
// One label for each row of the table, in the order in which ShowScores fills the numbers. Row 0
// is the heading row and gets the two team names instead, so the label loop starts at 1; a row
// added here needs its place in kRowY and its number in ShowScores.
const char* const kRowLabels[10] = {"",
                                    "SID_CANASTA_MELDS",
                                    "SID_CANASTA_CARDSINHAND",
                                    "SID_CANASTA_MIXEDCANASTAS",
                                    "SID_CANASTA_NATURALCANASTAS",
                                    "SID_CANASTA_REDTHREES",
                                    "SID_CANASTA_GOINGOUTBONUS",
                                    "SID_CANASTA_HANDSCORE",
                                    "SID_CANASTA_PREVIOUSSCORE",
                                    "SID_CANASTA_CURRENTSCORE"};

}  // namespace

CanastaStandingsDialog::CanastaStandingsDialog(bool modal) : kivDialogBox(modal, nullptr), m_bModal(modal) {}

void CanastaStandingsDialog::Init() {
  SetPicture(CANASTA_STANDINGS_VIEW, 0);
  Center(0, -95);
  static constexpr int kLines[4][3] = {{153, 48, 150}, {153, 153, 150}, {153, 190, 150}, {3, 218, 328}};
  for (int i = 0; i < 4; ++i) {
    m_apLines[i] = AddRect(nullptr, -1, kLines[i][2], 1, kLines[i][0], kLines[i][1], 2, 35, 60, 71, 35, 60, 71);
    m_apLineShadows[i] =
        AddRect(nullptr, -1, kLines[i][2], 1, kLines[i][0] + 1, kLines[i][1] + 1, 1, 255, 255, 255, 255, 255, 255);
  }
  for (int row = 0; row < 10; ++row)
    for (int column = 0; column < 3; ++column)
      m_apCells[row][column] = AddText(nullptr, -1, "", 31, kColumnWidth[column], 16, kColumnX[column], kRowY[row], 2,
                                       column == 0 ? 17 : 48, -1);
  m_poOk = AddButton(nullptr, 1, 3300229, 125, 226, 3, GetString("SID_GENERIC_OK"), 72, 75, 74, -1, '\r');
  m_poWinnerMarker = AddView(nullptr, -1, 2300604, 0, 0, 100, 0, 255, false);
  m_poTitleText = AddText(nullptr, 0, "", 73, 322, 25, 3, 3, 1, 18, -1);
}

void CanastaStandingsDialog::SetCell(int row, int column, const char* text) {
  if (kivText* cell = m_apCells[row][column]) {
    cell->SetText(text);
    cell->Show();
  }
}

void CanastaStandingsDialog::SetNumber(int row, int column, int value) {
  char text[32];
  std::snprintf(text, sizeof text, "%d", value);
  SetCell(row, column, text);
}

// An index outside the table, a missing cell and a cell without text all give an empty string, so
// callers need not test for null.
const char* CanastaStandingsDialog::GetCellText(int row, int column) const {
  kivText* cell = row >= 0 && row < 10 && column >= 0 && column < 3 ? m_apCells[row][column] : nullptr;
  return cell && cell->GetText() ? cell->GetText() : "";
}

const char* CanastaStandingsDialog::GetTitleText() const {
  return m_poTitleText && m_poTitleText->GetText() ? m_poTitleText->GetText() : "";
}

// Fills in the whole table for the hand just played. Rows 1 to 6 are worked out here from the
// melds and hands, while row 7 comes from GetHandScore and is not their sum, so a change to the
// scoring has to be made in both places to keep the table adding up.
void CanastaStandingsDialog::ShowScores() {
  if (!canastaState) return;
  kivPlane::Show();
  for (int i = 0; i < 4; ++i) {
    ShowOrHide(m_apLines[i], true);
    ShowOrHide(m_apLineShadows[i], true);
  }
  ShowOrHide(m_poOk, m_bModal);
  SetCell(0, 1, GetString("SID_CANASTA_WE"));
  SetCell(0, 2, GetString("SID_CANASTA_THEY"));
  CanastaStateRecord& r = canastaState->m_oRecord;
  int teamOut = -1;
  // A team is out when one of its hands has nothing in the first slot, which again relies on hands
  // being filled from the front. If both teams had an empty hand, team 1 would be the one kept.
  if (r.seats[0].hand[0] == EMPTY_CARD || r.seats[2].hand[0] == EMPTY_CARD) teamOut = 0;
  if (r.seats[1].hand[0] == EMPTY_CARD || r.seats[3].hand[0] == EMPTY_CARD) teamOut = 1;
  for (int row = 1; row < 10; ++row) SetCell(row, 0, GetString(kRowLabels[row]));
  for (int team = 0; team < 2; ++team) {
    const int column = team + 1;
    const int blackThrees = canastaState->GetRowCount(team, CANASTA_BLACK_THREE_ROW);
    SetNumber(1, column, canastaState->GetMeldValue(team) + 5 * blackThrees);
    // Cards left in both partners' hands count against the team; team and team + 2 are its two
    // seats.
    SetNumber(2, column, -(canastaState->GetHandValue(team) + canastaState->GetHandValue(team + 2)));
    SetNumber(3, column, canastaState->CountMixedCanastas(team) * 300);
    SetNumber(4, column, canastaState->CountNaturalCanastas(team) * 500);
    const int reds = canastaState->GetRowCount(team, CANASTA_RED_THREE_ROW);
    // Red threes are worth 100 apiece, but all four together are worth 800: three give 300, four
    // give 800. For a team that has not melded, the same amount is subtracted.
    const int redValue = reds >= 4 ? 800 : 100 * reds;
    SetNumber(5, column, canastaState->GetHasMelded(team) ? redValue : -redValue);
    int bonus = 0;
    if (team == teamOut) {
      bonus = 100;
      // Going out earns 100, and another 100 when neither partner had melded earlier. The lesson
      // leaves the second part out.
      if (!IsTutorial() && !r.seats[team].meldedEarlier && !r.seats[team + 2].meldedEarlier) bonus += 100;
    }
    SetNumber(6, column, bonus);
    const int handScore = canastaState->GetHandScore(team, false);
    SetNumber(7, column, handScore);
    // The previous score is found by subtracting, so the record's total must already include this
    // hand. A total of 1200 with a hand score of 350 shows 850 as the previous score.
    SetNumber(8, column, r.score[team] - handScore);
    SetNumber(9, column, r.score[team]);
  }
  ShowOrHide(m_poWinnerMarker, false);
  const char* title = "SID_CANASTA_SCORES";
  if (canastaState->IsGameOver()) {
    const int winner = canastaState->GetWinningTeam();
    // A negative winner means a tie, which changes the title but leaves the winner marker hidden.
    // Otherwise the marker is placed against the winner's total in the last row.
    if (winner < 0) {
      title = "SID_CANASTA_TIE";
    } else {
      title = winner == 0 ? "SID_CANASTA_WEWIN" : "SID_CANASTA_THEYWIN";
      if (m_poWinnerMarker && m_apCells[9][winner + 1]) {
        m_poWinnerMarker->MoveTo(m_apCells[9][winner + 1]->GetX() - 8, m_apCells[9][winner + 1]->GetY() - 7);
        m_poWinnerMarker->Show();
      }
    }
  }
  if (m_poTitleText) {
    m_poTitleText->SetText(GetString(title));
    m_poTitleText->Show();
  }
}

void CanastaStandingsDialog::Hide() {
  for (int i = 0; i < 4; ++i) {
    ShowOrHide(m_apLines[i], false);
    ShowOrHide(m_apLineShadows[i], false);
  }
  for (auto& row : m_apCells)
    for (kivText* cell : row) ShowOrHide(cell, false);
  ShowOrHide(m_poWinnerMarker, false);
  ShowOrHide(m_poOk, false);
  ShowOrHide(m_poTitleText, false);
  kivPlane::Hide();
}

// OK is the one button this dialog adds, so its number is ignored. Closing the box also cues the
// room, which is how play goes on after the scores.
void CanastaStandingsDialog::ButtonClicked(int) {
  Hide();
  if (canastaRoom) canastaRoom->CueTurn(0);
}

// ---------------------------------------------------------------------------
// The piles.

void CanastaStockDisplay::Init() {
  StockDisplay::Init();
  SetPriority(5);
  MoveTo(CANASTA_STOCK_X, CANASTA_STOCK_Y);
}

bool CanastaStockDisplay::CanClick() {
  if (!canastaState || !canastaDisplay) return false;
  const int c = canastaState->GetCurrentPlayer();
  // In the lesson the stock also takes clicks at a step that expects the discard pile to be taken.
  // OnClick then refuses the draw with the lesson's message, so the player is told about the wrong
  // choice; at other steps the stock simply stays dead.
  if (IsTutorial() && (canastaDisplay->GetTutorialStep() == 0 ||
                       !(canastaDisplay->TutorialAllowsDraw(c) || canastaDisplay->TutorialAllowsPileTake(c))))
    return false;
  return IsHuman(c) && !canastaState->m_oRecord.seats[c & 3].hasDrawn && !IsBusy();
}

void CanastaStockDisplay::OnClick() {
  if (!canastaState || !canastaGame || !canastaDisplay) return;
  const int c = canastaState->GetCurrentPlayer();
  if (IsTutorial()) {
    if (!canastaDisplay->TutorialAllowsDraw(c)) {
      ShowReason(CANASTA_TUTORIAL_MUST_PLAY_HIGHLIGHTED);
      return;
    }
    TutorialStep();
  }
  canastaGame->DrawCard(c);
}

void CanastaDiscardStockDisplay::Init() { StockDisplay::Init(); }

// A mouse release goes on to the pile only if nothing else has claimed it and the pile is visible
// and clickable at that moment.
void CanastaPileDisplay::LeftMouseUp(kivEvent& event) {
  if (!event.m_bClaimed && IsShown() && CanClick()) StockDisplay::LeftMouseUp(event);
}

bool CanastaDiscardStockDisplay::CanClick() {
  if (!canastaState || !canastaDisplay) return false;
  if (IsTutorial() && canastaDisplay->GetTutorialStep() == 0) return false;
  const int c = canastaState->GetCurrentPlayer();
  return IsHuman(c) && !canastaState->m_oRecord.seats[c & 3].hasDrawn && !IsBusy();
}

// Whether the pile may be taken is left to the rules here and not to CanClick, so that clicking a
// pile that cannot be taken tells the player why. The lesson is asked after the rules, as with the
// cards.
void CanastaDiscardStockDisplay::OnClick() {
  if (!canastaState || !canastaGame || !canastaDisplay) return;
  const int c = canastaState->GetCurrentPlayer();
  int reason = CANASTA_OK;
  if (!canastaState->CanTakeDiscardPile(c, canastaState->GetDiscardPileTopCard(), reason)) {
    ShowReason(reason);
    return;
  }
  if (IsTutorial() && !canastaDisplay->TutorialAllowsPileTake(c)) {
    ShowReason(CANASTA_TUTORIAL_MUST_PLAY_HIGHLIGHTED);
    return;
  }
  TutorialStep();
  canastaGame->PlayDiscardPileCard(c);
}

// ---------------------------------------------------------------------------
// The table.

CanastaDisplay::~CanastaDisplay() {
  DeleteAll(m_apPlayers);
  delete m_poScore;
  m_poScore = nullptr;
  delete m_poStandingsModal;
  m_poStandingsModal = nullptr;
  delete m_poStandingsPanel;
  m_poStandingsPanel = nullptr;
  DeleteAll(m_apRacks);
}

void CanastaDisplay::Init() {
  m_bShowAllHands = OpenCardTable("SID_CANASTA_CANASTA");
  for (int seat = 0; seat < 4; ++seat) {
    m_apPlayers[seat] = new CanastaPlayerDisplay;
    m_apPlayers[seat]->Init(seat);
  }
  for (int team = 0; team < 2; ++team) {
    m_apRacks[team] = new CanastaMeldRackDisplay;
    m_apRacks[team]->Init(team);
  }
  m_poScore = new CanastaScoreDisplay;
  m_poScore->Init();
  // Two copies of the standings exist: the modal one shows an OK button and the panel does not.
  // Both are built once and hidden until ShowStandings picks one.
  m_poStandingsModal = new CanastaStandingsDialog(true);
  m_poStandingsModal->Init();
  m_poStandingsModal->Hide();
  m_poStandingsPanel = new CanastaStandingsDialog(false);
  m_poStandingsPanel->Init();
  m_poStandingsPanel->Hide();
  kivPlane* main = MainPlane();
  // Without a main plane the piles and buttons are not created, so their pointers have to be
  // tested before use.
  if (!main) return;
  m_poStock = new CanastaStockDisplay;
  m_poStock->SetPlane(main);
  m_poStock->Init();
  m_poStock->Hide();
  m_poDiscardPile = new CanastaDiscardStockDisplay;
  m_poDiscardPile->SetPlane(main);
  m_poDiscardPile->Init();
  m_poDiscardPile->Hide();
  m_apPileBases[0] = main->AddView(nullptr, -1, CANASTA_PILE_BASE_VIEW, 350, 160, 4, 0, 255, false);
  m_apPileBases[1] = main->AddView(nullptr, -1, CANASTA_PILE_BASE_VIEW, 460, 160, 4, 0, 255, false);
  m_poUndo = main->AddButton(nullptr, CANASTA_BUTTON_UNDO, CANASTA_UNDO_VIEW, 700, 515, BUTTON_PRIORITY, nullptr,
                             -1, -1, -1, -1, 0);
  m_poAsk = main->AddButton(nullptr, CANASTA_BUTTON_ASK, CANASTA_ASK_VIEW, 700, 540, BUTTON_PRIORITY, nullptr, -1, -1,
                            -1, -1, 0);
  m_poEndHand = main->AddButton(nullptr, CANASTA_BUTTON_END_HAND, CANASTA_END_HAND_VIEW, 352, 210, BUTTON_PRIORITY,
                                nullptr, -1, -1, -1, -1, 0);
  m_poFrozen = main->AddButton(nullptr, -1, CANASTA_FROZEN_VIEW, 527, 185, 160, nullptr, -1, -1, -1, -1, 0);
  // The frozen sign is added as a button but only reports a state, so it is disabled.
  m_poFrozen->Disable();
  // Built from the same four bounds that CanastaCardDisplay::DropAt tests, so the rectangle and
  // the accepted drop area stay equal if the constants change.
  m_poDiscardArea = main->AddRect(nullptr, 0, CANASTA_DISCARD_RIGHT - CANASTA_DISCARD_LEFT,
                                  CANASTA_DISCARD_BOTTOM - CANASTA_DISCARD_TOP, CANASTA_DISCARD_LEFT,
                                  CANASTA_DISCARD_TOP, 1000, 0, 0, 0, 0, 0, 0);
  for (kivFeature* feature : {static_cast<kivFeature*>(m_apPileBases[0]), static_cast<kivFeature*>(m_apPileBases[1]),
                              static_cast<kivFeature*>(m_poUndo), static_cast<kivFeature*>(m_poAsk),
                              static_cast<kivFeature*>(m_poEndHand), static_cast<kivFeature*>(m_poFrozen),
                              static_cast<kivFeature*>(m_poDiscardArea)})
    feature->Hide();
}

void CanastaDisplay::PlaceCharacters() {
  for (CanastaPlayerDisplay* player : m_apPlayers)
    if (player) player->PlaceCharacter();
}

// Brings the whole table in line with the rules state, and can be called after any change because
// it works from the record and not from what was shown before. It may also put a question to the
// player through AskPartner.
void CanastaDisplay::Refresh() {
  if (!canastaState) return;
  CanastaStateRecord& r = canastaState->m_oRecord;
  const int stock = canastaState->GetDrawPileCount();
  const int discards = canastaState->GetDiscardPileCount();
  for (CanastaPlayerDisplay* player : m_apPlayers)
    if (player) player->Refresh();
  for (CanastaMeldRackDisplay* rack : m_apRacks)
    if (rack) rack->Show();
  if (CardRoom* room = CurrentCardRoom()) {
    if (r.dealer < 0)
      room->HideTurnMarker();
    else
      room->ShowTurnMarker(r.dealer);
  }
  const bool idle = !IsBusy();
  const bool handOver = canastaState->IsHandOver();
  const int c = r.currentPlayer & 3;
  const CanastaSeatRecord& south = r.seats[0];
  ShowOrHide(m_poUndo, !handOver && !canastaState->IsGameOver() && r.undoAvailable && idle);
  const CardCode* hand = canastaState->GetPlayerHand(c);
  // The button for asking to go out needs all of these: no red three in the hand, a human to move,
  // more than one card, a draw already made, no question pending, no top discard taken, no
  // replacement owed and no undo open. The test on canastaAI comes before CanSouthGoOut because
  // the pointer may be null.
  const bool ask = !HasCardCode(hand, N, MakeCard(THREE, DIAMONDS)) && !HasCardCode(hand, N, MakeCard(THREE, HEARTS)) &&
                   IsHuman(c) && !south.askingToGoOut && canastaState->GetHandCount(0) > 1 && south.hasDrawn &&
                   !south.tookTopDiscard && !south.owesReplacement && !r.undoAvailable && canastaAI &&
                   canastaAI->CanSouthGoOut() && idle;
  ShowOrHide(m_poAsk, ask);
  bool endHand = r.endedForStock != 0;
  if (!endHand) {
    const CardCode top = canastaState->GetDiscardPileTopCard();
    // With the stock empty, a player who has not drawn can go on only by taking the pile. The
    // button to end the hand is therefore offered when the pile is frozen or there is no meld for
    // its top card.
    endHand = !canastaState->HasNoHumanDrawn() && stock == 0 && !r.seats[c].hasDrawn && idle && !handOver &&
              (canastaState->IsDiscardPileFrozen() || !canastaState->HasMeldForRank(top));
  }
  ShowOrHide(m_poEndHand, endHand);
  AskPartner();
  if (m_poScore) m_poScore->Refresh();
  if (m_poStock) {
    if (stock > 0)
      m_poStock->ShowStack(stock, FACE_DOWN_CARD);
    else
      m_poStock->Hide();
  }
  if (m_poDiscardPile) {
    m_poDiscardPile->SetPriority(5);
    // The place and priority are set again on each refresh, so a pile displaced by a motion
    // returns to its spot.
    m_poDiscardPile->MoveTo(CANASTA_DISCARD_X, CANASTA_DISCARD_Y);
    if (discards > 0)
      m_poDiscardPile->ShowStack(discards, canastaState->GetDiscardPileTopCard());
    else
      m_poDiscardPile->Hide();
  }
  ShowOrHide(m_apPileBases[0], stock > 0 || discards > 0);
  ShowOrHide(m_apPileBases[1], stock > 0 || discards > 0);
  ShowOrHide(m_poFrozen, canastaState->IsDiscardPileFrozen());
}

// The person's partner asks to go out: the person answers in a Yes/No box.
void CanastaDisplay::AskPartner() {
  // Reads canastaState without testing it; Refresh has done so before calling.
  CanastaStateRecord& r = canastaState->m_oRecord;
  const int partner = CanastaState::PartnerSeat(r.currentPlayer);
  if (!IsHuman(partner) || !r.seats[2].askingToGoOut || r.seats[2].goOutAnswer != -1 || r.goOutQuestion != 2) return;
  Shell* shell = TheShell();
  const char* name = shell ? shell->GetPlayerName(2) : nullptr;
  char caption[256];
  std::snprintf(caption, sizeof caption, GetString("SID_CANASTA_ASKS_FORMAT"), name ? name : "");
  const bool yes = ShowMessageBox(GetString("SID_CANASTA_MAYIGOOUT"), caption, host::MBS_YESNO) == host::IDR_YES;
  // The answer is recorded first and the question then cleared, so the next refresh does not ask
  // again.
  canastaState->AnswerGoOut(partner, yes);
  r.goOutQuestion = 0;
}

void CanastaDisplay::ShowStandings(bool modal) {
  if (CanastaStandingsDialog* dialog = GetStandings(modal)) dialog->ShowScores();
}

void CanastaDisplay::HideStandings() {
  if (m_poStandingsModal) m_poStandingsModal->Hide();
  if (m_poStandingsPanel) m_poStandingsPanel->Hide();
}

// Stops the table's scripts and motions first and then clears what an interrupted drag or move
// leaves on the melds, both the highlight and the click block.
void CanastaDisplay::StopAnimations() {
  StopCardTable(canastaRoom, true);
  for (CanastaPlayerDisplay* player : m_apPlayers)
    if (player) player->StopMotions();
  if (m_poDiscardPile) m_poDiscardPile->SetMotion(nullptr);
  // A meld lit for a card that never arrives goes dark again.
  for (CanastaMeldRackDisplay* rack : m_apRacks)
    for (int row = CANASTA_BLACK_THREE_ROW; rack && row < CANASTA_ROWS; ++row)
      if (CanastaMeldDisplay* meld = rack->GetMeld(row); meld && meld->GetState() == BUTTON_HIGHLIGHTED)
        meld->SetState(BUTTON_NORMAL);
  ResetMeldClickFlags();
}

void CanastaDisplay::ResetMeldClickFlags() {
  for (CanastaMeldRackDisplay* rack : m_apRacks)
    for (int row = CANASTA_BLACK_THREE_ROW; rack && row < CANASTA_ROWS; ++row)
      if (CanastaMeldDisplay* meld = rack->GetMeld(row)) meld->SetAcceptsClicks(true);
}

void CanastaDisplay::OnButton(int id) {
  // At step 0 of the lesson the buttons are ignored, just as the cards and piles are.
  if (IsTutorial() && m_nTutorialStep == 0) return;
  if (!canastaState || !canastaGame) return;
  PlaySound(CANASTA_SOUND_BUTTON);
  switch (id) {
    case CANASTA_BUTTON_UNDO:
      canastaState->Undo();
      break;
    case CANASTA_BUTTON_END_HAND:
      // The flag both marks the hand as ended for lack of stock and makes Refresh keep showing the
      // button; the cue then lets the room act on it.
      canastaState->m_oRecord.endedForStock = 1;
      if (canastaRoom) canastaRoom->CueTurn(0);
      break;
    case CANASTA_BUTTON_ASK:
      canastaGame->AskToGoOut(canastaState->GetCurrentPlayer(), true);
      break;
    default:
      break;
  }
  Refresh();
}
