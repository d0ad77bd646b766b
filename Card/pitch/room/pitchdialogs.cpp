/*
 * Builds the bid box and the results table once in Init, then fills, shows and hides the same
 * controls at each Open and Close. Both read the game through the room's PitchState and keep no
 * copy, so they show the position as it stood when Open ran. The bid box turns the high bid and
 * the dealer's option into enabled buttons, and the display places the bid that is clicked. The
 * standings handle their own clicks: OK either cues the next turn or ends a replay, puts the saved
 * game back and opens the table again on it.
 */
#include "Card/pitch/room/pitchdialogs.h"

#include <cstdio>
#include <string>

#include "Card/pitch/pitchgame.h"
#include "Card/pitch/room/pitchdisplay.h"
#include "Card/pitch/room/pitchreview.h"
#include "Card/pitch/room/pitchroom.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivrect.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/osutil.h"
#include "shell/allcomputermode.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

constexpr int TITLE_FONT = 73;
constexpr int CELL_FONT = 31;
constexpr int BID_FONT = 31, BID_PRESSED_FONT = 69, BID_DISABLED_FONT = 66;
constexpr int LABEL_FONT = 72, PRESSED_FONT = 75, DISABLED_FONT = 74;
// Carriage return, the key of the standings' OK button, as the digits are the keys of the bid
// buttons.
constexpr char ENTER = 13;
constexpr int LINE_RED = 35, LINE_GREEN = 60, LINE_BLUE = 71;

// The table of the standings.
// The names start three pixels inside the panel's frame (its wood and gold
// line, 7 pixels) and end at the bid column's line.
constexpr int COLUMN_X[PitchStandingsDialog::COLUMNS] = {10, 100, 118, 150, 182, 224, 268, 310};
// The columns from 0 are name, bid, high, low, jack, game points, the hand's points and score.
// Below the headings, columns 2 to 4 get no text from Open, only markers.
constexpr int COLUMN_WIDTH[PitchStandingsDialog::COLUMNS] = {86, 10, 29, 29, 29, 49, 39, 39};
// The line under the table runs from there to the last column's line,
// clear of the frame on both sides.
constexpr int BOTTOM_LINE_X = 10, BOTTOM_LINE_WIDTH = 341;
// Row 0 holds the headings and row seat + 1 belongs to a seat. Rows are 25 apart: a cell at 49
// ends at 69, just above the row line at 71.
constexpr int ROW_Y[PitchStandingsDialog::ROWS] = {49, 74, 99, 124, 149};
constexpr int ROW_HEIGHT = 20;
constexpr int GAME_COLUMN = 5;
// The game points move left when nobody won game.
constexpr int GAME_POINTS_X = 224, GAME_POINTS_NOBODY_X = 214;
constexpr int COLUMN_LINE_X[10] = {97, 113, 116, 148, 180, 212, 264, 267, 309, 351};
constexpr int LINES_TOP = 71, COLUMN_LINE_HEIGHT = 100;
constexpr int ROW_LINE_Y[5] = {71, 96, 121, 146, 171};
// Each row line comes in three pieces so that it stays out of the double column rules: the first
// ends at 97 + 16 = 113 and the next starts at 116, which ends at 265 before the last starts at
// 267.
constexpr int SEGMENT_X[3] = {97, 116, 267}, SEGMENT_WIDTH[3] = {16, 149, 84};
// The game marker at 214 shares its column with the game points, which is why the points stand at
// 224 when there is a marker to clear.
constexpr int MARKER_X[PitchStandingsDialog::MARKERS] = {118, 150, 182, 214};
constexpr int HIGHLIGHT_Y = 49, HIGHLIGHT_HEIGHT = 122;
// OK stands at 242 with the review button on its left and at 123 when it is alone during a replay.
// OK_INIT_X holds only until the first Open moves the button.
constexpr int OK_Y = 181, OK_X = 242, OK_REPLAY_X = 123, OK_INIT_X = 138, REVIEW_X = 7;
// The winner's crown stands at the right end of the winner's name cell,
// clear of the score cells; the name there is fitted to what is left.
constexpr int TROPHY_SIZE = 28, TROPHY_GAP = 2;

// Null when there is no room, so callers must test the result before using it.
PitchState* State() { return pitchRoom ? pitchRoom->GetState() : nullptr; }

// Never null: the result goes straight into text controls and a %s format.
const char* PlayerName(int seat) {
  Shell* shell = GetShell();
  const char* name = shell ? shell->GetPlayerName(seat) : nullptr;
  return name ? name : "";
}

