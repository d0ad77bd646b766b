/*
 * Draws one image into another and fills rectangles, for 24-bit destinations only. Both
 * dispatchers, BlitKind and BlitSubpixelKind, and the named functions near the end lead to one of
 * two templates, Plain or Subpixel, whose pixel rule and mirror mode are template arguments, so
 * the loops carry no run-time choice of either. A template first checks the destination, then cuts
 * the area with ClipArea, then has ViewSource check and locate the source's bytes, and only then
 * touches pixels; the loops rely on those three steps and test no bounds themselves. A call that
 * fails a check draws nothing and reports nothing. No state is kept between calls.
 */
#include "bonus/engine/blitters.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

// The destination and source start and the size of the area a call draws.
struct Area {
  // The source start counts from the picture's corner as it appears on the destination, before
  // mirroring; the loops turn it into a real column and row. All six are in pixels, and after a
  // successful ClipArea the sizes are at least 1.
  int dx, dy, sx, sy, cw, ch;
};

// Cuts the area to the source as placed (its whole size, one less each way
// for the sub-pixel blitters, which also read the pixel right of and below
// every drawn one) and to the destination. False when nothing is left.
bool ClipArea(const CImage& dest, const CImage& src, int x, int y, const CRect* clip, int shrink, Area& a) {
  // With shrink 1 a picture of 20 × 10 draws 19 × 9 pixels, and one that is a single pixel wide or
  // high draws nothing.
  const int w = src.width - shrink, h = src.height - shrink;
  if (w <= 0 || h <= 0) return false;
  // The clip rectangle includes its right and bottom edges, hence the + 1 in the sizes. A picture
  // 20 wide at x = 10 with a clip from 15 to 24 gives destination column 15, source column 5 and
  // width 10. A clip that misses the picture gives a size of zero or less, which the last line
  // turns into false.
  if (clip) {
    const int left = std::max<int>(clip->left, x), top = std::max<int>(clip->top, y);
    const int right = std::min<int>(clip->right, x + w - 1), bottom = std::min<int>(clip->bottom, y + h - 1);
    a = {left, top, left - x, top - y, right - left + 1, bottom - top + 1};
  } else {
    a = {x, y, 0, 0, w, h};
  }
  const int dw = dest.width, dh = dest.height;
  if (a.dx >= dw || a.dy >= dh) return false;
  // What hangs over the left edge is skipped in the source as well, or the picture would slide
  // instead of being cut: at x = -5 a width of 20 becomes 15, starting at source column 5 and
  // destination column 0.
  if (a.dx < 0) {
    a.cw += a.dx;
    a.sx -= a.dx;
    a.dx = 0;
  }
  if (a.dx + a.cw > dw) a.cw = dw - a.dx;
  if (a.dy < 0) {
    a.ch += a.dy;
    a.sy -= a.dy;
    a.dy = 0;
  }
  if (a.dy + a.ch > dh) a.ch = dh - a.dy;
  return a.cw > 0 && a.ch > 0;
}

// A store the image holds must cover the rows it claims, the spare row and
// the spare bytes included; an image drawn through its own accessors (the
// back buffer) vouches for itself.
bool StoreCovers(const CImageBuffer* store, int64_t bytes) { return !store || store->size >= bytes; }

// Plain, Subpixel and FillRect24 call this before anything else, so a null destination, one
// without pixels or one of another depth is quietly ignored. The product is taken in 64 bits so
// that a large pitch and height cannot overflow it.
bool DestinationUsable(const CImage* dest) {
  if (!dest || !dest->GetPixels() || dest->GetBytesPerPixel() != 3 || dest->width <= 0 || dest->height <= 0) {
    return false;
  }
  return StoreCovers(dest->pixels, int64_t{dest->GetPitch()} * dest->height);
}

// How a blitter reads the source's colour.
enum class Source {
  Rgb,      // 24-bit pixels
  Table,    // index bytes through the caller's colour table (4 bytes an entry)
  Palette,  // the paletted store's indices through its own palette
  None,     // the alpha plane only
};

// How a colour combines with the destination.
enum class Op { Copy, Keyed, Opacity, KeyedOpacity, Alpha, AlphaOpacity, Lighten, Shadow, AddAlphaOpacity };

