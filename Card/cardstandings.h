// The standings a game of up to four seats shows between its rounds (Crook,
// Go Fish): a title, a row a seat with its name and its count, OK, and a
// crown beside the winner's count. The game fills the texts and says what
// OK does.
#pragma once

#include "kivlib/kivdialogbox.h"

class kivText;
class kivView;

class CardSeatStandingsDialog : public kivDialogBox {
 public:
  static constexpr int ID_OK = 100;

  // The rows, the layer their texts stand on and the crown's id.
  CardSeatStandingsDialog(int seats, int rowPriority, int crownId)
      : kivDialogBox(true, nullptr), m_nSeats(seats), m_nRowPriority(rowPriority), m_nCrownId(crownId) {}
  void Init() override;

  kivView* GetCrown() const { return m_poCrown; }

 protected:
  kivText* GetTitleText() { return GetText(101); }
  kivText* GetNameText(int seat) { return GetText(102 + seat); }
  kivText* GetCountText(int seat) { return GetText(110 + seat); }
  // The crown beside the winner's count; none for -1 (a tie).
  void MarkWinner(int winner);

 private:
  int m_nSeats;
  int m_nRowPriority;
  int m_nCrownId;
  kivView* m_poCrown = nullptr;  // the dialog's own
};
