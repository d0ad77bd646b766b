/*
 * Builds and shows the results of a hand, in one dialog for two sides and in another for seats
 * that play for themselves. Init creates the parts and fills them once from the game, so the
 * scores must be settled before it runs; Open then decides on title, buttons and badge and calls
 * ShowRows for the rest. Both Inits call AddCommonParts before they touch the winner marker, which
 * is made there. Closing and the trick review go through the room, which holds the dialog.
 */
#include "Card/pinochle/room/pinochlestandings.h"

#include <string>

#include "Card/cardtext.h"
#include "Card/pinochle/pinochlegame.h"
#include "Card/pinochle/room/pinochleroom.h"
#include "Card/pinochle/room/pinochleshellhooks.h"
#include "kivlib/kivgroupbox.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "shell/util.h"

namespace {

constexpr int OK_VIEW = 3300230;
constexpr int REVIEW_TRICKS_VIEW = 3300239;
constexpr int WINNER_VIEW = 2300604;
constexpr int REPLAY_VIEW = 3100112;
constexpr int TITLE_FONT = 73, TEXT_FONT = 31, BOX_FONT = 72;
constexpr int BUTTON_FONT = 72, BUTTON_PRESSED_FONT = 75, BUTTON_DISABLED_FONT = 74;
constexpr int RIGHT_MIDDLE = JUSTIFY_RIGHT | JUSTIFY_VCENTER;

PinochleGame* Game() { return roomPinochle ? roomPinochle->GetGame() : nullptr; }
bool Replaying() { return roomPinochle && roomPinochle->GetHooks() && roomPinochle->GetHooks()->IsReplaying(); }

// Positions are places around the table and seats are player indexes. The dialogs lay out by
// position, so the seat has to be looked up first.
PinochlePlayer* AtPosition(const PinochleGame& game, int position) {
  return game.GetPlayer(game.GetSeatAtPosition(position));
}

std::string NameAt(const PinochleGame& game, int position) {
  const PinochlePlayer* p = AtPosition(game, position);
  const char* name = p ? p->GetPlayerName() : nullptr;
  // A missing player or name becomes an empty string, because a std::string must not be built from
  // null.
  return name ? name : "";
}

// Fills up to two names into a text; further names are dropped, and with one name the second field
// stays empty. The pointers refer to the caller's strings, which live until the call ends, and the
// result is a string of its own.
std::string Filled(const char* sid, std::initializer_list<std::string> names) {
  const char* fields[2] = {"", ""};
  int i = 0;
  for (const std::string& n : names)
    if (i < 2) fields[i++] = n.c_str();
  return FillTextFields(GetString(sid), {fields[0], fields[1]});
}

void SetValue(kivText* text, int value) {
  // The number is cut to 16 bits, so values have to stay within -32768 to 32767 to be shown as
  // they are.
  if (text) text->SetNumber(static_cast<int16_t>(value));
}

int WinningScore(int type) {
  switch (type) {
    case PGT_TEAMAUCTION:
    case PGT_TEAMPINOCHLE:
    case PGT_TWOHANDPINOCHLE: return 1000;
    case PGT_DOUBLEPACK: return 3550;
    // A type with neither sides nor two hands does not belong here, as its dialog compares with
    // 1000 itself.
    default: ASSERT(false); return 1000;
  }
}

// The trick number runs one past the last trick when the hand is over. With 12 cards in a hand,
// trick 12 is still being played and 13 means the end.
bool HandOver(const PinochleGame& game) { return game.trickNumber > game.GetHandSize(); }

}  // namespace

void PinochleStandingsOKButton::Click() {
  // The room lets the dialog go in this call, so nothing of the button or its dialog may be used
  // after it.
  if (roomPinochle) roomPinochle->CloseStandings();
}

// Makes the parts both dialogs share. Init has to reach this call before Open, which uses the
// buttons and the badge without checking them.
void PinochleStandingsBase::AddCommonParts(int okY, int badgeX, int badgeY) {
  // Kept because Open moves the OK button sideways and needs its height again.
  m_nOkY = okY;
  okButton = static_cast<PinochleStandingsOKButton*>(
      AddButton(new PinochleStandingsOKButton, -1, OK_VIEW, 125, okY, 3, GetString("SID_GENERIC_OK"), BUTTON_FONT,
                BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, '\r'));
  reviewTricksButton = AddButton(nullptr, ID_REVIEW_TRICKS, REVIEW_TRICKS_VIEW, 7, okY, 3,
                                 GetString("SID_CARD_REVIEWTRICKS"), BUTTON_FONT, BUTTON_PRESSED_FONT,
                                 BUTTON_DISABLED_FONT, -1, 0);
  reviewTricksButton->Hide();
  winnerMarker = AddView(nullptr, -1, WINNER_VIEW, 0, 0, 100, 0, 255, false);
  winnerMarker->Hide();
  replayBadge = AddView(nullptr, -1, REPLAY_VIEW, badgeX, badgeY, 0, 0, 255, false);
  // Two lines one pixel high lie directly under each other above the buttons: with okY at 392 they
  // stand at 384 and 385.
  AddRect(nullptr, -1, 328, 1, 3, okY - 8, 1, 35, 60, 71, -1, -1, -1);
  AddRect(nullptr, -1, 328, 1, 4, okY - 7, 1, 35, 60, 71, -1, -1, -1);
}

