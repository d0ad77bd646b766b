/*
 * Paints the rewards home page, its large picture buttons, the player name plates and the pieces
 * of the catalogue book. Three entry points read a recipe, check its size and names, and return
 * one loop of cels, each cel painted by a callback handed to Render. DrawBookShape differs: it
 * paints one named shape on a canvas it is given and reports whether it knew the name. Later
 * shapes cover earlier ones, so the order of the Draw calls is part of each picture. Nothing
 * changeable is kept between calls; what varies comes from the recipe, the cel index and fixed
 * seeds.
 */
#include "tools/imagegen/bookart.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "tools/imagegen/materials.h"

namespace imagegen {

namespace {

constexpr Colour kInkBrown = Rgb(0x4A2C14);
constexpr Colour kRibbon = Rgb(0xA8262C);
constexpr Colour kLeaf = Rgb(0x2E7D32);

// The fallback of 0 by 0 sends a missing size through the same test as a zero or negative one, so
// callers get positive sizes only.
std::pair<int32_t, int32_t> SizeOf(const Recipe& r) {
  const auto size = r.Size("size", {0, 0});
  if (size.first <= 0 || size.second <= 0) RecipeError(r, "needs size=WxH");
  return size;
}

// A coin of PellorBucks: gold with a star.
void Coin(Canvas& c, double cx, double cy, double r) {
  c.Draw(Circle(cx + r * 0.08, cy + r * 0.1, r), Argb(80, 0, 0, 0));
  // Both discs shade over the same height but in opposite directions, which makes the inner face
  // look sunk inside a raised rim.
  c.Draw(Circle(cx, cy, r), Vertical(kGoldLight, kGoldDark, cy - r, cy + r));
  c.Draw(Circle(cx, cy, r * 0.78), Vertical(kGoldDark, kGoldLight, cy - r, cy + r));
  DrawIcon(c, "star", cx, cy, r * 1.0, Solid(Rgb(0xFFF3C0)));
}

// A ribbon banner across (x0, x1) centred on cy with folded ends.
void Banner(Canvas& c, double x0, double x1, double cy, double hh, Colour colour) {
  // The tails are painted first and run inward from each end, since x - side * d moves towards the
  // middle for either side. The ribbon then covers them down to cy + 0.6 hh, leaving a strip that
  // looks folded under. With hh = 26 a tail reaches about 50 pixels in and shows from 15.6 to 26
  // below cy.
  const double tail = hh * 1.2;
  for (int side : {-1, 1}) {
    const double x = side < 0 ? x0 : x1;
    c.Draw(Polygon({{x, cy - hh * 0.6}, {x - side * tail * 1.6, cy - hh * 0.6}, {x - side * tail * 1.1, cy + hh * 0.2},
                    {x - side * tail * 1.6, cy + hh}, {x, cy + hh}}),
           Shade(colour, -0.3));
  }
  // The ribbon spans cy - hh to cy + 0.6 hh, so its middle lies 0.2 hh above cy. Callers that
  // place text on it have to allow for this.
  c.Draw(Rect(x0, cy - hh, x1, cy + hh * 0.6), Vertical(Shade(colour, 0.25), Shade(colour, -0.15), cy - hh, cy + hh));
  c.Draw(Rect(x0, cy - hh + 2, x1, cy - hh + 3), Argb(120, 0xF7, 0xE0, 0x8E));
  c.Draw(Rect(x0, cy + hh * 0.6 - 3, x1, cy + hh * 0.6 - 2), Argb(120, 0xF7, 0xE0, 0x8E));
}

// A sprig of laurel beside a title, leaves along a curve.
void Laurel(Canvas& c, double x, double y, double size, int side) {
  // Six leaf pairs step outward from 0.2 to 1.1 times size. The sine lifts them to half of size
  // near t = 0.7 and then lets the sprig droop a little; for size 40 the top of the curve is 20
  // pixels above y.
  for (int k = 0; k < 6; ++k) {
    const double t = k / 5.0;
    const double lx = x + side * size * (0.2 + 0.9 * t), ly = y - size * 0.5 * std::sin(t * 2.2);
    c.Draw(Ellipse(lx, ly - size * 0.12, size * 0.11, size * 0.2), kLeaf);
    c.Draw(Ellipse(lx + side * size * 0.08, ly + size * 0.08, size * 0.2, size * 0.09), Shade(kLeaf, 0.2));
  }
}

// ------------------------------------------------------------- home page

void DrawCatalogueScene(Canvas& c, double cx, double cy, double s) {
  // An open book with an item on each page and a price tag.
  c.Draw(Polygon({{cx - s, cy - s * 0.45}, {cx, cy - s * 0.35}, {cx + s, cy - s * 0.45}, {cx + s, cy + s * 0.55}, {cx, cy + s * 0.65},
                  {cx - s, cy + s * 0.55}}),
         Rgb(0x6A3A1A));
  // Each page's shading spans the whole book, not just its own half. Both pages are therefore
  // lightest at the outer edge and meet in the same middle tone at the spine.
  for (int side : {-1, 1})
    c.Draw(Polygon({{cx, cy - s * 0.4}, {cx + side * s * 0.94, cy - s * 0.5}, {cx + side * s * 0.94, cy + s * 0.48}, {cx, cy + s * 0.58}}),
           Horizontal(side < 0 ? Rgb(0xFBF3DC) : Rgb(0xE8D8B0), side < 0 ? Rgb(0xE8D8B0) : Rgb(0xFBF3DC), cx - s, cx + s));
  // Left page: a lava lamp; right page: a framed picture.
  const double lx = cx - s * 0.48;
  c.Draw(Polygon({{lx - s * 0.08, cy - s * 0.28}, {lx + s * 0.08, cy - s * 0.28}, {lx + s * 0.14, cy + s * 0.2}, {lx - s * 0.14, cy + s * 0.2}}),
         Rgb(0xF08A40));
  c.Draw(Circle(lx, cy - s * 0.05, s * 0.05), Rgb(0xD8322A));
  c.Draw(Circle(lx + s * 0.03, cy + s * 0.1, s * 0.06), Rgb(0xD8322A));
  c.Draw(Polygon({{lx - s * 0.14, cy + s * 0.2}, {lx + s * 0.14, cy + s * 0.2}, {lx + s * 0.18, cy + s * 0.32}, {lx - s * 0.18, cy + s * 0.32}}),
         Rgb(0x8A8A94));
  const double rx = cx + s * 0.48;
  c.Draw(Rect(rx - s * 0.26, cy - s * 0.3, rx + s * 0.26, cy + s * 0.1), Rgb(0x8C6A1E));
  c.Draw(Rect(rx - s * 0.22, cy - s * 0.26, rx + s * 0.22, cy + s * 0.06), Vertical(Rgb(0x8AC0F0), Rgb(0xE0F0FA), cy - s * 0.26, cy));
  c.Draw(Polygon({{rx - s * 0.22, cy + s * 0.06}, {rx - s * 0.05, cy - s * 0.14}, {rx + s * 0.08, cy}, {rx + s * 0.22, cy - s * 0.1}, {rx + s * 0.22, cy + s * 0.06}}),
         Rgb(0x3F7A3A));
  for (int k = 0; k < 3; ++k) {
    c.Draw(Rect(cx - s * 0.8, cy + s * (0.32 + k * 0.06), cx - s * 0.2, cy + s * (0.335 + k * 0.06)), Argb(120, 0x4A, 0x2C, 0x14));
    c.Draw(Rect(cx + s * 0.2, cy + s * (0.32 + k * 0.06), cx + s * 0.8, cy + s * (0.335 + k * 0.06)), Argb(120, 0x4A, 0x2C, 0x14));
  }
  // The price tag on its string.
  const double tx = cx + s * 0.78, ty = cy - s * 0.62;
  c.Draw(Stroke(cx + s * 0.55, cy - s * 0.46, tx - s * 0.1, ty + s * 0.05, 1.2), kInkBrown);
  c.Draw(Polygon(TurnedRect(tx, ty, s * 0.36, s * 0.2, -0.4)), Rgb(0xF6E7B0));
  Coin(c, tx, ty, s * 0.07);
}

// All measures are multiples of s around (cx, cy), so the scene scales as a whole; only corner
// radii and the thin rules keep fixed pixel widths. The other two scenes work the same way.
void DrawLedgerScene(Canvas& c, double cx, double cy, double s) {
  // An account book open on its columns, a pen and a stack of coins.
  c.Draw(RoundRect(cx - s * 0.72, cy - s * 0.7, cx + s * 0.62, cy + s * 0.62, 6), Rgb(0x2A4A3A));
  c.Draw(RoundRect(cx - s * 0.66, cy - s * 0.64, cx + s * 0.56, cy + s * 0.56, 3), Rgb(0xFBF6E6));
  c.Draw(Rect(cx - s * 0.66, cy - s * 0.64, cx + s * 0.56, cy - s * 0.48), Rgb(0xE8D8B0));
  for (double x : {-0.36, 0.22}) c.Draw(Rect(cx + x * s, cy - s * 0.64, cx + x * s + 1.2, cy + s * 0.56), Rgb(0xC85A4A));
  // Eight rows run from 0.4 s above the centre to 0.44 s below it, inside the sheet's foot at 0.56
  // s. The remainders of k vary the bar lengths without any random source, so the page is the same
  // in every cel.
  for (int k = 0; k < 8; ++k) {
    const double y = cy - s * 0.4 + k * s * 0.12;
    c.Draw(Rect(cx - s * 0.66, y, cx + s * 0.56, y + 0.8), Rgb(0x9AB8D8));
    c.Draw(Rect(cx - s * 0.6, y - s * 0.06, cx - s * (0.44 - 0.03 * (k % 3)), y - s * 0.03), Argb(170, 0x2A, 0x2A, 0x3A));
    c.Draw(Rect(cx - s * 0.3, y - s * 0.06, cx + s * (0.1 - 0.06 * (k % 4)), y - s * 0.03), Argb(150, 0x2A, 0x2A, 0x3A));
    // Amounts share their right edge and vary on the left, like a column of figures. Rows 1, 4 and
    // 7 are red, the others green.
    c.Draw(Rect(cx + s * (0.3 + 0.04 * (k % 2)), y - s * 0.06, cx + s * 0.5, y - s * 0.03),
           k % 3 == 1 ? Argb(190, 0xB0, 0x20, 0x20) : Argb(190, 0x1A, 0x6A, 0x2A));
  }
  c.Draw(Stroke(cx + s * 0.2, cy + s * 0.3, cx + s * 0.85, cy - s * 0.5, s * 0.06), Rgb(0x1E2A4A));
  // A second, shorter stroke over the pen's lower end makes the gold nib, so it has to follow the
  // barrel.
  c.Draw(Stroke(cx + s * 0.2, cy + s * 0.3, cx + s * 0.27, cy + s * 0.21, s * 0.04), kGoldDark);
  // The stack is built from the bottom up, with y falling from 0.62 s to 0.26 s, so each coin
  // overlaps the one beneath. The full coin drawn afterwards stands on top.
  for (int k = 0; k < 5; ++k) {
    const double y = cy + s * (0.62 - k * 0.09);
    c.Draw(Ellipse(cx - s * 0.62, y, s * 0.22, s * 0.07), Vertical(kGoldLight, kGoldDark, y - s * 0.07, y + s * 0.07));
  }
  Coin(c, cx - s * 0.62, cy + s * 0.16, s * 0.2);
}

// Five rows of box and text bar, of which the first three carry a tick. The rosette comes last
// because it overlaps the lower right corner of the board.
void DrawChecklistScene(Canvas& c, double cx, double cy, double s) {
  // A clipboard with ticked rows and a rosette.
  c.Draw(RoundRect(cx - s * 0.62, cy - s * 0.68, cx + s * 0.62, cy + s * 0.72, 6), Wood(Rgb(0xA8743A), 77, 0.3));
  c.Draw(Rect(cx - s * 0.52, cy - s * 0.54, cx + s * 0.52, cy + s * 0.64), Rgb(0xFFFDF4));
  c.Draw(RoundRect(cx - s * 0.22, cy - s * 0.78, cx + s * 0.22, cy - s * 0.56, 4), Vertical(Rgb(0xD8D8E0), Rgb(0x6E6E78), cy - s * 0.78, cy - s * 0.56));
  for (int k = 0; k < 5; ++k) {
    const double y = cy - s * 0.36 + k * s * 0.2;
    c.Draw(RoundFrame(cx - s * 0.42, y - s * 0.07, cx - s * 0.28, y + s * 0.07, 2, 1.2), kInkBrown);
    c.Draw(Rect(cx - s * 0.2, y - s * 0.02, cx + s * (0.4 - 0.08 * (k % 3)), y + s * 0.02), Argb(150, 0x2A, 0x2A, 0x3A));
    if (k < 3) {
      c.Draw(Stroke(cx - s * 0.41, y, cx - s * 0.36, y + s * 0.06, s * 0.045), kLeaf);
      // The long arm ends beyond the box's right and top edges on purpose of shape: it stops at
      // -0.24 s while the box ends at -0.28 s, as a hand-made tick would.
      c.Draw(Stroke(cx - s * 0.36, y + s * 0.06, cx - s * 0.24, y - s * 0.1, s * 0.045), kLeaf);
    }
  }
  // The rosette in the corner.
  const double rx = cx + s * 0.5, ry = cy + s * 0.5;
  for (int side : {-1, 1})
    c.Draw(Polygon({{rx + side * s * 0.05, ry}, {rx + side * s * 0.2, ry + s * 0.38}, {rx + side * s * 0.1, ry + s * 0.32}, {rx, ry + s * 0.4}}),
           Rgb(0x2A5AB8));
  // Sixteen steps of an eighth of pi close the circle. Neighbouring discs overlap, and the coin of
  // radius 0.15 s hides their inner parts, so only a scalloped edge out to 0.23 s remains.
  for (int k = 0; k < 16; ++k) {
    const double a = k * kPi / 8;
    c.Draw(Circle(rx + std::cos(a) * s * 0.16, ry + std::sin(a) * s * 0.16, s * 0.07), Rgb(0x3A6AD0));
  }
  Coin(c, rx, ry, s * 0.15);
}

}  // namespace

// Returns one loop with a single cel. Frame, parchment, lattice, banner and shelf are painted in
// that order, each resting on the one before.
Loops DrawRewardsHome(const Recipe& r) {
  const auto [w, h] = SizeOf(r);
  return {{Render(w, h, 2, [&](Canvas& c, double cw, double ch) {
    // The frame of dark wood with a gold line, then the parchment.
    c.Draw(Rect(0, 0, cw, ch), Wood(Rgb(0x5A3418), 2600, 0.4));
    // The gold shape is 2 pixels larger on each side than the parchment laid over it, and that
    // margin is the gold line.
    c.Draw(RoundRect(10, 10, cw - 10, ch - 10, 8), kGold);
    c.Draw(RoundRect(12, 12, cw - 12, ch - 12, 7), Parchment(ch, 2601), Op::Copy);
    // A quiet lattice of faint coins over the parchment.
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 16; ++x) {
        // Odd rows shift by 25, half the column step, which turns the grid into a lattice.
        const double px = 30 + x * 50 + (y % 2) * 25, py = 120 + y * 40;
        // Rows that would come near the shelf are left out: with ch = 600 the row at 540 is still
        // drawn and the one at 560 is not. The columns have no such test and follow fixed steps
        // whatever cw is.
        if (py > ch - 60) continue;
        c.Draw(Circle(px, py, 5), Argb(22, 0x8C, 0x6A, 0x1E));
      }
    // The banner with its title, laurels and coins.
    const double by = 62;
    Banner(c, cw * 0.27, cw * 0.73, by, 26, kRibbon);
    const std::string title = r.Str("text", "PellorBucks");
    // The dark copy, 1.5 pixels to the right and below, goes first so that the gold title lies
    // over its own shadow.
    c.Text(title, cw / 2 + 1.5, by + 11.5, 34, Solid(Argb(120, 0, 0, 0)), true, 1, true);
    c.Text(title, cw / 2, by + 10, 34, Vertical(kGoldLight, kGold, by - 20, by + 12), true, 1, true);
    Coin(c, cw * 0.27 - 56, by, 24);
    Coin(c, cw * 0.73 + 56, by, 24);
    Laurel(c, cw * 0.27 - 86, by + 18, 40, -1);
    Laurel(c, cw * 0.73 + 86, by + 18, 40, 1);
    // The tagline is optional; the flourish below is drawn with or without it.
    if (const std::string line = r.Str("tagline"); !line.empty()) c.Text(line, cw / 2, 126, 17, Solid(kInkBrown), false, 1, true);
    // A ruled flourish under the tagline.
    c.Draw(Rect(cw * 0.3, 137, cw * 0.7, 138.2), Argb(150, 0x8C, 0x6A, 0x1E));
    c.Draw(DiamondShape(cw / 2, 137.6, 7), kGoldDark);
    // The foot: a wooden shelf for the navigation bar, the balance in a
    // light well.
    c.Draw(Rect(12, ch - 40, cw - 12, ch - 12), Wood(Rgb(0x6A4020), 2602, 0.35));
    c.Draw(Rect(12, ch - 41, cw - 12, ch - 39.5), kGold);
    // The well has fixed coordinates, while the shelf follows ch. It lies wholly on the shelf only
    // for ch from 608 to 613, so a change of the page's height means moving the well by hand.
    c.Draw(RoundRect(396, 573, 502, 596, 4), Rgb(0xFBF3DC));
    c.Draw(RoundFrame(396, 573, 502, 596, 4, 1.2), kGoldDark);
  })}};
}

