/*
 * Seed fills a 55-word table and sets two cursors 31 places apart. Next steps both, subtracts one
 * word from the other and writes the result back, so each draw changes the table. Below and Range
 * draw from that same sequence.
 */
#include "bonus/game/subtractiverandom.h"

#include "bonus/engine/timer.h"

CSubtractiveRandom::CSubtractiveRandom() { Seed(static_cast<int32_t>(GetTickCountMs())); }

CSubtractiveRandom::CSubtractiveRandom(int32_t seed) { Seed(seed); }

void CSubtractiveRandom::Seed(int32_t seed) {
  const uint32_t m = static_cast<uint32_t>(m_nModulus);
  int32_t mj = static_cast<int32_t>((static_cast<uint32_t>(seed) + 161803398u) % m);
  Word(55) = mj;
  int32_t mk = 1;
  for (int32_t k = 1; k <= 54; ++k) {
    // 21 and 55 share no factor, so k from 1 to 54 reaches each of words 1 to 54 once: 21, 42, 8
    // and so on.
    int32_t ii = (21 * k) % 55;
    Word(ii) = mk;
    mk = mj - mk;
    if (mk < 0) mk += m_nModulus;
    mj = Word(ii);
  }
  for (int pass = 0; pass < 4; ++pass) {
    for (int32_t i = 1; i <= 55; ++i) {
      Word(i) -= Word(1 + (i + 30) % 55);
      if (Word(i) < 0) Word(i) += m_nModulus;
    }
  }
  m_nFirst = 0;
  m_nSecond = 31;
}

int32_t CSubtractiveRandom::Next() {
  m_nFirst = m_nFirst >= 55 ? 1 : m_nFirst + 1;
  m_nSecond = m_nSecond >= 55 ? 1 : m_nSecond + 1;
  int32_t v = Word(m_nFirst) - Word(m_nSecond);
  if (v < 0) v += m_nModulus;
  Word(m_nFirst) = v;
  return v;
}

int32_t CSubtractiveRandom::Below(int32_t n) {
  if (n == 0) n = 1;
  return Next() % n;
}

int32_t CSubtractiveRandom::Range(int32_t lo, int32_t hi) {
  // The span in 64 bits: lo and hi far apart must not wrap it to nothing.
  int64_t span = static_cast<int64_t>(hi) - lo + 1;
  // This returns before Next is called, so an empty span uses up no draw.
  if (span == 0) return lo;
  int64_t offset = Next() % span;
  return static_cast<int32_t>(static_cast<uint32_t>(lo) + static_cast<uint32_t>(offset));
}
