/*
 * Draws the cards of an animal matching game with a troll as the odd card, and the effects around
 * them. A card is built upright from CardFace, a head and DrawIndex, then passed through
 * FourTurns; the animals keep one turn for each cel, while the troll card and the frame return all
 * four. DrawTroll and Smoke are also used for the change from smoke to troll, where their
 * parameters supply the motion. Every public function returns a single loop whose cel order
 * carries meaning.
 */
#include "tools/imagegen/oldmaidart.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tools/imagegen/materials.h"

namespace imagegen {

namespace {

// The animals by rank: name, fur, muzzle, ear shape (0 pointed, 1 round,
// 2 long and drooping, 3 horns), and a beak for the birds.
struct Animal {
  // Printed on the card, and its first letter also decides which beaked animal gets a comb.
  const char* name;
  // Plain 0xRRGGBB values, turned into colours when drawn; muzzle also colours the beak.
  uint32_t fur, muzzle;
  // Values other than 0, 1 and 2 are drawn as horns.
  int ears;
  bool beak;
};

// The order here is the cel order of DrawOldMaidCards, Cat being cel 0 and Sheep cel 9, so
// inserting an animal shifts those after it.
constexpr Animal kAnimals[10] = {
    {"Cat", 0xE59A3C, 0xF8E2C0, 0, false},   {"Cow", 0xF4F1EA, 0xF2B8C0, 3, false},
    {"Dog", 0xA8763E, 0xE8D2B0, 2, false},   {"Duck", 0xF5D33A, 0xF08A24, 1, true},
    {"Goat", 0xD9D2C2, 0xBFB5A0, 3, false},  {"Horse", 0x8A5A32, 0xC79A72, 0, false},
    {"Mouse", 0x9A9AA4, 0xF0C4CC, 1, false}, {"Pig", 0xF3A9B8, 0xE27D94, 0, false},
    {"Rooster", 0xF4EEE2, 0xE8A020, 1, true}, {"Sheep", 0xF2EFE6, 0x3A3430, 1, false},
};

// The card's white face with its gold rule.
void CardFace(Canvas& c, double w, double h, Colour inner) {
  c.Draw(RoundRect(0, 0, w, h, 6), Rgb(0x9A9284));
  c.Draw(RoundRect(0.8, 0.8, w - 0.8, h - 0.8, 5.3), Rgb(0xFFFEF9), Op::Copy);
  c.Draw(RoundRect(4, 4, w - 4, h - 4, 4), Solid(inner));
  c.Draw(RoundFrame(4, 4, w - 4, h - 4, 4, 1.0), kGold);
}

// The card's index: the animal's name in letters stacked down its left
// edge, which stays in sight where the next card of a hand lies over the
// rest (South's cards lie 25 apart).
void DrawIndex(Canvas& c, const char* name, double h) {
  const std::string text = name;
  // Long names are set closer to stay on the card: at a height of 90, Cat uses the full step of 10
  // and Rooster 68 / 7, about 9.7, which puts its last letter at about 73.
  const double size = 9.5, step = std::min(10.0, (h - 22) / static_cast<double>(text.size()));
  for (size_t i = 0; i < text.size(); ++i)
    c.Text(std::string(1, text[i]), 12, 15 + step * static_cast<double>(i), size, Solid(kNavy));
}

void DrawAnimal(Canvas& c, const Animal& a, double w, double h) {
  // The face a little right of the middle, clear of the index.
  const double cx = w * 0.6, cy = h * 0.44, r = w * 0.25;
  // Every feature below is a multiple of r, so the head scales with the card's width; on a 66 x 90
  // card r is 16.5.
  const Colour fur = Rgb(a.fur), dark = Shade(Rgb(a.fur), -0.35), muzzle = Rgb(a.muzzle);
  // Ears and horns come before the head, which then hides their inner ends.
  switch (a.ears) {
    case 0:
      for (int s : {-1, 1})
        c.Draw(Polygon({{cx + s * r * 0.35, cy - r * 0.8}, {cx + s * r * 1.0, cy - r * 1.45}, {cx + s * r * 0.95, cy - r * 0.3}}),
               fur);
      break;
    case 1:
      for (int s : {-1, 1}) c.Draw(Circle(cx + s * r * 0.8, cy - r * 0.8, r * 0.38), dark);
      break;
    case 2:
      for (int s : {-1, 1}) c.Draw(Ellipse(cx + s * r * 1.0, cy + r * 0.1, r * 0.3, r * 0.75), dark);
      break;
    default:
      for (int s : {-1, 1}) {
        c.Draw(Stroke(cx + s * r * 0.45, cy - r * 0.75, cx + s * r * 0.9, cy - r * 1.35, r * 0.22), Rgb(0xD8CBA8));
        c.Draw(Ellipse(cx + s * r * 1.05, cy - r * 0.35, r * 0.32, r * 0.16), dark);
      }
      break;
  }
  c.Draw(Circle(cx, cy, r), Vertical(Shade(fur, 0.15), Shade(fur, -0.1), cy - r, cy + r));
  if (a.beak) {
    c.Draw(Polygon({{cx - r * 0.35, cy + r * 0.2}, {cx + r * 0.35, cy + r * 0.2}, {cx, cy + r * 0.75}}), muzzle);
    // Tests the first letter only, so another beaked animal starting with R would get the comb
    // too.
    if (a.name[0] == 'R')  // the rooster's comb
      for (int k = -1; k <= 1; ++k) c.Draw(Circle(cx + k * r * 0.28, cy - r * 1.0, r * 0.2), kRed);
  } else {
    c.Draw(Ellipse(cx, cy + r * 0.45, r * 0.5, r * 0.36), muzzle);
    c.Draw(Ellipse(cx, cy + r * 0.32, r * 0.16, r * 0.1), kInk);
  }
  for (int s : {-1, 1}) {
    c.Draw(Circle(cx + s * r * 0.38, cy - r * 0.15, r * 0.15), Rgb(0xFFFFFF));
    c.Draw(Circle(cx + s * r * 0.38, cy - r * 0.12, r * 0.08), kInk);
  }
  // Allows 0.62 of the text size for each letter. On a card 66 wide, Mouse stays at 12 and Rooster
  // drops to about 9.2.
  c.Text(a.name, w / 2 + 6, h - 10, std::min(12.0, (w - 26) / (std::string(a.name).size() * 0.62)), Solid(kNavy));
  DrawIndex(c, a.name, h);
}

// A wobble of 0 is the troll at rest, and 1 and -1 are the two ends of its sway. The hair tips and
// pupils shift sideways, one ear tip rises while the other drops, and the roots stay in place.
void DrawTroll(Canvas& c, double cx, double cy, double r, double wobble) {
  const Colour skin = Rgb(0x6FA04A), dark = Rgb(0x3F6A2A);
  // Hair standing up, big ears, a wide grin with one tooth.
  for (int k = -2; k <= 2; ++k)
    c.Draw(Stroke(cx + k * r * 0.2, cy - r * 0.8, cx + k * r * 0.35 + wobble * r * 0.2, cy - r * 1.5, r * 0.12),
           Rgb(0xC8501E));
  for (int s : {-1, 1})
    c.Draw(Polygon({{cx + s * r * 0.8, cy - r * 0.2}, {cx + s * r * 1.5, cy - r * 0.55 + wobble * s * r * 0.1},
                    {cx + s * r * 0.85, cy + r * 0.3}}),
           dark);
  // Covers the roots of the hair and ears. A wobble of 1 makes the head 5% wider and flatter, -1
  // narrower and taller.
  c.Draw(Ellipse(cx, cy, r * (1.0 + 0.05 * wobble), r * (1.0 - 0.05 * wobble)),
         Vertical(Shade(skin, 0.2), Shade(skin, -0.15), cy - r, cy + r));
  c.Draw(Ellipse(cx, cy + r * 0.1, r * 0.22, r * 0.3), dark);
  for (int s : {-1, 1}) {
    c.Draw(Circle(cx + s * r * 0.4, cy - r * 0.3, r * 0.2), Rgb(0xFFF6C8));
    c.Draw(Circle(cx + s * r * 0.4 + wobble * r * 0.05, cy - r * 0.28, r * 0.09), kInk);
  }
  c.Draw(Ellipse(cx, cy + r * 0.6, r * 0.5, r * 0.16), Rgb(0x5A1E1E));
  c.Draw(Rect(cx - r * 0.08, cy + r * 0.48, cx + r * 0.08, cy + r * 0.64), Rgb(0xFFFFF0));
}

// A round cloud of smoke grown to the fraction, thinning as it goes.
void Smoke(Canvas& c, double cx, double cy, double size, double grown, double thin) {
  // Keep thin from 0 to 1: above 1 the rounded value is negative and wraps to a huge unsigned
  // number. The callers here reach 0.85 at most, which gives an alpha of 33.
  const uint32_t alpha = static_cast<uint32_t>(std::lround(220 * (1.0 - thin)));
  for (int k = 0; k < 7; ++k) {
    // Adding grown turns the ring a little as it spreads. Fully grown, its outer edge stays within
    // 0.9 of size from the centre.
    const double angle = k * 2 * kPi / 7 + grown;
    const double d = size * 0.45 * grown;
    c.Draw(Circle(cx + std::cos(angle) * d, cy + std::sin(angle) * d * 0.8, size * (0.2 + 0.25 * grown)),
           WithAlpha(Rgb(k % 2 ? 0xE8E4F0 : 0xC9C3D6), alpha));
  }
  c.Draw(Circle(cx, cy, size * 0.3 * (0.6 + grown)), WithAlpha(Rgb(0xF4F2F8), alpha));
}

}  // namespace

Loops DrawOldMaidCards(const Recipe& r) {
  const auto [w, h] = r.Size("size", {66, 90});
  // The mask keeps the index within the four turns: 4 becomes 0 and -1 becomes 3.
  const int turn = r.Int("orientation", 0) & 3;
  std::vector<CelPicture> cels;
  for (const Animal& animal : kAnimals) {
    const CelPicture upright = Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
      CardFace(c, cw, ch, Rgb(0xEAF4E4));
      DrawAnimal(c, animal, cw, ch);
    });
    // One turn per animal, so a recipe gives all ten cards for one seat, and each further seat
    // needs a recipe of its own.
    cels.push_back(FourTurns(upright)[static_cast<size_t>(turn)]);
  }
  return {cels};
}

