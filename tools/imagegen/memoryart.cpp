/*
 * Draws one cel or a row of cels for each part of a memory game. DrawMemory reads the size and the
 * part name, then hands the recipe to a single drawer, which reads its remaining settings, renders
 * its cels in order and returns them as one loop. The card faces start from Blank, and the plates
 * and choice buttons share PlateBody. Nothing is kept between calls, so a picture depends on its
 * recipe alone.
 */
#include "tools/imagegen/memoryart.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/imagegen/materials.h"

namespace imagegen {

namespace {

// kIcons and kBright are both indexed by cel in set 0, so each must hold this many entries.
constexpr int kPairPictures = 18;

// The order matters: set 2 uses just the first nine icons and set 3 the first six.
const char* const kIcons[] = {"heart", "spade", "diamond", "club", "fish",  "crown",  "star",   "dice",  "chip",
                              "gear",  "bolt",  "fan",     "swords", "peg", "person", "cards", "question", "check"};
const Colour kBright[] = {Rgb(0xC0262D), Rgb(0x1A1A1A), Rgb(0xE07A1F), Rgb(0x2E7D32), Rgb(0x1565C0), Rgb(0xB8860B),
                          Rgb(0x8E24AA), Rgb(0x00838F), Rgb(0x6D4C41), Rgb(0x546E7A), Rgb(0xF9A825), Rgb(0xAD1457),
                          Rgb(0x283593), Rgb(0x558B2F), Rgb(0xD84315), Rgb(0x4E342E), Rgb(0x00695C), Rgb(0x37474F)};

// The card: cream with a thin gold rule.
void Blank(Canvas& c, double w, double h, Colour fill) {
  // The fill is inset by one unit, so this darker shape stays visible as the card's edge.
  c.Draw(RoundRect(0, 0, w, h, 7), Rgb(0x9A9284));
  c.Draw(RoundRect(1, 1, w - 1, h - 1, 6), fill, Op::Copy);
  c.Draw(RoundFrame(4, 4, w - 4, h - 4, 4, 1.0), kGold);
}

// The icons of a pair picture of the set, with their ink and how many.
void PairPicture(Canvas& c, double w, double h, int set, int cel) {
  Blank(c, w, h, kCream);
  std::string icon;
  Colour ink = kNavy;
  int count = 1;
  // Cel 7 shows the difference: set 0 gives dice in kBright[7], set 1 dice in kBright[5], set 2 a
  // club in the darker ink, set 3 two diamonds.
  switch (set) {
    case 0:  // every picture its own shape and colour
      icon = kIcons[cel];
      ink = kBright[cel];
      break;
    case 1:  // its own shape, three colours
      icon = kIcons[cel];
      // Picks entries 0, 5 and 10 of kBright in turn, so neighbouring cels differ in colour.
      ink = kBright[(cel % 3) * 5];
      break;
    case 2:  // nine shapes in two close inks
      icon = kIcons[cel / 2];
      ink = cel % 2 ? Rgb(0x1C2C40) : Rgb(0x2C4C70);
      break;
    default:  // six shapes, one to three of them, one ink
      icon = kIcons[cel / 3];
      count = cel % 3 + 1;
      break;
  }
  // More icons are drawn smaller so that the row fits: on an 84 x 84 card one icon is 46.2 across
  // its scale, three are 22.7 each.
  const double s = std::min(w, h) * (count == 1 ? 0.55 : count == 2 ? 0.36 : 0.27);
  for (int k = 0; k < count; ++k) {
    // Centres the row whatever the count. Two icons sit 0.475 s either side of the middle; with
    // three, the middle one is raised and the outer two lowered by 0.3 s.
    const double cx = w / 2 + (k - (count - 1) / 2.0) * s * 0.95, cy = h / 2 + (count == 3 ? (k == 1 ? -s * 0.3 : s * 0.3) : 0);
    DrawIcon(c, icon, cx, cy, s, Solid(ink));
  }
}

// The wild designs: a gold card with rays and a star or a crown.
void WildPicture(Canvas& c, double w, double h, int design) {
  Blank(c, w, h, kGoldLight);
  for (int ray = 0; ray < 12; ++ray) {
    // Rays are 30 degrees apart and the second design is turned by 15, so its rays fall midway
    // between those of the first.
    const double a = ray * kPi / 6 + design * kPi / 12;
    c.Draw(Stroke(w / 2, h / 2, w / 2 + std::cos(a) * w * 0.42, h / 2 + std::sin(a) * h * 0.42, 2.2),
           WithAlpha(kGold, 200));
  }
  // Covers the inner ends of the rays, which leaves a clear ground for the icon; it has to come
  // after them.
  c.Draw(Circle(w / 2, h / 2, std::min(w, h) * 0.3), kCream);
  DrawIcon(c, design == 0 ? "star" : "crown", w / 2, h / 2, std::min(w, h) * 0.42, Solid(kRed));
}

Loops Faces(const Recipe& r, int32_t w, int32_t h) {
  // PairPicture treats every other value as set 3, so a mistyped set has to be stopped here.
  const int set = r.Int("set", 0);
  if (set < 0 || set > 3) RecipeError(r, "set= takes 0 to 3");
  std::vector<CelPicture> cels;
  for (int cel = 0; cel < kPairPictures + 2; ++cel)
    cels.push_back(Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
      if (cel < kPairPictures)
        PairPicture(c, cw, ch, set, cel);
      else
        WildPicture(c, cw, ch, cel - kPairPictures);
    }));
  return {cels};
}

