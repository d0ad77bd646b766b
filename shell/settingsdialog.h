// The settings dialog: who sits at the table (the players page) and the
// game's own options (the game page, built by the game through the page
// operations below). The dialog edits working copies of the seated players;
// nothing in the shell changes until OK. While it is open it is the one
// settings dialog of the program (g_poSettingsDialog).
#pragma once

#include <vector>

#include "kivlib/kivdialogbox.h"
#include "kivlib/kivtab.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/geometry.h"
#include "shell/roominterface.h"

class Player;
class AIBiographyDialog;
class kivListBox;
class kivRadioButton;

// The dialog's two tabs. A checked tab's label sits 3 pixels higher; the
// players tab shows the seats' figures while it is checked.
class SettingsDialogTab : public kivTab {
 public:
  void LayoutLabel() override;
  void Check() override;
  void Uncheck() override;
};

// The help line along the dialog's bottom: the text of the control under the
// pointer.
class SettingsHelpText : public kivText {
 public:
  void HandleEvent(kivEvent& event) override;
};

class SettingsDialog : public kivDialogBox {
 public:
  // Control ids (the game page uses g * 100 + 50 and up).
  static constexpr int ID_OK = 0;
  static constexpr int ID_CANCEL = 1;
  static constexpr int ID_GAME_TAB = 3;
  static constexpr int ID_PLAYERS_TAB = 4;
  static constexpr int ID_FIRST_SEAT_CONTROL = 5;
  static constexpr int ID_FIRST_CLEAR_BUTTON = 13;
  static constexpr int ID_FIRST_FACE_BUTTON = 21;
  static constexpr int ID_FIRST_BIO_BUTTON = 29;
  static constexpr int ID_FIRST_PREFERRED_BOX = 37;
  static constexpr int ID_FIRST_PAGE = 45;
  static constexpr int ID_SECOND_PAGE = 46;
  static constexpr int TAB_GROUP = 0;
  // The first id the game's page may use.
  static constexpr int FIRST_GAME_ID = 50;
  static constexpr int MAX_SEATS = 8;
  static constexpr int SEATS_PER_PAGE = 4;
  // The pages Open takes.
  static constexpr int PAGE_GAME = 3;
  static constexpr int PAGE_PLAYERS = 4;

  // Stops every figure's speech and copies the seated players.
  SettingsDialog();
  ~SettingsDialog() override;

  // Hooks for a dialog of another product; nothing here.
  virtual void UpdateSeatControls(int /*seat*/) {}
  virtual void HideSeatControls(int /*seat*/) {}
  virtual void OnSeatChanged(int /*seat*/) {}
  // The players page's seat list and portrait frame.
  virtual int32_t GetSeatListView();
  virtual int32_t GetSeatFrameView();

  void Init() override;
  void HandleEvent(kivEvent& event) override;
  void ButtonClicked(int id) override;
  void CheckBoxChanged(int id) override;
  void SliderTracking(int id) override;
  void SliderChanged(int id) override;
  void DropListChanged(int item, int id) override;

  // Shows the dialog at a page (3 game, 4 players; 4 becomes 3 when the room
  // has no players page).
  void ShowPage(int page);
  // ShowPage, and with openFace also the face dialog of seat 1 where the
  // product's dialog offers that.
  void Open(int page, bool openFace);
  // The sign-in's choice of a person for the edited seat. A profile that
  // cannot be read leaves the seat as it was.
  void SeatPlayer(const char* profilePath, int type, int faceIndex, const char* faceFile);
  // The face dialog's choice for the edited seat; type -1: cancelled.
  void ApplyFaceChoice(int type, int faceIndex, const char* faceFile);
  // A person (type 2 or 3) of that name sits in a working seat.
  bool IsHumanNameSeated(const char* name);
  // Working seats that are not empty.
  int CountSeatedPlayers();
  // Closes the biography.
  void CloseSubDialog();

