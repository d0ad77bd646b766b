/*
 * Paints small RGBA pictures pixel by pixel and packs the cels of one gallery picture into a
 * single encoded sheet. DrawStandIn chooses a painter by the picture's look, once per cel, and
 * hands the finished cels to EncodeGlyphSheet in cel order. The painters work on a Canvas, which
 * starts transparent and clips what falls outside it. Later strokes replace earlier ones, so the
 * order of the calls decides what shows.
 */
#include "tools/gallery/standins.h"

#include <algorithm>
#include <cmath>

#include "kivlib/kivfont.h"

namespace {

struct Rgb {
  uint8_t r, g, b;
};

// The look of the card games' dialogs: dark blue-grey ink on parchment,
// light gold buttons.
constexpr Rgb INK{35, 60, 71};
constexpr Rgb GREY_INK{150, 150, 150};
constexpr Rgb WHITE{255, 253, 245};
constexpr Rgb SHADOW{150, 132, 92};
constexpr Rgb LIGHT{255, 248, 220};
// Button faces by state: normal, pressed, disabled, highlighted.
constexpr Rgb FACES[4] = {{233, 208, 140}, {206, 178, 108}, {222, 218, 208}, {246, 226, 168}};

// Rectangles are half open: left and top belong to them, right and bottom do not, so (0, 0, width,
// height) covers the whole picture.
class Canvas {
 public:
  Canvas(int width, int height) {
    m_oPicture.width = width;
    m_oPicture.height = height;
    m_oPicture.rgba.assign(static_cast<size_t>(width * height * 4), 0);
  }
  // Drops pixels outside the picture, so shapes may run over the edge. A painted pixel becomes
  // fully opaque, with no blending.
  void Set(int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= m_oPicture.width || y >= m_oPicture.height) return;
    uint8_t* p = &m_oPicture.rgba[static_cast<size_t>((y * m_oPicture.width + x) * 4)];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = 255;
  }
  void Fill(int left, int top, int right, int bottom, Rgb c) {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) Set(x, y, c);
  }
  // A one-pixel frame inside the rectangle.
  void Frame(int left, int top, int right, int bottom, Rgb c) {
    for (int x = left; x < right; ++x) {
      Set(x, top, c);
      Set(x, bottom - 1, c);
    }
    for (int y = top; y < bottom; ++y) {
      Set(left, y, c);
      Set(right - 1, y, c);
    }
  }
  // Light along the top and left, dark along the bottom and right.
  void Bevel(int left, int top, int right, int bottom, Rgb light, Rgb dark) {
    // The sides come second and win the shared corners: top right ends dark, bottom left light.
    for (int x = left; x < right; ++x) {
      Set(x, top, light);
      Set(x, bottom - 1, dark);
    }
    for (int y = top; y < bottom; ++y) {
      Set(left, y, light);
      Set(right - 1, y, dark);
    }
  }
  // Only the alpha byte goes to 0; a later Set would bring the pixel back, so corners are cleared
  // last.
  void Clear(int x, int y) {
    if (x < 0 || y < 0 || x >= m_oPicture.width || y >= m_oPicture.height) return;
    m_oPicture.rgba[static_cast<size_t>((y * m_oPicture.width + x) * 4 + 3)] = 0;
  }
  // Takes the four corner pixels off, for a softer outline.
  void RoundCorners() {
    const int w = m_oPicture.width, h = m_oPicture.height;
    Clear(0, 0);
    Clear(w - 1, 0);
    Clear(0, h - 1);
    Clear(w - 1, h - 1);
  }
  void Disc(double cx, double cy, double radius, Rgb c) {
    // The distance is taken from the pixel's middle, hence the 0.5. With centre 8 and radius 8,
    // pixel (0, 7) is 7.52 away and painted, while pixel (0, 0) is 10.6 away and left out.
    for (int y = 0; y < m_oPicture.height; ++y)
      for (int x = 0; x < m_oPicture.width; ++x)
        if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= radius) Set(x, y, c);
  }
  // A filled triangle pointing up, down, left or right, centred in the box.
  void Triangle(int left, int top, int right, int bottom, int direction, Rgb c) {
    const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
    // The triangle reaches this far to each side of the centre. In a 16 by 16 box it is 4: the row
    // at the base comes out 14 pixels wide, the row at the tip 2.
    const double half = std::min(right - left, bottom - top) / 4.0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) {
        double along = 0, across = 0;  // along: from the base toward the tip
        const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
        switch (direction) {
          case 0: along = -dy, across = dx; break;
          case 1: along = dy, across = dx; break;
          case 2: along = -dx, across = dy; break;
          default: along = dx, across = dy; break;
        }
        if (along >= -half && along <= half && std::fabs(across) <= (half - along) * 0.9 + 0.5) Set(x, y, c);
      }
  }
  const GlyphPicture& Picture() const { return m_oPicture; }

 private:
  GlyphPicture m_oPicture;
};

