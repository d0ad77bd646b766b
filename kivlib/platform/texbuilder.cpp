/*
 * Builds a TEX image in memory: 32-bit pictures go in, are cut into cels, mapped to one shared
 * palette or kept in true colour, coded row by row and written out as bytes. Pictures arrive
 * either directly through EncodeImage, with the palette settled beforehand, or through a pending
 * list whose palette is computed from all its pictures at once. Both ways meet in CodeCel and
 * append to the last loop. The histogram table has two uses in turn: pixel counts while a palette
 * is made, then a cache of nearest palette entries while cels are coded. So a palette must be
 * finished before the first cel is coded, because CodeCel wipes the counts.
 */
#include "kivlib/platform/texbuilder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "kivlib/platform/osutil.h"
#include "kivlib/platform/tex.h"

namespace {

constexpr int32_t MAX_COLOURS = 256;
constexpr int32_t MAX_SIDE = 0x7FFF;     // cel sizes are int16 in the file
constexpr size_t MAX_ROW_BYTES = 0xFFFF;  // row lengths are uint16

// A pixel holds red in its lowest byte and alpha in its highest: 0x80FF0000 is blue 255 at alpha
// 128.
inline uint32_t Red(uint32_t p) { return p & 0xFF; }
inline uint32_t Green(uint32_t p) { return (p >> 8) & 0xFF; }
inline uint32_t Blue(uint32_t p) { return (p >> 16) & 0xFF; }
inline uint32_t Alpha(uint32_t p) { return p >> 24; }
inline uint32_t Rgb(uint32_t p) { return p & 0xFFFFFFu; }

// Red and green keep 6 bits and blue 5, so cells run from 0 to 131071. For example (255, 128, 64)
// gives 63 * 2048 + 32 * 32 + 8 = 130056. ShrinkBox, MedianCut and FillInverseBlock spell out the
// same layout by hand and must change together with it.
inline int32_t CellOf(uint32_t r, uint32_t g, uint32_t b) {
  return static_cast<int32_t>((r >> 2) * 2048 + (g >> 2) * 32 + (b >> 3));
}

// Squared colour distance weighted by the eye's sensitivity.
inline int64_t Distance(int32_t dr, int32_t dg, int32_t db) {
  // The weights are the squares of 30, 59 and 11. MedianCut and ShrinkBox use the same three,
  // times the cell width of 4, 4 and 8 values, as 120, 236 and 88.
  return 900LL * dr * dr + 3481LL * dg * dg + 121LL * db * db;
}

// Error diffusion keeps small errors, halves medium ones and caps large ones,
// so dithering cannot smear colour across sharp edges.
inline int32_t LimitError(int32_t e) {
  const int32_t a = std::abs(e);
  if (a <= 15) return e;
  // The three ranges join without a jump: 15 stays 15, 16 gives 16, 47 gives 31, and from 48 on
  // the result is 32. An error of -40 becomes -28.
  const int32_t l = a >= 48 ? 32 : 16 + (a - 16) / 2;
  return e < 0 ? -l : l;
}

// A row of white pixels at even and black pixels at odd columns cuts a strip
// picture into cels.
bool IsStripSeparator(const uint32_t* row, int32_t width) {
  // Alpha is ignored, so the test gives the same answer before and after PrepareAlpha.
  for (int32_t x = 0; x < width; ++x)
    if (Rgb(row[x]) != ((x & 1) ? 0u : 0xFFFFFFu)) return false;
  // A row without pixels would pass the loop, so it is ruled out here.
  return width > 0;
}

// The looser separator of pending pictures: light even and dark odd pixels.
bool IsPendingSeparator(const uint32_t* row, int32_t width) {
  for (int32_t x = 0; x < width; ++x) {
    const uint32_t p = row[x];
    if (x & 1) {
      if (Red(p) > 25 || Green(p) > 25 || Blue(p) > 25) return false;
    } else if (Red(p) < 230 || Green(p) < 230 || Blue(p) < 230) {
      return false;
    }
  }
  return width > 0;
}

// The rectangle of pixels whose alpha is not 0; false when there is none.
bool OpaqueBounds(const uint32_t* pixels, int32_t width, int32_t height, int32_t& left, int32_t& top,
                  int32_t& right, int32_t& bottom) {
  // The bounds start inside out, so the first pixel found sets all four, and right stays at -1
  // when none is found.
  left = width;
  top = height;
  right = -1;
  bottom = -1;
  for (int32_t y = 0; y < height; ++y) {
    const uint32_t* row = pixels + static_cast<size_t>(y) * width;
    for (int32_t x = 0; x < width; ++x) {
      if (Alpha(row[x]) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      // Rows are visited downwards, so the latest hit is the lowest one and needs no max.
      bottom = y;
    }
  }
  return right >= 0;
}

// Low byte first, as ReadU16 expects. Negative offsets go out in two's complement, so -3 becomes
// FD FF and ReadI16 gives -3 again.
void Put16(uint8_t*& out, int32_t v) {
  *out++ = static_cast<uint8_t>(v & 0xFF);
  *out++ = static_cast<uint8_t>((v >> 8) & 0xFF);
}

}  // namespace

// There is a loop from the start because the encoding methods append to m_aLoops.back(). The
// default palette is full, so without another palette pictures are dithered to the cube.
TEX::TEX() {
  m_aLoops.emplace_back();
  // The default palette: a colour cube of 8 reds, 8 greens and 4 blues.
  int32_t i = 0;
  for (int32_t r = 0; r < 8; ++r)
    for (int32_t g = 0; g < 8; ++g)
      for (int32_t b = 0; b < 4; ++b, ++i) {
        // Integer division keeps the ends exact: step 0 gives 0, step 3 gives 109 and step 7 gives
        // 255.
        m_aPalette[3 * i] = static_cast<uint8_t>(r * 255 / 7);
        m_aPalette[3 * i + 1] = static_cast<uint8_t>(g * 255 / 7);
        m_aPalette[3 * i + 2] = static_cast<uint8_t>(b * 85);
      }
  m_nPaletteCount = MAX_COLOURS;
}

TEX::~TEX() = default;

// Later cels and SetCelOffset go to the new loop; earlier loops can no longer be added to.
void TEX::AddLoop() { m_aLoops.emplace_back(); }

int32_t TEX::GetCelCount(int32_t loop) const {
  if (loop < 0 || loop >= GetLoopCount()) return 0;
  return static_cast<int32_t>(m_aLoops[static_cast<size_t>(loop)].cels.size());
}

void TEX::ClearHistogram() { m_aHistogram.assign(HISTOGRAM_CELLS, 0); }

// Takes count triples of red, green and blue. The count also chooses the mapping in CodeCel: 256
// entries mean dithering, fewer mean that each visible colour must be in the palette exactly.
// Entries past count keep their old bytes.
void TEX::SetPalette(const uint8_t* colours, int32_t count) {
  count = std::clamp(count, 0, MAX_COLOURS);
  if (count > 0) std::memcpy(m_aPalette, colours, static_cast<size_t>(count) * 3);
  m_nPaletteCount = static_cast<uint16_t>(count);
}

// Counts each visible pixel in the histogram and appends new colours to the palette until it is
// full. Can be called for several pictures in a row, with FinishPalette after the last.
void TEX::GatherColours(const uint32_t* pixels, int32_t width, int32_t height) {
  // Only an empty table starts a new palette and drops the current one. To add to a palette from
  // SetPalette, the table has to be cleared to zeros first, so that this branch is not taken.
  if (m_aHistogram.empty()) {
    ClearHistogram();
    m_nPaletteCount = 0;
  }
  if (!pixels || width <= 0 || height <= 0) return;
  // The colours already held, for a quick test of each new pixel.
  std::unordered_set<uint32_t> held;
  for (int32_t i = 0; i < m_nPaletteCount; ++i)
    held.insert(m_aPalette[3 * i] | m_aPalette[3 * i + 1] << 8 | static_cast<uint32_t>(m_aPalette[3 * i + 2]) << 16);
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  // No 24-bit colour equals this value, so the first visible pixel is always looked up.
  uint32_t previous = 0xFFFFFFFFu;
  for (size_t i = 0; i < count; ++i) {
    const uint32_t p = pixels[i];
    if (Alpha(p) == 0) continue;
    // Counting comes before the test for a full palette, as the median cut needs the counts of all
    // pixels and not just of the first 256 colours.
    ++m_aHistogram[static_cast<size_t>(CellOf(Red(p), Green(p), Blue(p)))];
    const uint32_t rgb = Rgb(p);
    if (m_nPaletteCount >= MAX_COLOURS || rgb == previous) continue;
    previous = rgb;
    if (!held.insert(rgb).second) continue;
    uint8_t* entry = m_aPalette + 3 * m_nPaletteCount;
    entry[0] = static_cast<uint8_t>(Red(p));
    entry[1] = static_cast<uint8_t>(Green(p));
    entry[2] = static_cast<uint8_t>(Blue(p));
    ++m_nPaletteCount;
  }
}

void TEX::FinishPalette() {
  // Gathering stops at 256, so a full palette means 256 colours or more. Below that the gathered
  // colours are kept as they are and MapExact finds each of them.
  if (m_aHistogram.empty() || m_nPaletteCount < MAX_COLOURS) return;
  MedianCut();
  m_nPaletteCount = MAX_COLOURS;
}

// Decides which pixels are visible before bounds are taken and runs are coded. For the special
// modes the incoming alpha is replaced: the neutral colour gets 0 and every other colour 255.
// Running it again on the same special-mode picture changes nothing, which matters because
// EncodeImage and EncodeCel both call it.
void TEX::PrepareAlpha(uint32_t* pixels, size_t count, int32_t mode, bool opaqueTrueColour) {
  int32_t neutral = -1;
  switch (mode) {
    case tex::RK_SOFTLIGHT:
      neutral = 128;
      break;
    case tex::RK_SCREEN:
    case tex::RK_ADD:
    case tex::RK_ADDPRODUCT:
      neutral = 0;
      break;
    case tex::RK_MULTIPLY:
      neutral = 255;
      break;
    default:
      break;
  }
  if (neutral < 0) {
    // A picture without any alpha is meant to be opaque.
    if (mode == tex::MODE_TRUECOLOUR && !opaqueTrueColour) return;
    // Both facts are needed: a picture of zero alpha and black throughout stays transparent, while
    // one with some colour is made opaque.
    bool anyAlpha = false, anyColour = false;
    for (size_t i = 0; i < count; ++i) {
      anyAlpha = anyAlpha || Alpha(pixels[i]) != 0;
      anyColour = anyColour || Rgb(pixels[i]) != 0;
    }
    if (!anyAlpha && anyColour)
      for (size_t i = 0; i < count; ++i) pixels[i] |= 0xFF000000u;
    return;
  }
  // The special modes: the colour that changes nothing is left out.
  const uint32_t n = static_cast<uint32_t>(neutral);
  const uint32_t neutralRgb = n | n << 8 | n << 16;
  for (size_t i = 0; i < count; ++i)
    pixels[i] = Rgb(pixels[i]) | (Rgb(pixels[i]) == neutralRgb ? 0u : 0xFF000000u);
}

// Turns one picture into one cel or, when it has a separator row, into several. The first
// separator sets the height of all pieces; later ones are skipped by position without being
// tested. With a separator at row 10 of 30 rows, the pieces start at rows 0, 11 and 22 and have
// 10, 10 and 8 rows.
void TEX::EncodeImage(const uint32_t* pixels, int32_t width, int32_t height, int32_t mode, bool trim) {
  if (!pixels || width <= 0 || height <= 0) {
    // An unusable picture still adds an empty cel, so cel numbers keep matching the pictures
    // passed in.
    EncodeCel({}, 0, 0, mode, trim);
    return;
  }
  std::vector<uint32_t> picture(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height));
  PrepareAlpha(picture.data(), picture.size(), mode);

