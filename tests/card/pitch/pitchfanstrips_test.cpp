// Every pitch hand face up and every seat's pile of taken cards, one row
// full, a second row begun and both full, keep each covered card's index in
// sight.
#include "Card/pitch/pitchstate.h"
#include "Card/pitch/room/pitchdisplay.h"
#include "tests/card/fanstrips.h"

namespace {

TEST(PitchFanStrips, EveryFaceUpHandAndTakenPileReadsCardByCard) {
  for (int seat = 0; seat < PITCH_NUM_PLAYERS; ++seat) {
    const bool flip = seat == 2;
    const auto hand = Lay(PITCH_HAND_SIZE, [&](int i) {
      const kivPoint at = PitchDisplay::GetHandCardPosition(seat, i, PITCH_HAND_SIZE, true, flip);
      return Face(at.x, at.y, seat, 10 + PitchDisplay::GetHandCardPriority(seat, i, PITCH_HAND_SIZE, true));
    });
    EXPECT_TRUE(EveryCardReads(hand)) << "seat " << seat;
    for (int taken : {12, 16, 20, PITCH_TAKEN_SIZE}) {
      const auto pile = Lay(taken, [&](int k) {
        const kivPoint at = PitchDisplay::GetTakenCardPosition(seat, k, taken, seat == 2);
        return Face(at.x, at.y, PitchDisplay::GetTakenCardDesign(seat), PitchDisplay::GetTakenCardPriority(seat, k));
      });
      EXPECT_TRUE(EveryCardReads(pile)) << "seat " << seat << " took " << taken;
    }
  }
}

}  // namespace
