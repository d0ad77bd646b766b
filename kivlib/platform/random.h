// The engine's one random generator: the additive feedback generator of
// 4.3BSD random(3), degree 31, with that release's seeding.
#pragma once

#include <cstdint>
#include <optional>

#include "kivlib/platform/object.h"

class Random : public Object {
 public:
  // With a seed, seeds the one generator: where a run starts (the
  // application, a tool's --seed, a test). Without, a handle on the
  // generator as it stands that seeds nothing: a table or a game made during
  // a run goes on with the run's own sequence.
  explicit Random(std::optional<uint32_t> seed = std::nullopt);
  ~Random() override = default;

  void Seed(uint32_t seed);
  // 0 .. limit-1, uniformly, from the top bits of each draw; a limit of 0
  // asserts and gives 0.
  // Virtual so a test can script the draws its code under test sees.
  virtual uint32_t Range(uint32_t limit);
  // One raw draw, 0 .. 2^31-1.
  static uint32_t Draw();
  // The seed this object was given (0 for a handle that seeded nothing).
  uint32_t GetSeed() const { return m_nSeed; }

 private:
  uint32_t m_nSeed;
};
