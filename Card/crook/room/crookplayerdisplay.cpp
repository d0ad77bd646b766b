/*
 * Paints the Crook table from the live game record and turns the person's clicks into moves. Each
 * repaint starts a cursor over a fixed pool of card pictures, hands them out first to the seats
 * and then to the table slots, and hides the rest, so a picture stands for a given card only until
 * the next repaint. Clicks on cards and buttons go to the game, followed by a repaint that shows
 * the result. The deal script puts cards into the live hands one at a time and repaints after
 * each. Init must run before the first repaint, which uses the seats and the pool without checking
 * that they exist.
 */
#include "Card/crook/room/crookplayerdisplay.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Card/cardroomscript.h"
#include "Card/cardtext.h"
#include "Card/cardshellhooks.h"
#include "Card/cardtabledisplay.h"
#include "Card/crook/crookstate.h"
#include "Card/crook/room/crookroom.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/osutil.h"
#include "shell/character.h"
#include "shell/plaque.h"
#include "shell/shell.h"
#include "shell/util.h"

// The way card pictures, the standings and the scripts reach the table. The constructor sets it,
// and the destructor clears it only if it still points at the object being destroyed, so a table
// made in the meantime keeps its pointer.
CrookDisplay* crookDisplay = nullptr;

namespace {

// North's hand starts 46 further left than its figure would have it, so that
// its four backs end left of the figure's plaque instead of under it.
constexpr CrookSeatLayout kLayouts[CROOK_NUM_PLAYERS] = {
    {258, 421, 368, 420, true, false},
    {55, 89, 140, 44, false, true},
    {392, 10, 300, 25, true, true},
    {645, 89, 580, 97, false, true},
};

// A higher priority lies in front. West's hand begins at 124 and goes down by 2 a card, so its
// four cards (124 to 118) stay in front of the figures at 100, while the other hands, from 20 up,
// stay behind them.
constexpr int CHARACTER_PRIORITY = 100;
constexpr int CARD_PRIORITY = 15;
constexpr int HAND_PRIORITY = 20;
constexpr int WEST_HAND_PRIORITY = 124;
constexpr int TABLE_PRIORITY = 20;
constexpr int BUTTON_X = 600;
constexpr int STOCK_X = 20, STOCK_Y = 420;
constexpr int BUTTON_LABEL_FONT = 72;
// A build: the cards laid into it peek out this far apart under its top
// card (at most this many), and a badge on the top card's lower half says
// what it is made of and whose it is, in light letters on a dark band.
constexpr int BUILD_EDGE_STEP = 5;
// A table slot's priority is 4 above that of the slot before it, so a larger number here would put
// a build's deepest edges behind the neighbouring slot's top card.
constexpr int BUILD_EDGES = 4;
constexpr int BADGE_FONT = 108;
constexpr int BADGE_DX = 4, BADGE_DY = 54, BADGE_WIDTH = 67, BADGE_HEIGHT = 44;
constexpr uint8_t BADGE_COLOUR[3] = {28, 44, 64};
// Why a move is refused: above the buttons, right of the person's hand.
constexpr int NOTICE_X = 512, NOTICE_Y = 394, NOTICE_WIDTH = 280, NOTICE_HEIGHT = 40;
// Counted down by one on each Tick; at zero the notice is hidden.
constexpr int NOTICE_TICKS = 240;
constexpr int NOTICE_PRIORITY = 60;
// Standings texts hold at most this many characters.
constexpr int STANDINGS_TEXT = 128;

struct ButtonRow {
  int id;
  const char* sid;
  int y;
};
// The order matters: Show fills its enabled array as match, build, discard and applies it to the
// buttons by the same index.
constexpr ButtonRow kButtons[3] = {{CROOK_BUTTON_MATCH, "SID_CROOK_MATCH", 440},
                                   {CROOK_BUTTON_BUILD, "SID_CROOK_BUILD", 470},
                                   {CROOK_BUTTON_DISCARD, "SID_CROOK_DISCARD", 500}};

// Null while no table display exists, so callers test it before use.
CrookState* TheState() { return crookDisplay ? &crookDisplay->Game().State() : nullptr; }

}  // namespace

