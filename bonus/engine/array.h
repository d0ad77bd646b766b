// The growable array under every list of the bonus program: a buffer that
// doubles when full (256 elements the first time), elements of class type
// constructed with the buffer and assigned when copied.
#pragma once

#include <cstdint>
#include <new>

template <typename T>
class CArray {
 public:
  CArray() = default;
  CArray(const CArray& other) { *this = other; }
  ~CArray() { Free(); }

  CArray& operator=(const CArray& other) {
    if (!other.m_pData) {
      Free();
    } else if (other.m_pData != m_pData) {
      Copy(other.m_pData, other.m_nCount);
    }
    return *this;
  }

  // Copies n elements; the buffer is reused when it holds n, otherwise it is
  // replaced by one of exactly n (left empty without a buffer when that fails).
  void Copy(const T* source, int32_t n) {
    if (static_cast<uint32_t>(m_nCapacity) < static_cast<uint32_t>(n)) {
      Free();
      m_pData = new (std::nothrow) T[static_cast<uint32_t>(n)];
      if (!m_pData) return;
      m_nCapacity = n;
    }
    for (int32_t i = 0; i < n; ++i) m_pData[i] = source[i];
    m_nCount = n;
  }

  // Reallocates to exactly n elements (0 asks for 256), keeping the first
  // min(count, n); when memory runs out the array stays as it was.
  void SetCapacity(int32_t n) {
    if (n == 0) n = 256;
    T* data = new (std::nothrow) T[static_cast<uint32_t>(n)];
    if (!data) return;
    int32_t keep = static_cast<uint32_t>(m_nCount) < static_cast<uint32_t>(n) ? m_nCount : n;
    for (int32_t i = 0; i < keep; ++i) data[i] = m_pData[i];
    delete[] m_pData;
    m_pData = data;
    m_nCount = keep;
    m_nCapacity = n;
  }

  // Exactly n elements of undefined contents; nothing when the array already
  // has count and capacity n.
  void Allocate(int32_t n) {
    if (m_nCount == n && m_nCapacity == n) return;
    Free();
    m_pData = new (std::nothrow) T[static_cast<uint32_t>(n)];
    if (!m_pData) return;
    m_nCount = m_nCapacity = n;
  }

  // Appends; an element that finds no room because the buffer cannot grow
  // is dropped.
  void Add(const T& element) {
    T copy = element;  // the element may live in the buffer that grows
    if (!Grow()) return;
    m_pData[m_nCount++] = copy;
  }

  void InsertAt(const T& element, int32_t i) {
    if (static_cast<uint32_t>(i) >= static_cast<uint32_t>(m_nCount)) {
      Add(element);
      return;
    }
    T copy = element;
    if (!Grow()) return;
    for (int32_t k = m_nCount; k > i; --k) m_pData[k] = m_pData[k - 1];
    m_pData[i] = copy;
    ++m_nCount;
  }

  void RemoveRange(int32_t i, int32_t n) {
    uint32_t count = static_cast<uint32_t>(m_nCount), first = static_cast<uint32_t>(i);
    if (first >= count) return;
    uint32_t behind = count - first;
    uint32_t removed = static_cast<uint32_t>(n) > behind ? behind : static_cast<uint32_t>(n);
    for (uint32_t k = first; k + removed < count; ++k) m_pData[k] = m_pData[k + removed];
    m_nCount = static_cast<int32_t>(count - removed);
  }
  void RemoveAt(int32_t i) { RemoveRange(i, 1); }

  // The element that was last (still in the buffer); the buffer address when
  // the array is empty.
  T* RemoveLast() {
    if (m_nCount <= 0) return m_pData;
    return &m_pData[--m_nCount];
  }

  T* At(int32_t i) { return &m_pData[i]; }
  const T* At(int32_t i) const { return &m_pData[i]; }
  T& operator[](int32_t i) { return m_pData[i]; }
  const T& operator[](int32_t i) const { return m_pData[i]; }
  T* GetData() { return m_pData; }
  const T* GetData() const { return m_pData; }
  int32_t GetCount() const { return m_nCount; }
  int32_t GetCapacity() const { return m_nCapacity; }

  void RemoveAll() { m_nCount = 0; }
  void Free() {
    delete[] m_pData;
    m_pData = nullptr;
    m_nCount = 0;
    m_nCapacity = 0;
  }

 protected:
  // Room for one more element: doubles a full buffer. False when it cannot.
  bool Grow() {
    if (m_nCount < m_nCapacity) return true;
    if (m_nCapacity > INT32_MAX / 2) return false;
    SetCapacity(m_nCapacity * 2);
    return m_nCount < m_nCapacity;
  }

  T* m_pData = nullptr;
  int32_t m_nCount = 0;
  int32_t m_nCapacity = 0;
};
