// Rectangles in whole pixels (right and bottom inclusive) and the 24.8
// fixed-point numbers of positions and frame numbers.
#pragma once

#include <cstdint>

class CRect {
 public:
  CRect() = default;
  CRect(int16_t l, int16_t t, int16_t r, int16_t b) : left(l), top(t), right(r), bottom(b) {}

  void Set(int16_t l, int16_t t, int16_t r, int16_t b) {
    left = l;
    top = t;
    right = r;
    bottom = b;
  }
  void SetSize(int16_t width, int16_t height) {
    right = static_cast<int16_t>(left + width - 1);
    bottom = static_cast<int16_t>(top + height - 1);
  }
  void Offset(int16_t dx, int16_t dy) {
    left = static_cast<int16_t>(left + dx);
    right = static_cast<int16_t>(right + dx);
    top = static_cast<int16_t>(top + dy);
    bottom = static_cast<int16_t>(bottom + dy);
  }
  // Placement: the size kept while the rectangle moves, or set from its
  // top-left corner.
  void SetPosSize(int16_t x, int16_t y, int16_t w, int16_t h) {
    left = x;
    top = y;
    SetSize(w, h);
  }
  void SetWidth(int16_t w) { right = static_cast<int16_t>(left + w - 1); }
  void SetHeight(int16_t h) { bottom = static_cast<int16_t>(top + h - 1); }
  void MoveTo(int16_t x, int16_t y) { Offset(static_cast<int16_t>(x - left), static_cast<int16_t>(y - top)); }
  void MoveLeftTo(int16_t x) { Offset(static_cast<int16_t>(x - left), 0); }
  void MoveTopTo(int16_t y) { Offset(0, static_cast<int16_t>(y - top)); }
  // Places the rectangle against other by a placement code (0 to 15): an
  // offset of 0 or more that many pixels inside other's named edges, a
  // negative one -offset pixels outside them. Codes 1, 10 and 11 centre and
  // ignore the offset; code 5 and codes above 15 leave it where it is.
  void AlignTo(const CRect& other, int32_t code, int16_t offset);
  int16_t Width() const { return static_cast<int16_t>(right - left + 1); }
  int16_t Height() const { return static_cast<int16_t>(bottom - top + 1); }
  bool Contains(int16_t x, int16_t y) const { return left <= x && x <= right && top <= y && y <= bottom; }
  bool operator==(const CRect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }

  int16_t left = 0, top = 0, right = 0, bottom = 0;
};

// True when the two share at least one pixel.
bool RectsOverlap(const CRect& a, const CRect& b);
// out may be a or b.
int UnionRect(CRect& out, const CRect& a, const CRect& b);
// 0 and out untouched when a and b do not overlap.
int IntersectRect(CRect& out, const CRect& a, const CRect& b);

// A signed 24.8 fixed-point number: the value times 256 in 32 bits.
class CFixed {
 public:
  CFixed() = default;  // unset
  CFixed(int n) : m_nRaw(static_cast<int32_t>(static_cast<uint32_t>(n) << 8)) {}  // NOLINT
  static CFixed FromRaw(int32_t raw) {
    CFixed f;
    f.m_nRaw = raw;
    return f;
  }

  CFixed operator+(CFixed o) const { return FromRaw(static_cast<int32_t>(static_cast<uint32_t>(m_nRaw) + static_cast<uint32_t>(o.m_nRaw))); }
  CFixed operator-(CFixed o) const { return FromRaw(static_cast<int32_t>(static_cast<uint32_t>(m_nRaw) - static_cast<uint32_t>(o.m_nRaw))); }
  CFixed& operator+=(CFixed o) { return *this = *this + o; }
  CFixed& operator-=(CFixed o) { return *this = *this - o; }
  // The product and the dividend are 32-bit: they wrap beyond it.
  CFixed operator*(CFixed o) const;
  CFixed operator/(CFixed o) const;
  bool operator<(CFixed o) const { return m_nRaw < o.m_nRaw; }
  bool operator!=(CFixed o) const { return m_nRaw != o.m_nRaw; }
  bool operator==(CFixed o) const { return m_nRaw == o.m_nRaw; }

  int32_t ToInt() const { return m_nRaw >> 8; }  // toward minus infinity
  int32_t Frac() const { return m_nRaw & 255; }
  int32_t Round() const { return static_cast<int32_t>((static_cast<int64_t>(m_nRaw) + 128) >> 8); }
  int32_t Raw() const { return m_nRaw; }

 private:
  int32_t m_nRaw;
};