Loops DrawTrollCard(const Recipe& r) {
  const auto [w, h] = r.Size("size", {66, 90});
  const CelPicture upright = Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
    CardFace(c, cw, ch, Rgb(0xF0E2F4));
    // The head is slightly smaller than an animal's because the ears reach 1.5 times its radius:
    // on a card 66 wide the right tip ends near 62.4.
    DrawTroll(c, cw * 0.6, ch * 0.45, cw * 0.23, 0);
    c.Text("Troll", cw / 2 + 6, ch - 10, 12, Solid(kNavy));
    DrawIndex(c, "Troll", ch);
  });
  return {FourTurns(upright)};
}

Loops DrawCardFrame(const Recipe& r) {
  const auto [w, h] = r.Size("size", {66, 90});
  const Colour colour = r.Col("colour", Rgb(0xFFE45A));
  const CelPicture upright = Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
    // Only two outlines are drawn, a strong one at the edge and a fainter one within; the middle
    // is left untouched.
    c.Draw(RoundFrame(0.5, 0.5, cw - 0.5, ch - 0.5, 6, 3.0), colour);
    c.Draw(RoundFrame(3, 3, cw - 3, ch - 3, 4, 1.0), WithAlpha(colour, 140));
  });
  return {FourTurns(upright)};
}

Loops DrawPuff(const Recipe& r) {
  const auto [w, h] = r.Size("size", {150, 160});
  // Fewer than two cels would make the divisor count - 1 zero, so smaller values are raised to 2
  // without an error.
  const int count = std::max(2, r.Int("cels", 14));
  std::vector<CelPicture> cels;
  for (int i = 0; i < count; ++i) {
    // Runs from 0 to exactly 1. Squaring it below keeps the smoke dense at first: alpha is 220 at
    // the start, about 173 halfway and 33 at the end.
    const double t = static_cast<double>(i) / (count - 1);
    cels.push_back(Render(w, h, 2, [&](Canvas& c, double cw, double ch) {
      // The last cel keeps a wisp: it is the last a player sees of the pair.
      Smoke(c, cw / 2, ch / 2, std::min(cw, ch) * 0.5, 0.3 + 0.7 * t, t * t * 0.85);
    }));
  }
  return {cels};
}

