// Every spades hand face up (the person's, or all four once the hand is over
// or shown) keeps each covered card's index in sight.
#include "Card/spades/room/spadesdisplay.h"
#include "Card/spades/spadesstate.h"
#include "tests/card/fanstrips.h"

namespace {

TEST(SpadesFanStrips, EveryFaceUpHandReadsCardByCard) {
  constexpr int kFull = SPADES_HAND_SIZE;
  for (int position = 0; position < 4; ++position) {
    const bool reverse = position == 2;
    const auto hand = Lay(kFull, [&](int i) {
      const kivPoint at = SpadesDisplay::GetHandCardPosition(position, i, kFull, true, reverse);
      return Face(at.x, at.y, position, 10 + SpadesDisplay::GetHandCardOrder(position, i, kFull, true, reverse));
    });
    EXPECT_TRUE(EveryCardReads(hand)) << "position " << position;
  }
}

}  // namespace
