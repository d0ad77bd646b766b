#include "tools/imagegen/selvoart.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>
#include <cmath>

#include "tools/imagegen/materials.h"

namespace imagegen {

namespace {

// The seaside at dusk: sand, sea, driftwood and a lantern's gold.
constexpr Colour kSandDark = Rgb(0xB8955E);
constexpr Colour kSea = Rgb(0x2C5F7C);
constexpr Colour kDriftwood = Rgb(0x8A5A32);
constexpr Colour kLantern = Rgb(0xF4C95D);

std::pair<int32_t, int32_t> SizeOf(const Recipe& r) {
  if (!r.Has("size")) RecipeError(r, "needs size=WxH");
  return r.Size("size", {1, 1});
}

uint32_t SeedOf(const Recipe& r) {
  uint32_t h = 2166136261u;
  for (unsigned char ch : r.name) h = (h ^ ch) * 16777619u;
  return static_cast<uint32_t>(r.Int("seed", static_cast<int32_t>(h % 100000)));
}

// Text with a ring of the edge colour around it, so it reads on any table.
void OutlinedText(Canvas& c, const std::string& text, double x, double y, double size, Colour ink, Colour edge,
                  double ring, bool serif) {
  for (int k = 0; k < 12; ++k) {
    const double a = k * kPi / 6;
    c.Text(text, x + std::cos(a) * ring, y + std::sin(a) * ring, size, Solid(edge), true, 1, serif);
  }
  c.Text(text, x, y, size, Vertical(Shade(ink, 0.25), ink, y - size, y), true, 1, serif);
}

// A card's paper: a thin warm rim, cream inside, a clear pixel all round.
void CardPaper(Canvas& c, double w, double h) {
  c.Draw(RoundRect(1, 1, w - 1, h - 1, 5), Rgb(0x8C7A5E));
  c.Draw(RoundRect(1.8, 1.8, w - 1.8, h - 1.8, 4.3), Parchment(h, 7), Op::Copy);
}

// An empty pile's place: a sunken outline in the sand with the kind's sign.
CelPicture Place(const Recipe& r) {
  const auto [w, h] = SizeOf(r);
  const std::string icon = r.Str("icon");
  const std::string label = r.Str("label");
  return Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
    c.Draw(RoundRect(1, 1, cw - 1, ch - 1, 6), Argb(70, 20, 30, 40));
    c.Draw(RoundFrame(1, 1, cw - 1, ch - 1, 6, 1.6), Argb(190, 250, 236, 200));
    c.Draw(RoundFrame(5, 5, cw - 5, ch - 5, 4, 0.8), Argb(110, 250, 236, 200));
    if (!icon.empty()) DrawIcon(c, icon, cw / 2, ch / 2 - (label.empty() ? 0 : 6), cw * 0.42, Solid(Argb(150, 250, 236, 200)));
    if (!label.empty()) c.Text(label, cw / 2, ch - 14, 11, Solid(Argb(170, 250, 236, 200)), true, 1, true);
  });
}

// The joker and the remover: cards of their own with a large emblem.
CelPicture EmblemCard(const Recipe& r) {
  const auto [w, h] = SizeOf(r);
  const Colour colour = r.Col("colour", kSea);
  const std::string icon = r.Str("icon", "star"), caption = r.Str("caption");
  return Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
    CardPaper(c, cw, ch);
    c.Draw(RoundRect(6, 6, cw - 6, ch - 6, 3), Vertical(Shade(colour, 0.35), colour, 6, ch - 6), Op::Copy);
    c.Draw(RoundFrame(6, 6, cw - 6, ch - 6, 3, 1.2), kLantern);
    c.Draw(Circle(cw / 2, ch * 0.42, cw * 0.3), Argb(235, 255, 248, 228));
    c.Draw(RoundFrame(cw / 2 - cw * 0.3, ch * 0.42 - cw * 0.3, cw / 2 + cw * 0.3, ch * 0.42 + cw * 0.3, cw * 0.3, 1.2),
           kLantern);
    DrawIcon(c, icon, cw / 2, ch * 0.42, cw * 0.38, Solid(colour));
    if (!caption.empty()) {
      const double size = std::min(11.0, 11.0 * (cw - 14) / c.TextWidth(caption, 11, true, true));
      OutlinedText(c, caption, cw / 2, ch - 12, size, kCream, Shade(colour, -0.5), 1.0, true);
    }
  });
}