// Decides both whether ViewSource demands an alpha plane and whether the loop of Plain reads it.
// An operation that needs the plane but is missing here would see a plane byte of 0 for every
// pixel.
constexpr bool UsesPlane(Op op) {
  return op == Op::Alpha || op == Op::AlphaOpacity || op == Op::Lighten || op == Op::Shadow ||
         op == Op::AddAlphaOpacity;
}

// What the source's stores give a blitter: colour rows (or index rows), the
// colour lookup of the indexed sources, and the alpha plane.
struct SourceView {
  // Stays null for Source::None, and Plain then forms no colour pointer.
  const uint8_t* rows = nullptr;
  // In bytes. The alpha plane has no pitch of its own: its rows follow each other at the picture's
  // width.
  int pitch = 0;
  // Entries are 4 bytes apart in the caller's table but 3 in a store's own palette; the loop of
  // Plain multiplies accordingly.
  const uint8_t* lookup = nullptr;
  const uint8_t* plane = nullptr;
};

// Fills the view and tells whether it may be used; after false it can be half filled and must be
// dropped. The sizes asked for include one row more than the picture has: a plane of 10 × 4 must
// hold 10 * 5 + 1 = 51 bytes, and 24-bit rows with a pitch of 32 need 32 * 5 + 3 = 163.
bool ViewSource(const CImage& src, Source source, bool plane, const uint8_t* table, SourceView& view) {
  const int64_t w = src.width, h = src.height;
  if (plane) {
    view.plane = src.GetAlpha();
    if (!view.plane || !StoreCovers(src.alpha, w * (h + 1) + 1)) return false;
  }
  const uint8_t* pixels = src.GetPixels();
  switch (source) {
    case Source::None:
      return true;
    case Source::Rgb:
      view.rows = pixels;
      view.pitch = src.GetPitch();
      return pixels && src.GetBytesPerPixel() == 3 && StoreCovers(src.pixels, int64_t{view.pitch} * (h + 1) + 3);
    case Source::Table:
      view.rows = pixels;
      // Index rows are packed without padding, so the image's own pitch is not used here.
      view.pitch = src.width;
      view.lookup = table;
      return pixels && table && StoreCovers(src.pixels, w * (h + 1) + 1);
    case Source::Palette: {
      if (!pixels || !src.IsPaletted()) return false;
      // A paletted store starts with the distance from its beginning to the index rows, two bytes
      // with the low one first: 8 and 1 mean 8 + 256 = 264. The palette's colours follow directly
      // after those two bytes.
      const int offset = pixels[0] | pixels[1] << 8;
      view.rows = pixels + offset;
      view.pitch = src.GetPitch();
      view.lookup = pixels + 2;
      // An index byte can be anything up to 255 and is not compared with the palette's length, so
      // the store must reach FULL_PALETTE_OFFSET even if its rows end earlier.
      return StoreCovers(src.pixels, std::max<int64_t>(FULL_PALETTE_OFFSET, offset + int64_t{view.pitch} * (h + 1) + 1));
    }
  }
  return false;
}

// The first byte is the lowest, the same order in which FillRect24 takes its colour. The result
// has 24 bits, so a key with any higher bit set matches no pixel.
inline uint32_t ColourValue(const uint8_t* c) { return c[0] | c[1] << 8 | c[2] << 16; }