  int32_t r = -1;
  for (int32_t y = 0; y < height && r < 0; ++y)
    if (IsStripSeparator(picture.data() + static_cast<size_t>(y) * width, width)) r = y;
  if (r < 0) {
    EncodeCel(std::move(picture), width, height, mode, trim);
    return;
  }
  // Pieces of r rows, each after one separator row. The last piece may be
  // cut short by the picture's end: it is clipped there rather than read
  // beyond it.
  for (int32_t start = 0; start < height; start += r + 1) {
    const int32_t rows = std::min(r, height - start);
    const uint32_t* first = picture.data() + static_cast<size_t>(start) * width;
    EncodeCel(std::vector<uint32_t>(first, first + static_cast<size_t>(rows) * width), width, rows, mode, trim);
  }
}

void TEX::EncodeCel(std::vector<uint32_t> pixels, int32_t width, int32_t height, int32_t mode, bool trim) {
  // The cel is added before any early return, so empty and transparent pictures keep their place
  // in the loop.
  Cel& cel = m_aLoops.back().cels.emplace_back();
  if (width <= 0 || height <= 0) return;
  PrepareAlpha(pixels.data(), pixels.size(), mode);

  int32_t left = 0, top = 0, right = 0, bottom = 0;
  if (!OpaqueBounds(pixels.data(), width, height, left, top, right, bottom)) return;  // transparent throughout
  if (!trim) {
    left = top = 0;
    right = width - 1;
    bottom = height - 1;
  }
  // The offset makes up for the trimmed border. Without trimming it is 0, 0.
  cel.x = left;
  cel.y = top;
  cel.width = right - left + 1;
  cel.height = bottom - top + 1;
  // The pointer moves to the first kept pixel while the stride stays that of the whole picture, so
  // nothing has to be copied.
  CodeCel(cel, pixels.data() + static_cast<size_t>(top) * width + left, width, mode);
}

