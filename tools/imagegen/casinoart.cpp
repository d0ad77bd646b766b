#include "tools/imagegen/casinoart.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/imagegen/materials.h"

namespace imagegen {

namespace {

// The denominations from the smallest ($1) to the largest ($100,000,000):
// each its own colour, so a stack reads at a glance.
constexpr uint32_t kChipColours[17] = {
    0xF2F0E8, 0xC0262D, 0x1F4FA8, 0x2E8B3E, 0xE07A1F, 0x222222, 0x6B3FA0, 0xE8C53A, 0x7A4A22,
    0x5FB7D9, 0xD9679B, 0x1E7F7A, 0x9AA33A, 0x8E1B2E, 0xC9CCD3, 0xB08D57, 0x3A2A66};

// One chip lying flat, seen from a little above: an edge four pixels deep
// under an elliptic face; look 0 to 2 turns the edge stripes, and turn (in
// radians) turns them further, as a chip seen from another seat.
void Chip(Canvas& c, double w, double h, Colour colour, int look, double turn) {
  const double cx = w / 2, rx = w / 2 - 1, ry = (h - 5) / 2, top = ry + 1, edge = 4;
  const Colour side = Shade(colour, -0.35);
  c.Draw(Ellipse(cx, top + edge, rx, ry), side);
  c.Draw(Polygon({{cx - rx, top}, {cx + rx, top}, {cx + rx, top + edge}, {cx - rx, top + edge}}), side);
  // Cream stripes round the edge.
  for (int i = 0; i < 6; ++i) {
    const double a = (i + look / 3.0) * kPi / 3 + turn;
    const double x = cx + std::cos(a) * rx * 0.92;
    if (std::sin(a) < 0) continue;  // behind the chip
    c.Draw(Polygon({{x - 1.5, top + std::sin(a) * ry}, {x + 1.5, top + std::sin(a) * ry},
                    {x + 1.5, top + std::sin(a) * ry + edge}, {x - 1.5, top + std::sin(a) * ry + edge}}),
           kCream);
  }
  c.Draw(Ellipse(cx, top, rx, ry), colour);
  for (int i = 0; i < 6; ++i) {
    const double a = (i + look / 3.0) * kPi / 3 + turn;
    c.Draw(Stroke(cx + std::cos(a) * rx * 0.72, top + std::sin(a) * ry * 0.72, cx + std::cos(a) * rx * 0.95,
                  top + std::sin(a) * ry * 0.95, ry * 0.22),
           kCream);
  }
  c.Draw(Ellipse(cx, top, rx * 0.55, ry * 0.55), Shade(colour, 0.25));
}

// The centres of the four seats' bet circles (seats 0 to 3), under the chip
// stack of a single hand; the room's clicks use the same circles.
constexpr double kBetCircles[4][2] = {{359, 295}, {249, 296}, {506, 275}, {111, 269}};
constexpr double kBetRadiusX = 30, kBetRadiusY = 22;

}  // namespace

// The blackjack table: felt under a padded rail along the dealer's side, the
// dealer's card place, the insurance band, the payout line and a bet circle
// at each of the four seats.
Loops DrawBlackjackTable(const Recipe& r) {
  const auto [w, h] = r.Size("size", {640, 480});
  const Colour felt = r.Col("colour", kFelt);
  const Colour ink = r.Col("ink", kGoldLight);
  return {{Render(w, h, 2, [&](Canvas& c, double cw, double ch) {
    c.Fill(Felt(felt, cw, ch, 5005, 0.5), Op::Copy);
    // The rail: a leather roll round the dealer's edge of the table.
    const Colour leather = Rgb(0x3A2414);
    c.Draw(Rect(0, 0, cw, 34), Vertical(Shade(leather, 0.25), leather, 0, 34));
    c.Draw(Rect(0, 34, cw, 40), Rgb(0x1E120A));
    c.Draw(Stroke(0, 36, cw, 36, 1.5), kGoldDark);
    // The dealer's place for his cards.
    c.Draw(RoundFrame(250, 62, 390, 192, 10, 2), Argb(150, 0xF7, 0xE0, 0x8E));
    // Two arcs across the felt: the payout line and the insurance band.
    const double cx = cw / 2;
    for (double ry : {150.0, 178.0})
      for (int i = 0; i < 120; ++i) {
        const double a0 = kPi * (0.12 + 0.76 * i / 120), a1 = kPi * (0.12 + 0.76 * (i + 1) / 120);
        c.Draw(Stroke(cx - std::cos(a0) * 300, 40 + std::sin(a0) * ry, cx - std::cos(a1) * 300, 40 + std::sin(a1) * ry,
                      1.6),
               Argb(200, 0xF7, 0xE0, 0x8E));
      }
    c.Text(r.Str("insurance", "INSURANCE PAYS 2 TO 1"), cx, 40 + 168, 13, Solid(ink), true, 1, true);
    c.Text(r.Str("rule", "DEALER DRAWS TO 17"), cx, 40 + 232, 11, Solid(Shade(ink, -0.15)), true, 1, true);
    // The bet circles.
    for (const auto& circle : kBetCircles) {
      c.Draw(Ellipse(circle[0], circle[1], kBetRadiusX + 2, kBetRadiusY + 2), Argb(230, 0xF7, 0xE0, 0x8E));
      c.Draw(Ellipse(circle[0], circle[1], kBetRadiusX, kBetRadiusY), Shade(felt, -0.12));
      c.Draw(Ellipse(circle[0], circle[1], kBetRadiusX - 4, kBetRadiusY - 4), Argb(90, 0xF7, 0xE0, 0x8E));
      c.Draw(Ellipse(circle[0], circle[1], kBetRadiusX - 6, kBetRadiusY - 6), Shade(felt, -0.12));
    }
  })}};
}

// The bet circles' shapes, one cel per circle placed where the table shows
// it: cels 0 to 3 for seats 1, 0, 2 and 3. Only their shape counts.
Loops DrawBlackjackBetAreas(const Recipe& r) {
  (void)r;
  static constexpr int kSeatOfCel[4] = {1, 0, 2, 3};
  std::vector<CelPicture> cels;
  const int32_t w = static_cast<int32_t>(2 * kBetRadiusX + 4), h = static_cast<int32_t>(2 * kBetRadiusY + 4);
  for (int cel = 0; cel < 4; ++cel) {
    const double* circle = kBetCircles[kSeatOfCel[cel]];
    const int32_t x = static_cast<int32_t>(circle[0] - w / 2.0), y = static_cast<int32_t>(circle[1] - h / 2.0);
    cels.push_back(Render(
        w, h, 2,
        [&](Canvas& c, double cw, double ch) {
          c.Draw(Ellipse(cw / 2, ch / 2, kBetRadiusX + 2, kBetRadiusY + 2), kCream);
        },
        x, y));
  }
  return {cels};
}

// The cut card: a plain plastic card with a shadow and a stripe across it,
// placed on the table by the recipe's x and y.
Loops DrawCutCard(const Recipe& r) {
  const auto [w, h] = r.Size("size", {60, 18});
  const Colour colour = r.Col("colour", Rgb(0xE8C53A));
  CelPicture cel = Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
    c.Draw(RoundRect(2, 2, cw, ch, 2.5), Argb(110, 0, 0, 0));
    c.Draw(RoundRect(0, 0, cw - 2, ch - 2, 2.5), Vertical(Shade(colour, 0.2), colour, 0, ch));
    c.Draw(RoundFrame(0, 0, cw - 2, ch - 2, 2.5, 1), Shade(colour, -0.4));
    const double stripe = std::min(cw, ch) * 0.22;
    c.Draw(Stroke(cw * 0.15, ch - 3, cw * 0.85 - 2, 1, stripe), Argb(200, 0xC0, 0x26, 0x2D));
  }, r.Int("x", 0), r.Int("y", 0));
  return {{cel}};
}

