/*
 * Lays out a standings board once, with empty texts, and afterwards moves a single crown between
 * its rows. Init and MarkWinner share the row constants, so the crown stays level with the texts
 * when those change.
 */
#include "Card/cardstandings.h"

#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"

namespace {

constexpr int32_t STANDINGS_VIEW = 3100242;
constexpr int32_t OK_VIEW = 3300229;
constexpr int32_t CROWN_VIEW = 2300604;
// The crown stands right of the count (250 to 280), over neither text.
constexpr int CROWN_X = 284, FIRST_ROW_Y = 63, ROW_STEP = 30;

}  // namespace

void CardSeatStandingsDialog::Init() {
  SetDragBarHeight(30);
  SetPicture(STANDINGS_VIEW, 0);
  AddText(nullptr, 101, "", 73, 322, 25, 3, 3, 1, JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  Center(0, 0);
  AddButton(nullptr, ID_OK, OK_VIEW, 127, 225, 3, GetString("SID_GENERIC_OK"), 72, 75, 74, -1, '\r');
  for (int seat = 0; seat < m_nSeats; ++seat) {
    // The texts stand 7 below the top of the crown: seat 2 has its texts at 63 + 7 + 60 = 130 and
    // the crown at 123.
    const int y = FIRST_ROW_Y + 7 + ROW_STEP * seat;
    AddText(nullptr, 102 + seat, "", 31, 190, 15, 53, y, m_nRowPriority, JUSTIFY_LEFT | JUSTIFY_VCENTER, -1);
    // Name ids run from 102 and count ids from 110, so at most eight seats fit before the two
    // ranges meet.
    AddText(nullptr, 110 + seat, "", 31, 30, 15, 250, y, m_nRowPriority, JUSTIFY_RIGHT | JUSTIFY_VCENTER, -1);
  }
  AddRect(nullptr, 0, 328, 1, 3, 218, 1, 35, 60, 71, 35, 60, 71);
  AddRect(nullptr, 0, 328, 1, 4, 219, 1, 35, 60, 71, 35, 60, 71);
  m_poCrown = AddView(nullptr, m_nCrownId, CROWN_VIEW, CROWN_X, FIRST_ROW_Y, 15, 0, 255, false);
  if (m_poCrown) m_poCrown->Hide();
}

void CardSeatStandingsDialog::MarkWinner(int winner) {
  if (!m_poCrown) return;
  if (winner < 0) {
    m_poCrown->Hide();
    return;
  }
  m_poCrown->MoveTo(CROWN_X, FIRST_ROW_Y + ROW_STEP * winner);
  m_poCrown->Show();
}
