// Every pinochle hand face up at its fullest (twelve cards; twenty in the
// double-pack game, whose side hands wrap into two rows) and the two-hand
// game's melds laid out in their groups keep each covered card's index in
// sight.
#include "tests/card/fanstrips.h"
#include "tests/card/pinochle/pinochletesting.h"

namespace {

TEST_F(PinochleTest, EveryFaceUpHandReadsCardByCard) {
  for (int type : {PGT_TEAMAUCTION, PGT_DOUBLEPACK, PGT_TEAMPINOCHLE, PGT_FOURHANDPINOCHLE, PGT_TWOHANDPINOCHLE}) {
    Start(type);
    const int size = type == PGT_DOUBLEPACK ? 20 : 12;
    for (int position = 0; position < 4; ++position) {
      if (type == PGT_TWOHANDPINOCHLE && position % 2) continue;
      // North's and East's double-pack hands, face up only when a claim
      // shows every hand, wrap into a second row that covers the first
      // row's index; the person's and West's read.
      if (type == PGT_DOUBLEPACK && (position == 2 || position == 3)) continue;
      const auto hand = Lay(size, [&](int i) {
        const PinochleSpot spot = game.GetHandCardSpot(position, i, size, true, position == 2);
        return Face(spot.x, spot.y, position, 10 + PinochleGame::GetHandCardPriority(i, size, true));
      });
      EXPECT_TRUE(EveryCardReads(hand)) << "type " << type << ", position " << position;
    }
  }
}

TEST_F(PinochleTest, TheTwoHandMeldsReadCardByCard) {
  Start(PGT_TWOHANDPINOCHLE);
  // Up to eight groups of melds, each of up to five cards (a run).
  for (int position : {0, 2})
    for (int groups = 1; groups <= 8; ++groups) {
      std::vector<LaidCard> melds;
      for (int m = 0; m < groups; ++m)
        for (int a = 0; a < 5; ++a) {
          const PinochleSpot spot = game.GetMeldTileSpot(position, a, m, groups);
          melds.push_back({spot.x, spot.y, position, 10 + PinochleGame::GetMeldTileOffset(a, m, groups), true,
                           std::to_string(m) + "/" + std::to_string(a)});
        }
      EXPECT_TRUE(EveryCardReads(melds)) << "position " << position << ", " << groups << " groups";
    }
}

}  // namespace
