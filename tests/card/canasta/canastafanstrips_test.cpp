// Canasta's hands keep each covered card's index in sight: the person's
// columns by rank (each covered card shows its top-left corner, as wide as
// the columns stand apart and as high as the cards step down), up to the
// widest hand a big pile makes, and the other hands face up once the hand
// is over.
#include "Card/canasta/room/canastadisplay.h"
#include "tests/card/fanstrips.h"

namespace {

// A hand sorted by rank: for each rank from two to the jokers (15), its
// count of cards.
std::vector<CardCode> HandOf(const std::vector<int>& counts) {
  std::vector<CardCode> hand;
  for (size_t r = 0; r < counts.size(); ++r)
    for (int k = 0; k < counts[r]; ++k) hand.push_back(MakeCard(static_cast<int>(r) + 2, 1 + k % 4));
  return hand;
}

std::vector<LaidCard> Laid(int seat, const std::vector<CardCode>& hand) {
  std::vector<CanastaHandPlace> places(hand.size());
  const int n = static_cast<int>(hand.size());
  CanastaDisplay::GetHandPlaces(seat, hand.data(), n, true, places.data());
  return Lay(n, [&](int i) { return Face(places[i].x, places[i].y, seat, places[i].priority); });
}

TEST(CanastaFanStrips, EveryFaceUpHandReadsCardByCard) {
  // Eleven dealt; every rank four deep; nineteen columns (five ranks of six
  // cards open a second column each), the most the row keeps twenty wide
  // enough for the index.
  const std::vector<int> dealt = {1, 0, 2, 0, 1, 3, 0, 1, 0, 2, 0, 1};
  const std::vector<int> deep(14, 4);
  const std::vector<int> wide = {2, 2, 6, 6, 6, 6, 6, 2, 2, 2, 2, 2, 2, 2};
  for (const auto& counts : {dealt, deep, wide}) {
    const std::vector<CardCode> hand = HandOf(counts);
    EXPECT_TRUE(EveryCardReads(Laid(0, hand))) << hand.size() << " cards";
  }
  const std::vector<CardCode> all = HandOf(std::vector<int>(14, 3));
  for (int seat = 1; seat < 4; ++seat)
    for (int n : {11, 30}) {
      const std::vector<CardCode> hand(all.begin(), all.begin() + n);
      EXPECT_TRUE(EveryCardReads(Laid(seat, hand))) << "seat " << seat << ", " << n << " cards";
    }
}

}  // namespace
