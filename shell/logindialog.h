// The sign-in dialog: the players that have a profile on the left, the face
// of the chosen one on the right (the face choice dialog's controls). The
// player picks someone, makes a new player, deletes one or changes a face;
// OK writes the faces back to the profiles and signs the chosen player in as
// the user, into the seat the room noted, or into the settings dialog.
// NewPlayerDialog asks a new player's name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kivlib/kivbutton.h"
#include "kivlib/kivdialogbox.h"
#include "kivlib/kivlistbox.h"
#include "shell/facechoice.h"
#include "shell/messagebox.h"

class LoginDialog;
class Player;

// One player of the list: the name is the item's text; the face chosen in
// the dialog is kept here until OK writes it back.
class LoginListBoxItem : public kivListBoxItem {
 public:
  static constexpr int PROFILE_FILE_SIZE = 13;
  static constexpr int FACE_FILE_SIZE = 25;

  char profileFile[PROFILE_FILE_SIZE] = {};
  char faceFile[FACE_FILE_SIZE] = {};
  int8_t faceType = 2;
  int8_t portraitIndex = 0;
  // A profile that is there but cannot be read: listed by its file's name,
  // so the person sees the player is not simply gone; folder when a folder
  // stands in the file's place.
  bool damaged = false;
  bool folder = false;
};

class LoginListBox : public kivListBox {
 public:
  explicit LoginListBox(LoginDialog* dialog) : m_poDialog(dialog) {}
  void OnSelectionChanged() override;

 private:
  LoginDialog* m_poDialog;
};

// Help for the control under the pointer.
class LoginHelpGroupBox : public HelpGroupBox {
 public:
  void HandleEvent(kivEvent& event) override;
};

// OK and Cancel of the new-player dialog; OK pressed with Shift, Ctrl and
// Alt held also lets the face list offer the product's own portraits.
class NewPlayerButton : public kivButton {
 public:
  void HandleEvent(kivEvent& event) override;
};

class NewPlayerDialog : public kivDialogBox {
 public:
  static constexpr int ID_OK = 0;
  static constexpr int ID_CANCEL = 1;
  static constexpr int ID_NAME = 0;
  static constexpr int NAME_LENGTH = 50;

  NewPlayerDialog();
  ~NewPlayerDialog() override;

  void Init() override;
  void ButtonClicked(int id) override;
  // The typed name without leading blanks and, when shorter than the field
  // holds, without trailing ones; empty when longer than a name can be.
  const char* GetTrimmedName();
  // Whether the typed text is longer than a name can be.
  bool IsNameTooLong();

 private:
  char m_szTrimmedName[NAME_LENGTH + 1] = {};
};

class LoginDialog : public FaceChoiceDialog {
 public:
  static constexpr int ID_OK = 0;
  static constexpr int ID_CANCEL = 1;
  static constexpr int ID_NEW = 2;
  static constexpr int ID_DELETE = 3;
  static constexpr int ID_CREDITS = 4;
  static constexpr int ID_HELP = 5;
  static constexpr int ID_SYNC_VIEWER = 1000;
  static constexpr int ID_PLAYER_LIST = 0;
  static constexpr int MAX_PLAYERS = 100;
  static constexpr int CREDITS_ROOM = 1002;
  static constexpr int SYNC_VIEWER_ROOM = 1003;
  static constexpr int HELP_TOPIC = 1;
  // The boxes of the right-hand column (the face area, the Face Creator's
  // directions and, in the casino, the help) start right of the middle
  // separator and end two pixels short of the panel's gold line: 270 wide
  // they would lie on the frame's wood.
  static constexpr int RIGHT_COLUMN_X = 245;
  static constexpr int RIGHT_COLUMN_WIDTH = 266;

  LoginDialog(bool atStartup, bool changeUser, int nextRoom, int nextRoomOption, bool forSeat);
  ~LoginDialog() override;

  void Init() override;
  void ButtonClicked(int id) override;
  // Shows the dialog; with nobody to choose, the new-player dialog follows.
  void Activate();

  int GetCreatorButtonView() override;
  int GetCreatorButtonX() override;
  int GetCreatorButtonY() override;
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
  bool IsFaceInUse(const char* faceFile) override;
  void UpdateFace(int index, const char* faceFile) override;
  void SetFaceChoice(int kind, int index, const char* faceFile) override;
  void UpdatePlayerInfo() override;

  // Makes the player named in the new-player dialog, with a profile of its
  // own; false (and the player told) when it cannot be written.
  virtual bool CreatePlayer();
  virtual bool OpensNewPlayerWhenEmpty();
  // Removes what the product keeps of a deleted player besides the shell's
  // files; true.
  virtual bool DeletePlayerExtras(const char* name, const char* folder);

  // The loaded player of the chosen row; with no rows or no choice, the user
  // when the user has a figure, else none.
  Player* GetSelectedTempPlayer();
  LoginListBox* GetPlayerList() const { return m_poList; }
  LoginListBoxItem* GetSelectedRow();
  NewPlayerDialog* GetNewPlayerDialog() const { return m_poNewPlayerDialog; }
  Player* GetCreatedPlayer() const { return m_poCreatedPlayer; }
  const char* GetNewProfileFile() const { return m_szNewProfileFile; }
  bool IsAtStartup() const { return m_bAtStartup; }
  LoginHelpGroupBox* GetHelpBox() const { return m_poHelpBox; }

  // The list's choice changed.
  void OnPlayerSelected();
  void OnNewPlayer();
  void OnDeletePlayer();
  // OK and Cancel of the new-player dialog.
  void OnNewPlayerOk();
  void OnNewPlayerCancel();
  // Disposes of the new-player dialog when it is open.
  void CloseNewPlayerDialog();
  void ApplyAndClose();
  void OnCancel();
  // The help box's text for the control under the event; false when none.
  bool UpdateRolloverHelp(kivEvent& event);

 private:
  void FillPlayerList();
  void LoadPlayerList();
  void AddRow(const Player& player, const char* profileFile);
  void AddDamagedRow(const char* profileFile, bool folder);
  // True when a row names a player whose profile reads.
  bool HasReadableRows() const;
  // Asks whether a damaged profile (and the folder beside it) may be moved
  // aside under a free ".damaged" name, and does so on Yes; nothing is
  // deleted.
  void OfferToSetAside(LoginListBoxItem* row);
  void LoadTempPlayers();
  void FreeTempPlayers();
  bool ValidateNewName(const char* name);
  void NewPlayerDone(bool created);
  bool DeletePlayerFiles(const char* name);
  // Writes each row's face to its profile.
  void SaveRowFaces();
  // False (and the player told) when the row's profile cannot be read.
  bool SignIn(LoginListBoxItem* row);
  void SignInAsUser(LoginListBoxItem* row);
  void SignInAtNotedSeat(LoginListBoxItem* row);
  void SignInAtFreeSeat(LoginListBoxItem* row);

  NewPlayerDialog* m_poNewPlayerDialog = nullptr;
  Player* m_poCreatedPlayer = nullptr;
  LoginHelpGroupBox* m_poHelpBox = nullptr;
  LoginListBox* m_poList = nullptr;
  bool m_bAtStartup;
  bool m_bChangeUser;
  bool m_bForSeat;
  char m_szNewProfileFile[LoginListBoxItem::PROFILE_FILE_SIZE] = {};
  int32_t m_nNextRoom;
  int32_t m_nNextRoomOption;
  std::vector<Player*> m_aTempPlayers;
};
