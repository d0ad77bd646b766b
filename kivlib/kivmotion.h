// Motions move an actor in a straight line toward a target point, in equal
// steps at the actor's pace (its ticksPerStep and stepSize). On arrival the
// actor is put exactly on the target, the script that asked for the motion
// is cued, the actor is hidden when asked, and the motion deletes itself.
#pragma once

#include "kivlib/kivobject.h"

class kivActor;
class kivScript;

class kivMotion : public kivObject {
 public:
  // The caller is the script cued when the motion ends; may be null.
  explicit kivMotion(kivScript* caller = nullptr);
  ~kivMotion() override;

  // Binds the motion to its actor and works out the steps toward the target.
  virtual void Init(kivActor* actor);
  // One step when due.
  virtual void Doit();
  // Without an actor only stores the target; with one, redirects the motion
  // from the actor's current position.
  virtual void SetTarget(int x, int y);
  // Lands on the target, cues the caller and deletes the motion.
  virtual void MotionDone();

  kivActor* GetActor() const { return m_poActor; }
  kivScript* GetCaller() const { return m_poCaller; }
  bool IsMoving() const { return m_bMoving; }
  int GetTargetX() const { return m_nTargetX; }
  int GetTargetY() const { return m_nTargetY; }
  float GetStepX() const { return m_fStepX; }
  float GetStepY() const { return m_fStepY; }

 protected:
  kivActor* m_poActor = nullptr;
  kivScript* m_poCaller;
  bool m_bMoving = false;
  bool m_bHideAtEnd = false;
  int m_nTargetX = 0;
  int m_nTargetY = 0;
  float m_fX = 0.0f;
  float m_fY = 0.0f;
  float m_fStepX = 0.0f;
  float m_fStepY = 0.0f;
  int m_nLastStepTick = 0;
};

// The motion made with its target and whether the actor hides at the end.
class kivMotionTo : public kivMotion {
 public:
  kivMotionTo(kivScript* caller, int x, int y, bool hideAtEnd);
  ~kivMotionTo() override;
};
