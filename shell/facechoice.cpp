/*
 * Lets a player choose a premade portrait or a face made in the face creator, and shows the choice
 * on a live preview figure. Two radio buttons decide which of the two sets the scroll list runs
 * through. SelectFace settles the kind, reports it through SetFaceChoice and selects the list
 * item; the change comes back through OnListSelectionChanged, which reports the item through
 * UpdateFace and redraws the preview. HumanSettingsDialog records those reports for one seat and
 * hands them to the settings dialog on OK. Two flags keep programmed changes from being taken for
 * the player's: m_bBuilt while the controls are made, and m_bBusy while the radios are set.
 */
#include "shell/facechoice.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "host/host.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivcheckbox.h"
#include "kivlib/kivdroplist.h"
#include "kivlib/kivgroupbox.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"
#include "shell/character.h"
#include "shell/dialogparts.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/room.h"
#include "shell/shell.h"
#include "shell/settingsdialog.h"
#include "shell/shelldialogs.h"
#include "shell/util.h"

namespace {

constexpr int RADIO_VIEW = 3300202;
// The margin a radio label keeps from the dialog's right edge.
constexpr int LABEL_EDGE = 8;
constexpr int LIST_VIEW = 3300218;
constexpr int LIST_FORWARD_ARROW = 3300206;
constexpr int LIST_BACK_ARROW = 3300205;
constexpr int LIST_THUMB = 3300208;
constexpr int BASE_CREATOR_VIEW = 3300239;
constexpr int DELETE_VIEW = 3300222;
constexpr int VOICE_BUTTON_VIEW = 2300640;
constexpr int VOICE_LIST_VIEW = 2300641;
constexpr int VOICE_MENU = 5007;
// IsFaceInUse tries the profile files user0.log to user99.log.
constexpr int PROFILE_COUNT = 100;
constexpr int HELP_FONT = 35;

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

}  // namespace

// ---------------------------------------------------------------------------
bool FacePictureScroll::showProductPortraits = false;

FacePictureScroll::FacePictureScroll(FaceChoiceDialog* dialog) : m_poDialog(dialog), m_poPreview(nullptr) {
  m_oFaces.owner = dialog;
  Shell* shell = GetShell();
  // The preview is a whole player that sits at no seat, hence the -1 below; the list owns it and
  // deletes it in its destructor.
  m_poPreview = shell ? shell->CreatePlayer() : new Player;
  m_poPreview->Init(-1, PLAYER_EMPTY);
  m_poPreview->CreateCharacter(-1, dialog, false, false, false);
  m_poPreview->GetSettings().m_nPlayerType = PLAYER_FACE;
  // The figure is placed from the dialog's list position and is not moved by the list itself, so
  // it keeps a fixed offset of 28 and 24 pixels from the list's corner.
  if (Character* figure = m_poPreview->GetCharacter())
    figure->MoveTo(dialog->GetFaceListX() + 28, dialog->GetFaceListY() + 24);
  LoadFaces();
}

FacePictureScroll::~FacePictureScroll() { delete m_poPreview; }

void FacePictureScroll::LoadFaces() { m_oFaces.Load(true); }

// The count follows the radio buttons, so the same index means a different face once the radio
// changes. That is why the selection is cleared at each change of kind. Product portraits are
// counted after the shell's own when showProductPortraits is set.
int FacePictureScroll::GetNumItems() {
  if (m_poDialog->IsCustomSelected()) return GetFaceCount();
  Shell* shell = GetShell();
  if (!shell) return 0;
  return shell->GetNumShellPortraits() + (showProductPortraits ? shell->GetNumProductPortraits() : 0);
}

int FacePictureScroll::GetNumVisibleItems() { return 1; }

void FacePictureScroll::OnSelectionChanged() { m_poDialog->OnListSelectionChanged(); }

// One item is visible at a time, so the item being drawn is the one chosen: scrolling to a face
// selects it, and the preview figure stands in for a drawn picture.
void FacePictureScroll::DrawItem(int itemIndex, int) { Select(itemIndex, true); }

// The figure is not part of the scroll box, so it has to be shown and hidden along with it.
void FacePictureScroll::Show() {
  kivScrollBox::Show();
  if (Character* figure = m_poPreview->GetCharacter()) figure->Show(false, 0);
}

void FacePictureScroll::Hide() {
  kivScrollBox::Hide();
  if (Character* figure = m_poPreview->GetCharacter()) figure->Hide(true);
}

