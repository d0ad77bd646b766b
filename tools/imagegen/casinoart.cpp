#include "tools/imagegen/casinoart.h"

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

}  // namespace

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

}  // namespace imagegen
