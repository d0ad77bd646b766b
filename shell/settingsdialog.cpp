// The settings dialog's frame: its two tabs, the players page with its
// seats, faces and computer opponents, the help line, and OK and Cancel with
// the restart question. The game page's operations are in settingspage.cpp.
#include "shell/settingsdialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/host.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivcheckbox.h"
#include "kivlib/kivdroplist.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/osutil.h"
#include "shell/character.h"
#include "shell/characterpart.h"
#include "shell/facechoice.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/room.h"
#include "shell/roommenus.h"
#include "shell/shell.h"
#include "shell/shelldialogs.h"
#include "shell/util.h"

namespace {

// The view numbers below pass through ProductView before use, so the shell can put its own picture
// in place of each.
constexpr int DIALOG_VIEW = 3100221;
constexpr int GAME_TAB_VIEW = 3100219;
constexpr int PLAYERS_TAB_VIEW = 3100220;
constexpr int OK_VIEW = 3300229;
constexpr int CANCEL_VIEW = 3300222;
constexpr int SMALL_BUTTON_VIEW = 3300200;
constexpr int SEAT_LIST_VIEW = 3300209;
// A seat's buttons are as wide as the dialogs' other buttons, so Clear keeps
// the row under the seat's list and Face or About... take the row below it:
// side by side they would lie over each other and past the dialog's edge.
constexpr int THIRD_ROW_DY = 62;
constexpr int FRAME_VIEW = 3300232;
constexpr int CHECK_VIEW = 3300201;
constexpr int FIRST_PAGE_VIEW = 3300259;
constexpr int SECOND_PAGE_VIEW = 3300260;

constexpr int TITLE_FONT = 73;
constexpr int BODY_FONT = 31;
constexpr int BUTTON_FONT = 72;
constexpr int BUTTON_PRESSED_FONT = 75;
constexpr int BUTTON_DISABLED_FONT = 74;
// The two LABEL fonts go with BODY_FONT on drop-list buttons and check boxes, while plain buttons
// take the BUTTON fonts.
constexpr int LABEL_PRESSED_FONT = 69;
constexpr int LABEL_DISABLED_FONT = 66;
constexpr int HELP_FONT = 35;
constexpr int WARNING_HELP_FONT = 65;
constexpr uint32_t HELP_COLOUR = 0xFF7F7F7F;
constexpr int JUSTIFY_RIGHT_VCENTER = 18;
constexpr int JUSTIFY_LEFT_VCENTER = 17;
constexpr int JUSTIFY_LEFT_TOP = 5;

constexpr int OK_X = 334;
constexpr int CANCEL_X = 424;
constexpr int BUTTONS_Y = 392;
constexpr int TAB_Y = 34;
constexpr int GAME_TAB_X = 12;
constexpr int PLAYERS_TAB_X = 134;
constexpr int FIRST_PAGE_X = 40;
constexpr int SECOND_PAGE_X = 5;
constexpr int PAGE_BUTTONS_Y = 376;
constexpr int CHARACTER_PRIORITY = 5;
// Ends short of the About button beside the portrait's lower edge.
constexpr int NAME_WIDTH = 100;
constexpr int NAME_HEIGHT = 15;
constexpr int LABEL_DX = 20;

// The greeting of a computer whose figure is clicked.
constexpr int GREETING = 1079;
constexpr int GREETING_RARE = 1074;

// A descriptor's help kinds for a disabled seat control.
constexpr int HELP_KIND_FIRST = 11;
constexpr int HELP_KIND_LAST = 13;

// A missing player counts as not human, so the result of GetWorkingPlayer can be passed in
// unchecked.
bool SeatIsHuman(const Player* player) { return player && player->IsHuman(); }

// Without a shell the caller gets a value-initialised style, so it can read the fields without
// testing for one.
SettingsDialogStyle Style() {
  Shell* shell = GetShell();
  return shell ? shell->GetSettingsDialogStyle() : SettingsDialogStyle{};
}

}  // namespace

// ---------------------------------------------------------------------------
void SettingsDialogTab::LayoutLabel() {
  kivTab::LayoutLabel();
  if (m_bChecked && m_poLabel) m_poLabel->MoveTo(m_poLabel->GetX(), m_poLabel->GetY() - 3);
}

// The label is laid out after the base call because LayoutLabel reads the checked state. The
// figures are shown by a separate call on the dialog. When there are more seats than one page
// holds, the refresh then puts away those of the other seat page again.
void SettingsDialogTab::Check() {
  kivTab::Check();
  LayoutLabel();
  auto* dialog = dynamic_cast<SettingsDialog*>(m_poPlane);
  if (!dialog || GetID() != SettingsDialog::ID_PLAYERS_TAB) return;
  dialog->ShowCharacters(true);
  if (dialog->GetCounts().maxPlayers > SettingsDialog::SEATS_PER_PAGE) dialog->RefreshSeats();
}

// The figures go before the base class unchecks the tab, and the label is laid out afterwards so
// that it loses its lift. On a plane that is no SettingsDialog the dynamic_cast gives null and
// just the base behaviour remains.
void SettingsDialogTab::Uncheck() {
  auto* dialog = dynamic_cast<SettingsDialog*>(m_poPlane);
  if (dialog && GetID() == SettingsDialog::ID_PLAYERS_TAB) dialog->ShowCharacters(false);
  kivTab::Uncheck();
  LayoutLabel();
}

// ---------------------------------------------------------------------------
void SettingsHelpText::HandleEvent(kivEvent& event) {
  kivText::HandleEvent(event);
  SettingsDialog* dialog = g_poSettingsDialog;
  if (!dialog || dialog->GetHelpLine() != this) return;
  const char* text = nullptr;
  bool warning = false;
  if (dialog->FindHelp(event, text, warning)) {
    SetText(text);
    SetFont(warning ? WARNING_HELP_FONT : HELP_FONT, -1, HELP_COLOUR);
    return;
  }
  if (event.m_nType != EVT_MOUSE_MOVE) return;
  SetText("");
  SetFont(HELP_FONT, -1, HELP_COLOUR);
  // The buffer starts zeroed, so a room that writes nothing leaves the line empty.
  char roomText[512] = {};
  if (Room* room = GetCurrentRoom()) room->GetSettingsHelpText(event, roomText);
  if (roomText[0]) SetText(roomText);
}

