/*
 * Counts objects as they come and go, and keeps them in an array-backed list that deletes what it
 * still holds. First and Next walk the array through one position stored in the list itself, so a
 * list supports one walk at a time.
 */
#include "kivlib/platform/object.h"

#include <cstring>

namespace {
int32_t g_constructed = 0;
int32_t g_alive = 0;
}  // namespace

Object::Object() : m_nSerial(++g_constructed) { ++g_alive; }

Object::~Object() {
  m_nSerial = 0;
  --g_alive;
}

int32_t Object::ConstructedCount() { return g_constructed; }
int32_t Object::AliveCount() { return g_alive; }

List::List()
    : m_nCount(0), m_ppItems(new Object*[10]()), m_nCapacity(10), m_nForward(0), m_ppCursor(nullptr) {}

// An element must not be in two lists at this point, or it would be deleted twice.
List::~List() {
  for (int32_t i = m_nCount - 1; i >= 0; --i) delete m_ppItems[i];
  delete[] m_ppItems;
}

// The cursor pointed into the freed array; m_nForward is a number, so Next still finds its place.
void List::Grow() {
  Object** items = new Object*[m_nCapacity + 10]();
  std::memcpy(items, m_ppItems, sizeof(Object*) * m_nCapacity);
  delete[] m_ppItems;
  m_ppItems = items;
  m_nCapacity += 10;
  m_ppCursor = nullptr;
}

void List::Add(Object* object) {
  if (m_nCount == m_nCapacity) Grow();
  m_ppItems[m_nCount++] = object;
}

void List::AddFirst(Object* object) { Insert(object, 0); }

// Clamps the index and returns the one used: 9 in a list of three appends at 3.
int32_t List::Insert(Object* object, int32_t index) {
  if (m_nCount == m_nCapacity) Grow();
  if (index < 0) index = 0;
  if (index > m_nCount) index = m_nCount;
  std::memmove(m_ppItems + index + 1, m_ppItems + index, sizeof(Object*) * (m_nCount - index));
  m_ppItems[index] = object;
  ++m_nCount;
  return index;
}

void List::Remove(Object* object) {
  for (Object* o = First(); o; o = Next()) {
    if (o == object) {
      // m_nForward is one past the index of the object just returned.
      RemoveAt(m_nForward - 1);
      return;
    }
  }
}

void List::RemoveAt(int32_t index) {
  if (m_nCount == 0 || index < 0 || index >= m_nCount) return;
  std::memmove(m_ppItems + index, m_ppItems + index + 1, sizeof(Object*) * (m_nCount - index - 1));
  --m_nCount;
  m_ppItems[m_nCount] = nullptr;
  m_ppCursor = nullptr;
}

Object* List::First() {
  m_nForward = 1;
  if (m_nCount == 0) {
    m_ppCursor = nullptr;
    return nullptr;
  }
  m_ppCursor = m_ppItems;
  return *m_ppCursor;
}

Object* List::Next() {
  if (m_nForward >= m_nCount) return nullptr;
  ++m_nForward;
  m_ppCursor = m_ppItems + (m_nForward - 1);
  return *m_ppCursor;
}

Object* List::At(int32_t index) const {
  if (index < 0 || index >= m_nCount) return nullptr;
  return m_ppItems[index];
}