// A round badge: the small joker and remover of the level bar.
CelPicture Badge(const Recipe& r) {
  const auto [w, h] = SizeOf(r);
  const Colour colour = r.Col("colour", kSea);
  const std::string icon = r.Str("icon", "star");
  return Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
    const double rad = std::min(cw, ch) / 2 - 1;
    c.Draw(Circle(cw / 2, ch / 2, rad), kLantern);
    c.Draw(Circle(cw / 2, ch / 2, rad - 1.5), Vertical(Shade(colour, 0.35), colour, 0, ch), Op::Copy);
    if (icon == "clock") {
      const double cx = cw / 2, cy = ch / 2;
      c.Draw(RoundFrame(cx - rad * 0.6, cy - rad * 0.6, cx + rad * 0.6, cy + rad * 0.6, rad * 0.6, 1.6), kCream);
      c.Draw(Stroke(cx, cy, cx, cy - rad * 0.42, 1.6), kCream);
      c.Draw(Stroke(cx, cy, cx + rad * 0.3, cy + rad * 0.1, 1.6), kCream);
    } else {
      DrawIcon(c, icon, cw / 2, ch / 2, rad * 1.1, Solid(kCream));
    }
  });
}

// The stock's place once its cards are gone, by the stock's state: a wooden
// disc with the turn-back arrow while a redeal is left (state 0), the arrow
// lit under the pointer (2); closed (1), a dim disc without the arrow, since
// a click brings nothing back.
CelPicture DealButton(const Recipe& r) {
  const auto [w, h] = SizeOf(r);
  const int state = r.Int("state", 0);
  const uint32_t seed = SeedOf(r);
  return Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
    c.Draw(RoundRect(1, 1, cw - 1, ch - 1, 6), Argb(60, 20, 30, 40));
    c.Draw(RoundFrame(1, 1, cw - 1, ch - 1, 6, 1.4), Argb(170, 250, 236, 200));
    const double rad = std::min(cw, ch) * 0.3, cx = cw / 2, cy = ch / 2;
    if (state == 1) {
      c.Draw(Circle(cx, cy, rad), Argb(90, 20, 30, 40));
      c.Draw(RoundFrame(cx - rad, cy - rad, cx + rad, cy + rad, rad, 1.2), Argb(120, 250, 236, 200));
      return;
    }
    if (state == 2) c.Draw(Circle(cx, cy, rad + 4), Argb(110, 244, 201, 93));
    c.Draw(Circle(cx, cy + 1.5, rad), Argb(90, 0, 0, 0));
    c.Draw(Circle(cx, cy, rad), Wood(state == 2 ? Shade(kDriftwood, 0.25) : kDriftwood, seed));
    c.Draw(RoundFrame(cx - rad, cy - rad, cx + rad, cy + rad, rad, 1.5), kLantern);
    DrawIcon(c, "left", cx, cy, rad * 1.2, Solid(state == 2 ? kLantern : kCream));
  });
}

// One character of a pile number or of a score mark, light with a dark ring.
CelPicture Glyph(const Recipe& r) {
  const auto [w, h] = SizeOf(r);
  const std::string text = r.Str("text", "0");
  const double size = r.Num("pixels", h * 0.95);
  const Colour ink = r.Col("colour", kCream), edge = r.Col("edge", Rgb(0x2A1A0E));
  return Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
    OutlinedText(c, text, cw / 2, ch / 2 + size * 0.36, size, ink, edge, r.Num("ring", 1.0), r.Int("serif", 0) != 0);
  });
}

// The backing plaque of a pile number; lit= glows like a lantern (21).
CelPicture DigitBacking(const Recipe& r) {
  const auto [w, h] = SizeOf(r);
  const bool lit = r.Int("lit", 0) != 0;
  const uint32_t seed = SeedOf(r);
  return Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
    if (lit) c.Draw(RoundRect(0, 0, cw, ch, ch / 2), Argb(150, 244, 201, 93));
    c.Draw(RoundRect(1, 1, cw - 1, ch - 1, ch / 2 - 1), Wood(lit ? Shade(kDriftwood, 0.3) : kDriftwood, seed, 0.3));
    c.Draw(RoundFrame(1, 1, cw - 1, ch - 1, ch / 2 - 1, 1.0), lit ? kLantern : Shade(kSandDark, -0.2));
  });
}