// Maps the pixels of a cel whose size is already set and codes its rows. Stride is the distance in
// pixels between rows and may exceed the cel's width. On failure the cel is reset to an empty one
// but keeps its place.
void TEX::CodeCel(Cel& cel, const uint32_t* pixels, int32_t stride, int32_t mode) {
  const int32_t w = cel.width, h = cel.height;
  if (w > MAX_SIDE || h > MAX_SIDE) {
    Assert("width and height of a cel fit in 16 bits", __FILE__, __LINE__);
    cel = Cel{};
    return;
  }
  const size_t area = static_cast<size_t>(w) * static_cast<size_t>(h);
  std::vector<uint8_t> index(area), alpha(area);
  // From here on the table caches nearest entries, with 0 for a cell not yet looked up. Old counts
  // would be taken for palette entries, and so would results for an earlier palette.
  ClearHistogram();
  if (mode == tex::MODE_TRUECOLOUR) {
    // True-colour rows take the pixels themselves; only the alpha is needed.
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x)
        alpha[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(Alpha(pixels[static_cast<size_t>(y) * stride + x]));
  } else if (m_nPaletteCount == MAX_COLOURS) {
    MapDithered(pixels, stride, w, h, index.data(), alpha.data());
  } else {
    MapExact(pixels, stride, w, h, index.data(), alpha.data());
  }
  cel.rows.resize(static_cast<size_t>(h));
  for (int32_t y = 0; y < h; ++y) {
    const size_t at = static_cast<size_t>(y) * w;
    const void* source = mode == tex::MODE_TRUECOLOUR ? static_cast<const void*>(pixels + static_cast<size_t>(y) * stride)
                                                      : static_cast<const void*>(index.data() + at);
    cel.rows[static_cast<size_t>(y)] = tex::EncodeRow(source, w, alpha.data() + at, mode);
    // The file stores a row's length in 16 bits, so one longer row makes the whole cel unusable.
    if (cel.rows[static_cast<size_t>(y)].size() > MAX_ROW_BYTES) {
      Assert("an encoded row fits in 65535 bytes", __FILE__, __LINE__);
      cel = Cel{};
      return;
    }
  }
}

