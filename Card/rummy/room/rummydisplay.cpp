/*
 * Turns the rules state of a Rummy hand into placed pictures, and turns presses and drops on them
 * into moves. Init makes the pictures once. After that Refresh reads the room's state, has
 * RummyMeldLayout work out the two rows of melds, and moves, shows or hides what is already there.
 * A drop goes from the card picture to the display, which tests the mouse against the last
 * computed layout and leaves the decision to the base table. The moves' scripts borrow the same
 * pictures through lasting movers, and HandBack redraws from the state when a script is done.
 */
#include "Card/rummy/room/rummydisplay.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Card/cardfaceindex.h"
#include "Card/cardroomscript.h"
#include "Card/cardtabledisplay.h"
#include "Card/rummy/room/rummyresults.h"
#include "Card/rummy/room/rummyroom.h"
#include "Card/rummy/room/rummyscripts.h"
#include "Card/rummy/rummygame.h"
#include "Card/rummy/rummystate.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivscript.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"
#include "shell/character.h"
#include "shell/plaque.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

constexpr int STOCK_X = 20, STOCK_Y = 30, STOCK_PRIORITY = 50;
constexpr int PILE_X = 110, PILE_Y = 30;
constexpr int BUTTON_PRIORITY = 50;
constexpr int CHARACTER_PRIORITY = 100;
constexpr int HAND_X = 235, HAND_Y = 418, LONG_HAND_Y = 453;
constexpr int COMPUTER_X = 590, COMPUTER_Y = 5;
// The right edge a hand's last card keeps to.
constexpr int TABLE_RIGHT = 800;
// Under the hand, pile and meld cards, whose priorities start at 10.
constexpr int MARKER_PRIORITY = 1;
// The ticks a finished hand stays on the table.
// A hand card raised when it is the card that must be melded.
constexpr int MUST_MELD_RAISE = 5;

// The largest step from 20 down to 5 with (count - 1) x step + base <= limit.
int FitStep(int count, int base, int limit) {
  // The base is the fan's left edge plus one card width, such as 590 + 77 = 667 for the computer.
  // Ten of its cards get step 14, as 9 x 14 + 667 = 793 fits in 795 and step 15 gives 802.
  for (int step = 20; step >= 5; --step)
    if ((count - 1) * step + base <= limit) return step;
  return 5;
}

bool ShowAllHands() {
  Shell* shell = GetShell();
  return shell && shell->GetShowAllHands();
}

// A meld that isn't a valid set gets the run spacing throughout the layout.
bool IsSet(const CardCode* meld) { return RummyState::IsValidSet(meld); }

}  // namespace

// --- Geometry ------------------------------------------------------------------------------

int RummyComputerCardSpacing(int count) { return FitStep(count, 667, 795); }

// The 187 is the pile's x 110 plus a card's 77. Sixteen cards still lie 20 apart (300 + 187 =
// 487), and a seventeenth brings the step down to 19 (304 + 187 = 491).
int RummyDiscardSpacing(int count) { return FitStep(count, 187, 500); }

kivPoint RummyHandCardPosition(int seat, int index, int count) {
  if (seat == 1) return {COMPUTER_X + index * RummyComputerCardSpacing(count), COMPUTER_Y};
  if (seat != 0) Assert("false", __FILE__, __LINE__);
  // The limits keep the last card on the table: 24 cards end at 235 + 23 x 20 + 77 = 772, and 32
  // cards at step 15 end at 777. From 33 cards on the step is computed, for 40 cards 488 / 39 =
  // 12. The divisor can't be zero there.
  if (count <= 24) return {HAND_X + 20 * index, HAND_Y};
  if (count <= 32) return {HAND_X + 15 * index, HAND_Y};
  // Every card of a very long hand keeps a strip to be seen and picked.
  const int step = std::min(15, (TABLE_RIGHT - RUMMY_CARD_WIDTH - HAND_X) / (count - 1));
  return {HAND_X + step * index, LONG_HAND_Y};
}

