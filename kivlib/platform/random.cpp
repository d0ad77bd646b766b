#include "kivlib/platform/random.h"

#include "kivlib/platform/osutil.h"

namespace {

// One generator state per program, shared by every Random object.
constexpr int DEGREE = 31;
constexpr int SEPARATION = 3;
uint32_t g_table[DEGREE];
int g_front = SEPARATION;
int g_rear = 0;

void SeedState(uint32_t seed) {
  g_table[0] = seed;
  for (int i = 1; i < DEGREE; ++i) g_table[i] = g_table[i - 1] * 1103515245u + 12345u;
  g_front = SEPARATION;
  g_rear = 0;
  for (int i = 0; i < 10 * DEGREE; ++i) Random::Draw();
}

struct InitialSeed {
  InitialSeed() { SeedState(1); }
} g_initialSeed;

}  // namespace

Random::Random(std::optional<uint32_t> seed) : m_nSeed(seed.value_or(0)) {
  if (seed) Seed(*seed);
}

void Random::Seed(uint32_t seed) {
  m_nSeed = seed;
  SeedState(seed);
}

uint32_t Random::Draw() {
  g_table[g_front] += g_table[g_rear];
  uint32_t result = g_table[g_front] >> 1;
  if (++g_front >= DEGREE) {
    g_front = 0;
    ++g_rear;
  } else if (++g_rear >= DEGREE) {
    g_rear = 0;
  }
  return result;
}

uint32_t Random::Range(uint32_t limit) {
  if (limit == 0) {
    Assert("limit", __FILE__, __LINE__);
    return 0;
  }
  // The value is the draw's top bits, as many as the mask has. An additive
  // generator's low bits depend only on the seed's low bits (a draw's low k
  // bits on the seed's low k + 1), so values kept from the bottom made every
  // shuffle of a deck one of only 128.
  uint32_t mask = 1;
  int bits = 1;
  while (limit > mask) {
    mask = mask * 2 + 1;
    ++bits;
  }
  const int shift = bits < 31 ? 31 - bits : 0;
  uint32_t value;
  do {
    value = Draw() >> shift;
  } while (value >= limit);
  return value;
}
