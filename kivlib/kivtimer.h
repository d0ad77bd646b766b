// Game clocks shown on a table: a prop that knows a count of ticks (60 per
// second), counts up or down, shows itself through ShowTime (supplied by a
// subclass) and reports when a countdown reaches zero. kivSystemTimer
// measures with the application's clock and leaves out the time during which
// the window is not active or a modal plane is up.
#pragma once

#include "kivlib/kivprop.h"

class kivTimer : public kivProp {
 public:
  kivTimer();
  ~kivTimer() override;

  // Counts one tick per doit while running.
  void Doit() override;
  virtual void InitTimer(bool startStopped);
  virtual void Start();
  virtual void Stop();
  virtual bool IsStopped();
  virtual void SetCountUp();
  virtual void CountUpFrom(int seconds);
  virtual void SetCountDown();
  virtual void CountDownFrom(int seconds);
  virtual void SetStopAtZero(bool flag);
  virtual void Reset();
  virtual void SetSeconds(int seconds);
  virtual void SetTicks(int ticks);
  virtual int GetSeconds();
  // Displays the current time.
  virtual void ShowTime(int flag) = 0;
  // A countdown reached zero.
  virtual void Expired();

  bool IsCountingUp() const { return m_bCountUp; }
  bool GetStopAtZero() const { return m_bStopAtZero; }

 protected:
  // Whole seconds of a tick count: rounded down counting up, up counting down.
  int SecondsOf(int ticks) const;

  bool m_bRunning = false;
  int m_nCount = 0;
  bool m_bCountUp = true;
  bool m_bStopAtZero = false;
};

class kivSystemTimer : public kivTimer {
 public:
  kivSystemTimer();
  ~kivSystemTimer() override;

  // Replaces the prop's doit: a system timer steps neither script nor cycler.
  void Doit() override;
  // Always starts stopped.
  void InitTimer(bool startStopped) override;
  void Start() override;
  void Stop() override;
  int GetSeconds() override;
  // The time shown: the count plus or minus the running time, not below 0.
  virtual int GetTicks();

  // A countdown of the given seconds that stops at zero, stopped and never
  // started.
  void Restart(int seconds);
  void EnableAndStart();
  void SetEnabled(bool enabled) { m_bEnabled = enabled; }
  bool IsEnabled() const { return m_bEnabled; }
  bool IsActive() const { return m_bActive; }
  bool RunsWhenInactive() const { return m_bRunsWhenInactive; }
  void SetRunsWhenInactive(bool flag) { m_bRunsWhenInactive = flag; }
  bool RunsWhileModal() const { return m_bRunsWhileModal; }
  void SetRunsWhileModal(bool flag) { m_bRunsWhileModal = flag; }
  int GetBaseTicks() const { return m_nCount; }
  // Pauses (false) or resumes (true) for the window or a modal plane.
  void SetIsTimerActive(bool flag);
  // The application timer's tick count.
  static int GetClockTicks();

 protected:
  int m_nStartClock = 0;    // 0: never started
  int m_nPauseStart = 0;    // 0: not paused
  int m_nPauseElapsed = 0;
  bool m_bEnabled = false;
  bool m_bActive = true;
  bool m_bRunsWhenInactive = false;
  bool m_bRunsWhileModal = false;
};
