/*
 * Defines the global dialog slots and the code of two dialogs that leave their closing to the
 * current room. Each Init builds its dialog in order: picture first, a fixed size and plain colour
 * if that gave no background, then text and buttons placed from the resulting size. A click on a
 * button reaches ButtonClicked, which ignores the button id and calls a close operation on the
 * room. The about box has two layouts, and the shell decides which one Init builds.
 */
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
#include "shell/dialogparts.h"
#include "shell/facechoice.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/room.h"
#include "shell/settingsdialog.h"
#include "shell/shell.h"
#include "shell/util.h"

// A null slot is how callers know the dialog is closed, so all of them start null.
// DisposeDialogSlot returns at once on a null slot, so a second close does nothing.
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
// Used only when the panel picture gives no background; otherwise the picture sets the size.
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
// Both layouts put their lower rule just above this: 131 - 6 = 125 in the plain box, and 124 and
// 125 in the lined one.
constexpr int ABOUT_OK_Y = 131;
constexpr int ABOUT_TITLE_FONT = 73;
constexpr int ABOUT_RULE_COLOUR = 252;
// The font of the lined about box's version and credit lines.
constexpr int ABOUT_LINE_FONT = 31;

// A menu label without its closing dots, as a title.
std::string TitleFromLabel(const char* sid) {
  // Trailing spaces go as well as dots, in any mix, so "Options ..." becomes "Options". A label
  // made up of nothing else ends up empty.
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
  // The layout below reads GetWidth and GetHeight, so a size must be set here if the picture
  // supplied none.
  if (!m_poBackground || m_poBackground->GetWidth() <= 0) {
    SetSize(PANEL_WIDTH, PANEL_HEIGHT);
    SetBackgroundColor(246, 240, 222);
  }
  const int width = GetWidth();
  const int height = GetHeight();
  // The title is 20 narrower than the panel and starts at 10, which leaves equal margins. The
  // pointer from c_str is valid only until this statement ends.
  AddText(nullptr, -1, TitleFromLabel(m_szTitleSid).c_str(), TITLE_FONT, width - 20, 26, 10, 3, 1,
          JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  kivButton* done = AddButton(nullptr, DONE_BUTTON_ID, BUTTON_VIEW, 0, 0, 1, GetString("SID_SHELL_DONE"), BUTTON_FONT,
                              BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, '\r');
  done->SetHotKey2(27);
  // The button is created at 0, 0 and moved afterwards because its width and height are known only
  // once it exists.
  done->MoveTo((width - done->GetWidth()) / 2, height - done->GetHeight() - 14);
}

void ShellDialog::ButtonClicked(int) {
  // With no current room or no close operation the click does nothing and the dialog stays open.
  // The close operation may dispose of this dialog, so no member is used after the call.
  if (Room* room = GetCurrentRoom(); room && m_pfnClose) (room->*m_pfnClose)();
}


// ---------------------------------------------------------------------------
AboutDialog::AboutDialog() : kivDialogBox(true, nullptr) {}
AboutDialog::~AboutDialog() = default;

void AboutDialog::Init() {
  Shell* shell = GetShell();
  if (shell && shell->HasLinedAboutBox()) {
    InitLined(*shell);
    return;
  }
  SetPicture(shell ? shell->GetAboutPicture() : 0, 0);
  if (!m_poBackground || m_poBackground->GetWidth() <= 0) {
    SetSize(254, 168);
    SetBackgroundColor(246, 240, 222);
  }
  const int width = GetWidth();
  // The x value serves as the margin on both sides of the title: at the fallback width of 254 and
  // x of 10, the title is 234 wide.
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

// The title over the product's picture, its version and three credit lines
// beside the picture's emblem, and a double rule over OK.
void AboutDialog::InitLined(Shell& shell) {
  // The product's about picture takes the place of its dialog frame.
  SetPicture(shell.GetAboutPicture(), 0);
  AddText(nullptr, ABOUT_TITLE_ID, GetString("SID_GENERIC_ABOUT_PRODUCT"), ABOUT_TITLE_FONT, 244, 25, 5, 6, 2,
          JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  const kivPoint at = shell.GetAboutTextPosition();
  const char* lines[] = {shell.GetProductVersionName(), GetString("SID_GENERIC_COPYRIGHTYEAR"),
                         GetString("SID_GENERIC_TOVANEONLINE"), GetString("SID_GENERIC_ALLRIGHTSRESERVED")};
  int y = at.y + 40;
  int id = ABOUT_FIRST_LINE_ID;
  for (const char* line : lines) {
    // A null line still takes its row and its id, so the ids stay 11 to 14 in array order and the
    // rows stay 20 apart.
    AddText(nullptr, id++, line ? line : "", ABOUT_LINE_FONT, 180, 18, at.x + 92, y, 2, JUSTIFY_LEFT | JUSTIFY_VCENTER,
            -1);
    y += 20;
  }
  int red = 0, green = 0, blue = 0;
  dialogparts::FrameColour(red, green, blue);
  AddRect(nullptr, -1, 252, 1, 2, 124, 2, red, green, blue, 0, 0, 0);
  // The second rule lies one pixel right of and below the first.
  AddRect(nullptr, -1, 252, 1, 3, 125, 2, red, green, blue, 0, 0, 0);
  AddButton(nullptr, 0, dialogparts::ProductView(ABOUT_OK_VIEW), ABOUT_OK_X, ABOUT_OK_Y, 2,
            GetString("SID_GENERIC_OK"), BUTTON_FONT, BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, '\r');
}

void AboutDialog::ButtonClicked(int) {
  if (Room* room = GetCurrentRoom()) room->CloseAboutDialog();
}
