/*
 * Fills the sine table, rounding to nearest: 45 degrees becomes 181.
 */
#include "bonus/engine/sinetable.h"

#include <cmath>

CSineTable::CSineTable() {
  for (int i = 0; i < 360; ++i) {
    m_table[i] = static_cast<int32_t>(std::lround(std::sin(i * 3.14159265358979323846 / 180.0) * 256.0));
  }
}
