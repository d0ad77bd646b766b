/*
 * Paints a wall poster in layers, each laid over the last: shadow, paper, colour gradient, scene,
 * caption band and tape. DrawPoster reads the recipe and works out the rectangle left free for the
 * picture; Scene picks a drawing by name and places it mostly by fractions of that rectangle; Ball
 * and Seams serve the sport scenes. Nothing is kept between calls, so the order of the drawing
 * calls alone decides what covers what.
 */
#include "tools/imagegen/posterart.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/imagegen/materials.h"

namespace imagegen {

namespace {

constexpr Colour kInk = Rgb(0x1E1A16);
constexpr Colour kPaper = Rgb(0xF6F0E0);

// Two curved seams facing each other, inside a ball of radius r.
void Seams(Canvas& c, double cx, double cy, double r, Colour colour) {
  // The angle runs from -0.75 to 0.75 radians in twelve steps, mirrored by side. With r = 10 a
  // seam stands 3 from the centre at its middle and about 5.5 at its ends, some 6.5 above and
  // below, so it bulges inward and stays within the ball.
  for (double side : {-1.0, 1.0}) {
    double px = 0, py = 0;
    for (int k = 0; k <= 12; ++k) {
      const double a = -0.75 + k * 0.125;
      const double x = cx + side * (r * 1.25 - r * 0.95 * std::cos(a)), y = cy + r * 0.95 * std::sin(a);
      // The first point has no predecessor; it only sets where the first stroke starts.
      if (k > 0) c.Draw(Stroke(px, py, x, y, 0.9), colour);
      px = x, py = y;
    }
  }
}

void Ball(Canvas& c, const std::string& scene, double cx, double cy, double r) {
  if (scene == "football") {
    c.Draw(Ellipse(cx, cy, r * 1.3, r * 0.8), Vertical(Rgb(0xA0582A), Rgb(0x5E2E12), cy - r, cy + r));
    c.Draw(Stroke(cx - r * 0.6, cy, cx + r * 0.6, cy, 1.2), kPaper);
    // Five stitches from -0.4r to 0.4r, within the lace line that reaches 0.6r each way.
    for (int k = -2; k <= 2; ++k)
      c.Draw(Stroke(cx + k * r * 0.2, cy - r * 0.15, cx + k * r * 0.2, cy + r * 0.15, 0.8), kPaper);
  } else if (scene == "basketball") {
    c.Draw(Circle(cx, cy, r), Vertical(Rgb(0xF08A30), Rgb(0xB0501A), cy - r, cy + r));
    c.Draw(Stroke(cx - r, cy, cx + r, cy, 0.9), kInk);
    c.Draw(Stroke(cx, cy - r, cx, cy + r, 0.9), kInk);
    Seams(c, cx, cy, r, kInk);
  } else if (scene == "hockey") {
    // The dark ellipse goes down first and 0.3r lower; the lighter top then leaves only its lower
    // rim in sight, which reads as the puck's thickness.
    c.Draw(Ellipse(cx, cy + r * 0.3, r, r * 0.45), Rgb(0x101010));
    c.Draw(Ellipse(cx, cy, r, r * 0.45), Rgb(0x3A3A3A));
    c.Draw(Stroke(cx - r * 2.2, cy - r * 2.4, cx - r * 0.6, cy + r * 0.2, 2.2), Rgb(0x9A6A3A));
    c.Draw(Stroke(cx - r * 0.6, cy + r * 0.2, cx + r * 0.3, cy + r * 0.4, 3), Rgb(0x9A6A3A));
  } else {
    const bool golf = scene == "golf";
    c.Draw(Circle(cx, cy, r), Vertical(kPaper, Rgb(0xC8C0B0), cy - r, cy + r));
    if (golf) {
      // Steps of 0.52 radians are nearly 30 degrees, so twelve dimples close the ring: 12 * 0.52 =
      // 6.24 against a full turn of 6.28.
      for (int k = 0; k < 12; ++k)
        c.Draw(Circle(cx + std::cos(k * 0.52) * r * 0.55, cy + std::sin(k * 0.52) * r * 0.55, 0.7), Rgb(0xB0A898));
    } else {
      Seams(c, cx, cy, r, Rgb(0xC8302A));
    }
    // What the ball flies over: a flag on the green or the diamond's bat.
    if (golf) {
      c.Draw(Stroke(cx + r * 2.2, cy + r * 0.5, cx + r * 2.2, cy + r * 3.4, 0.8), kInk);
      c.Draw(Polygon({{cx + r * 2.2, cy + r * 0.5}, {cx + r * 3.3, cy + r * 0.9}, {cx + r * 2.2, cy + r * 1.3}}),
             Rgb(0xD8322A));
    } else {
      c.Draw(Stroke(cx - r * 2.6, cy + r * 3.2, cx - r * 0.9, cy + r * 1.1, 2.4), Rgb(0xC08A50));
    }
  }
}

// False for a scene it does not know.
bool Scene(Canvas& c, const std::string& scene, double x0, double y0, double x1, double y1, Colour accent) {
  const double w = x1 - x0, h = y1 - y0, cx = (x0 + x1) / 2;
  if (scene == "baseball" || scene == "football" || scene == "basketball" || scene == "golf" || scene == "hockey") {
    // Only the ground is added here; the sky is the gradient DrawPoster has already laid.
    c.Draw(Rect(x0, y0 + h * 0.72, x1, y1), scene == "hockey" ? Rgb(0xE8F2F8) : Rgb(0x3F8A3A));
    // The radius comes from the width alone, so a taller sheet does not stretch the ball.
    Ball(c, scene, cx, y0 + h * 0.38, w * 0.13);
  } else if (scene == "hotrod") {
    c.Draw(Rect(x0, y0 + h * 0.75, x1, y1), Rgb(0x2A2A2E));
    // Body, flames and wheels all hang on this height, so the car moves up or down as one.
    const double by = y0 + h * 0.62;
    c.Draw(Polygon({{x0 + w * 0.08, by + h * 0.1}, {x0 + w * 0.1, by - h * 0.06}, {x0 + w * 0.4, by - h * 0.08},
                    {x0 + w * 0.5, by - h * 0.2}, {x0 + w * 0.72, by - h * 0.2}, {x0 + w * 0.8, by - h * 0.06},
                    {x0 + w * 0.94, by - h * 0.03}, {x0 + w * 0.94, by + h * 0.1}}),
           accent);
    for (int k = 0; k < 3; ++k)
      c.Draw(Polygon({{x0 + w * (0.12 + k * 0.08), by}, {x0 + w * (0.3 + k * 0.08), by - h * 0.05},
                      {x0 + w * (0.2 + k * 0.08), by + h * 0.02}}),
             k % 2 ? Rgb(0xF8D030) : Rgb(0xF07020));
    // Wheels come after the body so that they cover its lower edge.
    for (double wx : {0.24, 0.8}) {
      c.Draw(Circle(x0 + w * wx, by + h * 0.11, h * 0.075), Rgb(0x101010));
      c.Draw(Circle(x0 + w * wx, by + h * 0.11, h * 0.03), Rgb(0xC0C0C8));
    }
  } else if (scene == "tiles") {
    const double s = w / 4;
    // Only whole rows are laid, with one unit of slack for rounding. For w = 40 a tile is 10, so h
    // = 29 still gets three rows (30 <= 30) and h = 28 gets two.
    for (int row = 0; (row + 1) * s <= h + 1; ++row)
      for (int col = 0; col < 4; ++col) {
        const double tx = x0 + col * s + s / 2, ty = y0 + row * s + s / 2;
        c.Draw(Polygon({{tx, ty - s * 0.45}, {tx + s * 0.45, ty}, {tx, ty + s * 0.45}, {tx - s * 0.45, ty}}),
               (row + col) % 2 ? accent : Rgb(0x2A6A9A));
        c.Draw(Circle(tx, ty, s * 0.12), Rgb(0xF2E6C0));
      }
  } else if (scene == "spiral") {
    // The discs must go from largest to smallest, 0.42w down to 0.06w, or the big one would hide
    // the rest. Their centres jump 1.5 to either side, which makes the rings uneven.
    for (int k = 7; k > 0; --k)
      c.Draw(Circle(cx + (k % 2 ? 1.5 : -1.5), y0 + h * 0.45, w * 0.06 * k),
             k % 2 ? accent : Mix(accent, Rgb(0xFFFFFF), 0.6));
  } else if (scene == "mountains") {
    c.Draw(Polygon({{x0, y1}, {x0 + w * 0.3, y0 + h * 0.3}, {x0 + w * 0.55, y0 + h * 0.6}, {x0 + w * 0.75, y0 + h * 0.2},
                    {x1, y0 + h * 0.55}, {x1, y1}}),
           Vertical(Rgb(0x6A7A9A), Rgb(0x2A3A5A), y0, y1));
    // The tips of both snow caps repeat peak corners of the ridge polygon above, so they have to
    // be changed together.
    c.Draw(Polygon({{x0 + w * 0.22, y0 + h * 0.42}, {x0 + w * 0.3, y0 + h * 0.3}, {x0 + w * 0.38, y0 + h * 0.42}}), kPaper);
    c.Draw(Polygon({{x0 + w * 0.67, y0 + h * 0.32}, {x0 + w * 0.75, y0 + h * 0.2}, {x0 + w * 0.83, y0 + h * 0.32}}), kPaper);
    for (int k = 0; k < 5; ++k)
      c.Draw(Polygon({{x0 + w * (0.1 + k * 0.2), y1 - h * 0.3}, {x0 + w * (0.03 + k * 0.2), y1},
                      {x0 + w * (0.17 + k * 0.2), y1}}),
             Rgb(0x2F5A2A));
  } else if (scene == "pinup") {
    const double hy = y0 + h * 0.25;
    c.Draw(Circle(cx, hy, w * 0.12), Rgb(0xF0C8A0));
    c.Draw(Ellipse(cx, hy - w * 0.08, w * 0.15, w * 0.09), Rgb(0xB02A2A));
    c.Draw(Polygon({{cx - w * 0.1, hy + w * 0.14}, {cx + w * 0.1, hy + w * 0.14}, {cx + w * 0.3, y1 - h * 0.05},
                    {cx - w * 0.3, y1 - h * 0.05}}),
           accent);
    // k % 4 is the column and k / 4, a whole-number division, the row: k = 5 lands in the second
    // column of the second row.
    for (int k = 0; k < 8; ++k)
      c.Draw(Circle(cx - w * 0.18 + (k % 4) * w * 0.12, hy + h * (0.3 + 0.18 * (k / 4)), 1.4), kPaper);
  } else if (scene == "film") {
    c.Draw(Rect(x0 + w * 0.15, y0, x0 + w * 0.85, y1), Rgb(0x1A1A1A));
    // The holes keep a fixed pitch of 7 units and a height of 3 at whatever size the poster has; a
    // taller sheet gets more holes, not bigger ones.
    for (int k = 0; k * 7 < h; ++k) {
      c.Draw(Rect(x0 + w * 0.18, y0 + k * 7 + 2, x0 + w * 0.25, y0 + k * 7 + 5), kPaper);
      c.Draw(Rect(x0 + w * 0.75, y0 + k * 7 + 2, x0 + w * 0.82, y0 + k * 7 + 5), kPaper);
    }
    DrawIcon(c, "star", cx, y0 + h * 0.45, w * 0.4, Solid(kGoldLight));
  } else if (scene == "guitar") {
    // The neck is drawn before the body, which covers its lower end.
    c.Draw(Stroke(cx + w * 0.25, y0 + h * 0.08, cx - w * 0.05, y0 + h * 0.55, 3), Rgb(0x5A3A1E));
    // One joined shape, so a see-through accent is not painted twice where the two ellipses
    // overlap.
    c.Draw(Union({Ellipse(cx - w * 0.1, y0 + h * 0.62, w * 0.2, h * 0.13), Ellipse(cx - w * 0.18, y0 + h * 0.78, w * 0.26, h * 0.16)}),
           accent);
    c.Draw(Circle(cx - w * 0.12, y0 + h * 0.66, w * 0.06), kInk);
    DrawIcon(c, "star", x0 + w * 0.2, y0 + h * 0.2, w * 0.2, Solid(kGoldLight));
  } else if (scene == "runner") {
    c.Draw(Rect(x0, y1 - h * 0.12, x1, y1), Rgb(0xC0603A));
    const double hx = cx + w * 0.05, hy = y0 + h * 0.22, lw = 3.2;
    c.Draw(Circle(hx, hy, w * 0.08), kInk);
    // The strokes form a jointed figure by repeating end points. The hip (cx - 0.08w, 0.55h)
    // occurs in the trunk and both thighs, and each knee in two strokes; move one alone and the
    // limb comes apart.
    c.Draw(Stroke(hx - 1, hy + w * 0.08, cx - w * 0.08, y0 + h * 0.55, lw), kInk);
    c.Draw(Stroke(cx - w * 0.08, y0 + h * 0.55, cx + w * 0.18, y0 + h * 0.72, lw), kInk);
    c.Draw(Stroke(cx + w * 0.18, y0 + h * 0.72, cx + w * 0.12, y1 - h * 0.13, lw), kInk);
    c.Draw(Stroke(cx - w * 0.08, y0 + h * 0.55, cx - w * 0.3, y0 + h * 0.7, lw), kInk);
    c.Draw(Stroke(cx - w * 0.3, y0 + h * 0.7, cx - w * 0.38, y1 - h * 0.15, lw), kInk);
    c.Draw(Stroke(cx - w * 0.02, y0 + h * 0.36, cx + w * 0.25, y0 + h * 0.3, lw * 0.8), kInk);
    c.Draw(Stroke(cx - w * 0.02, y0 + h * 0.36, cx - w * 0.28, y0 + h * 0.42, lw * 0.8), kInk);
  } else if (scene == "santacat") {
    const double fy = y0 + h * 0.55, r = w * 0.28;
    // Ears first, then the head over their bases, then the hat, and last its brim and bobble,
    // which hide the hat's lower edge and tip.
    c.Draw(Polygon({{cx - r, fy - r * 0.3}, {cx - r * 0.8, fy - r * 1.2}, {cx - r * 0.3, fy - r * 0.8}}), Rgb(0x9A9A9A));
    c.Draw(Polygon({{cx + r, fy - r * 0.3}, {cx + r * 0.8, fy - r * 1.2}, {cx + r * 0.3, fy - r * 0.8}}), Rgb(0x9A9A9A));
    c.Draw(Circle(cx, fy, r), Rgb(0xA8A8A8));
    c.Draw(Polygon({{cx - r * 0.9, fy - r * 0.6}, {cx + r * 0.9, fy - r * 0.6}, {cx + r * 1.2, fy - r * 1.9}}),
           Rgb(0xD0302A));
    c.Draw(Rect(cx - r, fy - r * 0.75, cx + r, fy - r * 0.5), kPaper);
    c.Draw(Circle(cx + r * 1.2, fy - r * 1.9, r * 0.18), kPaper);
    c.Draw(Circle(cx - r * 0.35, fy, r * 0.13), Rgb(0x3A9A3A));
    c.Draw(Circle(cx + r * 0.35, fy, r * 0.13), Rgb(0x3A9A3A));
    c.Draw(Polygon({{cx - r * 0.1, fy + r * 0.25}, {cx + r * 0.1, fy + r * 0.25}, {cx, fy + r * 0.38}}), Rgb(0xE08A9A));
  } else if (scene == "road") {
    // A full disc centred on the horizon; the ground drawn next hides its lower half and leaves a
    // half sun.
    c.Draw(Circle(cx, y0 + h * 0.5, w * 0.25), Rgb(0xF8C040));
    c.Draw(Rect(x0, y0 + h * 0.5, x1, y1), Rgb(0x6A8A3A));
    c.Draw(Polygon({{cx - w * 0.03, y0 + h * 0.5}, {cx + w * 0.03, y0 + h * 0.5}, {cx + w * 0.35, y1}, {cx - w * 0.35, y1}}),
           Rgb(0x3A3A3E));
    // The dashes start at 0.55, 0.67, 0.79 and 0.91 of the height and widen from 1.2 to 3 units,
    // in step with the road coming nearer.
    for (int k = 0; k < 4; ++k) {
      const double t0 = 0.55 + k * 0.12, t1 = t0 + 0.06;
      c.Draw(Rect(cx - 0.6 - k * 0.3, y0 + h * t0, cx + 0.6 + k * 0.3, y0 + h * t1), Rgb(0xF8E070));
    }
  } else if (scene == "peace") {
    const double py = y0 + h * 0.45, r = w * 0.32;
    // A corner radius of half the square's side turns the frame into a ring. The slanting strokes
    // end at 0.7r both ways, about 0.99r from the centre, so they meet it.
    c.Draw(RoundFrame(cx - r, py - r, cx + r, py + r, r, 3), kPaper);
    c.Draw(Stroke(cx, py - r, cx, py + r, 3), kPaper);
    c.Draw(Stroke(cx, py, cx - r * 0.7, py + r * 0.7, 3), kPaper);
    c.Draw(Stroke(cx, py, cx + r * 0.7, py + r * 0.7, 3), kPaper);
  } else {
    return false;
  }
  return true;
}

}  // namespace

void DrawPoster(Canvas& c, double w, double h, const Recipe& r) {
  const Colour top = r.Col("colour", Rgb(0x3C6E9E));
  // Without colour2 the foot is shaded from the top colour, so a recipe that sets only colour
  // still gets a matching gradient.
  const Colour bottom = r.Col("colour2", Shade(top, -0.3));
  const Colour accent = r.Col("accent", Rgb(0xD8322A));
  const std::string scene = r.Str("scene");
  const std::string caption = r.Str("caption");
  // The sheet, a little shadow, the print inside its margin.
  c.Draw(Rect(3, 3, w - 1, h - 1), Argb(80, 0, 0, 0));
  c.Draw(Rect(1, 1, w - 3, h - 3), kPaper);
  // The picture gives up 16 percent of the height when there is a caption: for h = 100 it ends at
  // 78 instead of 94.
  const double x0 = 4, y0 = 4, x1 = w - 6, y1 = h - 6 - (caption.empty() ? 0 : h * 0.16);
  // The gradient runs on below y1 to the print's foot, because the caption band laid there later
  // is translucent.
  c.Draw(Rect(x0, y0, x1, h - 6), Vertical(top, bottom, y0, h - 6));
  // Scene returns false before drawing anything, and RecipeError ends the program, so no poster is
  // finished without its picture.
  if (!Scene(c, scene, x0, y0, x1, y1, accent)) RecipeError(r, "unknown poster scene " + scene);
  if (!caption.empty()) {
    c.Draw(Rect(x0, y1, x1, h - 6), Argb(150, 0x10, 0x0C, 0x08));
    // The width at size 1 gives the largest size that fills 92 percent of the band, capped at
    // 0.11h. The floor of 1.0 prevents a division by zero.
    const double size = std::min(h * 0.11, (x1 - x0) * 0.92 / std::max(1.0, c.TextWidth(caption, 1.0)));
    // Capitals are taken as 0.7 of the size to centre them in the band. For h = 100 and size 11
    // the band is 16 high, 8.3 is left over, and the baseline falls at 89.85.
    c.Text(caption, (x0 + x1) / 2, h - 6 - (h - 6 - y1 - size * 0.7) / 2, size, Solid(kPaper), true, 1);
  }
  // Tape at the top corners holds it to the wall.
  c.Draw(Polygon({{0, 5}, {5, 0}, {12, 6}, {6, 12}}), Argb(150, 0xF4, 0xEE, 0xC8));
  // The left strip mirrored, each x becoming w - 1 - x.
  c.Draw(Polygon({{w - 1, 5}, {w - 6, 0}, {w - 13, 6}, {w - 7, 12}}), Argb(150, 0xF4, 0xEE, 0xC8));
}

}  // namespace imagegen
