/*
 * Puts the Old Maid game state on the screen and passes the person's clicks back to the game. The
 * global display pointer is how cards, seats and the switch reach the state and the game. A click
 * goes from a card picture to the base table's ClickCard, and a move that follows comes back
 * through one of the Run methods, which hands a script to the room. Layout rebuilds a seat from
 * the state rather than from what was drawn before, so a refresh puts the pictures right. The
 * game's busy flag keeps clicks and redraws away from pictures a script is moving.
 */
#include "Card/oldmaid/room/oldmaiddisplay.h"

#include <cstdio>
#include <utility>

#include "Card/cardroomscript.h"
#include "Card/cardtabledisplay.h"
#include "Card/oldmaid/oldmaidgame.h"
#include "Card/oldmaid/oldmaidstate.h"
#include "Card/oldmaid/room/oldmaidroom.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivmotion.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivprop.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"
#include "shell/character.h"
#include "shell/shell.h"
#include "shell/util.h"

// Set by the display's constructor and cleared by its destructor. Code here tests it for null,
// since card pictures and dialogs may be asked something while no table stands.
OldMaidDisplay* oldMaidDisplay = nullptr;

namespace {

constexpr int SWITCH_X = 735, SWITCH_Y = 15;
constexpr int PUFF_PRIORITY = 200;
constexpr int HINT_TROLL = 1000323;
constexpr int HINT_CARD = 1000508;
constexpr int SOUND_BUTTON = 4014;
// Standings texts hold at most this many characters.
constexpr int STANDINGS_TEXT = 52;

// Indexed by table position, not by seat; GetSeatPosition turns one into the other. Cards at a
// horizontal place run along x, at the others along y.
constexpr OldMaidSeatLayout LAYOUTS[OLDMAID_NUM_PLAYERS] = {
    {150, 416, 235, 418, true},
    {15, 215, 90, 180, false},
    {235, 10, 310, 10, true},
    {685, 215, 598, 370, false},
};

// Null when there is no display or the room has no state, so callers check before use.
OldMaidState* TheState() {
  OldMaidRoom* room = oldMaidDisplay ? &oldMaidDisplay->Room() : nullptr;
  return room ? room->GetState() : nullptr;
}

Shell* TheShell() { return GetShell(); }

}  // namespace

// The mask keeps the index inside the four entries: 5 gives place 1 and -1 gives place 3.
OldMaidSeatLayout OldMaidGetSeatLayout(int position) { return LAYOUTS[position & 3]; }

// The two side places face opposite ways, and a troll left alone in a hand takes the other side's
// turn: place 1 goes from 3 to 1, place 3 from 1 to 3. The other places stay at 0.
int OldMaidOrientation(int position, bool loneTroll) {
  if (position == 1) return loneTroll ? 1 : 3;
  if (position == 3) return loneTroll ? 3 : 1;
  return 0;
}

// ---------------------------------------------------------------------------
// The card pictures.

OldMaidCardDisplay::~OldMaidCardDisplay() { delete m_poHighlight; }

// Backs and the troll have one view each with the orientation as the cel, while the animals have
// one view per orientation with the rank as the cel. GetCardCel must keep to the same split, or a
// wrong picture shows.
int32_t OldMaidCardDisplay::GetCardView() {
  if (m_nCard == FACE_DOWN_CARD || m_bFaceDown) return OLDMAID_BACK_VIEW;
  if (GetRank(m_nCard) == OLDMAID_TROLL_RANK) return OLDMAID_TROLL_VIEW;
  return OLDMAID_FACES_VIEW + m_nOrientation;
}

int32_t OldMaidCardDisplay::GetCardCel() {
  if (m_nCard == FACE_DOWN_CARD || m_bFaceDown || GetRank(m_nCard) == OLDMAID_TROLL_RANK) return m_nOrientation;
  // Cels count from 0 and ranks from 1, so rank 5 is cel 4.
  return GetRank(m_nCard) - 1;
}

bool OldMaidCardDisplay::WantsEvent(kivEvent& event) {
  // Nothing is clicked while a move runs or the cards are dealt.
  OldMaidState* state = TheState();
  if (!oldMaidDisplay || !state || oldMaidDisplay->Game().IsBusy() || state->IsDealing()) return false;
  if (IsHidden() || event.m_bClaimed || event.m_nType != EVT_MOUSE_DOWN) return false;
  return (event.HasModifier(MOD_LEFT_BUTTON) || event.HasModifier(MOD_RIGHT_BUTTON)) && ContainsEvent(event);
}

