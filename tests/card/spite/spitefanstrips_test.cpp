// Spite and Malice's hands and a holding pile spread while its expand button
// is held (rows of five, each row a card further right) keep each covered
// card's index in sight.
#include "Card/spite/room/spitedisplay.h"
#include "Card/spite/spite.h"
#include "tests/card/fanstrips.h"

namespace {

TEST(SpiteFanStrips, HandsAndSpreadPilesReadCardByCard) {
  for (int seat = 0; seat < 2; ++seat) {
    const auto hand = Lay(5, [&](int k) {
      const kivPoint at = SpiteDisplay::GetHandCardPosition(seat, k);
      return Face(at.x, at.y, 0, SpiteDisplay::GetHandCardPriority(seat, k));
    });
    EXPECT_TRUE(EveryCardReads(hand)) << "seat " << seat;
  }
  for (int hold = 1; hold <= 4; ++hold)
    for (int n : {5, 12, 26}) {
      const int pile = SpiteHoldPile(0, hold);
      const auto spread = Lay(n, [&](int i) {
        const kivPoint at = SpiteDisplay::GetExpandedCardOffset(pile, i, n);
        return Face(400 + at.x, 400 + at.y, 0, i);
      });
      EXPECT_TRUE(EveryCardReads(spread)) << "holding pile " << hold << " of " << n;
    }
}

}  // namespace
