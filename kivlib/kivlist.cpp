/*
 * Keeps its pointers in one array that starts at 32 slots and doubles when full. Slots from
 * m_nCount up stay null, which Grow, Delete and Release each see to, so indexes skipped by SetAt
 * read as null. Inserting and removing shift the later elements by one, which changes their
 * indexes.
 */
#include "kivlib/kivlist.h"

#include <vector>

kivList::kivList() : m_nCount(0), m_nCapacity(32), m_ppItems(new kivObject*[32]()) {}

kivList::~kivList() {
  for (int i = 0; i < m_nCount; ++i) m_ppItems[i] = nullptr;
  delete[] m_ppItems;
}

void kivList::Grow() {
  int capacity = m_nCapacity * 2;
  kivObject** items = new kivObject*[capacity]();
  for (int i = 0; i < m_nCount; ++i) items[i] = m_ppItems[i];
  delete[] m_ppItems;
  m_ppItems = items;
  m_nCapacity = capacity;
}

void kivList::AddToFront(kivObject* p) {
  // Growing comes first because the shift writes to slot m_nCount. The shift runs from the end
  // down, so no element is overwritten before it has moved.
  if (m_nCount == m_nCapacity) Grow();
  for (int i = m_nCount; i > 0; --i) m_ppItems[i] = m_ppItems[i - 1];
  m_ppItems[0] = p;
  ++m_nCount;
}

void kivList::AddToEnd(kivObject* p) {
  if (m_nCount == m_nCapacity) Grow();
  m_ppItems[m_nCount++] = p;
}

int kivList::AddAfter(kivObject* existing, kivObject* p) {
  int at = IndexOf(existing);
  if (at < 0) return -1;
  if (m_nCount == m_nCapacity) Grow();
  for (int i = m_nCount; i > at + 1; --i) m_ppItems[i] = m_ppItems[i - 1];
  m_ppItems[at + 1] = p;
  ++m_nCount;
  return at + 1;
}

int kivList::Delete(kivObject* p) {
  int at = IndexOf(p);
  if (at < 0) return -1;
  for (int i = at; i < m_nCount - 1; ++i) m_ppItems[i] = m_ppItems[i + 1];
  m_ppItems[--m_nCount] = nullptr;
  return at;
}

void kivList::DeleteAll() {
  // The elements are taken out first: a destructor that looks at this list
  // (or removes something from it) then finds it already empty.
  std::vector<kivObject*> doomed(m_ppItems, m_ppItems + m_nCount);
  Release();
  for (kivObject* p : doomed) delete p;
}

void kivList::Release() {
  for (int i = 0; i < m_nCount; ++i) m_ppItems[i] = nullptr;
  m_nCount = 0;
}

void kivList::SetAt(int index, kivObject* p) {
  if (index < 0) return;
  while (index >= m_nCapacity) Grow();
  m_ppItems[index] = p;
  // With 2 elements, SetAt(5, p) makes the count 6 and leaves indexes 2 to 4 null.
  if (index >= m_nCount) m_nCount = index + 1;
}

int kivList::IndexOf(const kivObject* p) const {
  for (int i = 0; i < m_nCount; ++i)
    if (m_ppItems[i] == p) return i;
  return -1;
}

void kivList::Sort(int (*compare)(kivObject* a, kivObject* b)) {
  // After pass i the last i + 1 elements are in place: 3, 1, 2 becomes 1, 2, 3 in the first pass.
  for (int i = 0; i < m_nCount; ++i) {
    for (int j = 0; j < m_nCount - i - 1; ++j) {
      if (compare(m_ppItems[j], m_ppItems[j + 1]) > 0) {
        kivObject* t = m_ppItems[j];
        m_ppItems[j] = m_ppItems[j + 1];
        m_ppItems[j + 1] = t;
      }
    }
  }
}
