// The engine's ordered container of object pointers. It owns its array, not
// its elements: only DeleteAll deletes what it holds.
#pragma once

#include "kivlib/kivobject.h"

class kivList : public kivObject {
 public:
  kivList();
  ~kivList() override;
  kivList(const kivList&) = delete;
  kivList& operator=(const kivList&) = delete;

  void AddToFront(kivObject* p);
  void AddToEnd(kivObject* p);
  // Inserts p right after the first occurrence of existing; returns the index
  // given to p, or -1 (and changes nothing) when existing is absent.
  int AddAfter(kivObject* existing, kivObject* p);
  // Removes the first occurrence of p; returns its index, or -1 when absent.
  int Delete(kivObject* p);
  // Deletes every element, in index order, and empties the list.
  void DeleteAll();
  // Empties the list without deleting the elements.
  void Release();

  int Size() const { return m_nCount; }
  bool IsEmpty() const { return m_nCount == 0; }
  int Capacity() const { return m_nCapacity; }
  kivObject* At(int index) const {
    return index < 0 || index >= m_nCount ? nullptr : m_ppItems[index];
  }
  template <class T>
  T* AtAs(int index) const {
    return static_cast<T*>(At(index));
  }
  // Stores p at index, growing as needed; the count reaches index + 1.
  void SetAt(int index, kivObject* p);
  int IndexOf(const kivObject* p) const;
  bool Contains(const kivObject* p) const { return IndexOf(p) != -1; }
  // A stable bubble sort: ends with compare(element, next) <= 0 throughout.
  void Sort(int (*compare)(kivObject* a, kivObject* b));

 private:
  void Grow();

  int m_nCount;
  int m_nCapacity;
  kivObject** m_ppItems;
};