// ---------------------------------------------------------------------------
SettingsDialog::SettingsDialog() : kivDialogBox(true, nullptr) {
  Shell* shell = GetShell();
  if (!shell) return;
  shell->StopAllTalking();
  const int room = shell->GetCurRoom();
  if (shell->IsGame(room)) {
    shell->GetPlayerCounts(room, m_oCounts, -1);
  } else {
    // A room that is no game (the development rooms) sets a table of one
    // person and computers at the seats the shell has.
    const int seats = std::min(shell->GetMaxPlayers(room), shell->GetNumSeats());
    // With a room maximum of 6 and 4 seats in the shell, seats is 4 and the last value is 3, which
    // leaves one place for the person.
    m_oCounts = {shell->NumPlayersInGame(), 1, seats, 1, 1, 0, seats - 1};
  }
  Room* current = GetCurrentRoom();
  for (int seat = 0; seat < shell->GetNumSeats(); ++seat) {
    Player* copy = shell->CreatePlayer();
    if (current) current->CopyPlayer(copy, shell->GetPlayer(seat));
    // Set after the copy, so that the seat number matches the index in m_aWorking whatever
    // CopyPlayer brought over.
    copy->SetSeat(seat);
    m_aWorking.push_back(copy);
  }
}

// The dialog owns its working players, so each one's figure and settings are released before the
// player itself. The biography is disposed of rather than deleted, as in CloseSubDialog.
SettingsDialog::~SettingsDialog() {
  for (Player* player : m_aWorking) {
    player->DeleteCharacter();
    player->FreeSettings();
    delete player;
  }
  m_aWorking.clear();
  if (m_poBiography) m_poBiography->Dispose();
  m_poBiography = nullptr;
}

// Gives the shell's replacement for a view number, or the same number when there is no shell.
int SettingsDialog::ProductView(int cardGamesView) {
  Shell* shell = GetShell();
  return shell ? shell->GetSettingsDialogView(cardGamesView) : cardGamesView;
}

int32_t SettingsDialog::GetSeatListView() { return ProductView(SEAT_LIST_VIEW); }
int32_t SettingsDialog::GetSeatFrameView() { return ProductView(FRAME_VIEW); }

// Without a shell the three values stay as the caller set them, so they must be initialised first.
// BuildPlayersPage passes zeros.
void SettingsDialog::FrameColour(int& red, int& green, int& blue) {
  if (Shell* shell = GetShell()) shell->GetSettingsFrameColour(red, green, blue);
}

// An index outside the list gives null. That includes -1, which m_nEditedSeat holds when no seat
// is being edited, so callers test the result instead of the index.
Player* SettingsDialog::GetWorkingPlayer(int seat) const {
  return seat >= 0 && seat < static_cast<int>(m_aWorking.size()) ? m_aWorking[static_cast<size_t>(seat)] : nullptr;
}

// The order matters: the seat positions must be known before BuildPlayersPage reads them, and both
// tabs must exist before the room and BuildPlayersPage hang their controls on them. Tabs are left
// out last, when both pages are complete.
void SettingsDialog::Init() {
  Shell* shell = GetShell();
  Room* room = GetCurrentRoom();
  SetPicture(ProductView(DIALOG_VIEW), 0);
  if (!shell || !room) return;

  // GetSeatPositions gets a bare pointer without a length, so the list is made large enough for
  // the biggest game and for no fewer than MAX_SEATS entries. BuildPlayersPage and RefreshSeats
  // cap their seats at MAX_SEATS and so stay inside it.
  m_aSeatPositions.assign(static_cast<size_t>(std::max(shell->GetMaxPlayersInAnyGame(), MAX_SEATS)), kivPoint{0, 0});
  room->GetSeatPositions(m_aSeatPositions.data());

  char name[128] = {};
  shell->GetGameName(shell->GetCurRoom(), name, sizeof name);
  char title[256];
  std::snprintf(title, sizeof title,
                GetString(room->HasNoGameSettings() ? "SID_SHELL_GAMEPLAYERS_FORMAT" : "SID_SHELL_GAMESETTINGS_FORMAT"),
                name);
  // The title ends three pixels short of the panel's frame on the right
  // (its wood and gold line, 7 pixels of the 515-wide picture).
  AddText(nullptr, -1, title, TITLE_FONT, 500, 25, 5, 3, 1, JUSTIFY_RIGHT_VCENTER, -1);

  // A room may give its own captions for the two buttons. Null means the standard OK and Cancel.
  const char* okText = room->GetSettingsButtonText();
  const char* cancelText = room->GetSettingsButton2Text();
  AddButton(nullptr, ID_OK, ProductView(OK_VIEW), OK_X, BUTTONS_Y, 1, okText ? okText : GetString("SID_GENERIC_OK"), BUTTON_FONT,
            BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, '\r');
  kivButton* cancel = AddButton(nullptr, ID_CANCEL, ProductView(CANCEL_VIEW), CANCEL_X, BUTTONS_Y, 1,
                                cancelText ? cancelText : GetString("SID_GENERIC_CANCEL"), BUTTON_FONT,
                                BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, 27);
  (void)cancel;

  m_poGameTab = new SettingsDialogTab;
  m_poPlayersTab = new SettingsDialogTab;
  AddTab(m_poGameTab, nullptr, ID_GAME_TAB, TAB_GROUP, ProductView(GAME_TAB_VIEW), GAME_TAB_X, TAB_Y, 1,
         GetString("SID_GENERIC_SETTINGS"), BUTTON_FONT, BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1);
  AddTab(m_poPlayersTab, nullptr, ID_PLAYERS_TAB, TAB_GROUP, ProductView(PLAYERS_TAB_VIEW), PLAYERS_TAB_X, TAB_Y, 1,
         GetString("SID_GENERIC_PLAYERS"), BUTTON_FONT, BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1);

  // SettingsHelpText compares itself with this pointer, reached through g_poSettingsDialog, before
  // it writes.
  m_poHelpLine = new SettingsHelpText;
  AddText(m_poHelpLine, -1, "", HELP_FONT, 320, 37, 7, 384, 1, JUSTIFY_LEFT_VCENTER, -1);

  // The flag is up just while the room builds its page, and is down again before the players page
  // is built.
  m_bBuildingGamePage = true;
  room->BuildSettingsPage(m_poGameTab, m_poPlayersTab, this, FIRST_GAME_ID);
  m_bBuildingGamePage = false;
  BuildPlayersPage();

  const bool hideLeftOut = Style().hidesLeftOutTab;
  // A tab that is left out is disabled in any case, and hidden too if the style asks for it. The
  // group is hidden and shown again after the flag is set, so that its tabs come up anew with the
  // flag in force.
  const auto leaveOut = [this, hideLeftOut](SettingsDialogTab* tab) {
    tab->Disable();
    if (!hideLeftOut) return;
    tab->SetStayHidden(true);
    if (kivTabGroup* group = GetTabGroup(TAB_GROUP)) {
      group->Hide();
      group->Show();
    }
  };
  if (room->HasNoGameSettings()) leaveOut(m_poGameTab);
  if (room->HasNoPlayerSettings()) leaveOut(m_poPlayersTab);
}

