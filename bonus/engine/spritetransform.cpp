/*
 * Shows pictures turned and scaled by walking over the target pixels and reading the source
 * through the inverse transform, so the turn leaves no holes between pixels. A SpriteTransform
 * needs ComputeCoefficients and then ComputeBounds before a renderer can use it. The two Render
 * functions fill a cache image with colour and transparency for later blits, while the two Draw
 * functions mix samples straight into a target; all four go through Walk and differ in what they
 * do per pixel. Scales count in 1/256, sines and source positions in 1/65536, and transparency
 * runs from 0, opaque, to 255, clear.
 */
#include "bonus/engine/spritetransform.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

struct SineTable {
  SineTable() {
    // The cast truncates, so at thirty degrees, where the product is about 32768, the last bit of
    // std::sin would decide between 32767 and 32768. The entries set below do not depend on it.
    for (int i = 0; i < 360; ++i) entry[i] = static_cast<int32_t>(std::sin(i * 3.14159265358979323846 / 180.0) * 65536.0);
    // The thirty-degree points as the table has always held them.
    entry[30] = entry[150] = 32767;
    entry[210] = -32767;
    entry[330] = -32768;
    entry[180] = 0;
  }
  int32_t entry[360];
};

const SineTable& Table() {
  // Built on the first call and shared from then on.
  static const SineTable table;
  return table;
}

// A picture's stores as the renderers read them: 24-bit colour rows and an
// optional transparency plane (a picture without one is opaque).
struct View {
  const uint8_t* colour = nullptr;
  // Bytes from one colour row to the next; the plane has no pitch of its own and uses w.
  int pitch = 0;
  const uint8_t* plane = nullptr;
  int w = 0, h = 0;
};

bool ViewOf(const CImage& image, View& v) {
  v.colour = image.GetPixels();
  v.pitch = image.GetPitch();
  v.plane = image.GetAlpha();
  v.w = image.width;
  v.h = image.height;
  if (!v.colour || image.GetBytesPerPixel() != 3 || image.format == 12 || v.w <= 0 || v.h <= 0) return false;
  // The store must hold one row and one pixel more than the picture: 10 by 10 at pitch 30 needs 30
  // * 11 + 3 = 333 bytes, and its plane 10 * 11 + 1 = 111. The view is already filled in when this
  // fails, so callers must go by the result.
  if (image.pixels && image.pixels->size < int64_t{v.pitch} * (v.h + 1) + 3) return false;
  if (v.plane && image.alpha && image.alpha->size < int64_t{v.w} * (v.h + 1) + 1) return false;
  return true;
}

// f is 0 to 255, so b is approached but not always reached: from 0 to 255 at f = 255 gives 254.
// The shift rounds down, so from 10 to 9 any f above 0 gives 9.
inline int Lerp(int a, int b, int f) { return a + ((f * (b - a)) >> 8); }

// Colour channels 0..2 and the transparency 3, bilinear at (sx + fx, sy + fy).
inline void Bilinear(const View& v, int sx, int sy, int fx, int fy, int out[4]) {
  // Reads the pixel, its right neighbour and the two below, so the caller must keep sx below w - 1
  // and sy below h - 1.
  const uint8_t* c0 = v.colour + static_cast<std::ptrdiff_t>(sy) * v.pitch + sx * 3;
  const uint8_t* c1 = c0 + v.pitch;
  for (int k = 0; k < 3; ++k) out[k] = Lerp(Lerp(c0[k], c0[3 + k], fx), Lerp(c1[k], c1[3 + k], fx), fy);
  if (v.plane) {
    const uint8_t* t0 = v.plane + static_cast<std::ptrdiff_t>(sy) * v.w + sx;
    const uint8_t* t1 = t0 + v.w;
    out[3] = Lerp(Lerp(t0[0], t0[1], fx), Lerp(t1[0], t1[1], fx), fy);
  } else {
    out[3] = 0;
  }
}

// f, f2 and f3 are the fraction, its square and its cube in 1/256; the k terms are six times too
// large, hence the division. At f = 0 the result is p1. It can leave the byte range: 0, 255, 255,
// 0 at f = 128 gives 255 + 318 / 6 = 308, so the caller clamps.
inline int Cubic(int p0, int p1, int p2, int p3, int f, int f2, int f3) {
  const int a = p0 - p1, b = p2 - p1, c = p3 - p1;
  const int k1 = -3 * a + 6 * b - c, k2 = 3 * (a + b), k3 = -a - 3 * b + c;
  return p1 + ((k1 * f + k2 * f2 + k3 * f3) >> 8) / 6;
}

