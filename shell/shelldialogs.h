// The shell's dialogs, each in one global slot that is empty while the
// dialog is closed: a room creates the dialog when its slot is empty, runs
// its Init, centres and shows it; the dialog closes through the current
// room's close operation, which disposes of it and empties the slot.
//
// Until each dialog is built for real it is a small panel with its title and
// a Done button, so every menu command leads somewhere and back. The about
// box is the room's own.
#pragma once

#include <cstdint>

#include "kivlib/kivdialogbox.h"

class FMResourceManager;
class Player;
class FaceChoiceDialog;
class kivListBox;
class kivRadioButton;
class kivText;
class Room;
class SaveRestoreDialog;

// A panel with a title and a Done button that closes it through the current
// room's close operation.
class ShellDialog : public kivDialogBox {
 public:
  using CloseOperation = void (Room::*)();
  ShellDialog(const char* titleSid, CloseOperation close);
  ~ShellDialog() override;

  void Init() override;
  void ButtonClicked(int id) override;

  const char* GetTitleSid() const { return m_szTitleSid; }

 private:
  const char* m_szTitleSid;
  CloseOperation m_pfnClose;
};

// Until the sign-in is built for real, Done signs in the player of the
// "LastLogin" setting, else the first profile there is, else a new player
// "Player" with the first portrait, and remembers who signed in.
class LoginDialog : public ShellDialog {
 public:
  LoginDialog(int a, int b, int c, int d, bool flag);
  // Shows the dialog in front and takes the input.
  void Activate();
  void ButtonClicked(int id) override;
  // Seats the player who signs in as the user; false when nobody could be.
  static bool SignInStandIn();
  // The player chosen in the list; none while nobody is chosen.
  Player* GetSelectedPlayer() const { return m_poSelected; }

 private:
  Player* m_poSelected = nullptr;
};

class EnvironmentDialog : public ShellDialog {
 public:
  EnvironmentDialog();
};

// Until the settings dialog is built for real, its panel offers a Face
// button for each person at the table, so the face dialog can be reached.
class SettingsDialog : public ShellDialog {
 public:
  // The Face buttons: 21 + seat.
  static constexpr int ID_FIRST_FACE_BUTTON = 21;

  SettingsDialog();
  void Init() override;
  void ButtonClicked(int id) override;
  // Shows the dialog at a page (3 game settings, 4 game players); with
  // openFirstSubPage also its first sub-page, the face dialog of seat 0.
  void ShowPage(int page, bool openFirstSubPage);
  int GetPage() const { return m_nPage; }
  // Opens the face dialog of a person's seat.
  void OpenFaceDialog(int seat);
  // The face dialog's choice: kind -1 (cancelled) changes nothing; otherwise the kind,
  // portrait index and face file (none for a portrait) go to the edited seat
  // and to every other person at the table of the same name, and their
  // profiles are saved. The face dialog is closed either way.
  void ApplyFaceChoice(int kind, int portraitIndex, const char* faceFile);
  int GetEditedSeat() const { return m_nEditedSeat; }

  // A game's options page. The game numbers its groups (1 to 99) and reaches
  // each group's controls through ids made from the number, never through
  // pointers: g * 100 + 50 is the group's box (or its check box, drop list,
  // list box or help frame), g * 100 + 51 its radio group (or the help box's
  // text) and g * 100 + 52 + i its radio button i.
  static int GetControlId(int group, int index) { return group * 100 + (index == -1 ? 50 : 52 + index); }
  static int GetGroupOfControl(int id) { return (id - 50) / 100; }
  static int GetGroupOfRadioButton(int id) { return (id - 52) / 100; }
  static int GetIndexOfRadioButton(int id) { return id - 100 * GetGroupOfRadioButton(id) - 52; }

  void AddGroupBox(int group, const char* title, int x, int y, int width, int height);
  // One column when secondColumnX is -1; else the first (count + 1) / 2
  // buttons go left and the rest at secondColumnX.
  void AddRadioGroup(int group, const char* title, int x, int y, int width, int count, const char* const* labels,
                     int secondColumnX);
  // The same with the labels looked up as string keys (at most 255).
  void AddRadioGroupByKey(int group, const char* title, int x, int y, int width, int count, const char* const* keys,
                          int secondColumnX);
  // Exactly three buttons side by side, at x + 12, x2 and x3.
  void AddRadioRow(int group, const char* title, int x, int y, int width, int count, const char* const* labels, int x2,
                   int x3);
  void AddCheckBox(int group, const char* text, int x, int y);
  // A drop list of the room's menu menuId that shows the chosen item.
  void AddDropList(int group, int menuId, int x, int y);
  // The game's own list box, in the dialog's list look.
  void AddListBox(kivListBox* listBox, int group, int x, int y, int priority);
  // A "Help" box of lines text lines holding the game's help text, empty.
  void AddHelpBox(int group, int x, int y, int width, int lines, kivText* helpText);

