/*
 * Keeps time at 60 ticks per second in two ways. The base timer steps its count by one on each
 * Doit, while the system timer keeps the count as a fixed base and derives elapsed time from the
 * application clock. For that it holds the clock at the first start, the clock at the start of the
 * current pause and the sum of finished pauses. Start, Stop and SetIsTimerActive maintain these
 * values, and GetTicks combines them.
 */
#include "kivlib/kivtimer.h"

#include "kivlib/platform/application.h"
#include "kivlib/platform/globals.h"
#include "kivlib/kivservices.h"
#include "kivlib/platform/services.h"

kivTimer::kivTimer() = default;

kivTimer::~kivTimer() = default;

void kivTimer::Doit() {
  kivProp::Doit();
  if (m_bFrozen || !m_bRunning) return;
  if (m_bCountUp)
    ++m_nCount;
  else if (m_nCount > 0)
    --m_nCount;
  ShowTime(0);
  // The count stays at zero, so an Expired override that leaves the timer running is called again
  // on the next Doit.
  if (!m_bCountUp && m_nCount == 0 && m_bStopAtZero) Expired();
}

void kivTimer::InitTimer(bool startStopped) {
  kivProp::Init();
  Reset();
  ShowTime(0);
  m_bRunning = !startStopped;
}

void kivTimer::Start() { m_bRunning = true; }
void kivTimer::Stop() { m_bRunning = false; }
bool kivTimer::IsStopped() { return !m_bRunning; }
void kivTimer::SetCountUp() { m_bCountUp = true; }
void kivTimer::SetCountDown() { m_bCountUp = false; }

void kivTimer::CountUpFrom(int seconds) {
  SetCountUp();
  SetSeconds(seconds);
}

void kivTimer::CountDownFrom(int seconds) {
  SetCountDown();
  SetSeconds(seconds);
}

void kivTimer::SetStopAtZero(bool flag) { m_bStopAtZero = flag; }

void kivTimer::Reset() {
  m_nCount = 0;
  ShowTime(0);
}

void kivTimer::SetSeconds(int seconds) {
  m_nCount = seconds * 60;
  ShowTime(0);
}

void kivTimer::SetTicks(int ticks) {
  m_nCount = ticks;
  ShowTime(0);
}

// With 61 ticks this gives 1 counting up and 2 counting down, so a countdown reads 0 only once no
// tick is left.
int kivTimer::SecondsOf(int ticks) const { return m_bCountUp ? ticks / 60 : (ticks + 59) / 60; }

int kivTimer::GetSeconds() { return SecondsOf(m_nCount); }

void kivTimer::Expired() {
  if (m_bStopAtZero) Stop();
}

// ---------------------------------------------------------------------------
kivSystemTimer::kivSystemTimer() = default;

kivSystemTimer::~kivSystemTimer() = default;

int kivSystemTimer::GetClockTicks() {
  return gApp && gApp->m_poTimer ? static_cast<int>(gApp->m_poTimer->GetTicks()) : 0;
}

// Running must begin through Start, which records the clock; the base method would only set the
// flag.
void kivSystemTimer::InitTimer(bool) { kivTimer::InitTimer(true); }

void kivSystemTimer::Start() {
  m_bRunning = true;
  int clock = GetClockTicks();
  // Started at 1000, stopped at 1300 and restarted at 1500, the timer adds 200 to the pauses, so
  // at 1600 the elapsed time is 400.
  if (m_nStartClock == 0)
    m_nStartClock = clock;
  else if (m_nPauseStart != 0)
    m_nPauseElapsed += clock - m_nPauseStart;
  m_nPauseStart = 0;
  // Started while the window or a dialog holds the timer paused: the pause
  // goes on, so that time stays out of the count until it ends.
  if (!m_bActive) m_nPauseStart = clock;
}

void kivSystemTimer::Stop() {
  m_bRunning = false;
  // A pause already under way keeps its earlier start, or its first part would count as running
  // time.
  if (m_nPauseStart == 0) m_nPauseStart = GetClockTicks();
}

int kivSystemTimer::GetTicks() {
  // During a pause the clock is read as of its start, which freezes the result.
  int elapsed = (!m_bRunning || !m_bActive) ? m_nPauseStart - m_nStartClock - m_nPauseElapsed
                                            : GetClockTicks() - m_nStartClock - m_nPauseElapsed;
  if (elapsed < 0) elapsed = 0;
  if (m_bCountUp) return m_nCount + elapsed;
  int left = m_nCount - elapsed;
  return left < 0 ? 0 : left;
}

int kivSystemTimer::GetSeconds() { return SecondsOf(GetTicks()); }

void kivSystemTimer::Doit() {
  if (!m_bEnabled) return;
  bool modal = IsModalDialogUp();
  if (m_bActive) {
    if (!m_bRunsWhenInactive && !g_bAppActive) {
      SetIsTimerActive(false);
      return;
    }
    if (!m_bRunsWhileModal && modal) {
      SetIsTimerActive(false);
      return;
    }
    if (IsStopped()) return;
    ShowTime(0);
    if (GetTicks() == 0 && m_bStopAtZero) Expired();
  } else if ((g_bAppActive || m_bRunsWhenInactive) && (!modal || m_bRunsWhileModal)) {
    SetIsTimerActive(true);
  }
}

void kivSystemTimer::SetIsTimerActive(bool flag) {
  m_bActive = flag;
  // Stop has already recorded the pause start, and Start will close that pause.
  if (IsStopped()) return;
  if (flag) {
    if (m_nPauseStart != 0) {
      m_nPauseElapsed += GetClockTicks() - m_nPauseStart;
      DebugPrintf("SetIsTimerActive(true): pauseElapsed = %d\n", m_nPauseElapsed);
      m_nPauseStart = 0;
    }
  } else {
    m_nPauseStart = GetClockTicks();
    DebugPrintf("SetIsTimerActive(false): pauseStart = %d\n", m_nPauseStart);
  }
}

void kivSystemTimer::Restart(int seconds) {
  CountDownFrom(seconds);
  SetStopAtZero(true);
  Stop();
  // Cleared after Stop, which may just have set the pause start; with a start clock of 0, GetTicks
  // would take that whole reading as elapsed time.
  m_nStartClock = 0;
  m_nPauseStart = 0;
  m_nPauseElapsed = 0;
}

void kivSystemTimer::EnableAndStart() {
  SetEnabled(true);
  Start();
}