// The source walk: for target pixel (j, i) of a block whose top-left
// corresponds to the offset (ox, oy) from the centre, the integer source
// position and its fractions.
template <class PerPixel>
void Walk(const SpriteTransform& t, int ox, int oy, int cols, int rows, PerPixel perPixel) {
  // The products are 64 bits wide because an offset times a 16.16 coefficient can overflow 32.
  // From here on each pixel and each row costs only additions.
  int64_t rowAx = int64_t{ox} * t.ixc - int64_t{oy} * t.ixs;
  int64_t rowAy = int64_t{ox} * t.iys + int64_t{oy} * t.iyc;
  for (int i = 0; i < rows; ++i) {
    int64_t ax = rowAx, ay = rowAy;
    for (int j = 0; j < cols; ++j) {
      // The shift rounds down and the mask keeps the fraction positive, so the two agree left of
      // the centre too: -0.25 is -16384, which gives position -1 and fraction 192, or -1 +
      // 192/256.
      perPixel(i, j, static_cast<int>(ax >> 16) + t.centreX, static_cast<int>(ay >> 16) + t.centreY,
               static_cast<int>((ax >> 8) & 255), static_cast<int>((ay >> 8) & 255));
      ax += t.ixc;
      ay += t.iys;
    }
    rowAx -= t.ixs;
    rowAy += t.iyc;
  }
}

// The cache as the renderers write it; false when it cannot take a render.
bool CacheTarget(CImage& cache, uint8_t*& colour, uint8_t*& plane) {
  colour = cache.GetPixels();
  plane = cache.GetAlpha();
  return colour && plane && cache.GetBytesPerPixel() == 3 && cache.width > 0 && cache.height > 0;
}

inline void Put(uint8_t* colour, uint8_t* plane, const int value[4]) {
  colour[0] = static_cast<uint8_t>(value[0]);
  colour[1] = static_cast<uint8_t>(value[1]);
  colour[2] = static_cast<uint8_t>(value[2]);
  *plane = static_cast<uint8_t>(value[3]);
}

template <class Sample>
void Render(const SpriteTransform& t, CImage& cache, Sample sample) {
  uint8_t *colour, *plane;
  if (!CacheTarget(cache, colour, plane)) return;
  // Wider scales than the cache was sized for are cut to it.
  const int cols = std::min<int>(t.BoundsWidth(), cache.width), rows = std::min<int>(t.BoundsHeight(), cache.height);
  const int pitch = cache.GetPitch();
  Walk(t, t.bounds.left - t.centreX, t.bounds.top - t.centreY, cols, rows,
       [&](int i, int j, int sx, int sy, int fx, int fy) {
         // Transparent black, which stays when the sampler returns without writing because the
         // position lies outside the picture.
         int value[4] = {0, 0, 0, 255};
         sample(sx, sy, fx, fy, value);
         Put(colour + static_cast<std::ptrdiff_t>(i) * pitch + j * 3, plane + static_cast<std::ptrdiff_t>(i) * cache.width + j,
             value);
       });
}

// The direct drawing shared by blend and add: the area cut as each one
// cuts it, then to the target itself.
struct DirectArea {
  int x, y, srcLeft, srcTop, cols, rows;
};

// The area's left and top edges: the source start moves with them.
void CutLeftTop(const CRect& clip, DirectArea& a) {
  if (a.x < clip.left) {
    // Columns cut on the left must be skipped in the source as well, or the picture would slide: x
    // = -5 with 20 columns and a clip at 0 becomes x = 0, srcLeft + 5 and 15 columns.
    a.srcLeft += clip.left - a.x;
    a.cols -= clip.left - a.x;
    a.x = clip.left;
  }
  if (a.y < clip.top) {
    a.srcTop += clip.top - a.y;
    a.rows -= clip.top - a.y;
    a.y = clip.top;
  }
}

bool TargetUsable(CImage& target) {
  return target.GetPixels() && target.GetBytesPerPixel() == 3 && target.width > 0 && target.height > 0;
}

bool CutToTarget(const CImage& target, DirectArea& a) {
  // An area given by the caller may itself reach past the target, so this cut guards the pixel
  // writes whatever the clip was. False means nothing is left to draw.
  if (a.x < 0) {
    a.srcLeft -= a.x;
    a.cols += a.x;
    a.x = 0;
  }
  if (a.y < 0) {
    a.srcTop -= a.y;
    a.rows += a.y;
    a.y = 0;
  }
  a.cols = std::min(a.cols, target.width - a.x);
  a.rows = std::min(a.rows, target.height - a.y);
  return a.cols > 0 && a.rows > 0;
}

