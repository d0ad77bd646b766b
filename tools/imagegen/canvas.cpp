/*
 * Draws shapes and text into a buffer that can be several times larger than the picture each way,
 * then averages it down so that edges come out smooth. A Shape is a function that appends the x
 * spans it covers on one scanline y, and a Paint is a function that gives the colour at a point.
 * Draw brings the two together row by row, while Text takes glyph coverage from FreeType instead
 * of spans, and both write through Put. Coordinates are in design units, turned into buffer pixels
 * by the factor k. Pixels makes the final picture from whatever has been drawn so far.
 */
#include "tools/imagegen/canvas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace imagegen {

Colour WithAlpha(Colour c, uint32_t alpha) { return (c & 0xFFFFFFu) | (std::min(alpha, 255u) << 24); }

// Clamping t means callers may pass positions outside their range. The cast to double matters
// because y - x in uint32_t would wrap whenever y is smaller; 200 to 100 at t = 0.25 gives 175.
Colour Mix(Colour a, Colour b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  auto mix = [t](uint32_t x, uint32_t y) {
    return static_cast<uint32_t>(std::lround(x + (static_cast<double>(y) - x) * t));
  };
  return Argb(mix(ChannelA(a), ChannelA(b)), mix(ChannelR(a), ChannelR(b)), mix(ChannelG(a), ChannelG(b)),
              mix(ChannelB(a), ChannelB(b)));
}

// Positive amounts go towards white and negative ones towards black. The target takes c's own
// alpha, so transparency is unchanged.
Colour Shade(Colour c, double amount) {
  return amount >= 0 ? Mix(c, WithAlpha(0xFFFFFF, ChannelA(c)), amount) : Mix(c, WithAlpha(0, ChannelA(c)), -amount);
}

// The weights add up to 100, so pure white stays 255 before shading.
Colour Grey(Colour c, double amount) {
  const uint32_t y = (ChannelR(c) * 30 + ChannelG(c) * 59 + ChannelB(c) * 11) / 100;
  return Shade(Argb(ChannelA(c), y, y, y), amount);
}

Paint Solid(Colour c) {
  return [c](double, double) { return c; };
}

Paint Vertical(Colour top, Colour bottom, double y0, double y1) {
  // When y1 is not above y0 the divisor becomes tiny and Mix clamps the result, leaving a hard
  // step at y0 instead of a division by zero.
  return [=](double, double y) { return Mix(top, bottom, (y - y0) / std::max(1e-9, y1 - y0)); };
}

Paint Horizontal(Colour left, Colour right, double x0, double x1) {
  return [=](double x, double) { return Mix(left, right, (x - x0) / std::max(1e-9, x1 - x0)); };
}

// Repeatable pseudo-random value from 0 to 1 inclusive: the low 24 bits are divided by their
// largest value. The arithmetic is unsigned so that overflow wraps in a defined way, for negative
// coordinates too.
double Hash01(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
  h ^= h >> 13;
  h *= 0x5BD1E995u;
  h ^= h >> 15;
  return (h & 0xFFFFFFu) / 16777215.0;
}