  // The setters and getters assert and change nothing (getters answer 0)
  // when the group's control is missing.
  void SetRadioSelection(int group, int index);
  // -1 when no button is checked.
  int GetRadioSelection(int group);
  void SetChecked(int group);
  bool IsChecked(int group);
  // Selects without telling the room.
  void SetDropListChoice(int group, int itemId);
  int GetDropListChoice(int group);
  void EnableRadioGroup(int group);
  void DisableRadioGroup(int group);
  void EnableRadioButton(int group, int index);
  void DisableRadioButton(int group, int index);
  void EnableControl(int group);
  void DisableControl(int group);

 private:
  kivRadioButton* FindRadioButton(int group, int index);
  void SetRadioGroupEnabled(int group, bool enabled);
  void SetRadioButtonEnabled(int group, int index, bool enabled);
  void SetControlEnabled(int group, bool enabled);

  int m_nPage = 0;
  int m_nEditedSeat = -1;
};

class GettingStartedDialog : public ShellDialog {
 public:
  explicit GettingStartedDialog(bool flag);
};

class LegendDialog : public ShellDialog {
 public:
  LegendDialog();
  // Lays the dialog out for a game's legend instead of Init.
  void FillForGame(int game);
};

class StatisticsDialog : public ShellDialog {
 public:
  StatisticsDialog();
  // The player whose statistics are shown; none makes the shell's
  // statistics hooks do nothing.
  Player* GetPlayer() const { return m_poPlayer; }

 private:
  Player* m_poPlayer = nullptr;
};

// The paged dialog a new player goes through once: Back, Next and Done
// around the product shell's pages (its controls numbered from 3).
class SetupWizardDialog : public kivDialogBox {
 public:
  static constexpr int ID_BACK = 0;
  static constexpr int ID_NEXT = 1;
  static constexpr int ID_DONE = 2;
  static constexpr int FIRST_PAGE_ID = 3;

  // No player means the signed-in user.
  explicit SetupWizardDialog(Player* player);
  ~SetupWizardDialog() override;

  void Init() override;
  void ButtonClicked(int id) override;
  // Shows the dialog at its current page.
  void ShowStep();
  int GetPage() const { return m_nPage; }

 private:
  void Finish();

  int m_nPage = 0;
  Player* m_poPlayer;
};

class BackgroundsDialog : public ShellDialog {
 public:
  BackgroundsDialog();
};

class CardsDialog : public ShellDialog {
 public:
  CardsDialog();
};

class SpacemakerDialog : public ShellDialog {
 public:
  SpacemakerDialog();
};

class FaceCreatorDialog : public ShellDialog {
 public:
  FaceCreatorDialog(FMResourceManager* catalogue, const char* faceName);
  void RefreshFace();
};

// The room's own about box: the product's picture and title with an OK
// button; any button closes it.
class AboutDialog : public kivDialogBox {
 public:
  AboutDialog();
  ~AboutDialog() override;

  void Init() override;
  void ButtonClicked(int id) override;
};

// Drives a game's tutorial through the room's step table: rows of five int32
// values (id, key and three values of the game's own) ended by a row whose id
// is 0.
class Tutorial {
 public:
  explicit Tutorial(Room* room);
  ~Tutorial();
  Tutorial(const Tutorial&) = delete;
  Tutorial& operator=(const Tutorial&) = delete;

  // Shows the current step.
  void StartOrNextStep();
  // Moves past the current row unless it is the end row.
  void SkipStep();
  void ContinueStep();
  // The id of the row whose key is key; 0 (and an assertion) when none is.
  int CheckStep(int key);
  int GetStepIndex() const { return m_nStep; }

 private:
  Room* m_poRoom;
  const int32_t* m_pTable;
  int m_nStep = 0;
  int m_nSavedPicture;
};

// The global slots; each is empty while its dialog is closed.
extern LoginDialog* g_poLoginDialog;
extern EnvironmentDialog* g_poEnvironmentDialog;
extern SettingsDialog* g_poSettingsDialog;
extern GettingStartedDialog* g_poGettingStartedDialog;
extern LegendDialog* g_poLegendDialog;
extern StatisticsDialog* g_poStatisticsDialog;
extern SaveRestoreDialog* g_poSaveRestoreDialog;
extern SetupWizardDialog* g_poSetupWizardDialog;
extern BackgroundsDialog* g_poBackgroundsDialog;
extern CardsDialog* g_poCardsDialog;
extern SpacemakerDialog* g_poSpacemakerDialog;
extern FaceCreatorDialog* g_poFaceCreatorDialog;
extern FaceChoiceDialog* g_poFaceChoiceDialog;

// Disposes of a slot's dialog (the shell deletes it at the end of the doit)
// and empties the slot.
template <class T>
void DisposeDialogSlot(T*& slot) {
  if (!slot) return;
  slot->Dispose();
  slot = nullptr;
}
