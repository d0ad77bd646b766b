/*
 * Turns a recipe, a picture's kind with its options, into finished cels of pixels. DrawPicture
 * compares the kind with the names it knows and hands the recipe to one drawing function, which
 * reads its options, draws in design units on a Canvas through Render and returns Loops, a list of
 * loops that are each a list of cels. Wood, Parchment, Felt and Pattern return paints, functions
 * from a point to a colour that take their variation from a seed, while the shape helpers and
 * DrawIcon supply the figures. The order of the cels carries meaning, for buttons the states
 * normal, pressed, disabled and highlighted as 0 to 3, so it must stay as it is.
 */
#include "tools/imagegen/art.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "Card/cardfaceindex.h"
#include "tools/common/quarterturn.h"
#include "tools/imagegen/casinoart.h"
#include "tools/imagegen/celebrationart.h"
#include "tools/imagegen/cribbageart.h"
#include "tools/imagegen/gofishart.h"
#include "tools/imagegen/oldmaidart.h"
#include "tools/imagegen/pinochleart.h"
#include "tools/imagegen/warart.h"
#include "tools/imagegen/facepieces.h"
#include "tools/imagegen/figure.h"
#include "tools/imagegen/materials.h"
#include "tools/imagegen/memoryart.h"
#include "tools/imagegen/rewardart.h"
#include "tools/imagegen/soltableart.h"
#include "tools/imagegen/bookart.h"
#include "tools/imagegen/tiles.h"

