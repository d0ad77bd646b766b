/*
 * Shows the four players from the lowest total up, each with the points of the hand and of the
 * game. One set of controls serves a finished game, a replayed hand, a completed hand and the
 * standings in mid-hand. Init creates the controls and must run before Show, which refills them
 * from the rules state at each opening. The room's standings flag tells a replay from normal play,
 * both for what Show displays and for what the OK button does next.
 */
#include "Card/hearts/room/heartsstandings.h"

#include <string>
#include <utility>

#include "Card/hearts/heartsstate.h"
#include "Card/hearts/room/heartsdisplay.h"
#include "Card/hearts/room/heartsreview.h"
#include "Card/hearts/room/heartsroom.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

constexpr int DIALOG_VIEW = 3100242;
constexpr int DIALOG_WIDTH = 336;
constexpr int DIALOG_HEIGHT = 262;
constexpr int OK_VIEW = 3300230;
constexpr int REVIEW_VIEW = 3300239;
constexpr int WINNER_SIGN_VIEW = 2300604;
constexpr int REPLAY_SIGN_VIEW = 3100112;
constexpr int TITLE_FONT = 73;
constexpr int TEXT_FONT = 31;
constexpr int BUTTON_FONT = 72, BUTTON_PRESSED_FONT = 75, BUTTON_DISABLED_FONT = 74;
constexpr int ROW_Y = 80, ROW_STEP = 35;

// Without a room this counts as normal play. A true result also proves that heartsRoom is set,
// which ButtonClicked relies on.
bool Replaying() { return heartsRoom && heartsRoom->IsShowingStandings(); }

// Gives an empty text in place of a null name, since the names also go into formatted strings,
// which cannot be built from null.
const char* PlayerName(int seat) {
  Shell* shell = GetShell();
  const char* name = shell ? shell->GetPlayerName(seat) : nullptr;
  return name ? name : "";
}

}  // namespace

HeartsStandingsDialog::HeartsStandingsDialog() : kivDialogBox(true, nullptr) {}

HeartsStandingsDialog::~HeartsStandingsDialog() = default;