  Player* GetWorkingPlayer(int seat) const;
  // Where the seat's figure stands on the players page ((0, 0) for no seat).
  kivPoint GetSeatPosition(int seat) const {
    return seat >= 0 && seat < static_cast<int>(m_aSeatPositions.size()) ? m_aSeatPositions[static_cast<size_t>(seat)]
                                                                          : kivPoint{0, 0};
  }
  int GetEditedSeat() const { return m_nEditedSeat; }
  void SetEditedSeat(int seat) { m_nEditedSeat = seat; }
  // Which four seats the players page shows: 0 seats 1 to 4, 1 seats 5 to 8.
  int GetSeatPage() const { return m_nPage; }
  const PlayerCounts& GetCounts() const { return m_oCounts; }
  SettingsHelpText* GetHelpLine() const { return m_poHelpLine; }
  SettingsDialogTab* GetGameTab() const { return m_poGameTab; }
  // The picture the product shows for a control the card games draw with
  // that number, and the colour of the dividing lines and group frames.
  static int ProductView(int cardGamesView);
  static void FrameColour(int& red, int& green, int& blue);
  SettingsDialogTab* GetPlayersTab() const { return m_poPlayersTab; }
  AIBiographyDialog* GetBiography() const { return m_poBiography; }
  // The help line's text for an event, by the order of the dialog's
  // controls; false when no control of the dialog is under it.
  bool FindHelp(kivEvent& event, const char*& text, bool& warning);

  // --- The game's page ------------------------------------------------------
  // The game numbers its groups (1 to 99) and reaches each group's controls
  // through ids made from the number, never through pointers: g * 100 + 50
  // is the group's box (or its check box, drop list, list box or help
  // frame), g * 100 + 51 its radio group (or the help box's text) and
  // g * 100 + 52 + i its radio button i.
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
  // Exactly three buttons side by side, at x + 12, x2 and x3. A product
  // whose page has no such rows (the casino) asserts and builds nothing.
  void AddRadioRow(int group, const char* title, int x, int y, int width, int count, const char* const* labels, int x2,
                   int x3);
  void AddCheckBox(int group, const char* text, int x, int y);
  // A drop list of the room's menu menuId that shows the chosen item.
  void AddDropList(int group, int menuId, int x, int y);
  // The game's own list box, in the dialog's list look; the dialog takes it.
  // A product whose page has no list boxes asserts and deletes it.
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

  // The figures of the working players, shown or hidden with the players tab.
  void ShowCharacters(bool show);
  // Lays the seats out again after a change.
  void RefreshSeats();

 private:
  kivRadioButton* FindRadioButton(int group, int index);
  void SetRadioGroupEnabled(int group, bool enabled);
  void SetRadioButtonEnabled(int group, int index, bool enabled);
  void SetControlEnabled(int group, bool enabled);
  // Puts a control of the game page on the game tab's page.
  void OnGamePage(kivFeature* feature);

  void BuildPlayersPage();
  void LayOutSeat(int seat);
  void EmptySeatControls(int seat);
  void DeleteSeatCharacter(int seat);
  void ClearSeat(int seat);
  void OpenFaceDialog(int seat);
  void OpenBiography(int seat);
  bool CanSeatCharacter(int character);
  void PressOk();
  void CloseDialog();
  // Gives every other person of the edited seat's name the same face.
  void ShareFace(int type, int faceIndex, const char* faceFile);
  // A control of the players page, made and put on the page when missing.
  kivButton* SeatButton(int id, const char* sid, int x, int y);
  void DeleteSeatFeature(kivFeature* feature);

  std::vector<Player*> m_aWorking;
  std::vector<kivPoint> m_aSeatPositions;
  int m_nEditedSeat = -1;
  int m_nPage = 0;
  PlayerCounts m_oCounts;
  AIBiographyDialog* m_poBiography = nullptr;
  SettingsDialogTab* m_poGameTab = nullptr;
  SettingsDialogTab* m_poPlayersTab = nullptr;
  SettingsHelpText* m_poHelpLine = nullptr;
  bool m_bBuildingGamePage = false;
};