// Rises with the index, so each card covers the one to its left and leaves that card's left strip
// in sight.
int RummyHandCardPriority(int index) { return 4 * index + 10; }

kivPoint RummyDiscardPosition(int index, int count) { return {PILE_X + index * RummyDiscardSpacing(count), PILE_Y}; }

// The bounds are fixed and inclusive, and they don't follow the spread, so an empty or short pile
// offers the same room for a drop as a long one.
bool RummyDiscardAreaContains(int x, int y) { return x >= 110 && x <= 577 && y >= 15 && y <= 142; }

// The tightest records step no closer than the strip in which a covered
// card still shows its rank and suit (Card/cardfaceindex.h).
constexpr int MELD_STEP = cardface::FAN_STRIP_WIDTH;
// Ordered from loose to tight. Both choosers take the first record that fits, so a new record must
// keep this order.
const RummyMeldSpacing kRummyMeldSpacings[RUMMY_NUM_MELD_SPACINGS] = {
    {20, 20, 20, 20, 20, 20},
    {20, 15, 15, 15, 15, 20},
    {20, 15, 10, 15, 10, 15},
    {20, 10, 10, 10, MELD_STEP, 10},
    {10, 10, MELD_STEP, 10, MELD_STEP, 5},
    {10, MELD_STEP, MELD_STEP, MELD_STEP, MELD_STEP, 3},
    {10, MELD_STEP, MELD_STEP, MELD_STEP, MELD_STEP, 2},
};

// --- The melds area's layout ------------------------------------------------------------------

bool RummyMeldLayout::RowFits(const CardCode* const* melds, int count, const RummyMeldSpacing& s, bool showMarker) {
  // Adds up widths without placing anything. Two runs of three with the first record come to 20 +
  // 2 x (77 + 20 + 20 + 20) = 294, less the last gap 274, or 376 with the marker's room.
  int w = s.x0;
  for (int m = 0; m < count; ++m) {
    const int n = CountRummyCards(melds[m], RUMMY_MELD_SIZE);
    const bool set = IsSet(melds[m]);
    w += RUMMY_CARD_WIDTH + (set ? s.setSecond : s.runSecond);
    // The second card's step is already counted above, so only the cards from the third on add
    // more.
    if (n >= 3) w += (n - 2) * (set ? s.setFurther : s.runFurther);
    w += s.gap;
  }
  if (showMarker) w += MARKER_ROOM;
  else if (count > 1) w -= s.gap;
  return w < FIT_WIDTH;
}

int RummyMeldLayout::ChooseSpacing(const CardCode* const* melds, int count, bool showMarker) {
  for (int i = 0; i < RUMMY_NUM_MELD_SPACINGS; ++i)
    if (RowFits(melds, count, kRummyMeldSpacings[i], showMarker)) return i;
  DebugPrintf("warning: layout might need more room!\n");
  // The tightest record is used even though the row is too wide, so the caller always gets a valid
  // index.
  return RUMMY_NUM_MELD_SPACINGS - 1;
}

int RummyMeldLayout::RowRight(const CardCode* const* melds, int count, const RummyMeldSpacing& s, bool showMarker) {
  // The same steps as ComputeRow: each card advances by its step, the last
  // one too, then the card's width and the gap follow.
  int x = s.x0, right = 0;
  for (int m = 0; m < count; ++m) {
    const int n = CountRummyCards(melds[m], RUMMY_MELD_SIZE);
    const bool set = IsSet(melds[m]);
    const int second = set ? s.setSecond : s.runSecond, further = set ? s.setFurther : s.runFurther;
    // Here x is the meld's first card. A run of three at x 20 with steps of 20 has its last card
    // at 20 + 20 + 1 x 20 = 60, so its right edge is 137.
    const int last = n <= 1 ? x : x + second + (n - 2) * further;
    right = last + RUMMY_CARD_WIDTH;
    x += (n >= 1 ? second + (n - 1) * further : 0) + RUMMY_CARD_WIDTH + s.gap;
  }
  // The 5 is the same shift ComputeRow gives the marker, and the two must change together. For
  // that single run x has reached 177, so the marker's room ends at 177 - 5 + 82 = 254.
  return showMarker ? x - 5 + MARKER_ROOM : right;
}