// A five-pointed star with a soft halo, drawn light so colour tables tint it.
CelPicture Star(const Recipe& r) {
  const auto [w, h] = SizeOf(r);
  const Colour colour = r.Col("colour", Rgb(0xFFFFFF));
  return Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
    const double cx = cw / 2, cy = ch / 2, outer = std::min(cw, ch) / 2;
    c.Fill([=](double x, double y) {
      const double d = std::hypot(x - cx, y - cy) / outer;
      const double t = std::max(0.0, 1 - d);
      return WithAlpha(colour, static_cast<uint32_t>(std::lround(t * t * 110)));
    });
    std::vector<std::pair<double, double>> points;
    for (int k = 0; k < 10; ++k) {
      const double a = -kPi / 2 + k * kPi / 5, rad = k % 2 ? outer * 0.3 : outer * 0.78;
      points.push_back({cx + std::cos(a) * rad, cy + std::sin(a) * rad});
    }
    c.Draw(Polygon(points), colour);
  });
}

// Colour tables for the particle effects: one column per table, its top
// pixel the colour (the program makes the ramp from it).
CelPicture Palette(const Recipe& r) {
  const std::vector<std::string> colours = r.List("colours");
  if (colours.empty() || colours.size() > 8) RecipeError(r, "colours= needs one to eight colours");
  CelPicture cel{static_cast<int32_t>(colours.size()), 2, 0, 0, {}};
  for (int row = 0; row < 2; ++row)
    for (size_t i = 0; i < colours.size(); ++i) {
      Recipe one = r;
      one.keys = {{"c", colours[i]}};
      const Colour c = one.Col("c", 0);
      cel.pixels.push_back(0xFF000000u | (ChannelB(c) << 16) | (ChannelG(c) << 8) | ChannelR(c));
    }
  return cel;
}

// The clear windows of holes=X,Y,W,H/X,Y,W,H/...: a panel drawn over the
// controls of its screen shows them through these.
std::vector<std::array<double, 4>> HolesOf(const Recipe& r) {
  std::vector<std::array<double, 4>> holes;
  const std::string text = r.Str("holes");
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('/', start);
    if (end == std::string::npos) end = text.size();
    std::array<double, 4> hole{};
    if (std::sscanf(text.substr(start, end - start).c_str(), "%lf,%lf,%lf,%lf", &hole[0], &hole[1], &hole[2],
                    &hole[3]) != 4 ||
        hole[2] <= 0 || hole[3] <= 0)
      RecipeError(r, "holes= takes X,Y,W,H rectangles parted by /");
    holes.push_back(hole);
    start = end + 1;
  }
  return holes;
}

// A progress meter: a driftwood groove with a lantern rim, filled to fill=
// (0 to 1) with the colour, from the left, or from the bottom when it stands
// upright; style=segment draws one piece of the fill alone; holes= cuts
// rimmed windows through it.
CelPicture Meter(const Recipe& r) {
  const auto [w, h] = SizeOf(r);
  const auto holes = HolesOf(r);
  const double fill = std::clamp(r.Num("fill", 0), 0.0, 1.0);
  const Colour colour = r.Col("colour", kLantern);
  const bool segment = r.Str("style") == "segment";
  const uint32_t seed = SeedOf(r);
  return Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
    const Paint glow = Vertical(Shade(colour, 0.45), Shade(colour, -0.2), 0, ch);
    if (segment) {
      c.Draw(RoundRect(0.6, 0.6, cw - 0.6, ch - 0.6, std::min(cw, ch) / 4), glow);
      return;
    }
    const double thin = std::min(cw, ch), radius = thin / 2, inset = std::max(2.0, thin / 6);
    c.Draw(RoundRect(0, 0, cw, ch, radius), Wood(Shade(kDriftwood, -0.25), seed, 0.3));
    c.Draw(RoundFrame(0, 0, cw, ch, radius, 1.2), kLantern);
    for (const auto& [hx, hy, hw, hh] : holes) {
      c.Draw(RoundFrame(hx - 2, hy - 2, hx + hw + 2, hy + hh + 2, 6, 1.4), kLantern);
      c.Draw(RoundRect(hx, hy, hx + hw, hy + hh, 4), Argb(0, 0, 0, 0), Op::Copy);
    }
    if (fill <= 0) return;
    const double inner = thin - 2 * inset;
    if (ch > cw) {
      const double top = ch - inset - (ch - 2 * inset) * fill;
      c.Draw(RoundRect(inset, std::min(top, ch - inset - inner), cw - inset, ch - inset, inner / 2), glow);
    } else {
      const double right = inset + (cw - 2 * inset) * fill;
      c.Draw(RoundRect(inset, inset, std::max(right, inset + inner), ch - inset, inner / 2), glow);
    }
  });
}

