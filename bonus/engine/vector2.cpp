/*
 * Turns, measures and rescales 2D vectors with sines looked up by whole degrees. The table is
 * filled on first use and is constant afterwards; the cosine reads the same table 90 degrees
 * further on.
 */
#include "bonus/engine/vector2.h"

#include <cmath>

namespace {

struct FloatSines {
  FloatSines() {
    for (int i = 0; i < 360; ++i) entry[i] = static_cast<float>(std::sin(i * 3.14159265358979323846 / 180.0));
    // The computed sine of pi is not quite 0; with an exact 0 here, CosF(90) is exact too.
    entry[180] = 0.0f;
  }
  float entry[360];
};

const FloatSines& Sines() {
  static const FloatSines table;
  return table;
}

}  // namespace

// The second remainder brings negative angles into the table: -90 becomes 270.
float SinF(int32_t degrees) { return Sines().entry[((degrees % 360) + 360) % 360]; }
float CosF(int32_t degrees) { return SinF(degrees + 90); }

void CVector2::Rotate(int32_t degrees) {
  const float s = SinF(degrees + 360), c = CosF(degrees + 360);
  // Held aside because the new y still needs the old x.
  const float nx = x * c + y * s;
  y = -x * s + y * c;
  x = nx;
}

float CVector2::Length() const { return std::sqrt(x * x + y * y); }

float CVector2::Project(const CVector2& v) const { return (x * v.x + y * v.y) / v.Length(); }

void CVector2::SetLength(float length) {
  const float now = Length();
  if (now == 0.0f) {
    Set(0.0f, 0.0f);
    return;
  }
  x = x * length / now;
  y = y * length / now;
}

bool PointInRotatedRect(const CVector2& centre, const CVector2& size, int32_t angle, const CVector2& point) {
  // Turns the point instead of the rectangle, then moves the origin to a corner. Centre (10, 10),
  // size (4, 2), angle 90, point (10, 12): the offset (0, 2) turns to (2, 0), becomes (4, 1), and
  // counts as inside on the edge.
  CVector2 d = point - centre;
  d.Rotate(angle);
  d += size / 2.0f;
  return d.x >= 0.0f && d.x <= size.x && d.y >= 0.0f && d.y <= size.y;
}
