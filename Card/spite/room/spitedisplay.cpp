/*
 * Draws the two-seat card table from the rules state and turns clicks and drops on its cards into
 * pile numbers. Init builds the pictures and gives each pile its place and look, so it must run
 * before the first Refresh, which reads the state again and moves, shows or hides what is there. A
 * card picture finds the pile it overlaps most and hands that number to the display, while moves,
 * deals and refills run as scripts of the room. The pictures, buttons and standings box reach the
 * display, and through it the state, by one shared pointer.
 */
#include "Card/spite/room/spitedisplay.h"

#include <algorithm>
#include <cstdio>

#include "Card/cardshellhooks.h"
#include "Card/cardtabledisplay.h"
#include "Card/spite/spitegame.h"
#include "Card/spite/room/spiteroom.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"
#include "shell/character.h"
#include "shell/plaque.h"
#include "shell/shell.h"
#include "shell/util.h"

// Set by the constructor and cleared by the destructor. The pictures, buttons and standings box
// test it, or the state reached through it, before use.
SpiteDisplay* spiteDisplay = nullptr;

namespace {

constexpr int KING_PRIORITY = 400;
// Above the kings' pictures too, so that an opened pile lies over the rest of the table.
constexpr int EXPANDED_PRIORITY = 1001;
// Over the pile's top edge, in front of its cards (below a dragged card).
constexpr int EXPAND_BUTTON_PRIORITY = 250;
constexpr int EXPAND_BUTTON_ID = 100;
constexpr int COUNT_FONT = 31;
constexpr int STANDINGS_FONT = 31;
constexpr int TITLE_FONT = 73;
constexpr int ROWS = 5;
constexpr int ROW_Y[ROWS] = {90, 110, 140, 160, 190};
constexpr int VALUE_X[SPITE_SEATS] = {163, 269};
constexpr const char* ROW_LABELS[ROWS] = {"SID_SPITE_PAYOFF_CLEARED", "SID_SPITE_PAYOFF_DIFFERENCE",
                                          "SID_SPITE_GAME_TOTAL", "SID_SPITE_PREVIOUS_TOTAL",
                                          "SID_SPITE_NEW_MATCH_TOTAL"};
// Text ids of the standings: the labels 10 + row, the values 20 + 2 row +
// seat, the names 40 + seat, the title 50.
constexpr int LABEL_ID = 10, VALUE_ID = 20, NAME_ID = 40, TITLE_ID = 50;
// The count badge hangs 137 under its pile's top; under the person's payoff
// pile, at the window's foot, it rises to end above the menu bar (which is
// drawn over it), still below the pile's outline.
constexpr int BADGE_DY = 137;
constexpr int COUNT_DY = 5;
constexpr int BAR_GAP = 1;

// How a pile is drawn. With stack set, each card has its own picture, slightly offset; without it
// the pile shows one card at most, through picture 0. The flags allUp and topUp choose the faces,
// and count asks for the badge with the number of cards.
struct PileLook {
  int x, y;
  bool stack, allUp, topUp, count;
};

// Piles up to 10 are North's and the next ten the person's, in the same order: places 1 to 5 are
// the hand, 6 to 9 the hold piles and 10 the payoff pile. Pile 17 is the person's place 7, so it
// lies at x 504, y 400.
PileLook LookOf(int pile) {
  static constexpr int HOLD_X[4] = {405, 504, 603, 702};
  static constexpr int CENTER_X[4] = {330, 429, 528, 627};
  if (pile == SPITE_PILE_STOCK) return {170, 220, true, false, false, true};
  if (pile == SPITE_PILE_WASTE) return {0, 0, false, false, false, false};
  if (pile >= SPITE_PILE_CENTER) return {CENTER_X[pile - SPITE_PILE_CENTER], 220, true, true, true, false};
  const bool north = pile <= 10;
  const int place = north ? pile : pile - 10;
  if (place <= 5) return {85 + 20 * place, north ? 10 : 395, false, !north, !north, false};
  if (place <= 9) return {HOLD_X[place - 6], north ? 20 : 400, true, true, true, false};
  return {305, north ? 20 : 400, true, false, true, true};
}

// Zero means that the pile has no outline, and Init then makes no view for it. Hand cards and the
// waste have none.
int32_t OutlineOf(int pile) {
  if (pile == SPITE_PILE_WASTE) return 0;
  if (pile == SPITE_PILE_STOCK) return SPITE_STOCK_OUTLINE_VIEW;
  if (pile >= SPITE_PILE_CENTER) return SPITE_CENTER_OUTLINE_VIEW;
  const int place = pile <= 10 ? pile : pile - 10;
  if (place <= 5) return 0;
  return place <= 9 ? SPITE_STOCK_OUTLINE_VIEW : SPITE_PAYOFF_OUTLINE_VIEW;
}

// Null while no display exists; callers must test it.
SpiteState* TheState() { return spiteDisplay ? spiteDisplay->Room().GetState() : nullptr; }

// A card picture's rectangle; one whose picture is not loaded counts as a
// card of the usual size.
IntRect RectOf(kivFeature* picture) {
  constexpr int CARD_WIDTH = 71, CARD_HEIGHT = 96;
  const int width = picture->GetWidth() > 0 ? picture->GetWidth() : CARD_WIDTH;
  const int height = picture->GetHeight() > 0 ? picture->GetHeight() : CARD_HEIGHT;
  return {picture->GetX(), picture->GetY(), picture->GetX() + width, picture->GetY() + height};
}

// Gives the badge's top. With a pile at 400 the badge would start at 537; if it is 30 high and the
// bar starts at 560, it rises to 529 and ends one pixel above the bar. Without a shell the bar top
// counts as 0 and nothing is raised.
int SpiteBadgeY(int pileY, int badgeHeight) {
  Shell* shell = GetShell();
  const int barTop = shell ? shell->GetMenuBarPosition().y : 0;
  int y = pileY + BADGE_DY;
  if (barTop > 0 && y + badgeHeight + BAR_GAP > barTop) y = barTop - badgeHeight - BAR_GAP;
  return y;
}

}  // namespace

