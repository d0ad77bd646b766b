/*
 * Builds the greeting page of a game and acts on its buttons. Init lays out the fixed controls
 * first and then lets the room fill the right-hand column, which comes back in through SetTitle
 * and AddEntry, often by way of FillPlayingTheGame. Each entry is placed under the one before it,
 * so entries have to be added in index order. Play, Leave and a started tutorial store the check
 * box in the user's settings before the room closes the dialog; the players and settings links
 * only hide it.
 */
#include "shell/gettingstarteddialog.h"

#include <algorithm>
#include <cstdio>

#include "kivlib/kivbutton.h"
#include "kivlib/kivcheckbox.h"
#include "kivlib/kivgroupbox.h"
#include "kivlib/kivtext.h"
#include "shell/dialogparts.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/room.h"
#include "shell/roominterface.h"
#include "shell/roommenus.h"
#include "shell/settingsdialog.h"
#include "shell/shell.h"
#include "shell/shelldialogs.h"
#include "shell/util.h"

using namespace dialogparts;

namespace {

constexpr int DIALOG_VIEW = 3100246;
constexpr int DIALOG_WIDTH = 440;
constexpr int DIALOG_HEIGHT = 392;
constexpr int RULES_PICTURE = 3300249;

constexpr int BUTTON_Y = 345;
constexpr int PLAY_X_WITH_LEAVE = 134;
constexpr int PLAY_X_ALONE = 176;
constexpr int LEAVE_X = 224;
constexpr int TUTORIAL_X = 10;

// The three link boxes down the left half.
constexpr int LINK_X = 9;
constexpr int LINK_WIDTH = 203;
constexpr int LINK_HEIGHT = 82;
constexpr int LINK_TEXT_X = 103;
constexpr int LINK_BUTTON_X = 108;
constexpr int LINK_BUTTON_DY = 49;

// The game's column on the right half.
constexpr int COLUMN_X = 227;
constexpr int COLUMN_TEXT_X = 235;
constexpr int COLUMN_TEXT_WIDTH = 186;
constexpr int FIRST_ENTRY_Y = 63;
constexpr int ENTRY_LINE_HEIGHT = 16;
// A middle dot in the program's code page.
constexpr char BULLET[] = "\xB7";

}  // namespace

GettingStartedDialog::GettingStartedDialog(bool atGameStart)
    : kivDialogBox(true, nullptr), m_bAtGameStart(atGameStart) {}

GettingStartedDialog::~GettingStartedDialog() = default;

// Looks the title up by its id, so it has an effect only once Init has added that text. A null
// name gives the format with an empty name, and a result over 255 characters is cut.
void GettingStartedDialog::SetGameName(const char* name) {
  kivText* title = GetText(ID_TITLE);
  if (!title) return;
  char text[256];
  std::snprintf(text, sizeof text, GetString("SID_SHELL_GETTINGSTARTED_FORMAT"), name ? name : "");
  title->SetText(text);
}

