// The base of the motions that move an actor toward a target. The motions
// themselves build on this base.
#pragma once

#include "kivlib/kivobject.h"

class kivActor;
class kivScript;

class kivMotion : public kivObject {
 public:
  // The caller is the script cued when the motion ends.
  explicit kivMotion(kivScript* caller = nullptr) : m_poCaller(caller) {}
  ~kivMotion() override;

  virtual void Init(kivActor* actor);
  virtual void Doit();

  kivActor* GetActor() const { return m_poActor; }
  kivScript* GetCaller() const { return m_poCaller; }

 protected:
  kivActor* m_poActor = nullptr;
  kivScript* m_poCaller;
};
