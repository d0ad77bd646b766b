// Crook's row of table cards, squeezed between the table's edges when long
// (every other card raised as selected), keeps each covered card's index in
// sight.
#include "Card/crook/room/crookplayerdisplay.h"
#include "tests/card/fanstrips.h"

namespace {

TEST(CrookFanStrips, TheLongestTableRowReadsCardByCard) {
  for (int count : {5, 10, 16, 24})
    for (int raised : {0, 1}) {
      const auto row = Lay(count, [&](int i) {
        const int rise = i % 2 == raised ? CROOK_SELECTED_RISE : 0;
        return Face(CrookGetTableX(i, count), CROOK_TABLE_Y - rise, 0, 4 * i);
      });
      EXPECT_TRUE(EveryCardReads(row)) << count << " cards";
    }
}

}  // namespace