namespace imagegen {

// The draw function gets the size in design units, while ss goes to the canvas alone. The x and y
// are only stored in the cel as its offset and do not move the drawing. draw runs to its end
// before Render returns, which is why callers can pass lambdas that capture their locals and loop
// counters by reference.
CelPicture Render(int32_t w, int32_t h, int32_t ss, const DrawFn& draw, int32_t x, int32_t y) {
  Canvas canvas(w, h, ss);
  draw(canvas, w, h);
  return {w, h, x, y, canvas.Pixels()};
}

// Each cel is turned afresh from the upright pixels, not from the cel before it. The copy brings
// the offset of the upright picture along unchanged.
std::vector<CelPicture> FourTurns(const CelPicture& upright) {
  std::vector<CelPicture> cels;
  for (int turn = 0; turn < 4; ++turn) {
    CelPicture cel = upright;
    cel.pixels = QuarterTurn(upright.pixels, upright.width, upright.height, turn);
    // An odd number of quarter turns exchanges the sides: a back of 75 by 113 gives cels of
    // 75x113, 113x75, 75x113 and 113x75. QuarterTurn above must still be given the upright size,
    // since that describes the pixels it reads.
    if (turn % 2) std::swap(cel.width, cel.height);
    cels.push_back(std::move(cel));
  }
  return cels;
}

// ---------------------------------------------------------------- materials

Paint Wood(Colour base, uint32_t seed, double strength) {
  // The lambda copies its parameters, since the paint is used after this function has returned.
  // The grain is sampled at 0.08 of x and 1.2 of y, so its marks come out fifteen times longer
  // across than down, as boards lying flat. With rings and grain both at 0.5 the sum is 0.225 +
  // 0.275 - 0.5 = 0 and the base colour stays as it is; strength scales the swing to either side.
  return [=](double x, double y) {
    const double warp = Noise(x, y, 90, seed) * 10;
    const double rings = 0.5 + 0.5 * std::sin((y + warp) * 0.55 + Noise(x, y, 35, seed + 7) * 3);
    const double grain = Fractal(x * 0.08, y * 1.2, 6, seed + 3);
    return Shade(base, (rings * 0.45 + grain * 0.55 - 0.5) * strength);
  };
}

// h is the height over which the top colour runs into the bottom one, so it should be that of the
// area painted. The floor of 1 keeps a height of zero from dividing by zero.
Paint Parchment(double h, uint32_t seed) {
  return [=](double x, double y) {
    const Colour c = Mix(kParchmentTop, kParchmentBottom, y / std::max(1.0, h));
    return Shade(c, (Fractal(x, y, 40, seed) - 0.5) * 0.06);
  };
}

// Felt: a fine nap, slow clouds and a darker rim.
Paint Felt(Colour base, double w, double h, uint32_t seed, double vignette) {
  // w and h must not be zero, as the rim divides by half of each. dx and dy run from -1 to 1
  // across the picture. In a corner their squares sum to 2, so rim is 1 and the full vignette is
  // taken off; at the middle of an edge rim is 0.5, and squared that takes off only a quarter of
  // it.
  return [=](double x, double y) {
    // The cast to whole numbers gives neighbouring points one shared value, so the nap is made of
    // tiny squares of about 0.6 units and not of a separate speck for each sample.
    const double nap = Hash01(static_cast<int32_t>(x * 1.7), static_cast<int32_t>(y * 1.7), seed) - 0.5;
    const double cloud = Fractal(x, y, 140, seed + 11) - 0.5;
    const double dx = (x - w / 2) / (w / 2), dy = (y - h / 2) / (h / 2);
    const double rim = std::min(1.0, (dx * dx + dy * dy) * 0.5);
    return Shade(base, nap * 0.05 + cloud * 0.12 - rim * rim * vignette);
  };
}

// ----------------------------------------------------------------- patterns

static double Fract(double v) { return v - std::floor(v); }

// A repeating pattern for card backs and table backgrounds: two colours and a
// cell size in design units.
Paint Pattern(const std::string& style, Colour a, Colour b, double cell, uint32_t seed) {
  // The style is chosen here once and a lambda for it is returned. Branches that serve two styles
  // compare the copied name again for each point. cell must not be zero, since the styles divide
  // by it or scale their noise with it.
  if (style == "argyle")
    return [=](double x, double y) {
      // u and v count along two slanted axes, so whole numbers of them bound the diamonds and the
      // parity of their sum alternates the shade. floor, and not a plain cast, keeps the
      // alternation unbroken where v falls below zero: -0.5 belongs to cell -1, which is odd.
      const double u = x / cell + y / (cell * 1.4), v = x / cell - y / (cell * 1.4);
      const bool odd = (static_cast<int64_t>(std::floor(u)) + static_cast<int64_t>(std::floor(v))) & 1;
      // The thin lines lie where 2u + 0.5 or 2v + 0.5 is a whole number, that is at quarters and
      // three quarters, crossing inside the diamonds and not along their edges. For u = 0.25 the
      // value is 1, its fraction is 0 and the point is on a line. The smaller of the fraction and
      // its complement measures the distance from either side.
      const double line = std::min({Fract(u * 2 + 0.5), 1 - Fract(u * 2 + 0.5), Fract(v * 2 + 0.5),
                                    1 - Fract(v * 2 + 0.5)});
      const Colour base = odd ? a : Shade(a, -0.25);
      return line < 0.05 ? b : base;
    };
  if (style == "stripes" || style == "hstripes")
    return [=](double x, double y) {
      // The plain name slants its stripes by adding x to y; the other one uses y alone and lies
      // flat.
      const double t = style == "stripes" ? (x + y) / cell : y / cell;
      const double f = Fract(t);
      // Half of each period is the first colour. The second half is the other colour with lighter
      // edges, from 0.5 to 0.58 and again above 0.92.
      return f < 0.5 ? a : (f < 0.58 || f > 0.92 ? Shade(b, 0.25) : b);
    };
  if (style == "dots")
    return [=](double x, double y) {
      const double row = std::floor(y / cell);
      // Even rows get a shift of 0 and odd rows one of half a cell, which sets the dots in a
      // staggered pattern instead of a square grid.
      const double ox = Fract(row * 0.5) * cell;
      const double fx = Fract((x + ox) / cell) - 0.5, fy = Fract(y / cell) - 0.5;
      const double d = std::sqrt(fx * fx + fy * fy);
      // Distances are in cells, so the dots grow with the cell size. The ring from 0.22 to 0.27
      // blends from the dot into the ground: at 0.22 the share of b is 0.05 / 0.05 = 1 and at 0.27
      // it is 0, so neither side shows a step.
      return d < 0.22 ? b : (d < 0.27 ? Mix(a, b, (0.27 - d) / 0.05) : a);
    };
  if (style == "checker")
    return [=](double x, double y) {
      const bool odd = (static_cast<int64_t>(std::floor(x / cell)) + static_cast<int64_t>(std::floor(y / cell))) & 1;
      return odd ? a : b;
    };
  if (style == "daisies")
    return [=](double x, double y) {
      // Each cell holds one flower, moved from the cell's middle by hashes of the cell's own
      // numbers. Points of the same cell therefore agree on the centre, and the two seeds keep the
      // sideways shift apart from the upright one.
      const double gx = std::floor(x / cell), gy = std::floor(y / cell);
      const double cx = (gx + 0.5 + (Hash01(static_cast<int32_t>(gx), static_cast<int32_t>(gy), seed) - 0.5) * 0.3) * cell;
      const double cy = (gy + 0.5 + (Hash01(static_cast<int32_t>(gx), static_cast<int32_t>(gy), seed + 1) - 0.5) * 0.3) * cell;
      const double dx = x - cx, dy = y - cy, r = std::hypot(dx, dy) / cell, ang = std::atan2(dy, dx);
      if (r < 0.09) return Rgb(0xF2C230);
      // The cosine of eight times the angle gives eight petals, whose edge swings between 0.18 and
      // 0.38 of a cell. The yellow heart ends at 0.09, well inside the narrowest place, so it is
      // always ringed by petal.
      const double petal = 0.28 + 0.1 * std::cos(ang * 8);
      if (r < petal) return Shade(b, (0.3 - r) * 0.6);
      return a;
    };
  if (style == "leaves" || style == "camo")
    return [=](double x, double y) {
      const double n = Fractal(x, y, cell, seed, 4);
      // Four bands of one noise value: below 0.42 the first colour, to 0.55 an even mix, to 0.66
      // the second colour and above that a darker one. As the noise changes smoothly, neighbouring
      // bands border each other like camouflage patches.
      if (style == "camo") return n < 0.42 ? a : (n < 0.55 ? Mix(a, b, 0.5) : (n < 0.66 ? b : Shade(b, -0.35)));
      const double m = Fractal(x + 300, y, cell * 0.6, seed + 5, 3);
      return n > 0.55 ? Mix(b, Rgb(0xD9862A), m) : Mix(a, Shade(a, -0.3), m);
    };
  if (style == "collage" || style == "cubist")
    return [=](double x, double y) {
      // The nearest of one jittered point per cell chooses the colour.
      const int32_t gx = static_cast<int32_t>(std::floor(x / cell)), gy = static_cast<int32_t>(std::floor(y / cell));
      // Larger than any distance met here, so the first point tested always becomes the best so
      // far.
      double best = 1e18;
      int32_t bx = 0, by = 0;
      // Each cell's point can lie anywhere in that cell, so the nearest one may belong to a
      // neighbour. Looking only in the own cell would cut the patches off along the grid lines.
      for (int32_t j = -1; j <= 1; ++j)
        for (int32_t i = -1; i <= 1; ++i) {
          const double px = (gx + i + Hash01(gx + i, gy + j, seed)) * cell;
          const double py = (gy + j + Hash01(gx + i, gy + j, seed + 9)) * cell;
          // Adding the two distances gives patches with straight and diagonal edges for the cubist
          // look; the true distance gives the ordinary slanted ones.
          const double d = style == "cubist" ? std::abs(x - px) + std::abs(y - py) : std::hypot(x - px, y - py);
          if (d < best) best = d, bx = gx + i, by = gy + j;
        }
      // Colour and brightness are hashed from the winning cell and not from the point, so a whole
      // patch comes out in one flat colour.
      const double t = Hash01(bx, by, seed + 3);
      return Shade(Mix(a, b, t), (Hash01(bx, by, seed + 4) - 0.5) * 0.4);
    };
  if (style == "waves" || style == "ripples")
    return [=](double x, double y) {
      double t;
      if (style == "waves") {
        // The inner sine bends the bands up and down by 0.3 of a cell as x grows. One full swing
        // of the outer sine takes two cells of y.
        t = 0.5 + 0.5 * std::sin((y + std::sin(x / cell * 2) * cell * 0.3) / cell * kPi);
      } else {
        // Two fixed centres, at cells (3, 2) and (11, 9), send out rings that are added together.
        // Each sine is weighted by 0.25 around 0.5, so t stays within 0 and 1 where they meet.
        const double r1 = std::hypot(x - cell * 3, y - cell * 2), r2 = std::hypot(x - cell * 11, y - cell * 9);
        t = 0.5 + 0.25 * std::sin(r1 / cell * 3) + 0.25 * std::sin(r2 / cell * 3);
      }
      return Mix(a, b, t);
    };
  if (style == "plaid")
    return [=](double x, double y) {
      const double u = Fract(x / cell), v = Fract(y / cell);
      Colour c = a;
      // The upright and the level band are mixed in one after the other, so they add up where they
      // cross: the first leaves 55 percent of the ground and the second takes 45 percent of that
      // again, which makes about 70 percent of the second colour. The thin light lines come last
      // and lie over both.
      if (u < 0.3) c = Mix(c, b, 0.45);
      if (v < 0.3) c = Mix(c, b, 0.45);
      if (std::abs(u - 0.65) < 0.03 || std::abs(v - 0.65) < 0.03) c = Shade(c, 0.35);
      return c;
    };
  if (style == "stars" || style == "planets")
    return [=](double x, double y) {
      const Colour sky = Mix(a, Shade(a, -0.5), Fract(y / (cell * 20)) * 0 + std::min(1.0, y / (cell * 12)));
      const int32_t gx = static_cast<int32_t>(std::floor(x / cell)), gy = static_cast<int32_t>(std::floor(y / cell));
      // One body per cell, kept between 0.2 and 0.8 of it. A star has a radius of 0.07 cells and
      // so stays clear of the cell's border, which matters because a point looks only at the body
      // of its own cell.
      const double px = (gx + 0.2 + Hash01(gx, gy, seed) * 0.6) * cell, py = (gy + 0.2 + Hash01(gx, gy, seed + 1) * 0.6) * cell;
      const double size = style == "planets" ? (0.08 + Hash01(gx, gy, seed + 2) * 0.22) * cell : cell * 0.07;
      const double d = std::hypot(x - px, y - py);
      // The hash decides for the cell as a whole whether it has a body: below 0.45 for planets,
      // below 0.7 for stars. The cells left out break up the grid.
      if (Hash01(gx, gy, seed + 5) < (style == "planets" ? 0.45 : 0.7) && d < size) {
        if (style == "stars") return Mix(b, sky, d / size);
        const Colour planet = Mix(b, Shade(a, 0.6), Hash01(gx, gy, seed + 6));
        // Offsets up and to the left are negative and lighten the planet, those down and to the
        // right darken it, which makes the flat disc look round.
        return Shade(planet, -(x - px + y - py) / size * 0.25);
      }
      return sky;
    };
  if (style == "rose" || style == "sunburst")
    return [=](double x, double y) {
      const double dx = x - cell * 0.5, dy = y - cell * 0.5, r = std::hypot(dx, dy), ang = std::atan2(dy, dx);
      // atan2 gives -pi to pi, which is moved to 0 to 2 pi and cut into 24 sectors of alternating
      // colour. The count has to be even: sector 23 meets sector 0 at the seam, and with an odd
      // count two sectors of one colour would lie side by side there.
      if (style == "sunburst") return (static_cast<int64_t>(std::floor((ang + kPi) / (2 * kPi) * 24)) & 1) ? a : b;
      // This figure is not repeated. It has one centre at half a cell from the top left, so the
      // cell size sets where it stands as well as how large it is. Adding the radius to the angle
      // twists the five petals into a spiral, and they have faded out at 1 / 0.9, about 1.1 cells
      // from the centre.
      const double petals = 0.5 + 0.5 * std::sin(ang * 5 + r / cell * 18);
      return Mix(a, b, petals * std::max(0.0, 1 - r / cell * 0.9));
    };
  if (style == "lattice")
    return [=](double x, double y) {
      // x + y and x - y are constant along the two diagonals, so each test draws one family of
      // slanted lines a tenth of a period wide.
      const double u = Fract((x + y) / cell), v = Fract((x - y) / cell);
      return (u < 0.1 || v < 0.1) ? b : a;
    };
  if (style == "metal")
    return [=](double x, double y) {
      // x is squeezed to 0.02 and y stretched by 3, so the noise turns into level streaks 150
      // times longer than they are high, like brushed metal.
      const double streak = Fractal(x * 0.02, y * 3, 1, seed, 4);
      return Shade(Mix(a, b, y / (cell * 10)), (streak - 0.5) * 0.3);
    };
  if (style == "leopard")
    return [=](double x, double y) {
      const double n = Fractal(x, y, cell, seed, 3), m = Fractal(x, y, cell * 0.5, seed + 8, 2);
      // The outline runs where the noise crosses 0.5, with a width that a second noise varies. It
      // has to be tested before the fill, because values just above 0.5 meet both conditions and
      // the dark rim would be lost.
      if (std::abs(n - 0.5) < 0.035 + m * 0.03) return Shade(b, -0.5);
      if (n > 0.5 && n < 0.56) return Shade(a, -0.3);
      return Shade(a, (m - 0.5) * 0.2);
    };
  if (style == "quilt")
    return [=](double x, double y) {
      const int32_t gx = static_cast<int32_t>(std::floor(x / cell)), gy = static_cast<int32_t>(std::floor(y / cell));
      const double u = Fract(x / cell), v = Fract(y / cell);
      // A seam takes the first 4 percent of a patch at its left and top. Its dashes are measured
      // along the seam, by y on an upright one and by x on a level one, with 3 units drawn and 3
      // left out of every 6.
      const bool stitch = (u < 0.04 || v < 0.04) && Fract((u < 0.04 ? y : x) / 6) < 0.5;
      const Colour patch = Mix(a, b, Hash01(gx, gy, seed));
      // The diagonal that splits a patch changes direction from one patch to the next by the
      // parity of the cell, so the triangles meet in larger figures across the seams.
      const bool tri = ((gx + gy) & 1) ? u > v : u + v < 1;
      return stitch ? kCream : (tri ? patch : Shade(patch, -0.18));
    };
  if (style == "sky" || style == "beach" || style == "city" || style == "gradient")
    return [=](double x, double y) {
      // The colours run from top to bottom over ten cells, so the cell size should be about a
      // tenth of the picture's height: 60 for a picture 600 high.
      const double t = y / (cell * 10);
      Colour c = Mix(a, b, t);
      if (style == "sky" || style == "beach") {
        const double cloud = Fractal(x, y * 2.2, cell * 3, seed, 4);
        // Clouds stay in the upper 60 percent and thicken gradually from their edge: a noise value
        // of 0.68 is 0.1 above the threshold and gives 40 percent cream, and the cap at 0.8 lets
        // some sky through.
        if (t < 0.6 && cloud > 0.58) c = Mix(c, kCream, std::min(0.8, (cloud - 0.58) * 4));
      }
      if (style == "beach" && t > 0.68) c = Shade(Rgb(0xE3C998), (Hash01(static_cast<int32_t>(x), static_cast<int32_t>(y), seed) - 0.5) * 0.1);
      if (style == "city") {
        // Each column is one building whose roof height comes from a hash of the column number
        // alone, so it is level over the whole width. It starts between 5 and 9 cells from the
        // top, and below it the sky is replaced.
        const int32_t column = static_cast<int32_t>(std::floor(x / (cell * 0.9)));
        const double top = cell * (5 + Hash01(column, 0, seed) * 4);
        if (y > top) {
          c = Shade(a, -0.6);
          // Windows repeat every 0.18 cells and a building is 0.9 cells wide, which makes five in
          // a row. Whether one is lit is hashed from its whole-number place, so the window lights
          // up as a unit and not speckled point by point.
          const bool window = Fract(x / (cell * 0.18)) < 0.45 && Fract(y / (cell * 0.25)) < 0.45;
          if (window && Hash01(static_cast<int32_t>(x / (cell * 0.18)), static_cast<int32_t>(y / (cell * 0.25)), seed) > 0.55)
            c = Rgb(0xF6D77A);
        }
      }
      return c;
    };
  if (style == "marble")
    return [=](double x, double y) {
      // The noise bends the slanted bands into veins. The third power then keeps the second colour
      // to the crests: the halfway value 0.5 becomes 0.125, so the first colour rules and the
      // veins are narrow.
      const double v = 0.5 + 0.5 * std::sin((x + y) / cell + Fractal(x, y, cell * 2, seed, 5) * 8);
      return Mix(a, b, std::pow(v, 3));
    };
  if (style == "lines")
    return [=](double x, double y) {
      const double f = Fract((x * 0.6 - y) / cell);
      // A bell curve round the middle of each period: at f = 0.5 the glow is 1, at 0.6 the
      // exponent is -1.96 and about 0.14 is left, so the line fades softly on both sides.
      const double glow = std::exp(-std::pow((f - 0.5) * 14, 2));
      return Mix(a, b, glow);
    };
  // "plain" and anything else: one colour with a soft shading.
  return [=](double x, double y) { return Shade(a, (Fractal(x, y, cell * 4, seed) - 0.5) * 0.15); };
}

// ------------------------------------------------------------------- icons

Shape HeartShape(double cx, double cy, double s) {
  // s is the width of the whole heart: the lobes reach 0.23 + 0.27 = 0.5 of it to each side. As
  // the radius is larger than the offset, the lobes overlap in the middle and leave no gap above
  // the triangle. y grows downward, so the point lies at the larger y.
  const double r = s * 0.27;
  return Union({Circle(cx - s * 0.23, cy - s * 0.16, r), Circle(cx + s * 0.23, cy - s * 0.16, r),
                Polygon({{cx - s * 0.485, cy - s * 0.08}, {cx + s * 0.485, cy - s * 0.08}, {cx, cy + s * 0.46}})});
}

// A heart stood on its head, with a stalk added. The stalk begins inside the body, at 0.05 below
// the centre, so that the union has no seam between them.
Shape SpadeShape(double cx, double cy, double s) {
  const double r = s * 0.25;
  return Union({Circle(cx - s * 0.21, cy + s * 0.08, r), Circle(cx + s * 0.21, cy + s * 0.08, r),
                Polygon({{cx - s * 0.45, cy + s * 0.02}, {cx + s * 0.45, cy + s * 0.02}, {cx, cy - s * 0.48}}),
                Polygon({{cx, cy + s * 0.05}, {cx + s * 0.17, cy + s * 0.48}, {cx - s * 0.17, cy + s * 0.48}})});
}

// As high as s but only 0.72 of it wide, the slim form of the suit on playing cards.
Shape DiamondShape(double cx, double cy, double s) {
  return Polygon({{cx, cy - s * 0.5}, {cx + s * 0.36, cy}, {cx, cy + s * 0.5}, {cx - s * 0.36, cy}});
}

// The three lobes lie about 0.24 of s from the centre with a radius of 0.2, so they leave a hole
// there. The small fourth circle closes it, and the stalk starts within that circle.
Shape ClubShape(double cx, double cy, double s) {
  const double r = s * 0.2;
  return Union({Circle(cx, cy - s * 0.24, r), Circle(cx - s * 0.23, cy + s * 0.07, r), Circle(cx + s * 0.23, cy + s * 0.07, r),
                Circle(cx, cy, r * 0.6),
                Polygon({{cx, cy - s * 0.02}, {cx + s * 0.16, cy + s * 0.48}, {cx - s * 0.16, cy + s * 0.48}})});
}

// The angle is in radians and, as y grows downward, a positive one turns clockwise on the screen.
// The corners come in order round the outline, top left, top right, bottom right, bottom left at
// angle 0, which Polygon needs for a plain rectangle; another order would cross its own edges.
std::vector<std::pair<double, double>> TurnedRect(double cx, double cy, double w, double h, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  std::vector<std::pair<double, double>> pts;
  for (auto [dx, dy] : {std::pair{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}})
    pts.emplace_back(cx + dx * c - dy * s, cy + dx * s + dy * c);
  return pts;
}

bool IsRedSuit(const std::string& icon) { return icon == "heart" || icon == "diamond"; }

// A playing card turned by angle: its face with an icon, or, given a back
// paint, its back.
static void DrawCard(Canvas& c, double cx, double cy, double h, double angle, const std::string& icon,
              const Paint* back = nullptr) {
  const double w = h * 0.7;
  // Painted from back to front: a shadow slightly down and to the right, a dark card, then a
  // slightly smaller light face that leaves the dark one showing as a thin edge.
  c.Draw(Polygon(TurnedRect(cx + h * 0.02, cy + h * 0.03, w, h, angle)), Argb(70, 0, 0, 0));
  c.Draw(Polygon(TurnedRect(cx, cy, w, h, angle)), Rgb(0x8A8070));
  c.Draw(Polygon(TurnedRect(cx, cy, w - h * 0.03, h * 0.97, angle)), Rgb(0xFFFEF8));
  if (back) c.Draw(Polygon(TurnedRect(cx, cy, w - h * 0.12, h * 0.88, angle)), *back);
  // DrawIcon calls back into this function for the fan of cards. That ends at once, because the
  // fan passes suit names, which DrawIcon draws directly as shapes.
  if (!icon.empty()) DrawIcon(c, icon, cx, cy, h * 0.42, Solid(IsRedSuit(icon) ? kRed : kInk));
}

// cx and cy are the middle of the icon and s its nominal size; the shapes stay about within half
// of s to each side. Some icons add fixed colours over the given paint, such as the fish's eye or
// the red peg. A name added here must be added to KnownIcon too, or NeedIcon rejects recipes that
// use it.
void DrawIcon(Canvas& c, const std::string& icon, double cx, double cy, double s, const Paint& paint) {
  if (icon == "heart") return c.Draw(HeartShape(cx, cy, s), paint);
  if (icon == "spade") return c.Draw(SpadeShape(cx, cy, s), paint);
  if (icon == "diamond") return c.Draw(DiamondShape(cx, cy, s), paint);
  if (icon == "club") return c.Draw(ClubShape(cx, cy, s), paint);
  // The stroke grows with the icon but does not fall below one unit, so the line icons stay
  // visible at small sizes: at s = 50 it is 6, and below a size of about 8 the floor takes over.
  const double t = std::max(1.0, s * 0.12);  // stroke width
  if (icon == "left" || icon == "right" || icon == "up" || icon == "down") {
    const double d = s * 0.42;
    std::vector<std::pair<double, double>> p;
    // The tip lies a full d from the centre and the base only 0.6 of d behind it, which makes a
    // wide, short arrowhead.
    if (icon == "left") p = {{cx - d, cy}, {cx + d * 0.6, cy - d}, {cx + d * 0.6, cy + d}};
    if (icon == "right") p = {{cx + d, cy}, {cx - d * 0.6, cy - d}, {cx - d * 0.6, cy + d}};
    if (icon == "up") p = {{cx, cy - d}, {cx - d, cy + d * 0.6}, {cx + d, cy + d * 0.6}};
    if (icon == "down") p = {{cx, cy + d}, {cx - d, cy - d * 0.6}, {cx + d, cy - d * 0.6}};
    return c.Draw(Polygon(p), paint);
  }
  if (icon == "turnback") {
    // A U-turn: up from the right, over the top and down on the left into
    // an arrowhead, the way back to where something began.
    const double r = s * 0.4, ax = cx + s * 0.08, ay = cy + s * 0.1;
    std::vector<Shape> parts{Stroke(ax + r, ay + r * 0.8, ax + r, ay, t * 1.5)};
    constexpr int STEPS = 12;
    for (int i = 0; i < STEPS; ++i) {
      // The angles run from 0 to pi, from the right end over the top to the left end. The sine is
      // subtracted because y grows downward. Neighbouring pieces share their end points, so the
      // twelve straight strokes read as one arc.
      const double a0 = i * kPi / STEPS, a1 = (i + 1) * kPi / STEPS;
      parts.push_back(Stroke(ax + std::cos(a0) * r, ay - std::sin(a0) * r, ax + std::cos(a1) * r, ay - std::sin(a1) * r,
                             t * 1.5));
    }
    c.Draw(Union(parts), paint);
    // The arrowhead hangs on the left end of the arc, at ax - r, with its tip pointing down.
    const double d = s * 0.22;
    return c.Draw(Polygon({{ax - r - d, ay - d * 0.2}, {ax - r + d, ay - d * 0.2}, {ax - r, ay + d * 1.2}}), paint);
  }
  if (icon == "chevron-down" || icon == "chevron-left" || icon == "chevron-right") {
    const double d = s * 0.3;
    if (icon == "chevron-down")
      return c.Draw(Union({Stroke(cx - d, cy - d * 0.5, cx, cy + d * 0.5, t * 1.4), Stroke(cx, cy + d * 0.5, cx + d, cy - d * 0.5, t * 1.4)}), paint);
    // One set of coordinates serves both directions: k mirrors them about the middle, so at -1 the
    // bend lies on the left.
    const double k = icon == "chevron-left" ? -1 : 1;
    return c.Draw(Union({Stroke(cx - k * d * 0.5, cy - d, cx + k * d * 0.5, cy, t * 1.6), Stroke(cx + k * d * 0.5, cy, cx - k * d * 0.5, cy + d, t * 1.6)}), paint);
  }
  if (icon == "check")
    return c.Draw(Union({Stroke(cx - s * 0.34, cy + s * 0.02, cx - s * 0.08, cy + s * 0.28, t * 1.5),
                         Stroke(cx - s * 0.08, cy + s * 0.28, cx + s * 0.36, cy - s * 0.3, t * 1.5)}),
                  paint);
  if (icon == "cross")
    return c.Draw(Union({Stroke(cx - s * 0.3, cy - s * 0.3, cx + s * 0.3, cy + s * 0.3, t * 1.5),
                         Stroke(cx - s * 0.3, cy + s * 0.3, cx + s * 0.3, cy - s * 0.3, t * 1.5)}),
                  paint);
  if (icon == "person")
    return c.Draw(Union({Circle(cx, cy - s * 0.2, s * 0.19), RoundRect(cx - s * 0.33, cy + s * 0.05, cx + s * 0.33, cy + s * 0.45, s * 0.16)}), paint);
  if (icon == "cards") {
    // The rear card is drawn first and darkened with a slightly smaller translucent card, leaving
    // a bright rim. Without it the front card, in the same paint, would run together with the rear
    // one.
    c.Draw(Polygon(TurnedRect(cx - s * 0.12, cy, s * 0.5, s * 0.72, -0.3)), paint);
    c.Draw(Polygon(TurnedRect(cx - s * 0.12, cy, s * 0.42, s * 0.64, -0.3)), Argb(110, 0, 0, 0));
    c.Draw(Polygon(TurnedRect(cx + s * 0.12, cy, s * 0.5, s * 0.72, 0.25)), paint);
    return c.Draw(SpadeShape(cx + s * 0.12, cy, s * 0.3), Argb(150, 0, 0, 0));
  }
  if (icon == "gear") {
    std::vector<std::pair<double, double>> teeth;
    for (int i = 0; i < 16; ++i) {
      // Sixteen places at steps of 22.5 degrees alternate between the outer and the inner radius,
      // which makes eight teeth. Two points at each place, 0.12 radians to either side, give the
      // teeth flat tops and the gaps flat floors.
      const double a = i * kPi / 8, r = (i & 1) ? s * 0.36 : s * 0.47;
      teeth.emplace_back(cx + std::cos(a - 0.12) * r, cy + std::sin(a - 0.12) * r);
      teeth.emplace_back(cx + std::cos(a + 0.12) * r, cy + std::sin(a + 0.12) * r);
    }
    c.Draw(Polygon(teeth), paint);
    return c.Draw(Circle(cx, cy, s * 0.15), Argb(150, 0, 0, 0));
  }
  if (icon == "question") {
    c.Text("?", cx, cy + s * 0.36, s * 1.0, paint, true, 1);
    return;
  }
  if (icon == "chip") {
    c.Draw(Circle(cx, cy, s * 0.46), paint);
    for (int i = 0; i < 8; ++i) {
      // Each mark is turned by its own angle, so its long side points out from the middle. It
      // covers 0.31 to 0.45 of s and so lies between the light ring, which ends at 0.28, and the
      // edge at 0.46.
      const double a = i * kPi / 4;
      c.Draw(Polygon(TurnedRect(cx + std::cos(a) * s * 0.38, cy + std::sin(a) * s * 0.38, s * 0.14, s * 0.08, a)), kCream);
    }
    c.Draw(Circle(cx, cy, s * 0.28), Argb(255, 0xF4, 0xEC, 0xD6));
    return c.Draw(Circle(cx, cy, s * 0.22), paint);
  }
  if (icon == "fish") {
    c.Draw(Union({Ellipse(cx - s * 0.05, cy, s * 0.32, s * 0.2),
                  Polygon({{cx + s * 0.2, cy}, {cx + s * 0.48, cy - s * 0.22}, {cx + s * 0.48, cy + s * 0.22}})}),
           paint);
    return c.Draw(Circle(cx - s * 0.22, cy - s * 0.04, s * 0.045), kInk);
  }
  if (icon == "grid") {
    // Tiles of 0.26 at steps of 0.31 leave gaps of 0.05. The sum i + j runs from 0 to 4, so it
    // equals 1 modulo 4 in just two places, the second tile of the first row and the first tile of
    // the second; those two are white.
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i)
        c.Draw(RoundRect(cx - s * 0.45 + i * s * 0.31, cy - s * 0.45 + j * s * 0.31, cx - s * 0.45 + i * s * 0.31 + s * 0.26,
                         cy - s * 0.45 + j * s * 0.31 + s * 0.26, s * 0.04),
               (i + j) % 4 == 1 ? Solid(Rgb(0xFFFEF8)) : paint);
    return;
  }
  if (icon == "crown")
    return c.Draw(Polygon({{cx - s * 0.45, cy + s * 0.3}, {cx - s * 0.45, cy - s * 0.25}, {cx - s * 0.22, cy + s * 0.02},
                           {cx, cy - s * 0.38}, {cx + s * 0.22, cy + s * 0.02}, {cx + s * 0.45, cy - s * 0.25},
                           {cx + s * 0.45, cy + s * 0.3}}),
                  paint);
  if (icon == "dice") {
    c.Draw(RoundRect(cx - s * 0.4, cy - s * 0.4, cx + s * 0.4, cy + s * 0.4, s * 0.12), paint);
    for (auto [dx, dy] : {std::pair{-0.2, -0.2}, {0.2, 0.2}, {0.0, 0.0}, {0.2, -0.2}, {-0.2, 0.2}})
      c.Draw(Circle(cx + dx * s, cy + dy * s, s * 0.07), kInk);
    return;
  }
  if (icon == "peg") {
    c.Draw(RoundRect(cx - s * 0.48, cy - s * 0.2, cx + s * 0.48, cy + s * 0.2, s * 0.08), paint);
    // Six holes at steps of 0.152 reach from -0.38 to 0.38 of s. The peg's foot at 0.08 lies over
    // the fourth hole of the upper row, so a change of the spacing has to move the peg too.
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 6; ++i) c.Draw(Circle(cx - s * 0.38 + i * s * 0.152, cy - s * 0.08 + j * s * 0.16, s * 0.035), kInk);
    c.Draw(Stroke(cx + s * 0.08, cy - s * 0.08, cx + s * 0.12, cy - s * 0.42, s * 0.07), kRed);
    return;
  }
  if (icon == "swords")
    return c.Draw(Union({Stroke(cx - s * 0.38, cy - s * 0.38, cx + s * 0.38, cy + s * 0.38, t * 1.3),
                         Stroke(cx + s * 0.38, cy - s * 0.38, cx - s * 0.38, cy + s * 0.38, t * 1.3),
                         Stroke(cx - s * 0.3, cy + s * 0.12, cx - s * 0.12, cy + s * 0.3, t * 1.6),
                         Stroke(cx + s * 0.3, cy + s * 0.12, cx + s * 0.12, cy + s * 0.3, t * 1.6)}),
                  paint);
  if (icon == "star") {
    std::vector<std::pair<double, double>> p;
    for (int i = 0; i < 10; ++i) {
      // Ten points alternate between the tips at 0.5 and the notches at 0.2 of s. The start at
      // minus a quarter turn puts the first tip straight up.
      const double a = -kPi / 2 + i * kPi / 5, r = (i & 1) ? s * 0.2 : s * 0.5;
      p.emplace_back(cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    return c.Draw(Polygon(p), paint);
  }
  if (icon == "speech" || icon == "speech-off") {
    c.Draw(Union({RoundRect(cx - s * 0.45, cy - s * 0.38, cx + s * 0.45, cy + s * 0.2, s * 0.18),
                  Polygon({{cx - s * 0.22, cy + s * 0.1}, {cx - s * 0.3, cy + s * 0.45}, {cx + s * 0.05, cy + s * 0.12}})}),
           paint);
    if (icon == "speech-off") c.Draw(Stroke(cx - s * 0.42, cy + s * 0.38, cx + s * 0.42, cy - s * 0.42, t * 1.2), kRed);
    return;
  }
  if (icon == "bolt")
    return c.Draw(Polygon({{cx + s * 0.12, cy - s * 0.48}, {cx - s * 0.3, cy + s * 0.06}, {cx - s * 0.02, cy + s * 0.06},
                           {cx - s * 0.14, cy + s * 0.48}, {cx + s * 0.32, cy - s * 0.08}, {cx + s * 0.03, cy - s * 0.08}}),
                  paint);
  if (icon == "fan") {
    // The order sets the overlap: the left card lies lowest and the right one on top, as in a hand
    // held open.
    DrawCard(c, cx - s * 0.2, cy + s * 0.04, s * 0.85, -0.3, "club");
    DrawCard(c, cx, cy, s * 0.85, 0.0, "heart");
    DrawCard(c, cx + s * 0.2, cy + s * 0.04, s * 0.85, 0.3, "spade");
    return;
  }
  if (icon == "8" || icon == "Q" || icon == "K" || icon == "J" || icon == "A") {
    // The text is placed by its baseline, so it is lowered by 0.36 of its size to look centred on
    // cy. The same factor is used for the button labels.
    c.Text(icon, cx, cy + s * 0.36, s, paint, true, 1, true);
    return;
  }
  // Unknown names draw nothing; the recipe check reports them.
}

// This list has to agree with the names DrawIcon compares with, since DrawIcon stays silent about
// a name it does not know. An empty name is not in the list, so callers that allow no icon must
// test for that first.
bool KnownIcon(const std::string& icon) {
  static const char* const names[] = {"heart", "spade", "diamond", "club", "left", "right", "up", "down", "turnback",
                                      "chevron-down", "chevron-left", "chevron-right", "check", "cross", "person",
                                      "cards", "gear", "question", "chip", "fish", "grid", "crown", "dice", "peg",
                                      "swords", "star", "speech", "speech-off", "bolt", "fan", "8", "Q", "K", "J", "A"};
  return std::find(std::begin(names), std::end(names), icon) != std::end(names);
}

namespace {

// ------------------------------------------------------------ button faces

struct FaceColours {
  // The top and bottom colours are the two ends of the face's upright gradient.
  Colour top, bottom, border, ink;
};

// A raised face is lighter at the top than at the bottom; the pressed state turns this round, so
// the button looks sunk in. A state other than the three named ones gets the normal look.
FaceColours ButtonColours(Colour base, int state) {
  switch (state) {
    case kPressed:
      return {Shade(base, -0.12), Shade(base, 0.35), kGoldDark, kNavy};
    case kDisabled:
      return {Grey(base, 0.55), Grey(base, 0.3), Grey(kGoldDark, 0.35), Rgb(0x8C8C8C)};
    case kHighlighted:
      return {Shade(base, 0.82), Shade(base, 0.3), Rgb(0xB07A10), kNavy};
    default:
      return {Shade(base, 0.62), base, kGoldDark, kNavy};
  }
}

// A rounded button face over (x0, y0)-(x1, y1) in one state, with an optional
// icon and text; the face is opaque so labels are laid out over all of it.
void ButtonFace(Canvas& c, double x0, double y0, double x1, double y1, double r, Colour base, int state,
                const std::string& icon = "", const std::string& text = "", double textSize = 0,
                const Colour* iconInk = nullptr) {
  // The colours come from the base and the state together. A caller that draws an extra icon on
  // the face asks ButtonColours for the same pair, so that its ink matches.
  FaceColours f = ButtonColours(base, state);
  // The caller's ink replaces the one of the state for the icon and for the text, but a disabled
  // button keeps its grey so that it still reads as disabled.
  if (iconInk && state != kDisabled) f.ink = *iconInk;
  // The shadow reaches 1.5 below y1, so a caller has to leave at least that much of the picture
  // free under the face.
  c.Draw(RoundRect(x0, y0 + 1.5, x1, y1 + 1.5, r), Argb(state == kPressed ? 30 : 70, 0, 0, 0));
  c.Draw(RoundRect(x0, y0, x1, y1, r), f.border, Op::Copy);
  const double bw = state == kHighlighted ? 1.8 : 1.2;
  // The inner face is drawn over the border, which stays visible as a rim of bw, thicker when
  // highlighted. The radius shrinks by the same amount to keep the two curves parallel and is held
  // at 0 for corners smaller than the rim.
  c.Draw(RoundRect(x0 + bw, y0 + bw, x1 - bw, y1 - bw, std::max(0.0, r - bw)), Vertical(f.top, f.bottom, y0, y1),
         Op::Copy);
  // A pressed face gets a shadow under its upper edge; a normal or highlighted one gets a white
  // sheen on its upper half; a disabled one gets neither and looks flat.
  if (state == kPressed) {
    c.Draw(RoundRect(x0 + bw, y0 + bw, x1 - bw, y0 + bw + 2.5, std::max(0.0, r - bw)), Argb(45, 0, 0, 0));
  } else if (state != kDisabled) {
    const double mid = y0 + (y1 - y0) * 0.48;
    c.Draw(RoundRect(x0 + bw + 1, y0 + bw + 0.6, x1 - bw - 1, mid, std::max(0.0, r - bw - 1)),
           Vertical(Argb(150, 255, 255, 255), Argb(10, 255, 255, 255), y0, mid));
  }
  if (state == kHighlighted)
    c.Draw(RoundFrame(x0 + bw, y0 + bw, x1 - bw, y1 - bw, std::max(0.0, r - bw), 1.0), Argb(160, 255, 236, 170));
  const double shift = state == kPressed ? 1 : 0;
  const double cy = (y0 + y1) / 2 + shift;
  if (!icon.empty() && text.empty()) DrawIcon(c, icon, (x0 + x1) / 2 + shift, cy, (y1 - y0) * 0.55, Solid(f.ink));
  if (!text.empty()) {
    const double size = textSize > 0 ? textSize : (y1 - y0) * 0.5;
    double x = (x0 + x1) / 2 + shift;
    if (!icon.empty()) {
      // The icon and the gap take 1.2 sizes beside the text, and the pair is centred as one. For a
      // text 40 wide at size 10, tw is 52: the icon's middle lies 22 left of the centre and the
      // text's middle 6 right of it, so they reach from about -27 to 26.
      const double tw = c.TextWidth(text, size) + size * 1.2;
      DrawIcon(c, icon, x - tw / 2 + size * 0.4, cy, size * 1.0, Solid(f.ink));
      x += size * 0.6;
    }
    c.Text(text, x, cy + size * 0.36, size, Solid(f.ink));
  }
}

// ------------------------------------------------------------------- kinds

std::pair<int32_t, int32_t> NeedSize(const Recipe& r, std::pair<int32_t, int32_t> fallback = {0, 0}) {
  // A kind with a natural size passes it as the fallback. The default of zero makes size=
  // compulsory, because a recipe without it then runs into the error.
  auto size = r.Size("size", fallback);
  if (size.first <= 0) RecipeError(r, "needs size=WxH");
  return size;
}

// No name is allowed and means no icon; only a name that is given and not known is an error. This
// is what catches misspelt icons before DrawIcon would quietly draw nothing.
std::string NeedIcon(const Recipe& r, const std::string& key = "icon") {
  const std::string icon = r.Str(key);
  if (!icon.empty() && !KnownIcon(icon)) RecipeError(r, "unknown icon " + icon);
  return icon;
}

// Without seed= the recipe's own number is used, so two pictures of the same kind differ in their
// grain while each one keeps its own from run to run.
uint32_t Seed(const Recipe& r) { return static_cast<uint32_t>(r.Int("seed", r.number % 100000)); }

// Wraps a single picture in the two levels callers expect: one loop that holds one cel.
Loops OneCel(CelPicture cel) { return {{std::move(cel)}}; }


// Dialog and message-box pictures: parchment in a wooden frame with a gold
// line, an optional title band.
void PanelBody(Canvas& c, double w, double h, const Recipe& r) {
  const double radius = r.Num("radius", 10), frame = r.Num("frame", 6);
  const uint32_t seed = Seed(r);
  c.Draw(RoundRect(0, 0, w, h, radius), Wood(r.Col("wood", kWood), seed));
  c.Draw(RoundFrame(0, 0, w, h, radius, 1.2), Argb(140, 0, 0, 0));
  // The parchment replaces the wood beneath it and leaves a border of the frame's width. Its
  // corner radius is reduced by 0.6 of the frame so that the inner corners follow the outer ones.
  c.Draw(RoundRect(frame, frame, w - frame, h - frame, radius - frame * 0.6), Parchment(h, seed), Op::Copy);
  c.Draw(RoundFrame(frame, frame, w - frame, h - frame, radius - frame * 0.6, 1.4), kGold);
  // title is the y at which the band ends, measured from the top of the picture and not from the
  // frame. Zero or less leaves the band out.
  const double title = r.Num("title", 0);
  if (title > 0) {
    c.Draw(Rect(frame + 1.4, frame + 1.4, w - frame - 1.4, title), Vertical(Rgb(0xF1DFAE), Rgb(0xE2C98A), frame, title));
    c.Draw(Rect(frame + 1.4, title, w - frame - 1.4, title + 1.2), kGold);
  }
  const std::string emblem = NeedIcon(r, "emblem");
  // The defaults put the emblem in the middle at a third of the height passed in, so in a panel
  // with several heights it moves and scales with each cel unless the recipe fixes it.
  const double ex = r.Num("emblemx", w / 2), ey = r.Num("emblemy", h / 2), es = r.Num("emblemsize", h / 3);
  if (!emblem.empty() && r.Str("emblemstyle") == "medal") {
    // Solid gold with its shadow, a dark rim and a light heart: an award,
    // not a watermark.
    DrawIcon(c, emblem, ex + 2, ey + 3, es, Solid(Argb(110, 0, 0, 0)));
    // The dark emblem at full size is covered by a gold one at 0.86 of it, and what remains is the
    // rim: about 7 units on each side for a size of 100. The order of these layers makes the
    // medal.
    DrawIcon(c, emblem, ex, ey, es, Solid(kGoldDark));
    DrawIcon(c, emblem, ex, ey, es * 0.86, Vertical(kGoldLight, kGold, ey - es / 2, ey + es / 2));
    DrawIcon(c, emblem, ex, ey - es * 0.03, es * 0.4, Solid(WithAlpha(Rgb(0xFFF6D0), 170)));
  } else if (!emblem.empty()) {
    // The plain style is a faint watermark in translucent dark gold, drawn before the text so that
    // the text stays readable over it.
    DrawIcon(c, emblem, ex, ey, es, Solid(WithAlpha(kGoldDark, 70)));
  }
  // The text is centred across. Its baseline defaults to 7 above the end of the title band, or to
  // half the height where there is no band.
  const std::string text = r.Str("text");
  if (!text.empty())
    c.Text(text, r.Num("textx", w / 2), r.Num("texty", title > 0 ? title - 7 : h / 2), r.Num("textsize", 18),
           Solid(kNavy), true, 1, true);
}

// With heights=H0,H1,... one cel per height, all of the size's width (a
// panel that folds and unfolds).
Loops DrawPanel(const Recipe& r) {
  // size= is needed even with heights=, which then takes only the width from it.
  const auto [w, h] = NeedSize(r);
  const std::vector<std::string> heights = r.List("heights");
  if (heights.empty())
    return OneCel(Render(w, h, r.Int("ss", 3), [&](Canvas& c, double cw, double ch) { PanelBody(c, cw, ch, r); }));
  std::vector<CelPicture> cels;
  for (const std::string& text : heights) {
    // atoi gives 0 for text that is not a number, so the test below rejects that along with zero
    // and negative heights.
    const int height = std::atoi(text.c_str());
    if (height <= 0) RecipeError(r, "heights= takes positive numbers");
    cels.push_back(Render(w, height, r.Int("ss", 3), [&](Canvas& c, double cw, double ch) { PanelBody(c, cw, ch, r); }));
  }
  return {cels};
}

// Four cels give the states in order, or eight with a second look. Label and icon are drawn
// together by ButtonFace, except for the icon at the right end, which is added here.
Loops DrawButton(const Recipe& r) {
  const auto [w, h] = NeedSize(r);
  const Colour base = r.Col("colour", kButton);
  const std::string icon = NeedIcon(r), text = r.Str("text");
  const double radius = r.Num("radius", std::min(8.0, h / 3.0));
  // A drop-list button keeps its arrow at the right end, clear of the label.
  const bool iconRight = r.Str("iconat") == "right";
  // Cels 4 to 7, when asked for, are the four states again in a second look:
  // current=COLOUR draws them in that colour (the button of the page being
  // shown); toggle=1 draws them chosen, a darker face in a navy ring (tabs,
  // page numbers, radio buttons drawn as buttons).
  const bool withCurrent = !r.Str("current").empty();
  const bool toggle = r.Int("toggle", 0) != 0;
  // Without current= the second look is the base colour darkened by 0.22. If a recipe gives both
  // options, the colour from current= is used and the navy ring is left out.
  const Colour current = withCurrent ? r.Col("current", base) : Shade(base, -0.22);
  const int count = withCurrent || toggle ? 8 : 4;
  std::vector<CelPicture> cels;
  for (int cel = 0; cel < count; ++cel)
    cels.push_back(Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
      const double y1 = ch - 2.5;
      // The cel number splits into look and state: cel 6 is the second look, as 6 is at least 4,
      // in state 6 % 4 = 2, disabled.
      const int state = cel % 4;
      const bool second = cel >= 4;
      ButtonFace(c, 0.5, 0.5, cw - 0.5, y1, radius, second ? current : base, state,
                 iconRight ? "" : icon, text, r.Num("textsize", 0));
      if (second && toggle && !withCurrent)
        c.Draw(RoundFrame(1.5, 1.5, cw - 1.5, y1 - 1, std::max(0.0, radius - 1.5), 2.0), kNavy);
      if (iconRight) {
        // The icon stands in a square as wide as the face is high, set off by a thin line at its
        // left. ButtonFace was given no icon in this case, so it centres the label over the whole
        // face.
        const double shift = state == kPressed ? 1 : 0, s = y1 * 0.55;
        c.Draw(Rect(cw - y1 - 1, 4, cw - y1, y1 - 4), Argb(90, 0x8C, 0x6A, 0x1E));
        DrawIcon(c, icon, cw - y1 / 2 - 1 + shift, y1 / 2 + shift, s, Solid(ButtonColours(base, state).ink));
      }
    }, r.Int("x", 0), r.Int("y", 0)));
  return {cels};
}

