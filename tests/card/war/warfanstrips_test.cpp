// War's row of cards on the table, three wars long (the first card, then
// three face down and one face up for each war), keeps each covered card's
// index in sight.
#include "Card/war/room/wardisplay.h"
#include "tests/card/fanstrips.h"

namespace {

TEST(WarFanStrips, TheLongestRowReadsCardByCard) {
  for (int seat = 0; seat < 2; ++seat) {
    const auto row = Lay(13, [&](int k) { return Face(WarGetTableX(k), WarGetTableY(seat), 0, k); });
    EXPECT_TRUE(EveryCardReads(row)) << "seat " << seat;
  }
}

}  // namespace
