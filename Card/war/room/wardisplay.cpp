/*
 * Draws the War table from the game's state and supplies the pieces its animations move.
 * WarDisplay owns two seat displays, an explosion and a helicopter. Each seat display owns its
 * cards, hand pile, units and shadows. Init must come first, because it creates these objects;
 * Refresh then places them from the state. During a play, the turn script moves the pieces and
 * changes the shown counts, and the next Show brings everything back in line with the state. The
 * seat code reaches the game through the global warDisplay.
 */
#include "Card/war/room/wardisplay.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Card/cardroomscript.h"
#include "Card/cardshellhooks.h"
#include "Card/cardtabledisplay.h"
#include "Card/war/room/warroom.h"
#include "host/host.h"
#include "kivlib/kivcycle.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivmotion.h"
#include "kivlib/kivprop.h"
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

// Set by the display's constructor and cleared by its destructor. Clicks and redraws test it,
// since they have nothing to show without a game.
WarDisplay* warDisplay = nullptr;

namespace {

// Table cards have no constant here: Refresh gives each one its column number as priority.
constexpr int PILE_PRIORITY = 10;
constexpr int UNIT_PRIORITY = 1000;
constexpr int EXPLOSION_PRIORITY = 2000;
constexpr int HELICOPTER_PRIORITY = 2001;
constexpr int CHARACTER_PRIORITY = 100;

constexpr int CHARACTER_Y[2] = {419, 12};
constexpr int CHARACTER_X = 200;
constexpr int PILE_X = 39;
constexpr int PILE_Y[2] = {304, 164};
constexpr int TABLE_Y[2] = {294, 174};
constexpr int UNIT_X[2][WAR_UNITS] = {{419, 501, 583}, {429, 511, 593}};
constexpr int UNIT_Y[2] = {305, 69};
constexpr int SHADOW_X[2][WAR_UNITS] = {{476, 558, 640}, {473, 555, 637}};
constexpr int SHADOW_Y[2] = {411, -20};
// Indexed by seat and by aim + 2. The values lie four apart because each aim has four cels in a
// row, which SetFiringCel steps through. The second row is the first one reversed.
constexpr int AIM_CEL[2][5] = {{17, 13, 1, 5, 9}, {9, 5, 1, 13, 17}};
constexpr int HELICOPTER_Y[2] = {290, 10};

Shell* TheShell() { return GetShell(); }

}  // namespace

// Columns are 20 apart, with 10 more after column 4 and after every fourth one from there. Column
// 4 is at 229, column 5 at 259 and column 9 at 349, so the gap follows the face-up card that ends
// a war.
int WarGetTableX(int column) { return 149 + 20 * column + (column >= 2 ? 10 * ((column - 1) / 4) : 0); }
int WarGetTableY(int seat) { return TABLE_Y[seat & 1]; }
int WarGetPileX(int) { return PILE_X; }
int WarGetPileY(int seat) { return PILE_Y[seat & 1]; }
// The clamp keeps the index within 0 to 4 for any aim: seat 0 with aim -2 gives cel 17, and seat 1
// gives 9.
int WarGetAimCel(int seat, int aim) { return AIM_CEL[seat & 1][std::clamp(aim, -2, 2) + 2]; }

// ---------------------------------------------------------------------------
// The hand pile.

bool WarStockDisplay::CanClick() { return warDisplay && warDisplay->Game().CanClick(m_nSeat); }

void WarStockDisplay::OnClick() {
  if (warDisplay) warDisplay->Game().ClickHand(m_nSeat);
}

bool WarStockDisplay::AcceptsKeyPress(kivEvent& event) { return event.m_cKey == ' ' && CanClick(); }

void WarStockDisplay::KeyPress(kivEvent& event) {
  // Tested again before claiming, so a space that cannot play a card stays free for others.
  if (event.m_cKey != ' ' || !CanClick()) return;
  event.m_bClaimed = true;
  OnClick();
}

// ---------------------------------------------------------------------------
// A seat.

WarPlayerDisplay::~WarPlayerDisplay() {
  DeleteAll(m_apCards);
  delete m_poPile;
  DeleteAll(m_apUnits);
  DeleteAll(m_apShadows);
}

