#include "tools/imagegen/rewardart.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "tools/imagegen/materials.h"

namespace imagegen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr Colour kWell = Argb(200, 0x14, 0x0C, 0x05);

// The notice's plate: dark wood in a gold rim, with a well for the balance.
void DrawPlate(Canvas& c, double w, double h, bool well) {
  c.Draw(RoundRect(0, 0, w, h, 8), Argb(90, 0, 0, 0));
  c.Draw(RoundRect(1, 1, w - 1, h, 7), Wood(Rgb(0x4A2C14), 31, 0.35));
  c.Draw(RoundFrame(1, 1, w - 1, h, 7, 1.4), Vertical(kGoldLight, kGoldDark, 0, h));
  if (well) c.Draw(RoundRect(6, 7, 108, h - 5, 4), kWell);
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
        c.Draw(RoundRect(0, 0, cw, chh, 4), kWell);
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


// A decor item for the space around a portrait (kind "decoritem"): a rounded
// body in its colour with its short name, over cels= cels in which a light
// travels round the body and the colour breathes, so an item's animation
// can be seen whatever its cels mean.
Loops DrawDecorItem(const Recipe& r) {
  const auto [w, h] = r.Size("size", {60, 60});
  const int count = std::max(1, r.Int("cels", 1));
  const Colour colour = r.Col("colour", Rgb(0x3C6E9E));
  const std::string text = r.Str("text");
  // Cels may stand in a grid: rows= of them down by dy=, then across by dx=.
  const int rows = std::max(1, r.Int("rows", 1));
  const int x0 = r.Int("x", 0), y0 = r.Int("y", 0), dx = r.Int("dx", 0), dy = r.Int("dy", 0);
  std::vector<CelPicture> cels;
  for (int cel = 0; cel < count; ++cel) {
    cels.push_back(Render(w, h, 3, [&](Canvas& c, double cw, double ch) {
      const double t = count > 1 ? static_cast<double>(cel) / count : 0;
      const Colour body = cel == 0 ? colour : Shade(colour, 0.15 + 0.15 * std::sin(t * 6.283185307179586));
      c.Draw(RoundRect(1, 2, cw - 1, ch, 6), Argb(80, 0, 0, 0));
      c.Draw(RoundRect(0, 0, cw - 1, ch - 2, 6), Vertical(body, Shade(body, 0.3), 0, ch));
      c.Draw(RoundFrame(0, 0, cw - 1, ch - 2, 6, 1.2), Vertical(kGoldLight, kGoldDark, 0, ch));
      if (count > 1) {
        const double a = t * 6.283185307179586;
        const double rr = std::min(cw, ch) * 0.12;
        c.Draw(Circle(cw / 2 + std::cos(a) * cw * 0.3, ch / 2 + std::sin(a) * ch * 0.3, rr),
               Argb(200, 0xFF, 0xF3, 0xC4));
      }
      if (!text.empty()) c.Text(text, cw / 2, ch / 2 + ch * 0.12, std::min(ch * 0.3, cw * 0.22), Solid(Rgb(0xFFF3C4)),
                                true, 1, true);
    }, x0 + dx * (cel / rows), y0 + dy * (cel % rows)));
  }
  return {cels};
}

}  // namespace imagegen
