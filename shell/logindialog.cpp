/*
 * Runs signing in: a list of player profiles with a face choice beside it, a small box that asks
 * for a new player's name, and the steps that seat the chosen player. Init reads the numbered
 * profile files into rows. A selection passes from the list to the dialog, which reloads its
 * temporary players and the face choice. Face changes stay in the rows until ApplyAndClose writes
 * them to the profiles, signs the selected row in and closes the dialog. Temporary players are
 * matched to rows by index, so LoadTempPlayers has to run again when the rows change.
 */
#include "shell/logindialog.h"

#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "host/host.h"
#include "kivlib/kivcheckbox.h"
#include "kivlib/kivdroplist.h"
#include "kivlib/kiveditbox.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/inifile.h"
#include "kivlib/platform/osutil.h"
#include "shell/character.h"
#include "shell/dialogparts.h"
#include "shell/facerecord.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/rewards.h"
#include "shell/room.h"
#include "shell/roominterface.h"
#include "shell/roommenus.h"
#include "shell/roomqueries.h"
#include "shell/settingsdialog.h"
#include "shell/shell.h"
#include "shell/shelldialogs.h"
#include "shell/util.h"

using namespace dialogparts;

namespace {

constexpr int LOGIN_PICTURE = 3100215;
constexpr int LOGIN_WIDTH = 520;
constexpr int WIDE_BUTTON_VIEW = 3300223;
constexpr int LOGIN_HEIGHT = 428;
constexpr int NEW_PLAYER_PICTURE = 3100243;
constexpr int NEW_PLAYER_WIDTH = 258;
constexpr int NEW_PLAYER_HEIGHT = 166;
constexpr int NAME_BOX_VIEW = 3300227;
constexpr int VIEWER_BUTTON_VIEW = 3300239;
constexpr int WARNING_FONT = 69;
constexpr int LAST_LOGIN_SIZE = 51;
constexpr const char* LAST_LOGIN_KEY = "LastLogin";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Number 3 gives "user3.log". The buffer is returned so that the call can stand inside another
// one, as in OnNewPlayer. The callers pass 16 bytes: "user", ".log" and the terminator take 9,
// which leaves 7 for the digits.
const char* ProfileFileOf(int number, char* buffer, size_t size) {
  std::snprintf(buffer, size, "user%d.log", number);
  return buffer;
}

std::string LastLogin() {
  // The zeroed buffer makes the result an empty string when there is no application or no settings
  // file to ask.
  char last[LAST_LOGIN_SIZE] = {};
  if (gApp && gApp->m_poSettings) gApp->m_poSettings->GetString(LAST_LOGIN_KEY, "", last, sizeof last);
  return last;
}

void SetLastLogin(const char* name) {
  if (gApp && gApp->m_poSettings) gApp->m_poSettings->SetString(LAST_LOGIN_KEY, name);
}

// The caller owns the result. Most callers hold it in a unique_ptr, while LoadTempPlayers and
// CreatePlayer pass it on to members that are deleted by hand.
Player* NewScratchPlayer(int32_t type) {
  Shell* shell = GetShell();
  Player* player = shell ? shell->CreatePlayer() : new Player;
  player->Init(0, type);
  return player;
}

// Gives the player the row's face: a made face only while its file is
// there, else the first portrait.
void ApplyRowFace(Player* player, const LoginListBoxItem& row) {
  GameSettings& settings = player->GetSettings();
  if (row.faceType == PLAYER_FACE && row.faceFile[0] && FaceFileExists(row.faceFile)) {
    settings.m_nPlayerType = PLAYER_FACE;
    std::snprintf(settings.m_szFaceFile, sizeof settings.m_szFaceFile, "%s", row.faceFile);
    return;
  }
  settings.m_nPlayerType = PLAYER_PORTRAIT;
  // A row that wanted a made face gets portrait 0 here, not its own portraitIndex. For example, a
  // face row with portraitIndex 5 whose file has gone ends up with portrait 0, while a portrait
  // row with index 5 keeps 5.
  settings.m_nPortraitIndex = row.faceType == PLAYER_FACE ? 0 : row.portraitIndex;
  settings.m_szFaceFile[0] = '\0';
}

// Shows the person's figure with the face of the settings again.
void ShowFaceAgain(Player* player) {
  // A player without a figure has nothing to redraw. When the face file cannot be read, the figure
  // is still shown, only without a new face record.
  Character* figure = player->GetCharacter();
  if (!figure) return;
  const GameSettings& settings = player->GetSettings();
  if (settings.m_nPlayerType == PLAYER_FACE) {
    FaceRecord record;
    if (ReadFaceFile(settings.m_szFaceFile, record)) figure->SetFaceRecord(settings.m_szFaceFile, record);
  }
  figure->Show(false, 0);
}

}  // namespace

// ---------------------------------------------------------------------------
void LoginListBox::OnSelectionChanged() {
  // The base class handles the change first. The dialog is told afterwards and reads the selection
  // back from the list through GetSelectedRow.
  kivListBox::OnSelectionChanged();
  if (m_poDialog) m_poDialog->OnPlayerSelected();
}

void LoginHelpGroupBox::HandleEvent(kivEvent& event) {
  HelpGroupBox::HandleEvent(event);
  // Only the box that the open login dialog holds as its help box goes further. The dialog works
  // out from the same event whether a control has a rollover text, and UpdateHelpBox gets that
  // answer.
  if (!g_poLoginDialog || g_poLoginDialog->GetHelpBox() != this) return;
  UpdateHelpBox(this, event, g_poLoginDialog->UpdateRolloverHelp(event));
}

void NewPlayerButton::HandleEvent(kivEvent& event) {
  // Pressing the mouse on OK with Shift, Ctrl and Alt all held turns on the product portraits,
  // provided that custom faces are not selected. The event still goes on to the base class, so the
  // press also counts as an ordinary one on OK.
  if (event.IsMouseDown() && GetID() == NewPlayerDialog::ID_OK && event.HasModifier(MOD_SHIFT) &&
      event.HasModifier(MOD_CTRL) && event.HasModifier(MOD_ALT) && g_poLoginDialog &&
      g_poLoginDialog->GetFaceList() && !g_poLoginDialog->IsCustomSelected())
    FacePictureScroll::showProductPortraits = true;
  kivButton::HandleEvent(event);
}

// ---------------------------------------------------------------------------
NewPlayerDialog::NewPlayerDialog() : kivDialogBox(true, nullptr) {}
NewPlayerDialog::~NewPlayerDialog() = default;