int RummyMeldLayout::ChooseSpacingBesideFigure(const CardCode* const* melds, int count, bool showMarker) {
  for (int i = 0; i < RUMMY_NUM_MELD_SPACINGS; ++i)
    if (RowRight(melds, count, kRummyMeldSpacings[i], showMarker) <= RIGHT_BESIDE_FIGURE) return i;
  DebugPrintf("warning: layout might need more room!\n");
  return RUMMY_NUM_MELD_SPACINGS - 1;
}

int RummyMeldLayout::DisplayOrder(const CardCode* meld, CardCode* out) {
  const int n = CountRummyCards(meld, RUMMY_MELD_SIZE);
  std::copy(meld, meld + n, out);
  // A run stored with its ace high after a low card shows the ace low; a
  // run up to the king keeps it last, and a set of aces keeps its order.
  if (n >= 2 && GetRank(out[n - 1]) == ACEHIGH && GetRank(out[n - 2]) != KING && GetRank(out[n - 2]) != ACEHIGH) {
    const CardCode ace = out[n - 1];
    // The cards shift one place to the right within the same array, so they are copied from the
    // back. Copying from the front would overwrite cards not yet moved.
    std::copy_backward(out, out + n - 1, out + n);
    out[0] = ace;
  }
  return n;
}

void RummyMeldLayout::Compute(RummyState& state) {
  *this = RummyMeldLayout();
  // Exactly one row gets the marker: the one with the smaller count, and row 0 on a tie, which
  // includes an empty table.
  const int a = state.CountOwnerCards(0), b = state.CountOwnerCards(1);
  ComputeRow(state, 0, b >= a);
  ComputeRow(state, 1, b < a);
}

void RummyMeldLayout::ComputeRow(RummyState& state, int row, bool showMarker) {
  const int y = ROW_Y[row];
  int melds[RUMMY_ROW_SLOTS];
  const CardCode* cardsOf[RUMMY_ROW_SLOTS];
  int count = 0;
  for (int slot = 0; slot < RUMMY_ROW_SLOTS; ++slot) {
    const int m = state.FindMeldByOwner(row, slot);
    // Slots are read from 0 up to the first one without a meld, so a row's melds must fill them
    // without a gap.
    if (m < 0 || m >= RUMMY_MAX_MELDS) break;
    melds[count] = m;
    cardsOf[count++] = state.block.melds[m];
  }
  if (count == 0) {
    // An empty row has no meld to put the marker behind, so it goes to the row's left end. The
    // row's spacing stays -1.
    if (showMarker) {
      marker = {15, y};
      markerShown = true;
    }
    return;
  }
  // Row 0 shares its line with the computer's figure and needs the exact right edge. Row 1 has the
  // full width and uses the simpler sum.
  spacing[row] = row == 0 ? ChooseSpacingBesideFigure(cardsOf, count, showMarker)
                          : ChooseSpacing(cardsOf, count, showMarker);
  const RummyMeldSpacing& s = kRummyMeldSpacings[spacing[row]];
  int x = s.x0;
  for (int i = 0; i < count; ++i) {
    const int m = melds[i];
    const bool set = IsSet(cardsOf[i]);
    // The cards are stored under the meld's index in the state, not its place in the row, so a hit
    // in FindMeldAt gives an index the rules can use.
    const int n = DisplayOrder(cardsOf[i], cards[m]);
    counts[m] = n;
    meldX[m] = x;
    meldY[m] = y;
    for (int k = 0; k < n; ++k) {
      places[m][k] = {x, y};
      // The step is added after the last card too, and RowRight counts on this.
      x += k == 0 ? (set ? s.setSecond : s.runSecond) : (set ? s.setFurther : s.runFurther);
    }
    x += RUMMY_CARD_WIDTH;
    // Includes that last step, so the area that takes a drop is a little wider than the cards: 137
    // for a run of three at steps of 20, whose pictures cover 117.
    meldWidth[m] = x - meldX[m];
    x += s.gap;
  }
  if (showMarker) {
    marker = {x - 5, y - 5};
    markerShown = true;
  }
}

