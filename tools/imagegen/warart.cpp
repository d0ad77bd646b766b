#include "tools/imagegen/warart.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/imagegen/materials.h"

namespace imagegen {

namespace {

// The aims' first cels (aim -2 .. 2) on the south side; the north side's
// run the other way.
constexpr int kSouthAimCel[5] = {17, 13, 1, 5, 9};

// A small tank: hull, tracks and a turret whose barrel points by the angle
// (0 straight ahead, up the picture for the south side); flash 0 .. 3 the
// firing's muzzle flash and recoil.
void Tank(Canvas& c, double w, double h, bool north, double angle, int flash, bool destroyed) {
  const double cx = w / 2, cy = h * 0.58;
  const Colour body = destroyed ? Rgb(0x3A3530) : north ? Rgb(0x7A6A3A) : Rgb(0x4E6B3A);
  const Colour dark = Shade(body, -0.4);
  // Tracks and hull.
  for (int s : {-1, 1}) c.Draw(RoundRect(cx + s * w * 0.3 - w * 0.09, cy - h * 0.24, cx + s * w * 0.3 + w * 0.09, cy + h * 0.24, 3), Rgb(0x2A2A28));
  c.Draw(RoundRect(cx - w * 0.26, cy - h * 0.2, cx + w * 0.26, cy + h * 0.2, 4), Vertical(Shade(body, 0.2), dark, cy - h * 0.2, cy + h * 0.2));
  if (destroyed) {
    // Burnt out: a split turret, soot and a wisp of smoke.
    c.Draw(Circle(cx - w * 0.06, cy - h * 0.02, w * 0.13), Rgb(0x2A2622));
    c.Draw(Stroke(cx - w * 0.1, cy, cx + w * 0.25, cy + h * 0.12, w * 0.05), Rgb(0x24201C));
    for (int i = 0; i < 4; ++i) c.Draw(Circle(cx + w * (0.05 * i - 0.05), cy - h * (0.25 + 0.12 * i), w * (0.06 + 0.02 * i)), WithAlpha(Rgb(0x555049), 150 - 25 * i));
    c.Draw(Circle(cx + w * 0.12, cy - h * 0.08, w * 0.05), Rgb(0xE0702A));
    return;
  }
  // The barrel points away from the side: up for the south, down for the north.
  const double dir = north ? 1.0 : -1.0;
  const double recoil = flash > 0 && flash < 3 ? 3.0 : 0.0;
  const double len = h * 0.42 - recoil;
  const double bx = cx + std::sin(angle) * len, by = cy + dir * std::cos(angle) * len;
  c.Draw(Stroke(cx, cy, bx, by, w * 0.06), Rgb(0x2C3024));
  c.Draw(Circle(cx, cy, w * 0.15), Vertical(Shade(body, 0.3), Shade(body, -0.2), cy - w * 0.15, cy + w * 0.15));
  c.Draw(Circle(cx - w * 0.04, cy - w * 0.04, w * 0.04), Shade(body, 0.45));
  if (flash == 1 || flash == 2) {
    const double r = w * (flash == 1 ? 0.12 : 0.08);
    c.Draw(Circle(bx, by, r), Rgb(0xFFE060));
    c.Draw(Circle(bx, by, r * 0.55), Rgb(0xFFFFF0));
  } else if (flash == 3) {
    c.Draw(Circle(bx, by, w * 0.09), WithAlpha(Rgb(0x9A948A), 160));
  }
}

}  // namespace

Loops DrawWarUnit(const Recipe& r) {
  const auto [w, h] = r.Size("size", {70, 90});
  const bool north = r.Str("side", "south") == "north";
  if (r.Int("destroyed", 0) != 0)
    return {{Render(w, h, 4, [&](Canvas& c, double cw, double ch) { Tank(c, cw, ch, north, 0, 0, true); })}};
  // Cel 0 rests straight ahead; cels first .. first + 3 fire at the aim.
  std::vector<CelPicture> cels(21);
  cels[0] = Render(w, h, 4, [&](Canvas& c, double cw, double ch) { Tank(c, cw, ch, north, 0, 0, false); });
  for (int aim = -2; aim <= 2; ++aim) {
    const int first = north ? kSouthAimCel[2 - aim] : kSouthAimCel[aim + 2];
    // Across the field an aim of one unit is about a fifth of a turn.
    const double angle = aim * 0.35 * (north ? -1.0 : 1.0);
    for (int step = 0; step < 4; ++step)
      cels[static_cast<size_t>(first + step)] =
          Render(w, h, 4, [&](Canvas& c, double cw, double ch) { Tank(c, cw, ch, north, angle, step, false); });
  }
  return {cels};
}

Loops DrawUnitShadow(const Recipe& r) {
  const auto [w, h] = r.Size("size", {30, 20});
  return {{Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
    c.Draw(Ellipse(cw / 2, ch / 2, cw / 2 - 1, ch / 2 - 1), WithAlpha(Rgb(0x000000), 70));
  })}};
}

