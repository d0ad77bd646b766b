// The two lists that carry a screen's frame, each with a capacity fixed at
// creation: the draw list (first drawn first, at the back) and the dirty
// rectangles of the frame being drawn, kept free of overlaps.
#pragma once

#include <cstdint>
#include <vector>

#include "bonus/engine/rect.h"

class CScreenObject;

class CObjectList {
 public:
  explicit CObjectList(int16_t capacity);
  ~CObjectList();
  CObjectList(const CObjectList&) = delete;
  CObjectList& operator=(const CObjectList&) = delete;

  // The index stored at, or -1 when the list is full.
  int32_t Add(CScreenObject* object);
  CScreenObject** GetAt(int32_t i) { return &m_ppItems[i]; }
  int16_t GetCount() const { return m_nCount; }
  int16_t GetCapacity() const { return m_nCapacity; }
  // Puts the object at index (0 to count), moving the later ones up; 0 and
  // nothing changed when the list is full or the index lies outside it.
  int32_t InsertAt(int32_t index, CScreenObject* object);
  // The first index in first .. end - 1 holding the object, or -1.
  int32_t IndexOf(const CScreenObject* object, int32_t first, int32_t end) const;
  // Removes up to n elements from first on; the later ones move down in order.
  void RemoveRange(int32_t first, int32_t n);
  void Clear() { m_nCount = 0; }

 private:
  CScreenObject** m_ppItems;
  int16_t m_nCount = 0;
  int16_t m_nCapacity;
};

class CRectList {
 public:
  explicit CRectList(int16_t capacity);
  ~CRectList();
  CRectList(const CRectList&) = delete;
  CRectList& operator=(const CRectList&) = delete;

  int32_t Add(const CRect& rect);
  // Read only: the grid keeps where each entry lies.
  const CRect* GetAt(int32_t i) const { return &m_pItems[i]; }
  int16_t GetCount() const { return m_nCount; }
  void Clear();
  // The last element fills the gap (the order carries no meaning).
  void RemoveAt(int32_t i);
  // Unites the rectangle with every entry it overlaps, directly or through
  // others, and adds the union; its index, or -1 when the list is full.
  int32_t AddMerged(const CRect& rect);

 private:
  // Where the entries lie on a coarse grid of 32 x 32 cells of 32 pixels
  // (areas beyond it share the edge cells), so that a merge looks only at
  // the entries near the new area: thousands of small areas a frame
  // (particles) merge without comparing each with every other.
  static constexpr int GRID_SHIFT = 5;
  static constexpr int GRID_SIZE = 32;
  template <class Visit>
  static void ForCells(const CRect& r, Visit visit);
  void Index(int32_t i);
  void Unindex(int32_t i);

  CRect* m_pItems;
  int16_t m_nCount = 0;
  int16_t m_nCapacity;
  std::vector<std::vector<int16_t>> m_cells;
  std::vector<uint32_t> m_seen;  // per entry: the last merge that looked at it
  uint32_t m_query = 0;
  std::vector<int16_t> m_found;
};