void PinochleStandingsBase::Open() {
  Show();
  const bool replay = Replaying();
  okButton->Show();
  // The button changes place and label with the mode on each opening, so a dialog opened in a
  // replay and again outside it shows the right one.
  okButton->MoveTo(replay ? 110 : 214, m_nOkY);
  okButton->SetLabelText(GetString(replay ? "SID_CARD_ENDREPLAY" : "SID_GENERIC_OK"));
  // A replay's title replaces whatever Init set, even a winner's. Outside a replay a null
  // PlainTitle leaves the title from Init standing.
  if (replay)
    titleLabel->SetText(GetString("SID_CARD_REPLAYHANDRESULTS"));
  else if (const char* title = PlainTitle())
    titleLabel->SetText(GetString(title));
  if (replay)
    replayBadge->Show();
  else
    replayBadge->Hide();
  // A finished hand can be reviewed; a replayed one ends first.
  PinochleGame* game = Game();
  if (!replay && game && HandOver(*game))
    reviewTricksButton->Show();
  else
    reviewTricksButton->Hide();
  ShowRows();
}

void PinochleStandingsBase::ButtonClicked(int id) {
  // Both flags are false: the whole hand is reviewed, not just the last trick.
  if (id == ID_REVIEW_TRICKS && roomPinochle) roomPinochle->OpenReview(false, false);
}

void PinochleStandingsBase::Doit() {
  kivDialogBox::Doit();
  // Acts only while this is the room's current standings dialog, so that one already replaced
  // cannot close its successor. It comes last because the call may dispose of this dialog.
  if (roomPinochle && roomPinochle->GetStandings() == this) roomPinochle->CloseStandingsWhenDue();
}

// ---------------------------------------------------------------------------