// Cels 0 to 3 the empty box in the four button states, 4 to 7 the checked box.
Loops DrawCheckBox(const Recipe& r) {
  const auto [w, h] = NeedSize(r, {18, 18});
  const bool round = r.Str("shape", "box") == "round";
  std::vector<CelPicture> cels;
  for (int cel = 0; cel < 8; ++cel) {
    const int state = cel % 4;
    const bool checked = cel >= 4;
    cels.push_back(Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
      // The box is the largest square that fits less one unit, centred in the cel, so a picture
      // that is not square does not stretch it.
      const double s = std::min(cw, ch) - 1;
      const double x0 = (cw - s) / 2, y0 = (ch - s) / 2, x1 = x0 + s, y1 = y0 + s;
      // One outline for both forms, drawn in by inset. The border is this shape at inset 0 and the
      // face the same shape a little smaller, so changing the form here changes both.
      auto shape = [&](double inset) {
        return round ? Circle((x0 + x1) / 2, (y0 + y1) / 2, s / 2 - inset)
                     : RoundRect(x0 + inset, y0 + inset, x1 - inset, y1 - inset, std::max(0.5, 3.5 - inset));
      };
      const Colour border = state == kDisabled ? Rgb(0xA8A8A8) : state == kHighlighted ? Rgb(0xB07A10) : kGoldDark;
      Colour top = Rgb(0xFFFFFF), bottom = Rgb(0xF1E6CC);
      if (state == kPressed) top = Rgb(0xE3D2A6), bottom = Rgb(0xF6EBD2);
      if (state == kDisabled) top = Rgb(0xEEEEEE), bottom = Rgb(0xDDDDDD);
      if (state == kHighlighted) top = Rgb(0xFFFFFF), bottom = Rgb(0xFBEFC6);
      c.Draw(shape(0), border);
      c.Draw(shape(state == kHighlighted ? 1.7 : 1.2), Vertical(top, bottom, y0, y1), Op::Copy);
      // This leaves the drawing lambda only. The cel is still added, as an empty box.
      if (!checked) return;
      const Colour mark = state == kDisabled ? Rgb(0x9A9A9A) : Rgb(0x1E6B3D);
      if (round)
        c.Draw(Circle((x0 + x1) / 2, (y0 + y1) / 2, s * 0.24), Vertical(Shade(mark, 0.35), mark, y0, y1));
      else
        DrawIcon(c, "check", (x0 + x1) / 2, (y0 + y1) / 2, s * 0.82, Solid(mark));
    }));
  }
  return {cels};
}