// The casino's credit cards, one cel per card level: a card in the level's
// colour ("colours"), a gold chip, a stripe of numbers and the level's name
// ("texts") along its foot, or in its lower right corner with corner=1 (the
// large card, whose middle and foot carry the player's bank, number and
// name).
Loops DrawCreditCards(const Recipe& r) {
  const bool corner = r.Int("corner", 0) != 0;
  const auto [w, h] = r.Size("size", {40, 26});
  const std::vector<std::string> texts = r.List("texts");
  const std::vector<std::string> colours = r.List("colours");
  if (texts.empty() || texts.size() != colours.size()) RecipeError(r, "needs texts= and as many colours=");
  std::vector<CelPicture> cels;
  for (size_t i = 0; i < texts.size(); ++i) {
    Recipe one = r;
    one.keys["tint"] = colours[i];
    const Colour colour = one.Col("tint", Rgb(0x2A6A3A));
    const Colour ink = i >= texts.size() - 2 ? Rgb(0xF4E7B0) : Rgb(0xFFFFFF);
    cels.push_back(Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
      const double radius = std::min(cw, ch) * 0.09;
      c.Draw(RoundRect(1.5, 1.5, cw, ch, radius), Argb(100, 0, 0, 0));
      c.Draw(RoundRect(0, 0, cw - 1.5, ch - 1.5, radius), Vertical(Shade(colour, 0.25), Shade(colour, -0.15), 0, ch));
      c.Draw(RoundFrame(0, 0, cw - 1.5, ch - 1.5, radius, 1), Shade(colour, -0.45));
      const double chipW = cw * 0.16, chipH = ch * 0.2;
      c.Draw(RoundRect(cw * 0.1, ch * 0.3, cw * 0.1 + chipW, ch * 0.3 + chipH, chipH * 0.2), Solid(Rgb(0xE3BD55)));
      c.Draw(Stroke(cw * 0.1, ch * 0.62, cw * 0.88, ch * 0.62, std::max(1.0, ch * 0.05)), Argb(150, 255, 255, 255));
      const double size = corner ? std::max(6.0, ch * 0.08) : std::max(6.0, ch * 0.16);
      c.Text(texts[i], corner ? cw * 0.84 : cw / 2, corner ? ch * 0.93 : ch * 0.9, size, Solid(ink));
    }));
  }
  return {cels};
}

