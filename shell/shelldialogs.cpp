#include "shell/shelldialogs.h"

#include <cstdio>
#include <string>

#include "kivlib/kivbutton.h"
#include "kivlib/kivrect.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/inifile.h"
#include "kivlib/platform/osutil.h"
#include "shell/facechoice.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/room.h"
#include "shell/settingsdialog.h"
#include "shell/shell.h"
#include "shell/util.h"

LoginDialog* g_poLoginDialog = nullptr;
EnvironmentDialog* g_poEnvironmentDialog = nullptr;
SettingsDialog* g_poSettingsDialog = nullptr;
GettingStartedDialog* g_poGettingStartedDialog = nullptr;
LegendDialog* g_poLegendDialog = nullptr;
StatisticsDialog* g_poStatisticsDialog = nullptr;
SaveRestoreDialog* g_poSaveRestoreDialog = nullptr;
SetupWizardDialog* g_poSetupWizardDialog = nullptr;
BackgroundsDialog* g_poBackgroundsDialog = nullptr;
CardsDialog* g_poCardsDialog = nullptr;
SpacemakerDialog* g_poSpacemakerDialog = nullptr;
FaceCreatorDialog* g_poFaceCreatorDialog = nullptr;
FaceChoiceDialog* g_poFaceChoiceDialog = nullptr;

namespace {

// The panel of the message box, its buttons and its fonts.
constexpr int PANEL_VIEW = 3100224;
constexpr int PANEL_WIDTH = 400;
constexpr int PANEL_HEIGHT = 190;
constexpr int BUTTON_VIEW = 3300200;
constexpr int TITLE_FONT = 73;
constexpr int BODY_FONT = 31;
constexpr int BUTTON_FONT = 72;
constexpr int BUTTON_PRESSED_FONT = 75;
constexpr int BUTTON_DISABLED_FONT = 74;
constexpr int DONE_BUTTON_ID = 0;

// The about box.
constexpr int ABOUT_OK_VIEW = 3300229;
constexpr int ABOUT_OK_X = 86;
constexpr int ABOUT_OK_Y = 131;
constexpr int ABOUT_TITLE_FONT = 73;
constexpr int ABOUT_RULE_COLOUR = 252;

// A menu label without its closing dots, as a title.
std::string TitleFromLabel(const char* sid) {
  std::string title = GetString(sid);
  while (!title.empty() && (title.back() == '.' || title.back() == ' ')) title.pop_back();
  return title;
}

}  // namespace

// ---------------------------------------------------------------------------
ShellDialog::ShellDialog(const char* titleSid, CloseOperation close)
    : kivDialogBox(true, nullptr), m_szTitleSid(titleSid), m_pfnClose(close) {}

ShellDialog::~ShellDialog() = default;