// Replaces the offset of the cel added last, including one that came from trimming, so it has to
// follow the encoding call. Does nothing while the last loop is empty.
void TEX::SetCelOffset(int32_t x, int32_t y) {
  std::vector<Cel>& cels = m_aLoops.back().cels;
  if (cels.empty()) return;
  cels.back().x = x;
  cels.back().y = y;
}

void TEX::MapExact(const uint32_t* pixels, int32_t stride, int32_t width, int32_t height, uint8_t* index,
                   uint8_t* alpha) {
  // The first palette entry of each colour.
  std::unordered_map<uint32_t, uint8_t> entries;
  // Going from the last entry down lets the lowest index overwrite its duplicates.
  for (int32_t i = m_nPaletteCount - 1; i >= 0; --i)
    entries[m_aPalette[3 * i] | m_aPalette[3 * i + 1] << 8 | static_cast<uint32_t>(m_aPalette[3 * i + 2]) << 16] =
        static_cast<uint8_t>(i);
  uint32_t previousColour = 0xFFFFFFFFu;
  uint8_t previousIndex = 0;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t p = pixels[static_cast<size_t>(y) * stride + x];
      const size_t at = static_cast<size_t>(y) * width + x;
      alpha[at] = static_cast<uint8_t>(Alpha(p));
      if (Alpha(p) == 0) {
        index[at] = 0;
        continue;
      }
      // Runs of one colour skip the map lookup. The index is kept across rows as well.
      if (Rgb(p) != previousColour) {
        previousColour = Rgb(p);
        auto found = entries.find(previousColour);
        if (found != entries.end())
          previousIndex = found->second;
        else
          Assert("false", __FILE__, __LINE__);  // keeps the previous index
      }
      index[at] = previousIndex;
    }
  }
}

