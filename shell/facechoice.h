// Choosing how a person is shown at the table: one of the ready-made
// portraits or a face made in the face creator. FaceChoiceDialog is the
// shared base: a face list that shows one face at a time on a preview figure,
// two radio buttons between portraits and made faces, a button that opens the
// face creator, one that deletes a made face, and a voice sample button with
// the voice list; it lays its controls out from layout operations the
// derived dialog answers, and reports the choice through hooks.
// HumanSettingsDialog is the face dialog of one seat, opened from the
// settings dialog, which it hands the choice back to.
#pragma once

#include <cstdint>

#include "kivlib/kivdialogbox.h"
#include "kivlib/kivscroll.h"
#include "shell/facesettings.h"

class FaceChoiceDialog;
class Player;

// The face list: the portraits, or the made faces of the faces folder, one
// at a time on a preview figure; its arrows move the choice.
class FacePictureScroll : public kivScrollBox {
 public:
  explicit FacePictureScroll(FaceChoiceDialog* dialog);
  ~FacePictureScroll() override;

  int GetNumItems() override;
  int GetNumVisibleItems() override;
  void OnSelectionChanged() override;
  // One face is shown at a time, so showing an item chooses it.
  void DrawItem(int itemIndex, int rowIndex) override;
  void Show() override;
  void Hide() override;

  // Reads the made faces again (those whose pieces the player owns).
  void LoadFaces();
  FaceSettings& GetFaces() { return m_oFaces; }
  int GetFaceCount() const { return m_oFaces.GetCount(); }
  const char* GetFaceName(int index) const { return m_oFaces.GetName(index); }
  // The index of the made face of that file name; -1 when none.
  int Find(const char* faceFile) const { return faceFile ? m_oFaces.Find(faceFile) : -1; }
  // The chosen made face's file; null in portrait mode or with none.
  const char* GetSelectedName() const;
  // The chosen face's voice: 33 in portrait mode.
  int GetSelectedVoice() const;
  // Gives the chosen made face a voice, and the preview speaks in it.
  void SetSelectedVoice(int voice);
  // Deletes the made face and its files, and chooses its neighbour (the
  // portraits when none is left).
  void DeleteFaceAt(int index);
  // Drops the faces whose files are gone.
  void PruneMissing();
  Player* GetPreviewPlayer() const { return m_poPreview; }

  // The sign-in shows the product's own portraits too when set.
  static bool showProductPortraits;

 private:
  FaceChoiceDialog* m_poDialog;
  Player* m_poPreview;
  FaceSettings m_oFaces;
};

class FaceChoiceDialog : public kivDialogBox {
 public:
  // Control ids.
  static constexpr int ID_CREATOR_BUTTON = 90;
  static constexpr int ID_VOICE_BUTTON = 91;
  static constexpr int ID_VOICE_LIST = 92;
  static constexpr int ID_PORTRAIT_RADIO = 95;
  static constexpr int ID_FACE_RADIO = 96;
  static constexpr int ID_FACE_LIST = 98;
  static constexpr int ID_DELETE_BUTTON = 99;
  static constexpr int ID_FACE_TEXT = 2;
  static constexpr int KIND_GROUP = 0;
  // The voice list's command of voice v is v + VOICE_COMMAND_BASE.
  static constexpr int VOICE_COMMAND_BASE = 100035;
  // The line the preview says when asked for a sample of its voice.
  static constexpr int VOICE_SAMPLE_SITUATION = 6000;

  FaceChoiceDialog();
  ~FaceChoiceDialog() override;

  // Makes the creator button, the directions, the delete button, the two
  // radio buttons, the text above the face, the face list and, in products
  // whose figures talk, the voice sample button and the voice list.
  void Init() override;
  void ButtonClicked(int id) override;
  void CheckBoxChanged(int id) override;
  void DropListChanged(int item, int id) override;

