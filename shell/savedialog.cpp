/*
 * Builds and drives the dialog in both of its modes, with m_bSave choosing controls, positions and
 * help texts. Build creates the controls and then fills the list from the saver's numbered files,
 * and Open shows the result. In save mode the list and the name box follow each other: a selected
 * row writes its name into the box, and a typed name selects its row, with m_bBusy stopping the
 * echo. In restore mode a selected row loads its stored picture instead. The buttons hand the
 * dialog itself to the saver, which reads the name, path and picture back through the getters, so
 * the selection must be right before those calls.
 */
#include "shell/savedialog.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "host/host.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kiveditbox.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/bitmap.h"
#include "kivlib/platform/framebuffer.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/window.h"
#include "kivlib/kivevent.h"
#include "shell/dialogparts.h"
#include "shell/gamesaver.h"
#include "shell/room.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

// The view numbers are the card games' and go through dialogparts::ProductView before use.
// CANCEL_VIEW also serves the Delete button.
constexpr int DIALOG_VIEW = 3100245;
constexpr int DIALOG_WIDTH = 572;
constexpr int DIALOG_HEIGHT = 404;
constexpr int OK_VIEW = 3300229;
constexpr int CANCEL_VIEW = 3300222;
constexpr int NAME_BOX_VIEW = 3300233;
constexpr int THUMB_FRAME_VIEW = 3300244;
constexpr int LIST_VIEW = 3300216;

constexpr int TITLE_FONT = 73;
constexpr int TEXT_FONT = 31;
constexpr int HEADER_FONT = 47;
constexpr int BUTTON_FONT = 72;
constexpr int BUTTON_PRESSED_FONT = 75;
constexpr int BUTTON_DISABLED_FONT = 74;

constexpr int THUMB_PRIORITY = 3;

// Text ids share one range with those in the class, which takes 0, 1, 2 and 4, so 3 and 5 are used
// here. Ids are told apart by kind of control: view 0, text 0, list 0 and button 0 live side by
// side.
constexpr int ID_HEADER_TEXT = 5;
constexpr int ID_NAME_LABEL = 3;
constexpr int ID_FRAME_VIEW = 0;

}  // namespace

std::string FormatSaveTime(int64_t seconds) {
  static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const host::LocalTime t = host::ToLocalTime(seconds);
  // The weekday is worked out from the local calendar date, so it agrees with the printed day even
  // when the date in UTC is a different one.
  const std::chrono::weekday day{std::chrono::sys_days{std::chrono::year{t.year} /
                                                       std::chrono::month{static_cast<unsigned>(t.month)} /
                                                       std::chrono::day{static_cast<unsigned>(t.day)}}};
  // Twelve-hour clock: hours 0 and 12 both print as 12, and 15 prints as 03 with PM. The month
  // index is (month + 11) % 12, so January (1) gives 0 and December (12) gives 11.
  const int hour = t.hour % 12 == 0 ? 12 : t.hour % 12;
  char text[64];
  std::snprintf(text, sizeof text, "%s %s %02d, %d, %02d:%02d%s", kDays[day.c_encoding() % 7],
                kMonths[(t.month + 11) % 12], t.day, t.year, hour, t.minute, t.hour < 12 ? "AM" : "PM");
  return text;
}

int64_t SaveFileTime(const std::string& path) {
  std::string native = path;
  NormalizePath(native);
  std::error_code error;
  // The error_code overload reports a missing or unreadable file through error instead of
  // throwing, and the caller gets -1.
  const auto written = std::filesystem::last_write_time(host::NativePath(native), error);
  if (error) return -1;
  // The file clock may count from another epoch than 1970, so the time is converted to the system
  // clock before the seconds are taken.
  const auto system = std::chrono::file_clock::to_sys(written);
  return std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count();
}

// ---------------------------------------------------------------------------
void SavedGamesListBox::OnSelectionChanged() { m_rDialog.ShowSelection(); }

