/*
 * Reads and writes image rows stored as runs: a kind byte, a 16-bit pixel count and a payload
 * whose size depends on both. EncodeRow builds such a row from pixels and alpha. On the way back
 * IsRowValid checks a row against its byte length once, and PositionRow and the decoders then walk
 * it without any bounds, so they need a row that passed. The three public decoders share one
 * template that finds the starting run and sends each run to a helper for its kind. Faded and
 * coloured drawing also take an alpha table from GetEffectiveAlphaTable.
 */
#include "kivlib/platform/tex.h"

#include <algorithm>

#include "kivlib/platform/framebuffer.h"

namespace tex {

// The size in bytes, without the header. Fills store one colour whatever their count, and skips
// store nothing. An unknown kind gives -1, which IsRowValid rejects before any walk could step
// backwards by it.
int32_t RunPayloadLength(uint8_t kind, uint32_t count) {
  switch (kind) {
    case RK_SKIP:
      return 0;
    case RK_LITERAL:
    case RK_SOFTLIGHT:
    case RK_SCREEN:
    case RK_ADD:
    case RK_MULTIPLY:
    case RK_ADDPRODUCT:
      return static_cast<int32_t>(count);
    case RK_TRANSLUCENT:
      return static_cast<int32_t>(2 * count);
    case RK_FILL:
      return 1;
    case RK_TC_LITERAL:
      return static_cast<int32_t>(3 * count);
    case RK_TC_TRANSLUCENT:
      return static_cast<int32_t>(4 * count);
    case RK_TC_FILL:
      return 3;
    default:
      return -1;
  }
}

// Accepts a row once its runs cover the width or a zero count ends it early. The last run may
// reach past the width, provided its whole payload is present. A width of 0 or less passes without
// reading a byte.
bool IsRowValid(const uint8_t* row, size_t length, int32_t width) {
  size_t pos = 0;
  int64_t covered = 0;
  while (covered < width) {
    // pos never exceeds length, because each step was checked before it was taken, so this
    // unsigned subtraction cannot wrap.
    if (length - pos < RUN_HEADER_SIZE) return false;
    uint8_t kind = row[pos];
    uint32_t count = ReadU16(row + pos + 1);
    if (count == 0) return true;
    int32_t payload = RunPayloadLength(kind, count);
    if (payload < 0 || length - pos - RUN_HEADER_SIZE < static_cast<size_t>(payload)) return false;
    pos += RUN_HEADER_SIZE + static_cast<size_t>(payload);
    covered += count;
  }
  return true;
}

// Finds the run that holds pixel start and how far into it the pixel lies. With runs of 5 and 10
// pixels, start 7 passes the first and gives offset 2 in the second. start must lie within the
// checked width, as nothing else stops the walk but a zero count, which gives null.
const uint8_t* PositionRow(const uint8_t* row, int32_t start, int32_t& offset) {
  const uint8_t* p = row;
  for (;;) {
    int32_t count = ReadU16(p + 1);
    if (count == 0) return nullptr;
    if (start < count) {
      offset = start;
      return p;
    }
    start -= count;
    p += RUN_HEADER_SIZE + RunPayloadLength(p[0], static_cast<uint32_t>(count));
  }
}

namespace {

enum class Variant { Plain, Faded, Coloured };

// The fixed colours of the coloured decoder, as pixel words.
constexpr uint32_t COLOURED_TRANSLUCENT = 0xFF000000u | (248u << 16) | (39u << 8) | 242u;
// These words hold red in bits 16 to 23, green in 8 to 15 and blue in the low byte, the same
// layout TrueColour builds.
constexpr uint32_t COLOURED_SOFTLIGHT = 0xFF000000u | (138u << 16) | (243u << 8) | 44u;
constexpr uint32_t COLOURED_SCREEN = 0xFF000000u | (45u << 16) | (242u << 8) | 242u;
constexpr uint32_t COLOURED_ADD = 0xFF000000u | (247u << 16) | (66u << 8) | 40u;
constexpr uint32_t COLOURED_MULTIPLY = 0xFF000000u | (238u << 16) | (243u << 8) | 44u;
constexpr uint32_t COLOURED_ADDPRODUCT = 0xFF000000u | (48u << 16) | (43u << 8) | 244u;

inline uint32_t TrueColour(const uint8_t* bgr) {
  return 0xFF000000u | bgr[0] | (static_cast<uint32_t>(bgr[1]) << 8) | (static_cast<uint32_t>(bgr[2]) << 16);
}

// A run of a special kind: the kind's arithmetic with each pixel's palette
// colour (or, coloured, the kind's fixed colour), every pixel k wide.
template <Variant V, int (*Op)(int, int, int)>
inline uint32_t* SpecialRun(uint32_t* d, const uint8_t* idx, int32_t take, const uint32_t* palette, int32_t a,
                            int32_t k, uint32_t fixed) {
  for (int32_t i = 0; i < take; ++i) {
    uint32_t s = V == Variant::Coloured ? fixed : palette[idx[i]];
    if constexpr (V == Variant::Plain) {
      d[i] = pixelops::Channels<Op>(d[i], s, 255);
    } else {
      for (int32_t j = 0; j < k; ++j, ++d) *d = pixelops::Channels<Op>(*d, s, a);
    }
  }
  // The plain loop indexes from d without moving it, while the other one has already advanced d by
  // take * k.
  return V == Variant::Plain ? d + take : d;
}

// A fill: take pixels of one colour, each k wide; stored when plain, else
// blended with alpha a.
template <Variant V>
inline uint32_t* FillRun(uint32_t* d, int32_t take, int32_t k, uint32_t s, uint32_t a) {
  // Plain fills ignore k and a.
  if constexpr (V == Variant::Plain) {
    std::fill(d, d + take, s);
    return d + take;
  }
  // The product is formed in pointer width so that a long run at a large scale does not overflow
  // 32 bits.
  uint32_t* end = d + static_cast<intptr_t>(take) * k;
  for (; d < end; ++d) *d = pixelops::BlendWord(*d, s, a);
  return end;
}

// Opaque pixels of Stride payload bytes each: stored when plain, else each
// drawn k wide blended with alpha a.
template <Variant V, int Stride, typename ColourOf>
inline uint32_t* LiteralRun(uint32_t* d, const uint8_t* px, int32_t take, int32_t k, uint32_t a, ColourOf colourOf) {
  for (int32_t i = 0; i < take; ++i, px += Stride) {
    const uint32_t s = colourOf(px);
    if constexpr (V == Variant::Plain) {
      *d++ = s;
    } else {
      for (int32_t j = 0; j < k; ++j, ++d) *d = pixelops::BlendWord(*d, s, a);
    }
  }
  return d;
}

// Translucent pixels of Stride payload bytes each, the alpha last: blended
// with their own alpha when plain, else with its effective alpha, k wide.
template <Variant V, int Stride, typename ColourOf>
inline uint32_t* TranslucentRun(uint32_t* d, const uint8_t* px, int32_t take, int32_t k, const uint8_t* T,
                                ColourOf colourOf) {
  for (int32_t i = 0; i < take; ++i, px += Stride) {
    const uint32_t s = V == Variant::Coloured ? COLOURED_TRANSLUCENT : colourOf(px);
    // T may be null here, as DecodeRowPlain passes none; only the other variants read it.
    if constexpr (V == Variant::Plain) {
      *d = pixelops::BlendWord(*d, s, px[Stride - 1]);
      ++d;
    } else {
      // The table has already combined the pixel's alpha with the request's, so one blend covers
      // both.
      const uint32_t b = T[px[Stride - 1]];
      for (int32_t j = 0; j < k; ++j, ++d) *d = pixelops::BlendWord(*d, s, b);
    }
  }
  return d;
}

// Draws n cel pixels from pixel start onwards. n counts source pixels, so dest needs room for n *
// k words. Coloured changes only translucent and special runs; literals and fills keep their own
// colours.
template <Variant V>
void DecodeRowT(uint32_t* d, const uint8_t* row, int32_t start, int32_t n, const uint32_t* palette, int32_t A,
                int32_t k, const uint8_t* T) {
  // Skips advance by k in every variant, so plain drawing needs k fixed at 1 here.
  if (V == Variant::Plain) {
    A = 255;
    k = 1;
  }
  const uint32_t a = static_cast<uint32_t>(A);
  int32_t off = 0;
  const uint8_t* p = PositionRow(row, start, off);
  while (p && n > 0) {
    const uint8_t kind = p[0];
    const uint32_t count = ReadU16(p + 1);
    if (count == 0) return;
    const uint8_t* pay = p + RUN_HEADER_SIZE;
    // Limits the run to what remains of it and of the request. A literal of 5 entered at offset 2
    // with n = 10 gives 3 pixels and leaves 7 for the following runs.
    const int32_t take = std::min(static_cast<int32_t>(count) - off, n);
    switch (kind) {
      case RK_SKIP:
        // Skipped pixels leave the destination as it was but still take up their scaled width.
        d += static_cast<intptr_t>(take) * k;
        break;
      case RK_LITERAL:
        d = LiteralRun<V, 1>(d, pay + off, take, k, a, [palette](const uint8_t* px) { return palette[*px]; });
        break;
      case RK_TRANSLUCENT:
        d = TranslucentRun<V, 2>(d, pay + 2 * off, take, k, T, [palette](const uint8_t* px) { return palette[*px]; });
        break;
      case RK_FILL:
        d = FillRun<V>(d, take, k, palette[pay[0]], a);
        break;
      case RK_SOFTLIGHT:
        d = SpecialRun<V, pixelops::SoftLight>(d, pay + off, take, palette, A, k, COLOURED_SOFTLIGHT);
        break;
      case RK_SCREEN:
        d = SpecialRun<V, pixelops::Screen>(d, pay + off, take, palette, A, k, COLOURED_SCREEN);
        break;
      case RK_ADD:
        d = SpecialRun<V, pixelops::Add>(d, pay + off, take, palette, A, k, COLOURED_ADD);
        break;
      case RK_MULTIPLY:
        d = SpecialRun<V, pixelops::Multiply>(d, pay + off, take, palette, A, k, COLOURED_MULTIPLY);
        break;
      case RK_ADDPRODUCT:
        d = SpecialRun<V, pixelops::AddProduct>(d, pay + off, take, palette, A, k, COLOURED_ADDPRODUCT);
        break;
      case RK_TC_LITERAL:
        d = LiteralRun<V, 3>(d, pay + 3 * off, take, k, a, TrueColour);
        break;
      case RK_TC_TRANSLUCENT:
        d = TranslucentRun<V, 4>(d, pay + 4 * off, take, k, T, TrueColour);
        break;
      case RK_TC_FILL:
        d = FillRun<V>(d, take, k, TrueColour(pay), a);
        break;
      default:
        return;
    }
    n -= take;
    // Only the first run can be entered in the middle.
    off = 0;
    // Steps from the start of the payload by its full length, however few pixels were taken. After
    // the last run p may point past the row, but n is then 0 and it is not read.
    p = pay + RunPayloadLength(kind, count);
  }
}

}  // namespace

void DecodeRowPlain(uint32_t* dest, const uint8_t* row, int32_t start, int32_t n, const uint32_t* palette) {
  DecodeRowT<Variant::Plain>(dest, row, start, n, palette, 255, 1, nullptr);
}

void DecodeRowFaded(uint32_t* dest, const uint8_t* row, int32_t start, int32_t n, const uint32_t* palette,
                    int32_t alpha, int32_t scale, const uint8_t* alphaTable) {
  DecodeRowT<Variant::Faded>(dest, row, start, n, palette, alpha, scale, alphaTable);
}

void DecodeRowColoured(uint32_t* dest, const uint8_t* row, int32_t start, int32_t n, const uint32_t* palette,
                       int32_t alpha, int32_t scale, const uint8_t* alphaTable) {
  DecodeRowT<Variant::Coloured>(dest, row, start, n, palette, alpha, scale, alphaTable);
}

// Maps a pixel's own alpha to that alpha scaled by the request's, which must be 0 to 255 to fit a
// byte. The result points into a static table that later calls may refill, so it should be used
// promptly and not stored.
const uint8_t* GetEffectiveAlphaTable(int32_t alpha) {
  struct Table {
    int32_t alpha = -1;
    uint8_t values[256] = {};
  };
  static Table tables[2];
  static int lastUsed = 1;
  for (int i = 0; i < 2; ++i) {
    if (tables[i].alpha == alpha) {
      lastUsed = i;
      return tables[i].values;
    }
  }
  // A miss refills the slot not used last, so the table returned just before survives one request
  // for a new alpha, but not a second.
  lastUsed = 1 - lastUsed;
  Table& t = tables[lastUsed];
  t.alpha = alpha;
  // Rounds down: a pixel alpha of 128 at alpha 100 gives 12800 / 255 = 50, and 255 gives alpha
  // itself.
  for (int32_t i = 0; i < 256; ++i) t.values[i] = static_cast<uint8_t>(i * alpha / 255);
  return t.values;
}

// Splits the row by alpha into skips, translucent runs and opaque runs, which together cover
// exactly width pixels. Palette modes read one byte per pixel and true colour reads four. A
// special mode changes only the fully opaque pixels; partly transparent ones are still stored as
// ordinary translucent runs.
std::vector<uint8_t> EncodeRow(const void* pixels, int32_t width, const uint8_t* alpha, int32_t mode) {
  const bool trueColour = mode == MODE_TRUECOLOUR;
  const bool special = !trueColour && (mode == RK_SOFTLIGHT || mode == RK_SCREEN || mode == RK_ADD ||
                                       mode == RK_MULTIPLY || mode == RK_ADDPRODUCT);
  const uint8_t* bytes = static_cast<const uint8_t*>(pixels);
  std::vector<uint8_t> out;
  // At most a run header and four payload bytes per pixel.
  out.reserve(static_cast<size_t>(std::max(width, 0)) * 7 + RUN_HEADER_SIZE);

  auto sameColour = [&](int32_t i, int32_t j) {
    if (!trueColour) return bytes[i] == bytes[j];
    const uint8_t* a = bytes + 4 * static_cast<size_t>(i);
    const uint8_t* b = bytes + 4 * static_cast<size_t>(j);
    // The fourth byte is ignored, since opacity comes from the separate alpha array.
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
  };
  auto fillStarts = [&](int32_t i) {
    // A fill needs ten equal opaque pixels. Within a palette literal it costs 4 bytes, plus 3 for
    // the header of the literal after it, against 10 stored indices.
    if (i + 10 > width) return false;
    for (int32_t j = i; j < i + 10; ++j)
      if (alpha[j] != 255 || !sameColour(i, j)) return false;
    return true;
  };
  // The pixel's colour: its index, or its blue, green and red bytes.
  auto putColour = [&](int32_t i) {
    if (!trueColour) {
      out.push_back(bytes[i]);
    } else {
      const uint8_t* px = bytes + 4 * static_cast<size_t>(i);
      // TrueColour expects this order when the row is decoded.
      out.insert(out.end(), {px[2], px[1], px[0]});
    }
  };
  // Run counts are 16-bit: longer stretches become several runs of a kind.
  auto header = [&](uint8_t kind, int32_t count) {
    // The count goes low byte first: 300 is stored as 44, 1.
    out.insert(out.end(), {kind, static_cast<uint8_t>(count & 0xFF), static_cast<uint8_t>(count >> 8)});
  };
  constexpr int32_t MAX_RUN = 0xFFFF;

  int32_t i = 0;
  while (i < width) {
    const uint8_t a = alpha[i];
    int32_t j = i + 1;
    if (a == 0) {
      while (j < width && alpha[j] == 0) ++j;
      // A stretch of 70000 becomes runs of 65535 and 4465. s < j keeps a zero count from being
      // written, which readers would take for the end of the row.
      for (int32_t s = i; s < j; s += MAX_RUN) header(RK_SKIP, std::min(MAX_RUN, j - s));
    } else if (a < 255) {
      while (j < width && alpha[j] != 0 && alpha[j] != 255) ++j;
      for (int32_t s = i; s < j; s += MAX_RUN) {
        int32_t e = std::min(j, s + MAX_RUN);
        header(trueColour ? RK_TC_TRANSLUCENT : RK_TRANSLUCENT, e - s);
        for (int32_t x = s; x < e; ++x) {
          putColour(x);
          out.push_back(alpha[x]);
        }
      }
    } else if (special) {
      while (j < width && alpha[j] == 255) ++j;
      for (int32_t s = i; s < j; s += MAX_RUN) {
        int32_t e = std::min(j, s + MAX_RUN);
        header(static_cast<uint8_t>(mode), e - s);
        // Special modes exclude true colour, so pixels and bytes correspond one to one. They are
        // tested before fills, so even a uniform stretch keeps its special kind.
        out.insert(out.end(), bytes + s, bytes + e);
      }
    } else if (fillStarts(i)) {
      while (j < width && alpha[j] == 255 && sameColour(i, j)) ++j;
      for (int32_t s = i; s < j; s += MAX_RUN) {
        header(trueColour ? RK_TC_FILL : RK_FILL, std::min(MAX_RUN, j - s));
        // Each part of a split fill repeats the colour, because a decoder looks for it in that
        // run's own payload.
        putColour(i);
      }
    } else {
      while (j < width && alpha[j] == 255 && !fillStarts(j)) ++j;
      for (int32_t s = i; s < j; s += MAX_RUN) {
        int32_t e = std::min(j, s + MAX_RUN);
        header(trueColour ? RK_TC_LITERAL : RK_LITERAL, e - s);
        for (int32_t x = s; x < e; ++x) putColour(x);
      }
    }
    // j is at least i + 1 in every branch, so the loop always moves on.
    i = j;
  }
  return out;
}

}  // namespace tex
