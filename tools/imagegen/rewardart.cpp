#include "tools/imagegen/rewardart.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "tools/imagegen/bookart.h"
#include "tools/imagegen/costumeart.h"
#include "tools/imagegen/flagart.h"
#include "tools/imagegen/materials.h"
#include "tools/imagegen/ornamentart.h"
#include "tools/imagegen/posterart.h"

namespace imagegen {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The wells that hold the balance and the list of rewards: parchment set
// into the wood, so that their dark letters read.
Paint Well(double top, double bottom) { return Vertical(Rgb(0xE6D2A2), Rgb(0xF8EDD2), top, bottom); }

// The notice's plate: dark wood in a gold rim, with a well for the balance.
void DrawPlate(Canvas& c, double w, double h, bool well) {
  c.Draw(RoundRect(0, 0, w, h, 8), Argb(90, 0, 0, 0));
  c.Draw(RoundRect(1, 1, w - 1, h, 7), Wood(Rgb(0x4A2C14), 31, 0.35));
  c.Draw(RoundFrame(1, 1, w - 1, h, 7, 1.4), Vertical(kGoldLight, kGoldDark, 0, h));
  if (well) {
    c.Draw(RoundRect(6, 7, 108, h - 5, 4), Well(7, h - 5));
    c.Draw(RoundFrame(6, 7, 108, h - 5, 4, 0.8), WithAlpha(kGoldDark, 200));
  }
}

// A coin with a star: the button that opens and closes the notice, in the
// four button states.
std::vector<CelPicture> ButtonCels(const Recipe& r, int w, int h, int x, int y) {
  std::vector<CelPicture> cels;
  for (int state = 0; state < 4; ++state) {
    cels.push_back(Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
      const double cx = cw / 2, cy = ch / 2, rr = std::min(cw, ch) / 2 - 1;
      Colour top = kGoldLight, bottom = kGoldDark;
      if (state == 1) std::swap(top, bottom);
      if (state == 2) top = Grey(top, 0.7), bottom = Grey(bottom, 0.7);
      if (state == 3) top = Shade(top, 0.15), bottom = Shade(bottom, 0.2);
      c.Draw(Circle(cx, cy + 0.8, rr), Argb(90, 0, 0, 0));
      c.Draw(Circle(cx, cy, rr), Vertical(top, bottom, cy - rr, cy + rr));
      c.Draw(Circle(cx, cy, rr * 0.72), Vertical(bottom, top, cy - rr, cy + rr));
      DrawIcon(c, r.Str("icon", "star"), cx, cy + (state == 1 ? 0.8 : 0), rr * 1.05,
               Solid(state == 2 ? Rgb(0x6A6058) : kRed));
    }, x, y));
  }
  return cels;
}

// The tag that swings out from the button: a small red ribbon with a gold
// star, turned by the cel's angle around its top.
std::vector<CelPicture> TagCels(int w, int h, int x, int y) {
  static const double kAngles[] = {0, 22, 44, 58, 40, 18};
  std::vector<CelPicture> cels;
  for (double degrees : kAngles) {
    cels.push_back(Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
      const double a = degrees * kPi / 180, px = cw / 2, py = 2;
      auto turn = [&](double dx, double dy) {
        return std::make_pair(px + dx * std::cos(a) - dy * std::sin(a), py + dx * std::sin(a) + dy * std::cos(a));
      };
      const double len = ch * 0.62;
      c.Draw(Polygon({turn(-4, 0), turn(4, 0), turn(4, len), turn(0, len - 4), turn(-4, len)}), kRed);
      const auto [sx, sy] = turn(0, len * 0.45);
      DrawIcon(c, "star", sx, sy, 7, Solid(kGoldLight));
    }, x, y));
  }
  return cels;
}

}  // namespace

Loops DrawRewardNotice(const Recipe& r) {
  const std::string part = r.Str("part");
  const auto [w, h] = r.Size("size", {334, 32});
  const int x = r.Int("x", 0), y = r.Int("y", 0);
  if (part == "panel")
    return {{Render(w, h, 3, [&](Canvas& c, double cw, double ch) { DrawPlate(c, cw, ch, true); }, x, y)}};
  if (part == "button") return {ButtonCels(r, w, h, x, y)};
  if (part == "tag") return {TagCels(w, h, x, y)};
  if (part == "body")
    return {{Render(w, h, 2, [&](Canvas& c, double cw, double ch) {
      c.Draw(RoundRect(3, 3, cw - 3, ch / 2, 5), Vertical(Argb(46, 255, 255, 255), Argb(0, 255, 255, 255), 3, ch / 2));
    }, x, y)}};
  if (part == "list") {
    // Cel 0 holds one line, cel 1 four; the list grows upwards.
    const int tall = r.Int("tall", h);
    std::vector<CelPicture> cels;
    for (int lines : {1, 4}) {
      const int ch = lines == 1 ? h : tall;
      cels.push_back(Render(w, ch, 3, [&](Canvas& c, double cw, double chh) {
        c.Draw(RoundRect(0, 0, cw, chh, 4), Well(0, chh));
        c.Draw(RoundFrame(0, 0, cw, chh, 4, 0.8), WithAlpha(kGoldDark, 200));
      }, x, y + h - ch));
    }
    return {cels};
  }
  if (part == "hover")
    return {{Render(w, h, 3, [&](Canvas& c, double cw, double ch) {
      c.Draw(RoundFrame(0, 0, cw, ch, 9, 2.2), WithAlpha(kGoldLight, 220));
      c.Draw(RoundFrame(2.2, 2.2, cw - 2.2, ch - 2.2, 7, 2.5), WithAlpha(kGoldLight, 70));
    }, x, y)}};
  if (part == "opening" || part == "closing") {
    // The plate grows out of the corner (or shrinks into it) in six steps.
    std::vector<CelPicture> cels;
    constexpr int kSteps = 6;
    for (int i = 0; i < kSteps; ++i) {
      const int step = part == "opening" ? i + 1 : kSteps - i;
      const int cw = std::max(30, w * step / kSteps);
      cels.push_back(Render(cw, h, 3, [&](Canvas& c, double ww, double hh) { DrawPlate(c, ww, hh, false); },
                            x + w - cw, y));
    }
    return {cels};
  }
  RecipeError(r, "unknown rewardnotice part " + part);
}