int RummyMeldLayout::FindMeldAt(int x, int y, int height) const {
  for (int m = 0; m < RUMMY_MAX_MELDS; ++m)
    if (counts[m] > 0 && x >= meldX[m] && x < meldX[m] + meldWidth[m] && y >= meldY[m] && y < meldY[m] + height) {
      DebugPrintf("Meld Over = %d\n", m);
      return m;
    }
  return -1;
}

bool RummyMeldLayout::IsOnMarker(int x, int y, int width, int height) const {
  return x >= marker.x - 2 && x <= marker.x + width + 2 && y >= marker.y - 2 && y <= marker.y + height + 2;
}

// --- The card pictures ----------------------------------------------------------------------

RummyCardDisplay::RummyCardDisplay(RummyDisplay& display, int owner, int index)
    : CardDisplay(owner), m_rDisplay(display), m_nIndex(index) {
  // Only hand cards can be dragged. Pile cards answer to a press, and meld and flight cards to
  // nothing.
  m_bDraggable = owner == 0 || owner == 1;
  Hide();
}

bool RummyCardDisplay::WantsEvent(kivEvent& event) {
  return m_nOwner != RUMMY_OWNER_MELDS && m_nOwner != RUMMY_OWNER_FLIGHT && CardDisplay::WantsEvent(event);
}

bool RummyCardDisplay::CanPlay() {
  // Tested first, so the state is read only on the person's turn.
  if (!m_rDisplay.IsPersonsTurn()) return false;
  const RummyBlock& b = m_rDisplay.Room().GetState()->block;
  if (m_nOwner == 0 || m_nOwner == 1) return m_nOwner == b.currentSeat;
  // Once the seat has drawn, the pile gives no more cards this turn. The mask keeps the index
  // within the two seats.
  if (m_nOwner == RUMMY_OWNER_PILE) return !b.seat[b.currentSeat & 1].hasDrawn;
  return false;
}

void RummyCardDisplay::OnClick() {
  if (m_nOwner == 0 || m_nOwner == 1) m_rDisplay.RightClickCard(GetCard());
}

void RummyCardDisplay::OnDrop() {
  if (m_nOwner == 0 || m_nOwner == 1) m_rDisplay.DropHandCard(this);
}

void RummyCardDisplay::LeftMouseUp(kivEvent& event) {
  CardDisplay::LeftMouseUp(event);
  // A press on a pile card takes it with every card above it.
  if (m_nOwner == RUMMY_OWNER_PILE) m_rDisplay.PressDiscard(m_nIndex);
}

void RummyCardDisplay::MouseMove(kivEvent& event) {
  // A pile card is never dragged, so the base class doesn't see the movement.
  if (m_nOwner == RUMMY_OWNER_PILE) return;
  CardDisplay::MouseMove(event);
  // Lifts the card above the rest of the fan while it is held. The next RefreshHand gives it back
  // the priority of its index.
  if (IsLeftDown() && m_bDraggable && !m_rDisplay.Room().IsTutorialActive()) SetPriority(GetDragPriority());
}

namespace {

// A picture of the stock's stack: the stock itself takes the clicks.
class RummyStockCard : public CardDisplay {
 public:
  explicit RummyStockCard(kivPlane* plane) : CardDisplay(0, plane) { m_bDraggable = false; }
  bool WantsEvent(kivEvent&) override { return false; }
};

}  // namespace

CardDisplay* RummyStockDisplay::CreateCardDisplay(kivPlane* plane) { return new RummyStockCard(plane); }

// --- The table ----------------------------------------------------------------------------------

RummyDisplay::RummyDisplay(RummyGame& game, RummyRoom& room) : CardTableDisplay(game, room) {}

RummyDisplay::~RummyDisplay() {
  // The three buttons come from the plane's AddButton and aren't deleted here.
  for (auto& seat : m_apHands)
    DeleteAll(seat);
  DeleteAll(m_apPile);
  for (auto& meld : m_apMelds)
    DeleteAll(meld);
  delete m_poStock;
  delete m_poMarker;
  delete m_poResults;
}

