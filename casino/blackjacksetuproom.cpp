/*
 * Runs the start screen, where the player picks a table or a tournament, and carries out that
 * pick. The room creates the dialog, shows it and opens the sign-in when only computers are
 * playing. The dialog puts both kinds of choice into one radio group, compares the stakes with the
 * bankroll as it runs, and on OK passes the checked id to Confirm. A table becomes a menu command
 * to the current room, while a tournament must pass the money checks before it is stored and
 * entered. Room and dialog share epoSetupDialog, which the dialog's constructor sets and closing
 * clears.
 */
#include "casino/blackjacksetuproom.h"

#include "casino/casinodialogtitle.h"
#include "casino/casinoshell.h"
#include "casino/tournamentdialogs.h"
#include "host/host.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivcheckbox.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/services.h"
#include "shell/player.h"
#include "shell/roominterface.h"
#include "shell/shell.h"

SetupDialog* epoSetupDialog = nullptr;

namespace {

constexpr int TITLE_FONT = 73;
constexpr int LABEL_FONT = 31;
constexpr int BUTTON_FONT = 72;
constexpr int BUTTON_PRESSED_FONT = 75;
constexpr int BUTTON_DISABLED_FONT = 74;
constexpr int LABEL_DX = 24;
constexpr int LABEL_DY = 0;
constexpr int LINE_LENGTH = 329;
constexpr char KEY_ENTER = 13;
constexpr char KEY_ESCAPE = 27;
// In the order of the button ids: entry 0 belongs to id 10, entry 3 to id 13.
const char* const kTableTexts[SetupDialog::TABLES] = {"SID_CASINO_MENU_5MIN", "SID_CASINO_MENU_10MIN",
                                                       "SID_CASINO_MENU_25MIN", "SID_CASINO_MENU_100MIN"};

// Clears the shared pointer at once, without relying on when the destructor runs. The comparison
// leaves the pointer alone if another dialog has taken it over.
void CloseSetupDialog(SetupDialog* dialog) {
  dialog->Dispose();
  if (epoSetupDialog == dialog) epoSetupDialog = nullptr;
}

}  // namespace

SetupDialog::SetupDialog(int game) : kivDialogBox(false, nullptr), m_nGame(game) {
  epoSetupDialog = this;
  SetPicture(PICTURE, 0);
}

SetupDialog::~SetupDialog() {
  if (epoSetupDialog == this) epoSetupDialog = nullptr;
}

void SetupDialog::Init() {
  kivDialogBox::Init();
  CasinoShell* shell = epoCasinoShell;

  // Zeroed so that the title is an empty string when there is no shell to fill it.
  char name[128] = {};
  if (shell) shell->GetGameName(m_nGame, name, sizeof name);
  SetCasinoTitle(*this, name, TITLE_FONT);

  // The first call gets null and later ones get the group returned before, so tables and
  // tournaments exclude each other although two loops add them.
  kivRadioButtonGroup* group = nullptr;
  for (int i = 0; i < TABLES; ++i)
    group = AddRadioButton(nullptr, group, FIRST_TABLE + i, CHOICES_GROUP, RADIO_VIEW, 80, 36 + 25 * i, 1,
                           GetString(kTableTexts[i]), LABEL_FONT, -1, -1, -1, LABEL_DX, LABEL_DY);
  AddEtchedHLine(3, 138, LINE_LENGTH);
  // Its line ends above the first tournament's button.
  AddText(nullptr, -1, GetString("SID_CASINO_TOURNAMENT"), LABEL_FONT, 200, 16, 20, 143, 1, 0, 0);

  for (int i = 0; i < TOURNAMENTS; ++i)
    group = AddRadioButton(nullptr, group, FIRST_TOURNAMENT + i, CHOICES_GROUP, RADIO_VIEW, 80, 160 + 25 * i, 1,
                           GetNumberedString("SID_TOURNAMENT_GENERIC", i), LABEL_FONT, -1, -1, -1, LABEL_DX, LABEL_DY);
  // A table needs no stake, so it is a choice that UpdateStakes below does not grey.
  if (group) group->CheckId(FIRST_TABLE);
  UpdateStakes();
  // A missing room interface, or one without tournament options, gives null here and the dialog
  // gets no extra buttons.
  if (auto* options = dynamic_cast<CasinoTournamentOptions*>(shell ? shell->GetRoomInterface(m_nGame) : nullptr))
    options->AddTournamentOptions(*this);

  AddEtchedHLine(3, 342, LINE_LENGTH);
  AddButton(nullptr, OK_BUTTON, BUTTON_VIEW, 80, 349, 1, GetString("SID_GENERIC_OK"), BUTTON_FONT, BUTTON_PRESSED_FONT,
            BUTTON_DISABLED_FONT, -1, KEY_ENTER);
  AddButton(nullptr, QUIT_BUTTON, BUTTON_VIEW, 170, 349, 1, GetString("SID_GENERIC_QUIT"), BUTTON_FONT,
            BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, KEY_ESCAPE);
}