void TEX::MapDithered(const uint32_t* pixels, int32_t stride, int32_t width, int32_t height, uint8_t* index,
                      uint8_t* alpha) {
  // Serpentine Floyd-Steinberg: errors of the current and the next row, one
  // guard entry at each end, per component.
  const size_t n = static_cast<size_t>(width) + 2;
  std::vector<int32_t> errors[2][3];
  for (auto& pair : errors)
    for (auto& e : pair) e.assign(n, 0);
  int32_t cur = 0, next = 1;
  for (int32_t y = 0; y < height; ++y) {
    const bool forward = (y & 1) == 0;
    const int32_t d = forward ? 1 : -1;
    const int32_t first = forward ? 1 : width;  // array position of the row's first pixel
    // Only these two entries need clearing, because each step below assigns position i + d of the
    // next row before anything is added to it.
    for (auto& e : errors[next]) {
      e[static_cast<size_t>(first - d)] = 0;
      e[static_cast<size_t>(first)] = 0;
    }
    for (int32_t k = 0; k < width; ++k) {
      const int32_t x = forward ? k : width - 1 - k;
      const size_t i = static_cast<size_t>(x) + 1;
      const uint32_t p = pixels[static_cast<size_t>(y) * stride + x];
      const int32_t source[3] = {static_cast<int32_t>(Red(p)), static_cast<int32_t>(Green(p)),
                                 static_cast<int32_t>(Blue(p))};
      int32_t value[3];
      // The error is later measured from this clamped value, so what lies outside 0 to 255 is
      // dropped and not passed on.
      for (int c = 0; c < 3; ++c) value[c] = std::clamp(source[c] + LimitError(errors[cur][c][i]), 0, 255);
      const int32_t chosen = InverseLookup(CellOf(static_cast<uint32_t>(value[0]), static_cast<uint32_t>(value[1]),
                                                  static_cast<uint32_t>(value[2]))) - 1;
      const size_t at = static_cast<size_t>(y) * width + x;
      index[at] = Alpha(p) == 0 ? 0 : static_cast<uint8_t>(chosen);
      alpha[at] = static_cast<uint8_t>(Alpha(p));
      for (int c = 0; c < 3; ++c) {
        const int32_t e = value[c] - m_aPalette[3 * chosen + c];
        // The divisions round towards zero and the fourth share takes what is left, so no error is
        // lost. An error of 20 splits into 8 ahead, 3 behind below, 6 below and 3 ahead below.
        const int32_t ahead = e * 7 / 16, behindBelow = e * 3 / 16, below = e * 5 / 16;
        errors[cur][c][i + d] += ahead;
        errors[next][c][i - d] += behindBelow;
        errors[next][c][i] += below;
        // An assignment and not an addition: this is the first write to the entry in this row, and
        // it removes the value left from two rows before.
        errors[next][c][i + d] = e - ahead - behindBelow - below;
      }
    }
    std::swap(cur, next);
  }
}

// Returns the nearest palette entry plus 1, as 0 marks an unfilled cell; the caller subtracts the
// 1. Blocks are filled on first use, so only the parts of the colour space a picture touches cost
// time.
int32_t TEX::InverseLookup(int32_t cell) {
  if (m_aHistogram[static_cast<size_t>(cell)] == 0) FillInverseBlock(cell);
  return m_aHistogram[static_cast<size_t>(cell)];
}

