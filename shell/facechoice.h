// Choosing how a person is shown at the table: one of the ready-made
// portraits or a face made in the face creator. FaceChoiceDialog is the
// shared base: a face list that shows one face at a time on a preview figure,
// two radio buttons between portraits and made faces, and a button that opens
// the face creator; it lays its controls out from layout operations the
// derived dialog answers, and reports the choice through two hooks.
// HumanSettingsDialog is the face dialog of one seat, opened from the
// settings dialog, which it hands the choice back to.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kivlib/kivdialogbox.h"
#include "kivlib/kivscroll.h"

class FaceChoiceDialog;
class Player;

// The face list: the portraits, or the made faces ("*.fac" in the faces
// folder), one at a time; its arrows move the choice.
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

  // Reads the names of the made faces.
  void LoadFaces();
  int GetFaceCount() const { return static_cast<int>(m_aFaces.size()); }
  const char* GetFaceName(int index) const;
  // The index of the made face of that file name; -1 when none.
  int Find(const char* faceFile) const;
  // The chosen made face's file; null in portrait mode or with none.
  const char* GetSelectedName() const;
  Player* GetPreviewPlayer() const { return m_poPreview; }

 private:
  FaceChoiceDialog* m_poDialog;
  Player* m_poPreview;
  std::vector<std::string> m_aFaces;
};

class FaceChoiceDialog : public kivDialogBox {
 public:
  // Control ids.
  static constexpr int ID_CREATOR_BUTTON = 90;
  static constexpr int ID_PORTRAIT_RADIO = 95;
  static constexpr int ID_FACE_RADIO = 96;
  static constexpr int ID_FACE_LIST = 98;
  static constexpr int ID_FACE_TEXT = 2;
  static constexpr int KIND_GROUP = 0;

  FaceChoiceDialog();
  ~FaceChoiceDialog() override;

  // Makes the creator button, the two radio buttons, the text above the
  // face and the face list.
  void Init() override;
  void ButtonClicked(int id) override;
  void CheckBoxChanged(int id) override;

  // Layout, answered by each derived dialog; an x of 0 hides the control.
  virtual int GetCreatorButtonView();
  virtual int GetCreatorButtonX();
  virtual int GetCreatorButtonY();
  virtual int GetFaceKindX();
  virtual int GetFaceKindY();
  virtual int GetFaceKindSpacing();
  virtual int GetFaceListX();
  virtual int GetFaceListY();
  // A new face was chosen in the list (its index, and its file for a made
  // face).
  virtual void UpdateFace(int index, const char* faceFile);
  // The kind of face changed (2 a portrait, 3 a made face).
  virtual void SetFaceChoice(int kind, int index, const char* faceFile);
  virtual void UpdatePlayerInfo();
  // There are no made faces; called once.
  virtual void OnNoFaces();

  // Shows the face of that kind; with setRadio the radio buttons follow. A
  // made face that is not in the list gives the first one; no made faces at
  // all give portrait 0.
  void SelectFace(int kind, int index, const char* faceFile, bool setRadio);
  // Shows the dialog again (after the face creator) with its list.
  void UpdatePreview();
  bool IsCustomSelected();
  // The face list's choice changed.
  void OnListSelectionChanged();
  FacePictureScroll* GetFaceList() const { return m_poFaceList; }

 protected:
  // Hides the dialog for the face creator; shown again when it cannot open.
  void OpenFaceCreator(const char* faceFile);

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
  int GetFaceKindX() override;
  int GetFaceKindY() override;
  int GetFaceKindSpacing() override;
  int GetFaceListX() override;
  int GetFaceListY() override;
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
