// The engine's small linear congruential random-number generator.
#pragma once

#include <cstdint>

class CRandom {
 public:
  CRandom();  // seeded with the tick count
  explicit CRandom(uint32_t seed) : m_nSeed(seed) {}
  void SetSeed(uint32_t seed) { m_nSeed = seed; }
  uint32_t GetSeed() const { return m_nSeed; }
  // 0 to 32767.
  int32_t Next();

 private:
  uint32_t m_nSeed;
};
