/*
 * Carries a tournament from the buy-in to the winner's announcement. TournamentDialog checks every
 * person's money, writes the stake and length into the shared CasinoState, and has the room close
 * it before the game is entered. The status panel reads the hand and length back from that same
 * state whenever Update is called. The winner's dialog runs its own modal loop until it is
 * dismissed, then sends the shell to its start room. WriteTournamentChoice must come before
 * EnterTournamentGame, because it needs the dialog's controls.
 */
#include "casino/tournamentdialogs.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "casino/blackjacksetuproom.h"
#include "casino/casinodialogtitle.h"
#include "casino/casinoroom.h"
#include "casino/casinoshell.h"
#include "host/host.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivcheckbox.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivroom.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/money.h"
#include "kivlib/platform/services.h"
#include "kivlib/platform/soundmanager.h"
#include "kivlib/platform/window.h"
#include "shell/room.h"
#include "shell/roominterface.h"
#include "shell/shell.h"

namespace {

constexpr int TITLE_FONT = 73;
constexpr int LABEL_FONT = 31;
constexpr int LABEL_DISABLED_FONT = 66;
constexpr int LABEL_HIGHLIGHT_FONT = 69;
constexpr int BUTTON_FONT = 72;
constexpr int BUTTON_PRESSED_FONT = 75;
constexpr int BUTTON_DISABLED_FONT = 74;
// The winner's lines: the engine's large caption face.
constexpr int WINNER_FONT = 73;
constexpr int LABEL_DX = 24;
constexpr int LABEL_DY = 0;
constexpr int BUTTONS_Y = 225;
constexpr int LINE_LENGTH = 329;
constexpr char KEY_ENTER = 13;
constexpr char KEY_ESCAPE = 27;
// The frame colour of the casino's dialogs.
constexpr int FRAME_RED = 49, FRAME_GREEN = 71, FRAME_BLUE = 22;
constexpr uint32_t TICK_MS = 17;

}  // namespace

// ---------------------------------------------------------------------------
// Starting a tournament (the tournament dialog and the setup dialog).

void WriteTournamentChoice(kivDialogBox& dialog, int game, int32_t stake) {
  CasinoShell* shell = epoCasinoShell;
  if (!shell) return;
  // The cast gives null for a game whose room interface offers no tournament options; the length
  // is then 0 and trips the Assert below.
  auto* options = dynamic_cast<CasinoTournamentOptions*>(shell->GetRoomInterface(game));
  CasinoState& state = shell->GetState();
  state.tournamentLength = options ? options->GetTournamentHands() : 0;
  if (state.tournamentLength == 0) Assert("epoCasinoShell->tournamentLength", __FILE__, __LINE__);
  state.tournamentStake = stake;
  // Hands count from 1, so a tournament of 25 hands opens as "1/25".
  state.tournamentHand = 1;
  if (options) options->ReadTournamentOptions(dialog);
}

void EnterTournamentGame(int game) {
  CasinoShell* shell = epoCasinoShell;
  if (!shell) return;
  CasinoState& state = shell->GetState();
  state.tournamentStarting = true;
  // Cleared before the question, so any answer but Yes leaves the choice off.
  state.chooseTournamentOpponents = false;
  if (ShowMessageBox(GetString("SID_CASINO_TOURNAMENTOPPONENTS_MESSAGE"),
                     GetString("SID_CASINO_TOURNAMENTOPPONENTS_TITLE"), host::MBS_YESNO) == host::IDR_YES)
    state.chooseTournamentOpponents = true;
  shell->GoToGame(game, -1, false);
}

bool CanBuyIntoTournament(CasinoPlayer& player, int32_t stake) {
  // At a tournament's table the money held back counts too.
  const Money money = epoCasinoRoom ? epoCasinoRoom->GetPlayerBankroll(player) : player.GetBankroll();
  // Only whole dollars are compared, and an exact match is enough: 1000 dollars meets a stake of
  // 1000, while 999 dollars and 99 cents does not.
  if (money.dollars >= stake) return true;
  char text[512];
  std::snprintf(text, sizeof text, GetString("SID_CASINO_TOURNAMENT_PLAYER_NOTENOUGHMONEY_FORMAT"), player.GetName());
  ShowMessageBox(text, GetString("SID_CASINO_TOURNAMENTPLAY"), host::MBS_OK);
  return false;
}