// A dialog's panel with a soft shadow all round that fades to clear over
// margin= pixels, so the screen below shows through its edges.
CelPicture SoftPanel(const Recipe& r) {
  const auto [w, h] = SizeOf(r);
  const int32_t margin = r.Int("margin", 12);
  if (margin < 0 || 2 * margin >= std::min(w, h)) RecipeError(r, "margin does not fit");
  Recipe inner = r;
  inner.kind = "panel";
  inner.keys.erase("margin");
  inner.keys["size"] = std::to_string(w - 2 * margin) + "x" + std::to_string(h - 2 * margin);
  const Loops loops = DrawPicture(inner, {}, nullptr);
  if (loops.empty() || loops[0].empty()) RecipeError(r, "draws no panel");
  const CelPicture& body = loops[0][0];
  CelPicture halo = Render(w, h, 1, [&](Canvas& c, double cw, double ch) {
    c.Fill([=](double x, double y) {
      const double dx = std::max({0.0, margin - x, x - (cw - margin)});
      const double dy = std::max({0.0, margin - y, y - (ch - margin)});
      const double t = std::max(0.0, 1 - std::hypot(dx, dy) / std::max(1, margin));
      return Argb(static_cast<uint32_t>(std::lround(t * t * 150)), 10, 8, 6);
    });
  });
  // The panel over its shadow: "over" blending of straight alpha.
  for (int32_t y = 0; y < body.height; ++y)
    for (int32_t x = 0; x < body.width; ++x) {
      const uint32_t top = body.pixels[static_cast<size_t>(y) * body.width + x];
      uint32_t& under = halo.pixels[static_cast<size_t>(y + margin) * w + x + margin];
      const uint32_t ta = top >> 24, ua = under >> 24;
      const uint32_t oa = ta + ua * (255 - ta) / 255;
      if (oa == 0) continue;
      uint32_t out = oa << 24;
      for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t tc = (top >> shift) & 255, uc = (under >> shift) & 255;
        out |= ((tc * ta + uc * ua * (255 - ta) / 255) / oa & 255) << shift;
      }
      under = out;
    }
  return halo;
}

// A room of the in-game screen: a seaside scene at one hour of the day.
// sky= and glow= colour the sky from the top to the horizon, sea= and sand=
// the water and the beach, sun= the sun or the moon at sunx=, suny= (parts
// of the width and height), horizon= and shore= the parts of the height
// where the sea and the beach begin; clouds= from 0 to 1.
CelPicture Seaside(const Recipe& r) {
  const auto [w, h] = SizeOf(r);
  const Colour sky = r.Col("sky", Rgb(0x7EC3E6)), glow = r.Col("glow", Rgb(0xE9F4FA));
  const Colour sea = r.Col("sea", kSea), sand = r.Col("sand", Rgb(0xE3C998)), sun = r.Col("sun", Rgb(0xFFF1B8));
  const double horizon = r.Num("horizon", 0.42) * h, shore = r.Num("shore", 0.7) * h;
  const double sunX = r.Num("sunx", 0.7) * w, sunY = r.Num("suny", 0.2) * h, sunR = r.Num("sunsize", 0.045) * w;
  const double clouds = r.Num("clouds", 0.5);
  const uint32_t seed = SeedOf(r);
  // A copy of the height: clang before 16 cannot capture a structured binding.
  const double height = h;
  return Render(w, h, 1, [&](Canvas& c, double cw, double ch) {
    (void)cw;
    (void)ch;
    c.Fill(
        [=](double x, double y) {
          if (y < horizon) {
            Colour c0 = Mix(sky, glow, std::pow(y / horizon, 1.6));
            const double d = std::hypot(x - sunX, y - sunY);
            if (d < sunR) return sun;
            c0 = Mix(c0, sun, std::max(0.0, 1 - d / (sunR * 5)) * 0.45);
            const double cloud = Fractal(x, y * 2.6, 90, seed, 4);
            const double edge = 0.72 - clouds * 0.2;
            if (cloud > edge) c0 = Mix(c0, Mix(glow, kCream, 0.5), std::min(0.85, (cloud - edge) * 4));
            return c0;
          }
          if (y < shore) {
            const double t = (y - horizon) / (shore - horizon);
            Colour c0 = Mix(Shade(sea, 0.12), Shade(sea, -0.22), t);
            // Ripples, and the sun's road on the water.
            const double ripple = Noise(x * 0.25, y * 2.5, 6 + t * 10, seed + 7);
            c0 = Shade(c0, (ripple - 0.5) * 0.16);
            const double road = std::max(0.0, 1 - std::abs(x - sunX) / (sunR * (1.5 + t * 4)));
            if (road > 0 && ripple > 0.55) c0 = Mix(c0, sun, road * 0.6);
            // Foam where the waves reach the sand.
            const double foam = shore - 6 - Noise(x, 0, 40, seed + 3) * 10;
            if (y > foam) c0 = Mix(c0, kCream, 0.7);
            return c0;
          }
          const double t = (y - shore) / (height - shore);
          Colour c0 = Mix(Shade(sand, 0.08), Shade(sand, -0.12), t);
          c0 = Shade(c0, (Hash01(static_cast<int32_t>(x), static_cast<int32_t>(y), seed) - 0.5) * 0.1 +
                             (Fractal(x, y, 70, seed + 11, 3) - 0.5) * 0.12);
          return c0;
        },
        Op::Copy);
  });
}