void RummyDisplay::Init() {
  // There is a picture for every place a card could take, in the hands, the pile and the melds. A
  // picture belongs to an index and not to a card, so it may show a different card after each
  // redraw.
  for (int seat = 0; seat < RUMMY_SEATS; ++seat)
    for (int i = 0; i < RUMMY_FULL_HAND_SIZE; ++i) m_apHands[seat][i] = new RummyCardDisplay(*this, seat, i);
  kivPlane* main = KIVshell ? KIVshell->pMainPlane : nullptr;
  m_poStock = new RummyStockDisplay(*this);
  if (main) m_poStock->SetPlane(main);
  m_poStock->Init();
  m_poStock->MoveTo(STOCK_X, STOCK_Y);
  m_poStock->SetPriority(STOCK_PRIORITY);
  m_poStock->Hide();
  for (int i = 0; i < RUMMY_DECK_SIZE; ++i) m_apPile[i] = new RummyCardDisplay(*this, RUMMY_OWNER_PILE, i);
  for (int m = 0; m < RUMMY_MAX_MELDS; ++m)
    for (int k = 0; k < RUMMY_MELD_SIZE; ++k) m_apMelds[m][k] = new RummyCardDisplay(*this, RUMMY_OWNER_MELDS, k);
  m_poMarker = new kivView;
  m_poMarker->SetViewAndInit(RUMMY_MARKER_VIEW, 15, 155, MARKER_PRIORITY, -1);
  m_poMarker->SetCel(RUMMY_MARKER_CEL);
  m_poMarker->Hide();
  // Without a main plane the buttons and the results dialog stay null, and the code that uses them
  // has to check for that.
  if (!main) return;
  m_poUndoTurn = main->AddButton(nullptr, RUMMY_BUTTON_UNDO_TURN, RUMMY_UNDO_TURN_VIEW, 20, 520, BUTTON_PRIORITY,
                                 nullptr, -1, -1, -1, -1, 0);
  m_poUndoMove = main->AddButton(nullptr, RUMMY_BUTTON_UNDO_MOVE, RUMMY_UNDO_MOVE_VIEW, 20, 479, BUTTON_PRIORITY,
                                 nullptr, -1, -1, -1, -1, 0);
  m_poPass =
      main->AddButton(nullptr, RUMMY_BUTTON_PASS, RUMMY_PASS_VIEW, 20, 438, BUTTON_PRIORITY, nullptr, -1, -1, -1, -1, 0);
  if (m_poPass) m_poPass->Hide();
  m_poResults = new RummyStandingsDialog(m_rGame);
  m_poResults->Init();
  m_poResults->Hide();
}

// The computer sits at the right under its cards, so that its figure and
// plaque cover none of them; row 0 of the melds keeps left of it.
kivPoint RummyDisplay::GetSeatPosition(int seat) {
  if (seat == 1) return {692, 122};
  // If Assert returns, any other seat is given seat 0's position.
  if (seat != 0) Assert("false", __FILE__, __LINE__);
  return {125, 413};
}

bool RummyDisplay::IsBusy() { return m_rRoom.IsScriptBusy(); }

void RummyDisplay::Refresh() {
  RummyState* state = m_rRoom.GetState();
  if (!state) return;
  const RummyBlock& b = state->block;
  if (KIVshell) KIVshell->SetWindowTitle(GetString("SID_RUMMY_RUMMY"));
  UpdateScores();
  for (int seat = 0; seat < RUMMY_SEATS; ++seat) RefreshHand(seat);
  // A dealer other than 0 or 1 means there is none to mark yet.
  if (b.dealer == 0 || b.dealer == 1) m_rRoom.ShowTurnMarker(b.dealer);
  else m_rRoom.HideTurnMarker();
  if (m_poStock) {
    const int stock = CountRummyCards(b.stock, RUMMY_DECK_SIZE);
    // The stock's top card is the last in its array. Its face is passed on only when all hands are
    // shown.
    if (stock > 0) m_poStock->ShowStack(stock, ShowAllHands() ? b.stock[stock - 1] : FACE_DOWN_CARD);
    else m_poStock->Hide();
  }
  RefreshPile();
  RefreshMelds();
  // One answer serves both undo buttons. They stay in view and are only disabled, whereas the pass
  // button disappears when it isn't offered.
  const bool undo = CanUndo();
  for (kivButton* button : {m_poUndoTurn, m_poUndoMove}) {
    if (!button) continue;
    if (undo) button->Enable();
    else button->Disable();
    button->Show();
  }
  if (m_poPass) {
    if (ShowsPassButton()) m_poPass->Show();
    else m_poPass->Hide();
  }
}

