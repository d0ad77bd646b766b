// The per-variant traits the frame asks by id, checked against the id sets
// as the games are listed.
#include <gtest/gtest.h>

#include <set>

#include "Card/solitaire/solvariants.h"
#include "host/host.h"

namespace {

using namespace sol;

// Collects the ids that pass into an ordered set, so one comparison with a listed set catches both
// a missing id and an extra one.
std::set<int> IdsWhere(bool (*test)(int)) {
  std::set<int> ids;
  // Only ids 0 to 49 are asked, so a game added at id 50 would go unchecked until this bound
  // grows.
  for (int id = 0; id < 50; ++id)
    if (test(id)) ids.insert(id);
  return ids;
}

TEST(SolVariants, IdSetsAreTheListedOnes) {
  EXPECT_EQ(IdsWhere(IsArcadeId), (std::set<int>{45, 46, 47, 48, 49}));
  EXPECT_EQ(IdsWhere(IsTwoPackId), (std::set<int>{35, 36, 37, 38, 39, 40, 41, 42, 43, 44}));
  // The lambda captures nothing, so it converts to the plain function pointer IdsWhere takes.
  EXPECT_EQ(IdsWhere([](int id) { return !VariantHasStock(id); }),
            (std::set<int>{1, 3, 12, 13, 15, 16, 17, 19, 22, 23, 24, 28, 29, 33, 34}));
  EXPECT_EQ(IdsWhere(VariantSearchesDeal), (std::set<int>{2, 6, 8, 9, 11, 12, 17, 18, 20, 21, 23, 24, 26, 28}));
  EXPECT_EQ(IdsWhere(VariantDealsInPrepare), (std::set<int>{4, 5, 7, 10, 25, 46, 47}));
  EXPECT_EQ(IdsWhere([](int id) { return !VariantHasUndo(id); }), (std::set<int>{9, 14, 45, 46, 47, 48, 49}));
}

TEST(SolVariants, PileCounts) {
  // Indexed by id, so order matters: expected[35] is 15. A list cut short would still compile,
  // with zeros at its end.
  const int expected[50] = {6,  17, 8,  12, 5,  13, 15, 10, 10, 14, 18, 14, 20, 13, 8,  11, 14,
                            16, 10, 4,  8,  12, 20, 17, 18, 27, 11, 7,  18, 22, 31, 7,  13, 19,
                            11, 15, 18, 20, 29, 19, 25, 17, 10, 18, 19, 2,  7,  6,  2,  2};
  for (int id = 0; id < 50; ++id) EXPECT_EQ(VariantPileCount(id), expected[id]) << id;
}

TEST(SolVariants, AnIdOutOfRangeIsReported) {
  // Taken before the calls, so the search below skips asserts logged earlier.
  const size_t mark = host::Headless().DebugText().size();
  EXPECT_FALSE(VariantHasStock(50));
  EXPECT_FALSE(VariantHasStock(-1));
  EXPECT_EQ(VariantPileCount(77), 6);  // row 0
  EXPECT_NE(host::Headless().DebugText().find("Assert:", mark), std::string::npos);
}

}  // namespace