void GettingStartedDialog::Init() {
  SetPanel(this, ProductView(DIALOG_VIEW), DIALOG_WIDTH, DIALOG_HEIGHT);
  Shell* shell = GetShell();
  Room* room = GetCurrentRoom();

  char name[128] = {};
  if (shell) shell->GetGameName(shell->GetCurRoom(), name, sizeof name);
  // The title is added empty because SetGameName only changes a text that already exists.
  AddText(nullptr, ID_TITLE, "", TITLE_FONT, 427, 25, 3, 5, 1, JUSTIFY_RIGHT | JUSTIFY_TOP, -1);
  SetGameName(name);

  AddButton(nullptr, ID_PLAY, ProductView(OK_VIEW), m_bAtGameStart ? PLAY_X_WITH_LEAVE : PLAY_X_ALONE, BUTTON_Y, 1,
            GetString("SID_SHELL_PLAY"), BUTTON_FONT, BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, '\r');
  if (m_bAtGameStart)
    AddButton(nullptr, ID_LEAVE, ProductView(BUTTON_VIEW), LEAVE_X, BUTTON_Y, 1, GetString("SID_SHELL_LEAVE"), BUTTON_FONT,
              BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, 27);
  AddButton(nullptr, ID_TUTORIAL, ProductView(BUTTON_VIEW), TUTORIAL_X, BUTTON_Y, 1, GetString("SID_SHELL_TUTORIAL"), BUTTON_FONT,
            BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, 0);

  AddSeparator(this, 219, 33, 270, true);
  AddSeparator(this, 3, 337, 433, false);

  kivCheckBox* always = AddCheckBox(nullptr, ID_ALWAYS, ProductView(CHECK_BOX_VIEW), 50, 307, 1,
                                    GetString("SID_SHELL_ALWAYSGETSTARTED"), BODY_FONT, MARKED_FONT, DISABLED_FONT,
                                    -1, 20, 0);
  // Without a shell the box starts unchecked.
  if (shell && shell->ShowsGettingStarted(-1))
    always->Check();
  else
    always->Uncheck();

  // The boxes start 90 pixels apart and are 82 high, which leaves 8 pixels between them: the first
  // covers 36 to 118 and the next starts at 126. A picture number of 0 gives a box without a
  // picture.
  AddLinkBox(36, shell ? shell->GetGettingStartedPicture1() : 0, "SID_SHELL_CHANGEPLAYERSETTINGS", ID_PLAYERS,
             "SID_GENERIC_PLAYERS", 2);
  AddLinkBox(126, shell ? shell->GetGettingStartedPicture2() : 0, "SID_SHELL_CHANGEGAMESETTINGS", ID_SETTINGS,
             "SID_GENERIC_SETTINGS", 1);
  AddLinkBox(216, ProductView(RULES_PICTURE), "SID_SHELL_LEARNRULES", ID_RULES, "SID_SHELL_RULES", 1);
  // These lookups need the buttons that AddLinkBox has just made, so they must stay below the
  // three calls.
  if (room && room->HasNoPlayerSettings()) GetButton(ID_PLAYERS)->Disable();
  if (room && room->HasNoGameSettings()) GetButton(ID_SETTINGS)->Disable();

  // Comes after the fixed controls so that the room finds the title in place and can rename it
  // through SetGameName.
  if (room) room->FillGettingStarted(this);

  RoomInterface* game = shell ? shell->GetCurrentRoomInterface() : nullptr;
  // The button is always created and then hidden, also when there is no current game.
  if (!game || !game->HasOwnGettingStarted()) GetButton(ID_TUTORIAL)->Hide();
}

// Everything in a box is placed from its top: with top 126 the text starts at 135 and the button
// at 175. The button's id is what ButtonClicked later receives.
void GettingStartedDialog::AddLinkBox(int top, int picture, const char* textSid, int buttonId, const char* labelSid,
                                      int priority) {
  int r, g, b;
  FrameColour(r, g, b);
  AddGroupBox(nullptr, -1, "", HEADING_FONT, LINK_WIDTH, LINK_HEIGHT, LINK_X, top, 1, r, g, b, r, g, b, false);
  if (picture) AddView(nullptr, -1, picture, LINK_X, top, 2, 0, 255, false);
  AddText(nullptr, -1, GetString(textSid), BODY_FONT, 105, 40, LINK_TEXT_X, top + 9, 1, JUSTIFY_LEFT | JUSTIFY_TOP,
          -1);
  AddButton(nullptr, buttonId, ProductView(BUTTON_VIEW), LINK_BUTTON_X, top + LINK_BUTTON_DY, priority,
            GetString(labelSid), BUTTON_FONT, BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, 0);
}

void GettingStartedDialog::SetTitle(const char* text) {
  // A second call changes the existing heading instead of laying another one over it.
  if (kivText* title = GetText(ID_COLUMN_TITLE)) {
    title->SetText(text ? text : "");
    return;
  }
  AddText(nullptr, ID_COLUMN_TITLE, text ? text : "", HEADING_FONT, COLUMN_TEXT_WIDTH, 25, COLUMN_X, 36, 1,
          JUSTIFY_LEFT | JUSTIFY_TOP, -1);
}

