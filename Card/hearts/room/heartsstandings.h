// The standings after a hand: each seat's points of the hand and its game
// total, lowest total first, under a title that names a moon shot, the
// winner of the game or a tie. OK goes on with the game (or ends a replay);
// the review button opens the whole hand's trick review above it.
#pragma once

#include "kivlib/kivdialogbox.h"

class kivButton;
class kivText;
class kivView;

class HeartsStandingsDialog : public kivDialogBox {
 public:
  static constexpr int ID_OK = 0;
  static constexpr int ID_REVIEW = 2;

  HeartsStandingsDialog();
  ~HeartsStandingsDialog() override;

  void Init() override;
  // Fills the rows from the live record and shows the dialog.
  void Show();
  void ButtonClicked(int id) override;

  // Seats ordered by total, lowest first; equal totals keep seat order.
  static void OrderByTotal(const int totals[4], int order[4]);

  kivButton* GetOkButton() const { return m_poOk; }
  kivButton* GetReviewButton() const { return m_poReview; }
  kivView* GetWinnerSign() const { return m_poWinnerSign; }
  kivView* GetReplaySign() const { return m_poReplaySign; }
  kivText* GetName(int row) const { return row >= 0 && row < 4 ? m_apNames[row] : nullptr; }
  kivText* GetHandPoints(int row) const { return row >= 0 && row < 4 ? m_apHandPoints[row] : nullptr; }
  kivText* GetTotal(int row) const { return row >= 0 && row < 4 ? m_apTotals[row] : nullptr; }
  kivText* GetTitleText() const { return m_poTitleText; }

 private:
  kivButton* m_poOk = nullptr;
  kivButton* m_poReview = nullptr;
  kivText* m_apHeadings[2] = {};
  kivView* m_poWinnerSign = nullptr;
  kivView* m_poReplaySign = nullptr;
  kivText* m_apNames[4] = {};
  kivText* m_apHandPoints[4] = {};
  kivText* m_apTotals[4] = {};
  kivText* m_poTitleText = nullptr;
};