void NewPlayerDialog::Init() {
  SetPanel(this, NEW_PLAYER_PICTURE, NEW_PLAYER_WIDTH, NEW_PLAYER_HEIGHT);
  AddText(nullptr, -1, GetString("SID_SHELL_NEWPLAYER"), TITLE_FONT, 244, 25, 3, 3, 1,
          JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  AddSeparator(this, 2, 124, 252, false);
  AddButton(new NewPlayerButton, ID_OK, OK_VIEW, 43, 131, 2, GetString("SID_GENERIC_OK"), BUTTON_FONT,
            BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, '\r');
  // At start-up with nobody to choose, cancelling leaves the program.
  const bool quits = g_poLoginDialog && g_poLoginDialog->IsAtStartup() && g_poLoginDialog->GetPlayerList() &&
                     g_poLoginDialog->GetPlayerList()->GetNumItems() == 0;
  AddButton(new NewPlayerButton, ID_CANCEL, BUTTON_VIEW, 133, 131, 2,
            GetString(quits ? "SID_GENERIC_QUIT" : "SID_GENERIC_CANCEL"), BUTTON_FONT, BUTTON_PRESSED_FONT,
            BUTTON_DISABLED_FONT, -1, 27);
  // The box accepts text that may be longer than a name once blanks are counted, so the length
  // rule is applied later, by IsNameTooLong on the trimmed text.
  kivEditBox* name = AddEditBox(nullptr, ID_NAME, NAME_BOX_VIEW, 21, 46, "", BODY_FONT, 200, 16, 9, 24, 2,
                                NAME_LENGTH, JUSTIFY_LEFT | JUSTIFY_VCENTER);
  // The value of GetNewPlayerDefault serves here as the edit box's maximum width.
  if (Shell* shell = GetShell()) name->SetMaxWidth(shell->GetNewPlayerDefault());
  SetFocus(name);
  AddText(nullptr, -1, GetString("SID_SHELL_NAME_COLON"), HEADING_FONT, 116, 20, 28, 48, 3,
          JUSTIFY_LEFT | JUSTIFY_VCENTER, -1);
}

void NewPlayerDialog::ButtonClicked(int id) {
  // The login dialog does the work for both buttons. Either call can end in CloseNewPlayerDialog,
  // which disposes of this very dialog, so nothing here may use a member after the call returns.
  if (!g_poLoginDialog) return;
  if (id == ID_OK)
    g_poLoginDialog->OnNewPlayerOk();
  else if (id == ID_CANCEL)
    g_poLoginDialog->OnNewPlayerCancel();
}

// Blanks at both ends are not counted: "  Ann  " has a length of 3. A name of exactly NAME_LENGTH
// characters is still accepted.
bool NewPlayerDialog::IsNameTooLong() {
  const char* text = GetEditBoxText(ID_NAME);
  if (!text) return false;
  while (IsBlank(*text)) ++text;
  std::string name = text;
  while (!name.empty() && IsBlank(name.back())) name.pop_back();
  return name.size() > NAME_LENGTH;
}

// Returns the dialog's own buffer, which the next call overwrites. The result is empty for a
// missing text, for blanks alone and also for a name that is too long, so a caller that must tell
// these apart has to ask IsNameTooLong as well.
const char* NewPlayerDialog::GetTrimmedName() {
  m_szTrimmedName[0] = '\0';
  const char* text = GetEditBoxText(ID_NAME);
  if (!text || IsNameTooLong()) return m_szTrimmedName;
  while (IsBlank(*text)) ++text;
  std::snprintf(m_szTrimmedName, sizeof m_szTrimmedName, "%s", text);
  size_t length = std::strlen(m_szTrimmedName);
  if (length < NAME_LENGTH)
    while (length > 0 && IsBlank(m_szTrimmedName[length - 1])) m_szTrimmedName[--length] = '\0';
  return m_szTrimmedName;
}

// ---------------------------------------------------------------------------
LoginDialog::LoginDialog(bool atStartup, bool changeUser, int nextRoom, int nextRoomOption, bool forSeat)
    : m_bAtStartup(atStartup), m_bChangeUser(changeUser || atStartup), m_bForSeat(forSeat), m_nNextRoom(nextRoom),
      m_nNextRoomOption(nextRoomOption) {
  SetPicture(LOGIN_PICTURE, 0);
}

LoginDialog::~LoginDialog() {
  // The dialog owns three things that are not among its controls: the name box, the player just
  // created and the temporary players. A player handed to the setup wizard is still held in
  // m_poCreatedPlayer, so it is freed here too.
  CloseNewPlayerDialog();
  delete m_poCreatedPlayer;
  FreeTempPlayers();
  // The help box is one of the dialog's features and goes with them.
}

// The wide button: its label on one line.
int LoginDialog::GetCreatorButtonView() { return dialogparts::ProductView(WIDE_BUTTON_VIEW); }
int LoginDialog::GetCreatorButtonX() { return 310; }
int LoginDialog::GetCreatorButtonY() { return 267; }
int LoginDialog::GetDirectionsWidth() { return RIGHT_COLUMN_WIDTH; }
int LoginDialog::GetDirectionsHeight() { return 80; }
int LoginDialog::GetDirectionsX() { return RIGHT_COLUMN_X; }
int LoginDialog::GetDirectionsY() { return 225; }
int LoginDialog::GetDeleteButtonX() { return 418; }
int LoginDialog::GetDeleteButtonY() { return 90; }
// Clear of the face list's arrows.
int LoginDialog::GetFaceKindX() { return 418; }
// The face radio's label takes two lines beside the face list.
int LoginDialog::GetFaceKindY() { return 124; }
int LoginDialog::GetFaceKindSpacing() { return 30; }
int LoginDialog::GetFaceListX() { return 251; }
// The face list stands 10 units higher, at 44 and not 54, in a product with comment buttons.
int LoginDialog::GetFaceListY() {
  Shell* shell = GetShell();
  return shell && shell->ProductHasCommentButtons() ? 44 : 54;
}
int LoginDialog::GetVoiceControlsX() { return 251; }
int LoginDialog::GetVoiceControlsY() { return 182; }
bool LoginDialog::OpensNewPlayerWhenEmpty() { return true; }
// Does nothing here. DeletePlayerFiles calls it with the player's name and folder once the files
// are gone, and does not look at the result.
bool LoginDialog::DeletePlayerExtras(const char*, const char*) { return true; }

void LoginDialog::Init() {
  // The panel is used when the background picture set in the constructor is absent or has no
  // width.
  if (!m_poBackground || m_poBackground->GetWidth() <= 0) SetPanel(this, LOGIN_PICTURE, LOGIN_WIDTH, LOGIN_HEIGHT);
  FaceChoiceDialog::Init();
  Shell* shell = GetShell();
  const bool plainTitle = shell && shell->UseWindowTitleFormat();

  // Start-up also sets m_bChangeUser, so it has to be ruled out here for the plain sign-in title
  // to appear then.
  AddText(nullptr, -1, GetString(m_bChangeUser && !m_bAtStartup ? "SID_SHELL_SIGNINDIFFERENT" : "SID_SHELL_SIGNIN"),
          TITLE_FONT, 505, 25, 5, 3, 1, JUSTIFY_RIGHT | JUSTIFY_VCENTER, -1);
  AddSeparator(this, 239, 35, 342, true);
  AddSeparator(this, 3, 384, 514, false);
  AddGroupBox(nullptr, -1, "", BUTTON_FONT, RIGHT_COLUMN_WIDTH, 172, RIGHT_COLUMN_X, 40, 1, LINE_RED, LINE_GREEN, LINE_BLUE, LINE_RED,
              LINE_GREEN, LINE_BLUE, false);

  AddButton(nullptr, ID_OK, OK_VIEW, 334, 392, 2, GetString("SID_GENERIC_OK"), BUTTON_FONT, BUTTON_PRESSED_FONT,
            BUTTON_DISABLED_FONT, -1, '\r');
  AddButton(nullptr, ID_CANCEL, BUTTON_VIEW, 424, 392, 2,
            GetString(m_bAtStartup ? "SID_GENERIC_QUIT" : "SID_GENERIC_CANCEL"), BUTTON_FONT, BUTTON_PRESSED_FONT,
            BUTTON_DISABLED_FONT, -1, 27);
  kivButton* add = AddButton(nullptr, ID_NEW, BUTTON_VIEW, 24, 188, 2, GetString("SID_GENERIC_NEW"), BUTTON_FONT,
                             BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, 0);
  kivButton* remove = AddButton(nullptr, ID_DELETE, BUTTON_VIEW, 124, 188, 2, GetString("SID_GENERIC_DELETE"),
                                BUTTON_FONT, BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, 0);
  kivButton* credits = AddButton(nullptr, ID_CREDITS, BUTTON_VIEW, 10, 392, 2, GetString("SID_SHELL_CREDITS"),
                                 BUTTON_FONT, BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, 0);
  kivButton* help = AddButton(nullptr, ID_HELP, BUTTON_VIEW, 110, 392, 2, GetString("SID_GENERIC_HELP"), BUTTON_FONT,
                              BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, 0);
  if (plainTitle) {
    credits->Hide();
    help->Hide();
  }
  // New and Delete stay visible in this case but cannot be pressed.
  if (shell && shell->ShowsLoginOption()) {
    add->Disable();
    remove->Disable();
  }
  if (shell && shell->IsSpecialDebugActive())
    AddButton(nullptr, ID_SYNC_VIEWER, VIEWER_BUTTON_VIEW, 10, 5, 2, "Sync Viewer", BUTTON_FONT, BUTTON_PRESSED_FONT,
              BUTTON_DISABLED_FONT, -1, 0);

  AddText(nullptr, -1, GetString("SID_SHELL_PLAYERS_COLON"), HEADING_FONT, 200, 20, 10, 40, 3,
          JUSTIFY_LEFT | JUSTIFY_VCENTER, -1);
  m_poList = new LoginListBox(this);
  AddShellList(this, m_poList, ID_PLAYER_LIST, 4, 38, 2);
  m_poHelpBox = new LoginHelpGroupBox;
  CreateHelpBox(this, m_poHelpBox, 9, 284, 223, 83);
  // This is left for the case where a further person joins: at start-up and when the user is
  // changed, the text is not added.
  if (!m_bAtStartup && !m_bChangeUser && shell && shell->AreRewardsEnabled())
    AddText(nullptr, -1, GetString("SID_SHELL_REWARDS_2HUMAN_WARNING"), WARNING_FONT, 220, 50, 250, 310, 3,
            JUSTIFY_LEFT | JUSTIFY_TOP, -1);

  // Filling comes after the controls exist, because selecting a row leads to OnPlayerSelected,
  // which sets the face choice and the name text. UpdatePlayerInfo is called once more since an
  // empty list selects nothing, and the name text then has to be cleared.
  FillPlayerList();
  UpdatePlayerInfo();
}

void LoginDialog::Activate() {
  UpdatePreview();
  // Nobody to sign in as: a new player is asked for, with any damaged
  // profile still listed behind the question.
  if (m_poList && !HasReadableRows() && OpensNewPlayerWhenEmpty()) OnNewPlayer();
}

// ---------------------------------------------------------------------------
// The list.

void LoginDialog::AddRow(const Player& player, const char* profileFile) {
  auto* row = new LoginListBoxItem;
  // The cast is there to call GetSettings. The player's settings are only read here.
  Player& source = const_cast<Player&>(player);
  const GameSettings& settings = source.GetSettings();
  std::snprintf(row->profileFile, sizeof row->profileFile, "%s", profileFile);
  row->faceType = static_cast<int8_t>(settings.m_nPlayerType);
  row->portraitIndex = static_cast<int8_t>(settings.m_nPortraitIndex);
  // A face file too long for the row cannot be kept: the player is shown
  // with the first portrait, as when the file is gone.
  const bool faceFits = std::strlen(settings.m_szFaceFile) < sizeof row->faceFile;
  // From here on a row of type PLAYER_FACE has a file that existed at this moment and a name that
  // fits, which is what lets the next branch copy the name together with its terminator.
  if (row->faceType != PLAYER_PORTRAIT && (!faceFits || !FaceFileExists(settings.m_szFaceFile))) {
    row->faceType = PLAYER_PORTRAIT;
    row->portraitIndex = 0;
  } else if (row->faceType == PLAYER_FACE) {
    std::memcpy(row->faceFile, settings.m_szFaceFile, std::strlen(settings.m_szFaceFile) + 1);
  }
  Shell* shell = GetShell();
  // The flag is static and so shared by the picture scrolls. With 20 shell portraits, for example,
  // a player with index 20 turns it on and one with index 19 leaves it as it was. Nothing in this
  // dialog turns it off again.
  if (shell && row->portraitIndex >= shell->GetNumShellPortraits()) FacePictureScroll::showProductPortraits = true;
  m_poList->AddItem(row, player.GetName(), -1, 0);
}

void LoginDialog::AddDamagedRow(const char* profileFile, bool folder) {
  auto* row = new LoginListBoxItem;
  std::snprintf(row->profileFile, sizeof row->profileFile, "%s", profileFile);
  // The damaged flag is what marks such a row, since its text is a message with the file name and
  // not a player's name. SignIn and OnDeletePlayer test the flag before they treat the row as a
  // player.
  row->damaged = true;
  row->folder = folder;
  row->faceType = PLAYER_PORTRAIT;
  row->portraitIndex = 0;
  char text[64];
  std::snprintf(text, sizeof text, GetString(folder ? "SID_SHELL_PROFILEFOLDER_ROW" : "SID_SHELL_PROFILEDAMAGED_ROW"),
                profileFile);
  m_poList->AddItem(row, text, -1, 0);
}

// Damaged rows do not count: a list with two damaged rows and nothing else gives false, as an
// empty one does.
bool LoginDialog::HasReadableRows() const {
  for (int i = 0; m_poList && i < m_poList->GetNumItems(); ++i)
    if (!static_cast<LoginListBoxItem*>(m_poList->GetItem(i))->damaged) return true;
  return false;
}

void LoginDialog::LoadPlayerList() {
  Shell* shell = GetShell();
  std::unique_ptr<Player> scratch(NewScratchPlayer(PLAYER_PORTRAIT));
  for (int number = 0; number < MAX_PLAYERS; ++number) {
    char file[16];
    ProfileFileOf(number, file, sizeof file);
    // One scratch player serves the whole loop, so the face type left by the profile before is set
    // back ahead of each Load.
    scratch->GetSettings().m_nPlayerType = PLAYER_PORTRAIT;
    // A folder in the file's place (in the user's folder, the current one)
    // is listed too: the player is not simply gone.
    const bool folder = host::IsFolder(file);
    if (!folder && !FileExists(file)) continue;
    if (folder || !scratch->Load(file)) {
      AddDamagedRow(file, folder);
      continue;
    }
    // Away from start-up, a player whose name the shell reports as in use is not offered again.
    if (!m_bAtStartup && shell && shell->IsPlayerNameInUse(scratch.get())) continue;
    AddRow(*scratch, file);
  }
  // Sorting changes the row numbers, so it must be over before LoadTempPlayers matches players to
  // rows.
  m_poList->SortItems();
}

void LoginDialog::FillPlayerList() {
  if (!m_poList) return;
  LoadPlayerList();
  const std::string last = LastLogin();
  if (m_poList->GetNumItems() == 0) {
    SelectFace(PLAYER_PORTRAIT, 0, "", true);
  } else if (m_bAtStartup && !last.empty() && m_poList->FindItem(last.c_str()) >= 0) {
    m_poList->SelectText(last.c_str(), true);
  } else {
    m_poList->Select(0, true);
  }
  // Selecting loads the players; an empty list needs them too.
  if (m_poList->GetNumItems() == 0) LoadTempPlayers();
}

void LoginDialog::FreeTempPlayers() {
  for (Player* player : m_aTempPlayers) delete player;
  m_aTempPlayers.clear();
}

// Fills m_aTempPlayers so that entry i belongs to row i. The old players are deleted first, so a
// pointer from GetSelectedTempPlayer is no longer valid after this runs, and it runs on each
// selection of a row. A row whose profile does not load, such as a damaged one, keeps a null
// entry.
void LoginDialog::LoadTempPlayers() {
  FreeTempPlayers();
  if (!m_poList) return;
  const int rows = m_poList->GetNumItems();
  m_aTempPlayers.assign(static_cast<size_t>(rows), nullptr);
  int placed = 0;
  // The loop can stop early once each row has its player. With a damaged row in the list, placed
  // never reaches rows and every number is tried.
  for (int number = 0; number < MAX_PLAYERS && placed < rows; ++number) {
    char file[16];
    ProfileFileOf(number, file, sizeof file);
    if (!FileExists(file)) continue;
    Player* player = NewScratchPlayer(PLAYER_PORTRAIT);
    const int index = player->Load(file) ? m_poList->FindItem(player->GetName()) : -1;
    // The player is dropped when the profile does not load, when its name is not in the list, as
    // for someone already in use, or when the row found for the name has a player already.
    if (index < 0 || m_aTempPlayers[static_cast<size_t>(index)]) {
      delete player;
      continue;
    }
    m_aTempPlayers[static_cast<size_t>(index)] = player;
    ++placed;
  }
  // The faces are loaded last, when the vector holds the new players and no longer the deleted
  // ones.
  if (m_poFaceList) m_poFaceList->LoadFaces();
}

LoginListBoxItem* LoginDialog::GetSelectedRow() {
  return m_poList ? static_cast<LoginListBoxItem*>(m_poList->GetSelectedItem()) : nullptr;
}

// Gives the selected row's player, or else the shell's user if that one has a figure, or else
// null. The pointer is only lent, and the caller must be ready for null.
Player* LoginDialog::GetSelectedTempPlayer() {
  const int selection = m_poList ? m_poList->GetSelection() : -1;
  if (m_poList && m_poList->GetNumItems() > 0 && selection >= 0) {
    Player* player =
        selection < static_cast<int>(m_aTempPlayers.size()) ? m_aTempPlayers[static_cast<size_t>(selection)] : nullptr;
    // A row is only listed when its profile loads; it may have gone since.
    if (player) return player;
  }
  Shell* shell = GetShell();
  Player* user = shell ? shell->GetUser() : nullptr;
  return user && user->GetCharacter() ? user : nullptr;
}

void LoginDialog::OnPlayerSelected() {
  LoginListBoxItem* row = GetSelectedRow();
  if (!row) return;
  // The temporary players are renewed before the face is selected, so that GetSelectedTempPlayer
  // already answers for the new row.
  LoadTempPlayers();
  SelectFace(row->faceType, row->portraitIndex, row->faceFile, true);
  // The voice belongs to a made face and is read by its file name. A portrait row leaves the voice
  // choice alone.
  if (row->faceType == PLAYER_FACE) SetVoiceChoice(GetFaceVoice(row->faceFile));
  UpdatePlayerInfo();
}

void LoginDialog::UpdatePlayerInfo() {
  // The chosen player's name stands above the face.
  LoginListBoxItem* row = GetSelectedRow();
  if (m_bBuilt) SetText(ID_FACE_TEXT, row ? row->GetText() : "");
}

bool LoginDialog::IsFaceInUse(const char* faceFile) {
  if (!m_poList || !faceFile) return false;
  const int selection = m_poList->GetSelection();
  for (int i = 0; i < m_poList->GetNumItems(); ++i) {
    auto* row = static_cast<LoginListBoxItem*>(m_poList->GetItem(i));
    // The selected row is skipped, so the question is whether another player has the face. If only
    // the selected row uses a file, the answer is false; if a second row names it too, the answer
    // is true.
    if (i != selection && row && row->faceType == PLAYER_FACE && std::strcmp(row->faceFile, faceFile) == 0)
      return true;
  }
  return false;
}

// Changes the picture within the kind that the row already has, while SetFaceChoice changes the
// kind as well. Both write only the field of that kind, so the other one keeps its old value.
// Nothing reaches a profile until SaveRowFaces runs.
void LoginDialog::UpdateFace(int index, const char* faceFile) {
  LoginListBoxItem* row = GetSelectedRow();
  if (!row) return;
  if (row->faceType == PLAYER_PORTRAIT)
    row->portraitIndex = static_cast<int8_t>(index < 0 ? 0 : index);
  else
    std::snprintf(row->faceFile, sizeof row->faceFile, "%s", faceFile ? faceFile : "");
}

void LoginDialog::SetFaceChoice(int kind, int index, const char* faceFile) {
  LoginListBoxItem* row = GetSelectedRow();
  if (!row) return;
  row->faceType = static_cast<int8_t>(kind);
  if (kind == PLAYER_PORTRAIT)
    row->portraitIndex = static_cast<int8_t>(index < 0 ? 0 : index);
  else
    std::snprintf(row->faceFile, sizeof row->faceFile, "%s", faceFile ? faceFile : "");
}

// ---------------------------------------------------------------------------
// Buttons.

void LoginDialog::ButtonClicked(int id) {
  FaceChoiceDialog::ButtonClicked(id);
  Shell* shell = GetShell();
  switch (id) {
    case ID_OK:
      ApplyAndClose();
      break;
    case ID_CANCEL:
      OnCancel();
      break;
    case ID_NEW:
      OnNewPlayer();
      break;
    case ID_DELETE:
      OnDeletePlayer();
      break;
    case ID_CREDITS:
      ApplyAndClose();
      // ApplyAndClose leaves the dialog open when the sign-in is refused, for instance for a
      // damaged profile. The global pointer is tested to see this, as this object's members must
      // not be relied on after closing. The room changes only when the dialog is gone.
      if (shell && !g_poLoginDialog) shell->GoToRoom(CREDITS_ROOM, false);
      break;
    case ID_HELP:
      OpenHelpFile(HELP_TOPIC);
      break;
    case ID_SYNC_VIEWER:
      ApplyAndClose();
      if (shell && !g_poLoginDialog) shell->GoToRoom(SYNC_VIEWER_ROOM, false);
      break;
    default:
      break;
  }
}

void LoginDialog::OnCancel() {
  Shell* shell = GetShell();
  if (m_bAtStartup) {
    // At start-up, cancelling means quitting. When Quit returns false the dialog stays open, so
    // that there is still a way to sign in.
    if (shell && !shell->Quit(false)) return;
    if (shell && shell->UseWindowTitleFormat()) shell->StartRoomMusic();
  }
  if (Room* room = GetCurrentRoom()) room->CloseLoginDialog();
}

// ---------------------------------------------------------------------------
// A new player.

void LoginDialog::OnNewPlayer() {
  // Files are counted, not rows, so damaged profiles and players left out of the list use up
  // numbers too. The limit is checked before the name is asked for.
  int taken = 0;
  for (int number = 0; number < MAX_PLAYERS; ++number) {
    char file[16];
    if (FileExists(ProfileFileOf(number, file, sizeof file))) ++taken;
  }
  if (taken == MAX_PLAYERS) {
    ShowMessageBox(GetString("SID_SHELL_100PLAYERS"), GetString("SID_SHELL_PLAYERLIMITREACHED"), 0);
    return;
  }
  if (!m_poNewPlayerDialog) {
    m_poNewPlayerDialog = new NewPlayerDialog;
    m_poNewPlayerDialog->Init();
    m_poNewPlayerDialog->Center(0, 0);
  }
  m_poNewPlayerDialog->Show();
}

bool LoginDialog::ValidateNewName(const char* name) {
  // The length is checked first because GetTrimmedName returns an empty text for a name that is
  // too long. Without this order the player would be told that a name is missing.
  if (m_poNewPlayerDialog && m_poNewPlayerDialog->IsNameTooLong()) {
    ShowMessageBox(GetString("SID_SHELL_NAMETOOLONG"), GetString("SID_SHELL_INVALIDNAME"), 0);
    return false;
  }
  // A name is refused if it is in the list, at a seat of the shell or at a seat of the open
  // settings dialog. The seats have to be asked separately, since LoadPlayerList can leave out
  // players who are in use. At the shell's seats case does not matter: "ann" clashes with "Ann".
  bool exists = m_poList && m_poList->ContainsText(name, true);
  Shell* shell = GetShell();
  for (int seat = 0; shell && seat < shell->GetNumSeats() && !exists; ++seat) {
    Player* player = shell->GetPlayer(seat);
    exists = player && player->IsHuman() && strcasecmp(player->GetName(), name) == 0;
  }
  if (!exists && g_poSettingsDialog) exists = g_poSettingsDialog->IsHumanNameSeated(name);
  if (exists) {
    ShowMessageBox(GetString("SID_SHELL_PLAYEREXISTS"), GetString("SID_SHELL_DUPLICATEPLAYER"), 0);
    return false;
  }
  if (!name[0]) {
    ShowMessageBox(GetString("SID_SHELL_MUSTCREATEPLAYER"), GetString("SID_SHELL_INVALIDNAME"), 0);
    return false;
  }
  return true;
}

void LoginDialog::OnNewPlayerOk() {
  if (!m_poNewPlayerDialog) return;
  // The name is copied because CreatePlayer calls GetTrimmedName again, which rewrites the buffer.
  // If the check or the creation fails, the name box stays open for another try.
  const std::string name = m_poNewPlayerDialog->GetTrimmedName();
  if (ValidateNewName(name.c_str()) && CreatePlayer()) NewPlayerDone(true);
}

void LoginDialog::OnNewPlayerCancel() {
  delete m_poCreatedPlayer;
  m_poCreatedPlayer = nullptr;
  // With rows left, only the name box closes. With none there is nobody to sign in as: at start-up
  // the program is asked to quit, and otherwise the login dialog closes as well. Damaged rows
  // count as rows here.
  if (m_poList && m_poList->GetNumItems() > 0) {
    NewPlayerDone(false);
    return;
  }
  if (m_bAtStartup) {
    if (Shell* shell = GetShell()) shell->Quit(false);
    return;
  }
  NewPlayerDone(false);
  if (Room* room = GetCurrentRoom()) room->CloseLoginDialog();
}

// Makes the profile file and leaves the player in m_poCreatedPlayer and the file name in
// m_szNewProfileFile, where NewPlayerDone picks them up. On failure m_poCreatedPlayer is null and
// the result is false.
bool LoginDialog::CreatePlayer() {
  delete m_poCreatedPlayer;
  m_poCreatedPlayer = nullptr;
  if (!m_poNewPlayerDialog) return false;
  Shell* shell = GetShell();
  Player* player = NewScratchPlayer(PLAYER_FACE);
  std::snprintf(player->GetSettings().m_szName, GameSettings::NAME_SIZE, "%s", m_poNewPlayerDialog->GetTrimmedName());
  // The number is taken by creating its file: a profile that is there but
  // cannot be read is never written over.
  const std::string file = ClaimNumberedFile("user%d.log", 0, MAX_PLAYERS - 1, nullptr);
  if (file.empty()) {
    // The reason is taken from errno at once, since later calls, the delete among them, could
    // change it.
    const host::WriteFailure why = host::WriteFailureOf(errno);
    delete player;
    TellNotSaved(GetString("SID_SHELL_PROFILESAVEFAILED"), why, "SID_SHELL_PROFILESAVEFAILED_TITLE");
    return false;
  }
  std::snprintf(m_szNewProfileFile, sizeof m_szNewProfileFile, "%s", file.c_str());
  // Save takes no file name, so the path has to be set before it is called.
  player->SetProfilePath(m_szNewProfileFile);
  if (shell && shell->AreRewardsEnabled()) {
    if (Rewards* rewards = player->GetRewards()) {
      rewards->CreateFiles();
      rewards->Load(player);
      // Without the setting the value is -1 and the balance stays as loaded. Any value above 0
      // sets it to 100000, whatever the value itself is.
      const int massive = gApp && gApp->m_poSettings ? gApp->m_poSettings->GetInt("MassiveBucks", -1) : -1;
      if (massive > 0) rewards->SetBalance(100000);
    }
  }
  if (!player->Save()) {
    // The file was already created to claim the number. Removing it frees the number and keeps an
    // incomplete profile out of the list.
    host::RemoveFile(m_szNewProfileFile);
    delete player;
    return false;
  }
  m_poCreatedPlayer = player;
  return true;
}

void LoginDialog::NewPlayerDone(bool created) {
  if (created && m_poList && m_poCreatedPlayer) {
    auto* row = new LoginListBoxItem;
    std::snprintf(row->profileFile, sizeof row->profileFile, "%s", m_szNewProfileFile);
    // A new player starts with the first made face, if the face list has one, and otherwise with a
    // portrait. This is only the row's choice; SaveRowFaces writes it to the profile later.
    const char* firstFace = m_poFaceList && m_poFaceList->GetFaceCount() > 0 ? m_poFaceList->GetFaceName(0) : nullptr;
    row->faceType = firstFace ? PLAYER_FACE : PLAYER_PORTRAIT;
    if (firstFace) std::snprintf(row->faceFile, sizeof row->faceFile, "%s", firstFace);
    m_poList->AddItem(row, m_poCreatedPlayer->GetName(), -1, 0);
    m_poList->SortItems();
    m_poList->ClearSelection();
    // The row is found by its text because sorting may have moved it. Selecting it runs
    // OnPlayerSelected, which also loads the temporary players for the new order.
    m_poList->SelectText(m_poCreatedPlayer->GetName(), true);
  }
  CloseNewPlayerDialog();
  Shell* shell = GetShell();
  Room* room = GetCurrentRoom();
  // The setup wizard opens only after a player was created, with no next room requested (-1),
  // outside a game room, and when there is at least one wizard page.
  const bool wizard = m_nNextRoom == -1 && shell && !shell->IsGameRoom(shell->GetCurRoom()) && created &&
                      m_poCreatedPlayer && shell->GetNumSetupWizardPages() > 0 && room;
  if (wizard) {
    // The wizard works on the new player until its Done saves the profile.
    room->OpenSetupWizard(m_poCreatedPlayer);
    // Returning here skips the delete below, which would take the player away from under the
    // wizard. The pointer stays in m_poCreatedPlayer, and the destructor or the next CreatePlayer
    // frees it.
    return;
  }
  delete m_poCreatedPlayer;
  m_poCreatedPlayer = nullptr;
}

void LoginDialog::CloseNewPlayerDialog() {
  if (!m_poNewPlayerDialog) return;
  // This can be reached from the name box's own ButtonClicked, by way of OnNewPlayerOk and
  // NewPlayerDone. Clearing the pointer makes the next OnNewPlayer build a new box with an empty
  // name.
  m_poNewPlayerDialog->Dispose();
  m_poNewPlayerDialog = nullptr;
}

// ---------------------------------------------------------------------------
// Deleting a player.

void LoginDialog::OnDeletePlayer() {
  LoginListBoxItem* row = GetSelectedRow();
  if (!row) return;
  if (row->damaged) {
    OfferToSetAside(row);
    return;
  }
  if (ShowMessageBox(GetString("SID_SHELL_CONFIRMDELETEPLAYER"), GetString("SID_GENERIC_DELETE"), host::MBS_YESNO) !=
      host::IDR_YES)
    return;
  // A copy is needed: DeletePlayerFiles takes the row out of the list and goes on using the name
  // afterwards.
  const std::string name = row->GetText();
  // A false result comes before anything was removed, so the list and the selection are still
  // right.
  if (!DeletePlayerFiles(name.c_str())) return;
  if (m_poList->GetNumItems() > 0) {
    m_poList->Select(0, true);
    return;
  }
  UpdatePlayerInfo();
  OnNewPlayer();
}

void LoginDialog::OfferToSetAside(LoginListBoxItem* row) {
  std::string profile = row->profileFile;
  if (!row->folder) ResolvePath(profile);  // a folder stands in the user's folder
  const std::string aside = FreeAsideName(profile);
  // Shows the new name without its path. FreeAsideName must only add to the end of the path it is
  // given: the added tail is cut out after profile.size() characters and put behind the row's file
  // name. A shorter result would make substr throw.
  const std::string asideName = std::string(row->profileFile) + aside.substr(profile.size());
  const char* title = row->folder ? "SID_SHELL_PROFILEFOLDER_TITLE" : "SID_SHELL_PROFILEDAMAGED_TITLE";
  char text[512];
  std::snprintf(text, sizeof text,
                GetString(row->folder ? "SID_SHELL_PROFILEFOLDER_FORMAT" : "SID_SHELL_PROFILEDAMAGED_FORMAT"),
                row->profileFile, asideName.c_str());
  if (ShowMessageBox(text, GetString(title), host::MBS_YESNO) != host::IDR_YES) return;
  if (!host::ReplaceFile(profile, aside)) {
    ShowMessageBox(GetString("SID_SHELL_PROFILESETASIDEFAILED"), GetString(title), 0);
    return;
  }
  // The folder of the same number goes aside too, so a new player taking
  // the number starts with no one else's saved games or rewards.
  const std::string folder = profile.substr(0, profile.rfind('.'));
  if (host::IsFolder(folder)) host::ReplaceFile(folder, FreeAsideName(folder));
  // By the row itself: two damaged rows may read alike.
  int index = m_poList->GetNumItems() - 1;
  while (index >= 0 && m_poList->GetItem(index) != row) --index;
  m_poList->ClearSelection();
  if (index >= 0) m_poList->RemoveItem(index, nullptr);
  LoadTempPlayers();
  if (m_poList->GetNumItems() > 0) {
    m_poList->Select(0, true);
    return;
  }
  UpdatePlayerInfo();
  OnNewPlayer();
}

bool LoginDialog::DeletePlayerFiles(const char* name) {
  Shell* shell = GetShell();
  std::string profile;
  if (!shell || !shell->FindUserFile(name, &profile)) return false;
  // Opening the file tests that it can be reached before the last login, the row or any file is
  // touched.
  FILE* file = FileOpen(profile.c_str(), "rb");
  if (!file) return false;
  FileClose(file);
  // Otherwise the next start would look for a player who no longer exists.
  if (LastLogin() == name) SetLastLogin("");
  // The row goes first: the list must not show a player whose file is gone.
  const int index = m_poList->FindItem(name);
  m_poList->ClearSelection();
  if (index >= 0) m_poList->RemoveItem(index, nullptr);
  host::RemoveFile(profile);

  // The folder beside the profile: "user%d" of the same number.
  std::string folder = profile.substr(0, std::min(profile.find('.'), static_cast<size_t>(13)));
  const bool rewards = shell->AreRewardsEnabled();
  for (const std::string& entry : host::ListFolder(folder)) {
    const size_t length = entry.size();
    // The last four characters are compared without regard to case: for "Game1.SAV" the length is
    // 9 and the comparison starts at 5. The length test must come first, because the size is
    // unsigned and 3 - 4 would wrap round to a huge offset.
    const bool saved = length >= 4 && strcasecmp(entry.c_str() + length - 4, ".sav") == 0;
    // Log files in the folder are removed only while rewards are enabled.
    const bool log = rewards && length >= 4 && strcasecmp(entry.c_str() + length - 4, ".log") == 0;
    if (saved || log) host::RemoveFile(folder + "\\" + entry);
  }
  std::error_code ignored;
  // The folder goes only when nothing is left in it, so files of other kinds keep it in place. The
  // error code version of remove is used so that a failure does not throw.
  if (host::ListFolder(folder).empty()) std::filesystem::remove(host::NativePath(folder), ignored);
  DeletePlayerExtras(name, folder.c_str());
  // The rows behind the removed one have moved up, so the players have to be matched to them
  // again.
  LoadTempPlayers();
  return true;
}

// ---------------------------------------------------------------------------
// Signing in.

void LoginDialog::SaveRowFaces() {
  // Writes the face of every row that can be loaded, not just the selected one, since faces may
  // have been changed for several players before OK was pressed.
  Shell* shell = GetShell();
  for (int i = 0; m_poList && i < m_poList->GetNumItems(); ++i) {
    auto* row = static_cast<LoginListBoxItem*>(m_poList->GetItem(i));
    if (!row) continue;
    const char* name = row->GetText();
    // A seated player is changed through the live object. Saving a scratch copy instead would
    // leave the old face in that object, and its next Save would write it back to the profile.
    if (shell && shell->IsNameSeated(name)) {
      if (Player* seated = shell->GetPlayer(shell->FindSeatByName(name))) {
        ApplyRowFace(seated, *row);
        seated->Save();
        continue;
      }
    }
    // A profile that cannot be read is left as it is, never replaced by a
    // default one.
    std::unique_ptr<Player> scratch(NewScratchPlayer(PLAYER_EMPTY));
    if (!scratch->Load(row->profileFile)) continue;
    ApplyRowFace(scratch.get(), *row);
    scratch->Save();
  }
}

void LoginDialog::ApplyAndClose() {
  SaveRowFaces();
  // A refused sign-in returns here and leaves the dialog open. With no row selected there is
  // nobody to sign in, and the dialog simply closes.
  if (LoginListBoxItem* row = GetSelectedRow())
    if (!SignIn(row)) return;
  // These members are copied before CloseLoginDialog, which may end this object. Nothing after
  // that call may read a member.
  const int nextRoom = m_nNextRoom;
  const int nextRoomOption = m_nNextRoomOption;
  const bool forSeat = m_bForSeat;
  const bool changeUser = m_bChangeUser;
  Room* room = GetCurrentRoom();
  Shell* shell = GetShell();
  if (room) room->CloseLoginDialog();
  // While the settings dialog is open, signing in has only filled one of its seats, so no room,
  // menu or music is changed.
  if (g_poSettingsDialog || !shell) return;
  if (nextRoom != -1) {
    RoomInterface* descriptor = shell->IsGameRoom(nextRoom) ? shell->GetRoomInterface(nextRoom) : nullptr;
    // A game room's interface is told of the finished login before the shell goes there. A next
    // room of -1 means that none was asked for.
    if (descriptor) descriptor->OnLoginDone(nextRoom, nextRoomOption);
    shell->GoToRoomOrGame(nextRoom);
  }
  if (forSeat && room) room->OnSeatsChanged(false, -1);
  if (room) room->UpdateWindowModeMenu();
  if (changeUser) shell->StartRoomMusic();
}

bool LoginDialog::SignIn(LoginListBoxItem* row) {
  if (row->damaged) {
    OfferToSetAside(row);
    return false;
  }
  // Every way in reads the row's profile: one that cannot be read signs
  // nobody in.
  {
    std::unique_ptr<Player> check(NewScratchPlayer(PLAYER_EMPTY));
    if (!check->Load(row->profileFile)) {
      ShowMessageBox(GetString("SID_SHELL_PROFILENOTREAD"), GetString("SID_SHELL_PROFILENOTREAD_TITLE"), 0);
      return false;
    }
  }
  if (g_poSettingsDialog) {
    // The settings dialog gets the row's choices as values, with an empty face file unless the row
    // has a made face.
    g_poSettingsDialog->SeatPlayer(row->profileFile, row->faceType, row->portraitIndex,
                                   row->faceType == PLAYER_FACE ? row->faceFile : "");
    return true;
  }
  // The choice follows how the dialog was opened. Start-up counts as changing the user. A login
  // for a seat uses the seat noted in the room, and falls back to the first free one when none is
  // noted.
  if (m_bChangeUser)
    SignInAsUser(row);
  else if (m_bForSeat && GetCurrentRoom() && GetCurrentRoom()->GetChosenSeat())
    SignInAtNotedSeat(row);
  else
    SignInAtFreeSeat(row);
  return true;
}

void LoginDialog::SignInAsUser(LoginListBoxItem* row) {
  Shell* shell = GetShell();
  if (!shell || !shell->GetUser()) return;
  Player* user = shell->GetUser();
  // The object is about to be loaded with another profile, so a user with a profile path is saved
  // first.
  if (!user->IsEmpty() && user->GetProfilePath()[0]) user->Save();
  const char* name = row->GetText();
  const int other = shell->IsNameSeated(name) ? shell->FindSeatByName(name) : -1;
  // Someone already at another seat trades places with the user, so that one person is not loaded
  // twice. If Ann sits at 2 and Bob at 0, Ann's object moves to 0 and Bob's to 2, and both are
  // given their new seat numbers. A result of -1 (not seated) or 0 (already the user) needs no
  // trade.
  if (other > 0) {
    std::vector<Player*>& seats = shell->GetSeats();
    std::swap(seats[0], seats[static_cast<size_t>(other)]);
    seats[0]->SetSeat(0);
    seats[static_cast<size_t>(other)]->SetSeat(other);
    user = seats[0];
  }
  user->Load(row->profileFile);
  // The seat number is set again after Load, as it is in SignInAtFreeSeat, so that it matches the
  // place in the seat list.
  user->SetSeat(0);
  ApplyRowFace(user, *row);
  user->Save();
  SetLastLogin(user->GetName());
}

void LoginDialog::SignInAtNotedSeat(LoginListBoxItem* row) {
  Shell* shell = GetShell();
  Room* room = GetCurrentRoom();
  // SignIn has already checked that there is a room with a chosen seat, so neither is tested here.
  Player* noted = room->GetChosenSeat();
  std::unique_ptr<Player> scratch(NewScratchPlayer(PLAYER_EMPTY));
  if (!scratch->Load(row->profileFile)) return;
  ApplyRowFace(scratch.get(), *row);
  scratch->Save();
  // The person's other seats show the same face.
  for (int seat = 0; shell && seat < shell->GetNumSeats(); ++seat) {
    Player* player = shell->GetPlayer(seat);
    // Only people with exactly the same name are touched. The noted seat is left out because
    // SetSeatPlayer fills it below.
    if (!player || player == noted || !player->IsHuman() || std::strcmp(player->GetName(), scratch->GetName()) != 0)
      continue;
    ApplyRowFace(player, *row);
    ShowFaceAgain(player);
  }
  // The scratch player is deleted when this method returns, so SetSeatPlayer must not keep the
  // pointer.
  room->SetSeatPlayer(noted->GetSeat(), scratch.get());
  // Clearing the note keeps a later login from using the same seat by mistake.
  room->SetChosenSeat(nullptr);
}

void LoginDialog::SignInAtFreeSeat(LoginListBoxItem* row) {
  Shell* shell = GetShell();
  for (int seat = 0; shell && seat < shell->GetNumSeats(); ++seat) {
    Player* player = shell->GetPlayer(seat);
    // The first seat without a human is taken, and whoever was there is replaced by the loaded
    // profile. If every seat has a human, nothing happens.
    if (!player || player->IsHuman()) continue;
    // The search ends when the load fails, since the other seats would read the same file.
    if (!player->Load(row->profileFile)) return;
    player->SetSeat(seat);
    ApplyRowFace(player, *row);
    player->Save();
    return;
  }
}

// ---------------------------------------------------------------------------
bool LoginDialog::UpdateRolloverHelp(kivEvent& event) {
  Shell* shell = GetShell();
  kivButton* cancel = GetButton(ID_CANCEL);
  const char* cancelLabel = cancel ? cancel->GetLabelText() : nullptr;
  // The label decides which help text Cancel gets, because Init names the button Quit at start-up
  // and Cancel otherwise.
  const bool quits = cancelLabel && std::strcmp(cancelLabel, GetString("SID_GENERIC_QUIT")) == 0;
  const char* pictureKey = "SID_SHELL_LOGINROLLOVER_PICTURE_NONTALKING";
  // The hint that non-talking faces were left out comes first and applies only while custom faces
  // are selected. Otherwise the text depends on whether the product has comment buttons.
  if (m_poFaceList && m_poFaceList->GetFaces().nonTalkingLeftOut && IsCustomSelected())
    pictureKey = "SID_SHELL_FACECREAT_FILTERED_NONTALKING";
  else if (shell && shell->ProductHasCommentButtons())
    pictureKey = "SID_SHELL_LOGINROLLOVER_PICTURE_TALKING";
  return ShowRollover(m_poHelpBox, event,
                      {{GetButton(ID_OK), "SID_SHELL_LOGINROLLOVER_OK"},
                       {cancel, quits ? "SID_SHELL_LOGINROLLOVER_QUIT" : "SID_SHELL_LOGINROLLOVER_CANCEL"},
                       {GetButton(ID_NEW), "SID_SHELL_LOGINROLLOVER_NEW"},
                       {GetButton(ID_DELETE), "SID_SHELL_LOGINROLLOVER_DELETE"},
                       {GetButton(ID_CREATOR_BUTTON), "SID_SHELL_LOGINROLLOVER_FACECREAT"},
                       {GetButton(ID_CREDITS), "SID_SHELL_LOGINROLLOVER_CREDITS"},
                       {GetButton(ID_HELP), "SID_SHELL_LOGINROLLOVER_HELP"},
                       {m_poFaceList, pictureKey},
                       {GetRadioButton(ID_PORTRAIT_RADIO, KIND_GROUP), "SID_SHELL_LOGINROLLOVER_STANDARD_FACES"},
                       {GetRadioButton(ID_FACE_RADIO, KIND_GROUP), "SID_SHELL_LOGINROLLOVER_CUSTOM_FACES"},
                       {m_poList, "SID_SHELL_LOGINROLLOVER_LIST_BOX"},
                       {GetButton(ID_DELETE_BUTTON), "SID_SHELL_LOGINROLLOVER_DELETE_FACE"},
                       {GetButton(ID_VOICE_BUTTON), "SID_SHELL_LOGINROLLOVER_VOICE_PREVIEW"},
                       {GetDropListButton(ID_VOICE_LIST), "SID_SHELL_LOGINROLLOVER_VOICE_SELECTION"}});
}
