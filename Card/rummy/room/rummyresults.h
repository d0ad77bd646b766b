// The hand's results: both seats' totals before the hand, the hand's meld
// points, their sum, the unmelded-card bonus or penalty and the new totals,
// with the marker beside the game winner's total once the game is won.
// Closing it lets the turn controller go on.
#pragma once

#include "kivlib/kivdialogbox.h"

class RummyGame;
struct RummyBlock;
class kivText;
class kivView;

class RummyStandingsDialog : public kivDialogBox {
 public:
  static constexpr int ROWS = 5;
  static constexpr int COLUMNS = 3;
  // Row 3: the bonus or penalty for the cards left in the hands.
  static constexpr int UNMELDED_ROW = 3;
  static constexpr int TOTAL_ROW = 4;

  explicit RummyStandingsDialog(RummyGame& game);

  void Init() override;
  // Fills the dialog from the block's computed hand results and shows it.
  void ShowResults(const RummyBlock& block, bool winnerAddsPoints);
  // Any button: hidden, and the controller goes on.
  void ButtonClicked(int id) override;

  kivText* GetCell(int row, int column) const;
  kivText* GetHeader(int seat) const;
  kivView* GetMarker() const { return m_poMarker; }

 private:
  // Rows 0, 1, 2 and 4 for both seats.
  void FillTotals(const RummyBlock& block);
  // The bonus or penalty row: the label, and each seat's number or nothing.
  void FillUnmelded(const char* labelSid, const int (&values)[2], const bool (&shown)[2]);

  RummyGame& m_rGame;
  kivText* m_apCells[ROWS][COLUMNS] = {};
  kivText* m_apHeaders[2] = {};
  kivView* m_poMarker = nullptr;
};
