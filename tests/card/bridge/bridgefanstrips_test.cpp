// Every bridge hand face up (the person's, the dummy on any side, all four
// when the hands are shown) keeps each covered card's index in sight.
#include "Card/bridge/bridgestate.h"
#include "Card/bridge/room/bridgedisplay.h"
#include "tests/card/fanstrips.h"

namespace {

constexpr int kFull = BRIDGE_HAND_SIZE;

TEST(BridgeFanStrips, EveryFaceUpHandReadsCardByCard) {
  for (int seat = 0; seat < BRIDGE_NUM_PLAYERS; ++seat) {
    const bool facingTable = seat == NORTH;
    const auto hand = Lay(kFull, [&](int i) {
      const kivPoint at = BridgeDisplay::GetHandCardPosition(seat, i, kFull, true, facingTable);
      return Face(at.x, at.y, seat, 10 + BridgeDisplay::GetHandCardLayer(seat, i, kFull, true, facingTable));
    });
    EXPECT_TRUE(EveryCardReads(hand)) << "seat " << seat;
  }
  for (int seat : {NORTH, WEST, EAST}) {
    const auto dummy = Lay(kFull, [&](int i) {
      const kivPoint at = BridgeDisplay::GetDummyCardPosition(seat, i, kFull, true);
      return Face(at.x, at.y, seat, 10 + BridgeDisplay::GetHandCardLayer(seat, i, kFull, true, true));
    });
    EXPECT_TRUE(EveryCardReads(dummy)) << "dummy at seat " << seat;
  }
}

}  // namespace