// Returns one loop of four cels in state order. The picture name is checked before any drawing
// because the later comparisons would simply leave the window without a scene. The recipe's x and
// y are passed on unchanged for all four cels.
Loops DrawHomeButton(const Recipe& r) {
  const auto [w, h] = SizeOf(r);
  const std::string picture = r.Str("picture"), text = r.Str("text"), line = r.Str("line");
  if (picture != "catalogue" && picture != "ledger" && picture != "checklist") RecipeError(r, "unknown picture " + picture);
  const Colour backdrop = r.Col("colour", Rgb(0x3C6E9E));
  std::vector<CelPicture> cels;
  for (int state = 0; state < 4; ++state)
    cels.push_back(Render(w, h, 3, [&](Canvas& c, double cw, double ch) {
      // Pressed and highlighted share the brighter look. Pressed adds a one-pixel shift of the
      // scene and highlighted adds a final outline, which keeps the two apart.
      const bool lit = state == kPressed || state == kHighlighted, off = state == kDisabled;
      const Colour sky = off ? Grey(backdrop, 0.2) : lit ? Shade(backdrop, 0.2) : backdrop;
      c.Draw(RoundRect(3, 5, cw - 1, ch - 1, 14), Argb(90, 0, 0, 0));
      // The glow extends 2 pixels beyond the gold plate painted next, so only a thin halo of it
      // stays visible.
      if (lit) c.Draw(RoundRect(0, 0, cw - 2, ch - 4, 16), Argb(150, 0xFF, 0xE8, 0x90));
      c.Draw(RoundRect(2, 2, cw - 4, ch - 6, 14), Vertical(kGoldLight, kGoldDark, 0, ch));
      c.Draw(RoundRect(6, 6, cw - 8, ch - 10, 11), Parchment(ch, 2610), Op::Copy);
      // The picture's window: a backdrop with rays behind the scene.
      const double wx0 = 14, wy0 = 14, wx1 = cw - 16, wy1 = ch * 0.66;
      c.Draw(RoundRect(wx0, wy0, wx1, wy1, 9), Vertical(Shade(sky, 0.35), Shade(sky, -0.25), wy0, wy1));
      const double scx = (wx0 + wx1) / 2, scy = (wy0 + wy1) / 2;
      // Rays from the scene's middle to the window's edge.
      const auto edge = [&](double a) {
        const double dx = std::cos(a), dy = std::sin(a);
        double t = 1e9;
        if (dx > 1e-9) t = std::min(t, (wx1 - scx) / dx);
        if (dx < -1e-9) t = std::min(t, (wx0 - scx) / dx);
        if (dy > 1e-9) t = std::min(t, (wy1 - scy) / dy);
        if (dy < -1e-9) t = std::min(t, (wy0 - scy) / dy);
        return std::make_pair(scx + dx * t, scy + dy * t);
      };
      // Twelve rays start 30 degrees apart and are about 13 degrees wide. One that spans a corner
      // ends in a straight line between its two edge points, which still lies within the window's
      // rectangle.
      for (int k = 0; k < 12; ++k) {
        const double a0 = k * kPi / 6 + 0.1, a1 = a0 + kPi / 14;
        c.Draw(Polygon({{scx, scy}, edge(a0), edge(a1)}), Argb(lit ? 40 : 24, 255, 255, 255));
      }
      // Painted after the rays so that it covers their outer ends.
      c.Draw(RoundFrame(wx0 - 1, wy0 - 1, wx1 + 1, wy1 + 1, 10, 2), kGoldDark);
      // The shorter side sets the scale, so a window 200 by 150 gives s = 63 and the scene fits in
      // both directions.
      const double s = std::min(wx1 - wx0, wy1 - wy0) * 0.42, shift = state == kPressed ? 1 : 0;
      // The open book is lowered by a tenth of s because its price tag rises further above the
      // centre than the book reaches below it.
      if (picture == "catalogue") DrawCatalogueScene(c, scx + shift, scy + shift + s * 0.1, s);
      if (picture == "ledger") DrawLedgerScene(c, scx + shift, scy + shift, s);
      if (picture == "checklist") DrawChecklistScene(c, scx + shift, scy + shift, s);
      // The scenes know nothing of the button's state, so a pale veil over the finished window is
      // what mutes them when disabled.
      if (off) c.Draw(RoundRect(wx0, wy0, wx1, wy1, 9), Argb(110, 0xE8, 0xE0, 0xD0));
      // The name on a ribbon, the line under it.
      const double ry = ch * 0.77;
      Banner(c, 30, cw - 34, ry, 17, off ? Grey(kRibbon, 0.2) : kRibbon);
      const double size = r.Num("textsize", 24);
      c.Text(text, cw / 2 - 2, ry + size * 0.25, size, Solid(off ? Rgb(0xD8D0C0) : kGoldLight), true, 1, true);
      if (!line.empty()) {
        // Up to two lines, split at the " / " in the recipe.
        const size_t cut = line.find(" / ");
        // Only the first separator splits, and its three characters are dropped: "Cards / and
        // more" becomes "Cards" and "and more". Without one the whole text is the first line,
        // which keeps its place at 0.9 ch rather than being centred anew.
        const std::string first = cut == std::string::npos ? line : line.substr(0, cut);
        const std::string second = cut == std::string::npos ? "" : line.substr(cut + 3);
        const Paint ink = Solid(off ? Rgb(0x9A9088) : kInkBrown);
        c.Text(first, cw / 2 - 2, ch * 0.9, 13, ink, false, 1, true);
        if (!second.empty()) c.Text(second, cw / 2 - 2, ch * 0.9 + 16, 13, ink, false, 1, true);
      }
      if (state == kHighlighted) c.Draw(RoundFrame(2, 2, cw - 4, ch - 6, 14, 3), Argb(220, 0xFF, 0xF0, 0xA0));
    }, r.Int("x", 0), r.Int("y", 0)));
  return {cels};
}

