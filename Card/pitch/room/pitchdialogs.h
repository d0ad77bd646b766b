// The two dialogs of the Pitch table. The bid dialog asks the person for a
// bid of 2, 3 or 4, the smudge or a pass, with only the legal bids enabled;
// its buttons report to the room, whose display places the bid. The
// standings show the hand's result: each seat's bid, who won high, low, jack
// and game, the game points, the hand's points and the score, with a title
// that names the winner at the end of a game; OK lets the game go on.
#pragma once

#include <cstdint>

#include "Card/pitch/pitchstate.h"
#include "kivlib/kivdialogbox.h"

class kivButton;
class kivRect;
class kivText;
class kivView;

constexpr int32_t PITCH_BID_DIALOG_VIEW = 3100267;
constexpr int32_t PITCH_BID_BUTTON_VIEW = 3100010;
constexpr int32_t PITCH_SMUDGE_BUTTON_VIEW = 3116000;
constexpr int32_t PITCH_PASS_BUTTON_VIEW = 3300228;
constexpr int32_t PITCH_STANDINGS_VIEW = 3100268;
constexpr int32_t PITCH_MARKER_VIEW = 3300010;
constexpr int32_t PITCH_TROPHY_VIEW = 2300604;
constexpr int32_t PITCH_REPLAY_BADGE_VIEW = 3100112;
constexpr int32_t PITCH_OK_VIEW = 3300230;
constexpr int32_t PITCH_REVIEW_VIEW = 3300239;
constexpr int PITCH_STANDINGS_OK = 103;
constexpr int PITCH_STANDINGS_REVIEW = 102;
// Where the standings lie on the table.
constexpr int PITCH_STANDINGS_X = 220, PITCH_STANDINGS_Y = 147;

class PitchBidDialog : public kivDialogBox {
 public:
  PitchBidDialog() : kivDialogBox(false, nullptr) {}
  void Init() override;
  // Shown with the bids the current bidder may make enabled.
  void Open();
  void Close();
  // The button for the bid (1 to 4), the pass (0) or the smudge (-1).
  kivButton* GetBidButton(int id) const;

 private:
  kivButton* m_apBids[4] = {};
  kivButton* m_poPass = nullptr;
  kivButton* m_poSmudge = nullptr;
};

class PitchStandingsDialog : public kivDialogBox {
 public:
  static constexpr int ROWS = 5;
  static constexpr int COLUMNS = 8;
  // Point markers: high, low, jack, game.
  static constexpr int MARKERS = 4;

  PitchStandingsDialog() : kivDialogBox(true, nullptr) {}
  void Init() override;
  void Open();
  void Close();
  void ButtonClicked(int id) override;

  kivButton* GetOkButton() const { return m_poOk; }
  kivButton* GetReviewButton() const { return m_poReview; }
  kivText* GetCell(int row, int column) const {
    return row >= 0 && row < ROWS && column >= 0 && column < COLUMNS ? m_apTexts[row][column] : nullptr;
  }
  kivView* GetMarker(int i) const { return i >= 0 && i < MARKERS ? m_apMarkers[i] : nullptr; }
  kivView* GetTrophy() const { return m_poTrophy; }
  kivView* GetReplayBadge() const { return m_poBadge; }
  kivRect* GetHighlight() const { return m_poHighlight; }
  kivText* GetTitleText() const { return m_poTitleText; }

 private:
  void ShowLines(bool show);

  kivButton* m_poOk = nullptr;
  kivButton* m_poReview = nullptr;
  kivRect* m_apRowLines[2][4][5] = {};
  kivRect* m_apColumnLines[2][10] = {};
  kivRect* m_poHighlight = nullptr;
  kivText* m_apTexts[ROWS][COLUMNS] = {};
  kivView* m_apMarkers[MARKERS] = {};
  kivView* m_poTrophy = nullptr;
  kivView* m_poBadge = nullptr;
  kivText* m_poTitleText = nullptr;
};
