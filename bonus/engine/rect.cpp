/*
 * Compares, joins and moves rectangles whose right and bottom pixels belong to them, and
 * multiplies and divides 24.8 numbers. IntersectRect lets RectsOverlap reject disjoint pairs
 * first; AlignTo works out a new top-left corner in int and has MoveTo shift all four edges, so
 * the size stays.
 */
#include "bonus/engine/rect.h"

#include <algorithm>

bool RectsOverlap(const CRect& a, const CRect& b) {
  // Edges are inclusive, hence the strict comparisons: a right edge of 9 meets a left edge of 9,
  // but not one of 10.
  return !(b.bottom < a.top || a.right < b.left || a.bottom < b.top || b.right < a.left);
}

int UnionRect(CRect& out, const CRect& a, const CRect& b) {
  out = CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom));
  return 1;
}

int IntersectRect(CRect& out, const CRect& a, const CRect& b) {
  if (!RectsOverlap(a, b)) return 0;
  out = CRect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom));
  return 1;
}

void CRect::AlignTo(const CRect& other, int32_t code, int16_t offset) {
  const int w = right - left + 1, h = bottom - top + 1;
  const bool inside = offset >= 0;
  const int d = inside ? offset : -offset;
  // For other from 0 to 99 and w 10, cx is (99 - 10 + 1) / 2 = 45, leaving 45 pixels on both
  // sides.
  const int cx = (other.left + other.right - w + 1) / 2, cy = (other.top + other.bottom - h + 1) / 2;
  // The new left and top edges for each side named: near or far, inside or out.
  const int nearX = inside ? other.left + d : other.left - w - d;
  const int farX = inside ? other.right - w - d : other.right + d;
  const int nearY = inside ? other.top + d : other.top - h - d;
  const int farY = inside ? other.bottom - h - d : other.bottom + d;
  int x = left, y = top;
  switch (code) {
    case 0: x = nearX, y = nearY; break;
    case 1: x = cx, y = cy; break;
    case 2: x = farX, y = nearY; break;
    case 3: x = nearX, y = farY; break;
    case 4: x = farX, y = farY; break;
    case 6: x = cx, y = nearY; break;
    case 7: x = cx, y = farY; break;
    case 8: x = nearX, y = cy; break;
    case 9: x = farX, y = cy; break;
    case 10: y = cy; break;
    case 11: x = cx; break;
    case 12: x = nearX; break;
    case 13: x = farX; break;
    case 14: y = nearY; break;
    case 15: y = farY; break;
    default: return;
  }
  MoveTo(static_cast<int16_t>(x), static_cast<int16_t>(y));
}

CFixed CFixed::operator*(CFixed o) const {
  // 1.5 times 2 is 384 * 512 = 196608, shifted down to 768, which is 3.
  auto product = static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(m_nRaw) * o.m_nRaw));
  return FromRaw(product >> 8);
}

CFixed CFixed::operator/(CFixed o) const {
  auto dividend = static_cast<int32_t>(static_cast<uint32_t>(m_nRaw) << 8);
  // The divisor must not be zero. Dividing in 64 bits keeps the lowest dividend over -1 from
  // overflowing.
  return FromRaw(static_cast<int32_t>(static_cast<int64_t>(dividend) / o.m_nRaw));
}
