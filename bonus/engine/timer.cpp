/*
 * Sums the time between Start and Stop calls in milliseconds and counts the pairs. Init comes
 * first, since it picks the clock that Now reads; Reset clears the sum and the count but keeps
 * that clock.
 */
#include "bonus/engine/timer.h"

#include <chrono>

#include "host/host.h"

uint32_t GetTickCountMs() { return host::Milliseconds(); }

void CPerfTimer::Init(bool allowCounter) {
  m_bUsesCounter = allowCounter;
  m_dMsPerTick = 0.001;
  if (allowCounter) {
    using Clock = std::chrono::steady_clock;
    // The double factor comes first, so the ratio is not cut to an integer: a nanosecond period
    // gives 0.000001.
    m_dMsPerTick = 1000.0 * Clock::period::num / Clock::period::den;
  }
  m_dCreatedAt = Now();
  m_nCount = 0;
  m_dElapsed = 0;
  m_dStartedAt = 0;
}

double CPerfTimer::Now() {
  if (m_bUsesCounter) {
    auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    m_dLastNow = static_cast<double>(ticks) * m_dMsPerTick;
  } else {
    m_dLastNow = static_cast<double>(GetTickCountMs());
  }
  return m_dLastNow;
}

void CPerfTimer::Reset() {
  m_nCount = 0;
  m_dElapsed = 0;
}

double CPerfTimer::Start() {
  m_dStartedAt = Now();
  return m_dElapsed;
}

double CPerfTimer::Stop() {
  m_dElapsed += Now() - m_dStartedAt;
  ++m_nCount;
  return m_dElapsed;
}
