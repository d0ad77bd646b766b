/*
 * Paints the pictures for a Go Fish table: the sea, weed to lay over it, and the cels of the fish,
 * the bottle, the speech balloon, the card mark and the small animals. Each public function reads
 * sizes and colours with defaults and gives Render a function that paints one cel. What a cel
 * shows follows from its number and the recipe alone, so nothing carries over from one cel to the
 * next. Scattered details come from Hash01 with a seed, and within a cel later shapes cover
 * earlier ones.
 */
#include "tools/imagegen/gofishart.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/imagegen/materials.h"

namespace imagegen {

namespace {

// Used for the sea floor and for the crab's mound, so the two match.
constexpr Colour kSand = Rgb(0xD9C38A);
constexpr Colour kWeed = Rgb(0x2F7A3A);

// A frond of weed from its root, swaying by the phase.
void Weed(Canvas& c, double x, double y, double height, double phase, Colour colour) {
  const int parts = 8;
  double px = x, py = y;
  for (int k = 1; k <= parts; ++k) {
    const double t = static_cast<double>(k) / parts;
    // The sway is multiplied by t, so the root stays still and the tip moves most, by up to 0.12
    // of the height.
    const double nx = x + std::sin(t * 3.0 + phase) * height * 0.12 * t;
    const double ny = y - height * t;
    // The strokes join end to end and thin out from about 6.8 to 0.7. The 1.1 keeps the last one
    // from having no width.
    c.Draw(Stroke(px, py, nx, ny, 7.0 * (1.1 - t)), Shade(colour, 0.15 * std::sin(k + phase)));
    px = nx;
    py = ny;
  }
}

// A fish seen from the side, facing left (dir -1) or right (1); squeeze
// below 1 narrows it as it turns; wiggle bends the tail.
void Fish(Canvas& c, double cx, double cy, double len, double tall, double dir, double squeeze, double wiggle,
          Colour body, Colour fin, bool stripes) {
  // squeeze shortens the fish along its length and leaves its height alone, which reads as a turn
  // towards the viewer.
  const double rx = len * 0.36 * squeeze, ry = tall * 0.42;
  const double tailX = cx - dir * rx * 0.95;
  // The floor of 0.35 keeps some tail on a very narrow fish. DrawGoFishFish stays above 0.4, so it
  // does not reach the floor.
  const double tip = tailX - dir * len * 0.26 * std::max(squeeze, 0.35);
  // The tail's two tips take the whole wiggle and its notch 0.3 of it, so the fin bends. The body
  // is painted over its root.
  c.Draw(Polygon({{tailX, cy}, {tip, cy - ry * 0.9 + wiggle}, {tip + dir * len * 0.05, cy + wiggle * 0.3},
                  {tip, cy + ry * 0.9 + wiggle}}),
         fin);
  c.Draw(Polygon({{cx - dir * rx * 0.3, cy - ry * 0.8}, {cx + dir * rx * 0.2, cy - ry * 1.35}, {cx + dir * rx * 0.45, cy - ry * 0.8}}),
         fin);
  c.Draw(Ellipse(cx, cy, rx, ry), Vertical(Shade(body, 0.25), Shade(body, -0.25), cy - ry, cy + ry));
  if (stripes)
    for (int k = -1; k <= 1; ++k)
      c.Draw(Rect(cx + k * rx * 0.4 - rx * 0.08, cy - ry * 0.8, cx + k * rx * 0.4 + rx * 0.08, cy + ry * 0.8),
             WithAlpha(Rgb(0xFFFFFF), 150));
  // A fish squeezed to half or less shows no eye, as in the last cel of DrawGoFishFish at 0.45.
  if (squeeze > 0.5) {
    const double ex = cx + dir * rx * 0.55;
    c.Draw(Circle(ex, cy - ry * 0.2, ry * 0.2), Rgb(0xFFFFFF));
    c.Draw(Circle(ex + dir * ry * 0.05, cy - ry * 0.2, ry * 0.1), kInk);
  }
}

}  // namespace

Loops DrawGoFishSea(const Recipe& r) {
  const auto [w, h] = r.Size("size", {800, 600});
  return {{Render(w, h, 1, [&](Canvas& c, double cw, double ch) {
    c.Fill(Vertical(Rgb(0x3FA7C9), Rgb(0x0E4C72), 0, ch));
    // Light falling from the surface.
    for (int k = 0; k < 6; ++k) {
      const double x = cw * (0.1 + 0.16 * k);
      // Each shaft leans to the right and widens from 40 at the surface to 80 at its lower end,
      // faint enough to leave the water's colour in charge.
      c.Draw(Polygon({{x, 0}, {x + 40, 0}, {x + 140, ch * 0.8}, {x + 60, ch * 0.8}}),
             WithAlpha(Rgb(0xE8FAFF), 18));
    }
    // One seed drives the grain of the sand and the places and heights of the weeds, so the same
    // recipe gives the same picture.
    const uint32_t seed = static_cast<uint32_t>(r.Int("seed", 7));
    c.Draw(Polygon({{0, ch - 70}, {cw * 0.3, ch - 85}, {cw * 0.65, ch - 72}, {cw, ch - 90}, {cw, ch}, {0, ch}}),
           [&](double x, double y) { return Shade(kSand, 0.12 * (Fractal(x, y, 18, seed) - 0.5) - (y - ch) * 0.0); });
    for (int k = 0; k < 5; ++k) {
      // The stones are 180 apart in fixed units, not in fractions of the width, with a shift from
      // the seed. Passing k as the weed's phase makes each frond bend differently.
      const double x = 30 + 180 * k + 40 * Hash01(k, 1, seed);
      c.Draw(Ellipse(x, ch - 60, 26, 14), Rgb(0x7C7F86));
      Weed(c, x + 20, ch - 62, 90 + 50 * Hash01(k, 2, seed), k, kWeed);
    }
  })}};
}

// Nothing fills the canvas first, so the picture stays clear outside the weed and can lie over the
// fish.
Loops DrawGoFishOverlay(const Recipe& r) {
  const auto [w, h] = r.Size("size", {800, 600});
  return {{Render(w, h, 1, [&](Canvas& c, double cw, double ch) {
    // Weed in the two lower corners, in front of the fish.
    for (int k = 0; k < 3; ++k) {
      // The fronds shrink towards the middle, 150, 125 and 100 high on the left, and their
      // differing phases keep the two corners from mirroring each other.
      Weed(c, 8 + 14 * k, ch, 150 - 25 * k, 0.8 * k, Shade(kWeed, -0.1));
      Weed(c, cw - 8 - 14 * k, ch, 140 - 20 * k, 1.6 + 0.7 * k, Shade(kWeed, -0.05));
    }
  })}};
}

Loops DrawGoFishFish(const Recipe& r) {
  const auto [w, h] = r.Size("size", {90, 50});
  // The swim cycle facing left (cels 0 to leftLast), the turn to the right,
  // the swim cycle facing right (from rightFirst to rightLast) and one cel
  // of the turn back to the left.
  const int leftLast = r.Int("leftlast", 3), rightFirst = r.Int("rightfirst", 6), rightLast = r.Int("rightlast", 9);
  const Colour body = r.Col("colour", Rgb(0xF08A24)), fin = r.Col("fin", Rgb(0xC0502A));
  const bool stripes = r.Int("stripes", 0) != 0;
  const double tall = r.Num("tall", 1.0);
  std::vector<CelPicture> cels;
  // The one cel past rightLast is the turn back, so the defaults give cels 0 to 10.
  for (int cel = 0; cel <= rightLast + 1; ++cel) {
    double dir = -1, squeeze = 1, wiggle = 0;
    if (cel <= leftLast) {
      // 1.6 is close to a quarter turn, so four cels make about one beat of the tail: 0, 4, -0.2
      // and -4. A cycle of another length would not close as neatly.
      wiggle = std::sin(cel * 1.6) * 4;
    } else if (cel < rightFirst) {
      // With the defaults 3 and 6, cel 4 gets 0.8 and cel 5 gets 0.6.
      squeeze = 1.0 - 0.6 * (cel - leftLast) / std::max(1, rightFirst - leftLast);
      // The fish flips past the middle of the turn. The halving is in whole numbers: 3 / 2 is 1,
      // so cel 4 still faces left and cel 5 faces right.
      dir = cel - leftLast > (rightFirst - leftLast) / 2 ? 1 : -1;
    } else if (cel <= rightLast) {
      dir = 1;
      // Counting from rightFirst starts this cycle at the same point of the beat as the left one.
      wiggle = std::sin((cel - rightFirst) * 1.6) * 4;
    } else {
      squeeze = 0.45;
    }
    // The painting function holds references to dir, squeeze and wiggle, which end with this pass
    // of the loop, so it must not be kept for later.
    cels.push_back(Render(w, h, 3, [&](Canvas& c, double cw, double ch) {
      Fish(c, cw / 2, ch / 2, cw * 0.95, ch * std::min(1.0, tall), dir, squeeze, wiggle, body, fin, stripes);
    }));
  }
  return {cels};
}

Loops DrawGoFishBottle(const Recipe& r) {
  const auto [w, h] = r.Size("size", {56, 84});
  const Colour glass = r.Col("colour", Rgb(0x6FC3A8));
  // At least 3 cels leave room for one sign, the rest and the lit bottle, and keep the divisor
  // count - 2 above zero.
  const int count = std::max(3, r.Int("cels", 7));
  // Cels 0 to count - 3: the Go Fish sign out of the bottle, high to low;
  // count - 2 the bottle at rest; count - 1 lit (a blink).
  std::vector<CelPicture> cels;
  for (int cel = 0; cel < count; ++cel)
    cels.push_back(Render(w, h, 3, [&](Canvas& c, double cw, double ch) {
      const bool lit = cel == count - 1;
      // With 7 cels this runs 5, 4, 3, 2, 1 for the sign, 0 for the bottle at rest and -1 for the
      // lit one, so the test below skips the last two.
      const int gesture = count - 2 - cel;  // 0 at rest
      const double neckTop = ch * 0.42;
      if (gesture > 0) {
        // The highest sign always ends 4 below the top. At height 84, cel 0 puts it at 4 and cel 4
        // at about 29.
        const double rise = (neckTop - 4) * gesture / (count - 2);
        const double y = neckTop - rise;
        c.Draw(Stroke(cw / 2, neckTop + 6, cw / 2, y + 10, 3), Rgb(0x8A5A32));
        c.Draw(RoundRect(2, y, cw - 2, y + 16, 3), Rgb(0xFFF6D8));
        c.Draw(RoundFrame(2, y, cw - 2, y + 16, 3, 1.2), kNavy);
        c.Text("GO FISH!", cw / 2, y + 12, 9.5, Solid(kRed));
      }
      // The bottle is painted after the sign, so its neck and cork cover the foot of the stick and
      // the sign seems to come out of it.
      c.Draw(Rect(cw * 0.38, neckTop, cw * 0.62, ch * 0.55), WithAlpha(Shade(glass, lit ? 0.4 : 0.0), 210));
      c.Draw(Rect(cw * 0.36, neckTop - 4, cw * 0.64, neckTop + 2), Rgb(0xA8763E));
      c.Draw(RoundRect(cw * 0.14, ch * 0.52, cw * 0.86, ch - 2, 10),
             Vertical(WithAlpha(Shade(glass, lit ? 0.45 : 0.1), 220), WithAlpha(Shade(glass, -0.2), 230), ch * 0.5, ch));
      c.Draw(Rect(cw * 0.24, ch * 0.6, cw * 0.32, ch * 0.9), WithAlpha(Rgb(0xFFFFFF), 90));
    }));
  return {cels};
}

Loops DrawGoFishBalloon(const Recipe& r) {
  const auto [w, h] = r.Size("size", {190, 140});
  // The tail by cel: below left, below right, to the left, to the right,
  // above, below in the middle, above left.
  static constexpr double kTail[7][2] = {{0.25, 1.0}, {0.75, 1.0}, {0.0, 0.5}, {1.0, 0.5},
                                         {0.5, 0.0}, {0.5, 1.0}, {0.2, 0.0}};
  std::vector<CelPicture> cels;
  for (const auto& tail : kTail)
    cels.push_back(Render(w, h, 3, [&](Canvas& c, double cw, double ch) {
      // The margin of 16 leaves room for the tail to stick out of the balloon.
      const double x0 = 16, y0 = 16, x1 = cw - 16, y1 = ch - 16;
      const double tx = tail[0] * cw, ty = tail[1] * ch;
      // The tail's root is its tip pulled back inside the balloon. In cel 0 at 190 by 140 the tip
      // is (47.5, 140) and the root (47.5, 104).
      const double bx = std::clamp(tx, x0 + 30, x1 - 30), by = std::clamp(ty, y0 + 20, y1 - 20);
      // A tail to the left or right needs its base spread up and down, the others from side to
      // side. The exact comparison is sound because the table holds 0.0 and 1.0 themselves.
      const bool side = tail[0] == 0.0 || tail[0] == 1.0;
      c.Draw(Polygon({{tx, ty}, {side ? bx : bx - 14, side ? by - 12 : by}, {side ? bx : bx + 14, side ? by + 12 : by}}),
             kNavy);
      c.Draw(Ellipse(cw / 2, ch / 2, (x1 - x0) / 2 + 1.5, (y1 - y0) / 2 + 1.5), kNavy);
      c.Draw(Ellipse(cw / 2, ch / 2, (x1 - x0) / 2, (y1 - y0) / 2), Rgb(0xFFFFFF));
      // A slightly smaller white tail goes over the outline, which opens the balloon into its
      // tail. Its tip stops a tenth of the way back to the middle, so a navy point remains.
      c.Draw(Polygon({{tx + (cw / 2 - tx) * 0.1, ty + (ch / 2 - ty) * 0.1},
                      {side ? bx : bx - 12, side ? by - 10 : by},
                      {side ? bx : bx + 12, side ? by + 10 : by}}),
             Rgb(0xFFFFFF));
    }));
  return {cels};
}

Loops DrawGoFishMark(const Recipe& r) {
  const auto [w, h] = r.Size("size", {75, 113});
  const Colour colour = r.Col("colour", Rgb(0xFFD23A));
  std::vector<CelPicture> cels;
  for (int turn = 0; turn < 2; ++turn) {
    // The second cel is for a card lying on its side, so width and height change places: 75 by 113
    // becomes 113 by 75. The question mark moves from the top right to the top left.
    const int cw = turn ? h : w, ch = turn ? w : h;
    cels.push_back(Render(cw, ch, 3, [&](Canvas& c, double dw, double dh) {
      // The question in a top corner the card's index leaves free.
      const double qx = turn ? 12 : dw - 12;
      c.Draw(RoundFrame(0.5, 0.5, dw - 0.5, dh - 0.5, 6, 4.0), colour);
      c.Draw(Circle(qx, 12, 9), colour);
      c.Text("?", qx, 17, 14, Solid(kNavy));
    }));
    // The frame stops short of the card's index.
    LeaveCardIndexClear(cels.back());
  }
  return {cels};
}

Loops DrawGoFishBubbles(const Recipe& r) {
  const auto [w, h] = r.Size("size", {30, 60});
  // Two cels at least, because t below divides by count - 1.
  const int count = std::max(2, r.Int("cels", 6));
  const uint32_t seed = static_cast<uint32_t>(r.Int("seed", 3));
  std::vector<CelPicture> cels;
  for (int cel = 0; cel < count; ++cel)
    cels.push_back(Render(w, h, 3, [&](Canvas& c, double cw, double ch) {
      const double t = static_cast<double>(cel) / (count - 1);
      for (int k = 0; k < 3; ++k) {
        // Each bubble has a quarter of the climb as a lead over the one before. At height 60 the
        // first goes from 54 to 6, while the third starts at 30 and waits at 6 from halfway
        // through.
        const double y = ch - 6 - (ch - 12) * std::min(1.0, t + 0.25 * k) ;
        const double x = cw / 2 + (Hash01(k, cel, seed) - 0.5) * 8;
        const double rr = 2.5 + k * 1.2 + t * 2;
        c.Draw(Circle(x, y, rr), WithAlpha(Rgb(0xDFF6FF), 110));
        c.Draw(RoundFrame(x - rr, y - rr, x + rr, y + rr, rr, 0.8), WithAlpha(Rgb(0xFFFFFF), 200));
      }
    }));
  return {cels};
}

Loops DrawGoFishStarfish(const Recipe& r) {
  const auto [w, h] = r.Size("size", {56, 56});
  const int count = std::max(2, r.Int("cels", 6));
  std::vector<CelPicture> cels;
  for (int cel = 0; cel < count; ++cel)
    cels.push_back(Render(w, h, 3, [&](Canvas& c, double cw, double ch) {
      const double cx = cw / 2, cy = ch / 2, outer = cw * 0.46, inner = cw * 0.2;
      // One full sine wave over the cels, so the last leads back to the first without a jump. Six
      // cels give turns of about 0, 0.13, 0.13, 0, -0.13 and -0.13 radians.
      const double spin = 0.15 * std::sin(cel * 2 * kPi / count);
      std::vector<std::pair<double, double>> points;
      for (int k = 0; k < 10; ++k) {
        const double a = -kPi / 2 + k * kPi / 5 + spin;
        const double rr = k % 2 ? inner : outer;
        points.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
      }
      c.Draw(Polygon(points), Vertical(Rgb(0xFF9A6A), Rgb(0xD2502E), 0, ch));
      c.Draw(Circle(cx, cy, inner * 0.5), Rgb(0xFFC89A));
    }));
  return {cels};
}

Loops DrawGoFishCrab(const Recipe& r) {
  const auto [w, h] = r.Size("size", {64, 40});
  const bool digging = r.Str("action", "walk") == "dig";
  // Digging gets more cels by default because it is one long movement, while the walk is a four
  // cel cycle.
  const int count = std::max(2, r.Int("cels", digging ? 13 : 4));
  std::vector<CelPicture> cels;
  for (int cel = 0; cel < count; ++cel)
    cels.push_back(Render(w, h, 3, [&](Canvas& c, double cw, double ch) {
      // Digging: the crab sinks into a mound of sand, cel by cel.
      const double sunk = digging ? 30.0 * cel / (count - 1) : 0;
      // The body goes down by 12 at most, and the growing mound does the rest. At height 40 the
      // last cel has the shell's top at 26 and the mound's at 15.
      const double cx = cw / 2, cy = ch - 16 + sunk * 0.4;
      // The step runs 0, 3, 0, -3, so a walk loops smoothly when the number of cels is a multiple
      // of four. Neighbouring legs take it with opposite signs.
      const double step = digging ? 0 : std::sin(cel * kPi / 2) * 3;
      const Colour shell = Rgb(0xD8432E);
      for (int s : {-1, 1}) {
        for (int k = 0; k < 3; ++k)
          c.Draw(Stroke(cx + s * 10, cy + 2 + k * 3, cx + s * (22 + k * 3), cy + 10 + k * 2 + (k % 2 ? step : -step), 2.2),
                 Shade(shell, -0.2));
        c.Draw(Stroke(cx + s * 12, cy - 4, cx + s * 22, cy - 14, 3), shell);
        c.Draw(Circle(cx + s * 24, cy - 17, 6), shell);
        c.Draw(Stroke(cx + s * 5, cy - 8, cx + s * 7, cy - 16, 1.5), Shade(shell, -0.3));
        c.Draw(Circle(cx + s * 7, cy - 17, 2.5), kInk);
      }
      c.Draw(Ellipse(cx, cy, 16, 10), Vertical(Shade(shell, 0.2), Shade(shell, -0.2), cy - 10, cy + 10));
      // Painted last so that the sand covers the crab as it sinks.
      if (digging) c.Draw(Ellipse(cx, ch - 4, cw * 0.48, 6 + sunk * 0.5), kSand);
    }));
  return {cels};
}

}  // namespace imagegen
