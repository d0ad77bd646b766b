/*
 * Calculates how a particle looks and moves from its age and its place in the jet. Most of it is
 * integer arithmetic that rounds toward zero, with products widened to 64 bits where the factors
 * can be large. Each strategy takes six numbers through Init and ignores those it has no use for.
 * A lifetime or count of 0 is caught before any division by it, and then a neutral value is
 * returned or the output is left as it was, so callers fill in their coordinates beforehand.
 */
#include "bonus/ui/particlestrategies.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "bonus/engine/colourramp.h"

// Both ends are included: -8 to 8 is a span of 17, and a Next of 20 gives 20 % 17 = 3, so -5. The
// span is held in 16 bits, so keep a range to at most 32767 values.
int32_t RandomRange(CRandom& random, int32_t lo, int32_t hi) {
  const auto span = static_cast<int16_t>(hi - lo + 1);
  if (span <= 0) return lo;  // an empty range has only its start
  return static_cast<int16_t>(lo + random.Next() % span);
}

// The outer knots x[0] and x[3] stay at 0 and 255, so the curve covers the whole axis whatever the
// tune says.
void CLinealStrategy::Init(int32_t x1, int32_t x2, int32_t y0, int32_t y1, int32_t y2, int32_t y3) {
  x[1] = static_cast<uint8_t>(x1);
  x[2] = static_cast<uint8_t>(x2);
  y[0] = static_cast<uint8_t>(y0);
  y[1] = static_cast<uint8_t>(y1);
  y[2] = static_cast<uint8_t>(y2);
  y[3] = static_cast<uint8_t>(y3);
}

uint8_t CLinealStrategy::Evaluate(uint32_t a, uint32_t b) const {
  if (b < a || b == 0) return 0;  // b = 0 would divide by zero
  // Scales a / b to the 0..255 axis, then finds the segment that holds it. With the default knots,
  // 10 of 100 gives t = 25 in the first segment, and 255 * 25 / 64 = 99.
  const int t = static_cast<int>(uint64_t{a} * 255 / b);
  for (int i = 0; i < 3; ++i) {
    const int span = x[i + 1] - x[i];
    if (t - x[i] > span) continue;
    if (span == 0) return y[i + 1];  // a segment of no length: its end value
    return static_cast<uint8_t>(y[i] + (y[i + 1] - y[i]) * (t - x[i]) / span);
  }
  return y[3];
}

void CCircleJetShape::Init(int32_t r, int32_t s, int32_t d, int32_t degrees, int32_t, int32_t) {
  radius = r;
  spread = s;
  divisions = std::max(d, 1);
  startAngle = std::max(degrees, 0) * 3.1415926535 / 180;
}

void CCircleJetShape::GetPoint(int32_t* x, int32_t* y, const JetRecord& jet) {
  if (jet.count == 0) return;
  if (radius == 0 && spread == 0) {
    *x = jet.emitterX;
    *y = jet.emitterY;
    return;
  }
  // Particle index of count sits at that share of a full turn. With radius 100, start angle 0 and
  // 4 particles, index 1 is a quarter turn on, at offset (0, 100).
  const double theta = jet.index * (6.283185307 / jet.count) + startAngle;
  const auto dx = static_cast<int32_t>(std::cos(theta) * radius);
  const auto dy = static_cast<int32_t>(std::sin(theta) * radius);
  const int32_t r = spread / 2;
  int32_t rx = 0, ry = 0;
  if (r != 0) {
    // Draws points from a square until one falls inside the disc, which spreads them evenly over
    // it. A spread of 1 halves to r = 0 and moves nothing.
    do {
      rx = RandomRange(random, -r, r);
      ry = RandomRange(random, -r, r);
    } while (int64_t{rx} * rx + int64_t{ry} * ry > int64_t{r} * r);
  }
  *x = jet.emitterX + dx + rx;
  *y = jet.emitterY + dy + ry;
}

int32_t CCircleJetShape::GetSpacing() {
  if (divisions == 0) return 1000000;
  // Half the circle's circumference over the divisions, in whole pixels: radius 10 with 4
  // divisions gives 3141 / 400 = 7.
  return static_cast<int32_t>(radius * 100 * 3.1415926535) / (divisions * 100);
}