// One destination pixel: d the destination, s the source colour, t the
// alpha-plane byte, a the opacity.
template <Op O>
inline void Put(uint8_t* d, const uint8_t* s, int t, int a, uint32_t key) {
  // The blends work in int and shift right, which rounds negative differences down.
  if constexpr (O == Op::Copy) {
    d[0] = s[0];
    d[1] = s[1];
    d[2] = s[2];
  } else if constexpr (O == Op::Keyed) {
    if (ColourValue(s) != key) Put<Op::Copy>(d, s, t, a, key);
  } else if constexpr (O == Op::Opacity) {
    // At opacity 255 brightening stops one short while darkening arrives: from 0 towards 255 gives
    // 255 * 255 >> 8 = 254, from 255 towards 0 gives 0. Opacity 0 leaves the pixel as it is.
    for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(d[k] + ((s[k] - d[k]) * a >> 8));
  } else if constexpr (O == Op::KeyedOpacity) {
    if (ColourValue(s) != key) Put<Op::Opacity>(d, s, t, a, key);
  } else if constexpr (O == Op::Alpha) {
    // The plane byte is a transparency: 0 is opaque and 255 clear. Both ends are handled apart
    // because the shift by 8 divides by 256, so 255 would not leave the destination exactly as it
    // was. In between, source 200 over 100 with byte 128 gives 200 + (-100 * 128 >> 8) = 150.
    if (t == 255) return;
    if (t == 0) return Put<Op::Copy>(d, s, t, a, key);
    for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(s[k] + ((d[k] - s[k]) * t >> 8));
  } else if constexpr (O == Op::AlphaOpacity) {
    if (t == 255) return;
    // Two factors of up to 255 make the weight, hence the shift by 16. The largest, 65025, stays
    // below 65536, so even an opaque pixel at opacity 255 falls slightly short: white over black
    // gives 253.
    const int m = (255 - t) * a;
    for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(d[k] + ((s[k] - d[k]) * m >> 16));
  } else if constexpr (O == Op::AddAlphaOpacity) {
    if (t == 255) return;
    // Adds light instead of blending, so the sum has to be capped: with plane byte 0 and opacity
    // 128 the weight is 32640, a source of 200 adds 99, and a destination of 180 ends at 255
    // rather than wrapping round.
    const int p = (255 - t) * a;
    for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(std::min(255, d[k] + ((p * s[k]) >> 16)));
  } else if constexpr (O == Op::Lighten) {
    // Here the plane byte is a strength, the reverse of the transparency above: 0 changes nothing
    // and higher values move the pixel towards white. A destination of 100 with byte 128 becomes
    // 100 + (155 * 128 >> 8) = 177.
    if (t == 0) return;
    for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(d[k] + ((255 - d[k]) * t >> 8));
  } else {
    // The plane byte is the share of light that remains: 128 turns 200 into 100 and 0 gives black.
    // 255 returns early, since multiplying by it and shifting would still darken the pixel a
    // little.
    if (t == 255) return;
    for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(d[k] * t >> 8);
  }
}

// Kind 2 along a row, unmirrored: runs of opaque pixels are copied whole
// and runs of clear ones passed over, eight plane bytes at a time.
inline void AlphaRow(uint8_t* d, const uint8_t* s, const uint8_t* t, int n) {
  // Pixels before j are finished. Each pass handles a run or a single pixel, so j always moves on,
  // and the result equals Put<Op::Alpha> applied to every pixel. The plane is read through memcpy
  // because t + k need not be aligned for a 64-bit load.
  int j = 0;
  while (j < n) {
    int k = j;
    uint64_t word;
    while (k + 8 <= n && (std::memcpy(&word, t + k, 8), word == 0)) k += 8;
    while (k < n && t[k] == 0) ++k;
    if (k > j) {
      std::memcpy(d + j * 3, s + j * 3, static_cast<size_t>(k - j) * 3);
      j = k;
      continue;
    }
    while (k + 8 <= n && (std::memcpy(&word, t + k, 8), word == ~uint64_t{0})) k += 8;
    while (k < n && t[k] == 255) ++k;
    if (k > j) {
      j = k;
      continue;
    }
    // Reached only for a byte that is neither 0 nor 255, so this is always a real blend.
    Put<Op::Alpha>(d + j * 3, s + j * 3, t[j], 0, 0);
    ++j;
  }
}