Loops DrawWarExplosion(const Recipe& r) {
  const auto [w, h] = r.Size("size", {120, 120});
  const std::string style = r.Str("style", "blast");
  std::vector<CelPicture> cels;
  for (int i = 0; i < 12; ++i) {
    const double t = i / 11.0;
    cels.push_back(Render(w, h, 2, [&](Canvas& c, double cw, double ch) {
      const double cx = cw / 2, cy = ch / 2, big = std::min(cw, ch) / 2 - 2;
      if (style == "dirt") {
        // A puff of earth thrown up and settling.
        for (int k = 0; k < 7; ++k) {
          const double a = k * 2 * kPi / 7, d = big * 0.55 * t;
          c.Draw(Circle(cx + std::cos(a) * d, cy + std::sin(a) * d * 0.7 - big * 0.2 * t, big * (0.25 + 0.2 * t)),
                 WithAlpha(Rgb(0x7A5A3A), static_cast<uint32_t>(220 * (1 - t * 0.85))));
        }
        return;
      }
      // A ball of fire that grows, then turns to smoke.
      const double grow = style == "flash" ? 0.6 : 1.0;
      const double rr = big * grow * (0.25 + 0.75 * std::sqrt(t));
      const uint32_t fade = static_cast<uint32_t>(255 * (1 - std::max(0.0, t - 0.5) * 1.6));
      c.Draw(Circle(cx, cy, rr), WithAlpha(Mix(Rgb(0xFF8A1E), Rgb(0x5A5550), t), fade));
      if (t < 0.7) {
        c.Draw(Circle(cx, cy, rr * 0.65), WithAlpha(Rgb(0xFFD23A), static_cast<uint32_t>(255 * (1 - t))));
        c.Draw(Circle(cx, cy, rr * 0.3), WithAlpha(Rgb(0xFFFFE0), static_cast<uint32_t>(255 * (1 - t))));
      }
      for (int k = 0; k < 8; ++k) {
        const double a = k * kPi / 4 + 0.3, d = rr * (0.9 + 0.4 * t);
        c.Draw(Circle(cx + std::cos(a) * d, cy + std::sin(a) * d, rr * 0.22),
               WithAlpha(Rgb(0x6A625A), static_cast<uint32_t>(200 * t * (1 - t) * 2)));
      }
    }));
  }
  return {cels};
}

Loops DrawHelicopter(const Recipe& r) {
  const auto [w, h] = r.Size("size", {140, 60});
  std::vector<CelPicture> cels;
  for (int cel = 0; cel < 4; ++cel)
    cels.push_back(Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
      const Colour body = Rgb(0x3E5A3A);
      // Flying left: the nose on the left, the tail boom to the right.
      c.Draw(Ellipse(cw * 0.32, ch * 0.6, cw * 0.2, ch * 0.22), Vertical(Shade(body, 0.25), Shade(body, -0.3), ch * 0.38, ch * 0.82));
      c.Draw(Ellipse(cw * 0.22, ch * 0.55, cw * 0.08, ch * 0.12), Rgb(0x9CC8E0));
      c.Draw(Stroke(cw * 0.45, ch * 0.58, cw * 0.9, ch * 0.5, ch * 0.08), body);
      c.Draw(Stroke(cw * 0.9, ch * 0.38, cw * 0.9, ch * 0.62, ch * 0.05), Shade(body, -0.2));
      c.Draw(Stroke(cw * 0.2, ch * 0.88, cw * 0.46, ch * 0.88, ch * 0.04), Rgb(0x2A2A2A));
      // The rotor: a blur that turns cel by cel.
      const double sweep = cel * kPi / 4;
      const double half = cw * 0.34 * std::fabs(std::cos(sweep)) + cw * 0.06;
      c.Draw(Stroke(cw * 0.32 - half, ch * 0.3, cw * 0.32 + half, ch * 0.3, ch * 0.05), WithAlpha(Rgb(0x202020), 200));
      c.Draw(Rect(cw * 0.31, ch * 0.3, cw * 0.33, ch * 0.4), Rgb(0x202020));
    }));
  return {cels};
}

}  // namespace imagegen