// The straight-alpha pixel of top laid over the one of bottom (bytes red,
// green, blue, alpha).
uint32_t Over(uint32_t top, uint32_t bottom) {
  const uint32_t ta = top >> 24, ba = bottom >> 24;
  if (ta == 255 || ba == 0) return top;
  if (ta == 0) return bottom;
  const uint32_t keep = ba * (255 - ta) / 255, a = ta + keep;
  uint32_t out = a << 24;
  for (int shift = 0; shift < 24; shift += 8) {
    const uint32_t t = (top >> shift) & 0xFF, b = (bottom >> shift) & 0xFF;
    out |= ((t * ta + b * keep + a / 2) / a) << shift;
  }
  return out;
}

// The old man who tells the story, standing whole: the portrait kind's bust
// (its look keys: skin=, hair=, shirt=, style=, glasses=, beard=, facing=,
// and cel=) in the top bust= pixels (the width's 84 hundredths unless
// given), over his body with the arms at his sides, trousers= and shoes=
// down to the picture's foot, where his shadow falls on the sand.
CelPicture Standing(const Recipe& r) {
  const auto [w, h] = SizeOf(r);
  const int32_t bust = r.Int("bust", w * 84 / 100);
  if (bust <= 0 || bust >= h) RecipeError(r, "bust= must be less than the height");
  Recipe portrait = r;
  portrait.kind = "portrait";
  for (const char* key : {"bust", "trousers", "shoes", "cel"}) portrait.keys.erase(key);
  portrait.keys["size"] = std::to_string(w) + "x" + std::to_string(bust);
  const Loops loops = DrawPicture(portrait, {}, nullptr);
  const int32_t cel = r.Int("cel", 0);
  if (loops.empty() || cel < 0 || cel >= static_cast<int32_t>(loops[0].size())) RecipeError(r, "has no such cel");
  const CelPicture& top = loops[0][static_cast<size_t>(cel)];
  const Colour shirt = r.Col("shirt", Rgb(0x3A5F8A)), skin = r.Col("skin", Rgb(0xE8B896));
  const Colour trousers = r.Col("trousers", Rgb(0x4A4E5E)), shoes = r.Col("shoes", Rgb(0x3A2A20));
  CelPicture picture = Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
    const double b = bust, waist = b + (ch - b) * 0.32, foot = ch - 3, hand = waist + (ch - b) * 0.06;
    c.Draw(Ellipse(cw / 2, foot, cw * 0.36, 3.5), Argb(70, 40, 30, 20));
    // The legs, then the shoes turned a little to the side he faces.
    for (double side : {-1.0, 1.0}) {
      const double inner = cw / 2 + side * cw * 0.015, outer = cw / 2 + side * cw * 0.27;
      c.Draw(Polygon({{inner, waist}, {outer, waist}, {cw / 2 + side * cw * 0.23, foot - 6},
                      {cw / 2 + side * cw * 0.035, foot - 6}}),
             Vertical(Shade(trousers, 0.08), Shade(trousers, -0.12), waist, foot));
      const double toe = cw / 2 + side * cw * 0.13 + cw * 0.03;
      c.Draw(Ellipse(toe, foot - 4, cw * 0.12, 4.5), shoes);
    }
    // The shirt from the chest down, a belt, the sleeves and the hands.
    const Colour cloth = Shade(shirt, -0.25);
    c.Draw(Polygon({{cw * 0.16, b - 2}, {cw * 0.84, b - 2}, {cw * 0.76, waist + 2}, {cw * 0.24, waist + 2}}), cloth);
    c.Draw(Rect(cw * 0.24, waist - 3, cw * 0.76, waist + 3), Shade(shoes, 0.1));
    for (double side : {-1.0, 1.0}) {
      const double x0 = cw / 2 + side * cw * 0.36, x1 = cw / 2 + side * cw * 0.25;
      c.Draw(RoundRect(std::min(x0, x1), b - 8, std::max(x0, x1), hand, cw * 0.05), Shade(shirt, -0.32));
      c.Draw(Ellipse((x0 + x1) / 2, hand + 4, cw * 0.055, 7), skin);
    }
  });
  for (int32_t y = 0; y < top.height && y < picture.height; ++y)
    for (int32_t x = 0; x < top.width && x < picture.width; ++x) {
      uint32_t& under = picture.pixels[static_cast<size_t>(y) * picture.width + x];
      under = Over(top.pixels[static_cast<size_t>(y) * top.width + x], under);
    }
  return picture;
}

}  // namespace