// Menu backgrounds: cels 0 to 3 an item in the four states, 4 the top edge, 5
// the bottom edge, 6 a separator; with shadow=1 a cel 7 that darkens the
// whole screen behind an open menu.
Loops DrawMenu(const Recipe& r) {
  const int32_t w = r.Int("width", 0), item = r.Int("item", 22), edge = r.Int("edge", 9);
  // The separator runs from 10 to the width less 10, so at a width of 20 or less nothing of it
  // would remain.
  if (w <= 20) RecipeError(r, "needs width= above 20");
  const Colour body = kParchmentTop, frame = kWood;
  // Items and separator share this ground. As the pieces are stacked in an open menu, their wood
  // edges and gold lines have to stand at the same x, which one common function ensures.
  auto sides = [&](Canvas& c, double cw, double ch) {
    c.Draw(Rect(0, 0, cw, ch), Solid(body));
    c.Draw(Rect(0, 0, 3, ch), Wood(frame, 5));
    c.Draw(Rect(cw - 3, 0, cw, ch), Wood(frame, 6));
    c.Draw(Rect(3, 0, 4.2, ch), kGold);
    c.Draw(Rect(cw - 4.2, 0, cw - 3, ch), kGold);
  };
  std::vector<CelPicture> cels;
  for (int state = 0; state < 4; ++state)
    cels.push_back(Render(w, item, 3, [&](Canvas& c, double cw, double ch) {
      sides(c, cw, ch);
      // Only the pressed and highlighted states get a bar; the normal and disabled cels show the
      // same plain ground.
      if (state == kPressed || state == kHighlighted) {
        const Colour top = state == kPressed ? Rgb(0xD9AE48) : Rgb(0xFBE7A6);
        const Colour bottom = state == kPressed ? Rgb(0xEBCB7E) : Rgb(0xF0CF6E);
        c.Draw(RoundRect(5.5, 1, cw - 5.5, ch - 1, 4), Vertical(top, bottom, 1, ch - 1));
        c.Draw(RoundFrame(5.5, 1, cw - 5.5, ch - 1, 4, 1), Argb(200, 0xB0, 0x7A, 0x10));
      }
    }));
  for (int piece = 0; piece < 2; ++piece)
    cels.push_back(Render(w, edge, 3, [&](Canvas& c, double cw, double ch) {
      const bool top = piece == 0;
      // The box is drawn 12 units longer than the cel, so its far end with its rounded corners
      // falls outside the picture. With an edge of 9 the top piece is a box from 0 to 21 of which
      // the upper 9 show, open toward the items.
      const double y0 = top ? 0 : -12, y1 = top ? ch + 12 : ch;
      c.Draw(RoundRect(0, y0, cw, y1, 8), Wood(frame, 5));
      c.Draw(RoundRect(3, y0 + 3, cw - 3, y1 - 3, 5), kGold, Op::Copy);
      c.Draw(RoundRect(4.2, y0 + 4.2, cw - 4.2, y1 - 4.2, 4), Solid(body), Op::Copy);
    }));
  cels.push_back(Render(w, 8, 3, [&](Canvas& c, double cw, double ch) {
    sides(c, cw, ch);
    c.Draw(Rect(10, ch / 2 - 0.6, cw - 10, ch / 2 + 0.6), Horizontal(WithAlpha(kGold, 40), kGoldDark, 10, cw / 2));
    c.Draw(Rect(cw / 2, ch / 2 - 0.6, cw - 10, ch / 2 + 0.6), Horizontal(kGoldDark, WithAlpha(kGold, 40), cw / 2, cw - 10));
  }));
  // A single colour over the whole area needs no canvas, so the pixels are filled in directly.
  // Widening sw before the product keeps it out of 32-bit arithmetic.
  if (r.Int("shadow", 0)) {
    const auto [sw, sh] = r.Size("shade", {800, 600});
    CelPicture shade;
    shade.width = sw;
    shade.height = sh;
    shade.pixels.assign(static_cast<size_t>(sw) * sh, 0xFF000000u | 0x100804u);
    cels.push_back(std::move(shade));
  }
  return {cels};
}

