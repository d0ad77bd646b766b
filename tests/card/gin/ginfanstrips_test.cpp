// Both gin rummy hands face up at their fullest (eleven cards, the drawn one
// held) and the showdown's rows keep each covered card's index in sight.
#include "Card/gin/ginstate.h"
#include "Card/gin/room/gindisplay.h"
#include "tests/card/fanstrips.h"

namespace {

TEST(GinFanStrips, EveryFaceUpHandReadsCardByCard) {
  for (int seat = 0; seat < GIN_NUM_PLAYERS; ++seat)
    for (bool handOver : {false, true}) {
      const auto hand = Lay(GIN_HAND_SIZE, [&](int i) {
        const kivPoint at = GinHandCardPosition(seat, handOver ? 0 : i, handOver);
        // The showdown lays its groups 20 apart, a gap between groups.
        return Face(at.x + (handOver ? 20 * i : 0), at.y, 0, GinCardPriority(seat, i));
      });
      EXPECT_TRUE(EveryCardReads(hand)) << "seat " << seat << (handOver ? ", the showdown" : "");
    }
}

}  // namespace
