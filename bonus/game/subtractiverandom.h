// The random numbers of the cards, deals, screens and effects: Knuth's
// subtractive generator over 55 words, in the ran3 form.
#pragma once

#include <cstdint>

class CSubtractiveRandom {
 public:
  // Seeded from the millisecond clock.
  CSubtractiveRandom();
  explicit CSubtractiveRandom(int32_t seed);

  void Seed(int32_t seed);
  // 0 to M - 1.
  int32_t Next();
  // 0 to |n| - 1; n = 0 counts as 1.
  int32_t Below(int32_t n);
  // lo + Next() modulo (hi - lo + 1); lo alone when that span is empty.
  int32_t Range(int32_t lo, int32_t hi);

  static constexpr int32_t kModulus = 2147483645;  // 2^31 - 3

 private:
  // Word i of the table, i from 1 to 55.
  int32_t& Word(int32_t i) { return m_nWords[i - 1]; }

  int32_t m_nModulus = kModulus;
  int32_t m_nWords[55] = {};
  int32_t m_nFirst = 0;
  int32_t m_nSecond = 31;
};