// ---------------------------------------------------------------------------
// The card pictures.

bool SpiteCardDisplay::CanPlay() {
  if (!spiteDisplay || !spiteDisplay->CanPlay(m_nOwner)) return false;
  // Only the top card of a pile moves.
  return spiteDisplay->GetPile(m_nOwner).TopPicture() == this;
}

// Open piles close first: the refresh puts their cards back in the pile, so the base class handles
// the press with the card at its usual place.
void SpiteCardDisplay::LeftMouseDown(kivEvent& event) {
  if (spiteDisplay) spiteDisplay->CollapsePiles();
  CardDisplay::LeftMouseDown(event);
}

void SpiteCardDisplay::MouseMove(kivEvent& event) {
  CardDisplay::MouseMove(event);
  // A Refresh gives the card its pile priority again, so the drag priority is set anew at each
  // move.
  if (m_bLeftDown && m_bDraggable) SetPriority(GetDragPriority());
}

void SpiteCardDisplay::OnClick() {
  if (!spiteDisplay) return;
  // FindDropPile passes over the card's own pile, so the second argument is another pile that the
  // picture overlaps, or -1.
  spiteDisplay->ClickCard(m_nOwner, spiteDisplay->FindDropPile(this));
}

void SpiteCardDisplay::OnDrop() {
  if (!spiteDisplay) return;
  // The target depends on where the picture is now, so it must be found before RestoreDragStart
  // puts the picture back. It is -1 when the card overlaps no pile that can be a target.
  const int target = spiteDisplay->FindDropPile(this);
  RestoreDragStart();
  spiteDisplay->DropCard(m_nOwner, target);
}

// ---------------------------------------------------------------------------
// A pile's pictures.

SpiteCardDisplay* SpitePileDisplay::Card(int i) {
  // Pictures are made on first use and then kept, hidden when not needed. An index out of range
  // gives null, so a caller that may pass one must test the result.
  if (i < 0 || i >= SPITE_MAX_CARDS) {
    Assert("i < SPITE_MAX_CARDS", __FILE__, __LINE__);
    return nullptr;
  }
  SpiteCardDisplay*& card = cards[static_cast<size_t>(i)];
  if (!card) {
    card = new SpiteCardDisplay(pileIndex);
    card->SetCard(EMPTY_CARD);
    card->Hide();
  }
  return card;
}