// Null while a premade portrait is chosen, since portraits are known by index and have no face
// file.
const char* FacePictureScroll::GetSelectedName() const {
  return m_poDialog->IsCustomSelected() ? GetFaceName(GetSelection()) : nullptr;
}

int FacePictureScroll::GetSelectedVoice() const {
  return m_poDialog->IsCustomSelected() ? GetFaceVoice(GetSelectedName()) : DEFAULT_FACE_VOICE_ID;
}

// Premade portraits keep the default voice, so the call does nothing for them. For a custom face
// the voice is stored under the face's name and then given to the preview, so that a sample line
// uses it.
void FacePictureScroll::SetSelectedVoice(int voice) {
  if (!m_poDialog->IsCustomSelected()) return;
  SetFaceVoice(GetSelectedName(), voice);
  m_poPreview->SetCharacter(voice);
}

void FacePictureScroll::DeleteFaceAt(int index) {
  if (index < 0 || index >= GetFaceCount()) return;
  m_oFaces.DeleteFaceAt(index);
  // The neighbour is looked up after the deletion. Deleting index 3 selects index 2, which has not
  // moved; deleting index 0 selects the face that has become the first. When the last face is gone
  // the choice falls back to the first premade portrait.
  if (GetFaceCount() > 0)
    m_poDialog->SelectFace(PLAYER_FACE, 0, GetFaceName(index > 0 ? index - 1 : 0), true);
  else
    m_poDialog->SelectFace(PLAYER_PORTRAIT, 0, "", true);
}

void FacePictureScroll::PruneMissing() {
  // The index advances only past a face that is kept. When face 1 of three is missing, its removal
  // moves face 2 into place 1, where the next pass checks it.
  for (int i = 0; i < GetFaceCount();) {
    // A copy, because the removal below takes away the list entry that the name came from.
    const std::string name = GetFaceName(i);
    if (FaceFileExists(name.c_str())) {
      ++i;
      continue;
    }
    m_poDialog->OnFaceFileMissing(name.c_str());
  }
  // Also covers a list that held no faces to begin with, where the loop never ran.
  if (GetFaceCount() == 0) m_poDialog->SelectFace(PLAYER_PORTRAIT, 0, "", true);
}

// ---------------------------------------------------------------------------
FaceChoiceDialog::FaceChoiceDialog() : kivDialogBox(true, nullptr) {}
FaceChoiceDialog::~FaceChoiceDialog() = default;

int FaceChoiceDialog::GetCreatorButtonView() { return dialogparts::ProductView(BASE_CREATOR_VIEW); }
// An X of 0 means the layout has no place for the control. The creator button, the delete button
// and the radios are then made but hidden, while the directions and the voice controls are not
// made at all. A subclass turns a control on by returning a real position.
int FaceChoiceDialog::GetCreatorButtonX() { return 0; }
int FaceChoiceDialog::GetCreatorButtonY() { return 0; }
int FaceChoiceDialog::GetCreatorButtonLineSpacing() { return 0; }
int FaceChoiceDialog::GetDirectionsWidth() { return 0; }
int FaceChoiceDialog::GetDirectionsHeight() { return 0; }
int FaceChoiceDialog::GetDirectionsX() { return 0; }
int FaceChoiceDialog::GetDirectionsY() { return 0; }
int FaceChoiceDialog::GetDeleteButtonX() { return 0; }
int FaceChoiceDialog::GetDeleteButtonY() { return 0; }
int FaceChoiceDialog::GetFaceKindX() { return 0; }
int FaceChoiceDialog::GetFaceKindY() { return 0; }
int FaceChoiceDialog::GetFaceKindSpacing() { return 0; }
int FaceChoiceDialog::GetFaceListX() { return 0; }
int FaceChoiceDialog::GetFaceListY() { return 0; }
int FaceChoiceDialog::GetVoiceControlsX() { return 0; }
int FaceChoiceDialog::GetVoiceControlsY() { return 0; }
// A subclass learns the choice from these two: SetFaceChoice gives the kind before the list moves,
// and UpdateFace gives the item once it is selected. Code that keeps the choice needs both.
void FaceChoiceDialog::UpdateFace(int, const char*) {}
void FaceChoiceDialog::SetFaceChoice(int, int, const char*) {}
void FaceChoiceDialog::UpdatePlayerInfo() {}
void FaceChoiceDialog::OnFaceDeleted(const char*) {}
void FaceChoiceDialog::OnNoFaces() {}