// Small marks with cel 0 normal (ink=, navy by default), 1 highlighted, 2
// disabled.
Loops DrawMark(const Recipe& r) {
  const auto [w, h] = NeedSize(r);
  const std::string icon = NeedIcon(r);
  std::vector<CelPicture> cels;
  // The order here is the order of the cels. The recipe's ink changes the first only; the
  // highlighted blue and the disabled grey are fixed.
  for (Colour ink : {r.Col("ink", kNavy), Rgb(0x0A3C8C), Rgb(0x9C9C9C)})
    cels.push_back(Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
      DrawIcon(c, icon, cw / 2, ch / 2, std::min(cw, ch) * r.Num("scale", 0.8), Solid(ink));
    }, r.Int("x", 0), r.Int("y", 0)));
  return {cels};
}

// The marker a table puts on a seat's plaque (the dealer's, or whose turn
// it is): a flat white disc with a dark rim and a gold star, as the disc
// that marks the dealer at a card table; not a raised button face, since it
// is not clicked. letter= puts a letter in place of the star.
Loops DrawDealerChip(const Recipe& r) {
  const auto [w, h] = NeedSize(r, {18, 18});
  return OneCel(Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
    // The half unit taken off the radius leaves room at the edge for the shadow, which is shifted
    // down and to the right.
    const double cx = cw / 2, cy = ch / 2, radius = std::min(cw, ch) / 2 - 0.5;
    c.Draw(Circle(cx + 0.6, cy + 0.8, radius), Argb(90, 0, 0, 0));
    c.Draw(Circle(cx, cy, radius), Rgb(0x2A2A2A));
    c.Draw(Circle(cx, cy, radius - 1.2), Vertical(Rgb(0xFFFFFF), Rgb(0xE2DED2), 0, ch));
    const std::string letter = r.Str("letter");
    if (letter.empty())
      DrawIcon(c, "star", cx, cy, radius * 1.3, Vertical(Rgb(0xF2C230), Rgb(0xB8861A), cy - radius, cy + radius));
    else
      c.Text(letter, cx, cy + radius * 0.55, radius * 1.45, Solid(Rgb(0x1C2C40)), true, 1);
  }));
}

// The menu bar's buttons: an icon on a dark wooden plate (the bar shows no
// labels).
Loops DrawBarButton(const Recipe& r) {
  const auto [w, h] = NeedSize(r, {54, 45});
  const std::string icon = NeedIcon(r);
  std::vector<CelPicture> cels;
  for (int state = 0; state < 4; ++state)
    cels.push_back(Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
      const double x0 = 3, y0 = 5, x1 = cw - 3, y1 = ch - 5;
      Colour plateTop = Rgb(0x3A2716), plateBottom = Rgb(0x22160B), ink = kGold;
      // Pressing swaps dark and light on the plate so that it looks sunk in. A disabled button
      // keeps the normal plate and shows its state through the ink and the dull frame.
      if (state == kHighlighted) plateTop = Rgb(0x5A3D20), plateBottom = Rgb(0x362410), ink = kGoldLight;
      if (state == kPressed) plateTop = Rgb(0x1A1008), plateBottom = Rgb(0x3A2716), ink = kGoldLight;
      if (state == kDisabled) ink = Rgb(0x7A7064);
      c.Draw(RoundRect(x0, y0, x1, y1, 7), Vertical(plateTop, plateBottom, y0, y1));
      c.Draw(RoundFrame(x0, y0, x1, y1, 7, state == kHighlighted ? 1.6 : 1.0),
             state == kDisabled ? Solid(Rgb(0x5A5048)) : Solid(state == kHighlighted ? kGoldLight : kGoldDark));
      const double shift = state == kPressed ? 1 : 0;
      DrawIcon(c, icon, cw / 2 + shift, ch / 2 + shift, (y1 - y0) * 0.62, Vertical(Shade(ink, 0.3), Shade(ink, -0.15), y0, y1));
    }));
  return {cels};
}

// The menu bar behind its buttons: a long strip, placed by its offsets.
Loops DrawBar(const Recipe& r) {
  const auto [w, h] = NeedSize(r);
  // Two names have looks of their own, light and rule; any other value draws the dark translucent
  // body.
  const std::string style = r.Str("style", "body");
  const bool rule = style == "rule";
  CelPicture cel = Render(w, h, 2, [&](Canvas& c, double cw, double ch) {
    if (style == "light") {
      // Parchment under a gold rule: dark labels read on it.
      c.Draw(Rect(0, 0, cw, ch), Vertical(kParchmentTop, kParchmentBottom, 0, ch));
      c.Draw(Rect(0, 0, cw, 1.5), kGold);
      return;
    }
    if (rule) {
      c.Draw(Rect(0, 0, cw, 1.5), kGold);
      // Beneath the gold rule the tint fades from an alpha of 90 to 0, so the strip has no visible
      // lower edge.
      c.Draw(Rect(0, 1.5, cw, ch), Vertical(Argb(90, 0xF7, 0xE0, 0x8E), Argb(0, 0xF7, 0xE0, 0x8E), 1.5, ch));
      return;
    }
    c.Draw(Rect(0, 0, cw, ch), Vertical(Argb(235, 0x3B, 0x27, 0x14), Argb(245, 0x1C, 0x12, 0x08), 0, ch));
  });
  // Render is called without a place, so the offset is set on the finished cel.
  cel.x = r.Int("x", 0);
  cel.y = r.Int("y", 0);
  return OneCel(std::move(cel));
}

// Name plaques: light wood with a gold rim.
// A name plaque: wood round a gold line and parchment. lit=1 draws the one
// that blinks in turn with it on its seat's turn: a bright gold rim and warm
// lamp-lit parchment, unmistakable beside the plain one.
Loops DrawPlaque(const Recipe& r) {
  const auto [w, h] = NeedSize(r);
  const uint32_t seed = Seed(r);
  // Both versions share the outer shape and the inner panel, from 4.2 to the same far edges. They
  // can take turns in one place without the plaque seeming to move.
  const bool lit = r.Int("lit", 0) != 0;
  return OneCel(Render(w, h, 3, [&](Canvas& c, double cw, double ch) {
    c.Draw(RoundRect(0, 1.5, cw, ch, 7), Argb(70, 0, 0, 0));
    if (lit) {
      c.Draw(RoundRect(0, 0, cw, ch - 1.5, 7), Vertical(Rgb(0xFFE27A), Rgb(0xE09A1C), 0, ch));
      c.Draw(RoundRect(2.5, 2.5, cw - 2.5, ch - 4, 5.5), Rgb(0xFFF4C2), Op::Copy);
      // The panel uses the next seed, so its grain does not repeat that of the wooden rim on the
      // plain plaque.
      c.Draw(RoundRect(4.2, 4.2, cw - 4.2, ch - 5.7, 4), Wood(Rgb(0xFFE9A0), seed + 1, 0.08), Op::Copy);
    } else {
      c.Draw(RoundRect(0, 0, cw, ch - 1.5, 7), Wood(kWood, seed));
      c.Draw(RoundRect(3, 3, cw - 3, ch - 4.5, 5), kGold, Op::Copy);
      c.Draw(RoundRect(4.2, 4.2, cw - 4.2, ch - 5.7, 4), Wood(Rgb(0xF3E3BE), seed + 1, 0.12), Op::Copy);
    }
    c.Draw(RoundRect(4.2, 4.2, cw - 4.2, ch / 2, 4), Vertical(Argb(90, 255, 255, 255), Argb(0, 255, 255, 255), 4, ch / 2));
  }));
}

// A frame around a portrait; the middle stays clear. With states=N, 3 × N
// cels: N plain thin frames, N chosen (thick, gold) and N lit (light) ones.
// With turned=1 a second cel of the size turned a quarter (a frame over a
// card of a side seat).
Loops DrawFrame(const Recipe& r) {
  const auto [w, h] = NeedSize(r);
  const double width = r.Num("width", 3);
  const int32_t states = r.Int("states", 0);
  // The canvas is not filled first, so the area inside the frame stays clear. The thin dark line
  // along the inner edge sets the gold off from the picture it surrounds.
  auto plain = [&](Canvas& c, double cw, double ch) {
    c.Draw(RoundFrame(0, 0, cw, ch, 5, width), Vertical(kGoldLight, kGoldDark, 0, ch));
    c.Draw(RoundFrame(width - 0.8, width - 0.8, cw - width + 0.8, ch - width + 0.8, 3, 0.8), Argb(120, 0, 0, 0));
  };
  // turned= counts only when states= is absent or not positive. The second cel is drawn anew at
  // the exchanged size and not rotated, so its gradient still runs from top to bottom.
  if (states <= 0 && r.Int("turned", 0) != 0) {
    // A frame over a card, upright and turned.
    Loops loops = {{Render(w, h, 3, plain), Render(h, w, 3, plain)}};
    // This clears the card's index places where the size matches a card; other sizes pass through
    // unchanged.
    for (CelPicture& cel : loops[0]) LeaveCardIndexClear(cel);
    return loops;
  }
  if (states <= 0) return OneCel(Render(w, h, 3, plain));
  std::vector<CelPicture> cels;
  for (int cel = 0; cel < 3 * states; ++cel)
    cels.push_back(Render(w, h, 3, [&](Canvas& c, double cw, double ch) {
      // Whole division groups the cels by look: with states=4, cels 0 to 3 are plain, 4 to 7
      // chosen and 8 to 11 lit. Within a group the cels are alike, as only the look enters the
      // drawing.
      const int look = cel / states;
      if (look == 0) c.Draw(RoundFrame(0.5, 0.5, cw - 0.5, ch - 0.5, 5, 1.0), Argb(110, 0x8C, 0x6A, 0x1E));
      if (look == 1) c.Draw(RoundFrame(0, 0, cw, ch, 5, width), Vertical(kGold, kGoldDark, 0, ch));
      if (look == 2) c.Draw(RoundFrame(0, 0, cw, ch, 5, width * 0.7), Argb(200, 0xF7, 0xE0, 0x8E));
    }));
  return {cels};
}

// A list box background: a white well for the rows and a groove for the
// scroll parts on the right.
Loops DrawListFrame(const Recipe& r) {
  const auto [w, h] = NeedSize(r);
  const double track = r.Num("track", 18);
  return OneCel(Render(w, h, 3, [&](Canvas& c, double cw, double ch) {
    c.Draw(RoundRect(0, 0, cw, ch, 6), Vertical(kGoldLight, kGoldDark, 0, ch));
    c.Draw(RoundRect(1.5, 1.5, cw - 1.5, ch - 1.5, 5), Rgb(0xFFFEFA), Op::Copy);
    c.Draw(Rect(1.5, 1.5, cw - 1.5, 4), Vertical(Argb(50, 0, 0, 0), Argb(0, 0, 0, 0), 1.5, 4));
    // The groove is measured from the inner right edge: a frame 200 wide with the default track of
    // 18 has it from 180.5 to 198.5. The scroll parts must be no wider than the track to fit into
    // it.
    const double tx = cw - 1.5 - track;
    c.Draw(Rect(tx, 1.5, cw - 1.5, ch - 1.5), Horizontal(Rgb(0xE4D6B4), Rgb(0xF3EAD4), tx, cw));
    c.Draw(Rect(tx, 1.5, tx + 1, ch - 1.5), Rgb(0xC9B27A));
    // header=: a title band across the top, for a control that names the
    // list, ruled off from the rows.
    if (const double header = r.Num("header", 0); header > 0) {
      c.Draw(Rect(1.5, 1.5, cw - 1.5, header), Vertical(Rgb(0xF3E6C4), Rgb(0xE4D2A4), 1.5, header));
      c.Draw(Rect(1.5, header - 1, cw - 1.5, header), kGoldDark);
    }
  }));
}

