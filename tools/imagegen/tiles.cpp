/*
 * Draws the picture of a game's button: a small card table on felt with the game's name below,
 * plus cut-down versions for the strip. DrawGameTile checks the recipe, renders the normal button
 * once through TileFace, and has StateOf derive the four states from those pixels. StripTile
 * instead draws the table afresh at a smaller scale. Both go through DrawTable, which picks a
 * scene function by name or falls back on IconScene. Scenes draw only through a Stage, which
 * shifts scene coordinates onto the canvas and samples card pictures from a CardFaces that must
 * have been loaded beforehand.
 */
#include "tools/imagegen/tiles.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>

#include "kivlib/platform/resource.h"
#include "kivlib/platform/sprite.h"
#include "tools/imagegen/materials.h"

namespace imagegen {

// ------------------------------------------------------------------- faces

bool CardFaces::Load(const std::string& path, std::string& error) {
  // Fills the faces from a sprite file. The cels are gathered in a local list and moved into the
  // member only after the last one passes, so a failed load leaves any earlier faces as they were.
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that cannot be opened has its fail bit set and stops here. Reading through the buffer
  // iterators sets no end-of-file bit, so an empty file passes this test and is caught by the next
  // one.
  if (!in.good() && !in.eof()) {
    error = "cannot read " + path;
    return false;
  }
  if (bytes.empty()) {
    error = "cannot read " + path;
    return false;
  }
  // Any number but 0, which names no resource.
  TSprite sprite(RT_TEX, 1, bytes.data(), static_cast<int32_t>(bytes.size()), nullptr);
  if (!sprite.HasImage() || sprite.GetCelCount(0) != kCels) {
    error = path + " is no face set of " + std::to_string(kCels) + " cards";
    return false;
  }
  std::vector<std::vector<uint32_t>> cels;
  for (int32_t cel = 0; cel < kCels; ++cel) {
    if (sprite.GetWidth(0, cel) != kWidth || sprite.GetHeight(0, cel) != kHeight) {
      error = path + ": card " + std::to_string(cel) + " is not " + std::to_string(kWidth) + " x " +
              std::to_string(kHeight);
      return false;
    }
    std::vector<uint32_t> pixels(static_cast<size_t>(kWidth * kHeight));
    for (int32_t y = 0; y < kHeight; ++y)
      for (int32_t x = 0; x < kWidth; ++x) {
        uint32_t abgr = 0;
        int32_t kind = 0;
        sprite.GetPixel(0, cel, x, y, abgr, kind);
        // The sprite's pixel has red in the lowest byte and alpha in the highest. Red and blue
        // therefore change places on the way to ARGB.
        const uint32_t a = abgr >> 24, r = abgr & 0xFF, g = (abgr >> 8) & 0xFF, b = (abgr >> 16) & 0xFF;
        // Colours are stored multiplied by alpha, rounded down: red 200 at alpha 128 is kept as
        // 200 * 128 / 255 = 100. Sample relies on this form for its blending.
        pixels[static_cast<size_t>(y * kWidth + x)] = Argb(a, r * a / 255, g * a / 255, b * a / 255);
      }
    cels.push_back(std::move(pixels));
  }
  m_aCels = std::move(cels);
  return true;
}

// Blends in premultiplied form and divides by alpha at the end, so clear pixels lend no colour to
// their neighbours. Halfway between an opaque white pixel and a clear one, alpha and colour both
// sum to 127.5, and the result is white at half alpha, not grey.
Colour CardFaces::Sample(int32_t cel, double u, double v) const {
  if (cel < 0 || cel >= static_cast<int32_t>(m_aCels.size())) return 0;
  const std::vector<uint32_t>& p = m_aCels[static_cast<size_t>(cel)];
  // Pixel centres lie at half units, so u = 10.5 becomes 10.0 and takes column 10 alone, while u =
  // 11 weighs columns 10 and 11 equally.
  u -= 0.5;
  v -= 0.5;
  // Floor and not a plain cast, which would round -0.5 to 0 and give the wrong neighbours at the
  // left and top edges.
  const int32_t x0 = static_cast<int32_t>(std::floor(u)), y0 = static_cast<int32_t>(std::floor(v));
  const double fx = u - x0, fy = v - y0;
  double sum[4] = {0, 0, 0, 0};
  for (int32_t j = 0; j < 2; ++j)
    for (int32_t i = 0; i < 2; ++i) {
      const int32_t x = x0 + i, y = y0 + j;
      // Neighbours outside the card add nothing but keep their share of the weight, so alpha falls
      // off across the last half pixel and a turned card gets a soft edge.
      if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
      const double w = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
      const uint32_t c = p[static_cast<size_t>(y * kWidth + x)];
      sum[0] += w * ChannelA(c);
      sum[1] += w * ChannelR(c);
      sum[2] += w * ChannelG(c);
      sum[3] += w * ChannelB(c);
    }
  // Nearly clear points end here, which also keeps the division below away from zero.
  if (sum[0] < 0.5) return 0;
  auto channel = [&](double premultiplied) {
    return static_cast<uint32_t>(std::clamp(std::lround(premultiplied * 255 / sum[0]), 0L, 255L));
  };
  return Argb(static_cast<uint32_t>(std::lround(sum[0])), channel(sum[1]), channel(sum[2]), channel(sum[3]));
}

// Cels run suit by suit, 13 ranks each: "QS" is suit 3 and rank 10, so 3 * 13 + 10 = 49. Letters
// must be capitals, and ten is "T"; "10H" has three characters and gives -1.
int32_t CardFaces::CelOf(const std::string& code) {
  if (code == "JR") return 52;
  if (code == "JB") return 53;
  static const std::string ranks = "23456789TJQKA", suits = "CDHS";
  if (code.size() != 2) return -1;
  const size_t rank = ranks.find(code[0]), suit = suits.find(code[1]);
  if (rank == std::string::npos || suit == std::string::npos) return -1;
  return static_cast<int32_t>(suit * 13 + rank);
}

namespace {

// ------------------------------------------------------------------- stage

// The table of a tile in its own units (kSceneW x kSceneH): a stage draws it
// on a canvas moved by an offset, so that the strip's small tiles can show
// the middle of the same table.
constexpr double kTileW = 346, kTileH = 200;
// TileFace sets the rule above the name 3 units below kSceneBottom, and StripTile takes its scale
// and crop from both values, so moving either one changes the two kinds of tile together.
constexpr double kSceneTop = 8, kSceneBottom = 164;  // the table above the name
constexpr double kCardH = 78;                        // a card on most tables

// Gives scenes one coordinate system whatever tile they are drawn on. It keeps references to the
// canvas and recipe and a bare pointer to the faces, so these must outlive it. The recipe serves
// only for error messages.
class Stage {
 public:
  Stage(Canvas& canvas, const CardFaces* faces, const Recipe& recipe, double dx, double dy)
      : m_oCanvas(canvas), m_poFaces(faces), m_oRecipe(recipe), m_dDx(dx), m_dDy(dy) {}