// May be called again: objects that exist are kept and only hidden, so nothing is made twice. The
// units and cards stay hidden until Refresh places them.
void WarPlayerDisplay::Init(int seat) {
  m_nSeat = seat & 1;
  if (Shell* shell = TheShell())
    if (Character* character = shell->GetCharacter(m_nSeat)) character->SetPriority(CHARACTER_PRIORITY);
  for (WarCardDisplay*& card : m_apCards) {
    if (!card) card = new WarCardDisplay(m_nSeat);
    card->SetCard(EMPTY_CARD);
    card->Hide();
  }
  if (!m_poPile) {
    m_poPile = new WarStockDisplay(m_nSeat);
    m_poPile->InitAt(PILE_X, PILE_Y[m_nSeat], PILE_PRIORITY, -1);
  }
  for (int u = 0; u < WAR_UNITS; ++u) {
    if (!m_apUnits[u]) {
      m_apUnits[u] = new kivActor;
      m_apUnits[u]->SetViewAndInit(WAR_UNIT_VIEWS[m_nSeat], UNIT_X[m_nSeat][u], UNIT_Y[m_nSeat], UNIT_PRIORITY, -1);
      m_apUnits[u]->SetPixelHitTest(true);
    }
    m_apUnits[u]->Hide();
    if (!m_apShadows[u]) {
      m_apShadows[u] = new kivView;
      m_apShadows[u]->SetViewAndInit(WAR_SHADOW_VIEW, SHADOW_X[m_nSeat][u], SHADOW_Y[m_nSeat], 0, -1);
    }
    m_apShadows[u]->Hide();
  }
}

void WarPlayerDisplay::PlaceCharacter() {
  Shell* shell = TheShell();
  Character* character = shell ? shell->GetCharacter(m_nSeat) : nullptr;
  if (!character || !warDisplay) return;
  character->MoveTo(CHARACTER_X, CHARACTER_Y[m_nSeat]);
  character->Show(false, 0);
  if (Plaque* plaque = character->GetPlaque())
    if (kivText* score = plaque->GetScoreText()) {
      char text[16];
      // The plaque shows the cards in hand only, without those on the table. AddToCardCount later
      // reads this text back as its starting number.
      std::snprintf(text, sizeof text, "%d", warDisplay->Game().State().CountCards(m_nSeat, WAR_PILE_HAND));
      score->SetText(text);
    }
}

void WarPlayerDisplay::Refresh() {
  PlaceCharacter();
  if (!warDisplay) return;
  const WarState& state = warDisplay->Game().State();
  m_poPile->SetPriority(PILE_PRIORITY);
  m_poPile->MoveTo(PILE_X, PILE_Y[m_nSeat]);
  m_poPile->ShowStack(state.CountCards(m_nSeat, WAR_PILE_HAND), FACE_DOWN_CARD);
  // Face up, then up to three face down, then face up, ...
  int k = 0, i = 0, j = 0;
  auto place = [this, &k](CardCode card, bool faceDown) {
    WarCardDisplay* shown = m_apCards[k];
    // A motion still running would carry the card away again after MoveTo.
    shown->SetMotion(nullptr);
    shown->SetPriority(k);
    shown->MoveTo(WarGetTableX(k), WarGetTableY(m_nSeat));
    shown->SetCard(card);
    shown->SetFaceDown(faceDown);
    shown->Show();
    ++k;
  };
  // With two table cards and three war cards, column 0 is face up, 1 to 3 are face down and 4 is
  // face up. Cards beyond the last column are not drawn.
  while (k < COLUMNS && (state.GetPlayerCard(m_nSeat, WAR_PILE_TABLE, i) != EMPTY_CARD ||
                         state.GetPlayerCard(m_nSeat, WAR_PILE_WAR, j) != EMPTY_CARD)) {
    if (state.GetPlayerCard(m_nSeat, WAR_PILE_TABLE, i) != EMPTY_CARD)
      place(state.GetPlayerCard(m_nSeat, WAR_PILE_TABLE, i++), false);
    // The column limit is tested again here because each placed card advances k. A seat that ran
    // short of war cards simply places fewer.
    for (int n = 0; n < WAR_CARDS_PER_WAR && k < COLUMNS; ++n)
      if (state.GetPlayerCard(m_nSeat, WAR_PILE_WAR, j) != EMPTY_CARD)
        place(state.GetPlayerCard(m_nSeat, WAR_PILE_WAR, j++), true);
  }
  // Columns left over from a longer war would otherwise keep their old cards.
  for (; k < COLUMNS; ++k) m_apCards[k]->Hide();
  RefreshUnits();
}

