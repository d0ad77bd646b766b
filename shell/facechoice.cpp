#include "shell/facechoice.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "host/host.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivcheckbox.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/osutil.h"
#include "shell/character.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/room.h"
#include "shell/shell.h"
#include "shell/settingsdialog.h"
#include "shell/shelldialogs.h"
#include "shell/util.h"

namespace {

constexpr int RADIO_VIEW = 3300202;
constexpr int LIST_VIEW = 3300218;
constexpr int LIST_FORWARD_ARROW = 3300206;
constexpr int LIST_BACK_ARROW = 3300205;
constexpr int LIST_THUMB = 3300208;
constexpr int BASE_CREATOR_VIEW = 3300239;

constexpr int TEXT_FONT = 31;
constexpr int TITLE_FONT = 73;
constexpr int BUTTON_FONT = 72;
constexpr int BUTTON_PRESSED_FONT = 75;
constexpr int BUTTON_DISABLED_FONT = 74;

// The face-dialog layout of a seat.
constexpr int HUMAN_PICTURE = 3100242;
constexpr int HUMAN_CREATOR_VIEW = 3300223;
constexpr int OK_VIEW = 3300229;
constexpr int CANCEL_VIEW = 3300222;

bool EndsWithFace(const std::string& name) {
  return name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".fac") == 0;
}

}  // namespace

// ---------------------------------------------------------------------------
FacePictureScroll::FacePictureScroll(FaceChoiceDialog* dialog) : m_poDialog(dialog), m_poPreview(nullptr) {
  Shell* shell = GetShell();
  m_poPreview = shell ? shell->CreatePlayer() : new Player;
  m_poPreview->Init(-1, PLAYER_EMPTY);
  m_poPreview->CreateCharacter(-1, dialog, false, false, false);
  m_poPreview->GetSettings().m_nPlayerType = PLAYER_FACE;
  if (Character* figure = m_poPreview->GetCharacter())
    figure->MoveTo(dialog->GetFaceListX() + 28, dialog->GetFaceListY() + 24);
  LoadFaces();
}

FacePictureScroll::~FacePictureScroll() { delete m_poPreview; }

void FacePictureScroll::LoadFaces() {
  m_aFaces.clear();
  for (const std::string& name : host::ListFolder(GetString("SID_SHELL_FACECREATPATH_WIN")))
    if (EndsWithFace(name)) m_aFaces.push_back(name);
}

int FacePictureScroll::GetNumItems() {
  if (m_poDialog->IsCustomSelected()) return GetFaceCount();
  Shell* shell = GetShell();
  return shell ? shell->GetNumShellPortraits() : 0;
}

int FacePictureScroll::GetNumVisibleItems() { return 1; }

void FacePictureScroll::OnSelectionChanged() { m_poDialog->OnListSelectionChanged(); }

void FacePictureScroll::DrawItem(int itemIndex, int) { Select(itemIndex, true); }

void FacePictureScroll::Show() {
  kivScrollBox::Show();
  if (Character* figure = m_poPreview->GetCharacter()) figure->Show(false, 0);
}

void FacePictureScroll::Hide() {
  kivScrollBox::Hide();
  if (Character* figure = m_poPreview->GetCharacter()) figure->Hide(true);
}

const char* FacePictureScroll::GetFaceName(int index) const {
  return index >= 0 && index < GetFaceCount() ? m_aFaces[static_cast<size_t>(index)].c_str() : nullptr;
}

int FacePictureScroll::Find(const char* faceFile) const {
  for (int i = 0; faceFile && i < GetFaceCount(); ++i)
    if (m_aFaces[static_cast<size_t>(i)] == faceFile) return i;
  return -1;
}

const char* FacePictureScroll::GetSelectedName() const {
  return m_poDialog->IsCustomSelected() ? GetFaceName(GetSelection()) : nullptr;
}

// ---------------------------------------------------------------------------
FaceChoiceDialog::FaceChoiceDialog() : kivDialogBox(true, nullptr) {}
FaceChoiceDialog::~FaceChoiceDialog() = default;