// The page is shown first so that the face dialog opens on top of it. A style that doesn't allow
// it ignores openFace, and OpenFaceDialog does nothing when seat 0 holds no human.
void SettingsDialog::Open(int page, bool openFace) {
  ShowPage(page);
  if (openFace && Style().openMayShowFace) OpenFaceDialog(0);
}

// The wanted page is corrected before any tab is touched, and its value doubles as the tab id
// given to CheckId. In a room with neither kind of settings, a request for the players turns into
// the game page, and the second test's last condition keeps it from being turned back.
void SettingsDialog::ShowPage(int page) {
  Room* room = GetCurrentRoom();
  Show();
  if (page == PAGE_PLAYERS && room && room->HasNoPlayerSettings()) page = PAGE_GAME;
  // A game without a page of its own opens on its players.
  if (page == PAGE_GAME && room && room->HasNoGameSettings() && !room->HasNoPlayerSettings()) page = PAGE_PLAYERS;
  if (kivTabGroup* group = GetTabGroup(TAB_GROUP)) {
    // Every page starts hidden; the chosen tab shows its own.
    group->UncheckAll();
    if (m_poGameTab) m_poGameTab->Uncheck();
    if (m_poPlayersTab) m_poPlayersTab->Uncheck();
    group->CheckId(page);
  }
}

// ---------------------------------------------------------------------------
// The players page.

void SettingsDialog::BuildPlayersPage() {
  Shell* shell = GetShell();
  if (!shell) return;
  if (m_oCounts.maxPlayers > MAX_SEATS) Assert("counts.max <= (SETTINGS_DIALOG_SETTINGS_PLAYER_DL_COUNT)", __FILE__, __LINE__);
  // The smallest of the three limits is used, so neither the id ranges nor m_aWorking are overrun
  // when a game asks for more seats than the dialog has.
  const int seats = std::min<int>({m_oCounts.maxPlayers, MAX_SEATS, static_cast<int>(m_aWorking.size())});
  const bool characters = shell->GetNumAICharacters() > 0;
  // The menu offers what the counts allow: persons alone when no computer may play, characters
  // alone when there can be one human at most, otherwise both. For example, a maximum of 3
  // computers and 1 human gives MENU_SEAT_CHARACTER.
  const int menu = m_oCounts.maxComputers == 0 ? MENU_SEAT_PERSON
                   : m_oCounts.maxHumans == 1  ? MENU_SEAT_CHARACTER
                                               : MENU_SEAT_PERSON_OR_CHARACTER;
  for (int seat = 0; seat < seats; ++seat) {
    const kivPoint at = m_aSeatPositions[static_cast<size_t>(seat)];
    kivButton* control;
    // With characters to choose from, the seat gets a drop-list button whose choice arrives in
    // DropListChanged. Without them a plain button is enough, and ButtonClicked opens the login
    // dialog. Later lookups therefore try both GetButton and GetDropListButton for the same id.
    if (characters) {
      control = AddDropListButton(nullptr, ID_FIRST_SEAT_CONTROL + seat, GetSeatListView(), at.x + 105, at.y, 1, menu,
                                  false, "", BODY_FONT, LABEL_PRESSED_FONT, LABEL_DISABLED_FONT, -1);
    } else {
      control = AddButton(nullptr, ID_FIRST_SEAT_CONTROL + seat, ProductView(CANCEL_VIEW), at.x + (seat == 0 ? 105 : 158), at.y, 1,
                          "", BUTTON_FONT, BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, 0);
    }
    m_poPlayersTab->AddPageFeature(control);
    // The name text's id is the bare seat number, which SetText(seat, ...) and GetText(seat) rely
    // on later. The seat's frame view uses the same number, looked up through GetView.
    m_poPlayersTab->AddPageFeature(
        AddText(nullptr, seat, "", BODY_FONT, NAME_WIDTH, NAME_HEIGHT, at.x + 2, at.y + 87, 2, JUSTIFY_LEFT_TOP, -1));
    // Seat 0 can't be given to somebody else here. LayOutSeat gives it no Clear button either, and
    // FindHelp explains it with a warning.
    if (seat == 0) control->Disable();
  }
  if (seats > SEATS_PER_PAGE) {
    m_poPlayersTab->AddPageFeature(AddButton(nullptr, ID_FIRST_PAGE, ProductView(FIRST_PAGE_VIEW), FIRST_PAGE_X, PAGE_BUTTONS_Y, 1,
                                             nullptr, -1, -1, -1, -1, 0));
    m_poPlayersTab->AddPageFeature(AddButton(nullptr, ID_SECOND_PAGE, ProductView(SECOND_PAGE_VIEW), SECOND_PAGE_X, PAGE_BUTTONS_Y,
                                             1, nullptr, -1, -1, -1, -1, 0));
    // The button of the seat page on show is the disabled one, a rule ButtonClicked keeps when the
    // page changes.
    GetButton(ID_FIRST_PAGE)->Disable();
  }
  // The lines between the four seat cells.
  int red = 0, green = 0, blue = 0;
  FrameColour(red, green, blue);
  // The cells' left and right columns and their top and bottom rows, in
  // whichever order a room gives its seats.
  int left = m_aSeatPositions[0].x, right = left, top = m_aSeatPositions[0].y, bottom = top;
  for (size_t seat = 1; seat < std::min<size_t>(4, m_aSeatPositions.size()); ++seat) {
    left = std::min(left, m_aSeatPositions[seat].x);
    right = std::max(right, m_aSeatPositions[seat].x);
    top = std::min(top, m_aSeatPositions[seat].y);
    bottom = std::max(bottom, m_aSeatPositions[seat].y);
  }
  // Columns at x 20 and 260 put the vertical line at (20 + 260) / 2 + 60 = 200. A bottom row at y
  // 210 puts the horizontal line at 202, and the vertical one runs on to 352.
  const int middleX = (left + right) / 2 + 60;
  const int middleY = bottom - 8;
  m_poPlayersTab->AddPageFeature(AddLine(nullptr, -1, middleX, top - 4, middleX, middleY + 150, 1, red, green, blue,
                                         255, 0));
  m_poPlayersTab->AddPageFeature(AddLine(nullptr, -1, left - 4, middleY, GetWidth() - 8, middleY, 1, red, green, blue,
                                         255, 0));
  RefreshSeats();
}