void TEX::FillInverseBlock(int32_t cell) {
  // The block of 8 x 8 x 4 cells (32 values on each axis) holding the cell.
  const int32_t r0 = (cell / 2048) & ~7, g0 = (cell / 32 % 64) & ~7, b0 = (cell % 32) & ~3;
  const int32_t lo[3] = {r0 * 4, g0 * 4, b0 * 8};
  const int32_t hi[3] = {lo[0] + 31, lo[1] + 31, lo[2] + 31};
  const int32_t count = m_nPaletteCount;

  // Entries that could be nearest to some point of the block: those whose
  // least distance to it is not above the smallest greatest distance.
  std::vector<int64_t> least(static_cast<size_t>(count));
  int64_t bound = INT64_MAX;
  for (int32_t j = 0; j < count; ++j) {
    int32_t near[3], far[3];
    for (int c = 0; c < 3; ++c) {
      const int32_t v = m_aPalette[3 * j + c];
      // The least distance is 0 on an axis where the entry lies within the block.
      near[c] = v < lo[c] ? lo[c] - v : (v > hi[c] ? v - hi[c] : 0);
      far[c] = std::max(std::abs(v - lo[c]), std::abs(v - hi[c]));
    }
    least[static_cast<size_t>(j)] = Distance(near[0], near[1], near[2]);
    // Some entry is within this bound of every point in the block, so an entry whose least
    // distance is larger can never win.
    bound = std::min(bound, Distance(far[0], far[1], far[2]));
  }
  std::vector<int32_t> candidates;
  for (int32_t j = 0; j < count; ++j)
    if (least[static_cast<size_t>(j)] <= bound) candidates.push_back(j);

  for (int32_t rc = r0; rc < r0 + 8; ++rc)
    for (int32_t gc = g0; gc < g0 + 8; ++gc)
      for (int32_t bc = b0; bc < b0 + 4; ++bc) {
        // The centre of the cell stands for all its colours. Cell 25 of red covers 100 to 103 and
        // is compared as 102.
        const int32_t r = rc * 4 + 2, g = gc * 4 + 2, b = bc * 8 + 4;
        int32_t best = candidates.empty() ? 0 : candidates[0];
        int64_t bestDistance = INT64_MAX;
        for (int32_t j : candidates) {
          const int64_t dist = Distance(r - m_aPalette[3 * j], g - m_aPalette[3 * j + 1], b - m_aPalette[3 * j + 2]);
          // The strict comparison gives ties to the lowest palette index.
          if (dist < bestDistance) {
            bestDistance = dist;
            best = j;
          }
        }
        m_aHistogram[static_cast<size_t>(rc * 2048 + gc * 32 + bc)] = best + 1;
      }
}

// Narrows the box to the counted cells in it, then sets its measures. The occupied test reads the
// box itself, so each axis gains from those already narrowed. A box without any counted cell
// shrinks to a single one.
void TEX::ShrinkBox(Box& box) const {
  // Whether a slab of the box (one value on an axis) holds any counted cell.
  auto occupied = [&](int axis, int32_t v) {
    int32_t lo[3] = {box.lo[0], box.lo[1], box.lo[2]};
    int32_t hi[3] = {box.hi[0], box.hi[1], box.hi[2]};
    lo[axis] = hi[axis] = v;
    for (int32_t r = lo[0]; r <= hi[0]; ++r)
      for (int32_t g = lo[1]; g <= hi[1]; ++g)
        for (int32_t b = lo[2]; b <= hi[2]; ++b)
          if (m_aHistogram[static_cast<size_t>(r * 2048 + g * 32 + b)] != 0) return true;
    return false;
  };
  for (int axis = 0; axis < 3; ++axis) {
    if (box.hi[axis] <= box.lo[axis]) continue;
    int32_t first = box.lo[axis], last = box.hi[axis];
    while (first < last && !occupied(axis, first)) ++first;
    while (last > first && !occupied(axis, last)) --last;
    box.lo[axis] = first;
    box.hi[axis] = last;
  }
  const int64_t dr = (box.hi[0] - box.lo[0]) * 120, dg = (box.hi[1] - box.lo[1]) * 236,
                db = (box.hi[2] - box.lo[2]) * 88;
  // This is the squared weighted diagonal. It is 0 just for a box of one cell, which MedianCut
  // takes as the sign that it cannot be split.
  box.volume = dr * dr + dg * dg + db * db;
  // Counts occupied cells and not pixels, so a large flat area weighs no more than a single dot.
  box.colours = 0;
  for (int32_t r = box.lo[0]; r <= box.hi[0]; ++r)
    for (int32_t g = box.lo[1]; g <= box.hi[1]; ++g)
      for (int32_t b = box.lo[2]; b <= box.hi[2]; ++b)
        if (m_aHistogram[static_cast<size_t>(r * 2048 + g * 32 + b)] != 0) ++box.colours;
}

