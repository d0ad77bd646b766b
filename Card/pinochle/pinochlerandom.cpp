#include "Card/pinochle/pinochlerandom.h"

#include "kivlib/platform/osutil.h"

PinochleTableRandom::PinochleTableRandom(uint32_t seed) : m_nState(seed) {}

// SplitMix64: a fixed sequence for a seed on every system.
uint64_t PinochleTableRandom::Next() {
  uint64_t z = (m_nState += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint32_t PinochleTableRandom::Range(uint32_t limit) {
  if (limit == 0) {
    Assert("limit", __FILE__, __LINE__);
    return 0;
  }
  // A 32-bit draw scaled onto the limit; the few draws that would make some
  // values likelier than others are drawn again.
  const uint32_t uneven = static_cast<uint32_t>(-limit) % limit;
  uint64_t scaled;
  do {
    scaled = (Next() >> 32) * limit;
  } while (static_cast<uint32_t>(scaled) < uneven);
  return static_cast<uint32_t>(scaled >> 32);
}