// Returns the button that already has this id, with its place and caption untouched, and creates
// it otherwise. That lets LayOutSeat run again and again without stacking up duplicates.
kivButton* SettingsDialog::SeatButton(int id, const char* sid, int x, int y) {
  if (kivButton* existing = GetButton(id)) return existing;
  kivButton* button = AddButton(nullptr, id, ProductView(SMALL_BUTTON_VIEW), x, y, 1, GetString(sid), BUTTON_FONT,
                                BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, 0);
  m_poPlayersTab->AddPageFeature(button);
  return button;
}

// Null is accepted, so lookups can be passed straight in. The feature leaves the tab's page before
// it is deleted, or the page would keep a pointer to something gone.
void SettingsDialog::DeleteSeatFeature(kivFeature* feature) {
  if (!feature) return;
  m_poPlayersTab->RemovePageFeature(feature);
  DeleteFeature(feature, -1);
}

// Body and head are taken off the page before the figure is deleted, for the same reason as in
// DeleteSeatFeature. A seat that is out of range or has no figure is passed over.
void SettingsDialog::DeleteSeatCharacter(int seat) {
  Player* player = GetWorkingPlayer(seat);
  Character* character = player ? player->GetCharacter() : nullptr;
  if (!character) return;
  m_poPlayersTab->RemovePageFeature(character->GetBody());
  m_poPlayersTab->RemovePageFeature(character->GetHead());
  player->DeleteCharacter();
}

// Removes what LayOutSeat adds for an occupant. The seat's control and its name text stay, since
// BuildPlayersPage makes them just once.
void SettingsDialog::EmptySeatControls(int seat) {
  DeleteSeatFeature(GetButton(ID_FIRST_CLEAR_BUTTON + seat));
  DeleteSeatFeature(GetButton(ID_FIRST_FACE_BUTTON + seat));
  DeleteSeatFeature(GetButton(ID_FIRST_BIO_BUTTON + seat));
  DeleteSeatFeature(GetCheckBox(ID_FIRST_PREFERRED_BOX + seat));
  DeleteSeatFeature(GetView(seat));
}

void SettingsDialog::ShowCharacters(bool show) {
  for (Player* player : m_aWorking) {
    Character* character = player->GetCharacter();
    if (!character) continue;
    if (show)
      character->Show(false, 0);
    else
      // A move or a line under way would show the figure again at its end,
      // over the other page: it stops with the figure.
      character->Hide(true);
  }
}

// Rebuilds the seats from the working players, and is called after each change to them. The steps
// depend on each other: old figures go, seats are compacted, each seat is laid out, the other seat
// page is stripped, locks are applied, and the room adds its part last, when the seats are
// settled.
void SettingsDialog::RefreshSeats() {
  Room* room = GetCurrentRoom();
  if (!room || !m_poPlayersTab) return;
  const int seats = std::min<int>({m_oCounts.maxPlayers, MAX_SEATS, static_cast<int>(m_aWorking.size())});
  // All figures go first, including those of seats past the game's maximum, because compacting may
  // move players to other seats and the page must not keep a moved player's old body and head.
  for (int seat = 0; seat < static_cast<int>(m_aWorking.size()); ++seat) DeleteSeatCharacter(seat);
  if (room->CompactsSeats()) Room::CompactSeats(m_aWorking);
  for (int seat = 0; seat < seats; ++seat) LayOutSeat(seat);

  if (seats > SEATS_PER_PAGE) {
    // The page buttons appear as soon as the seated players could fill one page. If a page holds
    // four, that is from the fourth player on: with compacted seats the next free one is then on
    // the second page.
    const bool paging = CountSeatedPlayers() > SEATS_PER_PAGE - 1;
    for (int id : {ID_FIRST_PAGE, ID_SECOND_PAGE})
      if (kivButton* button = GetButton(id)) paging ? button->Show() : button->Hide();
    for (int seat = 0; seat < seats; ++seat) {
      kivButton* control = GetButton(ID_FIRST_SEAT_CONTROL + seat);
      if (!control) control = GetDropListButton(ID_FIRST_SEAT_CONTROL + seat);
      // The division gives the seat's page: with four to a page, seats 0 to 3 give 0 and seats 4
      // to 7 give 1.
      if (seat / SEATS_PER_PAGE == m_nPage) {
        if (control) control->Show();
        continue;
      }
      // LayOutSeat has just filled this seat like the others, so its figure, name and extra
      // buttons are taken away again. The control is merely hidden, since nothing would create it
      // a second time.
      HideSeatControls(seat);
      if (control) control->Hide();
      DeleteSeatCharacter(seat);
      SetText(seat, "");
      EmptySeatControls(seat);
    }
  }
  const bool lockCharacters = room->LocksSeatCharacters();
  const bool lockPlayers = room->LocksSeatPlayers();
  for (int seat = 0; seat < seats; ++seat) {
    // The locks come after the layout because LayOutSeat may have created new Clear buttons, which
    // would otherwise escape them.
    if (lockCharacters)
      if (kivButton* clear = GetButton(ID_FIRST_CLEAR_BUTTON + seat)) clear->Disable();
    if (lockPlayers) {
      if (kivButton* control = GetButton(ID_FIRST_SEAT_CONTROL + seat)) control->Disable();
      if (kivButton* control = GetDropListButton(ID_FIRST_SEAT_CONTROL + seat)) control->Disable();
    }
  }
  room->LayOutSeatControls(m_poPlayersTab, this, FIRST_GAME_ID);
  room->AfterSeatsLaidOut();
}