namespace {

CelPicture DrawWholePicture(const Recipe& recipe);

}  // namespace

// Any kind but the meter (which rims its own) may have holes= cut through.
CelPicture DrawNamedPicture(const Recipe& recipe) {
  if (recipe.kind == "meter" || !recipe.Has("holes")) return DrawWholePicture(recipe);
  Recipe whole = recipe;
  whole.keys.erase("holes");
  CelPicture picture = DrawWholePicture(whole);
  for (const auto& [hx, hy, hw, hh] : HolesOf(recipe)) {
    for (int32_t y = std::max(0, static_cast<int32_t>(hy)); y < std::min<int32_t>(picture.height, hy + hh); ++y)
      for (int32_t x = std::max(0, static_cast<int32_t>(hx)); x < std::min<int32_t>(picture.width, hx + hw); ++x)
        picture.pixels[static_cast<size_t>(y) * picture.width + x] = 0;
  }
  return picture;
}

namespace {

CelPicture DrawWholePicture(const Recipe& recipe) {
  const std::string& k = recipe.kind;
  if (k == "place") return Place(recipe);
  if (k == "emblemcard") return EmblemCard(recipe);
  if (k == "badge") return Badge(recipe);
  if (k == "dealbutton") return DealButton(recipe);
  if (k == "glyph") return Glyph(recipe);
  if (k == "digitbacking") return DigitBacking(recipe);
  if (k == "star") return Star(recipe);
  if (k == "palette") return Palette(recipe);
  if (k == "meter") return Meter(recipe);
  if (k == "softpanel") return SoftPanel(recipe);
  if (k == "seaside") return Seaside(recipe);
  if (k == "standing") return Standing(recipe);
  // The card games' kinds draw here too; their first cel is the picture.
  // border=N draws them N pixels smaller inside a clear frame (cards keep a
  // clear pixel all round); cel=N takes that cel instead (a button's states).
  const int32_t border = recipe.Int("border", 0);
  const int32_t cel = recipe.Int("cel", 0);
  Recipe inner = recipe;
  inner.keys.erase("border");
  inner.keys.erase("cel");
  const auto [w, h] = recipe.Size("size", {0, 0});
  if (border < 0 || (border && (w <= 2 * border || h <= 2 * border))) RecipeError(recipe, "border does not fit");
  if (border) inner.keys["size"] = std::to_string(w - 2 * border) + "x" + std::to_string(h - 2 * border);
  const Loops loops = DrawPicture(inner, {}, nullptr);
  if (loops.empty() || loops[0].empty()) RecipeError(recipe, "draws no picture");
  if (cel < 0 || cel >= static_cast<int32_t>(loops[0].size())) RecipeError(recipe, "has no such cel");
  const CelPicture& drawn = loops[0][static_cast<size_t>(cel)];
  if (!border) return drawn;
  CelPicture framed{w, h, 0, 0, std::vector<uint32_t>(static_cast<size_t>(w) * h, 0)};
  for (int32_t y = 0; y < drawn.height; ++y)
    std::copy_n(&drawn.pixels[static_cast<size_t>(y) * drawn.width], drawn.width,
                &framed.pixels[static_cast<size_t>(y + border) * w + border]);
  return framed;
}

}  // namespace

}  // namespace imagegen
