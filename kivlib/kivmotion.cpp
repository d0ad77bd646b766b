#include "kivlib/kivmotion.h"

#include <cmath>
#include <cstdlib>

#include "kivlib/kivprop.h"
#include "kivlib/kivscript.h"
#include "kivlib/kivshell.h"

namespace {

int GameTicks() { return KIVshell ? KIVshell->GetGameTicks() : 0; }

// The step length in pixels: 0 counts as 25, a negative value as its
// magnitude.
int EffectiveStepSize(const kivActor* actor) {
  int size = actor->GetStepSize();
  if (size == 0) return 25;
  return size < 0 ? -size : size;
}

}  // namespace

kivMotion::kivMotion(kivScript* caller) : m_poCaller(caller) {}

kivMotion::~kivMotion() = default;

void kivMotion::Init(kivActor* actor) {
  m_poActor = actor;
  SetTarget(m_nTargetX, m_nTargetY);
}

void kivMotion::SetTarget(int x, int y) {
  m_nTargetX = x;
  m_nTargetY = y;
  if (!m_poActor) return;
  m_bMoving = true;
  m_fX = static_cast<float>(m_poActor->GetX());
  m_fY = static_cast<float>(m_poActor->GetY());
  float dx = static_cast<float>(m_nTargetX) - m_fX;
  float dy = static_cast<float>(m_nTargetY) - m_fY;
  float size = static_cast<float>(EffectiveStepSize(m_poActor));
  float longer = std::fabs(dx) > std::fabs(dy) ? std::fabs(dx) : std::fabs(dy);
  float ratio = longer / size;  // rounded to single precision before the half is added
  int steps = static_cast<int>(ratio + 0.5f);
  if (steps == 0 || m_poActor->GetTicksPerStep() == 0) steps = 1;
  m_fStepX = dx / static_cast<float>(steps);
  m_fStepY = dy / static_cast<float>(steps);
  m_nLastStepTick = GameTicks();
}

void kivMotion::Doit() {
  if (!m_bMoving || !m_poActor) return;
  int now = GameTicks();
  if (std::abs(now - m_nLastStepTick) < m_poActor->GetTicksPerStep()) return;
  m_nLastStepTick = now;
  m_fX += m_fStepX;
  m_fY += m_fStepY;
  int x = static_cast<int>(m_fX);
  int y = static_cast<int>(m_fY);
  m_poActor->MoveTo(x, y);
  // The arrival distance is the step length the steps were made with, so a
  // step size of 0 or below still arrives.
  int size = EffectiveStepSize(m_poActor);
  if (std::abs(x - m_nTargetX) < size && std::abs(y - m_nTargetY) < size) MotionDone();
}

void kivMotion::MotionDone() {
  if (m_poCaller) m_poCaller->CueAfter(0);
  m_bMoving = false;
  if (!m_poActor) return;
  m_poActor->MoveTo(m_nTargetX, m_nTargetY);
  if (m_bHideAtEnd) m_poActor->Hide();
  // The actor deletes this motion: nothing may touch it afterwards.
  if (m_poActor->GetMotion() == this) m_poActor->SetMotion(nullptr);
}

// ---------------------------------------------------------------------------
kivMotionTo::kivMotionTo(kivScript* caller, int x, int y, bool hideAtEnd) : kivMotion(caller) {
  m_bHideAtEnd = hideAtEnd;
  SetTarget(x, y);
}

kivMotionTo::~kivMotionTo() = default;
