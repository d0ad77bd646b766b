/*
 * Draws ornaments and wall pieces from flat shapes, one cel at a time, with DrawOrnamentShape
 * picking the drawer by name. Nearly every position is a fraction of the w and h passed in, with y
 * growing downwards, while most stroke widths and a few small offsets are plain units that do not
 * scale. Later shapes cover earlier ones, so the order of the Draw calls is part of each picture.
 * Moving ornaments get their pose from cel, some also from count, and no drawer keeps state
 * between calls, so cels can be drawn in any order.
 */
#include "tools/imagegen/ornamentart.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "tools/imagegen/materials.h"

namespace imagegen {

namespace {

// Used mostly as the light and dark ends of metal gradients, with kSteelDark also standing alone
// for thin rods. kGold, kRed, kPi and the like are not defined here and come in through the
// headers.
constexpr Colour kSteel = Rgb(0xC8CCD4);
constexpr Colour kSteelDark = Rgb(0x5E626C);
constexpr Colour kBlack = Rgb(0x1A1A1A);
constexpr Colour kSkin = Rgb(0xE8B48A);
constexpr Colour kBark = Rgb(0x5A3A1E);

using Points = std::vector<std::pair<double, double>>;

// Points turned by angle a (radians) about (px, py).
Points Turn(const Points& in, double px, double py, double a) {
  // Because y grows downwards, a positive angle turns clockwise on the canvas: a point one unit
  // above the pivot moves right by sin(a). Parts that must stay joined have to share both pivot
  // and angle. The order of the points is kept, so an outline stays a valid outline.
  Points out;
  for (const auto& [x, y] : in)
    out.emplace_back(px + (x - px) * std::cos(a) - (y - py) * std::sin(a),
                     py + (x - px) * std::sin(a) + (y - py) * std::cos(a));
  return out;
}

// Turns a single point by way of Turn, for shapes such as circles and ellipses that are placed by
// their centre. Only the centre moves; an ellipse drawn there keeps its own axes upright.
std::pair<double, double> TurnPoint(double x, double y, double px, double py, double a) {
  return Turn({{x, y}}, px, py, a)[0];
}

// Dividing by the period, not the period less one, makes cel 0 and cel == period the same pose, so
// a strip of that many cels loops without a doubled frame. With a period of 8, cel 2 gives 1 and
// cel 6 gives -1. Periods of 1 and 2 land only on zeros of the sine, so nothing moves. The max
// keeps a zero period from dividing by zero.
double Wave(int cel, int period) { return std::sin(2 * kPi * cel / std::max(1, period)); }

// A small round stand under a figure.
void Base(Canvas& c, double cx, double y, double rx, Colour colour) {
  // The translucent black ellipse lies one unit lower than the stand, so only a thin shadow shows
  // below its front edge. Both are flattened to 0.28 of their width to look seen from slightly
  // above.
  c.Draw(Ellipse(cx, y + 1, rx, rx * 0.28), Argb(90, 0, 0, 0));
  c.Draw(Ellipse(cx, y, rx, rx * 0.28), Vertical(Shade(colour, 0.2), Shade(colour, -0.35), y - rx * 0.3, y + rx * 0.3));
}

// Two dot eyes and a smile.
void Face(Canvas& c, double cx, double cy, double r, Colour ink = kBlack) {
  // The floor of 0.7 keeps the eyes visible on small heads, where 0.12 of the radius would shrink
  // to almost nothing. The smile below is two strokes that meet at the same low point.
  for (int side : {-1, 1}) c.Draw(Circle(cx + side * r * 0.35, cy - r * 0.1, std::max(0.7, r * 0.12)), ink);
  c.Draw(Stroke(cx - r * 0.3, cy + r * 0.38, cx, cy + r * 0.5, 0.8), ink);
  c.Draw(Stroke(cx, cy + r * 0.5, cx + r * 0.3, cy + r * 0.38, 0.8), ink);
}

// A hula dancer on a dashboard spring; the hips sway through the cels.
// boy=1 gives short hair and no top, colour= the skirt's flowers.
void DrawHula(Canvas& c, double w, double h, Colour colour, bool boy, int cel, int count) {
  // The sway reaches 8 percent of the width and each part takes its own share of it: the waist
  // all, the torso and knees half, the head 0.3 and the feet none. That makes the figure bend at
  // the hips and not slide as a whole.
  const double cx = w / 2, sway = Wave(cel, count) * w * 0.08;
  Base(c, cx, h * 0.93, w * 0.3, Rgb(0x3A2A1A));
  c.Draw(Stroke(cx - w * 0.07, h * 0.9, cx - w * 0.08 + sway * 0.5, h * 0.7, 2.2), kSkin);
  c.Draw(Stroke(cx + w * 0.07, h * 0.9, cx + w * 0.08 + sway * 0.5, h * 0.7, 2.2), kSkin);
  // The grass skirt, each blade swinging with the hips.
  for (int k = -5; k <= 5; ++k) {
    // Eleven blades hang from the waistband, and their tops take the whole sway so they stay under
    // it. The lower ends add another 0.6 of the sway and k * 0.5 units outwards, which flares the
    // skirt. For negative odd k, k % 2 is -1, still true, so the two greens alternate on both
    // sides.
    const double x = cx + sway + k * w * 0.035;
    c.Draw(Stroke(x, h * 0.55, x + sway * 0.6 + k * 0.5, h * 0.78, 1.3), k % 2 ? Rgb(0x8FB04A) : Rgb(0x6E9434));
  }
  c.Draw(Rect(cx - w * 0.2 + sway, h * 0.53, cx + w * 0.2 + sway, h * 0.58), colour);
  c.Draw(RoundRect(cx - w * 0.12 + sway * 0.5, h * 0.3, cx + w * 0.12 + sway * 0.5, h * 0.56, 4), kSkin);
  // The top is painted over the bare torso, and the garland after it lies over both. Its circles
  // drop half a unit for each step away from the middle.
  if (!boy) c.Draw(RoundRect(cx - w * 0.12 + sway * 0.5, h * 0.36, cx + w * 0.12 + sway * 0.5, h * 0.42, 2), colour);
  for (int k = -3; k <= 3; ++k)
    c.Draw(Circle(cx + k * w * 0.04 + sway * 0.5, h * 0.31 + std::abs(k) * 0.5, w * 0.03), k % 2 ? Rgb(0xF2C230) : colour);
  // Arms out, waving the other way.
  c.Draw(Stroke(cx - w * 0.1, h * 0.33, cx - w * 0.32, h * 0.3 - sway, 1.8), kSkin);
  // The hands take the sway with opposite signs, here as a vertical shift, so one rises as the
  // other falls. A sway of 3 puts the left hand 3 units up and the right hand 3 units down.
  c.Draw(Stroke(cx + w * 0.1, h * 0.33, cx + w * 0.32, h * 0.3 + sway, 1.8), kSkin);
  const double hx = cx + sway * 0.3, hy = h * 0.2, hr = w * 0.13;
  // The long hair has to come before the head, which then covers its middle and leaves the sides
  // showing. The cap of hair drawn after the head is there for both figures.
  if (!boy) c.Draw(RoundRect(hx - hr * 1.15, hy - hr, hx + hr * 1.15, hy + hr * 2.2, hr), Rgb(0x2A1A10));
  c.Draw(Circle(hx, hy, hr), kSkin);
  c.Draw(Ellipse(hx, hy - hr * 0.6, hr * 1.05, hr * 0.5), Rgb(0x2A1A10));
  if (!boy) c.Draw(Circle(hx + hr * 0.8, hy - hr * 0.4, hr * 0.35), Rgb(0xF06A9A));
  Face(c, hx, hy + hr * 0.15, hr * 0.8);
}

// Santa dancing: the arms and legs kick in turn through the cels.
void DrawDancingSanta(Canvas& c, double w, double h, int cel, int count) {
  // One value from -1 to 1 drives legs, arms and hat together. At cel 0 it is 0, so both feet
  // stand on the base and the arms are level.
  const double cx = w / 2, step = Wave(cel, count);
  const Colour red = Rgb(0xD02A2A), white = Rgb(0xF8F4EC);
  Base(c, cx, h * 0.94, w * 0.32, Rgb(0x2F6A3A));
  for (int side : {-1, 1}) {
    // The leg on the side whose sign matches step lifts by a fixed 8 percent of the height, so the
    // feet jump between two positions. The arms use step itself and glide: at step 0.5 the right
    // arm is 6 percent of the height up and the left as much down.
    const double kick = side * step > 0 ? -h * 0.08 : 0;
    c.Draw(Stroke(cx + side * w * 0.1, h * 0.68, cx + side * w * 0.16, h * 0.86 + kick, 3.2), red);
    c.Draw(Ellipse(cx + side * w * 0.18, h * 0.9 + kick, w * 0.09, h * 0.035), kBlack);
  }
  c.Draw(RoundRect(cx - w * 0.24, h * 0.38, cx + w * 0.24, h * 0.72, 7), red);
  c.Draw(Rect(cx - w * 0.24, h * 0.6, cx + w * 0.24, h * 0.64), kBlack);
  c.Draw(Rect(cx - w * 0.04, h * 0.595, cx + w * 0.04, h * 0.645), kGold);
  c.Draw(Rect(cx - w * 0.03, h * 0.38, cx + w * 0.03, h * 0.72), white);
  for (int side : {-1, 1}) {
    const double lift = side * step * h * 0.12;
    c.Draw(Stroke(cx + side * w * 0.2, h * 0.44, cx + side * w * 0.38, h * 0.36 - lift, 3), red);
    c.Draw(Circle(cx + side * w * 0.39, h * 0.35 - lift, w * 0.05), white);
  }
  const double hy = h * 0.27, hr = w * 0.14;
  c.Draw(Circle(cx, hy, hr), kSkin);
  // The beard starts just below the eyes and runs down over the coat, so it follows both head and
  // body. The hat comes next, and its fur band after that hides the hat's lower edge.
  c.Draw(Polygon({{cx - hr * 1.2, hy + hr * 0.2}, {cx + hr * 1.2, hy + hr * 0.2}, {cx, hy + hr * 2.2}}), white);
  // The tip of the hat moves two units either way with step while the brim stays put. The bobble
  // drawn next repeats the same tip position, so the two must be changed together.
  c.Draw(Polygon({{cx - hr * 1.1, hy - hr * 0.5}, {cx + hr * 1.1, hy - hr * 0.5}, {cx + hr * 1.4 + step * 2, hy - hr * 2.2}}), red);
  c.Draw(Circle(cx + hr * 1.4 + step * 2, hy - hr * 2.2, w * 0.05), white);
  c.Draw(RoundRect(cx - hr * 1.2, hy - hr * 0.75, cx + hr * 1.2, hy - hr * 0.3, 2), white);
  for (int side : {-1, 1}) c.Draw(Circle(cx + side * hr * 0.38, hy - hr * 0.05, 0.9), kBlack);
  c.Draw(Circle(cx, hy + hr * 0.2, hr * 0.18), Rgb(0xE87070));
}

// A troll doll: a round grinning body and a tall tuft of hair in colour=,
// which stands a different way after each rub.
void DrawTroll(Canvas& c, double w, double h, Colour hair, int cel) {
  const double cx = w / 2;
  const Colour skin = Rgb(0xD9A070);
  Base(c, cx, h * 0.94, w * 0.3, Rgb(0x3A6A9A));
  // Gives seven leans from -0.48 to 0.48 radians in steps of 0.16. Cel 0 leans furthest left, cel
  // 3 stands straight, and cel 7 is the same as cel 0.
  const double lean = (cel % 7 - 3) * 0.16;
  for (int k = -4; k <= 4; ++k) {
    // The middle strand is the tallest, with its tip at 0.02 of the height, and the outermost ones
    // stop at 0.08, which rounds the tuft. Only the tips are turned; the roots stay on the line at
    // 0.3 of the height, where the head drawn later covers them.
    const double bx = cx + k * w * 0.03, tip = h * (0.02 + 0.015 * std::abs(k));
    const auto [tx, ty] = TurnPoint(bx + k * w * 0.04, tip, cx, h * 0.3, lean);
    c.Draw(Stroke(bx, h * 0.3, tx, ty, 2.2), k % 2 ? hair : Shade(hair, -0.12));
  }
  c.Draw(RoundRect(cx - w * 0.2, h * 0.55, cx + w * 0.2, h * 0.9, 7), Rgb(0x3FA050));
  for (int side : {-1, 1}) c.Draw(Circle(cx + side * w * 0.26, h * 0.36, w * 0.08), skin);
  c.Draw(Ellipse(cx, h * 0.42, w * 0.22, h * 0.16), skin);
  for (int side : {-1, 1}) {
    // White first, then a smaller pupil set slightly lower, which gives a downward look. Nose and
    // mouth follow so that they lie over the face.
    c.Draw(Circle(cx + side * w * 0.09, h * 0.38, w * 0.06), Rgb(0xFFFFFF));
    c.Draw(Circle(cx + side * w * 0.09, h * 0.385, w * 0.03), kBlack);
  }
  c.Draw(Ellipse(cx, h * 0.45, w * 0.06, h * 0.035), Shade(skin, -0.2));
  c.Draw(Stroke(cx - w * 0.12, h * 0.5, cx + w * 0.12, h * 0.5, 1.2), Rgb(0x7A2A1A));
  for (int side : {-1, 1}) c.Draw(Circle(cx + side * w * 0.14, h * 0.7, w * 0.06), skin);
}

// The lucky cat: white, one paw raised, a red collar with a gold bell and a
// gold coin held to its chest.
void DrawLuckyCat(Canvas& c, double w, double h) {
  const double cx = w / 2;
  const Colour fur = Rgb(0xFAF6EE), edge = Rgb(0xB8AEA0);
  // Body and raised paw each get a fill and then a thin outline, because white fur would otherwise
  // run together where the two overlap.
  c.Draw(RoundRect(cx - w * 0.32, h * 0.48, cx + w * 0.32, h * 0.97, 9), Vertical(fur, Rgb(0xE4DCD0), h * 0.48, h));
  c.Draw(RoundFrame(cx - w * 0.32, h * 0.48, cx + w * 0.32, h * 0.97, 9, 0.7), edge);
  // The raised paw.
  c.Draw(RoundRect(cx + w * 0.22, h * 0.14, cx + w * 0.42, h * 0.56, 4), fur);
  c.Draw(RoundFrame(cx + w * 0.22, h * 0.14, cx + w * 0.42, h * 0.56, 4, 0.6), edge);
  const double hy = h * 0.34, hr = w * 0.28;
  for (int side : {-1, 1}) {
    // Each ear is a fur triangle with a smaller pink one inside. Both reach down into the head,
    // and the head drawn afterwards hides their lower corners.
    c.Draw(Polygon({{cx + side * hr * 0.9, hy - hr * 0.2}, {cx + side * hr * 0.75, hy - hr * 1.15}, {cx + side * hr * 0.2, hy - hr * 0.8}}), fur);
    c.Draw(Polygon({{cx + side * hr * 0.75, hy - hr * 0.35}, {cx + side * hr * 0.7, hy - hr * 0.95}, {cx + side * hr * 0.35, hy - hr * 0.7}}),
           Rgb(0xF4A0B0));
  }
  c.Draw(Ellipse(cx, hy, hr, hr * 0.85), fur);
  c.Draw(RoundFrame(cx - hr, hy - hr * 0.85, cx + hr, hy + hr * 0.85, hr * 0.85, 0.6), edge);
  for (int side : {-1, 1}) {
    // The eyes are short level strokes, so they look closed. The three whiskers start from one
    // point on each cheek and fan out to end at 0.05, 0.2 and 0.35 of the head's size below its
    // centre.
    c.Draw(Stroke(cx + side * hr * 0.5, hy - hr * 0.05, cx + side * hr * 0.25, hy - hr * 0.05, 1.1), kBlack);
    for (int k = -1; k <= 1; ++k)
      c.Draw(Stroke(cx + side * hr * 0.3, hy + hr * 0.3, cx + side * hr * 1.1, hy + hr * (0.2 + 0.15 * k), 0.4), edge);
  }
  c.Draw(Circle(cx, hy + hr * 0.2, hr * 0.1), Rgb(0xE87A8A));
  // The collar is drawn after the head and body to cover the join between them, and the bell then
  // hangs over the collar's lower edge.
  c.Draw(Rect(cx - w * 0.3, h * 0.55, cx + w * 0.3, h * 0.6), kRed);
  c.Draw(Circle(cx, h * 0.62, w * 0.06), Vertical(kGoldLight, kGoldDark, h * 0.56, h * 0.68));
  c.Draw(Ellipse(cx - w * 0.08, h * 0.78, w * 0.16, h * 0.1), Vertical(kGoldLight, kGoldDark, h * 0.68, h * 0.88));
  c.Draw(Stroke(cx - w * 0.08, h * 0.73, cx - w * 0.08, h * 0.83, 0.8), kGoldDark);
}

// A teddy bear sitting.
void DrawTeddy(Canvas& c, double w, double h, Colour fur) {
  const double cx = w / 2;
  const Colour light = Shade(fur, 0.45);
  // Legs, foot pads and arms come before the belly, so the body overlaps their inner ends and no
  // joints show. The ears are placed before the head for the same reason.
  for (int side : {-1, 1}) {
    c.Draw(Ellipse(cx + side * w * 0.2, h * 0.86, w * 0.14, h * 0.1), fur);
    c.Draw(Ellipse(cx + side * w * 0.22, h * 0.88, w * 0.07, h * 0.06), light);
    c.Draw(Ellipse(cx + side * w * 0.3, h * 0.58, w * 0.09, h * 0.13), fur);
  }
  c.Draw(Ellipse(cx, h * 0.66, w * 0.24, h * 0.25), Vertical(Shade(fur, 0.1), Shade(fur, -0.25), h * 0.4, h * 0.9));
  c.Draw(Ellipse(cx, h * 0.7, w * 0.13, h * 0.15), light);
  const double hy = h * 0.3, hr = w * 0.22;
  for (int side : {-1, 1}) {
    c.Draw(Circle(cx + side * hr * 0.85, hy - hr * 0.8, hr * 0.38), fur);
    c.Draw(Circle(cx + side * hr * 0.85, hy - hr * 0.8, hr * 0.2), light);
  }
  c.Draw(Circle(cx, hy, hr), Vertical(Shade(fur, 0.15), Shade(fur, -0.15), hy - hr, hy + hr));
  c.Draw(Ellipse(cx, hy + hr * 0.35, hr * 0.45, hr * 0.35), light);
  c.Draw(Ellipse(cx, hy + hr * 0.22, hr * 0.16, hr * 0.11), kBlack);
  for (int side : {-1, 1}) c.Draw(Circle(cx + side * hr * 0.4, hy - hr * 0.15, hr * 0.11), kBlack);
  // The two halves of the bow touch at the same point, the middle at half the height, over the
  // join of head and body.
  c.Draw(Polygon({{cx - w * 0.12, h * 0.44}, {cx, h * 0.5}, {cx - w * 0.12, h * 0.56}}), kRed);
  c.Draw(Polygon({{cx + w * 0.12, h * 0.44}, {cx, h * 0.5}, {cx + w * 0.12, h * 0.56}}), kRed);
}

// The dipping bird: a glass body on two legs that tips its beak into the
// glass of water and back through the cels.
void DrawDippingBird(Canvas& c, double w, double h, int cel, int count) {
  // The pivot is the top of the stand. Every part of the bird is written as if upright and then
  // turned about this point by the same -tilt, so the pieces stay joined while the bulb below
  // swings opposite to the head.
  const double px = w * 0.6, py = h * 0.55;
  // Half a sine over count - 1 steps makes both the first and the last cel upright. With 9 cels,
  // cel 2 tilts by 0.64 radians and cel 4 by the full 0.9. A single cel divides by 1 and stays
  // upright. The minus sign at each use tips the head left, towards the glass.
  const double tilt = std::sin(kPi * cel / std::max(1, count - 1)) * 0.9;
  c.Draw(Rect(w * 0.02, h * 0.68, w * 0.3, h * 0.97), Argb(120, 0xBF, 0xE6, 0xF2));
  c.Draw(Rect(w * 0.04, h * 0.75, w * 0.28, h * 0.96), Argb(160, 0x6A, 0xB8, 0xE0));
  for (int side : {-1, 1}) c.Draw(Stroke(px, py, px + side * w * 0.18, h * 0.97, 1.4), kSteelDark);
  c.Draw(Rect(px - w * 0.24, h * 0.95, px + w * 0.24, h * 0.98), kSteelDark);
  // The bird, turned about its pivot: tail bulb below, neck, head, beak.
  const Points neck = Turn({{px - 1.2, py - h * 0.38}, {px + 1.2, py - h * 0.38}, {px + 1.2, py + h * 0.2}, {px - 1.2, py + h * 0.2}},
                           px, py, -tilt);
  c.Draw(Polygon(neck), Argb(230, 0x8A, 0xC0, 0xD8));
  const auto [bx, by] = TurnPoint(px, py + h * 0.24, px, py, -tilt);
  c.Draw(Circle(bx, by, w * 0.12), Vertical(Rgb(0xE8402A), Rgb(0x9A1A10), by - w * 0.12, by + w * 0.12));
  const auto [hx, hy] = TurnPoint(px, py - h * 0.42, px, py, -tilt);
  c.Draw(Circle(hx, hy, w * 0.1), Rgb(0xE8402A));
  const Points hat = Turn({{px - w * 0.1, py - h * 0.47}, {px + w * 0.1, py - h * 0.47}, {px + w * 0.07, py - h * 0.58},
                           {px - w * 0.07, py - h * 0.58}}, px, py, -tilt);
  c.Draw(Polygon(hat), Rgb(0x2A4A8A));
  const Points beak = Turn({{px - w * 0.06, py - h * 0.43}, {px - w * 0.28, py - h * 0.41}, {px - w * 0.06, py - h * 0.39}}, px, py, -tilt);
  c.Draw(Polygon(beak), Rgb(0xF2C230));
  const auto [ex, ey] = TurnPoint(px - w * 0.04, py - h * 0.44, px, py, -tilt);
  c.Draw(Circle(ex, ey, 1.0), kBlack);
}

// Clacking balls: five steel balls hung from a frame; an end ball swings
// out and back, the swings getting smaller from one run of cels to the next.
void DrawClackers(Canvas& c, double w, double h, int cel) {
  const double top = h * 0.12, len = h * 0.5, r = w * 0.06;
  c.Draw(Rect(w * 0.06, h * 0.9, w * 0.94, h * 0.97), Wood(Rgb(0x5A3A20), 5, 0.3));
  for (int side : {-1, 1}) c.Draw(Rect(w / 2 + side * w * 0.4 - 1, top, w / 2 + side * w * 0.4 + 1, h * 0.9), kSteelDark);
  c.Draw(Rect(w * 0.08, top - 1, w * 0.92, top + 1), kSteelDark);
  // Runs of cels 1 to 10, 13 to 21 and 24 to 35, each swing smaller.
  double swing = 0;
  // A run is one full wave: its first half is positive and moves the left ball, its second half
  // negative and moves the right one. Cel 3 gives sin(0.4 pi) * 0.38, about 0.36, and cel 8 gives
  // -0.36. Cels 0, 11, 12, 22 and 23 match no run, so the balls hang still.
  if (cel >= 1 && cel <= 10) swing = Wave(cel - 1, 10) * 0.38;
  if (cel >= 13 && cel <= 21) swing = Wave(cel - 13, 9) * 0.26;
  if (cel >= 24) swing = Wave(cel - 24, 12) * 0.14;
  for (int k = 0; k < 5; ++k) {
    // Spacing of two radii makes neighbouring balls just touch when at rest. The balls with k from
    // 1 to 3 never get an angle.
    const double x = w / 2 + (k - 2) * r * 2;
    double a = 0;
    if (k == 0 && swing > 0) a = swing;
    if (k == 4 && swing < 0) a = swing;
    // A positive angle moves the ball left and a negative one right, so both end balls swing
    // outwards. Sine and cosine of the same length keep the string from stretching.
    const double bx = x - std::sin(a) * len, by = top + std::cos(a) * len;
    c.Draw(Stroke(x, top, bx, by, 0.5), Rgb(0x9A9AA2));
    c.Draw(Circle(bx, by, r), Vertical(Rgb(0xFFFFFF), kSteelDark, by - r, by + r));
  }
}

// A clay poodle on a saucer whose green coat sprouts through the cels.
void DrawChiaPoodle(Canvas& c, double w, double h, int cel, int count) {
  // Growth runs from 0 at the first cel to 1 at the last, and the max protects a strip with a
  // single cel.
  const double cx = w / 2, grown = static_cast<double>(cel) / std::max(1, count - 1);
  const Colour clay = Rgb(0xC07A4A);
  c.Draw(Ellipse(cx, h * 0.94, w * 0.42, h * 0.05), Rgb(0x8A4E2A));
  for (double x : {-0.24, -0.1, 0.12, 0.26}) c.Draw(Rect(cx + x * w - 2, h * 0.72, cx + x * w + 2, h * 0.93), clay);
  c.Draw(Ellipse(cx, h * 0.64, w * 0.32, h * 0.12), clay);
  c.Draw(Ellipse(cx - w * 0.26, h * 0.42, w * 0.13, h * 0.12), clay);
  c.Draw(Ellipse(cx - w * 0.38, h * 0.45, w * 0.07, h * 0.04), clay);
  c.Draw(Circle(cx - w * 0.27, h * 0.4, 1.0), kBlack);
  c.Draw(Stroke(cx + w * 0.3, h * 0.6, cx + w * 0.42, h * 0.42, 2), clay);
  // The first cel must leave here, because a tuft already has a size at zero growth and would
  // otherwise show on the bare clay.
  if (cel == 0) return;
  // Tufts on the head, the body, the legs and the tail.
  const double tuft = (0.04 + 0.05 * grown) * w;
  for (const auto& [x, y] : Points{{-0.26, 0.32}, {-0.18, 0.36}, {-0.05, 0.56}, {0.08, 0.55}, {0.2, 0.57},
                                   {-0.24, 0.82}, {0.26, 0.82}, {0.42, 0.4}, {-0.3, 0.3}})
    c.Draw(Circle(cx + x * w, y * h, tuft), Rgb(0x5DAF4A));
  for (int k = 0; k < 12; ++k) {
    // Twelve blades stand in two rows of six: k % 6 is the column, centred by the 2.5, and k / 6
    // in whole numbers is the row, the second one slightly lower. k % 3 - 1 leans them left,
    // straight or right in turn.
    const double x = cx + (k % 6 - 2.5) * w * 0.1, y = h * (0.55 + 0.02 * (k / 6));
    c.Draw(Stroke(x, y, x + (k % 3 - 1), y - tuft * 1.4, 1), Rgb(0x3F8A2A));
  }
}

// A princess phone: a curved pink body, its dial and the handset laid on
// top, with the curly cord.
void DrawPhone(Canvas& c, double w, double h, Colour colour) {
  const double cx = w / 2;
  c.Draw(Polygon({{cx - w * 0.38, h * 0.92}, {cx + w * 0.38, h * 0.92}, {cx + w * 0.26, h * 0.5}, {cx - w * 0.26, h * 0.5}}),
         Vertical(Shade(colour, 0.2), Shade(colour, -0.25), h * 0.5, h));
  c.Draw(Circle(cx, h * 0.72, w * 0.15), Shade(colour, 0.45));
  for (int k = 0; k < 10; ++k) {
    // The ten holes run clockwise from the lower right, from 0.3 pi to 1.65 pi. That leaves an
    // open stretch of 0.65 pi on the right side of the dial.
    const double a = kPi * 0.3 + k * kPi * 0.15;
    c.Draw(Circle(cx + std::cos(a) * w * 0.1, h * 0.72 + std::sin(a) * w * 0.1, 1.0), Shade(colour, -0.4));
  }
  c.Draw(Circle(cx, h * 0.72, w * 0.04), Rgb(0xFFFFFF));
  c.Draw(RoundRect(cx - w * 0.4, h * 0.36, cx + w * 0.4, h * 0.46, 4), Shade(colour, 0.1));
  for (int side : {-1, 1})
    c.Draw(Ellipse(cx + side * w * 0.36, h * 0.42, w * 0.1, h * 0.07), Shade(colour, -0.1));
  // Seven small rings make the coil. Each is 0.06 of the height tall but only 0.055 below the
  // last, so they overlap slightly and read as one cord.
  for (int k = 0; k < 7; ++k)
    c.Draw(RoundFrame(cx + w * 0.36 + k * 0.3, h * 0.5 + k * h * 0.055, cx + w * 0.46 + k * 0.3, h * 0.56 + k * h * 0.055, 2, 0.7),
           Shade(colour, -0.3));
}

// A metal lunch box with a rocket and stars on its side.
void DrawLunchbox(Canvas& c, double w, double h, Colour colour) {
  const double cx = w / 2;
  // The handle comes first, so the lid covers its lower end and it seems to rise from behind. The
  // clasp is drawn last, over the lid's edge.
  c.Draw(RoundFrame(cx - w * 0.16, h * 0.16, cx + w * 0.16, h * 0.36, 4, 2), kSteelDark);
  c.Draw(RoundRect(w * 0.06, h * 0.3, w * 0.94, h * 0.92, 4), Vertical(Shade(colour, 0.2), Shade(colour, -0.3), h * 0.3, h));
  c.Draw(Rect(w * 0.06, h * 0.4, w * 0.94, h * 0.42), Shade(colour, -0.45));
  c.Draw(RoundRect(w * 0.14, h * 0.47, w * 0.86, h * 0.86, 3), Rgb(0x101a3a));
  for (const auto& [x, y] : Points{{0.22, 0.55}, {0.75, 0.52}, {0.3, 0.78}, {0.8, 0.8}, {0.6, 0.6}})
    DrawIcon(c, "star", w * x, h * y, w * 0.08, Solid(Rgb(0xFFF0A0)));
  // Body and flame are separate polygons with the same pivot and the same angle of 0.6 radians,
  // which tips the nose to the right. Changing one turn without the other would tear the flame
  // off.
  c.Draw(Polygon(Turn({{cx - 3, h * 0.82}, {cx + 3, h * 0.82}, {cx + 3, h * 0.6}, {cx, h * 0.52}, {cx - 3, h * 0.6}}, cx, h * 0.7, 0.6)),
         Rgb(0xE8E8F0));
  c.Draw(Polygon(Turn({{cx - 2, h * 0.82}, {cx + 2, h * 0.82}, {cx, h * 0.9}}, cx, h * 0.7, 0.6)), Rgb(0xF2822A));
  c.Draw(Rect(w * 0.44, h * 0.29, w * 0.56, h * 0.34), kSteel);
}

// A saxophone standing on its bell.
void DrawSax(Canvas& c, double w, double h) {
  // One gradient across the width is shared by the neck, the bend and the bell, so their shading
  // agrees where they overlap.
  const Paint brass = Horizontal(kGoldLight, kGoldDark, w * 0.2, w * 0.8);
  c.Draw(Stroke(w * 0.56, h * 0.08, w * 0.5, h * 0.2, 2.2), kBlack);
  c.Draw(Polygon({{w * 0.46, h * 0.18}, {w * 0.56, h * 0.18}, {w * 0.6, h * 0.72}, {w * 0.42, h * 0.76}}), brass);
  // The curved bottom and the block above it are filled as one shape, leaving no seam between
  // them.
  c.Draw(Union({Ellipse(w * 0.46, h * 0.8, w * 0.18, h * 0.1), Rect(w * 0.42, h * 0.7, w * 0.6, h * 0.8)}), brass);
  c.Draw(Polygon({{w * 0.3, h * 0.82}, {w * 0.24, h * 0.58}, {w * 0.44, h * 0.58}, {w * 0.4, h * 0.8}}), brass);
  c.Draw(Ellipse(w * 0.34, h * 0.58, w * 0.12, h * 0.03), Rgb(0x6A4A10));
  for (int k = 0; k < 6; ++k) c.Draw(Circle(w * 0.6, h * (0.28 + 0.07 * k), w * 0.045), Shade(kGoldLight, 0.3));
  c.Draw(Stroke(w * 0.48, h * 0.22, w * 0.47, h * 0.7, 0.8), Argb(150, 255, 255, 230));
}

// A pair of speakers; their cones throb through the cels.
void DrawSpeakers(Canvas& c, double w, double h, int cel) {
  // Cel 0 is silent. After it the value jumps between 0 and 1, because 2.1 radians is about a
  // third of a turn: cel 1 gives 0.93 and cel 2 only 0.06.
  const double throb = cel == 0 ? 0 : 0.5 + 0.5 * std::sin(cel * 2.1);
  for (int side : {0, 1}) {
    // The left box is the taller one. Tweeter and woofer sit at 18 and 62 percent of each box's
    // own height, so both layouts follow from top alone.
    const double x0 = side ? w * 0.52 : w * 0.02, x1 = x0 + w * 0.46;
    const double top = side ? h * 0.42 : h * 0.3, cx = (x0 + x1) / 2;
    c.Draw(RoundRect(x0, top, x1, h * 0.98, 2), Wood(Rgb(0x3A2A1E), 9 + side, 0.3));
    c.Draw(Rect(x0 + 1.5, top + 1.5, x1 - 1.5, h * 0.98 - 1.5), Rgb(0x2A2420));
    const double ty = top + (h * 0.98 - top) * 0.18, wy = top + (h * 0.98 - top) * 0.62;
    c.Draw(Circle(cx, ty, w * 0.07), kSteelDark);
    c.Draw(Circle(cx, ty, w * 0.035), kBlack);
    // The cone grows by up to a tenth with the throb, and its centre cap scales with it.
    const double r = w * 0.17 * (1 + 0.1 * throb);
    c.Draw(Circle(cx, wy, r), Vertical(Rgb(0x5A5A60), Rgb(0x1E1E22), wy - r, wy + r));
    c.Draw(Circle(cx, wy, r * 0.35), Rgb(0x6A6A72));
    // The two rings move outwards with the throb and fade with it. The alpha is 120 * throb / k,
    // so at full throb the inner ring has 120 and the outer 60, and both vanish as the throb nears
    // zero.
    if (cel > 0)
      for (int k = 1; k <= 2; ++k)
        c.Draw(RoundFrame(cx - r - k * 3 * throb, wy - r - k * 3 * throb, cx + r + k * 3 * throb, wy + r + k * 3 * throb,
                          r + k * 3, 0.6), Argb(static_cast<uint32_t>(120 * throb / k), 0xFF, 0xE8, 0x90));
  }
}

// A tall floor lamp with a bowl on top; cel 1 lit, light thrown upwards.
void DrawFloorLamp(Canvas& c, double w, double h, Colour colour, int cel) {
  const double cx = w / 2;
  // The glow has to be drawn before the bowl or it would wash over it. Any cel above 0 counts as
  // lit; the bowl's rim, drawn last, changes colour by the same test.
  if (cel > 0) c.Draw(Ellipse(cx, h * 0.08, w * 0.48, h * 0.1), Argb(90, 0xFF, 0xF2, 0xB0));
  c.Draw(Ellipse(cx, h * 0.96, w * 0.26, h * 0.025), Vertical(kSteel, kSteelDark, h * 0.93, h));
  c.Draw(Rect(cx - 1.2, h * 0.16, cx + 1.2, h * 0.96), Horizontal(kSteel, kSteelDark, cx - 1.2, cx + 1.2));
  c.Draw(Polygon({{cx - w * 0.34, h * 0.1}, {cx + w * 0.34, h * 0.1}, {cx + w * 0.1, h * 0.17}, {cx - w * 0.1, h * 0.17}}),
         Vertical(Shade(colour, 0.2), Shade(colour, -0.3), h * 0.1, h * 0.17));
  c.Draw(Ellipse(cx, h * 0.1, w * 0.34, h * 0.015), cel > 0 ? Rgb(0xFFF6C8) : Shade(colour, -0.4));
}

// A hungry plant in its pot: the jaws snap open and shut through the
// running cels and the stem sways.
void DrawHungryPlant(Canvas& c, double w, double h, int cel) {
  const double cx = w / 2;
  // Cel 0 is a fixed resting pose. In the running cels the jaws repeat about every 11 cels and the
  // stem about every 48, so the two movements drift against each other and the motion looks less
  // mechanical.
  const double open = cel == 0 ? 0.25 : 0.5 + 0.5 * std::sin(cel * 0.55);
  const double sway = cel == 0 ? 0 : std::sin(cel * 0.13) * w * 0.08;
  c.Draw(Polygon({{cx - w * 0.3, h * 0.74}, {cx + w * 0.3, h * 0.74}, {cx + w * 0.22, h * 0.98}, {cx - w * 0.22, h * 0.98}}),
         Vertical(Rgb(0xC0603A), Rgb(0x7A3A20), h * 0.74, h));
  c.Draw(Rect(cx - w * 0.33, h * 0.72, cx + w * 0.33, h * 0.78), Rgb(0xA04A2A));
  for (int side : {-1, 1})
    c.Draw(Ellipse(cx + side * w * 0.2, h * 0.66, w * 0.18, h * 0.05), Rgb(0x3F8A2A));
  c.Draw(Stroke(cx, h * 0.72, cx + sway, h * 0.42, 2.5), Rgb(0x3F8A2A));
  // The head takes its x from the upper end of the stem, so it follows the sway. The jaws, teeth,
  // eye and spots are all placed from hx and hy.
  const double hx = cx + sway, hy = h * 0.34, r = w * 0.3;
  // Maps the 0 to 1 of open to 0.15 to 0.85. Half of this is the angle each jaw is turned by, so
  // it runs from 0.075 to 0.425 radians and never reaches zero.
  const double gape = 0.15 + open * 0.7;
  // Lower and upper jaws open about the hinge at the back of the head.
  for (int jaw : {-1, 1}) {
    const Points lip = Turn({{hx - r, hy}, {hx + r, hy}, {hx + r * 0.6, hy - jaw * r * 0.55}, {hx - r * 0.6, hy - jaw * r * 0.6}},
                            hx - r, hy, jaw * gape * 0.5);
    c.Draw(Polygon(lip), jaw > 0 ? Rgb(0x4FA83A) : Rgb(0x3F8A2A));
    for (int k = 0; k < 4; ++k) {
      const double tx = hx - r * 0.6 + k * r * 0.45;
      // The teeth are turned about the same hinge and by the same angle as their jaw, so they stay
      // fixed to it.
      const Points tooth = Turn({{tx - 1.2, hy}, {tx + 1.2, hy}, {tx, hy - jaw * 3}}, hx - r, hy, jaw * gape * 0.5);
      c.Draw(Polygon(tooth), Rgb(0xFFFFF0));
    }
  }
  c.Draw(Circle(hx - r * 0.5, hy - r * 0.45 - gape * r * 0.3, 1.6), Rgb(0xFFFFFF));
  c.Draw(Circle(hx - r * 0.48, hy - r * 0.45 - gape * r * 0.3, 0.8), kBlack);
  for (int k = 0; k < 4; ++k) c.Draw(Circle(hx - r * 0.2 + k * r * 0.3, hy - r * 0.25 - gape * r * 0.25, 1.1), Rgb(0xE8402A));
}

// The carved cuckoo clock: cel 0 the house (its face and closed doors but
// no hands), cels 1 to 4 its doors opening, 5 to 7 the cuckoo coming out,
// 8 to 67 the minute hand by minute, 68 to 127 the hour hand by fifths of
// an hour, 128 to 151 the sun's height in the left window and 152 to 175
// the moon's in the right. still=1 draws the whole clock at ten past ten.
constexpr double kClockX = 0.5, kClockY = 0.56, kClockR = 0.2;
// Only the parts that never move are drawn here. The face, doorway and windows must keep the
// places that the doors, cuckoo, hands and sky drawers assume, since those pieces are laid over
// this one.
void DrawClockHouse(Canvas& c, double w, double h) {
  const double cx = w * kClockX;
  c.Draw(Polygon({{cx, h * 0.02}, {w * 0.98, h * 0.3}, {w * 0.02, h * 0.3}}), Wood(Rgb(0x4A2A12), 21, 0.4));
  c.Draw(Rect(w * 0.1, h * 0.26, w * 0.9, h * 0.86), Wood(Rgb(0x7A4A22), 22, 0.4));
  for (int k = 0; k < 7; ++k) c.Draw(Circle(w * (0.14 + k * 0.12), h * 0.3, w * 0.05), Shade(Rgb(0x3A7A2A), k % 2 * 0.15));
  c.Draw(Circle(cx, h * kClockY, w * kClockR + 1.5), kGoldDark);
  c.Draw(Circle(cx, h * kClockY, w * kClockR), Rgb(0xF6EEDA));
  for (int k = 0; k < 12; ++k) {
    // Sine for x and minus cosine for y put k = 0 at twelve o'clock and count clockwise, the same
    // rule as in DrawHand. The radius is a fraction of the width on both axes, which keeps the
    // ring of dots round when w and h differ.
    const double a = k * kPi / 6;
    c.Draw(Circle(cx + std::sin(a) * w * kClockR * 0.82, h * kClockY - std::cos(a) * w * kClockR * 0.82, 0.7), kBlack);
  }
  for (int side : {-1, 1})
    c.Draw(RoundRect(cx + side * w * 0.3 - w * 0.07, h * 0.4, cx + side * w * 0.3 + w * 0.07, h * 0.52, 3), Rgb(0x1E2A4A));
  c.Draw(Rect(cx - w * 0.09, h * 0.27, cx + w * 0.09, h * 0.37), Rgb(0x2A1808));
  for (int side : {-1, 1})
    c.Draw(Stroke(cx + side * w * 0.08, h * 0.86, cx + side * w * 0.08, h * 0.95, 0.6), Rgb(0x5A5A5A));
  for (int side : {-1, 1})
    c.Draw(Ellipse(cx + side * w * 0.08, h * 0.96, w * 0.035, h * 0.035), Vertical(kGoldLight, kGoldDark, h * 0.92, h));
}

// Each door keeps its outer edge and narrows towards it, as if swinging open. At stage 1 the
// halves meet in the middle at 0.09 of the width each, at stage 2 they are down to 0.066, and at
// stage 4 0.018 is left. Stages are 1 to 4.
void DrawClockDoors(Canvas& c, double w, double h, int stage) {
  const double cx = w * kClockX, open = (stage - 1) / 3.0;
  const double half = w * 0.09 * (1 - open * 0.8);
  c.Draw(Rect(cx - w * 0.09, h * 0.27, cx - w * 0.09 + half, h * 0.37), Wood(Rgb(0x8A5A2A), 23, 0.3));
  c.Draw(Rect(cx + w * 0.09 - half, h * 0.27, cx + w * 0.09, h * 0.37), Wood(Rgb(0x8A5A2A), 24, 0.3));
}

// The stage is the cel number, 5 to 7, giving a third, two thirds and all of the travel. The body
// sinks by only a fifth of it while the beak's tip takes the whole, so the bird seems to come
// forwards. At stage 7 the tip is at 0.39 of the height, below the doorway's edge at 0.37.
void DrawCuckoo(Canvas& c, double w, double h, int stage) {
  const double cx = w * kClockX, out = (stage - 4) / 3.0 * h * 0.06;
  c.Draw(Ellipse(cx, h * 0.32 + out * 0.2, w * 0.07, h * 0.04), Rgb(0x9A6A3A));
  c.Draw(Circle(cx, h * 0.3 + out * 0.2 - 1, w * 0.04), Rgb(0x9A6A3A));
  c.Draw(Polygon({{cx - 1, h * 0.29}, {cx + 1, h * 0.29}, {cx, h * 0.33 + out}}), Rgb(0xF2C230));
  c.Draw(Circle(cx - 1.5, h * 0.29, 0.6), kBlack);
}

// turn is a fraction of a full circle from twelve o'clock, clockwise, and length a fraction of the
// face's radius: 0.25 points to three. The pin is drawn with every hand, so it stays on top
// whichever hand is laid on last.
void DrawHand(Canvas& c, double w, double h, double turn, double length, double width) {
  const double cx = w * kClockX, cy = h * kClockY, a = turn * 2 * kPi;
  c.Draw(Stroke(cx, cy, cx + std::sin(a) * w * kClockR * length, cy - std::cos(a) * w * kClockR * length, width), kBlack);
  c.Draw(Circle(cx, cy, 1), kGoldDark);
}

// height runs from 0, with the centre on the window's lower edge, to 1, which is 0.09 of the
// clock's height above it. The side is tied to the body shown: sun left, moon right.
void DrawSkyWindow(Canvas& c, double w, double h, bool moon, double height) {
  const double cx = w * kClockX + (moon ? 1 : -1) * w * 0.3, cy = h * 0.52 - height * h * 0.09;
  if (moon) {
    c.Draw(Circle(cx, cy, w * 0.04), Rgb(0xF4F0C8));
    // The crescent is made by covering part of the disc with a circle in the window's own colour.
    // That colour must match the windows in DrawClockHouse, or the cover would show as a dark
    // blob.
    c.Draw(Circle(cx + w * 0.018, cy - 0.5, w * 0.035), Rgb(0x1E2A4A));
  } else {
    c.Draw(Circle(cx, cy, w * 0.045), Rgb(0xF2B82A));
  }
}

void DrawCuckooClock(Canvas& c, double w, double h, int cel, bool still) {
  // The still clock stacks the same pieces that the cels hold singly: house, closed doors, sky and
  // then hands, with the house first because it would cover the rest.
  if (still) {
    DrawClockHouse(c, w, h);
    DrawClockDoors(c, w, h, 1);
    DrawSkyWindow(c, w, h, false, 0.6);
    DrawSkyWindow(c, w, h, true, 0.3);
    // Ten hours are 10/12 of a turn, and each minute adds 1/720, so ten past ten comes to 305
    // degrees. The minute hand on the next line is at 60 degrees.
    DrawHand(c, w, h, 10.0 / 12 + 10.0 / 720, 0.55, 1.6);
    DrawHand(c, w, h, 10.0 / 60, 0.8, 1.0);
    return;
  }
  // Each cel after 0 draws its one part and no house, so it has to be laid over cel 0 in the same
  // place. The offsets turn the cel into a position: cel 23 is minute 15, cel 118 is (118 - 68) /
  // 60, ten o'clock, and cels 128 and 151 are the sun at 0 and 1.
  if (cel == 0)
    DrawClockHouse(c, w, h);
  else if (cel <= 4)
    DrawClockDoors(c, w, h, cel);
  else if (cel <= 7)
    DrawCuckoo(c, w, h, cel);
  else if (cel <= 67)
    DrawHand(c, w, h, (cel - 8) / 60.0, 0.8, 1.0);
  else if (cel <= 127)
    DrawHand(c, w, h, (cel - 68) / 60.0, 0.55, 1.6);
  else if (cel <= 151)
    DrawSkyWindow(c, w, h, false, (cel - 128) / 23.0);
  else
    DrawSkyWindow(c, w, h, true, (cel - 152) / 23.0);
}

// A model landmark on a dark plinth with a brass label.
void DrawStatue(Canvas& c, double w, double h, const std::string& landmark) {
  const double cx = w / 2;
  c.Draw(Rect(cx - w * 0.4, h * 0.86, cx + w * 0.4, h * 0.98), Wood(Rgb(0x3A2414), 31, 0.3));
  c.Draw(Rect(cx - w * 0.14, h * 0.9, cx + w * 0.14, h * 0.94), kGold);
  // A name that is none of the three known ones, an empty one included, falls through to the
  // mountain with the faces.
  if (landmark == "eiffel") {
    const Colour iron = Rgb(0x6A5A4A);
    c.Draw(Polygon({{cx - w * 0.32, h * 0.86}, {cx - w * 0.2, h * 0.86}, {cx - w * 0.03, h * 0.3}, {cx - w * 0.06, h * 0.3}}), iron);
    c.Draw(Polygon({{cx + w * 0.32, h * 0.86}, {cx + w * 0.2, h * 0.86}, {cx + w * 0.03, h * 0.3}, {cx + w * 0.06, h * 0.3}}), iron);
    c.Draw(Polygon({{cx - w * 0.06, h * 0.32}, {cx + w * 0.06, h * 0.32}, {cx + 0.5, h * 0.04}, {cx - 0.5, h * 0.04}}), iron);
    c.Draw(Rect(cx - w * 0.26, h * 0.62, cx + w * 0.26, h * 0.65), iron);
    c.Draw(Rect(cx - w * 0.14, h * 0.42, cx + w * 0.14, h * 0.44), iron);
    c.Draw(Ellipse(cx, h * 0.86, w * 0.14, h * 0.12), Rgb(0x3A2414));
    c.Draw(Rect(cx - w * 0.26, h * 0.86, cx + w * 0.26, h * 0.87), iron);
    // The cross braces narrow as they climb: half widths of 0.22, 0.19, 0.16 and 0.13 at 0.8,
    // 0.68, 0.56 and 0.44 of the height, following the slope of the legs.
    for (int k = 0; k < 4; ++k)
      c.Draw(Stroke(cx - w * (0.22 - k * 0.03), h * (0.8 - k * 0.12), cx + w * (0.22 - k * 0.03), h * (0.8 - k * 0.12), 0.5), iron);
  } else if (landmark == "liberty") {
    const Colour copper = Rgb(0x5FA890), dark = Rgb(0x3A7A66);
    c.Draw(Rect(cx - w * 0.16, h * 0.72, cx + w * 0.16, h * 0.86), Rgb(0xB8AC98));
    c.Draw(Polygon({{cx - w * 0.14, h * 0.72}, {cx + w * 0.14, h * 0.72}, {cx + w * 0.08, h * 0.32}, {cx - w * 0.1, h * 0.32}}),
           Horizontal(copper, dark, cx - w * 0.14, cx + w * 0.14));
    c.Draw(Stroke(cx + w * 0.08, h * 0.34, cx + w * 0.16, h * 0.12, 2.4), copper);
    c.Draw(Polygon({{cx + w * 0.12, h * 0.12}, {cx + w * 0.2, h * 0.12}, {cx + w * 0.16, h * 0.16}}), kGoldDark);
    c.Draw(Ellipse(cx + w * 0.16, h * 0.08, w * 0.04, h * 0.045), Rgb(0xF2B82A));
    c.Draw(Rect(cx - w * 0.14, h * 0.4, cx - w * 0.06, h * 0.5), dark);
    c.Draw(Circle(cx - w * 0.01, h * 0.26, w * 0.07), copper);
    for (int k = -3; k <= 3; ++k) {
      // Seven rays spread from straight up to about 60 degrees on either side. They start inside
      // the head and are twice its radius long, so only the outer parts stand clear of it.
      const double a = k * 0.35;
      c.Draw(Stroke(cx - w * 0.01, h * 0.24, cx - w * 0.01 + std::sin(a) * w * 0.14, h * 0.24 - std::cos(a) * w * 0.14, 1.2), copper);
    }
  } else if (landmark == "sphinx") {
    const Colour sand = Rgb(0xD8B878), shade = Rgb(0xA88850);
    c.Draw(RoundRect(cx - w * 0.42, h * 0.64, cx + w * 0.3, h * 0.86, 4), Vertical(sand, shade, h * 0.64, h * 0.86));
    c.Draw(Rect(cx - w * 0.44, h * 0.8, cx - w * 0.1, h * 0.86), shade);
    c.Draw(Polygon({{cx - w * 0.38, h * 0.7}, {cx - w * 0.1, h * 0.7}, {cx - w * 0.08, h * 0.44}, {cx - w * 0.36, h * 0.44}}), sand);
    // The headcloth and its stripes go on before the face, which then covers the middle and leaves
    // cloth showing on both sides.
    c.Draw(Polygon({{cx - w * 0.42, h * 0.52}, {cx - w * 0.04, h * 0.52}, {cx - w * 0.12, h * 0.32}, {cx - w * 0.34, h * 0.32}}),
           Rgb(0x3A5A8A));
    for (int k = 0; k < 4; ++k)
      c.Draw(Stroke(cx - w * 0.4 + k * w * 0.1, h * 0.36, cx - w * 0.4 + k * w * 0.1, h * 0.52, 1), Rgb(0xE8C85A));
    c.Draw(RoundRect(cx - w * 0.3, h * 0.34, cx - w * 0.16, h * 0.52, 2), sand);
    c.Draw(Circle(cx - w * 0.26, h * 0.41, 0.7), kBlack);
    c.Draw(Circle(cx - w * 0.2, h * 0.41, 0.7), kBlack);
  } else {
    // The mountain with four faces carved in its side.
    const Colour rock = Rgb(0xA8A49C), shade = Rgb(0x6E6A64);
    c.Draw(Polygon({{cx - w * 0.44, h * 0.86}, {cx - w * 0.3, h * 0.3}, {cx - w * 0.08, h * 0.18}, {cx + w * 0.2, h * 0.22},
                    {cx + w * 0.42, h * 0.4}, {cx + w * 0.44, h * 0.86}}),
           Vertical(rock, shade, h * 0.18, h * 0.86));
    for (int k = 0; k < 4; ++k) {
      // The four faces are evenly spaced about the centre and alternate between two heights, 0.42
      // and 0.46, so that they do not stand in a stiff row.
      const double fx = cx - w * 0.27 + k * w * 0.18, fy = h * (0.42 + 0.04 * (k % 2));
      c.Draw(Ellipse(fx, fy, w * 0.07, h * 0.1), Rgb(0xC8C4BC));
      c.Draw(Stroke(fx - w * 0.03, fy - h * 0.02, fx + w * 0.03, fy - h * 0.02, 0.8), shade);
      c.Draw(Stroke(fx, fy - h * 0.01, fx, fy + h * 0.04, 0.7), shade);
    }
    // A translucent slope darkens the foot of the mountain. Its upper edge starts at 0.62 of the
    // height, below the lowest chin at 0.56, so the faces keep their full colour.
    c.Draw(Polygon({{cx - w * 0.44, h * 0.86}, {cx + w * 0.44, h * 0.86}, {cx + w * 0.3, h * 0.62}, {cx - w * 0.34, h * 0.66}}),
           Argb(110, 0x5A, 0x56, 0x50));
  }
}

// Theatre masks: the smiling one in gold and the frowning one in silver,
// tied with a ribbon.
void DrawTheatreMasks(Canvas& c, double w, double h) {
  // Everything on a mask is written upright and turned about the mask's centre by the same angle,
  // so the features stay in place on it. Only the colour and smile differ between the two calls.
  const auto mask = [&](double cx, double cy, double a, Colour colour, bool smile) {
    const Points outline = Turn({{cx - w * 0.2, cy - h * 0.3}, {cx + w * 0.2, cy - h * 0.3}, {cx + w * 0.19, cy + h * 0.05},
                                 {cx + w * 0.08, cy + h * 0.32}, {cx - w * 0.08, cy + h * 0.32}, {cx - w * 0.19, cy + h * 0.05}},
                                cx, cy, a);
    c.Draw(Polygon(outline), Horizontal(Shade(colour, 0.3), Shade(colour, -0.3), cx - w * 0.2, cx + w * 0.2));
    for (int side : {-1, 1}) {
      // smile turns the eye triangle over: its point is above the base line for the smiling mask
      // and below it for the other. The mouth does the reverse, with its point down for a smile
      // and up for a frown.
      const Points eye = Turn({{cx + side * w * 0.11 - w * 0.05, cy - h * 0.08 + (smile ? 0 : -h * 0.03)},
                               {cx + side * w * 0.11 + w * 0.05, cy - h * 0.08 + (smile ? -h * 0.03 : 0)},
                               {cx + side * w * 0.11, cy - h * (smile ? 0.16 : 0.02)}},
                              cx, cy, a);
      c.Draw(Polygon(eye), kBlack);
    }
    const double my = cy + h * 0.14;
    const Points mouth = smile ? Turn({{cx - w * 0.1, my - h * 0.04}, {cx + w * 0.1, my - h * 0.04}, {cx, my + h * 0.1}}, cx, cy, a)
                               : Turn({{cx - w * 0.1, my + h * 0.08}, {cx + w * 0.1, my + h * 0.08}, {cx, my - h * 0.04}}, cx, cy, a);
    c.Draw(Polygon(mouth), kBlack);
  };
  // The silver mask is drawn first and leans right; the gold one leans left and covers it where
  // they overlap. The ribbon is laid over both.
  mask(w * 0.62, h * 0.5, 0.25, Rgb(0xB8BCC8), false);
  mask(w * 0.38, h * 0.46, -0.25, kGold, true);
  c.Draw(Stroke(w * 0.1, h * 0.2, w * 0.9, h * 0.24, 1.4), kRed);
  c.Draw(Stroke(w * 0.12, h * 0.2, w * 0.06, h * 0.5, 1.2), kRed);
  c.Draw(Stroke(w * 0.88, h * 0.24, w * 0.95, h * 0.55, 1.2), kRed);
}

// A bleached cattle skull with its long horns.
void DrawCattleSkull(Canvas& c, double w, double h) {
  const double cx = w / 2;
  const Colour bone = Rgb(0xF2EAD8), shade = Rgb(0xC8BCA4);
  for (int side : {-1, 1}) {
    Points horn;
    // The outline runs out along the upper edge and then back along the lower one, which gives a
    // closed polygon that does not cross itself. The tip ends at about 0.106 of the height, well
    // above the root at 0.3.
    for (int k = 0; k <= 10; ++k) {
      const double t = k / 10.0;
      horn.emplace_back(cx + side * (w * 0.14 + t * w * 0.34), h * 0.3 - std::sin(t * kPi * 0.8) * h * 0.16 - t * t * h * 0.1);
    }
    for (int k = 10; k >= 0; --k) {
      const double t = k / 10.0;
      // The same curve as the upper edge, lowered by the horn's thickness: a tenth of the height
      // plus 0.6 at the root, tapering to 0.6 units at the tip. Change both curves together. The
      // skull drawn afterwards hides the roots.
      horn.emplace_back(cx + side * (w * 0.14 + t * w * 0.34), h * 0.3 - std::sin(t * kPi * 0.8) * h * 0.16 - t * t * h * 0.1 +
                                                                 (1 - t) * h * 0.1 + 0.6);
    }
    c.Draw(Polygon(horn), Vertical(Rgb(0xE8DCC0), Rgb(0x9A8A6A), h * 0.05, h * 0.4));
  }
  c.Draw(Polygon({{cx - w * 0.16, h * 0.22}, {cx + w * 0.16, h * 0.22}, {cx + w * 0.12, h * 0.62}, {cx + w * 0.07, h * 0.94},
                  {cx - w * 0.07, h * 0.94}, {cx - w * 0.12, h * 0.62}}),
         Vertical(bone, shade, h * 0.2, h));
  for (int side : {-1, 1}) c.Draw(Ellipse(cx + side * w * 0.07, h * 0.42, w * 0.045, h * 0.08), Rgb(0x3A2A1A));
  for (int side : {-1, 1}) c.Draw(Ellipse(cx + side * w * 0.03, h * 0.86, w * 0.015, h * 0.04), Rgb(0x5A4A3A));
  c.Draw(Stroke(cx, h * 0.26, cx, h * 0.72, 0.5), shade);
}

// A carved wooden mask, long and oval, with painted bands.
void DrawCarvedMask(Canvas& c, double w, double h) {
  const double cx = w / 2;
  c.Draw(Ellipse(cx, h * 0.5, w * 0.22, h * 0.47), Wood(Rgb(0x6A3A1A), 41, 0.5));
  c.Draw(Rect(cx - w * 0.2, h * 0.16, cx + w * 0.2, h * 0.2), Rgb(0xE8D8B0));
  c.Draw(Rect(cx - w * 0.21, h * 0.74, cx + w * 0.21, h * 0.77), Rgb(0xC8302A));
  // Each eye is a pale oval with a flat dark slit inside it, and a painted stroke under it slopes
  // down and outwards. The nose comes later so that it lies over the bare wood between them.
  for (int side : {-1, 1}) {
    c.Draw(Ellipse(cx + side * w * 0.09, h * 0.36, w * 0.06, h * 0.05), Rgb(0xE8D8B0));
    c.Draw(Ellipse(cx + side * w * 0.09, h * 0.36, w * 0.035, h * 0.02), kBlack);
    c.Draw(Stroke(cx + side * w * 0.05, h * 0.5, cx + side * w * 0.16, h * 0.56, 1), Rgb(0xE8D8B0));
  }
  c.Draw(Polygon({{cx, h * 0.38}, {cx + w * 0.04, h * 0.6}, {cx - w * 0.04, h * 0.6}}), Rgb(0x4A2410));
  c.Draw(Ellipse(cx, h * 0.67, w * 0.07, h * 0.04), Rgb(0x2A1408));
}

// A painted hide shield over two crossed spears.
void DrawShield(Canvas& c, double w, double h) {
  const double cx = w / 2;
  for (int side : {-1, 1}) {
    // Each shaft runs from a lower corner to the opposite upper one, so the two cross behind the
    // shield, which is drawn over them.
    c.Draw(Stroke(cx - side * w * 0.42, h * 0.96, cx + side * w * 0.38, h * 0.08, 1.4), kBark);
    const double tx = cx + side * w * 0.38, ty = h * 0.08;
    // The blade is turned to follow the shaft, which goes 0.8 of the width across and 0.88 of the
    // height up. On a square canvas that is 0.74 radians, close to the 0.75 used; on a much
    // narrower or wider one the blade would no longer line up.
    c.Draw(Polygon(Turn({{tx - 2, ty + 4}, {tx + 2, ty + 4}, {tx, ty - 5}}, tx, ty, side * 0.75)), kSteel);
  }
  // Nested ovals make the pattern: the second is smaller and leaves a pale rim, the third is a
  // stripe down the middle that carries the spots. The stick goes over everything.
  c.Draw(Ellipse(cx, h * 0.5, w * 0.18, h * 0.44), Rgb(0xF2E6CC));
  c.Draw(Ellipse(cx, h * 0.5, w * 0.15, h * 0.4), Rgb(0x6A2A18));
  c.Draw(Ellipse(cx, h * 0.5, w * 0.05, h * 0.4), Rgb(0xF2E6CC));
  for (int k = -2; k <= 2; ++k) c.Draw(Circle(cx, h * (0.5 + k * 0.14), w * 0.025), kBlack);
  c.Draw(Stroke(cx, h * 0.06, cx, h * 0.94, 1.2), kBark);
}

// Sports gear for the wall or the shelf.
void DrawBat(Canvas& c, double w, double h) {
  // The points follow the upper edge from grip to barrel and then come back along the lower edge.
  // The knob and the grip's wrapping are placed by hand along this line, so moving the outline
  // means moving them too.
  const Points bat = {{w * 0.06, h * 0.82}, {w * 0.1, h * 0.76}, {w * 0.5, h * 0.46}, {w * 0.92, h * 0.2},
                      {w * 0.96, h * 0.28}, {w * 0.56, h * 0.56}, {w * 0.14, h * 0.86}};
  c.Draw(Polygon(bat), Vertical(Rgb(0xE2B878), Rgb(0x9A6A34), h * 0.2, h * 0.9));
  c.Draw(Circle(w * 0.07, h * 0.86, w * 0.045), Rgb(0x9A6A34));
  for (int k = 0; k < 4; ++k)
    c.Draw(Stroke(w * (0.1 + k * 0.04), h * (0.86 - k * 0.03), w * (0.13 + k * 0.04), h * (0.8 - k * 0.03), 1.2), kBlack);
  c.Draw(Circle(w * 0.7, h * 0.78, w * 0.1), Vertical(Rgb(0xFFFFFF), Rgb(0xD0CCC0), h * 0.7, h * 0.9));
  c.Draw(Stroke(w * 0.64, h * 0.72, w * 0.66, h * 0.86, 0.7), Rgb(0xD83030));
  c.Draw(Stroke(w * 0.76, h * 0.72, w * 0.74, h * 0.86, 0.7), Rgb(0xD83030));
}

void DrawGlove(Canvas& c, double w, double h, Colour leather) {
  const double cx = w / 2;
  for (int k = 0; k < 4; ++k) {
    const double x = cx - w * 0.24 + k * w * 0.15;
    // The distance from 1.5 makes the two middle fingers longer: their tops are at 0.14 of the
    // height and the outer ones at 0.18. All reach down to 0.6, where the palm drawn next,
    // starting at 0.4, covers their ends.
    c.Draw(RoundRect(x - w * 0.07, h * (0.12 + 0.04 * std::abs(k - 1.5)), x + w * 0.07, h * 0.6, 4),
           Vertical(Shade(leather, 0.15), Shade(leather, -0.15), 0, h));
  }
  c.Draw(RoundRect(cx - w * 0.32, h * 0.4, cx + w * 0.3, h * 0.92, 8), Vertical(Shade(leather, 0.1), Shade(leather, -0.3), h * 0.4, h));
  c.Draw(Polygon({{cx - w * 0.3, h * 0.62}, {cx - w * 0.46, h * 0.36}, {cx - w * 0.36, h * 0.3}, {cx - w * 0.2, h * 0.56}}), leather);
  c.Draw(Ellipse(cx - w * 0.02, h * 0.62, w * 0.16, h * 0.13), Shade(leather, -0.35));
  for (int k = 0; k < 3; ++k) c.Draw(Stroke(cx - w * 0.3, h * (0.78 + k * 0.04), cx + w * 0.28, h * (0.78 + k * 0.04), 0.5), Rgb(0xF0E0C0));
  c.Draw(Circle(cx + w * 0.04, h * 0.5, w * 0.13), Vertical(Rgb(0xFFF8B0), Rgb(0xD8D060), h * 0.4, h * 0.62));
}

void DrawHoop(Canvas& c, double w, double h) {
  const double cx = w / 2;
  c.Draw(RoundRect(w * 0.1, h * 0.02, w * 0.9, h * 0.5, 3), Rgb(0xF8F8F8));
  c.Draw(RoundFrame(w * 0.1, h * 0.02, w * 0.9, h * 0.5, 3, 1.2), Rgb(0xC8302A));
  c.Draw(RoundFrame(cx - w * 0.14, h * 0.2, cx + w * 0.14, h * 0.42, 1, 1), Rgb(0xC8302A));
  for (int k = 0; k <= 6; ++k) {
    const double top = cx - w * 0.2 + k * w * 0.4 / 6, bottom = cx - w * 0.12 + k * w * 0.24 / 6;
    c.Draw(Stroke(top, h * 0.46, bottom, h * 0.9, 0.6), Rgb(0xFFFFFF));
    // The second strand goes from this top point to the foot of the next straight one, since those
    // feet are 0.04 of the width apart. The last strand has no neighbour, hence the k < 6.
    if (k < 6) c.Draw(Stroke(top, h * 0.46, bottom + w * 0.04, h * 0.9, 0.5), Rgb(0xE8E8E8));
  }
  for (int k = 1; k <= 3; ++k) {
    // The cross strings shorten as the net narrows, with half widths of 0.18, 0.16 and 0.14 that
    // match the outer strands at those heights. The rim is drawn last to cover the upper ends of
    // the net.
    const double y = h * (0.46 + k * 0.11), half = w * (0.2 - k * 0.02);
    c.Draw(Stroke(cx - half, y, cx + half, y, 0.5), Rgb(0xE8E8E8));
  }
  c.Draw(Stroke(cx - w * 0.21, h * 0.46, cx + w * 0.21, h * 0.46, 2), Rgb(0xE8602A));
}

void DrawGolfBag(Canvas& c, double w, double h) {
  const double cx = w / 2;
  // One entry for each club in the loop, so a longer loop needs more colours. The first three
  // heads are rounded woods; the fourth is an iron blade, hence its steel.
  static const Colour kHeads[] = {Rgb(0xC8302A), Rgb(0x2A4A8A), Rgb(0x2F7F3F), kSteel};
  for (int k = 0; k < 4; ++k) {
    const double x = cx - w * 0.15 + k * w * 0.1;
    // The shafts fan out by up to 2.25 units at the top. Their lower ends at 0.34 of the height
    // are hidden by the bag, which starts at 0.2 and so has to be drawn after them.
    c.Draw(Stroke(x, h * 0.34, x + (k - 1.5) * 1.5, h * 0.1, 1), kSteelDark);
    if (k < 3)
      c.Draw(Ellipse(x + (k - 1.5) * 1.5, h * 0.08, w * 0.07, h * 0.04), kHeads[k]);
    else
      c.Draw(Polygon({{x, h * 0.06}, {x + w * 0.12, h * 0.09}, {x + w * 0.1, h * 0.12}, {x, h * 0.11}}), kHeads[k]);
  }
  c.Draw(RoundRect(cx - w * 0.22, h * 0.2, cx + w * 0.22, h * 0.96, 6), Horizontal(Rgb(0x2A6A3A), Rgb(0x163A20), cx - w * 0.22, cx + w * 0.22));
  c.Draw(Rect(cx - w * 0.24, h * 0.2, cx + w * 0.24, h * 0.26), Rgb(0xE8E0C8));
  c.Draw(Rect(cx - w * 0.24, h * 0.62, cx + w * 0.24, h * 0.66), Rgb(0xE8E0C8));
  c.Draw(RoundRect(cx + w * 0.08, h * 0.34, cx + w * 0.28, h * 0.56, 3), Rgb(0x1E4A2A));
  c.Draw(Stroke(cx - w * 0.26, h * 0.3, cx - w * 0.3, h * 0.6, 1.4), Rgb(0x3A2A1A));
}

void DrawBoxingGloves(Canvas& c, double w, double h) {
  c.Draw(Stroke(w * 0.3, h * 0.02, w * 0.5, h * 0.14, 0.8), Rgb(0xF0F0F0));
  c.Draw(Stroke(w * 0.7, h * 0.02, w * 0.5, h * 0.14, 0.8), Rgb(0xF0F0F0));
  for (int side : {-1, 1}) {
    // Each glove turns about its own middle, in opposite directions. Cuff and fist share pivot and
    // angle so that they do not part.
    const double cx = w / 2 + side * w * 0.2, a = side * 0.2;
    c.Draw(Polygon(Turn({{cx - w * 0.1, h * 0.1}, {cx + w * 0.1, h * 0.1}, {cx + w * 0.11, h * 0.34}, {cx - w * 0.11, h * 0.34}}, cx, h * 0.5, a)),
           Rgb(0xF4F0E8));
    c.Draw(Polygon(Turn({{cx - w * 0.18, h * 0.34}, {cx + w * 0.18, h * 0.34}, {cx + w * 0.2, h * 0.8}, {cx + w * 0.08, h * 0.96},
                         {cx - w * 0.12, h * 0.96}, {cx - w * 0.2, h * 0.76}}, cx, h * 0.5, a)),
           Vertical(Rgb(0xE8402A), Rgb(0x8A1410), h * 0.34, h));
    // Taking side away puts the thumb on the inner side of each glove, while the highlight below
    // adds it and sits on the outer side. Only the centres are turned; the ovals themselves stay
    // upright.
    const auto [tx, ty] = TurnPoint(cx - side * w * 0.17, h * 0.6, cx, h * 0.5, a);
    c.Draw(Ellipse(tx, ty, w * 0.06, h * 0.14), Rgb(0xC8281E));
    const auto [lx, ly] = TurnPoint(cx + side * w * 0.05, h * 0.55, cx, h * 0.5, a);
    c.Draw(Ellipse(lx, ly, w * 0.06, h * 0.1), Argb(90, 255, 255, 255));
  }
}

void DrawRacket(Canvas& c, double w, double h) {
  // The racket is laid out upright about the centre of its head, and every part goes through the
  // same turn of -0.5 radians, which leans the head left and carries the handle down to the right.
  const double hx = w * 0.42, hy = h * 0.4, rx = w * 0.26, ry = h * 0.34, a = -0.5;
  const Points handle = Turn({{hx - 2.2, hy + ry}, {hx + 2.2, hy + ry}, {hx + 2.2, hy + ry + h * 0.36}, {hx - 2.2, hy + ry + h * 0.36}}, hx, hy, a);
  c.Draw(Polygon(handle), Rgb(0x2A2A3A));
  Points ring;
  for (int k = 0; k < 40; ++k) ring.emplace_back(hx + std::cos(k * kPi / 20) * rx, hy + std::sin(k * kPi / 20) * ry);
  const Points frame = Turn(ring, hx, hy, a);
  c.Draw(Polygon(frame), Rgb(0x2A6AC8));
  Points inner;
  for (int k = 0; k < 40; ++k) inner.emplace_back(hx + std::cos(k * kPi / 20) * (rx - 2), hy + std::sin(k * kPi / 20) * (ry - 2));
  // With Op::Copy the faint white takes the place of the blue inside the frame, leaving a two unit
  // rim with open space in it. Ordinary drawing would only tint the blue.
  c.Draw(Polygon(Turn(inner, hx, hy, a)), Argb(40, 255, 255, 255), Op::Copy);
  for (int k = -3; k <= 3; ++k) {
    const double dx = k * rx / 4, dy = k * ry / 4;
    // Half the length of a string comes from the equation of the ellipse, so each one ends at the
    // frame: at k = 3, dx is 0.75 of rx and the string reaches 0.66 of ry. The max keeps rounding
    // from putting a negative number under the root, and the one unit trimmed in the calls below
    // leaves the ends on the rim.
    const double sy = std::sqrt(std::max(0.0, 1 - (dx / rx) * (dx / rx))) * ry, sx = std::sqrt(std::max(0.0, 1 - (dy / ry) * (dy / ry))) * rx;
    const auto [ax, ay] = TurnPoint(hx + dx, hy - sy + 1, hx, hy, a);
    const auto [bx, by] = TurnPoint(hx + dx, hy + sy - 1, hx, hy, a);
    c.Draw(Stroke(ax, ay, bx, by, 0.4), Rgb(0xF0F0E0));
    const auto [cx0, cy0] = TurnPoint(hx - sx + 1, hy + dy, hx, hy, a);
    const auto [cx1, cy1] = TurnPoint(hx + sx - 1, hy + dy, hx, hy, a);
    c.Draw(Stroke(cx0, cy0, cx1, cy1, 0.4), Rgb(0xF0F0E0));
  }
  c.Draw(Circle(w * 0.8, h * 0.78, w * 0.09), Vertical(Rgb(0xE8F05A), Rgb(0xB0C030), h * 0.68, h * 0.88));
  c.Draw(Stroke(w * 0.74, h * 0.74, w * 0.86, h * 0.82, 0.5), Rgb(0xFFFFFF));
}

}  // namespace

// Returns false, with nothing drawn, when the name is unknown, so the caller can try something
// else or report it. cel and count are handed only to shapes that move; the others look the same
// in every cel.
bool DrawOrnamentShape(Canvas& c, double w, double h, const std::string& shape, const Recipe& r, int cel, int count) {
  // The second argument is the fallback colour. It is read for every shape, but only those with a
  // colour parameter use it: as skirt flowers, hair, fur, leather or a painted body.
  const Colour colour = r.Col("colour", Rgb(0x3C6E9E));
  if (shape == "hula")
    DrawHula(c, w, h, colour, r.Int("boy", 0) != 0, cel, count);
  else if (shape == "dancingsanta")
    DrawDancingSanta(c, w, h, cel, count);
  else if (shape == "troll")
    DrawTroll(c, w, h, colour, cel);
  else if (shape == "luckycat")
    DrawLuckyCat(c, w, h);
  else if (shape == "teddy")
    DrawTeddy(c, w, h, colour);
  else if (shape == "dippingbird")
    DrawDippingBird(c, w, h, cel, count);
  else if (shape == "clackers")
    DrawClackers(c, w, h, cel);
  else if (shape == "chiapoodle")
    DrawChiaPoodle(c, w, h, cel, count);
  else if (shape == "phone")
    DrawPhone(c, w, h, colour);
  else if (shape == "lunchbox")
    DrawLunchbox(c, w, h, colour);
  else if (shape == "sax")
    DrawSax(c, w, h);
  else if (shape == "speakers")
    DrawSpeakers(c, w, h, cel);
  else if (shape == "floorlamp")
    DrawFloorLamp(c, w, h, colour, cel);
  else if (shape == "hungryplant")
    DrawHungryPlant(c, w, h, cel);
  else if (shape == "cuckooclock")
    DrawCuckooClock(c, w, h, cel, r.Int("still", 0) != 0);
  else if (shape == "statue")
    DrawStatue(c, w, h, r.Str("landmark"));
  else if (shape == "masks")
    DrawTheatreMasks(c, w, h);
  else if (shape == "skull")
    DrawCattleSkull(c, w, h);
  else if (shape == "carvedmask")
    DrawCarvedMask(c, w, h);
  else if (shape == "shield")
    DrawShield(c, w, h);
  else if (shape == "bat")
    DrawBat(c, w, h);
  else if (shape == "glove")
    DrawGlove(c, w, h, colour);
  else if (shape == "hoop")
    DrawHoop(c, w, h);
  else if (shape == "golfbag")
    DrawGolfBag(c, w, h);
  else if (shape == "boxinggloves")
    DrawBoxingGloves(c, w, h);
  else if (shape == "racket")
    DrawRacket(c, w, h);
  else
    return false;
  return true;
}

}  // namespace imagegen
