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

constexpr int DIALOG_VIEW = 3100245;
constexpr int DIALOG_WIDTH = 572;
constexpr int DIALOG_HEIGHT = 404;
constexpr int OK_VIEW = 3300229;
constexpr int CANCEL_VIEW = 3300222;
constexpr int NAME_BOX_VIEW = 3300233;
constexpr int THUMB_FRAME_VIEW = 3300244;
constexpr int LIST_VIEW = 3300216;
constexpr int LIST_FORWARD_ARROW = 3300204;
constexpr int LIST_BACK_ARROW = 3300203;
constexpr int LIST_THUMB = 3300207;
constexpr int LIST_SELECTION = 3300217;

constexpr int TITLE_FONT = 73;
constexpr int TEXT_FONT = 31;
constexpr int HEADER_FONT = 47;
constexpr int MARKED_FONT = 69;
constexpr int DISABLED_FONT = 66;
constexpr int BUTTON_FONT = 72;
constexpr int BUTTON_PRESSED_FONT = 75;
constexpr int BUTTON_DISABLED_FONT = 74;

constexpr int THUMB_X = 334;
constexpr int THUMB_Y = 62;
constexpr int THUMB_PRIORITY = 3;
constexpr int LIST_X = 20;
constexpr int BUTTON_Y = 362;
constexpr int HELP_Y = 262;
constexpr int HELP_WIDTH = 290;
constexpr int HELP_HEIGHT = 88;

constexpr int ID_HEADER_TEXT = 5;
constexpr int ID_NAME_LABEL = 3;
constexpr int ID_FRAME_VIEW = 0;

}  // namespace

std::string FormatSaveTime(int64_t seconds) {
  static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const host::LocalTime t = host::ToLocalTime(seconds);
  const std::chrono::weekday day{std::chrono::sys_days{std::chrono::year{t.year} /
                                                       std::chrono::month{static_cast<unsigned>(t.month)} /
                                                       std::chrono::day{static_cast<unsigned>(t.day)}}};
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
  const auto written = std::filesystem::last_write_time(host::NativePath(native), error);
  if (error) return -1;
  const auto system = std::chrono::file_clock::to_sys(written);
  return std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count();
}

// ---------------------------------------------------------------------------
void SavedGamesListBox::OnSelectionChanged() { m_rDialog.ShowSelection(); }

void FileNameEditBox::KeyPress(kivEvent& event) {
  const std::string before = GetText();
  kivEditBox::KeyPress(event);
  if (before != GetText()) m_rDialog.MatchTypedName();
}

void SaveGameHelpGroupBox::HandleEvent(kivEvent& event) {
  HelpGroupBox::HandleEvent(event);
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
  const IntRect dest{part.left + m_poPlane->GetX(), part.top + m_poPlane->GetY(), part.right + m_poPlane->GetX(),
                     part.bottom + m_poPlane->GetY()};
  const IntRect source{part.left - m_oRect.left, part.top - m_oRect.top, part.right - m_oRect.left,
                       part.bottom - m_oRect.top};
  m_poBitmap->Draw(buffer, dest, source);
}

void BitmapFeature::CaptureScreen() {
  VWindow* window = gApp ? gApp->m_poWindow : nullptr;
  FrameBuffer* buffer = window ? window->GetFrameBuffer() : nullptr;
  if (buffer) buffer->ScaleToBitmap(m_poBitmap, 1.0, 1.0);
}

// ---------------------------------------------------------------------------
SaveRestoreDialog::SaveRestoreDialog(bool save) : kivDialogBox(true, nullptr), m_bSave(save) {}

SaveRestoreDialog::~SaveRestoreDialog() { delete m_poThumbnail; }

