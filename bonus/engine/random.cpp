/*
 * Advances a 32-bit seed that wraps on overflow and returns its bits 16 to 30.
 */
#include "bonus/engine/random.h"

#include "bonus/engine/timer.h"

CRandom::CRandom() : m_nSeed(GetTickCountMs()) {}

int32_t CRandom::Next() {
  m_nSeed = m_nSeed * 1103515245u + 12345u;
  return static_cast<int32_t>((m_nSeed >> 16) & 32767);
}