// A place outside 0 to 3 gets the layout of place 0 instead of reading past the array.
CrookSeatLayout CrookGetSeatLayout(int place) { return kLayouts[place >= 0 && place < CROOK_NUM_PLAYERS ? place : 0]; }

// The left edge of a table slot. Slots are 80 apart and the row is centred on x 400: four cards
// start at 240, 320, 400 and 480. A count below one is laid out as one card.
int CrookGetTableX(int slot, int count) {
  if (count < 1) count = 1;
  int start = 400 - 40 * count, step = 80;
  // A long row is squeezed between the table's edges.
  if (start < 20) {
    start = 20;
    // Nine cards still fit, starting at 40. Ten would start at 0, so they start at 20 with a step
    // of 76. The division rounds down, which keeps the last slot's left edge below 780.
    step = 760 / count;
  }
  return start + step * slot;
}

// ---------------------------------------------------------------------------
// The card pictures.

bool CrookCardDisplay::WantsEvent(kivEvent& event) {
  // Both buttons are let through, because the second press of a double click arrives as a right
  // press and has to be claimed by the card under it.
  if (IsHidden() || event.m_bClaimed || event.m_nType != EVT_MOUSE_DOWN) return false;
  return (event.HasModifier(MOD_LEFT_BUTTON) || event.HasModifier(MOD_RIGHT_BUTTON)) && ContainsEvent(event);
}

void CrookCardDisplay::LeftMouseDown(kivEvent& event) {
  // Claimed even when no pick is allowed: WantsEvent turns down claimed events, so a card lying
  // underneath does not take the same click.
  event.m_bClaimed = true;
  CrookState* state = TheState();
  if (!state) return;
  // Only the person whose turn it is picks cards, and only between moves.
  if (state->GetGameState() == CROOK_GS_PICK_A_CARD && state->IsCurrentSeatHuman() &&
      !crookDisplay->Room().IsScriptBusy()) {
    crookDisplay->ClearRefusal();
    // Owner -1 is the table, and the index is then the slot. The edges of a build carry the same
    // slot as its top card, so a click on any of them toggles the whole build. A card of another
    // seat does nothing.
    if (m_nOwner == state->GetCurrentSeat())
      crookDisplay->Game().SelectHandCard(m_nIndex);
    else if (m_nOwner == -1)
      crookDisplay->Game().ToggleTableCard(m_nIndex);
  }
  // The repaint deals the pool out again, so this picture may have another owner and index
  // afterwards; nothing here may rely on them after this call.
  crookDisplay->Show();
}

// A double click's second press comes again as a right press marked double:
// taken as a click too, it would undo the pick that press just made.
void CrookCardDisplay::RightMouseDown(kivEvent& event) {
  if (event.HasModifier(MOD_DOUBLE_CLICK)) {
    event.m_bClaimed = ContainsEvent(event);
    return;
  }
  LeftMouseDown(event);
}

// ---------------------------------------------------------------------------
// A seat.

void CrookPlayerDisplay::Init(int seat) {
  // Stored before the figure is looked up, because GetPlace works from it and the seat must still
  // know its number when there is no figure.
  m_nSeat = seat;
  Shell* shell = GetShell();
  Character* character = shell ? shell->GetCharacter(seat) : nullptr;
  if (!character) return;
  const CrookSeatLayout layout = CrookGetSeatLayout(GetPlace());
  character->SetPriority(CHARACTER_PRIORITY);
  character->MoveTo(layout.characterX, layout.characterY);
  character->Show(false, 0);
}

// A seat is an index into the game record, a place is where it sits on the screen: 0 at the
// bottom, 1 left, 2 at the top, 3 right. Layouts go by place, cards and scores by seat.
int CrookPlayerDisplay::GetPlace() const { return m_rDisplay.Game().State().GetTablePosition(m_nSeat); }

// Concerns the spacing only: a hidden hand is packed closer. Whether its cards show their backs is
// decided apart from this, in Refresh.
bool CrookPlayerDisplay::IsHidden() const { return CrookGetSeatLayout(GetPlace()).hidden && !m_rDisplay.ShowsAllHands(); }