namespace {

// A colour of the picture as 0x00RRGGBB.
uint32_t ColourAt(const CImage& image, int x, int y) {
  const uint8_t* pixels = image.GetPixels();
  if (!pixels || x >= image.width || y >= image.height) return 0;
  const uint8_t* c;
  if (image.IsPaletted()) {
    // A paletted picture begins with a two-byte offset, low byte first, to its pixel indices. The
    // colours follow at byte 2, three bytes each, so index 5 is read from byte 17.
    const int offset = pixels[0] | pixels[1] << 8;
    const int64_t at = offset + int64_t{y} * image.GetPitch() + x;
    if (image.pixels && at >= image.pixels->size) return 0;
    c = pixels + 2 + 3 * pixels[at];
  } else if (image.GetBytesPerPixel() == 3 && image.format != 12) {
    c = pixels + static_cast<int64_t>(y) * image.GetPitch() + x * 3;
  } else {
    return 0;
  }
  return static_cast<uint32_t>(c[0] | c[1] << 8 | c[2] << 16);
}

}  // namespace

void CMonochromeStrategy::Init(int32_t red, int32_t green, int32_t blue, int32_t toneFlag, int32_t, int32_t) {
  tone = static_cast<uint8_t>(toneFlag);
  const uint32_t colour = static_cast<uint32_t>((red & 255) << 16 | (green & 255) << 8 | (blue & 255));
  for (int i = 0; i < 8; ++i) {
    std::memset(tables[i], 0, sizeof tables[i]);
    if (tone) {
      MakeColourRamp(colour, tables[i]);
    } else {
      const int mask = i + 1;
      // Each bit of the mask switches on one channel: i = 2 gives mask 3, so blue and green,
      // 0xFEFE.
      MakeWhiteRamp((mask & 1 ? 0xFEu : 0) | (mask & 2 ? 0xFE00u : 0) | (mask & 4 ? 0xFE0000u : 0), tables[i]);
    }
  }
}

void CMonochromeStrategy::SetPalette(const CImage& image) {
  const int n = std::clamp<int>(image.width, 0, 8);
  tableCount = n;
  // Tables beyond the picture's width stay all zero; a picture 3 wide fills tables 0 to 2.
  for (int i = 0; i < 8; ++i) std::memset(tables[i], 0, sizeof tables[i]);
  for (int i = 0; i < n; ++i) {
    if (image.height == 256) {
      for (int j = 0; j < 256; ++j) tables[i][j] = ColourAt(image, i, j) & 0xFEFEFEu;
    } else if (tone) {
      MakeColourRamp(ColourAt(image, i, 0) & 0xFEFEFEu, tables[i]);
    } else {
      MakeWhiteRamp(ColourAt(image, i, 0) & 0xFEFEFEu, tables[i]);
    }
  }
}

const uint32_t* CMonochromeStrategy::TableAt(int32_t age, int32_t lifetime) const {
  if (lifetime == 0) return nullptr;
  // Lifetimes under 8 frames step through the tables: age 2 of 4 gives 2 * 7 / 4 = 3. In the other
  // cases the last table is used.
  if (age < lifetime && lifetime < 8) return tables[std::clamp(age * 7 / lifetime, 0, 7)];
  return tables[7];
}

// With the emitter at 100 and the jet point at 200, age 25 of 100 gives 125; CReLineMovement gives
// 175 for the same record.
void CLineMovement::GetPosition(const MovementRecord& m, int32_t* x, int32_t* y, int32_t age, int32_t lifetime) {
  if (lifetime == 0) return;
  *x = static_cast<int32_t>(m.emitterX + int64_t{m.jetX - m.emitterX} * age / lifetime);
  *y = static_cast<int32_t>(m.emitterY + int64_t{m.jetY - m.emitterY} * age / lifetime);
}

void CReLineMovement::GetPosition(const MovementRecord& m, int32_t* x, int32_t* y, int32_t age, int32_t lifetime) {
  if (lifetime == 0) return;
  *x = static_cast<int32_t>(m.jetX + int64_t{m.emitterX - m.jetX} * age / lifetime);
  *y = static_cast<int32_t>(m.jetY + int64_t{m.emitterY - m.jetY} * age / lifetime);
}

void CClassicAnimation::Init(int32_t first, int32_t count, int32_t, int32_t, int32_t, int32_t) {
  firstImage = first;
  frames = count;
  randomPick = 0;
  randomRange = 0;
}

void CClassicAnimation::SetRandom(int32_t rndX, int32_t offsetX) {
  frameOffset = offsetX;
  random = CRandom();
  // The range is inclusive, so a rndX of 4 picks from 0 to 3, and 0 or 1 leaves no random choice.
  randomRange = std::max(rndX - 1, 0);
}

int32_t CClassicAnimation::FrameAt(int32_t a, int32_t b) const {
  // Without a random range the frames are spread over the life: first image 10 with 8 frames, at
  // 50 of 100, shows image 14. Requiring a < b keeps the result below firstImage + frames.
  if (randomRange == 0 && b != 0 && a < b) return static_cast<int32_t>(firstImage + int64_t{a} * frames / b);
  return firstImage + randomPick + frameOffset;
}
