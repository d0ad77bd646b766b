/*
 * Checks the drawing code's rectangle arithmetic, fixed-point numbers and two bounded lists.
 * Rectangles include their right and bottom edges, and the overlap, size and merge tests all
 * depend on this. The list tests cover what happens when a list is full, and that AddMerged leaves
 * no entry overlapping the area it added. At the end, AddMerged is run on many pseudo-random areas
 * beside a simple scan that serves as the model, and both must hold the same set of rectangles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "bonus/engine/drawlists.h"
#include "bonus/engine/rect.h"

namespace {

// Edges belong to the rectangle: areas that share column 9 overlap, while one ending at 9 and one
// starting at 10 only lie side by side.
TEST(SelvoRect, OverlapIntersectionAndUnion) {
  struct Case {
    CRect a, b;
    bool overlap;
  } cases[] = {
      {{0, 0, 9, 9}, {9, 9, 20, 20}, true},
      {{0, 0, 9, 9}, {10, 0, 20, 9}, false},  // side by side
      {{0, 0, 9, 9}, {0, 10, 9, 20}, false},
      {{5, 5, 6, 6}, {0, 0, 20, 20}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RectsOverlap(c.a, c.b), c.overlap);
    EXPECT_EQ(RectsOverlap(c.b, c.a), c.overlap);
    CRect out(-1, -1, -1, -1);
    EXPECT_EQ(IntersectRect(out, c.a, c.b), c.overlap ? 1 : 0);
    if (!c.overlap) {
      EXPECT_EQ(out, CRect(-1, -1, -1, -1));  // left as it was
    }
  }
  CRect out;
  IntersectRect(out, CRect(0, 0, 9, 9), CRect(5, -3, 20, 4));
  EXPECT_EQ(out, CRect(5, 0, 9, 4));
  CRect a(0, 0, 9, 9);
  // The output is also an input here, so UnionRect must cope with being given the same object
  // twice.
  EXPECT_EQ(UnionRect(a, a, CRect(5, -3, 20, 4)), 1);
  EXPECT_EQ(a, CRect(0, -3, 20, 9));
}

TEST(SelvoRect, SizeOffsetAndContains) {
  CRect r(10, 20, 0, 0);
  // The right edge is left + width - 1, so 10 + 5 - 1 = 14.
  r.SetSize(5, 3);
  EXPECT_EQ(r, CRect(10, 20, 14, 22));
  r.Offset(-10, 1);
  EXPECT_EQ(r, CRect(0, 21, 4, 23));
  EXPECT_TRUE(r.Contains(4, 23));
  EXPECT_FALSE(r.Contains(5, 23));
  EXPECT_EQ(CRect(), CRect(0, 0, 0, 0));
}

TEST(SelvoFixed, RawValues) {
  // A raw value counts 256ths. ToInt rounds down and Frac is never negative, so -384 (-1.5) splits
  // into -2 and 128. Round takes halves upwards: -1.5 becomes -1.
  struct Case {
    int32_t raw, toInt, frac, round;
  } cases[] = {
      {-1, -1, 255, 0}, {127, 0, 127, 0}, {128, 0, 128, 1}, {256, 1, 0, 1}, {-384, -2, 128, -1},
  };
  for (const Case& c : cases) {
    CFixed f = CFixed::FromRaw(c.raw);
    EXPECT_EQ(f.ToInt(), c.toInt) << c.raw;
    EXPECT_EQ(f.Frac(), c.frac) << c.raw;
    EXPECT_EQ(f.Round(), c.round) << c.raw;
    EXPECT_EQ(f.ToInt() * 256 + f.Frac(), c.raw);
  }
}

TEST(SelvoFixed, Arithmetic) {
  EXPECT_EQ(CFixed(3).Raw(), 768);
  EXPECT_EQ(CFixed(-2).Raw(), -512);
  EXPECT_EQ((CFixed(3) + CFixed::FromRaw(1)).Raw(), 769);
  EXPECT_EQ((CFixed(3) - CFixed(5)).ToInt(), -2);
  EXPECT_EQ((CFixed::FromRaw(384) * CFixed(2)).Raw(), 768);  // 1.5 x 2
  EXPECT_EQ((CFixed(255) / CFixed(170)).Raw(), 384);        // 1.5
  EXPECT_EQ((CFixed(-7) / CFixed(2)).Raw(), -896);           // toward zero
  // -1/256 divided by 2 gives 0, where rounding down would give a raw -1. Division thus differs
  // from ToInt, which does round down.
  EXPECT_EQ((CFixed::FromRaw(-1) / CFixed(2)).Raw(), 0);
  EXPECT_TRUE(CFixed(1) < CFixed(2));
  EXPECT_TRUE(CFixed(1) != CFixed::FromRaw(257));
}

TEST(SelvoObjectList, AddFullAndRemoveRange) {
  CObjectList list(4);
  // The list never looks at the objects: distinct addresses will do.
  char objects[8];
  auto p = [&](int i) { return reinterpret_cast<CScreenObject*>(&objects[i]); };
  for (int i = 0; i < 4; ++i) EXPECT_EQ(list.Add(p(i)), i);
  // A full list refuses the object with -1 and keeps its count.
  EXPECT_EQ(list.Add(p(0)), -1);
  EXPECT_EQ(list.GetCount(), 4);
  list.RemoveRange(1, 10);  // only the three behind first
  EXPECT_EQ(list.GetCount(), 1);
  list.Add(p(5));
  list.Add(p(6));
  // The entry behind the removed one moves down, so p(6) is now at index 1.
  list.RemoveRange(1, 1);
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(*list.GetAt(1), p(6));
  list.Clear();
  EXPECT_EQ(list.GetCount(), 0);
}

std::vector<CRect> Contents(CRectList& list) {
  std::vector<CRect> out;
  for (int i = 0; i < list.GetCount(); ++i) out.push_back(*list.GetAt(i));
  return out;
}

TEST(SelvoRectList, AddMergedJoinsInAnyOrder) {
  // A bridge between two entries that do not overlap unites all three,
  // whatever their order in the list.
  std::vector<CRect> parts = {{0, 0, 10, 10}, {20, 20, 30, 30}, {100, 100, 110, 110}};
  // next_permutation visits all six orders only when it starts from the sorted one, and it must
  // use the same comparison.
  std::sort(parts.begin(), parts.end(), [](const CRect& a, const CRect& b) { return a.left < b.left; });
  do {
    CRectList list(10);
    for (const CRect& r : parts) list.Add(r);
    // The bridge shares just the corner pixels (10, 10) and (20, 20) with the two areas, which is
    // enough to join them.
    EXPECT_GE(list.AddMerged(CRect(10, 10, 20, 20)), 0);
    std::vector<CRect> got = Contents(list);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(std::find(got.begin(), got.end(), CRect(0, 0, 30, 30)) != got.end());
    EXPECT_TRUE(std::find(got.begin(), got.end(), CRect(100, 100, 110, 110)) != got.end());
  } while (std::next_permutation(parts.begin(), parts.end(),
                                 [](const CRect& a, const CRect& b) { return a.left < b.left; }));
}

TEST(SelvoRectList, AGrownAreaCatchesEntriesItMissedAndTouchingStaysApart) {
  CRectList list(10);
  list.Add(CRect(0, 0, 4, 4));       // met only once the area has grown
  list.Add(CRect(10, 0, 14, 4));
  list.Add(CRect(20, 20, 24, 24));  // touches nothing
  EXPECT_GE(list.AddMerged(CRect(5, 0, 9, 4)), 0);  // touches both side by side
  EXPECT_EQ(list.GetCount(), 4);
  // This strip, one pixel high, covers x 3 to 11 and so overlaps all three small entries. They
  // become one area from 0,0 to 14,4, and the distant fourth stays.
  list.AddMerged(CRect(3, 3, 11, 3));
  std::vector<CRect> got = Contents(list);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_TRUE(std::find(got.begin(), got.end(), CRect(0, 0, 14, 4)) != got.end());
}

TEST(SelvoRectList, AFullListStillTakesAnOverlappingArea) {
  CRectList list(2);
  list.Add(CRect(0, 0, 4, 4));
  list.Add(CRect(10, 10, 14, 14));
  // Nothing overlaps, so a third slot would be needed and the area is refused.
  EXPECT_EQ(list.AddMerged(CRect(50, 50, 51, 51)), -1);
  EXPECT_EQ(list.GetCount(), 2);
  // The overlapped entry gives up its slot, so the merged area fits although the list was full.
  EXPECT_GE(list.AddMerged(CRect(3, 3, 5, 5)), 0);
  EXPECT_EQ(list.GetCount(), 2);
  list.RemoveAt(0);
  EXPECT_EQ(list.GetCount(), 1);
}

}  // namespace

namespace {

// The merge as a plain scan of every entry, for comparison.
void NaiveAddMerged(std::vector<CRect>& list, CRect running) {
  // Another pass follows whenever something was merged, because the grown area may now reach an
  // entry that was passed over earlier. Each merge shortens the list, so the loop ends.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < list.size();) {
      if (RectsOverlap(list[i], running)) {
        UnionRect(running, running, list[i]);
        // The last entry fills the gap, and i stays where it is so that this entry is tested too.
        list[i] = list.back();
        list.pop_back();
        merged = true;
      } else {
        ++i;
      }
    }
  }
  list.push_back(running);
}

bool Before(const CRect& a, const CRect& b) {
  // Comparing all four edges makes the order complete, so equal sets sort into equal sequences.
  return std::tie(a.left, a.top, a.right, a.bottom) < std::tie(b.left, b.top, b.right, b.bottom);
}

}  // namespace

TEST(SelvoRectList, MergesLikeAScanOfEveryEntryAnywhere) {
  uint32_t noise = 7;
  auto random = [&](int n) {
    noise = noise * 1103515245u + 12345u;
    return static_cast<int>((noise >> 8) % static_cast<uint32_t>(n));
  };
  // At most 150 areas are added per frame, so the list can never fill up and refuse one, which the
  // model doesn't imitate.
  CRectList list(3000);
  std::vector<CRect> reference;
  for (int frame = 0; frame < 20; ++frame) {
    list.Clear();
    reference.clear();
    for (int n = 0; n < 150; ++n) {
      // Mostly small areas on the screen, some beyond its edges, some big,
      // a few turned inside out.
      const int x = random(1400) - 300, y = random(1400) - 300;
      const int w = random(10) == 0 ? random(700) : random(12), h = random(10) == 0 ? random(700) : random(12);
      // The largest coordinate is 1099 + 699 = 1798, well within int16_t.
      CRect r(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + w), static_cast<int16_t>(y + h));
      if (random(30) == 0) std::swap(r.left, r.right);
      list.AddMerged(r);
      NaiveAddMerged(reference, r);
    }
    std::vector<CRect> got = Contents(list);
    // The two merges may leave their entries in different orders, so both sides are sorted before
    // the comparison.
    std::sort(got.begin(), got.end(), Before);
    std::sort(reference.begin(), reference.end(), Before);
    ASSERT_EQ(got, reference) << "frame " << frame;
  }
}
