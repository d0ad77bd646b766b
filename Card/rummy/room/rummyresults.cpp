/*
 * Builds the panel with a hand's scores and cues the game's next step when it is closed. Init
 * creates the texts, rule lines and marker and keeps pointers to those that change; ShowResults
 * then rewrites their text from the block's scores, so one dialog serves hand after hand. Cells
 * are addressed by row and column: column 0 is the label, column seat + 1 that seat's number. Init
 * has to run before ShowResults for there to be texts to fill.
 */
#include "Card/rummy/room/rummyresults.h"

#include <cstdio>

#include "Card/rummy/rummygame.h"
#include "Card/rummy/rummystate.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

constexpr int32_t RESULTS_VIEW = 3100242;
constexpr int32_t OK_VIEW = 3300230;
constexpr int32_t MARKER_VIEW = 2300604;
constexpr int FONT_TITLE = 73;
constexpr int FONT_ROWS = 31;
constexpr int RIGHT = JUSTIFY_RIGHT | JUSTIFY_VCENTER;
constexpr int CENTRE = JUSTIFY_CENTER | JUSTIFY_VCENTER;
constexpr int LEFT = JUSTIFY_LEFT | JUSTIFY_VCENTER;
constexpr int ROW_Y[RummyStandingsDialog::ROWS] = {90, 110, 140, 160, 190};
constexpr const char* ROW_LABEL[RummyStandingsDialog::ROWS] = {
    "SID_RUMMY_PREVIOUS_TOTAL", "SID_RUMMY_MELD_POINTS_THIS_HAND", "SID_RUMMY_SUBTOTAL",
    "SID_RUMMY_UNMELDED_CARD_BONUS", "SID_RUMMY_TOTAL"};
constexpr int NUMBER_X[2] = {163, 269};
// The row labels and the rule over OK keep three pixels of parchment
// between them and the panel's frame (its wood and gold line, 7 pixels).
constexpr int LABEL_X = 10;
constexpr int RULE_X = 10, RULE_LENGTH = 316;

// A text that was not created is skipped. Sixteen characters hold the longest 32-bit value,
// -2147483648, with its end mark.
void SetNumber(kivText* text, int value) {
  if (!text) return;
  char line[16];
  std::snprintf(line, sizeof line, "%d", value);
  text->SetText(line);
}

}  // namespace

RummyStandingsDialog::RummyStandingsDialog(RummyGame& game) : kivDialogBox(true, nullptr), m_rGame(game) {}

void RummyStandingsDialog::Init() {
  SetPicture(RESULTS_VIEW, 0);
  Center(0, -35);
  AddText(nullptr, -1, "Hand Results", FONT_TITLE, 322, 25, 3, 3, 1, RIGHT, -1);
  AddButton(nullptr, -1, OK_VIEW, 213, 226, 3, GetString("SID_GENERIC_OK"), 72, 75, 74, -1, '\r');
  // The headers start empty because the players' names are read at each ShowResults.
  for (int seat = 0; seat < 2; ++seat)
    m_apHeaders[seat] = AddText(nullptr, -1, "", FONT_ROWS, 100, 15, 135 + 100 * seat, 50, 3, CENTRE, -1);
  for (int row = 0; row < ROWS; ++row) {
    m_apCells[row][0] =
        AddText(nullptr, -1, GetString(ROW_LABEL[row]), FONT_ROWS, 166, 15, LABEL_X, ROW_Y[row], 3, LEFT, -1);
    for (int seat = 0; seat < 2; ++seat)
      m_apCells[row][seat + 1] = AddText(nullptr, -1, "0", FONT_ROWS, 30, 15, NUMBER_X[seat], ROW_Y[row], 3, RIGHT, -1);
  }
  AddEtchedHLine(165, 126, 158);
  AddEtchedHLine(165, 176, 158);
  AddEtchedHLine(RULE_X, 218, RULE_LENGTH);
  m_poMarker = AddView(nullptr, -1, MARKER_VIEW, 0, 0, 10, 0, 255, false);
  if (m_poMarker) m_poMarker->Hide();
}