template <class Combine>
void DrawDirect(const SpriteTransform& t, const View& v, CImage& target, const DirectArea& a, Combine combine) {
  const int pitch = target.GetPitch();
  uint8_t* origin = target.GetPixels() + static_cast<std::ptrdiff_t>(a.y) * pitch + a.x * 3;
  Walk(t, a.srcLeft - t.centreX, a.srcTop - t.centreY, a.cols, a.rows,
       [&](int i, int j, int sx, int sy, int fx, int fy) {
         // Bilinear needs a right and a lower neighbour, so positions in the last column or row
         // draw nothing.
         if (sx < 0 || sy < 0 || sx >= v.w - 1 || sy >= v.h - 1) return;
         int value[4];
         Bilinear(v, sx, sy, fx, fy, value);
         const int strength = 255 - value[3];
         if (strength > 0) combine(origin + static_cast<std::ptrdiff_t>(i) * pitch + j * 3, value, strength);
       });
}

}  // namespace

// Adding 360 after the first remainder brings negative angles into the table: -90 reads entry 270.
int32_t SinFixed(int32_t degrees) { return Table().entry[((degrees % 360) + 360) % 360]; }
int32_t CosFixed(int32_t degrees) { return SinFixed(degrees + 90); }

uint32_t IntSqrt(uint32_t v) {
  if (v == 0) return 0;
  // Scales v up by an even number of bits so that the first guess is good enough for three
  // averaging steps. s is half the bits added, to undo the scaling in the root, plus 1 for the
  // halving of the last average. For 2500, v grows by 18 bits, s is 10 and the result 51200 >> 10
  // = 50.
  uint32_t s = 1;
  if (v < 0x8000u) {
    v <<= 16;
    s += 8;
  }
  if (v < 0x800000u) {
    v <<= 8;
    s += 4;
  }
  if (v < 0x8000000u) {
    v <<= 4;
    s += 2;
  }
  if (v < 0x20000000u) {
    v <<= 2;
    s += 1;
  }
  uint32_t r = v >> 15;
  r = (r + v / r) >> 1;
  r = (r + v / r) >> 1;
  return (r + v / r) >> s;
}

void SpriteTransform::ComputeCoefficients() {
  // A scale of 0 would divide by zero: the smallest scale stands in.
  const int64_t s = std::max(scale, 1), sx = std::max(scaleX, 1), sy = std::max(scaleY, 1);
  // The picture turns by the opposite angle; 360 itself wraps to entry 0 in the table.
  const int theta = 360 - angle;
  const int64_t sine = SinFixed(theta), cosine = CosFixed(theta);
  invScale = static_cast<int32_t>(65536 / s);
  // The i coefficients lead from target to source and divide by the scales; the f ones lead from
  // source to target and multiply. At angle 0, scale 256 and scaleX 128, ixc is 131072, two source
  // pixels per target pixel, and fxc is 32768, half a target pixel per source pixel.
  ixc = static_cast<int32_t>(((cosine << 8) / sx) * invScale >> 8);
  iyc = static_cast<int32_t>(((cosine << 8) / sy) * invScale >> 8);
  ixs = static_cast<int32_t>(((sine << 8) / sx) * invScale >> 8);
  iys = static_cast<int32_t>(((sine << 8) / sy) * invScale >> 8);
  fxc = static_cast<int32_t>(((cosine * sx) >> 8) * s >> 8);
  fyc = static_cast<int32_t>(((cosine * sy) >> 8) * s >> 8);
  fxs = static_cast<int32_t>(((sine * sx) >> 8) * s >> 8);
  fys = static_cast<int32_t>(((sine * sy) >> 8) * s >> 8);
}

