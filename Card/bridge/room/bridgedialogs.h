// The bridge table's dialogs: the bidding box, the two auction tables, the
// play summary, the rubber score sheet and the trick review. Each is built
// once with the table and then only filled, shown and hidden. Until their
// pictures and controls are built they are empty and only remember whether
// they are open.
#pragma once

#include "kivlib/kivobject.h"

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
class BridgeCallDialog : public BridgeTableDialog {};
class BridgeRubberScoreDialog : public BridgeTableDialog {};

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