// Where the flying card for hand position k lands. In an open row k = 2 is 40 right of the first
// card. Refresh spaces and shifts hidden hands differently, so there the flight ends near the
// final spot and the repaint settles it.
kivPoint CrookPlayerDisplay::GetDealTarget(int k) const {
  const CrookSeatLayout layout = CrookGetSeatLayout(GetPlace());
  const int step = IsHidden() ? 5 : layout.leftToRight ? 20 : 15;
  if (layout.leftToRight) return {layout.firstX + k * step, layout.firstY};
  return {layout.firstX, layout.firstY + k * step};
}

int CrookPlayerDisplay::GetCardSide(bool faceDown) const {
  switch (GetPlace()) {
    case 1: return faceDown ? 1 : 3;
    case 3: return faceDown ? 3 : 1;
    default: return 0;
  }
}

// Takes its pictures from the shared pool cursor, so a full refresh belongs inside Show, which
// resets that cursor first. With characterOnly it stops before touching the pool and can be called
// on its own.
void CrookPlayerDisplay::Refresh(bool characterOnly) {
  CrookState& state = m_rDisplay.Game().State();
  CrookGameHooks& hooks = m_rDisplay.Game().GameHooks();
  const int place = GetPlace();
  const CrookSeatLayout layout = CrookGetSeatLayout(place);
  Shell* shell = GetShell();
  if (Character* character = shell ? shell->GetCharacter(m_nSeat) : nullptr) {
    character->SetPriority(CHARACTER_PRIORITY);
    character->MoveTo(layout.characterX, layout.characterY);
    character->Show(false, 0);
    if (Plaque* plaque = character->GetPlaque()) {
      if (kivText* name = plaque->GetNameText()) name->SetTextFit(hooks.GetPlayerName(m_nSeat));
      if (kivText* line = plaque->GetScoreText()) line->SetTextFit(state.GetPlaqueText(m_nSeat));
    }
  }
  if (characterOnly) return;
  CrookSeatState& seat = state.live.seats[m_nSeat];
  // Sorts the live hand itself, not a copy. The selected card is kept as an index into this order,
  // so the sort has to come before the index is compared.
  SortCardsByRank(seat.hand, CROOK_HAND_SIZE);
  const int n = state.CountHandCards(m_nSeat);
  const bool hidden = IsHidden();
  int x = layout.firstX, y = layout.firstY;
  // Half of the hidden step of 8 for each card keeps the column's middle in place: four cards
  // start 36 lower and spread over 24, a single card starts 48 lower.
  if (place == 1) y += 52 - 4 * n;
  if (place == 3) y += 4 * n - 52;
  if (place == 2) x -= 6 * n;
  int priority = place == 1 ? WEST_HAND_PRIORITY : HAND_PRIORITY;
  const bool current = m_nSeat == state.GetCurrentSeat();
  const bool human = hooks.IsPlayerHuman(m_nSeat);
  // The person's own hand shows in the all-computer mode too.
  const bool showsBacks = !human && !m_rDisplay.ShowsAllHands() && !(m_nSeat == 0 && hooks.IsUserHuman());
  for (int i = 0; i < CROOK_HAND_SIZE; ++i) {
    const CardCode card = seat.hand[i];
    if (card == EMPTY_CARD) continue;
    CrookCardDisplay* shown = m_rDisplay.NextPoolCard();
    if (!shown) break;
    const bool selected = current && state.live.selectedHandCard == i;
    // A card selected by a computer seat is turned face up even in a hand that shows backs, so the
    // person can see what it is about to play.
    const bool faceUp = human || selected || !showsBacks;
    shown->Place(m_nSeat, i, GetCardSide(!faceUp));
    shown->SetCard(card);
    shown->SetFaceDown(!faceUp);
    shown->SetAlpha(255);
    // The push goes into copies of the position, so the cards after the selected one keep their
    // places in the row.
    int cx = x, cy = y;
    if (selected) {
      // The selected card stands out of the hand, towards the table.
      const int push = hidden ? CROOK_SELECTED_RISE / 2 : CROOK_SELECTED_RISE;
      switch (place) {
        case 0: cy -= push; break;
        case 1: cx += push; break;
        case 2: cy += push; break;
        default: cx -= push; break;
      }
    }
    shown->MoveTo(cx, cy);
    shown->SetPriority(priority);
    shown->Show();
    // West's later cards go behind the earlier ones; in the other hands each later card covers the
    // one before it.
    priority += place == 1 ? -2 : 2;
    if (layout.leftToRight)
      x += hidden ? 8 : 20;
    else
      y += hidden ? 8 : 15;
  }
}