void ShellDialog::Init() {
  SetPicture(PANEL_VIEW, 0);
  if (!m_poBackground || m_poBackground->GetWidth() <= 0) {
    SetSize(PANEL_WIDTH, PANEL_HEIGHT);
    SetBackgroundColor(246, 240, 222);
  }
  const int width = GetWidth();
  const int height = GetHeight();
  AddText(nullptr, -1, TitleFromLabel(m_szTitleSid).c_str(), TITLE_FONT, width - 20, 26, 10, 3, 1,
          JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  kivButton* done = AddButton(nullptr, DONE_BUTTON_ID, BUTTON_VIEW, 0, 0, 1, GetString("SID_SHELL_DONE"), BUTTON_FONT,
                              BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, '\r');
  done->SetHotKey2(27);
  done->MoveTo((width - done->GetWidth()) / 2, height - done->GetHeight() - 14);
}

void ShellDialog::ButtonClicked(int) {
  if (Room* room = GetCurrentRoom(); room && m_pfnClose) (room->*m_pfnClose)();
}

LoginDialog::LoginDialog(int, int, int, int, bool) : ShellDialog("SID_SHELL_MENU_SIGNIN", &Room::CloseLoginDialog) {}

void LoginDialog::Activate() { Show(); }

void LoginDialog::ButtonClicked(int id) {
  // Opened from the settings dialog it would choose a person for a seat
  // there; the stand-in has no list to choose from, so it changes nothing.
  if (!g_poSettingsDialog) SignInStandIn();
  ShellDialog::ButtonClicked(id);
}

bool LoginDialog::SignInStandIn() {
  Shell* shell = GetShell();
  Player* user = shell ? shell->GetUser() : nullptr;
  if (!user) return false;
  if (!user->IsEmpty() && user->GetProfilePath()[0]) user->Save();
  VIniFile* settings = gApp ? gApp->m_poSettings : nullptr;
  char last[51] = {};
  if (settings) settings->GetString("LastLogin", "", last, sizeof last);
  std::string path;
  bool loaded = last[0] && shell->FindUserFile(last, &path) && user->Load(path.c_str());
  char file[32];
  for (int n = 0; n < 100 && !loaded; ++n) {
    std::snprintf(file, sizeof file, "user%d.log", n);
    loaded = FileExists(file) && user->Load(file);
  }
  if (!loaded) {
    int n = 0;
    do {
      std::snprintf(file, sizeof file, "user%d.log", n);
    } while (FileExists(file) && ++n < 100);
    if (n == 100) return false;
    user->Init(0, PLAYER_PORTRAIT);
    std::snprintf(user->GetSettings().m_szName, GameSettings::NAME_SIZE, "%s", "Player");
    user->GetSettings().m_nPortraitIndex = 0;
    user->SetProfilePath(file);
  }
  user->SetSeat(0);
  if (!user->IsHuman()) user->GetSettings().m_nPlayerType = PLAYER_PORTRAIT;
  user->Save();
  if (settings) settings->SetString("LastLogin", user->GetName());
  return true;
}

EnvironmentDialog::EnvironmentDialog()
    : ShellDialog("SID_SHELL_MENU_ENVIRONMENT", &Room::CloseEnvironmentDialog) {}

AIBiographyDialog::AIBiographyDialog(int32_t character)
    : ShellDialog("SID_SHELL_BIO_ELLIPSIS", nullptr), m_nCharacter(character) {}

void AIBiographyDialog::Init() {
  ShellDialog::Init();
  char name[GameSettings::NAME_SIZE] = {};
  if (Shell* shell = GetShell()) shell->GetCharacterNameCopy(m_nCharacter, name, sizeof name);
  AddText(nullptr, -1, name, BODY_FONT, GetWidth() - 40, 28, 20, 60, 1, JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
}

void AIBiographyDialog::ButtonClicked(int) {
  if (g_poSettingsDialog) g_poSettingsDialog->CloseSubDialog();
}

GettingStartedDialog::GettingStartedDialog(bool)
    : ShellDialog("SID_SHELL_MENU_GETTINGSTARTED", &Room::CloseGettingStartedDialog) {}

LegendDialog::LegendDialog() : ShellDialog("SID_SHELL_MENU_LEGEND", &Room::CloseLegendDialog) {}

void LegendDialog::FillForGame(int) { Init(); }

StatisticsDialog::StatisticsDialog() : ShellDialog("SID_SHELL_MENU_STATISTICS", &Room::CloseStatisticsDialog) {}

// ---------------------------------------------------------------------------
namespace {

constexpr int WIZARD_VIEW = 3100241;
constexpr int WIZARD_BUTTON_VIEW = 3300222;
constexpr int WIZARD_DONE_VIEW = 3300229;
constexpr int WIZARD_BUTTON_Y = 383;
constexpr int WIZARD_BUTTON_X[3] = {214, 304, 394};
constexpr char KEY_LEFT = 3;
constexpr char KEY_RIGHT = 4;

}  // namespace

SetupWizardDialog::SetupWizardDialog(Player* player)
    : kivDialogBox(true, nullptr), m_poPlayer(player ? player : (GetShell() ? GetShell()->GetUser() : nullptr)) {}

SetupWizardDialog::~SetupWizardDialog() = default;

void SetupWizardDialog::Init() {
  SetPicture(WIZARD_VIEW, 0);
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
    AddButton(nullptr, id, buttons[id].view, WIZARD_BUTTON_X[id], WIZARD_BUTTON_Y, 1, GetString(buttons[id].sid),
              BUTTON_FONT, BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, buttons[id].key);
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
  const bool musicWasOn = shell->IsMusicOn();
  if (m_poPlayer) {
    shell->ApplySetupWizardPage(this, FIRST_PAGE_ID, m_poPlayer);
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

BackgroundsDialog::BackgroundsDialog()
    : ShellDialog("SID_SHELL_MENU_BACKGROUNDS", &Room::CloseBackgroundsDialog) {}

CardsDialog::CardsDialog() : ShellDialog("SID_SHELL_MENU_CARDS", &Room::CloseCardsDialog) {}

SpacemakerDialog::SpacemakerDialog()
    : ShellDialog("SID_SHELL_MENU_SPACEMAKER_DOTDOTDOT", &Room::CloseSpaceMakerDialog) {}


// ---------------------------------------------------------------------------
AboutDialog::AboutDialog() : kivDialogBox(true, nullptr) {}
AboutDialog::~AboutDialog() = default;

void AboutDialog::Init() {
  Shell* shell = GetShell();
  SetPicture(shell ? shell->GetAboutPicture() : 0, 0);
  if (!m_poBackground || m_poBackground->GetWidth() <= 0) {
    SetSize(254, 168);
    SetBackgroundColor(246, 240, 222);
  }
  const int width = GetWidth();
  const kivPoint at = shell ? shell->GetAboutTextPosition() : kivPoint{10, 0};
  const char* title = shell && shell->GetAppTitle() ? shell->GetAppTitle() : "";
  AddText(nullptr, -1, title, ABOUT_TITLE_FONT, width - 2 * at.x, 34, at.x, at.y, 2,
          JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  AddRect(nullptr, -1, width - 40, 1, 20, at.y + 34, 1, ABOUT_RULE_COLOUR, ABOUT_RULE_COLOUR, ABOUT_RULE_COLOUR,
          ABOUT_RULE_COLOUR, ABOUT_RULE_COLOUR, ABOUT_RULE_COLOUR);
  AddRect(nullptr, -1, width - 40, 1, 20, ABOUT_OK_Y - 6, 1, ABOUT_RULE_COLOUR, ABOUT_RULE_COLOUR, ABOUT_RULE_COLOUR,
          ABOUT_RULE_COLOUR, ABOUT_RULE_COLOUR, ABOUT_RULE_COLOUR);
  AddButton(nullptr, 0, ABOUT_OK_VIEW, ABOUT_OK_X, ABOUT_OK_Y, 2, GetString("SID_GENERIC_OK"), BUTTON_FONT,
            BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, '\r');
}

void AboutDialog::ButtonClicked(int) {
  if (Room* room = GetCurrentRoom()) room->CloseAboutDialog();
}

// ---------------------------------------------------------------------------
Tutorial::Tutorial(Room* room)
    : m_poRoom(room), m_pTable(room ? room->GetTutorialTable() : nullptr),
      m_nSavedPicture(room ? room->GetPicture() : 0) {}

Tutorial::~Tutorial() {
  if (m_poRoom && m_poRoom->GetPicture() != m_nSavedPicture) m_poRoom->SetPicture(m_nSavedPicture);
}

void Tutorial::StartOrNextStep() {
  if (!m_pTable || !m_poRoom) return;
  const int32_t* row = m_pTable + 5 * m_nStep;
  if (row[0] == 0) return;
  m_poRoom->ShowTutorialHighlight(row[0], row[1]);
}

void Tutorial::SkipStep() {
  if (m_pTable && m_pTable[5 * m_nStep] != 0) ++m_nStep;
}

void Tutorial::ContinueStep() {}

int Tutorial::CheckStep(int key) {
  for (const int32_t* row = m_pTable; row && row[0] != 0; row += 5)
    if (row[1] == key) return row[0];
  Assert("false", __FILE__, __LINE__);
  return 0;
}