void FileNameEditBox::KeyPress(kivEvent& event) {
  // The text is copied, not just pointed to, because the base class may edit its buffer in place.
  // Keys that leave the text alone, such as caret moves, then cause no new match and keep the
  // list's selection.
  const std::string before = GetText();
  kivEditBox::KeyPress(event);
  if (before != GetText()) m_rDialog.MatchTypedName();
}

void SaveGameHelpGroupBox::HandleEvent(kivEvent& event) {
  HelpGroupBox::HandleEvent(event);
  // The base class handles the event first. UpdateRolloverHelp then sets the help text and its
  // result tells UpdateHelpBox whether a control was under the pointer.
  dialogparts::UpdateHelpBox(this, event, m_rDialog.UpdateRolloverHelp(event));
}

// ---------------------------------------------------------------------------
BitmapFeature::BitmapFeature(int width, int height) : m_poBitmap(new Bitmap(width, height)) {}

BitmapFeature::~BitmapFeature() { delete m_poBitmap; }

void BitmapFeature::Draw(const IntRect& rect) {
  if (!m_poPlane || IsHidden() || !m_poBitmap->GetData()) return;
  VWindow* surface = m_poPlane->GetSurface();
  FrameBuffer* buffer = surface ? surface->GetFrameBuffer() : nullptr;
  IntRect part;
  if (!buffer || !IntersectRects(part, rect, m_oRect)) return;
  // Both rectangles come from the clipped part, which is in plane coordinates: dest adds the
  // plane's position, source subtracts the feature's own corner. With the feature at x 334, the
  // plane at x 100 and a redraw starting at x 350, dest starts at 450 and source at 16.
  const IntRect dest{part.left + m_poPlane->GetX(), part.top + m_poPlane->GetY(), part.right + m_poPlane->GetX(),
                     part.bottom + m_poPlane->GetY()};
  const IntRect source{part.left - m_oRect.left, part.top - m_oRect.top, part.right - m_oRect.left,
                       part.bottom - m_oRect.top};
  m_poBitmap->Draw(buffer, dest, source);
}

// Copies whatever the window shows at that moment, so it has to run before the dialog is shown or
// the dialog would be in the picture. Without a window or frame buffer the bitmap stays as it was.
void BitmapFeature::CaptureScreen() {
  VWindow* window = gApp ? gApp->m_poWindow : nullptr;
  FrameBuffer* buffer = window ? window->GetFrameBuffer() : nullptr;
  if (buffer) buffer->ScaleToBitmap(m_poBitmap, 1.0, 1.0);
}

// ---------------------------------------------------------------------------
SaveRestoreDialog::SaveRestoreDialog(bool save) : kivDialogBox(true, nullptr), m_bSave(save) {}

// The dialog frees the picture feature itself, and the feature frees its bitmap. Before Build the
// pointer is null and the delete does nothing.
SaveRestoreDialog::~SaveRestoreDialog() { delete m_poThumbnail; }

// The values are positional and must keep the order of the fields in SaveDialogLayout. Pairs hold
// save mode first: OK is at x 374 when saving, but at 284 when restoring, where Cancel moves to
// 374 to leave 464 for Delete.
const SaveDialogLayout& SaveRestoreDialog::CardGamesLayout() {
  // The list on the left under the name box, the picture of the table on
  // the right with the save's name and time under it, the help under the
  // list, the buttons along the bottom.
  static const SaveDialogLayout layout = {DIALOG_WIDTH,
                                          DIALOG_HEIGHT,
                                          {10, 3, DIALOG_WIDTH - 20, 26},
                                          JUSTIFY_CENTER | JUSTIFY_VCENTER,
                                          362,
                                          {374, 284},
                                          {464, 374},
                                          464,
                                          20,
                                          {96, 44},
                                          27,
                                          2,
                                          20,
                                          40,
                                          20,
                                          60,
                                          330,
                                          58,
                                          334,
                                          62,
                                          {334, 228, SAVED_GAME_THUMB_WIDTH, 18},
                                          {334, 250, SAVED_GAME_THUMB_WIDTH, 18},
                                          {334, 268, SAVED_GAME_THUMB_WIDTH, 18},
                                          {3, 352, DIALOG_WIDTH - 6, 0},
                                          {0, 0, 0, 0},
                                          {20, 262, 290, 88}};
  return layout;
}

