// Every hearts hand face up, and the three cards each seat passes, keep each
// covered card's index in sight.
#include "Card/hearts/heartsstate.h"
#include "Card/hearts/room/heartsdisplay.h"
#include "tests/card/fanstrips.h"

namespace {

TEST(HeartsFanStrips, EveryFaceUpHandAndPassReadsCardByCard) {
  constexpr int kFull = HEARTS_HAND_SIZE;
  for (int position = 0; position < 4; ++position) {
    const bool flip = position == 2;
    const auto hand = Lay(kFull, [&](int i) {
      const kivPoint at = HeartsDisplay::GetHandCardPosition(position, i, kFull, true, flip);
      return Face(at.x, at.y, position, 10 + HeartsDisplay::GetHandCardPriority(position, i, kFull, true));
    });
    EXPECT_TRUE(EveryCardReads(hand)) << "position " << position;
    const auto passed = Lay(HEARTS_PASS_SIZE, [&](int j) {
      const kivPoint at = HeartsDisplay::GetPassedCardPosition(position, j);
      return Face(at.x, at.y, position, 37 + j);
    });
    EXPECT_TRUE(EveryCardReads(passed)) << "passed by position " << position;
  }
}

}  // namespace
