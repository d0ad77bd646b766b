// The base of the cel cyclers that animate a prop at its pace. The cyclers
// themselves build on this base.
#pragma once

#include "kivlib/kivobject.h"

class kivProp;
class kivScript;

class kivCycle : public kivObject {
 public:
  // The caller is the script cued when the cycler ends.
  explicit kivCycle(kivScript* caller = nullptr) : m_poCaller(caller) {}
  ~kivCycle() override;

  virtual void Init(kivProp* prop, bool flag);
  virtual void Doit();

  kivProp* GetProp() const { return m_poProp; }
  kivScript* GetCaller() const { return m_poCaller; }

 protected:
  kivProp* m_poProp = nullptr;
  kivScript* m_poCaller;
};
