// The solitaire chooser's panel picture of each variant, as the program
// loads it: a miniature of the variant's table (cards on felt), one for each
// of the fifty, and tables of different shapes look different.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/data/archivepictures.h"

namespace {
namespace solitaire_previews_test {

constexpr int32_t kFirstPreview = 3101500;  // by chooser place, 50 of them
constexpr int32_t kWidth = 240, kHeight = 180;

class SolitairePreviews : public ArchivePictures {
 protected:
  void SetUp() override { OpenArchive("Pellor Card Games.pod"); }

  // The picture's pixels as 0xAABBGGRR, row by row.
  std::vector<uint32_t> Pixels(int32_t number) {
    std::unique_ptr<TSprite> sprite = Load(number);
    if (!sprite || !sprite->HasImage() || sprite->GetWidth(0, 0) != kWidth || sprite->GetHeight(0, 0) != kHeight)
      return {};
    std::vector<uint32_t> out;
    for (int32_t y = 0; y < kHeight; ++y)
      for (int32_t x = 0; x < kWidth; ++x) {
        uint32_t abgr = 0;
        int32_t kind = 0;
        sprite->GetPixel(0, 0, x, y, abgr, kind);
        out.push_back(abgr);
      }
    return out;
  }
};

bool CardWhite(uint32_t abgr) {
  return (abgr >> 24) > 200 && (abgr & 0xFF) > 235 && ((abgr >> 8) & 0xFF) > 235 && ((abgr >> 16) & 0xFF) > 225;
}

// The share of pixels whose colours lie apart.
double Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  int apart = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    int most = 0;
    for (int shift = 0; shift < 24; shift += 8)
      most =
          std::max(most, std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF)));
    apart += most > 24;
  }
  return static_cast<double>(apart) / static_cast<double>(a.size());
}

TEST_F(SolitairePreviews, EveryVariantHasAMiniatureOfItsTable) {
  for (int32_t number = kFirstPreview; number < kFirstPreview + 50; ++number) {
    SCOPED_TRACE(number);
    const std::vector<uint32_t> pixels = Pixels(number);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight)) << "missing, or not 240x180";
    // Cards lie on it, or at least a stock's or an outline's edge: some
    // card-white pixels, and felt around them (Gaps' four rows of thirteen
    // cover more than half of it).
    int white = 0;
    for (uint32_t p : pixels) white += CardWhite(p);
    EXPECT_GT(white, 40) << "no card on the table";
    EXPECT_LT(white, kWidth * kHeight * 3 / 4) << "no felt round the cards";
  }
}

// Pairs of variants whose tables are laid out differently: Klondike and
// FreeCell, Pyramid and Golf (its own rows), Spider and Spiderette (ten
// columns, seven), Aces Up and Gaps, Three Towers and Pick 2 (arcade tables
// on their own cloths).
TEST_F(SolitairePreviews, TablesOfDifferentShapesLookDifferent) {
  const struct {
    int32_t a, b;
  } pairs[] = {{3101526, 3101522}, {3101532, 3101525}, {3101538, 3101539}, {3101501, 3101524}, {3101545, 3101547}};
  for (const auto& pair : pairs) {
    SCOPED_TRACE(std::to_string(pair.a) + " and " + std::to_string(pair.b));
    const std::vector<uint32_t> a = Pixels(pair.a), b = Pixels(pair.b);
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_GT(Differing(a, b), 0.15);
  }
}

}  // namespace solitaire_previews_test
}  // namespace