// Brings one seat's controls in line with its occupant: it adds what is lacking and deletes what a
// previous occupant of another kind left behind. It expects the old figure to be gone already,
// which RefreshSeats sees to.
void SettingsDialog::LayOutSeat(int seat) {
  Shell* shell = GetShell();
  Player* player = GetWorkingPlayer(seat);
  if (!shell || !player) return;
  const kivPoint at = m_aSeatPositions[static_cast<size_t>(seat)];
  kivButton* control = GetButton(ID_FIRST_SEAT_CONTROL + seat);
  kivDropListButton* list = GetDropListButton(ID_FIRST_SEAT_CONTROL + seat);
  if (!control) control = list;

  if (player->IsHuman()) {
    // Seat 0 has no Clear button, so its Face button takes that row, 30 below the seat's top. At
    // the other seats it goes to the third row, 62 below.
    if (seat == 0)
      SeatButton(ID_FIRST_FACE_BUTTON + seat, "SID_SHELL_FACE", at.x + 103, at.y + 30);
    else
      SeatButton(ID_FIRST_FACE_BUTTON + seat, "SID_SHELL_FACE", at.x + 105, at.y + THIRD_ROW_DY);
    DeleteSeatFeature(GetButton(ID_FIRST_BIO_BUTTON + seat));
    DeleteSeatFeature(GetCheckBox(ID_FIRST_PREFERRED_BOX + seat));
  } else if (player->IsComputer()) {
    SeatButton(ID_FIRST_BIO_BUTTON + seat, "SID_SHELL_BIO_ELLIPSIS", at.x + 105, at.y + THIRD_ROW_DY);
    DeleteSeatFeature(GetButton(ID_FIRST_FACE_BUTTON + seat));
    // An existing box is kept and its mark is set again further down. The qualified call goes to
    // kivPlane's own AddCheckBox even where a derived class has one of the same name.
    if (!GetCheckBox(ID_FIRST_PREFERRED_BOX + seat))
      m_poPlayersTab->AddPageFeature(kivPlane::AddCheckBox(
          nullptr, ID_FIRST_PREFERRED_BOX + seat, ProductView(CHECK_VIEW), at.x, at.y + 110, 1,
          GetString("SID_SHELL_PREFERREDPLAYER"), BODY_FONT, LABEL_PRESSED_FONT, LABEL_DISABLED_FONT, -1, LABEL_DX, 0));
  }

  if (!player->IsEmpty()) {
    if (!GetView(seat)) m_poPlayersTab->AddPageFeature(AddView(nullptr, seat, GetSeatFrameView(), at.x - 1, at.y - 1, 0, 0, 255, false));
    player->CreateCharacter(-1, this, false, false, false);
    if (Character* character = player->GetCharacter()) {
      m_poPlayersTab->AddPageFeature(character->GetBody());
      m_poPlayersTab->AddPageFeature(character->GetHead());
      character->Show(false, 0);
      character->MoveTo(at.x, at.y);
      character->SetPriority(CHARACTER_PRIORITY);
      // Init lays out the seats before any tab has been checked, and a refresh can also come while
      // the game page is up. The figure is then hidden again, and ShowCharacters brings it back
      // when the players tab is checked.
      if (m_poPlayersTab->IsHidden() || !m_poPlayersTab->IsChecked()) character->Hide(false);
    }
    SetText(seat, player->GetName());
    if (kivText* name = GetText(seat)) name->MoveTo(at.x + 2, at.y + 87);
    if (control) control->SetLabelText(GetString("SID_SHELL_REPLACE"));
    if (kivCheckBox* preferred = GetCheckBox(ID_FIRST_PREFERRED_BOX + seat)) {
      // The preferences belong to the player in seat 0. The mark is set on every layout, because
      // the same box may now stand beside another character.
      Player* user = GetWorkingPlayer(0);
      if (user && !user->IsEmpty() && user->IsPreferredOpponent(player->GetCharacterNumber()))
        preferred->Check();
      else
        preferred->Uncheck();
    }
    // Clear is offered while the table is above the game's minimum. With a minimum of 2, three
    // seated players can be cleared and two can't: clearing the third removes the remaining Clear
    // buttons at the next refresh.
    if (seat == 0 || CountSeatedPlayers() <= m_oCounts.minPlayers)
      DeleteSeatFeature(GetButton(ID_FIRST_CLEAR_BUTTON + seat));
    else
      SeatButton(ID_FIRST_CLEAR_BUTTON + seat, "SID_SHELL_CLEAR", at.x + 105, at.y + 30);
  } else {
    SetText(seat, "");
    if (list) list->SetLabelText(GetString("SID_SHELL_ADD"));
    EmptySeatControls(seat);
  }
  UpdateSeatControls(seat);
}

// Counts the whole working list, including seats on the page not shown.
int SettingsDialog::CountSeatedPlayers() {
  int count = 0;
  for (Player* player : m_aWorking)
    if (!player->IsEmpty()) ++count;
  return count;
}

// The comparison is exact, upper and lower case included. A null name counts as not seated.
bool SettingsDialog::IsHumanNameSeated(const char* name) {
  if (!name) return false;
  for (Player* player : m_aWorking)
    if (player->IsHuman() && std::strcmp(player->GetName(), name) == 0) return true;
  return false;
}

// Empties the working seat and tells the room, but doesn't redraw: the caller must follow with
// RefreshSeats. The figure goes first, while the player still holds the body and head that have to
// leave the page.
void SettingsDialog::ClearSeat(int seat) {
  Player* player = GetWorkingPlayer(seat);
  if (!player) return;
  DeleteSeatCharacter(seat);
  player->Init(seat, PLAYER_EMPTY);
  if (Room* room = GetCurrentRoom()) room->OnSeatCleared(seat);
}

// ---------------------------------------------------------------------------
// The controls.

