// The dialogs the person answers before the play of a Skat hand: the bid
// (with a spin box of the legal bids and the sort order of the hand), taking
// up the skat or playing hand, the contract with its announcements, and in
// a Ramsch round whether to play a Grand instead. Each writes the answer
// into the rules state and hands on to the game flow. The score sheet shows
// the hand's result lines and the scores; its OK deals the next hand.
#pragma once

#include <string>
#include <vector>

#include "kivlib/kivdialogbox.h"
#include "kivlib/kivspinbox.h"

class kivButton;
class kivText;
class kivView;
class SkatState;

// The dialogs' control ids.
enum SkatDialogId {
  SKAT_ID_DIAMONDS = 1,
  SKAT_ID_SPADES = 2,
  SKAT_ID_HEARTS = 3,
  SKAT_ID_CLUBS = 4,
  SKAT_ID_GRAND = 5,
  SKAT_ID_NULL = 6,
  SKAT_ID_ANNOUNCE_NONE = 7,
  SKAT_ID_SCHNEIDER = 8,
  SKAT_ID_SCHWARZ = 9,
  SKAT_ID_OPEN = 10,
  SKAT_ID_CONTRACT_OK = 11,
  SKAT_ID_RESIGN = 12,
  SKAT_ID_BID_INFO = 7,
  SKAT_ID_BID = 8,
  SKAT_ID_PASS = 9,
  SKAT_ID_YOURBID = 10,
  SKAT_ID_YES = 1,
  SKAT_ID_NO = 2,
  SKAT_ID_SCORE_OK = 1,
  SKAT_ID_SCORE_REVIEW = 2,
};

// The contract of a contract button (1 to 6), or 0.
int SkatContractOfButton(int id);

// Only legal bids, from the next bid above the current one to the highest.
class SkatBidSpinBox : public kivSpinBox {
 public:
  void Step(int direction) override;
  void Update(SkatState& state);
  void Show() override;
};

class SkatBidDialog : public kivDialogBox {
 public:
  SkatBidDialog() : kivDialogBox(false, nullptr) {}
  ~SkatBidDialog() override;
  void Init() override;
  void Open();
  void Close();
  void ButtonClicked(int id) override;
  void CheckBoxChanged(int id) override;

  SkatBidSpinBox* GetSpinBox() const { return m_poSpin; }
  kivButton* GetBidButton() const { return m_poBid; }
  kivText* GetInfoText() const { return m_poInfo; }
  kivText* GetYourBidText() const { return m_poYourBid; }

 private:
  SkatBidSpinBox* m_poSpin = nullptr;
  kivButton* m_poBid = nullptr;
  kivText* m_poInfo = nullptr;
  kivText* m_poYourBid = nullptr;
};

// Yes or No: the pick-up question and the Ramsch Grand question.
class SkatYesNoDialog : public kivDialogBox {
 public:
  SkatYesNoDialog(const char* titleSid, const char* questionSid)
      : kivDialogBox(false, nullptr), m_pTitle(titleSid), m_pQuestion(questionSid) {}
  void Init() override;

 private:
  const char* m_pTitle;
  const char* m_pQuestion;
};

class SkatPickupSkatDialog : public SkatYesNoDialog {
 public:
  SkatPickupSkatDialog() : SkatYesNoDialog("SID_SKAT_PICKUPSKAT_TITLE", "SID_SKAT_PICKUPSKAT") {}
  void ButtonClicked(int id) override;
};

class SkatRamschBidGrandDialog : public SkatYesNoDialog {
 public:
  SkatRamschBidGrandDialog() : SkatYesNoDialog("SID_SKAT_BIDGRANDGAMETITLE", "SID_SKAT_BIDGRANDGAME") {}
  void ButtonClicked(int id) override;
};

class SkatContractDialog : public kivDialogBox {
 public:
  SkatContractDialog() : kivDialogBox(false, nullptr) {}
  void Init() override;
  void ButtonClicked(int id) override;
  void CheckBoxChanged(int id) override;
  kivButton* GetOk() const { return m_poOk; }
  kivButton* GetResign() const { return m_poResign; }

 private:
  void ChooseContract(int id);
  bool m_bQuiet = false;
  kivButton* m_poOk = nullptr;
  kivButton* m_poResign = nullptr;
};

// The score sheet after each hand: the hand's result lines, and a grid of
// each seat's score before the hand, the hand's score and the total. At
// the game's end its title names the winner (marked on the grid) or the
// tie; in a replay it says so, shows the replay sign, and OK ends the
// replay.
class SkatScoreDialog : public kivDialogBox {
 public:
  static constexpr int LINES = 10;
  static constexpr int FIRST_LINE_Y = 35, LINE_HEIGHT = 20;
  static constexpr int GRID_ROWS = 4, GRID_COLUMNS = 4;
  SkatScoreDialog() : kivDialogBox(false, nullptr) {}
  void Init() override;
  void Open();
  void ButtonClicked(int id) override;
  kivText* GetLine(int i) const { return i >= 0 && i < LINES ? m_apLines[i] : nullptr; }
  kivButton* GetReviewButton() const { return m_poReview; }
  kivButton* GetOkButton() const { return m_poOk; }
  kivText* GetTitle() const { return m_poTitle; }
  // Row 0 holds the column titles, rows 1 to 3 the seats; column 0 the
  // names, then the score before the hand, the hand's and the total.
  kivText* GetCell(int row, int column) const;
  kivView* GetWinnerMarker() const { return m_poWinner; }
  kivView* GetReplayBadge() const { return m_poBadge; }

 private:
  kivText* m_poTitle = nullptr;
  kivText* m_apLines[LINES] = {};
  kivText* m_apCells[GRID_ROWS][GRID_COLUMNS] = {};
  kivButton* m_poOk = nullptr;
  // Review Tricks, after a hand whose ten tricks were taken.
  kivButton* m_poReview = nullptr;
  kivView* m_poWinner = nullptr;
  kivView* m_poBadge = nullptr;
};
