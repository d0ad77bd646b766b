// The engine's one random generator: the additive feedback generator of
// 4.3BSD random(3), degree 31, with that release's seeding.
#pragma once

#include <cstdint>

#include "kivlib/platform/object.h"

class Random : public Object {
 public:
  explicit Random(uint32_t seed);
  ~Random() override = default;

  void Seed(uint32_t seed);
  // 0 .. limit-1, uniformly; a limit of 0 asserts and gives 0.
  // Virtual so a test can script the draws its code under test sees.
  virtual uint32_t Range(uint32_t limit);
  // One raw draw, 0 .. 2^31-1.
  static uint32_t Draw();
  uint32_t GetSeed() const { return m_nSeed; }

 private:
  uint32_t m_nSeed;
};