void PinochleStandingsDialog::Init() {
  kivDialogBox::Init();
  PinochleGame* game = Game();
  if (!game) return;
  const int type = game->GetGameType();
  const bool twoHand = type == PGT_TWOHANDPINOCHLE;
  // The title ends three pixels short of the panel's frame (its wood and
  // gold line, 7 pixels of the 334-wide picture).
  titleLabel = AddText(nullptr, 0, "", TITLE_FONT, 321, 25, 3, 3, 1, RIGHT_MIDDLE, -1);
  std::string titles[2];
  if (twoHand) {
    titles[0] = NameAt(*game, 0);
    titles[1] = NameAt(*game, 2);
  } else {
    // Games without partners, other than the two-hand one, use the dialog for four single seats.
    ASSERT(game->IsPartnershipGame());
    titles[0] = Filled("SID_PINOCHLE_TEAM_FORMAT", {NameAt(*game, 0), NameAt(*game, 2)});
    titles[1] = Filled("SID_PINOCHLE_TEAM_FORMAT", {NameAt(*game, 3), NameAt(*game, 1)});
  }
  for (int side = 0; side < 2; ++side)
    teamBoxes[side] = AddGroupBox(nullptr, -1, titles[side].c_str(), BOX_FONT, 290, 151, 22, side == 0 ? 46 : 216, 3,
                                  35, 60, 71, 35, 60, 71, false);
  for (int i = 0; i < PINOCHLE_STANDINGS_ROWS; ++i) {
    // Rows 0 to 5 belong to the first box and 6 to 11 to the second, 22 pixels apart. Row 5 stands
    // at 171 and row 6 at 231; both halves keep the same place in their boxes, since 231 - 61
    // equals the boxes' distance of 216 - 46.
    const int y = i < 6 ? 61 + 22 * i : 231 + 22 * (i - 6);
    rowLabels[i] = AddText(nullptr, -1, "", TEXT_FONT, 180, 15, 44, y, 3, JUSTIFY_LEFT | JUSTIFY_TOP, -1);
    rowValues[i] = AddText(nullptr, -1, "", TEXT_FONT, 40, 15, 230, y, 3, RIGHT_MIDDLE, -1);
  }
  for (int side = 0; side < 2; ++side) {
    const int first = side * 6;
    // The side's own seats: 0 and 2, or 3 and 1; the side's scores are
    // those of its first seat (partners hold equal values).
    const int pos[2] = {side == 0 ? 0 : 3, side == 0 ? 2 : 1};
    const PinochlePlayer* head = AtPosition(*game, twoHand ? side * 2 : side);
    if (!head) continue;
    if (twoHand) {
      const char* labels[4] = {"SID_PINOCHLE_MELD", "SID_PINOCHLE_TRICKSTAKENTHISHAND", "SID_PINOCHLE_SCORETHISHAND",
                               "SID_PINOCHLE_TOTALSCORE"};
      const int values[4] = {head->meldPoints, head->counters, head->handScore, head->total};
      // The first side's rows 1..4, the second's 7..10; no bid rows.
      for (int k = 0; k < 4; ++k) {
        rowLabels[first + 1 + k]->SetText(GetString(labels[k]));
        SetValue(rowValues[first + 1 + k], values[k]);
      }
      continue;
    }
    const PinochlePlayer* bidder = game->GetPlayer(game->bidWinner);
    // The bid is shown on the side of the player who won it. The other side's first row stays
    // empty, as do both when there is no bid winner.
    if (bidder && (bidder->position == pos[0] || bidder->position == pos[1])) {
      rowLabels[first]->SetText(GetString("SID_PINOCHLE_BID"));
      SetValue(rowValues[first], game->highBid);
    }
    // Meld is listed for each partner, while the rows after it hold one value for the side.
    for (int k = 0; k < 2; ++k) {
      const PinochlePlayer* p = AtPosition(*game, pos[k]);
      rowLabels[first + 1 + k]->SetText(Filled("SID_PINOCHLE_MELD_FORMAT2", {NameAt(*game, pos[k])}).c_str());
      SetValue(rowValues[first + 1 + k], p ? p->meldPoints : 0);
    }
    rowLabels[first + 3]->SetText(GetString("SID_PINOCHLE_TRICKSTAKENTHISHAND"));
    SetValue(rowValues[first + 3], head->counters);
    rowLabels[first + 4]->SetText(GetString("SID_PINOCHLE_SCORETHISHAND"));
    SetValue(rowValues[first + 4], head->handScore);
    rowLabels[first + 5]->SetText(GetString("SID_PINOCHLE_TOTALSCORE"));
    SetValue(rowValues[first + 5], head->total);
  }
  // Has to come before the end of the game is worked out, which may return early and otherwise
  // moves and shows the winner marker made here.
  AddCommonParts(392, 25, 105);
  // The game's end: the side that reached the winning score ahead of the
  // other is named and marked; equal totals past it are a tie.
  const PinochlePlayer* first = AtPosition(*game, 0);
  const PinochlePlayer* second = AtPosition(*game, twoHand ? 2 : 1);
  if (!first || !second) return;
  const int target = WinningScore(type);
  const int a = first->total, b = second->total;
  // Below the target on both sides the game goes on, and the title is left for Open to fill.
  if (a < target && b < target) return;
  const int totalRow = twoHand ? 4 : 5;
  std::string message;
  int markedRow = -1;
  // Reaching the target is not enough, the side must also be ahead. With a target of 1000, totals
  // of 1040 and 1010 give the first side the win although both are past it, while 1020 each falls
  // through to the tie.
  if (a >= target && b < a) {
    message = twoHand ? Filled("SID_PINOCHLE_PLAYERWINS_FORMAT", {NameAt(*game, 0)})
                      : Filled("SID_PINOCHLE_TEAMWIN_FORMAT", {NameAt(*game, 0), NameAt(*game, 2)});
    markedRow = totalRow;
  } else if (b >= target && a < b) {
    message = twoHand ? Filled("SID_PINOCHLE_PLAYERWINS_FORMAT", {NameAt(*game, 2)})
                      : Filled("SID_PINOCHLE_TEAMWIN_FORMAT", {NameAt(*game, 3), NameAt(*game, 1)});
    // The second side's rows lie six further on: its total is row 10 in the two-hand game and row
    // 11 otherwise.
    markedRow = totalRow + 6;
  } else {
    message = GetString("SID_PINOCHLE_OVERTIE");
  }
  // Set for a tie as well, which names no winner and marks no row.
  m_bGameOver = true;
  titleLabel->SetText(message.c_str());
  if (markedRow >= 0) {
    // The marker is placed relative to the winner's total. For row 5, at 230 and 171, it goes to
    // 218 and 162.
    winnerMarker->MoveTo(rowValues[markedRow]->GetX() - 12, rowValues[markedRow]->GetY() - 9);
    winnerMarker->Show();
  }
}

