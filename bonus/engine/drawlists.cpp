/*
 * Keeps a frame's draw order and its dirty rectangles in arrays that never grow. The object list
 * preserves order and stores pointers it does not own. The rectangle list also files each entry's
 * index in every grid cell the rectangle touches, and a merge looks for overlaps through those
 * cells. Array and grid must change together, so entries are altered only by way of Index and
 * Unindex.
 */
#include "bonus/engine/drawlists.h"

#include <algorithm>
#include <functional>
#include <new>

CObjectList::CObjectList(int16_t capacity)
    : m_ppItems(new (std::nothrow) CScreenObject*[capacity > 0 ? capacity : 0]),
      m_nCapacity(m_ppItems && capacity > 0 ? capacity : 0) {}

CObjectList::~CObjectList() { delete[] m_ppItems; }

int32_t CObjectList::Add(CScreenObject* object) {
  if (m_nCount >= m_nCapacity) return -1;
  m_ppItems[m_nCount] = object;
  return m_nCount++;
}

int32_t CObjectList::InsertAt(int32_t index, CScreenObject* object) {
  if (m_nCount >= m_nCapacity || index < 0 || index > m_nCount) return 0;
  // Runs from the top down, so that no pointer is overwritten before it has moved.
  for (int32_t i = m_nCount; i > index; --i) m_ppItems[i] = m_ppItems[i - 1];
  m_ppItems[index] = object;
  ++m_nCount;
  return 1;
}

int32_t CObjectList::IndexOf(const CScreenObject* object, int32_t first, int32_t end) const {
  if (end > m_nCount) end = m_nCount;
  for (int32_t i = first < 0 ? 0 : first; i < end; ++i) {
    if (m_ppItems[i] == object) return i;
  }
  return -1;
}

void CObjectList::RemoveRange(int32_t first, int32_t n) {
  if (first < 0 || first >= m_nCount || n <= 0) return;
  if (n > m_nCount - first) n = m_nCount - first;
  for (int32_t i = first; i + n < m_nCount; ++i) m_ppItems[i] = m_ppItems[i + n];
  m_nCount = static_cast<int16_t>(m_nCount - n);
}

CRectList::CRectList(int16_t capacity)
    : m_pItems(new (std::nothrow) CRect[capacity > 0 ? capacity : 0]),
      m_nCapacity(m_pItems && capacity > 0 ? capacity : 0),
      m_cells(GRID_SIZE * GRID_SIZE),
      m_seen(static_cast<size_t>(m_nCapacity), 0) {
  m_found.reserve(static_cast<size_t>(m_nCapacity));
}

CRectList::~CRectList() { delete[] m_pItems; }

// Calls visit with each cell the rectangle touches, whichever way round its corners are.
// Coordinate 100 lies in cell 100 >> 5 = 3; 1100 would be 34 and is held to 31, and negative ones
// go to 0.
template <class Visit>
void CRectList::ForCells(const CRect& r, Visit visit) {
  auto cell = [](int v) { return std::clamp(v >> GRID_SHIFT, 0, GRID_SIZE - 1); };
  const int x0 = cell(std::min(r.left, r.right)), x1 = cell(std::max(r.left, r.right));
  const int y0 = cell(std::min(r.top, r.bottom)), y1 = cell(std::max(r.top, r.bottom));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) visit(static_cast<size_t>(y * GRID_SIZE + x));
  }
}

void CRectList::Index(int32_t i) {
  ForCells(m_pItems[i], [&](size_t c) { m_cells[c].push_back(static_cast<int16_t>(i)); });
}

// Finds the cells from the stored rectangle, so it must run before m_pItems[i] is overwritten.
void CRectList::Unindex(int32_t i) {
  ForCells(m_pItems[i], [&](size_t c) {
    std::vector<int16_t>& cell = m_cells[c];
    auto at = std::find(cell.begin(), cell.end(), static_cast<int16_t>(i));
    if (at != cell.end()) {
      *at = cell.back();
      cell.pop_back();
    }
  });
}

void CRectList::Clear() {
  // Empties just the cells in use, which needs the rectangles and the old count.
  for (int32_t i = 0; i < m_nCount; ++i) ForCells(m_pItems[i], [&](size_t c) { m_cells[c].clear(); });
  m_nCount = 0;
}

int32_t CRectList::Add(const CRect& rect) {
  if (m_nCount >= m_nCapacity) return -1;
  m_pItems[m_nCount] = rect;
  Index(m_nCount);
  return m_nCount++;
}

void CRectList::RemoveAt(int32_t i) {
  if (i < 0 || i >= m_nCount) return;
  const int32_t last = m_nCount - 1;
  Unindex(i);
  if (i != last) {
    // The last entry is filed under its old index, which must leave the grid before it is filed
    // again as i.
    Unindex(last);
    m_pItems[i] = m_pItems[last];
    Index(i);
  }
  --m_nCount;
}

// Whatever order the entries are looked at in, the new area ends up taking
// in every entry it overlaps, directly or through others.
int32_t CRectList::AddMerged(const CRect& rect) {
  CRect running = rect;
  for (;;) {
    if (++m_query == 0) {  // the marks wrapped: start them afresh
      std::fill(m_seen.begin(), m_seen.end(), 0);
      m_query = 1;
    }
    m_found.clear();
    ForCells(running, [&](size_t c) {
      for (int16_t i : m_cells[c]) {
        // An entry spanning several cells is tested once per pass. Each pass needs a new mark,
        // since the area has grown and removals have renumbered entries.
        if (m_seen[static_cast<size_t>(i)] == m_query) continue;
        m_seen[static_cast<size_t>(i)] = m_query;
        if (RectsOverlap(m_pItems[i], running)) m_found.push_back(i);
      }
    });
    // Every further pass has removed at least one entry, so the loop ends, at the latest with an
    // empty list.
    if (m_found.empty()) break;
    // Removing from the highest index down keeps the lower ones in place.
    std::sort(m_found.begin(), m_found.end(), std::greater<int16_t>());
    for (int16_t i : m_found) {
      UnionRect(running, running, m_pItems[i]);
      RemoveAt(i);
    }
  }
  // Any merge has freed a place, so this fails only when the list is full and nothing overlapped.
  return Add(running);
}
