#include "bonus/engine/rect.h"

#include <algorithm>

bool RectsOverlap(const CRect& a, const CRect& b) {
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

CFixed CFixed::operator*(CFixed o) const {
  auto product = static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(m_nRaw) * o.m_nRaw));
  return FromRaw(product >> 8);
}

CFixed CFixed::operator/(CFixed o) const {
  auto dividend = static_cast<int32_t>(static_cast<uint32_t>(m_nRaw) << 8);
  return FromRaw(static_cast<int32_t>(static_cast<int64_t>(dividend) / o.m_nRaw));
}
