#include "tools/imagegen/figure.h"

#include <algorithm>
#include <cmath>

#include "tools/imagegen/canvas.h"

namespace imagegen {

namespace {

constexpr Colour kFigureInk = Rgb(0x1A1A1A);

struct Look {
  Colour skin, hair, shirt;
  int style;
  bool glasses, beard;
  double facing;
};

// One pose: mouth open 0..1, eyes shut or open.
void DrawPose(Canvas& c, double w, double h, const Look& look, double mouth, bool blink) {
  const double cx = w / 2, headY = h * 0.38, rx = w * 0.17, ry = h * 0.25;
  const double turn = look.facing * rx * 0.12;
  // Shoulders and chest, with a collar.
  c.Draw(RoundRect(w * 0.12, h * 0.72, w * 0.88, h + 12, w * 0.18),
         Vertical(Shade(look.shirt, 0.15), Shade(look.shirt, -0.25), h * 0.72, h));
  c.Draw(Polygon({{cx - w * 0.08, h * 0.72}, {cx, h * 0.86}, {cx + w * 0.08, h * 0.72}}), Shade(look.skin, -0.08));
  c.Draw(Rect(cx - w * 0.06, headY + ry * 0.7, cx + w * 0.06, h * 0.75), Shade(look.skin, -0.12));
  // Long hair falls behind the head.
  if (look.style == 1)
    c.Draw(RoundRect(cx - rx * 1.15, headY - ry * 0.9, cx + rx * 1.15, headY + ry * 1.25, rx * 0.8),
           Shade(look.hair, -0.1));
  c.Draw(Ellipse(cx, headY, rx, ry), Vertical(Shade(look.skin, 0.1), Shade(look.skin, -0.1), headY - ry, headY + ry));
  c.Draw(Ellipse(cx - rx, headY + ry * 0.1, rx * 0.16, ry * 0.2), Shade(look.skin, -0.1));
  c.Draw(Ellipse(cx + rx, headY + ry * 0.1, rx * 0.16, ry * 0.2), Shade(look.skin, -0.1));
  switch (look.style) {
    case 2:  // bald: a fringe above the ears
      c.Draw(Ellipse(cx - rx * 0.92, headY - ry * 0.15, rx * 0.18, ry * 0.3), look.hair);
      c.Draw(Ellipse(cx + rx * 0.92, headY - ry * 0.15, rx * 0.18, ry * 0.3), look.hair);
      break;
    case 3:  // a bun on top
      c.Draw(Circle(cx, headY - ry * 1.05, rx * 0.45), look.hair);
      [[fallthrough]];
    default:
      c.Draw(Ellipse(cx + turn * 0.5, headY - ry * 0.7, rx * 1.04, ry * 0.42), look.hair);
      break;
  }
  // Eyes, brows and nose look a little to the facing side.
  const double eyeY = headY - ry * 0.08, eyeDx = rx * 0.42;
  for (double side : {-1.0, 1.0}) {
    const double ex = cx + side * eyeDx + turn;
    if (blink)
      c.Draw(Stroke(ex - rx * 0.16, eyeY, ex + rx * 0.16, eyeY, 1.2), kFigureInk);
    else {
      c.Draw(Ellipse(ex, eyeY, rx * 0.17, ry * 0.1), Rgb(0xFFFFFF));
      c.Draw(Circle(ex + turn * 0.6, eyeY, ry * 0.07), kFigureInk);
    }
    c.Draw(Stroke(ex - rx * 0.18, eyeY - ry * 0.2, ex + rx * 0.18, eyeY - ry * 0.22, 1.3), Shade(look.hair, -0.2));
    if (look.glasses)
      c.Draw(RoundFrame(ex - rx * 0.27, eyeY - ry * 0.16, ex + rx * 0.27, eyeY + ry * 0.16, 3, 1.1), kFigureInk);
  }
  if (look.glasses)
    c.Draw(Stroke(cx - eyeDx + turn + rx * 0.27, eyeY, cx + eyeDx + turn - rx * 0.27, eyeY, 1.0), kFigureInk);
  c.Draw(Polygon({{cx + turn, eyeY + ry * 0.05},
                  {cx + turn * 2.2, eyeY + ry * 0.38},
                  {cx + turn * 0.5 - look.facing * 2, eyeY + ry * 0.4}}),
         Shade(look.skin, -0.2));
  if (look.beard) c.Draw(Ellipse(cx + turn * 0.5, headY + ry * 0.72, rx * 0.7, ry * 0.35), look.hair);
  // The mouth: a line when closed, an opening that grows with the sound.
  const double my = headY + ry * 0.55, mw = rx * (0.38 - mouth * 0.08);
  if (mouth <= 0.01)
    c.Draw(Stroke(cx - mw + turn, my, cx + mw + turn, my, 1.4), Rgb(0x8A3B32));
  else
    c.Draw(Ellipse(cx + turn, my, mw, ry * 0.05 + ry * 0.14 * mouth), Rgb(0x5A1E1A));
}

}  // namespace

Loops DrawFigure(const Recipe& r) {
  const auto [w, h] = r.Size("size", {100, 84});
  const int cels = r.Int("cels", 8);
  if (w <= 0 || h <= 0) RecipeError(r, "needs size=WxH");
  if (cels < 2 || cels > 64) RecipeError(r, "cels= must be 2 to 64");
  const double facing = r.Num("facing", 1) < 0 ? -1.0 : 1.0;
  const Look look{r.Col("skin", Rgb(0xE8B896)), r.Col("hair", Rgb(0x4A3020)), r.Col("shirt", Rgb(0x3A5F8A)),
                  r.Int("style", 0),            r.Int("glasses", 0) != 0,    r.Int("beard", 0) != 0,
                  facing};
  std::vector<CelPicture> loop;
  for (int cel = 0; cel < cels; ++cel) {
    Canvas canvas(w, h, 3);
    if (cel < cels - 1) {
      // Cel 0 rests; the others open the mouth in four steps and blink now
      // and then, for the lips and the idle animations.
      const double mouth = cel == 0 ? 0.0 : ((cel - 1) % 4) / 3.0;
      DrawPose(canvas, w, h, look, mouth, cel % 5 == 4);
    }
    loop.push_back({w, h, 0, 0, canvas.Pixels()});
  }
  return {std::move(loop)};
}

}  // namespace imagegen
