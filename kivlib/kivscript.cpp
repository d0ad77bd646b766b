#include "kivlib/kivscript.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/soundmanager.h"

#include "kivlib/kivshell.h"

namespace {
int GameTicks() { return KIVshell ? KIVshell->GetGameTicks() : 0; }
}  // namespace

kivScript::kivScript(kivScript* caller) : m_poCaller(caller) {
  if (caller) caller->m_poAwaited = this;
}

kivScript::~kivScript() {
  if (gApp && gApp->m_poSoundManager) gApp->m_poSoundManager->ClearAllSoundsDWordForSafety(this);
  SetChild(nullptr);
  if (m_poCaller) {
    m_poCaller->CueAfter(0);
    // Only this script's own link is cleared: a newer script the caller waits
    // for keeps its link, so deleting the caller later still unhooks it.
    if (m_poCaller->m_poAwaited == this) m_poCaller->m_poAwaited = nullptr;
  }
  if (m_poAwaited && m_poAwaited->m_poCaller == this) m_poAwaited->m_poCaller = nullptr;
  m_poCaller = nullptr;
  m_poAwaited = nullptr;
}

void kivScript::SetNextState(int state) { m_nNextState = state; }

void kivScript::CueIn(int state, int ticks) {
  m_nNextState = state;
  if (ticks >= 0) CueAfter(ticks);
}

void kivScript::CueInSeconds(int state, int seconds) { CueIn(state, seconds * 60); }

void kivScript::CancelCue() { m_nWakeTick = 0; }

void kivScript::ChangeState(int state) {
  m_nState = state;
  DoState();
}

void kivScript::DoState() {}

void kivScript::CueAfter(int ticks) {
  m_nWakeTick = GameTicks() + ticks;
  if (KIVshell) KIVshell->NoteDueTick(m_nWakeTick);
}

void kivScript::CueAfterSeconds(int seconds) { CueAfter(seconds * 60); }

void kivScript::Init(kivObject* client) {
  m_poClient = client;
  CueIn(0, 0);
}

void kivScript::Doit() {
  if (m_poChild) {
    m_poChild->Doit();
    return;
  }
  if (m_nWakeTick == 0) return;
  if (GameTicks() < m_nWakeTick) {
    if (KIVshell) KIVshell->NoteDueTick(m_nWakeTick);
    return;
  }
  m_nWakeTick = 0;
  if (KIVshell) KIVshell->NoteTimedStep();
  // The cue may end this script: nothing of it is touched afterwards.
  Cue();
}

void kivScript::Cue() {
  if (KIVshell && KIVshell->IsQuitting()) return;
  if (m_poChild) {
    m_poChild->Cue();
    return;
  }
  ChangeState(m_nNextState);
}

void kivScript::SetChild(kivScript* child) { ReplaceScript(m_poChild, child, this); }

void ReplaceScript(kivScript*& slot, kivScript* script, kivObject* client) {
  // The slot is emptied first: the old script's destructor may cue its
  // caller, which must not find it still in place.
  kivScript* old = slot;
  slot = nullptr;
  delete old;
  slot = script;
  if (script) script->Init(client);
}
