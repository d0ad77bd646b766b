// The score sheet at the end of a Memory Match game: in solo the factors of
// the grid and deck, the matches, triplets and misses with their points,
// the total and the time; with two players the winner and both tallies. Its
// OK lets the room script go on to the next game.
#pragma once

#include <cstdint>

#include "kivlib/kivbutton.h"
#include "kivlib/kivdialogbox.h"

class kivGroupBox;
class kivView;

class MemoryDialogOkayButton : public kivButton {
 public:
  // Hides the dialog and cues the room script.
  void Click() override;
};

class MemoryStandingsDialog : public kivDialogBox {
 public:
  static constexpr int32_t SOLO_VIEW = 3100253;
  static constexpr int32_t TWO_PLAYER_VIEW = 3100243;
  static constexpr int32_t OK_VIEW = 3300228;
  static constexpr int32_t MARKER_VIEW = 2300604;
  static constexpr int OK_ID = 1;
  // The solo sheet's texts by id.
  static constexpr int GRID_VALUE = 100;
  static constexpr int DIFFICULTY_VALUE = 101;
  static constexpr int MATCH_FACTOR = 102;
  static constexpr int MISS_FACTOR = 103;
  static constexpr int TRIPLET_FACTOR = 104;
  static constexpr int TITLE = 110;
  static constexpr int TIME = 111;
  static constexpr int SOLO_FIRST = 120;    // the rows' labels and numbers
  static constexpr int TWO_FIRST = 160;     // the two seats' names and counts

  MemoryStandingsDialog();
  ~MemoryStandingsDialog() override;

  // Builds the contents for the game just ended.
  void Init() override;
  void Open();
  MemoryDialogOkayButton* GetOkay() const { return m_pOkay; }
  kivView* GetMarker() const { return m_pMarker; }
  // The text of the feature, or "" when there is none.
  const char* TextOf(int id);

 private:
  void InitSolo();
  void InitTwoPlayers();
  kivText* Text(int id, const char* text, int font, int width, int height, int x, int y, int priority,
                int justification);
  void Lines(int width, int x, int y);

  MemoryDialogOkayButton* m_pOkay = nullptr;
  kivView* m_pMarker = nullptr;
  kivGroupBox* m_pFactorsBox = nullptr;
  kivGroupBox* m_pScoreBox = nullptr;
  bool m_bSolo = true;
};