void PinochleStandingsDialog::ShowRows() {
  for (kivGroupBox* box : teamBoxes)
    if (box) box->Show();
  // Rows without text are shown too; in the two-hand game these are 0, 5, 6 and 11.
  for (int i = 0; i < PINOCHLE_STANDINGS_ROWS; ++i) {
    if (rowLabels[i]) rowLabels[i]->Show();
    if (rowValues[i]) rowValues[i]->Show();
  }
}

// ---------------------------------------------------------------------------

void PinochleFourHandStandingDialog::Init() {
  kivDialogBox::Init();
  PinochleGame* game = Game();
  if (!game) return;
  // The title ends three pixels short of the panel's frame (its wood and
  // gold line, 7 pixels of the 334-wide picture).
  titleLabel = AddText(nullptr, 0, "", TITLE_FONT, 321, 25, 3, 3, 1, RIGHT_MIDDLE, -1);
  const int n = game->GetNumberOfPlayers();
  const PinochlePlayer* seats[4] = {};
  for (int position = 0; position < n && position < 4; ++position) seats[position] = AtPosition(*game, position);
  // Highest total first by passes of neighbour swaps: equal totals keep
  // their table order.
  for (int pass = 0; pass < n; ++pass)
    for (int i = 0; i + 1 < n; ++i)
      if (seats[i] && seats[i + 1] && seats[i]->total < seats[i + 1]->total) std::swap(seats[i], seats[i + 1]);
  AddCommonParts(226, 30, 30);
  const bool replay = Replaying();
  // The game counts as over when the leader has 1000 or more. A replay shows its own title even
  // then and marks no winner.
  if (!seats[0] || seats[0]->total < 1000 || replay) {
    titleLabel->SetText(GetString(replay            ? "SID_CARD_REPLAYHANDRESULTS"
                                  : HandOver(*game) ? "SID_PINOCHLE_HANDRESULTS"
                                                    : "SID_PINOCHLE_CURRENTSTANDINGS"));
  } else {
    std::string title = GetString("SID_GENERIC_GAMEOVER");
    title += ' ';
    // The seats are sorted, so comparing the first two is enough to find a tie for the lead,
    // however many share it.
    if (!seats[1] || seats[0]->total != seats[1]->total) {
      const char* name = seats[0]->GetPlayerName();
      title += FillTextFields(GetString("SID_PINOCHLE_WINS_FORMAT"), {name ? name : ""});
      // The winner is in the top row after the sorting, so the place is fixed: 20 left of and 11
      // above that row's total at 267 and 83.
      winnerMarker->MoveTo(247, 72);
      winnerMarker->Show();
    } else {
      title += GetString("SID_PINOCHLE_TIE");
    }
    titleLabel->SetText(title.c_str());
  }
  const char* heads[4] = {"SID_PINOCHLE_MELD", "SID_PINOCHLE_TRICKS", "SID_PINOCHLE_POINTSTAKEN",
                          "SID_PINOCHLE_TOTALPOINTS"};
  const int headX[4] = {88, 142, 205, 267}, headHeight[4] = {15, 15, 50, 50};
  for (int k = 0; k < 4; ++k)
    headers[k] = AddText(nullptr, -1, GetString(heads[k]), TEXT_FONT, 70, headHeight[k], headX[k], 48, 3,
                         JUSTIFY_LEFT | JUSTIFY_TOP, -1);
  const int columnX[COLUMNS] = {10, 88, 148, 213, 267}, columnWidth[COLUMNS] = {85, 25, 25, 25, 35};
  for (int r = 0; r < 4; ++r) {
    // The rows stand at 83, 118, 153 and 188, so the last ends at 203, above the double line at
    // 218.
    const int y = 83 + 35 * r;
    for (int c = 0; c < COLUMNS; ++c)
      rows[r][c] = AddText(nullptr, -1, "", TEXT_FONT, columnWidth[c], 15, columnX[c], y, 3,
                           c == 0 ? JUSTIFY_LEFT | JUSTIFY_TOP : RIGHT_MIDDLE, -1);
    const PinochlePlayer* p = seats[r];
    // With fewer than four players the remaining rows keep their empty texts.
    if (!p) continue;
    const char* name = p->GetPlayerName();
    // The name is fitted to its column of 85 pixels. The four numbers after it follow the order of
    // the headings.
    rows[r][0]->SetTextFit(name ? name : "");
    SetValue(rows[r][1], p->meldPoints);
    SetValue(rows[r][2], p->counters);
    SetValue(rows[r][3], p->handScore);
    SetValue(rows[r][4], p->total);
  }
}

// Shows the headings and all the cells, including those of rows without a player, which are blank.
void PinochleFourHandStandingDialog::ShowRows() {
  for (kivText* header : headers)
    if (header) header->Show();
  for (auto& row : rows)
    for (kivText* text : row)
      if (text) text->Show();
}