// A null feature is skipped, which lets callers walk arrays that are only partly filled, such as
// the line groups of the standings.
void ShowIf(kivFeature* feature, bool show) {
  if (!feature) return;
  if (show) feature->Show();
  else feature->Hide();
}

}  // namespace

// ---------------------------------------------------------------------------
// The bid dialog.

void PitchBidDialog::Init() {
  kivDialogBox::Init();
  SetPicture(PITCH_BID_DIALOG_VIEW, 0);
  AddText(nullptr, 0, GetString("SID_PITCH_Bid"), TITLE_FONT, 132, 25, 3, 3, 1, JUSTIFY_RIGHT | JUSTIFY_VCENTER, -1);
  // Button i stands for bid i + 1, so a bid's button is always at index bid - 1. Bid 1 has a
  // button to keep that rule, but it sits at x -23 and Open shows only 2 to 4, at 2, 27 and 52.
  for (int i = 0; i < 4; ++i) {
    char label[sizeof "-2147483648"];  // room for any int, so no label is cut short
    std::snprintf(label, sizeof label, "%d", i + 1);
    m_apBids[i] = AddButton(nullptr, i + 1, PITCH_BID_BUTTON_VIEW, (i - 1) * 25 + 2, 33, 10, label, BID_FONT,
                            BID_PRESSED_FONT, BID_DISABLED_FONT, -1, static_cast<char>('1' + i));
  }
  m_poPass = AddButton(nullptr, PITCH_BUTTON_PASS, PITCH_PASS_BUTTON_VIEW, 41, 87, 10, GetString("SID_GENERIC_PASS"),
                       LABEL_FONT, PRESSED_FONT, DISABLED_FONT, -1, 0);
  m_poSmudge = AddButton(nullptr, PITCH_BUTTON_SMUDGE, PITCH_SMUDGE_BUTTON_VIEW, 77, 33, 10,
                         GetString("SID_PITCH_SMUDGE"), BID_FONT, BID_PRESSED_FONT, BID_DISABLED_FONT, -1, 0);
  // One rule above the pass button, drawn twice with the second copy a pixel right and down and
  // one priority lower.
  AddRect(nullptr, 0, 139, 1, 3, 81, 2, LINE_RED, LINE_GREEN, LINE_BLUE, LINE_RED, LINE_GREEN, LINE_BLUE);
  AddRect(nullptr, 0, 139, 1, 4, 82, 1, LINE_RED, LINE_GREEN, LINE_BLUE, LINE_RED, LINE_GREEN, LINE_BLUE);
  Center(0, 0);
}

kivButton* PitchBidDialog::GetBidButton(int id) const {
  if (id >= 1 && id <= 4) return m_apBids[id - 1];
  if (id == PITCH_BUTTON_PASS) return m_poPass;
  if (id == PITCH_BUTTON_SMUDGE) return m_poSmudge;
  return nullptr;
}

void PitchBidDialog::Close() {
  kivPlane::Hide();
  for (kivButton* button : m_apBids) ShowIf(button, false);
  ShowIf(m_poPass, false);
  ShowIf(m_poSmudge, false);
}

void PitchBidDialog::Open() {
  kivPlane::Show();
  PitchState* state = State();
  // No current player means that there is nobody to ask, so the box is closed again before any
  // button is offered.
  const int bidder = state ? state->GetCurrentPlayer() : -1;
  if (bidder == -1) {
    Assert("false", __FILE__, __LINE__);
    Close();
    return;
  }
  // The buttons keep their state from the last Open, so all the bids are switched off first and
  // only the legal ones are switched on below.
  for (int bid = 2; bid <= 4; ++bid) {
    m_apBids[bid - 1]->Show();
    m_apBids[bid - 1]->Disable();
  }
  m_poPass->Show();
  m_poPass->Enable();
  m_poSmudge->Show();
  m_poSmudge->Enable();
  // From here on m is the highest bid that is still too low. After a high bid of 3 only 4 is
  // enabled; a dealer who may match has m lowered to 2 and so gets both 3 and 4.
  int m = state->GetHighBid();
  // A dealer who may equal the high bid gets that bid's button too.
  if (GetPitchDealerMayMatch(state->GetHooks()) && bidder == state->GetDealer()) m -= 1;
  // A negative m, as when the dealer's step takes 0 to -1, becomes 1, so 2 is the first bid
  // enabled.
  if (m <= -1) m = 1;
  for (int bid = m + 1; bid <= 4; ++bid)
    if (bid >= 1) m_apBids[bid - 1]->Enable();
  // A standing smudge (5) leaves the loop above nothing to enable. For a dealer who may match it,
  // m is 4 here and the smudge stays enabled.
  if (m == PITCH_SMUDGE) m_poSmudge->Disable();
}

