// The standings after a Pinochle hand (and after a replayed one): for the
// partnership and two-hand games each side's bid, melds, points taken, hand
// score and total, with the winner named and marked at the game's end; for
// the four-handed game a row per seat sorted by total. OK leads on to the
// next hand, or ends a replay. The room owns the open dialog and closes it
// itself in all-computer mode.
#pragma once

#include "kivlib/kivbutton.h"
#include "kivlib/kivdialogbox.h"

class kivGroupBox;
class kivText;
class kivView;

constexpr int PINOCHLE_STANDINGS_VIEW = 3100253;
constexpr int PINOCHLE_FOUR_HAND_STANDINGS_VIEW = 3100242;
constexpr int PINOCHLE_STANDINGS_ROWS = 12;

class PinochleStandingsOKButton : public kivButton {
 public:
  void Click() override;
};

// The parts both dialogs share: title, OK, marker, replay badge, lines.
class PinochleStandingsBase : public kivDialogBox {
 public:
  PinochleStandingsBase() : kivDialogBox(true, nullptr) {}
  // Shown for the situation: the OK button's place and label, the title
  // while replaying, the badge.
  void Open();
  void Doit() override;
  // Review Tricks opens the review of the hand's tricks from the first.
  void ButtonClicked(int id) override;

  static constexpr int ID_REVIEW_TRICKS = 102;

  kivText* titleLabel = nullptr;
  PinochleStandingsOKButton* okButton = nullptr;
  kivView* winnerMarker = nullptr;
  kivView* replayBadge = nullptr;
  kivButton* reviewTricksButton = nullptr;

 protected:
  // The title, OK, Review Tricks, marker, badge and the two lines; okY is
  // the buttons' row.
  void AddCommonParts(int okY, int badgeX, int badgeY);
  virtual void ShowRows() = 0;
  // The title Open writes outside a replay; null keeps Init's.
  virtual const char* PlainTitle() const = 0;

 private:
  int m_nOkY = 0;
};

// The partnership games and the two-hand game.
class PinochleStandingsDialog : public PinochleStandingsBase {
 public:
  void Init() override;

  kivGroupBox* teamBoxes[2] = {};
  kivText* rowLabels[PINOCHLE_STANDINGS_ROWS] = {};
  kivText* rowValues[PINOCHLE_STANDINGS_ROWS] = {};

 protected:
  void ShowRows() override;
  const char* PlainTitle() const override { return m_bGameOver ? nullptr : "SID_PINOCHLE_SCORES"; }

 private:
  bool m_bGameOver = false;
};

// The four-handed game: a row per seat, highest total first.
class PinochleFourHandStandingDialog : public PinochleStandingsBase {
 public:
  static constexpr int COLUMNS = 5;
  void Init() override;

  kivText* headers[4] = {};
  // Name, meld, points taken, hand score, total.
  kivText* rows[4][COLUMNS] = {};

 protected:
  void ShowRows() override;
  const char* PlainTitle() const override { return nullptr; }
};
