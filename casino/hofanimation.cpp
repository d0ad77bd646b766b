#include "casino/hofanimation.h"

#include "casino/casinoroom.h"
#include "kivlib/kivcycle.h"
#include "kivlib/kivplane.h"
#include "kivlib/platform/services.h"

// The room owns the animation: a room change must not delete it as a
// feature nobody set up.
HofAnimation::HofAnimation() { pendingFeatures.Delete(this); }

HofAnimation::~HofAnimation() {
  SetScript(nullptr);
  SetCycle(nullptr);
  delete m_poEndedScript;
}

void HofAnimation::Start(kivPlane* plane) {
  delete m_poEndedScript;
  m_poEndedScript = nullptr;
  m_bBusy = true;
  if (plane) SetPlane(plane);
  SetViewAndInit(VIEW, 0, 0, PRIORITY, -1);
  Hide();
  SetCel(0);
  SetTicksPerCel(TICKS_PER_CEL);
  if (!GetImage()) {
    DebugPrintf("The hall of fame's induction picture %d is missing\n", VIEW);
    Stop();
    return;
  }
  SetScript(new HofAnimationScript);
}

void HofAnimation::Stop() {
  Hide();
  SetCycle(nullptr);
  if (m_poScript) {
    delete m_poEndedScript;
    m_poEndedScript = m_poScript;
    m_poScript = nullptr;
  }
  m_bBusy = false;
}

void HofAnimation::OnScriptState(kivScript& script, int state) {
  if (state == 0) {
    script.SetNextState(1);
    Show();
    SetCycle(new kivCycleForwardToEnd(&script));
    return;
  }
  if (epoCasinoRoom && epoCasinoRoom->GetHofAnimation() == this)
    epoCasinoRoom->StopHofAnimation();
  else
    Stop();
}

void HofAnimationScript::DoState() {
  if (auto* animation = dynamic_cast<HofAnimation*>(GetClient())) animation->OnScriptState(*this, GetState());
}