void SettingsDialog::ButtonClicked(int id) {
  Room* room = GetCurrentRoom();
  Shell* shell = GetShell();
  if (!room || !shell) return;
  if (id == ID_OK) {
    PressOk();
  } else if (id == ID_CANCEL) {
    // Cancel writes nothing back to the shell's seats. The room is still told about each working
    // player before the dialog closes, just as on OK.
    for (Player* player : m_aWorking) room->OnPlayerSeated(player);
    room->CloseSettingsDialog();
  } else if (id == ID_GAME_TAB) {
  } else if (id == ID_PLAYERS_TAB) {
    if (Style().playersTabClickToRoom) room->OnSettingsDialogEvent();
  } else if (id >= ID_FIRST_SEAT_CONTROL && id < ID_FIRST_CLEAR_BUTTON) {
    // The seat is remembered because the answer comes later, through DropListChanged or
    // SeatPlayer, and neither is told which seat it is for.
    m_nEditedSeat = id - ID_FIRST_SEAT_CONTROL;
    if (shell->GetNumAICharacters() == 0) room->OpenLoginDialog(0, 0, -1, -1, false);
  } else if (id >= ID_FIRST_CLEAR_BUTTON && id < ID_FIRST_FACE_BUTTON) {
    ClearSeat(id - ID_FIRST_CLEAR_BUTTON);
    RefreshSeats();
  } else if (id >= ID_FIRST_FACE_BUTTON && id < ID_FIRST_BIO_BUTTON) {
    OpenFaceDialog(id - ID_FIRST_FACE_BUTTON);
  } else if (id >= ID_FIRST_BIO_BUTTON && id < ID_FIRST_PREFERRED_BOX) {
    OpenBiography(id - ID_FIRST_BIO_BUTTON);
  } else if (id >= ID_FIRST_PREFERRED_BOX && id < ID_FIRST_PAGE) {
    Player* user = GetWorkingPlayer(0);
    Player* player = GetWorkingPlayer(id - ID_FIRST_PREFERRED_BOX);
    kivCheckBox* box = GetCheckBox(id);
    // The preference goes into the working copy of seat 0, so it reaches the shell's player with
    // OK.
    if (user && player && box) user->SetPreferredOpponent(player->GetCharacterNumber(), box->IsChecked());
  } else if (id == ID_FIRST_PAGE || id == ID_SECOND_PAGE) {
    const int target = id == ID_FIRST_PAGE ? 0 : 1;
    if (m_nPage == target) return;
    m_nPage = target;
    RefreshSeats();
    // The button leading to the other page becomes the enabled one: after going to page 1, the
    // first is enabled and the second disabled.
    if (kivButton* first = GetButton(ID_FIRST_PAGE)) first->SetEnabled(target == 1);
    if (kivButton* second = GetButton(ID_SECOND_PAGE)) second->SetEnabled(target == 0);
  } else {
    room->OnSettingsPageShown(this, FIRST_GAME_ID, id);
  }
}

// The room gets FIRST_GAME_ID along with the id because its own controls were built from that base
// in BuildSettingsPage. The two slider handlers do the same.
void SettingsDialog::CheckBoxChanged(int id) {
  if (Room* room = GetCurrentRoom()) room->OnSettingsChoice(this, FIRST_GAME_ID, id);
}

void SettingsDialog::SliderTracking(int id) {
  if (Room* room = GetCurrentRoom()) room->QuerySettingsChoice(this, FIRST_GAME_ID, id);
}

void SettingsDialog::SliderChanged(int id) {
  if (Room* room = GetCurrentRoom()) room->QuerySettingsChoiceAlt(this, FIRST_GAME_ID, id);
}

// The style's command numbers sort the choice into a character, a person, or something of the
// room's own. A character is seated at once, in the seat remembered by ButtonClicked.
void SettingsDialog::DropListChanged(int item, int id) {
  Shell* shell = GetShell();
  Room* room = GetCurrentRoom();
  if (!shell || !room) return;
  const SettingsDialogStyle style = shell->GetSettingsDialogStyle();
  if (item >= style.firstCharacterCommand && item <= style.lastCharacterCommand) {
    const int character = shell->GetCharacterForMenuCommand(item);
    Player* player = GetWorkingPlayer(m_nEditedSeat);
    // On a refusal the seat keeps its occupant and nothing is redrawn. CanSeatCharacter has
    // already told the user where a message is due.
    if (!player || !CanSeatCharacter(character)) return;
    const int seat = m_nEditedSeat;
    DeleteSeatCharacter(seat);
    player->Init(seat, PLAYER_COMPUTER);
    player->SetCharacter(character);
    player->SetProfilePath("");
    OnSeatChanged(seat);
    m_nEditedSeat = -1;
    RefreshSeats();
  } else if (item == style.personCommand) {
    // m_nEditedSeat stays set here, because SeatPlayer needs it once a profile has been chosen.
    room->OpenLoginDialog(0, 0, -1, -1, false);
  } else {
    room->OnSettingsListEvent(this, FIRST_GAME_ID, item, id);
  }
}

// Choosing the character who already sits in the edited seat is refused silently, as there is
// nothing to change. One who sits elsewhere is refused with a message box, unless the shell allows
// duplicates. Calling this can thus put a message on the screen.
bool SettingsDialog::CanSeatCharacter(int character) {
  Shell* shell = GetShell();
  Player* edited = GetWorkingPlayer(m_nEditedSeat);
  if (!shell) return false;
  if (edited && edited->IsComputer() && edited->GetCharacterNumber() == character) return false;
  bool seated = false;
  for (Player* player : m_aWorking)
    if (player->IsComputer() && player->GetCharacterNumber() == character) seated = true;
  if (shell->AllowDuplicateCharacters() || !seated) return true;
  char name[GameSettings::NAME_SIZE] = {};
  shell->GetCharacterNameCopy(character, name, sizeof name);
  char text[512];
  std::snprintf(text, sizeof text, GetString("SID_SHELL_ALREADYINGAME_FORMAT"), name);
  ShowMessageBox(text, GetString("SID_SHELL_ALREADYINGAME_TITLE"), host::MBS_OK);
  return false;
}

// Serves human seats alone. The edited seat is remembered for ApplyFaceChoice, which receives the
// choice but no seat number. A face dialog that is already open is kept, and just its preview is
// updated.
void SettingsDialog::OpenFaceDialog(int seat) {
  Player* player = GetWorkingPlayer(seat);
  if (!SeatIsHuman(player)) return;
  m_nEditedSeat = seat;
  if (!g_poFaceChoiceDialog) {
    GameSettings& settings = player->GetSettings();
    g_poFaceChoiceDialog =
        new HumanSettingsDialog(seat, settings.m_nPlayerType, settings.m_nPortraitIndex, settings.m_szFaceFile);
    g_poFaceChoiceDialog->Init();
    g_poFaceChoiceDialog->Center(0, 0);
  }
  g_poFaceChoiceDialog->UpdatePreview();
}

void SettingsDialog::OpenBiography(int seat) {
  Player* player = GetWorkingPlayer(seat);
  if (!player || !player->IsComputer()) return;
  // One biography exists at a time. CloseSubDialog clears the pointer, so the next request builds
  // a dialog for its own character.
  if (!m_poBiography) {
    m_poBiography = new AIBiographyDialog(player->GetCharacterNumber());
    m_poBiography->Init();
    m_poBiography->Center(0, 0);
  }
  m_poBiography->Show();
}

void SettingsDialog::CloseSubDialog() {
  if (m_poBiography) m_poBiography->Dispose();
  m_poBiography = nullptr;
}