// Empty and computer seats are skipped. The loop stops at the first person who is short, so at
// most one message appears. Without a shell no seat is tested and the answer is true.
bool CanEveryPersonBuyIn(int32_t stake) {
  CasinoShell* shell = epoCasinoShell;
  for (int seat = 0; shell && seat < shell->GetNumSeats(); ++seat) {
    CasinoPlayer* player = shell->GetCasinoPlayer(seat);
    if (player && player->IsHuman() && !CanBuyIntoTournament(*player, stake)) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// The buy-in choice.

TournamentDialog::TournamentDialog(int game) : kivDialogBox(true, nullptr), m_nGame(game) { SetPicture(PICTURE, 0); }

TournamentDialog::~TournamentDialog() = default;

void TournamentDialog::Init() {
  kivDialogBox::Init();
  CasinoShell* shell = epoCasinoShell;
  // Seat 0's money decides which stakes are enabled here; the other people at the table are
  // checked only when OK is pressed.
  CasinoPlayer* user = shell ? shell->GetCasinoPlayer(0) : nullptr;
  CasinoRoom* room = epoCasinoRoom;
  // During a tournament the money held back counts too.
  const int32_t money = user ? (room ? room->GetPlayerBankroll(*user) : user->GetBankroll()).dollars : 0;

  char name[128] = {};
  if (shell) shell->GetGameName(m_nGame, name, sizeof name);
  char title[256];
  std::snprintf(title, sizeof title, "%s%s", name, GetString("SID_CASINO_SPACE_TOURNAMENT"));
  SetCasinoTitle(*this, title, TITLE_FONT, 3);

  AddButton(nullptr, OK_BUTTON, BUTTON_VIEW, 80, BUTTONS_Y, 1, GetString("SID_GENERIC_OK"), BUTTON_FONT,
            BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, KEY_ENTER);
  AddButton(nullptr, CANCEL_BUTTON, BUTTON_VIEW, 170, BUTTONS_Y, 1, GetString("SID_GENERIC_CANCEL"), BUTTON_FONT,
            BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, KEY_ESCAPE);
  AddRect(nullptr, -1, LINE_LENGTH, 1, 3, 218, 1, FRAME_RED, FRAME_GREEN, FRAME_BLUE, 0, 0, 0);
  AddRect(nullptr, -1, LINE_LENGTH, 1, 4, 219, 1, FRAME_RED, FRAME_GREEN, FRAME_BLUE, 0, 0, 0);

  // Starts null and is handed back to AddRadioButton on each pass, so the buttons share one group.
  kivRadioButtonGroup* group = nullptr;
  for (int i = 0; i < STAKES; ++i) {
    // Button ids run from 2 to 6, and subtracting FIRST_STAKE gives the index into STAKE_DOLLARS:
    // id 4 is index 2, or 25000 dollars.
    const int id = FIRST_STAKE + i;
    group = AddRadioButton(nullptr, group, id, STAKE_GROUP, RADIO_VIEW, 80, 36 + 25 * i, 1,
                           GetNumberedString("SID_TOURNAMENT_GENERIC", i), LABEL_FONT, -1, LABEL_DISABLED_FONT,
                           LABEL_HIGHLIGHT_FONT, LABEL_DX, LABEL_DY);
    // The lowest stake starts checked, so the group has an answer from the beginning. With 6000
    // dollars, the 1000 and 5000 stakes stay enabled and the other three are disabled.
    if (i == 0 && group) group->CheckId(id);
    // The stake comes out of the player's own money.
    if (group && STAKE_DOLLARS[i] > money) group->DisableId(id);
  }
  // The game adds its own controls to this dialog; ReadTournamentOptions later reads them from the
  // same dialog.
  if (auto* options = dynamic_cast<CasinoTournamentOptions*>(shell ? shell->GetRoomInterface(m_nGame) : nullptr))
    options->AddTournamentOptions(*this);
}

void TournamentDialog::ButtonClicked(int id) {
  CasinoRoom* room = epoCasinoRoom;
  if (id == OK_BUTTON) {
    kivRadioButtonGroup* group = GetRadioButtonGroup(STAKE_GROUP);
    const int index = (group ? group->GetCheckedId() : FIRST_STAKE) - FIRST_STAKE;
    // Without a valid stake, or with a person who cannot pay it, the dialog stays open for another
    // choice.
    if (index < 0 || index >= STAKES || !CanEveryPersonBuyIn(STAKE_DOLLARS[index])) return;
    Room* current = GetCurrentRoom();
    // Asked before anything is written, so a player who refuses to leave the current game closes
    // the dialog with the tournament state unchanged.
    if (current && !current->ConfirmLeaveGame()) {
      if (room) room->CloseTournamentDialog();
      return;
    }
    StartTournament();
    // Copied to a local because members must not be read once the room has closed the dialog.
    const int game = m_nGame;
    // The dialog is gone before the question is asked and the game entered.
    if (room) room->CloseTournamentDialog();
    EnterTournamentGame(game);
  } else if (id == CANCEL_BUTTON) {
    if (room) room->CloseTournamentDialog();
  }
}

void TournamentDialog::StartTournament() {
  kivRadioButtonGroup* group = GetRadioButtonGroup(STAKE_GROUP);
  const int index = (group ? group->GetCheckedId() : FIRST_STAKE) - FIRST_STAKE;
  // The index is tested again because this method can be called without ButtonClicked; one out of
  // range falls back to the first stake.
  WriteTournamentChoice(*this, m_nGame, STAKE_DOLLARS[index >= 0 && index < STAKES ? index : 0]);
}

// ---------------------------------------------------------------------------
// The hand panel.

TournamentStatusDialog::TournamentStatusDialog() : kivDialogBox(false, nullptr) { SetPicture(PICTURE, 0); }

void TournamentStatusDialog::Init() {
  kivDialogBox::Init();
  SetCasinoTitle(*this, GetString("SID_CASINO_TOURNAMENT"), TITLE_FONT, 3);
  // Added empty, since Update finds the text by its id and fills it; the text must exist before
  // the first Update.
  AddText(nullptr, HAND_TEXT, "", TITLE_FONT, 60, 23, 115, 7, 1, JUSTIFY_RIGHT | JUSTIFY_TOP, -1);
  Update();
}

void TournamentStatusDialog::Update() {
  CasinoShell* shell = epoCasinoShell;
  const int hand = shell ? shell->GetState().tournamentHand : 0;
  const int length = shell ? shell->GetState().tournamentLength : 0;
  char text[32];
  std::snprintf(text, sizeof text, "%d/%d", hand, length);
  SetText(HAND_TEXT, text);
}

// ---------------------------------------------------------------------------
// The winner.

TournamentWinnerDialog::TournamentWinnerDialog() : kivDialogBox(true, nullptr) { SetPicture(PICTURE, 0); }

// Must run before Run: it clears m_bDone, without which a dialog already dismissed would end its
// loop at once.
void TournamentWinnerDialog::Init(const char* text, int32_t amount, int cel) {
  kivDialogBox::Init();
  m_bDone = false;
  AddText(nullptr, NAME_TEXT, text ? text : "", WINNER_FONT, 402, 35, 0, 157, 1, JUSTIFY_CENTER | JUSTIFY_VCENTER,
          -1);
  char money[32];
  FormatMoney(amount, 0, money, false, true, false);
  // The won text is filled as data: the amount is its only argument.
  const char* format = GetString("SID_CASINO_WON_FORMAT");
  std::string won;
  // The first "%s" is replaced by hand: "Won %s!" becomes "Won ", the amount and "!", with at + 2
  // skipping the two characters of the field. A text without the field is shown as it stands.
  if (const char* at = std::strstr(format, "%s")) {
    won.assign(format, static_cast<size_t>(at - format));
    won += money;
    won += at + 2;
  } else {
    won = format;
  }
  AddText(nullptr, AMOUNT_TEXT, won.c_str(), WINNER_FONT, 402, 35, 0, 197, 2, JUSTIFY_CENTER | JUSTIFY_TOP, -1);
  // The constructor set cel 0; this puts up the cel chosen for this winner.
  SetPicture(PICTURE, cel);
}

// Each pass pumps messages, handles a close request, steps the dialog and the room, then draws and
// runs the sound. Dismiss ends the loop by setting m_bDone, whether it is called from here or from
// HandleEvent.
void TournamentWinnerDialog::Run() {
  Show();
  VWindow* window = GetSurface();
  const bool scripted = &host::Current() == &host::Headless();
  while (!m_bDone) {
    // Nothing can answer without a window, nor headless once the queued
    // messages are spent: the dialog is dismissed as a release would.
    if (!gApp || !window || (scripted && host::Headless().PendingMessages() == 0)) {
      Dismiss();
      break;
    }
    gApp->PumpMessages();
    if (!m_bDone && KIVshell && KIVshell->TakeCloseRequest()) {
      // The close goes on once the dialog is down.
      KIVshell->NoteCloseRequest();
      Dismiss();
    }
    // Tested again because a message or close request handled above may already have dismissed the
    // dialog, which must then not be stepped.
    if (!m_bDone) {
      Doit();
      if (g_poCurRoom) g_poCurRoom->ModalDoit();
    }
    window->UpdateDirtyRects();
    host::Current().FramesDrawn(1);
    if (VSoundManager* sound = kivShell::SoundManager()) sound->Doit();
    // A headless run does not wait, so its queued messages are worked through without delay.
    if (!m_bDone && !scripted) host::Current().WaitForMessage(TICK_MS);
  }
}

void TournamentWinnerDialog::HandleEvent(kivEvent& event) {
  // A hidden dialog claims nothing, and an event already claimed elsewhere cannot dismiss this
  // one.
  if (IsHidden() || event.m_bClaimed) return;
  const bool escape = event.m_nType == EVT_KEY_PRESS && event.m_cKey == KEY_ESCAPE;
  // Everything else is held here while the dialog is up.
  event.m_bClaimed = true;
  if (escape || event.m_nType == EVT_MOUSE_UP) Dismiss();
}

void TournamentWinnerDialog::Dismiss() {
  if (m_bDone) return;
  // Set before the room is called, so a second Dismiss returns at once and the closing steps run
  // only once.
  m_bDone = true;
  if (CasinoRoom* room = epoCasinoRoom) {
    room->CloseTournamentStatus();
    // The room is asked to close its winner's dialog only if that is this one.
    if (room->GetTournamentWinner() == this) room->CloseTournamentWinner();
  }
  // Uses only the global shell, so no member is touched after the room has closed the dialog.
  if (CasinoShell* shell = epoCasinoShell) shell->SetNextRoom(shell->GetStartRoom());
}