// Unlike Card, this does not check the index: the caller must keep it from 0 to below
// SPITE_MAX_CARDS. Refresh asks only after Card has accepted the same index.
kivView* SpitePileDisplay::Shadow(int i) {
  kivView*& shadow = shadows[static_cast<size_t>(i)];
  if (!shadow) {
    shadow = new kivView;
    shadow->SetViewAndInit(SPITE_SHADOW_VIEW, x, y, 100, -1);
    shadow->Hide();
  }
  return shadow;
}

// Null when the pile is empty, or when its top picture was never made or is hidden. A stack of n
// cards has its top in picture n - 1; a pile not drawn as a stack has only picture 0.
SpiteCardDisplay* SpitePileDisplay::TopPicture() {
  SpiteState* state = TheState();
  if (!state) return nullptr;
  const int n = state->CountPileCards(pileIndex);
  if (n == 0) return nullptr;
  SpiteCardDisplay* top = drawnAsStack ? cards[static_cast<size_t>(n - 1)] : cards[0];
  return top && top->IsShown() ? top : nullptr;
}

// Touches only pictures that exist and makes none. The outline, badge and count stay as they are.
void SpitePileDisplay::HideFrom(int first) {
  for (int i = first; i < SPITE_MAX_CARDS; ++i) {
    if (cards[static_cast<size_t>(i)]) cards[static_cast<size_t>(i)]->Hide();
    if (shadows[static_cast<size_t>(i)]) shadows[static_cast<size_t>(i)]->Hide();
  }
}

// Draws stacks only. Hand piles return at once, as SpiteDisplay::RefreshHand places their cards by
// what the whole hand holds.
void SpitePileDisplay::Refresh() {
  SpiteState* state = TheState();
  if (!drawnAsStack || !state) return;
  const SpitePile& pile = state->GetPile(pileIndex);
  const int n = pile.Count();
  // An open pile shows each card face up in rows, without shadows. The branch returns before the
  // outline and badge, which keep their last state.
  if (pile.IsExpanded()) {
    for (int i = 0; i < n; ++i) {
      SpiteCardDisplay* card = Card(i);
      const kivPoint at = SpiteDisplay::GetExpandedCardOffset(pileIndex, i, n);
      card->SetCard(pile.GetCards()[i]);
      card->SetFaceDown(false);
      card->MoveTo(x + at.x, y + at.y);
      card->SetPriority(EXPANDED_PRIORITY + i);
      card->Show();
      if (shadows[static_cast<size_t>(i)]) shadows[static_cast<size_t>(i)]->Hide();
    }
    // Hides the pictures left from a time when the pile held more cards.
    HideFrom(n);
    return;
  }
  if (outline) {
    outline->MoveTo(x - 5, y - 5);
    outline->Show();
  }
  if (showsCount && badge && count) {
    // The count starts five pixels below the badge's top and may reach lower than the badge, so
    // the taller of the two extents decides how far both rise.
    const int badgeY = SpiteBadgeY(y, std::max(badge->GetHeight(), COUNT_DY + count->GetHeight()));
    badge->MoveTo(x + 2, badgeY);
    badge->Show();
    char text[16];
    std::snprintf(text, sizeof text, "%d", n);
    count->MoveTo(x + 7, badgeY + COUNT_DY);
    count->SetText(text);
    count->Show();
  }
  for (int i = 0; i < n; ++i) {
    SpiteCardDisplay* card = Card(i);
    if (!card) break;
    // A payoff pile has only topFaceUp set, so of its cards only the last, n - 1, shows its face.
    const bool up = allFaceUp || (topFaceUp && i == n - 1);
    // A covered card's picture gets the face-down code instead of its real card.
    card->SetCard(up ? pile.GetCards()[i] : FACE_DOWN_CARD);
    card->SetFaceDown(!up);
    // Offsets count cards from 1, so card i takes the offset of i + 1. The king pictures use the
    // same count to lie exactly on the top card.
    const int dx = SpiteDisplay::GetStackOffsetX(i + 1), dy = SpiteDisplay::GetStackOffsetY(i + 1);
    card->MoveTo(x + dx, y + dy);
    card->SetPriority(101 + i);
    card->Show();
    kivView* shadow = Shadow(i);
    shadow->MoveTo(x - 2 + dx, y - 1 + dy);
    // The bottom card casts no shadow, having no card under it.
    if (i == 0)
      shadow->Hide();
    else
      shadow->Show();
  }
  HideFrom(n);
}