// ---------------------------------------------------------------------------
// The standings.

void CrookStandingsDialog::Open(bool continueFlow) {
  // Kept until OK is pressed, when ButtonClicked passes it to CloseStandings.
  m_bContinue = continueFlow;
  CrookState* state = TheState();
  if (!state) return;
  CrookGameHooks& hooks = crookDisplay->Game().GameHooks();
  Show();
  if (kivText* line = GetTitleText()) line->SetTextFit(state->GetStatusText());
  for (int i = 0; i < CROOK_NUM_PLAYERS; ++i) {
    const bool seated = i < state->live.numPlayers;
    // Rows without a seat are written as empty text, which wipes the names and scores left by an
    // earlier game with more players.
    char score[16] = "";
    if (seated) std::snprintf(score, sizeof score, "%d", state->live.seats[i].score);
    char name[STANDINGS_TEXT] = "";
    if (seated) std::snprintf(name, sizeof name, "%s", hooks.GetPlayerName(i));
    if (kivText* text = GetNameText(i)) text->SetTextFit(name);
    if (kivText* text = GetCountText(i)) text->SetText(score);
  }
  // GetWinner is asked only when there is no tie; a tie passes -1 instead of a seat, the same
  // value that ButtonClicked uses on closing.
  MarkWinner(state->IsTie() ? -1 : state->GetWinner());
}

void CrookStandingsDialog::ButtonClicked(int id) {
  if (id != CROOK_STANDINGS_OK) return;
  // Hidden before the table is told, so IsStandingsOpen already answers false while CloseStandings
  // runs.
  Hide();
  MarkWinner(-1);
  if (crookDisplay) crookDisplay->CloseStandings(m_bContinue);
}

// ---------------------------------------------------------------------------
// The table.

CrookDisplay::CrookDisplay(CrookGame& game, CrookRoom& room) : CardTableDisplay(game, room) { crookDisplay = this; }

// Deletes what this class made with new. The buttons, badges and notice came from the main plane's
// Add calls and are not deleted here.
CrookDisplay::~CrookDisplay() {
  DeleteAll(m_apPlayers);
  DeleteAll(m_apPool);
  delete m_poStock;
  delete m_poStandings;
  if (crookDisplay == this) crookDisplay = nullptr;
}

// May run more than once: each object is made only if it is not there yet, while seats, pool cards
// and buttons are put back to their starting state every time.
void CrookDisplay::Init() {
  m_bShowAllHands = OpenCardTable("SID_CROOK_CROOK");
  for (int seat = 0; seat < CROOK_NUM_PLAYERS; ++seat) {
    if (!m_apPlayers[seat]) m_apPlayers[seat] = new CrookPlayerDisplay(*this);
    m_apPlayers[seat]->Init(seat);
  }
  for (CrookCardDisplay*& card : m_apPool) {
    if (!card) card = new CrookCardDisplay;
    card->SetCard(FACE_DOWN_CARD);
    card->InitAt(0, 0, CARD_PRIORITY, -1);
    card->Hide();
  }
  if (kivPlane* main = KIVshell ? KIVshell->pMainPlane : nullptr) {
    for (int b = 0; b < 3; ++b) {
      if (!m_apButtons[b])
        m_apButtons[b] = main->AddButton(nullptr, kButtons[b].id, CROOK_BUTTON_VIEW, BUTTON_X, kButtons[b].y, 1,
                                         GetString(kButtons[b].sid), BUTTON_LABEL_FONT, BUTTON_LABEL_FONT,
                                         BUTTON_LABEL_FONT, BUTTON_LABEL_FONT, 0);
      m_apButtons[b]->Disable();
      m_apButtons[b]->Show();
    }
  }
  if (!m_poStandings) {
    m_poStandings = new CrookStandingsDialog;
    m_poStandings->Init();
    m_poStandings->Hide();
  }
  if (!m_poStock) {
    m_poStock = new StockDisplay(0, 0);
    m_poStock->InitAt(STOCK_X, STOCK_Y, 5, -1);
    m_poStock->Hide();
  }
}