// The one loop of every plain blitter: the kind's source and pixel
// operation and the mirror mode are fixed at compile time.
template <Source S, Op O, int M>
void Plain(CImage* dest, const CImage* src, int x, int y, const uint8_t* table, int opacity, const CRect* clip) {
  // Bit 0 of the mode mirrors left to right, bit 1 top to bottom, and 3 does both.
  constexpr bool mirrorX = (M & 1) != 0, mirrorY = (M & 2) != 0;
  Area a;
  SourceView view;
  if (!DestinationUsable(dest) || !src || !ClipArea(*dest, *src, x, y, clip, 0, a)) return;
  if (!ViewSource(*src, S, UsesPlane(O), table, view)) return;
  const int w = src->width, h = src->height;
  const int step = mirrorX ? -1 : 1;
  // Only the low eight bits count, so 256 acts as 0 and full strength is 255.
  const int alpha = opacity & 255;
  const uint32_t key = static_cast<uint32_t>(src->key);
  uint8_t* destRow = dest->GetPixels() + static_cast<std::ptrdiff_t>(a.dy) * dest->GetPitch() + a.dx * 3;
  for (int i = 0; i < a.ch; ++i, destRow += dest->GetPitch()) {
    // Mirroring changes only where the source is read; the destination is always walked from left
    // to right and downwards. In a picture 20 wide with 5 columns cut off on the left, the
    // mirrored row starts at source column 14 and steps back.
    const int v = mirrorY ? h - 1 - (a.sy + i) : a.sy + i;
    const int u = mirrorX ? w - 1 - a.sx : a.sx;
    constexpr int srcBytes = S == Source::Rgb ? 3 : 1;
    const uint8_t* s = view.rows ? view.rows + static_cast<std::ptrdiff_t>(v) * view.pitch + u * srcBytes : nullptr;
    const uint8_t* t = view.plane ? view.plane + static_cast<std::ptrdiff_t>(v) * w + u : nullptr;
    uint8_t* d = destRow;
    // A row mirrored only vertically still runs forwards, so it can be copied whole as well. The
    // rows of source and destination must not overlap, as memcpy requires.
    if constexpr (S == Source::Rgb && O == Op::Copy && !mirrorX) {
      std::memcpy(d, s, static_cast<size_t>(a.cw) * 3);
      continue;
    }
    if constexpr (S == Source::Rgb && O == Op::Alpha && !mirrorX) {
      AlphaRow(d, s, t, a.cw);
      continue;
    }
    for (int j = 0; j < a.cw; ++j, d += 3) {
      // Stays null for Source::None; that is allowed because Lighten and Shadow do not look at the
      // colour.
      const uint8_t* colour = nullptr;
      if constexpr (S == Source::Rgb) {
        colour = s;
        s += 3 * step;
      } else if constexpr (S == Source::Table) {
        colour = view.lookup + *s * 4;
        s += step;
      } else if constexpr (S == Source::Palette) {
        colour = view.lookup + *s * 3;
        s += step;
      }
      int tByte = 0;
      if constexpr (UsesPlane(O)) {
        tByte = *t;
        t += step;
      }
      Put<O>(d, colour, tByte, alpha, key);
    }
  }
}

// The sub-pixel pixel rules of kinds 2, 3, 13 and 14.
enum class SubOp { Alpha, AlphaOpacity, Lighten, Shadow };