void RummyDisplay::UpdateScores() {
  Shell* shell = GetShell();
  RummyState* state = m_rRoom.GetState();
  if (!shell || !state) return;
  for (int seat = 0; seat < RUMMY_SEATS; ++seat) {
    Character* character = shell->GetCharacter(seat);
    if (!character) continue;
    const kivPoint at = GetSeatPosition(seat);
    // The figure is placed and shown before its plaque is looked up, so a character without a
    // score text still appears.
    character->SetPriority(CHARACTER_PRIORITY);
    character->MoveTo(at.x, at.y);
    character->Show(false, 0);
    Plaque* plaque = character->GetPlaque();
    kivText* score = plaque ? plaque->GetScoreText() : nullptr;
    if (!score) continue;
    char text[128];
    // The translated string is the format itself, so every language's text must take exactly the
    // one number passed here.
    std::snprintf(text, sizeof text, GetString("SID_RUMMY_SCORE_FORMAT"), state->block.seat[seat].gameTotal);
    score->SetText(text);
  }
}

void RummyDisplay::RefreshHand(int seat) {
  RummyState& state = *m_rRoom.GetState();
  const RummyBlock& b = state.block;
  const CardCode* hand = b.seat[seat].hand;
  const int n = CountRummyCards(hand, RUMMY_FULL_HAND_SIZE);
  // The computer's cards turn face up at the end of the hand. While the next deal is running they
  // stay backs, even if the state still counts as over.
  const bool hidden = seat == 1 && !ShowAllHands() && !(state.IsHandOver() && !b.dealing);
  for (int i = 0; i < RUMMY_FULL_HAND_SIZE; ++i) {
    RummyCardDisplay* picture = m_apHands[seat][i];
    if (!picture) continue;
    // Drops any movement a script left on the picture, which could otherwise carry it away from
    // the place set below.
    picture->SetMotion(nullptr);
    if (i >= n) {
      picture->Hide();
      continue;
    }
    picture->SetCard(hidden ? FACE_DOWN_CARD : hand[i]);
    // The place depends on the whole count, so one card more or less can shift the entire fan.
    kivPoint at = RummyHandCardPosition(seat, i, n);
    // Raised on the screen means a smaller y, so a card in the usual line goes from 418 to 413.
    if (IsBindingMustMeld(seat, hand[i])) at.y -= MUST_MELD_RAISE;
    picture->MoveTo(at.x, at.y);
    picture->SetPriority(RummyHandCardPriority(i));
    picture->Show();
  }
}

void RummyDisplay::RefreshPile() {
  const CardCode* pile = m_rRoom.GetState()->block.discards;
  const int n = CountRummyCards(pile, RUMMY_DECK_SIZE);
  for (int i = 0; i < RUMMY_DECK_SIZE; ++i) {
    RummyCardDisplay* picture = m_apPile[i];
    if (!picture) continue;
    if (i >= n) {
      picture->Hide();
      continue;
    }
    const kivPoint at = RummyDiscardPosition(i, n);
    picture->SetCard(pile[i]);
    picture->MoveTo(at.x, at.y);
    picture->SetPriority(2 * i + 10);
    picture->Show();
  }
}

