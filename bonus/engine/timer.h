// Time for the bonus program: the millisecond tick count and a stopwatch in
// milliseconds with fractions.
#pragma once

#include <cstdint>

// Milliseconds since the clock started (the host's clock).
uint32_t GetTickCountMs();

class CPerfTimer {
 public:
  // allowCounter chooses the fine steady clock; without it the timer counts
  // whole milliseconds of the tick count.
  void Init(bool allowCounter);
  double Now();
  void Reset();
  double Start();
  double Stop();
  double GetElapsed() const { return m_dElapsed; }
  int32_t GetCount() const { return m_nCount; }
  bool UsesCounter() const { return m_bUsesCounter; }
  double GetCreatedAt() const { return m_dCreatedAt; }

 private:
  bool m_bUsesCounter = false;
  double m_dMsPerTick = 0.001;
  double m_dCreatedAt = 0;
  double m_dLastNow = 0;
  int32_t m_nCount = 0;
  double m_dElapsed = 0;
  double m_dStartedAt = 0;
};