  // Shape and paint both work in scene coordinates. The row asked for is moved back by dy, the
  // spans found are moved forward by dx, and the paint gets its point moved back. With dx = -100,
  // a span 120 to 130 lands at 20 to 30, and the paint for canvas x 25 is asked about 125.
  // Gradients and card pictures thus travel with their shapes.
  void Draw(const Shape& shape, const Paint& paint) {
    const double dx = m_dDx, dy = m_dDy;
    m_oCanvas.Draw(
        [=](double y, Spans& out) {
          Spans spans;
          shape(y - dy, spans);
          for (auto [a, b] : spans) out.emplace_back(a + dx, b + dx);
        },
        [=](double x, double y) { return paint(x - dx, y - dy); });
  }
  void Draw(const Shape& shape, Colour colour) { Draw(shape, Solid(colour)); }
  void Text(const std::string& text, double x, double y, double size, Colour colour, bool serif = true) {
    m_oCanvas.Text(text, x + m_dDx, y + m_dDy, size, Solid(colour), true, 1, serif);
  }

  // A card face centred on (x, y), h high, turned by angle.
  void Face(const std::string& code, double x, double y, double h = kCardH, double angle = 0) {
    // Both checks count on RecipeError not returning: the drawing below uses the cel and the faces
    // pointer without looking again.
    const int32_t cel = CardFaces::CelOf(code);
    if (cel < 0) RecipeError(m_oRecipe, "the scene names no card " + code);
    if (!m_poFaces || !m_poFaces->Loaded()) RecipeError(m_oRecipe, "a scene needs the card faces (--faces)");
    Shadow(x, y, h, angle);
    // Card pixels per scene unit, taken from the height alone: a card 56.5 high has scale 2. Each
    // painted point is turned back by the angle about the card's centre, then scaled. Unturned, a
    // point 10 units right of the centre reads u = 10 * 2 + 37.5 = 57.5 and v = 56.5.
    const double scale = CardFaces::kHeight / h, c = std::cos(angle), s = std::sin(angle);
    const CardFaces* faces = m_poFaces;
    Draw(Polygon(TurnedRect(x, y, h * kAspect, h, angle)), [=](double px, double py) {
      const double ex = px - x, ey = py - y;
      const double u = (ex * c + ey * s) * scale + CardFaces::kWidth / 2.0;
      const double v = (-ex * s + ey * c) * scale + CardFaces::kHeight / 2.0;
      return faces->Sample(cel, u, v);
    });
  }
  // The house card back.
  void Back(double x, double y, double h = kCardH, double angle = 0) {
    // Needs no face set. Layers go from the bottom up: shadow, grey edge, cream card half a unit
    // smaller on each side, then the patterned panel.
    Shadow(x, y, h, angle);
    const double w = h * kAspect;
    Draw(Polygon(TurnedRect(x, y, w, h, angle)), Rgb(0x8A8070));
    Draw(Polygon(TurnedRect(x, y, w - 1, h - 1, angle)), Rgb(0xFFFEF8));
    // The lattice is evaluated in the card's own axes from its centre, so it turns with the card
    // and equal-sized backs look alike wherever they lie. The panel leaves a margin of 0.06 h on
    // all four sides.
    const double c = std::cos(angle), s = std::sin(angle), cell = h * 0.13;
    const Paint lattice = Pattern("lattice", Rgb(0x8E1B2C), Rgb(0xE8C46A), cell, 7);
    Draw(Polygon(TurnedRect(x, y, w - h * 0.12, h * 0.88, angle)),
         [=](double px, double py) { return lattice((px - x) * c + (py - y) * s, -(px - x) * s + (py - y) * c); });
  }
  // An empty place for a pile: a faint outline.
  void Place(double x, double y, double h = kCardH) {
    Draw(RoundFrame(x - h * kAspect / 2, y - h / 2, x + h * kAspect / 2, y + h / 2, h * 0.06, 1.4), Argb(120, 255, 255, 255));
  }
  // Cards turned about a point below their middle: a hand held in a fan,
  // its middle card at (x, y); the whole fan turned by turn (a hand at the
  // table's side).
  void Fan(const std::vector<std::string>& codes, double x, double y, double h, double spread, double radius,
           double turn = 0) {
    const size_t n = codes.size();
    // The pivot lies radius below (x, y) when turn is 0. A turn of -kPi / 2 puts it radius to the
    // right instead, with the cards' tops pointing left.
    const double px = x - std::sin(turn) * radius, py = y + std::cos(turn) * radius;
    for (size_t i = 0; i < n; ++i) {
      // Angles are spaced evenly over spread: five cards at 0.5 stand at -0.25, -0.125, 0, 0.125
      // and 0.25. A single card takes turn itself, which avoids dividing by n - 1 = 0. With an
      // even number no card stands exactly at (x, y).
      const double a = turn + (n > 1 ? -spread / 2 + spread * static_cast<double>(i) / static_cast<double>(n - 1) : 0);
      const double cx = px + std::sin(a) * radius, cy = py - std::cos(a) * radius;
      if (codes[i] == "back")
        Back(cx, cy, h, a);
      else
        Face(codes[i], cx, cy, h, a);
    }
  }
  // Cards overlapping in a line from (x, y), each (dx, dy) from the last.
  void Row(const std::vector<std::string>& codes, double x, double y, double dx, double dy, double h = kCardH) {
    // Later cards cover earlier ones, so the last code is the one seen whole. The word "back"
    // draws a card face down, as in Fan.
    for (const std::string& code : codes) {
      if (code == "back")
        Back(x, y, h);
      else
        Face(code, x, y, h);
      x += dx;
      y += dy;
    }
  }
  // A squared pile of n backs.
  void Pile(double x, double y, int n, double h = kCardH, double angle = 0) {
    // (x, y) is the bottom card, and each further one sits a little up and to the left. The top of
    // six is 3.5 left and 4.5 up, which matters when a face is to lie on the pile. No cards are
    // drawn for n of 0 or less.
    for (int i = 0; i < n; ++i) Back(x - i * 0.7, y - i * 0.9, h, angle);
  }
  // A casino chip seen from above, and a stack seen from the side.
  void Chip(double x, double y, double r, Colour colour) {
    Draw(Circle(x + 1, y + 1.5, r), Argb(90, 0, 0, 0));
    Draw(Circle(x, y, r), colour);
    // Six cream marks, one every sixth of a turn, just inside the edge.
    for (int i = 0; i < 6; ++i) {
      const double a = i * kPi / 3;
      Draw(Stroke(x + std::cos(a) * r * 0.72, y + std::sin(a) * r * 0.72, x + std::cos(a) * r * 0.95,
                  y + std::sin(a) * r * 0.95, r * 0.22),
           kCream);
    }
    Draw(Circle(x, y, r * 0.55), Shade(colour, 0.25));
    // A square frame whose corner radius is half its side comes out as a ring.
    Draw(RoundFrame(x - r * 0.55, y - r * 0.55, x + r * 0.55, y + r * 0.55, r * 0.55, 0.8), Argb(160, 255, 255, 255));
  }
  void Stack(double x, double y, int n, double r, Colour colour) {
    // Built from the bottom chip upwards so that each covers the one below. A darker ellipse
    // slightly lower forms the chip's side, and every second chip is lighter so that the layers
    // can be told apart. Six chips of radius 17 rise 5 * 5.44 = 27.2 above y.
    for (int i = 0; i < n; ++i) {
      const double top = y - i * r * 0.32;
      Draw(Ellipse(x, top + r * 0.18, r, r * 0.45), Shade(colour, -0.35));
      Draw(Ellipse(x, top, r, r * 0.45), (i & 1) ? Shade(colour, 0.1) : colour);
      Draw(RoundFrame(x - r * 0.6, top - r * 0.27, x + r * 0.6, top + r * 0.27, r * 0.27, 0.9), Argb(150, 255, 255, 255));
    }
  }
  // A small cream card with gold edge and a text in ink: a bid, a contract,
  // a score.
  void Plaque(double x, double y, double w, double h, const std::string& text, const std::string& suit = "") {
    Draw(RoundRect(x - w / 2 + 1.5, y - h / 2 + 2, x + w / 2 + 1.5, y + h / 2 + 2, 5), Argb(90, 0, 0, 0));
    Draw(RoundRect(x - w / 2, y - h / 2, x + w / 2, y + h / 2, 5), Vertical(kGoldLight, kGoldDark, y - h / 2, y + h / 2));
    Draw(RoundRect(x - w / 2 + 2, y - h / 2 + 2, x + w / 2 - 2, y + h / 2 - 2, 3.5), Vertical(kParchmentTop, kParchmentBottom, y - h / 2, y + h / 2));
    const double size = h * 0.5;
    double tx = x;
    // With a suit, the text moves left to make room, and the icon follows half the text's width
    // further right. At h = 30 the size is 15, so the text is centred 6.75 left of x and the icon
    // 8.25 past the text's end.
    if (!suit.empty()) tx -= size * 0.45;
    Text(text, tx, y + size * 0.36, size, kInk);
    if (!suit.empty()) {
      // The width must be measured with the same size and serif face that Text draws with, or the
      // icon would overlap the text or drift from it.
      const double sx = tx + m_oCanvas.TextWidth(text, size, true, true) / 2 + size * 0.55;
      Icon(suit, sx, y, size * 1.1, IsRedSuit(suit) ? kRed : kInk);
    }
  }
  // Icons draw straight onto the canvas: their centre moves instead.
  void Icon(const std::string& icon, double x, double y, double size, Colour colour) {
    DrawIcon(m_oCanvas, icon, x + m_dDx, y + m_dDy, size, Solid(colour));
  }

