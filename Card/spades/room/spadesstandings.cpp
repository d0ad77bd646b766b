/*
 * Shows both teams' score lines after a hand, at the end of a game or at the end of a replay, and
 * passes the person's answer on. Init creates the controls once; each ShowStandings refills them
 * from the live state and picks the title, the marker and the buttons for the case at hand. OK
 * then either cues the controller's next step or ends the replay and brings the hand back. The
 * room's standings flag tells the two cases apart, so it must still be set when OK is handled.
 */
#include "Card/spades/room/spadesstandings.h"

#include <string>

#include "Card/cardtext.h"
#include "Card/spades/room/spadesdisplay.h"
#include "Card/spades/room/spadesreview.h"
#include "Card/spades/room/spadesroom.h"
#include "Card/spades/spadesstate.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivgroupbox.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "shell/allcomputermode.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

constexpr int DIALOG_VIEW = 3100253;
// These two sizes serve only when the picture yields no background with a width.
constexpr int DIALOG_WIDTH = 334;
constexpr int DIALOG_HEIGHT = 430;
constexpr int OK_VIEW = 3300230;
constexpr int REVIEW_VIEW = 3300239;
constexpr int WINNER_VIEW = 2300604;
constexpr int REPLAY_VIEW = 3100112;
constexpr int TITLE_FONT = 73;
constexpr int TEXT_FONT = 31;
constexpr int BOX_FONT = 72;
constexpr int BUTTON_FONT = 72, BUTTON_PRESSED_FONT = 75, BUTTON_DISABLED_FONT = 74;

SpadesState* State() { return spadesRoom ? spadesRoom->GetState() : nullptr; }
bool Replaying() { return spadesRoom && spadesRoom->IsShowingStandings(); }

int LineY(int i) { return i < 6 ? 61 + 22 * i : 231 + 22 * (i - 6); }

// The team's title: its two players' names.
std::string TeamTitle(int team) {
  Shell* shell = GetShell();
  auto name = [shell](int seat) {
    const char* n = shell ? shell->GetPlayerName(seat) : nullptr;
    return std::string(n ? n : "").substr(0, 51);
  };
  // Partners sit opposite each other: team 0 is seats 0 and 2, team 1 seats 1 and 3. A missing
  // name becomes an empty one, and each is cut to 51 bytes.
  const int first = team == 0 ? 0 : 1;
  return FillTextFields(GetString("SID_SPADES_TEAM_FORMAT"), {name(first).c_str(), name(first + 2).c_str()});
}

}  // namespace

SpadesStandingsDialog::SpadesStandingsDialog() : kivDialogBox(true, nullptr) {}

SpadesStandingsDialog::~SpadesStandingsDialog() = default;