// The same person may hold several seats, recognised by an equal name, and shows the same face in
// all of them.
void SettingsDialog::ShareFace(int type, int faceIndex, const char* faceFile) {
  Player* edited = GetWorkingPlayer(m_nEditedSeat);
  if (!SeatIsHuman(edited)) return;
  for (Player* player : m_aWorking) {
    // The edited player is skipped because the callers have set that one already. They also pass
    // its own m_szFaceFile as faceFile, and copying that buffer onto itself with snprintf would be
    // undefined.
    if (player == edited || !player->IsHuman() || std::strcmp(player->GetName(), edited->GetName()) != 0) continue;
    GameSettings& settings = player->GetSettings();
    settings.m_nPlayerType = type;
    settings.m_nPortraitIndex = faceIndex;
    std::snprintf(settings.m_szFaceFile, sizeof settings.m_szFaceFile, "%s", faceFile ? faceFile : "");
  }
}

// Puts the person from a profile into the edited seat, with the face chosen at login. It ends by
// clearing m_nEditedSeat whether the profile could be read or not.
void SettingsDialog::SeatPlayer(const char* profilePath, int type, int faceIndex, const char* faceFile) {
  Player* player = GetWorkingPlayer(m_nEditedSeat);
  if (!player) return;
  // Loading into a scratch player first: a profile that cannot be read must
  // neither empty the seat nor be overwritten with defaults.
  Shell* shell = GetShell();
  Player* loaded = shell ? shell->CreatePlayer() : new Player;
  if (!profilePath || !loaded->Load(profilePath)) {
    delete loaded;
    ShowMessageBox(GetString("SID_SHELL_PROFILENOTREAD"), GetString("SID_SHELL_PROFILENOTREAD_TITLE"), host::MBS_OK);
    m_nEditedSeat = -1;
    return;
  }
  const int seat = m_nEditedSeat;
  DeleteSeatCharacter(seat);
  // ClearSeat is used for an occupied seat so that the room hears of the one leaving before the
  // new player is copied in.
  if (!player->IsEmpty()) ClearSeat(seat);
  player->CopyFrom(*loaded);
  delete loaded;
  // The copy may bring the scratch player's seat and path along, so both are set again afterwards.
  // The face settings follow for the same reason: the choice passed in wins over what the profile
  // held.
  player->SetSeat(seat);
  player->SetProfilePath(profilePath);
  GameSettings& settings = player->GetSettings();
  settings.m_nPlayerType = type;
  settings.m_nPortraitIndex = faceIndex;
  // A face file is kept for PLAYER_FACE alone. With other types the name is emptied, so no old
  // file lingers in the settings.
  std::snprintf(settings.m_szFaceFile, sizeof settings.m_szFaceFile, "%s",
                type == PLAYER_FACE && faceFile ? faceFile : "");
  // The profile is written now, not on OK, so a later Cancel doesn't undo the chosen face in it.
  player->Save();
  OnSeatChanged(seat);
  ShareFace(type, faceIndex, settings.m_szFaceFile);
  m_nEditedSeat = -1;
  RefreshSeats();
}

// Receives the result of the face dialog. Cancelled or not, the edited seat is forgotten, the
// dialog is disposed of and the seats are rebuilt. The choice is copied into the settings before
// the dialog goes.
void SettingsDialog::ApplyFaceChoice(int type, int faceIndex, const char* faceFile) {
  Player* edited = GetWorkingPlayer(m_nEditedSeat);
  if (type != HumanSettingsDialog::CANCELLED && edited) {
    GameSettings& settings = edited->GetSettings();
    settings.m_nPlayerType = type;
    settings.m_nPortraitIndex = faceIndex;
    std::snprintf(settings.m_szFaceFile, sizeof settings.m_szFaceFile, "%s",
                  type == PLAYER_FACE && faceFile ? faceFile : "");
    ShareFace(type, faceIndex, settings.m_szFaceFile);
  }
  m_nEditedSeat = -1;
  DisposeDialogSlot(g_poFaceChoiceDialog);
  RefreshSeats();
}

// After the normal handling, a mouse press on a computer's figure makes it speak, provided the
// players tab is checked and the shell lets characters speak in dialogs. The first figure hit
// answers and the search ends there.
void SettingsDialog::HandleEvent(kivEvent& event) {
  kivDialogBox::HandleEvent(event);
  if (event.m_nType != EVT_MOUSE_DOWN || (m_poPlayersTab && !m_poPlayersTab->IsChecked())) return;
  if (Shell* shell = GetShell(); shell && !shell->CharactersSpeakInDialogs()) return;
  for (Player* player : m_aWorking) {
    Character* character = player->GetCharacter();
    if (!player->IsComputer() || !character || !character->HitTest(event)) continue;
    LipSyncRequest request;
    request.seat = -1;
    request.situation = -1;
    // The rarer line is taken when RandomNumber(3) gives zero.
    request.alternativeSituation = RandomNumber(3) != 0 ? GREETING : GREETING_RARE;
    request.alternativeChance = 1.0;
    request.importance = 1.0;
    character->DoLipSyncComplete(request, nullptr, 0, -1, true);
    return;
  }
}

// ---------------------------------------------------------------------------
// OK.