void WarPlayerDisplay::RefreshUnits() {
  if (!warDisplay) return;
  const WarSeatState& seat = warDisplay->Game().State().live.seats[m_nSeat];
  for (int u = 0; u < WAR_UNITS; ++u) {
    kivActor* unit = m_apUnits[u];
    // The cycle and the alpha are reset first, so a unit caught in the middle of an effect returns
    // to its plain picture.
    unit->SetCycle(nullptr);
    unit->SetAlpha(255);
    if (seat.unitDestroyed[u]) {
      unit->SetView(WAR_DESTROYED_VIEWS[m_nSeat]);
      unit->SetCel(0);
    } else {
      unit->SetView(WAR_UNIT_VIEWS[m_nSeat]);
      unit->SetCel(WarGetAimCel(m_nSeat, seat.unitAim[u]));
    }
    unit->MoveTo(UNIT_X[m_nSeat][u], UNIT_Y[m_nSeat]);
    unit->Show();
    m_apShadows[u]->MoveTo(SHADOW_X[m_nSeat][u], SHADOW_Y[m_nSeat]);
    m_apShadows[u]->Show();
  }
}

int WarPlayerDisplay::PickIntactUnit() {
  const WarSeatState& seat = warDisplay->Game().State().live.seats[m_nSeat];
  // Starts at a random unit and takes the first intact one, wrapping round: a start of 2 tries 2,
  // 0, 1. The choice is uneven once a unit is gone: without unit 1, unit 2 is taken for starts 1
  // and 2.
  const int start = warDisplay->Random(WAR_UNITS);
  for (int n = 0; n < WAR_UNITS; ++n) {
    const int u = (start + n) % WAR_UNITS;
    if (!seat.unitDestroyed[u]) return u;
  }
  // The caller must make sure that a unit is left; with all destroyed this asserts and returns a
  // destroyed one.
  Assert("false", __FILE__, __LINE__);
  return start;
}

void WarPlayerDisplay::AimUnit(int unit, int target) {
  // The aim is the distance in units from shooter to target: unit 0 at target 2 gives 2, unit 2 at
  // target 0 gives -2. It is written to the live state, so later redraws keep the unit turned.
  warDisplay->Game().State().live.seats[m_nSeat].unitAim[unit] = std::clamp(target - unit, -2, 2);
  RefreshUnits();
}

void WarPlayerDisplay::SetFiringCel(int unit, int step) {
  const int first = WarGetAimCel(m_nSeat, warDisplay->Game().State().live.seats[m_nSeat].unitAim[unit]);
  // Steps 0 to 3 show the cels of the current aim: seat 0 with aim 1 runs from 5 to 8. Any other
  // step puts the unit back to its resting cel.
  if (kivActor* shown = GetUnit(unit)) shown->SetCel(step >= 0 && step <= 3 ? first + step : first);
}

void WarPlayerDisplay::Hide() {
  Shell* shell = TheShell();
  if (Character* character = shell ? shell->GetCharacter(m_nSeat) : nullptr) character->Hide(true);
  for (WarCardDisplay* card : m_apCards) card->Hide();
  m_poPile->Hide();
  for (int u = 0; u < WAR_UNITS; ++u) {
    m_apUnits[u]->Hide();
    m_apShadows[u]->Hide();
  }
}

int WarPlayerDisplay::CountShown() const {
  int n = 0;
  for (const WarCardDisplay* card : m_apCards)
    if (card->IsShown()) ++n;
  return n;
}

// ---------------------------------------------------------------------------
// The table.

WarDisplay::WarDisplay(WarGame& game, WarRoom& room) : CardTableDisplay(game, room) { warDisplay = this; }

WarDisplay::~WarDisplay() {
  DeleteAll(m_apPlayers);
  delete m_poExplosion;
  delete m_poHelicopter;
  // Only the display that is still current clears the pointer, so destroying an old one after a
  // new one was made does no harm to the new one.
  if (warDisplay == this) warDisplay = nullptr;
}

// Like the seats' Init this can run again: it creates what is missing and hides the explosion and
// the helicopter.
void WarDisplay::Init() {
  if (KIVshell) KIVshell->SetWindowTitle(GetString("SID_WAR_WAR"));
  m_rRoom.SetPicture(WAR_ROOM_VIEW);
  for (int seat = 0; seat < 2; ++seat) {
    if (!m_apPlayers[seat]) m_apPlayers[seat] = new WarPlayerDisplay;
    m_apPlayers[seat]->Init(seat);
  }
  if (!m_poExplosion) {
    m_poExplosion = new kivActor;
    m_poExplosion->SetViewAndInit(WAR_EXPLOSION_VIEWS[0], 0, 0, EXPLOSION_PRIORITY, -1);
  }
  m_poExplosion->Hide();
  if (!m_poHelicopter) {
    m_poHelicopter = new kivActor;
    m_poHelicopter->SetViewAndInit(WAR_HELICOPTER_VIEW, 0, 0, HELICOPTER_PRIORITY, -1);
  }
  m_poHelicopter->Hide();
}