double Noise(double x, double y, double cell, uint32_t seed) {
  const double fx = x / cell, fy = y / cell;
  // floor rather than a plain cast keeps the fraction in 0..1 left of zero: -0.5 falls in cell -1
  // at 0.5, where truncation would give cell 0 at -0.5.
  const double ix = std::floor(fx), iy = std::floor(fy);
  const int32_t x0 = static_cast<int32_t>(ix), y0 = static_cast<int32_t>(iy);
  double tx = fx - ix, ty = fy - iy;
  // Eases the fraction so that the slope is zero at cell borders; straight interpolation would
  // show the grid as creases.
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  const double a = Hash01(x0, y0, seed), b = Hash01(x0 + 1, y0, seed);
  const double c = Hash01(x0, y0 + 1, seed), d = Hash01(x0 + 1, y0 + 1, seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Each octave halves both cell size and weight, and the sum is divided by the total weight to stay
// in 0..1: three octaves weigh 1 + 0.5 + 0.25 = 1.75. octaves must be at least 1, or that total is
// zero.
double Fractal(double x, double y, double cell, uint32_t seed, int octaves) {
  double sum = 0, weight = 0, w = 1;
  for (int i = 0; i < octaves; ++i) {
    sum += Noise(x, y, cell, seed + static_cast<uint32_t>(i) * 977u) * w;
    weight += w;
    w *= 0.5;
    cell *= 0.5;
  }
  return sum / weight;
}

namespace {

// Sorts and merges spans.
void Normalise(Spans& spans) {
  std::sort(spans.begin(), spans.end());
  Spans merged;
  for (const auto& s : spans) {
    if (s.second <= s.first) continue;
    // Sorting by start means only the last merged span can meet the next one. Touching spans join
    // as well: {0,4}, {4,6}, {5,9} become {0,9}.
    if (!merged.empty() && s.first <= merged.back().second)
      merged.back().second = std::max(merged.back().second, s.second);
    else
      merged.push_back(s);
  }
  spans.swap(merged);
}

// a minus b, both normalised.
Spans Subtract(const Spans& a, const Spans& b) {
  Spans out;
  // s is a copy because each cut trims it from the left. {0,10} minus {2,4} and {6,12} emits
  // {0,2}, moves s to {4,10}, emits {4,6} and leaves nothing over.
  for (auto s : a) {
    for (const auto& cut : b) {
      if (cut.second <= s.first || cut.first >= s.second) continue;
      if (cut.first > s.first) out.emplace_back(s.first, cut.first);
      s.first = cut.second;
      if (s.first >= s.second) break;
    }
    if (s.first < s.second) out.push_back(s);
  }
  return out;
}

}  // namespace

Shape RoundRect(double x0, double y0, double x1, double y1, double radius) {
  // Limits the radius to half the shorter side so that opposite corners cannot overlap, and to
  // zero for an inverted rectangle.
  const double r = std::max(0.0, std::min({radius, (x1 - x0) / 2, (y1 - y0) / 2}));
  return [=](double y, Spans& out) {
    if (y < y0 || y >= y1) return;
    double dx = 0;
    const double top = y0 + r, bottom = y1 - r;
    if (y < top || y > bottom) {
      // dy is the distance past the corner's centre line, and dx how far the arc pulls in both
      // ends: with r = 5 and dy = 4, dx is 5 - 3 = 2.
      const double dy = y < top ? top - y : y - bottom;
      dx = r - std::sqrt(std::max(0.0, r * r - dy * dy));
    }
    out.emplace_back(x0 + dx, x1 - dx);
  };
}

Shape Rect(double x0, double y0, double x1, double y1) { return RoundRect(x0, y0, x1, y1, 0); }

Shape Ellipse(double cx, double cy, double rx, double ry) {
  return [=](double y, Spans& out) {
    const double t = (y - cy) / ry;
    if (t <= -1 || t >= 1) return;
    const double half = rx * std::sqrt(1 - t * t);
    out.emplace_back(cx - half, cx + half);
  };
}

Shape Circle(double cx, double cy, double r) { return Ellipse(cx, cy, r, r); }

Shape Polygon(std::vector<std::pair<double, double>> points) {
  return [points = std::move(points)](double y, Spans& out) {
    std::vector<double> xs;
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
      const auto& a = points[i];
      const auto& b = points[(i + 1) % n];
      // An edge includes its lower y and excludes its upper one, so a vertex shared by two edges
      // is not counted twice where the outline passes through. Horizontal edges never match, which
      // also keeps the division below from being by zero.
      if ((a.second <= y && b.second > y) || (b.second <= y && a.second > y))
        xs.push_back(a.first + (y - a.second) * (b.first - a.first) / (b.second - a.second));
    }
    std::sort(xs.begin(), xs.end());
    // Crossings are paired in order, the even-odd rule, so an area the outline encloses twice is
    // left empty.
    for (size_t i = 0; i + 1 < xs.size(); i += 2) out.emplace_back(xs[i], xs[i + 1]);
  };
}

Shape Union(std::vector<Shape> shapes) {
  return [shapes = std::move(shapes)](double y, Spans& out) {
    Spans all;
    for (const Shape& s : shapes) s(y, all);
    Normalise(all);
    out.insert(out.end(), all.begin(), all.end());
  };
}

Shape Stroke(double x0, double y0, double x1, double y1, double width) {
  // With equal end points the normal becomes zero and the polygon vanishes, leaving the two
  // circles as a round dot.
  const double dx = x1 - x0, dy = y1 - y0, len = std::max(1e-9, std::hypot(dx, dy));
  const double nx = -dy / len * width / 2, ny = dx / len * width / 2;
  return Union({Polygon({{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}}),
                Circle(x0, y0, width / 2), Circle(x1, y1, width / 2)});
}

Shape RoundFrame(double x0, double y0, double x1, double y1, double radius, double width) {
  Shape outer = RoundRect(x0, y0, x1, y1, radius);
  // Reducing the radius by the width keeps the frame equally thick round the corners. If the width
  // uses up the whole box, the inner shape yields no usable span and the frame is filled solid.
  Shape inner = RoundRect(x0 + width, y0 + width, x1 - width, y1 - width, std::max(0.0, radius - width));
  return [outer, inner](double y, Spans& out) {
    Spans a, b;
    outer(y, a);
    inner(y, b);
    Normalise(a);
    Normalise(b);
    Spans rest = Subtract(a, b);
    out.insert(out.end(), rest.begin(), rest.end());
  };
}

Canvas::Canvas(int32_t width, int32_t height, int32_t ss, double scale)
    : m_nWidth(width), m_nHeight(height), m_nSs(std::max(1, ss)), m_dScale(scale) {
  m_poBuffer = std::make_unique<FrameBuffer>(width * m_nSs, height * m_nSs, 4, true);
}

// Does no bounds check: callers must clip sx and sy to the buffer first, as Draw and Text do.
void Canvas::Put(int32_t sx, int32_t sy, Colour c, Op op) {
  uint32_t* p = m_poBuffer->GetPixelRow(sy) + sx;
  const uint32_t a = ChannelA(c);
  const uint32_t d = *p, da = ChannelA(d);
  // Copy replaces the pixel even with a fully clear colour, so it can erase. Otherwise an opaque
  // source, or a clear destination, needs no blending.
  if (op == Op::Copy || a == 255 || da == 0) {
    if (op == Op::Copy || a != 0) *p = c;
    return;
  }
  if (a == 0) return;
  if (da == 255) {
    *p = pixelops::BlendWord(d, c, a);
    return;
  }
  // Translucent over translucent: the usual "over" of two alphas.
  const double sa = a / 255.0, sd = da / 255.0 * (1 - sa), oa = sa + sd;
  // Dividing by oa gives back plain colour, not colour multiplied by alpha. With both alphas 128
  // the result's alpha is 192 and the source supplies about two thirds of the colour. oa cannot be
  // zero here, since a clear source has already returned.
  auto ch = [&](uint32_t s, uint32_t t) { return static_cast<uint32_t>(std::lround((s * sa + t * sd) / oa)); };
  *p = Argb(static_cast<uint32_t>(std::lround(oa * 255)), ch(ChannelR(c), ChannelR(d)), ch(ChannelG(c), ChannelG(d)),
            ch(ChannelB(c), ChannelB(d)));
}

void Canvas::Fill(const Paint& paint, Op op) {
  Draw(Rect(0, 0, DesignWidth(), DesignHeight()), paint, op);
}

void Canvas::Draw(const Shape& shape, const Paint& paint, Op op) {
  const double k = m_nSs * m_dScale;
  const int32_t sw = m_poBuffer->GetWidth(), sh = m_poBuffer->GetHeight();
  Spans spans;
  for (int32_t sy = 0; sy < sh; ++sy) {
    const double y = (sy + 0.5) / k;
    spans.clear();
    shape(y, spans);
    // Overlapping spans must be merged first, or a translucent paint would be laid twice on the
    // shared pixels.
    Normalise(spans);
    for (const auto& s : spans) {
      // A pixel is covered when its centre lies in the half-open span, so neighbouring shapes meet
      // without gap or overlap. With k = 2, the span 1.0 to 2.5 covers pixels 2, 3 and 4.
      const int32_t from = std::max(0, static_cast<int32_t>(std::ceil(s.first * k - 0.5)));
      const int32_t to = std::min(sw, static_cast<int32_t>(std::ceil(s.second * k - 0.5)));
      for (int32_t sx = from; sx < to; ++sx) Put(sx, sy, paint((sx + 0.5) / k, y), op);
    }
  }
}

namespace {

// One FreeType face per thread and font file, at the size last asked for.
struct FontCache {
  FT_Library library = nullptr;
  std::map<std::string, FT_Face> faces;
  // Faces belong to the library and must be released before it.
  ~FontCache() {
    for (auto& [name, face] : faces) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

// Never returns null, as a failure ends the program. The cache keeps ownership, so callers must
// not free the face.
FT_Face GetFace(bool bold, bool serif) {
  thread_local FontCache cache;
  if (!cache.library && FT_Init_FreeType(&cache.library) != 0) {
    std::fprintf(stderr, "pellor-imagegen: FreeType cannot start\n");
    std::exit(1);
  }
  std::string file = std::string(serif ? "DejaVuSerif" : "DejaVuSans") + (bold ? "-Bold" : "") + ".ttf";
  auto found = cache.faces.find(file);
  if (found != cache.faces.end()) return found->second;
  const std::string path = "/usr/share/fonts/truetype/dejavu/" + file;
  FT_Face face = nullptr;
  if (FT_New_Face(cache.library, path.c_str(), 0, &face) != 0) {
    std::fprintf(stderr, "pellor-imagegen: cannot open the font %s (Debian package fonts-dejavu-core)\n",
                 path.c_str());
    std::exit(1);
  }
  cache.faces[file] = face;
  return face;
}

}  // namespace

double Canvas::TextWidth(const std::string& text, double size, bool bold, bool serif) {
  FT_Face face = GetFace(bold, serif);
  const double k = m_nSs * m_dScale;
  // The size stays set on the cached face, which Text relies on after calling this. It is held to
  // at least one pixel.
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::max(1.0, std::lround(size * k) * 1.0)));
  long advance = 0;
  // Each byte is looked up as a character code of its own, so a multi-byte UTF-8 sequence counts
  // as several characters.
  for (unsigned char ch : text) {
    if (FT_Load_Char(face, ch, FT_LOAD_DEFAULT) == 0) advance += face->glyph->advance.x;
  }
  // FreeType gives advances in 64ths of a pixel; dividing by k then turns pixels into design
  // units.
  return advance / 64.0 / k;
}

// y is the baseline. x is the left end, the centre with align 1 or the right end with align 2.
// Returns the width in design units.
double Canvas::Text(const std::string& text, double x, double y, double size, const Paint& paint, bool bold,
                    int align, bool serif) {
  const double width = TextWidth(text, size, bold, serif);
  FT_Face face = GetFace(bold, serif);
  const double k = m_nSs * m_dScale;
  double pen = (align == 1 ? x - width / 2 : align == 2 ? x - width : x) * k;
  const double base = y * k;
  const int32_t sw = m_poBuffer->GetWidth(), sh = m_poBuffer->GetHeight();
  for (unsigned char ch : text) {
    if (FT_Load_Char(face, ch, FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot g = face->glyph;
    // Only the placement is rounded, not pen itself, so rounding errors do not build up along the
    // line.
    const int32_t left = static_cast<int32_t>(std::lround(pen)) + g->bitmap_left;
    const int32_t top = static_cast<int32_t>(std::lround(base)) - g->bitmap_top;
    for (uint32_t row = 0; row < g->bitmap.rows; ++row) {
      const int32_t sy = top + static_cast<int32_t>(row);
      if (sy < 0 || sy >= sh) continue;
      // Rows are pitch bytes apart, which may be more than the glyph's width.
      const uint8_t* cover = g->bitmap.buffer + static_cast<ptrdiff_t>(row) * g->bitmap.pitch;
      for (uint32_t col = 0; col < g->bitmap.width; ++col) {
        const int32_t sx = left + static_cast<int32_t>(col);
        if (sx < 0 || sx >= sw || cover[col] == 0) continue;
        const Colour c = paint((sx + 0.5) / k, (sy + 0.5) / k);
        // Glyph coverage scales the paint's alpha: alpha 128 at coverage 128 gives 64.
        Put(sx, sy, WithAlpha(c, ChannelA(c) * cover[col] / 255), Op::Over);
      }
    }
    pen += g->advance.x / 64.0;
  }
  return width;
}

// Averages each block of m_nSs by m_nSs buffer pixels, weighting colour by alpha so that clear
// pixels do not darken edges. One opaque red pixel among three clear ones gives full red at alpha
// 64.
std::vector<uint32_t> Canvas::Pixels() const {
  std::vector<uint32_t> out(static_cast<size_t>(m_nWidth) * static_cast<size_t>(m_nHeight));
  const uint32_t n = static_cast<uint32_t>(m_nSs * m_nSs);
  for (int32_t y = 0; y < m_nHeight; ++y)
    for (int32_t x = 0; x < m_nWidth; ++x) {
      uint64_t a = 0, r = 0, g = 0, b = 0;
      for (int32_t j = 0; j < m_nSs; ++j) {
        const uint32_t* row = m_poBuffer->GetPixelRow(y * m_nSs + j) + x * m_nSs;
        for (int32_t i = 0; i < m_nSs; ++i) {
          const uint32_t p = row[i], pa = ChannelA(p);
          a += pa;
          r += ChannelR(p) * pa;
          g += ChannelG(p) * pa;
          b += ChannelB(p) * pa;
        }
      }
      const uint32_t alpha = static_cast<uint32_t>((a + n / 2) / n);
      // Leaves the pixel at zero, and also keeps avg from dividing by a zero sum.
      if (alpha == 0) continue;
      auto avg = [a](uint64_t s) { return static_cast<uint32_t>((s + a / 2) / a); };
      // The result has red in the lowest byte and alpha in the highest.
      out[static_cast<size_t>(y) * m_nWidth + x] = avg(r) | avg(g) << 8 | avg(b) << 16 | alpha << 24;
    }
  return out;
}

}  // namespace imagegen