void SettingsDialog::PressOk() {
  Shell* shell = GetShell();
  Room* room = GetCurrentRoom();
  if (!shell || !room) return;
  if (shell->GetSettingsDialogStyle().validatesPage && !room->HandleSettingsControl(this, FIRST_GAME_ID)) return;

  bool restart = false;
  // The comparison must be made before the seats are handed over, while the shell still has the
  // old table.
  const bool countChanged = CountSeatedPlayers() != shell->NumPlayersInGame();
  // If the game is over, a changed number of players restarts without asking, as there is no play
  // to lose. During play, going from 4 players to 3 asks first. With an unchanged number the room
  // decides through SettingsNeedRestart, and a yes there asks too, even after the game's end.
  if (room->IsGameOver() && countChanged) {
    restart = true;
  } else if ((!room->IsGameOver() && countChanged) || room->SettingsNeedRestart(this, FIRST_GAME_ID)) {
    if (ShowMessageBox(GetString("SID_SHELL_CHANGESWILLRESTART"), GetString("SID_SHELL_GAMEWILLRESTART"),
                       host::MBS_YESNO) == host::IDR_NO)
      return;
    restart = true;
  }

  room->ApplyPlayersPage(m_poPlayersTab, this, FIRST_GAME_ID);
  // Figures are deleted on both sides, the working copies' and the shell's, before any seat is
  // replaced.
  for (size_t seat = 0; seat < m_aWorking.size(); ++seat) {
    DeleteSeatCharacter(static_cast<int>(seat));
    if (Player* player = shell->GetPlayer(static_cast<int>(seat))) player->DeleteCharacter();
  }
  const int maxPlayers = shell->GetMaxPlayers(shell->GetCurRoom());
  for (int seat = 0; seat < static_cast<int>(m_aWorking.size()); ++seat) {
    Player* copy = m_aWorking[static_cast<size_t>(seat)];
    // The room's maximum divides the seats: with a maximum of 4 and 6 working seats, seats 0 to 3
    // receive their copies and seats 4 and 5 are emptied.
    if (seat < maxPlayers) {
      if (copy->IsHuman() && copy->GetProfilePath()[0]) copy->Save();
      room->SetSeatPlayer(seat, copy);
    } else if (Player* player = shell->GetPlayer(seat)) {
      player->Init(seat, PLAYER_EMPTY);
    }
  }
  const int number = shell->GetCurRoom();
  // The user is fetched after the seats were replaced, so the count lands in the settings now in
  // force. The range test keeps a room number outside the array from writing past it.
  if (Player* user = shell->GetUser(); user && number >= 0 && number < GameSettings::GAME_ROOMS)
    user->GetSettings().m_aNumPlayers[number] = static_cast<uint8_t>(CountSeatedPlayers());
  room->ApplySettingsPage(this, FIRST_GAME_ID);
  room->ShowHighScoresTag(true);
  // Saving waits for the player count and the room's settings page, so that both are in what is
  // saved.
  shell->SaveUser();

  for (Player* player : m_aWorking) room->OnPlayerSeated(player);
  room->CloseSettingsDialog();
  // The new game starts after the dialog is closed, and uses just the local room and restart, no
  // member of the dialog.
  if (restart) room->NewGame(true);
}

// ---------------------------------------------------------------------------
// The help line.

bool SettingsDialog::FindHelp(kivEvent& event, const char*& text, bool& warning) {
  Room* room = GetCurrentRoom();
  Shell* shell = GetShell();
  if (!room || !shell) return false;
  warning = false;
  // A null or hidden feature counts as not hit, so lookups for controls that don't exist can be
  // passed in directly.
  const auto under = [&event](kivFeature* feature) { return feature && !feature->IsHidden() && feature->ContainsEvent(event); };

  if (under(GetButton(ID_OK))) {
    const char* own = room->GetSettingsHelpItems();
    text = own ? own : GetString("SID_SHELL_SETTINGS_ROLLOVER1");
    return true;
  }
  if (under(GetButton(ID_CANCEL))) {
    const char* own = room->GetSettingsHelpKeys();
    text = own ? own : GetString("SID_SHELL_SETTINGS_ROLLOVER2");
    return true;
  }
  for (int seat = 0; seat < MAX_SEATS; ++seat) {
    kivButton* control = GetDropListButton(ID_FIRST_SEAT_CONTROL + seat);
    if (!control) control = GetButton(ID_FIRST_SEAT_CONTROL + seat);
    if (!under(control)) continue;
    // Seat 0 is dealt with before the test for disabled controls, because its control is disabled
    // from the start and has a text of its own. It is the one case that sets warning.
    if (seat == 0) {
      text = GetString("SID_SHELL_SETTINGS_ROLLOVER11");
      warning = true;
      return true;
    }
    if (!control->IsEnabled()) {
      RoomInterface* game = shell->GetCurrentRoomInterface();
      // For a disabled control the game may name the reason: kinds 11 to 13 become indexes 0 to 2,
      // so kind 12 gives ROLLOVER14. Any other kind, or no game at all, falls through to the
      // ordinary texts.
      const int kind = game ? game->GetHelpTopic() : -1;
      if (kind >= HELP_KIND_FIRST && kind <= HELP_KIND_LAST) {
        static const char* const kinds[] = {"SID_SHELL_SETTINGS_ROLLOVER13", "SID_SHELL_SETTINGS_ROLLOVER14",
                                            "SID_SHELL_SETTINGS_ROLLOVER15"};
        text = GetString(kinds[kind - HELP_KIND_FIRST]);
        return true;
      }
    }
    const char* label = control->GetLabelText();
    // The caption tells an empty seat from an occupied one, since LayOutSeat writes Add on the
    // drop list of an empty seat. For the rest the first match wins: a maximum of 2 humans and no
    // computers, with characters available, passes every test and ends at ROLLOVER5.
    if (label && std::strcmp(label, GetString("SID_SHELL_ADD")) == 0)
      text = GetString("SID_SHELL_SETTINGS_ROLLOVER3");
    else if (m_oCounts.maxHumans == 1)
      text = GetString("SID_SHELL_SETTINGS_ROLLOVER4");
    else if (m_oCounts.maxHumans == 0 || m_oCounts.maxComputers > 0)
      text = GetString("SID_SHELL_SETTINGS_ROLLOVER6");
    else if (shell->GetNumAICharacters() == 0)
      text = GetString("SID_SHELL_SETTINGS_ROLLOVER16");
    else
      text = GetString("SID_SHELL_SETTINGS_ROLLOVER5");
    return true;
  }
  // These three kinds of button differ only in their id range and text, so one loop over the seats
  // serves them all.
  const struct {
    int firstId;
    const char* sid;
  } kinds[] = {{ID_FIRST_FACE_BUTTON, "SID_SHELL_SETTINGS_ROLLOVER7"},
               {ID_FIRST_CLEAR_BUTTON, "SID_SHELL_SETTINGS_ROLLOVER8"},
               {ID_FIRST_BIO_BUTTON, "SID_SHELL_SETTINGS_ROLLOVER9"}};
  for (const auto& kind : kinds)
    for (int seat = 0; seat < MAX_SEATS; ++seat)
      if (under(GetButton(kind.firstId + seat))) {
        text = GetString(kind.sid);
        return true;
      }
  for (int seat = 0; seat < MAX_SEATS; ++seat)
    if (under(GetCheckBox(ID_FIRST_PREFERRED_BOX + seat))) {
      text = GetString("SID_SHELL_SETTINGS_ROLLOVER10");
      return true;
    }
  for (int id : {ID_FIRST_PAGE, ID_SECOND_PAGE}) {
    kivButton* button = GetButton(id);
    // The disabled button belongs to the page already on show and gets no text here.
    if (under(button) && button->IsEnabled()) {
      text = GetString("SID_SHELL_SETTINGS_ROLLOVER12");
      return true;
    }
  }
  return false;
}