// ---------------------------------------------------------------------------
// The standings.

void PitchStandingsDialog::Init() {
  kivDialogBox::Init();
  SetPicture(PITCH_STANDINGS_VIEW, 0);
  MoveTo(PITCH_STANDINGS_X, PITCH_STANDINGS_Y);
  // Every line is made twice: layer 0 in place at priority 2, layer 1 a pixel right and down at
  // priority 1, beneath it.
  for (int layer = 0; layer < 2; ++layer) {
    const int d = layer, priority = 2 - layer;
    for (int row = 0; row < 5; ++row)
      for (int segment = 0; segment < 3; ++segment)
        m_apRowLines[layer][segment][row] =
            AddRect(nullptr, -1, SEGMENT_WIDTH[segment], 1, SEGMENT_X[segment] + d, ROW_LINE_Y[row] + d, priority,
                    LINE_RED, LINE_GREEN, LINE_BLUE, LINE_RED, LINE_GREEN, LINE_BLUE);
    // The bottom line is the only one in group 3; the other four slots of that group stay null,
    // and ShowLines relies on ShowIf to pass over them.
    m_apRowLines[layer][3][0] = AddRect(nullptr, -1, BOTTOM_LINE_WIDTH, 1, BOTTOM_LINE_X + d, 175 + d, priority, LINE_RED, LINE_GREEN,
                                        LINE_BLUE, LINE_RED, LINE_GREEN, LINE_BLUE);
    for (int i = 0; i < 10; ++i)
      m_apColumnLines[layer][i] = AddRect(nullptr, -1, 1, COLUMN_LINE_HEIGHT, COLUMN_LINE_X[i] + d, LINES_TOP + d,
                                          priority, LINE_RED, LINE_GREEN, LINE_BLUE, LINE_RED, LINE_GREEN, LINE_BLUE);
  }
  // The place and width given here are provisional, since Open sets both before it shows the
  // highlight.
  m_poHighlight = AddRect(nullptr, -1, 113, HIGHLIGHT_HEIGHT, 150, HIGHLIGHT_Y, 3, LINE_RED, LINE_GREEN, LINE_BLUE,
                          36, 64, 112);
  m_poHighlight->SetAlpha(63);
  m_poHighlight->Hide();
  for (int row = 0; row < ROWS; ++row)
    for (int column = 0; column < COLUMNS; ++column) {
      int x = COLUMN_X[column], y = ROW_Y[row], width = COLUMN_WIDTH[column], height = ROW_HEIGHT;
      // The headings differ from the cells below them. The last two are twice as tall and start at
      // 29, so they still end at 69 like the others.
      if (row == 0) {
        if (column == 1) x = 92, width = 24;
        if (column == GAME_COLUMN) x = GAME_POINTS_NOBODY_X;
        if (column >= 6) y = 29, height = 40;
      }
      m_apTexts[row][column] = AddText(nullptr, -1, "", CELL_FONT, width, height, x, y, 2,
                                       column == 0 ? JUSTIFY_LEFT | JUSTIFY_VCENTER : JUSTIFY_CENTER | JUSTIFY_VCENTER,
                                       -1);
    }
  for (kivView*& marker : m_apMarkers) {
    marker = AddView(nullptr, -1, PITCH_MARKER_VIEW, 0, 0, 3, 0, 255, false);
    marker->Hide();
  }
  m_poTrophy = AddView(nullptr, -1, PITCH_TROPHY_VIEW, 0, 0, 100, 0, 255, false);
  m_poBadge = AddView(nullptr, -1, PITCH_REPLAY_BADGE_VIEW, 40, 15, 0, 0, 255, false);
  m_poTitleText = AddText(nullptr, 0, "", TITLE_FONT, 347, 25, 3, 3, 1, JUSTIFY_RIGHT | JUSTIFY_VCENTER, -1);
  m_poOk = AddButton(nullptr, PITCH_STANDINGS_OK, PITCH_OK_VIEW, OK_INIT_X, OK_Y, 3, GetString("SID_GENERIC_OK"),
                     LABEL_FONT, PRESSED_FONT, DISABLED_FONT, -1, ENTER);
  // In line with the names, clear of the dialog's frame on the left.
  m_poReview = AddButton(nullptr, PITCH_STANDINGS_REVIEW, PITCH_REVIEW_VIEW, REVIEW_X, OK_Y, 3,
                         GetString("SID_CARD_REVIEWTRICKS"), LABEL_FONT, PRESSED_FONT, DISABLED_FONT, -1, 0);
}

