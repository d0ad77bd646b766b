/*
 * Keeps the review button, the end-replay button and the drop rectangle of a trick table. Init
 * creates them hidden, and Refresh then sets the buttons, the turn marker and the menu item from
 * the game's state; the drop test uses the constants alone and needs no Init.
 */
#include "Card/cardtricktable.h"

#include "Card/carddisplay.h"
#include "Card/cardroom.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivrect.h"
#include "kivlib/platform/geometry.h"

bool IsInsideTrickTableDropArea(int x, int y, int width, int height) {
  // The edges count as inside: the area ends at x = 175 + 450 = 625, so a card 70 wide still fits
  // at x = 555 but not at 556.
  return x >= TRICK_TABLE_DROP_X && y >= TRICK_TABLE_DROP_Y &&
         x + width <= TRICK_TABLE_DROP_X + TRICK_TABLE_DROP_WIDTH &&
         y + height <= TRICK_TABLE_DROP_Y + TRICK_TABLE_DROP_HEIGHT;
}

void TrickTableControls::Init(kivPlane* main, int reviewId, int endReplayId) {
  if (!main) return;
  const kivPoint review = GetTrickTableReviewButtonPosition();
  m_poReview = main->AddButton(nullptr, reviewId, CardRoom::TABLE_BUTTON_VIEW, review.x, review.y, 1, nullptr, -1, -1,
                               -1, -1, 0);
  const kivPoint endReplay = GetTrickTableEndReplayButtonPosition();
  m_poEndReplay = main->AddButton(nullptr, endReplayId, CardRoom::TABLE_BUTTON_SMALL_VIEW, endReplay.x, endReplay.y,
                                  1, nullptr, -1, -1, -1, -1, 0);
  m_poDropArea = main->AddRect(nullptr, 0, TRICK_TABLE_DROP_WIDTH, TRICK_TABLE_DROP_HEIGHT, TRICK_TABLE_DROP_X,
                               TRICK_TABLE_DROP_Y, 1000, -1, -1, -1, -1, -1, -1);
  m_poDropArea->Hide();
  m_poReview->Hide();
  m_poEndReplay->Hide();
}

void TrickTableControls::Refresh(CardRoom* room, int dealer, bool review) {
  // Room and buttons are checked separately, so this may run before Init or without a room.
  if (room) {
    if (dealer < 0)
      room->HideTurnMarker();
    else
      room->ShowTurnMarker(dealer);
    room->EnableMenuItem(TRICK_MENU_REVIEW_LAST_TRICK, review);
  }
  if (m_poReview) m_poReview->SetShown(review);
  if (m_poEndReplay) m_poEndReplay->SetShown(room && room->IsShowingStandings());
}
