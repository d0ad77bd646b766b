/*
 * Draws one layer of one part of a face as a loop of cels, chosen by the recipe's part key in
 * DrawFacePiece at the bottom. Each part function reads its keys, clamps most of the numeric ones,
 * and has DrawCel run a drawing lambda for each cel. All positions are written in face
 * coordinates, and the lambda subtracts its box's corner to reach canvas coordinates. The
 * constants and tables at the top are shared between parts, so pieces made in separate runs line
 * up, and equal cel numbers mean the same skin tone or mouth shape.
 */
#include "tools/imagegen/facepieces.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/imagegen/canvas.h"

namespace imagegen {

namespace {

// The order is the cel order of both torsos and heads, so one cel number picks the same tone for
// each. Reordering or adding entries moves the shadow cel that follows them.
constexpr Colour kSkins[4] = {Rgb(0xF1C7A5), Rgb(0xE0AC82), Rgb(0xB77A52), Rgb(0x6B4429)};
constexpr Colour kInk = Rgb(0x1E1A17);
constexpr Colour kWhite = Rgb(0xFBF8F2);
constexpr Colour kShadow = Argb(70, 30, 20, 10);
constexpr double kCx = 50;        // the face's middle
constexpr double kHeadY = 36;     // the head's centre
constexpr double kEyeY = 34;
constexpr double kEyeDx = 9;      // eyes and brows this far from the middle
constexpr double kBrowY = 26.5;
constexpr double kNoseY = 43;
constexpr double kMouthY = 53;

// A cel drawn in face coordinates inside the box (x, y, w, h).
struct Box {
  int x, y, w, h;
};

// The box's corner goes to the lambda as ox, oy and is returned again as the cel's offset, so the
// two cancel and a piece lands at its face coordinates. With the head's box at x 24, the middle 50
// is drawn at 26 and placed back at 50. The lambda runs before this returns, which is why callers
// may capture loop variables by reference.
template <class Draw>
CelPicture DrawCel(const Box& box, Draw draw) {
  Canvas c(box.w, box.h, 3);
  draw(c, static_cast<double>(box.x), static_cast<double>(box.y));
  return {box.w, box.h, box.x, box.y, c.Pixels()};
}

// The figures' mouth shapes: how far open, how wide and whether the teeth show.
struct MouthShape {
  // Mouth and Beard both turn open into a half height of 0.8 + 4.5 * open, from 0.8 when closed to
  // 5.3 when fully open. The wide value multiplies the resting half width.
  double open, wide;
  bool teeth;
};
// An entry's index is its cel number in both mouths and beards, and Mouth singles out entry 9 by
// its address, so the order must stay.
constexpr MouthShape kMouths[15] = {{0.0, 1.0, false},  {0.0, 0.95, false}, {0.25, 1.0, false}, {1.0, 1.0, false},
                                    {0.7, 0.65, false}, {0.3, 0.5, false},  {0.3, 1.25, true},  {0.55, 1.0, false},
                                    {0.15, 1.05, true}, {0.4, 1.0, false},  {0.35, 1.0, true},  {0.2, 1.2, true},
                                    {0.4, 0.75, true},  {0.5, 0.9, false},  {0.35, 0.7, false}};

// Half the width, measured from the face's middle. Together with NeckTop this makes the four
// torsos: even ones are narrower, odd ones wider, and 2 and 3 have the longer neck.
double TorsoWidth(int torso) { return torso % 2 == 0 ? 34 : 42; }
double NeckTop(int torso) { return torso < 2 ? 58 : 54; }

Loops Torso(const Recipe& r) {
  const int torso = std::clamp(r.Int("torso", 0), 0, 3);
  const double half = TorsoWidth(torso), neck = NeckTop(torso);
  std::vector<CelPicture> cels;
  const Box box{2, 48, 96, 36};
  for (Colour skin : kSkins)
    cels.push_back(DrawCel(box, [&](Canvas& c, double ox, double oy) {
      // The neck goes down first and reaches row 76, so the shoulders, starting at row 68, cover
      // its lower end.
      c.Draw(Rect(kCx - 7 - ox, neck - 8 - oy, kCx + 7 - ox, 76 - oy), Shade(skin, -0.08));
      c.Draw(RoundRect(kCx - half - ox, 68 - oy, kCx + half - ox, 96 - oy, 14), skin);
    }));
  cels.push_back(DrawCel(box, [&](Canvas& c, double ox, double oy) {
    c.Draw(RoundRect(kCx - half - 2 - ox, 67 - oy, kCx + half + 2 - ox, 96 - oy, 15), kShadow);
  }));
  return {std::move(cels)};
}

Loops Clothing(const Recipe& r) {
  // Unlike torso, style is not clamped: whatever is neither 0 nor 1 gets the collar.
  const int torso = std::clamp(r.Int("torso", 0), 0, 3), style = r.Int("style", 0);
  const double half = TorsoWidth(torso);
  const Colour cloth = r.Col("colour", Rgb(0x3A5F8A));
  return {{DrawCel({2, 60, 96, 24}, [&](Canvas& c, double ox, double oy) {
    // One pixel wider on each side than the torso with the same number, so no skin shows at the
    // edge. The lower corners start to round at 98 - 14 = 84, just where the box ends, so the
    // sides run straight down to its edge.
    c.Draw(RoundRect(kCx - half - 1 - ox, 69 - oy, kCx + half + 1 - ox, 98 - oy, 14),
           Vertical(Shade(cloth, 0.12), Shade(cloth, -0.2), 69 - oy, 84 - oy));
    if (style == 0)  // a round neck
      c.Draw(Ellipse(kCx - ox, 69 - oy, 8, 4), Shade(cloth, -0.35));
    else if (style == 1)  // a V neck
      c.Draw(Polygon({{kCx - 8 - ox, 68 - oy}, {kCx - ox, 79 - oy}, {kCx + 8 - ox, 68 - oy}}), Argb(0, 0, 0, 0),
             Op::Copy);
    else  // a collar
      for (double s : {-1.0, 1.0})
        c.Draw(Polygon({{kCx - ox, 74 - oy}, {kCx + s * 11 - ox, 67 - oy}, {kCx + s * 4 - ox, 66 - oy}}),
               Shade(cloth, 0.35));
  })}};
}

Loops Head(const Recipe& r) {
  const int style = std::clamp(r.Int("style", 0), 0, 2), jaw = std::clamp(r.Int("jaw", 0), 0, 3);
  // The box leaves room for the largest case: style 2 with jaw 3 reaches from 36 - 27 = 9 down to
  // 36 + 27 + 6 = 69, inside rows 6 to 72.
  const double rx = 20 + style, ry = 25 + (style == 2 ? 2 : 0);
  const double drop = jaw * 2.0;
  const Box box{24, 6, 52, 66};
  std::vector<CelPicture> cels;
  for (Colour skin : kSkins)
    cels.push_back(DrawCel(box, [&](Canvas& c, double ox, double oy) {
      const double cx = kCx - ox, cy = kHeadY - oy;
      // Ears come before the skull, which then hides their inner halves.
      for (double s : {-1.0, 1.0}) c.Draw(Ellipse(cx + s * rx, cy + 1, 3.5, 6), Shade(skin, -0.1));
      // The jaw is a second, narrower ellipse of the same height moved down by drop, so the chin
      // lengthens while the top of the head stays put. Style 1 narrows it least, giving a fuller
      // jaw.
      c.Draw(Union({Ellipse(cx, cy, rx, ry), Ellipse(cx, cy + drop, rx * (style == 1 ? 0.95 : 0.88), ry)}),
             Vertical(Shade(skin, 0.08), Shade(skin, -0.08), cy - ry, cy + ry + drop));
    }));
  // Only the head with jaw 0 has a fifth cel; the others stop after the four skin tones.
  if (jaw == 0)
    cels.push_back(DrawCel(box, [&](Canvas& c, double ox, double oy) {
      c.Draw(Ellipse(kCx - ox, kHeadY + ry - 2 - oy, rx * 0.7, 5), kShadow);
    }));
  return {std::move(cels)};
}

Loops Eye(const Recipe& r) {
  const int style = std::clamp(r.Int("style", 0), 0, 2), layer = std::clamp(r.Int("layer", 0), 0, 2);
  const double ex = kCx + (r.Str("side", "l") == "r" ? kEyeDx : -kEyeDx);
  const double rw = style == 2 ? 5.5 : 4.8, rh = style == 0 ? 3.4 : style == 1 ? 2.8 : 2.2;
  const Colour iris = r.Col("colour", Rgb(0x4A6A8A));
  // The corner is 8 left of the eye's centre and 7 above it, so both eyes use the same local
  // picture, centred at (8, 7).
  const Box box{static_cast<int>(ex) - 8, static_cast<int>(kEyeY) - 7, 16, 13};
  std::vector<CelPicture> cels;
  // 0 open, 1 half shut, 2 shut, 3 glancing, 4 looking up.
  for (int cel = 0; cel < 5; ++cel) {
    const double open = cel == 1 ? 0.5 : cel == 2 ? 0.0 : 1.0;
    cels.push_back(DrawCel(box, [&](Canvas& c, double ox, double oy) {
      const double x = ex - ox, y = kEyeY - oy;
      // The lid's row: open 1 gives y - rh, the top of the white; 0.5 gives y, its middle; 0 gives
      // y + rh, its bottom.
      const double top = y - rh * (2 * open - 1);
      if (layer == 0) {  // the lashes along the lid
        if (open <= 0.01)
          c.Draw(Stroke(x - rw, y + 0.5, x + rw, y + 0.5, 1.1), kInk);
        else
          c.Draw(Stroke(x - rw, top + (cel == 4 ? -0.6 : 0), x + rw, top + (cel == 4 ? -0.6 : 0), 1.0), kInk);
      } else if (open > 0.01) {
        const Shape white = Ellipse(x, y, rw, rh);
        // Only what lies below the lid shows.
        const Shape below = [white, top](double row, Spans& out) {
          if (row >= top) white(row, out);
        };
        if (layer == 2) {
          c.Draw(below, kWhite);
        } else {
          // The shift has the same sign for both eyes, so they glance the same way.
          const double lookX = cel == 3 ? -1.6 : 0, lookY = cel == 4 ? -1.0 : 0;
          const Shape iris0 = Circle(x + lookX, y + lookY, rh * 0.85);
          // Keeps the iris inside the white by intersecting their spans row by row. Looking up
          // with style 0, the iris would reach up to about row 3.1, but the white begins at 3.6,
          // so the rows between stay empty. The strict comparison drops spans that merely touch.
          c.Draw([=](double row, Spans& out) {
            if (row < top) return;
            Spans a, b;
            iris0(row, a);
            white(row, b);
            for (auto [a0, a1] : a)
              for (auto [b0, b1] : b)
                if (std::max(a0, b0) < std::min(a1, b1)) out.push_back({std::max(a0, b0), std::min(a1, b1)});
          },
                 iris);
          c.Draw(Circle(x + lookX, y + lookY + 0.2, rh * 0.38), kInk);
        }
      }
    }));
  }
  return {std::move(cels)};
}

Loops Hair(const Recipe& r) {
  const int style = std::clamp(r.Int("style", 0), 0, 4);
  const Colour hair = r.Col("colour", Rgb(0x4A3020));
  CelPicture front = DrawCel({20, 2, 60, 38}, [&](Canvas& c, double ox, double oy) {
    const double cx = kCx - ox, cy = kHeadY - oy;
    switch (style) {
      case 0:  // short
        c.Draw(Ellipse(cx, cy - 17, 23, 11), hair);
        break;
      case 1:  // a side parting with a fringe
        c.Draw(Union({Ellipse(cx, cy - 17, 24, 11), Ellipse(cx - 8, cy - 11, 14, 6)}), hair);
        break;
      case 2:  // curls
        // Nine overlapping circles fan out to 20.8 on either side, the outermost sitting 5.6 lower
        // than the middle one, so the curls follow the skull.
        for (int k = -4; k <= 4; ++k) c.Draw(Circle(cx + k * 5.2, cy - 19 + std::abs(k) * 1.4, 5.5), hair);
        break;
      case 3:  // long, parted in the middle
        c.Draw(Union({Ellipse(cx - 10, cy - 15, 15, 10), Ellipse(cx + 10, cy - 15, 15, 10)}), hair);
        break;
      default:  // thin on top: a fringe above the ears
        for (double s : {-1.0, 1.0}) c.Draw(Ellipse(cx + s * 19, cy - 4, 4, 9), hair);
        break;
    }
    c.Draw(Stroke(cx - 12, cy - 22, cx + 6, cy - 24, 1.2), Shade(hair, 0.25));
  });
  // Added for every style so that cel 1 exists; for style 4 it is blank. The long style hangs to
  // row 74, past the chin, and needs this taller box.
  CelPicture back = DrawCel({18, 8, 64, 72}, [&](Canvas& c, double ox, double oy) {
    const double cx = kCx - ox, cy = kHeadY - oy;
    if (style == 3)
      c.Draw(RoundRect(cx - 26, cy - 22, cx + 26, cy + 38, 16), Shade(hair, -0.12));
    else if (style != 4)
      c.Draw(Ellipse(cx, cy - 8, 24, 18), Shade(hair, -0.12));
  });
  return {{std::move(front), std::move(back)}};
}

Loops Nose(const Recipe& r) {
  const int style = std::clamp(r.Int("style", 0), 0, 2), layer = std::clamp(r.Int("layer", 0), 0, 2);
  // With style 2 the bridge starts at 43 - 9 = 34, the box's top row, so a longer nose needs a
  // taller box.
  const double w = 3.2 + style * 0.8, len = 7 + style;
  return {{DrawCel({42, 34, 16, 16}, [&](Canvas& c, double ox, double oy) {
    const double x = kCx - ox, y = kNoseY - oy;
    if (layer == 0)  // the tip catches the light
      c.Draw(Ellipse(x, y + 1, w * 0.6, 1.6), Argb(70, 255, 240, 220));
    else if (layer == 1)  // nostrils
      for (double s : {-1.0, 1.0}) c.Draw(Ellipse(x + s * w * 0.55, y + 2.5, 1.1, 0.8), Argb(170, 60, 30, 20));
    else  // the bridge's shadow
      c.Draw(Polygon({{x, y - len}, {x + w, y + 2}, {x - w * 0.4, y + 3}}), Argb(60, 60, 30, 15));
  })}};
}

Loops Mouth(const Recipe& r) {
  const int style = std::clamp(r.Int("style", 0), 0, 2), layer = std::clamp(r.Int("layer", 0), 0, 2);
  const Colour lips = r.Col("colour", Rgb(0xA0483E));
  const double rest = 7 + style;
  std::vector<CelPicture> cels;
  for (const MouthShape& m : kMouths)
    cels.push_back(DrawCel({36, 46, 28, 20}, [&](Canvas& c, double ox, double oy) {
      // The opening grows mostly downwards: it spans y - mh / 2 to y + 1.5 * mh, so fully open it
      // runs from about row 50.4 to 61. The lips' frame follows the same limits one pixel further
      // out.
      const double x = kCx - ox, y = kMouthY - oy, mw = rest * m.wide, mh = 0.8 + 4.5 * m.open;
      // A closed mouth is a single line in the lips layer; the teeth and inside layers still yield
      // a blank cel to keep the numbering.
      if (m.open <= 0.01) {
        if (layer == 0) c.Draw(Stroke(x - mw, y, x + mw, y, 1.6 + style * 0.3), lips);
        return;
      }
      if (layer == 2) c.Draw(Ellipse(x, y + mh * 0.5, mw, mh), Rgb(0x4A1814));
      if (layer == 1) {
        if (m.teeth) c.Draw(Rect(x - mw * 0.7, y - mh * 0.4, x + mw * 0.7, y + mh * 0.15), kWhite);
        // Compares addresses to recognise cel 9, which works only while the loop binds m by
        // reference; a copy would never match.
        if (&m == &kMouths[9]) c.Draw(Ellipse(x, y + mh, mw * 0.5, mh * 0.5), Rgb(0xC8505A));
      }
      if (layer == 0) c.Draw(RoundFrame(x - mw - 1, y - mh * 0.5 - 1, x + mw + 1, y + mh * 1.5 + 1, mh, 1.6), lips);
    }));
  return {std::move(cels)};
}

Loops Brow(const Recipe& r) {
  const int style = std::clamp(r.Int("style", 0), 0, 2), layer = std::clamp(r.Int("layer", 0), 0, 2);
  const double s = r.Str("side", "l") == "r" ? 1.0 : -1.0, bx = kCx + s * kEyeDx;
  const Colour hair = r.Col("colour", Rgb(0x3A2618));
  std::vector<CelPicture> cels;
  // 0 at rest, 1 raised, 2 frowning (the inner end lowered).
  for (int cel = 0; cel < 3; ++cel)
    cels.push_back(DrawCel({static_cast<int>(bx) - 9, 19, 18, 12}, [&](Canvas& c, double ox, double oy) {
      const double lift = cel == 1 ? -2.2 : 0, inner = cel == 2 ? 1.6 : 0;
      // x0 is the end nearer the nose on both sides: 47 for the left brow and 53 for the right.
      // That lets the frown lower y0 alone, and the highlight cover just the inner half.
      const double x0 = bx - s * 6 - ox, x1 = bx + s * 6 - ox;
      const double y0 = kBrowY + lift + inner - oy, y1 = kBrowY + lift - (style == 2 ? 1.2 : 0.4) - oy;
      const double width = 1.6 + style * 0.7;
      if (layer == 0) c.Draw(Stroke(x0, y0, x1, y1, width), hair);
      if (layer == 1) c.Draw(Stroke(x0, y0 - width * 0.3, (x0 + x1) / 2, (y0 + y1) / 2 - width * 0.3, 0.6),
                             Shade(hair, 0.3));
      if (layer == 2) c.Draw(Stroke(x0, y0 + 2, x1, y1 + 2, 1.2), Argb(40, 60, 30, 15));
    }));
  return {std::move(cels)};
}

Loops Beard(const Recipe& r) {
  const int style = std::clamp(r.Int("style", 0), 0, 1);
  const Colour hair = r.Col("colour", Rgb(0x3A2618));
  std::vector<CelPicture> cels;
  for (const MouthShape& m : kMouths)
    cels.push_back(DrawCel({26, 42, 48, 32}, [&](Canvas& c, double ox, double oy) {
      // Follows the mouth's formulas so that the hole matches the mouth cel of the same number,
      // but with a fixed half width of 8 where Mouth uses 7 to 9 by style.
      const double x = kCx - ox, y = kMouthY - oy, mw = 8 * m.wide, mh = 0.8 + 4.5 * m.open;
      const Shape mouth = Ellipse(x, y + mh * 0.5, mw + 1.5, mh + 1.5);
      const Shape hairShape = style == 0 ? Union({Ellipse(x, y + 5, 19, 14), Ellipse(x, y - 3, 11, 3.5)})
                                         : Union({Ellipse(x - 5, y - 3, 7, 2.8), Ellipse(x + 5, y - 3, 7, 2.8)});
      c.Draw(hairShape, hair);
      // Must come after the hair, since it erases what is already there. The hole is 1.5 larger
      // all round than the computed mouth.
      c.Draw(mouth, Argb(0, 0, 0, 0), Op::Copy);
    }));
  return {std::move(cels)};
}

Loops Glasses(const Recipe& r) {
  const int style = std::clamp(r.Int("style", 0), 0, 1), count = std::clamp(r.Int("cels", 1), 1, 8);
  const Colour frame = r.Col("colour", kInk);
  std::vector<CelPicture> cels;
  for (int cel = 0; cel < count; ++cel)
    cels.push_back(DrawCel({28, 26, 44, 16}, [&](Canvas& c, double ox, double oy) {
      const double y = kEyeY - oy;
      for (double s : {-1.0, 1.0}) {
        const double x = kCx + s * kEyeDx - ox;
        const Shape lens = style == 0 ? RoundRect(x - 7, y - 5, x + 7, y + 5, 2) : Ellipse(x, y, 7, 5.5);
        c.Draw(lens, Argb(40, 200, 230, 255));
        c.Draw(style == 0 ? RoundFrame(x - 7, y - 5, x + 7, y + 5, 2, 1.3)
                          : RoundFrame(x - 7, y - 5.5, x + 7, y + 5.5, 5.5, 1.2),
               frame);
        if (count > 1) {  // a glint crossing the lenses
          // Runs from 6 left of each lens's centre to 6 right of it: four cels give -6, -2, 2 and
          // 6. The count > 1 test also keeps the divisor from being zero.
          const double gx = x - 6 + 12.0 * cel / (count - 1);
          c.Draw(Stroke(gx - 1, y + 3, gx + 2, y - 3, 1.0), Argb(160, 255, 255, 255));
        }
      }
      c.Draw(Stroke(kCx - 2 - ox, y - 1, kCx + 2 - ox, y - 1, 1.2), frame);
    }));
  return {std::move(cels)};
}

}  // namespace

Loops DrawFacePiece(const Recipe& recipe) {
  const std::string part = recipe.Str("part");
  if (part == "torso") return Torso(recipe);
  if (part == "clothing") return Clothing(recipe);
  if (part == "head") return Head(recipe);
  if (part == "eye") return Eye(recipe);
  if (part == "hair") return Hair(recipe);
  if (part == "nose") return Nose(recipe);
  if (part == "mouth") return Mouth(recipe);
  if (part == "brow") return Brow(recipe);
  if (part == "beard") return Beard(recipe);
  if (part == "glasses") return Glasses(recipe);
  // No value is returned after this call, so RecipeError has to end the run itself.
  RecipeError(recipe, "unknown face part " + part);
}

}  // namespace imagegen