  // Must stay equal to CardFaces::kWidth / kHeight. Face scales by height only, so another ratio
  // here would cut the picture's sides or leave clear strips beside it.
  static constexpr double kAspect = 75.0 / 113.0;

 private:
  // The offset follows the table's axes and not the card's, so shadows fall down and to the right
  // at any angle. Face and Back call this first, which keeps the shadow under its own card but
  // over cards drawn before.
  void Shadow(double x, double y, double h, double angle) {
    Draw(Polygon(TurnedRect(x + h * 0.025, y + h * 0.035, h * kAspect, h, angle)), Argb(75, 0, 0, 0));
  }

  Canvas& m_oCanvas;
  // May be null. Only Face reads it, so IconScene can be drawn without a face set.
  const CardFaces* m_poFaces;
  const Recipe& m_oRecipe;
  double m_dDx, m_dDy;
};

// ------------------------------------------------------------------ scenes

using Scene = void (*)(Stage&);

// In this and the other scenes the order of calls is the order of stacking. Strip tiles crop the
// sides: at the default 56 x 42 only x from about 58 to 288 is seen, so whatever identifies the
// game belongs near the middle.
void Hearts(Stage& s) {
  s.Fan({"4C", "9D", "JD", "KH", "QS", "7S"}, 108, 92, kCardH, 0.95, 150);
  s.Face("AH", 250, 58, 64, -0.12);
  s.Face("TH", 288, 96, 64, 0.22);
  s.Face("5H", 214, 104, 64, 0.3);
}

void Bridge(Stage& s) {
  s.Fan({"back", "back", "back", "back", "back"}, 120, 34, 50, 0.5, 90);
  // The side hands are fans turned a quarter: this one pivots at (130, 90) and the next at (216,
  // 90), so their cards lie sideways with the tops towards the tile's edges.
  s.Fan({"back", "back", "back", "back", "back"}, 40, 90, 50, 0.5, 90, -kPi / 2);
  s.Fan({"back", "back", "back", "back", "back"}, 306, 90, 50, 0.5, 90, kPi / 2);
  s.Fan({"AS", "KS", "QH", "JD", "TC", "9S"}, 172, 116, 70, 0.62, 140);
  s.Plaque(248, 36, 70, 30, "4", "spade");
}

void Spades(Stage& s) {
  s.Pile(40, 74, 4, 62, 0.08);
  s.Pile(58, 112, 3, 62, -0.1);
  s.Face("AS", 176, 50, 64, 0.05);
  // Angles near 1.57, a quarter turn, lay the side players' cards across.
  s.Face("KS", 214, 86, 64, 1.45);
  s.Face("7S", 176, 118, 64, -0.08);
  s.Face("QS", 136, 86, 64, -1.5);
  s.Plaque(282, 46, 80, 32, "Bid 4");
  s.Icon("spade", 282, 110, 46, Rgb(0x0E141A));
}

void Cribbage(Stage& s) {
  // The board: three tracks of holes with pegs.
  s.Draw(RoundRect(22, 16, 326, 64, 14), Argb(90, 0, 0, 0));
  s.Draw(RoundRect(20, 12, 324, 60, 14), Wood(Rgb(0xA46A32), 5));
  s.Draw(RoundFrame(20, 12, 324, 60, 14, 2), Rgb(0x5A3410));
  for (int row = 0; row < 3; ++row)
    for (int i = 0; i < 30; ++i) {
      // The integer division i / 5 adds a gap of 2.5 after every fifth hole: hole 4 is at 77.6 and
      // hole 5 at 89.5, 11.9 apart where others are 9.4.
      const double x = 40 + i * 9.4 + (i / 5) * 2.5, y = 24 + row * 12;
      s.Draw(Circle(x, y, 1.8), Rgb(0x2A160A));
    }
  const Colour pegs[3] = {kRed, Rgb(0x2F6FD0), kCream};
  const int at[3][2] = {{9, 14}, {4, 11}, {21, 25}};
  for (int row = 0; row < 3; ++row)
    for (int k = 0; k < 2; ++k) {
      // The same formula as for the holes, fed with hole numbers from the table above. Change both
      // together, or the pegs will stand beside their holes.
      const double x = 40 + at[row][k] * 9.4 + (at[row][k] / 5) * 2.5, y = 24 + row * 12;
      s.Draw(Circle(x + 0.8, y + 1.2, 3.6), Argb(110, 0, 0, 0));
      s.Draw(Circle(x, y, 3.6), Vertical(Shade(pegs[row], 0.4), Shade(pegs[row], -0.2), y - 3.6, y + 3.6));
    }
  // The crib beside the played cards.
  s.Pile(46, 120, 4, 62, -0.12);
  s.Row({"5H", "TS", "5D", "JC"}, 132, 118, 40, 0, 66);
  s.Plaque(296, 148, 48, 24, "31");
}

void Solitaire(Stage& s) {
  const double h = 46, top = 34;
  s.Back(30, top, h);
  s.Face("8D", 70, top, h);
  s.Face("AH", 162, top, h);
  s.Face("2S", 208, top, h);
  s.Place(254, top, h);
  s.Place(300, top, h);
  const char* tops[7] = {"KS", "QD", "7C", "JH", "4S", "9H", "TC"};
  for (int column = 0; column < 7; ++column) {
    const double x = 30 + column * 45.5;
    double y = 90;
    // The loop header moves y down after each back, so it ends where the open card belongs. Column
    // 6 has backs at 90 to 120 and its face at 126.
    for (int i = 0; i < column; ++i, y += 6) s.Back(x, y, h);
    s.Face(tops[column], x, y, h);
    // The first column has no backs and shows a run instead, the red queen laid on the black king.
    if (column == 0) s.Face("QH", x, y + 14, h);
  }
}

void Memory(Stage& s) {
  const double h = 44;
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 8; ++column) {
      const double x = 30 + column * 41, y = 36 + row * 50;
      // The two sevens are the turned-up pair, lifted 3 units and tilted opposite ways; the other
      // places stay face down.
      if ((row == 0 && column == 2) || (row == 2 && column == 5))
        s.Face(row == 0 ? "7H" : "7D", x, y - 3, h, row == 0 ? -0.08 : 0.08);
      else
        s.Back(x, y, h);
    }
}

void Poker(Stage& s) {
  s.Fan({"TH", "JH", "QH", "KH", "AH"}, 150, 72, 76, 0.5, 260);
  s.Stack(290, 132, 6, 17, Rgb(0xC0262D));
  s.Stack(316, 96, 4, 14, Rgb(0x1D1D1D));
  s.Stack(40, 138, 5, 15, Rgb(0x2F6FD0));
  s.Chip(292, 44, 15, Rgb(0x16803C));
  s.Chip(36, 50, 13, Rgb(0xE0E0E0));
}

void GoFish(Stage& s) {
  s.Draw(Ellipse(240, 86, 98, 66), Argb(90, 0, 0, 0));
  s.Draw(Ellipse(238, 82, 96, 64), Vertical(Rgb(0x4FB6D8), Rgb(0x1C6F96), 18, 146));
  const double angles[7] = {0.4, -0.7, 1.2, -0.2, 0.9, -1.1, 0.1};
  const double xs[7] = {196, 232, 270, 212, 260, 290, 236}, ys[7] = {62, 50, 66, 100, 108, 92, 80};
  // The position and angle arrays are read side by side, so a further card needs an entry in each
  // of the three and a higher loop limit.
  for (int i = 0; i < 7; ++i) s.Back(xs[i], ys[i], 46, angles[i]);
  s.Icon("fish", 300, 128, 30, Rgb(0xF29A38));
  s.Fan({"3C", "3D", "8H", "QS", "QC"}, 78, 90, 68, 0.8, 120);
}

void Canasta(Stage& s) {
  const char* melds[3][4] = {{"KH", "KS", "JR", "KD"}, {"7C", "7H", "7S", nullptr}, {"AD", "AC", "2S", "AH"}};
  // A null pointer ends a meld shorter than four. The bound is tested first, so a full row is
  // never read past its end.
  for (int m = 0; m < 3; ++m)
    for (int i = 0; i < 4 && melds[m][i]; ++i) s.Face(melds[m][i], 40 + m * 62, 48 + i * 20, 62);
  s.Pile(250, 104, 6, 66, 0.04);
  s.Face("3H", 296, 66, 58, 0.3);
  s.Face("3D", 306, 120, 58, -0.25);
}

void CrazyEights(Stage& s) {
  s.Pile(60, 82, 6, 70);
  s.Face("4H", 166, 82, 72, -0.35);
  s.Face("9H", 172, 84, 72, 0.2);
  s.Face("8S", 176, 86, 72, -0.05);
  const char* suits[4] = {"heart", "spade", "diamond", "club"};
  for (int i = 0; i < 4; ++i) {
    // Column from i % 2, row from i / 2: heart and spade at the top, diamond and club below.
    const double x = 258 + (i % 2) * 46, y = 58 + (i / 2) * 50;
    s.Draw(Circle(x + 1, y + 2, 19), Argb(90, 0, 0, 0));
    s.Draw(Circle(x, y, 19), Vertical(kGoldLight, kGoldDark, y - 19, y + 19));
    s.Draw(Circle(x, y, 16), kCream);
    s.Icon(suits[i], x, y, 20, IsRedSuit(suits[i]) ? kRed : kInk);
  }
}

void Euchre(Stage& s) {
  // With spades as trump, as the plaque says, the two black jacks are the highest cards in euchre.
  s.Face("JC", 92, 84, 88, -0.28);
  s.Face("JS", 132, 84, 88, 0.28);
  s.Pile(240, 92, 3, 66, 0.0);
  s.Face("9S", 276, 82, 66, 0.18);
  s.Plaque(230, 30, 80, 28, "Trump", "spade");
}

void Gin(Stage& s) {
  s.Row({"4D", "5D", "6D", "7D"}, 40, 92, 22, 0, 74);
  s.Row({"9C", "9H", "9S"}, 150, 92, 22, 0, 74);
  s.Row({"KC", "2H"}, 236, 104, 20, 0, 60);
  s.Pile(308, 46, 4, 52);
  s.Face("QD", 306, 124, 52, 0.1);
}

void OldMaid(Stage& s) {
  s.Fan({"back", "back", "back", "back", "back"}, 200, 70, 70, 0.7, 130);
  // Drawn after the fan and 34 units higher, so the queen appears pulled out of the hand.
  s.Face("QS", 206, 36, 70, 0.05);
  s.Face("5H", 40, 64, 56, -0.1);
  s.Face("5D", 58, 70, 56, 0.1);
  s.Face("JC", 40, 126, 56, -0.05);
  s.Face("JS", 58, 128, 56, 0.15);
  s.Icon("crown", 300, 40, 34, kGoldLight);
}

void Pinochle(Stage& s) {
  // The ace of hearts appears twice on purpose: a pinochle deck holds two of each card.
  s.Fan({"9S", "TS", "KS", "AS", "AH", "AH", "TD"}, 118, 76, 70, 1.05, 150);
  s.Face("QS", 250, 84, 74, -0.12);
  s.Face("JD", 292, 88, 74, 0.14);
}

void Pitch(Stage& s) {
  s.Draw(RoundRect(20, 18, 112, 90, 6), Wood(Rgb(0x8A5A2A), 9));
  s.Draw(RoundRect(26, 24, 106, 84, 3), Rgb(0x26302A));
  const char* lines[3] = {"High", "Low", "Jack"};
  for (int i = 0; i < 3; ++i) {
    s.Text(lines[i], 52, 40 + i * 18, 12, Rgb(0xE8E8E0), false);
    s.Draw(Stroke(82, 34 + i * 18, 82, 42 + i * 18, 1.4), Rgb(0xE8E8E0));
    // The tally's second stroke, left out for the middle line: High and Jack show two, Low one.
    if (i != 1) s.Draw(Stroke(88, 34 + i * 18, 88, 42 + i * 18, 1.4), Rgb(0xE8E8E0));
  }
  s.Face("AH", 170, 90, 74, -0.2);
  s.Face("JH", 224, 82, 74, 0.0);
  s.Face("2H", 278, 90, 74, 0.2);
  s.Chip(60, 130, 14, Rgb(0xE0A020));
}

void Rummy(Stage& s) {
  s.Row({"3C", "4C", "5C", "6C"}, 34, 50, 28, 0, 60);
  s.Row({"QH", "QD", "QS"}, 34, 122, 28, 0, 60);
  s.Row({"8S", "9S", "TS"}, 180, 50, 28, 0, 60);
  s.Pile(212, 122, 5, 60);
  s.Face("2D", 268, 124, 60, 0.12);
  s.Face("KC", 300, 54, 60, -0.1);
}

void Skat(Stage& s) {
  s.Fan({"JC", "JS", "JH", "JD"}, 96, 84, 78, 0.65, 150);
  s.Back(226, 96, 62, -0.25);
  s.Back(246, 98, 62, 0.25);
  s.Plaque(290, 34, 56, 30, "18");
}

void SpiteMalice(Stage& s) {
  s.Pile(40, 64, 7, 62);
  // Lies on the pile's top card, which is at about (35.8, 58.6) after seven backs.
  s.Face("KD", 36, 60, 62);
  // The building piles in the middle.
  s.Row({"AC"}, 110, 48, 0, 6, 60);
  s.Row({"AH", "2H"}, 162, 45, 0, 6, 60);
  s.Row({"3D", "4D", "5S"}, 214, 42, 0, 6, 60);
  s.Place(266, 52, 60);
  s.Row({"9C", "8H"}, 110, 118, 0, 14, 50);
  s.Row({"QS"}, 160, 118, 0, 0, 50);
  s.Row({"7D", "6S", "5H"}, 210, 112, 0, 12, 50);
  s.Fan({"3C", "JH", "8D", "TS", "4H"}, 300, 120, 48, 0.7, 70);
}

void Crook(Stage& s) {
  s.Face("KC", 176, 46, 62, 0.1);
  s.Face("9C", 220, 86, 62, 1.4);
  s.Face("AC", 176, 124, 62, -0.05);
  s.Face("5C", 132, 86, 62, -1.4);
  // The five backs climb from (286, 96) to (302, 72) while their angle goes from -0.35 to 0.37,
  // forming a loose fan without a common pivot.
  for (int i = 0; i < 5; ++i) s.Back(294 + (i - 2) * 4, 96 - i * 6, 52, -0.35 + i * 0.18);
  s.Plaque(50, 40, 64, 28, "120");
  s.Icon("crown", 50, 110, 38, kGoldLight);
}

void War(Stage& s) {
  s.Pile(34, 84, 8, 70, 0.05);
  s.Pile(312, 84, 8, 70, -0.05);
  // The two sides mirror each other about x = 173, the tile's middle: 108 + 8i on the left faces
  // 238 - 8i on the right.
  for (int i = 0; i < 3; ++i) {
    s.Back(108 + i * 8, 72 + i * 3, 60, -0.15);
    s.Back(238 - i * 8, 72 + i * 3, 60, 0.15);
  }
  s.Face("KS", 148, 98, 70, -0.1);
  s.Face("KH", 198, 98, 70, 0.1);
  s.Icon("swords", 173, 26, 30, kGoldLight);
}

// The casino's entry: blackjack, a hand of twenty-one beside the chips.
void Casino(Stage& s) {
  s.Pile(52, 74, 6, 66, 0.06);
  s.Face("AS", 150, 88, 80, -0.14);
  s.Face("KH", 196, 92, 80, 0.12);
  s.Plaque(262, 40, 52, 30, "21");
  s.Stack(262, 136, 5, 16, Rgb(0xC0262D));
  s.Stack(302, 124, 7, 14, Rgb(0x1D1D1D));
  s.Chip(292, 78, 14, Rgb(0x16803C));
}

// What a tile without a table of its own shows: two backs and a card with its
// icon.
void IconScene(Stage& s, const std::string& icon) {
  s.Back(142, 90, 96, -0.32);
  s.Back(204, 90, 96, 0.32);
  const double w = 96 * Stage::kAspect;
  // A blank card front built from two plain rectangles, so no face set is needed. With an empty
  // icon it stays blank.
  s.Draw(Polygon(TurnedRect(175, 86, w, 96, 0)), Rgb(0x8A8070));
  s.Draw(Polygon(TurnedRect(175, 86, w - 1.4, 94.6, 0)), Rgb(0xFFFEF8));
  if (!icon.empty()) s.Icon(icon, 175, 86, 40, IsRedSuit(icon) ? kRed : kInk);
}

// Maps a recipe's scene value to its function; a new scene can be chosen only once it is entered
// here. Keys may differ from function names, as "spite" does. The map is built on the first call
// and kept.
const std::map<std::string, Scene>& Scenes() {
  static const std::map<std::string, Scene> scenes = {
      {"bridge", Bridge},   {"canasta", Canasta}, {"casino", Casino}, {"crazyeights", CrazyEights}, {"cribbage", Cribbage},
      {"crook", Crook},     {"euchre", Euchre},   {"gin", Gin},                 {"gofish", GoFish},
      {"hearts", Hearts},   {"memory", Memory},   {"oldmaid", OldMaid},         {"pinochle", Pinochle},
      {"pitch", Pitch},     {"poker", Poker},     {"rummy", Rummy},             {"skat", Skat},
      {"solitaire", Solitaire}, {"spades", Spades}, {"spite", SpiteMalice},      {"war", War}};
  return scenes;
}

// ------------------------------------------------------------------- tiles

struct TileLook {
  Colour felt;
  // An empty scene selects IconScene, the only table that uses icon. An empty title leaves out the
  // name.
  std::string scene, icon, title;
  uint32_t seed;
};

// The lookup throws for an unknown name, so DrawGameTile checks the scene before anything is
// drawn.
void DrawTable(Stage& stage, const TileLook& look) {
  if (look.scene.empty())
    IconScene(stage, look.icon);
  else
    Scenes().at(look.scene)(stage);
}

// The button in its normal state: gold rim, felt, the table, and the name on
// the felt below it.
void TileFace(Canvas& c, const TileLook& look, const CardFaces* faces, const Recipe& r) {
  const double w = kTileW, h = kTileH, radius = 16, border = 4;
  c.Draw(RoundRect(0, 3, w, h, radius), Argb(80, 0, 0, 0));
  c.Draw(RoundRect(0, 0, w, h - 3, radius), Vertical(kGoldLight, kGoldDark, 0, h));
  // The inner corner radius is the outer one less the border, 16 - 4 = 12, which keeps the gold
  // rim equally wide round the corners.
  const Shape inside = RoundRect(border, border, w - border, h - 3 - border, radius - border);
  c.Draw(inside, Felt(look.felt, w, h, look.seed, 0.6), Op::Copy);
  Stage stage(c, faces, r, 0, 0);
  DrawTable(stage, look);
  c.Draw(RoundFrame(border, border, w - border, h - 3 - border, radius - border, 1.2), Argb(120, 0, 0, 0));
  // The name, on its own band of felt under a thin gold rule.
  const double rule = kSceneBottom + 3, baseline = h - 11, cx = w / 2, half = kTileNameRoom / 2 + 20;
  // Two halves, because each gradient runs between two colours: clear to gold, then gold to clear.
  c.Draw(Rect(cx - half, rule, cx, rule + 1.2), Horizontal(WithAlpha(kGold, 0), kGold, cx - half, cx));
  c.Draw(Rect(cx, rule, cx + half, rule + 1.2), Horizontal(kGold, WithAlpha(kGold, 0), cx, cx + half));
  if (!look.title.empty()) {
    c.Text(look.title, cx + 1.2, baseline + 1.6, kTileNameSize, Solid(Argb(170, 0, 0, 0)), true, 1, true);
    c.Text(look.title, cx, baseline, kTileNameSize, Vertical(Rgb(0xFFF6D8), kGoldLight, baseline - kTileNameSize, baseline),
           true, 1, true);
  }
}

// The other states from the normal one, pixel by pixel (pixels are bytes
// red, green, blue, alpha): pressed sinks two pixels and darkens, disabled
// dims, highlighted brightens. Drawing the table once keeps the build quick.
CelPicture StateOf(const CelPicture& normal, int state) {
  CelPicture cel = normal;
  const int32_t w = cel.width, h = cel.height;
  auto channels = [](uint32_t p, double k, double lift) {
    // Alpha is kept, and the lift is scaled by it so that clear corners stay clear. Highlighting
    // an opaque 100 gives 90 + 40.8, rounded to 131; 250 would give 265.8 and is held at 255.
    uint32_t out = p & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
      const double v = ((p >> shift) & 0xFF) * k + lift * ((p >> 24) & 0xFF);
      out |= static_cast<uint32_t>(std::clamp(std::lround(v), 0L, 255L)) << shift;
    }
    return out;
  };
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      uint32_t& p = cel.pixels[static_cast<size_t>(y * w + x)];
      if (state == kPressed) {
        // Reads from the untouched normal picture: the pixel up and to the left in cel has already
        // been changed by this loop and would be darkened again and again. The first two rows and
        // columns repeat the edge pixel.
        const int32_t sx = std::max(0, x - 2), sy = std::max(0, y - 2);
        p = channels(normal.pixels[static_cast<size_t>(sy * w + sx)], 0.82, 0);
      } else if (state == kDisabled) {
        p = channels(p, 0.58, 0.02);
      } else if (state == kHighlighted) {
        p = channels(p, 0.9, 0.16);
      }
    }
  return cel;
}

