/*
 * Shows one profile's statistics for one game, reading every profile through a single scratch
 * Player. Init builds the controls, fills the profile list, picks the game and then selects the
 * user's profile; a selection leads to OnProfileSelected, which loads the file and has SelectGame
 * let the game's descriptor write the page. Clear only sets a mark on the list item and blanks the
 * page, so no profile changes until OK runs ApplyClearMarks. An empty scratch player stands for
 * "no profile shown", and GetPlayer turns that state into null for the methods that must then do
 * nothing.
 */
#include "shell/statisticsdialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/host.h"
#include "kivlib/kivdroplist.h"
#include "kivlib/kivgroupbox.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/osutil.h"
#include "shell/dialogparts.h"
#include "shell/player.h"
#include "shell/room.h"
#include "shell/roominterface.h"
#include "shell/shell.h"
#include "shell/shelldialogs.h"
#include "shell/util.h"

using namespace dialogparts;

namespace {

constexpr int DIALOG_VIEW = 3100215;
constexpr int DIALOG_WIDTH = 520;
constexpr int DIALOG_HEIGHT = 428;
constexpr int GAME_LIST_MENU = 5006;
// FillPlayerList tries the numbers 0 to 99, that is user0.log to user99.log; a profile with a
// higher number is not listed.
constexpr int MAX_PROFILES = 100;
constexpr int ROW_HEIGHT = 20;
constexpr int FIRST_ROW_Y = 100;
constexpr int LINE_HEIGHT = 15;
constexpr int TITLE_JUSTIFICATION = JUSTIFY_RIGHT | JUSTIFY_VCENTER;

}  // namespace

// ---------------------------------------------------------------------------
StatisticsPlayersListBoxItem::StatisticsPlayersListBoxItem(const char* fileName, int gameRooms)
    : m_szFileName(fileName ? fileName : ""), m_aClearMarks(static_cast<size_t>(gameRooms > 0 ? gameRooms : 0), 0) {}

// A number outside the vector, -1 included, reads as unmarked, so callers need no range check. The
// vector got its size from the shell's room count when the list was filled.
bool StatisticsPlayersListBoxItem::IsClearMarked(int game) const {
  return game >= 0 && game < static_cast<int>(m_aClearMarks.size()) && m_aClearMarks[static_cast<size_t>(game)];
}

// An index outside the vector is ignored, marking twice is the same as marking once, and the class
// has no way to take a mark back.
void StatisticsPlayersListBoxItem::SetClearMark(int game) {
  if (game >= 0 && game < static_cast<int>(m_aClearMarks.size())) m_aClearMarks[static_cast<size_t>(game)] = 1;
}

// Lets ApplyClearMarks pass over profiles without a mark, which are then neither loaded nor
// written.
bool StatisticsPlayersListBoxItem::HasClearMarks() const {
  for (uint8_t mark : m_aClearMarks)
    if (mark) return true;
  return false;
}

// The dialog is not handed the new item: OnProfileSelected asks the list for its selection again.
void StatisticsPlayersListBox::OnSelectionChanged() {
  kivListBox::OnSelectionChanged();
  if (m_poDialog) m_poDialog->OnProfileSelected();
}

// ---------------------------------------------------------------------------
StatisticsDialog::StatisticsDialog() : kivDialogBox(true, nullptr) {
  // The shell supplies the player object when there is one; a plain Player serves otherwise.
  // Either way the dialog owns it and deletes it in the destructor.
  Shell* shell = GetShell();
  m_poProfile = shell ? shell->CreatePlayer() : new Player;
}

StatisticsDialog::~StatisticsDialog() { delete m_poProfile; }

// Init(0, PLAYER_EMPTY) is how this class puts the scratch player back to "no profile". The
// pointer itself stays set, so code that asks whether a profile is shown must call this method and
// not test m_poProfile.
Player* StatisticsDialog::GetPlayer() const { return m_poProfile && !m_poProfile->IsEmpty() ? m_poProfile : nullptr; }

