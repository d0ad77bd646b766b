// The house look shared by every kind of picture: its colours, the table's
// materials, the repeating patterns of card backs and the suit and button
// icons.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tools/imagegen/art.h"
#include "tools/imagegen/canvas.h"

namespace imagegen {

inline constexpr double kPi = 3.14159265358979323846;

// The house colours.
inline constexpr Colour kGold = Rgb(0xD8B048);
inline constexpr Colour kGoldLight = Rgb(0xF7E08E);
inline constexpr Colour kGoldDark = Rgb(0x8C6A1E);
inline constexpr Colour kParchmentTop = Rgb(0xFCF6E6);
inline constexpr Colour kParchmentBottom = Rgb(0xEEE0BE);
inline constexpr Colour kWood = Rgb(0x7A4A22);
inline constexpr Colour kFelt = Rgb(0x1E6B3D);
inline constexpr Colour kNavy = Rgb(0x1C2C40);
inline constexpr Colour kCream = Rgb(0xFFF8E8);
inline constexpr Colour kButton = Rgb(0xE9C46A);
inline constexpr Colour kInk = Rgb(0x1A1A1A);
inline constexpr Colour kRed = Rgb(0xC0262D);

// A button's cels, in this order.
enum State { kNormal = 0, kPressed = 1, kDisabled = 2, kHighlighted = 3 };

using DrawFn = std::function<void(Canvas&, double, double)>;
// One cel of w x h pixels drawn at ss samples per pixel, with its offsets.
CelPicture Render(int32_t w, int32_t h, int32_t ss, const DrawFn& draw, int32_t x = 0, int32_t y = 0);
// A card's picture and its three quarter turns, one cel each: how a card
// lies at each seat.
std::vector<CelPicture> FourTurns(const CelPicture& upright);

Paint Wood(Colour base, uint32_t seed, double strength = 0.45);
Paint Parchment(double h, uint32_t seed);
// Felt: a fine nap, slow clouds and a darker rim.
Paint Felt(Colour base, double w, double h, uint32_t seed, double vignette = 0.45);
// A repeating pattern for card backs and table backgrounds: two colours and a
// cell size in design units.
Paint Pattern(const std::string& style, Colour a, Colour b, double cell, uint32_t seed);

Shape HeartShape(double cx, double cy, double s);
Shape SpadeShape(double cx, double cy, double s);
Shape DiamondShape(double cx, double cy, double s);
Shape ClubShape(double cx, double cy, double s);
// A rectangle of w x h centred on (cx, cy), turned by angle (radians).
std::vector<std::pair<double, double>> TurnedRect(double cx, double cy, double w, double h, double angle);

bool IsRedSuit(const std::string& icon);
bool KnownIcon(const std::string& icon);
void DrawIcon(Canvas& c, const std::string& icon, double cx, double cy, double s, const Paint& paint);

}  // namespace imagegen