Loops DrawTutorSwitch(const Recipe& r) {
  const auto [w, h] = r.Size("size", {48, 48});
  // Cels: on, off, off (pressed), on and lit brighter (the blink).
  std::vector<CelPicture> cels;
  for (int cel = 0; cel < 4; ++cel)
    cels.push_back(Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
      const double cx = cw / 2, cy = ch / 2, rr = std::min(cw, ch) / 2 - 1;
      // Cels 0 and 3 share the dark blue mark and differ in the lamp's colour alone.
      const bool on = cel == 0 || cel == 3;
      c.Draw(Circle(cx, cy, rr), Vertical(kGoldLight, kGoldDark, cy - rr, cy + rr));
      const Colour lamp = cel == 3 ? Rgb(0xFFF59A) : on ? Rgb(0x7BD16A) : Rgb(0x6A6A6A);
      // Three units smaller than the disc beneath, which leaves a gold rim.
      c.Draw(Circle(cx, cy, rr - 3), Vertical(Shade(lamp, 0.25), Shade(lamp, -0.2), cy - rr, cy + rr));
      // The mark grows with the button: at 48 x 48, rr is 23 and the text size 29.9, lowered by
      // about 10 to look centred.
      c.Text("?", cx, cy + rr * 0.45, rr * 1.3, Solid(on ? kNavy : Rgb(0x2A2A2A)));
    }));
  return {cels};
}

