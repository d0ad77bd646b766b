// Where the casino's shell dialogs place their parts: its own pictures
// (3200nnn), the twelve-row list, and the positions of its layout.
#include "casino/casinoshell.h"
#include "kivlib/kivtext.h"
#include "shell/dialogparts.h"
#include "shell/highscoresdialog.h"
#include "shell/savedialog.h"

namespace {

// The casino's list: twelve rows under the header band.
constexpr int32_t LIST_VIEW = 3200235;
constexpr int LIST_ROWS = 12;

}  // namespace

// The list on the left, the framed preview with the name above it on the
// right, the help box under the frame, OK, Cancel and Apply at y 352.
const dialogparts::ChooserLayout& CasinoShell::GetBackgroundsLayout() {
  static const dialogparts::ChooserLayout layout = {
      3200245, 560, 390, {3, 3, 546, 25}, JUSTIFY_VCENTER | JUSTIFY_RIGHT, 284, 352, {3, 344, 554, 0},
      LIST_VIEW, 19, 56, LIST_ROWS, 25, 58, 307, 59, 300, 35, {307, 40, 215, 17}, {293, 251, 244, 84}, 230, 71};
  return layout;
}

// The backs' list under the title, the preview to its right above the help
// box, OK, Cancel and Apply at y 349.
const dialogparts::ChooserLayout& CasinoShell::GetCardsLayout() {
  static const dialogparts::ChooserLayout layout = {
      3200246, 440, 392, {3, 5, 427, 25}, JUSTIFY_RIGHT | JUSTIFY_TOP, 164, 349, {3, 337, 433, 0},
      LIST_VIEW, 6, 103, LIST_ROWS, 12, 105, 276, 106, 0, 0, {0, 0, 0, 0}, {247, 197, 184, 134}, 170, 120};
  return layout;
}

// The casino's board: the leader's texts 249 wide from x + 226, the bar 393
// wide from x + 103, the figure and the rows 30 pixels right of the card
// games'; a missing file is reported; a game with high scores always shows
// its tag.
const HighScoresLook& CasinoShell::GetHighScoresLook() {
  static const HighScoresLook look = {30, 249, 393, true, false};
  return look;
}

// The casino's save and restore dialog: the lists' caption and the name box
// at x 14, the picture of the table framed from (327, 38) with the save's
// name above it and its details under it, an upright pair of lines between
// the two halves, OK, Cancel and Delete at y 352.
const SaveDialogLayout& CasinoShell::GetSaveDialogLayout() {
  static const SaveDialogLayout layout = {560,
                                          390,
                                          {3, 3, 546, 25},
                                          JUSTIFY_CENTER | JUSTIFY_VCENTER,
                                          352,
                                          {374, 284},
                                          {464, 374},
                                          464,
                                          7,
                                          {102, 38},
                                          14,
                                          2,
                                          14,
                                          40,
                                          14,
                                          60,
                                          327,
                                          38,
                                          334,
                                          62,
                                          {339, 260, 120, 25},
                                          {332, 41, 215, 17},
                                          {339, 288, 210, 15},
                                          {3, 344, 554, 0},
                                          {320, 35, 0, 302},
                                          {14, 250, 290, 88}};
  return layout;
}

// The getting-started dialog's pictures beside its players and game links.
int32_t CasinoShell::GetGettingStartedPicture1() { return 3200247; }
int32_t CasinoShell::GetGettingStartedPicture2() { return 3200248; }