// Needs pixel counts in the histogram. Splits boxes until there are 256 or none can be split, then
// writes one palette colour for each. If it stops early, the entries past the last box keep their
// earlier colours. The callers set the palette count.
void TEX::MedianCut() {
  std::vector<Box> boxes;
  boxes.reserve(MAX_COLOURS);
  Box all;
  all.hi[0] = 63;
  all.hi[1] = 63;
  all.hi[2] = 31;
  ShrinkBox(all);
  boxes.push_back(all);

  while (boxes.size() < static_cast<size_t>(MAX_COLOURS)) {
    // First split the boxes with the most colours, then the largest ones.
    const bool byColours = boxes.size() <= 128;
    int32_t pick = -1;
    for (size_t i = 0; i < boxes.size(); ++i) {
      if (boxes[i].volume <= 0) continue;
      if (pick < 0 || (byColours ? boxes[i].colours > boxes[static_cast<size_t>(pick)].colours
                                 : boxes[i].volume > boxes[static_cast<size_t>(pick)].volume))
        pick = static_cast<int32_t>(i);
    }
    if (pick < 0) break;
    Box& box = boxes[static_cast<size_t>(pick)];
    const int64_t length[3] = {(box.hi[0] - box.lo[0]) * 120LL, (box.hi[1] - box.lo[1]) * 236LL,
                               (box.hi[2] - box.lo[2]) * 88LL};
    int axis = 2;
    // Ties go to green first, then to red.
    if (length[1] >= length[0] && length[1] >= length[2])
      axis = 1;
    else if (length[0] >= length[2])
      axis = 0;
    // The cut is at the middle of the range, not at the median pixel: 10 to 13 becomes 10 to 11
    // and 12 to 13. ShrinkBox left counted cells at both ends, so neither half is empty.
    const int32_t mid = (box.lo[axis] + box.hi[axis]) / 2;
    Box upper = box;
    upper.lo[axis] = mid + 1;
    // The upper half has to be copied first, since this changes the box in place.
    box.hi[axis] = mid;
    ShrinkBox(box);
    ShrinkBox(upper);
    boxes.push_back(upper);
  }

  for (size_t i = 0; i < boxes.size(); ++i) {
    const Box& box = boxes[i];
    int64_t total = 0, sum[3] = {0, 0, 0};
    for (int32_t r = box.lo[0]; r <= box.hi[0]; ++r)
      for (int32_t g = box.lo[1]; g <= box.hi[1]; ++g)
        for (int32_t b = box.lo[2]; b <= box.hi[2]; ++b) {
          const int64_t n = m_aHistogram[static_cast<size_t>(r * 2048 + g * 32 + b)];
          total += n;
          sum[0] += n * (r * 4 + 2);
          sum[1] += n * (g * 4 + 2);
          sum[2] += n * (b * 8 + 4);
        }
    for (int c = 0; c < 3; ++c)
      m_aPalette[3 * i + c] = total == 0 ? 0 : static_cast<uint8_t>((sum[c] + total / 2) / total);
  }
}

// Stores a cropped copy until EncodePendingImages. Unlike in EncodeImage, every separator counts,
// so pieces can differ in height: separators at rows 6 and 13 of 20 give rows 0 to 5, 7 to 12 and
// 14 to 19.
void TEX::AddPendingImage(const uint32_t* pixels, int32_t width, int32_t height, int32_t mode, bool trim,
                          bool keepOffsets) {
  if (pixels && width > 0 && height > 0) {
    std::vector<int32_t> separators;
    for (int32_t y = 0; y < height; ++y)
      if (IsPendingSeparator(pixels + static_cast<size_t>(y) * width, width)) separators.push_back(y);
    if (!separators.empty()) {
      // The picture's end closes the last piece like a separator.
      separators.push_back(height);
      int32_t start = 0;
      for (int32_t end : separators) {
        // Pieces are always trimmed and keep their offsets, whatever the caller asked for, and
        // offsets count from the piece's own top. A piece holds no separator, so the recursion
        // goes one level deep. A piece of no rows becomes an empty entry.
        AddPendingImage(pixels + static_cast<size_t>(start) * width, width, end - start, mode, true, true);
        start = end + 1;
      }
      return;
    }
  }

  Pending& pending = m_aPending.emplace_back();
  if (!pixels || width <= 0 || height <= 0) return;
  std::vector<uint32_t> picture(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height));
  // With false, a true-colour picture whose alpha is 0 throughout stays transparent and ends up as
  // an empty entry.
  PrepareAlpha(picture.data(), picture.size(), mode, false);
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  if (!OpaqueBounds(picture.data(), width, height, left, top, right, bottom)) return;
  if (!trim) {
    left = top = 0;
    right = width - 1;
    bottom = height - 1;
  }
  pending.x = keepOffsets ? left : 0;
  pending.y = keepOffsets ? top : 0;
  pending.width = right - left + 1;
  pending.height = bottom - top + 1;
  pending.pixels.reserve(static_cast<size_t>(pending.width) * pending.height);
  for (int32_t y = top; y <= bottom; ++y) {
    const uint32_t* row = picture.data() + static_cast<size_t>(y) * width;
    pending.pixels.insert(pending.pixels.end(), row + left, row + right + 1);
  }
}