// A limit of zero or less gives 0 without asking the generator.
int WarDisplay::Random(int limit) { return limit > 0 ? GetRandom(limit) : 0; }

void WarDisplay::Show() {
  for (WarPlayerDisplay* player : m_apPlayers)
    if (player) player->Refresh();
  if (m_poHelicopter) m_poHelicopter->Hide();
  WarTable::Show();
  const WarState& state = m_rGame.State();
  // A finished game has no seat to play, so the marker is taken away instead of moved.
  if (state.IsGameOver())
    m_rRoom.HideTurnMarker();
  else
    m_rRoom.ShowTurnMarker(state.GetPlayerToPlay());
}

void WarDisplay::Hide() {
  for (WarPlayerDisplay* player : m_apPlayers)
    if (player) player->Hide();
}

void WarDisplay::PlaceCharacters() {
  for (WarPlayerDisplay* player : m_apPlayers)
    if (player) player->PlaceCharacter();
}

void WarDisplay::CountShown() {
  for (int seat = 0; seat < 2; ++seat) m_aOnTable[seat] = m_apPlayers[seat] ? m_apPlayers[seat]->CountShown() : 0;
}

bool WarDisplay::IsBusy() { return m_rRoom.IsScriptBusy(); }

void WarDisplay::StartPlayCard(int seat, int winner, bool closeCall, CardCode card,
                               const CardCode (&warCards)[2][WAR_CARDS_PER_WAR]) {
  // The marker stays hidden while the card is played; Show brings it back for the seat to play
  // next.
  m_rRoom.HideTurnMarker();
  // The outcome is already known here: the script receives the winner, the close call and both
  // seats' war cards as arguments.
  m_rRoom.RunTurnScript(new WarPlayACardScript(seat, winner, closeCall, card, warCards));
}

void WarDisplay::StopAll() {
  // The loops below only detach motions and cycles. Cards and units stay where they were caught,
  // and a later Refresh moves them to their places.
  StopCardTable(&m_rRoom, false);
  for (WarPlayerDisplay* player : m_apPlayers) {
    if (!player) continue;
    for (int k = 0; k < WarPlayerDisplay::COLUMNS; ++k) player->GetCard(k)->SetMotion(nullptr);
    for (int u = 0; u < WAR_UNITS; ++u) {
      player->GetUnit(u)->SetMotion(nullptr);
      player->GetUnit(u)->SetCycle(nullptr);
    }
  }
  if (m_poHelicopter) {
    m_poHelicopter->SetMotion(nullptr);
    m_poHelicopter->SetCycle(nullptr);
    m_poHelicopter->Hide();
  }
  if (m_poExplosion) m_poExplosion->Hide();
}

void WarDisplay::AddToCardCount(int seat, int delta) {
  WarPlayerDisplay* player = GetPlayer(seat);
  Shell* shell = TheShell();
  Character* character = shell ? shell->GetCharacter(seat) : nullptr;
  Plaque* plaque = character ? character->GetPlaque() : nullptr;
  kivText* score = plaque ? plaque->GetScoreText() : nullptr;
  int count = player ? player->GetPile()->GetVisibleCount() : 0;
  // The shown number is the base, not the state's count, so several calls during one animation add
  // up: "26" with a delta of -1 becomes "25", and the next call starts from there. Without a text
  // the pile's visible count serves instead.
  if (score && score->GetText()) count = std::atoi(score->GetText());
  count = std::max(0, count + delta);
  if (score) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", count);
    score->SetText(text);
  }
  // The pile is redrawn with the same number, which keeps it and the plaque in step.
  if (player) player->GetPile()->ShowStack(count, FACE_DOWN_CARD);
}

void WarDisplay::ChooseExplosion(int loser, int targetUnit, bool war, int32_t& view, int& x, int& y) {
  // A target outside the units is moved to the nearest one, so it can index the tables below; -1
  // counts as unit 0.
  const int t = std::clamp(targetUnit, 0, WAR_UNITS - 1);
  if (war) {
    static constexpr int X[WAR_UNITS] = {492, 575, 654};
    view = WAR_WAR_EXPLOSION_VIEW;
    x = X[t];
    y = loser == WAR_SOUTH ? 447 : 127;
    return;
  }
  static constexpr int RANGES[WAR_UNITS][2] = {{473, 508}, {554, 590}, {636, 671}};
  // For unit 1 this is 554 plus a random offset with limit 36, so shots at the same unit do not
  // land on one spot as the war explosion does.
  x = RANGES[t][0] + Random(RANGES[t][1] - RANGES[t][0]);
  const int top = loser == WAR_SOUTH ? 357 : 204;
  y = top + Random(20);
  view = WAR_EXPLOSION_VIEWS[Random(2) == 0 ? 0 : 1];
}