// A raised face in a button state, framed in ink (grey when disabled).
Canvas ButtonFace(int width, int height, int state) {
  Canvas canvas(width, height);
  // The state indexes FACES directly and must be 0 to 3; the callers pass cel % 4 or 0.
  canvas.Fill(0, 0, width, height, FACES[state]);
  if (state == 1)
    canvas.Bevel(1, 1, width - 1, height - 1, SHADOW, LIGHT);
  else
    canvas.Bevel(1, 1, width - 1, height - 1, LIGHT, SHADOW);
  canvas.Frame(0, 0, width, height, state == 2 ? GREY_INK : INK);
  canvas.RoundCorners();
  return canvas;
}

// Check boxes and radio buttons: cels 0 to 3 empty, 4 to 7 ticked.
Canvas ToggleCel(int width, int height, int cel, bool round) {
  // Cel 6, for example, is state 2, disabled, and ticked.
  const int state = cel % 4;
  const bool ticked = cel >= 4;
  const Rgb inside = state == 1 ? Rgb{222, 214, 196} : state == 2 ? Rgb{236, 233, 226} : state == 3 ? Rgb{255, 246, 205}
                                                                                                    : WHITE;
  const Rgb ink = state == 2 ? GREY_INK : INK;
  Canvas canvas(width, height);
  if (round) {
    const double c = width / 2.0;
    canvas.Disc(c, c, c, ink);
    canvas.Disc(c, c, c - 1.2, inside);
    if (ticked) canvas.Disc(c, c, c / 2.4, ink);
  } else {
    canvas.Fill(0, 0, width, height, inside);
    canvas.Frame(0, 0, width, height, ink);
    // The tick's 2 by 2 blocks sit at fixed places, columns 4 to 16 and rows 4 to 12, whatever the
    // cel's size; a smaller box clips them.
    if (ticked) {
      // A tick: down from the left, then up to the top right.
      for (int i = 0; i < 4; ++i) canvas.Fill(4 + i, 8 + i, 6 + i, 10 + i, ink);
      for (int i = 0; i < 8; ++i) canvas.Fill(8 + i, 11 - i, 10 + i, 13 - i, ink);
    }
  }
  return canvas;
}

Canvas Tab(int width, int height, bool selected) {
  Canvas canvas(width, height);
  const Rgb face = selected ? Rgb{236, 230, 210} : Rgb{212, 200, 168};
  // An unselected tab starts three rows lower, and the rows above it stay transparent. It is
  // closed by an ink line at the bottom, while the selected one stays open there.
  const int top = selected ? 0 : 3;
  canvas.Fill(0, top, width, height, face);
  for (int x = 0; x < width; ++x) canvas.Set(x, top, INK);
  for (int y = top; y < height; ++y) {
    canvas.Set(0, y, INK);
    canvas.Set(width - 1, y, INK);
  }
  for (int x = 1; x < width - 1; ++x) canvas.Set(x, top + 1, LIGHT);
  if (!selected)
    for (int x = 0; x < width; ++x) canvas.Set(x, height - 1, INK);
  canvas.Clear(0, top);
  canvas.Clear(width - 1, top);
  return canvas;
}

}  // namespace

