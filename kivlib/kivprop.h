// A view that lives in time: its plane steps it every doit, and it steps the
// script and the cel cycler it owns. An actor also owns a motion.
#pragma once

#include "kivlib/kivview.h"

class kivCycle;
class kivMotion;
class kivScript;

class kivProp : public kivView {
 public:
  kivProp();
  ~kivProp() override;

  void Init() override;
  void SetPlane(kivPlane* plane) override;
  void SetCel(int cel) override;
  virtual void Doit();
  virtual void CelChanged();

  // The prop owns what it is given; null deletes what it holds.
  void SetScript(kivScript* script);
  kivScript* GetScript() const { return m_poScript; }
  void SetCycle(kivCycle* cycle);
  kivCycle* GetCycle() const { return m_poCycle; }
  void SetTicksPerCel(int ticks) { m_nTicksPerCel = ticks; }
  int GetTicksPerCel() const { return m_nTicksPerCel; }

 protected:
  int m_nTicksPerCel = 4;
  kivScript* m_poScript = nullptr;
  kivCycle* m_poCycle = nullptr;
};

class kivActor : public kivProp {
 public:
  kivActor();
  ~kivActor() override;

  void Doit() override;

  void SetMotion(kivMotion* motion);
  kivMotion* GetMotion() const { return m_poMotion; }
  void SetTicksPerStep(int ticks) { m_nTicksPerStep = ticks; }
  int GetTicksPerStep() const { return m_nTicksPerStep; }
  void SetStepSize(int pixels) { m_nStepSize = pixels; }
  int GetStepSize() const { return m_nStepSize; }

 protected:
  int m_nTicksPerStep = 4;
  int m_nStepSize = 25;
  kivMotion* m_poMotion = nullptr;
};
