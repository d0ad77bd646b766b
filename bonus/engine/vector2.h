// The 2D vector of card flights and effects, the float sine table it turns
// by, and a point in whole pixels.
#pragma once

#include <cstdint>

// sin(a degrees) in single precision, a from 0 up; the cosine from -90 up.
float SinF(int32_t degrees);
float CosF(int32_t degrees);

class CVector2 {
 public:
  CVector2() = default;
  CVector2(float x, float y) : x(x), y(y) {}

  void Set(float newX, float newY) {
    x = newX;
    y = newY;
  }
  CVector2& operator+=(const CVector2& o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  CVector2& operator-=(const CVector2& o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  CVector2 operator+(const CVector2& o) const { return {x + o.x, y + o.y}; }
  CVector2 operator-(const CVector2& o) const { return {x - o.x, y - o.y}; }
  CVector2 operator*(float f) const { return {x * f, y * f}; }
  CVector2 operator/(float d) const { return {x / d, y / d}; }
  bool operator==(const CVector2& o) const { return x == o.x && y == o.y; }
  bool operator!=(const CVector2& o) const { return !(*this == o); }

  // Turns by whole degrees (from -360 up); (1, 0) turned by 90 is (0, -1).
  void Rotate(int32_t degrees);
  float Length() const;
  // The length of this vector's projection on v.
  float Project(const CVector2& v) const;
  // Scales the vector to the length; a vector of length 0 becomes (0, 0).
  void SetLength(float length);

  float x = 0.0f;
  float y = 0.0f;
};

// Whether the point lies in the size x size rectangle centred on centre and
// turned by the angle; the edges count as inside.
bool PointInRotatedRect(const CVector2& centre, const CVector2& size, int32_t angle, const CVector2& point);

class CPoint {
 public:
  CPoint() = default;
  CPoint(int16_t x, int16_t y) : x(x), y(y) {}
  void Set(int16_t newX, int16_t newY) {
    x = newX;
    y = newY;
  }
  int16_t x = 0;
  int16_t y = 0;
};