  // Layout, answered by each derived dialog; an x of 0 hides the control
  // (the directions and the voice controls are then not made at all).
  virtual int GetCreatorButtonView();
  virtual int GetCreatorButtonX();
  virtual int GetCreatorButtonY();
  virtual int GetCreatorButtonLineSpacing();
  virtual int GetDirectionsWidth();
  virtual int GetDirectionsHeight();
  virtual int GetDirectionsX();
  virtual int GetDirectionsY();
  virtual int GetDeleteButtonX();
  virtual int GetDeleteButtonY();
  virtual int GetFaceKindX();
  virtual int GetFaceKindY();
  virtual int GetFaceKindSpacing();
  virtual int GetFaceListX();
  virtual int GetFaceListY();
  virtual int GetVoiceControlsX();
  virtual int GetVoiceControlsY();
  // Whether some player's profile uses the face (asked before deleting it).
  virtual bool IsFaceInUse(const char* faceFile);
  // A new face was chosen in the list (its index, and its file for a made
  // face).
  virtual void UpdateFace(int index, const char* faceFile);
  // The kind of face changed (2 a portrait, 3 a made face).
  virtual void SetFaceChoice(int kind, int index, const char* faceFile);
  virtual void UpdatePlayerInfo();
  // A made face was deleted here.
  virtual void OnFaceDeleted(const char* faceFile);
  // There are no made faces; called once.
  virtual void OnNoFaces();

  // Shows the face of that kind; with setRadio the radio buttons follow. A
  // made face that is not in the list gives the first one; no made faces at
  // all give portrait 0.
  void SelectFace(int kind, int index, const char* faceFile, bool setRadio);
  // Shows the dialog again (after the face creator) with its list.
  void UpdatePreview();
  // Enables the delete button and the voice controls for made faces only.
  void UpdateVoiceControls();
  bool IsCustomSelected();
  void SetVoiceChoice(int voice);
  // The face creator saved a face: it joins the list, chosen.
  void OnFaceSaved(const char* faceFile);
  // Drops made faces whose files were deleted elsewhere.
  void PruneMissingFaces();
  // A listed face's file is gone: it leaves the list and the choice moves.
  void OnFaceFileMissing(const char* faceFile);
  // The face list's choice changed.
  void OnListSelectionChanged();
  FacePictureScroll* GetFaceList() const { return m_poFaceList; }
  bool HasVoiceControls();
  int GetCustomIndex() const { return m_nCustomIndex; }

 protected:
  // Hides the dialog for the face creator; shown again when it cannot open.
  void OpenFaceCreator(const char* faceFile);
  // Deletes the chosen made face after asking.
  void DeleteSelectedFace();

  FacePictureScroll* m_poFaceList = nullptr;
  // Set while the dialog checks a radio button itself.
  bool m_bBusy = false;
  bool m_bPremadeSelected = true;
  int m_nCustomIndex = 0;
  int m_nPremadeIndex = 0;
  bool m_bNoFacesReported = false;
  // Set once Init has made the controls.
  bool m_bBuilt = false;
};

// The player's figure says the line that lets a voice be heard.
void SayVoiceSample(Player* player);

class HumanSettingsDialog : public FaceChoiceDialog {
 public:
  static constexpr int ID_OK = 0;
  static constexpr int ID_CANCEL = 1;
  // The type handed back when the player cancels.
  static constexpr int CANCELLED = -1;
  static constexpr int FACE_FILE_SIZE = 30;

  HumanSettingsDialog(int seat, int kind, int portraitIndex, const char* faceFile);
  ~HumanSettingsDialog() override;

  void Init() override;
  void ButtonClicked(int id) override;

  int GetCreatorButtonView() override;
  int GetCreatorButtonX() override;
  int GetCreatorButtonY() override;
  int GetCreatorButtonLineSpacing() override;
  int GetDirectionsWidth() override;
  int GetDirectionsHeight() override;
  int GetDirectionsX() override;
  int GetDirectionsY() override;
  int GetDeleteButtonX() override;
  int GetDeleteButtonY() override;
  int GetFaceKindX() override;
  int GetFaceKindY() override;
  int GetFaceKindSpacing() override;
  int GetFaceListX() override;
  int GetFaceListY() override;
  int GetVoiceControlsX() override;
  int GetVoiceControlsY() override;
  void UpdateFace(int index, const char* faceFile) override;
  void SetFaceChoice(int kind, int index, const char* faceFile) override;

  int GetSeat() const { return m_nSeat; }
  int GetKind() const { return m_nKind; }
  int GetPortraitIndex() const { return m_nPortraitIndex; }
  const char* GetFaceFile() const { return m_szFaceFile; }

 private:
  int32_t m_nSeat;
  uint8_t m_nKind;
  uint8_t m_nPortraitIndex;
  char m_szFaceFile[FACE_FILE_SIZE] = {};
};