// Cel 3 x (16 - d) + look shows denomination d (0 the largest): the small
// chips (cels below the recipe's "wide" cel) in the narrow size, the rest in
// the wide one; "turn" (degrees) turns the edge stripes.
Loops DrawCasinoChips(const Recipe& r) {
  const auto [w, h] = r.Size("size", {33, 20});
  const auto [ww, wh] = r.Size("widesize", {46, 26});
  const int wide = r.Int("wide", 33);
  const double turn = r.Int("turn", 0) * kPi / 180;
  std::vector<CelPicture> cels;
  for (int cel = 0; cel < 51; ++cel) {
    const bool big = cel >= wide;
    const Colour colour = Rgb(kChipColours[cel / 3]);
    cels.push_back(Render(big ? ww : w, big ? wh : h, 4,
                          [&](Canvas& c, double cw, double ch) { Chip(c, cw, ch, colour, cel % 3, turn); }));
  }
  return {cels};
}

namespace {

// A button's look in a state: pressed sinks by a pixel and darkens,
// highlighted brightens, disabled fades toward grey.
Colour StateColour(Colour colour, int state) {
  switch (state) {
    case kPressed:
      return Shade(colour, -0.2);
    case kHighlighted:
      return Shade(colour, 0.18);
    case kDisabled:
      return Shade(Rgb(0x8A8A8A), -0.1);
    default:
      return colour;
  }
}

}  // namespace

// A round chip seen from above: a rim of cream inserts, a lighter inlay and
// the value across it; nothing outside the round, so only the chip takes a
// click.
Loops DrawChipButton(const Recipe& r) {
  const auto [w, h] = r.Size("size", {34, 34});
  const int denomination = r.Int("denomination", 0);
  if (denomination < 0 || denomination >= 17) RecipeError(r, "denomination outside 0..16");
  const Colour base = r.Col("colour", Rgb(kChipColours[denomination]));
  const std::string text = r.Str("text");
  std::vector<CelPicture> cels;
  for (int state = 0; state < 4; ++state)
    cels.push_back(Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
      const double sink = state == kPressed ? 1 : 0;
      const double cx = cw / 2 + sink, cy = ch / 2 + sink, rr = std::min(cw, ch) / 2 - 1.5;
      const Colour face = StateColour(base, state);
      const Colour insert = state == kDisabled ? Rgb(0xC8C8C8) : kCream;
      c.Draw(Circle(cx, cy, rr + 1), state == kHighlighted ? kGoldLight : Shade(face, -0.45));
      c.Draw(Circle(cx, cy, rr), face);
      for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4;
        c.Draw(Stroke(cx + std::cos(a) * rr * 0.72, cy + std::sin(a) * rr * 0.72, cx + std::cos(a) * rr * 0.97,
                      cy + std::sin(a) * rr * 0.97, rr * 0.2),
               insert);
      }
      c.Draw(Circle(cx, cy, rr * 0.62), Shade(insert, -0.04));
      c.Draw(RoundFrame(cx - rr * 0.62, cy - rr * 0.62, cx + rr * 0.62, cy + rr * 0.62, rr * 0.62, 1.0),
             Shade(face, -0.1));
      const double size = std::min(rr * 0.62, (rr * 1.1) / std::max<double>(1, text.size()) * 1.6);
      c.Text(text, cx, cy + size * 0.36, size, Solid(state == kDisabled ? Rgb(0x9A9A9A) : Shade(face, -0.3)), true,
             1);
    }, r.Int("x", 0), r.Int("y", 0)));
  return {cels};
}