namespace {

constexpr Colour kMetalLight = Rgb(0xD8D8E0);
constexpr Colour kMetalDark = Rgb(0x5E5E68);

double Fraction(double v) { return v - std::floor(v); }

// A lava lamp: a metal cap and base round a tapering glass. Cel 0 is cold;
// cels 1 to 44 loop with three blobs rising through the lit liquid; from
// cel 45 on the lamp cools down to dark again.
void DrawLavaLamp(Canvas& c, double w, double h, Colour colour, int cel) {
  const double glow = cel == 0 ? 0 : cel <= 44 ? 1 : std::max(0.0, (88.0 - cel) / 44);
  const double phase = Fraction((cel - 1) / 44.0);
  const double cx = w / 2, top = h * 0.17, bottom = h * 0.74;
  c.Draw(Polygon({{cx - w * 0.16, 1}, {cx + w * 0.16, 1}, {cx + w * 0.2, top}, {cx - w * 0.2, top}}),
         Horizontal(kMetalLight, kMetalDark, cx - w * 0.2, cx + w * 0.2));
  const auto glass = [&](double inset) {
    return Polygon({{cx - w * 0.2 + inset, top}, {cx + w * 0.2 - inset, top}, {cx + w * 0.3 - inset, bottom},
                    {cx - w * 0.3 + inset, bottom}});
  };
  c.Draw(glass(0), Vertical(Mix(Rgb(0x2A2218), Rgb(0xFFE7A0), 0.2 + 0.7 * glow),
                            Mix(Rgb(0x3A2A18), Rgb(0xFFF3C8), 0.25 + 0.75 * glow), top, bottom));
  const Colour blob = Mix(Shade(colour, -0.55), colour, 0.3 + 0.7 * glow);
  c.Draw(Ellipse(cx, bottom - 1.5, w * 0.24, h * (cel == 0 ? 0.07 : 0.045)), blob);
  // Cold, the wax lies in the pool at the foot.
  for (int k = 0; k < 3 && cel > 0; ++k) {
    const double rise = Fraction(phase + k / 3.0);
    const double y = bottom - 4 - rise * (bottom - top - 7);
    const double r = w * (0.05 + 0.02 * k) * (1 - 0.3 * rise);
    c.Draw(Ellipse(cx + std::sin((rise + k) * 5) * w * 0.08, y, r, r * 1.3), blob);
  }
  c.Draw(Stroke(cx - w * 0.12, top + 3, cx - w * 0.17, bottom - 3, 1.2), Argb(70, 255, 255, 255));
  c.Draw(Polygon({{cx - w * 0.3, bottom}, {cx + w * 0.3, bottom}, {cx + w * 0.4, h - 1}, {cx - w * 0.4, h - 1}}),
         Horizontal(kMetalLight, kMetalDark, cx - w * 0.4, cx + w * 0.4));
}

// A table lamp: a round foot, a stem and a shade in the item's colour; cel 1
// is lit, the shade glowing and light falling below it.
void DrawTableLamp(Canvas& c, double w, double h, Colour colour, int cel) {
  const bool lit = cel > 0;
  const double cx = w / 2, shadeBottom = h * 0.45;
  if (lit) c.Draw(Ellipse(cx, shadeBottom + h * 0.12, w * 0.45, h * 0.2), Argb(70, 0xFF, 0xEC, 0x9A));
  c.Draw(Rect(cx - 1.5, shadeBottom, cx + 1.5, h * 0.9), Horizontal(kMetalLight, kMetalDark, cx - 1.5, cx + 1.5));
  c.Draw(Ellipse(cx, h * 0.91, w * 0.26, h * 0.07), Vertical(Shade(colour, -0.2), Shade(colour, -0.5), h * 0.84, h));
  const Colour face = lit ? Shade(colour, 0.55) : Shade(colour, -0.15);
  c.Draw(Polygon({{cx - w * 0.22, h * 0.08}, {cx + w * 0.22, h * 0.08}, {cx + w * 0.42, shadeBottom},
                  {cx - w * 0.42, shadeBottom}}),
         Vertical(face, lit ? Shade(colour, 0.25) : Shade(colour, -0.4), h * 0.08, shadeBottom));
  if (lit) c.Draw(Ellipse(cx, shadeBottom, w * 0.36, 2), Rgb(0xFFF6C8));
}

// A vase of flowers: the vase in the item's colour with three stems.
void DrawVase(Canvas& c, double w, double h, Colour colour) {
  const double cx = w / 2;
  static const Colour kBlossoms[] = {Rgb(0xE0405A), Rgb(0xF2C230), Rgb(0xF08AC0)};
  for (int k = 0; k < 3; ++k) {
    const double tx = cx + (k - 1) * w * 0.22, ty = h * (0.12 + 0.08 * (k % 2));
    c.Draw(Stroke(cx + (k - 1) * 2, h * 0.5, tx, ty, 1.3), Rgb(0x3E7A34));
    c.Draw(Circle(tx, ty, w * 0.1), kBlossoms[k]);
    c.Draw(Circle(tx, ty, w * 0.035), Rgb(0xFFF0A0));
  }
  c.Draw(Union({Ellipse(cx, h * 0.72, w * 0.3, h * 0.24), Rect(cx - w * 0.12, h * 0.42, cx + w * 0.12, h * 0.6)}),
         Horizontal(Shade(colour, 0.35), Shade(colour, -0.3), cx - w * 0.3, cx + w * 0.3));
  c.Draw(Ellipse(cx, h * 0.43, w * 0.15, h * 0.035), Shade(colour, -0.45));
}

// A candelabra or a holder of candles: cel 0 unlit, cels 1 to 15 burning
// with a flicker, later cels snuffed out with a thread of smoke.
void DrawCandles(Canvas& c, double w, double h, int cel, int candles) {
  const double cx = w / 2, holderTop = h * 0.5;
  const Colour silver = kMetalLight;
  if (candles == 3) {
    c.Draw(Stroke(cx, holderTop, cx, h * 0.9, 2.5), Horizontal(silver, kMetalDark, cx - 2, cx + 2));
    c.Draw(Stroke(cx - w * 0.3, holderTop, cx + w * 0.3, holderTop, 2), Vertical(silver, kMetalDark, 0, h));
  } else {
    c.Draw(RoundRect(w * 0.08, h * 0.78, w * 0.92, h * 0.88, 2), Vertical(silver, kMetalDark, h * 0.78, h * 0.88));
  }
  c.Draw(Ellipse(cx, h * 0.92, w * 0.22, h * 0.05), Vertical(silver, kMetalDark, h * 0.87, h));
  for (int k = 0; k < candles; ++k) {
    const double x = candles == 3 ? cx + (k - 1) * w * 0.3 : w * (0.2 + 0.2 * k);
    const double base = candles == 3 ? holderTop - 1 : h * 0.78;
    const double tall = h * (candles == 3 ? 0.26 : 0.22 + 0.05 * ((k * 7) % 3));
    c.Draw(Rect(x - w * 0.05, base - tall, x + w * 0.05, base), Vertical(Rgb(0xFFF8E8), Rgb(0xE6D8B8), base - tall, base));
    const double tip = base - tall;
    if (cel >= 1 && cel <= 15) {
      const double flicker = 1 + 0.18 * std::sin((cel + k * 3) * 1.9);
      c.Draw(Circle(x, tip - h * 0.06, w * 0.13), Argb(60, 0xFF, 0xD8, 0x70));
      c.Draw(Ellipse(x, tip - h * 0.05 * flicker, w * 0.045, h * 0.055 * flicker), Rgb(0xFFB830));
      c.Draw(Ellipse(x, tip - h * 0.04 * flicker, w * 0.02, h * 0.03 * flicker), Rgb(0xFFF6C0));
    } else if (cel > 15) {
      c.Draw(Stroke(x, tip - 1, x + std::sin(cel + k) * 2, tip - h * 0.12, 1), Argb(110, 120, 120, 120));
    }
  }
}

// A string of lights swung between two hooks, lit in the item's colour (or
// in four colours, mixed=1) in every cel but the first; with more than two
// cels a different third of the bulbs rests in each. desert=1 makes the
// bulbs little cactuses and suns in turn.
void DrawLights(Canvas& c, double w, double h, Colour colour, bool mixed, bool desert, int cel, int count) {
  static const Colour kBulbs[] = {Rgb(0xE8403A), Rgb(0x3FBF4F), Rgb(0xF2C230), Rgb(0x3C8EE8)};
  constexpr int kCount = 9;
  const auto sag = [&](double x) { return h * 0.25 + h * 0.4 * (1 - std::pow(2 * x / w - 1, 2)); };
  for (int i = 0; i < 12; ++i) {
    const double x0 = w * i / 12, x1 = w * (i + 1) / 12;
    c.Draw(Stroke(x0, sag(x0), x1, sag(x1), 1.1), Rgb(0x2F3A2A));
  }
  for (int k = 0; k < kCount; ++k) {
    const double x = w * (k + 0.5) / kCount, y = sag(x) + h * 0.1;
    const Colour bulb = mixed ? kBulbs[k % 4] : colour;
    const bool lit = cel > 0 && (count <= 2 || (k + cel) % 3 != 0);
    if (lit) c.Draw(Circle(x, y, w * 0.06), WithAlpha(bulb, 80));
    if (desert && k % 2 == 0) {
      const Colour cactus = lit ? Rgb(0x5FCF5A) : Rgb(0x2A5A2A);
      c.Draw(Rect(x - 1, y - h * 0.08, x + 1, y + h * 0.08), cactus);
      c.Draw(Stroke(x - w * 0.03, y - h * 0.04, x - w * 0.03, y + h * 0.01, 1.4), cactus);
      c.Draw(Stroke(x + w * 0.03, y - h * 0.06, x + w * 0.03, y - h * 0.01, 1.4), cactus);
      c.Draw(Stroke(x - w * 0.03, y + h * 0.01, x, y + h * 0.01, 1.2), cactus);
      c.Draw(Stroke(x + w * 0.03, y - h * 0.01, x, y - h * 0.01, 1.2), cactus);
    } else if (desert) {
      const Colour sun = lit ? Rgb(0xFFC830) : Rgb(0x6A5418);
      for (int ray = 0; ray < 8; ++ray)
        c.Draw(Stroke(x, y, x + std::cos(ray * kPi / 4) * w * 0.045, y + std::sin(ray * kPi / 4) * w * 0.045, 0.8), sun);
      c.Draw(Circle(x, y, w * 0.028), sun);
    } else {
      c.Draw(Ellipse(x, y, w * 0.025, h * 0.07), lit ? bulb : Shade(bulb, -0.6));
    }
  }
}

// A traffic light on its post: cel 0 dark, then red, green and amber in
// the order the lamp changes.
void DrawTrafficLight(Canvas& c, double w, double h, int cel) {
  const double cx = w / 2;
  c.Draw(Rect(cx - 2, h * 0.62, cx + 2, h - 3), Horizontal(kMetalLight, kMetalDark, cx - 2, cx + 2));
  c.Draw(Ellipse(cx, h - 3, w * 0.2, 2.5), kMetalDark);
  c.Draw(RoundRect(cx - w * 0.22, h * 0.04, cx + w * 0.22, h * 0.64, 4), Vertical(Rgb(0x3A3A3A), Rgb(0x1E1E1E), 0, h));
  static const Colour kLamps[] = {Rgb(0xE8302A), Rgb(0xF2B82A), Rgb(0x3FCF5A)};
  static const int kLitIn[] = {1, 3, 2};  // red, amber, green from the top
  for (int k = 0; k < 3; ++k) {
    const double y = h * (0.14 + 0.2 * k), r = w * 0.14;
    const bool lit = cel == kLitIn[k];
    if (lit) c.Draw(Circle(cx, y, r * 1.6), WithAlpha(kLamps[k], 70));
    c.Draw(Circle(cx, y, r), lit ? kLamps[k] : Shade(kLamps[k], -0.7));
  }
}

// A mirror ball hung on its chain: cel 0 at rest, later cels turning with
// their sparkles thrown round it.
void DrawDiscoBall(Canvas& c, double w, double h, int cel) {
  const double cx = w / 2, cy = h * 0.4, r = w * 0.36;
  c.Draw(Stroke(cx, 0, cx, cy - r, 1.2), kMetalDark);
  c.Draw(Circle(cx, cy, r), Vertical(Rgb(0xE4E6EE), Rgb(0x6A6E7E), cy - r, cy + r));
  for (int row = -3; row <= 3; ++row)
    for (int col = -3; col <= 3; ++col) {
      const double x = cx + (col + (cel % 2) * 0.5) * r * 0.28, y = cy + row * r * 0.28;
      if (std::hypot(x - cx, y - cy) > r * 0.9) continue;
      const bool bright = cel > 0 && (row * 3 + col + cel) % 4 == 0;
      c.Draw(Rect(x - 1.2, y - 1.2, x + 1.2, y + 1.2), bright ? Rgb(0xFFFFFF) : Argb(90, 0x30, 0x34, 0x44));
    }
  for (int k = 0; k < 6 && cel > 0; ++k) {
    const double a = (k + cel * 0.37) * 1.047, d = r * 1.25;
    c.Draw(Circle(cx + std::cos(a) * d, cy + std::sin(a) * d * 1.5, 1.6),
           k % 2 ? Rgb(0xFFF3A0) : Rgb(0xA0E8FF));
  }
}

// A goldfish bowl whose fish swims to and fro across the cels.
void DrawFishBowl(Canvas& c, double w, double h, int cel, int count) {
  const double cx = w / 2, cy = h * 0.58, r = w * 0.45;
  c.Draw(Circle(cx, cy, r), Argb(110, 0xBF, 0xE6, 0xF2));
  c.Draw(Ellipse(cx, cy + r * 0.15, r * 0.93, r * 0.78), Argb(150, 0x6A, 0xB8, 0xE0));
  c.Draw(Ellipse(cx, cy + r * 0.8, r * 0.6, r * 0.14), Rgb(0xC8B27A));
  const double t = static_cast<double>(cel) / std::max(1, count);
  const double fx = cx + std::sin(t * 6.283185307179586 * 2) * r * 0.45, fy = cy + std::sin(t * 18.85) * r * 0.15;
  const double facing = std::cos(t * 6.283185307179586 * 2) >= 0 ? 1 : -1;
  c.Draw(Ellipse(fx, fy, w * 0.11, h * 0.06), Rgb(0xF2822A));
  c.Draw(Polygon({{fx - facing * w * 0.09, fy}, {fx - facing * w * 0.2, fy - h * 0.06},
                  {fx - facing * w * 0.2, fy + h * 0.06}}), Rgb(0xE86A1A));
  c.Draw(Circle(fx + facing * w * 0.06, fy - 1, 0.9), Rgb(0x1A1A1A));
  c.Draw(Ellipse(cx, cy - r * 0.62, r * 0.55, r * 0.12), Argb(160, 0xE8, 0xF4, 0xF8));
  c.Draw(Stroke(cx - r * 0.6, cy - r * 0.2, cx - r * 0.5, cy + r * 0.3, 1.2), Argb(120, 255, 255, 255));
}

// Food that goes a bite (or a sip) a cel: a burger, a cup of pop with its
// straw, a carton of fries.
void DrawFood(Canvas& c, double w, double h, const std::string& shape, int cel, int count) {
  const double cx = w / 2;
  const double left = 1 - static_cast<double>(cel) / std::max(1, count - 1);
  if (shape == "burger") {
    if (cel >= count - 1) {
      c.Draw(Ellipse(cx, h * 0.8, w * 0.3, h * 0.06), Rgb(0xC98A3C));
      return;
    }
    // Bites come out of the right-hand side.
    const double right = cx - w * 0.42 + w * 0.84 * (0.35 + 0.65 * left);
    const auto layer = [&](double y0, double y1, Colour colour) {
      c.Draw(RoundRect(cx - w * 0.42, y0, right, y1, 3), colour);
    };
    layer(h * 0.3, h * 0.5, Rgb(0xD9963E));
    layer(h * 0.49, h * 0.55, Rgb(0x4FAF3A));
    layer(h * 0.54, h * 0.64, Rgb(0x6B3A1E));
    layer(h * 0.63, h * 0.67, Rgb(0xF2C230));
    layer(h * 0.66, h * 0.78, Rgb(0xD08A38));
    for (int k = 0; k < 4; ++k) c.Draw(Circle(cx - w * 0.3 + k * w * 0.12, h * 0.36, 0.8), Rgb(0xFFF3D0));
  } else if (shape == "pop") {
    c.Draw(Stroke(cx + w * 0.05, h * 0.28, cx + w * 0.15, h * 0.04, 2), Rgb(0xE8403A));
    const double top = h * 0.25, bottom = h * 0.92;
    c.Draw(Polygon({{cx - w * 0.25, top}, {cx + w * 0.25, top}, {cx + w * 0.2, bottom}, {cx - w * 0.2, bottom}}),
           Horizontal(Rgb(0xF4F4F4), Rgb(0xC8C8CC), cx - w * 0.25, cx + w * 0.25));
    const double level = bottom - (bottom - top) * 0.85 * left;
    if (left > 0) c.Draw(Rect(cx - w * 0.18, level, cx + w * 0.18, bottom - 1), Argb(130, 0x7A, 0x3A, 0x1A));
    c.Draw(Rect(cx - w * 0.27, top - 2, cx + w * 0.27, top + 1), Rgb(0xE8403A));
  } else {
    const double top = h * 0.45;
    const int sticks = static_cast<int>(std::lround(9 * left));
    for (int k = 0; k < sticks; ++k) {
      const double x = cx - w * 0.22 + k * w * 0.055;
      c.Draw(Rect(x, h * (0.15 + 0.04 * ((k * 5) % 3)), x + 2.4, top + 4), Rgb(0xF2C84A));
    }
    c.Draw(Polygon({{cx - w * 0.3, top}, {cx + w * 0.3, top}, {cx + w * 0.22, h * 0.92}, {cx - w * 0.22, h * 0.92}}),
           Vertical(Rgb(0xE8302A), Rgb(0xB81E1A), top, h));
  }
}

// A plant in a pot: a bonsai's trunk and round leaf pads, or a chia pet's
// hedgehog whose green coat grows a cel at a time.
void DrawPlant(Canvas& c, double w, double h, bool chia, int cel, int count) {
  const double cx = w / 2;
  if (chia) {
    const double grown = static_cast<double>(cel) / std::max(1, count - 1);
    c.Draw(Ellipse(cx, h * 0.72, w * 0.4, h * 0.2), Vertical(Rgb(0xC07A4A), Rgb(0x8A4E2A), h * 0.52, h * 0.92));
    c.Draw(Circle(cx - w * 0.3, h * 0.7, 1.2), Rgb(0x1A1A1A));
    for (int k = 0; k < 14 && cel > 0; ++k) {
      const double x = cx - w * 0.26 + (k % 7) * w * 0.09, y = h * (0.58 + 0.08 * (k / 7));
      const double len = h * (0.04 + 0.2 * grown) * (0.7 + 0.3 * ((k * 3) % 4) / 3);
      c.Draw(Stroke(x, y, x + (k % 3 - 1) * 1.5, y - len, 1.6), Rgb(0x4FA83A));
    }
    return;
  }
  c.Draw(Polygon({{cx - w * 0.38, h * 0.78}, {cx + w * 0.38, h * 0.78}, {cx + w * 0.3, h - 2}, {cx - w * 0.3, h - 2}}),
         Vertical(Rgb(0x3A5A8A), Rgb(0x22385A), h * 0.78, h));
  c.Draw(Stroke(cx, h * 0.78, cx - w * 0.08, h * 0.5, 3.2), Rgb(0x6B4426));
  c.Draw(Stroke(cx - w * 0.08, h * 0.5, cx + w * 0.12, h * 0.3, 2.4), Rgb(0x6B4426));
  c.Draw(Stroke(cx - w * 0.06, h * 0.55, cx - w * 0.26, h * 0.45, 1.8), Rgb(0x6B4426));
  for (const auto& [px, py, pr] : {std::tuple{-0.28, 0.4, 0.16}, std::tuple{0.14, 0.24, 0.2}, std::tuple{-0.05, 0.32, 0.14}})
    c.Draw(Ellipse(cx + px * w, py * h, pr * w, pr * w * 0.6), Vertical(Rgb(0x5DAF4A), Rgb(0x2F7A2A), 0, h * 0.5));
}

// A guitar standing on its end, the body in the item's colour.
void DrawGuitar(Canvas& c, double w, double h, Colour colour, bool electric) {
  const double cx = w / 2;
  c.Draw(Rect(cx - 2, h * 0.06, cx + 2, h * 0.55), Rgb(0x5A3A1E));
  c.Draw(RoundRect(cx - 4, h * 0.01, cx + 4, h * 0.1, 2), Rgb(0x3A2410));
  if (electric) {
    // Two horns over a rounded body.
    c.Draw(Union({Ellipse(cx, h * 0.8, w * 0.36, h * 0.13), Ellipse(cx + w * 0.16, h * 0.62, w * 0.14, h * 0.1),
                  Ellipse(cx - w * 0.2, h * 0.66, w * 0.12, h * 0.08), Rect(cx - w * 0.2, h * 0.66, cx + w * 0.2, h * 0.8)}),
           Vertical(Shade(colour, 0.25), Shade(colour, -0.3), h * 0.5, h));
    c.Draw(Rect(cx - w * 0.14, h * 0.74, cx + w * 0.14, h * 0.79), Rgb(0x1A1A1A));
  } else {
    c.Draw(Union({Ellipse(cx, h * 0.62, w * 0.3, h * 0.13), Ellipse(cx, h * 0.82, w * 0.4, h * 0.15)}),
           Vertical(Shade(colour, 0.2), Shade(colour, -0.25), h * 0.5, h));
    c.Draw(Circle(cx, h * 0.66, w * 0.1), Rgb(0x2A1A0E));
  }
  for (int k = -1; k <= 1; ++k) c.Draw(Stroke(cx + k, h * 0.06, cx + k, h * 0.86, 0.5), Argb(170, 0xF0, 0xF0, 0xF0));
}

// A gold record in a dark frame.
void DrawGoldRecord(Canvas& c, double w, double h) {
  c.Draw(RoundRect(1, 1, w - 1, h - 1, 2), Vertical(Rgb(0x2A2A2E), Rgb(0x101012), 0, h));
  c.Draw(RoundFrame(1, 1, w - 1, h - 1, 2, 1.4), Vertical(kGoldLight, kGoldDark, 0, h));
  const double r = std::min(w, h) * 0.36;
  c.Draw(Circle(w * 0.4, h / 2, r), Vertical(Rgb(0xFFE27A), Rgb(0xB8862A), h / 2 - r, h / 2 + r));
  c.Draw(RoundFrame(w * 0.4 - r * 0.7, h / 2 - r * 0.7, w * 0.4 + r * 0.7, h / 2 + r * 0.7, r * 0.7, 0.6),
         Argb(120, 0x8A, 0x62, 0x1A));
  c.Draw(Circle(w * 0.4, h / 2, r * 0.3), Rgb(0xE8403A));
  c.Draw(Rect(w * 0.74, h * 0.3, w * 0.9, h * 0.7), Rgb(0xF2E6C0));
}

// A bobblehead: a small body on a round base and a big head on a spring
// that nods through the cels; animal= (cat, dog, cow, monkey) gives the
// ears and the muzzle.
void DrawBobblehead(Canvas& c, double w, double h, Colour colour, const std::string& animal, int cel, int count) {
  const double cx = w / 2;
  const double nod = std::sin(2 * kPi * cel / std::max(1, count)) * h * 0.05;
  c.Draw(Ellipse(cx, h * 0.93, w * 0.34, h * 0.05), Vertical(Rgb(0x6B4A20), Rgb(0x3A2810), h * 0.88, h));
  c.Draw(RoundRect(cx - w * 0.2, h * 0.6, cx + w * 0.2, h * 0.92, 5), Vertical(Shade(colour, 0.15), Shade(colour, -0.25), h * 0.6, h));
  c.Draw(Stroke(cx, h * 0.6, cx, h * 0.5 + nod, 1.4), Rgb(0x9A9AA2));
  const double hy = h * 0.32 + nod, hr = std::min(w * 0.34, h * 0.26);
  const bool cat = animal == "cat", dog = animal == "dog", cow = animal == "cow";
  const Colour fur = cat ? Rgb(0xE8A040) : dog ? Rgb(0xB07A48) : cow ? Rgb(0xF4F0E8) : Rgb(0x8A5A34);
  if (cat) {
    c.Draw(Polygon({{cx - hr, hy - hr * 0.3}, {cx - hr * 0.8, hy - hr * 1.3}, {cx - hr * 0.2, hy - hr * 0.8}}), fur);
    c.Draw(Polygon({{cx + hr, hy - hr * 0.3}, {cx + hr * 0.8, hy - hr * 1.3}, {cx + hr * 0.2, hy - hr * 0.8}}), fur);
  } else if (dog) {
    c.Draw(Ellipse(cx - hr * 0.95, hy + hr * 0.1, hr * 0.3, hr * 0.65), Shade(fur, -0.35));
    c.Draw(Ellipse(cx + hr * 0.95, hy + hr * 0.1, hr * 0.3, hr * 0.65), Shade(fur, -0.35));
  } else if (cow) {
    c.Draw(Stroke(cx - hr * 0.6, hy - hr * 0.7, cx - hr * 1.1, hy - hr * 1.2, 2), Rgb(0xE8DCC0));
    c.Draw(Stroke(cx + hr * 0.6, hy - hr * 0.7, cx + hr * 1.1, hy - hr * 1.2, 2), Rgb(0xE8DCC0));
  } else {
    c.Draw(Circle(cx - hr * 1.0, hy, hr * 0.35), Rgb(0xD9A878));
    c.Draw(Circle(cx + hr * 1.0, hy, hr * 0.35), Rgb(0xD9A878));
  }
  c.Draw(Circle(cx, hy, hr), Vertical(Shade(fur, 0.15), Shade(fur, -0.2), hy - hr, hy + hr));
  if (cow) c.Draw(Ellipse(cx - hr * 0.4, hy - hr * 0.4, hr * 0.35, hr * 0.25), Rgb(0x2A2A2A));
  const Colour muzzle = cow ? Rgb(0xF2B8B0) : animal == "monkey" ? Rgb(0xE8C8A0) : Shade(fur, 0.4);
  c.Draw(Ellipse(cx, hy + hr * 0.45, hr * 0.5, hr * 0.32), muzzle);
  for (int side : {-1, 1}) c.Draw(Circle(cx + side * hr * 0.38, hy - hr * 0.1, hr * 0.13), Rgb(0x1A1A1A));
  c.Draw(Circle(cx, hy + hr * 0.32, hr * 0.1), Rgb(0x3A1A1A));
}

// A trophy: a gold cup on a dark plinth, topped= with a small ball (golf,
// baseball) or left as a bowl.
void DrawTrophy(Canvas& c, double w, double h, const std::string& topped) {
  const double cx = w / 2;
  c.Draw(Rect(cx - w * 0.3, h * 0.82, cx + w * 0.3, h * 0.97), Vertical(Rgb(0x4A2C14), Rgb(0x24140A), h * 0.82, h));
  c.Draw(Rect(cx - w * 0.16, h * 0.86, cx + w * 0.16, h * 0.92), kGoldDark);
  c.Draw(Rect(cx - w * 0.05, h * 0.6, cx + w * 0.05, h * 0.82), Vertical(kGoldLight, kGoldDark, h * 0.6, h * 0.82));
  c.Draw(Ellipse(cx, h * 0.8, w * 0.16, h * 0.03), kGoldDark);
  const double top = topped.empty() ? h * 0.3 : h * 0.36;
  for (int side : {-1, 1})
    c.Draw(RoundFrame(cx + side * w * 0.3 - w * 0.1, top + h * 0.04, cx + side * w * 0.3 + w * 0.1, top + h * 0.2, 4, 1.6),
           kGoldDark);
  c.Draw(Polygon({{cx - w * 0.3, top}, {cx + w * 0.3, top}, {cx + w * 0.12, h * 0.6}, {cx - w * 0.12, h * 0.6}}),
         Horizontal(kGoldLight, kGoldDark, cx - w * 0.3, cx + w * 0.3));
  c.Draw(Ellipse(cx, top, w * 0.3, h * 0.03), Shade(kGoldDark, -0.2));
  c.Draw(Stroke(cx - w * 0.18, top + h * 0.05, cx - w * 0.1, h * 0.52, 1.2), Argb(150, 255, 255, 230));
  if (topped == "golf") {
    c.Draw(Circle(cx, top - h * 0.1, w * 0.1), Vertical(Rgb(0xFFFFFF), Rgb(0xC8C8C8), top - h * 0.2, top));
  } else if (topped == "baseball") {
    c.Draw(Circle(cx, top - h * 0.1, w * 0.13), Vertical(Rgb(0xFFFFFF), Rgb(0xD8D4C8), top - h * 0.23, top));
    c.Draw(Stroke(cx - w * 0.07, top - h * 0.17, cx - w * 0.05, top - h * 0.04, 0.8), Rgb(0xD83030));
    c.Draw(Stroke(cx + w * 0.07, top - h * 0.17, cx + w * 0.05, top - h * 0.04, 0.8), Rgb(0xD83030));
  }
}

// A ball of a sport (basketball, football) resting on a small stand.
void DrawBall(Canvas& c, double w, double h, const std::string& sport) {
  const double cx = w / 2, cy = h * 0.5;
  c.Draw(Ellipse(cx, h * 0.9, w * 0.3, h * 0.05), Argb(110, 0, 0, 0));
  if (sport == "football") {
    const double rx = w * 0.42, ry = h * 0.24;
    c.Draw(Ellipse(cx, cy, rx, ry), Vertical(Rgb(0x9A5A2E), Rgb(0x5A3018), cy - ry, cy + ry));
    c.Draw(Stroke(cx - rx * 0.4, cy, cx + rx * 0.4, cy, 1.2), Rgb(0xFFFFFF));
    for (int k = -2; k <= 2; ++k) c.Draw(Stroke(cx + k * rx * 0.15, cy - 2.5, cx + k * rx * 0.15, cy + 2.5, 0.9), Rgb(0xFFFFFF));
    return;
  }
  const double r = std::min(w, h) * 0.38;
  c.Draw(Circle(cx, cy, r), Vertical(Rgb(0xF08A3A), Rgb(0xB8501A), cy - r, cy + r));
  c.Draw(Stroke(cx - r, cy, cx + r, cy, 1), Rgb(0x2A1A10));
  c.Draw(Stroke(cx, cy - r, cx, cy + r, 1), Rgb(0x2A1A10));
  // The two side seams bow in towards the middle and stay on the ball.
  for (int side : {-1, 1})
    for (int k = -7; k < 7; ++k) {
      const auto seam = [&](int at) { return cx + side * r * (0.45 + 0.25 * (0.1 * at) * (0.1 * at)); };
      c.Draw(Stroke(seam(k), cy + r * 0.1 * k, seam(k + 1), cy + r * 0.1 * (k + 1), 1), Rgb(0x2A1A10));
    }
}

}  // namespace