// The cursor moves on with each picture and goes back only in Show. When the pool is used up the
// answer is null, and callers leave the remaining cards undrawn.
CrookCardDisplay* CrookDisplay::NextPoolCard() {
  if (m_nCursor >= CROOK_POOL_SIZE) {
    Assert("cursor < 40", __FILE__, __LINE__);
    return nullptr;
  }
  return m_apPool[m_nCursor++];
}

// A build's slot shows several cards: its top one is the one asked for.
CrookCardDisplay* CrookDisplay::FindCard(int seat, int index) const {
  CrookCardDisplay* found = nullptr;
  // Hidden pictures keep the owner and index of an earlier repaint, so they must be skipped or a
  // card no longer there could be found.
  for (CrookCardDisplay* card : m_apPool)
    if (card && !card->IsHidden() && card->GetOwner() == seat && card->GetIndex() == index &&
        (!found || card->GetPriority() > found->GetPriority()))
      found = card;
  return found;
}

kivButton* CrookDisplay::GetButton(int id) const {
  for (int b = 0; b < 3; ++b)
    if (kButtons[b].id == id) return m_apButtons[b];
  return nullptr;
}

void CrookDisplay::Show() {
  CrookState& state = m_rGame.State();
  // Everything is handed out afresh, so a card that has left the game loses its picture simply by
  // not asking for one.
  m_nCursor = 0;
  for (int seat = 0; seat < state.live.numPlayers && seat < CROOK_NUM_PLAYERS; ++seat)
    m_apPlayers[seat]->Refresh(false);
  const int count = state.CountTableCards();
  size_t builds = 0;
  // Entry b names the table slot that badge b describes; GetBuildBadge searches this list, so it
  // is rebuilt along with the badges.
  m_aBadgeSlots.clear();
  for (int i = 0; i < count; ++i) {
    const int x = CrookGetTableX(i, count);
    const int y = CROOK_TABLE_Y - (state.live.tableSelected[i] ? CROOK_SELECTED_RISE : 0);
    // The gaps of 4 leave room for a build's edges behind its top card: slot 2 has priority 28,
    // its edges 27 down to 24 and its badge 29.
    const int priority = TABLE_PRIORITY + 4 * i;
    const int cards = state.live.slotCount[i];
    const CrookBuild* build = state.GetBuild(i);
    // A build shows as a small pile: the cards laid into it (backs when its
    // making is not known) peek out under its top card, the first deepest.
    const int under = cards > 1 ? std::min(build ? build->count : cards, BUILD_EDGES) : 0;
    // Deepest first. For a build of three, d = 3 shows cards[0] 15 lower and d = 1 shows cards[2]
    // 5 lower. With six cards only four edges are drawn, starting at cards[2], and the two
    // earliest stay unseen.
    for (int d = under; d >= 1; --d) {
      CrookCardDisplay* edge = NextPoolCard();
      if (!edge) break;
      edge->Place(-1, i, 0);
      edge->SetCard(build ? build->cards[build->count - d] : FACE_DOWN_CARD);
      edge->SetFaceDown(!build);
      edge->SetAlpha(255);
      edge->MoveTo(x, y + BUILD_EDGE_STEP * d);
      edge->SetPriority(priority - d);
      edge->Show();
    }
    CrookCardDisplay* shown = NextPoolCard();
    if (!shown) break;
    shown->Place(-1, i, 0);
    shown->SetCard(state.live.table[i]);
    shown->SetFaceDown(false);
    shown->SetAlpha(255);
    shown->MoveTo(x, y);
    shown->SetPriority(priority);
    shown->Show();
    if (cards < 2) continue;
    kivText* badge = NextBadge(builds++);
    if (!badge) continue;
    std::string words = GetString("SID_CROOK_BUILD_TAG");
    if (build) {
      words += "\n";
      // A build of a 2 and a 3 reads "2 + 3"; the first card gets no plus sign.
      for (int k = 0; k < build->count; ++k)
        words += (k ? " + " : "") + std::to_string(CrookState::GetCardValue(build->cards[k]));
      words += "\n" + FillTextFields(GetString("SID_CROOK_BUILDER_FORMAT"),
                                     {m_rGame.GameHooks().GetPlayerName(build->builder)});
    } else {
      // A build from a restored game has no list of cards or builder, so only its number of cards
      // can be told.
      words += "\n" + FillTextFields(GetString("SID_CROOK_BUILD_CARDS_FORMAT"), {std::to_string(cards).c_str()});
    }
    badge->SetText(words.c_str());
    badge->MoveTo(x + BADGE_DX, y + BADGE_DY);
    badge->SetPriority(priority + 1);
    badge->Show();
    m_aBadgeSlots.push_back(i);
  }
  // Badges are kept for later repaints, so those not needed this time are hidden, not deleted.
  for (size_t b = builds; b < m_aBadges.size(); ++b) m_aBadges[b]->Hide();
  for (int i = m_nCursor; i < CROOK_POOL_SIZE; ++i) m_apPool[i]->Hide();
  const bool human = state.GetGameState() == CROOK_GS_PICK_A_CARD && state.IsCurrentSeatHuman();
  // The move tests look at the current seat's selection. On a computer's turn human is false, so
  // they are not asked and all three buttons go grey.
  const bool enabled[3] = {human && state.IsCaptureValid(), human && state.CanBuild(), human && state.CanDiscard()};
  for (int b = 0; b < 3; ++b)
    if (m_apButtons[b]) m_apButtons[b]->SetEnabled(enabled[b]);
  // The plaque of the seat to play wears the turn marker while a round is
  // played, as at the other tables.
  Shell* shell = GetShell();
  const int seat = state.GetCurrentSeat();
  if (state.GetGameState() == CROOK_GS_PICK_A_CARD && shell && shell->GetCharacter(seat))
    m_rRoom.ShowTurnMarker(seat);
  else
    m_rRoom.HideTurnMarker();
  if (m_poStock) {
    m_poStock->MoveTo(STOCK_X, STOCK_Y);
    m_poStock->ShowStack(state.CountStockCards(), FACE_DOWN_CARD);
  }
}

