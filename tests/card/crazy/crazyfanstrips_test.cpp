// Every crazy eights hand face up keeps each covered card's index in sight:
// South's rows of twelve (a long hand in several rows), North's row, and
// the side seats' columns of nine.
#include "Card/crazy/room/crazydisplay.h"
#include "tests/card/fanstrips.h"

namespace {

TEST(CrazyFanStrips, EveryFaceUpHandReadsCardByCard) {
  for (int layoutSeat = 0; layoutSeat < 4; ++layoutSeat)
    for (int n : {8, 20, 36}) {
      const auto hand = Lay(n, [&](int i) {
        const kivPoint at = CrazyCardPosition(layoutSeat, i, n, false);
        return Face(at.x, at.y, CrazyBackCel(layoutSeat, false), CrazyFaceUpPriority(layoutSeat, i, i));
      });
      EXPECT_TRUE(EveryCardReads(hand)) << "layout seat " << layoutSeat << ", " << n << " cards";
    }
}

}  // namespace