// ------------------------------------------------------------ name plates

namespace {

// The plate's light middle, where the player's name is written.
// Plates with a pattern above and below keep a slimmer field (inset).
void NameField(Canvas& c, double w, double h, Colour field, bool lit, double inset = 8) {
  // The bottom edge gives up another 1.5 pixels because the plate's body ends that far above h,
  // leaving room for the shadow. For h = 40 the field runs from 8 to 30.5, or from 11 to 27.5 with
  // an inset of 11.
  const Colour face = lit ? Shade(field, 0.35) : field;
  const double y0 = inset, y1 = h - inset - 1.5;
  c.Draw(RoundRect(9, y0, w - 9, y1, 5), Vertical(Shade(face, 0.25), face, y0, y1));
  c.Draw(RoundFrame(9, y0, w - 9, y1, 5, 0.8), Argb(110, 0, 0, 0));
  if (lit) c.Draw(RoundFrame(9.8, y0 + 0.8, w - 9.8, y1 - 0.8, 4.2, 1.4), Argb(170, 255, 255, 255));
}

// Three strokes through the centre, 60 degrees apart, make the six arms, each of length r.
void Snowflake(Canvas& c, double x, double y, double r, Colour colour) {
  for (int k = 0; k < 3; ++k) {
    const double a = k * kPi / 3;
    c.Draw(Stroke(x - std::cos(a) * r, y - std::sin(a) * r, x + std::cos(a) * r, y + std::sin(a) * r, 0.9), colour);
  }
}

// Paints one plate from the bottom up: shadow, body, pattern, outline and then the name field.
// Since the field comes late, patterns may run through the middle and only their ends or edges
// remain in view. The cel index changes just the electric and marquee patterns; every other style
// gives equal cels.
void DrawPlateCel(Canvas& c, double w, double h, const std::string& style, Colour colour, bool lit, int cel, uint32_t seed) {
  const Colour body = lit ? Shade(colour, 0.25) : colour;
  c.Draw(RoundRect(0, 1.5, w, h, 8), Argb(70, 0, 0, 0));
  const Paint rim = Vertical(Shade(body, 0.3), Shade(body, -0.35), 0, h);
  Colour field = Rgb(0xFBF6E6);
  if (style == "wood") {
    c.Draw(RoundRect(0, 0, w, h - 1.5, 8), Wood(body, seed, 0.55));
    field = Rgb(0xF3E3BE);
  } else if (style == "metal") {
    c.Draw(RoundRect(0, 0, w, h - 1.5, 8), Vertical(Shade(body, 0.5), Shade(body, -0.3), 0, h));
    for (int k = 0; k < 4; ++k) c.Draw(Stroke(4 + k * 30, 2, 20 + k * 30, h - 4, 1.2), Argb(70, 255, 255, 255));
    field = Shade(body, 0.6);
  } else {
    c.Draw(RoundRect(0, 0, w, h - 1.5, 8), rim);
  }
  if (style == "electric") {
    for (int k = 0; k < 2; ++k) {
      const double y = k ? h - 5 : 4;
      std::vector<std::pair<double, double>> bolt;
      // The zigzag flips with the sum of point, cel and edge. Successive cels swap its peaks and
      // dips, giving a flicker with a period of two, and the lower bolt is always opposite to the
      // upper one.
      for (int i = 0; i <= 12; ++i) bolt.emplace_back(4 + i * (w - 8) / 12, y + ((i + cel + k) % 2 ? 1.6 : -1.6));
      for (size_t i = 1; i < bolt.size(); ++i)
        c.Draw(Stroke(bolt[i - 1].first, bolt[i - 1].second, bolt[i].first, bolt[i].second, 0.9), lit ? Rgb(0xFFFFFF) : Rgb(0xB8E8FF));
    }
  } else if (style == "skyline") {
    for (int k = 0; k < 14; ++k) {
      // Roof heights depend on the column and the seed but not on the cel, so the skyline stands
      // still in an animated plate.
      const double x = 2 + k * (w - 4) / 14, top = h * (0.2 + 0.18 * Hash01(k, 3, seed));
      c.Draw(Rect(x, top, x + (w - 4) / 14 - 0.8, h - 3), Shade(body, -0.45));
      if (k % 3 == 0) c.Draw(Rect(x + 2, top + 2, x + 3.5, top + 3.5), Rgb(0xFFE890));
    }
    for (int k = 0; k < 12; ++k) c.Draw(Stroke(6 + k * 10, 1, 3 + k * 10, 6, 0.5), Argb(140, 0xC8, 0xE0, 0xFF));
  } else if (style == "jazz") {
    for (int k = 0; k < 5; ++k) {
      const double x = 6 + k * (w - 12) / 4, y = k % 2 ? h - 5 : 5;
      c.Draw(Ellipse(x, y + 1, 2, 1.5), Rgb(0xF7E08E));
      c.Draw(Rect(x + 1.4, y - 4, x + 2.1, y + 1), Rgb(0xF7E08E));
    }
  } else if (style == "stage") {
    for (int side : {-1, 1}) {
      // Subtracting side * n moves inward from either edge, which lets one polygon serve as both
      // curtains.
      const double x = side < 0 ? 0 : w;
      c.Draw(Polygon({{x, 0}, {x - side * 18, 0}, {x - side * 8, h * 0.5}, {x - side * 14, h - 2}, {x, h - 2}}), Rgb(0x8A1420));
    }
    c.Draw(Rect(0, 0, w, 4), Rgb(0x6A1018));
  } else if (style == "snowflake") {
    for (int k = 0; k < 10; ++k)
      Snowflake(c, 4 + Hash01(k, 1, seed) * (w - 8), k % 2 ? 4 : h - 5.5, 2.6, Rgb(0xFFFFFF));
  } else if (style == "diamonds") {
    for (int k = 0; k < 12; ++k) {
      const double x = 5 + k * (w - 10) / 11;
      c.Draw(DiamondShape(x, 4, 3.2), k % 2 ? Rgb(0xFFFFFF) : Shade(body, 0.55));
      c.Draw(DiamondShape(x, h - 5.5, 3.2), k % 2 ? Shade(body, 0.55) : Rgb(0xFFFFFF));
    }
  } else if (style == "tiles") {
    static const Colour kTiles[] = {Rgb(0xE8402A), Rgb(0xF2C230), Rgb(0x3A8AE8), Rgb(0x4FBF4A), Rgb(0xB84AE8)};
    for (int k = 0; k < 10; ++k) {
      // The step of 3 through five colours visits each before any repeats: seed 0 gives entries 0,
      // 3, 1, 4, 2 and so on. The seed only moves the starting point.
      const Colour t = kTiles[(k * 3 + static_cast<int>(seed)) % 5];
      // A body whose channels add up to less than 288 counts as dark and gets darker tiles, unless
      // the plate is lit, when the tiles are brightened instead.
      const bool dark = ChannelR(body) + ChannelG(body) + ChannelB(body) < 0x120;
      const Colour tile = lit ? Shade(t, 0.25) : Shade(t, dark ? -0.4 : 0);
      const double x = 2 + k * (w - 4) / 10;
      c.Draw(Rect(x + 0.5, 1.5, x + (w - 4) / 10 - 0.5, 6.5), tile);
      c.Draw(Rect(x + 0.5, h - 8, x + (w - 4) / 10 - 0.5, h - 3), tile);
    }
  } else if (style == "road") {
    // Covers the body painted earlier with asphalt. The recipe's colour then appears in the lane
    // marks and, lightened, in the name field.
    c.Draw(RoundRect(0, 0, w, h - 1.5, 8), Vertical(Rgb(0x3A3A3E), Rgb(0x24242A), 0, h));
    for (int k = 0; k < 8; ++k) {
      const double x = 4 + k * (w - 8) / 8;
      c.Draw(Rect(x, 2.5, x + 8, 5), body);
      c.Draw(Rect(x + 4, h - 7, x + 12, h - 4.5), body);
    }
    field = Shade(body, 0.55);
  } else if (style == "marquee") {
    c.Draw(RoundRect(0, 0, w, h - 1.5, 8), Vertical(Rgb(0x8A1420), Rgb(0x4A0A10), 0, h));
    // Bulbs all round the rim, every third one resting in turn.
    const double perimeter = 2 * (w - 10) + 2 * (h - 10);
    const int bulbs = static_cast<int>(perimeter / 7);
    for (int k = 0; k < bulbs; ++k) {
      double p = k * perimeter / bulbs, x = 5, y = 4;
      // Walks clockwise from the top left. Each failed test has already taken the finished side
      // off p, so the order of the branches matters and p is always the distance along the current
      // side. On a plate 110 by 30, p = 130 loses 100 and then 20, and the last 10 count leftward
      // along the bottom to x = 95.
      if (p < w - 10) {
        x = 5 + p;
      } else if ((p -= w - 10) < h - 10) {
        x = w - 5, y = 4 + p;
      } else if ((p -= h - 10) < w - 10) {
        x = w - 5 - p, y = h - 6;
      } else {
        p -= w - 10;
        y = h - 6 - p;
      }
      // One bulb in three rests, and the resting place moves back by one bulb per cel, so three
      // cels make a full cycle. A lit plate has all its bulbs on and therefore does not change
      // between cels.
      const bool on = lit || (k + cel) % 3 != 0;
      if (on) c.Draw(Circle(x, y, 3), Argb(90, 0xFF, 0xE0, 0x80));
      c.Draw(Circle(x, y, 1.6), on ? Rgb(0xFFF6C0) : Rgb(0x8A6A3A));
    }
  } else if (style == "ribbon") {
    for (int side : {-1, 1}) {
      const double x = side < 0 ? 10 : w - 10;
      c.Draw(Polygon({{x - 5, h * 0.6}, {x + 5, h * 0.6}, {x + 5, h}, {x, h - 4}, {x - 5, h}}), Shade(body, -0.2));
      // The petals reach 8.6 pixels from a centre 10 pixels in from the edge, which clears the
      // name field that this style starts at 20.
      for (int k = 0; k < 12; ++k) {
        const double a = k * kPi / 6;
        c.Draw(Circle(x + std::cos(a) * 6, h * 0.45 + std::sin(a) * 6, 2.6), body);
      }
      c.Draw(Circle(x, h * 0.45, 4.5), kGold);
    }
  }
  if (style != "stage" && style != "road" && style != "marquee")
    c.Draw(RoundFrame(0.5, 0.5, w - 0.5, h - 2, 8, 1.2), lit ? Argb(230, 0xFF, 0xF0, 0xA0) : Argb(160, 0x8C, 0x6A, 0x1E));
  if (style == "ribbon")
    c.Draw(RoundRect(20, 8, w - 20, h - 9.5, 5), lit ? Rgb(0xFFFFFF) : Rgb(0xFBF6E6));
  else if (style == "stage")
    NameField(c, w, h, Rgb(0xFFF0C8), lit);
  else if (style == "plain" || style == "wood" || style == "metal" || style == "marquee")
    NameField(c, w, h, field, lit);
  else
    NameField(c, w, h, field, lit, 11);
  // The lights are drawn after everything else, on the valance along the top edge.
  if (style == "stage" && lit)
    for (int k = 0; k < 6; ++k) c.Draw(Circle(22 + k * 14.5, 2, 1.8), Rgb(0xFFF6C0));
}

}  // namespace