// A strip tile: the middle of the table, without the name, in a thin rim.
CelPicture StripTile(int32_t pw, int32_t ph, const TileLook& look, const CardFaces* faces, const Recipe& r) {
  // The part of the table shown: as high as the table, as wide as the tile's
  // shape allows, about the table's middle.
  const double tableH = kSceneBottom - kSceneTop + 4, scale = (ph - 3) / tableH;
  // The scale makes 160 scene units fill the tile's height less 3 pixels for the shadow. For 64 x
  // 42 it is 39 / 160 = 0.244, which shows about 263 units of width starting near x = 42.
  const double shownW = pw / scale, left = kTileW / 2 - shownW / 2;
  Canvas c(pw, ph, 4, scale);
  // Lengths divided by scale are given in output pixels, so the rim stays 1.6 pixels wide whatever
  // the tile's size.
  const double w = c.DesignWidth(), h = c.DesignHeight(), rim = 1.6 / scale;
  c.Draw(RoundRect(0, 3 / scale, w, h, 6 / scale), Argb(80, 0, 0, 0));
  c.Draw(RoundRect(0, 0, w, h - 3 / scale, 6 / scale), Vertical(kGoldLight, kGoldDark, 0, h));
  c.Draw(RoundRect(rim, rim, w - rim, h - 3 / scale - rim, 5 / scale), Felt(look.felt, w, h, look.seed, 0.6), Op::Copy);
  // Moves scene point (left, 6) to the tile's top left corner.
  Stage stage(c, faces, r, -left, -(kSceneTop - 2));
  DrawTable(stage, look);
  // Trim what the table drew over the rim.
  c.Draw(RoundFrame(0, 0, w, h - 3 / scale, 6 / scale, rim), Vertical(kGoldLight, kGoldDark, 0, h), Op::Copy);
  return {pw, ph, 0, 0, c.Pixels()};
}

}  // namespace

