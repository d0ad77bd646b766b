/*
 * Converts suit numbers between the older card model and the card codes, case by case, and tests
 * two rectangles for overlap.
 */
#include "Card/oldcardcode.h"

#include "Card/card.h"
#include "kivlib/platform/osutil.h"

int OldSuitToSuit(int oldSuit) {
  switch (oldSuit) {
    case OLD_SPADES: return SPADES;
    case OLD_CLUBS: return CLUBS;
    case OLD_DIAMONDS: return DIAMONDS;
    case OLD_HEARTS: return HEARTS;
    default:
      Assert("false", __FILE__, __LINE__);
      return SPADES;
  }
}

int SuitToOldSuit(int suit) {
  switch (suit) {
    case CLUBS: return OLD_CLUBS;
    case DIAMONDS: return OLD_DIAMONDS;
    case HEARTS: return OLD_HEARTS;
    case SPADES: return OLD_SPADES;
    default:
      Assert("false", __FILE__, __LINE__);
      return 4;
  }
}

bool RectanglesOverlap(int left1, int top1, int right1, int bottom1, int left2, int top2, int right2, int bottom2) {
  // Touching edges count: right1 = 10 with left2 = 10 overlaps, with left2 = 11 it does not.
  return !(right1 < left2 || right2 < left1 || bottom1 < top2 || bottom2 < top1);
}