std::vector<uint8_t> DrawStandIn(const kivGalleryPicture& picture) {
  const int w = picture.width, h = picture.height;
  std::vector<GlyphPicture> cels;
  for (int cel = 0; cel < picture.cels; ++cel) {
    // A look without a case below leaves its cel fully transparent.
    Canvas canvas(w, h);
    switch (picture.look) {
      case GALLERY_BUTTON:
        canvas = ButtonFace(w, h, cel % 4);
        break;
      case GALLERY_CHECK_BOX:
      case GALLERY_RADIO:
        canvas = ToggleCel(w, h, cel, picture.look == GALLERY_RADIO);
        break;
      case GALLERY_ARROW_UP:
      case GALLERY_ARROW_DOWN:
      case GALLERY_ARROW_LEFT:
      case GALLERY_ARROW_RIGHT:
        canvas = ButtonFace(w, h, cel % 4);
        // The subtraction gives Triangle's direction, 0 to 3, so the four arrow constants must
        // stay consecutive in the order up, down, left, right.
        canvas.Triangle(0, 0, w, h, picture.look - GALLERY_ARROW_UP, cel % 4 == 2 ? GREY_INK : INK);
        break;
      case GALLERY_THUMB: {
        canvas = ButtonFace(w, h, 0);
        // Three grip lines across the thumb's long side.
        const bool tall = h >= w;
        // The lines lie 3 pixels apart around the middle: rows 17, 20 and 23 for a thumb 40 high.
        for (int i = -1; i <= 1; ++i) {
          if (tall)
            canvas.Fill(4, h / 2 + 3 * i, w - 4, h / 2 + 3 * i + 1, SHADOW);
          else
            canvas.Fill(w / 2 + 3 * i, 4, w / 2 + 3 * i + 1, h - 4, SHADOW);
        }
        break;
      }
      case GALLERY_FRAME:
        canvas.Fill(0, 0, w, h, WHITE);
        canvas.Bevel(0, 0, w, h, SHADOW, LIGHT);
        canvas.Frame(1, 1, w - 1, h - 1, INK);
        break;
      case GALLERY_TAB:
        canvas = Tab(w, h, cel == 0);
        break;
      case GALLERY_SELECTION:
        canvas.Fill(0, 0, w, h, Rgb{255, 232, 170});
        canvas.Frame(0, 0, w, h, Rgb{200, 160, 70});
        break;
      case GALLERY_RULER:
        // A groove along the middle and a tick every twentieth of the width.
        canvas.Fill(4, h / 2 - 2, w - 4, h / 2 + 2, SHADOW);
        canvas.Fill(5, h / 2 - 1, w - 5, h / 2 + 1, Rgb{90, 80, 60});
        // Multiplying before dividing keeps rounding from adding up. For w = 213 the eleven ticks
        // start at columns 6, 26, 46 and so on to 206.
        for (int i = 0; i <= 10; ++i) canvas.Fill(6 + i * (w - 13) / 10, h - 5, 7 + i * (w - 13) / 10, h, INK);
        break;
      case GALLERY_PANEL:
        canvas.Fill(0, 0, w, h, Rgb{246, 240, 222});
        canvas.Fill(0, 0, w, 30, Rgb{226, 212, 168});
        canvas.Frame(0, 0, w, h, INK);
        canvas.Frame(1, 1, w - 1, h - 1, LIGHT);
        break;
    }
    // Copies the pixels, as the canvas ends with this pass of the loop.
    cels.push_back(canvas.Picture());
  }
  return EncodeGlyphSheet(cels);
}