void RummyDisplay::RefreshMelds() {
  // The layout must be computed before the loop reads it. It starts from zero each time, so melds
  // that have gone have a count of 0 and all their pictures are hidden.
  m_oMelds.Compute(*m_rRoom.GetState());
  for (int m = 0; m < RUMMY_MAX_MELDS; ++m)
    for (int k = 0; k < RUMMY_MELD_SIZE; ++k) {
      RummyCardDisplay* picture = m_apMelds[m][k];
      if (!picture) continue;
      if (k >= m_oMelds.counts[m]) {
        picture->Hide();
        continue;
      }
      picture->SetCard(m_oMelds.cards[m][k]);
      picture->MoveTo(m_oMelds.places[m][k].x, m_oMelds.places[m][k].y);
      picture->SetPriority(2 * k + 10);
      picture->Show();
    }
  if (!m_poMarker) return;
  m_poMarker->MoveTo(m_oMelds.marker.x, m_oMelds.marker.y);
  if (m_oMelds.markerShown) m_poMarker->Show();
  else m_poMarker->Hide();
}

void RummyDisplay::ShowResults() {
  // Redrawn first, so that the finished hand lies open behind the results.
  Refresh();
  // With no dialog there is no OK to go on from, so the move is ended here and the game continues.
  if (!m_poResults) {
    EndMove();
    return;
  }
  RummyState& state = State();
  m_poResults->ShowResults(state.block, state.Settings().winnerAddsPoints != 0);
}

void RummyDisplay::StopAnimations() {
  // A new game closes the results without stepping on.
  if (m_poResults) m_poResults->Hide();
  if (kivScript* script = m_rRoom.GetScript()) {
    // The running child is dropped first and the room script's pending cue cancelled after it, so
    // neither can step the old hand on once a new game has begun.
    if (m_rRoom.IsScriptBusy()) script->SetChild(nullptr);
    script->CancelCue();
  }
  if (Shell* shell = GetShell()) shell->InterruptSpeech();
  if (KIVshell) KIVshell->StopAllSounds(false);
  for (auto& seat : m_apHands)
    StopAllMotions(seat);
}

int RummyDisplay::GetGameSpeed(int kind) { return m_rGame.GetGameSpeed(kind); }

void RummyDisplay::PlaySound(int sound, kivScript* cue) { cardtable::PlaySound(sound, cue); }

bool RummyDisplay::ShowsAllHands() { return ShowAllHands(); }

void RummyDisplay::StepLesson(int seat) {
  // Only the person's own steps advance the lesson, not the computer's.
  if (seat == 0 && m_rRoom.IsTutorialActive()) m_rRoom.ContinueTutorial(false);
}

void RummyDisplay::RunScript(kivScript* script) { m_rRoom.RunTurnScript(script); }

void RummyDisplay::HandBack(kivScript* script) {
  Refresh();
  EndMove(0);
  kivScript* room = m_rRoom.GetScript();
  // Dropping the child deletes the script.
  if (room && room->GetChild() == script) room->SetChild(nullptr);
}

std::unique_ptr<CardMover> RummyDisplay::MakeCard() {
  // The flight owner makes the card deaf to the mouse, so it can't be clicked on its way. It
  // starts hidden, and the script that asked for it decides when it appears.
  auto* card = new RummyCardDisplay(*this, RUMMY_OWNER_FLIGHT, 0);
  card->SetCard(FACE_DOWN_CARD);
  card->Hide();
  // Nothing else here keeps this card, so it goes to its mover with true. Borrow passes false for
  // pictures that the table deletes itself.
  return std::make_unique<CardDisplayMover>(card, true);
}

CardMover* RummyDisplay::Borrow(CardDisplay* picture, kivPoint& at) {
  // A hidden picture has no place worth starting from, so the script gets null and its point stays
  // unchanged.
  if (!picture || !picture->IsShown()) return nullptr;
  at = {picture->GetX(), picture->GetY()};
  // One mover is kept for each picture, so borrowing a card again returns the same pointer, which
  // stays valid as long as the table.
  auto& slot = m_aBorrowed[picture];
  if (!slot) slot = std::make_unique<CardDisplayMover>(picture, false);
  return slot.get();
}

