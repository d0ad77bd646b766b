/*
 * Runs the two dialogs that the face creator opens over itself: one picks a saved face to load,
 * the other asks whether a changed face is added as a new one or written over the old. Both share
 * the same background, title and button helpers. Neither touches the creator's face itself; each
 * reports back through the global creator pointer, which is tested before use because the creator
 * may not be there. The load dialog hands over a file name, or null for a cancel. The version
 * dialog closes, saves through the creator and then repeats the command that was waiting.
 */
#include "shell/facedialogs.h"

#include <strings.h>

#include <cstdio>
#include <string>
#include <utility>

#include "host/host.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/services.h"
#include "shell/dialogparts.h"
#include "shell/facecreator.h"
#include "shell/gamesettings.h"
#include "shell/room.h"
#include "shell/shelldialogs.h"
#include "shell/util.h"

// Each pointer is set by its dialog's constructor and cleared by its destructor, so it is null
// while no such dialog exists.
LoadFaceDialog* g_poLoadFaceDialog = nullptr;
WhichFaceVersionDialog* g_poFaceVersionDialog = nullptr;

namespace {

constexpr int DIALOG_PICTURE = 3100242;
constexpr int OK_VIEW = 3300229;
constexpr int BUTTON_VIEW = 3300222;
constexpr int FRAME_VIEW = 3300232;
constexpr int TEXT_FONT = 31;
constexpr int TITLE_FONT = 73;
constexpr int BUTTON_FONT = 72;
constexpr int BUTTON_PRESSED_FONT = 75;
constexpr int BUTTON_DISABLED_FONT = 74;
constexpr int OLD_FACE_X = 40;
constexpr int NEW_FACE_X = 195;
constexpr int FACE_Y = 38;

// The plain look of the two dialogs when their picture is missing.
void GiveBackground(kivDialogBox* dialog) {
  dialog->SetPicture(dialogparts::ProductView(DIALOG_PICTURE), 0);
  // The size is tested after the picture is set, so the fixed size and colour apply only when the
  // picture gave no width.
  if (dialog->GetWidth() <= 0) {
    dialog->SetSize(336, 262);
    dialog->SetBackgroundColor(246, 240, 222);
  }
}

void AddTitleAndRules(kivDialogBox* dialog, const char* titleSid) {
  dialog->AddText(nullptr, -1, GetString(titleSid), TITLE_FONT, 322, 25, 3, 3, 1, JUSTIFY_RIGHT | JUSTIFY_VCENTER, -1);
  int red, green, blue;
  dialogparts::FrameColour(red, green, blue);
  dialog->AddRect(nullptr, -1, 329, 1, 3, 218, 1, red, green, blue, red, green, blue);
  dialog->AddRect(nullptr, -1, 329, 1, 4, 219, 1, red, green, blue, red, green, blue);
}

// The last argument is the button's key: '\r' for Enter, 27 for Escape, 0 for none.
kivButton* AddDialogButton(kivDialogBox* dialog, int id, int view, int x, const char* textSid, int key) {
  return dialog->AddButton(nullptr, id, dialogparts::ProductView(view), x, 225, 2, GetString(textSid), BUTTON_FONT, BUTTON_PRESSED_FONT,
                           BUTTON_DISABLED_FONT, -1, key);
}

}  // namespace

// ---------------------------------------------------------------------------
LoadFaceDialog::LoadFaceDialog() {
  GiveBackground(this);
  g_poLoadFaceDialog = this;
}

LoadFaceDialog::~LoadFaceDialog() {
  // The test keeps an older dialog, destroyed late, from clearing the pointer of a newer one.
  if (g_poLoadFaceDialog == this) g_poLoadFaceDialog = nullptr;
}

int LoadFaceDialog::GetDeleteButtonX() { return 122; }
int LoadFaceDialog::GetDeleteButtonY() { return 185; }
int LoadFaceDialog::GetFaceListX() { return 85; }
int LoadFaceDialog::GetFaceListY() { return 43; }

void LoadFaceDialog::Init() {
  FaceChoiceDialog::Init();
  AddTitleAndRules(this, "SID_SHELL_LOADFACE");
  AddDialogButton(this, ID_LOAD, OK_VIEW, 80, "SID_SHELL_LOAD", '\r');
  AddDialogButton(this, ID_CANCEL, BUTTON_VIEW, 170, "SID_GENERIC_CANCEL", 27);
  // Starts on the face being edited; without a creator the name is empty.
  SelectFace(PLAYER_FACE, 0, g_poFaceCreatorDialog ? g_poFaceCreatorDialog->GetFaceFile() : "", true);
}

// The base class handles the click first, so the selection read afterwards includes any change it
// made. Load is then enabled or disabled to match, whichever control was clicked.
void LoadFaceDialog::ButtonClicked(int id) {
  FaceChoiceDialog::ButtonClicked(id);
  const char* selected = m_poFaceList ? m_poFaceList->GetSelectedName() : nullptr;
  if (kivButton* load = GetButton(ID_LOAD)) {
    if (selected)
      load->Enable();
    else
      load->Disable();
  }
  if (id == ID_LOAD && selected) {
    // The copy keeps the name valid even if closing frees the list that it came from.
    const std::string name = selected;
    if (g_poFaceCreatorDialog) g_poFaceCreatorDialog->CloseLoadDialog(name.c_str());
  } else if (id == ID_CANCEL) {
    if (g_poFaceCreatorDialog) g_poFaceCreatorDialog->CloseLoadDialog(nullptr);
  }
}