void OldMaidCardDisplay::LeftMouseDown(kivEvent& event) {
  event.m_bClaimed = true;
  OldMaidPlayerDisplay* player = oldMaidDisplay ? oldMaidDisplay->GetPlayer(m_nOwner) : nullptr;
  if (!player) return;
  // When this click starts a removal or a taking, RunRemovePair or RunPickCard sets the busy flag
  // before returning, and the layout below is skipped so that it doesn't pull cards away from the
  // script.
  oldMaidDisplay->ClickCard(m_nOwner, player->FindDisplay(this));
  // The person's selection shows at once: a chosen card stands raised.
  if (!oldMaidDisplay->Game().IsBusy()) player->Layout(false);
}

// The highlight is a view of its own, made the first time it is lit and then only hidden. It
// copies the card's place, orientation and priority at the moment of the call, so it has to be lit
// again after the card moves.
void OldMaidCardDisplay::SetHighlight(bool on) {
  if (!m_poHighlight) {
    if (!on) return;
    m_poHighlight = new kivView;
    m_poHighlight->SetViewAndInit(OLDMAID_HIGHLIGHT_VIEW, 0, 0, 1, -1);
  }
  if (!on) {
    m_poHighlight->Hide();
    return;
  }
  m_poHighlight->SetCel(m_nOrientation);
  m_poHighlight->MoveTo(GetX(), GetY());
  m_poHighlight->SetPriority(GetPriority() + 1);
  m_poHighlight->Show();
}

bool OldMaidCardDisplay::IsHighlighted() const { return m_poHighlight && !m_poHighlight->IsHidden(); }

void OldMaidCardDisplay::Still() {
  HandCardDisplay::Still();
  Hide();
  SetHighlight(false);
}

// ---------------------------------------------------------------------------
// A seat.

OldMaidPlayerDisplay::~OldMaidPlayerDisplay() {
  DeleteAll(m_apCards);
}

void OldMaidPlayerDisplay::Init(int seat) {
  m_nSeat = seat;
  const OldMaidSeatLayout layout = OldMaidGetSeatLayout(GetPosition());
  if (Shell* shell = TheShell())
    if (Character* character = shell->GetCharacter(seat)) {
      character->SetPriority(100);
      character->MoveTo(layout.characterX, layout.characterY);
    }
  for (OldMaidCardDisplay*& card : m_apCards) {
    // Pictures are made once and kept, so a second Init only empties and hides them.
    if (!card) card = new OldMaidCardDisplay(seat);
    card->SetCard(EMPTY_CARD);
    card->Hide();
  }
}

int OldMaidPlayerDisplay::GetPosition() const { return OldMaidState::GetSeatPosition(m_nSeat); }

int OldMaidPlayerDisplay::FindDisplay(const kivFeature* feature) const {
  // Compares the picture objects, not the card values, so two cards of the same rank are told
  // apart.
  for (int slot = 0; slot < OLDMAID_HAND_SLOTS; ++slot)
    if (m_apCards[slot] == feature) return slot;
  return -1;
}

// Dealt cards lie 10 apart: at position 0 the card of lap 3 lands at x 235 + 30 = 265. The closer
// spacing of a finished hand comes from Layout.
kivPoint OldMaidPlayerDisplay::GetDealTarget(int lap) const {
  const OldMaidSeatLayout layout = OldMaidGetSeatLayout(GetPosition());
  return layout.horizontal ? kivPoint{layout.cardsX + lap * 10, layout.cardsY}
                           : kivPoint{layout.cardsX, layout.cardsY + lap * 10};
}

// Works out without drawing where the next card goes, so its steps must agree with Layout's. At
// position 1 with 5 cards and a side step of 15, y is 180 + 8 * 5 + 5 * 15 = 295, just where
// Layout would put a sixth card without shifting the hand.
kivPoint OldMaidPlayerDisplay::GetEndOfHand(int n) const {
  const int p = GetPosition();
  const OldMaidSeatLayout layout = OldMaidGetSeatLayout(p);
  const int side = oldMaidDisplay && oldMaidDisplay->ShowsAllHands() ? 20 : 15;
  int x = layout.cardsX, y = layout.cardsY;
  if (p == 1) y += (13 - n) * 5 + n * side;
  if (p == 3) y -= (13 - n) * 5 + n * side;
  if (p == 0) x += (13 - n) * 9;
  if (layout.horizontal) x += n * 20;
  return {x, y};
}