void StatisticsDialog::Init() {
  SetPanel(this, ProductView(DIALOG_VIEW), DIALOG_WIDTH, DIALOG_HEIGHT);
  AddText(nullptr, -1, GetString("SID_SHELL_STATISTICS"), TITLE_FONT, 505, 25, 5, 3, 1, TITLE_JUSTIFICATION, -1);
  AddButton(nullptr, ID_OK, ProductView(OK_VIEW), 244, 392, 1, GetString("SID_GENERIC_OK"), BUTTON_FONT, BUTTON_PRESSED_FONT,
            BUTTON_DISABLED_FONT, -1, '\r');
  AddButton(nullptr, ID_CANCEL, ProductView(BUTTON_VIEW), 334, 392, 1, GetString("SID_GENERIC_CANCEL"), BUTTON_FONT,
            BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, 27);
  AddButton(nullptr, ID_CLEAR, ProductView(BUTTON_VIEW), 424, 392, 1, GetString("SID_SHELL_CLEAR"), BUTTON_FONT,
            BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, 0);
  AddSeparator(this, 3, 384, 514, false);
  AddText(nullptr, -1, GetString("SID_SHELL_PLAYER_COLON"), HEADING_FONT, 200, 25, 21, 34, 1,
          JUSTIFY_LEFT | JUSTIFY_VCENTER, -1);

  m_poPlayerList = new StatisticsPlayersListBox(this);
  // Its caption stands above the frame: the first player on the first row.
  AddShellListFromTop(this, m_poPlayerList, ID_PLAYER_LIST, 16, 60, 1);

  kivText* gameLabel = m_poGameLabel = AddText(nullptr, -1, GetString("SID_SHELL_GAME_COLON"), HEADING_FONT, 136, 22, 318, 33, 1,
                               JUSTIFY_LEFT | JUSTIFY_VCENTER, -1);
  Shell* shell = GetShell();
  // Without a shell the dialog keeps its frame, its buttons and an empty profile list.
  // ChooseFirstGame uses the shell without a test of its own and relies on this return.
  if (!shell) return;
  kivDropListButton* games =
      AddDropListButton(nullptr, ID_GAME_LIST, shell->GetStatisticsListView(), shell->GetStatisticsListX(), 57, 1,
                        GAME_LIST_MENU, true, "", BODY_FONT, MARKED_FONT, DISABLED_FONT, -1);

  // The order matters: the list must be filled before the user can be found in it, and the game
  // must be known before the user is selected at the end, because that selection shows the page of
  // m_nGameIndex.
  FillPlayerList();
  ChooseFirstGame();

  // A program of one game names it instead of offering a list.
  int listed = 0;
  // Holds the last listed game found, so it means something only when the count ends at exactly
  // one.
  int only = -1;
  for (int game = 0; game < shell->GetNumberOfGameRooms(); ++game) {
    RoomInterface* descriptor = shell->GetRoomInterface(game);
    if (descriptor && descriptor->IsListed()) {
      ++listed;
      only = game;
    }
  }
  if (listed == 1) {
    // Zeroed first, so the label becomes empty if GetGameName writes nothing.
    char name[64] = {};
    shell->GetGameName(only, name, sizeof name);
    gameLabel->SetText(name);
    gameLabel->MoveTo(274, 63);
    if (games) games->Hide();
  }

  Player* user = shell->GetUser();
  // The sort in FillPlayerList moved the rows away from their file numbers, so the user is looked
  // up by name. With no user, or an empty one, nothing is selected here.
  if (user && !user->IsEmpty()) m_poPlayerList->SelectText(user->GetName(), true);
}

// Every profile that loads, by name.
void StatisticsDialog::FillPlayerList() {
  Shell* shell = GetShell();
  const int rooms = shell ? shell->GetNumberOfGameRooms() : 0;
  char file[sizeof "user-2147483648.log"];  // room for any int, so no name is cut short
  for (int n = 0; n < MAX_PROFILES; ++n) {
    std::snprintf(file, sizeof file, "user%d.log", n);
    // The load is both the test that the file is a readable profile and the source of the name
    // below. Each load overwrites the one before it in the scratch player.
    if (!FileExists(file) || !m_poProfile->Load(file)) continue;
    // The item carries the file name itself, so the profile can still be found after the rows are
    // sorted.
    m_poPlayerList->AddItem(new StatisticsPlayersListBoxItem(file, rooms), m_poProfile->GetName(), -1, n);
  }
  m_poPlayerList->SortItems();
  // The scratch player still holds the last profile read. Without this reset GetPlayer would
  // report a profile that nobody selected.
  m_poProfile->Init(0, PLAYER_EMPTY);
}