// Names, size and title width are checked before any drawing. An unknown icon is refused even when
// a scene is given and the icon would not be used.
Loops DrawGameTile(const Recipe& r, const CardFaces* faces) {
  // Without a seed the recipe's number supplies it, cut to its last five digits: 123456 gives
  // 23456. The button and the strip tiles share this seed for their felt.
  TileLook look{r.Col("colour", kFelt), r.Str("scene"), r.Str("icon"), r.Str("title"),
                static_cast<uint32_t>(r.Int("seed", r.number % 100000))};
  if (!look.icon.empty() && !KnownIcon(look.icon)) RecipeError(r, "unknown icon " + look.icon);
  if (!look.scene.empty() && !Scenes().count(look.scene)) RecipeError(r, "unknown scene " + look.scene);
  const auto size = r.Size("size", {346, 200});
  // TileFace lays everything out for exactly these dimensions, so size can only confirm them.
  if (size != std::pair<int32_t, int32_t>{346, 200}) RecipeError(r, "a game's tile is 346x200");
  if (!look.title.empty()) {
    // This tiny canvas is only for measuring. Size and text flags must match those TileFace uses
    // for the name, or the limit would be tested against another width.
    Canvas measure(1, 1, 1);
    const double width = measure.TextWidth(look.title, kTileNameSize, true, true);
    if (width > kTileNameRoom)
      RecipeError(r, "the name \"" + look.title + "\" is " + std::to_string(std::lround(width)) +
                         " wide; the neighbours' names leave room for " + std::to_string(std::lround(kTileNameRoom)));
  }
  const CelPicture normal =
      Render(size.first, size.second, 2, [&](Canvas& c, double, double) { TileFace(c, look, faces, r); });
  Loops loops(1);
  // A cel's place in loop 0 is its state's number; the normal state comes through StateOf
  // unchanged.
  for (int state = 0; state < 4; ++state) loops[0].push_back(StateOf(normal, state));
  // Below 3 only the button's loop is returned; 3 or more adds exactly two, centre before strip,
  // and that order fixes their loop numbers.
  if (r.Int("loops", 3) >= 3) {
    for (const char* key : {"centre", "strip"}) {
      const auto [sw, sh] = r.Size(key, std::string(key) == "centre" ? std::pair{64, 42} : std::pair{56, 42});
      loops.push_back({StripTile(sw, sh, look, faces, r)});
    }
  }
  return loops;
}

}  // namespace imagegen