// Places the seat's character and, unless only characters are asked for, hides all the card
// pictures and shows again those whose slots hold a card. It resets cycles and alpha too, so it
// should not run on cards a script is still moving.
void OldMaidPlayerDisplay::Layout(bool charactersOnly) {
  const int p = GetPosition();
  const OldMaidSeatLayout layout = OldMaidGetSeatLayout(p);
  if (Shell* shell = TheShell())
    if (Character* character = shell->GetCharacter(m_nSeat)) {
      character->SetPriority(100);
      character->MoveTo(layout.characterX, layout.characterY);
      character->Show(false, 0);
    }
  OldMaidState* state = TheState();
  if (charactersOnly || !state || !oldMaidDisplay) return;
  for (OldMaidCardDisplay* card : m_apCards) {
    // A fade left running by a move that ended first stops here.
    card->SetCycle(nullptr);
    card->SetAlpha(255);
    card->Hide();
  }
  const int n = state->GetHandSize(m_nSeat);
  int x = layout.cardsX, y = layout.cardsY;
  // Centres the hand by moving its start for each card short of 13. With 5 cards at position 1 the
  // start is 180 + 40 = 220; a hand of 14 starts 5 the other way.
  if (p == 1) y += (13 - n) * 5;
  if (p == 3) y -= (13 - n) * 5;
  if (p == 0) x += (13 - n) * 9;
  const bool showAll = oldMaidDisplay->ShowsAllHands();
  const int side = showAll ? 20 : 15;
  const bool human = state->IsPlayerHuman(m_nSeat);
  const bool handDone = oldMaidDisplay->Game().IsHandDoneStarted();
  for (int i = 0; i < OLDMAID_HAND_SLOTS; ++i) {
    const CardCode card = state->GetCard(m_nSeat, i);
    // An empty slot is passed over before x and y advance, so it leaves no gap, while each picture
    // keeps the index of its state slot, which ClickCard relies on.
    if (card == EMPTY_CARD) continue;
    OldMaidCardDisplay* shown = m_apCards[i];
    shown->SetCard(card);
    const bool loneTroll = n == 1 && GetRank(card) == OLDMAID_TROLL_RANK;
    int dx = 0, dy = 0;
    // Only the last troll of a finished game is shifted, by an amount for its position: at
    // position 0 it stands 30 higher.
    if (loneTroll && state->IsGameOver()) {
      static constexpr int OFFSETS[4][2] = {{0, -30}, {30, 0}, {50, 40}, {-52, 0}};
      dx = OFFSETS[p][0];
      dy = OFFSETS[p][1];
    }
    // The person's chosen card of a pair to be laid down stands raised out
    // of the hand, lit, so it reads as chosen though the next card covers
    // most of it.
    const bool chosen = p == 0 && human && state->IsCurrentPlayerHuman() && state->IsSelected(i);
    // Lifts dy only, so the cards after it keep their places in the row.
    if (chosen) dy -= OLDMAID_CHOSEN_LIFT;
    shown->MoveTo(x + dx, y + dy);
    // Priorities rise with the slot at positions 0 and 2 and fall with it at the sides, so the
    // overlap runs the other way there.
    switch (p) {
      case 0: x += 25; shown->SetPriority(i + 1); break;
      case 1: y += side; shown->SetPriority(52 - i); break;
      case 2: x += 20; shown->SetPriority(i + 1); break;
      default: y -= side; shown->SetPriority(52 - i); break;
    }
    // Runs after the move and the priority because the highlight copies both. A picture lit for
    // any reason other than a selection goes dark here; a card never lit is left alone, so no view
    // is made for it.
    if (chosen || shown->GetHighlight())
      shown->SetHighlight(state->IsCurrentPlayerHuman() && human && state->IsSelected(i));
    // A computer's cards stay face down until the end of the hand has started, unless the table
    // shows all hands.
    shown->SetFaceDown(!human && !showAll && !handDone);
    shown->SetOrientation(OldMaidOrientation(p, loneTroll));
    shown->Show();
  }
}