// Codes all pending pictures with one common palette. They replace the cels already in the last
// loop, and the pending list is empty afterwards.
void TEX::EncodePendingImages(int32_t mode) {
  std::vector<Cel>& cels = m_aLoops.back().cels;
  cels.clear();

  // The palette: the pictures' own colours when fewer than 256, else the
  // median cut of their histogram.
  ClearHistogram();
  std::vector<uint8_t> colours;
  std::unordered_set<uint32_t> seen;
  for (const Pending& p : m_aPending)
    for (uint32_t px : p.pixels) {
      if (Alpha(px) == 0) continue;
      ++m_aHistogram[static_cast<size_t>(CellOf(Red(px), Green(px), Blue(px)))];
      // The set stops growing at 257 colours, which is enough to tell that the exact palette is
      // out of the question and bounds the memory used.
      if (seen.size() <= static_cast<size_t>(MAX_COLOURS) && seen.insert(Rgb(px)).second)
        colours.insert(colours.end(), {static_cast<uint8_t>(Red(px)), static_cast<uint8_t>(Green(px)),
                                       static_cast<uint8_t>(Blue(px))});
    }
  // Exactly 256 colours also go to the median cut, because CodeCel maps exactly only below 256
  // entries.
  if (seen.size() < static_cast<size_t>(MAX_COLOURS)) {
    SetPalette(colours.data(), static_cast<int32_t>(seen.size()));
  } else {
    MedianCut();
    m_nPaletteCount = MAX_COLOURS;
  }

  for (const Pending& p : m_aPending) {
    Cel& cel = cels.emplace_back();
    cel.x = p.x;
    cel.y = p.y;
    cel.width = p.width;
    cel.height = p.height;
    // Stored pictures are already cropped and have their alpha prepared, so they skip EncodeCel
    // and their width is the stride.
    if (p.width > 0 && p.height > 0) CodeCel(cel, p.pixels.data(), p.width, mode);
  }
  m_aPending.clear();
}

// Must follow the layout of Write field by field, as the buffer is sized by it. One loop with one
// cel of two rows of 10 and 7 bytes takes 778 + 2 + 12 + 12 + 9 = 813 bytes.
int32_t TEX::GetEncodedSize() const {
  int64_t size = static_cast<int64_t>(tex::HEADER_SIZE);
  for (const Loop& loop : m_aLoops) {
    size += 2;
    for (const Cel& cel : loop.cels) {
      size += static_cast<int64_t>(tex::CEL_HEADER_SIZE);
      for (const auto& row : cel.rows) size += 2 + static_cast<int64_t>(row.size());
    }
  }
  return static_cast<int32_t>(std::min<int64_t>(size, INT32_MAX));
}

// The buffer must hold GetEncodedSize() bytes. Returns the number of bytes written.
int32_t TEX::Write(uint8_t* buffer) const {
  uint8_t* out = buffer;
  std::memcpy(out, "tex 1001", 8);
  out += 8;
  // The whole table of 768 bytes is written whatever the palette count, which keeps the loop count
  // at its fixed offset of 776.
  std::memcpy(out, m_aPalette, sizeof m_aPalette);
  out += sizeof m_aPalette;
  Put16(out, GetLoopCount());
  for (const Loop& loop : m_aLoops) {
    Put16(out, static_cast<int32_t>(loop.cels.size()));
    for (const Cel& cel : loop.cels) {
      Put16(out, cel.width);
      Put16(out, cel.height);
      Put16(out, 0);
      Put16(out, 0);
      Put16(out, cel.x);
      Put16(out, cel.y);
      // Each row is preceded by its length, so a reader can step over rows without decoding them.
      for (const auto& row : cel.rows) {
        Put16(out, static_cast<int32_t>(row.size()));
        if (!row.empty()) std::memcpy(out, row.data(), row.size());
        out += row.size();
      }
    }
  }
  return static_cast<int32_t>(out - buffer);
}

std::vector<uint8_t> TEX::Write() const {
  std::vector<uint8_t> bytes(static_cast<size_t>(GetEncodedSize()));
  Write(bytes.data());
  return bytes;
}
