/*
 * Paints a flag on the caller's canvas from a recipe's keys. DrawFlag reads the stripe colours,
 * decides where the cloth lies for a pole or a rod, and then paints in layers: shadow, bands,
 * mark, folds, edge and, when hanging, the rod. Cloth turns fractions into picture positions, so
 * the bands and marks need not know which of the two layouts is in use. The first stripe's colour
 * goes to Mark as the ground, which some marks paint with to cut shapes away.
 */
#include "tools/imagegen/flagart.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/imagegen/materials.h"

namespace imagegen {

namespace {


// end stays null unless the text is a # and six more characters, and it points at the closing zero
// only if strtoul has read to the end. So "red" fails on the first test and "#12G456", where
// reading stops at the G, on the second.
Colour ListColour(const Recipe& r, const std::string& v) {
  char* end = nullptr;
  const unsigned long n = v.size() == 7 && v[0] == '#' ? std::strtoul(v.c_str() + 1, &end, 16) : 0;
  if (!end || *end) RecipeError(r, "stripes= holds a colour that is not #RRGGBB: " + v);
  return Rgb(static_cast<uint32_t>(n));
}

// The cloth's place in the picture.
struct Cloth {
  double x0, y0, x1, y1;
  double W() const { return x1 - x0; }
  double H() const { return y1 - y0; }
  // Turns a fraction of the cloth into a picture position: 0 is the left edge and 1 the right, and
  // Y does the same from top to bottom.
  double X(double f) const { return x0 + W() * f; }
  double Y(double f) const { return y0 + H() * f; }
};

void Star(Canvas& c, double cx, double cy, double r, Colour colour) {
  std::vector<std::pair<double, double>> points;
  for (int k = 0; k < 10; ++k) {
    // Ten points, 36 degrees apart, alternate between the tips and the notches at 0.42 of the
    // radius. Starting at -kPi / 2 puts the first tip at the top, as y grows downwards.
    const double a = -kPi / 2 + k * kPi / 5, rr = k % 2 ? r * 0.42 : r;
    points.emplace_back(cx + std::cos(a) * rr, cy + std::sin(a) * rr);
  }
  c.Draw(Polygon(points), colour);
}

// The crescent is a full disc with a second disc in the ground colour over it, so ground must
// match what lies beneath. For r 10 the bite spans -5.2 to 10.8 from the centre, leaving 4.8 at
// the left and an opening at the right for the star.
void Crescent(Canvas& c, double cx, double cy, double r, Colour colour, Colour ground) {
  c.Draw(Circle(cx, cy, r), colour);
  c.Draw(Circle(cx + r * 0.28, cy, r * 0.8), ground);
  Star(c, cx + r * 0.62, cy, r * 0.45, colour);
}

// A straight band of a width from (ax, ay) to (bx, by), kept on the cloth.
void Band(Canvas& c, const Cloth& f, double ax, double ay, double bx, double by, double width, Colour colour) {
  const double len = std::hypot(bx - ax, by - ay);
  // A band without length has no direction, and the divisions below would be by zero.
  if (len <= 0) return;
  // Half the width, at right angles to the band. From (0, 0) to (30, 40) with width 10 the offset
  // is (-4, 3).
  const double nx = -(by - ay) / len * width / 2, ny = (bx - ax) / len * width / 2;
  std::vector<std::pair<double, double>> points = {{ax + nx, ay + ny}, {bx + nx, by + ny}, {bx - nx, by - ny}, {ax - nx, ay - ny}};
  // Corners that lie outside are moved to the cloth's edge one by one, so bands that start in a
  // corner of the cloth do not spill over it.
  for (auto& [x, y] : points) x = std::clamp(x, f.x0, f.x1), y = std::clamp(y, f.y0, f.y1);
  c.Draw(Polygon(points), colour);
}

// Two crossing bars of a width, one along each diagonal of the cloth.
void Saltire(Canvas& c, const Cloth& f, double width, Colour colour) {
  Band(c, f, f.x0, f.y0, f.x1, f.y1, width, colour);
  Band(c, f, f.x0, f.y1, f.x1, f.y0, width, colour);
}

// Paints at most one mark over the finished bands, and none if the key is missing. Several marks
// have fixed colours or places and pass over markcolour, markx or marky.
void Mark(Canvas& c, const Cloth& f, const Recipe& r, Colour ground) {
  const std::string mark = r.Str("mark");
  if (mark.empty()) return;
  const Colour colour = r.Col("markcolour", Rgb(0xFFFFFF));
  const double mx = f.X(r.Num("markx", 0.5)), my = f.Y(r.Num("marky", 0.5));
  // Marks are mostly measured by the cloth's height in both directions, so discs and stars stay
  // round whatever its width.
  const double unit = f.H();
  if (mark == "disc") {
    c.Draw(Circle(mx, my, unit * r.Num("marksize", 0.3)), colour);
  } else if (mark == "star") {
    Star(c, mx, my, unit * 0.22, colour);
  } else if (mark == "cornerstar") {
    Star(c, f.X(0.17), f.Y(0.27), unit * 0.16, colour);
    // The small stars run down in a zigzag, at 0.3 and 0.36 of the width by turns.
    for (int k = 0; k < 4; ++k) Star(c, f.X(0.3 + 0.06 * (k % 2)), f.Y(0.12 + 0.12 * k), unit * 0.05, colour);
  } else if (mark == "nordic") {
    const double bar = unit * 0.2;
    c.Draw(Rect(f.x0, my - bar / 2, f.x1, my + bar / 2), colour);
    c.Draw(Rect(f.X(0.36) - bar / 2, f.y0, f.X(0.36) + bar / 2, f.y1), colour);
  } else if (mark == "diamond") {
    c.Draw(Polygon({{f.X(0.08), my}, {mx, f.Y(0.1)}, {f.X(0.92), my}, {mx, f.Y(0.9)}}), colour);
    c.Draw(Circle(mx, my, unit * 0.24), r.Col("mark2", Rgb(0x002776)));
  } else if (mark == "union") {
    // Each white shape goes under a narrower red one and shows as its border. The upright cross
    // comes after both diagonals so that its white edge cuts them.
    Saltire(c, f, unit * 0.2, Rgb(0xFFFFFF));
    Saltire(c, f, unit * 0.07, Rgb(0xC8102E));
    c.Draw(Rect(f.x0, my - unit * 0.17, f.x1, my + unit * 0.17), Rgb(0xFFFFFF));
    c.Draw(Rect(mx - unit * 0.17, f.y0, mx + unit * 0.17, f.y1), Rgb(0xFFFFFF));
    c.Draw(Rect(f.x0, my - unit * 0.1, f.x1, my + unit * 0.1), Rgb(0xC8102E));
    c.Draw(Rect(mx - unit * 0.1, f.y0, mx + unit * 0.1, f.y1), Rgb(0xC8102E));
  } else if (mark == "taeguk") {
    const double rr = unit * 0.25;
    // A blue disc gets a red upper half, then a red disc bulging down at the left and a blue one
    // bulging up at the right, which together make the curved border.
    c.Draw(Circle(mx, my, rr), Rgb(0x0047A0));
    c.Draw(Polygon({{mx - rr, my}, {mx - rr, my - rr}, {mx + rr, my - rr}, {mx + rr, my}}), Rgb(0xCD2E3A));
    c.Draw(Circle(mx - rr / 2, my, rr / 2), Rgb(0xCD2E3A));
    c.Draw(Circle(mx + rr / 2, my, rr / 2), Rgb(0x0047A0));
    // Circle's edge trimmed back to round where the halves' rectangle showed.
    c.Draw(RoundFrame(mx - rr - 2, my - rr - 2, mx + rr + 2, my + rr + 2, rr + 2, 2), ground);
    const double dx = f.W() * 0.3, dy = unit * 0.3;
    // Three short bars in each corner, across the diagonal.
    for (int k = 0; k < 4; ++k) {
      // k runs top left, top right, bottom left, bottom right. The strokes below follow (-sy, sx),
      // which is at right angles to the corner's direction (sx, sy).
      const double sx = k % 2 ? 1 : -1, sy = k < 2 ? -1 : 1;
      for (int bar = -1; bar <= 1; ++bar) {
        const double bx = mx + sx * (dx + bar * 1.6), by = my + sy * (dy + bar * 1.6);
        c.Draw(Stroke(bx - sy * 2.2, by + sx * 2.2, bx + sy * 2.2, by - sx * 2.2, 0.9), Rgb(0x000000));
      }
    }
  } else if (mark == "checker") {
    const double s = unit * 0.09;
    // The 2.5 squares on either side of the middle centre the board on the mark's place; the
    // corner squares come out red.
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 5; ++col)
        c.Draw(Rect(mx - 2.5 * s + col * s, my - 2.5 * s + row * s, mx - 1.5 * s + col * s, my - 1.5 * s + row * s),
               (row + col) % 2 ? Rgb(0xFFFFFF) : Rgb(0xFF0000));
  } else if (mark == "shield") {
    const double s = unit * 0.18;
    c.Draw(Polygon({{mx - s, my - s}, {mx + s, my - s}, {mx + s, my + s * 0.4}, {mx, my + s * 1.2}, {mx - s, my + s * 0.4}}),
           colour);
  } else if (mark == "sword") {
    c.Draw(Stroke(f.X(0.25), f.Y(0.32), f.X(0.75), f.Y(0.32), unit * 0.08), colour);
    c.Draw(Stroke(f.X(0.3), f.Y(0.45), f.X(0.7), f.Y(0.45), unit * 0.05), colour);
    c.Draw(Stroke(f.X(0.22), f.Y(0.7), f.X(0.78), f.Y(0.7), unit * 0.05), colour);
  } else if (mark == "ypall") {
    const double band = unit * 0.2;
    // The white shapes go down first and the narrower green ones over them, which leaves white
    // edges. The green bar starts at 0.4, before the arms meet at 0.45, so the join has no gap.
    c.Draw(Rect(f.x0, my - band * 0.9, f.x1, my + band * 0.9), Rgb(0xFFFFFF));
    c.Draw(Polygon({{f.x0, f.y0}, {f.X(0.45), my}, {f.x0, f.y1}}), Rgb(0xFFFFFF));
    Band(c, f, f.x0, f.y0, f.X(0.45), my, band * 1.1, Rgb(0xFFFFFF));
    Band(c, f, f.x0, f.y1, f.X(0.45), my, band * 1.1, Rgb(0xFFFFFF));
    c.Draw(Rect(f.X(0.4), my - band / 2, f.x1, my + band / 2), Rgb(0x007749));
    Band(c, f, f.x0, f.y0, f.X(0.45), my, band * 0.7, Rgb(0x007749));
    Band(c, f, f.x0, f.y1, f.X(0.45), my, band * 0.7, Rgb(0x007749));
    c.Draw(Polygon({{f.x0, f.Y(0.2)}, {f.X(0.26), my}, {f.x0, f.Y(0.8)}}), Rgb(0xFFB81C));
    c.Draw(Polygon({{f.x0, f.Y(0.27)}, {f.X(0.21), my}, {f.x0, f.Y(0.73)}}), Rgb(0x000000));
  } else if (mark == "crescent") {
    Crescent(c, f.X(0.42), my, unit * 0.28, colour, ground);
  } else if (mark == "crescentdisc") {
    // The crescent sits on a white disc here, so its bite is painted white and not in the ground
    // colour.
    c.Draw(Circle(mx, my, unit * 0.3), Rgb(0xFFFFFF));
    Crescent(c, mx - unit * 0.04, my, unit * 0.21, colour, Rgb(0xFFFFFF));
  } else if (mark == "suncanton" || mark == "starcanton") {
    const bool stars = mark == "starcanton";
    // The canton's height matches whole stripes: seven of thirteen equal ones with stars, five of
    // nine with the sun.
    const double cw = f.W() * (stars ? 0.42 : 0.38), ch = unit * (stars ? 7.0 / 13 : 5.0 / 9);
    c.Draw(Rect(f.x0, f.y0, f.x0 + cw, f.y0 + ch), colour);
    if (stars) {
      for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 5; ++col)
          c.Draw(Circle(f.x0 + cw * (0.12 + 0.19 * col + (row % 2) * 0.09), f.y0 + ch * (0.15 + 0.23 * row), 0.7),
                 Rgb(0xFFFFFF));
    } else {
      const double sx = f.x0 + cw / 2, sy = f.y0 + ch / 2, sr = ch * 0.22;
      // The sixteen rays start at the sun's centre, and the disc painted afterwards covers their
      // inner ends.
      for (int k = 0; k < 16; ++k) {
        const double a = k * kPi / 8;
        c.Draw(Stroke(sx, sy, sx + std::cos(a) * sr * 1.9, sy + std::sin(a) * sr * 1.9, 1), Rgb(0xFCD116));
      }
      c.Draw(Circle(sx, sy, sr), Rgb(0xFCD116));
    }
  } else {
    RecipeError(r, "unknown flag mark " + mark);
  }
}

}  // namespace