int FaceChoiceDialog::GetCreatorButtonView() { return BASE_CREATOR_VIEW; }
int FaceChoiceDialog::GetCreatorButtonX() { return 0; }
int FaceChoiceDialog::GetCreatorButtonY() { return 0; }
int FaceChoiceDialog::GetFaceKindX() { return 0; }
int FaceChoiceDialog::GetFaceKindY() { return 0; }
int FaceChoiceDialog::GetFaceKindSpacing() { return 0; }
int FaceChoiceDialog::GetFaceListX() { return 0; }
int FaceChoiceDialog::GetFaceListY() { return 0; }
void FaceChoiceDialog::UpdateFace(int, const char*) {}
void FaceChoiceDialog::SetFaceChoice(int, int, const char*) {}
void FaceChoiceDialog::UpdatePlayerInfo() {}
void FaceChoiceDialog::OnNoFaces() {}

void FaceChoiceDialog::Init() {
  Shell* shell = GetShell();
  const bool talking = shell && shell->ProductHasCommentButtons();
  kivButton* creator =
      AddButton(nullptr, ID_CREATOR_BUTTON, GetCreatorButtonView(), GetCreatorButtonX(), GetCreatorButtonY(), 2,
                GetString("SID_SHELL_GOTOFACECREAT"), BUTTON_FONT, BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, 0);
  if (GetCreatorButtonX() == 0) creator->Hide();

  const int kindX = GetFaceKindX() - 6;
  AddRadioButton(nullptr, nullptr, ID_PORTRAIT_RADIO, KIND_GROUP, RADIO_VIEW, kindX,
                 GetFaceKindY() + GetFaceKindSpacing(), 2,
                 GetString(talking ? "SID_SHELL_PREMADEFACE" : "SID_SHELL_PREMADEFACE_NONTALKING"), TEXT_FONT, -1, -1,
                 -1, 24, 0);
  kivRadioButtonGroup* group =
      AddRadioButton(nullptr, nullptr, ID_FACE_RADIO, KIND_GROUP, RADIO_VIEW, kindX, GetFaceKindY(), 2,
                     GetString(talking ? "SID_SHELL_FACECREATFACE" : "SID_SHELL_FACECREATFACE_NONTALKING"),
                     TEXT_FONT, -1, -1, -1, 24, 0);
  if (GetFaceKindX() == 0) group->Hide();

  AddText(nullptr, ID_FACE_TEXT, "", TEXT_FONT, 153, 17, GetFaceListX() + 2, GetFaceListY() + 5, 3,
          JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  m_poFaceList = new FacePictureScroll(this);
  AddScrollBox(m_poFaceList, ID_FACE_LIST, LIST_VIEW, GetFaceListX(), GetFaceListY(), 2, 1, LIST_FORWARD_ARROW, 138,
               113, LIST_BACK_ARROW, 4, 113, LIST_THUMB, 113, 22, 108, 22, 113, 116, 18);
  m_bBuilt = true;
}

bool FaceChoiceDialog::IsCustomSelected() {
  kivRadioButtonGroup* group = GetRadioButtonGroup(KIND_GROUP);
  return group && group->GetCheckedId() == ID_FACE_RADIO;
}

void FaceChoiceDialog::SelectFace(int kind, int index, const char* faceFile, bool setRadio) {
  if (!m_poFaceList) return;
  std::string file = faceFile ? faceFile : "";
  if (kind == PLAYER_FACE) {
    if (m_poFaceList->GetFaceCount() == 0) {
      kind = PLAYER_PORTRAIT;
      index = 0;
    } else if (m_poFaceList->Find(file.c_str()) == -1) {
      file = m_poFaceList->GetFaceName(0);
    }
  }
  SetFaceChoice(kind, index, file.c_str());
  int item;
  kivRadioButtonGroup* group = GetRadioButtonGroup(KIND_GROUP);
  const int radio = kind == PLAYER_PORTRAIT ? ID_PORTRAIT_RADIO : ID_FACE_RADIO;
  m_bPremadeSelected = kind == PLAYER_PORTRAIT;
  if (setRadio && group) {
    m_bBusy = true;
    group->CheckId(radio);
    m_bBusy = false;
    m_poFaceList->ClearSelection();
  }
  item = m_bPremadeSelected ? index : m_poFaceList->Find(file.c_str());
  m_poFaceList->Select(item, true);
  if (m_poFaceList->GetFaceCount() == 0 && !m_bNoFacesReported) {
    OnNoFaces();
    m_bNoFacesReported = true;
  }
}

void FaceChoiceDialog::OnListSelectionChanged() {
  // The list shows its first face while it is being made: that is no choice.
  if (!m_poFaceList || !m_bBuilt) return;
  const int selection = m_poFaceList->GetSelection();
  const bool custom = IsCustomSelected();
  UpdateFace(selection, custom ? m_poFaceList->GetFaceName(selection) : nullptr);
  Player* preview = m_poFaceList->GetPreviewPlayer();
  Character* figure = preview->GetCharacter();
  if (figure) figure->StopTalking(true);
  GameSettings& settings = preview->GetSettings();
  if (!custom) {
    m_nPremadeIndex = selection;
    settings.m_nPlayerType = PLAYER_PORTRAIT;
    settings.m_nPortraitIndex = selection;
  } else {
    m_nCustomIndex = selection;
    settings.m_nPlayerType = PLAYER_FACE;
    const char* name = m_poFaceList->GetFaceName(selection);
    std::snprintf(settings.m_szFaceFile, sizeof settings.m_szFaceFile, "%s", name ? name : "");
  }
  if (figure) figure->Show(false, 0);
  // Which of how many faces is shown, while the figure cannot draw a face.
  char where[32] = "";
  if (selection >= 0) std::snprintf(where, sizeof where, "%d / %d", selection + 1, m_poFaceList->GetNumItems());
  SetText(ID_FACE_TEXT, where);
  UpdatePlayerInfo();
}

void FaceChoiceDialog::UpdatePreview() {
  Show();
  if (!m_poFaceList) return;
  m_poFaceList->Show();
  if (m_poFaceList->GetFaceCount() == 0 && IsCustomSelected())
    if (kivRadioButtonGroup* group = GetRadioButtonGroup(KIND_GROUP)) group->CheckId(ID_PORTRAIT_RADIO);
}

void FaceChoiceDialog::OpenFaceCreator(const char* faceFile) {
  Room* room = GetCurrentRoom();
  if (!room) return;
  Hide();
  room->OpenFaceCreator(faceFile);
  // Without the face creator's pieces it says why and does not open.
  if (!g_poFaceCreatorDialog) UpdatePreview();
}

void FaceChoiceDialog::CheckBoxChanged(int id) {
  if (m_bBusy || (id != ID_PORTRAIT_RADIO && id != ID_FACE_RADIO) || !m_poFaceList) return;
  kivRadioButtonGroup* group = GetRadioButtonGroup(KIND_GROUP);
  if (!group || group->GetCheckedId() != id) return;
  m_poFaceList->ClearSelection();
  if (id == ID_PORTRAIT_RADIO) {
    SelectFace(PLAYER_PORTRAIT, m_nPremadeIndex, "", false);
  } else if (m_poFaceList->GetFaceCount() > 0) {
    SelectFace(PLAYER_FACE, 0, m_poFaceList->GetFaceName(m_nCustomIndex), false);
  } else {
    OpenFaceCreator(nullptr);
  }
}

void FaceChoiceDialog::ButtonClicked(int id) {
  if (id != ID_CREATOR_BUTTON || !m_poFaceList) return;
  OpenFaceCreator(IsCustomSelected() ? m_poFaceList->GetFaceName(m_nCustomIndex) : nullptr);
}

// ---------------------------------------------------------------------------
HumanSettingsDialog::HumanSettingsDialog(int seat, int kind, int portraitIndex, const char* faceFile)
    : m_nSeat(seat), m_nKind(static_cast<uint8_t>(kind)), m_nPortraitIndex(static_cast<uint8_t>(portraitIndex)) {
  SetPicture(HUMAN_PICTURE, 0);
  std::snprintf(m_szFaceFile, sizeof m_szFaceFile, "%s", faceFile ? faceFile : "");
}

HumanSettingsDialog::~HumanSettingsDialog() = default;

int HumanSettingsDialog::GetCreatorButtonView() { return HUMAN_CREATOR_VIEW; }
int HumanSettingsDialog::GetCreatorButtonX() { return 186; }
int HumanSettingsDialog::GetCreatorButtonY() { return 173; }
int HumanSettingsDialog::GetFaceKindX() { return 208; }
int HumanSettingsDialog::GetFaceKindY() { return 83; }
int HumanSettingsDialog::GetFaceKindSpacing() { return 20; }
int HumanSettingsDialog::GetFaceListX() { return 15; }
int HumanSettingsDialog::GetFaceListY() { return 43; }

void HumanSettingsDialog::Init() {
  if (!m_poBackground || m_poBackground->GetWidth() <= 0) {
    SetSize(336, 262);
    SetBackgroundColor(246, 240, 222);
  }
  FaceChoiceDialog::Init();
  Shell* shell = GetShell();
  char title[256];
  std::snprintf(title, sizeof title, GetString("SID_SHELL_YOUR_FACE_FORMAT"),
                shell ? shell->GetPlayerName(m_nSeat) : "");
  AddText(nullptr, -1, title, TITLE_FONT, 322, 25, 3, 3, 1, JUSTIFY_RIGHT | JUSTIFY_VCENTER, -1);
  AddRect(nullptr, -1, 329, 1, 3, 218, 1, 35, 60, 71, 35, 60, 71);
  AddRect(nullptr, -1, 329, 1, 4, 219, 1, 35, 60, 71, 35, 60, 71);
  AddButton(nullptr, ID_OK, OK_VIEW, 80, 225, 2, GetString("SID_GENERIC_OK"), BUTTON_FONT, BUTTON_PRESSED_FONT,
            BUTTON_DISABLED_FONT, -1, '\r');
  AddButton(nullptr, ID_CANCEL, CANCEL_VIEW, 170, 225, 2, GetString("SID_GENERIC_CANCEL"), BUTTON_FONT,
            BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, 27);
  SelectFace(m_nKind, m_nPortraitIndex, m_szFaceFile, true);
}

void HumanSettingsDialog::UpdateFace(int index, const char* faceFile) {
  if (m_nKind == PLAYER_PORTRAIT)
    m_nPortraitIndex = static_cast<uint8_t>(index < 0 ? 0 : index);
  else
    std::snprintf(m_szFaceFile, sizeof m_szFaceFile, "%s", faceFile ? faceFile : "");
}

void HumanSettingsDialog::SetFaceChoice(int kind, int index, const char*) {
  m_nKind = static_cast<uint8_t>(kind);
  if (kind == PLAYER_PORTRAIT) m_nPortraitIndex = static_cast<uint8_t>(index < 0 ? 0 : index);
}

void HumanSettingsDialog::ButtonClicked(int id) {
  FaceChoiceDialog::ButtonClicked(id);
  if (id != ID_OK && id != ID_CANCEL) return;
  if (!g_poSettingsDialog) {
    // The settings dialog went first: nothing is left to hand the choice to.
    DisposeDialogSlot(g_poFaceChoiceDialog);
    return;
  }
  if (id == ID_OK)
    g_poSettingsDialog->ApplyFaceChoice(m_nKind, m_nPortraitIndex, m_szFaceFile);
  else
    g_poSettingsDialog->ApplyFaceChoice(CANCELLED, 0, "");
}
