/*
 * Steps animated views: each doit runs the script, then the cel cycler and, for an actor, the
 * motion, unless the view is frozen. Init and SetPlane put a prop on its plane's props list, from
 * which the plane steps it. Script, cycler and motion are owned, so setting a new one deletes the
 * old.
 */
#include "kivlib/kivprop.h"

#include "kivlib/kivcycle.h"
#include "kivlib/kivmotion.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivscript.h"
#include "kivlib/kivshell.h"

kivProp::kivProp() = default;

kivProp::~kivProp() {
  if (m_poPlane) m_poPlane->RemoveFromProps(this);
  SetScript(nullptr);
  SetCycle(nullptr);
}

void kivProp::Init() {
  kivView::Init();
  if (m_poPlane) m_poPlane->AddToProps(this);
}

void kivProp::SetPlane(kivPlane* plane) {
  if (m_poPlane) {
    Invalidate();
    m_poPlane->RemoveFromProps(this);
  }
  kivView::SetPlane(plane);
  // Before Init the prop stays unlisted, since Init itself adds it; adding here too would list it
  // twice.
  if (m_bInitialised && m_poPlane) {
    m_poPlane->AddToProps(this);
    Invalidate();
  }
}

void kivProp::SetCel(int cel) {
  int before = m_nCel;
  kivView::SetCel(cel);
  // Setting cel 3 while on cel 3 makes no CelChanged call.
  if (cel != before) CelChanged();
}

void kivProp::CelChanged() {}

void kivProp::Doit() {
  if (m_bFrozen) return;
  // The script may replace the cycler, so the cycler is read after it.
  if (m_poScript) m_poScript->Doit();
  if (m_poCycle) m_poCycle->Doit();
}

void kivProp::SetScript(kivScript* script) { ReplaceScript(m_poScript, script, this); }

void kivProp::SetCycle(kivCycle* cycle) {
  kivCycle* old = m_poCycle;
  // Cleared first, so GetCycle returns null, not a dying cycler, during the delete.
  m_poCycle = nullptr;
  delete old;
  m_poCycle = cycle;
  if (cycle) cycle->Init(this, false);
}

// ---------------------------------------------------------------------------
kivActor::kivActor() = default;

kivActor::~kivActor() { SetMotion(nullptr); }

void kivActor::Doit() {
  if (m_bFrozen) return;
  kivProp::Doit();
  // Runs last, after any motion change the script made this doit.
  if (m_poMotion) m_poMotion->Doit();
  // A moving actor may step on any tick.
  if (m_poMotion && KIVshell) KIVshell->NoteDueTick(KIVshell->GetGameTicks() + 1);
}

void kivActor::SetMotion(kivMotion* motion) {
  kivMotion* old = m_poMotion;
  m_poMotion = nullptr;
  delete old;
  m_poMotion = motion;
  if (motion) motion->Init(this);
}
