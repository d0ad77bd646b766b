// Both cribbage hands face up (six cards before the discard to the crib)
// keep each covered card's index in sight.
#include "Card/cribbage/room/cribbagedisplay.h"
#include "tests/card/fanstrips.h"

namespace {

TEST(CribbageFanStrips, BothHandsReadCardByCard) {
  for (int seat = 0; seat < 2; ++seat) {
    const auto hand = Lay(6, [&](int i) {
      const kivPoint at = CribbageCardPosition(seat, i);
      return Face(at.x, at.y, 0, CribbageCardPriority(seat, i));
    });
    EXPECT_TRUE(EveryCardReads(hand)) << "seat " << seat;
  }
}

}  // namespace