void SpadesStandingsDialog::Init() {
  SetPicture(DIALOG_VIEW, 0);
  // Without a usable picture the dialog would have no size to be centred by, so it gets a fixed
  // size and a plain colour before Center is called.
  if (!m_poBackground || m_poBackground->GetWidth() <= 0) {
    SetSize(DIALOG_WIDTH, DIALOG_HEIGHT);
    SetBackgroundColor(246, 240, 222);
  }
  Center(80, -40);
  for (int team = 0; team < 2; ++team)
    m_apTeams[team] = AddGroupBox(nullptr, -1, TeamTitle(team).c_str(), BOX_FONT, 290, 151, 22, team == 0 ? 46 : 216,
                                  3, 35, 60, 71, 35, 60, 71, false);
  for (int i = 0; i < LINES; ++i) {
    m_apLines[i] = AddText(nullptr, -1, "", TEXT_FONT, 220, 15, 44, LineY(i), 3, JUSTIFY_LEFT | JUSTIFY_TOP, -1);
    m_apValues[i] = AddText(nullptr, -1, "", TEXT_FONT, 40, 15, 250, LineY(i), 3, JUSTIFY_RIGHT | JUSTIFY_VCENTER, -1);
  }
  m_poOk = AddButton(nullptr, ID_OK, OK_VIEW, 213, 394, 3, GetString("SID_GENERIC_OK"), BUTTON_FONT,
                     BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, '\r');
  // Review tricks in line with the team boxes, clear of the dialog's frame
  // as OK is on the other side.
  m_poReview = AddButton(nullptr, ID_REVIEW, REVIEW_VIEW, 22, 394, 1, GetString("SID_CARD_REVIEWTRICKS"), BUTTON_FONT,
                         BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, 0);
  m_poWinner = AddView(nullptr, -1, WINNER_VIEW, 0, 0, 100, 0, 255, false);
  m_poReplay = AddView(nullptr, -1, REPLAY_VIEW, 0, 0, 0, 0, 255, false);
  m_poTitle = AddText(nullptr, 0, "", TITLE_FONT, 322, 25, 3, 3, 1, JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  AddEtchedHLine(3, 384, 328);
  // Both views start hidden; ShowStandings moves the one it needs into place before showing it.
  m_poWinner->Hide();
  m_poReplay->Hide();
}

// The checks for null let this run before Init has created the controls.
void SpadesStandingsDialog::HideStandings() {
  Hide();
  if (m_poOk) m_poOk->Hide();
  if (m_poReview) m_poReview->Hide();
  for (kivGroupBox* box : m_apTeams)
    if (box) box->Hide();
  for (int i = 0; i < LINES; ++i) {
    if (m_apLines[i]) m_apLines[i]->Hide();
    if (m_apValues[i]) m_apValues[i]->Hide();
  }
}

void SpadesStandingsDialog::PutWinnerMarker(int line) {
  kivText* value = m_apValues[line];
  m_poWinner->MoveTo(value->GetX() - 8, value->GetY() - 9);
  m_poWinner->Show();
}

void SpadesStandingsDialog::ShowStandings() {
  SpadesState* state = State();
  // A missing OK button means Init has not run, and the controls used below would be null as well.
  if (!state || !m_poOk) return;
  Show();
  m_poOk->Show();
  const bool replay = Replaying();
  if (replay) {
    m_poReview->Hide();
    m_poOk->SetLabelText(GetString("SID_CARD_ENDREPLAY"));
  } else {
    m_poReview->Show();
    m_poOk->SetLabelText(GetString("SID_GENERIC_OK"));
  }
  for (int team = 0; team < 2; ++team) {
    // The titles are made anew at each showing, since the names at the table may have changed
    // after Init.
    m_apTeams[team]->SetTitle(TeamTitle(team).c_str());
    m_apTeams[team]->Show();
  }
  const SpadesStateData& r = state->live;
  for (int i = 0; i < LINES; ++i) {
    const int team = i / 6, line = i % 6;
    m_apLines[i]->SetText(r.scoreLines[team][line]);
    m_apLines[i]->Show();
    const int32_t value = r.scoreValues[team][line];
    // A line without a value is left blank, which keeps it distinct from a score of 0.
    if (value == SPADES_NO_VALUE)
      m_apValues[i]->SetText("");
    else
      m_apValues[i]->SetNumber(value);
    m_apValues[i]->Show();
  }
  // The dialog is reused, so a marker or replay sign from the previous showing is removed before
  // the case is decided.
  m_poReplay->Hide();
  m_poWinner->Hide();
  if (state->IsGameOver() && !replay) {
    // The tie title stays only if none of the four checks below holds.
    const char* title = "SID_SPADES_TIE";
    // Each check that holds moves the marker: the last one decides.
    if (state->IsAhead(0)) {
      title = "SID_SPADES_GAMEOVER";
      PutWinnerMarker(5);
    }
    if (state->IsAhead(1)) {
      title = "SID_SPADES_GAMEOVER";
      PutWinnerMarker(11);
    }
    if (state->HasReachedLosingScore(0)) {
      title = "SID_SPADES_GAMEOVER";
      PutWinnerMarker(11);
    }
    if (state->HasReachedLosingScore(1)) {
      title = "SID_SPADES_GAMEOVER";
      PutWinnerMarker(5);
    }
    m_poTitle->SetText(GetString(title));
  } else if (replay) {
    m_poTitle->SetText(GetString("SID_CARD_REPLAYHANDRESULTS"));
    m_poReplay->MoveTo(31, 98);
    m_poReplay->Show();
  } else {
    m_poTitle->SetText(GetString("SID_SPADES_SCORES"));
  }
  // Nobody at the table to press OK: the standings answer themselves.
  if (IsAllComputerMode()) ButtonClicked(ID_OK);
}

void SpadesStandingsDialog::ButtonClicked(int id) {
  if (!spadesRoom) return;
  if (id == ID_OK) {
    // Hiding leaves the standings flag alone, so the test that follows still sees whether this was
    // a replay.
    HideStandings();
    if (Replaying()) {
      // The flag is cleared before the hand is shown again, so that the table is no longer taken
      // to be in replay. No step is cued on this path: the replay was a look back, and the
      // controller is not waiting for this OK.
      spadesRoom->SetShowingStandings(false);
      if (SpadesState* state = State()) state->EndReplay();
      if (SpadesDisplay* display = spadesRoom->GetDisplay()) display->ShowHandAfterReplay();
      return;
    }
    // The controller has been waiting for this answer and steps at once.
    spadesRoom->CueTurn(0);
    return;
  }
  // The standings stay open and nothing is cued, so OK is still needed after the review.
  if (id == ID_REVIEW)
    if (SpadesDisplay* display = spadesRoom->GetDisplay())
      if (SpadesReviewTricksDialog* review = display->GetReviewDialog()) review->Open(false, false);
}
