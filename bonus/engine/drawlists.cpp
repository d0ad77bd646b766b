#include "bonus/engine/drawlists.h"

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

void CObjectList::RemoveRange(int32_t first, int32_t n) {
  if (first < 0 || first >= m_nCount || n <= 0) return;
  if (n > m_nCount - first) n = m_nCount - first;
  for (int32_t i = first; i + n < m_nCount; ++i) m_ppItems[i] = m_ppItems[i + n];
  m_nCount = static_cast<int16_t>(m_nCount - n);
}

CRectList::CRectList(int16_t capacity)
    : m_pItems(new (std::nothrow) CRect[capacity > 0 ? capacity : 0]),
      m_nCapacity(m_pItems && capacity > 0 ? capacity : 0) {}

CRectList::~CRectList() { delete[] m_pItems; }

int32_t CRectList::Add(const CRect& rect) {
  if (m_nCount >= m_nCapacity) return -1;
  m_pItems[m_nCount] = rect;
  return m_nCount++;
}

void CRectList::RemoveAt(int32_t i) {
  if (i < 0 || i >= m_nCount) return;
  m_pItems[i] = m_pItems[m_nCount - 1];
  --m_nCount;
}

int32_t CRectList::AddMerged(const CRect& rect) {
  CRect running = rect;
  bool merged = true;
  while (merged) {
    merged = false;
    int32_t i = 0;
    while (i < m_nCount) {
      if (RectsOverlap(m_pItems[i], running)) {
        UnionRect(running, running, m_pItems[i]);
        RemoveAt(i);
        merged = true;
      } else {
        ++i;
      }
    }
  }
  return Add(running);
}