// A pink rubber eraser lying across a small dark plate.
Loops DrawEraserButton(const Recipe& r) {
  const auto [w, h] = r.Size("size", {30, 24});
  std::vector<CelPicture> cels;
  for (int state = 0; state < 4; ++state)
    cels.push_back(Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
      const double sink = state == kPressed ? 1 : 0;
      c.Draw(RoundRect(0.5, 0.5, cw - 0.5, ch - 0.5, 5),
             Vertical(Rgb(0x3A2716), Rgb(0x22160B), 0, ch));
      c.Draw(RoundFrame(0.5, 0.5, cw - 0.5, ch - 0.5, 5, state == kHighlighted ? 1.6 : 1.0),
             state == kHighlighted ? kGoldLight : kGoldDark);
      const Colour rubber = StateColour(Rgb(0xE98A9A), state);
      const Colour sleeve = StateColour(Rgb(0x4A6FB5), state);
      const double x0 = 5 + sink, x1 = cw - 5 + sink, y0 = ch * 0.3 + sink, y1 = ch * 0.7 + sink, mid = cw * 0.45 + sink;
      c.Draw(Polygon({{x0 + 3, y0}, {mid, y0}, {mid - 3, y1}, {x0, y1}}), rubber);
      c.Draw(Polygon({{mid, y0}, {x1, y0}, {x1 - 3, y1}, {mid - 3, y1}}), sleeve);
      c.Draw(Stroke(x0, y1 + 1, x1 - 3, y1 + 1, 1), Shade(rubber, -0.4));
    }));
  return {cels};
}

// The small chips of a stack, seen from the side a little above: cel 0 the
// $1 chip, cels 1 to 30 the three looks of $5 to $25,000, cel 31 the chips
// of $50,000 to $500,000 and cel 32 those of a million and more.
Loops DrawStackChips(const Recipe& r) {
  const auto [w, h] = r.Size("size", {26, 12});
  std::vector<CelPicture> cels;
  for (int cel = 0; cel < 33; ++cel) {
    int denomination = 0, look = 0;
    if (cel >= 1 && cel <= 30) {
      denomination = (cel - 1) / 3 + 1;
      look = (cel - 1) % 3;
    } else if (cel == 31) {
      denomination = 11;
    } else if (cel == 32) {
      denomination = 14;
    }
    const Colour colour = Rgb(kChipColours[denomination]);
    cels.push_back(Render(w, h, 4, [&](Canvas& c, double cw, double ch) { Chip(c, cw, ch, colour, look, 0); }));
  }
  return {cels};
}

namespace {

constexpr int kChartLeft = 39;
constexpr int kChartTop = 60;
constexpr int kCellW = 14;
constexpr int kCellH = 18;

Colour PlayColour(char play) {
  switch (play) {
    case 'H': return Rgb(0xE9D27A);
    case 'S': return Rgb(0x9CCB8A);
    case 'D': return Rgb(0x7FB3E0);
    case 'P': return Rgb(0xE3A0C8);
    case 'R': return Rgb(0xE88A6E);
    default: return Rgb(0xF4EEDC);
  }
}

}  // namespace