// Draws the picture shifted by a fraction of a pixel: each result mixes a base pixel with its
// neighbours across, down and diagonal. The shrink of 1 given to ClipArea keeps those neighbours
// inside the picture in all four mirror modes; a mirrored row, for instance, ends at source column
// 1 and reads column 0 as its neighbour.
template <SubOp O, int M>
void Subpixel(CImage* dest, const CImage* src, int x, int y, int fx, int fy, int opacity, const CRect* clip) {
  constexpr bool mirrorX = (M & 1) != 0, mirrorY = (M & 2) != 0;
  constexpr bool colour = O == SubOp::Alpha || O == SubOp::AlphaOpacity;
  Area a;
  SourceView view;
  if (!DestinationUsable(dest) || !src || !ClipArea(*dest, *src, x, y, clip, 1, a)) return;
  if (!ViewSource(*src, colour ? Source::Rgb : Source::None, true, nullptr, view)) return;
  const int w = src->width, h = src->height;
  const int step = mirrorX ? -1 : 1;
  // The neighbour sampled across follows the mirror for every kind: the next
  // source column in the direction the row is walked. (Taking the right-hand
  // column of a mirrored row blends with a pixel outside the picture and reads
  // one byte past the last row.)
  constexpr int cs = mirrorX ? -1 : 1;
  // The row below on the screen is the previous source row when the picture is mirrored
  // vertically.
  constexpr int rs = mirrorY ? -1 : 1;
  fx &= 255;
  fy &= 255;
  // The weights of the base pixel, the one across, the one down and the diagonal one. They always
  // add up to 65536, so the shift by 16 restores the scale and four equal bytes come out
  // unchanged. With fx = 64 and fy = 128 they are 8192, 24576, 8192 and 24576. The base pixel
  // gains weight as fx and fy grow: at 0 and 0 only the diagonal neighbour counts.
  const int w00 = fx * fy, w10 = (256 - fx) * fy, w01 = fx * (256 - fy), w11 = (256 - fx) * (256 - fy);
  const int alpha = opacity & 255;
  const std::ptrdiff_t planeDown = static_cast<std::ptrdiff_t>(rs) * w;
  const std::ptrdiff_t colourDown = static_cast<std::ptrdiff_t>(rs) * view.pitch;
  uint8_t* destRow = dest->GetPixels() + static_cast<std::ptrdiff_t>(a.dy) * dest->GetPitch() + a.dx * 3;
  for (int i = 0; i < a.ch; ++i, destRow += dest->GetPitch()) {
    const int v = mirrorY ? h - 1 - (a.sy + i) : a.sy + i;
    const int u = mirrorX ? w - 1 - a.sx : a.sx;
    const uint8_t* t = view.plane + static_cast<std::ptrdiff_t>(v) * w + u;
    const uint8_t* c = colour ? view.rows + static_cast<std::ptrdiff_t>(v) * view.pitch + u * 3 : nullptr;
    uint8_t* d = destRow;
    for (int j = 0; j < a.cw; ++j, d += 3, t += step) {
      // The sum is at most 65536 * 255, which fits an int. Rounding is downwards, so 255 comes out
      // only when every neighbour with a weight is 255, while 0 can also come from a faint
      // mixture.
      const int sampled = (w00 * t[0] + w10 * t[cs] + w01 * t[planeDown] + w11 * t[planeDown + cs]) >> 16;
      if constexpr (O == SubOp::Lighten) {
        if (sampled == 0) continue;
        // Unlike the plain Lighten, this one scales the strength by the opacity.
        const int m = sampled * alpha;
        for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(d[k] + ((255 - d[k]) * m >> 16));
      } else if constexpr (O == SubOp::Shadow) {
        if (sampled == 255) continue;
        for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(d[k] * t[0] >> 8);
      } else {
        const uint8_t* p = c;
        // Moves on before the early exits below; otherwise a skipped pixel would leave the colour
        // one column behind the plane, which the loop header advances.
        c += 3 * step;
        if (sampled == 255) continue;
        if (O == SubOp::Alpha && sampled == 0) {
          d[0] = p[0];  // the base pixel itself, not the blend of four
          d[1] = p[1];
          d[2] = p[2];
          continue;
        }
        const int m = (255 - sampled) * alpha;
        for (int k = 0; k < 3; ++k) {
          // The four colours are mixed by position alone, without regard to their own plane bytes,
          // so the colour stored under a clear pixel still shows at the picture's edges.
          const int cc = (w00 * p[k] + w10 * p[cs * 3 + k] + w01 * p[colourDown + k] +
                          w11 * p[colourDown + cs * 3 + k]) >> 16;
          if constexpr (O == SubOp::Alpha) {
            d[k] = static_cast<uint8_t>(cc + ((d[k] - cc) * sampled >> 8));
          } else {
            d[k] = static_cast<uint8_t>(d[k] + ((cc - d[k]) * m >> 16));
          }
        }
      }
    }
  }
}

using PlainFn = void (*)(CImage*, const CImage*, int, int, const uint8_t*, int, const CRect*);
using SubpixelFn = void (*)(CImage*, const CImage*, int, int, int, int, int, const CRect*);

// Names all four mirror variants, so each is compiled, and picks one by the low two bits of the
// mode; a mode of 4 is therefore the same as 0.
template <Source S, Op O>
PlainFn PlainFor(int mirror) {
  static constexpr PlainFn fns[4] = {Plain<S, O, 0>, Plain<S, O, 1>, Plain<S, O, 2>, Plain<S, O, 3>};
  return fns[mirror & 3];
}

