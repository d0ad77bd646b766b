// The bridge table's dialogs: the bidding box, the two auction tables, the
// play summary, the rubber score sheet and the trick review. Each is built
// once with the table and then only filled, shown and hidden.
#pragma once

#include "kivlib/kivdialogbox.h"
#include "kivlib/kivobject.h"

class kivButton;
class kivText;
class kivView;

// Where the compact auction and the bidding box stand while the person
// calls: side by side, the auction below North's plaque and the box at the
// auction's right edge, clear of East's plaque and above South's hand. The
// review auction, modal and alone on the table, stands higher.
inline constexpr int BRIDGE_AUCTION_X = 154, BRIDGE_AUCTION_Y = 135, BRIDGE_REVIEW_AUCTION_Y = 123;
inline constexpr int BRIDGE_CALL_DIALOG_X = 458, BRIDGE_CALL_DIALOG_Y = 130;

// The auction as a table with a column for each seat, West to South. The
// bidding auction is small, scrolls to the latest calls and stays up while
// the auction runs; the review auction is modal, shows the first seven rows
// and closes with its OK.
class BridgeAuctionDialog : public kivDialogBox {
 public:
  static constexpr int MAX_ROWS = 7;

  explicit BridgeAuctionDialog(bool review);
  void Init() override;
  // Shows the table (and its OK), then fills it.
  void Open();
  // Fills the table without showing it.
  void Update();
  void ButtonClicked(int id) override;

  bool IsReview() const { return m_bReview; }
  int GetRowCount() const { return m_nRows; }
  // The row shown in the table's first line.
  int GetFirstRow() const { return m_nFirstRow; }
  kivText* GetCell(int row, int column) const { return InTable(row, column) ? m_apCells[row][column] : nullptr; }
  kivView* GetSymbol(int row, int column) const { return InTable(row, column) ? m_apSymbols[row][column] : nullptr; }

 private:
  bool InTable(int row, int column) const { return row >= 0 && row < m_nRows && column >= 0 && column < 4; }
  void ShowCall(int row, int column, int call);

  int m_nRows;
  bool m_bScrolls;
  bool m_bReview;
  int m_nFirstRow = 0;
  kivText* m_apHeaders[4] = {};
  kivView* m_apSymbols[MAX_ROWS][4] = {};
  kivText* m_apCells[MAX_ROWS][4] = {};
  kivButton* m_poOk = nullptr;
};

// The contract and the tricks the declaring side has made and lost so far.
class BridgePlaySummaryDialog : public kivDialogBox {
 public:
  BridgePlaySummaryDialog() : kivDialogBox(false, nullptr) {}
  void Init() override;
  // Fills the panel and shows it.
  void Update();

  kivText* GetLevelText() const { return m_poLevel; }
  kivText* GetDoublingText() const { return m_poDoubling; }
  kivView* GetSymbol() const { return m_poSymbol; }
  kivText* GetMadeValue() const { return m_poMadeValue; }
  kivText* GetLostValue() const { return m_poLostValue; }

 private:
  bool m_bShowSymbol = true;
  kivText* m_poLevel = nullptr;
  kivText* m_poDoubling = nullptr;
  kivView* m_poSymbol = nullptr;
  kivText* m_poMadeLabel = nullptr;
  kivText* m_poMadeValue = nullptr;
  kivText* m_poLostLabel = nullptr;
  kivText* m_poLostValue = nullptr;
};

// The bidding box: the 35 bids, pass, double and redouble, exactly the legal
// ones enabled, with the part scores and the vulnerability of the caller's
// side. A call chosen goes to the game.
class BridgeCallDialog : public kivDialogBox {
 public:
  static constexpr int NUM_CALLS = 38;

  BridgeCallDialog() : kivDialogBox(false, nullptr) {}
  void Init() override;
  void Update();
  // In the lesson a call other than the one asked for, or any call before
  // the lesson asks for one, is not taken.
  void ButtonClicked(int id) override;
  // In the lesson every press and release on the box redraws the table and
  // the lesson's pointers.
  void HandleEvent(kivEvent& event) override;

  kivButton* GetCallButton(int call) const {
    return call >= 1 && call <= NUM_CALLS ? m_apButtons[call - 1] : nullptr;
  }
  kivText* GetLabel(int i) const { return i >= 0 && i < 3 ? m_apLabels[i] : nullptr; }
  kivText* GetValue(int i) const { return i >= 0 && i < 3 ? m_apValues[i] : nullptr; }

 private:
  kivButton* m_apButtons[NUM_CALLS] = {};
  kivView* m_apSymbols[28] = {};
  kivText* m_apLabels[3] = {};
  kivText* m_apValues[3] = {};
};

// The score sheet: we (North-South) and they (East-West), the bonus lines
// above the line, the games or deals below it and the running total. Its OK
// starts the next deal once a hand is over.
class BridgeRubberScoreDialog : public kivDialogBox {
 public:
  static constexpr int NUM_LINES = 11;

  BridgeRubberScoreDialog() : kivDialogBox(true, nullptr) {}
  void Init() override;
  void Update();
  void ButtonClicked(int id) override;

  kivText* GetTitleText() const { return m_poTitle; }
  kivText* GetLineLabel(int i) const { return i >= 0 && i < NUM_LINES ? m_apLabels[i] : nullptr; }
  kivText* GetWeValue(int i) const { return i >= 0 && i < NUM_LINES ? m_apWe[i] : nullptr; }
  kivText* GetTheyValue(int i) const { return i >= 0 && i < NUM_LINES ? m_apThey[i] : nullptr; }
  kivButton* GetOkButton() const { return m_poOk; }

 private:
  void SetLine(int i, const char* labelSid, int we, int they);
  void SetLineEmpty(int i, const char* labelSid);

  kivButton* m_poOk = nullptr;
  kivButton* m_poReview = nullptr;
  kivText* m_poWeHeading = nullptr;
  kivText* m_poTheyHeading = nullptr;
  kivText* m_apLabels[NUM_LINES] = {};
  kivText* m_apWe[NUM_LINES] = {};
  kivText* m_apThey[NUM_LINES] = {};
  kivView* m_poRing = nullptr;
  kivText* m_poTitle = nullptr;
  kivView* m_poReplayMark = nullptr;
};