// Gives null for a place outside the table, and also before Init, since the array starts out null.
kivText* RummyStandingsDialog::GetCell(int row, int column) const {
  return row >= 0 && row < ROWS && column >= 0 && column < COLUMNS ? m_apCells[row][column] : nullptr;
}

kivText* RummyStandingsDialog::GetHeader(int seat) const { return seat == 0 || seat == 1 ? m_apHeaders[seat] : nullptr; }

// The subtotal is not stored in the block but summed here: 120 before the hand and 45 in melds
// show as 165. The new total is taken as the block has it, so it must already include the bonus or
// penalty.
void RummyStandingsDialog::FillTotals(const RummyBlock& block) {
  for (int seat = 0; seat < 2; ++seat) {
    const RummySeatScore& score = block.scores.seat[seat];
    SetNumber(m_apCells[0][seat + 1], score.previousTotal);
    SetNumber(m_apCells[1][seat + 1], score.meldPoints);
    SetNumber(m_apCells[2][seat + 1], score.previousTotal + score.meldPoints);
    SetNumber(m_apCells[TOTAL_ROW][seat + 1], score.total);
  }
}

// A seat that is not shown gets an empty text instead of being skipped; otherwise its number from
// an earlier hand would still stand there.
void RummyStandingsDialog::FillUnmelded(const char* labelSid, const int (&values)[2], const bool (&shown)[2]) {
  if (kivText* label = m_apCells[UNMELDED_ROW][0]) label->SetText(GetString(labelSid));
  for (int seat = 0; seat < 2; ++seat) {
    if (shown[seat])
      SetNumber(m_apCells[UNMELDED_ROW][seat + 1], values[seat]);
    else if (kivText* text = m_apCells[UNMELDED_ROW][seat + 1])
      text->SetText("");
  }
}

void RummyStandingsDialog::ShowResults(const RummyBlock& block, bool winnerAddsPoints) {
  const RummyScores& scores = block.scores;
  Show();
  // Hidden first, so a marker left from an earlier showing does not point at a total when this
  // hand has no game winner.
  if (m_poMarker) m_poMarker->Hide();
  Shell* shell = GetShell();
  for (int seat = 0; seat < 2; ++seat)
    if (m_apHeaders[seat]) m_apHeaders[seat]->SetTextFit(shell ? shell->GetPlayerName(seat) : "");
  FillTotals(block);
  // Penalties are shown with their sign turned: a stored 25 appears as -25.
  const int penalties[2] = {-scores.seat[0].penalty, -scores.seat[1].penalty};
  const int bonuses[2] = {scores.seat[0].bonus, scores.seat[1].bonus};
  // A seat counts as holding cards when the first slot of its hand is filled.
  const bool bothHold = block.seat[0].hand[0] != EMPTY_CARD && block.seat[1].hand[0] != EMPTY_CARD;
  // A hand ended by a pass charges both seats. A tied hand is shown as it
  // was reckoned: a seat that went out may have had a bonus, and the totals
  // below count it.
  if (bothHold) {
    FillUnmelded("SID_RUMMY_UNMELDED_CARD_PENALTY", penalties, {true, true});
  } else if (winnerAddsPoints) {
    FillUnmelded("SID_RUMMY_UNMELDED_CARD_BONUS", bonuses, {scores.bonusTo[0] != 0, scores.bonusTo[1] != 0});
  } else {
    FillUnmelded("SID_RUMMY_UNMELDED_CARD_PENALTY", penalties, {scores.penaltyTo[0] != 0, scores.penaltyTo[1] != 0});
  }
  // A value other than 0 or 1 means no winner to mark, and the marker stays hidden.
  const int winner = scores.gameWinner;
  kivText* total = winner == 0 || winner == 1 ? m_apCells[TOTAL_ROW][winner + 1] : nullptr;
  if (total && m_poMarker) {
    m_poMarker->MoveTo(total->GetX() - 18, total->GetY() - 7);
    m_poMarker->Show();
  }
}

void RummyStandingsDialog::ButtonClicked(int) {
  Hide();
  if (m_poMarker) m_poMarker->Hide();
  m_rGame.CueNextStep(0);
}
