#include "bonus/game/overlaprect.h"

#include <cstdint>

namespace {

// The overlap of [b0, b1] with [a0, a1] along one axis: four tests in order,
// each one that holds overriding the earlier ones.
int64_t Overlap(int64_t a0, int64_t a1, int64_t b0, int64_t b1) {
  int64_t w = 0;
  if (a0 <= b0 && b0 <= a1) w = a1 - b0;
  if (a0 <= b1 && b1 <= a1) w = b1 - a0;
  if (a0 <= b0 && b1 <= a1) w = b1 - b0;
  if (b0 <= a0 && a1 <= b1) w = a1 - a0;
  return w;
}

int64_t Abs(int64_t v) { return v < 0 ? -v : v; }

}  // namespace

int32_t COverlapRect::OverlapPercent(const COverlapRect& area, const COverlapRect& probe) {
  int64_t w = Overlap(area.m_nLeft, area.m_nRight, probe.m_nLeft, probe.m_nRight);
  int64_t h = Overlap(area.m_nTop, area.m_nBottom, probe.m_nTop, probe.m_nBottom);
  if (w == 0 || h == 0) return 0;
  __int128 probeArea = static_cast<__int128>(Abs(int64_t{probe.m_nRight} - probe.m_nLeft)) *
                       Abs(int64_t{probe.m_nBottom} - probe.m_nTop);
  if (probeArea == 0) return 0;
  // Edges far apart make huge products; 128 bits keep them exact.
  __int128 percent = static_cast<__int128>(Abs(w)) * Abs(h) * 100 / probeArea;
  return percent > INT32_MAX ? INT32_MAX : static_cast<int32_t>(percent);
}

int64_t COverlapRect::SharedArea(const COverlapRect& a, const COverlapRect& b) {
  const int64_t w = int64_t{a.m_nRight < b.m_nRight ? a.m_nRight : b.m_nRight} -
                    (a.m_nLeft > b.m_nLeft ? a.m_nLeft : b.m_nLeft);
  const int64_t h = int64_t{a.m_nBottom < b.m_nBottom ? a.m_nBottom : b.m_nBottom} -
                    (a.m_nTop > b.m_nTop ? a.m_nTop : b.m_nTop);
  return w > 0 && h > 0 ? w * h : 0;
}
