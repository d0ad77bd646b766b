/*
 * Steps a prop's animation from the shell's game ticks. Init binds a cycler to its prop, and each
 * Doit then asks IsTimeToStep, directly or through NextCel, before it changes the prop. At an end
 * the virtual CycleDone decides what happens: the base version cues the caller and detaches the
 * cycler from the prop, while the looping cyclers replace it to wrap or turn round and stay
 * active.
 */
#include "kivlib/kivcycle.h"

#include <cstdlib>

#include "kivlib/kivprop.h"
#include "kivlib/kivscript.h"
#include "kivlib/kivshell.h"

namespace {

int GameTicks() { return KIVshell ? KIVshell->GetGameTicks() : 0; }

}  // namespace

// Time counts from construction, so the first step is due one full period later, whenever Init is
// called.
kivCycle::kivCycle(kivScript* caller) : m_poCaller(caller), m_nLastStepTick(GameTicks()) {}

kivCycle::~kivCycle() = default;

// The last cel is read once here; a prop that gets another image needs a new Init for its new end.
void kivCycle::Init(kivProp* prop, bool) {
  m_poProp = prop;
  m_nLastCel = prop ? prop->GetLastCel() : 0;
  m_bActive = true;
}

void kivCycle::Doit() {}

// With a last step at tick 100 and 6 ticks per cel, tick 105 is too early and 106 steps. A call as
// late as 120 still makes one step and restarts the period there. The absolute difference lets
// stepping go on if the tick count jumps back.
bool kivCycle::IsTimeToStep() {
  int now = GameTicks();
  if (std::abs(now - m_nLastStepTick) < m_poProp->GetTicksPerCel()) return false;
  m_nLastStepTick = now;
  return true;
}

// A due step is used up by asking, so call this once per Doit. Getting the current cel back means
// there is nothing to do yet.
int kivCycle::NextCel() {
  int cel = m_poProp->GetCel();
  return IsTimeToStep() ? cel + m_nDirection : cel;
}

void kivCycle::CycleDone() {
  if (m_poCaller) m_poCaller->CueAfter(0);
  m_bActive = false;
  // Must come last, as it deletes this cycler. A prop that has been given another cycler meanwhile
  // keeps it.
  if (m_poProp && m_poProp->GetCycle() == this) m_poProp->SetCycle(nullptr);
}

void kivCycle::StepCels(bool endsBelowZero) {
  if (!m_bActive || !m_poProp) return;
  int next = NextCel();
  if (next == m_poProp->GetCel()) return;
  if (next > m_nLastCel || (endsBelowZero && next < 0))
    CycleDone();
  else
    m_poProp->SetCel(next);
}

// ---------------------------------------------------------------------------
kivCycleForward::kivCycleForward(kivScript* caller) : kivCycle(caller) { m_nDirection = 1; }

void kivCycleForward::Doit() { StepCels(false); }

// Does not call the base, so the cycler stays active. With a last cel of 7, the step to 8 lands on
// 0.
void kivCycleForward::CycleDone() { m_poProp->SetCel(0); }

kivCycleForwardWithCue::kivCycleForwardWithCue(kivScript* caller) : kivCycleForward(caller) {}

void kivCycleForwardWithCue::CycleDone() {
  if (m_poCaller) m_poCaller->CueAfter(0);
  m_poProp->SetCel(0);
}

// ---------------------------------------------------------------------------
kivCycleTo::kivCycleTo(kivScript* caller) : kivCycle(caller) {}

// Only arriving exactly on the target ends the run, so the target must lie ahead in the running
// direction. From cel 2 forward to 5 it shows 3, 4 and 5, and ends in the call that shows 5.
void kivCycleTo::Doit() {
  if (!m_bActive || !m_poProp) return;
  int next = NextCel();
  if (next == m_poProp->GetCel()) return;
  if (next == m_nTarget || m_nTarget == -1) {
    m_poProp->SetCel(m_nTarget);
    kivCycle::CycleDone();
  } else {
    m_poProp->SetCel(next);
  }
}

kivCycleForwardTo::kivCycleForwardTo(kivScript* caller) : kivCycleTo(caller) { m_nDirection = 1; }