// With dirs= the cel number means a direction, otherwise it means a state. dir= is checked in both
// cases, and its default passes the check.
Loops DrawScrollArrow(const Recipe& r) {
  const auto [w, h] = NeedSize(r, {18, 18});
  const std::string dir = r.Str("dir", "down");
  if (dir != "up" && dir != "down" && dir != "left" && dir != "right") RecipeError(r, "dir is up, down, left or right");
  std::vector<CelPicture> cels;
  // dirs=a,b,...: one cel per direction, each in the normal state (a
  // button that shows one cel in every state).
  if (r.Has("dirs")) {
    for (const std::string& each : r.List("dirs")) {
      if (each != "up" && each != "down" && each != "left" && each != "right")
        RecipeError(r, "dirs are up, down, left or right");
      cels.push_back(Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
        ButtonFace(c, 0.5, 0.5, cw - 0.5, ch - 1.5, 3, kButton, 0);
        DrawIcon(c, each, cw / 2, (ch - 1) / 2, std::min(cw, ch) * 0.5, Solid(ButtonColours(kButton, 0).ink));
      }));
    }
    return {cels};
  }
  for (int state = 0; state < 4; ++state)
    cels.push_back(Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
      ButtonFace(c, 0.5, 0.5, cw - 0.5, ch - 1.5, 3, kButton, state);
      const FaceColours f = ButtonColours(kButton, state);
      // The arrow moves by the same amount right and down as the face is pressed, a little less
      // than the full unit used on the larger buttons.
      const double shift = state == kPressed ? 0.7 : 0;
      DrawIcon(c, dir, cw / 2 + shift, (ch - 1) / 2 + shift, std::min(cw, ch) * 0.5, Solid(f.ink));
    }));
  return {cels};
}

Loops DrawThumb(const Recipe& r) {
  const auto [w, h] = NeedSize(r);
  const int32_t count = r.Int("cels", 1);
  std::vector<CelPicture> cels;
  // The count is held between 1 and 4, since there are four states to draw: cels=0 still gives one
  // cel and cels=9 gives four.
  for (int state = 0; state < std::clamp(count, 1, 4); ++state)
    cels.push_back(Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
      ButtonFace(c, 0.5, 0.5, cw - 0.5, ch - 1.5, std::min(4.0, cw / 3), kButton, state);
      // Grip lines across the middle.
      const bool across = cw < ch;
      // Three lines, 3 units apart, lie across the direction in which the thumb slides: level on a
      // tall thumb, upright on a wide one.
      for (int i = -1; i <= 1; ++i) {
        const double mx = cw / 2 + (across ? 0 : i * 3), my = (ch - 1) / 2 + (across ? i * 3 : 0);
        if (across)
          c.Draw(Rect(cw * 0.28, my - 0.5, cw * 0.72, my + 0.5), Argb(120, 0x5A, 0x40, 0x10));
        else
          c.Draw(Rect(mx - 0.5, ch * 0.28, mx + 0.5, ch * 0.68), Argb(120, 0x5A, 0x40, 0x10));
      }
    }));
  return {cels};
}

// A slider's ruler: a sunken groove with ticks.
Loops DrawSlider(const Recipe& r) {
  const auto [w, h] = NeedSize(r);
  const int32_t ticks = r.Int("ticks", 11);
  return OneCel(Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
    // The ruler's middle; a slider whose title stands over it keeps its
    // ruler low in the picture.
    const double y = r.Num("track", ch / 2);
    c.Draw(RoundRect(2, y - 3, cw - 2, y + 3, 3), Vertical(Rgb(0x6B4A20), Rgb(0xC9A45A), y - 3, y + 3));
    c.Draw(RoundRect(3, y - 2, cw - 3, y + 2, 2), Vertical(Rgb(0x3A2A14), Rgb(0x8A6A30), y - 2, y + 2));
    // The second condition guards the division by ticks - 1: a single tick would divide by zero,
    // so a ruler with one tick or none shows the bare groove.
    for (int i = 0; i < ticks && ticks > 1; ++i) {
      // The ticks spread evenly between margins of 8: on a ruler 116 wide, 11 ticks stand at 8,
      // 18, 28 and so on up to 108.
      const double x = 8 + (cw - 16) * i / (ticks - 1);
      c.Draw(Rect(x - 0.6, y + 5, x + 0.6, std::min(ch, y + 9.0)), kGoldDark);
    }
  }));
}

// Small round buttons on portraits (comments, revenge).
Loops DrawIconButton(const Recipe& r) {
  const auto [w, h] = NeedSize(r);
  const std::string icon = NeedIcon(r);
  const Colour base = r.Col("colour", kButton);
  // The icon's own ink (a red suit's red), greyed only when disabled.
  const Colour ink = r.Col("ink", kNavy);
  // Null tells ButtonFace to use the ink of the state, which a colour alone could not express. The
  // pointer refers to a local, which is sound because the cels are drawn before this function
  // returns.
  const Colour* iconInk = r.Has("ink") ? &ink : nullptr;
  std::vector<CelPicture> cels;
  for (int state = 0; state < 4; ++state)
    cels.push_back(Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
      ButtonFace(c, 0.5, 0.5, cw - 0.5, ch - 1.5, std::min(cw, ch) / 2 - 1, base, state, icon, "", 0, iconInk);
    }));
  return {cels};
}

// A table background of the given style.
void BackgroundBody(Canvas& c, double w, double h, const Recipe& r) {
  const std::string style = r.Str("style", "felt");
  // Without accent= the second colour is a lighter shade of the first, so a pattern shows with one
  // colour given.
  const Colour a = r.Col("colour", kFelt), b = r.Col("accent", Shade(a, 0.3));
  const uint32_t seed = Seed(r);
  const double cell = r.Num("cell", 60);
  if (style == "felt") {
    c.Fill(Felt(a, w, h, seed, r.Num("vignette", 0.45)), Op::Copy);
  } else if (style == "wood") {
    c.Fill(Wood(a, seed), Op::Copy);
  } else {
    const Paint pattern = Pattern(style, a, b, cell, seed);
    const double vignette = r.Num("vignette", 0.35);
    // The pattern is wrapped in a paint that adds a fine nap and darkens the rim by the same
    // formula as Felt, so the two kinds of table look related. The lambda holds its own copy of
    // the pattern.
    c.Fill(
        [=](double x, double y) {
          const double nap = Hash01(static_cast<int32_t>(x * 1.7), static_cast<int32_t>(y * 1.7), seed + 1) - 0.5;
          const double dx = (x - w / 2) / (w / 2), dy = (y - h / 2) / (h / 2);
          const double rim = std::min(1.0, (dx * dx + dy * dy) * 0.5);
          return Shade(pattern(x, y), nap * 0.04 - rim * rim * vignette);
        },
        Op::Copy);
  }
  // A parchment plate with a gold rim, centred across the picture: where a
  // screen writes its title over the picture.
  const auto [pw, ph] = r.Size("plate", {0, 0});
  if (pw > 0) {
    // A corner radius of half the height rounds the ends fully. The two lower layers are the
    // shadow and the gold rim, which the parchment leaves 2 units wide.
    const double x0 = (w - pw) / 2, y0 = r.Num("platey", 0), x1 = x0 + pw, y1 = y0 + ph, round = ph / 2.0;
    c.Draw(RoundRect(x0 + 1, y0 + 3, x1 + 1, y1 + 3, round), Argb(90, 0, 0, 0));
    c.Draw(RoundRect(x0, y0, x1, y1, round), Vertical(kGoldLight, kGoldDark, y0, y1));
    c.Draw(RoundRect(x0 + 2, y0 + 2, x1 - 2, y1 - 2, round - 2), Vertical(kParchmentTop, kParchmentBottom, y0, y1));
  }
  // Plates behind the digits a table shows (an arcade table's clock, total
  // and counters), each named by its caption: readouts=X:Y:W:H:CAPTION[:left]
  // with the caption above the plate, or left of it. point=X,Y lays the
  // clock's decimal point on its plate.
  for (const std::string& item : r.List("readouts")) {
    std::vector<std::string> f;
    // The loop ends at the first search that finds no further colon, after storing the last piece.
    // Empty pieces are kept, so fields hold their places: 10:20:60:30::left gives six fields with
    // an empty caption at index 4.
    for (size_t start = 0;;) {
      const size_t colon = item.find(':', start);
      f.push_back(item.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
      if (colon == std::string::npos) break;
      start = colon + 1;
    }
    if (f.size() < 5) RecipeError(r, "readouts= takes X:Y:W:H:CAPTION items");
    const double x0 = std::atof(f[0].c_str()), y0 = std::atof(f[1].c_str());
    const double x1 = x0 + std::atof(f[2].c_str()), y1 = y0 + std::atof(f[3].c_str());
    c.Draw(RoundRect(x0 + 1, y0 + 2, x1 + 1, y1 + 2, 5), Argb(110, 0, 0, 0));
    c.Draw(RoundRect(x0, y0, x1, y1, 5), kGold);
    c.Draw(RoundRect(x0 + 1.5, y0 + 1.5, x1 - 1.5, y1 - 1.5, 4), Rgb(0x14213A));
    // The fifth field is the caption and the sixth is optional; anything but left in it puts the
    // caption above the plate.
    const bool left = f.size() > 5 && f[5] == "left";
    const double tx = left ? x0 - 6 : (x0 + x1) / 2, ty = left ? (y0 + y1) / 2 + 5 : y0 - 5;
    // The plate is already drawn at this point, so an empty caption leaves a plate without text.
    if (f[4].empty()) continue;
    c.Text(f[4], tx + 1, ty + 1, 14, Solid(Argb(170, 0, 0, 0)), true, left ? 2 : 1);
    c.Text(f[4], tx, ty, 14, Solid(kGoldLight), true, left ? 2 : 1);
  }
  const std::vector<std::string> point = r.List("point");
  // The point is drawn after the plates, since it has to lie on top of one. A list without exactly
  // two numbers draws none.
  if (point.size() == 2) c.Draw(Circle(std::atof(point[0].c_str()), std::atof(point[1].c_str()), 1.8), Rgb(0xFFD45A));
  const std::string logo = r.Str("logo");
  if (!logo.empty()) {
    const double size = r.Num("logosize", 44), y = r.Num("logoy", 80);
    // A dark copy, shifted down and to the right, goes under the gold text so that the title
    // stands out on a busy pattern.
    c.Text(logo, w / 2 + 2, y + 3, size, Solid(Argb(130, 0, 0, 0)), true, 1, true);
    c.Text(logo, w / 2, y, size, Vertical(kGoldLight, Rgb(0xB8862A), y - size * 0.75, y), true, 1, true);
  }
}

Loops DrawBackground(const Recipe& r) {
  const auto [w, h] = NeedSize(r, {800, 600});
  return OneCel(Render(w, h, r.Int("ss", 1), [&](Canvas& c, double cw, double ch) { BackgroundBody(c, cw, ch, r); }));
}

// A background drawn small, for the list of backgrounds.
Loops DrawThumbnail(const Recipe& r, const RecipeBook& book) {
  const auto [w, h] = NeedSize(r, {120, 90});
  auto found = book.find(r.Int("of", 0));
  // The order of the two tests matters: the found entry may be read only once it is known not to
  // be the end of the book.
  if (found == book.end() || found->second->kind != "background") RecipeError(r, "of= names no background picture");
  const Recipe& source = *found->second;
  const auto [sw, sh] = source.Size("size", {800, 600});
  // The canvas is scaled so that the source can be drawn in its own units: 120 / 800 = 0.15, and
  // 600 units of height become 90. The scale comes from the width alone, so the thumbnail should
  // keep the proportions of its source.
  Canvas canvas(w, h, 3, static_cast<double>(w) / sw);
  BackgroundBody(canvas, sw, sh, source);
  // The line is given in the units of the source: 800 / 120, about 6.7 units, shrinks back to one
  // pixel of the thumbnail.
  canvas.Draw(RoundFrame(0, 0, sw, sh, 0, 1.0 * sw / w), Argb(255, 0x2A, 0x1C, 0x0E));
  (void)sh;
  return OneCel({w, h, 0, 0, canvas.Pixels()});
}

// A card back: white border, a patterned middle, a thin gold rule.
Loops DrawCardBack(const Recipe& r) {
  const auto [w, h] = NeedSize(r, {75, 113});
  const std::string style = r.Str("style", "plain");
  const Colour a = r.Col("colour", Rgb(0x1D4E9E)), b = r.Col("accent", Rgb(0xF2F2F2));
  const uint32_t seed = Seed(r);
  const std::string icon = NeedIcon(r);
  // Only the upright back is drawn here; the other three seats get turned copies of it, so the
  // pattern is the same on all four.
  const CelPicture upright = Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
    c.Draw(RoundRect(0, 0, cw, ch, 6), Rgb(0x9A9284));
    c.Draw(RoundRect(0.8, 0.8, cw - 0.8, ch - 0.8, 5.3), Rgb(0xFFFEF9), Op::Copy);
    const Paint pattern = Pattern(style, a, b, r.Num("cell", 12), seed);
    c.Draw(RoundRect(5, 5, cw - 5, ch - 5, 3.5), pattern, Op::Copy);
    c.Draw(RoundFrame(5, 5, cw - 5, ch - 5, 3.5, 1.0), r.Col("rule", kGold));
    // A disc in the accent colour covers the pattern behind the icon, which is drawn in the main
    // colour to stand out from it. The gold frame has a corner radius of half its side, which
    // makes it a circle.
    if (!icon.empty()) {
      const double s = std::min(cw, ch) * 0.42;
      c.Draw(Circle(cw / 2, ch / 2, s * 0.72), Solid(b));
      c.Draw(RoundFrame(cw / 2 - s * 0.72, ch / 2 - s * 0.72, cw / 2 + s * 0.72, ch / 2 + s * 0.72, s * 0.72, 1.0), kGold);
      DrawIcon(c, icon, cw / 2, ch / 2, s * 0.8, Solid(a));
    }
  });
  // One cel per seat design, as the card faces: the back turned as each
  // seat's cards lie.
  return {FourTurns(upright)};
}