// The current game when it is a listed game, else the first listed game.
// A product may let the current room's descriptor name the game and its
// row instead. The list's selection reaches no descriptor yet: no profile
// is shown.
void StatisticsDialog::ChooseFirstGame() {
  Shell* shell = GetShell();
  kivDropListButton* games = GetDropListButton(ID_GAME_LIST);
  const int rooms = shell->GetNumberOfGameRooms();
  auto listed = [shell](int game) {
    RoomInterface* descriptor = shell->GetRoomInterface(game);
    return descriptor && descriptor->IsListed();
  };
  const int current = shell->GetCurRoom();
  const bool askDescriptor = shell->OpensStatisticsAtDescriptorGame();
  // If the shell wants the descriptor's game but the current room has no descriptor, own is null.
  // The next branch is then skipped as well, because it needs askDescriptor to be false, and the
  // first listed game is taken.
  if (RoomInterface* own = askDescriptor ? shell->GetCurrentRoomInterface() : nullptr) {
    const int game = own->GetStatisticsGame();
    // A descriptor answers -1 to mean the current room; its row is passed on to the list as it is.
    m_nGameIndex = game == -1 ? current : game;
    if (games) games->SelectIndex(own->GetStatisticsRow(), true);
    return;
  }
  if (!askDescriptor && shell->IsGameRoom(-1) && listed(current)) {
    m_nGameIndex = current;
    // Counts the games with a list entry up to and including the current one, then takes one off
    // for the zero-based row. With entries for rooms 0, 2 and 3 and room 2 current, the count is 2
    // and the row is 1. A listed game without an entry of its own gets the row of the nearest
    // earlier game that has one.
    int position = 0;
    for (int game = 0; game <= current; ++game) {
      RoomInterface* descriptor = shell->GetRoomInterface(game);
      if (descriptor && descriptor->IsListedWithItem()) ++position;
    }
    if (games) games->SelectIndex(position - 1, true);
    return;
  }
  // When no game is listed the loop finds nothing and m_nGameIndex keeps its value, 0 from the
  // start.
  for (int game = 0; game < rooms; ++game) {
    if (!listed(game)) continue;
    m_nGameIndex = game;
    break;
  }
  if (games) games->SelectIndex(0, true);
}

// Null when nothing is selected or when the item is of another type, so callers test one pointer
// for both cases.
StatisticsPlayersListBoxItem* StatisticsDialog::SelectedItem() {
  return m_poPlayerList ? dynamic_cast<StatisticsPlayersListBoxItem*>(m_poPlayerList->GetSelectedItem()) : nullptr;
}

// A missing selection and a file that no longer loads both end with an empty scratch player and no
// page. Clear, the check boxes and the spin boxes then do nothing until a profile loads.
void StatisticsDialog::OnProfileSelected() {
  StatisticsPlayersListBoxItem* item = SelectedItem();
  if (!item || !m_poProfile->Load(item->GetFileName())) {
    // The file went away or was damaged since the list was read.
    m_poProfile->Init(0, PLAYER_EMPTY);
    RemovePage();
    return;
  }
  // The game index outlives the change of profile, so the new player's page is for the same game
  // as before.
  SelectGame(m_nGameIndex);
}

// ---------------------------------------------------------------------------
void StatisticsDialog::RemovePage() {
  // The texts run from 1 to 2 * 49 + 1 = 99, which covers every id PlaceLine can use. The dialog's
  // own controls survive because their ids differ: its texts have -1, the profile list 0 and the
  // game list 3. A page control under an id not covered here would stay behind when the page
  // changes.
  for (int id = 1; id <= 2 * MAX_ROWS + 1; ++id) DeleteText(nullptr, id);
  DeleteRadioButtonGroup(nullptr, 0);
  DeleteListBox(nullptr, 1);
  DeleteDropListButton(nullptr, 4);
  DeleteSpinBox(nullptr, 0);
  DeleteSpinBox(nullptr, 1);
  for (int id = 0; id <= 4; ++id) DeleteGroupBox(nullptr, id);
}

