// Cel cyclers animate one prop by changing its cel, its visibility or its
// opacity at the prop's pace: one step every ticksPerCel game ticks. Some run
// until replaced; the others end, cue the script that asked for them and
// delete themselves.
#pragma once

#include <cstdint>

#include "kivlib/kivobject.h"

class kivProp;
class kivScript;

class kivCycle : public kivObject {
 public:
  // The caller is the script cued when the cycler ends; may be null.
  explicit kivCycle(kivScript* caller = nullptr);
  ~kivCycle() override;

  // Binds the cycler to its prop; the flag changes nothing.
  virtual void Init(kivProp* prop, bool flag);
  virtual void Doit();
  // True once ticksPerCel game ticks have passed since the last step, which
  // then becomes now.
  virtual bool IsTimeToStep();
  // The current cel moved by the direction when it is time, else the current.
  virtual int NextCel();
  // Cues the caller and deletes the cycler: nothing may touch it afterwards.
  virtual void CycleDone();

  kivProp* GetProp() const { return m_poProp; }
  kivScript* GetCaller() const { return m_poCaller; }
  int GetDirection() const { return m_nDirection; }
  bool IsActive() const { return m_bActive; }

 protected:
  // The step shared by the cyclers that run through the cels.
  void StepCels(bool endsBelowZero);

  kivProp* m_poProp = nullptr;
  kivScript* m_poCaller;
  int m_nDirection = 0;
  int m_nLastStepTick;
  int m_nLastCel = 0;
  bool m_bActive = false;
};

// Runs forward and wraps to cel 0, forever.
class kivCycleForward : public kivCycle {
 public:
  explicit kivCycleForward(kivScript* caller = nullptr);
  void Doit() override;
  void CycleDone() override;
};

// As kivCycleForward, cueing its script at every wrap.
class kivCycleForwardWithCue : public kivCycleForward {
 public:
  explicit kivCycleForwardWithCue(kivScript* caller);
  void CycleDone() override;
};

// Runs toward a target cel and ends there; a target of -1 ends at the first
// step on cel 0.
class kivCycleTo : public kivCycle {
 public:
  explicit kivCycleTo(kivScript* caller = nullptr);
  void Doit() override;
  void SetTarget(int cel) { m_nTarget = cel; }
  int GetTarget() const { return m_nTarget; }

 protected:
  int m_nTarget = 0;
};

class kivCycleForwardTo : public kivCycleTo {
 public:
  explicit kivCycleForwardTo(kivScript* caller = nullptr);
  kivCycleForwardTo(int target, kivScript* caller);
};

class kivCycleReverseTo : public kivCycleTo {
 public:
  explicit kivCycleReverseTo(kivScript* caller = nullptr);
};

class kivCycleReverseToZero : public kivCycleTo {
 public:
  explicit kivCycleReverseToZero(kivScript* caller = nullptr);
  void Init(kivProp* prop, bool flag) override;
};

class kivCycleForwardToEnd : public kivCycleTo {
 public:
  explicit kivCycleForwardToEnd(kivScript* caller = nullptr);
  void Init(kivProp* prop, bool flag) override;
};

// Blinks the prop: by hiding it, or with an alpha by dropping its opacity to
// that alpha. Ends after count blinks (unless forever), shown or hidden.
class kivCycleFlash : public kivCycle {
 public:
  kivCycleFlash(int count, bool endShown, bool forever, kivScript* caller, int alpha);
  void Doit() override;
  void CycleDone() override;

 protected:
  int m_nCount;
  bool m_bEndShown;
  bool m_bForever;
  int m_nAlpha;
};

// Runs forward and back between the first and the last cel, showing each end
// cel for two periods, forever.
class kivCycleOscillate : public kivCycle {
 public:
  kivCycleOscillate();
  void Doit() override;
  void CycleDone() override;
};

// Fades the prop's opacity in (+1) to 255 or out (-1) to 0 by step per
// period, then ends, hiding the prop when asked.
class kivCycleFade : public kivCycle {
 public:
  kivCycleFade(kivScript* caller, int8_t step, bool hideAtEnd, int direction);
  void Doit() override;
  void CycleDone() override;

 protected:
  int8_t m_nStep;
  bool m_bHideAtEnd;
};
