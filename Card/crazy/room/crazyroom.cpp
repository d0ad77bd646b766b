#include "Card/crazy/room/crazyroom.h"

#include <algorithm>

#include "Card/crazy/crazyai.h"
#include "Card/crazy/crazydisplay.h"
#include "Card/crazy/crazygame.h"
#include "Card/crazy/crazystate.h"
#include "Card/crazy/room/crazyshellhooks.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/recordstream.h"

void CrazyRoomScript::DoState() {
  if (GetState() != 1) {
    ASSERT(false);
    return;
  }
  if (auto* room = dynamic_cast<CrazyRoom*>(g_poCurRoom)) room->NextStep();
}

CrazyRoom::CrazyRoom() = default;

CrazyRoom::~CrazyRoom() = default;

void CrazyRoom::Init() {
  CardRoom::Init();
  auto* script = new CrazyRoomScript;
  SetScript(script);
  script->CancelCue();
  m_pHooks = std::make_unique<ShellCrazyHooks>(script);
  m_pGame = std::make_unique<CrazyGame>(*m_pHooks);
  m_pState = std::make_unique<CrazyState>(*m_pGame, GetRandom());
  m_pAI = std::make_unique<CrazyAI>(*m_pState);
  m_pDisplay = std::make_unique<CrazyDisplay>(*m_pGame);
  m_pGame->Attach(m_pState.get(), m_pAI.get(), m_pDisplay.get());
  m_pState->Init();
  m_pState->TakeSnapshot();
  m_pGame->Init();
  m_pAI->Init();
  m_pGame->StartGame();
}

// The program's one generator; a room made without the application (a
// tool) keeps one of its own.
Random& CrazyRoom::GetRandom() {
  if (gApp && gApp->m_poRandom) return *gApp->m_poRandom;
  if (!m_pOwnRandom) m_pOwnRandom = std::make_unique<Random>(1);
  return *m_pOwnRandom;
}

void CrazyRoom::CueNextStep(int ticks) {
  if (kivScript* script = GetScript()) script->CueIn(1, ticks);
}

void CrazyRoom::RunScript(kivScript* script) {
  kivScript* roomScript = GetScript();
  if (!roomScript) {
    delete script;
    return;
  }
  roomScript->CueIn(1, -1);
  roomScript->SetChild(script);
}

void CrazyRoom::NextStep() {
  if (m_pGame) m_pGame->NextStep();
}

bool CrazyRoom::IsGameOver() { return !m_pState || m_pState->IsFirstTurnOfGame(); }

void CrazyRoom::NewGame(bool) {
  if (!m_pState) return;
  if (kivScript* script = GetScript()) script->CancelCue();
  m_pHooks->ReloadSettings();
  m_pGame->StartGame();
}

int CrazyRoom::GetSaveStateSize() { return CRAZY_STATE_SIZE; }

void CrazyRoom::SaveState(uint8_t* buffer) {
  if (!m_pState || !buffer) return;
  RecordStream out;
  m_pState->snapshot.Sync(out);
  std::copy(out.Bytes().begin(), out.Bytes().end(), buffer);
}

void CrazyRoom::RestoreState(const uint8_t* buffer) {
  if (!m_pState || !buffer) return;
  CrazyState restored(*m_pGame, GetRandom());
  RecordStream in(buffer, CRAZY_STATE_SIZE);
  restored.Sync(in);
  if (in.Failed() || !restored.IsValid()) {
    ASSERT(restored.IsValid());
    return;
  }
  if (kivScript* script = GetScript()) script->CancelCue();
  m_pState->block = restored.block;
  m_pState->TakeSnapshot();
  CueNextStep(0);
}