Loops DrawStrategyChart(const Recipe& r) {
  const std::vector<std::string> rows = r.List("rows");
  const std::vector<std::string> cells = r.List("cells");
  if (rows.empty() || rows.size() != cells.size()) RecipeError(r, "needs rows= and as many cells=");
  const std::string title = r.Str("title", "");
  const int w = kChartLeft + 10 * kCellW + 4;
  const int h = kChartTop + static_cast<int>(rows.size()) * kCellH + 4;
  CelPicture cel = Render(w, h, 4, [&](Canvas& c, double, double) {
    c.Draw(RoundRect(0, 0, w, h, 4), Solid(Rgb(0xF7F1DF)));
    c.Draw(RoundFrame(0, 0, w, h, 4, 1.5), Solid(Rgb(0x314716)));
    c.Text(title, w / 2.0, 22, 13, Solid(Rgb(0x314716)));
    c.Text("Dealer shows", kChartLeft + 5 * kCellW, 40, 9, Solid(Rgb(0x5A1A12)));
    static const char* const kUp[10] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "A"};
    for (int col = 0; col < 10; ++col)
      c.Text(kUp[col], kChartLeft + col * kCellW + kCellW / 2.0, kChartTop - 5, 8, Solid(Rgb(0x1B1B1B)));
    for (size_t row = 0; row < rows.size(); ++row) {
      const double y = kChartTop + static_cast<double>(row) * kCellH;
      c.Text(rows[row], kChartLeft / 2.0, y + kCellH * 0.68, 9, Solid(Rgb(0x1B1B1B)));
      const std::string& plays = cells[row];
      for (int col = 0; col < 10; ++col) {
        const char play = col < static_cast<int>(plays.size()) ? plays[static_cast<size_t>(col)] : ' ';
        const double x = kChartLeft + col * kCellW;
        c.Draw(Rect(x, y, x + kCellW, y + kCellH), Solid(PlayColour(play)));
        c.Draw(RoundFrame(x, y, x + kCellW, y + kCellH, 0, 0.6), Argb(120, 0, 0, 0));
        if (play != '-') c.Text(std::string(1, play), x + kCellW / 2.0, y + kCellH * 0.68, 9, Solid(Rgb(0x1B1B1B)));
      }
    }
  });
  return {{cel}};
}

Loops DrawStrategyHighlight(const Recipe& r) {
  const Colour colour = r.Col("colour", Rgb(0xD0202A));
  CelPicture cel = Render(kCellW, kCellH, 4, [&](Canvas& c, double cw, double ch) {
    c.Draw(RoundFrame(0, 0, cw, ch, 1.5, 2), Solid(colour));
  });
  return {{cel}};
}

}  // namespace imagegen

namespace imagegen {

// Cel n is the card of level n: a plastic card in the level's colour with a
// gold chip and a stripe, lying "cardy" pixels below the picture's top so a
// dialog's title can stand above it.
Loops DrawCreditCard(const Recipe& r) {
  const auto [w, h] = r.Size("size", {210, 150});
  const double top = r.Num("cardy", 0), margin = r.Num("margin", 0);
  static constexpr uint32_t kLevelColours[7] = {0x2E7D4F, 0x2A5DA8, 0xA9B1BC, 0xD4A93A,
                                                0xDCDDE2, 0x23232A, 0x6FD3E8};
  std::vector<CelPicture> cels;
  for (uint32_t colour : kLevelColours) {
    cels.push_back(Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
      const double x0 = margin, y0 = top, x1 = cw - margin, y1 = ch - margin;
      const double radius = std::max(1.5, (y1 - y0) * 0.08), s = (y1 - y0) / 120;
      const Colour face = Rgb(colour);
      c.Draw(RoundRect(x0 + 1, y0 + 1, x1, y1, radius), Argb(90, 0, 0, 0));
      c.Draw(RoundRect(x0, y0, x1 - 1, y1 - 1, radius), Vertical(Shade(face, 0.25), Shade(face, -0.15), y0, y1));
      c.Draw(RoundFrame(x0, y0, x1 - 1, y1 - 1, radius, std::max(0.8, s)), Shade(face, -0.45));
      // The gold chip and a sheen across the card.
      const double chipX = x0 + (x1 - x0) * 0.09, chipY = y0 + (y1 - y0) * 0.22;
      c.Draw(RoundRect(chipX, chipY, chipX + (x1 - x0) * 0.14, chipY + (y1 - y0) * 0.2, std::max(1.0, 3 * s)),
             Vertical(kGoldLight, kGold, chipY, chipY + (y1 - y0) * 0.2));
      // The sheen stays inside the card, clear of its rounded corners.
      const double sheen = (y1 - y0) * 0.08;
      c.Draw(Stroke(x0 + (x1 - x0) * 0.5, y1 - radius - sheen, x1 - radius - sheen, y0 + (y1 - y0) * 0.4, sheen),
             Argb(40, 0xFF, 0xFF, 0xFF));
    }));
  }
  return {cels};
}

}  // namespace imagegen