// Cel 0 the back; cel 1 the back seen edge-on as the card turns.
Loops Back(const Recipe& r, int32_t w, int32_t h) {
  const Colour a = r.Col("colour", Rgb(0x1D4E9E)), b = r.Col("accent", kCream);
  // Built once and shared by both cels; the picture's number seeds it, so a rerun gives the same
  // pattern.
  const Paint pattern = Pattern(r.Str("style", "argyle"), a, b, r.Num("cell", 12), static_cast<uint32_t>(r.number));
  std::vector<CelPicture> cels;
  for (double squeeze : {1.0, 0.3})
    cels.push_back(Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
      // Keeps the card centred in a cel of unchanged size. At 84 wide, 0.3 gives x0 = 29.4 and x1
      // = 54.6. Sideways margins and corner radii shrink with squeeze, while the height stays
      // full.
      const double x0 = cw * (1 - squeeze) / 2, x1 = cw - x0;
      c.Draw(RoundRect(x0, 0, x1, ch, 7 * squeeze), Rgb(0x9A9284));
      c.Draw(RoundRect(x0 + 1, 1, x1 - 1, ch - 1, 6 * squeeze), kCream, Op::Copy);
      c.Draw(RoundRect(x0 + 5 * squeeze, 5, x1 - 5 * squeeze, ch - 5, 3.5 * squeeze), pattern, Op::Copy);
      c.Draw(RoundFrame(x0 + 5 * squeeze, 5, x1 - 5 * squeeze, ch - 5, 3.5 * squeeze, 1.0), kGold);
    }));
  return {cels};
}

// Two velvet drapes meeting in the middle, drawn back a step each cel.
Loops Curtain(const Recipe& r, int32_t w, int32_t h) {
  const int count = r.Int("cels", 8);
  // The opening is divided by count - 1, so a single cel would divide by zero.
  if (count < 2) RecipeError(r, "cels= takes 2 or more");
  const Colour velvet = r.Col("colour", Rgb(0x7A1020));
  std::vector<CelPicture> cels;
  for (int cel = 0; cel < count; ++cel)
    cels.push_back(Render(w, h, 2, [&](Canvas& c, double cw, double ch) {
      // Runs from 0 in the first cel to half the width in the last. With 8 cels at 640 wide, each
      // step is about 45.7.
      const double open = cw / 2 * cel / (count - 1);
      for (int side = 0; side < 2; ++side) {
        const double x0 = side ? cw / 2 + open : 0, x1 = side ? cw : cw / 2 - open;
        // In the last cel both drapes have no width left, and only the band across the top is
        // drawn.
        if (x1 - x0 < 1) continue;
        c.Draw(Rect(x0, 0, x1, ch), Solid(velvet));
        // Folds: darker stripes that crowd together as the drape gathers.
        const double fold = std::max(8.0, (x1 - x0) / 8);
        // A fold is an eighth of the drape's width, so the stripes move closer together as it
        // narrows; below 64 wide the minimum of 8 holds and there are fewer of them.
        for (double x = x0 + fold / 2; x < x1; x += fold)
          c.Draw(Rect(x, 0, x + fold * 0.3, ch), WithAlpha(Shade(velvet, -0.45), 150));
        c.Draw(Rect(x0, ch - 18, x1, ch - 10), kGold);
      }
      // Drawn after the drapes to cover their tops, at full width in every cel.
      c.Draw(Rect(0, 0, cw, 24), Solid(Shade(velvet, -0.3)));
      c.Draw(Rect(0, 22, cw, 26), kGold);
    }));
  return {cels};
}

