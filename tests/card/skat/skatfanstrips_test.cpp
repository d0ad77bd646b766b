// Every skat hand face up, of ten cards or of twelve (the declarer holding
// the skat), at the bottom and on either side (an open game, the hands
// shown) keeps each covered card's index in sight.
#include "Card/skat/room/skatdisplay.h"
#include "Card/skat/skatstate.h"
#include "tests/card/fanstrips.h"

namespace {

TEST(SkatFanStrips, EveryFaceUpHandReadsCardByCard) {
  for (int position : {0, 1, 3})
    for (int size : {SKAT_HAND_SIZE, SKAT_HAND_SLOTS}) {
      const auto hand = Lay(size, [&](int i) {
        const kivPoint at = SkatDisplay::GetHandCardPosition(position, i, size, true, false);
        return Face(at.x, at.y, position, 10 + SkatDisplay::GetHandCardPriority(i, size, true));
      });
      EXPECT_TRUE(EveryCardReads(hand)) << "position " << position << ", " << size << " cards";
    }
}

}  // namespace