template <SubOp O>
SubpixelFn SubpixelFor(int mirror) {
  static constexpr SubpixelFn fns[4] = {Subpixel<O, 0>, Subpixel<O, 1>, Subpixel<O, 2>, Subpixel<O, 3>};
  return fns[mirror & 3];
}

// The only place that ties a kind number to a source and an operation. Op::AddAlphaOpacity has no
// kind here and is reached through BlitAddAlphaOpacity alone. A kind without a case gives null,
// which the callers pass on as false.
PlainFn PlainBlitter(int kind, int mirror) {
  switch (kind) {
    case KIND_COPY: return PlainFor<Source::Rgb, Op::Copy>(mirror);
    case KIND_KEYED: return PlainFor<Source::Rgb, Op::Keyed>(mirror);
    case KIND_ALPHA: return PlainFor<Source::Rgb, Op::Alpha>(mirror);
    case KIND_ALPHA_OPACITY: return PlainFor<Source::Rgb, Op::AlphaOpacity>(mirror);
    case KIND_OPACITY: return PlainFor<Source::Rgb, Op::Opacity>(mirror);
    case KIND_KEYED_OPACITY: return PlainFor<Source::Rgb, Op::KeyedOpacity>(mirror);
    case KIND_TABLE_ALPHA_OPACITY: return PlainFor<Source::Table, Op::AlphaOpacity>(mirror);
    case KIND_TABLE_ALPHA: return PlainFor<Source::Table, Op::Alpha>(mirror);
    case KIND_LIGHTEN: return PlainFor<Source::None, Op::Lighten>(mirror);
    case KIND_SHADOW: return PlainFor<Source::None, Op::Shadow>(mirror);
    case KIND_PAL_COPY: return PlainFor<Source::Palette, Op::Copy>(mirror);
    case KIND_PAL_OPACITY: return PlainFor<Source::Palette, Op::Opacity>(mirror);
    case KIND_PAL_KEYED: return PlainFor<Source::Palette, Op::Keyed>(mirror);
    case KIND_PAL_KEYED_OPACITY: return PlainFor<Source::Palette, Op::KeyedOpacity>(mirror);
    case KIND_PAL_ALPHA: return PlainFor<Source::Palette, Op::Alpha>(mirror);
    case KIND_PAL_ALPHA_OPACITY: return PlainFor<Source::Palette, Op::AlphaOpacity>(mirror);
    default: return nullptr;
  }
}

// Only four kinds can be drawn at fractions of a pixel, so a caller that goes by number should ask
// HasSubpixelBlitter or look at the result of BlitSubpixelKind.
SubpixelFn SubpixelBlitter(int kind, int mirror) {
  switch (kind) {
    case KIND_ALPHA: return SubpixelFor<SubOp::Alpha>(mirror);
    case KIND_ALPHA_OPACITY: return SubpixelFor<SubOp::AlphaOpacity>(mirror);
    case KIND_LIGHTEN: return SubpixelFor<SubOp::Lighten>(mirror);
    case KIND_SHADOW: return SubpixelFor<SubOp::Shadow>(mirror);
    default: return nullptr;
  }
}

}  // namespace

bool HasPlainBlitter(int kind) { return PlainBlitter(kind, 0) != nullptr; }
bool HasSubpixelBlitter(int kind) { return SubpixelBlitter(kind, 0) != nullptr; }

// True means that the kind exists, not that anything was drawn: a picture wholly outside the clip
// or an unusable source also gives true. The table matters only to the table kinds and the opacity
// only to those that have one; the others ignore them.
bool BlitKind(int kind, int mirror, CImage* dest, const CImage* src, int x, int y, const uint8_t* table,
              int opacity, const CRect* clip) {
  PlainFn fn = PlainBlitter(kind, mirror);
  if (fn) fn(dest, src, x, y, table, opacity, clip);
  return fn != nullptr;
}

bool BlitSubpixelKind(int kind, int mirror, CImage* dest, const CImage* src, int x, int y, int fx, int fy,
                      int opacity, const CRect* clip) {
  SubpixelFn fn = SubpixelBlitter(kind, mirror);
  if (fn) fn(dest, src, x, y, fx, fy, opacity, clip);
  return fn != nullptr;
}

