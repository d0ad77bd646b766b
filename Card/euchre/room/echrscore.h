// What the Euchre table shows of the score: the panel in the corner with
// both partnerships and their points, the small board beside the makers
// (trump, who made it, tricks made and lost this hand) and the standings
// after each hand, whose OK goes on with the game or ends a replay.
#pragma once

#include "kivlib/kivbutton.h"
#include "kivlib/kivdialogbox.h"
#include "kivlib/kivobject.h"

class kivText;
class kivView;

// The corner panel. Its pictures and texts are the main plane's.
class EuchreScoreDisplay : public kivObject {
 public:
  void Create();
  void Update();

  kivText* GetNames(int team) const { return team == 0 ? m_poWeNames : m_poTheyNames; }
  kivText* GetScore(int team) const { return team == 0 ? m_poWeScore : m_poTheyScore; }

 private:
  kivView* m_poPanel = nullptr;
  kivText* m_poWeNames = nullptr;
  kivText* m_poWeScore = nullptr;
  kivText* m_poTheyNames = nullptr;
  kivText* m_poTheyScore = nullptr;
};

// The board beside the makers; not modal.
class ScoreBoard : public kivDialogBox {
 public:
  ScoreBoard() : kivDialogBox(false, nullptr) {}

  void Init() override;
  // The trump picture, the makers, tricks made and lost; then the corner
  // panel, and the board is shown.
  void Update();

  kivView* GetTrumpPicture() const { return m_poTrump; }
  kivText* GetMakers() const { return m_poMakers; }
  kivText* GetMade() const { return m_poMade; }
  kivText* GetLost() const { return m_poLost; }

 private:
  kivText* m_poMakers = nullptr;
  kivView* m_poTrump = nullptr;
  kivText* m_poMadeLabel = nullptr;
  kivText* m_poMade = nullptr;
  kivText* m_poLostLabel = nullptr;
  kivText* m_poLost = nullptr;
};

// OK on the standings: the next hand, a new game, or the end of a replay.
class EuchreDialogOkayButton : public kivButton {
 public:
  void Click() override;
};

class EuchreStandingsDialog : public kivDialogBox {
 public:
  static constexpr int ID_REVIEW = 102;

  EuchreStandingsDialog() : kivDialogBox(true, nullptr) {}
  ~EuchreStandingsDialog() override;

  void Init() override;
  void Open();
  void ButtonClicked(int id) override;

  kivButton* GetOkButton() const { return m_poOk; }
  kivButton* GetReviewButton() const { return m_poReview; }
  kivText* GetTitleText() const { return m_poTitleText; }
  // Row 0 tricks, 1 points of the hand, 2 totals; team 0 the person's.
  kivText* GetNumber(int team, int row) const {
    return team >= 0 && team < 2 && row >= 0 && row < 3 ? m_apNumbers[team][row] : nullptr;
  }
  kivView* GetWinnerMarker() const { return m_poWinner; }
  kivView* GetReplayPicture() const { return m_poReplay; }

 private:
  EuchreDialogOkayButton* m_poOk = nullptr;
  kivButton* m_poReview = nullptr;
  kivText* m_poTitleText = nullptr;
  kivText* m_apLabels[3] = {};
  kivText* m_apHeaders[2] = {};
  kivText* m_apNumbers[2][3] = {};
  kivView* m_poWinner = nullptr;
  kivView* m_poReplay = nullptr;
};