void StatisticsDialog::SelectGame(int game) {
  Shell* shell = GetShell();
  // A number that is no game leaves the present page and index alone.
  if (!shell || !shell->IsGame(game)) return;
  // Stored before the profile is checked, so a game chosen while no profile is shown is the one
  // that appears once a profile is selected.
  m_nGameIndex = game;
  RemovePage();
  RoomInterface* descriptor = shell->GetRoomInterface(game);
  if (!descriptor || !GetPlayer()) return;
  // Building the page can set check boxes and spin boxes. While this flag is off, CheckBoxChanged
  // and SpinBoxChanged drop such reports, so they are not taken for the player's own input.
  m_bAcceptsInput = false;
  descriptor->FillStatistics(this, game);
  m_bAcceptsInput = true;
  // The scratch player still has the old numbers of a marked game, so its page must be blanked
  // again each time it is filled.
  if (IsClearMarked(game)) ClearStatisticsDisplay(game);
}

bool StatisticsDialog::IsClearMarked(int game) {
  StatisticsPlayersListBoxItem* item = SelectedItem();
  return item && item->IsClearMarked(game);
}

void StatisticsDialog::ClearStatisticsDisplay(int game) {
  Shell* shell = GetShell();
  RoomInterface* descriptor = shell ? shell->GetRoomInterface(game) : nullptr;
  if (descriptor) descriptor->ClearStatisticsDisplay(this);
}

// ---------------------------------------------------------------------------
// The lines.

void StatisticsDialog::PlaceLine(int row, const char* label, const char* value, int labelX, int labelWidth,
                                 int valueX, int valueWidth) {
  // This limit keeps the text ids within the range that RemovePage deletes.
  if (row < 0 || row >= MAX_ROWS) {
    Assert("row < MAX_ROWS", __FILE__, __LINE__);
    return;
  }
  // Row 3, for example, lies at y 160 and uses the texts 7 and 8.
  const int y = row * ROW_HEIGHT + FIRST_ROW_Y;
  const struct {
    int id;
    const char* text;
    int x, width;
  } parts[2] = {{2 * row + 1, label, labelX, labelWidth}, {2 * row + 2, value, valueX, valueWidth}};
  for (const auto& part : parts) {
    // A text that already exists only gets new words. Its position and width stay those of the
    // first call until RemovePage deletes it, so writing the same row again with other columns
    // does not move it.
    if (kivText* text = GetText(part.id)) {
      text->SetText(part.text);
      continue;
    }
    AddText(nullptr, part.id, part.text, BODY_FONT, part.width, LINE_HEIGHT, part.x, y, 1, JUSTIFY_LEFT | JUSTIFY_TOP,
            -1);
  }
}

void StatisticsDialog::AddLine(int row, const char* label, const char* value) {
  if (!label || !value) {
    Assert("label && value", __FILE__, __LINE__);
    return;
  }
  PlaceLine(row, label, value, 270, 145, 400, 120);
}

void StatisticsDialog::AddNumberLine(int row, const char* label, int number) {
  // The longest 32-bit value, -2147483648, needs 12 characters with its terminator.
  char value[16];
  std::snprintf(value, sizeof value, "%d", number);
  AddLine(row, label, value);
}

void StatisticsDialog::AddLineAt(int row, const char* label, const char* value, int width) {
  // A null value is drawn as an empty text here, while AddLine asserts on one.
  if (!label) {
    Assert("label", __FILE__, __LINE__);
    return;
  }
  // The value's box ends at the dialog's right edge however wide the
  // label's column is.
  const int valueX = width + 285;
  // With a visible width of 520, a width of 145 puts the value at 430 and gives it min(95, 82) =
  // 82, so it ends at 512. A width of 100 puts it at 385 with the full 50.
  PlaceLine(row, label, value ? value : "", 260, width, valueX, std::min(width - 50, GetVisibleWidth() - 8 - valueX));
}

void StatisticsDialog::AddNumberLineAt(int row, const char* label, int number, int width) {
  char value[16];
  std::snprintf(value, sizeof value, "%d", number);
  AddLineAt(row, label, value, width);
}

void StatisticsDialog::AddRealLineAt(int row, const char* label, double number, int width) {
  char value[64];
  // A very large double can have over 300 digits; snprintf then cuts the text short at the
  // buffer's end.
  std::snprintf(value, sizeof value, "%.2lf", number);
  AddLineAt(row, label, value, width);
}

