// A rectangle whose jobs are the overlap percentage behind the half-overlap
// test of piles and the area a dragged card shares with a pile. Right and
// bottom are exclusive edges.
#pragma once

#include <cstdint>

class COverlapRect {
 public:
  COverlapRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
      : m_nLeft(left), m_nRight(right), m_nTop(top), m_nBottom(bottom) {}
  virtual ~COverlapRect() = default;

  // The share of the probe's area that lies inside area, in whole percent; 0
  // for a probe without area.
  static int32_t OverlapPercent(const COverlapRect& area, const COverlapRect& probe);
  // The area the two rectangles (left not right of right, top not below
  // bottom) have in common; 0 when they do not meet.
  static int64_t SharedArea(const COverlapRect& a, const COverlapRect& b);

  int32_t m_nLeft, m_nRight, m_nTop, m_nBottom;
};