void HeartsStandingsDialog::Init() {
  SetPicture(DIALOG_VIEW, 0);
  // When the background picture gives no usable width, a fixed size and a plain colour take its
  // place.
  if (!m_poBackground || m_poBackground->GetWidth() <= 0) {
    SetSize(DIALOG_WIDTH, DIALOG_HEIGHT);
    SetBackgroundColor(246, 240, 222);
  }
  // Comes after the size is settled, because centring depends on it.
  Center(0, -35);
  m_apHeadings[0] = AddText(nullptr, -1, GetString("SID_HEARTS_POINTSTAKEN"), TEXT_FONT, 70, 15, 155, 45, 1,
                            JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  m_apHeadings[1] = AddText(nullptr, -1, GetString("SID_HEARTS_TOTALPOINTS"), TEXT_FONT, 70, 15, 256, 45, 1,
                            JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  // The rows start at heights 80, 115, 150 and 185. They are places in the ranking and not seats,
  // so the texts stay empty until Show knows the order.
  for (int row = 0; row < 4; ++row) {
    const int y = ROW_Y + ROW_STEP * row;
    m_apNames[row] = AddText(nullptr, -1, "", TEXT_FONT, 120, 15, 43, y, 1, JUSTIFY_LEFT | JUSTIFY_VCENTER, -1);
    m_apHandPoints[row] =
        AddText(nullptr, -1, "", TEXT_FONT, 30, 15, 153, y, 1, JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
    m_apTotals[row] = AddText(nullptr, -1, "", TEXT_FONT, 30, 15, 254, y, 1, JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  }
  m_poOk = AddButton(nullptr, ID_OK, OK_VIEW, 213, 226, 2, GetString("SID_GENERIC_OK"), BUTTON_FONT,
                     BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, '\r');
  m_poReview = AddButton(nullptr, ID_REVIEW, REVIEW_VIEW, 5, 226, 2, GetString("SID_CARD_REVIEWTRICKS"), BUTTON_FONT,
                         BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, 0);
  m_poWinnerSign = AddView(nullptr, -1, WINNER_SIGN_VIEW, 243, 71, 100, 0, 255, false);
  m_poReplaySign = AddView(nullptr, -1, REPLAY_SIGN_VIEW, 31, 25, 100, 0, 255, false);
  m_poTitleText = AddText(nullptr, -1, "", TITLE_FONT, 322, 25, 3, 3, 1, JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  AddEtchedHLine(3, 218, 328);
  m_poWinnerSign->Hide();
  m_poReplaySign->Hide();
}

// Fills order with seats, lowest total first, so order[0] is the leader. Totals of 30, 12, 30 and
// 5 give the seats 3, 1, 0, 2: the two seats with 30 stay in seat order.
void HeartsStandingsDialog::OrderByTotal(const int totals[4], int order[4]) {
  for (int i = 0; i < 4; ++i) order[i] = i;
  // An exchange sort that swaps only a strictly higher total down the list,
  // so equal totals keep their seat order.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j + 1 < 4 - i; ++j)
      if (totals[order[j]] > totals[order[j + 1]]) std::swap(order[j], order[j + 1]);
}

// Without a rules state it returns before the base class is called, so the dialog does not open.
void HeartsStandingsDialog::Show() {
  if (!heartsState) return;
  const HeartsStateRecord& r = heartsState->m_oRecord;
  int handPoints[4], totals[4];
  int shooter = -1;
  for (int seat = 0; seat < 4; ++seat) {
    handPoints[seat] = heartsState->GetPointsTaken(seat, true);
    totals[seat] = r.seats[seat].score;
    if (shooter < 0 && heartsState->ShotTheMoon(seat)) shooter = seat;
  }
  // After a moon the column shows 0 for the shooter and 26 for the others, in place of the points
  // taken: with seat 2 as shooter, 26, 26, 0, 26. The totals are left as the state has them.
  if (shooter >= 0)
    for (int seat = 0; seat < 4; ++seat) handPoints[seat] = seat == shooter ? 0 : 26;
  int order[4];
  OrderByTotal(totals, order);
  for (int row = 0; row < 4; ++row) {
    const int seat = order[row];
    m_apNames[row]->SetText(PlayerName(seat));
    m_apHandPoints[row]->SetText(std::to_string(handPoints[seat]).c_str());
    m_apTotals[row]->SetText(std::to_string(totals[seat]).c_str());
    m_apNames[row]->Show();
    m_apHandPoints[row]->Show();
    m_apTotals[row]->Show();
  }
  for (kivText* heading : m_apHeadings) heading->Show();
  // The dialog is reused, so a sign left from the last opening is put away before this one decides
  // which to show.
  m_poWinnerSign->Hide();
  m_poReplaySign->Hide();

  const bool replaying = Replaying();
  std::string title;
  // The order of these tests matters: a replay keeps its own title even if the game is finished,
  // and a finished game is announced ahead of the plain hand results.
  if (heartsState->IsGameFinished() && !replaying) {
    title = GetString("SID_GENERIC_GAMEOVER");
    if (heartsState->IsTie()) {
      title += GetString("SID_HEARTS_TIE");
    } else {
      // Without a tie the lowest total stands alone, so the first seat in the order is the winner.
      title += FillTextFields(GetString("SID_HEARTS_WINS_FORMAT"), {PlayerName(order[0])});
      // The winner's row keeps the font every row has; the sign marks it.
      m_poWinnerSign->Show();
    }
  } else if (replaying) {
    title = GetString("SID_CARD_REPLAYHANDRESULTS");
  } else if (r.trickNumber > HEARTS_NUM_TRICKS) {
    // A trick number past the last trick means that the hand is complete; until then the title
    // speaks of current standings.
    title = shooter >= 0 ? FillTextFields(GetString("SID_HEARTS_SHOTMOON_FORMAT"), {PlayerName(shooter)})
                         : std::string(GetString("SID_HEARTS_HANDRESULTS"));
  } else {
    title = GetString("SID_HEARTS_CURRENTSTANDINGS");
  }
  m_poTitleText->SetText(title.c_str());

  // Both branches set the review button and the OK label, because the previous opening may have
  // left them in the other form.
  if (replaying) {
    m_poReview->Hide();
    m_poOk->SetLabelText(GetString("SID_CARD_ENDREPLAY"));
    m_poReplaySign->MoveTo(31, 25);
    m_poReplaySign->Show();
  } else {
    m_poReview->Show();
    m_poOk->SetLabelText(GetString("SID_GENERIC_OK"));
  }
  m_poOk->Show();
  // Called last, so that the dialog appears with its texts and buttons already in place.
  kivDialogBox::Show();
}

void HeartsStandingsDialog::ButtonClicked(int id) {
  switch (id) {
    case ID_OK:
      Hide();
      if (Replaying()) {
        // The flag is cleared and the replay ended before the display is asked for the hand
        // results, so that Replaying is already false if this dialog is shown again from there.
        heartsRoom->SetShowingStandings(false);
        if (heartsState) heartsState->EndReplay();
        if (heartsDisplay) heartsDisplay->ShowHandResultsAfterReplay();
      } else if (heartsRoom) {
        // In normal play, closing the dialog is what cues the room's next turn.
        heartsRoom->CueTurn(0);
      }
      break;
    case ID_REVIEW:
      // The standings are not hidden here, and no turn is cued; that waits for OK.
      if (heartsDisplay && heartsDisplay->GetReviewDialog()) heartsDisplay->GetReviewDialog()->Open(false, false);
      break;
    default:
      break;
  }
}