// The rectangle includes its right and bottom edges and may reach beyond the image: columns -5 to
// 9 first give a width of 15, then 10 after the cut at 0. An inverted rectangle or one wholly
// outside gives a size of zero or less and fills nothing.
void FillRect24(CImage* dest, int32_t colour, const CRect& rect) {
  if (!DestinationUsable(dest)) return;
  const int w = dest->width, h = dest->height;
  int cw = rect.right < w ? rect.right - rect.left + 1 : w - rect.left;
  int ch = rect.bottom < h ? rect.bottom - rect.top + 1 : h - rect.top;
  int left = rect.left, top = rect.top;
  if (left < 0) {
    cw += left;
    left = 0;
  }
  if (top < 0) {
    ch += top;
    top = 0;
  }
  if (cw <= 0 || ch <= 0) return;
  const uint8_t c[3] = {static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 8),
                        static_cast<uint8_t>(colour >> 16)};
  uint8_t* row = dest->GetPixels() + static_cast<std::ptrdiff_t>(top) * dest->GetPitch() + left * 3;
  // The first row pixel by pixel, the others copied from it.
  for (int j = 0; j < cw; ++j) std::memcpy(row + j * 3, c, 3);
  // Only the filled width is copied, so pixels beside the rectangle and any padding at the row's
  // end stay untouched.
  for (int i = 1; i < ch; ++i) std::memcpy(row + static_cast<std::ptrdiff_t>(i) * dest->GetPitch(), row, cw * 3u);
}

void FillImage(CImage* dest, int32_t colour) {
  // The null test has to come here, since the size is read before FillRect24 can make its own
  // check.
  if (dest) FillRect24(dest, colour, CRect(0, 0, static_cast<int16_t>(dest->width - 1), static_cast<int16_t>(dest->height - 1)));
}

// The named blitters.
#define SELVO_PLAIN_FAMILY(Name, S, O, PARAMS, TABLE, OPACITY)                                           \
  void Name(CImage* dest, const CImage* src, int x, int y PARAMS) {                                    \
    Plain<Source::S, Op::O, 0>(dest, src, x, y, TABLE, OPACITY, clip);                                 \
  }                                                                                                    \
  void Name##MirrorX(CImage* dest, const CImage* src, int x, int y PARAMS) {                           \
    Plain<Source::S, Op::O, 1>(dest, src, x, y, TABLE, OPACITY, clip);                                 \
  }                                                                                                    \
  void Name##MirrorY(CImage* dest, const CImage* src, int x, int y PARAMS) {                           \
    Plain<Source::S, Op::O, 2>(dest, src, x, y, TABLE, OPACITY, clip);                                 \
  }                                                                                                    \
  void Name##MirrorXY(CImage* dest, const CImage* src, int x, int y PARAMS) {                          \
    Plain<Source::S, Op::O, 3>(dest, src, x, y, TABLE, OPACITY, clip);                                 \
  }