// Makes badges as they are needed, up to index i, and keeps them for later. Null when there is no
// main plane or the plane gives no text.
kivText* CrookDisplay::NextBadge(size_t i) {
  kivPlane* main = KIVshell ? KIVshell->pMainPlane : nullptr;
  while (main && m_aBadges.size() <= i) {
    kivText* badge = main->AddText(nullptr, -1, "", BADGE_FONT, BADGE_WIDTH, BADGE_HEIGHT, 0, 0, TABLE_PRIORITY,
                                   JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
    if (!badge) return nullptr;
    badge->SetBackgroundColor(BADGE_COLOUR[0], BADGE_COLOUR[1], BADGE_COLOUR[2]);
    badge->Hide();
    m_aBadges.push_back(badge);
  }
  return i < m_aBadges.size() ? m_aBadges[i] : nullptr;
}

kivText* CrookDisplay::GetBuildBadge(int slot) const {
  for (size_t b = 0; b < m_aBadgeSlots.size() && b < m_aBadges.size(); ++b)
    if (m_aBadgeSlots[b] == slot && !m_aBadges[b]->IsHidden()) return m_aBadges[b];
  return nullptr;
}

// The id of the greyed button under the point, or 0 when there is none. It answers only when the
// person could move, so that a press on such a button can be explained by RefuseMove.
int CrookDisplay::GetRefusedButtonAt(int x, int y) const {
  const CrookState& state = m_rGame.State();
  if (state.GetGameState() != CROOK_GS_PICK_A_CARD || m_rRoom.IsScriptBusy()) return 0;
  // The cast is there because IsCurrentSeatHuman is not a const method, while this one is.
  if (!const_cast<CrookState&>(state).IsCurrentSeatHuman()) return 0;
  for (kivButton* button : m_apButtons)
    if (button && !button->IsHidden() && !button->IsEnabled() && button->Contains(x, y)) return button->GetID();
  return 0;
}

void CrookDisplay::RefuseMove(int id) {
  CrookState& state = m_rGame.State();
  // Any id other than match or build counts as discard.
  const CrookState::Move move = id == CROOK_BUTTON_MATCH   ? CrookState::MOVE_MATCH
                                : id == CROOK_BUTTON_BUILD ? CrookState::MOVE_BUILD
                                                           : CrookState::MOVE_DISCARD;
  const std::string why = state.GetRefusalText(move);
  // This return must come before the calls below: an empty reason means the move is allowed, and
  // Capture, Build or Discard would then really be played.
  if (why.empty()) return;
  // The move the rules refuse changes nothing: the game plays its refusal.
  switch (move) {
    case CrookState::MOVE_MATCH: m_rGame.Capture(); break;
    case CrookState::MOVE_BUILD: m_rGame.Build(); break;
    case CrookState::MOVE_DISCARD: m_rGame.Discard(); break;
  }
  if (!m_poNotice) {
    kivPlane* main = KIVshell ? KIVshell->pMainPlane : nullptr;
    if (!main) return;
    m_poNotice = main->AddText(nullptr, -1, "", BADGE_FONT, NOTICE_WIDTH, NOTICE_HEIGHT, NOTICE_X, NOTICE_Y,
                               NOTICE_PRIORITY, JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
    if (!m_poNotice) return;
    m_poNotice->SetBackgroundColor(BADGE_COLOUR[0], BADGE_COLOUR[1], BADGE_COLOUR[2]);
  }
  m_poNotice->SetText(why.c_str());
  m_poNotice->Show();
  // A new refusal starts the full time again, even if an earlier notice is still up.
  m_nNoticeTicks = NOTICE_TICKS;
}

void CrookDisplay::HideRefusal() {
  m_nNoticeTicks = 0;
  if (m_poNotice) m_poNotice->Hide();
}

void CrookDisplay::Tick() {
  if (m_nNoticeTicks > 0 && --m_nNoticeTicks == 0) HideRefusal();
}

void CrookDisplay::RunDeal() { m_rRoom.RunTurnScript(new CrookDealScript); }

void CrookDisplay::RunRefill() { m_rRoom.RunTurnScript(new CrookRefreshHandScript); }

void CrookDisplay::ShowStandings(bool continueFlow) {
  // Before Init has made the dialog there is nothing to open, so the base table's version takes
  // over.
  if (!m_poStandings) {
    CrookTable::ShowStandings(continueFlow);
    return;
  }
  m_poStandings->Open(continueFlow);
}

bool CrookDisplay::IsStandingsOpen() { return m_poStandings && !m_poStandings->IsHidden(); }

void CrookDisplay::StopAll() {
  // The script goes first, so that it cannot set a card moving again after the loop has stopped
  // it.
  StopRoomScript(&m_rRoom, false);
  for (CrookCardDisplay* card : m_apPool) {
    card->SetMotion(nullptr);
    card->SetCycle(nullptr);
    card->SetAlpha(255);
  }
  if (m_poStandings) m_poStandings->Hide();
  if (Shell* shell = GetShell()) shell->InterruptSpeech();
}

void CrookDisplay::OnButton(int id) {
  CrookState& state = m_rGame.State();
  // The buttons are the person's, on the person's turn only.
  if (state.GetGameState() != CROOK_GS_PICK_A_CARD || !state.IsCurrentSeatHuman() || m_rRoom.IsScriptBusy()) return;
  HideRefusal();
  switch (id) {
    case CROOK_BUTTON_DISCARD: m_rGame.Discard(); break;
    case CROOK_BUTTON_MATCH: m_rGame.Capture(); break;
    case CROOK_BUTTON_BUILD: m_rGame.Build(); break;
    // An unknown id changes nothing, so the repaint is skipped.
    default: return;
  }
  Show();
}

// ---------------------------------------------------------------------------
// The deal and the refills.

CrookDealScript::CrookDealScript(bool refill) : m_bRefill(refill) {
  CrookState* state = TheState();
  // Only a new deal needs a shuffled deck. A refill draws from the game's own stock and leaves
  // m_oDeck alone.
  if (state && !refill) state->StartDeal(m_oDeck);
  m_poFlying = new CrookCardDisplay;
  m_poFlying->SetCard(FACE_DOWN_CARD);
  m_poFlying->SetFaceDown(true);
  m_poFlying->InitAt(0, 0, 100, -1);
  // The shell answers one tick a step above speed 4 and none (no card
  // flies: the deal goes card by card at once) at 4 or below.
  m_poFlying->SetTicksPerStep(cardshell::GetGameSpeed(1));
  m_poFlying->Hide();
}

// The flying card belongs to the script and not to the pool, so the repaints during a deal do not
// hide or reuse it.
CrookDealScript::~CrookDealScript() { delete m_poFlying; }

// State 0 waits, state 1 counts the cards and picks the first seat, then states 2 and 3 alternate
// once a card: 2 sends it off, 3 puts it into the hand. Three seats take twelve such rounds in a
// new deal. After the last card state 3 also finishes the deal.
void CrookDealScript::DoState() {
  CrookState* state = TheState();
  if (!state) return;
  switch (GetState()) {
    case 0:
      CueIn(1, m_bRefill ? 0 : cardshell::GetGameSpeed(2));
      break;
    case 1:
      // The first card goes to the seat after the dealer.
      m_nTarget = state->GetNextSeat(state->live.dealer);
      m_nCount = 0;
      if (m_bRefill) {
        // Also sets m_nLeftOver, which is kept until FinishRefill needs it at the end.
        m_nCards = state->CountRefillCards(m_nLeftOver);
        CueIn(2, 0);
      } else {
        m_nCards = CROOK_HAND_SIZE * state->live.numPlayers;
        SetNextState(2);
        cardtable::PlaySound(CROOK_SOUND_SHUFFLE, this);
      }
      break;
    case 2: {
      CrookPlayerDisplay* player = crookDisplay->GetPlayer(m_nTarget);
      // With nothing to deal, state 3 goes straight to its finish. At a step time of zero, or
      // without a seat display, it still gives out the card, just with no flight.
      if (m_nCount >= m_nCards || m_poFlying->GetTicksPerStep() == 0 || !player) {
        CueIn(3, 0);
        break;
      }
      const CrookSeatLayout dealer = CrookGetSeatLayout(state->GetTablePosition(state->live.dealer));
      Character* character = cardtable::SeatCharacter(state->live.dealer);
      m_poFlying->MoveTo(character ? character->GetAnchorX() : dealer.characterX,
                         character ? character->GetAnchorY() : dealer.characterY);
      // Cards go round the table, so dividing by the number of seats gives the position in the
      // hand: with three seats, count 7 gives 2, the third card of that hand.
      m_poFlying->Place(m_nTarget, m_nCount / state->live.numPlayers, 0);
      m_poFlying->Show();
      // Set before the flight starts, since MoveCard is handed this script and no CueIn follows on
      // this path.
      SetNextState(3);
      cardtable::MoveCard(m_poFlying, player->GetDealTarget(m_nCount / state->live.numPlayers),
                          m_poFlying->GetTicksPerStep(), this);
      cardtable::PlaySound(CROOK_SOUND_DEALT);
      break;
    }
    case 3: {
      m_poFlying->Hide();
      if (m_nCount < m_nCards) {
        // The card enters the live hand only on landing. A refill takes it from the stock at the
        // same moment, so the repaint below shows the hand grown and the stock smaller together.
        const CardCode card = m_bRefill ? state->TakeStockCard() : m_oDeck.DealCard();
        AddCard(state->live.seats[m_nTarget].hand, CROOK_HAND_SIZE, card);
        crookDisplay->Show();
        ++m_nCount;
        m_nTarget = state->GetNextSeat(m_nTarget);
        // After the last card there is no further cue: control runs on to the finish below in the
        // same call.
        if (m_nCount < m_nCards) {
          CueIn(2, 0);
          break;
        }
      }
      if (m_bRefill)
        state->FinishRefill(m_nLeftOver);
      else
        state->FinishDeal(m_oDeck);
      crookDisplay->Show();
      // The last act: the room script steps and drops this script, which
      // deletes it.
      crookDisplay->Room().EndTurnScript(0);
      return;
    }
    default: Assert("false", __FILE__, __LINE__); break;
  }
}