// The index serves as the text's id, by which the next entry finds this one. If entry index - 1
// does not exist, the new entry starts at y 63 like the first.
void GettingStartedDialog::AddEntry(const char* text, int index, int lines) {
  int y = FIRST_ENTRY_Y;
  if (index > 0)
    if (kivText* previous = GetText(index - 1))
      y = previous->GetY() + previous->GetHeight() - previous->GetHeight() / 16;
  AddText(nullptr, ID_FIRST_BULLET + index, BULLET, BODY_FONT, 5, ENTRY_LINE_HEIGHT, COLUMN_X, y, 1,
          JUSTIFY_LEFT | JUSTIFY_TOP, -1);
  kivText* entry = AddText(nullptr, index, text ? text : "", BODY_FONT, COLUMN_TEXT_WIDTH,
                           std::max(lines, 1) * ENTRY_LINE_HEIGHT, COLUMN_TEXT_X, y, 1, JUSTIFY_LEFT | JUSTIFY_TOP, -1);
  // The text must exist at its final width before its wrapped lines can be counted, so it starts
  // one line high and grows here; three lines make it 48 pixels. An empty text still keeps one
  // line.
  if (lines <= 0) entry->SetHeight(std::max(entry->CountLines(), 1) * ENTRY_LINE_HEIGHT);
}

void GettingStartedDialog::FillPlayingTheGame(kivDialogBox* dialog, std::initializer_list<const char*> keys,
                                              const char* (*lookup)(const char*)) {
  // The room passes a plain kivDialogBox, so the cast decides whether there is a column to fill.
  auto* gettingStarted = dynamic_cast<GettingStartedDialog*>(dialog);
  if (!gettingStarted) return;
  gettingStarted->SetTitle(GetString("SID_GENERIC_PLAYINGTHEGAME"));
  int index = 0;
  for (const char* key : keys) gettingStarted->AddEntry(lookup(key), index++, 0);
}

void GettingStartedDialog::StoreAndClose() {
  Shell* shell = GetShell();
  if (shell) {
    Player* user = shell->GetUser();
    const int game = shell->GetCurRoom();
    kivCheckBox* always = GetCheckBox(ID_ALWAYS);
    // The room number indexes an array of GAME_ROOMS bytes, so a number outside 0 to 255 stores
    // nothing. The dialog is closed below in either case.
    if (user && always && game >= 0 && game < GameSettings::GAME_ROOMS) {
      user->GetSettings().m_aShowGettingStarted[game] = always->IsChecked() ? 1 : 0;
      shell->SaveUser();
    }
  }
  if (Room* room = GetCurrentRoom()) room->CloseGettingStartedDialog();
}

void GettingStartedDialog::ButtonClicked(int id) {
  Shell* shell = GetShell();
  Room* room = GetCurrentRoom();
  switch (id) {
    case ID_PLAY: {
      // Read before StoreAndClose, which makes the room close this dialog; after that call only
      // local variables are used.
      const bool atGameStart = m_bAtGameStart;
      StoreAndClose();
      if (atGameStart && room) room->OnReadyToPlay();
      break;
    }
    case ID_LEAVE:
      // Storing comes before the change of room because StoreAndClose asks for the current room
      // twice: for the number the choice is filed under and for the room that closes the dialog.
      StoreAndClose();
      if (shell) shell->GoToRoom(shell->GetStartRoom(), false);
      break;
    case ID_TUTORIAL:
      // The dialog stays open when the room does not start a tutorial.
      if (room && room->StartTutorial()) StoreAndClose();
      break;
    case ID_PLAYERS:
      // Hidden, not closed: the state of the check box is not stored on this path.
      Hide();
      if (room) room->OpenSettingsDialog(SettingsDialog::PAGE_PLAYERS, false);
      break;
    case ID_SETTINGS:
      Hide();
      if (room) room->OpenSettingsDialog(SettingsDialog::PAGE_GAME, false);
      break;
    case ID_RULES:
      if (shell) OpenHelpFile(shell->GetGameId(-1));
      break;
    default:
      break;
  }
}