// ---------------------------------------------------------------------------
// Input.

void StatisticsDialog::ButtonClicked(int id) {
  switch (id) {
    case ID_OK:
      // The marks live in the list's items, so they are applied before the room is told to close
      // the dialog.
      ApplyClearMarks();
      Close();
      break;
    case ID_CANCEL:
      Close();
      break;
    case ID_CLEAR: {
      StatisticsPlayersListBoxItem* item = SelectedItem();
      if (!item || !GetPlayer()) break;
      if (ShowMessageBox(GetString("SID_SHELL_CONFIRMCLEARSTATISTICS"), GetString("SID_SHELL_CLEARSTATS"),
                         host::MBS_YESNO) != host::IDR_YES)
        break;
      // Nothing is written yet. The mark belongs to the game shown now, so the player can go on to
      // mark other games and profiles before pressing OK.
      item->SetClearMark(m_nGameIndex);
      ClearStatisticsDisplay(m_nGameIndex);
      break;
    }
    default:
      break;
  }
}

void StatisticsDialog::CheckBoxChanged(int id) {
  Shell* shell = GetShell();
  if (shell && m_bAcceptsInput && GetPlayer()) shell->OnStatisticsItem(id, m_nGameIndex);
}

void StatisticsDialog::SpinBoxChanged(int id) {
  Shell* shell = GetShell();
  if (shell && m_bAcceptsInput && GetPlayer()) shell->OnStatisticsCommand(id);
}

void StatisticsDialog::DropListChanged(int item, int) {
  // The row goes to the shell and not straight to SelectGame, which expects a room number.
  if (Shell* shell = GetShell()) shell->SelectStatisticsGame(item);
}

// The seated person whose profile it is resets the copy the game goes on
// with; any other profile is read, reset and written. A profile that no
// longer reads is left alone, and the player is told: writing it from the
// empty scratch player would put a blank profile in its place.
void StatisticsDialog::ApplyClearMarks() {
  Shell* shell = GetShell();
  if (!shell || !m_poPlayerList) return;
  const int rooms = shell->GetNumberOfGameRooms();
  for (int i = 0; i < m_poPlayerList->GetNumItems(); ++i) {
    auto* item = dynamic_cast<StatisticsPlayersListBoxItem*>(m_poPlayerList->GetItem(i));
    if (!item || !item->HasClearMarks()) continue;
    Player* target = nullptr;
    for (int seat = 0; seat < shell->GetNumSeats() && !target; ++seat) {
      Player* player = shell->GetPlayer(seat);
      // The comparison is exact, so a seat's path matches only when it is spelled as
      // FillPlayerList built it, such as "user3.log".
      if (player && player->IsHuman() && std::strcmp(player->GetProfilePath(), item->GetFileName()) == 0)
        target = player;
    }
    if (!target) {
      if (!m_poProfile->Load(item->GetFileName())) {
        m_poProfile->Init(0, PLAYER_EMPTY);
        char text[512];
        // The format takes the profile's name as its single argument, so each translation must
        // hold exactly one %s.
        std::snprintf(text, sizeof text, GetString("SID_SHELL_CLEARSTATS_FAILED_FORMAT"), item->GetText());
        ShowMessageBox(text, GetString("SID_SHELL_CLEARSTATS"), host::MBS_OK);
        continue;
      }
      target = m_poProfile;
    }
    // All marked games are reset before the one Save, which writes the other games' statistics
    // back as they were.
    for (int game = 0; game < rooms; ++game)
      if (item->IsClearMarked(game)) target->ResetGameStatistics(game);
    target->Save();
  }
}

void StatisticsDialog::Close() {
  if (Room* room = GetCurrentRoom()) room->CloseStatisticsDialog();
}

// The test of played keeps the division from meeting zero, and the casts keep it from being an
// integer division, which would turn 1 of 8 into 0. As written, that case gives "1 (12.50%)".
std::string FormatGamesWon(int won, int played) {
  char text[64];
  if (played > 0)
    std::snprintf(text, sizeof text, "%d (%.2f%%)", won,
                  static_cast<double>(static_cast<float>(won) / static_cast<float>(played) * 100.0f));
  else
    std::snprintf(text, sizeof text, "%d", won);
  return text;
}
