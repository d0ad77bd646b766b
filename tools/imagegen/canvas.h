// The drawing surface of the picture generator: the engine's frame buffer at
// a multiple of the picture's size (each pixel split into ss x ss samples),
// filled by shapes made of spans and painted by colour functions, then
// averaged down into anti-aliased pixels with alpha.
//
// Shapes and paints use design coordinates: a picture drawn for a size of
// W x H design units may be rendered at any pixel size (a thumbnail renders
// its background's design smaller).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kivlib/platform/framebuffer.h"

namespace imagegen {

// A colour in the frame buffer's pixel layout: 0xAARRGGBB.
using Colour = uint32_t;
constexpr Colour Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }
constexpr Colour Rgb(uint32_t rgb) { return 0xFF000000u | rgb; }
inline uint32_t ChannelA(Colour c) { return c >> 24; }
inline uint32_t ChannelR(Colour c) { return (c >> 16) & 0xFF; }
inline uint32_t ChannelG(Colour c) { return (c >> 8) & 0xFF; }
inline uint32_t ChannelB(Colour c) { return c & 0xFF; }
Colour WithAlpha(Colour c, uint32_t alpha);
// t = 0 gives a, t = 1 gives b (alpha mixed too).
Colour Mix(Colour a, Colour b, double t);
// Lighter (amount > 0) or darker (amount < 0), amount in -1..1.
Colour Shade(Colour c, double amount);
// The same colour without saturation, a little lighter or darker.
Colour Grey(Colour c, double amount = 0.0);

// A paint gives the colour at a design point.
using Paint = std::function<Colour(double x, double y)>;
Paint Solid(Colour c);
// From top (y0) to bottom (y1).
Paint Vertical(Colour top, Colour bottom, double y0, double y1);
Paint Horizontal(Colour left, Colour right, double x0, double x1);

// Deterministic noise in 0..1 at a design point (value noise, smooth at the
// given cell size).
double Noise(double x, double y, double cell, uint32_t seed);
// Fractal noise of a few octaves, 0..1.
double Fractal(double x, double y, double cell, uint32_t seed, int octaves = 3);
// A hash of integers, 0..1.
double Hash01(int32_t x, int32_t y, uint32_t seed);

enum class Op { Over, Copy };

// One spans row: pairs of design x values, [from, to).
using Spans = std::vector<std::pair<double, double>>;
// A shape gives the spans of a design row y.
using Shape = std::function<void(double y, Spans& out)>;

Shape RoundRect(double x0, double y0, double x1, double y1, double radius);
Shape Rect(double x0, double y0, double x1, double y1);
Shape Ellipse(double cx, double cy, double rx, double ry);
Shape Circle(double cx, double cy, double r);
// A filled polygon (even-odd rule).
Shape Polygon(std::vector<std::pair<double, double>> points);
// A line of the given width with round ends.
Shape Stroke(double x0, double y0, double x1, double y1, double width);
// A ring between two rounded rectangles (the outer one, inset by width).
Shape RoundFrame(double x0, double y0, double x1, double y1, double radius, double width);
// Points of the union of shapes.
Shape Union(std::vector<Shape> shapes);

class Canvas {
 public:
  // width x height pixels, ss samples per pixel on each axis; one design unit
  // is scale pixels.
  Canvas(int32_t width, int32_t height, int32_t ss = 4, double scale = 1.0);

  int32_t Width() const { return m_nWidth; }
  int32_t Height() const { return m_nHeight; }
  // The design size the canvas covers.
  double DesignWidth() const { return m_nWidth / m_dScale; }
  double DesignHeight() const { return m_nHeight / m_dScale; }

  void Fill(const Paint& paint, Op op = Op::Over);
  void Draw(const Shape& shape, const Paint& paint, Op op = Op::Over);
  void Draw(const Shape& shape, Colour colour, Op op = Op::Over) { Draw(shape, Solid(colour), op); }
  // Text with its left end of the baseline at (x, y), size in design units;
  // align 0 left, 1 centred on x, 2 right-aligned. Returns the text's width.
  double Text(const std::string& text, double x, double y, double size, const Paint& paint, bool bold = true,
              int align = 1, bool serif = false);
  // Width of a text in design units.
  double TextWidth(const std::string& text, double size, bool bold = true, bool serif = false);

  // The picture: width x height words of bytes red, green, blue, alpha.
  std::vector<uint32_t> Pixels() const;

 private:
  void Put(int32_t sx, int32_t sy, Colour c, Op op);

  int32_t m_nWidth;
  int32_t m_nHeight;
  int32_t m_nSs;
  double m_dScale;
  std::unique_ptr<FrameBuffer> m_poBuffer;
};

}  // namespace imagegen