// A decor item for the space around a portrait, or a piece of the
// catalogue book (kind "decoritem"): always drawn as the object itself by
// its shape= (lavalamp, lamp, vase, candelabra, candles, lights, traffic,
// disco, fishbowl, bonsai, chia, guitar, electricguitar, goldrecord, burger,
// pop, fries, flag, poster, bobblehead, trophy, ball, costume, the
// ornaments of ornamentart.h and the book's pieces of bookart.h). An item
// without a shape is refused, so no item is left a stand-in.
Loops DrawDecorItem(const Recipe& r) {
  const auto [w, h] = r.Size("size", {60, 60});
  const int count = std::max(1, r.Int("cels", 1));
  const Colour colour = r.Col("colour", Rgb(0x3C6E9E));
  const std::string shape = r.Str("shape");
  if (shape.empty()) RecipeError(r, "a decoritem needs shape=");
  // Cels may stand in a grid: rows= of them down by dy=, then across by dx=.
  const int rows = std::max(1, r.Int("rows", 1));
  const int x0 = r.Int("x", 0), y0 = r.Int("y", 0), dx = r.Int("dx", 0), dy = r.Int("dy", 0);
  if (shape == "costume") {
    // The bust's design is 120 units high, drawn at the picture's height.
    Canvas canvas(w, h, 3, h / 120.0);
    DrawCostume(canvas, canvas.DesignWidth(), canvas.DesignHeight(), r);
    return {{CelPicture{w, h, x0, y0, canvas.Pixels()}}};
  }
  std::vector<CelPicture> cels;
  for (int cel = 0; cel < count; ++cel) {
    cels.push_back(Render(w, h, 3, [&](Canvas& c, double cw, double ch) {
      if (shape == "lavalamp")
        DrawLavaLamp(c, cw, ch, colour, cel);
      else if (shape == "lamp")
        DrawTableLamp(c, cw, ch, colour, cel);
      else if (shape == "vase")
        DrawVase(c, cw, ch, colour);
      else if (shape == "candelabra" || shape == "candles")
        DrawCandles(c, cw, ch, cel, shape == "candelabra" ? 3 : 4);
      else if (shape == "lights")
        DrawLights(c, cw, ch, colour, r.Int("mixed", 0) != 0, r.Int("desert", 0) != 0, cel, count);
      else if (shape == "traffic")
        DrawTrafficLight(c, cw, ch, cel);
      else if (shape == "disco")
        DrawDiscoBall(c, cw, ch, cel);
      else if (shape == "fishbowl")
        DrawFishBowl(c, cw, ch, cel, count);
      else if (shape == "bonsai" || shape == "chia")
        DrawPlant(c, cw, ch, shape == "chia", cel, count);
      else if (shape == "guitar" || shape == "electricguitar")
        DrawGuitar(c, cw, ch, colour, shape == "electricguitar");
      else if (shape == "goldrecord")
        DrawGoldRecord(c, cw, ch);
      else if (shape == "burger" || shape == "pop" || shape == "fries")
        DrawFood(c, cw, ch, shape, cel, count);
      else if (shape == "flag")
        DrawFlag(c, cw, ch, r);
      else if (shape == "poster")
        DrawPoster(c, cw, ch, r);
      else if (shape == "bobblehead")
        DrawBobblehead(c, cw, ch, colour, r.Str("animal", "cat"), cel, count);
      else if (shape == "trophy")
        DrawTrophy(c, cw, ch, r.Str("topped"));
      else if (shape == "ball")
        DrawBall(c, cw, ch, r.Str("sport", "basketball"));
      else if (!DrawOrnamentShape(c, cw, ch, shape, r, cel, count) && !DrawBookShape(c, cw, ch, shape, r, cel))
        RecipeError(r, "unknown decoritem shape " + shape);
    }, x0 + dx * (cel / rows), y0 + dy * (cel % rows)));
  }
  return {cels};
}

}  // namespace imagegen