void PitchStandingsDialog::ShowLines(bool show) {
  for (auto& layer : m_apRowLines)
    for (auto& group : layer)
      for (kivRect* line : group) ShowIf(line, show);
  for (auto& layer : m_apColumnLines)
    for (kivRect* line : layer) ShowIf(line, show);
}

void PitchStandingsDialog::Close() {
  kivPlane::Hide();
  ShowLines(false);
  for (auto& row : m_apTexts)
    for (kivText* text : row) ShowIf(text, false);
  for (kivView* marker : m_apMarkers) ShowIf(marker, false);
  ShowIf(m_poHighlight, false);
  ShowIf(m_poTrophy, false);
  ShowIf(m_poOk, false);
  ShowIf(m_poReview, false);
}

void PitchStandingsDialog::Open() {
  PitchState* state = State();
  if (!state) return;
  kivPlane::Show();
  ShowIf(m_poBadge, false);
  m_poOk->Show();
  // The room's IsShowingStandings serves here as the sign that a replay is running.
  const bool replaying = pitchRoom && pitchRoom->IsShowingStandings();
  const bool allPassed = state->AllPassed();
  if (replaying) {
    m_poReview->Hide();
    m_poOk->SetLabelText(GetString("SID_CARD_ENDREPLAY"));
    m_poOk->MoveTo(OK_REPLAY_X, OK_Y);
  } else {
    m_poReview->SetLabelText(GetString(allPassed ? "SID_PITCH_REVIEWHAND" : "SID_CARD_REVIEWTRICKS"));
    m_poReview->Show();
    m_poOk->SetLabelText(GetString("SID_GENERIC_OK"));
    m_poOk->MoveTo(OK_X, OK_Y);
  }
  auto moveX = [](kivFeature* feature, int x) { feature->MoveTo(x, feature->GetY()); };
  // An earlier hand without a game winner may have left these cells at 214, so they go back before
  // the markers are placed.
  for (int row = 1; row < ROWS; ++row) moveX(m_apTexts[row][GAME_COLUMN], GAME_POINTS_X);
  ShowLines(true);
  // Every cell is emptied first because the code below fills only some of them: after normal
  // bidding, for instance, three of the four bid cells stay blank.
  for (auto& row : m_apTexts)
    for (kivText* text : row) {
      text->SetText("");
      text->Show();
    }
  // The winner counts only for the real end of a game. In a replay or a passed hand it stays -1,
  // which also keeps the crown away and the names at full width.
  const int winner = state->IsGameOver() && !replaying && !allPassed ? state->GetWinner() : -1;
  for (int seat = 0; seat < PITCH_NUM_PLAYERS; ++seat) {
    kivText* name = m_apTexts[seat + 1][0];
    // The width is set for every seat at each Open, since a former winner's cell is still narrow.
    // The winner's name gets 86 - 28 - 2 = 56 pixels, and the width must be set before the text is
    // fitted to it.
    name->SetWidth(seat == winner ? COLUMN_WIDTH[0] - TROPHY_SIZE - TROPHY_GAP : COLUMN_WIDTH[0]);
    name->SetTextFit(PlayerName(seat));
  }
  for (int column = 1; column < COLUMNS; ++column)
    m_apTexts[0][column]->SetText(GetString(("SID_PITCH_SCORELABEL" + std::to_string(column - 1)).c_str()));

  const int bidder = state->FindBidWinner();
  for (int seat = 0; seat < PITCH_NUM_PLAYERS; ++seat) {
    if (allPassed) m_apTexts[seat + 1][1]->SetText("0");
    else if (seat == bidder) m_apTexts[seat + 1][1]->SetNumber(state->GetBid(seat));
  }

  // The point markers, and how many points at the end went to nobody.
  const PitchRecord& r = state->live;
  // In scoring order, which the count of unawarded points below depends on.
  const int winners[MARKERS] = {r.m_nHighSeat, r.m_nLowSeat, r.m_nJackSeat, r.m_nGameSeat};
  int unawarded = 0;
  for (int i = 0; i < MARKERS; ++i) {
    kivView* marker = m_apMarkers[i];
    marker->Hide();
    if (!PitchState::IsSeat(winners[i])) {
      ++unawarded;
      if (i == MARKERS - 1)
        for (int row = 1; row < ROWS; ++row) moveX(m_apTexts[row][GAME_COLUMN], GAME_POINTS_NOBODY_X);
      continue;
    }
    // An awarded game point clears the count, so a jack that nobody took is not highlighted when
    // the hand was scored through to the end.
    if (i == MARKERS - 1) unawarded = 0;
    marker->MoveTo(MARKER_X[i], m_apTexts[winners[i] + 1][0]->GetY() - 3);
    marker->Show();
  }
  // The highlight is only for a game that has been won, where it covers the last points that went
  // to nobody.
  if (state->GetWinner() == -1) unawarded = 0;
  // Indexed by the number of unawarded points. The right edge stays at 264 and each further point
  // adds a column of 32 to the left: with jack and game unawarded, the highlight runs from 181 for
  // 83 pixels.
  static constexpr int kHighlightX[4] = {0, 213, 181, 149};
  static constexpr int kHighlightWidth[4] = {0, 51, 83, 115};
  if (unawarded >= 1 && unawarded <= 3) {
    m_poHighlight->MoveTo(kHighlightX[unawarded], HIGHLIGHT_Y);
    m_poHighlight->SetSize(kHighlightWidth[unawarded], HIGHLIGHT_HEIGHT);
  }
  ShowIf(m_poHighlight, unawarded > 0);

  for (int seat = 0; seat < PITCH_NUM_PLAYERS; ++seat) {
    m_apTexts[seat + 1][6]->SetNumber(state->GetHandPoints(seat));
    m_apTexts[seat + 1][5]->SetNumber(state->GetGamePoints(seat));
    m_apTexts[seat + 1][7]->SetNumber(state->GetScore(seat));
  }

  m_poTrophy->Hide();
  if (replaying) {
    m_poTitleText->SetText(GetString("SID_CARD_REPLAYHANDRESULTS"));
    m_poBadge->MoveTo(40, 15);
    m_poBadge->Show();
  } else if (allPassed) {
    m_poTitleText->SetText(GetString("SID_PITCH_NOBIDS"));
  } else if (PitchState::IsSeat(winner)) {
    char title[256];
    // The translated format must take exactly one string, the name. A longer result is cut to the
    // buffer.
    std::snprintf(title, sizeof title, GetString("SID_PITCH_WINS_FORMAT"), PlayerName(winner));
    m_poTitleText->SetTextFit(title);
    kivText* name = m_apTexts[winner + 1][0];
    // With the name at 10 and 56 wide, the crown starts at 68 and ends at 96, just before the
    // column line at 97. Being 8 taller than the row, it starts 4 above it.
    m_poTrophy->MoveTo(name->GetX() + name->GetWidth() + TROPHY_GAP, name->GetY() + (ROW_HEIGHT - TROPHY_SIZE) / 2);
    m_poTrophy->Show();
  } else {
    m_poTitleText->SetText(GetString("SID_PITCH_SCORES"));
  }
  // With nobody at the table to read them, the standings close themselves.
  if (IsAllComputerMode()) ButtonClicked(PITCH_STANDINGS_OK);
}

// Review opens over the standings without closing them. OK closes them first and then depends on
// whether a replay is running; Open also calls this itself in all-computer mode.
void PitchStandingsDialog::ButtonClicked(int id) {
  PitchState* state = State();
  if (id == PITCH_STANDINGS_REVIEW) {
    if (pitchDisplay && pitchDisplay->GetReview()) pitchDisplay->GetReview()->Open(false, false);
    return;
  }
  if (id != PITCH_STANDINGS_OK) return;
  Close();
  // EndReplay must come before Refresh and Open, because both draw from the live record and would
  // otherwise show the replayed hand. No turn is cued on this path: the standings are open again,
  // and their next OK does that.
  if (pitchRoom && pitchRoom->IsShowingStandings() && state && pitchDisplay) {
    pitchDisplay->Game().Hooks().SetReplaying(false);
    state->EndReplay();
    pitchDisplay->Refresh();
    Open();
    if (pitchDisplay->GetReview()) pitchDisplay->GetReview()->Open(false, true);
    return;
  }
  if (pitchRoom) pitchRoom->CueTurn(0);
}