// Returns one loop with as many cels as the recipe asks for. The style is checked against the list
// first, because DrawPlateCel would paint an unknown name as a bare plate instead of refusing it.
// A new style has to be added in both places.
Loops DrawDecorPlaque(const Recipe& r) {
  const auto [w, h] = SizeOf(r);
  const std::string style = r.Str("style", "plain");
  static const char* const kStyles[] = {"plain", "wood", "electric", "skyline", "jazz", "stage", "snowflake",
                                        "diamonds", "tiles", "road", "marquee", "ribbon", "metal"};
  if (std::find(std::begin(kStyles), std::end(kStyles), style) == std::end(kStyles)) RecipeError(r, "unknown plate style " + style);
  const Colour colour = r.Col("colour", kWood);
  const bool lit = r.Int("lit", 0) != 0;
  // A count of zero or less becomes one, so the loop is never empty.
  const int count = std::max(1, r.Int("cels", 1));
  // The seed comes from the recipe's number, so 4217 gives 217. All cels share it, which keeps
  // wood grain, roofs and flakes in place from cel to cel.
  const uint32_t seed = static_cast<uint32_t>(r.number % 1000);
  std::vector<CelPicture> cels;
  for (int cel = 0; cel < count; ++cel)
    cels.push_back(Render(w, h, 3, [&](Canvas& c, double cw, double ch) { DrawPlateCel(c, cw, ch, style, colour, lit, cel, seed); }));
  return {cels};
}