// Without a shell or a player the answer is 0, which greys every tournament.
int32_t SetupDialog::UserBankrollDollars() {
  CasinoShell* shell = epoCasinoShell;
  CasinoPlayer* user = shell ? shell->GetCasinoPlayer(0) : nullptr;
  return user ? user->GetBankrollDollars() : 0;
}

void SetupDialog::UpdateStakes() {
  kivRadioButtonGroup* group = GetRadioButtonGroup(CHOICES_GROUP);
  if (!group) return;
  const int32_t bankroll = UserBankrollDollars();
  for (int i = 0; i < TOURNAMENTS; ++i) {
    kivRadioButton* button = group->FindButton(FIRST_TOURNAMENT + i);
    // With a bankroll of 6000 the stakes 1000 and 5000 are open and the three from 25000 up are
    // greyed. Buttons already in the right state are skipped, so a frame without a change touches
    // none.
    const bool affordable = bankroll >= STAKES[i];
    if (!button || button->IsEnabled() == affordable) continue;
    // A stake no longer covered is chosen no more.
    if (!affordable && group->GetCheckedId() == FIRST_TOURNAMENT + i) group->CheckId(FIRST_TABLE);
    if (affordable)
      button->Enable();
    else
      button->Disable();
  }
}

void SetupDialog::Doit() {
  kivDialogBox::Doit();
  // The person signed in (again) after the dialog opened has a bankroll of
  // their own.
  UpdateStakes();
}

void SetupDialog::ButtonClicked(int id) {
  if (id == OK_BUTTON) {
    if (Confirm(m_nGame)) CloseSetupDialog(this);
  } else if (id == QUIT_BUTTON) {
    CloseSetupDialog(this);
    if (KIVshell) KIVshell->Quit(true);
  }
}

// Table ids start at 10, above the tournament ids 2 to 6, so tables are tested first. Id 11 sends
// command 5011; id 4 picks STAKES[2], which is 25000.
bool SetupDialog::Confirm(int game) {
  CasinoShell* shell = epoCasinoShell;
  kivRadioButtonGroup* group = GetRadioButtonGroup(CHOICES_GROUP);
  const int id = group ? group->GetCheckedId() : -1;
  if (!shell || id < FIRST_TOURNAMENT) return false;
  RoomInterface* descriptor = shell->GetRoomInterface(game);
  if (id >= FIRST_TABLE) {
    if (kivRoom* room = g_poCurRoom) room->MenuCommand(id + 5000, descriptor ? descriptor->GetGameId() : -1);
    return true;
  }
  // Ids 7 to 9 belong to no choice and would index past the end of STAKES.
  if (id >= FIRST_TOURNAMENT + TOURNAMENTS) return false;
  const int32_t stake = STAKES[id - FIRST_TOURNAMENT];
  // The money is checked before the question about leaving the game, so nobody is asked to give up
  // a game for a tournament they cannot enter.
  if (UserBankrollDollars() < stake || !CanEveryPersonBuyIn(stake)) return false;
  Room* room = GetCurrentRoom();
  if (room && !room->ConfirmLeaveGame()) return false;
  // Takes the dialog itself, so it has to run before ButtonClicked closes it.
  WriteTournamentChoice(*this, game, stake);
  EnterTournamentGame(game);
  return true;
}

// Starting from null makes Init build a dialog for this room.
BlackJackSetupRoom::BlackJackSetupRoom() { epoSetupDialog = nullptr; }

BlackJackSetupRoom::~BlackJackSetupRoom() {
  if (epoSetupDialog) CloseSetupDialog(epoSetupDialog);
}

void BlackJackSetupRoom::Init() {
  CasinoRoom::Init();
  if (kivPlane* plane = KIVshell ? KIVshell->pMainPlane : nullptr) plane->SetPicture(PICTURE, 0);
  if (!epoSetupDialog) {
    // The constructor stores the new dialog in epoSetupDialog, which is why Show below can use
    // that pointer in either case.
    auto* dialog = new SetupDialog(0);
    dialog->Init();
    dialog->Center(0, 0);
  }
  epoSetupDialog->Show();
  // Nobody is signed in yet: the sign-in opens (its new-player dialog when
  // there is no player at all).
  if (Shell* shell = GetShell(); shell && shell->IsComputerOnlyGame()) OpenLoginDialog(1, 0, -1, -1, false);
}