void SpriteTransform::ComputeBounds(int w, int h) {
  centreX = w / 2;
  centreY = h / 2;
  // The four corners are sent through the forward coefficients, so these must be up to date. A 40
  // by 20 picture at 90 degrees and full scale has its centre at 20, 10 and gets the bounds 10,
  // -10, 31, 31; the + 1 covers a corner that ends inside a pixel.
  if (angle != 0) {
    int64_t minX = INT64_MAX, minY = INT64_MAX, maxX = INT64_MIN, maxY = INT64_MIN;
    const int corners[4][2] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
    for (const auto& corner : corners) {
      const int64_t dx = corner[0] - centreX, dy = corner[1] - centreY;
      const int64_t x = dx * fxc + dy * fys + (int64_t{centreX} << 16);
      const int64_t y = -dx * fxs + dy * fyc + (int64_t{centreY} << 16);
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
    bounds.Set(static_cast<int16_t>(minX >> 16), static_cast<int16_t>(minY >> 16), static_cast<int16_t>((maxX >> 16) + 1),
               static_cast<int16_t>((maxY >> 16) + 1));
  } else {
    // The shift by 9 undoes the scale's 8 bits and halves. A width of 100 with scaleX 128 and
    // scale 256 gives 50 and then 25, so the bounds run from 25 to 75 about the centre 50.
    const int64_t hw = ((int64_t{w} * scaleX) >> 8) * scale >> 9;
    const int64_t hh = ((int64_t{h} * scaleY) >> 8) * scale >> 9;
    bounds.Set(static_cast<int16_t>(centreX - hw), static_cast<int16_t>(centreY - hh), static_cast<int16_t>(centreX + hw),
               static_cast<int16_t>(centreY + hh));
  }
}

void RenderRotatedBilinear(const SpriteTransform& t, const CImage& picture, CImage& cache) {
  View v;
  if (!ViewOf(picture, v)) return;
  Render(t, cache, [&](int sx, int sy, int fx, int fy, int value[4]) {
    if (sx < 0 || sy < 0 || sx >= v.w - 1 || sy >= v.h - 1) return;  // transparent black
    Bilinear(v, sx, sy, fx, fy, value);
  });
}

void RenderRotatedBicubic(const SpriteTransform& t, const CImage& picture, CImage& cache) {
  View v;
  if (!ViewOf(picture, v)) return;
  Render(t, cache, [&](int sx, int sy, int fx, int fy, int value[4]) {
    // The samples run from sx to sx + 3 and sy to sy + 3, so the last base position is w - 4 or h
    // - 4. Nearer the edge the pixel stays transparent.
    if (sx < 0 || sy < 0 || sx >= v.w - 3 || sy >= v.h - 3) return;
    const int fx2 = (fx * fx) >> 8, fx3 = (fx2 * fx) >> 8, fy2 = (fy * fy) >> 8, fy3 = (fy2 * fy) >> 8;
    for (int k = 0; k < 4; ++k) {
      if (k == 3 && !v.plane) {
        value[3] = 0;
        break;
      }
      int row[4];
      for (int r = 0; r < 4; ++r) {
        int p[4];
        for (int c = 0; c < 4; ++c) {
          p[c] = k < 3 ? v.colour[static_cast<std::ptrdiff_t>(sy + r) * v.pitch + (sx + c) * 3 + k]
                       : v.plane[static_cast<std::ptrdiff_t>(sy + r) * v.w + sx + c];
        }
        // Four rows are reduced along x first, then the four results along y.
        row[r] = Cubic(p[0], p[1], p[2], p[3], fx, fx2, fx3);
      }
      value[k] = std::clamp(Cubic(row[0], row[1], row[2], row[3], fy, fy2, fy3), 0, 255);
    }
  });
}

void DrawRotatedBlend(const SpriteTransform& t, const CImage& picture, CImage& target, int x, int y, int opacity,
                      const CRect* area) {
  View v;
  if (!ViewOf(picture, v) || !TargetUsable(target)) return;
  const CRect clip = area ? *area : CRect(0, 0, target.width, target.height);
  DirectArea a{x, y, t.bounds.left, t.bounds.top, t.BoundsWidth() - 2, t.BoundsHeight() - 2};
  CutLeftTop(clip, a);
  // With x = 10, 50 columns and clip.right = 40 this leaves 29 columns, 10 to 38.
  if (a.x + a.cols >= clip.right) a.cols = clip.right - a.x - 1;
  if (a.y + a.rows >= clip.bottom) a.rows = clip.bottom - a.y - 1;
  if (!CutToTarget(target, a)) return;
  const int alpha = opacity & 255;
  DrawDirect(t, v, target, a, [alpha](uint8_t* d, const int value[4], int strength) {
    // p is at most 65025, just under 65536, so d moves from 100 toward 200 only as far as 199. The
    // result stays between d and the sample and needs no clamp.
    const int p = strength * alpha;
    for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(d[k] + (((value[k] - d[k]) * p) >> 16));
  });
}

void DrawRotatedAdd(const SpriteTransform& t, const CImage& picture, CImage& target, int x, int y, int opacity,
                    const CRect* area) {
  View v;
  if (!ViewOf(picture, v) || !TargetUsable(target)) return;
  const CRect clip = area ? *area : CRect(0, 0, target.width, target.height);
  DirectArea a{x, y, t.bounds.left, t.bounds.top, t.BoundsWidth(), t.BoundsHeight()};
  CutLeftTop(clip, a);
  // The same numbers as in DrawRotatedBlend, x = 10 and clip.right = 40, leave 31 columns here, 10
  // to 40; CutToTarget then holds them inside the target.
  if (a.x + a.cols > clip.right + 1) a.cols = clip.right - a.x + 1;
  if (a.y + a.rows > clip.bottom + 1) a.rows = clip.bottom - a.y + 1;
  if (!CutToTarget(target, a)) return;
  const int alpha = opacity & 255;
  DrawDirect(t, v, target, a, [alpha](uint8_t* d, const int value[4], int strength) {
    const int p = strength * alpha;
    // A sum can pass the byte range and would wrap to a dark value: 200 plus a full-strength 100
    // is 299 and is held at 255.
    for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(std::min(255, d[k] + ((value[k] * p) >> 16)));
  });
}