void OldMaidPlayerDisplay::StartTrollChange(kivScript* script) {
  if (!script) return;
  script->SetChild(new OldMaidChangeToTrollScript(m_nSeat));
  script->CueAfter(0);
}

// ---------------------------------------------------------------------------
// The tutorial switch.

bool OldMaidTutorialSwitch::WantsEvent(kivEvent& event) {
  return !IsHidden() && !event.m_bClaimed && event.m_nType == EVT_MOUSE_DOWN &&
         event.HasModifier(MOD_LEFT_BUTTON) && ContainsEvent(event);
}

void OldMaidTutorialSwitch::LeftMouseDown(kivEvent& event) {
  event.m_bClaimed = true;
  if (oldMaidDisplay) oldMaidDisplay->ToggleTutorialMode();
}

void OldMaidTutorialSwitch::Show() {
  // Reads the option afresh at each call, so calling Show is also how other code brings the switch
  // up to date after the option changes.
  const bool on = oldMaidDisplay && oldMaidDisplay->Game().IsTutorialModeOn();
  SetCel(on ? 0 : 1);
  kivView::Show();
}

// Turns the option over, saves it and updates the picture. The prompt sounds stop first, so a
// spoken hint doesn't run on after the tutorial is switched off.
void OldMaidDisplay::ToggleTutorialMode() {
  OldMaidGameHooks& hooks = m_rGame.GameHooks();
  for (int sound : {OLDMAID_SOUND_PAIR_PROMPT, OLDMAID_SOUND_DRAW_PROMPT, SOUND_BUTTON}) hooks.StopSound(sound);
  OldMaidState& state = m_rGame.State();
  OldMaidSettings& settings = hooks.GetSettings();
  const bool turningOn = settings.tutorialMode == 0;
  int first = -1, second = -1;
  // Only whether a pair exists matters here; the two slots found are not used. With no pair in the
  // hand, any selection is left as it is.
  if (turningOn && state.IsCurrentPlayerHuman() && state.FindPair(first, second)) {
    // The tutorial shows the pairs itself: a half-made choice goes.
    const int seat = state.GetCurrentPlayer();
    for (int slot = 0; slot < OLDMAID_HAND_SLOTS; ++slot)
      if (state.IsSelected(slot)) {
        // Toggling a slot known to be selected clears it, and the highlight is put out to match.
        state.ToggleSelection(slot);
        SetHighlight(seat, slot, false);
      }
  }
  settings.tutorialMode = turningOn ? 1 : 0;
  hooks.SaveUser();
  // During a move or a computer's turn only the switch is redrawn, since a full layout would reset
  // cards in flight. RefreshAll in the other branch shows the switch itself.
  if (m_rGame.IsBusy() || !state.IsCurrentPlayerHuman()) {
    if (m_poSwitch) m_poSwitch->Show();
  } else {
    RefreshAll();
  }
}

// ---------------------------------------------------------------------------
// The standings.

