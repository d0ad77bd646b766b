// The standings after a Spades hand: for each team the six lines of the
// hand's score with their values, the end of the game or a tie in the title
// with a marker at the winning team's score, and OK (the game goes on) and
// Review tricks. The same dialog shows a replayed hand's results, whose OK
// ends the replay. In all-computer mode it closes itself, so a whole game
// plays without a click.
#pragma once

#include "kivlib/kivdialogbox.h"

class kivButton;
class kivGroupBox;
class kivText;
class kivView;

class SpadesStandingsDialog : public kivDialogBox {
 public:
  static constexpr int ID_OK = 101;
  static constexpr int ID_REVIEW = 102;
  static constexpr int LINES = 12;

  SpadesStandingsDialog();
  ~SpadesStandingsDialog() override;

  void Init() override;
  void ShowStandings();
  void HideStandings();
  void ButtonClicked(int id) override;

  kivButton* GetOkButton() const { return m_poOk; }
  kivButton* GetReviewButton() const { return m_poReview; }
  kivView* GetWinnerMarker() const { return m_poWinner; }
  kivView* GetReplayMarker() const { return m_poReplay; }
  kivText* GetTitleText() const { return m_poTitle; }
  kivText* GetLine(int i) const { return i >= 0 && i < LINES ? m_apLines[i] : nullptr; }
  kivText* GetValue(int i) const { return i >= 0 && i < LINES ? m_apValues[i] : nullptr; }
  kivGroupBox* GetTeamBox(int team) const { return team == 0 || team == 1 ? m_apTeams[team] : nullptr; }

 private:
  void PutWinnerMarker(int line);

  kivButton* m_poOk = nullptr;
  kivButton* m_poReview = nullptr;
  kivView* m_poWinner = nullptr;
  kivView* m_poReplay = nullptr;
  kivText* m_poTitle = nullptr;
  kivGroupBox* m_apTeams[2] = {};
  kivText* m_apLines[LINES] = {};
  kivText* m_apValues[LINES] = {};
};