void SaveRestoreDialog::Build() {
  SetPicture(DIALOG_VIEW, 0);
  if (!m_poBackground || m_poBackground->GetWidth() <= 0) {
    SetSize(DIALOG_WIDTH, DIALOG_HEIGHT);
    SetBackgroundColor(246, 240, 222);
  }
  AddText(nullptr, ID_TITLE_TEXT, GetString(m_bSave ? "SID_SHELL_SAVEGAME" : "SID_SHELL_RESTOREGAME"), TITLE_FONT,
          DIALOG_WIDTH - 20, 26, 10, 3, 1, JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);

  int listY = 44;
  if (m_bSave) {
    AddText(nullptr, ID_NAME_LABEL, GetString("SID_SHELL_SAVEGAMEAS_COLON"), TEXT_FONT, 240, 18, LIST_X, 40, 2,
            JUSTIFY_LEFT | JUSTIFY_VCENTER, -1);
    m_poNameBox = new FileNameEditBox(*this);
    AddEditBox(m_poNameBox, ID_NAME_BOX, NAME_BOX_VIEW, LIST_X, 60, "", TEXT_FONT, 220, 18, 6, 4, 2,
               SAVED_GAME_NAME_MAX, JUSTIFY_LEFT | JUSTIFY_VCENTER);
    // A name never runs out of its box.
    m_poNameBox->SetMaxWidth(220);
    SetFocus(m_poNameBox);
    listY = 96;
  }
  m_poList = new SavedGamesListBox(*this);
  AddListBox(m_poList, ID_LIST, LIST_VIEW, LIST_X, listY, 2, 0, LIST_FORWARD_ARROW, 211, 108,
                        LIST_BACK_ARROW, 211, 22, LIST_THUMB, 211, 38, 88, 211, 38, 18, 70, 7, 24, 200, 16, 6,
                        TEXT_FONT, MARKED_FONT, DISABLED_FONT, 0, 0, 0, LIST_SELECTION);
  AddText(nullptr, ID_HEADER_TEXT, GetString("SID_SHELL_SAVEDGAMES_COLON"), HEADER_FONT, 200, 20, LIST_X + 7,
          listY + 2, 8, JUSTIFY_LEFT | JUSTIFY_VCENTER, -1);
  Shell* shell = GetShell();
  if (!m_bSave && shell && shell->AreRewardsEnabled())
    AddText(nullptr, -1, GetString("SID_SHELL_REWARDS_RESTORE_WARNING"), TEXT_FONT, 290, 70, LIST_X, listY + 140, 2,
            JUSTIFY_LEFT | JUSTIFY_TOP, -1);

  AddView(nullptr, ID_FRAME_VIEW, THUMB_FRAME_VIEW, THUMB_X - 4, THUMB_Y - 4, 2, 0, 255, false);
  m_poThumbnail = new BitmapFeature(SAVED_GAME_THUMB_WIDTH, SAVED_GAME_THUMB_HEIGHT);
  MakeWidgetPart(m_poThumbnail);
  m_poThumbnail->SetPlane(this);
  m_poThumbnail->InitRect(SAVED_GAME_THUMB_WIDTH, SAVED_GAME_THUMB_HEIGHT, THUMB_X, THUMB_Y, THUMB_PRIORITY, -1);
  if (m_bSave) m_poThumbnail->CaptureScreen();
  AddText(nullptr, ID_NAME_TEXT, "", TEXT_FONT, SAVED_GAME_THUMB_WIDTH, 18, THUMB_X, THUMB_Y + 166, 2,
          JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  AddText(nullptr, ID_SAVED_ON_TEXT, "", TEXT_FONT, SAVED_GAME_THUMB_WIDTH, 18, THUMB_X, THUMB_Y + 188, 2,
          JUSTIFY_LEFT | JUSTIFY_VCENTER, -1);
  AddText(nullptr, ID_TIME_TEXT, "", TEXT_FONT, SAVED_GAME_THUMB_WIDTH, 18, THUMB_X, THUMB_Y + 206, 2,
          JUSTIFY_LEFT | JUSTIFY_VCENTER, -1);
  dialogparts::AddSeparator(this, 3, BUTTON_Y - 10, DIALOG_WIDTH - 6, false);
  m_poHelpBox = new SaveGameHelpGroupBox(*this);
  dialogparts::CreateHelpBox(this, m_poHelpBox, LIST_X, HELP_Y, HELP_WIDTH, HELP_HEIGHT);

  auto button = [this](int id, int view, int x, const char* sid, char key) {
    AddButton(nullptr, id, view, x, BUTTON_Y, 2, GetString(sid), BUTTON_FONT, BUTTON_PRESSED_FONT,
              BUTTON_DISABLED_FONT, -1, key);
  };
  button(ID_OK, OK_VIEW, m_bSave ? 374 : 284, "SID_GENERIC_OK", '\r');
  button(ID_CANCEL, CANCEL_VIEW, m_bSave ? 464 : 374, "SID_GENERIC_CANCEL", 27);
  if (!m_bSave) button(ID_DELETE, CANCEL_VIEW, 464, "SID_GENERIC_DELETE", 127);

  FillList();
  if (!m_bSave && m_poList->GetNumItems() > 0) m_poList->Select(0, true);
}

void SaveRestoreDialog::FillList() {
  Shell* shell = GetShell();
  if (!shell) return;
  GameSaver& saver = shell->GetSaver();
  for (int number = 0; number < MAX_SAVED_GAMES; ++number) {
    std::string path = saver.MakeSaveFileName(number);
    std::string name;
    if (saver.ReadSavedGameName(path, name)) m_poList->AddItem(new SavedGameListText(path), name.c_str(), -1, number);
  }
  m_poList->SortItems();
}

void SaveRestoreDialog::Open() {
  if (!m_bSave && GetSavedGameCount() == 0) {
    ShowMessageBox(GetString("SID_SHELL_NOSAVEDGAMES"), GetString("SID_GENERIC_RESTORE"), host::MBS_OK);
    Close();
    return;
  }
  Show();
  if (m_bSave) m_poThumbnail->Show();
}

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
        MatchTypedName();
        saver.OnSaveButton(*this);
        // A refused name keeps the dialog open; once the save is under way
        // the saver has hidden it.
        if (IsHidden()) Close();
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
      saver.DeleteSavedGame(*this);
      m_poList->RemoveItem(m_poList->GetSelection(), nullptr);
      if (m_poList->GetNumItems() > 0) {
        m_poList->Select(0, true);
      } else {
        if (kivButton* remove = GetButton(ID_DELETE)) remove->Disable();
        Close();
      }
      break;
    }
    default:
      break;
  }
}

