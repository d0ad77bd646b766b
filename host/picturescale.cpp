#include "host/picturescale.h"

#include <algorithm>
#include <vector>

namespace host {
namespace {

// Where scaled pixel d's centre falls among n source pixels scaled to m: the
// left (upper) source pixel and the right one's weight out of 256.
struct Tap {
  int32_t first = 0, second = 0;
  uint32_t weight = 0;
};

Tap TapFor(int32_t d, int32_t n, int32_t m) {
  // The centre of d, (d + 0.5) * n / m - 0.5 source pixels, in 1/65536.
  int64_t at = ((2 * static_cast<int64_t>(d) + 1) * n * 65536) / (2 * static_cast<int64_t>(m)) - 32768;
  if (at < 0) at = 0;
  Tap tap;
  tap.first = static_cast<int32_t>(at >> 16);
  tap.weight = static_cast<uint32_t>((at >> 8) & 0xFF);
  if (tap.first >= n - 1) {
    tap.first = n - 1;
    tap.weight = 0;
  }
  tap.second = std::min(tap.first + 1, n - 1);
  return tap;
}

// a towards b by weight / 256, all four bytes at once, two at a time.
inline uint32_t Blend(uint32_t a, uint32_t b, uint32_t weight) {
  const uint32_t keep = 256 - weight;
  const uint32_t low = (((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight) >> 8) & 0x00FF00FFu;
  const uint32_t high = ((((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * weight)) & 0xFF00FF00u;
  return low | high;
}

inline uint32_t PixelAt(const PixelArea& area, int32_t x, int32_t y) {
  const uint8_t* row = area.pixels + static_cast<size_t>(y) * static_cast<size_t>(area.pitch);
  uint32_t value;
  __builtin_memcpy(&value, row + static_cast<size_t>(x) * 4, 4);
  return value;
}

}  // namespace

void ScalePicturePart(const PixelArea& from, const PixelArea& to, const Rect& part) {
  if (!from.pixels || !to.pixels || from.width <= 0 || from.height <= 0 || to.width <= 0 || to.height <= 0) return;
  const int32_t left = std::max(0, part.left), right = std::min(to.width, part.right);
  const int32_t top = std::max(0, part.top), bottom = std::min(to.height, part.bottom);
  if (left >= right || top >= bottom) return;
  std::vector<Tap> columns(static_cast<size_t>(right - left));
  for (int32_t x = left; x < right; ++x) columns[static_cast<size_t>(x - left)] = TapFor(x, from.width, to.width);
  // A picture row blended across, once for every scaled row that reads it
  // (an enlarged picture's rows are read by two or three scaled rows each):
  // two rows are kept, the upper and the lower of the scaled row at hand.
  const size_t width = columns.size();
  std::vector<uint32_t> across(2 * width);
  int32_t kept[2] = {-1, -1};
  auto acrossRow = [&](int32_t sourceRow) -> const uint32_t* {
    for (int k = 0; k < 2; ++k)
      if (kept[k] == sourceRow) return &across[static_cast<size_t>(k) * width];
    // Replaces the row the scaled rows from here on no longer read.
    const int k = kept[0] < kept[1] ? 0 : 1;
    kept[k] = sourceRow;
    uint32_t* line = &across[static_cast<size_t>(k) * width];
    for (size_t i = 0; i < width; ++i)
      line[i] = Blend(PixelAt(from, columns[i].first, sourceRow), PixelAt(from, columns[i].second, sourceRow),
                      columns[i].weight);
    return line;
  };
  for (int32_t y = top; y < bottom; ++y) {
    const Tap row = TapFor(y, from.height, to.height);
    const uint32_t* upper = acrossRow(row.first);
    const uint32_t* lower = acrossRow(row.second);
    uint8_t* out = to.pixels + static_cast<size_t>(y) * static_cast<size_t>(to.pitch) + static_cast<size_t>(left) * 4;
    for (size_t i = 0; i < width; ++i) {
      const uint32_t value = Blend(upper[i], lower[i], row.weight);
      __builtin_memcpy(out, &value, 4);
      out += 4;
    }
  }
}

namespace {

// The scaled pixels [first, last) that read source pixels in [from, to).
void ScaledRange(int32_t from, int32_t to, int32_t n, int32_t m, int32_t& first, int32_t& last) {
  // Each scaled pixel reads the source pixels around its centre, at most one
  // away: widen by one source pixel and one scaled pixel on each side.
  first = static_cast<int32_t>(static_cast<int64_t>(from - 1) * m / n) - 1;
  last = static_cast<int32_t>((static_cast<int64_t>(to + 1) * m + n - 1) / n) + 1;
  first = std::clamp(first, 0, m);
  last = std::clamp(last, 0, m);
}

}  // namespace

Rect ScaledPart(const Rect& changed, int32_t fromWidth, int32_t fromHeight, int32_t toWidth, int32_t toHeight) {
  if (fromWidth <= 0 || fromHeight <= 0 || toWidth <= 0 || toHeight <= 0 || changed.IsEmpty()) return Rect{};
  Rect part;
  ScaledRange(changed.left, changed.right, fromWidth, toWidth, part.left, part.right);
  ScaledRange(changed.top, changed.bottom, fromHeight, toHeight, part.top, part.bottom);
  return part.IsEmpty() ? Rect{} : part;
}

}  // namespace host