// Some profile other than one seated at the table uses the face.
bool FaceChoiceDialog::IsFaceInUse(const char* faceFile) {
  // Loads each profile in turn into one scratch player and compares face file names exactly, case
  // included. Profiles that do not load are passed over, and a null name counts as not in use.
  if (!faceFile) return false;
  Shell* shell = GetShell();
  std::unique_ptr<Player> scratch(shell ? shell->CreatePlayer() : new Player);
  for (int number = 0; number < PROFILE_COUNT; ++number) {
    char profile[32];
    std::snprintf(profile, sizeof profile, "user%d.log", number);
    scratch->GetSettings().m_nPlayerType = PLAYER_PORTRAIT;
    if (!scratch->Load(profile)) continue;
    if (shell && shell->IsPlayerNameInUse(scratch.get())) continue;
    if (std::strcmp(scratch->GetSettings().m_szFaceFile, faceFile) == 0) return true;
  }
  return false;
}

// Both are needed: a product with comment buttons, and a layout that gives the controls a place.
bool FaceChoiceDialog::HasVoiceControls() {
  Shell* shell = GetShell();
  return shell && shell->ProductHasCommentButtons() && GetVoiceControlsX() != 0;
}

// Makes the controls in an order later steps depend on: the radios exist before the list asks
// which set it shows, and the list exists before its voice is read. A subclass selects its
// starting face after this returns.
void FaceChoiceDialog::Init() {
  Shell* shell = GetShell();
  const bool talking = shell && shell->ProductHasCommentButtons();
  kivButton* creator =
      AddButton(nullptr, ID_CREATOR_BUTTON, GetCreatorButtonView(), GetCreatorButtonX(), GetCreatorButtonY(), 2,
                GetString("SID_SHELL_GOTOFACECREAT"), BUTTON_FONT, BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, 0);
  // Hidden rather than left out, so a lookup by id still finds the button.
  if (GetCreatorButtonX() == 0) creator->Hide();

  if (GetDirectionsX() != 0) {
    int red, green, blue;
    dialogparts::FrameColour(red, green, blue);
    AddGroupBox(nullptr, -1, "", BUTTON_FONT, GetDirectionsWidth(), GetDirectionsHeight(), GetDirectionsX(),
                GetDirectionsY(), 1, red, green, blue, red, green, blue, false);
    kivText* directions = AddText(nullptr, -1, GetString("SID_SHELL_FACECREAT_BUTTON_DIRECTIONS"), HELP_FONT, 120, 40,
                                  GetDirectionsX() + 10, GetDirectionsY() + 6, 2, JUSTIFY_LEFT | JUSTIFY_TOP, -1);
    // Where the creator's button stands below them, the directions take the
    // box's width and end above it when they fit there.
    const int aboveButton = GetCreatorButtonY() - directions->GetY() - 2;
    // In HumanSettingsDialog the text starts at 135 + 6 = 141 and the button at 173, which leaves
    // 173 - 141 - 2 = 30 pixels, and the box allows 143 - 20 = 123 instead of 120 in width.
    if (aboveButton > 0 && GetDirectionsWidth() - 20 > 120) {
      // The new width must be set before measuring, since the wrapped height depends on it; if the
      // text is still too tall, the old width is put back.
      directions->SetWidth(GetDirectionsWidth() - 20);
      if (directions->GetWrappedHeight() <= aboveButton)
        directions->SetHeight(aboveButton);
      else
        directions->SetWidth(120);
    }
  }

  kivButton* remove = AddButton(nullptr, ID_DELETE_BUTTON, dialogparts::ProductView(DELETE_VIEW), GetDeleteButtonX(), GetDeleteButtonY(), 2,
                                GetString("SID_GENERIC_DELETE"), BUTTON_FONT, BUTTON_PRESSED_FONT,
                                BUTTON_DISABLED_FONT, -1, 0);
  if (GetDeleteButtonX() == 0) remove->Hide();

  const int kindX = GetFaceKindX() - 6;
  // The premade radio is added first but stands one spacing below the custom one.
  AddRadioButton(nullptr, nullptr, ID_PORTRAIT_RADIO, KIND_GROUP, dialogparts::ProductView(RADIO_VIEW), kindX,
                 GetFaceKindY() + GetFaceKindSpacing(), 2,
                 GetString(talking ? "SID_SHELL_PREMADEFACE" : "SID_SHELL_PREMADEFACE_NONTALKING"), TEXT_FONT, -1, -1,
                 -1, 24, 0);
  kivRadioButtonGroup* group =
      AddRadioButton(nullptr, nullptr, ID_FACE_RADIO, KIND_GROUP, dialogparts::ProductView(RADIO_VIEW), kindX, GetFaceKindY(), 2,
                     GetString(talking ? "SID_SHELL_FACECREATFACE" : "SID_SHELL_FACECREATFACE_NONTALKING"),
                     TEXT_FONT, -1, -1, -1, 24, 0);
  if (GetFaceKindX() == 0) group->Hide();
  // A label that would run past the dialog's right edge wraps inside it
  // where the radios stand far enough apart for its lines: what is drawn
  // outside a dialog stays on the screen behind it.
  for (int id : {ID_PORTRAIT_RADIO, ID_FACE_RADIO}) {
    kivRadioButton* radio = GetRadioButton(id, KIND_GROUP);
    kivText* label = radio ? radio->GetLabel() : nullptr;
    // The width left for the label: one that starts at x 232 in a dialog 336 wide gets 336 - 8 -
    // 232 = 96 pixels.
    const int room = GetVisibleWidth() - LABEL_EDGE - (label ? label->GetX() : 0);
    // Labels that already fit are left as they are, and so are those that start so far right that
    // no width remains.
    if (!label || room <= 0 || label->GetWidth() <= room) continue;
    const int width = label->GetWidth();
    label->SetWidth(room);
    // Centred on its radio, the label's lines stay clear of the next row's.
    if (label->GetWrappedHeight() > 2 * GetFaceKindSpacing() - radio->GetHeight()) {
      // The wrapped lines would reach into the other radio's row, so the label goes back to its
      // single-line width.
      label->SetWidth(width);
      continue;
    }
    // The height is set before LayoutLabel, which places the label by its new size.
    label->SetHeight(label->GetWrappedHeight() + 2);
    radio->LayoutLabel();
  }

  AddText(nullptr, ID_FACE_TEXT, "", TEXT_FONT, 153, 17, GetFaceListX() + 2, GetFaceListY() + 5, 3,
          JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  // The list's constructor calls GetFaceListX and GetFaceListY on this dialog. Those are virtual,
  // and in FaceChoiceDialog's own constructor they would still give the base class's 0; in Init
  // the subclass's values are in force.
  m_poFaceList = new FacePictureScroll(this);
  using dialogparts::ProductView;
  AddScrollBox(m_poFaceList, ID_FACE_LIST, ProductView(LIST_VIEW), GetFaceListX(), GetFaceListY(), 2, 1,
               ProductView(LIST_FORWARD_ARROW), 138, 113, ProductView(LIST_BACK_ARROW), 4, 113, ProductView(LIST_THUMB),
               113, 22, 108, 22, 113, 116, 18);

  if (HasVoiceControls()) {
    AddButton(nullptr, ID_VOICE_BUTTON, VOICE_BUTTON_VIEW, GetVoiceControlsX(), GetVoiceControlsY(), 2, "",
              BUTTON_FONT, BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, 0);
    kivDropListButton* voices =
        AddDropListButton(nullptr, ID_VOICE_LIST, VOICE_LIST_VIEW, GetVoiceControlsX() + 34, GetVoiceControlsY(), 2,
                          VOICE_MENU, true, "", TEXT_FONT, TEXT_FONT, TEXT_FONT, -1);
    voices->SetLabelMargin(5, 0);
    // Menu items are numbered from VOICE_COMMAND_BASE, so a voice is shifted up here and shifted
    // back down in DropListChanged.
    voices->SelectItem(m_poFaceList->GetSelectedVoice() + VOICE_COMMAND_BASE, false);
  }
  // From here on a change in the list counts as a choice; before this, OnListSelectionChanged
  // returns at once.
  m_bBuilt = true;
}

bool FaceChoiceDialog::IsCustomSelected() {
  kivRadioButtonGroup* group = GetRadioButtonGroup(KIND_GROUP);
  return group && group->GetCheckedId() == ID_FACE_RADIO;
}

// The one way to set the choice from code. A custom face goes by its name, and index matters only
// for portraits. Impossible requests are mended first: no custom faces at all gives portrait 0,
// and an unknown name gives the first face.
void FaceChoiceDialog::SelectFace(int kind, int index, const char* faceFile, bool setRadio) {
  if (!m_poFaceList) return;
  // Copied because the caller may pass a buffer that the hooks rewrite; HumanSettingsDialog passes
  // its m_szFaceFile, which its UpdateFace overwrites during the selection.
  std::string file = faceFile ? faceFile : "";
  if (kind == PLAYER_FACE) {
    if (m_poFaceList->GetFaceCount() == 0) {
      kind = PLAYER_PORTRAIT;
      index = 0;
    } else if (m_poFaceList->Find(file.c_str()) == -1) {
      file = m_poFaceList->GetFaceName(0);
    }
  }
  // Must come before the list selection below: HumanSettingsDialog::UpdateFace looks at the
  // recorded kind to decide whether to store an index or a name.
  SetFaceChoice(kind, index, file.c_str());
  int item;
  kivRadioButtonGroup* group = GetRadioButtonGroup(KIND_GROUP);
  const int radio = kind == PLAYER_PORTRAIT ? ID_PORTRAIT_RADIO : ID_FACE_RADIO;
  m_bPremadeSelected = kind == PLAYER_PORTRAIT;
  if (setRadio && group) {
    // CheckId reports back through CheckBoxChanged, which would start a second SelectFace inside
    // this one; the flag makes it return at once.
    m_bBusy = true;
    group->CheckId(radio);
    m_bBusy = false;
    // The same index may stand for another face now, such as portrait 2 and custom face 2. With
    // the selection cleared, choosing that index again is a real change.
    m_poFaceList->ClearSelection();
  }
  item = m_bPremadeSelected ? index : m_poFaceList->Find(file.c_str());
  m_poFaceList->Select(item, true);
  if (m_poFaceList->GetFaceCount() == 0 && !m_bNoFacesReported) {
    // Reported at most once in the dialog's life, however many times SelectFace finds no faces.
    OnNoFaces();
    m_bNoFacesReported = true;
  }
}

void FaceChoiceDialog::OnListSelectionChanged() {
  // The list shows its first face while it is being made: that is no choice.
  if (!m_poFaceList || !m_bBuilt) return;
  const int selection = m_poFaceList->GetSelection();
  const bool custom = IsCustomSelected();
  // The name is null for a premade portrait, which tells the hook that the index is what counts.
  UpdateFace(selection, custom ? m_poFaceList->GetFaceName(selection) : nullptr);
  Player* preview = m_poFaceList->GetPreviewPlayer();
  Character* figure = preview->GetCharacter();
  // Stopped before the face changes, so that a sample line does not run on under another face.
  if (figure) figure->StopTalking(true);
  GameSettings& settings = preview->GetSettings();
  if (!custom) {
    // Each kind remembers its own last index, so switching the radios back and forth returns to
    // the face left there.
    m_nPremadeIndex = selection;
    settings.m_nPlayerType = PLAYER_PORTRAIT;
    settings.m_nPortraitIndex = selection;
  } else {
    m_nCustomIndex = selection;
    settings.m_nPlayerType = PLAYER_FACE;
    const char* name = m_poFaceList->GetFaceName(selection);
    std::snprintf(settings.m_szFaceFile, sizeof settings.m_szFaceFile, "%s", name ? name : "");
    FaceRecord record;
    // The preview gets a copy of the record, and the figure takes it together with the file name;
    // with no name the figure keeps its face.
    m_poFaceList->GetFaces().CopyRecord(selection, &record);
    if (figure && name) figure->SetFaceRecord(name, record);
  }
  if (figure) figure->Show(false, 0);
  // Which of how many faces is shown.
  char where[32] = "";
  // Counted from 1 for the reader: index 0 among five faces reads 1 / 5. With nothing selected the
  // text is cleared.
  if (selection >= 0) std::snprintf(where, sizeof where, "%d / %d", selection + 1, m_poFaceList->GetNumItems());
  SetText(ID_FACE_TEXT, where);
  UpdateVoiceControls();
  UpdatePlayerInfo();
}

// Despite the voice part this also governs the delete button, which is enabled only for a custom
// face when there is at least one. It returns early while the controls it needs do not exist, so
// it can be called during set-up.
void FaceChoiceDialog::UpdateVoiceControls() {
  kivButton* remove = GetButton(ID_DELETE_BUTTON);
  if (!remove || !m_poFaceList || !GetRadioButtonGroup(KIND_GROUP)) return;
  const bool custom = IsCustomSelected();
  const bool faces = m_poFaceList->GetFaceCount() > 0;
  if (custom && faces)
    remove->Enable();
  else
    remove->Disable();
  if (!HasVoiceControls()) return;
  for (int id : {ID_VOICE_BUTTON, ID_VOICE_LIST}) {
    kivButton* control = GetButton(id);
    // The loop covers both a plain button and a drop list, which are found by different lookups.
    if (!control) control = GetDropListButton(id);
    if (!control) continue;
    if (custom)
      control->Enable();
    else
      control->Disable();
  }
  if (kivDropListButton* voices = GetDropListButton(ID_VOICE_LIST))
    voices->SelectItem(custom && faces ? m_poFaceList->GetSelectedVoice() + VOICE_COMMAND_BASE
                                       : DEFAULT_FACE_VOICE_ID + VOICE_COMMAND_BASE,
                       false);
}

void FaceChoiceDialog::SetVoiceChoice(int voice) {
  if (!m_poFaceList) return;
  m_poFaceList->SetSelectedVoice(voice);
  if (kivDropListButton* voices = HasVoiceControls() ? GetDropListButton(ID_VOICE_LIST) : nullptr)
    voices->SelectItem(voice + VOICE_COMMAND_BASE, false);
}

// The face must be in the list before it is selected, or SelectFace would not find it and would
// fall back to the first face.
void FaceChoiceDialog::OnFaceSaved(const char* faceFile) {
  if (!m_poFaceList || !faceFile) return;
  m_poFaceList->GetFaces().AddFace(faceFile, false);
  SelectFace(PLAYER_FACE, 0, faceFile, true);
}

void FaceChoiceDialog::PruneMissingFaces() {
  if (m_poFaceList && IsCustomSelected()) m_poFaceList->PruneMissing();
}

void FaceChoiceDialog::OnFaceFileMissing(const char* faceFile) {
  if (!m_poFaceList || !faceFile) return;
  // Copied because the caller's pointer may lead into the list entry that is deleted below.
  const std::string name = faceFile;
  FaceSettings& faces = m_poFaceList->GetFaces();
  // Looked up before the deletion, while the face still has a place to compare with the chosen
  // index.
  const int index = faces.Find(name.c_str());
  faces.DeleteFace(name.c_str());
  if (faces.GetCount() == 0) {
    SelectFace(PLAYER_PORTRAIT, 0, "", true);
    return;
  }
  // A face after the chosen one moves nothing: with face 1 chosen and face 3 missing, index 1
  // still names the same face.
  if (m_nCustomIndex < index) return;
  // A removal at or before the chosen index shifts it down. With face 3 chosen and face 1 missing,
  // index 2 now names the same face; with face 2 itself missing, face 1 is chosen instead. At 0 it
  // stays, and the new first face takes the place.
  if (m_nCustomIndex > 0) --m_nCustomIndex;
  SelectFace(PLAYER_FACE, 0, faces.GetName(m_nCustomIndex), true);
}

void FaceChoiceDialog::DeleteSelectedFace() {
  if (!m_poFaceList) return;
  const char* selected = m_poFaceList->GetSelectedName();
  if (!selected) return;
  // DeleteFaceAt removes the entry this name points to, and OnFaceDeleted still needs the name
  // afterwards.
  const std::string name = selected;
  // Use by another profile does not forbid the deletion; it only changes the question the player
  // is asked.
  const bool inUse = IsFaceInUse(name.c_str());
  const int answer =
      ShowMessageBox(GetString(inUse ? "SID_SHELL_FACEINUSEMESSAGE" : "SID_SHELL_CONFIRMDELETEFACE"),
                     GetString(inUse ? "SID_SHELL_FACEINUSE" : "SID_SHELL_DELETEFACE"), host::MBS_YESNO);
  if (answer != host::IDR_YES) return;
  m_poFaceList->DeleteFaceAt(m_poFaceList->GetSelection());
  OnFaceDeleted(name.c_str());
  UpdateVoiceControls();
}

void FaceChoiceDialog::DropListChanged(int item, int id) {
  kivDialogBox::DropListChanged(item, id);
  // A voice belongs to a custom face, so a change is ignored while a premade portrait is chosen or
  // no faces exist.
  if (id != ID_VOICE_LIST || !m_poFaceList || !IsCustomSelected() || m_poFaceList->GetFaceCount() == 0) return;
  m_poFaceList->SetSelectedVoice(item - VOICE_COMMAND_BASE);
}

// Brings the dialog back after it was hidden for the face creator.
void FaceChoiceDialog::UpdatePreview() {
  Show();
  if (!m_poFaceList) return;
  m_poFaceList->Show();
  // The custom radio may have been left on with no face behind it. m_bBusy is off here, so moving
  // the radio goes through CheckBoxChanged, which selects the last premade portrait.
  if (m_poFaceList->GetFaceCount() == 0 && IsCustomSelected())
    if (kivRadioButtonGroup* group = GetRadioButtonGroup(KIND_GROUP)) group->CheckId(ID_PORTRAIT_RADIO);
  UpdateVoiceControls();
}

void FaceChoiceDialog::OpenFaceCreator(const char* faceFile) {
  Room* room = GetCurrentRoom();
  // Checked before hiding, or the dialog would vanish with nothing to open in its place.
  if (!room) return;
  Hide();
  room->OpenFaceCreator(faceFile);
  // Without the face creator's pieces it says why and does not open.
  if (!g_poFaceCreatorDialog) UpdatePreview();
}

void FaceChoiceDialog::CheckBoxChanged(int id) {
  if (m_bBusy || (id != ID_PORTRAIT_RADIO && id != ID_FACE_RADIO) || !m_poFaceList) return;
  kivRadioButtonGroup* group = GetRadioButtonGroup(KIND_GROUP);
  // Acts only for the radio that is now on, so a report from the one that was just switched off
  // does nothing.
  if (!group || group->GetCheckedId() != id) return;
  UpdateVoiceControls();
  m_poFaceList->ClearSelection();
  if (id == ID_PORTRAIT_RADIO) {
    // The radio already stands where it should, so SelectFace is told not to set it again.
    SelectFace(PLAYER_PORTRAIT, m_nPremadeIndex, "", false);
  } else if (m_poFaceList->GetFaceCount() > 0) {
    SelectFace(PLAYER_FACE, 0, m_poFaceList->GetFaceName(m_nCustomIndex), false);
  } else {
    // Choosing custom faces when there are none leads straight to the face creator; if that does
    // not open, UpdatePreview puts the radio back to premade.
    OpenFaceCreator(nullptr);
  }
}

void FaceChoiceDialog::ButtonClicked(int id) {
  if (!m_poFaceList) return;
  if (id == ID_CREATOR_BUTTON) {
    // The name of the chosen custom face is passed along, or null when a premade portrait is
    // selected.
    OpenFaceCreator(IsCustomSelected() ? m_poFaceList->GetFaceName(m_nCustomIndex) : nullptr);
  } else if (id == ID_VOICE_BUTTON) {
    // The preview says a sample line in the chosen voice.
    SayVoiceSample(m_poFaceList->GetPreviewPlayer());
  } else if (id == ID_DELETE_BUTTON) {
    DeleteSelectedFace();
  }
}

void SayVoiceSample(Player* player) {
  Character* figure = player ? player->GetCharacter() : nullptr;
  if (!figure) return;
  LipSyncRequest request;
  // The preview sits at no seat, so none is named. The alternative situation is switched off with
  // -1 and a chance of 0, which leaves the sample situation alone.
  request.seat = -1;
  request.situation = FaceChoiceDialog::VOICE_SAMPLE_SITUATION;
  request.alternativeSituation = -1;
  request.alternativeChance = 0.0;
  request.importance = 1.0;
  figure->DoLipSyncComplete(request, nullptr, 0, -1, true);
}

// ---------------------------------------------------------------------------
HumanSettingsDialog::HumanSettingsDialog(int seat, int kind, int portraitIndex, const char* faceFile)
    : m_nSeat(seat), m_nKind(static_cast<uint8_t>(kind)), m_nPortraitIndex(static_cast<uint8_t>(portraitIndex)) {
  SetPicture(HUMAN_PICTURE, 0);
  // A name too long for the buffer is cut and still ends in a null; a null name becomes an empty
  // one.
  std::snprintf(m_szFaceFile, sizeof m_szFaceFile, "%s", faceFile ? faceFile : "");
}

HumanSettingsDialog::~HumanSettingsDialog() = default;

int HumanSettingsDialog::GetCreatorButtonView() { return HUMAN_CREATOR_VIEW; }
// The positions from here on are in the dialog's own pixels. None of the X values is 0, so every
// optional control has a place; the voice controls still need a product with comment buttons.
int HumanSettingsDialog::GetCreatorButtonX() { return 186; }
int HumanSettingsDialog::GetCreatorButtonY() { return 173; }
int HumanSettingsDialog::GetCreatorButtonLineSpacing() { return -1; }
int HumanSettingsDialog::GetDirectionsWidth() { return 143; }
int HumanSettingsDialog::GetDirectionsHeight() { return 70; }
int HumanSettingsDialog::GetDirectionsX() { return 182; }
int HumanSettingsDialog::GetDirectionsY() { return 135; }
int HumanSettingsDialog::GetDeleteButtonX() { return 210; }
int HumanSettingsDialog::GetDeleteButtonY() { return 44; }
int HumanSettingsDialog::GetFaceKindX() { return 208; }
int HumanSettingsDialog::GetFaceKindY() { return 83; }
int HumanSettingsDialog::GetFaceKindSpacing() { return 20; }
int HumanSettingsDialog::GetFaceListX() { return 15; }
int HumanSettingsDialog::GetFaceListY() { return 43; }
int HumanSettingsDialog::GetVoiceControlsX() { return 16; }
int HumanSettingsDialog::GetVoiceControlsY() { return 180; }

void HumanSettingsDialog::Init() {
  // With no usable background picture, the dialog gets a fixed size and a plain colour. This comes
  // before the base Init, which measures the dialog's width to wrap the radio labels.
  if (!m_poBackground || m_poBackground->GetWidth() <= 0) {
    SetSize(336, 262);
    SetBackgroundColor(246, 240, 222);
  }
  FaceChoiceDialog::Init();
  Shell* shell = GetShell();
  // The title is the localised format with the seat's player name put in, cut to fit the buffer.
  char title[256];
  std::snprintf(title, sizeof title, GetString("SID_SHELL_YOUR_FACE_FORMAT"),
                shell ? shell->GetPlayerName(m_nSeat) : "");
  AddText(nullptr, -1, title, TITLE_FONT, 322, 25, 3, 3, 1, JUSTIFY_RIGHT | JUSTIFY_VCENTER, -1);
  AddRect(nullptr, -1, 329, 1, 3, 218, 1, 35, 60, 71, 35, 60, 71);
  AddRect(nullptr, -1, 329, 1, 4, 219, 1, 35, 60, 71, 35, 60, 71);
  // The Enter key presses OK, and Escape, character 27, presses Cancel below.
  AddButton(nullptr, ID_OK, OK_VIEW, 80, 225, 2, GetString("SID_GENERIC_OK"), BUTTON_FONT, BUTTON_PRESSED_FONT,
            BUTTON_DISABLED_FONT, -1, '\r');
  AddButton(nullptr, ID_CANCEL, CANCEL_VIEW, 170, 225, 2, GetString("SID_GENERIC_CANCEL"), BUTTON_FONT,
            BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, 27);
  // Last, because the base Init must have set m_bBuilt for the choice to reach the preview; it
  // also turns a missing face file into one that can be shown.
  SelectFace(m_nKind, m_nPortraitIndex, m_szFaceFile, true);
}

// Relies on SetFaceChoice having set the kind first. A cleared selection comes as -1, which would
// become 255 in the byte, so it is stored as 0.
void HumanSettingsDialog::UpdateFace(int index, const char* faceFile) {
  if (m_nKind == PLAYER_PORTRAIT)
    m_nPortraitIndex = static_cast<uint8_t>(index < 0 ? 0 : index);
  else
    std::snprintf(m_szFaceFile, sizeof m_szFaceFile, "%s", faceFile ? faceFile : "");
}

// The face name is not taken here; it arrives through UpdateFace once the list has selected the
// item.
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
    // Returns at once, so no member is used after the slot has been disposed of.
    return;
  }
  // The choice has been kept in members all along, so OK just passes it on, while Cancel passes
  // the CANCELLED kind with an empty choice in place of those members.
  if (id == ID_OK)
    g_poSettingsDialog->ApplyFaceChoice(m_nKind, m_nPortraitIndex, m_szFaceFile);
  else
    g_poSettingsDialog->ApplyFaceChoice(CANCELLED, 0, "");
}
