// The Rummy table's fans at their fullest keep every covered card's index in
// sight: the person's hand of 39 cards (all thirteen dealt and the whole
// pile taken), the pile of 26 (every card the stock gave and no one took)
// and both rows of melds as full as the melds area lays them out.
#include "Card/rummy/room/rummydisplay.h"
#include "tests/card/fanstrips.h"
#include "tests/card/rummy/rummytesting.h"

namespace {

using rummytest::Table;

TEST(RummyFanStrips, TheFullestHandAndPileReadCardByCard) {
  for (int count : {13, 24, 25, 32, 33, 39}) {
    std::vector<LaidCard> hand;
    for (int i = 0; i < count; ++i) {
      const kivPoint at = RummyHandCardPosition(0, i, count);
      hand.push_back({at.x, at.y, 0, RummyHandCardPriority(i), true, std::to_string(i)});
    }
    EXPECT_TRUE(EveryCardReads(hand)) << "a hand of " << count;
  }
  for (int count : {16, 17, 26}) {
    std::vector<LaidCard> pile;
    for (int i = 0; i < count; ++i) {
      const kivPoint at = RummyDiscardPosition(i, count);
      pile.push_back({at.x, at.y, 0, 2 * i + 10, true, std::to_string(i)});
    }
    EXPECT_TRUE(EveryCardReads(pile)) << "a pile of " << count;
  }
}

TEST_F(Table, FullRowsOfMeldsReadCardByCard) {
  // Row 0: seven melds, runs of four and sets of three (25 cards); row 1:
  // six more runs and sets (20 cards).
  const char* melds[] = {"2H 3H 4H 5H", "6C 7C 8C 9C", "10D JD QD KD", "2S 3S 4S 5S", "7H 7D 7S", "AC AD AH",
                         "QC QH QS", "9H 10H JH", "2C 3C 4C 5C", "3D 4D 5D", "KC KH KS", "8S 9S 10S", "6H 6D 6S"};
  for (int m = 0; m < 7; ++m) Meld(m, melds[m]);
  for (int m = 7; m < 13; ++m) {
    cardtest::Fill(state.block.melds[m], RUMMY_MELD_SIZE, melds[m]);
    state.block.meldPlace[m] = {1, m - 7};
  }
  RummyMeldLayout layout;
  layout.Compute(state);
  std::vector<LaidCard> table;
  for (int m = 0; m < 13; ++m)
    for (int k = 0; k < layout.counts[m]; ++k)
      table.push_back({layout.places[m][k].x, layout.places[m][k].y, 0, 2 * k + 10, true,
                       std::string(melds[m]).substr(0, 3) + "#" + std::to_string(k)});
  EXPECT_TRUE(EveryCardReads(table));
  for (int row = 0; row < RUMMY_MELD_ROWS; ++row) EXPECT_GE(layout.spacing[row], 3) << "the tightest records";
}

}  // namespace