void OldMaidStandingsDialog::Init() {
  SetDragBarHeight(30);
  SetPicture(OLDMAID_STANDINGS_VIEW, 0);
  // ShowLoser finds this title by its id 102 and the loser's line by 101, so the ids must match
  // there.
  AddText(nullptr, 102, "", 73, 245, 25, 3, 3, 1, JUSTIFY_RIGHT | JUSTIFY_VCENTER, -1);
  Center(0, 0);
  AddButton(nullptr, OLDMAID_STANDINGS_OK, OLDMAID_OK_VIEW, 97, 132, 3, GetString("SID_GENERIC_OK"), 72, 75, 74, -1,
            '\r');
  AddText(nullptr, 101, "", 31, 225, 30, 20, 61, 3, JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  AddRect(nullptr, 0, 252, 1, 2, 124, 1, 35, 60, 71, 35, 60, 71);
  AddRect(nullptr, 0, 252, 1, 3, 125, 1, 35, 60, 71, 35, 60, 71);
}

void OldMaidStandingsDialog::ShowLoser() {
  OldMaidState* state = TheState();
  Shell* shell = TheShell();
  const int loser = state ? state->GetLoser() : -1;
  // Without a state, a shell or a loser the name becomes an empty string, and the standings still
  // open.
  const char* name = shell && loser >= 0 ? shell->GetPlayerName(loser) : nullptr;
  if (!name) name = "";
  char text[STANDINGS_TEXT];
  // A long name is cut rather than overrunning the buffer: 51 characters and the closing zero fit.
  std::snprintf(text, sizeof text, GetString("SID_OLDMAID_BECAMETROLL_FORMAT"), name);
  if (kivText* line = GetText(101)) line->SetText(text);
  std::snprintf(text, sizeof text, GetString("SID_OLDMAID_LOSES_FORMAT"), name);
  if (kivText* title = GetText(102)) title->SetTextFit(text);
  Show();
}

void OldMaidStandingsDialog::ButtonClicked(int id) {
  if (id != OLDMAID_STANDINGS_OK) return;
  Hide();
  // The flow steps on only if the standings were opened with restart; otherwise the button just
  // closes them.
  if (m_bRestart && oldMaidDisplay) oldMaidDisplay->Game().NextStep();
}

// ---------------------------------------------------------------------------
// The table.

OldMaidDisplay::OldMaidDisplay(OldMaidGame& game, OldMaidRoom& room) : CardTableDisplay(game, room) {
  // Must be set before Init, whose seats and switch look the table up through it.
  oldMaidDisplay = this;
}

OldMaidDisplay::~OldMaidDisplay() {
  DeleteAll(m_apPlayers);
  delete m_poStandings;
  delete m_poPuff1;
  delete m_poPuff2;
  delete m_poSwitch;
  // Cleared only while it still points here, so a newer table keeps its own pointer.
  if (oldMaidDisplay == this) oldMaidDisplay = nullptr;
}

void OldMaidDisplay::Init() {
  m_bShowAllHands = OpenCardTable("SID_OLDMAID_OLDMAID");
  m_rRoom.SetPicture(OLDMAID_ROOM_VIEW);
  for (int seat = 0; seat < OLDMAID_NUM_PLAYERS; ++seat) {
    if (!m_apPlayers[seat]) m_apPlayers[seat] = new OldMaidPlayerDisplay;
    m_apPlayers[seat]->Init(seat);
  }
  if (!m_poStandings) {
    m_poStandings = new OldMaidStandingsDialog;
    m_poStandings->Init();
    m_poStandings->Hide();
  }
  // Goes over the addresses of the two members, so that a puff made here is stored in the member
  // itself.
  for (kivProp** puff : {&m_poPuff1, &m_poPuff2}) {
    if (*puff) continue;
    *puff = new kivProp;
    (*puff)->SetViewAndInit(OLDMAID_PUFF_VIEW, 0, 0, PUFF_PRIORITY, -1);
    (*puff)->Hide();
  }
  if (!m_poSwitch) {
    m_poSwitch = new OldMaidTutorialSwitch;
    m_poSwitch->SetViewAndInit(OLDMAID_SWITCH_VIEW, SWITCH_X, SWITCH_Y, 10, -1);
    m_poSwitch->Show();
  }
}

void OldMaidDisplay::Reset() {
  // The running animation and the pending cue go first, so neither moves a picture or steps the
  // flow after the table has been stilled below.
  if (kivScript* script = m_rRoom.GetScript()) {
    if (script->GetChild()) script->SetChild(nullptr);
    script->CancelCue();
  }
  OldMaidTable::Reset();
  for (OldMaidPlayerDisplay* player : m_apPlayers)
    for (int slot = 0; player && slot < OLDMAID_HAND_SLOTS; ++slot) player->GetCard(slot)->Still();
  for (kivProp* puff : {m_poPuff1, m_poPuff2}) {
    if (!puff) continue;
    puff->SetCycle(nullptr);
    puff->SetAlpha(255);
    puff->Hide();
  }
  if (m_poStandings) m_poStandings->Hide();
}

void OldMaidDisplay::RefreshAll() {
  for (OldMaidPlayerDisplay* player : m_apPlayers)
    if (player) player->Layout(false);
  OldMaidState& state = m_rGame.State();
  const int current = state.GetCurrentPlayer();
  // The marker needs a valid seat and a game still going; otherwise it is hidden.
  if (current >= 0 && current < OLDMAID_NUM_PLAYERS && !state.IsGameOver())
    m_rRoom.ShowTurnMarker(current);
  else
    m_rRoom.HideTurnMarker();
  if (m_poSwitch) m_poSwitch->Show();
}

// Leaves the cards alone, so the room can call it when seats or settings change, even in the
// middle of a move.
void OldMaidDisplay::LayoutCharacters() {
  for (OldMaidPlayerDisplay* player : m_apPlayers)
    if (player) player->Layout(true);
}

void OldMaidDisplay::SetHighlight(int seat, int slot, bool on) {
  // The base keeps its own record, which IsHighlighted answers from; the picture follows if the
  // seat and slot exist.
  OldMaidTable::SetHighlight(seat, slot, on);
  OldMaidPlayerDisplay* player = GetPlayer(seat);
  if (OldMaidCardDisplay* card = player ? player->GetCard(slot) : nullptr) card->SetHighlight(on);
}

void OldMaidDisplay::SetTutorialSwitchCel(int cel) {
  OldMaidTable::SetTutorialSwitchCel(cel);
  if (!m_poSwitch) return;
  m_poSwitch->SetCel(cel);
  // Calls the base Show because the switch's own would set the cel back from the option and undo a
  // blink.
  m_poSwitch->kivView::Show();
}

void OldMaidDisplay::PlayCardSound(CardCode card, kivScript* script) {
  const int rank = GetRank(card);
  // Animal sounds follow the rank: rank 5 plays 3108009 + 5 = 3108014. The troll's two sounds are
  // picked between at random.
  int sound = OLDMAID_SOUND_ANIMALS + rank;
  if (rank == OLDMAID_TROLL_RANK)
    sound = m_rGame.State().RandomNumber(2) == 0 ? OLDMAID_SOUND_TROLL_A : OLDMAID_SOUND_TROLL_B;
  cardtable::PlaySound(sound, script);
}

int OldMaidDisplay::GetCardHint(kivFeature* feature) {
  OldMaidState& state = m_rGame.State();
  if (!feature || !state.IsCurrentPlayerHuman()) return 0;
  for (int seat = 0; seat < OLDMAID_NUM_PLAYERS; ++seat) {
    const int slot = m_apPlayers[seat] ? m_apPlayers[seat]->FindDisplay(feature) : -1;
    if (slot < 0 || slot >= state.GetHandSize(seat)) continue;
    // For a computer's card the hint is about the seat, so it can't give away which hidden card is
    // the troll. Only a human seat's cards get the hint for their kind.
    if (!state.IsPlayerHuman(seat)) return m_rRoom.GetHintTarget(seat);
    return GetRank(state.GetCard(seat, slot)) == OLDMAID_TROLL_RANK ? HINT_TROLL : HINT_CARD;
  }
  return 0;
}

void OldMaidDisplay::ShowStandings(bool restart) {
  if (!m_poStandings) {
    // Without a dialog the base closes the standings at once, so the flow isn't left waiting for a
    // click.
    OldMaidTable::ShowStandings(restart);
    return;
  }
  // Set before the dialog shows, as ButtonClicked reads it when the person closes it.
  m_poStandings->SetRestart(restart);
  m_poStandings->ShowLoser();
}

// Sets no busy flag, unlike the two moves below; the cards refuse clicks while the state is
// dealing.
void OldMaidDisplay::RunDeal() { m_rRoom.RunTurnScript(new OldMaidDealScript); }

// The game is busy from the click on: a second click before the animation's
// first step would otherwise start another in its place.
void OldMaidDisplay::RunRemovePair(int first, int second) {
  // The script gets the lower slot first whichever card was clicked first: 7 and 2 become 2 and 7.
  if (first > second) std::swap(first, second);
  m_rGame.SetBusy(true);
  m_rRoom.RunTurnScript(new OldMaidRemoveSinglePairScript(first, second));
}

void OldMaidDisplay::RunPickCard(int displaySlot, int cardSlot) {
  m_rGame.SetBusy(true);
  m_rRoom.RunTurnScript(new OldMaidPickCardScript(displaySlot, cardSlot));
}

// Nothing is turned face up here; Layout does that once the game reports that the hand's end has
// started.
void OldMaidDisplay::RunHandDone() { m_rRoom.RunTurnScript(new OldMaidHandDoneScript); }
