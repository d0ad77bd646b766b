// The high-score board drawn over a game room: the game's title, the leader
// with a portrait and the nine rows below, the rows a seat just entered
// picked out. A click ends it. While nobody plays, the attract mode pages
// the board by itself: header, leader, the other rows, a long look, again.
#pragma once

#include "kivlib/kivscript.h"
#include "kivlib/kivview.h"
#include "shell/highscores.h"

class kivEvent;
class kivRect;
class kivText;
class Player;

// How a product lays out and reports the board (Shell::GetHighScoresLook):
// the leader's texts, the bar behind them and the leader's figure move
// right by `shift` and the rows with them; a missing file may be reported.
struct HighScoresLook {
  int shift;
  int leaderWidth;  // the leader's name and score
  int barWidth;     // the highlight bar behind them
  bool reportsMissingFile;
  // Whether the game is asked if it shows the tag at all (ShowsHighScoreTag).
  bool asksGameForTag;
};

class HighScoresDialog : public kivView {
 public:
  // The card games' board.
  static const HighScoresLook& CardGamesLook();

  HighScoresDialog();
  ~HighScoresDialog() override;
  HighScoresDialog(const HighScoresDialog&) = delete;
  HighScoresDialog& operator=(const HighScoresDialog&) = delete;

  // Builds every part hidden, reads the table and makes the leader's figure.
  // False when the table cannot be read whole: the board then ends itself
  // (the caller must not touch it again).
  bool ShowBoard();
  // paging false: all three pages at once; else page step (1 the header, 2
  // the leader, 3 the other rows; any other step nothing).
  bool StepAttractMode(bool paging, int step);
  void ShowHeader();
  // fromRow 0: the leader; 1: rows 1 to 9. Only in a game room.
  void ShowRows(int fromRow);
  // Ends the board; a given event is claimed unless the attract mode lets
  // it through to the game.
  void OnClick(kivEvent* event);

  const HighScoreEntry& GetRow(int row) const { return m_aRows[row]; }
  kivText* GetTitle() const { return m_poTitle; }
  kivText* GetName(int row) const { return m_apNames[row]; }
  kivText* GetScore(int row) const { return m_apScores[row]; }
  kivText* GetRank(int row) const { return m_apRanks[row]; }
  kivText* GetClickToEnd() const { return m_poClickToEnd; }
  kivRect* GetLeaderFrame() const { return m_poLeaderFrame; }
  Player* GetLeader() const { return m_poPlayer; }

 private:
  kivText* MakeText(const char* text, int font, int width, int height, int x, int y, int priority, int justify);
  // The leader's figure; none for a row whose kind or character is unknown.
  void MakeLeader();

  HighScoreEntry m_aRows[HIGH_SCORE_ROWS];
  kivView* m_poTitleBack = nullptr;
  kivText* m_poTitle = nullptr;
  kivText* m_poHeading = nullptr;
  kivText* m_poSubheading = nullptr;
  kivText* m_poClickToEnd = nullptr;
  kivText* m_apNames[HIGH_SCORE_ROWS] = {};
  kivText* m_apScores[HIGH_SCORE_ROWS] = {};
  kivText* m_apRanks[HIGH_SCORE_ROWS] = {};
  kivRect* m_poLeaderFrame = nullptr;
  kivView* m_poPortraitFrame = nullptr;
  Player* m_poPlayer = nullptr;
};

// Pages the board while nobody plays; as the room script's child it keeps
// the room's own script waiting. Deleting it closes the board.
class HighScoresAttractModeScript : public kivScript {
 public:
  explicit HighScoresAttractModeScript(int delay);
  ~HighScoresAttractModeScript() override;
  void DoState() override;

  int GetDelay() const { return m_nDelay; }
  bool RunsOnce() const { return m_bRunOnce; }

 private:
  int m_nDelay;
  bool m_bRunOnce = false;
};