void SaveRestoreDialog::ListChanged(int id) {
  if (id != ID_LIST || m_bBusy) return;
  m_poList->OnSelectionChanged();
}

void SaveRestoreDialog::ClearSelectionTexts() {
  SetText(ID_TIME_TEXT, "");
  SetText(ID_SAVED_ON_TEXT, "");
  SetText(ID_NAME_TEXT, "");
}

void SaveRestoreDialog::ShowSelection() {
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
    m_bBusy = true;
    m_poNameBox->SetText(item->GetText());
    m_poNameBox->SetCaretIndex(static_cast<int>(std::strlen(item->GetText())));
    m_bBusy = false;
    return;
  }
  // The stored picture of the selected save.
  SavedGameHeader header;
  Shell* shell = GetShell();
  m_poThumbnail->Hide();
  if (shell && shell->GetSaver().ReadSavedGameHeader(*this, header)) {
    std::memcpy(m_poThumbnail->GetBitmap()->GetData(), header.thumbnail.data(), SAVED_GAME_THUMB_BYTES);
    m_poThumbnail->Show();
  }
}

void SaveRestoreDialog::MatchTypedName() {
  if (!m_poNameBox || m_bBusy) return;
  m_bBusy = true;
  m_poList->ClearSelection();
  m_bBusy = false;
  const int row = FindSavedGame(m_poNameBox->GetText());
  if (row != -1)
    m_poList->Select(row, true);
  else
    ClearSelectionTexts();
}

bool SaveRestoreDialog::UpdateRolloverHelp(kivEvent& event) {
  kivFeature* fifth = m_bSave ? static_cast<kivFeature*>(m_poNameBox) : GetButton(ID_DELETE);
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
  return item->GetPath().c_str();
}

const uint8_t* SaveRestoreDialog::GetThumbnail() const {
  static const std::vector<uint8_t> blank(SAVED_GAME_THUMB_BYTES, 0);
  Bitmap* bitmap = m_poThumbnail ? m_poThumbnail->GetBitmap() : nullptr;
  // The bitmap's rows are 852 bytes without padding: the stored layout.
  if (!bitmap || !bitmap->GetData() || bitmap->GetStride() != SAVED_GAME_THUMB_WIDTH * 4) return blank.data();
  return bitmap->GetData();
}
