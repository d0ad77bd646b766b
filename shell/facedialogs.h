// The face creator's two small dialogs: choosing a saved face to edit, and,
// when an edited face is saved, whether it becomes a new face or replaces
// the old one. Each exists at most once, as a modal child of the creator.
#pragma once

#include <cstdint>

#include "kivlib/kivdialogbox.h"
#include "shell/facechoice.h"

class FaceCreatorFace;

class LoadFaceDialog : public FaceChoiceDialog {
 public:
  static constexpr int ID_LOAD = 0;
  static constexpr int ID_CANCEL = 1;

  LoadFaceDialog();
  ~LoadFaceDialog() override;

  void Init() override;
  void ButtonClicked(int id) override;
  int GetDeleteButtonX() override;
  int GetDeleteButtonY() override;
  int GetFaceListX() override;
  int GetFaceListY() override;
  // A deleted face leaves the other face dialogs; the creator starts a new
  // face when it was the one being edited.
  void OnFaceDeleted(const char* faceFile) override;
  // Nothing to load: says so and closes.
  void OnNoFaces() override;
};

class WhichFaceVersionDialog : public kivDialogBox {
 public:
  static constexpr int ID_ADD = 0;
  static constexpr int ID_UPDATE = 1;
  static constexpr int ID_CANCEL = 2;

  // command: the face creator's command that asked for the save (-1 for
  // the save button itself); it goes on after Add or Update.
  explicit WhichFaceVersionDialog(int command);
  ~WhichFaceVersionDialog() override;

  void Init() override;
  void ButtonClicked(int id) override;

  int GetCommand() const { return m_nCommand; }
  FaceCreatorFace* GetOldFace() const { return m_poOldFace; }
  FaceCreatorFace* GetNewFace() const { return m_poNewFace; }

 private:
  int32_t m_nCommand;
  FaceCreatorFace* m_poOldFace = nullptr;
  FaceCreatorFace* m_poNewFace = nullptr;
};

extern LoadFaceDialog* g_poLoadFaceDialog;
extern WhichFaceVersionDialog* g_poFaceVersionDialog;
