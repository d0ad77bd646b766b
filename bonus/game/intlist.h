// A growable list of 32-bit values with room for 256 at first: the values of
// the script globals kept with each undo step.
#pragma once

#include <cstdint>

#include "bonus/engine/array.h"

class CIntList : public CArray<int32_t> {
 public:
  CIntList() { SetCapacity(256); }
  CIntList(const CIntList& other) : CArray<int32_t>(other) {}
  CIntList& operator=(const CIntList& other) {
    CArray<int32_t>::operator=(other);
    return *this;
  }
  virtual ~CIntList() = default;
};