kivCycleForwardTo::kivCycleForwardTo(int target, kivScript* caller) : kivCycleTo(caller) {
  m_nDirection = 1;
  m_nTarget = target;
}

kivCycleReverseTo::kivCycleReverseTo(kivScript* caller) : kivCycleTo(caller) { m_nDirection = -1; }

kivCycleReverseToZero::kivCycleReverseToZero(kivScript* caller) : kivCycleTo(caller) {}

// Direction and target are set here, so a SetTarget made before Init is lost.
void kivCycleReverseToZero::Init(kivProp* prop, bool flag) {
  kivCycleTo::Init(prop, flag);
  m_nDirection = -1;
  m_nTarget = 0;
}

kivCycleForwardToEnd::kivCycleForwardToEnd(kivScript* caller) : kivCycleTo(caller) {}

void kivCycleForwardToEnd::Init(kivProp* prop, bool flag) {
  kivCycleTo::Init(prop, flag);
  m_nDirection = 1;
  // Needs the base Init first, which reads the last cel.
  m_nTarget = m_nLastCel;
}

// ---------------------------------------------------------------------------
kivCycleFlash::kivCycleFlash(int count, bool endShown, bool forever, kivScript* caller, int alpha)
    : kivCycle(caller), m_nCount(count), m_bEndShown(endShown), m_bForever(forever), m_nAlpha(alpha) {}

void kivCycleFlash::Doit() {
  if (!m_bActive || !m_poProp) return;
  if (IsTimeToStep()) {
    bool off = m_nAlpha != 0 ? m_poProp->GetAlpha() != 255 : m_poProp->IsHidden();
    if (off) {
      if (m_nAlpha != 0)
        m_poProp->SetAlpha(255);
      else
        m_poProp->Show();
      // A blink counts when the prop comes back, so a count of 2 on a visible prop takes four
      // periods: off, on, off, on.
      if (!m_bForever) --m_nCount;
    } else if (m_nAlpha != 0) {
      m_poProp->SetAlpha(m_nAlpha);
    } else {
      m_poProp->Hide();
    }
  }
  // Tested outside the time check, so a count of 0 ends at the first Doit.
  if (!m_bForever && m_nCount <= 0) CycleDone();
}

void kivCycleFlash::CycleDone() {
  if (m_bEndShown) {
    m_poProp->Show();
    if (m_nAlpha != 0) m_poProp->SetAlpha(255);
  } else {
    m_poProp->Hide();
  }
  kivCycle::CycleDone();
}

// ---------------------------------------------------------------------------
kivCycleOscillate::kivCycleOscillate() : kivCycle(nullptr) { m_nDirection = 1; }

void kivCycleOscillate::Doit() { StepCels(true); }

// Only turns the direction and leaves the cel, which is why an end cel lasts two periods. With a
// last cel of 2 the run is 0, 1, 2, 2, 1, 0, 0, 1.
void kivCycleOscillate::CycleDone() { m_nDirection = m_nDirection == 1 ? -1 : 1; }

// ---------------------------------------------------------------------------
kivCycleFade::kivCycleFade(kivScript* caller, int8_t step, bool hideAtEnd, int direction)
    : kivCycle(caller), m_nStep(step), m_bHideAtEnd(hideAtEnd) {
  m_nDirection = direction;
}

void kivCycleFade::Doit() {
  if (!m_bActive || !m_poProp || !IsTimeToStep()) return;
  int alpha = m_poProp->GetAlpha();
  int next = alpha + m_nStep * m_nDirection;
  if (next == alpha) return;
  // Clamping makes the end reachable with uneven steps: 255 fading out by 100 gives 155, 55, then
  // -45, which becomes 0. A step of 0 has already returned above and never ends.
  if (next <= 0) next = 0;
  if (next >= 255) next = 255;
  m_poProp->SetAlpha(next);
  if ((m_nDirection == -1 && next == 0) || (m_nDirection == 1 && next == 255)) CycleDone();
}

void kivCycleFade::CycleDone() {
  // Hides first, because the base call deletes the cycler.
  if (m_bHideAtEnd) m_poProp->Hide();
  kivCycle::CycleDone();
}
