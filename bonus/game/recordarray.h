// Growable arrays of records held by value: the cards of a pack or pile, the
// card flights, the steps of a history. Each starts with room for its own
// number of records and doubles when full; storage is made with every record
// default-constructed and freed with every record destroyed.
#pragma once

#include <cstdint>

#include "bonus/engine/array.h"

template <typename T, int32_t InitialCapacity>
class CRecordArray : public CArray<T> {
 public:
  CRecordArray() { this->SetCapacity(InitialCapacity); }
  CRecordArray(const CRecordArray& other) : CArray<T>() { CopyFrom(other); }
  CRecordArray& operator=(const CRecordArray& other) {
    CopyFrom(other);
    return *this;
  }
  virtual ~CRecordArray() = default;

  // Moves every record one place up and puts the new one at index 0.
  void InsertAtBottom(const T& record) { this->InsertAt(record, 0); }

  // Removes the record at that address; nothing when no record has it.
  void RemoveByIdentity(const T* record) {
    for (int32_t i = 0; i < this->m_nCount; ++i) {
      if (&this->m_pData[i] == record) {
        this->RemoveAt(i);
        return;
      }
    }
  }

  // The other array's records, count and capacity.
  void CopyFrom(const CRecordArray& other) {
    if (&other == this) return;
    T* data = new T[static_cast<uint32_t>(other.m_nCapacity)];
    for (int32_t i = 0; i < other.m_nCount; ++i) data[i] = other.m_pData[i];
    delete[] this->m_pData;
    this->m_pData = data;
    this->m_nCount = other.m_nCount;
    this->m_nCapacity = other.m_nCapacity;
  }

  // The n records from first on.
  void CopyRange(const T* first, int32_t n) {
    this->RemoveAll();
    for (int32_t i = 0; i < n; ++i) this->Add(first[i]);
  }
};