// --------------------------------------------------- the catalogue book

namespace {

// Icons are centred in w by h but drawn in fixed pixels, so they do not grow with the tab.
void TabIcon(Canvas& c, double w, double h, const std::string& icon) {
  const double cx = w / 2, cy = h / 2;
  const Colour ink = Rgb(0xFFF3C4);
  if (icon == "landscape") {
    c.Draw(RoundRect(cx - 11, cy - 8, cx + 11, cy + 8, 2), ink);
    c.Draw(Rect(cx - 9.5, cy - 6.5, cx + 9.5, cy + 6.5), Rgb(0x8AC0F0));
    c.Draw(Polygon({{cx - 9.5, cy + 6.5}, {cx - 3, cy - 2}, {cx + 1, cy + 2}, {cx + 5, cy - 3}, {cx + 9.5, cy + 6.5}}), Rgb(0x3F7A3A));
    c.Draw(Circle(cx + 5, cy - 3.5, 1.8), Rgb(0xF2C230));
  } else if (icon == "cards") {
    c.Draw(Polygon(TurnedRect(cx - 3, cy, 11, 15, -0.3)), Rgb(0xF8F8F8));
    c.Draw(Polygon(TurnedRect(cx + 3, cy, 11, 15, 0.25)), Rgb(0xFFFFFF));
    c.Draw(HeartShape(cx + 3, cy, 5), kRed);
  } else if (icon == "note") {
    c.Draw(Ellipse(cx - 5, cy + 5, 3.4, 2.6), ink);
    c.Draw(Ellipse(cx + 5, cy + 3, 3.4, 2.6), ink);
    c.Draw(Rect(cx - 2.4, cy - 7, cx - 1.2, cy + 5), ink);
    c.Draw(Rect(cx + 7.6, cy - 9, cx + 8.8, cy + 3), ink);
    c.Draw(Polygon({{cx - 2.4, cy - 7}, {cx + 8.8, cy - 9}, {cx + 8.8, cy - 6}, {cx - 2.4, cy - 4}}), ink);
  } else if (icon == "lamp") {
    c.Draw(Polygon({{cx - 4, cy - 9}, {cx + 4, cy - 9}, {cx + 8, cy - 1}, {cx - 8, cy - 1}}), Rgb(0xF2C230));
    c.Draw(Rect(cx - 0.8, cy - 1, cx + 0.8, cy + 7), ink);
    c.Draw(Ellipse(cx, cy + 8, 5, 1.6), ink);
  } else if (icon == "face") {
    c.Draw(Circle(cx, cy + 1, 8), Rgb(0xECC09A));
    c.Draw(Polygon({{cx - 8, cy - 3}, {cx + 8, cy - 3}, {cx + 2, cy - 12}}), Rgb(0xE84A8A));
    for (int side : {-1, 1}) c.Draw(Circle(cx + side * 3, cy, 1.1), Rgb(0x1A1A1A));
    c.Draw(Stroke(cx - 3, cy + 4, cx + 3, cy + 4, 0.9), Rgb(0x8A3A2A));
  } else {
    // Any icon name not matched above ends up here as a small peg board, without an error.
    c.Draw(RoundRect(cx - 12, cy - 5, cx + 12, cy + 5, 2), Rgb(0xC8944A));
    for (int k = 0; k < 8; ++k)
      for (int row : {-1, 1}) c.Draw(Circle(cx - 9.5 + k * 2.7, cy + row * 2, 0.8), Rgb(0x3A2414));
    c.Draw(Rect(cx + 3, cy - 9, cx + 4.2, cy - 2), kRed);
    c.Draw(Circle(cx + 3.6, cy - 9, 1.4), kRed);
  }
}

// The board takes its place from fractions of w and h. A style without a branch of its own, such
// as "maple", keeps the first pair of colours.
void CribbageBoardPicture(Canvas& c, double w, double h, const std::string& style) {
  Colour wood = Rgb(0xD8A868), pegs = Rgb(0xC8A040);
  if (style == "walnut") wood = Rgb(0x4A2E1A), pegs = Rgb(0xD8D8E0);
  if (style == "ship") wood = Rgb(0x8A5A30), pegs = Rgb(0xC8302A);
  if (style == "grand") wood = Rgb(0x6A2420), pegs = Rgb(0xF2C230);
  const double x0 = w * 0.06, x1 = w * 0.94, y0 = h * 0.28, y1 = h * 0.8;
  c.Draw(RoundRect(x0 + 2, y0 + 3, x1 + 2, y1 + 3, 8), Argb(90, 0, 0, 0));
  if (style == "ship") {
    c.Draw(Polygon({{x0, y0}, {x1 - 14, y0}, {x1 + 2, (y0 + y1) / 2}, {x1 - 14, y1}, {x0 + 8, y1}, {x0, (y0 + y1) / 2 + 6}}), Wood(wood, 752, 0.5));
    c.Draw(Rect(w * 0.3, h * 0.05, w * 0.31, y0), Rgb(0x5A3A1E));
    c.Draw(Polygon({{w * 0.31, h * 0.06}, {w * 0.52, h * 0.2}, {w * 0.31, h * 0.24}}), Rgb(0xF4F0E0));
    c.Draw(Rect(w * 0.6, h * 0.1, w * 0.61, y0), Rgb(0x5A3A1E));
    c.Draw(Polygon({{w * 0.61, h * 0.11}, {w * 0.78, h * 0.22}, {w * 0.61, h * 0.25}}), Rgb(0xF4F0E0));
  } else {
    // The grain seed uses the length of the style's name: "walnut" gives 756, while "maple" and
    // "grand" both give 755 and differ only in colour and trim.
    c.Draw(RoundRect(x0, y0, x1, y1, 8), Wood(wood, 750 + static_cast<uint32_t>(style.size()), 0.5));
  }
  if (style == "grand") c.Draw(RoundFrame(x0 + 2, y0 + 2, x1 - 2, y1 - 2, 6, 1.4), kGold);
  // Two tracks of holes in groups of five, and the pegs in some of them.
  for (int track = 0; track < 3; ++track) {
    // Three rows, at 0.28, 0.50 and 0.72 of the board's height.
    const double y = y0 + (y1 - y0) * (0.28 + 0.22 * track);
    for (int k = 0; k < 30; ++k) {
      // The whole-number division k / 5 adds 0.8 pixels after every fifth hole, which sets the
      // groups apart: hole 7 moves by 0.8 and hole 29 by 4. The pegs below repeat this formula, so
      // the two must change together or the pegs miss their holes.
      const double x = x0 + 12 + k * (x1 - x0 - 24) / 29 + (k / 5) * 0.8;
      c.Draw(Circle(x, y, 1.3), style == "walnut" ? Rgb(0x120A04) : Rgb(0x2A1A0A));
      if (style == "grand" && k % 5 == 2 && track == 1) c.Draw(Circle(x, y - 4, 1), Rgb(0xF4F0F8));
    }
  }
  // Pairs of hole and row, two pegs in the first row and two in the third. Each peg's foot stands
  // on its hole and the head is 9 pixels higher.
  for (const auto& [k, track] : std::vector<std::pair<int, int>>{{7, 0}, {12, 0}, {4, 2}, {19, 2}}) {
    const double x = x0 + 12 + k * (x1 - x0 - 24) / 29 + (k / 5) * 0.8, y = y0 + (y1 - y0) * (0.28 + 0.22 * track);
    c.Draw(Rect(x - 1.3, y - 9, x + 1.3, y), Horizontal(Shade(pegs, 0.4), Shade(pegs, -0.3), x - 1.3, x + 1.3));
    c.Draw(Circle(x, y - 9, 1.8), Shade(pegs, 0.2));
  }
}

}  // namespace