CardMover* RummyDisplay::HandCardMover(int seat, int index, kivPoint& at) { return Borrow(GetHandCard(seat, index), at); }

CardMover* RummyDisplay::PileCardMover(int index, kivPoint& at) { return Borrow(GetPileCard(index), at); }

// The meld's first card stands for the whole meld.
CardMover* RummyDisplay::MeldCardMover(int meld, kivPoint& at) { return Borrow(GetMeldCard(meld, 0), at); }

bool RummyDisplay::GetStockTop(kivPoint& at) {
  if (!m_poStock) return false;
  at = {m_poStock->GetTopCardX(), m_poStock->GetTopCardY()};
  return true;
}

void RummyDisplay::ShowStock(int count, CardCode top) {
  if (!m_poStock) return;
  if (count > 0) m_poStock->ShowStack(count, top);
  else m_poStock->Hide();
}

void RummyDisplay::ShowNewMeldMarker(kivPoint at) {
  if (!m_poMarker) return;
  m_poMarker->MoveTo(at.x, at.y);
  m_poMarker->Show();
}

kivPoint RummyDisplay::GetNewMeldMarker() {
  // The view's own position comes first, since ShowNewMeldMarker can move it without changing the
  // layout.
  if (m_poMarker) return {m_poMarker->GetX(), m_poMarker->GetY()};
  return m_oMelds.marker;
}

kivPoint RummyDisplay::GetDealerAnchor(int seat) {
  // A seat without a character falls back to the fixed seat position, so the deal still has a
  // place to start from.
  if (Character* dealer = cardtable::SeatCharacter(seat)) return {dealer->GetAnchorX(), dealer->GetAnchorY()};
  return GetSeatPosition(seat);
}

void RummyDisplay::OnButton(int id) { PressButton(id); }

void RummyDisplay::DropHandCard(RummyCardDisplay* picture) {
  // The mouse, and not the card's corner, decides which target was hit. The card's own position is
  // passed along as well.
  const kivPoint mouse = m_rRoom.GetMousePosition();
  RummyDropPlace place;
  // Without the marker's view there is no size to test against, so the drop keeps the default for
  // this answer.
  if (m_poMarker)
    place.onNewMeldMarker = m_oMelds.IsOnMarker(mouse.x, mouse.y, m_poMarker->GetWidth(), m_poMarker->GetHeight());
  place.inDiscardArea = RummyDiscardAreaContains(mouse.x, mouse.y);
  place.meld = m_oMelds.FindMeldAt(mouse.x, mouse.y, picture->GetHeight());
  place.x = picture->GetX();
  place.y = picture->GetY();
  // All the facts are gathered before this call, because the move it makes may redraw the table
  // and change both picture and layout.
  DropCard(picture->GetCard(), place);
}

RummyCardDisplay* RummyDisplay::GetHandCard(int seat, int index) const {
  // An index out of range gives null, and so does a place whose picture Init hasn't made yet, so
  // one null check covers both.
  return seat >= 0 && seat < RUMMY_SEATS && index >= 0 && index < RUMMY_FULL_HAND_SIZE ? m_apHands[seat][index]
                                                                                         : nullptr;
}

RummyCardDisplay* RummyDisplay::GetPileCard(int index) const {
  return index >= 0 && index < RUMMY_DECK_SIZE ? m_apPile[index] : nullptr;
}

RummyCardDisplay* RummyDisplay::GetMeldCard(int meld, int k) const {
  return meld >= 0 && meld < RUMMY_MAX_MELDS && k >= 0 && k < RUMMY_MELD_SIZE ? m_apMelds[meld][k] : nullptr;
}

// Null for an unknown id, and also for a known one when Init found no main plane.
kivButton* RummyDisplay::GetButton(int id) const {
  switch (id) {
    case RUMMY_BUTTON_UNDO_TURN: return m_poUndoTurn;
    case RUMMY_BUTTON_UNDO_MOVE: return m_poUndoMove;
    case RUMMY_BUTTON_PASS: return m_poPass;
    default: return nullptr;
  }
}
