// The sine of every whole degree, 0 to 359, times 256.
#pragma once

#include <cstdint>

class CSineTable {
 public:
  CSineTable();
  // The degree is taken modulo 360, negative ones too.
  int32_t Get(int32_t degree) const { return m_table[((degree % 360) + 360) % 360]; }

 private:
  int32_t m_table[360];
};