void DrawFlag(Canvas& c, double w, double h, const Recipe& r) {
  std::vector<Colour> bands;
  for (const std::string& v : r.List("stripes")) bands.push_back(ListColour(r, v));
  if (bands.empty()) RecipeError(r, "a flag needs stripes=");
  const bool vertical = r.Str("dir") == "v";
  const bool hanging = r.Int("hanging", 0) != 0;

  Cloth f{};
  if (hanging) {
    // A brass rod with its finials, the cloth hanging below.
    f = {w * 0.12, h * 0.12, w * 0.88, h * 0.96};
    c.Draw(Rect(f.x0 + 1, f.y0 + 1, f.x1 + 1, f.y1 + 1), Argb(70, 0, 0, 0));
  } else {
    // A wooden pole with a gold knob, the cloth at its top.
    c.Draw(Rect(w * 0.06 + 1, h * 0.05, w * 0.06 + 3, h - 1), Argb(70, 0, 0, 0));
    c.Draw(Rect(w * 0.06, h * 0.05, w * 0.06 + 2, h - 1), Vertical(Rgb(0x9A6A3A), Rgb(0x5A3A1E), 0, h));
    c.Draw(Circle(w * 0.06 + 1, h * 0.05, 2), Vertical(kGoldLight, kGoldDark, 0, h * 0.1));
    // The cloth is two thirds as high as it is wide: for w 100 it is 90 by 60. The next line caps
    // its lower edge at 0.75 of the height, so on a low, wide picture the cloth is flatter.
    f = {w * 0.06 + 2, h * 0.1, w - 2, h * 0.1 + (w - 4 - w * 0.06) * 2 / 3};
    f.y1 = std::min(f.y1, h * 0.75);
    c.Draw(Rect(f.x0 + 1, f.y0 + 1, f.x1 + 1, f.y1 + 1), Argb(70, 0, 0, 0));
  }
  const double n = static_cast<double>(bands.size());
  for (size_t k = 0; k < bands.size(); ++k) {
    const double a = k / n, b = (k + 1) / n;
    // Hanging, the bands that fly across run down the cloth.
    if (vertical != hanging)
      c.Draw(Rect(f.X(a), f.y0, f.X(b), f.y1), bands[k]);
    else
      c.Draw(Rect(f.x0, f.Y(a), f.x1, f.Y(b)), bands[k]);
  }
  // The mark keeps its upright place on a hanging cloth too; hanging turns the bands alone.
  Mark(c, f, r, bands.front());
  // The cloth's folds: light and shade running across it.
  for (int k = 0; k < 3; ++k) {
    const double x = f.X((k + 0.5) / 3);
    const Paint fold = [=](double px, double) {
      // The shade is darkest in the middle of a fold, with alpha 40, and falls to 0 at its
      // borders, so neighbouring folds meet without a seam. The max keeps a tiny negative cosine
      // from reaching the unsigned cast.
      const double t = std::cos((px - x) / f.W() * 3 * kPi);
      return Argb(static_cast<uint32_t>(std::max(0.0, t) * 40), 0, 0, 0);
    };
    c.Draw(Rect(f.X(k / 3.0), f.y0, f.X((k + 1) / 3.0), f.y1), fold);
  }
  c.Draw(RoundFrame(f.x0, f.y0, f.x1, f.y1, 0.5, 0.6), Argb(90, 0, 0, 0));
  if (hanging) {
    // The rod comes last because it reaches down to 0.14 of the height and must cover the cloth's
    // top edge at 0.12.
    c.Draw(RoundRect(w * 0.06, h * 0.06, w * 0.94, h * 0.14, 2), Vertical(kGoldLight, kGoldDark, h * 0.06, h * 0.14));
    c.Draw(Circle(w * 0.05, h * 0.1, 2.5), kGoldDark);
    c.Draw(Circle(w * 0.95, h * 0.1, 2.5), kGoldDark);
  }
}

}  // namespace imagegen