// Call once, before Open. The order matters: the texts and the picture must exist before a row is
// selected, since showing a selection writes into them.
void SaveRestoreDialog::Build() {
  Shell* shell = GetShell();
  const SaveDialogLayout& at = shell ? shell->GetSaveDialogLayout() : CardGamesLayout();
  // Index into the layout's two-element arrays: 0 for saving, 1 for restoring. The card games'
  // list starts at y 96 when saving, below the name box, and at 44 when restoring.
  const int mode = m_bSave ? 0 : 1;
  dialogparts::SetPanel(this, dialogparts::ProductView(DIALOG_VIEW), at.width, at.height);
  AddText(nullptr, ID_TITLE_TEXT, GetString(m_bSave ? "SID_SHELL_SAVEGAME" : "SID_SHELL_RESTOREGAME"), TITLE_FONT,
          at.title.width, at.title.height, at.title.x, at.title.y, 1, at.titleJustify, -1);

  const int listY = at.listY[mode];
  if (m_bSave) {
    AddText(nullptr, ID_NAME_LABEL, GetString("SID_SHELL_SAVEGAMEAS_COLON"), TEXT_FONT, 240, 18, at.nameLabelX,
            at.nameLabelY, 2, JUSTIFY_LEFT | JUSTIFY_VCENTER, -1);
    m_poNameBox = new FileNameEditBox(*this);
    AddEditBox(m_poNameBox, ID_NAME_BOX, dialogparts::ProductView(NAME_BOX_VIEW), at.nameBoxX, at.nameBoxY, "",
               TEXT_FONT, 220, 18, 6, 4, 2, SAVED_GAME_NAME_MAX, JUSTIFY_LEFT | JUSTIFY_VCENTER);
    // A name never runs out of its box.
    m_poNameBox->SetMaxWidth(220);
    SetFocus(m_poNameBox);
  }
  m_poList = new SavedGamesListBox(*this);
  dialogparts::AddRowsList(this, m_poList, ID_LIST, dialogparts::ProductView(LIST_VIEW), at.listX, listY, 6, 2);
  AddText(nullptr, ID_HEADER_TEXT, GetString("SID_SHELL_SAVEDGAMES_COLON"), HEADER_FONT, 200, 20, at.headerX,
          listY + at.headerDy, 8, JUSTIFY_LEFT | JUSTIFY_VCENTER, -1);
  // Shown only for restoring while rewards are on. In the card games' layout it spans y 184 to 254
  // (44 + 140, height 70), just above the help box at 262.
  if (!m_bSave && shell && shell->AreRewardsEnabled())
    AddText(nullptr, -1, GetString("SID_SHELL_REWARDS_RESTORE_WARNING"), TEXT_FONT, 290, 70, at.listX, listY + 140, 2,
            JUSTIFY_LEFT | JUSTIFY_TOP, -1);

  AddView(nullptr, ID_FRAME_VIEW, dialogparts::ProductView(THUMB_FRAME_VIEW), at.frameX, at.frameY, 2, 0, 255, false);
  m_poThumbnail = new BitmapFeature(SAVED_GAME_THUMB_WIDTH, SAVED_GAME_THUMB_HEIGHT);
  MakeWidgetPart(m_poThumbnail);
  m_poThumbnail->SetPlane(this);
  m_poThumbnail->InitRect(SAVED_GAME_THUMB_WIDTH, SAVED_GAME_THUMB_HEIGHT, at.thumbX, at.thumbY, THUMB_PRIORITY, -1);
  // The dialog is not shown yet, so the frame buffer still holds the plain table. Restoring leaves
  // the picture to ShowSelection.
  if (m_bSave) m_poThumbnail->CaptureScreen();
  AddText(nullptr, ID_NAME_TEXT, "", TEXT_FONT, at.nameText.width, at.nameText.height, at.nameText.x, at.nameText.y,
          2, JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  AddText(nullptr, ID_SAVED_ON_TEXT, "", TEXT_FONT, at.savedOnText.width, at.savedOnText.height, at.savedOnText.x,
          at.savedOnText.y, 2, JUSTIFY_LEFT | JUSTIFY_VCENTER, -1);
  AddText(nullptr, ID_TIME_TEXT, "", TEXT_FONT, at.timeText.width, at.timeText.height, at.timeText.x, at.timeText.y,
          2, JUSTIFY_LEFT | JUSTIFY_VCENTER, -1);
  dialogparts::AddSeparator(this, at.separator.x, at.separator.y, at.separator.width, false);
  if (at.upright.height > 0) dialogparts::AddSeparator(this, at.upright.x, at.upright.y, at.upright.height, true);
  m_poHelpBox = new SaveGameHelpGroupBox(*this);
  dialogparts::CreateHelpBox(this, m_poHelpBox, at.help.x, at.help.y, at.help.width, at.help.height);

  // Each button also gets a key: 13 (Enter) for OK, 27 (Escape) for Cancel and 127 (Delete) for
  // Delete.
  auto button = [this, &at](int id, int view, int x, const char* sid, char key) {
    AddButton(nullptr, id, dialogparts::ProductView(view), x, at.buttonY, 2, GetString(sid), BUTTON_FONT,
              BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, key);
  };
  button(ID_OK, OK_VIEW, at.okX[mode], "SID_GENERIC_OK", '\r');
  button(ID_CANCEL, CANCEL_VIEW, at.cancelX[mode], "SID_GENERIC_CANCEL", 27);
  if (!m_bSave) button(ID_DELETE, CANCEL_VIEW, at.deleteX, "SID_GENERIC_DELETE", 127);

  FillList();
  // Saving starts with no row selected, because selecting one would put its name into the name
  // box.
  if (!m_bSave && m_poList->GetNumItems() > 0) m_poList->Select(0, true);
}

void SaveRestoreDialog::FillList() {
  Shell* shell = GetShell();
  if (!shell) return;
  GameSaver& saver = shell->GetSaver();
  // Tries every save number, so gaps left by deleted games do no harm. Sorting afterwards means a
  // row's position says nothing about its save number; the path kept in the item is what
  // identifies the file.
  for (int number = 0; number < MAX_SAVED_GAMES; ++number) {
    std::string path = saver.MakeSaveFileName(number);
    std::string name;
    // A damaged saved game is listed for restoring, so the player sees it
    // and may set it aside; saving never writes over it.
    const GameSaver::Listing listing = saver.ListSavedGame(path, name);
    if (listing == GameSaver::Listing::LISTED || (listing == GameSaver::Listing::DAMAGED && !m_bSave))
      m_poList->AddItem(new SavedGameListText(path, listing == GameSaver::Listing::DAMAGED), name.c_str(), -1, number);
  }
  m_poList->SortItems();
}

void SaveRestoreDialog::Open() {
  // Damaged saves count too, so a player whose only saves are damaged still gets the dialog. The
  // count comes from the list, so before Build it would be 0.
  if (!m_bSave && GetSavedGameCount() == 0) {
    ShowMessageBox(GetString("SID_SHELL_NOSAVEDGAMES"), GetString("SID_GENERIC_RESTORE"), host::MBS_OK);
    Close();
    return;
  }
  Show();
  // In save mode the captured screen is shown from the start; in restore mode ShowSelection
  // decides whether there is a picture to show.
  if (m_bSave) m_poThumbnail->Show();
}

// Closing goes through the room, which manages the dialog; without a current room nothing happens.
// Callers here touch no member afterwards, and new code should keep it that way.
void SaveRestoreDialog::Close() {
  if (Room* room = GetCurrentRoom()) room->CloseSaveRestoreDialog();
}

// ---------------------------------------------------------------------------
void SaveRestoreDialog::ButtonClicked(int id) {
  Shell* shell = GetShell();
  if (!shell) return;
  GameSaver& saver = shell->GetSaver();
  switch (id) {
    case ID_OK:
      if (m_bSave) {
        if (m_poNameBox->GetText()[0] == '\0') m_poNameBox->SetCaretIndex(0);
        // Matches once more, so the list's selection agrees with the name in the box when the
        // saver looks at it, even if the text was set without a key press.
        MatchTypedName();
        saver.OnSaveButton(*this);
        // A refused name keeps the dialog open; once the save is under way
        // the saver has hidden it.
        if (IsHidden()) Close();
      } else if (IsSelectionDamaged()) {
        // A damaged save is not restored. The row goes only when the saver reports that the file
        // was set aside; otherwise the dialog stays as it was.
        if (saver.OfferToSetAside(*this)) RemoveSelectedRow();
      } else {
        saver.OnRestoreButton(*this);
        Close();
      }
      break;
    case ID_CANCEL:
      Close();
      break;
    case ID_DELETE: {
      if (m_bSave || !HasSelection()) break;
      if (ShowMessageBox(GetString("SID_GENERIC_AREYOUSURE"), GetString("SID_GENERIC_DELETE"), host::MBS_YESNO) !=
          host::IDR_YES)
        break;
      // The file goes before the row, because the selected row holds the path the saver needs.
      saver.DeleteSavedGame(*this);
      RemoveSelectedRow();
      break;
    }
    default:
      break;
  }
}

void SaveRestoreDialog::RemoveSelectedRow() {
  m_poList->RemoveItem(m_poList->GetSelection(), nullptr);
  if (m_poList->GetNumItems() > 0) {
    m_poList->Select(0, true);
    return;
  }
  if (kivButton* remove = GetButton(ID_DELETE)) remove->Disable();
  Close();
}

void SaveRestoreDialog::ListChanged(int id) {
  // m_bBusy marks list changes made by MatchTypedName itself. Without the check, clearing the
  // selection there would come back here and refresh the texts halfway.
  if (id != ID_LIST || m_bBusy) return;
  m_poList->OnSelectionChanged();
}

void SaveRestoreDialog::ClearSelectionTexts() {
  SetText(ID_TIME_TEXT, "");
  SetText(ID_SAVED_ON_TEXT, "");
  SetText(ID_NAME_TEXT, "");
}

void SaveRestoreDialog::ShowSelection() {
  // With nothing selected the cast gives null and the texts are emptied.
  auto* item = dynamic_cast<SavedGameListText*>(m_poList->GetSelectedItem());
  if (!item) {
    ClearSelectionTexts();
    return;
  }
  const int64_t seconds = SaveFileTime(item->GetPath());
  SetText(ID_TIME_TEXT, seconds < 0 ? "" : FormatSaveTime(seconds).c_str());
  SetText(ID_SAVED_ON_TEXT, GetString("SID_SHELL_SAVEDON_COLON"));
  SetText(ID_NAME_TEXT, item->GetText());
  if (m_bSave) {
    // The box is changed under m_bBusy so that MatchTypedName, if it is reached from here, returns
    // at once instead of clearing the row just selected. Returning early also keeps the captured
    // screen as the picture.
    m_bBusy = true;
    m_poNameBox->SetText(item->GetText());
    m_poNameBox->SetCaretIndex(static_cast<int>(std::strlen(item->GetText())));
    m_bBusy = false;
    return;
  }
  // The stored picture of the selected save; a damaged one shows none.
  SavedGameHeader header;
  Shell* shell = GetShell();
  // Hidden first, so a damaged save or a header that cannot be read leaves no picture of the
  // previously selected save on view.
  m_poThumbnail->Hide();
  if (!item->IsDamaged() && shell && shell->GetSaver().ReadSavedGameHeader(*this, header)) {
    std::memcpy(m_poThumbnail->GetBitmap()->GetData(), header.thumbnail.data(), SAVED_GAME_THUMB_BYTES);
    m_poThumbnail->Show();
  }
}

// Does nothing when restoring, as there is no name box. The old selection is dropped silently,
// then an exact match is selected, which leads on to ShowSelection; with no match the texts are
// emptied. Typing on from "Game" to "Game2" thus deselects "Game" and selects "Game2" only if it
// exists.
void SaveRestoreDialog::MatchTypedName() {
  if (!m_poNameBox || m_bBusy) return;
  m_bBusy = true;
  m_poList->ClearSelection();
  m_bBusy = false;
  const int row = FindSavedGame(m_poNameBox->GetText());
  // Row 0 is a valid match, so the test is against -1.
  if (row != -1)
    m_poList->Select(row, true);
  else
    ClearSelectionTexts();
}

bool SaveRestoreDialog::UpdateRolloverHelp(kivEvent& event) {
  kivFeature* fifth = m_bSave ? static_cast<kivFeature*>(m_poNameBox) : GetButton(ID_DELETE);
  // Save mode uses keys 1 to 5 and restore mode 6 to 10, in the order OK, Cancel, list, picture
  // and then name box or Delete. For restoring, first is 6, so OK takes kKeys[5], which is
  // ROLLOVER6.
  const int first = m_bSave ? 1 : 6;
  static const char* const kKeys[] = {
      "SID_SHELL_SAVEGAME_ROLLOVER1", "SID_SHELL_SAVEGAME_ROLLOVER2", "SID_SHELL_SAVEGAME_ROLLOVER3",
      "SID_SHELL_SAVEGAME_ROLLOVER4", "SID_SHELL_SAVEGAME_ROLLOVER5", "SID_SHELL_SAVEGAME_ROLLOVER6",
      "SID_SHELL_SAVEGAME_ROLLOVER7", "SID_SHELL_SAVEGAME_ROLLOVER8", "SID_SHELL_SAVEGAME_ROLLOVER9",
      "SID_SHELL_SAVEGAME_ROLLOVER10"};
  return dialogparts::ShowRollover(m_poHelpBox, event,
                                   {{GetButton(ID_OK), kKeys[first - 1]},
                                    {GetButton(ID_CANCEL), kKeys[first]},
                                    {m_poList, kKeys[first + 1]},
                                    {m_poThumbnail, kKeys[first + 2]},
                                    {fifth, kKeys[first + 3]}});
}

// ---------------------------------------------------------------------------
const char* SaveRestoreDialog::GetTypedName() { return m_poNameBox ? m_poNameBox->GetText() : ""; }

int SaveRestoreDialog::GetSavedGameCount() { return m_poList ? m_poList->GetNumItems() : 0; }

int SaveRestoreDialog::FindSavedGame(const char* name) {
  // A null or empty name finds no row, as does a call before the list exists.
  return m_poList && name && name[0] ? m_poList->FindItem(name) : -1;
}

void SaveRestoreDialog::SelectRow(int row) {
  if (m_poList) m_poList->Select(row, true);
}

bool SaveRestoreDialog::HasSelection() { return m_poList && m_poList->GetSelectedItem() != nullptr; }

const char* SaveRestoreDialog::GetSelectedPath() {
  auto* item = m_poList ? dynamic_cast<SavedGameListText*>(m_poList->GetSelectedItem()) : nullptr;
  if (!item) {
    Assert("false", __FILE__, __LINE__);
    return "x";
  }
  // The pointer leads into the row's own string, so it is good only while that row stays in the
  // list; copy it before removing the row.
  return item->GetPath().c_str();
}

const uint8_t* SaveRestoreDialog::GetThumbnail() const {
  // Static, so the pointer returned for a missing or unsuitable bitmap stays good. Otherwise the
  // caller gets the live pixels, which change with the selection when restoring and go away with
  // the dialog.
  static const std::vector<uint8_t> blank(SAVED_GAME_THUMB_BYTES, 0);
  Bitmap* bitmap = m_poThumbnail ? m_poThumbnail->GetBitmap() : nullptr;
  // The bitmap's rows are 852 bytes without padding: the stored layout.
  if (!bitmap || !bitmap->GetData() || bitmap->GetStride() != SAVED_GAME_THUMB_WIDTH * 4) return blank.data();
  return bitmap->GetData();
}

bool SaveRestoreDialog::IsSelectionDamaged() {
  auto* item = m_poList ? dynamic_cast<SavedGameListText*>(m_poList->GetSelectedItem()) : nullptr;
  // False when no row is selected.
  return item && item->IsDamaged();
}