// Paints one shape and returns true, or returns false with the canvas untouched when the name is
// unknown, leaving the response to the caller. Only "page" looks at cel, and any value but 0 means
// the right page.
bool DrawBookShape(Canvas& c, double w, double h, const std::string& shape, const Recipe& r, int cel) {
  const Colour colour = r.Col("colour", Rgb(0xE8D8B0));
  if (shape == "page") {
    // A page of the book in its category's tint: cel 0 the left page, its
    // binding on the right; cel 1 the right page.
    const bool left = cel == 0;
    c.Draw(Rect(0, 0, w, h), Vertical(Shade(colour, 0.35), colour, 0, h));
    for (int k = 0; k < 6; ++k) {
      const double x = left ? w - k * 3 : k * 3;
      // Six strips of 3 pixels fade away from the binding with alpha 44, 37, 30, 23, 16 and 9. On
      // the left page they run leftward, so min and max put the smaller x first.
      c.Draw(Rect(std::min(x, x + (left ? -3.0 : 3.0)), 0, std::max(x, x + (left ? -3.0 : 3.0)), h), Argb(static_cast<uint32_t>(44 - k * 7), 0x4A, 0x2C, 0x14));
    }
    c.Draw(RoundFrame(10, 10, w - 10, h - 10, 6, 1.2), Argb(140, 0x8C, 0x6A, 0x1E));
    c.Draw(RoundFrame(14, 14, w - 14, h - 14, 4, 0.6), Argb(110, 0x8C, 0x6A, 0x1E));
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{14, 14}, {w - 14, 14}, {14, h - 14}, {w - 14, h - 14}})
      c.Draw(DiamondShape(x, y, 6), kGoldDark);
  } else if (shape == "slot") {
    // An empty place on the page: a faint recessed niche with a star.
    c.Draw(RoundRect(2, 2, w - 2, h - 2, 8), Argb(40, 0x4A, 0x2C, 0x14));
    // Each of 24 equal steps round the border draws its first half and skips the rest, which makes
    // the dashes.
    for (int k = 0; k < 24; ++k) {
      const double t0 = k / 24.0, t1 = (k + 0.5) / 24.0;
      // Turns t from 0 to 1 into a point on the border, clockwise from the top left and 2 pixels
      // inside the edge. For 84 by 64 the way round is 280, so t = 0.5 gives p = 140, the bottom
      // right corner at (82, 62). The constants are written 2.0 so that all the returns have one
      // type, as the lambda needs.
      const auto along = [&](double t) {
        const double p = t * 2 * (w + h - 8);
        if (p < w - 4) return std::make_pair(2 + p, 2.0);
        if (p < w + h - 8) return std::make_pair(w - 2, 2 + p - (w - 4));
        if (p < 2 * w + h - 12) return std::make_pair(w - 2 - (p - (w + h - 8)), h - 2);
        return std::make_pair(2.0, h - 2 - (p - (2 * w + h - 12)));
      };
      const auto [ax, ay] = along(t0);
      const auto [bx, by] = along(t1);
      c.Draw(Stroke(ax, ay, bx, by, 1.2), Argb(120, 0x8C, 0x6A, 0x1E));
    }
    DrawIcon(c, "star", w / 2, h / 2, std::min(w, h) * 0.3, Solid(Argb(60, 0x8C, 0x6A, 0x1E)));
  } else if (shape == "owned") {
    // The owned mark: a green tag with its word and a tick.
    c.Draw(Polygon({{0, 0}, {w - 6, 0}, {w, h / 2}, {w - 6, h}, {0, h}}), Vertical(Shade(colour, 0.25), Shade(colour, -0.2), 0, h));
    c.Draw(Stroke(4, h * 0.5, 6.5, h * 0.78, 1.5), Rgb(0xFFFFFF));
    c.Draw(Stroke(6.5, h * 0.78, 11, h * 0.22, 1.5), Rgb(0xFFFFFF));
    // Centred 4 pixels right of the tag's middle to make room for the tick, which ends at x = 11.
    c.Text(r.Str("text", "Owned"), (w + 8) / 2, h * 0.75, h * 0.68, Solid(Rgb(0xFFFFFF)), true, 1);
  } else if (shape == "frame") {
    // A gilt frame round an item's picture; the middle stays clear.
    c.Draw(RoundFrame(0, 0, w, h, 4, 6), Vertical(kGoldLight, kGoldDark, 0, h));
    c.Draw(RoundFrame(1.5, 1.5, w - 1.5, h - 1.5, 3, 1), Argb(140, 0x5A, 0x3A, 0x10));
    c.Draw(RoundFrame(5.5, 5.5, w - 5.5, h - 5.5, 2, 1), Argb(160, 0x5A, 0x3A, 0x10));
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{3, 3}, {w - 3, 3}, {3, h - 3}, {w - 3, h - 3}})
      c.Draw(Circle(x, y, 2.4), kGoldLight);
  } else if (shape == "header") {
    // A category's title on a ribbon across the page's head.
    Banner(c, 25, w - 25, h * 0.5, h * 0.42, colour);
    c.Text(r.Str("text"), w / 2, h * 0.62, h * 0.52, Solid(kGoldLight), true, 1, true);
  } else if (shape == "tabicon") {
    TabIcon(c, w, h, r.Str("icon"));
  } else if (shape == "spark") {
    DrawIcon(c, "star", w / 2, h / 2, std::min(w, h), Solid(kGold));
  } else if (shape == "cribboard") {
    CribbageBoardPicture(c, w, h, r.Str("style", "maple"));
  } else {
    return false;
  }
  return true;
}

}  // namespace imagegen