void SpitePileDisplay::Delete() {
  DeleteAll(cards);
  DeleteAll(shadows);
  delete outline;
  delete badge;
  // Cleared because Init makes an outline or badge only where the pointer is null.
  outline = badge = nullptr;
  // The count text is the plane's, which deletes it with the room.
  count = nullptr;
}

// ---------------------------------------------------------------------------
// The expand buttons.

void SpiteExpandButton::Show() {
  // A pile of one card or none has nothing to spread. SpiteDisplay::Refresh calls Show on the
  // buttons each time, so a button comes and goes with the pile's count.
  SpiteState* state = TheState();
  if (!state || state->CountPileCards(m_nPile) < 2) {
    Hide();
    return;
  }
  kivButton::Show();
}

void SpiteExpandButton::LeftMouseDown(kivEvent& event) {
  // The pile stays open while the button is held: the press sets the flag in the rules state and
  // redraws, and LeftMouseUp undoes it.
  if (SpiteState* state = TheState()) {
    state->GetPile(m_nPile).SetExpanded(true);
    if (spiteDisplay) spiteDisplay->Refresh();
  }
  kivButton::LeftMouseDown(event);
}

void SpiteExpandButton::LeftMouseUp(kivEvent& event) {
  if (SpiteState* state = TheState()) {
    state->GetPile(m_nPile).SetExpanded(false);
    if (spiteDisplay) spiteDisplay->Refresh();
  }
  kivButton::LeftMouseUp(event);
}

// ---------------------------------------------------------------------------
// The standings.