void LoadFaceDialog::OnFaceDeleted(const char* faceFile) {
  // The cast gives null for a dialog that is not open or is not a face choice, and those are
  // skipped.
  for (kivDialogBox* open : {static_cast<kivDialogBox*>(g_poLoginDialog), static_cast<kivDialogBox*>(g_poFaceChoiceDialog)})
    if (auto* choice = dynamic_cast<FaceChoiceDialog*>(open)) choice->PruneMissingFaces();
  // If the deleted file is the one being edited, ignoring case, the creator drops it and starts a
  // new face, so it no longer holds the name of a file that is gone.
  if (g_poFaceCreatorDialog && faceFile && strcasecmp(g_poFaceCreatorDialog->GetFaceFile(), faceFile) == 0)
    g_poFaceCreatorDialog->StartNewFace();
}

void LoadFaceDialog::OnNoFaces() {
  ShowMessageBox(GetString("SID_SHELL_NOFACES"), GetString("SID_SHELL_LOADFACE"), 0);
  // Takes the same way out as the Cancel button, so the creator receives a null name.
  ButtonClicked(ID_CANCEL);
}

// ---------------------------------------------------------------------------
WhichFaceVersionDialog::WhichFaceVersionDialog(int command) : kivDialogBox(true, nullptr), m_nCommand(command) {
  GiveBackground(this);
  g_poFaceVersionDialog = this;
}

WhichFaceVersionDialog::~WhichFaceVersionDialog() {
  if (g_poFaceVersionDialog == this) g_poFaceVersionDialog = nullptr;
  // The faces belong to this dialog and go before the base class destructor runs, while the dialog
  // they made their features in still stands.
  delete m_poOldFace;
  delete m_poNewFace;
}

void WhichFaceVersionDialog::Init() {
  AddTitleAndRules(this, "SID_SHELL_FACE_CHANGED");
  AddText(nullptr, -1, GetString("SID_SHELL_FACE_CHANGED_INSTRUCTIONS"), TEXT_FONT, 316, 56, 10, 155, 2,
          JUSTIFY_LEFT | JUSTIFY_TOP, -1);
  AddDialogButton(this, ID_ADD, BUTTON_VIEW, 10, "SID_SHELL_ADD", 0);
  AddDialogButton(this, ID_UPDATE, BUTTON_VIEW, 110, "SID_SHELL_UPDATE", 0);
  AddDialogButton(this, ID_CANCEL, BUTTON_VIEW, 242, "SID_GENERIC_CANCEL", 27);
  for (int x : {OLD_FACE_X, NEW_FACE_X}) AddView(nullptr, -1, dialogparts::ProductView(FRAME_VIEW), x, FACE_Y, 1, 0, 255, false);
  m_poOldFace = new FaceCreatorFace;
  m_poNewFace = new FaceCreatorFace;
  // The records are set before the features are created below. The old face shows the last saved
  // or loaded state, the new one the current edits.
  if (g_poFaceCreatorDialog) {
    m_poOldFace->SetRecord(g_poFaceCreatorDialog->GetSavedRecord());
    m_poNewFace->SetRecord(g_poFaceCreatorDialog->GetCurrentRecord());
  }
  for (auto [face, x] : {std::pair{m_poOldFace, OLD_FACE_X}, std::pair{m_poNewFace, NEW_FACE_X}}) {
    face->CreateFeatures(this, nullptr);
    face->MoveTo(x, FACE_Y);
    face->Show();
  }
  AddText(nullptr, -1, GetString("SID_SHELL_OLD_VERSION"), TEXT_FONT, 200, 20, -10, 123, 2,
          JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  AddText(nullptr, -1, GetString("SID_SHELL_NEW_VERSION"), TEXT_FONT, 200, 20, 145, 123, 2,
          JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
}

void WhichFaceVersionDialog::ButtonClicked(int id) {
  FaceCreatorDialog* creator = g_poFaceCreatorDialog;
  const int command = m_nCommand;
  // Closing disposes of this dialog at the end of the frame.
  if (creator) creator->CloseVersionDialog();
  // Cancel ends here: nothing is saved and the waiting command is dropped.
  if (!creator || (id != ID_ADD && id != ID_UPDATE)) return;
  // A face that cannot be written stays in the creator, and the player is
  // told; the command that asked for the save waits.
  if (!creator->SaveEdited(id == ID_ADD)) {
    ShowMessageBox(GetString("SID_SHELL_FACENOTSAVED"), GetString("SID_SHELL_FACE_CHANGED"), 0);
    return;
  }
  // With a waiting command of 1005 (load), Update calls SaveEdited(false) and then
  // ButtonClicked(1005); a command of -1 does nothing more.
  creator->ButtonClicked(command);
}
