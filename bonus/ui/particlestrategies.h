// The strategies a particle effect is described by: a curve over the
// particle's life (its transparency and the lifetimes of a jet), where on
// the jet it starts, which colour table tints it, how it moves and which
// picture it shows.
#pragma once

#include <cstdint>

#include "bonus/engine/image.h"
#include "bonus/engine/random.h"

// 16-bit lo + Next modulo (hi - lo + 1).
int32_t RandomRange(CRandom& random, int32_t lo, int32_t hi);

// A piecewise-linear curve with four knots on a 0..255 axis.
class CLinealStrategy {
 public:
  // Each value taken modulo 256.
  void Init(int32_t x1, int32_t x2, int32_t y0, int32_t y1, int32_t y2, int32_t y3);
  // The curve at a / b of the way (0 when b < a, or when b is 0).
  uint8_t Evaluate(uint32_t a, uint32_t b) const;

  uint8_t x[4] = {0, 64, 192, 255};
  uint8_t y[4] = {0, 255, 255, 0};
};

// Where each particle of a jet starts.
struct JetRecord {
  int32_t emitterX, emitterY, index, count;
};

class CJetShapeStrategy {
 public:
  virtual ~CJetShapeStrategy() = default;
  virtual void Init(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
  virtual void GetPoint(int32_t* x, int32_t* y, const JetRecord& jet) {
    (void)x;
    (void)y;
    (void)jet;
  }
  virtual int32_t GetSpacing() { return 1; }
};

// The jet's particles evenly round a circle, each moved by a random point
// of a small disc.
class CCircleJetShape : public CJetShapeStrategy {
 public:
  // radius, spread (the disc's diameter), divisions, start angle in degrees.
  void Init(int32_t radius, int32_t spread, int32_t divisions, int32_t degrees, int32_t, int32_t) override;
  void GetPoint(int32_t* x, int32_t* y, const JetRecord& jet) override;
  int32_t GetSpacing() override;

  int32_t divisions = 1;
  CRandom random;
  int32_t radius = 0;
  int32_t spread = 0;
  double startAngle = 0;
};

// Eight colour tables a particle is tinted through over its life.
class CMonochromeStrategy {
 public:
  CMonochromeStrategy() { Init(10, 11, 12, 1, 0, 0); }
  // With the tone flag, every table is the tone ramp of the colour; without,
  // table i is the white ramp of the mask colour of i + 1 (blue, green,
  // cyan, red, magenta, yellow, white, black).
  void Init(int32_t red, int32_t green, int32_t blue, int32_t tone, int32_t, int32_t);
  // One table a column of the picture (at most 8): the column itself when
  // the picture is 256 high, else the ramp of its top pixel.
  void SetPalette(const CImage& image);
  // The table for the particle's age; null for a lifetime of 0.
  const uint32_t* TableAt(int32_t age, int32_t lifetime) const;

  uint32_t tables[8][256] = {};
  uint8_t tone = 1;
  int32_t tableCount = 8;
};

// The movement record: the jet point and the emitter.
struct MovementRecord {
  int32_t jetX, emitterX, jetY, emitterY;
};

class CMovementStrategy {
 public:
  virtual ~CMovementStrategy() = default;
  virtual void Init(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
  // Nothing written for a lifetime of 0.
  virtual void GetPosition(const MovementRecord& m, int32_t* x, int32_t* y, int32_t age, int32_t lifetime) = 0;
};

// From the emitter out to the jet point.
class CLineMovement : public CMovementStrategy {
 public:
  void GetPosition(const MovementRecord& m, int32_t* x, int32_t* y, int32_t age, int32_t lifetime) override;
};

// From the jet point in to the emitter.
class CReLineMovement : public CMovementStrategy {
 public:
  void GetPosition(const MovementRecord& m, int32_t* x, int32_t* y, int32_t age, int32_t lifetime) override;
};

// Which picture a particle shows.
class CClassicAnimation {
 public:
  void Init(int32_t first, int32_t frames, int32_t, int32_t, int32_t, int32_t);
  void SetRandom(int32_t rndX, int32_t offsetX);
  void PickRandom() { randomPick = static_cast<int16_t>(RandomRange(random, 0, randomRange)); }
  int32_t FrameAt(int32_t a, int32_t b) const;

  int32_t frames = 0;
  int32_t firstImage = 0;
  CRandom random;
  int16_t randomPick = 0;
  int32_t frameOffset = 0;
  int32_t scaling = 0;
  int32_t randomRange = 0;
};