// The shadow under each card of a stack: the card's outline in translucent
// black.
// A shade as large as a card; cels= repeats it (one cel per way the game
// lays its cards out), turned=1 turns the odd ones.
Loops DrawCardShadow(const Recipe& r) {
  const auto [w, h] = NeedSize(r, {75, 113});
  const uint32_t alpha = static_cast<uint32_t>(r.Int("alpha", 70));
  const DrawFn shade = [&](Canvas& c, double cw, double ch) {
    c.Draw(RoundRect(0, 0, cw, ch, 6), Argb(alpha, 0, 0, 0));
  };
  const CelPicture upright = Render(w, h, 4, shade);
  // Without turned=1 the odd cels are copies of the upright shade, so the loop below can choose by
  // parity in both cases.
  const CelPicture turned = r.Int("turned", 0) != 0 ? Render(h, w, 4, shade) : upright;
  std::vector<CelPicture> cels;
  // At least one cel is made, even for cels=0 or less.
  for (int cel = 0; cel < std::max(1, r.Int("cels", 1)); ++cel) cels.push_back(cel % 2 ? turned : upright);
  return {cels};
}

// Where an empty solitaire pile lies: a faint card-sized hollow with a light
// rim, 5 pixels of margin around the card's place, one cel per entry of
// marks= (an icon in the middle, or none).
Loops DrawPileOutline(const Recipe& r) {
  const auto [w, h] = NeedSize(r, {85, 123});
  std::vector<std::string> marks;
  std::string list = r.Str("marks", "none");
  // Splits at commas and keeps empty entries, because each entry stands for one cel and dropping
  // one would move the numbers of those after it.
  for (size_t start = 0;;) {
    const size_t comma = list.find(',', start);
    marks.push_back(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  std::vector<CelPicture> cels;
  for (const std::string& mark : marks)
    cels.push_back(Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
      c.Draw(RoundRect(5, 5, cw - 5, ch - 5, 6), Argb(60, 0, 0, 0));
      c.Draw(RoundFrame(5, 5, cw - 5, ch - 5, 6, 2), Argb(150, 255, 255, 255));
      // The word none leaves the hollow bare. Other marks are faint white, so they do not compete
      // with cards on the table.
      if (mark != "none") DrawIcon(c, mark, cw / 2, ch / 2, std::min(cw, ch) * 0.35, Solid(Argb(110, 255, 255, 255)));
    }));
  return {cels};
}

// The round arrow buttons that turn the carousel.
Loops DrawNavArrow(const Recipe& r) {
  const auto [w, h] = NeedSize(r, {80, 80});
  const std::string dir = r.Str("dir", "left");
  std::vector<CelPicture> cels;
  for (int state = 0; state < 4; ++state)
    cels.push_back(Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
      // The disc is 6 smaller than the cel and its centre sits 1.5 above the middle, which makes
      // room for the shadow 2.5 below it.
      const double s = std::min(cw, ch) - 6, cx = cw / 2, cy = (ch - 3) / 2;
      const FaceColours f = ButtonColours(kButton, state);
      c.Draw(Circle(cx, cy + 2.5, s / 2), Argb(80, 0, 0, 0));
      c.Draw(Circle(cx, cy, s / 2), Vertical(kGoldLight, kGoldDark, cy - s / 2, cy + s / 2));
      c.Draw(Circle(cx, cy, s / 2 - 3), Vertical(f.top, f.bottom, cy - s / 2, cy + s / 2), Op::Copy);
      if (state != kPressed && state != kDisabled)
        c.Draw(Ellipse(cx, cy - s * 0.2, s * 0.32, s * 0.2), Vertical(Argb(140, 255, 255, 255), Argb(0, 255, 255, 255), cy - s * 0.4, cy));
      const double shift = state == kPressed ? 1.5 : 0;
      // Any direction other than left gives the arrow to the right.
      DrawIcon(c, dir == "left" ? "chevron-left" : "chevron-right", cx + shift, cy + shift, s * 0.8, Solid(f.ink));
    }));
  return {cels};
}

// The wooden shelf under the strip of small game pictures; y= lowers the
// picture below the point it is placed at.
Loops DrawShelf(const Recipe& r) {
  const auto [w, h] = NeedSize(r);
  const uint32_t seed = Seed(r);
  Loops loops = OneCel(Render(w, h, 2, [&](Canvas& c, double cw, double ch) {
    c.Draw(RoundRect(0, 4, cw, ch, 10), Argb(90, 0, 0, 0));
    c.Draw(RoundRect(0, 0, cw, ch - 4, 10), Wood(kWood, seed));
    c.Draw(RoundRect(0, 0, cw, 6, 3), Vertical(Rgb(0xC08A4E), Rgb(0x7A4A22), 0, 6));
    c.Draw(Rect(8, 6, cw - 8, 7.2), kGold);
    // The darkening toward the foot comes last, so it shades the wood, the lighter front edge and
    // the gold line alike.
    c.Draw(RoundRect(0, 0, cw, ch - 4, 10), Vertical(Argb(0, 0, 0, 0), Argb(90, 0, 0, 0), 0, ch));
  }));
  // The offset is written into the finished cel, the first of the only loop.
  loops[0][0].y = r.Int("y", 0);
  return loops;
}

// The small gold stands under the strip's tiles.
Loops DrawStud(const Recipe& r) {
  const auto [w, h] = NeedSize(r);
  CelPicture cel = Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
    // A trapezium with its top at 64 percent of the width and its foot over the full width, so it
    // looks like a small stand.
    c.Draw(Polygon({{cw * 0.18, 0}, {cw * 0.82, 0}, {cw, ch}, {0, ch}}), Vertical(kGoldLight, kGoldDark, 0, ch));
    c.Draw(Rect(cw * 0.18, 0, cw * 0.82, 1.2), Argb(160, 255, 255, 255));
  });
  cel.x = r.Int("x", 0);
  cel.y = r.Int("y", 0);
  return OneCel(std::move(cel));
}

// The flourishes beside a title: a rule that thins away from the title, with
// a diamond at its inner end.
Loops DrawOrnament(const Recipe& r) {
  const auto [w, h] = NeedSize(r);
  const bool left = r.Str("dir", "left") == "left";
  return OneCel(Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
    // dir=left is the piece to the left of the title, so its inner end is near the right edge of
    // the picture. The rule is a thin triangle with its point at the outer end, and its colour
    // fades to clear in the same direction.
    const double y = ch / 2, inner = left ? cw - 8 : 8, outer = left ? 4 : cw - 4;
    c.Draw(Polygon({{outer, y}, {inner, y - 1.8}, {inner, y + 1.8}}), Horizontal(left ? WithAlpha(kGold, 0) : kGold,
                                                                               left ? kGold : WithAlpha(kGold, 0), 0, cw));
    c.Draw(DiamondShape(inner, y, 12), Vertical(kGoldLight, kGoldDark, y - 6, y + 6));
    c.Draw(DiamondShape(left ? inner - 16 : inner + 16, y, 7), kGold);
  }));
}

// The scrolling credits: centred lines of text on a clear picture. A line
// starting with '*' is a heading.
Loops DrawCredits(const Recipe& r) {
  const auto [w, h] = NeedSize(r);
  std::vector<std::string> lines;
  std::string all = r.Str("lines");
  // The comparison includes the length, so an empty text or one ending in a bar still yields a
  // last empty line. Empty lines between two bars are kept as well and serve as spacing.
  for (size_t start = 0; start <= all.size();) {
    size_t bar = all.find('|', start);
    lines.push_back(all.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return OneCel(Render(w, h, 2, [&](Canvas& c, double cw, double) {
    double y = 40;
    for (const std::string& line : lines) {
      const bool heading = !line.empty() && line[0] == '*';
      const std::string text = heading ? line.substr(1) : line;
      const double size = heading ? 26 : 19;
      // Headings get 18 units more above them. A first heading stands at 40 + 18 = 58, and the
      // next line follows 26 * 1.6 = 41.6 lower, at 99.6. Nothing here fits the lines to the
      // picture, so the recipe's height must be enough for them.
      if (heading) y += 18;
      if (!text.empty()) {
        c.Text(text, cw / 2 + 2, y + 2, size, Solid(Argb(160, 0, 0, 0)), heading, 1, heading);
        c.Text(text, cw / 2, y, size, Solid(heading ? kGoldLight : kCream), heading, 1, heading);
      }
      y += size * 1.6;
    }
  }));
}

// The notice that a reward was earned: a gold rosette with ribbons.
Loops DrawRosette(const Recipe& r) {
  const auto [w, h] = NeedSize(r, {64, 80});
  return OneCel(Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
    // The centre's y is half the width, not half the height: the rosette fills a square at the top
    // and the ribbons hang below it to the full height. They are drawn first so that the star
    // covers their upper ends.
    const double cx = cw / 2, cy = cw / 2;
    c.Draw(Polygon({{cx - 14, cy}, {cx - 4, cy}, {cx - 8, ch}, {cx - 14, ch - 8}, {cx - 20, ch}}), kRed);
    c.Draw(Polygon({{cx + 4, cy}, {cx + 14, cy}, {cx + 20, ch}, {cx + 14, ch - 8}, {cx + 8, ch}}), Shade(kRed, -0.2));
    std::vector<std::pair<double, double>> star;
    for (int i = 0; i < 32; ++i) {
      // Thirty-two points alternate between two close radii, which gives the edge sixteen shallow
      // teeth.
      const double a = i * kPi / 16, rr = (i & 1) ? cw * 0.4 : cw * 0.47;
      star.emplace_back(cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    }
    c.Draw(Polygon(star), Vertical(kGoldLight, kGoldDark, 0, cw));
    c.Draw(Circle(cx, cy, cw * 0.3), Vertical(Rgb(0xFFF3C4), kGold, cy - cw * 0.3, cy + cw * 0.3));
    DrawIcon(c, "star", cx, cy, cw * 0.42, Solid(kRed));
  }));
}

// A clock's dial under the cards of Clock solitaire: a faint gold ring with
// a tick and a numeral for each hour, one at the top right as on a watch.
Loops DrawClockFace(const Recipe& r) {
  const auto [w, h] = NeedSize(r, {520, 520});
  return OneCel(Render(w, h, 2, [&](Canvas& c, double cw, double ch) {
    const double cx = cw / 2, cy = ch / 2, rr = std::min(cw, ch) / 2 - 2;
    c.Draw(Circle(cx, cy, rr), WithAlpha(kGold, 150));
    // Copy replaces the gold inside with a faint green instead of tinting over it, so only a ring
    // 5 wide remains of the gold.
    c.Draw(Circle(cx, cy, rr - 5), WithAlpha(Rgb(0x0E3B24), 90), Op::Copy);
    for (int hour = 1; hour <= 12; ++hour) {
      // A quarter turn is taken off so that the count starts at the top: hour 3 gives angle 0,
      // straight to the right, and hour 12 gives three quarters of a turn, straight up.
      const double a = hour * kPi / 6 - kPi / 2;
      const double dx = std::cos(a), dy = std::sin(a);
      c.Draw(Stroke(cx + dx * (rr - 22), cy + dy * (rr - 22), cx + dx * (rr - 8), cy + dy * (rr - 8), 3),
             WithAlpha(kGoldLight, 200));
      const double nr = rr * 0.58;
      c.Text(std::to_string(hour), cx + dx * nr, cy + dy * nr + 9, 26, Solid(WithAlpha(kGoldLight, 170)), true, 1, true);
    }
  }));
}

// A round gold badge with one letter per cel (letters=N,S,E,W): the
// compass direction of a bridge seat on its plaque.
Loops DrawBadge(const Recipe& r) {
  const auto [w, h] = NeedSize(r, {20, 20});
  const std::vector<std::string> letters = r.List("letters");
  if (letters.empty()) RecipeError(r, "needs letters=A,B,...");
  std::vector<CelPicture> cels;
  // The cels follow the order of the letters in the recipe, so whoever shows the badge picks a
  // letter by its place in that list.
  for (const std::string& letter : letters)
    cels.push_back(Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
      const double cx = cw / 2, cy = ch / 2, rr = std::min(cw, ch) / 2 - 0.5;
      c.Draw(Circle(cx, cy, rr), Vertical(kGoldLight, kGoldDark, cy - rr, cy + rr));
      c.Draw(Circle(cx, cy, rr - 1.6), Vertical(Rgb(0x1F3A5F), Rgb(0x0E1F36), cy - rr, cy + rr));
      c.Text(letter, cx, cy + rr * 0.42, rr * 1.25, Solid(Rgb(0xFFF3C4)), true, 1, true);
    }));
  return {cels};
}

// A round sign with a heart: cel 0 a pale heart (hearts still whole), cel 1
// a red heart split by a crack (hearts broken).
// The sign of a suit broken in a trick game: cel 0 pale while the suit is
// unbroken, cel 1 in the suit's colour once broken (icon= the suit, heart by
// default).
Loops DrawHeartSign(const Recipe& r) {
  const auto [w, h] = NeedSize(r, {48, 48});
  const std::string icon = r.Str("icon", "heart");
  const bool red = IsRedSuit(icon);
  // The broken sign takes the suit's strong colour, red or near black, and the whole one a pale
  // tint of the same family.
  const Colour brokenInk = red ? kRed : Rgb(0x1E1E28);
  const Colour paleInk = red ? Rgb(0xE6B8B8) : Rgb(0xB8B8C4);
  std::vector<CelPicture> cels;
  for (int broken = 0; broken < 2; ++broken)
    cels.push_back(Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
      const double cx = cw / 2, cy = ch / 2, rr = std::min(cw, ch) / 2 - 1;
      c.Draw(Circle(cx, cy, rr), Vertical(kGoldLight, kGoldDark, cy - rr, cy + rr));
      c.Draw(Circle(cx, cy, rr - 3), Vertical(Rgb(0xFFF6E0), Rgb(0xE9D8B0), cy - rr, cy + rr));
      DrawIcon(c, icon, cx, cy + 1, rr * 1.1, Solid(broken ? brokenInk : paleInk));
      if (broken) {
        // The crack is three strokes in the light colour of the face, drawn over the suit. Each
        // begins where the last one ended, which gives one zigzag from top to bottom.
        c.Draw(Stroke(cx - 1, cy - rr * 0.45, cx + 3, cy - rr * 0.1, 2.2), Solid(Rgb(0xFFF6E0)));
        c.Draw(Stroke(cx + 3, cy - rr * 0.1, cx - 3, cy + rr * 0.2, 2.2), Solid(Rgb(0xFFF6E0)));
        c.Draw(Stroke(cx - 3, cy + rr * 0.2, cx + 1, cy + rr * 0.5, 2.2), Solid(Rgb(0xFFF6E0)));
      }
    }));
  return {cels};
}