// Each parameter list begins with its comma, so that the family macros can put it straight after
// their last fixed parameter.
#define SELVO_CLIP , const CRect* clip
#define SELVO_OPACITY_CLIP , int opacity, const CRect* clip
#define SELVO_TABLE_CLIP , const uint8_t* table, const CRect* clip
#define SELVO_TABLE_OPACITY_CLIP , const uint8_t* table, int opacity, const CRect* clip
// Each line defines four functions, the plain name and its MirrorX, MirrorY and MirrorXY forms.
// The 0 stands where the operation reads no opacity, and nullptr where the source needs no table.
SELVO_PLAIN_FAMILY(BlitCopy, Rgb, Copy, SELVO_CLIP, nullptr, 0)
SELVO_PLAIN_FAMILY(BlitKeyed, Rgb, Keyed, SELVO_CLIP, nullptr, 0)
SELVO_PLAIN_FAMILY(BlitAlpha, Rgb, Alpha, SELVO_CLIP, nullptr, 0)
SELVO_PLAIN_FAMILY(BlitAlphaOpacity, Rgb, AlphaOpacity, SELVO_OPACITY_CLIP, nullptr, opacity)
SELVO_PLAIN_FAMILY(BlitOpacity, Rgb, Opacity, SELVO_OPACITY_CLIP, nullptr, opacity)
SELVO_PLAIN_FAMILY(BlitKeyedOpacity, Rgb, KeyedOpacity, SELVO_OPACITY_CLIP, nullptr, opacity)
SELVO_PLAIN_FAMILY(BlitTableAlphaOpacity, Table, AlphaOpacity, SELVO_TABLE_OPACITY_CLIP, table, opacity)
SELVO_PLAIN_FAMILY(BlitTableAlpha, Table, Alpha, SELVO_TABLE_CLIP, table, 0)
SELVO_PLAIN_FAMILY(BlitLighten, None, Lighten, SELVO_CLIP, nullptr, 0)
SELVO_PLAIN_FAMILY(BlitShadow, None, Shadow, SELVO_CLIP, nullptr, 0)
SELVO_PLAIN_FAMILY(BlitPalCopy, Palette, Copy, SELVO_CLIP, nullptr, 0)
SELVO_PLAIN_FAMILY(BlitPalOpacity, Palette, Opacity, SELVO_OPACITY_CLIP, nullptr, opacity)
SELVO_PLAIN_FAMILY(BlitPalKeyed, Palette, Keyed, SELVO_CLIP, nullptr, 0)
SELVO_PLAIN_FAMILY(BlitPalKeyedOpacity, Palette, KeyedOpacity, SELVO_OPACITY_CLIP, nullptr, opacity)
SELVO_PLAIN_FAMILY(BlitPalAlpha, Palette, Alpha, SELVO_CLIP, nullptr, 0)
SELVO_PLAIN_FAMILY(BlitPalAlphaOpacity, Palette, AlphaOpacity, SELVO_OPACITY_CLIP, nullptr, opacity)

void BlitAddAlphaOpacity(CImage* dest, const CImage* src, int x, int y, int opacity, const CRect* clip) {
  // Exists unmirrored only; other mirror modes would need further instances of Plain.
  Plain<Source::Rgb, Op::AddAlphaOpacity, 0>(dest, src, x, y, nullptr, opacity, clip);
}

// The sub-pixel counterpart of the family macro above, with the two fractions added and no table,
// since these rules read 24-bit colour or the plane alone.
#define SELVO_SUBPIXEL_FAMILY(Name, O, PARAMS, OPACITY)                                                  \
  void Name(CImage* dest, const CImage* src, int x, int y, int fx, int fy PARAMS) {                    \
    Subpixel<SubOp::O, 0>(dest, src, x, y, fx, fy, OPACITY, clip);                                    \
  }                                                                                                    \
  void Name##MirrorX(CImage* dest, const CImage* src, int x, int y, int fx, int fy PARAMS) {           \
    Subpixel<SubOp::O, 1>(dest, src, x, y, fx, fy, OPACITY, clip);                                    \
  }                                                                                                    \
  void Name##MirrorY(CImage* dest, const CImage* src, int x, int y, int fx, int fy PARAMS) {           \
    Subpixel<SubOp::O, 2>(dest, src, x, y, fx, fy, OPACITY, clip);                                    \
  }                                                                                                    \
  void Name##MirrorXY(CImage* dest, const CImage* src, int x, int y, int fx, int fy PARAMS) {          \
    Subpixel<SubOp::O, 3>(dest, src, x, y, fx, fy, OPACITY, clip);                                    \
  }
// The 255 fills the opacity parameter for the two rules whose result does not depend on it.
SELVO_SUBPIXEL_FAMILY(BlitSubpixelAlpha, Alpha, SELVO_CLIP, 255)
SELVO_SUBPIXEL_FAMILY(BlitSubpixelAlphaOpacity, AlphaOpacity, SELVO_OPACITY_CLIP, opacity)
SELVO_SUBPIXEL_FAMILY(BlitSubpixelLighten, Lighten, SELVO_OPACITY_CLIP, opacity)
SELVO_SUBPIXEL_FAMILY(BlitSubpixelShadow, Shadow, SELVO_CLIP, 255)
