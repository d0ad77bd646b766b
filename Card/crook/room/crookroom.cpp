/*
 * Builds one Crook game and connects it to the shell for as long as the room lives. Init creates
 * the parts in dependency order and starts play, after which events and ticks go through the table
 * display as well as the base room. New games and restores both halt the display's animations
 * before the controller changes the state. The seat methods turn seat numbers into screen
 * positions and also answer before the table exists.
 */
#include "Card/crook/room/crookroom.h"

#include "Card/cardrestore.h"
#include "Card/crook/crookai.h"
#include "Card/crook/crookgame.h"
#include "Card/crook/crookstate.h"
#include "Card/crook/room/crookplayerdisplay.h"
#include "Card/crook/room/crookshellhooks.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivscript.h"
#include "kivlib/kivshell.h"
#include "kivlib/platform/recordcheck.h"
#include "kivlib/platform/recordstream.h"
#include "shell/gamesaver.h"
#include "shell/gettingstarteddialog.h"
#include "shell/shell.h"

namespace {

constexpr int TURN_STATE = CardTurnScript::TURN_STATE;

// Where the seats' characters stand before the table exists.
constexpr int FALLBACK_SEAT_X[CROOK_NUM_PLAYERS] = {345, 345, 45, 645};
constexpr int FALLBACK_SEAT_Y[CROOK_NUM_PLAYERS] = {400, 70, 300, 300};

}  // namespace

CrookRoom::CrookRoom() : CardRecordRoom({CROOK_GAME_INDEX}, "SID_CROOK_CROOK") {}

// Defined here because the header only forward-declares the parts' classes, and deleting them
// needs their full definitions.
CrookRoom::~CrookRoom() = default;

// Each part takes references to those made before it, so hooks, state, game, AI and display must
// keep this order. StartGame waits until the game has both its AI and its table.
void CrookRoom::Init() {
  CardRoom::Init();
  StartTurnScript();
  m_pHooks = std::make_unique<ShellCrookHooks>(this);
  m_pState = std::make_unique<CrookState>(*m_pHooks, GetRandom());
  m_pGame = std::make_unique<CrookGame>(*m_pHooks, *m_pState);
  m_pAI = std::make_unique<CrookAI>(*m_pState, *m_pGame);
  m_pGame->SetAI(m_pAI.get());
  m_pDisplay = std::make_unique<CrookDisplay>(*m_pGame, *this);
  m_pGame->SetTable(m_pDisplay.get());
  InitParts();
  OpenGettingStartedDialog(false, true);
  m_pGame->StartGame();
  // The Games menu was built by the room's start, before there was a game
  // whose variation it could offer the other of.
  UpdateGameMenu();
}

void CrookRoom::HandleEvent(kivEvent& event) {
  // Only an unclaimed press on the main plane with no modal plane open counts, so a dialog over
  // the table keeps its clicks. A refused press is claimed and never reaches the base room.
  if (event.m_nType == EVT_MOUSE_DOWN && !event.m_bClaimed && m_pDisplay && KIVshell && !KIVshell->GetModalPlane() &&
      event.m_poPlane == KIVshell->pMainPlane) {
    if (const int id = m_pDisplay->GetRefusedButtonAt(event.m_nX, event.m_nY)) {
      m_pDisplay->RefuseMove(id);
      event.m_bClaimed = true;
      return;
    }
  }
  CardRecordRoom::HandleEvent(event);
}

void CrookRoom::Doit() {
  CardRecordRoom::Doit();
  if (m_pDisplay) m_pDisplay->Tick();
}

void CrookRoom::UpdateGameMenu() {
  // The game on the table, not the profile's stored choice: a new profile's
  // block holds none, and the variation dialog starts a game without storing.
  const bool quickPlay = m_pState && m_pState->live.variation == CROOK_QUICK_PLAY;
  // Without a state quickPlay is false, which leaves Quick Play enabled and Tournament disabled
  // until a later call.
  EnableMenuItem(CROOK_MENU_QUICK_PLAY, !quickPlay);
  EnableMenuItem(CROOK_MENU_TOURNAMENT, quickPlay);
}

void CrookRoom::RefreshDisplay() {
  if (m_pDisplay) m_pDisplay->Show();
}

void CrookRoom::NewGame(bool) {
  if (!m_pGame) return;
  // Stopping must come first: after StartGame it would cut off the new game's own deal.
  m_pDisplay->StopAll();
  m_pGame->StartGame();
}

CrookStateData* CrookRoom::SavedRecord() { return m_pState ? &m_pState->snapshot : nullptr; }

void CrookRoom::PutBack(const CrookStateData& record) {
  m_pDisplay->StopAll();
  m_pGame->RestoreState(record);
  UpdateGameMenu();
}

Character* CrookRoom::GetTurnCharacter() {
  Shell* shell = GetShell();
  if (!shell || !m_pState || m_pState->IsGameOver()) return nullptr;
  return shell->GetCharacter(m_pState->GetCurrentSeat());
}

void CrookRoom::FillGettingStarted(kivDialogBox* dialog) {
  GettingStartedDialog::FillPlayingTheGame(dialog, {"SID_CROOK_GETTINGSTARTED1", "SID_CROOK_GETTINGSTARTED2"});
}

void CrookRoom::GetSeatPositions(kivPoint* out) {
  Room::GetSeatPositions(out);
  Shell* shell = GetShell();
  if (!out || !shell) return;
  // The shell's cells, top left first and round the page: (12, 70), (265,
  // 70), (265, 229), (12, 229).
  static constexpr kivPoint kCells[CROOK_NUM_PLAYERS] = {{12, 229}, {12, 70}, {265, 70}, {265, 229}};
  // Seats past the fourth reuse the cells, so seat 5 gets 5 % 4 = 1, (12, 70). Entries beyond the
  // loop keep what the base room wrote.
  for (int seat = 0; seat < shell->GetMaxPlayersInAnyGame() && seat < 8; ++seat) out[seat] = kCells[seat % 4];
}

int CrookRoom::GetSeatX(int seat) {
  if (seat < 0 || seat >= CROOK_NUM_PLAYERS) return 0;
  // Until the display and state exist, seat 2 stands at x 45, for example, which GetCharacterX
  // turns into 21. Afterwards the place comes from the state's table position, which need not
  // equal the seat number.
  if (!m_pDisplay || !m_pState) return FALLBACK_SEAT_X[seat];
  return CrookGetSeatLayout(m_pState->GetTablePosition(seat)).characterX;
}

int CrookRoom::GetSeatY(int seat) {
  if (seat < 0 || seat >= CROOK_NUM_PLAYERS) return 0;
  if (!m_pDisplay || !m_pState) return FALLBACK_SEAT_Y[seat];
  return CrookGetSeatLayout(m_pState->GetTablePosition(seat)).characterY;
}