Loops DrawTrollChange(const Recipe& r) {
  const auto [w, h] = r.Size("size", {150, 180});
  const bool right = r.Str("side", "left") == "right";
  std::vector<CelPicture> cels;
  // Cels 0 to 5: the smoke rises and clears.
  for (int i = 0; i < 6; ++i)
    cels.push_back(Render(w, h, 2, [&](Canvas& c, double cw, double ch) {
      const double t = i / 5.0;
      // Thinning starts at the fourth cel, with 0.24, 0.48 and 0.72. Without the test the first
      // two cels would get a negative thin and an alpha above 220.
      Smoke(c, cw / 2, ch * 0.5, std::min(cw, ch) * 0.7, 0.35 + 0.65 * t, i < 3 ? 0.0 : (t - 0.4) * 1.2);
    }));
  // Cels 6 to 8: the troll, leaning one way and the other.
  for (int i = 0; i < 3; ++i)
    cels.push_back(Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
      // Gives -1, 0, 1 for the left side and the reverse for the right, so the two sides sway as
      // mirror images and cel 7 is upright in both.
      const double lean = (i - 1) * (right ? -1.0 : 1.0);
      const double cx = cw / 2 + lean * 4, cy = ch * 0.36;
      // The body stays still and is drawn first; the head overlaps its top, so no gap opens as the
      // head sways.
      c.Draw(Ellipse(cw / 2, ch * 0.78, cw * 0.3, ch * 0.2), Vertical(Rgb(0x5C3A1E), Rgb(0x3A2412), ch * 0.6, ch));
      DrawTroll(c, cx, cy, std::min(cw, ch) * 0.3, lean);
    }));
  return {cels};
}

}  // namespace imagegen