// Small plates with a label, one cel per text of texts= (rank labels,
// digits, markers): a rounded plate of colour= (clear when "none") with the
// text in ink= at textsize=; x= and y= place it from where its view stands.
Loops DrawLabels(const Recipe& r) {
  const auto [w, h] = NeedSize(r);
  const std::vector<std::string> texts = r.List("texts");
  if (texts.empty()) RecipeError(r, "needs texts=");
  // The word none has to be tested as text before the option is read as a colour, since it does
  // not name one.
  const bool plate = r.Str("colour", "none") != "none";
  const Colour colour = plate ? r.Col("colour", kGoldLight) : kGoldLight;
  const Colour ink = r.Col("ink", kNavy);
  const double size = r.Num("textsize", h * 0.75);
  std::vector<CelPicture> cels;
  for (const std::string& text : texts)
    cels.push_back(Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
      if (plate) {
        // The plate and its rim share a corner radius that is limited to a third of the height, so
        // low labels do not turn into pills.
        c.Draw(RoundRect(0.5, 0.5, cw - 0.5, ch - 0.5, std::min(4.0, ch / 3)), Solid(colour));
        c.Draw(RoundFrame(0.5, 0.5, cw - 0.5, ch - 0.5, std::min(4.0, ch / 3), 1.0), Argb(140, 0, 0, 0));
      }
      c.Text(text, cw / 2, ch / 2 + size * 0.36, size, Solid(ink));
    }, r.Int("x", 0), r.Int("y", 0)));
  return {cels};
}

// Four round suit buttons in one picture, four cels each (normal,
// highlighted, disabled, pressed): spades above, clubs left, diamonds right,
// hearts below the point the buttons are placed at, which is the middle of
// a card laid there.
Loops DrawSuitButtons(const Recipe& r) {
  const auto [w, h] = NeedSize(r, {40, 40});
  const int32_t cardW = r.Int("cardw", 75), cardH = r.Int("cardh", 113);
  static const char* const kIcons[4] = {"spade", "club", "diamond", "heart"};
  // The offset that centres a button on the card: for a card of 75 by 113 and buttons of 40, whole
  // division gives 37 - 20 = 17 and 56 - 20 = 36.
  const int32_t cx = cardW / 2 - w / 2, cy = cardH / 2 - h / 2;
  // From there each button moves by its own size less 2, so its cel overlaps the middle place a
  // little. With the default sizes the places are (17, -2), (-21, 36), (55, 36) and (17, 74);
  // negative values lie outside the card's corner.
  const int32_t at[4][2] = {{cx, cy - h + 2}, {cx - w + 2, cy}, {cx + w - 2, cy}, {cx, cy + h - 2}};
  // Cel order per button: normal, highlighted, disabled, pressed.
  static constexpr int kStates[4] = {0, 3, 2, 1};
  std::vector<CelPicture> cels;
  for (int b = 0; b < 4; ++b)
    for (int state : kStates)
      cels.push_back(Render(
          w, h, 4,
          [&](Canvas& c, double cw, double ch) {
            ButtonFace(c, 0.5, 0.5, cw - 0.5, ch - 1.5, std::min(cw, ch) / 2 - 1, kButton, state);
            // The last two names in the list are the red suits, so the order of kIcons, of the
            // places above and of this test belong together.
            const bool red = b >= 2;
            DrawIcon(c, kIcons[b], cw / 2, ch / 2 - 1, std::min(cw, ch) * 0.55,
                     Solid(state == 2 ? Rgb(0x9A9A9A) : red ? kRed : Rgb(0x1A1A1A)));
          },
          at[b][0], at[b][1]));
  return {cels};
}

// A suit sign that grows from a dot to its full size over 17 cels, centred
// on the middle of a card laid at the picture's place.
Loops DrawSuitGrow(const Recipe& r) {
  const auto [w, h] = NeedSize(r, {64, 64});
  const std::string icon = NeedIcon(r);
  const int32_t cardW = r.Int("cardw", 75), cardH = r.Int("cardh", 113);
  const bool red = icon == "heart" || icon == "diamond";
  std::vector<CelPicture> cels;
  for (int cel = 0; cel <= 16; ++cel)
    cels.push_back(Render(
        w, h, 4,
        [&](Canvas& c, double cw, double ch) {
          // t runs from 1/17 to 1, so the first cel already shows a dot and the last has the full
          // size. Adding 1 avoids an empty first picture.
          const double t = (cel + 1) / 17.0, rr = std::min(cw, ch) / 2 - 1;
          c.Draw(Circle(cw / 2, ch / 2, rr * t), Vertical(kGoldLight, kGoldDark, ch / 2 - rr, ch / 2 + rr));
          // The light disc leaves a gold rim of 3. While the sign is smaller than that its radius
          // is held at 0: at the default size the full radius is 31, so the first cel, with about
          // 1.8, is gold without a light middle.
          c.Draw(Circle(cw / 2, ch / 2, std::max(0.0, rr * t - 3)), Solid(Rgb(0xFFF6E0)));
          DrawIcon(c, icon, cw / 2, ch / 2 + 1, rr * 1.1 * t, Solid(red ? kRed : Rgb(0x1A1A1A)));
        },
        cardW / 2 - w / 2, cardH / 2 - h / 2));
  return {cels};
}

// A soft light: a radial glow that fades to clear.
Loops DrawGlow(const Recipe& r) {
  const auto [w, h] = NeedSize(r);
  const Colour colour = r.Col("colour", kGoldLight);
  return OneCel(Render(w, h, 1, [&](Canvas& c, double cw, double ch) {
    c.Fill([=](double x, double y) {
      const double dx = (x - cw / 2) / (cw / 2), dy = (y - ch / 2) / (ch / 2);
      // The distance is 1 on the ellipse that touches the edges, so t falls from 1 in the middle
      // to 0 there and stays 0 in the corners.
      const double t = std::max(0.0, 1 - std::sqrt(dx * dx + dy * dy));
      // Squaring makes the light fall off quickly near the middle and fade gently at the edge.
      // With an opaque colour the alpha is 140 in the middle and 35 halfway out.
      return WithAlpha(colour, static_cast<uint32_t>(std::lround(t * t * ChannelA(colour) * 0.55)));
    });
  }));
}

}  // namespace

// Makes the places of a card's index fully clear in a picture that lies over the card, so rank and
// suit can be read through it. The cel is changed in place.
void LeaveCardIndexClear(CelPicture& cel) {
  using namespace cardface;
  const bool turned = cel.width == CARD_HEIGHT && cel.height == CARD_WIDTH;
  // A picture of any other size does not line up with the card, so it is left untouched. This also
  // keeps the boxes below within the pixels.
  if (!turned && (cel.width != CARD_WIDTH || cel.height != CARD_HEIGHT)) return;
  // The boxes are given for the upright card. Their half-turned copies cover the index in the
  // opposite corner, and right and bottom are exclusive.
  for (const Box& b : {COLUMN, ROW, HalfTurned(COLUMN), HalfTurned(ROW)})
    for (int y = b.top; y < b.bottom; ++y)
      for (int x = b.left; x < b.right; ++x) {
        // A quarter turn either way puts the two corners at the top right and
        // the bottom left.
        const int px = turned ? CARD_HEIGHT - 1 - y : x, py = turned ? x : y;
        // In a turned cel the upright point (x, y) goes to column CARD_HEIGHT - 1 - y and row x,
        // so the top left corner lands at the top right. The row step is the width of the cel
        // itself, which is the card's height in that case.
        cel.pixels[static_cast<size_t>(py * cel.width + px)] = 0;
      }
}

// The names are compared one after the other and the first match returns. The book is used only by
// kinds that refer to other recipes, and faces is handed on to the game tiles alone. A new kind
// needs a line here, as a name that matches none ends in the error at the bottom.
Loops DrawPicture(const Recipe& recipe, const RecipeBook& book, const CardFaces* faces) {
  const std::string& k = recipe.kind;
  if (k == "panel") return DrawPanel(recipe);
  if (k == "button") return DrawButton(recipe);
  if (k == "checkbox") return DrawCheckBox(recipe);
  if (k == "menu") return DrawMenu(recipe);
  if (k == "mark") return DrawMark(recipe);
  if (k == "barbutton") return DrawBarButton(recipe);
  if (k == "bar") return DrawBar(recipe);
  if (k == "plaque") return DrawPlaque(recipe);
  if (k == "dealerchip") return DrawDealerChip(recipe);
  if (k == "frame") return DrawFrame(recipe);
  if (k == "listframe") return DrawListFrame(recipe);
  if (k == "scrollarrow") return DrawScrollArrow(recipe);
  if (k == "thumb") return DrawThumb(recipe);
  if (k == "slider") return DrawSlider(recipe);
  if (k == "iconbutton") return DrawIconButton(recipe);
  if (k == "background") return DrawBackground(recipe);
  if (k == "thumbnail") return DrawThumbnail(recipe, book);
  if (k == "soltable") return DrawSolitaireTable(recipe, book);
  if (k == "cardback") return DrawCardBack(recipe);
  if (k == "cardshadow") return DrawCardShadow(recipe);
  if (k == "pileoutline") return DrawPileOutline(recipe);
  if (k == "navbutton") return DrawGameTile(recipe, faces);
  if (k == "navarrow") return DrawNavArrow(recipe);
  if (k == "shelf") return DrawShelf(recipe);
  if (k == "stud") return DrawStud(recipe);
  if (k == "ornament") return DrawOrnament(recipe);
  if (k == "credits") return DrawCredits(recipe);
  if (k == "rosette") return DrawRosette(recipe);
  if (k == "rewardnotice") return DrawRewardNotice(recipe);
  if (k == "decoritem") return DrawDecorItem(recipe);
  if (k == "decorplaque") return DrawDecorPlaque(recipe);
  if (k == "rewardshome") return DrawRewardsHome(recipe);
  if (k == "homebutton") return DrawHomeButton(recipe);
  if (k == "heartsign") return DrawHeartSign(recipe);
  if (k == "suitbuttons") return DrawSuitButtons(recipe);
  if (k == "suitgrow") return DrawSuitGrow(recipe);
  if (k == "badge") return DrawBadge(recipe);
  if (k == "clockface") return DrawClockFace(recipe);
  if (k == "glow") return DrawGlow(recipe);
  if (k == "labels") return DrawLabels(recipe);
  if (k == "figure") return DrawFigure(recipe);
  if (k == "gesture") return DrawGesture(recipe, book);
  if (k == "portrait") return DrawPortrait(recipe);
  if (k == "facepiece") return DrawFacePiece(recipe);
  if (k == "cribbageboard") return DrawCribbageBoard(recipe);
  if (k == "cribbageoverlay") return DrawCribbageOverlay(recipe);
  if (k == "peg") return DrawPeg(recipe);
  if (k == "gofishsea") return DrawGoFishSea(recipe);
  if (k == "gofishoverlay") return DrawGoFishOverlay(recipe);
  if (k == "gofishfish") return DrawGoFishFish(recipe);
  if (k == "gofishbottle") return DrawGoFishBottle(recipe);
  if (k == "gofishballoon") return DrawGoFishBalloon(recipe);
  if (k == "gofishmark") return DrawGoFishMark(recipe);
  if (k == "gofishbubbles") return DrawGoFishBubbles(recipe);
  if (k == "gofishstarfish") return DrawGoFishStarfish(recipe);
  if (k == "gofishcrab") return DrawGoFishCrab(recipe);
  if (k == "oldmaidcards") return DrawOldMaidCards(recipe);
  if (k == "pinochlemeld") return DrawPinochleMeldTiles(recipe);
  if (k == "trollcard") return DrawTrollCard(recipe);
  if (k == "cardframe") return DrawCardFrame(recipe);
  if (k == "puff") return DrawPuff(recipe);
  if (k == "tutorswitch") return DrawTutorSwitch(recipe);
  if (k == "trollchange") return DrawTrollChange(recipe);
  if (k == "celebration") return DrawCelebration(recipe);
  if (k == "memory") return DrawMemory(recipe);
  if (k == "warunit") return DrawWarUnit(recipe);
  if (k == "unitshadow") return DrawUnitShadow(recipe);
  if (k == "warexplosion") return DrawWarExplosion(recipe);
  if (k == "helicopter") return DrawHelicopter(recipe);
  if (k == "chips") return DrawCasinoChips(recipe);
  if (k == "blackjacktable") return DrawBlackjackTable(recipe);
  if (k == "blackjackbetareas") return DrawBlackjackBetAreas(recipe);
  if (k == "cutcard") return DrawCutCard(recipe);
  if (k == "creditcards") return DrawCreditCards(recipe);
  if (k == "chipbutton") return DrawChipButton(recipe);
  if (k == "eraserbutton") return DrawEraserButton(recipe);
  if (k == "stackchips") return DrawStackChips(recipe);
  if (k == "creditcard") return DrawCreditCard(recipe);
  if (k == "strategychart") return DrawStrategyChart(recipe);
  if (k == "strategyhighlight") return DrawStrategyHighlight(recipe);
  RecipeError(recipe, "unknown kind " + k);
}

}  // namespace imagegen
