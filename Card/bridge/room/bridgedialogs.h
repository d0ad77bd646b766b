// The bridge table's dialogs: the bidding box, the two auction tables, the
// play summary, the rubber score sheet and the trick review. Each is built
// once with the table and then only filled, shown and hidden. The bidding
// box and the score sheet are drawn; the auction tables, the play summary
// and the trick review are not built yet and only remember whether they are
// open.
#pragma once

#include "kivlib/kivdialogbox.h"
#include "kivlib/kivobject.h"

class kivButton;
class kivText;
class kivView;

class BridgeTableDialog : public kivObject {
 public:
  // Builds the dialog, hidden.
  virtual void Init() { m_bShown = false; }
  // Fills the dialog from bridgeState and shows it.
  virtual void Update() { Show(); }
  void Show() { m_bShown = true; }
  void Hide() { m_bShown = false; }
  bool IsShown() const { return m_bShown; }

 private:
  bool m_bShown = false;
};

class BridgePlaySummaryDialog : public BridgeTableDialog {};

class BridgeAuctionDialog : public BridgeTableDialog {
 public:
  explicit BridgeAuctionDialog(bool review) : m_bReview(review) {}
  void Open() { Show(); }
  // Refills the rows without showing the table.
  void Refill() {}
  bool IsReview() const { return m_bReview; }

 private:
  bool m_bReview;
};

class BridgeReviewTricksDialog : public BridgeTableDialog {
 public:
  // lastTrick: only the last completed trick; fullView: every trick, at the
  // one shown before.
  void Open(bool /*lastTrick*/, bool /*fullView*/) { Show(); }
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
  void ButtonClicked(int id) override;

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
