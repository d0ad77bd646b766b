// What the table of a four-seat trick game (Bridge, Hearts, Spades) holds
// besides its seats: the button that reviews the last trick, the one that
// ends a replay, and the area a card of the person's hand is dropped into
// to play it (never drawn: only its rectangle counts).
#pragma once

class CardRoom;
class kivButton;
class kivPlane;
class kivRect;

// A card dropped wholly inside this area goes to the trick.
inline constexpr int TRICK_TABLE_DROP_X = 175, TRICK_TABLE_DROP_Y = 125;
inline constexpr int TRICK_TABLE_DROP_WIDTH = 450, TRICK_TABLE_DROP_HEIGHT = 320;

// Whether a card of that size at (x, y) lies wholly inside the drop area.
bool IsInsideTrickTableDropArea(int x, int y, int width, int height);

// The commands of a trick game's own menu: the review of the last trick and
// the end of a replay.
inline constexpr int TRICK_MENU_REVIEW_LAST_TRICK = 100054;
inline constexpr int TRICK_MENU_END_REPLAY = 100056;

// Runs the table's answer to either command; false, with nothing run, for
// any other command.
template <class Review, class EndReplay>
bool RunTrickMenuCommand(int commandId, Review review, EndReplay endReplay) {
  if (commandId == TRICK_MENU_REVIEW_LAST_TRICK)
    review();
  else if (commandId == TRICK_MENU_END_REPLAY)
    endReplay();
  else
    return false;
  return true;
}

class TrickTableControls {
 public:
  // The two buttons (by their command ids) and the drop area on the plane,
  // all hidden.
  void Init(kivPlane* main, int reviewId, int endReplayId);
  // The dealer's marker (none before a deal), the review button and its
  // menu item while a trick is there to review, the end-replay button
  // while the room shows a replay's standings.
  void Refresh(CardRoom* room, int dealer, bool review);

  kivButton* GetReviewButton() const { return m_poReview; }
  kivButton* GetEndReplayButton() const { return m_poEndReplay; }

 private:
  kivButton* m_poReview = nullptr;
  kivButton* m_poEndReplay = nullptr;
  kivRect* m_poDropArea = nullptr;
};