void SpiteStandingsDialog::Init() {
  kivDialogBox::Init();
  SetPicture(SPITE_STANDINGS_VIEW, 0);
  Center(0, -35);
  AddText(nullptr, TITLE_ID, GetString("SID_SPITE_GAME_RESULTS"), TITLE_FONT, 322, 25, 3, 3, 1,
          JUSTIFY_RIGHT | JUSTIFY_VCENTER, -1);
  for (int seat = 0; seat < SPITE_SEATS; ++seat)
    AddText(nullptr, NAME_ID + seat, "", STANDINGS_FONT, 100, 15, 135 + 100 * seat, 50, 3,
            JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  for (int row = 0; row < ROWS; ++row) {
    // Three pixels of parchment between the labels and the panel's frame.
    AddText(nullptr, LABEL_ID + row, GetString(ROW_LABELS[row]), STANDINGS_FONT, 166, 15, 10, ROW_Y[row], 3,
            JUSTIFY_LEFT | JUSTIFY_VCENTER, -1);
    for (int seat = 0; seat < SPITE_SEATS; ++seat)
      AddText(nullptr, VALUE_ID + 2 * row + seat, "0", STANDINGS_FONT, 30, 15, VALUE_X[seat], ROW_Y[row], 3,
              JUSTIFY_RIGHT | JUSTIFY_VCENTER, -1);
  }
  m_poMarker = AddView(nullptr, -1, SPITE_MARKER_VIEW, 0, 0, 10, 0, 255, false);
  // The rule over OK, clear of the frame on both sides.
  AddEtchedHLine(10, 218, 316);
  AddButton(nullptr, SPITE_STANDINGS_OK, SPITE_OK_VIEW, 213, 226, 3, GetString("SID_GENERIC_OK"), 72, 75, 74, -1,
            '\r');
}

// Follows the numbering that Init used: row 2 of seat 1 is text 20 + 4 + 1 = 25.
kivText* SpiteStandingsDialog::GetValue(int row, int seat) { return GetText(VALUE_ID + 2 * row + seat); }

void SpiteStandingsDialog::Fill() {
  SpiteState* state = TheState();
  if (!state) return;
  const SpiteStateBlock& b = state->block;
  // Showing the box comes first, so that the hiding of the marker and the match rows below has the
  // last word.
  Show();
  if (m_poMarker) m_poMarker->Hide();
  for (int seat = 0; seat < SPITE_SEATS; ++seat)
    if (kivText* name = GetText(NAME_ID + seat)) name->SetText(cardshell::GetPlayerName(seat));
  auto set = [this](int row, int seat, const char* text) {
    if (kivText* value = GetValue(row, seat)) value->SetText(text);
  };
  auto number = [&set](int row, int seat, int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    set(row, seat, text);
  };
  // A drawn game clears the rows rather than keep the last game's.
  for (int seat = 0; seat < SPITE_SEATS; ++seat) {
    set(0, seat, "");
    set(1, seat, "");
    set(2, seat, "0");
  }
  // Negative when nobody won; the cleared rows then stand. With a winner, only that seat's column
  // is filled and the other keeps its blanks and 0.
  const int winner = state->GetGameWinner();
  if (winner >= 0) {
    number(0, winner, b.seats[winner].clearedBonus);
    number(1, winner, b.seats[winner].payoffDifference);
    number(2, winner, b.seats[winner].gameTotal);
  }
  const bool matchPlay = state->GetSettings().IsMatchPlay();
  // Rows 3 and 4 hold the totals before and after this game. They are filled in either case but
  // shown only in match play.
  for (int row = 3; row < ROWS; ++row) {
    if (kivText* label = GetText(LABEL_ID + row)) matchPlay ? label->Show() : label->Hide();
    for (int seat = 0; seat < SPITE_SEATS; ++seat) {
      number(row, seat, row == 3 ? b.seats[seat].previousTotal : b.seats[seat].newMatchTotal);
      if (kivText* value = GetValue(row, seat)) matchPlay ? value->Show() : value->Hide();
    }
  }
  const bool matchOver = state->IsMatchOver();
  // The marker stands by the match winner once the match is over, otherwise by the game's winner.
  // In a match still running it stays hidden. It goes to row 4, the new match total, in match play
  // and to row 2, the game total, in a single game.
  const int marked = matchOver ? state->GetMatchWinner() : winner;
  if (marked < 0 || !m_poMarker || (matchPlay && !matchOver)) return;
  kivText* value = GetValue(matchPlay ? 4 : 2, marked);
  if (!value) return;
  m_poMarker->MoveTo(value->GetX() - 18, value->GetY() - 7);
  m_poMarker->Show();
}

// Whichever button was pressed, the box closes and the room's turn is cued, so that play goes on
// from there.
void SpiteStandingsDialog::ButtonClicked(int) {
  Hide();
  if (spiteDisplay) spiteDisplay->Room().CueTurn(0);
}

// ---------------------------------------------------------------------------
// The table.

SpiteDisplay::SpiteDisplay(SpiteGame& game, SpiteRoom& room) : CardTableDisplay(game, room) { spiteDisplay = this; }

SpiteDisplay::~SpiteDisplay() {
  for (SpitePileDisplay& pile : m_aPiles) pile.Delete();
  for (SpiteCardDisplay*& card : m_apKingCards) delete card;
  for (kivView*& view : m_apKingViews) delete view;
  for (SpiteExpandButton*& button : m_apExpand) delete button;
  delete m_poStandings;
  // The pointer is cleared only if it still names this display; a newer one may have taken it
  // over, and must keep it.
  if (spiteDisplay == this) spiteDisplay = nullptr;
}

kivPoint SpiteDisplay::GetSeatPosition(int seat) {
  // Any other seat is reported and then treated as seat 0, so the caller still gets a usable
  // place.
  if (seat != 0 && seat != 1) {
    Assert("false", __FILE__, __LINE__);
    seat = 0;
  }
  return seat == 0 ? kivPoint{20, 414} : kivPoint{20, 30};
}

// Here k counts the cards held, from 0. The places agree with those LookOf gives the hand piles: k
// = 2 gives x 145, as does place 3 with 85 + 60. Change both together.
kivPoint SpiteDisplay::GetHandCardPosition(int seat, int k) { return {105 + 20 * k, seat == 0 ? 395 : 10}; }

kivPoint SpiteDisplay::GetExpandedCardOffset(int pile, int i, int n) {
  // Face up in rows of five; the two right piles open to the left.
  int shift = 0;
  // Piles above 17 shift left by the width of their first row, at most 80, and later rows are
  // indented by 20. In pile 18 with 8 cards, card 7 is in row 1, column 2: x is -80 + 40 + 20 =
  // -20 and y is 22.
  if (pile > 17) shift = n < 6 ? 20 * (n - 1) : 80;
  const int row = i / 5, col = i % 5;
  return {-shift + 20 * col + (row > 0 ? 20 : 0), 22 * row};
}

void SpiteDisplay::Init() {
  Shell* shell = GetShell();
  for (int seat = 0; seat < SPITE_SEATS; ++seat)
    if (Character* character = shell ? shell->GetCharacter(seat) : nullptr) {
      const kivPoint at = GetSeatPosition(seat);
      character->SetPriority(100);
      character->MoveTo(at.x, at.y);
    }
  for (int stack = 0; stack < SPITE_CENTER_STACKS; ++stack) {
    // Center stacks are numbered from 1, while the arrays of king pictures start at 0.
    const PileLook look = LookOf(SpiteCenterPile(stack + 1));
    auto* card = new SpiteCardDisplay(SpiteCenterPile(stack + 1));
    card->MoveTo(look.x, look.y);
    card->SetPriority(KING_PRIORITY);
    card->SetCard(FACE_DOWN_CARD);
    card->Hide();
    m_apKingCards[static_cast<size_t>(stack)] = card;
    // This view lies one priority above the king's card picture, at the same place, so that it is
    // drawn over it.
    auto* view = new kivView;
    view->SetViewAndInit(SPITE_KING_VIEW, look.x, look.y, KING_PRIORITY + 1, -1);
    view->Hide();
    m_apKingViews[static_cast<size_t>(stack)] = view;
  }
  static constexpr int EXPAND_X[SPITE_HOLD_PILES] = {432, 522, 612, 702};
  for (int i = 0; i < SPITE_HOLD_PILES; ++i) {
    // Only the person's hold piles, those of seat 0, get a button to open them.
    auto* button = new SpiteExpandButton(SpiteHoldPile(0, i + 1));
    button->SetViewAndInit(SPITE_EXPAND_VIEW, EXPAND_X[i], 395, EXPAND_BUTTON_PRIORITY, EXPAND_BUTTON_ID + i);
    button->Hide();
    m_apExpand[static_cast<size_t>(i)] = button;
  }
  for (int index = 0; index < SPITE_NUM_PILES; ++index) {
    SpitePileDisplay& pile = m_aPiles[static_cast<size_t>(index)];
    const PileLook look = LookOf(index);
    pile.pileIndex = index;
    pile.x = look.x;
    pile.y = look.y;
    pile.drawnAsStack = look.stack;
    pile.allFaceUp = look.allUp;
    pile.topFaceUp = look.topUp;
    pile.showsCount = look.count;
    // The outline starts five pixels left of and above the pile.
    if (const int32_t outline = OutlineOf(index); outline && !pile.outline) {
      pile.outline = new kivView;
      pile.outline->SetViewAndInit(outline, look.x - 5, look.y - 5, 1, -1);
      pile.outline->Hide();
    }
    if (pile.showsCount && !pile.badge) {
      pile.badge = new kivView;
      pile.badge->SetViewAndInit(SPITE_BADGE_VIEW, look.x + 2, look.y + BADGE_DY, 1, -1);
      pile.badge->Hide();
      // Without a main plane the count text stays null, and Refresh then leaves the badge hidden
      // as well.
      if (kivPlane* plane = KIVshell ? KIVshell->pMainPlane : nullptr) {
        pile.count = plane->AddText(nullptr, -1, "0", COUNT_FONT, 86, 20, look.x + 7, look.y + BADGE_DY + COUNT_DY, 2,
                                    JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
        pile.count->Hide();
      }
    }
  }
  if (!m_poStandings) {
    m_poStandings = new SpiteStandingsDialog;
    m_poStandings->Init();
    m_poStandings->Hide();
  }
}

void SpiteDisplay::RefreshPlaques() {
  Shell* shell = GetShell();
  SpiteState& state = m_rGame.State();
  for (int seat = 0; seat < SPITE_SEATS; ++seat) {
    Character* character = shell ? shell->GetCharacter(seat) : nullptr;
    if (!character) continue;
    const kivPoint at = GetSeatPosition(seat);
    character->SetPriority(100);
    character->MoveTo(at.x, at.y);
    character->Show(false, 0);
    Plaque* plaque = character->GetPlaque();
    kivText* score = plaque ? plaque->GetScoreText() : nullptr;
    if (!score) continue;
    char text[64];
    // The text from the strings serves as the format itself, so it must hold one conversion that
    // fits matchScore.
    std::snprintf(text, sizeof text, GetString("SID_SPITE_SCORE_FORMAT"), state.block.seats[seat].matchScore);
    score->SetText(text);
  }
}

void SpiteDisplay::RefreshHand(int seat) {
  SpiteState& state = m_rGame.State();
  // Empty slots leave no gap: with cards in slots 1 and 3 only, they are drawn at x 105 and 125.
  // Each picture still belongs to its own slot's pile, so a click or drop names the right pile
  // wherever the card is drawn.
  int k = 0;
  for (int slot = 1; slot <= SPITE_HAND_SLOTS; ++slot) {
    const int index = SpiteHandPile(seat, slot);
    SpiteCardDisplay* card = GetPile(index).Card(0);
    const CardCode code = state.GetTopCard(index);
    if (code == EMPTY_CARD) {
      card->Hide();
      continue;
    }
    const kivPoint at = GetHandCardPosition(seat, k);
    // The other seat's cards are drawn from the face-down code, not from the card itself.
    card->SetCard(seat == 0 ? code : FACE_DOWN_CARD);
    card->SetFaceDown(seat != 0);
    card->MoveTo(at.x, at.y);
    card->SetPriority(GetHandCardPriority(seat, k));
    card->Show();
    ++k;
  }
}

// Redraws the whole table from the state, so it can follow any change. The order matters: the
// piles are drawn first, then the unused stack is hidden and the kings are laid on top.
void SpiteDisplay::Refresh() {
  SpiteState& state = m_rGame.State();
  if (KIVshell) KIVshell->SetWindowTitle(GetString("SID_SPITE_SPITE"));
  RefreshPlaques();
  for (int seat = 0; seat < SPITE_SEATS; ++seat) RefreshHand(seat);
  const int dealer = state.block.dealer;
  // Any dealer value other than the two seats hides the marker.
  if (dealer == 0 || dealer == 1)
    m_rRoom.ShowTurnMarker(dealer);
  else
    m_rRoom.HideTurnMarker();
  for (SpitePileDisplay& pile : m_aPiles) pile.Refresh();
  const int stacks = state.GetCenterStacks();
  // This must follow the piles' own Refresh, which shows the outline of each closed stack, even
  // one not in use.
  if (stacks < SPITE_CENTER_STACKS) {
    SpitePileDisplay& fourth = GetPile(SpiteCenterPile(SPITE_CENTER_STACKS));
    fourth.HideFrom(0);
    if (fourth.outline) fourth.outline->Hide();
  }
  for (int stack = 1; stack <= SPITE_CENTER_STACKS; ++stack) {
    SpiteCardDisplay* card = m_apKingCards[static_cast<size_t>(stack - 1)];
    kivView* view = m_apKingViews[static_cast<size_t>(stack - 1)];
    const SpitePile& pile = state.GetPile(SpiteCenterPile(stack));
    // A king on top is covered by a card of the pile's current value in the king's own suit: a
    // king of hearts in a stack standing at 7 shows as the seven of hearts. Otherwise both
    // pictures are hidden.
    if (stack <= stacks && pile.IsKingOnTop()) {
      // A king shows as the card it stands for.
      const kivPoint at = {GetPile(SpiteCenterPile(stack)).x + GetStackOffsetX(pile.Count()),
                           GetPile(SpiteCenterPile(stack)).y + GetStackOffsetY(pile.Count())};
      card->SetCard(MakeCard(pile.GetValue(), GetSuit(pile.Top())));
      card->SetFaceDown(false);
      card->MoveTo(at.x, at.y);
      card->Show();
      view->MoveTo(at.x, at.y);
      view->Show();
    } else {
      card->Hide();
      view->Hide();
    }
  }
  // Show itself decides by the pile's count whether the button appears.
  for (SpiteExpandButton* button : m_apExpand) button->Show();
}

bool SpiteDisplay::IsBusy() { return m_rRoom.IsScriptBusy(); }

void SpiteDisplay::CollapsePiles() {
  SpiteState& state = m_rGame.State();
  bool any = false;
  for (int pile = 0; pile < SPITE_NUM_PILES; ++pile)
    if (state.GetPile(pile).IsExpanded()) {
      state.GetPile(pile).SetExpanded(false);
      any = true;
    }
  // Redraws only if a pile was open, since this runs at each press on a card.
  if (any) Refresh();
}

kivPoint SpiteDisplay::GetNextCardPosition(int pile) {
  const SpitePileDisplay& shown = GetPile(pile);
  const int n = m_rGame.State().CountPileCards(pile);
  return {shown.x + GetStackOffsetX(n), shown.y + GetStackOffsetY(n)};
}

// Returns the pile that the picture overlaps most, or -1 for none. Overlaps of 1200 and 2400
// choose the second; on a tie the lower pile number stays, as only a larger area replaces it. The
// rules of the game are not asked here.
int SpiteDisplay::FindDropPile(CardDisplay* picture) {
  if (!picture) return -1;
  const IntRect dragged = RectOf(picture);
  int best = -1, bestArea = 0;
  for (int index = 0; index < SPITE_NUM_PILES; ++index) {
    if (index == picture->GetOwner() || index == SPITE_PILE_WASTE) continue;
    SpitePileDisplay& pile = GetPile(index);
    // A center stack not in use is no target, even though its place is known.
    if (index >= SPITE_PILE_CENTER && index - SPITE_PILE_CENTER + 1 > m_rGame.State().GetCenterStacks()) continue;
    IntRect target;
    // The target is the visible top card. An empty stack is measured at its base with the dragged
    // card's size, while an empty hand place cannot be a target.
    if (SpiteCardDisplay* top = pile.TopPicture())
      target = RectOf(top);
    else if (pile.drawnAsStack)
      target = {pile.x, pile.y, pile.x + dragged.Width(), pile.y + dragged.Height()};
    else
      continue;
    const int area = GetIntersectionArea(dragged, target);
    if (area > bestArea) {
      best = index;
      bestArea = area;
    }
  }
  return best;
}

void SpiteDisplay::StopActivity() {
  if (kivScript* script = m_rRoom.GetScript()) {
    // The child script is dropped only while the script is busy, but a waiting cue is cancelled in
    // either case, so that it does not start the next step later.
    if (m_rRoom.IsScriptBusy()) script->SetChild(nullptr);
    script->CancelCue();
  }
  if (Shell* shell = GetShell()) shell->InterruptSpeech();
  if (KIVshell) KIVshell->StopAllSounds(false);
}

// The room runs the new script, as it does for moves and refills; the display keeps no pointer to
// it.
void SpiteDisplay::RunDeal() { m_rRoom.RunTurnScript(new SpiteDealScript); }

void SpiteDisplay::RunMove(int seat, int from, int to) {
  m_rRoom.RunTurnScript(new SpiteMoveCardScript(seat, from, to));
}

void SpiteDisplay::RunRefill(int seat, bool turnEnded) {
  m_rRoom.RunTurnScript(new SpiteDealMoreCardsScript(seat, turnEnded));
}

void SpiteDisplay::ShowStandings() {
  // Before Init has made the box, the base table's own standings serve instead.
  if (m_poStandings)
    m_poStandings->Fill();
  else
    SpiteTable::ShowStandings();
}