// A translucent black sheet over the whole cel, with a centred plaque at most 480 wide.
Loops Peek(const Recipe& r, int32_t w, int32_t h) {
  const std::string text = r.Str("text", "Peek!");
  return {{Render(w, h, 2, [&](Canvas& c, double cw, double ch) {
    c.Fill(Solid(Argb(150, 0, 0, 0)));
    const double pw = std::min(cw * 0.7, 480.0), ph = 110;
    const double x0 = (cw - pw) / 2, y0 = (ch - ph) / 2;
    c.Draw(RoundRect(x0, y0, x0 + pw, y0 + ph, 12), Wood(kWood, 7));
    c.Draw(RoundRect(x0 + 7, y0 + 7, x0 + pw - 7, y0 + ph - 7, 8), Parchment(ph, 7), Op::Copy);
    c.Draw(RoundFrame(x0 + 7, y0 + 7, x0 + pw - 7, y0 + ph - 7, 8, 1.4), kGold);
    // Measures the text at 40 and scales it down to leave 24 free each side: text 540 wide on a
    // 480 plaque comes out at 32. The minimum of 1.0 keeps empty text from dividing by zero.
    const double size = std::min(40.0, 40.0 * (pw - 48) / std::max(1.0, c.TextWidth(text, 40, true, true)));
    c.Text(text, cw / 2, ch / 2 + size * 0.35, size, Solid(kNavy), true, 1, true);
  })}};
}

// A wooden plate with parchment and a line of text, placed at (x, y) of the
// screen (the picture places itself). Choice buttons: one plate a cel,
// pressed cels a shade darker and a pixel lower.
void PlateBody(Canvas& c, double pw, double ph, const std::string& text, double size, bool pressed,
               bool serif = true) {
  c.Draw(RoundRect(0, 0, pw, ph, 10), Wood(kWood, 7));
  c.Draw(RoundRect(5, 5, pw - 5, ph - 5, 7), Parchment(ph, 7), Op::Copy);
  if (pressed) c.Draw(RoundRect(5, 5, pw - 5, ph - 5, 7), Argb(50, 0, 0, 0));
  c.Draw(RoundFrame(5, 5, pw - 5, ph - 5, 7, 1.4), kGold);
  if (text.empty()) return;
  // Shrinks long text but never enlarges short text: at size 20, a label 128 wide on a 120 plate
  // is drawn at 15.
  const double fit = std::min(size, size * (pw - 24) / std::max(1.0, c.TextWidth(text, size, true, serif)));
  // Pressing moves the text alone; the plate keeps its outline, so the two cels line up.
  c.Text(text, pw / 2, ph / 2 + fit * 0.35 + (pressed ? 1 : 0), fit, Solid(kNavy), true, 1, serif);
}

Loops Plate(const Recipe& r, int32_t w, int32_t h) {
  const std::string text = r.Str("text");
  const double size = r.Num("textsize", 20);
  const bool serif = r.Int("serif", 1) != 0;
  // The x and y settings become the cel's offsets and don't affect the drawing.
  return {{Render(w, h, 2, [&](Canvas& c, double cw, double ch) { PlateBody(c, cw, ch, text, size, false, serif); },
                  r.Int("x", 0), r.Int("y", 0))}};
}

Loops Choice(const Recipe& r, int32_t w, int32_t h) {
  const std::vector<std::string> labels = r.List("labels");
  const std::vector<std::string> xs = r.List("xs");
  // The loop below reads xs by the index of the label, so the lists must match in length.
  if (labels.empty() || labels.size() != xs.size()) RecipeError(r, "labels= and xs= take one entry a choice");
  const double size = r.Num("textsize", 18);
  const bool serif = r.Int("serif", 1) != 0;
  std::vector<CelPicture> cels;
  // Label i gives cel 2i normal and cel 2i + 1 pressed, both at xs[i]; the plates share one size
  // and one y.
  for (size_t i = 0; i < labels.size(); ++i)
    for (int pressed = 0; pressed < 2; ++pressed)
      cels.push_back(Render(
          w, h, 2,
          [&](Canvas& c, double cw, double ch) { PlateBody(c, cw, ch, labels[i], size, pressed != 0, serif); },
          std::atoi(xs[i].c_str()), r.Int("y", 0)));
  return {cels};
}

}  // namespace

Loops DrawMemory(const Recipe& r) {
  // The default suits a card; larger parts such as the curtain need size= in the recipe.
  const auto [w, h] = r.Size("size", {84, 84});
  if (w <= 0 || h <= 0) RecipeError(r, "size= takes a positive size");
  const std::string part = r.Str("part");
  if (part == "faces") return Faces(r, w, h);
  if (part == "back") return Back(r, w, h);
  if (part == "curtain") return Curtain(r, w, h);
  if (part == "peek") return Peek(r, w, h);
  if (part == "plate") return Plate(r, w, h);
  if (part == "choice") return Choice(r, w, h);
  // No return follows, so this relies on RecipeError not coming back.
  RecipeError(r, "part= takes faces, back, curtain, peek, plate or choice");
}

}  // namespace imagegen
