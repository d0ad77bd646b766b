// Every euchre hand face up, of five cards or six (the dealer who picked up
// the turned card), keeps each covered card's index in sight.
#include "Card/euchre/echrcard.h"
#include "Card/euchre/echrgame.h"
#include "Card/euchre/echrplyr.h"
#include "tests/card/fanstrips.h"

namespace {

TEST(EuchreFanStrips, EveryFaceUpHandReadsCardByCard) {
  // The seats' places at the table, as the game seats them.
  const int positions[] = {EUCHRE_BOTTOM, EUCHRE_LEFT, EUCHRE_TOP, EUCHRE_RIGHT};
  for (int seat = 0; seat < 4; ++seat)
    for (int size : {EUCHRE_HAND_SIZE, EUCHRE_HAND_SIZE + 1}) {
      const int position = positions[seat];
      const bool reversed = position == EUCHRE_TOP;
      const auto hand = Lay(size, [&](int n) {
        const EuchrePoint p = Euchre_Game::GetCardPosition(position, n, size, true, reversed);
        return Face(p.x, p.y, seat, 10 + Euchre_Game::GetCardPriority(n, size, true));
      });
      EXPECT_TRUE(EveryCardReads(hand)) << "seat " << seat << ", " << size << " cards";
    }
}

}  // namespace
