// The statistics dialog: the statistics one player profile holds for one
// game. The shell draws the frame (the profiles, the game list, OK, Cancel
// and Clear); each game's descriptor writes its page through the line
// operations. Clear only marks the shown game of the shown profile and
// blanks its page; OK resets the marked statistics in the profiles, Cancel
// forgets the marks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kivlib/kivdialogbox.h"
#include "kivlib/kivlistbox.h"

class Player;
class StatisticsDialog;
class kivText;

// One profile of the list: its file and one clear mark per game room.
class StatisticsPlayersListBoxItem : public kivListBoxItem {
 public:
  StatisticsPlayersListBoxItem(const char* fileName, int gameRooms);

  const char* GetFileName() const { return m_szFileName.c_str(); }
  bool IsClearMarked(int game) const;
  void SetClearMark(int game);
  bool HasClearMarks() const;

 private:
  std::string m_szFileName;
  std::vector<uint8_t> m_aClearMarks;
};

// The profile list: a new selection loads the profile and shows its page.
class StatisticsPlayersListBox : public kivListBox {
 public:
  explicit StatisticsPlayersListBox(StatisticsDialog* dialog) : m_poDialog(dialog) {}
  void OnSelectionChanged() override;

 private:
  StatisticsDialog* m_poDialog;
};

class StatisticsDialog : public kivDialogBox {
 public:
  static constexpr int ID_OK = 0;
  static constexpr int ID_CANCEL = 1;
  static constexpr int ID_CLEAR = 2;
  static constexpr int ID_PLAYER_LIST = 0;
  static constexpr int ID_GAME_LIST = 3;
  // The most rows a page has: texts 1 to 99.
  static constexpr int MAX_ROWS = 49;

  StatisticsDialog();
  ~StatisticsDialog() override;

  void Init() override;
  void ButtonClicked(int id) override;
  void CheckBoxChanged(int id) override;
  void SpinBoxChanged(int id) override;
  void DropListChanged(int item, int id) override;

  // The games' lines. Row r is drawn at y = r * 20 + 100: its label is text
  // 2r + 1, its value text 2r + 2. A missing label (or value) asserts and
  // draws nothing.
  void AddLine(int row, const char* label, const char* value);
  void AddNumberLine(int row, const char* label, int number);
  void AddLineAt(int row, const char* label, const char* value, int width);
  void AddNumberLineAt(int row, const char* label, int number, int width);
  void AddRealLineAt(int row, const char* label, double value, int width);

  // Shows the page of a game (its room number) for the shown profile.
  void SelectGame(int game);
  // The shown profile's clear mark of the game.
  bool IsClearMarked(int game);
  // Asks the game's descriptor to blank its page.
  void ClearStatisticsDisplay(int game);
  // The list's new selection: its profile is loaded and its page shown.
  void OnProfileSelected();

  // The profile whose statistics are shown; none while no profile is shown,
  // which makes the shell's statistics hooks do nothing.
  Player* GetPlayer() const;
  int GetGameIndex() const { return m_nGameIndex; }
  bool AcceptsInput() const { return m_bAcceptsInput; }
  StatisticsPlayersListBox* GetPlayerList() const { return m_poPlayerList; }
  // "Game:", or the game's name in a program of one game.
  kivText* GetGameLabel() const { return m_poGameLabel; }

 private:
  void FillPlayerList();
  void ChooseFirstGame();
  void RemovePage();
  void PlaceLine(int row, const char* label, const char* value, int labelX, int labelWidth, int valueX,
                 int valueWidth);
  StatisticsPlayersListBoxItem* SelectedItem();
  // Resets the marked statistics in every listed profile.
  void ApplyClearMarks();
  void Close();

  bool m_bAcceptsInput = true;
  Player* m_poProfile = nullptr;
  StatisticsPlayersListBox* m_poPlayerList = nullptr;
  kivText* m_poGameLabel = nullptr;
  int m_nGameIndex = 0;
};

// A games-won line of a game's statistics page: "3 (42.86%)", or the bare
// number before any game is played.
std::string FormatGamesWon(int won, int played);