void WarDisplay::FlyHelicopter(int loser, int destroyed, bool replaceUnit, kivScript* script) {
  kivActor* helicopter = m_poHelicopter;
  helicopter->Show();
  helicopter->SetTicksPerCel(20);
  helicopter->SetCycle(new kivCycleForwardWithCue(nullptr));
  helicopter->MoveTo(900, HELICOPTER_Y[loser & 1]);
  helicopter->SetTicksPerStep(10);
  // Flies from x 900 to -150 at the losing seat's height. The script goes to this motion, while
  // the cel cycle above gets nullptr.
  helicopter->SetMotion(new kivMotionTo(script, -150, HELICOPTER_Y[loser & 1], false));
  WarState& state = m_rGame.State();
  int sound = 0;
  // The end of the game comes before the count of destroyed units, so its sound replaces theirs. A
  // count outside 1 to 3 leaves the sound at 0 and nothing is played.
  if (state.IsGameOver())
    sound = state.IsWinnerHuman() ? 4032 : 4060;
  else if (destroyed == 1)
    sound = replaceUnit ? 4035 : 4063;
  else if (destroyed == 2)
    sound = Random(2) != 0 ? 4062 : 4040;
  else if (destroyed == 3)
    sound = 4062;
  if (sound) cardtable::PlaySound(sound, nullptr);
}

void WarGameOverBox::HandleEvent(kivEvent& event) {
  // Space is also the key that plays a card, so a press is claimed here and does not reach the
  // message box. Other events go on to it as usual.
  if (!event.m_bClaimed && event.m_nType == EVT_KEY_PRESS && event.m_cKey == ' ') {
    event.m_bClaimed = true;
    return;
  }
  kivMessageBox::HandleEvent(event);
}

void WarDisplay::ShowGameOver() {
  const WarState& state = m_rGame.State();
  char text[256];
  switch (state.live.result) {
    case WAR_SOUTH_WON:
    case WAR_NORTH_WON: {
      const char* name = cardshell::GetPlayerName(state.GetWinner());
      // The name is replaced by an empty string when it is null, because %s needs a valid pointer.
      std::snprintf(text, sizeof text, GetString("SID_WAR_WINS_FORMAT"), name ? name : "");
      break;
    }
    case WAR_TIE: std::snprintf(text, sizeof text, "%s", GetString("SID_WAR_TIE")); break;
    // The box may only be asked for once the game has a result; any other value asserts and shows
    // nothing.
    default: Assert("false", __FILE__, __LINE__); return;
  }
  WarGameOverBox box;
  box.DoModal(GetString("SID_GENERIC_GAMEOVER"), text, host::MBS_OK, -1);
}

int WarDisplay::GetHelpId(kivFeature* feature, int* secondId) {
  const WarState& state = m_rGame.State();
  // Cleared before the first return, so the caller never reads an old value. Only a destroyed unit
  // sets it again.
  if (secondId) *secondId = 0;
  if (!feature) return 0;
  const int toPlay = state.GetPlayerToPlay();
  if (!m_rGame.GameHooks().IsPlayerHuman(toPlay)) return 0;
  for (int seat = 0; seat < 2; ++seat) {
    WarPlayerDisplay* player = m_apPlayers[seat];
    if (!player) continue;
    // "Own" means the seat to play, not a fixed seat, so the same pile gives another help number
    // when the turn changes.
    const bool own = seat == toPlay;
    for (int k = 0; k < WarPlayerDisplay::COLUMNS; ++k)
      if (player->GetCard(k) == feature) return own ? WAR_HELP_OWN_CARD : 0;
    if (player->GetPile() == feature) return own ? WAR_HELP_OWN_PILE : WAR_HELP_OTHER_PILE;
    // The pile is made of several card pictures, and the feature under the pointer may be one of
    // them instead of the pile itself.
    for (int k = 0; k < StockDisplay::MAX_STACK; ++k)
      if (player->GetPile()->GetCardDisplay(k) == feature) return own ? WAR_HELP_OWN_PILE : WAR_HELP_OTHER_PILE;
    for (int u = 0; u < WAR_UNITS; ++u) {
      if (player->GetUnit(u) != feature) continue;
      if (secondId && state.live.seats[seat].unitDestroyed[u])
        *secondId = own ? WAR_HELP_OWN_UNIT_DESTROYED : WAR_HELP_OTHER_UNIT_DESTROYED;
      return own ? WAR_HELP_OWN_UNIT : WAR_HELP_OTHER_UNIT;
    }
  }
  return 0;
}
