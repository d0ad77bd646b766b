/*
 * Paints the animated decorations of a win, from fireworks, confetti and banners to trophies,
 * curtains and the high-score board. The entry point reads the settings shared by all parts from
 * the recipe, then picks one branch by the recipe's "part". Each branch hands a painter to a local
 * helper that renders it once per cel, passing the cel's index and its progress from 0 to 1. The
 * painters build their pictures from the small drawing helpers above them. Scatter comes from
 * hashes of the recipe's seed, not from a running random state, so a recipe yields the same cels
 * each time and a piece keeps its place from cel to cel.
 */
#include "tools/imagegen/celebrationart.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tools/imagegen/materials.h"

namespace imagegen {

namespace {


using Points = std::vector<std::pair<double, double>>;

// Reads "colours" as a list of #RRGGBB items, opaque since Rgb sets the alpha.
std::vector<Colour> Colours(const Recipe& r) {
  std::vector<Colour> out;
  for (const std::string& item : r.List("colours")) {
    if (item.size() != 7 || item[0] != '#') RecipeError(r, "colours takes #RRGGBB items: " + item);
    out.push_back(Rgb(static_cast<uint32_t>(std::strtoul(item.c_str() + 1, nullptr, 16))));
  }
  // The fallback keeps the list from being empty, which the painters rely on: they take colours[0]
  // or an index modulo the list's size.
  if (out.empty()) out = {Rgb(0xF7E08E), Rgb(0xE8505B), Rgb(0x5BC0EB), Rgb(0x9BC53D), Rgb(0xFDE74C), Rgb(0xC879FF)};
  return out;
}

// A five-pointed star.
Shape Star(double cx, double cy, double outer, double inner, double turn = 0) {
  // Ten corners 36 degrees apart alternate between the outer and inner radius. Because y grows
  // downward, starting at -90 degrees puts the first tip straight up when turn is 0.
  Points pts;
  for (int i = 0; i < 10; ++i) {
    const double a = turn - kPi / 2 + i * kPi / 5;
    const double rr = i % 2 ? inner : outer;
    pts.emplace_back(cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  return Polygon(pts);
}

// A soft round light.
void Glow(Canvas& c, double cx, double cy, double radius, Colour colour, double strength) {
  // Alpha falls with the square of the closeness to the centre, so the light has no visible rim:
  // at strength 0.9 it is 230 in the middle and 57 at half the radius. Strength must stay in 0..1,
  // since the product is cast to an unsigned alpha.
  c.Draw(Circle(cx, cy, radius), [=](double x, double y) {
    const double d = std::hypot(x - cx, y - cy) / radius;
    const double t = std::max(0.0, 1 - d);
    return WithAlpha(colour, static_cast<uint32_t>(std::lround(255 * strength * t * t)));
  });
}

// One firework burst at progress t (0 the first spark, 1 the last embers).
void Burst(Canvas& c, double cx, double cy, double radius, double t, Colour colour, uint32_t seed) {
  // Callers may pass a negative t for a burst that has not started yet; it then draws nothing.
  if (t < 0 || t > 1) return;
  // 18 to 25 rays, depending on the seed.
  const int rays = 18 + static_cast<int>(seed % 8);
  // The square root makes the sparks shoot out fast and then slow down: at t = 0.25 they have
  // already covered half the radius.
  const double reach = radius * std::sqrt(t);
  // The last embers stay faintly lit, so no cel is ever empty.
  const double fade = t < 0.6 ? 1.0 : std::max(0.15, 1 - (t - 0.6) / 0.4);
  // The opening flash fades out over the first quarter. The condition also keeps the strength
  // passed to Glow above zero.
  if (t < 0.25) Glow(c, cx, cy, radius * 0.5, Rgb(0xFFF6D0), 0.9 * (1 - t * 4));
  for (int i = 0; i < rays; ++i) {
    // The hashes depend on the ray and the seed but not on t, so a ray keeps its direction and
    // relative length through all cels. The different second arguments, 3 and 7, keep the two
    // values unrelated.
    const double a = 2 * kPi * i / rays + Hash01(i, 3, seed) * 0.2;
    const double far = reach * (0.85 + 0.15 * Hash01(i, 7, seed));
    // The last term lets the spark sag as it ages, by up to a quarter of the radius. The tail
    // point gets no such drop, so the streaks tip downward toward the end.
    const double x = cx + far * std::cos(a), y = cy + far * std::sin(a) + radius * 0.25 * t * t;
    // The streak is a quarter of the radius long; early on, when the spark is nearer than that, it
    // starts at the centre instead of behind it.
    const double tail = std::max(0.0, far - radius * 0.25);
    const double tx = cx + tail * std::cos(a), ty = cy + tail * std::sin(a);
    c.Draw(Stroke(tx, ty, x, y, 1.6), WithAlpha(colour, static_cast<uint32_t>(150 * fade)));
    c.Draw(Circle(x, y, 2.6), WithAlpha(Mix(colour, Rgb(0xFFFFFF), 0.5), static_cast<uint32_t>(255 * fade)));
  }
}

// A playing card standing upright, with a suit in its middle; bend tilts it.
void Card(Canvas& c, double cx, double cy, double h, double angle, const std::string& suit) {
  // Painted back to front: an offset shadow, the white card, a cream layer and a smaller white
  // one, which leaves the cream as a thin border line. The suit gets no angle, so it stays upright
  // however far the card is turned.
  const double w = h * 0.7;
  c.Draw(Polygon(TurnedRect(cx + 2, cy + 3, w, h, angle)), Argb(70, 0, 0, 0));
  c.Draw(Polygon(TurnedRect(cx, cy, w, h, angle)), Rgb(0xFFFDF6));
  c.Draw(Polygon(TurnedRect(cx, cy, w - 4, h - 4, angle)), Rgb(0xF4EBD6));
  c.Draw(Polygon(TurnedRect(cx, cy, w - 8, h - 8, angle)), Rgb(0xFFFDF6));
  DrawIcon(c, suit, cx, cy, h * 0.42, Solid(IsRedSuit(suit) ? kRed : kInk));
}

// These strings double as the icon names given to DrawIcon and the names IsRedSuit tests.
const char* const kSuits[4] = {"spade", "heart", "club", "diamond"};

// A red velvet drape with gold trim; horizontal for the valance.
void Drape(Canvas& c, double x0, double y0, double x1, double y1, bool valance) {
  // Folds are a sine across x, repeating every 80 units on a valance and every 44 on a side drape.
  // A side drape also darkens toward its foot; the max keeps a drape of no height from dividing by
  // zero.
  const Colour red = Rgb(0x9E1B2A);
  c.Draw(Rect(x0, y0, x1, y1), [=](double x, double y) {
    const double fold = valance ? std::sin((x - x0) / 40 * kPi) : std::sin((x - x0) / 22 * kPi);
    return Shade(red, 0.25 * fold - (valance ? 0 : 0.15 * (y - y0) / std::max(1.0, y1 - y0)));
  });
  if (valance) {
    // One scallop per 80 units matches the valance's fold length. Each is centred on y1 and so
    // hangs 14 units below it, which the caller must leave room for.
    for (double x = x0; x < x1; x += 80) c.Draw(Ellipse(x + 40, y1, 40, 14), Shade(red, -0.1));
    c.Draw(Rect(x0, y1 - 8, x1, y1 - 3), kGold);
  } else {
    c.Draw(Rect(x1 - 6, y0, x1 - 2, y1), kGold);
  }
}

// Draws a cup of height h whose foot stands at top + h. Shine runs from 0 to 1 and moves a slanted
// white band from left to right.
void Trophy(Canvas& c, double cx, double top, double h, double shine) {
  const Paint gold = [=](double x, double y) {
    // A bell curve around the band's middle line, which at the rim lies at cx - 0.6h for shine 0
    // and cx + 0.6h for shine 1. The rim reaches only 0.31h to each side, so at both ends the band
    // is off the cup and 0.5 puts it across the middle.
    const double band = std::exp(-std::pow((x - cx + h * 0.6 - shine * h * 1.2 - (y - top) * 0.3) / (h * 0.08), 2));
    return Mix(Vertical(kGoldLight, kGoldDark, top, top + h)(x, y), Rgb(0xFFFFFF), band * 0.8);
  };
  const double w = h * 0.62;
  // The handles come first so that the cup covers their inner parts and only the outer curves
  // show.
  c.Draw(Ellipse(cx - w * 0.55, top + h * 0.22, w * 0.16, h * 0.13), kGoldDark);
  c.Draw(Ellipse(cx + w * 0.55, top + h * 0.22, w * 0.16, h * 0.13), kGoldDark);
  c.Draw(Polygon({{cx - w / 2, top}, {cx + w / 2, top}, {cx + w * 0.3, top + h * 0.42}, {cx + w * 0.08, top + h * 0.55},
                  {cx + w * 0.08, top + h * 0.72}, {cx + w * 0.3, top + h * 0.8}, {cx - w * 0.3, top + h * 0.8},
                  {cx - w * 0.08, top + h * 0.72}, {cx - w * 0.08, top + h * 0.55}, {cx - w * 0.3, top + h * 0.42}}),
         gold);
  c.Draw(RoundRect(cx - w * 0.42, top + h * 0.8, cx + w * 0.42, top + h, 4), Wood(Rgb(0x4A2C14), 5, 0.3));
  c.Draw(Star(cx, top + h * 0.24, h * 0.1, h * 0.045), Rgb(0xFFF6D0));
}

void Balloon(Canvas& c, double cx, double cy, double r, Colour colour) {
  // The string ends 2.6 radii below the centre, which can lie past the picture's bottom: in a 200
  // x 200 balloon picture r is 60 and cy is 60, so it runs to 216 and off the edge.
  c.Draw(Stroke(cx, cy + r * 1.15, cx + r * 0.2, cy + r * 2.6, 1.2), Argb(200, 0x50, 0x50, 0x50));
  c.Draw(Ellipse(cx, cy, r * 0.86, r), [=](double x, double y) {
    // The highlight is centred up and to the left, half white at its middle and gone half a radius
    // away.
    return Mix(colour, Rgb(0xFFFFFF), std::max(0.0, 0.5 - std::hypot(x - cx + r * 0.3, y - cy + r * 0.35) / r));
  });
  c.Draw(Polygon({{cx - 4, cy + r + 6}, {cx + 4, cy + r + 6}, {cx, cy + r - 2}}), Shade(colour, -0.2));
}

// Both ends are included: five cels give 0, 0.25, 0.5, 0.75 and 1. A single cel counts as
// finished, so a still picture shows the end state, and the division by zero is avoided.
double Progress(int i, int cels) { return cels > 1 ? static_cast<double>(i) / (cels - 1) : 1.0; }

}  // namespace

// Returns one loop holding all cels of the chosen part, or reports a recipe error for a part it
// doesn't know.
Loops DrawCelebration(const Recipe& r) {
  const std::string part = r.Str("part");
  // Plain names, not a structured binding: clang before 16 cannot capture one.
  const std::pair<int32_t, int32_t> size = r.Size("size", {200, 200});
  const int32_t w = size.first, h = size.second;
  const int cels = std::max(1, r.Int("cels", 1));
  const int ox = r.Int("x", 0), oy = r.Int("y", 0);
  const uint32_t seed = static_cast<uint32_t>(r.Int("seed", 1));
  // Parsed before the part is chosen, so a malformed colour is an error even for parts that use
  // none.
  const std::vector<Colour> colours = Colours(r);
  const std::string text = r.Str("text");
  std::vector<CelPicture> out;
  // Runs the painter once per cel, in order, with the recipe's offset on each. The lambdas capture
  // the loop index and the branches' locals by reference, so this relies on Render calling the
  // painter before it returns.
  auto each = [&](const std::function<void(Canvas&, double, double, int, double)>& draw) {
    for (int i = 0; i < cels; ++i)
      out.push_back(Render(w, h, 2, [&](Canvas& c, double cw, double ch) { draw(c, cw, ch, i, Progress(i, cels)); },
                           ox, oy));
  };

  if (part == "fireworks") {
    // Several bursts, one after another, over the same sky.
    const int bursts = std::max(1, r.Int("bursts", 3));
    each([&](Canvas& c, double cw, double ch, int, double t) {
      for (int b = 0; b < bursts; ++b) {
        // Starts are spread over the first 0.6 of the loop and a burst lasts 0.45. Three bursts
        // start at 0, 0.2 and 0.4 and end at 0.45, 0.65 and 0.85. Before its start a burst gets a
        // negative t and is skipped; after its end t stays at 1, which keeps its embers.
        const double start = 0.6 * b / bursts;
        const double cx = cw * (0.2 + 0.6 * Hash01(b, 1, seed)), cy = ch * (0.25 + 0.4 * Hash01(b, 2, seed));
        Burst(c, cx, cy, std::min(cw, ch) * 0.35, std::min(1.0, (t - start) / 0.45), colours[static_cast<size_t>(b) % colours.size()],
              seed + static_cast<uint32_t>(b));
      }
    });
  } else if (part == "burst") {
    // One burst; with hold= its last cels keep blinking embers alive.
    const int hold = r.Int("hold", 0);
    each([&](Canvas& c, double cw, double ch, int i, double) {
      // The cels before the hold grow the burst, and the rest alternate between two fixed moments.
      // With 20 cels and hold=6, cels 0 to 13 grow, then cel 14 shows t = 0.55 and cel 15 t =
      // 0.65. The max covers a hold as long as the loop, which would divide by zero.
      const int grow = std::max(1, cels - hold);
      double t = std::min(1.0, static_cast<double>(i) / grow);
      if (i >= grow) t = 0.55 + 0.1 * (i % 2);
      // The colour moves on every seven cels.
      Burst(c, cw / 2, ch / 2, std::min(cw, ch) * 0.45, t, colours[static_cast<size_t>(i / 7) % colours.size()], seed);
    });
  } else if (part == "confetti") {
    const int pieces = r.Int("pieces", 70);
    each([&](Canvas& c, double cw, double ch, int i, double t) {
      for (int k = 0; k < pieces; ++k) {
        // Adding k to the phase makes the pieces sway out of step with each other.
        const double x = cw * Hash01(k, 1, seed) + 20 * std::sin(t * 6 + k);
        // Pieces start in the upper half and fall 0.8 to 1.2 picture heights; fmod brings those
        // that leave the bottom back in at the top.
        const double y = std::fmod(ch * Hash01(k, 2, seed) * 0.5 + t * ch * (0.8 + 0.4 * Hash01(k, 3, seed)), ch);
        const double angle = t * 9 * (Hash01(k, 4, seed) - 0.5) + k;
        // The changing height, 5 to 8 units, makes a flat piece seem to flutter.
        c.Draw(Polygon(TurnedRect(x, y, 9, 5 + 3 * std::abs(std::sin(angle + i)), angle)),
               colours[static_cast<size_t>(k) % colours.size()]);
      }
    });
  } else if (part == "vignette") {
    // A dusk that darkens the table's edges so the celebration stands out.
    each([&](Canvas& c, double cw, double ch, int, double) {
      c.Fill([=](double x, double y) {
        // Distances are in half picture sizes, so the dusk follows the picture's proportions. The
        // middle is clear, halfway out the alpha is 43, and the clamp holds the corners at the
        // same 170 as the edge centres.
        const double dx = (x - cw / 2) / (cw / 2), dy = (y - ch / 2) / (ch / 2);
        const double d = std::min(1.0, std::sqrt(dx * dx + dy * dy));
        return Argb(static_cast<uint32_t>(std::lround(170 * d * d)), 0x08, 0x06, 0x18);
      });
    });
  } else if (part == "banner") {
    // A ribbon that unrolls from the middle; its plate carries the text (or
    // is left for the winner's name).
    each([&](Canvas& c, double cw, double ch, int, double t) {
      // The ribbon starts at 0.15 of its width and is fully open at t = 0.85, the same moment at
      // which the text and plate below appear. Change these numbers together.
      const double half = cw / 2 * std::min(1.0, 0.15 + t);
      const double cy = ch / 2;
      const double bh = std::min(ch * 0.8, 70.0);
      // The notched tails sit 10 units lower and go first: they reach 60 units inward while the
      // front ribbon starts at 40, so it hides their inner ends.
      c.Draw(Polygon({{cw / 2 - half, cy - bh / 2 + 10}, {cw / 2 - half + 30, cy}, {cw / 2 - half, cy + bh / 2 + 10},
                      {cw / 2 - half + 60, cy + bh / 2 + 10}, {cw / 2 - half + 60, cy - bh / 2 + 10}}),
             Shade(kRed, -0.25));
      c.Draw(Polygon({{cw / 2 + half, cy - bh / 2 + 10}, {cw / 2 + half - 30, cy}, {cw / 2 + half, cy + bh / 2 + 10},
                      {cw / 2 + half - 60, cy + bh / 2 + 10}, {cw / 2 + half - 60, cy - bh / 2 + 10}}),
             Shade(kRed, -0.25));
      c.Draw(RoundRect(cw / 2 - half + 40, cy - bh / 2, cw / 2 + half - 40, cy + bh / 2, 6),
             Vertical(Shade(kRed, 0.2), Shade(kRed, -0.1), cy - bh / 2, cy + bh / 2));
      c.Draw(RoundFrame(cw / 2 - half + 40, cy - bh / 2, cw / 2 + half - 40, cy + bh / 2, 6, 2.5), kGold);
      if (!text.empty() && t >= 0.85)
        c.Text(text, cw / 2, cy + bh * 0.18, bh * 0.45, Solid(kGoldLight), true, 1, true);
      // The plate under the ribbon that the winner's name is written on.
      if (r.Int("plate", 0) && t >= 0.85) {
        // Placed in fixed units from the bottom middle, not scaled with the picture, so a name
        // written over it must use the same offsets.
        c.Draw(RoundRect(cw / 2 - 78, ch - 68, cw / 2 + 78, ch - 38, 5), kGold);
        c.Draw(RoundRect(cw / 2 - 74, ch - 65, cw / 2 + 74, ch - 41, 4), kCream);
      }
    });
  } else if (part == "trophy") {
    // A cup with a shine that sweeps across it; the plate below holds the
    // winner's name.
    each([&](Canvas& c, double cw, double ch, int, double t) {
      Glow(c, cw / 2, ch * 0.4, cw * 0.5, Rgb(0xFFF1B0), 0.45);
      // Progress serves as the shine, so a single cel, with t = 1, shows the cup without a band.
      // At height 200 the foot ends at 20 + 144 = 164, just where the plate starts.
      Trophy(c, cw / 2, ch * 0.1, ch * 0.72, t);
      if (r.Int("plate", 0)) {
        c.Draw(RoundRect(cw / 2 - 80, ch - 36, cw / 2 + 80, ch - 2, 6), Wood(Rgb(0x4A2C14), 9, 0.3));
        c.Draw(RoundRect(cw / 2 - 72, ch - 31, cw / 2 + 72, ch - 7, 4), Vertical(kGoldLight, kGold, ch - 31, ch - 7));
      }
    });
  } else if (part == "riser") {
    // The stage's trophy: cels 0 to 3 rise into light, 4 and 5 and 7 and 8
    // shine in turn, 6 glows brightest.
    each([&](Canvas& c, double cw, double ch, int i, double) {
      const double glow = i <= 3 ? i / 3.0 : (i == 4 || i == 7) ? 0.8 : i == 6 ? 1.0 : 0.6;
      Glow(c, cw / 2, ch * 0.45, cw * 0.55, Rgb(0xFFF1B0), 0.55 * glow);
      // The shine repeats every three cels, crossing the cup's middle on cels 1, 4 and 7.
      Trophy(c, cw / 2, ch * 0.12, ch * 0.75, (i % 3) / 2.0);
      if (i == 5 || i == 8)
        for (int k = 0; k < 6; ++k)
          c.Draw(Star(cw * Hash01(k, i, seed), ch * 0.6 * Hash01(k, i + 1, seed), 7, 3), Rgb(0xFFF6D0));
    });
  } else if (part == "drape") {
    const std::string side = r.Str("side", "left");
    each([&](Canvas& c, double cw, double ch, int, double) {
      if (side == "top")
        Drape(c, 0, 0, cw, ch * 0.8, true);
      else if (side == "left")
        Drape(c, 0, 0, cw, ch, false);
      else
        Drape(c, 0, 0, cw, ch, false);
    });
  } else if (part == "rocket") {
    each([&](Canvas& c, double cw, double ch, int i, double) {
      const double cx = cw / 2;
      c.Draw(Stroke(cx, ch * 0.45, cx, ch, 3), Wood(Rgb(0x8A5A2B), 3, 0.3));
      c.Draw(RoundRect(cx - 9, ch * 0.12, cx + 9, ch * 0.5, 4), Vertical(kRed, Shade(kRed, -0.3), 0, ch * 0.5));
      c.Draw(Polygon({{cx - 11, ch * 0.14}, {cx + 11, ch * 0.14}, {cx, 0}}), kGold);
      // Drawn last so the flame lies over the casing and stick; its radius flickers between 14 and
      // 18.
      Glow(c, cx, ch * 0.55, 14 + 4 * (i % 2), Rgb(0xFFB040), 0.9);
    });
  } else if (part == "walker") {
    // A playing card that walks: cels 0 to 21 step, 22 to 28 turn a
    // somersault.
    each([&](Canvas& c, double cw, double ch, int i, double) {
      const double cx = cw / 2, body = ch * 0.62;
      if (i >= 22) {
        // Seven equal steps of a full turn: cel 22 is upright and cel 28 is six sevenths round, so
        // an upright cel completes the roll.
        const double a = 2 * kPi * (i - 22) / 7.0;
        Card(c, cx, ch / 2, body, a, "heart");
        return;
      }
      // A stride takes four cels: 0, 0.5, 0, -0.5. The legs use it with opposite signs, and so do
      // the arms.
      const double swing = std::sin(i * kPi / 2) * 0.5;
      // This is the card's bottom edge, as the card's centre is raised by the same 4 units.
      const double hip = ch / 2 + body / 2 - 4;
      for (int leg = 0; leg < 2; ++leg) {
        const double s = leg ? swing : -swing;
        c.Draw(Stroke(cx - 8 + leg * 16, hip, cx - 8 + leg * 16 + s * 20, ch - 6, 4), kInk);
      }
      c.Draw(Stroke(cx - body * 0.35, ch / 2, cx - body * 0.6, ch / 2 - 10 + swing * 14, 3.5), kInk);
      c.Draw(Stroke(cx + body * 0.35, ch / 2, cx + body * 0.6, ch / 2 - 10 - swing * 14, 3.5), kInk);
      Card(c, cx, ch / 2 - 4, body, 0.05 * swing, "heart");
      c.Draw(Circle(cx - 8, ch / 2 - body * 0.28, 3), kInk);
      c.Draw(Circle(cx + 8, ch / 2 - body * 0.28, 3), kInk);
    });
  } else if (part == "balloon") {
    each([&](Canvas& c, double cw, double ch, int, double) {
      Balloon(c, cw / 2, ch * 0.3, std::min(cw * 0.5, ch * 0.3), colours[seed % colours.size()]);
    });
  } else if (part == "streamer") {
    // A paper streamer that waves as its cels go back and forth.
    each([&](Canvas& c, double cw, double ch, int, double t) {
      Points left, right;
      for (int k = 0; k <= 20; ++k) {
        const double y = ch - ch * k / 20.0;
        // The sway grows with k from nothing at the bottom, so the streamer stays fixed there and
        // swings widest at the top.
        const double x = cw / 2 + std::sin(k * 0.7 + t * kPi + seed) * cw * 0.3 * k / 20.0;
        left.emplace_back(x - 4, y);
        right.emplace_back(x + 4, y);
      }
      Points ribbon(left.begin(), left.end());
      // The right side is added from top to bottom, so the outline runs up one side and down the
      // other. In the same order as the left it would cross itself and the fill would break up.
      ribbon.insert(ribbon.end(), right.rbegin(), right.rend());
      c.Draw(Polygon(ribbon), colours[seed % colours.size()]);
    });
  } else if (part == "slide") {
    // One picture of the winner's album: a card suit on a coloured plate
    // with a caption.
    each([&](Canvas& c, double cw, double ch, int, double) {
      // The seed picks both the plate's colour and the suit, so slides with successive seeds
      // differ in both.
      const Colour base = colours[seed % colours.size()];
      c.Draw(RoundRect(0, 0, cw, ch, 10), Vertical(Shade(base, 0.2), Shade(base, -0.3), 0, ch));
      c.Draw(RoundFrame(0, 0, cw, ch, 10, 4), kGold);
      Card(c, cw / 2, ch * 0.42, ch * 0.55, -0.08, kSuits[seed % 4]);
      if (!text.empty()) c.Text(text, cw / 2, ch * 0.9, ch * 0.11, Solid(kCream), true, 1, true);
    });
  } else if (part == "album") {
    // The album: its frame (a ring with an open middle) or its cover.
    const bool cover = r.Int("cover", 0) != 0;
    each([&](Canvas& c, double cw, double ch, int, double) {
      if (cover) {
        c.Draw(RoundRect(40, 30, cw - 40, ch - 30, 8), Vertical(Rgb(0x2E4A7A), Rgb(0x18263F), 30, ch - 30));
        DrawIcon(c, "star", cw / 2, ch * 0.42, 90, Solid(kGold));
        if (!text.empty()) c.Text(text, cw / 2, ch * 0.75, 30, Solid(kGoldLight), true, 1, true);
      } else {
        c.Draw(RoundFrame(0, 0, cw, ch, 14, 40), Wood(Rgb(0x5A3418), 11, 0.4));
        // The gold ring's sides cover 36 to 40 units, ending flush with the wood's inner edge.
        c.Draw(RoundFrame(36, 26, cw - 36, ch - 26, 8, 4), kGold);
      }
    });
  } else if (part == "wipe") {
    // A ring of sparkles that closes in and opens again: the change of
    // pictures happens behind it.
    each([&](Canvas& c, double cw, double ch, int, double t) {
      // k rises from 0 to 1 at the middle of the loop and falls back. The ring's radius follows it
      // from 0.6 down to 0.09 of the longer side while the backdrop darkens to alpha 230.
      const double k = 1 - std::abs(2 * t - 1);
      const double rr = std::max(cw, ch) * 0.6 * (1 - k * 0.85);
      c.Draw(Circle(cw / 2, ch / 2, std::max(cw, ch)), Argb(static_cast<uint32_t>(230 * k), 0x10, 0x10, 0x28));
      for (int s = 0; s < 16; ++s) {
        const double a = 2 * kPi * s / 16 + t * 2;
        c.Draw(Star(cw / 2 + rr * 0.55 * std::cos(a), ch / 2 + rr * 0.55 * std::sin(a), 12, 5, a),
               colours[static_cast<size_t>(s) % colours.size()]);
      }
    });
  } else if (part == "flower") {
    // A flower of light: its petals open over the cels, turning slowly.
    const int petals = r.Int("petals", 8);
    each([&](Canvas& c, double cw, double ch, int, double t) {
      // The flower is fully open at about t = 0.71 and from then on only turns.
      const double cx = cw / 2, cy = ch / 2, reach = std::min(cw, ch) * 0.42 * std::min(1.0, t * 1.4);
      for (int ring = 0; ring < 3; ++ring) {
        const double rr = reach * (1 - ring * 0.28);
        for (int p = 0; p < petals; ++p) {
          const double a = 2 * kPi * p / petals + t * 1.5 + ring * 0.4;
          // The petals' centres circle round, but the ellipses themselves stay level.
          c.Draw(Ellipse(cx + rr * 0.5 * std::cos(a), cy + rr * 0.5 * std::sin(a), rr * 0.5, rr * 0.18),
                 WithAlpha(colours[static_cast<size_t>(ring) % colours.size()], 170));
        }
      }
      // At t = 0 the petals have no size, so the minimum radius of 10 gives the first cel
      // something to show and keeps Glow from dividing by zero.
      Glow(c, cx, cy, std::max(10.0, reach * 0.5), Rgb(0xFFF6D0), 0.9);
    });
  } else if (part == "glow") {
    each([&](Canvas& c, double cw, double ch, int i, double) {
      Glow(c, cw / 2, ch / 2, std::min(cw, ch) / 2 * (0.9 + 0.1 * (i % 2)), colours[0], 0.6);
    });
  } else if (part == "stars") {
    // Twinkling stars: each cel lights a different few.
    const int count = r.Int("count", 30);
    each([&](Canvas& c, double cw, double ch, int i, double) {
      for (int k = 0; k < count; ++k) {
        // Each star has its own phase and never goes out: its alpha runs from 120 to 255 and its
        // size is at least 4.
        const double lit = 0.5 + 0.5 * std::sin(i * 1.3 + k * 2.1);
        const double s = 4 + 6 * lit * Hash01(k, 5, seed);
        c.Draw(Star(cw * Hash01(k, 1, seed), ch * Hash01(k, 2, seed), s, s * 0.4),
               WithAlpha(colours[static_cast<size_t>(k) % colours.size()], static_cast<uint32_t>(120 + 135 * lit)));
      }
    });
  } else if (part == "title") {
    // A word that grows into place with a glow behind it.
    each([&](Canvas& c, double cw, double ch, int, double t) {
      // Full size is reached at t = 0.83. The baseline's drop below the middle scales along with
      // the letters, which keeps the word centred while it grows.
      const double grow = 0.3 + 0.7 * std::min(1.0, t * 1.2);
      Glow(c, cw / 2, ch / 2, cw * 0.45 * grow, Rgb(0xFFE9A0), 0.5);
      c.Text(text, cw / 2 + 2, ch / 2 + ch * 0.16 * grow + 2, ch * 0.42 * grow, Solid(Argb(120, 0, 0, 0)), true, 1, true);
      c.Text(text, cw / 2, ch / 2 + ch * 0.16 * grow, ch * 0.42 * grow, Vertical(kGoldLight, kGold, 0, ch), true, 1, true);
    });
  } else if (part == "march") {
    // The four suits marching in a row, hopping in turn.
    each([&](Canvas& c, double cw, double ch, int i, double) {
      for (int s = 0; s < 4; ++s) {
        // Neighbours alternate: spade and club are down on even cels while heart and diamond are
        // up, and the reverse on odd ones.
        const double hop = ((i + s) % 2) * 10;
        Card(c, cw * (0.15 + 0.23 * s), ch * 0.55 - hop, ch * 0.6, ((i + s) % 2 ? 0.1 : -0.1), kSuits[s]);
      }
    });
  } else if (part == "spotlight") {
    // A cone of light that sweeps from left to right over the cels.
    each([&](Canvas& c, double cw, double ch, int, double t) {
      const double tx = cw * (0.2 + 0.6 * t);
      // The top of the beam stays fixed while its foot travels from 0.2 to 0.8 of the width; alpha
      // rises from 40 at the top to 120 at the foot.
      c.Draw(Polygon({{cw / 2 - 10, 0}, {cw / 2 + 10, 0}, {tx + 90, ch}, {tx - 90, ch}}), [=](double, double y) {
        return Argb(static_cast<uint32_t>(40 + 80 * y / ch), 0xFF, 0xF4, 0xC8);
      });
      c.Draw(Ellipse(tx, ch - 30, 100, 26), Argb(120, 0xFF, 0xF4, 0xC8));
    });
  } else if (part == "star") {
    // A big star that lights up cel by cel.
    each([&](Canvas& c, double cw, double ch, int, double t) {
      Glow(c, cw / 2, ch / 2, std::min(cw, ch) * 0.5, Rgb(0xFFF1B0), 0.3 + 0.5 * t);
      c.Draw(Star(cw / 2, ch / 2, std::min(cw, ch) * 0.4, std::min(cw, ch) * 0.17),
             Mix(Rgb(0x806A30), kGoldLight, t));
    });
  } else if (part == "cardhouse") {
    // One storey of a house of cards: its cards lean in one pair at a time.
    const int storey = r.Int("storey", 0);
    const int pairs = std::max(1, r.Int("pairs", 3));
    each([&](Canvas& c, double cw, double ch, int i, double) {
      // Storeys are 64 units apart although the cards are 70 high, so they overlap slightly. All
      // are measured from the picture's bottom, so pictures of equal height line up when laid over
      // each other.
      const double cardH = 70, baseY = ch - 20 - storey * 64;
      const double rowW = pairs * 56.0;
      // Cel i shows i + 1 pairs, so a complete row needs at least as many cels as pairs.
      for (int p = 0; p < pairs && p <= i; ++p) {
        // Pairs are 56 units apart and the row is centred: three pairs stand at -56, 0 and 56 from
        // the middle.
        const double cx = cw / 2 - rowW / 2 + 28 + p * 56;
        Card(c, cx - 12, baseY - cardH / 2, cardH, 0.3, kSuits[(p + storey) % 4]);
        Card(c, cx + 12, baseY - cardH / 2, cardH, -0.3, kSuits[(p + storey + 1) % 4]);
      }
      if (r.Int("crown", 0)) c.Draw(Star(cw / 2, baseY - 30, 26 * std::min(1.0, (i + 1.0) / cels), 11), kGold);
    });
  } else if (part == "board") {
    // The board of high scores: a deep blue plate in a gold frame, under
    // white rows; its title's ribbon (ribbon=1) a darker band along the top.
    const bool ribbon = r.Int("ribbon", 0) != 0;
    each([&](Canvas& c, double cw, double ch, int, double) {
      const Colour top = ribbon ? Rgb(0x1C2C40) : Rgb(0x86ACD2), bottom = ribbon ? Rgb(0x101A28) : Rgb(0x5F88B2);
      c.Draw(RoundRect(0, 0, cw, ch, 12), Vertical(top, bottom, 0, ch));
      c.Draw(RoundFrame(0, 0, cw, ch, 12, ribbon ? 3 : 6), Vertical(kGoldLight, kGoldDark, 0, ch));
      // At alpha 22 of 255 the suits are only a faint pattern behind the rows; the ribbon does
      // without them.
      if (!ribbon)
        for (int s = 0; s < 4; ++s)
          DrawIcon(c, kSuits[s], cw * (0.2 + 0.2 * s), ch * 0.55, ch * 0.3, Solid(Argb(22, 255, 255, 255)));
    });
  } else {
    RecipeError(r, "unknown celebration part " + part);
  }
  return {out};
}

}  // namespace imagegen
