/*
 * Runs a paged preferences dialog whose frame is made here and whose pages come from the shell.
 * Init builds the title and the three buttons and has the shell build the page controls once;
 * ShowStep and the Back and Next buttons then ask the shell to show page m_nPage, and clicks on
 * other controls go to the shell's update. Done applies the choices to the player, saves the
 * profile and lets the room close the dialog.
 */
#include "shell/setupwizarddialog.h"

#include "kivlib/kivbutton.h"
#include "kivlib/kivtext.h"
#include "shell/dialogparts.h"
#include "shell/player.h"
#include "shell/room.h"
#include "shell/shell.h"
#include "shell/shelldialogs.h"
#include "shell/util.h"

namespace {

constexpr int WIZARD_VIEW = 3100241;
constexpr int WIZARD_BUTTON_VIEW = 3300222;
constexpr int WIZARD_DONE_VIEW = 3300229;
constexpr int WIZARD_BUTTON_Y = 383;
constexpr int WIZARD_BUTTON_X[3] = {214, 304, 394};
constexpr char KEY_LEFT = 3;
constexpr char KEY_RIGHT = 4;
constexpr int TITLE_FONT = 73;
constexpr int BUTTON_FONT = 72;
constexpr int BUTTON_PRESSED_FONT = 75;
constexpr int BUTTON_DISABLED_FONT = 74;

}  // namespace

// Without a signed-in user either, the player stays null, and Finish then applies and saves
// nothing.
SetupWizardDialog::SetupWizardDialog(Player* player)
    : kivDialogBox(true, nullptr), m_poPlayer(player ? player : (GetShell() ? GetShell()->GetUser() : nullptr)) {}

SetupWizardDialog::~SetupWizardDialog() = default;

void SetupWizardDialog::Init() {
  SetPicture(dialogparts::ProductView(WIZARD_VIEW), 0);
  AddText(nullptr, 0, GetString("SID_SHELL_SETUPWIZARD"), TITLE_FONT, GetWidth() - 20, 26, 10, 3, 1,
          JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  const struct {
    const char* sid;
    int view;
    char key;
  } buttons[3] = {{"SID_SHELL_BACK", WIZARD_BUTTON_VIEW, KEY_LEFT},
                  {"SID_SHELL_NEXT", WIZARD_BUTTON_VIEW, KEY_RIGHT},
                  {"SID_SHELL_DONE", WIZARD_DONE_VIEW, '\r'}};
  for (int id = 0; id < 3; ++id)
    AddButton(nullptr, id, dialogparts::ProductView(buttons[id].view), WIZARD_BUTTON_X[id], WIZARD_BUTTON_Y, 1,
              GetString(buttons[id].sid), BUTTON_FONT, BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, buttons[id].key);
  // The dialog starts at page 0, where there is nothing to go back to; Next enables the button
  // again.
  if (kivButton* back = GetButton(ID_BACK)) back->Disable();
  if (Shell* shell = GetShell()) shell->BuildSetupWizardPage(this, FIRST_PAGE_ID, m_poPlayer);
}

void SetupWizardDialog::ShowStep() {
  Show();
  if (Shell* shell = GetShell()) shell->ShowSetupWizardPage(this, m_nPage, FIRST_PAGE_ID);
}

void SetupWizardDialog::ButtonClicked(int id) {
  Shell* shell = GetShell();
  if (!shell) return;
  kivButton* back = GetButton(ID_BACK);
  kivButton* next = GetButton(ID_NEXT);
  switch (id) {
    case ID_BACK:
      if (m_nPage == 0) return;
      if (--m_nPage == 0 && back) back->Disable();
      if (next && !next->IsEnabled()) next->Enable();
      shell->ShowSetupWizardPage(this, m_nPage, FIRST_PAGE_ID);
      return;
    case ID_NEXT:
      // Pages run from 0 to the count minus 1: of 3 pages, Next stops at page 2 and is disabled on
      // arriving there. With no pages at all the click does nothing.
      if (m_nPage >= shell->GetNumSetupWizardPages() - 1) return;
      if (++m_nPage >= shell->GetNumSetupWizardPages() - 1 && next) next->Disable();
      if (back && !back->IsEnabled()) back->Enable();
      shell->ShowSetupWizardPage(this, m_nPage, FIRST_PAGE_ID);
      return;
    case ID_DONE:
      Finish();
      return;
    default:
      shell->UpdateSetupWizardPage(this, id);
      return;
  }
}

// The choices go into the player's profile; music follows a changed music
// setting at once, unless the sign-in (which starts the music itself) is
// still open.
void SetupWizardDialog::Finish() {
  Shell* shell = GetShell();
  if (!shell) return;
  // Read before the choices are applied, because the comparison below needs the old state.
  const bool musicWasOn = shell->IsMusicOn();
  if (m_poPlayer) {
    shell->ApplySetupWizardPage(this, FIRST_PAGE_ID, m_poPlayer);
    // A player without a profile path has nowhere to save to; the applied choices then stay in
    // memory.
    if (m_poPlayer->GetProfilePath()[0]) m_poPlayer->Save();
  }
  if (!g_poLoginDialog && shell->IsMusicOn() != musicWasOn) {
    if (shell->IsMusicOn())
      shell->StartRoomMusic();
    else
      shell->StopAllMusic();
  }
  if (Room* room = GetCurrentRoom()) room->CloseSetupWizard();
}
